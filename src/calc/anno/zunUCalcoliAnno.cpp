// The base behaviour of the per-year rules, the factory and the operations
// that several years share (payments, yearly income, days, bracket lookup).
#include "zunUCalcoliAnno.h"
#include "MevCExcept.h"
#include "MevCRitenute.h"
#include "MevCTipiNomina.h"
#include "MevUCalcolaAnno.h"
#include "MevUCalcolaEnpals.h"
#include "MevUCampi.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "zunCContesto.h"
#include "zunUCalcoli.h"
#include "zunUCalcoliAnnoClassi.h"

#include <QObject>
#include <QRegularExpression>
#include <QVariant>

#include <unordered_map>
#include <vector>

using namespace Qt::StringLiterals;
using namespace campi;

TZunCalcolaAnno *CalcolaAnnoCorrente = nullptr;

// ---- factory

std::unique_ptr<TZunCalcolaAnno> TZunCalcolaAnno::Create(int year) {
  if (year < 2005)
    return std::make_unique<TZunCalcolaAnno2004>(year);
  if (year < 2007)
    return std::make_unique<TZunCalcolaAnno2005>(year);
  switch (year) {
  case 2007:
    return std::make_unique<TZunCalcolaAnno2007>(year);
  case 2008:
    return std::make_unique<TZunCalcolaAnno2008>(year);
  case 2009:
    return std::make_unique<TZunCalcolaAnno2009>(year);
  case 2010:
  case 2011:
  case 2012:
  case 2013:
    return std::make_unique<TZunCalcolaAnno2010>(year);
  case 2014:
    return std::make_unique<TZunCalcolaAnno2014>(year);
  case 2015:
  case 2016:
    return std::make_unique<TZunCalcolaAnno2015>(year);
  case 2017:
    return std::make_unique<TZunCalcolaAnno2017>(year);
  case 2018:
    return std::make_unique<TZunCalcolaAnno2018>(year);
  case 2019:
    return std::make_unique<TZunCalcolaAnno2019>(year);
  case 2020:
    return std::make_unique<TZunCalcolaAnno2020>(year);
  case 2021:
    return std::make_unique<TZunCalcolaAnno2021>(year);
  case 2022:
    return std::make_unique<TZunCalcolaAnno2022>(year);
  case 2023:
    return std::make_unique<TZunCalcolaAnno2023>(year);
  case 2024:
    return std::make_unique<TZunCalcolaAnno2024>(year);
  case 2026:
    return std::make_unique<TZunCalcolaAnno2026>(year);
  default:
    return std::make_unique<TZunCalcolaAnno2025>(year);
  }
}

void TZunCalcolaAnno::CreateForAnno(int year) {
  // The shared rules first, so that both objects always belong to the same year.
  TMevCalcolaAnno::CreateForAnno(year);
  delete CalcolaAnnoCorrente;
  CalcolaAnnoCorrente = nullptr;
  CalcolaAnnoCorrente = Create(year).release();
}

// ---- base behaviour of the operations

void TZunCalcolaAnno::CalcTaglioCuneoFiscale(TZqClientDataSet &, Currency &, double &, Currency, const Currency *) {}

Currency TZunCalcolaAnno::CalcBonus66(TZqQueryCollection &, TZqClientDataSet &, TZqClientDataSet &, TZqClientDataSet &,
                                      TZqClientDataSet &, TZqClientDataSet &, TZqClientDataSet *) {
  return Currency();
}

Currency TZunCalcolaAnno::GetIncrementoDetrazioneLavDip(int) {
  return Currency();
}
void TZunCalcolaAnno::CalcTaglioCuneoFiscaleCong(TZqClientDataSet &, TZqClientDataSet &) {}
void TZunCalcolaAnno::ApplyTaglioCuneoFiscale(TZqClientDataSet &, TZqClientDataSet &, TZqClientDataSet &,
                                              TZqClientDataSet &, bool) {}
bool TZunCalcolaAnno::IsAnnoAbilitato() {
  return true;
}
bool TZunCalcolaAnno::HasTaglioCuneoFiscale() {
  return false;
}
void TZunCalcolaAnno::AddEsoneroIVSUniemens(TZqClientDataSet &, TZqQueryCollection &, TZqClientDataSet &,
                                            const QString &, int, Currency) {}
