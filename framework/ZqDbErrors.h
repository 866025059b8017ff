#pragma once
// The engine's failures in the office's words: the common ones (a text longer than
// its column, a record locked or changed by another user, an archive in use, a
// connection lost) become an Italian sentence that says what happened and what to
// do, with the engine's own text kept below as detail for the assistance. Any other
// failure keeps the engine's text as it is.

#include <QString>

class QSqlError;

// engineText: the engine's message; engineCode: its SQL code (0 when unknown).
QString zqDatabaseErrorText(const QString &engineText, int engineCode = 0);
// The same for a failure of the Qt driver.
QString zqDatabaseErrorText(const QSqlError &error);

// True when the text (the engine's or the sentence made of it) says that the
// connection to the database is lost: every further statement would fail too,
// so a job stops at once instead of going on to the next person.
bool zqIsConnectionLost(const QString &text);
