#include "ZqRptData.h"
#include "ZqExceptions.h"

void TZqRptMemoryDataSource::AddField(const QString &name, TZqFieldType type) {
  m_names << name;
  m_types << type;
}

void TZqRptMemoryDataSource::AddRow(const QVariantList &values) {
  if (values.size() != m_names.size())
    throw EZqError(QStringLiteral("Riga con %1 valori per %2 campi").arg(values.size()).arg(m_names.size()));
  m_rows << values;
}

void TZqRptMemoryDataSource::Clear() {
  m_rows.clear();
  m_pos = 0;
}

void TZqRptMemoryDataSource::First() {
  m_pos = 0;
  if (AfterScroll)
    AfterScroll(*this);
}

void TZqRptMemoryDataSource::Next() {
  if (m_pos < int(m_rows.size()))
    ++m_pos;
  if (AfterScroll && m_pos < int(m_rows.size()))
    AfterScroll(*this);
}

int TZqRptMemoryDataSource::FieldIndex(const QString &name) const {
  for (int i = 0; i < m_names.size(); ++i)
    if (m_names[i].compare(name, Qt::CaseInsensitive) == 0)
      return i;
  return -1;
}

QVariant TZqRptMemoryDataSource::Value(int index) const {
  if (m_rows.isEmpty() || index < 0 || index >= m_names.size())
    return QVariant();
  // At the end the last record stays readable, as with a client dataset.
  const int row = m_pos < int(m_rows.size()) ? m_pos : int(m_rows.size()) - 1;
  return m_rows[row][index];
}
