#include "zunRVacrAcc.h"
#include "MevCExcept.h"
#include "MevUCalcolaEnpals.h"
#include "ZqApplication.h"
#include "ZqCtrlGrid.h"
#include "ZqDBCtrls.h"
#include "ZqDataSource.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqSearch.h"
#include "ZqWaitCursor.h"
#include "ZunMOreEccedenti.h"
#include "ZunUUtil.h"
#include "zunCContesto.h"
#include "zunMAccCalcola.h"
#include "zunMVarAcc.h"

#include <QAction>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QTimer>
#include <QToolButton>

namespace {
constexpr int kAiutoOreEccedenti = 3;
constexpr int kGruppoEsclusoRicerca = 4;

QString nomeCampo(const char *n) {
  return QString::fromLatin1(n);
}
} // namespace

TfrzunVacrAcc::TfrzunVacrAcc(QWidget *parent) : TfrzunDBRWCtrlGridDA(parent) {
  setObjectName(QStringLiteral("frzunVacrAcc"));
  for (const char *n : {"acFirst", "acPrior", "acNext", "acLast", "acDelete"})
    if (QAction *a = Action(QString::fromLatin1(n)))
      a->setVisible(false);
  SetActionHandler(QStringLiteral("acInsert"), [this] { Inserisci(); });
  acControlla = AddAction(QStringLiteral("AcControlla"), QStringLiteral("Anteprima calcolo"),
                          QStringLiteral("Brogliaccio ritenute"), QKeySequence(), [this] { Brogliaccio(); });
  acSpesa = AddAction(QStringLiteral("acSpesa"), QStringLiteral("Lordo da spesa"), QStringLiteral("Lordo da spesa"),
                      QKeySequence(), [this] { LordoDaSpesa(); });

  // The header over the panels.
  auto *head = qobject_cast<QHBoxLayout *>(paTesta->layout());
  if (!head)
    head = new QHBoxLayout(paTesta);
  head->setContentsMargins(2, 0, 2, 0);
  const struct {
    const char *caption;
    int width;
  } titles[] = {{"Voce cedolino", 200}, {"Ore", 50},      {"Minuti", 50},
                {"Imp. Orario", 100},   {"Importo", 100}, {"Imponibile", 100}};
  for (const auto &t : titles) {
    auto *l = new QLabel(QString::fromLatin1(t.caption), paTesta);
    l->setFixedWidth(t.width);
    head->addWidget(l);
  }
  head->addStretch();
  cgDati->SetRowCount(6);
  cgDati->SetPanelHeight(28);
  cgDati->SetPanelFactory([this](QWidget *panel, TZqDataSource *rowSource) {
    auto *lay = new QHBoxLayout(panel);
    lay->setContentsMargins(2, 1, 2, 1);
    auto add = [&](const char *field, int width, bool readOnly) {
      auto *e = new TZqDBEdit(rowSource, QString::fromLatin1(field), panel);
      e->setObjectName(QStringLiteral("ed") + QString::fromLatin1(field));
      e->setFixedWidth(width);
      e->setReadOnly(readOnly);
      e->installEventFilter(this);
      lay->addWidget(e);
      return e;
    };
    add("SCOMRSDESC", 200, true);
    add("ORE", 50, false);
    add("MINUTI", 50, false);
    add("FVACRIMPORTOORARIO", 76, false);
    auto *bt = new QToolButton(panel);
    bt->setText(QStringLiteral("..."));
    bt->setFixedWidth(22);
    connect(bt, &QToolButton::clicked, this, [this] { zqRunGuarded([this] { CalcTariffa(); }); });
    lay->addWidget(bt);
    add("FVACRLORDO", 100, false);
    add("FVACRIMPONIBILE", 100, false);
    lay->addStretch();
  });

  xqcMain->AfterOpen = [this](TZqClientDataSet &) { fieldsReady(); };
  xqcMain->AfterScroll = [this](TZqClientDataSet &) { aggiornaCampi(); };
  connect(xqcMain, &TZqClientDataSet::dataChanged, this, [this] { datiCambiati(); });
  // What the row holds when its edit starts: the changes are told from it.
  connect(xqcMain, &TZqClientDataSet::stateChanged, this, [this] { istantanea(); });
  xqcMain->BeforeInsert = [](TZqClientDataSet &) {
    // Rows come only through the item search.
  };
  xqcMain->BeforeDelete = [](TZqClientDataSet &) { zqAbort(); };
  xqcMain->BeforeExecute = [this](TZqQueryCollection &qc, TZqQueryProp &prop) {
    if (prop.Kind == int(TZqUpdateKind::Delete))
      return;
    // Minutes, rate and gross are never stored empty.
    for (const char *f : {"IVACRORE", "FVACRIMPORTOORARIO", "FVACRLORDO", "FVACRIMPONIBILE"}) {
      const QString n = nomeCampo(f);
      TZqField *field = prop.Delta->FieldByName(n);
      QVariant v = field->NewValue();
      if (zqIsUnassigned(v))
        v = field->OldValue();
      if (!VarHasValue(v) && !VarHasValue(prop.Value(n)))
        prop.SetValue(n, 0);
    }
    if (prop.Kind == int(TZqUpdateKind::Insert))
      prop.SetValue(QStringLiteral("IVACRID"), qc.GenerateID(QStringLiteral("TVACR_VARCOMPRIGHE")));
  };
  xqcMain->AfterExecute = [](TZqQueryCollection &, TZqQueryProp &prop) {
    if (prop.Kind != int(TZqUpdateKind::Update))
      return;
    dmZunAccCalcola->UpdatePreparata(prop.Delta->FieldByName(QStringLiteral("IVARMID"))->AsInteger());
  };
  xqcMain->BeforePost = [](TZqClientDataSet &ds) {
    TzunVarAcc::CheckOreMinuti(QStringLiteral("Ore"), ds.FieldByName(QStringLiteral("ORE"))->AsInteger());
    TzunVarAcc::CheckOreMinuti(QStringLiteral("Minuti"), ds.FieldByName(QStringLiteral("MINUTI"))->AsInteger());
  };
  ChiediSpesa = [this](QString &text) {
    bool ok = false;
    text = QInputDialog::getText(this, QStringLiteral("Inserire il lordo spesa"), QStringLiteral("Spesa"),
                                 QLineEdit::Normal, QString(), &ok);
    return ok;
  };
  // Once the rows are confirmed or dropped, the panels' own sources stop editing too.
  connect(xdsMain, &TZqDataSource::stateChanged, this, [this] {
    if (xdsMain->IsEditing())
      return;
    for (int i = 0; i < cgDati->RowCount(); ++i)
      if (TZqDataSource *row = cgDati->RowSource(i))
        row->SetState(TZqDataSource::dsBrowse);
  });
  connect(xdsMain, &TZqDataSource::cursorMoved, this, [this] {
    acSpesa->setEnabled(xqcMain->Active() && !xqcMain->IsEmpty() &&
                        xqcMain->FieldByName(QStringLiteral("LVACRASSOGGETTATO"))->AsInteger() == 1);
  });
}

