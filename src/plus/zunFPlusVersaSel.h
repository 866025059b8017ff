#pragma once
// "Seleziona liquidazioni": narrows the settlement candidates of a module by
// months (proposed: the month the office is working on, see
// TdmZunPlusVersaBase::MeseDiLavoro), compensation kinds, compensation type,
// payment group and budget item, writes the choice into the module's parameter
// row and, on OK, computes the settlement of every candidate left in the list.

#include "ZqOkCancDlg.h"

#include <QDate>

class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class TdmZunPlusVersaBase;

class TfmZunPlusVersaSel : public TfmZqOkCancDlg {
  Q_OBJECT
public:
  TfmZunPlusVersaSel(TdmZunPlusVersaBase *module, bool piuMesi, QWidget *parent = nullptr);

  // Shows the dialog on the module (its parameter row made by InitParametri);
  // true when closed with OK.
  static bool Execute(TdmZunPlusVersaBase *module, bool piuMesi);

  QComboBox *cbMesiDa, *cbMesiA, *cbCot, *cbGruppi, *cbProgetti;
  QCheckBox *ckFondamentali, *ckAccessori, *ckCollaboratori;
  QProgressBar *pbProgress;
  QLabel *lbProgress;

  // The filter chain from the given step (1 months and kinds, 2 type, 3 group,
  // 4 budget item).
  void Filtra(int passo);

protected:
  bool CanAccept() override;

private:
  void kindToggled(QCheckBox *box, bool on);
  void fill(QComboBox *box, const QString &idField, const QString &textField);
  void scriviParametri();
  void calcola();

  TdmZunPlusVersaBase *m_module;
  QString m_filtri[4];
  bool m_loading = false;
};
