// The taxes of one payment in the calculation module base: various
// withholdings, IRPEF, deductions, surcharges and the per-payment year-end
// adjustment.
#include "MevCExcept.h"
#include "MevCRitenute.h"
#include "MevCTipiNomina.h"
#include "MevCVoci.h"
#include "MevUCalcoli.h"
#include "MevUCalcoliSql.h"
#include "MevUCampi.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "zunCContesto.h"
#include "zunCCorsaCalcolo.h"
#include "zunMCalcola.h"
#include "zunUCalcoli.h"
#include "zunURateAddizionali.h"

#include <QDate>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;
using namespace campi;

namespace {

// How many monthly instalments of a surcharge the payment of `mese` takes from
// a row running from `inizioRate` to `fineRate`: the law takes what is left at
// once when the employment ends (D.Lgs. 446/1997 art. 50 c. 4; D.Lgs. 360/1998
// art. 1 c. 5), so the month the employment ends takes its own and every later
// one up to the row's end, rows of the year not yet begun too; a later month
// takes none.
int rateDovute(int fineRapporto, int mese, int inizioRate, int fineRate) {
  if (fineRapporto == 0 || fineRapporto > mese)
    return inizioRate > mese ? 0 : 1;
  if (fineRapporto < mese)
    return 0;
  const int da = std::max(mese, inizioRate);
  return fineRate >= da ? fineRate - da + 1 : 1;
}

// Year * 12 + month of a date column; 0 when it is empty.
int mesePieno(TZqQueryCollection &ds, const QString &field) {
  const QVariant v = ds.FieldByName(field)->Value();
  if (v.isNull())
    return 0;
  const QDate d = v.toDate();
  return d.year() * 12 + d.month();
}

bool editaSeServe(TZqClientDataSet &ds) {
  if (ds.State() != TZqDataSetState::Browse)
    return false;
  ds.Edit();
  return true;
}

bool haRighe(TZqClientDataSet *ds) {
  return ds && ds->Active() && !ds->IsEmpty();
}

Currency massimo0(Currency v) {
  return v < Currency() ? Currency() : v;
}

// Reopens a collection on a named text; every field may be left empty.
void apri(TZqQueryCollection &c, const QString &text, std::initializer_list<std::pair<QString, QVariant>> params) {
  c.Close();
  c.SetSQL(text);
  c.ClearParams();
  for (const auto &[n, v] : params)
    c.SetParam(n, v);
  c.Open();
  TdmZunCalcola::ResetRequired(c);
  c.First();
}

// The IRPEF line must be there: a payment always carries it.
void trovaIrpef(TZqClientDataSet &lines) {
  ZQ_ASSERT(TMevCalcola::LocateCodice(lines, u"IRICEID"_s, RICE_COD_IRPEF),
            u"Manca la ritenuta IRPEF (codice 7) fra le ritenute del pagamento (zunMCalcola)"_s);
}

// A column of the line of a code, 0 when the payment has no such line.
Currency valoreRiga(TZqClientDataSet &lines, int code, const QString &field) {
  return TMevCalcola::LocateCodice(lines, u"IRICEID"_s, code) ? curOpt(lines, field) : Currency();
}

} // namespace

// ---- various withholdings

