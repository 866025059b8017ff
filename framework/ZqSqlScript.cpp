#include "ZqSqlScript.h"
#include "ZqConnection.h"
#include "ZqDbErrors.h"
#include "ZqExceptions.h"
#include "ZqRecordCache.h"
#include "ZqTransaction.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

QList<TZqSqlStatement> zqSplitSqlScript(const QString &script) {
  QList<TZqSqlStatement> out;
  QString term = QStringLiteral(";");
  QString cur;
  int line = 1;
  int curLine = 0;
  const int n = script.size();
  auto flush = [&]() {
    const QString t = cur.trimmed();
    if (!t.isEmpty()) {
      // "SET TERM x" changes the terminator and is not sent to the engine.
      static const QString setTerm = QStringLiteral("SET TERM ");
      if (t.startsWith(setTerm, Qt::CaseInsensitive)) {
        term = t.mid(setTerm.size()).trimmed();
      } else {
        out.append({t, curLine});
      }
    }
    cur.clear();
    curLine = 0;
  };
  for (int i = 0; i < n; ++i) {
    const QChar c = script[i];
    if (c == QLatin1Char('\n'))
      ++line;
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
      if (curLine == 0)
        curLine = line;
      int j = i + 1;
      while (j < n) {
        if (script[j] == QLatin1Char('\n'))
          ++line;
        if (script[j] == c) {
          if (j + 1 < n && script[j + 1] == c) {
            j += 2;
            continue;
          }
          break;
        }
        ++j;
      }
      cur += script.mid(i, j - i + 1);
      i = j;
      continue;
    }
    if (c == QLatin1Char('-') && i + 1 < n && script[i + 1] == QLatin1Char('-')) {
      while (i < n && script[i] != QLatin1Char('\n'))
        ++i;
      if (i < n) {
        ++line;
        cur += QLatin1Char('\n');
      }
      continue;
    }
    if (c == QLatin1Char('/') && i + 1 < n && script[i + 1] == QLatin1Char('*')) {
      int j = i + 2;
      while (j + 1 < n && !(script[j] == QLatin1Char('*') && script[j + 1] == QLatin1Char('/'))) {
        if (script[j] == QLatin1Char('\n'))
          ++line;
        ++j;
      }
      i = j + 1;
      cur += QLatin1Char(' ');
      continue;
    }
    if (script.mid(i, term.size()) == term) {
      flush();
      i += term.size() - 1;
      continue;
    }
    if (curLine == 0 && !c.isSpace())
      curLine = line;
    cur += c;
  }
  flush();
  return out;
}

namespace {

// The words of a statement in upper case: `outer` those outside its texts and
// quoted names, `all` those inside its texts as well (a text may be a statement
// that EXECUTE STATEMENT runs).
void wordsOf(const QString &sql, QStringList &outer, QStringList &all) {
  QString word;
  bool inText = false;
  QChar quote;
  auto flush = [&] {
    if (word.isEmpty())
      return;
    const QString w = word.toUpper();
    if (!inText)
      outer << w;
    all << w;
    word.clear();
  };
  for (const QChar c : sql) {
    if (inText && c == quote) {
      flush();
      inText = false;
    } else if (!inText && (c == QLatin1Char('\'') || c == QLatin1Char('"'))) {
      flush();
      inText = true;
      quote = c;
    } else if (c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$')) {
      word += c;
    } else {
      flush();
    }
  }
  flush();
}

bool hasPair(const QStringList &words, const char *first, const char *second) {
  for (qsizetype i = 0; i + 1 < words.size(); ++i)
    if (words[i] == QLatin1String(first) && words[i + 1] == QLatin1String(second))
      return true;
  return false;
}

// Why a statement may not run inside a script's one transaction; empty when it
// may. A statement that ends the transaction, or starts one of its own, would
// leave half a script applied when a later statement fails; one that has the
// engine write files of its choosing (shadows, secondary and difference files,
// external tables), load libraries or open other databases reaches outside the
// archive the script was given.
QString refusalOf(const QString &sql) {
  QStringList outer, all;
  wordsOf(sql, outer, all);
  const QString first = outer.value(0), second = outer.value(1);
  const bool rollbackToSavepoint = first == QLatin1String("ROLLBACK") && outer.mid(1, 2).contains(QLatin1String("TO"));
  if (first == QLatin1String("COMMIT") || (first == QLatin1String("ROLLBACK") && !rollbackToSavepoint) ||
      (first == QLatin1String("SET") && second == QLatin1String("TRANSACTION")) ||
      hasPair(all, "AUTONOMOUS", "TRANSACTION"))
    return QStringLiteral("il file si applica in una sola transazione, tutto o niente: non può chiuderla né aprirne "
                          "altre");
  for (const QStringList *words : {&outer, &all})
    if (hasPair(*words, "ALTER", "DATABASE") || hasPair(*words, "ALTER", "SCHEMA") ||
        hasPair(*words, "CREATE", "DATABASE") || hasPair(*words, "DROP", "DATABASE") ||
        hasPair(*words, "CREATE", "SHADOW") || hasPair(*words, "DROP", "SHADOW") ||
        hasPair(*words, "EXTERNAL", "FILE") || hasPair(*words, "EXTERNAL", "FUNCTION") ||
        hasPair(*words, "EXTERNAL", "NAME") || hasPair(*words, "ON", "EXTERNAL"))
      return QStringLiteral("agisce su file, programmi o database fuori dall'archivio");
  return QString();
}

} // namespace

