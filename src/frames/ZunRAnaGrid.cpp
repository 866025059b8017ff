#include "ZunRAnaGrid.h"
#include "ZqDBGrid.h"
#include "ZqDataSource.h"
#include "ZqExceptions.h"
#include "ZqQueryCollection.h"
#include "ZunUUtil.h"
#include "zunRAnaRicerca.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

struct ColonnaAnagrafica {
  const char *field;
  const char *caption;
  int width;
};

constexpr ColonnaAnagrafica kColonneAnagrafica[] = {
    {"CODICE", "Codice", 60},      {"SANACOGNOMENOME", "Dipendente", 240}, {"ICALZELMOCODE", "Cat.", 45},
    {"ITNOZELMOCODE", "P.g.", 45}, {"IQARZELMOCODE", "Qual.", 45},
};

} // namespace

TfrZunAnaGrid::TfrZunAnaGrid(QWidget *parent) : TfrZunDBRWGridES(parent) {
  // The list is the office's payroll records: nothing is added or removed here.
  for (const char *name : {"acInsert", "acDelete", "acDuplica"})
    if (QAction *a = Action(QString::fromLatin1(name))) {
      a->setEnabled(false);
      a->setVisible(false);
    }
  xqcMain->BeforeInsert = [](TZqClientDataSet &) { zqAbort(); };
  xqcMain->BeforeDelete = [](TZqClientDataSet &) { zqAbort(); };

  paSearch = new TfrZunAnaRicerca(Body());
  paSearch->MostraOrdine();
  BodyLayout()->insertWidget(0, paSearch);
  connect(paSearch->edCerca, &QLineEdit::textChanged, this, [this](const QString &t) { Cerca(t); });
  for (QLineEdit *e : {paSearch->edICALZELMOCODE, paSearch->edITNOZELMOCODE, paSearch->edIQARZELMOCODE})
    connect(e, &QLineEdit::textChanged, this, [this] { Filtra(); });
  connect(paSearch->chServizio, &QCheckBox::toggled, this, [this] { Filtra(); });
  connect(paSearch->buFiltra, &QPushButton::clicked, this, [this] { Filtra(); });
  connect(paSearch, &TfrZunAnaRicerca::ordineCambiato, this, [this] { Ordina(); });

  grDati->setSelectionMode(QAbstractItemView::SingleSelection);
  // While "Cerca" has the focus the grid shows whole rows; otherwise it is
  // edited cell by cell.
  m_focus = connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { focusChanged(now); });
  focusChanged(nullptr);
}

TfrZunAnaGrid::~TfrZunAnaGrid() {
  disconnect(m_focus);
  xqcMain->BeforeInsert = nullptr;
  xqcMain->BeforeDelete = nullptr;
}

void TfrZunAnaGrid::focusChanged(QWidget *now) {
  if (now == paSearch->edCerca) {
    grDati->setSelectionBehavior(QAbstractItemView::SelectRows);
    grDati->setEditTriggers(QAbstractItemView::NoEditTriggers);
  } else {
    grDati->setSelectionBehavior(QAbstractItemView::SelectItems);
    // A cell opens its editor when the user acts on it, never because the
    // cursor moved there: a move made by the program never finds an editor open.
    grDati->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                            QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
  }
}

bool TfrZunAnaGrid::ControlliAttivi() const {
  return grDati->isEnabled() && paSearch->isEnabled() && xqcMain->Active();
}

void TfrZunAnaGrid::Cerca(const QString &text) {
  if (ControlliAttivi())
    TfrZunAnaRicerca::Cerca(*xqcMain, text);
}

void TfrZunAnaGrid::Filtra() {
  if (ControlliAttivi())
    paSearch->Filtra(*xqcMain, xqcMain->Fields(0)->FieldName());
}

void TfrZunAnaGrid::Ordina() {
  if (!ControlliAttivi())
    return;
  const QString key = xqcMain->Fields(0)->FieldName();
  const int current = xqcMain->IsEmpty() ? 0 : xqcMain->Fields(0)->AsInteger();
  xqcMain->SetIndexFieldNames(paSearch->rbOrdCodice->isChecked() ? u"CODICE"_s : u"SANACOGNOMENOME"_s);
  if (current > 0)
    xqcMain->Locate(key, current);
}

void TfrZunAnaGrid::ListaAperta() {
  // The codes are the list's own: filled without writing anything back.
  const bool autoApply = xqcMain->AutoApply;
  xqcMain->AutoApply = false;
  if (TZqField *codice = xqcMain->FindField(u"CODICE"_s))
    codice->Def().readOnly = false;
  TZunUtil::CopyCodiceAnagrafico(*xqcMain);
  xqcMain->MergeChangeLog();
  xqcMain->AutoApply = autoApply;
  // The search bar goes between the tool bar and the grid.
  BodyLayout()->removeWidget(paSearch);
  BodyLayout()->insertWidget(0, paSearch);
  ImpostaColonne();
  Ordina();
  if (!paSearch->BuildFilter().isEmpty())
    Filtra();
  xqcMain->First();
}

void TfrZunAnaGrid::ImpostaColonne() {
  for (int i = 0; i < xqcMain->FieldCount(); ++i)
    xqcMain->Fields(i)->Def().visible = false;
  for (const ColonnaAnagrafica &c : kColonneAnagrafica)
    if (TZqField *f = xqcMain->FindField(QString::fromLatin1(c.field))) {
      f->Def().visible = true;
      f->Def().readOnly = true;
      f->Def().displayLabel = QString::fromLatin1(c.caption);
      f->Def().displayWidth = (c.width + 7) / 8; // characters from the pixels of the table
    }
  grDati->SetFixedColumns(5);
}
