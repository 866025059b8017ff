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
#include <QStringDecoder>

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
      // The comment goes, its line ends stay: the statement keeps the file's
      // lines, so that a line the engine names in it is the file's line.
      cur += QLatin1Char(' ');
      int j = i + 2;
      while (j + 1 < n && !(script[j] == QLatin1Char('*') && script[j + 1] == QLatin1Char('/'))) {
        if (script[j] == QLatin1Char('\n')) {
          ++line;
          cur += QLatin1Char('\n');
        }
        ++j;
      }
      i = j + 1;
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

bool isTextControlChar(QChar c) {
  return c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\f');
}

// A statement cut into what the refusal reads: words (upper case), texts
// (their content, doubled quotes made single), quoted names and single marks,
// "||" as one.
struct TToken {
  enum Kind { Word, Text, Name, Mark } kind;
  QString text;
  bool is(Kind k, const char *t) const { return kind == k && text == QLatin1String(t); }
};

QList<TToken> tokensOf(const QString &sql) {
  QList<TToken> out;
  const qsizetype n = sql.size();
  for (qsizetype i = 0; i < n;) {
    const QChar c = sql[i];
    if (c.isSpace()) {
      ++i;
    } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
      while (i < n && sql[i] != QLatin1Char('\n'))
        ++i;
    } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
      const qsizetype close = sql.indexOf(QLatin1String("*/"), i + 2);
      i = close < 0 ? n : close + 2;
    } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
      QString content;
      qsizetype j = i + 1;
      for (; j < n; ++j) {
        if (sql[j] == c) {
          if (j + 1 < n && sql[j + 1] == c) {
            content += c;
            ++j;
            continue;
          }
          break;
        }
        content += sql[j];
      }
      out.append({c == QLatin1Char('\'') ? TToken::Text : TToken::Name, content});
      i = j + 1;
    } else if (c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$')) {
      qsizetype j = i;
      while (j < n && (sql[j].isLetterOrNumber() || sql[j] == QLatin1Char('_') || sql[j] == QLatin1Char('$')))
        ++j;
      out.append({TToken::Word, sql.mid(i, j - i).toUpper()});
      i = j;
    } else if (c == QLatin1Char('|') && i + 1 < n && sql[i + 1] == QLatin1Char('|')) {
      out.append({TToken::Mark, QStringLiteral("||")});
      i += 2;
    } else {
      out.append({TToken::Mark, QString(c)});
      ++i;
    }
  }
  return out;
}

// The words of a statement: `outer` those outside its texts and quoted names,
// `all` those inside them as well, however deep (a text may be a statement
// that EXECUTE STATEMENT runs, holding texts of its own).
void wordsOf(const QList<TToken> &tokens, QStringList *outer, QStringList &all, int depth = 0) {
  for (const TToken &t : tokens) {
    if (t.kind == TToken::Word) {
      if (outer)
        *outer << t.text;
      all << t.text;
    } else if (t.kind != TToken::Mark && depth < 8) {
      wordsOf(tokensOf(t.text), nullptr, all, depth + 1);
    }
  }
}

bool hasPair(const QStringList &words, const char *first, const char *second) {
  for (qsizetype i = 0; i + 1 < words.size(); ++i)
    if (words[i] == QLatin1String(first) && words[i + 1] == QLatin1String(second))
      return true;
  return false;
}

const QString kOneTransaction =
    QStringLiteral("il file si applica in una sola transazione, tutto o niente: non può chiuderla né aprirne altre");
const QString kOutside = QStringLiteral("agisce su file, programmi o database fuori dall'archivio");
const QString kBuiltAtRunTime =
    QStringLiteral("il testo di EXECUTE STATEMENT è composto durante l'esecuzione e non si può controllare prima: "
                   "scriverlo per intero nel file");

QString refusalOf(const QString &sql, int depth = 0);

// The words that end the text of an EXECUTE STATEMENT and start its clauses.
bool endsStatementText(const TToken &t) {
  static const char *const clauses[] = {"WITH", "AS", "INTO", "ON", "PASSWORD", "ROLE", "USER", "DO"};
  if (t.kind == TToken::Mark)
    return t.text == QLatin1String(";");
  if (t.kind != TToken::Word)
    return false;
  for (const char *c : clauses)
    if (t.text == QLatin1String(c))
      return true;
  return false;
}

