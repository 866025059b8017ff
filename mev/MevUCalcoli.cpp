#include "MevUCalcoli.h"
#include "MevCExcept.h"
#include "MevCRitenute.h"
#include "MevCTipiIrpef.h"
#include "MevCTipiNomina.h"
#include "MevCVoci.h"
#include "MevUCalcolaAnno.h"
#include "MevUCalcolaEnpals.h"
#include "MevUCalcoliSql.h"
#include "ZqDataSet.h"
#include "ZqInsertBatch.h"
#include "ZqInsertIds.h"
#include "ZqQuery.h"
#include "mevUUtil.h"

#include "MevUCampi.h"
#include "MevURigaRitenuta.h"
#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;

using namespace campi;

namespace {

constexpr int64_t kImportoMassimoRaw = Currency::MaxPayRaw;

TZqField *fld(TZqClientDataSet &ds, const QString &name) {
  return ds.FieldByName(name);
}

bool isEditing(TZqClientDataSet &ds) {
  return ds.State() == TZqDataSetState::Edit || ds.State() == TZqDataSetState::Insert;
}

// The variation's fields that the line routines read, once per routine
// rather than once per line.
const char *const kVariazione[] = {"IVARMRIRPID", "LVARMCHIUSURA"};
enum { V_RIRP, V_CHIUSURA };

// The grid's fields, found once for the lines of a routine.
const char *const kGriglia[] = {"IRICEID", "IRICEDECIMALIIMP", "FCOGRPERCIMPDIP", "FCOGRPERCIMPAMM"};
enum { G_RICE, G_DECIMALI, G_PERCDIP, G_PERCAMM };

const char *const kTipoNomina[] = {"ITNOID"};

// The IRPEF kind of a variation (0 when the variation does not say).
int tipoIrpef(const TMevCampiElenco &variation) {
  return variation.IntOpt(V_RIRP);
}
int tipoIrpef(TZqClientDataSet &variation) {
  return tipoIrpef(TMevCampiElenco(variation, kVariazione));
}

using C = TMevCampoRiga;
using Letta = TMevCampiRiga::Letta;

// On the line's fields or on a line read in place (TMevCampiRiga::Letta).
template <class Riga> bool isFiscale(const Riga &r) {
  return r.Int(C::ITVCOCODDIP) == TVCO_DIP_FISCALE;
}

template <class Riga> bool isPrevidenziale(const Riga &r) {
  return r.Int(C::ITVCOCODDIP) == TVCO_DIP_PREVIDENZIALE || r.Int(C::ITVCOCODAMM) == TVCO_AMM_PREVIDENZIALE;
}

// What the tax lines read of the variation, once for the lines of a routine.
struct VariazioneFiscale {
  explicit VariazioneFiscale(const TMevCampiElenco &v) : kind(tipoIrpef(v)), chiusura(v.IntOpt(V_CHIUSURA) == 1) {}
  int kind;      // the IRPEF kind
  bool chiusura; // a closing variation
};

// `zelmo()` gives the line's IRICEZELMOCODE, asked for only of a line that is due.
template <class Riga, class Zelmo>
bool isFiscaleDovuta(const Riga &r, Zelmo zelmo, const VariazioneFiscale &variation) {
  const int kind = variation.kind;
  const bool due = r.Int(C::LRICEAPPLICASEMPRE) == 1 || variation.chiusura || kind == RIRP_ORDINARIA_CONG;
  if (!due)
    return false;
  // Separately taxed income bears no surcharge.
  const int c = zelmo();
  const bool addizionale = c >= RICE_COD_ADD_COM && c <= RICE_COD_ADD_REG;
  return !(addizionale && kind == RIRP_TASSAZIONE_SEPARATA);
}

// The first line whose integer field holds the value, as LocateCodice.
bool locateRiga(const TMevCampiRiga &r, C field, int value) {
  return r.Locate(field, value);
}

// The first row whose integer field of the set holds the value, as LocateCodice.
bool locateElenco(const TMevCampiElenco &set, int field, int value) {
  return set.Locate(field, value);
}

// The figures setImponibileDaGriglia puts on the line, for a caller that goes
// on from them.
struct ImponibiliRiga {
  Currency imponibile, imponibileDip;
  double percDip = 0.0;
};

ImponibiliRiga setImponibileDaGriglia(const TMevCampiRiga &r, const TMevCampiElenco &grid, int code, Currency amount) {
  TMevCalcola::CheckImporto(amount, u"l'imponibile della ritenuta"_s);
  if (code == 0)
    code = r.Int(C::IRICEID);
  ImponibiliRiga out;
  double pAmm = 0.0;
  if (locateElenco(grid, G_RICE, code)) {
    const TMevCampiElenco::Letta g = grid.Riga();
    const int d = g.Int(G_DECIMALI);
    out.percDip = g.Dbl(G_PERCDIP);
    pAmm = g.Dbl(G_PERCAMM);
    out.imponibile = TMevCalcola::RoundCurrency(d, amount);
    // The whole taxable is the amount rounded once (most grid rows give 100 %).
    const auto quota = [&](double perc) {
      return perc == 100.0 ? out.imponibile : TMevCalcola::CalcPercentuale(d, perc, amount);
    };
    out.imponibileDip = quota(out.percDip);
    r.SetCur(C::FVARRIMPONIBILE, out.imponibile);
    r.SetDbl(C::FVARRPERCIMPDIP, out.percDip);
    r.SetDbl(C::FVARRPERCIMPAMM, pAmm);
    r.SetCur(C::FVARRIMPONIBILEDIP, out.imponibileDip);
    r.SetCur(C::FVARRIMPONIBILEAMM, quota(pAmm));
  } else {
    r.SetCur(C::FVARRIMPONIBILE, Currency());
    r.SetDbl(C::FVARRPERCIMPDIP, 0.0);
    r.SetDbl(C::FVARRPERCIMPAMM, 0.0);
    r.SetCur(C::FVARRIMPONIBILEDIP, Currency());
    r.SetCur(C::FVARRIMPONIBILEAMM, Currency());
  }
  // INPDAP and Fondo Credito lines show what they would have applied to.
  if ((code == RICE_COD_INPDAP || code == RICE_COD_FC) && out.percDip == 0.0 && pAmm == 0.0) {
    out.imponibile = amount;
    r.SetCur(C::FVARRIMPONIBILE, amount);
  }
  return out;
}

// One tax line (put in edit here when it is not): its taxable and withholding.
// `zelmo` is the line's IRICEZELMOCODE.
void calcRitenutaFiscale(const TMevCampiRiga &r, int zelmo, const VariazioneFiscale &variation,
                         TZqClientDataSet *regional, TZqClientDataSet *person, double perc, Currency employeeTaxable,
                         Currency base);

// One walk over progressive brackets: the shares are added as the exact
// products (to four decimals) and the tax is rounded to the cent once, so that
// a payment's brackets give the law's product and not a cent more for each
// bracket crossed; a taxable above a closed last bracket bears nothing more.
Currency walkBrackets(TZqClientDataSet &ds, const QString &fromField, const QString &toField, const QString &rateField,
                      int divisor, double &rate, Currency taxable) {
  TZqField *fFrom = ds.FieldByName(fromField);
  TZqField *fTo = ds.FieldByName(toField);
  TZqField *fRate = ds.FieldByName(rateField);
  const Currency cent = Currency::fromRaw(100);
  Currency tax;
  for (ds.First(); !ds.Eof(); ds.Next()) {
    Currency lower = fFrom->AsCurrency();
    if (lower > Currency())
      lower -= cent; // stored one cent above the previous upper bound
    const Currency l = lower.mulDiv(1, divisor, 2);
    const Currency u = fTo->AsCurrency().mulDiv(1, divisor, 2);
    rate = fRate->AsFloat();
    if (taxable <= u || u <= Currency()) {
      tax += TMevCalcola::CalcPercentualeEsatta(rate, taxable - l);
      break;
    }
    tax += TMevCalcola::CalcPercentualeEsatta(rate, u - l);
  }
  return TMevCalcola::RoundCurrency(2, tax);
}

void checkImponibileNonNegativo(Currency taxable, const QString &what) {
  if (taxable < Currency())
    throw EMevCalcola(u"Imponibile negativo per il calcolo %1: %2."_s.arg(what, taxable.toDisplay(2)));
  TMevCalcola::CheckImporto(taxable, u"il calcolo "_s + what);
}

} // namespace

