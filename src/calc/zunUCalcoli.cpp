// Rates of the withholding lines, the net of a variation, IRPEF and the
// amounts, times and payment counts of the program's library.
#include "zunUCalcoli.h"
#include "MevCExcept.h"
#include "MevCRitenute.h"
#include "MevCTipiIrpef.h"
#include "MevCTipiNomina.h"
#include "MevUCalcolaEnpals.h"
#include "MevUCalcoli.h"
#include "MevUCalcoliSql.h"
#include "ZqDataSet.h"
#include "ZqQuery.h"
#include "mevUUtil.h"
#include "zunCCalcolaAnno.h"
#include "zunCContesto.h"
#include "zunCCorsaCalcolo.h"
#include "zunCFamiglieCompenso.h"
#include "zunUAliquotaMassima.h"

#include "MevUCampi.h"
#include "MevURigaRitenuta.h"
#include <QStringList>
#include <bit>
#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;

using namespace campi;

namespace {

bool isOpenAndFull(TZqClientDataSet *ds) {
  return ds && ds->Active() && !ds->IsEmpty();
}

// The fields that the rates of every line read, found once per structure of
// dataset rather than by name for each line.
const char *const kPersona[] = {"ITNOID",           "IACOMSCAINPDAP",   "FACOMALIQUOTAMAX", "FACOMALIQUOTAMED",
                                "FACOMADDIRPEFCOM", "FACOMADDIRPEFPRO", "FACOMADDIRPEFREG"};
enum { P_TNO, P_SCAINPDAP, P_ALIQMAX, P_ALIQMED, P_ADDCOM, P_ADDPRO, P_ADDREG };
const char *const kAliquote[] = {"IRICEID", "FRICAALIQUOTADIP", "FRICAALIQUOTAAMM"};
enum { A_RICE, A_DIP, A_AMM };
const char *const kTipoIrpef[] = {"IVARMRIRPID"};

} // namespace

struct TzunCampiAliquote {
  TzunCampiAliquote(TZqClientDataSet &lines, TZqClientDataSet &rates, TZqClientDataSet &variation,
                    TZqClientDataSet &person)
      : r(lines), a(rates, kAliquote), v(variation, kTipoIrpef), p(person, kPersona) {}
  TMevCampiRiga r;
  TMevCampiElenco a, v, p;
  // Set by SetAliquote: the line is not in edit, and is put in edit at the
  // first rate that changes. A month's calculation sets the same rates on the
  // same lines over and over, and an edit that changes nothing is then no
  // edit at all.
  bool editOnChange = false;
  // The person's legal position and the variation's IRPEF kind, read at the
  // first line that asks: neither record moves while the lines are walked.
  int Tno() const {
    return once(tno, [this] { return p.Int(P_TNO); });
  }
  int Kind() const {
    return once(kind, [this] { return v.IntOpt(0); });
  }

  // A rate onto the line (in edit, or put in edit here when it changes).
  void SetRate(TMevCampoRiga c, double value) const {
    if (editOnChange) {
      if (r.Riga().HoldsDbl(c, value))
        return;
      TZqClientDataSet &line = r.DataSet();
      if (line.State() != TZqDataSetState::Edit && line.State() != TZqDataSetState::Insert)
        line.Edit();
    }
    r.SetDbl(c, value);
  }

private:
  template <class Read> static int once(std::optional<int> &value, Read read) {
    if (!value)
      value = read();
    return *value;
  }
  mutable std::optional<int> tno, kind;
};

const TzunCalcola &TzunCalcola::Classe() {
  static const TzunCalcola instance;
  return instance;
}

// ---- rates, lines and net

double TzunCalcola::RoundTo2(double x) {
  return std::nearbyint(x * 100.0) / 100.0;
}

bool TzunCalcola::IsRitenutaIrpef(TZqClientDataSet &line) {
  const int c = intOf(line, u"IRICEZELMOCODE"_s);
  return c == RICE_COD_IRPEF || c == RICE_COD_IRPEF_AM || c == RICE_COD_IRPEF_TS || c == RICE_COD_SPLIT_PAY;
}

