// The 2026 substitute tax on accessory pay (L. 30 dicembre 2025 n. 199, art. 1
// c. 237): the accessory pay of non-managerial public staff whose employment
// income does not exceed the year's limit bears, up to the year's ceiling, a
// flat rate in place of IRPEF and of the regional and municipal surcharges,
// unless the person waived it in writing. The accessory pay includes the
// fixed and continuous allowances ("comprensivi delle indennità di natura
// fissa e continuativa"), which a school pays with the salary: the basic-pay
// variation moves their share to the tax as the accessory variation does.
// The ceiling runs over the whole
// year: what the person's earlier payments of the year took is counted first,
// and the part of a payment above it stays with IRPEF. The figures (rate,
// ceiling, income limit and the year whose income is tested) and the tax codes
// are the year's row of TISAC_IMPSOSTACC.
#include "MevCExcept.h"
#include "MevCRitenute.h"
#include "MevCTipiIrpef.h"
#include "MevUCalcoli.h"
#include "MevUCalcoliSql.h"
#include "MevUCampi.h"
#include "ZqDataSet.h"
#include "ZqQuery.h"
#include "zunCAiutoCCNL.h"
#include "zunUCalcoliAnnoClassi.h"

#include <QDate>

#include <algorithm>
#include <iterator>

using namespace Qt::StringLiterals;
using namespace campi;

