// The fields of a client dataset: the values of the active record (stored,
// edit buffer or calculated), their conversions and assignment, and the values
// of any row as the grids read them.
#include "ZqDataSet.h"

#include "ZqDataSetPrivate.h"
#include "ZqDisplayFormat.h"
#include "ZqExceptions.h"

#include <climits>

// ---- Private: values of the active record

bool TZqClientDataSet::Private::HasCalc() const {
  for (const auto &def : L().defs)
    if (def.calculated)
      return true;
  return false;
}

void TZqClientDataSet::Private::EnsureCalc() {
  if (inCalc)
    return;
  const int64_t id = ActiveId();
  if (calcFor == id && !calcDirty)
    return;
  calc = QVector<QVariant>(L().defs.size());
  calcFor = id;
  calcDirty = false;
  if (!q->OnCalcFields || (id == -1 && !Editing()))
    return;
  inCalc = true;
  try {
    q->OnCalcFields(*q);
  } catch (...) {
    inCalc = false;
    throw;
  }
  inCalc = false;
}

QVariant TZqClientDataSet::Private::Value(int field, bool asParam) {
  const TZqLayout &l = L();
  if (l.stored[field] < 0) {
    EnsureCalc();
    return calc.value(field);
  }
  if (!overActive && Editing())
    return Pending(field) ? buf[field] : l.Get(editBlock, field, asParam);
  const uint8_t *b = ActiveBlock();
  return b ? l.Get(b, field, asParam) : QVariant();
}

namespace {

// Kept as the value given until the post: texts, memos and blobs change the
// block's size; a date-time keeps the time zone it was given until then.
bool keptAsGiven(TZqFieldType t) {
  return t == TZqFieldType::String || t == TZqFieldType::Memo || t == TZqFieldType::Blob || t == TZqFieldType::DateTime;
}

} // namespace

void TZqClientDataSet::Private::Store(int field, QVariant &&v) {
  const TZqLayout &l = L();
  if (!keptAsGiven(l.defs[field].type)) {
    l.PutFixed(editBlock, field, v);
    if (Pending(field))
      pending[size_t(field)] = 0;
    return;
  }
  if (buf.size() != l.defs.size()) {
    buf = QVector<QVariant>(l.defs.size());
    pending.assign(size_t(l.defs.size()), 0);
  }
  buf[field] = std::move(v);
  pending[size_t(field)] = 1;
  anyPending = true;
}

TZqBlock TZqClientDataSet::Private::TakeBuffer() {
  TZqBlock block = editBlock;
  if (anyPending)
    block = L().Merge(editBlock, buf.constData(), pending.data());
  else
    editBlock = nullptr;
  DropBuffer();
  return block;
}

namespace {

// Def() for the accessors below: a call to an exported member stays a call in a
// shared library, and the reads of a calculation ask for a field's type each time.
inline const TZqFieldDef &defOf(const TZqClientDataSet *ds, int index) {
  const TZqLayout &layout = TZqDataSetAccess::Data(*ds)->layout;
  return layout.defs[index];
}

const QString &notEditingText() {
  static const QString t = QStringLiteral("L'archivio non è in modifica o inserimento");
  return t;
}

} // namespace

// ---- TZqField

const QString &TZqField::FieldName() const {
  return Def().name;
}
TZqFieldType TZqField::DataType() const {
  return Def().type;
}
int TZqField::Size() const {
  return Def().size;
}
const TZqFieldDef &TZqField::Def() const {
  return defOf(m_dataSet, m_index);
}
TZqFieldDef &TZqField::Def() {
  // The definition may come back changed (required or not): the next post
  // looks again at which fields are required.
  TZqLayout &l = m_dataSet->m_data->layout;
  l.requiredState = -1;
  return l.defs[m_index];
}

bool TZqField::IsNull() const {
  const TZqLayout::TZqSlot &s = m_dataSet->m_data->layout.fieldSlots[size_t(m_index)];
  const uint8_t *b = nullptr;
  // A field of fixed size is never kept aside by an edit: its read block has it.
  if (s.stored >= 0 && s.type != TZqFieldType::String && s.type != TZqFieldType::Memo && s.type != TZqFieldType::Blob &&
      s.type != TZqFieldType::DateTime) {
    b = m_dataSet->d->ReadBlock();
    return !b || TZqLayout::IsNull(b, s);
  }
  if (s.stored >= 0 && m_dataSet->d->DirectStored(m_index, b))
    return !b || TZqLayout::IsNull(b, s);
  const QVariant v = Value();
  return !v.isValid() || v.isNull();
}

