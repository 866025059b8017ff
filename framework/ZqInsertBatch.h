#pragma once
// The rows of one INSERT written several at a time: a registration writes
// dozens of lines with the same statement, and every execution is a call into
// the engine that costs more than the row it stores. The rows gathered are
// written by one EXECUTE BLOCK of up to `rowsPerBlock` INSERTs, its
// parameters typed as the columns they fill (so the values stored, NULLs and
// scales included, are those the single INSERT would store), prepared once
// per number of rows and transaction and reused.
//
// A block the engine refuses has written nothing (a statement is undone as a
// whole): its rows are then written one by one with the single INSERT, so
// that a failure is told with the same message, for the same row, as when
// every row had its own execution. An INSERT whose VALUES are not plain
// parameters and constants is written row by row.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <memory>
#include <vector>

class TZqConnection;
class TZqQuery;

class TZqInsertBatch {
public:
  static constexpr int kRowsPerBlock = 16;

  // `insert`: "INSERT INTO table (columns) VALUES (...)" with named parameters,
  // on `connection` (nullptr: the global one); it stays the caller's.
  explicit TZqInsertBatch(TZqQuery &insert, TZqConnection *connection = nullptr, int rowsPerBlock = kRowsPerBlock);
  ~TZqInsertBatch();
  TZqInsertBatch(const TZqInsertBatch &) = delete;
  TZqInsertBatch &operator=(const TZqInsertBatch &) = delete;

  // The INSERT's parameters as they are set now are the next row; a full
  // block is written at once. EZqDatabaseError as the INSERT's own.
  void Add();
  // Writes the rows gathered and not yet written: the caller's last step,
  // since rows left at the end are not written.
  void Flush();
  // How many executions the rows so far took (tests read it).
  int Executions() const { return m_executions; }

  struct Shape;

private:
  void writeBlock(const std::vector<QVector<QVariant>> &rows);
  void writeOneByOne(const std::vector<QVector<QVariant>> &rows);

  TZqQuery &m_insert;
  TZqConnection *m_conn;
  int m_rowsPerBlock;
  std::shared_ptr<const Shape> m_shape; // null: row by row
  std::vector<QVector<QVariant>> m_rows;
  int m_executions = 0;
};
