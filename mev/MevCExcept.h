#pragma once
// The system's own exceptions, beside the framework's warning and error.

#include "ZqExceptions.h"

// A check the user can put right.
class EMevWarning : public EZqWarning {
public:
  using EZqWarning::EZqWarning;
};

// Data missing or inconsistent for a pay calculation.
class EMevCalcola : public EMevWarning {
public:
  using EMevWarning::EMevWarning;
};

// A long job stopped by the user from its wait window.
class EMevUserAbort : public EMevWarning {
public:
  EMevUserAbort() : EMevWarning(QStringLiteral("Operazione interrotta dall'utente.")) {}
};

// Makes the stop button of wait windows raise EMevUserAbort (called once at start-up).
void mevInstallUserAbort();
