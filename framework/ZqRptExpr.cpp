#include "ZqRptExpr.h"
#include "ZqCurrency.h"
#include "ZqExceptions.h"
#include "ZqRptFormat.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace zqrpt {

class Node {
public:
  virtual ~Node() = default;
  virtual QVariant Eval(TZqRptEvalContext &ctx) const = 0;
  // Levels of nodes below and including this one: evaluating (and freeing)
  // the tree recurses that deep.
  int Depth() const { return m_depth; }

protected:
  void Below(const std::unique_ptr<Node> &child) {
    if (child && child->m_depth + 1 > m_depth)
      m_depth = child->m_depth + 1;
  }

private:
  int m_depth = 1;
};

} // namespace zqrpt

using zqrpt::Node;
using NodePtr = std::unique_ptr<Node>;

// ---------------------------------------------------------------- values

namespace {

[[noreturn]] void fail(const QString &message) {
  throw EZqError(message);
}

[[noreturn]] void outOfRange() {
  throw EZqRangeError(QStringLiteral("Valore fuori intervallo"));
}

// A double as an integer, truncated; one outside the integer range (or not a
// number at all) is an error, not whatever the conversion happens to give.
qint64 toInt64(double d) {
  if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0))
    outOfRange();
  return qint64(d);
}

QString kindName(TZqRptValueKind k) {
  switch (k) {
  case TZqRptValueKind::Null:
    return QStringLiteral("nullo");
  case TZqRptValueKind::Integer:
  case TZqRptValueKind::Currency:
  case TZqRptValueKind::Float:
    return QStringLiteral("numero");
  case TZqRptValueKind::String:
    return QStringLiteral("testo");
  case TZqRptValueKind::Date:
  case TZqRptValueKind::DateTime:
    return QStringLiteral("data");
  case TZqRptValueKind::Boolean:
    return QStringLiteral("booleano");
  default:
    return QStringLiteral("valore");
  }
}

// Numbers as the arithmetic sees them: booleans and nulls are integers.
TZqRptValueKind numKind(const QVariant &v, TZqRptValueKind k) {
  if (k == TZqRptValueKind::Null || k == TZqRptValueKind::Boolean)
    return TZqRptValueKind::Integer;
  return k;
}

bool isNumberLike(TZqRptValueKind k) {
  return zqRptIsNumeric(k) || k == TZqRptValueKind::Null || k == TZqRptValueKind::Boolean;
}

Currency asCurrency(const QVariant &v) {
  return Currency::fromVariant(v);
}
qint64 asInt(const QVariant &v) {
  return v.isNull() ? 0 : v.toLongLong();
}
double asDouble(const QVariant &v, TZqRptValueKind k) {
  if (k == TZqRptValueKind::Currency)
    return v.value<Currency>().toDouble();
  return v.isNull() ? 0.0 : v.toDouble();
}

QVariant curValue(Currency c) {
  return QVariant::fromValue(c);
}

[[noreturn]] void mismatch(const char *op, TZqRptValueKind a, TZqRptValueKind b) {
  fail(QStringLiteral("Operazione \"%1\" non possibile tra %2 e %3").arg(QLatin1String(op), kindName(a), kindName(b)));
}

enum class Arith { Add, Sub, Mul };

QVariant numericArith(Arith op, const QVariant &a, TZqRptValueKind ka, const QVariant &b, TZqRptValueKind kb) {
  ka = numKind(a, ka);
  kb = numKind(b, kb);
  if (ka == TZqRptValueKind::Integer && kb == TZqRptValueKind::Integer) {
    const qint64 x = asInt(a), y = asInt(b);
    qint64 r;
    bool overflow = false;
    switch (op) {
    case Arith::Add:
      overflow = __builtin_add_overflow(x, y, &r);
      break;
    case Arith::Sub:
      overflow = __builtin_sub_overflow(x, y, &r);
      break;
    case Arith::Mul:
      overflow = __builtin_mul_overflow(x, y, &r);
      break;
    }
    if (!overflow)
      return r;
    ka = kb = TZqRptValueKind::Float;
  }
  if (ka != TZqRptValueKind::Float && kb != TZqRptValueKind::Float) {
    // Currency with Currency or an integer: exact.
    const Currency x = asCurrency(a), y = asCurrency(b);
    switch (op) {
    case Arith::Add:
      return curValue(x + y);
    case Arith::Sub:
      return curValue(x - y);
    case Arith::Mul:
      if (ka == TZqRptValueKind::Integer)
        return curValue(y * asInt(a));
      if (kb == TZqRptValueKind::Integer)
        return curValue(x * asInt(b));
      return curValue(x.mulDiv(y.raw(), Currency::Scale));
    }
  }
  if (op == Arith::Mul && (ka == TZqRptValueKind::Currency || kb == TZqRptValueKind::Currency)) {
    // An amount times a rate stays an amount, formed from the exact amount.
    return ka == TZqRptValueKind::Currency ? curValue(a.value<Currency>().mul(asDouble(b, kb)))
                                           : curValue(b.value<Currency>().mul(asDouble(a, ka)));
  }
  const double x = asDouble(a, ka), y = asDouble(b, kb);
  switch (op) {
  case Arith::Add:
    return x + y;
  case Arith::Sub:
    return x - y;
  case Arith::Mul:
    return x * y;
  }
  return QVariant();
}

