// The engine's common failures reach the office as an Italian sentence, with the
// engine's text kept as detail; a text longer than its column is refused by the edit.
#include "PavenoTest.h"
#include "ZqConnection.h"
#include "ZqDBCtrls.h"
#include "ZqDataSet.h"
#include "ZqDataSource.h"
#include "ZqDbErrors.h"
#include "ZqEngine.h"
#include "ZqExceptions.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"

#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <ibase.h>
#include <vector>

namespace {

// The engine's text of a status vector as the driver gives it: the messages
// joined by " - ".
QString driverText(const std::vector<ISC_STATUS> &status) {
  zqPrepareEmbeddedEngine();
  QStringList lines;
  char buf[1024];
  const ISC_STATUS *p = status.data();
  while (fb_interpret(buf, sizeof buf, &p) > 0)
    lines << QString::fromUtf8(buf);
  return lines.join(QStringLiteral(" - "));
}

ISC_STATUS arg(const char *text) {
  return ISC_STATUS(reinterpret_cast<intptr_t>(text));
}

// The failures a statement meets, as the engine reports them: the driver passes
// on the text and the SQL code alone, and the sentence is found by the engine's
// codes that the text holds.
TEST(DbErrorsTest, CommonFailuresInItalian) {
  const QString truncation =
      QStringLiteral("Il testo inserito è più lungo di quanto il campo possa contenere: accorciarlo e riprovare.");
  const QString tooLarge = QStringLiteral("Il valore inserito è troppo grande per il campo: ridurlo e riprovare.");
  const QString lock = QStringLiteral("I dati sono in uso da parte di un altro utente: riprovare tra qualche istante.");
  const QString conflict =
      QStringLiteral("Il dato è stato modificato da un'altra postazione: ricaricare e ripetere la modifica.");
  const QString network = QStringLiteral("La connessione al database si è interrotta o il server non risponde: "
                                         "verificare la rete e riavviare il programma.");
  const QString shutDown = QStringLiteral("Il database è stato chiuso dall'amministratore");
  const QString disk = QStringLiteral("Il disco su cui si trova il database è pieno: liberare spazio sul disco e "
                                      "riprovare; l'operazione non è stata registrata.");
  const QString damaged = QStringLiteral("Il file del database è danneggiato, incompleto o non è un database");
  const struct {
    const char *what;
    std::vector<ISC_STATUS> status;
    int sqlCode;
    QString sentence;      // empty: the engine's text as it is
    bool lost;             // the connection is gone: a job stops at once
    bool conflict = false; // another desk holds or changed the row
  } cases[] = {
      {"text longer than its column",
       {isc_arg_gds, isc_arith_except, isc_arg_gds, isc_string_truncation, isc_arg_gds, isc_trunc_limits,
        isc_arg_number, 5, isc_arg_number, 8, isc_arg_end},
       -802,
       truncation,
       false},
      {"amount too large",
       {isc_arg_gds, isc_arith_except, isc_arg_gds, isc_numeric_out_of_range, isc_arg_end},
       -802,
       tooLarge,
       false},
      {"row changed by another desk",
       {isc_arg_gds, isc_deadlock, isc_arg_gds, isc_update_conflict, isc_arg_gds, isc_concurrent_transaction,
        isc_arg_number, 57, isc_arg_end},
       -913,
       conflict,
       false,
       true},
      {"row locked, no wait",
       {isc_arg_gds, isc_lock_conflict, isc_arg_gds, isc_deadlock, isc_arg_end},
       -913,
       lock,
       false,
       true},
      {"table in use",
       {isc_arg_gds, isc_lock_timeout, isc_arg_gds, isc_obj_in_use, isc_arg_string, arg("TANA_ANAGRAFICHE"),
        isc_arg_end},
       -901,
       lock,
       false,
       true},
      {"disk full while writing",
       {isc_arg_gds, isc_io_error, isc_arg_string, arg("write"), isc_arg_string, arg("/dati/Scuola - 2026/zun.fdb"),
        isc_arg_gds, isc_io_write_err, isc_arg_unix, 28, isc_arg_end},
       -902,
       disk,
       false},
      {"damaged page",
       {isc_arg_gds, isc_db_corrupt, isc_arg_string, arg("/dati/zun.fdb"), isc_arg_end},
       -902,
       damaged,
       false},
      {"read failure of the file",
       {isc_arg_gds, isc_io_error, isc_arg_string, arg("read"), isc_arg_string, arg("/dati/zun.fdb"), isc_arg_gds,
        isc_io_read_err, isc_arg_unix, 5, isc_arg_end},
       -902,
       damaged,
       false},
      {"attachment ended by the administrator", {isc_arg_gds, isc_att_shutdown, isc_arg_end}, -902, network, true},
      {"server gone",
       {isc_arg_gds, isc_network_error, isc_arg_string, arg("server"), isc_arg_gds, isc_net_read_err, isc_arg_end},
       -902,
       network,
       true},
      {"database shut down",
       {isc_arg_gds, isc_shutdown, isc_arg_string, arg("/dati/zun.fdb"), isc_arg_end},
       -902,
       shutDown,
       true},
      // Not one of them: the text stays, whatever the code.
      {"unknown table",
       {isc_arg_gds, isc_dsql_error, isc_arg_gds, isc_sqlerr, isc_arg_number, -204, isc_arg_gds, isc_dsql_relation_err,
        isc_arg_gds, isc_random, isc_arg_string, arg("TNONCE"), isc_arg_end},
       -204,
       {},
       false},
      {"an I/O error alone",
       {isc_arg_gds, isc_io_error, isc_arg_string, arg("open"), isc_arg_string, arg("x"), isc_arg_end},
       -902,
       {},
       false},
      // The code alone counts only where it tells one kind.
      {"no text, lock code", {isc_arg_end}, -913, lock, false},
      {"no text, fatal code", {isc_arg_end}, -902, {}, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    const QString engine = driverText(c.status);
    for (const QString &text : {engine, QString(engine).replace(QStringLiteral(" - "), QStringLiteral("\n"))}) {
      const QString got = zqDatabaseErrorText(text, c.sqlCode);
      EXPECT_EQ(zqIsConnectionLost(text), c.lost) << qPrintable(text);
      EXPECT_EQ(zqIsConnectionLost(got), c.lost) << qPrintable(got);
      if (!text.isEmpty()) {
        EXPECT_EQ(zqIsRowConflict(text), c.conflict) << qPrintable(text);
        EXPECT_EQ(zqIsRowConflict(got), c.conflict) << qPrintable(got);
      }
      if (c.sentence.isEmpty()) {
        EXPECT_EQ(got, text);
        continue;
      }
      EXPECT_TRUE(got.startsWith(c.sentence)) << qPrintable(got);
      if (!text.isEmpty()) {
        EXPECT_TRUE(got.endsWith(QStringLiteral("\r\n\r\nDettaglio: ") + text)) << qPrintable(got);
      }
    }
  }
}

// Key refusals: told without the engine's names of constraints and columns; a
// field is named only by a caption the office sees.
TEST(DbErrorsTest, KeyRefusalsNameTheFieldByItsCaption) {
  const TZqCaptionOf captions = [](const QString &column) {
    if (column == QLatin1String("IFPCID"))
      return QStringLiteral("Fondo pensione");
    if (column == QLatin1String("IMANSUSERCODE"))
      return QStringLiteral("Codice");
    if (column == QLatin1String("SBANABI"))
      return QStringLiteral("Abi");
    return QString();
  };
  const struct {
    const char *engine;
    const char *withCaptions;
    const char *without;
  } cases[] = {
      {"violation of FOREIGN KEY constraint \"FK_AFP_IFPCID\" on table \"TAFP_ADESIONIFONDI\"\nForeign key "
       "reference target does not exist\nProblematic key value is (\"IFPCID\" = 1)",
       "Il valore di \"Fondo pensione\" (1) non esiste nell'archivio collegato: sceglierlo tra quelli previsti.",
       "Un valore inserito non esiste nell'archivio collegato: sceglierlo tra quelli previsti."},
      {"violation of PRIMARY or UNIQUE KEY constraint \"UQ_MANS_USERCODE\" on table \"TMANS_MANSIONI\"\n"
       "Problematic key value is (\"IMANSUSERCODE\" = 1)",
       "Il valore di \"Codice\" (1) è già presente: ne occorre uno diverso.",
       "Il dato inserito è già presente: ne occorre uno diverso."},
      // A text value loses its quotes, a doubled quote in it is one again.
      {"attempt to store duplicate value (visible to active transactions) in unique index \"UX_BAN\"\n"
       "Problematic key value is (\"SBANABI\" = 'L''01')",
       "Il valore di \"Abi\" (L'01) è già presente: ne occorre uno diverso.",
       "Il dato inserito è già presente: ne occorre uno diverso."},
      // Two columns; the one without a caption is not named.
      {"violation of PRIMARY or UNIQUE KEY constraint \"UQ_X\" on table \"TMANS_MANSIONI\"\n"
       "Problematic key value is (\"IMANSUSERCODE\" = 7, \"IDWGID\" = 1000000)",
       "Il valore di \"Codice\" (7) è già presente: ne occorre uno diverso.",
       "Il dato inserito è già presente: ne occorre uno diverso."},
      {"violation of FOREIGN KEY constraint \"FK_AFP_IFPCID\" on table \"TAFP_ADESIONIFONDI\"\nForeign key "
       "references are present for the record\nProblematic key value is (\"IFPCID\" = 1)",
       "Il dato è ancora utilizzato da altri dati dell'archivio: non può essere eliminato né cambiato nel suo codice.",
       "Il dato è ancora utilizzato da altri dati dell'archivio: non può essere eliminato né cambiato nel suo codice."},
  };
  for (const auto &c : cases) {
    const QString engine = QString::fromUtf8(c.engine);
    EXPECT_EQ(zqKeyRefusalText(engine, captions), QString::fromUtf8(c.withCaptions)) << c.engine;
    const QString plain = zqDatabaseErrorText(engine, -530);
    EXPECT_EQ(plain, QString::fromUtf8(c.without)) << c.engine;
    for (const char *name : {"FK_", "UQ_", "UX_", "IFPCID", "IMANSUSERCODE", "SBANABI", "TAFP", "TMANS"})
      EXPECT_FALSE(plain.contains(QLatin1String(name))) << qPrintable(plain);
  }
  EXPECT_EQ(zqKeyRefusalText(QStringLiteral("deadlock"), captions), QString());
}

// The database's own procedures speak to the office already: their message
// comes without the engine's frame around it.
TEST(DbErrorsTest, TheProceduresOwnRefusalIsTheirMessageAlone) {
  const char *message = "Nella tabella \"Mansioni\" il codice 1 - Docente è dato a più righe.";
  for (const char *engine : {"exception 1\nEYERRORE\n%1\nAt block line: 6, col: 5",
                             "exception 1 - EYERRORE - %1 - At "
                             "procedure 'PYSETGETID' line: 9, col: 5",
                             "exception 12\nEYERRORE\n%1"})
    EXPECT_EQ(zqDatabaseErrorText(QString::fromUtf8(engine).arg(QString::fromUtf8(message)), -836),
              QString::fromUtf8(message))
        << engine;
}

class DbErrorsDbTest : public DbTest {};

// The engine's own texts of an amount too large for its column and of a refusal
// raised by a block of the database, as a statement meets them.
TEST_F(DbErrorsDbTest, AnAmountTooLargeAndAProcedureRefusalOfTheRealEngine) {
  Conn().ExecSql(
      QStringLiteral("CREATE TABLE TPROVA_IMPORTI (ID INTEGER NOT NULL PRIMARY KEY, IMPORTO NUMERIC(11,2))"));
  const struct {
    const char *sql;
    const char *message;
  } cases[] = {
      {"INSERT INTO TPROVA_IMPORTI (ID, IMPORTO) VALUES (1, 100000000000000000)",
       "Il valore inserito è troppo grande per il campo: ridurlo e riprovare."},
      {"EXECUTE BLOCK AS BEGIN EXCEPTION EYERRORE 'Il codice 1 è dato a più righe.'; END",
       "Il codice 1 è dato a più righe."},
  };
  for (const auto &c : cases) {
    TZqQuery q;
    q.SetSQL(QString::fromUtf8(c.sql));
    try {
      q.Exec();
      ADD_FAILURE() << c.sql;
    } catch (const EZqDatabaseError &e) {
      EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(c.message))) << qPrintable(e.message());
    }
  }
}

