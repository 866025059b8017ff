// Several desks on one database: two connections edit the same row, a job's
// connection is lost in the middle, the login tells apart why a server database
// cannot be opened, and names that cannot name a database are refused. In the
// server run (label "server") the connections go through the run's Firebird
// server; otherwise the embedded engine opens the same file twice in this process.
#include "PavenoTest.h"
#include "ZqAttShell.h"
#include "ZqConnProfiles.h"
#include "ZqConnection.h"
#include "ZqDmConnection.h"
#include "ZqExceptions.h"
#include "ZqLoginDlg.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqTransaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

namespace {

using paveno::test::DbPassword;
using paveno::test::DbUser;
using paveno::test::ServerRun;

TEST(Desks, CommandLineValuesKeepTheirPlace) {
  const struct {
    const char *line;
    QStringList words;
  } cases[] = {
      {R"("db" "SYSDBA" "")", {"db", "SYSDBA", ""}},
      {R"("db" "" "" "1")", {"db", "", "", "1"}},
      {R"("C:/a b/x.fdb" /batch /conn "h:/p")", {"C:/a b/x.fdb", "/batch", "/conn", "h:/p"}},
      {R"(  a   "b ""c"" d"  )", {"a", "b \"c\" d"}},
      {"", {}},
  };
  for (const auto &c : cases)
    EXPECT_EQ(TZqAttShell::SplitCommandLine(QString::fromUtf8(c.line)), c.words) << c.line;
}

TEST(Desks, NamesThatCannotNameADatabaseAreRefused) {
  QTemporaryDir dir;
  const struct {
    QString name;
    const char *said;
  } cases[] = {
      {QString(), "Indicare il database"},
      {QStringLiteral("server:"), "Indicare il percorso del database sul server \"server\""},
      {QStringLiteral("server:/"), "Indicare il percorso del database sul server"},
      {QStringLiteral("server:/dati/"), "Indicare il percorso del database sul server"},
      {QStringLiteral(":/dati/scuola.fdb"), "Indicare il nome del server"},
      {QStringLiteral("server/abc:/dati/scuola.fdb"), "La porta del server \"abc\" non è valida"},
      {QStringLiteral("server/70000:/dati/scuola.fdb"), "La porta del server \"70000\" non è valida"},
      {QStringLiteral("server/:/dati/scuola.fdb"), "non è valida"},
  };
  for (const auto &c : cases) {
    try {
      TZqConnection::CheckDatabaseName(c.name);
      ADD_FAILURE() << "accepted: " << qPrintable(c.name);
    } catch (const EZqWarning &e) {
      EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.said))) << qPrintable(e.message());
    }
    TZqConnection conn;
    EXPECT_THROW(conn.Open(c.name, QStringLiteral("SYSDBA"), QStringLiteral("a b'c\"")), EZqWarning);
    EXPECT_THROW(TZqConnection::CreateDatabase(c.name), EZqWarning);
  }
  for (const QString &good : {QStringLiteral("server:/dati/scuola.fdb"), QStringLiteral("server/3050:/d/s.fdb"),
                              QStringLiteral("/tmp/x.fdb"), QStringLiteral("C:/dati/x.fdb")})
    EXPECT_NO_THROW(TZqConnection::CheckDatabaseName(good)) << qPrintable(good);
}

