// Tax credits of 100,000 synthetic payments of the years 2007-2025 on a real
// embedded database: the per-year rules on their cached tables (filter and
// index on the upper bound of each bracket) against a bare lookup of the same
// brackets in plain arrays, in the same run. Both paths must reach the same
// total to the ten-thousandth. The cached tables are opened once per rules
// object; the statements run while computing are counted (only the rent table
// is read again, at each rent credit of an adjustment).
#include "BenchSupport.h"
#include "MevUCalcolaAnno.h"
#include "ZqConnection.h"
#include "ZqDataSet.h"
#include "ZqDatabaseBuilder.h"
#include "ZqExceptions.h"
#include "ZqParams.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "mevCQueryText.h"
#include "zunUCalcoliAnnoClassi.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace {

constexpr int kPagamenti = 100000;
constexpr int kPrimoAnno = 2007;
constexpr int kUltimoAnno = 2025;
constexpr int kAnni = kUltimoAnno - kPrimoAnno + 1;

struct Pagamento {
  int year;
  Currency income;
  int spouse, children, under3, others;
};

std::vector<Pagamento> g_pagamenti;
std::vector<std::unique_ptr<TZunCalcolaAnno2007>> g_regole; // by year - 2007
int64_t g_totaleMotore = 0, g_totaleNudo = 0;
// Opens of the cached tables while computing (after their first load).
std::map<std::string, int> g_aperture;

// ---- the bare lookup: the brackets of a year in plain arrays

struct Scaglione {
  int64_t da, a, valore;
  int codice;
};
struct TabelleAnno {
  std::vector<Scaglione> lavoro, coniuge, cuneo; // ordered by upper bound
  int64_t figlio1 = 0, min3 = 0, handy = 0, figlio3 = 0, famnum = 0, altri = 0, sogliaBase = 0, sogliaInc = 0,
          sogliaAltri = 0;
};
std::vector<TabelleAnno> g_tabelle;

std::vector<Scaglione> leggiScaglioni(const QString &sql, int anfId) {
  TZqQuery q;
  q.SetSQL(sql);
  q.SetParam(QStringLiteral("IANFID"), anfId);
  q.Exec();
  std::vector<Scaglione> out;
  while (q.Next())
    out.push_back({Currency::fromVariant(q.Value(0)).raw(), Currency::fromVariant(q.Value(1)).raw(),
                   Currency::fromVariant(q.Value(2)).raw(), q.Value(3).toInt()});
  std::stable_sort(out.begin(), out.end(), [](const Scaglione &x, const Scaglione &y) { return x.a < y.a; });
  return out;
}

void caricaTabelle() {
  for (int year = kPrimoAnno; year <= kUltimoAnno; ++year) {
    TabelleAnno t;
    const int anf = year - 1969;
    t.lavoro = leggiScaglioni(QStringLiteral("SELECT FTDLASCAGLIONEDA, FTDLASCAGLIONEA, FTDLADETRAZIONE, "
                                             "ITDLAUSERCODE FROM TTDLA_TABDETLAVDIP WHERE IANFID = :IANFID"),
                              anf);
    t.coniuge = leggiScaglioni(QStringLiteral("SELECT FTDCOSCAGLIONEDA, FTDCOSCAGLIONEA, FTDCODETRAZIONE, "
                                              "ITDCOUSERCODE FROM TTDCO_TABDETCONCAR WHERE IANFID = :IANFID"),
                               anf);
    // Empty before 2025, as the rules of those years never read it.
    t.cuneo = leggiScaglioni(QStringLiteral("SELECT FTDCUSCAGLIONEDA, FTDCUSCAGLIONEA, FTDCUDETRAZIONE, "
                                            "ITDCUUSERCODE FROM TTDCU_TABDETCUNEO WHERE IANFID = :IANFID"),
                             anf);
    TZqQuery q;
    q.SetSQL(QStringLiteral("SELECT FTDFADETFIGLIO1, FTDFADETFIGLIOMIN3, FTDFADETHANDY1, FTDFADETFIGLIO3, "
                            "FTDFADETFAMNUM, FTDFADETALTRI, FTDFASOGLIABASE, FTDFASOGLIAINC, FTDFASOGLIAALTRI "
                            "FROM TTDFA_TABDETFIGLIA WHERE IANFID = :IANFID"));
    q.SetParam(QStringLiteral("IANFID"), anf);
    q.Exec();
    if (q.Next()) {
      int64_t *v[] = {&t.figlio1, &t.min3,       &t.handy,     &t.figlio3,    &t.famnum,
                      &t.altri,   &t.sogliaBase, &t.sogliaInc, &t.sogliaAltri};
      for (int i = 0; i < 9; ++i)
        *v[i] = Currency::fromVariant(q.Value(i)).raw();
    }
    g_tabelle.push_back(std::move(t));
  }
}