// The engine's real refusals, met while a query collection writes a row: the
// message names the field by its caption, and the row is not written.
TEST_F(DbErrorsDbTest, KeyRefusalsOfARealTable) {
  Conn().ExecSql(QStringLiteral("CREATE TABLE TPROVA_FONDI (ID INTEGER NOT NULL PRIMARY KEY)"));
  Conn().ExecSql(QStringLiteral("CREATE TABLE TPROVA_ADESIONI (ID INTEGER NOT NULL PRIMARY KEY, CODICE INTEGER, "
                                "FONDO INTEGER, CONSTRAINT UQ_PROVA_CODICE UNIQUE (CODICE), CONSTRAINT "
                                "FK_PROVA_FONDO FOREIGN KEY (FONDO) REFERENCES TPROVA_FONDI (ID))"));
  Conn().ExecSql(QStringLiteral("INSERT INTO TPROVA_FONDI (ID) VALUES (5)"));
  Conn().ExecSql(QStringLiteral("INSERT INTO TPROVA_ADESIONI (ID, CODICE, FONDO) VALUES (1, 1, 5)"));
  TZqQueryCollection qc;
  qc.SetSQL(QStringLiteral("SELECT ID, CODICE, FONDO FROM TPROVA_ADESIONI ORDER BY ID"));
  qc.SQLInsert << QStringLiteral("INSERT INTO TPROVA_ADESIONI (ID, CODICE, FONDO) VALUES (:ID, :CODICE, :FONDO)");
  qc.Open();
  qc.FieldByName(QStringLiteral("CODICE"))->Def().displayLabel = QStringLiteral("Codice");
  qc.FieldByName(QStringLiteral("FONDO"))->Def().displayLabel = QStringLiteral("Fondo pensione");
  const struct {
    int codice, fondo;
    const char *message;
  } cases[] = {
      {1, 5, "Il valore di \"Codice\" (1) è già presente: ne occorre uno diverso."},
      {2, 1,
       "Il valore di \"Fondo pensione\" (1) non esiste nell'archivio collegato: sceglierlo tra quelli "
       "previsti."},
  };
  for (const auto &c : cases) {
    qc.Append();
    qc.FieldByName(QStringLiteral("ID"))->SetAsInteger(10 + c.codice);
    qc.FieldByName(QStringLiteral("CODICE"))->SetAsInteger(c.codice);
    qc.FieldByName(QStringLiteral("FONDO"))->SetAsInteger(c.fondo);
    qc.Post();
    try {
      qc.ApplyUpdates();
      ADD_FAILURE() << "refused row written";
    } catch (const EZqError &e) {
      EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
    }
    qc.CancelUpdates();
  }
  TZqQuery count;
  count.SetSQL(QStringLiteral("SELECT COUNT(*) FROM TPROVA_ADESIONI"));
  count.Exec();
  ASSERT_TRUE(count.Next());
  EXPECT_EQ(count.Value(0).toInt(), 1);
}

