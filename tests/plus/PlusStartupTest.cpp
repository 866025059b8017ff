// The companion program started as the main program starts it, on a copy of
// the template database: its modules in order, the commands each mode and F24
// kind shows, the parameter check and the caption.
#include "AppTest.h"
#include "MevFVersaPar.h"
#include "RegistroMese.h"
#include "VubInProcesso.h"
#include "ZqAttItem.h"
#include "ZqDataSet.h"
#include "ZqMessages.h"
#include "ZqParams.h"
#include "ZqRptFR.h"
#include "ZqRptPage.h"
#include "ZqSideBar.h"
#include "ZqUParamManager.h"
#include "zunFPlusArr.h"
#include "zunFPlusMain.h"
#include "zunFPlusVersaSel.h"
#include "zunMConnessione.h"
#include "zunMParams.h"
#include "zunMPlusAtt.h"
#include "zunUPlusMainBlock.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

#include <QApplication>
#include <ostream>

#include "QStringPrinter.h"

namespace plus_startup_test {

namespace {

class PlusStartupTest : public AppRootTest {
protected:
  void TearDown() override {
    TzunPlusMainBlock::FreeModules();
    TZqUParamManager::SetDialogRunner(nullptr);
    TfmzunPlusMain::SetArguments({});
    ModoF24EP = false;
    AppRootTest::TearDown();
  }
  void Create(const QStringList &extra = {}) {
    TfmzunPlusMain::SetArguments(
        QStringList{QStringLiteral("vub"), Db(), QStringLiteral("SYSDBA"), QStringLiteral("masterkey")} + extra);
    TzunPlusMainBlock::InitApplication();
    TzunPlusMainBlock::CreateModules();
  }
  bool Start() { return paveno::test::MostraVub(); }
  // "page: caption" of every entry the side bar shows (pages shown only).
  static QStringList Shown() {
    QStringList out;
    TZqSideBar *bar = fmzunPlusMain->SideBar();
    for (int p = 0; p < bar->PageCount(); ++p)
      for (int i = 0; i < bar->ItemCount(p); ++i)
        out << bar->PageCaption(p) + QStringLiteral(": ") + bar->ItemCaption(p, i);
    return out;
  }
  // The page menus of the menu bar (the window's own File and Aiuto left out).
  static QStringList Menus() {
    QStringList out;
    for (QAction *a : fmzunPlusMain->menuBar()->actions())
      if (a->menu() && a->menu() != fmzunPlusMain->FileMenu() && a->menu() != fmzunPlusMain->HelpMenu())
        out << a->text();
    return out;
  }
  static QStringList Pages() {
    QStringList out;
    TZqSideBar *bar = fmzunPlusMain->SideBar();
    for (int p = 0; p < bar->PageCount(); ++p)
      out << bar->PageCaption(p);
    return out;
  }
};

TEST_F(PlusStartupTest, CreatesItsModulesInOrderAndStartsOnTheYear) {
  TZqMessageScript script;
  Create();
  EXPECT_EQ(TzunPlusMainBlock::CreationOrder(),
            (QStringList{"dmzunConnessione", "dmZunParams", "dmZunPlusAtt", "fmzunPlusMain", "dmZunOreEccedenti",
                         "dmZunPlusCalcola", "dmZunPlusReport", "dmZunAccCalcola", "dmZunAbilitazioni",
                         "dmZunFpcCalcola", "dmZunPlusVersa", "dmMevVers", "dmZunIvc"}));
  EXPECT_EQ(fmzunPlusMain->windowTitle(), QStringLiteral("Dravik"));
  EXPECT_FALSE(dmzunConnessione->Connected());
  paveno::test::SetDemoParams(dmZunParams->ParamManager(), 56, 55);
  ASSERT_TRUE(Start()) << script.Asked().join(QStringLiteral(" | ")).toStdString();
  EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(QStringLiteral(" | ")).toStdString();
  EXPECT_EQ(fmzunPlusMain->windowTitle(), QStringLiteral("Dravik - E.F. 2025"));
  QStringList panels;
  for (int i = 0; i < fmzunPlusMain->StatusPanelCount(); ++i)
    panels << fmzunPlusMain->StatusPanelText(i);
  // The school by its name, never by its id.
  EXPECT_TRUE(panels.contains(QStringLiteral("Istituto: Istituto Comprensivo Statale \"Colle dei Tigli\"")))
      << panels.join(QStringLiteral(" | ")).toStdString();
  EXPECT_TRUE(panels.contains(QStringLiteral("Es.Fin.: 2025")));
  EXPECT_TRUE(panels.contains(QStringLiteral("A.S.: 2024/2025")));
  EXPECT_EQ(Pages(), (QStringList{"Versamenti", "Prev. Spesa", "Arretrati 24/25", "Stampe", "Strumenti"}));
  // The menu bar offers the pages the side bar shows, no hidden arrears page
  // ("Stampe" is a tree, not a list of commands).
  EXPECT_EQ(Menus(), (QStringList{"Versamenti", "Prev. Spesa", "Arretrati 24/25", "Strumenti"}));

  // A second activation builds nothing again.
  const QStringList before = Shown();
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(fmzunPlusMain, &activate);
  EXPECT_EQ(Shown(), before);

  // The arrears variations' command is built: with no arrears computed it
  // says there is nothing to take.
  script.Answer(IDOK);
  dmZunPlusAtt->FindItem(QStringLiteral("xacVariazioni2425"))->Choose();
  EXPECT_TRUE(script.Asked().last().startsWith(
      QStringLiteral("Nessun arretrato calcolato degli anni dal 2024 al 2025: non ci sono variazioni da creare.")))
      << script.Asked().join(QStringLiteral(" | ")).toStdString();

  // A year's arrears window is built: its command opens it.
  const int asked = int(script.Asked().size());
  dmZunPlusAtt->FindItem(QStringLiteral("xaf2025"))->Choose();
  EXPECT_EQ(asked, script.Asked().size()) << script.Asked().join(QStringLiteral(" | ")).toStdString();
  auto *arrears = fmzunPlusMain->findChild<TfmZunPlusArr *>();
  ASSERT_TRUE(arrears);
  EXPECT_EQ(QStringLiteral("Arretrati 2025"), arrears->windowTitle());

  // The arrears variations' commands open their chooser on the run they
  // wrote; nobody has cached arrears yet. The hidden part-year command of 2008
  // leaves no periods to the whole-year command run after it.
  for (const auto &[command, years] : {std::pair{"xacVariazioni08IVCOld", "dell'anno 2008"},
                                       std::pair{"xacVariazioni2425", "degli anni dal 2024 al 2025"}}) {
    script.Answer(IDOK);
    dmZunPlusAtt->FindItem(QString::fromLatin1(command))->Choose();
    EXPECT_TRUE(script.Asked().last().startsWith(QStringLiteral("Nessun arretrato calcolato %1: non ci sono variazioni "
                                                                "da creare.\r\nCalcolare prima gli arretrati")
                                                     .arg(QString::fromUtf8(years))))
        << command << ": " << script.Asked().last().toStdString();
  }
  TZqClientDataSet *run = dmZunPlusAtt->Parametri();
  EXPECT_EQ(2024, run->FieldByName(QStringLiteral("ANNO_DA"))->AsInteger());
  EXPECT_EQ(2025, run->FieldByName(QStringLiteral("ANNO_A"))->AsInteger());
  EXPECT_EQ(10002, run->FieldByName(QStringLiteral("ICOSID"))->AsInteger());
  EXPECT_EQ(0, run->FieldByName(QStringLiteral("PERIODO1"))->AsInteger());
  EXPECT_EQ(0, run->FieldByName(QStringLiteral("PERIODO2"))->AsInteger());
}

// The mode comes only from a fourth argument of exactly "1"; the F24 window
// only from the school's parameter.
TEST_F(PlusStartupTest, ModeAndF24KindChooseTheCommands) {
  struct Case {
    QStringList extra;
    int f24ep;
    bool modo;
    QStringList shownVersamenti;
    bool spesaShown;
  };
  const QList<Case> cases = {
      {{}, 1, false, {"Gestione F24 EP", "Riepilogo", "Versamenti x 770", "Esp. Corvalis"}, true},
      {{}, 0, false, {"Gestione F24", "Riepilogo", "Versamenti x 770", "Esp. Corvalis"}, true},
      {{"01"}, 0, false, {"Gestione F24", "Riepilogo", "Versamenti x 770", "Esp. Corvalis"}, true},
      {{"true"}, 1, false, {"Gestione F24 EP", "Riepilogo", "Versamenti x 770", "Esp. Corvalis"}, true},
      {{"1"}, 1, true, {"Gestione F24 EP", "Esp. Corvalis", "Parametri"}, false},
      // The mode hides "Gestione F24", the school's kind shows it again.
      {{"1"}, 0, true, {"Gestione F24", "Esp. Corvalis", "Parametri"}, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.extra.join(QLatin1Char(' ')).toStdString() + " EP=" + std::to_string(c.f24ep));
    TZqMessageScript script;
    Create(c.extra);
    ASSERT_TRUE(dmzunConnessione->OpenConnection());
    Exec(QStringLiteral("UPDATE TPACO_PARCOMPENSI SET IPACOF24EP = %1").arg(c.f24ep));
    dmzunConnessione->CloseConnection();
    paveno::test::SetDemoParams(dmZunParams->ParamManager(), 56, 55);
    ASSERT_TRUE(Start()) << script.Asked().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(ModoF24EP, c.modo);
    QStringList versamenti;
    for (const QString &s : Shown())
      if (s.startsWith(QStringLiteral("Versamenti: ")))
        versamenti << s.mid(12);
    EXPECT_EQ(versamenti, c.shownVersamenti);
    EXPECT_EQ(Pages().contains(QStringLiteral("Prev. Spesa")), c.spesaShown);
    EXPECT_EQ(Menus().contains(QStringLiteral("Prev. Spesa")), c.spesaShown);
    EXPECT_EQ(Menus().contains(QStringLiteral("Strumenti")), c.spesaShown);
    EXPECT_FALSE(Menus().contains(QStringLiteral("Arretrati 2010")));
    EXPECT_TRUE(Pages().contains(QStringLiteral("Arretrati 24/25")));
    if (c.modo) {
      EXPECT_TRUE(fmzunPlusMain->windowTitle().startsWith(QStringLiteral("Gestione F24EP - E.F. ")));
    }
    TzunPlusMainBlock::FreeModules();
  }
}

TEST_F(PlusStartupTest, UnsetParametersAskForThemAndTheProgramRunsOn) {
  TZqMessageScript script;
  script.Answer(IDOK);
  Create();
  xgvmGlobalVar()->SetParams(QStringLiteral("ZQUP_AnfId"), 56);
  xgvmGlobalVar()->SetParams(QStringLiteral("ZQUP_DwgId"), QStringLiteral("x"));
  int asked = 0;
  TZqUParamManager::SetDialogRunner([&](TZqUParamManager &, const QStringList &) {
    ++asked;
    return false;
  });
  ASSERT_TRUE(Start());
  EXPECT_EQ(script.Asked().value(0), QStringLiteral("Impostare i parametri dell'applicazione."));
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(Pages().isEmpty());
}

TEST_F(PlusStartupTest, WithoutTheConnectionValuesTheProgramDoesNotStart) {
  TZqMessageScript script;
  script.Answer(IDOK);
  EXPECT_FALSE(TzunPlusMainBlock::ConnessioneDaRigaComando({QStringLiteral("vub"), Db()}));
  EXPECT_EQ(script.Asked().size(), 1);
}

// "Riepilogo" as the office runs it: the selection, OK, the options asked
// once, the settlement written and report 29009 previewed.
TEST_F(PlusStartupTest, RiepilogoSettlesAndPrints) {
  ASSERT_TRUE(QFile::copy(QStringLiteral(PAVENO_BINARY_DIR "/etc/zun/zun_Report.xml"),
                          Etc() + QStringLiteral("/zun_Report.xml")));
  TZqMessageScript script;
  Create();
  paveno::test::SetDemoParams(dmZunParams->ParamManager(), 56, 55);
  ASSERT_TRUE(Start());
  // The main seat in Bologna: the settlement needs its region and province.
  Exec(QStringLiteral("UPDATE TSED_SEDI SET ISRPCID = 1, SSEDCAP = '40126' WHERE LDWGSEDMAIN = 1"));
  // A teacher's March salary computed and registered by the pay module.
  registro::SvuotaRegistro();
  registro::Registro::Stipendio(1000001, 3, {{10001, "1950"}, {10002, "550"}});
  struct Presenter : TZqRptPresenter {
    int pages = -1;
    void Preview(const TZqRptMemorySink &document, int) override { pages = document.PageCount(); }
    bool Print(const QString &, const QString &, bool, const std::function<int(TZqRptPageSink &)> &) override {
      return false;
    }
  } presenter;
  zqSetRptPresenter(&presenter);
  QStringList answered;
  QList<QWidget *> seen;
  QTimer timer;
  timer.setInterval(20);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    QWidget *w = QApplication::activeModalWidget();
    if (!w || seen.contains(w))
      return;
    seen << w;
    if (auto *sel = qobject_cast<TfmZunPlusVersaSel *>(w)) {
      answered << sel->windowTitle();
      // Clicked after this handler returns: the timer does not fire inside itself.
      QTimer::singleShot(0, sel->OkButton(), &QPushButton::click);
    } else if (auto *par = qobject_cast<TfmMevVersaPar *>(w)) {
      answered << par->windowTitle();
      QTimer::singleShot(0, par->btOk, &QPushButton::click);
    }
  });
  timer.start();
  dmZunPlusAtt->FindItem(QStringLiteral("xafVersamenti"))->Choose();
  timer.stop();
  zqSetRptPresenter(nullptr);
  EXPECT_EQ(answered, (QStringList{"Seleziona liquidazioni", "Scelta parametri"}));
  EXPECT_EQ(presenter.pages, 1) << script.Asked().join(QStringLiteral(" | ")).toStdString();
  // One line per F24 row: IRAP, pension and TFS of either charge, Fondo credito, IRPEF.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TLIQV_LIQUIDVERS")).toInt(), 7);
}

