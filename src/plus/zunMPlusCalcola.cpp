#include "zunMPlusCalcola.h"

TdmZunPlusCalcola *dmZunPlusCalcola = nullptr;

TdmZunPlusCalcola::TdmZunPlusCalcola(QObject *owner) : TdmZunFondCalcola(owner) {
  setObjectName(QStringLiteral("dmZunPlusCalcola"));
  if (!dmZunPlusCalcola)
    dmZunPlusCalcola = this;
}

TdmZunPlusCalcola::~TdmZunPlusCalcola() {
  if (dmZunPlusCalcola == this)
    dmZunPlusCalcola = nullptr;
}
