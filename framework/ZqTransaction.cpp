#include "ZqTransaction.h"
#include "ZqConnection.h"
#include "ZqExceptions.h"

TZqTransaction::TZqTransaction(TZqConnection *connection) : m_conn(connection ? connection : qqoZqGlobConn) {}

TZqTransaction::~TZqTransaction() {
  // A scope that outlives its connection has nothing left to roll back.
  if (m_active && TZqConnection::IsAlive(m_conn)) {
    try {
      m_conn->RollbackTransaction();
    } catch (...) {
    }
  }
}

bool TZqTransaction::StartTransaction() {
  if (m_active)
    return true;
  if (!m_conn || !m_conn->Connected())
    return false;
  m_nested = m_conn->TransactionDepth() > 0;
  m_conn->BeginTransaction();
  m_active = true;
  return true;
}

void TZqTransaction::Start() {
  if (!StartTransaction())
    throw EZqDatabaseError(QStringLiteral("Nessuna connessione al database."));
}

void TZqTransaction::Commit() {
  if (!m_active)
    throw EZqError(QStringLiteral("Nessuna transazione aperta."));
  m_active = false;
  m_conn->CommitTransaction();
}

void TZqTransaction::CommitRetaining() {
  if (!m_active || m_nested)
    throw EZqError(m_active ? QStringLiteral("Conferma non ammessa dentro una transazione annidata.")
                            : QStringLiteral("Nessuna transazione aperta."));
  try {
    m_conn->CommitRetaining();
  } catch (const EZqDatabaseError &) {
    m_active = false;
    throw;
  }
}

void TZqTransaction::Rollback() {
  if (!m_active)
    return;
  m_active = false;
  m_conn->RollbackTransaction();
}

bool TZqTransaction::InTransaction(TZqConnection *connection) {
  TZqConnection *c = connection ? connection : qqoZqGlobConn;
  return c && c->TransactionDepth() > 0;
}
