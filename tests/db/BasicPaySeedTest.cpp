// The basic pay of 2025 as seeded: the IVC of the budget law on item 10071, the
// INPS daily minimum, the basic-pay types with their grids, the absence types,
// and the demo school's monthly salary data taken from its services.
#include "DbQueries.h"
#include "PavenoTest.h"

#include <QDate>

using namespace dbtest;

class BasicPaySeed : public DbTest {};

// The IVC version in force on a date (the same choice the engine makes): the
// budget laws of 2022 and 2025, 0 % before April 2022.
TEST_F(BasicPaySeed, IvcInForceOnADate) {
  struct Case {
    QDate data;
    double perc;
  } cases[] = {{QDate(2022, 3, 31), 0},   {QDate(2022, 4, 1), 0.3},  {QDate(2022, 6, 30), 0.3},
               {QDate(2022, 7, 1), 0.5},  {QDate(2024, 12, 1), 0.5}, {QDate(2025, 4, 1), 0.6},
               {QDate(2025, 6, 30), 0.6}, {QDate(2025, 7, 1), 1.0},  {QDate(2026, 12, 1), 1.0}};
  for (const Case &c : cases) {
    const QVariant perc = Scalar(
        Conn(), QStringLiteral("SELECT FIRST 1 CCNA.FCCNAPERC FROM TCCNV_CCNLVERSIONI CCNV JOIN TCCNA_CCNLCOLONNE CCNA "
                               "ON CCNA.ICCNVID = CCNV.ICCNVID AND CCNA.ICOMRID = 10071 WHERE CCNV.DSTART <= '%1' AND "
                               "(CCNV.DEND IS NULL OR CCNV.DEND >= '%1') ORDER BY CCNV.DSTART DESC, CCNV.ICCNVID DESC")
                    .arg(c.data.toString(Qt::ISODate)));
    EXPECT_DOUBLE_EQ(perc.isNull() ? 0.0 : perc.toDouble(), c.perc) << c.data.toString(Qt::ISODate).toStdString();
  }
}

TEST_F(BasicPaySeed, InpsMinimumOnTheFixedTermRowsBothFullAndPartTime) {
  for (int tno : {2, 8})
    for (int code : {3, 13})
      EXPECT_DOUBLE_EQ(
          Scalar(Conn(), QStringLiteral("SELECT FRICAMINIMALE FROM TRICA_ALIQRITCONT WHERE IANFID = 56 AND "
                                        "IRICEID = %1 AND ITNOID = %2")
                             .arg(code)
                             .arg(tno))
              .toDouble(),
          57.32)
          << code << " " << tno;
}

TEST_F(BasicPaySeed, EveryItemOfTheTypesHasItsGridForEveryEmployeePosition) {
  // 25 items x 3 positions x 7 codes.
  EXPECT_EQ(Count(Conn(), QStringLiteral("SELECT COUNT(*) FROM TCOGR_GRIGLIARIT WHERE ICOTID IN (10001, 10002, 10003) "
                                         "AND IRICEID NOT IN (14, 15)")),
            25 * 3 * 7);
  // The pension fund's two shares on the pay that counts for the leaving
  // indemnity only: 10 items of the salary types x 3 positions x 2 codes.
  EXPECT_EQ(Count(Conn(), QStringLiteral("SELECT COUNT(*) FROM TCOGR_GRIGLIARIT WHERE ICOTID IN (10001, 10002, 10003) "
                                         "AND IRICEID IN (14, 15)")),
            10 * 3 * 2);
  struct Caso {
    int item, tno, code;
    double dip, amm;
  } cases[] = {{10001, 1, 5, 80, 80},   {10001, 2, 5, 0, 0},      {10071, 1, 5, 0, 0},   {10001, 1, 3, 0, 0},
               {10001, 8, 3, 100, 100}, {10001, 2, 13, 100, 100}, {10001, 1, 1, 0, 100}, {10071, 8, 2, 100, 100},
               {10015, 1, 7, 100, 0},   {10001, 2, 6, 100, 0}};
  for (const Caso &c : cases) {
    const auto row = Rows(
        Conn(), QStringLiteral("SELECT FCOGRPERCIMPDIP, FCOGRPERCIMPAMM FROM TCOGR_GRIGLIARIT WHERE "
                               "IANFID = 56 AND ICOTID IN (10001, 10002, 10003) AND ICOMRID = %1 AND ITNOID = %2 AND "
                               "IRICEID = %3")
                    .arg(c.item)
                    .arg(c.tno)
                    .arg(c.code));
    ASSERT_EQ(row.size(), 1) << c.item << " " << c.tno << " " << c.code;
    EXPECT_DOUBLE_EQ(row[0][0].toDouble(), c.dip) << c.item << " " << c.tno << " " << c.code;
    EXPECT_DOUBLE_EQ(row[0][1].toDouble(), c.amm) << c.item << " " << c.tno << " " << c.code;
  }
}

