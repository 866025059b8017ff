// The tax-wedge cut of 2025 (L. 207/2024): for employment incomes up to
// 20,000 a sum paid with the pay, a percentage of the income that falls with
// the yearly income; from 20,000 to 40,000 an extra tax deduction read from
// the yearly tax-wedge table. Those who waived the exemption of the
// contributions (or took the mothers' relief instead) get neither.
#include "MevCExcept.h"
#include "MevCRitenute.h"
#include "MevCVoci.h"
#include "MevUCalcoli.h"
#include "MevUCalcoliSql.h"
#include "MevUCampi.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqTransaction.h"
#include "zunCFamiglieCompenso.h"
#include "zunUCalcoli.h"
#include "zunUCalcoliAnnoClassi.h"

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace campi;

namespace {

// The item-group selector under which a stored variation gets the cut.
constexpr int SELETTORE_GRUPPO_TAGLIO = 5;

Currency euro(int amount) {
  return Currency::fromInt(amount);
}

// Whether the person waived the cut and the extra deduction.
bool IsEscluso(const TzunRigaCrediti &person) {
  const int waiver = person.IntOpt(TzunRigaCrediti::DisEsoneroIVS);
  return waiver == 1 || waiver == 2;
}

// The amount of the variation's item rows of group 7 (the cut's stored group)
// that hold one; with `item` only that item's rows.
Currency ImportoGruppoTaglio(int varmId, int item = 0) {
  TZqQuery q;
  TMevSql::Load(q, u"QRY_VACR_GRUPPO"_s, u"SELECT"_s);
  q.SetParam(u"IVARMID"_s, varmId);
  q.SetParam(u"ICOMRGRUPPO"_s, COMR_GRUPPO_7);
  q.Exec();
  Currency total;
  bool found = false;
  while (q.Next()) {
    if (item != 0 && q.Value(u"ICOMRID"_s).toInt() != item)
      continue;
    found = true;
    const Currency v = Currency::fromVariant(q.Value(u"FVACRLORDOINTERO"_s));
    if (v > Currency())
      total += v;
  }
  return item != 0 && !found ? Currency::fromInt(-1) : total;
}

// The IRPEF taxable of one payment (its line 7); 0 without the line.
Currency RedditoPagamento(TZqClientDataSet &lines) {
  const TZqBookmark at = lines.GetBookmark();
  Currency taxable;
  for (lines.First(); !lines.Eof(); lines.Next())
    if (intOf(lines, u"IRICEID"_s) == RICE_COD_IRPEF) {
      taxable = curOpt(lines, u"FVARRIMPONIBILEDIP"_s);
      break;
    }
  if (lines.BookmarkValid(at))
    lines.GotoBookmark(at);
  return taxable;
}

} // namespace

double TZunCalcolaAnno2025::GetPercTaglioCuneoFiscale(Currency income) {
  if (income <= Currency() || income > euro(20000))
    return 0.0;
  if (income > euro(15000))
    return 4.8;
  if (income > euro(8500))
    return 5.3;
  return 7.1;
}

void TZunCalcolaAnno2025::CalcTaglioCuneoFiscale(TZqClientDataSet &person, Currency &amount, double &perc,
                                                 Currency income, const Currency *payment) {
  amount = Currency();
  perc = 0.0;
  if (!HasTaglioCuneoFiscale() || IsEscluso(Riga(person)))
    return;
  // The band follows the income of the whole year; the percentage then applies
  // to the income actually paid. A payment's share of the yearly income would
  // not do: the yearly income counts the 13th month, which twelve payments do
  // not, and each payment would get 13/12 of its due.
  // The sum is due only while the whole income of the year (the employment
  // income and whatever else the person declared) stays within 20,000; the
  // band then follows the employment income alone.
  if (std::max(curOpt(person, u"FACOMREDDITOCOMP"_s), income) > euro(20000))
    return;
  perc = GetPercTaglioCuneoFiscale(income);
  if (perc == 0.0)
    return;
  const Currency base = payment ? std::max(*payment, Currency()) : income;
  amount = TMevCalcola::CalcPercentuale(2, perc, base);
}

void TZunCalcolaAnno2025::CalcTaglioCuneoFiscaleCong(TZqClientDataSet &person, TZqClientDataSet &adjustment) {
  Currency amount;
  double perc = 0.0;
  // The employment income of the year, this employer's and the previous ones'.
  CalcTaglioCuneoFiscale(person, amount, perc, curOpt(adjustment, u"FCONGIMPNETTO"_s), nullptr);
  if (adjustment.State() == TZqDataSetState::Browse)
    adjustment.Edit();
  setCur(adjustment, u"FCONGTAGLIO_CUNEO_FISC_DOV"_s, amount);
  setCur(adjustment, u"FCONGTAGLIO_CUNEO_FISC_PERC"_s, TMevCalcola::RoundCurrency(4, Currency::fromDouble(perc)));
}