// A row of a table of the test, read by two desks.
class TwoDesksTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (HasFatalFailure())
      return;
    Conn().ExecSql(QStringLiteral("CREATE TABLE TDESK (ID INTEGER NOT NULL PRIMARY KEY, DESCR VARCHAR(30), "
                                  "IMPORTO NUMERIC(15, 2), NOTE BLOB SUB_TYPE TEXT)"));
    Conn().ExecSql(QStringLiteral("INSERT INTO TDESK VALUES (1, 'Supplenze', 100, 'nota')"));
    other = std::make_unique<TZqConnection>();
    other->Open(DatabaseName(), DbUser(), DbPassword());
  }
  void TearDown() override {
    other.reset();
    DbTest::TearDown();
  }
  std::unique_ptr<TZqQueryCollection> desk(TZqConnection &conn) {
    auto c = std::make_unique<TZqQueryCollection>();
    c->SetConnection(&conn);
    c->SetSQL(QStringLiteral("SELECT ID, DESCR, IMPORTO, NOTE FROM TDESK WHERE ID = 1"));
    c->SQLUpdate << QStringLiteral("UPDATE TDESK SET DESCR = :DESCR, IMPORTO = :IMPORTO, NOTE = :NOTE WHERE ID = :ID");
    c->SQLDelete << QStringLiteral("DELETE FROM TDESK WHERE ID = :ID");
    c->Open();
    return c;
  }
  QVariant stored(const char *column) {
    TZqQuery q(other.get());
    q.SetSQL(QStringLiteral("SELECT %1 FROM TDESK WHERE ID = 1").arg(QLatin1String(column)));
    q.Exec();
    return q.Next() ? q.Value(0) : QVariant();
  }
  std::unique_ptr<TZqConnection> other;
};

// A value the select computes (a default for an empty column, an expression)
// is not what the column holds: it is never taken for another desk's change,
// while a stored column read as it is still is.
TEST_F(TwoDesksTest, ComputedValuesAreNotTakenForAnotherDesksChange) {
  Conn().ExecSql(QStringLiteral("UPDATE TDESK SET IMPORTO = NULL WHERE ID = 1"));
  const auto computed = [](TZqConnection &conn) {
    auto c = std::make_unique<TZqQueryCollection>();
    c->SetConnection(&conn);
    c->SetSQL(QStringLiteral("-- the desk's row (the amount's default: 'zero')\n"
                             "SELECT ID, DESCR, COALESCE(IMPORTO, 0) AS IMPORTO FROM TDESK WHERE ID = 1"));
    c->SQLUpdate << QStringLiteral("UPDATE TDESK SET DESCR = :DESCR, IMPORTO = :IMPORTO WHERE ID = :ID");
    c->Open();
    return c;
  };
  auto first = computed(Conn());
  first->Edit();
  first->FieldByName(QStringLiteral("DESCR"))->SetValue(QStringLiteral("Supplenze brevi"));
  first->Post();
  EXPECT_EQ(first->ApplyUpdates(), 1);
  EXPECT_EQ(stored("DESCR").toString(), QStringLiteral("Supplenze brevi"));
  EXPECT_EQ(stored("IMPORTO").toInt(), 0);

  // The description is read as stored: a change by another desk is still told.
  auto second = computed(*other);
  auto third = computed(Conn());
  second->Edit();
  second->FieldByName(QStringLiteral("DESCR"))->SetValue(QStringLiteral("Esami"));
  second->Post();
  EXPECT_EQ(second->ApplyUpdates(), 1);
  third->Edit();
  third->FieldByName(QStringLiteral("IMPORTO"))->SetValue(5);
  third->Post();
  EXPECT_THROW(third->ApplyUpdates(), EZqError);
  EXPECT_EQ(stored("DESCR").toString(), QStringLiteral("Esami"));
}

