// The roll-over into a new financial year, as "Parametri" starts it: the
// tables the new year lacks, the procedure files of the year, the mark of the
// year and the staff copy, each part whole or nothing.
#include "ZqAttShell.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqUParamManager.h"
#include "ZunFNuovoAnno.h"
#include "ZunTest.h"
#include "ZunUUtil.h"
#include "zunMAttivazioni.h"
#include "zunMParams.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>

#include <functional>

namespace {

// A kill: nothing after it runs, no handler sees it; what was committed stays.
struct Killed {};

const char kQuestion[] = "Copiare i dati stipendiali dall'anno precedente anche per i supplenti temporanei ?";

class NuovoAnnoTest : public ZunTest {
protected:
  void SetUp() override {
    ZunTest::SetUp();
    if (HasFatalFailure())
      return;
    InstallTarnix();
    ASSERT_TRUE(Start());
    enabling = TfmZunNuovoAnno::CreateCompensiAnno;
    QFile delivered(QStringLiteral(PAVENO_SOURCE_DIR "/etc/zun/Tarnix/2026_AGG.ufp"));
    ASSERT_TRUE(delivered.open(QIODevice::ReadOnly));
    WriteProcedure(QStringLiteral("2026_AGG.ufp"), delivered.readAll());
    // A stand-in for the enabling module: one record per person, the legal
    // position kept, and whether the salary rows came along in IACOMOREPREVISTE.
    TfmZunNuovoAnno::CreateCompensiAnno = [this](int anaPerId, int, int anfId, int previous, bool salary) {
      ++made;
      if (made == failAt) {
        if (killed)
          throw Killed{};
        throw EZqError(QStringLiteral("Scheda non creata"));
      }
      TZqQuery q;
      q.SetSQL(QStringLiteral("INSERT INTO TACOM_COMPENSI (IACOMID, IANAPERID, IANFID, ITNOID, IDWGID, "
                              "IACOMOREPREVISTE) SELECT GEN_ID(TACOM_COMPENSI, 1), :P, :A, ITNOID, IDWGID, :S FROM "
                              "TACOM_COMPENSI WHERE IACOMID = :OLD"));
      q.SetParam(QStringLiteral("P"), anaPerId);
      q.SetParam(QStringLiteral("A"), anfId);
      q.SetParam(QStringLiteral("S"), salary ? 1 : 0);
      q.SetParam(QStringLiteral("OLD"), previous);
      q.Exec();
    };
  }
  void TearDown() override {
    TfmZunNuovoAnno::CreateCompensiAnno = nullptr;
    QList<QPointer<QWidget>> windows;
    for (QWidget *w : QApplication::topLevelWidgets())
      if (w->objectName() == QLatin1String("fmZunNuovoAnno"))
        windows << w;
    for (const QPointer<QWidget> &w : windows)
      delete w.data();
    ZunTest::TearDown();
  }
  // "Parametri" set to the year, as the office does it.
  void ChooseYear(int anfId) {
    TZqUParamManager::SetDialogRunner([anfId](TZqUParamManager &m, const QStringList &) {
      m.SetParams(QStringLiteral("ZQUP_AnfId"), anfId);
      return true;
    });
    Item(QStringLiteral("xafParams"))->Choose();
  }
  static int Count(const QString &sql) { return Scalar(sql).toInt(); }
  static QString Irpef(int anfId) {
    return Scalar(QStringLiteral("SELECT LIST(CAST(FIRPFALIQUOTA AS INTEGER) || '@' || IIRPFID, ' ') FROM (SELECT * "
                                 "FROM TIRPF_CURVAIRPEF WHERE IANFID = %1 ORDER BY FIRPFSCAGLIONEDA)")
                      .arg(anfId))
        .toString();
  }
  static QWidget *Window() {
    for (QWidget *w : QApplication::topLevelWidgets())
      if (w->objectName() == QLatin1String("fmZunNuovoAnno"))
        return w;
    return nullptr;
  }
  int made = 0, failAt = 0;
  bool killed = false; // the program dies at failAt instead of failing
  // The staff copy as the program connects it, to the enabling module.
  std::function<void(int, int, int, int, bool)> enabling;
};

TEST_F(NuovoAnnoTest, RollsTheDemoInto2026KeepingTheSeededRates) {
  const int records2025 = Count(QStringLiteral("SELECT COUNT(*) FROM TACOM_COMPENSI WHERE IANFID = 56"));
  ASSERT_EQ(records2025, 31); // the thirty people of the school year and the outside expert
  const int substitutes = Count(QStringLiteral("SELECT COUNT(*) FROM TACOM_COMPENSI WHERE IANFID = 56 AND ITNOID = 8"));
  TZqMessageScript script;
  script.Answer(IDNO);
  ChooseYear(57);
  EXPECT_EQ(script.Asked(), QStringList{QString::fromUtf8(kQuestion)});
  EXPECT_EQ(AnnoFinanziarioCorrente->GetAnno(), QStringLiteral("2026"));
  // The law of 2026 as delivered: 23/33/43, not 2025's 35.
  EXPECT_EQ(Irpef(57), QStringLiteral("23@571 33@572 43@573"));
  // What 2026 lacked came from 2025: contribution rates, grids, enabling, year parameters.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TRICA_ALIQRITCONT WHERE IANFID = 57")),
            Count(QStringLiteral("SELECT COUNT(*) FROM TRICA_ALIQRITCONT WHERE IANFID = 56")));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TCOGR_GRIGLIARIT WHERE IANFID = 57")),
            Count(QStringLiteral("SELECT COUNT(*) FROM TCOGR_GRIGLIARIT WHERE IANFID = 56")));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TCOAB_ABICOMP WHERE IANFID = 57")),
            Count(QStringLiteral("SELECT COUNT(*) FROM TCOAB_ABICOMP WHERE IANFID = 56")));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TPACA_PARCOMPANNO WHERE IANFID = 57")), 1);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TNAF_NUOVOANNO WHERE IANFID = 57")), 1);
  // The staff: every record, substitutes without their salary rows.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TACOM_COMPENSI WHERE IANFID = 57")), 31);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TACOM_COMPENSI WHERE IANFID = 57 AND IACOMOREPREVISTE = 0")),
            substitutes);
  QWidget *w = Window();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->findChild<QPushButton *>(QStringLiteral("btOK"))->isEnabled());
  EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("lbOperazione"))->text(),
            QStringLiteral("Copia dati del personale per il nuovo anno (31 su 31)"));

  // Back and forth again: done, staff present, nothing asked, nothing added.
  script.Answer(IDOK);
  ChooseYear(56);
  ChooseYear(57);
  EXPECT_EQ(script.Asked().size(), 1);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TACOM_COMPENSI WHERE IANFID = 57")), 31);
}

