#include "zunFCUFileGes.h"
#include "ZqApplication.h"
#include "ZqClassRegistry.h"
#include "ZqDataSource.h"
#include "ZqQueryCollection.h"
#include "zunMCu.h"
#include "zunRCUFileGes.h"
#include "zunRCURigheFile.h"

#include <QMdiSubWindow>
#include <QSplitter>

TfmZunCUFileGes::TfmZunCUFileGes(QWidget *parent) : TfmZqChildDBDA(parent) {
  setObjectName(QStringLiteral("fmZunCUFileGes"));
  setWindowTitle(QStringLiteral("Gestione file NoiPA (Competenze Accessorie)"));
  auto *split = new QSplitter(Qt::Vertical, this);
  frZunCUFileGes = new TfrZunCUFileGes(split);
  frzunCURigheFile = new TfrzunCURigheFile(split);
  split->addWidget(frZunCUFileGes);
  split->addWidget(frzunCURigheFile);
  Form().Add(split, 1);
  CollectDataSources(this);
  resize(1000, 600);
  connect(frZunCUFileGes->MainSource(), &TZqDataSource::cursorMoved, this, [this] {
    if (!m_aperto)
      return;
    try {
      MostraRighe(false);
    } catch (...) {
      zqShowException(std::current_exception());
    }
  });
  connect(frZunCUFileGes, &TfrZunCUFileGes::statoCambiato, this, [this] { MostraRighe(true); });
}

void TfmZunCUFileGes::Register() {
  zqRegisterClass(QStringLiteral("TfmZunCUFileGes"), [](QWidget *p) { return new TfmZunCUFileGes(p); });
}

void TfmZunCUFileGes::showEvent(QShowEvent *event) {
  TfmZqChildDBDA::showEvent(event);
  if (m_aperto)
    return;
  if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
    sub->showMaximized();
  try {
    frZunCUFileGes->SetModulo(dmZunCu);
    m_aperto = true;
    MostraRighe(true);
  } catch (...) {
    zqShowException(std::current_exception());
  }
}

void TfmZunCUFileGes::MostraRighe(bool force) {
  TZqQueryCollection *files = frZunCUFileGes->MainDataSet();
  // An emptied list shows no rows (key 0 matches no list).
  const int id = files->Active() && !files->IsEmpty()
                     ? files->FieldByName(frZunCUFileGes->Modulo()->GetIdFieldName())->AsInteger()
                     : 0;
  frzunCURigheFile->OpenMain(QStringLiteral("ICUELID"), id, force);
}

void TfmZunCUFileGes::FormClose() {
  TfmZqChildDBDA::FormClose();
  m_aperto = false;
  frZunCUFileGes->MainDataSet()->Close();
  frzunCURigheFile->CloseMain();
}
