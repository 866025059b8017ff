#include "ZqDatabaseBuilder.h"
#include "ZqConnection.h"
#include "ZqDbErrors.h"
#include "ZqExceptions.h"
#include "ZqSqlScript.h"
#include "ZqTransaction.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSqlError>
#include <QSqlQuery>

void TZqDatabaseBuilder::LoadManifest(TZqConnection &connection, const QString &manifestFile, TContent content) {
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
    const bool demo = kind == QLatin1String("demo");
    if ((kind != QLatin1String("ddl") && kind != QLatin1String("data") && !demo) || file.isEmpty())
      throw EZqError(QStringLiteral("%1, riga %2: riga non valida \"%3\".").arg(manifestFile).arg(lineNo).arg(line));
    if (demo && content != TContent::WithDemo)
      continue;
    zqRunSqlFile(connection, base.filePath(file),
                 kind == QLatin1String("ddl") ? TZqScriptMode::CommitEach : TZqScriptMode::SingleTransaction);
  }
}

QString TZqDatabaseBuilder::BuildingName(const QString &database) {
  return database + QStringLiteral(".part");
}

namespace {

TZqDatabaseBuilder::TStepHook &stepHook() {
  static TZqDatabaseBuilder::TStepHook hook;
  return hook;
}

void reached(TZqDatabaseBuilder::TBuildStep step) {
  if (stepHook())
    stepHook()(step);
}

void buildInto(const QString &target, const QString &manifestFile, const QString &user, const QString &password,
               bool forcedWrites, TZqDatabaseBuilder::TContent content) {
  using Step = TZqDatabaseBuilder::TBuildStep;
  TZqConnection::CreateDatabase(target, user, password);
  reached(Step::Created);
  try {
    TZqConnection::SetForcedWrites(target, false, user, password);
    reached(Step::Unsynchronised);
    {
      TZqConnection conn;
      conn.Open(target, user, password);
      // The mark's table first, its row last: between the two the database is
      // known to be unfinished.
      conn.ExecSql(QStringLiteral("CREATE TABLE %1 (IZQCOID INTEGER NOT NULL, DZQCODATA TIMESTAMP, CONSTRAINT "
                                  "PK_ZQCO PRIMARY KEY (IZQCOID))")
                       .arg(TZqDatabaseBuilder::MarkTable()));
      conn.ExecSql(QStringLiteral("CREATE SEQUENCE %1").arg(TZqDatabaseBuilder::MarkTable()));
      // Every desk's user reads the mark at login, whatever its own rights.
      conn.ExecSql(QStringLiteral("GRANT SELECT ON %1 TO PUBLIC").arg(TZqDatabaseBuilder::MarkTable()));
      reached(Step::MarkTableMade);
      TZqDatabaseBuilder::LoadManifest(conn, manifestFile, content);
      reached(Step::ScriptsRun);
      TZqDatabaseBuilder::RefreshIndexStatistics(conn);
      reached(Step::Measured);
      conn.Close();
    }
    // Writes are made safe again before the database is called finished: a
    // build cut short in between would leave a finished database that no
    // longer waits for the disk.
    if (forcedWrites) {
      TZqConnection::SetForcedWrites(target, true, user, password);
      reached(Step::Synchronised);
    }
    TZqConnection conn;
    conn.Open(target, user, password);
    conn.ExecSql(QStringLiteral("INSERT INTO %1 (IZQCOID, DZQCODATA) VALUES (1, CURRENT_TIMESTAMP)")
                     .arg(TZqDatabaseBuilder::MarkTable()));
    conn.Close();
    reached(Step::Marked);
  } catch (...) {
    TZqConnection::DropDatabase(target, user, password);
    throw;
  }
}

// A local database is built by one program at a time: a second program that
// starts while the first builds must neither build beside it nor take the
// half-built file away. The lock is let go by the end of the build, or by the
// system when the building program is killed.
class BuildLock {
public:
  explicit BuildLock(const QString &database) : m_lock(database + QStringLiteral(".lock")) {
    QDir().mkpath(QFileInfo(database).absolutePath());
    m_lock.setStaleLockTime(0);
    if (!m_lock.tryLock(0) && m_lock.error() == QLockFile::LockFailedError)
      throw EZqWarning(QStringLiteral("Il database \"%1\" è in preparazione da parte di un altro programma: "
                                      "attendere che la preparazione termini e riprovare.")
                           .arg(QDir::toNativeSeparators(database)));
  }

private:
  QLockFile m_lock;
};

void createLocal(const QString &database, const QString &manifestFile, const QString &user, const QString &password,
                 bool forcedWrites, TZqDatabaseBuilder::TContent content) {
  if (QFileInfo::exists(database))
    throw EZqDatabaseError(QStringLiteral("Il database \"%1\" esiste già: non viene sovrascritto.").arg(database));
  if (!QFileInfo::exists(manifestFile))
    throw EZqError(QStringLiteral("Impossibile leggere l'elenco degli script \"%1\".").arg(manifestFile));
  QDir().mkpath(QFileInfo(database).absolutePath());
  // A file left by a build that was interrupted is not a database anyone uses.
  const QString building = TZqDatabaseBuilder::BuildingName(database);
  QFile::remove(building);
  buildInto(building, manifestFile, user, password, forcedWrites, content);
  if (!QFile::rename(building, database)) {
    QFile::remove(building);
    throw EZqDatabaseError(QStringLiteral("Impossibile rinominare \"%1\" in \"%2\".").arg(building, database));
  }
}

} // namespace

