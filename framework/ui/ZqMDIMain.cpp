#include "ZqMDIMain.h"
#include "ZqLink.h"
#include "ZqMenuRows.h"
#include "ZqMessages.h"
#include "ZqRptTree.h"
#include "ZqSideBar.h"
#include "ZqTaskBar.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>

namespace {
// What the dock and the side bar's page take around a page's widget.
constexpr int kSideBarFrame = 24;

void focusInto(QMdiSubWindow *child);

// Whether a control of the child takes the focus now: itself, or the control
// it hands the focus to (a tab widget's bar, hidden when it shows one page).
bool takesFocus(const QWidget *inside, QWidget *w) {
  while (w && w->focusProxy())
    w = w->focusProxy();
  return w && inside->isAncestorOf(w) && w->isVisibleTo(inside) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus);
}

// Which child window is in front: the one the office chose last, always. The
// office chooses a child by opening it (a command, a button of another
// window), by its task-bar tab or its command again, by clicking into it or by
// switching to it with Ctrl+Tab or Ctrl+Shift+Tab. Whatever else activates
// another child gives way to that choice at once: QMdiArea's own pick when the
// main window comes back from a modal window or when a child closes, a child
// behind that takes the focus as it loads its data. When the chosen child
// closes or is minimised, the child it was opened from comes back (a variation
// gives the front back to the list it was opened from, not to another person's
// window), else the child chosen before it.
// The side bar follows the chosen child only, so that a passing activation
// does not turn its page.
class TZqMdiFront : public QObject {
public:
  TZqMdiFront(QMdiArea *area, std::function<void(QMdiSubWindow *)> onFront)
      : QObject(area), m_area(area), m_onFront(std::move(onFront)) {
    setObjectName(QStringLiteral("zqMdiFront"));
    qApp->installEventFilter(this);
    // A control of the chosen child that goes (hidden, disabled, deleted as
    // the child rebuilds a page) leaves the focus nowhere: it comes back to
    // the child.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
      if (!now && m_area->window()->isActiveWindow())
        focusLater();
    });
    connect(area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *sub) {
      // While the chosen child is hidden, its successor waits for the
      // child to be gone or shown again.
      if (!sub || m_leaving)
        return;
      // The first child to come, or one in place of a chosen child put aside.
      if (!m_chosen || m_chosen->isMinimized())
        Choose(sub);
      if (sub == m_chosen)
        settled();
      else
        restore();
    });
  }
  QMdiSubWindow *Chosen() const { return m_chosen; }
  // The office's choice: a child opened, or brought forward by its tab or its command.
  void Choose(QMdiSubWindow *sub) {
    if (!sub || sub == m_chosen)
      return;
    m_chosen = sub;
    m_chosenObject = sub;
    m_history.removeAll(sub);
    m_history.append(sub);
    if (m_area->activeSubWindow() == sub)
      settled();
  }
  // A child just added: the office's choice, opened from the one in front.
  void Added(QMdiSubWindow *child) {
    if (m_chosen && m_chosen != child)
      m_openers.insert(child, m_chosen);
    child->installEventFilter(this);
    connect(child, &QObject::destroyed, this, [this, child] { m_openers.remove(child); });
    Choose(child);
  }
  // The main window is active again (after a modal window, or back from
  // another program): the chosen child in front, with the focus.
  void MainActivated() {
    restore();
    focusLater();
  }
  bool eventFilter(QObject *watched, QEvent *event) override {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      // A click into a child (its title bar, a control) is the office choosing it.
      if (QMdiSubWindow *sub = subOf(watched))
        Choose(sub);
      break;
    case QEvent::KeyRelease:
      if (isAreaChild(watched) && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Control)
        return true;
      break;
    case QEvent::KeyPress:
      // QMdiArea reads a Ctrl pressed and let go in a child, that no control
      // took, as a quick switch back to the child active before: the office's
      // Ctrl+Tab would be undone as Ctrl comes up, and a Ctrl alone would
      // change the window. The children are switched here alone.
      if (isAreaChild(watched) && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Control)
        return true;
      // Ctrl+Tab brings the next child to the front, Ctrl+Shift+Tab the one
      // before, whatever control of the child has the focus: a grid or a
      // window's tabs would keep the keys for themselves (their pages turn
      // with Ctrl+PgDn and Ctrl+PgUp).
      if (auto *key = static_cast<QKeyEvent *>(event); (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
                                                       (key->modifiers() & Qt::ControlModifier) &&
                                                       m_area->window()->isActiveWindow() && subOf(watched)) {
        const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
        if (QMdiSubWindow *next = neighbour(back ? -1 : 1)) {
          Choose(next);
          m_area->setActiveSubWindow(next);
        }
        return true;
      }
      // Ctrl+F4 closes the child in front, as the close button of its frame
      // does (its own checks of unsaved edits included); the child chosen
      // before it comes back.
      if (auto *key = static_cast<QKeyEvent *>(event); key->key() == Qt::Key_F4 &&
                                                       key->modifiers() == Qt::ControlModifier &&
                                                       m_area->window()->isActiveWindow() && subOf(watched)) {
        if (QMdiSubWindow *front = m_chosen.data(); front && shown(front))
          front->close();
        return true;
      }
      break;
    case QEvent::Hide:
      if (auto *w = qobject_cast<QWidget *>(watched); w && w->isWindow() && w->isModal())
        activateAfterModal(w);
      // The chosen child hidden: once the events of the moment are over, a
      // child closed gives the front to the next (above); one shown
      // again (a window that hides itself to change its frame, a child hidden
      // as it is added) stays the chosen one.
      if (isChosen(watched) && m_area->isVisible() && !m_leaving) {
        m_leaving = true;
        QTimer::singleShot(0, this, [this, going = m_chosen.data(), opener = m_openers.value(m_chosen)] {
          m_leaving = false;
          if (shown(m_chosen))
            restore();
          else
            chooseNext(going, opener);
        });
      }
      break;
    case QEvent::WindowStateChange:
      // The chosen child minimised: the office puts it aside.
      if (isChosen(watched) && m_chosen->isMinimized())
        chooseNext(m_chosen, m_openers.value(m_chosen));
      break;
    default:
      break;
    }
    return QObject::eventFilter(watched, event);
  }

