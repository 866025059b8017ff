#include "zunMComandiReports.h"
#include "zunRRegsOneri.h"
#include "zunRRegsVert.h"
#include "zunUComandi.h"

void zunRegistraComandiReports(TzunComandi &) {
  TfrZunRegsVert::Register();
  TfrZunRegsOneri::Register();
}