// A column that the statement fills from another field (a copy kept beside
// the amount) is not read back: whatever it holds, no desk's change is seen in
// it; a column read back under another name is still compared.
TEST_F(TwoDesksTest, OnlyWhatTheSelectReadsBackIsCompared) {
  Conn().ExecSql(QStringLiteral("ALTER TABLE TDESK ADD INTERO NUMERIC(15, 2)"));
  Conn().ExecSql(QStringLiteral("UPDATE TDESK SET INTERO = 37 WHERE ID = 1"));
  const auto copying = [](TZqConnection &conn) {
    auto c = std::make_unique<TZqQueryCollection>();
    c->SetConnection(&conn);
    c->SetSQL(QStringLiteral("SELECT D.ID, D.DESCR AS VOCE, D.IMPORTO FROM TDESK D WHERE D.ID = 1"));
    c->SQLUpdate << QStringLiteral(
        "UPDATE TDESK SET DESCR = :VOCE, IMPORTO = :IMPORTO, INTERO = :IMPORTO WHERE ID = :ID");
    c->Open();
    return c;
  };
  auto first = copying(Conn());
  first->Edit();
  first->FieldByName(QStringLiteral("IMPORTO"))->SetValue(500);
  first->Post();
  EXPECT_EQ(first->ApplyUpdates(), 1);
  EXPECT_EQ(stored("IMPORTO").toInt(), 500);
  EXPECT_EQ(stored("INTERO").toInt(), 500);

  auto second = copying(*other);
  auto third = copying(Conn());
  second->Edit();
  second->FieldByName(QStringLiteral("VOCE"))->SetValue(QStringLiteral("Esami"));
  second->Post();
  EXPECT_EQ(second->ApplyUpdates(), 1);
  third->Edit();
  third->FieldByName(QStringLiteral("IMPORTO"))->SetValue(7);
  third->Post();
  EXPECT_THROW(third->ApplyUpdates(), EZqError);
  EXPECT_EQ(stored("DESCR").toString(), QStringLiteral("Esami"));
  EXPECT_EQ(stored("IMPORTO").toInt(), 500);
}

TEST_F(TwoDesksTest, TheSecondToSaveIsToldAndOverwritesNothing) {
  auto first = desk(Conn());
  auto second = desk(*other);
  first->Edit();
  first->FieldByName(QStringLiteral("DESCR"))->SetValue(QStringLiteral("Supplenze brevi"));
  first->Post();
  EXPECT_EQ(first->ApplyUpdates(), 1);

  // The second desk changed another field of the same row: the statement would
  // write back the description it read.
  second->Edit();
  second->FieldByName(QStringLiteral("IMPORTO"))->SetValue(250);
  second->Post();
  try {
    second->ApplyUpdates();
    ADD_FAILURE() << "the second save overwrote the first";
  } catch (const EZqError &e) {
    EXPECT_TRUE(e.message().startsWith(
        QStringLiteral("Il dato è stato modificato da un'altra postazione: ricaricare e ripetere la modifica.")))
        << qPrintable(e.message());
    EXPECT_TRUE(e.message().contains(QStringLiteral("Dati cambiati: DESCR."))) << qPrintable(e.message());
  }
  // Nothing of the first desk's save is lost, the second desk keeps its edit.
  EXPECT_EQ(stored("DESCR").toString(), QStringLiteral("Supplenze brevi"));
  EXPECT_EQ(stored("IMPORTO").toDouble(), 100.0);
  EXPECT_EQ(second->ChangeCount(), 1);
  EXPECT_EQ(second->FieldByName(QStringLiteral("IMPORTO"))->AsInteger(), 250);

  // Reloaded and done again, it goes through.
  second->CancelUpdates();
  second->Refresh();
  second->Edit();
  second->FieldByName(QStringLiteral("IMPORTO"))->SetValue(250);
  second->Post();
  EXPECT_EQ(second->ApplyUpdates(), 1);
  EXPECT_EQ(stored("DESCR").toString(), QStringLiteral("Supplenze brevi"));
  EXPECT_EQ(stored("IMPORTO").toDouble(), 250.0);
}

