// Tax credits by bracket tables, from 2007: employment, spouse, children (from
// the counts of the deductions row or from the per-child rows, by month and by
// year), other dependants, and from 2009 the large-family and rent credits.
// The yearly tables are read once per rules object and searched in memory.
#include "MevCExcept.h"
#include "MevCTipiNomina.h"
#include "MevCVoci.h"
#include "MevUCalcoli.h"
#include "MevUCalcoliSql.h"
#include "MevUCampi.h"
#include "ZqDataSet.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "zunCContesto.h"
#include "zunUCalcoli.h"
#include "zunUCalcoliAnnoClassi.h"

#include <QObject>
#include <algorithm>
#include <array>
#include <iterator>

using namespace Qt::StringLiterals;
using namespace campi;

namespace {

const QString kPercFigli = u"Il figlio può essere a carico per intero o al 50%"_s;

// The texts of the bracket look-ups of every payment, made once.
const QString kQryTdla = u"QRY_TDLA"_s, kQryTdco = u"QRY_TDCO"_s;
const QString kTdlaPositivi = u"ITDLAUSERCODE > 0"_s, kTdlaNegativi = u"ITDLAUSERCODE < 0"_s,
              kTdlaDa = u"FTDLASCAGLIONEDA"_s, kTdlaA = u"FTDLASCAGLIONEA"_s, kTdlaDetrazione = u"FTDLADETRAZIONE"_s,
              kTdlaCodice = u"ITDLAUSERCODE"_s;
const QString kTdcoPositivi = u"ITDCOUSERCODE > 0"_s, kTdcoNegativi = u"ITDCOUSERCODE < 0"_s,
              kTdcoDa = u"FTDCOSCAGLIONEDA"_s, kTdcoA = u"FTDCOSCAGLIONEA"_s, kTdcoDetrazione = u"FTDCODETRAZIONE"_s,
              kTdcoCodice = u"ITDCOUSERCODE"_s;

void inModifica(TZqClientDataSet &ds) {
  if (ds.State() == TZqDataSetState::Browse)
    ds.Edit();
}

Currency perc(double p, Currency x) {
  return TMevCalcola::CalcPercentualeEsatta(p, x);
}

Currency round2(Currency x) {
  return TMevCalcola::RoundCurrency(2, x);
}

// The names of TzunRigaCrediti's columns, in the order of Colonna.
const char *const kColonneCrediti[] = {
    "LADETLAVDIP",        "LADETCONCAR",       "LADETMANCAGENITORE", "IADETFIGLI",       "IADETFIGLIMIN3",
    "IADETFIGLIHANDYCAP", "LADETFIGLIO1HANDY", "FADETPERCFIGLI",     "IADETALTRI",       "FADETPERCALTRI",
    "FADETIMPLAVDIP",     "FADETIMPLAVAGG",    "FADETIMPCONCAR",     "FADETIMPFIGLICAR", "FADETIMPALTRICAR",
    "FACOMREDDITOCOMP",   "IACOMBONUS66ECC",   "LACOMDISESONEROIVS"};
static_assert(std::size(kColonneCrediti) == TzunRigaCrediti::Count);

// x × c, with the coefficient held as an amount of four decimals.
Currency perCoeff(Currency x, Currency c, int decimals) {
  return x.mulDiv(c.raw(), Currency::Scale, decimals);
}

// (limit − income) / limit to four decimals; 0 when the limit is not positive.
Currency coefficiente(Currency limit, Currency income) {
  if (limit.raw() <= 0)
    return Currency();
  return (limit - income).mulDiv(Currency::Scale, limit.raw(), 4);
}

// The share of a child is whole or half; 0 is a child wholly in the other
// parent's charge, still a child of the household but with no credit here.
void checkPerc(double p) {
  if (p != 0.0 && p != 50.0 && p != 100.0)
    throw EMevCalcola(kPercFigli);
}

} // namespace

// ---- the columns read at every payment

// The positions of the readers made without a rules object, by thread.
TzunRigaCrediti::TzunRigaCrediti(TZqClientDataSet &row) : m_row(&row) {
  thread_local TzunPosizioniCrediti known;
  m_index = &known.Di(row);
}

const TzunRigaCrediti::Posizioni &TzunPosizioniCrediti::Altre(TZqClientDataSet &row, qint64 shape) {
  for (const Voce &v : m_altre)
    if (v.shape == shape)
      return v.index;
  Voce &v = m_prime < int(m_voci.size()) ? m_voci[size_t(m_prime++)] : m_altre.emplace_back();
  // A slot whose positions were not found matches no shape.
  v.shape = -1;
  TzunRigaCrediti::TrovaPosizioni(row, v.index);
  v.shape = shape;
  return v.index;
}

