#pragma once
// An edit of a key field whose value is one of the rows of a search statement
// (the statement of the search window: "##WHERE##", "ORDER BY ##ORDERBY##",
// column 0 the key; by default column 1 the code and column 2 the
// description). It shows the code of the key that the field holds and the
// description beside it; the user types a code and leaves the edit, or chooses
// a row in the search window that the button opens (created by class name when
// one is set). A code that no row has is refused with EZqError naming the code
// and the field; nothing is written.
//
// A statement may put its columns in another order (a list of trips shows the
// departure first): the edit is told which column is the code and which ones
// make the description, and the columns it sets up (caption, width, searchable,
// order) are the ones its search window shows.

#include "ZqDataSource.h"
#include "ZqSearch.h"

#include <QWidget>
#include <functional>

class QIcon;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QToolButton;
class TZqConnection;
class TfmZqSearch;

class TZqDBLookupEdit : public QWidget, public TZqDataControl {
  Q_OBJECT
public:
  explicit TZqDBLookupEdit(QWidget *parent = nullptr);
  TZqDBLookupEdit(TZqDataSource *source, const QString &field, QWidget *parent = nullptr);
  ~TZqDBLookupEdit() override;

  // The search statement, and the window that shows it (registered class
  // name; empty: the framework's search window) with its width.
  QString SearchSQL;
  QString SearchClass;
  int SearchWidth = 600;
  // Asked for the statement each time it is needed, instead of SearchSQL.
  std::function<QString()> OnGetSearchSql;
  // Prepares the search window (columns, filters) before it shows.
  std::function<void(TfmZqSearch *)> OnSearchPrepare;
  // The statement's column typed in the edit, and those shown beside it
  // (joined by a blank; a date as dd/mm/yyyy).
  int CodeColumn = 1;
  QList<int> DescriptionColumns{2};
  // The columns of the search window, set on it before OnSearchPrepare runs;
  // none set: the window shows every column with its name.
  void SetColumn(int index, const QString &caption, int width, bool indexed, bool visible,
                 const QString &orderField = QString());
  TfmZqSearch::Column ColumnDef(int index) const { return m_columns.value(index); }
  void ClearColumns() { m_columns.clear(); }
  // Key presses and releases in the edit; true when the handler took the key.
  std::function<bool(QKeyEvent *)> OnKeyPress, OnKeyRelease;

  void SetConnection(TZqConnection *connection) { m_conn = connection; }
  QString CurrentSearchSql() const;
  bool ReadOnly() const { return m_readOnly; }
  void SetReadOnly(bool readOnly);
  void SetSearchIcon(const QIcon &icon);

  QLineEdit *Edit() const { return m_edit; }
  QToolButton *Button() const { return m_button; }
  QString Description() const;
  // What the look-up shows for a key (its description, else its code), for
  // the rows the edit is not on; the key itself when the look-up cannot say.
  QString TextOf(const QVariant &key) const;

  void Refresh() override;
  void UpdateRecord() override;
  bool IsValueValid(QString *message = nullptr) const override;
  QWidget *Widget() override { return this; }

  // Opens the search window; the key of the row chosen goes into the field.
  // False when nothing was chosen or the field cannot be written.
  bool Search();
  // Typing a code as the user does (tests and scripted input).
  void TypeText(const QString &text);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  struct Row {
    QVariant key;
    QString code, description;
  };
  // The row whose key (byCode false) or code (byCode true) is the value.
  bool find(bool byCode, const QVariant &value, Row &row) const;
  QStringList columnNames(const QString &inner) const;
  QString invalidCode(const QString &code) const;
  static QString shown(const QVariant &value);
  void edited();

  QLineEdit *m_edit;
  QToolButton *m_button;
  QLabel *m_description;
  TZqConnection *m_conn = nullptr;
  QMap<int, TfmZqSearch::Column> m_columns;
  mutable QString m_namesSql;
  mutable QStringList m_names;
  bool m_readOnly = false;
  bool m_pending = false;
  bool m_refreshing = false;
};

class TZqDBGrid;
// A grid on the same records as look-up edits shows, in each look-up's column,
// what the look-up shows (the name of a fund, never its id): every look-up
// edit under `root` bound to the grid's data source.
void zqShowLookupsInGrid(TZqDBGrid &grid, const QWidget &root);
