#include "ZqQueryCollection.h"
#include "ZqConnection.h"
#include "ZqDataSetData.h"
#include "ZqDbErrors.h"
#include "ZqExceptions.h"
#include "ZqQuery.h"
#include "ZqTransaction.h"

#include <QHash>
#include <QRegularExpression>

#include <unordered_map>

// ---- execution record

namespace {

QVariantMap::const_iterator findValue(const QVariantMap &values, const QString &name) {
  auto it = values.constFind(name);
  if (it != values.constEnd())
    return it;
  for (it = values.constBegin(); it != values.constEnd(); ++it)
    if (it.key().compare(name, Qt::CaseInsensitive) == 0)
      return it;
  return values.constEnd();
}

// Splits a list at the commas outside parentheses and quotes.
QStringList splitTopLevel(const QString &text) {
  QStringList out;
  int depth = 0, start = 0;
  QChar quote;
  for (int i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (!quote.isNull()) {
      if (c == quote)
        quote = QChar();
      continue;
    }
    if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
      quote = c;
    else if (c == QLatin1Char('('))
      ++depth;
    else if (c == QLatin1Char(')'))
      --depth;
    else if (c == QLatin1Char(',') && depth == 0) {
      out << text.mid(start, i - start);
      start = i + 1;
    }
  }
  out << text.mid(start);
  return out;
}

// The check of an UPDATE "UPDATE <table> [alias] SET <column> = :<PARAM>, ...
// WHERE <condition>" that the row still holds, in every column set from a
// parameter, the value this desk read. Empty when the statement has another
// shape (no WHERE, no column set from a parameter).
struct ConflictCheck {
  QStringList columns; // the columns compared
  QStringList params;  // per column, the UPDATE's parameter that sets it
  // Per column 1 when it no longer holds ":ZQOLD_<n>", for the rows of the
  // condition; `locking` also locks them until the apply ends.
  QString select, locking;
  // When the condition is only "<column> = :<PARAM>" terms joined by AND (the
  // row of the record): the UPDATE itself with the comparisons of the columns
  // compared added to its condition, so that the common case costs no extra
  // statement: `guardBase` and one `guards` term per column.
  QString guardBase;
  QStringList guards;
};

ConflictCheck conflictCheck(const QString &update) {
  static const QRegularExpression re(
      QStringLiteral("^\\s*UPDATE\\s+([A-Za-z][A-Za-z0-9_$]*)(\\s+(?!SET\\b)[A-Za-z][A-Za-z0-9_$]*)?\\s+SET\\s+(.*?)"
                     "\\s+WHERE\\s+(.*)$"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression assign(QStringLiteral(
      "^\\s*((?:[A-Za-z][A-Za-z0-9_$]*\\.)?[A-Za-z][A-Za-z0-9_$]*)\\s*=\\s*:([A-Za-z_][A-Za-z0-9_$]*)\\s*$"));
  static const QRegularExpression keyed(
      QStringLiteral(
          "^\\s*(?:[A-Za-z][A-Za-z0-9_$]*\\.)?[A-Za-z][A-Za-z0-9_$]*\\s*=\\s*:[A-Za-z_][A-Za-z0-9_$]*"
          "(\\s+AND\\s+(?:[A-Za-z][A-Za-z0-9_$]*\\.)?[A-Za-z][A-Za-z0-9_$]*\\s*=\\s*:[A-Za-z_][A-Za-z0-9_$]*)*"
          "\\s*$"),
      QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression tail(QStringLiteral("\\b(RETURNING|PLAN|ORDER\\s+BY|ROWS)\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
  ConflictCheck check;
  const QRegularExpressionMatch m = re.match(update);
  if (!m.hasMatch() || tail.match(m.captured(4)).hasMatch())
    return check;
  QStringList items;
  for (const QString &a : splitTopLevel(m.captured(3))) {
    const QRegularExpressionMatch am = assign.match(a);
    if (!am.hasMatch())
      continue;
    const QString param = am.captured(2).toUpper();
    if (param.startsWith(QLatin1String("OLD_")))
      continue;
    const int n = int(check.columns.size());
    items << QStringLiteral("CASE WHEN %1 IS NOT DISTINCT FROM :ZQOLD_%2 THEN 0 ELSE 1 END").arg(am.captured(1)).arg(n);
    check.guards << QStringLiteral("%1 IS NOT DISTINCT FROM :ZQOLD_%2").arg(am.captured(1)).arg(n);
    check.columns << am.captured(1).section(QLatin1Char('.'), -1).toUpper();
    check.params << param;
  }
  if (items.isEmpty())
    return check;
  const QString condition = m.captured(4).trimmed();
  check.select = QStringLiteral("SELECT %1 FROM %2%3 WHERE %4")
                     .arg(items.join(QStringLiteral(", ")), m.captured(1), m.captured(2), condition);
  check.locking = check.select + QStringLiteral(" WITH LOCK");
  if (keyed.match(condition).hasMatch())
    check.guardBase = update.left(m.capturedStart(4)) + QStringLiteral("(%1)").arg(condition);
  return check;
}

// What the collection's select reads back as it is stored: per field name
// (upper case) the column it reads, for the items that are a column as it is,
// aliased or not. An expression, a COALESCE with a default or a constant is
// not what a column holds; a column that the UPDATE sets from a field read out
// of another column (a copy kept beside it, "SET WHOLE = :PART") is not what
// the field holds either. Comparing either would report a change that no
// other desk made, and the row could never be saved. `all` when the list reads
// every column of a table ("*", "T.*"), each under its own name.
struct ReadBack {
  QHash<QString, QString> columnOf;
  bool all = false;
  bool Reads(const QString &field, const QString &column) const {
    const auto it = columnOf.constFind(field);
    if (it != columnOf.constEnd())
      return it.value() == column;
    return all && field == column;
  }
};

ReadBack readBack(QString select) {
  ReadBack read;
  // The select list: from the first SELECT to the FROM at the same depth,
  // split at the commas outside brackets and quotes.
  QStringList items;
  int depth = 0, start = -1;
  bool quoted = false;
  const auto word = [&select](int i, const char *w) {
    const int n = int(qstrlen(w));
    if (select.mid(i, n).compare(QLatin1String(w), Qt::CaseInsensitive) != 0)
      return false;
    const auto boundary = [&select](int k) {
      return k < 0 || k >= select.size() ||
             !(select[k].isLetterOrNumber() || select[k] == QLatin1Char('_') || select[k] == QLatin1Char('$'));
    };
    return boundary(i - 1) && boundary(i + n);
  };
  for (int i = 0; i < select.size(); ++i) {
    const QChar c = select[i];
    if (c == QLatin1Char('\''))
      quoted = !quoted;
    if (quoted)
      continue;
    // Comments may hold anything, an apostrophe or a FROM among it.
    if (select.mid(i, 2) == QLatin1String("--")) {
      const int end = select.indexOf(QLatin1Char('\n'), i);
      if (start >= 0)
        select.remove(i, (end < 0 ? select.size() : end) - i), --i;
      else
        i = end < 0 ? select.size() : end;
      continue;
    }
    if (select.mid(i, 2) == QLatin1String("/*")) {
      const int end = select.indexOf(QLatin1String("*/"), i + 2);
      if (start >= 0)
        select.remove(i, (end < 0 ? select.size() : end + 2) - i), --i;
      else
        i = end < 0 ? select.size() : end + 1;
      continue;
    }
    if (c == QLatin1Char('('))
      ++depth;
    else if (c == QLatin1Char(')'))
      --depth;
    else if (depth == 0 && start < 0 && word(i, "SELECT")) {
      start = i + 6;
    } else if (depth == 0 && start >= 0 && word(i, "FROM")) {
      items << select.mid(start, i - start);
      break;
    } else if (depth == 0 && start >= 0 && c == QLatin1Char(',')) {
      items << select.mid(start, i - start);
      start = i + 1;
    }
  }
  // A list this reading cannot follow: every field taken as read from its
  // own column, so that a change by another desk is still told.
  if (items.isEmpty())
    read.all = true;
  static const QRegularExpression prefix(QStringLiteral("^(DISTINCT|ALL|FIRST\\s+\\S+|SKIP\\s+\\S+)\\s+"),
                                         QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression plain(
      QStringLiteral(
          "^(?:[A-Za-z][A-Za-z0-9_$]*\\.)?([A-Za-z][A-Za-z0-9_$]*|\\*)(?:\\s+(?:AS\\s+)?([A-Za-z][A-Za-z0-9_$]*))?$"),
      QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression alias(QStringLiteral("([A-Za-z][A-Za-z0-9_$]*)\\s*$"));
  for (QString item : items) {
    item = item.trimmed();
    for (;;) {
      const QRegularExpressionMatch p = prefix.match(item);
      if (!p.hasMatch())
        break;
      item = item.mid(p.capturedLength()).trimmed();
    }
    const QRegularExpressionMatch c = plain.match(item);
    if (c.hasMatch()) {
      const QString column = c.captured(1).toUpper();
      if (column == QLatin1String("*"))
        read.all = true;
      else
        read.columnOf.insert(c.hasCaptured(2) ? c.captured(2).toUpper() : column, column);
      continue;
    }
    // Read, but not as stored: never compared.
    const QRegularExpressionMatch a = alias.match(item);
    if (a.hasMatch())
      read.columnOf.insert(a.captured(1).toUpper(), QString());
  }
  return read;
}

// Where each parameter of a checking statement takes its value from, worked
// out once per statement: the UPDATE's parameter at `fromUpdate`, or (at -1)
// the value read of compared column `oldColumn`.
struct CheckBinding {
  QVector<int> fromUpdate, oldColumn;
};

struct CheckQuery {
  std::unique_ptr<TZqQuery> query;
  CheckBinding binding;
};

struct CheckState {
  ConflictCheck check;
  ReadBack read; // what the collection's select reads back as stored
  bool made = false;
  bool guarding = false;
  CheckQuery select;
  // Per column: the delta's field that the UPDATE sets it from (-1 none) and
  // whether its value can be compared at all (by type, not calculated, read
  // back by the select from that very column).
  QVector<int> field;
  QVector<bool> comparable;
  // The guarded UPDATE per set of compared columns (nearly always one), and
  // the one of the last row.
  std::unordered_map<QString, CheckQuery> guarded;
  QVector<bool> lastCompared;
  CheckQuery *last = nullptr;
};

} // namespace

void TZqQueryProp::SetValue(const QString &name, const QVariant &value) {
  for (auto it = Values.begin(); it != Values.end(); ++it)
    if (it.key().compare(name, Qt::CaseInsensitive) == 0) {
      it.value() = value;
      return;
    }
  Values.insert(name.toUpper(), value);
}

bool TZqQueryProp::HasValue(const QString &name) const {
  return findValue(Values, name) != Values.constEnd();
}

QVariant TZqQueryProp::Value(const QString &name) const {
  const auto it = findValue(Values, name);
  return it == Values.constEnd() ? QVariant() : it.value();
}

// ---- collection

struct TZqQueryCollection::Impl {
  TZqConnection *connection = nullptr;
  QString sql;
  QStringList paramNames;
  QHash<QString, QVariant> params; // upper-case names
  std::unique_ptr<TZqQuery> select;
  bool autoDefs = false; // the field definitions came from the last SELECT
  QString defsSql;

  // Prepared statements of the lists, by text, for the connection they were made on.
  struct Statement {
    std::unique_ptr<TZqQuery> query;
    QVector<int> field; // per parameter: delta field, -1 none
    QVector<bool> old;  // per parameter: ":OLD_<FIELD>"
    // An UPDATE's check that the row still holds what this desk read.
    CheckState check;
  };
  std::unordered_map<QString, std::unique_ptr<Statement>> statements;

  struct ApplyRun;
};

TZqQueryCollection::TZqQueryCollection(QObject *parent) : TZqClientDataSet(parent), m(std::make_unique<Impl>()) {}

TZqQueryCollection::~TZqQueryCollection() = default;

void TZqQueryCollection::SetConnection(TZqConnection *connection) {
  m->connection = connection;
}

TZqConnection *TZqQueryCollection::Connection() const {
  return m->connection ? m->connection : qqoZqGlobConn;
}

void TZqQueryCollection::SetSQL(const QString &sql) {
  m->sql = sql;
  QStringList order;
  TZqQuery::Positional(sql, order);
  m->paramNames.clear();
  for (const QString &n : std::as_const(order))
    if (!m->paramNames.contains(n))
      m->paramNames << n;
  if (m->select)
    m->select->SetSQL(sql);
}

QString TZqQueryCollection::SQL() const {
  return m->sql;
}
QStringList TZqQueryCollection::ParamNames() const {
  return m->paramNames;
}

void TZqQueryCollection::SetParam(const QString &name, const QVariant &value) {
  const QString key = name.trimmed().toUpper();
  if (!m->sql.isEmpty() && !m->paramNames.contains(key))
    throw EZqError(QStringLiteral("Parametro \"%1\" non presente nell'istruzione").arg(name));
  m->params.insert(key, value);
  if (m->select)
    m->select->SetParamIfPresent(key, value);
}

QVariant TZqQueryCollection::Param(const QString &name) const {
  return m->params.value(name.trimmed().toUpper());
}

void TZqQueryCollection::ClearParams() {
  m->params.clear();
}

TZqQuery *TZqQueryCollection::GetSqlDataSet() {
  if (!m->select) {
    m->select = std::make_unique<TZqQuery>(Connection());
    m->select->SetSQL(m->sql);
    for (const QString &name : m->paramNames)
      m->select->SetParam(name, m->params.value(name));
  }
  return m->select.get();
}

void TZqQueryCollection::Open() {
  if (Active())
    return;
  if (m->sql.trimmed().isEmpty())
    throw EZqError(QStringLiteral("Istruzione SELECT non impostata"));
  // A statement belongs to the transaction it was prepared in: a fresh one
  // for every opening.
  m->select.reset();
  TZqQuery *q = GetSqlDataSet();
  for (const QString &name : m->paramNames)
    q->SetParam(name, m->params.value(name));
  if (m->autoDefs && m->defsSql != m->sql) {
    ClearFieldDefs();
    m->autoDefs = false;
  }
  const bool hadDefs = !FieldDefs().isEmpty();
  try {
    q->OpenInto(*this);
  } catch (...) {
    m->select.reset();
    throw;
  }
  // The rows are in memory: the statement goes, and with it the read
  // transaction that the driver keeps open while a statement lives (an open
  // snapshot makes every later update keep old record versions).
  m->select.reset();
  if (!hadDefs) {
    m->autoDefs = true;
    m->defsSql = m->sql;
  }
}

void TZqQueryCollection::Close() {
  TZqClientDataSet::Close();
}

void TZqQueryCollection::Refresh() {
  CheckBrowseMode();
  const int recNo = RecNo();
  Close();
  Open();
  if (recNo > 1)
    SetRecNo(recNo);
}

qint64 TZqQueryCollection::GenerateID(const QString &generatorName) {
  TZqConnection *c = Connection();
  if (!c || !c->Connected())
    throw EZqDatabaseError(QStringLiteral("Nessuna connessione al database."));
  return c->GenerateID(generatorName);
}

// An UPDATE of a row that this desk read writes only over what it read: when a
// column that the statement sets from a field no longer holds the value read
// (another desk saved it meanwhile), or the row is gone, the apply stops, so
// that nothing the other desk saved is overwritten. A save of the other desk
// still in progress makes the engine report its own update conflict, which
// reads the same. Runs the UPDATE itself and gives true when it could check it.
namespace {

bool isConflict(const EZqDatabaseError &e) {
  return zqIsRowConflict(e.message());
}

CheckBinding checkBinding(const TZqQuery &q, const TZqQuery &update) {
  CheckBinding b;
  const QStringList &names = q.ParamNames();
  b.fromUpdate = QVector<int>(names.size(), -1);
  b.oldColumn = QVector<int>(names.size(), -1);
  for (int i = 0; i < names.size(); ++i) {
    if (names[i].startsWith(QLatin1String("ZQOLD_")))
      b.oldColumn[i] = names[i].mid(6).toInt();
    else
      b.fromUpdate[i] = int(update.ParamNames().indexOf(names[i]));
  }
  return b;
}

// The statement's own parameters as the UPDATE has them, and per compared
// column the value read.
void bindCheck(CheckQuery &c, const TZqQuery &update, const QVector<QVariant> &read) {
  TZqQuery &q = *c.query;
  for (int i = 0; i < c.binding.fromUpdate.size(); ++i) {
    const int u = c.binding.fromUpdate[i];
    q.SetParamAt(i, u >= 0 ? update.ParamAt(u) : read.value(c.binding.oldColumn[i]));
  }
}

// Runs the comparing SELECT; raises when the row is gone or changed.
void raiseWhenChanged(TZqQuery &q, const ConflictCheck &check, TZqClientDataSet &delta, const QVector<bool> &compared,
                      const TZqQueryProp &prop) {
  q.Exec();
  QStringList changed;
  bool found = false;
  while (q.Next()) {
    found = true;
    for (int i = 0; i < compared.size(); ++i) {
      if (!compared[i] || q.Value(i).toInt() == 0)
        continue;
      TZqField *field = delta.FindField(check.params[i]);
      const QString label =
          field && !field->Def().displayLabel.isEmpty() ? field->Def().displayLabel : check.columns[i];
      if (!changed.contains(label))
        changed << label;
    }
  }
  if (!found && prop.StatementIndex == 0)
    throw EZqError(QStringLiteral("Il dato è stato eliminato da un'altra postazione: ricaricare i dati; la modifica "
                                  "non è stata salvata."));
  if (!changed.isEmpty())
    throw EZqError(QStringLiteral("Il dato è stato modificato da un'altra postazione: ricaricare e ripetere la "
                                  "modifica.\r\nDati cambiati: %1.")
                       .arg(changed.join(QStringLiteral(", "))));
}

bool runChecked(CheckState &s, TZqQuery &update, TZqClientDataSet &delta, const TZqQueryProp &prop, TZqConnection *conn,
                int &rows) {
  if (!s.made) {
    s.made = true;
    s.check = conflictCheck(update.SQL());
    s.guarding = !s.check.guardBase.isEmpty();
    if (!s.check.select.isEmpty()) {
      s.select.query = std::make_unique<TZqQuery>(conn);
      s.select.query->SetSQL(s.guarding ? s.check.select : s.check.locking);
      s.select.binding = checkBinding(*s.select.query, update);
    }
    // A column whose value does not come back as it went is never compared:
    // a blob, a memo, a date-time (the column keeps tenths of a millisecond
    // that the field does not).
    const int columns = int(s.check.columns.size());
    s.field = QVector<int>(columns, -1);
    s.comparable = QVector<bool>(columns, false);
    for (int i = 0; i < columns; ++i) {
      TZqField *field = delta.FindField(s.check.params[i]);
      if (!field)
        continue;
      s.field[i] = field->Index();
      const TZqFieldType type = field->DataType();
      s.comparable[i] = type != TZqFieldType::Blob && type != TZqFieldType::Memo && type != TZqFieldType::DateTime &&
                        !field->Def().calculated && s.read.Reads(s.check.params[i].toUpper(), s.check.columns[i]);
    }
  }
  if (!s.select.query)
    return false;
  const int n = int(s.check.columns.size());
  // Nor is a column set from a value that a handler gave (not read from the
  // database).
  QVector<bool> compared(n, false);
  QVector<QVariant> read(n);
  bool any = false;
  for (int i = 0; i < n; ++i) {
    compared[i] = s.comparable[i] && (prop.Values.isEmpty() || !prop.HasValue(s.check.params[i]));
    if (compared[i]) {
      read[i] = delta.Fields(s.field[i])->OldParamValue();
      any = true;
    }
  }
  if (!any)
    return false;
  try {
    if (s.guarding) {
      if (!s.last || compared != s.lastCompared) {
        QString mask(n, QLatin1Char('0'));
        for (int i = 0; i < n; ++i)
          if (compared[i])
            mask[i] = QLatin1Char('1');
        CheckQuery &g = s.guarded[mask];
        if (!g.query) {
          QString text = s.check.guardBase;
          for (int i = 0; i < n; ++i)
            if (compared[i])
              text += QStringLiteral(" AND ") + s.check.guards[i];
          g.query = std::make_unique<TZqQuery>(conn);
          g.query->SetSQL(text);
          g.binding = checkBinding(*g.query, update);
        }
        s.last = &g;
        s.lastCompared = compared;
      }
      bindCheck(*s.last, update, read);
      s.last->query->Exec();
      rows = s.last->query->RowsAffected();
      if (rows != 0)
        return true;
      // Nothing written: the row is gone, changed, or was never there.
      bindCheck(s.select, update, read);
      raiseWhenChanged(*s.select.query, s.check, delta, compared, prop);
      return true;
    }
    bindCheck(s.select, update, read);
    raiseWhenChanged(*s.select.query, s.check, delta, compared, prop);
    return false;
  } catch (const EZqDatabaseError &e) {
    if (isConflict(e))
      throw;
    // A statement the check cannot follow (an update through a view cannot
    // lock): written as before, unchecked, from now on.
    s.guarding = false;
    s.last = nullptr;
    s.guarded.clear();
    s.select.query.reset();
    return false;
  }
}

} // namespace

// One ApplyUpdates: the delta being written and the statements its rows use,
// found once per apply.
struct TZqQueryCollection::Impl::ApplyRun {
  TZqQueryCollection &q;
  Impl &m;
  TZqConnection *conn;
  TZqClientDataSet &delta;
  const TZqLayout &dl;
  QHash<QString, Statement *> mapped; // mapped once per apply
  // The statement of each list position, while a handler leaves its text as
  // it is: a row finds it without hashing the text.
  std::vector<Statement *> byPosition[3];

  Statement &Prepare(const QString &text);
  Statement &StatementFor(TZqUpdateKind kind, const QStringList &list, int i, const QString &sql);
  void BindParams(Statement &s, const TZqQueryProp &prop);
  QVariantMap ApplyRow(TZqUpdateKind kind);
  void TakeRowValues(const std::vector<QVariantMap> &rowValues);
};

// The statement of a text, its parameters mapped to the delta's fields.
TZqQueryCollection::Impl::Statement &TZqQueryCollection::Impl::ApplyRun::Prepare(const QString &text) {
  auto &slot = m.statements[text];
  if (!slot) {
    slot = std::make_unique<Impl::Statement>();
    slot->query = std::make_unique<TZqQuery>(conn);
    slot->query->SetSQL(text);
    slot->check.read = readBack(m.sql);
  }
  Impl::Statement &s = *slot;
  const QStringList &names = s.query->ParamNames();
  s.field = QVector<int>(names.size(), -1);
  s.old = QVector<bool>(names.size(), false);
  for (int i = 0; i < names.size(); ++i) {
    s.field[i] = dl.IndexOf(names[i]);
    if (s.field[i] < 0 && names[i].startsWith(QLatin1String("OLD_"))) {
      s.field[i] = dl.IndexOf(names[i].mid(4));
      s.old[i] = s.field[i] >= 0;
    }
  }
  return s;
}

TZqQueryCollection::Impl::Statement &TZqQueryCollection::Impl::ApplyRun::StatementFor(TZqUpdateKind kind,
                                                                                      const QStringList &list, int i,
                                                                                      const QString &sql) {
  std::vector<Impl::Statement *> &positions = byPosition[int(kind)];
  if (positions.size() < size_t(list.size()))
    positions.resize(size_t(list.size()), nullptr);
  const bool asListed = sql.constData() == list[i].constData();
  Impl::Statement *s = asListed ? positions[size_t(i)] : nullptr;
  if (!s) {
    s = mapped.value(sql);
    if (!s) {
      s = &Prepare(sql);
      mapped.insert(sql, s);
    }
    if (asListed)
      positions[size_t(i)] = s;
  }
  return *s;
}

// Parameters from the handler's values first, then from the delta's fields.
void TZqQueryCollection::Impl::ApplyRun::BindParams(Statement &s, const TZqQueryProp &prop) {
  const QStringList &names = s.query->ParamNames();
  for (int p = 0; p < names.size(); ++p) {
    if (!prop.Values.isEmpty()) {
      const auto it = findValue(prop.Values, names[p]);
      if (it != prop.Values.constEnd()) {
        s.query->SetParamAt(p, it.value());
        continue;
      }
    }
    const int f = s.field[p];
    if (f < 0)
      throw EZqError(QStringLiteral("Parametro \"%1\" senza valore nell'istruzione:\n%2").arg(names[p], prop.SQL));
    TZqField *field = delta.Fields(f);
    s.query->SetParamAt(p, s.old[p] ? field->OldParamValue() : field->ParamValue());
  }
}

// The statements of the delta's current row; the values the handlers left.
QVariantMap TZqQueryCollection::Impl::ApplyRun::ApplyRow(TZqUpdateKind kind) {
  bool done = false;
  if (q.BeforeUpdateRecord)
    q.BeforeUpdateRecord(q, delta, kind, done);
  QVariantMap values;
  if (done)
    return values;
  const QStringList &list = kind == TZqUpdateKind::Insert   ? q.SQLInsert
                            : kind == TZqUpdateKind::Delete ? q.SQLDelete
                                                            : q.SQLUpdate;
  if (list.isEmpty())
    throw EZqError(kind == TZqUpdateKind::Insert   ? QStringLiteral("Nessuna istruzione di inserimento impostata")
                   : kind == TZqUpdateKind::Delete ? QStringLiteral("Nessuna istruzione di cancellazione impostata")
                                                   : QStringLiteral("Nessuna istruzione di modifica impostata"));
  for (int i = 0; i < list.size(); ++i) {
    TZqQueryProp prop;
    prop.Kind = int(kind);
    prop.Values = values;
    prop.StatementIndex = i;
    prop.SQL = list[i];
    prop.Delta = &delta;
    if (q.BeforeExecute)
      q.BeforeExecute(q, prop);
    Impl::Statement &s = StatementFor(kind, list, i, prop.SQL);
    BindParams(s, prop);
    int rows = -1;
    if (kind == TZqUpdateKind::Update && q.CheckConcurrentChanges &&
        runChecked(s.check, *s.query, delta, prop, conn, rows)) {
      prop.RowsAffected = rows;
    } else {
      s.query->Exec();
      // Asked of the engine only for a handler that reads it.
      if (q.AfterExecute)
        prop.RowsAffected = s.query->RowsAffected();
    }
    if (q.AfterExecute)
      q.AfterExecute(q, prop);
    values = prop.Values;
  }
  return values;
}

// The rows take what the handlers gave them: new values on the delta, and
// values of the execution records that name fields.
void TZqQueryCollection::Impl::ApplyRun::TakeRowValues(const std::vector<QVariantMap> &rowValues) {
  TZqDataSetData &src = *TZqDataSetAccess::Data(q);
  const TZqDataSetData &dd = *TZqDataSetAccess::Data(delta);
  const TZqLayout &sl = src.layout;
  for (size_t r = 0; r < dd.order.size() && r < rowValues.size(); ++r) {
    const uint32_t ds = dd.order[r];
    if (dd.deltaStatus[ds] == TZqUpdateStatus::Deleted)
      continue;
    const int64_t slot = dd.deltaSource[ds];
    const uint8_t *cur = slot >= 0 && size_t(slot) < src.records.size() ? src.records[size_t(slot)] : nullptr;
    const uint8_t *given = dd.records[ds];
    if (!cur || !given)
      continue;
    bool fromValues = false;
    for (auto it = rowValues[r].constBegin(); it != rowValues[r].constEnd() && !fromValues; ++it)
      fromValues = sl.IndexOf(it.key()) >= 0;
    const size_t n = dl.BlockSize(given);
    if (!fromValues && n == sl.BlockSize(cur) && std::memcmp(cur, given, n) == 0)
      continue;
    QVector<QVariant> vals(sl.defs.size());
    for (int f = 0; f < sl.defs.size(); ++f)
      if (sl.stored[f] >= 0)
        vals[f] = dl.Get(given, dl.IndexOf(sl.defs[f].name));
    for (auto it = rowValues[r].constBegin(); it != rowValues[r].constEnd(); ++it) {
      const int f = sl.IndexOf(it.key());
      if (f >= 0 && sl.stored[f] >= 0)
        vals[f] = zqToFieldType(it.value(), sl.defs[f]);
    }
    TZqDataSetAccess::ReplaceRecord(q, uint32_t(slot), sl.Encode(vals.constData()));
  }
}

namespace {

// A failed apply as the office reads it: a key refusal names the field by its
// caption and carries the engine's text for the assistance.
[[noreturn]] void throwApplyFailure(TZqClientDataSet &ds, const EZqDatabaseError &e, const QString &engine) {
  const bool same = !engine.isEmpty() && zqDatabaseErrorText(engine) == e.message();
  const QString key = !same ? QString() : zqKeyRefusalText(engine, [&ds](const QString &column) {
    TZqField *field = ds.FindField(column);
    return field && field->Def().displayLabel != column ? field->Def().displayLabel : QString();
  });
  if (!key.isEmpty() && zqKeyRefusal(engine).kind == TZqKeyRefusal::Referenced)
    throw EZqRowInUseRefused(key, engine);
  if (!key.isEmpty())
    throw EZqKeyRefused(key, engine);
  throw EZqError(e.message());
}

} // namespace

int TZqQueryCollection::ApplyUpdates() {
  CheckBrowseMode();
  if (!Active() || ChangeCount() == 0)
    return 0;
  TZqConnection *conn = Connection();
  if (!conn || !conn->Connected())
    throw EZqDatabaseError(QStringLiteral("Nessuna connessione al database."));
  // Statements are prepared inside the apply's transaction, which they belong
  // to, and released with it.
  m->statements.clear();
  struct Release {
    Impl &m;
    ~Release() { m.statements.clear(); }
  } release{*m};
  std::unique_ptr<TZqClientDataSet> delta = Delta();
  Impl::ApplyRun run{*this, *m, conn, *delta, TZqDataSetAccess::Data(*delta)->layout, {}, {}};

  std::vector<QVariantMap> rowValues;
  rowValues.reserve(size_t(delta->RecordCount()));
  int applied = 0;
  TZqTransaction tr(conn);
  if (!tr.StartTransaction())
    throw EZqDatabaseError(QStringLiteral("Nessuna connessione al database."));
  try {
    for (delta->First(); !delta->Eof(); delta->Next()) {
      const TZqUpdateStatus st = delta->UpdateStatus();
      const TZqUpdateKind kind = st == TZqUpdateStatus::Inserted  ? TZqUpdateKind::Insert
                                 : st == TZqUpdateStatus::Deleted ? TZqUpdateKind::Delete
                                                                  : TZqUpdateKind::Update;
      rowValues.push_back(run.ApplyRow(kind));
      ++applied;
    }
    tr.Commit();
  } catch (const EZqDatabaseError &e) {
    // (read before the rollback, which talks to the engine again)
    const QString engine = zqLastEngineText();
    tr.Rollback();
    throwApplyFailure(*this, e, engine);
  }

  run.TakeRowValues(rowValues);
  MergeChangeLog();
  if (AfterApplyUpdates)
    AfterApplyUpdates(*this);
  return applied;
}

void TZqQueryCollection::RecordPosted(const TZqPostedRecord &rec) {
  if (!AutoApply)
    return;
  // The posted values, to return to the edit with them if the apply fails
  // (undoing the changes gives the stored record back its original).
  TZqPostedRecord posted = rec;
  const TZqDataSetData &data = *TZqDataSetAccess::Data(*this);
  const TZqLayout &l = data.layout;
  posted.values = QVector<QVariant>(l.defs.size());
  if (const uint8_t *b = data.records[size_t(rec.bookmark)])
    for (int i = 0; i < l.defs.size(); ++i)
      if (l.stored[i] >= 0)
        posted.values[i] = l.Get(b, i);
  try {
    ApplyUpdates();
  } catch (...) {
    ReturnToEdit(posted);
    throw;
  }
}

void TZqQueryCollection::RecordDeleted() {
  if (!AutoApply)
    return;
  try {
    ApplyUpdates();
  } catch (...) {
    CancelUpdates();
    throw;
  }
}
