#pragma once
// The companion program's arrears calculation module: the basic-pay engine
// re-run over past register rows with the agreement tables in force now. One
// global instance lives for the whole program; the arrears windows use it.

#include "zunMFondCalcola.h"

class TdmZunPlusCalcola : public TdmZunFondCalcola {
  Q_OBJECT
public:
  explicit TdmZunPlusCalcola(QObject *owner = nullptr);
  ~TdmZunPlusCalcola() override;
};

extern TdmZunPlusCalcola *dmZunPlusCalcola;
