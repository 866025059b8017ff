#include "zunFCUAcomGrid.h"
#include "ZqClassRegistry.h"
#include "ZqDataSource.h"
#include "ZqQuery.h"
#include "ZunUUtil.h"
#include "zunMCuBase.h"
#include "zunRAcomGrid.h"
#include "zunRCURighe.h"

#include <QEvent>

TfmZunCUAcomGrid::TfmZunCUAcomGrid(QWidget *parent)
    : TfmZunCUMasterDettaglio(QStringLiteral("fmZunCUAcomGrid"), QStringLiteral("Preparazione Cedolino Unico"),
                              parent) {
  frZunAcomGrid = new TfrZunAcomGrid(Divisore());
  frzunCURighe = new TfrzunCURighe(Divisore());
  Componi(frZunAcomGrid, frzunCURighe);
  SceltaVoce = [this](int &cuts, int &voce) { return frzunCURighe->ScegliNuovaRiga(cuts, voce); };
  frzunCURighe->SetActionHandler(QStringLiteral("acInsert"), [this] { NuovaRiga(); });
  SeguiCursore(frZunAcomGrid->DataSource());
  // The person stays while a row is being edited.
  frZunAcomGrid->LockWhileEditing(frzunCURighe->MainSource());
}

void TfmZunCUAcomGrid::Register() {
  zqRegisterClass(QStringLiteral("TfmZunCUAcomGrid"), [](QWidget *p) { return new TfmZunCUAcomGrid(p); });
}

void TfmZunCUAcomGrid::ApriElenco() {
  frZunAcomGrid->OpenList();
}

bool TfmZunCUAcomGrid::event(QEvent *e) {
  if (e->type() == QEvent::WindowActivate && m_aperto)
    frZunAcomGrid->SyncCurrent();
  return TfmZunCUMasterDettaglio::event(e);
}

void TfmZunCUAcomGrid::MostraDettaglio(bool) {
  const int id = frZunAcomGrid->CurrentId();
  if (id > 0)
    frzunCURighe->OpenMain(QStringLiteral("IACOMID"), id, false);
}

void TfmZunCUAcomGrid::ChiudiFrame() {
  frZunAcomGrid->CloseFrame();
  frzunCURighe->CloseMain();
}

void TfmZunCUAcomGrid::NuovaRiga() {
  const int acom = frZunAcomGrid->CurrentId();
  if (acom <= 0)
    return;
  TZqQuery q;
  TZunUtil::LoadSql(QStringLiteral("QRY_CU_ACOM_CODFISC"), q);
  q.SetParam(QStringLiteral("IACOMID"), acom);
  q.Exec();
  TCuUtil::CheckCodiceFiscale(q.Next() ? q.Value(0).toString() : QString());
  int cuts = 0, voce = 0;
  if (!SceltaVoce || !SceltaVoce(cuts, voce) || cuts <= 0)
    return; // nothing chosen: no row, no message
  frzunCURighe->NuovaRiga(cuts, voce);
}