QDate dateOf(const QVariant &v, TZqRptValueKind k) {
  return k == TZqRptValueKind::DateTime ? v.toDateTime().date() : v.toDate();
}

} // namespace

QVariant zqRptAdd(const QVariant &a, const QVariant &b) {
  const TZqRptValueKind ka = zqRptValueKind(a), kb = zqRptValueKind(b);
  if (ka == TZqRptValueKind::Null && kb == TZqRptValueKind::Null)
    return QVariant();
  if (ka == TZqRptValueKind::String || kb == TZqRptValueKind::String)
    return zqRptDisplayText(a) + zqRptDisplayText(b);
  if ((ka == TZqRptValueKind::Date || ka == TZqRptValueKind::DateTime) && isNumberLike(kb)) {
    const qint64 days = kb == TZqRptValueKind::Integer ? asInt(b) : toInt64(std::floor(asDouble(b, kb)));
    if (ka == TZqRptValueKind::Date)
      return a.toDate().addDays(days);
    return a.toDateTime().addDays(days);
  }
  if ((kb == TZqRptValueKind::Date || kb == TZqRptValueKind::DateTime) && isNumberLike(ka))
    return zqRptAdd(b, a);
  if (isNumberLike(ka) && isNumberLike(kb))
    return numericArith(Arith::Add, a, ka, b, kb);
  mismatch("+", ka, kb);
}

QVariant zqRptSubtract(const QVariant &a, const QVariant &b) {
  const TZqRptValueKind ka = zqRptValueKind(a), kb = zqRptValueKind(b);
  const bool da = ka == TZqRptValueKind::Date || ka == TZqRptValueKind::DateTime;
  const bool db = kb == TZqRptValueKind::Date || kb == TZqRptValueKind::DateTime;
  if (da && db)
    return qint64(dateOf(b, kb).daysTo(dateOf(a, ka)));
  if (da && isNumberLike(kb)) {
    const qint64 days = kb == TZqRptValueKind::Integer ? asInt(b) : toInt64(std::floor(asDouble(b, kb)));
    return ka == TZqRptValueKind::Date ? QVariant(a.toDate().addDays(-days)) : QVariant(a.toDateTime().addDays(-days));
  }
  if (isNumberLike(ka) && isNumberLike(kb)) {
    if (ka == TZqRptValueKind::Null && kb == TZqRptValueKind::Null)
      return QVariant();
    return numericArith(Arith::Sub, a, ka, b, kb);
  }
  mismatch("-", ka, kb);
}

QVariant zqRptMultiply(const QVariant &a, const QVariant &b) {
  const TZqRptValueKind ka = zqRptValueKind(a), kb = zqRptValueKind(b);
  if (isNumberLike(ka) && isNumberLike(kb)) {
    if (ka == TZqRptValueKind::Null && kb == TZqRptValueKind::Null)
      return QVariant();
    return numericArith(Arith::Mul, a, ka, b, kb);
  }
  mismatch("*", ka, kb);
}

QVariant zqRptDivide(const QVariant &a, const QVariant &b) {
  TZqRptValueKind ka = zqRptValueKind(a), kb = zqRptValueKind(b);
  if (!isNumberLike(ka) || !isNumberLike(kb))
    mismatch("/", ka, kb);
  ka = numKind(a, ka);
  kb = numKind(b, kb);
  if (kb == TZqRptValueKind::Integer && asInt(b) == 0)
    fail(QStringLiteral("Divisione per zero"));
  if (kb == TZqRptValueKind::Currency && b.value<Currency>().isZero())
    fail(QStringLiteral("Divisione per zero"));
  if (kb == TZqRptValueKind::Float && asDouble(b, kb) == 0.0)
    fail(QStringLiteral("Divisione per zero"));
  if (ka == TZqRptValueKind::Currency && kb == TZqRptValueKind::Integer)
    return curValue(a.value<Currency>().divided(asInt(b)));
  if (ka == TZqRptValueKind::Currency && kb == TZqRptValueKind::Currency)
    return a.value<Currency>().ratio(b.value<Currency>());
  return asDouble(a, ka) / asDouble(b, kb);
}

