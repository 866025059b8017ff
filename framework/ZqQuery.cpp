#include "ZqQuery.h"
#include "ZqConnection.h"
#include "ZqCurrency.h"
#include "ZqDataSet.h" // TZqUnassigned
#include "ZqDbErrors.h"
#include "ZqExceptions.h"
#include "ZqRecordCache.h"
#include "ZqTableChanges.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlResult>

#include <ibase.h>

#include <cmath>
#include <cstdlib>
#include <iterator>
#include <mutex>
#include <optional>
#include <vector>

TZqQuery::TZqQuery(TZqConnection *connection) : m_conn(connection ? connection : qqoZqGlobConn) {
  if (!m_conn || !m_conn->Connected())
    throw EZqDatabaseError(QStringLiteral("Nessuna connessione al database."));
  m_query = QSqlQuery(m_conn->Db());
  m_query.setForwardOnly(true);
}

TZqQuery::~TZqQuery() {
  release();
}

void TZqQuery::release() {
  if (!m_prepared || m_serial == 0 || !TZqConnection::IsAlive(m_conn))
    return;
  TZqConnection::PreparedStatement st;
  st.query = std::move(m_query);
  st.record = m_record;
  st.recordValid = m_recordValid;
  st.outputColumns = m_outputColumns;
  st.notNull = m_notNull;
  st.amountAsNumber = m_amountAsNumber;
  st.described = m_described;
  m_conn->GivePrepared(m_positional, m_serial, std::move(st));
  m_query = QSqlQuery(m_conn->Db());
  m_query.setForwardOnly(true);
  m_prepared = false;
  m_serial = 0;
}

QString TZqQuery::Positional(const QString &sql, QStringList &namesInOrder) {
  QString out;
  out.reserve(sql.size());
  const int n = sql.size();
  for (int i = 0; i < n; ++i) {
    const QChar c = sql[i];
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
      const int start = i;
      ++i;
      while (i < n) {
        if (sql[i] == c) {
          if (i + 1 < n && sql[i + 1] == c) {
            i += 2;
            continue;
          }
          break;
        }
        ++i;
      }
      out += sql.mid(start, i - start + 1);
      continue;
    }
    if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
      const int end = sql.indexOf(QLatin1Char('\n'), i);
      const int stop = end < 0 ? n : end;
      out += sql.mid(i, stop - i);
      i = stop - 1;
      continue;
    }
    if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
      const int end = sql.indexOf(QStringLiteral("*/"), i + 2);
      const int stop = end < 0 ? n : end + 2;
      out += sql.mid(i, stop - i);
      i = stop - 1;
      continue;
    }
    if (c == QLatin1Char(':') && i + 1 < n && (sql[i + 1].isLetter() || sql[i + 1] == QLatin1Char('_')) &&
        !(i > 0 && sql[i - 1] == QLatin1Char(':'))) {
      int j = i + 1;
      while (j < n && (sql[j].isLetterOrNumber() || sql[j] == QLatin1Char('_') || sql[j] == QLatin1Char('$')))
        ++j;
      namesInOrder << sql.mid(i + 1, j - i - 1).toUpper();
      out += QLatin1Char('?');
      i = j - 1;
      continue;
    }
    out += c;
  }
  return out;
}

namespace {

// What a text's parameters are, read once per text: a calculation loads the
// same few dozen statements for every person, and reading a long text a
// character at a time each time costs more than running a short statement.
struct ParsedSql {
  QString positional;
  QStringList order;       // name of each '?', in order
  QVector<int> orderIndex; // per '?', its index into names
  QStringList names;
  bool ddl = false;
  bool runsCode = false;
  QString written; // the one table a plain write changes (zqchanges::WrittenTable)
};

ParsedSql parseSql(const QString &sql) {
  ParsedSql p;
  p.positional = TZqQuery::Positional(sql, p.order);
  p.orderIndex.reserve(p.order.size());
  for (const QString &nm : std::as_const(p.order)) {
    int i = int(p.names.indexOf(nm));
    if (i < 0) {
      i = int(p.names.size());
      p.names << nm;
    }
    p.orderIndex << i;
  }
  p.ddl = zqrecords::IsDdl(p.positional);
  p.runsCode = zqrecords::RunsCode(p.positional);
  p.written = zqchanges::WrittenTable(sql);
  return p;
}

const ParsedSql &parsedSql(const QString &sql) {
  // Per thread, so that no lock is taken; texts made with values written in
  // (never the case of a calculation's) could grow it without end: emptied
  // past a bound.
  thread_local QHash<QString, ParsedSql> known;
  auto it = known.constFind(sql);
  if (it != known.cend())
    return *it;
  if (known.size() >= 2048)
    known.clear();
  return *known.insert(sql, parseSql(sql));
}

} // namespace

