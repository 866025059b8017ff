#include "zunRPlusArrCalc.h"
#include "MevUCampi.h"
#include "ZqApplication.h"
#include "ZqDBCtrls.h"
#include "ZqDBGrid.h"
#include "ZqDataSet.h"
#include "ZqDataSource.h"
#include "ZqExceptions.h"
#include "ZqFormBuilder.h"
#include "ZqMessages.h"
#include "ZqWaitCursor.h"
#include "zunUPlusArrCalc.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

using namespace Qt::StringLiterals;
using namespace campi;

namespace {

// Captions of the item columns in the title bar.
const QHash<QString, QString> &titoli() {
  static const QHash<QString, QString> t{{u"STIPENDIO"_s, u"Stip.+IVC+El.per."_s},
                                         {u"ORE_ECCEDENTI"_s, u"Ore eccedenti"_s},
                                         {u"TREDICESIMA"_s, u"Tredicesima"_s},
                                         {u"OE_TREDICESIMA"_s, u"O.E. Tredic."_s},
                                         {u"FERIE"_s, u"Ferie"_s},
                                         {u"RPD"_s, u"RPD"_s},
                                         {u"CIA"_s, u"CIA"_s}};
  return t;
}

QString testoImporto(Currency value) {
  return value == Currency() ? QString() : QLocale(QLocale::Italian).toString(value.toDouble(), 'f', 2);
}

} // namespace

