#include "ZqDataSetData.h"
#include "ZqDateText.h"
#include "ZqExceptions.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <utility>

namespace {

int fixedWidth(TZqFieldType t) {
  switch (t) {
  case TZqFieldType::Integer:
  case TZqFieldType::Date:
    return 4;
  case TZqFieldType::LargeInt:
  case TZqFieldType::Currency:
  case TZqFieldType::Float:
  case TZqFieldType::DateTime:
    return 8;
  case TZqFieldType::Boolean:
    return 1;
  case TZqFieldType::String:
  case TZqFieldType::Memo:
  case TZqFieldType::Blob:
    return 4; // end offset of the variable bytes
  }
  return 0;
}

constexpr qint64 MsecsPerDay = 86400000;

qint64 floorDiv(qint64 a, qint64 b) {
  qint64 q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0)))
    --q;
  return q;
}

} // namespace

qint64 zqDateTimeToRaw(const QDateTime &dt) {
  return dt.date().toJulianDay() * MsecsPerDay + dt.time().msecsSinceStartOfDay();
}

QDateTime zqRawToDateTime(qint64 raw) {
  const qint64 jd = floorDiv(raw, MsecsPerDay);
  const int ms = int(raw - jd * MsecsPerDay);
  return QDateTime(QDate::fromJulianDay(jd), QTime::fromMSecsSinceStartOfDay(ms));
}

QDateTime zqRawToParamDateTime(qint64 raw) {
  const qint64 jd = floorDiv(raw, MsecsPerDay);
  const int ms = int(raw - jd * MsecsPerDay);
  return QDateTime(QDate::fromJulianDay(jd), QTime::fromMSecsSinceStartOfDay(ms), Qt::UTC);
}

// ---- layout

void TZqLayout::Build() {
  const int n = defs.size();
  upperNames.clear();
  nameHashes.clear();
  nameSlots.clear();
  namedCount = 0;
  shapeId = -1;
  requiredState = -1;
  for (int i = 0; i < n; ++i)
    AddName(i);
  Place();
}

void TZqLayout::AddLast() {
  if (upperNames.size() + 1 != defs.size() || stored.size() + 1 != defs.size() ||
      fieldSlots.size() + 1 != size_t(defs.size())) {
    Build();
    return;
  }
  const int i = int(defs.size()) - 1;
  AddName(i);
  // A field that needs no further null byte goes after the others, which
  // keep their places.
  if (defs[i].calculated || storedCount % 8 != 0) {
    if (defs[i].calculated) {
      stored << -1;
      offset << -1;
    } else {
      stored << storedCount++;
      storedField << i;
      offset << fixedSize;
      fixedSize += fixedWidth(defs[i].type);
      if (IsVariable(i))
        lastVarField = i;
    }
    fieldSlots.push_back({defs[i].type, stored[i], offset[i]});
    return;
  }
  Place();
}

void TZqLayout::Place() {
  const int n = defs.size();
  stored = QVector<int>(n, -1);
  offset = QVector<int>(n, -1);
  storedField.clear();
  shapeId = -1;
  requiredState = -1;
  storedCount = 0;
  for (int i = 0; i < n; ++i)
    if (!defs[i].calculated) {
      stored[i] = storedCount++;
      storedField << i;
    }
  nullBytes = (storedCount + 7) / 8;
  int pos = nullBytes;
  lastVarField = -1;
  for (int i = 0; i < n; ++i) {
    if (stored[i] < 0)
      continue;
    offset[i] = pos;
    pos += fixedWidth(defs[i].type);
    if (IsVariable(i))
      lastVarField = i;
  }
  fixedSize = pos;
  fieldSlots.resize(size_t(n));
  for (int i = 0; i < n; ++i)
    fieldSlots[size_t(i)] = {defs[i].type, stored[i], offset[i]};
}

bool TZqLayout::FindRequired() const {
  requiredState = 0;
  for (const TZqFieldDef &def : defs)
    if (def.required && !def.calculated) {
      requiredState = 1;
      break;
    }
  return requiredState == 1;
}

namespace {

// FNV-1a over the UTF-16 units of an upper-case name.
uint32_t nameHash(const QChar *p, qsizetype n) {
  uint32_t h = 2166136261u;
  for (qsizetype i = 0; i < n; ++i) {
    h ^= p[i].unicode();
    h *= 16777619u;
  }
  return h;
}

} // namespace

