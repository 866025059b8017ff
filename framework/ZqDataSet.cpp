// The client dataset: structure, fields, cursor movement and editing. Filters,
// indexes and searches live in ZqDataSetSearch.cpp, the change log in
// ZqDataSetLog.cpp.
#include "ZqDataSet.h"

#include "ZqDataPacket.h"
#include "ZqDataSetModel.h"
#include "ZqDataSetPrivate.h"
#include "ZqDisplayFormat.h"
#include "ZqExceptions.h"

#include <QFile>
#include <QSaveFile>
#include <QSet>
#include <algorithm>
#include <climits>

// ---- small shared helpers

QString zqFieldTypeName(TZqFieldType t) {
  switch (t) {
  case TZqFieldType::Integer:
    return QStringLiteral("Integer");
  case TZqFieldType::LargeInt:
    return QStringLiteral("LargeInt");
  case TZqFieldType::Currency:
    return QStringLiteral("Currency");
  case TZqFieldType::Float:
    return QStringLiteral("Float");
  case TZqFieldType::String:
    return QStringLiteral("String");
  case TZqFieldType::Date:
    return QStringLiteral("Date");
  case TZqFieldType::DateTime:
    return QStringLiteral("DateTime");
  case TZqFieldType::Boolean:
    return QStringLiteral("Boolean");
  case TZqFieldType::Memo:
    return QStringLiteral("Memo");
  case TZqFieldType::Blob:
    return QStringLiteral("Blob");
  }
  return QString();
}

QVariant zqUnassigned() {
  return QVariant::fromValue(TZqUnassigned{});
}
bool zqIsUnassigned(const QVariant &v) {
  return v.metaType() == QMetaType::fromType<TZqUnassigned>();
}
bool VarHasValue(const QVariant &v) {
  return v.isValid() && !v.isNull() && !zqIsUnassigned(v);
}

namespace {

const QString &notEditingText() {
  static const QString t = QStringLiteral("L'archivio non è in modifica o inserimento");
  return t;
}

} // namespace

// ---- storage access for the other framework units

void TZqDataSetAccess::Adopt(TZqClientDataSet &ds, std::shared_ptr<TZqDataSetData> data) {
  ds.Close();
  auto &old = ds.m_data;
  old->cursors.erase(std::remove(old->cursors.begin(), old->cursors.end(), &ds), old->cursors.end());
  // Keep the display properties the caller set on same-named fields.
  for (TZqFieldDef &def : data->layout.defs) {
    const int i = old->layout.IndexOf(def.name);
    if (i >= 0 && old->layout.defs[i].type == def.type) {
      const TZqFieldDef &o = old->layout.defs[i];
      def.displayLabel = o.displayLabel;
      def.displayFormat = o.displayFormat;
      def.emptyWhenZero = o.emptyWhenZero;
      def.displayWidth = o.displayWidth;
      def.visible = o.visible;
      def.providerFlags = o.providerFlags;
    }
  }
  if (!data->layout.IsBuilt())
    data->layout.Build();
  data->active = true;
  data->cursors.push_back(&ds);
  ds.m_data = std::move(data);
  auto &d = *ds.d;
  d.fields.clear();
  for (int i = 0; i < ds.m_data->layout.defs.size(); ++i)
    d.fields.emplace_back(NewField(&ds, i));
  d.calc = QVector<QVariant>(ds.m_data->layout.defs.size());
  d.state = TZqDataSetState::Browse;
  d.ParseFilter();
  d.ResolveKeys();
  d.Rebuild(false);
  d.pos = d.V().empty() ? -1 : 0;
  d.bof = true;
  d.eof = d.V().empty();
  d.calcFor = -2;
  d.Fire(ds.AfterOpen);
  d.SignalState();
  d.SignalData();
  d.AfterMove();
}

int64_t TZqDataSetAccess::CurrentSlot(const TZqClientDataSet &ds) {
  return ds.d->CurSlot();
}

void TZqDataSetAccess::ReplaceRecord(TZqClientDataSet &ds, uint32_t slot, TZqBlock block) {
  auto &data = *ds.m_data;
  zqFreeBlock(data.records[slot]);
  data.records[slot] = block;
  zqNotifyChanged(data, slot, nullptr);
}

// ---- notifications

void zqNotifyInserted(TZqDataSetData &data, uint32_t slot, int naturalPos, TZqClientDataSet *origin) {
  for (TZqClientDataSet *c : std::vector<TZqClientDataSet *>(data.cursors))
    TZqDataSetAccess::P(*c).OnInserted(slot, naturalPos, c == origin);
}
void zqNotifyChanged(TZqDataSetData &data, uint32_t slot, TZqClientDataSet *origin) {
  for (TZqClientDataSet *c : std::vector<TZqClientDataSet *>(data.cursors))
    TZqDataSetAccess::P(*c).OnChanged(slot, c == origin);
}
void zqNotifyRemoved(TZqDataSetData &data, uint32_t slot, int naturalPos, TZqClientDataSet *origin) {
  for (TZqClientDataSet *c : std::vector<TZqClientDataSet *>(data.cursors))
    TZqDataSetAccess::P(*c).OnRemoved(slot, naturalPos, c == origin);
}
void zqNotifyReset(TZqDataSetData &data) {
  for (TZqClientDataSet *c : std::vector<TZqClientDataSet *>(data.cursors))
    TZqDataSetAccess::P(*c).OnReset();
}