void TZunCalcolaAnno2025::ApplyTaglioCuneoFiscale(TZqClientDataSet &person, TZqClientDataSet &variation,
                                                  TZqClientDataSet &items, TZqClientDataSet &lines, bool perPayment) {
  // Only basic pay carries the cut.
  if (intOpt(variation, u"ICOSID"_s) != COS_STIPENDIO)
    return;
  // The employment income of the year, projected from the payment: a declared
  // yearly income may hold other incomes, which choose no band, but the
  // employment income is never more than the whole income declared.
  Currency income = TMevCalcola::RoundCurrency(2, RedditoPagamento(lines) * GetNumPagheConTredicesima(person));
  const Currency declared = curOpt(person, u"FACOMREDDITOCOMP"_s);
  if (declared > Currency())
    income = std::min(income, declared);
  const int varmId = intOpt(variation, u"IVARMID"_s);
  // A variation that already carries the cut (the adjustment's) keeps it.
  if (varmId > 0 && ImportoGruppoTaglio(varmId) > Currency())
    return;
  Currency amount;
  double perc = 0.0;
  // The payment's own income: the IRPEF taxable of its line.
  const Currency payment = perPayment ? RedditoPagamento(lines) : Currency();
  CalcTaglioCuneoFiscale(person, amount, perc, income, perPayment ? &payment : nullptr);
  TZqQuery q;
  // Nothing due, nothing written: the payslip shows no empty cut; a row of an
  // earlier build of the same payslip must not keep its old amount.
  if (amount.isZero()) {
    if (varmId <= 0 && TMevCalcola::LocateCodice(items, u"ICOMRID"_s, COMR_TAGLIO_CUNEO))
      TzunCalcola::SetVoceVariazione(q, variation, 0.0, Currency(), COMR_TAGLIO_CUNEO, items);
    return;
  }
  if (varmId > 0) {
    // The group's rows and the cut's amount together, or nothing.
    TZqTransaction tr;
    tr.Start();
    TzunCalcola::InsertVoceVariazione(q, variation, perc, amount, SELETTORE_GRUPPO_TAGLIO, COMR_TAGLIO_CUNEO);
    // A compensation type without the item would lose the cut without a word.
    if (ImportoGruppoTaglio(varmId, COMR_TAGLIO_CUNEO) != amount)
      throw EMevCalcola(u"Voce del cedolino %1 (taglio del cuneo fiscale) non prevista dal tipo di compenso %2."_s
                            .arg(COMR_TAGLIO_CUNEO)
                            .arg(intOpt(variation, u"ICOTID"_s)));
    tr.Commit();
  } else {
    TzunCalcola::SetVoceVariazione(q, variation, perc, amount, COMR_TAGLIO_CUNEO, items);
  }
}

Currency TZunCalcolaAnno2025::CalcDetrazioneTDCU(TZqClientDataSet &deductions, TZqClientDataSet &person,
                                                 Currency income) {
  if (IsEscluso(Riga(person)))
    return Currency();
  if (Riga(deductions).IntOr(TzunRigaCrediti::LavDip, 1) != 1)
    return Currency();
  TScaglione s;
  if (!FindScaglione(m_scaglioni.cuneo, TabellaCuneo(), u"ITDCUUSERCODE > 0"_s, income, u"FTDCUSCAGLIONEDA"_s,
                     u"FTDCUSCAGLIONEA"_s, u"FTDCUDETRAZIONE"_s, u"ITDCUUSERCODE"_s, s))
    return Currency();
  const Currency value = s.value;
  Currency result = value;
  if (s.code == 2) // decreasing to nothing at 40,000
    result = value.mulDiv((euro(40000) - income).raw(), euro(8000).raw(), 4);
  ZQ_ASSERT(result >= Currency(), u"Ulteriore detrazione del cuneo fiscale negativa: %1"_s.arg(result.toString(4)));
  return result;
}

Currency TZunCalcolaAnno2025::CalcUlterioreDetrazione(TZqClientDataSet &deductions, TZqClientDataSet &person,
                                                      TZqClientDataSet *variation, Currency income) {
  if (Riga(person).IntOpt(TzunRigaCrediti::Bonus66Ecc) != 0)
    return Currency();
  return TZunCalcolaAnno2024::CalcUlterioreDetrazione(deductions, person, variation, income) +
         CalcDetrazioneTDCU(deductions, person, income);
}
