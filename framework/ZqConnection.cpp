#include "ZqConnection.h"
#include "ZqRecordCache.h"

#include "ZqDbErrors.h"
#include "ZqEngine.h"
#include "ZqExceptions.h"
#include "ZqQuery.h"
#include "ZqTermination.h"
#include <QMutex>
#include <QSet>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <ibase.h>

TZqConnection *qqoZqGlobConn = nullptr;

namespace {

quint64 nextTransactionSerial() {
  static quint64 serial = 0;
  return ++serial;
}

QString statusText(const ISC_STATUS *status) {
  QString text;
  char buf[1024];
  const ISC_STATUS *p = status;
  while (fb_interpret(buf, sizeof buf, &p) > 0) {
    if (!text.isEmpty())
      text += QLatin1Char('\n');
    text += QString::fromLocal8Bit(buf);
  }
  return text;
}

// The engine's sentence of a failed attach in the office's words, the engine's
// own text kept as detail.
QString attachFailureText(const ISC_STATUS *status) {
  QList<qint64> codes;
  QList<int> system;
  for (const ISC_STATUS *p = status; *p != isc_arg_end;) {
    const ISC_STATUS type = *p++;
    if (type == isc_arg_cstring) {
      p += 2;
      continue;
    }
    const ISC_STATUS value = *p++;
    if (type == isc_arg_gds)
      codes << qint64(value);
    else if (type == isc_arg_unix || type == isc_arg_win32)
      system << int(value);
  }
  const QString engine = statusText(status);
  const QString sentence = zqEngineCodesSentence(codes, system);
  return sentence.isEmpty() ? engine : sentence + QStringLiteral("\r\n\r\nDettaglio: ") + engine;
}

// True when the status vector of a failed attach says the file does not exist:
// an I/O error whose operating-system cause is "no such file".
bool fileNotFound(const ISC_STATUS *status) {
  if (status[0] != isc_arg_gds || status[1] != isc_io_error)
    return false;
  for (const ISC_STATUS *p = status; *p != isc_arg_end;) {
    const ISC_STATUS type = *p++;
    if (type == isc_arg_cstring) {
      p += 2; // length and pointer
      continue;
    }
    const ISC_STATUS value = *p++;
    if ((type == isc_arg_unix && value == 2) ||                // ENOENT
        (type == isc_arg_win32 && (value == 2 || value == 3))) // file or path not found
      return true;
    // Through a server the cause comes as the server's own text.
    if (type == isc_arg_interpreted && value) {
      const QString text = QString::fromLocal8Bit(reinterpret_cast<const char *>(value)).toLower();
      if (text.contains(QLatin1String("no such file or directory")) ||
          text.contains(QLatin1String("cannot find the file")) || text.contains(QLatin1String("cannot find the path")))
        return true;
    }
  }
  return false;
}

// The reason of a failed attach that the office can act on; the first code of
// the status vector says what failed, the second (for a network error) why.
TZqAttachFailure attachFailure(const ISC_STATUS *status) {
  if (status[0] != isc_arg_gds)
    return TZqAttachFailure::Other;
  if (status[1] == isc_login)
    return TZqAttachFailure::LoginRefused;
  if (status[1] != isc_network_error)
    return TZqAttachFailure::Other;
  for (const ISC_STATUS *p = status; *p != isc_arg_end;) {
    const ISC_STATUS type = *p++;
    if (type == isc_arg_cstring) {
      p += 2;
      continue;
    }
    const ISC_STATUS value = *p++;
    if (type == isc_arg_gds && value == isc_net_lookup_err)
      return TZqAttachFailure::HostUnknown;
  }
  return TZqAttachFailure::NoAnswer;
}

// Attaches the database file with the user's credentials and any further
// items of the parameter block; false, with the status filled, when it cannot.
bool attachDatabase(ISC_STATUS *status, isc_db_handle *db, const QString &database, const QString &user,
                    const QString &password, const QByteArray &moreDpb = QByteArray()) {
  zqPrepareEmbeddedEngine();
  const QByteArray dpb = zqDatabaseParameterBlock(user, password, moreDpb);
  const QByteArray path = database.toUtf8();
  return isc_attach_database(status, 0, path.constData(), db, short(dpb.size()), dpb.constData()) == 0;
}

QString dbError(const QSqlError &e) {
  return zqDatabaseErrorText(e);
}

} // namespace