TMevCalcola::TRegolaAddComunale TMevCalcola::RegolaAddComunale;
TMevCalcola::TPubblicazioneAddComunale TMevCalcola::PubblicazioneAddComunale;

bool TMevRegolaAddCom::FromText(const QString &aliquota, const QString &esenzione, const QString &scaglioni,
                                TMevRegolaAddCom &out) {
  auto number = [](QString t, double &v) {
    t = t.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    v = t.toDouble(&ok);
    return ok && v >= 0;
  };
  out = TMevRegolaAddCom();
  if (!number(aliquota, out.aliquota))
    return false;
  if (!esenzione.trimmed().isEmpty()) {
    double v = 0;
    if (!number(esenzione, v))
      return false;
    out.esenzione = Currency::fromDouble(v);
  }
  if (scaglioni.trimmed().isEmpty())
    return true;
  const QStringList parts = scaglioni.split(QLatin1Char(';'));
  Currency previous;
  for (qsizetype i = 0; i < parts.size(); ++i) {
    const QStringList pair = parts[i].split(QLatin1Char('='));
    Scaglione s;
    if (pair.size() != 2 || !number(pair[1], s.aliquota))
      return false;
    const bool last = i == parts.size() - 1;
    if (pair[0].trimmed().isEmpty() != last)
      return false; // only the last bracket is open, and it is
    if (!last) {
      double v = 0;
      if (!number(pair[0], v))
        return false;
      s.fino = Currency::fromDouble(v);
      if (s.fino <= previous)
        return false;
      previous = s.fino;
    }
    out.scaglioni << s;
  }
  return true;
}

Currency TMevRegolaAddCom::Calcola(Currency taxable, double &rate) const {
  rate = 0.0;
  if (taxable <= Currency() || taxable <= esenzione)
    return Currency();
  if (scaglioni.isEmpty()) {
    rate = aliquota;
    return TMevCalcola::CalcPercentuale(2, aliquota, taxable);
  }
  // Bracket by bracket, each share rounded to the cent before it is added.
  Currency tax, lower;
  for (const Scaglione &s : scaglioni) {
    rate = s.aliquota;
    if (s.fino <= Currency() || taxable <= s.fino) {
      tax += TMevCalcola::CalcPercentuale(2, s.aliquota, taxable - lower);
      break;
    }
    tax += TMevCalcola::CalcPercentuale(2, s.aliquota, s.fino - lower);
    lower = s.fino;
  }
  return tax;
}

const TMevCalcola &TMevCalcola::Classe() {
  static const TMevCalcola instance;
  return instance;
}

// ---- money

Currency TMevCalcola::roundCurrency(int decimals, Currency amount) {
  if (decimals < 0)
    throw EMevCalcola(u"Numero di decimali non valido per l'arrotondamento: %1."_s.arg(decimals));
  // Four or more decimals keep the amount as it is (it has four).
  if (decimals >= 4)
    return amount;
  // Half away from zero, one unit of the last decimal kept added on a half.
  return amount.rounded(decimals, RoundMode::HalfAwayFromZero);
}

Currency TMevCalcola::percentuale(double perc, Currency amount) {
  if (!std::isfinite(perc))
    throw EMevCalcola(u"Percentuale non valida."_s);
  return amount.percent(perc, 4);
}

double TMevCalcola::ApplyPercentuale(double perc, double value) {
  if (perc == 100.0)
    return value;
  return value * perc / 100.0;
}