int zqRptCompare(const QVariant &a, const QVariant &b) {
  TZqRptValueKind ka = zqRptValueKind(a), kb = zqRptValueKind(b);
  auto sign = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
  if (ka == TZqRptValueKind::Null && kb == TZqRptValueKind::Null)
    return 0;
  if (ka == TZqRptValueKind::String || kb == TZqRptValueKind::String) {
    if ((ka == TZqRptValueKind::String || ka == TZqRptValueKind::Null) &&
        (kb == TZqRptValueKind::String || kb == TZqRptValueKind::Null))
      return sign(QString::compare(a.toString(), b.toString(), Qt::CaseSensitive), 0);
    mismatch("confronto", ka, kb);
  }
  const bool da = ka == TZqRptValueKind::Date || ka == TZqRptValueKind::DateTime;
  const bool db = kb == TZqRptValueKind::Date || kb == TZqRptValueKind::DateTime;
  if (da || db) {
    if (ka == TZqRptValueKind::Null)
      return -1;
    if (kb == TZqRptValueKind::Null)
      return 1;
    if (!(da && db))
      mismatch("confronto", ka, kb);
    const QDateTime x = ka == TZqRptValueKind::Date ? QDateTime(a.toDate(), QTime(0, 0)) : a.toDateTime();
    const QDateTime y = kb == TZqRptValueKind::Date ? QDateTime(b.toDate(), QTime(0, 0)) : b.toDateTime();
    return sign(x, y);
  }
  if (!isNumberLike(ka) || !isNumberLike(kb))
    mismatch("confronto", ka, kb);
  ka = numKind(a, ka);
  kb = numKind(b, kb);
  if (ka == TZqRptValueKind::Integer && kb == TZqRptValueKind::Integer)
    return sign(asInt(a), asInt(b));
  if (ka != TZqRptValueKind::Float && kb != TZqRptValueKind::Float)
    return sign(asCurrency(a).raw(), asCurrency(b).raw());
  return sign(asDouble(a, ka), asDouble(b, kb));
}

bool zqRptToBool(const QVariant &v) {
  const TZqRptValueKind k = zqRptValueKind(v);
  switch (k) {
  case TZqRptValueKind::Null:
    return false;
  case TZqRptValueKind::Boolean:
    return v.toBool();
  case TZqRptValueKind::Integer:
    return v.toLongLong() != 0;
  case TZqRptValueKind::Currency:
    return !v.value<Currency>().isZero();
  case TZqRptValueKind::Float:
    return v.toDouble() != 0.0;
  default:
    fail(QStringLiteral("Atteso un valore vero o falso, trovato un %1").arg(kindName(k)));
  }
}

// ---------------------------------------------------------------- nodes