TEST_F(NuovoAnnoTest, SubstitutesYesKeepsTheirSalary) {
  TZqMessageScript script;
  script.Answer(IDYES);
  ChooseYear(57);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TACOM_COMPENSI WHERE IANFID = 57 AND IACOMOREPREVISTE = 1")),
            31);
}

TEST_F(NuovoAnnoTest, AFailedStaffCopyLeavesNoRecordAndTheTablesStayRolled) {
  failAt = 3;
  TZqMessageScript script;
  script.Answer(IDYES).Answer(IDOK).Answer(IDOK);
  ChooseYear(57);
  ASSERT_GE(script.Asked().size(), 2);
  EXPECT_EQ(script.Asked().at(1), QStringLiteral("Scheda non creata"));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TACOM_COMPENSI WHERE IANFID = 57")), 0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TNAF_NUOVOANNO WHERE IANFID = 57")), 1);
  EXPECT_EQ(AnnoFinanziarioCorrente->GetAnno(), QStringLiteral("2025"));
  // Tried again: the tables are done, only the staff is asked for and copied.
  failAt = 0;
  made = 0;
  const int rates = Count(QStringLiteral("SELECT COUNT(*) FROM TRICA_ALIQRITCONT WHERE IANFID = 57"));
  TZqMessageScript again;
  again.Answer(IDYES);
  ChooseYear(57);
  EXPECT_EQ(again.Asked(), QStringList{QString::fromUtf8(kQuestion)});
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TACOM_COMPENSI WHERE IANFID = 57")), 31);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TRICA_ALIQRITCONT WHERE IANFID = 57")), rates);
}

