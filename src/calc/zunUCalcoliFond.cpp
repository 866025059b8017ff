// Basic pay: the amounts of the salary items over the service periods of a
// month, the absence reductions and the effective hours of a period.
#include "zunUCalcoliFond.h"
#include "MevCExcept.h"
#include "MevCRitenute.h"
#include "MevCTipiIrpef.h"
#include "MevCTipiNomina.h"
#include "MevCVoci.h"
#include "MevUCampi.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZunMOreEccedenti.h"
#include "zunCCalcolaAnno.h"
#include "zunCDialoghiCalcolo.h"

#include <QSet>
#include <cmath>

using namespace Qt::StringLiterals;
using namespace campi;

namespace {

constexpr int TACO_SOSTITUZIONE = 5; // absence type that moves salary and IIS to 10021 and 10034
constexpr int TACO_CALC_SCIOPERO = 1;
constexpr int TACO_CALC_NESSUNA = 2;
constexpr int AIUTO_CCNL_ANNUO = 1;
constexpr int AIUTO_ORE_ECCEDENTI = 2;
constexpr int AIUTO_NOMINA_3 = 3;
constexpr int AIUTO_NOMINA_4 = 4;
constexpr int AIUTO_NOMINA_ANNUALE = 7;
constexpr int AIUTO_UNA_TANTUM = 8;
constexpr int COMR_ORE_ECCEDENTI = 10004;
constexpr int COMR_ORE_ECC_FISSE = 10025;
constexpr int COMR_CCNL_10053 = 10053;
constexpr int COMR_CCNL_10055 = 10055;
// Paid days are kept as exact fractions: a pay percentage has at most five decimals.
constexpr qint64 kScalaGiorni = 10000000;

void edit(TZqClientDataSet &ds) {
  if (ds.State() != TZqDataSetState::Edit && ds.State() != TZqDataSetState::Insert)
    ds.Edit();
}

// The CCNL row of (item, qualification); for the IVC items also a row of the
// item that no qualification owns (the IVC columns listed without an amount).
bool locateCCNL(TZqClientDataSet &ccnl, int item, int qarId) {
  if (!ccnl.Active() || ccnl.IsEmpty())
    return false;
  if (ccnl.Locate(u"ICOMRID;IQARID"_s, QVariantList{item, qarId}))
    return true;
  if (item != COMR_IVC && item != COMR_IVC_VACANZA)
    return false;
  TZqField *it = ccnl.FieldByName(u"ICOMRID"_s);
  TZqField *qar = ccnl.FieldByName(u"IQARID"_s);
  for (ccnl.First(); !ccnl.Eof(); ccnl.Next())
    if (it->AsInteger() == item && qar->IsNull())
      return true;
  return false;
}

// The monthly IVC share of an item through the agreement's percentage (0 without its row).
Currency importoCCNLPerc(TZqClientDataSet &ccnl, int qarId, int item) {
  const TZqBookmark here = ccnl.GetBookmark();
  Currency amount;
  if (locateCCNL(ccnl, item, qarId))
    amount = TMevCalcola::CalcImportoCCNL(ccnl, qarId, item, false);
  if (ccnl.BookmarkValid(here))
    ccnl.GotoBookmark(here);
  return amount;
}

Currency importoCCNL(TZqClientDataSet &ccnl, int qarId, int item, bool &found) {
  found = ccnl.Active() && !ccnl.IsEmpty() && ccnl.Locate(u"ICOMRID;IQARID"_s, QVariantList{item, qarId});
  return found ? curOpt(ccnl, u"FCCNLIMPORTO"_s) : Currency();
}

int minutiEffettivi(TZqClientDataSet &period) {
  if (TZqField *eff = period.FindField(u"ORARIO_EFF"_s); eff && !eff->IsNull())
    return eff->AsInteger();
  return intOpt(period, u"IVAPEORESERVIZIO"_s);
}

// Part time for an item kind: kinds 3 and 4 count only a service below the full chair.
bool isPeriodoParziale(TZqClientDataSet &period, int kind, int plannedHours) {
  if (!TMevCalcola::IsOrarioParziale(period, u"VAPE"_s, plannedHours))
    return false;
  if (kind == RIRP_ALIQUOTA_MASSIMA || kind == RIRP_TASSAZIONE_SEPARATA)
    return intOpt(period, u"IVAPEORESERVIZIO"_s) < plannedHours * 60;
  return true;
}

[[noreturn]] void orarioNonImpostato(TZqClientDataSet &period, TZqClientDataSet *person) {
  throw EMevCalcola(u"%1: orario previsto non impostato nel periodo %2."_s.arg(TzunCalcolaFond::DescPersona(person),
                                                                               TzunCalcolaFond::DescPeriodo(period)));
}

Currency scalaPartTime(Currency amount, TZqClientDataSet &period, int kind, TZqClientDataSet *person) {
  const int planned = intOpt(period, u"IVAPEOREPREVISTE"_s);
  if (!isPeriodoParziale(period, kind, planned))
    return amount;
  if (planned <= 0)
    orarioNonImpostato(period, person);
  return amount.mulDiv(minutiEffettivi(period), qint64(planned) * 60, 4);
}

// The rule of one item for one period, for the item id given (the base item of 10021 and 10034).
Currency importoVoce(TZqClientDataSet &period, int item, int itemKind, Currency ownWhole, TZqClientDataSet *person,
                     const TzunTabelleFond &t) {
  const int qarId = intOf(period, u"IQARID"_s);
  Currency amount;
  bool prorate = true;
  if (t.ccnl && locateCCNL(*t.ccnl, item, qarId)) {
    TZqClientDataSet &ccnl = *t.ccnl;
    amount = curOpt(ccnl, u"FCCNLIMPORTO"_s);
    const int kind = intOpt(ccnl, u"ICOMRAIUTOID"_s);
    if (kind == AIUTO_CCNL_ANNUO) {
      amount = amount.mulDiv(1, 12, 2);
    } else if (item == COMR_IVC) {
      amount = (!person || intOpt(*person, u"LACOMANTICIPOIVC"_s) != 0)
                   ? Currency()
                   : TMevCalcola::CalcImportoCCNL(ccnl, qarId, COMR_IVC, false);
    } else if (item == COMR_IVC_VACANZA) {
      amount = TMevCalcola::CalcImportoCCNL(ccnl, qarId, COMR_IVC_VACANZA, false);
    }
    amount = scalaPartTime(amount, period, kind, person);
  } else if (item == COMR_UNA_TANTUM) {
    ZQ_ASSERT(CalcolaAnnoCorrente, u"Regole annuali non impostate"_s);
    TZqClientDataSet empty;
    amount = CalcolaAnnoCorrente->CalcEmolumentoUnaTantum(t.ccnl ? *t.ccnl : empty, qarId);
    amount = scalaPartTime(amount, period, AIUTO_UNA_TANTUM, person);
  } else if (itemKind == AIUTO_ORE_ECCEDENTI) {
    TZqClientDataSet empty;
    amount = TzunCalcolaFond::CalcImportoOreEccedenti(item, period, t.ccnl ? *t.ccnl : empty);
    prorate = item != COMR_ORE_ECC_FISSE;
  } else {
    if (t.vociAsti && t.vociAsti->Active() && t.vociAsti->Locate(u"ICOMRID"_s, item))
      amount = curOpt(*t.vociAsti, u"FASTRIMPORTO"_s);
    if (amount.isZero())
      amount = ownWhole;
    prorate = false;
  }
  const int days = intOf(period, u"IVAPEGIORNI"_s);
  if (prorate && days != 30)
    return amount.mulDiv(days, 30, 2);
  return amount.rounded(2);
}

bool haSostituzione(TZqClientDataSet &period) {
  for (const auto &[type, days] : TzunCalcolaFond::GetAssenzePeriodo(period))
    if (type == TACO_SOSTITUZIONE && days > 0)
      return true;
  return false;
}

// Puts a subject amount on every line of the item that applies to the period.
void caricaRitenute(TZqClientDataSet &lines, TZqClientDataSet &period, TZqClientDataSet *person, Currency amount) {
  for (lines.First(); !lines.Eof(); lines.Next()) {
    if (!TzunCalcolaFond::IsRitenutaApplicabile(&period, lines, false, person))
      continue;
    lines.Edit();
    setCur(lines, u"FVARRIMPONIBILE"_s, amount);
    setCur(lines, u"FVARRIMPONIBILEDIP"_s, curOpt(lines, u"FVARRIMPONIBILEDIP"_s) + amount);
    setCur(lines, u"FVARRIMPONIBILEAMM"_s, curOpt(lines, u"FVARRIMPONIBILEAMM"_s) + amount);
    lines.FieldByName(u"LVARRIMPFISSATI"_s)->SetAsInteger(1);
    lines.Post();
  }
}

void scriviLordi(TZqClientDataSet &items, Currency reduced, Currency whole) {
  if (curOpt(items, u"FVACRLORDO"_s).isZero() && reduced.isZero() && whole.isZero())
    return;
  edit(items);
  setCur(items, u"FVACRLORDO"_s, reduced);
  setCur(items, u"FVACRLORDOINTERO"_s, whole);
  items.Post();
}

// The ordinary rule: each period's amount, reduced by its absences.
void calcVoce(TZqClientDataSet &periods, TZqClientDataSet &items, TZqClientDataSet *person, TZqClientDataSet &lines,
              const TzunTabelleFond &t, Currency &strike) {
  const int item = intOf(items, u"ICOMRID"_s);
  const int kind = intOpt(items, u"ICOMRAIUTOID"_s);
  const Currency own = curOpt(items, u"FVACRLORDOINTERO"_s);
  const bool subject = intOpt(items, u"LVACRASSOGGETTATO"_s) == 1;
  // 10021 and 10034 are paid as the salary and IIS rows would be.
  int baseItem = item, baseKind = kind;
  Currency baseOwn = own;
  if (item == COMR_RIF_STIPENDIO || item == COMR_RIF_IIS) {
    baseItem = item == COMR_RIF_STIPENDIO ? COMR_STIPENDIO : COMR_IIS;
    TZqClientDataSet copy;
    copy.CloneCursor(&items);
    if (copy.Locate(u"ICOMRID"_s, baseItem)) {
      baseKind = intOpt(copy, u"ICOMRAIUTOID"_s);
      baseOwn = curOpt(copy, u"FVACRLORDOINTERO"_s);
    }
  }
  Currency whole, reduced;
  bool anfPaid = false;
  for (periods.First(); !periods.Eof(); periods.Next()) {
    Currency amount;
    const bool sost = haSostituzione(periods);
    if (item == COMR_RIF_STIPENDIO || item == COMR_RIF_IIS)
      amount = sost ? importoVoce(periods, baseItem, baseKind, baseOwn, person, t) : Currency();
    else if (sost && (item == COMR_STIPENDIO || item == COMR_IIS))
      amount = Currency();
    else
      amount = importoVoce(periods, item, kind, own, person, t);
    if (item == COMR_ANF) {
      if (anfPaid)
        amount = Currency();
      else if (amount > Currency())
        anfPaid = true;
    }
    whole += amount;
    if (subject)
      caricaRitenute(lines, periods, person, amount);
    if (amount > Currency()) {
      int strikeDays = 0;
      qint64 num = 1, den = 1;
      TzunCalcolaFond::CalcQuotaRiduzioni(periods, item, t, lines, strikeDays, num, den, person);
      const int days = intOf(periods, u"IVAPEGIORNI"_s);
      if (strikeDays > 0)
        strike += amount.mulDiv(strikeDays, days, 2);
      if (num != den)
        amount = amount.mulDiv(num, den, 2);
    }
    reduced += amount;
  }
  scriviLordi(items, reduced, whole);
}

// The pay percentage of a period for an annual-appointment item (0 skips the period).
double percentualeNomina(TZqClientDataSet &period, int item, const TzunTabelleFond &t) {
  for (const auto &[type, days] : TzunCalcolaFond::GetAssenzePeriodo(period)) {
    // Without applicability rows every absence reduces every item.
    if (t.assenzeVoci && !TzunCalcolaFond::IsVoceRidotta(*t.assenzeVoci, item, type))
      continue;
    ZQ_ASSERT(t.tipiAssenza && t.tipiAssenza->Locate(u"ITACOID"_s, type), u"Tipo di assenza %1 mancante"_s.arg(type));
    const int calc = intOpt(*t.tipiAssenza, u"ITACOTIPOCALCOLO"_s);
    if (calc == TACO_CALC_NESSUNA)
      continue;
    if (calc == TACO_CALC_SCIOPERO)
      return 0.0;
    return dblOf(*t.tipiAssenza, u"FTACOPERCSTIPENDIO"_s);
  }
  return 1.0;
}

// The yearly pro rata of an annual appointment: paid only beyond 15 days in the month.
void calcVoceNomina(TZqClientDataSet &periods, TZqClientDataSet &items, TZqClientDataSet *person,
                    TZqClientDataSet &lines, const TzunTabelleFond &t) {
  const int item = intOf(items, u"ICOMRID"_s);
  const bool subject = intOpt(items, u"LVACRASSOGGETTATO"_s) == 1;
  QList<TPeriodo> stretches;
  int total = 0;
  for (periods.First(); !periods.Eof(); periods.Next()) {
    if (haSostituzione(periods))
      continue;
    const double perc = percentualeNomina(periods, item, t);
    if (perc == 0.0)
      continue;
    TPeriodo p;
    p.qualifica = intOf(periods, u"IQARID"_s);
    p.percentuale = perc;
    p.giorni = intOf(periods, u"IVAPEGIORNI"_s);
    const int planned = intOpt(periods, u"IVAPEOREPREVISTE"_s);
    if (TMevCalcola::IsOrarioParziale(periods, u"VAPE"_s, planned)) {
      if (planned <= 0)
        orarioNonImpostato(periods, person);
      const qint64 eff = minutiEffettivi(periods), den = qint64(planned) * 60;
      if (eff < den) {
        p.ptNum = eff;
        p.ptDen = den;
        p.rapportoPartTime = double(eff) / double(den);
      }
    }
    total += p.giorni;
    // Consecutive periods alike merge only while the list holds one stretch.
    if (stretches.size() == 1 && stretches[0].qualifica == p.qualifica && stretches[0].percentuale == p.percentuale &&
        stretches[0].ptNum * p.ptDen == p.ptNum * stretches[0].ptDen) {
      stretches[0].giorni += p.giorni;
      continue;
    }
    stretches.append(p);
  }
  Currency sum;
  if (total > 15) {
    periods.First();
    for (const TPeriodo &p : stretches) {
      bool found = false;
      Currency amount = t.ccnl ? importoCCNL(*t.ccnl, p.qualifica, item, found) : Currency();
      if (amount > Currency()) {
        if (p.ptNum != p.ptDen)
          amount = amount.mulDiv(p.ptNum, p.ptDen, 2);
        amount = p.giorni == total ? amount.rounded(2) : amount.mulDiv(p.giorni, total, 2);
        if (p.percentuale != 1.0)
          amount = TMevCalcola::CalcPercentualeEsatta(p.percentuale, amount);
        if (subject)
          caricaRitenute(lines, periods, person, amount);
      }
      sum += amount;
    }
  }
  scriviLordi(items, sum, sum);
}

} // namespace

