#pragma once
// The report module: layouts kept in the database by numeric id under the
// folders of the report tree, imported from the definitions file delivered
// beside the program; the report datasets that layouts name by component
// name, each with its selection window and the hooks around it; and the run
// of a report to a preview window, a printer or a PDF file.
//
// A report run: the layout is read by id; for each registered report dataset
// the layout reads that shows a selection window, the window is created by
// its class name, the before-selection hook prepares it (it may set the
// window to cancel or to pass through), the window is shown, the
// after-selection hook reads it; a window not closed with OK stops the
// report silently. Then the datasets are opened where asked and the layout is
// rendered, unless there is nothing to print: a report module said so
// (NienteDaStampare), or the layout's master bands have no record. Then the
// office is told "Niente da stampare!" and the run gives 0 pages, whatever
// its destination. At the end, whatever happened, the datasets are closed where
// asked, every dataset of the report modules whose Tag is not 1 is closed,
// and the end-of-report hook runs.
//
// The module itself needs no widgets: the preview window and the printer
// dialog come from a presenter that the program installs (framework/ui).

#include "ZqRptEngine.h"

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class TZqClientDataSet;
class TZqConnection;

// A selection window shown before a report (the employees to print). The
// windows are created by class name. The before-selection hook may decide
// that the window is not needed: cancelled, the report stops; skipped, the
// report goes on with no choice made; either way the window never shows.
class TZqRptSelectForm {
public:
  virtual ~TZqRptSelectForm() = default;
  void CancelSelection() { m_cancel = true; }
  void SkipSelection() { m_skip = true; }
  bool SelectionCancelled() const { return m_cancel; }
  bool SelectionSkipped() const { return m_skip; }
  // IDCANCEL when cancelled, IDOK when skipped, else what the window gives.
  int Execute();
  int ModalResult() const { return m_result; }

protected:
  // Shows the window modally; IDOK or IDCANCEL.
  virtual int ShowModal() = 0;

private:
  bool m_cancel = false;
  bool m_skip = false;
  int m_result = 0;
};

using TZqRptSelectFormFactory = std::function<std::unique_ptr<TZqRptSelectForm>()>;
// Registers a selection window class by name (letter case ignored).
void zqRegisterRptSelectForm(const QString &className, TZqRptSelectFormFactory factory);
void zqUnregisterRptSelectForm(const QString &className);
// EZqError "Finestra di selezione ... non registrata" when the name is unknown.
std::unique_ptr<TZqRptSelectForm> zqCreateRptSelectForm(const QString &className);

// A dataset that layouts name by its component name (the object name).
class TZqfrDBDataSet : public QObject {
  Q_OBJECT
public:
  TZqfrDBDataSet(const QString &componentName, QObject *owner = nullptr);
  ~TZqfrDBDataSet() override;

  TZqClientDataSet *DataSet = nullptr; // what the report iterates
  TZqRptDataSource *Source = nullptr;  // or a source of another kind (not owned)
  QString SelectForm;                  // class name of the selection window
  bool ShowSelectForm = false;
  bool DoAfterSelect = true;   // call OnAfterSelectForm
  bool OpenDataSource = true;  // open DataSet before the report
  bool CloseDataSource = true; // close DataSet after the report
  using SelectHook = std::function<void(TZqfrDBDataSet &, TZqRptSelectForm *)>;
  SelectHook OnBeforeSelectForm;
  SelectHook OnAfterSelectForm;

  // The source the renderer reads: Source, or an adapter over DataSet.
  TZqRptDataSource *ReportSource();

private:
  std::unique_ptr<TZqRptDataSource> m_adapter;
  TZqClientDataSet *m_adapted = nullptr;
};

// Report information shared by every report: the print date.
class TZqRptAggregateInfo {
public:
  // The date printed on reports; today until one is set.
  static QDate DataStampe();
  // An invalid date goes back to today.
  static void SetDataStampe(const QDate &date);
};

// What the program's window layer does for reports.
class TZqRptPresenter {
public:
  virtual ~TZqRptPresenter() = default;
  // Shows the rendered pages (zoom, pages, print, save as PDF); returns when
  // the window closes.
  virtual void Preview(const TZqRptMemorySink &document, int mode) = 0;
  // Gets a printer (asking the user when `ask`), then calls `render` with a
  // sink that paints on it. False when the user gave up.
  virtual bool Print(const QString &title, const QString &printerName, bool ask,
                     const std::function<int(TZqRptPageSink &)> &render) = 0;
};
void zqSetRptPresenter(TZqRptPresenter *presenter);
TZqRptPresenter *zqRptPresenter();