void TzunRigaCrediti::TrovaPosizioni(TZqClientDataSet &row, Posizioni &index) {
  for (int i = 0; i < Count; ++i) {
    index.index[size_t(i)] = row.FieldIndex(QString::fromLatin1(kColonneCrediti[i]));
    index.slot[size_t(i)] = row.FixedSlot(index.index[size_t(i)]);
  }
}

TZqField *TzunRigaCrediti::PerNome(Colonna c) const {
  return m_row->FieldByName(QString::fromLatin1(kColonneCrediti[c]));
}
QVariant TzunRigaCrediti::ValOpt(Colonna c) const {
  const TZqField *f = Find(c);
  return f ? f->Value() : QVariant();
}

// ---- construction and the cached tables

TZunCalcolaAnno2007::TZunCalcolaAnno2007(int year)
    : TZunCalcolaAnno(year), m_tdla(std::make_unique<TZqQueryCollection>()),
      m_tdco(std::make_unique<TZqQueryCollection>()), m_tdfa(std::make_unique<TZqQueryCollection>()) {}

TZunCalcolaAnno2007::~TZunCalcolaAnno2007() = default;

void TZunCalcolaAnno2007::OpenTabella(TZqQueryCollection &table, const QString &queryName) {
  if (table.Active())
    return;
  // Opened on the connection of the moment; kept open (and on it) until reset.
  table.SetConnection(nullptr);
  table.SetSQL(TMevSql::Text(queryName, u"SELECT"_s));
  if (table.ParamNames().contains(u"IANFID"_s))
    table.SetParam(u"IANFID"_s, zunAnfIdCorrente());
  table.Open();
}

TZqQueryCollection &TZunCalcolaAnno2007::TabellaLavDip() {
  if (!m_tdla->Active())
    OpenTabella(*m_tdla, kQryTdla);
  return *m_tdla;
}
TZqQueryCollection &TZunCalcolaAnno2007::TabellaConiuge() {
  if (!m_tdco->Active())
    OpenTabella(*m_tdco, kQryTdco);
  return *m_tdco;
}
TZqQueryCollection &TZunCalcolaAnno2007::TabellaFigli() {
  OpenTabella(*m_tdfa, u"QRY_TDFA"_s);
  // The first row of the year holds the credits.
  m_tdfa->First();
  return *m_tdfa;
}

const TzunCreditiFigli &TZunCalcolaAnno2007::CreditiFigli() {
  if (m_creditiLetti && m_tdfa->Active())
    return m_crediti;
  TZqQueryCollection &table = TabellaFigli();
  m_crediti = TzunCreditiFigli();
  m_crediti.presente = !table.IsEmpty();
  if (m_crediti.presente) {
    m_crediti.figlio1 = curOpt(table, u"FTDFADETFIGLIO1"_s);
    m_crediti.min3 = curOpt(table, u"FTDFADETFIGLIOMIN3"_s);
    m_crediti.handicap = curOpt(table, u"FTDFADETHANDY1"_s);
    m_crediti.oltreTre = curOpt(table, u"FTDFADETFIGLIO3"_s);
    m_crediti.famNumerosa = curOpt(table, u"FTDFADETFAMNUM"_s);
    m_crediti.altri = curOpt(table, u"FTDFADETALTRI"_s);
    m_crediti.sogliaBase = curOpt(table, u"FTDFASOGLIABASE"_s);
    m_crediti.sogliaInc = curOpt(table, u"FTDFASOGLIAINC"_s);
    m_crediti.sogliaAltri = curOpt(table, u"FTDFASOGLIAALTRI"_s);
  }
  m_creditiLetti = true;
  return m_crediti;
}

void TZunCalcolaAnno2007::ResetTabelleDetrazioni() {
  m_creditiLetti = false;
  m_tdla->Close();
  m_tdco->Close();
  m_tdfa->Close();
}

// ---- frame and checks of the deductions page

QString TZunCalcolaAnno2007::GetCongFrameClassName() {
  return u"TfrZunCong2007"_s;
}
QString TZunCalcolaAnno2007::GetTdfaFormClassName() {
  return u"TfmzunTdfa2007"_s;
}

void TZunCalcolaAnno2007::SetupDetrazioniFrame(QObject *frame, bool showTotals) {
  if (!frame)
    return;
  // The table pickers of the old rules have no use with the bracket tables.
  for (const char *name : {"Label1", "xdlTdla", "Label2", "xdlTdco", "Label3", "xdlTdfa"})
    if (QObject *c = frame->findChild<QObject *>(QString::fromLatin1(name)))
      c->setProperty("visible", false);
  if (QObject *totals = frame->findChild<QObject *>(u"gbTotali"_s))
    totals->setProperty("visible", showTotals);
}

