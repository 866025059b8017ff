// A run over many items in one transaction of its own: each item stored for
// the other desks as soon as it is done, a failed item leaving nothing and
// undoing no one, a caller's transaction left to the caller.
#include "PavenoTest.h"
#include "ZqBatchTransaction.h"
#include "ZqConnection.h"
#include "ZqExceptions.h"
#include "ZqQuery.h"
#include "ZqTransaction.h"

#include <QStringList>

#include <stdexcept>

namespace {

using paveno::test::DbPassword;
using paveno::test::DbUser;

class BatchTransactionTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (HasFatalFailure())
      return;
    Conn().ExecSql(QStringLiteral("CREATE TABLE TLOTTO (ID INTEGER NOT NULL PRIMARY KEY, DESCR VARCHAR(30))"));
    other = std::make_unique<TZqConnection>();
    other->Open(DatabaseName(), DbUser(), DbPassword());
  }
  void TearDown() override {
    other.reset();
    DbTest::TearDown();
  }
  // One row written on the test's connection, with the same statement each time.
  void write(int id) {
    TZqQuery insert(&Conn());
    insert.SetSQL(QStringLiteral("INSERT INTO TLOTTO (ID, DESCR) VALUES (:ID, 'riga')"));
    insert.SetParam(QStringLiteral("ID"), id);
    insert.Exec();
  }
  // The rows the given desk sees, by id ("1,3").
  static QString rows(TZqConnection &conn) {
    TZqQuery q(&conn);
    q.SetSQL(QStringLiteral("SELECT LIST(ID, ',') FROM (SELECT ID FROM TLOTTO ORDER BY ID)"));
    q.Exec();
    return q.Next() ? q.Value(0).toString() : QString();
  }
  // What another desk sees stored.
  QString stored() { return rows(*other); }
  // An item that writes its rows and then fails as a calculation does.
  void failingItem(std::initializer_list<int> ids) {
    try {
      TZqBatchTransaction::Item item(&Conn());
      item.Start();
      for (int id : ids)
        write(id);
      throw EZqError(QStringLiteral("calcolo non riuscito"));
    } catch (const EZqError &) {
    }
  }
  void item(std::initializer_list<int> ids) {
    TZqBatchTransaction::Item item(&Conn());
    item.Start();
    for (int id : ids)
      write(id);
    item.Commit();
  }
  std::unique_ptr<TZqConnection> other;
};

// Each item is seen by another desk as soon as it is done, without the
// statements being prepared again; a failed item leaves none of its rows and
// undoes no earlier item, and the run's transaction ends with it; the next
// item starts a new one. What the run did between items is kept at its end.
TEST_F(BatchTransactionTest, EachItemIsStoredAtOnceAndAFailedOneLeavesNothing) {
  {
    TZqBatchTransaction run(&Conn());
    EXPECT_TRUE(TZqBatchTransaction::Running(&Conn()));
    EXPECT_FALSE(run.OwnsTransaction());
    item({1});
    EXPECT_TRUE(run.OwnsTransaction());
    EXPECT_EQ(stored(), QStringLiteral("1"));
    const quint64 serial = Conn().TransactionSerial();
    const quint64 prepared = Conn().Preparations();
    item({2});
    EXPECT_EQ(Conn().Preparations(), prepared);
    EXPECT_EQ(Conn().TransactionSerial(), serial);
    EXPECT_EQ(stored(), QStringLiteral("1,2"));

    failingItem({3, 4});
    EXPECT_EQ(stored(), QStringLiteral("1,2"));
    EXPECT_FALSE(run.OwnsTransaction());
    EXPECT_FALSE(TZqTransaction::InTransaction(&Conn()));

    item({5});
    EXPECT_TRUE(run.OwnsTransaction());
    EXPECT_NE(Conn().TransactionSerial(), serial);
    EXPECT_EQ(stored(), QStringLiteral("1,2,5"));
    {
      // An inner run goes on in the outer one's transaction.
      TZqBatchTransaction inner(&Conn());
      item({6});
    }
    EXPECT_TRUE(run.OwnsTransaction());
    EXPECT_EQ(stored(), QStringLiteral("1,2,5,6"));
    write(7); // between items
    EXPECT_EQ(stored(), QStringLiteral("1,2,5,6"));
  }
  EXPECT_FALSE(TZqBatchTransaction::Running(&Conn()));
  EXPECT_FALSE(TZqTransaction::InTransaction(&Conn()));
  EXPECT_EQ(stored(), QStringLiteral("1,2,5,6,7"));
}

