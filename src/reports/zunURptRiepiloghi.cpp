// The summaries' common ground: the datasets, the filters and prepared
// statements, the start of a summary and its page by page details, the IVS
// exemption of a page and the details' field definitions. Each summary's own
// steps live in a unit of its own (zunURptRiepiloghiGenerale.cpp and the
// others beside it).
#include "zunURptRiepiloghiComune.h"

#include "MevUCalcoliSql.h"
#include "ZqMessages.h"
#include "ZqTransaction.h"
#include "zunUCalcoliAnno.h"

#include <tuple>

using namespace Qt::StringLiterals;

const QString TzunRiepiloghiLiq::kGenerale = u"xfrdRiepilogoGenerale"_s;
const QString TzunRiepiloghiLiq::kGenRitenute = u"xfrdRiepGenRitenute"_s;
const QString TzunRiepiloghiLiq::kRitenute = u"xfdrRiepilogoRitenute"_s;
const QString TzunRiepiloghiLiq::kRitenuteVarie = u"xfdrRiepilogoRitenuteVarie"_s;
const QString TzunRiepiloghiLiq::kNetti = u"xfdrRiepilogoNetti"_s;

namespace {

const QString kNessunaLiquidazione = u"Non è stata eseguita alcuna liquidazione!"_s;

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
  return q.Next() ? riep::curVal(q, column) : Currency();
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
  if (xqcRiepilogoGenerale->IsEmpty()) {
    xqcRiepilogoGenerale->AfterScroll = std::move(after);
    ZqMessageDlg(kNessunaLiquidazione, TZqMsgDlgType::Warning, mbOK);
    return false;
  }
  if (component.compare(kRitenuteVarie, Qt::CaseInsensitive) == 0)
    soloProgettiConRitenuteVarie();
  xqcRiepilogoGenerale->AfterScroll = std::move(after);
  if (m_par.fondamentale == 1 && CreaEsonero)
    m_esonero = CreaEsonero(m_par.mese, m_par.cotId, m_par.gruppo);
  return true;
}

// A project whose registrations hold no various withholding has no page in
// their summary: a liquidation without any leaves the summary with no project,
// and so with nothing to print.
void TzunRiepiloghiLiq::soloProgettiConRitenuteVarie() {
  TZqClientDataSet &progetti = *xqcRiepilogoGenerale;
  const bool log = progetti.LogChanges();
  progetti.SetLogChanges(false);
  progetti.First();
  while (!progetti.Eof()) {
    TZqQuery &q = query(u"QRY_RIEP_GEN_RIT_VARIE"_s, progetti.FieldByName(u"IVPROID"_s)->Value());
    q.Exec();
    if (q.Next())
      progetti.Next();
    else
      progetti.Delete();
  }
  m_queries.clear();
  progetti.SetLogChanges(log);
  progetti.First();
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
      sum += riep::cur(*m_esonero, u"ESONERO"_s);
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
    s.AddFieldDef(u"DSTART"_s, T::Date);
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
           {"TaglioCuneo", TZqFieldType::Currency, 0},
           {"TrattIntegrativo", TZqFieldType::Currency, 0}});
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

// ---- one employee row of a summary, on the master's current project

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
