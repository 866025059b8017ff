#pragma once
// "Contratti": the employment list above, the Compensi Vari contracts of the
// chosen person below. While a contract is being edited the person cannot
// change.

#include "zunFCUMasterDettaglio.h"

class TfrZunAcomGrid;
class TfrzunCvContratti;

class TfmZunCvcAcomGrid : public TfmZunCUMasterDettaglio {
  Q_OBJECT
public:
  explicit TfmZunCvcAcomGrid(QWidget *parent = nullptr);
  static void Register();

  TfrZunAcomGrid *frZunAcomGrid;
  TfrzunCvContratti *frzunCvContratti;

protected:
  bool event(QEvent *e) override;
  void ApriElenco() override;
  void MostraDettaglio(bool force) override;
  void ChiudiFrame() override;
};
