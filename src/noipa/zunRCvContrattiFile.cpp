#include "zunRCvContrattiFile.h"
#include "ZqDataSource.h"
#include "ZqExceptions.h"
#include "ZqQueryCollection.h"
#include "ZunUUtil.h"
#include "zunRCUStato.h"

#include <QAction>
#include <QLabel>

TfrzunCvContrattiFile::TfrzunCvContrattiFile(QWidget *parent) : TfrzunCvContrattiBase(parent) {
  setObjectName(QStringLiteral("frzunCvContrattiFile"));
  dsMain->ReadOnly = true;
  for (const char *name : {"acInsert", "acDelete", "acEdit", "acPost", "acCancel", "acDuplica"})
    if (QAction *a = Action(QString::fromLatin1(name)))
      a->setVisible(false);
  // A file's contracts have left preparation.
  frStato->laStato0->hide();
}

TZqClientDataSet *TfrzunCvContrattiFile::GetMaster() const {
  return xqcMain;
}

void TfrzunCvContrattiFile::LoadQuery() {
  TZunUtil::LoadQueryCollection(QStringLiteral("QRY_CV_CVC_FILE"), *xqcMain);
  // The contracts of a file change only through the file's own operations.
  auto refuse = [](TZqClientDataSet &) { zqAbort(); };
  xqcMain->BeforeInsert = refuse;
  xqcMain->BeforeEdit = refuse;
  xqcMain->BeforeDelete = refuse;
}
