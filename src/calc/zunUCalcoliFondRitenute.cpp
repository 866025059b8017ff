// Basic pay: the withholding lines of the items and of the variation (rates,
// taxables from the grid, amounts, IRPEF taxable, useful days, strike, INPS minimum).
#include "MevCExcept.h"
#include "MevCRitenute.h"
#include "MevCVoci.h"
#include "MevUCampi.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqQuery.h"
#include "zunMFpcCalcola.h"
#include "zunUCalcoliFond.h"

using namespace Qt::StringLiterals;
using namespace campi;

namespace {

constexpr int RICE_COD_FPC_2 = 15; // second pension-fund line, reduced as 14
constexpr int TACO_SCIOPERO = 2;   // absence type whose reductions the strike share follows

// The type under which grid and absence rows list a line.
int tipoMappato(int type) {
  if (type == RICE_COD_INPS_PT)
    return RICE_COD_INPS_OI;
  if (type == RICE_COD_FPC_2)
    return RICE_COD_FPC;
  return type;
}

void edit(TZqClientDataSet &ds) {
  if (ds.State() != TZqDataSetState::Edit && ds.State() != TZqDataSetState::Insert)
    ds.Edit();
}

Currency floor0(Currency c) {
  return c < Currency() ? Currency() : c;
}

} // namespace

void TzunCalcolaFond::SetImponibileRitenutaTipo(TZqClientDataSet &lines, int type, Currency amount) {
  if (type == 0 || !LocateCodice(lines, u"IRICEID"_s, type))
    return;
  lines.Edit();
  setCur(lines, u"FVARRIMPONIBILE"_s, amount);
  setCur(lines, u"FVARRIMPONIBILEDIP"_s, amount);
  lines.Post();
}

void TzunCalcolaFond::AssignPeriodoDMA(TZqQuery &query, TZqClientDataSet &variation) const {
  query.SetParamIfPresent(u"DREGSDMADAL"_s, valOpt(variation, u"DVARMDMADAL"_s));
  query.SetParamIfPresent(u"DREGSDMAAL"_s, valOpt(variation, u"DVARMDMAAL"_s));
}

void TzunCalcolaFond::SetAliquotaRitenuta(TZqClientDataSet &line, TZqClientDataSet &rates, TZqClientDataSet &variation,
                                          TZqClientDataSet &person, const TzunCampiAliquote *) const {
  if (!IsRitenutaInGriglia(line, rates))
    return;
  const int type = intOf(line, u"IRICEID"_s);
  if (type == RICE_COD_INPDAP) {
    // The person's INPDAP bracket counts rows forward from the first INPDAP row.
    LocateCodice(rates, u"IRICEID"_s, RICE_COD_INPDAP);
    const TZqBookmark first = rates.GetBookmark();
    for (int step = intOpt(person, u"IACOMSCAINPDAP"_s) - 1; step > 0 && !rates.Eof(); --step)
      rates.Next();
    if (rates.Eof() || intOf(rates, u"IRICEID"_s) != RICE_COD_INPDAP)
      rates.GotoBookmark(first);
  }
  if (type == RICE_COD_FPC || type == RICE_COD_FPC_2) {
    if (TdmZunFpcCalcola *fpc = dmZunFpcCalcola())
      fpc->SetAliquoteFondo(line, &variation, &person);
    return;
  }
  edit(line);
  if (intOpt(line, u"ITVCOIDDIP"_s) > 0)
    setDbl(line, u"FVARRALIQUOTADIP"_s, dblOf(rates, u"FRICAALIQUOTADIP"_s));
  if (intOpt(line, u"ITVCOIDAMM"_s) > 0)
    setDbl(line, u"FVARRALIQUOTAAMM"_s, dblOf(rates, u"FRICAALIQUOTAAMM"_s));
}

