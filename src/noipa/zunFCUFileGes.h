#pragma once
// "Gestione file NoiPA (Competenze Accessorie)": the files of the year above,
// the rows of the current file below.

#include "zunFCUMasterDettaglio.h"

class TfrZunCUFileGes;
class TfrzunCURigheFile;

class TfmZunCUFileGes : public TfmZunCUMasterDettaglio {
  Q_OBJECT
public:
  explicit TfmZunCUFileGes(QWidget *parent = nullptr);
  static void Register();

  TfrZunCUFileGes *frZunCUFileGes;
  TfrzunCURigheFile *frzunCURigheFile;

protected:
  void ApriElenco() override;
  void MostraDettaglio(bool force) override;
  void ChiudiFrame() override;
};
