#pragma once
// A run over many items (the persons of a payslip run, of an arrears
// calculation) in one transaction of the run's own, each item stored for good
// as soon as it is done.
//
// The driver binds a prepared statement to its transaction: a transaction per
// item would prepare every statement of the item's work again for each item.
// The run keeps one transaction instead, and each item is a savepoint of it
// (an Item scope): when the item is done the savepoint is released and the
// work so far committed keeping the transaction going (COMMIT RETAIN), so
// another desk sees the item at once and the next item finds its statements
// prepared. An item that fails is rolled back to its savepoint, leaving
// nothing and undoing no earlier item, and the run's transaction ends there:
// the next item starts a new one, with a fresh view of what other desks have
// stored meanwhile, rather than going on in a view older than the failure.
//
// The run's transaction starts with its first item (or with Begin), and only
// when no transaction is open on the connection: a caller's transaction is
// left to the caller, and the items are then savepoints of it that only the
// caller commits. Runs nest: the outermost one on a connection holds the
// transaction, an inner one goes on in it. When the run ends, what it did
// between items is committed, or rolled back when the run is left by an
// exception. A scope opened inside the run's transaction and still open when
// the run ends is not cut short: the transaction waits for it, and the next
// run on the connection goes on in it, or ends it if the scope is over.

#include "ZqTransaction.h"

class TZqConnection;

class TZqBatchTransaction {
public:
  explicit TZqBatchTransaction(TZqConnection *connection = nullptr); // nullptr: the global connection
  ~TZqBatchTransaction();
  TZqBatchTransaction(const TZqBatchTransaction &) = delete;
  TZqBatchTransaction &operator=(const TZqBatchTransaction &) = delete;

  // Starts the run's transaction now rather than with the first item, so that
  // what the run reads before and between items is in it too. Nothing when a
  // transaction is open already or no connection is.
  void Begin();
  // True while the run holds a transaction of its own (open and not ended).
  bool OwnsTransaction() const;

  // True while a run is under way on the connection.
  static bool Running(TZqConnection *connection = nullptr);

  // One item's work: all of it or nothing. Inside a run it is a savepoint of
  // the run's transaction and Commit stores it for good at once; outside a run
  // it is a plain transaction scope (its own, or a savepoint of the caller's).
  // Leaving the scope without Commit or Rollback (an exception, an early
  // return) is a failure: the item's work is undone and the run's transaction
  // ends. Rollback undoes the item's work on purpose (a simulation) and the
  // run goes on in its transaction.
  class Item {
  public:
    explicit Item(TZqConnection *connection = nullptr); // nullptr: the global connection
    ~Item();
    Item(const Item &) = delete;
    Item &operator=(const Item &) = delete;

    // Starts the scope; EZqDatabaseError when no connection is open.
    void Start();
    // Keeps the item's work and, in the run's own transaction, stores it for
    // good; EZqDatabaseError when the archive refuses it (nothing of the item
    // is kept, and the run's transaction is over).
    void Commit();
    void Rollback();
    bool Active() const { return m_tr.Active(); }

  private:
    TZqConnection *m_conn;
    TZqTransaction m_tr;
  };

private:
  TZqConnection *m_conn;
  int m_exceptions;
};
