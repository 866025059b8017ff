#include "PavenoTest.h"
#include "ZqConnection.h"
#include "ZqCurrency.h"
#include "ZqDataSet.h"
#include "ZqDatabaseBuilder.h"
#include "ZqExceptions.h"
#include "ZqQuery.h"
#include "ZqSqlScript.h"
#include "ZqTransaction.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

class ConnectionTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    Conn().ExecSql(QStringLiteral(
        "CREATE TABLE TPROVA (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40), IMPORTO NUMERIC(18,4))"));
  }
  int count() {
    TZqQuery q;
    q.SetSQL(QStringLiteral("SELECT COUNT(*) FROM TPROVA"));
    q.Exec();
    q.Next();
    return q.Value(0).toInt();
  }
  void insert(int id) {
    TZqQuery q;
    q.SetSQL(QStringLiteral("INSERT INTO TPROVA (ID, NOME) VALUES (:ID, :nome)"));
    q.SetParam(QStringLiteral("id"), id);
    q.SetParam(QStringLiteral("NOME"), QStringLiteral("riga %1").arg(id));
    q.Exec();
  }
};

TEST_F(ConnectionTest, NestedTransactionsJoinThroughSavepoints) {
  {
    TZqTransaction outer;
    ASSERT_TRUE(outer.StartTransaction());
    insert(1);
    {
      TZqTransaction inner;
      ASSERT_TRUE(inner.StartTransaction());
      EXPECT_TRUE(inner.Nested());
      insert(2);
      // leaves without commit: only the inner work is undone
    }
    {
      TZqTransaction inner;
      inner.Start();
      insert(3);
      inner.Commit();
    }
    EXPECT_TRUE(TZqTransaction::InTransaction());
    outer.Commit();
  }
  EXPECT_FALSE(TZqTransaction::InTransaction());
  TZqQuery q;
  q.SetSQL(QStringLiteral("SELECT LIST(ID, ',') FROM (SELECT ID FROM TPROVA ORDER BY ID)"));
  q.Exec();
  q.Next();
  EXPECT_EQ(q.Value(0).toString(), QStringLiteral("1,3"));
}

TEST_F(ConnectionTest, SavepointsServeAgainAndAgainAcrossTransactions) {
  // Inner scopes, two deep, kept and undone in turn, in transactions one after
  // another: each savepoint is set and released many times, and a statement
  // of an ended transaction never serves the next one.
  int id = 100;
  QStringList kept;
  for (int outerRound = 0; outerRound < 3; ++outerRound) {
    TZqTransaction outer;
    outer.Start();
    for (int innerRound = 0; innerRound < 4; ++innerRound) {
      const bool keepInner = innerRound != 2, keepDeeper = innerRound % 2 == 0;
      TZqTransaction inner;
      inner.Start();
      insert(++id);
      if (keepInner)
        kept << QString::number(id);
      {
        TZqTransaction deeper;
        deeper.Start();
        insert(++id);
        if (keepDeeper) {
          deeper.Commit();
          if (keepInner)
            kept << QString::number(id);
        }
      }
      if (keepInner)
        inner.Commit();
    }
    outer.Commit();
  }
  TZqQuery q;
  q.SetSQL(QStringLiteral("SELECT LIST(ID, ',') FROM (SELECT ID FROM TPROVA ORDER BY ID)"));
  q.Exec();
  q.Next();
  EXPECT_EQ(q.Value(0).toString(), kept.join(QLatin1Char(',')));
  EXPECT_EQ(count(), 3 * 4);
}

TEST_F(ConnectionTest, AFailureRollsBackEverythingOfTheScope) {
  try {
    zqInTransaction([&] {
      insert(10);
      insert(10); // duplicate key
    });
    FAIL() << "no error";
  } catch (const EZqDatabaseError &e) {
    EXPECT_FALSE(e.message().isEmpty());
  }
  EXPECT_EQ(count(), 0);
  EXPECT_FALSE(TZqTransaction::InTransaction());
}

