#pragma once
// The client dataset: an in-memory table with typed fields, a cursor, edit
// states, filters, indexes, a change log and a file form (the data packet).
// Every screen, calculation and report works on one of these. Field look-ups
// ignore letter case everywhere.

#include "ZqCurrency.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>

enum class TZqFieldType {
  Integer,  // 32-bit
  LargeInt, // 64-bit
  Currency, // exact, four decimals
  Float,    // double
  String,   // size = maximum characters
  Date,
  DateTime,
  Boolean, // stored 0/1
  Memo,    // long text
  Blob     // bytes
};

QString zqFieldTypeName(TZqFieldType t);

// How a field takes part in the statements that apply the change log.
enum TZqProviderFlag { pfInUpdate = 1, pfInWhere = 2, pfInKey = 4, pfHidden = 8 };

enum class TZqDataSetState { Inactive, Browse, Edit, Insert };

// A row's place in the change log.
enum class TZqUpdateStatus { Unmodified, Modified, Inserted, Deleted };

// The value "never assigned" of a delta field (distinct from null).
struct TZqUnassigned {
  bool operator==(const TZqUnassigned &) const { return true; }
};
Q_DECLARE_METATYPE(TZqUnassigned)
QVariant zqUnassigned();
bool zqIsUnassigned(const QVariant &v);
// Neither null nor unassigned.
bool VarHasValue(const QVariant &v);

struct TZqFieldDef {
  QString name;
  TZqFieldType type = TZqFieldType::String;
  int size = 0; // characters for String; 0 elsewhere
  bool required = false;
  bool readOnly = false;
  bool calculated = false; // filled by OnCalcFields, never stored or logged
  int providerFlags = pfInUpdate | pfInWhere;
  QString displayLabel;
  QString displayFormat; // "#,##0.00", "0.000", "dd/mm/yyyy"
  bool emptyWhenZero = false;
  int displayWidth = 0;
  bool visible = true;
};

class TZqClientDataSet;
class TZqDataSetData; // shared storage (clone cursors share it)
class TZqDataSetModel;
struct TZqDataSetAccess; // the storage operations other framework units use

class TZqField {
public:
  const QString &FieldName() const;
  TZqFieldType DataType() const;
  int Size() const;
  int Index() const { return m_index; }
  TZqClientDataSet *DataSet() const { return m_dataSet; }
  const TZqFieldDef &Def() const;
  TZqFieldDef &Def(); // display properties and provider flags are set here

  bool IsNull() const;
  QVariant Value() const; // null -> invalid QVariant
  void SetValue(const QVariant &v);
  void Clear();

  int AsInteger() const;       // null -> 0
  qint64 AsLargeInt() const;   // null -> 0
  Currency AsCurrency() const; // null -> 0
  double AsFloat() const;      // null -> 0
  // null -> ""; numbers with "." as decimal mark and no grouping, dates
  // "yyyy-mm-dd", date-times "yyyy-mm-dd hh:mm:ss", booleans "1"/"0".
  QString AsString() const;
  QDate AsDate() const;         // null -> invalid date
  QDateTime AsDateTime() const; // null -> invalid
  bool AsBoolean() const;       // null -> false
  QByteArray AsBlob() const;
  void SetAsInteger(int v);
  void SetAsLargeInt(qint64 v);
  void SetAsCurrency(Currency v);
  void SetAsFloat(double v);
  void SetAsString(const QString &v);
  void SetAsDate(const QDate &v);
  void SetAsDateTime(const QDateTime &v);
  void SetAsBoolean(bool v);
  void SetAsBlob(const QByteArray &v);
  // The text a grid shows, by the display format (Italian separators).
  QString DisplayText() const;

  // Only meaningful on a delta dataset (TZqClientDataSet::Delta): the value
  // before the change, and the new value or unassigned when unchanged.
  // On an ordinary dataset: the record's original (before its logged changes
  // or the pending edit) and its current value, unassigned when the same.
  QVariant OldValue() const;
  QVariant NewValue() const;
  // Value() and OldValue() as a statement parameter takes them: the same,
  // but a date-time keeps its wall-clock time in UTC, which the driver binds
  // alike without a lookup of the local time zone.
  QVariant ParamValue() const;
  QVariant OldParamValue() const;

private:
  friend class TZqClientDataSet;
  friend struct TZqDataSetAccess;
  TZqField(TZqClientDataSet *ds, int index) : m_dataSet(ds), m_index(index) {}
  QVariant oldValue(bool asParam) const;
  TZqClientDataSet *m_dataSet;
  int m_index;
};