bool TZunCalcolaAnno::HasAnticipoContratto2023() {
  return false;
}
bool TZunCalcolaAnno::IsSoggettoEnpals(TZqQueryCollection &, int) {
  return false;
}
int TZunCalcolaAnno::GetGiorniTrattIntegrativo() {
  return 0;
}
Currency TZunCalcolaAnno::CalcTrattIntegrativoCong(TZqClientDataSet &, Currency, Currency) {
  return Currency();
}
int TZunCalcolaAnno::GetMeseInizioTrattIntegrativo() {
  return 0;
}
QString TZunCalcolaAnno::GetQueryContiAmm(const QString &key) {
  return key;
}
bool TZunCalcolaAnno::HasDocentiAta() {
  return false;
}
Currency TZunCalcolaAnno::CalcDeduzioneFamiglia(TZqClientDataSet &, TZqClientDataSet &, TZqQueryCollection &) {
  return Currency();
}
void TZunCalcolaAnno::CalcImponibileCong(TZqClientDataSet &, TZqClientDataSet &, TZqClientDataSet &, TZqClientDataSet *,
                                         TZqClientDataSet *, TZqQueryCollection &) {}
bool TZunCalcolaAnno::HasBonusStraordinario() {
  return false;
}
bool TZunCalcolaAnno::HasBonus66() {
  return false;
}
bool TZunCalcolaAnno::IsBonusStraordinarioLiquidato(TZqQueryCollection &, int, int, int) {
  return false;
}
bool TZunCalcolaAnno::HasDeduzioni() {
  return true;
}
void TZunCalcolaAnno::CalcDeduzioni(TZqClientDataSet &, TZqClientDataSet &, TZqClientDataSet &, TZqClientDataSet &,
                                    TZqQueryCollection &, TzunModuloCalcolo *) {}
bool TZunCalcolaAnno::IsAnnoAnte2005() {
  return false;
}
QString TZunCalcolaAnno::GetCongFrameClassName() {
  return u"TfrZunCongBase"_s;
}
QString TZunCalcolaAnno::GetTdfaFormClassName() {
  return u"TfmzunTdfa"_s;
}
void TZunCalcolaAnno::SetupDetrazioniFrame(QObject *, bool) {}

Currency TZunCalcolaAnno::CalcBonusIrpef(TZqQueryCollection &query, TZqClientDataSet &deductions,
                                         TZqClientDataSet &person, TZqClientDataSet &variation, TZqClientDataSet &items,
                                         TZqClientDataSet &lines, TZqClientDataSet *adjustment) {
  return CalcBonus66(query, deductions, person, variation, items, lines, adjustment);
}

void TZunCalcolaAnno::CalcDetrazioni(TZqQueryCollection &, TZqClientDataSet &, TZqClientDataSet *, TZqClientDataSet &,
                                     TZqClientDataSet *, TZqClientDataSet *, TZqClientDataSet *) {}
void TZunCalcolaAnno::ResetTabelleDetrazioni() {}
void TZunCalcolaAnno::CheckPercFigli(QObject *, bool &, QString &) {}

void TZunCalcolaAnno::RipartisciDetrazioneLavDip(TZqQueryCollection &, TZqClientDataSet &deductions, TZqClientDataSet &,
                                                 TZqClientDataSet *, int payments) {
  // A payment count of 0 would spread the credit over nothing.
  if (payments <= 0)
    throw EMevCalcola(u"Numero di paghe non specificato"_s);
  if (deductions.State() == TZqDataSetState::Browse)
    deductions.Edit();
  setCur(deductions, u"FADETIMPLAVDIP"_s, curOf(deductions, u"FADETIMPLAVDIP"_s).mulDiv(1, payments, 2));
}

bool TZunCalcolaAnno::HasDetrazioniFamiliari() {
  return false;
}
QString TZunCalcolaAnno::GetQueryCu(const QString &key) {
  return key;
}

