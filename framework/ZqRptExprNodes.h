#pragma once
// The compiled form of a report expression: a tree of nodes, each evaluating
// itself against the place the expression runs in, and the small value helpers
// the arithmetic, the operators and the built-in functions share. Shared by the
// expression's own source files only.

#include "ZqCurrency.h"
#include "ZqExceptions.h"
#include "ZqRptExpr.h"
#include "ZqRptFormat.h"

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

using NodePtr = std::unique_ptr<Node>;

// ---------------------------------------------------------------- values

[[noreturn]] inline void fail(const QString &message) {
  throw EZqError(message);
}

[[noreturn]] inline void outOfRange() {
  throw EZqRangeError(QStringLiteral("Valore fuori intervallo"));
}

// A double as an integer, truncated; one outside the integer range (or not a
// number at all) is an error, not whatever the conversion happens to give.
inline qint64 toInt64(double d) {
  if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0))
    outOfRange();
  return qint64(d);
}

inline QString kindName(TZqRptValueKind k) {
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
inline TZqRptValueKind numKind(const QVariant &v, TZqRptValueKind k) {
  if (k == TZqRptValueKind::Null || k == TZqRptValueKind::Boolean)
    return TZqRptValueKind::Integer;
  return k;
}

inline bool isNumberLike(TZqRptValueKind k) {
  return zqRptIsNumeric(k) || k == TZqRptValueKind::Null || k == TZqRptValueKind::Boolean;
}

inline Currency asCurrency(const QVariant &v) {
  return Currency::fromVariant(v);
}
inline qint64 asInt(const QVariant &v) {
  return v.isNull() ? 0 : v.toLongLong();
}
inline double asDouble(const QVariant &v, TZqRptValueKind k) {
  if (k == TZqRptValueKind::Currency)
    return v.value<Currency>().toDouble();
  return v.isNull() ? 0.0 : v.toDouble();
}

inline QVariant curValue(Currency c) {
  return QVariant::fromValue(c);
}

[[noreturn]] inline void mismatch(const char *op, TZqRptValueKind a, TZqRptValueKind b) {
  fail(QStringLiteral("Operazione \"%1\" non possibile tra %2 e %3").arg(QLatin1String(op), kindName(a), kindName(b)));
}

// ---------------------------------------------------------------- nodes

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
  QVariant Eval(TZqRptEvalContext &ctx) const override;

private:
  Op m_op;
  NodePtr m_l, m_r;
};

class NegNode : public Node {
public:
  explicit NegNode(NodePtr c) : m_c(std::move(c)) { Below(m_c); }
  QVariant Eval(TZqRptEvalContext &ctx) const override;

private:
  NodePtr m_c;
};

class NotNode : public Node {
public:
  explicit NotNode(NodePtr c) : m_c(std::move(c)) { Below(m_c); }
  QVariant Eval(TZqRptEvalContext &ctx) const override;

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

inline constexpr FnInfo kFunctions[] = {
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

class CallNode : public Node {
public:
  CallNode(Fn fn, std::vector<NodePtr> args) : m_fn(fn), m_args(std::move(args)) {
    for (const NodePtr &a : m_args)
      Below(a);
  }
  QVariant Eval(TZqRptEvalContext &ctx) const override;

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
  QVariant Eval(TZqRptEvalContext &ctx) const override;

private:
  QString m_name;
  std::vector<NodePtr> m_args;
  QStringList m_texts;
};

} // namespace zqrpt
