#include "ZqRecordAppender.h"

#include "ZqDataSetIndex.h"
#include "ZqDataSetPrivate.h"
#include "ZqExceptions.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <typeinfo>
#include <utility>

namespace {

QString caption(const TZqFieldDef &def) {
  return def.displayLabel.isEmpty() ? def.name : def.displayLabel;
}

// The block of a record, freed unless it was handed to the storage.
struct BloccoTemp {
  TZqBlock b = nullptr;
  ~BloccoTemp() {
    if (b)
      zqFreeBlock(b);
  }
};

} // namespace

TZqRecordAppender::TZqRecordAppender(TZqClientDataSet &ds) : m_ds(ds) {
  auto &p = TZqDataSetAccess::P(ds);
  p.CheckWritable();
  ds.CheckBrowseMode();
  m_data = TZqDataSetAccess::Data(ds);
  const bool events = ds.OnNewRecord || ds.BeforeInsert || ds.AfterInsert || ds.BeforePost || ds.AfterPost ||
                      ds.BeforeScroll || ds.AfterScroll || ds.OnCalcFields;
  m_direct = typeid(ds) == typeid(TZqClientDataSet) && !events && !p.HasCalc() && !p.master && !m_data->isDelta;
  if (!m_direct)
    return;
  const TZqLayout &l = std::as_const(m_data->layout);
  m_fixed.assign(size_t(l.fixedSize), 0);
  m_vuoto.assign(size_t(l.fixedSize), 0);
  m_texts.resize(size_t(l.defs.size()));
  m_bytes.resize(size_t(l.defs.size()));
  m_campi.resize(size_t(l.defs.size()));
  for (int s = 0; s < l.storedCount; ++s) {
    const int f = l.storedField[s];
    m_vuoto[size_t(s >> 3)] |= uint8_t(1u << (s & 7));
    m_campi[size_t(f)] = {s, l.offset[f], l.defs[f].type, !l.defs[f].readOnly};
    if (l.IsVariable(f))
      m_varFields.push_back(f);
    if (l.defs[f].required)
      m_required.push_back(f);
  }
}

TZqRecordAppender::~TZqRecordAppender() {
  if (m_building && !m_direct && m_ds.State() == TZqDataSetState::Insert)
    m_ds.Cancel();
  // The normal way finishes explicitly; here the records stored before an
  // error still reach the cursors, and a failure of a detail's refresh is not
  // allowed to escape a destructor.
  try {
    Finish();
  } catch (...) {
  }
}

void TZqRecordAppender::Append() {
  if (!m_direct) {
    m_ds.Append();
    m_building = true;
    return;
  }
  if (TZqDataSetAccess::Data(m_ds) != m_data)
    throw EZqError(QStringLiteral("Archivio cambiato durante l'inserimento dei record"));
  // Every field null: all the null bits set, the slots zero.
  std::memcpy(m_fixed.data(), m_vuoto.data(), m_fixed.size());
  m_building = true;
}

int TZqRecordAppender::Check(TZqField *f) const {
  if (!m_building)
    throw EZqError(QStringLiteral("Nessun record in inserimento: impossibile assegnare il campo '%1'")
                       .arg(f ? f->FieldName() : QString()));
  if (!f || f->DataSet() != &m_ds)
    throw EZqError(QStringLiteral("Campo di un altro archivio"));
  const TZqFieldDef &def = std::as_const(m_data->layout.defs)[f->Index()];
  if (def.readOnly)
    throw EZqError(QStringLiteral("Il campo '%1' non può essere modificato").arg(caption(def)));
  return f->Index();
}

void TZqRecordAppender::SetIntegerConvertito(TZqField *f, int v) {
  if (!m_direct) {
    f->SetAsInteger(v);
    return;
  }
  const int i = Check(f);
  Store(i, zqToFieldType(v, std::as_const(m_data->layout.defs)[i]));
}

void TZqRecordAppender::SetDateConvertito(TZqField *f, const QDate &v) {
  if (!m_direct) {
    f->SetAsDate(v);
    return;
  }
  const int i = Check(f);
  Store(i, zqToFieldType(v.isValid() ? QVariant(v) : QVariant(), std::as_const(m_data->layout.defs)[i]));
}

