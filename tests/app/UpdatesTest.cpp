// The start-up steps that make the year ready: the year's "AGG" procedure
// prepares it, the numbered steps above the stored level run once each, in
// order, through the procedure runner; a step that fails, or whose follow-up
// fails, stops the loop without advancing the level, and says why.
#include "PavenoTest.h"
#include "ZqAttItem.h"
#include "ZqConnection.h"
#include "ZqExceptions.h"
#include "ZqInsertIds.h"
#include "ZqMessages.h"
#include "ZqParams.h"
#include "ZqQuery.h"
#include "ZqRptFR.h"
#include "ZqRptTree.h"
#include "ZqUParamManager.h"
#include "ZunTest.h"
#include "ZunUUtil.h"
#include "zunMAttivazioni.h"
#include "zunMConnessione.h"
#include "zunMParams.h"

#include "ZqParamDlg.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QThread>
#include <QTreeWidgetItem>

#include <tuple>

namespace updates_test {

namespace {

using TEsito = TdmzunAttivazioni::TEsito;

class UpdatesTest : public ZunTest {
protected:
  void SetUp() override {
    ZunTest::SetUp();
    if (HasFatalFailure())
      return;
    InstallTarnix();
    ASSERT_TRUE(Start());
    Exec(QStringLiteral("CREATE TABLE TPROVA_PASSI (PASSO INTEGER NOT NULL PRIMARY KEY)"));
  }
  static int Level(int anno) {
    const int v = dmzunConnessione->GetDataVersion(anno);
    dmzunConnessione->CloseDataVersion();
    return v;
  }
  static void SetLevel(int anno, int level) {
    dmzunConnessione->GetDataVersion(anno);
    dmzunConnessione->SetDataVersion(anno, level);
    dmzunConnessione->CloseDataVersion();
  }
  // A step that leaves its number in TPROVA_PASSI.
  void Step(int anno, int n, const QByteArray &more = QByteArray()) {
    WriteProcedure(QStringLiteral("%1_AGG_%2.ufp").arg(anno).arg(n),
                   "INSERT INTO TPROVA_PASSI VALUES (" + QByteArray::number(anno * 100 + n) + ");\n" + more);
  }
  // The step file the build delivers, put where the program looks for steps.
  void DeliverStep(const QString &file) {
    QFile delivered(QStringLiteral(PAVENO_SOURCE_DIR "/etc/zun/Tarnix/") + file);
    ASSERT_TRUE(delivered.open(QIODevice::ReadOnly)) << file.toStdString();
    WriteProcedure(file, delivered.readAll());
  }
  static QList<int> Done() {
    QList<int> out;
    TZqQuery q;
    q.SetSQL(QStringLiteral("SELECT PASSO FROM TPROVA_PASSI ORDER BY PASSO"));
    q.Exec();
    while (q.Next())
      out << q.Value(0).toInt();
    return out;
  }
};

TEST_F(UpdatesTest, StepsAboveTheLevelRunOnceEach) {
  SetLevel(2025, 3);
  for (int n : {2, 3, 4, 5})
    Step(2025, n);
  TZqMessageScript script;
  dmzunAttivazioni->CheckAnno(2025); // as a start does
  EXPECT_EQ(Done(), (QList<int>{202504, 202505}));
  EXPECT_EQ(Level(2025), 5);
  // The next start finds nothing to run.
  dmzunAttivazioni->CheckAnno(2025);
  EXPECT_EQ(Done(), (QList<int>{202504, 202505}));
  EXPECT_EQ(Level(2025), 5);
  EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(QStringLiteral(" | ")).toStdString();
  // The program works on its database again.
  EXPECT_TRUE(dmzunConnessione->Connected());
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TPROVA_PASSI")).toInt(), 2);
}

TEST_F(UpdatesTest, WithoutStepFilesNoLevelIsStored) {
  const QVariant before = Scalar(QStringLiteral("SELECT COUNT(*) FROM TYXAR_XMLARCHIVIO WHERE IYXARID = 11002"));
  EXPECT_FALSE(dmzunAttivazioni->RunAggiornamenti(2025));
  EXPECT_EQ(Level(2025), 0);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TYXAR_XMLARCHIVIO WHERE IYXARID = 11002")), before);
}

TEST_F(UpdatesTest, AFailingStepStopsTheLoopAndIsTold) {
  Step(2025, 1);
  Step(2025, 2, "INSERT INTO TNONESISTE VALUES (1);\n");
  Step(2025, 3);
  TZqMessageScript script;
  EXPECT_TRUE(dmzunAttivazioni->RunAggiornamenti(2025));
  // Step 1 is done and kept; step 2 left nothing (its first statement is
  // undone with it); step 3 waits for it.
  EXPECT_EQ(Done(), QList<int>{202501});
  EXPECT_EQ(Level(2025), 1);
  ASSERT_EQ(script.Requests().size(), 1);
  const QString message = script.Asked()[0];
  EXPECT_TRUE(message.startsWith(
      QStringLiteral("Aggiornamento dei dati non riuscito: la procedura \"2025_AGG_2.ufp\" non è stata applicata.")))
      << message.toStdString();
  EXPECT_TRUE(message.contains(QStringLiteral("riga 2"))) << message.toStdString();
  EXPECT_TRUE(message.contains(QStringLiteral("TNONESISTE"))) << message.toStdString();
  EXPECT_EQ(script.Requests()[0].flags & MB_ICONERROR, MB_ICONERROR);
  // Mended, the next start runs it and goes on.
  Step(2025, 2);
  EXPECT_TRUE(dmzunAttivazioni->RunAggiornamenti(2025));
  EXPECT_EQ(Done(), (QList<int>{202501, 202502, 202503}));
  EXPECT_EQ(Level(2025), 3);
}

// The engine runs the endless statement of another attachment; asked on an
// attachment of its own each time (the monitoring tables are a snapshot taken
// once per transaction).
bool endlessStatementRuns(const QString &database) {
  TZqConnection c;
  c.Open(database, paveno::test::DbUser(), paveno::test::DbPassword());
  QSqlQuery q(c.Db());
  return q.exec(QStringLiteral("SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$STATE = 1 AND MON$ATTACHMENT_ID <> "
                               "CURRENT_CONNECTION AND MON$SQL_TEXT CONTAINING 'WHILE'")) &&
         q.next() && q.value(0).toInt() > 0;
}

// A step that never ends: the wait window's stop ends it, nothing of it is
// applied, the level stays and the office is told why.
TEST_F(UpdatesTest, AStepThatNeverEndsIsStoppedFromTheWaitWindow) {
  Step(2025, 1,
       "SET TERM ^ ;\nEXECUTE BLOCK AS DECLARE I INTEGER = 0;\nBEGIN\n  WHILE (1 = 1) DO I = I + 1;\nEND^\n"
       "SET TERM ; ^\n");
  QString shown;
  const int answered = paveno::test::ModalAnswered();
  paveno::test::OnModal([this, &shown](QWidget *wait) {
    shown = wait->findChild<QLabel *>() ? wait->findChild<QLabel *>()->text() : QString();
    for (int i = 0; i < 3000 && !endlessStatementRuns(Db()); ++i)
      QThread::msleep(20);
    for (QPushButton *b : wait->findChildren<QPushButton *>())
      if (b->text() == QStringLiteral("Interrompi"))
        b->click();
  });
  TZqMessageScript script;
  EXPECT_FALSE(dmzunAttivazioni->RunAggiornamenti(2025)); // no step done
  EXPECT_EQ(paveno::test::ModalAnswered(), answered + 1) << "no wait window";
  EXPECT_EQ(shown, QStringLiteral("Esecuzione della procedura \"2025_AGG_1.ufp\" in corso..."));
  EXPECT_TRUE(Done().isEmpty());
  EXPECT_EQ(Level(2025), 0);
  ASSERT_EQ(script.Asked().size(), 1);
  EXPECT_TRUE(script.Asked()[0].contains(QStringLiteral("interrotta su richiesta: nessuna modifica del file è stata "
                                                        "applicata")))
      << script.Asked()[0].toStdString();
}

TEST_F(UpdatesTest, WithoutTheRunnerNothingCountsAsDone) {
  QFile::remove(Root() + QStringLiteral("/bin/tarnix"));
  Step(2025, 1);
  TZqMessageScript script;
  EXPECT_FALSE(dmzunAttivazioni->RunAggiornamenti(2025));
  EXPECT_EQ(Level(2025), 0);
  ASSERT_EQ(script.Asked().size(), 1);
  EXPECT_TRUE(script.Asked()[0].contains(QStringLiteral("Manca il programma delle procedure")))
      << script.Asked()[0].toStdString();
}

TEST_F(UpdatesTest, StepsThatAskFirst) {
  const QString q2006 = QStringLiteral(
      "SI ACCETTA L'IMPOSTAZIONE DELLE GRIGLIE RITENUTE CON L'ASSOGGETTAMENTO ALL'INPDAP DELL'IND. DI MATERNITÀ "
      "SCOPERTA DA NOMINA?");
  const QString q2008 =
      QStringLiteral("Si vuole riportare, per i supplenti brevi e saltuari, la base imponibile INPDAP "
                     "e FC della IIS al 100% ?\r\n(nota operativa INPDAP n.20 del 23/05/08)");
  struct Case {
    int anno, passo;
    bool file;
    int answer;
    QString question;
    bool runs, done;
  };
  // The question comes whether or not the step's file is there; No settles
  // the step without running anything, Yes runs it when it is there.
  const Case cases[] = {
      {2006, 2, true, IDNO, q2006, false, true},    {2006, 2, false, IDNO, q2006, false, true},
      {2006, 2, false, IDYES, q2006, false, false}, {2008, 3, true, IDYES, q2008, true, true},
      {2008, 3, false, IDNO, q2008, false, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(
        QStringLiteral("%1/%2 file %3 answer %4").arg(c.anno).arg(c.passo).arg(c.file).arg(c.answer).toStdString());
    Exec(QStringLiteral("DELETE FROM TPROVA_PASSI"));
    QFile::remove(Etc() + QStringLiteral("/Tarnix/%1_AGG_%2.ufp").arg(c.anno).arg(c.passo));
    SetLevel(c.anno, c.passo - 1);
    if (c.file)
      Step(c.anno, c.passo);
    {
      TZqMessageScript script;
      script.Answer(c.answer);
      EXPECT_EQ(dmzunAttivazioni->RunAggiornamenti(c.anno), c.done);
      EXPECT_EQ(script.Asked(), QStringList{c.question});
      EXPECT_EQ(script.Requests().value(0).flags, MB_YESNO | MB_ICONWARNING);
    }
    EXPECT_EQ(Level(c.anno), c.done ? c.passo : c.passo - 1);
    EXPECT_EQ(Done().contains(c.anno * 100 + c.passo), c.runs);
    if (!c.done)
      continue;
    // A settled step is never asked again.
    TZqMessageScript again;
    EXPECT_FALSE(dmzunAttivazioni->RunAggiornamenti(c.anno));
    EXPECT_TRUE(again.Asked().isEmpty());
  }
}

TEST_F(UpdatesTest, AStepWhoseFollowUpFailsIsNotDone) {
  // Step 4 of 2010 is followed by "Aggiorna addizionali regionali".
  TZqAttItem *follow = Item(QStringLiteral("xafAggAddReg"));
  ASSERT_NE(follow, nullptr);
  follow->BeforeExecute = [](TZqAttItem &, bool &) { throw EZqWarning(QStringLiteral("Aggiornamento rifiutato")); };
  SetLevel(2010, 3);
  Step(2010, 4);
  Step(2010, 5);
  {
    TZqMessageScript script;
    EXPECT_FALSE(dmzunAttivazioni->RunAggiornamenti(2010));
    EXPECT_EQ(script.Asked(), QStringList{QStringLiteral("Aggiornamento rifiutato")});
    EXPECT_EQ(script.Requests().value(0).flags & MB_ICONERROR, MB_ICONERROR);
  }
  // The step's file ran, but the step waits for its follow-up: the level stays
  // and step 5 waits for it.
  EXPECT_EQ(Level(2010), 3);
  EXPECT_EQ(Done(), QList<int>{201004});
  Exec(QStringLiteral("DELETE FROM TPROVA_PASSI"));
  {
    TZqMessageScript script;
    EXPECT_EQ(dmzunAttivazioni->RunAggiornamentoAnno(2010, 4), TEsito::Fallito);
    EXPECT_EQ(script.Asked().size(), 1);
  }
  // Once the follow-up works, the next start settles step 4 and goes on.
  bool followed = false;
  follow->BeforeExecute = [&followed](TZqAttItem &, bool &goOn) {
    followed = true;
    goOn = false;
  };
  Exec(QStringLiteral("DELETE FROM TPROVA_PASSI"));
  TZqMessageScript script;
  EXPECT_TRUE(dmzunAttivazioni->RunAggiornamenti(2010));
  EXPECT_TRUE(followed);
  EXPECT_EQ(Level(2010), 5);
  EXPECT_EQ(Done(), (QList<int>{201004, 201005}));
  EXPECT_TRUE(script.Asked().isEmpty());
}

TEST_F(UpdatesTest, Step2Of2010RaisesTheInpsRateOfTheYear) {
  Exec(QStringLiteral(
      "INSERT INTO TACOM_COMPENSI (IACOMID, IANAPERID, IANFID, FACOMINPS) VALUES (2000001, 1000000, 41, 25.72)"));
  Exec(QStringLiteral(
      "INSERT INTO TACOM_COMPENSI (IACOMID, IANAPERID, IANFID, FACOMINPS) VALUES (2000002, 1000000, 41, 24.20)"));
  Exec(QStringLiteral(
      "INSERT INTO TACOM_COMPENSI (IACOMID, IANAPERID, IANFID, FACOMINPS) VALUES (2000003, 1000000, 40, 25.72)"));
  Step(2010, 2);
  TZqMessageScript script;
  EXPECT_EQ(dmzunAttivazioni->RunAggiornamentoAnno(2010, 2), TEsito::Eseguito);
  auto rate = [](int id) {
    return Scalar(QStringLiteral("SELECT FACOMINPS FROM TACOM_COMPENSI WHERE IACOMID = %1").arg(id)).toDouble();
  };
  EXPECT_DOUBLE_EQ(rate(2000001), 26.72);
  EXPECT_DOUBLE_EQ(rate(2000002), 24.20);
  EXPECT_DOUBLE_EQ(rate(2000003), 25.72);
  EXPECT_TRUE(script.Asked().isEmpty());
}

TEST_F(UpdatesTest, TheAggProcedurePreparesTheYear) {
  auto prepared = [] {
    return Scalar(QStringLiteral("SELECT COUNT(*) FROM TPACO_PARCOMPENSI WHERE IANFID = 57")).toInt();
  };
  ASSERT_EQ(prepared(), 0);
  {
    TZqMessageScript script;
    dmzunAttivazioni->CheckAnno(2026);
    EXPECT_EQ(script.Asked(),
              QStringList{QStringLiteral("Passaggio anno non effettuato correttamente. Contattare l'assistenza.")});
    EXPECT_EQ(script.Requests().value(0).flags & MB_ICONERROR, MB_ICONERROR);
  }
  // The delivered procedure of 2026, chosen through "Parametri".
  ASSERT_NO_FATAL_FAILURE(DeliverStep(QStringLiteral("2026_AGG.ufp")));
  Step(2026, 1);
  TZqUParamManager::SetDialogRunner([](TZqUParamManager &m, const QStringList &) {
    m.SetParams(QStringLiteral("ZQUP_AnfId"), 57);
    return true;
  });
  TZqMessageScript script;
  // The roll-over into 2026 asks about the substitutes' salary first.
  script.Answer(IDNO);
  Item(QStringLiteral("xafParams"))->Choose();
  EXPECT_EQ(script.Asked().value(0),
            QStringLiteral("Copiare i dati stipendiali dall'anno precedente anche per i supplenti temporanei ?"));
  EXPECT_EQ(script.Pending(), 0) << script.Asked().join(QStringLiteral(" | ")).toStdString();
  EXPECT_EQ(prepared(), 1);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT SPACOMATRAZIENDA FROM TPACO_PARCOMPENSI WHERE IANFID = 57")).toString(),
            QStringLiteral("3799915872"));
  EXPECT_EQ(Done(), QList<int>{202601});
  EXPECT_EQ(Level(2026), 1);
  EXPECT_EQ(AnnoFinanziarioCorrente->GetAnno(), QStringLiteral("2026"));
  // Run again, the procedure adds nothing.
  dmzunAttivazioni->RunYearFile(2026, QStringLiteral("AGG"));
  EXPECT_EQ(prepared(), 1);
}

// An archive of the version before the code tables' unique keys gets them from
// the first step of 2026, as delivered. A table that already gives one code to
// two rows keeps its rows and stays without its key, the update goes on with the
// next step, and every start names the table and the code; mended, the next
// start gives the table its key.
TEST_F(UpdatesTest, TheCodeTablesOfAnOlderArchiveGetTheirUniqueKey) {
  const auto hasKey = [](const char *key) {
    return Scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_NAME = '%1'")
                      .arg(QLatin1String(key)))
               .toInt() == 1;
  };
  // The older archive: no keys, and the same code on two duties.
  Exec(QStringLiteral("ALTER TABLE TMANS_MANSIONI DROP CONSTRAINT UQ_MANS_USERCODE"));
  Exec(QStringLiteral("ALTER TABLE TUFF_UFFICI DROP CONSTRAINT UQ_UFF_USERCODE"));
  Exec(QStringLiteral("INSERT INTO TMANS_MANSIONI VALUES (1000000, 3, 'Docente', 'DOC')"));
  Exec(QStringLiteral("INSERT INTO TMANS_MANSIONI VALUES (1000001, 3, 'Assistente tecnico', 'AT')"));
  ASSERT_FALSE(hasKey("UQ_MANS_USERCODE"));
  ASSERT_NO_FATAL_FAILURE(DeliverStep(QStringLiteral("2026_AGG_1.ufp")));
  Step(2026, 2);
  const QString told = QStringLiteral("Nella tabella \"Mansioni\" il codice 3 è dato a più righe: cambiarlo in una "
                                      "di esse (menu \"Tabelle\") e riavviare il programma.");
  {
    TZqMessageScript script;
    EXPECT_TRUE(dmzunAttivazioni->RunAggiornamenti(2026));
    EXPECT_EQ(script.Asked(), QStringList{told});
  }
  EXPECT_EQ(Level(2026), 2);
  EXPECT_EQ(Done(), QList<int>{202602});
  EXPECT_TRUE(hasKey("UQ_UFF_USERCODE"));
  EXPECT_FALSE(hasKey("UQ_MANS_USERCODE"));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TMANS_MANSIONI WHERE IMANSUSERCODE = 3")).toInt(), 2);
  // The next start says it again, until the office changes one of the codes.
  {
    TZqMessageScript script;
    EXPECT_FALSE(dmzunAttivazioni->RunAggiornamenti(2026));
    EXPECT_EQ(script.Asked(), QStringList{told});
  }
  Exec(QStringLiteral("UPDATE TMANS_MANSIONI SET IMANSUSERCODE = 4 WHERE IMANSID = 1000001"));
  TZqMessageScript script;
  EXPECT_FALSE(dmzunAttivazioni->RunAggiornamenti(2026));
  EXPECT_TRUE(hasKey("UQ_MANS_USERCODE"));
  // Run again, as on a new archive, the step changes nothing.
  EXPECT_EQ(dmzunAttivazioni->RunYearFile(2026, QStringLiteral("AGG_1")), TEsito::Eseguito);
  EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(QStringLiteral(" | ")).toStdString();
  EXPECT_THROW(Exec(QStringLiteral("INSERT INTO TMANS_MANSIONI VALUES (1000002, 4, 'Doppio', 'D')")), EZqException);
}

// "Parametri" offers the years that open or can be prepared; a year that still fails
// to open is not kept: the program stays on the year it had, now and at the next start.
TEST_F(UpdatesTest, AYearThatCannotOpenIsNotKept) {
  TZqUParamManager *manager = dmZunParams->ParamManager();
  auto offered = [manager] {
    TfmZqParams dlg(*manager, {QStringLiteral("ZQUP_AnfId")});
    QStringList years;
    for (int i = 0; i < dlg.Combo(QStringLiteral("ZQUP_AnfId"))->count(); ++i)
      years << dlg.Combo(QStringLiteral("ZQUP_AnfId"))->itemText(i);
    return years;
  };
  ASSERT_EQ(AnnoFinanziarioCorrente->GetAnno(), QStringLiteral("2025"));
  EXPECT_FALSE(offered().contains(QStringLiteral("2026")));
  EXPECT_TRUE(offered().contains(QStringLiteral("2025")));
  // A roll-over procedure that fails: the year is offered, but does not open.
  WriteProcedure(QStringLiteral("2026_AGG.ufp"), "INSERT INTO TABELLA_CHE_NON_ESISTE VALUES (1);\n");
  EXPECT_TRUE(offered().contains(QStringLiteral("2026")));

  TZqUParamManager::SetDialogRunner([](TZqUParamManager &m, const QStringList &) {
    m.SetParams(QStringLiteral("ZQUP_AnfId"), 57);
    return true;
  });
  {
    TZqMessageScript script;
    script.Answer(IDNO).Answer(IDOK).Answer(IDOK);
    Item(QStringLiteral("xafParams"))->Choose();
    ASSERT_EQ(script.Asked().size(), 3) << script.Asked().join(QStringLiteral(" | ")).toStdString();
    // The roll-over runs the year's procedure first, and names it when it fails.
    EXPECT_TRUE(script.Asked()[1].startsWith(
        QStringLiteral("Passaggio anno non effettuato: la procedura \"2026_AGG.ufp\" non è riuscita.")));
    EXPECT_EQ(script.Asked()[2], QStringLiteral("Resta in uso l'esercizio finanziario 2025."));
  }
  EXPECT_EQ(AnnoFinanziarioCorrente->GetAnno(), QStringLiteral("2025"));
  EXPECT_EQ(manager->GetParams(QStringLiteral("ZQUP_AnfId")).toInt(), 56);
  // What the next start reads.
  TZqUParamManager next;
  next.SetStorageFile(manager->StorageFile());
  next.Restore();
  EXPECT_EQ(next.GetParams(QStringLiteral("ZQUP_AnfId")).toInt(), 56);
  TZqUParamManager::SetDialogRunner(nullptr);
}

} // namespace

