#pragma once
// Stop points of the operations that write the archive and a file together, so
// that a test can start the real program and kill it at a chosen step of its
// work: PAVENO_ARRESTO="<operation>:<step>" in the program's environment makes
// the program kill itself (SIGKILL: nothing of it runs after it) when that
// operation reaches that step. The variable is read once; without it (as in
// every office) a stop point does nothing.

#include <QStringView>

void zqStopPoint(QStringView operation, QStringView step);