void TZqLayout::AddName(int i) {
  shapeId = -1;
  requiredState = -1;
  nameCache.Clear();
  const QString u = defs[i].name.toUpper();
  if (upperNames.size() <= i) {
    upperNames.resize(i + 1);
    nameHashes.resize(size_t(i) + 1);
  }
  nameHashes[size_t(i)] = nameHash(u.constData(), u.size());
  upperNames[i] = u;
  // Kept at most half full, so that a probe ends soon at an empty slot.
  if (size_t(namedCount + 1) * 2 > nameSlots.size())
    growNameSlots();
  placeName(i);
}

void TZqLayout::placeName(int i) {
  const size_t mask = nameSlots.size() - 1;
  const uint32_t h = nameHashes[size_t(i)];
  for (size_t s = h & mask;; s = (s + 1) & mask) {
    const int at = nameSlots[s];
    if (at < 0) {
      nameSlots[s] = i;
      ++namedCount;
      return;
    }
    // A repeated name is found as its last field.
    if (nameHashes[size_t(at)] == h && upperNames[at] == upperNames[i]) {
      if (at < i)
        nameSlots[s] = i;
      return;
    }
  }
}

void TZqLayout::growNameSlots() {
  size_t size = 16;
  while (size < size_t(namedCount + 1) * 2)
    size *= 2;
  if (nameSlots.size() >= size)
    size = nameSlots.size() * 2;
  const std::vector<int> old = std::exchange(nameSlots, std::vector<int>(size, -1));
  namedCount = 0;
  for (int at : old)
    if (at >= 0)
      placeName(at);
}

int64_t TZqLayout::FindShapeId() const {
  QString shape;
  for (const TZqFieldDef &def : defs)
    shape += def.name + QChar(0x1f) + QString::number(int(def.type)) + QChar(0x1f) + QString::number(def.size) +
             (def.calculated ? u'c' : u's') + QChar(0x1e);
  static std::mutex lock;
  static std::unordered_map<std::u16string, int64_t> shapes;
  static int64_t next = 0;
  std::lock_guard<std::mutex> guard(lock);
  // Ids are never reused: a layout holding an id from before a purge can only
  // meet filters compiled for its own shape.
  if (shapes.size() > 4096)
    shapes.clear();
  auto [it, added] =
      shapes.try_emplace(std::u16string(reinterpret_cast<const char16_t *>(shape.utf16()), size_t(shape.size())), next);
  if (added)
    ++next;
  shapeId = it->second;
  return shapeId;
}

int TZqLayout::IndexOf(const QString &name) const {
  if (nameSlots.empty())
    return -1;
  if (name.data_ptr().isMutable() || name.isEmpty())
    return FindIndex(name);
  const QChar *key = name.constData();
  if (!nameCache.entries.empty()) {
    const TZqNameCache::Entry &e = nameCache.Find(key, name.size());
    if (e.key)
      return e.index;
  }
  const int index = FindIndex(name);
  nameCache.Add(key, name.size(), index);
  return index;
}

namespace {

size_t addressHash(const QChar *key) {
  return size_t((quintptr(key) >> 1) * 0x9E3779B97F4A7C15ull >> 32);
}

// Names are short: eight bytes at a time inline beat a call to memcmp. The
// last word is read where it ends with the text (overlapping the one before),
// so that no name is finished a byte at a time.
bool sameUnits(const QChar *a, const QChar *b, qsizetype len) {
  const auto *x = reinterpret_cast<const unsigned char *>(a);
  const auto *y = reinterpret_cast<const unsigned char *>(b);
  const size_t bytes = size_t(len) * sizeof(QChar);
  const auto word = [](const unsigned char *p) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
  };
  if (bytes < 8) {
    for (size_t i = 0; i < bytes; i += 2) {
      uint16_t u, v;
      std::memcpy(&u, x + i, 2);
      std::memcpy(&v, y + i, 2);
      if (u != v)
        return false;
    }
    return true;
  }
  for (size_t i = 0; i + 8 < bytes; i += 8)
    if (word(x + i) != word(y + i))
      return false;
  return word(x + bytes - 8) == word(y + bytes - 8);
}

} // namespace

