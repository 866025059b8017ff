// Deductions from taxable income up to 2006 on the seeded deduction rows
// (no-tax area 3.000 + 4.500 over 26.000; family deductions of 2005-2006 over
// 78.000), the 2004 credits by row id, and the payments and yearly income that
// later years share.
#include "CalcTestSupport.h"
#include "ZqQueryCollection.h"
#include "zunUCalcoliAnnoClassi.h"

namespace anno_deduzioni_test {

namespace {

using calctest::E;
using calctest::riga;

std::unique_ptr<TZqClientDataSet> persona(int tno, int payments, const char *income, int days = 0) {
  return riga({{"IACOMID", kDemoAcom},
               {"ITNOID", tno},
               {"IACOMNUMPAGHE", payments},
               {"IACOMDURATARAPP", days},
               {"FACOMREDDITOCOMP", QVariant::fromValue(E(income))},
               {"FACOMONERIDEDUC", QVariant::fromValue(Currency())},
               {"FACOMCREDITOIMP", QVariant::fromValue(Currency())},
               {"LACOMDISABILTANTA", 0},
               {"LACOMDEDBASEPROP", 0}});
}

std::unique_ptr<TZqClientDataSet> deduzioni(std::initializer_list<std::pair<const char *, QVariant>> values) {
  auto ds = riga({{"FADETDEDFAMILYTEO", QVariant::fromValue(Currency())},
                  {"LADETCONCAR", 0},
                  {"IADETFIGLI", 0},
                  {"IADETFIGLIHANDYCAP", 0},
                  {"IADETFIGLIMIN3", 0},
                  {"LADETFIGLIO1HANDY", 0},
                  {"LADETMANCAGENITORE", 0},
                  {"FADETPERCFIGLI", 100.0},
                  {"IADETALTRI", 0},
                  {"FADETPERCALTRI", 100.0},
                  {"ITDLAID", 0},
                  {"LADETLAVDIP", 1},
                  {"ITDCOID", 0},
                  {"ITDFAID", 0},
                  {"FADETDEDFAMILY", QVariant::fromValue(Currency())},
                  {"FADETIMPDEDUZIONE1", QVariant::fromValue(Currency())},
                  {"FADETIMPLAVDIP", QVariant::fromValue(Currency())},
                  {"FADETIMPCONCAR", QVariant::fromValue(Currency())},
                  {"FADETIMPFIGLICAR", QVariant::fromValue(Currency())},
                  {"FADETIMPALTRICAR", QVariant::fromValue(Currency())}});
  ds->Edit();
  for (const auto &[n, v] : values)
    ds->FieldByName(QString::fromLatin1(n))->SetValue(v);
  ds->Post();
  return ds;
}

std::unique_ptr<TZqClientDataSet> variazione(int month, int days) {
  return riga(
      {{"IVARMID", 1000000}, {"IACOMID", kDemoAcom}, {"IMESID", month}, {"ICOTID", 1000100}, {"IVARMGIORNI", days}});
}

Currency cur(TZqClientDataSet &ds, const char *name) {
  return ds.FieldByName(QString::fromLatin1(name))->AsCurrency();
}

class Deduzioni : public CalcDbTest {
protected:
  TZqQueryCollection m_query;
};

TEST_F(Deduzioni, CoefficientIsCutToFourDecimals) {
  SetAnno(2004);
  TZunCalcolaAnno::OpenTabDeduzioni(m_query);
  const struct {
    const char *income, *coefficient, *deduction;
  } cases[] = {
      {"7501.30", "0.9999", "7499.25"}, // 25.998,70 / 26.000 = 0,99995, cut to 0,9999
      {"7500", "1", "7500"},            // exactly 1: the whole deduction
      {"0", "1.2884", "7500"},          // above 1: the whole deduction
      {"20000", "0.5192", "3894"},      // 13.500 / 26.000 = 0,519230...
      {"33500", "0", "0"},
      {"40000", "-0.25", "0"}, // negative: nothing
  };
  auto person = persona(1, 13, "0");
  for (const auto &c : cases) {
    const double k = TZunCalcolaAnno::CalcCoeffNoTaxArea(m_query, *person, E(c.income), E("7500"));
    EXPECT_EQ(Currency::fromDouble(k), E(c.coefficient)) << c.income;
    EXPECT_EQ(TZunCalcolaAnno::ApplyCoefficiente(k, E("7500")), E(c.deduction)) << c.income;
  }
}

TEST_F(Deduzioni, NoTaxAreaOfSomeDays) {
  SetAnno(2005);
  TZunCalcolaAnno::OpenTabDeduzioni(m_query);
  Currency base;
  EXPECT_EQ(TZunCalcolaAnno::CalcNoTaxArea(m_query, 365, base, true), E("7500"));
  EXPECT_EQ(base, E("3000"));
  // 180 x 7.500 / 365, the base 3.000 x 180 / 365.
  EXPECT_EQ(TZunCalcolaAnno::CalcNoTaxArea(m_query, 180, base, true), E("3698.63"));
  EXPECT_EQ(base, E("1479.45"));
  // The base whole, the additional 4.500 x 180 / 365.
  EXPECT_EQ(TZunCalcolaAnno::CalcNoTaxArea(m_query, 180, base, false), E("5219.18"));
  EXPECT_EQ(base, E("3000"));
}

TEST_F(Deduzioni, PaymentsOfTheYear) {
  const struct {
    int tno, payments, days, expected, withThirteenth;
  } cases[] = {
      {8, 0, 0, 9, 9},    {1, 0, 0, 12, 13},     {17, 0, 0, 12, 12},
      {1, 14, 0, 14, 14}, {11, 12, 365, 12, 12}, {11, 12, 200, 7, 7}, // 200 x 12 / 365 = 6,58
  };
  for (const auto &c : cases) {
    auto p = persona(c.tno, c.payments, "0", c.days);
    EXPECT_EQ(TZunCalcolaAnno::GetNumPaghe(*p), c.expected) << c.tno << " " << c.payments;
    EXPECT_EQ(TZunCalcolaAnno::GetNumPagheConTredicesima(*p), c.withThirteenth) << c.tno;
  }
}

TEST_F(Deduzioni, YearlyIncome) {
  auto declared = persona(1, 0, "21000");
  EXPECT_EQ(TZunCalcolaAnno::GetRedditoAnnuo(*declared, nullptr), E("21000"));
  auto fromLines = persona(1, 0, "0");
  auto lines = calctest::righe();
  calctest::addRiga(*lines, 7, 23, 0, E("1500"));
  EXPECT_EQ(TZunCalcolaAnno::GetRedditoAnnuo(*fromLines, lines.get()), E("19500")); // 1.500 x 13
  EXPECT_EQ(TZunCalcolaAnno::GetRedditoAnnuo(*fromLines, nullptr), Currency());
}

TEST_F(Deduzioni, NoTaxAreaOfA2004Payment) {
  SetAnno(2004);
  auto &rules = *CalcolaAnnoCorrente;
  auto lines = calctest::righe();
  auto variation = variazione(3, 30);
  // 7.500 x 0,5192 = 3.894 over 13 payments.
  auto employee = persona(1, 13, "20000");
  auto adet = deduzioni({});
  rules.CalcDeduzioni(*variation, *lines, *employee, *adet, m_query, nullptr);
  EXPECT_EQ(cur(*adet, "FADETIMPDEDUZIONE1"), E("299.54"));
  // A temporary substitute: 7.500 / 12 = 625 a month, 15 days of it.
  auto substitute = persona(8, 0, "0");
  variation = variazione(3, 15);
  rules.CalcDeduzioni(*variation, *lines, *substitute, *adet, m_query, nullptr);
  EXPECT_EQ(cur(*adet, "FADETIMPDEDUZIONE1"), E("312.50"));
}

TEST_F(Deduzioni, FamilyDeductionOf2005) {
  SetAnno(2005);
  auto &rules = *CalcolaAnnoCorrente;
  auto person = persona(1, 0, "30000");
  const struct {
    std::vector<std::pair<const char *, QVariant>> values;
    const char *expected;
  } cases[] = {
      // Spouse 3.200, a child under three 3.450, another 2.900.
      {{{"LADETCONCAR", 1}, {"IADETFIGLI", 2}, {"IADETFIGLIMIN3", 1}}, "9550"},
      // By hand, whatever the counts.
      {{{"FADETDEDFAMILYTEO", QVariant::fromValue(E("500"))}, {"IADETFIGLI", 3}}, "500"},
      // Other parent missing: the first child counts as a spouse (3.200 instead of 2.900).
      {{{"IADETFIGLI", 1}, {"LADETMANCAGENITORE", 1}}, "3200"},
      // Half of two children, and two other dependants at half.
      {{{"IADETFIGLI", 2}, {"FADETPERCFIGLI", 50.0}, {"IADETALTRI", 2}, {"FADETPERCALTRI", 50.0}}, "5800"},
  };
  for (const auto &c : cases) {
    auto adet = deduzioni({});
    adet->Edit();
    for (const auto &[n, v] : c.values)
      adet->FieldByName(QString::fromLatin1(n))->SetValue(v);
    adet->Post();
    EXPECT_EQ(rules.CalcDeduzioneFamiglia(*person, *adet, m_query), E(c.expected)) << c.expected;
  }
}

TEST_F(Deduzioni, NoTaxAreaOfA2005Payment) {
  SetAnno(2005);
  auto &rules = *CalcolaAnnoCorrente;
  auto lines = calctest::righe();
  auto variation = variazione(4, 30);
  auto person = persona(1, 12, "30000");
  auto adet = deduzioni({});
  // 7.500 x trunc4(3.500 / 26.000) = 1.009,50, for 30 days of 365.
  rules.CalcDeduzioni(*variation, *lines, *person, *adet, m_query, nullptr);
  EXPECT_EQ(cur(*adet, "FADETDEDFAMILY"), Currency());
  EXPECT_EQ(cur(*adet, "FADETIMPDEDUZIONE1"), E("82.97"));
}

TEST_F(Deduzioni, AdjustmentNeverCountsMoreThan365Days) {
  // A collaborator of 200 days with 200 more from a previous employer, 15.000 of taxable in all:
  // no-tax area trunc4(18.500 / 26.000) = 0,7115 of 7.500 and of the base 3.000; in 2005 also the
  // spouse 3.200 x trunc4(66.200 / 78.000) = 0,8487.
  const struct {
    int year;
    const char *family, *deduction1;
  } cases[] = {{2004, "0", "5336.25"}, {2005, "2715.84", "8052.09"}, {2006, "2715.84", "8052.09"}};
  for (const auto &c : cases) {
    SetAnno(c.year);
    m_query.Close();
    auto &rules = *CalcolaAnnoCorrente;
    auto collaborator = persona(11, 12, "0", 200);
    auto adet = deduzioni({{"LADETCONCAR", 1}});
    auto cong = riga({{"ICONGGIORNI_P", 200},
                      {"FCONGIMPONIBILE", QVariant::fromValue(E("10000"))},
                      {"FCONGIMPONIBILE_P", QVariant::fromValue(E("5000"))},
                      {"FCONGGIORNI", QVariant::fromValue(Currency())},
                      {"FCONGIMPONIBILE_T", QVariant::fromValue(Currency())},
                      {"FCONGREDDITOCOMP", QVariant::fromValue(Currency())},
                      {"FCONGONERIDEDUC", QVariant::fromValue(Currency())},
                      {"FCONGCREDITOIMP", QVariant::fromValue(Currency())},
                      {"FCONGTAXFAMILY", QVariant::fromValue(Currency())},
                      {"FCONGIMPDEDUZIONE1", QVariant::fromValue(Currency())},
                      {"FCONGIMPDEDUZIONE2", QVariant::fromValue(Currency())}});
    rules.CalcImponibileCong(*collaborator, *adet, *cong, nullptr, nullptr, m_query);
    EXPECT_EQ(cur(*cong, "FCONGGIORNI"), E("365")) << c.year;
    EXPECT_EQ(cur(*cong, "FCONGIMPONIBILE_T"), E("15000"));
    EXPECT_EQ(cur(*cong, "FCONGREDDITOCOMP"), E("15000"));
    EXPECT_EQ(cur(*cong, "FCONGTAXFAMILY"), E(c.family)) << c.year;
    EXPECT_EQ(cur(*cong, "FCONGIMPDEDUZIONE1"), E(c.deduction1)) << c.year;
    EXPECT_EQ(cur(*cong, "FCONGIMPDEDUZIONE2"), E("2134.50")) << c.year;
  }
}

TEST_F(Deduzioni, CreditsOf2004ByRowId) {
  SetAnno(2004);
  // The office's own rows of 2004.
  Exec(QStringLiteral("INSERT INTO TTDLA_TABDETLAVDIP (ITDLAID, IANFID, ITDLAUSERCODE, FTDLADETRAZIONE) "
                      "VALUES (1000001, 35, 1, 1000)"));
  Exec(QStringLiteral("INSERT INTO TTDCO_TABDETCONCAR (ITDCOID, IANFID, ITDCOUSERCODE, FTDCODETRAZIONE) "
                      "VALUES (1000001, 35, 1, 500)"));
  Exec(QStringLiteral("INSERT INTO TTDFA_TABDETFIGLIA (ITDFAID, IANFID, ITDFAUSERCODE, ITDFANUMFIGLI, "
                      "FTDFADETFIGLIO1, FTDFADETFIGLIO2, FTDFADETFIGLIOMIN3, FTDFADETHANDY1, FTDFADETALTRI) "
                      "VALUES (1000001, 35, 1, 0, 300, 200, 100, 400, 250)"));
  auto &rules = *CalcolaAnnoCorrente;
  auto person = persona(1, 0, "20000");
  auto adet = deduzioni({{"ITDLAID", 1000001},
                         {"ITDCOID", 1000001},
                         {"LADETCONCAR", 1},
                         {"ITDFAID", 1000001},
                         {"IADETFIGLI", 3},
                         {"IADETFIGLIHANDYCAP", 1},
                         {"IADETFIGLIMIN3", 1},
                         {"IADETALTRI", 2},
                         {"FADETPERCALTRI", 50.0}});
  rules.CalcDetrazioni(m_query, *adet, nullptr, *person, nullptr, nullptr, nullptr);
  EXPECT_EQ(cur(*adet, "FADETIMPLAVDIP"), E("1000"));
  EXPECT_EQ(cur(*adet, "FADETIMPCONCAR"), E("500"));
  // 400 handicapped + 300 first + 200 second + 100 under three.
  EXPECT_EQ(cur(*adet, "FADETIMPFIGLICAR"), E("1000"));
  EXPECT_EQ(cur(*adet, "FADETIMPALTRICAR"), E("250"));
  // With the other parent missing the first child (300) counts as the spouse (500).
  adet->Edit();
  adet->FieldByName(QStringLiteral("LADETMANCAGENITORE"))->SetValue(1);
  adet->Post();
  rules.CalcDetrazioni(m_query, *adet, nullptr, *person, nullptr, nullptr, nullptr);
  EXPECT_EQ(cur(*adet, "FADETIMPFIGLICAR"), E("1200"));
}

// The bands seeded for 2004, named by id as the office names them.
TEST_F(Deduzioni, SeededCreditsOf2004) {
  SetAnno(2004);
  auto &rules = *CalcolaAnnoCorrente;
  auto person = persona(1, 12, "45000");
  // employment 29.500-36.500: 235; spouse 30.987,42-51.645,69: 459,42; two children above 41.316,55:
  // 303,68 + 336,73 + 123,95 for the one under three; one other dependant at half: 285,08 / 2
  auto adet = deduzioni({{"ITDLAID", 3502},
                         {"ITDCOID", 3503},
                         {"LADETCONCAR", 1},
                         {"ITDFAID", 3505},
                         {"IADETFIGLI", 2},
                         {"IADETFIGLIMIN3", 1},
                         {"IADETALTRI", 1},
                         {"FADETPERCALTRI", 50.0}});
  rules.CalcDetrazioni(m_query, *adet, nullptr, *person, nullptr, nullptr, nullptr);
  EXPECT_EQ(cur(*adet, "FADETIMPLAVDIP"), E("235"));
  EXPECT_EQ(cur(*adet, "FADETIMPCONCAR"), E("459.42"));
  EXPECT_EQ(cur(*adet, "FADETIMPFIGLICAR"), E("764.36"));
  EXPECT_EQ(cur(*adet, "FADETIMPALTRICAR"), E("142.54"));

  // Without the employment credit asked for, the band gives nothing.
  adet->Edit();
  adet->FieldByName(QStringLiteral("LADETLAVDIP"))->SetValue(0);
  adet->Post();
  rules.CalcDetrazioni(m_query, *adet, nullptr, *person, nullptr, nullptr, nullptr);
  EXPECT_EQ(cur(*adet, "FADETIMPLAVDIP"), Currency());

  // One child up to 36.151,98 (516,46) with the other parent missing: the spouse
  // credit of the lowest band (546,18) is the higher and takes its place.
  auto single = deduzioni({{"ITDCOID", 3501}, {"ITDFAID", 3501}, {"IADETFIGLI", 1}, {"LADETMANCAGENITORE", 1}});
  rules.CalcDetrazioni(m_query, *single, nullptr, *person, nullptr, nullptr, nullptr);
  EXPECT_EQ(cur(*single, "FADETIMPFIGLICAR"), E("546.18"));
  EXPECT_EQ(cur(*single, "FADETIMPCONCAR"), Currency());

  // Above 51.645,69: 774,69 for the handicapped child whatever the income, 285,08
  // for the other.
  auto high = deduzioni({{"ITDFAID", 3507}, {"IADETFIGLI", 2}, {"IADETFIGLIHANDYCAP", 1}});
  rules.CalcDetrazioni(m_query, *high, nullptr, *person, nullptr, nullptr, nullptr);
  EXPECT_EQ(cur(*high, "FADETIMPFIGLICAR"), E("1059.77"));
}

TEST_F(Deduzioni, EmptyDeductionRowGivesNothing) {
  SetAnno(2005);
  Exec(QStringLiteral("DELETE FROM TTDED_TABDEDUZIONI WHERE IANFID = 36"));
  auto &rules = *CalcolaAnnoCorrente;
  auto person = persona(1, 12, "30000");
  auto adet = deduzioni({{"LADETCONCAR", 1}, {"IADETFIGLI", 2}});
  auto lines = calctest::righe();
  auto variation = variazione(4, 30);
  rules.CalcDeduzioni(*variation, *lines, *person, *adet, m_query, nullptr);
  EXPECT_EQ(cur(*adet, "FADETIMPDEDUZIONE1"), Currency());
  EXPECT_EQ(cur(*adet, "FADETDEDFAMILY"), Currency());
}

} // namespace

} // namespace anno_deduzioni_test
