// Editing a client dataset: the states, inserting, posting into the shared
// storage (and its change log), cancelling, deleting, and returning a posted
// record to editing.
#include "ZqDataSet.h"

#include "ZqDataSetPrivate.h"
#include "ZqExceptions.h"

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
  d->StartBuffer(d->CopyBlock(d->CurBlock()));
  d->editSlot = d->CurSlot();
  d->modified = false;
  d->state = TZqDataSetState::Edit;
  d->Stale();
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
  d.StartBuffer(d.L().EmptyBlock());
  d.appending = append;
  d.insertBefore = append ? -1 : d.CurSlot();
  d.editSlot = -1;
  d.state = TZqDataSetState::Insert;
  d.Stale();
  d.calcDirty = true;
  // A detail's new record belongs to the master's current record.
  if (d.master && !d.masterEmpty)
    for (int k = 0; k < d.detailIdx.size(); ++k)
      d.Store(d.detailIdx[k], d.masterValues.value(k));
  d.SignalState();
  try {
    d.Fire(q->OnNewRecord);
  } catch (...) {
    d.state = TZqDataSetState::Browse;
    d.DropBuffer();
    d.Stale();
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
  // The fields are walked only when some are required.
  const TZqFieldDef *defs = l.defs.constData();
  for (int i = 0, n = l.AnyRequired() ? int(l.defs.size()) : 0; i < n; ++i) {
    const TZqFieldDef &def = defs[i];
    if (!def.required || def.calculated)
      continue;
    const QVariant v = d->Value(i);
    const bool missing =
        !v.isValid() || v.isNull() ||
        ((def.type == TZqFieldType::String || def.type == TZqFieldType::Memo) && v.toString().trimmed().isEmpty());
    if (missing)
      throw EZqError(QStringLiteral("Campo '%1' obbligatorio").arg(zqFieldCaption(def)));
  }
  TZqDataSetData &data = d->D();
  TZqPostedRecord rec;
  rec.state = d->state;
  if (d->state == TZqDataSetState::Edit) {
    const uint32_t slot = uint32_t(d->editSlot);
    rec.bookmark = slot;
    if (d->modified) {
      // Without a text or blob waiting, the edit's own block is the record.
      TZqBlock nb = d->anyPending ? d->TakeBuffer() : std::exchange(d->editBlock, nullptr);
      TZqBlock old = data.records[slot];
      if (data.logChanges) {
        auto it = data.log.find(slot);
        if (it == data.log.end())
          data.log.emplace(slot, TZqDataSetData::LogEntry{old, TZqUpdateStatus::Modified, data.nextSeq++, -1});
        else
          d->Recycle(old); // the log keeps the record as it was first
      } else {
        d->Recycle(old);
      }
      data.records[slot] = nb;
    }
    d->state = TZqDataSetState::Browse;
    // An edit that changed nothing still holds its copy of the record: the
    // next edit takes it instead of a new block.
    if (!d->modified && !d->anyPending)
      d->Recycle(std::exchange(d->editBlock, nullptr));
    d->DropBuffer();
    const bool changed = d->modified;
    d->modified = false;
    if (changed) {
      // A storage of one cursor in its natural order: all the notification
      // would do for the cursor that posted is to forget the record's
      // calculated values.
      if (data.cursors.size() == 1 && d->useNatural) {
        if (d->calcFor == int64_t(slot))
          d->calcFor = -2;
      } else {
        zqNotifyChanged(data, slot, this);
      }
    }
    const int i = d->FindInViewFromCurrent(slot);
    if (i >= 0)
      d->pos = i;
    else
      d->pos = qMin(d->pos, int(d->V().size()) - 1);
    d->Stale();
  } else {
    TZqBlock nb = d->TakeBuffer();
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
    d->modified = false;
    zqNotifyInserted(data, slot, np, this);
    const int i = d->FindInView(slot);
    if (i >= 0)
      d->pos = i;
    else
      d->pos = qMin(qMax(d->pos, 0), int(d->V().size()) - 1);
    d->Stale();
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
  d->DropBuffer();
  d->Stale();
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
    d->DropBuffer();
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
  d->Stale();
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
  // The values posted, as the caller read them from the stored record before
  // undoing the changes.
  const TZqLayout &l = d->L();
  d->StartBuffer(rec.values.size() == l.defs.size() ? l.Encode(rec.values.constData()) : l.EmptyBlock());
  d->Stale();
  d->modified = true;
  d->calcDirty = true;
  d->SignalState();
  d->SignalData();
  d->SignalCursor();
}