bool TzunCalcola::GetTipoRitenuta(TZqClientDataSet &line) {
  const int c = intOf(line, u"IRICEID"_s);
  return c >= RICE_COD_IRPEF && c <= RICE_COD_ADD_REG;
}

bool TzunCalcola::IsOrarioParzialeRiga(TZqClientDataSet &row, const QString &prefix, int plannedHours) {
  return IsOrarioParziale(row, prefix, plannedHours) &&
         intOf(row, u"I"_s + prefix + u"ORESERVIZIO"_s) < plannedHours * 60;
}

void TzunCalcola::SetAliquotaRitenuta(TZqClientDataSet &line, TZqClientDataSet &rates, TZqClientDataSet &variation,
                                      TZqClientDataSet &person, const TzunCampiAliquote *campi) const {
  if (!campi) {
    const TzunCampiAliquote own(line, rates, variation, person);
    TzunCalcola::SetAliquotaRitenuta(line, rates, variation, person, &own);
    return;
  }
  using C = TMevCampoRiga;
  const TMevCampiRiga &r = campi->r;
  const TMevCampiElenco &a = campi->a;
  const TMevCampiElenco &p = campi->p;
  // The line as it is before any of its rates is set (SetRate may put it in edit).
  const TMevCampiRiga::Letta l = r.Riga();
  const int code = l.Int(C::IRICEID);
  if (!IsRitenutaInGriglia(r, code, a, A_RICE))
    return;
  const int tno = campi->Tno();
  // The IRPEF kind only matters to the IRPEF lines.
  const auto kind = [campi] { return campi->Kind(); };
  const int idDip = l.Int(C::ITVCOIDDIP);
  const int zelmo = l.Int(C::IRICEZELMOCODE);
  switch (zelmo) {
  case RICE_COD_IRAP:
  case RICE_COD_INPS_OI:
  case RICE_COD_INPS_PT:
    if (IsTipoGestioneSeparata(tno)) {
      // The client's rate of the year; CalcRitenuta derives the worker's third.
      ZQ_ASSERT(CalcolaAnnoCorrente, u"Regole annuali non impostate"_s);
      campi->SetRate(C::FVARRALIQUOTAAMM,
                     CalcolaAnnoCorrente->GetAliquotaContributo(person, TZunCalcolaAnno::GetTipoContributo(zelmo),
                                                                intOf(variation, u"IMESID"_s)));
      return;
    }
    break;
  case RICE_COD_INPDAP: {
    // The person's INPDAP bracket is the n-th rate row of the code.
    const int bracket = p.IntOpt(P_SCAINPDAP);
    if (bracket > 1) {
      const TZqBookmark first = rates.GetBookmark();
      rates.MoveBy(bracket - 1);
      if (rates.Eof() || a.Int(A_RICE) != code)
        rates.GotoBookmark(first);
    }
    break;
  }
  case RICE_COD_ADD_COM:
  case RICE_COD_ADD_PRO:
  case RICE_COD_ADD_REG:
    // As SetAliquotaAddizionale.
    if (idDip == 0)
      return;
    campi->SetRate(C::FVARRALIQUOTADIP, p.Dbl(zelmo == RICE_COD_ADD_COM   ? P_ADDCOM
                                              : zelmo == RICE_COD_ADD_PRO ? P_ADDPRO
                                                                          : P_ADDREG));
    campi->SetRate(C::FVARRALIQUOTAAMM, 0.0);
    return;
  case RICE_COD_IRPEF_AM:
    if (idDip != 0 && kind() != RIRP_TASSAZIONE_SEPARATA)
      campi->SetRate(C::FVARRALIQUOTADIP, p.Dbl(P_ALIQMAX));
    return;
  case RICE_COD_IRPEF_TS:
    if (idDip != 0 && kind() != RIRP_ALIQUOTA_MASSIMA)
      campi->SetRate(C::FVARRALIQUOTADIP, p.Dbl(P_ALIQMED));
    return;
  case RICE_COD_ENPALS: {
    const int category = TMevCalcolaEnpals::GetCategoriaEnpals(person);
    double dip = 0.0, amm = 0.0;
    if (category == ENPALS_NON_ISCRITTO || TMevCalcolaEnpals::GetAliquoteCategoria(category, dip, amm)) {
      campi->SetRate(C::FVARRALIQUOTADIP, dip);
      campi->SetRate(C::FVARRALIQUOTAAMM, amm);
      return;
    }
    break;
  }
  default:
    break;
  }
  // General rule, from the rate row of the line's code. Tax and pension-fund
  // lines apply without a rate row, so the rows may not be on their code yet:
  // without a row of its own the line keeps its rates.
  const int rowCode = rates.Eof() ? 0 : a.Int(A_RICE);
  const bool positioned = rowCode == code || (code == RICE_COD_INPS_PT && rowCode == RICE_COD_INPS_OI);
  if (!positioned && !a.Locate(A_RICE, code))
    return;
  const TMevCampiElenco::Letta row = a.Riga();
  if (idDip > 0)
    campi->SetRate(C::FVARRALIQUOTADIP, row.Dbl(A_DIP));
  if (r.Riga().Int(C::ITVCOIDAMM) >= 1)
    campi->SetRate(C::FVARRALIQUOTAAMM, row.Dbl(A_AMM));
}

