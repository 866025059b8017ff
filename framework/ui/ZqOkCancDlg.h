#pragma once
// A dialog confirmed with "OK" or dropped with "Annulla". "OK" accepts only when
// CanAccept agrees; an exception raised there is shown through the application's
// error handler (never thrown on through the click) and the dialog stays open.
// An edit given a limit (zqSetEditLimit) whose text is longer is refused first,
// by its caption, and keeps the focus.

#include "ZqDialog.h"

class TfmZqOkCancDlg : public TfmZqDialog {
  Q_OBJECT
public:
  explicit TfmZqOkCancDlg(QWidget *parent = nullptr);
  QPushButton *OkButton() const { return m_ok; }
  QPushButton *CancelButton() const { return m_cancel; }

protected:
  virtual bool CanAccept() { return true; }

private:
  QPushButton *m_ok;
  QPushButton *m_cancel;
};
