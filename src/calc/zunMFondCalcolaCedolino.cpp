// The basic-pay module's later stages: a new variation from the salary data,
// the payslip of a month and its registration, the year-end adjustment of a
// variation, and the office's confirmations that the module asks for.
#include "MevCExcept.h"
#include "MevCRitenute.h"
#include "MevCTipiNomina.h"
#include "MevCVoci.h"
#include "MevUCalcoli.h"
#include "MevUCalcoliSql.h"
#include "MevUCampi.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "mevUUtil.h"
#include "zunCContesto.h"
#include "zunCCorsaCalcolo.h"
#include "zunCDialoghiCalcolo.h"
#include "zunCFamiglieCompenso.h"
#include "zunMFondCalcola.h"
#include "zunUCalcoliFond.h"
#include "zunURateAddizionali.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;
using namespace campi;

namespace {

// The previous employer's values that a recalculated adjustment keeps.
const char *const kDatiPrecedenti[] = {"FCONGIMPONIBILE_P",  "FCONGCUMULO_P",      "ICONGGIORNI_P",
                                       "ICONGGIORNI_PART_P", "FCONGADDCOM_PAG_P",  "FCONGADDPRO_PAG_P",
                                       "FCONGADDREG_PAG_P",  "FCONGBONUS66_PAG_P", "FCONGTAGLIO_CUNEO_FISC_PAG_P"};

bool attivo(TZqClientDataSet *ds) {
  return ds && ds->Active();
}

// A copy of the lines for the pay register: the register's rows belong to the
// registration alone, never to the variation or its item rows.
std::unique_ptr<TZqClientDataSet> copiaPerRegistro(TZqClientDataSet &lines) {
  auto copy = std::make_unique<TZqClientDataSet>();
  for (TZqFieldDef def : lines.FieldDefs()) {
    def.required = false;
    def.readOnly = false;
    def.calculated = false;
    copy->AddFieldDef(def);
  }
  copy->CreateDataSet();
  if (!lines.Active())
    return copy;
  for (lines.First(); !lines.Eof(); lines.Next()) {
    copy->Append();
    for (int i = 0; i < lines.FieldCount(); ++i)
      copy->Fields(i)->SetValue(lines.Fields(i)->Value());
    for (const QString &n : {u"IVARRID"_s, u"IVARMID"_s, u"IVACRID"_s})
      if (TZqField *f = copy->FindField(n))
        f->SetValue(QVariant());
    copy->Post();
  }
  return copy;
}

void editaSeServe(TZqClientDataSet &ds) {
  if (ds.State() == TZqDataSetState::Browse)
    ds.Edit();
}

} // namespace

// ---- confirmations: through the dialogs that the program installs; with
// none installed (a tool or a batch with nobody to ask) the computed values stand.

void TdmZunFondCalcola::ConfermaDatiINPS(TZqClientDataSet &, int &weeks, int &days) {
  if (zunDialoghiCalcolo())
    TfmzunConfermaINPS::Execute(weeks, days);
}

void TdmZunFondCalcola::ChiediDatorePrecedente(TZqClientDataSet &adjustment) {
  if (!zunDialoghiCalcolo())
    return;
  // The person's data name the caption when the module has read them.
  TZqClientDataSet *person = xqcAcom && xqcAcom->Active() && !xqcAcom->IsEmpty() ? xqcAcom : nullptr;
  TfmZunCongDatPrec::Execute(adjustment, person);
}

double TdmZunFondCalcola::ChiediGiorniFerie(double days, double taken, const QDate &stop) {
  if (!zunDialoghiCalcolo())
    return TfmZunFerie::Proposta(days, taken);
  double answer = days;
  TfmZunFerie::Execute(answer, QString(), stop, taken);
  return answer;
}

void TdmZunFondCalcola::MostraProspetto13ma(TZqClientDataSet &rates) {
  if (zunDialoghiCalcolo())
    TfmZunProspetto13ma::Execute(rates);
}

// ---- a new variation of a month

void TdmZunFondCalcola::InitVariazione(TZqClientDataSet &variation, TZqClientDataSet &person, int month, int cosId) {
  bool appointment = false, partTime = false;
  QDate end, start;
  TzunCalcolaFond::LoadDatiAsti(person, appointment, end, start, partTime, month);
  editaSeServe(variation);
  variation.FieldByName(u"IACOMID"_s)->SetValue(person.FieldByName(u"IACOMID"_s)->Value());
  variation.FieldByName(u"IANFID"_s)->SetAsInteger(zunAnfIdCorrente());
  variation.FieldByName(u"IMESID"_s)->SetAsInteger(month);
  variation.FieldByName(u"LVARMPARTTIME"_s)->SetAsInteger(partTime ? 1 : 0);
  if (cosId == COS_STIPENDIO) {
    variation.FieldByName(u"IVARMGIORNI"_s)->SetAsInteger(30);
    // The TFR days follow the contract's days in the month, as the variation
    // window proposes them.
    int contractDays = 0, tfrDays = 0;
    TzunCalcolaFond::CalcGiorni(zunAnnoCorrente(), month, start, end, appointment, contractDays, tfrDays);
    variation.FieldByName(u"IVARMGIORNITFR"_s)->SetAsInteger(tfrDays);
    const QDate first(zunAnnoCorrente(), month, 1);
    variation.FieldByName(u"DVARMDAL"_s)->SetAsDate(first);
    variation.FieldByName(u"DVARMAL"_s)->SetAsDate(first.addMonths(1).addDays(-1));
  }
}

