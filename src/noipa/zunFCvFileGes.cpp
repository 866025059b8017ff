#include "zunFCvFileGes.h"
#include "ZqClassRegistry.h"
#include "ZqDataSource.h"
#include "ZqQueryCollection.h"
#include "ZunMCv.h"
#include "zunRCUFileGes.h"

TfmZunCvFileGes::TfmZunCvFileGes(QWidget *parent)
    : TfmZunCUMasterDettaglio(QStringLiteral("fmZunCvFileGes"), QStringLiteral("Gestione file NoiPA (Compensi Vari)"),
                              parent) {
  frZunCUFileGes = new TfrZunCUFileGes(Divisore());
  frzunCvContrattiFile = new TfrzunCvContrattiFile(Divisore());
  Componi(frZunCUFileGes, frzunCvContrattiFile);
  resize(1000, 600);
  SeguiCursore(frZunCUFileGes->MainSource());
  connect(frZunCUFileGes, &TfrZunCUFileGes::statoCambiato, this, [this] { MostraDettaglio(true); });
}

void TfmZunCvFileGes::MostraDettaglio(bool force) {
  TZqQueryCollection *files = frZunCUFileGes->MainDataSet();
  // An emptied list shows no contracts (key 0 matches no file).
  const int id = files->Active() && !files->IsEmpty() ? files->FieldByName(QStringLiteral("ICVFID"))->AsInteger() : 0;
  frzunCvContrattiFile->OpenMain(QStringLiteral("ICVFID"), id, force);
}

void TfmZunCvFileGes::Register() {
  zqRegisterClass(QStringLiteral("TfmZunCvFileGes"), [](QWidget *p) { return new TfmZunCvFileGes(p); });
}

void TfmZunCvFileGes::ApriElenco() {
  frZunCUFileGes->SetModulo(dmZUnCv);
}

void TfmZunCvFileGes::ChiudiFrame() {
  frZunCUFileGes->MainDataSet()->Close();
  frzunCvContrattiFile->CloseMain();
}

TfmZunCvFondi::TfmZunCvFondi(QWidget *parent) : TfmZunCuFondi(dmZUnCv, parent) {
  setObjectName(QStringLiteral("fmZunCvFondi"));
  setWindowTitle(QStringLiteral("Disponibilità fondi NoiPA (Compensi Vari)"));
}

void TfmZunCvFondi::Register() {
  zqRegisterClass(QStringLiteral("TfmZunCvFondi"), [](QWidget *parent) { return new TfmZunCvFondi(parent); });
}
