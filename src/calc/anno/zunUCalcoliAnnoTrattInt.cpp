// The trattamento integrativo and the ulteriore detrazione (DL 3/2020), from
// July 2020: 2020 splits the year (January-June keep the income credit, July-
// December get the new rules on 184 days), 2021 applies them to the whole year,
// 2022 lowers the full limit to 15,000 euro with the capacity rule up to 28,000
// (L. 234/2021), 2024 adds the 75 euro employment-credit increment that the net
// tax test leaves out (D.Lgs. 216/2023).
#include "MevCTipiNomina.h"
#include "MevUCalcoliSql.h"
#include "MevUCampi.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "zunCFamiglieCompenso.h"
#include "zunUCalcoli.h"
#include "zunUCalcoliAnnoClassi.h"

#include <QDate>
#include <algorithm>

using namespace Qt::StringLiterals;
using namespace campi;

namespace {
constexpr int RIRP_SENZA_BONUS = 2;

int intOfCurrency(TZqClientDataSet &ds, const QString &name) {
  return qRound(curOpt(ds, name).toDouble());
}

Currency euro(int units) {
  return Currency::fromInt(units);
}
} // namespace

// ---- period values

int TZunCalcolaAnno2020::GetGiorniTrattIntegrativo() {
  return int(QDate(Anno(), GetMeseInizioTrattIntegrativo(), 1).daysTo(QDate(Anno(), 12, 31))) + 1;
}

int TZunCalcolaAnno2020::GetGiorniRapportoTI(TZqClientDataSet &person) {
  QDate start(Anno(), GetMeseInizioTrattIntegrativo(), 1);
  QDate end(Anno(), 12, 31);
  const QDate from = dateOpt(person, u"DACOMINIRAPP"_s);
  const QDate to = dateOpt(person, u"DACOMFINERAPP"_s);
  if (from.isValid() && from > start)
    start = from;
  if (to.isValid() && to < end)
    end = to;
  return end < start ? 0 : int(start.daysTo(end)) + 1;
}
int TZunCalcolaAnno2021::GetGiorniRapportoTI(TZqClientDataSet &person) {
  return TzunCalcola::GetDurataRapporto(person);
}

int TZunCalcolaAnno2020::GetNumPagateCollNoNBI(TZqQueryCollection &, TZqClientDataSet &person, TZqClientDataSet &) {
  TZqQuery q;
  TMevSql::Load(q, u"QRY_REGS_COLL_PAGATE_NO_NBI"_s);
  q.SetParam(u"IACOMID"_s, intOf(person, u"IACOMID"_s));
  q.SetParam(u"ICOSID"_s, COS_COLLABORATORI);
  q.SetParam(u"IMESID"_s, GetMeseInizioTrattIntegrativo());
  return TMevSql::FirstValue(q, 0).toInt();
}

// The income credit ended in June 2020: nothing of it was paid from July.
int TZunCalcolaAnno2020::GetNumPagateCollNoBonus66(TZqQueryCollection &, TZqClientDataSet &, TZqClientDataSet &) {
  return 0;
}

int TZunCalcolaAnno2020::GetPagheCollTI(TZqQueryCollection &query, TZqClientDataSet &person,
                                        TZqClientDataSet &variation) {
  return std::max(TzunCalcola::GetNumPagheRapporto(person, 0) - GetNumPagateCollNoNBI(query, person, variation), 1);
}
int TZunCalcolaAnno2021::GetPagheCollTI(TZqQueryCollection &, TZqClientDataSet &person, TZqClientDataSet &) {
  return std::max(TzunCalcola::GetNumPagheRapporto(person, 0), 1);
}

void TZunCalcolaAnno2020::GetGiorniPagamento(TZqQueryCollection &, int &days, TZqClientDataSet &variation) {
  days = GetGiorniVariazione(variation);
}

double TZunCalcolaAnno2020::GetQuotaPeriodoTI(TZqQueryCollection &query, TZqClientDataSet &person,
                                              TZqClientDataSet &variation) {
  const int period = GetGiorniTrattIntegrativo();
  if (intOf(person, u"ITNOID"_s) == TNO_COCOCO) {
    const int days = GetGiorniRapportoTI(person);
    if (days <= 0)
      return 0.0;
    const int payments = ChiediNumeroLiquidazioni(person, GetPagheCollTI(query, person, variation));
    return double(days) / payments / period;
  }
  int days = 0;
  GetGiorniPagamento(query, days, variation);
  return double(days) / period;
}

