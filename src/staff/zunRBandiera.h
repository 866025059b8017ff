#pragma once
// The grid cells of a 0/1 flag on the payroll record pages: no text, a tick
// when set, no editor (space or a double click flips the value).

#include <QStyledItemDelegate>

class TZunBandieraDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QString displayText(const QVariant &value, const QLocale &) const override {
    return value.toInt() == 1 ? QStringLiteral("\u2714") : QString();
  }
  void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    option->displayAlignment = Qt::AlignCenter;
  }
  QWidget *createEditor(QWidget *, const QStyleOptionViewItem &, const QModelIndex &) const override { return nullptr; }
};
