#pragma once
// "Acquisizione da": whether a new form is filled from payment orders (the
// advised choice) or from settlements.

#include "ZqOkCancDlg.h"

class QRadioButton;

class TfmZunF24ScegliOrigine : public TfmZqOkCancDlg {
  Q_OBJECT
public:
  explicit TfmZunF24ScegliOrigine(QWidget *parent = nullptr);
  // True on OK, daMandati for the first choice.
  static bool Scegli(bool &daMandati);

  QRadioButton *rbMandati, *rbLiquidazioni;
};
