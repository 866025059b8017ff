#pragma once
// What the benchmark programs share: stopping on a failure while preparing the
// data, in-memory datasets of named fields, the fixture rows several programs
// build alike, a reporter that keeps each benchmark's time for the summary
// printed after the runs, and the whole run of a program that times one pair
// on the demo school.

#include "ZqDataSet.h"
#include "ZqRptLayout.h"

class TZqConnection;
class TZqQuery;

#include <QByteArray>
#include <QSqlQuery>
#include <QString>
#include <benchmark/benchmark.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace bench {

// Prints the failure and ends the program with status 1: a benchmark on
// half-prepared data would only report figures of nothing.
[[noreturn]] void Fail(const QString &what);

// The module's rows and the bare side's, in the same order: the first row that
// differs ends the program through Fail, named with both texts.
void FailUnlessSameRows(const QStringList &module, const QStringList &bare);

// The path of a file named `name` in the program's own folder for its
// databases, made once under $PAVENO_BENCH_DIR (the system's temporary folder
// when unset) and removed when the program ends. A folder that is missing or
// not writable, or a disk with too little room for a database, ends the
// program through Fail before anything is built.
QString DatabasePath(const QString &name);

// The demo school's database made at path from the manifest and opened on
// connection as the program's connection, with the named SQL texts of the
// source tree loaded and the demo school's year 2025 (id 56) as parameters.
void OpenDemoSchool(const QString &path, const QString &manifest, TZqConnection &connection);

// The demo school built in the program's database folder (file `name`) and
// opened on connection as OpenDemoSchool does, then `prepare` run (the year's
// tables, the program's rows); `what` ("Building the demo database and ...")
// is printed first. A database error ends the program through Fail.
void PrepareDemoSchool(TZqConnection &connection, const QString &name, const QString &what,
                       const std::function<void()> &prepare);

// Closes the program's connection when its benchmarks are over.
void CloseDemoSchool(TZqConnection &connection);

// A forward-only statement prepared on the connection opened by OpenDemoSchool;
// one that does not prepare ends the program through Fail.
QSqlQuery Prepare(const QString &sql);

// Runs a prepared statement; an error ends the program through Fail.
void Exec(QSqlQuery &q);

// Binds `values` to the statement's placeholders in their order.
void Bind(QSqlQuery &q, std::initializer_list<QVariant> values);

// A transaction begun and committed on that connection by hand, as the bare
// side of a pair does; one that fails ends the program through Fail.
void Begin();
void Commit();

// Runs `step` with the benchmark's clock stopped: what a run clears before it
// is not part of its time.
template <class Step> void Untimed(benchmark::State &state, Step &&step) {
  state.PauseTiming();
  step();
  state.ResumeTiming();
}

// The counter `name` of the benchmark: `count` done per iteration, as a rate.
void CountRate(benchmark::State &state, const char *name, double count);

// The ids of the payroll records of year 2025 (56), in their order.
std::vector<int> PayrollRecordsOfYear();

// `count` payroll records copied from the demo school's first one (id
// 1000000), with ids from `firstId` on.
void CopyFirstPayrollRecord(TZqConnection &connection, int count, int firstId);

// The layout of report `id` parsed from the source tree
// (etc/zun/report/<id>.xml); a missing file ends the program through Fail.
TZqRptLayout ReportLayout(int id);

// The selection's list opened into the module's dataset as the window does:
// without its scroll handler while it fills, every field optional, sorted by
// `index` when one is given.
void OpenList(TZqQuery &query, TZqClientDataSet &list, const QString &index = QString());

// `count` people of the demo school, in a transaction of their own, by one
// EXECUTE BLOCK that declares I (0 to count - 1) and then `declarations`
// (ID among them): person :I gets id :ID = base + :I * 1000, the personal data
// (surname and name numbered by :I, a tax code), category 3 from September
// 2024 and the staff row of the demo school, then the program's `rows`.
void InsertPeople(TZqConnection &connection, int count, int base, const QString &declarations, const QString &rows);

// An empty in-memory dataset with the fields given.
std::unique_ptr<TZqClientDataSet> DataSet(std::initializer_list<std::pair<const char *, TZqFieldType>> fields);

// A calculation run's parameters as the payslip window passes them: the
// payroll record, the year 2025 (56), the month and the compensation type,
// then the fields `more`, left empty. The row is appended, not yet posted.
std::unique_ptr<TZqClientDataSet> RunParameters(int acom, int month, int cot,
                                                std::initializer_list<std::pair<const char *, TZqFieldType>> more = {});

