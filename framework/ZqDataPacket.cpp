#include "ZqDataPacket.h"
#include "ZqDataSetData.h"
#include "ZqExceptions.h"
#include "ZqXmlErrors.h"

#include <QSet>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace {

enum TypeCode : uint16_t {
  tcInteger = 1,
  tcLargeInt = 2,
  tcCurrency = 3,
  tcFloat = 4,
  tcDate = 5,
  tcDateTime = 6,
  tcBoolean = 7,
  tcVarying = 0x40,
  tcString = 0x4A,
  tcMemo = 0x4B,
  tcBlob = 0x4C,
};

enum Attribute : uint16_t { atReadOnly = 2, atRequired = 4 };

constexpr int HeaderFixed = 24;

// ---- writing

class Out {
public:
  explicit Out(qsizetype reserve) { m_b.reserve(reserve); }
  void u8(uint8_t v) { m_b.append(char(v)); }
  void u16(uint16_t v) {
    const uint16_t le = qToLittleEndian(v);
    m_b.append(reinterpret_cast<const char *>(&le), 2);
  }
  void u32(uint32_t v) {
    const uint32_t le = qToLittleEndian(v);
    m_b.append(reinterpret_cast<const char *>(&le), 4);
  }
  void u64(uint64_t v) {
    const uint64_t le = qToLittleEndian(v);
    m_b.append(reinterpret_cast<const char *>(&le), 8);
  }
  void bytes(const void *p, qsizetype n) { m_b.append(static_cast<const char *>(p), n); }
  void utf16(QStringView s) {
    if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
      bytes(s.data(), s.size() * 2);
    } else {
      for (QChar c : s)
        u16(c.unicode());
    }
  }
  QByteArray &data() { return m_b; }

private:
  QByteArray m_b;
};

struct Desc {
  uint16_t type = 0;
  uint16_t size = 0;
};

// What the binary form cannot carry of a field: its name in more than 255
// bytes, a text wider than 65535 bytes. Both readers refuse the same, so that
// every packet read can be written again.
QString unwritableField(const TZqFieldDef &def) {
  const qsizetype nameBytes = def.name.toUtf8().size();
  if (nameBytes == 0 || nameBytes > 255)
    return QStringLiteral("Nome di campo non valido per un pacchetto dati: '%1'").arg(def.name);
  if (def.type == TZqFieldType::String && qint64(def.size) * 2 > 0xFFFF)
    return QStringLiteral("Campo '%1' troppo largo per un pacchetto dati").arg(def.name);
  return QString();
}

Desc describe(const TZqFieldDef &def) {
  switch (def.type) {
  case TZqFieldType::Integer:
    return {tcInteger, 4};
  case TZqFieldType::LargeInt:
    return {tcLargeInt, 8};
  case TZqFieldType::Currency:
    return {tcCurrency, 8};
  case TZqFieldType::Float:
    return {tcFloat, 8};
  case TZqFieldType::Date:
    return {tcDate, 4};
  case TZqFieldType::DateTime:
    return {tcDateTime, 8};
  case TZqFieldType::Boolean:
    return {tcBoolean, 1};
  case TZqFieldType::String:
    return {tcString, uint16_t(def.size > 32767 || def.size == 0 ? 4 : 2)};
  case TZqFieldType::Memo:
    return {tcMemo, 4};
  case TZqFieldType::Blob:
    return {tcBlob, 4};
  }
  return {};
}

} // namespace

