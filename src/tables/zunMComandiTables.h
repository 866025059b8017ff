#pragma once
// The commands of the tables: the frames and windows of the "Tabelle" page and
// the handlers of the yearly tax tables.

class TzunComandi;

void zunRegistraComandiTables(TzunComandi &comandi);
