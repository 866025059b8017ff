#include "zunRCUFileGrid.h"
#include "ZqDBGrid.h"
#include "zunRCUStato.h"

#include <QAction>
#include <QToolBar>
#include <QVBoxLayout>

TfrZunCUFileGrid::TfrZunCUFileGrid(QWidget *parent) : TfrZunDBRWGridES(parent) {
  grDati->SetReadOnly(true);
  grDati->setSelectionBehavior(QAbstractItemView::SelectRows);
  for (const char *name : {"acInsert", "acEdit", "acPost", "acCancel"})
    if (QAction *a = Action(QString::fromLatin1(name))) {
      a->setEnabled(false);
      a->setVisible(false);
    }
  tbFile = new QToolBar(this);
  tbFile->setObjectName(QStringLiteral("tbFile"));
  BodyLayout()->insertWidget(0, tbFile);
  frLegenda = new TfrZunCUStato(this);
  BodyLayout()->addWidget(frLegenda);
}

void TfrZunCUFileGrid::AggiungiAzioniFile(const QList<QAction *> &actions) {
  for (QAction *a : actions)
    tbFile->addAction(a);
}

void TfrZunCUFileGrid::MostraIconaStato(const QString &statoField) {
  const int col = grDati->ColumnOfField(statoField);
  if (col >= 0 && !dynamic_cast<TZunCUStatoDelegate *>(grDati->itemDelegateForColumn(col)))
    grDati->setItemDelegateForColumn(col, new TZunCUStatoDelegate(frLegenda, grDati));
}
