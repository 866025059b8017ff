#pragma once
// The search window over a statement: the rows of the statement in a grid,
// narrowed while the user types the beginning of a value in the column chosen
// for the search, ordered by a column; the key of the chosen row (the
// statement's first column) is the result.
//
// The statement may carry "##WHERE##" (a condition of its own goes there; the
// window puts "1=1") and ends with "ORDER BY ##ORDERBY##" (the window orders
// by the column chosen). Column n of the window is column n of the statement
// (0 is the key, hidden); what the user types is always bound as a parameter.

#include "ZqOkCancDlg.h"

#include <QSet>
#include <QStringList>
#include <QVariant>

class QComboBox;
class QLineEdit;
class QTableView;
class QTimer;
class TZqClientDataSet;
class TZqConnection;

class TfmZqSearch : public TfmZqOkCancDlg {
  Q_OBJECT
public:
  struct Column {
    QString caption;
    int width = 0;
    bool indexed = false; // the user can search on it
    bool visible = true;
    QString orderField; // ordered by this field instead of the column's own
    bool set = false;
  };

  explicit TfmZqSearch(QWidget *parent = nullptr);
  ~TfmZqSearch() override;

  void SetConnection(TZqConnection *connection) { m_conn = connection; }
  void SetSQL(const QString &text) { m_sql = text; }
  QString SQL() const { return m_sql; }
  void SetColumn(int index, const QString &caption, int width, bool indexed, bool visible,
                 const QString &orderField = QString());
  Column ColumnDef(int index) const { return m_columns.value(index); }
  void ClearColumns() { m_columns.clear(); }
  void SetCurrentId(const QVariant &id) { m_currentId = id; }
  void SetSearchWidth(int width);

  // Loads the rows (the first time, all of them); then Search narrows them.
  void Open();
  void Search(const QString &value);
  QString SearchText() const;
  // The column searched and ordered by.
  void SetSearchColumn(int index);
  int SearchColumn() const { return m_searchColumn; }
  // The statement run for a value typed: none (0), or the beginnings of the
  // value that a row may have, any of them (parameters ZQVALORE, ZQVALORE2 ..).
  QString BuildSql(int values) const;
  // The beginnings of a date shown dd/mm/yyyy that the text typed stands for;
  // empty when the text is not the start of such a date.
  static QStringList DatePrefixes(const QString &typed);
  // The caption of a column nobody captioned, read from its name as the
  // schema spells names (type letter, table code, what it holds): the
  // office never reads "SSCNTDESCS".
  static QString CaptionOfName(const QString &name);

  TZqClientDataSet *Rows() const { return m_rows; }
  QTableView *Grid() const { return grSearch; }
  void SelectRow(int row);
  // The key of the chosen row; null when none.
  QVariant Result() const { return m_result; }
  // Shows the window modally; true when a row was chosen with "OK".
  bool Execute();

protected:
  bool CanAccept() override;
  void showEvent(QShowEvent *event) override;

private:
  void load(const QString &value);
  void applyColumns();
  QString columnName(int index) const;

  TZqConnection *m_conn = nullptr;
  QString m_sql;
  QMap<int, Column> m_columns;
  QVariant m_currentId;
  QVariant m_result;
  int m_searchColumn = 1;
  QStringList m_names;         // column names of the statement
  QSet<QString> m_dateColumns; // those that hold dates
  TZqClientDataSet *m_rows;
  QComboBox *cbCampo;
  QLineEdit *edValore;
  QTableView *grSearch;
  QTimer *m_typing;
  bool m_opened = false;
};
