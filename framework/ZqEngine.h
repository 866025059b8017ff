#pragma once
// The embedded engine of the installation. Left to its defaults the Firebird 3
// embedded engine takes a database file for one process alone, so that a second
// program of the office (the companion, the procedure runner, a second window of
// the main program) cannot open the archive beside the first. The installation
// carries its own engine configuration instead, with the lock manager in a
// shared mode and the lock folder in the installation: every program that uses
// that configuration opens the same file at the same time.

#include <QByteArray>
#include <QString>

// Prepares the installation's engine configuration (<root>/var/firebird) and
// points the engine at it through FIREBIRD and FIREBIRD_LOCK, once per process
// and before the engine's first use. A program started by another program of
// the installation inherits the configuration of its starter and keeps it, so
// that both share one lock folder. Safe to call many times; calling it at start
// is what every program does, and the connection calls it too before the first
// attach. `extraSettings` (whole lines) follow the installation's own settings
// in the configuration of a process that prepares it first (the test programs'
// shorter lock timeouts); the programs it starts inherit them.
void zqPrepareEmbeddedEngine(const QByteArray &extraSettings = QByteArray());

// The engine folder in use (empty when the engine is left to its defaults: no
// system engine found or the folder could not be written).
QString zqEmbeddedEngineDir();
// True when the embedded engine shares database files among processes.
bool zqEmbeddedSharing();
