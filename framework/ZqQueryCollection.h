#pragma once
// A client dataset filled by a SELECT and written back by statement lists.
//
// `SQL` is the SELECT, with named parameters (":IANFID") set by name in any
// letter case. Open() runs it on the connection (the global one unless set)
// and loads the rows. The user then edits the records as in any client
// dataset; ApplyUpdates() writes the change log to the database: for every
// changed row, in the order of the changes, the statements of its kind
// (`SQLUpdate`, `SQLInsert`, `SQLDelete`) run in list order. Each statement
// parameter takes, in this order of priority:
//   - the value of the same name in the execution record's `Values`, which the
//     BeforeExecute handlers fill (a new key, a parent id...);
//   - for ":OLD_<FIELD>", the field's value before the change;
//   - the same-named field's value (the new one; for a deleted row, the last one);
// a parameter that none of these gives is an error, never a silent null.
// Everything runs in one transaction that joins the caller's. On success the
// change log is merged, and the `Values` entries that name fields of the row
// are written into it (so a key given at apply time shows in the dataset).
// When a statement is refused by the database, or a handler aborts (zqAbort),
// everything is rolled back, the records and the change log stay as they were
// and the error goes on: a refused statement as EZqError with the engine's
// message, an abort as EZqAbort.
//
// Apply at once: with `AutoApply` set, every Post and Delete applies the
// change log at once (a data-entry frame's usual mode). When that apply fails,
// the pending changes are undone in the dataset (the database never saw them)
// and the posted record goes back into edit (or insert) with the values the
// user typed, so that it can be corrected or cancelled; a refused delete
// brings the record back.

#include "ZqDataSet.h"

#include <QVariantMap>

class TZqConnection;
class TZqQuery;

enum class TZqUpdateKind { Update = 0, Insert = 1, Delete = 2 };

// What the execution events see of a statement about to run (or just run).
struct TZqQueryProp {
  int Kind = 0;                      // 0 update, 1 insert, 2 delete
  QVariantMap Values;                // parameter values that win over the fields; kept across the row's statements
  int StatementIndex = 0;            // position in the statement list of the kind
  QString SQL;                       // the statement text
  TZqClientDataSet *Delta = nullptr; // the change log, positioned on the row being applied
  int RowsAffected = -1;             // after execution, for AfterExecute

  // Adds or replaces a value; names ignore letter case.
  void SetValue(const QString &name, const QVariant &value);
  bool HasValue(const QString &name) const;
  QVariant Value(const QString &name) const;
};

class TZqQueryCollection : public TZqClientDataSet {
  Q_OBJECT
public:
  explicit TZqQueryCollection(QObject *parent = nullptr);
  ~TZqQueryCollection() override;

  void SetConnection(TZqConnection *connection); // nullptr: the global connection
  TZqConnection *Connection() const;

  void SetSQL(const QString &sql);
  QString SQL() const;
  QStringList ParamNames() const; // upper-case, in order of first appearance
  // EZqError when the SELECT has no such parameter.
  void SetParam(const QString &name, const QVariant &value);
  QVariant Param(const QString &name) const;
  void ClearParams();

  QStringList SQLInsert, SQLUpdate, SQLDelete;
  bool AutoApply = false;
  // An UPDATE "UPDATE <table> SET <column> = :<FIELD>, ... WHERE ..." writes
  // only over what this desk read: every column set from a field (but blobs,
  // memos and date-times) must still hold the value read from the database.
  // When another desk saved the row meanwhile the apply fails ("Il dato è
  // stato modificato da un'altra postazione ...", naming the fields) and
  // nothing is written.
  bool CheckConcurrentChanges = true;

  void Open() override;
  void Close() override;
  // Runs the SELECT again and goes back to the same record number.
  void Refresh();

  // Writes the change log to the database; the number of rows applied.
  int ApplyUpdates();

  qint64 GenerateID(const QString &generatorName);
  // The SELECT statement (created on first use).
  TZqQuery *GetSqlDataSet();

  using ExecuteEvent = std::function<void(TZqQueryCollection &, TZqQueryProp &)>;
  ExecuteEvent BeforeExecute, AfterExecute;
  // Once per changed row, before its statements: the handler may give the row
  // new values on the delta (Edit, set, Post), or write the row itself and set
  // `applied` so that the statements are skipped.
  std::function<void(TZqQueryCollection &, TZqClientDataSet &delta, TZqUpdateKind kind, bool &applied)>
      BeforeUpdateRecord;
  Event AfterApplyUpdates;

protected:
  void RecordPosted(const TZqPostedRecord &rec) override;
  void RecordDeleted() override;

private:
  struct Impl;
  std::unique_ptr<Impl> m;
};