void TMevCalcola::CheckImporto(Currency amount, const QString &what) {
  if (amount.raw() > kImportoMassimoRaw || amount.raw() < -kImportoMassimoRaw)
    throw EMevCalcola(u"Importo non valido per %1: %2."_s.arg(what, amount.toDisplay(2)));
}

void TMevCalcola::CheckMese(int month) {
  if (month < 1 || month > 12)
    throw EMevCalcola(u"Mese non valido: %1. Il mese deve essere compreso tra 1 e 12."_s.arg(month));
}

struct TMevCampiRitenuta {
  TMevCampiRitenuta(TZqClientDataSet &lines, TZqClientDataSet &person) : r(lines), p(person, kTipoNomina) {}
  TMevCampiRiga r;
  TMevCampiElenco p;
  // The person's legal position, read at the first line that asks: the
  // person's record does not move while the lines are walked.
  int Tno() const {
    if (!tno)
      tno = p.Int(0);
    return *tno;
  }

private:
  mutable std::optional<int> tno;
};

// ---- legal positions

bool TMevCalcola::IsNonDipendente(int t) {
  return t == TNO_AUTONOMO || t == TNO_COCOCO || t == TNO_AUTONOMO_IVA || t == TNO_AUTONOMO_OCC;
}
bool TMevCalcola::IsAutonomo(int t) {
  return t == TNO_AUTONOMO || t == TNO_AUTONOMO_IVA || t == TNO_AUTONOMO_OCC;
}
bool TMevCalcola::IsLavoratoreAutonomo(int t) {
  return t == TNO_AUTONOMO_IVA || t == TNO_AUTONOMO_OCC;
}
bool TMevCalcola::IsTipoGestioneSeparata(int t) {
  return t == TNO_COCOCO || t == TNO_AUTONOMO_OCC;
}
bool TMevCalcola::IsCollOccasionale(TZqClientDataSet &person) {
  return IsTipoGestioneSeparata(intOf(person, u"ITNOID"_s));
}

QString TMevCalcola::GetTipiNominaGestioneSeparata() {
  return u"%1,%2"_s.arg(TNO_COCOCO).arg(TNO_AUTONOMO_OCC);
}
QString TMevCalcola::GetTipiNominaNonDipendenti() {
  return u"%1,%2,%3,%4"_s.arg(TNO_COCOCO).arg(TNO_AUTONOMO).arg(TNO_AUTONOMO_IVA).arg(TNO_AUTONOMO_OCC);
}
QString TMevCalcola::GetTipiNominaAutonomi() {
  return u"%1,%2,%3"_s.arg(TNO_AUTONOMO).arg(TNO_AUTONOMO_IVA).arg(TNO_AUTONOMO_OCC);
}
QString TMevCalcola::GetTipiNominaCoCoCo() {
  return u"%1,%2"_s.arg(TNO_COCOCO).arg(TNO_COCOCO_ASSIMILATO);
}

// ---- kinds of line

bool TMevCalcola::IsRitenutaFiscale(TZqClientDataSet &line) {
  return isFiscale(TMevCampiRiga(line));
}

bool TMevCalcola::IsRitenutaPrevidenziale(TZqClientDataSet &line) {
  return isPrevidenziale(TMevCampiRiga(line));
}

bool TMevCalcola::IsAddizionale(TZqClientDataSet &line) {
  const int c = intOf(line, u"IRICEZELMOCODE"_s);
  return c >= RICE_COD_ADD_COM && c <= RICE_COD_ADD_REG;
}

bool TMevCalcola::HasFondoPensione(TZqClientDataSet &line) {
  TZqField *f = line.FindField(u"IFPCID"_s);
  return f && !f->IsNull();
}

bool TMevCalcola::IsRitenutaInGriglia(TZqClientDataSet &line, TZqClientDataSet &codes) {
  static const char *const kCodici[] = {"IRICEID"};
  const TMevCampiRiga r(line);
  return IsRitenutaInGriglia(r, r.Int(C::IRICEID), TMevCampiElenco(codes, kCodici), 0);
}

bool TMevCalcola::IsRitenutaInGriglia(const TMevCampiRiga &r, int code, const TMevCampiElenco &codes, int codeField) {
  if (code == RICE_COD_SPLIT_PAY)
    return false;
  const Letta l = r.Riga();
  if (isFiscale(l) || l.HasValue(C::IFPCID))
    return true;
  if (codes.Locate(codeField, code))
    return true;
  // A part-time INPS line applies wherever the full-time one does.
  return code == RICE_COD_INPS_PT && codes.Locate(codeField, RICE_COD_INPS_OI);
}

bool TMevCalcola::IsRitenutaFiscaleDovuta(TZqClientDataSet &line, TZqClientDataSet &variation) {
  const TMevCampiRiga r(line);
  return isFiscaleDovuta(
      r, [&r] { return r.Int(C::IRICEZELMOCODE); }, VariazioneFiscale(TMevCampiElenco(variation, kVariazione)));
}

int TMevCalcola::GetCodiceRitenutaIrpef(int irpefKind) {
  switch (irpefKind) {
  case RIRP_ORDINARIA:
  case RIRP_ORDINARIA_CONG:
    return RICE_COD_IRPEF;
  case RIRP_ALIQUOTA_MASSIMA:
    return RICE_COD_IRPEF_AM;
  case RIRP_TASSAZIONE_SEPARATA:
    return RICE_COD_IRPEF_TS;
  default:
    return 0;
  }
}

// ---- part time

bool TMevCalcola::IsOrarioParziale(TZqClientDataSet &row, const QString &prefix, int plannedHours) {
  TZqField *eff = row.FindField(u"ORARIO_EFF"_s);
  const int minutes = eff ? eff->AsInteger() : intOf(row, u"I"_s + prefix + u"ORESERVIZIO"_s);
  if (minutes == plannedHours * 60)
    return false;
  TZqField *chair = row.FindField(u"L"_s + prefix + u"CATTEDRA"_s);
  return !(chair && chair->AsInteger() == 1);
}

