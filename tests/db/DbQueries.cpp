#include "DbQueries.h"
#include "ZqConnection.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

namespace dbtest {

namespace {
bool run(QSqlQuery &q, const QString &sql, const QVariantList &params) {
  q.setForwardOnly(true);
  if (!q.prepare(sql))
    return false;
  for (const QVariant &p : params)
    q.addBindValue(p);
  return q.exec();
}
} // namespace

QList<QVariantList> Rows(TZqConnection &conn, const QString &sql, const QVariantList &params) {
  QSqlQuery q(conn.Db());
  QList<QVariantList> rows;
  if (!run(q, sql, params)) {
    ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
    return rows;
  }
  while (q.next()) {
    QVariantList row;
    for (int i = 0; i < q.record().count(); ++i)
      row << q.value(i);
    rows << row;
  }
  return rows;
}

QVariant Scalar(TZqConnection &conn, const QString &sql, const QVariantList &params) {
  const auto rows = Rows(conn, sql, params);
  return rows.isEmpty() ? QVariant() : rows.first().value(0);
}

qint64 Count(TZqConnection &conn, const QString &sql, const QVariantList &params) {
  return Scalar(conn, sql, params).toLongLong();
}

QString Exec(TZqConnection &conn, const QString &sql, const QVariantList &params) {
  QSqlQuery q(conn.Db());
  // A selectable procedure fails on its first fetch, not on execution. Only SELECT
  // statements are fetched: the driver crashes when asked for a row of an EXECUTE
  // PROCEDURE that returns nothing.
  const bool select = sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive);
  if (run(q, sql, params) && (!select || q.next() || !q.lastError().isValid()))
    return QString();
  const QString text = q.lastError().databaseText();
  return text.isEmpty() ? q.lastError().text() : text;
}

} // namespace dbtest
