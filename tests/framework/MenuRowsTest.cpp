// The main window's menu bar shows every menu: the program's thirteen on two
// rows at the office's 1,024 pixels, on one row on a wide screen, flowed
// again as the window is resized; never a menu behind a "»". The keyboard
// goes across the rows as along one bar.
#include "ZqMDIMain.h"
#include "ZqMenuRows.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The program's pages in its menu bar, between "File" and "Aiuto".
const char *const kPages[] = {"Dati del personale",
                              "Variazioni",
                              "Calcolo",
                              "Storico",
                              "NoiPA Accessori (ex C.U.)",
                              "NoiPA Compensi Vari",
                              "Certificazioni/dichiarazioni",
                              "Denunce mensili",
                              "Import/export",
                              "Cruscotto",
                              "Strumenti"};

class MenuRowsTest : public ::testing::Test {
protected:
  void SetUp() override {
    for (const char *caption : kPages) {
      auto *menu = new QMenu(QString::fromUtf8(caption), main.menuBar());
      menu->addAction(QStringLiteral("Comando"));
      main.menuBar()->insertMenu(main.HelpMenu()->menuAction(), menu);
    }
    main.resize(1024, 700);
    main.show();
    QApplication::setActiveWindow(&main);
    settle();
  }
  void resizeTo(int width) {
    main.resize(width, 700);
    settle();
  }
  static void settle() {
    for (int i = 0; i < 5; ++i) {
      QApplication::processEvents();
      QTest::qWait(10);
    }
  }
  QList<QMenuBar *> rows() const { return main.MenuRows()->Rows(); }
  // Every menu on one row, inside the window and above its child windows,
  // the rows together in the menus' order, no "»" anywhere.
  void expectEveryMenuShown() const {
    const QList<QAction *> menus = main.menuBar()->actions();
    ASSERT_EQ(menus.size(), 13);
    QList<QAction *> shown;
    const int areaTop = main.MdiArea()->mapTo(&main, QPoint(0, 0)).y();
    for (QMenuBar *row : rows()) {
      EXPECT_TRUE(row->isVisible());
      if (auto *more = row->findChild<QToolButton *>(QStringLiteral("qt_menubar_ext_button")))
        EXPECT_FALSE(more->isVisible());
      for (QAction *a : row->actions()) {
        shown << a;
        const QRect item = row->actionGeometry(a);
        const QRect inWindow(row->mapTo(&main, item.topLeft()), item.size());
        EXPECT_FALSE(item.isEmpty()) << a->text().toStdString();
        EXPECT_TRUE(main.rect().contains(inWindow)) << a->text().toStdString();
        EXPECT_LE(inWindow.bottom(), areaTop) << a->text().toStdString();
        EXPECT_EQ(row->actionAt(item.center()), a) << a->text().toStdString();
      }
    }
    EXPECT_EQ(shown, menus);
  }
  QStringList titles(int row) const {
    QStringList out;
    for (QAction *a : rows().value(row)->actions())
      out << a->text();
    return out;
  }
  mutable TfmZqMDIMain main;
};

TEST_F(MenuRowsTest, TwoRowsAtTheOfficesWidthOneOnAWideScreenFlowedOnResize) {
  ASSERT_EQ(rows().size(), 2);
  expectEveryMenuShown();
  EXPECT_EQ(titles(0).first(), QStringLiteral("&File"));
  EXPECT_EQ(titles(1).last(), QStringLiteral("&Aiuto"));
  // The second row right under the first, the window's children below both.
  EXPECT_EQ(rows()[1]->y(), rows()[0]->geometry().bottom() + 1);

  resizeTo(1920);
  ASSERT_EQ(rows().size(), 1);
  expectEveryMenuShown();

  // Narrower than the office's screen: more rows, still every menu.
  resizeTo(600);
  EXPECT_GE(rows().size(), 3);
  expectEveryMenuShown();

  resizeTo(1024);
  ASSERT_EQ(rows().size(), 2);
  expectEveryMenuShown();
}

// The rows fit as QMenuBar itself measures: at the width of the menus on one
// row they stand on one row, a pixel less and they take two. Menus that come
// and go afterwards (the program rebuilds its pages' menus) are flowed in at
// their place. Whoever asks the window for its menu bar in Qt's way gets the
// bar on screen, not a new empty one put in its place.
TEST_F(MenuRowsTest, RowsFitToThePixelAndFollowTheMenusThatComeAndGo) {
  const int oneRow = main.MenuRows()->sizeHint().width();
  resizeTo(oneRow);
  ASSERT_EQ(main.width(), oneRow);
  EXPECT_EQ(rows().size(), 1);
  expectEveryMenuShown();
  resizeTo(oneRow - 1);
  EXPECT_EQ(rows().size(), 2);
  expectEveryMenuShown();

  resizeTo(oneRow);
  ASSERT_EQ(rows().size(), 1);
  auto *extra = new QMenu(QStringLiteral("Arretrati"), main.menuBar());
  extra->addAction(QStringLiteral("Comando"));
  main.menuBar()->insertMenu(main.menuBar()->actions().at(1), extra);
  settle();
  EXPECT_EQ(rows().size(), 2);
  EXPECT_EQ(titles(0).value(1), extra->title());
  delete extra;
  settle();
  EXPECT_EQ(rows().size(), 1);
  expectEveryMenuShown();

  QMainWindow &qt = main;
  EXPECT_EQ(qt.menuBar(), main.MenuRows());
  EXPECT_EQ(qt.menuWidget(), main.MenuRows());
  EXPECT_FALSE(main.menuBar()->isVisible());
  EXPECT_EQ(main.menuBar()->objectName(), QStringLiteral("mmMenu"));
}

