#include "zunMPlusReport.h"
#include "MevCExcept.h"
#include "MevUCalcoli.h"
#include "MevUCalcoliSql.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqRptFR.h"
#include "ZunMOreEccedenti.h"
#include "ZunMPlusFabb.h"
#include "ZunUUtil.h"
#include "mevUUtil.h"
#include "zunCCCNL.h"
#include "zunCContesto.h"
#include "zunFMultiSelect.h"
#include "zunMPlusCalcola.h"
#include "zunUCalcoli.h"
#include "zunUPlusArrCalc.h"
#include "zunUPlusUtil.h"

using namespace Qt::StringLiterals;

TdmZunPlusReport *dmZunPlusReport = nullptr;

namespace {

// The arrears years of the current sheets, whatever years a sheet's name carries.
constexpr int kAnnoArr1 = 2024;
constexpr int kAnnoArr2 = 2025;
// The items that follow the salary items 10001 and 10002.
constexpr int kVoceMsn = 10021;
constexpr int kVoceMsnIis = 10034;
// The items of a collaborator's monthly amount: the yearly salary (a
// twelfth of it), and the two monthly items added to it.
constexpr int kVoceStipendio = 10001;
constexpr int kVoceIis = 10002;
constexpr int kVoceCococo1 = 10055;
constexpr int kVoceCococo2 = 10018;

TZqClientDataSet *dataSet(const QString &name, QObject *owner) {
  auto *ds = new TZqClientDataSet(owner);
  ds->setObjectName(name);
  return ds;
}

TZqfrDBDataSet *link(const QString &name, TZqClientDataSet *data, QObject *owner) {
  auto *ds = new TZqfrDBDataSet(name, owner);
  ds->DataSet = data;
  ds->OpenDataSource = false;
  ds->CloseDataSource = false;
  return ds;
}

// A copy of a dataset's rows and fields (the forecast's lists are its own).
void copia(TZqClientDataSet &source, TZqClientDataSet &target) {
  target.Close();
  target.ClearFieldDefs();
  if (!source.Active())
    return;
  target.LoadFromBytes(source.SaveToBytes(), target.objectName());
  target.First();
}

// The empty structure of an arrears grid, for an employee without one: the
// layout reads the same fields whether or not anything was cached.
void grigliaVuota(TZqClientDataSet &ds) {
  ds.Close();
  ds.ClearFieldDefs();
  ds.AddFieldDef(u"IMESID"_s, TZqFieldType::Integer);
  ds.AddFieldDef(u"SMESSDESC"_s, TZqFieldType::String, 20);
  ds.AddFieldDef(u"ICOTUSERCODE"_s, TZqFieldType::Integer);
  for (const QString &voce : TzunPlusArrCalcolo::Voci())
    for (const char *suffisso : {"_A", "_D", "_DIFF"})
      ds.AddFieldDef(voce + QString::fromLatin1(suffisso), TZqFieldType::Currency);
  ds.AddFieldDef(u"TOTALE_DIFF"_s, TZqFieldType::Currency);
  ds.CreateDataSet();
}

void totaliVuoti(TZqClientDataSet &ds) {
  ds.Close();
  ds.ClearFieldDefs();
  for (const char *f : {"RPD_UNATANTUM", "CIA_UNATANTUM", "SCIOPERO"})
    ds.AddFieldDef(QString::fromLatin1(f), TZqFieldType::Currency);
  ds.AddFieldDef(u"MODIFICA_MANUALE"_s, TZqFieldType::Boolean);
  ds.CreateDataSet();
}

int intOf(TZqClientDataSet &ds, const char *name) {
  return ds.FieldByName(QString::fromLatin1(name))->AsInteger();
}

Currency curOf(TZqClientDataSet &ds, const char *name) {
  return ds.FieldByName(QString::fromLatin1(name))->AsCurrency();
}

void setCur(TZqClientDataSet &ds, const char *name, Currency value) {
  ds.FieldByName(QString::fromLatin1(name))->SetAsCurrency(value);
}

} // namespace

