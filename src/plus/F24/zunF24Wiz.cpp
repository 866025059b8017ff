#include "zunF24Wiz.h"
#include "ZqDataSet.h"

#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QTreeWidget>
#include <memory>

TfmZunF24Wiz::TfmZunF24Wiz(const QString &campoChiave, QWidget *parent) : TfmZunFCUWiz(parent), m_chiave(campoChiave) {
  SetKeyFieldName(campoChiave);
}

void TfmZunF24Wiz::SalvaSelezione() {
  TZqClientDataSet *ds = DataSet();
  for (int i = 0; i < liElenco->topLevelItemCount(); ++i) {
    QTreeWidgetItem *item = liElenco->topLevelItem(i);
    if (!ds->Locate(m_chiave, item->data(0, Qt::UserRole)))
      continue;
    ds->Edit();
    ds->FieldByName(QStringLiteral("iChecked"))->SetAsInteger(item->checkState(0) == Qt::Checked ? 1 : 0);
    ds->Post();
  }
}

void TfmZunF24Wiz::AdattaColonne(int elastica) {
  QHeaderView *h = liElenco->header();
  h->setStretchLastSection(false);
  int colonne = 0;
  for (int c = 0; c < liElenco->columnCount(); ++c) {
    liElenco->resizeColumnToContents(c);
    colonne += liElenco->columnWidth(c);
    h->setSectionResizeMode(c, c == elastica ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
  }
  // Room for the frame and for a vertical scroll bar, should the rows need one.
  const int lista = colonne + 2 * liElenco->frameWidth() + liElenco->verticalScrollBar()->sizeHint().width();
  const int attorno = width() - liElenco->width();
  const int schermo = screen()->availableGeometry().width() - 20 - attorno;
  liElenco->setMinimumWidth(qMin(lista, schermo));
}

bool TfmZunF24Wiz::CanAccept() {
  SalvaSelezione();
  return true;
}

namespace {
bool filtra(TZqClientDataSet *ds) {
  ds->SetFilter(QStringLiteral("iChecked=1"));
  ds->SetFiltered(true);
  return !ds->IsEmpty();
}
} // namespace

bool TfmZunF24Wiz::Scegli(const std::function<TfmZunF24Wiz *()> &pagina, TZqClientDataSet *ds) {
  bool ok = false;
  {
    std::unique_ptr<TfmZunF24Wiz> dlg(pagina());
    dlg->SetDataSet(ds);
    ok = dlg->exec() == QDialog::Accepted;
  }
  return filtra(ds) && ok;
}

bool TfmZunF24Wiz::ScegliTutti(const std::function<TfmZunF24Wiz *()> &pagina, TZqClientDataSet *ds) {
  std::unique_ptr<TfmZunF24Wiz> dlg(pagina());
  dlg->SetDataSet(ds);
  dlg->LoadElenco();
  dlg->SalvaSelezione();
  return filtra(ds);
}
