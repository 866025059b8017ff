#include "zunURptRiepiloghi.h"

#include "MevCRitenute.h"
#include "MevCVoci.h"
#include "MevUCalcoli.h"
#include "MevUCalcoliSql.h"
#include "ZqDataSet.h"
#include "ZqDisplayFormat.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqTransaction.h"
#include "ZunUUtil.h"
#include "mevUUtil.h"
#include "zunUCalcoli.h"
#include "zunUCalcoliAnno.h"

#include <QHash>
#include <QPair>
#include <QSqlRecord>

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

using namespace Qt::StringLiterals;

const QString TzunRiepiloghiLiq::kGenerale = u"xfrdRiepilogoGenerale"_s;
const QString TzunRiepiloghiLiq::kGenRitenute = u"xfrdRiepGenRitenute"_s;
const QString TzunRiepiloghiLiq::kRitenute = u"xfdrRiepilogoRitenute"_s;
const QString TzunRiepiloghiLiq::kRitenuteVarie = u"xfdrRiepilogoRitenuteVarie"_s;
const QString TzunRiepiloghiLiq::kNetti = u"xfdrRiepilogoNetti"_s;

namespace {

const QString kNessunaLiquidazione = u"Non è stata eseguita alcuna liquidazione!"_s;

// Rows of the employees' listing of the withholding summaries.
enum { RigaIntestazione = 1, RigaDipendente = 2, RigaTotale = 3, RigaRegione = 4, RigaComune = 5 };

Currency cur(TZqClientDataSet &ds, const QString &name) {
  TZqField *f = ds.FindField(name);
  return f ? f->AsCurrency() : Currency();
}
void setCur(TZqClientDataSet &ds, const QString &name, Currency v) {
  ds.FieldByName(name)->SetAsCurrency(v);
}
// a - b, or 0 when that is negative.
Currency positiva(Currency a, Currency b) {
  return TMevCalcola::CalcDifferenzaPositiva(b, a);
}
Currency floor0(Currency v) {
  return v < Currency() ? Currency() : v;
}
Currency curVal(const TZqQuery &q, const QString &column) {
  return Currency::fromVariant(q.Value(column));
}

// A sub-account closed before the month of the liquidation on which nothing is
// booked is no line of the page: the chart keeps it for the years it was open.
void togliChiusi(TZqClientDataSet &s, const TzunRiepParametri &par) {
  const QDate inizio(TmevAnnoFinanziario::IdToAnno(par.anfId), std::clamp(par.mese, 1, 12), 1);
  for (s.First(); !s.Eof();) {
    TZqField *fine = s.FieldByName(u"DEND"_s);
    if (!fine->IsNull() && fine->AsDate() < inizio && cur(s, u"TOTALE"_s).isZero() && cur(s, u"SPESA"_s).isZero())
      s.Delete();
    else
      s.Next();
  }
  s.First();
}

void defs(TZqClientDataSet &ds, std::initializer_list<std::tuple<const char *, TZqFieldType, int>> fields) {
  ds.Close();
  ds.ClearFieldDefs();
  for (const auto &[name, type, size] : fields)
    ds.AddFieldDef(QString::fromLatin1(name), type, size);
  ds.CreateDataSet();
}

// The employee fields of the summaries on their own: the query's and the
// summaries'.
void defsDipendenti(TZqClientDataSet &ds, bool riga) {
  using T = TZqFieldType;
  ds.Close();
  // Rows are computed in the query's order; the listing order comes after.
  ds.SetIndexFieldNames(QString());
  ds.ClearFieldDefs();
  if (riga) {
    ds.AddFieldDef(u"TIPORIGA"_s, T::Integer);
    ds.AddFieldDef(u"IRICEID"_s, T::Integer);
    ds.AddFieldDef(u"SRICELDESC"_s, T::String, 255);
    ds.AddFieldDef(u"SRICESDESC"_s, T::String, 60);
    ds.AddFieldDef(u"Descrizione"_s, T::String, 128);
  }
  ds.AddFieldDef(u"IACOMID"_s, T::Integer);
  ds.AddFieldDef(u"IANAID"_s, T::Integer);
  ds.AddFieldDef(u"IANACAGID"_s, T::Integer);
  ds.AddFieldDef(u"SANACAGCODE"_s, T::String, 10);
  ds.AddFieldDef(u"SANACOGNOME"_s, T::String, 60);
  ds.AddFieldDef(u"SANANOME"_s, T::String, 60);
  ds.AddFieldDef(u"ITNOZELMOCODE"_s, T::Integer);
  ds.AddFieldDef(u"STNOSDESC"_s, T::String, 60);
  ds.AddFieldDef(u"IQARZELMOCODE"_s, T::Integer);
  ds.AddFieldDef(u"SQARSDESC"_s, T::String, 60);
  ds.AddFieldDef(u"LACOMBANESTERA"_s, T::Integer);
  ds.AddFieldDef(u"Codice_Anagrafico"_s, T::String, 10);
  ds.AddFieldDef(u"Codice_Fiscale"_s, T::String, 16);
  ds.AddFieldDef(u"Lordo"_s, T::Currency);
  ds.AddFieldDef(u"Netto"_s, T::Currency);
  zunRiepCampiDipendenti(ds);
  ds.CreateDataSet();
}

// The staff code as printed, without its leading zeros.
QString codiceAnagrafico(TZqClientDataSet &d) {
  return TZunUtil::NormalizeInteger(d.FieldByName(u"SANACAGCODE"_s)->AsString());
}

QString testoAliquota(double rate) {
  return zqFormatFloat(rate, u"0.00"_s);
}

// INPS weeks and days as " %d %.2d ", then the hours as a whole number (none when zero).
QString datiInps(const QVariant &weeks, const QVariant &days, const QVariant &hours) {
  QString s = QString::asprintf(" %d %.2d ", weeks.toInt(), days.toInt());
  const double h = Currency::fromVariant(hours).toDouble();
  if (h != 0)
    s += QString::number(static_cast<qint64>(std::llround(h)));
  return s;
}

} // namespace

void zunRiepCampiDipendenti(TZqClientDataSet &ds) {
  using T = TZqFieldType;
  ds.AddFieldDef(u"SANACODFISCALE"_s, T::String, 16);
  ds.AddFieldDef(u"ImponibileDip"_s, T::Currency);
  ds.AddFieldDef(u"ImponibileAmm"_s, T::Currency);
  ds.AddFieldDef(u"Carico_Dipendente"_s, T::Currency);
  ds.AddFieldDef(u"Carico_Amministrazione"_s, T::Currency);
  ds.AddFieldDef(u"Aliquota_Dipendente"_s, T::Float);
  ds.AddFieldDef(u"Ali_Perc_Dipendente"_s, T::String, 20);
  ds.AddFieldDef(u"Perc_Imp_Dipendente"_s, T::Float);
  ds.AddFieldDef(u"Aliquota_Amministrazione"_s, T::Float);
  ds.AddFieldDef(u"Ali_Perc_Amministrazione"_s, T::String, 20);
  ds.AddFieldDef(u"Perc_Imp_Amministrazione"_s, T::Float);
  ds.AddFieldDef(u"Acconti"_s, T::Currency);
  ds.AddFieldDef(u"Ritenute_PA_Dipendente"_s, T::Currency);
  ds.AddFieldDef(u"Ritenute_Erariali_Dipendente"_s, T::Currency);
  ds.AddFieldDef(u"Altre_Ritenute_Dipendente"_s, T::Currency);
  ds.AddFieldDef(u"DatiInps"_s, T::String, 10);
  ds.AddFieldDef(u"DescrizioneDip"_s, T::String, 20);
  ds.AddFieldDef(u"Ritenute_Varie"_s, T::Currency);
  ds.AddFieldDef(u"Dal"_s, T::Date);
  ds.AddFieldDef(u"Al"_s, T::Date);
  ds.AddFieldDef(u"DescrizioneAmm"_s, T::String, 20);
  ds.AddFieldDef(u"DescrizioneImpAmm"_s, T::String, 20);
  ds.AddFieldDef(u"Codice_regione"_s, T::Integer);
  ds.AddFieldDef(u"Codice_comune"_s, T::String, 4);
  ds.AddFieldDef(u"Bonus66"_s, T::Currency);
  ds.AddFieldDef(u"Lordo_RitDip"_s, T::Currency);
}

bool TzunRiepiloghiLiq::IsRiepilogo(const QString &component) {
  for (const QString *n : {&kGenerale, &kGenRitenute, &kRitenute, &kRitenuteVarie, &kNetti})
    if (component.compare(*n, Qt::CaseInsensitive) == 0)
      return true;
  return false;
}

TzunRiepiloghiLiq::TzunRiepiloghiLiq(QObject *owner) : TzunRiepiloghiLiq(TzunRiepDataSets(), owner) {}

