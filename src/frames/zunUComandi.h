#pragma once
// The command registry as a subsystem sees it. Each subsystem library has one
// registration function (zunRegistraComandiNoipa, zunRegistraComandiEntry ...)
// that registers its window classes and records, by command name, the
// handlers of its commands: the job of a command, the check before it, any
// other set-up of the command. The program reads its menu file, makes the
// commands and applies what was recorded each time it makes them, so a
// window is added by its own subsystem (and a line of the menu file) alone.
//
// The checks that only the program can make (no window open, the year's pay
// functions enabled, the support view, the procedure runner) are offered here
// and carried out by the program's registry.

#include "ZqAttItem.h"

#include <QList>
#include <functional>

class QWidget;

class TzunComandi {
public:
  using Installer = std::function<void(TzunComandi &comandi)>;

  virtual ~TzunComandi();

  // The registry of the program's commands and pages.
  virtual TdmZqAttivazioni &Registro() = 0;
  // The command of that name, null when the menu has none.
  TZqAttItem *Item(const char *name);

  // ---- what a subsystem records while it registers
  // The job of a command (a TZqAttComponent of the menu).
  void Job(const char *name, TZqAttItem::Handler job);
  // The check before a command of any kind.
  void Before(const char *name, TZqAttItem::BeforeHandler check);
  // The check that the year in use has its pay functions ready.
  void BeforeAnnoAbilitato(const char *name);
  // Called with the window of a window command just created.
  void Initialized(const char *name, std::function<void(TZqAttForm &item, QWidget *form)> handler);
  // Any other set-up, run whenever the commands are made, in recording order.
  void Setup(Installer installer);
  // Set while this registry is the program's own (Programma), undone when it
  // goes.
  void ProgramHook(std::function<void()> set, std::function<void()> clear = {});

  // ---- what only the program does
  // Refuses while a child window of the main window is open.
  virtual void CheckNoChildOpen() = 0;
  // True when the pay functions of the year in use are ready; false, and said,
  // otherwise.
  virtual bool CheckAnnoAbilitato() = 0;
  // The support view (see the report tree of the "Stampe" page).
  virtual bool IsExtendedMode() const = 0;
  // Gives a window of the "Tabelle" page the page's caption before its own.
  virtual void SetTabellaCaption(QWidget *form) = 0;
  // Runs a procedure file of the program's folder of procedures with the
  // procedure runner; false only when it failed (and the failure was said).
  virtual bool EseguiProcedura(const QString &fileName) = 0;

  // An open window (or child window of the work area) by object name or caption.
  static QWidget *FindFormByName(const QString &name);
  static QWidget *FindFormByCaption(const QString &caption);
  // Brings a window, or the child window holding it, to the front.
  static void ToFront(QWidget *w);

  // The program's own registry (null while there is none).
  static TzunComandi *Programma;

protected:
  // Applies what the subsystems recorded to the commands just made.
  void ApplyRecorded();
  // Sets (or undoes) the hooks of the program's registry.
  void SetProgramHooks();
  void ClearProgramHooks();

private:
  QList<Installer> m_installers;
  QList<std::function<void()>> m_hooksSet, m_hooksClear;
};