TdmZunPlusReport::TdmZunPlusReport(QObject *owner) : TdmZunRptBase(owner) {
  setObjectName(QStringLiteral("dmZunPlusReport"));
  if (!dmZunPlusReport)
    dmZunPlusReport = this;

  // ---- forecast print
  cdsSpesa = dataSet(u"cdsSpesa"_s, this);
  cdsVoci = dataSet(u"cdsVoci"_s, this);
  cdsCaricoDip = dataSet(u"cdsCaricoDip"_s, this);
  cdsCaricoAmm = dataSet(u"cdsCaricoAmm"_s, this);
  cdsParSpesa = dataSet(u"cdsParSpesa"_s, this);
  frSpesa = link(u"frSpesa"_s, cdsSpesa, this);
  // The forecast is computed when the report opens it: no employee choice.
  frSpesa->ShowSelectForm = true;
  frSpesa->DoAfterSelect = false;
  frSpesa->OnBeforeSelectForm = [this](TZqfrDBDataSet &, TZqRptSelectForm *) { ApriSpesa(); };
  frVoci = link(u"frVoci"_s, cdsVoci, this);
  frCaricoDip = link(u"frCaricoDip"_s, cdsCaricoDip, this);
  frCaricoAmm = link(u"frCaricoAmm"_s, cdsCaricoAmm, this);
  frParSpesa = link(u"frParSpesa"_s, cdsParSpesa, this);

  // ---- arrears: employee lists
  cdsArrEle = dataSet(u"cdsArrEle"_s, this);
  cdsArrEleMsn = dataSet(u"cdsArrEleMsn"_s, this);
  cdsArrOeEle = dataSet(u"cdsArrOeEle"_s, this);
  cdsUnaTantumEle = dataSet(u"cdsUnaTantumEle"_s, this);
  cdsArrCococo = dataSet(u"cdsArrCococo"_s, this);
  for (const char *n : {"xfrSchedaArr0405", "xfrSchedaArr0607", "xfrSchedaArr0809", "xfrSchedaArr1010",
                        "xfrSchedaArr1617", "xfrSchedaArr1818", "xrfSchedaArr1922", "xrfSchedaArr2425"})
    xfrSchede << elenco(QString::fromLatin1(n), cdsArrEle, Tipo::Scheda);
  for (const char *n : {"xfrSchedaArrMsn0405", "xfrSchedaArrMsn0607"})
    elenco(QString::fromLatin1(n), cdsArrEleMsn, Tipo::Msn);
  for (const char *n : {"xfrArrOe0405", "xfrArrOe0607", "xfrArrOe0809", "xfrArrOe1010"})
    elenco(QString::fromLatin1(n), cdsArrOeEle, Tipo::Oe);
  elenco(u"xrfUnaTantum"_s, cdsUnaTantumEle, Tipo::UnaTantum);
  elenco(u"xrfSchedaCococo"_s, cdsArrCococo, Tipo::Cococo);

  // ---- arrears: details of one employee
  cdsArrTot2004 = dataSet(u"cdsArrTot2004"_s, this);
  cdsArrTot2005 = dataSet(u"cdsArrTot2005"_s, this);
  cdsArrDett2004 = dataSet(u"cdsArrDett2004"_s, this);
  cdsArrDett2005 = dataSet(u"cdsArrDett2005"_s, this);
  cdsArrSciop2004 = dataSet(u"cdsArrSciop2004"_s, this);
  cdsArrSciop2005 = dataSet(u"cdsArrSciop2005"_s, this);
  cdsArrMsn = dataSet(u"cdsArrMsn"_s, this);
  cdsArrOe = dataSet(u"cdsArrOe"_s, this);
  cdsUnaTantum = dataSet(u"cdsUnaTantum"_s, this);
  cdsArrCococoDett = dataSet(u"cdsArrCococoDett"_s, this);
  frArrTot2004 = link(u"frArrTot2004"_s, cdsArrTot2004, this);
  frArrTot2005 = link(u"frArrTot2005"_s, cdsArrTot2005, this);
  frArrDett2004 = link(u"frArrDett2004"_s, cdsArrDett2004, this);
  frArrDett2005 = link(u"frArrDett2005"_s, cdsArrDett2005, this);
  frArrSciop2004 = link(u"frArrSciop2004"_s, cdsArrSciop2004, this);
  frArrSciop2005 = link(u"frArrSciop2005"_s, cdsArrSciop2005, this);
  frArrMsn = link(u"frArrMsn"_s, cdsArrMsn, this);
  frArrOe = link(u"frArrOe"_s, cdsArrOe, this);
  frUnaTantum = link(u"frUnaTantum"_s, cdsUnaTantum, this);
  frArrCococoDett = link(u"frArrCococoDett"_s, cdsArrCococoDett, this);
}

