#pragma once
// The financial year the engine computes in: the session value "ZQUP_AnfId"
// (id = year - 1969) that the program sets when it loads or changes the year.

#include <QDate>

// EMevCalcola when no financial year is set.
int zunAnfIdCorrente();
int zunAnnoCorrente();
QDate zunInizioAnnoCorrente();
QDate zunFineAnnoCorrente();
