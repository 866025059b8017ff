#include "PavenoTest.h"

#include "ZqDatabaseBuilder.h"
#include "ZqExceptions.h"
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QtGlobal>

namespace paveno::test {

namespace {
QString env(const char *name) {
  return qEnvironmentVariable(name);
}
} // namespace

bool ServerRun() {
  return env("PAVENO_TEST_DB") == QLatin1String("server");
}

bool ServerConfigured() {
  return !env("PAVENO_TEST_SERVER").isEmpty() && !env("PAVENO_TEST_SERVER_DIR").isEmpty() &&
         !env("PAVENO_TEST_SERVER_PASSWORD").isEmpty();
}

QString ServerAddress() {
  return ServerRun() ? env("PAVENO_TEST_SERVER") : QString();
}

QString DatabaseName(const QString &file) {
  if (!ServerRun() || file.isEmpty())
    return file;
  return ServerAddress() + QLatin1Char(':') + QFileInfo(file).absoluteFilePath();
}

QString DbUser() {
  const QString user = env("PAVENO_TEST_SERVER_USER");
  return ServerRun() && !user.isEmpty() ? user : QStringLiteral("SYSDBA");
}

QString DbPassword() {
  return ServerRun() ? env("PAVENO_TEST_SERVER_PASSWORD") : QStringLiteral("masterkey");
}

QString ScratchFolder() {
  return ServerRun() ? env("PAVENO_TEST_SERVER_DIR") : QDir::tempPath();
}

QString EnsureTemplate(bool rebuild) {
  const QString path = ServerRun() ? QDir(env("PAVENO_TEST_SERVER_DIR")).filePath(QStringLiteral("template.fdb"))
                                   : QStringLiteral(PAVENO_TEST_TEMPLATE);
  QDir().mkpath(QFileInfo(path).absolutePath());
  QLockFile lock(path + QStringLiteral(".lock"));
  lock.setStaleLockTime(0);
  if (!lock.lock())
    throw EZqError(QStringLiteral("Lock on the test template failed"));
  if (rebuild)
    QFile::remove(path);
  if (!QFileInfo::exists(path)) {
    const QString building = path + QStringLiteral(".new");
    QFile::remove(building);
    // The template and its copies live for one test run: no synchronous writes.
    // The tests walk the demo school.
    TZqDatabaseBuilder::CreateFromManifest(DatabaseName(building), QStringLiteral(PAVENO_DB_MANIFEST), DbUser(),
                                           DbPassword(), false, TZqDatabaseBuilder::TContent::WithDemo);
    if (!QFile::rename(building, path))
      throw EZqError(QStringLiteral("Cannot move the test template into place"));
  }
  return path;
}

QString CopyTemplate(const QTemporaryDir &dir, const QString &name) {
  const QString source = EnsureTemplate();
  const QString target = dir.filePath(name);
  QFile::remove(target);
  if (!QFile::copy(source, target))
    throw EZqError(QStringLiteral("Cannot copy the test template to %1").arg(target));
  QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  return target;
}

QString DataFile(const QString &relative) {
  return QStringLiteral(PAVENO_SOURCE_DIR "/tests/data/") + relative;
}

QString FileMode(const QString &path) {
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0)
    return QStringLiteral("(nessun file)");
  const char letters[] = "rwxrwxrwx";
  QString mode;
  for (int bit = 0; bit < 9; ++bit)
    mode += (st.st_mode & (0400 >> bit)) ? QLatin1Char(letters[bit]) : QLatin1Char('-');
  return mode;
}

void LeaveReadableFile(const QString &path) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write("vecchio\n") < 0)
    throw EZqError(QStringLiteral("File di prova \"%1\" non scritto.").arg(path));
  f.close();
  if (::chmod(QFile::encodeName(path).constData(), 0644) != 0)
    throw EZqError(QStringLiteral("Permessi del file di prova \"%1\" non cambiati.").arg(path));
}

} // namespace paveno::test

DbTest::DbTest() : m_dir(paveno::test::ScratchFolder() + QStringLiteral("/paveno-XXXXXX")) {}

void DbTest::SetUp() {
  ASSERT_TRUE(m_dir.isValid());
  m_path = paveno::test::CopyTemplate(m_dir);
  m_conn = std::make_unique<TZqConnection>();
  Reopen();
  qqoZqGlobConn = m_conn.get();
}

void DbTest::Reopen() {
  m_conn->Open(DatabaseName(), paveno::test::DbUser(), paveno::test::DbPassword());
}

void DbTest::TearDown() {
  if (qqoZqGlobConn == m_conn.get())
    qqoZqGlobConn = nullptr;
  m_conn.reset();
}
