// A walk through the program's windows as an office keeps them open all day:
// the commands of the side bar, the menu and the "Tabelle" tree that open a
// child window, chosen in an order drawn from a fixed seed (the same walk on
// every run), up to eight children open, one closed now and then, a task-bar
// tab clicked, a box answered; each question a window asks as it opens is
// answered, each other modal window closed. After every step the child the
// office chose is in front: the active one, on top of the others, with the
// focus in it and its caption in the title bar, the side bar on its page. A
// child the office did not touch never comes forward by itself.
#include "DisplayTest.h"
#include "ZqAttItem.h"
#include "ZqAttShell.h"
#include "ZqClassRegistry.h"
#include "ZqDataSet.h"
#include "ZqMDIMain.h"
#include "ZqSideBar.h"
#include "ZqTaskBar.h"
#include "zunFMain.h"
#include "zunMAttivazioni.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <random>

using namespace paveno::test;

namespace {

constexpr int kMostOpen = 8;

// How the office reaches a command.
enum class Way { SideBar, Menu, Tree };

const char *wayName(Way way) {
  switch (way) {
  case Way::SideBar:
    return "barra laterale";
  case Way::Menu:
    return "menu";
  case Way::Tree:
    return "albero Tabelle";
  }
  return "";
}

struct Command {
  QPointer<TZqAttItem> item;
  Way way;
  QTreeWidgetItem *node = nullptr; // the tree's line, for Way::Tree
};

// Commands that end the office's work or start something outside the
// program's windows: they are not part of a walk through the windows.
bool keptOut(const TZqAttItem *item) {
  // Outside programs and reports, and jobs that create files or variations.
  if (qobject_cast<const TZqAttShell *>(item) || qobject_cast<const TZqAttReport *>(item))
    return true;
  // Of the jobs only the people registry opens a child ("Parametri" changes
  // the year, the others create files or variations).
  if (qobject_cast<const TZqAttComponent *>(item))
    return item->objectName() != QLatin1String("xafAnagrafPersonale");
  return false;
}

class WindowWalk : public DisplayTest {
protected:
  QMdiArea *Area() const { return fmzunMain->MdiArea(); }

  // Every command the office reaches on the side bar, in the menu or in the
  // "Tabelle" tree, once per way; the tree's lines of the tables kept off the
  // side bar too (reached in the tree only) when `withHidden`.
  QList<Command> Commands(bool withHidden = false) const {
    QList<Command> out;
    TZqSideBar *bar = fmzunMain->SideBar();
    const QList<TZqAttItem *> items = dmzunAttivazioni->AllItems();
    auto usable = [withHidden](TZqAttItem *item) {
      if (!item || (!item->Visible && !withHidden) || !item->Enabled || keptOut(item))
        return false;
      auto *form = qobject_cast<TZqAttForm *>(item);
      return !form || form->IsAvailable();
    };
    for (int page = 0; page < bar->PageCount(); ++page)
      for (int entry = 0; entry < bar->ItemCount(page); ++entry)
        for (TZqAttItem *item : items)
          if (item->Page.compare(bar->PageName(page), Qt::CaseInsensitive) == 0 &&
              item->Caption == bar->ItemCaption(page, entry) && usable(item) && bar->ItemEnabled(page, entry)) {
            out << Command{item, Way::SideBar};
            break;
          }
    for (QAction *menu : fmzunMain->menuBar()->actions())
      if (menu->menu())
        for (QAction *a : menu->menu()->actions())
          if (a->objectName().startsWith(QLatin1String("mi")) && a->isEnabled() && a->isVisible())
            if (TZqAttItem *item = dmzunAttivazioni->FindItem(a->objectName().mid(2)); usable(item))
              out << Command{item, Way::Menu};
    QTreeWidget *tree = fmzunMain->Tabelle();
    TZqClientDataSet *rows = dmzunAttivazioni->Attivazioni();
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
      const QVariant att =
          rows->Lookup(QStringLiteral("Menu"), {(*it)->data(0, Qt::UserRole).toInt()}, QStringLiteral("Attivazione"));
      const int index = att.toInt() - 1;
      if (index >= 0 && index < items.size() && usable(items[index]))
        out << Command{items[index], Way::Tree, *it};
    }
    return out;
  }