QVariant TZqField::Value() const {
  return m_dataSet->d->Value(m_index);
}

QVariant TZqField::ParamValue() const {
  return m_dataSet->d->Value(m_index, true);
}

void TZqField::SetValue(const QVariant &v) {
  auto &d = *m_dataSet->d;
  const TZqFieldDef &def = defOf(m_dataSet, m_index);
  if (def.calculated) {
    if (!d.inCalc)
      d.EnsureCalc();
    d.calc[m_index] = zqToFieldType(v, def);
    return;
  }
  if (!d.Editing() || d.overActive)
    throw EZqError(notEditingText() + QStringLiteral(": impossibile assegnare il campo '%1'").arg(def.name));
  if (def.readOnly)
    throw EZqError(QStringLiteral("Il campo '%1' non può essere modificato").arg(zqFieldCaption(def)));
  d.Store(m_index, zqToFieldType(v, def));
  d.modified = true;
  d.calcDirty = true;
  d.SignalData();
}

void TZqField::Clear() {
  SetValue(QVariant());
}

namespace {

// A whole number that does not fit the integer asked for is an error naming
// the field, not whatever the conversion happens to give.
[[noreturn]] void fieldOutOfRange(const TZqFieldDef &def) {
  throw EZqRangeError(QStringLiteral("Valore fuori intervallo nel campo '%1'").arg(zqFieldCaption(def)));
}

qint64 wholeOf(double d, const TZqFieldDef &def, double low, double high) {
  if (!(d >= low && d < high))
    fieldOutOfRange(def);
  return qint64(d);
}

TZqFieldDef asDef(const TZqFieldDef &def, TZqFieldType t) {
  TZqFieldDef d;
  d.name = def.name;
  d.type = t;
  return d;
}

} // namespace

// The typed reads: a stored value of the field's own type is read from its
// block in place; anything else (a calculated field, a value waiting for the
// post, another type) goes through the value and its conversion, out of line
// so that the direct read needs no frame of its own.

namespace {

[[gnu::noinline]] int asIntegerConverted(const TZqField &f) {
  const QVariant v = f.Value();
  if (!v.isValid() || v.isNull())
    return 0;
  const TZqFieldDef &def = defOf(f.DataSet(), f.Index());
  if (def.type == TZqFieldType::Currency) {
    const qint64 units = v.value<Currency>().raw() / Currency::Scale;
    if (units < INT_MIN || units > INT_MAX)
      fieldOutOfRange(def);
    return int(units);
  }
  if (def.type == TZqFieldType::Float)
    return int(wholeOf(v.toDouble(), def, -2147483648.0, 2147483648.0));
  return zqToFieldType(v, asDef(def, TZqFieldType::Integer)).toInt();
}

[[gnu::noinline]] qint64 asLargeIntConverted(const TZqField &f) {
  const QVariant v = f.Value();
  if (!v.isValid() || v.isNull())
    return 0;
  const TZqFieldDef &def = defOf(f.DataSet(), f.Index());
  if (def.type == TZqFieldType::Currency)
    return v.value<Currency>().raw() / Currency::Scale;
  if (def.type == TZqFieldType::Float)
    return wholeOf(v.toDouble(), def, -9223372036854775808.0, 9223372036854775808.0);
  return zqToFieldType(v, asDef(def, TZqFieldType::LargeInt)).toLongLong();
}

[[gnu::noinline]] Currency asCurrencyConverted(const TZqField &f) {
  const QVariant v = f.Value();
  if (!v.isValid() || v.isNull())
    return Currency();
  return zqToFieldType(v, asDef(defOf(f.DataSet(), f.Index()), TZqFieldType::Currency)).value<Currency>();
}

[[gnu::noinline]] double asFloatConverted(const TZqField &f) {
  const QVariant v = f.Value();
  if (!v.isValid() || v.isNull())
    return 0;
  return zqToFieldType(v, asDef(defOf(f.DataSet(), f.Index()), TZqFieldType::Float)).toDouble();
}

} // namespace

int TZqField::AsInteger() const {
  const TZqLayout::TZqSlot &s = m_dataSet->m_data->layout.fieldSlots[size_t(m_index)];
  const uint8_t *b = nullptr;
  if (s.type == TZqFieldType::Integer && s.stored >= 0) {
    b = m_dataSet->d->ReadBlock();
    return b && !TZqLayout::IsNull(b, s) ? TZqLayout::GetFixed<int32_t>(b, s) : 0;
  }
  return asIntegerConverted(*this);
}