void TZunCalcolaAnno2007::CheckPercFigli(QObject *edit, bool &valid, QString &message) {
  bool ok = false;
  double value = edit ? edit->property("text").toString().trimmed().replace(u',', u'.').toDouble(&ok) : 0.0;
  if (!ok)
    value = 0.0;
  valid = value == 0.0 || value == 50.0 || value == 100.0;
  message = valid ? QString() : kPercFigli;
}

// ---- year-end adjustment and the share of a payment

void TZunCalcolaAnno2007::CalcImponibileCong(TZqClientDataSet &person, TZqClientDataSet &, TZqClientDataSet &adjustment,
                                             TZqClientDataSet *lastAdjustment, TZqClientDataSet *variation,
                                             TZqQueryCollection &query) {
  int days = 0;
  if (intOf(person, u"ITNOID"_s) == TNO_COCOCO) {
    days = intOpt(person, u"IACOMDURATARAPP"_s);
  } else {
    if (variation)
      days = GetGiorniAltreRegistrazioni(query, person, lastAdjustment, *variation, QString()) +
             GetGiorniVariazione(*variation);
    if (lastAdjustment)
      days += int(curOpt(*lastAdjustment, u"FCONGGIORNI"_s).rounded(0).raw() / Currency::Scale);
  }
  inModifica(adjustment);
  setCur(adjustment, u"FCONGGIORNI"_s, Currency::fromInt(std::min(intOpt(adjustment, u"ICONGGIORNI_P"_s) + days, 365)));
  const Currency total = curOpt(adjustment, u"FCONGIMPONIBILE"_s) + curOpt(adjustment, u"FCONGIMPONIBILE_P"_s);
  setCur(adjustment, u"FCONGIMPONIBILE_T"_s, total);
  setCur(adjustment, u"FCONGREDDITOCOMP"_s, std::max(total, curOpt(person, u"FACOMREDDITOCOMP"_s)));
  setCur(adjustment, u"FCONGONERIDEDUC"_s, curOpt(person, u"FACOMONERIDEDUC"_s));
  setCur(adjustment, u"FCONGCREDITOIMP"_s, curOpt(person, u"FACOMCREDITOIMP"_s));
}

QString TZunCalcolaAnno2007::ColonnaMinimoLavDip(TZqClientDataSet &person) {
  const int tno = intOpt(person, u"ITNOID"_s);
  // Without a legal position the minimum would be a guess: the person is refused.
  if (tno <= 0)
    throw EMevCalcola(u"%1: nei dati retributivi manca la posizione giuridica, che decide la detrazione minima per "
                      "lavoro dipendente."_s.arg(TzunCalcola::NomePersona(person)));
  return tno == TNO_TEMPO_INDETERMINATO ? u"FTDLAMININD"_s : u"FTDLAMINDET"_s;
}

void TZunCalcolaAnno2007::CalcDetrazioneLavDipCong(TZqClientDataSet &person, TZqClientDataSet &deductions,
                                                   TZqClientDataSet &adjustment) {
  inModifica(deductions);
  inModifica(adjustment);
  const Currency days = curOpt(adjustment, u"FCONGGIORNI"_s);
  Currency credit = curOpt(deductions, u"FADETIMPLAVDIP"_s).mulDiv(days.raw(), 365 * Currency::Scale, 2) +
                    curOpt(deductions, u"FADETIMPLAVAGG"_s);
  if (credit > Currency()) {
    Currency minimum;
    FindScaglione(TabellaLavDip(), u"ITDLAUSERCODE = 1"_s, curOpt(adjustment, u"FCONGREDDITOCOMP"_s),
                  u"FTDLASCAGLIONEDA"_s, u"FTDLASCAGLIONEA"_s, ColonnaMinimoLavDip(person), minimum);
    credit = std::max(credit, minimum);
  }
  setCur(deductions, u"FADETIMPLAVDIP"_s, credit);
  setCur(adjustment, u"FCONGIMPLAVDIP"_s, credit);
}

