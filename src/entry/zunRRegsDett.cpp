#include "zunRRegsDett.h"
#include "MevCExcept.h"
#include "MevUCalcoliSql.h"
#include "MevUCampi.h"
#include "ZqApplication.h"
#include "ZqConnection.h"
#include "ZqDBCtrls.h"
#include "ZqDBGrid.h"
#include "ZqDataSource.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqSearch.h"
#include "ZqTransaction.h"
#include "ZunUUtil.h"
#include "zunCCalcolaAnno.h"
#include "zunCContesto.h"
#include "zunFVarrEnpals.h"
#include "zunMVarFond.h"
#include "zunRScheda.h"
#include "zunUCalcoli.h"
#include "zunUCalcoliColl.h"
#include "zunUCopieRitenute.h"

#include <QPushButton>

#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int kRiceIrpef = 7;

using campi::curOpt;
using campi::intOpt;

// Every column read only, neither written nor searched by, and not required.
void soloLettura(TZqClientDataSet &ds) {
  for (int i = 0; i < ds.FieldCount(); ++i) {
    TZqFieldDef &def = ds.Fields(i)->Def();
    def.required = false;
    def.visible = false;
  }
}

void colonna(TZqClientDataSet &ds, const char *field, const char *caption, const char *format = "") {
  TZqFieldDef &def = ds.FieldByName(QString::fromLatin1(field))->Def();
  def.visible = true;
  def.displayLabel = QString::fromUtf8(caption);
  if (*format)
    def.displayFormat = QString::fromLatin1(format);
}

// Amounts show "#,##0.00", rates "0.000", zero as an empty cell.
void formati(TZqClientDataSet &ds, const QString &ratePrefix) {
  for (int i = 0; i < ds.FieldCount(); ++i) {
    TZqField *f = ds.Fields(i);
    TZqFieldDef &def = f->Def();
    if (def.type != TZqFieldType::Currency && def.type != TZqFieldType::Float)
      continue;
    if (f->FieldName().startsWith(ratePrefix))
      def.displayFormat = u"0.000"_s;
    else if (f->FieldName().startsWith(u"FVARRPERCIMP"_s))
      def.displayFormat = u"#"_s;
    else
      def.displayFormat = u"#,##0.00"_s;
    def.emptyWhenZero = true;
  }
}

QVariant rigaId(TZqClientDataSet *delta, const QString &field) {
  TZqField *f = delta ? delta->FindField(field) : nullptr;
  if (!f)
    return QVariant();
  if (!f->IsNull())
    return f->Value();
  return f->OldValue();
}

// Puts a frame's extra tool bar just right of the frame's own tool bar, on one
// row with it (a bar already there stays where it is).
void accantoAllaBarra(TfrZqBase &frame, QToolBar *bar) {
  QToolBar *own = frame.ToolBar();
  auto *col = qobject_cast<QVBoxLayout *>(frame.layout());
  if (!own || !col)
    return;
  QHBoxLayout *row = nullptr;
  for (int i = 0; i < col->count() && !row; ++i)
    if (auto *r = qobject_cast<QHBoxLayout *>(col->itemAt(i)->layout()); r && r->indexOf(own) >= 0)
      row = r;
  if (!row) {
    const int at = col->indexOf(own);
    if (at < 0)
      return;
    col->removeWidget(own);
    row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(own);
    row->addStretch();
    col->insertLayout(at, row);
  }
  if (row->indexOf(bar) >= 0)
    return;
  row->insertWidget(row->indexOf(own) + 1, bar);
}

} // namespace

// ---- the guard of a detail write

void TZunRegsGuardia::Installa(TZqQueryCollection &qc, const QString &idField) {
  auto before = qc.BeforeExecute;
  auto after = qc.AfterExecute;
  auto applied = qc.AfterApplyUpdates;
  qc.BeforeExecute = [this, before](TZqQueryCollection &c, TZqQueryProp &prop) {
    // Once per row, before its first statement.
    if (prop.StatementIndex == 0 && RimuoviLiquidazione)
      RimuoviLiquidazione();
    if (before)
      before(c, prop);
  };
  qc.AfterExecute = [this, after, idField](TZqQueryCollection &c, TZqQueryProp &prop) {
    if (after)
      after(c, prop);
    if (RigaAggiornata) {
      QVariant id = prop.HasValue(idField) ? prop.Value(idField) : rigaId(prop.Delta, idField);
      RigaAggiornata(id.toInt());
    }
  };
  qc.AfterApplyUpdates = [this, applied](TZqClientDataSet &ds) {
    if (applied)
      applied(ds);
    if (DopoScrittura)
      DopoScrittura();
  };
}

// ---- item rows

