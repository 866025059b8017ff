// The service period extraction in memory for 2,000 people, each with three
// services and two absences over the twelve months of a school year (a
// full-year nomination, a second service of more hours from March to June, a
// parallel service of another qualification in November), against a bare
// clip-and-split of the same intervals over sorted vectors. The ratio (target
// <= 5) is printed at the end.
//
// Like the bare loop, whose vectors are built beforehand, the extraction
// starts from each person's services and absences already in memory (one
// module per person, loaded before timing) and gives the periods as plain
// vectors. Two more rows show the rest of the way in the same run: the periods
// also written into cdsVard (what the variation import reads), and the whole
// per-person round of loading the datasets, extracting and writing cdsVard;
// both against the bare loop writing its pieces as rows of a dataset with
// cdsVard's fields.
#include "BenchSupport.h"
#include "MevMServizi.h"
#include "ZqQueryCollection.h"
#include "ZqRecordAppender.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int kDipendenti = 2000;

struct Servizio {
  QDate dal, al;
  int qualifica, minuti, cattedra;
};
struct Assenza {
  QDate dal, al;
  int percentuale;
};
struct Persona {
  std::vector<Servizio> servizi;
  std::vector<Assenza> assenze;
};

std::vector<Persona> g_persone;

void creaDati() {
  for (int i = 0; i < kDipendenti; ++i) {
    const int d = i % 20;
    Persona p;
    p.servizi = {{QDate(2024, 9, 1), QDate(2025, 8, 31), 3, 1080, 18},
                 {QDate(2025, 3, 1 + d), QDate(2025, 6, 10 + d), 3, 120, 18},
                 {QDate(2024, 11, 4), QDate(2024, 11, 15 + d % 10), 5, 600, 36}};
    p.assenze = {{QDate(2025, 1, 10 + d), QDate(2025, 1, 12 + d), 50}, {QDate(2025, 4, 2), QDate(2025, 4, 3 + d), 0}};
    g_persone.push_back(std::move(p));
  }
}

class Estrazione : public TdmMevServizi {
public:
  void Carica(const Persona &p) {
    auto &s = *xqcServizi;
    if (!s.Active()) {
      s.AddFieldDef(u"INIZIORETR"_s, TZqFieldType::Date);
      s.AddFieldDef(u"FINERETR"_s, TZqFieldType::Date);
      s.AddFieldDef(u"INIZIO"_s, TZqFieldType::Date);
      s.AddFieldDef(u"FINE"_s, TZqFieldType::Date);
      s.AddFieldDef(u"IQARID"_s, TZqFieldType::Integer);
      s.AddFieldDef(u"IQARZELMOCODE"_s, TZqFieldType::Integer);
      s.AddFieldDef(u"SQARLDESC"_s, TZqFieldType::String, 50);
      s.AddFieldDef(u"ORECOMPLESS"_s, TZqFieldType::Float);
      s.AddFieldDef(u"ORE"_s, TZqFieldType::Float);
      s.AddFieldDef(u"ORECATTEDRA"_s, TZqFieldType::Float);
      s.CreateDataSet();
      auto &a = *xqcAssenze;
      a.AddFieldDef(u"DINIZIO"_s, TZqFieldType::Date);
      a.AddFieldDef(u"DFINE"_s, TZqFieldType::Date);
      a.AddFieldDef(u"PERCENTUALE"_s, TZqFieldType::Integer);
      a.AddFieldDef(u"COD_ASSENZA"_s, TZqFieldType::String, 2);
      a.CreateDataSet();
    }
    s.SetIndexName(QString());
    s.EmptyDataSet();
    for (const auto &x : p.servizi) {
      s.Append();
      s.Fields(0)->SetAsDate(x.dal);
      s.Fields(1)->SetAsDate(x.al);
      s.Fields(2)->SetAsDate(x.dal);
      s.Fields(3)->SetAsDate(x.al);
      s.Fields(4)->SetAsInteger(x.qualifica);
      s.Fields(7)->SetAsFloat(x.minuti);
      s.Fields(8)->SetAsFloat(x.minuti / 60.0);
      s.Fields(9)->SetAsFloat(x.cattedra);
      s.Post();
    }
    auto &a = *xqcAssenze;
    a.EmptyDataSet();
    for (const auto &x : p.assenze) {
      a.Append();
      a.Fields(0)->SetAsDate(x.dal);
      a.Fields(1)->SetAsDate(x.al);
      a.Fields(2)->SetAsInteger(x.percentuale);
      a.Fields(3)->SetAsString(u"AS"_s);
      a.Post();
    }
  }
};