// The bracket of the income among the rows of one sign of code, as the rules look it up.
const Scaglione *trova(const std::vector<Scaglione> &rows, bool positive, int64_t income) {
  const Scaglione *first = nullptr;
  for (const Scaglione &s : rows) {
    if ((s.codice > 0) != positive)
      continue;
    if (!first) {
      first = &s;
      if (s.da >= income)
        return nullptr;
    }
    if (income <= s.a)
      return &s;
  }
  return nullptr;
}

int64_t mulDiv(int64_t x, int64_t num, int64_t den, int decimals) {
  return Currency::fromRaw(x).mulDiv(num, den, decimals).raw();
}
int64_t coeff(int64_t limit, int64_t income) {
  return limit <= 0 ? 0 : mulDiv(limit - income, Currency::Scale, limit, 4);
}

int64_t creditoNudo(const Pagamento &p) {
  const TabelleAnno &t = g_tabelle[size_t(p.year - kPrimoAnno)];
  const int64_t r = p.income.raw();
  const int64_t unit = Currency::Scale;
  if (r <= 0)
    return 0;
  int64_t total = 0;
  // Employment, with the formula of the year's law.
  int64_t lavoro = 0;
  if (const Scaglione *s = trova(t.lavoro, true, r)) {
    const bool y2014 = p.year >= 2014, y2022 = p.year >= 2022;
    if (s->codice == 2)
      lavoro = s->valore + mulDiv((y2022 ? 28000 * unit : s->a) - r, y2022 ? 1190 : (y2014 ? 902 : 502),
                                  y2022 ? 13000 : (y2014 ? 20000 : 7000), 4);
    else if (s->codice == 3)
      lavoro = mulDiv(s->valore, s->a - r, int64_t(y2022 ? 22000 : (y2014 ? 27000 : 40000)) * unit, 4);
    else
      lavoro = s->valore;
  }
  total += lavoro;
  // The additional credit of the negative codes: in 2020 (second half) and 2021
  // by the bracket's formula (DL 3/2020), otherwise the bracket's value.
  if (lavoro > 0) {
    if (const Scaglione *s = trova(t.lavoro, false, r)) {
      int64_t extra = s->valore;
      if (p.year == 2020 || p.year == 2021) {
        if (s->codice == -2)
          extra = mulDiv(s->valore, 40000 * unit - r, 5000 * unit, 4);
        else if (s->codice == -1)
          extra = s->valore + mulDiv((p.year == 2020 ? 120 : 240) * unit, 35000 * unit - r, 7000 * unit, 4);
      }
      total += extra;
    }
    // From 2025 the tax-wedge extra deduction (L. 207/2024) adds to it, from
    // the tax-wedge table: 1,000 over 20,000 up to 32,000, then falling to
    // nothing at 40,000 as 1,000 x (40,000 - income) / 8,000.
    if (const Scaglione *s = trova(t.cuneo, true, r))
      total += s->codice == 2 ? mulDiv(s->valore, 40000 * unit - r, 8000 * unit, 4) : s->valore;
  }
  // Spouse.
  int64_t coniuge = 0;
  if (p.spouse)
    if (const Scaglione *s = trova(t.coniuge, true, r)) {
      coniuge = s->valore;
      if (s->codice == 1)
        coniuge = s->a > 0 ? s->valore - mulDiv(110 * unit, r, s->a, 4) : 0;
      else if (s->codice == 3)
        coniuge = mulDiv(s->valore, s->a - r, 40000 * unit, 4);
      if (coniuge > 0) {
        coniuge = Currency::fromRaw(coniuge).rounded(2).raw();
        if (const Scaglione *x = trova(t.coniuge, false, r))
          coniuge += x->valore;
      } else {
        coniuge = 0;
      }
    }
  total += coniuge;
  // Children from the counts, up to 2009.
  const int n = p.children;
  if (p.year < 2010 && n > 0) {
    const int64_t c = coeff(t.sogliaBase + t.sogliaInc * (n - 1), r);
    if (c > 0) {
      if (n == 1) {
        int64_t first = t.figlio1 + (n == p.under3 ? t.min3 : 0);
        total += mulDiv(first, c, unit, 2);
      } else {
        int64_t sum = t.figlio1 * n + t.min3 * p.under3 + (n >= 4 ? t.figlio3 * n : 0);
        total += mulDiv(sum, c, unit, 2) + (n >= 4 ? t.famnum : 0);
      }
    }
  }
  // Other dependants.
  if (p.others > 0) {
    const int64_t c = coeff(t.sogliaAltri, r);
    if (c > 0) {
      int64_t x = mulDiv(t.altri, c, unit, 2);
      if (p.others > 1)
        x = Currency::fromRaw(x * p.others).rounded(2).raw();
      total += x;
    }
  }
  return total;
}

