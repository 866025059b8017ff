#pragma once
// Appends many records to a client dataset in one go. Each record is built
// field by field straight in the storage's own form and stored as Append and
// Post would store it: the same conversions and checks of the values (a text
// too long, a read-only or required field, a value that does not convert),
// the same change log, every cursor's view kept in step. What it spares is
// the per-record work a batch does not need: the edit buffer of variants, the
// events and the signals, which are given once when the appender finishes.
//
// A dataset that would do more on each record (events set, calculated
// fields, a master link, a class of its own that acts on each posted record)
// gets every record through its own Append and Post, so the result is the
// same either way.
//
// While the appender lives the dataset is written only through it, and read
// only after Finish: the cursors learn of the new records there.

#include "ZqDataSet.h"

#include <cstring>
#include <memory>
#include <vector>

class TZqDataSetData;

class TZqRecordAppender {
public:
  // Posts a pending edit of the dataset first, as Append does.
  explicit TZqRecordAppender(TZqClientDataSet &ds);
  // A record started and not posted is dropped, as Cancel drops it; the
  // records stored reach the cursors even when an error ends the batch early.
  ~TZqRecordAppender();
  TZqRecordAppender(const TZqRecordAppender &) = delete;
  TZqRecordAppender &operator=(const TZqRecordAppender &) = delete;

  // Starts a new record at the end, every field null.
  void Append();
  // The fields are the dataset's own (TZqClientDataSet::FieldByName). A value
  // of the field's own type is written in place; anything else takes the
  // dataset's conversions.
  void SetInteger(TZqField *f, int v) {
    if (const Campo *c = Diretto(f, TZqFieldType::Integer))
      Scrivi(*c, &v);
    else
      SetIntegerConvertito(f, v);
  }
  void SetDate(TZqField *f, const QDate &v) { // an invalid date is null
    const Campo *c = Diretto(f, TZqFieldType::Date);
    const qint64 jd = v.toJulianDay();
    if (c && jd >= kPrimoGiorno && jd <= kUltimoGiorno) {
      const int32_t x = int32_t(jd);
      Scrivi(*c, &x);
    } else {
      SetDateConvertito(f, v);
    }
  }
  void SetString(TZqField *f, const QString &v);
  void SetValue(TZqField *f, const QVariant &v) {
    const Campo *c = Diretto(f);
    if (c && !v.isValid())
      Annulla(*c, f->Index());
    else if (c && c->type == TZqFieldType::Integer && v.typeId() == QMetaType::Int)
      Scrivi(*c, v.constData());
    else
      SetValueConvertito(f, v);
  }
  // Stores the record started by Append.
  void Post();
  // Tells the dataset's cursors and controls about the records stored and
  // leaves the dataset on the last of them, as the last Post would. Called
  // at the end of a batch; calling it again does nothing.
  void Finish();

  // Whether the records go straight into the storage (false: through the
  // dataset's own Append and Post).
  bool Direct() const { return m_direct; }

private:
  // What a field needs for a value written in place.
  struct Campo {
    int stored = -1; // its null bit
    int offset = -1; // its fixed slot
    TZqFieldType type = TZqFieldType::String;
    bool scrivibile = false; // stored and not read-only
  };
  // The years 1 to 9999 as day numbers: the dates the database takes.
  static constexpr qint64 kPrimoGiorno = 1721426, kUltimoGiorno = 5373484;

  const Campo *Diretto(TZqField *f) const {
    if (!m_building || !m_direct || !f || f->DataSet() != &m_ds)
      return nullptr;
    const Campo &c = m_campi[size_t(f->Index())];
    return c.scrivibile ? &c : nullptr;
  }
  const Campo *Diretto(TZqField *f, TZqFieldType t) const {
    const Campo *c = Diretto(f);
    return c && c->type == t ? c : nullptr;
  }
  void Annulla(const Campo &c, int field) {
    m_fixed[size_t(c.stored >> 3)] |= uint8_t(1u << (c.stored & 7));
    if (c.type == TZqFieldType::String || c.type == TZqFieldType::Memo)
      m_texts[size_t(field)] = QString();
    else if (c.type == TZqFieldType::Blob)
      m_bytes[size_t(field)] = QByteArray();
  }
  void Scrivi(const Campo &c, const void *valore) {
    m_fixed[size_t(c.stored >> 3)] &= uint8_t(~(1u << (c.stored & 7)));
    std::memcpy(m_fixed.data() + c.offset, valore, 4);
  }
  void SetIntegerConvertito(TZqField *f, int v);
  void SetDateConvertito(TZqField *f, const QDate &v);
  void SetValueConvertito(TZqField *f, const QVariant &v);
  int Check(TZqField *f) const;
  void Store(int field, const QVariant &canonical);

  TZqClientDataSet &m_ds;
  std::shared_ptr<TZqDataSetData> m_data;
  bool m_direct = false;
  bool m_building = false;
  std::vector<uint32_t> m_posted; // the slots stored since the last Finish
  std::vector<Campo> m_campi;     // by field index
  // The record being built: null bits and fixed slots as the block holds
  // them, and the texts and bytes of the variable fields by field index.
  std::vector<uint8_t> m_fixed;
  std::vector<uint8_t> m_vuoto; // every field null
  std::vector<QString> m_texts;
  std::vector<QByteArray> m_bytes;
  std::vector<int> m_varFields; // variable stored fields, in stored order
  std::vector<int> m_required;  // required stored fields
};
