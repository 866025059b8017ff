#include "zunMPlusReport.h"

TdmZunPlusReport *dmZunPlusReport = nullptr;

TdmZunPlusReport::TdmZunPlusReport(QObject *owner) : TdmZunRptBase(owner) {
  setObjectName(QStringLiteral("dmZunPlusReport"));
  if (!dmZunPlusReport)
    dmZunPlusReport = this;
}

TdmZunPlusReport::~TdmZunPlusReport() {
  if (dmZunPlusReport == this)
    dmZunPlusReport = nullptr;
}
