#pragma once
// "Orari/Riduzioni": the periods of a basic-pay variation in a modal dialog;
// "Applica" stores them and recomputes the variation, and the dialog stays
// open when that fails. It opens wide enough for the periods' columns when
// the screen has the room.

#include "ZqOkCancDlg.h"

class TZqClientDataSet;
class TdmZunFondCalcola;
class TfrZunVape;

class TfmZunVape : public TfmZqOkCancDlg {
  Q_OBJECT
public:
  explicit TfmZunVape(QWidget *parent = nullptr);
  ~TfmZunVape() override;
  // True when the periods were applied.
  static bool Execute(TZqClientDataSet &variation, TZqClientDataSet &person, TdmZunFondCalcola &fond);
  // The dialog's width on a screen that wide.
  static int Larghezza(int screenWidth);

  TfrZunVape *frZunVape;

protected:
  bool CanAccept() override;
  void done(int result) override;
  void showEvent(QShowEvent *event) override;
};