// The withholdings of a tenured employee's basic pay for year 2025 (56), with
// ids from `id` on (advanced past them): the rates of IRAP, INPDAP, OP/TFR and
// Fondo Credito for appointment type `tno`, then the grid of compensation type
// `cot` on item 10001 (the share of the taxable on each side, IRPEF's too).
void InsertTenuredWithholdings(TZqConnection &connection, int &id, int tno, int cot);

// The memory the process holds (its resident set), in MB.
double ResidentMB();

// Prints the runs as the console reporter does and keeps the real time of one
// iteration of each benchmark, in milliseconds, by its name.
class TimeCollector : public benchmark::ConsoleReporter {
public:
  std::map<std::string, double> ms;
  // The process CPU time of each benchmark, in ms per iteration: on a machine
  // shared with other work it moves less than the wall-clock time.
  std::map<std::string, double> cpuMs;
  // Whether a run stopped with an error (its figures are not kept).
  bool failed = false;
  void ReportRuns(const std::vector<Run> &runs) override;
};

// Runs the registered benchmarks through the reporter. A benchmark that throws
// or reports an error ends the program through Fail, so that a run that did
// not measure everything never exits with status 0.
void Run(TimeCollector &reporter);

// How long, in seconds, a side without a fixed number of runs is repeated at
// least: a side of a few milliseconds timed a handful of times moves with every
// burst of load on a busy machine, one repeated for a second evens it out.
constexpr double kMinSeconds = 1.0;

// Registers our path and the bare minimum on the same data, each timed in ms
// over `iterations` runs (the bare side over `bareIterations` when given). A
// side given 0 runs is repeated until it has taken kMinSeconds; only a side
// that leaves the data as it found it may be.
void RegisterPair(const char *ours, void (*oursRun)(benchmark::State &), const char *bare,
                  void (*bareRun)(benchmark::State &), int iterations, int bareIterations = 0);

// Our time and the bare one, in ms per iteration.
struct PairTimes {
  double ours = 0, bare = 0;
};

// Registers the pair as RegisterPair does, runs it as Run does and gives the
// two times.
PairTimes RunPair(const char *ours, void (*oursRun)(benchmark::State &), const char *bare,
                  void (*bareRun)(benchmark::State &), int iterations);

// Prints "ratio (<ours> / <bare>): r" and the aim (" (target <= 2)") after it.
void PrintRatio(const char *ours, const char *bare, double oursMs, double bareMs, const char *aim);

// Prints "<what> per second: <ours> n, <bare> n" for `count` of them done by each.
void PrintPerSecond(const char *what, int count, const char *ours, double oursMs, const char *bare, double bareMs);

// The times of a pair in ms per iteration: real time, and the process's CPU
// time, which moves less on a machine shared with other work.
struct RunTimes {
  double ours = 0, bare = 0;
  double oursCpu = 0, bareCpu = 0;
};

// A program that times one pair on the demo school.
struct DemoSchoolPair {
  // Printed while the school is built ("Building the demo database and ...").
  QString what;
  // The year's tables and the program's rows, on the open connection.
  std::function<void()> prepare;
  const char *ours;
  void (*oursRun)(benchmark::State &);
  const char *bare;
  void (*bareRun)(benchmark::State &);
  int iterations;
  // The summary's first line.
  std::function<void(const RunTimes &times)> summary;
  // The two sides as the ratio line names them, and its aim.
  const char *oursLabel;
  const char *bareLabel;
  const char *aim;
  // When set, "<perSecond> per second" for `count` of them follows the ratio.
  const char *perSecond = nullptr;
  int count = 0;
  // When set, lines printed last and what the program lets go before the
  // connection closes.
  std::function<void(const RunTimes &times)> after = nullptr;
  // When set, the bare side's iterations. 0 for both repeats each side until
  // it has taken kMinSeconds (see RegisterPair).
  int bareIterations = 0;
  // Whether the ratio compares CPU times instead of real ones.
  bool ratioOfCpu = false;
};

// The whole run of such a program: the benchmark flags read, the demo school
// prepared (PrepareDemoSchool, file "bench.fdb") on a connection of its own
// that `conn` points to while it is open, the pair registered as RegisterPair
// does and run as Run does, the summary, the ratio and the per-second line
// printed, the connection closed. Gives the program's exit status.
int RunOnDemoSchool(int &argc, char **argv, TZqConnection *&conn, const DemoSchoolPair &program);

} // namespace bench