// ---- the engine path

std::unique_ptr<TZqClientDataSet> riga(std::initializer_list<std::pair<const char *, TZqFieldType>> fields) {
  auto ds = bench::DataSet(fields);
  ds->Append();
  ds->Post();
  return ds;
}

struct Righe {
  std::unique_ptr<TZqClientDataSet> adet, person, cong;
  TZqField *concar, *figli, *min3, *altri, *perc, *reddito, *out[5];
  TZqQueryCollection query;
  Righe() {
    adet = riga({{"LADETLAVDIP", TZqFieldType::Integer},
                 {"LADETCONCAR", TZqFieldType::Integer},
                 {"LADETMANCAGENITORE", TZqFieldType::Integer},
                 {"IADETFIGLI", TZqFieldType::Integer},
                 {"IADETFIGLIMIN3", TZqFieldType::Integer},
                 {"IADETFIGLIHANDYCAP", TZqFieldType::Integer},
                 {"LADETFIGLIO1HANDY", TZqFieldType::Integer},
                 {"FADETPERCFIGLI", TZqFieldType::Float},
                 {"IADETALTRI", TZqFieldType::Integer},
                 {"FADETPERCALTRI", TZqFieldType::Float},
                 {"FADETPERCFAMNUM", TZqFieldType::Float},
                 {"IADETTIPCANONE", TZqFieldType::Integer},
                 {"FADETPERCCANONE", TZqFieldType::Float},
                 {"IADETGGCANONE", TZqFieldType::Integer},
                 {"FADETIMPLAVDIP", TZqFieldType::Currency},
                 {"FADETIMPLAVAGG", TZqFieldType::Currency},
                 {"FADETIMPCONCAR", TZqFieldType::Currency},
                 {"FADETIMPFIGLICAR", TZqFieldType::Currency},
                 {"FADETIMPALTRICAR", TZqFieldType::Currency}});
    person = riga({{"IACOMID", TZqFieldType::Integer},
                   {"ITNOID", TZqFieldType::Integer},
                   {"FACOMREDDITOCOMP", TZqFieldType::Currency}});
    cong = riga({{"FCONGREDDITOCOMP", TZqFieldType::Currency},
                 {"FCONGGIORNI", TZqFieldType::Currency},
                 {"FCONGIMPLAVDIP", TZqFieldType::Currency},
                 {"FCONGIMPLAVAGG", TZqFieldType::Currency},
                 {"FCONGDETFAMNUM", TZqFieldType::Currency},
                 {"FCONGDETCANONE", TZqFieldType::Currency},
                 {"ICONGGGCANONE", TZqFieldType::Integer}});
    auto f = [&](TZqClientDataSet &ds, const char *n) { return ds.FieldByName(QString::fromLatin1(n)); };
    concar = f(*adet, "LADETCONCAR");
    figli = f(*adet, "IADETFIGLI");
    min3 = f(*adet, "IADETFIGLIMIN3");
    altri = f(*adet, "IADETALTRI");
    perc = f(*adet, "FADETPERCFIGLI");
    reddito = f(*person, "FACOMREDDITOCOMP");
    const char *names[] = {"FADETIMPLAVDIP", "FADETIMPLAVAGG", "FADETIMPCONCAR", "FADETIMPFIGLICAR",
                           "FADETIMPALTRICAR"};
    for (int i = 0; i < 5; ++i)
      out[i] = f(*adet, names[i]);
    adet->Edit();
    perc->SetAsFloat(100);
    f(*adet, "FADETPERCALTRI")->SetAsFloat(100);
    adet->Post();
    person->Edit();
    f(*person, "ITNOID")->SetAsInteger(1);
    person->Post();
  }
};

