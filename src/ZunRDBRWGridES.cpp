#include "ZunRDBRWGridES.h"
#include "ZqDBGrid.h"

#include <QVBoxLayout>

TfrZunDBRWGridES::TfrZunDBRWGridES(QWidget *parent) : TfrZunDBES(parent) {
  grDati = new TZqDBGrid(dsMain, Body());
  grDati->setObjectName(QStringLiteral("grDati"));
  BodyLayout()->addWidget(grDati);
}