namespace {

class ConstNode : public Node {
public:
  explicit ConstNode(QVariant v) : m_value(std::move(v)) {}
  QVariant Eval(TZqRptEvalContext &) const override { return m_value; }

private:
  QVariant m_value;
};

class FieldNode : public Node {
public:
  explicit FieldNode(int slot) : m_slot(slot) {}
  QVariant Eval(TZqRptEvalContext &ctx) const override { return ctx.FieldValue(m_slot); }

private:
  int m_slot;
};

class AggregateNode : public Node {
public:
  explicit AggregateNode(int slot) : m_slot(slot) {}
  QVariant Eval(TZqRptEvalContext &ctx) const override { return ctx.AggregateValue(m_slot); }

private:
  int m_slot;
};

class VarNode : public Node {
public:
  explicit VarNode(QString name) : m_name(std::move(name)) {}
  QVariant Eval(TZqRptEvalContext &ctx) const override { return ctx.Variable(m_name); }

private:
  QString m_name;
};

enum class Op { Add, Sub, Mul, Div, IntDiv, Mod, Eq, Ne, Lt, Le, Gt, Ge, And, Or };

class BinaryNode : public Node {
public:
  BinaryNode(Op op, NodePtr l, NodePtr r) : m_op(op), m_l(std::move(l)), m_r(std::move(r)) {
    Below(m_l);
    Below(m_r);
  }
  QVariant Eval(TZqRptEvalContext &ctx) const override {
    if (m_op == Op::And)
      return zqRptToBool(m_l->Eval(ctx)) && zqRptToBool(m_r->Eval(ctx));
    if (m_op == Op::Or)
      return zqRptToBool(m_l->Eval(ctx)) || zqRptToBool(m_r->Eval(ctx));
    const QVariant a = m_l->Eval(ctx);
    const QVariant b = m_r->Eval(ctx);
    switch (m_op) {
    case Op::Add:
      return zqRptAdd(a, b);
    case Op::Sub:
      return zqRptSubtract(a, b);
    case Op::Mul:
      return zqRptMultiply(a, b);
    case Op::Div:
      return zqRptDivide(a, b);
    case Op::IntDiv:
    case Op::Mod: {
      const TZqRptValueKind ka = zqRptValueKind(a), kb = zqRptValueKind(b);
      if (!isNumberLike(ka) || !isNumberLike(kb))
        mismatch(m_op == Op::IntDiv ? "div" : "mod", ka, kb);
      auto whole = [](const QVariant &v, TZqRptValueKind k) -> qint64 {
        if (k == TZqRptValueKind::Currency)
          return v.value<Currency>().truncated(0).raw() / Currency::Scale;
        if (numKind(v, k) == TZqRptValueKind::Integer)
          return asInt(v);
        return toInt64(asDouble(v, k));
      };
      const qint64 x = whole(a, ka), y = whole(b, kb);
      if (y == 0)
        fail(QStringLiteral("Divisione per zero"));
      // The smallest integer over -1 has no integer quotient; its remainder is 0.
      if (x == std::numeric_limits<qint64>::min() && y == -1) {
        if (m_op == Op::IntDiv)
          outOfRange();
        return qint64(0);
      }
      return m_op == Op::IntDiv ? x / y : x % y;
    }
    case Op::Eq:
      return zqRptCompare(a, b) == 0;
    case Op::Ne:
      return zqRptCompare(a, b) != 0;
    case Op::Lt:
      return zqRptCompare(a, b) < 0;
    case Op::Le:
      return zqRptCompare(a, b) <= 0;
    case Op::Gt:
      return zqRptCompare(a, b) > 0;
    case Op::Ge:
      return zqRptCompare(a, b) >= 0;
    default:
      return QVariant();
    }
  }

private:
  Op m_op;
  NodePtr m_l, m_r;
};

class NegNode : public Node {
public:
  explicit NegNode(NodePtr c) : m_c(std::move(c)) { Below(m_c); }
  QVariant Eval(TZqRptEvalContext &ctx) const override {
    const QVariant v = m_c->Eval(ctx);
    if (v.isNull())
      return v;
    return zqRptSubtract(qint64(0), v);
  }

private:
  NodePtr m_c;
};

class NotNode : public Node {
public:
  explicit NotNode(NodePtr c) : m_c(std::move(c)) { Below(m_c); }
  QVariant Eval(TZqRptEvalContext &ctx) const override { return !zqRptToBool(m_c->Eval(ctx)); }

private:
  NodePtr m_c;
};

enum class Fn {
  If,
  FormatFloat,
  FormatDateTime,
  Copy,
  UpperCase,
  LowerCase,
  Trim,
  Length,
  Pos,
  Str,
  Int,
  Frac,
  Round,
  StrToDate,
  DayOf,
  MonthOf,
  YearOf,
  MaxNum,
  MinNum
};

struct FnInfo {
  const char *name;
  Fn fn;
  int minArgs, maxArgs;
};

const FnInfo kFunctions[] = {
    {"IF", Fn::If, 3, 3},
    {"FORMATFLOAT", Fn::FormatFloat, 2, 2},
    {"FORMATDATETIME", Fn::FormatDateTime, 2, 2},
    {"COPY", Fn::Copy, 3, 3},
    {"UPPERCASE", Fn::UpperCase, 1, 1},
    {"LOWERCASE", Fn::LowerCase, 1, 1},
    {"TRIM", Fn::Trim, 1, 1},
    {"LENGTH", Fn::Length, 1, 1},
    {"POS", Fn::Pos, 2, 2},
    {"STR", Fn::Str, 1, 1},
    {"INT", Fn::Int, 1, 1},
    {"FRAC", Fn::Frac, 1, 1},
    {"ROUND", Fn::Round, 1, 1},
    {"STRTODATE", Fn::StrToDate, 1, 1},
    {"DAYOF", Fn::DayOf, 1, 1},
    {"MONTHOF", Fn::MonthOf, 1, 1},
    {"YEAROF", Fn::YearOf, 1, 1},
    {"MAXNUM", Fn::MaxNum, 2, 2},
    {"MINNUM", Fn::MinNum, 2, 2},
};

QString textArg(const QVariant &v) {
  return zqRptValueKind(v) == TZqRptValueKind::String ? v.toString() : zqRptDisplayText(v);
}

QDateTime dateArg(const QVariant &v) {
  switch (zqRptValueKind(v)) {
  case TZqRptValueKind::Null:
    return QDateTime();
  case TZqRptValueKind::Date:
    return QDateTime(v.toDate(), QTime(0, 0));
  case TZqRptValueKind::DateTime:
    return v.toDateTime();
  case TZqRptValueKind::String: {
    const QString s = v.toString().trimmed();
    if (s.isEmpty())
      return QDateTime();
    for (const char *f : {"dd/MM/yyyy", "d/M/yyyy", "yyyy-MM-dd", "dd/MM/yyyy HH:mm", "yyyy-MM-ddTHH:mm:ss"}) {
      const QDateTime dt = QDateTime::fromString(s, QLatin1String(f));
      if (dt.isValid())
        return dt;
    }
    fail(QStringLiteral("'%1' non è una data valida").arg(s));
  }
  default:
    fail(QStringLiteral("Atteso una data"));
  }
}

qint64 intArg(const QVariant &v) {
  const TZqRptValueKind k = zqRptValueKind(v);
  if (k == TZqRptValueKind::Currency)
    return v.value<Currency>().rounded(0).raw() / Currency::Scale;
  if (k == TZqRptValueKind::Float)
    return toInt64(zqRoundDouble(v.toDouble(), 0));
  if (k == TZqRptValueKind::String) {
    bool ok = false;
    const qint64 r = v.toString().trimmed().toLongLong(&ok);
    if (!ok)
      fail(QStringLiteral("'%1' non è un numero intero").arg(v.toString()));
    return r;
  }
  if (k == TZqRptValueKind::Null || k == TZqRptValueKind::Boolean || k == TZqRptValueKind::Integer)
    return asInt(v);
  fail(QStringLiteral("Atteso un numero"));
}

class CallNode : public Node {
public:
  CallNode(Fn fn, std::vector<NodePtr> args) : m_fn(fn), m_args(std::move(args)) {
    for (const NodePtr &a : m_args)
      Below(a);
  }
  QVariant Eval(TZqRptEvalContext &ctx) const override {
    if (m_fn == Fn::If)
      return zqRptToBool(m_args[0]->Eval(ctx)) ? m_args[1]->Eval(ctx) : m_args[2]->Eval(ctx);
    QVariant a[3];
    for (size_t i = 0; i < m_args.size(); ++i)
      a[i] = m_args[i]->Eval(ctx);
    switch (m_fn) {
    case Fn::FormatFloat:
      return zqRptFormatFloat(textArg(a[0]), a[1]);
    case Fn::FormatDateTime:
      return zqRptFormatDateTime(textArg(a[0]), dateArg(a[1]));
    case Fn::Copy: {
      // 1-based start, as the office's layouts count.
      const QString s = textArg(a[0]);
      const qint64 start = intArg(a[1]), count = intArg(a[2]);
      if (count <= 0 || start > s.size())
        return QString();
      const qint64 from = start < 1 ? 0 : start - 1;
      return s.mid(int(from), int(std::min<qint64>(count, s.size())));
    }
    case Fn::UpperCase:
      return textArg(a[0]).toUpper();
    case Fn::LowerCase:
      return textArg(a[0]).toLower();
    case Fn::Trim:
      return textArg(a[0]).trimmed();
    case Fn::Length:
      return qint64(textArg(a[0]).size());
    case Fn::Pos:
      return qint64(textArg(a[1]).indexOf(textArg(a[0])) + 1);
    case Fn::Str:
      return zqRptDisplayText(a[0]);
    case Fn::Int: {
      const TZqRptValueKind k = zqRptValueKind(a[0]);
      if (k == TZqRptValueKind::Currency)
        return qint64(a[0].value<Currency>().truncated(0).raw() / Currency::Scale);
      if (k == TZqRptValueKind::Float)
        return toInt64(std::trunc(a[0].toDouble()));
      return intArg(a[0]);
    }
    case Fn::Frac: {
      const TZqRptValueKind k = zqRptValueKind(a[0]);
      if (k == TZqRptValueKind::Currency) {
        const Currency c = a[0].value<Currency>();
        return curValue(c - c.truncated(0));
      }
      if (k == TZqRptValueKind::Float) {
        double ip;
        return std::modf(a[0].toDouble(), &ip);
      }
      intArg(a[0]);
      return qint64(0);
    }
    case Fn::Round:
      return intArg(a[0]);
    case Fn::StrToDate: {
      const QDateTime dt = dateArg(a[0]);
      return dt.isValid() ? QVariant(dt.date()) : QVariant();
    }
    case Fn::DayOf:
    case Fn::MonthOf:
    case Fn::YearOf: {
      const QDateTime dt = dateArg(a[0]);
      if (!dt.isValid())
        return QVariant();
      const QDate d = dt.date();
      return qint64(m_fn == Fn::DayOf ? d.day() : (m_fn == Fn::MonthOf ? d.month() : d.year()));
    }
    case Fn::MaxNum:
      return zqRptCompare(a[0], a[1]) >= 0 ? a[0] : a[1];
    case Fn::MinNum:
      return zqRptCompare(a[0], a[1]) <= 0 ? a[0] : a[1];
    default:
      return QVariant();
    }
  }

private:
  Fn m_fn;
  std::vector<NodePtr> m_args;
};

class UserCallNode : public Node {
public:
  UserCallNode(QString name, std::vector<NodePtr> args, QStringList texts)
      : m_name(std::move(name)), m_args(std::move(args)), m_texts(std::move(texts)) {
    for (const NodePtr &a : m_args)
      Below(a);
  }
  QVariant Eval(TZqRptEvalContext &ctx) const override {
    TZqRptFunctionArgs args(m_args, m_texts, ctx);
    QVariant result;
    if (!ctx.UserFunction(m_name, args, result))
      fail(QStringLiteral("Funzione sconosciuta: %1").arg(m_name));
    return result;
  }

private:
  QString m_name;
  std::vector<NodePtr> m_args;
  QStringList m_texts;
};

// ---------------------------------------------------------------- parser

enum class RptTok { End, Number, String, Ident, Quoted, Bracket, Symbol };

struct RptToken {
  RptTok kind = RptTok::End;
  QString text; // symbol, identifier, string content
  int pos = 0;
};

// How deep brackets, signs, NOT and function calls may nest, and how long a
// chain of operators may grow: both set how deep evaluation recurses, and past
// them a hostile text would exhaust the stack.
constexpr int kMaxRptNesting = 200;
constexpr int kMaxTreeDepth = 1000;

class RptExprParser {
public:
  RptExprParser(const QString &text, TZqRptBinder *binder) : m_text(text), m_binder(binder) { tokenize(); }

