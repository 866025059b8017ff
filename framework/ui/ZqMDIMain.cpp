#include "ZqMDIMain.h"
#include "ZqLink.h"
#include "ZqMessages.h"
#include "ZqSideBar.h"
#include "ZqTaskBar.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>
#include <QTimer>

namespace {
void focusInto(QMdiSubWindow *child);

// Whether a control of the child takes the focus now: itself, or the control
// it hands the focus to (a tab widget's bar, hidden when it shows one page).
bool takesFocus(const QWidget *inside, QWidget *w) {
  while (w && w->focusProxy())
    w = w->focusProxy();
  return w && inside->isAncestorOf(w) && w->isVisibleTo(inside) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus);
}

// Which child window the office finds in front. QMdiArea, when the child in
// front closes or the main window comes back from a modal window, brings
// forward whichever child it likes, and a child behind that answers the
// activation by taking the focus comes forward too; the next double-click then
// lands in the wrong window (a variation opened for another person). Here the
// child that opened the closing one comes back, and after a modal window the
// child that was in front when it opened (or a child opened meanwhile).
class TZqMdiFront : public QObject {
public:
  explicit TZqMdiFront(QMdiArea *area) : QObject(area), m_area(area) {
    setObjectName(QStringLiteral("zqMdiFront"));
    connect(area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *sub) {
      if (!sub)
        return;
      m_last = sub;
      // The child in front has the focus, on the control it last had or its
      // first one, once the area and the child's own opening are done with it
      // (a child that maximizes itself or opens its data as it is shown).
      QTimer::singleShot(0, this, [this, guard = QPointer<QMdiSubWindow>(sub)] {
        if (guard && m_area->activeSubWindow() == guard && guard->isVisible() && m_area->window()->isActiveWindow())
          focusInto(guard);
      });
      // A child brought forward by the modal window's own command is the one
      // to keep in front when it ends.
      if (m_beforeModal && !m_area->window()->isActiveWindow())
        m_beforeModal = sub;
    });
  }
  // A child just added: the one in front now is the one it was opened from.
  void Added(QMdiSubWindow *child) {
    QMdiSubWindow *opener = m_area->activeSubWindow() ? m_area->activeSubWindow() : m_last.data();
    if (opener && opener != child)
      m_openers.insert(child, opener);
    child->installEventFilter(this);
    connect(child, &QObject::destroyed, this, [this, child] { m_openers.remove(child); });
    if (m_beforeModal)
      m_beforeModal = child;
  }
  // The main window gives way: to a modal window, the child in front is the
  // one to come back when it ends.
  void MainDeactivated() {
    if (QApplication::activeModalWidget() && m_last)
      m_beforeModal = m_last;
  }
  // The main window is active again: after a modal window, the child that was
  // in front comes back, whatever took the focus while the windows woke up.
  void MainActivated() {
    if (QMdiSubWindow *front = m_beforeModal.data())
      bringBack(front);
    m_beforeModal.clear();
  }
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() == QEvent::Hide) {
      auto *sub = qobject_cast<QMdiSubWindow *>(watched);
      if (sub && (sub == m_last || sub == m_area->activeSubWindow()))
        if (QMdiSubWindow *opener = m_openers.value(sub))
          bringBack(opener);
    }
    return QObject::eventFilter(watched, event);
  }

private:
  // Once the events of the moment are over: the area and the window system
  // have their own say first.
  void bringBack(QMdiSubWindow *sub) {
    QPointer<QMdiSubWindow> guard(sub);
    QTimer::singleShot(0, this, [this, guard] {
      if (!guard || !guard->isVisible() || !m_area->isVisible() || m_area->activeSubWindow() == guard)
        return;
      m_area->setActiveSubWindow(guard);
    });
  }
  QMdiArea *m_area;
  QPointer<QMdiSubWindow> m_last;
  QPointer<QMdiSubWindow> m_beforeModal;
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
  new TZqMdiFront(m_area);
  // Whichever way a child comes to the front, the side bar follows it.
  connect(m_area, &QMdiArea::subWindowActivated, this, &TfmZqMDIMain::ShowSideBarPageOf);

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

  menuBar()->setObjectName(QStringLiteral("mmMenu"));
  miFile = menuBar()->addMenu(QStringLiteral("&File"));
  miFile->setObjectName(QStringLiteral("miFile"));
  miHelp = menuBar()->addMenu(QStringLiteral("&Aiuto"));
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
  QMdiSubWindow *front = m_area->activeSubWindow();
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
  resizeDocks({m_dock}, {width}, Qt::Horizontal);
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
  if (event->type() == QEvent::ActivationChange && !isActiveWindow())
    if (TZqMdiFront *front = frontOf(m_area))
      front->MainDeactivated();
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
