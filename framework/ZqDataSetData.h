#pragma once
// Inside the client dataset: how records are laid out in memory and the storage
// that clone cursors share. Nothing outside the dataset units includes this.
//
// A record is one heap block:
//   [null bits: one per stored field][fixed records][variable data]
// Fixed records hold integers (4), large integers, currency raw values, doubles
// and date-times (8), dates as Julian days (4), booleans (1). A string, memo or
// blob field has a 4-byte slot with the end offset of its bytes inside the block
// (it starts where the previous variable field ended); strings are UTF-16, so a
// QStringView over the block reads them without a copy. A record never changes
// in place: an edit builds a new block, which lets the change log keep the old
// one as the original at no cost.

#include "ZqDataSet.h"

#include <QHash>
#include <QStringView>

#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

class TZqFilterExpr;

// The name of a field in a message for the office: its caption where it has one.
inline QString zqFieldCaption(const TZqFieldDef &def) {
  return def.displayLabel.isEmpty() ? def.name : def.displayLabel;
}

using TZqBlock = uint8_t *;

struct TZqLayout {
  QVector<TZqFieldDef> defs; // every field, calculated ones included
  QVector<int> stored;       // per field: index among stored fields, -1 when calculated
  QVector<int> offset;       // per field: offset of its fixed slot, -1 when calculated
  QVector<int> storedField;  // per stored field: its field index
  // Per field: the upper-case name and a cheap hash of it. Look-ups by name are
  // the hottest path of every calculation loop: an open-addressing table of
  // field indexes keyed by that hash finds a name in a probe or two, where a
  // scan went through the sixty columns of a wide grid.
  QVector<QString> upperNames;
  std::vector<uint32_t> nameHashes;
  std::vector<int> nameSlots; // field index or -1; its size a power of two
  int namedCount = 0;
  // The answers for names written as literals, by the address of their text:
  // a calculation asks for the same few literals thousands of times, and a
  // hit costs one compare instead of the upper-casing hash and the probe. The
  // text is compared too (a raw text may be rewritten at the same address).
  // Open addressing on the address, grown while the literals are few and
  // emptied when they are many; copies of a layout start empty, and every
  // change of the fields empties it.
  struct TZqNameCache {
    struct Entry {
      const QChar *key = nullptr;
      QString text;
      int index = -1;
    };
    std::vector<Entry> entries; // a power of two, at most kMax; empty until a literal is asked for
    int used = 0;
    static constexpr size_t kFirst = 32, kMax = 512;
    TZqNameCache() = default;
    TZqNameCache(const TZqNameCache &) {}
    TZqNameCache &operator=(const TZqNameCache &) {
      Clear();
      return *this;
    }
    void Clear() {
      entries.clear();
      used = 0;
    }
    // The entry of the text at `key`, or the empty one where it would go.
    Entry &Find(const QChar *key, qsizetype len);
    void Add(const QChar *key, qsizetype len, int index);
  };
  mutable TZqNameCache nameCache;
  int FindIndex(const QString &name) const;
  // Identifies the fields' names and types among every layout built, so that
  // compiled filters can be shared by datasets of the same structure; -1 until
  // asked for (the filters do).
  mutable int64_t shapeId = -1;
  // Asked for every record a builder writes: the id once known is returned
  // without a call.
  int64_t ShapeId() const { return shapeId >= 0 ? shapeId : FindShapeId(); }
  int64_t FindShapeId() const;
  int storedCount = 0;
  int nullBytes = 0;
  // Per field, what a typed read needs side by side: its type, its index among
  // the stored fields (-1 when calculated) and the offset of its fixed slot.
  // The reads of a calculation go through it thousands of times per run.
  struct TZqSlot {
    TZqFieldType type = TZqFieldType::String;
    int stored = -1;
    int offset = -1;
  };
  std::vector<TZqSlot> fieldSlots;
  // Whether a post has any required field to check: -1 not known (the fields
  // changed, or a field's definition was handed out to be changed since the
  // last post), 0 none, 1 some. A dataset without required fields, as every
  // dataset of a calculation, then posts without a walk over its fields.
  mutable int requiredState = -1;
  bool AnyRequired() const { return requiredState >= 0 ? requiredState == 1 : FindRequired(); }
  bool FindRequired() const;
  int fixedSize = 0;     // null bits + fixed records
  int lastVarField = -1; // field index of the last variable field, -1 when none

