#pragma once
// SQL script files: statements ended by ";" (or by the terminator chosen with
// "SET TERM"), with "--" and "/* */" comments. Used to build a database from
// db/ and by the procedure runner.

#include <QString>
#include <QStringList>

#include <functional>

class TZqConnection;

struct TZqSqlStatement {
  QString text;
  int line = 0; // first line of the statement in its file
};

QList<TZqSqlStatement> zqSplitSqlScript(const QString &script);
// The text of a script file's bytes, UTF-8 or else Latin-1, as zqRunSqlFile
// reads it; raises EZqError ("codifica non riconosciuta") for bytes that are
// neither (control codes, UTF-16, a binary file).
QString zqDecodeSqlFile(const QByteArray &bytes, const QString &sourceName = QString());
// A statement as a message quotes it: its first line, cut to its first 200
// characters, control codes shown as their pictures.
QString zqQuotedStatement(const QString &statement);

enum class TZqScriptMode {
  CommitEach,       // DDL: each statement committed on its own
  SingleTransaction // all or nothing (joins an open transaction)
};

// Runs a script; on failure raises EZqDatabaseError naming the source, the line
// and the statement's first line, after rolling back what SingleTransaction ran.
// The lines the engine names in its message are lines of the source. `checkpoint`
// (when given) is called before every statement and before the commit: what it
// raises ends the script as a failed statement would.
void zqRunSqlScript(TZqConnection &connection, const QString &script, const QString &sourceName, TZqScriptMode mode,
                    const std::function<void()> &checkpoint = {});
void zqRunSqlFile(TZqConnection &connection, const QString &fileName, TZqScriptMode mode,
                  const std::function<void()> &checkpoint = {});
// The engine's text with the lines it names ("line 3, column 5", "At block
// line: 3, col: 5"), counted from the statement's start, turned into lines of
// the source whose statement starts at `firstLine` and spans `lineCount` lines;
// a line the statement does not have is left out.
QString zqEngineLinesInSource(const QString &engineText, int firstLine, int lineCount);
