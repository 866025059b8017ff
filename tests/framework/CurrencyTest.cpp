#include "TestMoney.h"
#include "ZqCurrency.h"
#include "ZqExceptions.h"

#include <gtest/gtest.h>

#include <limits>

namespace currency_test {

namespace {

const auto C = paveno::test::Money;

TEST(Currency, RoundsHalfAwayFromZeroToTheAskedDecimals) {
  struct Case {
    const char *in;
    int decimals;
    const char *out;
  } cases[] = {
      {"2.675", 2, "2.6800"},   {"-2.675", 2, "-2.6800"}, {"2.6749", 2, "2.6700"},    {"0.005", 2, "0.0100"},
      {"-0.005", 2, "-0.0100"}, {"0.0049", 2, "0.0000"},  {"1234.5", 0, "1235.0000"}, {"-0.5", 0, "-1.0000"},
      {"1.2345", 4, "1.2345"},  {"1.2345", 3, "1.2350"},  {"1.2344", 3, "1.2340"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(C(c.in).rounded(c.decimals).toString(4), QString::fromLatin1(c.out)) << c.in << " to " << c.decimals;
}

TEST(Currency, HalfToEvenOnlyWhenAsked) {
  const struct {
    const char *in;
    int decimals;
    const char *out;
  } cases[] = {{"2.5", 0, "2"}, {"3.5", 0, "4"}, {"0.125", 2, "0.12"}, {"0.135", 2, "0.14"}};
  for (const auto &c : cases)
    EXPECT_EQ(C(c.in).rounded(c.decimals, RoundMode::HalfToEven), C(c.out)) << c.in;
}

TEST(Currency, PercentagesAreExactNotThroughDouble) {
  const struct {
    const char *amount;
    double rate;
    const char *out, *why;
  } cases[] = {
      {"1234.56", 8.8, "108.64", "108.64128; 0.1 + 0.2 style drift must not show"},
      {"1000.05", 23, "230.01", "230.0115"},
      {"100", 1.15, "1.15", "exactly, though 1.15 is not exact in binary"},
      {"150", 33.33, "50.00", "49.995: half away from zero on the exact product"},
      {"-150", 33.33, "-50.00", "-49.995"},
      {"0.0333", 15, "0.00", "0.004995 must not be rounded twice"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(C(c.amount).percent(c.rate, 2), C(c.out)) << c.amount << " at " << c.rate << "%: " << c.why;
}

TEST(Currency, RatesAreTakenAtTheirStoredFiveDecimals) {
  // A rate summed in double carries binary noise far below its decimals;
  // it is rounded (never cut) to five decimals before the exact product.
  const double summed = 0.2 + 0.1; // 0.30000000000000004
  struct Case {
    const char *amount;
    double rate;
    int decimals;
    const char *out;
  } cases[] = {
      {"1000.00", summed, 2, "3.00"},            // 0.3% of 1,000.00
      {"2000.00", summed, 2, "6.00"},            // 0.3% of 2,000.00
      {"1000.00", 8.8 + 0.2, 2, "90.00"},        // 9.000000000000002 -> 9%
      {"1000000.00", 10.000005, 2, "100000.10"}, // 10.000005 -> 10.00001, not cut to 10
      {"1000000.00", 10.000004, 2, "100000.00"}, // below the half: 10.00000
      {"1000000.00", -10.000005, 2, "-100000.10"},
      {"1000.00", 1e-20, 4, "0.0000"}, // below the fifth decimal
      {"1000.00", 1e-30, 4, "0.0000"}, // past every digit of the mantissa
  };
  for (const auto &c : cases)
    EXPECT_EQ(C(c.amount).percent(c.rate, c.decimals), C(c.out)) << c.amount << " at " << c.rate;
  EXPECT_THROW(C("1").percent(std::numeric_limits<double>::quiet_NaN()), EZqError);
}

TEST(Currency, RoundingAndDivisionAtTheEdgesOfTheRange) {
  const Currency max = Currency::fromRaw(INT64_MAX), min = Currency::fromRaw(INT64_MIN);
  // Rounding: halves both ways, under both rules, and the most negative amount,
  // whose magnitude has no positive counterpart.
  const struct {
    Currency in;
    int decimals;
    RoundMode mode;
    int64_t raw;
  } rounded[] = {
      {C("-2.5"), 0, RoundMode::HalfToEven, -20000},
      {C("-3.5"), 0, RoundMode::HalfToEven, -40000},
      {C("-0.125"), 2, RoundMode::HalfToEven, -1200},
      {C("-0.135"), 2, RoundMode::HalfToEven, -1400},
      {C("1.2345"), 3, RoundMode::HalfToEven, 12340},
      {C("1.2355"), 3, RoundMode::HalfToEven, 12360},
      {C("-1.2345"), 3, RoundMode::HalfAwayFromZero, -12350},
      {min, 2, RoundMode::HalfAwayFromZero, -9223372036854775800LL}, // ...775808: 8 below the half
      {min, 4, RoundMode::HalfAwayFromZero, INT64_MIN},
      {Currency::fromRaw(INT64_MIN + 50), 2, RoundMode::HalfAwayFromZero, -9223372036854775800LL},
      {Currency::fromRaw(-9223372036854775750LL), 2, RoundMode::HalfAwayFromZero, -9223372036854775800LL},
      {Currency::fromRaw(-9223372036854775750LL), 2, RoundMode::HalfToEven, -9223372036854775800LL},
      {Currency::fromRaw(-9223372036854775650LL), 2, RoundMode::HalfToEven, -9223372036854775600LL},
  };
  for (const auto &c : rounded)
    EXPECT_EQ(c.in.rounded(c.decimals, c.mode).raw(), c.raw) << c.in.raw() << " to " << c.decimals;
  EXPECT_THROW(min.rounded(0), EZqRangeError); // -922337203685478 does not fit
  EXPECT_THROW(max.rounded(3), EZqRangeError); // ...775810 does not fit
  // Percentages whose exact product needs more than 64 bits, and the same
  // kind of half within 64: 200,000,000,010,000.00 x 0.00005 % = 100,000,000.005.
  const struct {
    const char *amount;
    double rate;
    const char *out;
  } shares[] = {{"200000000010000", 0.00005, "100000000.01"},
                {"-200000000010000", 0.00005, "-100000000.01"},
                {"1000.01", 50, "500.01"},
                {"-1000.01", 50, "-500.01"}};
  for (const auto &c : shares)
    EXPECT_EQ(C(c.amount).percent(c.rate, 2), C(c.out)) << c.amount << " at " << c.rate;
  // Divisions at the limits: half away from zero, and the one quotient that
  // does not fit.
  EXPECT_EQ(max.divided(2).raw(), 4611686018427387904LL); // ...903.5
  EXPECT_EQ(min.divided(2).raw(), -4611686018427387904LL);
  EXPECT_EQ(max.divided(-1).raw(), -INT64_MAX);
  EXPECT_EQ(min.divided(-3).raw(), 3074457345618258603LL); // ...602.67
  EXPECT_THROW(min.divided(-1), EZqRangeError);
  EXPECT_EQ(max.mulDiv(1, 1, 2).raw(), 9223372036854775800LL);
  EXPECT_THROW(max.mulDiv(1, 1, 3), EZqRangeError);
  EXPECT_EQ(C("100").mulDiv(-2, -3, 2), C("66.67"));
  EXPECT_EQ(C("100").mulDiv(2, -3, 2), C("-66.67"));
}

TEST(Currency, ParsesFileAndScreenForms) {
  struct Case {
    const char *in;
    int64_t raw;
  } ok[] = {{"1234.56", 12345600}, {"1.234,56", 12345600}, {"-0,5", -5000},        {"  7 ", 70000},
            {"0.00010", 1},        {"+3", 30000},          {"1234.5000", 12345000}};
  for (const auto &c : ok) {
    Currency v;
    ASSERT_TRUE(Currency::tryParse(QString::fromLatin1(c.in), v)) << c.in;
    EXPECT_EQ(v.raw(), c.raw) << c.in;
  }
  for (const char *bad : {"", "abc", "1,234.56", "1.2.3", "12e3", "0.00001", "-", ","}) {
    Currency v;
    EXPECT_FALSE(Currency::tryParse(QString::fromLatin1(bad), v)) << bad;
  }
  EXPECT_THROW(Currency::parse(QStringLiteral("x1")), EZqError);
}

TEST(Currency, FileFormRoundsToTheDecimalsAsked) {
  const struct {
    const char *in;
    int decimals;
    const char *out;
  } cases[] = {{"1234567.891", 0, "1234568"},
               {"0.5", 0, "1"},
               {"-0.5", 0, "-1"},
               {"-12.3456", 3, "-12.346"},
               {"7", 3, "7.000"},
               {"0.05", 1, "0.1"},
               {"-0.04", 1, "0.0"},
               {"100000000000", 2, "100000000000.00"},
               {"3.25", 9, "3.2500"}};
  for (const auto &c : cases)
    EXPECT_EQ(C(c.in).toString(c.decimals), QString::fromLatin1(c.out)) << c.in << " " << c.decimals;
  // The widest amounts keep every digit and the sign.
  EXPECT_EQ(Currency::fromRaw(INT64_MAX).toString(4), QStringLiteral("922337203685477.5807"));
  EXPECT_EQ(Currency::fromRaw(INT64_MIN + 1).toString(4), QStringLiteral("-922337203685477.5807"));
}

TEST(Currency, FormatsForFilesAndScreens) {
  // File form: point, no grouping, no sign for what rounds to zero.
  const struct { const char *in, *out; } files[] = {{"1234567.891", "1234567.89"}, {"-0.004", "0.00"}};
  for (const auto &c : files)
    EXPECT_EQ(C(c.in).toString(2), QString::fromLatin1(c.out)) << c.in;
  // Screen form: Italian separators; zero blank when asked.
  const struct {
    const char *in;
    bool blankZero;
    const char *out;
  } screens[] = {
      {"1234567.891", false, "1.234.567,89"}, {"-999.5", false, "-999,50"}, {"0", true, ""}, {"0", false, "0,00"}};
  for (const auto &c : screens)
    EXPECT_EQ(C(c.in).toDisplay(2, c.blankZero), QString::fromLatin1(c.out)) << c.in << " " << c.blankZero;
}

TEST(Currency, ReadsDriverValues) {
  const struct {
    QVariant in;
    Currency out;
    const char *what;
  } cases[] = {
      {QVariant(12.345600000000001), C("12.3456"), "a NUMERIC(18,4) that came through a double"},
      {QVariant(QStringLiteral("12.345600000000001")), C("12.3456"), "the same as text"},
      {QVariant(), Currency(), "null"},
      {QVariant(5), C("5"), "integer"},
      {QVariant::fromValue(C("1.5")), C("1.5"), "money"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(Currency::fromVariant(c.in), c.out) << c.what;
}

TEST(Currency, DivisionAndRatios) {
  EXPECT_EQ(C("100").divided(3), C("33.3333"));
  EXPECT_EQ(C("100").mulDiv(2, 3, 2), C("66.67"));
  EXPECT_THROW(C("1").divided(0), EZqError);
  EXPECT_DOUBLE_EQ(C("50").ratio(C("200")), 0.25);
}

TEST(Currency, RoundsDoublesByTheirDecimalText) {
  const struct {
    double in;
    int decimals;
    RoundMode mode;
    double out;
  } cases[] = {
      {2.675, 2, RoundMode::HalfAwayFromZero, 2.68},
      {1.005, 2, RoundMode::HalfAwayFromZero, 1.01},
      {-1.005, 2, RoundMode::HalfAwayFromZero, -1.01},
      {2.5, 0, RoundMode::HalfToEven, 2.0},
  };
  for (const auto &c : cases)
    EXPECT_DOUBLE_EQ(zqRoundDouble(c.in, c.decimals, c.mode), c.out) << c.in;
}

TEST(Currency, RoundsAnyFiniteDoubleHoweverSmallOrLarge) {
  // 1/577/58 = 1/33466 = 0.0000298810733281539...
  struct Case {
    double value;
    int decimals;
    double rounded;
  } cases[] = {
      {1.0 / 3 / 1000, 2, 0.0},
      {1.0 / 577 / 58, 2, 0.0},
      {1.0 / 577 / 58, 7, 0.0000299},
      {1.0 / 577 / 58, 15, 0.000029881073328},
      {5e-16, 15, 1e-15}, // half away from zero at the last place
      {4e-16, 15, 0.0},
      {1e-300, 2, 0.0},
      {-1e-300, 2, 0.0},
      {5e-324, 15, 0.0}, // the smallest double there is
      {123456789012.345, 2, 123456789012.35},
      {1e300, 2, 1e300},
      {-1.7976931348623157e308, 0, -1.7976931348623157e308},
  };
  for (const Case &c : cases)
    EXPECT_DOUBLE_EQ(zqRoundDouble(c.value, c.decimals), c.rounded) << c.value << " to " << c.decimals;
}

TEST(Currency, ArithmeticPastTheRangeIsAnErrorNotAWrapAround) {
  const Currency max = Currency::fromRaw(INT64_MAX), min = Currency::fromRaw(INT64_MIN);
  const Currency tiny = C("0.0001");
  EXPECT_THROW(max + tiny, EZqRangeError);
  EXPECT_THROW(min - tiny, EZqRangeError);
  EXPECT_THROW(-min, EZqRangeError);
  EXPECT_THROW(max * 2, EZqRangeError);
  EXPECT_THROW(min * -1, EZqRangeError);
  Currency total = max;
  EXPECT_THROW(total += tiny, EZqRangeError);
  EXPECT_EQ(total, max);                                              // left as it was
  EXPECT_THROW(Currency::fromInt(1000000000000000LL), EZqRangeError); // 10^15 units: 10^19 ten-thousandths
  EXPECT_THROW(Currency::fromDouble(1e15), EZqRangeError);
  EXPECT_THROW(Currency::fromVariant(QVariant(1e300)), EZqRangeError);
  EXPECT_THROW(C("900000000000000").mulDiv(100, 1), EZqRangeError);
  EXPECT_THROW(max.rounded(0), EZqRangeError); // 922337203685477.5807 rounds up past the range
  EXPECT_EQ(max.rounded(2).raw(), 9223372036854775800LL);
  try {
    (void)(max + max);
    ADD_FAILURE() << "no error";
  } catch (const EZqError &e) {
    EXPECT_EQ(e.message(), QStringLiteral("Importo fuori intervallo"));
  }
  // Right up to the edge the figures are exact.
  EXPECT_EQ((max - tiny) + tiny, max);
  EXPECT_EQ((min + tiny) - tiny, min);
  EXPECT_EQ(Currency::fromInt(922337203685477LL).raw(), 9223372036854770000LL);
  // Factors with many decimals or far below one: no digit beyond the table.
  EXPECT_EQ(C("1000").mul(0.0012345678901234567), C("1.2346"));
  EXPECT_EQ(C("1000").mul(1e-30), C("0"));
  EXPECT_EQ(C("1000").mul(5e-324), C("0"));
}

} // namespace

} // namespace currency_test
