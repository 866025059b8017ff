#pragma once
// The commands of the variations and registrations: their window classes, the
// years their pay windows are enabled for, the exam tables' window (run as
// modal when an exam lacks its session's table) and the pre-1996 passage of the
// registration history.

class TzunComandi;

void zunRegistraComandiEntry(TzunComandi &comandi);
