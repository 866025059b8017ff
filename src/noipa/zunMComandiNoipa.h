#pragma once
// The commands of the NoiPA subsystem: the files of the accessory lists and of
// Compensi Vari, the correction of the State-exam rows, "Crea da servizi" of
// Compensi Vari, and the window classes of the NoiPA codes.

class TzunComandi;

void zunRegistraComandiNoipa(TzunComandi &comandi);
