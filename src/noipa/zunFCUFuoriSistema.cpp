#include "zunFCUFuoriSistema.h"
#include "ZqClassRegistry.h"
#include "ZqDataSource.h"
#include "ZqExceptions.h"
#include "ZqQueryCollection.h"
#include "zunFCUFSImponibili.h"
#include "zunFCUFSWizAccessori.h"
#include "zunFCuFSWizPar.h"
#include "zunMCuFuoriSistema.h"
#include "zunRCUFSAcc.h"
#include "zunRCUFuoriSistema.h"

#include <QInputDialog>

TfmZunCuFuoriSistema::TfmZunCuFuoriSistema(QWidget *parent)
    : TfmZunCUMasterDettaglio(QStringLiteral("fmZunCuFuoriSistema"), QStringLiteral("Accessori fuori sistema"),
                              parent) {
  frZunCUFuoriSistema = new TfrZunCUFuoriSistema(Divisore());
  frZunCuFSAcc = new TfrZunCuFSAcc(Divisore());
  Componi(frZunCUFuoriSistema, frZunCuFSAcc);
  resize(1000, 600);
  SeguiCursore(frZunCUFuoriSistema->MainSource());
  connect(frZunCUFuoriSistema, &TfrZunCUFuoriSistema::fileAggiornati, this, [this] {
    if (m_aperto)
      MostraDettaglio(true);
  });
}

void TfmZunCuFuoriSistema::MostraDettaglio(bool force) {
  const int id = frZunCUFuoriSistema->FileId();
  frZunCuFSAcc->OpenMain(QStringLiteral("ICFSFID"), id, force);
}

void TfmZunCuFuoriSistema::Register() {
  zqRegisterClass(QStringLiteral("TfmZunCuFuoriSistema"), [](QWidget *p) { return new TfmZunCuFuoriSistema(p); });
}

void TfmZunCuFuoriSistema::ApriElenco() {
  frZunCUFuoriSistema->OpenFiles();
}

void TfmZunCuFuoriSistema::ChiudiFrame() {
  frZunCUFuoriSistema->MainDataSet()->Close();
  frZunCuFSAcc->CloseMain();
}

void zunInstallCuFuoriSistemaDialoghi() {
  TfmZunCuFuoriSistema::Register();
  TdmZunCuFuoriSistema::WizardDialog = [](TdmZunCuFuoriSistema &m) { return ExecuteCUFSWizPar(m); };
  TdmZunCuFuoriSistema::SelezioneDialog = [](TdmZunCuFuoriSistema &m) {
    return ExecuteSelezione([] { return new TfmZunCUFSWizAccessori(); }, *m.cdsAccessoriImp, QVariant());
  };
  TdmZunCuFuoriSistema::ImponibiliDialog = [](TdmZunCuFuoriSistema &m) { ExecuteCUFSImponibili(m); };
  TdmZunCuFuoriSistema::DescrizioneDialog = [](QString &descrizione) {
    bool ok = false;
    const QString text = QInputDialog::getText(nullptr, QStringLiteral("Accessori fuori sistema"),
                                               QStringLiteral("Descrizione file"), QLineEdit::Normal, descrizione, &ok);
    if (ok)
      descrizione = text;
    return ok;
  };
}