// ---- amounts and limits of the years

Currency TZunCalcolaAnno2020::GetImportoTrattIntegrativo() {
  return euro(600);
}
Currency TZunCalcolaAnno2021::GetImportoTrattIntegrativo() {
  return euro(1200);
}
Currency TZunCalcolaAnno2020::GetSogliaTrattIntegrativo() {
  return euro(28000);
}
Currency TZunCalcolaAnno2022::GetSogliaTrattIntegrativo() {
  return Currency();
}
Currency TZunCalcolaAnno2020::GetSogliaTIPagamento() {
  return GetSogliaTrattIntegrativo();
}
Currency TZunCalcolaAnno2021::GetSogliaTIPiena() {
  return GetSogliaTrattIntegrativo();
}
Currency TZunCalcolaAnno2022::GetSogliaTIPiena() {
  return GetSogliaTI2022();
}
Currency TZunCalcolaAnno2022::GetSogliaTI2022() {
  return euro(15000);
}
Currency TZunCalcolaAnno2022::GetSogliaTI2022Max() {
  return euro(28000);
}

// The increase of the ulteriore detrazione in the 28,000-35,000 bracket: 120 euro for the
// second half of 2020, 240 for 2021; from 2022 the credit has no such bracket.
Currency TZunCalcolaAnno2020::GetQuotaUlterioreDetrazione() {
  return euro(120);
}
Currency TZunCalcolaAnno2021::GetQuotaUlterioreDetrazione() {
  return euro(240);
}
Currency TZunCalcolaAnno2022::GetQuotaUlterioreDetrazione() {
  return Currency();
}

Currency TZunCalcolaAnno2024::GetIncrementoDetrazioneLavDip(int days) {
  if (days <= 0)
    return Currency();
  if (days >= 365)
    return euro(75);
  return euro(75).mulDiv(days, 365, 2);
}

// ---- the credit of a payment

Currency TZunCalcolaAnno2020::CalcBonusIrpef(TZqQueryCollection &query, TZqClientDataSet &deductions,
                                             TZqClientDataSet &person, TZqClientDataSet &variation,
                                             TZqClientDataSet &items, TZqClientDataSet &lines,
                                             TZqClientDataSet *adjustment) {
  if (!IsCreditoAmmesso(person))
    return Currency();
  // The adjustment settles the year; its own variation pays nothing by itself.
  if (adjustment)
    return CalcBonusIrpefCong(*adjustment);
  if (intOpt(variation, u"IVARMRIRPID"_s) == RIRP_SENZA_BONUS)
    return Currency();
  if (HasGiorniDaLuglio() && intOf(variation, u"IMESID"_s) < GetMeseInizioTrattIntegrativo())
    return CalcBonus66Semestre(query, deductions, person, variation, items, lines);
  return CalcTrattIntegrativo(query, deductions, person, variation, items, lines);
}

Currency TZunCalcolaAnno2020::CalcBonus66Semestre(TZqQueryCollection &query, TZqClientDataSet &deductions,
                                                  TZqClientDataSet &person, TZqClientDataSet &variation,
                                                  TZqClientDataSet &items, TZqClientDataSet &lines) {
  // The 2018 credit (960 euro, 24,600 and 26,600) on the days of the payment.
  return TZunCalcolaAnno2019::CalcBonus66(query, deductions, person, variation, items, lines, nullptr);
}

Currency TZunCalcolaAnno2020::CalcTrattIntegrativo(TZqQueryCollection &query, TZqClientDataSet &deductions,
                                                   TZqClientDataSet &person, TZqClientDataSet &variation,
                                                   TZqClientDataSet &items, TZqClientDataSet &lines) {
  if (!IsCreditoAmmesso(person) || HasVociGruppo5(variation))
    return Currency();
  const bool collaborator = intOf(person, u"ITNOID"_s) == TNO_COCOCO;
  int days = 0;
  int divisor = 1;
  if (collaborator) {
    days = GetGiorniRapportoTI(person);
    if (days <= 0)
      return Currency();
    divisor = GetPagheCollTI(query, person, variation);
  } else {
    GetGiorniPagamento(query, days, variation);
  }
  // The increment of the employment credit does not count for the test; a collaborator's
  // payment carries its share of the year's increment, as of the credit.
  Currency increment = GetIncrementoDetrazioneLavDip(days);
  if (divisor > 1)
    increment = increment.mulDiv(1, divisor, 2);
  if (GetImpostaNetta(lines, curOpt(deductions, u"FADETIMPLAVDIP"_s) - increment) <= Currency())
    return Currency();
  const Currency income = GetRedditoAnnuo(person, &lines);
  m_reddito = income;
  if (income > GetSogliaTIPagamento())
    return Currency();
  Currency amount = GetImportoTrattIntegrativo();
  const int period = GetGiorniTrattIntegrativo();
  if (days < period)
    amount = amount.mulDiv(days, period, 2);
  if (collaborator) {
    divisor = ChiediNumeroLiquidazioni(person, divisor);
    if (divisor > 1)
      amount = amount.mulDiv(1, divisor, 2);
  }
  ScriviVoceBonus(person, variation, items, amount);
  return amount;
}

