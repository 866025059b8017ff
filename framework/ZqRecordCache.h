#pragma once
// The result columns of statement texts as the Firebird driver described
// them, kept per connection across transactions. The driver reads the
// catalogue once for every scaled numeric column each time it describes a
// result, which costs more than running a short statement: a text described
// once is not described again while the database's structure stays as it is.
// Internal to the framework (queries, connections, scripts).
#include <QSqlRecord>
#include <QString>

class TZqConnection;

namespace zqrecords {
// The kept columns of the text on the connection; found only when the
// statement now prepared has as many columns.
bool Find(const TZqConnection *connection, const QString &text, int columns, QSqlRecord &out);
// Keeps the description (without values).
void Keep(const TZqConnection *connection, const QString &text, const QSqlRecord &record);
// Forgets what was kept for the connection: when it opens or closes, and
// before any statement that may change tables.
void Forget(const TZqConnection *connection);
// Whether a statement text changes the database's structure (CREATE, ALTER,
// DROP, RECREATE), leading blanks and comments skipped.
bool IsDdl(const QString &sql);
// Whether a statement text runs code of the engine's (EXECUTE BLOCK or
// PROCEDURE), leading blanks and comments skipped: it may write whether or
// not it returns rows.
bool RunsCode(const QString &sql);
// Whether a statement text sets, releases or undoes a savepoint or ends a
// transaction (SAVEPOINT, RELEASE, ROLLBACK, COMMIT, SET): it changes no row.
bool IsTransactionControl(const QString &sql);
} // namespace zqrecords
