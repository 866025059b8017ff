#pragma once
// The field look-ups and the statement reads the variation and registration
// modules and frames share.

#include "MevUCalcoliSql.h"
#include "ZqDataSet.h"
#include "ZqQuery.h"

#include <QString>
#include <memory>

namespace entrycampi {

// A field the dataset must have (EZqError naming it otherwise).
inline TZqField *F(TZqClientDataSet &ds, const QString &name) {
  return ds.FieldByName(name);
}
inline TZqField *F(TZqClientDataSet &ds, const char *name) {
  return ds.FieldByName(QString::fromLatin1(name));
}

// The rows of a prepared statement in a dataset of their own, on the first.
inline std::unique_ptr<TZqClientDataSet> apri(TZqQuery &q) {
  auto ds = std::make_unique<TZqClientDataSet>();
  TMevSql::Open(q, *ds);
  ds->First();
  return ds;
}

} // namespace entrycampi
