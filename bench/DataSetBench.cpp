// Client dataset benchmarks, each against the bare minimum on the same data:
//   load   100,000 rows of 10 mixed columns into a dataset vs a bare forward-only
//          QSqlQuery fetch of the same rows (target ratio <= 1.5);
//   apply  10,000 changed rows through a query collection vs bare prepared
//          statements in one transaction, the same guarded UPDATE the
//          collection runs (target ratio <= 1.3), and the plain UPDATE;
//   filter a text filter plus an index over 100,000 rows in memory (< 50 ms),
//          and the memory a record takes against its raw field sizes (< 2x).
// The ratios are printed at the end. With a Firebird server named in the
// environment (PAVENO_TEST_SERVER "host/port", PAVENO_TEST_SERVER_DIR a folder it
// may write, PAVENO_TEST_SERVER_PASSWORD SYSDBA's password: what `make.sh test`
// sets for its test server), load and apply run on a database of that server as
// well, and the server's times against the embedded ones are printed too
// (target <= 2).
#include "BenchSupport.h"
#include "ZqConnection.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqTransaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <map>

namespace {

constexpr int LoadRows = 100000;
constexpr int ApplyRows = 10000;

TZqConnection *conn = nullptr;

const char *const Select = "SELECT ID, CODICE, NOME, IMPORTO, TASSO, GIORNO, MOMENTO, QTA, GRANDE, FLAG FROM TB_BENCH";

void createTable(const char *name, int rows) {
  conn->ExecSql(
      QStringLiteral("CREATE TABLE %1 (ID INTEGER NOT NULL PRIMARY KEY, CODICE VARCHAR(10), NOME VARCHAR(40), "
                     "IMPORTO NUMERIC(18,4), TASSO DOUBLE PRECISION, GIORNO DATE, MOMENTO TIMESTAMP, "
                     "QTA INTEGER, GRANDE BIGINT, FLAG SMALLINT)")
          .arg(QLatin1String(name)));
  TZqTransaction tr(conn);
  tr.Start();
  QSqlQuery q(conn->Db());
  if (!q.prepare(QStringLiteral("INSERT INTO %1 VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)").arg(QLatin1String(name))))
    bench::Fail(q.lastError().text());
  const QDate d0(2020, 1, 1);
  for (int i = 1; i <= rows; ++i) {
    q.bindValue(0, i);
    q.bindValue(1, QStringLiteral("%1%2").arg(QChar(u'A' + i % 26)).arg(i % 10000));
    q.bindValue(2, QStringLiteral("Nome Cognome %1").arg(i));
    q.bindValue(3, Currency::fromRaw(qint64(i) * 7919 % 100000000).toString(4));
    q.bindValue(4, (i % 1000) / 7.0);
    q.bindValue(5, d0.addDays(i % 2000));
    q.bindValue(6, QDateTime(d0.addDays(i % 500), QTime(i % 24, i % 60, 0)));
    q.bindValue(7, i % 97);
    q.bindValue(8, qlonglong(i) * 1000003);
    q.bindValue(9, i % 2);
    if (!q.exec())
      bench::Fail(q.lastError().text());
  }
  tr.Commit();
}

// ---- (a) loading

void BM_LoadDataSet(benchmark::State &state) {
  for (auto _ : state) {
    TZqClientDataSet ds;
    TZqQuery q(conn);
    q.SetSQL(QString::fromLatin1(Select));
    q.OpenInto(ds);
    if (ds.RecordCount() != LoadRows)
      state.SkipWithError("wrong row count");
    benchmark::DoNotOptimize(ds.RecordCount());
  }
}

void BM_LoadBareQuery(benchmark::State &state) {
  for (auto _ : state) {
    QSqlQuery q(conn->Db());
    q.setForwardOnly(true);
    q.exec(QString::fromLatin1(Select));
    int n = 0;
    while (q.next()) {
      for (int i = 0; i < 10; ++i)
        benchmark::DoNotOptimize(q.value(i));
      ++n;
    }
    if (n != LoadRows)
      state.SkipWithError("wrong row count");
  }
}

// ---- (b) applying changes

const char *const Update = "UPDATE TB_APPLY SET CODICE = ?, NOME = ?, IMPORTO = ?, TASSO = ?, GIORNO = ?, "
                           "MOMENTO = ?, QTA = ?, GRANDE = ?, FLAG = ? WHERE ID = ?";

void BM_ApplyQueryCollection(benchmark::State &state) {
  TZqQueryCollection q;
  q.SetConnection(conn);
  q.SetSQL(QStringLiteral("SELECT * FROM TB_APPLY ORDER BY ID"));
  q.SQLUpdate << QStringLiteral("UPDATE TB_APPLY SET CODICE = :CODICE, NOME = :NOME, IMPORTO = :IMPORTO, "
                                "TASSO = :TASSO, GIORNO = :GIORNO, MOMENTO = :MOMENTO, QTA = :QTA, GRANDE = :GRANDE, "
                                "FLAG = :FLAG WHERE ID = :OLD_ID");
  q.Open();
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ++round;
    q.DisableControls();
    for (q.First(); !q.Eof(); q.Next()) {
      q.Edit();
      q.FieldByName(QStringLiteral("QTA"))->SetAsInteger(round);
      q.Post();
    }
    q.EnableControls();
    state.ResumeTiming();
    if (q.ApplyUpdates() != ApplyRows)
      state.SkipWithError("wrong row count");
  }
}

