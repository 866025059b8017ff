// The collective agreement in force for a month and the monthly share of a CCNL amount.
#include "CalcTestSupport.h"
#include "MevCExcept.h"
#include "MevCVoci.h"
#include "MevUCalcoli.h"
#include "zunCCCNL.h"

namespace ccnl_test {

using namespace calctest;

namespace {

// Percentage rows of a qualification: 10 % of the yearly basic items 10001 + 10002.
std::unique_ptr<TZqClientDataSet> contratto(bool withIIS) {
  auto ds = tabella({{"IQARID", TZqFieldType::Integer},
                     {"ICOMRID", TZqFieldType::Integer},
                     {"FCCNLIMPORTO", TZqFieldType::Currency},
                     {"FCCNAPERC", TZqFieldType::Float}});
  aggiungi(*ds, {{"IQARID", 3},
                 {"ICOMRID", COMR_STIPENDIO},
                 {"FCCNLIMPORTO", QVariant::fromValue(E("12000"))},
                 {"FCCNAPERC", 0.0}});
  if (withIIS)
    aggiungi(
        *ds,
        {{"IQARID", 3}, {"ICOMRID", COMR_IIS}, {"FCCNLIMPORTO", QVariant::fromValue(E("6000"))}, {"FCCNAPERC", 0.0}});
  aggiungi(*ds, {{"IQARID", 3},
                 {"ICOMRID", COMR_UNA_TANTUM},
                 {"FCCNLIMPORTO", QVariant::fromValue(E("0"))},
                 {"FCCNAPERC", 10.0}});
  return ds;
}

TEST(ImportoCCNL, PercentageOfTheYearlyBasicItems) {
  AnnoScope anno(2025);
  auto ccnl = contratto(true);
  ccnl->Last();
  // (12000 + 6000) / 12 = 1500.00; 10 % = 150.00 a month, 1800.00 a year.
  EXPECT_EQ(TMevCalcola::CalcImportoCCNL(*ccnl, 3, COMR_UNA_TANTUM, false), E("150"));
  EXPECT_EQ(TMevCalcola::CalcImportoCCNL(*ccnl, 3, COMR_UNA_TANTUM, true), E("1800"));
  // The dataset stays on the item's row.
  EXPECT_EQ(ccnl->FieldByName(QStringLiteral("ICOMRID"))->AsInteger(), COMR_UNA_TANTUM);
  // A missing basic row counts 0: 12000 / 12 x 10 %.
  auto partial = contratto(false);
  partial->Last();
  EXPECT_EQ(TMevCalcola::CalcImportoCCNL(*partial, 3, COMR_UNA_TANTUM, false), E("100"));
  partial->First(); // a row without percentage gives 0
  EXPECT_EQ(TMevCalcola::CalcImportoCCNL(*partial, 3, COMR_STIPENDIO, false), E("0"));
  // Another qualification has no basic rows at all.
  partial->Last();
  EXPECT_EQ(TMevCalcola::CalcImportoCCNL(*partial, 5, COMR_UNA_TANTUM, false), E("0"));
}

TEST(ImportoCCNL, MonthlyIvcShareOfTheYear) {
  struct Case {
    int year;
    const char *out;
  } cases[] = {{2023, "10.00"}, {2024, "67.00"}, {2026, "67.00"}};
  for (const auto &c : cases) {
    AnnoScope anno(c.year);
    // 1200 / 12 = 100.00; 10 % = 10.00; from 2024 the IVC share x 6.7.
    EXPECT_EQ(TMevCalcola::CalcQuotaMensile(false, COMR_IVC, 10, E("1200")), E(c.out)) << c.year;
    EXPECT_EQ(TMevCalcola::CalcQuotaMensile(false, COMR_UNA_TANTUM, 10, E("1200")), E("10")) << c.year;
  }
  AnnoScope anno(2024);
  EXPECT_EQ(TMevCalcola::CalcQuotaMensile(true, COMR_IVC, 10, E("1200")), E("804")); // 67.00 x 12
  EXPECT_EQ(TMevCalcola::CalcQuotaMensile(true, COMR_IVC, 0, E("1200")), E("0"));
  EXPECT_EQ(TMevCalcola::CalcQuotaMensile(true, COMR_IVC, 10, E("0")), E("0"));
  EXPECT_THROW(TMevCalcola::CalcQuotaMensile(true, COMR_IVC, 10, E("2000000000000")), EMevCalcola);
}

class CCNLDb : public CalcDbTest {
protected:
  void SetUp() override {
    CalcDbTest::SetUp();
    CCNLCorrente->SetTabellaScelta(0);
    Exec(QStringLiteral("INSERT INTO TCCNT_CCNLTABELLE (ICCNTID, SCCNTDESC, DSTART, DEND) VALUES "
                        "(1000000, 'CCNL 2019-21', '2024-01-01', '2024-12-31')"));
    Exec(QStringLiteral("INSERT INTO TCCNT_CCNLTABELLE (ICCNTID, SCCNTDESC, DSTART, DEND) VALUES "
                        "(1000001, 'CCNL 2022-24', '2025-01-01', NULL)"));
    Exec(QStringLiteral("INSERT INTO TCCNV_CCNLVERSIONI (ICCNVID, DSTART, DEND) VALUES (1000010, '2024-04-01', NULL)"));
  }
  void TearDown() override {
    CCNLCorrente->SetTabellaScelta(0);
    CalcDbTest::TearDown();
  }
};

TEST_F(CCNLDb, TableOfTheMonthLookedUpOncePerMonthVersionEveryTime) {
  EXPECT_EQ(CCNLCorrente->SetMeseAnno(3), 1000001); // March of the current year, 2025
  EXPECT_EQ(CCNLCorrente->GetIdVersione(), 1000010);
  // The tables change under the object: the month's table is not read again, the IVC table is.
  Exec(QStringLiteral("UPDATE TCCNT_CCNLTABELLE SET DSTART = '2026-01-01' WHERE ICCNTID = 1000001"));
  Exec(QStringLiteral("INSERT INTO TCCNV_CCNLVERSIONI (ICCNVID, DSTART, DEND) VALUES (1000011, '2025-03-01', NULL)"));
  EXPECT_EQ(CCNLCorrente->SetMeseAnno(3, 2025), 1000001);
  EXPECT_EQ(CCNLCorrente->GetIdVersione(), 1000011);
  // Another month is looked up: February 2025 is now covered by no table.
  EXPECT_EQ(CCNLCorrente->SetMeseAnno(2, 2025), 0);
  EXPECT_EQ(CCNLCorrente->SetMeseAnno(6, 2024), 1000000);
  EXPECT_EQ(CCNLCorrente->GetIdVersione(), 1000010);
  EXPECT_EQ(CCNLCorrente->SetMeseAnnoVersione(1, 2022), 0); // before the first IVC
  EXPECT_EQ(CCNLCorrente->GetIdTabella(), 1000000);         // only the version was looked up
}

TEST_F(CCNLDb, ChosenTableForEveryMonthUntilReset) {
  CCNLCorrente->SetTabellaScelta(1000000);
  for (int month : {1, 6, 12}) {
    EXPECT_EQ(CCNLCorrente->SetMeseAnno(month, 2025), 1000000) << month;
    EXPECT_EQ(CCNLCorrente->GetIdVersione(), 0) << month;
  }
  CCNLCorrente->SetTabellaDefault(1000001); // a default never overrides the choice
  EXPECT_EQ(CCNLCorrente->GetIdTabella(), 1000000);
  CCNLCorrente->SetTabellaScelta(0);
  EXPECT_EQ(CCNLCorrente->SetMeseAnno(6, 2025), 1000001);
  EXPECT_THROW(CCNLCorrente->SetMeseAnno(13, 2025), EMevCalcola);
  EXPECT_THROW(CCNLCorrente->SetMeseAnno(0), EMevCalcola);
}

} // namespace

} // namespace ccnl_test