// ---- the year-end adjustment

Currency TZunCalcolaAnno2020::CalcBonusIrpefCong(TZqClientDataSet &adjustment) {
  const Currency net = curOpt(adjustment, u"FCONGRITLORDA"_s) - curOpt(adjustment, u"FCONGIMPLAVDIP"_s);
  if (net <= Currency())
    return Currency();
  const Currency income = curOpt(adjustment, u"FCONGREDDITOCOMP"_s);
  m_reddito = income;
  Currency result = CalcTrattIntegrativoCong(adjustment, net, income);
  if (HasGiorniDaLuglio())
    result += CalcBonus66CongSemestre(adjustment, income);
  return result;
}

Currency TZunCalcolaAnno2020::CalcBonus66CongSemestre(TZqClientDataSet &adjustment, Currency income) {
  const Currency top = GetSogliaBonus66Max();
  if (income >= top)
    return Currency();
  const int days = intOfCurrency(adjustment, u"FCONGGIORNI"_s) - intOpt(adjustment, u"ICONGGIORNI_PART"_s);
  if (days <= 0)
    return Currency();
  // Half the yearly credit for January to June, on the 365 - 184 days the adjustment counts for them.
  Currency amount = GetImportoBonus66().mulDiv(1, 2, 2);
  if (income > GetSogliaBonus66Piena())
    amount = Quota(amount, top - income, euro(2000));
  const int half = 365 - GetGiorniTrattIntegrativo();
  if (days < half)
    amount = amount.mulDiv(days, half, 2);
  return amount;
}

Currency TZunCalcolaAnno2020::CalcTrattIntegrativoCong(TZqClientDataSet &adjustment, Currency, Currency income) {
  if (income > GetSogliaTrattIntegrativo())
    return Currency();
  const int days =
      HasGiorniDaLuglio() ? intOpt(adjustment, u"ICONGGIORNI_PART"_s) : intOfCurrency(adjustment, u"FCONGGIORNI"_s);
  if (days <= 0)
    return Currency();
  Currency amount = GetImportoTrattIntegrativo();
  const int period = GetGiorniTrattIntegrativo();
  if (days < period)
    amount = amount.mulDiv(days, period, 2);
  return amount;
}

Currency TZunCalcolaAnno2022::CalcBonusIrpefCong(TZqClientDataSet &adjustment) {
  const Currency gross = curOpt(adjustment, u"FCONGRITLORDA"_s);
  // Both tests of DL 3/2020 art. 1 name the credits they count: c. 1 the
  // employment credit of TUIR art. 13 c. 1, c. 1-bis that one with those of
  // art. 12 and the listed expenses. The extra deduction of L. 207/2024 art. 1
  // c. 6, which the adjustment adds to the employment credit, is in neither
  // list: it lowers the tax but makes no room for the TI (the Revenue Agency's
  // circ. 4/E of 16 May 2025 sets out c. 4-9 as a measure of their own, apart
  // from the TI).
  const Currency employment = curOpt(adjustment, u"FCONGIMPLAVDIP"_s) - curOpt(adjustment, u"FCONGIMPLAVAGG"_s);
  const Currency increment = GetIncrementoDetrazioneLavDip(intOfCurrency(adjustment, u"FCONGGIORNI"_s));
  if (gross - (employment - increment) <= Currency())
    return Currency();
  // The capacity: the tax left after the employment and family credits (negative when they exceed it).
  const Currency capacity = gross - employment - curOpt(adjustment, u"FCONGIMPCONCAR"_s) -
                            curOpt(adjustment, u"FCONGIMPFIGLICAR"_s) - curOpt(adjustment, u"FCONGIMPALTRICAR"_s);
  const Currency income = curOpt(adjustment, u"FCONGREDDITOCOMP"_s);
  m_reddito = income;
  return CalcTrattIntegrativoCong(adjustment, capacity, income);
}

