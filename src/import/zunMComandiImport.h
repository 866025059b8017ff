#pragma once
// The commands of the import from services: "Crea da servizi" with the
// program's windows, and the enabling of the people it imports.

class QWidget;
class TdmZunImpServizi;
class TzunComandi;

void zunRegistraComandiImport(TzunComandi &comandi);
// The choice of the services to import, in the window of the import, for
// either kind of "Crea da servizi".
void zunImpostaSelezioneServizi(TdmZunImpServizi &modulo, QWidget *owner);