  NodePtr parseAll() {
    NodePtr n = parseOr();
    if (cur().kind != RptTok::End)
      error(QStringLiteral("testo inatteso \"%1\"").arg(m_text.mid(cur().pos).left(20)));
    return n;
  }
  QStringList variables;

private:
  struct SyntaxError {
    QString what;
  };
  [[noreturn]] void error(const QString &what) { throw SyntaxError{what}; }
  // Too deep to be anything but an error: never read as a variable's name.
  [[noreturn]] void tooDeep(const QString &what) {
    throw EZqError(QStringLiteral("Espressione non valida \"%1\": %2").arg(m_text, what));
  }

public:
  // Parses; syntax problems become EZqError naming the text.
  static NodePtr parse(const QString &text, TZqRptBinder *binder, QStringList &vars, bool &syntaxFailed,
                       QString &what) {
    syntaxFailed = false;
    try {
      RptExprParser p(text, binder);
      NodePtr n = p.parseAll();
      vars = p.variables;
      return n;
    } catch (const SyntaxError &e) {
      syntaxFailed = true;
      what = e.what;
      return nullptr;
    }
  }

private:
  const RptToken &cur() const { return m_tokens[m_pos]; }
  bool isSym(const char *s) const { return cur().kind == RptTok::Symbol && cur().text == QLatin1String(s); }
  bool isWord(const char *w) const {
    return cur().kind == RptTok::Ident && cur().text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
  }
  void expectSym(const char *s) {
    if (!isSym(s))
      error(QStringLiteral("atteso \"%1\"").arg(QLatin1String(s)));
    ++m_pos;
  }

