#pragma once
// Copies of another dataset's records appended during a bulk load, record for
// record in their stored form: what a grouping step needs when each of its
// lines is the first record of a group with a few figures replaced, without
// reading every field into a value and writing it back.

#include "ZqDataSet.h"

// Appends to `dest`, which must be bulk loading (BeginBulkLoad), a copy of the
// record `record` (a bookmark) of `source`, whose fields must be those of
// `dest`; the fields `fields` take `values` instead (`count` of each), as a
// post of the same values would store them. EZqError when `dest` is not bulk
// loading, when the fields differ, when the record is gone, or when a value
// does not convert.
void zqBulkAppendCopy(TZqClientDataSet &dest, const TZqClientDataSet &source, TZqBookmark record, const int *fields,
                      const QVariant *values, int count);