void TdmZunFondCalcola::CreaVociDaAsti(TZqClientDataSet &variation, TZqClientDataSet &items, TZqClientDataSet &person,
                                       int cosId) {
  const int acomId = intOf(person, u"IACOMID"_s);
  const int month = intOf(variation, u"IMESID"_s);
  TZqClientDataSet salary;
  TZqQuery &q = Istruzione(u"QRY_ASTR_MESE_COT"_s);
  q.SetParam(u"IACOMID"_s, acomId);
  q.SetParam(u"IMESID"_s, month);
  q.SetParam(u"ICOTID"_s, intOf(variation, u"ICOTID"_s));
  q.OpenInto(salary);
  const int tno = intOpt(person, u"ITNOID"_s);
  const int contract = intOpt(person, u"IDCTID"_s);
  for (salary.First(); !salary.Eof(); salary.Next()) {
    // Appointment items go only to the contract kind they were made for.
    const int kind = intOpt(salary, u"ICOMRAIUTOID"_s);
    if (kind == 3 && !(tno > 0 && tno < 8 && contract == 2))
      continue;
    if (kind == 4 && !(tno > 0 && tno < 8 && contract == 1))
      continue;
    if (intOpt(salary, u"LTIPO"_s) != 1) {
      // The month's salary data are the basic pay: an amount that its type has
      // no payslip line for would be paid without its withholdings, or not at
      // all. Other types (arrears) take only the items they list.
      const Currency amount = curOpt(salary, u"FASTRIMPORTO"_s);
      if (cosId == COS_STIPENDIO && !amount.isZero())
        throw EMevCalcola(u"La voce %1 \"%2\" dei dati stipendiali (importo %3) non è prevista dal tipo di compenso "
                          u"\"%4\": il cedolino non può pagarla. Aggiungere la voce al tipo di compenso o "
                          u"correggere i dati stipendiali."_s.arg(intOpt(salary, u"ICOMRUSERCODE"_s))
                              .arg(salary.FieldByName(u"SCOMRLDESC"_s)->AsString().trimmed(), amount.toDisplay(2),
                                   salary.FieldByName(u"SCOTLDESC"_s)->AsString().trimmed()));
      continue;
    }
    items.Append();
    TzunCalcola::CopyVoceAsti(items, salary, 30);
    items.Post();
  }
  if (cosId == COS_STIPENDIO)
    TzunCalcola::BuildVociAsti(items, salary, acomId, month, COMR_ANF, 30);
}

// ---- one-off contract amount

void TdmZunFondCalcola::CompletaPeriodoUnaTantum(TZqClientDataSet &row) {
  if (hasValue(row, u"IVAPEID"_s))
    return;
  const int days = intOpt(row, u"IVAPEGIORNI"_s);
  const bool edited = row.State() == TZqDataSetState::Browse;
  TzunCalcolaFond::CopyDatiAstiPeriodo(row, row, intOf(row, u"IMESID"_s), &days);
  if (edited)
    row.Post();
}

int TdmZunFondCalcola::GetQualificaUnaTantum(TZqClientDataSet &row) {
  return intOpt(row, u"IQARID"_s);
}

void TdmZunFondCalcola::PrepareQueryUnaTantum() {
  xqcUnaTantum->Close();
  xqcUnaTantum->SetSQL(TMevSql::Text(u"QRY_UNA_TANTUM_CALC"_s));
}

// Each fetched row gets the one-off amount of its qualification and year and the
// days that amount is spread over; a row without a service period takes the
// salary data of its month.
void TdmZunFondCalcola::completaUnaTantum() {
  BeforeUnaTantum();
  TZqClientDataSet &rows = *xqcUnaTantum;
  for (rows.First(); !rows.Eof(); rows.Next()) {
    const int qarId = GetQualificaUnaTantum(rows);
    TZqQuery &q = Istruzione(u"QRY_PLUS_ARR_UNA_TANTUM_IMP"_s);
    q.SetParam(u"IQARID"_s, qarId);
    q.SetParam(u"IANFID"_s, rows.FieldByName(u"IANFID"_s)->Value());
    q.SetParam(u"IDCTID"_s, m_idctId);
    q.Exec();
    QVariant amount, days = 0;
    if (q.Next()) {
      amount = q.Value(u"FCCNUIMPORTO"_s);
      days = q.Value(u"TOT_GIORNI_UT"_s);
    }
    q.Raw().finish();
    rows.Edit();
    rows.FieldByName(u"FCCNUIMPORTO"_s)->SetValue(amount);
    rows.FieldByName(u"TOT_GIORNI_UT"_s)->SetValue(days);
    rows.FieldByName(u"IQARID"_s)->SetValue(qarId > 0 ? QVariant(qarId) : QVariant());
    rows.Post();
    CompletaPeriodoUnaTantum(rows);
  }
}