  // The child window of a command, null when none is open.
  QMdiSubWindow *SubOf(TZqAttItem *item) const {
    if (auto *form = qobject_cast<TZqAttForm *>(item))
      if (!form->MultipleInstance)
        if (QWidget *open = form->FindOpenForm())
          return qobject_cast<QMdiSubWindow *>(open->parentWidget());
    // A window of a job, or a table of the tree, by its caption.
    for (QMdiSubWindow *sub : Area()->subWindowList())
      if (sub->widget() && (sub->widget()->windowTitle() == item->Caption ||
                            sub->widget()->windowTitle().endsWith(QStringLiteral(" - ") + item->Caption)))
        return sub;
    return nullptr;
  }

  // The command chosen as the office chooses it: a click on the side bar's
  // entry, the menu's entry, Return on the tree's line.
  void Choose(const Command &c) {
    TZqSideBar *bar = fmzunMain->SideBar();
    switch (c.way) {
    case Way::SideBar: {
      const int page = bar->PageIndex(c.item->Page);
      ASSERT_GE(page, 0);
      bar->SetActivePage(page);
      auto *list = qobject_cast<QListWidget *>(bar->PageWidget(page));
      ASSERT_NE(list, nullptr);
      const int entry = bar->ItemIndex(page, c.item->Caption);
      ASSERT_GE(entry, 0);
      ASSERT_TRUE(WaitUntil([&] { return list->isVisible(); }));
      list->scrollToItem(list->item(entry));
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(entry)).center());
      return;
    }
    case Way::Menu:
      for (QAction *menu : fmzunMain->menuBar()->actions())
        if (menu->menu())
          for (QAction *a : menu->menu()->actions())
            if (a->objectName() == QStringLiteral("mi") + c.item->objectName()) {
              a->trigger();
              return;
            }
      FAIL() << "nel menu manca " << c.item->Caption.toStdString();
    case Way::Tree: {
      const int page = bar->PageIndex(QStringLiteral("xpgTabelle"));
      ASSERT_GE(page, 0);
      bar->SetActivePage(page);
      QTreeWidget *tree = fmzunMain->Tabelle();
      ASSERT_TRUE(WaitUntil([&] { return tree->isVisible(); }));
      for (QTreeWidgetItem *p = c.node->parent(); p; p = p->parent())
        p->setExpanded(true);
      tree->setCurrentItem(c.node);
      tree->scrollToItem(c.node);
      tree->setFocus();
      QTest::keyClick(tree, Qt::Key_Return);
      return;
    }
    }
  }

  // Whether the title bar the office sees names the child: the main window's
  // when the child fills the area without a title bar of its own, else the
  // child's own.
  static bool NamedInTitleBar(QMdiSubWindow *sub) {
    const QString caption = sub->widget() ? sub->widget()->windowTitle() : QString();
    if (caption.isEmpty())
      return false;
    if (sub->isMaximized() && sub->maximizedButtonsWidget())
      return fmzunMain->windowTitle().contains(caption);
    return sub->windowTitle() == caption;
  }

  // The child is the one in front: active, on top, with the focus, named in
  // the title bar, in the active main window; the side bar on `page` when it
  // has one.
  bool InFront(QMdiSubWindow *sub, const QString &page) const {
    const QList<QMdiSubWindow *> stack = Area()->subWindowList(QMdiArea::StackingOrder);
    QWidget *focus = QApplication::focusWidget();
    TZqSideBar *bar = fmzunMain->SideBar();
    const int pageIndex = page.isEmpty() ? -1 : bar->PageIndex(page);
    return sub && Area()->activeSubWindow() == sub && stack.last() == sub && fmzunMain->isActiveWindow() && focus &&
           sub->isAncestorOf(focus) && NamedInTitleBar(sub) && (pageIndex < 0 || bar->ActivePage() == pageIndex);
  }

  // In front now, and still once what the program queued is done (a child
  // behind that comes forward a moment later is a failure too).
  bool StaysInFront(QMdiSubWindow *sub, const QString &page) const {
    if (!WaitUntil([&] { return QApplication::activeModalWidget() == nullptr && InFront(sub, page); }))
      return false;
    for (int round = 0; round < 5; ++round) {
      QCoreApplication::sendPostedEvents();
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return InFront(sub, page);
  }

  // What the office sees, for the failure's message.
  QString Seen(const QString &page) const {
    QStringList stack;
    for (QMdiSubWindow *sub : Area()->subWindowList(QMdiArea::StackingOrder))
      stack << sub->windowTitle();
    QWidget *focus = QApplication::focusWidget();
    QMdiSubWindow *active = Area()->activeSubWindow();
    return QStringLiteral("attiva \"%1\"; pila dal fondo [%2]; fuoco %3 in \"%4\"; titolo \"%5\"; pagina %6 (attesa "
                          "%7); finestra attiva %8")
        .arg(active ? active->windowTitle() : QString(), stack.join(QStringLiteral(", ")),
             focus ? QString::fromLatin1(focus->metaObject()->className()) : QStringLiteral("nessuno"),
             focus && focus->window() ? focus->window()->windowTitle() : QString(), fmzunMain->windowTitle(),
             fmzunMain->SideBar()->PageName(fmzunMain->SideBar()->ActivePage()), page)
        .arg(QApplication::activeWindow()
                 ? QString::fromLatin1(QApplication::activeWindow()->metaObject()->className()) +
                       QStringLiteral(" \"%1\"").arg(QApplication::activeWindow()->windowTitle())
                 : QStringLiteral("nessuna"));
  }

  // Clicks the task-bar tab of a child.
  static void ClickTab(QMdiSubWindow *sub) {
    TZqTaskBar *bar = fmzunMain->TaskBar();
    for (QAction *a : bar->actions())
      if (a->text() == sub->windowTitle())
        if (auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(a))) {
          QTest::mouseClick(button, Qt::LeftButton);
          return;
        }
    FAIL() << "manca la scheda di " << sub->windowTitle().toStdString();
  }

  // One walk of `steps` steps drawn from `seed`.
  void Walk(unsigned seed, int steps) {
    SCOPED_TRACE(QStringLiteral("seme %1").arg(seed).toStdString());
    std::mt19937 draw(seed);
    const QList<Command> commands = Commands();
    ASSERT_GT(commands.size(), 40);
    QHash<QMdiSubWindow *, QString> pageOf;                   // the page of the command that opened each child
    QPointer<QMdiSubWindow> front;                            // the child the office chose last
    QList<QPointer<QMdiSubWindow>> chosen;                    // the children in the order chosen, the last chosen last
    QHash<QMdiSubWindow *, QPointer<QMdiSubWindow>> openerOf; // the child in front when each opened
    auto choose = [&](QMdiSubWindow *sub) {
      front = sub;
      chosen.removeIf([sub](const QPointer<QMdiSubWindow> &c) { return !c || c == sub; });
      chosen << sub;
    };
    QString page = fmzunMain->SideBar()->PageName(fmzunMain->SideBar()->ActivePage());
    QStringList walked;
    auto trace = [&] { return walked.join(QStringLiteral(" → ")).toStdString(); };
    auto pick = [&](qsizetype n) { return int(draw() % unsigned(n)); };

    for (int step = 0; step < steps; ++step) {
      // The boxes of a step are its own: more than a few in one step is a box loop.
      m_boxes->Forget();
      const QList<QMdiSubWindow *> open = Area()->subWindowList(QMdiArea::CreationOrder);
      const int roll = pick(100);
      if (!open.isEmpty() && (open.size() >= kMostOpen || roll < 15)) {
        // One child closed, as with its close button; the office's choice in
        // front stays, or, when the front one goes, the child it was opened
        // from comes back, else the child chosen before it.
        QMdiSubWindow *closing = open.at(pick(open.size()));
        walked << QStringLiteral("chiude \"%1\"").arg(closing->windowTitle());
        const bool wasFront = closing == front;
        closing->close();
        if (!WaitUntil([&] { return !Area()->subWindowList().contains(closing) || closing->isVisible(); }))
          ADD_FAILURE() << trace();
        if (Area()->subWindowList().contains(closing)) {
          // A window that asked before closing and was answered "no".
          continue;
        }
        pageOf.remove(closing);
        openerOf.remove(closing);
        chosen.removeIf([closing](const QPointer<QMdiSubWindow> &c) { return !c || c == closing; });
        if (Area()->subWindowList().isEmpty()) {
          front = nullptr;
          continue;
        }
        if (wasFront) {
          ASSERT_FALSE(chosen.isEmpty()) << trace();
          QMdiSubWindow *opener = openerOf.value(closing);
          choose(opener && Area()->subWindowList().contains(opener) ? opener : chosen.last().data());
          page = pageOf.value(front, page);
        }
        EXPECT_TRUE(StaysInFront(front, page)) << trace() << "\n" << Seen(page).toStdString();
      } else if (!open.isEmpty() && roll < 30) {
        // A task-bar tab clicked: its child comes to the front.
        QMdiSubWindow *tab = open.at(pick(open.size()));
        walked << QStringLiteral("scheda \"%1\"").arg(tab->windowTitle());
        ASSERT_NO_FATAL_FAILURE(ClickTab(tab)) << trace();
        choose(tab);
        page = pageOf.value(front, page);
        EXPECT_TRUE(StaysInFront(front, page)) << trace() << "\n" << Seen(page).toStdString();
      } else if (front && roll < 36) {
        // The child in front restored to a window of its own or maximised again.
        walked << QStringLiteral("%1 \"%2\"")
                      .arg(front->isMaximized() ? QStringLiteral("ripristina") : QStringLiteral("ingrandisce"),
                           front->windowTitle());
        if (front->isMaximized())
          front->showNormal();
        else
          front->showMaximized();
        EXPECT_TRUE(StaysInFront(front, page)) << trace() << "\n" << Seen(page).toStdString();
      } else if (front && roll < 40) {
        // A box over the program ("Informazioni"), answered.
        walked << QStringLiteral("Informazioni");
        for (QAction *a : fmzunMain->HelpMenu()->actions())
          if (a->text() == QLatin1String("Informazioni"))
            a->trigger();
        EXPECT_TRUE(StaysInFront(front, page)) << trace() << "\n" << Seen(page).toStdString();
      } else {
        const Command &c = commands.at(pick(commands.size()));
        walked << QStringLiteral("%1 (%2)").arg(c.item->Caption, QString::fromLatin1(wayName(c.way)));
        QMdiSubWindow *already = SubOf(c.item);
        const QList<QMdiSubWindow *> before = Area()->subWindowList();
        ASSERT_NO_FATAL_FAILURE(Choose(c)) << trace();
        // The questions a window asks as it opens are answered, other modal
        // windows closed; then whatever the command opened has come.
        ASSERT_TRUE(WaitUntil([&] { return QApplication::activeModalWidget() == nullptr; })) << trace();
        QMdiSubWindow *opened = nullptr;
        for (QMdiSubWindow *sub : Area()->subWindowList(QMdiArea::CreationOrder))
          if (!before.contains(sub))
            opened = sub;
        if (opened) {
          openerOf.insert(opened, front);
          choose(opened);
          pageOf.insert(opened, c.item->Page);
        } else if (already) {
          choose(already);
        } else {
          // The command opened no child (a modal window, or a refusal): the
          // child in front stays, the side bar on the page the office chose.
          walked.last() += QStringLiteral(" [nessuna finestra]");
        }
        // The side bar shows the page of the child in front, else the page
        // the office opened to choose the command.
        if (opened || already)
          page = pageOf.value(front, c.item->Page);
        else if (c.way == Way::SideBar)
          page = c.item->Page;
        else if (c.way == Way::Tree)
          page = QStringLiteral("xpgTabelle");
        if (front) {
          EXPECT_TRUE(StaysInFront(front, page)) << trace() << "\n" << Seen(page).toStdString();
        }
      }
      if (HasFailure())
        return;
    }
  }
};

