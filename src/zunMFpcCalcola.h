#pragma once
// The pension-fund calculation module.
// For now it only takes its place among the modules that the program creates
// when it starts; its work comes with its own subsystem.

#include "ZqDataModule.h"

class TdmZunFpcCalcola : public TdmZqDataModule {
  Q_OBJECT
public:
  explicit TdmZunFpcCalcola(QObject *owner = nullptr);
  ~TdmZunFpcCalcola() override;};

extern TdmZunFpcCalcola *dmZunFpcCalcola;