Currency TdmZunFondCalcola::CalcUnaTantum(int contractType, int acomId, int varmId) {
  TZqQuery &test = Istruzione(u"QRY_PLUS_ARR_UNA_TANTUM_TEST"_s);
  test.SetParam(u"IDCTID"_s, contractType);
  test.SetParam(u"IANFID"_s, zunAnfIdCorrente());
  test.Exec();
  const bool exists = test.Next();
  test.Raw().finish();
  if (!exists)
    return Currency();
  if (!m_unaTantumPronta) {
    PrepareQueryUnaTantum();
    m_unaTantumPronta = true;
  }
  m_idctId = contractType;
  xqcUnaTantum->Close();
  xqcUnaTantum->SetParam(u"IACOMID"_s, acomId);
  xqcUnaTantum->SetParam(u"IVARMID"_s, varmId > 0 ? varmId : -1);
  xqcUnaTantum->Open();
  ResetRequired(*xqcUnaTantum);
  completaUnaTantum();
  TZqClientDataSet &rows = *xqcUnaTantum;
  rows.First();
  if (rows.Eof())
    return Currency();
  const Currency amount = curOpt(rows, u"FCCNUIMPORTO"_s);
  double share = 0;
  for (; !rows.Eof(); rows.Next())
    if (const int total = intOpt(rows, u"TOT_GIORNI_UT"_s); total > 0)
      share += GetGiorniUtiliPeriodo(rows) / total;
  return Currency::fromDouble(amount.toDouble() * share).rounded(2);
}

void TdmZunFondCalcola::CalcVociUnaTantum(TZqClientDataSet &variation, TZqClientDataSet &person,
                                          TZqClientDataSet &itemLines, TZqClientDataSet &items) {
  // The one-off amount of the 2008-2009 agreement was paid in 2010 only.
  if (zunAnnoCorrente() != 2010)
    return;
  const int acomId = intOf(person, u"IACOMID"_s);
  const int varmId = intOpt(variation, u"IVARMID"_s);
  TZqQuery q;
  const Currency paid =
      TzunCalcolaFond::GetUnaTantumLiquidata(q, acomId, intOf(variation, u"IMESID"_s), intOf(variation, u"ICOTID"_s));
  Currency due = CalcUnaTantum(2, acomId, varmId) + CalcUnaTantum(1, acomId, varmId) - paid;
  if (due < Currency())
    due = Currency();
  itemLines.SetFilter(u"ICOMRID=%1"_s.arg(COMR_UNA_TANTUM));
  itemLines.SetFiltered(true);
  try {
    TzunCalcolaFond::ResetImponibiliRitenute(itemLines, false);
  } catch (...) {
    itemLines.SetFiltered(false);
    itemLines.SetFilter(QString());
    throw;
  }
  itemLines.SetFiltered(false);
  itemLines.SetFilter(QString());
  TzunCalcolaFond::SetImportoVoce(items, COMR_UNA_TANTUM, -1, due, due);
}

// ---- payslip

void TdmZunFondCalcola::righeContributiCedolino() {
  cdsCedVarrPerc->Close();
  cdsCedVarrPerc->ClearFieldDefs();
  TZqClientDataSet &source = *cdsVarrTutte;
  for (TZqFieldDef def : (source.Active() ? source : *xqcVarr).FieldDefs()) {
    def.required = false;
    def.readOnly = false;
    def.calculated = false;
    cdsCedVarrPerc->AddFieldDef(def);
  }
  cdsCedVarrPerc->CreateDataSet();
  auto add = [this](TZqClientDataSet &from, const QStringList &fields) {
    for (const QString &n : fields)
      if (TZqField *to = cdsCedVarrPerc->FindField(n); to && from.FindField(n))
        to->SetValue(from.FieldByName(n)->Value());
  };
  const QStringList attributes = {
      u"IRICEID"_s,    u"IRICEZELMOCODE"_s,  u"IRICEORDINE"_s,     u"ITVCOCODDIP"_s,      u"SRICESDESC"_s,
      u"SRICELDESC"_s, u"FVARRPERCIMPDIP"_s, u"FVARRPERCIMPAMM"_s, u"FVARRALIQUOTADIP"_s, u"FVARRALIQUOTAAMM"_s};
  const QStringList taxables = {u"FVARRIMPONIBILE"_s, u"FVARRIMPONIBILEDIP"_s, u"FVARRIMPONIBILEAMM"_s};
  // INPDAP lines of the items, merged by code and whole percentage of the taxable.
  QList<int> codes;
  if (source.Active())
    for (source.First(); !source.Eof(); source.Next()) {
      const int code = intOpt(source, u"IRICEID"_s);
      if (!TzunCalcolaFond::IsRitenutaInpdap(code) || curOpt(source, u"FVARRIMPONIBILEDIP"_s).isZero())
        continue;
      const long perc = std::lround(dblOf(source, u"FVARRPERCIMPDIP"_s));
      bool found = false;
      for (cdsCedVarrPerc->First(); !cdsCedVarrPerc->Eof(); cdsCedVarrPerc->Next())
        if (intOpt(*cdsCedVarrPerc, u"IRICEID"_s) == code &&
            std::lround(dblOf(*cdsCedVarrPerc, u"FVARRPERCIMPDIP"_s)) == perc) {
          found = true;
          break;
        }
      if (found) {
        cdsCedVarrPerc->Edit();
      } else {
        cdsCedVarrPerc->Append();
        add(source, attributes);
        if (!codes.contains(code))
          codes << code;
      }
      for (const QString &n : taxables)
        setCur(*cdsCedVarrPerc, n, curOpt(*cdsCedVarrPerc, n) + curOpt(source, n));
      cdsCedVarrPerc->Post();
    }
  // The amount withheld is the variation's, on the last row of each code.
  for (int code : codes) {
    if (!TMevCalcola::LocateCodice(*xqcVarr, u"IRICEID"_s, code))
      continue;
    for (cdsCedVarrPerc->Last(); !cdsCedVarrPerc->Bof(); cdsCedVarrPerc->Prior())
      if (intOpt(*cdsCedVarrPerc, u"IRICEID"_s) == code)
        break;
    cdsCedVarrPerc->Edit();
    add(*xqcVarr, {u"FVARRRITDIP"_s, u"LVARRMODMANUALE"_s});
    cdsCedVarrPerc->Post();
  }
  for (xqcVarr->First(); !xqcVarr->Eof(); xqcVarr->Next()) {
    if (!TMevCalcola::IsRitenutaPrevidenziale(*xqcVarr) ||
        TzunCalcolaFond::IsRitenutaInpdap(intOpt(*xqcVarr, u"IRICEID"_s)))
      continue;
    if (curOpt(*xqcVarr, u"FVARRIMPONIBILEDIP"_s).isZero() && curOpt(*xqcVarr, u"FVARRRITDIP"_s).isZero())
      continue;
    cdsCedVarrPerc->Append();
    add(*xqcVarr, attributes + taxables + QStringList{u"FVARRRITDIP"_s, u"FVARRRITAMM"_s, u"LVARRMODMANUALE"_s});
    cdsCedVarrPerc->Post();
  }
  cdsCedVarrPerc->SetIndexFieldNames(u"IRICEORDINE"_s);
  cdsCedVarrPerc->First();
}

