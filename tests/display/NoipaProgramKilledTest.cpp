// "Creazione file" of a NoiPA accessory list made by the main program, its
// own binary started on the archive where the office entered the codes, the
// fund and March's rows of hours, logged in and driven by keys as the office
// drives it (the fields of the parameters by a click, as a hand reaches them),
// and killed from outside (SIGKILL) at a step of its work. Before the commit
// the archive keeps no list and every row stays in preparation, with no file
// under its final name; from the commit on the list, its file's row and its
// rows are stored whole and the file's text waits under the temporary name
// that never passes for a delivered one, the very text the archive keeps.
// After a kill before the commit the next run makes the file whole.
#include "CodiciNoiPA.h"
#include "PavenoTest.h"
#include "ProgrammaFiglio.h"
#include "ZqConnProfiles.h"
#include "ZqDateEdit.h"
#include "ZqMessages.h"
#include "ZqPaths.h"
#include "ZqQuery.h"
#include "ZunTest.h"
#include "zunFCUElenco.h"
#include "zunFMain.h"
#include "zunMConnessione.h"
#include "zunMCu.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPoint>

namespace {

using namespace paveno::test;

constexpr int kNoipaBertolini = 1000000, kNoipaFerraresi = 1000001;

struct NoipaKillAt {
  const char *step;
  bool committed;
};

// Where the parameters' fields stand in their dialog.
struct CampiParametri {
  QPoint nome, uffResp, uffServ, inizio, fine;
};

// The next control that Tab reaches from a control.
QWidget *DopoTab(QWidget *w) {
  QWidget *next = w->nextInFocusChain();
  while (next != w && !((next->focusPolicy() & Qt::TabFocus) && next->isVisible() && next->isEnabled()))
    next = next->nextInFocusChain();
  return next;
}

class NoipaProgramKilled : public ZunStartedTest, public ::testing::WithParamInterface<NoipaKillAt> {
protected:
  void SetUp() override {
    if (!HasXdotoolDisplay())
      GTEST_SKIP() << "no X server with xdotool";
    // The login is typed on the local archive, whose password nobody types.
    if (ServerRun())
      GTEST_SKIP() << "the login by keys is tried on the local archive";
    m_started = true;
    ZunStartedTest::SetUp();
  }
  void TearDown() override {
    m_zun.Stop();
    if (m_started)
      ZunStartedTest::TearDown();
  }

  // What the office entered before the file, each in its window: the
  // compensation NoiPA gave the school and its sub-compensation, the year's
  // fund, and March's hours of two teachers in preparation (3 hours 60.00, 2
  // hours 40.00). Then what the program finds at its start: the session's
  // year and the connection it offers at the login.
  void Prepara() {
    TZqMessageScript script;
    TfrZunCuCodici *tipi = ApriCodiciNoiPA(QStringLiteral("Compensi NoiPA"));
    ASSERT_NE(tipi, nullptr);
    NuovaRigaCodici(*tipi, {{QStringLiteral("SCUTCCODICE"), QStringLiteral("ORE01")},
                            {QStringLiteral("SCUTCDESCRIZIONE"), QStringLiteral("Ore eccedenti - Docenti")},
                            {QStringLiteral("LCUTCQUANTITA"), QStringLiteral("1")}});
    TfrZunCuCodici *sotto = ApriCodiciNoiPA(QStringLiteral("Sottocompensi NoiPA"));
    ASSERT_NE(sotto, nullptr);
    NuovaRigaCodici(*sotto, {{QStringLiteral("SCUTSCODICE"), QStringLiteral("A1")},
                             {QStringLiteral("SCUTSDESCRIZIONE"), QStringLiteral("Ore A1")},
                             {QStringLiteral("SCUTCCODICE"), QStringLiteral("ORE01")}});
    fmzunMain->CloseAllChildren();
    ASSERT_NO_FATAL_FAILURE(FondoAccessori());
    const qint64 a1 =
        Scalar(QStringLiteral("SELECT ICUTSID FROM TCUTS_SOTTOCOMPENSICU WHERE SCUTSCODICE = 'A1'")).toLongLong();
    ASSERT_NO_FATAL_FAILURE(RigaOre(kNoipaBertolini, a1, 3, Currency::fromInt(60)));
    ASSERT_NO_FATAL_FAILURE(RigaOre(kNoipaFerraresi, a1, 2, Currency::fromInt(40)));
    EXPECT_EQ(script.Asked(), QStringList());
    ASSERT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TCURI_RIGHECU WHERE ICURISTATUS = 0")).toInt(), 2);

    SessioneInstallazione(Root());
    TZqConnProfiles profiles(dmzunConnessione->ProfilesFile());
    TZqConnProfile archivio;
    archivio.name = QStringLiteral("Segreteria");
    archivio.database = Db();
    archivio.user = m_user;
    profiles.Save(archivio);
    profiles.SetLastUsed(archivio.name);
  }

