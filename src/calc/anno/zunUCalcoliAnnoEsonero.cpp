// The IVS contribution exemption of 2023-2024 (L. 197/2022, raised from July
// 2023 by DL 48/2023 and in 2024 by L. 213/2023), the working mothers' relief
// of 2024 (L. 213/2023) and the recovery elements that the UniEmens monthly
// declaration needs for them. The exemption lowers the employee's pension
// contribution by a percentage chosen by the month's taxable; it appears on
// the payslip as items 10074 (salary) and 10075 (13th month), the relief as
// item 10077.
#include "MevCExcept.h"
#include "MevCRitenute.h"
#include "MevCVoci.h"
#include "MevUCalcolaAnno.h"
#include "MevUCalcoli.h"
#include "MevUCalcoliSql.h"
#include "MevUCampi.h"
#include "ZqDataSet.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqTransaction.h"
#include "zunCContesto.h"
#include "zunCFamiglieCompenso.h"
#include "zunUCalcoliAnnoClassi.h"

#include <QVariant>
#include <algorithm>

using namespace Qt::StringLiterals;
using namespace campi;

namespace {

// LACOMDISESONEROIVS of the payroll record.
constexpr int ESONERO_DISABILITATO = 1;
constexpr int ESONERO_DECONTRIBUZIONE_MADRI = 2;

constexpr int COMR_BASE_ESONERO = 10076; // counts in the exemption base, not in the month's taxable

// Legal positions of a permanent contract.
constexpr int TNO_TEMPO_INDETERMINATO_1 = 1;
constexpr int TNO_TEMPO_INDETERMINATO_2 = 2;
constexpr int SESSO_FEMMINILE = 2;

const QString kMsgInpsInpdap =
    u"Impossibile applicare il taglio del cuneo fiscale in presenza di ritenute INPS ed ex INPDAP a carico dipendente"_s;
const QString kMsgInpsInpdapMese = u"Impossibile applicare il taglio del cuneo fiscale in presenza di ritenute INPS ed "
                                   u"ex INPDAP a carico dipendente nel mese"_s;
const QString kMsgMadriEsonero = u"Impossibile applicare la decontribuzione madri se nello stesso mese è stato "
                                 u"applicato l'esonero IVS L. 197/2022"_s;
const QString kMsgMadriInpsInpdap = u"Impossibile applicare la decontribuzione madri in presenza di ritenute INPS ed "
                                    u"ex INPDAP a carico dipendente nel mese"_s;
const QString kMsgMadriInps = u"Bonus per madri lavoratrici viene erogato direttamente dall'INPS"_s;
const QString kMsgMadriContratto =
    u"La decontribuzione madri è utilizzabile solo da lavoratrici con contratto a tempo indeterminato"_s;
const QString kMsgVariazioneVecchia =
    u"Variazione creata prima dell'aggiornamento 22.0.6.\r\nPer calcolare l'esonero IVS corretto bisogna cancellare "
    u"la liquidazione e ricrearla.\r\n\r\nSi vuole continuare comunque ?"_s;

bool isCodiceIVS(int code) {
  return code == RICE_COD_INPDAP || code == RICE_COD_INPS_OI || code == RICE_COD_INPS_PT;
}

// Rounds to the decimals of the withholding's taxable; with no line read yet
// (decimals -1) the amount is left as it is.
Currency arrotonda(int decimals, Currency amount) {
  return decimals < 0 ? amount : TMevCalcola::RoundCurrency(std::min(decimals, 4), amount);
}

// The exemption applies only to a whole basic-pay payment.
bool isPagamentoStipendio(TZqClientDataSet &items, TZqClientDataSet &variation) {
  return intOpt(variation, u"ICOSID"_s) == COS_STIPENDIO && !items.Filtered();
}

// Prepares the statement that writes a stored item row.
void preparaAggiornamento(TZqQuery &q) {
  TMevSql::Load(q, u"QRY_VACR_FOND"_s, u"UPDATE"_s);
}

void scriviVoce(TZqQuery *updateQuery, TZqClientDataSet &items, Currency amount, int perc, bool update) {
  items.Edit();
  setCur(items, u"FVACRLORDO"_s, amount);
  setCur(items, u"FVACRLORDOINTERO"_s, amount);
  items.FieldByName(u"FVACRPERCESONEROIVS"_s)->SetAsFloat(perc);
  items.Post();
  if (!update)
    return;
  ZQ_ASSERT(updateQuery, u"Manca l'istruzione di aggiornamento delle voci di esonero"_s);
  updateQuery->SetParam(u"FVACRLORDO"_s, QVariant::fromValue(amount));
  updateQuery->SetParam(u"FVACRLORDOINTERO"_s, QVariant::fromValue(amount));
  updateQuery->SetParam(u"FVACRGIORNIFERIE"_s, QVariant::fromValue(Currency()));
  updateQuery->SetParam(u"FVACRPERCESONEROIVS"_s, double(perc));
  updateQuery->SetParam(u"IVACRID"_s, intOf(items, u"IVACRID"_s));
  updateQuery->Exec();
}

void aggiungiVoce(TZqClientDataSet &items, int item, int userCode) {
  // A payslip carries each exemption item once.
  if (TMevCalcola::LocateCodice(items, u"ICOMRID"_s, item))
    return;
  items.Append();
  items.FieldByName(u"ICOMRID"_s)->SetAsInteger(item);
  items.FieldByName(u"IVACRUSERCODE"_s)->SetAsInteger(userCode);
  items.FieldByName(u"LVACRASSOGGETTATO"_s)->SetAsInteger(1);
  if (TZqField *f = items.FindField(u"LCOMRTRATTENUTA"_s))
    f->SetAsInteger(0);
  items.Post();
}

} // namespace