void TZunCalcolaAnno2007::RipartisciDetrazioneLavDip(TZqQueryCollection &, TZqClientDataSet &deductions,
                                                     TZqClientDataSet &person, TZqClientDataSet *variation,
                                                     int payments) {
  if (payments <= 0)
    throw EMevCalcola(u"Numero di paghe non specificato"_s);
  inModifica(deductions);
  const Currency yearly = curOpt(deductions, u"FADETIMPLAVDIP"_s);
  Currency share;
  if (variation) {
    qint64 num = 0, den = 1;
    GetQuotaGiorniPagamento(person, *variation, num, den);
    share = yearly.mulDiv(num, den, 2);
  } else {
    share = yearly.mulDiv(1, payments, 2);
  }
  share += curOpt(deductions, u"FADETIMPLAVAGG"_s).mulDiv(1, payments, 2);
  setCur(deductions, u"FADETIMPLAVDIP"_s, share);
}

// ---- the yearly credits

void TZunCalcolaAnno2007::ClearPersona() {
  m_reddito = Currency();
  m_numFigli = 0;
}

Currency TZunCalcolaAnno2007::RedditoAnnuo(TZqClientDataSet &person, TZqClientDataSet *lines) {
  const Currency declared = Riga(person).CurOpt(TzunRigaCrediti::RedditoComp);
  return declared.isZero() ? GetRedditoAnnuo(person, lines) : declared;
}

// The rows of one CalcDetrazioni known to Riga by address until it returns
// (or throws), those of an enclosing call then known again.
class TZunCalcolaAnno2007::RigheInCorso {
public:
  RigheInCorso(TZunCalcolaAnno2007 &rules, TZqClientDataSet &deductions, TZqClientDataSet &person)
      : m_rules(rules), m_prima(rules.m_inCorso) {
    const TzunRigaCrediti::Posizioni &d = rules.m_posizioni.Di(deductions);
    const TzunRigaCrediti::Posizioni &p = rules.m_posizioni.Di(person);
    rules.m_inCorso = {RigaInCorso{&deductions, &d}, RigaInCorso{&person, &p}};
  }
  ~RigheInCorso() { m_rules.m_inCorso = m_prima; }
  RigheInCorso(const RigheInCorso &) = delete;
  RigheInCorso &operator=(const RigheInCorso &) = delete;

private:
  TZunCalcolaAnno2007 &m_rules;
  std::array<RigaInCorso, 2> m_prima;
};

void TZunCalcolaAnno2007::CalcDetrazioni(TZqQueryCollection &query, TZqClientDataSet &deductions,
                                         TZqClientDataSet *children, TZqClientDataSet &person, TZqClientDataSet *lines,
                                         TZqClientDataSet *variation, TZqClientDataSet *adjustment) {
  inModifica(deductions);
  const RigheInCorso inCorso(*this, deductions, person);
  using C = TzunRigaCrediti;
  const C row = Riga(deductions);
  static constexpr C::Colonna kCrediti[] = {C::ImpLavDip, C::ImpLavAgg, C::ImpConCar, C::ImpFigliCar, C::ImpAltriCar};
  // A row without one of the credits is refused before anything is worked
  // out, its credits before the missing one cleared.
  if (!std::all_of(std::begin(kCrediti), std::end(kCrediti), [&row](C::Colonna c) { return row.Ha(c); }))
    for (C::Colonna c : kCrediti)
      row.Get(c)->SetAsCurrency(Currency());
  // Each credit is written once, when worked out; one refused on the way
  // leaves those before it written and the others cleared.
  std::array<Currency, std::size(kCrediti)> credits{};
  const auto scrivi = [&row, &credits] {
    for (size_t i = 0; i < credits.size(); ++i)
      row.Get(kCrediti[i])->SetAsCurrency(credits[i]);
  };
  ClearPersona();
  try {
    const Currency income = adjustment ? curOpt(*adjustment, u"FCONGREDDITOCOMP"_s) : RedditoAnnuo(person, lines);
    m_reddito = income;
    if (income > Currency()) {
      const Currency employment = CalcDetrazioneLavDip(deductions, income);
      credits[0] = employment;
      if (employment > Currency())
        credits[1] = CalcUlterioreDetrazione(deductions, person, variation, income);
      const Currency spouse = CalcDetrazioneConiuge(deductions, income);
      credits[2] = spouse;
      const int month = !adjustment && variation ? intOf(*variation, u"IMESID"_s) : -1;
      credits[3] = CalcDetrazioneFigliTotale(deductions, children, income, spouse, month);
      if (row.Flag(C::MancaGenitore))
        credits[2] = Currency();
      credits[4] = CalcDetrazioneAltri(deductions, income);
    }
  } catch (...) {
    scrivi();
    throw;
  }
  scrivi();
  if (adjustment)
    CalcDetrazioneLavDipCong(person, deductions, *adjustment);
  query.Close();
}

