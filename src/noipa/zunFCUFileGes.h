#pragma once
// "Gestione file NoiPA (Competenze Accessorie)": the files of the year above,
// the rows of the current file below.

#include "ZqChildDBDA.h"

class TfrZunCUFileGes;
class TfrzunCURigheFile;

class TfmZunCUFileGes : public TfmZqChildDBDA {
  Q_OBJECT
public:
  explicit TfmZunCUFileGes(QWidget *parent = nullptr);
  static void Register();

  TfrZunCUFileGes *frZunCUFileGes;
  TfrzunCURigheFile *frzunCURigheFile;

protected:
  void showEvent(QShowEvent *event) override;
  void FormClose() override;

private:
  void MostraRighe(bool force);
  bool m_aperto = false;
};