bool TzunCalcolaFond::IsRitenutaApplicabile(TZqClientDataSet *row, TZqClientDataSet &line, bool partTime,
                                            TZqClientDataSet *person, TZqClientDataSet *variation) {
  if (row) {
    if (TZqField *f = row->FindField(u"LVARMPARTTIME"_s))
      partTime = f->AsInteger() == 1;
    else if (TZqField *g = row->FindField(u"LVAPEPARTTIME"_s))
      partTime = g->AsInteger() == 1;
  }
  const int type = intOf(line, u"IRICEID"_s);
  if (type == RICE_COD_INPS_OI)
    return !partTime;
  if (type == RICE_COD_INPS_PT)
    return partTime;
  if (hasValue(line, u"IFPCID"_s)) {
    TdmZunFpcCalcola *fpc = dmZunFpcCalcola();
    if (!fpc)
      return false;
    // An item row has no month of its own: the variation's month dates the
    // membership, the item's reference date when it has one.
    return variation ? fpc->IsFondoAttivo(variation, row, person) : fpc->IsFondoAttivo(row, nullptr, person);
  }
  return true;
}

void TzunCalcolaFond::SetImponibiliDaGriglia(TZqClientDataSet &lines, TZqClientDataSet &grid, TZqClientDataSet *row,
                                             TZqClientDataSet *person, bool partTime, Currency amount,
                                             TZqClientDataSet *variation) {
  if (lines.Active() && lines.IsEmpty())
    return;
  // The fields once for all the lines: this runs for every item of every
  // registration a calculation touches.
  TZqField *riceId = lines.FieldByName(u"IRICEID"_s);
  TZqField *taxable = lines.FieldByName(u"FVARRIMPONIBILE"_s);
  TZqField *taxableDip = lines.FieldByName(u"FVARRIMPONIBILEDIP"_s);
  TZqField *taxableAmm = lines.FieldByName(u"FVARRIMPONIBILEAMM"_s);
  TZqField *percDip = lines.FieldByName(u"FVARRPERCIMPDIP"_s);
  TZqField *percAmm = lines.FieldByName(u"FVARRPERCIMPAMM"_s);
  TZqField *fixed = lines.FindField(u"LVARRIMPFISSATI"_s);
  TZqField *gridPercDip = nullptr;
  TZqField *gridPercAmm = nullptr;
  for (lines.First(); !lines.Eof(); lines.Next()) {
    const int type = tipoMappato(riceId->AsInteger());
    const TZqBookmark here = lines.GetBookmark();
    const bool found = LocateCodice(grid, u"IRICEID"_s, type);
    lines.GotoBookmark(here);
    lines.Edit();
    if (!found) {
      for (TZqField *f : {taxable, taxableDip, taxableAmm})
        f->SetAsCurrency(Currency());
      percDip->SetAsFloat(0);
      percAmm->SetAsFloat(0);
      lines.Post();
      continue;
    }
    if (!gridPercDip) {
      gridPercDip = grid.FieldByName(u"FCOGRPERCIMPDIP"_s);
      gridPercAmm = grid.FieldByName(u"FCOGRPERCIMPAMM"_s);
    }
    taxable->SetAsCurrency(amount);
    percDip->SetAsFloat(gridPercDip->AsFloat());
    percAmm->SetAsFloat(gridPercAmm->AsFloat());
    if (!fixed || fixed->AsInteger() != 1) {
      taxableDip->SetAsCurrency(amount);
      taxableAmm->SetAsCurrency(amount);
      if (!IsRitenutaApplicabile(row, lines, partTime, person, variation)) {
        for (TZqField *f : {taxable, taxableDip, taxableAmm})
          f->SetAsCurrency(Currency());
        percDip->SetAsFloat(0);
        percAmm->SetAsFloat(0);
      }
    }
    if (percDip->AsFloat() == 0.0)
      taxableDip->SetAsCurrency(Currency());
    if (percAmm->AsFloat() == 0.0)
      taxableAmm->SetAsCurrency(Currency());
    lines.Post();
  }
}

void TzunCalcolaFond::CalcRitenutaLinea(TZqClientDataSet &line) {
  if (intOpt(line, u"LRICEFISSA"_s) != 0)
    return;
  edit(line);
  const Currency dip = CalcPercentualeEsatta(dblOf(line, u"FVARRPERCIMPDIP"_s), curOf(line, u"FVARRIMPONIBILEDIP"_s));
  const Currency amm = CalcPercentualeEsatta(dblOf(line, u"FVARRPERCIMPAMM"_s), curOf(line, u"FVARRIMPONIBILEAMM"_s));
  setCur(line, u"FVARRRITDIP"_s, CalcPercentuale(2, dblOf(line, u"FVARRALIQUOTADIP"_s), dip));
  setCur(line, u"FVARRRITAMM"_s, CalcPercentuale(2, dblOf(line, u"FVARRALIQUOTAAMM"_s), amm));
  line.Post();
}

