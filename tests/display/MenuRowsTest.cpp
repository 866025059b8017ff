// The program's menu bar on the office's screens, driven by keys only: at
// 1,024 x 768 its thirteen menus stand on two rows, every one on screen, and
// the keys reach them across the rows as along one bar; at 1,920 x 1,080 they
// stand on one row.
#include "DisplayTest.h"
#include "ProgrammaFiglio.h"
#include "ZqMenuRows.h"
#include "zunFMain.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QScreen>

using namespace paveno::test;

namespace {

class MenuRows : public DisplayTest {
protected:
  // Keys typed as the office types them, on the focused window of the
  // display, while the program goes on answering them.
  static bool Typed(const QStringList &keys) {
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), QStringList{QStringLiteral("key"), QStringLiteral("--clearmodifiers"),
                                                         QStringLiteral("--delay"), QStringLiteral("100")} +
                                                 keys);
    return xdotool.waitForStarted(30000) && WaitUntil([&] { return xdotool.state() == QProcess::NotRunning; }) &&
           xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0;
  }
  // No menu open, no menu highlighted: the bar let go.
  static bool LetGo(const QList<QMenuBar *> &rows) {
    if (QApplication::activePopupWidget())
      return false;
    for (const QMenuBar *row : rows)
      if (row->activeAction())
        return false;
    return true;
  }
};

TEST_F(MenuRows, EveryMenuIsOnScreenAndItsKeysReachIt) {
  if (!HasXdotoolDisplay())
    GTEST_SKIP() << "no X server with xdotool";
  TZqMenuRows *bar = fmzunMain->MenuRows();
  ASSERT_TRUE(WaitUntil([] { return fmzunMain->isMaximized(); }));
  const QRect screen = fmzunMain->screen()->geometry();
  SCOPED_TRACE(QStringLiteral("schermo %1x%2, finestra larga %3")
                   .arg(screen.width())
                   .arg(screen.height())
                   .arg(fmzunMain->width())
                   .toStdString());
  ASSERT_EQ(fmzunMain->menuBar()->actions().size(), 13);
  // Every menu on a row of the bar, whole inside the window.
  QStringList shown;
  for (QMenuBar *row : bar->Rows())
    for (QAction *menu : row->actions()) {
      const QRect item = row->actionGeometry(menu);
      EXPECT_TRUE(fmzunMain->rect().contains(QRect(row->mapTo(fmzunMain, item.topLeft()), item.size())))
          << menu->text().toStdString();
      shown << menu->text();
    }
  QStringList menus;
  for (QAction *menu : fmzunMain->menuBar()->actions())
    menus << menu->text();
  EXPECT_EQ(shown, menus);
  if (screen.width() >= 1920) {
    EXPECT_EQ(bar->Rows().size(), 1) << menus.join(QLatin1Char('|')).toStdString();
    return;
  }
  ASSERT_EQ(bar->Rows().size(), 2) << menus.join(QLatin1Char('|')).toStdString();
  const QList<QMenuBar *> rows = bar->Rows();
  QMenuBar *first = rows[0];
  QMenuBar *second = rows[1];

  // Alt+A opens "Aiuto", the last menu, on the second row; Alt+F "File" on the first.
  ASSERT_EQ(bar->RowOf(fmzunMain->HelpMenu()->menuAction()), second);
  ASSERT_TRUE(Typed({QStringLiteral("alt+a")}));
  EXPECT_TRUE(WaitUntil([] { return fmzunMain->HelpMenu()->isVisible(); }));
  ASSERT_TRUE(Typed({QStringLiteral("Escape"), QStringLiteral("Escape")}));
  ASSERT_TRUE(WaitUntil([&] { return LetGo(rows); }));
  ASSERT_TRUE(Typed({QStringLiteral("alt+f")}));
  EXPECT_TRUE(WaitUntil([] { return fmzunMain->FileMenu()->isVisible(); }));
  ASSERT_TRUE(Typed({QStringLiteral("Escape"), QStringLiteral("Escape")}));
  ASSERT_TRUE(WaitUntil([&] { return LetGo(rows); }));

  // Alt, then Right along the first row to its last menu; Right once more
  // reaches the first menu of the second row, Left comes back.
  QAction *lastOfFirst = first->actions().last();
  QAction *firstOfSecond = second->actions().first();
  QStringList keys{QStringLiteral("alt")};
  for (int i = 1; i < first->actions().size(); ++i)
    keys << QStringLiteral("Right");
  ASSERT_TRUE(Typed(keys));
  ASSERT_TRUE(WaitUntil([&] { return first->activeAction() == lastOfFirst; }));
  ASSERT_TRUE(Typed({QStringLiteral("Right")}));
  EXPECT_TRUE(WaitUntil([&] { return second->activeAction() == firstOfSecond && !first->activeAction(); }));
  ASSERT_TRUE(Typed({QStringLiteral("Left")}));
  EXPECT_TRUE(WaitUntil([&] { return first->activeAction() == lastOfFirst && !second->activeAction(); }));

  // With the menu open, Right opens the first menu of the second row.
  ASSERT_TRUE(Typed({QStringLiteral("Down")}));
  ASSERT_TRUE(WaitUntil([&] { return lastOfFirst->menu()->isVisible(); }));
  ASSERT_TRUE(Typed({QStringLiteral("Right")}));
  EXPECT_TRUE(WaitUntil([&] { return firstOfSecond->menu()->isVisible() && !lastOfFirst->menu()->isVisible(); }));
  ASSERT_TRUE(Typed({QStringLiteral("Escape"), QStringLiteral("Escape")}));
  EXPECT_TRUE(WaitUntil([&] { return LetGo(rows); }));
}

} // namespace