TdmZunPlusReport::~TdmZunPlusReport() {
  if (dmZunPlusReport == this)
    dmZunPlusReport = nullptr;
}

// ---------------------------------------------------------------- forecast print

void TdmZunPlusReport::ApriSpesa() {
  // A new forecast module for every print: it reads the preset the window
  // saved, never what an earlier print left behind.
  m_fabb.reset();
  m_fabb = std::make_unique<TdmZunPlusFabb>();
  m_fabb->Apri(m_presetSpesa.isEmpty() ? u"TZUNFABB"_s : m_presetSpesa);
  m_fabb->Calcola(0);
  copia(*m_fabb->cdsSpesa, *cdsSpesa);
  copia(*m_fabb->xqcVoci, *cdsVoci);
  copia(*m_fabb->xqcCaricoDip, *cdsCaricoDip);
  copia(*m_fabb->xqcCaricoAmm, *cdsCaricoAmm);
  if (m_fabb->cdsParametri->State() != TZqDataSetState::Browse)
    m_fabb->cdsParametri->Post();
  copia(*m_fabb->cdsParametri, *cdsParSpesa);
  // A month and type without any pay item has no forecast to print.
  if (cdsVoci->IsEmpty() && cdsCaricoDip->IsEmpty())
    TdmZqRptFR::NienteDaStampare();
}

// ---------------------------------------------------------------- arrears: selection

TZqfrDBDataSet *TdmZunPlusReport::elenco(const QString &name, TZqClientDataSet *data, Tipo tipo) {
  auto *ds = new TZqfrDBDataSet(name, this);
  ds->DataSet = data;
  ds->SelectForm = u"TfmzunAnaMultiSelect"_s;
  ds->ShowSelectForm = true;
  ds->OpenDataSource = false;
  ds->CloseDataSource = true;
  ds->OnBeforeSelectForm = [this, tipo](TZqfrDBDataSet &d, TZqRptSelectForm *f) { beforeSelect(d, f, tipo); };
  ds->OnAfterSelectForm = [this](TZqfrDBDataSet &d, TZqRptSelectForm *f) {
    m_corrente = 0;
    AfterSelectForm(d, f);
  };
  // The renderer may pass twice over the list (page totals): the details are
  // built again whenever it reaches another employee.
  data->AfterOpen = [this](TZqClientDataSet &) { m_corrente = 0; };
  data->AfterScroll = [this, tipo](TZqClientDataSet &row) { onScroll(row, tipo); };
  return ds;
}

void TdmZunPlusReport::AnniDaNome(const QString &name, int &annoDa, int &annoA) {
  const QString coda = name.right(4);
  bool ok1 = false, ok2 = false;
  annoDa = (u"20"_s + coda.left(2)).toInt(&ok1);
  annoA = (u"20"_s + coda.mid(2, 2)).toInt(&ok2);
  if (!ok1 || !ok2 || coda.size() != 4)
    annoDa = annoA = 0;
}