// The office's walks, on the screen of the run (1,024 x 768 and 1,920 x
// 1,080 in make.sh): three seeds, each its own order of commands.
TEST_F(WindowWalk, TheChosenWindowIsAlwaysInFront) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  SCOPED_TRACE(QStringLiteral("schermo %1x%2").arg(screen.width()).arg(screen.height()).toStdString());
  m_boxes->CloseOtherModals = true;
  for (const unsigned seed : {68u, 6801u, 6802u}) {
    ASSERT_NO_FATAL_FAILURE(Walk(seed, 40));
    if (HasFailure())
      return;
    fmzunMain->CloseAllChildren();
    ASSERT_TRUE(WaitUntil([&] { return Area()->subWindowList().isEmpty(); }));
  }
}

// The office's days with eight children open, opened one over the other in the
// orders it uses (the side bar's entries clicked, the "Tabelle" tree's lines
// chosen with Return): each child opened is in front, with no box on the way;
// then every child keeps a tab of its own on the task bar, whole on the bar,
// and its tab brings it to the front, the first opened and the last alike.
TEST_F(WindowWalk, EightOpenChildrenEachInFrontAndOnItsTab) {
  const struct {
    const char *name;
    const char *days[8];
  } cases[] = {
      {"anagrafica e banche",
       {"xafFeste", "xafAnagrafPersonale", "xafAcomGrid", "xafBanche", "xafCatBancarie", "xafIstCassiere", "xafIrpf",
        "xafPaco"}},
      {"variazioni e NoiPA",
       {"xafVarFond", "xafVarAcc", "xafVarCoCoCo", "xafCuFondi", "xafCURighe", "xafCuStat", "xafCuCuts", "xafCuComr"}},
  };
  const QList<Command> commands = Commands() + Commands(true);
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    m_boxes->Forget();
    QList<QMdiSubWindow *> opened;
    for (const char *name : c.days) {
      SCOPED_TRACE(name);
      // The side bar's entry when it has one, else the tree's line.
      const auto command = std::find_if(commands.cbegin(), commands.cend(), [&](const Command &cmd) {
        return cmd.item->objectName() == QLatin1String(name) &&
               (cmd.way == Way::SideBar || (cmd.way == Way::Tree && cmd.item->Page == QLatin1String("xpgTabelle")));
      });
      ASSERT_NE(command, commands.cend());
      ASSERT_NO_FATAL_FAILURE(Choose(*command));
      ASSERT_TRUE(WaitUntil([&] { return SubOf(command->item) != nullptr; }));
      QMdiSubWindow *sub = SubOf(command->item);
      EXPECT_TRUE(StaysInFront(sub, command->item->Page)) << Seen(command->item->Page).toStdString();
      opened << sub;
    }
    EXPECT_EQ(m_boxes->Texts(), QStringList());
    ASSERT_EQ(Area()->subWindowList().size(), 8);
    // Every tab on the bar, whole: none behind the bar's "more" button.
    TZqTaskBar *bar = fmzunMain->TaskBar();
    ASSERT_EQ(bar->actions().size(), 8);
    for (QAction *a : bar->actions()) {
      QWidget *button = bar->widgetForAction(a);
      ASSERT_NE(button, nullptr) << a->text().toStdString();
      EXPECT_TRUE(button->isVisible() && bar->rect().contains(button->geometry())) << a->text().toStdString();
    }
    // The tabs clicked, the last opened, the first, and one in the middle.
    for (const int index : {7, 0, 4, 1}) {
      QMdiSubWindow *sub = opened.at(index);
      ASSERT_NO_FATAL_FAILURE(ClickTab(sub));
      const QString page = sub->property(zqSideBarPageProperty).toString();
      EXPECT_TRUE(StaysInFront(sub, page)) << sub->windowTitle().toStdString() << "\n" << Seen(page).toStdString();
    }
    // By keys, whatever control has the focus (a grid, a page of tabs):
    // Ctrl+Tab the next child in the order they were opened, past the last
    // back to the first, Ctrl+Shift+Tab the one before.
    const struct {
      int from, to;
      int key;
      Qt::KeyboardModifiers modifiers;
    } keys[] = {
        {1, 2, Qt::Key_Tab, Qt::ControlModifier},
        {7, 0, Qt::Key_Tab, Qt::ControlModifier},
        {4, 3, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier},
        {0, 7, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier},
    };
    for (const auto &k : keys) {
      SCOPED_TRACE(QStringLiteral("%1 -> %2").arg(k.from).arg(k.to).toStdString());
      QMdiSubWindow *from = opened.at(k.from);
      QMdiSubWindow *to = opened.at(k.to);
      ASSERT_NO_FATAL_FAILURE(ClickTab(from));
      ASSERT_TRUE(StaysInFront(from, from->property(zqSideBarPageProperty).toString()));
      KeyIntoFocus(k.key, k.modifiers);
      const QString page = to->property(zqSideBarPageProperty).toString();
      EXPECT_TRUE(StaysInFront(to, page)) << to->windowTitle().toStdString() << "\n" << Seen(page).toStdString();
    }
    // Ctrl+F4 closes the child in front; the child in front when it was
    // opened comes back, as after its close button.
    ASSERT_NO_FATAL_FAILURE(ClickTab(opened.at(5)));
    ASSERT_TRUE(StaysInFront(opened.at(5), opened.at(5)->property(zqSideBarPageProperty).toString()));
    const QPointer<QMdiSubWindow> closing(opened.at(5));
    KeyIntoFocus(Qt::Key_F4, Qt::ControlModifier);
    EXPECT_TRUE(WaitUntil([&] { return closing.isNull() || !Area()->subWindowList().contains(closing.data()); }));
    EXPECT_EQ(Area()->subWindowList().size(), 7);
    EXPECT_TRUE(StaysInFront(opened.at(4), opened.at(4)->property(zqSideBarPageProperty).toString()))
        << Seen(opened.at(4)->property(zqSideBarPageProperty).toString()).toStdString();
    EXPECT_EQ(m_boxes->Texts(), QStringList());
    fmzunMain->CloseAllChildren();
    ASSERT_TRUE(WaitUntil([&] { return Area()->subWindowList().isEmpty(); }));
  }
}