void TzunCalcola::SetAliquote(TZqClientDataSet &lines, TZqClientDataSet &rates, TZqClientDataSet &variation,
                              TZqClientDataSet &person) const {
  TzunCampiAliquote campi(lines, rates, variation, person);
  // A library whose SetAliquotaRitenuta writes without SetRate gets the line
  // in edit first, as it expects.
  campi.editOnChange = RatesEditOnChange();
  for (lines.First(); !lines.Eof(); lines.Next()) {
    if (!campi.editOnChange)
      lines.Edit();
    SetAliquotaRitenuta(lines, rates, variation, person, &campi);
    if (lines.State() == TZqDataSetState::Edit)
      lines.Post();
  }
}
void TzunCalcola::CalcRitenutaFiscaleChiusura(TZqClientDataSet &line, TZqClientDataSet &variation,
                                              TZqClientDataSet *regional, TZqQuery &query, int closingMonth,
                                              double perc, Currency employeeTaxable, Currency base,
                                              TZqClientDataSet &person) {
  line.Edit();
  SetAliquotaAddizionale(line, person);
  if (intOpt(variation, u"IVARMRIRPID"_s) != RIRP_ORDINARIA_CONG && intOpt(variation, u"LVARMCHIUSURA"_s) == 1 &&
      dblOf(line, u"FVARRALIQUOTADIP"_s) > 0.0 && intOpt(line, u"LVARRIMPFISSATI"_s) != 1) {
    // The surcharges of the year are withheld at closing on the taxable of the
    // earlier payments as well.
    TMevSql::Load(query, u"QRY_PACO"_s);
    query.SetParamIfPresent(u"IANFID"_s, zunAnfIdCorrente());
    query.Exec();
    const bool sameTno = query.Next() && query.Value(u"IPACO13TNO"_s).toInt() == 1;
    TMevSql::Load(query, u"QRY_CHIUSURA_IMP_ADD_FAM"_s, QString(),
                  {sameTno ? u" AND REGS.ITNOID=:ITNOID "_s : u" AND NOT REGS.ITNOID=:TNO_COCOCO "_s});
    query.SetParam(u"IACOMID"_s, intOf(person, u"IACOMID"_s));
    query.SetParam(u"MESE_CHIUS_PREC"_s, closingMonth);
    query.SetParam(u"IMESID"_s, intOf(variation, u"IMESID"_s));
    query.SetParam(u"ICOTID"_s, intOf(variation, u"ICOTID"_s));
    query.SetParam(u"RICE_COD_IRPEF"_s, RICE_COD_IRPEF);
    query.SetParam(u"RICE_COD_IRPEF_AM"_s, RICE_COD_IRPEF_AM);
    query.SetParam(u"RICE_COD_ADD"_s, intOf(line, u"IRICEID"_s));
    if (sameTno)
      query.SetParam(u"ITNOID"_s, intOf(person, u"ITNOID"_s));
    else
      query.SetParam(u"TNO_COCOCO"_s, TNO_COCOCO);
    query.Exec();
    Currency earlier;
    while (query.Next())
      earlier += CalcDifferenzaPositiva(Currency::fromVariant(query.Value(u"FADETDEDFAMILY"_s)),
                                        Currency::fromVariant(query.Value(u"FVARRIMPONIBILEDIP"_s)));
    base += earlier;
    employeeTaxable += earlier;
  }
  CalcRitenutaFiscale(line, variation, regional, &person, perc, employeeTaxable, base);
  line.Post();
}