void TZqRecordAppender::SetString(TZqField *f, const QString &v) {
  if (!m_direct) {
    f->SetAsString(v);
    return;
  }
  const int i = Check(f);
  const TZqFieldDef &def = std::as_const(m_data->layout.defs)[i];
  const bool testo = def.type == TZqFieldType::Memo || (def.type == TZqFieldType::String && v.size() <= def.size) ||
                     (def.type == TZqFieldType::String && def.size <= 0);
  // Anything else (a number or date in text, a text too long) is converted or
  // refused as the field does.
  Store(i, testo ? QVariant(v) : zqToFieldType(v, def));
}

void TZqRecordAppender::SetValueConvertito(TZqField *f, const QVariant &v) {
  if (!m_direct) {
    f->SetValue(v);
    return;
  }
  const int i = Check(f);
  const TZqFieldDef &def = std::as_const(m_data->layout.defs)[i];
  // A text that fits its field needs no conversion.
  if (def.type == TZqFieldType::String && v.typeId() == QMetaType::QString) {
    const QString &x = *static_cast<const QString *>(v.constData());
    if (def.size <= 0 || x.size() <= def.size) {
      const int s = m_campi[size_t(i)].stored;
      m_fixed[size_t(s >> 3)] &= uint8_t(~(1u << (s & 7)));
      m_texts[size_t(i)] = x;
      return;
    }
  }
  Store(i, zqToFieldType(v, def));
}

void TZqRecordAppender::Store(int field, const QVariant &v) {
  const TZqLayout &l = std::as_const(m_data->layout);
  const int s = l.stored[field];
  uint8_t *b = m_fixed.data();
  const int off = l.offset[field];
  if (!v.isValid() || v.isNull()) {
    b[s >> 3] |= uint8_t(1u << (s & 7));
    m_texts[size_t(field)] = QString();
    m_bytes[size_t(field)] = QByteArray();
    return;
  }
  b[s >> 3] &= uint8_t(~(1u << (s & 7)));
  switch (l.defs[field].type) {
  case TZqFieldType::Integer:
  case TZqFieldType::Date: {
    const int32_t x = l.defs[field].type == TZqFieldType::Date ? int32_t(v.toDate().toJulianDay()) : v.toInt();
    std::memcpy(b + off, &x, 4);
    break;
  }
  case TZqFieldType::LargeInt: {
    const int64_t x = v.toLongLong();
    std::memcpy(b + off, &x, 8);
    break;
  }
  case TZqFieldType::Currency: {
    const int64_t x = v.value<Currency>().raw();
    std::memcpy(b + off, &x, 8);
    break;
  }
  case TZqFieldType::Float: {
    const double x = v.toDouble();
    std::memcpy(b + off, &x, 8);
    break;
  }
  case TZqFieldType::DateTime: {
    const int64_t x = zqDateTimeToRaw(v.toDateTime());
    std::memcpy(b + off, &x, 8);
    break;
  }
  case TZqFieldType::Boolean:
    b[off] = v.toBool() ? 1 : 0;
    break;
  case TZqFieldType::String:
  case TZqFieldType::Memo:
    m_texts[size_t(field)] = v.toString();
    break;
  case TZqFieldType::Blob:
    m_bytes[size_t(field)] = v.toByteArray();
    break;
  }
}