int64_t creditoMotore(Righe &r, const Pagamento &p) {
  r.person->Edit();
  r.reddito->SetAsCurrency(p.income);
  r.person->Post();
  r.adet->Edit();
  r.concar->SetAsInteger(p.spouse);
  r.figli->SetAsInteger(p.children);
  r.min3->SetAsInteger(p.under3);
  r.altri->SetAsInteger(p.others);
  g_regole[size_t(p.year - kPrimoAnno)]->CalcDetrazioni(r.query, *r.adet, nullptr, *r.person, nullptr, nullptr,
                                                        nullptr);
  int64_t total = 0;
  for (TZqField *f : r.out)
    total += f->AsCurrency().raw();
  r.adet->Post();
  return total;
}

void impostaAnno(int year) {
  xgvmGlobalVar()->SetParams(QStringLiteral("ZQUP_AnfId"), year - 1969);
}

void BM_CreditiMotore(benchmark::State &state) {
  Righe r;
  for (auto _ : state) {
    int64_t total = 0;
    for (const Pagamento &p : g_pagamenti)
      total += creditoMotore(r, p);
    g_totaleMotore = total;
    benchmark::DoNotOptimize(total);
  }
  bench::CountRate(state, "payments/s", kPagamenti);
}

void BM_CreditiNudi(benchmark::State &state) {
  for (auto _ : state) {
    int64_t total = 0;
    for (const Pagamento &p : g_pagamenti)
      total += creditoNudo(p);
    g_totaleNudo = total;
    benchmark::DoNotOptimize(total);
  }
  bench::CountRate(state, "payments/s", kPagamenti);
}

// Loads the tables of a year's rules once and counts every later open of them.
void caricaEConta(TZunCalcolaAnno2007 &rules) {
  rules.TabellaLavDip().AfterOpen = [](TZqClientDataSet &) { ++g_aperture["TDLA"]; };
  rules.TabellaConiuge().AfterOpen = [](TZqClientDataSet &) { ++g_aperture["TDCO"]; };
  rules.TabellaFigli().AfterOpen = [](TZqClientDataSet &) { ++g_aperture["TDFA"]; };
  if (auto *r2009 = dynamic_cast<TZunCalcolaAnno2009 *>(&rules))
    r2009->TabellaCanoni().AfterOpen = [](TZqClientDataSet &) { ++g_aperture["TDCA"]; };
  if (auto *r2025 = dynamic_cast<TZunCalcolaAnno2025 *>(&rules))
    r2025->TabellaCuneo().AfterOpen = [](TZqClientDataSet &) { ++g_aperture["TDCU"]; };
}

