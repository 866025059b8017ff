// Rounding, percentages and the small predicates of the shared library.
#include "CalcTestSupport.h"
#include "MevCExcept.h"
#include "MevUCalcoli.h"

namespace arrotondamenti_test {

using calctest::E;

namespace {

TEST(RoundCurrency, HalfAwayFromZeroAtTheDecimalsAsked) {
  struct Case {
    int decimals;
    const char *in, *out;
  } cases[] = {
      {2, "0.005", "0.01"},
      {2, "0.015", "0.02"},
      {2, "0.0249", "0.02"},
      {2, "-1.235", "-1.24"},
      {2, "0.025", "0.03"},
      {2, "-0.025", "-0.03"},
      {2, "0.0251", "0.03"},
      {2, "0.035", "0.04"},
      {4, "1.2345", "1.2345"},
      {0, "2.5", "3"},
      {0, "-2.5", "-3"},
      {0, "2.4999", "2"},
      // One unit of the last decimal kept is added on a half: 0.45 -> 0.5, not 1.4.
      {1, "0.45", "0.5"},
      {1, "-0.45", "-0.5"},
      {1, "0.15", "0.2"},
      {3, "1.0005", "1.001"},
      {3, "2.0015", "2.002"},
      {6, "7.1234", "7.1234"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(TMevCalcola::RoundCurrency(c.decimals, E(c.in)), E(c.out)) << c.decimals << " " << c.in;
  EXPECT_THROW(TMevCalcola::RoundCurrency(-1, E("1")), EMevCalcola);
}

TEST(Percentuali, ExactThenRounded) {
  struct Case {
    int decimals;
    double perc;
    const char *amount, *out;
  } cases[] = {
      {2, 100, "12.3456", "12.35"},                                 // 100 per cent is the amount itself, still rounded
      {4, 100, "12.3456", "12.3456"}, {2, 23, "1153.85", "265.39"}, // 265.3855
      {2, 25, "346.15", "86.54"},                                   // 86.5375
      {2, 8.8, "1234.56", "108.64"},                                // 108.64128
      {4, 33.333, "100", "33.333"},   {2, 8.8, "-1000", "-88.00"},  {2, 0, "1000", "0"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(TMevCalcola::CalcPercentuale(c.decimals, c.perc, E(c.amount)), E(c.out)) << c.perc << " " << c.amount;
  EXPECT_EQ(TMevCalcola::CalcPercentualeEsatta(33, E("1000")), E("330"));
  EXPECT_EQ(TMevCalcola::CalcPercentualeEsatta(101, E("330")), E("333.3"));
  EXPECT_DOUBLE_EQ(TMevCalcola::ApplyPercentuale(100, 12.345), 12.345);
  EXPECT_DOUBLE_EQ(TMevCalcola::ApplyPercentuale(50, 3.0), 1.5);
}

TEST(Differenze, PositiveDifferenceAndNetWithholding) {
  EXPECT_EQ(TMevCalcola::CalcDifferenzaPositiva(E("5"), E("3")), E("0"));
  EXPECT_EQ(TMevCalcola::CalcDifferenzaPositiva(E("3"), E("5")), E("2"));
  // Without deductions the withholding stays as it is, even negative (a refund).
  EXPECT_EQ(TMevCalcola::GetRitenutaNetta(E("0"), E("-5")), E("-5"));
  EXPECT_EQ(TMevCalcola::GetRitenutaNetta(E("10"), E("8")), E("0"));
  EXPECT_EQ(TMevCalcola::GetRitenutaNetta(E("3"), E("8")), E("5"));
}

TEST(BadInput, AbsurdAmountsAndMonthsAreRefused) {
  EXPECT_NO_THROW(TMevCalcola::CheckImporto(E("999999999999"), QStringLiteral("lordo")));
  EXPECT_THROW(TMevCalcola::CheckImporto(E("1000000000001"), QStringLiteral("lordo")), EMevCalcola);
  EXPECT_THROW(TMevCalcola::CheckImporto(E("-1000000000001"), QStringLiteral("lordo")), EMevCalcola);
  for (int m : {0, 13, -1})
    EXPECT_THROW(TMevCalcola::CheckMese(m), EMevCalcola) << m;
  try {
    TMevCalcola::CheckMese(13);
  } catch (const EMevCalcola &e) {
    EXPECT_EQ(e.message(), QStringLiteral("Mese non valido: 13. Il mese deve essere compreso tra 1 e 12."));
  }
}

TEST(PosizioniGiuridiche, KindsAndInLists) {
  struct Case {
    int tno;
    bool nonDip, autonomo, lavAutonomo, gestSep;
  } cases[] = {
      {1, false, false, false, false},  {8, false, false, false, false}, {10, true, true, false, false},
      {11, true, false, false, true},   {14, true, true, true, false},   {15, true, true, true, true},
      {17, false, false, false, false},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(TMevCalcola::IsNonDipendente(c.tno), c.nonDip) << c.tno;
    EXPECT_EQ(TMevCalcola::IsAutonomo(c.tno), c.autonomo) << c.tno;
    EXPECT_EQ(TMevCalcola::IsLavoratoreAutonomo(c.tno), c.lavAutonomo) << c.tno;
    EXPECT_EQ(TMevCalcola::IsTipoGestioneSeparata(c.tno), c.gestSep) << c.tno;
  }
  EXPECT_EQ(TMevCalcola::GetTipiNominaGestioneSeparata(), QStringLiteral("11,15"));
  EXPECT_EQ(TMevCalcola::GetTipiNominaNonDipendenti(), QStringLiteral("11,10,14,15"));
  EXPECT_EQ(TMevCalcola::GetTipiNominaAutonomi(), QStringLiteral("10,14,15"));
  EXPECT_EQ(TMevCalcola::GetTipiNominaCoCoCo(), QStringLiteral("11,17"));
}

TEST(OrarioParziale, ServedTimeAgainstPlannedHours) {
  auto row = calctest::riga({{"IASTIORESERVIZIO", 18 * 60}, {"LASTICATTEDRA", 0}});
  EXPECT_FALSE(TMevCalcola::IsOrarioParziale(*row, QStringLiteral("ASTI"), 18));
  EXPECT_TRUE(TMevCalcola::IsOrarioParziale(*row, QStringLiteral("ASTI"), 24));
  // A full chair is never part time.
  row->Edit();
  row->FieldByName(QStringLiteral("LASTICATTEDRA"))->SetAsInteger(1);
  row->Post();
  EXPECT_FALSE(TMevCalcola::IsOrarioParziale(*row, QStringLiteral("ASTI"), 24));
  // The effective schedule wins over the served minutes when the row has it.
  auto eff = calctest::riga({{"IASTIORESERVIZIO", 18 * 60}, {"ORARIO_EFF", 12 * 60}});
  EXPECT_TRUE(TMevCalcola::IsOrarioParziale(*eff, QStringLiteral("ASTI"), 18));
  // At the maximum rate or separately taxed, only fewer hours than planned count.
  auto more = calctest::riga({{"IASTIORESERVIZIO", 20 * 60}});
  EXPECT_TRUE(TMevCalcola::IsOrarioParzialeAsti(*more, 1, 18));
  EXPECT_FALSE(TMevCalcola::IsOrarioParzialeAsti(*more, 3, 18));
  EXPECT_TRUE(TMevCalcola::IsOrarioParzialeAsti(*more, 4, 24));
}

} // namespace

} // namespace arrotondamenti_test