TzunRiepiloghiLiq::TzunRiepiloghiLiq(const TzunRiepDataSets &dataSets, QObject *owner) : QObject(owner) {
  auto take = [this](TZqClientDataSet *given, const QString &name) {
    if (given)
      return given;
    auto *ds = new TZqClientDataSet(this);
    ds->setObjectName(name);
    return ds;
  };
  xqcRiepilogoGenerale = take(dataSets.master, u"xqcRiepilogoGenerale"_s);
  cdsRiepScnt = take(dataSets.scnt, u"cdsRiepScnt"_s);
  cdsRiepScntAmm = take(dataSets.scntAmm, u"cdsRiepScntAmm"_s);
  cdsRiepTotali = take(dataSets.totali, u"cdsRiepTotali"_s);
  cdsRiepGenRit = take(dataSets.genRit, u"cdsRiepGenRit"_s);
  cdsDipendenti = take(dataSets.dipendenti, u"cdsDipendenti"_s);
  cdsRegioni = take(dataSets.regioni, u"cdsRegioni"_s);
  cdsComuni = take(dataSets.comuni, u"cdsComuni"_s);
  cdsRigheRitenute = take(dataSets.righe, u"cdsRigheRitenute"_s);
  DefinisciDipendenti = [](TZqClientDataSet &ds) { defsDipendenti(ds, false); };
  m_conguaglioReg = std::make_unique<TZqClientDataSet>();
  for (const char *n : {"FCONGUAGLIO", "FCONGUAGLIOADDCOM", "FCONGUAGLIOADDPRO", "FCONGUAGLIOADDREG"})
    m_conguaglioReg->AddFieldDef(QString::fromLatin1(n), TZqFieldType::Currency);
  m_conguaglioReg->AddFieldDef(u"IRICEID"_s, TZqFieldType::Integer);
  m_conguaglioReg->CreateDataSet();
  CreaEsonero = [](int month, int cotId, int group) -> std::unique_ptr<TZqClientDataSet> {
    if (!CalcolaAnnoCorrente)
      return nullptr;
    return CalcolaAnnoCorrente->CreateEsoneroIVSDataSet(month, cotId, group);
  };
  xqcRiepilogoGenerale->AfterScroll = [this](TZqClientDataSet &) {
    if (!xqcRiepilogoGenerale->IsEmpty() && !m_componente.isEmpty())
      Riga();
  };
}

TzunRiepiloghiLiq::~TzunRiepiloghiLiq() = default;

// ---- filters and queries

QString TzunRiepiloghiLiq::NomeQuery(const QString &name) const {
  return name + (accessorio() ? u"_ACC"_s : u"_FOND"_s);
}

QString TzunRiepiloghiLiq::FiltroGruppo() const {
  return u" AND REGS.IREGSGRUPPO="_s + QString::number(m_par.gruppo);
}

QString TzunRiepiloghiLiq::FiltroProgetto(const QVariant &project) const {
  const QString s = accessorio() ? u" AND VARM"_s : u" AND REGS"_s;
  // Only an integer enters the text: anything else counts as no project.
  bool ok = false;
  const qlonglong id = project.isNull() ? 0 : project.toLongLong(&ok);
  if (!ok)
    return s + u".IVPROID IS NULL"_s;
  return s + u".IVPROID="_s + QString::number(id);
}

void TzunRiepiloghiLiq::setLiquidazione(TZqQuery &q) {
  q.SetParamIfPresent(u"IANFID"_s, m_par.anfId);
  q.SetParamIfPresent(u"IMESID"_s, m_par.mese);
  q.SetParamIfPresent(u"ICOTID"_s, m_par.cotId);
  q.SetParamIfPresent(u"IDWGID"_s, m_par.dwgId);
}

TZqQuery &TzunRiepiloghiLiq::query(const QString &name, const QVariant &project, const QString &kind) {
  const QString filtro = FiltroProgetto(project) + FiltroGruppo();
  Cached &c = m_queries[name + u'|' + kind];
  if (!c.query)
    c.query = std::make_unique<TZqQuery>();
  if (c.text != filtro) {
    c.query->SetSQL(TMevSql::FormatMarkers(TMevSql::Text(name, kind), {filtro}));
    c.text = filtro;
  }
  setLiquidazione(*c.query);
  return *c.query;
}

TZqQuery &TzunRiepiloghiLiq::queryPlain(const QString &name, const QString &kind) {
  Cached &c = m_queries[u"!"_s + name + u'|' + kind];
  if (!c.query) {
    c.query = std::make_unique<TZqQuery>();
    c.text = TMevSql::Text(name, kind);
    c.query->SetSQL(c.text);
  }
  setLiquidazione(*c.query);
  return *c.query;
}

Currency TzunRiepiloghiLiq::totale(TZqQuery &q, const QString &column) {
  q.Exec();
  return q.Next() ? curVal(q, column) : Currency();
}

// ---- summary start

bool TzunRiepiloghiLiq::Inizia(const QString &component, const TzunRiepParametri &par) {
  m_componente = component;
  m_par = par;
  m_totEsoneroNoto = false;
  m_totEsonero = Currency();
  // The last summary's exemptions go with it.
  m_esonero.reset();
  m_pagina.reset();
  creaRegioniComuni();
  defScnt();
  defScntAmm();
  defTotali();
  defGenRit();
  creaDipendenti();
  creaRigheRitenute();
  if (component.compare(kRitenuteVarie, Qt::CaseInsensitive) == 0 && accessorio())
    return false;
  TZqQuery q;
  TMevSql::Load(q, NomeQuery(u"QRY_RIEP_GEN"_s));
  setLiquidazione(q);
  q.SetParam(u"IREGSGRUPPO"_s, m_par.gruppo);
  xqcRiepilogoGenerale->Close();
  xqcRiepilogoGenerale->ClearFieldDefs();
  {
    using T = TZqFieldType;
    xqcRiepilogoGenerale->AddFieldDef(u"IVPROID"_s, T::Integer);
    xqcRiepilogoGenerale->AddFieldDef(u"IANFVALORE"_s, T::Integer);
    xqcRiepilogoGenerale->AddFieldDef(u"SMESLDESC"_s, T::String, 50);
    xqcRiepilogoGenerale->AddFieldDef(u"SVPROCOD"_s, T::String, 20);
    xqcRiepilogoGenerale->AddFieldDef(u"SVPRODESCS"_s, T::String, 255);
    xqcRiepilogoGenerale->AddFieldDef(u"SCOTLDESC"_s, T::String, 255);
    xqcRiepilogoGenerale->AddFieldDef(u"STIMDESCS"_s, T::String, 60);
    xqcRiepilogoGenerale->AddFieldDef(u"SCNTDESCS"_s, T::String, 60);
  }
  // The rows are loaded without scrolling: the report reaches each one.
  auto after = std::move(xqcRiepilogoGenerale->AfterScroll);
  xqcRiepilogoGenerale->AfterScroll = nullptr;
  q.OpenInto(*xqcRiepilogoGenerale);
  xqcRiepilogoGenerale->AfterScroll = std::move(after);
  if (xqcRiepilogoGenerale->IsEmpty()) {
    ZqMessageDlg(kNessunaLiquidazione, TZqMsgDlgType::Warning, mbOK);
    return false;
  }
  if (m_par.fondamentale == 1 && CreaEsonero)
    m_esonero = CreaEsonero(m_par.mese, m_par.cotId, m_par.gruppo);
  return true;
}

void TzunRiepiloghiLiq::Riga() {
  const QVariant project = xqcRiepilogoGenerale->FieldByName(u"IVPROID"_s)->Value();
  const QString &c = m_componente;
  // One page read in one transaction: its figures agree with each other, and
  // the many small statements of the page are not committed one by one.
  // The statements are prepared within it, and kept for the page's employees.
  m_queries.clear();
  TZqTransaction tr;
  tr.Start();
  if (c.compare(kGenerale, Qt::CaseInsensitive) == 0) {
    BuildRiepilogoGenerale(project);
    BuildSottocontiAmm(project);
  } else if (c.compare(kGenRitenute, Qt::CaseInsensitive) == 0 || c.compare(kRitenute, Qt::CaseInsensitive) == 0) {
    OpenRiepilogoRitenute(project, false);
  } else if (c.compare(kRitenuteVarie, Qt::CaseInsensitive) == 0) {
    OpenRiepilogoRitenute(project, true);
  } else if (c.compare(kNetti, Qt::CaseInsensitive) == 0) {
    OpenDipendentiNetti(project);
  }
  m_queries.clear();
  tr.Commit();
}

// ---- exemption

QSet<int> TzunRiepiloghiLiq::registrazioniPagina(const QVariant &project) {
  QSet<int> out;
  TZqQuery &q = query(NomeQuery(u"QRY_RIEP_REGS"_s), project);
  q.Exec();
  while (q.Next())
    out.insert(q.Value(0).toInt());
  return out;
}

Currency TzunRiepiloghiLiq::GetTotaleEsonero(const QVariant &project) {
  if (!m_esonero || !m_esonero->Active())
    return Currency();
  if (m_totEsoneroNoto && m_progettoEsonero == project)
    return m_totEsonero;
  const QSet<int> pagina = registrazioniPagina(project);
  Currency sum;
  for (m_esonero->First(); !m_esonero->Eof(); m_esonero->Next())
    if (pagina.contains(m_esonero->FieldByName(u"IREGSID"_s)->AsInteger()))
      sum += cur(*m_esonero, u"ESONERO"_s);
  m_totEsonero = sum;
  m_progettoEsonero = project;
  m_totEsoneroNoto = true;
  return sum;
}