namespace {
// The connections that exist: a query outliving its connection must not reach it.
QSet<const TZqConnection *> &liveConnections() {
  static QSet<const TZqConnection *> live;
  return live;
}
QMutex &liveMutex() {
  static QMutex m;
  return m;
}
} // namespace

TZqConnection::TZqConnection()
    : m_connectionName(QStringLiteral("zq-") + QUuid::createUuid().toString(QUuid::WithoutBraces)) {
  QMutexLocker lock(&liveMutex());
  liveConnections().insert(this);
}

bool TZqConnection::IsAlive(const TZqConnection *connection) {
  QMutexLocker lock(&liveMutex());
  return liveConnections().contains(connection);
}

TZqConnection::~TZqConnection() {
  {
    QMutexLocker lock(&liveMutex());
    liveConnections().remove(this);
  }
  Close();
  m_db = QSqlDatabase();
  QSqlDatabase::removeDatabase(m_connectionName);
}

bool TZqConnection::IsLocalPath(const QString &database) {
  // "host:/path" and "host/port:/path" name a server; an absolute or relative
  // file path (or a drive letter "C:") is opened by the embedded engine.
  const int colon = database.indexOf(QLatin1Char(':'));
  if (colon < 0 || database.startsWith(QLatin1Char('/')) || database.startsWith(QLatin1Char('.')))
    return true;
  return colon == 1;
}

TZqAttachResult TZqConnection::ProbeDatabase(const QString &database, const QString &user, const QString &password,
                                             QString *message, TZqAttachFailure *failure) {
  ISC_STATUS_ARRAY status;
  isc_db_handle db = 0;
  // A server that drops the packets would keep the office waiting for minutes.
  const char timeout[] = {char(isc_dpb_connect_timeout), char(4), char(10), char(0), char(0), char(0)};
  if (!attachDatabase(status, &db, database, user, password,
                      IsLocalPath(database) ? QByteArray() : QByteArray(timeout, sizeof timeout))) {
    if (fileNotFound(status))
      return TZqAttachResult::Missing;
    if (message)
      *message = attachFailureText(status);
    if (failure)
      *failure = attachFailure(status);
    return TZqAttachResult::Failed;
  }
  isc_detach_database(status, &db);
  return TZqAttachResult::Attached;
}

void TZqConnection::CheckDatabaseName(const QString &database) {
  const QString name = database.trimmed();
  if (name.isEmpty())
    throw EZqWarning(QStringLiteral("Indicare il database della connessione."));
  if (IsLocalPath(name))
    return;
  const int colon = name.indexOf(QLatin1Char(':'));
  const QString server = name.left(colon).trimmed();
  const QString path = name.mid(colon + 1).trimmed();
  const QString host = server.section(QLatin1Char('/'), 0, 0).trimmed();
  if (host.isEmpty())
    throw EZqWarning(
        QStringLiteral("Indicare il nome del server prima dei due punti (server:/percorso del database)."));
  if (server.contains(QLatin1Char('/'))) {
    bool ok = false;
    const int port = server.section(QLatin1Char('/'), 1).trimmed().toInt(&ok);
    if (!ok || port < 1 || port > 65535)
      throw EZqWarning(QStringLiteral("La porta del server \"%1\" non è valida: indicare un numero da 1 a 65535 "
                                      "(server/porta:/percorso del database).")
                           .arg(server.section(QLatin1Char('/'), 1)));
  }
  if (path.isEmpty() || path == QLatin1String("/") || path == QLatin1String("\\") || path.endsWith(QLatin1Char('/')))
    throw EZqWarning(QStringLiteral("Indicare il percorso del database sul server \"%1\" (server:/percorso del "
                                    "database).")
                         .arg(host));
}

