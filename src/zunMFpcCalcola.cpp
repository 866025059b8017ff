#include "zunMFpcCalcola.h"

TdmZunFpcCalcola *dmZunFpcCalcola = nullptr;

TdmZunFpcCalcola::TdmZunFpcCalcola(QObject *owner) : TdmZqDataModule(owner) {
  setObjectName(QStringLiteral("dmZunFpcCalcola"));
  if (!dmZunFpcCalcola)
    dmZunFpcCalcola = this;
}

TdmZunFpcCalcola::~TdmZunFpcCalcola() {
  if (dmZunFpcCalcola == this)
    dmZunFpcCalcola = nullptr;
}