// The collection writes a row only while it still holds what this desk read:
// its UPDATE carries, for every column it sets from a field (but the
// date-time, which does not come back to the millisecond), a comparison with
// the value read. The bare side runs that same statement, so that both make
// the same writes; `bare_unguarded` (the plain UPDATE) shows what the check
// costs. Left out of the bare side: the change log, the delta, the events.
const char *const GuardedUpdate =
    "UPDATE TB_APPLY SET CODICE = ?, NOME = ?, IMPORTO = ?, TASSO = ?, GIORNO = ?, MOMENTO = ?, QTA = ?, GRANDE = ?, "
    "FLAG = ? WHERE (ID = ?) AND CODICE IS NOT DISTINCT FROM ? AND NOME IS NOT DISTINCT FROM ? AND IMPORTO IS NOT "
    "DISTINCT FROM ? AND TASSO IS NOT DISTINCT FROM ? AND GIORNO IS NOT DISTINCT FROM ? AND QTA IS NOT DISTINCT FROM "
    "? AND GRANDE IS NOT DISTINCT FROM ? AND FLAG IS NOT DISTINCT FROM ?";

void applyBare(benchmark::State &state, bool guarded) {
  // The same rows and values, read once; the timed part binds and executes.
  std::vector<QVariantList> rows;
  {
    QSqlQuery r(conn->Db());
    r.setForwardOnly(true);
    r.exec(QStringLiteral("SELECT * FROM TB_APPLY ORDER BY ID"));
    while (r.next()) {
      QVariantList row;
      for (int i = 0; i < 10; ++i)
        row << r.value(i);
      rows.push_back(row);
    }
  }
  // The columns compared, by position in the row (all but MOMENTO).
  const int compared[] = {1, 2, 3, 4, 5, 7, 8, 9};
  int round = 1000;
  for (auto _ : state) {
    ++round;
    conn->BeginTransaction();
    QSqlQuery q(conn->Db());
    q.prepare(QString::fromLatin1(guarded ? GuardedUpdate : Update));
    for (QVariantList &row : rows) {
      for (int i = 1; i < 10; ++i)
        q.bindValue(i - 1, i == 7 ? QVariant(round) : row[i]);
      q.bindValue(9, row[0]);
      if (guarded)
        for (int k = 0; k < int(std::size(compared)); ++k)
          q.bindValue(10 + k, row[compared[k]]);
      if (!q.exec() || (guarded && q.numRowsAffected() != 1))
        state.SkipWithError("update failed");
      row[7] = round; // what the row now holds
    }
    q.finish();
    conn->CommitTransaction();
  }
}

