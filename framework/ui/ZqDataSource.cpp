#include "ZqDataSource.h"
#include "ZqDataSet.h"
#include "ZqEditLimit.h"
#include "ZqExceptions.h"
#include "ZqQueryCollection.h"

#include <QWidget>

TZqDataSource::TZqDataSource(QObject *parent) : QObject(parent) {
  // The controls show the record again whenever it may have changed.
  connect(this, &TZqDataSource::dataChanged, this, [this] {
    const QList<TZqDataControl *> controls = m_controls;
    for (TZqDataControl *c : controls)
      if (m_controls.contains(c))
        c->Refresh();
  });
}

TZqDataSource::~TZqDataSource() {
  for (TZqDataControl *c : std::as_const(m_controls))
    if (c->DataSource() == this)
      c->SetDataSource(nullptr);
}

void TZqDataSource::SetDataSet(TZqClientDataSet *ds) {
  for (const QMetaObject::Connection &c : std::as_const(m_links))
    disconnect(c);
  m_links.clear();
  m_ds = ds;
  if (ds) {
    m_links << connect(ds, &TZqClientDataSet::stateChanged, this, &TZqDataSource::followDataSet);
    m_links << connect(ds, &TZqClientDataSet::dataChanged, this, &TZqDataSource::dataChanged);
    m_links << connect(ds, &TZqClientDataSet::cursorMoved, this, [this] {
      emit cursorMoved();
      emit dataChanged();
    });
    // A dataset that goes (its frame is being destroyed) is only forgotten:
    // nothing is told to listeners that may be going too.
    m_links << connect(ds, &QObject::destroyed, this, [this] {
      for (const QMetaObject::Connection &c : std::as_const(m_links))
        disconnect(c);
      m_links.clear();
      m_ds = nullptr;
      m_state = dsBrowse;
    });
  }
  followDataSet();
  emit dataChanged();
}

void TZqDataSource::SetState(int state) {
  if (state == m_state)
    return;
  m_state = state;
  emit stateChanged();
}

void TZqDataSource::followDataSet() {
  if (OnStateChange)
    OnStateChange(*this);
  const TZqDataSetState s = m_ds ? m_ds->State() : TZqDataSetState::Inactive;
  if (s == TZqDataSetState::Insert)
    SetState(dsInsert);
  else if (s == TZqDataSetState::Edit)
    SetState(m_state == dsInsert && KeepEditState ? dsInsert : dsEdit);
  else if (!KeepEditState || s == TZqDataSetState::Inactive)
    SetState(dsBrowse);
  emit dataChanged();
}

bool TZqDataSource::Active() const {
  return m_ds && m_ds->Active();
}

void TZqDataSource::SetFixedRow(int row) {
  m_row = row;
  emit dataChanged();
}

int TZqDataSource::CurrentViewRow(const TZqClientDataSet &ds) {
  const int ins = ds.InsertRow();
  return ins >= 0 ? ins : ds.RecNo() - 1;
}

int TZqDataSource::StoredRow(const TZqClientDataSet &ds, int viewRow) {
  const int ins = ds.InsertRow();
  if (ins < 0 || viewRow < ins)
    return viewRow;
  return viewRow == ins ? -1 : viewRow - 1;
}

TZqField *TZqDataSource::Field(const QString &name) const {
  return m_ds ? m_ds->FindField(name) : nullptr;
}

QVariant TZqDataSource::Value(const QString &field) const {
  if (!Active())
    return QVariant();
  const int i = m_ds->FieldIndex(field);
  if (i < 0)
    return QVariant();
  if (m_row >= 0) {
    // The current record of the dataset is read from its edit buffer.
    if (m_row == CurrentViewRow(*m_ds) && m_ds->State() != TZqDataSetState::Browse)
      return m_ds->Fields(i)->Value();
    const int stored = StoredRow(*m_ds, m_row);
    return stored >= 0 && stored < m_ds->RecordCount() ? m_ds->ValueAt(stored, i) : QVariant();
  }
  if (m_ds->IsEmpty())
    return QVariant();
  return m_ds->Fields(i)->Value();
}

QString TZqDataSource::DisplayText(const QString &field) const {
  if (!Active())
    return QString();
  const int i = m_ds->FieldIndex(field);
  if (i < 0)
    return QString();
  if (m_row >= 0 && !(m_row == CurrentViewRow(*m_ds) && m_ds->State() != TZqDataSetState::Browse)) {
    const int stored = StoredRow(*m_ds, m_row);
    return stored >= 0 && stored < m_ds->RecordCount() ? m_ds->DisplayTextAt(stored, i) : QString();
  }
  if (m_ds->IsEmpty())
    return QString();
  return m_ds->Fields(i)->DisplayText();
}