// ---- 2023: the exemption on salary and 13th month

void TZunCalcolaAnno2023::GetFiltroGruppiComr(QString &text) {
  // Group 6 holds the exemption items.
  text = u" AND COMR.ICOMRGRUPPO IN (%1,%2,%3)"_s.arg(1).arg(2).arg(6);
}

int TZunCalcolaAnno2023::GetPercEsoneroIVS(int item, int month, Currency monthlyTaxable) {
  // A month without taxable, or with a negative one (a recovery), has no exemption.
  if (monthlyTaxable <= Currency())
    return 0;
  const Currency yearly = monthlyTaxable * 13;
  if (yearly > Currency::fromInt(35000))
    return 0;
  int perc = yearly > Currency::fromInt(25000) ? 2 : 3;
  // DL 48/2023: four more points on the salaries of July to December.
  if (item == COMR_ESONERO_IVS_STIP && month > 6)
    perc += 4;
  return perc;
}

void TZunCalcolaAnno2023::GetImponibiliAltreRegistrazioni(int acomId, int month, int cotId, Currency &inpdap,
                                                          Currency &inps) {
  inpdap = Currency();
  inps = Currency();
  TZqQuery q;
  TMevSql::Load(q, u"QRY_REGS_ESONERO_IVS_ALTRI"_s);
  q.SetParam(u"IACOMID"_s, acomId);
  q.SetParam(u"ICOTID"_s, cotId);
  q.SetParam(u"IMESID"_s, month);
  q.SetParam(u"COS_STIPENDIO"_s, COS_STIPENDIO);
  q.SetParam(u"RICE_COD_INPDAP"_s, RICE_COD_INPDAP);
  q.SetParam(u"RICE_COD_INPS_OI"_s, RICE_COD_INPS_OI);
  q.SetParam(u"RICE_COD_INPS_PT"_s, RICE_COD_INPS_PT);
  q.Exec();
  while (q.Next()) {
    const Currency total = Currency::fromVariant(q.Value(u"TOTALE"_s));
    if (q.Value(u"IRICEID"_s).toInt() == RICE_COD_INPDAP)
      inpdap += total;
    else
      inps += total;
  }
}

