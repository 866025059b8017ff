#include "ZqEngine.h"

#include "ZqPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <mutex>

#include <ibase.h>

#if defined(Q_OS_UNIX)
#include <dlfcn.h>
#endif

namespace {

// Written as the first line of the configuration: what tells a configuration of
// ours from anyone else's.
constexpr char kMark[] = "# Paveno: embedded engine shared by the programs of the installation";

QByteArray configuration() {
  return QByteArray(kMark) + "\n"
                             "# Written by the programs at start; changes are overwritten.\n"
                             "# The lock manager shared among processes: every program of the\n"
                             "# installation opens the archive at the same time.\n"
                             "ServerMode = SuperClassic\n"
                             // The per-attachment cache of the shared modes starts small; a payslip
                             // run reads the same pages again and again.
                             "DefaultDbCachePages = 1024\n";
}

QString &engineDir() {
  static QString d;
  return d;
}

// The folder of the system's engine (messages, character sets, plugins): beside
// the client library, in its "firebird/<version>" folder.
QString systemEngineDir() {
#if defined(Q_OS_UNIX)
  Dl_info info{};
  if (dladdr(reinterpret_cast<void *>(&isc_attach_database), &info) && info.dli_fname) {
    const QFileInfo lib(QFile::decodeName(info.dli_fname));
    for (const QString &base : {lib.absolutePath(), lib.canonicalPath()}) {
      const QDir fb(base + QStringLiteral("/firebird"));
      const QStringList versions = fb.entryList({QStringLiteral("3*")}, QDir::Dirs | QDir::NoDotAndDotDot);
      for (const QString &v : versions)
        if (QFileInfo::exists(fb.filePath(v + QStringLiteral("/firebird.msg"))))
          return fb.filePath(v);
    }
  }
#endif
  return QString();
}

bool isOurs(const QString &dir) {
  QFile f(dir + QStringLiteral("/firebird.conf"));
  return f.open(QIODevice::ReadOnly) && f.readLine().trimmed() == QByteArray(kMark);
}

// Builds <dir>: our firebird.conf and an empty databases.conf, the rest of the
// system engine's folder linked in. Several programs may do it at the same time:
// every step is either atomic or harmless when repeated.
bool build(const QString &dir, const QString &system, const QByteArray &settings) {
  QDir d;
  if (!d.mkpath(dir) || !d.mkpath(dir + QStringLiteral("/lock")))
    return false;
  const QString conf = dir + QStringLiteral("/firebird.conf");
  {
    QFile current(conf);
    if (!current.open(QIODevice::ReadOnly) || current.readAll() != settings) {
      current.close();
      QSaveFile f(conf);
      if (!f.open(QIODevice::WriteOnly) || f.write(settings) < 0 || !f.commit())
        return false;
    }
  }
  const QString aliases = dir + QStringLiteral("/databases.conf");
  if (!QFileInfo::exists(aliases)) {
    QSaveFile f(aliases);
    if (!f.open(QIODevice::WriteOnly) || !f.commit())
      return false;
  }
  const QDir sys(system);
  for (const QString &name : sys.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)) {
    if (name == QLatin1String("firebird.conf") || name == QLatin1String("databases.conf") ||
        name == QLatin1String("fbtrace.conf") || name == QLatin1String("lock"))
      continue;
    const QString link = dir + QLatin1Char('/') + name;
    if (QFileInfo(link).exists())
      continue;
    QFile::remove(link); // a link left dangling by an engine moved elsewhere
    if (!QFile::link(sys.filePath(name), link) && !QFileInfo(link).exists())
      return false;
  }
  return isOurs(dir);
}

void prepare(const QByteArray &extraSettings) {
  // A program started by another program of the installation shares its
  // starter's lock folder: two lock folders on one file would let two lock
  // managers each believe the file is theirs.
  const QString inherited = qEnvironmentVariable("FIREBIRD");
  if (!inherited.isEmpty() && !qEnvironmentVariable("FIREBIRD_LOCK").isEmpty() && isOurs(inherited)) {
    engineDir() = inherited;
    return;
  }
  const QString system = systemEngineDir();
  if (system.isEmpty())
    return;
  const QString dir = zqRootPath(QStringLiteral("var/firebird"));
  if (!build(dir, system, configuration() + extraSettings))
    return;
  qputenv("FIREBIRD", QFile::encodeName(dir));
  qputenv("FIREBIRD_LOCK", QFile::encodeName(dir + QStringLiteral("/lock")));
  engineDir() = dir;
}

} // namespace

void zqPrepareEmbeddedEngine(const QByteArray &extraSettings) {
  static std::mutex m;
  static bool done = false;
  std::lock_guard lock(m);
  // The installation's folders are known once the application object is there.
  if (done || !QCoreApplication::instance())
    return;
  done = true;
  prepare(extraSettings);
}

QString zqEmbeddedEngineDir() {
  zqPrepareEmbeddedEngine();
  return engineDir();
}

bool zqEmbeddedSharing() {
  return !zqEmbeddedEngineDir().isEmpty();
}
