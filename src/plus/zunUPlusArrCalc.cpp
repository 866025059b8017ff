#include "zunUPlusArrCalc.h"
#include "MevCExcept.h"
#include "MevUCalcoliSql.h"
#include "MevUCampi.h"
#include "ZqBatchTransaction.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZunUUtil.h"
#include "mevUUtil.h"
#include "zunCAiutoCCNL.h"
#include "zunMIVC.h"
#include "zunMPlusCalcola.h"
#include "zunRPlusVape.h"
#include "zunUAnnoTemporaneo.h"

#include <QHash>
#include <QSet>
#include <QVector>
#include <algorithm>
#include <exception>

using namespace Qt::StringLiterals;
using namespace campi;

namespace {

constexpr int kStipendio = 10001;
constexpr int kOreEccedenti = 10004;
constexpr int kTredicesima = 10011;
constexpr int kFerie = 10015;
constexpr int kAnnoUnaTantum = 2024;
const QString kSciopero = u"SCIOPERO_GG"_s;

// The appointment class a legal position gives to the one-off of 2024.
int classe(int tno) {
  if (tno == 1 || tno == 2)
    return 3;
  if (tno >= 3 && tno <= 6)
    return 2;
  if (tno == 7)
    return 1;
  return 0;
}

Currency importoCampo(TZqClientDataSet &ds, const QString &field) {
  TZqField *f = ds.FindField(field);
  return f && !f->IsNull() ? Currency::fromVariant(f->Value()) : Currency();
}

void rifiutaNegativi(TZqClientDataSet &ds, const QStringList &fields) {
  for (const QString &name : fields)
    if (importoCampo(ds, name) < Currency())
      throw EMevWarning(u"Importo negativo non ammesso (%1)."_s.arg(name));
}

TdmZunPlusCalcola &modulo() {
  ZQ_ASSERT(dmZunPlusCalcola, u"Modulo di calcolo degli arretrati non creato"_s);
  return *dmZunPlusCalcola;
}

// The batch under way (nested batches count as one) and what it keeps.
int g_lotti = 0;
bool g_qualificheLette = false;
std::unique_ptr<TZqClientDataSet> g_qar;

// Stores the rows of a grid just read by month, compensation type and
// registration: the statement leaves the order to the grid, and the cached
// grid keeps its rows in this order for whoever reads it back.
void ordina(TZqClientDataSet &grid) {
  const int fields = grid.FieldCount();
  QVector<QVariant> values;
  values.reserve(grid.RecordCount() * fields);
  grid.SetIndexFieldNames(u"IMESID;ICOTUSERCODE;IREGSID"_s);
  for (grid.First(); !grid.Eof(); grid.Next())
    for (int i = 0; i < fields; ++i)
      values.append(grid.Fields(i)->Value());
  grid.SetIndexFieldNames(QString());
  grid.BeginBulkLoad();
  for (qsizetype at = 0; at < values.size(); at += fields)
    grid.BulkAppend(values.constData() + at, fields);
  grid.EndBulkLoad();
}

void dimenticaLotto() {
  g_qualificheLette = false;
  g_qar.reset();
  TfrZunPlusVape::NuovaPersona();
}

} // namespace

TzunPlusArrCalcolo::Lotto::Lotto() {
  if (g_lotti++ == 0)
    dimenticaLotto();
  if (dmZunPlusCalcola)
    m_ivc = std::make_unique<TdmZunIvc::Memoria>(dmZunPlusCalcola->ModuloIvc());
  // What the run reads besides calculating (each person's stored grid) is in
  // its transaction too. A caller's transaction is left to the caller.
  m_tr.Begin();
}

TzunPlusArrCalcolo::Lotto::~Lotto() {
  m_ivc.reset();
  if (--g_lotti == 0)
    dimenticaLotto();
}

bool TzunPlusArrCalcolo::InLotto() {
  return g_lotti > 0;
}

int TzunPlusArrCalcolo::ModoUnaTantum(int anno, const QList<QPair<int, int>> &mesiPosizioni) {
  if (anno != kAnnoUnaTantum)
    return 0;
  // A month keeps the highest class of its rows.
  QHash<int, int> classes;
  for (const auto &[month, tno] : mesiPosizioni)
    classes[month] = std::max(classes.value(month), classe(tno));
  for (int m = 1; m <= 8; ++m)
    if (classes.value(m) == 3)
      return 3;
  if (classes.value(8) == 2)
    return 2;
  if (classes.value(6) == 1)
    return 1;
  return 0;
}

