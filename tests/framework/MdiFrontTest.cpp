// Which window the office finds in front after a child window or a modal
// window closes, what "Chiudi tutte" leaves, and which pages the menu bar and
// the side bar offer.
#include "ZqAttItem.h"
#include "ZqClassRegistry.h"
#include "ZqMDIMain.h"
#include "ZqSideBar.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class FrontWindow : public QLabel {
public:
  FrontWindow() : QLabel(QStringLiteral("finestra")) {}
};
const bool registered = [] {
  zqRegisterClass(QStringLiteral("TfmProvaQuadroFond"), [](QWidget *) -> QWidget * { return new FrontWindow; });
  zqRegisterClass(QStringLiteral("TfmProvaQuadroAcc"), [](QWidget *) -> QWidget * { return new FrontWindow; });
  return true;
}();

class MdiFrontTest : public ::testing::Test {
protected:
  void SetUp() override {
    main.resize(1000, 700);
    main.show();
    QApplication::setActiveWindow(&main);
    reg.SetMainWindow(&main);
    reg.AddPage(QStringLiteral("xpgVariazioni"), QStringLiteral("Variazioni"), 20, true, true);
    reg.AddPage(QStringLiteral("xpgStorico"), QStringLiteral("Storico"), 40, true, true);
    reg.AddPage(QStringLiteral("xpgNascosta"), QStringLiteral("Arretrati 2010"), 50, false, false);
    addForm("xafVarFond", "xpgVariazioni", "Compensi fondamentali", "TfmProvaQuadroFond");
    addForm("xafStorico", "xpgStorico", "Gestione", "TfmProvaQuadroAcc");
    addForm("xafAnno2010", "xpgNascosta", "Anno 2010", "TfmProvaQuadroAcc");
    reg.BuildSideBar(main.SideBar());
    reg.BuildMenus(main.menuBar(), main.HelpMenu()->menuAction());
  }
  void addForm(const char *name, const char *page, const char *caption, const char *classe) {
    auto *f = new TZqAttForm;
    f->setObjectName(QString::fromLatin1(name));
    f->Page = QString::fromLatin1(page);
    f->Caption = QString::fromLatin1(caption);
    f->ClasseForm = QString::fromLatin1(classe);
    reg.AddItem(f);
  }
  QMdiSubWindow *open(const char *command) {
    reg.FindItem(QString::fromLatin1(command))->Choose();
    // The command is over when the events it left behind are (the window in
    // front settles after them), however slow the machine.
    settle();
    return main.MdiArea()->activeSubWindow();
  }
  static void settle() {
    for (int i = 0; i < 5; ++i) {
      QApplication::processEvents();
      QTest::qWait(10);
    }
  }
  QString frontTitle() const {
    QMdiSubWindow *sub = main.MdiArea()->activeSubWindow();
    return sub ? sub->windowTitle() : QString();
  }
  TfmZqMDIMain main;
  TdmZqAttivazioni reg;
};

TEST_F(MdiFrontTest, ClosingAChildBringsBackTheWindowItWasOpenedFrom) {
  QMdiSubWindow *fond = open("xafVarFond");
  fond->setWindowTitle(QStringLiteral("Compensi fondamentali"));
  QMdiSubWindow *acc = open("xafStorico");
  acc->setWindowTitle(QStringLiteral("Compensi accessori"));
  main.BringToFront(fond);
  settle();
  // A second window opened from "Compensi fondamentali"...
  auto *variazione = new QLabel(QStringLiteral("variazione"));
  QMdiSubWindow *sub = main.AddChild(variazione);
  sub->setWindowTitle(QStringLiteral("Variazione"));
  settle();
  ASSERT_EQ(frontTitle(), QStringLiteral("Variazione"));
  // ... the side bar turned to the page of the window in front.
  main.BringToFront(acc);
  settle();
  EXPECT_EQ(main.SideBar()->PageName(main.SideBar()->ActivePage()), QStringLiteral("xpgStorico"));
  main.BringToFront(sub);
  settle();
  // ... gives the front back to it when it closes, and its page comes back to the side bar.
  sub->close();
  settle();
  EXPECT_EQ(frontTitle(), QStringLiteral("Compensi fondamentali"));
  EXPECT_EQ(main.SideBar()->PageName(main.SideBar()->ActivePage()), QStringLiteral("xpgVariazioni"));
}

