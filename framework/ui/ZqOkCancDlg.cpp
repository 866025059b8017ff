#include "ZqOkCancDlg.h"

#include <QPushButton>

TfmZqOkCancDlg::TfmZqOkCancDlg(QWidget *parent) : TfmZqDialog(parent) {
  m_ok = AddButton(QStringLiteral("OK"));
  m_ok->setDefault(true);
  m_cancel = AddButton(QStringLiteral("Annulla"));
  connect(m_ok, &QPushButton::clicked, this, [this] {
    if (CanAccept())
      accept();
  });
  connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}
