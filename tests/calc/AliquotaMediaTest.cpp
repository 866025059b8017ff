// Average IRPEF rate of the two previous years.
#include "CalcTestSupport.h"
#include "MevMAliquotaMedia.h"

using namespace calctest;

namespace {

TEST(AliquotaMedia, RatioToTwoDecimalsHalfToEven) {
  EXPECT_DOUBLE_EQ(TdmMevAliquotaMedia::CalcAliquota(E("4700"), E("20000")), 23.5);
  EXPECT_DOUBLE_EQ(TdmMevAliquotaMedia::CalcAliquota(E("8890"), E("35000")), 25.4);
  EXPECT_DOUBLE_EQ(TdmMevAliquotaMedia::CalcAliquota(E("1000"), E("3000")), 33.33);
  EXPECT_DOUBLE_EQ(TdmMevAliquotaMedia::CalcAliquota(E("5"), E("20000")), 0.02); // 2.5 -> 2
  EXPECT_DOUBLE_EQ(TdmMevAliquotaMedia::CalcAliquota(E("7"), E("20000")), 0.04); // 3.5 -> 4
}

class AliquotaMediaDb : public CalcDbTest {};

TEST_F(AliquotaMediaDb, GivenTaxablesReadNothing) {
  Currency prev = E("40000"), prev2 = E("30000");
  // Average 35000 by the 2025 brackets: 6440 + 7000 x 35 % = 8890; 8890 / 35000 = 25.40 %.
  EXPECT_DOUBLE_EQ(TdmMevAliquotaMedia::GetAliquotaMedia(prev, prev2, kAnf2025, 1000000), 25.4);
  EXPECT_EQ(prev, E("40000"));
  // An average within the first bracket is taxed at its rate.
  prev = E("20000");
  prev2 = E("21000");
  EXPECT_DOUBLE_EQ(TdmMevAliquotaMedia::GetAliquotaMedia(prev, prev2, kAnf2025, 1000000), 23.0);
}

TEST_F(AliquotaMediaDb, MissingTaxablesFromTheAdjustmentAndLaterRegistrations) {
  // The person's payroll record of 2024: a year-end adjustment in November with a net
  // taxable of 30000, and 2000.00 of IRPEF taxable registered in December.
  SetAnno(2024);
  AddTipoCompenso(1000101, 10001, QStringLiteral("Stipendio"));
  Exec(QStringLiteral("INSERT INTO TACOM_COMPENSI (IACOMID, IANAPERID, IANFID) VALUES (1000100, 1000000, 55)"));
  const int nov = AddRegistrazione(11, 1000101, 1, 1000100);
  Exec(QStringLiteral("INSERT INTO TCONG_CONGUAGLIO (ICONGID, IREGSID, IACOMID, FCONGIMPNETTO) VALUES (1000000, %1, "
                      "1000100, 30000)")
           .arg(nov));
  const int dec = AddRegistrazione(12, 1000101, 1, 1000100);
  Exec(
      QStringLiteral(
          "INSERT INTO TVARR_VARRITENUTE (IVARRID, IREGSID, IRICEID, FVARRIMPONIBILEDIP) VALUES (1000000, %1, 7, 2000)")
          .arg(dec));
  Exec(
      QStringLiteral(
          "INSERT INTO TVARR_VARRITENUTE (IVARRID, IREGSID, IRICEID, FVARRIMPONIBILEDIP) VALUES (1000001, %1, 3, 9999)")
          .arg(dec));
  SetAnno(2025);
  Currency prev, prev2;
  // 2023 has no payroll record: 0. Average (32000 + 0) / 2 = 16000, in the first bracket: 23 %.
  EXPECT_DOUBLE_EQ(TdmMevAliquotaMedia::GetAliquotaMedia(prev, prev2, kAnf2025, 1000000), 23.0);
  EXPECT_EQ(prev, E("32000"));
  EXPECT_EQ(prev2, E("0"));
  // With 2023 given: (32000 + 40000) / 2 = 36000; 6440 + 8000 x 35 % = 9240; 25.67 %.
  prev = Currency();
  prev2 = E("40000");
  EXPECT_DOUBLE_EQ(TdmMevAliquotaMedia::GetAliquotaMedia(prev, prev2, kAnf2025, 1000000), 25.67);
}

} // namespace