// Where a stored field of fixed size (integer, large integer, amount, number)
// lies in its record's block. A reader of several fields of one record asks
// for the block once (TZqClientDataSet::ReadBlock) and reads each such field
// in place, inline, as the typed reads do: a calculation reads a few fields of
// every line of every payment, and a call for each costs more than the read.
// The same for every dataset of one shape (ShapeId).
struct TZqFixedSlot {
  TZqFieldType type = TZqFieldType::String;
  int nullBit = -1; // -1: not stored (calculated, or no such field), never read in place
  int offset = -1;
  // Whether the field is stored as `t` and so read in place as one.
  bool Holds(TZqFieldType t) const { return type == t && nullBit >= 0; }
  bool IsNull(const uint8_t *b) const { return (b[nullBit >> 3] >> (nullBit & 7)) & 1; }
  template <class T> T Get(const uint8_t *b) const {
    T v;
    std::memcpy(&v, b + offset, sizeof v);
    return v;
  }
};

using TZqBookmark = qint64; // stable id of a record, valid while the record exists

enum TZqLocateOption { loCaseInsensitive = 1, loPartialKey = 2 };

class TZqClientDataSet : public QObject {
  Q_OBJECT
public:
  explicit TZqClientDataSet(QObject *parent = nullptr);
  ~TZqClientDataSet() override;

  // ---- structure
  void AddFieldDef(const QString &name, TZqFieldType type, int size = 0, bool required = false);
  void AddFieldDef(const TZqFieldDef &def);
  // Several at once (the layout is built once).
  void AddFieldDefs(const QVector<TZqFieldDef> &defs);
  void ClearFieldDefs();
  const QVector<TZqFieldDef> &FieldDefs() const;
  // Equal for datasets whose fields have the same names, types and sizes in the
  // same order (and only for those).
  qint64 ShapeId() const;
  // Creates an empty active dataset from the field definitions.
  void CreateDataSet();
  // For a plain dataset, the same as CreateDataSet when it is not active; the
  // query collection fills it from the database instead.
  virtual void Open();
  virtual void Close();
  bool Active() const;
  void SetActive(bool a);
  // Removes every record (change log included).
  void EmptyDataSet();

  int FieldCount() const;
  TZqField *Fields(int i);
  TZqField *FindField(const QString &name);   // nullptr when missing
  TZqField *FieldByName(const QString &name); // EZqError naming the field when missing
  int FieldIndex(const QString &name) const;  // -1 when missing
  // Field `i`'s place in a block; the default (never read in place) for an
  // index out of range.
  TZqFixedSlot FixedSlot(int i) const;
  // The block that the typed reads of the stored fixed-size fields read now:
  // the edit buffer while editing or inserting (such a field assigned is
  // written into it in place), else the current record; nullptr with none.
  // It holds until the cursor moves, an edit or insert starts or ends, or the
  // records change: a reader asks again after any of these.
  const uint8_t *ReadBlock();

  // ---- cursor
  void First();
  void Last();
  void Next();
  void Prior();
  int MoveBy(int distance);
  bool Eof() const;
  bool Bof() const;
  bool IsEmpty() const;
  int RecordCount() const; // records visible through filter, range and master link
  int RecNo() const;       // 1-based; 0 when empty
  // While a record is being inserted, the 0-based row it takes in the cursor's
  // order (grids show it there); -1 otherwise.
  int InsertRow() const;
  void SetRecNo(int recNo);
  TZqBookmark GetBookmark() const;
  bool BookmarkValid(TZqBookmark b) const;
  void GotoBookmark(TZqBookmark b); // EZqError when the record is gone

  // ---- editing
  TZqDataSetState State() const;
  void Edit();
  void Insert(); // before the current record
  void Append(); // at the end
  void Post();
  void Cancel();
  void Delete();
  void CheckBrowseMode(); // posts a pending edit or insert
  bool Modified() const;  // the pending edit/insert changed a field
  bool ReadOnly() const;
  void SetReadOnly(bool r);