TEST_F(PlusStartupTest, CommandsThatRefuse) {
  TZqMessageScript script;
  Create();
  paveno::test::SetDemoParams(dmZunParams->ParamManager(), 56, 55);
  ASSERT_TRUE(Start());
  // The export only for schools that pay by F24 EP.
  Exec(QStringLiteral("UPDATE TPACO_PARCOMPENSI SET IPACOF24EP = 0"));
  dmZunParams->LoadAnno(56);
  script.Answer(IDOK);
  dmZunPlusAtt->FindItem(QStringLiteral("xafCorvalis"))->Choose();
  EXPECT_EQ(script.Asked().value(0), QStringLiteral("Funzionalità abilitata solo per F24EP"));
  // The parameters only with every window closed.
  fmzunPlusMain->AddChild(new QWidget);
  int asked = 0;
  TZqUParamManager::SetDialogRunner([&](TZqUParamManager &, const QStringList &) {
    ++asked;
    return false;
  });
  script.Answer(IDOK);
  dmZunPlusAtt->FindItem(QStringLiteral("xafParams"))->Choose();
  EXPECT_EQ(script.Asked().value(1), QStringLiteral("Chiudere tutte le finestre prima di eseguire l'operazione"));
  EXPECT_EQ(asked, 0);
}

} // namespace

} // namespace plus_startup_test