TEST_F(ConnectionTest, ParametersAreBoundByNameAndMoneyIsExact) {
  TZqQuery q;
  q.SetSQL(QStringLiteral("INSERT INTO TPROVA (ID, NOME, IMPORTO) VALUES (:ID, :NOME, :IMPORTO)"));
  q.SetParam(QStringLiteral("ID"), 1);
  q.SetParam(QStringLiteral("nome"), QStringLiteral("O'Brien ':X' -- non è un commento"));
  q.SetParam(QStringLiteral("Importo"), QVariant::fromValue(Currency::parse(QStringLiteral("1234567.8901"))));
  q.Exec();
  EXPECT_THROW(q.SetParam(QStringLiteral("ALTRO"), 1), EZqError);

  TZqQuery r;
  r.SetSQL(QStringLiteral("SELECT NOME, IMPORTO FROM TPROVA WHERE ID = :ID AND NOME <> ':ID' AND ID = :id"));
  EXPECT_EQ(r.ParamNames(), QStringList{QStringLiteral("ID")});
  r.SetParam(QStringLiteral("id"), 1);
  r.Exec();
  ASSERT_TRUE(r.Next());
  EXPECT_EQ(r.Value(0).toString(), QStringLiteral("O'Brien ':X' -- non è un commento"));
  EXPECT_EQ(Currency::fromVariant(r.Value(1)).toString(4), QStringLiteral("1234567.8901"));
}

// The driver hands a scaled number to the engine through a double: amounts
// past some 225 billion euros reach the archive exactly as they were, at the
// column's four or two decimals, or are refused; never changed on the way.
TEST_F(ConnectionTest, LargeAmountsReachTheArchiveExactlyOrAreRefused) {
  Conn().ExecSql(QStringLiteral("CREATE TABLE TCENTESIMI (ID INTEGER NOT NULL PRIMARY KEY, IMPORTO NUMERIC(18,2))"));
  const struct {
    const char *table;
    const char *amount;
    const char *stored; // nullptr: refused
  } cases[] = {
      {"TPROVA", "742172897207.31", "742172897207.3100"}, // went in as 742172897207.3102
      {"TPROVA", "-742172897207.31", "-742172897207.3100"},
      {"TPROVA", "290245494695.53", "290245494695.5300"},
      {"TPROVA", "999999999999.99", "999999999999.9900"},
      {"TPROVA", "1000000000000", "1000000000000.0000"},
      {"TPROVA", "999999999999.9999", nullptr}, // no double carries it
      {"TCENTESIMI", "742172897207.31", "742172897207.31"},
      {"TCENTESIMI", "999999999999.9999", "1000000000000.00"}, // rounded to the column's cents
  };
  int id = 0;
  for (const auto &c : cases) {
    ++id;
    TZqQuery q;
    q.SetSQL(QStringLiteral("INSERT INTO %1 (ID, IMPORTO) VALUES (:ID, :IMPORTO)").arg(QLatin1String(c.table)));
    q.SetParam(QStringLiteral("ID"), id);
    q.SetParam(QStringLiteral("IMPORTO"), QVariant::fromValue(Currency::parse(QLatin1String(c.amount))));
    if (!c.stored) {
      try {
        q.Exec();
        ADD_FAILURE() << "changed on the way: " << c.amount;
      } catch (const EZqDatabaseError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("non può essere registrato esattamente"))) << e.what();
      }
      continue;
    }
    q.Exec();
    TZqQuery r;
    // The archive's own figure, as text: the driver reads a scaled number back through a double as well.
    r.SetSQL(QStringLiteral("SELECT CAST(IMPORTO AS VARCHAR(40)) FROM %1 WHERE ID = :ID").arg(QLatin1String(c.table)));
    r.SetParam(QStringLiteral("ID"), id);
    r.Exec();
    ASSERT_TRUE(r.Next());
    EXPECT_EQ(r.Value(0).toString(), QLatin1String(c.stored)) << c.table << " " << c.amount;
  }
}