// Why the text of the EXECUTE STATEMENT whose text starts at `from` may not
// run; empty when it may. The engine runs that text as a statement of its own:
// the check can answer for it only when it can read it whole, texts joined by
// "||", and check it as it checks the file's statements. A text built from
// values known only at run time may be a transaction of its own or a library
// to load: it is refused, unless it is a SELECT whose fixed start the file
// writes (a SELECT can neither commit nor reach outside; the values only name
// what it reads, as the archive's own id procedure does).
QString refusalOfDynamicText(const QList<TToken> &tokens, qsizetype from, int depth) {
  qsizetype end = from;
  if (end < tokens.size() && tokens[end].is(TToken::Mark, "(")) {
    int open = 0;
    for (; end < tokens.size(); ++end) {
      if (tokens[end].is(TToken::Mark, "("))
        ++open;
      else if (tokens[end].is(TToken::Mark, ")") && --open == 0)
        break;
    }
    ++from; // the text is what the parentheses hold
  } else {
    int open = 0;
    for (; end < tokens.size(); ++end) {
      if (open == 0 && endsStatementText(tokens[end]))
        break;
      if (tokens[end].is(TToken::Mark, "("))
        ++open;
      else if (tokens[end].is(TToken::Mark, ")"))
        --open;
    }
  }
  // The pieces joined by "||", each read whole when it is one text.
  QStringList pieces;
  bool whole = true, firstIsText = false;
  int open = 0;
  QList<TToken> piece;
  auto closePiece = [&] {
    QList<TToken> p = piece;
    while (p.size() >= 3 && p.first().is(TToken::Mark, "(") && p.last().is(TToken::Mark, ")"))
      p = p.mid(1, p.size() - 2);
    const bool isText = p.size() == 1 && p.first().kind == TToken::Text;
    if (pieces.isEmpty())
      firstIsText = isText;
    whole = whole && isText;
    pieces << (isText ? p.first().text : QString());
    piece.clear();
  };
  for (qsizetype i = from; i < end; ++i) {
    const TToken &t = tokens[i];
    if (t.is(TToken::Mark, "("))
      ++open;
    else if (t.is(TToken::Mark, ")"))
      --open;
    if (open == 0 && t.is(TToken::Mark, "||"))
      closePiece();
    else
      piece << t;
  }
  closePiece();
  if (whole)
    return refusalOf(pieces.join(QString()), depth + 1);
  static const QRegularExpression fixedSelect(QStringLiteral("^\\s*SELECT\\b(?=\\W)"),
                                              QRegularExpression::CaseInsensitiveOption);
  if (firstIsText && fixedSelect.match(pieces.first()).hasMatch())
    return QString();
  return kBuiltAtRunTime;
}

// Why a statement may not run inside a script's one transaction; empty when it
// may. A statement that ends the transaction, or starts one of its own, would
// leave half a script applied when a later statement fails; one that has the
// engine write files of its choosing (shadows, secondary and difference files,
// external tables), load libraries or open other databases reaches outside the
// archive the script was given. The texts that EXECUTE STATEMENT runs are
// statements too, checked the same way.
QString refusalOf(const QString &sql, int depth) {
  // Texts inside texts inside texts: nothing the office is given goes deeper.
  if (depth > 8)
    return kBuiltAtRunTime;
  const QList<TToken> tokens = tokensOf(sql);
  QStringList outer, all;
  wordsOf(tokens, &outer, all);
  const QString first = outer.value(0), second = outer.value(1);
  const bool rollbackToSavepoint = first == QLatin1String("ROLLBACK") && outer.mid(1, 2).contains(QLatin1String("TO"));
  if (first == QLatin1String("COMMIT") || (first == QLatin1String("ROLLBACK") && !rollbackToSavepoint) ||
      (first == QLatin1String("SET") && second == QLatin1String("TRANSACTION")) ||
      hasPair(all, "AUTONOMOUS", "TRANSACTION"))
    return kOneTransaction;
  for (const QStringList *words : {&outer, &all})
    if (hasPair(*words, "ALTER", "DATABASE") || hasPair(*words, "ALTER", "SCHEMA") ||
        hasPair(*words, "CREATE", "DATABASE") || hasPair(*words, "DROP", "DATABASE") ||
        hasPair(*words, "CREATE", "SHADOW") || hasPair(*words, "DROP", "SHADOW") ||
        hasPair(*words, "EXTERNAL", "FILE") || hasPair(*words, "EXTERNAL", "FUNCTION") ||
        hasPair(*words, "EXTERNAL", "NAME") || hasPair(*words, "ON", "EXTERNAL"))
      return kOutside;
  for (qsizetype i = 0; i + 1 < tokens.size(); ++i)
    if (tokens[i].is(TToken::Word, "EXECUTE") && tokens[i + 1].is(TToken::Word, "STATEMENT"))
      if (const QString why = refusalOfDynamicText(tokens, i + 2, depth); !why.isEmpty())
        return why;
  return QString();
}

