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
    EXPECT_TRUE(p.waitForFinished(300000));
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

// The line a message names is where the failing statement starts, whatever
// lies before it (comments, texts running over lines, a statement ended on the
// line another starts, Windows line ends, a block), and the engine's own line
// is the file's, comments over lines inside the statement too: the third
// statement starts on line 7 and runs to line 9.
TEST_F(TarnixTest, TheLineNamedIsTheFailingStatementsFirst) {
  Conn().ExecSql(QStringLiteral("CREATE TABLE TPROC (N INTEGER NOT NULL PRIMARY KEY, S VARCHAR(40))"));
  const struct {
    const char *what;
    QByteArray file;
    const char *engineLine; // the engine's own line, turned into the file's
  } cases[] = {
      {"a key twice, after texts and comments over lines, on the line another statement ends",
       "-- passo 4\nINSERT INTO TPROC VALUES (1, 'a'); /* la\n  seconda */ INSERT INTO TPROC VALUES (2, 'b;\n"
       "-- non un commento\n\n\nc'); INSERT INTO TPROC\n  VALUES (1,\n  'd');\n",
       nullptr},
      {"a word the engine does not know on the statement's last line",
       "INSERT INTO TPROC VALUES (1, 'a'); -- uno\n\n\n\n\nINSERT INTO TPROC VALUES (2, 'b');\n"
       "INSERT INTO TPROC /* la\n  terza */ VALUES (3,\n  'd') PIPPO;\n",
       "line 9,"},
      {"Windows line ends",
       "INSERT INTO TPROC VALUES (1, 'a');\r\n\r\n\r\n\r\n\r\nINSERT INTO TPROC VALUES (2, 'b');\r\n"
       "INSERT INTO TPROC\r\n  VALUES (1,\r\n  'd');\r\n",
       nullptr},
      {"a block that fails on its second line",
       "INSERT INTO TPROC VALUES (1, 'a');\nINSERT INTO TPROC VALUES (2, 'b');\nSET TERM ^ ;\n\n-- il blocco\n\n"
       "EXECUTE BLOCK AS DECLARE I INTEGER; BEGIN\n  I = 1 / 0;\nEND^\nSET TERM ; ^\n",
       "line: 8,"},
  };
  for (const auto &c : cases) {
    QString errors;
    EXPECT_EQ(run(c.file, &errors), 1) << c.what;
    EXPECT_EQ(rows(), 0) << c.what;
    EXPECT_TRUE(errors.contains(QStringLiteral("2025_AGG_4.ufp, riga 7: istruzione non eseguita")))
        << c.what << ": " << qPrintable(errors);
    if (c.engineLine)
      EXPECT_TRUE(errors.contains(QLatin1String(c.engineLine))) << c.what << ": " << qPrintable(errors);
    expectLinesOfTheFile(errors, 9);
  }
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

// A text that EXECUTE STATEMENT runs is a statement of the file too: a
// transaction of its own, another database or a library built at run time,
// from texts joined or from a variable, would commit part of a file that then
// fails. The probe's file writes citizenship 9000011 in a transaction of its
// own and then fails: the row must not stay.
TEST_F(TarnixTest, TextsThatExecuteStatementRunsAreCheckedWholeOrRefused) {
  Conn().ExecSql(QStringLiteral("CREATE TABLE TPROC (N INTEGER NOT NULL PRIMARY KEY)"));
  auto citizenship = [] {
    TZqQuery q;
    q.SetSQL(QStringLiteral("SELECT COUNT(*) FROM TCIT_CITTADINANZE WHERE ICITID = 9000011"));
    q.Exec();
    q.Next();
    return q.Value(0).toInt();
  };
  const QByteArray ownTransaction = "'EXECUTE BLOCK AS BEGIN IN AUTONO' || 'MOUS TRANSACTION DO INSERT INTO "
                                    "TCIT_CITTADINANZE (ICITID) VALUES (9000011); END'";
  const struct {
    const char *what;
    QByteArray block;
  } refused[] = {
      {"own transaction from joined texts", "BEGIN\n  EXECUTE STATEMENT " + ownTransaction + ";\nEND"},
      {"own transaction from a variable",
       "DECLARE S VARCHAR(200);\nBEGIN\n  S = " + ownTransaction + ";\n  EXECUTE STATEMENT S;\nEND"},
      {"own transaction from a text in parentheses with a function",
       "BEGIN\n  EXECUTE STATEMENT (UPPER(" + ownTransaction + "));\nEND"},
      {"another database from joined texts",
       "BEGIN\n  EXECUTE STATEMENT 'EXECUTE BLOCK AS BEGIN EXECUTE STATEMENT ''SELECT 1 FROM RDB$DATABASE'' ON "
       "EXTER' || 'NAL ''altro.fdb''; END';\nEND"},
      {"a library from joined texts",
       "BEGIN\n  EXECUTE STATEMENT 'DECLARE EXTER' || 'NAL FUNCTION F INTEGER RETURNS INTEGER BY VALUE "
       "ENTRY_POINT ''abs'' MODULE_NAME ''libc.so.6''';\nEND"},
      {"a comment inside the text hides nothing",
       "BEGIN\n  EXECUTE STATEMENT 'EXECUTE BLOCK AS BEGIN IN AUTONOMOUS --\nTRANSACTION DO INSERT INTO "
       "TCIT_CITTADINANZE (ICITID) VALUES (9000011); END';\nEND"},
  };
  for (const auto &c : refused) {
    QString errors;
    const QByteArray file = "INSERT INTO TPROC VALUES (1);\nSET TERM ^ ;\nEXECUTE BLOCK AS\n" + c.block +
                            "^\nSET TERM ; ^\nINSERT INTO TPROC VALUES (1);\n";
    EXPECT_EQ(run(file, &errors), 1) << c.what;
    EXPECT_EQ(citizenship(), 0) << c.what;
    EXPECT_EQ(rows(), 0) << c.what;
    EXPECT_TRUE(errors.contains(QStringLiteral("2025_AGG_4.ufp, riga 3: istruzione non ammessa")))
        << c.what << ": " << qPrintable(errors);
  }
  // What the check reads whole runs; so does a SELECT that names at run time
  // what it reads, as the archive's id procedure does.
  QString errors;
  EXPECT_EQ(run("SET TERM ^ ;\nEXECUTE BLOCK AS\nDECLARE N INTEGER;\nDECLARE T VARCHAR(31) = 'TPROC';\nBEGIN\n"
                "  EXECUTE STATEMENT 'INSERT INTO TPROC ' || 'VALUES (7)';\n"
                "  EXECUTE STATEMENT ('SELECT COUNT(*) FROM \"' || T || '\"') INTO :N;\n"
                "  EXECUTE STATEMENT 'INSERT INTO TPROC VALUES (' || 'CAST(''8'' AS INTEGER))';\nEND^\n"
                "SET TERM ; ^\n",
                &errors),
            0)
      << qPrintable(errors);
  EXPECT_EQ(rows(), 2);
  QFile idProcedure(QStringLiteral(PAVENO_SOURCE_DIR "/etc/zun/Tarnix/2026_AGG_8.ufp"));
  ASSERT_TRUE(idProcedure.open(QIODevice::ReadOnly));
  EXPECT_EQ(run(idProcedure.readAll(), &errors), 0) << qPrintable(errors);
}

// The runner's messages: the file's bytes either text in a known encoding or
// refused as not; a statement quoted by its start, never whole.
TEST_F(TarnixTest, MessagesQuoteTheStatementShortAndRefuseUnknownEncodings) {
  Conn().ExecSql(QStringLiteral("CREATE TABLE TPROC (N INTEGER NOT NULL PRIMARY KEY, S VARCHAR(20))"));
  const struct {
    const char *what;
    QByteArray file;
  } unreadable[] = {
      {"a NUL in a statement", QByteArray("INSERT INTO TPROC VALUES (1, 'a\0b');\n", 38)},
      {"UTF-16", QByteArray("\xFF\xFEI\0N\0S\0E\0R\0T\0", 14)},
      {"control codes of no text", "INSERT INTO TPROC VALUES (1, 'a\x1B[2Jb');\n"},
      {"neither UTF-8 nor Latin-1", "INSERT INTO TPROC VALUES (1, 'citt\x85');\n"},
  };
  for (const auto &c : unreadable) {
    QString errors;
    EXPECT_EQ(run(c.file, &errors), 1) << c.what;
    EXPECT_EQ(rows(), 0) << c.what;
    EXPECT_TRUE(errors.contains(QStringLiteral("codifica non riconosciuta"))) << c.what << ": " << qPrintable(errors);
    EXPECT_TRUE(errors.contains(QStringLiteral("2025_AGG_4.ufp"))) << qPrintable(errors);
  }
  // Latin-1, as an older editor saves it, is read as such.
  QString errors;
  EXPECT_EQ(run("INSERT INTO TPROC VALUES (1, 'citt\xE0');\n", &errors), 0) << qPrintable(errors);
  {
    TZqQuery q;
    q.SetSQL(QStringLiteral("SELECT S FROM TPROC"));
    q.Exec();
    ASSERT_TRUE(q.Next());
    EXPECT_EQ(q.Value(0).toString(), QStringLiteral("città"));
  }
  // A statement of a megabyte on one line fails: quoted by its first 200
  // characters, with the engine's reason after it.
  const QByteArray longLine = "INSERT INTO TPROC VALUES (2, '" + QByteArray(1 << 20, 'x') + "');\n";
  EXPECT_EQ(run(longLine, &errors), 1);
  EXPECT_LT(errors.size(), 2000) << "the statement echoed whole";
  EXPECT_TRUE(errors.contains(QStringLiteral("(INSERT INTO TPROC VALUES (2, '") + QString(170, QLatin1Char('x')) +
                              QStringLiteral("…)")))
      << qPrintable(errors.left(600));
  EXPECT_TRUE(errors.contains(QStringLiteral("exceeds the maximum length"))) << qPrintable(errors.left(600));
  EXPECT_EQ(rows(), 1);
}

// An archive made by another version of the engine is not called damaged by
// the runner either.
TEST_F(TarnixTest, AnArchiveOfAnotherEngineVersionIsToldAsSuch) {
  if (paveno::test::ServerRun())
    GTEST_SKIP() << "the file is changed in place: embedded only";
  const QString file = write("INSERT INTO TPROC VALUES (1);\n");
  Conn().Close();
  {
    QFile f(DatabasePath());
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(18)); // the header page's on-disk structure: 13, the next engine's
    ASSERT_EQ(f.write(QByteArray::fromHex("0D80")), 2);
  }
  QProcess p;
  prepare(p);
  p.start(QStringLiteral(PAVENO_BINARY_DIR "/bin/tarnix"), arguments(file));
  ASSERT_TRUE(p.waitForFinished(300000));
  EXPECT_EQ(p.exitCode(), 1);
  const QString errors = QString::fromUtf8(p.readAllStandardError());
  EXPECT_TRUE(errors.contains(QStringLiteral("L'archivio è stato creato con un'altra versione di Firebird: "
                                             "convertirlo con quella versione (copia e ripristino).")))
      << qPrintable(errors);
  EXPECT_FALSE(errors.contains(QStringLiteral("danneggiato"))) << qPrintable(errors);
}

