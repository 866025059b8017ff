#include "zunRDBRWCtrlGridES.h"
#include "ZqCtrlGrid.h"

#include <QEvent>
#include <QVBoxLayout>

int TfrzunDBRWCtrlGridES::FittingRows(int height, int rowHeight) {
  return rowHeight > 0 ? qMax(1, height / rowHeight) : 1;
}

TfrzunDBRWCtrlGridES::TfrzunDBRWCtrlGridES(QWidget *parent) : TfrZunDBES(parent) {
  paTesta = new QWidget(Body());
  paTesta->setObjectName(QStringLiteral("paTesta"));
  new QHBoxLayout(paTesta);
  sxDati = new QWidget(Body());
  sxDati->setObjectName(QStringLiteral("sxDati"));
  auto *l = new QVBoxLayout(sxDati);
  l->setContentsMargins(0, 0, 0, 0);
  cgDati = new TZqCtrlGrid(sxDati);
  cgDati->setObjectName(QStringLiteral("cgDati"));
  cgDati->SetRowCount(3);
  cgDati->SetPanelHeight(54);
  cgDati->SetDataSource(dsMain);
  l->addWidget(cgDati);
  BodyLayout()->addWidget(paTesta);
  BodyLayout()->addWidget(sxDati, 1);
  sxDati->installEventFilter(this);
}

void TfrzunDBRWCtrlGridES::FrameResize() {
  if (m_rowHeight <= 0)
    m_rowHeight = cgDati->PanelHeight();
  cgDati->SetRowCount(FittingRows(sxDati->height(), cgDati->Tag > 0 ? cgDati->Tag : m_rowHeight));
}

bool TfrzunDBRWCtrlGridES::eventFilter(QObject *watched, QEvent *event) {
  if (watched == sxDati && event->type() == QEvent::Resize)
    FrameResize();
  return TfrZunDBES::eventFilter(watched, event);
}