void TdmZunFondCalcola::totaliCedolino() {
  Currency paDip, paAmm, era;
  for (xqcVarr->First(); !xqcVarr->Eof(); xqcVarr->Next()) {
    if (TMevCalcola::IsRitenutaPrevidenziale(*xqcVarr)) {
      paDip += curOpt(*xqcVarr, u"FVARRRITDIP"_s);
      paAmm += curOpt(*xqcVarr, u"FVARRRITAMM"_s);
    } else if (TMevCalcola::IsRitenutaFiscale(*xqcVarr)) {
      era += std::max(curOpt(*xqcVarr, u"FVARRRITDIP"_s) - curOpt(*xqcVarr, u"FVARRDETRAZIONI"_s), Currency());
    }
  }
  editaSeServe(*cdsCedRegs);
  setCur(*cdsCedRegs, u"FREGSTOTRITPADIP"_s, paDip);
  setCur(*cdsCedRegs, u"FREGSTOTRITPAAMM"_s, paAmm);
  setCur(*cdsCedRegs, u"FREGSTOTRITERA"_s, era);
  cdsCedRegs->Post();
}

// ---- the payslip's steps, in the order BuildCedolino takes them

void TdmZunFondCalcola::apriTestataCedolino(int acomId, const QVariant &anfId, int month, int cotId) {
  cdsCedRegs->Close();
  cdsCedRegs->ClearFieldDefs();
  TzunCorsaCalcolo::Apri(Istruzione(u"QRY_CED_REGS"_s), *cdsCedRegs);
  ResetRequired(*cdsCedRegs);
  cdsCedRegs->Append();
  cdsCedRegs->FieldByName(u"IACOMID"_s)->SetAsInteger(acomId);
  cdsCedRegs->FieldByName(u"IANFID"_s)->SetValue(anfId);
  cdsCedRegs->FieldByName(u"IMESID"_s)->SetAsInteger(month);
  cdsCedRegs->FieldByName(u"ICOTID"_s)->SetAsInteger(cotId);
  for (const QString &n : {u"FREGSTOTALELORDO"_s, u"FREGSTOTRITPADIP"_s, u"FREGSTOTRITPAAMM"_s, u"FREGSTOTRITERA"_s,
                           u"FREGSTOTRITVARIE"_s, u"FREGSTOTALENETTO"_s, u"FREGSTOTACCONTI"_s})
    setCur(*cdsCedRegs, n, Currency());
  cdsCedRegs->Post();
  GetPosizioneINAIL(*cdsCedRegs);
  GetPosizioneINPS(*cdsCedRegs);
}

void TdmZunFondCalcola::apriPersonaCedolino(int acomId) {
  TZqQuery &a = Istruzione(u"QRY_ACOM_CALC"_s);
  a.SetParam(u"IACOMID"_s, acomId);
  xqcAcom->Close();
  TzunCorsaCalcolo::ApriPosizione(a, *xqcAcom);
  ResetRequired(*xqcAcom);
  xqcAcom->First();
  if (xqcAcom->IsEmpty())
    throw EMevCalcola(u"Dati retributivi %1 non trovati."_s.arg(acomId));
  controllaPosizione(*xqcAcom);
}

