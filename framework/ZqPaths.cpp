#include "ZqPaths.h"
#include "ZqExceptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#if defined(Q_OS_UNIX)
#include <sys/stat.h>
#endif

namespace {
QString &overrideDir() {
  static QString d;
  return d;
}
QString &referenceFolder() {
  static QString d;
  return d;
}
QString &defaultDatabase() {
  static QString d;
  return d;
}
} // namespace

QString zqMainDir() {
  if (!overrideDir().isEmpty())
    return overrideDir();
  return QDir::cleanPath(QCoreApplication::applicationDirPath());
}

void zqSetMainDir(const QString &dir) {
  overrideDir() = QDir::cleanPath(dir);
}

QString zqRootDir() {
  return QDir::cleanPath(zqMainDir() + QStringLiteral("/.."));
}

QString zqRootPath(const QString &relative) {
  QString r = relative;
  r.replace(QLatin1Char('\\'), QLatin1Char('/'));
  while (r.startsWith(QStringLiteral("../")))
    r.remove(0, 3);
  return QDir::cleanPath(zqRootDir() + QLatin1Char('/') + r);
}

void zqSetReferenceFolder(const QString &relative) {
  referenceFolder() = relative;
}

QString zqReferenceDir() {
  return referenceFolder().isEmpty() ? QString() : zqRootPath(referenceFolder());
}

QString zqDatabaseManifest() {
  const QString etc = zqReferenceDir();
  return etc.isEmpty() ? QString() : etc + QStringLiteral("/db/manifest.txt");
}

void zqSetDefaultDatabase(const QString &relative) {
  defaultDatabase() = relative;
}

QString zqDefaultDatabase() {
  return defaultDatabase().isEmpty() ? QString() : zqRootPath(defaultDatabase());
}

void zqKeepNewFilesPrivate() {
#if defined(Q_OS_UNIX)
  // The mask, not a change after writing: a file is never readable by others,
  // not even for the moment between its creation and a change of its mode,
  // and every writer (the PDF writer, the spreadsheet library, the log) obeys
  // it without knowing.
  ::umask(S_IRWXG | S_IRWXO);
#endif
}

void zqMakeFilePrivate(const QString &fileName) {
  // A link is followed to what it names, as the writer will follow it.
  if (!QFileInfo::exists(fileName))
    return;
  constexpr QFileDevice::Permissions kPrivate =
      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;
  if (!QFile::setPermissions(fileName, kPrivate))
    throw EZqError(QStringLiteral("Il file \"%1\" esiste già e non se ne possono cambiare i permessi (forse è di "
                                  "un altro utente): cancellarlo o scegliere un altro nome, poi riprovare.")
                       .arg(QDir::toNativeSeparators(fileName)));
}