void TzunCalcolaFond::CalcRitenutePrevidenziali(TZqClientDataSet &lines) {
  for (lines.First(); !lines.Eof(); lines.Next())
    if (IsRitenutaPrevidenziale(lines))
      CalcRitenutaLinea(lines);
}

Currency TzunCalcolaFond::CalcImponibileIrpef(TZqClientDataSet &lines, int /*irpefKind*/, Currency negative,
                                              int irpefType, Currency taxable) const {
  CalcRitenutePrevidenziali(lines);
  Currency withheld;
  for (lines.First(); !lines.Eof(); lines.Next())
    if (IsRitenutaPrevidenziale(lines))
      withheld += curOpt(lines, u"FVARRRITDIP"_s);
  if (withheld > Currency())
    taxable = floor0(taxable - withheld);
  else
    negative += withheld;
  SetImponibileRitenutaTipo(lines, irpefType, floor0(taxable - negative));
  return negative > taxable ? negative - taxable : Currency();
}

Currency TzunCalcolaFond::CalcImponibileNegativo(TZqClientDataSet &items, TZqClientDataSet &lines) {
  Currency sum;
  for (items.First(); !items.Eof(); items.Next()) {
    const Currency gross = curOpt(items, u"FVACRLORDO"_s);
    if (gross >= Currency())
      continue;
    const int item = intOf(items, u"ICOMRID"_s);
    for (int type : {RICE_COD_IRPEF, RICE_COD_IRPEF_AM, RICE_COD_IRPEF_TS}) {
      if (!lines.Locate(u"ICOMRID;IRICEID"_s, QVariantList{item, type}))
        continue;
      const double perc = dblOf(lines, u"FVARRPERCIMPDIP"_s);
      if (perc > 0) {
        sum += CalcPercentuale(2, perc, -gross);
        break;
      }
    }
  }
  return sum;
}

bool TzunCalcolaFond::IsVoceTrattenuta(TZqClientDataSet &items) {
  return intOpt(items, u"LCOMRTRATTENUTA"_s) == 1;
}

Currency TzunCalcolaFond::SumImponibileVoci(TZqClientDataSet &items, TZqClientDataSet &lines, QList<int> *ids,
                                            int type) {
  Currency sum;
  for (items.First(); !items.Eof(); items.Next()) {
    const Currency gross = curOpt(items, u"FVACRLORDO"_s);
    const int item = intOf(items, u"ICOMRID"_s);
    // A deduction is no income: the strike items come off the IRPEF taxable by their gross
    // (SottraiScioperi), never by a share that would first add them to it.
    if (gross <= Currency() || !lines.Locate(u"ICOMRID;IRICEID"_s, QVariantList{item, type}) || IsVoceTrattenuta(items))
      continue;
    const double perc = dblOf(lines, u"FVARRPERCIMPDIP"_s);
    if (perc <= 0)
      continue;
    sum += CalcPercentuale(2, perc, gross);
    if (ids)
      ids->append(item);
  }
  return sum;
}