TfrzunVacrAcc::~TfrzunVacrAcc() {
  xqcMain->AfterOpen = nullptr;
  xqcMain->AfterScroll = nullptr;
  xqcMain->BeforeExecute = nullptr;
  xqcMain->AfterExecute = nullptr;
  xqcMain->BeforePost = nullptr;
  disconnect(xqcMain, nullptr, this, nullptr);
}

bool TfrzunVacrAcc::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::FocusIn)
    if (auto *e = qobject_cast<TZqDBEdit *>(watched); e && e->DataSource() && xqcMain->Active()) {
      try {
        entrata(e);
      } catch (...) {
        zqShowException(std::current_exception());
      }
    }
  return TfrzunDBRWCtrlGridDA::eventFilter(watched, event);
}

void TfrzunVacrAcc::entrata(TZqDBEdit *e) {
  TZqDataSource *src = e->DataSource();
  const int row = src->FixedRow();
  if (row < 0 || row >= xqcMain->RecordCount())
    return;
  const QString name = e->objectName();
  const bool orario = src->Value(QStringLiteral("LVACRORARIO")).toInt() == 1;
  const bool soggetto = src->Value(QStringLiteral("LVACRASSOGGETTATO")).toInt() == 1;
  const bool tempo = name == QLatin1String("edORE") || name == QLatin1String("edMINUTI") ||
                     name == QLatin1String("edFVACRIMPORTOORARIO");
  if ((tempo && !orario) || (name == QLatin1String("edFVACRIMPONIBILE") && !soggetto)) {
    // A value the row does not take: on to its gross amount.
    if (auto *lordo = e->parentWidget()->findChild<TZqDBEdit *>(QStringLiteral("edFVACRLORDO")))
      QTimer::singleShot(0, lordo, [lordo] { lordo->setFocus(); });
    return;
  }
  // An hourly row with its time and no rate yet: the extra-hours rate.
  if (name == QLatin1String("edFVACRIMPORTOORARIO") && orario &&
      Currency::fromVariant(src->Value(QStringLiteral("FVACRIMPORTOORARIO"))).isZero() &&
      src->Value(QStringLiteral("IVACRORE")).toInt() > 0) {
    if (xqcMain->RecNo() != row + 1 && xqcMain->State() == TZqDataSetState::Browse)
      xqcMain->SetRecNo(row + 1);
    if (xqcMain->RecNo() == row + 1)
      CalcTariffa(false);
  }
}