// An archive made before the list of holidays gets its table from the 2026
// step, which the office can use at once; run again, it changes nothing.
TEST_F(UpdatesTest, AnOlderArchiveGetsTheHolidaysTable) {
  const auto tables = [] {
    return Scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TFES_FESTIVITA'"))
        .toInt();
  };
  Exec(QStringLiteral("DROP TABLE TFES_FESTIVITA"));
  Exec(QStringLiteral("DROP SEQUENCE TFES_FESTIVITA"));
  ASSERT_EQ(tables(), 0);
  ASSERT_NO_FATAL_FAILURE(DeliverStep(QStringLiteral("2026_AGG_2.ufp")));
  TZqMessageScript script;
  for (int volta = 0; volta < 2; ++volta) {
    EXPECT_EQ(dmzunAttivazioni->RunYearFile(2026, QStringLiteral("AGG_2")), TEsito::Eseguito) << volta;
    EXPECT_EQ(tables(), 1) << volta;
  }
  EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(u'|').toStdString();
  Exec(QStringLiteral("INSERT INTO TFES_FESTIVITA (IFESID, DFESDATA, SFESDESC) VALUES (GEN_ID(TFES_FESTIVITA, 1), "
                      "'2026-01-01', 'Capodanno')"));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TFES_FESTIVITA WHERE DFESDATA = '2026-01-01'")).toInt(), 1);
}

