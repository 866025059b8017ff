#include "ZqPaths.h"

#include <QCoreApplication>
#include <QDir>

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