Currency TZunCalcolaAnno2022::CalcTrattIntegrativoCong(TZqClientDataSet &adjustment, Currency capacity,
                                                       Currency income) {
  const int days = intOfCurrency(adjustment, u"FCONGGIORNI"_s);
  if (income > GetSogliaTI2022Max() || days <= 0)
    return Currency();
  Currency amount = GetImportoTrattIntegrativo();
  // Between the two limits only the credits that the tax cannot absorb are paid, up to the full amount.
  if (income > GetSogliaTI2022())
    amount = capacity > Currency() ? Currency() : std::min(-capacity, amount);
  if (days < 365)
    amount = amount.mulDiv(days, 365, 2);
  return amount;
}

// ---- the ulteriore detrazione

namespace {
// The texts of its look-up at every payment, made once.
const QString kNegativi = u"ITDLAUSERCODE < 0"_s, kDa = u"FTDLASCAGLIONEDA"_s, kA = u"FTDLASCAGLIONEA"_s,
              kDetrazione = u"FTDLADETRAZIONE"_s, kCodice = u"ITDLAUSERCODE"_s;
} // namespace

Currency TZunCalcolaAnno2020::CalcUlterioreDetrazione(TZqClientDataSet &deductions, TZqClientDataSet &person,
                                                      TZqClientDataSet *variation, Currency income) {
  if (Riga(person).IntOpt(TzunRigaCrediti::Bonus66Ecc) != 0)
    return Currency();
  if (Riga(deductions).IntOr(TzunRigaCrediti::LavDip, 1) != 1)
    return Currency();
  if (HasGiorniDaLuglio() && variation && intOf(*variation, u"IMESID"_s) < GetMeseInizioTrattIntegrativo())
    return Currency();
  TScaglione s;
  if (!FindScaglione(m_scaglioni.ulterioreCodice, TabellaLavDip(), kNegativi, income, kDa, kA, kDetrazione, kCodice, s))
    return Currency();
  const Currency result = UlterioreDetrazioneScaglione(s.code, s.value, income);
  ZQ_ASSERT(result >= Currency(), u"Ulteriore detrazione negativa: %1"_s.arg(result.toString(4)));
  return result;
}

Currency TZunCalcolaAnno2020::UlterioreDetrazioneScaglione(int code, Currency value, Currency income) {
  switch (code) {
  case -2: // decreasing to nothing at 40,000
    return value.mulDiv((euro(40000) - income).raw(), euro(5000).raw(), 4);
  case -1: // the bracket value plus the increase, decreasing towards 35,000
    return value + GetQuotaUlterioreDetrazione().mulDiv((euro(35000) - income).raw(), euro(7000).raw(), 4);
  default:
    return value;
  }
}

Currency TZunCalcolaAnno2022::UlterioreDetrazioneScaglione(int, Currency value, Currency) {
  return value;
}

// ---- the employment credits of a payment and of the adjustment

void TZunCalcolaAnno2020::RipartisciDetrazioneLavDip(TZqQueryCollection &query, TZqClientDataSet &deductions,
                                                     TZqClientDataSet &person, TZqClientDataSet *variation,
                                                     int payments) {
  if (!variation) {
    TZunCalcolaAnno::RipartisciDetrazioneLavDip(query, deductions, person, variation, payments);
    return;
  }
  if (deductions.State() == TZqDataSetState::Browse)
    deductions.Edit();
  qint64 num = 0, den = 1;
  GetQuotaGiorniPagamento(person, *variation, num, den);
  Currency credit = curOpt(deductions, u"FADETIMPLAVDIP"_s).mulDiv(num, den, 2);
  Currency extra = curOpt(deductions, u"FADETIMPLAVAGG"_s);
  if (extra > Currency()) {
    extra = extra.mul(GetQuotaPeriodoTI(query, person, *variation), 2);
    setCur(deductions, u"FADETIMPLAVAGG"_s, extra);
    credit += extra;
  }
  setCur(deductions, u"FADETIMPLAVDIP"_s, credit);
}

