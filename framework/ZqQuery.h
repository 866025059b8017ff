#pragma once
// A statement on the shared connection with named parameters (":NAME"), bound
// by name whatever the letter case. Values are always bound, never formatted
// into the text.

#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class TZqConnection;
class TZqClientDataSet;

class TZqQuery {
public:
  explicit TZqQuery(TZqConnection *connection = nullptr); // nullptr: global connection
  ~TZqQuery();
  // A query owns its prepared statement: never shared by a copy.
  TZqQuery(const TZqQuery &) = delete;
  TZqQuery &operator=(const TZqQuery &) = delete;
  void SetSQL(const QString &sql);
  const QString &SQL() const { return m_sql; }
  // Parameter names in order of first appearance, upper-case.
  const QStringList &ParamNames() const { return m_names; }
  bool HasParam(const QString &name) const;
  void SetParam(const QString &name, const QVariant &value); // EZqError when the text has no such parameter
  void SetParamIfPresent(const QString &name, const QVariant &value);
  // By position in ParamNames(): what a caller that maps its values to the
  // parameters once uses for every execution, with no name to look up.
  void SetParamAt(int index, const QVariant &value) { m_values[index] = value; }
  const QVariant &ParamAt(int index) const { return m_values[index]; }
  QVariant Param(const QString &name) const;
  void ClearParams();

  // Runs the statement; EZqDatabaseError with the engine's message.
  void Exec();
  // The next row; false at the end. A fetch the engine refuses is an
  // EZqDatabaseError, never an early end.
  bool Next();
  QVariant Value(int i) const;
  QVariant Value(const QString &column) const;
  int RowsAffected() const;
  QSqlQuery &Raw() { return m_query; }
  // Done with the rows of this execution: inside a transaction the prepared
  // statement goes back to the connection, where another query of the same
  // text takes it instead of preparing its own; the next Exec takes it again
  // (or prepares anew). Values of the last row are no longer readable. Done
  // by itself once the rows are all read (OpenInto, Next at the end). A write
  // keeps its statement: handing it back after every row costs more than it
  // saves.
  void Release();

  // Runs a SELECT and loads its rows into the dataset (field definitions from
  // the columns when the dataset has none).
  void OpenInto(TZqClientDataSet &target);

  // Converts a driver value to the value a field of our types holds.
  static QVariant FromDriver(const QVariant &v, int fieldType);
  // Converts a value for binding (Currency as exact text, booleans as 0/1).
  static QVariant ToDriver(const QVariant &v);
  // The statement text with ":NAME" replaced by "?" and the names in order of use;
  // literals, quoted identifiers and comments are left alone.
  static QString Positional(const QString &sql, QStringList &namesInOrder);

private:
  void prepare();
  // Hands a statement prepared inside a transaction back to the connection.
  void release();
  // The result columns of the prepared statement, asked of the driver once per
  // preparation: the Firebird driver reads the catalogue for every scaled
  // numeric column each time it builds a record.
  const QSqlRecord &record() const;
  int outputColumns();
  TZqConnection *m_conn;
  QSqlQuery m_query;
  mutable QSqlRecord m_record;
  mutable bool m_recordValid = false;
  int m_outputColumns = -2; // -2 not asked yet, -1 unknown
  int m_rowsAffected = -1;  // of the last statement run, kept when it was lent back
  QString m_sql;
  QString m_positional;
  QStringList m_order;       // name of each '?', in order
  QVector<int> m_orderIndex; // per '?', its index into m_names
  QStringList m_names;
  QVector<QVariant> m_values; // by index into m_names
  // Per '?', whether the engine refuses a null there, and whether an amount
  // goes there as a number (a scaled 64-bit column, which the driver fills
  // from a double whatever it is given): asked once per preparation, and only
  // when a null or an amount is bound.
  QVector<bool> m_notNull;
  QVector<bool> m_amountAsNumber;
  bool m_described = false;
  void describe();
  bool m_ddl = false;
  bool m_runsCode = false; // EXECUTE BLOCK or PROCEDURE: may write, rows or not
  QString m_written;       // the one table a plain write changes, if known
  bool m_prepared = false;
  quint64 m_serial = 0; // the transaction the statement was prepared in (0: outside any)
};

// Fills the list with the first column of every row of a SELECT run on the
// connection (nullptr: the global one), in the order of the rows; a null value
// gives an empty text. The list is replaced only when the whole statement ran:
// a failure (EZqDatabaseError with the engine's message) leaves it as it was.
void LoadEnumValues(QStringList &list, const QString &sql, TZqConnection *connection = nullptr);
