#pragma once
// The extra-hours calculation module.
// For now it only takes its place among the modules that the program creates
// when it starts; its work comes with its own subsystem.

#include "ZqDataModule.h"

class TdmZunOreEccedenti : public TdmZqDataModule {
  Q_OBJECT
public:
  explicit TdmZunOreEccedenti(QObject *owner = nullptr);
  ~TdmZunOreEccedenti() override;};

extern TdmZunOreEccedenti *dmZunOreEccedenti;