TZqLayout::TZqNameCache::Entry &TZqLayout::TZqNameCache::Find(const QChar *key, qsizetype len) {
  const size_t mask = entries.size() - 1;
  for (size_t at = addressHash(key) & mask;; at = (at + 1) & mask) {
    Entry &e = entries[at];
    if (!e.key || (e.key == key && e.text.size() == len && sameUnits(e.text.constData(), key, len)))
      return e;
  }
}

void TZqLayout::TZqNameCache::Add(const QChar *key, qsizetype len, int index) {
  // Kept at most half full, so that a probe ends soon at an empty entry.
  if (size_t(used + 1) * 2 > entries.size()) {
    const bool full = entries.size() >= kMax; // so many literals: start again
    const size_t size = entries.empty() ? kFirst : full ? kMax : entries.size() * 2;
    std::vector<Entry> old = std::exchange(entries, std::vector<Entry>(size));
    used = 0;
    const size_t mask = entries.size() - 1;
    for (Entry &o : old) {
      if (!o.key || full)
        continue;
      size_t at = addressHash(o.key) & mask;
      while (entries[at].key)
        at = (at + 1) & mask;
      entries[at] = std::move(o);
      ++used;
    }
  }
  Entry &e = Find(key, len);
  if (!e.key) {
    e.key = key;
    e.text = QString(key, len); // a copy of its own, not the raw text
    ++used;
  }
  e.index = index;
}

int TZqLayout::FindIndex(const QString &name) const {
  // Without allocating when the name is plain ASCII (the usual case): trim,
  // upper-case and hash on the fly.
  const QChar *p = name.constData();
  qsizetype b = 0, e = name.size();
  while (b < e && p[b].isSpace())
    ++b;
  while (e > b && p[e - 1].isSpace())
    --e;
  qsizetype len = e - b;
  char16_t small[64]; // only its first len units are written and read
  const char16_t *key = small;
  uint32_t h = 2166136261u;
  bool ascii = len <= 64;
  for (qsizetype i = 0; ascii && i < len; ++i) {
    char16_t c = p[b + i].unicode();
    if (c >= 0x80) {
      ascii = false;
      break;
    }
    if (c >= u'a' && c <= u'z')
      c = char16_t(c - 32);
    small[i] = c;
    h = (h ^ c) * 16777619u;
  }
  QString wide;
  if (!ascii) {
    wide = name.trimmed().toUpper();
    key = reinterpret_cast<const char16_t *>(wide.constData());
    len = wide.size();
    h = nameHash(wide.constData(), len);
  }
  const size_t mask = nameSlots.size() - 1;
  for (size_t s = h & mask;; s = (s + 1) & mask) {
    const int i = nameSlots[s];
    if (i < 0)
      return -1;
    if (nameHashes[size_t(i)] == h && upperNames[i].size() == len &&
        std::memcmp(key, upperNames[i].constData(), size_t(len) * sizeof(char16_t)) == 0)
      return i;
  }
}

bool TZqLayout::IsVariable(int field) const {
  const TZqFieldType t = defs[field].type;
  return t == TZqFieldType::String || t == TZqFieldType::Memo || t == TZqFieldType::Blob;
}

uint32_t TZqLayout::VarStart(const uint8_t *b, int field) const {
  // The previous variable stored field's end, or the end of the fixed part.
  for (int s = stored[field] - 1; s >= 0; --s) {
    const int f = storedField[s];
    if (IsVariable(f))
      return VarEnd(b, f);
  }
  return uint32_t(fixedSize);
}

QVariant TZqLayout::Get(const uint8_t *b, int field, bool asParam) const {
  if (IsNull(b, field))
    return QVariant();
  switch (defs[field].type) {
  case TZqFieldType::Integer:
    return GetInt32(b, field);
  case TZqFieldType::LargeInt:
    return qlonglong(GetInt64(b, field));
  case TZqFieldType::Currency:
    return QVariant::fromValue(Currency::fromRaw(GetInt64(b, field)));
  case TZqFieldType::Float:
    return GetDouble(b, field);
  case TZqFieldType::String:
  case TZqFieldType::Memo:
    return GetText(b, field).toString();
  case TZqFieldType::Date:
    return QDate::fromJulianDay(GetInt32(b, field));
  case TZqFieldType::DateTime:
    return asParam ? zqRawToParamDateTime(GetInt64(b, field)) : zqRawToDateTime(GetInt64(b, field));
  case TZqFieldType::Boolean:
    return GetBool(b, field);
  case TZqFieldType::Blob:
    return GetBytes(b, field);
  }
  return QVariant();
}

