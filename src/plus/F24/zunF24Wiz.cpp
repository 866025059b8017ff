#include "zunF24Wiz.h"
#include "ZqDataSet.h"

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