void TfrzunVacrAcc::fieldsReady() {
  // The rows' messages name a field by the title of its column.
  const std::pair<const char *, const char *> titoli[] = {{"SCOMRSDESC", "Voce cedolino"},
                                                          {"ORE", "Ore"},
                                                          {"MINUTI", "Minuti"},
                                                          {"FVACRIMPORTOORARIO", "Imp. Orario"},
                                                          {"FVACRLORDO", "Importo"},
                                                          {"FVACRIMPONIBILE", "Imponibile"}};
  for (int i = 0; i < xqcMain->FieldCount(); ++i) {
    TZqFieldDef &def = xqcMain->Fields(i)->Def();
    def.required = false;
    const QString n = def.name.toUpper();
    for (const auto &[campo, titolo] : titoli)
      if (n == QLatin1String(campo))
        def.displayLabel = QString::fromLatin1(titolo);
    if (n == QLatin1String("FVACRIMPORTOORARIO") || n == QLatin1String("FVACRLORDO") ||
        n == QLatin1String("FVACRIMPONIBILE")) {
      def.displayFormat = QStringLiteral("0.00");
      def.emptyWhenZero = true;
    } else if (n == QLatin1String("ORE") || n == QLatin1String("MINUTI")) {
      def.displayFormat = QStringLiteral("#");
      def.emptyWhenZero = true;
    }
  }
  m_ultimi.clear();
  aggiornaCampi();
}

void TfrzunVacrAcc::MostraVoci(TZqClientDataSet *header) {
  m_header = header;
  const int id = header && header->Active() && !header->IsEmpty() && header->State() == TZqDataSetState::Browse
                     ? header->FieldByName(QStringLiteral("IVARMID"))->AsInteger()
                     : 0;
  if (id == m_varmId && xqcMain->Active() && !xqcMain->IsEmpty())
    return;
  m_varmId = id;
  Riapri();
}

void TfrzunVacrAcc::Riapri() {
  xqcMain->Close();
  TZunUtil::LoadQueryCollection(QStringLiteral("QRY_VACR_ACC"), *xqcMain);
  xqcMain->SetParam(QStringLiteral("IVARMID"), m_varmId);
  xqcMain->Open();
  emit xdsMain->dataChanged();
}

void TfrzunVacrAcc::InserisciVociDefault(int varmId, int acomId) {
  TzunVarAcc::InserisciVociDefault(varmId, m_header ? m_header->FieldByName(QStringLiteral("ICOTID"))->AsInteger() : 0,
                                   acomId);
  m_varmId = varmId;
  Riapri();
}

void TfrzunVacrAcc::Inserisci() {
  const int varm = m_varmId;
  if (varm <= 0)
    return;
  if (!m_search) {
    m_search = new TfmZqSearch(this);
    m_search->setObjectName(QStringLiteral("fmSearchComr"));
  }
  const QString sql =
      TZunUtil::FormatSql(TZunUtil::GetSql(QStringLiteral("QRY_VACR_COMR"), QStringLiteral("RICERCA")),
                          {QString::number(kGruppoEsclusoRicerca), QString::number(varm), QString::number(varm)});
  const qint64 id = ShowSearch(sql, -1, m_search);
  // Nothing chosen: the insert is dropped without a word.
  if (id <= 0)
    return;
  AggiungiVoce(id);
}

void TfrzunVacrAcc::AggiungiVoce(qint64 comrId) {
  TZqQuery q(xqcMain->Connection());
  TZunUtil::LoadSql(QStringLiteral("QRY_VACR_COMR_VOCE"), q);
  q.SetParam(QStringLiteral("ICOMRID"), comrId);
  q.Exec();
  if (!q.Next())
    return;
  xdsMain->Append();
  TZqClientDataSet &ds = *xqcMain;
  ds.FieldByName(QStringLiteral("ICOMRID"))->SetValue(q.Value(0));
  ds.FieldByName(QStringLiteral("SCOMRSDESC"))->SetValue(q.Value(2));
  ds.FieldByName(QStringLiteral("SCOMRLDESC"))->SetValue(q.Value(3));
  ds.FieldByName(QStringLiteral("ICOMRAIUTOID"))->SetValue(q.Value(4));
  ds.FieldByName(QStringLiteral("IVARMID"))->SetAsInteger(m_varmId);
  ds.FieldByName(QStringLiteral("LVACRORARIO"))->SetValue(q.Value(5));
  ds.FieldByName(QStringLiteral("LVACRASSOGGETTATO"))->SetValue(q.Value(6));
  ds.FieldByName(QStringLiteral("LVACRACCONTO"))->SetValue(q.Value(7));
  ds.FieldByName(QStringLiteral("IVACRUSERCODE"))->SetAsInteger(q.Value(1).toInt() + 100);
  m_aggiunta = true;
  istantanea();
  aggiornaCampi();
}

