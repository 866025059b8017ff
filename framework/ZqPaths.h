#pragma once
// Folders of an installation: the programs live in <root>/bin and every
// reference folder sits beside it (<root>/etc/zun, <root>/usr/zun, <root>/var/log/zun).

#include <QString>

// The program's own folder (xpmZqGlobMainDir), ending without a separator.
QString zqMainDir();
// Overrides the program folder (tests run from elsewhere).
void zqSetMainDir(const QString &dir);
// <root>, the parent of the program folder.
QString zqRootDir();
// <root>/<relative>, with "/" separators; "..\\etc\\zun\\" style input is accepted.
QString zqRootPath(const QString &relative);
// The embedded default database of the installation.
QString zqDefaultDatabase();