void TZunCalcolaAnno2023::CalcBasiEsoneroIVS(TZqClientDataSet &, TZqClientDataSet &lines, TZqClientDataSet &person,
                                             TZqClientDataSet &variation, Currency &baseSalary, Currency &base13,
                                             Currency &base10076, int &decimals, int &percSalary, int &perc13) {
  baseSalary = base13 = base10076 = Currency();
  decimals = -1;
  percSalary = perc13 = 0;
  const int choice = intOpt(person, u"LACOMDISESONEROIVS"_s);
  if (choice == ESONERO_DISABILITATO || choice == ESONERO_DECONTRIBUZIONE_MADRI)
    return;

  bool inpdap = false, inps = false;
  for (lines.First(); !lines.Eof(); lines.Next()) {
    const int code = intOf(lines, u"IRICEID"_s);
    if (!isCodiceIVS(code))
      continue;
    const double rate = dblOf(lines, u"FVARRALIQUOTADIP"_s);
    const double percTaxable = dblOf(lines, u"FVARRPERCIMPDIP"_s);
    const Currency taxable = curOf(lines, u"FVARRIMPONIBILEDIP"_s);
    if (rate <= 0 || percTaxable <= 0 || taxable <= Currency())
      continue;
    const Currency share = TMevCalcola::CalcPercentualeEsatta(percTaxable, taxable);
    if (intOpt(lines, u"ICOMRID"_s) == COMR_BASE_ESONERO)
      base10076 += share;
    else if (intOpt(lines, u"ICOMRGRUPPO"_s) == COMR_GRUPPO_TREDICESIMA) {
      if (HasEsoneroIVSTredicesima())
        base13 += share;
    } else
      baseSalary += share;
    (code == RICE_COD_INPDAP ? inpdap : inps) = true;
    decimals = intOpt(lines, u"IRICEDECIMALIIMP"_s);
  }
  // The exemption is recovered on one fund only.
  if (inpdap && inps)
    throw EMevCalcola(kMsgInpsInpdap);

  const int month = intOf(variation, u"IMESID"_s);
  Currency otherInpdap, otherInps;
  GetImponibiliAltreRegistrazioni(intOf(person, u"IACOMID"_s), month, intOf(variation, u"ICOTID"_s), otherInpdap,
                                  otherInps);
  if (otherInpdap > Currency())
    inpdap = true;
  if (otherInps > Currency())
    inps = true;
  if (inpdap && inps)
    throw EMevCalcola(kMsgInpsInpdapMese);

  // The month's pay and the 13th month paid with it are measured apart against
  // the monthly ceiling (INPS circ. 7 of 24 January 2023, par. 3.1: the reduction
  // works on the month's pay within 1,923 or 2,692 euro and, distinctly, on the
  // 13th month within the same amounts): the 13th-month lines count in neither
  // the salary's taxable nor its percentage, and the 13th month's own taxable
  // chooses its percentage.
  const Currency monthly = baseSalary + otherInps + otherInpdap;
  percSalary = GetPercEsoneroIVS(COMR_ESONERO_IVS_STIP, month, monthly);
  perc13 = GetPercEsoneroIVS(COMR_ESONERO_IVS_13, month, base13);
}

bool TZunCalcolaAnno2023::UpdateVoceEsonero(TZqQuery *updateQuery, TZqClientDataSet &items, int item, Currency amount,
                                            int perc, int, bool update) {
  if (!TMevCalcola::LocateCodice(items, u"ICOMRID"_s, item)) {
    // A variation made before the exemption items existed has no row to write.
    if (ZqMessageDlg(kMsgVariazioneVecchia, TZqMsgDlgType::Warning, mbYes | mbNo) == IDYES)
      return false;
    zqAbort();
  }
  if (curOf(items, u"FVACRLORDO"_s) != amount)
    scriviVoce(updateQuery, items, amount, perc, update);
  return true;
}

void TZunCalcolaAnno2023::AzzeraVoceEsonero(TZqQuery *updateQuery, TZqClientDataSet &items, int item, bool update) {
  if (TMevCalcola::LocateCodice(items, u"ICOMRID"_s, item) && !curOf(items, u"FVACRLORDO"_s).isZero())
    scriviVoce(updateQuery, items, Currency(), 0, update);
}

void TZunCalcolaAnno2023::SaveEsoneroIVS(TZqClientDataSet &items, int month, Currency amountSalary, int percSalary,
                                         Currency amount13, int perc13, bool update) {
  // Both items or neither: a refusal on the second takes back the first.
  TZqTransaction tr;
  tr.Start();
  TZqQuery q;
  if (update)
    preparaAggiornamento(q);
  TZqQuery *uq = update ? &q : nullptr;
  if (UpdateVoceEsonero(uq, items, COMR_ESONERO_IVS_STIP, amountSalary, percSalary, month, update))
    UpdateVoceEsonero(uq, items, COMR_ESONERO_IVS_13, amount13, perc13, month, update);
  tr.Commit();
}