TEST_F(NuovoAnnoTest, TheStaffCopyMakesEveryRecordThroughTheEnablingModule) {
  ASSERT_TRUE(enabling);
  TfmZunNuovoAnno::CreateCompensiAnno = enabling;
  const QString salaryRows = QStringLiteral(
      "SELECT COUNT(*) FROM TASTI_ANASTIPENDI S JOIN TACOM_COMPENSI C ON C.IACOMID = S.IACOMID WHERE C.IANFID = %1 "
      "AND %2");
  const int others2025 = Count(salaryRows.arg(56).arg(QStringLiteral("C.ITNOID IS DISTINCT FROM 8")));
  ASSERT_GT(others2025, 0);
  TZqMessageScript script;
  script.Answer(IDNO);
  ChooseYear(57);
  EXPECT_EQ(script.Asked(), QStringList{QString::fromUtf8(kQuestion)});
  EXPECT_EQ(AnnoFinanziarioCorrente->GetAnno(), QStringLiteral("2026"));
  // Each of the 31 payroll records of 2025 once in 2026, legal position kept.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TACOM_COMPENSI WHERE IANFID = 57")), 31);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TACOM_COMPENSI N JOIN TACOM_COMPENSI O ON O.IANAPERID = "
                                 "N.IANAPERID AND O.IANFID = 56 AND O.ITNOID IS NOT DISTINCT FROM N.ITNOID WHERE "
                                 "N.IANFID = 57")),
            31);
  // Answer No: the substitutes come without their salary rows, the others with all of theirs.
  EXPECT_EQ(Count(salaryRows.arg(57).arg(QStringLiteral("C.ITNOID = 8"))), 0);
  EXPECT_EQ(Count(salaryRows.arg(57).arg(QStringLiteral("C.ITNOID IS DISTINCT FROM 8"))), others2025);
}

// 2027 after 2025: 2026 was never rolled over, so the year needs its INIT file.
class GapYearTest : public NuovoAnnoTest {
protected:
  void SetUp() override {
    NuovoAnnoTest::SetUp();
    if (HasFatalFailure())
      return;
    Exec(QStringLiteral("INSERT INTO TANF_ANNIFINANZ (IANFID, IANFVALORE, DANFZELMOINIZIO, DANFZELMOFINE) VALUES (58, "
                        "2027, '2027-01-01', '2027-12-31')"));
    // What 2027 finds of its own, and what a procedure file left of an earlier try.
    Exec(QStringLiteral("INSERT INTO TRICA_ALIQRITCONT (IRICAID, IANFID, IRICEID, ITNOID, FRICAALIQUOTADIP) VALUES "
                        "(1500000, 58, 1, NULL, 0)"));
    WriteProcedure(QStringLiteral("2027_AGG.ufp"),
                   "INSERT INTO TPACO_PARCOMPENSI (IPACOID, IANFID) SELECT GEN_ID(TPACO_PARCOMPENSI, 1), 58 FROM "
                   "RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM TPACO_PARCOMPENSI WHERE IANFID = 58);\n");
  }
  static int Written() {
    return Count(QStringLiteral("SELECT (SELECT COUNT(*) FROM TRICA_ALIQRITCONT WHERE IANFID = 58) + (SELECT COUNT(*) "
                                "FROM TCOGR_GRIGLIARIT WHERE IANFID = 58) + (SELECT COUNT(*) FROM TIRPF_CURVAIRPEF "
                                "WHERE IANFID = 58) + (SELECT COUNT(*) FROM TNAF_NUOVOANNO WHERE IANFID = 58) FROM "
                                "RDB$DATABASE"));
  }
};

TEST_F(GapYearTest, EveryTableStatementMovesTheProgress) {
  // The INIT fails, so the window is left showing where the tables ended:
  // 11 tables emptied, the enabling from 2008, 6 grid pairs of 2008, the 12
  // types of 2019 (an update and an insert each) and the 7 copies from 2025:
  // 11 + 1 + 6 + 24 + 7 = 49.
  WriteProcedure(QStringLiteral("2027_INIT.ufp"), "INSERT INTO TABELLA_CHE_NON_ESISTE VALUES (1);\n");
  TZqMessageScript script;
  script.Answer(IDNO).Answer(IDOK).Answer(IDOK).Answer(IDOK);
  ChooseYear(58);
  QWidget *w = Window();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("lbOperazione"))->text(),
            QStringLiteral("Formazione tabelle per il nuovo anno (49 su 49)"));
}