bool TZqLayout::SameValue(const uint8_t *a, const uint8_t *b, int field) const {
  const bool na = IsNull(a, field), nb = IsNull(b, field);
  if (na || nb)
    return na == nb;
  if (IsVariable(field)) {
    const bool text = defs[field].type != TZqFieldType::Blob;
    const uint32_t sa = text ? (VarStart(a, field) + 1) & ~1u : VarStart(a, field), ea = VarEnd(a, field);
    const uint32_t sb = text ? (VarStart(b, field) + 1) & ~1u : VarStart(b, field), eb = VarEnd(b, field);
    return ea - sa == eb - sb && std::memcmp(a + sa, b + sb, ea - sa) == 0;
  }
  return std::memcmp(a + offset[field], b + offset[field], size_t(fixedWidth(defs[field].type))) == 0;
}

namespace {

// A fixed-size value into its slot, from the field type's canonical value.
void writeFixed(uint8_t *at, TZqFieldType type, const QVariant &v) {
  switch (type) {
  case TZqFieldType::Integer: {
    const int32_t x = v.metaType().id() == QMetaType::Int ? *static_cast<const int *>(v.constData()) : v.toInt();
    std::memcpy(at, &x, 4);
    break;
  }
  case TZqFieldType::LargeInt: {
    const int64_t x = v.toLongLong();
    std::memcpy(at, &x, 8);
    break;
  }
  case TZqFieldType::Currency: {
    const int64_t x = v.metaType() == QMetaType::fromType<Currency>()
                          ? static_cast<const Currency *>(v.constData())->raw()
                          : Currency::fromVariant(v).raw();
    std::memcpy(at, &x, 8);
    break;
  }
  case TZqFieldType::Float: {
    const double x = v.toDouble();
    std::memcpy(at, &x, 8);
    break;
  }
  case TZqFieldType::Date: {
    const int32_t x = int32_t(v.toDate().toJulianDay());
    std::memcpy(at, &x, 4);
    break;
  }
  case TZqFieldType::DateTime: {
    const int64_t x = zqDateTimeToRaw(v.toDateTime());
    std::memcpy(at, &x, 8);
    break;
  }
  case TZqFieldType::Boolean:
    *at = v.toBool() ? 1 : 0;
    break;
  default:
    break;
  }
}

} // namespace

void TZqLayout::PutFixed(uint8_t *b, int field, const QVariant &v) const {
  const bool isNull = !v.isValid() || v.isNull();
  SetNull(b, field, isNull);
  if (!isNull)
    writeFixed(b + offset[field], defs[field].type, v);
}

TZqBlock TZqLayout::EmptyBlock() const {
  auto *b = static_cast<uint8_t *>(std::malloc(fixedSize ? size_t(fixedSize) : 1));
  if (!b)
    throw std::bad_alloc();
  std::memset(b, 0, size_t(fixedSize));
  const uint32_t varPos = uint32_t(fixedSize);
  for (int s = 0; s < storedCount; ++s) {
    b[s >> 3] |= uint8_t(1u << (s & 7));
    const int f = storedField[s];
    if (IsVariable(f))
      std::memcpy(b + offset[f], &varPos, 4);
  }
  return b;
}

namespace {
// The room a non-null variable value takes in a block: a blob's bytes, or a
// text's characters and a padding byte that may put it on an even offset.
size_t variableSize(TZqFieldType type, const QVariant &v) {
  if (type == TZqFieldType::Blob)
    return size_t(v.metaType().id() == QMetaType::QByteArray ? static_cast<const QByteArray *>(v.constData())->size()
                                                             : v.toByteArray().size());
  return 1 + 2 * size_t(v.metaType().id() == QMetaType::QString ? static_cast<const QString *>(v.constData())->size()
                                                                : v.toString().size());
}

// A block of the fixed part (zeroed: every null flag clear) and room for the
// variable part; the caller frees it with zqFreeBlock.
uint8_t *newBlock(size_t fixedSize, size_t varSize) {
  const size_t total = fixedSize + varSize;
  if (total > 0xFFFFFFF0u)
    throw EZqError(QStringLiteral("Record troppo grande"));
  auto *b = static_cast<uint8_t *>(std::malloc(total ? total : 1));
  if (!b)
    throw std::bad_alloc();
  std::memset(b, 0, fixedSize);
  return b;
}
} // namespace