void TzunCalcolaFond::AddImponibiliChiusura(TZqClientDataSet &items, TZqClientDataSet &lines, int include,
                                            const QList<int> &ids, TZqClientDataSet &target) {
  for (items.First(); !items.Eof(); items.Next()) {
    const int item = intOf(items, u"ICOMRID"_s);
    if ((include == 1 && !ids.contains(item)) || (include == 2 && ids.contains(item)))
      continue;
    for (lines.First(); !lines.Eof(); lines.Next()) {
      if (intOf(lines, u"ICOMRID"_s) != item || !IsRitenutaPrevidenziale(lines))
        continue;
      const int type = intOf(lines, u"IRICEID"_s);
      ZQ_ASSERT(LocateCodice(target, u"IRICEID"_s, type),
                u"Ritenuta %1 mancante nelle righe di destinazione"_s.arg(type));
      target.Edit();
      setCur(target, u"FVARRIMPONIBILEDIP"_s,
             curOpt(target, u"FVARRIMPONIBILEDIP"_s) +
                 CalcPercentualeEsatta(dblOf(lines, u"FVARRPERCIMPDIP"_s), curOpt(lines, u"FVARRIMPONIBILEDIP"_s)));
      setCur(target, u"FVARRIMPONIBILEAMM"_s,
             curOpt(target, u"FVARRIMPONIBILEAMM"_s) +
                 CalcPercentualeEsatta(dblOf(lines, u"FVARRPERCIMPAMM"_s), curOpt(lines, u"FVARRIMPONIBILEAMM"_s)));
      setDbl(target, u"FVARRPERCIMPDIP"_s, 100);
      setDbl(target, u"FVARRPERCIMPAMM"_s, 100);
      // Only an item that bears part of the taxable gives the line its rates: an item the
      // withholding does not take (a 730 row for the pension fund) has none, and coming last it
      // would leave the whole line without a rate.
      if (!curOpt(lines, u"FVARRIMPONIBILEDIP"_s).isZero() || !curOpt(lines, u"FVARRIMPONIBILEAMM"_s).isZero()) {
        setDbl(target, u"FVARRALIQUOTADIP"_s, dblOf(lines, u"FVARRALIQUOTADIP"_s));
        setDbl(target, u"FVARRALIQUOTAAMM"_s, dblOf(lines, u"FVARRALIQUOTAAMM"_s));
      }
      target.Post();
    }
  }
}

void TzunCalcolaFond::ArrotondaImponibili(TZqClientDataSet &lines) {
  for (lines.First(); !lines.Eof(); lines.Next()) {
    const int d = intOpt(lines, u"IRICEDECIMALIIMP"_s);
    if (d == 2)
      continue;
    lines.Edit();
    for (const char *f : {"FVARRIMPONIBILEDIP", "FVARRIMPONIBILEAMM"}) {
      const Currency v = curOpt(lines, QString::fromLatin1(f));
      if (v > Currency())
        setCur(lines, QString::fromLatin1(f), RoundCurrency(d, v));
    }
    lines.Post();
  }
}

void TzunCalcolaFond::SottraiScioperi(TZqClientDataSet &items, Currency &amount) {
  for (int item : {COMR_SCIOPERO_GIORNI, COMR_SCIOPERO_ORE})
    if (items.Locate(u"ICOMRID"_s, item))
      amount = floor0(amount - curOpt(items, u"FVACRLORDO"_s));
}

void TzunCalcolaFond::RiduciImponibileSciopero(TZqClientDataSet &line, Currency amount,
                                               TZqClientDataSet &absenceLines) {
  const int type = tipoMappato(intOf(line, u"IRICEID"_s));
  if (!absenceLines.Locate(u"ITACOID;IRICEID"_s, QVariantList{TACO_SCIOPERO, type}))
    return;
  edit(line);
  const Currency cutDip = CalcPercentuale(2, dblOf(absenceLines, u"FTACORICEDECIMPDIP"_s), amount);
  const Currency cutAmm = CalcPercentuale(2, dblOf(absenceLines, u"FTACORICEDECIMPAMM"_s), amount);
  if (curOpt(line, u"FVARRIMPONIBILEDIP"_s) > Currency())
    setCur(line, u"FVARRIMPONIBILEDIP"_s, floor0(curOpt(line, u"FVARRIMPONIBILEDIP"_s) - cutDip));
  if (curOpt(line, u"FVARRIMPONIBILEAMM"_s) > Currency())
    setCur(line, u"FVARRIMPONIBILEAMM"_s, floor0(curOpt(line, u"FVARRIMPONIBILEAMM"_s) - cutAmm));
  line.Post();
}

void TzunCalcolaFond::CalcGiorniUtiliRiduzioni(TZqClientDataSet &absenceLines, TZqClientDataSet &lines, double days,
                                               int absenceType) {
  CalcGiorniRidotti(absenceLines, lines, 0, days, absenceType);
}

