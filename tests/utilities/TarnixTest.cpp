#include "PavenoTest.h"
#include "ZqQuery.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QThread>

namespace {

// Every line the runner names is a line of the file.
void expectLinesOfTheFile(const QString &errors, int lines) {
  static const QRegularExpression line(QStringLiteral("\\b(?:line|riga):?\\s*(\\d+)"),
                                       QRegularExpression::CaseInsensitiveOption);
  for (auto it = line.globalMatch(errors); it.hasNext();) {
    const qint64 n = it.next().captured(1).toLongLong();
    EXPECT_TRUE(n >= 1 && n <= lines) << "line " << n << " in: " << qPrintable(errors);
  }
}

class TarnixTest : public DbTest {
protected:
  QString write(const QByteArray &procedure) {
    const QString file = m_dir.filePath(QStringLiteral("2025_AGG_4.ufp"));
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(procedure);
    f.close();
    return file;
  }
  // The credentials in the environment, as the program passes them.
  void prepare(QProcess &p, const QString &password = QString()) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ISC_USER"), paveno::test::DbUser());
    env.insert(QStringLiteral("ISC_PASSWORD"), password.isNull() ? paveno::test::DbPassword() : password);
    p.setProcessEnvironment(env);
  }
  QStringList arguments(const QString &file) const {
    return {file, QStringLiteral("/batch"), QStringLiteral("/conn"), DatabaseName()};
  }
  int run(const QByteArray &procedure, QString *errors = nullptr, const QString &password = QString(),
          const QStringList &more = {}) {
    const QString file = write(procedure);
    // The runner opens the database itself: ours must let go of it meanwhile.
    Conn().Close();
    QProcess p;
    prepare(p, password);
    p.start(QStringLiteral(PAVENO_BINARY_DIR "/bin/tarnix"), arguments(file) + more);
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
  QString errors;
  EXPECT_EQ(run("INSERT INTO TPROC VALUES (1);\nINSERT INTO TPROC VALUES (2);\n", &errors), 0) << qPrintable(errors);
  EXPECT_EQ(rows(), 2);

  EXPECT_EQ(run("INSERT INTO TPROC VALUES (3);\nINSERT INTO TPROC VALUES (1);\n", &errors), 1);
  EXPECT_EQ(rows(), 2) << "the first statement of a failed file must be rolled back";
  EXPECT_TRUE(errors.contains(QStringLiteral("2025_AGG_4.ufp, riga 2"))) << qPrintable(errors);

  // A block fails at its fourth line, the sixth of the file: the engine's
  // message names the file's.
  EXPECT_EQ(run("INSERT INTO TPROC VALUES (5);\nSET TERM ^ ;\nEXECUTE BLOCK AS\nDECLARE I INTEGER;\nBEGIN\n"
                "  I = 1 / 0;\nEND^\nSET TERM ; ^\n",
                &errors),
            1);
  EXPECT_EQ(rows(), 2);
  EXPECT_TRUE(errors.contains(QStringLiteral("2025_AGG_4.ufp, riga 3"))) << qPrintable(errors);
  EXPECT_TRUE(errors.contains(QStringLiteral("line: 6,"))) << qPrintable(errors);
  expectLinesOfTheFile(errors, 8);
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

namespace {

// A statement that never ends, after one that writes.
const QByteArray kEndless = "INSERT INTO TPROC VALUES (1);\nSET TERM ^ ;\nEXECUTE BLOCK AS DECLARE I INTEGER = 0;\n"
                            "BEGIN\n  WHILE (1 = 1) DO I = I + 1;\nEND^\nSET TERM ; ^\n";

// The engine is running the endless statement of another attachment. Asked
// on an attachment of its own each time: the monitoring tables are a snapshot
// taken once per transaction.
bool endlessStatementRuns(const QString &database) {
  TZqConnection c;
  c.Open(database, paveno::test::DbUser(), paveno::test::DbPassword());
  QSqlQuery q(c.Db());
  return q.exec(QStringLiteral("SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$STATE = 1 AND MON$ATTACHMENT_ID <> "
                               "CURRENT_CONNECTION AND MON$SQL_TEXT CONTAINING 'WHILE'")) &&
         q.next() && q.value(0).toInt() > 0;
}

// A process that has not ended (a zombie has).
bool alive(pid_t pid) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly))
    return false;
  const QByteArray line = stat.readAll();
  const qsizetype close = line.lastIndexOf(')');
  return close >= 0 && line.mid(close + 2, 1) != "Z";
}

