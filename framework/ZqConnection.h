#pragma once
// The one shared database connection. A database is a local path (the embedded
// engine opens the file itself, no server) or "host:/path" / "host/port:/path"
// (a Firebird server, for several desks).

#include <QHash>
#include <QList>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>

#include <deque>
#include <unordered_map>
#include <vector>

// What an attach tells about a database.
enum class TZqAttachResult {
  Attached, // the database is there and the credentials are good
  Missing,  // the engine says the database file does not exist
  Failed    // anything else: wrong password, server that does not answer, damaged file...
};

// Why an attach failed, as far as the office can act on it.
enum class TZqAttachFailure {
  Other,        // the engine's message tells
  LoginRefused, // the server does not know the user or the password
  HostUnknown,  // the name of the server is not known on the network
  NoAnswer      // nothing answers at that address and port
};

class TZqConnection {
public:
  TZqConnection();
  ~TZqConnection();
  TZqConnection(const TZqConnection &) = delete;
  TZqConnection &operator=(const TZqConnection &) = delete;

  // Opens; EZqDatabaseError with the engine's message in Italian context.
  void Open(const QString &database, const QString &user = QStringLiteral("SYSDBA"),
            const QString &password = QStringLiteral("masterkey"));
  void Close();
  bool Connected() const;
  QString Database() const { return m_database; }
  QString User() const { return m_user; }
  QString Password() const { return m_password; }
  bool IsEmbedded() const { return IsLocalPath(m_database); }
  QSqlDatabase &Db() { return m_db; }

  // Next value of a named generator.
  qint64 GenerateID(const QString &generatorName);
  // Next id of a table through PYSETGETID.
  qint64 NextTableId(const QString &tableName);
  // Runs one statement with no result; EZqDatabaseError on failure.
  void ExecSql(const QString &sql);

  static bool IsLocalPath(const QString &database);
  // Attaches and detaches at once, to learn whether a database exists; on
  // Failed `message` holds the engine's (or the server's) message.
  // `failure` tells why it Failed. A server that does not answer within a few
  // seconds counts as not answering.
  static TZqAttachResult ProbeDatabase(const QString &database, const QString &user, const QString &password,
                                       QString *message = nullptr, TZqAttachFailure *failure = nullptr);
  // Refuses (EZqWarning, in Italian) a database name that cannot name a
  // database: empty, a server without a path ("host:" or "host:/"), a server
  // without a name, a port that is not a number from 1 to 65535.
  static void CheckDatabaseName(const QString &database);
  // Creates an empty database file (embedded or on a server). Refuses when the
  // local file exists already.
  static void CreateDatabase(const QString &database, const QString &user = QStringLiteral("SYSDBA"),
                             const QString &password = QStringLiteral("masterkey"));
  // Switches the synchronous writes of a database (not open elsewhere) on or off.
  static void SetForcedWrites(const QString &database, bool on, const QString &user = QStringLiteral("SYSDBA"),
                              const QString &password = QStringLiteral("masterkey"));
  // Removes a local database file; the database must not be open.
  static void DropDatabase(const QString &database, const QString &user = QStringLiteral("SYSDBA"),
                           const QString &password = QStringLiteral("masterkey"));

  // The user and the password a program started on this connection gets, as
  // ISC_USER and ISC_PASSWORD in its environment: the variables the Firebird
  // client and tools read, and a place that, unlike a command line, other
  // users of the machine cannot read.
  QMap<QString, QString> ChildEnvironment() const;
  // A started program's side: the user and the password from ISC_USER and
  // ISC_PASSWORD; SYSDBA and the embedded engine's unchecked default when unset.
  static QString UserFromEnvironment();
  static QString PasswordFromEnvironment();
  // The role that holds the programs' rights on the archive. Every desk's user
  // on a server is given it, and every connection asks for it: the engine
  // grants a role's rights only to a connection that names it. A user without
  // it connects all the same, with its own rights alone.
  static QString ArchiveRole() { return QStringLiteral("PAVENO"); }

