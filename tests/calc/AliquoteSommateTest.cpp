// A rate that is a sum of rates (a pension fund's fixed employer rate plus the
// increase of the first years of membership) is a double with binary noise far
// below its decimals: the withholding line must still be computed on it.
#include "CalcTestSupport.h"
#include "MevCRitenute.h"
#include "MevCTipiNomina.h"
#include "zunUCalcoli.h"

namespace aliquote_sommate_test {

using namespace calctest;

namespace {

TEST(AliquoteSommate, PensionFundLineOnAFixedRatePlusItsIncrease) {
  const double fixedRate = 0.2, increase = 0.1; // 0.2 + 0.1 = 0.30000000000000004
  struct Case {
    const char *taxable;
    const char *employer;
  } cases[] = {
      {"1000.00", "3.00"}, // 0.30 % of 1,000.00
      {"2000.00", "6.00"}, // 0.30 % of 2,000.00
      {"1234.56", "3.70"}, // 3.70368 -> 3.70
      {"1500.00", "4.50"}, // exactly 4.50
  };
  auto person = persona(1);
  for (const auto &c : cases) {
    auto lines = righe();
    addRiga(*lines, RICE_COD_FPC, 0, fixedRate + increase, E(c.taxable));
    vai(*lines, RICE_COD_FPC);
    lines->Edit();
    Currency irpef = E(c.taxable);
    TzunCalcola::Classe().CalcRitenuta(*lines, *person, E("0"), true, irpef);
    lines->Post();
    EXPECT_EQ(rit(*lines, RICE_COD_FPC, false), E(c.employer)) << c.taxable;
    EXPECT_EQ(rit(*lines, RICE_COD_FPC), E("0")) << c.taxable;
    // No employee share: the IRPEF taxable stays whole.
    EXPECT_EQ(irpef, E(c.taxable)) << c.taxable;
  }
}

} // namespace

} // namespace aliquote_sommate_test
