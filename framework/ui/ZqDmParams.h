#pragma once
// Base of a program's parameters module: it owns the session's parameter
// manager and makes it the global one for as long as it lives.

#include "ZqDataModule.h"
#include "ZqUParamManager.h"

class TdmZquParams : public TdmZqDataModule {
  Q_OBJECT
public:
  explicit TdmZquParams(QObject *owner = nullptr);
  ~TdmZquParams() override;
  TZqUParamManager *ParamManager() { return &xpmZquParams; }

protected:
  TZqUParamManager xpmZquParams;
};