  static bool identStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
  static bool identChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('#'); }

  void tokenize() {
    const int n = m_text.size();
    int i = 0;
    while (i < n) {
      const QChar c = m_text[i];
      if (c.isSpace()) {
        ++i;
        continue;
      }
      RptToken t;
      t.pos = i;
      if (c.isDigit()) {
        int j = i;
        while (j < n && m_text[j].isDigit())
          ++j;
        if (j + 1 < n && m_text[j] == QLatin1Char('.') && m_text[j + 1].isDigit()) {
          ++j;
          while (j < n && m_text[j].isDigit())
            ++j;
        }
        t.kind = RptTok::Number;
        t.text = m_text.mid(i, j - i);
        i = j;
      } else if (c == QLatin1Char('\'')) {
        QString s;
        int j = i + 1;
        for (;;) {
          if (j >= n)
            error(QStringLiteral("testo tra apici non chiuso"));
          if (m_text[j] == QLatin1Char('\'')) {
            if (j + 1 < n && m_text[j + 1] == QLatin1Char('\'')) {
              s += QLatin1Char('\'');
              j += 2;
              continue;
            }
            break;
          }
          s += m_text[j++];
        }
        t.kind = RptTok::String;
        t.text = s;
        i = j + 1;
      } else if (c == QLatin1Char('"')) {
        const int end = m_text.indexOf(QLatin1Char('"'), i + 1);
        if (end < 0)
          error(QStringLiteral("nome tra virgolette non chiuso"));
        t.kind = RptTok::Quoted;
        t.text = m_text.mid(i + 1, end - i - 1);
        i = end + 1;
      } else if (c == QLatin1Char('[')) {
        const int end = m_text.indexOf(QLatin1Char(']'), i + 1);
        if (end < 0)
          error(QStringLiteral("parentesi quadra non chiusa"));
        t.kind = RptTok::Bracket;
        t.text = m_text.mid(i + 1, end - i - 1).trimmed();
        i = end + 1;
      } else if (identStart(c)) {
        int j = i;
        while (j < n && identChar(m_text[j]))
          ++j;
        t.kind = RptTok::Ident;
        t.text = m_text.mid(i, j - i);
        i = j;
      } else {
        static const char *const two[] = {"<>", "<=", ">="};
        t.kind = RptTok::Symbol;
        t.text = QString(c);
        for (const char *s : two)
          if (m_text.mid(i, 2) == QLatin1String(s))
            t.text = QLatin1String(s);
        if (!QStringLiteral("+-*/(),.=<>").contains(c))
          error(QStringLiteral("carattere inatteso \"%1\"").arg(c));
        i += t.text.size();
      }
      m_tokens.push_back(t);
    }
    RptToken end;
    end.pos = n;
    m_tokens.push_back(end);
  }

  struct Nesting {
    explicit Nesting(RptExprParser &p) : m_p(p) {
      if (++m_p.m_nesting > kMaxRptNesting)
        m_p.tooDeep(QStringLiteral("espressione annidata oltre %1 livelli").arg(kMaxRptNesting));
    }
    ~Nesting() { --m_p.m_nesting; }
    RptExprParser &m_p;
  };