// A window behind that answers the main window's activation by taking the
// focus, as a list catching up with the person chosen elsewhere does.
class Grabber : public QLineEdit {
public:
  bool event(QEvent *e) override {
    if (e->type() == QEvent::WindowActivate)
      setFocus();
    return QLineEdit::event(e);
  }
};

TEST_F(MdiFrontTest, AfterAModalWindowTheChildInFrontStaysInFront) {
  auto *grabber = new Grabber;
  QMdiSubWindow *acc = main.AddChild(grabber);
  acc->setWindowTitle(QStringLiteral("Compensi accessori"));
  QMdiSubWindow *fond = open("xafVarFond");
  fond->setWindowTitle(QStringLiteral("Compensi fondamentali"));
  QMdiSubWindow *storico = open("xafStorico");
  storico->setWindowTitle(QStringLiteral("Storico"));
  main.BringToFront(fond);
  settle();
  ASSERT_EQ(frontTitle(), QStringLiteral("Compensi fondamentali"));

  // A modal window closes; the window system gives the activation back to the
  // main window afterwards. A window opened, or brought forward, by the modal
  // window's command before that stays in front.
  const struct {
    const char *what, *front, *page;
  } cases[] = {{"plain", "Compensi fondamentali", "xpgVariazioni"},
               {"opens a window", "Elenco", "xpgVariazioni"},
               {"brings a window forward", "Storico", "xpgStorico"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    const std::string what = c.what;
    QDialog modal(&main);
    QTimer::singleShot(30, &modal, [&modal] { modal.reject(); });
    modal.exec();
    if (what == "opens a window")
      main.AddChild(new QLabel(QStringLiteral("elenco")))->setWindowTitle(QStringLiteral("Elenco"));
    if (what == "brings a window forward")
      open("xafStorico");
    QTimer::singleShot(0, &main, [this] { main.activateWindow(); });
    settle();
    ASSERT_EQ(QApplication::activeWindow(), &main);
    EXPECT_EQ(frontTitle().toStdString(), c.front);
    EXPECT_EQ(main.SideBar()->PageName(main.SideBar()->ActivePage()).toStdString(), c.page);
  }
}

TEST_F(MdiFrontTest, ChiudiTutteClosesEveryChildWindow) {
  open("xafVarFond");
  open("xafStorico");
  ASSERT_EQ(main.ChildCount(), 2);
  QAction *closeAll = nullptr;
  for (QAction *a : main.FileMenu()->actions())
    if (a->text() == QStringLiteral("Chiudi tutte"))
      closeAll = a;
  ASSERT_NE(closeAll, nullptr);
  closeAll->trigger();
  settle();
  EXPECT_EQ(main.ChildCount(), 0);
}

TEST_F(MdiFrontTest, AHiddenPageIsNeitherInTheSideBarNorInTheMenuBar) {
  QStringList menus, pages;
  for (QAction *a : main.menuBar()->actions())
    menus << a->text();
  for (int p = 0; p < main.SideBar()->PageCount(); ++p)
    pages << main.SideBar()->PageCaption(p);
  EXPECT_EQ(pages, (QStringList{"Variazioni", "Storico"}));
  EXPECT_EQ(menus, (QStringList{"&File", "Variazioni", "Storico", "&Aiuto"}));
  // Hidden afterwards from both (a mode of the program): gone from both once
  // rebuilt.
  reg.FindPage(QStringLiteral("xpgStorico"))->Visible = false;
  reg.FindPage(QStringLiteral("xpgStorico"))->InMenu = false;
  reg.BuildSideBar(main.SideBar());
  reg.BuildMenus(main.menuBar(), main.HelpMenu()->menuAction());
  menus.clear();
  for (QAction *a : main.menuBar()->actions())
    menus << a->text();
  EXPECT_EQ(menus, (QStringList{"&File", "Variazioni", "&Aiuto"}));
}

} // namespace