void BM_ApplyBareStatements(benchmark::State &state) {
  applyBare(state, true);
}

void BM_ApplyBareUnguarded(benchmark::State &state) {
  applyBare(state, false);
}

// ---- (c) filter and index in memory, memory per record

TZqClientDataSet *memDs = nullptr;
double bytesPerRow = 0, rawPerRow = 0;

void loadInMemory() {
  struct mallinfo2 before = mallinfo2();
  memDs = new TZqClientDataSet;
  TZqQuery q(conn);
  q.SetSQL(QString::fromLatin1(Select));
  q.OpenInto(*memDs);
  q.Raw().finish();
  struct mallinfo2 after = mallinfo2();
  bytesPerRow = double(after.uordblks - before.uordblks) / memDs->RecordCount();
  // Raw sizes: the fixed width of each value, two bytes per character of text.
  double raw = 0;
  for (memDs->First(); !memDs->Eof(); memDs->Next())
    for (int i = 0; i < memDs->FieldCount(); ++i) {
      TZqField *f = memDs->Fields(i);
      if (f->IsNull())
        continue;
      switch (f->DataType()) {
      case TZqFieldType::Integer:
      case TZqFieldType::Date:
        raw += 4;
        break;
      case TZqFieldType::Boolean:
        raw += 1;
        break;
      case TZqFieldType::String:
      case TZqFieldType::Memo:
        raw += 2.0 * f->AsString().size();
        break;
      default:
        raw += 8;
        break;
      }
    }
  rawPerRow = raw / memDs->RecordCount();
}

void BM_FilterAndIndex(benchmark::State &state) {
  TZqClientDataSet &ds = *memDs;
  int visible = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ds.SetFiltered(false);
    ds.SetIndexFieldNames(QString());
    state.ResumeTiming();
    ds.SetFilter(QStringLiteral("IMPORTO > 2500 AND (CODICE LIKE 'A%' OR CODICE LIKE 'B%' OR QTA IN (1, 2, 3)) "
                                "AND GIORNO >= '2020-06-01'"));
    ds.SetFiltered(true);
    ds.SetIndexFieldNames(QStringLiteral("NOME;ID"));
    visible = ds.RecordCount();
  }
  state.counters["visible"] = visible;
}