void TZqConnection::Open(const QString &database, const QString &user, const QString &password) {
  zqPrepareEmbeddedEngine();
  Close();
  CheckDatabaseName(database);
  // The driver builds its own parameter block from them.
  zqCheckCredentials(user, password);
  if (IsLocalPath(database) && !QFileInfo::exists(database))
    throw EZqDatabaseError(QStringLiteral("Impossibile aprire il database \"%1\": il file non esiste.").arg(database));
  m_db = QSqlDatabase::contains(m_connectionName)
             ? QSqlDatabase::database(m_connectionName, false)
             : QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), m_connectionName);
  if (!m_db.isValid())
    throw EZqDatabaseError(QStringLiteral("Driver Firebird (QIBASE) non disponibile."));
  m_db.setDatabaseName(database);
  m_db.setUserName(user);
  m_db.setPassword(password);
  m_db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8;ISC_DPB_SQL_ROLE_NAME=%1").arg(ArchiveRole()));
  if (!m_db.open()) {
    // The driver tells the engine's text alone: an attach of our own learns the
    // engine's codes, which say what happened.
    QString why = dbError(m_db.lastError());
    ISC_STATUS_ARRAY status;
    isc_db_handle probe = 0;
    if (!attachDatabase(status, &probe, database, user, password))
      why = attachFailureText(status);
    else
      isc_detach_database(status, &probe);
    throw EZqDatabaseError(QStringLiteral("Impossibile aprire il database \"%1\": %2").arg(database, why));
  }
  m_database = database;
  m_user = user;
  m_password = password;
  m_depth = 0;
  m_serial = nextTransactionSerial();
  zqrecords::Forget(this);
  zqInstallTerminationHandler();
}

void TZqConnection::Close() {
  dropPrepared();
  m_retired.clear();
  zqrecords::Forget(this);
  if (m_db.isValid() && m_db.isOpen()) {
    if (m_depth > 0)
      m_db.rollback();
    m_db.close();
  }
  m_depth = 0;
  m_serial = nextTransactionSerial();
}

QMap<QString, QString> TZqConnection::ChildEnvironment() const {
  QMap<QString, QString> env;
  env.insert(QStringLiteral("ISC_USER"), m_user);
  env.insert(QStringLiteral("ISC_PASSWORD"), m_password);
  return env;
}

QString TZqConnection::UserFromEnvironment() {
  const QString user = qEnvironmentVariable("ISC_USER").trimmed();
  return user.isEmpty() ? QStringLiteral("SYSDBA") : user;
}

QString TZqConnection::PasswordFromEnvironment() {
  const QString password = qEnvironmentVariable("ISC_PASSWORD");
  return password.isEmpty() ? QStringLiteral("masterkey") : password;
}

bool TZqConnection::Connected() const {
  return m_db.isValid() && m_db.isOpen();
}

void TZqConnection::ExecSql(const QString &sql) {
  if (zqrecords::IsDdl(sql))
    zqrecords::Forget(this);
  ++m_changes;
  QSqlQuery q(m_db);
  if (!q.exec(sql))
    throw EZqDatabaseError(dbError(q.lastError()));
}

void TZqConnection::execKept(const QString &sql) {
  // Through a query, so that inside a transaction the statement is prepared
  // once and serves every later run of the same text in it (savepoints are
  // set and released many times in a calculation run).
  TZqQuery q(this);
  q.SetSQL(sql);
  q.Exec();
}

namespace {
// The first column of the only row of a statement run through a query (kept
// prepared for the rest of the transaction); `what` names it in the error.
qint64 keptFirstValue(TZqConnection *conn, const QString &sql, const QVariant &param, const QString &what) {
  try {
    TZqQuery q(conn);
    q.SetSQL(sql);
    if (param.isValid())
      q.SetParamAt(0, param);
    q.Exec();
    if (!q.Next())
      throw EZqDatabaseError(QString());
    return q.Value(0).toLongLong();
  } catch (const EZqDatabaseError &e) {
    throw EZqDatabaseError(what + e.message());
  }
}
} // namespace

qint64 TZqConnection::GenerateID(const QString &generatorName) {
  return keptFirstValue(this,
                        QStringLiteral("SELECT GEN_ID(%1, 1) FROM RDB$DATABASE").arg(zqCheckIdentifier(generatorName)),
                        QVariant(), QStringLiteral("Generatore \"%1\": ").arg(generatorName));
}

