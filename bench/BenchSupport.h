#pragma once
// What the benchmark programs share: stopping on a failure while preparing the
// data, in-memory datasets of named fields, and a reporter that keeps each
// benchmark's time for the summary printed after the runs.

#include "ZqDataSet.h"

class TZqConnection;

#include <QByteArray>
#include <QString>
#include <benchmark/benchmark.h>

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

} // namespace bench