TEST_F(TwoDesksTest, ADeskThatSavesAtOnceKeepsItsEditInTheWindow) {
  auto first = desk(Conn());
  auto second = desk(*other);
  second->AutoApply = true;
  first->Edit();
  first->FieldByName(QStringLiteral("IMPORTO"))->SetValue(120);
  first->Post();
  first->ApplyUpdates();

  second->Edit();
  second->FieldByName(QStringLiteral("DESCR"))->SetValue(QStringLiteral("Ore eccedenti"));
  EXPECT_THROW(second->Post(), EZqError);
  EXPECT_EQ(second->State(), TZqDataSetState::Edit);
  EXPECT_EQ(second->FieldByName(QStringLiteral("DESCR"))->AsString(), QStringLiteral("Ore eccedenti"));
  EXPECT_EQ(stored("IMPORTO").toDouble(), 120.0);
  EXPECT_EQ(stored("DESCR").toString(), QStringLiteral("Supplenze"));

  // A row the other desk removed is not silently left unsaved.
  second->Cancel();
  Conn().ExecSql(QStringLiteral("DELETE FROM TDESK WHERE ID = 1"));
  second->Edit();
  second->FieldByName(QStringLiteral("DESCR"))->SetValue(QStringLiteral("Ore eccedenti"));
  try {
    second->Post();
    ADD_FAILURE() << "a save on a removed row was taken as done";
  } catch (const EZqError &e) {
    EXPECT_TRUE(e.message().startsWith(QStringLiteral("Il dato è stato eliminato da un'altra postazione")))
        << qPrintable(e.message());
  }
}

TEST_F(TwoDesksTest, TheSameValuesSavedAgainAreNoConflict) {
  // Amounts are compared as the column keeps them (two decimals), so that a
  // value rounded by the column does not look changed by someone else.
  auto first = desk(Conn());
  first->Edit();
  first->FieldByName(QStringLiteral("IMPORTO"))->SetValue(QStringLiteral("10.005"));
  first->FieldByName(QStringLiteral("DESCR"))->Clear();
  first->Post();
  first->ApplyUpdates();
  first->Edit();
  first->FieldByName(QStringLiteral("NOTE"))->SetValue(QStringLiteral("altra nota"));
  first->Post();
  EXPECT_EQ(first->ApplyUpdates(), 1);
  EXPECT_EQ(stored("NOTE").toString(), QStringLiteral("altra nota"));
}

TEST_F(TwoDesksTest, ASaveThatOverlapsAnotherIsTheEngineConflictInItalian) {
  // The second desk's transaction began before the first desk's save ended:
  // the engine itself refuses, in the office's words.
  auto second = desk(*other);
  TZqTransaction tr(other.get());
  tr.Start();
  TZqQuery touch(other.get());
  touch.SetSQL(QStringLiteral("SELECT COUNT(*) FROM TDESK"));
  touch.Exec();
  Conn().ExecSql(QStringLiteral("UPDATE TDESK SET DESCR = 'Supplenze brevi' WHERE ID = 1"));
  second->Edit();
  second->FieldByName(QStringLiteral("IMPORTO"))->SetValue(300);
  second->Post();
  try {
    second->ApplyUpdates();
    ADD_FAILURE() << "the overlapping save went through";
  } catch (const EZqError &e) {
    EXPECT_TRUE(e.message().startsWith(
        QStringLiteral("Il dato è stato modificato da un'altra postazione: ricaricare e ripetere la modifica.")))
        << qPrintable(e.message());
    EXPECT_TRUE(e.message().contains(QStringLiteral("update conflicts with concurrent update")))
        << qPrintable(e.message());
  }
  tr.Rollback();
  EXPECT_EQ(stored("DESCR").toString(), QStringLiteral("Supplenze brevi"));
  EXPECT_EQ(stored("IMPORTO").toDouble(), 100.0);
}

