#include "BenchSupport.h"
#include "ZqConnection.h"
#include "ZqDatabaseBuilder.h"
#include "ZqExceptions.h"
#include "ZqParams.h"
#include "ZqQuery.h"
#include "ZqTransaction.h"
#include "mevCQueryText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <tuple>

#include <unistd.h>

namespace bench {

void Fail(const QString &what) {
  std::fprintf(stderr, "%s\n", what.toUtf8().constData());
  std::exit(1);
}

void FailUnlessSameRows(const QStringList &module, const QStringList &bare) {
  if (module == bare)
    return;
  for (qsizetype i = 0; i < std::max(module.size(), bare.size()); ++i)
    if (module.value(i) != bare.value(i))
      Fail(QStringLiteral("Riga %1 diversa: modulo \"%2\", bare \"%3\"").arg(i).arg(module.value(i), bare.value(i)));
}

namespace {
// Room for the demo school's database and the rows a benchmark adds to it.
constexpr qint64 kSpazioMinimo = 256LL * 1024 * 1024;
// Removed by the static destructors, on Fail's exit as well.
std::unique_ptr<QTemporaryDir> g_cartella;
// The connection the demo school was opened on.
TZqConnection *g_connessione = nullptr;
} // namespace

QString DatabasePath(const QString &name) {
  if (!g_cartella) {
    const QString base =
        qEnvironmentVariableIsSet("PAVENO_BENCH_DIR") ? qEnvironmentVariable("PAVENO_BENCH_DIR") : QDir::tempPath();
    const QFileInfo info(base);
    if (!info.isDir())
      Fail(QStringLiteral("Database folder %1 is missing").arg(base));
    if (!info.isWritable())
      Fail(QStringLiteral("Database folder %1 is not writable").arg(base));
    const QStorageInfo disk(base);
    if (disk.isValid() && disk.bytesAvailable() < kSpazioMinimo)
      Fail(QStringLiteral("Disk of %1 is full: %2 MB free, %3 MB needed")
               .arg(base)
               .arg(disk.bytesAvailable() / (1024 * 1024))
               .arg(kSpazioMinimo / (1024 * 1024)));
    auto dir = std::make_unique<QTemporaryDir>(QDir(base).filePath(QStringLiteral("bench-XXXXXX")));
    if (!dir->isValid())
      Fail(QStringLiteral("Cannot make a folder in %1: %2").arg(base, dir->errorString()));
    g_cartella = std::move(dir);
  }
  return g_cartella->filePath(name);
}

void OpenDemoSchool(const QString &path, const QString &manifest, TZqConnection &connection) {
  TZqDatabaseBuilder::CreateFromManifest(path, manifest, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"), false,
                                         TZqDatabaseBuilder::TContent::WithDemo);
  connection.Open(path);
  qqoZqGlobConn = &connection;
  g_connessione = &connection;
  QueryTextCorrente()->LoadSourceFolder(QFileInfo(manifest).dir().filePath(QStringLiteral("../etc/zun/sql")));
  xgvmGlobalVar()->SetParams(QStringLiteral("ZQUP_DwgId"), 1000000);
  xgvmGlobalVar()->SetParams(QStringLiteral("ZQUP_AnfId"), 56);
}

void PrepareDemoSchool(TZqConnection &connection, const QString &name, const QString &what,
                       const std::function<void()> &prepare) {
  const QString path = DatabasePath(name);
  try {
    std::fprintf(stderr, "%s\n", what.toUtf8().constData());
    OpenDemoSchool(path, QStringLiteral(PAVENO_DB_MANIFEST), connection);
    prepare();
  } catch (const EZqException &e) {
    Fail(e.message());
  }
}

void CloseDemoSchool(TZqConnection &connection) {
  qqoZqGlobConn = nullptr;
  g_connessione = nullptr;
  connection.Close();
}

QSqlQuery Prepare(const QString &sql) {
  QSqlQuery q(g_connessione->Db());
  q.setForwardOnly(true);
  if (!q.prepare(sql))
    Fail(sql + QStringLiteral(": ") + q.lastError().text());
  return q;
}

void Exec(QSqlQuery &q) {
  if (!q.exec())
    Fail(q.lastQuery() + QStringLiteral(": ") + q.lastError().text());
}

void Bind(QSqlQuery &q, std::initializer_list<QVariant> values) {
  int k = 0;
  for (const QVariant &v : values)
    q.bindValue(k++, v);
}

void Begin() {
  if (!g_connessione->Db().transaction())
    Fail(QStringLiteral("transaction"));
}

void Commit() {
  if (!g_connessione->Db().commit())
    Fail(QStringLiteral("commit"));
}

void CountRate(benchmark::State &state, const char *name, double count) {
  state.counters[name] = benchmark::Counter(count * double(state.iterations()), benchmark::Counter::kIsRate);
}

std::vector<int> PayrollRecordsOfYear() {
  QSqlQuery ids = Prepare(QStringLiteral("SELECT IACOMID FROM TACOM_COMPENSI WHERE IANFID = 56 ORDER BY IACOMID"));
  Exec(ids);
  std::vector<int> acoms;
  while (ids.next())
    acoms.push_back(ids.value(0).toInt());
  return acoms;
}

void CopyFirstPayrollRecord(TZqConnection &connection, int count, int firstId) {
  connection.ExecSql(
      QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
                     "INSERT INTO TACOM_COMPENSI (IACOMID, IANAPERID, IANFID, ISTABID, ICALID, ITNOID, IQARID, "
                     "IDWGID, FACOMALIQUOTAMAX) SELECT %2 + :I, IANAPERID, IANFID, ISTABID, ICALID, ITNOID, "
                     "IQARID, IDWGID, FACOMALIQUOTAMAX FROM TACOM_COMPENSI WHERE IACOMID = 1000000; "
                     "I = I + 1; END END")
          .arg(count)
          .arg(firstId));
}

