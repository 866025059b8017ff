// The window the office chooses comes to the front while another child is
// maximized: from the side bar, the menu or a task-bar tab it is the active
// child on top of the others, it has the focus, and the side bar shows its page.
#include "DisplayTest.h"
#include "ZqAttItem.h"
#include "ZqMDIMain.h"
#include "ZqSideBar.h"
#include "ZqTaskBar.h"
#include "zunFMain.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>

using namespace paveno::test;

namespace {

class ChosenWindow : public DisplayTest {
protected:
  QMdiArea *Area() const { return fmzunMain->MdiArea(); }
  // The child window an item opened, null while it is not open.
  QMdiSubWindow *SubOf(TZqAttItem *item) const {
    // A window of a command, by its class (its title may differ from the command's caption).
    if (auto *form = qobject_cast<TZqAttForm *>(item))
      if (QWidget *open = form->FindOpenForm())
        return qobject_cast<QMdiSubWindow *>(open->parentWidget());
    for (QMdiSubWindow *sub : Area()->subWindowList())
      if (sub->widget() && sub->widget()->windowTitle() == item->Caption)
        return sub;
    for (QMdiSubWindow *sub : Area()->subWindowList())
      if (sub->widget() && sub->widget()->windowTitle().contains(item->Caption))
        return sub;
    return nullptr;
  }
  // Whether the item's window is the one in front: active, on top, with the
  // focus, in the active main window, the side bar on its page.
  bool InFront(TZqAttItem *item) const {
    QMdiSubWindow *sub = SubOf(item);
    const QList<QMdiSubWindow *> stack = Area()->subWindowList(QMdiArea::StackingOrder);
    QWidget *focus = QApplication::focusWidget();
    return sub && Area()->activeSubWindow() == sub && !stack.isEmpty() && stack.last() == sub &&
           fmzunMain->isActiveWindow() && focus && sub->isAncestorOf(focus) &&
           fmzunMain->SideBar()->ActivePage() == fmzunMain->SideBar()->PageIndex(item->Page);
  }
  // What front() saw last, for the failure's message.
  QString Seen() const {
    QStringList stack;
    for (QMdiSubWindow *sub : Area()->subWindowList(QMdiArea::StackingOrder))
      stack << sub->windowTitle();
    QWidget *focus = QApplication::focusWidget();
    return QStringLiteral("attiva \"%1\", pila [%2], fuoco %3, pagina %4, principale attiva %5")
        .arg(Area()->activeSubWindow() ? Area()->activeSubWindow()->windowTitle() : QString(),
             stack.join(QStringLiteral(", ")),
             focus ? QString::fromLatin1(focus->metaObject()->className()) : QStringLiteral("nessuno"),
             fmzunMain->SideBar()->PageName(fmzunMain->SideBar()->ActivePage()))
        .arg(fmzunMain->isActiveWindow());
  }
  // How the office chooses a window: its entry in the side bar, its command in
  // the menu bar, or its line of the tables' tree (the side bar's "Tabelle").
  enum class Way { SideBar, Menu, Tree };
  void Choose(TZqAttItem *item, Way way) {
    if (way == Way::Tree) {
      // The tree's line runs its command, as here.
      item->Choose();
      return;
    }
    if (way == Way::SideBar) {
      TZqSideBar *bar = fmzunMain->SideBar();
      const int page = bar->PageIndex(item->Page);
      ASSERT_GE(page, 0);
      const int entry = bar->ItemIndex(page, item->Caption);
      ASSERT_GE(entry, 0);
      bar->SetActivePage(page);
      bar->RunItem(page, entry);
      return;
    }
    for (QAction *menu : fmzunMain->menuBar()->actions())
      if (menu->menu())
        for (QAction *a : menu->menu()->findChildren<QAction *>())
          if (a->text().remove(QLatin1Char('&')) == item->Caption && a->isEnabled()) {
            a->trigger();
            return;
          }
    FAIL() << "nel menu manca " << item->Caption.toStdString();
  }
  // Clicks the task-bar tab of a child.
  void ClickTab(QMdiSubWindow *sub) {
    for (QAction *a : fmzunMain->TaskBar()->actions())
      if (a->text() == sub->windowTitle())
        if (auto *button = qobject_cast<QToolButton *>(fmzunMain->TaskBar()->widgetForAction(a))) {
          QTest::mouseClick(button, Qt::LeftButton);
          return;
        }
    FAIL() << "manca la scheda di " << sub->windowTitle().toStdString();
  }
};

TEST_F(ChosenWindow, TheChosenWindowComesToTheFrontOverAMaximizedOne) {
  const struct {
    const char *first, *second;
    Way firstWay, secondWay;
  } cases[] = {
      {"xafFeste", "xafAnagrafPersonale", Way::SideBar, Way::SideBar},
      {"xafStorico", "xafAcomGrid", Way::SideBar, Way::Menu},
      {"xafBanche", "xafCatBancarie", Way::Tree, Way::Tree},
      {"xafVarAcc", "xafCURighe", Way::SideBar, Way::SideBar},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.first) + " then " + c.second);
    TZqAttItem *first = Item(QString::fromLatin1(c.first));
    TZqAttItem *second = Item(QString::fromLatin1(c.second));
    ASSERT_TRUE(first && second);
    Choose(first, c.firstWay);
    ASSERT_TRUE(WaitUntil([&] { return InFront(first); })) << Seen().toStdString();
    SubOf(first)->showMaximized();
    Choose(second, c.secondWay);
    EXPECT_TRUE(WaitUntil([&] { return InFront(second); })) << Seen().toStdString();
    // The tab of the first brings it back, and the second's tab the second.
    ClickTab(SubOf(first));
    EXPECT_TRUE(WaitUntil([&] { return InFront(first); })) << Seen().toStdString();
    ClickTab(SubOf(second));
    EXPECT_TRUE(WaitUntil([&] { return InFront(second); })) << Seen().toStdString();
    fmzunMain->CloseAllChildren();
    ASSERT_TRUE(WaitUntil([&] { return Area()->subWindowList().isEmpty(); }));
  }
}

// The dashboards and the statistics open maximised, as the other children.
TEST_F(ChosenWindow, DashboardsOpenMaximised) {
  for (const char *name : {"xafCruAna", "xafCruPro", "xafCruSupp", "xafCuStat"}) {
    SCOPED_TRACE(name);
    TZqAttItem *item = Item(QString::fromLatin1(name));
    ASSERT_NE(item, nullptr);
    item->Choose();
    EXPECT_TRUE(WaitUntil([&] { return SubOf(item) && SubOf(item)->isMaximized(); })) << Seen().toStdString();
    fmzunMain->CloseAllChildren();
    ASSERT_TRUE(WaitUntil([&] { return Area()->subWindowList().isEmpty(); }));
  }
}

} // namespace