bool TMevCalcola::IsOrarioParzialeAsti(TZqClientDataSet &row, int irpefKind, int plannedHours) {
  const QString prefix = u"ASTI"_s;
  if (!IsOrarioParziale(row, prefix, plannedHours))
    return false;
  if (irpefKind == RIRP_ALIQUOTA_MASSIMA || irpefKind == RIRP_TASSAZIONE_SEPARATA)
    return intOf(row, u"IASTIORESERVIZIO"_s) < plannedHours * 60;
  return true;
}

bool TMevCalcola::LocateCodice(TZqClientDataSet &ds, const QString &field, int value) {
  if (!ds.Active() || ds.IsEmpty())
    return false;
  return locateIntero(ds, ds.FieldByName(field), value);
}

void TMevCalcola::AssignParams(TZqQuery &query, TZqClientDataSet &ds) {
  for (const QString &name : query.ParamNames())
    if (TZqField *f = ds.FindField(name))
      query.SetParam(name, f->Value());
}

// ---- withholding lines

void TMevCalcola::SetAliquotaAddizionale(TZqClientDataSet &line, TZqClientDataSet &person) {
  const TMevCampiRiga r(line);
  if (r.Int(C::ITVCOIDDIP) == 0)
    return;
  QString source;
  switch (r.Int(C::IRICEZELMOCODE)) {
  case RICE_COD_ADD_COM:
    source = u"FACOMADDIRPEFCOM"_s;
    break;
  case RICE_COD_ADD_PRO:
    source = u"FACOMADDIRPEFPRO"_s;
    break;
  case RICE_COD_ADD_REG:
    source = u"FACOMADDIRPEFREG"_s;
    break;
  default:
    return;
  }
  r.SetDbl(C::FVARRALIQUOTADIP, dblOf(person, source));
  r.SetDbl(C::FVARRALIQUOTAAMM, 0.0);
}

void TMevCalcola::SetImponibileDaGriglia(TZqClientDataSet &line, TZqClientDataSet &grid, int code, Currency amount) {
  setImponibileDaGriglia(TMevCampiRiga(line), TMevCampiElenco(grid, kGriglia), code, amount);
}

void TMevCalcola::ApplyRitenuteSempre(TZqClientDataSet &lines, TZqClientDataSet &grid, Currency amount,
                                      TZqClientDataSet &variation) {
  const bool partTime = intOpt(variation, u"LVARMPARTTIME"_s) >= 1;
  const TMevCampiRiga r(lines);
  const TMevCampiElenco g(grid, kGriglia);
  for (lines.First(); !lines.Eof(); lines.Next()) {
    const Letta l = r.Riga();
    if (!isPrevidenziale(l) || l.Int(C::LRICEAPPLICASEMPRE) != 1)
      continue;
    const int code = l.Int(C::IRICEID);
    int gridCode = code;
    if (code == RICE_COD_INPS_OI || code == RICE_COD_INPS_PT) {
      // One INPS line per regime, both from the full-time grid row.
      if ((code == RICE_COD_INPS_OI) == partTime)
        continue;
      gridCode = RICE_COD_INPS_OI;
    }
    lines.Edit();
    setImponibileDaGriglia(r, g, gridCode, amount);
    lines.Post();
  }
}

Currency TMevCalcola::CalcImponibileOccasionale(TZqClientDataSet &lines, TZqClientDataSet &variation, TZqQuery &query,
                                                TZqClientDataSet *items, TZqClientDataSet &rates,
                                                TZqClientDataSet &person) {
  if (intOf(person, u"ITNOID"_s) != TNO_AUTONOMO_OCC)
    return Currency();
  if (!LocateCodice(lines, u"IRICEID"_s, RICE_COD_INPS_OI))
    return Currency();
  if (items && items->Active() && LocateCodice(*items, u"ICOMRID"_s, COMR_OCC_IMP_ESENTE)) {
    lines.Edit();
    setCur(lines, u"FVARRIMPONIBILE"_s,
           CalcDifferenzaPositiva(curOf(*items, u"FVACRIMPONIBILE"_s), curOf(lines, u"FVARRIMPONIBILE"_s)));
    lines.Post();
  }
  const Currency base = curOf(lines, u"FVARRIMPONIBILE"_s);
  if (base <= Currency())
    return Currency();
  if (!LocateCodice(rates, u"IRICEID"_s, RICE_COD_INPS_OI))
    throw EMevCalcola(
        u"Mancano i dati INPS relativi agli \"Autonomi occasionali\" nella tabella \"Percentuali ritenute Prev.\\Ass.\""_s);
  TMevSql::Load(query, u"QRY_OCC_IMP"_s);
  query.SetParam(u"IACOMID"_s, intOf(person, u"IACOMID"_s));
  query.SetParam(u"IRICEID"_s, RICE_COD_INPS_OI);
  query.SetParam(u"ITNOID"_s, TNO_AUTONOMO_OCC);
  query.SetParam(u"IMESID"_s, intOf(variation, u"IMESID"_s));
  query.SetParam(u"ICOTID"_s, intOf(variation, u"ICOTID"_s));
  query.Exec();
  Currency yearToDate;
  if (query.Next())
    yearToDate = Currency::fromVariant(query.Value(u"IMPONIBILE"_s));
  yearToDate += curOpt(person, u"FACOMIMPINPSALTRI"_s);
  const Currency threshold = curOf(rates, u"FRICASCAGLIONEDA"_s);
  if (threshold <= yearToDate)
    return base;
  // Only the part of the year's income above the threshold bears INPS.
  return CalcDifferenzaPositiva(threshold, base + yearToDate);
}