void TZunCalcolaAnno2023::ApplyEsoneroIVS(TZqClientDataSet &items, TZqClientDataSet &lines, TZqClientDataSet &person,
                                          TZqClientDataSet &variation, bool update) {
  if (!isPagamentoStipendio(items, variation))
    return;
  Currency baseSalary, base13, base10076;
  int decimals = -1, percSalary = 0, perc13 = 0;
  CalcBasiEsoneroIVS(items, lines, person, variation, baseSalary, base13, base10076, decimals, percSalary, perc13);
  Currency amountSalary, amount13;
  if (percSalary > 0)
    amountSalary =
        TMevCalcola::CalcPercentuale(2, percSalary, arrotonda(decimals, baseSalary) + arrotonda(decimals, base10076));
  if (perc13 > 0)
    amount13 = TMevCalcola::CalcPercentuale(2, perc13, arrotonda(decimals, base13));
  SaveEsoneroIVS(items, intOf(variation, u"IMESID"_s), amountSalary, percSalary, amount13, perc13, update);
}

void TZunCalcolaAnno2023::AddVociEsoneroIVS(TZqClientDataSet &items) {
  aggiungiVoce(items, COMR_ESONERO_IVS_STIP, 420);
  aggiungiVoce(items, COMR_ESONERO_IVS_13, 421);
}

std::unique_ptr<TZqClientDataSet> TZunCalcolaAnno2023::CreateEsoneroIVSDataSet(int month, int cotId, int group) {
  ZQ_ASSERT(CalcolaAnnoCondiviso, u"Regole condivise dell'anno non caricate"_s);
  return CalcolaAnnoCondiviso->CreateEsoneroIVSDataSet(month, cotId, zunAnfIdCorrente(), group);
}

// ---- 2023: UniEmens recovery elements

void TZunCalcolaAnno2023::GetCodiceEsoneroIVS(int item, QString &code, int perc) {
  const bool salary = item == COMR_ESONERO_IVS_STIP;
  switch (perc) {
  case 7:
    code = u"49"_s;
    break;
  case 6:
    code = u"48"_s;
    break;
  case 3:
    code = salary ? u"45"_s : u"47"_s;
    break;
  default:
    code = salary ? u"38"_s : u"40"_s;
    break;
  }
}

Currency TZunCalcolaAnno2023::GetImponibileDaEsonero(int perc, Currency amount) {
  ZQ_ASSERT(perc != 0, u"Percentuale di esonero IVS nulla"_s);
  return amount.mulDiv(100, perc, 2);
}

void TZunCalcolaAnno2023::SetUniemens(TZqClientDataSet &uniemens, const QString &name, const QVariant &value) {
  uniemens.FieldByName(name)->SetValue(value);
}

void TZunCalcolaAnno2023::AddRecuperoSgravi(TZqClientDataSet &uniemens, int month, int item, int perc, Currency amount,
                                            Currency otherTaxable) {
  QString code;
  GetCodiceEsoneroIVS(item, code, perc);
  const bool salary = item == COMR_ESONERO_IVS_STIP;
  const QString prefix = salary ? u"RecuperoSgravi"_s : u"RecuperoSgravi13"_s;
  SetUniemens(uniemens, prefix + u"AnnoRif"_s, Anno());
  SetUniemens(uniemens, prefix + u"MeseRif"_s, month);
  SetUniemens(uniemens, prefix + u"CodiceRecupero"_s, code);
  SetUniemens(uniemens, prefix + u"Importo"_s, QVariant::fromValue(amount));
  if (salary) {
    SetUniemens(uniemens, u"RecuperoSgraviAltroImponibile"_s, QVariant::fromValue(otherTaxable));
  } else {
    // The 13th month's taxable is told apart from the rest of the month's.
    const Currency taxable13 = GetImponibileDaEsonero(perc, amount);
    SetUniemens(uniemens, u"RecuperoSgravi13AltroImponibile"_s, QVariant::fromValue(taxable13));
    SetUniemens(uniemens, u"RecuperoSgraviAltroImponibile"_s, QVariant::fromValue(otherTaxable - taxable13));
  }
}