const QStringList &TzunPlusArrCalcolo::Voci() {
  static const QStringList voci{u"STIPENDIO"_s, u"ORE_ECCEDENTI"_s, u"TREDICESIMA"_s, u"OE_TREDICESIMA"_s,
                                u"FERIE"_s,     u"RPD"_s,           u"CIA"_s,         kSciopero};
  return voci;
}

TzunPlusArrCalcolo::TzunPlusArrCalcolo()
    : m_griglia(std::make_unique<TZqClientDataSet>()), m_totali(std::make_unique<TZqClientDataSet>()) {
  m_griglia->setObjectName(u"cdsMain"_s);
  m_totali->setObjectName(u"cdsTotali"_s);
  collegaEventi();
}

TzunPlusArrCalcolo::~TzunPlusArrCalcolo() = default;

void TzunPlusArrCalcolo::SetAnno(int anno) {
  m_anno = TmevAnnoFinanziario::IdToAnno(anno);
}

void TzunPlusArrCalcolo::SetPeriodo(int anno, int tipo) {
  m_periodo.SetPeriodo(anno, tipo);
}

void TzunPlusArrCalcolo::SetPersona(const Persona &persona) {
  m_persona = persona;
}

void TzunPlusArrCalcolo::collegaEventi() {
  m_griglia->BeforeInsert = [](TZqClientDataSet &) { throw EZqAbort(); };
  m_griglia->BeforeDelete = [](TZqClientDataSet &) { throw EZqAbort(); };
  m_griglia->BeforePost = [](TZqClientDataSet &grid) {
    QStringList amounts;
    for (const QString &x : Voci())
      amounts << x + u"_A"_s << x + u"_D"_s;
    rifiutaNegativi(grid, amounts);
    Currency total;
    for (const QString &x : Voci()) {
      if (!grid.FindField(x + u"_D"_s))
        continue;
      Currency diff = importoCampo(grid, x + u"_D"_s) - importoCampo(grid, x + u"_A"_s);
      if (diff < Currency())
        diff = Currency();
      setCur(grid, x + u"_DIFF"_s, diff);
      if (x.compare(kSciopero, Qt::CaseInsensitive) != 0)
        total += diff;
    }
    setCur(grid, u"TOTALE_DIFF"_s, total);
  };
  m_griglia->AfterPost = [this](TZqClientDataSet &) {
    if (m_ricalcolo || !m_totali->Active())
      return;
    if (m_totali->IsEmpty())
      m_totali->Append();
    else if (m_totali->State() == TZqDataSetState::Browse)
      m_totali->Edit();
    m_totali->Post();
  };
  m_totali->AfterPost = [this](TZqClientDataSet &) {
    if (!m_ricalcolo && OnCambiato)
      OnCambiato();
  };
  m_totali->BeforeInsert = [](TZqClientDataSet &totals) {
    if (!totals.IsEmpty())
      throw EZqAbort();
  };
  m_totali->BeforeDelete = [](TZqClientDataSet &) { throw EZqAbort(); };
  m_totali->BeforePost = [this](TZqClientDataSet &totals) {
    rifiutaNegativi(totals, {u"RPD_UNATANTUM"_s, u"CIA_UNATANTUM"_s, u"SCIOPERO"_s, u"IVC_RECUPERO"_s});
    if (!m_ricalcolo)
      totals.FieldByName(u"MODIFICA_MANUALE"_s)->SetAsBoolean(true);
  };
}

void TzunPlusArrCalcolo::nuoviTotali() {
  m_totali->Close();
  m_totali->ClearFieldDefs();
  for (const QString &name : {u"RPD_UNATANTUM"_s, u"CIA_UNATANTUM"_s, u"SCIOPERO"_s})
    m_totali->AddFieldDef(name, TZqFieldType::Currency);
  m_totali->AddFieldDef(u"MODIFICA_MANUALE"_s, TZqFieldType::Boolean);
  if (!m_periodo.IsAnnoIntero())
    m_totali->AddFieldDef(u"IVC_RECUPERO"_s, TZqFieldType::Currency);
  m_totali->CreateDataSet();
}

bool TzunPlusArrCalcolo::CaricaCds() {
  const int anfId = TmevAnnoFinanziario::AnnoToId(m_anno);
  const QString suffix = m_periodo.GetSuffissoContesto();
  TZqQuery q;
  TZunPlusUtil::LoadArretratiCds(*m_totali, q, TZunPlusUtil::GetContesto(u"ART"_s + suffix, anfId), m_persona.anaId);
  if (!m_totali->Active())
    nuoviTotali();
  TZunPlusUtil::LoadArretratiCds(*m_griglia, q, TZunPlusUtil::GetContesto(u"ARR"_s + suffix, anfId), m_persona.anaId);
  if (!m_griglia->Active())
    return false;
  m_griglia->SetIndexFieldNames(u"IMESID;ICOTUSERCODE"_s);
  m_griglia->First();
  return true;
}