void TdmZunPlusReport::beforeSelect(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form, Tipo tipo) {
  NomeReport = dataSet.objectName();
  AnniDaNome(NomeReport, m_annoDa, m_annoA);
  auto *window = dynamic_cast<TfmzunAnaMultiSelect *>(form);
  if (!window)
    throw EZqError(u"%1: la finestra di selezione non è una scelta dei dipendenti"_s.arg(NomeReport));
  TZqQueryCollection &list = *window->List();
  list.Close();
  const int anfDa = TmevAnnoFinanziario::AnnoToId(m_annoDa);
  const int anfA = TmevAnnoFinanziario::AnnoToId(m_annoA);
  switch (tipo) {
  case Tipo::Scheda:
    list.SetSQL(QString());
    list.SetSQL(TZunUtil::FormatSql(TZunUtil::GetSql(u"QRY_PLUS_ARR_RPT_ELE_EX"_s, u"EXECUTE"_s),
                                    {u":SANABLOBCONTESTO_1,:SANABLOBCONTESTO_2"_s}));
    list.SetParam(u"IYAPPID"_s, TZunPlusUtil::IYAPPID_ARRETRATI);
    list.SetParam(u"SANABLOBCONTESTO_1"_s,
                  TZunPlusUtil::GetContesto(u"ART"_s, TmevAnnoFinanziario::AnnoToId(kAnnoArr1)));
    list.SetParam(u"SANABLOBCONTESTO_2"_s,
                  TZunPlusUtil::GetContesto(u"ART"_s, TmevAnnoFinanziario::AnnoToId(kAnnoArr2)));
    list.SetParam(u"IANFID"_s, zunAnfIdCorrente());
    list.SetParam(u"IDWGID"_s, TZunUtil::GetIstitutoId());
    break;
  case Tipo::Msn:
    TZunUtil::LoadCommandText(u"QRY_PLUS_ARR_RPT_MSN_ELE"_s, list, u"SELECT"_s);
    list.SetParam(u"IDWGID"_s, TZunUtil::GetIstitutoId());
    list.SetParam(u"MSN"_s, kVoceMsn);
    list.SetParam(u"IANFID_DA"_s, anfDa);
    list.SetParam(u"IANFID_A"_s, anfA);
    break;
  case Tipo::Oe:
    TZunUtil::LoadCommandText(u"QRY_PLUS_ARR_RPT_OE_ELE"_s, list, u"EXECUTE"_s);
    list.SetParam(u"IDWGID"_s, TZunUtil::GetIstitutoId());
    list.SetParam(u"IANFID_DA"_s, anfDa);
    list.SetParam(u"IANFID_A"_s, anfA);
    break;
  case Tipo::UnaTantum:
    TZunUtil::LoadCommandText(u"QRY_PLUS_ARR_RPT_ELE"_s, list, u"SELECT"_s);
    list.SetParam(u"IYAPPID"_s, TZunPlusUtil::IYAPPID_ARRETRATI);
    list.SetParam(u"SANABLOBCONTESTO"_s, u"ART"_s);
    list.SetParam(u"IANFID"_s, zunAnfIdCorrente());
    list.SetParam(u"IDWGID"_s, TZunUtil::GetIstitutoId());
    break;
  case Tipo::Cococo:
    TZunUtil::LoadCommandText(u"QRY_PLUS_ARR_RPT_COCOCO_ELE"_s, list, u"EXECUTE"_s);
    list.SetParam(u"IDWGID"_s, TZunUtil::GetIstitutoId());
    list.SetParam(u"IANFID_DA"_s, TmevAnnoFinanziario::AnnoToId(kAnnoArr1));
    list.SetParam(u"IANFID_A"_s, TmevAnnoFinanziario::AnnoToId(kAnnoArr2));
    break;
  }
  list.Open();
  if (list.IsEmpty()) {
    ZqMessageBox(u"Niente da stampare!"_s, MB_OK | MB_ICONWARNING);
    window->CancelSelection();
    return;
  }
  window->SetServizioVisible(false);
}

void TdmZunPlusReport::onScroll(TZqClientDataSet &row, Tipo tipo) {
  if (!row.Active() || row.IsEmpty() || row.Eof())
    return;
  const int anaId = row.FieldByName(u"IANAID"_s)->AsInteger();
  if (anaId == m_corrente)
    return;
  m_corrente = anaId;
  switch (tipo) {
  case Tipo::Scheda:
    caricaScheda(row);
    break;
  case Tipo::Msn:
    caricaMsn(row);
    break;
  case Tipo::Oe:
    caricaOe(row);
    break;
  case Tipo::UnaTantum:
    caricaUnaTantum(row);
    break;
  case Tipo::Cococo:
    caricaCococo(row);
    break;
  }
}

// ---------------------------------------------------------------- arrears sheet

void TdmZunPlusReport::caricaArretrati(TZqClientDataSet &ds, const QString &tipo, int anno, int anaId) {
  ds.Close();
  if (!m_query)
    m_query = std::make_unique<TZqQuery>();
  if (InElenco(anaId))
    TZunPlusUtil::LoadArretratiCds(ds, *m_query, TZunPlusUtil::GetContesto(tipo, TmevAnnoFinanziario::AnnoToId(anno)),
                                   anaId);
  if (!ds.Active()) {
    if (tipo == u"ART"_s)
      totaliVuoti(ds);
    else
      grigliaVuota(ds);
  }
  ds.First();
}