Currency TZunCalcolaAnno2007::DetrazioneLavDip(TZqClientDataSet &deductions, Currency income, int code2Num,
                                               int code2Den, int code3Den, Currency code2Bound) {
  // The credit is wanted unless the row says otherwise (null counts as yes).
  if (Riga(deductions).IntOr(TzunRigaCrediti::LavDip, 1) != 1)
    return Currency();
  TScaglione s;
  if (!FindScaglione(m_scaglioni.lavDip, TabellaLavDip(), kTdlaPositivi, income, kTdlaDa, kTdlaA, kTdlaDetrazione,
                     kTdlaCodice, s))
    return Currency();
  const Currency v = s.value, upper = s.upper;
  switch (s.code) {
  case 2: {
    // The credit grows towards the lower bound of the bracket.
    const Currency bound = code2Bound.isZero() ? upper : code2Bound;
    return v + (bound - income).mulDiv(code2Num, code2Den, 4);
  }
  case 3:
    // The credit falls to nothing at the upper bound.
    return v.mulDiv((upper - income).raw(), qint64(code3Den) * Currency::Scale, 4);
  default:
    return v;
  }
}

Currency TZunCalcolaAnno2007::CalcDetrazioneLavDip(TZqClientDataSet &deductions, Currency income) {
  return DetrazioneLavDip(deductions, income, 502, 7000, 40000, Currency());
}

Currency TZunCalcolaAnno2007::CalcUlterioreDetrazione(TZqClientDataSet &, TZqClientDataSet &, TZqClientDataSet *,
                                                      Currency income) {
  Currency extra;
  FindScaglione(m_scaglioni.ulteriore, TabellaLavDip(), kTdlaNegativi, income, kTdlaDa, kTdlaA, kTdlaDetrazione, extra);
  return extra;
}

Currency TZunCalcolaAnno2007::CalcDetrazioneConiuge(TZqClientDataSet &deductions, Currency income) {
  const TzunRigaCrediti row = Riga(deductions);
  if (!row.Flag(TzunRigaCrediti::ConCar) && !row.Flag(TzunRigaCrediti::MancaGenitore))
    return Currency();
  TZqQueryCollection &table = TabellaConiuge();
  TScaglione s;
  if (!FindScaglione(m_scaglioni.coniuge, table, kTdcoPositivi, income, kTdcoDa, kTdcoA, kTdcoDetrazione, kTdcoCodice,
                     s))
    return Currency();
  const Currency v = s.value, upper = s.upper;
  Currency credit = v;
  switch (s.code) {
  case 1:
    // A bracket without an upper bound cannot be reduced by it.
    credit = upper.raw() > 0 ? v - Currency::fromInt(110).mulDiv(income.raw(), upper.raw(), 4) : Currency();
    break;
  case 3:
    credit = v.mulDiv((upper - income).raw(), qint64(40000) * Currency::Scale, 4);
    break;
  default:
    break;
  }
  if (credit <= Currency())
    return Currency();
  credit = round2(credit);
  FindScaglione(m_scaglioni.coniugeAggiunta, table, kTdcoNegativi, income, kTdcoDa, kTdcoA, kTdcoDetrazione, credit);
  return credit;
}

Currency TZunCalcolaAnno2007::CalcDetrazioneAltri(TZqClientDataSet &deductions, Currency income) {
  const TzunRigaCrediti row = Riga(deductions);
  const int n = row.IntOpt(TzunRigaCrediti::Altri);
  if (n <= 0)
    return Currency();
  const TzunCreditiFigli &t = CreditiFigli();
  if (!t.presente)
    return Currency();
  const Currency c = coefficiente(t.sogliaAltri, income);
  if (c <= Currency())
    return Currency();
  Currency x = perCoeff(t.altri, c, 2);
  const double p = row.Dbl(TzunRigaCrediti::PercAltri);
  if (p != 100.0)
    x = perc(p, x);
  if (n > 1)
    x = round2(x * n);
  return x;
}

// ---- children

Currency TZunCalcolaAnno2007::CoeffFigli(int numChildren, Currency income) {
  if (numChildren <= 0)
    return Currency();
  const TzunCreditiFigli &t = CreditiFigli();
  return coefficiente(t.sogliaBase + t.sogliaInc * (numChildren - 1), income);
}

Currency TZunCalcolaAnno2007::ImportoFiglio(bool min3, bool handicap, int numChildren) {
  const TzunCreditiFigli &t = CreditiFigli();
  Currency amount = t.figlio1;
  if (min3)
    amount += t.min3;
  if (handicap)
    amount += t.handicap;
  if (numChildren > 3)
    amount += t.oltreTre;
  return amount;
}

