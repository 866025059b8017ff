// The tax-wedge cut and the extra deduction of 2025 (L. 207/2024, art. 1
// c. 4-9): the sum of 7.1 % / 5.3 % / 4.8 % of the employment income up to
// 8,500 / 15,000 / 20,000 of yearly income, the extra deduction of 1,000 from
// 20,000 to 32,000 falling to nothing at 40,000; figures worked by hand.
#include "CalcTestSupport.h"
#include "MevCExcept.h"
#include "MevCRitenute.h"
#include "ZqQueryCollection.h"
#include "zunUCalcoliAnnoClassi.h"

namespace cuneo_fiscale_test {

using namespace calctest;

namespace {

constexpr int kCotStip = 1000101;
constexpr int kCotColl = 1000111;
constexpr int kVarm = 1000000;

std::unique_ptr<TZqClientDataSet> persona(const char *income, int payments = 13, int waiver = 0, int excluded = 0) {
  return riga({{"IACOMID", kDemoAcom},
               {"ITNOID", 1},
               {"IACOMNUMPAGHE", payments},
               {"IACOMDURATARAPP", 365},
               {"FACOMREDDITOCOMP", QVariant::fromValue(E(income))},
               {"LACOMDISESONEROIVS", waiver},
               {"IACOMBONUS66ECC", excluded}});
}

class CuneoFiscale : public CalcDbTest {
protected:
  void SetUp() override {
    CalcDbTest::SetUp();
    SetAnno(2025);
  }
  // The cut for a yearly income, of one payment's income when one is given.
  static Currency taglio(TZqClientDataSet &person, const char *income, const char *payment, double &perc) {
    Currency amount = E("-1");
    perc = -1;
    const Currency paid = payment ? E(payment) : Currency();
    CalcolaAnnoCorrente->CalcTaglioCuneoFiscale(person, amount, perc, E(income), payment ? &paid : nullptr);
    return amount;
  }
};

// The band follows the yearly income; the percentage applies to the income paid: the
// whole year's, or one payment's own. A payment is never cut on a share of the yearly
// income: that income counts the 13th month, so twelve monthly payments would each get
// 13/12 of their due (1,177.29 a month in 12 payments, 15,304.77 a year: 4.8 % of
// 1,177.29 = 56.51, where 15,304.77 / 12 = 1,275.40 would pay 61.22).
TEST_F(CuneoFiscale, TheBandFollowsTheYearlyIncomeAndThePercentageTheIncomePaid) {
  struct Caso {
    int year;
    const char *income;
    const char *payment; // nullptr: the whole year
    int waiver;
    const char *amount;
    double perc;
  } cases[] = {
      {2025, "8500", nullptr, 0, "603.50", 7.1},     // 8,500 x 7.1 %
      {2025, "8500.01", nullptr, 0, "450.50", 5.3},  // 450.50053
      {2025, "15000", nullptr, 0, "795.00", 5.3},    // 15,000 x 5.3 %
      {2025, "15000.01", nullptr, 0, "720.00", 4.8}, // 720.00048
      {2025, "19000", nullptr, 0, "912.00", 4.8},
      {2025, "20000", nullptr, 0, "960.00", 4.8},
      {2025, "20000.01", nullptr, 0, "0", 0.0}, // the extra deduction takes over
      {2025, "0", nullptr, 0, "0", 0.0},
      {2025, "7800", "600", 0, "42.60", 7.1},         // 600 x 7.1 %
      {2025, "8000", "615.38", 0, "43.69", 7.1},      // 43.69198
      {2025, "13000", "1000", 0, "53.00", 5.3},       // 1,000 x 5.3 %
      {2025, "15304.77", "1177.29", 0, "56.51", 4.8}, // 56.50992
      {2025, "19000", "1461.54", 0, "70.15", 4.8},    // 70.15392
      {2025, "20000.01", "1538.46", 0, "0", 0.0},     // a payment of 1,538.46 does not choose the band
      {2025, "13000", "-200", 0, "0", 5.3},           // a negative payment is cut on nothing
      {2025, "10000", nullptr, 1, "0", 0.0},          // the waiver of the exemption
      {2025, "10000", nullptr, 2, "0", 0.0},          // the mothers' relief instead
      {2026, "10000", nullptr, 0, "530.00", 5.3},     // 2026 keeps the 2025 rules
      {2026, "14000", "1076.92", 0, "57.08", 5.3},    // 57.07676
      {2024, "10000", nullptr, 0, "-1", -1.0},        // no cut before 2025: nothing touched
  };
  for (const Caso &c : cases) {
    SetAnno(c.year);
    auto person = persona("0", 12, c.waiver);
    double perc = 0;
    EXPECT_EQ(taglio(*person, c.income, c.payment, perc), E(c.amount)) << c.year << " R " << c.income;
    EXPECT_DOUBLE_EQ(perc, c.perc) << c.year << " R " << c.income;
  }
}

TEST_F(CuneoFiscale, TheAdjustmentRowGetsTheCutDueAndItsPercentage) {
  struct Caso {
    int year;
    const char *netTaxable;
    int waiver;
    const char *due, *perc;
    const char *declared = "0"; // the whole income of the year, as the record declares it
  } cases[] = {
      {2025, "19000", 0, "912.00", "4.8"},
      {2025, "8500", 0, "603.50", "7.1"},
      {2025, "30000", 0, "0", "0"},
      {2025, "19000", 1, "0", "0"},
      {2026, "19000", 0, "912.00", "4.8"},
      // L. 207/2024 art. 1 c. 4: due only when the whole income is within 20,000. A declared
      // 25,000 with 17,592.24 of pay: nothing (the pay's band would give 4.8 % = 844.43).
      {2025, "17592.24", 0, "0", "0", "25000"},
      // 8,000 of pay and 5,000 of other income: the pay's band, 7.1 % of 8,000 = 568.00.
      {2025, "8000", 0, "568.00", "7.1", "13000"},
      // A declared income below the pay changes nothing: 4.8 % of 19,000.
      {2025, "19000", 0, "912.00", "4.8", "12000"},
  };
  for (const Caso &c : cases) {
    SetAnno(c.year);
    auto person = persona(c.declared, 13, c.waiver);
    auto adj = riga({{"FCONGIMPNETTO", QVariant::fromValue(E(c.netTaxable))},
                     {"FCONGTAGLIO_CUNEO_FISC_DOV", QVariant::fromValue(E("-1"))},
                     {"FCONGTAGLIO_CUNEO_FISC_PERC", QVariant::fromValue(E("-1"))}});
    CalcolaAnnoCorrente->CalcTaglioCuneoFiscaleCong(*person, *adj);
    EXPECT_EQ(adj->FieldByName(QStringLiteral("FCONGTAGLIO_CUNEO_FISC_DOV"))->AsCurrency(), E(c.due)) << c.netTaxable;
    EXPECT_EQ(adj->FieldByName(QStringLiteral("FCONGTAGLIO_CUNEO_FISC_PERC"))->AsCurrency(), E(c.perc)) << c.netTaxable;
  }
  // Before 2025 the row is left alone.
  SetAnno(2024);
  auto person = persona("0");
  auto adj = riga({{"FCONGIMPNETTO", QVariant::fromValue(E("19000"))},
                   {"FCONGTAGLIO_CUNEO_FISC_DOV", QVariant::fromValue(E("-1"))}});
  CalcolaAnnoCorrente->CalcTaglioCuneoFiscaleCong(*person, *adj);
  EXPECT_EQ(adj->FieldByName(QStringLiteral("FCONGTAGLIO_CUNEO_FISC_DOV"))->AsCurrency(), E("-1"));
}

TEST_F(CuneoFiscale, TheExtraDeductionOfTheTaxWedgeTable) {
  struct Caso {
    int year;
    const char *income;
    QVariant lavDip; // LADETLAVDIP
    int waiver, excluded;
    const char *extra;
  } cases[] = {
      {2025, "20000", 1, 0, 0, "0"},            // the cut's last income
      {2025, "20000.01", 1, 0, 0, "1000"},      // the table's first bracket
      {2025, "25000", 1, 0, 0, "1000"},         // the 65 euro start above 25,000
      {2025, "30000", 1, 0, 0, "1065"},         // 1,000 + 65
      {2025, "32000", 1, 0, 0, "1065"},         // still the full 1,000
      {2025, "34000", 1, 0, 0, "815"},          // 1,000 x 6,000 / 8,000 + 65
      {2025, "36000", 1, 0, 0, "500"},          // 1,000 x 4,000 / 8,000
      {2025, "32000.01", 1, 0, 0, "1064.9988"}, // 1,000 x 7,999.99 / 8,000 + 65
      {2025, "40000", 1, 0, 0, "0"},
      {2025, "40000.01", 1, 0, 0, "0"},
      {2025, "30000", QVariant(), 0, 0, "1065"}, // no choice recorded: the credit is taken
      {2025, "30000", 0, 0, 0, "0"},             // employment credit not asked for
      {2025, "30000", 1, 1, 0, "65"},            // the waiver leaves the 65 euro alone
      {2025, "36000", 1, 2, 0, "0"},
      {2025, "30000", 1, 0, 1, "0"}, // excluded from the credits
      {2026, "36000", 1, 0, 0, "500"},
      {2024, "30000", 1, 0, 0, "65"}, // no table before 2025
  };
  for (const Caso &c : cases) {
    SetAnno(c.year);
    auto person = persona("0", 13, c.waiver, c.excluded);
    auto deductions = riga({{"IACOMID", kDemoAcom}, {"LADETLAVDIP", c.lavDip}});
    if (c.lavDip.isNull()) {
      deductions->Edit();
      deductions->FieldByName(QStringLiteral("LADETLAVDIP"))->Clear();
      deductions->Post();
    }
    auto *rules = dynamic_cast<TZunCalcolaAnno2007 *>(CalcolaAnnoCorrente);
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(rules->CalcUlterioreDetrazione(*deductions, *person, nullptr, E(c.income)), E(c.extra))
        << c.year << " R " << c.income << " waiver " << c.waiver;
  }
}

// The table is read once per rules object; closing the tables makes the next use read it again.
TEST_F(CuneoFiscale, TheTaxWedgeTableIsCachedUntilTheTablesAreReset) {
  auto person = persona("0");
  auto deductions = riga({{"IACOMID", kDemoAcom}, {"LADETLAVDIP", 1}});
  auto *rules = dynamic_cast<TZunCalcolaAnno2025 *>(CalcolaAnnoCorrente);
  ASSERT_NE(rules, nullptr);
  EXPECT_EQ(rules->CalcDetrazioneTDCU(*deductions, *person, E("24000")), E("1000"));
  Exec(QStringLiteral("UPDATE TTDCU_TABDETCUNEO SET FTDCUDETRAZIONE = 1200 WHERE IANFID = %1").arg(kAnf2025));
  EXPECT_EQ(rules->CalcDetrazioneTDCU(*deductions, *person, E("24000")), E("1000"));
  rules->ResetTabelleDetrazioni();
  EXPECT_EQ(rules->CalcDetrazioneTDCU(*deductions, *person, E("24000")), E("1200"));
  EXPECT_EQ(rules->CalcDetrazioneTDCU(*deductions, *person, E("36000")), E("600")); // 1,200 x 4,000 / 8,000
}

// A stored variation of basic pay and the payslip built without one.
class TaglioPagamento : public CuneoFiscale {
protected:
  void SetUp() override {
    CuneoFiscale::SetUp();
    AddTipoCompenso(kCotStip, 10001, QStringLiteral("Stipendio"));
  }
  void AddVoci(std::initializer_list<int> items) {
    int id = 1000000;
    for (int item : items)
      Exec(QStringLiteral("INSERT INTO TCORM_TIPOCOMPRIGHE (ICORMID, ICOTID, ICOMRID) VALUES (%1, %2, %3)")
               .arg(id++)
               .arg(kCotStip)
               .arg(item));
  }
  void AddVariazione(int month = 3) {
    Exec(QStringLiteral("INSERT INTO TVARM_VARIAZIONI (IVARMID, IACOMID, IANFID, IMESID, ICOTID, ICOSID) "
                        "VALUES (%1, %2, %3, %4, %5, 10001)")
             .arg(kVarm)
             .arg(kDemoAcom)
             .arg(kAnf2025)
             .arg(month)
             .arg(kCotStip));
  }
  static std::unique_ptr<TZqClientDataSet> variazione(int varmId, int cosId = 10001, int cotId = kCotStip) {
    return riga({{"IVARMID", varmId},
                 {"IMESID", 3},
                 {"ICOTID", cotId},
                 {"ICOSID", cosId},
                 {"IVARMGIORNI", 30},
                 {"IVARMRIRPID", 1}});
  }
  static std::unique_ptr<TZqClientDataSet> ritenute(const char *taxable = "0", const char *irpef = "150") {
    auto lines = righe();
    addRiga(*lines, RICE_COD_IRPEF, 0, 0, E(taxable));
    lines->Edit();
    lines->FieldByName(QStringLiteral("FVARRRITDIP"))->SetAsCurrency(E(irpef));
    lines->Post();
    return lines;
  }
  static std::unique_ptr<TZqClientDataSet> voci() {
    return tabella({{"ICOMRID", TZqFieldType::Integer},
                    {"IVACRUSERCODE", TZqFieldType::Integer},
                    {"LVACRASSOGGETTATO", TZqFieldType::Integer},
                    {"FVACRLORDO", TZqFieldType::Currency},
                    {"FVACRLORDOINTERO", TZqFieldType::Currency},
                    {"FVACRPERCESONEROIVS", TZqFieldType::Float}});
  }
  Currency voceDb(int item) {
    const QVariant v =
        Value(QStringLiteral("SELECT FVACRLORDO FROM TVACR_VARCOMPRIGHE WHERE IVARMID = %1 AND ICOMRID = %2")
                  .arg(kVarm)
                  .arg(item));
    return v.isNull() ? E("-1") : Currency::fromVariant(v);
  }
  int righeVoce(int item) {
    return Value(QStringLiteral("SELECT COUNT(*) FROM TVACR_VARCOMPRIGHE WHERE IVARMID = %1 AND ICOMRID = %2")
                     .arg(kVarm)
                     .arg(item))
        .toInt();
  }
};

TEST_F(TaglioPagamento, AStoredVariationGetsTheCutItemOnce) {
  AddVoci({10069, 10078});
  AddVariazione();
  auto person = persona("13000");
  auto var = variazione(kVarm);
  auto lines = ritenute("1000");
  auto items = voci();
  CalcolaAnnoCorrente->ApplyTaglioCuneoFiscale(*person, *var, *items, *lines, true);
  EXPECT_EQ(voceDb(10078), E("53.00")); // the band of 13,000: 1,000 x 5.3 %
  EXPECT_DOUBLE_EQ(
      Value(QStringLiteral("SELECT FVACRPERCESONEROIVS FROM TVACR_VARCOMPRIGHE WHERE ICOMRID = 10078")).toDouble(),
      5.3);
  EXPECT_EQ(items->RecordCount(), 0); // the stored variation's rows are in the database
  // The item is stored in group 7, where the guard looks for it: a second pass leaves it as it is.
  EXPECT_EQ(Value(QStringLiteral("SELECT ICOMRGRUPPO FROM TCOMR_RIGHECOMP WHERE ICOMRID = 10078")).toInt(), 7);
  auto richer = persona("19000");
  CalcolaAnnoCorrente->ApplyTaglioCuneoFiscale(*richer, *var, *items, *lines, true);
  EXPECT_EQ(voceDb(10078), E("53.00"));
  EXPECT_EQ(righeVoce(10078), 1);
  EXPECT_EQ(voceDb(10069), E("-1")); // the group-5 credit item is not touched
}

TEST_F(TaglioPagamento, TheYearlyIncomeComesFromTheIrpefLineWhenNoneIsDeclared) {
  AddVoci({10078});
  AddVariazione();
  auto person = persona("0");
  auto var = variazione(kVarm);
  auto lines = ritenute("1000"); // 1,000 x 13 = 13,000
  auto items = voci();
  CalcolaAnnoCorrente->ApplyTaglioCuneoFiscale(*person, *var, *items, *lines, true);
  EXPECT_EQ(voceDb(10078), E("53.00"));
}

TEST_F(TaglioPagamento, NothingIsWrittenWhenNoCutIsDue) {
  AddVoci({10078});
  AddVariazione();
  auto var = variazione(kVarm);
  auto lines = ritenute();
  auto items = voci();
  for (auto &person : {persona("25000"), persona("13000", 13, 1)})
    CalcolaAnnoCorrente->ApplyTaglioCuneoFiscale(*person, *var, *items, *lines, true);
  EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM TVACR_VARCOMPRIGHE WHERE IVARMID = %1").arg(kVarm)).toInt(), 0);
}

TEST_F(TaglioPagamento, ACompensationTypeWithoutTheItemIsAnErrorNotALostCut) {
  // Another item of the cut's group that the type does carry: its row must not stay behind.
  Exec(QStringLiteral("INSERT INTO TCOMR_RIGHECOMP (ICOMRID, ICOSID, ICOMRGRUPPO, ICOMRAIUTOID, LCOMRTRATTENUTA, "
                      "SCOMRSDESC, SCOMRLDESC, ICOMRUSERCODE, LCOMRASSOGGETTATO) VALUES (1000000, 10001, 7, 0, 0, "
                      "'Prova', 'Voce di prova', 1000000, 0)"));
  AddVoci({10069, 1000000});
  AddVariazione();
  auto person = persona("13000");
  auto var = variazione(kVarm);
  auto lines = ritenute("1000");
  auto items = voci();
  try {
    CalcolaAnnoCorrente->ApplyTaglioCuneoFiscale(*person, *var, *items, *lines, true);
    FAIL() << "the missing item went unnoticed";
  } catch (const EMevCalcola &e) {
    EXPECT_EQ(e.message(), QStringLiteral("Voce del cedolino 10078 (taglio del cuneo fiscale) non prevista dal "
                                          "tipo di compenso 1000101."));
  }
  EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM TVACR_VARCOMPRIGHE WHERE IVARMID = %1").arg(kVarm)).toInt(), 0);
}

TEST_F(TaglioPagamento, APayslipWithoutAStoredVariationGetsTheItemRow) {
  auto person = persona("13000");
  auto lines = ritenute("1000");
  auto items = voci();
  auto var = variazione(0);
  CalcolaAnnoCorrente->ApplyTaglioCuneoFiscale(*person, *var, *items, *lines, true);
  ASSERT_EQ(items->RecordCount(), 1);
  items->First();
  EXPECT_EQ(items->FieldByName(QStringLiteral("ICOMRID"))->AsInteger(), 10078);
  EXPECT_EQ(items->FieldByName(QStringLiteral("FVACRLORDO"))->AsCurrency(), E("53.00"));
  EXPECT_EQ(items->FieldByName(QStringLiteral("IVACRUSERCODE"))->AsInteger(), 10078);
  EXPECT_DOUBLE_EQ(items->FieldByName(QStringLiteral("FVACRPERCESONEROIVS"))->AsFloat(), 5.3);
  // Computed again with another yearly income, the same row changes: the band of
  // 8,000 a year, 7.1 % of the payment's 1,000.00.
  auto poorer = persona("8000", 12);
  CalcolaAnnoCorrente->ApplyTaglioCuneoFiscale(*poorer, *var, *items, *lines, true);
  ASSERT_EQ(items->RecordCount(), 1);
  EXPECT_EQ(items->FieldByName(QStringLiteral("FVACRLORDO"))->AsCurrency(), E("71.00"));
  // No cut due any more: the row holds no amount.
  auto richer = persona("25000");
  CalcolaAnnoCorrente->ApplyTaglioCuneoFiscale(*richer, *var, *items, *lines, true);
  ASSERT_EQ(items->RecordCount(), 1);
  EXPECT_EQ(items->FieldByName(QStringLiteral("FVACRLORDO"))->AsCurrency(), E("0"));
  // Other payment types get no cut.
  AddTipoCompenso(kCotColl, 11000, QStringLiteral("Collaborazioni"));
  auto coll = variazione(0, 11000, kCotColl);
  auto collItems = voci();
  CalcolaAnnoCorrente->ApplyTaglioCuneoFiscale(*person, *coll, *collItems, *lines, true);
  EXPECT_EQ(collItems->RecordCount(), 0);
}

// A payment's band is the yearly employment income projected from it (never more than
// the whole income declared); whether the cut is due at all, the whole income.
//   8,000 of pay in 13 payments of 615.38 (7,999.94) and 5,000 of other income, 13,000
//   declared: 7.1 % of 615.38 = 43.69198 -> 43.69 (the declared 13,000 would choose 5.3 %).
//   A declared 25,000 with 1,353.25 a month (17,592.25 of pay): nothing (not 4.8 % = 64.96).
//   A declared 7,000 of a supply teacher paid 1,000.00 a month (13,000 projected): her pay
//   is at most her whole income, 7.1 % of 1,000.00 = 71.00.
TEST_F(TaglioPagamento, TheWholeIncomeDecidesWhetherThePayDecidesHowMuch) {
  struct Caso {
    const char *declared, *payment, *cut;
  } casi[] = {{"13000", "615.38", "43.69"}, {"25000", "1353.25", "0"}, {"7000", "1000", "71.00"}};
  for (const Caso &c : casi) {
    SCOPED_TRACE(c.declared);
    auto person = persona(c.declared);
    auto lines = ritenute(c.payment);
    auto items = voci();
    auto var = variazione(0);
    CalcolaAnnoCorrente->ApplyTaglioCuneoFiscale(*person, *var, *items, *lines, true);
    const bool found = items->Locate(QStringLiteral("ICOMRID"), 10078);
    EXPECT_EQ(found ? items->FieldByName(QStringLiteral("FVACRLORDO"))->AsCurrency() : Currency(), E(c.cut));
  }
}

// The cut sits in group 7 while the credit's check looks at group 5: a stored
// variation computed again keeps its trattamento integrativo beside the cut.
TEST_F(TaglioPagamento, ARecalculatedVariationKeepsItsTrattamentoIntegrativo) {
  AddVoci({10069, 10078});
  AddVariazione(3);
  auto person = persona("14000");
  auto var = variazione(kVarm);
  auto lines = ritenute("1076.92", "150");
  auto deductions = riga({{"FADETIMPLAVDIP", QVariant::fromValue(E("155"))}});
  auto items = voci();
  TZqQueryCollection q;
  auto calcola = [&] {
    const Currency credit = CalcolaAnnoCorrente->CalcBonusIrpef(q, *deductions, *person, *var, *items, *lines, nullptr);
    CalcolaAnnoCorrente->ApplyTaglioCuneoFiscale(*person, *var, *items, *lines, true);
    return credit;
  };
  // 1,200 x 31 / 365 for March; the cut 1,076.92 x 5.3 % in the band of 14,000.
  EXPECT_EQ(calcola(), E("101.92"));
  EXPECT_EQ(voceDb(10069), E("101.92"));
  EXPECT_EQ(voceDb(10078), E("57.08"));
  // Computing again removes the computed credit first; the cut's row holding an amount does not block it.
  Exec(QStringLiteral("DELETE FROM TVACR_VARCOMPRIGHE WHERE IVARMID = %1 AND ICOMRID = 10069").arg(kVarm));
  EXPECT_EQ(calcola(), E("101.92"));
  EXPECT_EQ(voceDb(10069), E("101.92"));
  EXPECT_EQ(voceDb(10078), E("57.08"));
  EXPECT_EQ(righeVoce(10078), 1);
  // And with both computed items removed, as the recalculation does.
  Exec(QStringLiteral("DELETE FROM TVACR_VARCOMPRIGHE WHERE IVARMID = %1 AND ICOMRID IN (10069, 10078)").arg(kVarm));
  EXPECT_EQ(calcola(), E("101.92"));
  EXPECT_EQ(voceDb(10069), E("101.92"));
  EXPECT_EQ(voceDb(10078), E("57.08"));
}

} // namespace

} // namespace cuneo_fiscale_test