// F10 highlights "File"; Left and Right go along the rows as along one bar,
// from the end of a row to the start of the next and back, round from the
// last menu to the first; with a menu open the next one opens; Esc lets go.
TEST_F(MenuRowsTest, TheKeyboardGoesAcrossTheRows) {
  ASSERT_EQ(rows().size(), 2);
  QMenuBar *first = rows()[0];
  QMenuBar *second = rows()[1];
  const QList<QAction *> menus = main.menuBar()->actions();
  QAction *lastOfFirst = first->actions().last();
  QAction *firstOfSecond = second->actions().first();
  auto key = [](int k) {
    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, Qt::Key(k));
    settle();
  };

  main.MenuRows()->ToggleKeyboard();
  settle();
  ASSERT_EQ(first->activeAction(), menus.first());
  EXPECT_EQ(QApplication::focusWidget(), first);
  // Left from "File": round to "Aiuto", the last of the second row.
  key(Qt::Key_Left);
  EXPECT_EQ(first->activeAction(), nullptr);
  EXPECT_EQ(second->activeAction(), menus.last());
  key(Qt::Key_Right);
  EXPECT_EQ(first->activeAction(), menus.first());
  EXPECT_EQ(second->activeAction(), nullptr);
  for (int i = 1; i < first->actions().size(); ++i)
    key(Qt::Key_Right);
  ASSERT_EQ(first->activeAction(), lastOfFirst);
  key(Qt::Key_Right);
  EXPECT_EQ(first->activeAction(), nullptr);
  EXPECT_EQ(second->activeAction(), firstOfSecond);
  key(Qt::Key_Left);
  EXPECT_EQ(first->activeAction(), lastOfFirst);
  EXPECT_EQ(second->activeAction(), nullptr);

  // A menu open: Right opens the first of the next row.
  key(Qt::Key_Down);
  ASSERT_TRUE(lastOfFirst->menu()->isVisible());
  key(Qt::Key_Right);
  EXPECT_FALSE(lastOfFirst->menu()->isVisible());
  EXPECT_TRUE(firstOfSecond->menu()->isVisible());
  EXPECT_EQ(second->activeAction(), firstOfSecond);
  key(Qt::Key_Left);
  EXPECT_FALSE(firstOfSecond->menu()->isVisible());
  EXPECT_TRUE(lastOfFirst->menu()->isVisible());

  // Esc closes the menu, Esc again lets the bar go.
  key(Qt::Key_Escape);
  EXPECT_FALSE(lastOfFirst->menu()->isVisible());
  key(Qt::Key_Escape);
  EXPECT_EQ(first->activeAction(), nullptr);
  EXPECT_EQ(second->activeAction(), nullptr);

  // With the bar highlighted, the letter of a menu on the other row opens it.
  main.MenuRows()->ToggleKeyboard();
  settle();
  ASSERT_EQ(first->activeAction(), menus.first());
  key(Qt::Key_A);
  EXPECT_TRUE(main.HelpMenu()->isVisible());
  EXPECT_EQ(second->activeAction(), menus.last());
  EXPECT_EQ(first->activeAction(), nullptr);
  key(Qt::Key_Escape);
  key(Qt::Key_Escape);
  EXPECT_EQ(second->activeAction(), nullptr);
}

// A maximised child window puts its buttons into the bar's corners, as on the
// desktop platform: the rows make room for them and still show every menu.
TEST_F(MenuRowsTest, AMaximisedChildsButtonsStandBesideTheRows) {
  QMdiSubWindow *sub = main.AddChild(new QLabel(QStringLiteral("finestra")));
  sub->showMaximized();
  settle();
  const QWidget *buttons = main.MenuRows()->cornerWidget(Qt::TopRightCorner);
  ASSERT_NE(buttons, nullptr);
  ASSERT_TRUE(buttons->isVisible());
  expectEveryMenuShown();
  for (QMenuBar *row : rows())
    EXPECT_LT(row->geometry().right(), buttons->geometry().left());
  if (const QWidget *icon = main.MenuRows()->cornerWidget(Qt::TopLeftCorner); icon && icon->isVisible())
    for (QMenuBar *row : rows())
      EXPECT_GT(row->geometry().left(), icon->geometry().right());

  sub->showNormal();
  settle();
  expectEveryMenuShown();
  for (QMenuBar *row : rows())
    EXPECT_EQ(row->width(), main.MenuRows()->width());
}

// With a menu open, the pointer passing onto a menu of the other row opens
// that one, as along one bar.
TEST_F(MenuRowsTest, ThePointerPassesFromAnOpenMenuToTheOtherRow) {
  ASSERT_EQ(rows().size(), 2);
  QMenuBar *first = rows()[0];
  QMenuBar *second = rows()[1];
  QAction *open = first->actions().last();
  QAction *other = second->actions().first();
  first->setActiveAction(open);
  settle();
  ASSERT_TRUE(open->menu()->isVisible());
  auto moveTo = [](QMenu *menu, QMenuBar *row, QAction *item) {
    const QPoint global = row->mapToGlobal(row->actionGeometry(item).center());
    QMouseEvent move(QEvent::MouseMove, menu->mapFromGlobal(global), global, Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(menu, &move);
    settle();
  };
  moveTo(open->menu(), second, other);
  EXPECT_FALSE(open->menu()->isVisible());
  EXPECT_TRUE(other->menu()->isVisible());
  EXPECT_EQ(first->activeAction(), nullptr);
  EXPECT_EQ(second->activeAction(), other);
  moveTo(other->menu(), first, open);
  EXPECT_TRUE(open->menu()->isVisible());
  EXPECT_FALSE(other->menu()->isVisible());
  open->menu()->hide();
  settle();
}

} // namespace