void TdmZunCalcola::CalcRitenuteVariePagamento(TZqClientDataSet &items, TZqClientDataSet &lines,
                                               TZqQueryCollection &withholdings, TZqClientDataSet &variation,
                                               TZqClientDataSet *itemLines) {
  const bool hasIrpef = TMevCalcola::LocateCodice(lines, u"IRICEID"_s, RICE_COD_IRPEF);
  const Currency startTaxable = hasIrpef ? curOf(lines, u"FVARRIMPONIBILEDIP"_s) : Currency();
  Currency taxable = startTaxable;
  const int acomId = intOf(variation, u"IACOMID"_s);
  const int month = intOf(variation, u"IMESID"_s);
  const int cotId = intOf(variation, u"ICOTID"_s);

  TzunCorsaCalcolo::Passo tr;
  TZqQuery &del = Istruzione(u"QRY_RERV_VARM_DEL"_s);
  del.SetParam(u"IVARMID"_s, variation.FieldByName(u"IVARMID"_s)->Value());
  del.Exec();
  Scritto(u"QRY_RERV_VARM_DEL"_s);

  apri(withholdings, TMevSql::Text(u"QRY_RERV_CALC"_s),
       {{u"IACOMID"_s, acomId}, {u"ANNOCED"_s, zunAnnoCorrente()}, {u"MESECED"_s, month}});
  const bool withDays = IsVariazioneConGiorni(variation);
  const int mesePagamento = zunAnnoCorrente() * 12 + month;
  int fineRapporto = -1; // read when an instalment asks for it
  for (withholdings.First(); !withholdings.Eof(); withholdings.Next()) {
    const Currency fixed = curOpt(withholdings, u"FANRVIMPORTO"_s);
    const double rate = withholdings.FieldByName(u"FRITVALIQUOTA"_s)->AsFloat();
    Currency amount, base;
    double appliedRate = 0.0;
    if (!fixed.isZero()) {
      // A fixed amount is taken once per person, month and compensation type.
      if (withDays) {
        TZqQuery &q = Istruzione(u"QRY_RERV_REGS_ALTRI"_s);
        q.SetParam(u"IACOMID"_s, acomId);
        q.SetParam(u"IMESID"_s, month);
        q.SetParam(u"ICOTID"_s, cotId);
        q.SetParam(u"IRITVID"_s, intOf(withholdings, u"IRITVID"_s));
        q.SetParam(u"IVARMID"_s, intOpt(variation, u"IVARMID"_s));
        if (Valore(q).toInt() == 0)
          amount = fixed;
      }
      if (!amount.isZero() && rateAddizionali::IsRata(intOf(withholdings, u"IRITVID"_s))) {
        if (fineRapporto < 0)
          fineRapporto = rateAddizionali::MeseFineRapporto(acomId);
        amount = fixed * rateDovute(fineRapporto, mesePagamento, mesePieno(withholdings, u"DSTART"_s),
                                    mesePieno(withholdings, u"DEND"_s));
      }
    } else if (rate > 0.0) {
      CalcRitenuteVarie(items, itemLines, base, withholdings);
      amount = TMevCalcola::CalcPercentuale(2, rate, base);
      appliedRate = rate;
    }
    if (!amount.isZero()) {
      withholdings.Edit();
      setCur(withholdings, u"FRERVIMPONIBILE"_s, base);
      setDbl(withholdings, u"FRERVALIQUOTA"_s, appliedRate);
      setCur(withholdings, u"FRERVRITENUTA"_s, amount);
      withholdings.Post();
    }
    if (intOpt(withholdings, u"LRITVDECRIMPIRPEF"_s) == 1)
      taxable = TMevCalcola::CalcDifferenzaPositiva(curOpt(withholdings, u"FRERVRITENUTA"_s), taxable);
  }
  withholdings.First();

  if (hasIrpef && taxable != startTaxable) {
    TMevCalcola::LocateCodice(lines, u"IRICEID"_s, RICE_COD_IRPEF);
    const bool edited = editaSeServe(lines);
    setCur(lines, u"FVARRIMPONIBILE"_s, taxable);
    setCur(lines, u"FVARRIMPONIBILEDIP"_s, taxable);
    if (edited)
      lines.Post();
  }
  tr.Commit();
}

// ---- IRPEF

void TdmZunCalcola::CalcIrpefPagamento(TZqClientDataSet &lines, TZqClientDataSet &deductions, int payments) {
  trovaIrpef(lines);
  const Currency deduction = haRighe(&deductions) ? curOpt(deductions, u"FADETIMPDEDUZIONE1"_s) : Currency();
  const Currency taxable = TMevCalcola::CalcDifferenzaPositiva(deduction, curOf(lines, u"FVARRIMPONIBILEDIP"_s));
  double rate = 0.0;
  Currency tax;
  xqcAppoggio->Close();
  try {
    tax = TzunCalcola::CalcIrpefScaglioni(payments, *xqcAppoggio, rate, taxable);
  } catch (...) {
    xqcAppoggio->Close();
    throw;
  }
  xqcAppoggio->Close();
  const bool edited = editaSeServe(lines);
  setCur(lines, u"FVARRRITDIP"_s, tax);
  setDbl(lines, u"FVARRALIQUOTADIP"_s, rate);
  if (edited)
    lines.Post();
}