// An amount reaches a scaled column as the figure it is, at the column's
// decimals, and a text column as its text with four decimals.
TEST_F(ConnectionTest, AmountsReachScaledAndTextColumnsAsTheyAre) {
  Conn().ExecSql(QStringLiteral(
      "CREATE TABLE TIMPORTI (ID INTEGER NOT NULL PRIMARY KEY, QUATTRO NUMERIC(18,4), DUE NUMERIC(18,2), "
      "TESTO VARCHAR(30))"));
  const struct {
    const char *amount, *quattro, *due, *testo;
  } cases[] = {
      {"0.0001", "0.0001", "0.00", "0.0001"},           {"0.1", "0.1000", "0.10", "0.1000"},
      {"1234.56", "1234.5600", "1234.56", "1234.5600"}, {"-0.01", "-0.0100", "-0.01", "-0.0100"},
      {"19.99", "19.9900", "19.99", "19.9900"},         {"1234567.8901", "1234567.8901", "1234567.89", "1234567.8901"},
  };
  TZqTransaction tr;
  tr.Start();
  TZqQuery q;
  q.SetSQL(QStringLiteral("INSERT INTO TIMPORTI (ID, QUATTRO, DUE, TESTO) VALUES (:ID, :IMPORTO, :IMPORTO, :IMPORTO)"));
  int id = 0;
  for (const auto &c : cases) {
    q.SetParam(QStringLiteral("ID"), ++id);
    q.SetParam(QStringLiteral("IMPORTO"), QVariant::fromValue(Currency::parse(QLatin1String(c.amount))));
    q.Exec();
  }
  tr.Commit();
  TZqQuery r;
  r.SetSQL(
      QStringLiteral("SELECT CAST(QUATTRO AS VARCHAR(40)), CAST(DUE AS VARCHAR(40)), TESTO FROM TIMPORTI ORDER BY ID"));
  r.Exec();
  for (const auto &c : cases) {
    ASSERT_TRUE(r.Next());
    EXPECT_EQ(r.Value(0).toString(), QLatin1String(c.quattro)) << c.amount;
    EXPECT_EQ(r.Value(1).toString(), QLatin1String(c.due)) << c.amount;
    EXPECT_EQ(r.Value(2).toString(), QLatin1String(c.testo)) << c.amount;
  }
}

TEST_F(ConnectionTest, GeneratorsAndTableIds) {
  Conn().ExecSql(QStringLiteral("CREATE GENERATOR GEN_PROVA"));
  EXPECT_EQ(Conn().GenerateID(QStringLiteral("GEN_PROVA")), 1);
  EXPECT_EQ(Conn().GenerateID(QStringLiteral("GEN_PROVA")), 2);
  EXPECT_THROW(Conn().GenerateID(QStringLiteral("GEN_PROVA; DROP TABLE TPROVA")), EZqError);
  // Each table takes its ids from the generator named like it, office rows from 1000000.
  EXPECT_THROW(Conn().NextTableId(QStringLiteral("TPROVA")), EZqDatabaseError);
  Conn().ExecSql(QStringLiteral("CREATE SEQUENCE TPROVA START WITH 999999"));
  const qint64 a = Conn().NextTableId(QStringLiteral("TPROVA"));
  const qint64 b = Conn().NextTableId(QStringLiteral("TPROVA"));
  EXPECT_GE(a, 1000000);
  EXPECT_GT(b, a);
}

