// Cursor movement of a client dataset: first, last, by a distance, to a record
// number or a bookmark, with the events and signals each move brings.
#include "ZqDataSet.h"

#include "ZqDataSetPrivate.h"
#include "ZqExceptions.h"

// ---- Private: movement

void TZqClientDataSet::Private::CheckDetailsBrowseMode() {
  for (TZqClientDataSet *det : std::vector<TZqClientDataSet *>(details))
    if (det->Active())
      det->CheckBrowseMode();
}

int TZqClientDataSet::Private::MoveBy(int distance) {
  CheckActive();
  BeforeMove();
  const int n = int(V().size());
  if (n == 0) {
    pos = -1;
    bof = eof = true;
    Stale();
    return 0;
  }
  if (distance == 0 || (distance > 0 && eof) || (distance < 0 && bof))
    return 0;
  Fire(q->BeforeScroll);
  bof = eof = false;
  const int from = qBound(0, pos, n - 1);
  qint64 target = qint64(from) + distance;
  if (target >= n) {
    target = n - 1;
    eof = true;
  }
  if (target < 0) {
    target = 0;
    bof = true;
  }
  pos = int(target);
  Stale();
  Fire(q->AfterScroll);
  AfterMove();
  return int(target) - from;
}

void TZqClientDataSet::Private::ScrollTo(int newPos, bool fireEvents) {
  if (fireEvents)
    Fire(q->BeforeScroll);
  pos = newPos;
  Stale();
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

// ---- cursor

void TZqClientDataSet::First() {
  d->CheckActive();
  d->BeforeMove();
  d->Fire(BeforeScroll);
  d->pos = d->V().empty() ? -1 : 0;
  d->bof = true;
  d->eof = d->V().empty();
  d->Stale();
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
  d->Stale();
  d->Fire(AfterScroll);
  d->AfterMove();
}

// Each straight to the dataset's own move: a call of an exported member from
// another stays a call through the library's table.
void TZqClientDataSet::Next() {
  // A dataset in browse whose moves no scroll handler or detail follows, not
  // yet past its last record, steps forward by a change of position alone:
  // what MoveBy(1) does there, without its checks and events.
  Private &p = *d;
  if (p.state == TZqDataSetState::Browse && !p.eof && p.details.empty() && !BeforeScroll && !AfterScroll) {
    const int n = int(p.V().size());
    if (n > 0) {
      const int from = qBound(0, p.pos, n - 1);
      p.bof = false;
      p.eof = from + 1 >= n;
      p.pos = p.eof ? n - 1 : from + 1;
      p.AfterMove();
      return;
    }
  }
  p.MoveBy(1);
}
void TZqClientDataSet::Prior() {
  d->MoveBy(-1);
}
int TZqClientDataSet::MoveBy(int distance) {
  return d->MoveBy(distance);
}

// The state is read here rather than through Active(), for the same reason.
bool TZqClientDataSet::Eof() const {
  const TZqDataSetState s = d->state;
  return s == TZqDataSetState::Inactive || (s != TZqDataSetState::Insert && (d->eof || d->V().empty()));
}
bool TZqClientDataSet::Bof() const {
  const TZqDataSetState s = d->state;
  return s == TZqDataSetState::Inactive || (s != TZqDataSetState::Insert && (d->bof || d->V().empty()));
}
bool TZqClientDataSet::IsEmpty() const {
  const TZqDataSetState s = d->state;
  return s == TZqDataSetState::Inactive || (d->V().empty() && s != TZqDataSetState::Insert);
}
int TZqClientDataSet::RecordCount() const {
  return d->state != TZqDataSetState::Inactive ? int(d->V().size()) : 0;
}
int TZqClientDataSet::RecNo() const {
  return d->state != TZqDataSetState::Inactive && !d->V().empty() ? d->pos + 1 : 0;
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
  return d->state != TZqDataSetState::Inactive ? d->CurSlot() : -1;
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

// ---- a search by moving

bool TZqClientDataSet::LocateInteger(int fieldIndex, int value) {
  Private &p = *d;
  if (fieldIndex < 0 || fieldIndex >= int(p.fields.size()))
    Fields(fieldIndex); // the error naming the index
  const TZqBookmark here = p.state != TZqDataSetState::Inactive ? p.CurSlot() : -1;
  p.CheckActive();
  p.BeforeMove();
  const auto &view = p.V();
  const TZqLayout::TZqSlot &slot = p.L().fieldSlots[size_t(fieldIndex)];
  // The walk below moves record by record, and whatever follows the moves sees
  // each of them: only when nothing does is the search a read of the stored
  // values, with one move at its end.
  const bool quiet = !BeforeScroll && !AfterScroll && p.details.empty() && !p.overActive && !p.Editing() &&
                     (p.cursorReceivers == 0 || p.disabled > 0) && slot.type == TZqFieldType::Integer &&
                     slot.stored >= 0 && !view.empty();
  if (!quiet) {
    TZqField *field = p.fields[size_t(fieldIndex)].get();
    for (First(); !Eof(); Next()) {
      // A null reads as 0: only then does the null itself need asking.
      const int v = field->AsInteger();
      if (v == value && (value != 0 || !field->IsNull()))
        return true;
    }
    GotoBookmark(here);
    return false;
  }
  const std::vector<TZqBlock> &records = p.D().records;
  const int n = int(view.size());
  for (int row = 0; row < n; ++row) {
    const uint8_t *b = records[view[size_t(row)]];
    if (!TZqLayout::IsNull(b, slot) && TZqLayout::GetFixed<int32_t>(b, slot) == value) {
      // Where First() and the Next() calls would have left the cursor.
      p.pos = row;
      p.bof = row == 0;
      p.eof = false;
      p.AfterMove();
      return true;
    }
  }
  // The walk ends past the last record, and goes back from there.
  p.pos = n - 1;
  p.bof = false;
  p.eof = true;
  p.AfterMove();
  GotoBookmark(here);
  return false;
}