void TZunCalcolaAnno2023::ScorriEsoneriUniemens(TZqClientDataSet &uniemens, TZqQueryCollection &query,
                                                TZqClientDataSet &person, const QString &filter, int month,
                                                Currency otherTaxable, bool salaryOnly) {
  query.Close();
  query.SetSQL(TMevSql::Text(u"QRY_UNIEMENS_ESONERO_IVS"_s, QString(), {filter}));
  query.SetParam(u"IACOMID"_s, intOf(person, u"IACOMID"_s));
  query.SetParam(u"IMESID"_s, month);
  query.SetParam(u"COMR_ESONERO_IVS_STIP"_s, COMR_ESONERO_IVS_STIP);
  query.SetParam(u"COMR_ESONERO_IVS_13"_s, COMR_ESONERO_IVS_13);
  query.SetParam(u"COMR_ESONERO_IVS_MADRI"_s, COMR_ESONERO_IVS_MADRI);
  query.Open();
  try {
    int previous = 0;
    for (query.First(); !query.Eof(); query.Next()) {
      const int item = intOf(query, u"ICOMRID"_s);
      if (item == COMR_ESONERO_IVS_MADRI)
        throw EMevWarning(u"Esonero IVS madri non gestito."_s);
      if (salaryOnly) {
        if (item == COMR_ESONERO_IVS_13)
          throw EMevWarning(u"Esonero IVS madri non applicabile per l'anno."_s);
        ZQ_ASSERT(item == COMR_ESONERO_IVS_STIP, u"Voce di esonero IVS %1 non prevista"_s.arg(item));
      }
      // One recovery element per item: two percentages in a month have no place in it.
      if (item == previous)
        throw EMevWarning(u"Percentuali diversi di taglio IVS non gestito."_s);
      previous = item;
      AddRecuperoSgravi(uniemens, month, item, qRound(dblOf(query, u"FVACRPERCESONEROIVS"_s)),
                        curOf(query, u"FVACRLORDO"_s), otherTaxable);
    }
  } catch (...) {
    query.Close();
    throw;
  }
  query.Close();
}

void TZunCalcolaAnno2023::AddEsoneroIVSUniemens(TZqClientDataSet &uniemens, TZqQueryCollection &query,
                                                TZqClientDataSet &person, const QString &filter, int month,
                                                Currency otherTaxable) {
  ScorriEsoneriUniemens(uniemens, query, person, filter, month, otherTaxable, false);
}

// ---- 2024: exemption of 6 or 7 points on salary only, or the mothers' relief

int TZunCalcolaAnno2024::GetPercEsoneroIVS(int, int, Currency monthlyTaxable) {
  if (monthlyTaxable <= Currency())
    return 0;
  const Currency yearly = monthlyTaxable * 13;
  if (yearly > Currency::fromInt(35000))
    return 0;
  return yearly > Currency::fromInt(25000) ? 6 : 7;
}

Currency TZunCalcolaAnno2024::GetMaxDecontribuzioneMadri() {
  // L. 213/2023: up to 3,000.00 a year, 250.00 a month.
  return Currency::fromInt(250);
}

bool TZunCalcolaAnno2024::CheckDecontribuzioneMadri(TZqClientDataSet &person, QString &message) {
  const int tno = intOpt(person, u"ITNOID"_s);
  if (intOpt(person, u"ISEXID"_s) == SESSO_FEMMINILE &&
      (tno == TNO_TEMPO_INDETERMINATO_1 || tno == TNO_TEMPO_INDETERMINATO_2)) {
    message.clear();
    return true;
  }
  message = kMsgMadriContratto;
  return false;
}

void TZunCalcolaAnno2024::GetDecontribuzioniMadriAltre(int acomId, int month, int cotId, Currency &relief,
                                                       Currency &exemptions) {
  relief = Currency();
  exemptions = Currency();
  TZqQuery q;
  TMevSql::Load(q, u"QRY_REGS_ESONERO_MADRI_ALTRI"_s);
  q.SetParam(u"IACOMID"_s, acomId);
  q.SetParam(u"ICOTID"_s, cotId);
  q.SetParam(u"IMESID"_s, month);
  q.SetParam(u"COS_STIPENDIO"_s, COS_STIPENDIO);
  q.SetParam(u"COMR_ESONERO_IVS_STIP"_s, COMR_ESONERO_IVS_STIP);
  q.SetParam(u"COMR_ESONERO_IVS_13"_s, COMR_ESONERO_IVS_13);
  q.SetParam(u"COMR_ESONERO_IVS_MADRI"_s, COMR_ESONERO_IVS_MADRI);
  q.Exec();
  while (q.Next()) {
    const Currency total = Currency::fromVariant(q.Value(u"TOTALE"_s));
    if (q.Value(u"ICOMRID"_s).toInt() == COMR_ESONERO_IVS_MADRI)
      relief += total;
    else
      exemptions += total;
  }
}