void TfrzunVacrAcc::aggiornaCampi() {
  if (!xqcMain->Active() || xqcMain->IsEmpty())
    return;
  const bool orario = xqcMain->FieldByName(QStringLiteral("LVACRORARIO"))->AsInteger() == 1;
  const bool soggetto = xqcMain->FieldByName(QStringLiteral("LVACRASSOGGETTATO"))->AsInteger() == 1;
  for (int p = 0; p < cgDati->RowCount(); ++p) {
    QWidget *panel = cgDati->Panel(p);
    if (!panel)
      continue;
    TZqDataSource *src = cgDati->RowSource(p);
    const bool current = src && src->FixedRow() == xqcMain->RecNo() - 1;
    if (!current)
      continue;
    for (const char *f : {"ORE", "MINUTI", "FVACRIMPORTOORARIO"})
      if (auto *e = panel->findChild<TZqDBEdit *>(QStringLiteral("ed") + nomeCampo(f)))
        TZunControl::SetEditable(e, orario);
    if (auto *e = panel->findChild<TZqDBEdit *>(QStringLiteral("edFVACRIMPONIBILE")))
      TZunControl::SetEditable(e, soggetto);
  }
}

void TfrzunVacrAcc::istantanea() {
  m_ultimi.clear();
  if (xqcMain->Active() && xqcMain->State() != TZqDataSetState::Browse)
    m_ultimi = {xqcMain->FieldByName(QStringLiteral("ORE"))->Value(),
                xqcMain->FieldByName(QStringLiteral("MINUTI"))->Value(),
                xqcMain->FieldByName(QStringLiteral("FVACRIMPORTOORARIO"))->Value(),
                xqcMain->FieldByName(QStringLiteral("FVACRLORDO"))->Value()};
}

void TfrzunVacrAcc::datiCambiati() {
  if (m_ricalcolo || !xqcMain->Active() || xqcMain->IsEmpty() || xqcMain->State() == TZqDataSetState::Browse)
    return;
  const QVariantList now = {xqcMain->FieldByName(QStringLiteral("ORE"))->Value(),
                            xqcMain->FieldByName(QStringLiteral("MINUTI"))->Value(),
                            xqcMain->FieldByName(QStringLiteral("FVACRIMPORTOORARIO"))->Value(),
                            xqcMain->FieldByName(QStringLiteral("FVACRLORDO"))->Value()};
  if (m_ultimi.isEmpty()) {
    m_ultimi = now;
    return;
  }
  const bool tempo = now.mid(0, 3) != m_ultimi.mid(0, 3);
  const bool lordo = now.at(3) != m_ultimi.at(3);
  m_ultimi = now;
  if (!tempo && !lordo)
    return;
  m_ricalcolo = true;
  try {
    if (tempo && xqcMain->FieldByName(QStringLiteral("LVACRORARIO"))->AsInteger() == 1)
      Ricalcola();
    else if (xqcMain->FieldByName(QStringLiteral("LVACRASSOGGETTATO"))->AsInteger() == 1)
      xqcMain->FieldByName(QStringLiteral("FVACRIMPONIBILE"))
          ->SetAsCurrency(xqcMain->FieldByName(QStringLiteral("FVACRLORDO"))->AsCurrency());
  } catch (...) {
    m_ricalcolo = false;
    throw;
  }
  m_ricalcolo = false;
  m_ultimi[3] = xqcMain->FieldByName(QStringLiteral("FVACRLORDO"))->Value();
}