TEST_F(ConnectionTest, ColumnsByNameFollowTheStatementText) {
  insert(1);
  TZqQuery q;
  q.SetSQL(QStringLiteral("SELECT ID, IMPORTO FROM TPROVA"));
  for (int round = 0; round < 2; ++round) {
    q.Exec();
    ASSERT_TRUE(q.Next());
    EXPECT_EQ(q.Value(QStringLiteral("ID")).toInt(), 1);
  }
  // Another text: its own columns, not those of the previous one.
  q.SetSQL(QStringLiteral("SELECT NOME FROM TPROVA"));
  q.Exec();
  ASSERT_TRUE(q.Next());
  EXPECT_EQ(q.Value(QStringLiteral("NOME")).toString(), QStringLiteral("riga 1"));
  EXPECT_THROW(q.Value(QStringLiteral("ID")), EZqError);
}

TEST_F(ConnectionTest, EveryOutermostTransactionAndTheTimeBetweenHaveTheirOwnSerial) {
  quint64 first = 0;
  {
    TZqTransaction outer;
    outer.Start();
    first = Conn().TransactionSerial();
    TZqTransaction inner;
    inner.Start();
    EXPECT_EQ(Conn().TransactionSerial(), first);
    inner.Commit();
    outer.Commit();
  }
  // Outside the transaction is another time, and so is the next transaction.
  const quint64 outside = Conn().TransactionSerial();
  EXPECT_NE(outside, first);
  TZqTransaction next;
  next.Start();
  EXPECT_NE(Conn().TransactionSerial(), first);
  EXPECT_NE(Conn().TransactionSerial(), outside);
}

// Inside a transaction a statement let go by one query serves the next query of the same
// text, with its own parameters and rows; two queries open at once each have their own; after
// the transaction a new one is prepared again and sees what was committed.
TEST_F(ConnectionTest, AStatementServesAgainInsideItsTransaction) {
  auto nome = [](int id) {
    TZqQuery q;
    q.SetSQL(QStringLiteral("SELECT NOME FROM TPROVA WHERE ID = :ID"));
    q.SetParam(QStringLiteral("ID"), id);
    q.Exec();
    return q.Next() ? q.Value(QStringLiteral("NOME")).toString() : QString();
  };
  {
    TZqTransaction tr;
    tr.Start();
    for (int id = 1; id <= 3; ++id) {
      insert(id);
      EXPECT_EQ(nome(id), QStringLiteral("riga %1").arg(id));
    }
    EXPECT_EQ(nome(9), QString());
    TZqQuery a, b;
    for (TZqQuery *q : {&a, &b})
      q->SetSQL(QStringLiteral("SELECT ID FROM TPROVA WHERE ID >= :ID ORDER BY ID"));
    a.SetParam(QStringLiteral("ID"), 1);
    b.SetParam(QStringLiteral("ID"), 2);
    a.Exec();
    b.Exec();
    ASSERT_TRUE(a.Next());
    ASSERT_TRUE(b.Next());
    EXPECT_EQ(a.Value(0).toInt(), 1);
    EXPECT_EQ(b.Value(0).toInt(), 2);
    ASSERT_TRUE(a.Next());
    EXPECT_EQ(a.Value(0).toInt(), 2);
    tr.Commit();
  }
  EXPECT_EQ(nome(2), QStringLiteral("riga 2"));
  {
    TZqTransaction tr;
    tr.Start();
    insert(4);
    EXPECT_EQ(nome(4), QStringLiteral("riga 4"));
  }
  // Rolled back: gone, and the statements of that transaction with it.
  EXPECT_EQ(nome(4), QString());
  EXPECT_EQ(count(), 3);
}