// A failure ends the run's view of the archive: the item after it sees what
// another desk stored during the run, which the items before it did not.
TEST_F(BatchTransactionTest, TheItemAfterAFailureSeesWhatOtherDesksStoredMeanwhile) {
  TZqBatchTransaction run(&Conn());
  item({1});
  other->ExecSql(QStringLiteral("INSERT INTO TLOTTO (ID, DESCR) VALUES (50, 'altra postazione')"));
  {
    // Until then the run keeps the view it started with.
    TZqBatchTransaction::Item same(&Conn());
    same.Start();
    EXPECT_EQ(rows(Conn()), QStringLiteral("1"));
    same.Commit();
  }
  failingItem({2});
  TZqBatchTransaction::Item next(&Conn());
  next.Start();
  EXPECT_EQ(rows(Conn()), QStringLiteral("1,50"));
  next.Commit();
}

// Inside a caller's transaction the run opens none: its items are savepoints
// of the caller's, stored only when the caller commits, and a failed item
// undoes its own rows and leaves the caller's transaction going.
TEST_F(BatchTransactionTest, ARunInsideACallersTransactionCommitsNothingOfIt) {
  TZqTransaction caller(&Conn());
  caller.Start();
  write(1);
  {
    TZqBatchTransaction run(&Conn());
    item({2});
    EXPECT_FALSE(run.OwnsTransaction());
    failingItem({3});
    EXPECT_TRUE(caller.Active());
    EXPECT_TRUE(TZqTransaction::InTransaction(&Conn()));
    item({4});
  }
  EXPECT_EQ(stored(), QString());
  EXPECT_EQ(rows(Conn()), QStringLiteral("1,2,4"));
  caller.Rollback();
  EXPECT_EQ(rows(Conn()), QString());
}

// A run left by an exception keeps every item done but not what it did after
// the last one; an item on purpose rolled back (a simulation) undoes only its
// rows and the run goes on in its transaction.
TEST_F(BatchTransactionTest, ARunLeftByAnExceptionKeepsItsItemsOnly) {
  try {
    TZqBatchTransaction run(&Conn());
    item({1});
    {
      TZqBatchTransaction::Item simulation(&Conn());
      simulation.Start();
      write(2);
      simulation.Rollback();
    }
    EXPECT_TRUE(run.OwnsTransaction());
    item({3});
    write(4);
    throw std::runtime_error("lista non leggibile");
  } catch (const std::runtime_error &) {
  }
  EXPECT_FALSE(TZqTransaction::InTransaction(&Conn()));
  EXPECT_EQ(stored(), QStringLiteral("1,3"));
}

// Outside a run an item is a transaction of its own.
TEST_F(BatchTransactionTest, AnItemOutsideARunIsAPlainTransaction) {
  item({1});
  EXPECT_FALSE(TZqTransaction::InTransaction(&Conn()));
  failingItem({2});
  EXPECT_FALSE(TZqTransaction::InTransaction(&Conn()));
  EXPECT_EQ(stored(), QStringLiteral("1"));
}

// A run sets and releases savepoints for every item and every scope within it,
// and commits after each item: none of those statements prints a word on the
// console (asked for the rows it changed, the driver warned at each one), and
// a write among them still tells how many rows it changed.
TEST_F(BatchTransactionTest, SavepointsAndCommitsOfARunPrintNothing) {
  static QStringList messages;
  messages.clear();
  const QtMessageHandler previous =
      qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) { messages << text; });
  {
    TZqBatchTransaction run(&Conn());
    for (int id : {1, 2}) {
      TZqBatchTransaction::Item person(&Conn());
      person.Start();
      TZqTransaction step(&Conn());
      step.Start();
      TZqQuery insert(&Conn());
      insert.SetSQL(QStringLiteral("INSERT INTO TLOTTO (ID, DESCR) VALUES (:ID, 'riga')"));
      insert.SetParam(QStringLiteral("ID"), id);
      insert.Exec();
      EXPECT_EQ(insert.RowsAffected(), 1);
      step.Commit();
      person.Commit();
    }
    failingItem({3});
  }
  qInstallMessageHandler(previous);
  EXPECT_EQ(messages, QStringList());
  EXPECT_EQ(stored(), QStringLiteral("1,2"));
}

// A scope opened inside the run's transaction and still open when the run
// ends is not cut short: its work is stored when it is over and the next run
// ends the transaction.
TEST_F(BatchTransactionTest, AScopeThatOutlivesTheRunIsNotCutShort) {
  auto run = std::make_unique<TZqBatchTransaction>(&Conn());
  item({1});
  TZqTransaction scope(&Conn());
  scope.Start();
  write(2);
  run.reset();
  EXPECT_TRUE(scope.Active());
  scope.Commit();
  EXPECT_EQ(stored(), QStringLiteral("1"));
  TZqBatchTransaction next(&Conn());
  EXPECT_FALSE(TZqTransaction::InTransaction(&Conn()));
  EXPECT_EQ(stored(), QStringLiteral("1,2"));
}

} // namespace
