// Rows of one INSERT written a block at a time: the rows stored are those the
// INSERT would store row by row (NULLs, the scale of an amount, a date, a
// constant of the statement), whatever the number of rows against the size of
// a block, and a refused row is told as the INSERT alone tells it.
#include "PavenoTest.h"
#include "ZqConnection.h"
#include "ZqCurrency.h"
#include "ZqExceptions.h"
#include "ZqInsertBatch.h"
#include "ZqQuery.h"
#include "ZqTransaction.h"

#include <QDate>
#include <QStringList>

namespace {

class InsertBatchTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (HasFatalFailure())
      return;
    for (const char *table : {"TRIGA_BLOCCO", "TRIGA_SINGOLA"})
      Conn().ExecSql(QStringLiteral("CREATE TABLE %1 (ID INTEGER NOT NULL PRIMARY KEY, IMPORTO NUMERIC(18,4), "
                                    "QUOTA NUMERIC(9,2), ALIQUOTA DOUBLE PRECISION, NOTA VARCHAR(20), GIORNO DATE, "
                                    "TIPO INTEGER NOT NULL)")
                         .arg(QString::fromLatin1(table)));
  }
  static QString insertInto(const char *table) {
    return QStringLiteral("-- A row of the test.\nINSERT INTO %1 (ID, IMPORTO, QUOTA, ALIQUOTA, NOTA, GIORNO, TIPO)\n"
                          "VALUES (:ID, :IMPORTO, :IMPORTO, :ALIQUOTA, :NOTA, :GIORNO, 7)")
        .arg(QString::fromLatin1(table));
  }
  // The values of row i: every third one with NULLs, amounts past two decimals.
  static void setRow(TZqQuery &q, int i) {
    const bool nulls = i % 3 == 1;
    q.SetParam(QStringLiteral("ID"), 100 + i);
    q.SetParam(QStringLiteral("IMPORTO"),
               nulls ? QVariant() : QVariant::fromValue(Currency::fromRaw((1000 + i) * 10000 + 5678)));
    q.SetParam(QStringLiteral("ALIQUOTA"), nulls ? QVariant() : QVariant(0.125 * i));
    q.SetParam(QStringLiteral("NOTA"), nulls ? QVariant() : QVariant(QStringLiteral("riga %1").arg(i)));
    q.SetParam(QStringLiteral("GIORNO"),
               nulls ? QVariant(QMetaType::fromType<QDate>()) : QVariant(QDate(2025, 1, 1 + i)));
  }
  // Every column of every row of a table, as text, in id order.
  QString rows(const char *table) {
    TZqQuery q(&Conn());
    q.SetSQL(QStringLiteral("SELECT LIST(R, '|') FROM (SELECT ID || ';' || COALESCE(IMPORTO, 'null') || ';' || "
                            "COALESCE(QUOTA, 'null') || ';' || COALESCE(ALIQUOTA, 'null') || ';' || "
                            "COALESCE(NOTA, 'null') || ';' || COALESCE(GIORNO, 'null') || ';' || TIPO AS R FROM %1 "
                            "ORDER BY ID)")
                 .arg(QString::fromLatin1(table)));
    q.Exec();
    return q.Next() ? q.Value(0).toString() : QString();
  }
  void singly(int count) {
    TZqQuery q(&Conn());
    q.SetSQL(insertInto("TRIGA_SINGOLA"));
    for (int i = 0; i < count; ++i) {
      setRow(q, i);
      q.Exec();
    }
  }
};