TfrZunPlusArrCalc::TfrZunPlusArrCalc(QWidget *parent)
    : QWidget(parent), m_calc(std::make_unique<TzunPlusArrCalcolo>()) {
  setObjectName(u"frZunPlusArrCalc"_s);
  dsMain = new TZqDataSource(this);
  dsMain->SetDataSet(&m_calc->Griglia());
  dsTotali = new TZqDataSource(this);
  dsTotali->SetDataSet(&m_calc->Totali());
  TZqFormBuilder b(this);
  lbTitolo = b.Title(QString());
  lbTitolo->setObjectName(u"lbTitolo"_s);
  grMain = new TZqDBGrid(dsMain, this);
  grMain->setObjectName(u"grMain"_s);
  // The title bar over the item columns: each caption spans its received and
  // due columns, and follows them as they are resized or scrolled.
  paGruppi = new QWidget(this);
  paGruppi->setObjectName(u"paGruppi"_s);
  paGruppi->setFixedHeight(fontMetrics().height() + 6);
  QStringList groups;
  for (const QString &x : TzunPlusArrCalcolo::Voci())
    if (titoli().contains(x))
      groups << x;
  groups << u"TOTALE"_s;
  for (const QString &x : groups) {
    auto *l = new QLabel(x == u"TOTALE"_s ? u"TOTALE"_s : titoli().value(x), paGruppi);
    l->setObjectName(u"laGruppo"_s + x);
    l->setAlignment(Qt::AlignCenter);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Raised);
    m_gruppi.insert(x, l);
  }
  b.Add(paGruppi);
  b.Add(grMain, 1);
  connect(grMain->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { disponiGruppi(); });
  connect(grMain->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { disponiGruppi(); });

  auto *panel = new QWidget(this);
  panel->setObjectName(u"paBottom"_s);
  auto *grid = new QGridLayout(panel);
  int col = 1;
  for (const QString &x : TzunPlusArrCalcolo::Voci()) {
    if (x == u"SCIOPERO_GG"_s)
      continue;
    grid->addWidget(new QLabel(titoli().value(x), panel), 0, col);
    for (int r = 0; r < 3; ++r) {
      const QString name = x + (r == 0 ? u"_SA"_s : r == 1 ? u"_SD"_s : u"_S"_s);
      auto *l = new QLabel(panel);
      l->setObjectName(u"lb"_s + name);
      m_somme.insert(name, l);
      grid->addWidget(l, r + 1, col);
    }
    ++col;
  }
  grid->addWidget(new QLabel(u"Avuto"_s, panel), 1, 0);
  grid->addWidget(new QLabel(u"Dovuto"_s, panel), 2, 0);
  grid->addWidget(new QLabel(u"Differenza"_s, panel), 3, 0);
  auto edit = [this, panel](const QString &field) {
    auto *e = new TZqDBEdit(panel);
    e->setObjectName(u"ed"_s + field);
    e->SetDataSource(dsTotali);
    e->SetDataField(field);
    return e;
  };
  auto label = [this, panel](const QString &name) {
    auto *l = new QLabel(panel);
    l->setObjectName(u"lb"_s + name);
    m_somme.insert(name, l);
    return l;
  };
  edRPD = edit(u"RPD_UNATANTUM"_s);
  edCIA = edit(u"CIA_UNATANTUM"_s);
  edSciopero = edit(u"SCIOPERO"_s);
  grid->addWidget(new QLabel(u"Una tantum"_s, panel), 4, 0);
  grid->addWidget(new QLabel(u"Doc."_s, panel), 4, 1);
  grid->addWidget(edRPD, 4, 2);
  grid->addWidget(new QLabel(u"+"_s, panel), 4, 3);
  grid->addWidget(new QLabel(u"ATA"_s, panel), 4, 4);
  grid->addWidget(edCIA, 4, 5);
  grid->addWidget(new QLabel(u"Totale voci"_s, panel), 4, 6);
  grid->addWidget(label(u"TOTALE_S"_s), 4, 7);
  grid->addWidget(new QLabel(u"RIEPILOGO SCIOPERO"_s, panel), 5, 0);
  grid->addWidget(new QLabel(u"Trattenuto"_s, panel), 5, 1);
  grid->addWidget(label(u"SCIOPERO_GG_SA"_s), 5, 2);
  grid->addWidget(new QLabel(u"Da trattenere"_s, panel), 5, 3);
  grid->addWidget(label(u"SCIOPERO_GG_SD"_s), 5, 4);
  grid->addWidget(new QLabel(u"Sciopero"_s, panel), 5, 5);
  grid->addWidget(edSciopero, 5, 6);
  // The IVC already paid in a period's months, which its grid absorbs.
  lbIVC = new QLabel(u"IVC conguagliata  -"_s, panel);
  lbIVC->setObjectName(u"lbIVCConguagliata"_s);
  grid->addWidget(lbIVC, 4, 8);
  grid->addWidget(label(u"IVC_RECUPERO"_s), 4, 9);
  grid->addWidget(new QLabel(u"TOTALE\nARRETRATI"_s, panel), 6, 0);
  grid->addWidget(label(u"TOTALE_ARR"_s), 6, 1);
  chModificato = new TZqDBCheckBox(u"MODIFICATO MANUALMENTE"_s, panel);
  chModificato->setObjectName(u"chModificato"_s);
  chModificato->SetDataSource(dsTotali);
  chModificato->SetDataField(u"MODIFICA_MANUALE"_s);
  chModificato->ValueChecked = true;
  chModificato->ValueUnchecked = false;
  chModificato->SetReadOnly(true);
  grid->addWidget(chModificato, 6, 2, 1, 3);
  buRicalcola = new QPushButton(u"Ricalcola"_s, panel);
  buRicalcola->setObjectName(u"buRicalcola"_s);
  buSalva = new QPushButton(u"Salva"_s, panel);
  buSalva->setObjectName(u"buSalva"_s);
  grid->addWidget(buRicalcola, 6, 5);
  grid->addWidget(buSalva, 6, 6);
  grid->addWidget(new QLabel(u"(In rosso i valori calcolati e non modificabili)"_s, panel), 7, 0, 1, 6);
  b.Add(panel);

  // A one-off or strike amount counts once the office leaves its field: the
  // totals are posted then (a refused amount is said and put back).
  for (TZqDBEdit *e : {edRPD, edCIA, edSciopero})
    connect(e, &QLineEdit::editingFinished, this, [this, e] {
      TZqClientDataSet &totals = m_calc->Totali();
      if (!totals.Active())
        return;
      try {
        e->UpdateRecord();
        if (totals.State() == TZqDataSetState::Browse)
          return;
        totals.Post();
      } catch (const EZqException &e) {
        totals.Cancel();
        ZqMessageDlg(e.message(), TZqMsgDlgType::Warning, mbOK);
      }
      Aggiorna();
    });
  connect(buRicalcola, &QPushButton::clicked, this, [this] { zqRunGuarded([this] { Ricalcola(); }); });
  connect(buSalva, &QPushButton::clicked, this, [this] { SalvaCds(); });
  m_calc->OnCambiato = [this] { Aggiorna(); };
  Aggiorna();
}

