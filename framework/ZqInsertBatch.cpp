#include "ZqInsertBatch.h"
#include "ZqConnection.h"
#include "ZqExceptions.h"
#include "ZqQuery.h"
#include "ZqTransactionTag.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>

// What a block needs of the INSERT: its table, its columns, what each value
// is (a parameter or a constant) and the column that types each parameter;
// and the blocks' texts made so far, by number of rows.
struct TZqInsertBatch::Shape {
  QString table;
  QStringList columns;
  QStringList values;       // per column: the constant as written, or empty for a parameter
  QVector<int> valueParam;  // per column: index into the INSERT's parameters, -1 for a constant
  QVector<int> paramColumn; // per parameter: the column whose type it takes
  mutable QHash<int, QString> texts;

  QString Text(int rows) const;
};

namespace {

// The text without its comments; literals and quoted names left as they are.
QString withoutComments(const QString &sql) {
  QString out;
  out.reserve(sql.size());
  const int n = int(sql.size());
  for (int i = 0; i < n; ++i) {
    const QChar c = sql[i];
    if (c == u'\'' || c == u'"') {
      int j = i + 1;
      while (j < n && !(sql[j] == c && !(j + 1 < n && sql[j + 1] == c)))
        j += sql[j] == c ? 2 : 1;
      out += sql.mid(i, j - i + 1);
      i = j;
    } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
      const int end = int(sql.indexOf(u'\n', i));
      i = end < 0 ? n : end;
      out += u' ';
    } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
      const int end = int(sql.indexOf(QStringLiteral("*/"), i + 2));
      i = end < 0 ? n : end + 1;
      out += u' ';
    } else {
      out += c;
    }
  }
  return out;
}

// The items of a list split at its commas, those inside brackets and literals
// left alone; false when a bracket or a literal is not closed.
bool splitList(const QString &list, QStringList &items) {
  int depth = 0, start = 0;
  const int n = int(list.size());
  for (int i = 0; i < n; ++i) {
    const QChar c = list[i];
    if (c == u'\'' || c == u'"') {
      int j = i + 1;
      while (j < n && !(list[j] == c && !(j + 1 < n && list[j + 1] == c)))
        j += list[j] == c ? 2 : 1;
      if (j >= n)
        return false;
      i = j;
    } else if (c == u'(') {
      ++depth;
    } else if (c == u')') {
      if (--depth < 0)
        return false;
    } else if (c == u',' && depth == 0) {
      items << list.mid(start, i - start).trimmed();
      start = i + 1;
    }
  }
  items << list.mid(start).trimmed();
  return depth == 0;
}