Currency TzunCalcola::CalcNettoVariazione(TZqClientDataSet &lines, TZqClientDataSet *otherRows,
                                          TZqClientDataSet *adjustment, TZqClientDataSet *items, Currency gross) {
  const bool withAdjustment = isOpenAndFull(adjustment);
  Currency net = CalcNetto(lines, withAdjustment, gross);
  if (otherRows && otherRows->Active())
    for (otherRows->First(); !otherRows->Eof(); otherRows->Next())
      net -= curOf(*otherRows, u"FRERVRITENUTA"_s);
  if (items && items->Active())
    for (items->First(); !items->Eof(); items->Next()) {
      const int sign = intOf(*items, u"LCOMRTRATTENUTA"_s);
      if (sign == 1)
        net -= curOf(*items, u"FVACRLORDO"_s);
      else if (sign == -1)
        net += curOf(*items, u"FVACRLORDO"_s);
    }
  if (withAdjustment)
    net -= GetTotaleConguaglio(*adjustment);
  if (net < Currency())
    throw EMevCalcola(u"Netto negativo"_s);
  return net;
}

void TzunCalcola::UpdateRitenute(TZqClientDataSet &lines, TZqQuery &query) {
  TMevSql::Load(query, u"QRY_VARR_UPD"_s);
  static const QStringList optional = {u"FVARRRECUPERO"_s, u"FVARRDETRAZIONI"_s, u"LVARRIMPFISSATI"_s,
                                       u"LVARRMINIMALEAPPL"_s};
  for (lines.First(); !lines.Eof(); lines.Next()) {
    for (const QString &n : optional)
      query.SetParamIfPresent(n, 0);
    AssignParams(query, lines);
    query.Exec();
  }
}

// ---- IRPEF

Currency TzunCalcola::CalcIrpefScaglioni(int payments, TZqClientDataSet &brackets, double &rate, Currency taxable) {
  // The year's brackets are the same for every person of a payslip run: read
  // once by the run (outside one, as the brackets' own reader reads them).
  if (!brackets.Active() && TzunCorsaCalcolo::Attiva()) {
    TZqQuery q;
    TMevSql::Load(q, u"QRY_IRPF"_s, u"SELECT"_s);
    q.SetParam(u"IANFID"_s, zunAnfIdCorrente());
    brackets.ClearFieldDefs();
    brackets.SetIndexFieldNames(QString());
    TzunCorsaCalcolo::Apri(q, brackets);
    brackets.SetIndexFieldNames(u"FIRPFSCAGLIONEDA"_s);
  }
  return TMevCalcola::CalcIrpefScaglioni(payments, brackets, rate, zunAnfIdCorrente(), taxable);
}

void TzunCalcola::UpdateAliquotaMassima(TZqClientDataSet &lines, TZqClientDataSet *adjustment, TZqQuery &query,
                                        TZqClientDataSet &person) {
  double rate = 0.0;
  if (isOpenAndFull(adjustment))
    rate = dblOf(*adjustment, u"FCONGALIQUOTA"_s);
  else if (LocateCodice(lines, u"IRICEID"_s, RICE_COD_IRPEF))
    rate = dblOf(lines, u"FVARRALIQUOTADIP"_s);
  if (dblOf(person, u"FACOMALIQUOTAMAX"_s) < rate) {
    TMevSql::Load(query, u"QRY_ACOM_IRPEF_UPD"_s);
    query.SetParam(u"IACOMID"_s, intOf(person, u"IACOMID"_s));
    query.SetParam(u"FACOMALIQUOTAMAX"_s, rate);
    query.Exec();
  }
}

