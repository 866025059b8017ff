#pragma once
// The command registry of zun: every command of the program (the pages of the
// side bar and of the menus, the windows, the outside programs, the jobs and
// the reports) as read from the menu definition file zun_Attivazioni.xml, the
// "Tabelle" tree, and the start-up steps that load the year context and bring
// the year's data up to date with the numbered procedure files of the
// procedure runner. The handlers of the commands come from the subsystem that
// owns each window (see zunUComandi.h): the registry calls each subsystem's
// registration once and applies what it recorded whenever the commands are
// made.
//
// The menu file is checked as it is read: an entry that names a window class
// the program does not know, a page that does not exist, a kind of command or
// a parent node that does not exist is left out and named in one message at
// start-up; the rest of the menu is built. A file that cannot be read leaves
// the program with the commands it needs to run ("Parametri", "Log operazioni").

#include "ZqAttItem.h"
#include "ZqRptTree.h"
#include "zunUComandi.h"

#include <QDate>
#include <QPointer>
#include <QStringList>

class QTreeWidget;
class QTreeWidgetItem;
class TZqAttShell;
class TZqClientDataSet;
class TZqSideBar;
class TdmZunAttOru;
class TdmZunParams;

class TdmzunAttivazioni : public TdmZqAttivazioni, public TzunComandi {
  Q_OBJECT
public:
  explicit TdmzunAttivazioni(QObject *owner = nullptr);
  ~TdmzunAttivazioni() override;

  // The side bar that the pages go into.
  void SetContainer(TZqSideBar *sideBar) { m_sideBar = sideBar; }
  TZqSideBar *Container() const { return m_sideBar; }

  // ---- the menu
  static QString MenuFile();
  // Reads the menu definition file into cdsAttivazioni, makes the commands and
  // fills the "Tabelle" tree.
  void LoadAttivazioni(QTreeWidget *tabelle);
  // The side bar and the menus; the "Tabelle" tree goes into its page. Tells
  // what of the menu file was left out.
  void BuildMenu(QTreeWidget *tabelle);
  QStringList MenuProblems() const { return m_problems; }
  TZqClientDataSet *Attivazioni() const { return cdsAttivazioni; }
  // Runs the command of a node of the "Tabelle" tree.
  void RunTreeNode(QTreeWidgetItem *node);
  // The window classes of the program, built or still to come: a menu entry
  // naming any other class is a mistake of the menu file.
  static bool IsKnownClass(const QString &className);
  // Names of the commands that only say that they are not available yet.
  QStringList NotAvailableCommands() const;

  // ---- what the program offers the subsystems' commands
  TdmZqAttivazioni &Registro() override { return *this; }
  void CheckNoChildOpen() override;
  bool CheckAnnoAbilitato() override;
  // The support view: the report tree of "Stampe" shows every report of the
  // database ("Solo le stampe del programma" switched off). It shows the
  // database in the caption, "Aggiorna report" and the bridge program of the
  // years after 2010.
  bool IsExtendedMode() const override;
  void SetTabellaCaption(QWidget *form) override;
  bool EseguiProcedura(const QString &fileName) override;
  // The report tree of the "Stampe" page (made by BuildMenu when the menu has
  // the page and its report command xarzunCompensi).
  TZqRptTree *ReportTree() const { return m_reportTree; }
  // The table frames of the "Tabelle" page: one host window per frame class.
  void OpenTabella(TZqAttForm &item, bool &goOn);
  // The launcher of the procedure runner (xasTarnix).
  TZqAttShell *Tarnix() const { return xasTarnix; }

  // ---- start-up and the year
  void StartUp();
  void LoadAnno();
  // The print date of the reports: today, or the date chosen in the parameters.
  void SetDataStampe();
  QDate DataStampe() const { return m_dataStampe; }
  // Makes the year ready: prepared (its "AGG" procedure), then brought up to date.
  // Prepares the year and runs its pending steps; false (and said) when the year
  // cannot be opened.
  bool CheckAnno(int anno);
  // Runs the year's numbered steps above its level, once each, in order; true
  // when the level advanced.
  bool RunAggiornamenti(int anno);
  // The code tables ("Mansioni", "Insegnamenti", "Uffici", "Dipartimenti")
  // still without their unique key: one whose codes are unique now gets it;
  // one that gives a code to two rows is named, with the code, to be mended.
  void ControllaCodiciTabelle();
  enum class TEsito { Eseguito, Assente, Fallito };
  // One step: done (Eseguito) only when its procedure file and its follow-up
  // both succeeded, or when its question was answered No.
  TEsito RunAggiornamentoAnno(int anno, int passo);
  // Runs the year's procedure file "<anno>_<name>.ufp": missing, run, or
  // failed (the failure is told, naming the file and the failing statement).
  TEsito RunYearFile(int anno, const QString &name);
  // The "Parametri" command.
  void xafParamsBeforeExecute();
  void xafParamsAfterExecute(int previousAnfId);
  // At start: a roll-over whose staff copy was cut short is offered to be
  // completed now (or the office is told how to complete it later).
  void RiprendiPassaggioAnno();

  // The accounting command module (made with the registry) and the
  // parameters module of the registry.
  TdmZunAttOru *AttOru() const { return m_attOru; }
  TdmZunParams *Params() const;

private:
  // The program's own window classes and each subsystem's commands.
  void registerCommands();
  void addFallbackCommands();
  void readMenuFile();
  bool openMenuFile();
  void readPages();
  void readEntry();
  void placeImages(const QString &image, const QString &treeImage, bool treeOk, int menuId);
  TZqAttItem *makeItem(const QString &kind, const QString &name);
  void installHandlers();
  void loadTabelleTree(QTreeWidget *tabelle);
  void buildReportTree();
  bool runProcedureFile(const QString &fileName, TEsito &esito);

  TZqSideBar *m_sideBar = nullptr;
  TZqClientDataSet *cdsAttivazioni;
  TZqAttShell *xasTarnix = nullptr;
  TdmZunAttOru *m_attOru;
  QPointer<QObject> m_params, m_previousParams; // TdmZunParams
  QStringList m_problems;
  QStringList m_images, m_treeImages;
  QPointer<TZqRptTree> m_reportTree;
  QDate m_dataStampe;
};

extern TdmzunAttivazioni *dmzunAttivazioni;