void TfrzunVacrAcc::Ricalcola() {
  TZqClientDataSet &ds = *xqcMain;
  // Negative hours or minutes are refused when the row is posted.
  if (ds.FieldByName(QStringLiteral("ORE"))->AsInteger() < 0 ||
      ds.FieldByName(QStringLiteral("MINUTI"))->AsInteger() < 0)
    return;
  int minuti = 0;
  const Currency lordo = TzunVarAcc::CalcImportoOre(
      ds.FieldByName(QStringLiteral("ORE"))->AsInteger(), ds.FieldByName(QStringLiteral("MINUTI"))->AsInteger(),
      ds.FieldByName(QStringLiteral("FVACRIMPORTOORARIO"))->AsCurrency(), minuti);
  ds.FieldByName(QStringLiteral("IVACRORE"))->SetAsInteger(minuti);
  ds.FieldByName(QStringLiteral("FVACRLORDO"))->SetAsCurrency(lordo);
  if (ds.FieldByName(QStringLiteral("LVACRASSOGGETTATO"))->AsInteger() == 1)
    ds.FieldByName(QStringLiteral("FVACRIMPONIBILE"))->SetAsCurrency(lordo);
}

void TfrzunVacrAcc::CalcTariffa(bool chiesta) {
  if (!xqcMain->Active() || xqcMain->IsEmpty())
    return;
  const int aiuto = m_header && m_header->Active() && !m_header->IsEmpty()
                        ? m_header->FieldByName(QStringLiteral("ICOSAIUTOID"))->AsInteger()
                        : 0;
  const int mese = m_header ? m_header->FieldByName(QStringLiteral("IMESID"))->AsInteger() : 1;
  // The button always answers: a rate in the field, or why there is none.
  dmZunOreEccedenti()->ProponiImportoOrario(*xqcMain, QDate(zunAnnoCorrente(), qMax(1, mese), 1),
                                            m_aggiunta || aiuto == kAiutoOreEccedenti, chiesta, [this] {
                                              if (xqcMain->State() == TZqDataSetState::Browse)
                                                xdsMain->Edit();
                                            });
}

void TfrzunVacrAcc::LordoDaSpesa() {
  if (!xqcMain->Active() || xqcMain->IsEmpty() ||
      xqcMain->FieldByName(QStringLiteral("LVACRASSOGGETTATO"))->AsInteger() != 1 || !m_header)
    return;
  QString text;
  if (!ChiediSpesa || !ChiediSpesa(text))
    return;
  const Currency spesa = TzunVarAcc::LeggiSpesa(text);
  if (spesa <= Currency())
    return;
  double rapporto = 0;
  {
    TZqClientDataSet person;
    TZqQuery q(xqcMain->Connection());
    TZunUtil::LoadSql(QStringLiteral("QRY_ACOM_CALC"), q);
    q.SetParam(QStringLiteral("IACOMID"), m_header->FieldByName(QStringLiteral("IACOMID"))->AsInteger());
    q.OpenInto(person);
    person.First();
    TZqClientDataSet lines;
    // The lines of this variation on its own rows, as its calculation would give them.
    lines.LoadFromBytes(dmZunAccCalcola->CalcRitenute(*m_header, *xqcMain, person));
    rapporto = TzunVarAcc::RapportoSpesa(lines);
  }
  if (qFuzzyCompare(rapporto, 100.0) || rapporto == 0)
    return;
  const Currency lordo = TzunVarAcc::LordoDaSpesa(spesa, rapporto);
  if (ZqMessageBox(QStringLiteral("Alla spesa di %1 corrisponde un lordo dipendente di %2. Si vuole inserirlo come "
                                  "importo nella voce corrente ?")
                       .arg(spesa.toString(2), lordo.toString(2)),
                   MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  xdsMain->Edit();
  xqcMain->FieldByName(QStringLiteral("FVACRLORDO"))->SetAsCurrency(lordo);
}

void TfrzunVacrAcc::Brogliaccio() {
  if (xdsMain->IsEditing())
    xdsMain->Post();
  if (m_varmId <= 0)
    return;
  TZqClientDataSet *variation = nullptr;
  {
    TZqWaitCursor wait;
    const int rec = xqcMain->Active() ? xqcMain->RecNo() : 0;
    xqcMain->DisableControls();
    struct Ripristina {
      TZqClientDataSet *ds;
      int rec;
      ~Ripristina() {
        if (ds->Active() && rec > 0 && rec <= ds->RecordCount())
          ds->SetRecNo(rec);
        ds->EnableControls();
      }
    } ripristina{xqcMain, rec};
    // A transaction that cannot start gives no variation: the engine says why
    // and the worksheet is not opened.
    variation = &dmZunAccCalcola->SaveInTransazione(*xqcMain, m_varmId);
  }
  if (MostraBrogliaccio && variation)
    MostraBrogliaccio(*variation);
}