void zunCheckAliquotaMassima(TZqClientDataSet &person, int anfId) {
  // The self-employed bear the flat withholding on account of D.P.R. 29
  // settembre 1973 n. 600, art. 25 (20 %) at that rate, no bracket's.
  if (anfId <= 0 || TMevCalcola::IsAutonomo(intOpt(person, u"ITNOID"_s)))
    return;
  const double rate = dblOf(person, u"FACOMALIQUOTAMAX"_s);
  TZqQuery q;
  TMevSql::Load(q, u"QRY_IRPF"_s, u"SELECT"_s);
  q.SetParam(u"IANFID"_s, anfId);
  // The year's brackets: a payslip run reads them once for all its payments.
  TZqClientDataSet brackets;
  TzunCorsaCalcolo::Apri(q, brackets);
  QStringList rates;
  for (brackets.First(); !brackets.Eof(); brackets.Next()) {
    const double bracket = dblOf(brackets, u"FIRPFALIQUOTA"_s);
    // Rates are stored with five decimals: equal to the hundred-thousandth.
    if (std::llround(bracket * 100000.0) == std::llround(rate * 100000.0))
      return;
    rates << QString::number(bracket, 'g', 8).replace(u'.', u',') + u" %"_s;
  }
  if (rates.isEmpty())
    return;
  const int year = anfId + 1969;
  throw EMevCalcola(u"La scheda stipendiale del %1 di %2 ha l'aliquota IRPEF massima del %3 %, che non è un'aliquota "
                    u"degli scaglioni IRPEF del %1 (%4): correggere \"Aliquota massima\" nella pagina \"Fiscali\" "
                    u"e rieseguire il calcolo."_s.arg(year)
                        .arg(TzunCalcola::NomePersona(person), QString::number(rate, 'g', 8).replace(u'.', u','),
                             rates.join(u", "_s)));
}

void TzunCalcola::LimitaDetrazioni(TZqClientDataSet &lines) {
  if (!LocateCodice(lines, u"IRICEID"_s, RICE_COD_IRPEF))
    return;
  const Currency tax = curOf(lines, u"FVARRRITDIP"_s);
  if (tax < curOf(lines, u"FVARRDETRAZIONI"_s)) {
    lines.Edit();
    lines.FieldByName(u"FVARRDETRAZIONI"_s)->SetAsCurrency(tax);
    lines.Post();
  }
}

// ---- amounts and times

Currency TzunCalcola::CalcImportoOre(int hours, int minutes, int &totalMinutes, Currency hourlyRate) {
  CheckImporto(hourlyRate, u"l'importo orario"_s);
  totalMinutes = hours * 60 + minutes;
  if (minutes != 0)
    return hourlyRate.mulDiv(totalMinutes, 60, 2);
  return RoundCurrency(2, hourlyRate * hours);
}

Currency TzunCalcola::CalcImportoOreMinuti(int minutes, Currency hourlyRate) {
  CheckImporto(hourlyRate, u"l'importo orario"_s);
  if (minutes % 60 == 0)
    return hourlyRate * (minutes / 60);
  return hourlyRate.mulDiv(minutes, 60, 4);
}

QString TzunCalcola::NomePersona(TZqClientDataSet &person) {
  TZqField *surname = person.FindField(u"SANACOGNOME"_s);
  TZqField *name = person.FindField(u"SANANOME"_s);
  if (surname && name && !surname->AsString().trimmed().isEmpty())
    return surname->AsString().trimmed() + u' ' + name->AsString().trimmed();
  const QVariant acomId = valOpt(person, u"IACOMID"_s);
  TZqQuery q;
  TMevSql::Load(q, u"QRY_ACOM_ANAG"_s);
  q.SetParam(u"IACOMID"_s, acomId);
  q.Exec();
  if (!q.Next())
    return u"Scheda %1"_s.arg(acomId.toInt());
  return q.Value(u"SANACOGNOME"_s).toString().trimmed() + u' ' + q.Value(u"SANANOME"_s).toString().trimmed();
}

int TzunCalcola::GetDurataRapporto(TZqClientDataSet &person) {
  return std::min(intOf(person, u"IACOMDURATARAPP"_s), 365);
}

