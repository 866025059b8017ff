#pragma once
// The withholdings worksheet of a variation: its withholding lines, read-only
// until "Modifica manuale" is ticked. The accessory worksheet shares this grid
// and adds its totals; the basic-pay one marks each line written by hand so
// that the calculation keeps it.

#include "ZunRDBES.h"

class QCheckBox;
class QHBoxLayout;
class QLabel;
class TZqDBGrid;

class TfrZunVarmVarr : public TfrZunDBES {
  Q_OBJECT
public:
  explicit TfrZunVarmVarr(QWidget *parent = nullptr);
  ~TfrZunVarmVarr() override;

  // The basic-pay worksheet: the variation's lines of the fundamental
  // withholding types; the box ticked (and locked) when a line is manual.
  void OpenVarr(int varmId);
  // Ticking "Modifica manuale" makes the grid editable.
  virtual void SetModificaManuale(bool on);
  int IVARMID = 0;

  TZqDBGrid *grDati;
  QCheckBox *chModificaManuale;
  QLabel *laNota;

protected:
  // Opens the lines of the variation that `condition` admits, with the grid's
  // columns and formats.
  void ApriLinee(int varmId, const QString &condition);
  // Writes a changed line; the basic-pay one marks it as manual.
  virtual void SalvaRiga(TZqClientDataSet &delta);
  // The row under the grid: the box, and what a worksheet adds beside it.
  QHBoxLayout *m_piede;
};
