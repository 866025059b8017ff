#include "zunRCUFileGrid.h"
#include "ZqDBGrid.h"
#include "zunRCUStato.h"

#include <QAction>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

class StatoDelegate : public QStyledItemDelegate {
public:
  StatoDelegate(TfrZunCUStato *stato, QObject *parent) : QStyledItemDelegate(parent), m_stato(stato) {}
  void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override {
    QStyleOptionViewItem o(option);
    initStyleOption(&o, index);
    o.text.clear();
    QStyledItemDelegate::paint(painter, o, QModelIndex());
    m_stato->DrawStatoCell(painter, option.rect, index.data(Qt::EditRole));
  }

private:
  TfrZunCUStato *m_stato;
};

} // namespace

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
  if (col >= 0 && !dynamic_cast<StatoDelegate *>(grDati->itemDelegateForColumn(col)))
    grDati->setItemDelegateForColumn(col, new StatoDelegate(frLegenda, grDati));
}
