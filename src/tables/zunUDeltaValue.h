#pragma once

#include "ZqDataSet.h"

#include <QString>
#include <QVariant>

// A saved field of a table's grid: the new value where it changed, the old
// one otherwise.
inline QVariant zunDeltaValue(TZqClientDataSet &delta, const QString &field) {
  TZqField *f = delta.FieldByName(field);
  const QVariant v = f->NewValue();
  return zqIsUnassigned(v) ? f->OldValue() : v;
}