TZqBlock TZqLayout::Encode(const QVariant *values) const {
  // First pass: the size of the variable part.
  size_t varSize = 0;
  for (int s = 0; s < storedCount; ++s) {
    const int f = storedField[s];
    if (!IsVariable(f))
      continue;
    const QVariant &v = values[f];
    if (!v.isValid() || v.isNull())
      continue;
    varSize += variableSize(defs[f].type, v);
  }
  auto *b = newBlock(size_t(fixedSize), varSize);
  uint32_t varPos = uint32_t(fixedSize);
  for (int s = 0; s < storedCount; ++s) {
    const int f = storedField[s];
    const QVariant &v = values[f];
    const int off = offset[f];
    const bool isNull = !v.isValid() || v.isNull();
    if (isNull)
      b[s >> 3] |= uint8_t(1u << (s & 7));
    switch (defs[f].type) {
    case TZqFieldType::Integer:
    case TZqFieldType::LargeInt:
    case TZqFieldType::Currency:
    case TZqFieldType::Float:
    case TZqFieldType::Date:
    case TZqFieldType::DateTime:
    case TZqFieldType::Boolean:
      if (!isNull)
        writeFixed(b + off, defs[f].type, v);
      break;
    case TZqFieldType::String:
    case TZqFieldType::Memo:
      if (!isNull) {
        if (varPos & 1)
          b[varPos++] = 0;
        if (v.metaType().id() == QMetaType::QString) {
          const QString *str = static_cast<const QString *>(v.constData());
          std::memcpy(b + varPos, str->constData(), size_t(str->size()) * 2);
          varPos += uint32_t(str->size()) * 2;
        } else {
          const QString str = v.toString();
          std::memcpy(b + varPos, str.constData(), size_t(str.size()) * 2);
          varPos += uint32_t(str.size()) * 2;
        }
      }
      std::memcpy(b + off, &varPos, 4);
      break;
    case TZqFieldType::Blob:
      if (!isNull) {
        const QByteArray bytes = v.toByteArray();
        std::memcpy(b + varPos, bytes.constData(), size_t(bytes.size()));
        varPos += uint32_t(bytes.size());
      }
      std::memcpy(b + off, &varPos, 4);
      break;
    }
  }
  return b;
}

TZqBlock TZqLayout::Merge(const uint8_t *base, const QVariant *values, const uint8_t *take) const {
  size_t varSize = 0;
  for (int s = 0; s < storedCount; ++s) {
    const int f = storedField[s];
    if (!IsVariable(f))
      continue;
    if (take[f]) {
      const QVariant &v = values[f];
      if (v.isValid() && !v.isNull())
        varSize += variableSize(defs[f].type, v);
    } else if (!IsNull(base, f)) {
      varSize += defs[f].type == TZqFieldType::Blob ? size_t(VarEnd(base, f) - VarStart(base, f))
                                                    : 1 + 2 * size_t(GetText(base, f).size());
    }
  }
  auto *b = newBlock(size_t(fixedSize), varSize);
  uint32_t varPos = uint32_t(fixedSize);
  const auto putText = [&](const QChar *text, qsizetype n) {
    if (varPos & 1)
      b[varPos++] = 0;
    std::memcpy(b + varPos, text, size_t(n) * 2);
    varPos += uint32_t(n) * 2;
  };
  for (int s = 0; s < storedCount; ++s) {
    const int f = storedField[s];
    const int off = offset[f];
    const TZqFieldType type = defs[f].type;
    bool isNull;
    if (take[f]) {
      const QVariant &v = values[f];
      isNull = !v.isValid() || v.isNull();
      if (!isNull) {
        if (type == TZqFieldType::String || type == TZqFieldType::Memo) {
          if (v.metaType().id() == QMetaType::QString) {
            const QString *str = static_cast<const QString *>(v.constData());
            putText(str->constData(), str->size());
          } else {
            const QString str = v.toString();
            putText(str.constData(), str.size());
          }
        } else if (type == TZqFieldType::Blob) {
          const QByteArray bytes = v.toByteArray();
          std::memcpy(b + varPos, bytes.constData(), size_t(bytes.size()));
          varPos += uint32_t(bytes.size());
        } else {
          writeFixed(b + off, type, v);
        }
      }
    } else {
      isNull = IsNull(base, f);
      if (!isNull) {
        if (type == TZqFieldType::String || type == TZqFieldType::Memo) {
          const QStringView text = GetText(base, f);
          putText(text.data(), text.size());
        } else if (type == TZqFieldType::Blob) {
          const uint32_t from = VarStart(base, f), to = VarEnd(base, f);
          std::memcpy(b + varPos, base + from, to - from);
          varPos += to - from;
        } else if (type == TZqFieldType::Boolean) {
          b[off] = base[off] != 0 ? 1 : 0; // as a read and a write through a variant leave it
        } else {
          std::memcpy(b + off, base + off, size_t(fixedWidth(type)));
        }
      }
    }
    if (isNull)
      b[s >> 3] |= uint8_t(1u << (s & 7));
    if (IsVariable(f))
      std::memcpy(b + off, &varPos, 4);
  }
  return b;
}

