// Arithmetic and comparison of report values, and the operator nodes of an
// expression that apply them.
#include "ZqRptExprNodes.h"

#include <cmath>

namespace zqrpt {

namespace {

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

} // namespace zqrpt

QVariant zqRptAdd(const QVariant &a, const QVariant &b) {
  using namespace zqrpt;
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
  using namespace zqrpt;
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
  using namespace zqrpt;
  const TZqRptValueKind ka = zqRptValueKind(a), kb = zqRptValueKind(b);
  if (isNumberLike(ka) && isNumberLike(kb)) {
    if (ka == TZqRptValueKind::Null && kb == TZqRptValueKind::Null)
      return QVariant();
    return numericArith(Arith::Mul, a, ka, b, kb);
  }
  mismatch("*", ka, kb);
}

QVariant zqRptDivide(const QVariant &a, const QVariant &b) {
  using namespace zqrpt;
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
  using namespace zqrpt;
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
  using namespace zqrpt;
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

// ---------------------------------------------------------------- operators

namespace zqrpt {

QVariant BinaryNode::Eval(TZqRptEvalContext &ctx) const {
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

QVariant NegNode::Eval(TZqRptEvalContext &ctx) const {
  const QVariant v = m_c->Eval(ctx);
  if (v.isNull())
    return v;
  return zqRptSubtract(qint64(0), v);
}

QVariant NotNode::Eval(TZqRptEvalContext &ctx) const {
  return !zqRptToBool(m_c->Eval(ctx));
}

} // namespace zqrpt