bool TZqDataSource::BeginWrite() {
  if (!Active() || ReadOnly || m_ds->ReadOnly())
    return false;
  if (m_row >= 0 && m_row != CurrentViewRow(*m_ds)) {
    const int stored = StoredRow(*m_ds, m_row);
    if (stored < 0 || stored >= m_ds->RecordCount())
      return false;
    m_ds->SetRecNo(stored + 1);
  }
  if (m_ds->State() == TZqDataSetState::Browse) {
    if (!AutoEdit)
      return false;
    m_ds->Edit();
  }
  return true;
}

void TZqDataSource::SetValue(const QString &field, const QVariant &value) {
  if (!BeginWrite())
    return;
  m_ds->FieldByName(field)->SetValue(value);
}

void TZqDataSource::Edit() {
  if (!Active())
    return;
  m_ds->Edit();
  if (KeepEditState && m_state == dsBrowse)
    SetState(dsEdit);
}

void TZqDataSource::Insert() {
  if (Active())
    m_ds->Insert();
}

void TZqDataSource::Append() {
  if (Active())
    m_ds->Append();
}

void TZqDataSource::UpdateRecord() {
  for (TZqDataControl *c : std::as_const(m_controls))
    c->UpdateRecord();
}

void TZqDataSource::Post() {
  if (!Active())
    return;
  m_posting = true;
  struct Reset {
    bool &flag;
    ~Reset() { flag = false; }
  } reset{m_posting};
  UpdateRecord();
  if (OnUpdateData)
    OnUpdateData(*this);
  m_ds->Post();
  if (KeepEditState) {
    if (auto *qc = qobject_cast<TZqQueryCollection *>(m_ds.data()); qc && !qc->AutoApply && qc->ChangeCount() > 0)
      qc->ApplyUpdates();
    SetState(dsBrowse);
  }
}

void TZqDataSource::Cancel() {
  if (!Active())
    return;
  m_ds->Cancel();
  if (KeepEditState) {
    if (m_ds->ChangeCount() > 0)
      m_ds->CancelUpdates();
    SetState(dsBrowse);
  }
  emit dataChanged();
}

void TZqDataSource::Delete() {
  if (!Active())
    return;
  m_ds->Delete();
  // A source that writes the changes itself writes a deletion at once: a
  // deleted record must not wait, unseen, for a later confirmation.
  if (KeepEditState)
    if (auto *qc = qobject_cast<TZqQueryCollection *>(m_ds.data()); qc && !qc->AutoApply && qc->ChangeCount() > 0) {
      try {
        qc->ApplyUpdates();
      } catch (...) {
        qc->CancelUpdates();
        throw;
      }
    }
}

void TZqDataSource::AddControl(TZqDataControl *control) {
  if (!m_controls.contains(control))
    m_controls << control;
}

void TZqDataSource::RemoveControl(TZqDataControl *control) {
  m_controls.removeAll(control);
}

// ---- controls

TZqDataControl::~TZqDataControl() {
  if (m_source)
    m_source->RemoveControl(this);
}

void TZqDataControl::SetDataSource(TZqDataSource *source) {
  if (m_source == source)
    return;
  if (m_source)
    m_source->RemoveControl(this);
  m_source = source;
  if (source)
    source->AddControl(this);
  Refresh();
}

void TZqDataControl::DetachDataSource() {
  if (m_source)
    m_source->RemoveControl(this);
  m_source = nullptr;
}

void TZqDataControl::SetDataField(const QString &field) {
  m_field = field;
  Refresh();
}

bool TZqDataControl::CanWrite() const {
  return m_source && m_source->Active() && !m_source->ReadOnly && !m_field.isEmpty() && m_source->Field(m_field) &&
         !m_source->Field(m_field)->Def().readOnly;
}

QString TZqDataControl::FieldLabel() const {
  TZqField *f = m_source ? m_source->Field(m_field) : nullptr;
  if (f && !f->Def().displayLabel.isEmpty())
    return f->Def().displayLabel;
  // The caption the office reads beside the control, never the column's name.
  if (const QString caption = zqControlCaption(const_cast<TZqDataControl *>(this)->Widget()); !caption.isEmpty())
    return caption;
  return m_field;
}

bool TZqDataControl::KeepsTypedText(bool refreshing, bool &pending) const {
  if (refreshing)
    return true;
  if (pending && m_source && m_source->DataSet() && m_source->DataSet()->State() != TZqDataSetState::Browse)
    return true;
  pending = false;
  return false;
}

bool TZqDataControl::BeginTyping(bool &pending, bool &refreshing, const std::function<void()> &whileEditing) {
  if (!CanWrite())
    return false;
  pending = true;
  refreshing = true;
  const bool ok = m_source->BeginWrite();
  if (ok && whileEditing)
    whileEditing();
  refreshing = false;
  if (!ok)
    pending = false;
  return ok;
}
