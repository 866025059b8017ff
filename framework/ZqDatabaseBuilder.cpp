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

#include <ibase.h>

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
      TZqDatabaseBuilder::GrantToArchiveRole(conn);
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

namespace {

// The objects of the archive that lack the role's right, each with the
// statement that grants it: the catalogue's kinds of object as the engine
// numbers them in RDB$USER_PRIVILEGES, and the one right that tells that the
// object's grant was made.
struct TGrantKind {
  const char *objects; // a query for the names of the archive's own objects
  const char *objectTypes;
  const char *right;
  const char *grant;
};

const TGrantKind kGrantKinds[] = {
    {"SELECT RDB$RELATION_NAME FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0", "0, 1", "S",
     "GRANT SELECT, INSERT, UPDATE, DELETE, REFERENCES ON \"%1\" TO ROLE %2"},
    {"SELECT RDB$PROCEDURE_NAME FROM RDB$PROCEDURES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$PACKAGE_NAME "
     "IS NULL",
     "5", "X", "GRANT EXECUTE ON PROCEDURE \"%1\" TO ROLE %2"},
    {"SELECT RDB$FUNCTION_NAME FROM RDB$FUNCTIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$PACKAGE_NAME IS "
     "NULL",
     "15", "X", "GRANT EXECUTE ON FUNCTION \"%1\" TO ROLE %2"},
    {"SELECT RDB$GENERATOR_NAME FROM RDB$GENERATORS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0", "14", "G",
     "GRANT USAGE ON SEQUENCE \"%1\" TO ROLE %2"},
    {"SELECT RDB$EXCEPTION_NAME FROM RDB$EXCEPTIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0", "7", "G",
     "GRANT USAGE ON EXCEPTION \"%1\" TO ROLE %2"},
};

// What the yearly updates do to the structure: add tables, columns, indexes,
// procedures, generators and exceptions, and change or drop them.
const char *const kStructureRights[] = {"TABLE", "VIEW", "PROCEDURE", "FUNCTION", "SEQUENCE", "EXCEPTION", "DOMAIN"};

void execOrThrow(TZqConnection &connection, const QString &sql) {
  QSqlQuery q(connection.Db());
  if (!q.exec(sql))
    throw EZqDatabaseError(QStringLiteral("Impossibile assegnare i permessi al ruolo %1: %2")
                               .arg(TZqConnection::ArchiveRole(), zqDatabaseErrorText(q.lastError())));
}

} // namespace

void TZqDatabaseBuilder::GrantToArchiveRole(TZqConnection &connection) {
  const QString role = TZqConnection::ArchiveRole();
  // All the grants or none: a role with half the rights would pass the login
  // and fail in the middle of a job.
  TZqTransaction tr(&connection);
  tr.Start();
  QSqlQuery exists(connection.Db());
  exists.setForwardOnly(true);
  exists.prepare(QStringLiteral("SELECT COUNT(*) FROM RDB$ROLES WHERE RDB$ROLE_NAME = ?"));
  exists.addBindValue(role);
  if (!exists.exec() || !exists.next())
    throw EZqDatabaseError(
        QStringLiteral("Impossibile leggere i ruoli del database: %1").arg(zqDatabaseErrorText(exists.lastError())));
  if (exists.value(0).toInt() == 0) {
    execOrThrow(connection, QStringLiteral("CREATE ROLE %1").arg(role));
    for (const char *kind : kStructureRights) {
      execOrThrow(connection, QStringLiteral("GRANT CREATE %1 TO ROLE %2").arg(QLatin1String(kind), role));
      execOrThrow(connection, QStringLiteral("GRANT ALTER ANY %1 TO ROLE %2").arg(QLatin1String(kind), role));
      execOrThrow(connection, QStringLiteral("GRANT DROP ANY %1 TO ROLE %2").arg(QLatin1String(kind), role));
    }
  }
  for (const TGrantKind &kind : kGrantKinds) {
    QSqlQuery missing(connection.Db());
    missing.setForwardOnly(true);
    missing.prepare(
        QStringLiteral("SELECT TRIM(O.N) FROM (%1) AS O (N) WHERE NOT EXISTS (SELECT 1 FROM "
                       "RDB$USER_PRIVILEGES P WHERE P.RDB$RELATION_NAME = O.N AND P.RDB$OBJECT_TYPE IN (%2) "
                       "AND P.RDB$PRIVILEGE = '%3' AND P.RDB$USER = ? AND P.RDB$USER_TYPE = 13)")
            .arg(QLatin1String(kind.objects))
            .arg(QLatin1String(kind.objectTypes))
            .arg(QLatin1String(kind.right)));
    missing.addBindValue(role);
    if (!missing.exec())
      throw EZqDatabaseError(QStringLiteral("Impossibile leggere i permessi del database: %1")
                                 .arg(zqDatabaseErrorText(missing.lastError())));
    QStringList names;
    while (missing.next())
      names << missing.value(0).toString();
    for (const QString &name : std::as_const(names))
      execOrThrow(
          connection,
          QString::fromLatin1(kind.grant).arg(QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")), role));
  }
  tr.Commit();
}

void TZqDatabaseBuilder::CheckRights(TZqConnection &connection) {
  QSqlQuery tables(connection.Db());
  tables.setForwardOnly(true);
  if (!tables.exec(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE "
                                  "COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1")))
    throw EZqDatabaseError(
        QStringLiteral("Impossibile leggere le tabelle del database: %1").arg(zqDatabaseErrorText(tables.lastError())));
  QStringList probes;
  while (tables.next())
    probes << QStringLiteral("EXISTS (SELECT 1 FROM \"%1\" WHERE 1 = 0)")
                  .arg(tables.value(0).toString().replace(QLatin1Char('"'), QStringLiteral("\"\"")));
  // The engine checks the rights on every table a statement names before it
  // runs it, even where the statement never reads: one statement for many
  // tables reads nothing and asks once.
  constexpr qsizetype kTablesPerProbe = 100;
  for (qsizetype from = 0; from < probes.size(); from += kTablesPerProbe) {
    QSqlQuery q(connection.Db());
    q.setForwardOnly(true);
    if (q.exec(QStringLiteral("SELECT 1 FROM RDB$DATABASE WHERE %1")
                   .arg(probes.mid(from, kTablesPerProbe).join(QStringLiteral(" OR ")))))
      continue;
    const QString engine = zqEngineText(q.lastError()).trimmed();
    if (!zqEngineCodesOfText(engine).contains(qint64(isc_no_priv)))
      throw EZqDatabaseError(zqDatabaseErrorText(q.lastError()));
    throw EZqDatabaseError(QStringLiteral("L'utente %1 non ha i permessi sull'archivio: chiedere all'amministratore "
                                          "di assegnargli il ruolo %2.\r\n\r\nDettaglio: %3")
                               .arg(connection.User().toUpper(), TZqConnection::ArchiveRole(), engine));
  }
}