// A real truncation on the embedded database: said in Italian, with the engine's text.
TEST_F(DbErrorsDbTest, TruncationOfARealColumn) {
  Conn().ExecSql(QStringLiteral("CREATE TABLE TPROVA_TESTI (ID INTEGER NOT NULL PRIMARY KEY, SIGLA VARCHAR(5))"));
  TZqQuery q;
  q.SetSQL(QStringLiteral("INSERT INTO TPROVA_TESTI (ID, SIGLA) VALUES (1, :S)"));
  q.SetParam(QStringLiteral("S"), QStringLiteral("ABCDEFGH"));
  try {
    q.Exec();
    FAIL() << "a text longer than its column was written";
  } catch (const EZqDatabaseError &e) {
    EXPECT_TRUE(e.message().contains(
        QStringLiteral("Il testo inserito è più lungo di quanto il campo possa contenere: accorciarlo e riprovare.")))
        << qPrintable(e.message());
    EXPECT_TRUE(e.message().contains(QStringLiteral("Dettaglio: "))) << qPrintable(e.message());
    EXPECT_TRUE(e.message().contains(QStringLiteral("string right truncation"))) << qPrintable(e.message());
  }

  // The edit of that column refuses more than five characters by the field's
  // name, never cutting what was typed or pasted (accented letters count as one).
  q.SetSQL(QStringLiteral("INSERT INTO TPROVA_TESTI (ID, SIGLA) VALUES (1, 'àèìòù')"));
  q.Exec();
  TZqClientDataSet ds;
  TZqQuery sel;
  sel.SetSQL(QStringLiteral("SELECT ID, SIGLA FROM TPROVA_TESTI"));
  sel.OpenInto(ds);
  ds.FieldByName(QStringLiteral("SIGLA"))->Def().displayLabel = QStringLiteral("Sigla");
  TZqDataSource source;
  source.SetDataSet(&ds);
  TZqDBEdit edit(&source, QStringLiteral("SIGLA"));
  edit.Refresh();
  EXPECT_EQ(edit.text(), QStringLiteral("àèìòù"));
  const struct {
    QString typed, message;
  } cases[] = {
      {QStringLiteral("àèìòù"), QString()},
      {QString(10000, QLatin1Char('x')),
       QStringLiteral("Testo troppo lungo per il campo 'Sigla': al massimo 5 caratteri")},
      {QStringLiteral("A\nB"),
       QStringLiteral("Il campo 'Sigla' contiene caratteri non ammessi (caratteri di controllo): correggere il testo")},
  };
  for (const auto &c : cases) {
    edit.TypeText(c.typed);
    EXPECT_EQ(edit.text(), c.typed);
    QString message;
    EXPECT_EQ(edit.IsValueValid(&message), c.message.isEmpty()) << qPrintable(c.message);
    EXPECT_EQ(message, c.message);
    if (c.message.isEmpty())
      continue;
    EXPECT_THROW(edit.UpdateRecord(), EZqError);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("SIGLA"))->AsString(), QStringLiteral("àèìòù"));
  }
  // A limit that the form set stays.
  edit.setMaxLength(3);
  edit.Refresh();
  EXPECT_EQ(edit.maxLength(), 3);
}

} // namespace