// ---- which tables the connection's work changed

namespace {

struct TableWrite {
  quint64 change; // the connection's count of changes after the write
  QString table;
};

// What the catalogue tells of the tables.
struct TableShapes {
  QSet<QString> tables;                       // tables, not views
  QSet<QString> confined;                     // tables whose writes change their own rows alone
  QSet<QString> computed;                     // tables with computed columns
  QHash<QString, QSet<QString>> cascadesFrom; // table -> tables whose writes cascade into it
};

// Per connection, for its transaction with the number `serial`: the writes
// that named their table, in order, and the catalogue when it was read. Per
// thread: a write noted on another thread is missing here, and a missing
// note counts as a change of anything.
struct ConnectionWrites {
  quint64 serial = 0;
  std::vector<TableWrite> writes;
  std::optional<TableShapes> shapes;
};

ConnectionWrites &connectionWrites(const TZqConnection &connection) {
  thread_local QHash<const TZqConnection *, ConnectionWrites> all;
  ConnectionWrites &w = all[&connection];
  if (w.serial != connection.TransactionSerial()) {
    w.serial = connection.TransactionSerial();
    w.writes.clear();
    w.shapes.reset();
  }
  return w;
}

void noteChange(TZqConnection &connection, const QString &table) {
  connection.CountChange();
  if (!table.isEmpty() && connection.TransactionDepth() > 0)
    connectionWrites(connection).writes.push_back({connection.Changes(), table});
}

template <typename Take> void catalogueRows(TZqConnection &connection, const QString &sql, Take take) {
  QSqlQuery q(connection.Db());
  q.setForwardOnly(true);
  if (!q.exec(sql))
    throw EZqDatabaseError(zqDatabaseErrorText(q.lastError()));
  while (q.next())
    take(q);
}

TableShapes readTableShapes(TZqConnection &connection) {
  TableShapes shapes;
  QSet<QString> withTriggers;
  catalogueRows(connection,
                QStringLiteral("SELECT TRIM(R.RDB$RELATION_NAME), (SELECT COUNT(*) FROM RDB$TRIGGERS T WHERE "
                               "T.RDB$RELATION_NAME = R.RDB$RELATION_NAME AND NOT EXISTS (SELECT 1 FROM "
                               "RDB$CHECK_CONSTRAINTS C WHERE C.RDB$TRIGGER_NAME = T.RDB$TRIGGER_NAME)) FROM "
                               "RDB$RELATIONS R WHERE R.RDB$VIEW_BLR IS NULL"),
                [&](const QSqlQuery &q) {
                  const QString name = q.value(0).toString();
                  shapes.tables.insert(name);
                  if (q.value(1).toInt() > 0)
                    withTriggers.insert(name);
                  else
                    shapes.confined.insert(name);
                });
  catalogueRows(connection,
                QStringLiteral("SELECT DISTINCT TRIM(RF.RDB$RELATION_NAME) FROM RDB$RELATION_FIELDS RF JOIN "
                               "RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE WHERE F.RDB$COMPUTED_BLR IS "
                               "NOT NULL"),
                [&](const QSqlQuery &q) { shapes.computed.insert(q.value(0).toString()); });
  // A foreign key with a rule other than "no action" writes the referring
  // table when the table it refers to is written.
  QHash<QString, QSet<QString>> referring;
  catalogueRows(connection,
                QStringLiteral("SELECT TRIM(C.RDB$RELATION_NAME), TRIM(P.RDB$RELATION_NAME) FROM "
                               "RDB$REF_CONSTRAINTS R JOIN RDB$RELATION_CONSTRAINTS C ON C.RDB$CONSTRAINT_NAME = "
                               "R.RDB$CONSTRAINT_NAME JOIN RDB$RELATION_CONSTRAINTS P ON P.RDB$CONSTRAINT_NAME = "
                               "R.RDB$CONST_NAME_UQ WHERE TRIM(R.RDB$UPDATE_RULE) NOT IN ('RESTRICT', 'NO ACTION') "
                               "OR TRIM(R.RDB$DELETE_RULE) NOT IN ('RESTRICT', 'NO ACTION')"),
                [&](const QSqlQuery &q) { referring[q.value(1).toString()].insert(q.value(0).toString()); });
  // Down chains of such keys a write reaches every table of the chain, and
  // through one with triggers anything.
  for (auto it = referring.cbegin(); it != referring.cend(); ++it) {
    QSet<QString> reached;
    QList<QString> next(it->cbegin(), it->cend());
    while (!next.isEmpty()) {
      const QString t = next.takeLast();
      if (reached.contains(t))
        continue;
      reached.insert(t);
      for (const QString &c : referring.value(t))
        next.append(c);
    }
    for (const QString &t : std::as_const(reached)) {
      if (withTriggers.contains(t))
        shapes.confined.remove(it.key());
      shapes.cascadesFrom[t].insert(it.key());
    }
  }
  return shapes;
}

// A reader of a statement's words: blanks and comments skipped.
class SqlWords {
public:
  explicit SqlWords(QStringView sql) : m_sql(sql) {}
  // The next word if it is `word` (any case).
  bool Take(QLatin1StringView word) {
    skip();
    const qsizetype n = word.size();
    if (m_sql.size() - m_at < n || m_sql.mid(m_at, n).compare(word, Qt::CaseInsensitive) != 0)
      return false;
    if (m_at + n < m_sql.size() && isNameChar(m_sql[m_at + n]))
      return false;
    m_at += n;
    return true;
  }
  // The next name: upper case unless quoted; empty when none.
  QString Name() {
    skip();
    if (m_at < m_sql.size() && m_sql[m_at] == u'"') {
      QString name;
      for (qsizetype i = m_at + 1; i < m_sql.size(); ++i) {
        if (m_sql[i] != u'"') {
          name += m_sql[i];
        } else if (i + 1 < m_sql.size() && m_sql[i + 1] == u'"') {
          name += u'"';
          ++i;
        } else {
          m_at = i + 1;
          return name;
        }
      }
      return QString();
    }
    qsizetype j = m_at;
    if (j < m_sql.size() && m_sql[j].isLetter() && m_sql[j].unicode() < 128)
      while (j < m_sql.size() && isNameChar(m_sql[j]))
        ++j;
    const QString name = m_sql.mid(m_at, j - m_at).toString().toUpper();
    m_at = j;
    return name;
  }
  // Whether the next character ends a table's name.
  bool NameEnds() const {
    return m_at >= m_sql.size() || m_sql[m_at].isSpace() || m_sql[m_at] == u'(' || m_sql[m_at] == u'-' ||
           m_sql[m_at] == u'/';
  }

private:
  static bool isNameChar(QChar c) { return c.unicode() < 128 && (c.isLetterOrNumber() || c == u'_' || c == u'$'); }
  void skip() {
    while (m_at < m_sql.size()) {
      if (m_sql[m_at].isSpace()) {
        ++m_at;
      } else if (m_sql.mid(m_at, 2) == u"--") {
        const qsizetype end = m_sql.indexOf(u'\n', m_at);
        m_at = end < 0 ? m_sql.size() : end + 1;
      } else if (m_sql.mid(m_at, 2) == u"/*") {
        const qsizetype end = m_sql.indexOf(u"*/", m_at + 2);
        m_at = end < 0 ? m_sql.size() : end + 2;
      } else {
        return;
      }
    }
  }
  QStringView m_sql;
  qsizetype m_at = 0;
};

QString plainWriteTable(QStringView sql) {
  SqlWords w(sql);
  bool named = false;
  if (w.Take(QLatin1StringView("INSERT")) || w.Take(QLatin1StringView("MERGE")))
    named = w.Take(QLatin1StringView("INTO"));
  else if (w.Take(QLatin1StringView("DELETE")))
    named = w.Take(QLatin1StringView("FROM"));
  else if (w.Take(QLatin1StringView("UPDATE")))
    named =
        !w.Take(QLatin1StringView("OR")) || (w.Take(QLatin1StringView("INSERT")) && w.Take(QLatin1StringView("INTO")));
  if (!named)
    return QString();
  const QString table = w.Name();
  return w.NameEnds() ? table : QString();
}

// The table of a block of INSERTs as TZqInsertBatch writes them: one INSERT a
// line, all into the same table, with no literal text (that could hide
// anything).
QString insertBlockTable(const QString &sql) {
  static const QLatin1StringView begin("\nAS\nBEGIN\n"), end("\nEND");
  if (!zqrecords::RunsCode(sql) || !sql.endsWith(end))
    return QString();
  const qsizetype from = sql.indexOf(begin);
  if (from < 0)
    return QString();
  const QStringView body = QStringView(sql).mid(from + begin.size(), sql.size() - end.size() - from - begin.size());
  if (body.contains(u'\'') || body.contains(u"--") || body.contains(u"/*"))
    return QString();
  QString table;
  for (const QStringView line : body.split(u'\n')) {
    if (line.count(u';') != 1 || !line.endsWith(u';'))
      return QString();
    const QString t = plainWriteTable(line);
    if (t.isEmpty() || !line.trimmed().startsWith(u"INSERT", Qt::CaseInsensitive) || (!table.isEmpty() && t != table))
      return QString();
    table = t;
  }
  return table;
}

} // namespace

