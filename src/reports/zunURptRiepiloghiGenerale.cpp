// The general summary of a liquidation: the page's employee-side sub-accounts
// with its totals record, then the employer-side sub-accounts and the school's
// expense.
#include "zunURptRiepiloghiComune.h"

#include "MevCRitenute.h"
#include "MevCVoci.h"
#include "MevUCalcoliSql.h"
#include "mevUUtil.h"
#include "zunUSpesaIstituto.h"

#include <QHash>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The first and the last day of the liquidation's month.
std::pair<QDate, QDate> meseDi(const TzunRiepParametri &par) {
  const QDate inizio(TmevAnnoFinanziario::IdToAnno(par.anfId), std::clamp(par.mese, 1, 12), 1);
  return {inizio, inizio.addMonths(1).addDays(-1)};
}

// How far a sub-account's period is from the month: 0 in force on its last day, 1 in force on
// an earlier day of it only (closed in the month, its successor taking over), else 2 plus the
// days between the month and the period.
qint64 distanzaDalMese(TZqClientDataSet &s, const std::pair<QDate, QDate> &mese) {
  TZqField *da = s.FieldByName(u"DSTART"_s);
  TZqField *a = s.FieldByName(u"DEND"_s);
  const QDate inizio = da->IsNull() ? QDate() : da->AsDate();
  const QDate fine = a->IsNull() ? QDate() : a->AsDate();
  if (inizio.isValid() && inizio > mese.second)
    return 2 + mese.second.daysTo(inizio);
  if (fine.isValid() && fine < mese.first)
    return 2 + fine.daysTo(mese.first);
  return fine.isValid() && fine < mese.second ? 1 : 0;
}

// The sub-account that books the amount of each kind (`keyField` ITVCOID on the employee
// side, ITRIAID, the employer-charge group, on the school's): the register's withholding
// lines name a kind, never a sub-account, so one sub-account of a kind takes its whole
// amount and the others none; else a sub-account closed beside its successor would book it
// a second time. It is the one in force in the month (at its end first, so the successor
// when the office switched within it); when none is, the one nearest to the month. The
// first in the order of the page breaks a tie.
QHash<int, int> sottocontiDelMese(TZqClientDataSet &s, const QString &keyField, const TzunRiepParametri &par) {
  const auto mese = meseDi(par);
  QHash<int, int> scelti;
  QHash<int, qint64> distanze;
  for (s.First(); !s.Eof(); s.Next()) {
    const int key = s.FieldByName(keyField)->AsInteger();
    const qint64 d = distanzaDalMese(s, mese);
    if (!distanze.contains(key) || d < distanze.value(key)) {
      distanze.insert(key, d);
      scelti.insert(key, s.FieldByName(u"ISCNTID"_s)->AsInteger());
    }
  }
  return scelti;
}

// A sub-account not in force in the month of the liquidation (closed before it, or opened
// after it) on which nothing is booked is no line of the page: the chart keeps it for the
// years it is open.
void togliFuoriVigore(TZqClientDataSet &s, const TzunRiepParametri &par) {
  const auto mese = meseDi(par);
  for (s.First(); !s.Eof();) {
    if (distanzaDalMese(s, mese) >= 2 && riep::cur(s, u"TOTALE"_s).isZero() && riep::cur(s, u"SPESA"_s).isZero())
      s.Delete();
    else
      s.Next();
  }
  s.First();
}

} // namespace

Currency TzunRiepiloghiLiq::calcRitenuteDip(int kind, const QVariant &project) {
  TZqQuery &q = query(NomeQuery(u"QRY_RIEP_SCNT_RIT_DIP"_s), project);
  q.SetParam(u"ITVCOIDDIP"_s, kind);
  Currency value = totale(q, u"TOTALE"_s);
  if (kind == 2 && m_par.fondamentale == 1) {
    value = riep::positiva(value, GetTotaleEsonero(project));
    TZqQuery &tfr = query(u"QRY_RIEP_TFR_DIP_FOND"_s, project);
    tfr.SetParam(u"RICE_COD_OP"_s, RICE_COD_OP);
    TotRiduzioneTFR = totale(tfr, u"TOTALE"_s);
    value -= TotRiduzioneTFR;
  }
  if (kind == 3 && !accessorio())
    value += totale(query(u"QRY_RIEP_CONG"_s, project), u"TOTALE"_s);
  return value;
}