TEST_F(NuovoAnnoTest, TheGridAndTypeStepsMoveTheProgressOnePerStatement) {
  AnnoFinanziarioCorrente->Load(57);
  TfmZunNuovoAnno w;
  w.SetProgress(QStringLiteral("Prova"), 0, 100);
  w.DuplicaGriglia2008(56);
  EXPECT_EQ(w.pbAvanzamento->value(), 6); // six pairs of 2008
  w.SetTipiCompenso2019();
  EXPECT_EQ(w.pbAvanzamento->value(), 30); // and twelve types, two statements each
  EXPECT_EQ(w.lbOperazione->text(), QStringLiteral("Prova (30 su 100)"));
  AnnoFinanziarioCorrente->Load(56);
}

TEST_F(GapYearTest, AMissingInitWritesNothing) {
  TZqMessageScript script;
  script.Answer(IDNO).Answer(IDOK).Answer(IDOK);
  ChooseYear(58);
  ASSERT_GE(script.Asked().size(), 2);
  EXPECT_EQ(script.Asked().at(1),
            QStringLiteral("Impossibile effettuare passaggio anno, INIT mancante. Contattare l'assistenza."));
  EXPECT_EQ(Written(), 1); // the row 2027 had before
  EXPECT_EQ(AnnoFinanziarioCorrente->GetAnno(), QStringLiteral("2025"));
}

TEST_F(GapYearTest, AFailingInitIsNamedAndTheYearIsNotMarkedThenARerunIsSafe) {
  WriteProcedure(QStringLiteral("2027_INIT.ufp"), "INSERT INTO TABELLA_CHE_NON_ESISTE VALUES (1);\n");
  {
    TZqMessageScript script;
    script.Answer(IDNO).Answer(IDOK).Answer(IDOK).Answer(IDOK);
    ChooseYear(58);
    ASSERT_GE(script.Asked().size(), 2);
    EXPECT_TRUE(script.Asked().at(1).startsWith(
        QStringLiteral("Passaggio anno non effettuato: la procedura \"2027_INIT.ufp\" non è riuscita.")));
    EXPECT_TRUE(script.Asked().at(1).contains(QStringLiteral("TABELLA_CHE_NON_ESISTE")));
  }
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TNAF_NUOVOANNO WHERE IANFID = 58")), 0);
  // The INIT mended: the same tables as one clean run, the year marked.
  WriteProcedure(QStringLiteral("2027_INIT.ufp"), "UPDATE TPACO_PARCOMPENSI SET IPACO13TNO = IPACO13TNO;\n");
  TZqMessageScript script;
  script.Answer(IDNO).Answer(IDOK);
  ChooseYear(58);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TNAF_NUOVOANNO WHERE IANFID = 58")), 1);
  // The grid and enabling of a gap year come from 2008 and the 2019 mapping;
  // the rates of 2025 and the year's own row are there once each.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TRICA_ALIQRITCONT WHERE IANFID = 58 AND IRICAID <> 1500000")),
            Count(QStringLiteral("SELECT COUNT(*) FROM TRICA_ALIQRITCONT WHERE IANFID = 56")));
  // The 2008 duplication gives the seeded teachers' and ATA types (10004, 10006) the grid of 10003.
  EXPECT_EQ(
      Count(QStringLiteral("SELECT COUNT(*) FROM TCOGR_GRIGLIARIT WHERE IANFID = 58 AND ICOTID IN (10004, 10006)")),
      2 * Count(QStringLiteral("SELECT COUNT(*) FROM TCOGR_GRIGLIARIT WHERE IANFID = 56 AND ICOTID = 10003")));
  // Besides them only the arrears payment types, which the yearly update gives
  // every year from 2025.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TCOGR_GRIGLIARIT WHERE IANFID = 58 AND ICOTID NOT IN (10004, "
                                 "10006, 10005, 10007, 10008, 10009)")),
            0);
  EXPECT_EQ(Irpef(58).count(QLatin1Char('@')), 3);
}