// ---- Private: signals, checks, movement

void TZqClientDataSet::Private::SignalData() {
  if (disabled > 0) {
    pendingData = true;
    return;
  }
  emit q->dataChanged();
}
void TZqClientDataSet::Private::SignalCursor() {
  if (disabled > 0) {
    pendingCursor = true;
    return;
  }
  emit q->cursorMoved();
}
void TZqClientDataSet::Private::SignalState() {
  if (disabled > 0) {
    pendingState = true;
    return;
  }
  emit q->stateChanged();
}

void TZqClientDataSet::Private::CheckActive() const {
  if (state == TZqDataSetState::Inactive)
    throw EZqError(QStringLiteral("Operazione non possibile: l'archivio è chiuso"));
}

void TZqClientDataSet::Private::CheckWritable() const {
  CheckActive();
  if (readOnly)
    throw EZqError(QStringLiteral("Archivio in sola lettura: modifica non consentita"));
}

void TZqClientDataSet::Private::BeforeMove() {
  q->CheckBrowseMode();
  for (TZqClientDataSet *det : std::vector<TZqClientDataSet *>(details))
    if (det->Active())
      det->CheckBrowseMode();
}

void TZqClientDataSet::Private::AfterMove() {
  calcFor = -2;
  RefreshDetails();
  SignalCursor();
}

void TZqClientDataSet::Private::ScrollTo(int newPos, bool fireEvents) {
  if (fireEvents)
    Fire(q->BeforeScroll);
  pos = newPos;
  if (fireEvents)
    Fire(q->AfterScroll);
  AfterMove();
}

int TZqClientDataSet::Private::FindInView(uint32_t slot) const {
  const auto &v = V();
  if (pos >= 0 && pos < int(v.size()) && v[size_t(pos)] == slot)
    return pos;
  // A record just appended is the last one: no walk over the whole view for it.
  if (!v.empty() && v.back() == slot)
    return int(v.size()) - 1;
  for (size_t i = 0; i < v.size(); ++i)
    if (v[i] == slot)
      return int(i);
  return -1;
}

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
    return buf[field];
  const uint8_t *b = ActiveBlock();
  return b ? l.Get(b, field, asParam) : QVariant();
}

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
  return m_dataSet->m_data->layout.defs[m_index];
}
TZqFieldDef &TZqField::Def() {
  return m_dataSet->m_data->layout.defs[m_index];
}

