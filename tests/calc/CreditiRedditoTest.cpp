// The income credit of 2014-2019 and the trattamento integrativo from July
// 2020: the amounts by income, days and year worked out by hand from the law
// (DL 66/2014, L. 190/2014, L. 205/2017, DL 3/2020, L. 234/2021, D.Lgs.
// 216/2023), the item row written for a payment, and the collaborator's
// payments confirmed by the user.
#include "CalcTestSupport.h"
#include "MevCExcept.h"
#include "MevCRitenute.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "zunCDialoghiCalcolo.h"
#include "zunUCalcoliAnnoClassi.h"

namespace crediti_reddito_test {

using namespace calctest;

namespace {

constexpr int kCotStip = 1000101;
constexpr int kCotColl = 1000111;

// The user's answer to "Bonus Irpef": what was proposed, and the number typed.
class RispostaLiquidazioni : public TzunDialoghiCalcolo {
public:
  int ScegliImportoOrario(TZqClientDataSet &) override { return 0; }
  void MostraOreEccedentiNonCattedra(int, double, double, double, double, double, double) override {}
  void ChiediNumeroLiquidazioni(const QString &person, int &payments) override {
    asked << person;
    proposed << payments;
    if (answer > 0)
      payments = answer;
  }
  int answer = 0;
  QStringList asked;
  QList<int> proposed;
};

// One payment: the person, the IRPEF withheld, the employment credit of the payment.
struct Pagamento {
  int tno = 1;
  int month = 3;
  int days = 30; // IVARMGIORNI
  const char *income = "20000";
  const char *irpef = "300";
  const char *lavDip = "100";
  int excluded = 0;
  int kind = 1; // IVARMRIRPID
};

class CreditiDb : public CalcDbTest {
protected:
  void SetUp() override {
    CalcDbTest::SetUp();
    m_previous = zunSetDialoghiCalcolo(&dialogs);
  }
  void TearDown() override {
    zunSetDialoghiCalcolo(m_previous);
    CalcDbTest::TearDown();
  }

  std::unique_ptr<TZqClientDataSet> persona(const Pagamento &p) {
    return riga({{"IACOMID", kDemoAcom},
                 {"ITNOID", p.tno},
                 {"IACOMBONUS66ECC", p.excluded},
                 {"FACOMREDDITOCOMP", QVariant::fromValue(E(p.income))},
                 {"IACOMNUMPAGHE", 12},
                 {"IACOMDURATARAPP", 365},
                 {"SANACAGCODE", QStringLiteral("0000000042")},
                 {"SANACOGNOME", QStringLiteral("Rossi")},
                 {"SANANOME", QStringLiteral("Anna")}});
  }
  static std::unique_ptr<TZqClientDataSet> variazione(const Pagamento &p, int varmId = 0, int cosId = 10001,
                                                      int cotId = kCotStip) {
    return riga({{"IVARMID", varmId},
                 {"IMESID", p.month},
                 {"ICOTID", cotId},
                 {"ICOSID", cosId},
                 {"IVARMGIORNI", p.days},
                 {"IVARMRIRPID", p.kind}});
  }
  static std::unique_ptr<TZqClientDataSet> ritenute(const Pagamento &p) {
    auto lines = righe();
    addRiga(*lines, RICE_COD_IRPEF);
    lines->Edit();
    lines->FieldByName(QStringLiteral("FVARRRITDIP"))->SetAsCurrency(E(p.irpef));
    lines->Post();
    return lines;
  }
  static std::unique_ptr<TZqClientDataSet> voci() {
    return tabella({{"ICOMRID", TZqFieldType::Integer},
                    {"IVACRUSERCODE", TZqFieldType::Integer},
                    {"LVACRASSOGGETTATO", TZqFieldType::Integer},
                    {"FVACRLORDO", TZqFieldType::Currency},
                    {"FVACRLORDOINTERO", TZqFieldType::Currency}});
  }
  static Currency voce(TZqClientDataSet &items, int item) {
    for (items.First(); !items.Eof(); items.Next())
      if (items.FieldByName(QStringLiteral("ICOMRID"))->AsInteger() == item)
        return items.FieldByName(QStringLiteral("FVACRLORDO"))->AsCurrency();
    return E("-1"); // no row
  }