TfrZunRegsVacr::TfrZunRegsVacr(QWidget *parent) : TfrZunDBES(parent) {
  setObjectName(u"frZunRegsVacr"_s);
  for (const char *name : {"acInsert", "acDelete"})
    if (QAction *a = Action(QString::fromLatin1(name)))
      a->setVisible(false);
  grDati = new TZqDBGrid(MainSource(), Body());
  grDati->setObjectName(u"grDati"_s);
  BodyLayout()->addWidget(grDati);
  acAggiungiRighe = AddAction(
      u"acAggiungiRighe"_s, u"Aggiungi Righe"_s, u"Aggiungi Righe"_s, QKeySequence(), [this] { AggiungiRighe(); },
      false);
  xoaAgg = new QToolBar(this);
  xoaAgg->setObjectName(u"xoaAgg"_s);
  xoaAgg->setToolButtonStyle(Qt::ToolButtonTextOnly);
  xoaAgg->addAction(acAggiungiRighe);
  accantoAllaBarra(*this, xoaAgg);
  // Only the gross amount of the rows the registration has can change.
  xqcMain->BeforeInsert = [](TZqClientDataSet &) { zqAbort(); };
  auto confirm = xqcMain->BeforeDelete;
  xqcMain->BeforeDelete = [confirm](TZqClientDataSet &ds) {
    if (confirm)
      confirm(ds);
    zqAbort();
  };
  Guardia.Installa(*xqcMain);
}

TfrZunRegsVacr::~TfrZunRegsVacr() {
  xqcMain->BeforeInsert = nullptr;
  xqcMain->BeforeDelete = nullptr;
  xqcMain->BeforeExecute = nullptr;
  xqcMain->AfterExecute = nullptr;
  xqcMain->AfterApplyUpdates = nullptr;
}

void TfrZunRegsVacr::OpenRegistrazione(TZqField *campo) {
  CampoRegistrazione = campo;
  xqcMain->Close();
  TZunUtil::LoadQueryCollection(u"QRY_REGS_VACR"_s, *xqcMain);
  xqcMain->SetParam(u"IREGSID"_s, campo->IsNull() ? 0 : campo->AsInteger());
  xqcMain->Open();
  soloLettura(*xqcMain);
  colonna(*xqcMain, "SCOMRSDESC", "Riga");
  colonna(*xqcMain, "FVACRLORDO", "Lordo", "0.00");
  xqcMain->FieldByName(u"FVACRLORDO"_s)->Def().emptyWhenZero = true;
  for (int i = 0; i < xqcMain->FieldCount(); ++i)
    xqcMain->Fields(i)->Def().readOnly = xqcMain->Fields(i)->FieldName() != u"FVACRLORDO"_s;
  emit xqcMain->dataChanged();
  grDati->Refresh();
}

void TfrZunRegsVacr::SetFiltroGruppo(const QVariant &group) {
  bool ok = false;
  const int g = group.toInt(&ok);
  // Only an integer enters the statement's text.
  FiltroGruppo =
      ok && !group.toString().trimmed().isEmpty()
          ? TZunUtil::FormatSql(TZunUtil::GetSql(u"QRY_VACR_CORM_INS_COLL"_s, u"EXECUTE"_s), {QString::number(g)})
          : QString();
}

void TfrZunRegsVacr::InsertRighe(int regsId, int cotId, const QString &extraSql, int acomId) {
  TZqQuery q;
  TzunCalcola::InsertVociCorm(regsId, cotId, FiltroGruppo, extraSql, q, 0, acomId);
}

void TfrZunRegsVacr::InsertRigheNuova(int regsId, int cotId, int acomId) {
  InsertRighe(regsId, cotId, QString(), acomId);
}

void TfrZunRegsVacr::AggiungiRighe() {
  if (!CampoRegistrazione || CampoRegistrazione->IsNull() || CampoRegistrazione->AsInteger() <= 0)
    return;
  TZqClientDataSet *row = CampoRegistrazione->DataSet();
  {
    // The removal of the liquidation and the new rows go together.
    TZqTransaction tr;
    tr.Start();
    if (Guardia.RimuoviLiquidazione)
      Guardia.RimuoviLiquidazione();
    InsertRighe(CampoRegistrazione->AsInteger(), intOpt(*row, u"ICOTID"_s),
                TZunUtil::GetSql(u"QRY_VACR_CORM_INS_NE"_s, u"EXECUTE"_s), intOpt(*row, u"IACOMID"_s));
    tr.Commit();
  }
  OpenRegistrazione(CampoRegistrazione);
}

// ---- withholding lines