bool TZqField::IsNull() const {
  const uint8_t *b = nullptr;
  if (m_dataSet->d->Direct(m_index, b))
    return !b || m_dataSet->m_data->layout.IsNull(b, m_index);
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
  const TZqFieldDef &def = Def();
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
  QVariant nv = zqToFieldType(v, def);
  d.buf[m_index] = std::move(nv);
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

int TZqField::AsInteger() const {
  const uint8_t *b = nullptr;
  const TZqLayout &l = m_dataSet->m_data->layout;
  if (m_dataSet->d->Direct(m_index, b) && Def().type == TZqFieldType::Integer)
    return b && !l.IsNull(b, m_index) ? l.GetInt32(b, m_index) : 0;
  const QVariant v = Value();
  if (!v.isValid() || v.isNull())
    return 0;
  if (Def().type == TZqFieldType::Currency) {
    const qint64 units = v.value<Currency>().raw() / Currency::Scale;
    if (units < INT_MIN || units > INT_MAX)
      fieldOutOfRange(Def());
    return int(units);
  }
  if (Def().type == TZqFieldType::Float)
    return int(wholeOf(v.toDouble(), Def(), -2147483648.0, 2147483648.0));
  return zqToFieldType(v, asDef(Def(), TZqFieldType::Integer)).toInt();
}

qint64 TZqField::AsLargeInt() const {
  // A whole number read from its stored form, without a detour through QVariant.
  const uint8_t *b = nullptr;
  const TZqLayout &l = m_dataSet->m_data->layout;
  const TZqFieldType t = Def().type;
  if ((t == TZqFieldType::Integer || t == TZqFieldType::LargeInt) && m_dataSet->d->Direct(m_index, b)) {
    if (!b || l.IsNull(b, m_index))
      return 0;
    return t == TZqFieldType::Integer ? l.GetInt32(b, m_index) : l.GetInt64(b, m_index);
  }
  const QVariant v = Value();
  if (!v.isValid() || v.isNull())
    return 0;
  if (Def().type == TZqFieldType::Currency)
    return v.value<Currency>().raw() / Currency::Scale;
  if (Def().type == TZqFieldType::Float)
    return wholeOf(v.toDouble(), Def(), -9223372036854775808.0, 9223372036854775808.0);
  return zqToFieldType(v, asDef(Def(), TZqFieldType::LargeInt)).toLongLong();
}

Currency TZqField::AsCurrency() const {
  const uint8_t *b = nullptr;
  const TZqLayout &l = m_dataSet->m_data->layout;
  const TZqFieldType t = Def().type;
  if (t == TZqFieldType::Currency && m_dataSet->d->Direct(m_index, b))
    return b && !l.IsNull(b, m_index) ? Currency::fromRaw(l.GetInt64(b, m_index)) : Currency();
  if (t == TZqFieldType::Integer && m_dataSet->d->Direct(m_index, b))
    return b && !l.IsNull(b, m_index) ? Currency::fromInt(l.GetInt32(b, m_index)) : Currency();
  const QVariant v = Value();
  if (!v.isValid() || v.isNull())
    return Currency();
  return zqToFieldType(v, asDef(Def(), TZqFieldType::Currency)).value<Currency>();
}

double TZqField::AsFloat() const {
  const uint8_t *b = nullptr;
  const TZqLayout &l = m_dataSet->m_data->layout;
  if (m_dataSet->d->Direct(m_index, b) && Def().type == TZqFieldType::Float)
    return b && !l.IsNull(b, m_index) ? l.GetDouble(b, m_index) : 0;
  const QVariant v = Value();
  if (!v.isValid() || v.isNull())
    return 0;
  return zqToFieldType(v, asDef(Def(), TZqFieldType::Float)).toDouble();
}

QString TZqField::AsString() const {
  const uint8_t *b = nullptr;
  const TZqLayout &l = m_dataSet->m_data->layout;
  const TZqFieldType t = Def().type;
  if (m_dataSet->d->Direct(m_index, b) && (t == TZqFieldType::String || t == TZqFieldType::Memo))
    return b && !l.IsNull(b, m_index) ? l.GetText(b, m_index).toString() : QString();
  const QVariant v = Value();
  if (!v.isValid() || v.isNull())
    return QString();
  if (t == TZqFieldType::Blob)
    return QString::fromUtf8(v.toByteArray());
  return zqToFieldType(v, asDef(Def(), TZqFieldType::Memo)).toString();
}

QDate TZqField::AsDate() const {
  const uint8_t *b = nullptr;
  const TZqLayout &l = m_dataSet->m_data->layout;
  if (m_dataSet->d->Direct(m_index, b) && Def().type == TZqFieldType::Date)
    return b && !l.IsNull(b, m_index) ? QDate::fromJulianDay(l.GetInt32(b, m_index)) : QDate();
  const QVariant v = Value();
  if (!v.isValid() || v.isNull())
    return QDate();
  return zqToFieldType(v, asDef(Def(), TZqFieldType::Date)).toDate();
}

QDateTime TZqField::AsDateTime() const {
  const QVariant v = Value();
  if (!v.isValid() || v.isNull())
    return QDateTime();
  return zqToFieldType(v, asDef(Def(), TZqFieldType::DateTime)).toDateTime();
}

bool TZqField::AsBoolean() const {
  const QVariant v = Value();
  if (!v.isValid() || v.isNull())
    return false;
  return zqToFieldType(v, asDef(Def(), TZqFieldType::Boolean)).toBool();
}

QByteArray TZqField::AsBlob() const {
  const QVariant v = Value();
  if (!v.isValid() || v.isNull())
    return QByteArray();
  if (v.metaType().id() == QMetaType::QByteArray)
    return v.toByteArray();
  return AsString().toUtf8();
}

void TZqField::SetAsInteger(int v) {
  // An integer into an integer field has nothing to convert or check: stored
  // as SetValue stores it, without the detour through the conversions.
  auto &d = *m_dataSet->d;
  const TZqFieldDef &def = Def();
  if (def.type != TZqFieldType::Integer || def.calculated || def.readOnly || !d.Editing() || d.overActive) {
    SetValue(v);
    return;
  }
  d.buf[m_index] = QVariant(v);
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
  const TZqFieldDef &def = Def();
  if (def.type != TZqFieldType::Currency || def.calculated || def.readOnly || !d.Editing() || d.overActive) {
    SetValue(QVariant::fromValue(v));
    return;
  }
  d.buf[m_index] = QVariant::fromValue(v);
  d.modified = true;
  d.calcDirty = true;
  d.SignalData();
}
void TZqField::SetAsFloat(double v) {
  SetValue(v);
}
void TZqField::SetAsString(const QString &v) {
  // A text that fits its text field is stored as SetValue stores it, without
  // the detour through the conversions.
  auto &d = *m_dataSet->d;
  const TZqFieldDef &def = Def();
  const bool testo = def.type == TZqFieldType::Memo || (def.type == TZqFieldType::String && v.size() <= def.size) ||
                     (def.type == TZqFieldType::String && def.size <= 0);
  if (!testo || v.isNull() || def.calculated || def.readOnly || !d.Editing() || d.overActive) {
    SetValue(v);
    return;
  }
  d.buf[m_index] = QVariant(v);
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
  return zqDisplayText(Def(), Value());
}

// ---- TZqClientDataSet: structure

TZqClientDataSet::TZqClientDataSet(QObject *parent)
    : QObject(parent), m_data(std::make_shared<TZqDataSetData>()), d(std::make_unique<Private>(this)) {
  m_data->cursors.push_back(this);
}

TZqClientDataSet::~TZqClientDataSet() {
  // Details stop following this dataset; a master forgets this detail.
  for (TZqClientDataSet *det : std::vector<TZqClientDataSet *>(d->details)) {
    det->d->master = nullptr;
    det->d->masterIdx.clear();
    det->d->detailIdx.clear();
    if (det->Active()) {
      det->d->Rebuild(false);
      det->d->pos = det->d->V().empty() ? -1 : 0;
      det->d->SignalData();
    }
  }
  if (d->master) {
    auto &v = d->master->d->details;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
  }
  auto &c = m_data->cursors;
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

void TZqClientDataSet::AddFieldDef(const QString &name, TZqFieldType type, int size, bool required) {
  TZqFieldDef def;
  def.name = name;
  def.type = type;
  def.size = size;
  def.required = required;
  AddFieldDef(def);
}

void TZqClientDataSet::AddFieldDef(const TZqFieldDef &def) {
  if (Active())
    throw EZqError(QStringLiteral("Impossibile aggiungere il campo '%1' ad un archivio aperto").arg(def.name));
  if (def.name.trimmed().isEmpty())
    throw EZqError(QStringLiteral("Nome di campo vuoto"));
  if (m_data->layout.IndexOf(def.name) >= 0)
    throw EZqError(QStringLiteral("Campo '%1' già definito").arg(def.name));
  TZqFieldDef copy = def;
  if (copy.type != TZqFieldType::String)
    copy.size = copy.type == TZqFieldType::Memo || copy.type == TZqFieldType::Blob ? 0 : copy.size;
  m_data->layout.defs.push_back(copy);
  m_data->layout.Build();
  d->fields.emplace_back(TZqDataSetAccess::NewField(this, m_data->layout.defs.size() - 1));
}

void TZqClientDataSet::AddFieldDefs(const QVector<TZqFieldDef> &defs) {
  // One layout for all of them: a wide dataset is not rebuilt once per field.
  if (Active())
    throw EZqError(QStringLiteral("Impossibile aggiungere campi ad un archivio aperto"));
  // Every name checked before any is added: a refusal leaves the fields as they were.
  QSet<QString> names;
  for (const TZqFieldDef &have : m_data->layout.defs)
    names.insert(have.name.toUpper());
  for (const TZqFieldDef &def : defs) {
    if (def.name.trimmed().isEmpty())
      throw EZqError(QStringLiteral("Nome di campo vuoto"));
    if (names.contains(def.name.toUpper()))
      throw EZqError(QStringLiteral("Campo '%1' già definito").arg(def.name));
    names.insert(def.name.toUpper());
  }
  const int first = int(m_data->layout.defs.size());
  for (const TZqFieldDef &def : defs) {
    TZqFieldDef copy = def;
    if (copy.type != TZqFieldType::String)
      copy.size = copy.type == TZqFieldType::Memo || copy.type == TZqFieldType::Blob ? 0 : copy.size;
    m_data->layout.defs.push_back(copy);
  }
  m_data->layout.Build();
  for (int i = first; i < int(m_data->layout.defs.size()); ++i)
    d->fields.emplace_back(TZqDataSetAccess::NewField(this, i));
}

void TZqClientDataSet::ClearFieldDefs() {
  if (Active())
    throw EZqError(QStringLiteral("Impossibile cambiare i campi di un archivio aperto"));
  m_data->layout.defs.clear();
  m_data->layout.Build();
  d->fields.clear();
}

const QVector<TZqFieldDef> &TZqClientDataSet::FieldDefs() const {
  return m_data->layout.defs;
}

void TZqClientDataSet::CreateDataSet() {
  if (Active())
    Close();
  if (m_data->layout.defs.isEmpty())
    throw EZqError(QStringLiteral("Impossibile creare l'archivio: nessun campo definito"));
  auto data = std::make_shared<TZqDataSetData>();
  data->layout = m_data->layout;
  TZqDataSetAccess::Adopt(*this, std::move(data));
}

void TZqClientDataSet::Open() {
  if (!Active())
    CreateDataSet();
}

void TZqClientDataSet::Close() {
  if (!Active())
    return;
  d->Fire(BeforeClose);
  if (d->Editing()) {
    d->buf.clear();
    d->modified = false;
  }
  // Leave the shared storage to the clones; keep the structure.
  auto fresh = std::make_shared<TZqDataSetData>();
  fresh->layout = m_data->layout;
  auto &c = m_data->cursors;
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
  m_data = std::move(fresh);
  m_data->cursors.push_back(this);
  d->state = TZqDataSetState::Inactive;
  d->view.clear();
  d->useNatural = true;
  d->pos = -1;
  d->bof = d->eof = true;
  d->filterExpr.reset();
  d->calcFor = -2;
  d->Fire(AfterClose);
  d->SignalState();
  d->SignalData();
  d->RefreshDetails();
}

bool TZqClientDataSet::Active() const {
  return d->state != TZqDataSetState::Inactive;
}

void TZqClientDataSet::SetActive(bool a) {
  if (a)
    Open();
  else
    Close();
}

void TZqClientDataSet::EmptyDataSet() {
  d->CheckActive();
  if (d->Editing())
    Cancel();
  // Emptying what holds nothing, and that no cursor is filling, changes
  // nothing: builders that clear a work dataset before every use skip the
  // reset of every cursor and its signals.
  const TZqDataSetData &data = *m_data;
  if (data.records.empty() && data.log.empty() && !data.isDelta &&
      std::none_of(data.cursors.begin(), data.cursors.end(), [](TZqClientDataSet *c) { return c->d->Editing(); }))
    return;
  m_data->FreeRecords();
  zqNotifyReset(*m_data);
}

int TZqClientDataSet::FieldCount() const {
  return int(d->fields.size());
}

TZqField *TZqClientDataSet::Fields(int i) {
  if (i < 0 || i >= int(d->fields.size()))
    throw EZqError(QStringLiteral("Indice di campo %1 non valido").arg(i));
  return d->fields[size_t(i)].get();
}

qint64 TZqClientDataSet::ShapeId() const {
  return m_data->layout.ShapeId();
}

TZqField *TZqClientDataSet::FindField(const QString &name) {
  const int i = m_data->layout.IndexOf(name);
  return i < 0 ? nullptr : d->fields[size_t(i)].get();
}

TZqField *TZqClientDataSet::FieldByName(const QString &name) {
  TZqField *f = FindField(name);
  if (!f)
    throw EZqError(QStringLiteral("Campo '%1' non trovato").arg(name));
  return f;
}

int TZqClientDataSet::FieldIndex(const QString &name) const {
  return m_data->layout.IndexOf(name);
}

// ---- cursor

void TZqClientDataSet::First() {
  d->CheckActive();
  d->BeforeMove();
  d->Fire(BeforeScroll);
  d->pos = d->V().empty() ? -1 : 0;
  d->bof = true;
  d->eof = d->V().empty();
  d->Fire(AfterScroll);
  d->AfterMove();
}

void TZqClientDataSet::Last() {
  d->CheckActive();
  d->BeforeMove();
  d->Fire(BeforeScroll);
  d->pos = int(d->V().size()) - 1;
  d->eof = true;
  d->bof = d->V().empty();
  d->Fire(AfterScroll);
  d->AfterMove();
}

void TZqClientDataSet::Next() {
  MoveBy(1);
}
void TZqClientDataSet::Prior() {
  MoveBy(-1);
}

int TZqClientDataSet::MoveBy(int distance) {
  d->CheckActive();
  d->BeforeMove();
  const int n = int(d->V().size());
  if (n == 0) {
    d->pos = -1;
    d->bof = d->eof = true;
    return 0;
  }
  if (distance == 0 || (distance > 0 && d->eof) || (distance < 0 && d->bof))
    return 0;
  d->Fire(BeforeScroll);
  d->bof = d->eof = false;
  const int from = qBound(0, d->pos, n - 1);
  qint64 target = qint64(from) + distance;
  if (target >= n) {
    target = n - 1;
    d->eof = true;
  }
  if (target < 0) {
    target = 0;
    d->bof = true;
  }
  d->pos = int(target);
  d->Fire(AfterScroll);
  d->AfterMove();
  return int(target) - from;
}

bool TZqClientDataSet::Eof() const {
  return !Active() || (d->state != TZqDataSetState::Insert && (d->eof || d->V().empty()));
}
bool TZqClientDataSet::Bof() const {
  return !Active() || (d->state != TZqDataSetState::Insert && (d->bof || d->V().empty()));
}
bool TZqClientDataSet::IsEmpty() const {
  return !Active() || (d->V().empty() && d->state != TZqDataSetState::Insert);
}
int TZqClientDataSet::RecordCount() const {
  return Active() ? int(d->V().size()) : 0;
}
int TZqClientDataSet::RecNo() const {
  return Active() && !d->V().empty() ? d->pos + 1 : 0;
}

int TZqClientDataSet::InsertRow() const {
  if (d->state != TZqDataSetState::Insert)
    return -1;
  const int n = int(d->V().size());
  if (d->appending || d->insertBefore < 0)
    return n;
  const int at = d->FindInView(uint32_t(d->insertBefore));
  return at >= 0 ? at : n;
}

void TZqClientDataSet::SetRecNo(int recNo) {
  d->CheckActive();
  d->BeforeMove();
  const int n = int(d->V().size());
  if (n == 0)
    return;
  const int target = qBound(1, recNo, n) - 1;
  d->bof = d->eof = false;
  if (target == d->pos)
    return;
  d->ScrollTo(target);
}

TZqBookmark TZqClientDataSet::GetBookmark() const {
  return Active() ? d->CurSlot() : -1;
}

bool TZqClientDataSet::BookmarkValid(TZqBookmark b) const {
  return Active() && b >= 0 && b < qint64(m_data->records.size()) && m_data->records[size_t(b)] != nullptr;
}

void TZqClientDataSet::GotoBookmark(TZqBookmark b) {
  d->CheckActive();
  d->BeforeMove();
  const int i = BookmarkValid(b) ? d->FindInView(uint32_t(b)) : -1;
  if (i < 0)
    throw EZqError(QStringLiteral("Il record richiesto non esiste più"));
  d->bof = d->eof = false;
  d->ScrollTo(i);
}

// ---- editing

TZqDataSetState TZqClientDataSet::State() const {
  return d->state;
}

void TZqClientDataSet::Edit() {
  d->CheckWritable();
  if (d->Editing())
    return;
  if (d->V().empty()) {
    // Nothing to edit: a new record, as a grid does on an empty table.
    Append();
    return;
  }
  d->Fire(BeforeEdit);
  const uint8_t *b = d->CurBlock();
  const TZqLayout &l = d->L();
  d->buf = QVector<QVariant>(l.defs.size());
  for (int i = 0; i < l.defs.size(); ++i)
    if (l.stored[i] >= 0)
      d->buf[i] = l.Get(b, i);
  d->editSlot = d->CurSlot();
  d->modified = false;
  d->state = TZqDataSetState::Edit;
  d->calcDirty = true;
  d->SignalState();
  d->Fire(AfterEdit);
}

void TZqClientDataSet::Private::StartInsert(bool append) {
  Private &d = *this;
  d.CheckWritable();
  d.BeforeMove();
  d.Fire(q->BeforeInsert);
  d.Fire(q->BeforeScroll);
  const TZqLayout &l = d.L();
  d.buf = QVector<QVariant>(l.defs.size());
  d.appending = append;
  d.insertBefore = append ? -1 : d.CurSlot();
  d.editSlot = -1;
  d.state = TZqDataSetState::Insert;
  d.calcDirty = true;
  // A detail's new record belongs to the master's current record.
  if (d.master && !d.masterEmpty)
    for (int k = 0; k < d.detailIdx.size(); ++k)
      d.buf[d.detailIdx[k]] = d.masterValues.value(k);
  d.SignalState();
  try {
    d.Fire(q->OnNewRecord);
  } catch (...) {
    d.state = TZqDataSetState::Browse;
    d.buf.clear();
    d.SignalState();
    throw;
  }
  d.modified = false;
  d.Fire(q->AfterInsert);
  d.Fire(q->AfterScroll);
  d.SignalCursor();
}

void TZqClientDataSet::Insert() {
  d->StartInsert(false);
}
void TZqClientDataSet::Append() {
  d->StartInsert(true);
}

void TZqClientDataSet::Post() {
  d->CheckActive();
  if (!d->Editing())
    return;
  d->Fire(BeforePost);
  const TZqLayout &l = d->L();
  for (int i = 0; i < l.defs.size(); ++i) {
    const TZqFieldDef &def = l.defs[i];
    if (!def.required || def.calculated)
      continue;
    const QVariant &v = d->buf[i];
    const bool missing =
        !v.isValid() || v.isNull() ||
        ((def.type == TZqFieldType::String || def.type == TZqFieldType::Memo) && v.toString().trimmed().isEmpty());
    if (missing)
      throw EZqError(QStringLiteral("Campo '%1' obbligatorio").arg(zqFieldCaption(def)));
  }
  TZqDataSetData &data = d->D();
  TZqPostedRecord rec;
  rec.state = d->state;
  rec.values = d->buf;
  if (d->state == TZqDataSetState::Edit) {
    const uint32_t slot = uint32_t(d->editSlot);
    rec.bookmark = slot;
    if (d->modified) {
      TZqBlock nb = l.Encode(d->buf.constData());
      TZqBlock old = data.records[slot];
      if (data.logChanges) {
        auto it = data.log.find(slot);
        if (it == data.log.end())
          data.log.emplace(slot, TZqDataSetData::LogEntry{old, TZqUpdateStatus::Modified, data.nextSeq++, -1});
        else
          zqFreeBlock(old);
      } else {
        zqFreeBlock(old);
      }
      data.records[slot] = nb;
    }
    d->state = TZqDataSetState::Browse;
    d->buf = QVector<QVariant>(); // shared with rec: dropped, not copied to be emptied
    const bool changed = d->modified;
    d->modified = false;
    if (changed)
      zqNotifyChanged(data, slot, this);
    const int i = d->FindInView(slot);
    if (i >= 0)
      d->pos = i;
    else
      d->pos = qMin(d->pos, int(d->V().size()) - 1);
  } else {
    TZqBlock nb = l.Encode(d->buf.constData());
    const uint32_t slot = data.AddSlot(nb);
    int np = d->insertBefore >= 0 ? data.NaturalPos(uint32_t(d->insertBefore)) : -1;
    if (np < 0)
      np = int(data.order.size());
    data.order.insert(data.order.begin() + np, slot);
    if (data.logChanges)
      data.log.emplace(slot, TZqDataSetData::LogEntry{nullptr, TZqUpdateStatus::Inserted, data.nextSeq++, -1});
    rec.bookmark = slot;
    rec.insertBefore = d->appending ? -1 : d->insertBefore;
    d->state = TZqDataSetState::Browse;
    d->buf = QVector<QVariant>(); // shared with rec: dropped, not copied to be emptied
    d->modified = false;
    zqNotifyInserted(data, slot, np, this);
    const int i = d->FindInView(slot);
    if (i >= 0)
      d->pos = i;
    else
      d->pos = qMin(qMax(d->pos, 0), int(d->V().size()) - 1);
  }
  d->bof = d->eof = false;
  d->calcFor = -2;
  d->SignalState();
  d->SignalData();
  d->AfterMove();
  d->Fire(AfterPost);
  RecordPosted(rec);
}

void TZqClientDataSet::Cancel() {
  if (!d->Editing())
    return;
  d->Fire(BeforeCancel);
  d->state = TZqDataSetState::Browse;
  d->buf.clear();
  d->modified = false;
  d->calcFor = -2;
  d->SignalState();
  d->SignalData();
  d->Fire(AfterCancel);
  d->SignalCursor();
}

void TZqClientDataSet::Delete() {
  d->CheckWritable();
  if (d->state == TZqDataSetState::Insert) {
    Cancel();
    return;
  }
  if (d->V().empty())
    throw EZqError(QStringLiteral("Operazione non possibile su un archivio vuoto"));
  d->Fire(BeforeDelete);
  if (d->state == TZqDataSetState::Edit) {
    d->state = TZqDataSetState::Browse;
    d->buf.clear();
    d->modified = false;
  }
  TZqDataSetData &data = d->D();
  const uint32_t slot = uint32_t(d->CurSlot());
  const int np = data.NaturalPos(slot);
  data.order.erase(data.order.begin() + np);
  const int64_t successor = np < int(data.order.size()) ? int64_t(data.order[size_t(np)]) : -1;
  TZqBlock cur = data.records[slot];
  if (data.logChanges) {
    auto it = data.log.find(slot);
    if (it == data.log.end()) {
      data.log.emplace(slot, TZqDataSetData::LogEntry{cur, TZqUpdateStatus::Deleted, data.nextSeq++, successor});
    } else if (it->second.status == TZqUpdateStatus::Inserted) {
      zqFreeBlock(cur);
      data.log.erase(it);
    } else {
      zqFreeBlock(cur);
      it->second.status = TZqUpdateStatus::Deleted;
      it->second.successor = successor;
    }
  } else {
    zqFreeBlock(cur);
  }
  data.records[slot] = nullptr;
  zqNotifyRemoved(data, slot, np, this);
  d->calcFor = -2;
  d->SignalState();
  d->SignalData();
  d->Fire(AfterDelete);
  d->Fire(AfterScroll);
  d->AfterMove();
  RecordDeleted();
}

void TZqClientDataSet::CheckBrowseMode() {
  if (d->Editing()) {
    if (d->state == TZqDataSetState::Insert && !d->modified)
      Cancel(); // an untouched new record is dropped, as a grid does
    else
      Post();
  }
}

bool TZqClientDataSet::Modified() const {
  return d->Editing() && d->modified;
}
bool TZqClientDataSet::ReadOnly() const {
  return d->readOnly;
}
void TZqClientDataSet::SetReadOnly(bool r) {
  d->readOnly = r;
}

void TZqClientDataSet::ReturnToEdit(const TZqPostedRecord &rec) {
  CancelUpdates();
  if (rec.state == TZqDataSetState::Edit) {
    const int i = BookmarkValid(rec.bookmark) ? d->FindInView(uint32_t(rec.bookmark)) : -1;
    if (i < 0)
      return;
    d->pos = i;
    d->editSlot = rec.bookmark;
    d->state = TZqDataSetState::Edit;
  } else {
    const int i = BookmarkValid(rec.insertBefore) ? d->FindInView(uint32_t(rec.insertBefore)) : -1;
    if (i >= 0)
      d->pos = i;
    d->appending = rec.insertBefore < 0;
    d->insertBefore = rec.insertBefore;
    d->editSlot = -1;
    d->state = TZqDataSetState::Insert;
  }
  d->buf = rec.values;
  d->modified = true;
  d->calcDirty = true;
  d->SignalState();
  d->SignalData();
  d->SignalCursor();
}

// ---- controls and the item model

void TZqClientDataSet::DisableControls() {
  ++d->disabled;
}

void TZqClientDataSet::EnableControls() {
  if (d->disabled == 0)
    return;
  if (--d->disabled > 0)
    return;
  const bool data = d->pendingData, cursor = d->pendingCursor, state = d->pendingState;
  d->pendingData = d->pendingCursor = d->pendingState = false;
  if (state)
    emit stateChanged();
  if (data)
    emit dataChanged();
  if (cursor)
    emit cursorMoved();
}

bool TZqClientDataSet::ControlsDisabled() const {
  return d->disabled > 0;
}

TZqDataSetModel *TZqClientDataSet::Model() {
  if (!d->model)
    d->model = new TZqDataSetModel(this, this);
  return d->model;
}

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

// ---- bulk loading

void TZqClientDataSet::BeginBulkLoad() {
  if (m_data->layout.defs.isEmpty())
    throw EZqError(QStringLiteral("Impossibile caricare l'archivio: nessun campo definito"));
  if (Active())
    Close();
  auto data = std::make_shared<TZqDataSetData>();
  data->layout = m_data->layout;
  if (!data->layout.IsBuilt())
    data->layout.Build();
  data->logChanges = false;
  d->bulk = true;
  auto &c = m_data->cursors;
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
  m_data = std::move(data);
  m_data->cursors.push_back(this);
}

void TZqClientDataSet::BulkAppend(const QVariant *values, int count) {
  if (!d->bulk)
    throw EZqError(QStringLiteral("Caricamento non avviato"));
  const TZqLayout &l = m_data->layout;
  if (count != l.defs.size())
    throw EZqError(QStringLiteral("Numero di valori errato: %1 invece di %2").arg(count).arg(l.defs.size()));
  const uint32_t slot = m_data->AddSlot(l.Encode(values));
  m_data->order.push_back(slot);
}

void TZqClientDataSet::EndBulkLoad() {
  if (!d->bulk)
    return;
  d->bulk = false;
  std::shared_ptr<TZqDataSetData> data = m_data;
  data->logChanges = true;
  // Adopt expects a storage that is not ours yet.
  auto placeholder = std::make_shared<TZqDataSetData>();
  placeholder->layout = data->layout;
  auto &c = data->cursors;
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
  m_data = placeholder;
  m_data->cursors.push_back(this);
  TZqDataSetAccess::Adopt(*this, std::move(data));
}

// ---- data packets

QByteArray TZqClientDataSet::SaveToBytes(PacketFormat format) {
  d->CheckActive();
  CheckBrowseMode();
  // A packet holds the records as they are now: the change log is merged first.
  if (!m_data->isDelta)
    MergeChangeLog();
  return format == PacketFormat::Xml ? TZqDataPacket::WriteXml(*m_data) : TZqDataPacket::WriteBinary(*m_data);
}

void TZqClientDataSet::SaveToFile(const QString &fileName, PacketFormat format) {
  const QByteArray bytes = SaveToBytes(format);
  QSaveFile f(fileName);
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
    throw EZqError(QStringLiteral("Impossibile scrivere il file \"%1\": %2").arg(fileName, f.errorString()));
}

void TZqClientDataSet::LoadFromBytes(const QByteArray &bytes, const QString &sourceName) {
  std::shared_ptr<TZqDataSetData> data = TZqDataPacket::Read(bytes, sourceName);
  TZqDataSetAccess::Adopt(*this, std::move(data));
}

void TZqClientDataSet::LoadFromFile(const QString &fileName) {
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly))
    throw EZqError(QStringLiteral("Impossibile leggere il file \"%1\": %2").arg(fileName, f.errorString()));
  const QByteArray bytes = f.readAll();
  LoadFromBytes(bytes, fileName);
}

TZqUnlockFields::TZqUnlockFields(TZqClientDataSet &ds, const QStringList &names) {
  for (const QString &name : names)
    if (TZqField *f = ds.FindField(name); f && f->Def().readOnly) {
      f->Def().readOnly = false;
      m_defs << &f->Def();
    }
}

TZqUnlockFields::~TZqUnlockFields() {
  for (TZqFieldDef *d : std::as_const(m_defs))
    d->readOnly = true;
}