int TdmZunFondCalcola::apriVariazioneCedolino(int acomId, const QVariant &anfId, int month, int cotId) {
  TZqQuery &v = Istruzione(u"QRY_CED_VARM"_s);
  v.SetParam(u"IACOMID"_s, acomId);
  v.SetParam(u"IANFID"_s, anfId);
  v.SetParam(u"IMESID"_s, month);
  v.SetParam(u"ICOTID"_s, cotId);
  cdsVarm->Close();
  v.OpenInto(*cdsVarm);
  ResetRequired(*cdsVarm);
  cdsVarm->First();
  m_nuova = cdsVarm->IsEmpty();
  TZqClientDataSet accounts;
  TzunCalcola::OpenContiCot(accounts, cotId);
  accounts.First();
  if (m_nuova) {
    cdsVarm->Append();
    // The line sets of id -1 are the code templates alone: nothing stored is read.
    cdsVarm->FieldByName(u"IVARMID"_s)->SetAsInteger(-1);
    cdsVarm->FieldByName(u"ICOTID"_s)->SetAsInteger(cotId);
  } else {
    cdsVarm->Edit();
  }
  if (!accounts.IsEmpty()) {
    cdsVarm->FieldByName(u"ICNTID"_s)->SetValue(accounts.FieldByName(u"ICNTID"_s)->Value());
    cdsVarm->FieldByName(u"ISCNTID"_s)->SetValue(accounts.FieldByName(u"ISCNTID"_s)->Value());
    if (!hasValue(*cdsVarm, u"ICOSID"_s))
      cdsVarm->FieldByName(u"ICOSID"_s)->SetValue(accounts.FieldByName(u"ICOSID"_s)->Value());
  }
  const int cosId = intOpt(*cdsVarm, u"ICOSID"_s);
  if (intOpt(*cdsVarm, u"IVARMRIRPID"_s) <= 0)
    cdsVarm->FieldByName(u"IVARMRIRPID"_s)->SetAsInteger(TzunCalcolaFond::GetCodiceTipoCompenso(cotId));
  if (m_nuova)
    InitVariazione(*cdsVarm, *xqcAcom, month, cosId == COS_IIS ? COS_IIS : COS_STIPENDIO);
  cdsVarm->Post();
  return cosId;
}

void TdmZunFondCalcola::testataDaVariazione() {
  cdsCedRegs->Edit();
  for (const auto &[to, from] : {std::pair{u"LREGSCHIUSURA"_s, u"LVARMCHIUSURA"_s},
                                 {u"IREGSGIORNI"_s, u"IVARMGIORNI"_s},
                                 {u"IREGSGIORNITFR"_s, u"IVARMGIORNITFR"_s},
                                 {u"DREGSDAL"_s, u"DVARMDAL"_s},
                                 {u"DREGSAL"_s, u"DVARMAL"_s}})
    cdsCedRegs->FieldByName(to)->SetValue(cdsVarm->FieldByName(from)->Value());
  cdsCedRegs->Post();
}

void TdmZunFondCalcola::leggiVociCedolino() {
  TZqQuery &q = Istruzione(u"QRY_VACR"_s, u"SELECT"_s);
  q.SetParam(u"IVARMID"_s, cdsVarm->FieldByName(u"IVARMID"_s)->Value());
  cdsVacr->Close();
  q.OpenInto(*cdsVacr);
  ResetRequired(*cdsVacr);
}

void TdmZunFondCalcola::vociCedolino(TZqClientDataSet &runParams, int cosId) {
  leggiVociCedolino();
  if (m_nuova)
    CreaVociDaAsti(*cdsVarm, *cdsVacr, *xqcAcom, cosId == COS_IIS ? COS_IIS : COS_STIPENDIO);
  Anno().AddVociEsoneroIVS(*cdsVacr);
  cdsCedRegs->Edit();
  BuildNoteCedolino(*cdsCedRegs, runParams, *cdsVarm);
  cdsCedRegs->Post();
  cdsVarm->First();
}

void TdmZunFondCalcola::righeVociCedolino() {
  if (m_nuova) {
    CalcRitenuteVoci(*cdsVarm, *cdsVacr, false, *xqcAcom);
    return;
  }
  TZqQuery &q = Istruzione(u"QRY_VACR_FOND_VARR"_s);
  q.SetParam(u"IVARMID"_s, intOf(*cdsVarm, u"IVARMID"_s));
  cdsVarrTutte->Close();
  cdsVarrTutte->ClearFieldDefs();
  q.OpenInto(*cdsVarrTutte);
  ResetRequired(*cdsVarrTutte);
}

void TdmZunFondCalcola::lordoCedolino() {
  Currency gross;
  for (cdsVacr->First(); !cdsVacr->Eof(); cdsVacr->Next())
    if (intOpt(*cdsVacr, u"LCOMRTRATTENUTA"_s) == 0)
      gross += curOpt(*cdsVacr, u"FVACRLORDO"_s);
  if (gross.isZero())
    throw EMevCalcola(u"Compenso nullo"_s);
  cdsCedRegs->Edit();
  setCur(*cdsCedRegs, u"FREGSTOTALELORDO"_s, gross);
  cdsCedRegs->Post();
}

void TdmZunFondCalcola::ritenuteVarieCedolino() {
  if (!xqcRerv->Active()) {
    TZqQuery &q = Istruzione(u"QRY_RERV_VARM"_s);
    q.SetParam(u"IVARMID"_s, intOf(*cdsVarm, u"IVARMID"_s));
    q.OpenInto(*xqcRerv);
    ResetRequired(*xqcRerv);
  }
  Currency various;
  for (xqcRerv->First(); !xqcRerv->Eof(); xqcRerv->Next())
    various += curOpt(*xqcRerv, u"FRERVRITENUTA"_s);
  cdsCedRegs->Edit();
  setCur(*cdsCedRegs, u"FREGSTOTRITVARIE"_s, various);
  cdsCedRegs->Post();
}

