#pragma once
// A yes/no column of a grid shown as a tick box, not as its stored 0 or 1:
// ticked for any value other than 0 (and not empty). Where the grid may
// change the value, a click on the box or the space bar turns it over (0 to 1
// and back), as the office does with a check box; no text editor opens on it.

#include <QStyledItemDelegate>

class TZqTickDelegate : public QStyledItemDelegate {
  Q_OBJECT
public:
  // `turns`: a click or the space bar turns the value over, where the cell is
  // editable; false for a grid whose window turns it by its own rule.
  explicit TZqTickDelegate(QObject *parent = nullptr, bool turns = true);

  static bool IsTicked(const QVariant &value);

  void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
  QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
  QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
  bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

protected:
  void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
  bool m_turns;
};