TZqBlock TZqLayout::Copy(const uint8_t *b) const {
  const size_t n = BlockSize(b);
  auto *c = static_cast<uint8_t *>(std::malloc(n ? n : 1));
  if (!c)
    throw std::bad_alloc();
  std::memcpy(c, b, n);
  return c;
}

void zqFreeBlock(TZqBlock b) {
  std::free(b);
}

// ---- conversions

namespace {

[[noreturn]] void badValue(const TZqFieldDef &def, const QVariant &v) {
  // What was typed is shown as far as a message box can show it: a text pasted
  // by mistake would fill the screen and hide the field's name.
  QString shown = v.toString();
  for (QChar &c : shown)
    if (c.category() == QChar::Other_Control)
      c = QLatin1Char(' ');
  if (shown.size() > 40)
    shown = shown.left(37) + QStringLiteral("...");
  throw EZqError(QStringLiteral("Valore \"%1\" non valido per il campo '%2'").arg(shown, zqFieldCaption(def)));
}

QDate parseDate(const QString &s) {
  const QString t = s.trimmed();
  for (const char *fmt : {"yyyy-MM-dd", "dd/MM/yyyy", "d/M/yyyy", "dd/MM/yy"}) {
    QDate d = QDate::fromString(t, QString::fromLatin1(fmt));
    if (d.isValid()) {
      if (std::strcmp(fmt, "dd/MM/yy") == 0 && d.year() < 1950) // two-digit years: 1950..2049
        d = d.addYears(100);
      return d;
    }
  }
  const QDateTime dt = QDateTime::fromString(t, Qt::ISODate);
  if (dt.isValid())
    return dt.date();
  // Typed by the office in a cell: the forms written on paper ("27032025",
  // "27/3/25"), read as the date edits read them.
  return zqParseDate(t);
}

QDateTime parseDateTime(const QString &s) {
  const QString t = s.trimmed();
  QDateTime dt = QDateTime::fromString(t, Qt::ISODateWithMs);
  if (!dt.isValid())
    dt = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
  if (!dt.isValid())
    dt = QDateTime::fromString(t, QStringLiteral("dd/MM/yyyy hh:mm:ss"));
  if (!dt.isValid())
    dt = QDateTime::fromString(t, QStringLiteral("dd/MM/yyyy hh:mm"));
  if (!dt.isValid()) {
    const QDate d = parseDate(t);
    if (d.isValid())
      dt = QDateTime(d, QTime(0, 0));
  }
  // Typed by the office in a cell: the date as the date cells read it, then
  // the time after a blank ("27/3/25 9:30", "27032025 10:30:15"). A time that
  // is not one (25:00) leaves the whole text unread.
  if (const qsizetype blank = t.indexOf(QLatin1Char(' ')); !dt.isValid() && blank > 0) {
    const QDate d = parseDate(t.left(blank));
    const QString time = t.mid(blank + 1).trimmed();
    QTime clock;
    for (const char *fmt : {"h:mm", "h:mm:ss"})
      if (!clock.isValid())
        clock = QTime::fromString(time, QString::fromLatin1(fmt));
    if (d.isValid() && clock.isValid())
      dt = QDateTime(d, clock);
  }
  return dt;
}

bool isNumericType(int id) {
  switch (id) {
  case QMetaType::Int:
  case QMetaType::UInt:
  case QMetaType::LongLong:
  case QMetaType::ULongLong:
  case QMetaType::Short:
  case QMetaType::UShort:
  case QMetaType::Long:
  case QMetaType::ULong:
  case QMetaType::Char:
  case QMetaType::SChar:
  case QMetaType::UChar:
  case QMetaType::Bool:
    return true;
  default:
    return false;
  }
}

// An Integer or LargeInt field: whole numbers only, within the field's range.
QVariant wholeFieldValue(const QVariant &v, const TZqFieldDef &def, int id, bool isText, bool isCurrency) {
  qint64 x = 0;
  bool ok = true;
  if (isCurrency) {
    const Currency c = v.value<Currency>();
    ok = c.raw() % Currency::Scale == 0;
    x = c.raw() / Currency::Scale;
  } else if (isNumericType(id)) {
    x = v.toLongLong();
  } else if (id == QMetaType::Double || id == QMetaType::Float) {
    const double d = v.toDouble();
    ok = d == std::floor(d) && std::abs(d) < 9.2e18;
    x = qint64(d);
  } else if (isText) {
    x = v.toString().trimmed().toLongLong(&ok);
  } else {
    ok = false;
  }
  if (!ok)
    badValue(def, v);
  if (def.type == TZqFieldType::Integer) {
    if (x < INT32_MIN || x > INT32_MAX)
      badValue(def, v);
    return int(x);
  }
  return qlonglong(x);
}

// A Float field: numbers, and texts with a point or the Italian decimal comma.
QVariant floatFieldValue(const QVariant &v, const TZqFieldDef &def, int id, bool isText, bool isCurrency) {
  if (isCurrency)
    return v.value<Currency>().toDouble();
  bool ok = true;
  double d = 0;
  if (isText) {
    QString t = v.toString().trimmed();
    d = t.toDouble(&ok);
    if (!ok) // Italian decimal comma
      d = QLocale(QLocale::Italian).toDouble(t, &ok);
  } else if (isNumericType(id) || id == QMetaType::Double || id == QMetaType::Float) {
    d = v.toDouble();
  } else {
    ok = false;
  }
  if (!ok)
    badValue(def, v);
  return d;
}

// A String or Memo field: any value as text, never longer than the field.
QVariant textFieldValue(const QVariant &v, const TZqFieldDef &def, int id, bool isText, bool isCurrency) {
  QString s;
  if (id == QMetaType::QString)
    s = *static_cast<const QString *>(v.constData());
  else if (id == QMetaType::QByteArray)
    s = QString::fromUtf8(v.toByteArray());
  else if (isCurrency) {
    s = v.value<Currency>().toString(4);
    while (s.contains(QLatin1Char('.')) && (s.endsWith(QLatin1Char('0')) || s.endsWith(QLatin1Char('.'))))
      s.chop(1);
  } else if (id == QMetaType::Double)
    s = QString::number(v.toDouble(), 'g', 15);
  else if (id == QMetaType::QDate)
    s = v.toDate().toString(Qt::ISODate);
  else if (id == QMetaType::QDateTime)
    s = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
  else if (id == QMetaType::Bool)
    s = v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
  else
    s = v.toString();
  // A text longer than its field is refused, never cut: a silently shortened
  // name or code would be stored as if it were what the office typed.
  if (def.type == TZqFieldType::String && def.size > 0 && s.size() > def.size)
    throw EZqError(QStringLiteral("Testo troppo lungo per il campo '%1': al massimo %2 caratteri")
                       .arg(zqFieldCaption(def))
                       .arg(def.size));
  return s;
}

// A Boolean field: numbers, amounts and the office's yes/no texts.
QVariant booleanFieldValue(const QVariant &v, const TZqFieldDef &def, int id, bool isText, bool isCurrency) {
  if (id == QMetaType::Bool)
    return v;
  if (isNumericType(id) || id == QMetaType::Double)
    return v.toDouble() != 0;
  if (isCurrency)
    return !v.value<Currency>().isZero();
  if (isText) {
    const QString t = v.toString().trimmed().toUpper();
    if (t == QLatin1String("1") || t == QLatin1String("TRUE") || t == QLatin1String("S") || t == QLatin1String("SI") ||
        t == QStringLiteral("SÌ") || t == QLatin1String("T"))
      return true;
    if (t == QLatin1String("0") || t == QLatin1String("FALSE") || t == QLatin1String("N") || t == QLatin1String("NO") ||
        t == QLatin1String("F"))
      return false;
  }
  badValue(def, v);
}

} // namespace