  NodePtr checked(NodePtr n) {
    if (n->Depth() > kMaxTreeDepth)
      tooDeep(QStringLiteral("espressione con oltre %1 operazioni concatenate").arg(kMaxTreeDepth));
    return n;
  }

  NodePtr parseOr() {
    NodePtr l = parseAnd();
    while (isWord("OR")) {
      ++m_pos;
      l = checked(std::make_unique<BinaryNode>(Op::Or, std::move(l), parseAnd()));
    }
    return l;
  }
  NodePtr parseAnd() {
    NodePtr l = parseNot();
    while (isWord("AND")) {
      ++m_pos;
      l = checked(std::make_unique<BinaryNode>(Op::And, std::move(l), parseNot()));
    }
    return l;
  }
  NodePtr parseNot() {
    if (isWord("NOT")) {
      Nesting guard(*this);
      ++m_pos;
      return std::make_unique<NotNode>(parseNot());
    }
    return parseCompare();
  }
  NodePtr parseCompare() {
    NodePtr l = parseAdd();
    static const std::pair<const char *, Op> ops[] = {{"=", Op::Eq},  {"<>", Op::Ne}, {"<", Op::Lt},
                                                      {"<=", Op::Le}, {">", Op::Gt},  {">=", Op::Ge}};
    for (const auto &[s, op] : ops)
      if (isSym(s)) {
        ++m_pos;
        return checked(std::make_unique<BinaryNode>(op, std::move(l), parseAdd()));
      }
    return l;
  }
  NodePtr parseAdd() {
    NodePtr l = parseMul();
    for (;;) {
      if (isSym("+")) {
        ++m_pos;
        l = checked(std::make_unique<BinaryNode>(Op::Add, std::move(l), parseMul()));
      } else if (isSym("-")) {
        ++m_pos;
        l = checked(std::make_unique<BinaryNode>(Op::Sub, std::move(l), parseMul()));
      } else {
        return l;
      }
    }
  }
  NodePtr parseMul() {
    NodePtr l = parseUnary();
    for (;;) {
      Op op;
      if (isSym("*"))
        op = Op::Mul;
      else if (isSym("/"))
        op = Op::Div;
      else if (isWord("DIV"))
        op = Op::IntDiv;
      else if (isWord("MOD"))
        op = Op::Mod;
      else
        return l;
      ++m_pos;
      l = checked(std::make_unique<BinaryNode>(op, std::move(l), parseUnary()));
    }
  }
  NodePtr parseUnary() {
    if (isSym("-")) {
      Nesting guard(*this);
      ++m_pos;
      return std::make_unique<NegNode>(parseUnary());
    }
    if (isSym("+")) {
      Nesting guard(*this);
      ++m_pos;
      return parseUnary();
    }
    return parsePrimary();
  }

  NodePtr variable(const QString &name) {
    if (!variables.contains(name.toUpper()))
      variables << name.toUpper();
    return std::make_unique<VarNode>(name);
  }

  NodePtr parsePrimary() {
    const RptToken t = cur();
    switch (t.kind) {
    case RptTok::End:
      error(QStringLiteral("espressione incompleta"));
    case RptTok::Number: {
      ++m_pos;
      if (!t.text.contains(QLatin1Char('.'))) {
        bool ok = false;
        const qint64 v = t.text.toLongLong(&ok);
        if (ok)
          return std::make_unique<ConstNode>(v);
        return std::make_unique<ConstNode>(t.text.toDouble());
      }
      const int decimals = t.text.size() - t.text.indexOf(QLatin1Char('.')) - 1;
      Currency c;
      if (decimals <= 4 && Currency::tryParse(t.text, c))
        return std::make_unique<ConstNode>(QVariant::fromValue(c));
      return std::make_unique<ConstNode>(t.text.toDouble());
    }
    case RptTok::String:
      ++m_pos;
      return std::make_unique<ConstNode>(t.text);
    case RptTok::Bracket:
      ++m_pos;
      if (t.text.isEmpty())
        error(QStringLiteral("nome vuoto tra parentesi quadre"));
      return variable(t.text);
    case RptTok::Quoted:
      error(QStringLiteral("nome \"%1\" senza il dataset").arg(t.text));
    case RptTok::Symbol:
      if (t.text == QLatin1String("(")) {
        Nesting guard(*this);
        ++m_pos;
        NodePtr n = parseOr();
        expectSym(")");
        return n;
      }
      error(QStringLiteral("\"%1\" inatteso").arg(t.text));
    case RptTok::Ident:
      break;
    }
    ++m_pos;
    if (t.text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0)
      return std::make_unique<ConstNode>(true);
    if (t.text.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0)
      return std::make_unique<ConstNode>(false);
    if (isSym(".")) {
      ++m_pos;
      if (cur().kind != RptTok::Ident && cur().kind != RptTok::Quoted && cur().kind != RptTok::Number)
        error(QStringLiteral("atteso il nome di un campo dopo \"%1.\"").arg(t.text));
      const QString field = cur().text;
      ++m_pos;
      if (!m_binder)
        error(QStringLiteral("campi non ammessi qui (%1.%2)").arg(t.text, field));
      return std::make_unique<FieldNode>(m_binder->BindField(t.text, field));
    }
    if (isSym("("))
      return parseCall(t.text);
    return variable(t.text);
  }

