// Withholding lines and net of 100,000 synthetic accessory variations, in memory:
// the engine's line sequence on client datasets against the same arithmetic on
// plain values. Allocations are counted too, per variation.
#include "BenchSupport.h"
#include "MevCRitenute.h"
#include "MevUCalcoli.h"
#include "ZqDataSet.h"
#include "zunUCalcoli.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {
std::atomic<long long> g_allocations{0};
} // namespace

// Every heap allocation of the process is counted: Qt's containers and texts
// allocate with malloc, C++ objects with operator new (which calls malloc).
extern "C" void *__libc_malloc(std::size_t);
extern "C" void *__libc_calloc(std::size_t, std::size_t);
extern "C" void *__libc_realloc(void *, std::size_t);
extern "C" void *malloc(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(n);
}
extern "C" void *calloc(std::size_t n, std::size_t s) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_calloc(n, s);
}
extern "C" void *realloc(void *p, std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_realloc(p, n);
}

namespace {

constexpr int kVariazioni = 100000;

struct Codice {
  int code, codDip, codAmm, sempre, decr;
};
const Codice kLinee[] = {
    {RICE_COD_IRAP, 0, TVCO_AMM_PREVIDENZIALE, 1, 0},
    {RICE_COD_INPDAP, TVCO_DIP_PREVIDENZIALE, TVCO_AMM_PREVIDENZIALE, 1, 1},
    {RICE_COD_FC, TVCO_DIP_PREVIDENZIALE, 0, 1, 1},
    {RICE_COD_IRPEF_AM, TVCO_DIP_FISCALE, 0, 1, 0},
    {RICE_COD_IRPEF_TS, TVCO_DIP_FISCALE, 0, 1, 0},
    {RICE_COD_ADD_COM, TVCO_DIP_FISCALE, 0, 0, 0},
};

using bench::DataSet;

struct Fixture {
  std::unique_ptr<TZqClientDataSet> lines, rates, grid, person, variation;
  std::vector<Currency> bases;

