#include "ZqDatabaseBuilder.h"
#include "ZqConnection.h"
#include "ZqExceptions.h"
#include "ZqSqlScript.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

void TZqDatabaseBuilder::LoadManifest(TZqConnection &connection, const QString &manifestFile) {
  QFile f(manifestFile);
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
    throw EZqError(QStringLiteral("Impossibile leggere l'elenco degli script \"%1\".").arg(manifestFile));
  const QDir base = QFileInfo(manifestFile).absoluteDir();
  int lineNo = 0;
  while (!f.atEnd()) {
    ++lineNo;
    const QString line = QString::fromUtf8(f.readLine()).section(QLatin1Char('#'), 0, 0).trimmed();
    if (line.isEmpty())
      continue;
    const QString kind = line.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty).toLower();
    const QString file = line.section(QLatin1Char(' '), 1, -1, QString::SectionSkipEmpty).trimmed();
    if ((kind != QLatin1String("ddl") && kind != QLatin1String("data")) || file.isEmpty())
      throw EZqError(QStringLiteral("%1, riga %2: riga non valida \"%3\".").arg(manifestFile).arg(lineNo).arg(line));
    zqRunSqlFile(connection, base.filePath(file),
                 kind == QLatin1String("ddl") ? TZqScriptMode::CommitEach : TZqScriptMode::SingleTransaction);
  }
}

void TZqDatabaseBuilder::CreateFromManifest(const QString &database, const QString &manifestFile,
                                            const QString &user, const QString &password) {
  if (TZqConnection::IsLocalPath(database))
    QDir().mkpath(QFileInfo(database).absolutePath());
  TZqConnection::CreateDatabase(database, user, password);
  try {
    TZqConnection conn;
    conn.Open(database, user, password);
    LoadManifest(conn, manifestFile);
    conn.Close();
  } catch (...) {
    TZqConnection::DropDatabase(database, user, password);
    throw;
  }
}
