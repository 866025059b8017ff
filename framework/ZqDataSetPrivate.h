#pragma once
// The cursor side of a client dataset: its view of the shared records (order,
// filter, range, master link), its position, its edit buffer. Shared by the
// dataset's own source files only.

#include "ZqDataSetData.h"
#include "ZqDataSetFilter.h"
#include "ZqDataSetIndex.h"
#include "ZqExceptions.h"

#include <QPointer>

#include <algorithm>
#include <cstring>
#include <utility>

struct TZqClientDataSet::Private {
  explicit Private(TZqClientDataSet *owner) : q(owner) {}
  ~Private() {
    zqFreeBlock(editBlock);
    zqFreeBlock(spare);
  }
  Private(const Private &) = delete;
  Private &operator=(const Private &) = delete;

  TZqClientDataSet *q;
  std::vector<std::unique_ptr<TZqField>> fields;

  TZqDataSetData &D() const { return *q->m_data; }
  const TZqLayout &L() const { return q->m_data->layout; }

  // ---- view and position
  bool useNatural = true;     // the view is the storage's natural order itself
  std::vector<uint32_t> view; // own view (filter, index, range, master link)
  int pos = -1;
  bool bof = true, eof = true;
  const std::vector<uint32_t> &V() const { return useNatural ? q->m_data->order : view; }
  int64_t CurSlot() const {
    const auto &v = V();
    return pos >= 0 && pos < int(v.size()) ? int64_t(v[size_t(pos)]) : -1;
  }
  const uint8_t *CurBlock() const {
    const int64_t s = CurSlot();
    return s >= 0 ? q->m_data->records[size_t(s)] : nullptr;
  }
  int FindInView(uint32_t slot) const;
  // FindInView for a record that is most likely the current one (a post).
  int FindInViewFromCurrent(uint32_t slot) const {
    const auto &v = V();
    if (pos >= 0 && pos < int(v.size()) && v[size_t(pos)] == slot)
      return pos;
    return FindInView(slot);
  }

  // ---- state and edit buffer
  // While editing or inserting, the record being built is a block of the
  // cursor's own (a copy of the record, or an empty one): a fixed-size value
  // assigned is written into it in place and read from it, so that an edit of
  // a few amounts neither converts every field to a QVariant nor encodes a new
  // block when posted. A text, memo, blob or date-time assigned waits as the
  // value given in `buf` (`pending`) until Post builds the final block.
  TZqDataSetState state = TZqDataSetState::Inactive;
  TZqBlock editBlock = nullptr; // owned; set exactly while editing or inserting
  QVector<QVariant> buf;        // by field index, where `pending` says so
  std::vector<uint8_t> pending; // by field index, sized at the first value kept
  bool anyPending = false;
  bool modified = false;
  int64_t editSlot = -1;
  bool appending = false;
  int64_t insertBefore = -1;
  bool Editing() const { return state == TZqDataSetState::Edit || state == TZqDataSetState::Insert; }
  bool Pending(int field) const { return anyPending && pending[size_t(field)]; }
  // The record a post replaced, kept for the next edit's copy: a calculation
  // edits the same few records over and over, and a block of the same size
  // needs no allocation of its own.
  TZqBlock spare = nullptr;
  size_t spareSize = 0;
  // A copy of the block for the edit buffer.
  TZqBlock CopyBlock(const uint8_t *b) {
    const size_t n = L().BlockSize(b);
    if (!spare || spareSize != n)
      return L().Copy(b);
    TZqBlock c = std::exchange(spare, nullptr);
    std::memcpy(c, b, n);
    return c;
  }
  // A block no record holds any more.
  void Recycle(TZqBlock b) {
    if (!b)
      return;
    if (spare)
      zqFreeBlock(spare);
    spareSize = L().BlockSize(b);
    spare = b;
  }
  // The edit buffer starts on a block it owns, and is dropped.
  void StartBuffer(TZqBlock block) {
    DropBuffer();
    editBlock = block;
    Stale();
  }
  void DropBuffer() {
    // No call into the allocator for a buffer already handed over (a post) or
    // never started (an edit's start).
    if (editBlock) {
      zqFreeBlock(editBlock);
      editBlock = nullptr;
    }
    Stale();
    if (anyPending) {
      buf.clear();
      std::fill(pending.begin(), pending.end(), uint8_t(0));
      anyPending = false;
    }
  }
  // A canonical value (as zqToFieldType gives it) into the edit buffer.
  void Store(int field, QVariant &&v);
  // The block the edit built; the buffer is left empty.
  TZqBlock TakeBuffer();

