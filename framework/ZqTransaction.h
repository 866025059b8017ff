#pragma once
// A transaction scope on the shared connection. Starting one while another is
// open joins it through a savepoint, so "run this in a transaction" is safe
// from any caller. Commit is explicit; leaving the scope without it rolls back
// (the outer transaction, or only this scope's savepoint when nested).

class TZqConnection;

class TZqTransaction {
public:
  explicit TZqTransaction(TZqConnection *connection = nullptr); // nullptr: the global connection
  ~TZqTransaction();
  TZqTransaction(const TZqTransaction &) = delete;
  TZqTransaction &operator=(const TZqTransaction &) = delete;

  // False when no connection is open: the caller must skip its work, so the
  // answer cannot be dropped.
  [[nodiscard]] bool StartTransaction();
  // Starts (or joins); EZqDatabaseError when no connection is open.
  void Start();
  void Commit();
  // Makes the work so far durable and goes on in the same transaction, its
  // prepared statements kept (TZqConnection::CommitRetaining): only for the
  // outermost scope (EZqError when nested or not started). When the commit
  // fails the transaction is rolled back and the scope is over.
  void CommitRetaining();
  void Rollback();
  bool Active() const { return m_active; }
  bool Nested() const { return m_nested; }

  // True while any transaction is open on the connection.
  static bool InTransaction(TZqConnection *connection = nullptr);

private:
  TZqConnection *m_conn;
  bool m_active = false;
  bool m_nested = false;
};

// Runs fn inside a transaction scope: committed when fn returns, rolled back and
// re-raised when it throws.
template <typename Fn> void zqInTransaction(Fn &&fn, TZqConnection *connection = nullptr) {
  TZqTransaction tr(connection);
  tr.Start();
  fn();
  tr.Commit();
}