// Whether every name the text calls is a keyword or one of the engine's own
// functions: a procedure or a function of the archive may write anywhere.
bool callsNothingOfOurs(const QString &sql) {
  static const QSet<QString> own = [] {
    QSet<QString> s;
    for (const char *w :
         {"VALUES",   "IN",       "EXISTS",    "SELECT",      "AND",      "OR",      "NOT",      "WHERE",   "ON",
          "AS",       "SET",      "INTO",      "FROM",        "COALESCE", "NULLIF",  "IIF",      "CAST",    "TRIM",
          "UPPER",    "LOWER",    "SUBSTRING", "CHAR_LENGTH", "EXTRACT",  "DATEADD", "DATEDIFF", "ABS",     "ROUND",
          "TRUNC",    "FLOOR",    "CEIL",      "SUM",         "COUNT",    "MIN",     "MAX",      "AVG",     "LIST",
          "MAXVALUE", "MINVALUE", "SIGN",      "MOD",         "CASE",     "WHEN",    "THEN",     "ELSE",    "RETURNING",
          "USING",    "MATCHED",  "LPAD",      "RPAD",        "POSITION", "REPLACE", "BETWEEN",  "ANY",     "ALL",
          "SOME",     "GEN_ID",   "BLOCK",     "NUMERIC",     "DECIMAL",  "VARCHAR", "CHAR",     "MATCHING"})
      s.insert(QString::fromLatin1(w));
    return s;
  }();
  const qsizetype n = sql.size();
  bool quoted = false;
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = sql[i];
    if (c == u'\'') {
      quoted = !quoted;
      continue;
    }
    if (quoted)
      continue;
    // Comments say what they like.
    if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
      const qsizetype end = sql.indexOf(u'\n', i);
      i = end < 0 ? n : end;
      continue;
    }
    if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
      const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
      i = end < 0 ? n : end + 1;
      continue;
    }
    if (c != u'(')
      continue;
    qsizetype end = i;
    while (end > 0 && sql[end - 1].isSpace())
      --end;
    qsizetype start = end;
    while (start > 0 && (sql[start - 1].isLetterOrNumber() || sql[start - 1] == u'_' || sql[start - 1] == u'$'))
      --start;
    if (start == end) {
      // "(" after an operator, a comma or another "(", or after a quoted name:
      // the latter could be a procedure's.
      if (end > 0 && sql[end - 1] == u'"')
        return false;
      continue;
    }
    if (!own.contains(sql.mid(start, end - start).toUpper()))
      return false;
  }
  return true;
}

