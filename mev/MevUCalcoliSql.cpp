#include "MevUCalcoliSql.h"
#include "ZqDataSet.h"
#include "ZqQuery.h"
#include "mevCQueryText.h"

QString TMevSql::FormatMarkers(const QString &text, const QStringList &values) {
  if (values.isEmpty())
    return text;
  QString out;
  out.reserve(text.size() + 64);
  int next = 0;
  for (int i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c == QLatin1Char('%') && i + 1 < text.size() && next < values.size()) {
      const QChar k = text.at(i + 1);
      if (k == QLatin1Char('s') || k == QLatin1Char('d')) {
        out += values.at(next++);
        ++i;
        continue;
      }
    }
    out += c;
  }
  return out;
}

QString TMevSql::Text(const QString &name, const QString &kind, const QStringList &markers) {
  const QString text =
      QueryTextCorrente()->GetSql(name.toUpper(), kind.isEmpty() ? QStringLiteral("EXECUTE") : kind.toUpper());
  return FormatMarkers(text, markers);
}

void TMevSql::Load(TZqQuery &query, const QString &name, const QString &kind, const QStringList &markers) {
  query.SetSQL(Text(name, kind, markers));
}

void TMevSql::Open(TZqQuery &query, TZqClientDataSet &target) {
  target.Close();
  target.ClearFieldDefs();
  // An index of an earlier use may name columns this statement does not have.
  target.SetIndexFieldNames(QString());
  query.OpenInto(target);
  target.First();
}

QVariant TMevSql::FirstValue(TZqQuery &query, const QVariant &def) {
  query.Exec();
  if (!query.Next()) {
    query.Release();
    return def;
  }
  const QVariant v = query.Value(0);
  query.Release();
  return v.isNull() ? def : v;
}
