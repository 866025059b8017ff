// The client dataset's change log: what changed since the records were loaded
// (or since the last merge), how to undo it, and the delta that the query
// collection applies to the database.
#include "ZqDataSet.h"
#include "ZqDataSetPrivate.h"
#include "ZqExceptions.h"

#include <algorithm>

namespace {

bool sameVariant(const QVariant &a, const QVariant &b) {
  const bool na = !a.isValid() || a.isNull(), nb = !b.isValid() || b.isNull();
  if (na || nb)
    return na == nb;
  return a == b;
}

} // namespace

bool TZqClientDataSet::LogChanges() const {
  return m_data->logChanges;
}

void TZqClientDataSet::SetLogChanges(bool on) {
  if (!on && !m_data->log.empty())
    MergeChangeLog(); // turning the log off keeps the records as they are
  m_data->logChanges = on;
}

int TZqClientDataSet::ChangeCount() const {
  return int(m_data->log.size());
}

void TZqClientDataSet::MergeChangeLog() {
  for (auto &e : m_data->log)
    zqFreeBlock(e.second.orig);
  m_data->log.clear();
}

void TZqClientDataSet::CancelUpdates() {
  if (!Active())
    return;
  if (d->Editing())
    Cancel();
  TZqDataSetData &data = *m_data;
  if (data.log.empty())
    return;
  std::vector<std::pair<uint32_t, TZqDataSetData::LogEntry>> entries(data.log.begin(), data.log.end());
  // Latest first, so that a deleted record's successor is back before it.
  std::sort(entries.begin(), entries.end(), [](const auto &a, const auto &b) { return a.second.seq > b.second.seq; });
  data.log.clear();
  for (auto &[slot, e] : entries) {
    switch (e.status) {
    case TZqUpdateStatus::Inserted: {
      const int np = data.NaturalPos(slot);
      if (np >= 0)
        data.order.erase(data.order.begin() + np);
      zqFreeBlock(data.records[slot]);
      data.records[slot] = nullptr;
      break;
    }
    case TZqUpdateStatus::Modified:
      zqFreeBlock(data.records[slot]);
      data.records[slot] = e.orig;
      break;
    case TZqUpdateStatus::Deleted: {
      data.records[slot] = e.orig;
      int np = e.successor >= 0 ? data.NaturalPos(uint32_t(e.successor)) : -1;
      if (np < 0)
        np = int(data.order.size());
      data.order.insert(data.order.begin() + np, slot);
      break;
    }
    case TZqUpdateStatus::Unmodified:
      zqFreeBlock(e.orig);
      break;
    }
  }
  zqNotifyReset(data);
}

void TZqClientDataSet::RevertRecord() {
  d->CheckActive();
  if (d->Editing())
    Cancel();
  const int64_t s = d->CurSlot();
  if (s < 0)
    return;
  TZqDataSetData &data = *m_data;
  const uint32_t slot = uint32_t(s);
  auto it = data.log.find(slot);
  if (it == data.log.end())
    return;
  const TZqDataSetData::LogEntry e = it->second;
  data.log.erase(it);
  if (e.status == TZqUpdateStatus::Modified) {
    zqFreeBlock(data.records[slot]);
    data.records[slot] = e.orig;
    zqNotifyChanged(data, slot, nullptr);
  } else if (e.status == TZqUpdateStatus::Inserted) {
    const int np = data.NaturalPos(slot);
    if (np >= 0)
      data.order.erase(data.order.begin() + np);
    zqFreeBlock(data.records[slot]);
    data.records[slot] = nullptr;
    zqNotifyRemoved(data, slot, np, nullptr);
  }
  d->AfterMove();
}

TZqUpdateStatus TZqClientDataSet::UpdateStatus() const {
  if (!Active())
    return TZqUpdateStatus::Unmodified;
  if (d->state == TZqDataSetState::Insert)
    return TZqUpdateStatus::Inserted;
  const int64_t s = d->overActive ? d->overSlot : d->CurSlot();
  if (s < 0)
    return TZqUpdateStatus::Unmodified;
  if (m_data->isDelta)
    return m_data->deltaStatus[size_t(s)];
  const auto it = m_data->log.find(uint32_t(s));
  return it == m_data->log.end() ? TZqUpdateStatus::Unmodified : it->second.status;
}