void TdmZunPlusReport::caricaScheda(TZqClientDataSet &row) {
  const int anaId = row.FieldByName(u"IANAID"_s)->AsInteger();
  const struct {
    int anno;
    TZqClientDataSet *tot, *dett, *sciop;
  } anni[] = {{kAnnoArr1, cdsArrTot2004, cdsArrDett2004, cdsArrSciop2004},
              {kAnnoArr2, cdsArrTot2005, cdsArrDett2005, cdsArrSciop2005}};
  for (const auto &a : anni) {
    caricaArretrati(*a.tot, u"ART"_s, a.anno, anaId);
    caricaArretrati(*a.dett, u"ARR"_s, a.anno, anaId);
    a.dett->SetIndexFieldNames(u"IMESID;ICOTUSERCODE"_s);
    a.dett->First();
    // The strike days: the same rows, only those with a deduction.
    copia(*a.dett, *a.sciop);
    a.sciop->SetFilter(u"SCIOPERO_GG_DIFF > 0"_s);
    a.sciop->SetFiltered(true);
    a.sciop->First();
  }
}

// ---------------------------------------------------------------- agreement amounts

std::pair<int, int> TdmZunPlusReport::tabellaMese(int anno, int mese) const {
  TZunCCNL ccnl;
  if (CCNLCorrente && CCNLCorrente->GetTabellaScelta())
    ccnl.SetTabellaScelta(CCNLCorrente->GetTabellaScelta());
  const int tabella = ccnl.SetMeseAnno(mese, anno);
  return {tabella, ccnl.SetMeseAnnoVersione(mese, anno)};
}

Currency TdmZunPlusReport::GetImportoTabella(int tabella, int versione, int anzianita, int qualifica, int voce) {
  if (!m_ccnl) {
    m_ccnl = std::make_unique<TZqQuery>();
    TMevSql::Load(*m_ccnl, u"QRY_CCNL_COMR"_s);
  }
  TZqQuery &q = *m_ccnl;
  q.SetParam(u"ICCNTID"_s, tabella);
  q.SetParam(u"ICCNVID"_s, versione);
  q.SetParam(u"IASTIANZIANITA"_s, anzianita);
  q.Exec();
  Currency importo;
  while (q.Next()) {
    if (q.Value(u"IQARID"_s).toInt() != qualifica)
      continue;
    const int item = q.Value(u"ICOMRID"_s).toInt();
    if ((voce == 0 && (item == kVoceStipendio || item == kVoceIis)) || (voce != 0 && item == voce))
      importo += Currency::fromVariant(q.Value(u"FCCNLIMPORTO"_s));
  }
  return importo;
}

// ---------------------------------------------------------------- items 10021 and 10034

void TdmZunPlusReport::caricaMsn(TZqClientDataSet &row) {
  cdsArrMsn->Close();
  cdsArrMsn->ClearFieldDefs();
  TZqQuery q;
  TMevSql::Load(q, u"QRY_PLUS_ARR_RPT_MSN"_s);
  q.SetParam(u"IANAPERID"_s, row.FieldByName(u"IANAPERID"_s)->AsInteger());
  q.SetParam(u"MSN"_s, kVoceMsn);
  q.SetParam(u"MSN_IIS"_s, kVoceMsnIis);
  q.SetParam(u"IANFID_DA"_s, TmevAnnoFinanziario::AnnoToId(m_annoDa));
  q.SetParam(u"IANFID_A"_s, TmevAnnoFinanziario::AnnoToId(m_annoA));
  TMevSql::Open(q, *cdsArrMsn);
  // The old amounts: table 3 for the renewals after 2005, table 1 before.
  const int vecchia = QString::number(m_annoDa) > u"2005"_s ? 3 : 1;
  for (cdsArrMsn->First(); !cdsArrMsn->Eof(); cdsArrMsn->Next()) {
    TZqClientDataSet &r = *cdsArrMsn;
    const int anzianita = intOf(r, "IREGSANZIANITA");
    const int qualifica = intOf(r, "IQARID");
    const auto [tabella, versione] = tabellaMese(intOf(r, "ANNO"), intOf(r, "IMESID"));
    const Currency vecchio = GetImportoTabella(vecchia, versione, anzianita, qualifica, 0);
    r.Edit();
    if (vecchio > Currency()) {
      const Currency nuovo = GetImportoTabella(tabella, versione, anzianita, qualifica, 0);
      setCur(r, "STIPENDIO_D", curOf(r, "STIPENDIO_A").mulDiv(nuovo.raw(), vecchio.raw(), 2));
    }
    setCur(r, "STIPENDIO_DIFF", TMevCalcola::CalcDifferenzaPositiva(curOf(r, "STIPENDIO_A"), curOf(r, "STIPENDIO_D")));
    r.Post();
  }
  cdsArrMsn->MergeChangeLog();
  cdsArrMsn->First();
}