TEST_F(BasicPaySeed, AbsenceTypesOfTheCalculation) {
  const auto rows =
      Rows(Conn(), QStringLiteral("SELECT ITACOID, ITACOTIPOCALCOLO, FTACOPERCSTIPENDIO FROM "
                                  "TTACO_TIPOASSENZE WHERE ITACOID IN (5, 901, 902, 903) ORDER BY ITACOID"));
  ASSERT_EQ(rows.size(), 4);
  EXPECT_EQ(rows[0][0].toInt(), 5); // maternity substitution: pay unchanged
  EXPECT_EQ(rows[0][1].toInt(), 2);
  EXPECT_EQ(rows[1][1].toInt(), 1); // strike
  EXPECT_DOUBLE_EQ(rows[2][2].toDouble(), 90);
  EXPECT_DOUBLE_EQ(rows[3][2].toDouble(), 50);
  EXPECT_EQ(Count(Conn(), QStringLiteral("SELECT COUNT(*) FROM TTACOCOMR WHERE ITACOID = 901 AND ICOMRID IN (10001, "
                                         "10002, 10003, 10071)")),
            4);
}

// The absence types of the variations from services: strike days and hours, and the types
// without calculation kind found by their paid percentage.
TEST_F(BasicPaySeed, AbsenceTypesOfTheServices) {
  const auto rows =
      Rows(Conn(), QStringLiteral("SELECT ITACOID, COALESCE(ITACOTIPOCALCOLO, -1), FTACOPERCSTIPENDIO FROM "
                                  "TTACO_TIPOASSENZE WHERE ITACOID IN (6, 7, 904, 905) ORDER BY ITACOID"));
  ASSERT_EQ(rows.size(), 4);
  // Strike days are deducted as days; an hourly strike leaves the days' pay alone (its
  // minutes are priced by the hour).
  const int kinds[] = {1, 2, -1, -1};
  const double percent[] = {0, 0, 0, 50};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(rows[i][1].toInt(), kinds[i]) << rows[i][0].toInt();
    EXPECT_DOUBLE_EQ(rows[i][2].toDouble(), percent[i]) << rows[i][0].toInt();
  }
  EXPECT_EQ(Count(Conn(), QStringLiteral("SELECT COUNT(*) FROM TQAR_QUALIFICHE WHERE IDCTID IS NULL")), 0);
}

// The "full-time weekly hours of the post" of a payroll record are the post's, the
// chair of its service, also for the part-timers (12 and 9 of 18 hours): the INPS
// daily minimum of a part-timer is scaled by her hours over the post's.
TEST_F(BasicPaySeed, DemoRecordsHoldThePostsFullTimeHours) {
  EXPECT_EQ(Count(Conn(), QStringLiteral("SELECT COUNT(*) FROM TACOM_COMPENSI A JOIN TSER_SERVIZI S ON "
                                         "S.IANAPERID = A.IANAPERID WHERE A.IANFID = 56 AND "
                                         "A.IACOMOREPREVISTE <> S.ISERORECATTEDRA")),
            0);
  EXPECT_EQ(Count(Conn(), QStringLiteral("SELECT COUNT(*) FROM TACOM_COMPENSI A JOIN TSER_SERVIZI S ON "
                                         "S.IANAPERID = A.IANAPERID WHERE A.IACOMID IN (1000012, 1000025) AND "
                                         "A.IACOMOREPREVISTE = 18 AND S.ISERORE < 18")),
            2);
}

// The demo's salary data follow the services: months covered, minutes, chair,
// part time, seniority class of the made-up careers.
TEST_F(BasicPaySeed, DemoSalaryDataFollowTheServices) {
  struct Caso {
    int acom;
    int months;      // rows of 2025
    int first, last; // months
    int minutes;
    int chair, partTime;
    int seniority;
  } cases[] = {
      {1000000, 8, 1, 8, 18 * 60, 1, 0, 21}, // tenured teacher born 1972: 23 years; service to August
      {1000006, 8, 1, 8, 25 * 60, 1, 0, 9},  // born 1986: 9 years
      {1000009, 6, 1, 6, 24 * 60, 1, 0, 0},  // fixed-term to 30 June
      {1000022, 0, 0, 0, 0, 0, 0, 0},        // substitute of 2024 only
      {1000025, 5, 2, 6, 9 * 60, 0, 1, 0},   // 9 of 18 hours from 3 February to 10 June
      {1000028, 0, 0, 0, 0, 0, 0, 0},        // collaborator
  };
  for (const Caso &c : cases) {
    const auto rows = Rows(Conn(), QStringLiteral("SELECT IMESID, IASTIORESERVIZIO, LASTICATTEDRA, LASTIPARTTIME, "
                                                  "IASTIANZIANITA FROM TASTI_ANASTIPENDI WHERE IACOMID = %1 ORDER BY "
                                                  "IMESID")
                                       .arg(c.acom));
    ASSERT_EQ(rows.size(), c.months) << c.acom;
    if (rows.isEmpty())
      continue;
    EXPECT_EQ(rows.first()[0].toInt(), c.first) << c.acom;
    EXPECT_EQ(rows.last()[0].toInt(), c.last) << c.acom;
    for (const auto &r : rows) {
      EXPECT_EQ(r[1].toInt(), c.minutes) << c.acom;
      EXPECT_EQ(r[2].toInt(), c.chair) << c.acom;
      EXPECT_EQ(r[3].toInt(), c.partTime) << c.acom;
      EXPECT_EQ(r[4].toInt(), c.seniority) << c.acom;
    }
  }
  // The generator of the rows has moved past them.
  EXPECT_GE(Scalar(Conn(), QStringLiteral("SELECT GEN_ID(TASTI_ANASTIPENDI, 0) FROM RDB$DATABASE")).toLongLong(),
            Scalar(Conn(), QStringLiteral("SELECT MAX(IASTIID) FROM TASTI_ANASTIPENDI")).toLongLong());
}