TZqRptLayout ReportLayout(int id) {
  QFile f(QStringLiteral(PAVENO_SOURCE_DIR "/etc/zun/report/%1.xml").arg(id));
  if (!f.open(QIODevice::ReadOnly))
    Fail(QStringLiteral("Layout %1 non trovato").arg(id));
  return TZqRptLayout::Parse(f.readAll(), QString::number(id));
}

void OpenList(TZqQuery &query, TZqClientDataSet &list, const QString &index) {
  const auto scroll = list.AfterScroll;
  list.AfterScroll = nullptr;
  query.OpenInto(list);
  for (int i = 0; i < list.FieldCount(); ++i)
    list.Fields(i)->Def().required = false;
  if (!index.isEmpty())
    list.SetIndexFieldNames(index);
  list.AfterScroll = scroll;
}

void InsertPeople(TZqConnection &connection, int count, int base, const QString &declarations, const QString &rows) {
  TZqTransaction tr(&connection);
  tr.Start();
  connection.ExecSql(
      QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; %1 BEGIN WHILE (I < %2) DO BEGIN ID = %3 + :I * 1000; ")
          .arg(declarations)
          .arg(count)
          .arg(base) +
      QStringLiteral(
          "INSERT INTO TANA_ANAGRAFICHE (IANAID, SANACOGNOME, SANANOME, SANACODFISCALE) "
          "VALUES (:ID, 'COGNOME' || LPAD(:I, 5, '0'), 'NOME' || MOD(:I, 97), 'RSSMRA80A01H501' || MOD(:I, 10)); "
          "INSERT INTO TANACAG (IANACAGID, IANAID, ICAGID, SANACAGCODE, DSTART) "
          "VALUES (:ID, :ID, 3, LPAD(:I + 1, 10, '0'), '2024-09-01'); "
          "INSERT INTO TANAPER_PERSONALE (IANAPERID, IANACAGID, IDWGID, IANAID) VALUES (:ID, :ID, 1000000, :ID); ") +
      rows + QStringLiteral("I = I + 1; END END"));
  tr.Commit();
}

std::unique_ptr<TZqClientDataSet> DataSet(std::initializer_list<std::pair<const char *, TZqFieldType>> fields) {
  auto ds = std::make_unique<TZqClientDataSet>();
  for (const auto &[n, t] : fields)
    ds->AddFieldDef(QString::fromLatin1(n), t);
  ds->CreateDataSet();
  return ds;
}

std::unique_ptr<TZqClientDataSet> RunParameters(int acom, int month, int cot,
                                                std::initializer_list<std::pair<const char *, TZqFieldType>> more) {
  auto run = std::make_unique<TZqClientDataSet>();
  for (const char *name : {"IACOMID", "IANFID", "IMESID", "ICOTID"})
    run->AddFieldDef(QString::fromLatin1(name), TZqFieldType::Integer);
  for (const auto &[n, t] : more)
    run->AddFieldDef(QString::fromLatin1(n), t);
  run->CreateDataSet();
  run->Append();
  run->FieldByName(QStringLiteral("IACOMID"))->SetAsInteger(acom);
  run->FieldByName(QStringLiteral("IANFID"))->SetAsInteger(56);
  run->FieldByName(QStringLiteral("IMESID"))->SetAsInteger(month);
  run->FieldByName(QStringLiteral("ICOTID"))->SetAsInteger(cot);
  return run;
}