TfrZunPlusArrCalc::~TfrZunPlusArrCalc() {
  // Nothing of the rules may call back into the frame while it goes, and the
  // controls let go of the datasets before these go with the rules.
  m_calc->OnCambiato = nullptr;
  dsMain->SetDataSet(nullptr);
  dsTotali->SetDataSet(nullptr);
}

void TfrZunPlusArrCalc::SetAnno(int anno) {
  m_calc->SetAnno(anno);
}

void TfrZunPlusArrCalc::SetPeriodo(int anno, int tipo) {
  m_calc->SetPeriodo(anno, tipo);
}

void TfrZunPlusArrCalc::persona() {
  TzunPlusArrCalcolo::Persona p;
  if (m_elenco && m_elenco->Active() && !m_elenco->IsEmpty()) {
    p.acomId = intOpt(*m_elenco, u"IACOMID"_s);
    p.anaId = intOpt(*m_elenco, u"IANAID"_s);
    p.anaPerId = intOpt(*m_elenco, u"IANAPERID"_s);
    if (TZqField *f = m_elenco->FindField(u"SANACOGNOMENOME"_s))
      p.nome = f->AsString().trimmed();
  }
  m_calc->SetPersona(p);
  lbTitolo->setText(p.nome);
}

void TfrZunPlusArrCalc::collega() {
  dsMain->SetDataSet(&m_calc->Griglia());
  dsTotali->SetDataSet(&m_calc->Totali());
  impostaColonne();
  Aggiorna();
}

void TfrZunPlusArrCalc::OpenMain(const QString &keyField, const QVariant &key) {
  if (m_calc->Griglia().Active() && m_chiave == key && !keyField.isEmpty())
    return;
  TZqWaitCursor wait;
  persona();
  m_chiave = key;
  try {
    if (!m_calc->CaricaCds())
      m_calc->Ricalcola();
  } catch (...) {
    // Nothing of the person is shown, nor the sums of the one before; the
    // next opening tries again.
    m_chiave = QVariant();
    collega();
    throw;
  }
  collega();
}

void TfrZunPlusArrCalc::Ricalcola() {
  persona();
  try {
    m_calc->Ricalcola();
  } catch (...) {
    m_chiave = QVariant();
    collega();
    throw;
  }
  collega();
}

void TfrZunPlusArrCalc::SalvaCds() {
  m_calc->SalvaCds();
  Aggiorna();
}

void TfrZunPlusArrCalc::PostSeModificato() {
  if (IsModificato())
    SalvaCds();
}

void TfrZunPlusArrCalc::AnnullaModifiche() {
  m_calc->AnnullaModifiche();
  Aggiorna();
}

bool TfrZunPlusArrCalc::IsModificato() {
  return m_calc->IsModificato();
}

void TfrZunPlusArrCalc::impostaColonne() {
  // The one-off and strike amounts show nothing for 0, as the grid's do.
  TZqClientDataSet &totals = m_calc->Totali();
  if (totals.Active())
    for (int i = 0; i < totals.FieldCount(); ++i)
      if (totals.Fields(i)->Def().type == TZqFieldType::Currency) {
        totals.Fields(i)->Def().displayFormat = u"#,##0.00"_s;
        totals.Fields(i)->Def().emptyWhenZero = true;
      }
  for (TZqDBEdit *e : {edRPD, edCIA, edSciopero})
    e->Refresh();
  TZqClientDataSet &grid = m_calc->Griglia();
  if (!grid.Active())
    return;
  const QHash<QString, QPair<QString, int>> fixed{{u"SMESSDESC"_s, {u"Mese"_s, 5}},
                                                  {u"ICOTUSERCODE"_s, {u"Cod."_s, 3}},
                                                  {u"IREGSGIORNI"_s, {u"gg"_s, 3}},
                                                  {u"IREGSORESERVIZIO"_s, {u"ore"_s, 3}},
                                                  {u"IQARZELMOCODE"_s, {u"q."_s, 3}}};
  for (int i = 0; i < grid.FieldCount(); ++i) {
    TZqFieldDef &d = grid.Fields(i)->Def();
    const QString &n = d.name;
    d.visible = false;
    if (fixed.contains(n)) {
      d.visible = true;
      d.displayLabel = fixed.value(n).first;
      d.displayWidth = fixed.value(n).second;
      d.readOnly = true;
    } else if (!n.startsWith(u"SCIOPERO_GG"_s) && (n.endsWith(u"_A"_s) || n.endsWith(u"_D"_s))) {
      d.visible = true;
      d.displayLabel = n.endsWith(u"_A"_s) ? u"Avuto"_s : u"Dovuto"_s;
      d.displayWidth = n.startsWith(u"STIPENDIO_"_s) ? 8 : 7;
      d.displayFormat = u"#,##0.00"_s;
      d.emptyWhenZero = true;
    } else if (n == u"TOTALE_DIFF"_s) {
      d.visible = true;
      d.displayLabel = u"Importo"_s;
      d.displayWidth = 8;
      d.displayFormat = u"#,##0.00"_s;
      d.emptyWhenZero = true;
      d.readOnly = true;
    }
  }
  emit grid.dataChanged();
  grMain->SetFixedColumns(5);
  grMain->Refresh();
  disponiGruppi();
}

