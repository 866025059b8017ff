#include "ZqBatchTransaction.h"
#include "ZqConnection.h"

#include <algorithm>
#include <exception>
#include <vector>

namespace {

// The runs of a connection (nested runs count as one) and the transaction
// they began. A connection is used from one thread, as its transactions are.
struct BatchRun {
  TZqConnection *conn = nullptr;
  int level = 0;
  bool own = false;
  // The number of the run's transaction (TZqConnection::TransactionSerial):
  // the transaction open on the connection is the run's only while it is the
  // same, since a commit that failed, or the connection closed and opened
  // again, ends it without the run being told.
  quint64 serial = 0;
};

std::vector<BatchRun> &batchRuns() {
  static std::vector<BatchRun> r;
  return r;
}

BatchRun *findBatchRun(const TZqConnection *conn) {
  if (!conn)
    return nullptr;
  for (BatchRun &l : batchRuns())
    if (l.conn == conn)
      return &l;
  return nullptr;
}

// A connection with neither a run nor a transaction of a run left is forgotten.
void forgetBatchRun(const TZqConnection *conn) {
  auto &l = batchRuns();
  l.erase(std::remove_if(l.begin(), l.end(),
                         [conn](const BatchRun &x) { return x.conn == conn && x.level == 0 && !x.own; }),
          l.end());
}

bool batchOwnsNow(BatchRun &l) {
  if (l.own &&
      !(TZqConnection::IsAlive(l.conn) && l.conn->TransactionDepth() > 0 && l.conn->TransactionSerial() == l.serial))
    l.own = false;
  return l.own;
}

// Ends the run's own transaction unless a scope opened in it is still open.
// Every item is stored already: what is left is what the run did between
// items, kept as it would be had each piece had its own transaction (`keep`),
// or undone when the run is left by an exception. Called where nothing can be
// reported (a failure being unwound, a run ending): a commit that fails has
// rolled the transaction back, and the items were stored before it.
void endBatchRun(BatchRun &l, bool keep) {
  if (!batchOwnsNow(l) || l.conn->TransactionDepth() != 1)
    return;
  l.own = false;
  try {
    if (keep)
      l.conn->CommitTransaction();
    else
      l.conn->RollbackTransaction();
  } catch (const std::exception &) {
  }
}

// Starts the run's transaction when the connection has none open.
void beginBatchRun(BatchRun &l) {
  if (batchOwnsNow(l) || !l.conn->Connected() || l.conn->TransactionDepth() != 0)
    return;
  l.conn->BeginTransaction();
  l.own = true;
  l.serial = l.conn->TransactionSerial();
}

} // namespace

TZqBatchTransaction::TZqBatchTransaction(TZqConnection *connection)
    : m_conn(connection ? connection : qqoZqGlobConn), m_exceptions(std::uncaught_exceptions()) {
  if (!m_conn)
    return;
  BatchRun *l = findBatchRun(m_conn);
  if (!l) {
    batchRuns().push_back(BatchRun{m_conn});
    l = &batchRuns().back();
  }
  // A former run's transaction that waited for a scope: ended if the scope is
  // over, so that this run starts from a fresh view; else this run goes on in it.
  if (l->level++ == 0)
    endBatchRun(*l, true);
}

TZqBatchTransaction::~TZqBatchTransaction() {
  BatchRun *l = findBatchRun(m_conn);
  if (!l || --l->level > 0)
    return;
  endBatchRun(*l, std::uncaught_exceptions() <= m_exceptions);
  forgetBatchRun(m_conn);
}

void TZqBatchTransaction::Begin() {
  if (BatchRun *l = findBatchRun(m_conn); l && l->level > 0)
    beginBatchRun(*l);
}

bool TZqBatchTransaction::OwnsTransaction() const {
  BatchRun *l = findBatchRun(m_conn);
  return l && batchOwnsNow(*l);
}

bool TZqBatchTransaction::Running(TZqConnection *connection) {
  const BatchRun *l = findBatchRun(connection ? connection : qqoZqGlobConn);
  return l && l->level > 0;
}

TZqBatchTransaction::Item::Item(TZqConnection *connection)
    : m_conn(connection ? connection : qqoZqGlobConn), m_tr(m_conn) {}

TZqBatchTransaction::Item::~Item() {
  if (!m_tr.Active())
    return;
  // Leaving on a failure already told: what could not be undone was never stored.
  try {
    m_tr.Rollback();
  } catch (const std::exception &) {
  }
  if (BatchRun *l = findBatchRun(m_conn)) {
    endBatchRun(*l, true);
    forgetBatchRun(m_conn);
  }
}

void TZqBatchTransaction::Item::Start() {
  if (BatchRun *l = findBatchRun(m_conn); l && l->level > 0)
    beginBatchRun(*l);
  m_tr.Start();
}

void TZqBatchTransaction::Item::Commit() {
  m_tr.Commit();
  BatchRun *l = findBatchRun(m_conn);
  if (l && batchOwnsNow(*l) && m_conn->TransactionDepth() == 1) {
    try {
      m_conn->CommitRetaining();
    } catch (...) {
      // The connection has rolled the transaction back and ended it.
      l->own = false;
      forgetBatchRun(m_conn);
      throw;
    }
  }
}

void TZqBatchTransaction::Item::Rollback() {
  m_tr.Rollback();
}