void TzunPlusArrCalcolo::SalvaCds() {
  if (m_griglia->Active() && m_griglia->State() != TZqDataSetState::Browse)
    m_griglia->Post();
  if (m_totali->Active() && m_totali->State() != TZqDataSetState::Browse)
    m_totali->Post();
  TZunPlusUtil::SaveArretrati(*m_griglia, *m_totali, m_periodo.GetSuffissoContesto(),
                              TmevAnnoFinanziario::AnnoToId(m_anno), m_persona.anaId);
  if (m_griglia->Active())
    m_griglia->MergeChangeLog();
  if (m_totali->Active())
    m_totali->MergeChangeLog();
}

bool TzunPlusArrCalcolo::IsModificato() {
  for (TZqClientDataSet *ds : {m_griglia.get(), m_totali.get()})
    if (ds->Active() && (ds->ChangeCount() > 0 || ds->State() != TZqDataSetState::Browse))
      return true;
  return false;
}

void TzunPlusArrCalcolo::AnnullaModifiche() {
  for (TZqClientDataSet *ds : {m_griglia.get(), m_totali.get()})
    if (ds->Active()) {
      if (ds->State() != TZqDataSetState::Browse)
        ds->Cancel();
      ds->CancelUpdates();
    }
}

void TzunPlusArrCalcolo::apriGriglia() {
  TdmZunPlusCalcola &module = modulo();
  TZqQuery q;
  TMevSql::Load(q, u"QRY_PLUS_ARR_STO"_s, QString(), {m_periodo.GetFiltroMesi()});
  q.SetParam(u"IACOMID"_s, m_persona.acomId);
  m_griglia->Close();
  m_griglia->ClearFieldDefs();
  q.OpenInto(*m_griglia);
  ordina(*m_griglia);
  for (int i = 0; i < m_griglia->FieldCount(); ++i) {
    m_griglia->Fields(i)->Def().required = false;
    m_griglia->Fields(i)->Def().readOnly = false;
  }
  m_griglia->SetIndexFieldNames(u"IMESID;ICOTUSERCODE"_s);
  // Qualifications as the renewal names them, and the appointment class of
  // each month for the one-off of 2024. The correspondence is read again for
  // every calculation (once for a whole batch): mended since the last one (from
  // another desk, or put back from a copy), it must not be refused on what this
  // session read before.
  if (!g_qualificheLette) {
    module.LoadQualifiche(true);
    g_qualificheLette = InLotto();
  }
  std::unique_ptr<TZqClientDataSet> own;
  if (!g_qar || !InLotto()) {
    own = std::make_unique<TZqClientDataSet>();
    TZqQuery all;
    TMevSql::Load(all, u"QRY_QAR"_s, u"SELECT"_s);
    all.OpenInto(*own);
    if (InLotto())
      g_qar = std::move(own);
  }
  TZqClientDataSet &qar = own ? *own : *g_qar;
  QList<QPair<int, int>> mesi;
  for (m_griglia->First(); !m_griglia->Eof(); m_griglia->Next()) {
    const int month = intOf(*m_griglia, u"IMESID"_s);
    const int old = intOpt(*m_griglia, u"IQARID"_s);
    const int converted = module.ConvertiQualifica(old);
    if (converted <= 0 || !qar.Locate(u"IQARID"_s, converted))
      throw EMevCalcola(
          u"Arretrati di %1, mese %2: qualifica %3 sconosciuta."_s.arg(m_persona.nome).arg(month).arg(converted));
    if (converted != old) {
      m_griglia->Edit();
      m_griglia->FieldByName(u"IQARID"_s)->SetAsInteger(converted);
      m_griglia->FieldByName(u"IQARZELMOCODE"_s)->SetValue(qar.FieldByName(u"IQARZELMOCODE"_s)->Value());
      m_griglia->Post();
    }
    mesi.append({month, intOpt(*m_griglia, u"ITNOID"_s)});
  }
  m_modo = ModoUnaTantum(m_anno, mesi);
  m_griglia->MergeChangeLog();
}