  void Build();
  // Lays out a field just put at the end of defs: only its name is added to
  // those already findable, where Build would hash every name again (a dataset
  // made field by field would cost the square of its width).
  void AddLast();
  // Whether Build has laid out the present fields. The fields are only ever
  // added or replaced together with a Build, so their count tells it; a
  // layout copied from a built one needs no second Build.
  bool IsBuilt() const { return stored.size() == defs.size() && upperNames.size() == defs.size(); }
  // Makes field `i` (already in defs) findable by name; Build does it for all.
  void AddName(int i);
  int IndexOf(const QString &name) const; // -1 when missing, any letter case
private:
  // The null bits, slots and offsets of the present fields.
  void Place();
  void placeName(int i);
  void growNameSlots();

public:
  bool IsVariable(int field) const;

  // ---- reading a block
  bool IsNull(const uint8_t *b, int field) const {
    const int s = stored[field];
    return (b[s >> 3] >> (s & 7)) & 1;
  }
  static bool IsNull(const uint8_t *b, const TZqSlot &slot) { return (b[slot.stored >> 3] >> (slot.stored & 7)) & 1; }
  template <class T> static T GetFixed(const uint8_t *b, const TZqSlot &slot) {
    T v;
    std::memcpy(&v, b + slot.offset, sizeof(T));
    return v;
  }
  int32_t GetInt32(const uint8_t *b, int field) const {
    int32_t v;
    std::memcpy(&v, b + offset[field], 4);
    return v;
  }
  int64_t GetInt64(const uint8_t *b, int field) const {
    int64_t v;
    std::memcpy(&v, b + offset[field], 8);
    return v;
  }
  double GetDouble(const uint8_t *b, int field) const {
    double v;
    std::memcpy(&v, b + offset[field], 8);
    return v;
  }
  bool GetBool(const uint8_t *b, int field) const { return b[offset[field]] != 0; }
  uint32_t VarEnd(const uint8_t *b, int field) const {
    uint32_t v;
    std::memcpy(&v, b + offset[field], 4);
    return v;
  }
  uint32_t VarStart(const uint8_t *b, int field) const;
  QStringView GetText(const uint8_t *b, int field) const {
    // Texts start on an even offset (a padding byte may precede them), so that
    // their UTF-16 units are read aligned.
    const uint32_t s = (VarStart(b, field) + 1) & ~1u, e = VarEnd(b, field);
    return QStringView(reinterpret_cast<const char16_t *>(b + s), qsizetype(e - s) / 2);
  }
  QByteArray GetBytes(const uint8_t *b, int field) const {
    const uint32_t s = VarStart(b, field), e = VarEnd(b, field);
    return QByteArray(reinterpret_cast<const char *>(b + s), qsizetype(e - s));
  }
  size_t BlockSize(const uint8_t *b) const {
    return lastVarField < 0 ? size_t(fixedSize) : size_t(VarEnd(b, lastVarField));
  }
  // The canonical value of a field (invalid QVariant for null).
  // `asParam`: a date-time as zqRawToParamDateTime gives it.
  QVariant Get(const uint8_t *b, int field, bool asParam = false) const;
  // True when both blocks hold the same value in the field.
  bool SameValue(const uint8_t *a, const uint8_t *b, int field) const;

  // ---- building a block from canonical values, one per field (calculated
  // ones ignored). The caller owns the block (free with zqFreeBlock).
  TZqBlock Encode(const QVariant *values) const;
  // The block Encode makes of `base`'s values with those of the fields whose
  // `take` flag is set (by field index) from `values` instead: an edit's
  // texts kept aside join the fixed-size values assigned in its block,
  // without every value of the record going through a variant.
  TZqBlock Merge(const uint8_t *base, const QVariant *values, const uint8_t *take) const;
  TZqBlock Copy(const uint8_t *b) const;
  // A block whose every field is null.
  TZqBlock EmptyBlock() const;

