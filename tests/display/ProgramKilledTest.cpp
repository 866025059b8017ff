// The payments program killed from outside while it writes the archive: its
// own binary started on a copy of the archive where the month is registered
// (and settled) by the pay modules, driven through the window manager as the
// office drives it (the menus by keys, a window's tool bar by its button), and
// stopped by its environment at a step of its work (SIGKILL: nothing of it
// runs after it). The archive and the files are then compared with what they
// held: the old state whole until the commit, the whole new one after it; the
// next run completes.
#include "AppTest.h"
#include "LiquidazioneMese.h"
#include "ProgrammaFiglio.h"
#include "RisposteF24.h"
#include "VubInProcesso.h"
#include "ZqAttItem.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "zunF24FileTele.h"
#include "zunF24RFileTele.h"
#include "zunFPlusMain.h"
#include "zunMParams.h"
#include "zunMPlusAtt.h"
#include "zunMPlusF24.h"
#include "zunUPlusMainBlock.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QPoint>
#include <QSize>
#include <QStringList>
#include <QToolBar>

namespace {

using namespace registro;
using paveno::test::Keys;
using paveno::test::OnWindow;
using paveno::test::WaitWindow;

constexpr int kKilledMarco = 1000001; // FERRARESI MARCO, tenured
constexpr int kKilledElena = 1000002; // a supply teacher of the FIS

// The program's main window once it has opened the year (its title names
// it): before that its menus take no keys.
QString MainWindow() {
  return WaitWindow(QStringLiteral("Dravik - E.F."));
}

struct KillAt {
  const char *step;
  bool committed;
};

class ProgramKilled : public AppDemoYearTest, public ::testing::WithParamInterface<KillAt> {
protected:
  void SetUp() override {
    if (!paveno::test::HasXdotoolDisplay())
      GTEST_SKIP() << "no X server with xdotool";
    AppDemoYearTest::SetUp();
  }
  void TearDown() override {
    m_vub.Stop();
    AppDemoYearTest::TearDown();
  }
  bool Start(const QString &stop) { return m_vub.Start(Root(), Etc(), {Db(), m_user, m_password}, stop); }

