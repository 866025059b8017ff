#pragma once
// "Parametri" of the F24 EP-only mode: the folder of the F24 program, kept in
// the current financial year's parameter row.

#include "ZqOkCancDlg.h"

class QLineEdit;

class TfmVubParam : public TfmZqOkCancDlg {
  Q_OBJECT
public:
  explicit TfmVubParam(QWidget *parent = nullptr);
  QLineEdit *edCartella;

protected:
  void showEvent(QShowEvent *event) override;
  bool CanAccept() override;

private:
  int anfId() const;
};