bool TzunRiepiloghiLiq::trovaEsonero(int regsId) {
  return m_esonero && m_esonero->Active() && m_esonero->Locate(u"IREGSID"_s, regsId);
}

// ---- the details' fields, defined when a summary starts so that the layouts find them

void TzunRiepiloghiLiq::defScnt() {
  TZqClientDataSet &s = *cdsRiepScnt;
  s.Close();
  s.ClearFieldDefs();
  {
    using T = TZqFieldType;
    for (const char *n : {"SCNTDESCS", "SSCNTDESCS"})
      s.AddFieldDef(QString::fromLatin1(n), T::String, 60);
    s.AddFieldDef(u"SSCNTDESCL"_s, T::String, 255);
    for (const char *n : {"ISCNTID", "ICNTID", "IDWGID", "LSCNTDEFAULT", "ILOCKED", "ITVCOID", "ITRIAID"})
      s.AddFieldDef(QString::fromLatin1(n), T::Integer);
    s.AddFieldDef(u"DSTART"_s, T::Date);
    s.AddFieldDef(u"DEND"_s, T::Date);
    s.AddFieldDef(u"DDELETE"_s, T::DateTime);
    s.AddFieldDef(u"TOTALE"_s, T::Currency);
    s.AddFieldDef(u"SPESA"_s, T::Currency);
    s.AddFieldDef(u"SottocontoPrincipale"_s, T::Integer);
  }
  s.CreateDataSet();
}

void TzunRiepiloghiLiq::defScntAmm() {
  TZqClientDataSet &s = *cdsRiepScntAmm;
  s.Close();
  s.ClearFieldDefs();
  {
    using T = TZqFieldType;
    for (const char *n : {"SCNTDESCS", "SSCNTDESCS"})
      s.AddFieldDef(QString::fromLatin1(n), T::String, 60);
    s.AddFieldDef(u"SSCNTDESCL"_s, T::String, 255);
    for (const char *n : {"ISCNTID", "ITVCOID", "ITRIAID"})
      s.AddFieldDef(QString::fromLatin1(n), T::Integer);
    s.AddFieldDef(u"DEND"_s, T::Date);
    s.AddFieldDef(u"TOTALE"_s, T::Currency);
    s.AddFieldDef(u"SPESA"_s, T::Currency);
  }
  s.CreateDataSet();
}

void TzunRiepiloghiLiq::defTotali() {
  TZqClientDataSet &t = *cdsRiepTotali;
  defs(t, {{"TotaleLordo", TZqFieldType::Currency, 0},
           {"TotaleRitenuteDip", TZqFieldType::Currency, 0},
           {"TotaleNetto", TZqFieldType::Currency, 0},
           {"TotaleAcconti", TZqFieldType::Currency, 0},
           {"Spesa", TZqFieldType::Currency, 0},
           {"RiduzioneTFR", TZqFieldType::Currency, 0},
           {"SpesaDip", TZqFieldType::Currency, 0},
           {"Trattenute", TZqFieldType::Currency, 0},
           {"TaglioCuneo", TZqFieldType::Currency, 0}});
}

void TzunRiepiloghiLiq::defGenRit() {
  TZqClientDataSet &r = *cdsRiepGenRit;
  r.Close();
  r.ClearFieldDefs();
  {
    using T = TZqFieldType;
    r.AddFieldDef(u"IRICEID"_s, T::Integer);
    r.AddFieldDef(u"SRICELDESC"_s, T::String, 255);
    r.AddFieldDef(u"SRICESDESC"_s, T::String, 60);
    for (const char *n : {"IMPONIBILEDIP", "IMPONIBILEAMM", "CARICODIP", "CARICOAMM"})
      r.AddFieldDef(QString::fromLatin1(n), T::Currency);
  }
  r.CreateDataSet();
}

// ---- general summary

Currency TzunRiepiloghiLiq::calcRitenuteDip(int kind, const QVariant &project) {
  TZqQuery &q = query(NomeQuery(u"QRY_RIEP_SCNT_RIT_DIP"_s), project);
  q.SetParam(u"ITVCOIDDIP"_s, kind);
  Currency value = totale(q, u"TOTALE"_s);
  if (kind == 2 && m_par.fondamentale == 1) {
    value = positiva(value, GetTotaleEsonero(project));
    TZqQuery &tfr = query(u"QRY_RIEP_TFR_DIP_FOND"_s, project);
    tfr.SetParam(u"RICE_COD_OP"_s, RICE_COD_OP);
    TotRiduzioneTFR = totale(tfr, u"TOTALE"_s);
    value -= TotRiduzioneTFR;
  }
  if (kind == 3 && !accessorio())
    value += totale(query(u"QRY_RIEP_CONG"_s, project), u"TOTALE"_s);
  return value;
}

void TzunRiepiloghiLiq::calcSottocontoNetto(const QVariant &project) {
  TZqClientDataSet &s = *cdsRiepScnt;
  const int scnt = s.FieldByName(u"ISCNTID"_s)->AsInteger();
  TZqQuery &netto = query(NomeQuery(u"QRY_RIEP_SCNT_NETTO_DIP"_s), project);
  netto.SetParam(u"ISCNTID"_s, scnt);
  const Currency net = totale(netto, u"TOTALE"_s);
  s.Edit();
  if (net > Currency()) {
    setCur(s, u"TOTALE"_s, net);
    TotNetto += net;
    s.FieldByName(u"SottocontoPrincipale"_s)->SetAsInteger(1);
  } else {
    TZqQuery &lordo = query(NomeQuery(u"QRY_RIEP_SCNT_LORDO_DIP"_s), project);
    lordo.SetParam(u"ISCNTID"_s, scnt);
    const Currency gross = totale(lordo, u"TOTALE"_s);
    setCur(s, u"TOTALE"_s, gross);
    TotLordoAltri += gross;
  }
  s.Post();
  // The deductions do not depend on the sub-account: assigned, not added.
  if (!accessorio())
    TotTrattenute = trattenute(project);
}

// What the pay deducts from the net (a strike, say), less what it gives back
// (a deduction refunded). An item added to the net with a tax code (the
// tax-wedge cut) is paid for the State and taken back by the settlement in the
// F24 form: no cost of the school, so it counts here neither way.
Currency TzunRiepiloghiLiq::trattenute(const QVariant &project) {
  TZqQuery &q = query(u"QRY_RIEP_TRATT"_s, project);
  q.Exec();
  Currency tratt;
  while (q.Next()) {
    const int sign = q.Value(u"LCOMRTRATTENUTA"_s).toInt();
    const Currency v = curVal(q, u"FVACRLORDO"_s);
    if (sign == 1)
      tratt += v;
    else if (sign == -1 && q.Value(u"SCOMRCODTRIB"_s).toString().trimmed().isEmpty())
      tratt -= v;
  }
  return tratt;
}