void TzunRiepiloghiLiq::calcSottocontoNetto(const QVariant &project) {
  TZqClientDataSet &s = *cdsRiepScnt;
  const int scnt = s.FieldByName(u"ISCNTID"_s)->AsInteger();
  TZqQuery &netto = query(NomeQuery(u"QRY_RIEP_SCNT_NETTO_DIP"_s), project);
  netto.SetParam(u"ISCNTID"_s, scnt);
  const Currency net = totale(netto, u"TOTALE"_s);
  s.Edit();
  if (net > Currency()) {
    riep::setCur(s, u"TOTALE"_s, net);
    TotNetto += net;
    s.FieldByName(u"SottocontoPrincipale"_s)->SetAsInteger(1);
  } else {
    TZqQuery &lordo = query(NomeQuery(u"QRY_RIEP_SCNT_LORDO_DIP"_s), project);
    lordo.SetParam(u"ISCNTID"_s, scnt);
    const Currency gross = totale(lordo, u"TOTALE"_s);
    riep::setCur(s, u"TOTALE"_s, gross);
    TotLordoAltri += gross;
  }
  s.Post();
  // The deductions do not depend on the sub-account: assigned, not added.
  if (!accessorio())
    TotTrattenute = trattenute(project);
}

// What the page's registrations deduct from the pay, as every report of the
// school's cost reckons it.
Currency TzunRiepiloghiLiq::trattenute(const QVariant &project) {
  const QString scelta =
      u" AND REGS.IANFID=%1 AND REGS.IMESID=%2 AND REGS.ICOTID=%3 AND REGS.IDWGID=%4"_s.arg(m_par.anfId)
          .arg(m_par.mese)
          .arg(m_par.cotId)
          .arg(m_par.dwgId) +
      FiltroProgetto(project) + FiltroGruppo();
  return TzunRiduzioniSpesa::Trattenute(scelta);
}

void TzunRiepiloghiLiq::BuildRiepilogoGenerale(const QVariant &project) {
  TZqClientDataSet &s = *cdsRiepScnt;
  defScnt();
  TZqQuery &q = queryPlain(u"QRY_RIEP_SCNT_DIP"_s);
  q.OpenInto(s);
  TotNetto = TotLordoAltri = TotRitenuteDip = TotRiduzioneTFR = TotTrattenute = Currency();
  // The net is booked on the sub-account that the registration names; a withholding on the
  // one sub-account of its kind that books it in the month, the others of the kind get none.
  const QHash<int, int> perTipo = sottocontiDelMese(s, u"ITVCOID"_s, m_par);
  for (s.First(); !s.Eof(); s.Next()) {
    s.Edit();
    s.FieldByName(u"SottocontoPrincipale"_s)->SetAsInteger(0);
    s.Post();
    const int kind = s.FieldByName(u"ITVCOID"_s)->AsInteger();
    if (kind != 0 && perTipo.value(kind) != s.FieldByName(u"ISCNTID"_s)->AsInteger())
      continue;
    switch (kind) {
    case 0:
      calcSottocontoNetto(project);
      break;
    case 2:
    case 3: {
      const Currency v = calcRitenuteDip(kind, project);
      s.Edit();
      riep::setCur(s, u"TOTALE"_s, v);
      s.Post();
      TotRitenuteDip += v;
      break;
    }
    case 4:
      if (!accessorio()) {
        const Currency v = totale(query(u"QRY_RIEP_SCNT_RIT_DIP_ALTRE"_s, project), u"TOTALE"_s);
        s.Edit();
        riep::setCur(s, u"TOTALE"_s, v);
        s.Post();
        TotRitenuteDip += v;
      }
      break;
    default:
      break;
    }
  }
  if (TotLordoAltri > Currency() && s.Locate(u"SottocontoPrincipale"_s, 1)) {
    s.Edit();
    riep::setCur(s, u"TOTALE"_s, TotNetto - TotLordoAltri);
    s.Post();
  }
  // A kind that the compensation type's account books on no sub-account still
  // gets its line, so that every figure of the liquidation is booked and the
  // totals do not depend on how far the chart of accounts was set up.
  const Currency netto = totale(query(NomeQuery(u"QRY_RIEP_NETTO"_s), project), u"TOTALE"_s);
  auto senzaSottoconto = [&s](int kind, const QString &text, Currency value) {
    if (value.isZero() || s.Locate(u"ITVCOID"_s, kind))
      return false;
    s.Append();
    s.FieldByName(u"ITVCOID"_s)->SetAsInteger(kind);
    s.FieldByName(u"SSCNTDESCS"_s)->SetAsString(text);
    s.FieldByName(u"SSCNTDESCL"_s)->SetAsString(text);
    s.FieldByName(u"SottocontoPrincipale"_s)->SetAsInteger(kind == 0 ? 1 : 0);
    riep::setCur(s, u"TOTALE"_s, value);
    s.Post();
    return true;
  };
  senzaSottoconto(0, u"Netto (senza sottoconto)"_s, netto);
  if (!s.Locate(u"ITVCOID"_s, 2)) {
    const Currency v = calcRitenuteDip(2, project);
    if (senzaSottoconto(2, u"Ritenute previdenziali (senza sottoconto)"_s, v))
      TotRitenuteDip += v;
  }
  if (!s.Locate(u"ITVCOID"_s, 3)) {
    const Currency v = calcRitenuteDip(3, project);
    if (senzaSottoconto(3, u"Ritenute erariali (senza sottoconto)"_s, v))
      TotRitenuteDip += v;
  }
  if (!accessorio() && !s.Locate(u"ITVCOID"_s, 4)) {
    const Currency v = totale(query(u"QRY_RIEP_SCNT_RIT_DIP_ALTRE"_s, project), u"TOTALE"_s);
    if (senzaSottoconto(4, u"Altre ritenute (senza sottoconto)"_s, v))
      TotRitenuteDip += v;
  }
  // The deductions do not depend on the sub-accounts: the same with or without a net-pay one.
  if (!accessorio())
    TotTrattenute = trattenute(project);
  togliFuoriVigore(s, m_par);
  s.First();

  TZqClientDataSet &t = *cdsRiepTotali;
  defTotali();
  t.Append();
  // The net of the liquidation as its payslips pay it, on whatever sub-account it is booked.
  riep::setCur(t, u"TotaleNetto"_s, netto);
  riep::setCur(t, u"TotaleAcconti"_s, totale(query(u"QRY_RIEP_ACCONTI"_s, project), u"TOTALEACCONTI"_s));
  riep::setCur(t, u"TotaleRitenuteDip"_s, TotRitenuteDip);
  riep::setCur(t, u"RiduzioneTFR"_s, TotRiduzioneTFR);
  riep::setCur(t, u"Trattenute"_s, TotTrattenute);
  // What the payslips pay with the net for the State, each on a line of its own
  // as the F24 form takes it back under its own tax code, so that the page adds
  // up: gross less the employee's withholdings, the OP share and the
  // deductions, plus the cut and the trattamento integrativo, is the net.
  if (!accessorio()) {
    TZqQuery &f24 = query(u"QRY_RIEP_RECUPERO_F24"_s, project);
    for (const auto &[item, field] :
         {std::pair{COMR_TAGLIO_CUNEO, u"TaglioCuneo"_s}, std::pair{COMR_BONUS_IRPEF, u"TrattIntegrativo"_s}}) {
      f24.SetParam(u"ICOMRID"_s, item);
      riep::setCur(t, field, totale(f24, u"TOTALE"_s));
    }
  }
  riep::setCur(t, u"TotaleLordo"_s,
               totale(query(NomeQuery(u"QRY_RIEP_LORDO"_s), project), u"TOTALE"_s) - GetTotaleEsonero(project));
  t.Post();
}