// A text to print with its control characters shown: a NUL would end it for
// whatever reads it as a C string, the rest would move the terminal about.
QString visibleControls(QString text) {
  for (QChar &c : text)
    if (c.unicode() < 0x20 && !isTextControlChar(c))
      c = QChar(0x2400 + c.unicode()); // the Unicode picture of the control code
  return text;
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
                                 .arg(zqQuotedStatement(st.text), why));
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
      const QString engine =
          zqEngineLinesInSource(zqDatabaseErrorText(e), st.line, int(st.text.count(QLatin1Char('\n'))) + 1);
      throw EZqDatabaseError(QStringLiteral("%1, riga %2: istruzione non eseguita (%3)\n%4")
                                 .arg(sourceName)
                                 .arg(st.line)
                                 .arg(zqQuotedStatement(st.text), visibleControls(engine)));
    }
  }
  if (checkpoint)
    checkpoint();
  if (mode == TZqScriptMode::SingleTransaction)
    tr.Commit();
}

namespace {

// The control characters a text file holds: tabs, line and page ends.
bool isTextControl(uchar c) {
  return c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

} // namespace

QString zqDecodeSqlFile(const QByteArray &bytes, const QString &sourceName) {
  QByteArrayView text(bytes);
  if (text.startsWith("\xEF\xBB\xBF"))
    text = text.sliced(3);
  bool controls = false, c1 = false;
  for (const char ch : text) {
    const uchar c = uchar(ch);
    controls = controls || (c < 0x20 && !isTextControl(c)) || c == 0x7F;
    c1 = c1 || (c >= 0x80 && c <= 0x9F);
  }
  // UTF-8 first: its sequences are seldom Latin-1 text by chance. A Latin-1
  // file has no characters in the range that only control codes use; a file
  // with such codes (UTF-16, a word processor's file, a binary) is not read as
  // some text it never was.
  if (!controls) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8.decode(text);
    if (!utf8.hasError())
      return decoded;
    if (!c1)
      return QString::fromLatin1(text);
  }
  throw EZqError(QStringLiteral("File \"%1\": codifica non riconosciuta, il file non è un testo UTF-8 né Latin-1. "
                                "Salvarlo come testo UTF-8 e riprovare.")
                     .arg(sourceName));
}

QString zqQuotedStatement(const QString &statement) {
  constexpr qsizetype kQuotedCharacters = 200;
  const QString first = statement.section(QLatin1Char('\n'), 0, 0).trimmed();
  if (first.size() <= kQuotedCharacters)
    return visibleControls(first);
  return visibleControls(first.left(kQuotedCharacters)) + QStringLiteral("…");
}

void zqRunSqlFile(TZqConnection &connection, const QString &fileName, TZqScriptMode mode,
                  const std::function<void()> &checkpoint) {
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly))
    throw EZqError(QStringLiteral("Impossibile leggere il file \"%1\".").arg(fileName));
  zqRunSqlScript(connection, zqDecodeSqlFile(f.readAll(), fileName), fileName, mode, checkpoint);
}
