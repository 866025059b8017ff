#pragma once

#include "ZqConnection.h"

// The transaction a cache was filled in. Transaction serials are never
// reused, also across connections, so what is kept under a tag is never
// served in another transaction, even by a connection opened at the address
// of a closed one.
struct TZqTransactionTag {
  const TZqConnection *conn = nullptr;
  quint64 serial = 0;

  bool Is(const TZqConnection *connection) const {
    return conn == connection && serial == connection->TransactionSerial();
  }
  void Set(const TZqConnection *connection) {
    conn = connection;
    serial = connection->TransactionSerial();
  }
};