// An archive made before the 2026 substitute tax on accessory pay gets its
// tables and the payroll record's columns (step 11), then withholding code 19,
// its settlement type, the tax codes and the rule of 2026 (step 12); run
// again, the steps change nothing.
TEST_F(UpdatesTest, AnOlderArchiveGetsTheSubstituteTaxOnAccessoryPay) {
  for (const char *sql :
       {"DELETE FROM TRICERIGE WHERE IRICEID = 19", "DELETE FROM TRIGE_RITENUTEGEN WHERE IRIGEID = 19",
        "DELETE FROM TRICE_RITCONTRERA WHERE IRICEID = 19", "DROP TABLE TISAC_IMPSOSTACC",
        "DROP SEQUENCE TISAC_IMPSOSTACC", "DROP TABLE TISCT_CODTRIBSOST", "DROP SEQUENCE TISCT_CODTRIBSOST",
        "ALTER TABLE TACOM_COMPENSI DROP LACOMSOSTACCRINUNCIA, DROP DACOMSOSTACCRINUNCIA, DROP FACOMREDDLAVDIPPREC"})
    Exec(QString::fromLatin1(sql));
  const auto stato = [] {
    return Scalar(QStringLiteral(
                      "SELECT (SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME IN ('TISAC_IMPSOSTACC', "
                      "'TISCT_CODTRIBSOST')) || ' ' || (SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE "
                      "RDB$RELATION_NAME = 'TACOM_COMPENSI' AND RDB$FIELD_NAME IN ('LACOMSOSTACCRINUNCIA', "
                      "'DACOMSOSTACCRINUNCIA', 'FACOMREDDLAVDIPPREC')) FROM RDB$DATABASE"))
        .toString();
  };
  ASSERT_EQ(stato(), QStringLiteral("0 0"));
  for (const char *step : {"2026_AGG_12.ufp", "2026_AGG_13.ufp"})
    ASSERT_NO_FATAL_FAILURE(DeliverStep(QLatin1String(step)));
  TZqMessageScript script;
  for (int volta = 0; volta < 2; ++volta) {
    EXPECT_EQ(dmzunAttivazioni->RunYearFile(2026, QStringLiteral("AGG_12")), TEsito::Eseguito) << volta;
    EXPECT_EQ(dmzunAttivazioni->RunYearFile(2026, QStringLiteral("AGG_13")), TEsito::Eseguito) << volta;
    EXPECT_EQ(stato(), QStringLiteral("2 3")) << volta;
    EXPECT_EQ(Scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM TRICE_RITCONTRERA WHERE IRICEID = 19) || ' ' || "
                                    "(SELECT COUNT(*) FROM TRICERIGE WHERE IRICEID = 19 AND IRIGEID = 19) || ' ' || "
                                    "(SELECT COUNT(*) FROM TISCT_CODTRIBSOST) || ' ' || (SELECT FISACMASSIMALE || "
                                    "'/' || SISACCODTRIB || '/' || SISACCODTRIB_EP FROM TISAC_IMPSOSTACC WHERE "
                                    "IANFID = 57) FROM RDB$DATABASE"))
                  .toString(),
              QStringLiteral("1 1 6 800.0000/1077/179E"))
        << volta;
  }
  EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(u'|').toStdString();
}

