#include "ZunMOreEccedenti.h"

TdmZunOreEccedenti *dmZunOreEccedenti = nullptr;

TdmZunOreEccedenti::TdmZunOreEccedenti(QObject *owner) : TdmZqDataModule(owner) {
  setObjectName(QStringLiteral("dmZunOreEccedenti"));
  if (!dmZunOreEccedenti)
    dmZunOreEccedenti = this;
}

TdmZunOreEccedenti::~TdmZunOreEccedenti() {
  if (dmZunOreEccedenti == this)
    dmZunOreEccedenti = nullptr;
}
