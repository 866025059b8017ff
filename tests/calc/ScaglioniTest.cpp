// IRPEF and regional-surcharge brackets.
#include "CalcTestSupport.h"
#include "MevCExcept.h"
#include "MevUCalcoli.h"
#include "ZqExceptions.h"
#include "zunUCalcoli.h"
#include "zunUCalcoliAnno.h"

namespace scaglioni_test {

using namespace calctest;

namespace {

std::unique_ptr<TZqClientDataSet> curva(std::initializer_list<std::tuple<const char *, const char *, double>> rows) {
  auto ds = tabella({{"FIRPFSCAGLIONEDA", TZqFieldType::Currency},
                     {"FIRPFSCAGLIONEA", TZqFieldType::Currency},
                     {"FIRPFALIQUOTA", TZqFieldType::Float}});
  for (const auto &[from, to, rate] : rows)
    aggiungi(*ds, {{"FIRPFSCAGLIONEDA", QVariant::fromValue(E(from))},
                   {"FIRPFSCAGLIONEA", QVariant::fromValue(E(to))},
                   {"FIRPFALIQUOTA", rate}});
  return ds;
}

TEST(IrpefScaglioni, YearlyAndPerPayment) {
  auto two = curva({{"0", "15000", 23}, {"15000.01", "28000", 25}});
  // 2025: 23 % up to 28.000, 35 % up to 50.000, 43 % beyond.
  auto y2025 = curva({{"0", "28000", 23}, {"28000.01", "50000", 35}, {"50000.01", "0", 43}});
  struct Case {
    TZqClientDataSet *brackets;
    int payments;
    const char *taxable, *tax;
    double rate;
  } cases[] = {
      {two.get(), 1, "20000", "4700", 25}, // 15000 x 23 % = 3450 + 5000 x 25 % = 1250
      {two.get(), 1, "15000", "3450", 23}, // stops in the first bracket
      // 1153.85 x 23 % = 265.3855 + 346.15 x 25 % = 86.5375 = 351.923, rounded once.
      {two.get(), 13, "1500", "351.92", 25},
      {two.get(), 1, "0", "0", 23},
      {two.get(), 1, "40000", "6700", 25},    // above a closed last bracket nothing more
      {y2025.get(), 1, "35000", "8890", 35},  // 6440 + 7000 x 35 % = 2450
      {y2025.get(), 1, "60000", "18440", 43}, // 6440 + 7700 + 10000 x 43 % = 4300
      // Per payment of 13: 28000/13 = 2153.85 -> 495.39; (2500 - 2153.85) x 35 % = 121.15.
      {y2025.get(), 13, "2500", "616.54", 35},
      // Per payment of 12: 2,333.33 x 23 % = 536.6659 + 0.02 x 35 % = 0.007 = 536.6729 ->
      // 536.67, the law's product (each share rounded would give 536.68).
      {y2025.get(), 12, "2333.35", "536.67", 35},
      // 536.6659 + 166.67 x 35 % = 58.3345: 595.0004 -> 595.00.
      {y2025.get(), 12, "2500", "595.00", 35},
  };
  for (const auto &c : cases) {
    double rate = 0;
    EXPECT_EQ(TMevCalcola::CalcIrpefScaglioni(c.payments, *c.brackets, rate, 56, E(c.taxable)), E(c.tax))
        << c.payments << " " << c.taxable;
    EXPECT_DOUBLE_EQ(rate, c.rate) << c.taxable;
  }
}

TEST(IrpefScaglioni, RefusedInput) {
  auto two = curva({{"0", "15000", 23}});
  double rate = 0;
  try {
    TMevCalcola::CalcIrpefScaglioni(0, *two, rate, 56, E("100"));
    ADD_FAILURE();
  } catch (const EMevCalcola &e) {
    EXPECT_EQ(
        e.message(),
        QStringLiteral("Impossibile eseguire il calcolo.Numero stipendi annui in \"Dati Retributivi\" non impostato."));
  }
  EXPECT_THROW(TMevCalcola::CalcIrpefScaglioni(12, *two, rate, 56, E("-1")), EMevCalcola);
  // Beyond what pay can be: the message reads as one Italian sentence.
  try {
    TMevCalcola::CalcIrpefScaglioni(12, *two, rate, 56, E("1000000000000.01"));
    ADD_FAILURE();
  } catch (const EMevCalcola &e) {
    EXPECT_EQ(e.message(), QStringLiteral("Importo non valido per il calcolo dell'IRPEF: 1.000.000.000.000,01."));
  }
  // An open but empty table is missing data, not a zero tax.
  auto empty = curva({});
  EXPECT_THROW(TMevCalcola::CalcIrpefScaglioni(12, *empty, rate, 56, E("100")), EMevCalcola);
  EXPECT_EQ(TMevCalcola::CalcIrpefScaglioni(12, *empty, rate, 56, E("0")), E("0"));
}

// The employment-credit brackets as the yearly tables hold them: positive
// codes for the credit, negative ones for the additional credit.
std::unique_ptr<TZqClientDataSet> detrazioniLavoro() {
  auto ds = tabella({{"FTDLASCAGLIONEDA", TZqFieldType::Currency},
                     {"FTDLASCAGLIONEA", TZqFieldType::Currency},
                     {"FTDLADETRAZIONE", TZqFieldType::Currency},
                     {"ITDLAUSERCODE", TZqFieldType::Integer}});
  for (const auto &[from, to, value, code] : {std::tuple{"0", "8000", "1880", 1},
                                              {"28000.01", "40000", "480", -2},
                                              {"8000.01", "28000", "1910", 2},
                                              {"28000.01", "50000", "1910", 3}})
    aggiungi(*ds, {{"FTDLASCAGLIONEDA", QVariant::fromValue(E(from))},
                   {"FTDLASCAGLIONEA", QVariant::fromValue(E(to))},
                   {"FTDLADETRAZIONE", QVariant::fromValue(E(value))},
                   {"ITDLAUSERCODE", code}});
  return ds;
}

// The bracket of the income among the positive codes, as "value/upper/code", or "" when none;
// with `known`, through the brackets its caller keeps.
QString scaglione(TZqClientDataSet &table, const char *income, TZunCalcolaAnno::TScaglioniNoti *known = nullptr) {
  TZunCalcolaAnno::TScaglione s;
  const QString filter = QStringLiteral("ITDLAUSERCODE > 0"), from = QStringLiteral("FTDLASCAGLIONEDA"),
                to = QStringLiteral("FTDLASCAGLIONEA"), value = QStringLiteral("FTDLADETRAZIONE"),
                code = QStringLiteral("ITDLAUSERCODE");
  if (!(known ? TZunCalcolaAnno::FindScaglione(*known, table, filter, E(income), from, to, value, code, s)
              : TZunCalcolaAnno::FindScaglione(table, filter, E(income), from, to, value, code, s)))
    return QString();
  return s.value.toString(2) + u'/' + s.upper.toString(2) + u'/' + QString::number(s.code);
}

TEST(FindScaglione, BracketsInTheOrderOfTheirUpperBoundsAndTheirCode) {
  auto table = detrazioniLavoro();
  const struct {
    const char *income, *bracket;
  } cases[] = {
      {"8000", "1880.00/8000.00/1"}, // the upper bound belongs to its bracket
      {"8000.01", "1910.00/28000.00/2"},
      {"45000", "1910.00/50000.00/3"},
      {"0", ""},        // not above the lowest lower bound
      {"50000.01", ""}, // above the last bracket
  };
  for (const auto &c : cases)
    EXPECT_EQ(scaglione(*table, c.income), QString::fromLatin1(c.bracket)) << c.income;
  // The negative codes are brackets of their own, the lowest bound theirs.
  Currency extra = E("1");
  const auto additional = [&](const char *income) {
    return TZunCalcolaAnno::FindScaglione(*table, QStringLiteral("ITDLAUSERCODE < 0"), E(income),
                                          QStringLiteral("FTDLASCAGLIONEDA"), QStringLiteral("FTDLASCAGLIONEA"),
                                          QStringLiteral("FTDLADETRAZIONE"), extra);
  };
  EXPECT_TRUE(additional("30000"));
  EXPECT_EQ(extra, E("481"));
  EXPECT_FALSE(additional("28000"));
  EXPECT_FALSE(additional("40000.01"));
  EXPECT_EQ(extra, E("481"));
}

// Looked up as it is, or through the brackets a caller keeps from one look-up to the next.
class FindScaglioneChanged : public ::testing::TestWithParam<bool> {};

TEST_P(FindScaglioneChanged, ATableChangedBetweenTwoLookUpsGivesTheNewBracket) {
  TZunCalcolaAnno::TScaglioniNoti kept;
  TZunCalcolaAnno::TScaglioniNoti *known = GetParam() ? &kept : nullptr;
  const auto scaglione = [known](TZqClientDataSet &t, const char *income) {
    return scaglioni_test::scaglione(t, income, known);
  };
  auto table = detrazioniLavoro();
  const auto vai = [&table](int code) { ASSERT_TRUE(table->Locate(QStringLiteral("ITDLAUSERCODE"), code)); };
  EXPECT_EQ(scaglione(*table, "10000"), QStringLiteral("1910.00/28000.00/2"));
  vai(2);
  table->Edit();
  table->FieldByName(QStringLiteral("FTDLADETRAZIONE"))->SetAsCurrency(E("1955"));
  table->Post();
  EXPECT_EQ(scaglione(*table, "10000"), QStringLiteral("1955.00/28000.00/2"));
  // A bracket added last still comes in the order of the upper bounds.
  aggiungi(*table, {{"FTDLASCAGLIONEDA", QVariant::fromValue(E("8000.01"))},
                    {"FTDLASCAGLIONEA", QVariant::fromValue(E("15000"))},
                    {"FTDLADETRAZIONE", QVariant::fromValue(E("1700"))},
                    {"ITDLAUSERCODE", 4}});
  EXPECT_EQ(scaglione(*table, "10000"), QStringLiteral("1700.00/15000.00/4"));
  vai(4);
  table->Delete();
  EXPECT_EQ(scaglione(*table, "10000"), QStringLiteral("1955.00/28000.00/2"));
  // A change through another cursor on the same records.
  TZqClientDataSet clone;
  clone.CloneCursor(table.get());
  ASSERT_TRUE(clone.Locate(QStringLiteral("ITDLAUSERCODE"), 1));
  clone.Edit();
  clone.FieldByName(QStringLiteral("FTDLASCAGLIONEA"))->SetAsCurrency(E("12000"));
  clone.Post();
  EXPECT_EQ(scaglione(*table, "10000"), QStringLiteral("1880.00/12000.00/1"));
  // A pending edit of the table counts, as it did when the look-up walked the rows.
  vai(1);
  table->Edit();
  table->FieldByName(QStringLiteral("FTDLASCAGLIONEA"))->SetAsCurrency(E("9000"));
  EXPECT_EQ(scaglione(*table, "10000"), QStringLiteral("1955.00/28000.00/2"));
  EXPECT_EQ(table->State(), TZqDataSetState::Browse);
  // Emptied and filled again, as a table read again from the database.
  table->EmptyDataSet();
  EXPECT_EQ(scaglione(*table, "10000"), QString());
  aggiungi(*table, {{"FTDLASCAGLIONEDA", QVariant::fromValue(E("0"))},
                    {"FTDLASCAGLIONEA", QVariant::fromValue(E("100000"))},
                    {"FTDLADETRAZIONE", QVariant::fromValue(E("1000"))},
                    {"ITDLAUSERCODE", 5}});
  EXPECT_EQ(scaglione(*table, "10000"), QStringLiteral("1000.00/100000.00/5"));
  // Another table of brackets through the same look-up.
  auto other = detrazioniLavoro();
  EXPECT_EQ(scaglione(*other, "10000"), QStringLiteral("1910.00/28000.00/2"));
  EXPECT_EQ(scaglione(*table, "10000"), QStringLiteral("1000.00/100000.00/5"));
  table->Close();
  EXPECT_THROW(scaglione(*table, "10000"), EZqError);
}

INSTANTIATE_TEST_SUITE_P(AsItIsOrKept, FindScaglioneChanged, ::testing::Bool());

std::unique_ptr<TZqClientDataSet> regioni(int tipo) {
  // Four brackets of a regional table: 1.23 up to 15.000, 1.58 up to 28.000,
  // 1.72 up to 50.000, 1.73 beyond (table 2 empty).
  auto ds = tabella({{"FADRESCAGLIONEDA1", TZqFieldType::Currency},
                     {"FADRESCAGLIONEA1", TZqFieldType::Currency},
                     {"FADREALIQUOTA1", TZqFieldType::Float},
                     {"IADRTTIPO", TZqFieldType::Integer}});
  for (const auto &[from, to, rate] : {std::tuple{"0", "15000", 1.23},
                                       {"15000.01", "28000", 1.58},
                                       {"28000.01", "50000", 1.72},
                                       {"50000.01", "0", 1.73}})
    aggiungi(*ds, {{"FADRESCAGLIONEDA1", QVariant::fromValue(E(from))},
                   {"FADRESCAGLIONEA1", QVariant::fromValue(E(to))},
                   {"FADREALIQUOTA1", rate},
                   {"IADRTTIPO", tipo}});
  return ds;
}

TEST(AddizionaleRegionale, ProgressiveAndSingleRate) {
  auto ds = regioni(1);
  double rate = 0;
  // 15000 x 1.23 % = 184.50 + 13000 x 1.58 % = 205.40 + 2000 x 1.72 % = 34.40
  EXPECT_EQ(TMevCalcola::CalcAddRegScaglioni(1, *ds, rate, E("30000")), E("424.30"));
  EXPECT_DOUBLE_EQ(rate, 1.72);
  // One rate for the whole taxable, by the bracket it falls in.
  EXPECT_EQ(TMevCalcola::CalcAddRegAliquotaUnica(1, *ds, rate, E("20000")), E("316.00"));
  EXPECT_DOUBLE_EQ(rate, 1.58);
  EXPECT_EQ(TMevCalcola::CalcAddRegAliquotaUnica(1, *ds, rate, E("60000")), E("1038.00"));
  EXPECT_DOUBLE_EQ(rate, 1.73);
  EXPECT_EQ(TMevCalcola::CalcAddRegAliquotaUnica(1, *ds, rate, E("0")), E("0"));
  EXPECT_DOUBLE_EQ(rate, 0.0);
}

class ScaglioniDb : public CalcDbTest {};

TEST_F(ScaglioniDb, BracketsOfTheYearFromTheSeededCurve) {
  TZqClientDataSet brackets;
  double rate = 0;
  // 2026: second bracket at 33 %: 6440 + 7000 x 33 % = 2310.
  EXPECT_EQ(TMevCalcola::CalcIrpefScaglioni(1, brackets, rate, 57, E("35000")), E("8750"));
  // The open dataset serves later calls unchanged.
  EXPECT_EQ(TMevCalcola::CalcIrpefScaglioni(1, brackets, rate, 56, E("35000")), E("8750"));
  brackets.Close();
  EXPECT_EQ(TzunCalcola::CalcIrpefScaglioni(1, brackets, rate, E("35000")), E("8890")); // 2025
  brackets.Close();
  // 2021: 3450 + 13000 x 27 % = 3510 + 7000 x 38 % = 2660.
  EXPECT_EQ(TMevCalcola::CalcIrpefScaglioni(1, brackets, rate, 52, E("35000")), E("9620"));
  brackets.Close();
  // 2004: 15000 x 23 % + 14000 x 29 % + 3600 x 31 % + 2400 x 39 % = 3450 + 4060 + 1116 + 936.
  EXPECT_EQ(TMevCalcola::CalcIrpefScaglioni(1, brackets, rate, 35, E("35000")), E("9562"));
  brackets.Close();
  // No curve for a year before the seeded ones: missing data.
  EXPECT_THROW(TMevCalcola::CalcIrpefScaglioni(1, brackets, rate, 34, E("35000")), EMevCalcola);
}

TEST_F(ScaglioniDb, RegionalSurchargeByThePersonsTable) {
  // The region's own brackets of the test, in place of the seeded ones.
  Exec(QStringLiteral("DELETE FROM TADRE_ADDREGIONI WHERE IREPAID = 6"));
  Exec(QStringLiteral("DELETE FROM TADRT_ADDREGTAB WHERE IREPAID = 6"));
  Exec(QStringLiteral(
      "INSERT INTO TADRT_ADDREGTAB (IADRTID, IANFID, IREPAID, IADRTTIPO1, IADRTTIPO2) VALUES (1000000, 56, 6, 1, 0)"));
  int id = 1000000;
  for (const auto &[from, to, r1] :
       {std::tuple{"0", "15000", "1.23"}, {"15000.01", "28000", "1.58"}, {"28000.01", "0", "1.72"}})
    Exec(QStringLiteral("INSERT INTO TADRE_ADDREGIONI (IADREID, IANFID, IREPAID, IADREORDINE, FADRESCAGLIONEDA1, "
                        "FADRESCAGLIONEA1, FADREALIQUOTA1, FADRESCAGLIONEDA2, FADRESCAGLIONEA2, FADREALIQUOTA2) "
                        "VALUES (%1, 56, 6, %2, %3, %4, %5, %3, %4, 2.0)")
             .arg(id)
             .arg(id - 999999)
             .arg(QString::fromLatin1(from), QString::fromLatin1(to), QString::fromLatin1(r1))),
        ++id;
  auto person = persona(1);
  person->Edit();
  person->FieldByName(QStringLiteral("IREPAID"))->SetAsInteger(6);
  person->Post();
  TZqClientDataSet regional;
  double rate = 0;
  // Table 1, progressive: 184.50 + 5000 x 1.58 % = 79.00.
  EXPECT_EQ(TMevCalcola::CalcAddizionaleRegionale(*person, regional, rate, E("20000")), E("263.50"));
  EXPECT_DOUBLE_EQ(rate, 1.58);
  // Table 2 is a single rate of 2 % on the whole taxable; a value other than 2 reads table 1.
  for (const auto &[table, expected] : {std::pair{2, "400.00"}, {0, "263.50"}, {3, "263.50"}}) {
    person->Edit();
    person->FieldByName(QStringLiteral("IACOMTABIRPEFREG"))->SetAsInteger(table);
    person->Post();
    EXPECT_EQ(TMevCalcola::CalcAddizionaleRegionale(*person, regional, rate, E("20000")), E(expected)) << table;
  }
  // A region without rows of the year (Bolzano, whose general deduction the
  // brackets cannot hold) is missing data.
  person->Edit();
  person->FieldByName(QStringLiteral("IREPAID"))->SetAsInteger(3);
  person->Post();
  EXPECT_THROW(TMevCalcola::CalcAddizionaleRegionale(*person, regional, rate, E("20000")), EMevCalcola);
  EXPECT_EQ(TMevCalcola::CalcAddizionaleRegionale(*person, regional, rate, E("0")), E("0"));
}

TEST_F(ScaglioniDb, RegionalTableForTheYearEndAdjustmentLine) {
  Exec(QStringLiteral("DELETE FROM TADRE_ADDREGIONI WHERE IREPAID = 6"));
  Exec(QStringLiteral("DELETE FROM TADRT_ADDREGTAB WHERE IREPAID = 6"));
  Exec(QStringLiteral(
      "INSERT INTO TADRT_ADDREGTAB (IADRTID, IANFID, IREPAID, IADRTTIPO1, IADRTTIPO2) VALUES (1000000, 56, 6, 0, 0)"));
  Exec(QStringLiteral("INSERT INTO TADRE_ADDREGIONI (IADREID, IANFID, IREPAID, IADREORDINE, FADRESCAGLIONEDA1, "
                      "FADRESCAGLIONEA1, FADREALIQUOTA1) VALUES (1000000, 56, 6, 1, 0, 0, 1.73)"));
  auto person = persona(1);
  person->Edit();
  person->FieldByName(QStringLiteral("IREPAID"))->SetAsInteger(6);
  person->Post();
  auto lines = righe();
  addRiga(*lines, 10, 1.0);
  vai(*lines, 10);
  auto var = variazione(2);
  // With the adjustment the regional table gives both the rate and the amount: 1.73 % of 30000.
  TMevCalcola::CalcRitenutaFiscale(*lines, *var, nullptr, person.get(), 100, E("30000"), E("30000"));
  EXPECT_EQ(rit(*lines, 10), E("519.00"));
  EXPECT_DOUBLE_EQ(lines->FieldByName(QStringLiteral("FVARRALIQUOTADIP"))->AsFloat(), 1.73);
}

} // namespace

} // namespace scaglioni_test
