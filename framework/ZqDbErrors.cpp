#include "ZqDbErrors.h"

#include <QSqlError>

namespace {

struct Known {
  const char *sentence;
  std::initializer_list<const char *> marks; // any of them, in the engine's text (lower case)
  std::initializer_list<int> codes;          // or any of these SQL codes
};

// The order matters: an update conflict comes with "deadlock" in front of it, a lost
// connection may read "shutdown" as an archive closed does.
const Known kKnown[] = {
    {"Il testo inserito è più lungo di quanto il campo possa contenere: accorciarlo e riprovare.",
     {"string right truncation"},
     {}},
    {"Il dato è stato modificato da un'altra postazione: ricaricare e ripetere la modifica.",
     {"update conflicts with concurrent update", "concurrent update"},
     {}},
    {"I dati sono in uso da parte di un altro utente: riprovare tra qualche istante.",
     {"lock conflict", "deadlock", "lock time-out", "record is locked"},
     {-913}},
    {"La connessione al database si è interrotta o il server non risponde: verificare la rete e riavviare il "
     "programma.",
     {"unable to complete network request", "error reading data from the connection",
      "error writing data to the connection", "connection lost", "connection shutdown", "connection rejected",
      "failed to establish a connection", "network request"},
     {}},
    {"L'archivio è in uso da un altro programma o non è accessibile: chiudere gli altri programmi che lo usano e "
     "riprovare.",
     {"being used by another process", "device or resource busy", "is in use", "shutdown"},
     {}},
};

} // namespace

QString zqDatabaseErrorText(const QString &engineText, int engineCode) {
  const QString detail = engineText.trimmed();
  const QString lower = detail.toLower();
  const Known *found = nullptr;
  for (const Known &k : kKnown)
    for (const char *m : k.marks)
      if (!found && lower.contains(QLatin1String(m)))
        found = &k;
  // A code alone says little (one code covers many failures): it counts only where
  // the text names none of the kinds.
  for (const Known &k : kKnown)
    for (int c : k.codes)
      if (!found && engineCode != 0 && c == engineCode)
        found = &k;
  if (!found)
    return detail;
  return QString::fromUtf8(found->sentence) +
         (detail.isEmpty() ? QString() : QStringLiteral("\r\n\r\nDettaglio: ") + detail);
}

bool zqIsConnectionLost(const QString &text) {
  for (const Known &k : kKnown) {
    const QString sentence = QString::fromUtf8(k.sentence);
    if (!sentence.startsWith(QLatin1String("La connessione al database")))
      continue;
    if (text.contains(sentence))
      return true;
    const QString lower = text.toLower();
    for (const char *m : k.marks)
      if (lower.contains(QLatin1String(m)))
        return true;
  }
  return false;
}

QString zqDatabaseErrorText(const QSqlError &error) {
  const QString text = error.databaseText().trimmed().isEmpty() ? error.text() : error.databaseText();
  bool ok = false;
  const int code = error.nativeErrorCode().toInt(&ok);
  return zqDatabaseErrorText(text, ok ? code : 0);
}