double TZunCalcolaAnno::GetAliquotaContributo(TZqClientDataSet &person, int kind, int month) {
  double rate = 0.0;
  switch (kind) {
  case CONTRIBUTO_IRAP:
    rate = person.FieldByName(u"FACOMIRAP"_s)->AsFloat();
    break;
  case CONTRIBUTO_INPS:
    rate = person.FieldByName(u"FACOMINPS"_s)->AsFloat();
    if (TMevCalcolaEnpals::GetCategoriaEnpals(person) > ENPALS_NON_ISCRITTO) {
      if (rate > 0.0)
        throw EMevWarning(u"Non è possibile essere soggetti ad ex ENPALS ed INPS contemporaneamente"_s);
      if (person.FieldByName(u"ITNOID"_s)->AsInteger() == TNO_COCOCO)
        throw EMevWarning(u"Non è possibile assoggettare ex ENPALS a collaboratori"_s);
    }
    break;
  case CONTRIBUTO_INAIL:
    rate = person.FieldByName(u"FACOMINAIL"_s)->AsFloat();
    break;
  default:
    return 0.0;
  }
  if (IsINPSAggiuntivaDovuta(person, month, kind))
    rate += GetAliquotaINPSAggiuntiva();
  return rate;
}

double TZunCalcolaAnno::GetAliquotaINPSAggiuntiva() {
  return 0.0;
}
bool TZunCalcolaAnno::IsINPSAggiuntivaDovuta(TZqClientDataSet &, int, int) {
  return false;
}
bool TZunCalcolaAnno::IsAggINPSDefault(int, double) {
  return false;
}
void TZunCalcolaAnno::CalcRecuperoINPSColl(TZqClientDataSet &, TZqClientDataSet &, TZqClientDataSet &) {}

void TZunCalcolaAnno::SetupSplitPaymentCheck(int tipoNomina, int, QObject *pre1996Check, QObject *splitPaymentCheck,
                                             bool inserting) {
  // The controls are reached through their properties, so that the engine needs no widgets.
  if (splitPaymentCheck) {
    splitPaymentCheck->setProperty("visible", false);
    splitPaymentCheck->setProperty("enabled", false);
    splitPaymentCheck->setProperty("checked", false);
  }
  if (pre1996Check) {
    pre1996Check->setProperty("visible", true);
    pre1996Check->setProperty("enabled", true);
    if (inserting)
      pre1996Check->setProperty("checked", !TMevCalcola::IsNonDipendente(tipoNomina));
  }
}

double TZunCalcolaAnno::GetAliquotaINPSColl(int, double rate) {
  return rate;
}
int TZunCalcolaAnno::GetProgettoDefault() {
  return 32;
}
bool TZunCalcolaAnno::HasGiorniDaLuglio() {
  return false;
}
int TZunCalcolaAnno::GetNumPagheDetrazioneFigli(int payments) {
  return payments;
}
void TZunCalcolaAnno::ApplyAssegnoUnico(int, int &, int &, int &) {}
bool TZunCalcolaAnno::HasBonus2022() {
  return false;
}
Currency TZunCalcolaAnno::CalcBonus2022(TZqQueryCollection &, TZqClientDataSet &, TZqClientDataSet &,
                                        TZqClientDataSet &, TZqClientDataSet &) {
  return Currency();
}
Currency TZunCalcolaAnno::CalcEmolumentoUnaTantum(TZqClientDataSet &, int) {
  return Currency();
}
Currency TZunCalcolaAnno::CalcUnaTantumAsti(TZqClientDataSet &, TZqClientDataSet &, int, int, int, int) {
  return Currency();
}
bool TZunCalcolaAnno::HasEsoneroIVS() {
  return false;
}
bool TZunCalcolaAnno::HasDecontribuzione() {
  return false;
}
void TZunCalcolaAnno::ApplyEsoneroIVS(TZqClientDataSet &, TZqClientDataSet &, TZqClientDataSet &, TZqClientDataSet &,
                                      bool) {}
void TZunCalcolaAnno::AddVociEsoneroIVS(TZqClientDataSet &) {}

void TZunCalcolaAnno::GetFiltroGruppiComr(QString &text) {
  text = u" AND COMR.ICOMRGRUPPO IN (%1,%2)"_s.arg(1).arg(2);
}

std::unique_ptr<TZqClientDataSet> TZunCalcolaAnno::CreateEsoneroIVSDataSet(int, int, int) {
  return nullptr;
}
Currency TZunCalcolaAnno::CalcAnticipoContratto(TZqClientDataSet &, TZqClientDataSet &, int, int, int) {
  return Currency();
}
bool TZunCalcolaAnno::CheckDecontribuzioneMadri(TZqClientDataSet &, QString &) {
  return false;
}
void TZunCalcolaAnno::ApplyImpostaSostitutivaAccessorio(TZqClientDataSet &, TZqClientDataSet &, TZqClientDataSet &) {}
void TZunCalcolaAnno::ApplyImpostaSostitutivaFissi(TZqClientDataSet &, TZqClientDataSet &, TZqClientDataSet &,
                                                   TZqClientDataSet &) {}