void TzunRiepiloghiLiq::BuildRiepilogoGenerale(const QVariant &project) {
  TZqClientDataSet &s = *cdsRiepScnt;
  defScnt();
  TZqQuery &q = queryPlain(u"QRY_RIEP_SCNT_DIP"_s);
  q.OpenInto(s);
  TotNetto = TotLordoAltri = TotRitenuteDip = TotRiduzioneTFR = TotTrattenute = Currency();
  for (s.First(); !s.Eof(); s.Next()) {
    s.Edit();
    s.FieldByName(u"SottocontoPrincipale"_s)->SetAsInteger(0);
    s.Post();
    switch (s.FieldByName(u"ITVCOID"_s)->AsInteger()) {
    case 0:
      calcSottocontoNetto(project);
      break;
    case 2:
    case 3: {
      const Currency v = calcRitenuteDip(s.FieldByName(u"ITVCOID"_s)->AsInteger(), project);
      s.Edit();
      setCur(s, u"TOTALE"_s, v);
      s.Post();
      TotRitenuteDip += v;
      break;
    }
    case 4:
      if (!accessorio()) {
        const Currency v = totale(query(u"QRY_RIEP_SCNT_RIT_DIP_ALTRE"_s, project), u"TOTALE"_s);
        s.Edit();
        setCur(s, u"TOTALE"_s, v);
        s.Post();
        TotRitenuteDip += v;
      }
      break;
    default:
      break;
    }
  }
  if (TotLordoAltri > Currency() && s.Locate(u"SottocontoPrincipale"_s, 1)) {
    s.Edit();
    setCur(s, u"TOTALE"_s, TotNetto - TotLordoAltri);
    s.Post();
  }
  // A kind that the compensation type's account books on no sub-account still
  // gets its line, so that every figure of the liquidation is booked and the
  // totals do not depend on how far the chart of accounts was set up.
  const Currency netto = totale(query(NomeQuery(u"QRY_RIEP_NETTO"_s), project), u"TOTALE"_s);
  auto senzaSottoconto = [&s](int kind, const QString &text, Currency value) {
    if (value.isZero() || s.Locate(u"ITVCOID"_s, kind))
      return false;
    s.Append();
    s.FieldByName(u"ITVCOID"_s)->SetAsInteger(kind);
    s.FieldByName(u"SSCNTDESCS"_s)->SetAsString(text);
    s.FieldByName(u"SSCNTDESCL"_s)->SetAsString(text);
    s.FieldByName(u"SottocontoPrincipale"_s)->SetAsInteger(kind == 0 ? 1 : 0);
    setCur(s, u"TOTALE"_s, value);
    s.Post();
    return true;
  };
  senzaSottoconto(0, u"Netto (senza sottoconto)"_s, netto);
  if (!s.Locate(u"ITVCOID"_s, 2)) {
    const Currency v = calcRitenuteDip(2, project);
    if (senzaSottoconto(2, u"Ritenute previdenziali (senza sottoconto)"_s, v))
      TotRitenuteDip += v;
  }
  if (!s.Locate(u"ITVCOID"_s, 3)) {
    const Currency v = calcRitenuteDip(3, project);
    if (senzaSottoconto(3, u"Ritenute erariali (senza sottoconto)"_s, v))
      TotRitenuteDip += v;
  }
  if (!accessorio() && !s.Locate(u"ITVCOID"_s, 4)) {
    const Currency v = totale(query(u"QRY_RIEP_SCNT_RIT_DIP_ALTRE"_s, project), u"TOTALE"_s);
    if (senzaSottoconto(4, u"Altre ritenute (senza sottoconto)"_s, v))
      TotRitenuteDip += v;
  }
  // The deductions do not depend on the sub-accounts: the same with or without a net-pay one.
  if (!accessorio())
    TotTrattenute = trattenute(project);
  togliChiusi(s, m_par);
  s.First();

  TZqClientDataSet &t = *cdsRiepTotali;
  defTotali();
  t.Append();
  // The net of the liquidation as its payslips pay it, on whatever sub-account it is booked.
  setCur(t, u"TotaleNetto"_s, netto);
  setCur(t, u"TotaleAcconti"_s, totale(query(u"QRY_RIEP_ACCONTI"_s, project), u"TOTALEACCONTI"_s));
  setCur(t, u"TotaleRitenuteDip"_s, TotRitenuteDip);
  setCur(t, u"RiduzioneTFR"_s, TotRiduzioneTFR);
  setCur(t, u"Trattenute"_s, TotTrattenute);
  // The cut paid with the net, a line of its own so that the page adds up: gross
  // less the employee's withholdings, the OP share and the deductions, plus the
  // cut, is the net.
  if (!accessorio()) {
    TZqQuery &cut = query(u"QRY_RIEP_TAGLIO_CUNEO"_s, project);
    cut.SetParam(u"COMR_TAGLIO_CUNEO"_s, COMR_TAGLIO_CUNEO);
    setCur(t, u"TaglioCuneo"_s, totale(cut, u"TOTALE"_s));
  }
  setCur(t, u"TotaleLordo"_s,
         totale(query(NomeQuery(u"QRY_RIEP_LORDO"_s), project), u"TOTALE"_s) - GetTotaleEsonero(project));
  t.Post();
}

void TzunRiepiloghiLiq::BuildSottocontiAmm(const QVariant &project) {
  TZqClientDataSet &s = *cdsRiepScntAmm;
  defScntAmm();
  queryPlain(u"QRY_RIEP_SCNT_AMM"_s).OpenInto(s);
  TZqClientDataSet &t = *cdsRiepTotali;
  // The OP share of the employee is withheld from the gross and paid with the
  // F24 form like every other contribution: it stays in the school's expense,
  // which is the gross less what the pay deducts, plus the employer charges.
  const Currency spesaDip = cur(t, u"TotaleLordo"_s) - TotTrattenute;
  Currency booked;
  for (s.First(); !s.Eof(); s.Next()) {
    TZqQuery &q = query(NomeQuery(u"QRY_RIEP_SCNT_RIT_AMM"_s), project);
    q.SetParam(u"ITRIAID"_s, s.FieldByName(u"ITRIAID"_s)->AsInteger());
    const Currency spesa = totale(q, u"SPESA"_s);
    s.Edit();
    setCur(s, u"TOTALE"_s, spesa);
    setCur(s, u"SPESA"_s, spesa);
    s.Post();
    booked += spesa;
  }
  togliChiusi(s, m_par);
  // The school's expense counts every employer charge of the liquidation, as the
  // withholding summaries show them; what no sub-account books gets a line of its own.
  const Currency charges = totale(query(NomeQuery(u"QRY_RIEP_RIT_AMM"_s), project), u"SPESA"_s);
  if (charges > booked) {
    const QString text = u"Oneri c/amministrazione (senza sottoconto)"_s;
    s.Append();
    s.FieldByName(u"SSCNTDESCS"_s)->SetAsString(text);
    s.FieldByName(u"SSCNTDESCL"_s)->SetAsString(text);
    setCur(s, u"TOTALE"_s, charges - booked);
    setCur(s, u"SPESA"_s, charges - booked);
    s.Post();
  }
  TotSpesa = spesaDip + (charges > booked ? charges : booked);
  s.First();
  t.First();
  t.Edit();
  setCur(t, u"SpesaDip"_s, spesaDip);
  setCur(t, u"Spesa"_s, TotSpesa);
  t.Post();
}

// ---- withholding summaries

struct TzunRiepiloghiLiq::Figure {
  bool found = false; // the employee has lines of the type
  int regsId = 0;
  int tvcoDip = 0; // accounting kind of the employee side (3: tax)
  Currency imponibileDip, deduzioni, caricoDip, detrazioni, imponibileAmm, caricoAmm;
  double aliquotaDip = 0, percImpDip = 0, aliquotaAmm = 0, percImpAmm = 0;
  QVariant settimane, giorni, ore; // INPS
  bool congTrovato = false;        // the registration has a year-end adjustment row
  Currency conguagli[4];           // IRPEF, municipal, provincial, regional
  bool regioneTrovata = false;
  int repaId = 0, repaCodice = 0;
  QVariant repaDescrizione;
  bool indirizzoTrovato = false;
  QString codiceCatastale;
  QVariant comune;
};

struct TzunRiepiloghiLiq::Pagina {
  QVariant progetto;
  // The page's employees in listing order: their columns as the statement gives them, and
  // their region and residence.
  QStringList colonne;
  struct Dipendente {
    QVector<QVariant> valori;
    int acomId = 0;
    Figure luogo; // region and municipality only
  };
  std::vector<Dipendente> dipendenti;
  // The figures by type and employee (for basic pay, of the employee's first registration).
  QHash<QPair<int, int>, Figure> figure;
  // The page's year-end adjustment rows by registration.
  QHash<int, std::array<Currency, 4>> conguagli;
  // The IRPEF taxable of each employee over the page's registrations.
  QHash<int, Currency> imponibileIrpef;
  // The withholding lines of the page, by type: what the line query sums, from the same rows.
  struct Linea {
    QVariant ordine, descrizione, descrizioneBreve;
    qint64 righe = 0;
    Currency imponibileDip, imponibileAmm, caricoDip, caricoAmm;
  };
  std::map<int, Linea> linee;
};

namespace {

const char *const kColonneConguaglio[4] = {"FCONGUAGLIO", "FCONGUAGLIOADDCOM", "FCONGUAGLIOADDPRO",
                                           "FCONGUAGLIOADDREG"};

// The figures' columns of the per-employee statement and of the page's one, in the order
// leggiFigure reads them.
const QString kColonneFigure[] = {u"IREGSID"_s,        u"ITVCOIDDIP"_s,  u"IMPONIBILEDIP"_s, u"DEDUZIONI"_s,
                                  u"CARICODIP"_s,      u"DETRAZIONI"_s,  u"ALIQUOTADIP"_s,   u"PERCIMPDIP"_s,
                                  u"IMPONIBILEAMM"_s,  u"CARICOAMM"_s,   u"ALIQUOTAAMM"_s,   u"PERCIMPAMM"_s,
                                  u"IVAINSETTIMANE"_s, u"IVAINGIORNI"_s, u"FVAINORE"_s};
constexpr int kNumColonneFigure = int(std::size(kColonneFigure));

// One row's figures; value(k) gives the column kColonneFigure[k].
template <class Read, class Figure> void leggiFigure(Read value, Figure &f) {
  auto money = [&](int k) { return Currency::fromVariant(value(k)); };
  f.found = true;
  f.regsId = value(0).toInt();
  f.tvcoDip = value(1).toInt();
  f.imponibileDip = money(2);
  f.deduzioni = money(3);
  f.caricoDip = money(4);
  f.detrazioni = money(5);
  f.aliquotaDip = value(6).toDouble();
  f.percImpDip = value(7).toDouble();
  f.imponibileAmm = money(8);
  f.caricoAmm = money(9);
  f.aliquotaAmm = value(10).toDouble();
  f.percImpAmm = value(11).toDouble();
  f.settimane = value(12);
  f.giorni = value(13);
  f.ore = value(14);
}

} // namespace

Currency TzunRiepiloghiLiq::GetImponibileIrpef(const QVariant &project) {
  TZqQuery &q = query(u"QRY_RIEP_GEN_RIT_IRPEF_FOND"_s, project);
  q.SetParam(u"RICE_COD_IRPEF"_s, RICE_COD_IRPEF);
  q.Exec();
  Currency sum;
  while (q.Next())
    sum += positiva(curVal(q, u"IMPONIBILEDIP"_s), curVal(q, u"DEDUZIONI"_s));
  return sum;
}