void TMevCalcola::CalcRitenuta(TZqClientDataSet &line, TZqClientDataSet &person, Currency amount, bool reducesIrpef,
                               Currency &irpefTaxable, const TMevCampiRitenuta *campi) const {
  if (!campi) {
    const TMevCampiRitenuta own(line, person);
    TMevCalcola::CalcRitenuta(line, person, amount, reducesIrpef, irpefTaxable, &own);
    return;
  }
  const TMevCampiRiga &r = campi->r;
  const int tno = campi->Tno();
  const int code = r.Riga().Int(C::IRICEID);
  Currency dip, amm;
  if (IsTipoGestioneSeparata(tno) && (code == RICE_COD_INPS_OI || code == RICE_COD_INPS_COLL)) {
    const Currency base = (code == RICE_COD_INPS_OI && tno == TNO_AUTONOMO_OCC) ? amount : r.Cur(C::FVARRIMPONIBILE);
    CalcRitenutaGestioneSeparata(line, code == RICE_COD_INPS_COLL ? 1 : 0, base);
    dip = r.Cur(C::FVARRRITDIP);
    amm = r.Cur(C::FVARRRITAMM);
  } else {
    const Letta l = r.Riga();
    dip = CalcPercentuale(2, l.Dbl(C::FVARRALIQUOTADIP), l.Cur(C::FVARRIMPONIBILEDIP));
    amm = CalcPercentuale(2, l.Dbl(C::FVARRALIQUOTAAMM), l.Cur(C::FVARRIMPONIBILEAMM));
    r.SetCur(C::FVARRRITDIP, dip);
    r.SetCur(C::FVARRRITAMM, amm);
    if (code == RICE_COD_ENPALS && CalcolaEnpals) {
      CalcolaEnpals->CalcRitenutaEnpals(line, person);
      dip = r.Cur(C::FVARRRITDIP);
      amm = r.Cur(C::FVARRRITAMM);
    }
  }
  if (reducesIrpef && !IsAutonomo(tno))
    irpefTaxable = CalcDifferenzaPositiva(dip, irpefTaxable);
  if (dip.isZero()) {
    r.SetCur(C::FVARRIMPONIBILEDIP, Currency());
    r.SetDbl(C::FVARRPERCIMPDIP, 0.0);
  }
  if (amm.isZero()) {
    r.SetCur(C::FVARRIMPONIBILEAMM, Currency());
    r.SetDbl(C::FVARRPERCIMPAMM, 0.0);
  }
}

void TMevCalcola::CalcRitenutaGestioneSeparata(TZqClientDataSet &line, int extraPerc, Currency base) {
  const double rate = dblOf(line, u"FVARRALIQUOTAAMM"_s);
  setDbl(line, u"FVARRALIQUOTADIP"_s, rate);
  if (rate <= 0.0) {
    // No rate, no contribution: nothing of an earlier calculation may stay.
    setCur(line, u"FVARRRITDIP"_s, Currency());
    setCur(line, u"FVARRRITAMM"_s, Currency());
    return;
  }
  setCur(line, u"FVARRIMPONIBILEDIP"_s, base);
  setCur(line, u"FVARRIMPONIBILEAMM"_s, base);
  Currency total = CalcPercentualeEsatta(rate, base);
  if (extraPerc != 0)
    total = CalcPercentualeEsatta(100.0 + extraPerc, total);
  const Currency dip = RoundCurrency(2, RoundCurrency(2, total).mulDiv(1, 3, 2));
  setCur(line, u"FVARRRITDIP"_s, dip);
  setCur(line, u"FVARRRITAMM"_s, total - dip);
  setDbl(line, u"FVARRPERCIMPDIP"_s, PERC_QUOTA_COLL_DIP);
  setDbl(line, u"FVARRPERCIMPAMM"_s, PERC_QUOTA_COLL_AMM);
}

void TMevCalcola::SetImponibileRitenuta(TZqClientDataSet &lines, int irpefKind, Currency taxable) const {
  const int code = GetCodiceRitenutaIrpef(irpefKind);
  if (code == 0)
    return;
  const TMevCampiRiga r(lines);
  if (!locateRiga(r, C::IRICEID, code))
    return;
  lines.Edit();
  r.SetCur(C::FVARRIMPONIBILE, taxable);
  r.SetCur(C::FVARRIMPONIBILEDIP, taxable);
  lines.Post();
}

Currency TMevCalcola::CalcRitenutePrevidenziali(TZqClientDataSet &lines, TZqClientDataSet &person, Currency base,
                                                Currency irpefTaxable, TZqClientDataSet &variation) const {
  CheckImporto(base, u"l'imponibile contributivo"_s);
  CheckImporto(irpefTaxable, u"l'imponibile IRPEF"_s);
  const TMevCampiRitenuta campi(lines, person);
  const TMevCampiRiga &r = campi.r;
  for (lines.First(); !lines.Eof(); lines.Next()) {
    const Letta l = r.Riga();
    if (!isPrevidenziale(l))
      continue;
    const bool reducesIrpef = l.Int(C::LRICEDECRIMPIRPEF) == 1;
    lines.Edit();
    CalcRitenuta(lines, person, base, reducesIrpef, irpefTaxable, &campi);
    lines.Post();
  }
  SetImponibileRitenuta(lines, tipoIrpef(variation), irpefTaxable);
  return irpefTaxable;
}