QByteArray TZqDataPacket::WriteBinary(const TZqDataSetData &data) {
  const TZqLayout &l = data.layout;
  const QVector<int> &fields = l.storedField;
  const int n = fields.size();
  if (n > 0xFFFF)
    throw EZqError(QStringLiteral("Troppi campi per un pacchetto dati"));
  Out o(HeaderFixed + 64 * n + qsizetype(data.order.size()) * (l.fixedSize + 16));
  o.bytes(Signature, 4);
  o.u32(1);
  o.u32(HeaderFixed);
  o.u16(uint16_t(n));
  o.u32(uint32_t(data.order.size()));
  o.u32(3);
  o.u16(0); // header size, set below
  QVector<Desc> descs;
  for (int f : fields) {
    const TZqFieldDef &def = l.defs[f];
    if (const QString refused = unwritableField(def); !refused.isEmpty())
      throw EZqError(refused);
    const QByteArray name = def.name.toUtf8();
    const Desc ds = describe(def);
    descs << ds;
    o.u8(uint8_t(name.size()));
    o.bytes(name.constData(), name.size());
    o.u16(ds.size);
    o.u16(ds.type);
    o.u16(uint16_t((def.readOnly ? atReadOnly : 0) | (def.required ? atRequired : 0)));
    if (def.type == TZqFieldType::String) {
      const int width = def.size * 2;
      o.u16(1);
      o.u8(5);
      o.bytes("WIDTH", 5);
      o.u16(2);
      o.u16(2);
      o.u16(uint16_t(width));
    } else {
      o.u16(0);
    }
  }
  o.u16(0); // dataset properties
  const qsizetype header = o.data().size();
  if (header > 0xFFFF)
    throw EZqError(QStringLiteral("Intestazione troppo lunga per un pacchetto dati"));
  qToLittleEndian(uint16_t(header), o.data().data() + 22);

  const int nullBytes = (2 * n + 7) / 8;
  QByteArray nulls(nullBytes, 0);
  for (uint32_t slot : data.order) {
    const uint8_t *b = data.records[slot];
    o.u8(0);
    nulls.fill(0);
    for (int s = 0; s < n; ++s)
      if (l.IsNull(b, fields[s]))
        nulls[s / 4] = char(uchar(nulls[s / 4]) | (1u << ((s % 4) * 2)));
    o.bytes(nulls.constData(), nullBytes);
    for (int s = 0; s < n; ++s) {
      const int f = fields[s];
      if (l.IsNull(b, f))
        continue;
      switch (l.defs[f].type) {
      case TZqFieldType::Integer:
      case TZqFieldType::Date:
        o.u32(uint32_t(l.GetInt32(b, f)));
        break;
      case TZqFieldType::LargeInt:
      case TZqFieldType::Currency:
      case TZqFieldType::DateTime:
        o.u64(uint64_t(l.GetInt64(b, f)));
        break;
      case TZqFieldType::Float: {
        const double v = l.GetDouble(b, f);
        uint64_t bits;
        std::memcpy(&bits, &v, 8);
        o.u64(bits);
        break;
      }
      case TZqFieldType::Boolean:
        o.u8(l.GetBool(b, f) ? 1 : 0);
        break;
      case TZqFieldType::String:
      case TZqFieldType::Memo: {
        const QStringView t = l.GetText(b, f);
        const qsizetype bytes = t.size() * 2;
        if (descs[s].size == 2) {
          if (bytes > 0xFFFF)
            throw EZqError(QStringLiteral("Testo troppo lungo nel campo '%1'").arg(l.defs[f].name));
          o.u16(uint16_t(bytes));
        } else {
          o.u32(uint32_t(bytes));
        }
        o.utf16(t);
        break;
      }
      case TZqFieldType::Blob: {
        const QByteArray bytes = l.GetBytes(b, f);
        o.u32(uint32_t(bytes.size()));
        o.bytes(bytes.constData(), bytes.size());
        break;
      }
      }
    }
  }
  return std::move(o.data());
}

// ---- XML

namespace {

bool xmlSafe(QStringView s) {
  for (qsizetype i = 0; i < s.size(); ++i) {
    const char16_t c = s[i].unicode();
    if (c < 0x20 && c != u'\t' && c != u'\n')
      return false;
    if (c == 0xFFFE || c == 0xFFFF)
      return false;
    if (QChar::isHighSurrogate(c)) {
      if (i + 1 >= s.size() || !QChar::isLowSurrogate(s[i + 1].unicode()))
        return false;
      ++i;
    } else if (QChar::isLowSurrogate(c)) {
      return false;
    }
  }
  return true;
}

QByteArray utf16le(QStringView s) {
  QByteArray out;
  out.reserve(s.size() * 2);
  for (QChar c : s) {
    out.append(char(c.unicode() & 0xFF));
    out.append(char(c.unicode() >> 8));
  }
  return out;
}

QString fromUtf16le(const QByteArray &b, bool &ok) {
  ok = b.size() % 2 == 0;
  QString s(b.size() / 2, Qt::Uninitialized);
  for (qsizetype i = 0; i + 1 < b.size(); i += 2)
    s[i / 2] = QChar(char16_t(uchar(b[i]) | (uchar(b[i + 1]) << 8)));
  return s;
}

} // namespace