void TzunRiepiloghiLiq::applicaEsonero(const QVariant &project) {
  const QSet<int> pagina = registrazioniPagina(project);
  TZqClientDataSet &r = *cdsRiepGenRit;
  TZqClientDataSet &e = *m_esonero;
  for (r.First(); !r.Eof(); r.Next()) {
    const int type = r.FieldByName(u"IRICEID"_s)->AsInteger();
    if (type != RICE_COD_INPDAP && type != RICE_COD_INPS_OI && type != RICE_COD_INPS_PT)
      continue;
    Currency carico = cur(r, u"CARICODIP"_s);
    const Currency before = carico;
    for (e.First(); !e.Eof(); e.Next()) {
      if (!pagina.contains(e.FieldByName(u"IREGSID"_s)->AsInteger()))
        continue;
      if (type == RICE_COD_INPDAP && cur(e, u"ESONERO_INPDAP"_s) > Currency())
        carico = floor0(carico - cur(e, u"ESONERO"_s));
      else if (type == RICE_COD_INPS_OI && cur(e, u"ESONERO_INPSOI"_s) > Currency())
        carico = floor0(carico - cur(e, u"ESONERO_INPSOI"_s));
      else if (type == RICE_COD_INPS_PT && cur(e, u"ESONERO_INPSPT"_s) > Currency())
        carico = floor0(carico - cur(e, u"ESONERO_INPSPT"_s));
    }
    if (carico != before) {
      r.Edit();
      setCur(r, u"CARICODIP"_s, carico);
      r.Post();
    }
  }
  r.First();
}

void TzunRiepiloghiLiq::OpenRiepilogoRitenute(const QVariant &project, bool varie) {
  const bool generale = m_componente.compare(kGenRitenute, Qt::CaseInsensitive) == 0;
  TZqClientDataSet &r = *cdsRiepGenRit;
  const bool perDipendente = m_componente.compare(kRitenute, Qt::CaseInsensitive) == 0 ||
                             m_componente.compare(kRitenuteVarie, Qt::CaseInsensitive) == 0;
  // Every line's employees come from the page's statements, read once.
  m_pagina.reset();
  defGenRit();
  if (perDipendente && !varie) {
    // The listing by employee reads its lines with the figures of the page's employees.
    lineeDallaPagina(project);
  } else {
    TZqQuery &q =
        varie ? query(u"QRY_RIEP_GEN_RIT_VARIE"_s, project) : query(NomeQuery(u"QRY_RIEP_GEN_RIT"_s), project);
    if (!varie && !accessorio()) {
      q.SetParam(u"RICE_COD_IRPEF"_s, RICE_COD_IRPEF);
      q.SetParam(u"RICE_COD_ADDCOM"_s, RICE_COD_ADD_COM);
      q.SetParam(u"RICE_COD_ADDPRO"_s, RICE_COD_ADD_PRO);
      q.SetParam(u"RICE_COD_ADDREG"_s, RICE_COD_ADD_REG);
    }
    q.OpenInto(r);
  }

  if (!varie) {
    // The year-end adjustments of the group, for the general summary of anything but accessory pay.
    m_conguaglio.reset();
    if (generale && !accessorio()) {
      m_conguaglio = std::make_unique<TZqClientDataSet>();
      query(u"QRY_RIEP_CONG_RIT"_s, project).OpenInto(*m_conguaglio);
      m_conguaglio->First();
    }
    for (r.First(); !r.Eof(); r.Next()) {
      const int type = r.FieldByName(u"IRICEID"_s)->AsInteger();
      if (type == RICE_COD_OP && generale) {
        r.Edit();
        setCur(r, u"IMPONIBILEDIP"_s, Currency());
        setCur(r, u"CARICODIP"_s, Currency());
        r.Post();
      } else if (type >= RICE_COD_IRPEF && type <= RICE_COD_ADD_REG) {
        r.Edit();
        if (type == RICE_COD_IRPEF) {
          Currency imponibile;
          if (perDipendente && !accessorio()) {
            // The employees' taxable as the page's figures hold it, each never below zero.
            for (const Currency &v : paginaRitenute(project).imponibileIrpef)
              imponibile += positiva(v, Currency());
          } else {
            imponibile = GetImponibileIrpef(project);
          }
          setCur(r, u"IMPONIBILEDIP"_s, imponibile);
        }
        setCur(r, u"CARICODIP"_s, cur(r, u"CARICODIP"_s) + TzunCalcola::GetConguaglioRitenuta(r, m_conguaglio.get()));
        r.Post();
      }
    }
    m_conguaglio.reset();
    if (generale && m_esonero && m_esonero->Active()) {
      r.DisableControls();
      try {
        applicaEsonero(project);
      } catch (...) {
        r.EnableControls();
        throw;
      }
      r.EnableControls();
    }
  }
  r.First();

  // The employees of every line, for the listings by employee.
  if (!perDipendente)
    return;
  creaRigheRitenute();
  for (r.First(); !r.Eof(); r.Next()) {
    const int type = r.FieldByName(u"IRICEID"_s)->AsInteger();
    if (varie)
      OpenDipendentiRitenutaVaria(project);
    else
      OpenDipendentiRitenuta(project);
    // The heading carries the captions of the line's columns (those of its employees).
    cdsDipendenti->First();
    aggiungiRiga(RigaIntestazione, cdsDipendenti->IsEmpty() ? nullptr : cdsDipendenti);
    Currency imp, carico, impAmm, caricoAmm;
    for (cdsDipendenti->First(); !cdsDipendenti->Eof(); cdsDipendenti->Next()) {
      aggiungiRiga(RigaDipendente, cdsDipendenti);
      imp += cur(*cdsDipendenti, u"ImponibileDip"_s);
      carico += cur(*cdsDipendenti, u"Carico_Dipendente"_s);
      impAmm += cur(*cdsDipendenti, u"ImponibileAmm"_s);
      caricoAmm += cur(*cdsDipendenti, u"Carico_Amministrazione"_s);
    }
    cdsDipendenti->First();
    aggiungiRiga(RigaTotale, cdsDipendenti->IsEmpty() ? nullptr : cdsDipendenti);
    TZqClientDataSet &t = *cdsRigheRitenute;
    t.Edit();
    setCur(t, u"ImponibileDip"_s, imp);
    setCur(t, u"Carico_Dipendente"_s, carico);
    setCur(t, u"ImponibileAmm"_s, impAmm);
    setCur(t, u"Carico_Amministrazione"_s, caricoAmm);
    t.Post();
    // The surcharges end with their totals by region or by municipality.
    auto totaliPerLuogo = [&](TZqClientDataSet &luoghi, int kind, const QString &codice, const QString &descrizione) {
      for (luoghi.First(); !luoghi.Eof(); luoghi.Next()) {
        aggiungiRiga(kind, nullptr);
        t.Edit();
        t.FieldByName(codice)->SetValue(luoghi.FieldByName(codice)->Value());
        t.FieldByName(u"Descrizione"_s)->SetValue(luoghi.FieldByName(descrizione)->Value());
        setCur(t, u"ImponibileDip"_s, cur(luoghi, u"ImponibileDip"_s));
        setCur(t, u"Carico_Dipendente"_s, cur(luoghi, u"Carico_Dipendente"_s));
        t.Post();
      }
    };
    if (!varie && type == RICE_COD_ADD_REG)
      totaliPerLuogo(*cdsRegioni, RigaRegione, u"Codice_regione"_s, u"Descrizione_Regione"_s);
    if (!varie && type == RICE_COD_ADD_COM)
      totaliPerLuogo(*cdsComuni, RigaComune, u"Codice_comune"_s, u"Descrizione_Comune"_s);
  }
  m_pagina.reset();
  r.First();
  cdsRigheRitenute->First();
}

void TzunRiepiloghiLiq::creaRegioniComuni() {
  defs(*cdsRegioni, {{"IREPAID", TZqFieldType::Integer, 0},
                     {"Codice_regione", TZqFieldType::Integer, 0},
                     {"Descrizione_Regione", TZqFieldType::String, 128},
                     {"ImponibileDip", TZqFieldType::Currency, 0},
                     {"Carico_Dipendente", TZqFieldType::Currency, 0}});
  cdsRegioni->SetIndexFieldNames(u"Codice_regione"_s);
  defs(*cdsComuni, {{"Descrizione_Comune", TZqFieldType::String, 128},
                    {"ImponibileDip", TZqFieldType::Currency, 0},
                    {"Carico_Dipendente", TZqFieldType::Currency, 0},
                    {"Codice_comune", TZqFieldType::String, 4}});
}

void TzunRiepiloghiLiq::creaDipendenti() {
  m_mappaDa = nullptr;
  cdsDipendenti->Close();
  cdsDipendenti->SetIndexFieldNames(QString());
  DefinisciDipendenti(*cdsDipendenti);
}

QVariant TzunRiepiloghiLiq::progettoCorrente() const {
  return xqcRiepilogoGenerale->Active() && !xqcRiepilogoGenerale->IsEmpty()
             ? xqcRiepilogoGenerale->FieldByName(u"IVPROID"_s)->Value()
             : QVariant();
}