qint64 TZqConnection::NextTableId(const QString &tableName) {
  return keptFirstValue(this, QStringLiteral("SELECT L_ICNTID FROM PYSETGETID(:TABELLA, 1)"), tableName.toUpper(),
                        QStringLiteral("Nuovo identificativo per \"%1\": ").arg(tableName));
}

void TZqConnection::BeginTransaction() {
  if (!Connected())
    throw EZqDatabaseError(QStringLiteral("Nessuna connessione al database."));
  if (m_depth == 0) {
    m_serial = nextTransactionSerial();
    if (!m_db.transaction())
      throw EZqDatabaseError(QStringLiteral("Impossibile avviare la transazione: %1").arg(dbError(m_db.lastError())));
  } else {
    execKept(QStringLiteral("SAVEPOINT ZQ_SP%1").arg(m_depth));
  }
  ++m_depth;
}

void TZqConnection::CommitTransaction() {
  if (m_depth <= 0)
    throw EZqError(QStringLiteral("Nessuna transazione aperta."));
  if (m_depth == 1) {
    if (!m_db.commit()) {
      const QString msg = dbError(m_db.lastError());
      m_db.rollback();
      m_depth = 0;
      m_serial = nextTransactionSerial();
      dropPrepared();
      throw EZqDatabaseError(QStringLiteral("Conferma della transazione non riuscita: %1").arg(msg));
    }
    m_serial = nextTransactionSerial();
    dropPrepared();
  } else {
    execKept(QStringLiteral("RELEASE SAVEPOINT ZQ_SP%1").arg(m_depth - 1));
  }
  --m_depth;
}

void TZqConnection::CommitRetaining() {
  if (m_depth != 1)
    throw EZqError(m_depth <= 0 ? QStringLiteral("Nessuna transazione aperta.")
                                : QStringLiteral("Conferma non ammessa dentro una transazione annidata."));
  try {
    execKept(QStringLiteral("COMMIT RETAIN"));
  } catch (const EZqDatabaseError &e) {
    // Nothing since the last commit is kept half: the transaction goes, as a
    // failed commit of CommitTransaction does.
    m_db.rollback();
    m_depth = 0;
    m_serial = nextTransactionSerial();
    dropPrepared();
    throw EZqDatabaseError(QStringLiteral("Conferma della transazione non riuscita: %1").arg(e.message()));
  }
}

void TZqConnection::RollbackTransaction() {
  if (m_depth <= 0)
    return;
  ++m_changes;
  if (m_depth == 1) {
    m_db.rollback();
    m_serial = nextTransactionSerial();
    dropPrepared();
  } else {
    // Undoing the scope's work is all that matters here: a failure has been
    // reported by whoever is leaving the scope.
    try {
      execKept(QStringLiteral("ROLLBACK TO SAVEPOINT ZQ_SP%1").arg(m_depth - 1));
      execKept(QStringLiteral("RELEASE SAVEPOINT ZQ_SP%1").arg(m_depth - 1));
    } catch (const EZqDatabaseError &) {
    }
  }
  --m_depth;
}

void TZqConnection::CreateDatabase(const QString &database, const QString &user, const QString &password) {
  CheckDatabaseName(database);
  if (IsLocalPath(database) && QFileInfo::exists(database))
    throw EZqDatabaseError(QStringLiteral("Il database \"%1\" esiste già: non viene sovrascritto.").arg(database));
  zqPrepareEmbeddedEngine();
  zqCheckCredentials(user, password);
  ISC_STATUS_ARRAY status;
  isc_db_handle db = 0;
  isc_tr_handle tr = 0;
  const QByteArray sql =
      QStringLiteral("CREATE DATABASE '%1' USER '%2' PASSWORD '%3' PAGE_SIZE 8192 DEFAULT CHARACTER SET UTF8")
          .arg(QString(database).replace(QLatin1Char('\''), QStringLiteral("''")),
               QString(user).replace(QLatin1Char('\''), QStringLiteral("''")),
               QString(password).replace(QLatin1Char('\''), QStringLiteral("''")))
          .toUtf8();
  if (isc_dsql_execute_immediate(status, &db, &tr, 0, sql.constData(), SQL_DIALECT_V6, nullptr))
    throw EZqDatabaseError(
        QStringLiteral("Impossibile creare il database \"%1\": %2").arg(database, attachFailureText(status)));
  isc_detach_database(status, &db);
}