  NodePtr parseCall(const QString &name) {
    Nesting guard(*this);
    expectSym("(");
    std::vector<NodePtr> args;
    QStringList texts;
    if (!isSym(")")) {
      for (;;) {
        const int start = cur().pos;
        args.push_back(parseOr());
        texts << m_text.mid(start, cur().pos - start).trimmed();
        if (isSym(",")) {
          ++m_pos;
          continue;
        }
        break;
      }
    }
    expectSym(")");
    const QString upper = name.toUpper();
    static const std::pair<const char *, TZqRptAggregateKind> aggregates[] = {{"SUM", TZqRptAggregateKind::Sum},
                                                                              {"COUNT", TZqRptAggregateKind::Count},
                                                                              {"AVG", TZqRptAggregateKind::Avg},
                                                                              {"MIN", TZqRptAggregateKind::Min},
                                                                              {"MAX", TZqRptAggregateKind::Max}};
    for (const auto &[aggName, kind] : aggregates) {
      if (upper != QLatin1String(aggName))
        continue;
      // SUM(expression[, band]); COUNT([band]). The band is a name, not a value.
      const bool count = kind == TZqRptAggregateKind::Count;
      const int valueArgs = count ? 0 : 1;
      if (int(args.size()) < valueArgs || int(args.size()) > valueArgs + 1)
        error(QStringLiteral("numero di argomenti errato per %1").arg(upper));
      QString band;
      if (int(args.size()) == valueArgs + 1) {
        band = texts.last();
        if (band.size() >= 2 && band.startsWith(QLatin1Char('\'')) && band.endsWith(QLatin1Char('\'')))
          band = band.mid(1, band.size() - 2);
      }
      if (!m_binder)
        error(QStringLiteral("%1 non ammesso qui").arg(upper));
      std::shared_ptr<const TZqRptExpr> argument;
      if (!count)
        argument = std::make_shared<TZqRptExpr>(std::move(args[0]), texts[0], QStringList());
      return std::make_unique<AggregateNode>(m_binder->BindAggregate(kind, argument, band));
    }
    for (const FnInfo &f : kFunctions) {
      if (upper != QLatin1String(f.name))
        continue;
      if (int(args.size()) < f.minArgs || int(args.size()) > f.maxArgs)
        error(QStringLiteral("numero di argomenti errato per %1").arg(upper));
      return std::make_unique<CallNode>(f.fn, std::move(args));
    }
    return std::make_unique<UserCallNode>(name, std::move(args), texts);
  }

  const QString &m_text;
  TZqRptBinder *m_binder;
  std::vector<RptToken> m_tokens;
  size_t m_pos = 0;
  int m_nesting = 0;
};

} // namespace

// ---------------------------------------------------------------- public

QString TZqRptFunctionArgs::Text(int i) const {
  return i >= 0 && i < m_texts.size() ? m_texts[i] : QString();
}

QVariant TZqRptFunctionArgs::Value(int i) const {
  if (i < 0 || i >= Count())
    throw EZqError(QStringLiteral("Argomento %1 mancante").arg(i + 1));
  return m_args[size_t(i)]->Eval(m_ctx);
}

TZqRptExpr::TZqRptExpr(std::unique_ptr<zqrpt::Node> root, QString text, QStringList variables)
    : m_root(std::move(root)), m_text(std::move(text)), m_variables(std::move(variables)) {}

TZqRptExpr::~TZqRptExpr() = default;

std::shared_ptr<TZqRptExpr> TZqRptExpr::Compile(const QString &text, TZqRptBinder *binder) {
  QStringList vars;
  bool failed = false;
  QString what;
  NodePtr root = RptExprParser::parse(text, binder, vars, failed, what);
  if (failed) {
    // "Data stampe": a variable whose name has blanks, written bare.
    static const QRegularExpression words(QStringLiteral("^\\s*[\\w#]+(\\s+[\\w#]+)+\\s*$"));
    if (words.match(text).hasMatch()) {
      const QString name = text.simplified();
      return std::make_shared<TZqRptExpr>(std::make_unique<VarNode>(name), text, QStringList{name.toUpper()});
    }
    throw EZqError(QStringLiteral("Espressione non valida \"%1\": %2").arg(text, what));
  }
  return std::make_shared<TZqRptExpr>(std::move(root), text, vars);
}

QVariant TZqRptExpr::Evaluate(TZqRptEvalContext &ctx) const {
  try {
    return m_root->Eval(ctx);
  } catch (const EZqRangeError &) {
    throw EZqError(QStringLiteral("Valore fuori intervallo nell'espressione \"%1\"").arg(m_text));
  }
}
