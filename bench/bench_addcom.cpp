// Municipal surcharge rates, each against the bare minimum on the same data:
//   import  the start-up import and merge of a national-size delivered file
//           (24,000 rates) into a stored table holding 1,000 manual rates, vs
//           the bare reads and writes of the same tables (aim: ratio <= 3);
//   update  the bulk municipal update of 1,000 payroll records, vs a hash
//           look-up with bare UPDATE statements in one transaction (aim <= 3);
//   startup the start-up import of the table the build delivers (every
//           municipality and year, brackets and exempt incomes) into an empty
//           archive, then the rule and surcharge of 1,000 people, vs a bare
//           read of the same packet and a hash look-up per person.
// The ratios are printed at the end, of the wall-clock time and of the CPU
// time of the whole process (every thread of it).
#include "BenchSupport.h"
#include "MevUCalcoli.h"
#include "ZqConnection.h"
#include "ZqExceptions.h"
#include "ZqPaths.h"
#include "ZqQuery.h"
#include "ZqTransaction.h"
#include "ZunUUtil.h"
#include "zunMAddIrpef.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kRates = 24000;
constexpr int kManual = 1000;
constexpr int kRecords = 1000;

TZqConnection *conn = nullptr;
TdmZunAddIrpef *module = nullptr;
QString packet, delivered;
QStringList codes;

void rateTable(TZqClientDataSet &ds) {
  ds.AddFieldDef(QStringLiteral("ANNO"), TZqFieldType::Integer);
  ds.AddFieldDef(QStringLiteral("CODICE_CATASTALE"), TZqFieldType::String, 20);
  ds.AddFieldDef(QStringLiteral("ALIQUOTA"), TZqFieldType::String, 10);
  ds.AddFieldDef(QStringLiteral("NUMERO_DELIBERA"), TZqFieldType::String, 100);
  ds.CreateDataSet();
}

void addRow(TZqClientDataSet &ds, int year, const QString &code, const QString &rate, const QString &ref) {
  ds.Append();
  ds.Fields(0)->SetAsInteger(year);
  ds.Fields(1)->SetAsString(code);
  ds.Fields(2)->SetAsString(rate);
  ds.Fields(3)->SetAsString(ref);
  ds.Post();
}

void prepare() {
  TZqQuery q;
  q.SetSQL(QStringLiteral("SELECT SSRPCCODCATA, ISRPCID FROM TSRPC WHERE SSRPCCODCATA IS NOT NULL ORDER BY ISRPCID"));
  q.Exec();
  QList<int> places;
  while (q.Next()) {
    codes << q.Value(0).toString();
    places << q.Value(1).toInt();
  }
  if (codes.size() < kRates / 3)
    bench::Fail(QStringLiteral("Comuni insufficienti: %1").arg(codes.size()));
  // The delivered file: three years of every municipality, then its version.
  TZqClientDataSet file;
  rateTable(file);
  for (int i = 0; i < kRates; ++i)
    addRow(file, 2023 + i % 3, codes.at(i / 3), QStringLiteral("0,%1").arg(i % 9 + 1), QStringLiteral("D.C."));
  addRow(file, 0, QStringLiteral("VERSIONE"), QString(), QStringLiteral("2"));
  file.SaveToFile(packet);
  // The stored table: manual rates of an earlier year.
  TZqClientDataSet stored;
  rateTable(stored);
  for (int i = 0; i < kManual; ++i)
    addRow(stored, 2020, codes.at(i), QStringLiteral("0,5"), QStringLiteral("MANUALE"));
  TZqQuery a;
  TZunUtil::SaveCdsToDb(stored, a, 1, TdmZunAddIrpef::ArchivioId);
  // 1,000 payroll records of 2025 living in as many municipalities.
  TZqTransaction tr(conn);
  tr.Start();
  QSqlQuery per(conn->Db()), abt(conn->Db()), acom(conn->Db());
  per.prepare(QStringLiteral("INSERT INTO TANAPER_PERSONALE (IANAPERID, IANACAGID, IANAID) VALUES (?, ?, ?)"));
  abt.prepare(QStringLiteral("INSERT INTO TABT_INDIRIZZI (IABTID, IANAID, ILOCID, ISRPCID) VALUES (?, ?, 2, ?)"));
  acom.prepare(QStringLiteral("INSERT INTO TACOM_COMPENSI (IACOMID, IANAPERID, IANFID) VALUES (?, ?, 56)"));
  for (int i = 0; i < kRecords; ++i) {
    const int id = 3000000 + i;
    per.addBindValue(id);
    per.addBindValue(id);
    per.addBindValue(id);
    abt.addBindValue(id);
    abt.addBindValue(id);
    abt.addBindValue(places.at(i * 7 % places.size()));
    acom.addBindValue(id);
    acom.addBindValue(id);
    if (!per.exec() || !abt.exec() || !acom.exec())
      bench::Fail(per.lastError().text() + abt.lastError().text() + acom.lastError().text());
  }
  tr.Commit();
}

