// New ids for the rows of a batch: outside a run each batch reserves its own
// block; in a run's transaction the batches of a table, and its rows written
// one at a time, share the run's block, and a block left when the transaction
// ends is a gap, never an id given twice.
#include "PavenoTest.h"
#include "ZqBatchTransaction.h"
#include "ZqConnection.h"
#include "ZqInsertIds.h"
#include "ZqQuery.h"
#include "ZqTransaction.h"

#include <vector>

namespace {

class InsertIdsTest : public DbTest {
protected:
  // The ids of `batches` batches of `rows` rows of the log (a table the
  // template never wrote: its first office id is 1000000).
  std::vector<qint64> take(int batches, int rows) {
    TZqQuery insert(&Conn());
    insert.SetSQL(QStringLiteral("INSERT INTO TYLOG (IYLOGID) VALUES (:IYLOGID)"));
    std::vector<qint64> out;
    for (int b = 0; b < batches; ++b) {
      TZqInsertIds ids(insert, rows, &Conn());
      for (int r = 0; r < rows; ++r)
        out.push_back(ids.Next());
    }
    return out;
  }
  static std::vector<qint64> from(qint64 first, int count) {
    std::vector<qint64> out;
    for (int k = 0; k < count; ++k)
      out.push_back(first + k);
    return out;
  }
};

TEST_F(InsertIdsTest, OutsideARunEachBatchReservesItsOwnBlock) {
  TZqTransaction tr(&Conn());
  tr.Start();
  EXPECT_EQ(take(2, 3), from(1000000, 6));
  // A batch asked for more ids than it said reserves as many again.
  TZqQuery insert(&Conn());
  insert.SetSQL(QStringLiteral("INSERT INTO TYLOG (IYLOGID) VALUES (:IYLOGID)"));
  TZqInsertIds ids(insert, 2, &Conn());
  std::vector<qint64> three;
  for (int k = 0; k < 3; ++k)
    three.push_back(ids.Next());
  EXPECT_EQ(three, from(1000006, 3));
  EXPECT_EQ(zqReserveTableIds(QStringLiteral("TYLOG"), 1, &Conn()), 1000010);
  tr.Commit();
}

TEST_F(InsertIdsTest, ARunsBatchesShareTheRunsBlock) {
  {
    TZqBatchTransaction run(&Conn());
    for (int person = 0; person < 2; ++person) {
      TZqBatchTransaction::Item item(&Conn());
      item.Start();
      EXPECT_EQ(take(3, 3), from(1000000 + 9 * person, 9)) << person;
      item.Commit();
    }
    // Reserved once for the run: anyone else gets ids past its block of 64.
    EXPECT_EQ(zqReserveTableIds(QStringLiteral("TYLOG"), 1, &Conn()), 1000064);
    // A batch larger than what is left of the block takes the rest, then a new block.
    std::vector<qint64> expected = from(1000018, 46);
    for (qint64 id : from(1000065, 4))
      expected.push_back(id);
    EXPECT_EQ(take(1, 50), expected);
  }
  // A new transaction starts from a new block: the rest of the old one is a gap.
  TZqBatchTransaction run(&Conn());
  TZqBatchTransaction::Item item(&Conn());
  item.Start();
  EXPECT_EQ(take(1, 2), from(1000129, 2));
  item.Commit();
}

TEST_F(InsertIdsTest, ARowOnItsOwnTakesFromTheRunsBlockOnlyInARun) {
  {
    TZqTransaction tr(&Conn());
    tr.Start();
    // No block kept: each id is the table's next one.
    EXPECT_EQ(zqNewTableId(QStringLiteral("TYLOG"), &Conn()), 1000000);
    EXPECT_EQ(zqNewTableId(QStringLiteral("TYLOG"), &Conn()), 1000001);
    EXPECT_EQ(zqReserveTableIds(QStringLiteral("TYLOG"), 1, &Conn()), 1000002);
    tr.Commit();
  }
  TZqBatchTransaction run(&Conn());
  TZqBatchTransaction::Item item(&Conn());
  item.Start();
  EXPECT_EQ(zqNewTableId(QStringLiteral("TYLOG"), &Conn()), 1000003);
  // The run's batches go on in the same block.
  EXPECT_EQ(take(1, 2), from(1000004, 2));
  EXPECT_EQ(zqNewTableId(QStringLiteral("tylog"), &Conn()), 1000006);
  EXPECT_EQ(zqReserveTableIds(QStringLiteral("TYLOG"), 1, &Conn()), 1000067);
  item.Commit();
}

} // namespace