void TZqConnection::SetForcedWrites(const QString &database, bool on, const QString &user, const QString &password) {
  ISC_STATUS_ARRAY status;
  isc_db_handle db = 0;
  const char forceWrite[] = {char(isc_dpb_force_write), char(1), char(on ? 1 : 0)};
  if (!attachDatabase(status, &db, database, user, password, QByteArray(forceWrite, sizeof forceWrite)))
    throw EZqDatabaseError(
        QStringLiteral("Impossibile aprire il database \"%1\": %2").arg(database, attachFailureText(status)));
  isc_detach_database(status, &db);
}

void TZqConnection::DropDatabase(const QString &database, const QString &user, const QString &password) {
  ISC_STATUS_ARRAY status;
  isc_db_handle db = 0;
  if (!attachDatabase(status, &db, database, user, password)) {
    if (IsLocalPath(database))
      QFile::remove(database);
    return;
  }
  if (isc_drop_database(status, &db) && IsLocalPath(database))
    QFile::remove(database);
}

void zqCheckCredentials(const QString &user, const QString &password) {
  if (user.size() > kZqMaxUserLength || user.toUtf8().size() > kZqMaxPasswordBytes)
    throw EZqWarning(QStringLiteral("Il nome utente è troppo lungo: il database accetta al massimo %1 caratteri.")
                         .arg(kZqMaxUserLength));
  if (password.toUtf8().size() > kZqMaxPasswordBytes)
    throw EZqWarning(QStringLiteral("La password è troppo lunga: il database accetta al massimo %1 caratteri "
                                    "(una lettera accentata o un simbolo ne vale due o più).")
                         .arg(kZqMaxPasswordBytes));
}

QByteArray zqDatabaseParameterBlock(const QString &user, const QString &password, const QByteArray &moreItems) {
  zqCheckCredentials(user, password);
  QByteArray dpb;
  dpb.append(char(isc_dpb_version1));
  const QByteArray u = user.toUtf8(), p = password.toUtf8();
  dpb.append(char(isc_dpb_user_name)).append(char(quint8(u.size()))).append(u);
  dpb.append(char(isc_dpb_password)).append(char(quint8(p.size()))).append(p);
  dpb.append(moreItems);
  return dpb;
}

QString zqCheckIdentifier(const QString &name) {
  static const QRegularExpression re(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,62}$"));
  if (!re.match(name).hasMatch())
    throw EZqError(QStringLiteral("Nome non valido: \"%1\"").arg(name));
  return name;
}

QString zqQuoteSql(const QString &text) {
  return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

bool TZqConnection::TakePrepared(const QString &text, PreparedStatement &out) {
  if (m_depth == 0)
    return false;
  auto it = m_prepared.find(text);
  if (it == m_prepared.end() || it->second.empty())
    return false;
  out = std::move(it->second.back());
  it->second.pop_back();
  return true;
}

void TZqConnection::GivePrepared(const QString &text, quint64 serial, PreparedStatement &&statement) {
  // Only while the transaction it was prepared in goes on: the driver's
  // statement stays bound to that transaction.
  if (m_depth == 0 || serial != m_serial) {
    retire(std::move(statement.query));
    return;
  }
  statement.query.finish();
  std::vector<PreparedStatement> &idle = m_prepared[text];
  // A few of each text cover the queries open at the same time.
  if (idle.size() < 4)
    idle.push_back(std::move(statement));
}

void TZqConnection::retire(QSqlQuery &&query) {
  // A bound on what is kept, about one calculation's statements: beyond it
  // the oldest goes at once. Every statement that lives, even one no longer
  // used, costs the engine some work at each transaction of the connection.
  constexpr size_t kMaxRetired = 64;
  if (!Connected())
    return;
  m_retired.push_back(std::move(query));
  if (m_retired.size() > kMaxRetired)
    m_retired.pop_front();
}

void TZqConnection::FreeRetired() {
  if (!m_retired.empty())
    m_retired.pop_front();
}

void TZqConnection::dropPrepared() {
  for (auto &[text, idle] : m_prepared)
    for (PreparedStatement &st : idle)
      retire(std::move(st.query));
  m_prepared.clear();
}