qint64 TZqField::AsLargeInt() const {
  const TZqLayout::TZqSlot &s = m_dataSet->m_data->layout.fieldSlots[size_t(m_index)];
  const uint8_t *b = nullptr;
  if ((s.type == TZqFieldType::Integer || s.type == TZqFieldType::LargeInt) && s.stored >= 0) {
    b = m_dataSet->d->ReadBlock();
    if (!b || TZqLayout::IsNull(b, s))
      return 0;
    return s.type == TZqFieldType::Integer ? TZqLayout::GetFixed<int32_t>(b, s) : TZqLayout::GetFixed<int64_t>(b, s);
  }
  return asLargeIntConverted(*this);
}

Currency TZqField::AsCurrency() const {
  const TZqLayout::TZqSlot &s = m_dataSet->m_data->layout.fieldSlots[size_t(m_index)];
  const uint8_t *b = nullptr;
  if ((s.type == TZqFieldType::Currency || s.type == TZqFieldType::Integer) && s.stored >= 0) {
    b = m_dataSet->d->ReadBlock();
    if (!b || TZqLayout::IsNull(b, s))
      return Currency();
    return s.type == TZqFieldType::Currency ? Currency::fromRaw(TZqLayout::GetFixed<int64_t>(b, s))
                                            : Currency::fromInt(TZqLayout::GetFixed<int32_t>(b, s));
  }
  return asCurrencyConverted(*this);
}

double TZqField::AsFloat() const {
  const TZqLayout::TZqSlot &s = m_dataSet->m_data->layout.fieldSlots[size_t(m_index)];
  const uint8_t *b = nullptr;
  if (s.type == TZqFieldType::Float && s.stored >= 0) {
    b = m_dataSet->d->ReadBlock();
    return b && !TZqLayout::IsNull(b, s) ? TZqLayout::GetFixed<double>(b, s) : 0;
  }
  return asFloatConverted(*this);
}

QString TZqField::AsString() const {
  const uint8_t *b = nullptr;
  const TZqLayout &l = m_dataSet->m_data->layout;
  const TZqFieldType t = defOf(m_dataSet, m_index).type;
  if (m_dataSet->d->Direct(m_index, b) && (t == TZqFieldType::String || t == TZqFieldType::Memo))
    return b && !l.IsNull(b, m_index) ? l.GetText(b, m_index).toString() : QString();
  const QVariant v = Value();
  if (!v.isValid() || v.isNull())
    return QString();
  if (t == TZqFieldType::Blob)
    return QString::fromUtf8(v.toByteArray());
  return zqToFieldType(v, asDef(defOf(m_dataSet, m_index), TZqFieldType::Memo)).toString();
}

QDate TZqField::AsDate() const {
  const uint8_t *b = nullptr;
  const TZqLayout &l = m_dataSet->m_data->layout;
  if (m_dataSet->d->Direct(m_index, b) && defOf(m_dataSet, m_index).type == TZqFieldType::Date)
    return b && !l.IsNull(b, m_index) ? QDate::fromJulianDay(l.GetInt32(b, m_index)) : QDate();
  const QVariant v = Value();
  if (!v.isValid() || v.isNull())
    return QDate();
  return zqToFieldType(v, asDef(defOf(m_dataSet, m_index), TZqFieldType::Date)).toDate();
}

QDateTime TZqField::AsDateTime() const {
  const QVariant v = Value();
  if (!v.isValid() || v.isNull())
    return QDateTime();
  return zqToFieldType(v, asDef(defOf(m_dataSet, m_index), TZqFieldType::DateTime)).toDateTime();
}

bool TZqField::AsBoolean() const {
  const QVariant v = Value();
  if (!v.isValid() || v.isNull())
    return false;
  return zqToFieldType(v, asDef(defOf(m_dataSet, m_index), TZqFieldType::Boolean)).toBool();
}

QByteArray TZqField::AsBlob() const {
  const QVariant v = Value();
  if (!v.isValid() || v.isNull())
    return QByteArray();
  if (v.metaType().id() == QMetaType::QByteArray)
    return v.toByteArray();
  return AsString().toUtf8();
}