void TdmZunCalcola::CalcIrpefAliquotaFissa(TZqClientDataSet &lines, int code, double rate) {
  ZQ_ASSERT(
      TMevCalcola::LocateCodice(lines, u"IRICEID"_s, code),
      u"Manca la ritenuta IRPEF ad aliquota fissa (codice %1) fra le ritenute del pagamento (zunMCalcola)"_s.arg(code));
  const bool edited = editaSeServe(lines);
  setDbl(lines, u"FVARRPERCIMPDIP"_s, 100.0);
  setCur(lines, u"FVARRRITDIP"_s, TMevCalcola::CalcPercentuale(2, rate, curOf(lines, u"FVARRIMPONIBILEDIP"_s)));
  setDbl(lines, u"FVARRALIQUOTADIP"_s, rate);
  if (edited)
    lines.Post();
}

// ---- deductions

namespace {
constexpr int MESI_ANNO = 12;
} // namespace

void TdmZunCalcola::OpenDetrazioniVariazione(TZqClientDataSet &variation, TZqQueryCollection &target) {
  if (target.Active())
    return;
  apri(target, TMevSql::Text(u"QRY_ADET_VARM"_s, u"SELECT"_s),
       {{u"IVARMID"_s, variation.FieldByName(u"IVARMID"_s)->Value()}});
}

void TdmZunCalcola::CalcDeduzioni(TZqClientDataSet &variation, TZqClientDataSet &lines, TZqClientDataSet &deductions,
                                  TZqClientDataSet &person) {
  Anno().CalcDeduzioni(variation, lines, person, deductions, *qquAppoggio, this);
}

void TdmZunCalcola::OpenFamiliari(TZqClientDataSet &deductions) {
  apri(*xqcAdef, TMevSql::Text(u"QRY_ADEF"_s, u"SELECT"_s), {{u"IADETID"_s, valOpt(deductions, u"IADETID"_s)}});
  xqcAdef->SetIndexFieldNames(u"IADEFORDINE;IMESDAL"_s);
  xqcAdef->First();
}

Currency TdmZunCalcola::GetTotaleDetrazioni(TZqClientDataSet &deductions) {
  if (!Anno().HasDetrazioni())
    return Currency();
  return curOpt(deductions, u"FADETIMPLAVDIP"_s) + curOpt(deductions, u"FADETIMPCONCAR"_s) +
         curOpt(deductions, u"FADETIMPFIGLICAR"_s) + curOpt(deductions, u"FADETIMPALTRICAR"_s);
}

void TdmZunCalcola::CalcDetrazioniVariazione(TZqClientDataSet &deductions, TZqClientDataSet &person,
                                             TZqClientDataSet &items, TZqClientDataSet &lines,
                                             TZqClientDataSet &variation) {
  if (!Anno().HasDetrazioni())
    return;
  if (IsVariazioneSenzaGiorni(variation)) {
    const bool edited = editaSeServe(deductions);
    for (const QString &n : {u"FADETIMPLAVDIP"_s, u"FADETIMPCONCAR"_s, u"FADETIMPFIGLICAR"_s, u"FADETIMPALTRICAR"_s})
      setCur(deductions, n, Currency());
    if (edited)
      deductions.Post();
    return;
  }
  OpenFamiliari(deductions);
  Currency total, sum;
  CalcDetrazioniPagamento(deductions, xqcAdef, nullptr, total, sum, &items, &variation, &lines, person);
}

void TdmZunCalcola::capDetrazione(TZqClientDataSet &adjustment, const QString &deductionField,
                                  const QString &creditField, Currency &sum) {
  Currency deduction = curOpt(adjustment, deductionField);
  // A credit left from an earlier calculation of the row would be subtracted again.
  Currency credit;
  if (deduction > Currency()) {
    const Currency room = massimo0(curOpt(adjustment, u"FCONGRITLORDA"_s) - sum);
    if (deduction > room) {
      credit = deduction - room;
      deduction = room;
      setCur(adjustment, deductionField, deduction);
    }
    sum += deduction;
  }
  setCur(adjustment, creditField, credit);
}

