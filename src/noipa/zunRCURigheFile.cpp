#include "zunRCURigheFile.h"
#include "ZqDataSource.h"
#include "ZqExceptions.h"
#include "ZqQueryCollection.h"
#include "zunRCUStato.h"

#include <QAction>
#include <QLabel>

TfrzunCURigheFile::TfrzunCURigheFile(QWidget *parent) : TfrzunCURigheBase(parent) {
  setObjectName(QStringLiteral("frzunCURigheFile"));
  frStato->laStato0->hide();
  dsMain->ReadOnly = true;
  for (const char *name : {"acInsert", "acDelete", "acEdit", "acPost", "acCancel"})
    if (QAction *a = Action(QString::fromLatin1(name)))
      a->setVisible(false);
}

void TfrzunCURigheFile::Prepara() {
  // The rows of a file change only through the file's own operations.
  auto refuse = [](TZqClientDataSet &) { zqAbort(); };
  xqcMain->BeforeInsert = refuse;
  xqcMain->BeforeEdit = refuse;
  xqcMain->BeforeDelete = refuse;
}