void TZqDatabaseBuilder::CreateFromManifest(const QString &database, const QString &manifestFile, const QString &user,
                                            const QString &password, bool forcedWrites, TContent content) {
  if (!TZqConnection::IsLocalPath(database)) {
    buildInto(database, manifestFile, user, password, forcedWrites, content);
    return;
  }
  BuildLock lock(database);
  createLocal(database, manifestFile, user, password, forcedWrites, content);
}

bool TZqDatabaseBuilder::EnsureDatabase(const QString &database, const QString &manifestFile, const QString &user,
                                        const QString &password, TContent content) {
  if (TZqConnection::IsLocalPath(database)) {
    if (QFileInfo::exists(database))
      return false;
    BuildLock lock(database);
    // Built meanwhile by the program that held the lock.
    if (QFileInfo::exists(database))
      return false;
    createLocal(database, manifestFile, user, password, true, content);
    return true;
  } else {
    // On a server only an attach tells whether the database is there. Only a
    // database that truly does not exist is created: a wrong password or a
    // server that does not answer is the server's message, never a new database.
    QString message;
    switch (TZqConnection::ProbeDatabase(database, user, password, &message)) {
    case TZqAttachResult::Attached:
      return false;
    case TZqAttachResult::Failed:
      throw EZqDatabaseError(QStringLiteral("Impossibile aprire il database \"%1\": %2").arg(database, message));
    case TZqAttachResult::Missing:
      break;
    }
  }
  CreateFromManifest(database, manifestFile, user, password, true, content);
  return true;
}

TZqDatabaseBuilder::TState TZqDatabaseBuilder::State(TZqConnection &connection) {
  QSqlQuery q(connection.Db());
  q.setForwardOnly(true);
  q.prepare(QStringLiteral("SELECT (SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?), (SELECT "
                           "COUNT(*) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0) FROM RDB$DATABASE"));
  q.addBindValue(MarkTable());
  if (!q.exec() || !q.next())
    throw EZqDatabaseError(
        QStringLiteral("Impossibile leggere lo stato del database: %1").arg(zqDatabaseErrorText(q.lastError())));
  // Without the mark's table: an archive built before marks existed holds
  // its tables, while a build cut short before its first step holds none.
  if (q.value(0).toInt() == 0)
    return q.value(1).toInt() > 0 ? TState::Complete : TState::Incomplete;
  QSqlQuery mark(connection.Db());
  mark.setForwardOnly(true);
  if (!mark.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(MarkTable())) || !mark.next())
    throw EZqDatabaseError(
        QStringLiteral("Impossibile leggere lo stato del database: %1").arg(zqDatabaseErrorText(mark.lastError())));
  return mark.value(0).toInt() > 0 ? TState::Complete : TState::Incomplete;
}

