#pragma once
// "Gestione file NoiPA (Compensi Vari)": the Compensi Vari files of the year
// with their send state, through the shared file frame on the Compensi Vari
// module; and "Disponibilità fondi NoiPA (Compensi Vari)", the basic-pay funds.

#include "zunFCUMasterDettaglio.h"
#include "zunFCuFondi.h"
#include "zunRCvContrattiFile.h"

class TfrZunCUFileGes;

class TfmZunCvFileGes : public TfmZunCUMasterDettaglio {
  Q_OBJECT
public:
  explicit TfmZunCvFileGes(QWidget *parent = nullptr);
  static void Register();

  TfrZunCUFileGes *frZunCUFileGes;
  TfrzunCvContrattiFile *frzunCvContrattiFile;

protected:
  void ApriElenco() override;
  void MostraDettaglio(bool force) override;
  void ChiudiFrame() override;
};

class TfmZunCvFondi : public TfmZunCuFondi {
  Q_OBJECT
public:
  explicit TfmZunCvFondi(QWidget *parent = nullptr);
  static void Register();
};
