#pragma once
// The engine's failures in the office's words: the common ones (a text longer than
// its column, a record locked or changed by another user, a full disk, a damaged
// file, an archive held by another program, a connection lost) become an Italian
// sentence that says what happened and what to do, with the engine's own text kept
// below as detail for the assistance. A row refused by a key (a value that the
// linked table does not hold, a row still used by others, a value that must be
// unique and is not) is said in Italian too, naming the field by the caption the
// office sees, never by its column. Any other failure keeps the engine's text as
// it is. The failures are told by the engine's error codes: the driver passes on
// its text alone, which is read back into codes through the engine's own messages.

#include "ZqExceptions.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QSqlError;

// engineText: the engine's message; engineCode: its SQL code (0 when unknown).
QString zqDatabaseErrorText(const QString &engineText, int engineCode = 0);
// The same for a failure of the Qt driver.
QString zqDatabaseErrorText(const QSqlError &error);

// The failure told by the engine's codes (the status vector's error codes and
// the operating system's error numbers): an Italian sentence that says what
// happened and what to do, empty when the codes name none of the failures the
// office can act on (a full disk, a damaged or truncated file, an archive made
// by another version of the engine, a file held by a program that does not
// share it, a lost connection, a record locked or changed by another desk).
QString zqEngineCodesSentence(const QList<qint64> &engineCodes, const QList<int> &systemErrors);

// The engine's error codes (ibase.h) whose messages the driver's text holds, and
// the operating system's errors among those the sentences tell (a full disk).
QList<qint64> zqEngineCodesOfText(const QString &engineText, QList<int> *systemErrors = nullptr);

// True when the text (the engine's or the sentence made of it) says that the
// connection to the database is lost: every further statement would fail too,
// so a job stops at once instead of going on to the next person.
bool zqIsConnectionLost(const QString &text);

// True when the text (the engine's or the sentence made of it) says that the
// row is locked or was changed by another desk meanwhile.
bool zqIsRowConflict(const QString &text);

// The engine's own text of a driver failure.
QString zqEngineText(const QSqlError &error);
// The engine's text of the last driver failure translated on this thread: it
// tells which constraint and which columns refused a row, so that a caller that
// knows the captions of its fields can say the refusal with them.
QString zqLastEngineText();

// A row refused by a key constraint, as the engine's text tells it.
struct TZqKeyRefusal {
  enum Kind {
    None,
    MissingReference, // the value is not in the table that the field refers to
    Referenced,       // other rows still refer to the row
    Duplicate         // a unique key holds the value already
  };
  Kind kind = None;
  QString table;
  QStringList columns; // the key's columns, in the engine's order
  QStringList values;  // their values, as the engine shows them
};
TZqKeyRefusal zqKeyRefusal(const QString &engineText);

// The caption of a column where the office sees one (empty: none known).
using TZqCaptionOf = std::function<QString(const QString &column)>;
// The refusal in Italian, with the fields named by their captions; a field with no
// caption is not named at all. Empty when the text tells no key refusal.
QString zqKeyRefusalText(const QString &engineText, const TZqCaptionOf &captionOf = {});

// A row refused by a key, told in the office's words: the engine's own text goes
// with it for the assistance (behind "Dettagli" in the error box, in the action
// log), never in the message.
class TZqEngineDetail {
public:
  explicit TZqEngineDetail(QString engineText) : m_engineText(std::move(engineText)) {}
  virtual ~TZqEngineDetail() = default;
  const QString &EngineText() const { return m_engineText; }

private:
  QString m_engineText;
};

class EZqKeyRefused : public EZqError, public TZqEngineDetail {
public:
  EZqKeyRefused(const QString &message, const QString &engineText) : EZqError(message), TZqEngineDetail(engineText) {}
};

class EZqRowInUseRefused : public EZqRowInUse, public TZqEngineDetail {
public:
  EZqRowInUseRefused(const QString &message, const QString &engineText)
      : EZqRowInUse(message), TZqEngineDetail(engineText) {}
};

// The text of an error box for a failure: the message, and the engine's text
// after it (behind "Dettagli") when the failure carries one.
QString zqMessageWithEngineDetail(const EZqException &error);