  Fixture() {
    lines = DataSet({{"IRICEID", TZqFieldType::Integer},
                     {"IRICEZELMOCODE", TZqFieldType::Integer},
                     {"ITVCOCODDIP", TZqFieldType::Integer},
                     {"ITVCOCODAMM", TZqFieldType::Integer},
                     {"ITVCOIDDIP", TZqFieldType::Integer},
                     {"ITVCOIDAMM", TZqFieldType::Integer},
                     {"LRICEAPPLICASEMPRE", TZqFieldType::Integer},
                     {"LRICEDECRIMPIRPEF", TZqFieldType::Integer},
                     {"IRICEDECIMALIIMP", TZqFieldType::Integer},
                     {"LVARRIMPFISSATI", TZqFieldType::Integer},
                     {"FVARRIMPONIBILE", TZqFieldType::Currency},
                     {"FVARRIMPONIBILEDIP", TZqFieldType::Currency},
                     {"FVARRIMPONIBILEAMM", TZqFieldType::Currency},
                     {"FVARRRITDIP", TZqFieldType::Currency},
                     {"FVARRRITAMM", TZqFieldType::Currency},
                     {"FVARRDETRAZIONI", TZqFieldType::Currency},
                     {"FVARRPERCIMPDIP", TZqFieldType::Float},
                     {"FVARRPERCIMPAMM", TZqFieldType::Float},
                     {"FVARRALIQUOTADIP", TZqFieldType::Float},
                     {"FVARRALIQUOTAAMM", TZqFieldType::Float}});
    for (const Codice &c : kLinee) {
      lines->Append();
      auto set = [&](const char *n, int v) { lines->FieldByName(QString::fromLatin1(n))->SetAsInteger(v); };
      set("IRICEID", c.code);
      set("IRICEZELMOCODE", c.code);
      set("ITVCOCODDIP", c.codDip);
      set("ITVCOCODAMM", c.codAmm);
      set("ITVCOIDDIP", c.codDip);
      set("ITVCOIDAMM", c.codAmm);
      set("LRICEAPPLICASEMPRE", c.sempre);
      set("LRICEDECRIMPIRPEF", c.decr);
      set("IRICEDECIMALIIMP", 2);
      set("LVARRIMPFISSATI", 0);
      lines->Post();
    }
    rates = DataSet({{"IRICEID", TZqFieldType::Integer},
                     {"FRICAALIQUOTADIP", TZqFieldType::Float},
                     {"FRICAALIQUOTAAMM", TZqFieldType::Float}});
    for (auto [code, dip, amm] :
         {std::tuple{RICE_COD_IRAP, 0.0, 8.5}, {RICE_COD_INPDAP, 8.8, 24.2}, {RICE_COD_FC, 0.35, 0.0}}) {
      rates->Append();
      rates->FieldByName(QStringLiteral("IRICEID"))->SetAsInteger(code);
      rates->FieldByName(QStringLiteral("FRICAALIQUOTADIP"))->SetAsFloat(dip);
      rates->FieldByName(QStringLiteral("FRICAALIQUOTAAMM"))->SetAsFloat(amm);
      rates->Post();
    }
    grid = DataSet({{"IRICEID", TZqFieldType::Integer},
                    {"FCOGRPERCIMPDIP", TZqFieldType::Float},
                    {"FCOGRPERCIMPAMM", TZqFieldType::Float},
                    {"IRICEDECIMALIIMP", TZqFieldType::Integer}});
    for (auto [code, dip, amm] : {std::tuple{RICE_COD_IRAP, 0.0, 100.0},
                                  {RICE_COD_INPDAP, 100.0, 100.0},
                                  {RICE_COD_FC, 100.0, 0.0},
                                  {RICE_COD_IRPEF_AM, 100.0, 0.0}}) {
      grid->Append();
      grid->FieldByName(QStringLiteral("IRICEID"))->SetAsInteger(code);
      grid->FieldByName(QStringLiteral("FCOGRPERCIMPDIP"))->SetAsFloat(dip);
      grid->FieldByName(QStringLiteral("FCOGRPERCIMPAMM"))->SetAsFloat(amm);
      grid->FieldByName(QStringLiteral("IRICEDECIMALIIMP"))->SetAsInteger(2);
      grid->Post();
    }
    person = DataSet({{"IACOMID", TZqFieldType::Integer},
                      {"ITNOID", TZqFieldType::Integer},
                      {"FACOMADDIRPEFCOM", TZqFieldType::Float},
                      {"FACOMADDIRPEFPRO", TZqFieldType::Float},
                      {"FACOMADDIRPEFREG", TZqFieldType::Float},
                      {"FACOMALIQUOTAMAX", TZqFieldType::Float},
                      {"FACOMALIQUOTAMED", TZqFieldType::Float},
                      {"IACOMSCAINPDAP", TZqFieldType::Integer}});
    person->Append();
    person->FieldByName(QStringLiteral("ITNOID"))->SetAsInteger(1);
    person->FieldByName(QStringLiteral("FACOMADDIRPEFCOM"))->SetAsFloat(0.8);
    person->FieldByName(QStringLiteral("FACOMALIQUOTAMAX"))->SetAsFloat(43);
    person->FieldByName(QStringLiteral("FACOMALIQUOTAMED"))->SetAsFloat(27.5);
    person->Post();
    variation = DataSet({{"IVARMRIRPID", TZqFieldType::Integer},
                         {"IMESID", TZqFieldType::Integer},
                         {"LVARMPARTTIME", TZqFieldType::Integer},
                         {"LVARMCHIUSURA", TZqFieldType::Integer}});
    variation->Append();
    variation->FieldByName(QStringLiteral("IVARMRIRPID"))->SetAsInteger(3);
    variation->FieldByName(QStringLiteral("IMESID"))->SetAsInteger(3);
    variation->Post();
    // Taxable bases from 50.00 to about 5000.00, with four decimals.
    bases.reserve(kVariazioni);
    for (int i = 0; i < kVariazioni; ++i)
      bases.push_back(Currency::fromRaw(500000 + (i * 7919LL % 49500000)));
  }
};

Fixture &fixture() {
  static Fixture f;
  return f;
}

// The accessory line sequence of the engine, per variation.
Currency engineVariation(Fixture &f, Currency base) {
  const TzunCalcola &cls = TzunCalcola::Classe();
  cls.SetAliquote(*f.lines, *f.rates, *f.variation, *f.person);
  TMevCalcola::ApplyRitenuteSempre(*f.lines, *f.grid, base, *f.variation);
  cls.CalcRitenutePrevidenziali(*f.lines, *f.person, base, base, *f.variation);
  TMevCalcola::CalcRitenuteFiscali(*f.lines, *f.grid, *f.variation);
  return TMevCalcola::CalcNetto(*f.lines, true, base);
}

// The same figures on plain values: the least any implementation must do.
// The grid keeps two decimals of a taxable (IRICEDECIMALIIMP), so the bases,
// which carry four, are taken to the cent before their shares are worked out;
// a share is the product to the ten-thousandth, then rounded to the cent, as
// the lines keep it.
Currency share(Currency amount, double rate) {
  return amount.percent(rate, 4).rounded(2);
}

Currency bareVariation(Currency base) {
  const Currency taxable = base.rounded(2);
  const Currency inpdap = share(taxable, 8.8);
  const Currency fc = share(taxable, 0.35);
  const Currency irpef = share((base - inpdap - fc).rounded(2), 43);
  benchmark::DoNotOptimize(share(taxable, 24.2) + share(taxable, 8.5));
  return base - inpdap - fc - irpef;
}

void BM_EngineVariations(benchmark::State &state) {
  Fixture &f = fixture();
  long long allocations = 0, edits = 0;
  f.lines->BeforeEdit = [&edits](TZqClientDataSet &) { ++edits; };
  for (auto _ : state) {
    const long long before = g_allocations.load();
    Currency total;
    for (const Currency &base : f.bases)
      total += engineVariation(f, base);
    allocations += g_allocations.load() - before;
    benchmark::DoNotOptimize(total);
  }
  f.lines->BeforeEdit = nullptr;
  const double variations = double(state.iterations()) * kVariazioni;
  state.SetItemsProcessed(state.iterations() * kVariazioni);
  state.counters["alloc_per_variation"] = double(allocations) / variations;
  // Each step of the sequence edits the lines it computes; every allocation is
  // the dataset's own row edit (compare BM_DataSetRowEdit).
  state.counters["line_edits_per_variation"] = double(edits) / variations;
  state.counters["alloc_per_line_edit"] = edits ? double(allocations) / double(edits) : 0.0;
}

void BM_BareVariations(benchmark::State &state) {
  Fixture &f = fixture();
  for (auto _ : state) {
    Currency total;
    for (const Currency &base : f.bases)
      total += bareVariation(base);
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * kVariazioni);
}

// What one dataset row costs in allocations when edited, changed and posted.
void BM_DataSetRowEdit(benchmark::State &state) {
  Fixture &f = fixture();
  long long allocations = 0, rows = 0;
  for (auto _ : state) {
    const long long before = g_allocations.load();
    for (f.lines->First(); !f.lines->Eof(); f.lines->Next()) {
      // The line keeps its amount (the engine's check of the totals after
      // the runs reads it), written again all the same.
      f.lines->Edit();
      TZqField *ritenuta = f.lines->FieldByName(QStringLiteral("FVARRRITDIP"));
      ritenuta->SetAsCurrency(ritenuta->AsCurrency());
      f.lines->Post();
      ++rows;
    }
    allocations += g_allocations.load() - before;
  }
  state.counters["alloc_per_row_edit"] = double(allocations) / double(rows);
}

} // namespace

BENCHMARK(BM_EngineVariations)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BareVariations)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DataSetRowEdit);
int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  bench::TimeCollector reporter;
  bench::Run(reporter);
  // Both sides must reach the same nets, to the cent: a bare side that did
  // less would only flatter the ratio.
  Fixture &f = fixture();
  Currency engine, bare;
  for (const Currency &base : f.bases) {
    engine += engineVariation(f, base);
    bare += bareVariation(base);
  }
  std::printf("\ntotals: engine %s, bare %s (%s)\n", engine.toString(2).toUtf8().constData(),
              bare.toString(2).toUtf8().constData(), engine == bare ? "equal" : "DIFFERENT");
  const double engineMs = reporter.ms["BM_EngineVariations"];
  const double bareMs = reporter.ms["BM_BareVariations"];
  if (engineMs > 0 && bareMs > 0)
    std::printf("ratio engine / bare: %.1f\n", engineMs / bareMs);
  return engine == bare ? 0 : 1;
}