  // The credit of a payment built without a stored variation; `item` gets the item row's amount (-1 when none).
  Currency credito(const Pagamento &p, Currency *item = nullptr) {
    auto person = persona(p);
    auto var = variazione(p);
    auto lines = ritenute(p);
    auto deductions = riga({{"FADETIMPLAVDIP", QVariant::fromValue(E(p.lavDip))}});
    auto items = voci();
    TZqQueryCollection q;
    const Currency c = CalcolaAnnoCorrente->CalcBonusIrpef(q, *deductions, *person, *var, *items, *lines, nullptr);
    if (item)
      *item = voce(*items, p.tno == 11 ? 11069 : 10069);
    return c;
  }

  // The credit of a year-end adjustment row.
  static Currency conguaglio(int days, int daysFromJuly, const char *income, const char *gross, const char *lavDip,
                             const char *spouse = "0") {
    auto adj = riga({{"FCONGGIORNI", QVariant::fromValue(Currency::fromInt(days))},
                     {"ICONGGIORNI_PART", daysFromJuly},
                     {"FCONGREDDITOCOMP", QVariant::fromValue(E(income))},
                     {"FCONGRITLORDA", QVariant::fromValue(E(gross))},
                     {"FCONGIMPLAVDIP", QVariant::fromValue(E(lavDip))},
                     {"FCONGIMPCONCAR", QVariant::fromValue(E(spouse))},
                     {"FCONGIMPFIGLICAR", QVariant::fromValue(E("0"))},
                     {"FCONGIMPALTRICAR", QVariant::fromValue(E("0"))}});
    Pagamento p;
    p.kind = 2;
    p.month = 12;
    auto person = riga({{"IACOMID", kDemoAcom}, {"ITNOID", 1}, {"IACOMBONUS66ECC", 0}});
    auto var = variazione(p);
    auto lines = righe();
    auto deductions = riga({{"FADETIMPLAVDIP", QVariant::fromValue(E("0"))}});
    auto items = voci();
    TZqQueryCollection q;
    return CalcolaAnnoCorrente->CalcBonusIrpef(q, *deductions, *person, *var, *items, *lines, adj.get());
  }

  void AddVariazioneStipendio(int varmId, int month) {
    AddTipoCompenso(kCotStip, 10001, QStringLiteral("Stipendio"));
    Exec(QStringLiteral("INSERT INTO TCORM_TIPOCOMPRIGHE (ICORMID, ICOTID, ICOMRID) VALUES (1000000, %1, 10069)")
             .arg(kCotStip));
    Exec(QStringLiteral("INSERT INTO TVARM_VARIAZIONI (IVARMID, IACOMID, IANFID, IMESID, ICOTID, ICOSID) "
                        "VALUES (%1, %2, %3, %4, %5, 10001)")
             .arg(varmId)
             .arg(kDemoAcom)
             .arg(Value(QStringLiteral("SELECT IANFID FROM TANF_ANNIFINANZ WHERE IANFVALORE = %1")
                            .arg(CalcolaAnnoCorrente->Anno()))
                      .toInt())
             .arg(month)
             .arg(kCotStip));
  }