void TzunRiepiloghiLiq::CalcDipendenteRitenuta(TZqClientDataSet &row) {
  calcDipendenteRitenuta(row, progettoCorrente(), cdsRiepGenRit->FieldByName(u"IRICEID"_s)->AsInteger());
}

void TzunRiepiloghiLiq::CalcDipendenteRitenutaVaria(TZqClientDataSet &row) {
  calcDipendenteRitenutaVaria(row, progettoCorrente(), cdsRiepGenRit->FieldByName(u"IRICEID"_s)->AsInteger());
}

void TzunRiepiloghiLiq::CalcDipendenteNetto(TZqClientDataSet &row) {
  calcDipendenteNetto(row, progettoCorrente());
}

void TzunRiepiloghiLiq::creaRigheRitenute() {
  m_mappaDa = nullptr;
  defsDipendenti(*cdsRigheRitenute, true);
}

void TzunRiepiloghiLiq::aggiungiRiga(int tipo, TZqClientDataSet *from) {
  TZqClientDataSet &t = *cdsRigheRitenute;
  TZqClientDataSet &r = *cdsRiepGenRit;
  t.Append();
  if (from) {
    // The fields of the same name, matched once per employee dataset.
    if (m_mappaDa != from || m_mappa.size() != from->FieldCount()) {
      m_mappaDa = from;
      m_mappa.clear();
      for (int i = 0; i < from->FieldCount(); ++i)
        m_mappa << t.FieldIndex(from->Fields(i)->FieldName());
    }
    for (int i = 0; i < m_mappa.size(); ++i)
      if (m_mappa[i] >= 0)
        t.Fields(m_mappa[i])->SetValue(from->Fields(i)->Value());
  }
  t.FieldByName(u"TIPORIGA"_s)->SetAsInteger(tipo);
  t.FieldByName(u"IRICEID"_s)->SetValue(r.FieldByName(u"IRICEID"_s)->Value());
  t.FieldByName(u"SRICELDESC"_s)->SetValue(r.FieldByName(u"SRICELDESC"_s)->Value());
  t.FieldByName(u"SRICESDESC"_s)->SetValue(r.FieldByName(u"SRICESDESC"_s)->Value());
  if (tipo != RigaDipendente)
    for (const char *n : {"ImponibileDip", "ImponibileAmm", "Carico_Dipendente", "Carico_Amministrazione"})
      setCur(t, QString::fromLatin1(n), Currency());
  t.Post();
}

void TzunRiepiloghiLiq::lineeDallaPagina(const QVariant &project) {
  const Pagina &p = paginaRitenute(project);
  // The types with lines counted, by their order (none first) and type, as the line query gives them.
  std::vector<std::pair<int, const Pagina::Linea *>> linee;
  for (const auto &[tipo, l] : p.linee)
    if (l.righe > 0)
      linee.emplace_back(tipo, &l);
  std::stable_sort(linee.begin(), linee.end(), [](const auto &a, const auto &b) {
    const QVariant &x = a.second->ordine, &y = b.second->ordine;
    if (x.isNull() != y.isNull())
      return x.isNull();
    if (!x.isNull() && x.toLongLong() != y.toLongLong())
      return x.toLongLong() < y.toLongLong();
    return a.first < b.first;
  });
  TZqClientDataSet &r = *cdsRiepGenRit;
  const QVector<TZqFieldDef> defs = r.FieldDefs();
  QVector<QVariant> valori(defs.size());
  auto metti = [&](const QString &name, const QVariant &v) {
    for (int f = 0; f < defs.size(); ++f)
      if (defs[f].name.compare(name, Qt::CaseInsensitive) == 0) {
        valori[f] = TZqQuery::FromDriver(v, int(defs[f].type));
        return;
      }
  };
  r.BeginBulkLoad();
  for (const auto &[tipo, l] : linee) {
    valori.fill(QVariant());
    metti(u"IRICEID"_s, tipo);
    metti(u"SRICELDESC"_s, l->descrizione);
    metti(u"SRICESDESC"_s, l->descrizioneBreve);
    metti(u"IMPONIBILEDIP"_s, QVariant::fromValue(l->imponibileDip));
    metti(u"IMPONIBILEAMM"_s, QVariant::fromValue(l->imponibileAmm));
    metti(u"CARICODIP"_s, QVariant::fromValue(l->caricoDip));
    metti(u"CARICOAMM"_s, QVariant::fromValue(l->caricoAmm));
    r.BulkAppend(valori.constData(), valori.size());
  }
  r.EndBulkLoad();
}

void TzunRiepiloghiLiq::OpenDipendentiRitenuta(const QVariant &project) {
  const int riceId = cdsRiepGenRit->FieldByName(u"IRICEID"_s)->AsInteger();
  if (riceId == RICE_COD_ADD_REG) {
    cdsRegioni->EmptyDataSet();
  }
  if (riceId == RICE_COD_ADD_COM)
    cdsComuni->EmptyDataSet();
  creaDipendenti();
  const Pagina &pagina = paginaRitenute(project);
  TZqClientDataSet &d = *cdsDipendenti;
  // The employees with lines of the type, loaded as a query loads a dataset.
  const QVector<TZqFieldDef> defs = d.FieldDefs();
  QVector<int> campo(pagina.colonne.size(), -1);
  QVector<int> tipoCampo(pagina.colonne.size(), 0);
  for (int i = 0; i < pagina.colonne.size(); ++i)
    for (int f = 0; f < defs.size(); ++f)
      if (defs[f].name.compare(pagina.colonne[i], Qt::CaseInsensitive) == 0) {
        campo[i] = f;
        tipoCampo[i] = int(defs[f].type);
        break;
      }
  std::vector<Figure> figure;
  d.BeginBulkLoad();
  QVector<QVariant> valori(defs.size());
  for (const Pagina::Dipendente &dip : pagina.dipendenti) {
    const auto it = pagina.figure.constFind({riceId, dip.acomId});
    if (it == pagina.figure.constEnd())
      continue;
    valori.fill(QVariant());
    for (int i = 0; i < campo.size(); ++i)
      if (campo[i] >= 0)
        valori[campo[i]] = TZqQuery::FromDriver(dip.valori[i], tipoCampo[i]);
    d.BulkAppend(valori.constData(), valori.size());
    Figure f = *it;
    f.regioneTrovata = dip.luogo.regioneTrovata;
    f.repaId = dip.luogo.repaId;
    f.repaCodice = dip.luogo.repaCodice;
    f.repaDescrizione = dip.luogo.repaDescrizione;
    f.indirizzoTrovato = dip.luogo.indirizzoTrovato;
    f.codiceCatastale = dip.luogo.codiceCatastale;
    f.comune = dip.luogo.comune;
    const auto cong = pagina.conguagli.constFind(f.regsId);
    f.congTrovato = cong != pagina.conguagli.constEnd();
    if (f.congTrovato)
      std::copy(cong->begin(), cong->end(), f.conguagli);
    figure.push_back(std::move(f));
  }
  d.EndBulkLoad();
  size_t i = 0;
  for (d.First(); !d.Eof(); d.Next())
    applicaFigure(d, riceId, figure[i++]);
  d.SetIndexFieldNames(u"Codice_regione;SANACOGNOME;SANANOME"_s);
  d.First();
}

