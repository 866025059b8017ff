#include "ZqFrameDBRWGrid.h"
#include "ZqDBGrid.h"
#include "ZqDataSource.h"

#include <QTabWidget>
#include <QVBoxLayout>

TfrZqDBRWGrid::TfrZqDBRWGrid(QWidget *parent) : TfrZqDB(parent) {
  pcMain = new QTabWidget(Body());
  pcMain->setObjectName(QStringLiteral("pcMain"));
  tsGrid = new QWidget;
  tsGrid->setObjectName(QStringLiteral("tsGrid"));
  tsDetail = new QWidget;
  tsDetail->setObjectName(QStringLiteral("tsDetail"));
  auto *gl = new QVBoxLayout(tsGrid);
  gl->setContentsMargins(0, 0, 0, 0);
  grDati = new TZqDBGrid(xdsMain, tsGrid);
  grDati->setObjectName(QStringLiteral("grDati"));
  grDati->SetReadOnly(true);
  gl->addWidget(grDati);
  new QVBoxLayout(tsDetail);
  pcMain->addTab(tsGrid, QStringLiteral("Elenco"));
  pcMain->addTab(tsDetail, QStringLiteral("Dettaglio"));
  BodyLayout()->addWidget(pcMain);
  connect(pcMain, &QTabWidget::currentChanged, this, [this](int index) {
    if (pcMain->widget(index) == tsDetail)
      DetailShown();
  });
  // A double click on a record opens its detail.
  connect(grDati, &QAbstractItemView::doubleClicked, this, [this] { ShowDetail(); });
}

TfrZqDBRWGrid::~TfrZqDBRWGrid() {
  disconnect(pcMain, nullptr, this, nullptr);
}

void TfrZqDBRWGrid::ShowDetail() {
  pcMain->setCurrentWidget(tsDetail);
}
void TfrZqDBRWGrid::ShowGrid() {
  pcMain->setCurrentWidget(tsGrid);
}

QWidget *TfrZqDBRWGrid::InitLastFocusedVar() {
  return nullptr;
}

void TfrZqDBRWGrid::FrameEnter() {
  if (QWidget *w = InitLastFocusedVar(); w && w->isVisible() && w->isEnabled() && !w->hasFocus())
    w->setFocus();
}