  // ---- filters: text expressions over field names (=, <>, <, <=, >, >=,
  // AND, OR, NOT, IS [NOT] NULL, IN (...), LIKE 'x%', quoted strings, numbers,
  // parentheses). A text that does not parse raises EZqError quoting it.
  void SetFilter(const QString &expression);
  QString Filter() const;
  void SetFiltered(bool on);
  bool Filtered() const;
  std::function<bool(TZqClientDataSet &)> OnFilterRecord; // applies too when Filtered
  // foCaseInsensitive: text comparisons and LIKE ignore letter case.
  enum FilterOption { foCaseInsensitive = 1 };
  void SetFilterOptions(int options);
  int FilterOptions() const;
  // Whether the current record's stored values satisfy a filter text (the
  // grammar above, under the filter options), without filtering the dataset:
  // a lookup that tries several conditions in turn over the same records keeps
  // one view of them instead of building a new one for each. False with no
  // current record; EZqError as SetFilter for a text that does not parse.
  bool RecordMatches(const QString &expression);

  // ---- content stamp: lets a reader that keeps values read from the records
  // (a look-up table read into an array once) know whether they still hold.
  // Two stamps are equal only when they come from the same dataset and the
  // stored records its view shows, and their order, have not changed in
  // between: a post, insert, delete or undo (here or through a clone), a new
  // filter, index, range or master record, and every opening give a new one.
  // Meaningful while the dataset is active; a pending edit is not part of it.
  struct TZqContentStamp {
    qint64 dataset = -1; // never the same for two datasets of the process
    quint64 version = 0;
    bool operator==(const TZqContentStamp &) const = default;
  };
  TZqContentStamp ContentStamp() const;

  // ---- indexes: "F1;F2" with descending fields named apart
  void AddIndex(const QString &name, const QString &fields, const QString &descFields = QString(),
                const QString &caseInsFields = QString());
  void DeleteIndex(const QString &name);
  void SetIndexName(const QString &name);         // "" = insertion order
  void SetIndexFieldNames(const QString &fields); // ad-hoc ascending index
  QString IndexName() const;
  QString IndexFieldNames() const; // the ad-hoc index's fields, "" when none
  QStringList IndexNames() const;

  // ---- search
  bool Locate(const QString &keyFields, const QVariantList &values, int options = 0);
  bool Locate(const QString &keyField, const QVariant &value, int options = 0);
  // The result field's value of the first matching record, without moving the
  // cursor; null when none matches. "A;B" as result gives a QVariantList.
  QVariant Lookup(const QString &keyFields, const QVariantList &values, const QString &resultField);
  // Moves to the first visible record whose field holds the whole number, as
  // a walk from First() reading AsInteger() would, events included; a null
  // holds no number, not even 0. Without such a record the cursor goes back
  // to the record it was on. A stored integer field of a dataset that nothing
  // follows (no scroll handler, detail or watching control) is read record by
  // record in place, and the cursor moves once.
  bool LocateInteger(int fieldIndex, int value);

  // ---- aggregates over the visible records: "SUM(F)", "COUNT(*)", "MIN(F)",
  // "MAX(F)", "AVG(F)". Currency fields sum exactly.
  QVariant Aggregate(const QString &expression);
  Currency SumCurrency(const QString &field);

  // ---- clone cursor: shares the records of the source, with its own cursor,
  // filter and index.
  void CloneCursor(TZqClientDataSet *source, bool reset = true);

  // ---- master/detail: this dataset shows only the records whose detail fields
  // equal the master's current master fields ("A;B" to "X;Y").
  void SetMasterSource(TZqClientDataSet *master, const QString &masterFields, const QString &detailFields);
  TZqClientDataSet *MasterSource() const;
  // Restricts the visible records to those whose index fields equal the values.
  void SetRange(const QVariantList &values);
  void CancelRange();

  // ---- change log
  bool LogChanges() const;
  void SetLogChanges(bool on);
  int ChangeCount() const;
  void MergeChangeLog();                // current values become the originals
  void CancelUpdates();                 // back to the originals
  void RevertRecord();                  // the current record back to its original
  TZqUpdateStatus UpdateStatus() const; // of the current record
  // A dataset with one record per change (inserted, modified, deleted), each
  // field carrying OldValue and NewValue; its records' UpdateStatus says the kind.
  std::unique_ptr<TZqClientDataSet> Delta() const;