QString zqchanges::WrittenTable(const QString &sql) {
  QString table = plainWriteTable(sql);
  if (table.isEmpty())
    table = insertBlockTable(sql);
  if (table.isEmpty())
    return table;
  // The written table itself is followed by its columns' list.
  QString rest = sql;
  return callsNothingOfOurs(
             rest.replace(QRegularExpression(QStringLiteral("\\b%1\\s*\\(").arg(QRegularExpression::escape(table)),
                                             QRegularExpression::CaseInsensitiveOption),
                          QStringLiteral("%1 ").arg(table)))
             ? table
             : QString();
}

bool zqchanges::TableChangedSince(TZqConnection &connection, const QString &table, quint64 since) {
  const quint64 now = connection.Changes();
  if (connection.TransactionDepth() == 0 || since > now)
    return true;
  if (now == since)
    return false;
  ConnectionWrites &w = connectionWrites(connection);
  // The writes since, each with its table: when fewer than the changes, some
  // change named none.
  auto first = w.writes.cend();
  while (first != w.writes.cbegin() && std::prev(first)->change > since)
    --first;
  if (quint64(w.writes.cend() - first) != now - since)
    return true;
  if (!w.shapes)
    w.shapes = readTableShapes(connection);
  const TableShapes &s = *w.shapes;
  if (!s.tables.contains(table) || s.computed.contains(table))
    return true;
  const QSet<QString> cascades = s.cascadesFrom.value(table);
  for (auto it = first; it != w.writes.cend(); ++it)
    if (it->table == table || !s.confined.contains(it->table) || cascades.contains(it->table))
      return true;
  return false;
}