namespace {

// The failures of an attach are told by the engine's codes, whatever the
// language of its text.
TEST(DbErrorsTest, TheEngineCodesTellTheFailure) {
  const QString disk = QStringLiteral("Il disco su cui si trova il database è pieno");
  const QString damaged = QStringLiteral("Il file del database è danneggiato, incompleto o non è un database");
  const QString held = QStringLiteral("Il database è aperto da un altro programma che non lo condivide con questo");
  const QString network = QStringLiteral("La connessione al database si è interrotta");
  const struct {
    const char *what;
    QList<qint64> codes;
    QList<int> system;
    QString sentence; // empty: none
  } cases[] = {
      {"write failed, no space left", {335544344}, {28}, disk},
      {"not a database", {335544323}, {}, damaged},
      {"file shorter than its pages", {335544344, 335544382}, {}, damaged},
      {"held by an engine that does not share it", {335544344, 335545107}, {}, held},
      {"network read failed", {335544721, 335544726}, {104}, network},
      {"database shut down", {isc_shutdown}, {}, QStringLiteral("Il database è stato chiuso dall'amministratore")},
      {"a table the user has no rights on",
       {isc_no_priv},
       {},
       QStringLiteral("L'utente non ha i permessi sull'archivio per questa operazione: chiedere all'amministratore "
                      "di assegnargli il ruolo PAVENO.")},
      {"another engine's on-disk structure",
       {isc_wrong_ods},
       {},
       QStringLiteral("L'archivio è stato creato con un'altra versione di Firebird")},
      {"attachment ended", {isc_att_shutdown}, {}, network},
      {"a syntax error", {335544569, 335544634}, {}, QString()},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    const QString s = zqEngineCodesSentence(c.codes, c.system);
    if (c.sentence.isEmpty())
      EXPECT_TRUE(s.isEmpty()) << s.toStdString();
    else
      EXPECT_TRUE(s.startsWith(c.sentence)) << s.toStdString();
  }
}

TEST(DbErrorsTest, ADamagedOrTruncatedFileIsToldInItalianWithTheEngineText) {
  QTemporaryDir dir;
  const QString garbage = dir.filePath(QStringLiteral("rovinato.fdb"));
  const QString truncated = dir.filePath(QStringLiteral("troncato.fdb"));
  {
    QFile f(garbage);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(16384, 'x'));
    QFile t(paveno::test::EnsureTemplate());
    ASSERT_TRUE(t.open(QIODevice::ReadOnly));
    QFile c(truncated);
    ASSERT_TRUE(c.open(QIODevice::WriteOnly));
    c.write(t.read(300000));
  }
  for (const QString &path : {garbage, truncated}) {
    SCOPED_TRACE(path.toStdString());
    try {
      TZqConnection().Open(path);
      ADD_FAILURE() << "opened";
    } catch (const EZqException &e) {
      EXPECT_TRUE(e.message().contains(QStringLiteral("danneggiato, incompleto o non è un database")))
          << e.message().toStdString();
      EXPECT_TRUE(e.message().contains(QStringLiteral("Dettaglio: "))) << e.message().toStdString();
    }
  }
}