void TzunCalcolaFond::CalcGiorniRidotti(TZqClientDataSet &absenceLines, TZqClientDataSet &lines, double days,
                                        double extraDays, int absenceType) {
  if (days + extraDays <= 0)
    return;
  for (lines.First(); !lines.Eof(); lines.Next()) {
    const int type = tipoMappato(intOf(lines, u"IRICEID"_s));
    if (!absenceLines.Locate(u"ITACOID;IRICEID"_s, QVariantList{absenceType, type}))
      continue;
    const double dDip = dblOf(absenceLines, u"FTACORICEDECIMPDIP"_s);
    const double dAmm = dblOf(absenceLines, u"FTACORICEDECIMPAMM"_s);
    lines.Edit();
    if (dDip > 0) {
      setDbl(lines, u"GIORNI_UTILI_DIP"_s, dblOf(lines, u"GIORNI_UTILI_DIP"_s) - ApplyPercentuale(dDip, extraDays));
      setDbl(lines, u"GIORNI_RIDOTTI_DIP"_s, dblOf(lines, u"GIORNI_RIDOTTI_DIP"_s) + ApplyPercentuale(dDip, days));
    }
    if (dAmm > 0) {
      setDbl(lines, u"GIORNI_UTILI_AMM"_s, dblOf(lines, u"GIORNI_UTILI_AMM"_s) - ApplyPercentuale(dAmm, extraDays));
      setDbl(lines, u"GIORNI_RIDOTTI_AMM"_s, dblOf(lines, u"GIORNI_RIDOTTI_AMM"_s) + ApplyPercentuale(dAmm, days));
    }
    lines.Post();
  }
}

void TzunCalcolaFond::AddGiorniUtili(TZqClientDataSet &lines, double days) {
  for (lines.First(); !lines.Eof(); lines.Next()) {
    lines.Edit();
    if (intOpt(lines, u"ITVCOCODDIP"_s) != 0)
      setDbl(lines, u"GIORNI_UTILI_DIP"_s, dblOf(lines, u"GIORNI_UTILI_DIP"_s) + days);
    if (intOpt(lines, u"ITVCOCODAMM"_s) != 0)
      setDbl(lines, u"GIORNI_UTILI_AMM"_s, dblOf(lines, u"GIORNI_UTILI_AMM"_s) + days);
    lines.Post();
  }
}

void TzunCalcolaFond::ResetImponibiliRitenute(TZqClientDataSet &lines, bool unfix) {
  if (lines.Active() && lines.IsEmpty())
    return;
  // The fields once for all the lines, as for every item of a calculation.
  TZqField *const taxables[] = {lines.FieldByName(u"FVARRIMPONIBILE"_s), lines.FieldByName(u"FVARRIMPONIBILEDIP"_s),
                                lines.FieldByName(u"FVARRIMPONIBILEAMM"_s)};
  TZqField *fixed = unfix ? lines.FieldByName(u"LVARRIMPFISSATI"_s) : nullptr;
  for (lines.First(); !lines.Eof(); lines.Next()) {
    lines.Edit();
    for (TZqField *f : taxables)
      f->SetAsCurrency(Currency());
    if (fixed)
      fixed->SetAsInteger(0);
    lines.Post();
  }
}

bool TzunCalcolaFond::ApplyMinimaleLinea(TZqClientDataSet &line, Currency minimum) {
  const Currency whole = minimum.rounded(0);
  const bool applied = dblOf(line, u"FVARRPERCIMPAMM"_s) > 0 && curOpt(line, u"FVARRIMPONIBILEAMM"_s) < whole;
  Currency extra;
  edit(line);
  if (applied) {
    setCur(line, u"FVARRIMPONIBILEAMM"_s, whole);
    const Currency dip = curOpt(line, u"FVARRIMPONIBILEDIP"_s);
    // The employee taxable stays as it is: the employer pays the employee's share on the difference.
    if (dblOf(line, u"FVARRPERCIMPDIP"_s) > 0 && dip < whole)
      extra = CalcPercentuale(2, dblOf(line, u"FVARRALIQUOTADIP"_s), whole - dip);
  }
  if (TZqField *f = line.FindField(u"LVARRMINIMALEAPPL"_s))
    f->SetAsInteger(applied ? 1 : 0);
  line.Post();
  if (!applied)
    return false;
  CalcRitenutaLinea(line);
  if (extra > Currency()) {
    line.Edit();
    setCur(line, u"FVARRRITAMM"_s, curOpt(line, u"FVARRRITAMM"_s) + extra);
    line.Post();
  }
  return true;
}
