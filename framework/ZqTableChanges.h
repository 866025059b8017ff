#pragma once
// Which tables a connection's own work may have changed within a transaction.
// A copy of rows read earlier in the transaction is still what a new read of
// the same statement would give when nothing the connection did since could
// have touched the rows' table: the transaction's view of other desks' work
// stays as it started.
//
// Each write is told apart by the one table a plain INSERT, UPDATE, DELETE,
// MERGE (or a block of INSERTs into one table, as TZqInsertBatch runs them)
// names; any other change (a procedure, a statement run as plain text, a
// savepoint undone, a rollback) may have changed anything. A write to a table
// also changes a table when the first one has triggers (other than those of
// its check constraints), or a foreign key of the second refers to it with a
// cascading rule, and a table with computed columns may change with any write:
// the archive's catalogue, read once a transaction, tells which.
#include <QString>

class TZqConnection;

namespace zqchanges {
// Whether the connection's work since its TZqConnection::Changes() was
// `since` may have changed the rows of `table` (its name as the catalogue has
// it: upper case unless it was created quoted). The caller makes sure that
// `since` was taken in the transaction still open; outside a transaction the
// answer is always yes.
bool TableChangedSince(TZqConnection &connection, const QString &table, quint64 since);
// The table the statement text writes when it is one of the plain writes
// above; empty otherwise.
QString WrittenTable(const QString &sql);
} // namespace zqchanges
