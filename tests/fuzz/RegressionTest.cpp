// Every input that once crashed or hung a fuzz target, and every seed, given
// again to the target's body: each must come back, in time.
#include "FuzzBodies.h"
#include "PavenoTest.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace {

using Body = void (*)(const uint8_t *, size_t);

// Stops the program, naming the input, when a body runs longer than a reader
// ever may on a small file: a hang is a finding like a crash.
class Watchdog {
public:
  explicit Watchdog(const QString &input) : m_input(input.toStdString()) {
    m_thread = std::thread([this] {
      std::unique_lock lock(m_mutex);
      if (!m_done.wait_for(lock, std::chrono::seconds(60), [this] { return m_finished; })) {
        std::fprintf(stderr, "HANG: %s\n", m_input.c_str());
        std::abort();
      }
    });
  }
  ~Watchdog() {
    {
      std::lock_guard lock(m_mutex);
      m_finished = true;
    }
    m_done.notify_one();
    m_thread.join();
  }

private:
  std::string m_input;
  std::mutex m_mutex;
  std::condition_variable m_done;
  bool m_finished = false;
  std::thread m_thread;
};

void runOne(const QString &path, const QByteArray &bytes, Body body) {
  // Named before it runs: a crash leaves the name as the last line.
  std::fprintf(stderr, "%s (%lld bytes)\n", qPrintable(path), static_cast<long long>(bytes.size()));
  Watchdog watchdog(path);
  body(reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size()));
}

QByteArray readAll(const QString &path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  return file.readAll();
}

// Runs the body on every file of tests/fuzz/{seeds,regressions}/<target>/.
int runAll(const char *target, Body body) {
  int count = 0;
  for (const char *kind : {"seeds", "regressions"}) {
    const QDir dir(QStringLiteral(PAVENO_FUZZ_DIR "/%1/%2").arg(QLatin1String(kind), QLatin1String(target)));
    for (const QFileInfo &info : dir.entryInfoList(QDir::Files, QDir::Name)) {
      runOne(info.filePath(), readAll(info.filePath()), body);
      ++count;
    }
  }
  return count;
}

// The program's own scripts under db/ are the script readers' richest seeds:
// read where they live, each whole and cut off halfway through a line in the
// middle, as a script broken off inside a procedure body.
int runDbScripts(Body body) {
  int count = 0;
  QDirIterator it(QStringLiteral(PAVENO_DB_DIR), {QStringLiteral("*.sql")}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QByteArray bytes = readAll(path);
    runOne(path, bytes, body);
    const qsizetype half = bytes.lastIndexOf('\n', bytes.size() / 2);
    runOne(path + QStringLiteral(" (half)"), bytes.left(half < 0 ? bytes.size() / 2 : half + 8), body);
    ++count;
  }
  return count;
}

TEST(FuzzRegressions, DataPacket) {
  EXPECT_GT(runAll("datapacket", zqfuzz::DataPacket), 0);
}
TEST(FuzzRegressions, DataSetFilter) {
  EXPECT_GT(runAll("datasetfilter", zqfuzz::DataSetFilter), 0);
}
TEST(FuzzRegressions, RptLayout) {
  EXPECT_GT(runAll("rptlayout", zqfuzz::RptLayout), 0);
}
TEST(FuzzRegressions, RptExpr) {
  EXPECT_GT(runAll("rptexpr", zqfuzz::RptExpr), 0);
}
TEST(FuzzRegressions, SqlScript) {
  EXPECT_GT(runAll("sqlscript", zqfuzz::SqlScript), 0);
  EXPECT_GT(runDbScripts(zqfuzz::SqlScript), 0);
}
TEST(FuzzRegressions, Procedure) {
  EXPECT_GT(runAll("procedure", zqfuzz::Procedure), 0);
}
// Procedure files run on copies of the program's own database, as the office's
// procedure files find it.
TEST(FuzzRegressions, ProcedureRun) {
  qputenv("PAVENO_FUZZ_TEMPLATE", QFile::encodeName(paveno::test::EnsureTemplate()));
  EXPECT_GT(runAll("procrun", zqfuzz::ProcedureRun), 0);
}
TEST(FuzzRegressions, Dpb) {
  EXPECT_GT(runAll("dpb", zqfuzz::Dpb), 0);
}
TEST(FuzzRegressions, Menu) {
  EXPECT_GT(runAll("menu", zqfuzz::Menu), 0);
}

} // namespace