void TZunCalcolaAnno2024::ApplyDecontribuzioneMadri(TZqClientDataSet &items, TZqClientDataSet &lines,
                                                    TZqClientDataSet &person, TZqClientDataSet &variation,
                                                    bool update) {
  if (!isPagamentoStipendio(items, variation))
    return;
  TZqTransaction tr;
  tr.Start();
  TZqQuery q;
  if (update)
    preparaAggiornamento(q);
  TZqQuery *uq = update ? &q : nullptr;
  // The relief replaces the exemption: an amount left from an earlier choice goes.
  AzzeraVoceEsonero(uq, items, COMR_ESONERO_IVS_STIP, update);
  AzzeraVoceEsonero(uq, items, COMR_ESONERO_IVS_13, update);

  QString message;
  Currency relief;
  if (CheckDecontribuzioneMadri(person, message)) {
    Currency base;
    double rate = 0;
    int decimals = -1;
    bool inpdap = false, inps = false;
    for (lines.First(); !lines.Eof(); lines.Next()) {
      const int code = intOf(lines, u"IRICEID"_s);
      if (!isCodiceIVS(code) || curOf(lines, u"FVARRRITDIP"_s) <= Currency())
        continue;
      base +=
          TMevCalcola::CalcPercentualeEsatta(dblOf(lines, u"FVARRPERCIMPDIP"_s), curOf(lines, u"FVARRIMPONIBILEDIP"_s));
      (code == RICE_COD_INPDAP ? inpdap : inps) = true;
      decimals = intOpt(lines, u"IRICEDECIMALIIMP"_s);
      rate = dblOf(lines, u"FVARRALIQUOTADIP"_s);
    }
    if (inpdap && inps)
      throw EMevCalcola(kMsgInpsInpdap);
    if (!base.isZero() && rate != 0)
      relief = TMevCalcola::CalcPercentuale(2, rate, arrotonda(decimals, base));
  }

  if (!relief.isZero()) {
    const int acomId = intOf(person, u"IACOMID"_s);
    const int month = intOf(variation, u"IMESID"_s);
    const int cotId = intOf(variation, u"ICOTID"_s);
    Currency given, exemptions;
    GetDecontribuzioniMadriAltre(acomId, month, cotId, given, exemptions);
    const Currency room = GetMaxDecontribuzioneMadri() - given;
    if (room > Currency()) {
      relief = std::min(relief, room);
      if (exemptions > Currency())
        throw EMevCalcola(kMsgMadriEsonero);
      Currency otherInpdap, otherInps;
      GetImponibiliAltreRegistrazioni(acomId, month, cotId, otherInpdap, otherInps);
      if (otherInpdap > Currency() && otherInps > Currency())
        throw EMevCalcola(kMsgMadriInpsInpdap);
      UpdateVoceEsonero(uq, items, COMR_ESONERO_IVS_MADRI, relief, 0, month, update);
      tr.Commit();
      return;
    }
  }
  // Nothing due (cap used up, no base, not entitled): an earlier amount must not stay.
  AzzeraVoceEsonero(uq, items, COMR_ESONERO_IVS_MADRI, update);
  tr.Commit();
}

void TZunCalcolaAnno2024::ApplyEsoneroIVS(TZqClientDataSet &items, TZqClientDataSet &lines, TZqClientDataSet &person,
                                          TZqClientDataSet &variation, bool update) {
  if (intOpt(person, u"LACOMDISESONEROIVS"_s) == ESONERO_DECONTRIBUZIONE_MADRI) {
    ApplyDecontribuzioneMadri(items, lines, person, variation, update);
    return;
  }
  if (!isPagamentoStipendio(items, variation))
    return;
  TZqTransaction tr;
  tr.Start();
  TZunCalcolaAnno2023::ApplyEsoneroIVS(items, lines, person, variation, update);
  // The exemption replaces the relief: an amount left from an earlier choice goes.
  TZqQuery q;
  if (update)
    preparaAggiornamento(q);
  AzzeraVoceEsonero(update ? &q : nullptr, items, COMR_ESONERO_IVS_MADRI, update);
  tr.Commit();
}