QByteArray TZqDataPacket::WriteXml(const TZqDataSetData &data) {
  const TZqLayout &l = data.layout;
  QByteArray out;
  QXmlStreamWriter w(&out);
  w.setAutoFormatting(true);
  w.setAutoFormattingIndent(1);
  w.writeStartDocument();
  w.writeStartElement(QStringLiteral("ZqDataPacket"));
  w.writeAttribute(QStringLiteral("version"), QStringLiteral("1"));
  w.writeStartElement(QStringLiteral("Fields"));
  for (int f : l.storedField) {
    const TZqFieldDef &def = l.defs[f];
    if (!xmlSafe(def.name))
      throw EZqError(QStringLiteral("Nome di campo non valido per un pacchetto dati: '%1'").arg(def.name));
    w.writeEmptyElement(QStringLiteral("Field"));
    w.writeAttribute(QStringLiteral("name"), def.name);
    w.writeAttribute(QStringLiteral("type"), zqFieldTypeName(def.type));
    if (def.type == TZqFieldType::String)
      w.writeAttribute(QStringLiteral("size"), QString::number(def.size));
    if (def.required)
      w.writeAttribute(QStringLiteral("required"), QStringLiteral("1"));
    if (def.readOnly)
      w.writeAttribute(QStringLiteral("readOnly"), QStringLiteral("1"));
  }
  w.writeEndElement();
  w.writeStartElement(QStringLiteral("Records"));
  for (uint32_t slot : data.order) {
    const uint8_t *b = data.records[slot];
    w.writeStartElement(QStringLiteral("Record"));
    for (int f : l.storedField) {
      if (l.IsNull(b, f)) {
        w.writeEmptyElement(QStringLiteral("V"));
        w.writeAttribute(QStringLiteral("null"), QStringLiteral("1"));
        continue;
      }
      QString text;
      switch (l.defs[f].type) {
      case TZqFieldType::Integer:
        text = QString::number(l.GetInt32(b, f));
        break;
      case TZqFieldType::LargeInt:
        text = QString::number(l.GetInt64(b, f));
        break;
      case TZqFieldType::Currency:
        text = Currency::fromRaw(l.GetInt64(b, f)).toString(4);
        break;
      case TZqFieldType::Float:
        text = QString::number(l.GetDouble(b, f), 'g', QLocale::FloatingPointShortest);
        break;
      case TZqFieldType::Date:
        text = QDate::fromJulianDay(l.GetInt32(b, f)).toString(Qt::ISODate);
        break;
      case TZqFieldType::DateTime:
        text = zqRawToDateTime(l.GetInt64(b, f)).toString(QStringLiteral("yyyy-MM-ddThh:mm:ss.zzz"));
        break;
      case TZqFieldType::Boolean:
        text = l.GetBool(b, f) ? QStringLiteral("1") : QStringLiteral("0");
        break;
      case TZqFieldType::String:
      case TZqFieldType::Memo: {
        const QStringView t = l.GetText(b, f);
        if (!xmlSafe(t)) {
          w.writeStartElement(QStringLiteral("V"));
          w.writeAttribute(QStringLiteral("enc"), QStringLiteral("base64"));
          w.writeCharacters(QString::fromLatin1(utf16le(t).toBase64()));
          w.writeEndElement();
          continue;
        }
        text = t.toString();
        break;
      }
      case TZqFieldType::Blob:
        text = QString::fromLatin1(l.GetBytes(b, f).toBase64());
        break;
      }
      w.writeTextElement(QStringLiteral("V"), text);
    }
    w.writeEndElement();
  }
  w.writeEndElement();
  w.writeEndElement();
  w.writeEndDocument();
  return out;
}

// ---- reading