TfrZunRegsVarr::TfrZunRegsVarr(QWidget *parent) : TfrZunDBES(parent) {
  setObjectName(u"frZunRegsVarr"_s);
  Generator = u"TVARR_VARRITENUTE"_s;
  UseNewIds();
  grDati = new TZqDBGrid(MainSource(), Body());
  grDati->setObjectName(u"grDati"_s);
  BodyLayout()->addWidget(grDati);
  // The description stays in sight while the figures scroll.
  grDati->SetFixedColumns(1);
  acEnpals = AddAction(
      u"acEnpals"_s, u"Dati particolari ex Enpals"_s, u"Dati particolari ex Enpals"_s, QKeySequence(),
      [this] {
        if (xqcMain->Active() && !xqcMain->IsEmpty())
          TfmZunVarrEnpals::ApriEnpals(IdEnpals(), intOpt(*xqcMain, u"IREGSID"_s), true);
      },
      false);
  acEnpals->setVisible(false);
  xoaEnpals = new QToolBar(this);
  xoaEnpals->setObjectName(u"xoaEnpals"_s);
  xoaEnpals->setToolButtonStyle(Qt::ToolButtonTextOnly);
  xoaEnpals->addAction(acEnpals);
  PlaceEnpals();
  xqcMain->BeforeInsert = [this](TZqClientDataSet &) { scegli(); };
  xqcMain->OnNewRecord = [this](TZqClientDataSet &ds) { NuovaRiga(ds); };
  Guardia.Installa(*xqcMain);
  // A line written here takes the other rows of its withholding with it (the
  // variation's own line, the item lines), in the transaction of the write.
  auto chained = xqcMain->AfterExecute;
  xqcMain->AfterExecute = [chained](TZqQueryCollection &c, TZqQueryProp &prop) {
    if (chained)
      chained(c, prop);
    TZqClientDataSet &riga = *prop.Delta;
    if (prop.Kind == int(TZqUpdateKind::Delete))
      ZunCopieRitenute::DopoEliminazione(riga.FieldByName(u"IREGSID"_s)->Value(),
                                         riga.FieldByName(u"IVARMID"_s)->Value(), campi::intOf(riga, u"IRICEID"_s));
    else if (prop.Kind == int(TZqUpdateKind::Update))
      ZunCopieRitenute::DopoScrittura(campi::intOf(riga, u"IVARRID"_s),
                                      {riga.FieldByName(u"FVARRIMPONIBILEDIP"_s)->OldValue(),
                                       riga.FieldByName(u"FVARRIMPONIBILEAMM"_s)->OldValue()});
    else
      ZunCopieRitenute::DopoScrittura(campi::intOf(riga, u"IVARRID"_s));
  };
}

void TfrZunRegsVarr::PlaceEnpals() {
  accantoAllaBarra(*this, xoaEnpals);
}

void TfrZunRegsVarr::NuovaRiga(TZqClientDataSet &ds) {
  // The type's own columns are shown, never typed: the frame fills them.
  const TZqUnlockFields unlocked(ds, {u"SRICESDESC"_s, u"IRICEORDINE"_s});
  ds.FieldByName(u"IREGSID"_s)->SetAsInteger(IdRegistrazione);
  ds.FieldByName(u"IRICEID"_s)->SetAsInteger(IdRitenutaScelta);
  ds.FieldByName(u"SRICESDESC"_s)->SetAsString(m_sceltaDesc);
  ds.FieldByName(u"IRICEORDINE"_s)->SetAsInteger(m_sceltaOrdine);
  for (const char *f :
       {"FVARRIMPONIBILE", "FVARRIMPONIBILEDIP", "FVARRIMPONIBILEAMM", "FVARRRITDIP", "FVARRRITAMM", "FVARRDETRAZIONI"})
    ds.FieldByName(QString::fromLatin1(f))->SetAsCurrency(Currency());
}

QString TfrZunRegsVarr::TestoRicerca() const {
  // The types not on the registration yet.
  return TZunUtil::FormatSql(TZunUtil::GetSql(u"QRY_REGS_RICE"_s, u"RICERCA"_s),
                             {QString::number(kRiceIrpef), QString::number(IdRegistrazione)});
}

TfrZunRegsVarr::~TfrZunRegsVarr() {
  xqcMain->BeforeInsert = nullptr;
  xqcMain->OnNewRecord = nullptr;
  xqcMain->BeforeExecute = nullptr;
  xqcMain->AfterExecute = nullptr;
  xqcMain->AfterApplyUpdates = nullptr;
}

void TfrZunRegsVarr::scegli() {
  const QString sql = TestoRicerca();
  int id = 0;
  if (ScegliRitenuta) {
    id = ScegliRitenuta(sql);
  } else {
    TfmZqSearch search;
    const qint64 chosen = ShowSearch(sql, -1, &search, false);
    id = int(chosen);
  }
  if (id < 1)
    zqAbort();
  IdRitenutaScelta = id;
  TZqQuery q;
  q.SetSQL(u"SELECT SRICESDESC, IRICEORDINE FROM TRICE_RITCONTRERA WHERE IRICEID = :IRICEID"_s);
  q.SetParam(u"IRICEID"_s, id);
  q.Exec();
  m_sceltaDesc = q.Next() ? q.Value(0).toString() : QString();
  m_sceltaOrdine = q.Value(1).toInt();
}

bool TfrZunRegsVarr::BeforeSearch(bool, TfmZqSearch *search) {
  search->ClearColumns();
  search->SetColumn(1, u"Descrizione"_s, 400, true, true);
  search->SetColumn(2, u"Ordine"_s, 0, false, false);
  return true;
}

void TfrZunRegsVarr::OpenRegistrazione(TZqField *campo) {
  CampoRegistrazione = campo;
  IdRegistrazione = campo->IsNull() ? 0 : campo->AsInteger();
  apri(u"QRY_REGS_VARR"_s, u"IREGSID"_s, IdRegistrazione);
}