void TZqQuery::SetSQL(const QString &sql) {
  release();
  const ParsedSql &p = parsedSql(sql);
  m_sql = sql;
  m_positional = p.positional;
  m_order = p.order;
  m_orderIndex = p.orderIndex;
  m_names = p.names;
  m_values = QVector<QVariant>(m_names.size());
  m_ddl = p.ddl;
  m_runsCode = p.runsCode;
  m_written = p.written;
  m_described = false;
  m_prepared = false;
}

bool TZqQuery::HasParam(const QString &name) const {
  return m_names.contains(name.toUpper());
}

void TZqQuery::SetParam(const QString &name, const QVariant &value) {
  const int i = m_names.indexOf(name.toUpper());
  if (i < 0)
    throw EZqError(QStringLiteral("Parametro \"%1\" non presente nell'istruzione").arg(name));
  m_values[i] = value;
}

void TZqQuery::SetParamIfPresent(const QString &name, const QVariant &value) {
  const int i = m_names.indexOf(name.toUpper());
  if (i >= 0)
    m_values[i] = value;
}

QVariant TZqQuery::Param(const QString &name) const {
  const int i = m_names.indexOf(name.toUpper());
  return i < 0 ? QVariant() : m_values[i];
}

void TZqQuery::ClearParams() {
  m_values.fill(QVariant());
}

QVariant TZqQuery::ToDriver(const QVariant &v) {
  if (!v.isValid() || v.metaType() == QMetaType::fromType<TZqUnassigned>())
    return QVariant();
  if (v.metaType() == QMetaType::fromType<Currency>())
    return v.value<Currency>().toString(4);
  if (v.metaType().id() == QMetaType::Bool)
    return v.toBool() ? 1 : 0;
  return v;
}

void TZqQuery::prepare() {
  if (m_prepared)
    return;
  // Inside a transaction a statement that another query prepared and let go
  // in the same transaction serves again: preparing is most of the cost of a
  // short statement.
  const bool inTransaction = m_conn->TransactionDepth() > 0;
  TZqConnection::PreparedStatement st;
  if (inTransaction && m_conn->TakePrepared(m_positional, st)) {
    m_query = std::move(st.query);
    m_record = st.record;
    m_recordValid = st.recordValid;
    m_outputColumns = st.outputColumns;
    m_notNull = std::move(st.notNull);
    m_amountAsNumber = std::move(st.amountAsNumber);
    m_described = st.described;
    m_prepared = true;
    m_serial = m_conn->TransactionSerial();
    return;
  }
  m_described = false;
  m_recordValid = false;
  m_outputColumns = -2;
  m_conn->FreeRetired();
  if (!m_query.prepare(m_positional))
    throw EZqDatabaseError(zqDatabaseErrorText(m_query.lastError()));
  m_conn->CountPreparation();
  m_prepared = true;
  m_serial = inTransaction ? m_conn->TransactionSerial() : 0;
}