private:
  // Whether an object is the chosen child, compared as plain objects: the
  // chosen child may be in the middle of its destruction (no longer a
  // QMdiSubWindow), where a typed comparison would downcast it.
  bool isChosen(const QObject *o) const { return o && !m_chosen.isNull() && o == m_chosenObject.data(); }
  // The child shown after the chosen one (step 1) or before it (step -1), in
  // the order they were opened, past the last back to the first.
  QMdiSubWindow *neighbour(int step) const {
    QList<QMdiSubWindow *> children = m_area->subWindowList(QMdiArea::CreationOrder);
    children.removeIf([](const QMdiSubWindow *sub) { return !shown(sub); });
    if (children.isEmpty())
      return nullptr;
    const qsizetype at = children.indexOf(m_chosen.data());
    if (at < 0)
      return children.first();
    return children.at((at + step + children.size()) % children.size());
  }
  bool isAreaChild(QObject *o) const {
    auto *sub = qobject_cast<QMdiSubWindow *>(o);
    return sub && sub->mdiArea() == m_area;
  }
  static bool shown(const QMdiSubWindow *sub) { return sub && !sub->isHidden() && !sub->isMinimized(); }
  // The child of this area that a widget belongs to, if any.
  QMdiSubWindow *subOf(QObject *o) const {
    for (auto *w = qobject_cast<QWidget *>(o); w; w = w->parentWidget()) {
      if (auto *sub = qobject_cast<QMdiSubWindow *>(w); sub && sub->mdiArea() == m_area)
        return sub;
      if (w->isWindow()) // a dialog of its own, even one a child opened
        return nullptr;
    }
    return nullptr;
  }
  // The child in front after `going` (closed or put aside; only its address
  // is compared, it may be gone).
  void chooseNext(const QMdiSubWindow *going, QMdiSubWindow *opener) {
    m_history.removeIf([going](const QPointer<QMdiSubWindow> &sub) { return !sub || sub == going; });
    QMdiSubWindow *next = shown(opener) ? opener : nullptr;
    for (auto it = m_history.crbegin(); it != m_history.crend() && !next; ++it)
      if (shown(*it))
        next = *it;
    m_chosen = nullptr;
    m_chosenObject = nullptr;
    if (next) {
      Choose(next);
    } else if (m_onFront) {
      // The last child gone: nothing in front for the side bar to follow.
      m_shownFront = nullptr;
      m_onFront(nullptr);
    }
    restore();
  }
  // A modal window over the main window closed: the main window is the active
  // one again, with the chosen child's focus. The window manager gives the
  // activation back as a rule, but not always (a box closed as soon as it
  // came): the keys the office types next would go nowhere.
  void activateAfterModal(QWidget *modal) {
    QWidget *main = m_area->window();
    if (!modal->parentWidget() || modal->parentWidget()->window() != main)
      return;
    QTimer::singleShot(0, this, [main = QPointer<QWidget>(main)] {
      if (!main || !main->isVisible() || QApplication::activeModalWidget())
        return;
      if (QWidget *active = QApplication::activeWindow(); active && active->isVisible())
        return;
      main->activateWindow();
    });
  }
  // The chosen child activated, once the events of the moment are over (the
  // area and the window system have their say first); it is checked again
  // then, so that a later choice always wins.
  void restore() {
    QTimer::singleShot(0, this, [this] {
      QMdiSubWindow *chosen = m_chosen.data();
      if (!shown(chosen) || !m_area->isVisible())
        return;
      if (m_area->activeSubWindow() == chosen)
        settled();
      else
        m_area->setActiveSubWindow(chosen);
    });
  }
  // The chosen child is the active one: the side bar follows it, and it has
  // the focus.
  void settled() {
    if (m_shownFront != m_chosen) {
      m_shownFront = m_chosen;
      if (m_onFront)
        m_onFront(m_chosen);
    }
    focusLater();
  }
  // The focus on the chosen child, once the area and the child's own opening
  // are done with it (a child that maximizes itself or opens its data as it is
  // shown).
  void focusLater() {
    QTimer::singleShot(0, this, [this] {
      QMdiSubWindow *chosen = m_chosen.data();
      if (shown(chosen) && m_area->activeSubWindow() == chosen && m_area->window()->isActiveWindow())
        focusInto(chosen);
    });
  }
  QMdiArea *m_area;
  std::function<void(QMdiSubWindow *)> m_onFront;
  QPointer<QMdiSubWindow> m_chosen;
  QPointer<QObject> m_chosenObject; // the same, untyped (see isChosen)
  QPointer<QMdiSubWindow> m_shownFront;
  bool m_leaving = false;
  // The children in the order the office chose them, the last chosen last,
  // and the child each was opened from.
  QList<QPointer<QMdiSubWindow>> m_history;
  QHash<QMdiSubWindow *, QPointer<QMdiSubWindow>> m_openers;
};

