// The action log: entries of the application with their detail, and the log
// window that shows them newest first.
#include "AppTest.h"
#include "MevCLog.h"
#include "MevFlog.h"
#include "MevRLog.h"
#include "MevUErrorBox.h"
#include "ZqConnection.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqTransaction.h"

#include <QHeaderView>
#include <QTableView>

namespace {

class LogTest : public AppDbTest {};

TEST_F(LogTest, WritesEntriesAndTheirDetail) {
  TLog log;
  EXPECT_EQ(log.AppCode(), QStringLiteral("ZUN"));
  EXPECT_EQ(log.AppDescription(), QStringLiteral("Compensi"));
  EXPECT_EQ(log.UserLogin(), QStringLiteral("SYSDBA"));
  log.SetActionCode(QStringLiteral("DATA_PAG_IMP"));
  EXPECT_TRUE(log.Write(QStringLiteral("Data di pagamento variata"), QStringLiteral("Liquidazione 3 di aprile")));
  log.SetActionCode(QStringLiteral("DEL_COLL_IMP"));
  EXPECT_TRUE(log.Write(QString())); // an empty description is written too
  log.AllowEmptyDescription = false;
  EXPECT_FALSE(log.Write(QString()));
  log.Enabled = false;
  EXPECT_FALSE(log.Write(QStringLiteral("non scritta")));

  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TYLOG")).toInt(), 2);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TYLOGBLOB")).toInt(), 1);
  TZqQuery q;
  q.SetSQL(QStringLiteral("SELECT SYLOGUSRLOGIN, SYLOGAPPCOD, SYLOGAPPDESC, SYLOGACTCOD, SYLOGDESC, DYLOGDATAORA "
                          "FROM TYLOG ORDER BY IYLOGID"));
  q.Exec();
  ASSERT_TRUE(q.Next());
  EXPECT_EQ(q.Value(0).toString(), QStringLiteral("SYSDBA"));
  EXPECT_EQ(q.Value(1).toString(), QStringLiteral("ZUN"));
  EXPECT_EQ(q.Value(2).toString(), QStringLiteral("Compensi"));
  EXPECT_EQ(q.Value(3).toString(), QStringLiteral("DATA_PAG_IMP"));
  EXPECT_EQ(q.Value(4).toString(), QStringLiteral("Data di pagamento variata"));
  EXPECT_TRUE(q.Value(5).toDateTime().isValid());
}

TEST_F(LogTest, AFailedWriteIsShownAndTheOperationGoesOn) {
  TLog log;
  Exec(QStringLiteral("ALTER TABLE TYLOG ADD CONSTRAINT CK_TEST_NODESC CHECK (SYLOGDESC <> 'rifiutata')"));
  TZqMessageScript script;
  EXPECT_FALSE(log.Write(QStringLiteral("rifiutata"), QStringLiteral("dettaglio")));
  ASSERT_EQ(script.Asked().size(), 1);
  EXPECT_TRUE(script.Asked()[0].startsWith(QStringLiteral("Si è verificato un errore!\r\n")));
  EXPECT_EQ(script.Requests()[0].type, TZqMsgDlgType::Error);
  // Nothing half written: no detail without its entry.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TYLOGBLOB")).toInt(), 0);
  EXPECT_TRUE(log.Write(QStringLiteral("accettata")));
}

// A database failure in the error box: the office reads the Italian sentence,
// the engine's own text stays in the action log (and behind "Dettagli"); a
// failure that ends the connection has nowhere to be written and is only shown.
TEST_F(LogTest, TheEngineTextOfAFailureShownGoesToTheLog) {
  Exec(QStringLiteral("CREATE TABLE TPROVA_SIGLE (ID INTEGER NOT NULL PRIMARY KEY, SIGLA VARCHAR(3))"));
  TLog log;
  log.SetActionCode(QStringLiteral("DATA_PAG_IMP"));
  TLog *const previous = LogCorrente;
  LogCorrente = &log;
  TZqMessageScript script;
  std::exception_ptr failure;
  try {
    TZqTransaction tr;
    tr.Start();
    TZqQuery q;
    q.SetSQL(QStringLiteral("INSERT INTO TPROVA_SIGLE (ID, SIGLA) VALUES (1, :S)"));
    q.SetParam(QStringLiteral("S"), QStringLiteral("troppo lunga"));
    q.Exec();
    tr.Commit();
  } catch (...) {
    failure = std::current_exception();
  }
  ASSERT_TRUE(failure);
  TMevErrorBox::Show(failure);
  TMevErrorBox::Show(std::make_exception_ptr(EZqDatabaseError(
      QStringLiteral("La connessione al database si è interrotta o il server non risponde: verificare la rete e "
                     "riavviare il programma.\r\n\r\nDettaglio: connection shutdown"))));
  LogCorrente = previous;

  const QString sentence =
      QStringLiteral("Il testo inserito è più lungo di quanto il campo possa contenere: accorciarlo e riprovare.");
  ASSERT_EQ(script.Asked().size(), 2);
  EXPECT_TRUE(script.Asked()[0].startsWith(sentence + QStringLiteral("\r\n\r\nDettaglio: ")))
      << qPrintable(script.Asked()[0]);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TYLOG")).toInt(), 1);
  TZqQuery q;
  q.SetSQL(QStringLiteral("SELECT L.SYLOGACTCOD, L.SYLOGDESC, B.BYLOGBLOB FROM TYLOG L JOIN TYLOGBLOB B ON "
                          "B.IYLOGID = L.IYLOGID"));
  q.Exec();
  ASSERT_TRUE(q.Next());
  EXPECT_EQ(q.Value(0).toString(), QStringLiteral("ERRORE_DB"));
  EXPECT_EQ(q.Value(1).toString(), sentence);
  const QString detail = q.Value(2).toString();
  EXPECT_TRUE(detail.contains(QStringLiteral("string right truncation"))) << qPrintable(detail);
  EXPECT_FALSE(detail.contains(QStringLiteral("Dettaglio"))) << qPrintable(detail);
  // The caller's own action goes on under its code.
  EXPECT_EQ(log.ActionCode(), QStringLiteral("DATA_PAG_IMP"));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TPROVA_SIGLE")).toInt(), 0);
}