namespace {

struct RegolaSostitutiva {
  double aliquota = 0.0;
  Currency massimale;
  Currency redditoMax;
  int annoReddito = 0;
};

// The year's rule; a year of the tax without its row cannot pay accessory pay.
RegolaSostitutiva leggiRegolaSostitutiva(int year) {
  TZqQuery q;
  TMevSql::Load(q, u"QRY_ISAC_ANNO"_s);
  q.SetParam(u"IANFID"_s, year - 1969);
  q.Exec();
  if (!q.Next())
    throw EMevCalcola(
        u"Mancano i dati dell'anno %1 dell'imposta sostitutiva sul trattamento accessorio nella "
        u"tabella TISAC_IMPSOSTACC: il trattamento accessorio del %1 non può essere calcolato."_s.arg(year));
  RegolaSostitutiva r;
  r.aliquota = q.Value(u"FISACALIQUOTA"_s).toDouble();
  r.massimale = Currency::fromVariant(q.Value(u"FISACMASSIMALE"_s));
  r.redditoMax = Currency::fromVariant(q.Value(u"FISACREDDITOMAX"_s));
  r.annoReddito = q.Value(u"IISACANNOREDDITO"_s).toInt();
  if (r.aliquota <= 0.0 || r.massimale <= Currency() || r.redditoMax <= Currency() || r.annoReddito <= 1969)
    throw EMevCalcola(
        u"I dati dell'anno %1 dell'imposta sostitutiva sul trattamento accessorio nella tabella "
        u"TISAC_IMPSOSTACC sono incompleti (aliquota, massimale, limite di reddito, anno del reddito)."_s.arg(year));
  return r;
}

QString nomeSostitutiva(TZqClientDataSet &person) {
  TZqQuery q;
  TMevSql::Load(q, u"QRY_ACOM_ANAG"_s);
  q.SetParam(u"IACOMID"_s, intOf(person, u"IACOMID"_s));
  q.Exec();
  if (!q.Next())
    return u"la scheda %1"_s.arg(intOf(person, u"IACOMID"_s));
  return q.Value(u"SANACOGNOME"_s).toString().trimmed() + u' ' + q.Value(u"SANANOME"_s).toString().trimmed();
}

// A waiver dated within the payment's month or before it takes the payment
// back to IRPEF; a waiver without its date cannot be placed.
bool rinunciaSostitutiva(TZqClientDataSet &person, int year, int month) {
  if (intOpt(person, u"LACOMSOSTACCRINUNCIA"_s) != 1)
    return false;
  const QDate date = dateOpt(person, u"DACOMSOSTACCRINUNCIA"_s);
  if (!date.isValid())
    throw EMevCalcola(
        u"%1 ha rinunciato all'imposta sostitutiva sul trattamento accessorio senza la data della "
        u"rinuncia: indicarla nella scheda stipendiale (pagina \"Fiscali\") e rieseguire il calcolo."_s.arg(
            nomeSostitutiva(person)));
  return date <= QDate(year, month, 1).addMonths(1).addDays(-1);
}

// The employment income of the tested year: as the person declared it on the
// record, otherwise what the school registered for the person in that year.
Currency redditoSostitutiva(TZqClientDataSet &person, int incomeYear) {
  if (hasValue(person, u"FACOMREDDLAVDIPPREC"_s))
    return curOf(person, u"FACOMREDDLAVDIPPREC"_s);
  TZqQuery q;
  TMevSql::Load(q, u"QRY_ISAC_REDDITO"_s);
  q.SetParam(u"IANAPERID"_s, intOf(person, u"IANAPERID"_s));
  q.SetParam(u"IANFID"_s, incomeYear - 1969);
  q.Exec();
  return q.Next() ? Currency::fromVariant(q.Value(0)) : Currency();
}

Currency giaTassatoSostitutiva(TZqClientDataSet &person, TZqClientDataSet &variation) {
  TZqQuery q;
  TMevSql::Load(q, u"QRY_ISAC_USATO"_s);
  const int month = intOf(variation, u"IMESID"_s);
  const int cot = intOf(variation, u"ICOTID"_s);
  const int anf = intOf(variation, u"IANFID"_s);
  q.SetParam(u"IANAPERID"_s, intOf(person, u"IANAPERID"_s));
  q.SetParam(u"IANFID"_s, anf);
  q.SetParam(u"IRICEID"_s, RICE_COD_SOST_ACC);
  q.SetParam(u"IMESID"_s, month);
  q.SetParam(u"IMESID_STESSO"_s, month);
  q.SetParam(u"ICOTID"_s, cot);
  q.SetParam(u"IACOMID"_s, intOf(variation, u"IACOMID"_s));
  q.SetParam(u"IANFID_VARM"_s, anf);
  q.SetParam(u"IMESID_VARM"_s, month);
  q.SetParam(u"ICOTID_VARM"_s, cot);
  q.SetParam(u"IVARMID"_s, intOf(variation, u"IVARMID"_s));
  q.SetParam(u"IRICEID_VARM"_s, RICE_COD_SOST_ACC);
  q.Exec();
  return q.Next() ? Currency::fromVariant(q.Value(0)) : Currency();
}

void scriviCampoSostitutiva(TZqClientDataSet &ds, const QString &name, const QVariant &value) {
  if (TZqField *f = ds.FindField(name))
    f->SetValue(value);
}

// The tax's own line, added to the variation's lines (no line set offers it).
void aggiungiRigaSostitutiva(TZqClientDataSet &lines, TZqClientDataSet &variation, Currency taxable, double rate) {
  TZqQuery q;
  TMevSql::Load(q, u"QRY_ISAC_RICE"_s);
  q.SetParam(u"IRICEID"_s, RICE_COD_SOST_ACC);
  q.Exec();
  if (!q.Next())
    throw EMevCalcola(u"Manca la ritenuta %1 (imposta sostitutiva sul trattamento accessorio) nella tabella "
                      u"TRICE_RITCONTRERA."_s.arg(RICE_COD_SOST_ACC));
  lines.Append();
  scriviCampoSostitutiva(lines, u"IVARMID"_s, intOf(variation, u"IVARMID"_s));
  for (const QString &n : {u"IRICEID"_s, u"IRICEZELMOCODE"_s, u"IRICEORDINE"_s, u"SRICESIGLA"_s, u"SRICESDESC"_s,
                           u"SRICELDESC"_s, u"ITVCOIDDIP"_s})
    scriviCampoSostitutiva(lines, n, q.Value(n));
  scriviCampoSostitutiva(lines, u"ITVCOCODDIP"_s, q.Value(u"ITVCOIDDIP"_s));
  for (const QString &n : {u"ITVCOIDAMM"_s, u"ITVCOCODAMM"_s, u"LRICEAPPLICASEMPRE"_s, u"LRICEDECRIMPIRPEF"_s,
                           u"LVARRIMPFISSATI"_s, u"LVARRMINIMALEAPPL"_s})
    scriviCampoSostitutiva(lines, n, 0);
  scriviCampoSostitutiva(lines, u"IRICEDECIMALIIMP"_s, 2);
  for (const QString &n : {u"FVARRIMPONIBILEAMM"_s, u"FVARRRITAMM"_s, u"FVARRRECUPERO"_s, u"FVARRDETRAZIONI"_s})
    setCur(lines, n, Currency());
  setDbl(lines, u"FVARRPERCIMPAMM"_s, 0.0);
  setDbl(lines, u"FVARRALIQUOTAAMM"_s, 0.0);
  setCur(lines, u"FVARRIMPONIBILE"_s, taxable);
  setCur(lines, u"FVARRIMPONIBILEDIP"_s, taxable);
  setDbl(lines, u"FVARRPERCIMPDIP"_s, 100.0);
  setDbl(lines, u"FVARRALIQUOTADIP"_s, rate);
  setCur(lines, u"FVARRRITDIP"_s, TMevCalcola::CalcPercentuale(2, rate, taxable));
  lines.Post();
}

// A tax line whose taxable loses `part`, withheld again at its own rate.
void riduciRigaSostitutiva(TZqClientDataSet &lines, Currency part) {
  lines.Edit();
  const Currency taxable = TMevCalcola::CalcDifferenzaPositiva(part, curOf(lines, u"FVARRIMPONIBILEDIP"_s));
  setCur(lines, u"FVARRIMPONIBILEDIP"_s, taxable);
  setCur(lines, u"FVARRIMPONIBILE"_s, TMevCalcola::CalcDifferenzaPositiva(part, curOf(lines, u"FVARRIMPONIBILE"_s)));
  setCur(lines, u"FVARRRITDIP"_s, TMevCalcola::CalcPercentuale(2, dblOf(lines, u"FVARRALIQUOTADIP"_s), taxable));
  lines.Post();
}

// What of the year's ceiling the person's payment can still take at the
// substitute tax; zero when the payment bears no tax (a school head, a waiver
// in force, income over the limit). A record without what the rule needs is
// refused, naming the person.
Currency spazioSostitutiva(TZqClientDataSet &person, TZqClientDataSet &variation, int year, double &rate) {
  const int tno = intOpt(person, u"ITNOID"_s);
  if (tno == 0)
    throw EMevCalcola(u"La scheda stipendiale di %1 non ha la posizione giuridica: impostarla e rieseguire il "
                      u"calcolo."_s.arg(nomeSostitutiva(person)));
  // Only employment income bears it: not the self-employed nor collaborators.
  if (TMevCalcola::IsAutonomo(tno) || TMevCalcola::IsTipoGestioneSeparata(tno))
    return Currency();
  const RegolaSostitutiva rule = leggiRegolaSostitutiva(year);
  rate = rule.aliquota;
  if (intOpt(person, u"ICALID"_s) == CAL_DIRIGENTI)
    return Currency();
  if (rinunciaSostitutiva(person, year, intOf(variation, u"IMESID"_s)))
    return Currency();
  if (redditoSostitutiva(person, rule.annoReddito) > rule.redditoMax)
    return Currency();
  return TMevCalcola::CalcDifferenzaPositiva(giaTassatoSostitutiva(person, variation), rule.massimale);
}

// The part moves off the IRPEF line (and, where the payment withholds them on
// its own taxable, off the surcharges) to the tax's own line.
void spostaSostitutiva(TZqClientDataSet &lines, TZqClientDataSet &variation, const QString &codeField, int irpefCode,
                       bool surcharges, Currency part, double rate) {
  for (lines.First(); !lines.Eof(); lines.Next()) {
    const int code = intOf(lines, codeField);
    const bool surcharge = surcharges && code >= RICE_COD_ADD_COM && code <= RICE_COD_ADD_REG;
    if ((code == irpefCode || surcharge) && curOf(lines, u"FVARRIMPONIBILEDIP"_s) > Currency())
      riduciRigaSostitutiva(lines, part);
  }
  aggiungiRigaSostitutiva(lines, variation, part, rate);
}

// The fixed and continuous allowances of school staff paid with the salary:
// the teachers' professional pay and the ATA staff's individual accessory pay
// (one item, RPD/CIA).
constexpr int kVociFisseSostitutiva[] = {10070};

} // namespace

