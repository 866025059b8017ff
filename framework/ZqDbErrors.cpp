#include "ZqDbErrors.h"
#include "ZqConnection.h"
#include "ZqEngine.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlError>
#include <algorithm>
#include <cstring>
#include <ibase.h>

namespace {

// The sentences of the failures the office can act on.
const char *const kTruncation =
    "Il testo inserito è più lungo di quanto il campo possa contenere: accorciarlo e riprovare.";
const char *const kOutOfRange = "Il valore inserito è troppo grande per il campo: ridurlo e riprovare.";
const char *const kChanged = "Il dato è stato modificato da un'altra postazione: ricaricare e ripetere la modifica.";
const char *const kInUse = "I dati sono in uso da parte di un altro utente: riprovare tra qualche istante.";
const char *const kLost = "La connessione al database si è interrotta o il server non risponde: verificare la rete e "
                          "riavviare il programma.";
const char *const kShutDown = "Il database è stato chiuso dall'amministratore (per esempio per una manutenzione): "
                              "riprovare quando sarà stato riaperto.";
const char *const kHeld = "Il database è aperto da un altro programma che non lo condivide con questo: chiudere "
                          "l'altro programma e riprovare.";
const char *const kDamaged = "Il file del database è danneggiato, incompleto o non è un database: ripristinare "
                             "l'ultima copia di sicurezza e contattare l'assistenza.";
// An archive of another on-disk structure is whole: only the engine that made
// it reads it, and a backup copy of the same archive would fail the same way.
const char *const kOtherVersion = "L'archivio è stato creato con un'altra versione di Firebird: convertirlo con quella "
                                  "versione (copia e ripristino).";
const char *const kDiskFull = "Il disco su cui si trova il database è pieno: liberare spazio sul disco e riprovare; "
                              "l'operazione non è stata registrata.";

// The engine's failures that end the connection: every later statement fails too.
constexpr ISC_STATUS kConnectionEnded[] = {isc_network_error, isc_net_read_err,       isc_net_write_err, isc_conn_lost,
                                           isc_att_shutdown,  isc_lost_db_connection, isc_shutdown};

// The operating system's "disk full" (and, on Unix, "disk quota exceeded").
#if defined(Q_OS_WIN)
constexpr int kDiskFullErrors[] = {112, 39}; // ERROR_DISK_FULL, ERROR_HANDLE_DISK_FULL
#else
constexpr int kDiskFullErrors[] = {28, 122}; // ENOSPC, EDQUOT
#endif

// The codes the driver's text is read for: each is found by the engine's own
// message for it, so the reading follows the engine's message file, whatever
// its language.
constexpr ISC_STATUS kReadCodes[] = {isc_string_truncation,
                                     isc_numeric_out_of_range,
                                     isc_update_conflict,
                                     isc_lock_conflict,
                                     isc_deadlock,
                                     isc_lock_timeout,
                                     isc_obj_in_use,
                                     isc_network_error,
                                     isc_net_read_err,
                                     isc_net_write_err,
                                     isc_conn_lost,
                                     isc_att_shutdown,
                                     isc_lost_db_connection,
                                     isc_shutdown,
                                     isc_already_opened,
                                     isc_bad_db_format,
                                     isc_db_corrupt,
                                     isc_wrong_ods,
                                     isc_badpage,
                                     isc_bug_check,
                                     isc_io_error,
                                     isc_io_read_err,
                                     isc_io_write_err,
                                     isc_io_open_err,
                                     isc_foreign_key,
                                     isc_foreign_key_target_doesnt_exist,
                                     isc_foreign_key_references_present,
                                     isc_unique_key_violation,
                                     isc_no_dup,
                                     isc_idx_key_value,
                                     isc_except,
                                     isc_except2,
                                     isc_no_priv};

// One engine message as a pattern: its fixed words, each argument a capture.
struct MessagePattern {
  qint64 code;
  QRegularExpression re;
};

QString messageOf(const ISC_STATUS *status) {
  char buf[1024];
  const ISC_STATUS *p = status;
  return fb_interpret(buf, sizeof buf, &p) > 0 ? QString::fromUtf8(buf) : QString();
}

const QList<MessagePattern> &messagePatterns() {
  static const QList<MessagePattern> patterns = [] {
    // The client library reads its configuration at its first use, this one
    // included: the installation's engine first.
    zqPrepareEmbeddedEngine();
    QList<MessagePattern> list;
    // The engine writes each argument where the message has one: a mark that no
    // message holds tells the fixed words from the places of the arguments.
    static const char mark[] = "\x01";
    for (ISC_STATUS code : kReadCodes) {
      const ISC_STATUS status[] = {isc_arg_gds,    code,
                                   isc_arg_string, ISC_STATUS(reinterpret_cast<intptr_t>(mark)),
                                   isc_arg_string, ISC_STATUS(reinterpret_cast<intptr_t>(mark)),
                                   isc_arg_string, ISC_STATUS(reinterpret_cast<intptr_t>(mark)),
                                   isc_arg_string, ISC_STATUS(reinterpret_cast<intptr_t>(mark)),
                                   isc_arg_end};
      const QStringList words = messageOf(status).split(QLatin1Char('\x01'));
      // A message made of its arguments alone would be read in any text.
      if (words.value(0).trimmed().size() < 4)
        continue;
      QString re = QStringLiteral("(?:^|\\n| - |Dettaglio: )") + QRegularExpression::escape(words[0]);
      for (qsizetype i = 1; i < words.size(); ++i)
        re += QStringLiteral("(.*?)") + QRegularExpression::escape(words[i]);
      re += QStringLiteral("(?=\\r|\\n| - |$)");
      list.append({qint64(code), QRegularExpression(re)});
    }
    return list;
  }();
  return patterns;
}

// The engine's failures read in the driver's text, each with its arguments.
QHash<qint64, QStringList> readFailures(const QString &text) {
  QHash<qint64, QStringList> found;
  for (const MessagePattern &p : messagePatterns()) {
    const QRegularExpressionMatch m = p.re.match(text);
    if (m.hasMatch()) {
      QStringList args = m.capturedTexts();
      args.removeFirst();
      found.insert(p.code, args);
    }
  }
  return found;
}

// The operating system's errors in the text, by their own description.
QList<int> readSystemErrors(const QString &text) {
  QList<int> found;
  for (int e : kDiskFullErrors) {
    // The system's own description, as the engine writes it (Qt's may be its
    // own, translated).
#if defined(Q_OS_WIN)
    const QString description = qt_error_string(e).trimmed();
#else
    const QString description = QString::fromLocal8Bit(std::strerror(e)).trimmed();
#endif
    if (!description.isEmpty() && text.contains(description))
      found << e;
  }
  return found;
}

bool hasAny(const QList<qint64> &codes, std::initializer_list<ISC_STATUS> any) {
  for (ISC_STATUS c : any)
    if (codes.contains(qint64(c)))
      return true;
  return false;
}

} // namespace