const TzunCalcolaFond &TzunCalcolaFond::Classe() {
  static const TzunCalcolaFond instance;
  return instance;
}

QString TzunCalcolaFond::DescPeriodo(TZqClientDataSet &period) {
  const QString fmt = u"dd/MM/yyyy"_s;
  return u"dal %1 al %2"_s.arg(dateOpt(period, u"DVAPEDAL"_s).toString(fmt),
                               dateOpt(period, u"DVAPEAL"_s).toString(fmt));
}

QString TzunCalcolaFond::DescPersona(TZqClientDataSet *person) {
  if (!person)
    return u"Dipendente"_s;
  if (TfmZunDaPagare66::TestoDipendente(*person).trimmed().size() > 1)
    return u"Dipendente "_s + TfmZunDaPagare66::TestoDipendente(*person).trimmed();
  return u"Dipendente %1"_s.arg(intOpt(*person, u"IACOMID"_s));
}

QList<QPair<int, double>> TzunCalcolaFond::GetAssenzePeriodo(TZqClientDataSet &period) {
  QList<QPair<int, double>> out;
  for (int nn = 1;; ++nn) {
    const QString suffix = QString::number(nn).rightJustified(2, u'0');
    TZqField *type = period.FindField(u"ITACOID"_s + suffix);
    TZqField *days = period.FindField(u"IVARDGIORNIORE"_s + suffix);
    if (!type || !days)
      break;
    if (!type->IsNull() && days->AsFloat() > 0)
      out.append({type->AsInteger(), days->AsFloat()});
  }
  return out;
}

