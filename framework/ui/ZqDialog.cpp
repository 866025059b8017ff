#include "ZqDialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QWidget *makeBody(QDialog *owner) {
  auto *outer = new QVBoxLayout(owner);
  auto *body = new QWidget(owner);
  outer->addWidget(body, 1);
  return body;
}
} // namespace

TfmZqDialog::TfmZqDialog(QWidget *parent)
    : QDialog(parent ? parent : QApplication::activeWindow()), m_body(makeBody(this)), m_form(m_body) {
  setModal(true);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  m_bar = new QHBoxLayout;
  m_bar->addStretch();
  static_cast<QVBoxLayout *>(layout())->addLayout(m_bar);
}

QPushButton *TfmZqDialog::AddButton(const QString &caption) {
  auto *b = new QPushButton(caption, this);
  b->setAutoDefault(false);
  m_bar->addWidget(b);
  return b;
}