// An archive made before the ex-ENPALS daily ceiling gets the column and the
// 2009 figure from the 2026 steps, other years none; run again, the step
// changes nothing.
TEST_F(UpdatesTest, AnOlderArchiveGetsTheExEnpalsDailyCeiling) {
  const auto columns = [] {
    return Scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = "
                                 "'TENPM_MASSIMALIENPALS' AND RDB$FIELD_NAME = 'FENPMMASSIMALEGIORNO'"))
        .toInt();
  };
  Exec(QStringLiteral("ALTER TABLE TENPM_MASSIMALIENPALS DROP FENPMMASSIMALEGIORNO"));
  ASSERT_EQ(columns(), 0);
  Exec(QStringLiteral("INSERT INTO TENPM_MASSIMALIENPALS (IENPMID, IANFID, FENPMCONTRAGGDA, FENPMMASSIMALE) "
                      "VALUES (1000000, 41, 40000, 90000)"));
  for (const char *step : {"2026_AGG_5.ufp", "2026_AGG_6.ufp"})
    ASSERT_NO_FATAL_FAILURE(DeliverStep(QLatin1String(step)));
  TZqMessageScript script;
  for (int volta = 0; volta < 2; ++volta) {
    EXPECT_EQ(dmzunAttivazioni->RunYearFile(2026, QStringLiteral("AGG_5")), TEsito::Eseguito) << volta;
    EXPECT_EQ(dmzunAttivazioni->RunYearFile(2026, QStringLiteral("AGG_6")), TEsito::Eseguito) << volta;
    EXPECT_EQ(columns(), 1) << volta;
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT FENPMMASSIMALEGIORNO FROM TENPM_MASSIMALIENPALS WHERE IANFID = 40")).toString(),
        QStringLiteral("667.08"))
        << volta;
    // Another year keeps the yearly ceiling over 312 days.
    EXPECT_TRUE(
        Scalar(QStringLiteral("SELECT FENPMMASSIMALEGIORNO FROM TENPM_MASSIMALIENPALS WHERE IANFID = 41")).isNull())
        << volta;
  }
  EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(u'|').toStdString();
}