void TfrZunRegsVarr::apri(const QString &query, const QString &param, int id) {
  xqcMain->Close();
  TZunUtil::LoadQueryCollection(query, *xqcMain);
  xqcMain->SetParam(param, id);
  xqcMain->SetParam(u"RICE_COD_IRPEF"_s, kRiceIrpef);
  xqcMain->Open();
  soloLettura(*xqcMain);
  colonna(*xqcMain, "SRICESDESC", "Descrizione");
  colonna(*xqcMain, "FVARRIMPONIBILEDIP", "Imponibile Dip.");
  colonna(*xqcMain, "FVARRALIQUOTADIP", "Aliq. Dip.");
  colonna(*xqcMain, "FVARRRITDIP", "Ritenuta");
  colonna(*xqcMain, "FVARRIMPONIBILEAMM", "Imponibile Amm.");
  colonna(*xqcMain, "FVARRALIQUOTAAMM", "Aliq. Amm.");
  colonna(*xqcMain, "FVARRRITAMM", "Contributi");
  formati(*xqcMain, u"FVARRALIQUOTA"_s);
  // The withholding type's own columns are shown, never written.
  for (int i = 0; i < xqcMain->FieldCount(); ++i)
    if (xqcMain->Fields(i)->FieldName().mid(1, 4) == u"RICE"_s && xqcMain->Fields(i)->FieldName() != u"IRICEID"_s)
      xqcMain->Fields(i)->Def().readOnly = true;
  emit xqcMain->dataChanged();
  grDati->Refresh();
  AggiornaEnpals();
}

void TfrZunRegsVarr::AggiornaEnpals() {
  bool on = false;
  if (CalcolaAnnoCorrente && IdCompenso > 0) {
    TZqQueryCollection q;
    on = CalcolaAnnoCorrente->IsSoggettoEnpals(q, IdCompenso);
  }
  acEnpals->setVisible(on);
  acEnpals->setEnabled(on);
}

// ---- IRPEF data

TfrzunRegsDet::TfrzunRegsDet(QWidget *parent)
    : TfrzunDBRWGrid(parent), qquAggiorna(std::make_unique<TZqQuery>()), qquAdet(std::make_unique<TZqQuery>()) {
  setObjectName(u"frzunRegsDet"_s);
  xdsMain->KeepEditState = false;
  xqcMain->AutoApply = true;
  for (const char *name : {"acFirst", "acPrior", "acNext", "acLast", "acInsert", "acDelete", "acTrash", "acDisable"})
    if (QAction *a = Action(QString::fromLatin1(name))) {
      a->setVisible(false);
      a->setEnabled(false);
    }
  pcMain->setTabVisible(pcMain->indexOf(tsGrid), false);
  pcMain->setTabText(pcMain->indexOf(tsDetail), u"Dati IRPEF"_s);
  QWidget *p = tsDetail;
  auto edit = [this, p](const char *field, const char *name) {
    auto *e = new TZqDBEdit(xdsMain, QString::fromLatin1(field), p);
    e->setObjectName(QString::fromLatin1(name));
    return e;
  };
  xdeImponibile = edit("FIRPEFIMPDIP", "xdeImponibile");
  xdeDeduzioni = edit("FADETIMPDEDUZIONE1", "xdeDeduzioni");
  xdeOneriFam = edit("FADETDEDFAMILY", "xdeOneriFam");
  xdeImpMenoDed = edit("FIRPEFIMPLORDODIP", "xdeImpMenoDed");
  xdeImpMenoDed->setReadOnly(true);
  xdeLorda = edit("FIRPEFRITDIP", "xdeLorda");
  xdeNetta = edit("FIRPEFRITNETTADIP", "xdeNetta");
  xdeNetta->setReadOnly(true);
  xdeAliquota = edit("FIRPEFALIQUOTADIP", "xdeAliquota");
  xdeLavDip = edit("FADETIMPLAVDIP", "xdeLavDip");
  xdeConiuge = edit("FADETIMPCONCAR", "xdeConiuge");
  xdeFigli = edit("FADETIMPFIGLICAR", "xdeFigli");
  xdeAltri = edit("FADETIMPALTRICAR", "xdeAltri");
  xdeUltDet = edit("FADETIMPLAVAGG", "xdeUltDet");
  laOneriFam = new QLabel(u"di cui  per oneri familiari"_s, p);
  auto *form = new QFormLayout;
  form->addRow(u"Imponibile IRPEF "_s, xdeImponibile);
  form->addRow(u"Deduzioni"_s, xdeDeduzioni);
  form->addRow(laOneriFam, xdeOneriFam);
  form->addRow(u"Imponibile   - \r\nDeduzioni"_s, xdeImpMenoDed);
  form->addRow(u"Imposta lorda"_s, xdeLorda);
  form->addRow(u"Imposta netta"_s, xdeNetta);
  form->addRow(u"Aliquota"_s, xdeAliquota);
  gbDetrazioni = new QGroupBox(u" Detrazioni "_s, p);
  auto *det = new QFormLayout(gbDetrazioni);
  det->addRow(u"Lavoro dip."_s, xdeLavDip);
  det->addRow(u"Coniuge"_s, xdeConiuge);
  det->addRow(u"Figli"_s, xdeFigli);
  det->addRow(u"Altri"_s, xdeAltri);
  det->addRow(u"di cui\r\nult. det."_s, xdeUltDet);
  form->addRow(gbDetrazioni);
  auto *detailLayout = qobject_cast<QVBoxLayout *>(tsDetail->layout());
  if (!detailLayout)
    detailLayout = new QVBoxLayout(tsDetail);
  detailLayout->addLayout(form);
  detailLayout->addStretch();
  DetailControl = xdeImponibile;
  Guardia.Installa(*xqcMain);
  // The IRPEF line takes the figures written, in the same transaction.
  auto chained = xqcMain->AfterExecute;
  xqcMain->AfterExecute = [this, chained](TZqQueryCollection &c, TZqQueryProp &prop) {
    if (prop.Kind == int(TZqUpdateKind::Update)) {
      TZqClientDataSet &ds = *xqcMain;
      const Currency lorda = curOpt(ds, u"FIRPEFRITDIP"_s);
      TZqQuery &q = *qquAggiorna;
      TZunUtil::LoadSql(u"QRY_REGS_VARR_IRPEF_UPD"_s, q);
      q.SetParam(u"IVARRID"_s, intOpt(ds, u"IRPEFID"_s));
      q.SetParam(u"FVARRIMPONIBILEDIP"_s, QVariant::fromValue(curOpt(ds, u"FIRPEFIMPDIP"_s)));
      q.SetParam(u"FVARRALIQUOTADIP"_s, ds.FieldByName(u"FIRPEFALIQUOTADIP"_s)->AsFloat());
      q.SetParam(u"FVARRRITDIP"_s, QVariant::fromValue(lorda));
      q.SetParam(
          u"FVARRDETRAZIONI"_s,
          QVariant::fromValue(Detrazioni(curOpt(ds, u"FADETIMPLAVDIP"_s), curOpt(ds, u"FADETIMPCONCAR"_s),
                                         curOpt(ds, u"FADETIMPFIGLICAR"_s), curOpt(ds, u"FADETIMPALTRICAR"_s), lorda)));
      q.Exec();
      ZunCopieRitenute::DopoScrittura(campi::intOf(ds, u"IRPEFID"_s));
    }
    if (chained)
      chained(c, prop);
  };
  auto applied = xqcMain->AfterApplyUpdates;
  xqcMain->AfterApplyUpdates = [this, applied](TZqClientDataSet &ds) {
    riempi();
    if (applied)
      applied(ds);
  };
}

