#pragma once
// New ids of a table taken in blocks: a batch of rows (the lines of a
// registration) reserves the ids it needs in one call of PYSETGETIDS instead of
// one call of PYSETGETID for every row. The ids of a block are the caller's
// alone; those it leaves unused are a gap, as those of a rolled-back
// transaction are.

#include <QString>

class TZqConnection;
class TZqQuery;

// The first of `count` consecutive new ids of a table (nullptr: the global
// connection); EZqDatabaseError with the engine's message.
qint64 zqReserveTableIds(const QString &tableName, int count, TZqConnection *connection = nullptr);

// One new id of a table (nullptr: the global connection), for a row written
// on its own: in the transaction of a run (TZqBatchTransaction) from the run's
// block of the table, as a batch's ids, so that a row written once a person
// costs no reservation of its own; elsewhere through PYSETGETID
// (TZqConnection::NextTableId, with its message on a failure).
qint64 zqNewTableId(const QString &tableName, TZqConnection *connection = nullptr);

// The ids of the rows that one INSERT writes in a batch: the first asked for
// reserves `count` ids of the statement's table at once, one asked past the
// end reserves as many again. In the transaction of a run
// (TZqBatchTransaction) the ids come from a block of the run's, reserved for
// at least `count` ids and shared by the run's batches of the same table: a
// batch of a few rows no longer costs a reservation of its own.
class TZqInsertIds {
public:
  TZqInsertIds(const TZqQuery &insert, int count, TZqConnection *connection = nullptr);
  // The same for the rows of a table named (its generator has its name).
  TZqInsertIds(const QString &tableName, int count, TZqConnection *connection = nullptr);
  qint64 Next();

private:
  TZqConnection *m_conn;
  QString m_table;
  int m_count;
  int m_taken = 0;
  qint64 m_next = 0, m_end = 0;
};
