#pragma once
// The commands that start the outside programs beside zun (the sibling
// programs of the year, the TFR, the bridge, the companion program vub) and
// open the documents of the installation (the import notes, the log folder):
// the program's folder, the connection values, the check of the program file.

class TzunComandi;

void zunRegistraProgrammiEsterni(TzunComandi &comandi);
