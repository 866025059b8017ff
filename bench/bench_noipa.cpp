// The NoiPA accessory file: 10,000 candidate rows of 2,000 people aggregated
// by (fiscal code, sub-compensation), checked and built into the document's
// text, against a bare hash-map aggregation written with QXmlStreamWriter, same
// elements, same data, same run. The aggregation must stay linear.
#include "BenchSupport.h"
#include "ZqCodiceFiscale.h"
#include "ZqExceptions.h"
#include "zunMCu.h"
#include "zunUCuXmlFile.h"

#include <QCoreApplication>
#include <QHash>
#include <QXmlStreamWriter>
#include <cstdio>
#include <vector>

namespace {

constexpr int kPersone = 2000;
constexpr int kRighe = 10000;

struct Riga {
  QString dipendente, cf, codice, partita, note;
  int quantita;
  Currency lordo;
};
std::vector<Riga> righe;
TdmZunCu *modulo = nullptr;

QString codiceFiscale(int i) {
  QString first = QStringLiteral("AAA");
  for (int k = 0, n = i; k < 3; ++k, n /= 26)
    first += QChar(u'A' + n % 26);
  first += QStringLiteral("80A01H501");
  return first + CarattereControlloCodiceFiscale(first);
}

void creaDati() {
  for (int r = 0; r < kRighe; ++r) {
    const int p = r % kPersone;
    righe.push_back({QStringLiteral("DIPENDENTE %1").arg(p, 5, 10, QLatin1Char('0')), codiceFiscale(p),
                     QStringLiteral("A%1").arg(r / kPersone % 3 + 1), QStringLiteral("%1").arg(10000 + p),
                     r % 7 == 0 ? QStringLiteral("Nota") : QString(), 1 + r % 5, Currency::fromInt(0)});
  }
  modulo = new TdmZunCu();
  TZqClientDataSet *el = modulo->cdsElenco;
  for (const char *f : {"SCUELCODENTE", "SCUELCODUFFRESP", "SCUELCODUFFSERV", "SCUFOCAPITOLO", "SCUFOPIANOGES",
                        "SCUTCCODICE", "SCUELNOMEELENCO", "SCUELNOTEELENCO"})
    el->AddFieldDef(QString::fromLatin1(f), TZqFieldType::String, 100);
  for (const char *f : {"ICUELPROGR", "ICUELTASSAZIONE", "ICUELNUMRECORD"})
    el->AddFieldDef(QString::fromLatin1(f), TZqFieldType::Integer);
  for (const char *f : {"FCUELTOTQUANTITA", "FCUELTOTIMPORTO"})
    el->AddFieldDef(QString::fromLatin1(f), TZqFieldType::Currency);
  for (const char *f : {"DCUELINICOMPETEN", "DCUELFINECOMPETEN"})
    el->AddFieldDef(QString::fromLatin1(f), TZqFieldType::Date);
  el->CreateDataSet();
  el->Append();
  auto set = [&](const char *f, const QVariant &v) { el->FieldByName(QString::fromLatin1(f))->SetValue(v); };
  set("ICUELPROGR", 1);
  set("SCUELCODENTE", QStringLiteral("26"));
  set("SCUELCODUFFRESP", QStringLiteral("R01"));
  set("SCUELCODUFFSERV", QStringLiteral("S01"));
  set("SCUFOCAPITOLO", QStringLiteral("2154"));
  set("SCUFOPIANOGES", QStringLiteral("05"));
  set("SCUTCCODICE", QStringLiteral("ORE01"));
  set("DCUELINICOMPETEN", QDate(2025, 3, 1));
  set("DCUELFINECOMPETEN", QDate(2025, 3, 31));
  set("ICUELTASSAZIONE", 11);
  set("SCUELNOMEELENCO", QStringLiteral("CU_2025_03_05_1_Ore"));
  el->Post();

  TZqClientDataSet *c = modulo->cdsCompensi;
  c->AddFieldDef(QStringLiteral("ICURIID"), TZqFieldType::Integer);
  c->AddFieldDef(QStringLiteral("ICHECKED"), TZqFieldType::Integer);
  c->AddFieldDef(QStringLiteral("DIPENDENTE"), TZqFieldType::String, 201);
  c->AddFieldDef(QStringLiteral("QUANTITA"), TZqFieldType::Integer);
  c->AddFieldDef(QStringLiteral("FVACRLORDO"), TZqFieldType::Currency);
  c->AddFieldDef(QStringLiteral("SANACODFISCALE"), TZqFieldType::String, 16);
  c->AddFieldDef(QStringLiteral("SCUTSCODICE"), TZqFieldType::String, 20);
  c->AddFieldDef(QStringLiteral("LCUTCQUANTITA"), TZqFieldType::Integer);
  c->AddFieldDef(QStringLiteral("SCURINPARTITA"), TZqFieldType::String, 8);
  c->AddFieldDef(QStringLiteral("SCURINOTECOMPENSO"), TZqFieldType::String, 100);
  // The pay row's own minutes, which the file's quantities are summed from.
  c->AddFieldDef(QStringLiteral("MINUTI_QTA"), TZqFieldType::Integer);
  c->CreateDataSet();
  int id = 1;
  for (const Riga &r : righe) {
    c->Append();
    c->Fields(0)->SetAsInteger(id++);
    c->Fields(1)->SetAsInteger(1);
    c->Fields(2)->SetAsString(r.dipendente);
    c->Fields(3)->SetAsInteger(r.quantita);
    c->Fields(4)->SetAsCurrency(r.lordo);
    c->Fields(5)->SetAsString(r.cf);
    c->Fields(6)->SetAsString(r.codice);
    c->Fields(7)->SetAsInteger(1);
    c->Fields(8)->SetAsString(r.partita);
    c->Fields(9)->SetAsString(r.note);
    c->Fields(10)->SetAsInteger(r.quantita * 60);
    c->Post();
  }
  c->SetIndexFieldNames(QStringLiteral("DIPENDENTE"));
  c->SetFilter(QStringLiteral("iChecked=1"));
  c->SetFiltered(true);
}

void BM_Modulo(benchmark::State &state) {
  qsizetype size = 0;
  for (auto _ : state) {
    const auto doc = modulo->CreaDocumento();
    size = doc->XML().size();
  }
  state.counters["chars"] = double(size);
}

void BM_Bare(benchmark::State &state) {
  qsizetype size = 0;
  for (auto _ : state) {
    QHash<QString, int> lineOf;
    std::vector<Riga> lines;
    qint64 tot = 0;
    for (const Riga &r : righe) {
      const QString key = r.cf + QChar(0x1f) + r.codice;
      auto it = lineOf.constFind(key);
      if (it == lineOf.constEnd()) {
        lineOf.insert(key, int(lines.size()));
        lines.push_back(r);
      } else {
        lines[size_t(*it)].quantita += r.quantita;
      }
      tot += r.quantita;
    }
    QString text;
    QXmlStreamWriter w(&text);
    w.writeStartElement(QStringLiteral("competenze"));
    w.writeStartElement(QStringLiteral("elenco"));
    w.writeAttribute(QStringLiteral("prg_elenco"), QStringLiteral("1"));
    for (const char *e :
         {"codEnte", "codUfficioResponsabile", "codUfficioServizio", "capitolo", "pianoGestionale", "codiceCompenso",
          "dataInizioCompetenza", "dataFineCompetenza", "tassazioneDaApplicare", "nomeElenco"})
      w.writeTextElement(QString::fromLatin1(e), QStringLiteral("x"));
    w.writeTextElement(QStringLiteral("numeroRecords"), QString::number(lines.size()));
    w.writeTextElement(QStringLiteral("totaleQuantita"), QString::number(tot));
    for (const Riga &l : lines) {
      w.writeStartElement(QStringLiteral("compenso"));
      w.writeTextElement(QStringLiteral("codicefiscale"), l.cf);
      w.writeTextElement(QStringLiteral("iscrizione"), l.partita);
      w.writeTextElement(QStringLiteral("codiceSottocompenso"), l.codice);
      w.writeTextElement(QStringLiteral("quantita"), QString::number(l.quantita));
      if (!l.note.isEmpty())
        w.writeTextElement(QStringLiteral("note"), l.note);
      w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndElement();
    size = text.size();
  }
  state.counters["chars"] = double(size);
}

} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  try {
    creaDati();
  } catch (const EZqException &e) {
    bench::Fail(e.message());
  }
  // One untimed file first: the side timed first would otherwise pay alone
  // for growing the process's memory, which the other side then reuses.
  try {
    modulo->CreaDocumento()->XML();
  } catch (const EZqException &e) {
    bench::Fail(e.message());
  }
  benchmark::RegisterBenchmark("noipa/file", BM_Modulo)->Unit(benchmark::kMillisecond)->MinTime(bench::kMinSeconds);
  benchmark::RegisterBenchmark("noipa/bare_hash_xml", BM_Bare)
      ->Unit(benchmark::kMillisecond)
      ->MinTime(bench::kMinSeconds);
  bench::TimeCollector reporter;
  bench::Run(reporter);
  const double ours = reporter.ms["noipa/file"], bare = reporter.ms["noipa/bare_hash_xml"];
  std::printf("\n%d rows of %d people: file %.1f ms, bare hash map and writer %.1f ms\n", kRighe, kPersone, ours, bare);
  std::printf("ratio (file / bare): %.2f\n", bare > 0 ? ours / bare : 0.0);
  delete modulo;
  return 0;
}