std::vector<std::unique_ptr<Estrazione>> g_moduli;

void caricaModuli() {
  for (const auto &p : g_persone) {
    g_moduli.push_back(std::make_unique<Estrazione>());
    g_moduli.back()->Carica(p);
    // The periods' fields are defined once in a module's life, at its first
    // extraction; a module serving many people pays it once.
    g_moduli.back()->ExtractPeriodi(*g_moduli.back()->xqcServizi);
  }
}

void estrazione(benchmark::State &state, bool scriviVard) {
  int periodi = 0;
  for (auto &e : g_moduli)
    e->SetScriviVard(scriviVard);
  for (auto _ : state) {
    periodi = 0;
    for (auto &e : g_moduli) {
      e->ExtractPeriodi(*e->xqcServizi);
      periodi += scriviVard ? e->cdsVard->RecordCount() : int(e->PeriodiEstratti().size());
    }
  }
  state.counters["periodi"] = periodi;
}

void BM_Estrazione(benchmark::State &state) {
  estrazione(state, false);
}

void BM_EstrazioneVard(benchmark::State &state) {
  estrazione(state, true);
}

// The per-person round as the import does it: load the datasets, extract,
// write cdsVard.
void BM_CaricaEstrai(benchmark::State &state) {
  Estrazione e;
  int periodi = 0;
  for (auto _ : state) {
    periodi = 0;
    for (const auto &p : g_persone) {
      e.Carica(p);
      e.ExtractPeriodi(*e.xqcServizi);
      periodi += e.cdsVard->RecordCount();
    }
  }
  state.counters["periodi"] = periodi;
}

// The bare minimum: every month, clip the services, split them at every
// boundary of the services and absences, one piece per qualification.
struct Pezzo {
  QDate dal, al;
  int qualifica, minuti, percentuale;
};

// The pieces of a person written as cdsVard rows are, with the same fields,
// through the framework's cheapest way of adding records, in start order.
struct ScritturaVard {
  TZqClientDataSet ds;
  TZqField *anno, *mese, *qualifica, *ore, *dal, *al, *percentuale;
  ScritturaVard() {
    ds.AddFieldDefs(g_moduli.front()->cdsVard->FieldDefs());
    ds.CreateDataSet();
    ds.SetIndexFieldNames(u"DAL"_s);
    anno = ds.FieldByName(u"ANNO"_s);
    mese = ds.FieldByName(u"IMESID"_s);
    qualifica = ds.FieldByName(u"IQARID"_s);
    ore = ds.FieldByName(u"IVAPEORESERVIZIO"_s);
    dal = ds.FieldByName(u"DAL"_s);
    al = ds.FieldByName(u"AL"_s);
    percentuale = ds.FieldByName(u"PERCENTUALE"_s);
  }
  void Scrivi(const std::vector<Pezzo> &pezzi) {
    ds.EmptyDataSet();
    TZqRecordAppender a(ds);
    for (const Pezzo &x : pezzi) {
      a.Append();
      a.SetInteger(anno, x.dal.year());
      a.SetInteger(mese, x.dal.month());
      a.SetInteger(qualifica, x.qualifica);
      a.SetInteger(ore, x.minuti);
      a.SetDate(dal, x.dal);
      a.SetDate(al, x.al);
      a.SetInteger(percentuale, x.percentuale);
      a.Post();
    }
    a.Finish();
  }
};

