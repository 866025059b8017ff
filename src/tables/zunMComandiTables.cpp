#include "zunMComandiTables.h"
#include "zunMTabelleFiscali.h"
#include "zunMTabelleRiferimento.h"
#include "zunMTabelleRitenute.h"
#include "zunRCal.h"
#include "zunRDipa.h"
#include "zunRMans.h"
#include "zunRMati.h"
#include "zunRQar.h"
#include "zunRTno.h"
#include "zunRUff.h"
#include "zunUComandi.h"

void zunRegistraComandiTables(TzunComandi &comandi) {
  TfrZunMans::Register();
  TfrZunUff::Register();
  TfrZunMati::Register();
  TfrZunDipa::Register();
  TfrZunQar::Register();
  TfrZunCal::Register();
  TfrZunTno::Register();
  zunTabelleFiscali::RegisterClasses();
  zunTabelleRitenute::RegisterClasses();
  zunTabelleRiferimento::RegisterClasses();
  comandi.Setup([](TzunComandi &c) { zunTabelleFiscali::InstallHandlers(c.Registro()); });
}