void TzunRiepiloghiLiq::BuildSottocontiAmm(const QVariant &project) {
  TZqClientDataSet &s = *cdsRiepScntAmm;
  defScntAmm();
  queryPlain(u"QRY_RIEP_SCNT_AMM"_s).OpenInto(s);
  TZqClientDataSet &t = *cdsRiepTotali;
  Currency booked;
  // Each group's charges on the one sub-account of the group that books them in the month.
  const QHash<int, int> perGruppo = sottocontiDelMese(s, u"ITRIAID"_s, m_par);
  for (s.First(); !s.Eof(); s.Next()) {
    const int gruppo = s.FieldByName(u"ITRIAID"_s)->AsInteger();
    if (perGruppo.value(gruppo) != s.FieldByName(u"ISCNTID"_s)->AsInteger())
      continue;
    TZqQuery &q = query(NomeQuery(u"QRY_RIEP_SCNT_RIT_AMM"_s), project);
    q.SetParam(u"ITRIAID"_s, gruppo);
    const Currency spesa = totale(q, u"SPESA"_s);
    s.Edit();
    riep::setCur(s, u"TOTALE"_s, spesa);
    riep::setCur(s, u"SPESA"_s, spesa);
    s.Post();
    booked += spesa;
  }
  togliFuoriVigore(s, m_par);
  // The school's expense counts every employer charge of the liquidation, as the
  // withholding summaries show them; what no sub-account books gets a line of its own.
  const Currency charges = totale(query(NomeQuery(u"QRY_RIEP_RIT_AMM"_s), project), u"SPESA"_s);
  if (charges > booked) {
    const QString text = u"Oneri c/amministrazione (senza sottoconto)"_s;
    s.Append();
    s.FieldByName(u"SSCNTDESCS"_s)->SetAsString(text);
    s.FieldByName(u"SSCNTDESCL"_s)->SetAsString(text);
    riep::setCur(s, u"TOTALE"_s, charges - booked);
    riep::setCur(s, u"SPESA"_s, charges - booked);
    s.Post();
  }
  TzunSpesaIstituto spesa;
  spesa.lordo = totale(query(NomeQuery(u"QRY_RIEP_LORDO"_s), project), u"TOTALE"_s);
  spesa.esonero = GetTotaleEsonero(project);
  spesa.trattenute = TotTrattenute;
  spesa.oneri = charges > booked ? charges : booked;
  TotSpesa = spesa.Spesa();
  s.First();
  t.First();
  t.Edit();
  riep::setCur(t, u"SpesaDip"_s, spesa.SpesaDipendente());
  riep::setCur(t, u"Spesa"_s, TotSpesa);
  t.Post();
}
