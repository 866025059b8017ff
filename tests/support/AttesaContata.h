#pragma once
// A wait window that counts the steps of a report and can stop it at the
// first one, installed for the life of the object.

#include "ZqWait.h"

#include <QString>

namespace rpttest {

struct AttesaContata : TZqWait {
  AttesaContata() { zqSetWait(this); }
  ~AttesaContata() override { zqSetWait(nullptr); }
  AttesaContata(const AttesaContata &) = delete;
  AttesaContata &operator=(const AttesaContata &) = delete;

  // Ready for the next print; `stop` ends it at its first step.
  void Azzera(bool stop) {
    passi = massimo = 0;
    ferma = stop;
    operazione.clear();
  }
  void SetOperazione(const QString &o) override {
    operazione = o;
    TZqWait::SetOperazione(o);
  }
  void InitProgressBar(int max) override {
    massimo = max;
    TZqWait::InitProgressBar(max);
  }
  void StepProgressBar() override {
    ++passi;
    if (ferma)
      RequestStop();
    TZqWait::StepProgressBar();
  }

  int passi = 0, massimo = 0;
  bool ferma = false;
  QString operazione;
};

} // namespace rpttest