int TzunCalcola::GetNumPagheRapporto(TZqClientDataSet &person, int days) {
  TZqField *f = person.FindField(u"IACOMNUMPAGHE"_s);
  // A record that says 0 payments still has its one payment (below); only a
  // missing or impossible number stops the calculation.
  if (!f || f->IsNull() || f->AsInteger() < 0)
    throw EMevCalcola(u"Numero di paghe non specificato"_s);
  if (days == 0)
    days = GetDurataRapporto(person);
  if (days < 0)
    throw EMevCalcola(u"Durata del rapporto non valida: %1 giorni."_s.arg(days));
  // days × payments / 365 to the nearest whole payment, a half to the even one.
  const qint64 num = qint64(days) * f->AsInteger();
  qint64 n = num / 365;
  const qint64 rest = num % 365;
  if (rest * 2 > 365 || (rest * 2 == 365 && (n & 1)))
    ++n;
  return n == 0 ? 1 : int(n);
}

int TzunCalcola::GetNumPagheDefault(int tipoNomina) {
  return tipoNomina == TNO_SUPPLENTE_TEMP ? NUM_PAGHE_SUPPLENTE_TEMP : NUM_PAGHE_DEFAULT;
}

int TzunCalcola::GetNumPagheDefaultRiga(TZqClientDataSet &person) {
  return GetNumPagheDefault(intOf(person, u"ITNOID"_s));
}

double TzunCalcola::GetAliquotaCollaboratore(TZqQuery &query, bool covered, TZqClientDataSet &person) {
  TMevSql::Load(query, u"QRY_ALCO"_s);
  query.SetParam(u"IANFID"_s, zunAnfIdCorrente());
  query.SetParam(u"IALCOCOPERTURA"_s, covered ? -1 : 0);
  query.Exec();
  if (!query.Next())
    throw EMevCalcola(u"Manca l'aliquota INPS dei collaboratori %1 per l'anno %2."_s
                          .arg(covered ? u"coperti da altra previdenza"_s : u"senza altra previdenza"_s)
                          .arg(zunAnnoCorrente()));
  ZQ_ASSERT(CalcolaAnnoCorrente, u"Regole annuali non impostate"_s);
  return CalcolaAnnoCorrente->GetAliquotaINPSColl(intOf(person, u"ITNOID"_s),
                                                  query.Value(u"FALCOALIQUOTA"_s).toDouble());
}

int TzunCalcola::GetNumPagateColl(TZqQuery &query, TZqClientDataSet &person, TZqClientDataSet &variation) {
  TMevSql::Load(query, u"QRY_REGS_COLL_PAGATE_NO66"_s);
  query.SetParam(u"IACOMID"_s, intOf(person, u"IACOMID"_s));
  query.SetParam(u"ICOSID"_s, COS_COLLABORATORI);
  query.SetParam(u"IMESID"_s, intOf(variation, u"IMESID"_s));
  query.SetParam(u"ICOTID"_s, intOf(variation, u"ICOTID"_s));
  query.SetParam(u"ICOMRID"_s, GetVoceBonus(person));
  query.Exec();
  return query.Next() ? query.Value(u"PAGATE"_s).toInt() : 0;
}

Currency TzunCalcola::GetAcconti(int varmId, TZqQuery &query) {
  TMevSql::Load(query, u"QRY_SCF_ACCONTI"_s);
  query.SetParam(u"IVARMID"_s, varmId);
  query.Exec();
  return query.Next() ? Currency::fromVariant(query.Value(u"ACCONTI"_s)) : Currency();
}

Currency TzunCalcola::GetTotaleConguaglio(TZqClientDataSet &adjustment) {
  return curOf(adjustment, u"FCONGUAGLIO"_s) + curOf(adjustment, u"FCONGUAGLIOADDREG"_s) +
         curOf(adjustment, u"FCONGUAGLIOADDCOM"_s) + curOf(adjustment, u"FCONGUAGLIOADDPRO"_s);
}