  // ---- a record read in place of the current one (filter callback, grids,
  // lookups, calculated fields of other rows)
  bool overActive = false;
  const uint8_t *over = nullptr;
  int64_t overSlot = -1;
  struct Override {
    Override(Private &p, int64_t slot) : p(p), active(p.overActive), block(p.over), s(p.overSlot) {
      p.overActive = true;
      p.overSlot = slot;
      p.over = slot >= 0 ? p.D().records[size_t(slot)] : nullptr;
      p.Stale();
    }
    ~Override() {
      p.overActive = active;
      p.over = block;
      p.overSlot = s;
      p.Stale();
    }
    Private &p;
    bool active;
    const uint8_t *block;
    int64_t s;
  };

  // ---- the block that the typed reads of a stored fixed-size field read
  // from: the edit buffer while editing (such a field is written into it in
  // place, never kept aside until the post), the record read in place of the
  // current one, or the current record. Found at the first read after a
  // change and kept for the reads that follow, as a calculation reads a
  // line's fields many times between two moves. Every change of position,
  // view, state, storage or record read in place forgets it, before any event
  // can read a field: Stale(). Null when not known (or no record).
  const uint8_t *readBlock = nullptr;
  void Stale() { readBlock = nullptr; }
  const uint8_t *FindReadBlock() const {
    if (overActive)
      return over;
    if (Editing())
      return editBlock;
    return state == TZqDataSetState::Inactive ? nullptr : CurBlock();
  }
  const uint8_t *ReadBlock() {
    const uint8_t *b = readBlock;
    if (!b)
      b = readBlock = FindReadBlock();
    // A change that did not forget the block would show another record's
    // values, or a freed block's: the debug build checks every read.
    Q_ASSERT(b == FindReadBlock());
    return b;
  }

  // ---- calculated fields
  QVector<QVariant> calc;
  int64_t calcFor = -2; // record whose calculated values `calc` holds; -3 the edit buffer
  bool calcDirty = true;
  bool inCalc = false;
  bool HasCalc() const;
  void EnsureCalc();
  int64_t ActiveId() const { return overActive ? overSlot : (Editing() ? -3 : CurSlot()); }

  // ---- reading fields of the active record
  QVariant Value(int field, bool asParam = false);
  const uint8_t *ActiveBlock() const { return overActive ? over : CurBlock(); }
  // True when the field can be read straight from a block (b may be null: no record).
  bool Direct(int field, const uint8_t *&b) const { return L().stored[field] >= 0 && DirectStored(field, b); }

  // Direct for a field known to be stored: the typed reads have its slot at hand.
  bool DirectStored(int field, const uint8_t *&b) const {
    if (!overActive && Editing()) {
      if (Pending(field))
        return false;
      b = editBlock;
      return true;
    }
    b = ActiveBlock();
    return true;
  }

  // ---- filter, index, range, master link
  QString filterText;
  bool filtered = false;
  int filterOptions = 0;
  std::unique_ptr<TZqFilterExpr> filterExpr;
  // The texts RecordMatches compiled, each for the layout and options it was
  // compiled against.
  struct MatchExpr {
    QString text;
    const TZqLayout *layout;
    int64_t shape;
    int options;
    std::unique_ptr<TZqFilterExpr> expr;
  };
  std::vector<MatchExpr> matchExprs;
  QVector<TZqIndexDef> indexes;
  QString indexName, indexFieldNames;
  QVector<TZqIndexKey> keys;
  bool rangeOn = false;
  QVariantList range;
  QPointer<TZqClientDataSet> master;
  QString masterFields, detailFields;
  QVector<int> masterIdx, detailIdx;
  QVariantList masterValues; // converted to the detail fields' types; empty: no master record
  bool masterEmpty = true;
  std::vector<TZqClientDataSet *> details;