QVariant zqToFieldType(const QVariant &v, const TZqFieldDef &def) {
  if (!v.isValid() || v.isNull() || zqIsUnassigned(v))
    return QVariant();
  const int id = v.metaType().id();
  const bool isText = id == QMetaType::QString || id == QMetaType::QByteArray;
  const bool isCurrency = v.metaType() == QMetaType::fromType<Currency>();
  if (isText && def.type != TZqFieldType::String && def.type != TZqFieldType::Memo && def.type != TZqFieldType::Blob &&
      v.toString().trimmed().isEmpty())
    return QVariant();
  switch (def.type) {
  case TZqFieldType::Integer:
  case TZqFieldType::LargeInt:
    return wholeFieldValue(v, def, id, isText, isCurrency);
  case TZqFieldType::Currency: {
    if (isCurrency)
      return v;
    if (isText) {
      Currency c;
      if (!Currency::tryParse(v.toString().trimmed(), c))
        badValue(def, v);
      return QVariant::fromValue(c);
    }
    if (!isNumericType(id) && id != QMetaType::Double && id != QMetaType::Float)
      badValue(def, v);
    return QVariant::fromValue(Currency::fromVariant(v));
  }
  case TZqFieldType::Float:
    return floatFieldValue(v, def, id, isText, isCurrency);
  case TZqFieldType::String:
  case TZqFieldType::Memo:
    return textFieldValue(v, def, id, isText, isCurrency);
  case TZqFieldType::Date: {
    QDate d;
    if (id == QMetaType::QDate)
      d = v.toDate();
    else if (id == QMetaType::QDateTime)
      d = v.toDateTime().date();
    else if (isText)
      d = parseDate(v.toString());
    // The database's range, years 1 to 9999, by day number: cheaper than
    // asking the calendar for the year of every date stored.
    static const qint64 primo = QDate(1, 1, 1).toJulianDay(), ultimo = QDate(9999, 12, 31).toJulianDay();
    if (!d.isValid() || d.toJulianDay() < primo || d.toJulianDay() > ultimo)
      badValue(def, v);
    return d;
  }
  case TZqFieldType::DateTime: {
    QDateTime dt;
    if (id == QMetaType::QDateTime)
      dt = v.toDateTime();
    else if (id == QMetaType::QDate)
      dt = QDateTime(v.toDate(), QTime(0, 0));
    else if (isText)
      dt = parseDateTime(v.toString());
    if (!dt.isValid() || dt.date().year() < 1 || dt.date().year() > 9999)
      badValue(def, v);
    return dt;
  }
  case TZqFieldType::Boolean:
    return booleanFieldValue(v, def, id, isText, isCurrency);
  case TZqFieldType::Blob:
    if (id == QMetaType::QByteArray)
      return v;
    if (id == QMetaType::QString)
      return v.toString().toUtf8();
    badValue(def, v);
  }
  return QVariant();
}

// ---- storage

TZqDataSetData::~TZqDataSetData() {
  FreeRecords();
}

void TZqDataSetData::FreeRecords() {
  for (TZqBlock b : records)
    zqFreeBlock(b);
  for (auto &e : log)
    zqFreeBlock(e.second.orig);
  for (TZqBlock b : deltaOrig)
    zqFreeBlock(b);
  records.clear();
  records.shrink_to_fit();
  order.clear();
  order.shrink_to_fit();
  log.clear();
  deltaOrig.clear();
  deltaStatus.clear();
  deltaSource.clear();
}

uint32_t TZqDataSetData::AddSlot(TZqBlock b) {
  if (records.size() >= 0xFFFFFFF0u)
    throw EZqError(QStringLiteral("Troppi record"));
  records.push_back(b);
  return uint32_t(records.size() - 1);
}

int TZqDataSetData::NaturalPos(uint32_t slot) const {
  for (size_t i = 0; i < order.size(); ++i)
    if (order[i] == slot)
      return int(i);
  return -1;
}