void waitUntilTheEndlessStatementRuns(const QString &database) {
  for (int i = 0; i < 3000 && !endlessStatementRuns(database); ++i)
    QThread::msleep(20);
  ASSERT_TRUE(endlessStatementRuns(database));
}

TEST_F(TarnixTest, AFileThatNeverEndsIsCancelledAtTheTimeLimitAndRolledBack) {
  Conn().ExecSql(QStringLiteral("CREATE TABLE TPROC (N INTEGER NOT NULL PRIMARY KEY)"));
  QString errors;
  EXPECT_EQ(run(kEndless, &errors, QString(), {QStringLiteral("/timeout"), QStringLiteral("1")}), 1);
  EXPECT_EQ(rows(), 0);
  EXPECT_TRUE(errors.contains(QStringLiteral("interrotta: ha superato il tempo massimo di 1 secondo (opzione "
                                             "/timeout). Nessuna modifica del file è stata applicata.")))
      << qPrintable(errors);
  expectLinesOfTheFile(errors, 7);
  // A time limit that is not a number of seconds runs nothing.
  EXPECT_EQ(
      run("INSERT INTO TPROC VALUES (1);\n", &errors, QString(), {QStringLiteral("/timeout"), QStringLiteral("0")}), 2);
  EXPECT_EQ(rows(), 0);
  EXPECT_TRUE(errors.contains(QStringLiteral("Tempo massimo non valido"))) << qPrintable(errors);
}

// Told to stop while a statement runs (SIGTERM, the stop of the program that
// waits for it), the runner cancels the statement in the engine at once.
TEST_F(TarnixTest, AStopRequestCancelsTheRunningStatementAndRollsBack) {
  Conn().ExecSql(QStringLiteral("CREATE TABLE TPROC (N INTEGER NOT NULL PRIMARY KEY)"));
  const QString file = write(kEndless);
  QProcess p;
  prepare(p);
  p.start(QStringLiteral(PAVENO_BINARY_DIR "/bin/tarnix"), arguments(file));
  waitUntilTheEndlessStatementRuns(DatabaseName());
  p.terminate();
  ASSERT_TRUE(p.waitForFinished(60000));
  EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(p.exitCode(), 1);
  const QString errors = QString::fromUtf8(p.readAllStandardError());
  EXPECT_TRUE(errors.contains(QStringLiteral("interrotta su richiesta: nessuna modifica del file è stata applicata")))
      << qPrintable(errors);
  expectLinesOfTheFile(errors, 7);
  EXPECT_EQ(rows(), 0);
}

// The program that waits for the runner is killed: the runner does not go on
// to commit the file on its own.
TEST_F(TarnixTest, WhenTheWaitingProgramIsKilledTheFileIsNotApplied) {
  Conn().ExecSql(QStringLiteral("CREATE TABLE TPROC (N INTEGER NOT NULL PRIMARY KEY)"));
  const QString file = write(kEndless);
  const QString errorsFile = m_dir.filePath(QStringLiteral("tarnix.err"));
  QProcess waiting; // stands for the program: starts the runner and waits for it
  prepare(waiting);
  waiting.start(QStringLiteral("/bin/sh"),
                QStringList{QStringLiteral("-c"),
                            QStringLiteral("\"$0\" \"$@\" 2>\"%1\" & echo $!; wait").arg(errorsFile),
                            QStringLiteral(PAVENO_BINARY_DIR "/bin/tarnix")} +
                    arguments(file));
  ASSERT_TRUE(waiting.waitForReadyRead(60000));
  const pid_t runner = pid_t(waiting.readLine().trimmed().toLongLong());
  ASSERT_GT(runner, 0);
  waitUntilTheEndlessStatementRuns(DatabaseName());
  waiting.kill();
  ASSERT_TRUE(waiting.waitForFinished(60000));
  for (int i = 0; i < 3000 && alive(runner); ++i)
    QThread::msleep(20);
  EXPECT_FALSE(alive(runner)) << "the runner goes on alone";
  EXPECT_EQ(rows(), 0);
  QFile err(errorsFile);
  ASSERT_TRUE(err.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QString::fromUtf8(err.readAll()).contains(QStringLiteral("interrotta su richiesta")));
}

} // namespace