namespace {

class BadPacket {
public:
  explicit BadPacket(QString why) : why(std::move(why)) {}
  QString why;
};

class In {
public:
  explicit In(const QByteArray &b) : m_p(reinterpret_cast<const uint8_t *>(b.constData())), m_n(size_t(b.size())) {}
  size_t pos() const { return m_pos; }
  size_t left() const { return m_n - m_pos; }
  void need(size_t k) const {
    if (k > left())
      throw BadPacket(QStringLiteral("dati troncati alla posizione %1").arg(m_pos));
  }
  uint8_t u8() {
    need(1);
    return m_p[m_pos++];
  }
  uint16_t u16() {
    need(2);
    const uint16_t v = qFromLittleEndian<uint16_t>(m_p + m_pos);
    m_pos += 2;
    return v;
  }
  uint32_t u32() {
    need(4);
    const uint32_t v = qFromLittleEndian<uint32_t>(m_p + m_pos);
    m_pos += 4;
    return v;
  }
  uint64_t u64() {
    need(8);
    const uint64_t v = qFromLittleEndian<uint64_t>(m_p + m_pos);
    m_pos += 8;
    return v;
  }
  const uint8_t *take(size_t k) {
    need(k);
    const uint8_t *p = m_p + m_pos;
    m_pos += k;
    return p;
  }

private:
  const uint8_t *m_p;
  size_t m_n;
  size_t m_pos = 0;
};

QString readUtf16(const uint8_t *p, size_t bytes) {
  // In one go into the string's own buffer (a copy on a little-endian
  // machine): a nation's municipal table is a few hundred thousand texts.
  QString s(qsizetype(bytes / 2), Qt::Uninitialized);
  qFromLittleEndian<char16_t>(p, qsizetype(bytes / 2), s.data());
  return s;
}

void addField(TZqLayout &layout, TZqFieldDef def) {
  if (def.name.isEmpty())
    throw BadPacket(QStringLiteral("campo senza nome"));
  // A name must be writable in either form (and readable on a screen).
  if (!xmlSafe(def.name) || std::any_of(def.name.begin(), def.name.end(), [](QChar c) { return c.unicode() < 0x20; }))
    throw BadPacket(QStringLiteral("nome di campo non valido"));
  if (const QString refused = unwritableField(def); !refused.isEmpty())
    throw BadPacket(refused);
  if (layout.IndexOf(def.name) >= 0)
    throw BadPacket(QStringLiteral("campo '%1' ripetuto").arg(def.name));
  layout.defs.push_back(def);
  layout.AddName(layout.defs.size() - 1);
}

// The properties of a field in a binary packet: only its width is read.
int readPacketFieldWidth(In &in) {
  const int props = in.u16();
  int width = -1;
  for (int p = 0; p < props; ++p) {
    const uint8_t pl = in.u8();
    const QByteArray pname(reinterpret_cast<const char *>(in.take(pl)), pl);
    const uint16_t vsize = in.u16();
    const uint16_t vtype = in.u16();
    const uint8_t *value = in.take(vsize);
    if (pname == "WIDTH" && vsize == 2 && vtype == 2)
      width = value[0] | (value[1] << 8);
  }
  return width;
}

// The field type of a binary packet's type code; a text's size from its width.
void setPacketFieldType(TZqFieldDef &def, const Desc &ds, int width) {
  switch (ds.type) {
  case tcInteger:
    def.type = TZqFieldType::Integer;
    break;
  case tcLargeInt:
    def.type = TZqFieldType::LargeInt;
    break;
  case tcCurrency:
    def.type = TZqFieldType::Currency;
    break;
  case tcFloat:
    def.type = TZqFieldType::Float;
    break;
  case tcDate:
    def.type = TZqFieldType::Date;
    break;
  case tcDateTime:
    def.type = TZqFieldType::DateTime;
    break;
  case tcBoolean:
    def.type = TZqFieldType::Boolean;
    break;
  case tcString:
    def.type = TZqFieldType::String;
    def.size = width > 0 ? width / 2 : 0;
    break;
  case tcMemo:
    def.type = TZqFieldType::Memo;
    break;
  case tcBlob:
    def.type = TZqFieldType::Blob;
    break;
  default:
    throw BadPacket(QStringLiteral("tipo di campo %1 sconosciuto (campo '%2')").arg(ds.type).arg(def.name));
  }
}

// One field of a binary packet's header, added to the layout.
void readPacketField(In &in, TZqLayout &layout, QVector<Desc> &descs) {
  TZqFieldDef def;
  const uint8_t nameLen = in.u8();
  const uint8_t *name = in.take(nameLen);
  def.name = QString::fromUtf8(reinterpret_cast<const char *>(name), nameLen);
  Desc ds;
  ds.size = in.u16();
  ds.type = in.u16();
  const uint16_t attrs = in.u16();
  def.readOnly = attrs & atReadOnly;
  def.required = attrs & atRequired;
  const int width = readPacketFieldWidth(in);
  setPacketFieldType(def, ds, width);
  const bool varying = ds.type & tcVarying;
  const uint16_t expected = describe(def).size;
  if (varying ? (ds.size != 1 && ds.size != 2 && ds.size != 4) : ds.size != expected)
    throw BadPacket(QStringLiteral("dimensione %1 non valida per il campo '%2'").arg(ds.size).arg(def.name));
  descs << ds;
  addField(layout, def);
}

// The value of a field (not null) in record r of a binary packet.
void readPacketValue(In &in, const TZqFieldDef &def, const Desc &desc, uint32_t r, QVariant &value) {
  switch (def.type) {
  case TZqFieldType::Integer:
    value = int(int32_t(in.u32()));
    break;
  case TZqFieldType::LargeInt:
    value = qlonglong(int64_t(in.u64()));
    break;
  case TZqFieldType::Currency:
    value = QVariant::fromValue(Currency::fromRaw(int64_t(in.u64())));
    break;
  case TZqFieldType::Float: {
    const uint64_t bits = in.u64();
    double v;
    std::memcpy(&v, &bits, 8);
    value = v;
    break;
  }
  case TZqFieldType::Date: {
    const QDate dt = QDate::fromJulianDay(int32_t(in.u32()));
    if (!dt.isValid() || dt.year() < 1 || dt.year() > 9999)
      throw BadPacket(QStringLiteral("data non valida nel record %1").arg(r + 1));
    value = dt;
    break;
  }
  case TZqFieldType::DateTime: {
    const QDateTime dt = zqRawToDateTime(int64_t(in.u64()));
    if (!dt.isValid() || dt.date().year() < 1 || dt.date().year() > 9999)
      throw BadPacket(QStringLiteral("data e ora non valide nel record %1").arg(r + 1));
    value = dt;
    break;
  }
  case TZqFieldType::Boolean: {
    const uint8_t v = in.u8();
    if (v > 1)
      throw BadPacket(QStringLiteral("valore logico non valido nel record %1").arg(r + 1));
    value = v == 1;
    break;
  }
  case TZqFieldType::String:
  case TZqFieldType::Memo:
  case TZqFieldType::Blob: {
    const uint16_t prefix = desc.size;
    const size_t len = prefix == 1 ? in.u8() : prefix == 2 ? in.u16() : in.u32();
    const uint8_t *p = in.take(len);
    if (def.type == TZqFieldType::Blob) {
      value = QByteArray(reinterpret_cast<const char *>(p), qsizetype(len));
    } else {
      if (len % 2 != 0)
        throw BadPacket(QStringLiteral("testo di lunghezza dispari nel record %1").arg(r + 1));
      value = readUtf16(p, len);
    }
    break;
  }
  }
}

std::shared_ptr<TZqDataSetData> readBinary(const QByteArray &bytes) {
  In in(bytes);
  const uint8_t *sig = in.take(4);
  if (std::memcmp(sig, TZqDataPacket::Signature, 4) != 0)
    throw BadPacket(QStringLiteral("firma errata"));
  if (in.u32() != 1 || in.u32() != uint32_t(HeaderFixed))
    throw BadPacket(QStringLiteral("intestazione non riconosciuta"));
  const int fieldCount = in.u16();
  const uint32_t recordCount = in.u32();
  if (in.u32() != 3)
    throw BadPacket(QStringLiteral("intestazione non riconosciuta"));
  const uint16_t headerSize = in.u16();
  if (fieldCount == 0)
    throw BadPacket(QStringLiteral("nessun campo"));

  auto data = std::make_shared<TZqDataSetData>();
  TZqLayout &layout = data->layout;
  QVector<Desc> descs;
  for (int i = 0; i < fieldCount; ++i) {
    readPacketField(in, layout, descs);
  }
  const int dsProps = in.u16();
  for (int p = 0; p < dsProps; ++p) {
    const uint8_t pl = in.u8();
    in.take(pl);
    const uint16_t vsize = in.u16();
    in.u16();
    in.take(vsize);
  }
  if (in.pos() != headerSize)
    throw BadPacket(
        QStringLiteral("lunghezza dell'intestazione errata (%1 invece di %2)").arg(headerSize).arg(in.pos()));
  layout.Build();

  const int nullBytes = (2 * fieldCount + 7) / 8;
  const size_t minRecord = 1 + size_t(nullBytes);
  if (recordCount > in.left() / minRecord)
    throw BadPacket(QStringLiteral("dati troncati: %1 record dichiarati").arg(recordCount));
  data->records.reserve(recordCount);
  data->order.reserve(recordCount);
  QVector<QVariant> values(fieldCount);
  for (uint32_t r = 0; r < recordCount; ++r) {
    const uint8_t status = in.u8();
    if (status != 0)
      throw BadPacket(QStringLiteral("record %1 con stato %2 non gestito").arg(r + 1).arg(status));
    const uint8_t *nulls = in.take(size_t(nullBytes));
    for (int f = 0; f < fieldCount; ++f) {
      const int flag = (nulls[f / 4] >> ((f % 4) * 2)) & 3;
      if (flag > 1)
        throw BadPacket(QStringLiteral("indicatori di valore nullo non validi nel record %1").arg(r + 1));
      if (flag == 1) {
        values[f] = QVariant();
        continue;
      }
      readPacketValue(in, layout.defs[f], descs[f], r, values[f]);
    }
    const uint32_t slot = data->AddSlot(layout.Encode(values.constData()));
    data->order.push_back(slot);
  }
  if (in.left() != 0)
    throw BadPacket(QStringLiteral("%1 byte in più dopo l'ultimo record").arg(in.left()));
  return data;
}

TZqFieldType typeByName(const QString &name, bool &ok) {
  ok = true;
  for (TZqFieldType t : {TZqFieldType::Integer, TZqFieldType::LargeInt, TZqFieldType::Currency, TZqFieldType::Float,
                         TZqFieldType::String, TZqFieldType::Date, TZqFieldType::DateTime, TZqFieldType::Boolean,
                         TZqFieldType::Memo, TZqFieldType::Blob})
    if (zqFieldTypeName(t) == name)
      return t;
  ok = false;
  return TZqFieldType::String;
}

QVariant parseXmlValue(const TZqFieldDef &def, const QString &text, bool base64, int record) {
  bool ok = true;
  QVariant v;
  auto bad = [&]() {
    return BadPacket(QStringLiteral("valore \"%1\" non valido per il campo '%2' nel record %3")
                         .arg(text.left(40), def.name)
                         .arg(record));
  };
  if (base64 && def.type != TZqFieldType::String && def.type != TZqFieldType::Memo)
    throw bad();
  switch (def.type) {
  case TZqFieldType::Integer:
    v = text.toInt(&ok);
    break;
  case TZqFieldType::LargeInt:
    v = text.toLongLong(&ok);
    break;
  case TZqFieldType::Currency: {
    Currency c;
    ok = Currency::tryParse(text, c);
    v = QVariant::fromValue(c);
    break;
  }
  case TZqFieldType::Float:
    v = text.toDouble(&ok);
    break;
  case TZqFieldType::Date: {
    const QDate dt = QDate::fromString(text, Qt::ISODate);
    ok = dt.isValid();
    v = dt;
    break;
  }
  case TZqFieldType::DateTime: {
    const QDateTime dt = QDateTime::fromString(text, QStringLiteral("yyyy-MM-ddThh:mm:ss.zzz"));
    ok = dt.isValid();
    v = dt;
    break;
  }
  case TZqFieldType::Boolean:
    ok = text == QLatin1String("0") || text == QLatin1String("1");
    v = text == QLatin1String("1");
    break;
  case TZqFieldType::String:
  case TZqFieldType::Memo:
    if (base64) {
      const auto r = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
      ok = bool(r);
      if (ok)
        v = fromUtf16le(*r, ok);
    } else {
      v = text;
    }
    break;
  case TZqFieldType::Blob: {
    const auto r = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    ok = bool(r);
    if (ok)
      v = *r;
    break;
  }
  }
  if (!ok)
    throw bad();
  return v;
}

std::shared_ptr<TZqDataSetData> readXml(const QByteArray &bytes) {
  QXmlStreamReader r(bytes);
  auto data = std::make_shared<TZqDataSetData>();
  TZqLayout &layout = data->layout;
  auto fail = [&](const QString &why) {
    return BadPacket(QStringLiteral("%1 (riga %2)").arg(why).arg(r.lineNumber()));
  };
  auto nextElement = [&]() -> bool {
    // The next start element, false at an end element.
    while (!r.atEnd()) {
      r.readNext();
      if (r.isStartElement())
        return true;
      if (r.isEndElement())
        return false;
      if (r.isCharacters() && !r.isWhitespace())
        throw fail(QStringLiteral("testo inatteso"));
    }
    if (r.hasError())
      throw fail(zqXmlErrorText(r));
    throw fail(QStringLiteral("fine inattesa del documento"));
  };
  if (!nextElement() || r.name() != QLatin1String("ZqDataPacket"))
    throw fail(QStringLiteral("elemento ZqDataPacket atteso"));
  if (r.attributes().value(QLatin1String("version")) != QLatin1String("1"))
    throw fail(QStringLiteral("versione non gestita"));
  if (!nextElement() || r.name() != QLatin1String("Fields"))
    throw fail(QStringLiteral("elemento Fields atteso"));
  while (nextElement()) {
    if (r.name() != QLatin1String("Field"))
      throw fail(QStringLiteral("elemento Field atteso"));
    const QXmlStreamAttributes a = r.attributes();
    TZqFieldDef def;
    def.name = a.value(QLatin1String("name")).toString();
    bool ok = false;
    def.type = typeByName(a.value(QLatin1String("type")).toString(), ok);
    if (!ok)
      throw fail(QStringLiteral("tipo di campo \"%1\" sconosciuto").arg(a.value(QLatin1String("type"))));
    if (def.type == TZqFieldType::String) {
      def.size = a.value(QLatin1String("size")).toInt(&ok);
      if (!ok || def.size < 0)
        throw fail(QStringLiteral("dimensione non valida per il campo '%1'").arg(def.name));
    }
    def.required = a.value(QLatin1String("required")) == QLatin1String("1");
    def.readOnly = a.value(QLatin1String("readOnly")) == QLatin1String("1");
    addField(layout, def);
    if (nextElement())
      throw fail(QStringLiteral("elemento inatteso dentro Field"));
  }
  if (layout.defs.isEmpty())
    throw fail(QStringLiteral("nessun campo"));
  layout.Build();
  if (!nextElement() || r.name() != QLatin1String("Records"))
    throw fail(QStringLiteral("elemento Records atteso"));
  const int n = layout.defs.size();
  QVector<QVariant> values(n);
  int record = 0;
  while (nextElement()) {
    if (r.name() != QLatin1String("Record"))
      throw fail(QStringLiteral("elemento Record atteso"));
    ++record;
    int f = 0;
    while (nextElement()) {
      if (r.name() != QLatin1String("V") || f >= n)
        throw fail(QStringLiteral("valori in più nel record %1").arg(record));
      const QXmlStreamAttributes a = r.attributes();
      const bool isNull = a.value(QLatin1String("null")) == QLatin1String("1");
      const bool base64 = a.value(QLatin1String("enc")) == QLatin1String("base64");
      const QString text = r.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
      if (r.hasError())
        throw fail(zqXmlErrorText(r));
      if (isNull) {
        if (!text.isEmpty())
          throw fail(QStringLiteral("valore nullo con testo nel record %1").arg(record));
        values[f] = QVariant();
      } else {
        values[f] = parseXmlValue(layout.defs[f], text, base64, record);
      }
      ++f;
    }
    if (f != n)
      throw fail(QStringLiteral("valori mancanti nel record %1").arg(record));
    const uint32_t slot = data->AddSlot(layout.Encode(values.constData()));
    data->order.push_back(slot);
  }
  if (nextElement())
    throw fail(QStringLiteral("elemento inatteso dopo Records"));
  // Nothing but the end of the document may follow.
  while (!r.atEnd()) {
    r.readNext();
    if (r.isStartElement() || (r.isCharacters() && !r.isWhitespace()))
      throw fail(QStringLiteral("contenuto inatteso dopo ZqDataPacket"));
  }
  if (r.hasError())
    throw fail(zqXmlErrorText(r));
  return data;
}

} // namespace

std::shared_ptr<TZqDataSetData> TZqDataPacket::Read(const QByteArray &bytes, const QString &sourceName) {
  try {
    if (bytes.size() >= 4 && std::memcmp(bytes.constData(), Signature, 4) == 0)
      return readBinary(bytes);
    const QByteArray head = bytes.left(64).trimmed();
    if (head.startsWith('<') || head.startsWith("\xEF\xBB\xBF"))
      return readXml(bytes);
    throw BadPacket(bytes.isEmpty() ? QStringLiteral("file vuoto") : QStringLiteral("formato non riconosciuto"));
  } catch (const BadPacket &e) {
    if (sourceName.isEmpty())
      throw EZqError(QStringLiteral("Dati non validi: %1").arg(e.why));
    throw EZqError(QStringLiteral("File \"%1\" non valido: %2").arg(sourceName, e.why));
  }
}