void BM_Import(benchmark::State &state) {
  for (auto _ : state) {
    state.PauseTiming();
    QFile::remove(delivered);
    QFile::copy(packet, delivered);
    conn->ExecSql(QStringLiteral("UPDATE TYXAR_XMLARCHIVIO SET IYXARRELEASE = 1 WHERE IYXARID = 11003"));
    module->CloseAddizionaliComunali();
    state.ResumeTiming();
    if (!module->LoadAddizionaliComunali())
      state.SkipWithError("import non eseguito");
  }
}

// The reads and writes of the import without its work: the delivered packet
// read, the stored table read from the archive and decoded, and a table of the
// same rows encoded and written back in one transaction. Left out: the rows'
// checks, the merge of the manual rates and the version handling. Run after
// the import, so that the stored table is the merged one the import writes.
void BM_BareReadWrite(benchmark::State &state) {
  for (auto _ : state) {
    TZqClientDataSet file;
    file.LoadFromFile(packet);
    QSqlQuery read(conn->Db());
    read.setForwardOnly(true);
    read.prepare(QStringLiteral("SELECT BYXARXMLFILE, IYXARRELEASE FROM TYXAR_XMLARCHIVIO WHERE IYXARID = ?"));
    read.addBindValue(TdmZunAddIrpef::ArchivioId);
    if (!read.exec() || !read.next())
      bench::Fail(QStringLiteral("stored table: ") + read.lastError().text());
    TZqClientDataSet stored;
    stored.LoadFromBytes(read.value(0).toByteArray());
    const QVariant release = read.value(1);
    read.finish();
    const QByteArray merged = stored.SaveToBytes();
    TZqTransaction tr(conn);
    tr.Start();
    QSqlQuery write(conn->Db());
    write.prepare(QStringLiteral("UPDATE TYXAR_XMLARCHIVIO SET BYXARXMLFILE = ?, IYXARRELEASE = ? WHERE IYXARID = ?"));
    write.addBindValue(merged);
    write.addBindValue(release);
    write.addBindValue(TdmZunAddIrpef::ArchivioId);
    if (!write.exec())
      bench::Fail(QStringLiteral("stored table: ") + write.lastError().text());
    tr.Commit();
    benchmark::DoNotOptimize(file.RecordCount() + stored.RecordCount());
  }
}

void BM_Update(benchmark::State &state) {
  module->SetAnniPrecedenti(true);
  module->SetSoloNonImpostate(false);
  for (auto _ : state)
    benchmark::DoNotOptimize(module->AggiornaAddizionaliComunali());
}

void BM_BareUpdate(benchmark::State &state) {
  // The rates of the year by code, then the records and one UPDATE each.
  TZqClientDataSet file;
  file.LoadFromFile(packet);
  for (auto _ : state) {
    QHash<QString, double> rates;
    for (file.First(); !file.Eof(); file.Next())
      if (file.Fields(0)->AsInteger() == 2025)
        rates.insert(file.Fields(1)->AsString(), file.Fields(2)->AsString().replace(QLatin1Char(','), '.').toDouble());
    TZqTransaction tr(conn);
    tr.Start();
    QSqlQuery sel(conn->Db()), upd(conn->Db());
    sel.setForwardOnly(true);
    sel.exec(QStringLiteral("SELECT ACOM.IACOMID, SRPC.SSRPCCODCATA FROM TACOM_COMPENSI ACOM JOIN TANAPER_PERSONALE "
                            "ANAPER ON ANAPER.IANAPERID = ACOM.IANAPERID LEFT JOIN TABT_INDIRIZZI ABT ON ABT.IANAID = "
                            "ANAPER.IANAID AND ABT.ILOCID = 2 LEFT JOIN TSRPC SRPC ON SRPC.ISRPCID = ABT.ISRPCID WHERE "
                            "ACOM.IANFID = 56"));
    upd.prepare(QStringLiteral("UPDATE TACOM_COMPENSI SET FACOMADDIRPEFCOM = ? WHERE IACOMID = ?"));
    int n = 0;
    while (sel.next()) {
      const auto it = rates.constFind(sel.value(1).toString());
      if (it == rates.constEnd())
        continue;
      upd.addBindValue(it.value());
      upd.addBindValue(sel.value(0));
      upd.exec();
      ++n;
    }
    tr.Commit();
    benchmark::DoNotOptimize(n);
  }
}