// An archive made before the arrears prints has their reports (every start
// imports the report file) but not their folder: the companion program's
// tree hides them. The 2026 step gives the folder to the companion program;
// run again, it adds nothing.
TEST_F(UpdatesTest, AnOlderArchiveGetsTheArrearsReportFolder) {
  Exec(QStringLiteral("DELETE FROM TYAPVRFO_APPCARTELLE WHERE IYAPVRFOID = 29003"));
  Exec(QStringLiteral("DELETE FROM TYRFO_CARTELLE WHERE IYRFOID = 29003"));
  ASSERT_GT(TdmZqRptFR(nullptr, qqoZqGlobConn)
                .ImportReports(QStringLiteral(PAVENO_BINARY_DIR "/etc/zun/zun_Report.xml"), true),
            0);
  const auto arretrati = [] {
    TZqRptTree albero;
    albero.SetApplication(QStringLiteral("VUB"));
    albero.SetSoloApplicazione(true);
    albero.Reload();
    QStringList out;
    for (int id = 29101; id <= 29105; ++id)
      if (const QTreeWidgetItem *voce = albero.FindReport(id); voce && voce->parent())
        out << voce->parent()->text(0);
    return out;
  };
  ASSERT_TRUE(arretrati().isEmpty());
  ASSERT_NO_FATAL_FAILURE(DeliverStep(QStringLiteral("2026_AGG_7.ufp")));
  TZqMessageScript script;
  for (int volta = 0; volta < 2; ++volta) {
    EXPECT_EQ(dmzunAttivazioni->RunYearFile(2026, QStringLiteral("AGG_7")), TEsito::Eseguito) << volta;
    EXPECT_EQ(arretrati(), QStringList(5, QStringLiteral("Arretrati"))) << volta;
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TYRFO_CARTELLE WHERE SYRFODESC = 'Arretrati'")).toInt(), 1)
        << volta;
  }
  EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(u'|').toStdString();
}

// The id procedure of an older archive is replaced by a new archive's, while
// the program that runs the step has just used it: new ids still skip the keys
// in use, and running the step again changes nothing.
TEST_F(UpdatesTest, AnOlderArchiveGetsTheNewIdProcedure) {
  const auto sorgente = [] {
    return Scalar(QStringLiteral("SELECT RDB$PROCEDURE_SOURCE FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = "
                                 "'PYSETGETID'"))
        .toString();
  };
  const QString nuova = sorgente();
  // An older archive's procedure: another text that gives the same ids.
  Exec(QStringLiteral("ALTER PROCEDURE PYSETGETID (STABLENAME VARCHAR(63), ICNTID INTEGER) RETURNS (L_ICNTID "
                      "INTEGER) AS BEGIN EXECUTE STATEMENT 'SELECT GEN_ID(\"' || UPPER(TRIM(STABLENAME)) || '\", 1) "
                      "FROM RDB$DATABASE' INTO L_ICNTID; SUSPEND; END"));
  ASSERT_NE(sorgente(), nuova);
  const int prima = int(qqoZqGlobConn->NextTableId(QStringLiteral("TYLOG")));
  ASSERT_NO_FATAL_FAILURE(DeliverStep(QStringLiteral("2026_AGG_8.ufp")));
  TZqMessageScript script;
  for (int volta = 0; volta < 2; ++volta) {
    EXPECT_EQ(dmzunAttivazioni->RunYearFile(2026, QStringLiteral("AGG_8")), TEsito::Eseguito) << volta;
    EXPECT_EQ(sorgente(), nuova) << volta;
  }
  EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(u'|').toStdString();
  // A key written ahead of the generator is stepped over by the replaced procedure.
  Exec(QStringLiteral("INSERT INTO TYLOG (IYLOGID) VALUES (%1)").arg(prima + 1));
  EXPECT_EQ(int(qqoZqGlobConn->NextTableId(QStringLiteral("TYLOG"))), prima + 2);
}

// An older archive has no procedure for a block of ids: step 24 gives it a new
// archive's, and running it again changes nothing.
TEST_F(UpdatesTest, AnOlderArchiveGetsTheBlockIdProcedure) {
  const auto sorgente = [] {
    return Scalar(QStringLiteral("SELECT RDB$PROCEDURE_SOURCE FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = "
                                 "'PYSETGETIDS'"))
        .toString();
  };
  const QString nuova = sorgente();
  ASSERT_FALSE(nuova.isEmpty());
  Exec(QStringLiteral("DROP PROCEDURE PYSETGETIDS"));
  ASSERT_TRUE(sorgente().isEmpty());
  ASSERT_NO_FATAL_FAILURE(DeliverStep(QStringLiteral("2026_AGG_24.ufp")));
  TZqMessageScript script;
  for (int volta = 0; volta < 2; ++volta) {
    EXPECT_EQ(dmzunAttivazioni->RunYearFile(2026, QStringLiteral("AGG_24")), TEsito::Eseguito) << volta;
    EXPECT_EQ(sorgente(), nuova) << volta;
  }
  EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(u'|').toStdString();
  const qint64 primo = zqReserveTableIds(QStringLiteral("TYLOG"), 3);
  EXPECT_EQ(qqoZqGlobConn->NextTableId(QStringLiteral("TYLOG")), primo + 3);
}

// Indexes an older archive lacks: the cached grids by person (step 9), the
// places by cadastral code (step 14). Each step adds the one a new archive has,
// and running it again changes nothing.
TEST_F(UpdatesTest, AnOlderArchiveGetsTheIndexesOfANewOne) {
  const struct {
    const char *step, *index;
    int columns;
  } casi[] = {{"AGG_9", "IX_ANABLOB_PERSONA", 3}, {"AGG_14", "IX_SRPC_CODCATA", 1}};
  for (const auto &c : casi) {
    SCOPED_TRACE(c.step);
    const auto colonne = [&c] {
      return Scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$INDEX_SEGMENTS WHERE RDB$INDEX_NAME = '%1'")
                        .arg(QString::fromLatin1(c.index)))
          .toInt();
    };
    ASSERT_EQ(colonne(), c.columns);
    Exec(QStringLiteral("DROP INDEX %1").arg(QString::fromLatin1(c.index)));
    ASSERT_EQ(colonne(), 0);
    ASSERT_NO_FATAL_FAILURE(DeliverStep(QStringLiteral("2026_%1.ufp").arg(QString::fromLatin1(c.step))));
    TZqMessageScript script;
    for (int volta = 0; volta < 2; ++volta) {
      EXPECT_EQ(dmzunAttivazioni->RunYearFile(2026, QString::fromLatin1(c.step)), TEsito::Eseguito) << volta;
      EXPECT_EQ(colonne(), c.columns) << volta;
    }
    EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(u'|').toStdString();
  }
}