// Within one transaction every text is prepared once, whoever runs it: two
// long-lived holders of the same statement (two modules), a write, a generator
// and the savepoints of nested scopes opened again and again. The figures stay
// those of each holder's own parameters, and a nested scope that fails still
// undoes only its own work.
TEST_F(ConnectionTest, OneTransactionPreparesEachTextOnce) {
  TZqQuery a, b, write;
  for (TZqQuery *q : {&a, &b})
    q->SetSQL(QStringLiteral("SELECT NOME FROM TPROVA WHERE ID = :ID"));
  write.SetSQL(QStringLiteral("UPDATE TPROVA SET IMPORTO = :IMPORTO WHERE ID >= :ID AND ID < 10"));
  auto nome = [](TZqQuery &q, int id) {
    q.SetParam(QStringLiteral("ID"), id);
    q.Exec();
    const QString value = q.Next() ? q.Value(0).toString() : QString();
    q.Release();
    return value;
  };
  Conn().ExecSql(QStringLiteral("CREATE SEQUENCE GPROVA"));
  TZqTransaction tr;
  tr.Start();
  for (int id = 1; id <= 3; ++id)
    insert(id);
  const quint64 start = Conn().Preparations();
  qint64 lastId = 0;
  for (int round = 0; round < 3; ++round) {
    const qint64 id = Conn().GenerateID(QStringLiteral("GPROVA"));
    EXPECT_EQ(id, lastId + 1);
    lastId = id;
    EXPECT_EQ(nome(a, 1), QStringLiteral("riga 1"));
    EXPECT_EQ(nome(b, 2), QStringLiteral("riga 2"));
    write.SetParam(QStringLiteral("IMPORTO"), QVariant::fromValue(Currency::parse(QStringLiteral("1.5"))));
    write.SetParam(QStringLiteral("ID"), 2);
    write.Exec();
    EXPECT_EQ(write.RowsAffected(), 2);
    {
      TZqTransaction inner;
      inner.Start();
      insert(10 + round);
      if (round == 1) {
        inner.Rollback();
      } else {
        inner.Commit();
      }
    }
  }
  // The select (for both holders), the update, the generator and the
  // savepoint's three statements (taken, released, rolled back to); the insert
  // was prepared before.
  EXPECT_EQ(Conn().Preparations() - start, 6u);
  const quint64 afterFirst = Conn().Preparations();
  EXPECT_EQ(nome(a, 11), QString());
  EXPECT_EQ(nome(b, 12), QStringLiteral("riga 12"));
  EXPECT_EQ(Conn().Preparations(), afterFirst);
  tr.Commit();
  EXPECT_EQ(count(), 5);
}

// A query kept by a long-lived module and executed again, outside and inside a
// transaction, reads what the archive holds then: the changes written since
// (here, by another desk), not the archive as it was at its first execution.
TEST_F(ConnectionTest, AKeptQueryExecutedAgainSeesTheLaterChanges) {
  insert(1);
  TZqQuery kept;
  kept.SetSQL(QStringLiteral("SELECT NOME FROM TPROVA WHERE ID = :ID"));
  kept.SetParam(QStringLiteral("ID"), 1);
  auto nome = [&kept] {
    kept.Exec();
    return kept.Next() ? kept.Value(0).toString() : QString();
  };
  EXPECT_EQ(nome(), QStringLiteral("riga 1"));
  TZqConnection otherDesk;
  otherDesk.Open(DatabaseName(), paveno::test::DbUser(), paveno::test::DbPassword());
  otherDesk.ExecSql(QStringLiteral("UPDATE TPROVA SET NOME = 'cambiata' WHERE ID = 1"));
  EXPECT_EQ(nome(), QStringLiteral("cambiata"));
  {
    TZqTransaction tr;
    tr.Start();
    insert(2);
    kept.SetParam(QStringLiteral("ID"), 2);
    EXPECT_EQ(nome(), QStringLiteral("riga 2")); // the transaction's own row
    tr.Commit();
  }
  otherDesk.ExecSql(QStringLiteral("UPDATE TPROVA SET NOME = 'di nuovo' WHERE ID = 2"));
  otherDesk.Close();
  EXPECT_EQ(nome(), QStringLiteral("di nuovo"));
}

