// The employment credits from 2020: the ulteriore detrazione spread over the
// payments on the period of the trattamento integrativo (184 days from July
// 2020, the year from 2021), the year-end share of both credits, and the days
// of the adjustment with those from July.
#include "CalcTestSupport.h"
#include "ZqQueryCollection.h"
#include "zunCDialoghiCalcolo.h"
#include "zunUCalcoliAnnoClassi.h"

namespace detrazioni_da_luglio_test {

using namespace calctest;

namespace {

constexpr int kCotStip = 1000101;
constexpr int kCotColl = 1000111;

class Conferma : public TzunDialoghiCalcolo {
public:
  int ScegliImportoOrario(TZqClientDataSet &) override { return 0; }
  void MostraOreEccedentiNonCattedra(int, double, double, double, double, double, double) override {}
  void ChiediNumeroLiquidazioni(const QString &, int &payments) override { proposed << payments; }
  QList<int> proposed;
};

Currency val(TZqClientDataSet &ds, const char *name) {
  return ds.FieldByName(QString::fromLatin1(name))->AsCurrency();
}

class DaLuglioDb : public CalcDbTest {
protected:
  void SetUp() override {
    CalcDbTest::SetUp();
    m_previous = zunSetDialoghiCalcolo(&dialogs);
  }
  void TearDown() override {
    zunSetDialoghiCalcolo(m_previous);
    CalcDbTest::TearDown();
  }
  // The rules of the year with its employment-credit table open.
  TZunCalcolaAnno2020 &Regole(int year) {
    SetAnno(year);
    auto *r = dynamic_cast<TZunCalcolaAnno2020 *>(CalcolaAnnoCorrente);
    EXPECT_NE(r, nullptr);
    TZqQueryCollection &table = r->TabellaLavDip();
    table.SetSQL(QStringLiteral("SELECT * FROM TTDLA_TABDETLAVDIP WHERE IANFID = :IANFID"));
    table.SetParam(QStringLiteral("IANFID"), year - 1969);
    table.Open();
    return *r;
  }
  static std::unique_ptr<TZqClientDataSet> detrazioni(const char *lavDip, const char *extra) {
    return riga(
        {{"FADETIMPLAVDIP", QVariant::fromValue(E(lavDip))}, {"FADETIMPLAVAGG", QVariant::fromValue(E(extra))}});
  }
  Conferma dialogs;
  TzunDialoghiCalcolo *m_previous = nullptr;
};

TEST_F(DaLuglioDb, ThePaymentShareOfBothCredits) {
  struct Caso {
    int year, tno, month;
    const char *lavDip, *extra, *share, *extraShare;
  } cases[] = {
      // July 2020, 31 days: 1,500 x 31 / 365 and the July-December extra x 31 / 184.
      {2020, 1, 7, "1500", "565.7143", "222.71", "95.31"},
      // 2021, March: both over the year's 365 days.
      {2021, 1, 3, "1500", "1131.4286", "223.49", "96.09"},
      // Without the extra only the employment credit's share.
      {2021, 1, 3, "1500", "0", "127.40", "0"},
      // A collaborator: a twelfth of each (a 365-day contract of 12 payments).
      {2021, 11, 3, "1500", "1131.4286", "219.29", "94.29"},
  };
  for (const Caso &c : cases) {
    TZunCalcolaAnno2020 &r = Regole(c.year);
    auto person = riga({{"IACOMID", kDemoAcom}, {"ITNOID", c.tno}, {"IACOMNUMPAGHE", 12}, {"IACOMDURATARAPP", 365}});
    auto var = riga({{"IVARMID", 0}, {"IMESID", c.month}, {"IVARMGIORNI", 30}, {"ICOTID", kCotStip}});
    auto deductions = detrazioni(c.lavDip, c.extra);
    TZqQueryCollection q;
    r.RipartisciDetrazioneLavDip(q, *deductions, *person, var.get(), 12);
    EXPECT_EQ(val(*deductions, "FADETIMPLAVDIP"), E(c.share)) << c.year << " type " << c.tno;
    EXPECT_EQ(val(*deductions, "FADETIMPLAVAGG"), E(c.extraShare)) << c.year << " type " << c.tno;
  }
  EXPECT_EQ(dialogs.proposed, QList<int>{12}); // the collaborator's payments, confirmed once

  // Spread by payments without a variation: only the employment credit is divided.
  TZunCalcolaAnno2020 &r = Regole(2020);
  auto person = riga({{"IACOMID", kDemoAcom}, {"ITNOID", 1}});
  auto deductions = detrazioni("1500", "565.7143");
  TZqQueryCollection q;
  r.RipartisciDetrazioneLavDip(q, *deductions, *person, nullptr, 12);
  EXPECT_EQ(val(*deductions, "FADETIMPLAVDIP"), E("125"));
}

TEST_F(DaLuglioDb, TheAdjustmentShareOfBothCredits) {
  struct Caso {
    int year, tno, days, fromJuly;
    const char *income, *lavDip, *extra, *credit, *extraShare;
  } cases[] = {
      {2020, 1, 365, 184, "30000", "1500", "565.7143", "2065.71", "565.71"},
      {2020, 1, 365, 92, "30000", "1500", "565.7143", "1782.86", "282.86"}, // half the period from July
      {2021, 1, 200, 0, "30000", "1500", "1131.4286", "1441.88", "619.96"},
      // The yearly minimum of incomes up to 8,000: 690, or 1,380 for fixed-term staff.
      {2021, 1, 100, 0, "6000", "1880", "0", "690", "0"},
      {2021, 8, 100, 0, "6000", "1880", "0", "1380", "0"},
      {2021, 2, 100, 0, "6000", "1880", "0", "1380", "0"},
      // A supply teacher (fixed term) leaving on 30 June 2025 with 7,086.30: 1,955 x 181
      // / 365 = 969.4657 -> 969.47, below the fixed-term minimum: 1,380.00. Her net tax
      // 7,086.30 x 23 % = 1,629.85 - 1,380.00 = 249.85 (690 would give 660.38).
      {2025, 2, 181, 0, "7086.30", "1955", "0", "1380", "0"},
      {2025, 1, 181, 0, "7086.30", "1955", "0", "969.47", "0"},
      {2021, 1, 365, 0, "6000", "1880", "0", "1880", "0"},
  };
  for (const Caso &c : cases) {
    TZunCalcolaAnno2020 &r = Regole(c.year);
    auto person = riga({{"ITNOID", c.tno}});
    auto deductions = detrazioni(c.lavDip, c.extra);
    auto adj = riga({{"FCONGGIORNI", QVariant::fromValue(Currency::fromInt(c.days))},
                     {"ICONGGIORNI_PART", c.fromJuly},
                     {"FCONGREDDITOCOMP", QVariant::fromValue(E(c.income))},
                     {"FCONGIMPLAVDIP", QVariant::fromValue(Currency())},
                     {"FCONGIMPLAVAGG", QVariant::fromValue(Currency())}});
    r.CalcDetrazioneLavDipCong(*person, *deductions, *adj);
    EXPECT_EQ(val(*adj, "FCONGIMPLAVDIP"), E(c.credit)) << c.year << " " << c.days << " " << c.income;
    EXPECT_EQ(val(*deductions, "FADETIMPLAVDIP"), E(c.credit)) << c.year << " " << c.days << " " << c.income;
    EXPECT_EQ(val(*adj, "FCONGIMPLAVAGG"), E(c.extraShare)) << c.year << " " << c.days << " " << c.income;
  }
}

TEST_F(DaLuglioDb, DaysOfTheAdjustmentWithThoseFromJuly) {
  SetAnno(2020);
  AddTipoCompenso(kCotStip, 10001, QStringLiteral("Stipendio"));
  for (int month = 1; month <= 11; ++month)
    AddRegistrazione(month, kCotStip, 1, kDemoAcom, 30);
  auto person = riga({{"IACOMID", kDemoAcom},
                      {"ITNOID", 1},
                      {"FACOMREDDITOCOMP", QVariant::fromValue(E("12000"))},
                      {"FACOMONERIDEDUC", QVariant::fromValue(E("100"))},
                      {"FACOMCREDITOIMP", QVariant::fromValue(E("50"))}});
  auto adjustment = [](int previous, int previousFromJuly) {
    return riga({{"ICONGGIORNI_P", previous},
                 {"ICONGGIORNI_PART_P", previousFromJuly},
                 {"FCONGGIORNI", QVariant::fromValue(Currency())},
                 {"ICONGGIORNI_PART", 0},
                 {"FCONGIMPONIBILE", QVariant::fromValue(E("10000"))},
                 {"FCONGIMPONIBILE_P", QVariant::fromValue(E("5000"))},
                 {"FCONGIMPONIBILE_T", QVariant::fromValue(Currency())},
                 {"FCONGREDDITOCOMP", QVariant::fromValue(Currency())},
                 {"FCONGONERIDEDUC", QVariant::fromValue(Currency())},
                 {"FCONGCREDITOIMP", QVariant::fromValue(Currency())}});
  };
  auto deductions = riga({{"FADETIMPLAVDIP", QVariant::fromValue(Currency())}});
  TZqQueryCollection q;

  // December: eleven months registered (335 calendar days of the leap year, 153 from July) and its own 31.
  auto var = riga({{"IVARMID", 0}, {"IMESID", 12}, {"IVARMGIORNI", 30}, {"ICOTID", kCotStip}});
  auto adj = adjustment(0, 0);
  CalcolaAnnoCorrente->CalcImponibileCong(*person, *deductions, *adj, nullptr, var.get(), q);
  EXPECT_EQ(val(*adj, "FCONGGIORNI"), E("365")); // a year counts 365 days at most
  EXPECT_EQ(adj->FieldByName(QStringLiteral("ICONGGIORNI_PART"))->AsInteger(), 184);
  EXPECT_EQ(val(*adj, "FCONGIMPONIBILE_T"), E("15000"));
  EXPECT_EQ(val(*adj, "FCONGREDDITOCOMP"), E("15000"));
  EXPECT_EQ(val(*adj, "FCONGONERIDEDUC"), E("100"));
  EXPECT_EQ(val(*adj, "FCONGCREDITOIMP"), E("50"));

  // A June adjustment: the days of January-June, none from July; the previous employer's days added.
  auto june = riga({{"IVARMID", 0}, {"IMESID", 6}, {"IVARMGIORNI", 30}, {"ICOTID", kCotStip}});
  adj = adjustment(20, 5);
  CalcolaAnnoCorrente->CalcImponibileCong(*person, *deductions, *adj, nullptr, june.get(), q);
  EXPECT_EQ(val(*adj, "FCONGGIORNI"), E("202")); // 20 + 152 (January-May) + 30 (June)
  EXPECT_EQ(adj->FieldByName(QStringLiteral("ICONGGIORNI_PART"))->AsInteger(), 5);

  // A collaborator: the contract's days, and those from July within the contract.
  auto coll = riga({{"IACOMID", kDemoAcom},
                    {"ITNOID", 11},
                    {"IACOMDURATARAPP", 200},
                    {"DACOMINIRAPP", QDate(2020, 9, 10)},
                    {"DACOMFINERAPP", QDate(2020, 12, 31)},
                    {"FACOMREDDITOCOMP", QVariant::fromValue(E("20000"))},
                    {"FACOMONERIDEDUC", QVariant::fromValue(E("0"))},
                    {"FACOMCREDITOIMP", QVariant::fromValue(E("0"))}});
  adj = adjustment(30, 10);
  CalcolaAnnoCorrente->CalcImponibileCong(*coll, *deductions, *adj, nullptr, var.get(), q);
  EXPECT_EQ(val(*adj, "FCONGGIORNI"), E("230"));
  EXPECT_EQ(adj->FieldByName(QStringLiteral("ICONGGIORNI_PART"))->AsInteger(), 123); // 10 + 113
  EXPECT_EQ(val(*adj, "FCONGREDDITOCOMP"), E("20000"));                              // the declared income is higher

  // 2021 has no days from July.
  SetAnno(2021);
  adj = adjustment(30, 10);
  CalcolaAnnoCorrente->CalcImponibileCong(*coll, *deductions, *adj, nullptr, var.get(), q);
  EXPECT_EQ(val(*adj, "FCONGGIORNI"), E("230"));
  EXPECT_EQ(adj->FieldByName(QStringLiteral("ICONGGIORNI_PART"))->AsInteger(), 0);
}

TEST_F(DaLuglioDb, CollaboratorsPaymentsBeforeJuly2020) {
  SetAnno(2020);
  AddTipoCompenso(kCotColl, 11000, QStringLiteral("Collaborazioni"));
  for (int month : {3, 5, 8})
    AddRegistrazione(month, kCotColl, 1, kDemoAcom, 30);
  auto *r = dynamic_cast<TZunCalcolaAnno2020 *>(CalcolaAnnoCorrente);
  ASSERT_NE(r, nullptr);
  auto person = riga({{"IACOMID", kDemoAcom}, {"ITNOID", 11}, {"IACOMNUMPAGHE", 12}, {"IACOMDURATARAPP", 365}});
  auto var = riga({{"IVARMID", 0}, {"IMESID", 9}, {"ICOTID", kCotColl}});
  TZqQueryCollection q;
  EXPECT_EQ(r->GetNumPagateCollNoNBI(q, *person, *var), 2);
  // The share of the period: the 184 days over the 10 payments left.
  EXPECT_NEAR(r->GetQuotaPeriodoTI(q, *person, *var), 184.0 / 10 / 184, 1e-12);
  EXPECT_EQ(dialogs.proposed, QList<int>{10});
}

} // namespace

} // namespace detrazioni_da_luglio_test
