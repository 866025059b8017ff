#pragma once
// Expressions of report items: fields of the report datasets written
// "dataset.FIELD" or dataset."FIELD" (names ignore letter case), variables
// (PAGE#, or [Name with blanks]), numbers, 'texts', arithmetic (+ - * / DIV
// MOD), comparisons (= <> < <= > >=), AND OR NOT, "+" joining texts, and
// functions: IF, FORMATFLOAT, FORMATDATETIME, COPY, UPPERCASE, LOWERCASE,
// TRIM, LENGTH, POS, STR, INT, FRAC, ROUND, STRTODATE, DAYOF, MONTHOF,
// YEAROF, MAXNUM, MINNUM and the aggregates SUM, COUNT, AVG, MIN, MAX over a
// data band. Any other function name goes to the place the expression is
// evaluated in (the report's user functions).
//
// An expression is compiled once, against a binder that resolves its fields
// and aggregates, and evaluated many times against a context that gives their
// current values. Money stays exact: amounts are Currency, and a decimal
// literal with up to four decimals is a Currency too.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

class TZqRptExpr;
class TZqRptEvalContext;

namespace zqrpt {
class Node;
}

enum class TZqRptAggregateKind { Sum, Count, Avg, Min, Max };

// Resolves the names of an expression while it is compiled.
class TZqRptBinder {
public:
  virtual ~TZqRptBinder() = default;
  // "dataset.field": a slot that the context will read. EZqError naming the
  // dataset or the field when either does not exist.
  virtual int BindField(const QString &dataset, const QString &field) = 0;
  // An aggregate of `argument` (null for COUNT) over the data band named
  // `band` (empty: the band the place sums by default). Returns a slot.
  virtual int BindAggregate(TZqRptAggregateKind kind, std::shared_ptr<const TZqRptExpr> argument,
                            const QString &band) = 0;
};

// The arguments of a user function, as written and as values. Value()
// evaluates the argument with the report's own parser each time it is asked.
class TZqRptFunctionArgs {
public:
  TZqRptFunctionArgs(const std::vector<std::unique_ptr<zqrpt::Node>> &args, const QStringList &texts,
                     TZqRptEvalContext &ctx)
      : m_args(args), m_texts(texts), m_ctx(ctx) {}
  int Count() const { return int(m_args.size()); }
  QString Text(int i) const;   // "" when missing
  QVariant Value(int i) const; // EZqError when missing

private:
  const std::vector<std::unique_ptr<zqrpt::Node>> &m_args;
  const QStringList &m_texts;
  TZqRptEvalContext &m_ctx;
};

// Gives the values an expression reads while it is evaluated.
class TZqRptEvalContext {
public:
  virtual ~TZqRptEvalContext() = default;
  virtual QVariant FieldValue(int slot) = 0;
  virtual QVariant AggregateValue(int slot) = 0;
  // EZqError when no one knows the variable.
  virtual QVariant Variable(const QString &name) = 0;
  // A function the evaluator does not know: true with the result when the
  // place knows it.
  virtual bool UserFunction(const QString &name, TZqRptFunctionArgs &args, QVariant &result) = 0;
};

class TZqRptExpr {
public:
  // EZqError "Espressione non valida" quoting the text and saying what is
  // wrong; binder errors (unknown dataset or field) pass through. A text made
  // only of words and blanks that is not an expression ("Data stampe") is the
  // variable of that name.
  static std::shared_ptr<TZqRptExpr> Compile(const QString &text, TZqRptBinder *binder);
  ~TZqRptExpr();

  QVariant Evaluate(TZqRptEvalContext &ctx) const;
  const QString &Text() const { return m_text; }
  // The variables the expression reads, upper-cased.
  const QStringList &Variables() const { return m_variables; }

  explicit TZqRptExpr(std::unique_ptr<zqrpt::Node> root, QString text, QStringList variables);

private:
  std::unique_ptr<zqrpt::Node> m_root;
  QString m_text;
  QStringList m_variables;
};

// Arithmetic and comparison of report values, as expressions do them; the
// aggregates use them too. Null counts as 0 beside a number and as "" beside
// a text. EZqError on values that do not go together.
QVariant zqRptAdd(const QVariant &a, const QVariant &b);
QVariant zqRptSubtract(const QVariant &a, const QVariant &b);
QVariant zqRptMultiply(const QVariant &a, const QVariant &b);
QVariant zqRptDivide(const QVariant &a, const QVariant &b);
int zqRptCompare(const QVariant &a, const QVariant &b);
bool zqRptToBool(const QVariant &v);