// An archive the next engine version made (its on-disk structure 13, this
// engine reads 12) is whole: the office is told to convert it with that
// version, never to restore a backup, which would fail the same way.
TEST(DbErrorsTest, AnArchiveOfAnotherEngineVersionIsNotCalledDamaged) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("firebird4.fdb"));
  ASSERT_TRUE(QFile::copy(paveno::test::EnsureTemplate(), path));
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // The header page: the structure's major version after the page's own
    // header and its size, with the engine's flag.
    ASSERT_TRUE(f.seek(18));
    ASSERT_EQ(f.write(QByteArray::fromHex("0D80")), 2);
  }
  try {
    TZqConnection().Open(path);
    ADD_FAILURE() << "opened";
  } catch (const EZqException &e) {
    EXPECT_TRUE(e.message().contains(
        QStringLiteral("L'archivio è stato creato con un'altra versione di Firebird: convertirlo con quella "
                       "versione (copia e ripristino).")))
        << e.message().toStdString();
    EXPECT_FALSE(e.message().contains(QStringLiteral("ripristinare l'ultima copia"))) << e.message().toStdString();
    EXPECT_TRUE(e.message().contains(QStringLiteral("Dettaglio: "))) << e.message().toStdString();
    EXPECT_TRUE(e.message().contains(QStringLiteral("found 13.0"))) << e.message().toStdString();
  }
}