Currency TZunCalcolaAnno2007::GetDetrazioneFamNumerosa(int numChildren) {
  return numChildren >= 4 ? CreditiFigli().famNumerosa : Currency();
}

Currency TZunCalcolaAnno2007::GetDetrazioneFamNumerosaMese(int numChildren, int) {
  return GetDetrazioneFamNumerosa(numChildren);
}

Currency TZunCalcolaAnno2007::CalcDetrazioneFigli(TZqClientDataSet &deductions, Currency &firstChild, Currency income) {
  firstChild = Currency();
  using C = TzunRigaCrediti;
  const C row = Riga(deductions);
  const int n = row.IntOpt(C::Figli);
  m_numFigli = std::max(n, 0);
  // Without children there is no first child either, whatever the share says.
  if (n <= 0)
    return Currency();
  const double p = row.Dbl(C::PercFigli);
  if (p <= 0)
    return Currency();
  checkPerc(p);
  const TzunCreditiFigli &t = CreditiFigli();
  if (!t.presente)
    return Currency();
  const Currency c = CoeffFigli(n, income);
  if (c <= Currency())
    return Currency();
  const int min3 = std::max(row.IntOpt(C::FigliMin3), 0);
  const int handicapped = std::max(row.IntOpt(C::FigliHandicap), 0);
  firstChild = perCoeff(ImportoFiglio(n == min3, row.Flag(C::Figlio1Handy) || n == handicapped, n), c, 2);
  Currency result;
  if (n == 1) {
    result = firstChild;
  } else {
    Currency total = t.figlio1 * n + t.min3 * min3 + t.handicap * handicapped;
    if (n >= 4)
      total += t.oltreTre * n;
    result = perCoeff(total, c, 2) + GetDetrazioneFamNumerosa(n);
  }
  if (p != 100.0)
    result = perc(p, result);
  return result;
}

QVector<TzunFiglioDetrazione> TZunCalcolaAnno2007::GetFigli(TZqClientDataSet &children) {
  QVector<TzunFiglioDetrazione> rows;
  if (!children.Active())
    return rows;
  const TZqBookmark at = children.GetBookmark();
  for (children.First(); !children.Eof(); children.Next()) {
    TzunFiglioDetrazione r;
    r.ordine = intOpt(children, u"IADEFORDINE"_s);
    r.dal = intOpt(children, u"IMESDAL"_s);
    r.al = intOpt(children, u"IMESAL"_s);
    r.perc = dblOf(children, u"FDEFPERC"_s);
    r.min3 = intOpt(children, u"LADEFMIN3"_s) == 1;
    r.handicap = intOpt(children, u"LADEFHANDYCAP"_s) == 1;
    rows.append(r);
  }
  if (children.BookmarkValid(at))
    children.GotoBookmark(at);
  std::stable_sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) {
    return a.ordine != b.ordine ? a.ordine < b.ordine : a.dal < b.dal;
  });
  return rows;
}

int TZunCalcolaAnno2007::GetNumFigli(const QVector<TzunFiglioDetrazione> &rows) {
  // Children, not rows: a child with two periods counts once, and a child no
  // longer dependent does not keep the number of the later ones up.
  QVector<int> seen;
  for (const auto &r : rows)
    if (!seen.contains(r.ordine))
      seen.append(r.ordine);
  return int(seen.size());
}

Currency TZunCalcolaAnno2007::CalcDetrazioneFigliMese(const QVector<TzunFiglioDetrazione> &all, int month,
                                                      Currency income, Currency &firstChild, int &numChildren) {
  firstChild = Currency();
  QVector<TzunFiglioDetrazione> rows;
  for (const auto &r : all)
    if (r.dal <= month && r.al >= month) {
      // Two periods of one child in the same month would count the child twice.
      if (!rows.isEmpty() && rows.last().ordine == r.ordine)
        throw EMevCalcola(u"Figlio %1: Periodi validi per detrazioni sovrapposti"_s.arg(r.ordine));
      rows.append(r);
    }
  const int n = GetNumFigli(rows);
  numChildren = n;
  const Currency c = CoeffFigli(n, income);
  if (c <= Currency())
    return Currency();
  Currency sum, first;
  double shares = 0;
  for (const auto &r : rows) {
    checkPerc(r.perc);
    Currency amount = ImportoFiglio(r.min3, r.handicap, n);
    if (r.perc != 100.0)
      amount = perc(r.perc, amount);
    sum += amount;
    shares += r.perc;
    if (r.ordine == 1)
      first += amount;
  }
  Currency large = GetDetrazioneFamNumerosaMese(n, month);
  if (large > Currency() && shares != n * 100.0)
    large = large.mulDiv(qint64(shares), qint64(n) * 100, 2);
  firstChild = perCoeff(first, c, 2);
  return perCoeff(sum, c, 2) + large;
}

