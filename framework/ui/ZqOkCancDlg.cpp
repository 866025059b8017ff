#include "ZqOkCancDlg.h"
#include "ZqApplication.h"
#include "ZqEditLimit.h"

#include <QPushButton>

TfmZqOkCancDlg::TfmZqOkCancDlg(QWidget *parent) : TfmZqDialog(parent) {
  m_ok = AddButton(QStringLiteral("OK"));
  m_cancel = AddButton(QStringLiteral("Annulla"));
  connect(m_ok, &QPushButton::clicked, this, [this] {
    // A refusal or a failure of the work behind "OK" is shown here and the
    // dialog stays open: nothing may leave the click's handler. A text longer
    // than its edit takes is refused before the dialog's own checks.
    try {
      if (zqCheckEditLimits(this) && CanAccept())
        accept();
    } catch (...) {
      zqShowException(std::current_exception());
    }
  });
  connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}
