#pragma once
// The commands of the reports subsystem: the window classes of the
// registration frames it owns.

class TzunComandi;

void zunRegistraComandiReports(TzunComandi &comandi);
