#pragma once
// A grouped summary grid over client datasets, for the read-only summaries the
// office looks at (counts and totals by category, by month, ...). The grid
// holds views, one per tab on its left; a view groups its dataset's rows on
// one or more levels, shows a summary in each group row, in a group footer and
// in the grid footer, and lets the user collapse and expand its groups. The
// look comes from a style sheet of named elements.
//
// What a view shows is also given as lines (TZqGridLine), so that the exports
// write what the screen holds: the groups as they are collapsed on screen, or
// every group expanded.

#include "ZqDataSet.h"

#include <QColor>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <QWidget>

#include <memory>
#include <vector>

class QLabel;
class QStandardItem;
class QStandardItemModel;
class QTabWidget;
class QTreeView;
class QModelIndex;

enum class TZqSummaryKind { Count, Sum };

// A summary over a field: its kind and its display format, a number picture
// with an optional text before and after it ("Totale = 0", "Spesa = #,##0.00").
struct TZqGridSummary {
  QString field;
  TZqSummaryKind kind = TZqSummaryKind::Count;
  QString format;
};

// The elements of a grid that a style colours.
enum class TZqGridElement {
  Background,
  Content,
  ContentEven,
  ContentOdd,
  Indicator,
  Inactive,
  IncSearch,
  GroupByBox,
  Selection,
  FilterBox,
  Footer,
  Group,
  Header,
  Preview
};

struct TZqGridStyle {
  QString name;
  QColor color;     // background; invalid: the platform's
  QColor textColor; // invalid: the platform's
};

struct TZqGridStyleSheet {
  QString caption;
  QHash<TZqGridElement, TZqGridStyle> styles;
  // The style of an element; an empty one when the sheet does not set it.
  TZqGridStyle Style(TZqGridElement element) const { return styles.value(element); }
};

// One group of a view, with the rows it holds (dataset rows in the view's order).
struct TZqGridNode {
  int level = 0; // 0: a group of the first grouping field
  QString field;
  QVariant value;
  QString valueText;
  QVector<int> rows;
  std::vector<std::unique_ptr<TZqGridNode>> children;
  bool expanded = false;
};

// A line of a view as exported: the column header, a group row, a data row,
// the footer of a group or of the grid. Values stay typed: numbers are
// numbers, with the picture they are shown with.
struct TZqGridLine {
  enum Kind { Header, Group, Data, GroupFooter, Footer };
  Kind kind = Data;
  int level = 0;          // outline depth: 0 for the first groups' rows
  bool hidden = false;    // under a collapsed group
  bool collapsed = false; // a group row whose group is collapsed
  QVector<QVariant> values;
  QStringList texts;     // as shown
  QStringList formats;   // the number picture of a numeric cell, empty otherwise
  QVector<bool> numeric; // the cell holds a number
};

class TZqGridView {
public:
  TZqGridView(const QString &caption, TZqClientDataSet *dataSet) : Caption(caption), DataSet(dataSet) {}

  QString Caption;
  TZqClientDataSet *DataSet;    // not owned
  QStringList GroupFields;      // outer to inner, each ascending
  QStringList DescendingGroups; // the grouping fields whose groups go from the highest value down
  QStringList Columns;          // the fields shown, in order
  QString SortField;            // order of the rows inside their group
  bool SortDescending = false;
  // Summaries shown in each group row, in each group's footer and in the grid's footer.
  QVector<TZqGridSummary> GroupSummaries;
  QVector<TZqGridSummary> GroupFooterSummaries;
  QVector<TZqGridSummary> FooterSummaries;
  // A group's footer is shown while the group is expanded.
  bool GroupFooters = true;
  // Fields the user may not group, filter or focus on.
  QStringList Fixed;

  // Groups the dataset's visible rows anew (every group collapsed).
  void Build();
  const std::vector<std::unique_ptr<TZqGridNode>> &Groups() const { return m_groups; }
  // The rows outside any group when the view is not grouped, in order.
  const QVector<int> &Rows() const { return m_rows; }
  void CollapseAll();
  void ExpandAll();

  // The caption of a column: the field's label, or its name.
  QString ColumnCaption(int column) const;
  QString ColumnCaptionOf(const QString &field) const;
  // A summary's value over rows of the dataset, and its text.
  double SummaryValue(const TZqGridSummary &summary, const QVector<int> &rows) const;
  QString SummaryText(const TZqGridSummary &summary, const QVector<int> &rows) const;
  QVector<int> AllRows() const;

  // The lines of the view: as shown (collapsed groups hide what they hold) or
  // with every group expanded. `all` keeps the hidden lines, marked hidden.
  QVector<TZqGridLine> Lines(bool expandAll, bool keepHidden) const;

private:
  void addNodeLines(const TZqGridNode &node, bool expandAll, bool keepHidden, bool parentHidden,
                    QVector<TZqGridLine> &out) const;
  TZqGridLine dataLine(int row, int level, bool hidden) const;
  TZqGridLine summaryLine(TZqGridLine::Kind kind, const QVector<TZqGridSummary> &summaries, const QVector<int> &rows,
                          int level, bool hidden) const;
  bool isNumericField(const QString &field) const;
  std::vector<std::unique_ptr<TZqGridNode>> m_groups;
  QVector<int> m_rows;
  mutable QVector<int> m_columnFields; // the field of each column, found once per Lines
};

// The grid: its views as tabs on the left, each a tree of its groups over a
// footer line. Its object name is how frames find it.
class TZqGroupGrid : public QWidget {
  Q_OBJECT
public:
  explicit TZqGroupGrid(QWidget *parent = nullptr);
  ~TZqGroupGrid() override;

  // Adds a view (the grid owns it) and shows it on its tab.
  TZqGridView *AddView(std::unique_ptr<TZqGridView> view);
  int ViewCount() const { return int(m_views.size()); }
  TZqGridView *View(int i) const { return m_views.at(size_t(i)).get(); }
  TZqGridView *CurrentView() const;
  int CurrentIndex() const;
  void SetCurrentIndex(int i);
  // Builds every view again from its dataset and shows it.
  void Refresh();
  // Collapses (expands) every group of every view.
  void CollapseAll();
  void ExpandAll();
  // Expands or collapses one group of a view as a click on its row does.
  void SetExpanded(int view, const TZqGridNode *node, bool expanded);

  void SetStyleSheet(const TZqGridStyleSheet &sheet);
  const TZqGridStyleSheet &GridStyleSheet() const { return m_sheet; }

  QTreeView *Tree(int view) const;
  QLabel *FooterLabel(int view) const;

private:
  struct Page;
  void fill(int view);
  void applyStyle(int view);
  void fitColumns(int view);
  void syncExpanded(int view, const QModelIndex &index, bool expanded);
  std::vector<std::unique_ptr<TZqGridView>> m_views;
  std::vector<std::unique_ptr<Page>> m_pages;
  QTabWidget *m_tabs;
  TZqGridStyleSheet m_sheet;
};