  // The content stamp (ContentStamp): the dataset's id, given at the first
  // stamp asked, and the version, counted up whenever the view is rebuilt or
  // the storage tells of a record inserted, changed or removed.
  mutable qint64 stampId = -1;
  quint64 contentVersion = 0;

  bool NeedOwnView() const;
  bool Passes(uint32_t slot);
  void Rebuild(bool keepCurrent);
  void ParseFilter();
  void ResolveKeys();
  void ReadMasterValues();
  void RefreshDetails();

  // ---- storage notifications
  void OnInserted(uint32_t slot, int naturalPos, bool self);
  void OnChanged(uint32_t slot, bool self);
  void OnRemoved(uint32_t slot, int naturalPos, bool self);
  void OnReset();
  void RemoveFromView(uint32_t slot);
  void InsertIntoView(uint32_t slot, int naturalPos);

  // ---- misc
  bool readOnly = false;
  int disabled = 0;
  bool pendingData = false, pendingCursor = false, pendingState = false;
  // Receivers connected to dataChanged, cursorMoved and stateChanged. A
  // disconnection of every signal at once is not counted off: the count may
  // stay above the receivers left (a signal emitted to nobody), never below.
  int dataReceivers = 0, cursorReceivers = 0, stateReceivers = 0;
  TZqDataSetModel *model = nullptr;
  bool bulk = false;

  void SignalData();
  void SignalCursor();
  void SignalState();
  void Fire(const TZqClientDataSet::Event &e) {
    if (e)
      e(*q);
  }
  void CheckActive() const;
  void CheckWritable() const;
  // Inline, as the checks they start with: a calculation walks its few rows
  // thousands of times, and a dataset with nothing pending, no details and
  // nobody watching then moves for the price of a change of position.
  void BeforeMove(); // posts pending edits here and in the details
  void AfterMove();  // calculated values, details, signals
  void CheckDetailsBrowseMode();
  // Next, Prior and MoveBy.
  int MoveBy(int distance);
  void ScrollTo(int newPos, bool fireEvents = true);
  void StartInsert(bool append);
};

// Small enough to be inlined into every move, edit and assignment: signals wait
// while the controls are disabled, checks throw before anything changes.
inline void TZqClientDataSet::Private::SignalData() {
  if (disabled > 0) {
    pendingData = true;
    return;
  }
  if (dataReceivers > 0)
    emit q->dataChanged();
}
inline void TZqClientDataSet::Private::SignalCursor() {
  if (disabled > 0) {
    pendingCursor = true;
    return;
  }
  if (cursorReceivers > 0)
    emit q->cursorMoved();
}
inline void TZqClientDataSet::Private::SignalState() {
  if (disabled > 0) {
    pendingState = true;
    return;
  }
  if (stateReceivers > 0)
    emit q->stateChanged();
}

inline void TZqClientDataSet::Private::CheckActive() const {
  if (state == TZqDataSetState::Inactive)
    throw EZqError(QStringLiteral("Operazione non possibile: l'archivio è chiuso"));
}

inline void TZqClientDataSet::Private::CheckWritable() const {
  CheckActive();
  if (readOnly)
    throw EZqError(QStringLiteral("Archivio in sola lettura: modifica non consentita"));
}

inline void TZqClientDataSet::Private::BeforeMove() {
  if (Editing())
    q->CheckBrowseMode();
  if (!details.empty())
    CheckDetailsBrowseMode();
}

inline void TZqClientDataSet::Private::AfterMove() {
  Stale();
  calcFor = -2;
  if (!details.empty())
    RefreshDetails();
  SignalCursor();
}

// Storage-wide notifications to every cursor sharing it.
void zqNotifyInserted(TZqDataSetData &data, uint32_t slot, int naturalPos, TZqClientDataSet *origin);
void zqNotifyChanged(TZqDataSetData &data, uint32_t slot, TZqClientDataSet *origin);
void zqNotifyRemoved(TZqDataSetData &data, uint32_t slot, int naturalPos, TZqClientDataSet *origin);
void zqNotifyReset(TZqDataSetData &data);