// A row refused by a key: the office reads the field by its caption, the engine's
// text (constraint and columns) is behind "Dettagli" and in the action log.
TEST_F(LogTest, AKeyRefusalKeepsTheEngineTextBehindTheSentence) {
  Exec(QStringLiteral("CREATE TABLE TPROVA_CODICI (ID INTEGER NOT NULL PRIMARY KEY, CODICE INTEGER, "
                      "CONSTRAINT UQ_PROVA_CODICI UNIQUE (CODICE))"));
  Exec(QStringLiteral("INSERT INTO TPROVA_CODICI (ID, CODICE) VALUES (1, 7)"));
  TZqQueryCollection qc;
  qc.SetSQL(QStringLiteral("SELECT ID, CODICE FROM TPROVA_CODICI ORDER BY ID"));
  qc.SQLInsert << QStringLiteral("INSERT INTO TPROVA_CODICI (ID, CODICE) VALUES (:ID, :CODICE)");
  qc.Open();
  qc.FieldByName(QStringLiteral("CODICE"))->Def().displayLabel = QStringLiteral("Codice");
  qc.Append();
  qc.FieldByName(QStringLiteral("ID"))->SetAsInteger(2);
  qc.FieldByName(QStringLiteral("CODICE"))->SetAsInteger(7);
  qc.Post();
  std::exception_ptr failure;
  try {
    qc.ApplyUpdates();
  } catch (const EZqError &e) {
    EXPECT_EQ(e.message(), QStringLiteral("Il valore di \"Codice\" (7) è già presente: ne occorre uno diverso."));
    failure = std::current_exception();
  }
  ASSERT_TRUE(failure);
  TLog log;
  TLog *const previous = LogCorrente;
  LogCorrente = &log;
  TZqMessageScript script;
  TMevErrorBox::Show(failure);
  LogCorrente = previous;
  ASSERT_EQ(script.Asked().size(), 1);
  const QString marker = QStringLiteral("\r\n\r\nDettaglio: ");
  EXPECT_EQ(script.Asked()[0].section(marker, 0, 0),
            QStringLiteral("Il valore di \"Codice\" (7) è già presente: ne occorre uno diverso."));
  EXPECT_TRUE(script.Asked()[0].section(marker, 1).contains(QStringLiteral("UQ_PROVA_CODICI")))
      << qPrintable(script.Asked()[0]);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT B.BYLOGBLOB FROM TYLOG L JOIN TYLOGBLOB B ON B.IYLOGID = L.IYLOGID WHERE "
                                  "L.SYLOGACTCOD = 'ERRORE_DB'"))
                .toString()
                .contains(QStringLiteral("UQ_PROVA_CODICI")),
            true);
  qc.CancelUpdates();
}

TEST_F(LogTest, WindowShowsTheApplicationsEntriesNewestFirst) {
  TLog log;
  log.SetActionCode(QStringLiteral("DATA_PAG_IMP"));
  ASSERT_TRUE(log.Write(QStringLiteral("prima"), QStringLiteral("nota della prima")));
  ASSERT_TRUE(log.Write(QStringLiteral("seconda"))); // same second, no detail
  // An entry of the companion program is not shown.
  Exec(QStringLiteral("INSERT INTO TYLOG (IYLOGID, SYLOGAPPCOD, SYLOGDESC, DYLOGDATAORA) "
                      "VALUES (1900000, 'VUB', 'altro programma', CURRENT_TIMESTAMP)"));
  zqSetApplicationTitle(QStringLiteral("Paveno"));
  TfmMevLog window;
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Log Paveno"));
  window.Frame()->Open();
  TZqClientDataSet *ds = window.Frame()->DataSet();
  ASSERT_EQ(ds->RecordCount(), 2);
  ds->First();
  EXPECT_EQ(ds->FieldByName(QStringLiteral("SYLOGDESC"))->AsString(), QStringLiteral("seconda"));
  ds->Next();
  EXPECT_EQ(ds->FieldByName(QStringLiteral("SYLOGDESC"))->AsString(), QStringLiteral("prima"));

  QTableView *grid = window.Frame()->Grid();
  QStringList headers;
  for (int i = 0; i < grid->model()->columnCount(); ++i)
    if (!grid->isColumnHidden(i))
      headers << grid->model()->headerData(i, Qt::Horizontal).toString();
  EXPECT_EQ(headers, (QStringList{"Utente", "Data Registrazione", "Codice Log", "Descrizione Log"}));
  // The date's caption and its values whole.
  const int data = int(headers.indexOf(QStringLiteral("Data Registrazione")));
  EXPECT_GE(grid->columnWidth(data), grid->horizontalHeader()->sectionSizeHint(data));
  EXPECT_GE(grid->columnWidth(data), static_cast<QAbstractItemView *>(grid)->sizeHintForColumn(data));

  window.Frame()->SelectRow(0);
  EXPECT_EQ(window.Frame()->NoteText(), QString()); // no detail: the page is empty
  window.Frame()->SelectRow(1);
  EXPECT_EQ(window.Frame()->NoteText(), QStringLiteral("nota della prima"));
}

} // namespace
