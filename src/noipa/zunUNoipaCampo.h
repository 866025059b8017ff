#pragma once

#include "ZqDataSet.h"

#include <QString>
#include <unordered_map>

// The field of a dataset named by a literal of the code; the dataset raises
// EZqError naming the field when it is missing. One helper for the NoiPA
// modules and frames that name their fields by literal.
namespace noipa {

// The loops of the NoiPA files look the same few dozen names up for every
// row: each name's text is made once, found again by the literal's address
// (and checked against it, should another text come at the same address).
inline TZqField *F(TZqClientDataSet &ds, const char *name) {
  static std::unordered_map<const char *, QString> nomi;
  auto it = nomi.find(name);
  if (it == nomi.end() || it->second != QLatin1StringView(name))
    it = nomi.insert_or_assign(name, QString::fromLatin1(name)).first;
  return ds.FieldByName(it->second);
}
inline TZqField *F(TZqClientDataSet *ds, const char *name) {
  return F(*ds, name);
}

} // namespace noipa