std::unique_ptr<TZqClientDataSet> TZqClientDataSet::Delta() const {
  auto delta = std::make_unique<TZqClientDataSet>();
  const TZqDataSetData &src = *m_data;
  auto data = std::make_shared<TZqDataSetData>();
  for (const TZqFieldDef &def : src.layout.defs)
    if (!def.calculated)
      data->layout.defs.push_back(def);
  if (data->layout.defs.isEmpty()) {
    TZqFieldDef none;
    none.name = QStringLiteral("NESSUNO");
    data->layout.defs.push_back(none);
  }
  data->layout.Build();
  data->isDelta = true;
  data->logChanges = false;
  std::vector<std::pair<uint32_t, const TZqDataSetData::LogEntry *>> entries;
  entries.reserve(src.log.size());
  for (const auto &e : src.log)
    entries.emplace_back(e.first, &e.second);
  std::sort(entries.begin(), entries.end(), [](const auto &a, const auto &b) { return a.second->seq < b.second->seq; });
  // Both layouts hold the same stored fields in the same order, so the records
  // copy as they are.
  for (const auto &[slot, e] : entries) {
    const uint8_t *now = e->status == TZqUpdateStatus::Deleted ? e->orig : src.records[slot];
    if (!now)
      continue;
    const uint32_t ns = data->AddSlot(src.layout.Copy(now));
    data->order.push_back(ns);
    data->deltaOrig.push_back(e->orig ? src.layout.Copy(e->orig) : nullptr);
    data->deltaStatus.push_back(e->status);
    data->deltaSource.push_back(slot);
  }
  TZqDataSetAccess::Adopt(*delta, std::move(data));
  return delta;
}

// ---- old and new values of a field

QVariant TZqField::OldValue() const {
  return oldValue(false);
}

QVariant TZqField::OldParamValue() const {
  return oldValue(true);
}

QVariant TZqField::oldValue(bool asParam) const {
  auto &d = *m_dataSet->d;
  const TZqDataSetData &data = *m_dataSet->m_data;
  if (Def().calculated || !m_dataSet->Active())
    return asParam ? ParamValue() : Value();
  const int64_t s = d.overActive ? d.overSlot : (d.state == TZqDataSetState::Insert ? -1 : d.CurSlot());
  if (s < 0)
    return QVariant();
  if (data.isDelta) {
    const uint8_t *orig = data.deltaOrig[size_t(s)];
    return orig ? data.layout.Get(orig, m_index, asParam) : QVariant();
  }
  const auto it = data.log.find(uint32_t(s));
  if (it != data.log.end()) {
    if (!it->second.orig)
      return QVariant(); // an inserted record had no value before
    return data.layout.Get(it->second.orig, m_index, asParam);
  }
  const uint8_t *b = data.records[size_t(s)];
  return b ? data.layout.Get(b, m_index, asParam) : QVariant();
}

QVariant TZqField::NewValue() const {
  auto &d = *m_dataSet->d;
  const TZqDataSetData &data = *m_dataSet->m_data;
  if (Def().calculated || !m_dataSet->Active())
    return Value();
  const QVariant now = Value();
  if (d.state == TZqDataSetState::Insert && !d.overActive)
    return now;
  const int64_t s = d.overActive ? d.overSlot : d.CurSlot();
  if (s < 0)
    return zqUnassigned();
  if (data.isDelta) {
    switch (data.deltaStatus[size_t(s)]) {
    case TZqUpdateStatus::Inserted:
      return now;
    case TZqUpdateStatus::Deleted:
      return zqUnassigned();
    default:
      break;
    }
  } else {
    const auto it = data.log.find(uint32_t(s));
    if (it != data.log.end() && it->second.status == TZqUpdateStatus::Inserted)
      return now;
  }
  return sameVariant(now, OldValue()) ? zqUnassigned() : now;
}