void TzunCalcolaFond::CheckPeriodi(TZqClientDataSet &periods, TZqClientDataSet *person) {
  for (periods.First(); !periods.Eof(); periods.Next()) {
    if (intOpt(periods, u"IVAPEGIORNI"_s) <= 0)
      throw EMevCalcola(u"%1: giorni non impostati nel periodo %2."_s.arg(DescPersona(person), DescPeriodo(periods)));
    const int planned = intOpt(periods, u"IVAPEOREPREVISTE"_s);
    if (planned <= 0 && TMevCalcola::IsOrarioParziale(periods, u"VAPE"_s, planned))
      orarioNonImpostato(periods, person);
    QSet<int> seen;
    for (const auto &[type, days] : GetAssenzePeriodo(periods)) {
      if (seen.contains(type))
        throw EMevCalcola(u"Assenze duplicate nel periodo dal %1 al %2."_s.arg(
            dateOpt(periods, u"DVAPEDAL"_s).toString(u"dd/MM/yyyy"_s),
            dateOpt(periods, u"DVAPEAL"_s).toString(u"dd/MM/yyyy"_s)));
      seen.insert(type);
    }
  }
}

Currency TzunCalcolaFond::CalcVociStipendio(TZqClientDataSet &periods, TZqClientDataSet &items,
                                            TZqClientDataSet *person, TZqClientDataSet &lines,
                                            const TzunTabelleFond &tables) {
  if (person && intOpt(*person, u"ITNOID"_s) == TNO_NON_ABILITATO_STIPENDIO)
    throw EMevCalcola(u"Posizione giuridica non abilitata per lo stipendio."_s);
  CheckPeriodi(periods, person);
  Currency strike;
  const bool annual = person && intOpt(*person, u"ITNOID"_s) != TNO_SUPPLENTE_TEMP;
  try {
    for (items.First(); !items.Eof(); items.Next()) {
      const int item = intOf(items, u"ICOMRID"_s);
      if (intOpt(items, u"ICOMRGRUPPO"_s) != 1 || item == COMR_SCIOPERO_GIORNI || item == COMR_SCIOPERO_ORE)
        continue;
      FilterVoce(lines, item);
      ResetImponibiliRitenute(lines, false);
      const TZqBookmark here = items.GetBookmark();
      if (annual && intOpt(items, u"ICOMRAIUTOID"_s) == AIUTO_NOMINA_ANNUALE)
        calcVoceNomina(periods, items, person, lines, tables);
      else
        calcVoce(periods, items, person, lines, tables, strike);
      items.GotoBookmark(here);
      lines.SetFiltered(false);
    }
  } catch (...) {
    lines.SetFiltered(false);
    throw;
  }
  return strike;
}

