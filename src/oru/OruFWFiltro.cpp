#include "OruFWFiltro.h"
#include "ZqQuery.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace OruFWFiltro {
int FlussoCorrente = 2;
int TipoTotaleCorrente = 1;
} // namespace OruFWFiltro

namespace {
// The rows come in id order, so a row's position plus 1 is its id.
QListWidget *lista(QWidget *page, const QString &name, const QString &sql) {
  auto *layout = static_cast<QVBoxLayout *>(page->layout());
  layout->addWidget(new QLabel(u"Selezione:"_s, page));
  auto *list = new QListWidget(page);
  list->setObjectName(name);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  TZqQuery q;
  q.SetSQL(sql);
  q.Exec();
  while (q.Next())
    list->addItem(q.Value(1).toString().toUpper());
  if (list->count() > 0)
    list->setCurrentRow(0);
  layout->addWidget(list, 1);
  return list;
}
} // namespace

TfmWFiltro::TfmWFiltro(QWidget *parent) : TfmZqWizard(parent) {
  setObjectName(u"fmWFiltro"_s);
  setWindowTitle(u"Filtro"_s);
  QWidget *flussi = AddPage(u"FlussoCassa"_s);
  lbFlussi = lista(flussi, u"lbFlussi"_s,
                   u"SELECT TFLS_FLUSSOCASSA.IFLSID, TFLS_FLUSSOCASSA.SFLSDESCL FROM TFLS_FLUSSOCASSA WHERE "
                   "TFLS_FLUSSOCASSA.DDELETE IS NULL ORDER BY TFLS_FLUSSOCASSA.IFLSID"_s);
  QWidget *tipi = AddPage(u"TipoTotale"_s);
  lbFiltro = new QLabel(tipi);
  lbFiltro->setObjectName(u"lbFiltro"_s);
  tipi->layout()->addWidget(lbFiltro);
  lbTipiTotale = lista(tipi, u"lbTipiTotale"_s,
                       u"SELECT TTITO_TIPOTOTALE.ITITOID, TTITO_TIPOTOTALE.STITODESCL FROM TTITO_TIPOTOTALE WHERE "
                       "TTITO_TIPOTOTALE.DDELETE IS NULL ORDER BY TTITO_TIPOTOTALE.ITITOID"_s);
  connect(lbFlussi, &QListWidget::currentRowChanged, this, [this] { showFiltro(); });
  connect(lbTipiTotale, &QListWidget::currentRowChanged, this, [this] { showFiltro(); });
  showFiltro();
}

void TfmWFiltro::showFiltro() {
  const QListWidgetItem *flusso = lbFlussi->currentItem();
  const QListWidgetItem *tipo = lbTipiTotale->currentItem();
  lbFiltro->setText((flusso ? flusso->text() : QString()) + u" - "_s + (tipo ? tipo->text() : QString()));
}

void TfmWFiltro::PageShow(const QString &name) {
  if (name.compare(u"TipoTotale"_s, Qt::CaseInsensitive) == 0)
    showFiltro();
}

bool TfmWFiltro::CanAccept() {
  OruFWFiltro::FlussoCorrente = lbFlussi->currentRow() + 1;
  OruFWFiltro::TipoTotaleCorrente = lbTipiTotale->currentRow() + 1;
  return true;
}
