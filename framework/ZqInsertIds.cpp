#include "ZqInsertIds.h"
#include "ZqBatchTransaction.h"
#include "ZqConnection.h"
#include "ZqExceptions.h"
#include "ZqQuery.h"
#include "ZqTransactionTag.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <tuple>
#include <utility>

qint64 zqReserveTableIds(const QString &tableName, int count, TZqConnection *connection) {
  try {
    TZqQuery q(connection);
    q.SetSQL(QStringLiteral("SELECT L_ICNTID FROM PYSETGETIDS(:TABELLA, :QUANTI)"));
    q.SetParam(QStringLiteral("TABELLA"), tableName.toUpper());
    q.SetParam(QStringLiteral("QUANTI"), count);
    q.Exec();
    if (!q.Next())
      throw EZqDatabaseError(QString());
    return q.Value(0).toLongLong();
  } catch (const EZqDatabaseError &e) {
    throw EZqDatabaseError(QStringLiteral("Nuovi identificativi per \"%1\": %2").arg(tableName, e.message()));
  }
}

TZqInsertIds::TZqInsertIds(const TZqQuery &insert, int count, TZqConnection *connection)
    : m_conn(connection ? connection : qqoZqGlobConn), m_count(count < 1 ? 1 : count) {
  static const QRegularExpression table(QStringLiteral("\\bINSERT\\s+INTO\\s+([A-Z_][A-Z0-9_$]*)"),
                                        QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = table.match(insert.SQL());
  if (!m.hasMatch())
    throw EZqError(QStringLiteral("Nessuna tabella in cui inserire nell'istruzione: %1").arg(insert.SQL()));
  m_table = m.captured(1);
}

TZqInsertIds::TZqInsertIds(const QString &tableName, int count, TZqConnection *connection)
    : m_conn(connection ? connection : qqoZqGlobConn), m_table(tableName), m_count(count < 1 ? 1 : count) {}

namespace {

// The ids a run's transaction reserved and has not used yet, by table: in a
// run (many persons, each writing a few batches of rows to the same tables)
// a batch takes its ids from them, and a table's ids are reserved a run block
// at a time instead of once a batch. They are kept only while the transaction
// they were reserved in lasts; those left when it ends are a gap.
struct RunIds {
  TZqTransactionTag transaction;
  QHash<QString, std::pair<qint64, qint64>> free; // table -> [next, end)
};

RunIds &runIds() {
  static RunIds r;
  return r;
}

constexpr int kRunBlock = 64;

bool inRun(TZqConnection *conn) {
  return conn && conn->TransactionDepth() > 0 && TZqBatchTransaction::Running(conn);
}

// Up to `wanted` ids of the run's block of the table, [first, end): a new
// block is reserved when the run has none left.
std::pair<qint64, qint64> takeFromRun(TZqConnection *conn, const QString &table, int wanted) {
  RunIds &r = runIds();
  if (!r.transaction.Is(conn)) {
    r.free.clear();
    r.transaction.Set(conn);
  }
  std::pair<qint64, qint64> &free = r.free[table.toUpper()];
  if (free.first == free.second) {
    const int count = std::max(wanted, kRunBlock);
    free.first = zqReserveTableIds(table, count, conn);
    free.second = free.first + count;
  }
  const std::pair<qint64, qint64> taken{free.first, std::min(free.second, free.first + wanted)};
  free.first = taken.second;
  return taken;
}

} // namespace

qint64 zqNewTableId(const QString &tableName, TZqConnection *connection) {
  TZqConnection *conn = connection ? connection : qqoZqGlobConn;
  if (!inRun(conn)) {
    if (!conn)
      throw EZqDatabaseError(QStringLiteral("Nessuna connessione al database."));
    return conn->NextTableId(tableName);
  }
  return takeFromRun(conn, tableName, 1).first;
}

qint64 TZqInsertIds::Next() {
  if (m_next == m_end) {
    const int wanted = m_count - m_taken > 0 ? m_count - m_taken : m_count;
    if (inRun(m_conn)) {
      std::tie(m_next, m_end) = takeFromRun(m_conn, m_table, wanted);
    } else {
      m_next = zqReserveTableIds(m_table, wanted, m_conn);
      m_end = m_next + wanted;
    }
  }
  ++m_taken;
  return m_next++;
}
