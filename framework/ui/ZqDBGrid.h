#pragma once
// A grid over a data source: one row per record, one column per visible field
// (caption, width and format from the field definitions). The selected row is
// the dataset's current record both ways; typing in a cell edits the record,
// which is posted when the user moves to another row.

#include "ZqDataSource.h"

#include <QAbstractItemDelegate>
#include <QColor>
#include <QHash>
#include <QPointer>
#include <QTableView>
#include <functional>

class TZqDataSetModel;

// A field's width in characters (what a grid lays out) from a width in pixels,
// as the layouts of tables, lists and pickers give it: eight pixels a character.
constexpr int zqCharsFromPixels(int pixels) {
  return (pixels + 7) / 8;
}

class TZqDBGrid : public QTableView, public TZqDataControl {
  Q_OBJECT
public:
  explicit TZqDBGrid(QWidget *parent = nullptr);
  TZqDBGrid(TZqDataSource *source, QWidget *parent = nullptr);
  ~TZqDBGrid() override;

  void Refresh() override;
  QWidget *Widget() override { return this; }

  void SetReadOnly(bool readOnly);
  bool ReadOnly() const { return m_readOnly; }
  // Colour of the cells' text (invalid: the style's).
  void SetTextColor(const QColor &color);
  // Column of a field, -1 when not shown.
  int ColumnOfField(const QString &field) const;
  // The delegate that shows and edits one field, in whichever column the field
  // is shown: the columns move as fields are shown or hidden, the delegate
  // follows its field (nullptr: the grid's own again). The grid does not own it.
  void SetFieldDelegate(const QString &field, QAbstractItemDelegate *delegate);
  // The text a field's cells show, from the field's value (a look-up's name
  // for its key); editing the cell is unchanged. Read once per value while
  // the grid's rows stay the same.
  void SetFieldText(const QString &field, std::function<QString(const QVariant &)> text);
  // The text a cell shows.
  QString CellText(int row, int column) const;
  // Moves the dataset to a row, as a click does.
  void SelectRow(int row);
  int VisibleRowCount() const;

  // The first `count` columns stay in place when the grid scrolls sideways
  // (0: none). They are drawn by a view laid over the grid's left edge that
  // shares its model and selection and follows its rows; they are for reading
  // (no editor opens in them).
  void SetFixedColumns(int count);
  int FixedColumns() const { return m_fixedCount; }
  QTableView *FixedView() const { return m_fixed; }

  void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
  // Opens the cell's editor (the protected overload below places it).
  using QTableView::edit;

  // The width that shows every visible column whole without a sideways
  // scroll: the frame, the row numbers, the columns, and room for the
  // vertical scroll bar (rows may be added once the grid shows).
  int WidthForColumns() const;

protected:
  void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
  // A typed cell that its field refuses (a text too long, a figure out of range,
  // a value not of its kind) is said with the field's message, never dropped
  // without a word. The message waits until the editor is closed and the key
  // or click that confirmed it is over: a message box's own event loop inside
  // the commit takes the focus from the editor, which the view then closes a
  // second time and deletes under the commit still running. The cell stays
  // the current one (Tab does not move on from a refused cell).
  void commitData(QWidget *editor) override;
  void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
  void resizeEvent(QResizeEvent *event) override;
  void updateGeometries() override;
  // F2 on an editable cell opens its editor: the grid takes the key before a
  // window's shortcut of the same key (the frames' "Modifica", which only
  // puts the record in edit) so that the cell really opens. Not on a fixed
  // column, whose cells are read in the view laid over them.
  bool event(QEvent *event) override;
  // An open editor stands where the office sees its cell: right of the fixed
  // columns and within the viewport, however wide the column, so that none
  // opens hidden under the fixed columns or with its end (a list's arrow)
  // out of view.
  bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
  void updateEditorGeometries() override;
  void scrollContentsBy(int dx, int dy) override;
  // Tab moves from cell to cell; Ctrl+Tab (Ctrl+Shift+Tab back) leaves the
  // grid for the next control of the window, and so does Tab from the last
  // cell (Shift+Tab from the first) of a grid for reading, so that the
  // keyboard never stays caught in it.
  void keyPressEvent(QKeyEvent *event) override;

private:
  // The current cell is the last (forward) or the first one that Tab reaches.
  bool atTabEnd(bool forward) const;
  // The focus on to the next (previous) control of the window, past the grid.
  void leave(bool forward);
  void updateFixed();
  void placeFixed();
  int fixedWidth() const;
  void fitEditors();
  void attach();
  void followCursor();
  // Moves the dataset to a row; a refused move leaves the grid on the cursor's row.
  void moveTo(int row, bool fromView);
  void showCursorRow();
  void applyWidths();
  void applyDelegates();
  void forgetFieldTexts();
  void showRefusal();
  TZqDataSetModel *m_model = nullptr;
  // The field's message of the cell refused at the last commit.
  struct Refusal {
    QString message;
  };
  Refusal m_refusal;
  bool m_refusalQueued = false;
  QHash<QString, QPointer<QAbstractItemDelegate>> m_fieldDelegates; // by field name, upper case
  bool m_readOnly = false;
  bool m_following = false;
  QColor m_textColor;
  QTableView *m_fixed = nullptr;
  int m_fixedCount = 0;
  QMetaObject::Connection m_fixedReset;
};

// Widens a window as it is shown so that the grid in it shows every column
// whole, within its screen's available width less 20 pixels; never narrows
// it. Call it from the window's show event, before the dialog places itself.
void zqWidenForColumns(QWidget &window, const TZqDBGrid &grid);