Currency TzunCalcola::GetConguaglioRitenuta(TZqClientDataSet &line, TZqClientDataSet *adjustment) {
  if (!adjustment || !adjustment->Active())
    return Currency();
  switch (intOf(line, u"IRICEID"_s)) {
  case RICE_COD_IRPEF:
    return curOpt(*adjustment, u"FCONGUAGLIO"_s);
  case RICE_COD_ADD_COM:
    return curOpt(*adjustment, u"FCONGUAGLIOADDCOM"_s);
  case RICE_COD_ADD_PRO:
    return curOpt(*adjustment, u"FCONGUAGLIOADDPRO"_s);
  case RICE_COD_ADD_REG:
    return curOpt(*adjustment, u"FCONGUAGLIOADDREG"_s);
  default:
    return Currency();
  }
}

// ---- person and payment

int TzunCalcola::OpenIstitutoCassiere(TZqClientDataSet &target) {
  if (!target.Active()) {
    TZqQuery q;
    TMevSql::Load(q, u"QRY_SPRIST"_s);
    q.SetParam(u"IDWGID"_s, TMevUtil::GetIstitutoId());
    q.SetParam(u"PROGRAMMA"_s, 1);
    q.SetParam(u"DSTART"_s, zunInizioAnnoCorrente());
    q.SetParam(u"DEND"_s, zunFineAnnoCorrente());
    TMevSql::Open(q, target);
  }
  if (target.IsEmpty())
    return -1;
  target.First();
  return intOf(target, u"ISPRID"_s);
}

void TzunCalcola::GetDescModalitaPagamento(TZqClientDataSet &person, QString &text) {
  TZqQuery q;
  TMevSql::Load(q, u"QRY_MPG"_s);
  q.SetParam(u"IMPGID"_s, intOf(person, u"IMPGID"_s));
  q.Exec();
  text = q.Next() ? q.Value(u"SMPGDESCL"_s).toString() : QString();
}

QString TzunCalcola::CoordinatePagamento(TZqClientDataSet &person, TZqClientDataSet &branch) {
  const int mode = intOf(person, u"IMPGID"_s);
  auto str = [](TZqClientDataSet &ds, const QString &n) { return ds.FieldByName(n)->AsString(); };
  if (intOpt(person, u"LACOMBANESTERA"_s) == 1)
    return str(person, u"SACOMIBAN"_s);
  if (mode != 3 && mode != 5)
    return QString();
  if (!branch.Active()) {
    TZqQuery q;
    TMevSql::Load(q, u"QRY_SPR_CALC"_s);
    q.SetParam(u"ISPRID"_s, intOf(person, u"ISPRID"_s));
    TMevSql::Open(q, branch);
  }
  QString c = str(person, u"SACOMSTATO"_s);
  if (!c.isEmpty())
    c += u" "_s;
  c += str(person, u"SACOMCININT"_s);
  if (!c.endsWith(u' '))
    c += u" "_s;
  c += str(person, u"SACOMCIN"_s) + u" "_s;
  const bool hasBranch = !branch.IsEmpty();
  c += u" "_s + (hasBranch ? str(branch, u"SBANABI"_s) : QString()) + u" "_s +
       (hasBranch ? str(branch, u"SSPRCAB"_s) : QString());
  c += u" "_s + str(person, u"SACOMNUMCC"_s);
  return c;
}

void TzunCalcola::GetModalitaPagamento(TZqClientDataSet &person, TZqClientDataSet &bankRows, QString &coordinates,
                                       QString &text, TZqClientDataSet &branch) {
  text.clear();
  const int mode = intOf(person, u"IMPGID"_s);
  const bool toAccount = mode == 3 || mode == 5;
  const bool foreign = intOpt(person, u"LACOMBANESTERA"_s) == 1;
  auto str = [](TZqClientDataSet &ds, const QString &n) { return ds.FieldByName(n)->AsString(); };
  // For an account, the branch is read there when it is not given.
  coordinates = CoordinatePagamento(person, branch);
  if (!toAccount && !foreign) {
    GetDescModalitaPagamento(person, text);
    text += u" C/O "_s;
    if (bankRows.Active() && !bankRows.IsEmpty())
      text += str(bankRows, u"SBANDESCS"_s) + u" "_s + str(bankRows, u"SSPRDESCS"_s);
  } else if (foreign) {
    text = u"Banca estera"_s;
  } else if (!branch.IsEmpty()) {
    text = str(branch, u"SBANDESCS"_s) + u" "_s + str(branch, u"SSPRDESCS"_s);
  }
}