void TZunCalcolaAnno2024::AddVociEsoneroIVS(TZqClientDataSet &items) {
  TZunCalcolaAnno2023::AddVociEsoneroIVS(items);
  aggiungiVoce(items, COMR_ESONERO_IVS_MADRI, 420);
}

void TZunCalcolaAnno2024::GetCodiceEsoneroIVS(int item, QString &code, int perc) {
  code.clear();
  if (item == COMR_ESONERO_IVS_STIP && perc == 7)
    code = u"49"_s;
  else if (item == COMR_ESONERO_IVS_STIP && perc == 6)
    code = u"48"_s;
  else if (item == COMR_ESONERO_IVS_13)
    code = u"57"_s;
  ZQ_ASSERT(!code.isEmpty(), u"Codice di recupero dell'esonero IVS non previsto (voce %1, %2%)"_s.arg(item).arg(perc));
}

void TZunCalcolaAnno2024::AddRecuperoSgravi(TZqClientDataSet &uniemens, int month, int item, int perc, Currency amount,
                                            Currency otherTaxable) {
  ZQ_ASSERT(item == COMR_ESONERO_IVS_STIP, u"Voce di esonero IVS %1 non prevista"_s.arg(item));
  QString code;
  GetCodiceEsoneroIVS(item, code, perc);
  SetUniemens(uniemens, u"RecuperoSgraviAnnoRif"_s, Anno());
  SetUniemens(uniemens, u"RecuperoSgraviMeseRif"_s, month);
  SetUniemens(uniemens, u"RecuperoSgraviCodiceRecupero"_s, code);
  SetUniemens(uniemens, u"RecuperoSgraviImporto"_s, QVariant::fromValue(amount));
  if (amount == TMevCalcola::CalcPercentuale(2, perc, otherTaxable)) {
    SetUniemens(uniemens, u"RecuperoSgraviAltroImponibile"_s, QVariant::fromValue(otherTaxable));
    return;
  }
  // Part of the month's taxable (the 13th month) had no exemption: it goes in
  // the second element with no amount.
  GetCodiceEsoneroIVS(COMR_ESONERO_IVS_13, code, perc);
  const Currency taxable = GetImponibileDaEsonero(perc, amount);
  SetUniemens(uniemens, u"RecuperoSgravi13AnnoRif"_s, Anno());
  SetUniemens(uniemens, u"RecuperoSgravi13MeseRif"_s, month);
  SetUniemens(uniemens, u"RecuperoSgravi13CodiceRecupero"_s, code);
  SetUniemens(uniemens, u"RecuperoSgraviAltroImponibile"_s, QVariant::fromValue(taxable));
  SetUniemens(uniemens, u"RecuperoSgravi13AltroImponibile"_s, QVariant::fromValue(otherTaxable - taxable));
  SetUniemens(uniemens, u"RecuperoSgravi13Importo"_s, QVariant::fromValue(Currency()));
}

void TZunCalcolaAnno2024::AddEsoneroIVSUniemens(TZqClientDataSet &uniemens, TZqQueryCollection &query,
                                                TZqClientDataSet &person, const QString &filter, int month,
                                                Currency otherTaxable) {
  ScorriEsoneriUniemens(uniemens, query, person, filter, month, otherTaxable, true);
}

// ---- 2025 on: no exemption; INPS pays the mothers' relief itself

void TZunCalcolaAnno2025::ApplyEsoneroIVS(TZqClientDataSet &, TZqClientDataSet &, TZqClientDataSet &person,
                                          TZqClientDataSet &, bool) {
  if (intOpt(person, u"LACOMDISESONEROIVS"_s) == ESONERO_DECONTRIBUZIONE_MADRI)
    throw EMevWarning(kMsgMadriInps);
}

void TZunCalcolaAnno2025::AddVociEsoneroIVS(TZqClientDataSet &) {}

bool TZunCalcolaAnno2025::CheckDecontribuzioneMadri(TZqClientDataSet &, QString &message) {
  message = kMsgMadriInps;
  return false;
}

void TZunCalcolaAnno2025::GetFiltroGruppiComr(QString &text) {
  text = u" AND COMR.ICOMRGRUPPO IN (%1,%2)"_s.arg(1).arg(2);
}