TEST_F(InsertBatchTest, StoresTheRowsOfTheInsertRowByRowWhateverTheirNumber) {
  constexpr int k = 4;
  // rows -> executions: none, one, a block, a block and one, blocks and a tail.
  const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {k, 1}, {k + 1, 2}, {2 * k + 3, 3}};
  for (const auto &[count, executions] : cases) {
    Conn().ExecSql(QStringLiteral("DELETE FROM TRIGA_BLOCCO"));
    Conn().ExecSql(QStringLiteral("DELETE FROM TRIGA_SINGOLA"));
    TZqTransaction tr(&Conn());
    tr.Start();
    TZqQuery q(&Conn());
    q.SetSQL(insertInto("TRIGA_BLOCCO"));
    TZqInsertBatch batch(q, &Conn(), k);
    for (int i = 0; i < count; ++i) {
      setRow(q, i);
      batch.Add();
    }
    batch.Flush();
    EXPECT_EQ(batch.Executions(), executions) << count;
    singly(count);
    tr.Commit();
    EXPECT_EQ(rows("TRIGA_BLOCCO"), rows("TRIGA_SINGOLA")) << count;
  }
  // The figures themselves: row 2 stores 1002.5678, and 1002.57 in the column of two decimals.
  EXPECT_TRUE(rows("TRIGA_BLOCCO").contains(QStringLiteral("102;1002.5678;1002.57;")));
  // Outside a transaction too.
  Conn().ExecSql(QStringLiteral("DELETE FROM TRIGA_BLOCCO"));
  {
    TZqQuery q(&Conn());
    q.SetSQL(insertInto("TRIGA_BLOCCO"));
    TZqInsertBatch batch(q, &Conn(), k);
    for (int i = 0; i < k + 2; ++i) {
      setRow(q, i);
      batch.Add();
    }
    batch.Flush();
  }
  EXPECT_EQ(rows("TRIGA_BLOCCO").count(u'|'), k + 1);
}

TEST_F(InsertBatchTest, ARefusedRowIsToldAsTheInsertTellsIt) {
  // Row 2 of 6 takes the key of row 0; row 3 has no id.
  struct Case {
    const char *what;
    int bad;
  } const cases[] = {{"duplicate key", 2}, {"null key", 3}};
  for (const Case &c : cases) {
    auto fill = [&c](TZqQuery &q, int i) {
      setRow(q, i);
      if (i == c.bad)
        q.SetParam(QStringLiteral("ID"), c.bad == 2 ? QVariant(100) : QVariant());
    };
    QString alone, batched, storedAlone, storedBatched;
    {
      TZqTransaction tr(&Conn());
      tr.Start();
      TZqQuery q(&Conn());
      q.SetSQL(insertInto("TRIGA_SINGOLA"));
      try {
        for (int i = 0; i < 6; ++i) {
          fill(q, i);
          q.Exec();
        }
      } catch (const EZqDatabaseError &e) {
        alone = e.message();
      }
      storedAlone = rows("TRIGA_SINGOLA");
    }
    {
      TZqTransaction tr(&Conn());
      tr.Start();
      TZqQuery q(&Conn());
      q.SetSQL(insertInto("TRIGA_BLOCCO"));
      TZqInsertBatch batch(q, &Conn(), 16);
      try {
        for (int i = 0; i < 6; ++i) {
          fill(q, i);
          batch.Add();
        }
        batch.Flush();
      } catch (const EZqDatabaseError &e) {
        batched = e.message();
      }
      storedBatched = rows("TRIGA_BLOCCO");
    }
    EXPECT_FALSE(alone.isEmpty()) << c.what;
    EXPECT_EQ(batched, alone.replace(QStringLiteral("TRIGA_SINGOLA"), QStringLiteral("TRIGA_BLOCCO"))) << c.what;
    // The rows before the refused one, as row by row; the caller's scope undoes them.
    EXPECT_EQ(storedBatched, storedAlone) << c.what;
    EXPECT_EQ(rows("TRIGA_BLOCCO"), QString()) << c.what;
  }
}

TEST_F(InsertBatchTest, AnInsertABlockCannotTypeGoesRowByRow) {
  TZqTransaction tr(&Conn());
  tr.Start();
  TZqQuery q(&Conn());
  q.SetSQL(QStringLiteral("INSERT INTO TRIGA_BLOCCO (ID, IMPORTO, TIPO) VALUES (:ID, :IMPORTO * 2, 7)"));
  TZqInsertBatch batch(q, &Conn(), 4);
  for (int i = 0; i < 3; ++i) {
    q.SetParam(QStringLiteral("ID"), i);
    q.SetParam(QStringLiteral("IMPORTO"), QVariant::fromValue(Currency::fromRaw(12500)));
    batch.Add();
  }
  batch.Flush();
  EXPECT_EQ(batch.Executions(), 3);
  tr.Commit();
  EXPECT_EQ(rows("TRIGA_BLOCCO"), QStringLiteral("0;2.5000;null;null;null;null;7|1;2.5000;null;null;null;null;7|"
                                                 "2;2.5000;null;null;null;null;7"));
}

} // namespace