// An archive made before the views of the pay register has none: steps 10, 15,
// 17 and 18, run in order as the program runs them, give it a new archive's. The
// one view of a variation's lines together with the register's copies of them,
// which step 10 made, goes at step 17, which parts it in two; the one view of
// all the item lines, which step 10 made too, goes at step 18, which parts it
// in two as well; running the steps again changes nothing.
TEST_F(UpdatesTest, AnOlderArchiveGetsTheViewsOfThePayRegister) {
  const QStringList viste = {QStringLiteral("VVARR_REGISTRO"),           QStringLiteral("VVARR_REGISTRO_CONG"),
                             QStringLiteral("VVARR_VARIAZIONI_PROPRIE"), QStringLiteral("VVARR_REGISTRO_VARIAZIONI"),
                             QStringLiteral("VVARR_VOCI_VARIAZIONI"),    QStringLiteral("VVARR_VOCI_REGISTRO"),
                             QStringLiteral("VVARR_VARIAZIONI"),         QStringLiteral("VVARR_VOCI")};
  const auto sorgenti = [&viste] {
    QStringList out;
    for (const QString &v : viste)
      out << Scalar(QStringLiteral("SELECT RDB$VIEW_SOURCE FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = '%1'").arg(v))
                 .toString()
                 .simplified();
    return out;
  };
  const QStringList nuove = sorgenti();
  ASSERT_FALSE(nuove.mid(0, 6).contains(QString()));
  ASSERT_EQ(nuove.mid(6), QStringList(2, QString())); // a new archive has neither view of both
  // The summaries' view of the register is built on the register's: it goes first.
  for (int v : {1, 0, 2, 3, 4, 5})
    Exec(QStringLiteral("DROP VIEW %1").arg(viste[v]));
  ASSERT_EQ(sorgenti(), QStringList(8, QString()));
  for (const char *step : {"2026_AGG_10.ufp", "2026_AGG_15.ufp", "2026_AGG_17.ufp", "2026_AGG_18.ufp"})
    ASSERT_NO_FATAL_FAILURE(DeliverStep(QString::fromLatin1(step)));
  TZqMessageScript script;
  for (int volta = 0; volta < 2; ++volta) {
    EXPECT_EQ(dmzunAttivazioni->RunYearFile(2026, QStringLiteral("AGG_10")), TEsito::Eseguito) << volta;
    EXPECT_NE(sorgenti()[6], QString()) << volta;
    EXPECT_NE(sorgenti()[7], QString()) << volta;
    EXPECT_EQ(dmzunAttivazioni->RunYearFile(2026, QStringLiteral("AGG_15")), TEsito::Eseguito) << volta;
    for (int passo = 0; passo < 2; ++passo) {
      EXPECT_EQ(dmzunAttivazioni->RunYearFile(2026, QStringLiteral("AGG_17")), TEsito::Eseguito) << volta;
      EXPECT_EQ(dmzunAttivazioni->RunYearFile(2026, QStringLiteral("AGG_18")), TEsito::Eseguito) << volta;
      EXPECT_EQ(sorgenti(), nuove) << volta << " " << passo;
    }
  }
  EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(u'|').toStdString();
}

// An archive that ran step 10 has the register's view but not the summaries'
// view built on it, with the adjustment's surcharge lines: step 15 gives it
// that view, the register's view keeps a new archive's text, and running the
// step again changes nothing.
TEST_F(UpdatesTest, AnArchiveOfStep10GetsTheSummariesViewOfTheRegister) {
  const auto sorgenti = [] {
    QStringList out;
    for (const char *v : {"VVARR_REGISTRO", "VVARR_REGISTRO_CONG"})
      out << Scalar(QStringLiteral("SELECT RDB$VIEW_SOURCE FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = '%1'")
                        .arg(QLatin1String(v)))
                 .toString()
                 .simplified();
    return out;
  };
  const QStringList nuove = sorgenti();
  ASSERT_FALSE(nuove.contains(QString()));
  ASSERT_FALSE(nuove[0].contains(QStringLiteral("TCONG_CONGUAGLIO")));
  ASSERT_TRUE(nuove[1].contains(QStringLiteral("TCONG_CONGUAGLIO")));
  Exec(QStringLiteral("DROP VIEW VVARR_REGISTRO_CONG"));
  ASSERT_EQ(sorgenti()[1], QString());
  ASSERT_NO_FATAL_FAILURE(DeliverStep(QStringLiteral("2026_AGG_15.ufp")));
  TZqMessageScript script;
  for (int volta = 0; volta < 2; ++volta) {
    EXPECT_EQ(dmzunAttivazioni->RunYearFile(2026, QStringLiteral("AGG_15")), TEsito::Eseguito) << volta;
    EXPECT_EQ(sorgenti(), nuove) << volta;
  }
  EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(u'|').toStdString();
}

// The various withholdings of an older archive do not say which registration
// wrote them: the step gives them the column and its link (a deleted
// registration takes its rows with it), and running it again changes nothing.
TEST_F(UpdatesTest, AnOlderArchiveGetsTheRegistrationOfTheVariousWithholdings) {
  const auto presenti = [] {
    return Scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = "
                                 "'TANRV_ANARITVARIE' AND RDB$FIELD_NAME = 'IREGSID') + (SELECT COUNT(*) FROM "
                                 "RDB$REF_CONSTRAINTS WHERE RDB$CONSTRAINT_NAME = 'FK_ANRV_IREGSID' AND "
                                 "RDB$DELETE_RULE = 'CASCADE') FROM RDB$DATABASE"))
        .toInt();
  };
  ASSERT_EQ(presenti(), 2);
  Exec(QStringLiteral("ALTER TABLE TANRV_ANARITVARIE DROP CONSTRAINT FK_ANRV_IREGSID"));
  Exec(QStringLiteral("ALTER TABLE TANRV_ANARITVARIE DROP IREGSID"));
  ASSERT_EQ(presenti(), 0);
  ASSERT_NO_FATAL_FAILURE(DeliverStep(QStringLiteral("2026_AGG_11.ufp")));
  TZqMessageScript script;
  for (int volta = 0; volta < 2; ++volta) {
    EXPECT_EQ(dmzunAttivazioni->RunYearFile(2026, QStringLiteral("AGG_11")), TEsito::Eseguito) << volta;
    EXPECT_EQ(presenti(), 2) << volta;
  }
  EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(u'|').toStdString();
}

