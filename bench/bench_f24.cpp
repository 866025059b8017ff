// The V records of a 1,000-row F24 form (all in the Erario section, six rows a
// page) built by the layout-driven builder from the delivered layout, against
// bare string formatting of the same fields at the same positions. Both run
// in the same program on the same rows; the ratio is printed at the end.
#include "BenchSupport.h"
#include "ZqCurrency.h"
#include "ZqExceptions.h"
#include "zunCF24Tracciato.h"

#include <QCoreApplication>
#include <QDate>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace {

constexpr int kRighe = 1000;
constexpr int kSlot = 6; // Erario rows on one page

struct Riga {
  QString tributo, rata, anno;
  Currency debito;
};
std::vector<Riga> g_righe;

std::unique_ptr<TZqClientDataSet> g_slot, g_testa, g_totSez, g_totPag;
std::unique_ptr<TF24TraccV> g_v;

void Slot(const Riga *r) {
  g_slot->EmptyDataSet();
  if (!r)
    return;
  g_slot->Append();
  g_slot->Fields(0)->SetAsString(r->tributo);
  g_slot->Fields(1)->SetAsString(r->rata);
  g_slot->Fields(2)->SetAsString(r->anno);
  g_slot->Fields(3)->SetAsCurrency(r->debito);
  g_slot->Post();
}

void Totali(Currency debito) {
  g_totSez->EmptyDataSet();
  g_totSez->Append();
  g_totSez->Fields(0)->SetAsCurrency(debito);
  g_totSez->Fields(1)->SetAsCurrency(Currency());
  g_totSez->Fields(2)->SetAsString(QStringLiteral("P"));
  g_totSez->Fields(3)->SetAsCurrency(debito);
  g_totSez->Post();
  g_totPag->EmptyDataSet();
  g_totPag->Append();
  g_totPag->Fields(0)->SetAsCurrency(debito);
  g_totPag->Post();
}

int Pagine() {
  return (kRighe + kSlot - 1) / kSlot;
}

void BM_Tracciato(benchmark::State &state) {
  for (auto _ : state) {
    qint64 caratteri = 0;
    for (int p = 0; p < Pagine(); ++p) {
      Currency totale;
      for (int s = 0; s < kSlot && p * kSlot + s < kRighe; ++s)
        totale = totale + g_righe[size_t(p * kSlot + s)].debito;
      Totali(totale);
      QString record;
      record.reserve(g_v->LunghezzaRecord());
      g_v->FiltraRighe(g_v->PrimaSezione());
      g_v->AppendRecord(record);
      for (int sez = 1; sez <= 6; ++sez) {
        const int slot = g_v->RigheSezione(sez);
        const bool erario = sez == 1;
        Slot(erario ? &g_righe[size_t(p * kSlot)] : nullptr);
        g_v->FiltraIntestazione(sez);
        g_v->AppendRecord(record);
        g_v->FiltraRighe(sez);
        for (int s = 0; s < slot; ++s) {
          const int i = p * kSlot + s;
          Slot(erario && i < kRighe ? &g_righe[size_t(i)] : nullptr);
          g_v->AppendRecord(record);
        }
        if (!erario)
          g_totSez->EmptyDataSet();
        g_v->FiltraTotale(sez);
        g_v->AppendRecord(record);
        g_v->FiltraSaldo(sez);
        g_v->AppendRecord(record);
      }
      g_v->FiltraRighe(g_v->UltimaSezione());
      g_v->AppendRecord(record);
      g_v->CheckLunghezza(record);
      caratteri += record.size();
    }
    benchmark::DoNotOptimize(caratteri);
  }
}

QString Numero(qint64 n, int len) {
  return QString::number(n).rightJustified(len, QLatin1Char('0'));
}

