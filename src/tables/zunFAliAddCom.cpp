#include "zunFAliAddCom.h"
#include "ZqDBCtrls.h"
#include "ZqDataSet.h"
#include "ZqDataSource.h"
#include "ZqMessages.h"
#include "zunMAddIrpef.h"

#include <QLabel>
#include <QPushButton>

TfmZunAliAddCom::TfmZunAliAddCom(TZqClientDataSet &tabella, const QString &comune, const QString &sigla,
                                 const QString &codice, QWidget *parent)
    : TfmZqOkCancDlg(parent) {
  setObjectName(QStringLiteral("fmZunAliAddCom"));
  // Without a municipality there is nothing to name: the title says what is missing.
  setWindowTitle(comune.trimmed().isEmpty() && codice.trimmed().isEmpty()
                     ? QStringLiteral("Addizionale comunale - comune di residenza non impostato")
                     : QStringLiteral("%1 (%2) - %3").arg(comune, sigla, codice));
  dsAddCom = new TZqDataSource(this);
  dsAddCom->AutoEdit = false;
  dsAddCom->SetDataSet(&tabella);
  laMod = new QLabel;
  laMod->setObjectName(QStringLiteral("laMod"));
  edAliquota = new TZqDBEdit(dsAddCom, QStringLiteral("ALIQUOTA"));
  edAliquota->setObjectName(QStringLiteral("edAliquota"));
  Form().Add(laMod);
  Form().Field(QStringLiteral("Aliquota addizionale comunale"), edAliquota);
  const bool editing = tabella.State() != TZqDataSetState::Browse;
  if (editing) {
    laMod->setText(QStringLiteral("INSERITA MANUALMENTE - MODIFICABILE"));
  } else if (!codice.isEmpty()) {
    laMod->setText(QStringLiteral("IMPOSTATA IN AUTOMATICO - NON MODIFICABILE"));
    edAliquota->setReadOnly(true);
  } else {
    laMod->setText(QStringLiteral("COMUNE DI RESIDENZA NON IMPOSTATO"));
    edAliquota->setReadOnly(true);
    OkButton()->setEnabled(false);
  }
}

double TfmZunAliAddCom::Aliquota() const {
  return m_confermata;
}

bool TfmZunAliAddCom::CanAccept() {
  double rate = 0.0;
  if (!TdmZunAddIrpef::IsAliquota(edAliquota->text(), &rate)) {
    ZqMessageBox(QStringLiteral("L'aliquota \"%1\" non è un numero.").arg(edAliquota->text()), MB_OK | MB_ICONWARNING);
    return false;
  }
  if (rate < 0.0 || rate > 100.0) {
    ZqMessageBox(QStringLiteral("L'aliquota deve essere compresa tra 0 e 100."), MB_OK | MB_ICONWARNING);
    return false;
  }
  m_confermata = rate;
  return true;
}

bool TfmZunAliAddCom::Execute(TZqClientDataSet &tabella, const QString &comune, const QString &sigla,
                              const QString &codice, double &rate) {
  TfmZunAliAddCom dlg(tabella, comune, sigla, codice);
  if (dlg.exec() != QDialog::Accepted) {
    rate = 0.0;
    return false;
  }
  rate = dlg.Aliquota();
  return true;
}
