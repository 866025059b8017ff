#include "zunF24WizMan.h"

TfmZunF24WizMan::TfmZunF24WizMan(QWidget *parent) : TfmZunF24Wiz(QStringLiteral("iMovId"), parent) {
  setObjectName(QStringLiteral("fmZunF24WizMan"));
  setWindowTitle(QStringLiteral("Selezione mandati"));
}

QStringList TfmZunF24WizMan::GetColonne() {
  return {QStringLiteral("DMOVDATAEMISSIONE"), QStringLiteral("SMOVDESCL"), QStringLiteral("SBENRAGSOC"),
          QStringLiteral("FMOVIMPPAGATO")};
}

QStringList TfmZunF24WizMan::GetIntestazioni() {
  return {QStringLiteral("Data emissione"), QStringLiteral("Causale"), QStringLiteral("Creditore"),
          QStringLiteral("Importo")};
}