const QSqlRecord &TZqQuery::record() const {
  if (!m_recordValid && m_query.isActive()) {
    const int columns = const_cast<TZqQuery *>(this)->outputColumns();
    if (!zqrecords::Find(m_conn, m_positional, columns, m_record)) {
      m_record = m_query.record();
      zqrecords::Keep(m_conn, m_positional, m_record);
    }
    m_recordValid = true;
  }
  return m_record;
}

namespace {
std::mutex &recordsMutex() {
  static std::mutex m;
  return m;
}
QHash<const TZqConnection *, QHash<QString, QSqlRecord>> &records() {
  static QHash<const TZqConnection *, QHash<QString, QSqlRecord>> r;
  return r;
}
} // namespace

bool zqrecords::Find(const TZqConnection *connection, const QString &text, int columns, QSqlRecord &out) {
  if (columns < 0)
    return false;
  std::lock_guard lock(recordsMutex());
  const auto conn = records().constFind(connection);
  if (conn == records().cend())
    return false;
  const auto it = conn->constFind(text);
  if (it == conn->cend() || it->count() != columns)
    return false;
  out = *it;
  return true;
}

void zqrecords::Keep(const TZqConnection *connection, const QString &text, const QSqlRecord &record) {
  QSqlRecord kept = record;
  kept.clearValues();
  std::lock_guard lock(recordsMutex());
  records()[connection].insert(text, kept);
}

void zqrecords::Forget(const TZqConnection *connection) {
  std::lock_guard lock(recordsMutex());
  records().remove(connection);
}

namespace {
// Whether the statement's first word, leading blanks and comments skipped, is
// one of `words`.
bool leadingWordIn(const QString &sql, std::initializer_list<const char *> words) {
  SqlWords w(sql);
  for (const char *word : words)
    if (w.Take(QLatin1StringView(word)))
      return true;
  return false;
}
} // namespace

bool zqrecords::IsDdl(const QString &sql) {
  return leadingWordIn(sql, {"CREATE", "ALTER", "DROP", "RECREATE"});
}

bool zqrecords::RunsCode(const QString &sql) {
  return leadingWordIn(sql, {"EXECUTE"});
}

bool zqrecords::IsTransactionControl(const QString &sql) {
  return leadingWordIn(sql, {"SAVEPOINT", "RELEASE", "ROLLBACK", "COMMIT", "SET"});
}

int TZqQuery::outputColumns() {
  if (m_outputColumns != -2)
    return m_outputColumns;
  m_outputColumns = -1;
  const QVariant h = m_query.result() ? m_query.result()->handle() : QVariant();
  if (!h.isValid() || h.metaType() != QMetaType::fromType<isc_stmt_handle>())
    return m_outputColumns;
  isc_stmt_handle stmt = *static_cast<const isc_stmt_handle *>(h.constData());
  XSQLDA *da = static_cast<XSQLDA *>(std::calloc(1, XSQLDA_LENGTH(1)));
  if (!da)
    return m_outputColumns;
  da->version = SQLDA_VERSION1;
  da->sqln = 1;
  ISC_STATUS_ARRAY status;
  if (isc_dsql_describe(status, &stmt, SQL_DIALECT_V6, da) == 0)
    m_outputColumns = da->sqld;
  std::free(da);
  return m_outputColumns;
}