TfrzunRegsDet::~TfrzunRegsDet() {
  xqcMain->BeforeExecute = nullptr;
  xqcMain->AfterExecute = nullptr;
  xqcMain->AfterApplyUpdates = nullptr;
}

Currency TfrzunRegsDet::Detrazioni(Currency lavoro, Currency coniuge, Currency figli, Currency altri, Currency lorda) {
  const Currency total = lavoro + coniuge + figli + altri;
  return total < lorda ? total : lorda;
}

void TfrzunRegsDet::OpenRegistrazione(TZqField *campo) {
  IdRegistrazione = campo->IsNull() ? 0 : campo->AsInteger();
  const bool detrazioni = !CalcolaAnnoCorrente || CalcolaAnnoCorrente->HasDetrazioni();
  gbDetrazioni->setVisible(detrazioni);
  laOneriFam->setVisible(!detrazioni);
  xdeOneriFam->setVisible(!detrazioni);
  xqcMain->Close();
  TZunUtil::LoadQueryCollection(u"QRY_REGS_DET"_s, *xqcMain);
  xqcMain->SetParam(u"IREGSID"_s, IdRegistrazione);
  xqcMain->Open();
  for (int i = 0; i < xqcMain->FieldCount(); ++i) {
    TZqFieldDef &def = xqcMain->Fields(i)->Def();
    def.required = false;
    def.readOnly = false;
  }
  xqcMain->FieldByName(u"FIRPEFALIQUOTADIP"_s)->Def().displayFormat = u"0.000"_s;
  try {
    riempi();
  } catch (const EMevWarning &) {
    // Without its IRPEF line the page stays empty: the rest of the registration can still be seen.
    xqcMain->Close();
    zqShowException(std::current_exception());
  }
  BindDetailEdits();
}

void TfrzunRegsDet::riempi() {
  if (!xqcMain->Active() || xqcMain->IsEmpty())
    return;
  TZqQuery q;
  TZunUtil::LoadSql(u"QRY_REGS_VARR_IRPEF"_s, q);
  q.SetParam(u"IREGSID"_s, IdRegistrazione);
  q.SetParam(u"RICE_COD_IRPEF"_s, kRiceIrpef);
  q.Exec();
  if (!q.Next())
    throw EMevWarning(u"La registrazione %1 non ha la riga della ritenuta IRPEF: i dati IRPEF non possono essere "
                      "mostrati."_s.arg(IdRegistrazione));
  // On the fetched copy only: never written back by itself.
  TZqClientDataSet &ds = *xqcMain;
  const bool ro = ds.ReadOnly();
  ds.SetReadOnly(false);
  ds.Edit();
  const Currency imponibile = Currency::fromVariant(q.Value(u"FVARRIMPONIBILEDIP"_s));
  const Currency deduzioni = curOpt(ds, u"FADETIMPDEDUZIONE1"_s);
  const Currency lorda = Currency::fromVariant(q.Value(u"FVARRRITDIP"_s));
  const Currency detrazioni = Currency::fromVariant(q.Value(u"FVARRDETRAZIONI"_s));
  ds.FieldByName(u"FIRPEFIMPDIP"_s)->SetAsCurrency(imponibile);
  ds.FieldByName(u"FIRPEFIMPLORDODIP"_s)->SetAsCurrency(imponibile > deduzioni ? imponibile - deduzioni : Currency());
  ds.FieldByName(u"FIRPEFALIQUOTADIP"_s)->SetAsFloat(q.Value(u"FVARRALIQUOTADIP"_s).toDouble());
  ds.FieldByName(u"FIRPEFRITDIP"_s)->SetAsCurrency(lorda);
  ds.FieldByName(u"FIRPEFRITNETTADIP"_s)->SetAsCurrency(lorda > detrazioni ? lorda - detrazioni : Currency());
  ds.FieldByName(u"IRPEFID"_s)->SetAsInteger(q.Value(u"IVARRID"_s).toInt());
  const bool autoApply = xqcMain->AutoApply;
  xqcMain->AutoApply = false;
  ds.Post();
  ds.MergeChangeLog();
  xqcMain->AutoApply = autoApply;
  ds.SetReadOnly(ro);
  emit xqcMain->dataChanged();
}