Currency TzunCalcolaFond::CalcImportoVoce(TZqClientDataSet &period, TZqClientDataSet &item, TZqClientDataSet *person,
                                          const TzunTabelleFond &tables) {
  return importoVoce(period, intOf(item, u"ICOMRID"_s), intOpt(item, u"ICOMRAIUTOID"_s),
                     curOpt(item, u"FVACRLORDOINTERO"_s), person, tables);
}

Currency TzunCalcolaFond::CalcImportoOreEccedenti(int item, TZqClientDataSet &period, TZqClientDataSet &ccnl) {
  const int minutes = intOpt(period, u"IVAPEOREECCEDENTI"_s);
  const double hours = item == COMR_ORE_ECCEDENTI ? 0.0 : valOpt(period, u"OREECCNC_EFF"_s).toDouble();
  if ((item == COMR_ORE_ECCEDENTI && minutes <= 0) || (item != COMR_ORE_ECCEDENTI && hours <= 0))
    return Currency();
  const int qarId = intOf(period, u"IQARID"_s);
  bool found = false;
  Currency salary = importoCCNL(ccnl, qarId, COMR_STIPENDIO, found).mulDiv(1, 12, 2);
  salary += importoCCNLPerc(ccnl, qarId, COMR_IVC_VACANZA);
  salary += importoCCNL(ccnl, qarId, COMR_CCNL_10053, found);
  salary += importoCCNL(ccnl, qarId, COMR_CCNL_10055, found);
  salary += importoCCNLPerc(ccnl, qarId, COMR_IVC);
  const Currency iis = importoCCNL(ccnl, qarId, COMR_IIS, found).mulDiv(1, 12, 2);
  const Currency rate = dmZunOreEccedenti()->CalcTariffaOraria(item, iis, salary);
  if (item == COMR_ORE_ECCEDENTI)
    return CalcImportoOreMinuti(minutes, rate);
  return rate.mul(hours, 2);
}