const TzunRiepiloghiLiq::Pagina &TzunRiepiloghiLiq::paginaRitenute(const QVariant &project) {
  if (m_pagina && m_pagina->progetto == project)
    return *m_pagina;
  auto p = std::make_unique<Pagina>();
  p->progetto = project;
  // The driver reads the catalogue for every description of the columns: one per statement.
  auto indice = [](const QSqlRecord &rec, const QString &name) {
    const int i = rec.indexOf(name);
    if (i < 0)
      throw EZqError(u"Colonna \"%1\" non presente nel risultato"_s.arg(name));
    return i;
  };

  // The employees, with the columns before IREPAID as the listing's.
  TZqQuery &e = query(NomeQuery(u"QRY_RIEP_ACOM_PAGINA"_s), project);
  e.Exec();
  const QSqlRecord re = e.Raw().record();
  const int cRepa = indice(re, u"IREPAID"_s), cRepaCodice = indice(re, u"IREPACODICE"_s),
            cRepaDesc = indice(re, u"SREPADESCRIZIONE"_s), cAbt = indice(re, u"IABTID"_s),
            cCata = indice(re, u"SSRPCCODCATA"_s), cComune = indice(re, u"SCOMDESC"_s),
            cAcom = indice(re, u"IACOMID"_s);
  for (int c = 0; c < cRepa; ++c)
    p->colonne << re.fieldName(c);
  while (e.Next()) {
    Pagina::Dipendente dip;
    dip.valori.reserve(cRepa);
    for (int c = 0; c < cRepa; ++c)
      dip.valori << e.Value(c);
    dip.acomId = e.Value(cAcom).toInt();
    Figure &l = dip.luogo;
    l.regioneTrovata = !e.Value(cRepa).isNull();
    l.repaId = e.Value(cRepa).toInt();
    l.repaCodice = e.Value(cRepaCodice).toInt();
    l.repaDescrizione = e.Value(cRepaDesc);
    l.indirizzoTrovato = !e.Value(cAbt).isNull();
    l.codiceCatastale = e.Value(cCata).toString();
    l.comune = e.Value(cComune);
    p->dipendenti.push_back(std::move(dip));
  }

  // The figures; an employee with more registrations on the page shows the first one's.
  TZqQuery &v = query(NomeQuery(u"QRY_RIEP_VARR_PAGINA"_s), project);
  v.SetParamIfPresent(u"RICE_COD_INPS_OI"_s, RICE_COD_INPS_OI);
  v.SetParamIfPresent(u"RICE_COD_INPS_PT"_s, RICE_COD_INPS_PT);
  v.SetParamIfPresent(u"RICE_COD_IRPEF"_s, RICE_COD_IRPEF);
  v.SetParamIfPresent(u"RICE_COD_ADDCOM"_s, RICE_COD_ADD_COM);
  v.SetParamIfPresent(u"RICE_COD_ADDPRO"_s, RICE_COD_ADD_PRO);
  v.SetParamIfPresent(u"RICE_COD_ADDREG"_s, RICE_COD_ADD_REG);
  v.Exec();
  const QSqlRecord rv = v.Raw().record();
  int colonne[kNumColonneFigure];
  for (int k = 0; k < kNumColonneFigure; ++k)
    colonne[k] = indice(rv, kColonneFigure[k]);
  const int cTipo = indice(rv, u"IRICEID"_s), cDip = indice(rv, u"IACOMID"_s);
  const int cOrdine = indice(rv, u"IRICEORDINE"_s), cDesc = indice(rv, u"SRICELDESC"_s),
            cDescBreve = indice(rv, u"SRICESDESC"_s), cRighe = indice(rv, u"LINEA_RIGHE"_s),
            cImpDip = indice(rv, u"LINEA_IMPONIBILEDIP"_s), cImpAmm = indice(rv, u"LINEA_IMPONIBILEAMM"_s),
            cCarDip = indice(rv, u"LINEA_CARICODIP"_s), cCarAmm = indice(rv, u"LINEA_CARICOAMM"_s);
  while (v.Next()) {
    Figure f;
    leggiFigure([&](int k) { return v.Value(colonne[k]); }, f);
    const int tipo = v.Value(cTipo).toInt();
    const int acomId = v.Value(cDip).toInt();
    Pagina::Linea &l = p->linee[tipo];
    if (l.righe == 0) {
      l.ordine = v.Value(cOrdine);
      l.descrizione = v.Value(cDesc);
      l.descrizioneBreve = v.Value(cDescBreve);
    }
    l.righe += v.Value(cRighe).toLongLong();
    l.imponibileDip += Currency::fromVariant(v.Value(cImpDip));
    l.imponibileAmm += Currency::fromVariant(v.Value(cImpAmm));
    l.caricoDip += Currency::fromVariant(v.Value(cCarDip));
    l.caricoAmm += Currency::fromVariant(v.Value(cCarAmm));
    if (tipo == RICE_COD_IRPEF)
      p->imponibileIrpef[acomId] += f.imponibileDip;
    Figure &k = p->figure[{tipo, acomId}];
    if (!k.found || f.regsId < k.regsId)
      k = std::move(f);
  }

  if (!accessorio()) {
    TZqQuery &c = query(u"QRY_RIEP_CONG_PAGINA"_s, project);
    c.Exec();
    while (c.Next()) {
      const int regsId = c.Value(0).toInt();
      if (p->conguagli.contains(regsId))
        continue;
      std::array<Currency, 4> &a = p->conguagli[regsId];
      for (int k = 0; k < 4; ++k)
        a[size_t(k)] = Currency::fromVariant(c.Value(k + 1));
    }
  }
  m_pagina = std::move(p);
  return *m_pagina;
}

TzunRiepiloghiLiq::Figure TzunRiepiloghiLiq::figureDipendente(const QVariant &project, int acomId, int anaId,
                                                              int riceId) {
  Figure f;
  TZqQuery &q = query(NomeQuery(u"QRY_RIEP_ACOM_VARR"_s), project);
  q.SetParam(u"IACOMID"_s, acomId);
  q.SetParam(u"IRICEID"_s, riceId);
  q.Exec();
  if (q.Next())
    leggiFigure([&](int k) { return q.Value(kColonneFigure[k]); }, f);
  if (!accessorio() && f.tvcoDip == 3 && f.regsId) {
    // The registration's adjustment row, as the engine reads it.
    TZqQuery &c = queryPlain(u"QRY_REGS_CONG"_s, u"SELECT"_s);
    c.SetParam(u"IREGSID"_s, f.regsId);
    c.Exec();
    if (c.Next()) {
      f.congTrovato = true;
      for (int k = 0; k < 4; ++k)
        f.conguagli[k] = Currency::fromVariant(c.Value(QString::fromLatin1(kColonneConguaglio[k])));
    }
  }
  if (riceId == RICE_COD_ADD_REG) {
    TZqQuery &r = queryPlain(u"QRY_REPA_ACOM_CALC"_s);
    r.SetParam(u"IACOMID"_s, acomId);
    r.Exec();
    f.regioneTrovata = r.Next();
    if (f.regioneTrovata) {
      f.repaId = r.Value(u"IREPAID"_s).toInt();
      f.repaCodice = r.Value(u"IREPACODICE"_s).toInt();
      f.repaDescrizione = r.Value(u"SREPADESCRIZIONE"_s);
    }
  }
  if (riceId == RICE_COD_ADD_COM) {
    TZqQuery &a = queryPlain(u"QRY_ANAABT"_s);
    a.SetParam(u"IANAID"_s, anaId);
    a.SetParam(u"ILOCID"_s, 2);
    a.Exec();
    f.indirizzoTrovato = a.Next();
    if (f.indirizzoTrovato) {
      f.codiceCatastale = a.Value(u"SSRPCCODCATA"_s).toString();
      f.comune = a.Value(u"SCOMDESC"_s);
    }
  }
  return f;
}

void TzunRiepiloghiLiq::calcDipendenteRitenuta(TZqClientDataSet &d, const QVariant &project, int riceId) {
  const Figure f = figureDipendente(project, d.FieldByName(u"IACOMID"_s)->AsInteger(),
                                    d.FieldByName(u"IANAID"_s)->AsInteger(), riceId);
  applicaFigure(d, riceId, f);
}

void TzunRiepiloghiLiq::applicaFigure(TZqClientDataSet &d, int riceId, const Figure &f) {
  const int regsId = f.regsId;
  const bool rigaCong = !accessorio() && f.tvcoDip == 3;

  d.Edit();
  d.FieldByName(u"Codice_Anagrafico"_s)->SetAsString(codiceAnagrafico(d));
  d.FieldByName(u"Codice_Fiscale"_s)->SetValue(d.FieldByName(u"SANACODFISCALE"_s)->Value());
  d.FieldByName(u"DescrizioneImpAmm"_s)->SetAsString(rigaCong ? u"Conguaglio"_s : u"Impon. amm."_s);
  d.FieldByName(u"DescrizioneAmm"_s)->SetAsString(rigaCong ? u"Totale"_s : u"Carico amm."_s);
  d.FieldByName(u"DescrizioneDip"_s)->SetAsString(riceId == RICE_COD_OP ? u"Rid.Stip.TFR"_s : u"Carico dip."_s);
  Currency imponibile = f.imponibileDip;
  Currency carico = f.caricoDip;
  if (riceId == RICE_COD_IRPEF) {
    imponibile = positiva(imponibile, f.deduzioni);
    carico = positiva(carico, f.detrazioni);
  }
  const double aliquota = f.aliquotaDip;
  d.FieldByName(u"Aliquota_Dipendente"_s)->SetAsFloat(aliquota);
  d.FieldByName(u"Ali_Perc_Dipendente"_s)->SetAsString(testoAliquota(aliquota));
  if (riceId == RICE_COD_INPDAP && trovaEsonero(regsId) && cur(*m_esonero, u"ESONERO_INPDAP"_s) > Currency())
    carico = floor0(carico - cur(*m_esonero, u"ESONERO_INPDAP"_s));
  if (riceId == RICE_COD_INPS_OI || riceId == RICE_COD_INPS_PT) {
    d.FieldByName(u"DatiInps"_s)->SetAsString(datiInps(f.settimane, f.giorni, f.ore));
    if (trovaEsonero(regsId) && cur(*m_esonero, u"ESONERO"_s) > Currency()) {
      if (riceId == RICE_COD_INPS_OI && cur(*m_esonero, u"ESONERO_INPSOI"_s) > Currency())
        carico = floor0(carico - cur(*m_esonero, u"ESONERO_INPSOI"_s));
      else if (riceId == RICE_COD_INPS_PT && cur(*m_esonero, u"ESONERO_INPSPT"_s) > Currency())
        carico = floor0(carico - cur(*m_esonero, u"ESONERO_INPSPT"_s));
    }
  }
  setCur(d, u"ImponibileDip"_s, imponibile);
  setCur(d, u"Carico_Dipendente"_s, carico);
  if (rigaCong) {
    Currency cong;
    if (regsId && f.congTrovato) {
      // The registration's adjustment of this withholding, as the engine reads it.
      TZqClientDataSet &adj = *m_conguaglioReg;
      adj.EmptyDataSet();
      adj.Append();
      for (int i = 0; i < 4; ++i) // the four adjustments
        adj.FieldByName(QString::fromLatin1(kColonneConguaglio[i]))->SetAsCurrency(f.conguagli[i]);
      adj.FieldByName(u"IRICEID"_s)->SetAsInteger(riceId);
      adj.Post();
      cong = TzunCalcola::GetConguaglioRitenuta(adj, &adj);
    }
    setCur(d, u"ImponibileAmm"_s, cong);
    setCur(d, u"Carico_Amministrazione"_s, carico + cong);
  } else {
    setCur(d, u"ImponibileAmm"_s, f.imponibileAmm);
    setCur(d, u"Carico_Amministrazione"_s, f.caricoAmm);
  }
  d.FieldByName(u"Perc_Imp_Dipendente"_s)->SetAsFloat(f.percImpDip);
  const double aliqAmm = f.aliquotaAmm;
  d.FieldByName(u"Aliquota_Amministrazione"_s)->SetAsFloat(aliqAmm);
  d.FieldByName(u"Ali_Perc_Amministrazione"_s)->SetAsString(testoAliquota(aliqAmm));
  d.FieldByName(u"Perc_Imp_Amministrazione"_s)->SetAsFloat(f.percImpAmm);
  d.FieldByName(u"Codice_regione"_s)->SetAsInteger(0);
  d.FieldByName(u"Codice_comune"_s)->SetAsString(QString());
  d.Post();
  if (riceId == RICE_COD_ADD_REG)
    addRegione(d, f);
  if (riceId == RICE_COD_ADD_COM)
    addComune(d, f);
}

