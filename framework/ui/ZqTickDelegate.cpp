#include "ZqTickDelegate.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

TZqTickDelegate::TZqTickDelegate(QObject *parent, bool turns) : QStyledItemDelegate(parent), m_turns(turns) {}

bool TZqTickDelegate::IsTicked(const QVariant &value) {
  if (!value.isValid() || value.isNull())
    return false;
  if (value.metaType().id() == QMetaType::QString) {
    const QString text = value.toString().trimmed();
    return !text.isEmpty() && text != QLatin1String("0");
  }
  return value.toLongLong() != 0 || value.toBool();
}

void TZqTickDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  // The box alone, in the middle of the cell: the stored code says nothing to the office.
  option->text.clear();
  option->features |= QStyleOptionViewItem::HasCheckIndicator;
  option->checkState = IsTicked(index.data(Qt::EditRole)) ? Qt::Checked : Qt::Unchecked;
  option->displayAlignment = Qt::AlignCenter;
}

void TZqTickDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const {
  QStyleOptionViewItem o(option);
  initStyleOption(&o, index);
  const QWidget *widget = o.widget;
  QStyle *style = widget ? widget->style() : QApplication::style();
  // The cell's background and selection first, then the box centred in it.
  QStyleOptionViewItem back(o);
  back.features &= ~QStyleOptionViewItem::HasCheckIndicator;
  style->drawControl(QStyle::CE_ItemViewItem, &back, painter, widget);
  QStyleOptionViewItem box(o);
  const QRect check = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &o, widget);
  box.rect = QStyle::alignedRect(o.direction, Qt::AlignCenter, check.size(), o.rect);
  box.state = box.state & ~QStyle::State_HasFocus;
  box.state |= o.checkState == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
  style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, widget);
}

QSize TZqTickDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const {
  QStyleOptionViewItem o(option);
  initStyleOption(&o, index);
  const QWidget *widget = o.widget;
  QStyle *style = widget ? widget->style() : QApplication::style();
  const QRect check = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &o, widget);
  return QSize(check.width() + 8, qMax(check.height() + 2, QStyledItemDelegate::sizeHint(option, index).height()));
}

QWidget *TZqTickDelegate::createEditor(QWidget *, const QStyleOptionViewItem &, const QModelIndex &) const {
  return nullptr;
}

bool TZqTickDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                  const QModelIndex &index) {
  if (!m_turns || !model || !(index.flags() & Qt::ItemIsEditable))
    return false;
  switch (event->type()) {
  case QEvent::MouseButtonRelease: {
    const auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() != Qt::LeftButton || !option.rect.contains(mouse->position().toPoint()))
      return false;
    break;
  }
  case QEvent::MouseButtonDblClick:
    // The first click of the two turned it already.
    return true;
  case QEvent::KeyPress: {
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key != Qt::Key_Space && key != Qt::Key_Select)
      return false;
    break;
  }
  default:
    return false;
  }
  return model->setData(index, IsTicked(index.data(Qt::EditRole)) ? 0 : 1, Qt::EditRole);
}