  // The keys of a command of the menu bar: Alt, Right to its menu, Down
  // opening it on its first command and on to the command, Return; empty
  // when the program has no such command.
  static QStringList TastiMenu(const QString &menu, const QString &command) {
    QStringList keys{QStringLiteral("alt")};
    for (QAction *a : fmzunMain->menuBar()->actions()) {
      if (!a->isVisible() || a->isSeparator())
        continue;
      if (a->text() != menu) {
        keys << QStringLiteral("Right");
        continue;
      }
      keys << QStringLiteral("Down");
      for (QAction *c : a->menu()->actions()) {
        if (!c->isVisible() || c->isSeparator() || !c->isEnabled())
          continue;
        if (c->text() == command)
          return keys << QStringLiteral("Return");
        keys << QStringLiteral("Down");
      }
    }
    return {};
  }

  // Where the fields of the parameters stand, as this process lays the same
  // dialog out on the same display, and whether Tab leads from the end date
  // to the compensation and from the name to the chapter, as the keys expect.
  static bool Campi(CampiParametri &at) {
    TZqMessageScript script; // "Nessun compenso scelto": the dialog was only looked at
    const auto program = dmZunCu->ParametriDialog;
    bool ok = false;
    dmZunCu->ParametriDialog = [&at, &ok](TdmZunCu &cu) {
      TfmZunCUElenco dlg(cu);
      dlg.LoadCombos();
      dlg.show();
      if (WaitFor([&dlg] { return dlg.deFine->isVisible(); }, 10000)) {
        const auto punto = [&dlg](QWidget *w) { return w->mapTo(&dlg, QPoint(10, w->height() / 2)); };
        at = {punto(dlg.edNome), punto(dlg.edUffResp), punto(dlg.edUffServ), punto(dlg.deInizio), punto(dlg.deFine)};
        ok = DopoTab(dlg.deFine) == dlg.cbCompenso && DopoTab(dlg.edNome) == dlg.cbCapPg &&
             dlg.cbCompenso->count() == 1 && dlg.cbCapPg->count() == 1;
      }
      dlg.hide();
      return false;
    };
    try {
      dmZunCu->ExecuteFile(1);
    } catch (const std::exception &) {
    }
    dmZunCu->ParametriDialog = program;
    return ok;
  }

  // The program started with the stop point, logged in on the connection it
  // offers, "Creazione file" chosen by keys: the parameters of March (the
  // dates typed, the one compensation and the one chapter chosen, the
  // offices typed), then every row as the check-list offers them.
  void CreaFile(const QString &stop) {
    ASSERT_TRUE(m_zun.Start(Root(), Etc(), {}, stop));
    const QString login = WaitWindow(QStringLiteral("Accesso - "), 60000);
    ASSERT_FALSE(login.isEmpty()) << "no login";
    // A key that reached a window before it took keys (a busy machine) is
    // typed again while the window stays; once it is gone the keys go nowhere.
    QString main;
    for (int i = 0; i < 6 && main.isEmpty(); ++i) {
      Keys(login, {QStringLiteral("Return")});
      main = WaitWindow(QStringLiteral("Paveno - E.F. 2025"), 20000);
    }
    ASSERT_FALSE(main.isEmpty()) << "the program's window did not open on the year";
    QString par;
    for (int i = 0; i < 3 && par.isEmpty(); ++i) {
      Keys(main, m_menu);
      par = WaitWindow(QStringLiteral("Parametri file NoiPA"), 20000);
    }
    ASSERT_FALSE(par.isEmpty()) << "no parameters of the file";
    ASSERT_TRUE(Click(par, m_campi.inizio) && Keys(par, {QStringLiteral("ctrl+a")}) &&
                TypeText(par, QStringLiteral("01/03/2025")));
    ASSERT_TRUE(Click(par, m_campi.fine) && Keys(par, {QStringLiteral("ctrl+a")}) &&
                TypeText(par, QStringLiteral("31/03/2025")));
    ASSERT_TRUE(Keys(par, {QStringLiteral("Tab"), QStringLiteral("Down")}));
    ASSERT_TRUE(Click(par, m_campi.nome) && Keys(par, {QStringLiteral("Tab"), QStringLiteral("Down")}));
    ASSERT_TRUE(Click(par, m_campi.uffResp) && TypeText(par, QStringLiteral("R01")));
    ASSERT_TRUE(Click(par, m_campi.uffServ) && TypeText(par, QStringLiteral("S01")));
    ASSERT_TRUE(Keys(par, {QStringLiteral("Return")}));
    const QString selezione = WaitWindow(QStringLiteral("Selezione"));
    ASSERT_FALSE(selezione.isEmpty()) << "no check-list of the rows";
    ASSERT_TRUE(Keys(selezione, {QStringLiteral("Return")}));
  }

