#pragma once
// "Nuova colonna" of a CCNL table: an item of the window's kind with the
// seniority band it covers (from and to, in years; 99 without an upper
// limit) and, for the IIS, its percentage. Two columns of the same item never
// cover the same year of seniority.

#include "ZqOkCancDlg.h"

class QComboBox;
class QDoubleSpinBox;
class QSpinBox;

class TfmZunCCNLColonna : public TfmZqOkCancDlg {
  Q_OBJECT
public:
  TfmZunCCNLColonna(int tabella, int tipo, QWidget *parent = nullptr);
  QComboBox *cbVoce;
  QSpinBox *sbDa;
  QSpinBox *sbA;
  QDoubleSpinBox *sbPerc;
  // The column created (false before OK).
  bool Creata() const { return m_creata; }

  // Shows the dialog; true when a column was created.
  static bool Execute(int tabella, int tipo, QWidget *parent);
  // The checks and the creation.
  static void CreaColonna(int tabella, int voce, int da, int a, double perc);

protected:
  bool CanAccept() override;

private:
  int m_tabella;
  bool m_creata = false;
};
