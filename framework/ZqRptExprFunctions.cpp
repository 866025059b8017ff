// The built-in functions of report expressions (IF, FORMATFLOAT, COPY, ...) and
// the calls that go to the place the expression runs in.
#include "ZqRptExprNodes.h"

#include <cmath>

namespace zqrpt {

namespace {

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

} // namespace

QVariant CallNode::Eval(TZqRptEvalContext &ctx) const {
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

QVariant UserCallNode::Eval(TZqRptEvalContext &ctx) const {
  TZqRptFunctionArgs args(m_args, m_texts, ctx);
  QVariant result;
  if (!ctx.UserFunction(m_name, args, result))
    fail(QStringLiteral("Funzione sconosciuta: %1").arg(m_name));
  return result;
}

} // namespace zqrpt
