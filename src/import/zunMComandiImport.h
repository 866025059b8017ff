#pragma once
// The commands of the import from services: "Crea da servizi" with the
// program's windows, and the enabling of the people it imports.

class TzunComandi;

void zunRegistraComandiImport(TzunComandi &comandi);
