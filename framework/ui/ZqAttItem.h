#pragma once
// The commands of a program: the pages of its side bar and menus, and the
// items that run when chosen: a window opened by registered class name
// (TZqAttForm), an outside program or document (TZqAttShell), a job of the
// program's own (TZqAttComponent) or a report (TZqAttReport). The registry
// (TdmZqAttivazioni) owns them and builds the side bar and the menus.
//
// Running an item: its before-execute handler first (it may refuse by raising,
// or clear the go-on flag to skip the item's own action), then the action,
// then the after-execute handler. A command whose work the program does not
// have yet says so through zqNotAvailable, the one place of that notice.

#include "ZqDataModule.h"

#include <QIcon>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class TfmZqMDIMain;
class TZqSideBar;
class TdmZqAttivazioni;

class TZqApgPage : public QObject {
  Q_OBJECT
public:
  explicit TZqApgPage(QObject *owner = nullptr) : QObject(owner) {}
  QString Caption;
  int Order = 0;
  bool Visible = true; // a page of the side bar
  bool InMenu = true;  // a menu of the menu bar
  int HelpContext = 0;
  // Shown by the page instead of its list of items (the "Tabelle" tree).
  QPointer<QWidget> PageWidget;
};

class TZqAttItem : public QObject {
  Q_OBJECT
public:
  explicit TZqAttItem(QObject *owner = nullptr) : QObject(owner) {}

  QString Caption;
  QString Hint;
  QString Page; // name of the page the item belongs to (empty: none)
  int Order = 0;
  int HelpContext = 0;
  int ImageIndex = -1;
  QIcon Icon;
  bool Visible = true;
  bool Enabled = true;

  using BeforeHandler = std::function<void(TZqAttItem &item, bool &goOn)>;
  using Handler = std::function<void(TZqAttItem &item)>;
  BeforeHandler BeforeExecute;
  Handler AfterExecute;

  void Run();
  // Runs it as the user's choice (side bar, menu, tree): a refusal is shown,
  // not raised.
  void Choose();
  // False when running it would only say that it is not available yet.
  virtual bool IsAvailable() const { return true; }
  // "finestra", "programma", "comando", "stampa".
  virtual QString Kind() const = 0;
  TdmZqAttivazioni *Registry() const;

protected:
  virtual void DoExecute() = 0;
};

// The notice of a command whose work is not in the program yet (EZqWarning
// "Funzione non ancora disponibile: <caption>").
[[noreturn]] void zqNotAvailable(const TZqAttItem &item);
[[noreturn]] void zqNotAvailable(const QString &caption);

// A job of the program: its execute handler is the whole command.
class TZqAttComponent : public TZqAttItem {
  Q_OBJECT
public:
  using TZqAttItem::TZqAttItem;
  Handler OnExecute;
  bool IsAvailable() const override { return bool(OnExecute); }
  QString Kind() const override { return QStringLiteral("comando"); }

protected:
  void DoExecute() override;
};

// A window created by its registered class name (letter case ignored).
class TZqAttForm : public TZqAttItem {
  Q_OBJECT
public:
  using TZqAttItem::TZqAttItem;
  QString ClasseForm;
  bool ModalForm = false;
  bool MultipleInstance = false;
  // Called with the window just created, before it is shown.
  std::function<void(TZqAttForm &item, QWidget *form)> OnInitializedForm;
  bool IsAvailable() const override;
  QString Kind() const override { return QStringLiteral("finestra"); }
  // The window made by the last run (null once it is gone).
  QWidget *LastForm() const { return m_last; }
  // An open window of the item's class, null when none.
  QWidget *FindOpenForm() const;

protected:
  void DoExecute() override;

private:
  QPointer<QWidget> m_last;
};

// A report of the report layer, by numeric id; the report layer installs the
// runner when the program has it.
class TZqAttReport : public TZqAttItem {
  Q_OBJECT
public:
  using TZqAttItem::TZqAttItem;
  int ReportId = 0;
  QString AppCode;
  bool IsAvailable() const override;
  QString Kind() const override { return QStringLiteral("stampa"); }
  using Runner = std::function<void(TZqAttReport &)>;
  static void SetRunner(Runner runner);

protected:
  void DoExecute() override;
};

// Shows a window modally and waits until it is closed; the dialog's result
// (QDialog::Accepted or Rejected; Accepted for a plain window closed).
int zqShowModal(QWidget *form);

class TdmZqAttivazioni : public TdmZqDataModule {
  Q_OBJECT
public:
  explicit TdmZqAttivazioni(QObject *owner = nullptr);
  ~TdmZqAttivazioni() override;

  TZqApgPage *AddPage(const QString &name, const QString &caption, int order, bool visible, bool inMenu);
  // The registry takes the item.
  void AddItem(TZqAttItem *item);
  void Clear();
  TZqApgPage *FindPage(const QString &name) const;
  TZqAttItem *FindItem(const QString &name) const;
  // Pages by order (then as added); items of a page by order (then as added).
  QList<TZqApgPage *> Pages() const;
  QList<TZqAttItem *> Items(const QString &page = QString()) const;
  QList<TZqAttItem *> AllItems() const { return m_items; }

  // Runs a command by name; an unknown name is an assertion.
  void Execute(const QString &name);

  TfmZqMDIMain *MainWindow() const { return m_main; }
  void SetMainWindow(TfmZqMDIMain *main) { m_main = main; }

  // The pages and their visible items; disabled items are shown greyed.
  void BuildSideBar(TZqSideBar *bar);
  // One menu per page shown in the menu bar, before the given action.
  void BuildMenus(QMenuBar *bar, QAction *before);

private:
  QList<TZqApgPage *> m_pages;
  QList<TZqAttItem *> m_items;
  QList<QPointer<QMenu>> m_menus;
  TfmZqMDIMain *m_main = nullptr;
};