// A program that takes the file for itself (the engine's own tool with the
// system's exclusive configuration): the office reads that another program holds
// it and what to do, not the engine's English.
TEST(DbErrorsTest, AFileHeldByAProgramThatDoesNotShareIt) {
  const QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
  if (isql.isEmpty())
    GTEST_SKIP() << "the engine's isql-fb is not installed";
  zqPrepareEmbeddedEngine();
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("tenuto.fdb"));
  ASSERT_TRUE(QFile::copy(paveno::test::EnsureTemplate(), path));
  QProcess holder;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove(QStringLiteral("FIREBIRD"));
  env.remove(QStringLiteral("FIREBIRD_LOCK"));
  holder.setProcessEnvironment(env);
  holder.setProcessChannelMode(QProcess::MergedChannels);
  holder.start(isql, {QStringLiteral("-q"), QStringLiteral("-user"), paveno::test::DbUser(),
                      QStringLiteral("-password"), paveno::test::DbPassword(), path});
  ASSERT_TRUE(holder.waitForStarted(10000));
  // Once it answers a statement the file is its own.
  holder.write("SELECT 'ATTACCATO' FROM RDB$DATABASE;\n");
  QByteArray out;
  while (!out.contains("ATTACCATO") && holder.waitForReadyRead(20000))
    out += holder.readAll();
  if (!out.contains("ATTACCATO")) {
    holder.kill();
    holder.waitForFinished();
    GTEST_SKIP() << "the engine's tool could not open the file: " << out.toStdString();
  }
  QString message;
  try {
    TZqConnection().Open(path, paveno::test::DbUser(), paveno::test::DbPassword());
  } catch (const EZqException &e) {
    message = e.message();
  }
  holder.closeWriteChannel();
  if (!holder.waitForFinished(20000))
    holder.kill();
  holder.waitForFinished();
  EXPECT_TRUE(message.contains(QStringLiteral("Il database è aperto da un altro programma che non lo condivide con "
                                              "questo: chiudere l'altro programma e riprovare.")))
      << qPrintable(message);
  EXPECT_TRUE(message.contains(QStringLiteral("\r\n\r\nDettaglio: "))) << qPrintable(message);
}

} // namespace