// The focus into a child window: the control it last had, or else its first
// one that takes the focus, or else the window itself.
void focusInto(QMdiSubWindow *child) {
  QWidget *inside = child ? child->widget() : nullptr;
  if (!inside || child->isAncestorOf(QApplication::focusWidget()))
    return;
  QWidget *focus = takesFocus(inside, inside->focusWidget()) ? inside->focusWidget() : nullptr;
  for (QWidget *w = inside->nextInFocusChain(); !focus && w && w != inside; w = w->nextInFocusChain())
    if (takesFocus(inside, w))
      focus = w;
  (focus ? focus : inside)->setFocus(Qt::ActiveWindowFocusReason);
}

TZqMdiFront *frontOf(QMdiArea *area) {
  return area->findChild<TZqMdiFront *>(QStringLiteral("zqMdiFront"), Qt::FindDirectChildrenOnly);
}
} // namespace

TfmZqMDIMain::TfmZqMDIMain(QWidget *parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("fmZqMDIMain"));
  m_area = new QMdiArea(this);
  m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setCentralWidget(m_area);
  // Whichever way the chosen child came to the front, the side bar follows it.
  new TZqMdiFront(m_area, [this](QMdiSubWindow *front) {
    ShowSideBarPageOf(front);
    emit FrontChildChanged(front);
  });

  m_dock = new QDockWidget(this);
  m_dock->setObjectName(QStringLiteral("dkSideBar"));
  m_dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
  // The pages carry their own captions: no title bar.
  auto *noTitle = new QWidget(m_dock);
  auto *noTitleLayout = new QHBoxLayout(noTitle);
  noTitleLayout->setContentsMargins(0, 0, 0, 0);
  m_dock->setTitleBarWidget(noTitle);
  mxOLBar = new TZqSideBar(m_dock);
  mxOLBar->setObjectName(QStringLiteral("mxOLBar"));
  m_dock->setWidget(mxOLBar);
  addDockWidget(Qt::LeftDockWidgetArea, m_dock);

  xtbMain = new TZqTaskBar(m_area, this);
  addToolBar(Qt::BottomToolBarArea, xtbMain);

  lkMain = new TZqLink(this);
  lkMain->setObjectName(QStringLiteral("lkMain"));

  statusBar()->setObjectName(QStringLiteral("ubMain"));
  statusBar()->setSizeGripEnabled(true);

  // The menus in a bar of their own, shown by a bar that wraps onto more rows
  // when the window is too narrow for them, as the desktop platform's does.
  mmMenu = new QMenuBar(this);
  mmMenu->setObjectName(QStringLiteral("mmMenu"));
  m_menuRows = new TZqMenuRows(mmMenu, this);
  m_menuRows->setObjectName(QStringLiteral("mmMenuRows"));
  setMenuBar(m_menuRows);
  miFile = mmMenu->addMenu(QStringLiteral("&File"));
  miFile->setObjectName(QStringLiteral("miFile"));
  miHelp = mmMenu->addMenu(QStringLiteral("&Aiuto"));
  miHelp->setObjectName(QStringLiteral("miHelp"));

  acSideBar = new QAction(QStringLiteral("Barra laterale"), this);
  acSideBar->setCheckable(true);
  acSideBar->setChecked(true);
  connect(acSideBar, &QAction::toggled, this, &TfmZqMDIMain::SetSideBarVisible);
  miFile->addAction(acSideBar);
  QAction *acTile = miFile->addAction(QStringLiteral("Affianca finestre"));
  connect(acTile, &QAction::triggered, m_area, &QMdiArea::tileSubWindows);
  QAction *acCascade = miFile->addAction(QStringLiteral("Finestre sovrapposte"));
  connect(acCascade, &QAction::triggered, m_area, &QMdiArea::cascadeSubWindows);
  // Before a command that wants every window closed, one choice closes them all.
  QAction *acCloseAll = miFile->addAction(QStringLiteral("Chiudi tutte"));
  acCloseAll->setObjectName(QStringLiteral("acCloseAll"));
  connect(acCloseAll, &QAction::triggered, this, &TfmZqMDIMain::CloseAllChildren);
  connect(miFile, &QMenu::aboutToShow, acCloseAll, [this, acCloseAll] { acCloseAll->setEnabled(ChildCount() > 0); });
  miFile->addSeparator();
  acExit = new QAction(QStringLiteral("&Esci"), this);
  connect(acExit, &QAction::triggered, this, &QWidget::close);
  miFile->addAction(acExit);

  acAbout = new QAction(QStringLiteral("Informazioni"), this);
  connect(acAbout, &QAction::triggered, this, [this] {
    ZqMessageBox(QStringLiteral("%1\r\nVersione %2").arg(QApplication::applicationName(), lkMain->Version),
                 MB_OK | MB_ICONINFORMATION);
  });
  miHelp->addAction(acAbout);

  connect(miFile, &QMenu::aboutToShow, this, &TfmZqMDIMain::UpdateActions);
  connect(miHelp, &QMenu::aboutToShow, this, &TfmZqMDIMain::UpdateActions);
}