QString zqEngineLinesInSource(const QString &engineText, int firstLine, int lineCount) {
  static const QRegularExpression where(QStringLiteral("\\bline(:?)\\s*(-?\\d+)\\s*,\\s*(col(?:umn)?)(:?)\\s*(-?\\d+)"),
                                        QRegularExpression::CaseInsensitiveOption);
  QString out;
  qsizetype from = 0;
  for (auto it = where.globalMatch(engineText); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    out += engineText.mid(from, m.capturedStart() - from);
    from = m.capturedEnd();
    bool ok = false;
    const qint64 line = m.captured(2).toLongLong(&ok);
    if (!ok || line < 1 || line > lineCount) {
      // A line the statement does not have tells nothing: only the column
      // goes, and only when it is a sane one.
      out += QStringLiteral("line%1 ?").arg(m.captured(1));
      continue;
    }
    out += QStringLiteral("line%1 %2, %3%4 %5")
               .arg(m.captured(1))
               .arg(firstLine + line - 1)
               .arg(m.captured(3), m.captured(4), m.captured(5));
  }
  out += engineText.mid(from);
  return out;
}

void zqRunSqlScript(TZqConnection &connection, const QString &script, const QString &sourceName, TZqScriptMode mode,
                    const std::function<void()> &checkpoint) {
  const auto statements = zqSplitSqlScript(script);
  // Refused whole, before anything runs.
  for (const auto &st : mode == TZqScriptMode::SingleTransaction ? statements : QList<TZqSqlStatement>()) {
    const QString why = refusalOf(st.text);
    if (!why.isEmpty())
      throw EZqDatabaseError(QStringLiteral("%1, riga %2: istruzione non ammessa (%3): %4.")
                                 .arg(sourceName)
                                 .arg(st.line)
                                 .arg(st.text.section(QLatin1Char('\n'), 0, 0).trimmed(), why));
  }
  TZqTransaction tr(&connection);
  if (mode == TZqScriptMode::SingleTransaction && !tr.StartTransaction())
    throw EZqDatabaseError(QStringLiteral("Nessuna connessione al database."));
  for (const auto &st : statements) {
    if (checkpoint)
      checkpoint();
    if (zqrecords::IsDdl(st.text))
      zqrecords::Forget(&connection);
    QSqlQuery q(connection.Db());
    if (!q.exec(st.text)) {
      const QSqlError e = q.lastError();
      const QString first = st.text.section(QLatin1Char('\n'), 0, 0).trimmed();
      throw EZqDatabaseError(QStringLiteral("%1, riga %2: istruzione non eseguita (%3)\n%4")
                                 .arg(sourceName)
                                 .arg(st.line)
                                 .arg(first, zqEngineLinesInSource(zqDatabaseErrorText(e), st.line,
                                                                   int(st.text.count(QLatin1Char('\n'))) + 1)));
    }
  }
  if (checkpoint)
    checkpoint();
  if (mode == TZqScriptMode::SingleTransaction)
    tr.Commit();
}

QString zqDecodeSqlFile(const QByteArray &bytes) {
  return QString::fromUtf8(bytes);
}

void zqRunSqlFile(TZqConnection &connection, const QString &fileName, TZqScriptMode mode,
                  const std::function<void()> &checkpoint) {
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly))
    throw EZqError(QStringLiteral("Impossibile leggere il file \"%1\".").arg(fileName));
  zqRunSqlScript(connection, zqDecodeSqlFile(f.readAll()), fileName, mode, checkpoint);
}