void bare(benchmark::State &state, ScritturaVard *vard) {
  int periodi = 0;
  std::vector<Pezzo> out;
  std::vector<QDate> tagli;
  for (auto _ : state) {
    periodi = 0;
    for (const auto &p : g_persone) {
      out.clear();
      for (QDate m(2024, 9, 1); m <= QDate(2025, 8, 1); m = m.addMonths(1)) {
        const QDate fine(m.year(), m.month(), m.daysInMonth());
        tagli.clear();
        tagli.push_back(m);
        for (const auto &s : p.servizi) {
          if (s.dal > m && s.dal <= fine)
            tagli.push_back(s.dal);
          if (s.al >= m && s.al < fine)
            tagli.push_back(s.al.addDays(1));
        }
        for (const auto &a : p.assenze) {
          if (a.dal > m && a.dal <= fine)
            tagli.push_back(a.dal);
          if (a.al >= m && a.al < fine)
            tagli.push_back(a.al.addDays(1));
        }
        std::sort(tagli.begin(), tagli.end());
        tagli.erase(std::unique(tagli.begin(), tagli.end()), tagli.end());
        for (size_t i = 0; i < tagli.size(); ++i) {
          const QDate dal = tagli[i];
          const QDate al = i + 1 < tagli.size() ? tagli[i + 1].addDays(-1) : fine;
          int minuti[2] = {0, 0};
          int qual[2] = {0, 0};
          for (const auto &s : p.servizi)
            if (s.dal <= dal && s.al >= al) {
              const int k = s.qualifica == 3 ? 0 : 1;
              qual[k] = s.qualifica;
              minuti[k] += s.minuti;
            }
          int perc = 100;
          for (const auto &a : p.assenze)
            if (a.dal <= dal && a.al >= al)
              perc = a.percentuale;
          for (int k = 0; k < 2; ++k)
            if (qual[k])
              out.push_back({dal, al, qual[k], minuti[k], perc});
        }
      }
      if (vard)
        vard->Scrivi(out);
      periodi += int(out.size());
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["periodi"] = periodi;
}

void BM_Bare(benchmark::State &state) {
  bare(state, nullptr);
}

void BM_BareVard(benchmark::State &state) {
  ScritturaVard vard;
  bare(state, &vard);
}

} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  creaDati();
  caricaModuli();
  benchmark::RegisterBenchmark("servizi/estrazione", BM_Estrazione)
      ->Unit(benchmark::kMillisecond)
      ->MinTime(bench::kMinSeconds);
  benchmark::RegisterBenchmark("servizi/estrazione_vard", BM_EstrazioneVard)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(1);
  benchmark::RegisterBenchmark("servizi/carica_estrai_vard", BM_CaricaEstrai)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(1);
  benchmark::RegisterBenchmark("servizi/bare_clip_split", BM_Bare)
      ->Unit(benchmark::kMillisecond)
      ->MinTime(bench::kMinSeconds);
  benchmark::RegisterBenchmark("servizi/bare_clip_split_vard", BM_BareVard)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(3);
  bench::TimeCollector reporter;
  bench::Run(reporter);
  const double bare = reporter.ms["servizi/bare_clip_split"];
  const double bareVard = reporter.ms["servizi/bare_clip_split_vard"];
  auto rapporto = [](double ms, double base) { return base > 0 ? ms / base : 0.0; };
  const double ours = reporter.ms["servizi/estrazione"];
  const double vard = reporter.ms["servizi/estrazione_vard"];
  const double giro = reporter.ms["servizi/carica_estrai_vard"];
  std::printf("\nWith cdsVard written: %.1f ms, bare with the same rows written %.1f ms, ratio %.1f (target <= 5); "
              "loading the datasets too: %.1f ms, ratio %.1f\n",
              vard, bareVard, rapporto(vard, bareVard), giro, rapporto(giro, bareVard));
  std::printf("Extraction %.1f ms, bare clip-and-split %.1f ms: ratio %.1f (target <= 5)\n", ours, bare,
              rapporto(ours, bare));
  return 0;
}