// The same record, field by field at the published positions.
void BM_Bare(benchmark::State &state) {
  const QString cf = g_testa->Fields(0)->AsString();
  const QString data = g_testa->Fields(1)->AsDate().toString(QStringLiteral("ddMMyyyy"));
  for (auto _ : state) {
    qint64 caratteri = 0;
    for (int p = 0; p < Pagine(); ++p) {
      QString r;
      r.reserve(1898);
      r += QLatin1Char('V') + cf.leftJustified(16, QLatin1Char(' '), true) + QStringLiteral("00000001") +
           QString(64, QLatin1Char(' ')) + QLatin1Char('A') + QString(3, QLatin1Char(' ')) + Numero(0, 11);
      qint64 totale = 0;
      for (int s = 0; s < kSlot; ++s) {
        const int i = p * kSlot + s;
        if (i < kRighe) {
          const Riga &x = g_righe[size_t(i)];
          const qint64 cent = x.debito.raw() / 100;
          totale += cent;
          r += x.tributo.leftJustified(4, QLatin1Char(' '), true) + QString(16, QLatin1Char(' ')) +
               x.rata.leftJustified(4, QLatin1Char(' '), true) + x.anno.rightJustified(4, QLatin1Char('0'), true) +
               Numero(cent, 15) + Numero(0, 15);
        } else {
          r += QString(24, QLatin1Char(' ')) + QStringLiteral("0000") + Numero(0, 30);
        }
      }
      r += Numero(totale, 15) + Numero(0, 15) + QLatin1Char('P') + Numero(totale, 15);
      // The other sections empty, as the builder writes them.
      r += QString(1743 - 1 - r.size(), QLatin1Char('0'));
      r += QString(50, QLatin1Char(' ')) + Numero(totale, 15) + data + QString(82, QLatin1Char(' ')) + QLatin1Char('A');
      caratteri += r.size();
    }
    benchmark::DoNotOptimize(caratteri);
  }
}

} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  try {
    F24SetCartellaTracciati(QStringLiteral(PAVENO_SOURCE_DIR "/etc/zun/F24/"));
    g_slot = bench::DataSet({{"SF24RCODICETRIBUTO", TZqFieldType::String},
                             {"SF24RRATAREGIONE", TZqFieldType::String},
                             {"SF24RANNO", TZqFieldType::String},
                             {"FF24RDEBITO", TZqFieldType::Currency}});
    g_testa = bench::DataSet({{"SSEDNOMCODICEFISC", TZqFieldType::String}, {"DF24TVERSAMENTO", TZqFieldType::Date}});
    g_testa->Append();
    g_testa->Fields(0)->SetAsString(QStringLiteral("80012345678"));
    g_testa->Fields(1)->SetAsDate(QDate(2025, 3, 17));
    g_testa->Post();
    g_totSez = bench::DataSet({{"F24TOTDEBITO", TZqFieldType::Currency},
                               {"F24TOTCREDITO", TZqFieldType::Currency},
                               {"F24TOTSEGNO", TZqFieldType::String},
                               {"F24TOTSALDO", TZqFieldType::Currency}});
    g_totPag = bench::DataSet({{"F24SALDOMODELLO", TZqFieldType::Currency}});
    g_v = std::make_unique<TF24TraccV>();
    for (TZqClientDataSet *ds : {g_slot.get(), g_testa.get(), g_totSez.get(), g_totPag.get()})
      g_v->AddSorgente(ds);
    g_v->LoadTracciato();
    for (int i = 0; i < kRighe; ++i)
      g_righe.push_back({QString::number(1001 + i % 50), QStringLiteral("0101"), QStringLiteral("2025"),
                         Currency::fromRaw(1234500 + 100 * i)});
  } catch (const EZqException &e) {
    bench::Fail(e.message());
  }
  benchmark::RegisterBenchmark("f24/records_v", BM_Tracciato)
      ->Unit(benchmark::kMillisecond)
      ->MinTime(bench::kMinSeconds);
  benchmark::RegisterBenchmark("f24/bare_format", BM_Bare)->Unit(benchmark::kMillisecond)->MinTime(bench::kMinSeconds);
  bench::TimeCollector reporter;
  bench::Run(reporter);
  const double ours = reporter.ms["f24/records_v"], bare = reporter.ms["f24/bare_format"];
  std::printf("\n%d rows, %d V records: builder %.2f ms, bare formatting %.2f ms\n", kRighe, Pagine(), ours, bare);
  std::printf("ratio (builder / bare formatting): %.2f\n", bare > 0 ? ours / bare : 0.0);
  g_v.reset();
  return 0;
}