// The salary payment types of an older archive list no IVS exemption items: the
// step gives each the three a new archive has, on the seeded key where it is
// free and on a new one where it is taken, and running it again adds nothing.
TEST_F(UpdatesTest, AnOlderArchiveGetsTheExemptionItemsOfTheSalaryTypes) {
  const QString voci = QStringLiteral("SELECT LIST(ICOTID || ':' || ICOMRID, ',') FROM (SELECT ICOTID, ICOMRID FROM "
                                      "TCORM_TIPOCOMPRIGHE WHERE ICOMRID IN (10074, 10075, 10077) ORDER BY ICOTID, "
                                      "ICOMRID)");
  const QString nuove = Scalar(voci).toString();
  ASSERT_EQ(nuove, QStringLiteral("10001:10074,10001:10075,10001:10077,10004:10074,10004:10075,10004:10077,10006:"
                                  "10074,10006:10075,10006:10077"));
  Exec(QStringLiteral("DELETE FROM TCORM_TIPOCOMPRIGHE WHERE ICOMRID IN (10074, 10075, 10077)"));
  // Another item of another type took one of the seeded keys.
  Exec(QStringLiteral("INSERT INTO TCORM_TIPOCOMPRIGHE (ICORMID, ICOTID, ICOMRID, ICORMORDINE) VALUES (100119, 10002, "
                      "10023, 9)"));
  ASSERT_TRUE(Scalar(voci).isNull());
  ASSERT_NO_FATAL_FAILURE(DeliverStep(QStringLiteral("2026_AGG_16.ufp")));
  TZqMessageScript script;
  for (int volta = 0; volta < 2; ++volta) {
    EXPECT_EQ(dmzunAttivazioni->RunYearFile(2026, QStringLiteral("AGG_16")), TEsito::Eseguito) << volta;
    EXPECT_EQ(Scalar(voci).toString(), nuove) << volta;
  }
  EXPECT_EQ(Scalar(QStringLiteral("SELECT ICOTID FROM TCORM_TIPOCOMPRIGHE WHERE ICORMID = 100119")).toInt(), 10002);
  EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(u'|').toStdString();
}

// An older archive's salary grid gave the strike items no TFS share and the hourly strike the IRAP
// and INPS shares that absence type 2 already takes off: the step gives the seeded rows a new
// archive's values, leaves a row the office changed as it is, and changes nothing the second time.
TEST_F(UpdatesTest, AnOlderArchiveGetsTheStrikeSharesOfANewOne) {
  const QString griglia = QStringLiteral(
      "SELECT LIST(ICOTID || ':' || ICOMRID || ':' || IRICEID || ':' || ITNOID || '=' || CAST(FCOGRPERCIMPDIP AS "
      "INTEGER) || '/' || CAST(FCOGRPERCIMPAMM AS INTEGER), ',') FROM (SELECT * FROM TCOGR_GRIGLIARIT WHERE "
      "IANFID = 56 AND ICOMRID IN (10020, 10022) ORDER BY ICOTID, ICOMRID, IRICEID, ITNOID)");
  const QString nuova = Scalar(griglia).toString();
  // The older archive's values, the office having set the TFS share of type 10006's hourly strike.
  Exec(QStringLiteral("UPDATE TCOGR_GRIGLIARIT SET FCOGRPERCIMPDIP = 0, FCOGRPERCIMPAMM = 0 WHERE IANFID = 56 AND "
                      "ICOMRID IN (10020, 10022) AND IRICEID = 5"));
  Exec(QStringLiteral("UPDATE TCOGR_GRIGLIARIT SET FCOGRPERCIMPAMM = 100 WHERE IANFID = 56 AND ICOMRID = 10022 AND "
                      "IRICEID = 1"));
  Exec(QStringLiteral("UPDATE TCOGR_GRIGLIARIT SET FCOGRPERCIMPDIP = 100, FCOGRPERCIMPAMM = 100 WHERE IANFID = 56 AND "
                      "ICOMRID = 10022 AND IRICEID IN (3, 13) AND ITNOID IN (2, 8)"));
  Exec(QStringLiteral("UPDATE TCOGR_GRIGLIARIT SET FCOGRPERCIMPDIP = 50, FCOGRPERCIMPAMM = 50 WHERE IANFID = 56 AND "
                      "ICOTID = 10006 AND ICOMRID = 10022 AND IRICEID = 5 AND ITNOID = 1"));
  const QString attesa =
      QString(nuova).replace(QStringLiteral("10006:10022:5:1=80/80"), QStringLiteral("10006:10022:5:1=50/50"));
  ASSERT_NE(attesa, nuova);
  ASSERT_NO_FATAL_FAILURE(DeliverStep(QStringLiteral("2026_AGG_19.ufp")));
  TZqMessageScript script;
  for (int volta = 0; volta < 2; ++volta) {
    EXPECT_EQ(dmzunAttivazioni->RunYearFile(2026, QStringLiteral("AGG_19")), TEsito::Eseguito) << volta;
    EXPECT_EQ(Scalar(griglia).toString(), attesa) << volta;
  }
  EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(u'|').toStdString();
}

// The family allowance (item 10006) is no pay and bears no withholding: an older archive's grids gave
// it a share in every base and called it subject. The step takes every share of the item away, in
// every year and type, leaves the other items' rows as they are, and changes nothing the second time.
TEST_F(UpdatesTest, AnOlderArchiveTakesTheFamilyAllowanceOutOfEveryBase) {
  const QString anf = QStringLiteral("SELECT COUNT(*) FROM TCOGR_GRIGLIARIT WHERE ICOMRID = 10006 AND "
                                     "(FCOGRPERCIMPDIP <> 0 OR FCOGRPERCIMPAMM <> 0)");
  const QString altre = QStringLiteral("SELECT LIST(ICOGRID || '=' || CAST(FCOGRPERCIMPDIP AS INTEGER) || '/' || "
                                       "CAST(FCOGRPERCIMPAMM AS INTEGER), ',') FROM (SELECT * FROM TCOGR_GRIGLIARIT "
                                       "WHERE ICOMRID <> 10006 ORDER BY ICOGRID)");
  const QString soggetta = QStringLiteral("SELECT LCOMRASSOGGETTATO FROM TCOMR_RIGHECOMP WHERE ICOMRID = 10006");
  ASSERT_EQ(Scalar(anf).toInt(), 0);
  ASSERT_EQ(Scalar(soggetta).toInt(), 0);
  const QString prima = Scalar(altre).toString();
  // The older archive's values: the item's rows as the salary's own.
  Exec(QStringLiteral("UPDATE TCOGR_GRIGLIARIT G SET G.FCOGRPERCIMPDIP = (SELECT S.FCOGRPERCIMPDIP FROM "
                      "TCOGR_GRIGLIARIT S WHERE S.IANFID = G.IANFID AND S.ICOTID = G.ICOTID AND S.ITNOID = G.ITNOID "
                      "AND S.IRICEID = G.IRICEID AND S.ICOMRID = 10001), G.FCOGRPERCIMPAMM = (SELECT "
                      "S.FCOGRPERCIMPAMM FROM TCOGR_GRIGLIARIT S WHERE S.IANFID = G.IANFID AND S.ICOTID = G.ICOTID "
                      "AND S.ITNOID = G.ITNOID AND S.IRICEID = G.IRICEID AND S.ICOMRID = 10001) WHERE G.ICOMRID = "
                      "10006"));
  Exec(QStringLiteral("UPDATE TCOMR_RIGHECOMP SET LCOMRASSOGGETTATO = 1 WHERE ICOMRID = 10006"));
  ASSERT_GT(Scalar(anf).toInt(), 0);
  ASSERT_NO_FATAL_FAILURE(DeliverStep(QStringLiteral("2026_AGG_21.ufp")));
  TZqMessageScript script;
  for (int volta = 0; volta < 2; ++volta) {
    EXPECT_EQ(dmzunAttivazioni->RunYearFile(2026, QStringLiteral("AGG_21")), TEsito::Eseguito) << volta;
    EXPECT_EQ(Scalar(anf).toInt(), 0) << volta;
    EXPECT_EQ(Scalar(soggetta).toInt(), 0) << volta;
    EXPECT_EQ(Scalar(altre).toString(), prima) << volta;
  }
  EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(u'|').toStdString();
}