TfmZqMDIMain::~TfmZqMDIMain() {
  // The child windows go with the window: the task bar and the side bar no
  // longer follow them.
  xtbMain->Detach();
  disconnect(m_area, nullptr, this, nullptr);
  // Nor does the front keeper: its application-wide filter would otherwise
  // see the hide events of children already half destroyed.
  delete frontOf(m_area);
}

int TfmZqMDIMain::AddStatusPanel(int width) {
  auto *l = new QLabel(this);
  l->setMinimumWidth(width);
  l->setObjectName(QStringLiteral("ubPanel%1").arg(m_panels.size() + 1));
  statusBar()->addWidget(l);
  m_panels << l;
  return m_panels.size() - 1;
}

int TfmZqMDIMain::StatusPanelCount() const {
  return m_panels.size();
}

QString TfmZqMDIMain::StatusPanelText(int index) const {
  return index >= 0 && index < m_panels.size() ? m_panels[index]->text() : QString();
}

void TfmZqMDIMain::RefreshPanels() {
  if (!m_provider)
    return;
  for (int i = 0; i < m_panels.size(); ++i)
    m_panels[i]->setText(m_provider(i));
}

QMdiSubWindow *TfmZqMDIMain::AddChild(QWidget *child) {
  // A window made to open maximised (a dashboard) opens so in the area too.
  const bool maximized = child->windowState() & Qt::WindowMaximized;
  QMdiSubWindow *w = m_area->addSubWindow(child);
  w->setAttribute(Qt::WA_DeleteOnClose);
  if (TZqMdiFront *front = frontOf(m_area))
    front->Added(w);
  if (maximized)
    w->showMaximized();
  else
    w->show();
  xtbMain->Refresh();
  return w;
}