void TfrZunPlusArrCalc::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  disponiGruppi();
}

void TfrZunPlusArrCalc::disponiGruppi() {
  const int left = grMain->viewport()->mapTo(this, QPoint(0, 0)).x();
  QTableView *fixed = grMain->FixedColumns() > 0 ? grMain->FixedView() : nullptr;
  const int fixedRight = fixed ? fixed->mapTo(this, QPoint(fixed->width(), 0)).x() : left;
  for (auto it = m_gruppi.cbegin(); it != m_gruppi.cend(); ++it) {
    const QString &x = it.key();
    const QStringList fields = x == u"TOTALE"_s ? QStringList{u"TOTALE_DIFF"_s} : QStringList{x + u"_A"_s, x + u"_D"_s};
    int from = -1, to = -1;
    for (const QString &f : fields) {
      const int column = grMain->ColumnOfField(f);
      if (column < 0 || grMain->isColumnHidden(column))
        continue;
      const int start = left + grMain->columnViewportPosition(column);
      const int end = start + grMain->columnWidth(column);
      from = from < 0 ? start : std::min(from, start);
      to = std::max(to, end);
    }
    // A caption whose columns are scrolled under the fixed ones is cut there.
    if (from >= 0)
      from = std::max(from, fixedRight);
    it.value()->setVisible(from >= 0 && to > from);
    if (to > from)
      it.value()->setGeometry(from - paGruppi->x(), 0, to - from, paGruppi->height());
  }
}

QString TfrZunPlusArrCalc::Gruppo(const QString &item) const {
  const QLabel *l = m_gruppi.value(item);
  return l && l->isVisible() ? l->text() : QString();
}

QRect TfrZunPlusArrCalc::GeometriaGruppo(const QString &item) const {
  const QLabel *l = m_gruppi.value(item);
  return l ? QRect(l->geometry().topLeft() + paGruppi->pos(), l->size()) : QRect();
}

QString TfrZunPlusArrCalc::Testo(const QString &name) const {
  const QLabel *l = m_somme.value(name);
  return l ? l->text() : QString();
}

void TfrZunPlusArrCalc::Aggiorna() {
  TZqClientDataSet &grid = m_calc->Griglia();
  for (auto it = m_somme.cbegin(); it != m_somme.cend(); ++it) {
    const QString &name = it.key();
    Currency value;
    if (name == u"TOTALE_ARR"_s)
      value = m_calc->TotaleArr();
    else if (name == u"IVC_RECUPERO"_s)
      value = m_calc->Totali().Active() && m_calc->Totali().FindField(name) && !m_calc->Totali().IsEmpty()
                  ? m_calc->Totali().FieldByName(name)->AsCurrency()
                  : Currency();
    else if (name == u"TOTALE_S"_s)
      value = TzunPlusArrCalcolo::Somma(grid, u"TOTALE_DIFF"_s);
    else if (name.endsWith(u"_SA"_s))
      value = TzunPlusArrCalcolo::Somma(grid, name.chopped(3) + u"_A"_s);
    else if (name.endsWith(u"_SD"_s))
      value = TzunPlusArrCalcolo::Somma(grid, name.chopped(3) + u"_D"_s);
    else
      value = TzunPlusArrCalcolo::Somma(grid, name.chopped(2) + u"_DIFF"_s);
    it.value()->setText(testoImporto(value));
  }
  if (m_calc->Totali().Active())
    chModificato->Refresh();
  const bool period = !m_calc->Periodo().IsAnnoIntero();
  lbIVC->setVisible(period);
  m_somme.value(u"IVC_RECUPERO"_s)->setVisible(period);
  buSalva->setEnabled(m_calc->IsModificato());
}