  paveno::test::ProgrammaFiglio m_vub{QStringLiteral("vub")};
};

TEST_P(ProgramKilled, TheSettlementIsLeftOldOrWholeAndTheNextRunCompletes) {
  MarzoDaRiliquidare(kKilledMarco, kKilledElena);
  const QStringList before = Liquidazioni();
  ASSERT_FALSE(before.isEmpty());

  ASSERT_TRUE(Start(QStringLiteral("liquidazione:") + QLatin1String(GetParam().step)));
  const QString main = MainWindow();
  ASSERT_FALSE(main.isEmpty()) << "the program's window did not open";
  // "Versamenti" is the menu after the file menu: Down opens it on its first
  // command, "Gestione F24"; "Riepilogo" is the next.
  ASSERT_TRUE(Keys(main, {QStringLiteral("alt"), QStringLiteral("Right"), QStringLiteral("Down"),
                          QStringLiteral("Down"), QStringLiteral("Return")}));
  const QString selection = WaitWindow(QStringLiteral("Seleziona liquidazioni"));
  ASSERT_FALSE(selection.isEmpty()) << "no selection of the settlements";
  // March, the month the office types in "Da mese"; OK settles it.
  ASSERT_TRUE(
      Keys(selection, {QStringLiteral("M"), QStringLiteral("a"), QStringLiteral("r"), QStringLiteral("Return")}));
  const QString options = WaitWindow(QStringLiteral("Scelta parametri"));
  ASSERT_FALSE(options.isEmpty()) << "no options of the settlement";
  // The focus on the first of its three options: OK is the fourth stop.
  ASSERT_TRUE(
      Keys(options, {QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("space")}));
  ASSERT_TRUE(m_vub.Killed()) << "the program did not stop at " << GetParam().step;

  if (GetParam().committed) {
    EXPECT_NE(Liquidazioni(), before);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TLIQ_LIQUIDAZIONI")).toInt(), 1);
    EXPECT_EQ(IrapLiquidata(), QStringLiteral("127.50"));
    return;
  }
  EXPECT_EQ(Liquidazioni(), before);
  // The next run settles the month whole.
  Liquida(kFis, 3);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TLIQ_LIQUIDAZIONI")).toInt(), 1);
  EXPECT_EQ(IrapLiquidata(), QStringLiteral("127.50"));
}

// The first step (the old settlement deleted, the new one's head written) and
// the last before the commit (every line written, the nets not yet); then the
// moment after the commit.
INSTANTIATE_TEST_SUITE_P(EachStep, ProgramKilled,
                         ::testing::Values(KillAt{"Calcolo Ritenuta IRAP", false}, KillAt{"Calcolo Netti", false},
                                           KillAt{"Committed", true}),
                         [](const ::testing::TestParamInfo<KillAt> &info) {
                           QString name = QString::fromLatin1(info.param.step).section(u' ', -1);
                           return name.toStdString();
                         });

// The program's window wide enough for the F24 window's tool bar, in this
// process and in the program alike.
const QSize kF24Window(1000, 700);

// The F24 EP file written by the program, killed once the text is stored
// (before the commit) and once the commit is made: either the form still
// modifiable with no text and the file's text only under its temporary name,
// or the form exported with the very text that waits there. Never a file
// under the name that passes for delivered; the next run writes it.
class F24ProgramKilled : public AppRootTest, public ::testing::WithParamInterface<KillAt> {
protected:
  void SetUp() override {
    if (!paveno::test::HasXdotoolDisplay())
      GTEST_SKIP() << "no X server with xdotool";
    AppRootTest::SetUp();
  }
  void TearDown() override {
    m_vub.Stop();
    TzunPlusMainBlock::FreeModules();
    TfmzunPlusMain::SetArguments({});
    AppRootTest::TearDown();
  }
  // March's FIS of a tenured and a supply teacher registered, paid and
  // settled; a school that pays with the F24 EP into a folder of its own; the
  // form made from March's settlement as the office makes it. Its id.
  int Prepare() {
    SvuotaRegistro();
    ScuolaDaLiquidare(1);
    FisDiMarzo(kKilledMarco, 1, "1000");
    FisDiMarzo(kKilledElena, 8, "500");
    Registro::Paga(kFis, 3, QDate(2025, 3, 27));
    Liquida(kFis, 3);
    const QDir layouts(QStringLiteral(PAVENO_BINARY_DIR "/etc/zun/F24EP"));
    QDir().mkpath(Etc() + QStringLiteral("/F24EP"));
    for (const QString &f : layouts.entryList({QStringLiteral("*.XML")}, QDir::Files))
      QFile::copy(layouts.filePath(f), Etc() + QStringLiteral("/F24EP/") + f);
    QDir().mkpath(Folder());
    Exec(QStringLiteral("UPDATE TPACO_PARCOMPENSI SET SPACOF24DIR = '%1' WHERE IANFID = 56").arg(Folder()));
    dmZunParams->LoadAnno(56);
    paveno::test::RisposteF24 risposte;
    TF24Dialoghi *program = TdmZunPlusF24::DialoghiInstallati() ? TdmZunPlusF24::Dialoghi() : nullptr;
    TdmZunPlusF24::SetDialoghi(&risposte);
    int id = 0;
    const bool made = TdmZunPlusF24::Esegui(TdmZunPlusF24::TipoF24EP, TdmZunPlusF24::OpNuovoModello, id);
    TdmZunPlusF24::SetDialoghi(program);
    return made ? id : 0;
  }
  // Where the button of "Esporta" stands in the program's window, as this
  // process lays the same window out on the same display: the F24 EP window
  // opened, the command's button taken, the window hidden again.
  static QPoint Esporta() {
    dmZunPlusAtt->FindItem(QStringLiteral("axfF24EP"))->Choose();
    TfmZunF4FileTele *ep = nullptr;
    for (QWidget *w : fmzunPlusMain->ChildWindows())
      if (auto *f = qobject_cast<TfmZunF4FileTele *>(w); f && f->Tipo() == TdmZunPlusF24::TipoF24EP)
        ep = f;
    QWidget *button = ep ? ep->Elenco()->ToolBar()->widgetForAction(ep->Elenco()->acEsporta) : nullptr;
    if (!button || !paveno::test::WaitFor([button] { return button->isVisible() && button->isEnabled(); }, 10000))
      return QPoint();
    const QPoint at = button->mapTo(fmzunPlusMain, button->rect().center());
    fmzunPlusMain->hide();
    return at;
  }
  QString Folder() const { return QDir(Root()).filePath(QStringLiteral("F24Tele")); }
  QStringList Files() const { return QDir(Folder()).entryList(QDir::Files, QDir::Name); }
  QByteArray Read(const QString &name) const {
    QFile f(QDir(Folder()).filePath(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // The form as the archive holds it: its status, its text's length, its rows.
  static QStringList Form(int id) {
    QStringList out{Scalar(QStringLiteral("SELECT IF24TSTATO || '/' || COALESCE(OCTET_LENGTH(BF24TFILE), 0) FROM "
                                          "TF24T_TESTAF24 WHERE IF24TID = %1")
                               .arg(id))
                        .toString()};
    TZqQuery q;
    q.SetSQL(QStringLiteral("SELECT IF24RID || ' ' || TRIM(SF24RCODICETRIBUTO) || ' ' || COALESCE(FF24RDEBITO, 0) || "
                            "' ' || COALESCE(FF24RCREDITO, 0) FROM TF24R_RIGHEF24 WHERE IF24TID = %1 ORDER BY IF24RID")
                 .arg(id));
    q.Exec();
    while (q.Next())
      out << q.Value(0).toString();
    return out;
  }
  static QByteArray Stored(int id) {
    return Scalar(QStringLiteral("SELECT BF24TFILE FROM TF24T_TESTAF24 WHERE IF24TID = %1").arg(id)).toByteArray();
  }

  paveno::test::ProgrammaFiglio m_vub{QStringLiteral("vub")};
};

TEST_P(F24ProgramKilled, TheFormIsLeftModifiableOrExportedWithTheFileText) {
  // The program in this process too, on the same archive.
  ASSERT_TRUE(paveno::test::AvviaVub(Db(), kF24Window));
  // The session values the program finds at its start, in the installation's
  // file (the program in this process keeps its own where it was started).
  paveno::test::SessioneInstallazione(Root());
  const int id = Prepare();
  ASSERT_NE(id, 0) << "no form from March's settlement";
  const QPoint esporta = Esporta();
  ASSERT_FALSE(esporta.isNull()) << "no button of \"Esporta\"";
  const QStringList before = Form(id);
  ASSERT_TRUE(before.value(0) == QLatin1String("0/0") && before.size() > 1) << before.join(u'|').toStdString();
  const QString name =
      Scalar(QStringLiteral("SELECT TRIM(SF24TITOLO) FROM TF24T_TESTAF24 WHERE IF24TID = %1").arg(id)).toString() +
      QStringLiteral(".T24");

  ASSERT_TRUE(
      m_vub.Start(Root(), Etc(), {Db(), m_user, m_password}, QStringLiteral("f24:") + QLatin1String(GetParam().step)));
  const QString main = MainWindow();
  ASSERT_FALSE(main.isEmpty()) << "the program's window did not open";
  ASSERT_TRUE(OnWindow(main, {QStringLiteral("windowsize"), QStringLiteral("--sync"), main,
                              QString::number(kF24Window.width()), QString::number(kF24Window.height())}));
  // "Versamenti" after the file menu: Down opens it on its first command,
  // "Gestione F24 EP" in a school that pays with the F24 EP.
  ASSERT_TRUE(
      Keys(main, {QStringLiteral("alt"), QStringLiteral("Right"), QStringLiteral("Down"), QStringLiteral("Return")}));
  // The window's tool bar has no keys: its button clicked, again until the
  // window stands there and the program stops (the form exported, the
  // command is off).
  bool killed = false;
  for (int i = 0; i < 20 && !killed; ++i) {
    OnWindow(main, {QStringLiteral("mousemove"), QStringLiteral("--window"), main, QString::number(esporta.x()),
                    QString::number(esporta.y()), QStringLiteral("click"), QStringLiteral("1")});
    killed = m_vub.Finished(1500);
  }
  ASSERT_TRUE(killed && m_vub.Killed()) << "the program did not stop at " << GetParam().step;

  // Never a file under the name that passes for delivered.
  EXPECT_EQ(Files(), QStringList{name + QStringLiteral(".tmp")});
  if (GetParam().committed) {
    EXPECT_TRUE(Form(id).value(0).startsWith(QStringLiteral("1/"))) << Form(id).value(0).toStdString();
    EXPECT_EQ(Read(name + QStringLiteral(".tmp")), Stored(id));
  } else {
    EXPECT_EQ(Form(id), before);
  }

  // The next run writes the file under its name, the form exported with its text.
  {
    TZqMessageScript messages;
    int modello = id;
    ASSERT_TRUE(TdmZunPlusF24::Esegui(TdmZunPlusF24::TipoF24EP, TdmZunPlusF24::OpFileTelematico, modello));
  }
  EXPECT_EQ(Files(), QStringList{name});
  EXPECT_TRUE(Form(id).value(0).startsWith(QStringLiteral("1/"))) << Form(id).value(0).toStdString();
  EXPECT_TRUE(Read(name).startsWith("A"));
  EXPECT_EQ(Read(name), Stored(id));
}

INSTANTIATE_TEST_SUITE_P(EachStep, F24ProgramKilled,
                         ::testing::Values(KillAt{"Stored", false}, KillAt{"Committed", true}),
                         [](const ::testing::TestParamInfo<KillAt> &info) { return std::string(info.param.step); });

} // namespace