void TdmZunFondCalcola::conguaglioEBonusCedolino(int cosId) {
  xqcCong->Close();
  OpenConguaglioVariazione(*cdsVarm, *xqcCong);
  if (cosId != COS_IIS) {
    if (!xqcADet->Active())
      OpenDetrazioniVariazione(*cdsVarm, *xqcADet);
    xqcADet->First();
    if (!xqcADet->IsEmpty())
      AddVoceBonusStraordinario(*xqcADet, *cdsVacr, *cdsCedRegs);
  }
  Anno().CalcBonus2022(*qquAppoggio, *xqcAcom, *cdsVacr, *cdsCedRegs, *cdsVarrTutte);
}

void TdmZunFondCalcola::nettoCedolino() {
  TZqClientDataSet *adjustment = xqcCong->IsEmpty() ? nullptr : xqcCong;
  const Currency net = TzunCalcola::CalcNettoVariazione(*xqcVarr, xqcRerv, adjustment, cdsVacr,
                                                        curOpt(*cdsCedRegs, u"FREGSTOTALELORDO"_s));
  cdsCedRegs->Edit();
  setCur(*cdsCedRegs, u"FREGSTOTALENETTO"_s, net);
  cdsCedRegs->Post();
}

void TdmZunFondCalcola::BuildCedolino(TZqClientDataSet &run, TZqClientDataSet &runParams) {
  TzunCorsaCalcolo::Passo tr;
  const int acomId = intOf(run, u"IACOMID"_s);
  const int month = intOf(run, u"IMESID"_s);
  const int cotId = intOf(run, u"ICOTID"_s);
  const QVariant anfId = run.FieldByName(u"IANFID"_s)->Value();

  // 1. The header.
  apriTestataCedolino(acomId, anfId, month, cotId);
  // 2. The variation, stored or new; the person.
  apriPersonaCedolino(acomId);
  const int cosId = apriVariazioneCedolino(acomId, anfId, month, cotId);
  // 3. The header takes the variation's days and dates.
  testataDaVariazione();
  // 4. Items.
  vociCedolino(runParams, cosId);
  // 5. Nothing to pay.
  if (cdsVacr->IsEmpty())
    throw EMevCalcola(u"Compenso nullo"_s);
  // 6. Per-item lines.
  righeVociCedolino();
  // 7. The gross; nothing to pay is refused before the withholdings are stored.
  lordoCedolino();
  // 8. Withholdings; a stored variation's items are read again, since the
  // calculation may have added its computed items.
  CalcRitenuteVariazione(*cdsVarm, *cdsVacr, 0, cdsVarrTutte, *xqcAcom);
  if (!m_nuova)
    leggiVociCedolino();
  // 9. Various withholdings.
  ritenuteVarieCedolino();
  // 10-11. Contribution lines of the payslip and the totals.
  righeContributiCedolino();
  totaliCedolino();
  // 12. Adjustment, deductions, bonuses.
  conguaglioEBonusCedolino(cosId);
  // 13. The net.
  nettoCedolino();
  // 14. INPS data.
  if (!xqcVain->Active())
    apriDatiINPS(intOf(*cdsVarm, u"IVARMID"_s));
  tr.Commit();
}

// ---- registration