void TzunCalcolaFond::CalcOrarioEffettivo(TZqClientDataSet &period, bool showDialog, bool round,
                                          TZqClientDataSet *person) {
  if (!period.FindField(u"COEFF_ORESERV"_s))
    return;
  edit(period);
  const int served = intOpt(period, u"IVAPEORESERVIZIO"_s);
  period.FieldByName(u"ORARIO_EFF"_s)->SetAsFloat(served);
  period.FieldByName(u"COEFF_ORESERV"_s)->SetAsFloat(0);
  period.FieldByName(u"OREECCNC_EFF"_s)->SetAsFloat(0);
  const int extraMinutes = intOpt(period, u"IVAPEOREECCNC"_s);
  if (extraMinutes == 0) {
    period.Post();
    return;
  }
  const int days = intOpt(period, u"IVAPEGIORNI"_s);
  if (days <= 0) {
    period.Cancel();
    throw EMevCalcola(u"%1: giorni non impostati nel periodo %2."_s.arg(DescPersona(person), DescPeriodo(period)));
  }
  const int planned = intOpt(period, u"IVAPEOREPREVISTE"_s);
  const double h = intOpt(period, u"LVAPECATTEDRA"_s) == 1 ? double(planned) : served / 60.0;
  const double o = RoundTo2(planned * 52.0 * days / 360.0);
  const double t = RoundTo2(extraMinutes / 60.0);
  const double b = RoundTo2(h * 52.0 * days / 360.0);
  const double coeff = b + t;
  double extra = 0.0;
  if (coeff > o)
    extra = RoundTo2(coeff - o);
  double eff = served;
  if (coeff <= 0)
    eff = served;
  else if (extra > 0)
    eff = planned * 60.0;
  else
    eff = coeff * 30.0 * 12.0 * 60.0 / (days * 52.0);
  if (round)
    eff = std::round(eff);
  period.FieldByName(u"ORARIO_EFF"_s)->SetAsFloat(eff);
  period.FieldByName(u"COEFF_ORESERV"_s)->SetAsFloat(coeff);
  period.FieldByName(u"OREECCNC_EFF"_s)->SetAsFloat(extra);
  period.Post();
  if (showDialog)
    TfmzunOENC::Mostra(days, extra, coeff, b, o, t, h);
}