int TZunCalcolaAnno::GetTipoContributo(int ritenuta) {
  switch (ritenuta) {
  case RICE_COD_IRAP:
    return CONTRIBUTO_IRAP;
  case RICE_COD_INPS_OI:
  case RICE_COD_INPS_PT:
    return CONTRIBUTO_INPS;
  default:
    return 0;
  }
}

// ---- shared operations

int TZunCalcolaAnno::GetNumPaghe(TZqClientDataSet &person) {
  const int tno = intOf(person, u"ITNOID"_s);
  if (tno == TNO_COCOCO)
    return TzunCalcola::GetNumPagheRapporto(person, 0);
  const int payments = intOpt(person, u"IACOMNUMPAGHE"_s);
  return payments != 0 ? payments : TzunCalcola::GetNumPagheDefault(tno);
}

int TZunCalcolaAnno::GetNumPagheConTredicesima(TZqClientDataSet &person) {
  const int payments = GetNumPaghe(person);
  const int tno = intOf(person, u"ITNOID"_s);
  if (payments == 12 && tno != TNO_SUPPLENTE_TEMP && tno != TNO_COCOCO && tno != TNO_COCOCO_ASSIMILATO)
    return 13;
  return payments;
}

Currency TZunCalcolaAnno::GetRedditoAnnuo(TZqClientDataSet &person, TZqClientDataSet *lines) {
  const Currency declared = TzunRigaCrediti(person).CurOpt(TzunRigaCrediti::RedditoComp);
  if (!declared.isZero())
    return declared;
  if (!lines)
    return Currency();
  const TZqBookmark at = lines->GetBookmark();
  Currency taxable;
  bool found = false;
  for (lines->First(); !lines->Eof(); lines->Next())
    if (intOf(*lines, u"IRICEID"_s) == RICE_COD_IRPEF) {
      taxable = curOf(*lines, u"FVARRIMPONIBILEDIP"_s);
      found = true;
      break;
    }
  if (lines->BookmarkValid(at))
    lines->GotoBookmark(at);
  ZQ_ASSERT(found, u"Manca la ritenuta IRPEF per il calcolo del reddito annuo"_s);
  return TMevCalcola::RoundCurrency(2, taxable * GetNumPagheConTredicesima(person));
}

int TZunCalcolaAnno::GetGiorniVariazione(TZqClientDataSet &variation) {
  return TzunCalcola::GetGiorniPerFisco(u"VARM"_s, intOf(variation, u"IMESID"_s), intOpt(variation, u"IVARMGIORNI"_s),
                                        intOf(variation, u"IVARMID"_s));
}

void TZunCalcolaAnno::GetQuotaGiorniPagamento(TZqClientDataSet &person, TZqClientDataSet &variation, qint64 &num,
                                              qint64 &den) {
  if (intOf(person, u"ITNOID"_s) == TNO_COCOCO) {
    num = TzunCalcola::GetDurataRapporto(person);
    den = qint64(GetNumPaghe(person)) * 365;
  } else {
    num = GetGiorniVariazione(variation);
    den = 365;
  }
}

double TZunCalcolaAnno::GetQuotaGiorniPagamento(TZqQueryCollection &, TZqClientDataSet &person,
                                                TZqClientDataSet &variation) {
  qint64 num = 0, den = 1;
  GetQuotaGiorniPagamento(person, variation, num, den);
  return double(num) / double(den);
}

int TZunCalcolaAnno::GetGiorniAltreRegistrazioni(TZqQueryCollection &, TZqClientDataSet &person,
                                                 TZqClientDataSet *lastAdjustment, TZqClientDataSet &variation,
                                                 const QString &filter) {
  const int firstMonth = lastAdjustment ? intOpt(*lastAdjustment, u"IMESID"_s) + 1 : 1;
  const int lastMonth = intOf(variation, u"IMESID"_s);
  if (firstMonth > lastMonth)
    return 0;
  // Collaborators' registrations are left out, and so is the variation's own payment in its month.
  const QString where =
      filter + u" AND REGS.ITNOID <> %1"_s.arg(TNO_COCOCO) +
      u" AND (REGS.ICOTID <> %1 OR REGS.IMESID < %2)"_s.arg(intOf(variation, u"ICOTID"_s)).arg(lastMonth);
  TZqQuery q;
  return TzunCalcola::GetGiorniPerFiscoPeriodo(q, intOf(person, u"IACOMID"_s), where, lastMonth, firstMonth);
}

