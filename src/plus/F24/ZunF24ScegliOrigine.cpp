#include "ZunF24ScegliOrigine.h"
#include "ZqFormBuilder.h"

#include <QApplication>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

TfmZunF24ScegliOrigine::TfmZunF24ScegliOrigine(QWidget *parent) : TfmZqOkCancDlg(parent) {
  setObjectName(QStringLiteral("fmZunF24ScegliOrigine"));
  setWindowTitle(QStringLiteral("Acquisizione da"));
  auto *gruppo = new QGroupBox(this);
  auto *l = new QVBoxLayout(gruppo);
  rbMandati = new QRadioButton(QStringLiteral("Mandati (scelta consigliata)"), gruppo);
  rbLiquidazioni = new QRadioButton(QStringLiteral("Liquidazioni"), gruppo);
  l->addWidget(rbMandati);
  l->addWidget(rbLiquidazioni);
  rbMandati->setChecked(true);
  Form().Add(gruppo);
}

bool TfmZunF24ScegliOrigine::Scegli(bool &daMandati) {
  TfmZunF24ScegliOrigine dlg(QApplication::activeWindow());
  if (dlg.exec() != QDialog::Accepted)
    return false;
  daMandati = dlg.rbMandati->isChecked();
  return true;
}