void TMevCalcola::CalcRitenuteFiscali(TZqClientDataSet &lines, TZqClientDataSet &grid, TZqClientDataSet &variation) {
  // The IRPEF line is the one that received the taxable (SetImponibileRitenuta):
  // 7 for the ordinary kinds, 11 at the maximum rate, 12 for separate taxation.
  const VariazioneFiscale v{TMevCampiElenco(variation, kVariazione)};
  int irpefCode = GetCodiceRitenutaIrpef(v.kind);
  if (irpefCode == 0)
    irpefCode = RICE_COD_IRPEF_AM;
  const TMevCampiRiga r(lines);
  if (!locateRiga(r, C::IRICEZELMOCODE, irpefCode))
    return;
  lines.Edit();
  // The grid row of the IRPEF at the maximum rate says how much of the pay is
  // IRPEF taxable, whatever the kind.
  const ImponibiliRiga irpef =
      setImponibileDaGriglia(r, TMevCampiElenco(grid, kGriglia), RICE_COD_IRPEF_AM, r.Cur(C::FVARRIMPONIBILE));
  const Currency employeeTaxable = irpef.imponibileDip;
  const double perc = irpef.percDip;
  const Currency base = irpef.imponibile;
  // The IRPEF line's own withholding, in the same edit as its taxable (the
  // lines below depend only on the figures just read, not on this one).
  const bool irpefFiscale = isFiscale(r);
  const TZqBookmark done = irpefFiscale ? lines.GetBookmark() : TZqBookmark(-1);
  if (irpefFiscale)
    calcRitenutaFiscale(r, irpefCode, v, nullptr, nullptr, perc, employeeTaxable, base);
  lines.Post();
  for (lines.First(); !lines.Eof(); lines.Next()) {
    const Letta l = r.Riga();
    if (!isFiscale(l))
      continue;
    const int c = l.Int(C::IRICEZELMOCODE);
    if ((c == irpefCode && lines.GetBookmark() != done) || (c >= RICE_COD_ADD_COM && c <= RICE_COD_ADD_REG))
      calcRitenutaFiscale(r, c, v, nullptr, nullptr, perc, employeeTaxable, base);
  }
}

void TMevCalcola::CalcRitenutaFiscale(TZqClientDataSet &line, TZqClientDataSet &variation, TZqClientDataSet *regional,
                                      TZqClientDataSet *person, double perc, Currency employeeTaxable, Currency base) {
  const TMevCampiRiga r(line);
  const VariazioneFiscale v{TMevCampiElenco(variation, kVariazione)};
  calcRitenutaFiscale(r, r.Int(C::IRICEZELMOCODE), v, regional, person, perc, employeeTaxable, base);
}

namespace {

void calcRitenutaFiscale(const TMevCampiRiga &r, int zelmo, const VariazioneFiscale &variation,
                         TZqClientDataSet *regional, TZqClientDataSet *person, double perc, Currency employeeTaxable,
                         Currency base) {
  using M = TMevCalcola;
  TZqClientDataSet &line = r.DataSet();
  const bool wasEditing = isEditing(line);
  if (!wasEditing)
    line.Edit();
  const int kind = variation.kind;
  const Letta l = r.Riga();
  const double rate = l.Dbl(C::FVARRALIQUOTADIP);
  const bool fixed = l.IntOpt(C::LVARRIMPFISSATI) == 1;
  if (kind != RIRP_ORDINARIA_CONG) {
    if (fixed) {
      base = employeeTaxable = l.Cur(C::FVARRIMPONIBILEDIP);
      perc = 100.0;
    } else if (rate == 0.0 || !isFiscaleDovuta(
                                  l, [zelmo] { return zelmo; }, variation)) {
      base = employeeTaxable = Currency();
      perc = 0.0;
    }
  }
  r.SetCur(C::FVARRIMPONIBILE, base);
  r.SetDbl(C::FVARRPERCIMPDIP, perc);
  r.SetCur(C::FVARRIMPONIBILEDIP, employeeTaxable);
  // The municipal rule (brackets, an exempt income) applies to a yearly
  // taxable: the year-end adjustment's, or the closing's with the earlier
  // payments added; a taxable fixed by hand keeps the single rate.
  const bool yearly = kind == RIRP_ORDINARIA_CONG || (variation.chiusura && rate > 0.0 && !fixed);
  TMevRegolaAddCom municipal;
  if (kind == RIRP_ORDINARIA_CONG && zelmo == RICE_COD_ADD_REG && person && intOpt(*person, u"IREPAID"_s) > 0) {
    TZqClientDataSet local;
    double regRate = 0.0;
    r.SetCur(C::FVARRRITDIP, M::CalcAddizionaleRegionale(*person, regional ? *regional : local, regRate, base));
    r.SetDbl(C::FVARRALIQUOTADIP, regRate);
  } else if (yearly && zelmo == RICE_COD_ADD_COM && person && M::RegolaAddComunale &&
             M::RegolaAddComunale(*person, municipal) && municipal.IsComposta()) {
    double comRate = 0.0;
    r.SetCur(C::FVARRRITDIP, municipal.Calcola(employeeTaxable, comRate));
    r.SetDbl(C::FVARRALIQUOTADIP, comRate);
    if (kind != RIRP_ORDINARIA_CONG && comRate == 0.0) {
      // Exempt at closing: the line shows no taxable, as a line without a rate.
      r.SetCur(C::FVARRIMPONIBILE, Currency());
      r.SetCur(C::FVARRIMPONIBILEDIP, Currency());
      r.SetDbl(C::FVARRPERCIMPDIP, 0.0);
    }
  } else {
    r.SetCur(C::FVARRRITDIP, M::CalcPercentuale(2, rate, employeeTaxable));
  }
  r.SetCur(C::FVARRIMPONIBILEAMM, Currency());
  r.SetCur(C::FVARRRITAMM, Currency());
  if (!wasEditing)
    line.Post();
}

} // namespace

Currency TMevCalcola::CalcNetto(TZqClientDataSet &lines, bool allowNegative, Currency gross) {
  CheckImporto(gross, u"il lordo"_s);
  const TMevCampiRiga r(lines);
  r.Get(C::FVARRRITDIP); // a dataset without the withholdings is refused even when empty
  Currency net = gross;
  for (lines.First(); !lines.Eof(); lines.Next()) {
    const Letta l = r.Riga();
    net -= GetRitenutaNetta(l.CurOpt(C::FVARRDETRAZIONI), l.Cur(C::FVARRRITDIP));
    if (net < Currency() && !allowNegative)
      throw EMevCalcola(u"Netto negativo"_s);
  }
  return net;
}