void TZqDatabaseBuilder::SetStepHook(TStepHook hook) {
  stepHook() = std::move(hook);
}

void TZqDatabaseBuilder::CheckComplete(TZqConnection &connection) {
  if (State(connection) == TState::Complete)
    return;
  throw EZqDatabaseError(
      QStringLiteral("Il database \"%1\" non è completo: la sua creazione si è interrotta prima della fine e non "
                     "può essere usato. Ricrearlo con il programma zundb (zundb %1), che chiede conferma prima di "
                     "sostituirlo.")
          .arg(connection.Database()));
}

namespace {

// Fewer rows than these and a table's indexes keep the engine's estimate.
constexpr int kStatisticsMinimumRows = 1000;

qint64 today() {
  const QDate d = QDate::currentDate();
  return qint64(d.year()) * 10000 + d.month() * 100 + d.day();
}

// The day of the last measure; 0 when none is recorded. The generator is made
// the first time (an archive built before it existed).
qint64 statisticsDay(TZqConnection &connection) {
  const QString name = TZqDatabaseBuilder::StatisticsDayGenerator();
  QSqlQuery q(connection.Db());
  q.setForwardOnly(true);
  q.prepare(QStringLiteral("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = ?"));
  q.addBindValue(name);
  if (!q.exec() || !q.next())
    throw EZqDatabaseError(zqDatabaseErrorText(q.lastError()));
  if (q.value(0).toInt() == 0) {
    q.finish();
    connection.ExecSql(QStringLiteral("CREATE SEQUENCE %1").arg(name));
    return 0;
  }
  q.finish();
  if (!q.exec(QStringLiteral("SELECT GEN_ID(%1, 0) FROM RDB$DATABASE").arg(name)) || !q.next())
    throw EZqDatabaseError(zqDatabaseErrorText(q.lastError()));
  return q.value(0).toLongLong();
}

} // namespace

bool TZqDatabaseBuilder::RefreshIndexStatistics(TZqConnection &connection) {
  // The names come from the catalogue itself, quoted: nothing of a caller's
  // reaches the statement. A table of a few rows is left unmeasured: its
  // figures (two rows, one value) would make the engine shun the index once
  // the table has grown, while an unmeasured index gets the engine's own
  // middle estimate. Counting stops at the threshold, so a large table is
  // never read whole for it.
  static const QString block =
      QStringLiteral(
          "EXECUTE BLOCK AS DECLARE VARIABLE N VARCHAR(63); DECLARE VARIABLE R VARCHAR(63); DECLARE VARIABLE C "
          "INTEGER; BEGIN "
          "FOR SELECT TRIM(RDB$INDEX_NAME), TRIM(RDB$RELATION_NAME) FROM RDB$INDICES WHERE COALESCE(RDB$SYSTEM_FLAG, "
          "0) = 0 AND RDB$INDEX_INACTIVE IS DISTINCT FROM 1 INTO N, R DO BEGIN "
          "EXECUTE STATEMENT 'SELECT COUNT(*) FROM (SELECT FIRST %1 1 AS X FROM \"' || REPLACE(R, '\"', '\"\"') || "
          "'\")' INTO C; "
          "IF (C >= %1) THEN EXECUTE STATEMENT 'SET STATISTICS INDEX \"' || REPLACE(N, '\"', '\"\"') || '\"'; "
          "END END")
          .arg(kStatisticsMinimumRows);
  try {
    statisticsDay(connection); // makes the generator of an older archive before the day is set
    TZqTransaction tr(&connection);
    tr.Start();
    connection.ExecSql(block);
    tr.Commit();
    connection.ExecSql(QStringLiteral("ALTER SEQUENCE %1 RESTART WITH %2").arg(StatisticsDayGenerator()).arg(today()));
    return true;
  } catch (const EZqException &) {
    return false;
  }
}

bool TZqDatabaseBuilder::RefreshIndexStatisticsDaily(TZqConnection &connection) {
  try {
    if (statisticsDay(connection) == today())
      return true;
  } catch (const EZqException &) {
    return false;
  }
  return RefreshIndexStatistics(connection);
}