void TdmZunCalcola::CalcDetrazioniPagamento(TZqClientDataSet &deductions, TZqClientDataSet *children,
                                            TZqClientDataSet *adjustment, Currency &total, Currency &sum,
                                            TZqClientDataSet *items, TZqClientDataSet *variation,
                                            TZqClientDataSet *lines, TZqClientDataSet &person) {
  (void)items;
  total = Currency();
  sum = Currency();
  TZunCalcolaAnno &anno = Anno();
  if (!anno.HasDetrazioni())
    return;
  // The payments first: a record that cannot say them stops before anything is touched.
  const int payments = adjustment ? 0 : TZunCalcolaAnno::GetNumPaghe(person);
  const bool edited = editaSeServe(deductions);
  bool adjEdited = false;
  try {
    adjEdited = adjustment && editaSeServe(*adjustment);
    anno.CalcDetrazioni(*qquAppoggio, deductions, children, person, lines, variation, adjustment);
    sum = curOpt(deductions, u"FADETIMPLAVDIP"_s) + curOpt(deductions, u"FADETIMPCONCAR"_s) +
          curOpt(deductions, u"FADETIMPFIGLICAR"_s) + curOpt(deductions, u"FADETIMPALTRICAR"_s);
    if (adjustment) {
      capDetrazione(*adjustment, u"FCONGDETFAMNUM"_s, u"FCONGCREFAMNUM"_s, sum);
      capDetrazione(*adjustment, u"FCONGDETCANONE"_s, u"FCONGCRECANONE"_s, sum);
      if (adjEdited)
        adjustment->Post();
    } else if (payments > 0) {
      anno.RipartisciDetrazioneLavDip(*qquAppoggio, deductions, person, variation, payments);
      // The family credits go by months (TUIR art. 12 c. 3: from the month the
      // condition arises to the month it ends) and the withholding scales them
      // to the pay period (DPR 600/1973 art. 23 c. 2 lett. a), an employee's
      // month: the month's payment carries a twelfth of the yearly credit of
      // the month's dependants, however many payments the record has and
      // however few days its contract lasts. A collaborator's payment is a
      // share of the contract's: the credits go over its payments.
      const bool collaboratore = intOf(person, u"ITNOID"_s) == TNO_COCOCO;
      const int familyPayments = collaboratore ? payments : MESI_ANNO;
      int childPayments = collaboratore ? anno.GetNumPagheDetrazioneFigli(payments) : MESI_ANNO;
      if (childPayments <= 0)
        childPayments = payments;
      setCur(deductions, u"FADETIMPCONCAR"_s, curOpt(deductions, u"FADETIMPCONCAR"_s).mulDiv(1, familyPayments, 2));
      setCur(deductions, u"FADETIMPFIGLICAR"_s, curOpt(deductions, u"FADETIMPFIGLICAR"_s).mulDiv(1, childPayments, 2));
      setCur(deductions, u"FADETIMPALTRICAR"_s, curOpt(deductions, u"FADETIMPALTRICAR"_s).mulDiv(1, familyPayments, 2));
    }
    total = GetTotaleDetrazioni(deductions);
    if (edited)
      deductions.Post();
  } catch (...) {
    if (edited && deductions.State() != TZqDataSetState::Browse)
      deductions.Cancel();
    if (adjEdited && adjustment->State() != TZqDataSetState::Browse)
      adjustment->Cancel();
    throw;
  }
}

// ---- surcharges

