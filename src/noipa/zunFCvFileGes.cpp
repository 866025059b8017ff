#include "zunFCvFileGes.h"
#include "ZqApplication.h"
#include "ZqClassRegistry.h"
#include "ZqDataSource.h"
#include "ZqExceptions.h"
#include "ZqQueryCollection.h"
#include "ZunMCv.h"
#include "ZunUUtil.h"
#include "zunRCUFileGes.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QSplitter>

TfmZunCvFileGes::TfmZunCvFileGes(QWidget *parent) : TfmZqChildDBDA(parent) {
  setObjectName(QStringLiteral("fmZunCvFileGes"));
  setWindowTitle(QStringLiteral("Gestione file NoiPA (Compensi Vari)"));
  auto *split = new QSplitter(Qt::Vertical, this);
  frZunCUFileGes = new TfrZunCUFileGes(split);
  frzunCvContrattiFile = new TfrzunCvContrattiFile(split);
  split->addWidget(frZunCUFileGes);
  split->addWidget(frzunCvContrattiFile);
  Form().Add(split, 1);
  CollectDataSources(this);
  resize(1000, 600);
  connect(frZunCUFileGes->MainSource(), &TZqDataSource::cursorMoved, this, [this] {
    if (!m_aperto)
      return;
    try {
      MostraContratti(false);
    } catch (...) {
      zqShowException(std::current_exception());
    }
  });
  connect(frZunCUFileGes, &TfrZunCUFileGes::statoCambiato, this, [this] { MostraContratti(true); });
}

void TfmZunCvFileGes::MostraContratti(bool force) {
  TZqQueryCollection *files = frZunCUFileGes->MainDataSet();
  // An emptied list shows no contracts (key 0 matches no file).
  const int id = files->Active() && !files->IsEmpty() ? files->FieldByName(QStringLiteral("ICVFID"))->AsInteger() : 0;
  frzunCvContrattiFile->OpenMain(QStringLiteral("ICVFID"), id, force);
}

void TfmZunCvFileGes::Register() {
  zqRegisterClass(QStringLiteral("TfmZunCvFileGes"), [](QWidget *p) { return new TfmZunCvFileGes(p); });
}

void TfmZunCvFileGes::showEvent(QShowEvent *event) {
  TfmZqChildDBDA::showEvent(event);
  if (m_aperto)
    return;
  if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
    sub->showMaximized();
  try {
    frZunCUFileGes->SetModulo(dmZUnCv);
    m_aperto = true;
    MostraContratti(true);
  } catch (...) {
    zqShowException(std::current_exception());
  }
}

void TfmZunCvFileGes::FormClose() {
  TfmZqChildDBDA::FormClose();
  m_aperto = false;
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
