#pragma once
// What the benchmark programs share: stopping on a failure while preparing the
// data, in-memory datasets of named fields, and a reporter that keeps each
// benchmark's time for the summary printed after the runs.

#include "ZqDataSet.h"

class TZqConnection;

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

namespace bench {

// Prints the failure and ends the program with status 1: a benchmark on
// half-prepared data would only report figures of nothing.
[[noreturn]] void Fail(const QString &what);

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

// `count` payroll records copied from the demo school's first one (id
// 1000000), with ids from `firstId` on.
void CopyFirstPayrollRecord(TZqConnection &connection, int count, int firstId);

// The layout source of report `id` in the source tree (etc/zun/report/<id>.xml);
// a missing file ends the program through Fail.
QByteArray ReportLayout(int id);

// An empty in-memory dataset with the fields given.
std::unique_ptr<TZqClientDataSet> DataSet(std::initializer_list<std::pair<const char *, TZqFieldType>> fields);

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

// Registers our path and the bare minimum on the same data, each timed in ms
// over `iterations` runs.
void RegisterPair(const char *ours, void (*oursRun)(benchmark::State &), const char *bare,
                  void (*bareRun)(benchmark::State &), int iterations);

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

} // namespace bench
