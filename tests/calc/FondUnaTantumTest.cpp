// The one-off contract amount of the basic-pay module on the embedded database:
// the qualification's amount spread over its days, times the useful days of the
// person's registered periods and of the variation being computed.
#include "CalcTestSupport.h"
#include "FondTestSupport.h"
#include "MevCVoci.h"
#include "MevUCalcoliSql.h"
#include "ZqCurrency.h"
#include "ZqDataSet.h"
#include "ZqQuery.h"
#include "zunMFondCalcola.h"

#include <gtest/gtest.h>

namespace fond_una_tantum_test {

using namespace calctest;

namespace {

constexpr int kCot = 1000131; // basic pay of the test
constexpr int kQar = 1000131; // qualification of the test
constexpr int kVarmMar = 1000931;
constexpr int kVarmApr = 1000932;
constexpr int kVarmMag = 1000933; // not registered and not the one computed

class FondUnaTantum : public CalcDbTest {
protected:
  void SetUp() override {
    CalcDbTest::SetUp();
    AddTipoCompenso(kCot, 10001, QStringLiteral("Stipendio"));
    Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET IQARID = %1, IACOMOREPREVISTE = 18 WHERE IACOMID = %2")
             .arg(kQar)
             .arg(kDemoAcom));
    Exec(QStringLiteral("DELETE FROM TCCNU_UNATANTUM"));
    regs = AddRegistrazione(3, kCot);
    Variazione(kVarmMar, 3, QString::number(regs), 30);
    Variazione(kVarmApr, 4, QStringLiteral("NULL"), 30);
    Variazione(kVarmMag, 5, QStringLiteral("NULL"), 30);
    // March: 20 full-time days (18 hours of 18) and 10 part-time days at 9 hours of 18.
    Periodo(1000931, kVarmMar, 20, 18 * 60, 0);
    Periodo(1000932, kVarmMar, 10, 9 * 60, 1);
    // May has a period too, but that variation is neither registered nor computed.
    Periodo(1000933, kVarmMag, 30, 18 * 60, 0);
  }
  void Variazione(int id, int month, const QString &regs, int days) {
    Exec(QStringLiteral("INSERT INTO TVARM_VARIAZIONI (IVARMID, IACOMID, IANFID, IMESID, ICOTID, ICOSID, "
                        "IVARMGIORNI, IVARMRIRPID, LVARMPARTTIME, LVARMCHIUSURA, IREGSID) "
                        "VALUES (%1, %2, %3, %4, %5, 10001, %6, 1, 0, 0, %7)")
             .arg(id)
             .arg(kDemoAcom)
             .arg(kAnf2025)
             .arg(month)
             .arg(kCot)
             .arg(days)
             .arg(regs));
  }
  void Periodo(int id, int varm, int days, int servedMinutes, int partTime) {
    Exec(QStringLiteral("INSERT INTO TVAPE_PERIODIVAR (IVAPEID, IVARMID, IQARID, IVAPEGIORNI, IVAPEORESERVIZIO, "
                        "IVAPEOREPREVISTE, LVAPECATTEDRA, LVAPEPARTTIME) VALUES (%1, %2, %3, %4, %5, 18, 0, %6)")
             .arg(id)
             .arg(varm)
             .arg(kQar)
             .arg(days)
             .arg(servedMinutes)
             .arg(partTime));
  }
  void UnaTantum(int id, int contract, int qar, const char *amount, int from, int to) {
    Exec(QStringLiteral("INSERT INTO TCCNU_UNATANTUM (ICCNUID, IANFVALORE, IANFVALORE_A, VOCE_AREA, FCCNUIMPORTO, "
                        "IQARID, IDCTID) VALUES (%1, %2, %3, 'prova', %4, %5, %6)")
             .arg(id)
             .arg(from)
             .arg(to)
             .arg(QString::fromLatin1(amount))
             .arg(qar)
             .arg(contract));
  }
  int regs = 0;
  TdmZunFondCalcola m_fond;
};

TEST_F(FondUnaTantum, EmptyTablesGiveNothing) {
  EXPECT_EQ(m_fond.CalcUnaTantum(1, kDemoAcom, kVarmApr), Currency());
  EXPECT_EQ(m_fond.CalcUnaTantum(2, kDemoAcom, kVarmApr), Currency());
}

// 720.00 over 360 days (2025 alone). March: 20 days + 10 × 9/18 = 5 useful days;
// April (the variation computed, no periods): its 30 days. 55 × 720 / 360 = 110.00.
// Without the April variation: 25 × 720 / 360 = 50.00.
TEST_F(FondUnaTantum, AmountSpreadOverTheUsefulDaysOfThePeriods) {
  UnaTantum(1, 1, kQar, "720", 2025, 2025);
  UnaTantum(2, 1, kQar + 1, "9999", 2025, 2025); // another qualification
  EXPECT_EQ(m_fond.CalcUnaTantum(1, kDemoAcom, kVarmApr), E("110.00"));
  EXPECT_EQ(m_fond.CalcUnaTantum(1, kDemoAcom, 0), E("50.00"));
  // No amount of the other contract kind.
  EXPECT_EQ(m_fond.CalcUnaTantum(2, kDemoAcom, kVarmApr), Currency());
}

// 1,000.00 over 2024-2025, 720 days: 55 × 1,000 / 720 = 76.388… → 76.39.
TEST_F(FondUnaTantum, AmountOfSeveralYearsIsSpreadOverAllTheirDays) {
  UnaTantum(1, 2, kQar, "1000", 2024, 2025);
  EXPECT_EQ(m_fond.CalcUnaTantum(2, kDemoAcom, kVarmApr), E("76.39"));
  EXPECT_EQ(m_fond.CalcUnaTantum(1, kDemoAcom, kVarmApr), Currency());
}

// In 2010 the item takes the amount due less what earlier payments carried:
// 720.00 over 2010 alone, 55 useful days = 110.00; 30.00 already paid in March;
// 80.00 due. The item's own lines lose their taxables, the other items' keep them.
TEST_F(FondUnaTantum, In2010TheItemTakesWhatIsStillDue) {
  SetAnno(2010);
  if (Value(QStringLiteral("SELECT COUNT(*) FROM TANF_ANNIFINANZ WHERE IANFID = 41")).toInt() == 0)
    Exec(QStringLiteral("INSERT INTO TANF_ANNIFINANZ (IANFID, IANFVALORE) VALUES (41, 2010)"));
  Exec(QStringLiteral("UPDATE TVARM_VARIAZIONI SET IANFID = 41 WHERE IVARMID IN (%1, %2, %3)")
           .arg(kVarmMar)
           .arg(kVarmApr)
           .arg(kVarmMag));
  UnaTantum(1, 1, kQar, "720", 2010, 2010);
  Exec(QStringLiteral("INSERT INTO TVACR_VARCOMPRIGHE (IVACRID, IVARMID, IREGSID, ICOMRID, IVACRUSERCODE, FVACRLORDO, "
                      "FVACRLORDOINTERO, LVACRASSOGGETTATO) VALUES (4190001, %1, %2, %3, %3, 30, 30, 1)")
           .arg(kVarmMar)
           .arg(regs)
           .arg(COMR_UNA_TANTUM));
  auto read = [](const QString &sql) {
    auto ds = std::make_unique<TZqClientDataSet>();
    TZqQuery q;
    q.SetSQL(sql);
    q.OpenInto(*ds);
    ds->First();
    return ds;
  };
  auto variation = read(QStringLiteral("SELECT * FROM TVARM_VARIAZIONI WHERE IVARMID = %1").arg(kVarmApr));
  auto person = read(QStringLiteral("SELECT * FROM TACOM_COMPENSI WHERE IACOMID = %1").arg(kDemoAcom));
  auto items = fondtest::voci();
  fondtest::addVoce(*items, COMR_STIPENDIO);
  fondtest::addVoce(*items, COMR_UNA_TANTUM);
  auto lines = fondtest::righeVoci({COMR_STIPENDIO, COMR_UNA_TANTUM}, {2});
  for (lines->First(); !lines->Eof(); lines->Next()) {
    lines->Edit();
    lines->FieldByName(QStringLiteral("FVARRIMPONIBILEDIP"))->SetValue(QVariant::fromValue(E("500")));
    lines->Post();
  }
  m_fond.CalcVociUnaTantum(*variation, *person, *lines, *items);
  EXPECT_EQ(fondtest::lordo(*items, COMR_UNA_TANTUM), E("80.00"));
  EXPECT_EQ(fondtest::lordoIntero(*items, COMR_UNA_TANTUM), E("80.00"));
  EXPECT_EQ(fondtest::impVoce(*lines, COMR_UNA_TANTUM, 2), E("0"));
  EXPECT_EQ(fondtest::impVoce(*lines, COMR_STIPENDIO, 2), E("500"));
  EXPECT_FALSE(lines->Filtered());
}

// The seeded one-off amounts of the school agreements: a qualification finds the amount of its
// staff kind (1 teachers, 2 ATA) for the calendar years of the school year of service, spread over
// 360 days a year; the calculation of 2025 finds none of them.
class FondUnaTantumSeed : public CalcDbTest {
protected:
  TdmZunFondCalcola m_fond;
};

TEST_F(FondUnaTantumSeed, AgreementsAmountsByQualificationAndYear) {
  struct Case {
    int qar, kind, anfId;
    const char *amount; // nullptr: no row
  } cases[] = {
      {1, 1, 53, "63.84"},  // 2022, CCNL 2019-2021 art. 75, teachers
      {8, 2, 53, "44.11"},  // the DSGA among the ATA
      {3, 1, 55, "111.70"}, // 2024, CCNL 2022-2024 art. 16, teachers
      {6, 2, 55, "270.70"}, // ATA
      {6, 1, 55, nullptr},  // an ATA qualification under the teachers' kind
      {2, 1, 56, nullptr},  // 2025: no agreement's school year
  };
  for (const auto &c : cases) {
    TZqQuery q;
    TMevSql::Load(q, QStringLiteral("QRY_PLUS_ARR_UNA_TANTUM_IMP"));
    q.SetParam(QStringLiteral("IQARID"), c.qar);
    q.SetParam(QStringLiteral("IDCTID"), c.kind);
    q.SetParam(QStringLiteral("IANFID"), c.anfId);
    q.Exec();
    if (!c.amount) {
      EXPECT_FALSE(q.Next()) << c.qar << " " << c.anfId;
      continue;
    }
    ASSERT_TRUE(q.Next()) << c.qar << " " << c.anfId;
    EXPECT_EQ(Currency::fromVariant(q.Value(QStringLiteral("FCCNUIMPORTO"))), E(c.amount)) << c.qar;
    EXPECT_EQ(q.Value(QStringLiteral("TOT_GIORNI_UT")).toInt(), 720); // two calendar years
  }
  EXPECT_EQ(m_fond.CalcUnaTantum(1, kDemoAcom, 0), Currency());
  EXPECT_EQ(m_fond.CalcUnaTantum(2, kDemoAcom, 0), Currency());
}

} // namespace

} // namespace fond_una_tantum_test
