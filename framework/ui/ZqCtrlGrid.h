#pragma once
// A control grid: one panel of controls per record, RowCount panels one under
// the other, with a scroll bar over the records. The frame builds a panel's
// controls in the panel factory, bound to the row's own data source (which
// shows that row's record); a click in a panel, or Tab into it, makes its
// record current, and editing a control edits that record.

#include <QWidget>
#include <functional>

class QScrollBar;
class QVBoxLayout;
class TZqClientDataSet;
class TZqDataSource;

class TZqCtrlGrid : public QWidget {
  Q_OBJECT
public:
  explicit TZqCtrlGrid(QWidget *parent = nullptr);

  void SetDataSource(TZqDataSource *source);
  TZqDataSource *DataSource() const { return m_source; }

  using PanelFactory = std::function<void(QWidget *panel, TZqDataSource *rowSource)>;
  void SetPanelFactory(PanelFactory factory);

  int RowCount() const { return m_rows; }
  void SetRowCount(int rows);
  int PanelHeight() const { return m_panelHeight; }
  void SetPanelHeight(int height);
  // A row height other than the panel's (0: the panel's).
  int Tag = 0;

  int TopRow() const { return m_top; }
  void SetTopRow(int row);
  QWidget *Panel(int index) const;
  TZqDataSource *RowSource(int index) const;
  // The controls of every panel write the text they hold (before a post:
  // they are bound to the panels' own sources, not to the grid's).
  void UpdateRecords();
  // The first control of panel `index` that takes typing, in Tab order.
  QWidget *FirstField(int index) const;
  // The focus on the current record's first field.
  void FocusCurrentRow();

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  // Both only ask: the panels are built again, or shown for the records, by
  // settle, once the building under way (if any) is over.
  void rebuild();
  void sync();
  void settle();
  void buildPanels();
  void showRows();
  TZqClientDataSet *dataSet() const;
  int panelOf(const QObject *watched) const;
  // Makes `row` (of the rows shown) current; false when the record that was
  // current refused to leave, told in one box.
  bool goToRow(int row);

  TZqDataSource *m_source = nullptr;
  PanelFactory m_factory;
  QVBoxLayout *m_panelsLayout;
  QScrollBar *m_scroll;
  QList<class QFrame *> m_panels;
  QList<TZqDataSource *> m_rowSources;
  int m_rows = 3;
  int m_panelHeight = 54;
  int m_top = 0;
  bool m_refusing = false; // a refusal's box is due or open
  bool m_settling = false;
  bool m_rebuildDue = false;
  bool m_syncDue = false;
};
