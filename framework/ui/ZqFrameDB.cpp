#include "ZqFrameDB.h"
#include "ZqDataSource.h"

TfrZqDB::TfrZqDB(QWidget *parent) : TfrZqBase(parent) {
  xdsMain = new TZqDataSource(this);
  xdsMain->setObjectName(QStringLiteral("xdsMain"));
  xdsMain->KeepEditState = true;
  AddDataSetActions(xdsMain);
}

void TfrZqDB::RefreshFrame() {
  emit xdsMain->dataChanged();
}
