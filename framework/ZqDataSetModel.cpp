#include "ZqDataSetModel.h"
#include "ZqCurrency.h"
#include "ZqDataSet.h"
#include "ZqDataSetData.h"
#include "ZqExceptions.h"
#include "ZqTextCheck.h"

TZqDataSetModel::TZqDataSetModel(TZqClientDataSet *dataSet, QObject *parent)
    : QAbstractTableModel(parent), m_ds(dataSet) {
  refreshColumns();
  m_rows = shownRows();
  connect(m_ds, &TZqClientDataSet::dataChanged, this, &TZqDataSetModel::onDataChanged);
  connect(m_ds, &TZqClientDataSet::stateChanged, this, &TZqDataSetModel::onStateChanged);
  connect(m_ds, &TZqClientDataSet::cursorMoved, this, [this]() { emit currentRowChanged(CurrentRow()); });
}

void TZqDataSetModel::refreshColumns() {
  m_columns = visibleColumns();
}

QVector<int> TZqDataSetModel::visibleColumns() const {
  QVector<int> cols;
  const auto &defs = m_ds->FieldDefs();
  for (const QString &name : m_order)
    for (int i = 0; i < defs.size(); ++i)
      if (defs[i].visible && defs[i].name.compare(name, Qt::CaseInsensitive) == 0 && !cols.contains(i))
        cols << i;
  for (int i = 0; i < defs.size(); ++i)
    if (defs[i].visible && !cols.contains(i))
      cols << i;
  return cols;
}

void TZqDataSetModel::SetColumnOrder(const QStringList &fields) {
  m_order = fields;
  onDataChanged();
}

int TZqDataSetModel::FieldOfColumn(int column) const {
  return column >= 0 && column < m_columns.size() ? m_columns[column] : -1;
}
int TZqDataSetModel::ColumnOfField(int fieldIndex) const {
  return m_columns.indexOf(fieldIndex);
}
int TZqDataSetModel::CurrentRow() const {
  const int inserting = m_ds->InsertRow();
  if (inserting >= 0)
    return inserting;
  return m_ds->Active() && !m_ds->IsEmpty() ? m_ds->RecNo() - 1 : -1;
}

int TZqDataSetModel::shownRows() const {
  return m_ds->RecordCount() + (m_ds->InsertRow() >= 0 ? 1 : 0);
}

int TZqDataSetModel::storedRow(int row, bool &inserting) const {
  const int at = m_ds->InsertRow();
  inserting = at >= 0 && row == at;
  return at >= 0 && row > at ? row - 1 : row;
}

int TZqDataSetModel::rowCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : m_rows;
}
int TZqDataSetModel::columnCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant TZqDataSetModel::data(const QModelIndex &index, int role) const {
  if (!index.isValid() || index.row() >= m_rows)
    return QVariant();
  const int f = FieldOfColumn(index.column());
  if (f < 0)
    return QVariant();
  // A record being inserted shows in its place with what was typed so far.
  bool inserting = false;
  const int row = storedRow(index.row(), inserting);
  switch (role) {
  case Qt::DisplayRole:
    return inserting ? m_ds->Fields(f)->DisplayText() : m_ds->DisplayTextAt(row, f);
  case Qt::EditRole:
    return inserting ? m_ds->Fields(f)->Value() : m_ds->ValueAt(row, f);
  case Qt::TextAlignmentRole: {
    const TZqFieldType t = m_ds->FieldDefs()[f].type;
    const bool number = t == TZqFieldType::Integer || t == TZqFieldType::LargeInt || t == TZqFieldType::Currency ||
                        t == TZqFieldType::Float;
    return QVariant::fromValue(Qt::Alignment((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
  }
  default:
    return QVariant();
  }
}

bool TZqDataSetModel::setData(const QModelIndex &index, const QVariant &value, int role) {
  m_refusal.clear();
  if (role != Qt::EditRole || !index.isValid() || !(flags(index) & Qt::ItemIsEditable))
    return false;
  const int f = FieldOfColumn(index.column());
  try {
    bool inserting = false;
    const int row = storedRow(index.row(), inserting);
    if (!inserting) {
      if (m_ds->RecNo() - 1 != row || m_ds->State() == TZqDataSetState::Insert)
        m_ds->SetRecNo(row + 1); // posts a pending edit of another row
      m_ds->Edit();
    }
    // What the office types or pastes into a cell: control characters are
    // refused, and line breaks too where the field is a line of text.
    const TZqFieldDef &def = m_ds->FieldDefs()[f];
    const QString caption = def.displayLabel.isEmpty() ? def.name : def.displayLabel;
    if (value.metaType().id() == QMetaType::QString)
      if (const QString refused = zqControlCharacterRefusal(caption, value.toString(), def.type != TZqFieldType::Memo);
          !refused.isEmpty())
        throw EZqError(refused);
    if (def.type == TZqFieldType::Currency) {
      // An amount typed in a cell takes the range of the amount edits, and
      // the same words when it is out of it or no amount at all.
      QVariant amount;
      try {
        amount = zqToFieldType(value, def);
      } catch (const EZqError &) {
        throw EZqError(zqAmountRefusal(caption, value.toString()));
      }
      if (amount.isValid() && !zqAmountInEntryRange(amount.value<Currency>()))
        throw EZqError(zqAmountRefusal(caption, value.toString()));
      m_ds->Fields(f)->SetValue(amount);
    } else {
      m_ds->Fields(f)->SetValue(value);
    }
  } catch (const EZqException &e) {
    m_refusal = e.message();
    return false;
  }
  emit dataChanged(index, index);
  return true;
}

QVariant TZqDataSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole)
    return QVariant();
  if (orientation == Qt::Vertical)
    return section + 1;
  const int f = FieldOfColumn(section);
  if (f < 0)
    return QVariant();
  const TZqFieldDef &def = m_ds->FieldDefs()[f];
  return def.displayLabel.isEmpty() ? def.name : def.displayLabel;
}

Qt::ItemFlags TZqDataSetModel::flags(const QModelIndex &index) const {
  if (!index.isValid())
    return Qt::NoItemFlags;
  Qt::ItemFlags fl = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
  const int f = FieldOfColumn(index.column());
  if (f >= 0 && !m_ds->ReadOnly()) {
    const TZqFieldDef &def = m_ds->FieldDefs()[f];
    if (!def.readOnly && !def.calculated)
      fl |= Qt::ItemIsEditable;
  }
  return fl;
}

void TZqDataSetModel::onDataChanged() {
  const int rows = shownRows();
  const QVector<int> cols = visibleColumns();
  if (rows != m_rows || cols != m_columns) {
    beginResetModel();
    m_rows = rows;
    m_columns = cols;
    endResetModel();
    return;
  }
  if (m_rows > 0 && !m_columns.isEmpty())
    emit dataChanged(index(0, 0), index(m_rows - 1, int(m_columns.size()) - 1));
}

void TZqDataSetModel::onStateChanged() {
  onDataChanged();
}
