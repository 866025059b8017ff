#include "PavenoTest.h"
#include "ZqDatabaseBuilder.h"
#include "ZqExceptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

namespace paveno::test {

QString EnsureTemplate(bool rebuild) {
  const QString path = QStringLiteral(PAVENO_TEST_TEMPLATE);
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
    TZqDatabaseBuilder::CreateFromManifest(building, QStringLiteral(PAVENO_DB_MANIFEST), QStringLiteral("SYSDBA"),
                                           QStringLiteral("masterkey"), false);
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

} // namespace paveno::test

void DbTest::SetUp() {
  ASSERT_TRUE(m_dir.isValid());
  m_path = paveno::test::CopyTemplate(m_dir);
  m_conn = std::make_unique<TZqConnection>();
  m_conn->Open(m_path);
  qqoZqGlobConn = m_conn.get();
}

void DbTest::TearDown() {
  if (qqoZqGlobConn == m_conn.get())
    qqoZqGlobConn = nullptr;
  m_conn.reset();
}