void TMevCalcola::InsertRitenute(TZqClientDataSet &lines, TZqClientDataSet *variation, TZqQuery &query,
                                 TZqClientDataSet *workRow, TZqClientDataSet *registration) {
  InsertRitenute(QList<TZqClientDataSet *>{&lines}, variation, query, workRow, registration);
}

void TMevCalcola::InsertRitenute(const QList<TZqClientDataSet *> &lineSets, TZqClientDataSet *variation,
                                 TZqQuery &query, TZqClientDataSet *workRow, TZqClientDataSet *registration) {
  TMevSql::Load(query, u"QRY_VARR_INS"_s);
  static const QStringList nullable = {u"ICOMRID"_s, u"IREGSID"_s, u"IVARMID"_s, u"IMSDID"_s, u"IVACRID"_s};
  static const QStringList amounts = {u"FVARRIMPONIBILE"_s, u"FVARRIMPONIBILEDIP"_s, u"FVARRIMPONIBILEAMM"_s,
                                      u"FVARRRITDIP"_s,     u"FVARRRITAMM"_s,        u"FVARRRECUPERO"_s,
                                      u"FVARRDETRAZIONI"_s};
  static const QStringList rates = {u"FVARRPERCIMPDIP"_s, u"FVARRPERCIMPAMM"_s, u"FVARRALIQUOTADIP"_s,
                                    u"FVARRALIQUOTAAMM"_s};
  static const QStringList flags = {u"LVARRIMPFISSATI"_s, u"LVARRMINIMALEAPPL"_s};
  // A registration's line of an item that withholds nothing is not stored.
  const auto stored = [&](TZqClientDataSet &lines) {
    const bool perItem = registration && lines.FindField(u"ICOMRID"_s);
    return !perItem || !curOf(lines, u"FVARRRITDIP"_s).isZero() || !curOf(lines, u"FVARRRITAMM"_s).isZero();
  };
  int count = 0;
  for (TZqClientDataSet *set : lineSets)
    if (set->Active())
      for (set->First(); !set->Eof(); set->Next())
        count += stored(*set) ? 1 : 0;
  if (count == 0)
    return;
  TZqInsertIds ids(query, count);
  TZqInsertBatch batch(query);
  for (TZqClientDataSet *set : lineSets) {
    if (!set->Active())
      continue;
    TZqClientDataSet &lines = *set;
    for (lines.First(); !lines.Eof(); lines.Next()) {
      if (!stored(lines))
        continue;
      query.SetParam(u"IVARRID"_s, ids.Next());
      query.SetParamIfPresent(u"IRICEID"_s, intOf(lines, u"IRICEID"_s));
      for (const QString &n : nullable) {
        TZqField *f = lines.FindField(n);
        query.SetParamIfPresent(n, f && !f->IsNull() ? f->Value() : QVariant());
      }
      for (const QString &n : amounts)
        query.SetParamIfPresent(n, QVariant::fromValue(curOpt(lines, n)));
      for (const QString &n : rates) {
        TZqField *f = lines.FindField(n);
        query.SetParamIfPresent(n, f ? f->AsFloat() : 0.0);
      }
      for (const QString &n : flags)
        query.SetParamIfPresent(n, intOpt(lines, n));
      if (variation)
        query.SetParamIfPresent(u"IVARMID"_s, fld(*variation, u"IVARMID"_s)->Value());
      if (registration)
        query.SetParamIfPresent(u"IREGSID"_s, fld(*registration, u"IREGSID"_s)->Value());
      if (workRow)
        query.SetParamIfPresent(u"IMSDID"_s, fld(*workRow, u"IMSDID"_s)->Value());
      batch.Add();
    }
  }
  batch.Flush();
}

// ---- brackets

Currency TMevCalcola::CalcIrpefScaglioni(int payments, TZqClientDataSet &brackets, double &rate, int anfId,
                                         Currency taxable) {
  if (payments <= 0)
    throw EMevCalcola(
        u"Impossibile eseguire il calcolo.Numero stipendi annui in \"Dati Retributivi\" non impostato."_s);
  checkImponibileNonNegativo(taxable, u"dell'IRPEF"_s);
  if (!brackets.Active()) {
    TZqQuery q;
    TMevSql::Load(q, u"QRY_IRPF"_s, u"SELECT"_s);
    q.SetParam(u"IANFID"_s, anfId);
    TMevSql::Open(q, brackets);
    brackets.SetIndexFieldNames(u"FIRPFSCAGLIONEDA"_s);
  }
  if (brackets.IsEmpty()) {
    if (taxable > Currency())
      throw EMevCalcola(u"Mancano gli scaglioni IRPEF dell'anno %1 (tabella \"Curva IRPEF\")."_s.arg(
          TmevAnnoFinanziario::IdToAnno(anfId)));
    return Currency();
  }
  return walkBrackets(brackets, u"FIRPFSCAGLIONEDA"_s, u"FIRPFSCAGLIONEA"_s, u"FIRPFALIQUOTA"_s, payments, rate,
                      taxable);
}