TEST_F(NuovoAnnoTest, Griglia2019OnlyOnceAndFromTheYearItself) {
  // A 2019 type and its old type, with one grid row of 2025.
  Exec(QStringLiteral("INSERT INTO TCOT_TIPOCOMP (ICOTID, SCOTLDESC, SCOTSDESC) VALUES (33, 'Vecchio', 'V')"));
  Exec(QStringLiteral("INSERT INTO TCOT_TIPOCOMP (ICOTID, SCOTLDESC, SCOTSDESC) VALUES (46, 'Nuovo', 'N')"));
  Exec(QStringLiteral("INSERT INTO TCOGR_GRIGLIARIT (ICOGRID, IANFID, ICOTID, IRICEID, ITNOID, FCOGRPERCIMPDIP, "
                      "FCOGRPERCIMPAMM) VALUES (1700000, 56, 33, 1, 1, 100, 100)"));
  TZqMessageScript script;
  script.Answer(IDOK).Answer(IDOK).Answer(IDOK);
  Item(QStringLiteral("xacCogr2019"))->Choose();
  EXPECT_EQ(script.Asked(), QStringList{QStringLiteral("Operazione terminata")});
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TCOGR_GRIGLIARIT WHERE IANFID = 56 AND ICOTID = 46 AND "
                                 "FCOGRPERCIMPDIP = 100")),
            1);
  Item(QStringLiteral("xacCogr2019"))->Choose();
  EXPECT_EQ(script.Asked().mid(1), (QStringList{QStringLiteral("Griglia ritenute già impostata per il 2025"),
                                                QStringLiteral("Operazione terminata")}));
}

} // namespace

namespace {

TEST_F(NuovoAnnoTest, AStopInTheTablesLeavesThemAndTheYearUnmarked) {
  AnnoFinanziarioCorrente->Load(57);
  const QString before = Irpef(57);
  const int rates = Count(QStringLiteral("SELECT COUNT(*) FROM TRICA_ALIQRITCONT WHERE IANFID = 57"));
  TfmZunNuovoAnno w;
  w.btStop->click();
  EXPECT_THROW(w.PassaggioAnno(), EZqException);
  EXPECT_EQ(Irpef(57), before);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TRICA_ALIQRITCONT WHERE IANFID = 57")), rates);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TNAF_NUOVOANNO WHERE IANFID = 57")), 0);
  AnnoFinanziarioCorrente->Load(56);
}

} // namespace

namespace {

TEST_F(NuovoAnnoTest, AFailedTableCopyLeavesNoTableRowAndTheYearUnmarked) {
  Exec(QStringLiteral("CREATE EXCEPTION ETEST 'copia rifiutata'"));
  Exec(QStringLiteral("CREATE TRIGGER TTEST_PACA FOR TPACA_PARCOMPANNO BEFORE INSERT AS BEGIN IF (NEW.IANFID = 57) "
                      "THEN EXCEPTION ETEST; END"));
  const int rates = Count(QStringLiteral("SELECT COUNT(*) FROM TRICA_ALIQRITCONT WHERE IANFID = 57"));
  TZqMessageScript script;
  script.Answer(IDNO).Answer(IDOK).Answer(IDOK);
  ChooseYear(57);
  ASSERT_GE(script.Asked().size(), 2);
  EXPECT_TRUE(script.Asked().at(1).contains(QStringLiteral("copia rifiutata")));
  // The rates copied before the refused step went back with it.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TRICA_ALIQRITCONT WHERE IANFID = 57")), rates);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TNAF_NUOVOANNO WHERE IANFID = 57")), 0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TACOM_COMPENSI WHERE IANFID = 57")), 0);
  EXPECT_EQ(AnnoFinanziarioCorrente->GetAnno(), QStringLiteral("2025"));
}

} // namespace

