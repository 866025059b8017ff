#include "zunRCvContrattiBase.h"
#include "ZqApplication.h"
#include "ZqCtrlGrid.h"
#include "ZqDBCtrls.h"
#include "ZqDataSource.h"
#include "ZqExceptions.h"
#include "ZqQueryCollection.h"
#include "ZunMCv.h"
#include "zunRCUStato.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

TfrzunCvContrattiBase::TfrzunCvContrattiBase(QWidget *parent) : TfrzunDBRWCtrlGridES(parent) {
  cgDati->SetPanelHeight(64);
  cgDati->SetRowCount(6);
  cgDati->SetPanelFactory([this](QWidget *panel, TZqDataSource *row) { creaPannello(panel, row); });
  acPeriodi = AddAction(QStringLiteral("acPeriodi"), QStringLiteral("Periodi"), QStringLiteral("Periodi"),
                        QKeySequence(), [this] { Periodi(); });
  acVoci = AddAction(QStringLiteral("acVoci"), QStringLiteral("Voci"), QStringLiteral("Voci"), QKeySequence(),
                     [this] { Voci(); });
  // The legend of the states the contracts' texts are coloured by.
  frStato = new TfrZunCUStato(this);
  frStato->setObjectName(QStringLiteral("frStato"));
  frStato->laFile->hide();
  BodyLayout()->addWidget(frStato);
}

TfrzunCvContrattiBase::~TfrzunCvContrattiBase() = default;

TdmZUnCv &TfrzunCvContrattiBase::cv() const {
  TdmZUnCv *m = Modulo ? Modulo : dmZUnCv;
  if (!m)
    throw EZqError(QStringLiteral("Modulo Compensi Vari non disponibile."));
  return *m;
}

void TfrzunCvContrattiBase::ColoraStato(QWidget *w, const QVariant &stato) {
  const int s = stato.isNull() ? STA_CU_NUOVO : stato.toInt();
  w->setAutoFillBackground(true);
  QPalette pal = w->palette();
  pal.setColor(QPalette::Window, TfrZunCUStato::Sfondo(s));
  pal.setColor(QPalette::Base, TfrZunCUStato::Sfondo(s));
  pal.setColor(QPalette::WindowText, TfrZunCUStato::Testo(s));
  pal.setColor(QPalette::Text, TfrZunCUStato::Testo(s));
  w->setPalette(pal);
}

void TfrzunCvContrattiBase::OpenMain(const QString &keyField, const QVariant &key, bool force) {
  if (!m_caricata) {
    LoadQuery();
    m_caricata = true;
  }
  m_chiave = keyField;
  m_valore = key;
  TfrzunDBRWCtrlGridES::OpenMain(keyField, key, force);
  if (xqcMain->Active())
    if (TZqField *lordo = xqcMain->FindField(QStringLiteral("LORDO")))
      lordo->Def().displayFormat = QStringLiteral("0.00");
}