// Two desks on the same row: the second changes a row that the first changed
// and confirmed after the second's work began. The office reads that the data
// was changed elsewhere, with what to do.
TEST_F(DbErrorsDbTest, ARowChangedByAnotherDeskMeanwhile) {
  Conn().ExecSql(QStringLiteral("CREATE TABLE TPROVA_DESK (ID INTEGER NOT NULL PRIMARY KEY, NOTA VARCHAR(20))"));
  Conn().ExecSql(QStringLiteral("INSERT INTO TPROVA_DESK (ID, NOTA) VALUES (1, 'prima')"));
  TZqConnection other;
  other.Open(DatabaseName(), paveno::test::DbUser(), paveno::test::DbPassword());
  other.BeginTransaction();
  {
    QSqlQuery read(other.Db());
    ASSERT_TRUE(read.exec(QStringLiteral("SELECT NOTA FROM TPROVA_DESK WHERE ID = 1")));
  }
  Conn().ExecSql(QStringLiteral("UPDATE TPROVA_DESK SET NOTA = 'prima scrivania' WHERE ID = 1"));
  QSqlQuery write(other.Db());
  const bool written = write.exec(QStringLiteral("UPDATE TPROVA_DESK SET NOTA = 'seconda' WHERE ID = 1"));
  const QSqlError error = write.lastError();
  write.finish();
  other.RollbackTransaction();
  other.Close();
  ASSERT_FALSE(written);
  EXPECT_TRUE(zqDatabaseErrorText(error).startsWith(
      QStringLiteral("Il dato è stato modificato da un'altra postazione: ricaricare e ripetere la modifica.")))
      << qPrintable(zqDatabaseErrorText(error));
}