void TdmZunFondCalcola::RegistraVariazione(TZqClientDataSet &run, TZqClientDataSet &person, TZqClientDataSet *payslip,
                                           TZqClientDataSet &runParams) {
  ZQ_ASSERT(attivo(cdsCedRegs) && attivo(cdsVarm) && intOf(*cdsCedRegs, u"IACOMID"_s) == intOf(run, u"IACOMID"_s) &&
                intOf(*cdsCedRegs, u"IMESID"_s) == intOf(run, u"IMESID"_s),
            u"Registrazione senza cedolino calcolato (zunMFondCalcola)"_s);
  // The earlier registration goes only when the new one is complete.
  TzunCorsaCalcolo::Passo tr;
  TZqQuery work;
  TzunCalcola::DeleteRegistrazione(work, *cdsCedRegs);
  Scritto(u"QRY_REGS_DEL"_s);

  const QVariant project = valOpt(runParams, u"IVPROID"_s);
  TzunCalcolaFond::Classe().InsertRegistrazione(
      work, *cdsCedRegs, false, intOpt(runParams, u"IREGSGRUPPO"_s), intOpt(*cdsVarm, u"LVARMPARTTIME"_s) == 1 ? 1 : 0,
      false, project.isNull() ? 0 : project.toInt(), 0, person, *cdsCedRegs, *cdsVarm);
  if (cdsCedRegs->State() != TZqDataSetState::Browse)
    cdsCedRegs->Post();
  Scritto(u"QRY_REGS_INS"_s);
  const int regsId = intOf(*cdsCedRegs, u"IREGSID"_s);

  InsertVociRegistrazione(*cdsVacr, *cdsCedRegs);
  // The payment's lines and the lines of every item, in one batch of rows.
  const auto righe = copiaPerRegistro(*xqcVarr);
  const auto righeVoci = copiaPerRegistro(*cdsVarrTutte);
  InsertRitenuteVariazione({righe.get(), righeVoci.get()}, cdsCedRegs);

  if (intOpt(*cdsVarm, u"ICOSID"_s) != COS_IIS) {
    if (attivo(xqcADet) && !xqcADet->IsEmpty()) {
      xqcADet->First();
      TzunCalcola::InsertDetrazioni(*xqcADet, cdsCedRegs, work);
      Scritto(u"QRY_ADET"_s);
    }
    // The register's withholdings carry the registration (a later calculation
    // of the variation never removes them) and the stored variation they came
    // from (its next calculation takes its fixed dues again).
    if (attivo(xqcRerv)) {
      const QVariant varmId = m_nuova ? QVariant() : cdsVarm->FieldByName(u"IVARMID"_s)->Value();
      TZqQuery &q = Istruzione(u"QRY_RERV_INS"_s);
      for (xqcRerv->First(); !xqcRerv->Eof(); xqcRerv->Next()) {
        q.SetParam(u"IACOMID"_s, intOf(*cdsCedRegs, u"IACOMID"_s));
        q.SetParam(u"IRITVID"_s, xqcRerv->FieldByName(u"IRITVID"_s)->Value());
        q.SetParam(u"IREGSID"_s, regsId);
        q.SetParam(u"IVARMID"_s, varmId);
        for (const QString &n : {u"FRERVIMPONIBILE"_s, u"FRERVALIQUOTA"_s, u"FRERVRITENUTA"_s})
          q.SetParam(n, xqcRerv->FieldByName(n)->Value());
        q.SetParam(u"IMESID"_s, intOf(*cdsCedRegs, u"IMESID"_s));
        q.SetParam(u"ICOTID"_s, intOf(*cdsCedRegs, u"ICOTID"_s));
        q.Exec();
      }
      Scritto(u"QRY_RERV_INS"_s);
    }
    CalcPeriodiVariazione(*cdsVarm, person, intOpt(*cdsCedRegs, u"IREGSGIORNI"_s));
    if (!xqcVape->IsEmpty()) {
      TZqQuery periods;
      TzunCalcolaFond::SavePeriodi(*xqcVape, xqcVard, periods, regsId);
      Scritto(u"QRY_VAPE"_s);
    }
    if (attivo(xqcVain) && !xqcVain->IsEmpty()) {
      TZqQuery &q = Istruzione(u"QRY_VAIN_INS"_s);
      TzunCalcolaFond::SaveDatiINPS(*xqcVain, cdsCedRegs, q, u"QRY_VAIN_INS"_s);
      Scritto(u"QRY_VAIN_INS"_s);
    }
    const bool adjusted = intOpt(*cdsCedRegs, u"IREGSRIRPID"_s) == 2 && attivo(xqcCong) && !xqcCong->IsEmpty();
    if (adjusted) {
      xqcCong->First();
      TzunCalcola::InsertConguaglio(*xqcCong, nullptr, work, cdsCedRegs);
      Scritto(u"QRY_CONG"_s);
      rateAddizionali::Scrivi(*xqcCong, intOf(*cdsCedRegs, u"IACOMID"_s), intOf(*cdsCedRegs, u"IMESID"_s), regsId);
    }
    TzunCalcola::UpdateAliquotaMassima(*xqcVarr, adjusted ? xqcCong : nullptr, work, person);
  }
  if (payslip)
    InsertCedolinoRegistrazione(*cdsCedRegs, *payslip);
  tr.Commit();
}

// ---- periods of a variation

void TdmZunFondCalcola::CalcPeriodiVariazione(TZqClientDataSet &variation, TZqClientDataSet &person, int days) {
  const int varmId = intOpt(variation, u"IVARMID"_s);
  TZqQuery &q = Istruzione(u"QRY_CHIUSURA_VAPE_CALC"_s);
  q.SetParam(u"IVARMID"_s, varmId);
  xqcVape->Close();
  q.OpenInto(*xqcVape);
  ResetRequired(*xqcVape);
  for (xqcVape->First(); !xqcVape->Eof(); xqcVape->Next())
    TzunCalcolaFond::CalcOrarioEffettivo(*xqcVape, false, true, &person);
  bool appointment = false;
  if (xqcVape->IsEmpty() && intOpt(variation, u"IVARMGIORNI"_s) > 0) {
    const int month = intOf(variation, u"IMESID"_s);
    xqcVape->Append();
    TzunCalcolaFond::CopyDatiAstiPeriodo(*xqcVape, person, month, &days);
    xqcVape->FieldByName(u"IMESID"_s)->SetAsInteger(month);
    xqcVape->FieldByName(u"IQARID"_s)->SetValue(person.FieldByName(u"IQARID"_s)->Value());
    xqcVape->FieldByName(u"IVAPEOREPREVISTE"_s)->SetValue(person.FieldByName(u"IACOMOREPREVISTE"_s)->Value());
    xqcVape->FieldByName(u"DVAPEDAL"_s)->SetValue(variation.FieldByName(u"DVARMDAL"_s)->Value());
    xqcVape->FieldByName(u"DVAPEAL"_s)->SetValue(variation.FieldByName(u"DVARMAL"_s)->Value());
    xqcVape->Post();
    TzunCalcolaFond::CalcOrarioEffettivo(*xqcVape, false, true, &person);
    TZqClientDataSet salary;
    TzunCalcola::OpenAstiCalc(salary, intOf(person, u"IACOMID"_s), month);
    salary.First();
    appointment = !salary.IsEmpty() && intOpt(salary, u"LASTIMATSCOPNOMINA"_s) == 1;
  }
  xqcVard->Close();
  xqcVape->First();
  const bool stored = !xqcVape->IsEmpty() && intOpt(*xqcVape, u"IVAPEID"_s) > 0;
  if (!stored && !appointment)
    return;
  TZqQuery &r = Istruzione(u"QRY_CEDOLINO_VARD"_s, QString(), {u" AND VAPE.IVARMID=:IVARMID"_s});
  r.SetParam(u"IVARMID"_s, varmId);
  r.OpenInto(*xqcVard);
  ResetRequired(*xqcVard);
  if (xqcVard->IsEmpty() && appointment) {
    // An appointment to the end of the lessons is paid on its yearly stretch.
    xqcVard->Append();
    xqcVard->FieldByName(u"ITACOID"_s)->SetAsInteger(5);
    xqcVard->FieldByName(u"IVARDGIORNIORE"_s)->SetValue(xqcVape->FieldByName(u"IVAPEGIORNI"_s)->Value());
    xqcVard->Post();
  }
}

