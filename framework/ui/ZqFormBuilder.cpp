#include "ZqFormBuilder.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

TZqFormBuilder::TZqFormBuilder(QWidget *parent) {
  m_layout = qobject_cast<QVBoxLayout *>(parent->layout());
  if (!m_layout)
    m_layout = new QVBoxLayout(parent);
}

TZqFormBuilder::TZqFormBuilder(QBoxLayout *layout) {
  m_layout = qobject_cast<QVBoxLayout *>(layout);
  if (!m_layout) {
    m_layout = new QVBoxLayout;
    layout->addLayout(m_layout);
  }
}

TZqFormBuilder &TZqFormBuilder::Field(const QString &label, QWidget *field) {
  if (!m_form) {
    m_form = new QFormLayout;
    m_form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    m_layout->addLayout(m_form);
  }
  m_form->addRow(label, field);
  return *this;
}

TZqFormBuilder &TZqFormBuilder::Add(QWidget *widget, int stretch) {
  m_form = nullptr;
  m_layout->addWidget(widget, stretch);
  return *this;
}

QHBoxLayout *TZqFormBuilder::Row(const QList<QWidget *> &widgets) {
  m_form = nullptr;
  auto *row = new QHBoxLayout;
  QLabel *caption = nullptr;
  for (QWidget *w : widgets) {
    if (w)
      row->addWidget(w);
    else
      row->addStretch();
    // A caption names the control after it, so that a message about that
    // control's value names what the office reads, not the field behind it.
    auto *label = qobject_cast<QLabel *>(w);
    if (!label && caption && w && w->focusPolicy() != Qt::NoFocus && !caption->buddy())
      caption->setBuddy(w);
    caption = label;
  }
  m_layout->addLayout(row);
  return row;
}

QHBoxLayout *TZqFormBuilder::Buttons(const QList<QPushButton *> &buttons) {
  m_form = nullptr;
  auto *row = new QHBoxLayout;
  row->addStretch();
  for (QPushButton *b : buttons)
    row->addWidget(b);
  m_layout->addLayout(row);
  return row;
}

QLabel *TZqFormBuilder::Title(const QString &text) {
  auto *l = new QLabel(text);
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  Add(l);
  return l;
}

TZqFormBuilder &TZqFormBuilder::Stretch() {
  m_form = nullptr;
  m_layout->addStretch();
  return *this;
}