void TZunCalcolaAnno2020::CalcDetrazioneLavDipCong(TZqClientDataSet &person, TZqClientDataSet &deductions,
                                                   TZqClientDataSet &adjustment) {
  if (deductions.State() == TZqDataSetState::Browse)
    deductions.Edit();
  if (adjustment.State() == TZqDataSetState::Browse)
    adjustment.Edit();
  const int days = intOfCurrency(adjustment, u"FCONGGIORNI"_s);
  Currency credit = curOpt(deductions, u"FADETIMPLAVDIP"_s).mulDiv(days, 365, 2);
  Currency extraInCredit;
  if (credit > Currency()) {
    TZqQueryCollection &table = TabellaLavDip();
    OpenTabella(table, u"QRY_TDLA"_s);
    Currency minimum;
    if (FindScaglione(table, u"ITDLAUSERCODE = 1"_s, curOpt(adjustment, u"FCONGREDDITOCOMP"_s), u"FTDLASCAGLIONEDA"_s,
                      u"FTDLASCAGLIONEA"_s, ColonnaMinimoLavDip(person), minimum) &&
        minimum > credit)
      credit = minimum;
    Currency extra = curOpt(deductions, u"FADETIMPLAVAGG"_s);
    if (extra > Currency()) {
      const int extraDays = HasGiorniDaLuglio() ? intOpt(adjustment, u"ICONGGIORNI_PART"_s) : days;
      extra = extra.mulDiv(extraDays, GetGiorniTrattIntegrativo(), 2);
      setCur(deductions, u"FADETIMPLAVAGG"_s, extra);
      credit += extra;
      extraInCredit = extra;
    }
  }
  // The share of the credit that is the extra deduction, 0 when none: the TI's
  // tests leave it out.
  setCur(adjustment, u"FCONGIMPLAVAGG"_s, extraInCredit);
  setCur(deductions, u"FADETIMPLAVDIP"_s, credit);
  setCur(adjustment, u"FCONGIMPLAVDIP"_s, credit);
}

void TZunCalcolaAnno2020::CalcImponibileCong(TZqClientDataSet &person, TZqClientDataSet &, TZqClientDataSet &adjustment,
                                             TZqClientDataSet *lastAdjustment, TZqClientDataSet *variation,
                                             TZqQueryCollection &query) {
  const int fromMonth = GetMeseInizioTrattIntegrativo();
  int days = 0;
  int fromJuly = 0;
  if (intOf(person, u"ITNOID"_s) == TNO_COCOCO) {
    days = intOpt(person, u"IACOMDURATARAPP"_s);
    fromJuly = GetGiorniRapportoTI(person);
  } else {
    const int own = variation ? GetGiorniVariazione(*variation) : 0;
    days = own + (lastAdjustment ? intOfCurrency(*lastAdjustment, u"FCONGGIORNI"_s) : 0);
    if (variation)
      days += GetGiorniAltreRegistrazioni(query, person, lastAdjustment, *variation, QString());
    if (HasGiorniDaLuglio() && variation && intOf(*variation, u"IMESID"_s) >= fromMonth)
      fromJuly = own + (lastAdjustment ? intOpt(*lastAdjustment, u"ICONGGIORNI_PART"_s) : 0) +
                 GetGiorniAltreRegistrazioni(query, person, lastAdjustment, *variation,
                                             u" AND (REGS.IMESID >= %1)"_s.arg(fromMonth));
  }
  if (adjustment.State() == TZqDataSetState::Browse)
    adjustment.Edit();
  setCur(adjustment, u"FCONGGIORNI"_s, euro(std::min(intOpt(adjustment, u"ICONGGIORNI_P"_s) + days, 365)));
  if (HasGiorniDaLuglio())
    adjustment.FieldByName(u"ICONGGIORNI_PART"_s)
        ->SetAsInteger(std::min(intOpt(adjustment, u"ICONGGIORNI_PART_P"_s) + fromJuly, GetGiorniTrattIntegrativo()));
  const Currency taxable = curOpt(adjustment, u"FCONGIMPONIBILE"_s) + curOpt(adjustment, u"FCONGIMPONIBILE_P"_s);
  setCur(adjustment, u"FCONGIMPONIBILE_T"_s, taxable);
  setCur(adjustment, u"FCONGREDDITOCOMP"_s, std::max(taxable, curOpt(person, u"FACOMREDDITOCOMP"_s)));
  setCur(adjustment, u"FCONGONERIDEDUC"_s, curOpt(person, u"FACOMONERIDEDUC"_s));
  setCur(adjustment, u"FCONGCREDITOIMP"_s, curOpt(person, u"FACOMCREDITOIMP"_s));
}
