// The year context (financial year, school year, the year's parameters row and
// its accounting link), the check of a year chosen in the parameter dialog, the
// per-user settings and the small helpers of the program.
#include "AppTest.h"
#include "StaffRows.h"
#include "ZqAttShell.h"
#include "ZqConnection.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqParamDlg.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZunUUtil.h"
#include "zunCCalcolaAnno.h"
#include "zunFMain.h"
#include "zunMConnessione.h"
#include "zunMCu.h"
#include "zunMParams.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace year_context_test {

namespace {

class YearTest : public AppDbTest {
protected:
  void TearDown() override {
    TZqAttShell::SetRunner(nullptr);
    AppDbTest::TearDown();
  }
  void MakeProgram(const QString &name) {
    const QString path = Root() + QStringLiteral("/bin/") + name;
    WriteFile(path, "#!/bin/sh\nexit 0\n");
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
  }
  struct Run {
    QString path;
    QStringList args;
    bool wait = false;
  };
  QList<Run> runs;
  void RecordRuns(std::function<void()> onRun = {}) {
    TZqAttShell::SetRunner([this, onRun](const QString &path, const QStringList &args, bool wait) {
      runs << Run{path, args, wait};
      if (onRun)
        onRun();
      return 0;
    });
  }
};

TEST_F(YearTest, ContextOfTheFinancialAndSchoolYear) {
  LoadDemoYear();
  EXPECT_EQ(AnnoFinanziarioCorrente->GetAnno(), QStringLiteral("2025"));
  EXPECT_EQ(AnnoFinanziarioCorrente->Id(), 56);
  EXPECT_EQ(AnnoFinanziarioCorrente->DataInizioStr(), QStringLiteral("01/01/2025"));
  EXPECT_EQ(AnnoScolasticoCorrente->DataInizio().date(), QDate(2024, 9, 1));
  EXPECT_EQ(AnnoScolasticoCorrente->DataFine().date(), QDate(2025, 8, 31));
  ASSERT_NE(CalcolaAnnoCorrente, nullptr);
  EXPECT_EQ(CalcolaAnnoCorrente->Anno(), 2025);
  EXPECT_EQ(dmZunParams->GetPacoField(QStringLiteral("SPACOMATRAZIENDA"))->AsString(), QStringLiteral("3799915872"));
  EXPECT_EQ(ProgettoCorrente->IdDwgAnf(), 1000000);
  EXPECT_EQ(TZunUtil::GetIstitutoId(), 1000000);
  EXPECT_TRUE(TZunUtil::HasContabilita());
  EXPECT_FALSE(TZunUtil::HasContabilita(55));
  EXPECT_EQ(TdmZunCu::GetTipoScuola(), 1);

  // Another year: everything follows, and a year without its parameters row
  // reads nulls instead of failing.
  LoadDemoYear(55, 54);
  EXPECT_EQ(AnnoFinanziarioCorrente->GetAnno(), QStringLiteral("2024"));
  EXPECT_EQ(CalcolaAnnoCorrente->Anno(), 2024);
  EXPECT_EQ(AnnoScolasticoCorrente->DataInizio().date(), QDate(2023, 9, 1));
  EXPECT_TRUE(dmZunParams->GetPacoField(QStringLiteral("LPACOAFAM"))->IsNull());
  EXPECT_EQ(ProgettoCorrente->IdDwgAnf(), 0);
}

TEST_F(YearTest, ParametersRowWithNulls) {
  Exec(QStringLiteral("UPDATE TPACO_PARCOMPENSI SET LPACOAFAM = NULL, IDWGANFID = NULL, SPACOMATRAZIENDA = NULL "
                      "WHERE IANFID = 56"));
  LoadDemoYear();
  EXPECT_EQ(ProgettoCorrente->IdDwgAnf(), 0);
  EXPECT_EQ(dmZunParams->GetPacoField(QStringLiteral("SPACOMATRAZIENDA"))->AsString(), QString());
  EXPECT_EQ(TdmZunCu::GetTipoScuola(), 1);
  // An AFAM institution is the one with the flag set, not one with it unknown.
  Exec(QStringLiteral("UPDATE TPACO_PARCOMPENSI SET LPACOAFAM = 1 WHERE IANFID = 56"));
  dmZunParams->LoadAnno(56);
  EXPECT_EQ(TdmZunCu::GetTipoScuola(), 2);
}

TEST_F(YearTest, CheckOfTheChosenFinancialYear) {
  LoadDemoYear();
  struct Case {
    const char *name;
    QString year;
    bool rolledInto2019; // the database went past 2019
    bool afam;
    bool tim500001;
    enum { None, Succeeds, Fails } ventrol;
    bool accepted;
    int ventrolRuns;
    QStringList messages;
  };
  // The refusal says why the year is not taken and how the chart gets in.
  const QString refused =
      QStringLiteral("L'esercizio 2025 non può essere scelto: nel database manca il Piano dei Conti D.I. 129/2018, che "
                     "il programma Ventrol non ha inserito (non installato, aggiornamento non riuscito o piano dei "
                     "conti incompleto). Resta scelto l'esercizio di prima.\r\nPer inserirlo avviare Ventrol con il "
                     "file completo del piano dei conti, richiesto all'assistenza del programma:\r\n"
                     "Ventrol --piano <file> \"%1\"")
          .arg(Db());
  const QList<Case> cases = {
      {"after the last year", QStringLiteral("2027"), true, false, false, Case::None, false, 0, {}},
      {"the last year", QStringLiteral("2026"), true, false, false, Case::None, true, 0, {}},
      {"before 2019: never the chart check", QStringLiteral("2018"), false, false, false, Case::None, true, 0, {}},
      {"AFAM institution", QStringLiteral("2025"), false, true, false, Case::None, true, 0, {}},
      {"chart of accounts present", QStringLiteral("2025"), false, false, true, Case::None, true, 0, {}},
      {"migration program missing",
       QStringLiteral("2025"),
       false,
       false,
       false,
       Case::None,
       false,
       0,
       {QStringLiteral("Programma non installato"), refused}},
      {"migration program ends without the chart",
       QStringLiteral("2025"),
       false,
       false,
       false,
       Case::Fails,
       false,
       1,
       {refused}},
      {"migration program puts the chart in place",
       QStringLiteral("2025"),
       false,
       false,
       false,
       Case::Succeeds,
       true,
       1,
       {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET IANFID = %1").arg(c.rolledInto2019 ? 56 : 40));
    Exec(QStringLiteral("UPDATE TPACO_PARCOMPENSI SET LPACOAFAM = %1 WHERE IANFID = 56").arg(c.afam ? 1 : 0));
    Exec(QStringLiteral("DELETE FROM TTIM_TIPOIMPORTI WHERE ITIMID IN (200001, 500001)"));
    if (c.tim500001)
      Exec(QStringLiteral("INSERT INTO TTIM_TIPOIMPORTI (ITIMID, STIMDESCS) VALUES (500001, '01')"));
    QFile::remove(Root() + QStringLiteral("/bin/Ventrol"));
    if (c.ventrol != Case::None)
      MakeProgram(QStringLiteral("Ventrol"));
    dmZunParams->LoadAnno(56);
    runs.clear();
    // The migration works on the file beside the program, which keeps it open.
    RecordRuns([this, &c] {
      EXPECT_TRUE(dmzunConnessione->Connected());
      if (c.ventrol != Case::Succeeds)
        return;
      TZqConnection migration;
      migration.Open(Db());
      migration.ExecSql(QStringLiteral("INSERT INTO TTIM_TIPOIMPORTI (ITIMID, STIMDESCS) VALUES (200001, '01')"));
    });

    QComboBox combo;
    combo.addItem(c.year, 0);
    combo.setCurrentIndex(0);
    TZqParamItem item{QStringLiteral("ZQUC_Params"), QStringLiteral("ZQUP_AnfId"), QString(), QString()};
    bool accepted = true;
    TZqMessageScript script;
    dmZunParams->xpmZquParamsCheckValue(&combo, item, accepted);
    EXPECT_EQ(accepted, c.accepted);
    EXPECT_EQ(runs.size(), c.ventrolRuns);
    EXPECT_EQ(script.Asked(), c.messages);
    if (!runs.isEmpty()) {
      EXPECT_EQ(QFileInfo(runs[0].path), QFileInfo(Root() + QStringLiteral("/bin/Ventrol")));
      EXPECT_EQ(runs[0].args, QStringList{Db()}); // the database path as its only argument
      EXPECT_TRUE(runs[0].wait);
    }
  }
  {
    SCOPED_TRACE("no entry chosen");
    QComboBox combo;
    TZqParamItem item{QStringLiteral("ZQUC_Params"), QStringLiteral("ZQUP_DwgId"), QString(), QString()};
    bool accepted = true;
    dmZunParams->xpmZquParamsCheckValue(&combo, item, accepted);
    EXPECT_FALSE(accepted);
  }
}

TEST_F(YearTest, ParameterDialogPutsBackARefusedYear) {
  LoadDemoYear();
  Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET IANFID = 40")); // never rolled into 2019, no chart, no Ventrol
  // Offered: the years prepared (2025, and 2018 here) and 2026, whose roll-over procedure is there.
  Exec(QStringLiteral("INSERT INTO TPACO_PARCOMPENSI (IPACOID, IANFID) VALUES (2000049, 49)"));
  WriteFile(TzunUfp::GetUfpDir() + QStringLiteral("2026_AGG.ufp"), "SELECT 1 FROM RDB$DATABASE;\n");
  TZqUParamManager *m = dmZunParams->ParamManager();
  TfmZqParams dlg(*m, {QStringLiteral("ZQUP_DwgId"), QStringLiteral("ZQUP_AnfId"), QStringLiteral("ZQUP_AnsId")});
  QComboBox *anf = dlg.Combo(QStringLiteral("ZQUP_AnfId"));
  ASSERT_NE(anf, nullptr);
  EXPECT_EQ(anf->currentText(), QStringLiteral("2025"));
  EXPECT_EQ(dlg.Combo(QStringLiteral("ZQUP_DwgId"))->currentText(),
            QStringLiteral("Istituto Comprensivo Statale \"Colle dei Tigli\""));
  EXPECT_EQ(dlg.Combo(QStringLiteral("ZQUP_AnsId"))->currentText(), QStringLiteral("2024/2025"));
  EXPECT_EQ(anf->findText(QStringLiteral("2027")), -1); // only the years of the database
  EXPECT_EQ(anf->findText(QStringLiteral("2017")), -1); // not prepared, nothing to prepare it
  TZqMessageScript script;
  EXPECT_FALSE(dlg.Choose(QStringLiteral("ZQUP_AnfId"), 57)); // 2026: the chart check refuses it
  EXPECT_EQ(anf->currentText(), QStringLiteral("2025"));
  ASSERT_EQ(script.Asked().size(), 2);
  EXPECT_EQ(script.Asked()[0], QStringLiteral("Programma non installato"));
  EXPECT_TRUE(script.Asked()[1].startsWith(
      QStringLiteral("L'esercizio 2026 non può essere scelto: nel database manca il Piano dei Conti D.I. 129/2018")))
      << script.Asked()[1].toStdString();
  EXPECT_TRUE(script.Asked()[1].contains(QStringLiteral("Resta scelto l'esercizio di prima.")));
  EXPECT_TRUE(dlg.Choose(QStringLiteral("ZQUP_AnfId"), 49)); // 2018
}

TEST_F(YearTest, PerUserSettingsFile) {
  LoadDemoYear();
  const QString usr = Root() + QStringLiteral("/usr/zun");
  QDir(usr).removeRecursively();
  EXPECT_EQ(ParametriUtente->GetOrdineGriglia(), QStringLiteral("CODICE"));
  EXPECT_TRUE(QFileInfo(usr).isDir()); // a first start creates the folder
  ParametriUtente->SetOrdineGriglia(QStringLiteral("COGNOME"));
  ParametriUtente->Reset();
  EXPECT_EQ(ParametriUtente->GetOrdineGriglia(), QStringLiteral("COGNOME"));

  // The current liquidation is kept per financial year.
  ParametriUtente->SetGruppo(3);
  ParametriUtente->SetTipoCompenso(1000100);
  ParametriUtente->SetMese(4);
  LoadDemoYear(55, 54);
  EXPECT_EQ(ParametriUtente->GetGruppo(), 0);
  EXPECT_EQ(ParametriUtente->GetTipoCompenso(), 0);
  EXPECT_EQ(ParametriUtente->GetMese(), 0);
  LoadDemoYear();
  EXPECT_EQ(ParametriUtente->GetGruppo(), 3);
  EXPECT_EQ(ParametriUtente->GetTipoCompenso(), 1000100);
  EXPECT_EQ(ParametriUtente->GetMese(), 4);
  QFile f(usr + QStringLiteral("/ZunPar.ini"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(f.readAll());
  EXPECT_TRUE(text.contains(QStringLiteral("[LIQ_CORRENTE2025]"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("[ACOMGRID]"))) << text.toStdString();
}

TEST_F(YearTest, PerUserSettingsFileWithGarbage) {
  LoadDemoYear();
  WriteFile(Root() + QStringLiteral("/usr/zun/ZunPar.ini"),
            QByteArray("\xff\xfe\x00[[[ACOMGRID\nORD\n=====\n[LIQ_CORRENTE2025]\nGRUPPO=tre\nMESE=\x01\x02\n", 58));
  EXPECT_EQ(ParametriUtente->GetOrdineGriglia(), QStringLiteral("CODICE"));
  EXPECT_EQ(ParametriUtente->GetGruppo(), 0);
  EXPECT_EQ(ParametriUtente->GetMese(), 0);
  ParametriUtente->SetGruppo(2);
  ParametriUtente->SetMese(11);
  EXPECT_EQ(ParametriUtente->GetGruppo(), 2);
  EXPECT_EQ(ParametriUtente->GetMese(), 11);
}

TEST_F(YearTest, DescriptionOfTheCurrentLiquidation) {
  LoadDemoYear();
  Exec(QStringLiteral("INSERT INTO TCOT_TIPOCOMP (ICOTID, SCOTLDESC, SCOTSDESC, ICOTFONDAMENTALE) "
                      "VALUES (1000100, 'Ore eccedenti', 'OE', 3)"));
  TZqQuery q;
  QString desc = QStringLiteral("x");
  EXPECT_FALSE(ParametriUtente->GetLiquidazioneDesc(q, false, {3}, desc)); // nothing chosen yet
  EXPECT_TRUE(desc.isEmpty());
  ParametriUtente->SetTipoCompenso(1000100);
  ParametriUtente->SetMese(13);
  EXPECT_FALSE(ParametriUtente->GetLiquidazioneDesc(q, false, {3}, desc));
  ParametriUtente->SetMese(4);
  ParametriUtente->SetGruppo(2);
  EXPECT_TRUE(ParametriUtente->GetLiquidazioneDesc(q, false, {3}, desc));
  EXPECT_EQ(desc, QStringLiteral("Ore eccedenti"));
  EXPECT_EQ(ParametriUtente->Famiglia(), 3);
  EXPECT_FALSE(ParametriUtente->GetLiquidazioneDesc(q, false, {1, 2}, desc)); // family not allowed
  EXPECT_TRUE(desc.isEmpty());
  EXPECT_FALSE(ParametriUtente->GetLiquidazioneDesc(q, true, {3}, desc)); // group never registered
  Exec(QStringLiteral("INSERT INTO TREGS_REGISTROSTIP (IREGSID, IDWGID, IACOMID, IANFID, IMESID, ICOTID, IREGSGRUPPO) "
                      "VALUES (1000100, 1000000, 1000000, 56, 4, 1000100, 2)"));
  EXPECT_TRUE(ParametriUtente->GetLiquidazioneDesc(q, true, {3}, desc));
  EXPECT_EQ(desc, QStringLiteral("Ore eccedenti"));
}

TEST_F(YearTest, ProcedureFilesOfTheYear) {
  TZqAttShell shell;
  shell.WaitEndOfProcess = true;
  RecordRuns();
  EXPECT_FALSE(TzunUfp::RunYearFile(shell, 2025, QStringLiteral("AGG_3")));
  EXPECT_TRUE(runs.isEmpty());
  const QString ufp = Etc() + QStringLiteral("/Tarnix/2025_AGG_3.ufp");
  WriteFile(ufp, "SELECT 1 FROM RDB$DATABASE;\n");
  MakeProgram(QStringLiteral("tarnix"));
  EXPECT_TRUE(TzunUfp::RunYearFile(shell, 2025, QStringLiteral("AGG_3")));
  ASSERT_EQ(runs.size(), 1);
  EXPECT_EQ(QFileInfo(runs[0].path), QFileInfo(Root() + QStringLiteral("/bin/tarnix")));
  EXPECT_EQ(runs[0].args, (QStringList{QFileInfo(ufp).absoluteFilePath(), "/batch", "/conn", Db()}));
  EXPECT_TRUE(runs[0].wait);
}

TEST_F(YearTest, DatabaseHelpers) {
  LoadDemoYear();
  TZqQuery q;
  EXPECT_EQ(TZunUtil::GetMeseDesc(4, q), QStringLiteral("Aprile"));
  // The payroll record of a staff row in a year: 2025 has one, 2024 none.
  const auto ids = paveno::test::AddPersona({QStringLiteral("BASSI"), QStringLiteral("ELIO"), QStringLiteral("1")});
  EXPECT_EQ(TZunUtil::GetCompensoIdByAnno(q, ids.anaper, 2025), ids.acom);
  EXPECT_EQ(TZunUtil::GetCompensoId(q, ids.anaper, 55), 0);
  EXPECT_TRUE(TZunUtil::HasNuovoAnno(q, 56));
  const qint64 a = TZunUtil::GetGeneratorValue(QStringLiteral("TYLOG"), q);
  EXPECT_EQ(TZunUtil::GetGeneratorValue(QStringLiteral("TYLOG"), q), a + 1);
  EXPECT_THROW(TZunUtil::GetGeneratorValue(QStringLiteral("TYLOG, 1) FROM RDB$DATABASE --"), q), EZqError);

  // A query collection from its texts: the SELECT and the statement sets.
  TZqQueryCollection coll;
  TZunUtil::LoadQueryCollection(QStringLiteral("QRY_YXAR_CDS"), coll);
  EXPECT_TRUE(coll.SQL().contains(QStringLiteral("SELECT IYXARID")));
  EXPECT_EQ(coll.SQLInsert.size(), 1);
  EXPECT_EQ(coll.SQLUpdate.size(), 1);
  EXPECT_TRUE(coll.SQLDelete.isEmpty());
  EXPECT_EQ(coll.ParamNames(), QStringList{QStringLiteral("IYXARID")});
  EXPECT_THROW(TZunUtil::LoadQueryCollection(QStringLiteral("QRY_NIENTE"), coll), EZqAssertion);
  TZqQueryProp prop;
  TZunUtil::SetQueryPropDefault(prop, QStringLiteral("A"), 1);
  TZunUtil::SetQueryPropDefault(prop, QStringLiteral("a"), 2);
  EXPECT_EQ(prop.Value(QStringLiteral("A")).toInt(), 1);
  TZunUtil::SetQueryProp(prop, QStringLiteral("a"), 3);
  EXPECT_EQ(prop.Value(QStringLiteral("A")).toInt(), 3);

  // An archive row whose blob is null reads as nothing stored.
  TZqClientDataSet ds;
  ds.AddFieldDef(QStringLiteral("Anno"), TZqFieldType::Integer);
  EXPECT_EQ(TZunUtil::LoadCdsFromDb(ds, q, true, 11003), 0);
  EXPECT_TRUE(ds.Active());
  EXPECT_TRUE(ds.IsEmpty());
}

TEST(ZunUtil, TextHelpers) {
  struct {
    const char *in, *out;
  } normalize[] = {{"007", "7"}, {"7a", ""}, {" 12 ", "12"}, {"", ""}};
  for (const auto &c : normalize)
    EXPECT_EQ(TZunUtil::NormalizeInteger(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
  EXPECT_EQ(TZunUtil::FormatMinutes(125), QStringLiteral("( 2 ore 5 minuti )"));
  EXPECT_EQ(TZunUtil::FormatMinutes(120), QStringLiteral("( 2 ore )"));
  EXPECT_EQ(TZunUtil::FormatRapporto(12.5, 30), QStringLiteral("12,500 su  30"));
  EXPECT_EQ(TZunUtil::FormatRapporto(0, 30), QString());
  EXPECT_EQ(TZunUtil::FormatRapporto(12.5, 0), QString());
  EXPECT_EQ(TfmzunMain::FormatAnnoScolastico(2024), QStringLiteral("2024/2025"));
  EXPECT_EQ(TfmzunMain::FormatAnnoScolastico(55), QStringLiteral("2024/2025"));
  EXPECT_EQ(TfmzunMain::FormatAnnoScolastico(QVariant()), QString());
  EXPECT_EQ(TZunUtil::FormatSql(QStringLiteral("A %s B %d C %%"), {QStringLiteral("x"), QStringLiteral("1")}),
            QStringLiteral("A x B 1 C %"));
  EXPECT_THROW(TZunUtil::FormatSql(QStringLiteral("%s %s"), {QStringLiteral("x")}), EZqAssertion);
  const QStringList list{QStringLiteral("A")};
  EXPECT_TRUE(TZunUtil::IsInList(nullptr, QStringLiteral("B")));
  EXPECT_TRUE(TZunUtil::IsInList(&list, QStringLiteral("A")));
  EXPECT_FALSE(TZunUtil::IsInList(&list, QStringLiteral("B")));
  EXPECT_TRUE(TZunDMA::IsBeforeOct2012(9, 2012));
  EXPECT_FALSE(TZunDMA::IsBeforeOct2012(10, 2012));
}

} // namespace

} // namespace year_context_test