namespace {
// A refusal raised by the database's own procedures ("EXCEPTION EYERRORE '...'"):
// its message is already written for the office, the engine's frame around it
// (the exception's number and name, the line of the block) is not.
QString ownExceptionText(const QString &engineText) {
  static const QRegularExpression own(
      QStringLiteral("^\\s*exception\\s+\\d+\\s*(?:-|\\n)\\s*[A-Z][A-Z0-9_$]*\\s*(?:-|\\n)\\s*(.*?)"
                     "(?:\\s*(?:-|\\n)\\s*At (?:block|procedure|trigger)\\b.*)?\\s*$"),
      QRegularExpression::DotMatchesEverythingOption | QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = own.match(engineText);
  return m.hasMatch() ? m.captured(1).trimmed() : QString();
}
} // namespace

QString zqDatabaseErrorText(const QString &engineText, int engineCode) {
  // The constraint's and the columns' names mean nothing to the office: a key
  // refusal is told without them.
  if (const QString key = zqKeyRefusalText(engineText); !key.isEmpty())
    return key;
  if (const QString own = ownExceptionText(engineText); !own.isEmpty())
    return own;
  const QString detail = engineText.trimmed();
  QList<int> system;
  QString sentence = zqEngineCodesSentence(zqEngineCodesOfText(detail, &system), system);
  // The SQL code alone says little (-902 covers a full disk, a damaged file and
  // a lost connection alike): it counts only where the text names none of the
  // failures, and only for a code that tells one kind.
  if (sentence.isEmpty() && engineCode == -913)
    sentence = QString::fromUtf8(kInUse);
  if (sentence.isEmpty())
    return detail;
  return sentence + (detail.isEmpty() ? QString() : QStringLiteral("\r\n\r\nDettaglio: ") + detail);
}

QList<qint64> zqEngineCodesOfText(const QString &engineText, QList<int> *systemErrors) {
  if (systemErrors)
    *systemErrors = readSystemErrors(engineText);
  const QHash<qint64, QStringList> found = readFailures(engineText);
  QList<qint64> codes = found.keys();
  std::sort(codes.begin(), codes.end());
  return codes;
}

QString zqEngineCodesSentence(const QList<qint64> &codes, const QList<int> &systemErrors) {
  for (int e : kDiskFullErrors)
    if (systemErrors.contains(e))
      return QString::fromUtf8(kDiskFull);
#if !defined(Q_OS_WIN)
  // A server on Windows tells its own numbers whatever the client runs on.
  if (systemErrors.contains(112) || systemErrors.contains(39))
    return QString::fromUtf8(kDiskFull);
#endif
  if (hasAny(codes, {isc_already_opened}))
    return QString::fromUtf8(kHeld);
  // isc_random carries a text of its own: after an I/O error it tells a file
  // shorter than its pages.
  if (hasAny(codes, {isc_wrong_ods}))
    return QString::fromUtf8(kOtherVersion);
  if (hasAny(codes, {isc_bad_db_format, isc_db_corrupt, isc_io_read_err, isc_badpage}) ||
      (hasAny(codes, {isc_io_error}) && hasAny(codes, {isc_random})))
    return QString::fromUtf8(kDamaged);
  if (hasAny(codes, {isc_shutdown}) && !hasAny(codes, {isc_network_error, isc_att_shutdown}))
    return QString::fromUtf8(kShutDown);
  for (ISC_STATUS c : kConnectionEnded)
    if (codes.contains(qint64(c)))
      return QString::fromUtf8(kLost);
  if (hasAny(codes, {isc_no_priv}))
    return QStringLiteral("L'utente non ha i permessi sull'archivio per questa operazione: chiedere "
                          "all'amministratore di assegnargli il ruolo %1.")
        .arg(TZqConnection::ArchiveRole());
  if (hasAny(codes, {isc_update_conflict}))
    return QString::fromUtf8(kChanged);
  if (hasAny(codes, {isc_lock_conflict, isc_deadlock, isc_lock_timeout, isc_obj_in_use}))
    return QString::fromUtf8(kInUse);
  if (hasAny(codes, {isc_string_truncation}))
    return QString::fromUtf8(kTruncation);
  if (hasAny(codes, {isc_numeric_out_of_range}))
    return QString::fromUtf8(kOutOfRange);
  return QString();
}

bool zqIsConnectionLost(const QString &text) {
  // The sentence said already, or the engine's text of a failure that ends the
  // connection.
  if (text.contains(QString::fromUtf8(kLost)) || text.contains(QString::fromUtf8(kShutDown)))
    return true;
  const QList<qint64> codes = zqEngineCodesOfText(text);
  for (ISC_STATUS c : kConnectionEnded)
    if (codes.contains(qint64(c)))
      return true;
  return false;
}

bool zqIsRowConflict(const QString &text) {
  if (text.contains(QString::fromUtf8(kChanged)) || text.contains(QString::fromUtf8(kInUse)))
    return true;
  return hasAny(zqEngineCodesOfText(text), {isc_update_conflict, isc_lock_conflict, isc_deadlock, isc_lock_timeout});
}

QString zqEngineText(const QSqlError &error) {
  return error.databaseText().trimmed().isEmpty() ? error.text() : error.databaseText();
}

namespace {
thread_local QString lastEngineText;
} // namespace

QString zqLastEngineText() {
  return lastEngineText;
}

QString zqDatabaseErrorText(const QSqlError &error) {
  const QString text = zqEngineText(error);
  lastEngineText = text;
  bool ok = false;
  const int code = error.nativeErrorCode().toInt(&ok);
  return zqDatabaseErrorText(text, ok ? code : 0);
}

namespace {

// ("COL" = 1, "OTHER" = 'text') -> the columns and the values, quotes taken off.
void readKeyValues(const QString &key, TZqKeyRefusal &r) {
  static const QRegularExpression list(QStringLiteral("^\\s*\\((.*)\\)\\s*$"));
  const QRegularExpressionMatch m = list.match(key);
  if (!m.hasMatch())
    return;
  static const QRegularExpression pair(QStringLiteral("\"([^\"]+)\"\\s*=\\s*('(?:[^']|'')*'|[^,]*)"));
  for (auto it = pair.globalMatch(m.captured(1)); it.hasNext();) {
    const QRegularExpressionMatch p = it.next();
    QString value = p.captured(2).trimmed();
    if (value.size() >= 2 && value.startsWith(QLatin1Char('\'')) && value.endsWith(QLatin1Char('\'')))
      value = value.mid(1, value.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    r.columns << p.captured(1);
    r.values << value;
  }
}

} // namespace

TZqKeyRefusal zqKeyRefusal(const QString &engineText) {
  TZqKeyRefusal r;
  const QHash<qint64, QStringList> found = readFailures(engineText);
  // The kind by the engine's codes; the names (table, columns, values) are the
  // arguments of its messages.
  if (found.contains(isc_foreign_key)) {
    r.kind = found.contains(isc_foreign_key_references_present) ? TZqKeyRefusal::Referenced
                                                                : TZqKeyRefusal::MissingReference;
    r.table = found.value(isc_foreign_key).value(1);
  } else if (found.contains(isc_unique_key_violation)) {
    r.kind = TZqKeyRefusal::Duplicate;
    r.table = found.value(isc_unique_key_violation).value(1);
  } else if (found.contains(isc_no_dup)) {
    r.kind = TZqKeyRefusal::Duplicate;
  } else {
    return r;
  }
  readKeyValues(found.value(isc_idx_key_value).value(0), r);
  return r;
}

QString zqKeyRefusalText(const QString &engineText, const TZqCaptionOf &captionOf) {
  const TZqKeyRefusal r = zqKeyRefusal(engineText);
  if (r.kind == TZqKeyRefusal::None)
    return QString();
  if (r.kind == TZqKeyRefusal::Referenced)
    return QStringLiteral("Il dato è ancora utilizzato da altri dati dell'archivio: non può essere eliminato né "
                          "cambiato nel suo codice.");
  // The fields named by their captions, each with the value refused; a column
  // the office never sees is not named.
  QStringList named;
  for (int i = 0; i < r.columns.size(); ++i) {
    const QString caption = captionOf ? captionOf(r.columns[i]).trimmed() : QString();
    if (caption.isEmpty())
      continue;
    const QString value = r.values.value(i);
    named << (value.isEmpty() || value.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0
                  ? QStringLiteral("\"%1\"").arg(caption)
                  : QStringLiteral("\"%1\" (%2)").arg(caption, value));
  }
  const QString fields = named.join(QStringLiteral(" e "));
  if (r.kind == TZqKeyRefusal::Duplicate)
    return fields.isEmpty() ? QStringLiteral("Il dato inserito è già presente: ne occorre uno diverso.")
                            : QStringLiteral("Il valore di %1 è già presente: ne occorre uno diverso.").arg(fields);
  return fields.isEmpty()
             ? QStringLiteral("Un valore inserito non esiste nell'archivio collegato: sceglierlo tra quelli previsti.")
             : QStringLiteral("Il valore di %1 non esiste nell'archivio collegato: sceglierlo tra quelli previsti.")
                   .arg(fields);
}

QString zqMessageWithEngineDetail(const EZqException &error) {
  const auto *detail = dynamic_cast<const TZqEngineDetail *>(&error);
  if (!detail || detail->EngineText().trimmed().isEmpty() || error.message().contains(QStringLiteral("Dettaglio: ")))
    return error.message();
  return error.message() + QStringLiteral("\r\n\r\nDettaglio: ") + detail->EngineText().trimmed();
}