void TfrzunRegsDet::CreateDatiIrpef(int regsId, int acomId) {
  TZqTransaction tr;
  tr.Start();
  TZqClientDataSet deductions;
  TZqClientDataSet person;
  person.AddFieldDef(u"IACOMID"_s, TZqFieldType::Integer);
  person.CreateDataSet();
  person.Append();
  person.FieldByName(u"IACOMID"_s)->SetAsInteger(acomId);
  person.Post();
  // A person without a deductions row of the year gets a zero copy.
  TzunCalcola::OpenDetrazioniPersona(deductions, person);
  for (int i = 0; i < deductions.FieldCount(); ++i) {
    TZqField *f = deductions.Fields(i);
    if (f->IsNull() && (f->DataType() == TZqFieldType::Currency || f->DataType() == TZqFieldType::Float))
      f->SetAsCurrency(Currency());
  }
  if (deductions.State() != TZqDataSetState::Browse)
    deductions.Post();
  TZqClientDataSet registration;
  registration.AddFieldDef(u"IREGSID"_s, TZqFieldType::Integer);
  registration.CreateDataSet();
  registration.Append();
  registration.FieldByName(u"IREGSID"_s)->SetAsInteger(regsId);
  registration.Post();
  TZqQuery &q = *qquAdet;
  TzunCalcola::InsertDetrazioni(deductions, &registration, q);
  TZunUtil::LoadSql(u"QRY_REGS_VARR_IRPEF_INS"_s, q);
  q.SetParam(u"IREGSID"_s, regsId);
  q.SetParam(u"IRICEID"_s, kRiceIrpef);
  q.Exec();
  tr.Commit();
}

// ---- various withholdings

TfrZunRegsRerv::TfrZunRegsRerv(QWidget *parent) : TfrZunDBES(parent) {
  setObjectName(u"frZunRegsRerv"_s);
  Generator = u"TRERV_REGRITVARIE"_s;
  UseNewIds();
  grDati = new TZqDBGrid(MainSource(), Body());
  grDati->setObjectName(u"grDati"_s);
  BodyLayout()->addWidget(grDati);
  // The description stays in sight while the figures scroll.
  grDati->SetFixedColumns(1);
  xqcMain->BeforeInsert = [this](TZqClientDataSet &) {
    const int regs = CampoRegistrazione && !CampoRegistrazione->IsNull() ? CampoRegistrazione->AsInteger() : 0;
    const QString sql =
        TZunUtil::FormatSql(TZunUtil::GetSql(u"QRY_REGS_RITV"_s, u"RICERCA"_s), {QString::number(regs)});
    int id = 0;
    if (ScegliRitenuta) {
      id = ScegliRitenuta(sql);
    } else {
      TfmZqSearch search;
      id = int(ShowSearch(sql, -1, &search, false));
    }
    if (id < 1)
      zqAbort();
    IdRitenutaVariaScelta = id;
  };
  xqcMain->OnNewRecord = [this](TZqClientDataSet &ds) {
    const int id = IdRitenutaVariaScelta;
    const TZqUnlockFields unlocked(ds, {u"IRITVUSERCODE"_s, u"SRITVSDESC"_s, u"SRITVLDESC"_s});
    TZqClientDataSet *row = CampoRegistrazione->DataSet();
    ds.FieldByName(u"IREGSID"_s)->SetAsInteger(CampoRegistrazione->AsInteger());
    ds.FieldByName(u"IRITVID"_s)->SetAsInteger(id);
    ds.FieldByName(u"ICOTID"_s)->SetAsInteger(intOpt(*row, u"ICOTID"_s));
    ds.FieldByName(u"IACOMID"_s)->SetAsInteger(intOpt(*row, u"IACOMID"_s));
    ds.FieldByName(u"IMESID"_s)->SetAsInteger(CampoRegistrazione->FieldName().right(2).toInt());
    TZqQuery q;
    q.SetSQL(u"SELECT IRITVUSERCODE, SRITVSDESC, SRITVLDESC FROM TRITV_RITVARIE WHERE IRITVID = :IRITVID"_s);
    q.SetParam(u"IRITVID"_s, id);
    q.Exec();
    if (q.Next()) {
      ds.FieldByName(u"IRITVUSERCODE"_s)->SetValue(q.Value(0));
      ds.FieldByName(u"SRITVSDESC"_s)->SetValue(q.Value(1));
      ds.FieldByName(u"SRITVLDESC"_s)->SetValue(q.Value(2));
    }
  };
  Guardia.Installa(*xqcMain);
}

