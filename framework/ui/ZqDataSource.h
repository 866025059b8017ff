#pragma once
// The link between a dataset and the controls that show and edit it. Its state
// (0 browse, 1 insert, 2 edit) follows the dataset's, and the controls read
// their values through it and write them through it.
//
// Two ways of writing:
//   - the dataset writes each post itself (a query collection that applies at
//     once): the source's state is the dataset's;
//   - the source decides (KeepEditState): once the dataset inserts or edits,
//     the source stays in insert or edit while the user moves between records,
//     until its Post writes every change to the database, or its Cancel drops
//     them.
// A source with a fixed row shows that row of the dataset instead of the
// current record (the panels of a control grid); writing through it first
// moves the dataset to that row.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <functional>

#include "ZqDataSet.h"

class TZqField;
class TZqDataControl;

class TZqDataSource : public QObject {
  Q_OBJECT
public:
  enum State { dsBrowse = 0, dsInsert = 1, dsEdit = 2 };

  explicit TZqDataSource(QObject *parent = nullptr);
  ~TZqDataSource() override;

  TZqClientDataSet *DataSet() const { return m_ds; }
  void SetDataSet(TZqClientDataSet *ds);

  int State() const { return m_state; }
  // Sets the state; listeners hear of it when it changed.
  void SetState(int state);
  bool IsEditing() const { return m_state == dsInsert || m_state == dsEdit; }
  bool Posting() const { return m_posting; }

  bool KeepEditState = false;
  // Editing a control puts the dataset into edit.
  bool AutoEdit = true;
  bool ReadOnly = false;

  void Edit();
  void Insert();
  void Append();
  // The controls write what they hold, the update handler runs, the dataset
  // posts; when the source keeps its own state, the dataset's changes are
  // then applied to the database.
  void Post();
  void Cancel();
  void Delete();

  // Called by Post before the dataset posts (the frame's update handler).
  std::function<void(TZqDataSource &)> OnUpdateData;
  // Called when the dataset's state changed, before the source follows it.
  std::function<void(TZqDataSource &)> OnStateChange;

  // ---- what controls use
  // A fixed row counts the rows as a grid shows them: a record being
  // inserted has a row of its own (the dataset's InsertRow) and the rows after
  // it move one down.
  int FixedRow() const { return m_row; }
  void SetFixedRow(int row);
  // The row shown as current: the record being inserted, else the cursor's.
  static int CurrentViewRow(const TZqClientDataSet &ds);
  // The stored record of a shown row (-1 for the record being inserted).
  static int StoredRow(const TZqClientDataSet &ds, int viewRow);
  bool Active() const;
  TZqField *Field(const QString &name) const;
  QVariant Value(const QString &field) const;
  QString DisplayText(const QString &field) const;
  // Puts the dataset where a control can write (its row, in edit); false when it cannot.
  bool BeginWrite();
  void SetValue(const QString &field, const QVariant &value);

  void AddControl(TZqDataControl *control);
  void RemoveControl(TZqDataControl *control);
  QList<TZqDataControl *> Controls() const { return m_controls; }
  // The controls write the text they hold into their fields.
  void UpdateRecord();

signals:
  void stateChanged();
  void dataChanged(); // values or records changed: controls show them again
  void cursorMoved();

private:
  void followDataSet();
  QPointer<TZqClientDataSet> m_ds;
  QList<QMetaObject::Connection> m_links;
  QList<TZqDataControl *> m_controls;
  int m_state = dsBrowse;
  int m_row = -1;
  bool m_posting = false;
};

// What every data-aware control gives its source.
class TZqDataControl {
public:
  virtual ~TZqDataControl();
  TZqDataSource *DataSource() const { return m_source; }
  void SetDataSource(TZqDataSource *source);
  QString DataField() const { return m_field; }
  void SetDataField(const QString &field);

  // Shows the field's value again.
  virtual void Refresh() = 0;
  // Writes a pending text into the field (before a post).
  virtual void UpdateRecord() {}
  // Whether the value shown is one the field can take; `message` says why not
  // when the control has its own words for it.
  virtual bool IsValueValid(QString *message = nullptr) const {
    Q_UNUSED(message);
    return true;
  }
  virtual QWidget *Widget() = 0;

protected:
  bool CanWrite() const;
  // The field's name in messages: its display label, else its name.
  QString FieldLabel() const;

  // For the controls the user types into; `pending`: a typed text waits to be
  // written, `refreshing`: the control is setting its own text.
  // At the start of Refresh: true when the control is left as it is (it is
  // setting its own text, or a typed text waits while its record is being
  // edited); otherwise what was typed is dropped.
  bool KeepsTypedText(bool refreshing, bool &pending) const;
  // At the first keystroke: puts the record into edit, `whileEditing` running
  // with `refreshing` set once it is (to put back what the user typed). False,
  // with nothing pending, when the field cannot be written: the control shows
  // the field again.
  bool BeginTyping(bool &pending, bool &refreshing, const std::function<void()> &whileEditing = {});
  // Leaves the source without showing anything again: for destructors, where
  // the widget is already partly gone.
  void DetachDataSource();

private:
  QPointer<TZqDataSource> m_source;
  QString m_field;
};
