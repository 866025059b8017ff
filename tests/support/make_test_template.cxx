// Builds the template database of this test run from db/. In a server run
// (PAVENO_TEST_DB=server) the template is built on the run's Firebird server by
// zundb, as an office creates its shared database (with the demo school the
// tests work on), with the credentials in zundb's environment.
#include "PavenoTest.h"
#include "ZqConnection.h"
#include "ZqExceptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <cstdio>

namespace {

int buildOnServer() {
  if (!paveno::test::ServerConfigured()) {
    std::fputs("Nessun server Firebird di prova (PAVENO_TEST_SERVER): prove su server saltate.\n", stderr);
    return 77;
  }
  const QString file = QDir(qEnvironmentVariable("PAVENO_TEST_SERVER_DIR")).filePath(QStringLiteral("template.fdb"));
  QFile::remove(file);
  QProcess zundb;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("ISC_USER"), paveno::test::DbUser());
  env.insert(QStringLiteral("ISC_PASSWORD"), paveno::test::DbPassword());
  zundb.setProcessEnvironment(env);
  zundb.setProcessChannelMode(QProcess::ForwardedChannels);
  zundb.setInputChannelMode(QProcess::ForwardedInputChannel);
  const QString name = paveno::test::DatabaseName(file);
  zundb.start(QStringLiteral(PAVENO_BINARY_DIR "/bin/zundb"), {QStringLiteral("--demo"), name});
  if (!zundb.waitForFinished(600000) || zundb.exitStatus() != QProcess::NormalExit || zundb.exitCode() != 0) {
    std::fprintf(stderr, "zundb non ha creato %s\n", qPrintable(name));
    return 1;
  }
  // A throw-away database: no synchronous writes for its copies.
  TZqConnection::SetForcedWrites(name, false, paveno::test::DbUser(), paveno::test::DbPassword());
  std::printf("template: %s\n", qPrintable(name));
  return 0;
}

} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  try {
    if (paveno::test::ServerRun())
      return buildOnServer();
    const QString path = paveno::test::EnsureTemplate(true);
    std::printf("template: %s\n", qPrintable(path));
  } catch (const EZqException &e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