void TZunCalcolaAnno2026::ApplyImpostaSostitutivaAccessorio(TZqClientDataSet &lines, TZqClientDataSet &variation,
                                                            TZqClientDataSet &person) {
  const int kind = intOpt(variation, u"IVARMRIRPID"_s);
  // Pay of earlier years taxed apart is not this year's accessory pay.
  if (kind == RIRP_TASSAZIONE_SEPARATA)
    return;
  int irpefCode = TMevCalcola::GetCodiceRitenutaIrpef(kind);
  if (irpefCode == 0)
    irpefCode = RICE_COD_IRPEF_AM;
  if (!TMevCalcola::LocateCodice(lines, u"IRICEZELMOCODE"_s, irpefCode))
    return;
  const Currency taxable = curOf(lines, u"FVARRIMPONIBILEDIP"_s);
  if (taxable <= Currency())
    return;
  double rate = 0.0;
  const Currency left = spazioSostitutiva(person, variation, Anno(), rate);
  const Currency part = taxable < left ? taxable : left;
  if (part <= Currency())
    return;
  spostaSostitutiva(lines, variation, u"IRICEZELMOCODE"_s, irpefCode, true, part, rate);
}

void TZunCalcolaAnno2026::ApplyImpostaSostitutivaFissi(TZqClientDataSet &lines, TZqClientDataSet &variation,
                                                       TZqClientDataSet &person, TZqClientDataSet &itemLines) {
  if (!TMevCalcola::LocateCodice(lines, u"IRICEID"_s, RICE_COD_IRPEF))
    return;
  const Currency taxable = curOf(lines, u"FVARRIMPONIBILEDIP"_s);
  if (taxable <= Currency() || !itemLines.Active())
    return;
  // Each allowance's own IRPEF taxable: its gross less the contributions it bears.
  Currency allowances;
  for (itemLines.First(); !itemLines.Eof(); itemLines.Next())
    if (intOpt(itemLines, u"IRICEID"_s) == RICE_COD_IRPEF &&
        std::ranges::find(kVociFisseSostitutiva, intOpt(itemLines, u"ICOMRID"_s)) != std::end(kVociFisseSostitutiva))
      allowances += curOpt(itemLines, u"FVARRIMPONIBILEDIP"_s);
  if (allowances > taxable)
    allowances = taxable;
  if (allowances <= Currency())
    return;
  double rate = 0.0;
  const Currency left = spazioSostitutiva(person, variation, Anno(), rate);
  const Currency part = allowances < left ? allowances : left;
  if (part <= Currency())
    return;
  // The surcharges of a basic-pay month follow its IRPEF taxable when they are computed.
  spostaSostitutiva(lines, variation, u"IRICEID"_s, RICE_COD_IRPEF, false, part, rate);
}
