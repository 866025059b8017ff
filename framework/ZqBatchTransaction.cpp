#include "ZqBatchTransaction.h"
#include "ZqConnection.h"

#include <algorithm>
#include <exception>
#include <vector>

namespace {

// The runs of a connection (nested runs count as one) and the transaction
// they began. A connection is used from one thread, as its transactions are.
struct Run {
  TZqConnection *conn = nullptr;
  int level = 0;
  bool own = false;
  // The number of the run's transaction (TZqConnection::TransactionSerial):
  // the transaction open on the connection is the run's only while it is the
  // same, since a commit that failed, or the connection closed and opened
  // again, ends it without the run being told.
  quint64 serial = 0;
};

std::vector<Run> &runs() {
  static std::vector<Run> r;
  return r;
}

Run *findRun(const TZqConnection *conn) {
  if (!conn)
    return nullptr;
  for (Run &l : runs())
    if (l.conn == conn)
      return &l;
  return nullptr;
}

// A connection with neither a run nor a transaction of a run left is forgotten.
void forgetRun(const TZqConnection *conn) {
  auto &l = runs();
  l.erase(std::remove_if(l.begin(), l.end(), [conn](const Run &x) { return x.conn == conn && x.level == 0 && !x.own; }),
          l.end());
}

bool ownsNow(Run &l) {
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
void endRun(Run &l, bool keep) {
  if (!ownsNow(l) || l.conn->TransactionDepth() != 1)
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
void beginRun(Run &l) {
  if (ownsNow(l) || !l.conn->Connected() || l.conn->TransactionDepth() != 0)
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
  Run *l = findRun(m_conn);
  if (!l) {
    runs().push_back(Run{m_conn});
    l = &runs().back();
  }
  // A former run's transaction that waited for a scope: ended if the scope is
  // over, so that this run starts from a fresh view; else this run goes on in it.
  if (l->level++ == 0)
    endRun(*l, true);
}

TZqBatchTransaction::~TZqBatchTransaction() {
  Run *l = findRun(m_conn);
  if (!l || --l->level > 0)
    return;
  endRun(*l, std::uncaught_exceptions() <= m_exceptions);
  forgetRun(m_conn);
}

void TZqBatchTransaction::Begin() {
  if (Run *l = findRun(m_conn); l && l->level > 0)
    beginRun(*l);
}

bool TZqBatchTransaction::OwnsTransaction() const {
  Run *l = findRun(m_conn);
  return l && ownsNow(*l);
}

bool TZqBatchTransaction::Running(TZqConnection *connection) {
  const Run *l = findRun(connection ? connection : qqoZqGlobConn);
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
  if (Run *l = findRun(m_conn)) {
    endRun(*l, true);
    forgetRun(m_conn);
  }
}

void TZqBatchTransaction::Item::Start() {
  if (Run *l = findRun(m_conn); l && l->level > 0)
    beginRun(*l);
  m_tr.Start();
}

void TZqBatchTransaction::Item::Commit() {
  m_tr.Commit();
  Run *l = findRun(m_conn);
  if (l && ownsNow(*l) && m_conn->TransactionDepth() == 1) {
    try {
      m_conn->CommitRetaining();
    } catch (...) {
      // The connection has rolled the transaction back and ended it.
      l->own = false;
      forgetRun(m_conn);
      throw;
    }
  }
}

void TZqBatchTransaction::Item::Rollback() {
  m_tr.Rollback();
}