// On a server a desk's own user runs the yearly steps: the role gives it the
// rights on the structure, and what a step makes is granted to the role in the
// step's transaction, so that every other desk reads and writes it.
TEST_F(TarnixTest, OnAServerADeskUserRunsAStepAndEveryDeskUsesWhatItMade) {
  if (!paveno::test::ServerRun())
    GTEST_SKIP() << "only on a server";
  const QString role = TZqConnection::ArchiveRole();
  // Users are the server's, not the archive's: the names are this test's own,
  // so that the server tests of other programs running beside it on the same
  // server never create, change or drop them meanwhile.
  for (const char *user : {"TARNIX_SEGRETERIA", "TARNIX_PERSONALE"}) {
    Conn().ExecSql(QStringLiteral("CREATE OR ALTER USER %1 PASSWORD 'postazione1'").arg(QLatin1String(user)));
    Conn().ExecSql(QStringLiteral("GRANT %1 TO %2").arg(role, QLatin1String(user)));
  }
  const QString file = write("CREATE TABLE TPASSO (N INTEGER NOT NULL PRIMARY KEY);\nCREATE SEQUENCE GPASSO;\n"
                             "ALTER TABLE TCIT_CITTADINANZE ADD NPASSO INTEGER;\n");
  Conn().Close();
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("ISC_USER"), QStringLiteral("TARNIX_SEGRETERIA"));
  env.insert(QStringLiteral("ISC_PASSWORD"), QStringLiteral("postazione1"));
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(PAVENO_BINARY_DIR "/bin/tarnix"), arguments(file));
  ASSERT_TRUE(p.waitForFinished(300000));
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();

  TZqConnection other;
  other.Open(DatabaseName(), QStringLiteral("TARNIX_PERSONALE"), QStringLiteral("postazione1"));
  other.ExecSql(QStringLiteral("INSERT INTO TPASSO (N) SELECT GEN_ID(GPASSO, 1) FROM RDB$DATABASE"));
  other.ExecSql(QStringLiteral("UPDATE TCIT_CITTADINANZE SET NPASSO = 1"));
  other.Close();
  Reopen();
  for (const char *user : {"TARNIX_SEGRETERIA", "TARNIX_PERSONALE"})
    Conn().ExecSql(QStringLiteral("DROP USER %1").arg(QLatin1String(user)));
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
  ASSERT_TRUE(p.waitForFinished(300000));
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
  ASSERT_TRUE(waiting.waitForReadyRead(300000));
  const pid_t runner = pid_t(waiting.readLine().trimmed().toLongLong());
  ASSERT_GT(runner, 0);
  waitUntilTheEndlessStatementRuns(DatabaseName());
  waiting.kill();
  ASSERT_TRUE(waiting.waitForFinished(300000));
  for (int i = 0; i < 3000 && alive(runner); ++i)
    QThread::msleep(20);
  EXPECT_FALSE(alive(runner)) << "the runner goes on alone";
  EXPECT_EQ(rows(), 0);
  QFile err(errorsFile);
  ASSERT_TRUE(err.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QString::fromUtf8(err.readAll()).contains(QStringLiteral("interrotta su richiesta")));
}

} // namespace
