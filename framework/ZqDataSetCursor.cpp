// Cursor movement of a client dataset: first, last, by a distance, to a record
// number or a bookmark, with the events and signals each move brings.
#include "ZqDataSet.h"

#include "ZqDataSetPrivate.h"
#include "ZqExceptions.h"

// ---- Private: movement

void TZqClientDataSet::Private::BeforeMove() {
  q->CheckBrowseMode();
  if (details.empty()) // the usual case: no copy of the list to walk
    return;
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
