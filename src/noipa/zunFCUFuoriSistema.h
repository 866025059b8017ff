#pragma once
// "Accessori fuori sistema": the outside-system files of the year above, the
// accessory rows of the current file below.

#include "zunFCUMasterDettaglio.h"

class TfrZunCUFuoriSistema;
class TfrZunCuFSAcc;

class TfmZunCuFuoriSistema : public TfmZunCUMasterDettaglio {
  Q_OBJECT
public:
  explicit TfmZunCuFuoriSistema(QWidget *parent = nullptr);
  static void Register();

  TfrZunCUFuoriSistema *frZunCUFuoriSistema;
  TfrZunCuFSAcc *frZunCuFSAcc;

protected:
  void ApriElenco() override;
  void MostraDettaglio(bool force) override;
  void ChiudiFrame() override;
};

// The windows the outside-system module opens during a job: the wizard, the
// check-list, the taxable-amount dialog and the file description.
void zunInstallCuFuoriSistemaDialoghi();