void TzunRiepiloghiLiq::addRegione(TZqClientDataSet &d, const Figure &f) {
  const bool found = f.regioneTrovata;
  const int repaId = found ? f.repaId : 0;
  const int codice = found ? f.repaCodice : 0;
  TZqClientDataSet &r = *cdsRegioni;
  if (!r.Locate(u"IREPAID"_s, repaId)) {
    r.Append();
    r.FieldByName(u"IREPAID"_s)->SetAsInteger(repaId);
    r.FieldByName(u"Codice_regione"_s)->SetAsInteger(codice);
    if (found)
      r.FieldByName(u"Descrizione_Regione"_s)->SetValue(f.repaDescrizione);
    setCur(r, u"ImponibileDip"_s, Currency());
    setCur(r, u"Carico_Dipendente"_s, Currency());
    r.Post();
    r.Locate(u"IREPAID"_s, repaId);
  }
  r.Edit();
  setCur(r, u"ImponibileDip"_s, cur(r, u"ImponibileDip"_s) + cur(d, u"ImponibileDip"_s));
  setCur(r, u"Carico_Dipendente"_s,
         cur(r, u"Carico_Dipendente"_s) + cur(d, u"Carico_Dipendente"_s) + cur(d, u"ImponibileAmm"_s));
  r.Post();
  d.Edit();
  d.FieldByName(u"Codice_regione"_s)->SetAsInteger(codice);
  d.Post();
}

void TzunRiepiloghiLiq::addComune(TZqClientDataSet &d, const Figure &f) {
  const bool found = f.indirizzoTrovato;
  const QString cata = found ? f.codiceCatastale : QString();
  TZqClientDataSet &c = *cdsComuni;
  if (!c.Locate(u"Codice_comune"_s, cata)) {
    c.Append();
    c.FieldByName(u"Codice_comune"_s)->SetAsString(cata);
    if (found)
      c.FieldByName(u"Descrizione_Comune"_s)->SetValue(f.comune);
    setCur(c, u"ImponibileDip"_s, Currency());
    setCur(c, u"Carico_Dipendente"_s, Currency());
    c.Post();
  }
  c.Edit();
  setCur(c, u"ImponibileDip"_s, cur(c, u"ImponibileDip"_s) + cur(d, u"ImponibileDip"_s));
  setCur(c, u"Carico_Dipendente"_s,
         cur(c, u"Carico_Dipendente"_s) + cur(d, u"Carico_Dipendente"_s) + cur(d, u"ImponibileAmm"_s));
  c.Post();
  d.Edit();
  d.FieldByName(u"Codice_comune"_s)->SetAsString(cata);
  d.Post();
}

void TzunRiepiloghiLiq::OpenDipendentiRitenutaVaria(const QVariant &project) {
  const int ritvId = cdsRiepGenRit->FieldByName(u"IRICEID"_s)->AsInteger();
  creaDipendenti();
  TZqQuery &q = query(u"QRY_RIEP_ACOM_RIT_VARIE"_s, project);
  q.SetParam(u"IRITVID"_s, ritvId);
  q.OpenInto(*cdsDipendenti);
  TZqClientDataSet &d = *cdsDipendenti;
  for (d.First(); !d.Eof(); d.Next())
    calcDipendenteRitenutaVaria(d, project, ritvId);
  d.SetIndexFieldNames(u"Codice_regione;SANACOGNOME;SANANOME"_s);
  d.First();
}

void TzunRiepiloghiLiq::calcDipendenteRitenutaVaria(TZqClientDataSet &d, const QVariant &project, int ritvId) {
  TZqQuery &q = query(u"QRY_RIEP_ACOM_RERV"_s, project);
  q.SetParam(u"IACOMID"_s, d.FieldByName(u"IACOMID"_s)->AsInteger());
  q.SetParam(u"IRITVID"_s, ritvId);
  q.Exec();
  const bool found = q.Next();
  d.Edit();
  d.FieldByName(u"Codice_Anagrafico"_s)->SetAsString(codiceAnagrafico(d));
  d.FieldByName(u"Codice_Fiscale"_s)->SetValue(d.FieldByName(u"SANACODFISCALE"_s)->Value());
  d.FieldByName(u"Codice_regione"_s)->SetAsInteger(0);
  if (found) {
    setCur(d, u"ImponibileDip"_s, curVal(q, u"IMPONIBILEDIP"_s));
    setCur(d, u"Carico_Dipendente"_s, curVal(q, u"CARICODIP"_s));
    const double aliquota = q.Value(u"ALIQUOTADIP"_s).toDouble();
    d.FieldByName(u"Aliquota_Dipendente"_s)->SetAsFloat(aliquota);
    d.FieldByName(u"Ali_Perc_Dipendente"_s)->SetAsString(testoAliquota(aliquota));
    d.FieldByName(u"Dal"_s)->SetValue(q.Value(u"DAL"_s));
    d.FieldByName(u"Al"_s)->SetValue(q.Value(u"AL"_s));
  }
  d.Post();
}

// ---- net summary

void TzunRiepiloghiLiq::OpenDipendentiNetti(const QVariant &project) {
  creaDipendenti();
  query(NomeQuery(u"QRY_RIEP_ACOM_NETTI"_s), project).OpenInto(*cdsDipendenti);
  TZqClientDataSet &d = *cdsDipendenti;
  for (d.First(); !d.Eof(); d.Next())
    calcDipendenteNetto(d, project);
  d.First();
}

void TzunRiepiloghiLiq::calcDipendenteNetto(TZqClientDataSet &d, const QVariant &project) {
  const int acomId = d.FieldByName(u"IACOMID"_s)->AsInteger();
  TZqQuery &q = query(NomeQuery(u"QRY_RIEP_ACOM_LORDO_NETTO"_s), project);
  q.SetParam(u"IACOMID"_s, acomId);
  q.Exec();
  const bool found = q.Next();
  d.Edit();
  d.FieldByName(u"Codice_Anagrafico"_s)->SetAsString(codiceAnagrafico(d));
  d.FieldByName(u"Codice_Fiscale"_s)->SetValue(d.FieldByName(u"SANACODFISCALE"_s)->Value());
  if (found) {
    setCur(d, u"Lordo"_s, curVal(q, u"LORDO"_s));
    setCur(d, u"Netto"_s, curVal(q, u"NETTO"_s));
  }
  if (accessorio()) {
    TZqQuery &r = query(u"QRY_RIEP_ACOM_VARR_DIP"_s, project);
    r.SetParam(u"IACOMID"_s, acomId);
    r.SetParam(u"ITVCOIDDIP"_s, 2);
    setCur(d, u"Ritenute_PA_Dipendente"_s, totale(r, u"RITENUTE"_s));
    r.SetParam(u"ITVCOIDDIP"_s, 3);
    setCur(d, u"Ritenute_Erariali_Dipendente"_s, totale(r, u"RITENUTE"_s));
  } else if (found) {
    const Currency pa = curVal(q, u"FREGSTOTRITPADIP"_s);
    const Currency era = curVal(q, u"FREGSTOTRITERA"_s);
    const Currency varie = curVal(q, u"FREGSTOTRITVARIE"_s);
    setCur(d, u"Ritenute_PA_Dipendente"_s, pa);
    setCur(d, u"Ritenute_Erariali_Dipendente"_s, era);
    setCur(d, u"Ritenute_Varie"_s, varie);
    setCur(d, u"Lordo_RitDip"_s, curVal(q, u"LORDO"_s) - pa - era - varie);
    setCur(d, u"Bonus66"_s, curVal(q, u"BONUS66"_s));
  }
  d.Post();
}
