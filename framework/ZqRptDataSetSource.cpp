#include "ZqRptDataSetSource.h"

void TZqRptClientDataSource::First() {
  m_ds->First();
}
void TZqRptClientDataSource::Next() {
  m_ds->Next();
}
bool TZqRptClientDataSource::Eof() const {
  return m_ds->Eof();
}
int TZqRptClientDataSource::FieldCount() const {
  return m_ds->FieldCount();
}
QString TZqRptClientDataSource::FieldName(int index) const {
  return m_ds->Fields(index)->FieldName();
}
int TZqRptClientDataSource::FieldIndex(const QString &name) const {
  return m_ds->FieldIndex(name);
}
TZqFieldType TZqRptClientDataSource::FieldType(int index) const {
  return m_ds->Fields(index)->DataType();
}

QVariant TZqRptClientDataSource::Value(int index) const {
  TZqField *f = m_ds->Fields(index);
  if (f->IsNull())
    return QVariant();
  switch (f->DataType()) {
  case TZqFieldType::Integer:
  case TZqFieldType::LargeInt:
    return f->AsLargeInt();
  case TZqFieldType::Currency:
    return QVariant::fromValue(f->AsCurrency());
  case TZqFieldType::Float:
    return f->AsFloat();
  case TZqFieldType::String:
  case TZqFieldType::Memo:
    return f->AsString();
  case TZqFieldType::Date:
    return f->AsDate();
  case TZqFieldType::DateTime:
    return f->AsDateTime();
  case TZqFieldType::Boolean:
    return f->AsBoolean();
  case TZqFieldType::Blob:
    return f->AsBlob();
  }
  return f->Value();
}