// ---------------------------------------------------------------- extra hours

void TdmZunPlusReport::caricaOe(TZqClientDataSet &row) {
  cdsArrOe->Close();
  cdsArrOe->ClearFieldDefs();
  TZqQuery q;
  TMevSql::Load(q, u"QRY_PLUS_ARR_RPT_OE"_s);
  q.SetParam(u"IANAPERID"_s, row.FieldByName(u"IANAPERID"_s)->AsInteger());
  q.SetParam(u"IANFID_DA"_s, TmevAnnoFinanziario::AnnoToId(m_annoDa));
  q.SetParam(u"IANFID_A"_s, TmevAnnoFinanziario::AnnoToId(m_annoA));
  TMevSql::Open(q, *cdsArrOe);
  TZunCCNL *ccnl = CCNLCorrente;
  for (cdsArrOe->First(); !cdsArrOe->Eof(); cdsArrOe->Next()) {
    TZqClientDataSet &r = *cdsArrOe;
    // The rate of the month's extra hours under the table in force then.
    if (ccnl)
      ccnl->SetMeseAnno(intOf(r, "IMESID"), intOf(r, "ANNO"));
    r.Edit();
    dmZunOreEccedenti()->CalcImportoOrario(r, QDate());
    const Currency dovuto = TzunCalcola::CalcImportoOreMinuti(intOf(r, "IVACRORE"), curOf(r, "FVACRIMPORTOORARIO"));
    setCur(r, "DOVUTO", dovuto);
    setCur(r, "DIFFERENZA", TMevCalcola::CalcDifferenzaPositiva(curOf(r, "AVUTO"), dovuto));
    r.Post();
  }
  cdsArrOe->MergeChangeLog();
  cdsArrOe->First();
}

// ---------------------------------------------------------------- one-off amounts

void TdmZunPlusReport::caricaUnaTantum(TZqClientDataSet &row) {
  if (!cdsUnaTantum->Active() || cdsUnaTantum->FindField(u"RPD"_s) == nullptr) {
    cdsUnaTantum->Close();
    cdsUnaTantum->ClearFieldDefs();
    cdsUnaTantum->AddFieldDef(u"ANNO"_s, TZqFieldType::Integer);
    cdsUnaTantum->AddFieldDef(u"IACOMID"_s, TZqFieldType::Integer);
    cdsUnaTantum->AddFieldDef(u"CIA"_s, TZqFieldType::Currency);
    cdsUnaTantum->AddFieldDef(u"RPD"_s, TZqFieldType::Currency);
    cdsUnaTantum->CreateDataSet();
  }
  cdsUnaTantum->EmptyDataSet();
  if (!dmZunPlusCalcola)
    return;
  TZqQuery q;
  const int anaPerId = row.FieldByName(u"IANAPERID"_s)->AsInteger();
  for (const int anno : {kAnnoArr1, kAnnoArr2}) {
    const int acom = TZunUtil::GetCompensoIdByAnno(q, anaPerId, anno);
    if (acom <= 0)
      continue;
    const Currency cia = dmZunPlusCalcola->CalcUnaTantum(2, acom, 0);
    const Currency docenti = dmZunPlusCalcola->CalcUnaTantum(1, acom, 0);
    if (cia <= Currency() && docenti <= Currency())
      continue;
    cdsUnaTantum->Append();
    cdsUnaTantum->FieldByName(u"ANNO"_s)->SetAsInteger(anno);
    cdsUnaTantum->FieldByName(u"IACOMID"_s)->SetAsInteger(acom);
    setCur(*cdsUnaTantum, "CIA", cia);
    // The teachers' one-off amount has no field of its own: it goes under RPD.
    setCur(*cdsUnaTantum, "RPD", docenti);
    cdsUnaTantum->Post();
  }
  cdsUnaTantum->MergeChangeLog();
  cdsUnaTantum->First();
}