// The table the build delivers.
const QString kDelivered = QStringLiteral(PAVENO_BINARY_DIR "/testdata/AddizionaliComunali.Cds");

void BM_Startup(benchmark::State &state) {
  for (auto _ : state) {
    state.PauseTiming();
    QFile::remove(delivered);
    QFile::copy(kDelivered, delivered);
    conn->ExecSql(QStringLiteral("DELETE FROM TYXAR_XMLARCHIVIO WHERE IYXARID = 11003"));
    module->CloseAddizionaliComunali();
    state.ResumeTiming();
    if (!module->LoadAddizionaliComunali())
      state.SkipWithError("import non eseguito");
    Currency total;
    for (int i = 0; i < kRecords; ++i) {
      TMevRegolaAddCom rule;
      double rate = 0;
      if (module->CercaRegola(codes.at(i * 7 % codes.size()), 2025, rule))
        total += rule.Calcola(Currency::fromInt(30000), rate);
    }
    benchmark::DoNotOptimize(total);
  }
}

void BM_StartupBare(benchmark::State &state) {
  for (auto _ : state) {
    TZqClientDataSet ds;
    ds.LoadFromFile(kDelivered);
    QHash<QString, int> rows;
    for (int row = 0, n = ds.RecordCount(); row < n; ++row)
      rows.insert(ds.ValueAt(row, 1).toString() + ds.ValueAt(row, 0).toString(), row);
    int found = 0;
    for (int i = 0; i < kRecords; ++i)
      found += rows.contains(codes.at(i * 7 % codes.size()) + QStringLiteral("2025"));
    benchmark::DoNotOptimize(found);
  }
}

} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  const QString path = bench::DatabasePath(QStringLiteral("bench.fdb"));
  const QDir dir = QFileInfo(path).dir();
  dir.mkpath(QStringLiteral("bin"));
  dir.mkpath(QStringLiteral("etc/zun"));
  const QString manifest = QStringLiteral(PAVENO_DB_MANIFEST);
  packet = dir.filePath(QStringLiteral("national.cds"));
  TZqConnection connection;
  try {
    std::fprintf(stderr, "Building the demo database, %d rates and %d payroll records...\n", kRates, kRecords);
    bench::OpenDemoSchool(path, manifest, connection);
    conn = &connection;
    zqSetMainDir(dir.filePath(QStringLiteral("bin")));
    delivered = TdmZunAddIrpef::NomeFileCompleto();
    AnnoFinanziarioCorrente->Load(56);
    prepare();
    module = new TdmZunAddIrpef;
  } catch (const EZqException &e) {
    bench::Fail(e.message());
  }
  benchmark::RegisterBenchmark("import/merge", BM_Import)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(5)
      ->MeasureProcessCPUTime();
  benchmark::RegisterBenchmark("import/bare_read_write", BM_BareReadWrite)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(5)
      ->MeasureProcessCPUTime();
  benchmark::RegisterBenchmark("update/module", BM_Update)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(5)
      ->MeasureProcessCPUTime();
  benchmark::RegisterBenchmark("update/bare_statements", BM_BareUpdate)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(5)
      ->MeasureProcessCPUTime();
  benchmark::RegisterBenchmark("startup/import_and_lookups", BM_Startup)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(3)
      ->MeasureProcessCPUTime();
  benchmark::RegisterBenchmark("startup/bare_read_and_hash", BM_StartupBare)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(3)
      ->MeasureProcessCPUTime();
  bench::TimeCollector reporter;
  bench::Run(reporter);
  auto ratio = [](std::map<std::string, double> &t, const char *a, const char *b) {
    return t.count(a) && t.count(b) && t[b] > 0 ? t[a] / t[b] : 0.0;
  };
  std::printf("\nimport ratio (import and merge / bare load): %.2f (aim <= 3); CPU time %.2f\n",
              ratio(reporter.ms, "import/merge", "import/bare_read_write"),
              ratio(reporter.cpuMs, "import/merge", "import/bare_read_write"));
  std::printf("update ratio (bulk update / hash and bare UPDATEs): %.2f (aim <= 3); CPU time %.2f\n",
              ratio(reporter.ms, "update/module", "update/bare_statements"),
              ratio(reporter.cpuMs, "update/module", "update/bare_statements"));
  std::printf("startup ratio (delivered table imported and 1,000 look-ups / bare read and hash): %.2f; CPU time %.2f\n",
              ratio(reporter.ms, "startup/import_and_lookups", "startup/bare_read_and_hash"),
              ratio(reporter.cpuMs, "startup/import_and_lookups", "startup/bare_read_and_hash"));
  delete module;
  qqoZqGlobConn = nullptr;
  conn = nullptr;
  connection.Close();
  return 0;
}
