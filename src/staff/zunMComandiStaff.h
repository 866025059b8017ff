#pragma once
// The commands of the staff data: the enabling and payroll-record windows,
// "Dati Anagrafici" (the people registry of the staff), the salary grid of
// 2019, and what the roll-over asks of the enabling module.

class TzunComandi;

void zunRegistraComandiStaff(TzunComandi &comandi);