void TfrzunCvContrattiBase::creaPannello(QWidget *panel, TZqDataSource *row) {
  const bool modificabile = Modificabile();
  auto *grid = new QGridLayout(panel);
  grid->setContentsMargins(4, 2, 4, 2);
  grid->setVerticalSpacing(1);
  auto *titolo = new TZqDBEdit(row, QStringLiteral("DESCRIZIONE"), panel);
  titolo->setObjectName(QStringLiteral("edDescrizione"));
  titolo->setReadOnly(true);
  titolo->setFrame(false);
  titolo->setFocusPolicy(Qt::NoFocus);
  grid->addWidget(titolo, 0, 0, 1, 10);
  struct Col {
    const char *caption, *field, *name;
    bool date, readOnly;
    void (TfrzunCvContrattiBase::*button)();
  } cols[] = {
      {"Num. protocollo", "SCVCNUMPROTOCOLLO", "edNumProtocollo", false, false, nullptr},
      {"Data protocollo", "DCVCPROTOCOLLO", "edDataProtocollo", true, false, nullptr},
      {"Qualifica", "DESCR_QUALIFICA", "edQualifica", false, true, &TfrzunCvContrattiBase::CercaQualifica},
      {"Codice", "SCVCQUALIFICA", "edCodice", false, false, nullptr},
      {"Competenza dal", "DCVCINICOMPETENZA", "edInizio", true, false, nullptr},
      {"Competenza al", "DCVCFINCOMPETENZA", "edFine", true, false, nullptr},
      {"N.Partita", "SCVCNPARTITA", "edNPartita", false, false, &TfrzunCvContrattiBase::ImpostaNumeroPartita},
      {"Lordo", "LORDO", "edLordo", false, true, nullptr},
  };
  int c = 0;
  for (const Col &col : cols) {
    grid->addWidget(new QLabel(QString::fromUtf8(col.caption), panel), 1, c);
    TZqDBEdit *ed = col.date ? new TZqDBDateEdit(row, QString::fromLatin1(col.field), panel)
                             : new TZqDBEdit(row, QString::fromLatin1(col.field), panel);
    ed->setObjectName(QString::fromLatin1(col.name));
    ed->setReadOnly(col.readOnly || !modificabile);
    QWidget *cell = ed;
    if (col.button && modificabile) {
      cell = new QWidget(panel);
      auto *h = new QHBoxLayout(cell);
      h->setContentsMargins(0, 0, 0, 0);
      h->setSpacing(0);
      h->addWidget(ed, 1);
      auto *bu = new QToolButton(cell);
      bu->setObjectName(QStringLiteral("bu") + QString::fromLatin1(col.name).mid(2));
      bu->setText(QStringLiteral("..."));
      bu->setFocusPolicy(Qt::NoFocus);
      h->addWidget(bu);
      const auto run = col.button;
      connect(bu, &QToolButton::clicked, this, [this, run] {
        try {
          (this->*run)();
        } catch (...) {
          zqShowException(std::current_exception());
        }
      });
    }
    grid->addWidget(cell, 2, c++);
  }
  auto *ferie = new TZqDBCheckBox(QStringLiteral("Liquidazione ferie"), row, QStringLiteral("ICVCFERIELIQ"), panel);
  ferie->setObjectName(QStringLiteral("cbFerie"));
  ferie->SetReadOnly(!modificabile);
  grid->addWidget(ferie, 2, c);
  // The text and the holiday box take the colours of the row's state.
  auto colora = [titolo, ferie, row] {
    const QVariant stato =
        row->DataSet() && row->DataSet()->Active() ? row->Value(QStringLiteral("ICVCSTATUS")) : QVariant();
    ColoraStato(titolo, stato);
    ColoraStato(ferie, stato);
  };
  connect(row, &TZqDataSource::dataChanged, titolo, colora);
  colora();
}

TZqDBEdit *TfrzunCvContrattiBase::EditCorrente(const QString &name) const {
  if (!xqcMain->Active())
    return nullptr;
  QWidget *panel = cgDati->Panel(TZqDataSource::CurrentViewRow(*xqcMain) - cgDati->TopRow());
  return panel ? panel->findChild<TZqDBEdit *>(name) : nullptr;
}

void TfrzunCvContrattiBase::UpdateActions() {
  TfrzunDBRWCtrlGridES::UpdateActions();
  if (!acPeriodi)
    return;
  const bool browse = xqcMain->Active() && !xqcMain->IsEmpty() && xqcMain->State() == TZqDataSetState::Browse;
  acPeriodi->setEnabled(browse);
  acVoci->setEnabled(browse);
}

void TfrzunCvContrattiBase::Periodi() {
  TZqClientDataSet *master = GetMaster();
  if (!xqcMain->Active() || xqcMain->IsEmpty() || !master || !master->Active() || master->IsEmpty())
    return;
  const int id = xqcMain->FieldByName(QStringLiteral("ICVCID"))->AsInteger();
  cv().EditPeriodi(*xqcMain, *master, IsSolaLettura());
  // The periods may have changed the items: the gross is read again.
  OpenMain(m_chiave, m_valore, true);
  xqcMain->Locate(QStringLiteral("ICVCID"), id);
}

void TfrzunCvContrattiBase::Voci() {
  if (!xqcMain->Active() || xqcMain->IsEmpty())
    return;
  // A contract in preparation takes amounts typed here; the others only show them.
  const bool solaLettura = IsSolaLettura();
  const int id = xqcMain->FieldByName(QStringLiteral("ICVCID"))->AsInteger();
  cv().ShowVoci(*xqcMain, solaLettura);
  if (solaLettura)
    return;
  // The gross is read again.
  OpenMain(m_chiave, m_valore, true);
  xqcMain->Locate(QStringLiteral("ICVCID"), id);
}