Currency TMevCalcola::CalcAddizionaleRegionale(TZqClientDataSet &person, TZqClientDataSet &regional, double &rate,
                                               Currency taxable) {
  checkImponibileNonNegativo(taxable, u"dell'addizionale regionale"_s);
  const int table = intOpt(person, u"IACOMTABIRPEFREG"_s) == 2 ? 2 : 1;
  regional.Close();
  TZqQuery q;
  TMevSql::Load(q, u"QRY_ADRE_CALC"_s, QString(), {QString::number(table), QString::number(table)});
  q.SetParam(u"IANFID"_s, intOf(person, u"IANFID"_s));
  q.SetParam(u"IREPAID"_s, intOf(person, u"IREPAID"_s));
  TMevSql::Open(q, regional);
  if (regional.IsEmpty()) {
    rate = 0.0;
    if (taxable > Currency())
      throw EMevCalcola(
          u"Mancano le aliquote dell'addizionale regionale (tabella %1) della regione %2 per l'anno %3."_s.arg(table)
              .arg(intOf(person, u"IREPAID"_s))
              .arg(TmevAnnoFinanziario::IdToAnno(intOf(person, u"IANFID"_s))));
    return Currency();
  }
  regional.First();
  // The region's rule of the year, beside the brackets: up to a threshold one
  // rate (0: exempt) on the whole income; a deduction within income limits,
  // which never makes the surcharge negative.
  const Currency threshold = curOpt(regional, u"FADRTSOGLIA"_s);
  const double thresholdRate = valOpt(regional, u"FADRTALIQSOGLIA"_s).toDouble();
  const Currency deduction = curOpt(regional, u"FADRTDETRAZIONE"_s);
  const Currency deductionFrom = curOpt(regional, u"FADRTDETRDA"_s);
  const Currency deductionTo = curOpt(regional, u"FADRTDETRA"_s);
  Currency tax;
  if (threshold > Currency() && taxable <= threshold) {
    rate = thresholdRate;
    tax = thresholdRate > 0.0 ? CalcPercentuale(2, thresholdRate, taxable) : Currency();
  } else if (intOf(regional, u"IADRTTIPO"_s) == 1) {
    tax = CalcAddRegScaglioni(table, regional, rate, taxable);
  } else {
    tax = CalcAddRegAliquotaUnica(table, regional, rate, taxable);
  }
  if (deduction > Currency() && taxable > deductionFrom && (deductionTo <= Currency() || taxable <= deductionTo))
    tax = CalcDifferenzaPositiva(deduction, tax);
  return tax;
}

Currency TMevCalcola::CalcAddRegScaglioni(int table, TZqClientDataSet &regional, double &rate, Currency taxable) {
  checkImponibileNonNegativo(taxable, u"dell'addizionale regionale"_s);
  const QString t = QString::number(table);
  rate = 0.0;
  regional.SetIndexFieldNames(u"FADRESCAGLIONEDA"_s + t);
  return walkBrackets(regional, u"FADRESCAGLIONEDA"_s + t, u"FADRESCAGLIONEA"_s + t, u"FADREALIQUOTA"_s + t, 1, rate,
                      taxable);
}

Currency TMevCalcola::CalcAddRegAliquotaUnica(int table, TZqClientDataSet &regional, double &rate, Currency taxable) {
  checkImponibileNonNegativo(taxable, u"dell'addizionale regionale"_s);
  rate = 0.0;
  if (taxable.isZero())
    return Currency();
  const QString t = QString::number(table);
  regional.SetIndexFieldNames(u"FADRESCAGLIONEA"_s + t);
  TZqField *fFrom = regional.FieldByName(u"FADRESCAGLIONEDA"_s + t);
  TZqField *fTo = regional.FieldByName(u"FADRESCAGLIONEA"_s + t);
  TZqField *fRate = regional.FieldByName(u"FADREALIQUOTA"_s + t);
  for (regional.First(); !regional.Eof(); regional.Next()) {
    const Currency upper = fTo->AsCurrency();
    if (taxable <= upper || (upper <= Currency() && taxable >= fFrom->AsCurrency())) {
      rate = fRate->AsFloat();
      break;
    }
  }
  return rate > 0.0 ? CalcPercentuale(2, rate, taxable) : Currency();
}

void TMevCalcola::OpenCongPrec(int acomId, TZqClientDataSet &target) {
  target.Close();
  TZqQuery q;
  TMevSql::Load(q, u"QRY_CONG_PREC"_s, QString(), {QString()});
  q.SetParam(u"IACOMID"_s, acomId);
  q.SetParam(u"IMESID"_s, 13);
  TMevSql::Open(q, target);
}

// ---- collective agreement

Currency TMevCalcola::CalcImportoCCNL(TZqClientDataSet &ccnl, int qarId, int item, bool times12) {
  const double perc = dblOf(ccnl, u"FCCNAPERC"_s);
  if (perc == 0.0)
    return Currency();
  const TZqBookmark here = ccnl.GetBookmark();
  Currency yearly;
  for (int basic : {COMR_STIPENDIO, COMR_IIS})
    if (ccnl.Locate(u"IQARID;ICOMRID"_s, QVariantList{qarId, basic}))
      yearly += curOf(ccnl, u"FCCNLIMPORTO"_s);
  ccnl.GotoBookmark(here);
  return CalcQuotaMensile(times12, item, perc, yearly);
}

Currency TMevCalcola::CalcQuotaMensile(bool times12, int item, double perc, Currency yearly) {
  CheckImporto(yearly, u"l'importo annuo del contratto"_s);
  if (yearly.isZero() || perc == 0.0)
    return Currency();
  Currency share = CalcPercentuale(2, perc, yearly.mulDiv(1, 12, 2));
  if (item == COMR_IVC) {
    ZQ_ASSERT(CalcolaAnnoCondiviso, u"Regole annuali condivise non impostate"_s);
    CalcolaAnnoCondiviso->AdjustImportoIVC(share);
  }
  return times12 ? share * 12 : share;
}

// ---- dates and datasets

bool TMevCalcola::IsMeseUtile(const QDate &end, const QDate &start) {
  if (!end.isValid())
    throw EMevCalcola(u"Data di fine non valida per il calcolo del mese utile."_s);
  QDate from(end.year(), end.month(), 1);
  if (start.isValid() && start > from)
    from = start;
  if (from > end)
    return false;
  if (from.daysTo(end) >= 14)
    return true;
  return end.month() == 2 && end.day() == end.daysInMonth() && from.day() <= 16;
}

qint64 TMevCalcola::SumCampo(TZqClientDataSet &ds, const QString &field) {
  TZqField *f = ds.FieldByName(field);
  qint64 sum = 0;
  for (ds.First(); !ds.Eof(); ds.Next())
    sum += f->AsInteger();
  return sum;
}

QDate TMevCalcola::GetData2006() {
  return QDate(2006, 1, 1);
}