void TfmZqMDIMain::BringToFront(QMdiSubWindow *child) {
  if (!child || child->mdiArea() != m_area)
    return;
  TZqMdiFront *keeper = frontOf(m_area);
  QMdiSubWindow *front = FrontChild();
  if (keeper)
    keeper->Choose(child);
  if (child->isMinimized() || (front && front != child && front->isMaximized() && !child->isMaximized()))
    child->showMaximized();
  else if (!child->isVisible())
    child->show();
  m_area->setActiveSubWindow(child);
  child->raise();
  // The window manager raises the main window; the child's own widget takes
  // the focus it last had there (or its first control).
  if (!isActiveWindow())
    activateWindow();
  focusInto(child);
  ShowSideBarPageOf(child);
}

QMdiSubWindow *TfmZqMDIMain::FrontChild() const {
  TZqMdiFront *keeper = frontOf(m_area);
  return keeper ? keeper->Chosen() : m_area->activeSubWindow();
}

void TfmZqMDIMain::ShowSideBarPageOf(QMdiSubWindow *child) {
  const QString page = child ? child->property(zqSideBarPageProperty).toString() : QString();
  if (page.isEmpty())
    return;
  if (const int index = mxOLBar->PageIndex(page); index >= 0 && mxOLBar->ActivePage() != index)
    mxOLBar->SetActivePage(index);
}

int TfmZqMDIMain::ChildCount() const {
  return m_area->subWindowList().size();
}

QList<QWidget *> TfmZqMDIMain::ChildWindows() const {
  QList<QWidget *> out;
  for (QMdiSubWindow *w : m_area->subWindowList(QMdiArea::CreationOrder))
    if (w->widget())
      out << w->widget();
  return out;
}

bool TfmZqMDIMain::CloseAllChildren() {
  m_area->closeAllSubWindows();
  return m_area->subWindowList().isEmpty();
}

void TfmZqMDIMain::SetSideBarVisible(bool visible) {
  m_dock->setVisible(visible);
  // A bar switched on after its pages came (a low screen starts without it)
  // must show their captions whole too.
  if (visible)
    SetSideBarWidth(m_dock->width());
  if (acSideBar->isChecked() != visible)
    acSideBar->setChecked(visible);
}

void TfmZqMDIMain::SetSideBarWidth(int width) {
  // Wide enough for the longest page caption: a clipped one would hide where a command is.
  const QFontMetrics fm(mxOLBar->font());
  for (int i = 0; i < mxOLBar->PageCount(); ++i)
    width = qMax(width, fm.horizontalAdvance(mxOLBar->PageCaption(i)) + 64); // the tab's margins and slant
  // And for the titles of a report tree, read whole rather than scrolled
  // sideways, as long as the windows keep most of the room.
  const int room = isMaximized() && screen() ? screen()->availableGeometry().width() : this->width();
  for (int i = 0; i < mxOLBar->PageCount(); ++i)
    if (const auto *tree = qobject_cast<const TZqRptTree *>(mxOLBar->PageWidget(i)))
      width = qMax(width, qMin(tree->sizeHint().width() + kSideBarFrame, room * 2 / 5));
  resizeDocks({m_dock}, {width}, Qt::Horizontal);
}

void TfmZqMDIMain::FitSideBar() {
  if (!m_dock->isHidden())
    SetSideBarWidth(m_dock->width());
}

void TfmZqMDIMain::ResetLayout() {
  removeDockWidget(m_dock);
  addDockWidget(Qt::LeftDockWidgetArea, m_dock);
  SetSideBarVisible(true);
  SetSideBarWidth(200);
  xtbMain->show();
}

void TfmZqMDIMain::FormShow() {}

bool TfmZqMDIMain::FormCloseQuery() {
  return CloseAllChildren();
}

void TfmZqMDIMain::showEvent(QShowEvent *event) {
  QMainWindow::showEvent(event);
  if (m_shown)
    return;
  m_shown = true;
  FormShow();
  // After the window is on screen, not inside the show itself.
  QTimer::singleShot(0, this, &TfmZqMDIMain::runActivate);
}

void TfmZqMDIMain::changeEvent(QEvent *event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_shown) {
    if (TZqMdiFront *front = frontOf(m_area))
      front->MainActivated();
    QTimer::singleShot(0, this, &TfmZqMDIMain::runActivate);
  }
}

void TfmZqMDIMain::runActivate() {
  // The login and the start-up run event loops of their own; an activation
  // that comes meanwhile must not start them a second time.
  if (m_activating || !isVisible())
    return;
  m_activating = true;
  struct Reset {
    bool &flag;
    ~Reset() { flag = false; }
  } reset{m_activating};
  FormActivate();
}

void TfmZqMDIMain::closeEvent(QCloseEvent *event) {
  if (!FormCloseQuery()) {
    event->ignore();
    return;
  }
  FormClose();
  event->accept();
}
