#pragma once
// "Gestione file NoiPA (Compensi Vari)": the Compensi Vari files of the year
// with their send state, through the shared file frame on the Compensi Vari
// module; and "Disponibilità fondi NoiPA (Compensi Vari)", the basic-pay funds.

#include "ZqChildDBDA.h"
#include "zunFCuFondi.h"
#include "zunRCvContrattiFile.h"

class TfrZunCUFileGes;

class TfmZunCvFileGes : public TfmZqChildDBDA {
  Q_OBJECT
public:
  explicit TfmZunCvFileGes(QWidget *parent = nullptr);
  static void Register();

  TfrZunCUFileGes *frZunCUFileGes;
  TfrzunCvContrattiFile *frzunCvContrattiFile;

protected:
  void showEvent(QShowEvent *event) override;
  void FormClose() override;

private:
  void MostraContratti(bool force);
  bool m_aperto = false;
};

class TfmZunCvFondi : public TfmZunCuFondi {
  Q_OBJECT
public:
  explicit TfmZunCvFondi(QWidget *parent = nullptr);
  static void Register();
};