namespace {

// The assignments through SetValue, out of line as the converted reads: the
// value they build would give the direct store a frame of its own.
[[gnu::noinline]] void setIntegerGeneral(TZqField &f, int v) {
  f.SetValue(v);
}
[[gnu::noinline]] void setCurrencyGeneral(TZqField &f, Currency v) {
  f.SetValue(QVariant::fromValue(v));
}
[[gnu::noinline]] void setFloatGeneral(TZqField &f, double v) {
  f.SetValue(v);
}

} // namespace

void TZqField::SetAsInteger(int v) {
  // An integer into an integer field has nothing to convert or check: stored
  // as SetValue stores it, without the detour through the conversions.
  auto &d = *m_dataSet->d;
  const TZqLayout &l = d.L();
  const TZqLayout::TZqSlot &s = l.fieldSlots[size_t(m_index)];
  if (s.type != TZqFieldType::Integer || s.stored < 0 || l.defs[m_index].readOnly || !d.Editing() || d.overActive) {
    setIntegerGeneral(*this, v);
    return;
  }
  TZqLayout::PutFixed(d.editBlock, s, int32_t(v));
  d.modified = true;
  d.calcDirty = true;
  d.SignalData();
}
void TZqField::SetAsLargeInt(qint64 v) {
  SetValue(qlonglong(v));
}
void TZqField::SetAsCurrency(Currency v) {
  // The same for an amount into a currency field.
  auto &d = *m_dataSet->d;
  const TZqLayout &l = d.L();
  const TZqLayout::TZqSlot &s = l.fieldSlots[size_t(m_index)];
  if (s.type != TZqFieldType::Currency || s.stored < 0 || l.defs[m_index].readOnly || !d.Editing() || d.overActive) {
    setCurrencyGeneral(*this, v);
    return;
  }
  TZqLayout::PutFixed(d.editBlock, s, int64_t(v.raw()));
  d.modified = true;
  d.calcDirty = true;
  d.SignalData();
}
void TZqField::SetAsFloat(double v) {
  // The same for a number into a float field.
  auto &d = *m_dataSet->d;
  const TZqLayout &l = d.L();
  const TZqLayout::TZqSlot &s = l.fieldSlots[size_t(m_index)];
  if (s.type != TZqFieldType::Float || s.stored < 0 || l.defs[m_index].readOnly || !d.Editing() || d.overActive) {
    setFloatGeneral(*this, v);
    return;
  }
  TZqLayout::PutFixed(d.editBlock, s, v);
  d.modified = true;
  d.calcDirty = true;
  d.SignalData();
}
void TZqField::SetAsString(const QString &v) {
  // A text that fits its text field is stored as SetValue stores it, without
  // the detour through the conversions.
  auto &d = *m_dataSet->d;
  const TZqFieldDef &def = defOf(m_dataSet, m_index);
  const bool testo = def.type == TZqFieldType::Memo || (def.type == TZqFieldType::String && v.size() <= def.size) ||
                     (def.type == TZqFieldType::String && def.size <= 0);
  if (!testo || v.isNull() || def.calculated || def.readOnly || !d.Editing() || d.overActive) {
    SetValue(v);
    return;
  }
  d.Store(m_index, QVariant(v));
  d.modified = true;
  d.calcDirty = true;
  d.SignalData();
}
void TZqField::SetAsDate(const QDate &v) {
  SetValue(v.isValid() ? QVariant(v) : QVariant());
}
void TZqField::SetAsDateTime(const QDateTime &v) {
  SetValue(v.isValid() ? QVariant(v) : QVariant());
}
void TZqField::SetAsBoolean(bool v) {
  SetValue(v);
}
void TZqField::SetAsBlob(const QByteArray &v) {
  SetValue(v);
}

QString TZqField::DisplayText() const {
  return zqDisplayText(defOf(m_dataSet, m_index), Value());
}

// ---- values of any row

QVariant TZqClientDataSet::ValueAt(int row, int fieldIndex) {
  if (!Active() || row < 0 || row >= int(d->V().size()) || fieldIndex < 0 || fieldIndex >= FieldCount())
    return QVariant();
  // The record being edited shows its edit buffer; a record being inserted is
  // not one of the stored rows.
  if (row == d->pos && d->state == TZqDataSetState::Edit)
    return d->Value(fieldIndex);
  Private::Override o(*d, d->V()[size_t(row)]);
  return d->Value(fieldIndex);
}

QString TZqClientDataSet::DisplayTextAt(int row, int fieldIndex) {
  if (fieldIndex < 0 || fieldIndex >= FieldCount())
    return QString();
  return zqDisplayText(m_data->layout.defs[fieldIndex], ValueAt(row, fieldIndex));
}