namespace {

// What the engine describes of the statement's parameters: whether it takes a
// null there (not for a NOT NULL column set by an INSERT or UPDATE: the Qt
// driver would bind a null there as 0 or '' and let the statement run), and
// the type and scale of each.
struct ParamShape {
  bool notNull = false;
  short sqlType = 0;
  short scale = 0;
};

QVector<ParamShape> describeParams(const QSqlQuery &query, int count) {
  QVector<ParamShape> out(count);
  const QVariant h = query.result() ? query.result()->handle() : QVariant();
  if (!h.isValid() || h.metaType() != QMetaType::fromType<isc_stmt_handle>() || count == 0)
    return out;
  isc_stmt_handle stmt = *static_cast<const isc_stmt_handle *>(h.constData());
  XSQLDA *da = static_cast<XSQLDA *>(std::calloc(1, XSQLDA_LENGTH(count)));
  if (!da)
    return out;
  da->version = SQLDA_VERSION1;
  da->sqln = short(count);
  ISC_STATUS_ARRAY status;
  if (isc_dsql_describe_bind(status, &stmt, SQL_DIALECT_V6, da) == 0)
    for (int i = 0; i < count && i < da->sqld; ++i) {
      out[i].notNull = (da->sqlvar[i].sqltype & 1) == 0;
      out[i].sqlType = short(da->sqlvar[i].sqltype & ~1);
      out[i].scale = da->sqlvar[i].sqlscale;
    }
  std::free(da);
  return out;
}

// The Qt driver hands a scaled number to the engine as
// floor(0.5 + value * 10^digits), the value taken as a double. Up to 2^51
// ten-thousandths (some 225 billion euros) the amount's own double comes back
// whole; beyond, some amounts would reach the archive changed.
bool exactThroughDriver(const Currency &c) {
  constexpr int64_t limit = int64_t(1) << 51;
  return c.raw() < limit && c.raw() > -limit;
}

// The double that the driver's formula turns into exactly the amount at the
// column's scale (rounded to its decimals), when there is one near it.
std::optional<double> doubleGivingExactly(const Currency &c, int digits) {
  int64_t target = 0;
  if (digits <= 4) {
    int64_t unit = 1;
    for (int k = digits; k < 4; ++k)
      unit *= 10;
    target = c.rounded(digits).raw() / unit;
  } else {
    target = c.raw();
    for (int k = 4; k < digits; ++k)
      if (__builtin_mul_overflow(target, int64_t(10), &target))
        return std::nullopt;
  }
  const double factor = std::pow(10.0, digits);
  const auto gives = [&](double d) { return qint64(std::floor(0.5 + d * factor)) == target; };
  const double guess = double(target) / factor;
  double up = guess, down = guess;
  if (gives(guess))
    return guess;
  for (int step = 0; step < 8; ++step) {
    up = std::nextafter(up, HUGE_VAL);
    down = std::nextafter(down, -HUGE_VAL);
    if (gives(up))
      return up;
    if (gives(down))
      return down;
  }
  return std::nullopt;
}

// An amount past what the driver carries exactly, for a parameter of the
// engine's type and scale: the double that reaches the engine unchanged;
// EZqDatabaseError when there is none.
QVariant largeAmountToDriver(const Currency &c, int sqlType, int scale) {
  if ((sqlType != SQL_INT64 && sqlType != SQL_LONG && sqlType != SQL_SHORT) || scale >= 0)
    return TZqQuery::ToDriver(QVariant::fromValue(c));
  if (const std::optional<double> d = doubleGivingExactly(c, -scale))
    return *d;
  // Never an amount other than the one given.
  throw EZqDatabaseError(
      QStringLiteral("L'importo %1 non può essere registrato esattamente: ha troppe cifre.").arg(c.toDisplay(4)));
}

} // namespace

namespace {

// Qt files a value bound by position under a text made of its position
// (":0", ":1"...) before storing it in the list the driver reads: for the
// hundreds of parameters of a block of rows, that is most of the binding.
// Once every value of the statement has been bound so, the list is as long
// as the parameters, and the next execution's values go straight into it.
// The list is reached through QSqlResult's accessor for drivers (protected):
// a Qt whose accessor changes shape stops this from compiling, not working.
struct BoundValues : QSqlResult {
  static QList<QVariant> &Of(const QSqlResult *result) { return (result->*&BoundValues::boundValues)(); }
};

} // namespace

void TZqQuery::describe() {
  m_notNull.clear();
  m_amountAsNumber.clear();
  for (const ParamShape &shape : describeParams(m_query, int(m_order.size()))) {
    m_notNull << shape.notNull;
    m_amountAsNumber << (shape.sqlType == SQL_INT64 && shape.scale < 0);
  }
  m_described = true;
}