namespace {

// A bracket table's condition on the sign of its code ("ITDLAUSERCODE > 0"):
// a whole-number field against a whole number, read from the row as it is
// instead of evaluated as a filter on every row. Anything else is left to
// the filter (`ok` false).
struct CondizioneCodice {
  bool ok = false;
  int field = -1;
  enum Op { Eq, Ne, Lt, Le, Gt, Ge } op = Eq;
  int value = 0;
  // As the filter: a null code matches nothing.
  bool Holds(const TZqField &f) const {
    if (f.IsNull())
      return false;
    const int x = f.AsInteger();
    switch (op) {
    case Eq:
      return x == value;
    case Ne:
      return x != value;
    case Lt:
      return x < value;
    case Le:
      return x <= value;
    case Gt:
      return x > value;
    case Ge:
      return x >= value;
    }
    return false;
  }
};

CondizioneCodice condizioneCodice(TZqClientDataSet &table, const QString &filter) {
  static const QRegularExpression form(uR"(^\s*([A-Za-z_][A-Za-z0-9_]*)\s*(<>|<=|>=|=|<|>)\s*(-?[0-9]{1,9})\s*$)"_s);
  CondizioneCodice c;
  const QRegularExpressionMatch m = form.match(filter);
  if (!m.hasMatch())
    return c;
  c.field = table.FieldIndex(m.captured(1));
  if (c.field < 0 || table.FieldDefs()[c.field].type != TZqFieldType::Integer || table.FieldDefs()[c.field].calculated)
    return c;
  static const QString ops[] = {u"="_s, u"<>"_s, u"<"_s, u"<="_s, u">"_s, u">="_s};
  for (int i = 0; i < 6; ++i)
    if (m.capturedView(2) == ops[i])
      c.op = CondizioneCodice::Op(i);
  c.value = m.captured(3).toInt();
  c.ok = true;
  return c;
}

// The columns of a bracket look-up, found once per shape of table and texts
// asked: the yearly credits of a payment look up the same few brackets over
// and over.
struct ColonneScaglione {
  qint64 shape;
  QString filter, fromColumn, toColumn, valueColumn, codeColumn;
  int from, to, value, code; // -1 when the table has no such column
  CondizioneCodice condition;
};

const ColonneScaglione &colonneScaglione(TZqClientDataSet &table, const QString &filter, const QString &fromColumn,
                                         const QString &toColumn, const QString &valueColumn,
                                         const QString &codeColumn) {
  thread_local std::vector<ColonneScaglione> known;
  const qint64 shape = table.ShapeId();
  for (const ColonneScaglione &c : known)
    if (c.shape == shape && c.filter == filter && c.toColumn == toColumn && c.fromColumn == fromColumn &&
        c.valueColumn == valueColumn && c.codeColumn == codeColumn)
      return c;
  if (known.size() >= 32)
    known.clear();
  known.push_back({shape, filter, fromColumn, toColumn, valueColumn, codeColumn, table.FieldIndex(fromColumn),
                   table.FieldIndex(toColumn), table.FieldIndex(valueColumn),
                   codeColumn.isEmpty() ? -1 : table.FieldIndex(codeColumn), condizioneCodice(table, filter)});
  return known.back();
}

// A column of a bracket look-up: by the index found once, or by name (which
// refuses a missing one).
TZqField *colonna(TZqClientDataSet &table, int index, const QString &name) {
  return index >= 0 ? table.Fields(index) : table.FieldByName(name);
}

// One bracket as a look-up reads it.
using RigaScaglione = TZunCalcolaAnno::TScaglioniNoti::Riga;

// As the walk: an income not above the lowest lower bound of the rows finds
// nothing, otherwise the first row whose upper bound holds it.
const RigaScaglione *trovaRiga(const std::vector<RigaScaglione> &rows, Currency income) {
  if (rows.empty() || rows.front().from >= income)
    return nullptr;
  for (const RigaScaglione &r : rows)
    if (income <= r.to)
      return &r;
  return nullptr;
}

// The brackets of one look-up (a table, a condition and the columns asked),
// read once in the order of their upper bounds: the yearly credits of every
// payment look up the same few brackets of the same tables, and a walk of the
// table's rows for each look-up cost more than the rest of the credits. They
// are read again when the table's content stamp changes (a row posted,
// inserted or deleted, the table reopened, another order or filter).
struct ScaglioniLetti {
  QString filter, fromColumn, toColumn, valueColumn, codeColumn;
  bool read = false; // `rows` and `stamp` hold a complete reading
  TZqClientDataSet::TZqContentStamp stamp;
  std::vector<RigaScaglione> rows;
};

// The same text at the same address: a look-up passes its literals, the
// same characters at the same address every time. The look-up keeps its own
// copy, which holds the text where it is.
bool stessoIndirizzo(const QString &a, const QString &b) {
  return a.constData() == b.constData() && a.size() == b.size();
}

// A stored column of the table for a reading in memory; -1 when the table has
// no such column or computes it (its value may change without a new stamp).
int colonnaLetta(TZqClientDataSet &table, const QString &name) {
  const int i = table.FieldIndex(name);
  return i >= 0 && !table.FieldDefs()[i].calculated ? i : -1;
}

// The whole table, unfiltered, in the order of its upper bounds. The lookups
// of a payment ask the same table for one sign of code and then the other: the
// rows of the condition are picked while walking the whole table, so that it
// keeps one view instead of being filtered anew each time. The named index on
// the upper bound is built once per table.
void vistaPerLimiteSuperiore(TZqClientDataSet &table, const QString &toColumn) {
  if (table.Filtered())
    table.SetFiltered(false);
  if (table.IndexName() != toColumn) {
    if (!table.IndexNames().contains(toColumn))
      table.AddIndex(toColumn, toColumn);
    table.SetIndexName(toColumn);
  }
}

// The brackets of the look-up, read again when the table changed; null when
// they cannot be kept in memory (the table closed, a column missing or
// computed), and then the look-up walks the table as it is.
const ScaglioniLetti *scaglioniLetti(TZqClientDataSet &table, const QString &filter, const QString &fromColumn,
                                     const QString &toColumn, const QString &valueColumn, const QString &codeColumn) {
  if (!table.Active())
    return nullptr;
  // A pending edit of the table is posted, as the walk's first move posts it.
  if (table.State() != TZqDataSetState::Browse)
    table.CheckBrowseMode();
  // By table, each with the few look-ups asked of it; the tables of a run are
  // few, and many of them (rules objects made and dropped) start it again.
  thread_local std::unordered_map<qint64, std::vector<ScaglioniLetti>> known;
  const TZqClientDataSet::TZqContentStamp stamp = table.ContentStamp();
  auto at = known.find(stamp.dataset);
  if (at == known.end()) {
    if (known.size() >= 256)
      known.clear();
    at = known.try_emplace(stamp.dataset).first;
  }
  std::vector<ScaglioniLetti> &lookups = at->second;
  ScaglioniLetti *s = nullptr;
  for (ScaglioniLetti &x : lookups)
    if (stessoIndirizzo(x.filter, filter) && stessoIndirizzo(x.toColumn, toColumn) &&
        stessoIndirizzo(x.fromColumn, fromColumn) && stessoIndirizzo(x.valueColumn, valueColumn) &&
        stessoIndirizzo(x.codeColumn, codeColumn)) {
      s = &x;
      break;
    }
  if (!s)
    for (ScaglioniLetti &x : lookups)
      if (x.filter == filter && x.toColumn == toColumn && x.fromColumn == fromColumn && x.valueColumn == valueColumn &&
          x.codeColumn == codeColumn) {
        // The same look-up asked with texts of another place: the next time
        // from there is found by address.
        x.filter = filter;
        x.fromColumn = fromColumn;
        x.toColumn = toColumn;
        x.valueColumn = valueColumn;
        x.codeColumn = codeColumn;
        s = &x;
        break;
      }
  if (s && s->read && s->stamp == stamp)
    return s;
  const int from = colonnaLetta(table, fromColumn), to = colonnaLetta(table, toColumn),
            value = colonnaLetta(table, valueColumn),
            code = codeColumn.isEmpty() ? -1 : colonnaLetta(table, codeColumn);
  if (from < 0 || to < 0 || value < 0 || (!codeColumn.isEmpty() && code < 0))
    return nullptr;
  if (!s) {
    if (lookups.size() >= 16)
      lookups.clear();
    s = &lookups.emplace_back();
    s->filter = filter;
    s->fromColumn = fromColumn;
    s->toColumn = toColumn;
    s->valueColumn = valueColumn;
    s->codeColumn = codeColumn;
  }
  s->read = false;
  s->rows.clear();
  // The rows of the condition in the order of the upper bounds, as the walk
  // visits them.
  vistaPerLimiteSuperiore(table, toColumn);
  const CondizioneCodice condition = condizioneCodice(table, filter);
  const TZqField *codeField = condition.ok ? table.Fields(condition.field) : nullptr;
  const TZqField *fromField = table.Fields(from), *toField = table.Fields(to), *valueField = table.Fields(value);
  const TZqField *codeValue = code >= 0 ? table.Fields(code) : nullptr;
  const TZqClientDataSet::TZqContentStamp before = table.ContentStamp();
  for (table.First(); !table.Eof(); table.Next()) {
    if (codeField ? !condition.Holds(*codeField) : !table.RecordMatches(filter))
      continue;
    s->rows.push_back({fromField->AsCurrency(), toField->AsCurrency(), valueField->AsCurrency(),
                       codeValue ? codeValue->AsInteger() : 0});
  }
  // Kept only when nothing changed the table while it was read.
  s->stamp = table.ContentStamp();
  s->read = s->stamp == before;
  return s;
}

// Whether the caller's copy of a look-up's brackets still holds: the table's
// stamp is the one they were read at. Only a table in browse mode is taken at
// its stamp, as the reading first posts a pending edit.
bool notiValidi(const TZunCalcolaAnno::TScaglioniNoti &known, TZqClientDataSet &table) {
  if (known.dataset < 0 || !table.Active() || table.State() != TZqDataSetState::Browse)
    return false;
  const TZqClientDataSet::TZqContentStamp stamp = table.ContentStamp();
  return stamp.dataset == known.dataset && stamp.version == known.version;
}

// The brackets of the look-up read again (or found among the readings above)
// and copied to the caller's when complete; null when they cannot be kept in
// memory.
[[gnu::noinline]] const std::vector<RigaScaglione> *rileggiNoti(TZunCalcolaAnno::TScaglioniNoti &known,
                                                                TZqClientDataSet &table, const QString &filter,
                                                                const QString &fromColumn, const QString &toColumn,
                                                                const QString &valueColumn, const QString &codeColumn) {
  known.dataset = -1;
  const ScaglioniLetti *s = scaglioniLetti(table, filter, fromColumn, toColumn, valueColumn, codeColumn);
  if (!s)
    return nullptr;
  if (s->read) {
    known.rows = s->rows;
    known.dataset = s->stamp.dataset;
    known.version = s->stamp.version;
  }
  return &s->rows;
}

// The bracket of the income among the rows of the table that satisfy the
// filter; null when none. A missing column is refused as FieldByName refuses it.
const ColonneScaglione *trovaScaglione(TZqClientDataSet &table, const QString &filter, Currency income,
                                       const QString &fromColumn, const QString &toColumn, const QString &valueColumn,
                                       const QString &codeColumn) {
  vistaPerLimiteSuperiore(table, toColumn);
  const ColonneScaglione &c = colonneScaglione(table, filter, fromColumn, toColumn, valueColumn, codeColumn);
  TZqField *from = colonna(table, c.from, fromColumn);
  TZqField *to = colonna(table, c.to, toColumn);
  const TZqField *code = c.condition.ok ? table.Fields(c.condition.field) : nullptr;
  bool first = true;
  for (table.First(); !table.Eof(); table.Next()) {
    if (code ? !c.condition.Holds(*code) : !table.RecordMatches(filter))
      continue;
    // An income equal to the lowest lower bound finds no bracket.
    if (first && from->AsCurrency() >= income)
      return nullptr;
    first = false;
    if (income <= to->AsCurrency())
      return &c;
  }
  return nullptr;
}

} // namespace

