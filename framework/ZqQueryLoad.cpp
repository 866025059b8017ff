// Loading query results into client datasets: column types become field types,
// driver values become the values our fields hold.
#include "ZqCurrency.h"
#include "ZqDataSet.h"
#include "ZqDbErrors.h"
#include "ZqExceptions.h"
#include "ZqQuery.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>

QVariant TZqQuery::FromDriver(const QVariant &v, int fieldType) {
  if (v.isNull())
    return QVariant();
  switch (TZqFieldType(fieldType)) {
  case TZqFieldType::Integer:
    return v.toInt();
  case TZqFieldType::LargeInt:
    return v.toLongLong();
  case TZqFieldType::Currency:
    return QVariant::fromValue(Currency::fromVariant(v));
  case TZqFieldType::Float:
    return v.toDouble();
  case TZqFieldType::String:
  case TZqFieldType::Memo:
    return v.metaType().id() == QMetaType::QByteArray ? QString::fromUtf8(v.toByteArray()) : v.toString();
  case TZqFieldType::Date:
    return v.toDate();
  case TZqFieldType::DateTime:
    return v.toDateTime();
  case TZqFieldType::Boolean:
    return v.toInt() != 0;
  case TZqFieldType::Blob:
    return v.toByteArray();
  }
  return v;
}

namespace {
TZqFieldDef defFromColumn(const QSqlField &f) {
  TZqFieldDef d;
  d.name = f.name().toUpper();
  switch (f.metaType().id()) {
  case QMetaType::Int:
  case QMetaType::Short:
  case QMetaType::UShort:
  case QMetaType::UInt:
    d.type = TZqFieldType::Integer;
    break;
  case QMetaType::LongLong:
  case QMetaType::ULongLong:
    d.type = TZqFieldType::LargeInt;
    break;
  case QMetaType::Double:
  case QMetaType::Float:
    // A scaled NUMERIC is money or an exact rate; DOUBLE PRECISION stays a float.
    d.type = f.precision() > 0 ? TZqFieldType::Currency : TZqFieldType::Float;
    break;
  case QMetaType::QDate:
    d.type = TZqFieldType::Date;
    break;
  case QMetaType::QDateTime:
  case QMetaType::QTime:
    d.type = TZqFieldType::DateTime;
    break;
  case QMetaType::QByteArray:
    d.type = TZqFieldType::Blob;
    break;
  case QMetaType::Bool:
    d.type = TZqFieldType::Boolean;
    break;
  default:
    d.type = TZqFieldType::String;
    // The engine gives the length in bytes of the connection's character set (UTF8, up
    // to four bytes a character); a field holds characters. Octets come as they are.
    d.size = f.length() > 0 ? (f.length() % 4 == 0 ? f.length() / 4 : f.length()) : 255;
    if (f.length() > 32765) {
      d.type = TZqFieldType::Memo;
      d.size = 0;
    }
    break;
  }
  return d;
}
} // namespace

void TZqQuery::OpenInto(TZqClientDataSet &target) {
  Exec();
  const QSqlRecord rec = record();
  const int cols = rec.count();
  if (target.FieldDefs().isEmpty()) {
    // All at once: a wide result is not laid out again for every column.
    QVector<TZqFieldDef> columns;
    columns.reserve(cols);
    for (int i = 0; i < cols; ++i)
      columns.append(defFromColumn(rec.field(i)));
    target.AddFieldDefs(columns);
  }
  // Column i goes to the field of the same name (any letter case).
  QVector<int> map(cols, -1);
  QVector<int> types(cols, 0);
  // A copy: BeginBulkLoad gives the target a new storage, and with it a new
  // list of field definitions; a reference would point into the old one.
  const QVector<TZqFieldDef> defs = target.FieldDefs();
  for (int i = 0; i < cols; ++i) {
    const QString nm = rec.fieldName(i);
    for (int f = 0; f < defs.size(); ++f)
      if (defs[f].name.compare(nm, Qt::CaseInsensitive) == 0) {
        map[i] = f;
        types[i] = int(defs[f].type);
        break;
      }
  }
  target.BeginBulkLoad();
  QVector<QVariant> row(defs.size());
  while (m_query.next()) {
    row.fill(QVariant());
    for (int i = 0; i < cols; ++i)
      if (map[i] >= 0)
        row[map[i]] = FromDriver(m_query.value(i), types[i]);
    target.BulkAppend(row.constData(), row.size());
  }
  target.EndBulkLoad();
  // A fetch the engine refused (a lost connection) is not the end of the rows:
  // a part of them must not pass for all of them.
  if (m_query.lastError().isValid()) {
    const QString text = zqDatabaseErrorText(m_query.lastError());
    target.Close();
    throw EZqDatabaseError(text);
  }
  Close();
}