void TZqRecordAppender::Post() {
  if (!m_building)
    return;
  if (!m_direct) {
    m_ds.Post();
    m_building = false;
    return;
  }
  if (TZqDataSetAccess::Data(m_ds) != m_data)
    throw EZqError(QStringLiteral("Archivio cambiato durante l'inserimento dei record"));
  const TZqLayout &l = std::as_const(m_data->layout);
  auto nullo = [&](int field) {
    const int s = l.stored[field];
    return ((m_fixed[size_t(s >> 3)] >> (s & 7)) & 1) != 0;
  };
  for (const int f : m_required) {
    const TZqFieldType t = l.defs[f].type;
    if (nullo(f) || ((t == TZqFieldType::String || t == TZqFieldType::Memo) && m_texts[size_t(f)].trimmed().isEmpty()))
      throw EZqError(QStringLiteral("Campo '%1' obbligatorio").arg(caption(l.defs[f])));
  }
  // The variable part as the block keeps it: each text on an even offset, the
  // end of each variable field in its slot.
  size_t totale = size_t(l.fixedSize);
  for (const int f : m_varFields) {
    if (nullo(f))
      continue;
    if (l.defs[f].type == TZqFieldType::Blob) {
      totale += size_t(m_bytes[size_t(f)].size());
    } else {
      totale += totale & 1;
      totale += 2 * size_t(m_texts[size_t(f)].size());
    }
  }
  if (totale > 0xFFFFFFF0u)
    throw EZqError(QStringLiteral("Record troppo grande"));
  BloccoTemp blocco;
  blocco.b = static_cast<uint8_t *>(std::malloc(totale ? totale : 1));
  if (!blocco.b)
    throw std::bad_alloc();
  uint8_t *b = blocco.b;
  std::memcpy(b, m_fixed.data(), m_fixed.size());
  uint32_t pos = uint32_t(l.fixedSize);
  for (const int f : m_varFields) {
    if (!nullo(f)) {
      if (l.defs[f].type == TZqFieldType::Blob) {
        const QByteArray &x = m_bytes[size_t(f)];
        std::memcpy(b + pos, x.constData(), size_t(x.size()));
        pos += uint32_t(x.size());
      } else {
        const QString &x = m_texts[size_t(f)];
        if (pos & 1)
          b[pos++] = 0;
        std::memcpy(b + pos, x.constData(), size_t(x.size()) * 2);
        pos += uint32_t(x.size()) * 2;
      }
    }
    std::memcpy(b + l.offset[f], &pos, 4);
  }
  TZqDataSetData &data = *m_data;
  if (data.order.size() == data.order.capacity())
    data.order.reserve(2 * data.order.size() + 16);
  const uint32_t slot = data.AddSlot(blocco.b);
  blocco.b = nullptr;
  data.order.push_back(slot);
  if (data.logChanges)
    data.log.emplace(slot, TZqDataSetData::LogEntry{nullptr, TZqUpdateStatus::Inserted, data.nextSeq++, -1});
  m_building = false;
  m_posted.push_back(slot);
  for (const int f : m_varFields) {
    m_texts[size_t(f)] = QString();
    m_bytes[size_t(f)] = QByteArray();
  }
}

void TZqRecordAppender::Finish() {
  m_building = false;
  if (!m_direct || m_posted.empty())
    return;
  const std::vector<uint32_t> posted = std::move(m_posted);
  m_posted.clear();
  const TZqLayout &l = std::as_const(m_data->layout);
  const TZqBlock *blocks = m_data->records.data();
  std::vector<uint32_t> nuovi;
  for (TZqClientDataSet *c : std::vector<TZqClientDataSet *>(m_data->cursors)) {
    auto &p = TZqDataSetAccess::P(*c);
    if (p.state == TZqDataSetState::Inactive)
      continue;
    // A view of the natural order has them already, at its end. An own view
    // takes those that pass its filter where one insert after the other
    // would put them: after the records of equal keys, in the order stored.
    if (!p.useNatural) {
      nuovi.clear();
      for (const uint32_t x : posted)
        if (p.Passes(x))
          nuovi.push_back(x);
      if (!nuovi.empty()) {
        const int64_t cur = p.CurSlot();
        const auto prima = std::ptrdiff_t(p.view.size());
        zqSortSlots(*m_data, p.keys, nuovi);
        p.view.insert(p.view.end(), nuovi.begin(), nuovi.end());
        if (!p.keys.isEmpty() && prima > 0)
          std::inplace_merge(p.view.begin(), p.view.begin() + prima, p.view.end(), [&](uint32_t x, uint32_t y) {
            return zqCompareKeys(l, p.keys, blocks[x], blocks[y]) < 0;
          });
        if (cur >= 0)
          p.pos = p.FindInView(uint32_t(cur));
      }
    }
    if (p.pos < 0 && !p.V().empty())
      p.pos = 0;
    p.Stale();
    if (c != &m_ds) {
      p.SignalData();
      continue;
    }
    // On the last record stored that the view shows, as the Posts one after
    // the other would leave the dataset.
    int i = -1;
    for (auto it = posted.rbegin(); it != posted.rend() && i < 0; ++it)
      i = p.FindInView(*it);
    p.pos = i >= 0 ? i : qMin(qMax(p.pos, 0), int(p.V().size()) - 1);
    p.Stale();
    p.bof = p.eof = false;
    p.calcFor = -2;
    p.SignalData();
    p.AfterMove();
  }
}