void TZqQuery::Exec() {
  m_query.finish();
  m_rowsAffected = -1;
  if (m_ddl)
    zqrecords::Forget(m_conn);
  // A statement belongs to the transaction it was prepared in. Outside a
  // transaction of ours the driver reads a SELECT in a transaction of its own,
  // started when the statement was prepared and kept while it stays prepared:
  // executed again, it would see the archive as it was then (a query kept by a
  // long-lived module would never see a later change); inside another
  // transaction, or after its own ended, the old one is gone. Prepared again,
  // it reads what the archive holds now.
  if (m_prepared) {
    const quint64 now = m_conn->TransactionDepth() > 0 ? m_conn->TransactionSerial() : 0;
    if (m_serial != now || (now == 0 && m_query.isSelect()))
      m_prepared = false;
  }
  prepare();
  const int n = int(m_order.size());
  QList<QVariant> *bound = m_query.result() ? &BoundValues::Of(m_query.result()) : nullptr;
  if (bound && bound->size() != n)
    bound = nullptr;
  for (int i = 0; i < n; ++i) {
    const QVariant &value = m_values[m_orderIndex[i]];
    QVariant v;
    if (value.metaType() == QMetaType::fromType<Currency>() && !exactThroughDriver(value.value<Currency>())) {
      // Rare enough (amounts past some 225 billion euros) to ask the engine each time.
      const ParamShape shape = describeParams(m_query, n).value(i);
      v = largeAmountToDriver(value.value<Currency>(), shape.sqlType, shape.scale);
    } else if (value.metaType() == QMetaType::fromType<Currency>()) {
      // The driver reads the exact text back as the nearest double: the
      // amount's own double is that same number, with no text between.
      if (!m_described)
        describe();
      v = m_amountAsNumber.value(i) ? QVariant(value.value<Currency>().toDouble()) : ToDriver(value);
    } else {
      v = ToDriver(value);
    }
    if (!v.isValid() || v.isNull()) {
      // Refused here, as the engine itself would: never a silent 0 or ''.
      // What the engine takes is asked once per preparation.
      if (!m_described)
        describe();
      if (m_notNull.value(i))
        throw EZqDatabaseError(QStringLiteral("Valore nullo non ammesso per il parametro \"%1\"").arg(m_order[i]));
    }
    if (bound)
      (*bound)[i] = std::move(v);
    else
      m_query.bindValue(i, v);
  }
  // Counted before it runs: a statement that fails may still have run a part.
  // A write that returns values, and a block or procedure that returns rows,
  // are reads to the driver but may have written.
  if (!m_query.isSelect() || m_runsCode || !m_written.isEmpty())
    noteChange(*m_conn, m_written);
  if (!m_query.exec()) {
    throw EZqDatabaseError(zqDatabaseErrorText(m_query.lastError()));
  }
  // A savepoint or a commit changes no row: asked for a count, the driver
  // warns on the console at every run (savepoints are set and released many
  // times a person in a payslip run).
  m_rowsAffected = zqrecords::IsTransactionControl(m_positional) ? -1 : m_query.numRowsAffected();
}

void TZqQuery::Release() {
  if (m_prepared && m_serial != 0)
    release();
  else
    m_query.finish();
}

bool TZqQuery::Next() {
  // A statement without result columns (an EXECUTE PROCEDURE that returns
  // nothing) has no row to fetch; asking the driver for one crashes it.
  if (!m_query.isActive())
    return false;
  const int columns = outputColumns();
  if (columns == 0 || (columns < 0 && record().isEmpty()))
    return false;
  if (m_query.next())
    return true;
  // A fetch the engine refused (a lost connection, a row locked or changed by
  // another desk) is not the end of the rows.
  if (m_query.lastError().isValid())
    throw EZqDatabaseError(zqDatabaseErrorText(m_query.lastError()));
  Release();
  return false;
}
QVariant TZqQuery::Value(int i) const {
  return m_query.value(i);
}
QVariant TZqQuery::Value(const QString &column) const {
  const int i = record().indexOf(column);
  if (i < 0)
    throw EZqError(QStringLiteral("Colonna \"%1\" non presente nel risultato").arg(column));
  return m_query.value(i);
}
int TZqQuery::RowsAffected() const {
  return m_prepared && !zqrecords::IsTransactionControl(m_positional) ? m_query.numRowsAffected() : m_rowsAffected;
}

void LoadEnumValues(QStringList &list, const QString &sql, TZqConnection *connection) {
  TZqQuery q(connection);
  q.SetSQL(sql);
  q.Exec();
  QStringList values;
  while (q.Next())
    values << q.Value(0).toString();
  list = values;
}
