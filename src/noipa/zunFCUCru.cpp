#include "zunFCUCru.h"

#include "zunRCUCru.h"

#include "ZqApplication.h"
#include "ZqClassRegistry.h"
#include "ZqWaitCursor.h"

TfmZunCuCru::TfmZunCuCru(QWidget *parent) : TfmZqChildGen(parent) {
  setObjectName(QStringLiteral("fmZunCuCru"));
  setWindowTitle(QStringLiteral("Statistiche Cedolino Unico"));
  setWindowState(windowState() | Qt::WindowMaximized);
  frzunCUCru = new TfrzunCUCru(this);
  Form().Add(frzunCUCru, 1);
  // The rows load once the window is on screen.
  QMetaObject::invokeMethod(
      this,
      [this] {
        zqRunGuarded([this] {
          TZqWaitCursor attesa;
          frzunCUCru->Carica();
        });
      },
      Qt::QueuedConnection);
}

void TfmZunCuCru::Register() {
  zqRegisterClass(QStringLiteral("TfmZunCuCru"), [](QWidget *p) { return new TfmZunCuCru(p); });
}