struct TZqRptDefinition {
  int id = 0;
  QVariant folder; // null when the definition has none
  QString description;
  int version = 0;
  QString note;
  QByteArray layout;
  QByteArray variables;
};

class TdmZqRptFR : public QObject {
  Q_OBJECT
public:
  explicit TdmZqRptFR(QObject *parent = nullptr, TZqConnection *connection = nullptr);
  ~TdmZqRptFR() override;

  // The functions and variables the program adds to every report.
  TZqRptHandlers &Handlers() { return m_handlers; }

  // ---- layouts in the database
  // EZqError "Report %1 non trovato" when the id is not stored.
  TZqRptDefinition ReadDefinition(int id);
  // The layout of a stored report, with its variables; parse errors name the id.
  TZqRptLayout LoadLayout(int id);
  // Writes one definition: a new id is added; a stored one is replaced when
  // the definition's version is newer (or, when forced, the same or newer).
  void WriteDefinition(const TZqRptDefinition &definition, bool forced);
  // Imports a report definitions file (a data packet with the fields
  // IYRFOID, SYRPTDESC, IYRPTVERSION, SYRPTNOTE, BYRPTREPORT, BYRPTVAR,
  // IYRPTID), all or nothing; a missing file imports nothing. Returns the
  // records read.
  int ImportReports(const QString &fileName, bool forced);
  // Folders of the report tree, and the applications that show them.
  void RegisterFolder(int folderId, const QVariant &parentId, const QString &description);
  void RegisterAppFolder(int folderId, int applicationId);
  // The stored definitions without their layouts, by id; -1 for every folder.
  QList<TZqRptDefinition> Definitions(int folderId = -1);

  // ---- report datasets
  // Replaces one of the same name of the same module; datasets of the same name
  // in other modules stay, and a layout takes those of the module it belongs to.
  void RegisterDataSet(TZqfrDBDataSet *dataSet);
  void UnregisterDataSet(TZqfrDBDataSet *dataSet);
  TZqfrDBDataSet *FindDataSet(const QString &componentName) const; // ignoring case
  // A report module: its report datasets are registered, and after every
  // report its client datasets whose Tag is not 1 are closed. Modules whose
  // object name matches an excluded pattern ("dmZunParams*") are left out.
  void AddReportModule(QObject *module);
  void RemoveReportModule(QObject *module);
  void AddExcludedModule(const QString &pattern);

  std::function<void()> OnBeginReport;
  std::function<void()> OnEndReport;

  // ---- running. Each returns the pages rendered; a report stopped by a
  // selection window, or with nothing to print, returns 0; every failure raises.
  // Previews the report stored under `id`; `mode` is handed to the presenter.
  // A run that leaves nothing to print (every row refused or skipped, no
  // page) says "Niente da stampare!" instead of opening a preview.
  int PreviewReportFromZqDB(int id, int mode);
  // Called by a report module while the report runs: whatever the layout
  // would still draw (headings, an empty form), nothing of the run is left to
  // print.
  static void NienteDaStampare();
  // Prints on the named printer (the default one when empty), asking first when `ask`.
  int PrintReportFromZqDB(int id, const QString &printerName = QString(), bool ask = false);
  // Writes a PDF file without any window (batch, tools, tests).
  int ExportReportToPdf(int id, const QString &fileName);
  // The common path: selection, rendering into the sink, closing.
  int RunLayout(const TZqRptLayout &layout, TZqRptPageSink &sink);

private:
  TZqConnection *conn() const;
  QList<TZqfrDBDataSet *> usedDataSets(const TZqRptLayout &layout) const;
  void runSelections(const QList<TZqfrDBDataSet *> &used);
  int render(const TZqRptLayout &layout, const QList<TZqfrDBDataSet *> &used, TZqRptPageSink &sink);
  void closeAfterReport(const QList<TZqfrDBDataSet *> &used);
  static bool noRecords(const TZqRptLayout &layout, const QList<TZqfrDBDataSet *> &used);
  // Begin hook and selections, then `body`, then the closing whatever happened.
  int runReport(const TZqRptLayout &layout, const std::function<int(const QList<TZqfrDBDataSet *> &)> &body);

  TZqConnection *m_connection;
  TZqRptHandlers m_handlers;
  QList<QPointer<TZqfrDBDataSet>> m_dataSets;
  QList<QPointer<QObject>> m_modules;
  QStringList m_excluded;
};

// The statement that writes one definition from its seven parameters. Its
// one "%s" receives "=" on a forced import (a stored definition of the same
// version is written again) and nothing otherwise (only a newer version
// replaces a stored one); a definition not stored yet is always added.
QString zqRptDefinitionSqlText();
QString zqRptWriteDefinitionSql(bool forced);
