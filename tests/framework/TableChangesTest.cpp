// Which tables the connection's own work may have changed: a kept copy of a
// table's rows is served again only while no write since could have reached
// that table, directly, through a trigger or a cascading foreign key, or
// through a statement that names no table.
#include "PavenoTest.h"
#include "ZqConnection.h"
#include "ZqQuery.h"
#include "ZqTableChanges.h"
#include "ZqTransaction.h"

namespace {

TEST(TableChanges, TheTableAPlainWriteNames) {
  const QString block = QStringLiteral("EXECUTE BLOCK (P0_0 TYPE OF COLUMN T.ID = :P0_0, P1_0 TYPE OF COLUMN T.ID = "
                                       ":P1_0)\nAS\nBEGIN\nINSERT INTO T (ID, K) VALUES (:\"P0_0\", 7);\nINSERT INTO T "
                                       "(ID, K) VALUES (:\"P1_0\", 7);\nEND");
  const struct {
    QString sql, table;
  } cases[] = {
      {QStringLiteral("INSERT INTO TACOM_COMPENSI (IACOMID) VALUES (:ID)"), QStringLiteral("TACOM_COMPENSI")},
      {QStringLiteral("-- A row (of the test).\nINSERT INTO T (A) /* a note (any) */ VALUES (:A)"),
       QStringLiteral("T")},
      {QStringLiteral("-- the row\nupdate tregs_registrostip set X = COALESCE(?, 0) where Y = ?"),
       QStringLiteral("TREGS_REGISTROSTIP")},
      {QStringLiteral("DELETE FROM \"Misto\" WHERE ID IN (1, 2)"), QStringLiteral("Misto")},
      {QStringLiteral("UPDATE OR INSERT INTO T (A) VALUES (1) MATCHING (A)"), QStringLiteral("T")},
      {QStringLiteral("MERGE INTO T USING S ON T.A = S.A WHEN MATCHED THEN UPDATE SET B = S.B"), QStringLiteral("T")},
      {block, QStringLiteral("T")},
      // Nothing known: procedures and functions of the archive may write anywhere.
      {QStringLiteral("EXECUTE PROCEDURE PYSETGETID('T', 1)"), QString()},
      {QStringLiteral("INSERT INTO T (A) SELECT L_ICNTID FROM PYSETGETID('T', 1)"), QString()},
      {QStringLiteral("UPDATE T SET A = MIA_FUNZIONE(B)"), QString()},
      {QStringLiteral("SELECT * FROM T"), QString()},
      {QStringLiteral("RELEASE SAVEPOINT ZQ_SP1"), QString()},
      {QString(block).replace(QStringLiteral("7);\nEND"), QStringLiteral("7);\nDELETE FROM U;\nEND")), QString()},
      {QString(block).replace(QStringLiteral(", 7);\nEND"), QStringLiteral(", 'x');\nEND")), QString()},
      {QString(block).replace(QStringLiteral("7);\nEND"), QStringLiteral("7); DELETE FROM T;\nEND")), QString()},
  };
  for (const auto &c : cases)
    EXPECT_EQ(zqchanges::WrittenTable(c.sql), c.table) << c.sql.toStdString();
}

class TableChangesDb : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (HasFatalFailure())
      return;
    for (const char *ddl :
         {"CREATE TABLE TC_PADRE (ID INTEGER NOT NULL PRIMARY KEY)",
          "CREATE TABLE TC_LETTA (ID INTEGER NOT NULL PRIMARY KEY, V INTEGER, RIF INTEGER REFERENCES TC_PADRE (ID) "
          "ON DELETE CASCADE)",
          "CREATE TABLE TC_ALTRA (ID INTEGER NOT NULL PRIMARY KEY, V INTEGER CHECK (V >= 0))",
          "CREATE TABLE TC_SCATTO (ID INTEGER NOT NULL PRIMARY KEY)",
          "CREATE TRIGGER TC_SCATTO_AI FOR TC_SCATTO AFTER INSERT AS BEGIN UPDATE TC_LETTA SET V = NEW.ID; END",
          "INSERT INTO TC_PADRE (ID) VALUES (1)", "INSERT INTO TC_LETTA (ID, V, RIF) VALUES (1, 0, 1)"})
      Conn().ExecSql(QString::fromLatin1(ddl));
  }
  void write(const char *sql) {
    TZqQuery q(&Conn());
    q.SetSQL(QString::fromLatin1(sql));
    q.Exec();
  }
  bool changed(quint64 since) { return zqchanges::TableChangedSince(Conn(), QStringLiteral("TC_LETTA"), since); }
};

TEST_F(TableChangesDb, OnlyWritesThatCanReachTheTableCount) {
  TZqTransaction tr(&Conn());
  tr.Start();
  quint64 since = Conn().Changes();
  EXPECT_FALSE(changed(since));
  write("INSERT INTO TC_ALTRA (ID, V) VALUES (1, 2)");
  write("UPDATE TC_ALTRA SET V = 3 WHERE ID = 1");
  EXPECT_FALSE(changed(since)) << "another table, with a check constraint only";
  const struct {
    const char *what, *sql;
    bool plain;
  } reaching[] = {
      {"the table itself", "UPDATE TC_LETTA SET V = 5", true},
      {"a table whose trigger writes it", "INSERT INTO TC_SCATTO (ID) VALUES (9)", true},
      {"a table it refers to with a cascading rule", "DELETE FROM TC_PADRE WHERE ID = 1", true},
      {"a statement that names no table", "UPDATE TC_ALTRA SET V = 4", false},
  };
  for (const auto &r : reaching) {
    since = Conn().Changes();
    if (r.plain)
      write(r.sql);
    else
      Conn().ExecSql(QString::fromLatin1(r.sql));
    EXPECT_TRUE(changed(since)) << r.what;
  }
  // A savepoint set and undone.
  since = Conn().Changes();
  {
    TZqTransaction inner(&Conn());
    inner.Start();
  }
  EXPECT_TRUE(changed(since));
  tr.Rollback();
  // Outside a transaction other desks' work shows as well.
  since = Conn().Changes();
  EXPECT_TRUE(changed(since));
}

} // namespace