// An older archive rolled over into 2026 kept each record's highest rate of 2025. The step gives a
// 2026 record whose rate is none of 2026's brackets the rate of the 2026 bracket holding the lower
// bound of its 2025 bracket (35 -> 33; 36, between brackets, is still of the 35 % bracket; none set ->
// 23), leaves 2026's own rates, the 2025 records and a self-employed's flat 20 % alone, and changes
// nothing the second time.
TEST_F(UpdatesTest, AnOlderArchiveGetsThe2026HighestRates) {
  const int persona = Scalar(QStringLiteral("SELECT MIN(IANAPERID) FROM TACOM_COMPENSI WHERE IANFID = 56")).toInt();
  ASSERT_GT(persona, 0);
  const struct {
    int anf, tno;
    const char *prima;
    double dopo;
  } casi[] = {{57, 1, "35", 33}, {57, 1, "36", 33}, {57, 1, "NULL", 23}, {57, 1, "23", 23},
              {57, 1, "33", 33}, {57, 1, "43", 43}, {56, 1, "35", 35},   {57, 14, "20", 20}};
  int id = 4500000;
  for (const auto &c : casi)
    Exec(QStringLiteral("INSERT INTO TACOM_COMPENSI (IACOMID, IANAPERID, IANFID, ITNOID, FACOMALIQUOTAMAX) VALUES (%1, "
                        "%2, %3, %4, %5)")
             .arg(++id)
             .arg(persona)
             .arg(c.anf)
             .arg(c.tno)
             .arg(QString::fromLatin1(c.prima)));
  ASSERT_NO_FATAL_FAILURE(DeliverStep(QStringLiteral("2026_AGG_22.ufp")));
  TZqMessageScript script;
  for (int volta = 0; volta < 2; ++volta) {
    EXPECT_EQ(dmzunAttivazioni->RunYearFile(2026, QStringLiteral("AGG_22")), TEsito::Eseguito) << volta;
    id = 4500000;
    for (const auto &c : casi)
      EXPECT_NEAR(
          Scalar(QStringLiteral("SELECT FACOMALIQUOTAMAX FROM TACOM_COMPENSI WHERE IACOMID = %1").arg(++id)).toDouble(),
          c.dopo, 1e-6)
          << volta << " " << c.prima;
  }
  EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(u'|').toStdString();
}

// A strike typed as days has lines of its own now: the rows by which an older archive's strike days
// took the days off IRAP and INPS through the salary's lines go (they would take them off twice), a
// row the office changed stays, and the second run deletes nothing more.
TEST_F(UpdatesTest, AnOlderArchiveLosesTheStrikeDaysRowsOfIrapAndInps) {
  const QString righe = QStringLiteral("SELECT LIST(ITACORICEID, ',') FROM (SELECT ITACORICEID FROM TTACORICE WHERE "
                                       "ITACOID IN (6, 901) ORDER BY ITACORICEID)");
  ASSERT_TRUE(Scalar(righe).isNull());
  for (const auto &[id, taco, rice, dip] :
       {std::tuple{601, 6, 1, 0}, {603, 6, 3, 100}, {90101, 901, 1, 0}, {90103, 901, 3, 50}})
    Exec(QStringLiteral("INSERT INTO TTACORICE (ITACORICEID, ITACOID, IRICEID, FTACORICEDECIMPDIP, "
                        "FTACORICEDECIMPAMM) VALUES (%1, %2, %3, %4, 100)")
             .arg(id)
             .arg(taco)
             .arg(rice)
             .arg(dip));
  ASSERT_NO_FATAL_FAILURE(DeliverStep(QStringLiteral("2026_AGG_23.ufp")));
  TZqMessageScript script;
  for (int volta = 0; volta < 2; ++volta) {
    EXPECT_EQ(dmzunAttivazioni->RunYearFile(2026, QStringLiteral("AGG_23")), TEsito::Eseguito) << volta;
    EXPECT_EQ(Scalar(righe).toString(), QStringLiteral("90103")) << volta;
  }
  EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(u'|').toStdString();
}

// An older archive's pension-fund types belonged to no fund and its salary grid had no rows for
// them: the step gives the types to Espero and the grid a new archive's rows, leaves a row the
// office has as it is, and changes nothing the second time.
TEST_F(UpdatesTest, AnOlderArchiveGetsThePensionFundRowsOfANewOne) {
  const QString stato = QStringLiteral(
      "SELECT (SELECT LIST(IRICEID || ':' || COALESCE(IFPCID, 0), ',') FROM (SELECT * FROM TRICE_RITCONTRERA WHERE "
      "IRICEID IN (14, 15, 16) ORDER BY IRICEID)) || ' ' || (SELECT LIST(ICOTID || ':' || ICOMRID || ':' || IRICEID "
      "|| ':' || ITNOID || '=' || CAST(FCOGRPERCIMPDIP AS INTEGER) || '/' || CAST(FCOGRPERCIMPAMM AS INTEGER), ',') "
      "FROM (SELECT * FROM TCOGR_GRIGLIARIT WHERE IANFID = 56 AND IRICEID IN (14, 15) ORDER BY ICOTID, ICOMRID, "
      "IRICEID, ITNOID)) FROM RDB$DATABASE");
  const QString nuova = Scalar(stato).toString();
  ASSERT_TRUE(nuova.startsWith(QStringLiteral("14:1,15:1,16:1 10001:10001:14:1=100/100"))) << nuova.toStdString();
  // The older archive, where the office has put a row of its own on the salary's extra share.
  Exec(QStringLiteral("DELETE FROM TCOGR_GRIGLIARIT WHERE IANFID = 56 AND IRICEID IN (14, 15)"));
  Exec(QStringLiteral("UPDATE TRICE_RITCONTRERA SET IFPCID = NULL WHERE IRICEID IN (14, 15, 16)"));
  Exec(QStringLiteral("INSERT INTO TCOGR_GRIGLIARIT (ICOGRID, IANFID, ICOTID, IRICEID, ITNOID, ICOMRID, "
                      "FCOGRPERCIMPDIP, FCOGRPERCIMPAMM) VALUES (3100000, 56, 10001, 15, 1, 10001, 50, 0)"));
  const QString attesa =
      QString(nuova).replace(QStringLiteral("10001:10001:15:1=100/0"), QStringLiteral("10001:10001:15:1=50/0"));
  ASSERT_NE(attesa, nuova);
  ASSERT_NO_FATAL_FAILURE(DeliverStep(QStringLiteral("2026_AGG_20.ufp")));
  TZqMessageScript script;
  for (int volta = 0; volta < 2; ++volta) {
    EXPECT_EQ(dmzunAttivazioni->RunYearFile(2026, QStringLiteral("AGG_20")), TEsito::Eseguito) << volta;
    EXPECT_EQ(Scalar(stato).toString(), attesa) << volta;
  }
  EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(u'|').toStdString();
}

} // namespace updates_test