// ---- year-end adjustment

void TdmZunFondCalcola::CalcConguaglio(TZqClientDataSet &variation, TZqClientDataSet &person, bool ask,
                                       TZqClientDataSet &items) {
  const int varmId = intOf(variation, u"IVARMID"_s);
  rateAddizionali::ControllaMeseConguaglio(intOf(variation, u"IACOMID"_s), intOf(variation, u"IMESID"_s));
  // The old adjustment and its kind go only when the new one is stored.
  TzunCorsaCalcolo::Passo tr;
  xqcCong->Close();
  OpenConguaglioVariazione(variation, *xqcCong);
  QVariant kept[std::size(kDatiPrecedenti)];
  if (!xqcCong->IsEmpty()) {
    if (!ask)
      return;
    if (ZqMessageDlg(u"Conguaglio già calcolato. Eseguire il ricalcolo ?"_s, TZqMsgDlgType::Warning, mbYes | mbNo,
                     mbNo) != IDYES)
      return;
    xqcCong->First();
    for (size_t i = 0; i < std::size(kDatiPrecedenti); ++i)
      kept[i] = xqcCong->FieldByName(QString::fromLatin1(kDatiPrecedenti[i]))->Value();
    TZqQuery &del = Istruzione(u"QRY_VARM_CONG_DEL"_s);
    del.SetParam(u"IVARMID"_s, varmId);
    del.Exec();
    Scritto(u"QRY_VARM_CONG_DEL"_s);
    xqcCong->Close();
    OpenConguaglioVariazione(variation, *xqcCong);
  }
  xqcCong->Append();
  xqcCong->FieldByName(u"IVARMID"_s)->SetAsInteger(varmId);
  xqcCong->FieldByName(u"IACOMID"_s)->SetValue(variation.FieldByName(u"IACOMID"_s)->Value());
  xqcCong->FieldByName(u"IMESID"_s)->SetValue(variation.FieldByName(u"IMESID"_s)->Value());
  for (size_t i = 0; i < std::size(kDatiPrecedenti); ++i) {
    TZqField *f = xqcCong->FieldByName(QString::fromLatin1(kDatiPrecedenti[i]));
    if (kept[i].isValid() && !kept[i].isNull())
      f->SetValue(kept[i]);
    else if (f->DataType() == TZqFieldType::Integer)
      f->SetAsInteger(0);
    else
      f->SetAsCurrency(Currency());
  }
  if (ask)
    ChiediDatorePrecedente(*xqcCong);
  xqcCong->Post();

  OpenPeriodiVariazione(variation, *xqcVarr);
  editaSeServe(variation);
  variation.FieldByName(u"IVARMRIRPID"_s)->SetAsInteger(2);
  variation.Post();
  UpdateCongVariazione(varmId, 2);

  OpenDetrazioniConguaglio(variation, *xqcAdetCong, u"QRY_ADET"_s);
  if (!hasValue(*xqcAdetCong, u"IADETID"_s)) {
    // A person without a deductions row has no children to find; the row is never stored.
    xqcAdetCong->Edit();
    xqcAdetCong->FieldByName(u"IADETID"_s)->SetAsInteger(-1);
    xqcAdetCong->Post();
  }
  CalcConguaglioPagamento(person, variation, *qquCongPrec, *xqcCong, items, *xqcAdetCong, *xqcVarr);
  if (xqcCong->State() != TZqDataSetState::Browse)
    xqcCong->Post();
  xqcCong->First();

  TZqQuery work;
  const Currency credit = curOpt(*xqcCong, u"FCONGBONUS66"_s);
  if (!credit.isZero())
    TzunCalcola::InsertVoceBonus(work, variation, credit);
  const Currency cut = curOpt(*xqcCong, u"FCONGTAGLIO_CUNEO_FISC"_s);
  if (!cut.isZero())
    TzunCalcola::InsertVoceVariazione(work, variation, dblOf(*xqcCong, u"FCONGTAGLIO_CUNEO_FISC_PERC"_s), cut, 5,
                                      COMR_TAGLIO_CUNEO);
  Scritto(u"QRY_VACR_COMR_UPD"_s);

  TzunCalcola::InsertConguaglio(*xqcCong, &variation, work, nullptr);
  Scritto(u"QRY_CONG"_s);
  tr.Commit();
}
