#pragma once
// Base of the program's main window: child windows inside an MDI area, the side
// bar of pages on the left, a task bar of the open child windows, a status bar
// of panels whose texts a provider gives, the menus File and Aiuto, and the link
// component that tells the program's version and parameters.
//
// The first time the window is shown, and every time it becomes active
// afterwards, FormActivate runs (after the window is on screen), so that the
// program can log in with its main window visible behind the login.

#include <QMainWindow>
#include <functional>

class QAction;
class QDockWidget;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QMenuBar;
class TZqLink;
class TZqMenuRows;
class TZqSideBar;
class TZqTaskBar;

// The property of a child window naming the side bar page of the item that opened it.
inline constexpr char zqSideBarPageProperty[] = "zqSideBarPage";

class TfmZqMDIMain : public QMainWindow {
  Q_OBJECT
public:
  explicit TfmZqMDIMain(QWidget *parent = nullptr);
  ~TfmZqMDIMain() override;

  QMdiArea *MdiArea() const { return m_area; }
  TZqSideBar *SideBar() const { return mxOLBar; }
  QDockWidget *SideBarDock() const { return m_dock; }
  TZqTaskBar *TaskBar() const { return xtbMain; }
  TZqLink *Link() const { return lkMain; }
  QMenu *FileMenu() const { return miFile; }
  // The window's menus (File, the program's pages, Aiuto) are held by a menu
  // bar of their own, never shown: add, insert and find them there. The bar
  // on screen, MenuRows(), shows them on as many rows as the window's width
  // needs (thirteen menus do not fit on one row at 1,024 pixels). This hides
  // QMainWindow::menuBar(), which answers the bar on screen.
  QMenuBar *menuBar() const { return mmMenu; }
  TZqMenuRows *MenuRows() const { return m_menuRows; }
  QMenu *HelpMenu() const { return miHelp; }

  // ---- status panels
  int AddStatusPanel(int width);
  int StatusPanelCount() const;
  QString StatusPanelText(int index) const;
  using PanelProvider = std::function<QString(int index)>;
  void SetPanelProvider(PanelProvider provider) { m_provider = std::move(provider); }
  // Asks the provider for every panel's text.
  void RefreshPanels();

  // ---- child windows
  // Shows a widget as a child window (the sub-window is owned by the area).
  QMdiSubWindow *AddChild(QWidget *child);
  int ChildCount() const;
  QList<QWidget *> ChildWindows() const;
  // Closes every child window; false when one refused to close.
  bool CloseAllChildren();
  // The child the office chose comes to the front: shown again if it was
  // minimised, maximised when the child in front was, active, on top of the
  // others, with the focus, the main window itself brought forward.
  void BringToFront(QMdiSubWindow *child);
  // The side bar on the page of the item that opened the child, if any.
  void ShowSideBarPageOf(QMdiSubWindow *child);
  // The child the office chose last: the one in front (null when none is open).
  QMdiSubWindow *FrontChild() const;

  // ---- commands of the base window
  // Puts the window back as it was first laid out: side bar shown on the left
  // with its default width, task bar shown.
  void ResetLayout();
  void SetSideBarVisible(bool visible);
  void SetSideBarWidth(int width);
  // The shown side bar made wide enough for what its pages hold now.
  void FitSideBar();
  // The help file of the window (shown by the help command, when present).
  QString HelpFile;

  // Runs the update handlers of the actions (their visibility); the menus call
  // it before they open.
  virtual void UpdateActions() {}

signals:
  // Another child came to the front by the office's choice, or in place of
  // one closed (not a passing activation).
  void FrontChildChanged(QMdiSubWindow *child);

protected:
  virtual void FormShow();
  virtual void FormActivate() {}
  // Return false to keep the window open.
  virtual bool FormCloseQuery();
  virtual void FormClose() {}

  void showEvent(QShowEvent *event) override;
  void changeEvent(QEvent *event) override;
  void closeEvent(QCloseEvent *event) override;

  QMdiArea *m_area;
  QDockWidget *m_dock;
  TZqSideBar *mxOLBar;
  TZqTaskBar *xtbMain;
  TZqLink *lkMain;
  QMenuBar *mmMenu;
  TZqMenuRows *m_menuRows;
  QMenu *miFile;
  QMenu *miHelp;
  QAction *acExit;
  QAction *acSideBar;
  QAction *acAbout;

private:
  void runActivate();
  QList<QLabel *> m_panels;
  PanelProvider m_provider;
  bool m_shown = false;
  bool m_activating = false;
};