  // ---- writing a fixed-size field of a block in place (an edit's own copy:
  // a stored record never changes in place). Texts, memos and blobs change the
  // block's size and are never written this way.
  void SetNull(uint8_t *b, int field, bool isNull) const {
    const int s = stored[field];
    if (isNull)
      b[s >> 3] |= uint8_t(1u << (s & 7));
    else
      b[s >> 3] &= uint8_t(~(1u << (s & 7)));
  }
  void PutInt32(uint8_t *b, int field, int32_t v) const {
    SetNull(b, field, false);
    std::memcpy(b + offset[field], &v, 4);
  }
  void PutInt64(uint8_t *b, int field, int64_t v) const {
    SetNull(b, field, false);
    std::memcpy(b + offset[field], &v, 8);
  }
  void PutDouble(uint8_t *b, int field, double v) const {
    SetNull(b, field, false);
    std::memcpy(b + offset[field], &v, 8);
  }
  // A canonical value (as zqToFieldType gives it) or null.
  void PutFixed(uint8_t *b, int field, const QVariant &v) const;
  // The same for a value of the slot's own width, found through its slot.
  template <class T> static void PutFixed(uint8_t *b, const TZqSlot &slot, T v) {
    b[slot.stored >> 3] &= uint8_t(~(1u << (slot.stored & 7)));
    std::memcpy(b + slot.offset, &v, sizeof(T));
  }
};

void zqFreeBlock(TZqBlock b);

// Date-times are kept as wall-clock milliseconds from Julian day 0 (no time
// zone: a database TIMESTAMP is a wall-clock value too).
qint64 zqDateTimeToRaw(const QDateTime &dt);
QDateTime zqRawToDateTime(qint64 raw);
// The same wall-clock time for a statement parameter: the driver binds a
// date-time by its date and time of day, and a value in UTC costs no lookup
// of the local time zone (one per value otherwise).
QDateTime zqRawToParamDateTime(qint64 raw);

// Converts a value to the canonical type of a field; EZqError naming the field
// when it does not convert. Empty text gives null for every non-text field.
QVariant zqToFieldType(const QVariant &v, const TZqFieldDef &def);

// The storage behind one or more cursors.
class TZqDataSetData {
public:
  TZqDataSetData() = default;
  ~TZqDataSetData();
  TZqDataSetData(const TZqDataSetData &) = delete;
  TZqDataSetData &operator=(const TZqDataSetData &) = delete;

  TZqLayout layout;
  bool active = false;
  bool logChanges = true;

  // Records: a slot is the stable identity of a record (its bookmark); its
  // block is null once the record is gone. Slots are not reused while the
  // storage lives, so a stale bookmark can never find another record.
  std::vector<TZqBlock> records;
  std::vector<uint32_t> order; // live records in their natural (insertion) order

  struct LogEntry {
    TZqBlock orig = nullptr; // the record as it was before the first change (null for an insert)
    TZqUpdateStatus status = TZqUpdateStatus::Unmodified;
    uint64_t seq = 0;
    int64_t successor = -1; // for a delete: the slot that followed it, to put it back
  };
  std::unordered_map<uint32_t, LogEntry> log;
  uint64_t nextSeq = 1;

  // A delta dataset carries, per slot, the original record and the kind of change.
  bool isDelta = false;
  std::vector<TZqBlock> deltaOrig;
  std::vector<TZqUpdateStatus> deltaStatus;
  std::vector<int64_t> deltaSource; // slot of the record in the dataset the delta came from

  std::vector<TZqClientDataSet *> cursors;

  void FreeRecords(); // every block, the log and the delta extras
  uint32_t AddSlot(TZqBlock b);
  int NaturalPos(uint32_t slot) const; // -1 when not in the natural order
};

// The dataset's own storage operations that other framework units need (the
// packet reader and writer, the query collection).
struct TZqDataSetAccess {
  using Cursor = TZqClientDataSet::Private;
  static std::shared_ptr<TZqDataSetData> &Data(TZqClientDataSet &ds) { return ds.m_data; }
  static const std::shared_ptr<TZqDataSetData> &Data(const TZqClientDataSet &ds) { return ds.m_data; }
  // Replaces the dataset's storage with a complete one (already active) and
  // opens on it.
  static void Adopt(TZqClientDataSet &ds, std::shared_ptr<TZqDataSetData> data);
  // The slot of the record the cursor shows, -1 when none.
  static int64_t CurrentSlot(const TZqClientDataSet &ds);
  // Writes a record block straight into a slot (no log, no events); the
  // cursors are told the record changed.
  static void ReplaceRecord(TZqClientDataSet &ds, uint32_t slot, TZqBlock block);
  static TZqField *NewField(TZqClientDataSet *ds, int index) { return new TZqField(ds, index); }
  static TZqClientDataSet::Private &P(TZqClientDataSet &ds) { return *ds.d; }
};