  // Transaction bookkeeping for TZqTransaction.
  int TransactionDepth() const { return m_depth; }
  // A new number, unique in the process, whenever the outermost transaction
  // starts or ends (a commit that keeps it going does not end it) and
  // whenever the connection opens or closes: a prepared statement belongs to
  // the transaction (or to the time outside any) it was prepared in, and
  // keeps it only while this number stays the same.
  quint64 TransactionSerial() const { return m_serial; }
  void BeginTransaction();
  void CommitTransaction();
  void RollbackTransaction();
  // Makes the work of the outermost transaction durable and keeps the
  // transaction going ("COMMIT RETAIN"), with its number, its view of the
  // archive and its prepared statements: a batch that stores each item as it
  // goes does not prepare its statements again for every item. Only with no
  // savepoint open (EZqError otherwise). A commit that fails rolls the whole
  // transaction back, as CommitTransaction does, and raises EZqDatabaseError.
  void CommitRetaining();

  // A statement prepared inside the current transaction that its query no
  // longer uses, with what was learnt of its result columns: a statement run
  // again in the same transaction is not prepared again.
  // Moved, never copied: a copy would share the driver's statement.
  struct PreparedStatement {
    QSqlQuery query;
    QSqlRecord record;
    bool recordValid = false;
    int outputColumns = -2;
    // What the engine described of its parameters, when it was asked.
    QVector<bool> notNull;
    QVector<bool> amountAsNumber;
    bool described = false;
    PreparedStatement() = default;
    PreparedStatement(PreparedStatement &&) = default;
    PreparedStatement &operator=(PreparedStatement &&) = default;
    PreparedStatement(const PreparedStatement &) = delete;
    PreparedStatement &operator=(const PreparedStatement &) = delete;
  };
  // Whether the connection object still exists.
  static bool IsAlive(const TZqConnection *connection);
  // Takes an idle statement of the text prepared in the current transaction.
  bool TakePrepared(const QString &text, PreparedStatement &out);
  // Keeps the statement for the rest of the transaction prepared under `serial`.
  void GivePrepared(const QString &text, quint64 serial, PreparedStatement &&statement);
  // Frees one statement of a transaction that has ended: called just before a
  // new preparation, which then reuses the memory the engine gets back.
  void FreeRetired();

  // How many statements the connection and its queries have prepared so far:
  // what a run costs the engine beyond executing (tests and benchmarks read it).
  quint64 Preparations() const { return m_preparations; }
  void CountPreparation() { ++m_preparations; }

  // A number that grows whenever this connection's work may have changed what
  // a read finds: a statement that is not a read (a write, a procedure, a
  // savepoint or a commit), or a rollback. A value worked out from rows and
  // kept while it stays the same, in the same transaction, is still what the
  // rows would give.
  quint64 Changes() const { return m_changes; }
  void CountChange() { ++m_changes; }

private:
  void dropPrepared();
  // Runs a statement with no result, prepared once per transaction.
  void execKept(const QString &sql);
  QSqlDatabase m_db;
  QString m_connectionName;
  QString m_database, m_user, m_password;
  int m_depth = 0;
  quint64 m_serial = 0;
  std::unordered_map<QString, std::vector<PreparedStatement>> m_prepared;
  // Statements of ended transactions, freed one before each new preparation:
  // the engine caches only a few blocks of the memory that a statement frees,
  // so a whole transaction's statements freed at once go back to the system
  // one block at a time (each a costly unmapping) only to be asked for again
  // by the statements of the next transaction.
  std::deque<QSqlQuery> m_retired;
  void retire(QSqlQuery &&query);
  quint64 m_preparations = 0;
  quint64 m_changes = 0;
};

// The longest user name and password the engine takes: a name is an identifier
// of the engine, and each item of the attach's parameter block carries its
// length in one byte.
constexpr int kZqMaxUserLength = 31;
constexpr int kZqMaxPasswordBytes = 255;
// Refuses (EZqWarning, in Italian) a user or a password the engine would not
// take, before any parameter block is built with them.
void zqCheckCredentials(const QString &user, const QString &password);
// The parameter block of an attach: its version, the user, the password and
// the further items given (already encoded); zqCheckCredentials first.
QByteArray zqDatabaseParameterBlock(const QString &user, const QString &password,
                                    const QByteArray &moreItems = QByteArray());

// The open connection of the program; nullptr before login.
extern TZqConnection *qqoZqGlobConn;

// Checks that a name is a plain SQL identifier, so that it can be formatted into
// a statement (generator and table names); EZqError otherwise.
QString zqCheckIdentifier(const QString &name);
// Escapes a text for a quoted SQL literal ('O''Brien').
QString zqQuoteSql(const QString &text);