// The side bar marks the entry of the command that opens the child in front,
// whichever way the child came there: opened from the side bar, the menu or
// the "Tabelle" tree, its task-bar tab clicked, Ctrl+Tab and Ctrl+Shift+Tab,
// the child in front closed with Ctrl+F4. No entry is marked while the child
// in front has none on the side bar (a table of the tree), nor once every
// child is closed; never the entry clicked last in place of the front child's.
TEST_F(WindowWalk, TheSideBarMarksTheEntryOfTheChildInFront) {
  const QList<Command> commands = Commands() + Commands(true);
  TZqSideBar *bar = fmzunMain->SideBar();
  // The side bar's entry of a command, {-1, -1} when it has none there.
  const auto entryOf = [bar](const TZqAttItem *item) {
    const int page = item && item->Visible ? bar->PageIndex(item->Page) : -1;
    const int row = page >= 0 ? bar->ItemIndex(page, item->Caption) : -1;
    return row >= 0 ? std::pair{page, row} : std::pair{-1, -1};
  };
  // The entry marked on the side bar ({-2, -2} when more than one is).
  const auto marked = [bar] {
    std::pair<int, int> out{-1, -1};
    for (int page = 0; page < bar->PageCount(); ++page)
      if (const int row = bar->CurrentItem(page); row >= 0)
        out = out.first < 0 ? std::pair{page, row} : std::pair{-2, -2};
    return out;
  };
  // From the menu: a window of its own with an entry on the side bar too.
  const auto fromMenu = std::find_if(commands.cbegin(), commands.cend(), [&](const Command &cmd) {
    const auto *form = qobject_cast<const TZqAttForm *>(cmd.item.data());
    return cmd.way == Way::Menu && form && !form->ModalForm && !form->MultipleInstance && entryOf(form).first >= 0 &&
           form->objectName() != QLatin1String("xafFeste") &&
           form->objectName() != QLatin1String("xafAnagrafPersonale");
  });
  ASSERT_NE(fromMenu, commands.cend());
  const QByteArray menuName = fromMenu->item->objectName().toLatin1();
  const struct {
    const char *name;
    Way way;
  } opens[] = {{"xafFeste", Way::SideBar},
               {menuName.constData(), Way::Menu},
               {"xafIrpf", Way::Tree},
               {"xafAnagrafPersonale", Way::SideBar}};
  QList<QMdiSubWindow *> subs;
  QList<TZqAttItem *> items;
  for (const auto &o : opens) {
    SCOPED_TRACE(o.name);
    const auto c = std::find_if(commands.cbegin(), commands.cend(), [&](const Command &cmd) {
      return cmd.item->objectName() == QLatin1String(o.name) && cmd.way == o.way;
    });
    ASSERT_NE(c, commands.cend());
    ASSERT_NO_FATAL_FAILURE(Choose(*c));
    ASSERT_TRUE(WaitUntil([&] { return SubOf(c->item) != nullptr; }));
    subs << SubOf(c->item);
    items << c->item;
    EXPECT_TRUE(StaysInFront(subs.last(), c->item->Page)) << Seen(c->item->Page).toStdString();
    EXPECT_EQ(marked(), entryOf(c->item));
  }
  ASSERT_NE(entryOf(items[0]).first, -1);
  ASSERT_NE(entryOf(items[1]).first, -1);
  ASSERT_EQ(entryOf(items[2]).first, -1); // the tree's tables have no entry
  const auto inFront = [&](int index) {
    const QString page = subs[index]->property(zqSideBarPageProperty).toString();
    return StaysInFront(subs[index], page);
  };
  // Tabs clicked, then the keys from the child in front: {what, child in front after}.
  const struct {
    const char *how;
    int tab; // the tab clicked, -1: a key typed
    int key;
    Qt::KeyboardModifiers modifiers;
    int front;
  } steps[] = {
      {"scheda 0", 0, 0, {}, 0},
      {"scheda 2", 2, 0, {}, 2},
      {"Ctrl+Tab", -1, Qt::Key_Tab, Qt::ControlModifier, 3},
      {"Ctrl+Shift+Tab", -1, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 2},
      {"Ctrl+Shift+Tab", -1, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 1},
      {"scheda 3", 3, 0, {}, 3},
  };
  for (const auto &s : steps) {
    SCOPED_TRACE(s.how);
    if (s.tab >= 0) {
      ASSERT_NO_FATAL_FAILURE(ClickTab(subs[s.tab]));
    } else {
      KeyIntoFocus(s.key, s.modifiers);
    }
    EXPECT_TRUE(inFront(s.front)) << Seen(QString()).toStdString();
    EXPECT_EQ(marked(), entryOf(items[s.front]));
  }
  // The child in front closed: the one it was opened from comes back, and its entry is marked.
  ASSERT_NO_FATAL_FAILURE(ClickTab(subs[1]));
  ASSERT_TRUE(inFront(1));
  const QPointer<QMdiSubWindow> closing(subs[1]);
  KeyIntoFocus(Qt::Key_F4, Qt::ControlModifier);
  ASSERT_TRUE(WaitUntil([&] { return closing.isNull() || !Area()->subWindowList().contains(closing.data()); }));
  EXPECT_TRUE(inFront(0)) << Seen(QString()).toStdString();
  EXPECT_EQ(marked(), entryOf(items[0]));
  fmzunMain->CloseAllChildren();
  ASSERT_TRUE(WaitUntil([&] { return Area()->subWindowList().isEmpty(); }));
  EXPECT_TRUE(WaitUntil([&] { return marked() == std::pair{-1, -1}; })) << marked().first << "," << marked().second;
}

} // namespace
