#pragma once
// Ordering and matching of client dataset records: index keys, the sort of a
// cursor's view, and the comparisons that Locate, ranges and master links use.

#include "ZqDataSetData.h"

struct TZqIndexKey {
  int field = -1;
  bool desc = false;
  bool caseIns = false;
};

struct TZqIndexDef {
  QString name;
  QString fields;        // "F1;F2"
  QString descFields;    // the ones of them in descending order
  QString caseInsFields; // the ones of them compared ignoring letter case
};

// "F1;F2" (or "F1,F2") to field indices; EZqError naming a missing field.
QVector<int> zqParseFieldList(const TZqLayout &layout, const QString &fields);
QVector<TZqIndexKey> zqIndexKeys(const TZqLayout &layout, const TZqIndexDef &def);

// Three-way comparisons; null sorts before any value.
int zqCompareField(const TZqLayout &layout, const uint8_t *a, const uint8_t *b, int field, bool caseIns);
int zqCompareKeys(const TZqLayout &layout, const QVector<TZqIndexKey> &keys, const uint8_t *a, const uint8_t *b);
// Sorts records by the keys, keeping the given order among equal keys.
void zqSortSlots(const TZqDataSetData &data, const QVector<TZqIndexKey> &keys, std::vector<uint32_t> &records);

// A field of a record against a value already of the field's canonical type
// (null matches null). `partial`: a text field only has to start with the value.
int zqCompareFieldValue(const TZqLayout &layout, const uint8_t *b, int field, const QVariant &value, bool caseIns);
bool zqFieldMatches(const TZqLayout &layout, const uint8_t *b, int field, const QVariant &value, bool caseIns,
                    bool partial);
