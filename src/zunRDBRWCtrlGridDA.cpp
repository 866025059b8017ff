#include "zunRDBRWCtrlGridDA.h"
#include "ZqCtrlGrid.h"
#include "zunRDBRWCtrlGridES.h"

#include <QEvent>
#include <QVBoxLayout>

TfrzunDBRWCtrlGridDA::TfrzunDBRWCtrlGridDA(QWidget *parent) : TfrzunDBDA(parent) {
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
  cgDati->SetDataSource(xdsMain);
  l->addWidget(cgDati);
  BodyLayout()->addWidget(paTesta);
  BodyLayout()->addWidget(sxDati, 1);
  sxDati->installEventFilter(this);
}

void TfrzunDBRWCtrlGridDA::FrameResize() {
  if (m_rowHeight <= 0)
    m_rowHeight = cgDati->PanelHeight();
  cgDati->SetRowCount(TfrzunDBRWCtrlGridES::FittingRows(sxDati->height(), cgDati->Tag > 0 ? cgDati->Tag : m_rowHeight));
}

bool TfrzunDBRWCtrlGridDA::eventFilter(QObject *watched, QEvent *event) {
  if (watched == sxDati && event->type() == QEvent::Resize)
    FrameResize();
  return TfrzunDBDA::eventFilter(watched, event);
}