namespace {

// The walks of the two look-ups, for a table whose brackets are not kept in memory.
[[gnu::noinline]] bool camminaImporto(TZqClientDataSet &table, const QString &filter, Currency income,
                                      const QString &fromColumn, const QString &toColumn, const QString &valueColumn,
                                      Currency &amount) {
  const ColonneScaglione *c = trovaScaglione(table, filter, income, fromColumn, toColumn, valueColumn, QString());
  if (!c)
    return false;
  amount += colonna(table, c->value, valueColumn)->AsCurrency();
  return true;
}

[[gnu::noinline]] bool camminaCodice(TZqClientDataSet &table, const QString &filter, Currency income,
                                     const QString &fromColumn, const QString &toColumn, const QString &valueColumn,
                                     const QString &codeColumn, TZunCalcolaAnno::TScaglione &bracket) {
  const ColonneScaglione *c = trovaScaglione(table, filter, income, fromColumn, toColumn, valueColumn, codeColumn);
  if (!c)
    return false;
  bracket.value = colonna(table, c->value, valueColumn)->AsCurrency();
  bracket.upper = colonna(table, c->to, toColumn)->AsCurrency();
  bracket.code = colonna(table, c->code, codeColumn)->AsInteger();
  return true;
}

bool importoDi(const std::vector<RigaScaglione> &rows, Currency income, Currency &amount) {
  const RigaScaglione *r = trovaRiga(rows, income);
  if (!r)
    return false;
  amount += r->value;
  return true;
}

bool scaglioneDi(const std::vector<RigaScaglione> &rows, Currency income, TZunCalcolaAnno::TScaglione &bracket) {
  const RigaScaglione *r = trovaRiga(rows, income);
  if (!r)
    return false;
  bracket.value = r->value;
  bracket.upper = r->to;
  bracket.code = r->code;
  return true;
}

} // namespace