// The shape of an INSERT that a block can write; null when it is not one.
std::shared_ptr<const TZqInsertBatch::Shape> readShape(const TZqQuery &insert) {
  static const QRegularExpression form(
      QStringLiteral(
          "^\\s*INSERT\\s+INTO\\s+(\"[^\"]+\"|[A-Z_][A-Z0-9_$]*)\\s*\\(([^()]*)\\)\\s*VALUES\\s*\\((.*)\\)\\s*$"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression parameter(QStringLiteral("^:([A-Z_][A-Z0-9_$]*)$"),
                                            QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = form.match(withoutComments(insert.SQL()));
  if (!m.hasMatch())
    return nullptr;
  auto shape = std::make_shared<TZqInsertBatch::Shape>();
  shape->table = m.captured(1);
  QStringList values;
  if (!splitList(m.captured(2), shape->columns) || !splitList(m.captured(3), values) ||
      values.size() != shape->columns.size())
    return nullptr;
  const QStringList &names = insert.ParamNames();
  shape->paramColumn = QVector<int>(names.size(), -1);
  for (int c = 0; c < values.size(); ++c) {
    const QRegularExpressionMatch p = parameter.match(values[c]);
    if (p.hasMatch()) {
      const int index = int(names.indexOf(p.captured(1).toUpper()));
      if (index < 0)
        return nullptr;
      if (shape->paramColumn[index] < 0)
        shape->paramColumn[index] = c;
      shape->valueParam << index;
      shape->values << QString();
    } else {
      // A constant; an expression of parameters would need its own typing.
      QStringList unused;
      if (values[c].isEmpty() || TZqQuery::Positional(values[c], unused) != values[c] || !unused.isEmpty())
        return nullptr;
      shape->valueParam << -1;
      shape->values << values[c];
    }
  }
  if (std::find(shape->paramColumn.cbegin(), shape->paramColumn.cend(), -1) != shape->paramColumn.cend())
    return nullptr;
  return shape;
}

// A block's parameter: row and parameter of the INSERT (a name within the
// engine's 31 characters whatever the INSERT's names are).
QString blockParam(int row, int param) {
  return QStringLiteral("P%1_%2").arg(row).arg(param);
}

} // namespace

QString TZqInsertBatch::Shape::Text(int rows) const {
  auto it = texts.constFind(rows);
  if (it != texts.constEnd())
    return *it;
  const QString into = QStringLiteral("INSERT INTO %1 (%2) VALUES (").arg(table, columns.join(u", "));
  QStringList declared, body;
  for (int r = 0; r < rows; ++r) {
    for (int p = 0; p < paramColumn.size(); ++p)
      declared << QStringLiteral("%1 TYPE OF COLUMN %2.%3 = :%1").arg(blockParam(r, p), table, columns[paramColumn[p]]);
    QStringList row;
    for (int c = 0; c < columns.size(); ++c)
      row << (valueParam[c] < 0 ? values[c] : QStringLiteral(":\"%1\"").arg(blockParam(r, valueParam[c])));
    body << into + row.join(u", ") + QStringLiteral(");");
  }
  const QString text =
      QStringLiteral("EXECUTE BLOCK (%1)\nAS\nBEGIN\n%2\nEND").arg(declared.join(u",\n"), body.join(u'\n'));
  texts.insert(rows, text);
  return text;
}

namespace {

// The shapes by INSERT text, made once.
std::shared_ptr<const TZqInsertBatch::Shape> shapeOf(const TZqQuery &insert) {
  struct Known {
    std::shared_ptr<const TZqInsertBatch::Shape> shape;
  };
  static QHash<QString, Known> known;
  auto it = known.find(insert.SQL());
  if (it == known.end())
    it = known.insert(insert.SQL(), Known{readShape(insert)});
  return it->shape;
}

// The blocks prepared in the transaction open now, by text: a block's
// parameters are hundreds, and reading its text again for every registration
// would cost what batching saves. Those of an earlier transaction go when the
// next block is asked for; those of a connection already closed are never
// touched again (their statements went with it), only kept out of the way.
struct Blocks {
  TZqTransactionTag transaction;
  QHash<QString, std::shared_ptr<TZqQuery>> queries;
  std::vector<std::shared_ptr<TZqQuery>> closed;

  void Forget() {
    if (!TZqConnection::IsAlive(transaction.conn))
      for (const auto &q : std::as_const(queries))
        closed.push_back(q);
    queries.clear();
  }
};

std::shared_ptr<TZqQuery> blockQuery(TZqConnection *conn, const QString &text) {
  // Never destroyed: at the program's end the connections are gone.
  static Blocks &blocks = *new Blocks;
  if (conn->TransactionDepth() == 0) {
    auto q = std::make_shared<TZqQuery>(conn);
    q->SetSQL(text);
    return q;
  }
  if (!blocks.transaction.Is(conn)) {
    blocks.Forget();
    blocks.transaction.Set(conn);
  }
  std::shared_ptr<TZqQuery> &q = blocks.queries[text];
  if (!q) {
    q = std::make_shared<TZqQuery>(conn);
    q->SetSQL(text);
  }
  return q;
}

} // namespace

TZqInsertBatch::TZqInsertBatch(TZqQuery &insert, TZqConnection *connection, int rowsPerBlock)
    : m_insert(insert), m_conn(connection ? connection : qqoZqGlobConn), m_rowsPerBlock(std::max(1, rowsPerBlock)) {
  if (m_rowsPerBlock > 1)
    m_shape = shapeOf(insert);
}

TZqInsertBatch::~TZqInsertBatch() = default;

void TZqInsertBatch::Add() {
  if (!m_shape) {
    m_insert.Exec();
    ++m_executions;
    return;
  }
  const int n = int(m_insert.ParamNames().size());
  QVector<QVariant> row(n);
  for (int p = 0; p < n; ++p)
    row[p] = m_insert.ParamAt(p);
  m_rows.push_back(std::move(row));
  if (int(m_rows.size()) >= m_rowsPerBlock)
    Flush();
}

void TZqInsertBatch::Flush() {
  std::vector<QVector<QVariant>> rows;
  rows.swap(m_rows);
  if (rows.size() == 1)
    writeOneByOne(rows);
  else if (!rows.empty())
    writeBlock(rows);
}

void TZqInsertBatch::writeBlock(const std::vector<QVector<QVariant>> &rows) {
  const int count = int(rows.size());
  const std::shared_ptr<TZqQuery> block = blockQuery(m_conn, m_shape->Text(count));
  const int n = int(m_shape->paramColumn.size());
  for (int r = 0; r < count; ++r)
    for (int p = 0; p < n; ++p)
      block->SetParamAt(r * n + p, rows[size_t(r)][p]);
  try {
    block->Exec();
  } catch (const EZqDatabaseError &) {
    // The block wrote nothing: row by row, the row the engine refuses is
    // told as it always is.
    ++m_executions;
    writeOneByOne(rows);
    return;
  }
  ++m_executions;
}

void TZqInsertBatch::writeOneByOne(const std::vector<QVector<QVariant>> &rows) {
  for (const QVector<QVariant> &row : rows) {
    for (int p = 0; p < row.size(); ++p)
      m_insert.SetParamAt(p, row[p]);
    m_insert.Exec();
    ++m_executions;
  }
}