Currency TZunCalcolaAnno2007::CalcDetrazioneFigliAnno(const QVector<TzunFiglioDetrazione> &rows, Currency income,
                                                      Currency &firstChild, int &numChildren) {
  firstChild = Currency();
  const int n = GetNumFigli(rows);
  numChildren = n;
  const Currency c = CoeffFigli(n, income);
  if (c <= Currency())
    return Currency();
  Currency sum, first;
  int previous = 0, previousEnd = 12;
  for (const auto &r : rows) {
    checkPerc(r.perc);
    if (r.ordine > previous + 1)
      throw EMevCalcola(u"Manca il figlio numero %1."_s.arg(previous + 1));
    if (r.ordine == previous && r.dal <= previousEnd)
      throw EMevCalcola(u"Figlio %1: Periodi validi per detrazioni sovrapposti"_s.arg(r.ordine));
    const int months = r.al - r.dal;
    if (months < 0)
      throw EMevCalcola(
          u"Figlio %1: Mese fine detrazioni deve essere superiore od uguale a quello di inizio"_s.arg(r.ordine));
    Currency amount = ImportoFiglio(r.min3, r.handicap, n);
    if (r.perc != 100.0)
      amount = perc(r.perc, amount);
    if (months < 11)
      amount = amount.mulDiv(months + 1, 12, 2);
    sum += amount;
    if (r.ordine == 1)
      first += amount;
    previous = r.ordine;
    previousEnd = r.al;
  }
  firstChild = perCoeff(first, c, 2);
  return perCoeff(sum, c, 2);
}

Currency TZunCalcolaAnno2007::CalcDetrazioneFigliFamiliari(TZqClientDataSet &children, int month, Currency income,
                                                           Currency &firstChild, int &numChildren) {
  firstChild = Currency();
  numChildren = 0;
  if (!CreditiFigli().presente)
    return Currency();
  const QVector<TzunFiglioDetrazione> rows = GetFigli(children);
  if (month < 1)
    return CalcDetrazioneFigliAnno(rows, income, firstChild, numChildren);
  return CalcDetrazioneFigliMese(rows, month, income, firstChild, numChildren);
}

Currency TZunCalcolaAnno2007::CalcDetrazioneFigliTotale(TZqClientDataSet &deductions, TZqClientDataSet *children,
                                                        Currency income, Currency spouseCredit, int month) {
  Currency firstChild, result;
  if (!children || !children->Active() || children->IsEmpty()) {
    result = CalcDetrazioneFigli(deductions, firstChild, income);
  } else {
    int n = 0;
    result = CalcDetrazioneFigliFamiliari(*children, month, income, firstChild, n);
    inModifica(deductions);
    deductions.FieldByName(u"IADETFIGLI"_s)->SetAsInteger(n);
    m_numFigli = n;
  }
  // Without the other parent the first child may take the spouse credit instead.
  if (firstChild > Currency() && Riga(deductions).Flag(TzunRigaCrediti::MancaGenitore) && spouseCredit > firstChild)
    result = spouseCredit + (result - firstChild);
  return result;
}

// ---- 2009: large family, rent, extraordinary bonus

TZunCalcolaAnno2009::TZunCalcolaAnno2009(int year)
    : TZunCalcolaAnno2008(year), m_tdca(std::make_unique<TZqQueryCollection>()) {}

TZunCalcolaAnno2009::~TZunCalcolaAnno2009() = default;

QString TZunCalcolaAnno2009::GetCongFrameClassName() {
  return u"TfrZunCong2009"_s;
}

void TZunCalcolaAnno2009::SetupDetrazioniFrame(QObject *frame, bool showTotals) {
  TZunCalcolaAnno2008::SetupDetrazioniFrame(frame, showTotals);
  if (!frame)
    return;
  for (const char *name : {"gbCanone", "paFamNum"})
    if (QObject *c = frame->findChild<QObject *>(QString::fromLatin1(name)))
      c->setProperty("enabled", true);
}