// The engine's own refusals and a connection ended from outside, as a desk's
// statements meet them: each told by its codes in Italian, the engine's text kept.
TEST_F(DbErrorsDbTest, RealRefusalsAndAConnectionEndedFromOutside) {
  Conn().ExecSql(QStringLiteral("CREATE TABLE TPROVA_CASSE (ID INTEGER NOT NULL PRIMARY KEY)"));
  Conn().ExecSql(QStringLiteral("CREATE TABLE TPROVA_ISCRITTI (ID INTEGER NOT NULL PRIMARY KEY, CODICE INTEGER, "
                                "CASSA INTEGER, CONSTRAINT UQ_PROVA_ISCR UNIQUE (CODICE), CONSTRAINT FK_PROVA_CASSA "
                                "FOREIGN KEY (CASSA) REFERENCES TPROVA_CASSE (ID))"));
  Conn().ExecSql(QStringLiteral("INSERT INTO TPROVA_CASSE (ID) VALUES (5)"));
  Conn().ExecSql(QStringLiteral("INSERT INTO TPROVA_ISCRITTI (ID, CODICE, CASSA) VALUES (1, 1, 5)"));
  TZqConnection desk;
  desk.Open(DatabaseName(), paveno::test::DbUser(), paveno::test::DbPassword());
  const struct {
    const char *sql;
    TZqKeyRefusal::Kind kind;
    const char *column;
    const char *sentence;
  } cases[] = {
      {"INSERT INTO TPROVA_ISCRITTI (ID, CODICE, CASSA) VALUES (2, 1, 5)", TZqKeyRefusal::Duplicate, "CODICE",
       "Il dato inserito è già presente: ne occorre uno diverso."},
      {"INSERT INTO TPROVA_ISCRITTI (ID, CODICE, CASSA) VALUES (1, 2, 5)", TZqKeyRefusal::Duplicate, "ID",
       "Il dato inserito è già presente: ne occorre uno diverso."},
      {"INSERT INTO TPROVA_ISCRITTI (ID, CODICE, CASSA) VALUES (3, 3, 7)", TZqKeyRefusal::MissingReference, "CASSA",
       "Un valore inserito non esiste nell'archivio collegato: sceglierlo tra quelli previsti."},
      {"DELETE FROM TPROVA_CASSE", TZqKeyRefusal::Referenced, "ID",
       "Il dato è ancora utilizzato da altri dati dell'archivio: non può essere eliminato né cambiato nel suo "
       "codice."},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.sql);
    QSqlQuery q(desk.Db());
    ASSERT_FALSE(q.exec(QString::fromUtf8(c.sql)));
    const TZqKeyRefusal refusal = zqKeyRefusal(zqEngineText(q.lastError()));
    EXPECT_EQ(refusal.kind, c.kind);
    EXPECT_EQ(refusal.table, QStringLiteral("TPROVA_ISCRITTI"));
    EXPECT_EQ(refusal.columns, QStringList{QString::fromUtf8(c.column)});
    EXPECT_EQ(zqDatabaseErrorText(q.lastError()), QString::fromUtf8(c.sentence));
    EXPECT_FALSE(zqIsConnectionLost(zqDatabaseErrorText(q.lastError())));
  }

  // The administrator (or a monitoring tool) ends the desk's attachment: its next
  // statement says the connection is gone, and a job knows to stop.
  QSqlQuery who(desk.Db());
  ASSERT_TRUE(who.exec(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE")) && who.next());
  const qint64 attachment = who.value(0).toLongLong();
  who.finish();
  TZqQuery end;
  end.SetSQL(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = :ID"));
  end.SetParam(QStringLiteral("ID"), attachment);
  end.Exec();
  QSqlQuery after(desk.Db());
  ASSERT_FALSE(after.exec(QStringLiteral("SELECT COUNT(*) FROM TPROVA_ISCRITTI")));
  const QString message = zqDatabaseErrorText(after.lastError());
  EXPECT_TRUE(message.startsWith(QStringLiteral("La connessione al database si è interrotta o il server non "
                                                "risponde: verificare la rete e riavviare il programma.")))
      << qPrintable(message);
  EXPECT_TRUE(message.contains(QStringLiteral("\r\n\r\nDettaglio: ") + zqEngineText(after.lastError())));
  EXPECT_TRUE(zqIsConnectionLost(message));
}