  // ---- controls
  void DisableControls();
  void EnableControls();
  bool ControlsDisabled() const;
  // A Qt item model over this dataset (owned by the dataset), for grids.
  TZqDataSetModel *Model();
  // A visible record's field (0-based row in the cursor's order) without
  // moving the cursor: what grids and reports read.
  QVariant ValueAt(int row, int fieldIndex);
  QString DisplayTextAt(int row, int fieldIndex);

  // ---- data packets (binary by default; XML for developer files)
  enum class PacketFormat { Binary, Xml };
  void LoadFromFile(const QString &fileName); // EZqError naming the file on a bad packet
  void SaveToFile(const QString &fileName, PacketFormat format = PacketFormat::Binary);
  QByteArray SaveToBytes(PacketFormat format = PacketFormat::Binary);
  void LoadFromBytes(const QByteArray &bytes, const QString &sourceName = QString());

  // ---- bulk loading, used by the query collection: much faster than Append/Post
  void BeginBulkLoad(); // active, empty, no change log
  // Appends one record whose values are already of the field's type (or null).
  void BulkAppend(const QVariant *values, int count);
  void EndBulkLoad();

  // ---- events
  using Event = std::function<void(TZqClientDataSet &)>;
  Event OnNewRecord, BeforeInsert, AfterInsert, BeforeEdit, AfterEdit, BeforePost, AfterPost, BeforeCancel, AfterCancel,
      BeforeDelete, AfterDelete, BeforeScroll, AfterScroll, AfterOpen, BeforeClose, AfterClose, OnCalcFields;

  // Tag, as the callers use it (closing helpers skip datasets tagged 1).
  int Tag = 0;

signals:
  // For the item model and data-aware controls.
  void dataChanged();
  void cursorMoved();
  void stateChanged();

protected:
  // Count the receivers of the three signals above: a dataset that no control
  // or model watches (a calculation's work rows) skips emitting them at every
  // move and edit.
  void connectNotify(const QMetaMethod &signal) override;
  void disconnectNotify(const QMetaMethod &signal) override;

  // What Post stored, for a subclass that acts on each posted record (the
  // query collection applying at once).
  struct TZqPostedRecord {
    TZqDataSetState state = TZqDataSetState::Browse; // Edit or Insert at the time of the post
    TZqBookmark bookmark = -1;                       // the stored record
    TZqBookmark insertBefore = -1;                   // Insert: the record it went before (-1: appended)
    QVector<QVariant> values;                        // left empty: the record at `bookmark` holds them
  };
  // Called at the end of a Post that stored a record, and of a Delete.
  virtual void RecordPosted(const TZqPostedRecord &rec) {}
  virtual void RecordDeleted() {}
  // Undoes every pending change and puts the posted record back into edit
  // (or insert) with its posted values, without events.
  void ReturnToEdit(const TZqPostedRecord &rec);

  std::shared_ptr<TZqDataSetData> m_data;
  struct Private;
  std::unique_ptr<Private> d;

private:
  friend class TZqField;
  friend struct TZqDataSetAccess;
};

// Puts a dataset back in the order it had, named index or ad-hoc one, when the
// scope ends, also on error: a step that walks the records in an order of its
// own leaves the caller's order as it found it.
class TZqIndexGuard {
public:
  explicit TZqIndexGuard(TZqClientDataSet &ds) : m_ds(ds), m_index(ds.IndexName()), m_campi(ds.IndexFieldNames()) {}
  ~TZqIndexGuard() {
    if (m_index.isEmpty())
      m_ds.SetIndexFieldNames(m_campi);
    else
      m_ds.SetIndexName(m_index);
  }
  TZqIndexGuard(const TZqIndexGuard &) = delete;
  TZqIndexGuard &operator=(const TZqIndexGuard &) = delete;

private:
  TZqClientDataSet &m_ds;
  QString m_index;
  QString m_campi;
};

// Lets code fill fields the user may not type: for the scope's length the
// named fields that are read-only become writable, and read-only again at its
// end, also on error. Names the dataset lacks are skipped.
class TZqUnlockFields {
public:
  TZqUnlockFields(TZqClientDataSet &ds, const QStringList &names);
  ~TZqUnlockFields();
  TZqUnlockFields(const TZqUnlockFields &) = delete;
  TZqUnlockFields &operator=(const TZqUnlockFields &) = delete;

private:
  QList<TZqFieldDef *> m_defs;
};