TfrZunRegsRerv::~TfrZunRegsRerv() {
  xqcMain->BeforeInsert = nullptr;
  xqcMain->OnNewRecord = nullptr;
  xqcMain->BeforeExecute = nullptr;
  xqcMain->AfterExecute = nullptr;
  xqcMain->AfterApplyUpdates = nullptr;
}

bool TfrZunRegsRerv::BeforeSearch(bool, TfmZqSearch *search) {
  search->ClearColumns();
  search->SetColumn(1, u"Codice"_s, 50, true, true);
  search->SetColumn(2, u"Sigla"_s, 80, true, true);
  search->SetColumn(3, u"Descrizione"_s, 400, false, true);
  return true;
}

void TfrZunRegsRerv::OpenRegistrazione(TZqField *campo) {
  CampoRegistrazione = campo;
  xqcMain->Close();
  TZunUtil::LoadQueryCollection(u"QRY_REGS_RERV"_s, *xqcMain);
  xqcMain->SetParam(u"IREGSID"_s, campo->IsNull() ? 0 : campo->AsInteger());
  xqcMain->Open();
  soloLettura(*xqcMain);
  colonna(*xqcMain, "SRITVSDESC", "Descrizione");
  colonna(*xqcMain, "FRERVIMPONIBILE", "Imponibile");
  colonna(*xqcMain, "FRERVALIQUOTA", "Aliquota");
  colonna(*xqcMain, "FRERVRITENUTA", "Ritenuta");
  formati(*xqcMain, u"FRERVALIQUOTA"_s);
  for (const char *f : {"IRITVUSERCODE", "SRITVSDESC", "SRITVLDESC"})
    xqcMain->FieldByName(QString::fromLatin1(f))->Def().readOnly = true;
  emit xqcMain->dataChanged();
  grDati->Refresh();
}

// ---- INPS rows

TfrZunRegsVain::TfrZunRegsVain(QWidget *parent) : TfrZunVainBase(parent) {
  setObjectName(u"frZunRegsVain"_s);
}

void TfrZunRegsVain::OpenRegistrazione(TZqField *campo) {
  CampoRegistrazione = campo;
  Apri(campo->IsNull() ? 0 : campo->AsInteger());
}

void TfrZunRegsVain::CreateRighe(int regsId) {
  TZqTransaction tr;
  tr.Start();
  TZqQuery q;
  for (int type : {3, 13}) {
    TZunUtil::LoadSql(u"QRY_VAIN_INS"_s, q);
    for (const QString &name : q.ParamNames())
      q.SetParam(name, 0);
    // Each row its own key: the statement's other figures start at 0.
    q.SetParam(u"IVAINID"_s, qqoZqGlobConn->NextTableId(u"TVAIN_VARINPS"_s));
    q.SetParam(u"IREGSID"_s, regsId);
    q.SetParam(u"IVARMID"_s, QVariant());
    q.SetParam(u"IRICEID"_s, type);
    q.Exec();
  }
  tr.Commit();
}

// ---- LUL entry

TfrZunRegsLul::TfrZunRegsLul(QWidget *parent) : TfrZunDBES(parent) {
  setObjectName(u"frZunRegsLul"_s);
  if (ToolBar())
    ToolBar()->setVisible(false);
  xdeNumero = new TZqDBEdit(MainSource(), u"ILULPROG"_s, Body());
  xdeNumero->setObjectName(u"xdeNumero"_s);
  xdeNumero->setReadOnly(true);
  xdeStampa = new TZqDBEdit(MainSource(), u"DLULSTAMPA"_s, Body());
  xdeStampa->setObjectName(u"xdeStampa"_s);
  xdeStampa->setReadOnly(true);
  buAnnulla = new QPushButton(u"Annulla registrazione"_s, Body());
  buAnnulla->setObjectName(u"buAnnulla"_s);
  auto *form = new QFormLayout;
  form->addRow(u"Numero"_s, xdeNumero);
  form->addRow(u"Stampato il"_s, xdeStampa);
  form->addRow(buAnnulla);
  BodyLayout()->addLayout(form);
  BodyLayout()->addStretch();
  // The frame's tool bar is hidden: the page's button runs the action.
  acAnnullaReg = AddAction(
      u"acAnnullaReg"_s, u"Annulla registrazione"_s, u"Annulla registrazione"_s, QKeySequence(),
      [this] { AnnullaRegistrazione(); }, false);
  connect(buAnnulla, &QPushButton::clicked, acAnnullaReg, &QAction::trigger);
  connect(acAnnullaReg, &QAction::enabledChanged, buAnnulla, &QWidget::setEnabled);
}

void TfrZunRegsLul::OpenRegistrazione(TZqField *campo, const QString &dipendente) {
  SetDipendente(dipendente);
  xqcMain->Close();
  TZunUtil::LoadQueryCollection(u"QRY_LUL_REGS"_s, *xqcMain);
  xqcMain->SetParam(u"IREGSID"_s, campo->IsNull() ? 0 : campo->AsInteger());
  xqcMain->Open();
  xqcMain->SetReadOnly(true);
}