// Without the agreement's amounts the due of a month would read 0 and its
// arrears nothing: the table or amount missing is noted instead, in the words
// the salary data's update uses.
void TzunPlusArrCalcolo::controllaCCNL(TfrZunPlusVape &calc) {
  TZqClientDataSet &grid = *m_griglia;
  const int month = intOf(grid, u"IMESID"_s);
  const int table = CCNLCorrente->GetIdTabella();
  auto nota = [this](const QString &what) {
    if (!m_mancanti.contains(what))
      m_mancanti << what;
  };
  if (table <= 0) {
    nota(TZunAiutoCCNL::TestoSenzaTabella(month));
    return;
  }
  TZqClientDataSet &ccnl = calc.CCNL();
  const int qualification = intOpt(grid, u"IQARID"_s);
  bool anyAmount = false;
  QSet<int> found;
  for (ccnl.First(); !ccnl.Eof(); ccnl.Next()) {
    TZqField *amount = ccnl.FieldByName(u"FCCNLIMPORTO"_s);
    if (amount->IsNull())
      continue;
    anyAmount = true;
    if (intOpt(ccnl, u"IQARID"_s) == qualification)
      found.insert(intOpt(ccnl, u"ICOMRID"_s));
  }
  if (!anyAmount) {
    nota(TZunAiutoCCNL::TestoSenzaImporti(month));
    return;
  }
  for (const QString &x : Voci()) {
    const int code = intOpt(grid, x + u"_ID"_s);
    if (code <= 0 || found.contains(code))
      continue;
    // An item the agreement does not set (the 13th month, the holidays) is no amount missing.
    const auto key = qMakePair(table, code);
    auto it = m_colonneCCNL.find(key);
    if (it == m_colonneCCNL.end()) {
      TZqQuery q;
      TMevSql::Load(q, u"QRY_CCNL_HELP_COLONNE"_s);
      q.SetParam(u"ICCNTID"_s, table);
      q.SetParam(u"ICOMRID"_s, code);
      it = m_colonneCCNL.insert(key, TMevSql::FirstValue(q, 0).toInt() > 0);
    }
    if (it.value())
      nota(TZunAiutoCCNL::TestoSenzaImporto(month, code, intOpt(grid, u"IREGSANZIANITA"_s)));
  }
}

void TzunPlusArrCalcolo::calcolaRiga(TdmZunPlusCalcola &module) {
  TZqClientDataSet &grid = *m_griglia;
  TfrZunPlusVape &calc = TfrZunPlusVape::CreateForVariazione(grid);
  calc.CalcVoci(module);
  controllaCCNL(calc);
  if (intOpt(grid, u"LREGSCHIUSURA"_s) == 1) {
    // The closing reads the row's agreement rows; the module keeps no pointer
    // to them once it is done, as the next person reads them again.
    struct Ccnl {
      TdmZunPlusCalcola &m;
      ~Ccnl() { m.SetCCNLCollection(nullptr); }
    } ccnl{module};
    module.SetCCNLCollection(&calc.CCNL());
    module.CalcChiusura(grid, grid, false, calc.Righe(), calc.Voci());
  }
  TZqClientDataSet &items = calc.Voci();
  items.SetFiltered(false);
  auto gross = [&items](int code) {
    Currency sum;
    for (items.First(); !items.Eof(); items.Next())
      if (intOpt(items, u"ICOMRID"_s) == code)
        sum += curOpt(items, u"FVACRLORDO"_s);
    return sum;
  };
  grid.Edit();
  for (const QString &x : Voci()) {
    const int code = intOpt(grid, x + u"_ID"_s);
    if (code <= 0)
      continue;
    Currency due = gross(code);
    if (code == kStipendio)
      for (int extra : {10049, 10053, 10055, 10071})
        due += gross(extra);
    else if (code == kOreEccedenti)
      due += gross(10025);
    // The 13th month and the holidays were received with their IIS share.
    else if (code == kTredicesima)
      due += gross(10012);
    else if (code == kFerie)
      due += gross(10016);
    setCur(grid, x + u"_D"_s, due);
  }
  grid.Post();
}

void TzunPlusArrCalcolo::controllaUnaTantum() {
  if (m_modo != 1 && m_modo != 2)
    return;
  const int anfId = TmevAnnoFinanziario::AnnoToId(m_anno);
  TZqQuery q;
  TMevSql::Load(q, u"QRY_ABL_ACOM_AP"_s);
  q.SetParam(u"IANAPERID"_s, m_persona.anaPerId);
  q.SetParam(u"IANFID"_s, anfId);
  const int previous = TMevSql::FirstValue(q, 0).toInt();
  if (previous < 1) {
    m_modo = 0;
    return;
  }
  TZqQuery dec;
  TMevSql::Load(dec, u"QRY_PLUS_ARR_ELE"_s, u"SELECT"_s, {u" AND REGS.IACOMID=:IACOMID AND IMESID = 12"_s});
  dec.SetParam(u"IDWGID"_s, TZunUtil::GetIstitutoId());
  dec.SetParam(u"IANFID"_s, anfId - 1);
  dec.SetParam(u"IACOMID"_s, previous);
  dec.Exec();
  if (!dec.Next())
    m_modo = 0;
}