bool TZunCalcolaAnno2009::IsBonusStraordinarioLiquidato(TZqQueryCollection &, int acomId, int cotId, int month) {
  TZqQuery q;
  TMevSql::Load(q, u"QRY_REGS_VACR_BY_ICOMRID"_s);
  q.SetParam(u"ICOMRID"_s, COMR_BONUS_STRAORD);
  q.SetParam(u"IACOMID"_s, acomId);
  q.SetParam(u"ICOTID"_s, cotId);
  q.SetParam(u"IMESID"_s, month);
  q.SetParamIfPresent(u"IANFID"_s, zunAnfIdCorrente());
  q.Exec();
  return q.Next();
}

void TZunCalcolaAnno2009::ResetTabelleDetrazioni() {
  TZunCalcolaAnno2008::ResetTabelleDetrazioni();
  m_tdca->Close();
}

TZqQueryCollection &TZunCalcolaAnno2009::TabellaCanoni() {
  OpenTabella(*m_tdca, u"QRY_TDCA"_s);
  return *m_tdca;
}

void TZunCalcolaAnno2009::CalcDetrazioni(TZqQueryCollection &query, TZqClientDataSet &deductions,
                                         TZqClientDataSet *children, TZqClientDataSet &person, TZqClientDataSet *lines,
                                         TZqClientDataSet *variation, TZqClientDataSet *adjustment) {
  TZunCalcolaAnno2008::CalcDetrazioni(query, deductions, children, person, lines, variation, adjustment);
  if (!adjustment)
    return;
  inModifica(*adjustment);
  setCur(*adjustment, u"FCONGDETFAMNUM"_s, CalcDetrazioneFamNumerosa(deductions));
  const Currency rent = CalcDetrazioneCanone(deductions);
  setCur(*adjustment, u"FCONGDETCANONE"_s, rent);
  if (rent > Currency())
    adjustment->FieldByName(u"ICONGGGCANONE"_s)->SetAsInteger(intOpt(deductions, u"IADETGGCANONE"_s));
}

Currency TZunCalcolaAnno2009::CalcDetrazioneFamNumerosa(TZqClientDataSet &deductions) {
  const double p = dblOf(deductions, u"FADETPERCFAMNUM"_s);
  if (p == 0.0 || m_numFigli < 4)
    return Currency();
  return perc(p, CreditiFigli().famNumerosa);
}

Currency TZunCalcolaAnno2009::CalcDetrazioneCanone(TZqClientDataSet &deductions) {
  const int type = intOpt(deductions, u"IADETTIPCANONE"_s);
  if (type == 0)
    return Currency();
  // Read again at every use: the office may have just changed the table.
  m_tdca->Close();
  TZqQueryCollection &table = TabellaCanoni();
  table.SetFilter(u"ITDCATIPO=%1"_s.arg(type));
  table.SetFiltered(true);
  // The law gives each credit to incomes up to its limit, the limit included.
  for (table.First(); !table.Eof(); table.Next()) {
    if (curOf(table, u"FTDCASCAGLIONE"_s) < m_reddito)
      continue;
    Currency credit = perc(dblOf(deductions, u"FADETPERCCANONE"_s), curOf(table, u"FTDCADETRAZIONE"_s));
    const int days = intOpt(deductions, u"IADETGGCANONE"_s);
    if (days != 365)
      credit = credit.mulDiv(std::clamp(days, 0, 365), 365, 2);
    return credit;
  }
  return Currency();
}

// ---- 2010: children only per family member

Currency TZunCalcolaAnno2010::CalcDetrazioneFigli(TZqClientDataSet &, Currency &firstChild, Currency) {
  firstChild = Currency();
  m_numFigli = 0;
  return Currency();
}

// ---- the employment credit formulas of 2014 and 2022

Currency TZunCalcolaAnno2014::CalcDetrazioneLavDip(TZqClientDataSet &deductions, Currency income) {
  return DetrazioneLavDip(deductions, income, 902, 20000, 27000, Currency());
}

Currency TZunCalcolaAnno2022::CalcDetrazioneLavDip(TZqClientDataSet &deductions, Currency income) {
  return DetrazioneLavDip(deductions, income, 1190, 13000, 22000, Currency::fromInt(28000));
}

Currency TZunCalcolaAnno2022::CalcDetrazioneFamNumerosa(TZqClientDataSet &deductions) {
  const double p = dblOf(deductions, u"FADETPERCFAMNUM"_s);
  if (p == 0.0 || m_numFigli < 4)
    return Currency();
  return perc(p, CreditiFigli().famNumerosa.divided(6));
}

Currency TZunCalcolaAnno2022::GetDetrazioneFamNumerosaMese(int numChildren, int month) {
  // The credit was repealed from March 2022; the year's row still holds it for January and February.
  return month >= 3 ? Currency() : TZunCalcolaAnno2021::GetDetrazioneFamNumerosaMese(numChildren, month);
}