void BM_IndexOnly(benchmark::State &state) {
  TZqClientDataSet &ds = *memDs;
  for (auto _ : state) {
    state.PauseTiming();
    ds.SetFiltered(false);
    ds.SetIndexFieldNames(QString());
    state.ResumeTiming();
    ds.SetIndexFieldNames(QStringLiteral("NOME;ID"));
  }
}

} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  const QString path = bench::DatabasePath(QStringLiteral("bench.fdb"));
  TZqConnection connection;
  try {
    TZqConnection::CreateDatabase(path);
    connection.Open(path);
    conn = &connection;
    std::fprintf(stderr, "Preparing %d + %d rows...\n", LoadRows, ApplyRows);
    createTable("TB_BENCH", LoadRows);
    createTable("TB_APPLY", ApplyRows);
    loadInMemory();
  } catch (const EZqException &e) {
    bench::Fail(e.message());
  }
  benchmark::RegisterBenchmark("load/dataset", BM_LoadDataSet)->Unit(benchmark::kMillisecond)->MinTime(2);
  benchmark::RegisterBenchmark("load/bare_query", BM_LoadBareQuery)->Unit(benchmark::kMillisecond)->MinTime(2);
  benchmark::RegisterBenchmark("apply/query_collection", BM_ApplyQueryCollection)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(5);
  benchmark::RegisterBenchmark("apply/bare_statements", BM_ApplyBareStatements)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(5);
  benchmark::RegisterBenchmark("apply/bare_unguarded", BM_ApplyBareUnguarded)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(5);
  // The same load and apply through the server on the loopback address.
  const QString server = qEnvironmentVariable("PAVENO_TEST_SERVER");
  const QString serverDir = qEnvironmentVariable("PAVENO_TEST_SERVER_DIR");
  const QString serverPassword = qEnvironmentVariable("PAVENO_TEST_SERVER_PASSWORD");
  TZqConnection serverConnection;
  QString serverPath;
  if (!server.isEmpty() && !serverDir.isEmpty() && !serverPassword.isEmpty()) {
    serverPath = QDir(serverDir).filePath(QStringLiteral("bench-%1.fdb").arg(QCoreApplication::applicationPid()));
    const QString name = server + QLatin1Char(':') + serverPath;
    try {
      TZqConnection::CreateDatabase(name, QStringLiteral("SYSDBA"), serverPassword);
      TZqConnection::SetForcedWrites(name, false, QStringLiteral("SYSDBA"), serverPassword);
      serverConnection.Open(name, QStringLiteral("SYSDBA"), serverPassword);
      conn = &serverConnection;
      createTable("TB_BENCH", LoadRows);
      createTable("TB_APPLY", ApplyRows);
      conn = &connection;
    } catch (const EZqException &e) {
      bench::Fail(e.message());
    }
    auto onServer = [&](void (*bm)(benchmark::State &)) {
      return [&, bm](benchmark::State &state) {
        conn = &serverConnection;
        bm(state);
        conn = &connection;
      };
    };
    benchmark::RegisterBenchmark("server/load/dataset", onServer(BM_LoadDataSet))
        ->Unit(benchmark::kMillisecond)
        ->MinTime(2);
    benchmark::RegisterBenchmark("server/load/bare_query", onServer(BM_LoadBareQuery))
        ->Unit(benchmark::kMillisecond)
        ->MinTime(2);
    benchmark::RegisterBenchmark("server/apply/query_collection", onServer(BM_ApplyQueryCollection))
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
    benchmark::RegisterBenchmark("server/apply/bare_statements", onServer(BM_ApplyBareStatements))
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
  }
  benchmark::RegisterBenchmark("memory/filter_and_index", BM_FilterAndIndex)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("memory/index_only", BM_IndexOnly)->Unit(benchmark::kMillisecond);
  bench::TimeCollector reporter;
  bench::Run(reporter);

  auto ratio = [&](const char *a, const char *b) {
    return reporter.ms.count(a) && reporter.ms.count(b) && reporter.ms[b] > 0 ? reporter.ms[a] / reporter.ms[b] : 0.0;
  };
  std::printf("\nload ratio (dataset / bare query): %.2f (target <= 1.5)\n", ratio("load/dataset", "load/bare_query"));
  std::printf("apply ratio (query collection / bare statements): %.2f (target <= 1.3)\n",
              ratio("apply/query_collection", "apply/bare_statements"));
  std::printf("apply ratio against the plain UPDATE (what the check of the row costs): %.2f\n",
              ratio("apply/query_collection", "apply/bare_unguarded"));
  if (!serverPath.isEmpty()) {
    std::printf("server load ratio (dataset / bare query): %.2f; server / embedded: %.2f (target <= 2)\n",
                ratio("server/load/dataset", "server/load/bare_query"), ratio("server/load/dataset", "load/dataset"));
    std::printf("server apply ratio (query collection / bare statements): %.2f; server / embedded: %.2f (target <= "
                "2)\n",
                ratio("server/apply/query_collection", "server/apply/bare_statements"),
                ratio("server/apply/query_collection", "apply/query_collection"));
  }
  if (reporter.ms.count("memory/filter_and_index"))
    std::printf("filter + index over %d rows: %.1f ms (target < 50)\n", LoadRows,
                reporter.ms["memory/filter_and_index"]);
  std::printf("memory per record: %.1f bytes for %.1f bytes of raw values, ratio %.2f (target < 2)\n", bytesPerRow,
              rawPerRow, rawPerRow > 0 ? bytesPerRow / rawPerRow : 0.0);
  delete memDs;
  conn = nullptr;
  connection.Close();
  if (!serverPath.isEmpty()) {
    serverConnection.Close();
    QFile::remove(serverPath);
  }
  return 0;
}