  static int Count(const char *sql) { return Scalar(QString::fromLatin1(sql)).toInt(); }
  static QString Folder() { return zqRootPath(QStringLiteral("usr/CedolinoUnico")); }
  static QStringList Files(const char *pattern) {
    return QDir(Folder()).entryList({QString::fromLatin1(pattern)}, QDir::Files, QDir::Name);
  }
  static QByteArray Read(const QString &name) {
    QFile f(QDir(Folder()).filePath(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // The lists, their files' rows and the rows with their states and lists.
  static QStringList Archivio() {
    QStringList out{QString::number(Count("SELECT COUNT(*) FROM TCUEL_ELENCOCU")),
                    QString::number(Count("SELECT COUNT(*) FROM TCUFI_FILECU"))};
    TZqQuery q;
    q.SetSQL(QStringLiteral("SELECT ICURIID || ' ' || ICURISTATUS || ' ' || COALESCE(ICUELID, 0) FROM TCURI_RIGHECU "
                            "ORDER BY ICURIID"));
    q.Exec();
    while (q.Next())
      out << q.Value(0).toString();
    return out;
  }
  // The list, its file's row and both rows: all of them stored or none.
  static void ExpectStored(bool stored) {
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TCUEL_ELENCOCU"), stored ? 1 : 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TCUFI_FILECU"), stored ? 1 : 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TCURI_RIGHECU WHERE ICURISTATUS = 1 AND ICUELID IS NOT NULL"),
              stored ? 2 : 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TCURI_RIGHECU WHERE ICURISTATUS = 0 AND ICUELID IS NULL"), stored ? 0 : 2);
  }
  static QString NomeFile() { return Scalar(QStringLiteral("SELECT SCUFINOMEFILE FROM TCUFI_FILECU")).toString(); }
  static QByteArray Testo() { return Scalar(QStringLiteral("SELECT BCUFIFILE FROM TCUFI_FILECU")).toByteArray(); }

  ProgrammaFiglio m_zun{QStringLiteral("zun")};
  QStringList m_menu;
  CampiParametri m_campi;
  bool m_started = false;
};

TEST_P(NoipaProgramKilled, TheListIsStoredWholeOrNotAtAllAndTheNextRunMakesTheFile) {
  ASSERT_NO_FATAL_FAILURE(Prepara());
  m_menu = TastiMenu(QStringLiteral("NoiPA Accessori (ex C.U.)"), QStringLiteral("Creazione file"));
  ASSERT_FALSE(m_menu.isEmpty()) << "no \"Creazione file\" in the menu";
  ASSERT_TRUE(Campi(m_campi)) << "the parameters' dialog is not laid out as the keys expect";
  // The window of this process out of the way of the program's.
  fmzunMain->hide();
  const QStringList before = Archivio();
  ASSERT_TRUE(Files("*").isEmpty());

  ASSERT_NO_FATAL_FAILURE(CreaFile(QStringLiteral("noipa:") + QLatin1String(GetParam().step)));
  ASSERT_TRUE(m_zun.Killed()) << "the program did not stop at " << GetParam().step;

  // Never a file under its final name; its text only under the temporary one.
  EXPECT_EQ(Files("*.xml"), QStringList());
  EXPECT_EQ(Files("*.tmp").size(), 1) << Files("*").join(u' ').toStdString();
  if (GetParam().committed) {
    ExpectStored(true);
    EXPECT_EQ(Read(NomeFile() + QStringLiteral(".xml.tmp")), Testo());
    EXPECT_TRUE(Testo().contains("<codiceSottocompenso>A1</codiceSottocompenso>"));
    return;
  }
  EXPECT_EQ(Archivio(), before);

  // The next run makes the list of the rows left in preparation, whole, and
  // its file under its name.
  ASSERT_NO_FATAL_FAILURE(CreaFile(QString()));
  ASSERT_TRUE(WaitFor([] { return !Files("*.xml").isEmpty(); }, 60000)) << Files("*").join(u' ').toStdString();
  ExpectStored(true);
  EXPECT_EQ(Files("*.xml"), QStringList{NomeFile() + QStringLiteral(".xml")});
  EXPECT_EQ(Read(NomeFile() + QStringLiteral(".xml")), Testo());
}

// The text stored, the commit not made; then the commit made, the file not
// yet under its name.
INSTANTIATE_TEST_SUITE_P(EachStep, NoipaProgramKilled,
                         ::testing::Values(NoipaKillAt{"Stored", false}, NoipaKillAt{"Committed", true}),
                         [](const ::testing::TestParamInfo<NoipaKillAt> &info) {
                           return std::string(info.param.step);
                         });

} // namespace
