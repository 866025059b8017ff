#pragma once
// The command registry: the pages of the side bar and their commands, the
// "Tabelle" tree, and the start-up steps that load the year context.
//
// This is the registry's first form: it builds the pages of the side bar with
// the two commands of the application core ("Parametri", "Log operazioni") and
// runs the start-up steps that load the school and the financial year. The
// menu definition file, the other commands and the yearly data-update
// procedures join it with the command registry proper.

#include "ZqDataModule.h"

class QTreeWidget;
class TZqSideBar;

class TdmzunAttivazioni : public TdmZqDataModule {
  Q_OBJECT
public:
  explicit TdmzunAttivazioni(QObject *owner = nullptr);
  ~TdmzunAttivazioni() override;

  // The side bar that the pages go into.
  void SetContainer(TZqSideBar *sideBar) { m_sideBar = sideBar; }
  TZqSideBar *Container() const { return m_sideBar; }
  void LoadAttivazioni(QTreeWidget *tabelle);
  void BuildMenu(QTreeWidget *tabelle);
  // The year context after the connection: the school and financial year of
  // the session, or the parameter dialog when they are not set yet.
  void StartUp();
  void LoadAnno();
  // The "Parametri" command.
  void ExecuteParams();
  // Raises when a child window is open.
  void CheckNoChildOpen();
  bool IsExtendedMode() const { return m_extendedMode; }
  void SetExtendedMode(bool on) { m_extendedMode = on; }

  // Captions of the side-bar pages, in order.
  static QStringList PageCaptions();

private:
  TZqSideBar *m_sideBar = nullptr;
  bool m_extendedMode = false;
};

extern TdmzunAttivazioni *dmzunAttivazioni;
