#pragma once
// What the report renderer reads: a dataset seen as a cursor over records
// with named fields. The client dataset is one (through the adapter below);
// tests, benchmarks and tools use the in-memory table.
// (The client dataset's adapter is in ZqRptDataSetSource.h.)

#include "ZqDataSet.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class TZqRptDataSource {
public:
  virtual ~TZqRptDataSource() = default;
  virtual void First() = 0;
  virtual void Next() = 0;
  virtual bool Eof() const = 0;
  virtual int FieldCount() const = 0;
  virtual QString FieldName(int index) const = 0;
  // -1 when the field does not exist; letter case is ignored.
  virtual int FieldIndex(const QString &name) const = 0;
  virtual TZqFieldType FieldType(int index) const = 0;
  // The value of the current record: qlonglong for integers, Currency,
  // double, QString, QDate, QDateTime, bool, QByteArray; invalid for null.
  virtual QVariant Value(int index) const = 0;
};

// A small in-memory table: fields, then rows of values in field order.
class TZqRptMemoryDataSource : public TZqRptDataSource {
public:
  TZqRptMemoryDataSource() = default;
  void AddField(const QString &name, TZqFieldType type);
  void AddRow(const QVariantList &values); // as many values as fields
  void Clear();                            // rows only
  int RowCount() const { return int(m_rows.size()); }
  int Position() const { return m_pos; }

  void First() override;
  void Next() override;
  bool Eof() const override { return m_pos >= int(m_rows.size()); }
  int FieldCount() const override { return int(m_names.size()); }
  QString FieldName(int index) const override { return m_names.value(index); }
  int FieldIndex(const QString &name) const override;
  TZqFieldType FieldType(int index) const override { return m_types.value(index); }
  QVariant Value(int index) const override;

  // Called after every move of the cursor (a report module's scroll event).
  std::function<void(TZqRptMemoryDataSource &)> AfterScroll;

private:
  QStringList m_names;
  QVector<TZqFieldType> m_types;
  QVector<QVariantList> m_rows;
  int m_pos = 0;
};