void TzunCalcolaFond::DeleteVociNonApplicabili(TZqClientDataSet &items, TZqClientDataSet &appointment) {
  const QVariant tno = valOpt(appointment, u"ITNOID"_s);
  const int contract = intOpt(appointment, u"IDCTID"_s);
  items.First();
  while (!items.Eof()) {
    const int kind = intOpt(items, u"ICOMRAIUTOID"_s);
    bool drop = false;
    if (kind == AIUTO_NOMINA_3 || kind == AIUTO_NOMINA_4) {
      drop = tno.isNull() || tno.toInt() >= TNO_SUPPLENTE_TEMP;
      drop = drop || (kind == AIUTO_NOMINA_3 && contract != 2) || (kind == AIUTO_NOMINA_4 && contract != 1);
    }
    if (drop)
      items.Delete();
    else
      items.Next();
  }
}

bool TzunCalcolaFond::IsVoceRidotta(TZqClientDataSet &absenceItems, int item, int absenceType) {
  if (!absenceItems.Active() || !absenceItems.Locate(u"ICOMRID;ITACOID"_s, QVariantList{item, absenceType}))
    return true;
  TZqField *f = absenceItems.FieldByName(u"LTACOCOMRAPPLICATA"_s);
  return f->IsNull() || f->AsInteger() == 1;
}