void TdmZunCalcola::CalcAddizionaliVariazione(TZqClientDataSet &lines, TZqClientDataSet &variation,
                                              int previousClosingMonth, TZqClientDataSet *deductions,
                                              TZqClientDataSet &person) {
  trovaIrpef(lines);
  Currency base = curOf(lines, u"FVARRIMPONIBILEDIP"_s);
  if (deductions && deductions->Active() && !deductions->IsEmpty())
    base = TMevCalcola::CalcDifferenzaPositiva(curOpt(*deductions, u"FADETDEDFAMILY"_s), base);
  Currency employeeBase = base;
  const double perc = lines.FieldByName(u"FVARRPERCIMPDIP"_s)->AsFloat();
  Currency netTax = massimo0(curOf(lines, u"FVARRRITDIP"_s) - curOpt(lines, u"FVARRDETRAZIONI"_s));
  if (TMevCalcola::LocateCodice(lines, u"IRICEID"_s, RICE_COD_IRPEF_AM)) {
    base += curOpt(lines, u"FVARRIMPONIBILE"_s);
    employeeBase += curOpt(lines, u"FVARRIMPONIBILEDIP"_s);
    netTax += curOpt(lines, u"FVARRRITDIP"_s);
  }
  // A payment without IRPEF bears no surcharge: its lines stay as they are.
  if (netTax <= Currency())
    return;
  TZqQuery work;
  for (const int code : {RICE_COD_ADD_COM, RICE_COD_ADD_PRO, RICE_COD_ADD_REG}) {
    if (!TMevCalcola::LocateCodice(lines, u"IRICEID"_s, code))
      continue;
    xqcAppoggio->Close();
    TzunCalcola::CalcRitenutaFiscaleChiusura(lines, variation, xqcAppoggio, work, previousClosingMonth, perc,
                                             employeeBase, base, person);
    xqcAppoggio->Close();
  }
}

// ---- per-payment year-end adjustment

void TdmZunCalcola::OpenConguaglioVariazione(TZqClientDataSet &variation, TZqQueryCollection &target) {
  if (target.Active())
    return;
  apri(target, TMevSql::Text(u"QRY_VARM_CONG"_s, u"SELECT"_s),
       {{u"IVARMID"_s, variation.FieldByName(u"IVARMID"_s)->Value()}});
}

void TdmZunCalcola::OpenDetrazioniConguaglio(TZqClientDataSet &variation, TZqQueryCollection &target,
                                             const QString &queryName) {
  const QVariant acomId = variation.FieldByName(u"IACOMID"_s)->Value();
  apri(target, TMevSql::Text(queryName, u"SELECT"_s), {{u"IACOMID"_s, acomId}});
  if (target.IsEmpty()) {
    target.Append();
    target.FieldByName(u"IACOMID"_s)->SetValue(acomId);
  } else {
    target.Edit();
  }
  target.FieldByName(u"IVARMID"_s)->SetValue(variation.FieldByName(u"IVARMID"_s)->Value());
  target.Post();
}

Currency TdmZunCalcola::cumulo(TZqClientDataSet &variation, const QString &codes, const QString &filter) {
  TZqQuery &q = Istruzione(u"QRY_CONG_CUMULO"_s, QString(), {codes}, filter);
  q.SetParam(u"IACOMID"_s, intOf(variation, u"IACOMID"_s));
  q.SetParam(u"IMESID"_s, intOf(variation, u"IMESID"_s));
  q.SetParam(u"ICOTID"_s, intOf(variation, u"ICOTID"_s));
  return Currency::fromVariant(Valore(q));
}

Currency TdmZunCalcola::GetBonusIrpef(TZqClientDataSet &deductions, TZqClientDataSet &person,
                                      TZqClientDataSet *adjustment, TZqClientDataSet *lines, TZqClientDataSet *items,
                                      TZqClientDataSet &variation) {
  return Anno().CalcBonusIrpef(*qquAppoggio, deductions, person, variation, items ? *items : *m_vuoto,
                               lines ? *lines : *m_vuoto, adjustment);
}

namespace {

// The gross of an item on the person's registrations of the family before this payment.
Currency cumuloVoce(TZqQuery &q, TZqClientDataSet &variation, int item) {
  q.SetParam(u"IACOMID"_s, intOf(variation, u"IACOMID"_s));
  q.SetParam(u"ICOSID"_s, intOpt(variation, u"ICOSID"_s));
  q.SetParam(u"IMESID"_s, intOf(variation, u"IMESID"_s));
  q.SetParam(u"ICOTID"_s, intOf(variation, u"ICOTID"_s));
  q.SetParam(u"ICOMRID"_s, item);
  q.Exec();
  return q.Next() ? Currency::fromVariant(q.Value(0)) : Currency();
}

} // namespace

