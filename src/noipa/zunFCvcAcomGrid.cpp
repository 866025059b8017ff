#include "zunFCvcAcomGrid.h"
#include "ZqClassRegistry.h"
#include "ZqDataSource.h"
#include "zunRAcomGrid.h"
#include "zunRCvContratti.h"

#include <QEvent>

TfmZunCvcAcomGrid::TfmZunCvcAcomGrid(QWidget *parent)
    : TfmZunCUMasterDettaglio(QStringLiteral("fmZunCvcAcomGrid"), QStringLiteral("Contratti"), parent) {
  frZunAcomGrid = new TfrZunAcomGrid(Divisore());
  frzunCvContratti = new TfrzunCvContratti(Divisore());
  Componi(frZunAcomGrid, frzunCvContratti);
  SeguiCursore(frZunAcomGrid->DataSource());
  // The person stays while a contract is being edited.
  frZunAcomGrid->LockWhileEditing(frzunCvContratti->MainSource());
}

void TfmZunCvcAcomGrid::Register() {
  zqRegisterClass(QStringLiteral("TfmZunCvcAcomGrid"), [](QWidget *p) { return new TfmZunCvcAcomGrid(p); });
}

void TfmZunCvcAcomGrid::ApriElenco() {
  frZunAcomGrid->OpenList();
}

bool TfmZunCvcAcomGrid::event(QEvent *e) {
  if (e->type() == QEvent::WindowActivate && m_aperto)
    frZunAcomGrid->SyncCurrent();
  return TfmZunCUMasterDettaglio::event(e);
}

void TfmZunCvcAcomGrid::MostraDettaglio(bool) {
  const int id = frZunAcomGrid->CurrentId();
  if (id > 0)
    frzunCvContratti->SetMaster(id);
}

void TfmZunCvcAcomGrid::ChiudiFrame() {
  frZunAcomGrid->CloseFrame();
  frzunCvContratti->CloseMain();
}