bool TZunCalcolaAnno::FindScaglione(TZqClientDataSet &table, const QString &filter, Currency income,
                                    const QString &fromColumn, const QString &toColumn, const QString &valueColumn,
                                    Currency &amount) {
  if (const ScaglioniLetti *s = scaglioniLetti(table, filter, fromColumn, toColumn, valueColumn, QString()))
    return importoDi(s->rows, income, amount);
  return camminaImporto(table, filter, income, fromColumn, toColumn, valueColumn, amount);
}

bool TZunCalcolaAnno::FindScaglione(TZqClientDataSet &table, const QString &filter, Currency income,
                                    const QString &fromColumn, const QString &toColumn, const QString &valueColumn,
                                    const QString &codeColumn, TScaglione &bracket) {
  // Without a code column the walk refuses the look-up by name.
  if (!codeColumn.isEmpty())
    if (const ScaglioniLetti *s = scaglioniLetti(table, filter, fromColumn, toColumn, valueColumn, codeColumn))
      return scaglioneDi(s->rows, income, bracket);
  return camminaCodice(table, filter, income, fromColumn, toColumn, valueColumn, codeColumn, bracket);
}

bool TZunCalcolaAnno::FindScaglione(TScaglioniNoti &known, TZqClientDataSet &table, const QString &filter,
                                    Currency income, const QString &fromColumn, const QString &toColumn,
                                    const QString &valueColumn, Currency &amount) {
  if (notiValidi(known, table))
    return importoDi(known.rows, income, amount);
  if (const auto *rows = rileggiNoti(known, table, filter, fromColumn, toColumn, valueColumn, QString()))
    return importoDi(*rows, income, amount);
  return camminaImporto(table, filter, income, fromColumn, toColumn, valueColumn, amount);
}

bool TZunCalcolaAnno::FindScaglione(TScaglioniNoti &known, TZqClientDataSet &table, const QString &filter,
                                    Currency income, const QString &fromColumn, const QString &toColumn,
                                    const QString &valueColumn, const QString &codeColumn, TScaglione &bracket) {
  if (!codeColumn.isEmpty()) {
    if (notiValidi(known, table))
      return scaglioneDi(known.rows, income, bracket);
    if (const auto *rows = rileggiNoti(known, table, filter, fromColumn, toColumn, valueColumn, codeColumn))
      return scaglioneDi(*rows, income, bracket);
  }
  return camminaCodice(table, filter, income, fromColumn, toColumn, valueColumn, codeColumn, bracket);
}