bool TfrZunRegsLul::AnnullaRegistrazione() {
  if (!xqcMain->Active() || xqcMain->IsEmpty())
    return false;
  ZQ_ASSERT(intOpt(*xqcMain, u"IANFID"_s) == zunAnfIdCorrente(),
            u"La registrazione del Libro Unico non è dell'anno corrente"_s);
  TZqQueryCollection mesi;
  if (!TzunCalcolaColl::IsMeseLULChiuso(mesi, intOpt(*xqcMain, u"IMESID"_s)))
    return false;
  TZqQuery q;
  // The page keeps showing the number: the lock lasts until the window is opened again.
  return TzunCalcolaColl::AnnullaRegistrazioneLUL(q, *xqcMain, Dipendente, intOpt(*xqcMain, u"ILULPROG"_s));
}

// ---- service periods

TfrZunRegsVape::TfrZunRegsVape(QWidget *parent) : TfrZunVapeBase(parent) {
  setObjectName(u"frZunRegsVape"_s);
  // Each period is written when posted.
  SetDeferApply(false);
  auto scrivi = xqcMain->BeforeUpdateRecord;
  xqcMain->BeforeUpdateRecord = [this, scrivi](TZqQueryCollection &qc, TZqClientDataSet &delta, TZqUpdateKind kind,
                                               bool &applied) {
    if (Guardia.RimuoviLiquidazione)
      Guardia.RimuoviLiquidazione();
    if (scrivi)
      scrivi(qc, delta, kind, applied);
    if (Guardia.RigaAggiornata)
      Guardia.RigaAggiornata(MasterId());
  };
  auto applied = xqcMain->AfterApplyUpdates;
  xqcMain->AfterApplyUpdates = [this, applied](TZqClientDataSet &ds) {
    if (applied)
      applied(ds);
    if (Guardia.DopoScrittura)
      Guardia.DopoScrittura();
  };
}

TfrZunRegsVape::~TfrZunRegsVape() {
  xqcMain->BeforeUpdateRecord = nullptr;
  xqcMain->AfterApplyUpdates = nullptr;
}

TzunVapeBase::Master TfrZunRegsVape::SetJoinMaster() {
  return {u" JOIN TREGS_REGISTROSTIP REGS ON REGS.IREGSID=VAPE.IREGSID"_s, u" AND REGS.IREGSID=:IREGSID"_s,
          u"IREGSID"_s, MasterId(), u" AND VAPE.IREGSID=:IREGSID"_s};
}

void TfrZunRegsVape::CheckTotaliGiorni(const TzunVapeBase::Totali &totals) {
  // Fewer days than the registration settles are allowed, never more.
  if (totals.giorni > GiorniDaLiquidare())
    throw EMevWarning(u"Il totale dei giorni non è congruente con il numero di giorni da liquidare"_s);
  TzunVapeBase::CheckTotaliGiorni(totals, GiorniDaLiquidare(), false);
}

void TfrZunRegsVape::SetRegistrazione(TZqField *campo, TZqClientDataSet &testata) {
  CampoRegistrazione = campo;
  const int acom = intOpt(testata, u"IACOMID"_s);
  m_dal = testata.FieldByName(u"DREGSDAL"_s)->AsDate();
  m_al = testata.FieldByName(u"DREGSAL"_s)->AsDate();
  auto persona = TzunVarFond::LeggiPersona(acom);
  SetVariazione(persona->IsEmpty() ? 0 : intOpt(*persona, u"IACOMOREPREVISTE"_s), intOpt(testata, u"IQARID"_s), acom,
                intOpt(testata, u"IMESID"_s), intOpt(testata, u"IREGSGIORNI"_s));
  SetMasterId(campo->IsNull() ? 0 : campo->AsInteger());
  Carica();
}

// ---- extraordinary bonus

TfrzunRegsBonus::TfrzunRegsBonus(QWidget *parent) : QWidget(parent) {
  setObjectName(u"frzunRegsBonus"_s);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  m_pagina = zunPagine::CreaBonus(this);
  layout->addWidget(m_pagina);
  setVisible(false);
}

bool TfrzunRegsBonus::OpenRegistrazione(TZqField *campo) {
  const bool bonus = CalcolaAnnoCorrente && CalcolaAnnoCorrente->HasBonusStraordinario();
  setVisible(bonus);
  if (!bonus)
    return false;
  if (!m_preparata) {
    m_pagina->SetQuery(u"QRY_REGS_DET_BF"_s);
    // The registration's month is the payment month.
    for (const QString &f : {u"IADETBFMESE"_s})
      if (QWidget *w = m_pagina->Control(f))
        w->setVisible(false);
    m_preparata = true;
  }
  m_pagina->MainDataSet()->Close();
  m_pagina->MainDataSet()->SetParam(u"ICOMRID"_s, 10052);
  m_pagina->OpenMain(u"IREGSID"_s, campo->IsNull() ? 0 : campo->AsInteger(), true);
  return true;
}

void TfrzunRegsBonus::CloseFrame() {
  m_pagina->CloseMain();
}