namespace {

// The program killed at each step of a roll-over into 2026, then started
// again: it comes back on a year that works, never on an empty one, and a
// roll-over cut short in its staff copy is completed on request.
struct Kill {
  const char *step;
  enum At { Question, Procedure, StaffCopy } at;
};

class KilledRollOverTest : public NuovoAnnoTest, public ::testing::WithParamInterface<Kill> {
protected:
  void Restart() {
    paveno::test::FreeProgram();
    paveno::test::CreateProgram();
    ASSERT_TRUE(Start());
  }
};

TEST_P(KilledRollOverTest, TheNextStartIsConsistent) {
  const Kill k = GetParam();
  // The choice kept in the user's file, as a start finds it (kept per database,
  // so written once connected).
  paveno::test::SetDemoParams(dmZunParams->ParamManager());
  TZqMessageHandler previous = zqSetMessageHandler([&k](const TZqMessageRequest &r) -> int {
    if (k.at == Kill::Question)
      throw Killed{};
    return r.text == QString::fromUtf8(kQuestion) ? IDNO : IDOK;
  });
  if (k.at == Kill::Procedure)
    TZqAttShell::SetRunner([](const QString &path, const QStringList &args, bool) -> int {
      if (args.join(QLatin1Char(' ')).contains(QStringLiteral("2026_AGG.ufp")))
        throw Killed{};
      return QProcess::execute(path, args);
    });
  if (k.at == Kill::StaffCopy) {
    failAt = 3;
    killed = true;
  }
  EXPECT_THROW(ChooseYear(57), Killed);
  zqSetMessageHandler(previous);
  TZqAttShell::SetRunner(nullptr);
  const bool marked = Count(QStringLiteral("SELECT COUNT(*) FROM TNAF_NUOVOANNO WHERE IANFID = 57")) == 1;
  EXPECT_EQ(marked, k.at == Kill::StaffCopy);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TACOM_COMPENSI WHERE IANFID = 57")), 0);

  // Started again: on 2025, which works; a mark without its staff is offered to be completed.
  {
    TZqMessageScript script;
    if (marked)
      script.Answer(IDNO).Answer(IDOK);
    Restart();
    EXPECT_EQ(AnnoFinanziarioCorrente->GetAnno(), QStringLiteral("2025"));
    if (marked) {
      ASSERT_EQ(script.Asked().size(), 2) << script.Asked().join(QLatin1Char('|')).toStdString();
      EXPECT_EQ(script.Asked().at(0), QStringLiteral("Il passaggio all'esercizio finanziario 2026 non è stato "
                                                     "completato: i dati del personale non sono stati copiati nel "
                                                     "nuovo anno.\r\nCompletarlo ora?"));
      EXPECT_EQ(script.Asked().at(1), QStringLiteral("Resta in uso l'esercizio finanziario 2025. Per completare il "
                                                     "passaggio scegliere l'esercizio 2026 in \"Parametri\"."));
    } else {
      EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(QLatin1Char('|')).toStdString();
    }
  }
  if (!marked)
    return;
  // Once more, completing it now: the staff are copied and 2026 is the year from now on.
  {
    TZqMessageScript script;
    script.Answer(IDYES).Answer(IDNO);
    Restart();
    EXPECT_EQ(script.Asked().size(), 2) << script.Asked().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(AnnoFinanziarioCorrente->GetAnno(), QStringLiteral("2026"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TACOM_COMPENSI WHERE IANFID = 57")), 31);
  }
  TZqMessageScript quiet;
  Restart();
  EXPECT_TRUE(quiet.Asked().isEmpty()) << quiet.Asked().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(AnnoFinanziarioCorrente->GetAnno(), QStringLiteral("2026"));
}

INSTANTIATE_TEST_SUITE_P(EachStep, KilledRollOverTest,
                         ::testing::Values(Kill{"at the substitutes question", Kill::Question},
                                           Kill{"while the year's procedure runs", Kill::Procedure},
                                           Kill{"in the middle of the staff copy", Kill::StaffCopy}),
                         [](const ::testing::TestParamInfo<Kill> &info) {
                           return std::string(info.param.at == Kill::Question    ? "Question"
                                              : info.param.at == Kill::Procedure ? "Procedure"
                                                                                 : "StaffCopy");
                         });

} // namespace
