#pragma once
// Folders of an installation: the programs live in <root>/bin and every
// reference folder sits beside it (<root>/etc/<program>, <root>/usr/<program>,
// <root>/var/log/<program>). Which program it is, the program says at start-up.

#include <QString>

// The program's own folder (xpmZqGlobMainDir), ending without a separator.
QString zqMainDir();
// Overrides the program folder (tests run from elsewhere).
void zqSetMainDir(const QString &dir);
// <root>, the parent of the program folder.
QString zqRootDir();
// <root>/<relative>, with "/" separators; "..\\etc\\prog\\" style input is accepted.
QString zqRootPath(const QString &relative);
// The program's reference folder (layouts, images), relative to <root>
// ("etc/<program>"); <root>/<folder>, empty while the program has not named it.
void zqSetReferenceFolder(const QString &relative);
QString zqReferenceDir();
// The scripts that build the program's database live with its reference files,
// so that an installation carries them: <reference folder>/db/manifest.txt,
// empty while the program has not named its reference folder.
QString zqDatabaseManifest();
// The embedded default database of the installation, relative to <root>
// ("var/db/<program>.fdb"); its full path, empty while the program has not
// named it.
void zqSetDefaultDatabase(const QString &relative);
QString zqDefaultDatabase();

// The files the programs write hold people's data (payslips and other PDFs,
// NoiPA, F24 and F24 EP files, exports, logs): each is created for the user
// who runs the program alone (rw-------), whatever file mask the session gave
// the program. Every program of the office calls it at start.
void zqKeepNewFilesPrivate();
// The mask rules only over new files: one written over (truncated, or replaced
// by a save file, which copies the mode of the file it replaces) would keep
// whatever mode it had, rw-r--r-- for another program's. Every writer of such
// a file calls this on the name it is about to open: an existing file becomes
// rw------- before a byte of the new text goes in. Raises EZqError, in
// Italian, when the file is someone else's and its mode cannot be changed.
void zqMakeFilePrivate(const QString &fileName);