void TzunPlusArrCalcolo::Ricalcola() {
  struct Flag {
    bool &f;
    explicit Flag(bool &flag) : f(flag) { f = true; }
    ~Flag() { f = false; }
  } flag(m_ricalcolo);
  // A recalculation that fails shows nothing: rows half computed (a due of 0
  // where it stopped) are no figures for the office.
  struct Chiudi {
    TzunPlusArrCalcolo &c;
    const int uncaught = std::uncaught_exceptions();
    ~Chiudi() {
      if (std::uncaught_exceptions() > uncaught) {
        c.m_griglia->Close();
        c.m_totali->Close();
      }
    }
  } chiudi{*this};
  TdmZunPlusCalcola &module = modulo();
  if (!InLotto())
    TfrZunPlusVape::NuovaPersona();
  // The person's reads and the caches' writes in one transaction scope: in a
  // run, an item of its transaction, stored for good as soon as done.
  TZqBatchTransaction::Item tr;
  tr.Start();
  {
    // The payroll record, rates and grids that every month's lines read, once for the person.
    TdmZunIvc::Memoria ivc(module.ModuloIvc());
    TzunAnnoTemporaneo anno(m_anno);
    m_modo = 0;
    m_mancanti.clear();
    m_colonneCCNL.clear();
    apriGriglia();
    nuoviTotali();
    for (m_griglia->First(); !m_griglia->Eof(); m_griglia->Next())
      calcolaRiga(module);
    // Nothing is stored: a due of 0 for want of the table is no arrears figure.
    if (!m_mancanti.isEmpty())
      throw EMevCalcola(u"Arretrati di %1 non calcolati, perché manca la tabella del CCNL:\r\n%2\r\nLe tabelle "
                        u"del contratto si inseriscono nelle finestre \"C.C.N.L.\" del menu \"Tabelle\" o si "
                        u"caricano con la procedura etc/zun/Tarnix/CCNL_MODELLO.ufp."_s.arg(
                            m_persona.nome, m_mancanti.join(u"\r\n"_s)));
    controllaUnaTantum();
    m_totali->Append();
    const bool oneOff = m_modo != 0;
    setCur(*m_totali, u"CIA_UNATANTUM"_s, oneOff ? module.CalcUnaTantum(2, m_persona.acomId, 0) : Currency());
    setCur(*m_totali, u"RPD_UNATANTUM"_s, oneOff ? module.CalcUnaTantum(1, m_persona.acomId, 0) : Currency());
    Currency strike = Somma(*m_griglia, kSciopero + u"_D"_s) - Somma(*m_griglia, kSciopero + u"_A"_s);
    setCur(*m_totali, u"SCIOPERO"_s, strike > Currency() ? strike : Currency());
    if (m_totali->FindField(u"IVC_RECUPERO"_s))
      setCur(*m_totali, u"IVC_RECUPERO"_s, module.GetIVCRecuperata(m_periodo, m_persona.acomId));
    m_totali->FieldByName(u"MODIFICA_MANUALE"_s)->SetAsBoolean(false);
    m_totali->Post();
  }
  SalvaCds();
  tr.Commit();
  m_griglia->First();
}

Currency TzunPlusArrCalcolo::Somma(TZqClientDataSet &grid, const QString &column) {
  if (!grid.Active() || !grid.FindField(column))
    return Currency();
  Currency sum;
  const TZqBookmark here = grid.IsEmpty() ? -1 : grid.GetBookmark();
  for (grid.First(); !grid.Eof(); grid.Next())
    sum += importoCampo(grid, column);
  if (here >= 0)
    grid.GotoBookmark(here);
  return sum;
}

Currency TzunPlusArrCalcolo::TotaleArr() {
  return TotaleArr(*m_griglia, *m_totali);
}

Currency TzunPlusArrCalcolo::TotaleArr(TZqClientDataSet &grid, TZqClientDataSet &totals) {
  Currency total = Somma(grid, u"TOTALE_DIFF"_s);
  if (totals.Active() && !totals.IsEmpty()) {
    total += importoCampo(totals, u"RPD_UNATANTUM"_s) + importoCampo(totals, u"CIA_UNATANTUM"_s) -
             importoCampo(totals, u"SCIOPERO"_s);
    if (total < Currency())
      total = Currency();
    total -= importoCampo(totals, u"IVC_RECUPERO"_s);
  }
  return total < Currency() ? Currency() : total;
}
