// The payments program killed from outside while it settles a month: its own
// binary started on a copy of the archive where the month is registered by
// the pay modules, driven by keys alone through the window manager (the menu
// "Versamenti", "Riepilogo", the selection of the settlements and the
// settlement's options), and stopped by its environment at a step of the
// settlement (SIGKILL: nothing of it runs after it). The archive is then
// compared with what it held: the old settlement whole until the commit, the
// whole new one after it; the next run settles the month.
#include "AppTest.h"
#include "MevMVers.h"
#include "RegistroMese.h"
#include "ZqQuery.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QStringList>

namespace {

using namespace registro;

constexpr int kKilledMarco = 1000001; // FERRARESI MARCO, tenured
constexpr int kKilledElena = 1000002; // a supply teacher of the FIS

// xdotool, never waited on for longer than the limit: its output, empty when
// it failed or found nothing in time.
QString Xdotool(const QStringList &args, int milliseconds = 30000) {
  QProcess p;
  p.start(QStringLiteral("xdotool"), args);
  if (!p.waitForFinished(milliseconds)) {
    p.kill();
    p.waitForFinished(5000);
    return QString();
  }
  return p.exitCode() == 0 ? QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed() : QString();
}

// The first window whose title holds the text, once it is shown.
QString WaitWindow(const QString &title) {
  return Xdotool({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                  QStringLiteral("--name"), title})
      .section(QLatin1Char('\n'), 0, 0);
}

// Keys typed on a window once the window manager has made it the active one.
bool Keys(const QString &window, const QStringList &keys) {
  QStringList args{QStringLiteral("windowactivate"),
                   QStringLiteral("--sync"),
                   window,
                   QStringLiteral("key"),
                   QStringLiteral("--clearmodifiers"),
                   QStringLiteral("--delay"),
                   QStringLiteral("150")};
  args << keys;
  QProcess p;
  p.start(QStringLiteral("xdotool"), args);
  if (!p.waitForFinished(30000)) {
    p.kill();
    p.waitForFinished(5000);
    return false;
  }
  return p.exitCode() == 0;
}

struct KillAt {
  const char *step;
  bool committed;
};

class ProgramKilled : public AppDemoYearTest, public ::testing::WithParamInterface<KillAt> {
protected:
  void SetUp() override {
    if (qEnvironmentVariable("QT_QPA_PLATFORM") != QLatin1String("xcb") ||
        QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
      GTEST_SKIP() << "no X server with xdotool";
    AppDemoYearTest::SetUp();
  }
  void TearDown() override {
    if (m_program.state() != QProcess::NotRunning) {
      m_program.kill();
      m_program.waitForFinished(10000);
    }
    AppDemoYearTest::TearDown();
  }
  // March's FIS of a tenured teacher, 1,000.00 at 43 %, settled; then a supply
  // teacher's 500.00 registered for the same month, which the next settlement
  // adds: IRAP at 8.50 % 85.00 before, 85.00 + 42.50 = 127.50 after.
  void Prepare() {
    SvuotaRegistro();
    Exec(QStringLiteral("UPDATE TSED_SEDI SET ISRPCID = 1, SSEDCAP = '40126' WHERE LDWGSEDMAIN = 1"));
    Exec(QStringLiteral("UPDATE TPACO_PARCOMPENSI SET IPACOF24EP = 0, IPACOVERSPAG = 0, LPACOARRINPSIMP = 0 "
                        "WHERE IANFID = 56"));
    Registro reg;
    Persona(kKilledMarco, 1, 43);
    Variazione(kKilledMarco, kFis, 3, {{1, "1000"}});
    reg.Accessori(kKilledMarco, kFis, 3);
    Settle();
    ASSERT_EQ(Irap(), QStringLiteral("85.00"));
    Persona(kKilledElena, 8, 43);
    Variazione(kKilledElena, kFis, 3, {{1, "500"}});
    reg.Accessori(kKilledElena, kFis, 3);
  }
  static void Settle() {
    TdmMevVers vers(nullptr);
    vers.SetCompenso(kFis);
    vers.SetAnno(2025);
    vers.SetMese(3);
    vers.SetGruppo(1);
    vers.SetAnnoFinanziario(56);
    vers.SetTipoCompenso(3);
    vers.SetProgetto(0);
    vers.Calcola(true);
  }
  // Every row of the settlement's tables, in a comparable form.
  static QStringList Settlement() {
    QStringList out;
    for (const char *sql :
         {"SELECT ILIQID || ' ' || FLIQNETTO FROM TLIQ_LIQUIDAZIONI ORDER BY ILIQID",
          "SELECT ILIQRID || ' ' || ILIQID || ' ' || IRIGEID FROM TLIQR_LIQUIDRIT ORDER BY ILIQRID",
          "SELECT ILIQVID || ' ' || ILIQRID || ' ' || TRIM(SLIQVCODICETRIBUTO) || ' ' || FLIQVIMPORTO "
          "FROM TLIQV_LIQUIDVERS ORDER BY ILIQVID",
          "SELECT ILIQNID || ' ' || ILIQID || ' ' || ISCNTID || ' ' || FLIQNIMPORTO FROM TLIQN_LIQUIDNETTI "
          "ORDER BY ILIQNID"}) {
      TZqQuery q;
      q.SetSQL(QString::fromLatin1(sql));
      q.Exec();
      while (q.Next())
        out << q.Value(0).toString();
    }
    return out;
  }
  static QString Irap() {
    return Currency::fromVariant(Scalar(QStringLiteral("SELECT SUM(V.FLIQVIMPORTO) FROM TLIQV_LIQUIDVERS V JOIN "
                                                       "TLIQR_LIQUIDRIT R ON R.ILIQRID = V.ILIQRID "
                                                       "WHERE R.IRIGEID = 1")))
        .toString(2);
  }
  // The program as the main program starts it: its database, user and
  // password on the command line; the stop point in its environment.
  bool Start(const QString &stop) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PAVENO_ARRESTO"), stop);
    m_program.setProcessEnvironment(env);
    m_program.setProcessChannelMode(QProcess::ForwardedChannels);
    // Its own copy in the installation's bin/, so that it finds the
    // installation's texts and the session values the test chose.
    // The reports' definitions go into the archive at the connection.
    const QString program = QDir(Root()).filePath(QStringLiteral("bin/vub"));
    const QString reports = Etc() + QStringLiteral("/zun_Report.xml");
    if ((!QFileInfo::exists(program) && !QFile::copy(QStringLiteral(PAVENO_BINARY_DIR "/bin/vub"), program)) ||
        (!QFileInfo::exists(reports) &&
         !QFile::copy(QStringLiteral(PAVENO_BINARY_DIR "/etc/zun/zun_Report.xml"), reports)))
      return false;
    m_program.start(program, {Db(), m_user, m_password});
    return m_program.waitForStarted(30000);
  }

  QProcess m_program;
};

TEST_P(ProgramKilled, TheSettlementIsLeftOldOrWholeAndTheNextRunCompletes) {
  Prepare();
  ASSERT_FALSE(HasFatalFailure());
  const QStringList before = Settlement();
  ASSERT_FALSE(before.isEmpty());

  ASSERT_TRUE(Start(QStringLiteral("liquidazione:") + QLatin1String(GetParam().step)));
  const QString main = WaitWindow(QStringLiteral("Dravik"));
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
  ASSERT_TRUE(m_program.waitForFinished(60000)) << "the program did not stop at " << GetParam().step;
  EXPECT_EQ(m_program.exitStatus(), QProcess::CrashExit);

  if (GetParam().committed) {
    EXPECT_NE(Settlement(), before);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TLIQ_LIQUIDAZIONI")).toInt(), 1);
    EXPECT_EQ(Irap(), QStringLiteral("127.50"));
    return;
  }
  EXPECT_EQ(Settlement(), before);
  // The next run settles the month whole.
  Settle();
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TLIQ_LIQUIDAZIONI")).toInt(), 1);
  EXPECT_EQ(Irap(), QStringLiteral("127.50"));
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

} // namespace