void TdmZunCalcola::CalcConguaglioPagamento(TZqClientDataSet &person, TZqClientDataSet &variation,
                                            TZqClientDataSet &previous, TZqQueryCollection &adjustment,
                                            TZqClientDataSet &items, TZqClientDataSet &deductions,
                                            TZqClientDataSet &lines) {
  // 1. The IRPEF line, before anything is opened or changed.
  trovaIrpef(lines);
  TZunCalcolaAnno &anno = Anno();
  const QString filter = GetFiltroTipiNomina();
  const int acomId = intOf(variation, u"IACOMID"_s);
  const int month = intOf(variation, u"IMESID"_s);
  const int cotId = intOf(variation, u"ICOTID"_s);

  // 2. The adjustment row and the previous adjustment.
  OpenConguaglioVariazione(variation, adjustment);
  {
    TZqQuery &q = Istruzione(u"QRY_CONG_PREC"_s, QString(), {filter});
    q.SetParam(u"IACOMID"_s, acomId);
    q.SetParam(u"IMESID"_s, month);
    previous.Close();
    previous.ClearFieldDefs();
    q.OpenInto(previous);
    ResetRequired(previous);
    previous.First();
  }
  TZqClientDataSet *prev = previous.IsEmpty() ? nullptr : &previous;
  if (adjustment.IsEmpty()) {
    adjustment.Append();
    adjustment.FieldByName(u"IVARMID"_s)->SetValue(variation.FieldByName(u"IVARMID"_s)->Value());
    adjustment.FieldByName(u"IACOMID"_s)->SetAsInteger(acomId);
    adjustment.FieldByName(u"IMESID"_s)->SetAsInteger(month);
  } else if (adjustment.State() == TZqDataSetState::Browse) {
    adjustment.Edit();
  }

  // 3. Taxable of this employer so far.
  Currency previousTaxable;
  {
    TZqQuery &q = Istruzione(u"QRY_CONG"_s, QString(), {}, filter);
    q.SetParam(u"IACOMID"_s, acomId);
    q.SetParam(u"IMESID"_s, month);
    q.SetParam(u"ICOTID"_s, cotId);
    q.SetParam(u"RICE_COD_IRPEF"_s, RICE_COD_IRPEF);
    q.SetParam(u"RICE_COD_IRPEF_AM"_s, RICE_COD_IRPEF_AM);
    previousTaxable = Currency::fromVariant(Valore(q));
  }
  setCur(adjustment, u"FCONGIMPONIBILE"_s,
         valoreRiga(lines, RICE_COD_IRPEF_AM, u"FVARRIMPONIBILEDIP"_s) +
             valoreRiga(lines, RICE_COD_IRPEF, u"FVARRIMPONIBILEDIP"_s) + previousTaxable);

  // 4. The yearly taxable and its deduction, by the rules of the year.
  anno.CalcImponibileCong(person, deductions, adjustment, prev, &variation, *qquAppoggio);

  // 5. Gross tax of the year.
  const Currency net =
      massimo0(curOpt(adjustment, u"FCONGIMPONIBILE_T"_s) - curOpt(adjustment, u"FCONGIMPDEDUZIONE1"_s));
  setCur(adjustment, u"FCONGIMPNETTO"_s, net);
  double rate = 0.0;
  Currency gross;
  xqcAppoggio->Close();
  try {
    gross = TzunCalcola::CalcIrpefScaglioni(1, *xqcAppoggio, rate, net);
  } catch (...) {
    xqcAppoggio->Close();
    throw;
  }
  xqcAppoggio->Close();
  setCur(adjustment, u"FCONGRITLORDA"_s, gross);
  setDbl(adjustment, u"FCONGALIQUOTA"_s, rate);

  // 6. Deductions, capped by the gross tax.
  OpenFamiliari(deductions);
  Currency total, sum;
  CalcDetrazioniPagamento(deductions, xqcAdef, &adjustment, total, sum, &items, &variation, &lines, person);
  setCur(adjustment, u"FCONGIMPCONCAR"_s, curOpt(deductions, u"FADETIMPCONCAR"_s));
  setCur(adjustment, u"FCONGIMPFIGLICAR"_s, curOpt(deductions, u"FADETIMPFIGLICAR"_s));
  setCur(adjustment, u"FCONGIMPALTRICAR"_s, curOpt(deductions, u"FADETIMPALTRICAR"_s));
  const Currency allowed = std::min(sum, gross);
  setCur(adjustment, u"FCONGDETRAZIONI"_s, allowed);
  setCur(adjustment, u"FCONGRITNETTA"_s, gross - allowed);

  // 7. Tax withheld so far.
  const Currency withheld = cumulo(variation, u"%1,%2"_s.arg(RICE_COD_IRPEF).arg(RICE_COD_IRPEF_AM), filter) +
                            valoreRiga(lines, RICE_COD_IRPEF_AM, u"FVARRRITDIP"_s) +
                            valoreRiga(lines, RICE_COD_IRPEF, u"FVARRRITDIP"_s) -
                            valoreRiga(lines, RICE_COD_IRPEF, u"FVARRDETRAZIONI"_s);
  const Currency cumul = (prev ? curOpt(*prev, u"FCONGUAGLIO"_s) : Currency()) + withheld;
  setCur(adjustment, u"FCONGCUMULO"_s, cumul);
  setCur(adjustment, u"FCONGCUMULO_T"_s, curOpt(adjustment, u"FCONGCUMULO_P"_s) + cumul);

  // 8. The adjustment: positive still to withhold, negative to give back.
  setCur(adjustment, u"FCONGUAGLIO"_s,
         CalcConguaglioNetto(curOpt(adjustment, u"FCONGCRECANONE"_s), curOpt(adjustment, u"FCONGCREFAMNUM"_s),
                             curOpt(adjustment, u"FCONGCUMULO_T"_s), curOpt(adjustment, u"FCONGRITNETTA"_s)));

  // 9. Income credit.
  TZqQuery &voce = Istruzione(u"QRY_REGS_CUMULO_VOCE"_s);
  const Currency bonusDue = GetBonusIrpef(deductions, person, &adjustment, &lines, &items, variation);
  const Currency bonusPaid = cumuloVoce(voce, variation, TzunCalcola::GetVoceBonus(person));
  setCur(adjustment, u"FCONGBONUS66_DOV"_s, bonusDue);
  setCur(adjustment, u"FCONGBONUS66_PAG"_s, bonusPaid);
  setCur(adjustment, u"FCONGBONUS66"_s, bonusDue - bonusPaid - curOpt(adjustment, u"FCONGBONUS66_PAG_P"_s));

  // 10. Tax-wedge cut.
  anno.CalcTaglioCuneoFiscaleCong(person, adjustment);
  const Currency cutPaid = cumuloVoce(voce, variation, COMR_TAGLIO_CUNEO);
  setCur(adjustment, u"FCONGTAGLIO_CUNEO_FISC_PAG"_s, cutPaid);
  setCur(adjustment, u"FCONGTAGLIO_CUNEO_FISC"_s,
         curOpt(adjustment, u"FCONGTAGLIO_CUNEO_FISC_DOV"_s) - cutPaid -
             curOpt(adjustment, u"FCONGTAGLIO_CUNEO_FISC_PAG_P"_s));

  // 11. Surcharges on the yearly taxable.
  const Currency base =
      curOpt(adjustment, u"FCONGRITNETTA"_s) > Currency()
          ? massimo0(curOpt(adjustment, u"FCONGIMPONIBILE_T"_s) - curOpt(adjustment, u"FCONGTAXFAMILY"_s))
          : Currency();
  calcAddizionaleCong(lines, variation, person, adjustment, prev, RICE_COD_ADD_COM, u"COM"_s, base, filter);
  calcAddizionaleCong(lines, variation, person, adjustment, prev, RICE_COD_ADD_PRO, u"PRO"_s, base, filter);
  calcAddizionaleCong(lines, variation, person, adjustment, prev, RICE_COD_ADD_REG, u"REG"_s, base, filter);
}

