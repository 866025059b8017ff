#pragma once
// A Qt item model over a client dataset, for grids: one row per visible
// record in the cursor's order, one column per visible field. Cells show the
// field's display text; edits go through the dataset (Edit, the field's value,
// and the post that the next move of the cursor makes), so its events and
// checks apply. The model follows the dataset through its signals.

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>
#include <QVector>

class TZqClientDataSet;

class TZqDataSetModel : public QAbstractTableModel {
  Q_OBJECT
public:
  explicit TZqDataSetModel(TZqClientDataSet *dataSet, QObject *parent = nullptr);

  TZqClientDataSet *DataSet() const { return m_ds; }
  // The field shown in a column, -1 for none.
  int FieldOfColumn(int column) const;
  int ColumnOfField(int fieldIndex) const;
  // The visible fields named here come first, in this order; the others
  // follow in the dataset's order. Kept across reopenings and resets.
  void SetColumnOrder(const QStringList &fields);
  // The row of the dataset's current record, -1 when none.
  int CurrentRow() const;

  int rowCount(const QModelIndex &parent = QModelIndex()) const override;
  int columnCount(const QModelIndex &parent = QModelIndex()) const override;
  QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex &index) const override;
  // Why the last setData was refused (the field's own message), empty when it
  // was taken; a view that commits a typed cell tells the user this.
  const QString &LastRefusal() const { return m_refusal; }
  void ForgetRefusal() { m_refusal.clear(); }

signals:
  void currentRowChanged(int row);

private:
  void refreshColumns();
  QVector<int> visibleColumns() const;
  int shownRows() const;
  // The stored row shown at a model row (a record being inserted takes a row of its own).
  int storedRow(int row, bool &inserting) const;
  void onDataChanged();
  void onStateChanged();

  TZqClientDataSet *m_ds;
  QVector<int> m_columns; // field index per column
  QStringList m_order;    // fields shown first, in this order
  int m_rows = 0;
  QString m_refusal;
};