// A job of one person (several statements in one transaction) whose connection
// is cut in the middle: nothing of it stays, and the failure reaches the caller.
TEST_F(TwoDesksTest, AJobWhoseConnectionIsLostLeavesNothing) {
  TZqQuery id(&Conn());
  id.SetSQL(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE"));
  id.Exec();
  ASSERT_TRUE(id.Next());
  const qint64 attachment = id.Value(0).toLongLong();
  bool reportedDone = false;
  try {
    zqInTransaction(
        [&] {
          TZqQuery q(&Conn());
          q.SetSQL(QStringLiteral("UPDATE TDESK SET IMPORTO = 999 WHERE ID = 1"));
          q.Exec();
          q.SetSQL(QStringLiteral("INSERT INTO TDESK (ID, DESCR) VALUES (2, 'Riga del calcolo')"));
          q.Exec();
          // The server is gone for this desk: its attachment is cut.
          TZqQuery cut(other.get());
          cut.SetSQL(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = :ID"));
          cut.SetParam(QStringLiteral("ID"), attachment);
          cut.Exec();
          q.SetSQL(QStringLiteral("INSERT INTO TDESK (ID, DESCR) VALUES (3, 'Riga del calcolo')"));
          q.Exec();
        },
        &Conn());
    reportedDone = true;
  } catch (const EZqDatabaseError &e) {
    EXPECT_TRUE(e.message().startsWith(QStringLiteral("La connessione al database si è interrotta")))
        << qPrintable(e.message());
  }
  EXPECT_FALSE(reportedDone);
  EXPECT_EQ(stored("IMPORTO").toDouble(), 100.0);
  TZqQuery rows(other.get());
  rows.SetSQL(QStringLiteral("SELECT COUNT(*) FROM TDESK"));
  rows.Exec();
  ASSERT_TRUE(rows.Next());
  EXPECT_EQ(rows.Value(0).toInt(), 1);
}

// A commit that keeps the transaction going stores the work for the other
// desks at once, while the transaction goes on with its number and its
// statements (nothing is prepared again); a later rollback undoes only what
// came after it. Only the outermost scope may do it.
TEST_F(TwoDesksTest, ACommitKeepingTheTransactionStoresAtOnceAndPreparesNothingAgain) {
  TZqTransaction none(&Conn());
  EXPECT_THROW(none.CommitRetaining(), EZqError);
  TZqTransaction tr(&Conn());
  tr.Start();
  TZqQuery write(&Conn()), read(&Conn());
  write.SetSQL(QStringLiteral("UPDATE TDESK SET IMPORTO = :IMPORTO WHERE ID = 1"));
  read.SetSQL(QStringLiteral("SELECT IMPORTO FROM TDESK WHERE ID = 1"));
  auto run = [&](int amount) {
    write.SetParam(QStringLiteral("IMPORTO"), amount);
    write.Exec();
    read.Exec();
    const int value = read.Next() ? read.Value(0).toInt() : -1;
    read.Release();
    return value;
  };
  EXPECT_EQ(run(200), 200);
  EXPECT_EQ(stored("IMPORTO").toInt(), 100);
  {
    TZqTransaction inner(&Conn());
    inner.Start();
    EXPECT_THROW(inner.CommitRetaining(), EZqError);
    EXPECT_THROW(Conn().CommitRetaining(), EZqError);
    inner.Commit();
  }
  const quint64 serial = Conn().TransactionSerial();
  tr.CommitRetaining();
  const quint64 prepared = Conn().Preparations();
  EXPECT_TRUE(tr.Active());
  EXPECT_EQ(Conn().TransactionSerial(), serial);
  EXPECT_EQ(stored("IMPORTO").toInt(), 200);
  EXPECT_EQ(run(300), 300);
  tr.CommitRetaining();
  EXPECT_EQ(run(400), 400);
  EXPECT_EQ(Conn().Preparations(), prepared);
  tr.Rollback();
  EXPECT_FALSE(TZqTransaction::InTransaction(&Conn()));
  EXPECT_EQ(stored("IMPORTO").toInt(), 300);
}

// A commit that keeps the transaction and fails (the desk's connection cut)
// is no success: the error is raised, the transaction is over and nothing of
// it is stored.
TEST_F(TwoDesksTest, AFailedCommitKeepingTheTransactionEndsIt) {
  TZqQuery id(&Conn());
  id.SetSQL(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE"));
  id.Exec();
  ASSERT_TRUE(id.Next());
  const qint64 attachment = id.Value(0).toLongLong();
  TZqTransaction tr(&Conn());
  tr.Start();
  TZqQuery q(&Conn());
  q.SetSQL(QStringLiteral("UPDATE TDESK SET IMPORTO = 999 WHERE ID = 1"));
  q.Exec();
  TZqQuery cut(other.get());
  cut.SetSQL(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = :ID"));
  cut.SetParam(QStringLiteral("ID"), attachment);
  cut.Exec();
  EXPECT_THROW(tr.CommitRetaining(), EZqDatabaseError);
  EXPECT_FALSE(tr.Active());
  EXPECT_FALSE(TZqTransaction::InTransaction(&Conn()));
  EXPECT_EQ(stored("IMPORTO").toDouble(), 100.0);
}

// The login's connection to a server database: each reason its own message,
// and only a database missing on a server that answered may be created.
class ServerLoginTest : public ::testing::Test {
protected:
  void SetUp() override {
    if (!ServerRun())
      GTEST_SKIP() << "only on a server";
    ASSERT_TRUE(dir.isValid());
    path = dir.filePath(QStringLiteral("scuola.fdb"));
    name = paveno::test::DatabaseName(path);
  }
  // The message of a failed connection, empty when it connected.
  QString connect(const QString &database, const QString &user, const QString &password) {
    TdmZqConnection module;
    // No installation around the framework's tests: the scripts of the source tree.
    module.SetManifest(QStringLiteral(PAVENO_DB_MANIFEST));
    try {
      module.Connect(database, user, password);
    } catch (const EZqException &e) {
      return e.message();
    }
    return module.Connected() ? QString() : QStringLiteral("non connesso");
  }
  QTemporaryDir dir{paveno::test::ScratchFolder() + QStringLiteral("/login-XXXXXX")};
  QString path, name;
};

TEST_F(ServerLoginTest, EachReasonItsOwnMessage) {
  TZqMessageScript script; // any question would be an error here
  const QString existing = paveno::test::DatabaseName(paveno::test::CopyTemplate(dir));
  const QString server = paveno::test::ServerAddress().section(QLatin1Char('/'), 0, 0);
  const struct {
    QString database, user, password;
    QString said;
  } cases[] = {
      {existing, DbUser(), QStringLiteral("sbagliata"),
       QStringLiteral("Utente o password non validi per il server \"%1\"").arg(server)},
      {existing, QStringLiteral("NESSUNO"), DbPassword(), QStringLiteral("Utente o password non validi")},
      {QStringLiteral("host-inesistente.invalid:") + path, DbUser(), DbPassword(),
       QStringLiteral("Il server \"host-inesistente.invalid\" non è conosciuto in rete")},
      {QStringLiteral("127.0.0.1/1:") + path, DbUser(), DbPassword(),
       QStringLiteral("Il server \"127.0.0.1/1\" non risponde")},
      {existing, DbUser(), QString(), QStringLiteral("Indicare la password per il server.")},
      {existing, QString(), DbPassword(), QStringLiteral("Indicare l'utente per il server.")},
  };
  for (const auto &c : cases) {
    const QString said = connect(c.database, c.user, c.password);
    EXPECT_TRUE(said.startsWith(c.said)) << qPrintable(said) << "\n" << qPrintable(c.database);
  }
  EXPECT_TRUE(script.Asked().isEmpty());
  EXPECT_FALSE(QFileInfo::exists(path));
  EXPECT_EQ(connect(existing, DbUser(), DbPassword()), QString());
}

TEST_F(ServerLoginTest, AMissingDatabaseIsCreatedOnlyWhenAsked) {
  {
    TZqMessageScript script;
    script.Answer(IDNO);
    const QString said = connect(name, DbUser(), DbPassword());
    EXPECT_TRUE(said.contains(QStringLiteral("non esiste"))) << qPrintable(said);
    ASSERT_EQ(script.Asked().size(), 1);
    EXPECT_TRUE(script.Asked()[0].startsWith(QStringLiteral("Il database \"%1\" non esiste sul server").arg(path)))
        << qPrintable(script.Asked()[0]);
    EXPECT_FALSE(QFileInfo::exists(path));
  }
  TZqMessageScript script;
  script.Answer(IDYES);
  EXPECT_EQ(connect(name, DbUser(), DbPassword()), QString());
  EXPECT_TRUE(QFileInfo::exists(path));
}

TEST_F(ServerLoginTest, APasswordWithQuotesAndSpaces) {
  const QString existing = paveno::test::DatabaseName(paveno::test::CopyTemplate(dir));
  TZqConnection admin;
  admin.Open(existing, DbUser(), DbPassword());
  const QString password = QStringLiteral("a b'c\"d ");
  admin.ExecSql(QStringLiteral("CREATE OR ALTER USER SEGRETERIA PASSWORD %1").arg(zqQuoteSql(password)));
  admin.ExecSql(QStringLiteral("GRANT %1 TO SEGRETERIA").arg(TZqConnection::ArchiveRole()));
  admin.Close();
  EXPECT_EQ(connect(existing, QStringLiteral("SEGRETERIA"), password), QString());
  EXPECT_TRUE(connect(existing, QStringLiteral("SEGRETERIA"), QStringLiteral("a b'c\"d"))
                  .startsWith(QStringLiteral("Utente o password non validi")));
  admin.Open(existing, DbUser(), DbPassword());
  admin.ExecSql(QStringLiteral("DROP USER SEGRETERIA"));
}

// A desk's own user on the server: given the archive's role (one command of
// the server's administrator) it reads, writes and takes ids as the program
// does; without it the login says what to ask for, with the engine's text as
// detail, and lets it no further.
TEST_F(ServerLoginTest, ADeskUserWorksThroughTheRoleAndIsToldWithoutIt) {
  const QString existing = paveno::test::DatabaseName(paveno::test::CopyTemplate(dir));
  TZqConnection admin;
  admin.Open(existing, DbUser(), DbPassword());
  admin.ExecSql(QStringLiteral("CREATE OR ALTER USER SEGRETERIA PASSWORD 'segreteria1'"));
  admin.ExecSql(QStringLiteral("CREATE OR ALTER USER OSPITE PASSWORD 'ospite1'"));
  admin.ExecSql(QStringLiteral("GRANT %1 TO SEGRETERIA").arg(TZqConnection::ArchiveRole()));
  admin.Close();
  struct DropUsers {
    QString database;
    ~DropUsers() {
      TZqConnection a;
      a.Open(database, DbUser(), DbPassword());
      a.ExecSql(QStringLiteral("DROP USER SEGRETERIA"));
      a.ExecSql(QStringLiteral("DROP USER OSPITE"));
    }
  } dropUsers{existing};

  const QString refused = connect(existing, QStringLiteral("ospite"), QStringLiteral("ospite1"));
  EXPECT_TRUE(refused.startsWith(QStringLiteral("L'utente OSPITE non ha i permessi sull'archivio: chiedere "
                                                "all'amministratore di assegnargli il ruolo PAVENO.")))
      << qPrintable(refused);
  EXPECT_TRUE(refused.contains(QStringLiteral("Dettaglio: "))) << qPrintable(refused);
  EXPECT_TRUE(refused.contains(QStringLiteral("no permission"))) << qPrintable(refused);

  ASSERT_EQ(connect(existing, QStringLiteral("segreteria"), QStringLiteral("segreteria1")), QString());
  TZqConnection desk;
  desk.Open(existing, QStringLiteral("SEGRETERIA"), QStringLiteral("segreteria1"));
  TZqQuery role(&desk);
  role.SetSQL(QStringLiteral("SELECT CURRENT_ROLE FROM RDB$DATABASE"));
  role.Exec();
  ASSERT_TRUE(role.Next());
  EXPECT_EQ(role.Value(0).toString().trimmed(), TZqConnection::ArchiveRole());
  role.Release();
  // An id from the archive's procedure and generator, a row written.
  TZqTransaction tr(&desk);
  tr.Start();
  TZqQuery id(&desk);
  id.SetSQL(QStringLiteral("SELECT L_ICNTID FROM PYSETGETID('TCIT_CITTADINANZE', 0)"));
  id.Exec();
  ASSERT_TRUE(id.Next());
  const int newId = id.Value(0).toInt();
  id.Release();
  desk.ExecSql(QStringLiteral("INSERT INTO TCIT_CITTADINANZE (ICITID) VALUES (%1)").arg(newId));
  tr.Commit();
  EXPECT_GE(newId, 1000000);
}

TEST(Desks, TheServerRunGoesThroughTheServer) {
  if (!ServerRun())
    GTEST_SKIP() << "only on a server";
  QTemporaryDir dir(paveno::test::ScratchFolder() + QStringLiteral("/via-XXXXXX"));
  TZqConnection conn;
  conn.Open(paveno::test::DatabaseName(paveno::test::CopyTemplate(dir)), DbUser(), DbPassword());
  TZqQuery q(&conn);
  q.SetSQL(QStringLiteral("SELECT MON$REMOTE_PROTOCOL FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = "
                          "CURRENT_CONNECTION"));
  q.Exec();
  ASSERT_TRUE(q.Next());
  EXPECT_TRUE(q.Value(0).toString().startsWith(QStringLiteral("TCP"))) << qPrintable(q.Value(0).toString());
}

} // namespace

namespace {

// The login keeps the profile (database and user) and never the password; a
// name that cannot name a database, or a server profile without a password,
// is refused and nothing is written.
TEST(Desks, TheLoginKeepsNoPassword) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("Connessioni.ini"));
  TZqConnProfiles profiles(file);
  profiles.Save({QStringLiteral("Segreteria"), QStringLiteral("server:/dati/zun.fdb"), QStringLiteral("MARIA")});
  const QByteArray before = [&] {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }();
  // "OK" asks CanAccept; asked here directly, so that a refusal does not pass
  // through Qt's signal code.
  struct Login : TfmZqLogin {
    using TfmZqLogin::TfmZqLogin;
    bool Check() { return CanAccept(); }
  } dlg(profiles);
  dlg.SelectProfile(QStringLiteral("Segreteria"));
  auto *database = dlg.findChild<QLineEdit *>(QStringLiteral("edDatabase"));
  auto *password = dlg.findChild<QLineEdit *>(QStringLiteral("edPassword"));
  ASSERT_TRUE(database && password);
  EXPECT_TRUE(password->isEnabled());

  const struct {
    QString database, password;
    const char *said;
  } refused[] = {
      {QStringLiteral("server:"), QStringLiteral("segreta"), "Indicare il percorso del database"},
      {QStringLiteral("server/porta:/dati/zun.fdb"), QStringLiteral("segreta"), "non è valida"},
      {QStringLiteral("server:/dati/zun.fdb"), QString(), "Indicare la password per il server."},
  };
  for (const auto &c : refused) {
    database->setText(c.database);
    password->setText(c.password);
    try {
      dlg.Check();
      ADD_FAILURE() << "accepted: " << qPrintable(c.database);
    } catch (const EZqWarning &e) {
      EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.said))) << qPrintable(e.message());
    }
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before) << qPrintable(c.database);
  }

  database->setText(QStringLiteral("server/3050:/dati/zun.fdb"));
  password->setText(QStringLiteral("Pa ss'w\"ord"));
  dlg.OkButton()->click();
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_EQ(dlg.Password(), QStringLiteral("Pa ss'w\"ord"));
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray kept = f.readAll();
  EXPECT_TRUE(kept.contains("server/3050:/dati/zun.fdb")) << kept.constData();
  EXPECT_FALSE(kept.contains("ss'w")) << kept.constData();
  EXPECT_FALSE(kept.toLower().contains("password")) << kept.constData();

  // The installation's own database asks for no password.
  dlg.SelectProfile(TZqConnProfiles::DefaultName());
  EXPECT_FALSE(password->isEnabled());
}

} // namespace
