#pragma once
// The report tree of a program: the folders of the report layer
// (TYRFO_CARTELLE) with the reports stored in them (TYRPT_REPORT); a double
// click or Enter on a report asks for it to be run.
//
// Its view has one flag the user switches from the tree's context menu, "Solo
// le stampe del programma": on (the office's view) the tree shows the folders
// given to the program's application (TYAPVRFO_APPCARTELLE), with the folders
// above them, and the reports by their caption; off (the support view) it
// shows every folder and report of the database, each report with its id.

#include <QSet>
#include <QString>
#include <QTreeWidget>

#include <functional>

class QAction;

class TZqRptTree : public QTreeWidget {
  Q_OBJECT
public:
  explicit TZqRptTree(QWidget *parent = nullptr);

  // The application whose folders the office's view shows, by its code in
  // TYAPP_APPLICATION ("ZUN").
  void SetApplication(const QString &appCode) { m_appCode = appCode; }
  QString Application() const { return m_appCode; }

  bool SoloApplicazione() const;
  // Switches the flag as the context menu does: the tree is read again.
  void SetSoloApplicazione(bool on);
  QAction *SoloApplicazioneAction() const { return m_solo; }

  // The reports the program keeps out of the tree, in either view, asked
  // afresh at every reading (a report may depend on the school's data).
  void SetHiddenReports(std::function<QSet<int>()> hidden) { m_hidden = std::move(hidden); }

  // Reads folders and reports again from the global connection.
  void Reload();
  // The report of a node, 0 for a folder.
  static int ReportId(const QTreeWidgetItem *node);
  // The node of a report, null when the view does not show it.
  QTreeWidgetItem *FindReport(int id) const;
  // The width its longest title needs, indentation included.
  int TitlesWidth() const;
  // Wide enough for every title whole.
  QSize sizeHint() const override;

signals:
  void ViewChanged();
  void ReportChosen(int id);

private:
  QString m_appCode;
  QAction *m_solo;
  std::function<QSet<int>()> m_hidden;
};