// ---------------------------------------------------------------- collaborators

TdmZunPlusReport::QuotaCococo TdmZunPlusReport::CalcolaCococo(QDate dal, QDate al, int anno, int mese,
                                                              const QString &nome, const ImportoMensile &mensile) {
  const QDate inizioMese(anno, mese, 1);
  if (!dal.isValid())
    dal = inizioMese;
  if (!al.isValid())
    al = inizioMese.addMonths(1).addDays(-1);
  if (al < dal)
    throw EMevWarning(
        u"Dipendendente %1: date scorrette nel compenso mese %2, anno %3"_s.arg(nome).arg(mese).arg(anno));
  QuotaCococo out;
  QDate parte = dal;
  while (QDate(parte.year(), parte.month(), 1) <= al) {
    const QDate fineMese(parte.year(), parte.month(), parte.daysInMonth());
    const QDate fine = al < fineMese ? al : fineMese;
    const Currency importo = mensile(parte.year(), parte.month());
    const int giorni = int(parte.daysTo(fine)) + 1;
    // A part that covers its own month counts as a whole month of 30 days.
    if (giorni == 30 || giorni == parte.daysInMonth()) {
      out.giorni += 30;
      out.importo += importo;
    } else {
      out.giorni += giorni;
      out.importo += importo.mulDiv(giorni, 30, 2);
    }
    parte = fineMese.addDays(1);
  }
  return out;
}

void TdmZunPlusReport::caricaCococo(TZqClientDataSet &row) {
  cdsArrCococoDett->Close();
  cdsArrCococoDett->ClearFieldDefs();
  TZqQuery q;
  TMevSql::Load(q, u"QRY_PLUS_ARR_RPT_COCOCO"_s);
  q.SetParam(u"IANAPERID"_s, row.FieldByName(u"IANAPERID"_s)->AsInteger());
  q.SetParam(u"IANFID_DA"_s, TmevAnnoFinanziario::AnnoToId(kAnnoArr1));
  q.SetParam(u"IANFID_A"_s, TmevAnnoFinanziario::AnnoToId(kAnnoArr2));
  TMevSql::Open(q, *cdsArrCococoDett);
  const QString nome = row.FieldByName(u"SANACOGNOMENOME"_s)->AsString();
  for (cdsArrCococoDett->First(); !cdsArrCococoDett->Eof(); cdsArrCococoDett->Next()) {
    TZqClientDataSet &r = *cdsArrCococoDett;
    const int anzianita = intOf(r, "IREGSANZIANITA");
    const int qualifica = intOf(r, "IQARID");
    auto mensile = [&](int anno, int mese) {
      const auto [tabella, versione] = tabellaMese(anno, mese);
      return GetImportoTabella(tabella, versione, anzianita, qualifica, kVoceStipendio).divided(12).rounded(2) +
             GetImportoTabella(tabella, versione, anzianita, qualifica, kVoceCococo1) +
             GetImportoTabella(tabella, versione, anzianita, qualifica, kVoceCococo2);
    };
    const QuotaCococo quota =
        CalcolaCococo(r.FieldByName(u"DREGSDAL"_s)->AsDate(), r.FieldByName(u"DREGSAL"_s)->AsDate(), intOf(r, "ANNO"),
                      intOf(r, "IMESID"), nome, mensile);
    r.Edit();
    r.FieldByName(u"IREGSGIORNI"_s)->SetAsInteger(quota.giorni);
    setCur(r, "STIPENDIO_D", quota.importo);
    setCur(r, "STIPENDIO_DIFF", TMevCalcola::CalcDifferenzaPositiva(curOf(r, "STIPENDIO_A"), quota.importo));
    r.Post();
  }
  cdsArrCococoDett->MergeChangeLog();
  cdsArrCococoDett->SetIndexFieldNames(u"ANNO;IMESID"_s);
  cdsArrCococoDett->First();
}
