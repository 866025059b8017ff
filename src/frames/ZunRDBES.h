#pragma once
// The base of most data-entry frames: one query collection (xqcMain) whose
// statements come from the named SQL texts, a tool bar of navigation and
// editing actions, and the rule that every post and every delete is written to
// the database at once. It also gives the search window, the duplication of a
// record, a confirmation before deleting, the refusal to delete the reference
// rows seeded with the system, and the handling of a refused update:
//   - a refused insert or change keeps the row in edit with what the user
//     typed; moving away posts it again (and shows the message again) until
//     the user corrects it or cancels;
//   - a refused delete brings the row back and says that related data exist.
// Frames that write their changes themselves set DeferApply.

#include "ZqFrame.h"

#include <QVariant>

class TZqClientDataSet;
class TZqDataSource;
class TZqField;
class TZqQueryCollection;
class TfmZqSearch;

class TfrZunDBES : public TfrZqBase {
  Q_OBJECT
public:
  explicit TfrZunDBES(QWidget *parent = nullptr);
  ~TfrZunDBES() override;

  TZqQueryCollection *MainDataSet() const { return xqcMain; }
  TZqDataSource *MainSource() const { return dsMain; }

  // Posts, deletes and cancels are not written at once (the frame writes them).
  bool DeferApply() const { return m_deferApply; }
  void SetDeferApply(bool on);
  // The key field of rows the system seeds (ids below 1000000): such a row
  // cannot be deleted. Empty: no such rows.
  QString SeededKeyField;
  // The generator of new keys (AssignNewId).
  QString Generator;

  // ---- the operations frames override
  // Prepares the search window's columns; false stops the search.
  virtual bool BeforeSearch(bool ask, TfmZqSearch *search);
  // Whether "Duplica" copies the field: fields written by the statements,
  // never a key field.
  virtual bool CanDuplicateField(TZqField *field);
  virtual void Duplicate();
  virtual bool DuplicateAsNew() { return false; }
  // The row the copied values go to: a new one when DuplicateAsNew, else the
  // next row put in edit; false when there is none.
  virtual bool DuplicateTarget();
  virtual QString GetDeleteErrorText();
  virtual void OpenMain(const QString &keyField, const QVariant &key, bool force);
  virtual void CloseMain();
  // The table frames of the "Tabelle" page load their statements and open here.
  virtual void OpenTable() {}

  // Writes the pending changes; a refusal raises (a refused delete brings the row back).
  void ApplyMain();
  void CancelMain();
  // The delete action: the guards, the confirmation, the delete written at once.
  void DeleteMain();
  // New rows take their key from Generator when they are written.
  void UseNewIds();
  qint64 GenerateId(const QString &generator);

  // The search window over a statement: the chosen key, -1 when none. With
  // `ask`, a key chosen puts the frame into edit.
  qint64 ShowSearch(const QString &sql, qint64 currentId, TfmZqSearch *search, bool ask);
  // The text the search window gets: the statement up to its ORDER BY (and
  // up to "WHERE ##WHERE##"), then " ORDER BY ##ORDERBY##".
  static QString SearchText(const QString &sql);

  // Every field gets the flags and is no longer required; the first field,
  // the key, is written and searched by (in update, in where, key).
  static void SetProviderFlags(TZqClientDataSet &ds, int flags);
  // Amount fields show "#,##0.00", and nothing for 0.
  static void SetCurrencyFormat(TZqClientDataSet &ds);
  // The text of an amount field: its display format ("#,##0.00" when it has
  // none), and nothing for 0 or null.
  static QString GetTestoImporto(const TZqField *field);
  // The typed text without thousands separators; empty clears the field.
  static void NoThousandsSetText(TZqField *field, const QString &text);
  // A key field: flagged as key, or the first field of the dataset.
  static bool IsKeyField(TZqField *field);

protected:
  TZqQueryCollection *xqcMain;
  TZqDataSource *dsMain;
  QAction *acDuplica;

private:
  void beforeDelete(TZqClientDataSet &ds);
  bool m_deferApply = false;
};

// The text of the framework's delete confirmation.
QString zunDeleteConfirmText();
