// Tax credits from 2007 on the seeded tables of each year: every figure is
// worked by hand from the law that the seed rows quote (art. 12, 13 and 16 TUIR
// as amended year by year).
#include "CalcTestSupport.h"
#include "MevCExcept.h"
#include "ZqQueryCollection.h"
#include "zunUCalcoliAnnoClassi.h"

#include <vector>

namespace anno_detrazioni_test {

namespace {

using calctest::aggiungi;
using calctest::E;
using calctest::riga;
using calctest::tabella;

// A deductions row with every column the credits read and write; the values
// given replace the defaults (employment credit wanted as null, full shares).
std::unique_ptr<TZqClientDataSet> detrazioni(std::initializer_list<std::pair<const char *, QVariant>> values) {
  auto ds = tabella({{"LADETLAVDIP", TZqFieldType::Integer},
                     {"LADETCONCAR", TZqFieldType::Integer},
                     {"LADETMANCAGENITORE", TZqFieldType::Integer},
                     {"IADETFIGLI", TZqFieldType::Integer},
                     {"IADETFIGLIMIN3", TZqFieldType::Integer},
                     {"IADETFIGLIHANDYCAP", TZqFieldType::Integer},
                     {"LADETFIGLIO1HANDY", TZqFieldType::Integer},
                     {"FADETPERCFIGLI", TZqFieldType::Float},
                     {"IADETALTRI", TZqFieldType::Integer},
                     {"FADETPERCALTRI", TZqFieldType::Float},
                     {"FADETPERCFAMNUM", TZqFieldType::Float},
                     {"IADETTIPCANONE", TZqFieldType::Integer},
                     {"FADETPERCCANONE", TZqFieldType::Float},
                     {"IADETGGCANONE", TZqFieldType::Integer},
                     {"FADETIMPLAVDIP", TZqFieldType::Currency},
                     {"FADETIMPLAVAGG", TZqFieldType::Currency},
                     {"FADETIMPCONCAR", TZqFieldType::Currency},
                     {"FADETIMPFIGLICAR", TZqFieldType::Currency},
                     {"FADETIMPALTRICAR", TZqFieldType::Currency}});
  aggiungi(*ds, {{"FADETPERCFIGLI", 100.0}, {"FADETPERCALTRI", 100.0}, {"IADETGGCANONE", 365}});
  ds->Edit();
  for (const auto &[n, v] : values)
    ds->FieldByName(QString::fromLatin1(n))->SetValue(v);
  ds->Post();
  return ds;
}

struct Figlio {
  int ordine, dal, al;
  double perc = 100;
  int min3 = 0, handicap = 0;
};

std::unique_ptr<TZqClientDataSet> figli(const std::vector<Figlio> &rows) {
  auto ds = tabella({{"IADEFORDINE", TZqFieldType::Integer},
                     {"IMESDAL", TZqFieldType::Integer},
                     {"IMESAL", TZqFieldType::Integer},
                     {"FDEFPERC", TZqFieldType::Float},
                     {"LADEFMIN3", TZqFieldType::Integer},
                     {"LADEFHANDYCAP", TZqFieldType::Integer}});
  for (const auto &f : rows)
    aggiungi(*ds, {{"IADEFORDINE", f.ordine},
                   {"IMESDAL", f.dal},
                   {"IMESAL", f.al},
                   {"FDEFPERC", f.perc},
                   {"LADEFMIN3", f.min3},
                   {"LADEFHANDYCAP", f.handicap}});
  return ds;
}

std::unique_ptr<TZqClientDataSet> conguaglio(const char *income, int days) {
  return riga({{"FCONGREDDITOCOMP", QVariant::fromValue(E(income))},
               {"FCONGGIORNI", QVariant::fromValue(Currency::fromInt(days))},
               {"FCONGIMPLAVDIP", QVariant::fromValue(Currency())},
               {"FCONGIMPLAVAGG", QVariant::fromValue(Currency())},
               {"FCONGDETFAMNUM", QVariant::fromValue(Currency())},
               {"FCONGDETCANONE", QVariant::fromValue(Currency())},
               {"ICONGGGCANONE", 0}});
}

Currency cur(TZqClientDataSet &ds, const char *name) {
  return ds.FieldByName(QString::fromLatin1(name))->AsCurrency();
}

class Detrazioni : public CalcDbTest {
protected:
  TZunCalcolaAnno2007 &Anno(int year) {
    SetAnno(year);
    auto *rules = dynamic_cast<TZunCalcolaAnno2007 *>(CalcolaAnnoCorrente);
    EXPECT_NE(rules, nullptr) << year;
    return *rules;
  }
  TZqQueryCollection m_query;
};

struct Caso {
  int year;
  const char *income;
  const char *expected;
};

TEST_F(Detrazioni, EmploymentCreditOfEverySeededYear) {
  const Caso cases[] = {
      {2007, "10000", "1696.5714"}, // 1.338 + 502 x 5.000 / 7.000
      {2007, "20000", "1170.75"},   // 1.338 x 35.000 / 40.000
      {2007, "8000", "1840"},       // the upper bound belongs to its bracket
      {2007, "0", "0"},             // equal to the lowest lower bound: no bracket
      {2007, "55000.01", "0"},
      {2008, "5000", "1840"},
      {2009, "15000", "1338"},
      {2010, "30000", "836.25"},      // 1.338 x 25.000 / 40.000
      {2011, "12000", "1553.1429"},   // 1.338 + 502 x 3.000 / 7.000
      {2012, "50000", "167.25"},      // 1.338 x 5.000 / 40.000
      {2013, "8000.01", "1839.9993"}, // 1.338 + 502 x 6.999,99 / 7.000
      {2014, "20000", "1338.80"},     // 978 + 902 x 8.000 / 20.000
      {2015, "40000", "543.3333"},    // 978 x 15.000 / 27.000
      {2016, "8000", "1880"},
      {2017, "28000", "978"},
      {2018, "10000", "1789.80"},   // 978 + 902 x 18.000 / 20.000
      {2019, "55000", "0"},         // 978 x 0 / 27.000
      {2020, "30000", "905.5556"},  // 978 x 25.000 / 27.000
      {2021, "27000", "1023.10"},   // 978 + 902 x 1.000 / 20.000
      {2022, "20000", "2642.3077"}, // 1.910 + 1.190 x 8.000 / 13.000
      {2023, "35000", "1302.2727"}, // 1.910 x 15.000 / 22.000
      {2024, "12000", "1955"},
      {2025, "25000", "2184.6154"}, // 1.910 + 1.190 x 3.000 / 13.000
      {2026, "45000", "434.0909"},  // 1.910 x 5.000 / 22.000
  };
  for (const auto &c : cases) {
    auto adet = detrazioni({});
    EXPECT_EQ(Anno(c.year).CalcDetrazioneLavDip(*adet, E(c.income)), E(c.expected)) << c.year << " " << c.income;
  }
  auto refused = detrazioni({{"LADETLAVDIP", 0}});
  EXPECT_EQ(Anno(2007).CalcDetrazioneLavDip(*refused, E("10000")), Currency());
}

TEST_F(Detrazioni, AdditionalEmploymentCreditOf2007) {
  auto adet = detrazioni({});
  auto &r = Anno(2007);
  const std::pair<const char *, const char *> cases[] = {{"20000", "0"},  {"23000", "0"},  {"23500", "10"},
                                                         {"24500", "20"}, {"27800", "25"}, {"28000.01", "0"}};
  for (const auto &[income, expected] : cases)
    EXPECT_EQ(r.CalcUlterioreDetrazione(*adet, *adet, nullptr, E(income)), E(expected)) << income;
  // From 2022 the increase of 65 over 25.000 up to 35.000 (L. 234/2021); 2020 and 2021 have a formula of their own.
  EXPECT_EQ(Anno(2022).CalcUlterioreDetrazione(*adet, *adet, nullptr, E("30000")), E("65"));
  EXPECT_EQ(Anno(2024).CalcUlterioreDetrazione(*adet, *adet, nullptr, E("35000.01")), Currency());
  // 2021 (DL 3/2020 art. 2): 960 + 240 x (35.000 - 30.000) / 7.000.
  EXPECT_EQ(Anno(2021).CalcUlterioreDetrazione(*adet, *adet, nullptr, E("30000")), E("1131.4286"));
}

TEST_F(Detrazioni, SpouseCredit) {
  const Caso cases[] = {
      {2007, "10000", "726.67"}, // 800 - 110 x 10.000 / 15.000
      {2009, "30000", "710"},    // 690 + 20
      {2015, "60000", "345"},    // 690 x 20.000 / 40.000
      {2021, "35050", "710"},    // 690 + 20
      {2025, "15000", "690"},    // 800 - 110
      {2026, "80000", "0"},
  };
  for (const auto &c : cases) {
    auto adet = detrazioni({{"LADETCONCAR", 1}});
    EXPECT_EQ(Anno(c.year).CalcDetrazioneConiuge(*adet, E(c.income)), E(c.expected)) << c.year << " " << c.income;
  }
  auto none = detrazioni({});
  EXPECT_EQ(Anno(2025).CalcDetrazioneConiuge(*none, E("10000")), Currency());
}

TEST_F(Detrazioni, OtherDependants) {
  auto &r = Anno(2013);
  // 750 x (80.000 - 20.000) / 80.000 = 562,50 each.
  auto one = detrazioni({{"IADETALTRI", 1}});
  EXPECT_EQ(r.CalcDetrazioneAltri(*one, E("20000")), E("562.50"));
  auto twoHalf = detrazioni({{"IADETALTRI", 2}, {"FADETPERCALTRI", 50.0}});
  EXPECT_EQ(r.CalcDetrazioneAltri(*twoHalf, E("20000")), E("562.50"));
  EXPECT_EQ(r.CalcDetrazioneAltri(*one, E("80000")), Currency());
}

TEST_F(Detrazioni, ChildrenFromTheCountsOf2007And2008) {
  struct C {
    int year, n, min3;
    double share;
    const char *income, *expected, *first;
  } cases[] = {
      // One child under three: 900 x (95.000 - 19.000) / 95.000.
      {2007, 1, 1, 100, "19000", "720", "720"},
      // Two children: 1.600 x (110.000 - 22.000) / 110.000, half of it.
      {2007, 2, 0, 50, "22000", "640", "640"},
      // Four children: (4 x 800 + 4 x 200) x 0,7857, plus the large-family 1.200 (due from 2007).
      {2007, 4, 0, 100, "30000", "4342.80", "785.70"},
      {2008, 4, 0, 100, "30000", "4342.80", "785.70"},
  };
  for (const auto &c : cases) {
    auto adet = detrazioni({{"IADETFIGLI", c.n}, {"IADETFIGLIMIN3", c.min3}, {"FADETPERCFIGLI", c.share}});
    Currency first;
    EXPECT_EQ(Anno(c.year).CalcDetrazioneFigli(*adet, first, E(c.income)), E(c.expected)) << c.year << " " << c.n;
    EXPECT_EQ(first, E(c.first)) << c.year << " " << c.n;
  }
  auto bad = detrazioni({{"IADETFIGLI", 1}, {"FADETPERCFIGLI", 30.0}});
  Currency first;
  try {
    Anno(2007).CalcDetrazioneFigli(*bad, first, E("10000"));
    ADD_FAILURE() << "a share of 30 must be refused";
  } catch (const EMevCalcola &e) {
    EXPECT_EQ(e.message(), QStringLiteral("Il figlio può essere a carico per intero o al 50%"));
  }
  // From 2010 the counts give nothing: only per-child rows count.
  auto counts = detrazioni({{"IADETFIGLI", 2}});
  EXPECT_EQ(Anno(2010).CalcDetrazioneFigli(*counts, first, E("10000")), Currency());
}

TEST_F(Detrazioni, NoChildrenGiveNoFirstChildAndNoSpouseReplacement) {
  auto &r = Anno(2007);
  auto adet = detrazioni({{"IADETFIGLI", 0}, {"LADETMANCAGENITORE", 1}});
  Currency first = E("1");
  EXPECT_EQ(r.CalcDetrazioneFigli(*adet, first, E("10000")), Currency());
  EXPECT_EQ(first, Currency());
  EXPECT_EQ(r.CalcDetrazioneFigliTotale(*adet, nullptr, E("10000"), E("726.67"), -1), Currency());
}

TEST_F(Detrazioni, MissingParentTakesTheSpouseCreditForTheFirstChild) {
  // 2007, income 10.000: spouse 726,67; first child 800 x 0,8947 = 715,76.
  auto &r = Anno(2007);
  auto adet = detrazioni({{"IADETFIGLI", 1}, {"LADETMANCAGENITORE", 1}});
  auto withIncome =
      riga({{"IACOMID", kDemoAcom}, {"ITNOID", 1}, {"FACOMREDDITOCOMP", QVariant::fromValue(E("10000"))}});
  r.CalcDetrazioni(m_query, *adet, nullptr, *withIncome, nullptr, nullptr, nullptr);
  EXPECT_EQ(cur(*adet, "FADETIMPLAVDIP"), E("1696.5714"));
  EXPECT_EQ(cur(*adet, "FADETIMPFIGLICAR"), E("726.67"));
  EXPECT_EQ(cur(*adet, "FADETIMPCONCAR"), Currency());
  EXPECT_EQ(r.RedditoCorrente(), E("10000"));
}

TEST_F(Detrazioni, ChildrenOfOneMonth) {
  Currency first;
  int n = 0;
  auto &r13 = Anno(2013);
  // Two children: 1.900 x 0,8.
  auto two = figli({{1, 1, 12}, {2, 1, 12}});
  EXPECT_EQ(r13.CalcDetrazioneFigliFamiliari(*two, 3, E("22000"), first, n), E("1520"));
  EXPECT_EQ(first, E("760"));
  EXPECT_EQ(n, 2);
  // Three children: no large-family credit.
  auto three = figli({{1, 1, 12}, {2, 1, 12}, {3, 1, 12}});
  EXPECT_EQ(r13.CalcDetrazioneFigliFamiliari(*three, 3, E("25000"), first, n), E("2280"));
  // Four children, shares 100, 100, 50, 50: 3.450 x 0,7857 + 1.200 x 300 / 400.
  auto four = figli({{1, 1, 12}, {2, 1, 12}, {3, 1, 12, 50}, {4, 1, 12, 50}});
  EXPECT_EQ(r13.CalcDetrazioneFigliFamiliari(*four, 3, E("30000"), first, n), E("3610.67"));
  EXPECT_EQ(n, 4);
  // A child no longer dependent does not count any more.
  auto grown = figli({{1, 1, 6}, {2, 1, 12}});
  EXPECT_EQ(r13.CalcDetrazioneFigliFamiliari(*grown, 9, E("19000"), first, n), E("760"));
  EXPECT_EQ(n, 1);
  // A child wholly in the other parent's charge still counts for the threshold: 950 x 0,8.
  auto other = figli({{1, 1, 12}, {2, 1, 12, 0}});
  EXPECT_EQ(r13.CalcDetrazioneFigliFamiliari(*other, 3, E("22000"), first, n), E("760"));
  EXPECT_EQ(n, 2);
  // Two periods of one child in the same month would count it twice.
  auto twice = figli({{1, 1, 6}, {1, 6, 12}});
  EXPECT_THROW(r13.CalcDetrazioneFigliFamiliari(*twice, 6, E("19000"), first, n), EMevCalcola);

  // 2022: four children 3.800 x 0,7857; the large-family 1.200 in January and February only.
  auto &r22 = Anno(2022);
  auto four22 = figli({{1, 1, 12}, {2, 1, 12}, {3, 1, 12}, {4, 1, 12}});
  EXPECT_EQ(r22.CalcDetrazioneFigliFamiliari(*four22, 2, E("30000"), first, n), E("4185.66"));
  EXPECT_EQ(r22.CalcDetrazioneFigliFamiliari(*four22, 3, E("30000"), first, n), E("2985.66"));
}

TEST_F(Detrazioni, ChildrenOfTheWholeYear) {
  auto &r = Anno(2013);
  Currency first;
  int n = 0;
  // May to August: 950 x 4 / 12 = 316,67, then x 0,8.
  auto part = figli({{1, 5, 8}});
  EXPECT_EQ(r.CalcDetrazioneFigliFamiliari(*part, -1, E("19000"), first, n), E("253.34"));
  auto full = figli({{1, 1, 12}});
  EXPECT_EQ(r.CalcDetrazioneFigliFamiliari(*full, -1, E("19000"), first, n), E("760"));
  // Four children all year: no large-family amount over the year.
  auto four = figli({{1, 1, 12}, {2, 1, 12}, {3, 1, 12}, {4, 1, 12}});
  EXPECT_EQ(r.CalcDetrazioneFigliFamiliari(*four, -1, E("30000"), first, n), E("3614.22")); // (950 + 200) x 4 x 0,7857
}

TEST_F(Detrazioni, RowsOfChildrenThatCannotBeRight) {
  auto &r = Anno(2013);
  const std::pair<std::vector<Figlio>, const char *> cases[] = {
      {{{2, 1, 12}}, "Manca il figlio numero 1."},
      {{{1, 1, 12}, {3, 1, 12}}, "Manca il figlio numero 2."},
      {{{1, 1, 6}, {1, 6, 12}}, "Figlio 1: Periodi validi per detrazioni sovrapposti"},
      {{{1, 8, 5}}, "Figlio 1: Mese fine detrazioni deve essere superiore od uguale a quello di inizio"},
      {{{1, 1, 12, 30}}, "Il figlio può essere a carico per intero o al 50%"},
  };
  for (const auto &[rows, message] : cases) {
    auto ds = figli(rows);
    Currency first;
    int n = 0;
    try {
      r.CalcDetrazioneFigliFamiliari(*ds, -1, E("19000"), first, n);
      ADD_FAILURE() << message;
    } catch (const EMevCalcola &e) {
      EXPECT_EQ(e.message(), QString::fromUtf8(message));
    }
  }
}

TEST_F(Detrazioni, EmploymentCreditOfTheAdjustmentHasItsMinimum) {
  // 1.840 x 100 / 365 = 504,11, below the minimum of the bracket up to 8.000: 690, and
  // 1.380 for every fixed-term contract (TUIR art. 13 c. 1 lett. a), the supply
  // teacher to 30 June (2) as the temporary substitute (8).
  const std::pair<int, const char *> cases[] = {{1, "690"}, {2, "1380"}, {8, "1380"}};
  for (const auto &[tno, expected] : cases) {
    auto &r = Anno(2007);
    auto adet = detrazioni({{"FADETIMPLAVDIP", QVariant::fromValue(E("1840"))}});
    auto cong = conguaglio("5000", 100);
    auto person = calctest::persona(tno);
    r.CalcDetrazioneLavDipCong(*person, *adet, *cong);
    EXPECT_EQ(cur(*cong, "FCONGIMPLAVDIP"), E(expected)) << tno;
  }
  // A record without a legal position: the minimum cannot be chosen, the person is refused.
  {
    auto &r = Anno(2007);
    auto adet = detrazioni({{"FADETIMPLAVDIP", QVariant::fromValue(E("1840"))}});
    auto cong = conguaglio("5000", 100);
    auto person = calctest::persona(0);
    EXPECT_THROW(r.CalcDetrazioneLavDipCong(*person, *adet, *cong), EMevCalcola);
  }
  // Above the minimum: 1.696,5714 x 365 / 365 = 1.696,57.
  auto &r = Anno(2007);
  auto adet = detrazioni({{"FADETIMPLAVDIP", QVariant::fromValue(E("1696.5714"))}});
  auto cong = conguaglio("10000", 365);
  auto person = calctest::persona(1);
  r.CalcDetrazioneLavDipCong(*person, *adet, *cong);
  EXPECT_EQ(cur(*cong, "FCONGIMPLAVDIP"), E("1696.57"));
}

TEST_F(Detrazioni, ShareOfOnePayment) {
  auto &r = Anno(2007);
  auto adet = detrazioni(
      {{"FADETIMPLAVDIP", QVariant::fromValue(E("1696.5714"))}, {"FADETIMPLAVAGG", QVariant::fromValue(E("25"))}});
  auto person = calctest::persona(1);
  r.RipartisciDetrazioneLavDip(m_query, *adet, *person, nullptr, 12);
  EXPECT_EQ(cur(*adet, "FADETIMPLAVDIP"), E("143.46")); // 141,38 + 2,08
  EXPECT_THROW(r.RipartisciDetrazioneLavDip(m_query, *adet, *person, nullptr, 0), EMevCalcola);
}

TEST_F(Detrazioni, LargeFamilyAndRentAtTheAdjustment) {
  auto person = calctest::persona(1);
  {
    // 2009: four children from the counts, the whole 1.200.
    auto &r = Anno(2009);
    auto adet = detrazioni({{"IADETFIGLI", 4}, {"FADETPERCFAMNUM", 100.0}});
    auto cong = conguaglio("30000", 365);
    r.CalcDetrazioni(m_query, *adet, nullptr, *person, nullptr, nullptr, cong.get());
    EXPECT_EQ(cur(*cong, "FCONGDETFAMNUM"), E("1200"));
  }
  {
    // 2022: a sixth of 1.200 for January and February, at half share.
    auto &r = Anno(2022);
    auto adet = detrazioni({{"FADETPERCFAMNUM", 50.0}});
    auto rows = figli({{1, 1, 12}, {2, 1, 12}, {3, 1, 12}, {4, 1, 12}});
    auto cong = conguaglio("30000", 365);
    r.CalcDetrazioni(m_query, *adet, rows.get(), *person, nullptr, nullptr, cong.get());
    EXPECT_EQ(cur(*cong, "FCONGDETFAMNUM"), E("100"));
    EXPECT_EQ(adet->FieldByName(QStringLiteral("IADETFIGLI"))->AsInteger(), 4);
  }
  // Rent of the main home (type 1): 300 up to 15.493,71 included, then 150 up to 30.987,41.
  const struct {
    const char *income;
    int days;
    const char *expected;
  } rents[] = {{"15493.71", 365, "300"}, {"15493.72", 365, "150"}, {"31000", 365, "0"}, {"10000", 180, "147.95"}};
  for (const auto &c : rents) {
    auto &r = Anno(2013);
    auto adet = detrazioni({{"IADETTIPCANONE", 1}, {"FADETPERCCANONE", 100.0}, {"IADETGGCANONE", c.days}});
    auto cong = conguaglio(c.income, 365);
    r.CalcDetrazioni(m_query, *adet, nullptr, *person, nullptr, nullptr, cong.get());
    EXPECT_EQ(cur(*cong, "FCONGDETCANONE"), E(c.expected)) << c.income;
    EXPECT_EQ(cong->FieldByName(QStringLiteral("ICONGGGCANONE"))->AsInteger(), E(c.expected) > Currency() ? c.days : 0);
  }
}

TEST_F(Detrazioni, EmptyChildrenTableGivesNoChildrenCredit) {
  auto &r = Anno(2013);
  Exec(QStringLiteral("DELETE FROM TTDFA_TABDETFIGLIA WHERE IANFID = 44"));
  r.ResetTabelleDetrazioni();
  Currency first;
  int n = 0;
  auto rows = figli({{1, 1, 12}});
  EXPECT_EQ(r.CalcDetrazioneFigliFamiliari(*rows, 3, E("10000"), first, n), Currency());
  auto adet = detrazioni({{"IADETALTRI", 1}});
  EXPECT_EQ(r.CalcDetrazioneAltri(*adet, E("10000")), Currency());
}

} // namespace

} // namespace anno_detrazioni_test