void TdmZunCalcola::calcAddizionaleCong(TZqClientDataSet &lines, TZqClientDataSet &variation, TZqClientDataSet &person,
                                        TZqClientDataSet &adjustment, TZqClientDataSet *previous, int code,
                                        const QString &suffix, Currency base, const QString &filter) {
  if (!TMevCalcola::LocateCodice(lines, u"IRICEID"_s, code))
    return;
  const Currency before = curOpt(lines, u"FVARRRITDIP"_s);
  TZqQuery work;
  xqcAppoggio->Close();
  TzunCalcola::CalcRitenutaFiscaleChiusura(lines, variation, xqcAppoggio, work, 0, 100.0, base, base, person);
  xqcAppoggio->Close();
  const Currency due = curOf(lines, u"FVARRRITDIP"_s);
  const bool edited = editaSeServe(lines);
  Currency paid = cumulo(variation, QString::number(code), filter) + before +
                  (previous ? curOpt(*previous, u"FCONGUAGLIOADD"_s + suffix) : Currency());
  if (code == RICE_COD_ADD_COM) {
    // The advance of the municipal surcharge is taken as a various withholding.
    TZqQuery &ritv = Istruzione(u"QRY_CONG_RITV"_s, QString(), {}, filter);
    ritv.SetParam(u"IRITVID"_s, rateAddizionali::RITV_ACCONTO_COM);
    ritv.SetParam(u"IACOMID"_s, intOf(variation, u"IACOMID"_s));
    ritv.SetParam(u"IMESID"_s, intOf(variation, u"IMESID"_s));
    ritv.SetParam(u"ICOTID"_s, intOf(variation, u"ICOTID"_s));
    paid += Currency::fromVariant(Valore(ritv));
    TZqQuery &own = Istruzione(u"QRY_RERV_VARM"_s, QString(), {}, u" AND RERV.IRITVID=:IRITVID "_s);
    own.SetParam(u"IRITVID"_s, rateAddizionali::RITV_ACCONTO_COM);
    own.SetParam(u"IVARMID"_s, variation.FieldByName(u"IVARMID"_s)->Value());
    own.Exec();
    while (own.Next())
      paid += Currency::fromVariant(own.Value(u"FRERVRITENUTA"_s));
  }
  const Currency paidBefore = curOpt(adjustment, u"FCONGADD%1_PAG_P"_s.arg(suffix));
  Currency adj = due - paid - paidBefore;
  const bool inRate = (code == RICE_COD_ADD_COM || code == RICE_COD_ADD_REG) && adj > Currency() &&
                      rateAddizionali::Differite(intOf(variation, u"IACOMID"_s), intOf(variation, u"IMESID"_s));
  if (inRate) {
    // Someone who stays pays the rest of the year's surcharge in next year's
    // instalments, which the registration writes: this payslip takes none.
    setCur(lines, u"FVARRRITDIP"_s, before);
    adj = Currency();
  } else if (intOpt(lines, u"IVARMID"_s) == 0) {
    // A line not yet stored with a variation carries what is still due itself.
    if (adj > Currency()) {
      setCur(lines, u"FVARRRITDIP"_s, adj);
      paid = due - paidBefore;
      adj = Currency();
    } else {
      setCur(lines, u"FVARRRITDIP"_s, Currency());
    }
  } else {
    // A stored line keeps its amount; the adjustment column carries the rest.
    setCur(lines, u"FVARRRITDIP"_s, before);
  }
  setCur(adjustment, u"FCONGADD%1_DOV"_s.arg(suffix), due);
  setCur(adjustment, u"FCONGADD%1_PAG"_s.arg(suffix), paid);
  setCur(adjustment, u"FCONGUAGLIOADD"_s + suffix, adj);
  setDbl(adjustment, u"FCONGALIQUOTA"_s + suffix, lines.FieldByName(u"FVARRALIQUOTADIP"_s)->AsFloat());
  if (edited)
    lines.Post();
}