void InsertTenuredWithholdings(TZqConnection &connection, int &id, int tno, int cot) {
  for (const auto &[code, dip, amm] :
       {std::tuple{1, "0", "8.5"}, {2, "8.8", "24.2"}, {5, "2.5", "7.1"}, {6, "0.35", "0"}})
    connection.ExecSql(QStringLiteral("INSERT INTO TRICA_ALIQRITCONT (IRICAID, IANFID, IRICEID, ITNOID, "
                                      "FRICAALIQUOTADIP, FRICAALIQUOTAAMM) VALUES (%1, 56, %2, %3, %4, %5)")
                           .arg(id++)
                           .arg(code)
                           .arg(tno)
                           .arg(QString::fromLatin1(dip), QString::fromLatin1(amm)));
  for (const auto &[code, dip, amm] : {std::tuple{1, 0, 100}, {2, 100, 100}, {5, 80, 80}, {6, 100, 0}, {7, 100, 0}})
    connection.ExecSql(
        QStringLiteral("INSERT INTO TCOGR_GRIGLIARIT (ICOGRID, IANFID, ICOTID, IRICEID, ITNOID, ICOMRID, "
                       "FCOGRPERCIMPDIP, FCOGRPERCIMPAMM) VALUES (%1, 56, %2, %3, %4, 10001, %5, %6)")
            .arg(id++)
            .arg(cot)
            .arg(code)
            .arg(tno)
            .arg(dip)
            .arg(amm));
}

double ResidentMB() {
  long pages = 0, resident = 0;
  if (FILE *f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
      resident = 0;
    std::fclose(f);
  }
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void TimeCollector::ReportRuns(const std::vector<Run> &runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run &r : runs) {
    if (r.error_occurred) {
      failed = true;
      std::fprintf(stderr, "%s: %s\n", r.benchmark_name().c_str(), r.error_message.c_str());
    }
    if (!r.error_occurred && r.iterations > 0) {
      const double unit = r.time_unit == benchmark::kMillisecond   ? 1.0
                          : r.time_unit == benchmark::kMicrosecond ? 1e-3
                          : r.time_unit == benchmark::kNanosecond  ? 1e-6
                                                                   : 1e3;
      ms[r.run_name.function_name] = r.GetAdjustedRealTime() * unit;
      cpuMs[r.run_name.function_name] = r.GetAdjustedCPUTime() * unit;
    }
  }
}

void Run(TimeCollector &reporter) {
  try {
    benchmark::RunSpecifiedBenchmarks(&reporter);
  } catch (const std::exception &e) {
    std::fflush(stdout);
    Fail(QStringLiteral("Benchmark stopped: ") + QString::fromUtf8(e.what()));
  }
  std::fflush(stdout);
  if (reporter.failed)
    Fail(QStringLiteral("Benchmark stopped with an error"));
}

void RegisterPair(const char *ours, void (*oursRun)(benchmark::State &), const char *bare,
                  void (*bareRun)(benchmark::State &), int iterations, int bareIterations) {
  const auto runs = [](benchmark::internal::Benchmark *b, int n) {
    b->Unit(benchmark::kMillisecond);
    if (n > 0)
      b->Iterations(n);
    else
      b->MinTime(kMinSeconds);
  };
  runs(benchmark::RegisterBenchmark(ours, oursRun), iterations);
  runs(benchmark::RegisterBenchmark(bare, bareRun), bareIterations > 0 ? bareIterations : iterations);
}

PairTimes RunPair(const char *ours, void (*oursRun)(benchmark::State &), const char *bare,
                  void (*bareRun)(benchmark::State &), int iterations) {
  RegisterPair(ours, oursRun, bare, bareRun, iterations);
  TimeCollector reporter;
  Run(reporter);
  return {reporter.ms[ours], reporter.ms[bare]};
}

void PrintRatio(const char *ours, const char *bare, double oursMs, double bareMs, const char *aim) {
  std::printf("ratio (%s / %s): %.2f%s\n", ours, bare, bareMs > 0 ? oursMs / bareMs : 0.0, aim);
}

void PrintPerSecond(const char *what, int count, const char *ours, double oursMs, const char *bare, double bareMs) {
  std::printf("%s per second: %s %.0f, %s %.0f\n", what, ours, oursMs > 0 ? count * 1000.0 / oursMs : 0.0, bare,
              bareMs > 0 ? count * 1000.0 / bareMs : 0.0);
}

int RunOnDemoSchool(int &argc, char **argv, TZqConnection *&conn, const DemoSchoolPair &program) {
  benchmark::Initialize(&argc, argv);
  TZqConnection connection;
  conn = &connection;
  PrepareDemoSchool(connection, QStringLiteral("bench.fdb"), program.what, program.prepare);
  RegisterPair(program.ours, program.oursRun, program.bare, program.bareRun, program.iterations,
               program.bareIterations);
  TimeCollector reporter;
  Run(reporter);
  const RunTimes times{reporter.ms[program.ours], reporter.ms[program.bare], reporter.cpuMs[program.ours],
                       reporter.cpuMs[program.bare]};
  const double ours = program.ratioOfCpu ? times.oursCpu : times.ours;
  const double bare = program.ratioOfCpu ? times.bareCpu : times.bare;
  program.summary(times);
  PrintRatio(program.oursLabel, program.bareLabel, ours, bare, program.aim);
  if (program.perSecond)
    PrintPerSecond(program.perSecond, program.count, program.oursLabel, ours, program.bareLabel, bare);
  if (program.after)
    program.after(times);
  conn = nullptr;
  CloseDemoSchool(connection);
  return 0;
}

} // namespace bench