  RispostaLiquidazioni dialogs;
  TzunDialoghiCalcolo *m_previous = nullptr;
};

// ---- the income credit of 2014-2019

TEST_F(CreditiDb, IncomeCreditOfAPaymentByYearIncomeAndDays) {
  struct Caso {
    int year;
    Pagamento p;
    const char *credit;
  } cases[] = {
      // 2014: 640 euro over the 214 days from June to December; reduced by (26,000 - R) / 2,000 above 24,000.
      {2014, {.month = 6, .income = "20000"}, "89.72"},              // 30 x 640 / 214
      {2014, {.month = 6, .income = "24000"}, "89.72"},              // still the full credit
      {2014, {.month = 6, .income = "25000"}, "44.86"},              // 640 x 1,000 / 2,000 = 320; x 30 / 214
      {2014, {.month = 6, .income = "26000"}, "0"},                  // the credit has run out
      {2014, {.month = 5, .income = "20000"}, "0"},                  // May is paid without it
      {2014, {.month = 12, .days = 31, .income = "20000"}, "92.71"}, // 31 x 640 / 214
      // 2015: 960 euro a year on the days of the payment (March: 31 calendar days).
      {2015, {.month = 3, .income = "20000"}, "81.53"}, // 31 x 960 / 365
      {2016, {.month = 4, .income = "25000"}, "39.45"}, // 960 x 1,000 / 2,000 = 480; x 30 / 365
      // 2018: thresholds 24,600 and 26,600.
      {2018, {.month = 4, .income = "24600"}, "78.90"}, // 30 x 960 / 365
      {2018, {.month = 4, .income = "25600"}, "39.45"}, // 480 x 30 / 365
      {2018, {.month = 4, .income = "26600"}, "0"},
      {2019, {.month = 4, .income = "26000"}, "23.67"}, // 960 x 600 / 2,000 = 288; x 30 / 365
      // Nothing when the tax does not exceed the employment credit, for the excluded, the
      // self-employed, or a variation whose IRPEF kind leaves the credit to the adjustment.
      {2015, {.month = 3, .irpef = "100", .lavDip = "100"}, "0"},
      {2015, {.month = 3, .excluded = 1}, "0"},
      {2015, {.tno = 10, .month = 3}, "0"},
      {2015, {.month = 3, .kind = 2}, "0"},
      {2015, {.tno = 8, .month = 3}, "81.53"}, // a temporary substitute gets it like everybody
      {2013, {.month = 6}, "0"},               // no credit before 2014
  };
  for (const Caso &c : cases) {
    SetAnno(c.year);
    Currency item;
    EXPECT_EQ(credito(c.p, &item), E(c.credit)) << c.year << " R " << c.p.income << " month " << c.p.month;
    // The payment carries the item row exactly when a credit is due.
    EXPECT_EQ(item, E(c.credit).isZero() ? E("-1") : E(c.credit)) << c.year << " R " << c.p.income;
  }
}

TEST_F(CreditiDb, IncomeCreditOfTheAdjustmentOnItsDays) {
  struct Caso {
    int year;
    int days;
    const char *income, *gross, *lavDip, *credit;
  } cases[] = {
      {2015, 365, "20000", "3000", "1500", "960"},    {2015, 365, "25000", "3000", "1500", "480"},
      {2015, 200, "20000", "3000", "1500", "526.03"}, // 200 x 960 / 365
      {2018, 365, "24600", "3000", "1500", "960"},    {2018, 365, "25600", "3000", "1500", "480"},
      {2018, 365, "20000", "1500", "1500", "0"}, // no net tax
      {2014, 365, "20000", "3000", "1500", "640"},
  };
  for (const Caso &c : cases) {
    SetAnno(c.year);
    EXPECT_EQ(conguaglio(c.days, 0, c.income, c.gross, c.lavDip), E(c.credit)) << c.year << " " << c.income;
  }
}

TEST_F(CreditiDb, ASubstituteOf2014CountsMayInJune) {
  SetAnno(2014);
  AddTipoCompenso(kCotStip, 10001, QStringLiteral("Stipendio"));
  AddRegistrazione(5, kCotStip, 1, kDemoAcom, 31); // May paid without the credit
  // June: its 30 days plus May's 31, over the year's 365 days.
  EXPECT_EQ(credito({.tno = 8, .month = 6, .income = "20000"}), E("106.96")); // 61 x 640 / 365
  // A permanent employee gets June alone over the 214 days.
  EXPECT_EQ(credito({.tno = 1, .month = 6, .income = "20000"}), E("89.72"));
}

TEST_F(CreditiDb, AStoredVariationGetsTheItemRowOnce) {
  SetAnno(2015);
  AddVariazioneStipendio(1000000, 3);
  Pagamento p{.month = 3, .income = "20000"};
  auto person = persona(p);
  auto var = variazione(p, 1000000);
  auto lines = ritenute(p);
  auto deductions = riga({{"FADETIMPLAVDIP", QVariant::fromValue(E(p.lavDip))}});
  auto items = voci();
  TZqQueryCollection q;
  EXPECT_EQ(CalcolaAnnoCorrente->CalcBonusIrpef(q, *deductions, *person, *var, *items, *lines, nullptr), E("81.53"));
  const QString amount =
      QStringLiteral("SELECT FVACRLORDO FROM TVACR_VARCOMPRIGHE WHERE IVARMID = 1000000 AND ICOMRID = 10069");
  EXPECT_EQ(Currency::fromVariant(Value(amount)), E("81.53"));
  EXPECT_EQ(items->RecordCount(), 0); // the stored variation's rows are in the database
  // A credit item that already holds an amount is left as it is.
  EXPECT_EQ(CalcolaAnnoCorrente->CalcBonusIrpef(q, *deductions, *person, *var, *items, *lines, nullptr), E("0"));
  EXPECT_EQ(Currency::fromVariant(Value(amount)), E("81.53"));
  EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM TVACR_VARCOMPRIGHE WHERE IVARMID = 1000000")).toInt(), 1);
}

// A payment type without the credit's item refuses the payment, naming the
// credit as the month knows it: the income credit of DL 66/2014 ("Bonus
// Irpef") to June 2020, the trattamento integrativo of DL 3/2020, which took
// its place, from July 2020.
TEST_F(CreditiDb, ATypeWithoutTheCreditItemNamesTheMonthsCredit) {
  const struct {
    int year, month;
    const char *credit;
  } cases[] = {{2015, 3, "Bonus Irpef"},
               {2020, 6, "Bonus Irpef"},
               {2020, 7, "trattamento integrativo"},
               {2021, 3, "trattamento integrativo"}};
  int next = 0;
  for (const auto &c : cases) {
    SetAnno(c.year);
    const int cot = 1900100 + next;
    const int varm = 1900100 + next++;
    AddTipoCompenso(cot, 10001, QStringLiteral("Stipendio senza credito %1").arg(next));
    Exec(QStringLiteral("INSERT INTO TVARM_VARIAZIONI (IVARMID, IACOMID, IANFID, IMESID, ICOTID, ICOSID) "
                        "VALUES (%1, %2, %3, %4, %5, 10001)")
             .arg(varm)
             .arg(kDemoAcom)
             .arg(c.year - 1969)
             .arg(c.month)
             .arg(cot));
    Pagamento p{.month = c.month, .income = "20000"};
    auto person = persona(p);
    auto var = variazione(p, varm, 10001, cot);
    auto lines = ritenute(p);
    auto deductions = riga({{"FADETIMPLAVDIP", QVariant::fromValue(E(p.lavDip))}});
    auto items = voci();
    TZqQueryCollection q;
    try {
      CalcolaAnnoCorrente->CalcBonusIrpef(q, *deductions, *person, *var, *items, *lines, nullptr);
      ADD_FAILURE() << c.year << "/" << c.month << ": not refused";
    } catch (const EMevCalcola &e) {
      EXPECT_EQ(e.message(), QStringLiteral("Voce del cedolino 10069 (%1) non prevista dal tipo di compenso %2.")
                                 .arg(QString::fromLatin1(c.credit))
                                 .arg(cot))
          << c.year << "/" << c.month;
    }
  }
}

TEST_F(CreditiDb, ACollaboratorConfirmsThePaymentsLeft) {
  SetAnno(2015);
  AddTipoCompenso(kCotColl, 11000, QStringLiteral("Collaborazioni"));
  // Five payments of the contract already made without the credit.
  for (int month = 1; month <= 5; ++month)
    AddRegistrazione(month, kCotColl, 1, kDemoAcom, 30);
  Pagamento p{.tno = 11, .month = 6, .income = "20000"};
  auto person = persona(p);
  auto var = variazione(p, 0, 11000, kCotColl);
  auto lines = ritenute(p);
  auto deductions = riga({{"FADETIMPLAVDIP", QVariant::fromValue(E(p.lavDip))}});
  auto items = voci();
  TZqQueryCollection q;
  dialogs.answer = 6;
  // The year's 960 euro (a 365-day contract) spread over the six payments the user typed.
  EXPECT_EQ(CalcolaAnnoCorrente->CalcBonusIrpef(q, *deductions, *person, *var, *items, *lines, nullptr), E("160"));
  EXPECT_EQ(dialogs.proposed, QList<int>{7}); // 12 payments, 5 made
  EXPECT_EQ(dialogs.asked, QStringList{QStringLiteral("42 - Rossi Anna")});
  EXPECT_EQ(voce(*items, 11069), E("160"));

  // A contract without days gets nothing and nobody is asked.
  person->Edit();
  person->FieldByName(QStringLiteral("IACOMDURATARAPP"))->SetAsInteger(0);
  person->Post();
  EXPECT_EQ(CalcolaAnnoCorrente->CalcBonusIrpef(q, *deductions, *person, *var, *items, *lines, nullptr), E("0"));
  EXPECT_EQ(dialogs.proposed.size(), 1);

  // A contract without the number of payments cannot be spread.
  person->Edit();
  person->FieldByName(QStringLiteral("IACOMDURATARAPP"))->SetAsInteger(365);
  person->FieldByName(QStringLiteral("IACOMNUMPAGHE"))->Clear();
  person->Post();
  try {
    CalcolaAnnoCorrente->CalcBonusIrpef(q, *deductions, *person, *var, *items, *lines, nullptr);
    ADD_FAILURE() << "no error";
  } catch (const EMevCalcola &e) {
    EXPECT_EQ(e.message(), QStringLiteral("Numero di paghe non specificato"));
  }
  EXPECT_EQ(voce(*items, 11069), E("160")); // nothing written
}

// ---- the trattamento integrativo of a payment

TEST_F(CreditiDb, TrattamentoIntegrativoOfAPaymentByYear) {
  struct Caso {
    int year;
    Pagamento p;
    const char *credit;
  } cases[] = {
      // 2020: January-June keep the income credit of 960 euro; from July 600 euro over 184 days.
      {2020, {.month = 6, .income = "20000"}, "78.90"},  // 30 x 960 / 365
      {2020, {.month = 6, .income = "26000"}, "23.67"},  // 288 x 30 / 365
      {2020, {.month = 7, .income = "20000"}, "101.09"}, // 31 x 600 / 184
      {2020, {.month = 7, .income = "28000"}, "101.09"}, // the limit itself still gets it
      {2020, {.month = 7, .income = "28000.01"}, "0"},
      // 2021: 1,200 euro a year up to 28,000.
      {2021, {.month = 3, .income = "28000"}, "101.92"}, // 31 x 1,200 / 365
      {2021, {.month = 3, .income = "28000.01"}, "0"},
      // 2022 on: a payment carries it only up to 15,000; above, the adjustment weighs the credits.
      {2022, {.month = 3, .income = "15000"}, "101.92"},
      {2022, {.month = 3, .income = "15000.01"}, "0"},
      // 2024: the 75 euro increment (31 days: 6.37) does not count against the tax.
      {2023, {.month = 3, .income = "14000", .irpef = "150", .lavDip = "155"}, "0"},
      {2024, {.month = 3, .income = "14000", .irpef = "150", .lavDip = "155"}, "101.92"},
      {2024, {.month = 3, .income = "14000", .irpef = "150", .lavDip = "156.37"}, "0"},
      {2025, {.month = 3, .income = "14000", .irpef = "150", .lavDip = "155"}, "101.92"},
      // Nothing for the excluded, for the self-employed, for the adjustment's variation kind.
      {2021, {.month = 3, .excluded = 1}, "0"},
      {2021, {.tno = 14, .month = 3}, "0"},
      {2021, {.month = 3, .kind = 2}, "0"},
  };
  for (const Caso &c : cases) {
    SetAnno(c.year);
    Currency item;
    EXPECT_EQ(credito(c.p, &item), E(c.credit)) << c.year << " R " << c.p.income << " month " << c.p.month;
    EXPECT_EQ(item, E(c.credit).isZero() ? E("-1") : E(c.credit)) << c.year << " R " << c.p.income;
  }
}

TEST_F(CreditiDb, ACollaboratorOf2020GetsTheDaysFromJulyOfTheContract) {
  SetAnno(2020);
  Pagamento p{.tno = 11, .month = 10, .income = "20000"};
  auto *r = dynamic_cast<TZunCalcolaAnno2020 *>(CalcolaAnnoCorrente);
  ASSERT_NE(r, nullptr);
  // The contract's days from 1 July to 31 December 2020.
  struct Periodo {
    QDate from, to;
    int days;
  } periods[] = {{QDate(2020, 9, 10), QDate(2020, 12, 31), 113},
                 {QDate(2020, 3, 1), QDate(2021, 6, 30), 184},
                 {QDate(2020, 3, 1), QDate(2020, 6, 30), 0},
                 {QDate(), QDate(2020, 7, 31), 31}};
  for (const Periodo &c : periods) {
    auto row = tabella({{"DACOMINIRAPP", TZqFieldType::Date}, {"DACOMFINERAPP", TZqFieldType::Date}});
    row->Append();
    if (c.from.isValid()) // an open start stays empty
      row->FieldByName(QStringLiteral("DACOMINIRAPP"))->SetValue(c.from);
    row->FieldByName(QStringLiteral("DACOMFINERAPP"))->SetValue(c.to);
    row->Post();
    EXPECT_EQ(r->GetGiorniRapportoTI(*row), c.days) << c.days;
  }
  EXPECT_EQ(r->GetGiorniTrattIntegrativo(), 184);

  // 10 September - 31 December: 113 x 600 / 184 = 368.48 over the 4 payments of the contract.
  auto person = riga({{"IACOMID", kDemoAcom},
                      {"ITNOID", 11},
                      {"IACOMBONUS66ECC", 0},
                      {"FACOMREDDITOCOMP", QVariant::fromValue(E("20000"))},
                      {"IACOMNUMPAGHE", 12},
                      {"IACOMDURATARAPP", 113},
                      {"DACOMINIRAPP", QDate(2020, 9, 10)},
                      {"DACOMFINERAPP", QDate(2020, 12, 31)}});
  auto var = variazione(p, 0, 11000, kCotColl);
  auto lines = ritenute(p);
  auto deductions = riga({{"FADETIMPLAVDIP", QVariant::fromValue(E("10"))}});
  auto items = voci();
  TZqQueryCollection q;
  EXPECT_EQ(r->CalcBonusIrpef(q, *deductions, *person, *var, *items, *lines, nullptr), E("92.12"));
  EXPECT_EQ(dialogs.proposed, QList<int>{4}); // 113 x 12 / 365 = 3.7 payments
  EXPECT_EQ(voce(*items, 11069), E("92.12"));
}

// ---- the year-end adjustment from 2020

TEST_F(CreditiDb, TrattamentoIntegrativoOfTheAdjustment) {
  struct Caso {
    int year;
    int days, fromJuly;
    const char *income, *gross, *lavDip, *spouse, *credit;
  } cases[] = {
      // 2020: the first half's credit (480 euro on 181 days) plus 600 euro on the 184 days from July.
      {2020, 365, 184, "20000", "3000", "1500", "0", "1080"},
      {2020, 365, 184, "25600", "3000", "1500", "0", "840"}, // 480 x 1,000 / 2,000 + 600
      {2020, 365, 184, "27000", "3000", "1500", "0", "600"}, // no first-half credit above 26,600
      {2020, 365, 0, "20000", "3000", "1500", "0", "480"},   // worked only until June
      {2020, 92, 92, "20000", "3000", "1500", "0", "300"},   // from October: 92 x 600 / 184
      {2020, 365, 184, "28000.01", "3000", "1500", "0", "0"},
      {2020, 365, 184, "20000", "1500", "1500", "0", "0"}, // no net tax
      // 2021: 1,200 euro on the year's days up to 28,000.
      {2021, 365, 0, "28000", "3000", "1500", "0", "1200"},
      {2021, 200, 0, "20000", "3000", "1500", "0", "657.53"}, // 200 x 1,200 / 365
      {2021, 365, 0, "28000.01", "3000", "1500", "0", "0"},
      // 2022: up to 15,000 in full; up to 28,000 the credits in excess of the gross tax, up to 1,200.
      {2022, 365, 0, "14000", "2000", "1800", "0", "1200"},
      {2022, 365, 0, "20000", "2000", "1800", "500", "300"},
      {2022, 182, 0, "20000", "2000", "1800", "500", "149.59"}, // 300 x 182 / 365
      {2022, 365, 0, "20000", "2000", "1800", "150", "0"},      // the tax absorbs the credits
      {2022, 365, 0, "20000", "2000", "1800", "200", "0"},      // exactly absorbed
      {2022, 365, 0, "20000", "2000", "100", "3200", "1200"},   // an excess of 1,300: 1,200 at most
      {2022, 365, 0, "28000.01", "2000", "1800", "500", "0"},
      {2022, 365, 0, "14000", "1000", "1200", "0", "0"}, // no net tax
      // 2024: the 75 euro increment is left out of the net tax test.
      {2023, 365, 0, "14000", "1900", "1955", "0", "0"},
      {2024, 365, 0, "14000", "1900", "1955", "0", "1200"},
      {2024, 365, 0, "14000", "1900", "1975", "0", "0"},
  };
  for (const Caso &c : cases) {
    SetAnno(c.year);
    EXPECT_EQ(conguaglio(c.days, c.fromJuly, c.income, c.gross, c.lavDip, c.spouse), E(c.credit))
        << c.year << " R " << c.income << " days " << c.days;
  }
}

TEST(IncrementoDetrazione, SeventyFiveEuroProRataFrom2024) {
  struct Caso {
    int year, days;
    const char *amount;
  } cases[] = {{2023, 365, "0"}, {2024, 365, "75"}, {2024, 400, "75"},   {2024, 31, "6.37"},
               {2024, 0, "0"},   {2024, -5, "0"},   {2025, 181, "37.19"}};
  for (const Caso &c : cases)
    EXPECT_EQ(TZunCalcolaAnno::Create(c.year)->GetIncrementoDetrazioneLavDip(c.days), E(c.amount))
        << c.year << " " << c.days;
}

// ---- the ulteriore detrazione

class UlterioreDetrazioneDb : public CalcDbTest {
protected:
  // The seeded employment-credit brackets of the year, as the rules object keeps them.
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
};

TEST_F(UlterioreDetrazioneDb, BracketsOfTheYears) {
  struct Caso {
    int year, month;
    const char *income, *amount;
  } cases[] = {
      // 2020, July-December: 480 + 120 x (35,000 - R) / 7,000; then 480 x (40,000 - R) / 5,000.
      {2020, 7, "28000", "0"}, // not above 28,000: the trattamento integrativo's side
      {2020, 7, "28000.01", "599.9998"},
      {2020, 7, "30000", "565.7143"},
      {2020, 7, "35000", "480"},
      {2020, 7, "37500", "240"},
      {2020, 7, "40000", "0"},
      {2020, 6, "30000", "0"}, // none before July
      // 2021: 960 + 240 x (35,000 - R) / 7,000; then 960 x (40,000 - R) / 5,000.
      {2021, 3, "30000", "1131.4286"},
      {2021, 3, "35000", "960"},
      {2021, 3, "35000.01", "959.9981"},
      {2021, 3, "37500", "480"},
      {2021, 3, "40000.01", "0"},
      // 2022 on: the bracket's value only (the 65 euro of 25,000-35,000).
      {2022, 3, "30000", "65"},
      {2024, 3, "24000", "0"},
  };
  for (const Caso &c : cases) {
    TZunCalcolaAnno2020 &r = Regole(c.year);
    auto person = riga({{"IACOMBONUS66ECC", 0}});
    auto var = riga({{"IMESID", c.month}});
    auto deductions = riga({{"LADETLAVDIP", 1}});
    EXPECT_EQ(r.CalcUlterioreDetrazione(*deductions, *person, var.get(), E(c.income)), E(c.amount))
        << c.year << " R " << c.income;
  }
}

TEST_F(UlterioreDetrazioneDb, NoneWhenExcludedOrWithoutTheEmploymentCredit) {
  TZunCalcolaAnno2020 &r = Regole(2021);
  auto var = riga({{"IMESID", 3}});
  auto excluded = riga({{"IACOMBONUS66ECC", 1}});
  auto person = riga({{"IACOMBONUS66ECC", 0}});
  auto with = riga({{"LADETLAVDIP", 1}});
  auto without = riga({{"LADETLAVDIP", 0}});
  auto unset = tabella({{"LADETLAVDIP", TZqFieldType::Integer}});
  aggiungi(*unset, {});
  EXPECT_EQ(r.CalcUlterioreDetrazione(*with, *excluded, var.get(), E("30000")), E("0"));
  EXPECT_EQ(r.CalcUlterioreDetrazione(*without, *person, var.get(), E("30000")), E("0"));
  EXPECT_EQ(r.CalcUlterioreDetrazione(*unset, *person, var.get(), E("30000")), E("1131.4286"));
}

} // namespace

} // namespace crediti_reddito_test
