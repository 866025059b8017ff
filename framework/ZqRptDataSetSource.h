#pragma once
// The report renderer reading a client dataset.

#include "ZqRptData.h"

// The report's view of a client dataset (not owned). Moving the cursor runs
// the dataset's scroll events, so report modules build their details as the
// report reaches each record.
class TZqRptClientDataSource : public TZqRptDataSource {
public:
  explicit TZqRptClientDataSource(TZqClientDataSet *dataSet) : m_ds(dataSet) {}
  void First() override;
  void Next() override;
  bool Eof() const override;
  int FieldCount() const override;
  QString FieldName(int index) const override;
  int FieldIndex(const QString &name) const override;
  TZqFieldType FieldType(int index) const override;
  QVariant Value(int index) const override;
  TZqClientDataSet *DataSet() const { return m_ds; }

private:
  TZqClientDataSet *m_ds;
};
