#include "ZqDataSetBulk.h"
#include "ZqDataSetPrivate.h"
#include "ZqExceptions.h"

#include <cstdlib>
#include <cstring>

namespace {
// Bytes of a field's fixed slot (fields of variable size are rebuilt whole).
size_t larghezza(TZqFieldType t) {
  switch (t) {
  case TZqFieldType::Integer:
  case TZqFieldType::Date:
    return 4;
  case TZqFieldType::Boolean:
    return 1;
  default:
    return 8;
  }
}

// Frees a block unless it was handed over.
struct BlockGuard {
  TZqBlock b;
  ~BlockGuard() {
    if (b)
      zqFreeBlock(b);
  }
  TZqBlock release() {
    TZqBlock r = b;
    b = nullptr;
    return r;
  }
};
} // namespace

void zqBulkAppendCopy(TZqClientDataSet &dest, const TZqClientDataSet &source, TZqBookmark record, const int *fields,
                      const QVariant *values, int count) {
  if (!TZqDataSetAccess::P(dest).bulk)
    throw EZqError(QStringLiteral("Caricamento non avviato"));
  TZqDataSetData &to = *TZqDataSetAccess::Data(dest);
  const TZqDataSetData &from = *TZqDataSetAccess::Data(source);
  const TZqLayout &l = to.layout;
  if (from.layout.ShapeId() != l.ShapeId() || from.layout.stored != l.stored)
    throw EZqError(QStringLiteral("Impossibile copiare il record: gli archivi hanno campi diversi"));
  if (!source.BookmarkValid(record))
    throw EZqError(QStringLiteral("Record non trovato"));
  const uint8_t *b = from.records[size_t(record)];

  bool soloFissi = true;
  for (int i = 0; i < count; ++i) {
    const int f = fields[i];
    if (f < 0 || f >= l.defs.size() || l.stored[f] < 0)
      throw EZqError(QStringLiteral("Indice di campo %1 non valido").arg(f));
    soloFissi = soloFissi && !l.IsVariable(f);
  }
  const int n = int(l.defs.size());
  BlockGuard nuovo{nullptr};
  if (count == 0) {
    nuovo.b = l.Copy(b);
  } else if (soloFissi) {
    // The replaced values encoded on their own, the same way as any record,
    // and their slots and null bits laid over a copy of the record.
    QVector<QVariant> sostituiti(n);
    for (int i = 0; i < count; ++i)
      sostituiti[fields[i]] = zqToFieldType(values[i], l.defs[fields[i]]);
    BlockGuard parziale{l.Encode(sostituiti.constData())};
    nuovo.b = l.Copy(b);
    for (int i = 0; i < count; ++i) {
      const int f = fields[i];
      const int s = l.stored[f];
      std::memcpy(nuovo.b + l.offset[f], parziale.b + l.offset[f], larghezza(l.defs[f].type));
      const uint8_t bit = uint8_t(1u << (s & 7));
      nuovo.b[s >> 3] = uint8_t((nuovo.b[s >> 3] & ~bit) | (parziale.b[s >> 3] & bit));
    }
  } else {
    QVector<QVariant> tutti(n);
    for (int f = 0; f < n; ++f)
      if (l.stored[f] >= 0)
        tutti[f] = l.Get(b, f);
    for (int i = 0; i < count; ++i)
      tutti[fields[i]] = zqToFieldType(values[i], l.defs[fields[i]]);
    nuovo.b = l.Encode(tutti.constData());
  }
  const uint32_t slot = to.AddSlot(nuovo.b);
  nuovo.release();
  to.order.push_back(slot);
}
