#include "zunFCUFileGes.h"
#include "ZqClassRegistry.h"
#include "ZqDataSource.h"
#include "ZqQueryCollection.h"
#include "zunMCu.h"
#include "zunRCUFileGes.h"
#include "zunRCURigheFile.h"

TfmZunCUFileGes::TfmZunCUFileGes(QWidget *parent)
    : TfmZunCUMasterDettaglio(QStringLiteral("fmZunCUFileGes"),
                              QStringLiteral("Gestione file NoiPA (Competenze Accessorie)"), parent) {
  frZunCUFileGes = new TfrZunCUFileGes(Divisore());
  frzunCURigheFile = new TfrzunCURigheFile(Divisore());
  Componi(frZunCUFileGes, frzunCURigheFile);
  resize(1000, 600);
  SeguiCursore(frZunCUFileGes->MainSource());
  connect(frZunCUFileGes, &TfrZunCUFileGes::statoCambiato, this, [this] { MostraDettaglio(true); });
}

void TfmZunCUFileGes::Register() {
  zqRegisterClass(QStringLiteral("TfmZunCUFileGes"), [](QWidget *p) { return new TfmZunCUFileGes(p); });
}

void TfmZunCUFileGes::ApriElenco() {
  frZunCUFileGes->SetModulo(dmZunCu);
}

void TfmZunCUFileGes::MostraDettaglio(bool force) {
  TZqQueryCollection *files = frZunCUFileGes->MainDataSet();
  // An emptied list shows no rows (key 0 matches no list).
  const int id = files->Active() && !files->IsEmpty()
                     ? files->FieldByName(frZunCUFileGes->Modulo()->GetIdFieldName())->AsInteger()
                     : 0;
  frzunCURigheFile->OpenMain(QStringLiteral("ICUELID"), id, force);
}

void TfmZunCUFileGes::ChiudiFrame() {
  frZunCUFileGes->MainDataSet()->Close();
  frzunCURigheFile->CloseMain();
}
