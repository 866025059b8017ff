#include "zunF24WizVersa.h"

TfmZunF24WizVersa::TfmZunF24WizVersa(QWidget *parent) : TfmZunF24Wiz(QStringLiteral("iLiqvId"), parent) {
  setObjectName(QStringLiteral("fmZunF24WizVersa"));
  setWindowTitle(QStringLiteral("Selezione versamenti"));
}

QStringList TfmZunF24WizVersa::GetColonne() {
  return {QStringLiteral("RITENUTA"), QStringLiteral("DESCRIZIONE"), QStringLiteral("FLIQVIMPORTO")};
}

QStringList TfmZunF24WizVersa::GetIntestazioni() {
  return {QStringLiteral("Ritenuta"), QStringLiteral("Descrizione"), QStringLiteral("Importo")};
}

void TfmZunF24WizVersa::AfterLoad() {
  // The description tells one line from another: it is never cut, the
  // amount only as wide as its figures.
  AdattaColonne(1);
  SetTutti(Qt::Checked);
}
