#include "PavenoTest.h"
#include "ZqQuery.h"

#include <QFile>
#include <QProcess>

namespace {

class TarnixTest : public DbTest {
protected:
  int run(const QByteArray &procedure, QString *errors = nullptr, const QString &password = QString()) {
    const QString file = m_dir.filePath(QStringLiteral("2025_AGG_4.ufp"));
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(procedure);
    f.close();
    // The runner opens the database itself: ours must let go of it meanwhile.
    Conn().Close();
    QProcess p;
    // The credentials in the environment, as the program passes them.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ISC_USER"), paveno::test::DbUser());
    env.insert(QStringLiteral("ISC_PASSWORD"), password.isNull() ? paveno::test::DbPassword() : password);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(PAVENO_BINARY_DIR "/bin/tarnix"),
            {file, QStringLiteral("/batch"), QStringLiteral("/conn"), DatabaseName()});
    EXPECT_TRUE(p.waitForFinished(60000));
    if (errors)
      *errors = QString::fromUtf8(p.readAllStandardError());
    Reopen();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  }
  int rows() {
    TZqQuery q;
    q.SetSQL(QStringLiteral("SELECT COUNT(*) FROM TPROC"));
    q.Exec();
    q.Next();
    return q.Value(0).toInt();
  }
};

TEST_F(TarnixTest, RunsAllOrNothing) {
  Conn().ExecSql(QStringLiteral("CREATE TABLE TPROC (N INTEGER NOT NULL PRIMARY KEY)"));
  EXPECT_EQ(run("INSERT INTO TPROC VALUES (1);\nINSERT INTO TPROC VALUES (2);\n"), 0);
  EXPECT_EQ(rows(), 2);

  QString errors;
  EXPECT_EQ(run("INSERT INTO TPROC VALUES (3);\nINSERT INTO TPROC VALUES (1);\n", &errors), 1);
  EXPECT_EQ(rows(), 2) << "the first statement of a failed file must be rolled back";
  EXPECT_TRUE(errors.contains(QStringLiteral("2025_AGG_4.ufp, riga 2"))) << qPrintable(errors);
}

// A file that would commit half of itself, or have the engine write files or
// load code of its own choosing, is refused before its first statement runs.
TEST_F(TarnixTest, RefusesStatementsThatBreakAllOrNothingOrReachOutside) {
  Conn().ExecSql(QStringLiteral("CREATE TABLE TPROC (N INTEGER NOT NULL PRIMARY KEY)"));
  const struct {
    const char *statement;
    int line;
  } refused[] = {
      {"COMMIT", 2},
      {"commit work", 2},
      {"ROLLBACK", 2},
      {"SET TRANSACTION READ COMMITTED", 2},
      {"SET TERM ^ ;\nEXECUTE BLOCK AS BEGIN\n IN AUTONOMOUS TRANSACTION DO INSERT INTO TPROC VALUES (9);\nEND^\n"
       "SET TERM ; ^",
       3},
      {"EXECUTE BLOCK AS BEGIN EXECUTE STATEMENT 'INSERT INTO TPROC VALUES (9)' WITH AUTONOMOUS TRANSACTION; END", 2},
      {"CREATE SHADOW 1 'ombra.fdb'", 2},
      {"ALTER DATABASE ADD DIFFERENCE FILE 'delta.fdb'", 2},
      {"ALTER DATABASE BEGIN BACKUP", 2},
      {"EXECUTE BLOCK AS BEGIN EXECUTE STATEMENT 'ALTER DATABASE BEGIN BACKUP'; END", 2},
      {"CREATE TABLE TEST EXTERNAL FILE '/tmp/esterna.txt' (R CHAR(10))", 2},
      {"DECLARE EXTERNAL FUNCTION F INTEGER RETURNS INTEGER BY VALUE ENTRY_POINT 'abs' MODULE_NAME 'libc.so.6'", 2},
      {"EXECUTE BLOCK AS BEGIN EXECUTE STATEMENT 'SELECT 1 FROM RDB$DATABASE' ON EXTERNAL 'altro.fdb'; END", 2},
  };
  for (const auto &c : refused) {
    QString errors;
    const QByteArray file =
        QByteArray("INSERT INTO TPROC VALUES (1);\n") + c.statement + ";\nINSERT INTO TPROC VALUES (2);\n";
    EXPECT_EQ(run(file, &errors), 1) << c.statement;
    EXPECT_EQ(rows(), 0) << c.statement;
    EXPECT_TRUE(errors.contains(QStringLiteral("2025_AGG_4.ufp, riga %1: istruzione non ammessa").arg(c.line)))
        << qPrintable(errors);
  }
  // Savepoints stay inside the transaction, and words in texts are data.
  QString errors;
  EXPECT_EQ(run("SAVEPOINT S1;\nINSERT INTO TPROC VALUES (1);\nROLLBACK TO SAVEPOINT S1;\n"
                "INSERT INTO TPROC VALUES (2);\nROLLBACK WORK TO S1;\n"
                "INSERT INTO TPROC SELECT 3 FROM RDB$DATABASE WHERE 'COMMIT; ALTER' <> 'ROLLBACK';\n",
                &errors),
            0)
      << qPrintable(errors);
  EXPECT_EQ(rows(), 1);
}