// Adjustments with a rent credit: the rent table is read again each time, the others never.
int aggiustamentiConCanone(int count) {
  Righe r;
  r.adet->Edit();
  r.adet->FieldByName(QStringLiteral("IADETTIPCANONE"))->SetAsInteger(1);
  r.adet->FieldByName(QStringLiteral("FADETPERCCANONE"))->SetAsFloat(100);
  r.adet->FieldByName(QStringLiteral("IADETGGCANONE"))->SetAsInteger(365);
  r.adet->Post();
  int withRent = 0;
  for (int i = 0; i < count; ++i) {
    const int year = 2009 + i % (kUltimoAnno - 2009 + 1);
    impostaAnno(year);
    r.cong->Edit();
    r.cong->FieldByName(QStringLiteral("FCONGREDDITOCOMP"))->SetAsCurrency(Currency::fromInt(10000 + 25 * i));
    r.cong->FieldByName(QStringLiteral("FCONGGIORNI"))->SetAsCurrency(Currency::fromInt(365));
    r.cong->Post();
    g_regole[size_t(year - kPrimoAnno)]->CalcDetrazioni(r.query, *r.adet, nullptr, *r.person, nullptr, nullptr,
                                                        r.cong.get());
    r.adet->Post();
    r.cong->Post();
    ++withRent;
  }
  return withRent;
}

} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  const QString path = bench::DatabasePath(QStringLiteral("anno.fdb"));
  TZqConnection connection;
  try {
    std::fprintf(stderr, "Building the database from the manifest...\n");
    TZqDatabaseBuilder::CreateFromManifest(path, QStringLiteral(PAVENO_DB_MANIFEST), QStringLiteral("SYSDBA"),
                                           QStringLiteral("masterkey"), false, TZqDatabaseBuilder::TContent::WithDemo);
    connection.Open(path);
    qqoZqGlobConn = &connection;
    QueryTextCorrente()->LoadSourceFolder(QStringLiteral(PAVENO_SOURCE_DIR "/etc/zun/sql"));
    caricaTabelle();
    // One rules object per year, its tables loaded once before the timed runs.
    for (int year = kPrimoAnno; year <= kUltimoAnno; ++year) {
      impostaAnno(year);
      auto rules = TZunCalcolaAnno::Create(year);
      g_regole.emplace_back(dynamic_cast<TZunCalcolaAnno2007 *>(rules.release()));
      caricaEConta(*g_regole.back());
    }
    uint32_t seed = 12345;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
    for (int i = 0; i < kPagamenti; ++i) {
      Pagamento p;
      p.year = kPrimoAnno + i % kAnni;
      p.income = Currency::fromRaw(int64_t(next() % 9000000u) * 100); // 0 to 90,000.00
      p.spouse = i % 3 == 0;
      p.children = int(next() % 5u);
      p.under3 = p.children > 0 ? int(next() % uint32_t(p.children + 1)) : 0;
      p.others = i % 7 == 0 ? 1 + i % 2 : 0;
      g_pagamenti.push_back(p);
    }
  } catch (const EZqException &e) {
    bench::Fail(e.message());
  }

  benchmark::RegisterBenchmark("credits/engine_cached_tables", BM_CreditiMotore)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("credits/bare_arrays", BM_CreditiNudi)->Unit(benchmark::kMillisecond);
  bench::TimeCollector reporter;
  bench::Run(reporter);

  const std::map<std::string, int> openedByPayments = g_aperture;
  g_aperture.clear();
  int rents = 0;
  try {
    rents = aggiustamentiConCanone(1000);
  } catch (const EZqException &e) {
    bench::Fail(e.message());
  }

  const double engine = reporter.ms["credits/engine_cached_tables"] / 1000.0;
  const double bare = reporter.ms["credits/bare_arrays"] / 1000.0;
  std::printf("\ntotals: engine %s, bare %s (%s)\n", Currency::fromRaw(g_totaleMotore).toString(4).toUtf8().constData(),
              Currency::fromRaw(g_totaleNudo).toString(4).toUtf8().constData(),
              g_totaleMotore == g_totaleNudo ? "equal" : "DIFFERENT");
  if (engine > 0 && bare > 0)
    std::printf("ratio engine / bare: %.1f; payments per second: engine %.0f, bare %.0f\n", engine / bare,
                kPagamenti / engine, kPagamenti / bare);
  std::printf("table opens while computing the payments (%d year objects, tables loaded before): TDLA %d, "
              "TDCO %d, TDFA %d, TDCA %d, TDCU %d\n",
              kAnni, openedByPayments.count("TDLA") ? openedByPayments.at("TDLA") : 0,
              openedByPayments.count("TDCO") ? openedByPayments.at("TDCO") : 0,
              openedByPayments.count("TDFA") ? openedByPayments.at("TDFA") : 0,
              openedByPayments.count("TDCA") ? openedByPayments.at("TDCA") : 0,
              openedByPayments.count("TDCU") ? openedByPayments.at("TDCU") : 0);
  std::printf("%d adjustments with a rent credit: TDCA opens %d, TDLA %d, TDCO %d, TDFA %d, TDCU %d\n", rents,
              g_aperture["TDCA"], g_aperture["TDLA"], g_aperture["TDCO"], g_aperture["TDFA"], g_aperture["TDCU"]);
  g_regole.clear();
  qqoZqGlobConn = nullptr;
  connection.Close();
  return g_totaleMotore == g_totaleNudo ? 0 : 1;
}