// The columns of a statement text are described once and serve the later
// transactions: a money column stays money. A change of the table's structure,
// made through a query or straight on the connection, is seen by the next
// statement of the same text: the wider name, then the added column.
TEST_F(ConnectionTest, AResultDescribedOnceServesUntilTheTableChanges) {
  insert(1);
  auto leggi = [] {
    TZqClientDataSet ds;
    TZqTransaction tr;
    tr.Start();
    TZqQuery q;
    q.SetSQL(QStringLiteral("SELECT * FROM TPROVA"));
    q.OpenInto(ds);
    tr.Commit();
    QStringList out;
    for (const TZqFieldDef &def : ds.FieldDefs())
      out << QStringLiteral("%1 %2 %3").arg(def.name).arg(int(def.type)).arg(def.size);
    return out.join(QLatin1Char(','));
  };
  const QString money = QString::number(int(TZqFieldType::Currency));
  const QString text = QString::number(int(TZqFieldType::String));
  const QString id = QStringLiteral("ID %1 0").arg(int(TZqFieldType::Integer));
  const QString first = leggi();
  EXPECT_EQ(first, QStringLiteral("%1,NOME %2 40,IMPORTO %3 0").arg(id, text, money));
  EXPECT_EQ(leggi(), first);
  {
    TZqQuery alter;
    alter.SetSQL(QStringLiteral("ALTER TABLE TPROVA ALTER NOME TYPE VARCHAR(80)"));
    alter.Exec();
  }
  EXPECT_EQ(leggi(), QStringLiteral("%1,NOME %2 80,IMPORTO %3 0").arg(id, text, money));
  Conn().ExecSql(QStringLiteral("ALTER TABLE TPROVA ADD ALIQUOTA NUMERIC(9,2)"));
  EXPECT_EQ(leggi(), QStringLiteral("%1,NOME %2 80,IMPORTO %3 0,ALIQUOTA %3 0").arg(id, text, money));
}

TEST_F(ConnectionTest, AProcedureWithoutResultHasNoRows) {
  Conn().ExecSql(QStringLiteral("CREATE PROCEDURE PNULLA AS BEGIN EXIT; END"));
  TZqQuery q;
  q.SetSQL(QStringLiteral("EXECUTE PROCEDURE PNULLA"));
  q.Exec();
  EXPECT_FALSE(q.Next());
}

// What a run keeps while nothing is written (the days for tax of a variation)
// trusts this count: a write that is not counted leaves a stale figure.
TEST_F(ConnectionTest, EveryStatementThatMayWriteCountsAsAChange) {
  TZqTransaction tr;
  tr.Start();
  quint64 before = Conn().Changes();
  EXPECT_EQ(count(), 0);
  EXPECT_EQ(Conn().Changes(), before) << "a read";
  insert(1);
  EXPECT_EQ(Conn().Changes(), before + 1) << "an INSERT";
  // A block that writes and returns a row is a read to the driver.
  before = Conn().Changes();
  TZqQuery block;
  block.SetSQL(QStringLiteral("EXECUTE BLOCK (N INTEGER = :ID) RETURNS (FATTO INTEGER) AS BEGIN "
                              "INSERT INTO TPROVA (ID, NOME) VALUES (:\"N\", 'blocco'); FATTO = 1; SUSPEND; END"));
  block.SetParam(QStringLiteral("ID"), 2);
  block.Exec();
  ASSERT_TRUE(block.Next());
  EXPECT_EQ(block.Value(0).toInt(), 1);
  EXPECT_EQ(Conn().Changes(), before + 1) << "a block returning rows";
  EXPECT_EQ(count(), 2);
  before = Conn().Changes();
  tr.Rollback();
  EXPECT_EQ(Conn().Changes(), before + 1) << "a rollback";
}

