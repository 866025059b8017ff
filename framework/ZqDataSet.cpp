// The client dataset: structure, the storage shared with the other framework
// units, controls, bulk loading and data packets. Field values live in
// ZqDataSetFields.cpp, cursor movement in ZqDataSetCursor.cpp, editing and
// posting in ZqDataSetEdit.cpp, filters, indexes and searches in
// ZqDataSetSearch.cpp, the change log in ZqDataSetLog.cpp.
#include "ZqDataSet.h"

#include "ZqDataPacket.h"
#include "ZqDataSetModel.h"
#include "ZqDataSetPrivate.h"
#include "ZqExceptions.h"
#include "ZqPaths.h"

#include <QFile>
#include <QMetaMethod>
#include <QSaveFile>
#include <QSet>
#include <algorithm>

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

// ---- storage access for the other framework units

void TZqDataSetAccess::Adopt(TZqClientDataSet &ds, std::shared_ptr<TZqDataSetData> data) {
  ds.Close();
  auto &old = ds.m_data;
  old->cursors.erase(std::remove(old->cursors.begin(), old->cursors.end(), &ds), old->cursors.end());
  // Keep the display properties the caller set on same-named fields (the
  // dataset's own definitions, as a bulk load hands them back, have them).
  if (!old->layout.defs.isSharedWith(data->layout.defs))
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
  // A field is its position in the dataset: as many fields as before stay the same objects.
  const int count = int(ds.m_data->layout.defs.size());
  if (int(d.fields.size()) > count)
    d.fields.resize(size_t(count));
  for (int i = int(d.fields.size()); i < count; ++i)
    d.fields.emplace_back(NewField(&ds, i));
  d.calc = QVector<QVariant>(ds.m_data->layout.defs.size());
  d.state = TZqDataSetState::Browse;
  d.ParseFilter();
  d.ResolveKeys();
  d.Rebuild(false);
  d.pos = d.V().empty() ? -1 : 0;
  d.bof = true;
  d.eof = d.V().empty();
  d.Stale();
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
  // Every cursor forgets the block it read, the one that changed included.
  zqNotifyChanged(data, slot, nullptr);
}

// ---- notifications

void zqNotifyInserted(TZqDataSetData &data, uint32_t slot, int naturalPos, TZqClientDataSet *origin) {
  // A dataset without clones has one cursor: no copy of the list to walk.
  if (data.cursors.size() == 1) {
    TZqDataSetAccess::P(*data.cursors.front()).OnInserted(slot, naturalPos, data.cursors.front() == origin);
    return;
  }
  for (TZqClientDataSet *c : std::vector<TZqClientDataSet *>(data.cursors))
    TZqDataSetAccess::P(*c).OnInserted(slot, naturalPos, c == origin);
}
void zqNotifyChanged(TZqDataSetData &data, uint32_t slot, TZqClientDataSet *origin) {
  if (data.cursors.size() == 1) {
    TZqDataSetAccess::P(*data.cursors.front()).OnChanged(slot, data.cursors.front() == origin);
    return;
  }
  for (TZqClientDataSet *c : std::vector<TZqClientDataSet *>(data.cursors))
    TZqDataSetAccess::P(*c).OnChanged(slot, c == origin);
}
void zqNotifyRemoved(TZqDataSetData &data, uint32_t slot, int naturalPos, TZqClientDataSet *origin) {
  if (data.cursors.size() == 1) {
    TZqDataSetAccess::P(*data.cursors.front()).OnRemoved(slot, naturalPos, data.cursors.front() == origin);
    return;
  }
  for (TZqClientDataSet *c : std::vector<TZqClientDataSet *>(data.cursors))
    TZqDataSetAccess::P(*c).OnRemoved(slot, naturalPos, c == origin);
}
void zqNotifyReset(TZqDataSetData &data) {
  for (TZqClientDataSet *c : std::vector<TZqClientDataSet *>(data.cursors))
    TZqDataSetAccess::P(*c).OnReset();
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
      det->d->Stale();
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
  // Not through the cache of literal names: the new field empties it at once.
  if (!m_data->layout.nameSlots.empty() && m_data->layout.FindIndex(def.name) >= 0)
    throw EZqError(QStringLiteral("Campo '%1' già definito").arg(def.name));
  TZqFieldDef copy = def;
  if (copy.type != TZqFieldType::String)
    copy.size = copy.type == TZqFieldType::Memo || copy.type == TZqFieldType::Blob ? 0 : copy.size;
  m_data->layout.defs.push_back(copy);
  m_data->layout.AddLast();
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
    d->DropBuffer();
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
  d->Stale();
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

TZqFixedSlot TZqClientDataSet::FixedSlot(int i) const {
  const TZqLayout &l = m_data->layout;
  if (i < 0 || size_t(i) >= l.fieldSlots.size())
    return TZqFixedSlot();
  const TZqLayout::TZqSlot &s = l.fieldSlots[size_t(i)];
  return TZqFixedSlot{s.type, s.stored, s.offset};
}

const uint8_t *TZqClientDataSet::ReadBlock() {
  return d->ReadBlock();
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

namespace {

// Which of the watched signals (0 data, 1 cursor, 2 state) `signal` is; -1 for any other.
int watchedSignal(const QMetaMethod &signal) {
  static const QMetaMethod watched[] = {QMetaMethod::fromSignal(&TZqClientDataSet::dataChanged),
                                        QMetaMethod::fromSignal(&TZqClientDataSet::cursorMoved),
                                        QMetaMethod::fromSignal(&TZqClientDataSet::stateChanged)};
  for (int i = 0; i < 3; ++i)
    if (signal == watched[i])
      return i;
  return -1;
}

} // namespace

void TZqClientDataSet::connectNotify(const QMetaMethod &signal) {
  int *counts[] = {&d->dataReceivers, &d->cursorReceivers, &d->stateReceivers};
  if (const int i = watchedSignal(signal); i >= 0)
    ++*counts[i];
}

void TZqClientDataSet::disconnectNotify(const QMetaMethod &signal) {
  int *counts[] = {&d->dataReceivers, &d->cursorReceivers, &d->stateReceivers};
  if (const int i = watchedSignal(signal); i >= 0 && *counts[i] > 0)
    --*counts[i];
}

bool TZqClientDataSet::ControlsDisabled() const {
  return d->disabled > 0;
}

TZqDataSetModel *TZqClientDataSet::Model() {
  if (!d->model)
    d->model = new TZqDataSetModel(this, this);
  return d->model;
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
  zqMakeFilePrivate(fileName);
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
  // Refused before it is read: its bytes and the rows made of them would take
  // the memory of the computer.
  if (f.size() > TZqDataPacket::MaxFileBytes)
    throw EZqError(QStringLiteral("Il file \"%1\" è troppo grande (%2 MB) per essere un pacchetto di dati, che non "
                                  "supera i %3 MB: controllare di aver scelto il file giusto.")
                       .arg(fileName)
                       .arg(f.size() / (1024 * 1024))
                       .arg(TZqDataPacket::MaxFileBytes / (1024 * 1024)));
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