void TzunCalcolaFond::CalcQuotaRiduzioni(TZqClientDataSet &period, int item, const TzunTabelleFond &t,
                                         TZqClientDataSet &lines, int &strikeDays, qint64 &num, qint64 &den,
                                         TZqClientDataSet *person) {
  const int days = intOf(period, u"IVAPEGIORNI"_s);
  if (days <= 0)
    throw EMevCalcola(u"%1: giorni non impostati nel periodo %2."_s.arg(DescPersona(person), DescPeriodo(period)));
  strikeDays = 0;
  qint64 reducedDays = 0, paidDays = 0; // in kScalaGiorni units
  for (const auto &[type, absent] : GetAssenzePeriodo(period)) {
    if (t.assenzeVoci && !IsVoceRidotta(*t.assenzeVoci, item, type))
      continue;
    ZQ_ASSERT(t.tipiAssenza && t.tipiAssenza->Locate(u"ITACOID"_s, type), u"Tipo di assenza %1 mancante"_s.arg(type));
    const int calc = intOpt(*t.tipiAssenza, u"ITACOTIPOCALCOLO"_s);
    const double perc = dblOf(*t.tipiAssenza, u"FTACOPERCSTIPENDIO"_s);
    if (calc == TACO_CALC_SCIOPERO) {
      // A strike cannot take more days than the period pays.
      if (absent > days)
        throw EMevCalcola(u"%1: %2 giorni di sciopero nel periodo %3, che ne conta %4: correggere i giorni di "
                          u"sciopero."_s.arg(DescPersona(person))
                              .arg(absent)
                              .arg(DescPeriodo(period))
                              .arg(days));
      strikeDays = int(absent);
    } else if (calc != TACO_CALC_NESSUNA) {
      reducedDays += std::llround(absent * kScalaGiorni);
      paidDays += std::llround(absent * perc * (kScalaGiorni / 100));
    }
    if (calc != TACO_CALC_NESSUNA && t.assenzeRitenute)
      RiduciImponibiliAssenza(lines, *t.assenzeRitenute, type, perc, absent, days);
  }
  den = qint64(days) * kScalaGiorni;
  num = reducedDays > 0 ? den - reducedDays + paidDays : den;
}

void TzunCalcolaFond::RiduciImponibiliAssenza(TZqClientDataSet &lines, TZqClientDataSet &absenceLines, int absenceType,
                                              double payPerc, double days, int periodDays) {
  ZQ_ASSERT(periodDays > 0, u"Giorni del periodo pari a zero"_s);
  for (lines.First(); !lines.Eof(); lines.Next()) {
    int type = intOf(lines, u"IRICEID"_s);
    if (type == RICE_COD_INPS_PT)
      type = RICE_COD_INPS_OI;
    else if (type == 15)
      type = RICE_COD_FPC;
    if (!absenceLines.Active() || !absenceLines.Locate(u"ITACOID;IRICEID"_s, QVariantList{absenceType, type}))
      continue;
    const double decDip = dblOf(absenceLines, u"FTACORICEDECIMPDIP"_s);
    const double decAmm = dblOf(absenceLines, u"FTACORICEDECIMPAMM"_s);
    const Currency taxable = curOpt(lines, u"FVARRIMPONIBILE"_s);
    lines.Edit();
    if (decDip > 0) {
      const double p = ApplyPercentuale(decDip, 100.0 - payPerc) * days / periodDays;
      setCur(lines, u"FVARRIMPONIBILEDIP"_s, curOpt(lines, u"FVARRIMPONIBILEDIP"_s) - CalcPercentuale(2, p, taxable));
    }
    if (decAmm > 0) {
      const double p = ApplyPercentuale(decAmm, 100.0 - payPerc) * days / periodDays;
      setCur(lines, u"FVARRIMPONIBILEAMM"_s, curOpt(lines, u"FVARRIMPONIBILEAMM"_s) - CalcPercentuale(2, p, taxable));
    }
    lines.Post();
  }
}