TEST(Connection, FailuresSayWhatAndWhere) {
  TZqConnection c;
  try {
    c.Open(QStringLiteral("/non/esiste/zun.fdb"));
    FAIL();
  } catch (const EZqDatabaseError &e) {
    EXPECT_TRUE(e.message().contains(QStringLiteral("/non/esiste/zun.fdb"))) << qPrintable(e.message());
  }
  try {
    c.Open(QStringLiteral("127.0.0.1/1:/tmp/zun.fdb"));
    FAIL();
  } catch (const EZqDatabaseError &e) {
    EXPECT_TRUE(e.message().startsWith(QStringLiteral("Impossibile aprire il database"))) << qPrintable(e.message());
  }
  EXPECT_FALSE(c.Connected());
  EXPECT_TRUE(TZqConnection::IsLocalPath(QStringLiteral("/var/db/zun.fdb")));
  EXPECT_FALSE(TZqConnection::IsLocalPath(QStringLiteral("server:/var/db/zun.fdb")));
  EXPECT_FALSE(TZqConnection::IsLocalPath(QStringLiteral("server/3051:/var/db/zun.fdb")));
}

TEST(SqlScript, SplitsOnTerminatorsKeepingLiteralsAndProcedures) {
  const QString script = QStringLiteral("-- a comment; with a semicolon\n"
                                        "CREATE TABLE A (S VARCHAR(10));\n"
                                        "INSERT INTO A VALUES ('x;y');  /* ; */\n"
                                        "SET TERM ^ ;\n"
                                        "CREATE PROCEDURE P AS BEGIN EXIT; END^\n"
                                        "SET TERM ; ^\n"
                                        "INSERT INTO A VALUES ('it''s');");
  const auto st = zqSplitSqlScript(script);
  ASSERT_EQ(st.size(), 4);
  EXPECT_EQ(st[0].text, QStringLiteral("CREATE TABLE A (S VARCHAR(10))"));
  EXPECT_EQ(st[0].line, 2);
  EXPECT_EQ(st[1].text, QStringLiteral("INSERT INTO A VALUES ('x;y')"));
  EXPECT_EQ(st[2].text, QStringLiteral("CREATE PROCEDURE P AS BEGIN EXIT; END"));
  EXPECT_EQ(st[3].text, QStringLiteral("INSERT INTO A VALUES ('it''s')"));
  EXPECT_EQ(st[3].line, 7);
}

// The engine counts lines from the start of the statement it was given, and
// names impossible ones when a block is cancelled: a message names lines of the file.
TEST(SqlScript, TheEngineLinesBecomeLinesOfTheFile) {
  const struct {
    const char *engine;
    int first, count;
    const char *said;
  } cases[] = {
      {"Token unknown - line 2, column 5\n-X", 10, 3, "Token unknown - line 11, column 5\n-X"},
      {"At block line: 3, col: 9", 4, 3, "At block line: 6, col: 9"},
      {"operation was cancelled\nAt block line: 1663952128, col: 1", 7, 1, "operation was cancelled\nAt block line: ?"},
      {"At line 0, column 1", 1, 1, "At line ?"},
      {"senza riga", 5, 1, "senza riga"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(zqEngineLinesInSource(QString::fromUtf8(c.engine), c.first, c.count), QString::fromUtf8(c.said))
        << c.engine;
}

TEST(DatabaseBuilder, RefusesAnExistingFileAndRemovesAHalfCreatedOne) {
  QTemporaryDir dir;
  const QString existing = dir.filePath(QStringLiteral("esiste.fdb"));
  {
    QFile f(existing);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("dati preziosi");
  }
  try {
    TZqDatabaseBuilder::CreateFromManifest(existing, QStringLiteral(PAVENO_DB_MANIFEST));
    FAIL();
  } catch (const EZqDatabaseError &e) {
    EXPECT_TRUE(e.message().contains(existing)) << qPrintable(e.message());
  }
  QFile f(existing);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("dati preziosi"));

  // A manifest whose second script fails leaves no database behind.
  const QString manifest = dir.filePath(QStringLiteral("manifest.txt"));
  auto write = [&](const QString &name, const QByteArray &text) {
    QFile w(dir.filePath(name));
    ASSERT_TRUE(w.open(QIODevice::WriteOnly));
    w.write(text);
  };
  write(QStringLiteral("manifest.txt"), "ddl uno.sql\ndata due.sql\n");
  write(QStringLiteral("uno.sql"), "CREATE TABLE A (N INTEGER);\n");
  write(QStringLiteral("due.sql"), "INSERT INTO A VALUES (1);\nINSERT INTO NESSUNA VALUES (2);\n");
  const QString target = dir.filePath(QStringLiteral("nuovo.fdb"));
  try {
    TZqDatabaseBuilder::CreateFromManifest(target, manifest);
    FAIL();
  } catch (const EZqDatabaseError &e) {
    EXPECT_TRUE(e.message().contains(QStringLiteral("due.sql, riga 2"))) << qPrintable(e.message());
  }
  EXPECT_FALSE(QFile::exists(target));
}

} // namespace