// On a server the runner needs the login's password: without the right one it
// applies nothing and says why.
TEST_F(TarnixTest, OnAServerTheWrongPasswordAppliesNothing) {
  if (!paveno::test::ServerRun())
    GTEST_SKIP() << "only on a server";
  Conn().ExecSql(QStringLiteral("CREATE TABLE TPROC (N INTEGER NOT NULL PRIMARY KEY)"));
  QString errors;
  EXPECT_EQ(run("INSERT INTO TPROC VALUES (1);\n", &errors, QStringLiteral("sbagliata")), 1);
  EXPECT_EQ(rows(), 0);
  EXPECT_FALSE(errors.isEmpty());
  EXPECT_EQ(run("INSERT INTO TPROC VALUES (1);\n"), 0);
  EXPECT_EQ(rows(), 1);
}

} // namespace

namespace {

// The template an office fills to load a table of the school agreement: left as
// delivered it writes nothing; filled in, it gives the table, its columns (the
// salary by seniority band and the I.I.S.) and one amount per qualification and
// column, as the agreement window and the salary help read them.
TEST_F(TarnixTest, TheAgreementTemplateLoadsATableOnlyOnceFilledIn) {
  QFile f(QStringLiteral(PAVENO_SOURCE_DIR "/etc/zun/Tarnix/CCNL_MODELLO.ufp"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray modello = f.readAll();
  auto count = [](const char *sql) {
    TZqQuery q;
    q.SetSQL(QString::fromLatin1(sql));
    q.Exec();
    q.Next();
    return q.Value(0).toInt();
  };
  const int tables = count("SELECT COUNT(*) FROM TCCNT_CCNLTABELLE");
  QString errors;
  EXPECT_EQ(run(modello, &errors), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM TCCNT_CCNLTABELLE"), tables);
  EXPECT_FALSE(errors.isEmpty());

  QByteArray compilato = modello;
  compilato.replace("<AAAA-MM-GG>", "2024-01-01").replace("<DESCRIZIONE>", "CCNL 2022-2024 dal 01/01/2024");
  compilato.replace("<IMPORTO>", "24123.45");
  ASSERT_EQ(run(compilato, &errors), 0) << qPrintable(errors);
  EXPECT_EQ(count("SELECT COUNT(*) FROM TCCNT_CCNLTABELLE WHERE DSTART = '2024-01-01'"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM TCCNA_CCNLCOLONNE A JOIN TCCNT_CCNLTABELLE T ON T.ICCNTID = A.ICCNTID "
                  "WHERE T.DSTART = '2024-01-01'"),
            7);
  // Every qualification of the system has its seven amounts.
  EXPECT_EQ(count("SELECT COUNT(*) FROM TCCNL_CCNLIMPORTI L JOIN TCCNA_CCNLCOLONNE A ON A.ICCNAID = L.ICCNAID JOIN "
                  "TCCNT_CCNLTABELLE T ON T.ICCNTID = A.ICCNTID WHERE T.DSTART = '2024-01-01'"),
            7 * count("SELECT COUNT(*) FROM TQAR_QUALIFICHE"));
  // Qualification 3, 12 years of seniority: the band from 9 to 14.
  EXPECT_EQ(count("SELECT CAST(L.FCCNLIMPORTO * 100 AS INTEGER) FROM TCCNL_CCNLIMPORTI L JOIN TCCNA_CCNLCOLONNE A ON "
                  "A.ICCNAID = L.ICCNAID JOIN TCCNT_CCNLTABELLE T ON T.ICCNTID = A.ICCNTID WHERE T.DSTART = "
                  "'2024-01-01' AND L.IQARID = 3 AND A.ICOMRID = 10001 AND 12 BETWEEN A.ICCNAANZIANITADA AND "
                  "A.ICCNAANZIANITAA"),
            2412345);
}

} // namespace
