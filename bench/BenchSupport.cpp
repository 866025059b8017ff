#include "BenchSupport.h"
#include "ZqConnection.h"
#include "ZqDatabaseBuilder.h"
#include "ZqParams.h"
#include "mevCQueryText.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>

namespace bench {

void Fail(const QString &what) {
  std::fprintf(stderr, "%s\n", what.toUtf8().constData());
  std::exit(1);
}

void OpenDemoSchool(const QString &path, const QString &manifest, TZqConnection &connection) {
  TZqDatabaseBuilder::CreateFromManifest(path, manifest, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"), false);
  connection.Open(path);
  qqoZqGlobConn = &connection;
  QueryTextCorrente()->LoadSourceFolder(QFileInfo(manifest).dir().filePath(QStringLiteral("../etc/zun/sql")));
  xgvmGlobalVar()->SetParams(QStringLiteral("ZQUP_DwgId"), 1000000);
  xgvmGlobalVar()->SetParams(QStringLiteral("ZQUP_AnfId"), 56);
}

std::unique_ptr<TZqClientDataSet> DataSet(std::initializer_list<std::pair<const char *, TZqFieldType>> fields) {
  auto ds = std::make_unique<TZqClientDataSet>();
  for (const auto &[n, t] : fields)
    ds->AddFieldDef(QString::fromLatin1(n), t);
  ds->CreateDataSet();
  return ds;
}

void TimeCollector::ReportRuns(const std::vector<Run> &runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run &r : runs)
    if (!r.error_occurred && r.iterations > 0) {
      const double unit = r.time_unit == benchmark::kMillisecond   ? 1.0
                          : r.time_unit == benchmark::kMicrosecond ? 1e-3
                          : r.time_unit == benchmark::kNanosecond  ? 1e-6
                                                                   : 1e3;
      ms[r.run_name.function_name] = r.GetAdjustedRealTime() * unit;
      cpuMs[r.run_name.function_name] = r.GetAdjustedCPUTime() * unit;
    }
}

} // namespace bench