// Indexes are made while their tables are empty, so the engine knows nothing of
// their selectivity until it is measured again: a new archive is measured once
// its reference rows are in, a start measures it again once a day, and a
// refresh follows the rows added since. A table of a few rows is not measured:
// its figures would misguide the engine once it has grown.
TEST_F(ConnectionTest, IndexSelectivityFollowsTheRowsOfTheArchive) {
  const auto selettivita = [](const QString &indice) {
    TZqQuery q;
    q.SetSQL(QStringLiteral("SELECT RDB$STATISTICS FROM RDB$INDICES WHERE RDB$INDEX_NAME = :N"));
    q.SetParam(QStringLiteral("N"), indice);
    q.Exec();
    EXPECT_TRUE(q.Next()) << indice.toStdString();
    return q.Value(0).toDouble();
  };
  const auto righe = [this](int dal, int al) {
    Conn().ExecSql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = %1; BEGIN WHILE (I <= %2) DO BEGIN "
                                  "INSERT INTO TPROVA (ID, NOME) VALUES (:I, 'riga ' || :I); I = I + 1; END END")
                       .arg(dal)
                       .arg(al));
  };
  // The municipalities of the reference rows, measured when the archive was built.
  EXPECT_GT(selettivita(QStringLiteral("PK_COM")), 0.0);
  // The demo school's few payroll records are not.
  EXPECT_EQ(selettivita(QStringLiteral("IX_ACOM_IANAPERID")), 0.0);
  Conn().ExecSql(QStringLiteral("CREATE INDEX IX_PROVA_NOME ON TPROVA (NOME)"));
  righe(1, 999);
  ASSERT_TRUE(TZqDatabaseBuilder::RefreshIndexStatistics(Conn()));
  EXPECT_EQ(selettivita(QStringLiteral("IX_PROVA_NOME")), 0.0);
  righe(1000, 1000);
  // The archive was measured today: a start measures it again only on another day.
  ASSERT_TRUE(TZqDatabaseBuilder::RefreshIndexStatisticsDaily(Conn()));
  EXPECT_EQ(selettivita(QStringLiteral("IX_PROVA_NOME")), 0.0);
  Conn().ExecSql(
      QStringLiteral("ALTER SEQUENCE %1 RESTART WITH 20000101").arg(TZqDatabaseBuilder::StatisticsDayGenerator()));
  ASSERT_TRUE(TZqDatabaseBuilder::RefreshIndexStatisticsDaily(Conn()));
  EXPECT_NEAR(selettivita(QStringLiteral("IX_PROVA_NOME")), 1.0 / 1000, 1e-7);
  righe(1001, 1250);
  ASSERT_TRUE(TZqDatabaseBuilder::RefreshIndexStatistics(Conn()));
  EXPECT_NEAR(selettivita(QStringLiteral("IX_PROVA_NOME")), 1.0 / 1250, 1e-7);
}
