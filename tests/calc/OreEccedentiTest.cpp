// Hourly rate of extra hours: a fraction of the monthly salary or an amount of
// the extra-hours table, chosen by the user when the table offers several.
#include "CalcTestSupport.h"
#include "ZqQuery.h"
#include "ZunMOreEccedenti.h"
#include "zunCCCNL.h"
#include "zunCDialoghiCalcolo.h"

namespace ore_eccedenti_test {

using namespace calctest;

namespace {

TEST(TariffaOraria, FractionOfTheMonthlySalary) {
  struct Case {
    int num, den;
    double magg;
    bool iis;
    const char *iisAmount, *salary, *rate;
  } cases[] = {
      {1, 156, 0, true, "500", "2000", "16.03"},   // 2500 / 156 = 16.0256
      {1, 156, 1.1, true, "500", "2000", "17.63"}, // 16.0256 x 1.1 = 17.6282
      {1, 156, 0, false, "500", "2000", "12.82"},  // 2000 / 156 = 12.8205
      {6, 130, 0, true, "0", "1950", "90"},        // 1950 x 6 / 130
      {1, 0, 0, true, "500", "2000", "0"},         // no denominator: no rate
  };
  for (const auto &c : cases)
    EXPECT_EQ(TdmZunOreEccedenti::CalcTariffa(c.num, c.den, c.magg, c.iis, E(c.iisAmount), E(c.salary)), E(c.rate))
        << c.num << "/" << c.den << " x " << c.magg;
}

// The user's answers to the choice of an hourly amount.
class ScriptedDialogs : public TzunDialoghiCalcolo {
public:
  int ScegliImportoOrario(TZqClientDataSet &amounts) override {
    offered.clear();
    for (amounts.First(); !amounts.Eof(); amounts.Next())
      offered << amounts.FieldByName(QStringLiteral("FOETBIMPORTO"))->AsCurrency();
    return answer;
  }
  void MostraOreEccedentiNonCattedra(int, double, double, double, double, double, double) override {}
  void ChiediNumeroLiquidazioni(const QString &, int &) override {}
  int answer = 0;
  QList<Currency> offered;
};

class OreEccedentiDb : public CalcDbTest {
protected:
  void SetUp() override {
    CalcDbTest::SetUp();
    m_previous = zunSetDialoghiCalcolo(&dialogs);
    // Item 10004, from the table: two columns for every qualification, one for qualification 5.
    // The seeded parameter set of the item, turned into an amount table.
    Exec(QStringLiteral("UPDATE TOEPA_PARAMOREECC SET IOEPAID = 1000000, IOEPATIPO = 0 WHERE ICOMRID = 10004"));
    Exec(QStringLiteral(
        "INSERT INTO TOECO_COLOREECC (IOECOID, IOEPAID, SOECOLDESC) VALUES (1000000, 1000000, 'Diurne')"));
    Exec(QStringLiteral(
        "INSERT INTO TOECO_COLOREECC (IOECOID, IOEPAID, SOECOLDESC) VALUES (1000001, 1000000, 'Festive')"));
    Exec(QStringLiteral("INSERT INTO TOETB_TABOREECC (IOETBID, IOECOID, IQARID, FOETBIMPORTO, DOETBINIZIOVALIDITA, "
                        "DOETBFINEVALIDITA) VALUES (1000000, 1000000, NULL, 18.50, '2025-01-01', NULL)"));
    Exec(QStringLiteral("INSERT INTO TOETB_TABOREECC (IOETBID, IOECOID, IQARID, FOETBIMPORTO, DOETBINIZIOVALIDITA, "
                        "DOETBFINEVALIDITA) VALUES (1000001, 1000001, NULL, 21.00, '2025-01-01', NULL)"));
    Exec(QStringLiteral("INSERT INTO TOETB_TABOREECC (IOETBID, IOECOID, IQARID, FOETBIMPORTO) "
                        "VALUES (1000002, 1000000, 5, 14.25)"));
  }
  void TearDown() override {
    zunSetDialoghiCalcolo(m_previous);
    CCNLCorrente->SetTabellaScelta(0);
    CalcDbTest::TearDown();
  }
  std::unique_ptr<TZqClientDataSet> voce(int qualification) {
    return riga({{"ICOMRID", 10004},
                 {"IACOMID", kDemoAcom},
                 {"IMESID", 3},
                 {"IQARID", qualification},
                 {"FVACRIMPORTOORARIO", QVariant::fromValue(E("1"))}});
  }
  Currency rate(TZqClientDataSet &row) { return row.FieldByName(QStringLiteral("FVACRIMPORTOORARIO"))->AsCurrency(); }

  ScriptedDialogs dialogs;
  TzunDialoghiCalcolo *m_previous = nullptr;
};

TEST_F(OreEccedentiDb, AmountOfTheQualificationOrTheUsersChoice) {
  auto own = voce(5); // the qualification's own row, without asking
  dialogs.answer = -1;
  EXPECT_EQ(dmZunOreEccedenti()->CalcImportoOrario(*own), QString());
  EXPECT_EQ(rate(*own), E("14.25"));
  EXPECT_TRUE(dialogs.offered.isEmpty());

  auto row = voce(3); // no row of its own: the rows for every qualification, two of them
  dialogs.answer = 1000001;
  dmZunOreEccedenti()->CalcImportoOrario(*row, QDate(2025, 3, 1));
  EXPECT_EQ(dialogs.offered, (QList<Currency>{E("18.50"), E("21.00")}));
  EXPECT_EQ(rate(*row), E("21"));

  auto cancelled = voce(3);
  dialogs.answer = 0; // Cancel leaves the hourly amount as it was, without a word
  EXPECT_EQ(dmZunOreEccedenti()->CalcImportoOrario(*cancelled, QDate(2025, 3, 1)), QString());
  EXPECT_EQ(rate(*cancelled), E("1"));

  auto old = voce(3); // before every row's validity: no amount, nothing set
  dialogs.answer = 1000001;
  dialogs.offered.clear();
  // The office is told why nothing is proposed: no amount at that date.
  EXPECT_EQ(
      dmZunOreEccedenti()->CalcImportoOrario(*old, QDate(2024, 12, 1)),
      QStringLiteral("Nessuna tariffa oraria da proporre: la tabella delle ore eccedenti della voce non ha importi "
                     "per la qualifica della persona validi al 01/12/2024."));
  EXPECT_EQ(rate(*old), E("1"));
  EXPECT_TRUE(dialogs.offered.isEmpty());
  // A qualification with no amount of its own, and none for every qualification.
  Exec(QStringLiteral("DELETE FROM TOETB_TABOREECC WHERE IQARID IS NULL"));
  auto none = voce(3);
  EXPECT_EQ(
      dmZunOreEccedenti()->CalcImportoOrario(*none),
      QStringLiteral("Nessuna tariffa oraria da proporre: la tabella delle ore eccedenti della voce non ha importi "
                     "per la qualifica della persona."));
  // An item without extra-hours parameters at all.
  auto senza = riga({{"ICOMRID", 10001},
                     {"IACOMID", kDemoAcom},
                     {"IMESID", 3},
                     {"IQARID", 3},
                     {"FVACRIMPORTOORARIO", QVariant::fromValue(E("1"))}});
  EXPECT_EQ(dmZunOreEccedenti()->CalcImportoOrario(*senza, QDate(2025, 3, 1)),
            QStringLiteral("Nessuna tariffa oraria da proporre: la voce non ha parametri delle ore eccedenti validi al "
                           "01/03/2025."));
  EXPECT_EQ(rate(*none), E("1"));
}

TEST_F(OreEccedentiDb, FractionOfTheInitialSalaryOfTheScale) {
  Exec(QStringLiteral("INSERT INTO TOEPA_PARAMOREECC (IOEPAID, ICOMRID, IOEPATIPO, IOEPANUM, IOEPADEN, FOEPAMAGG, "
                      "LOEPAINIZIALE, LOEPACOMPRENDIIIS) VALUES (1000001, 10014, 1, 1, 156, 1.1, 1, 1)"));
  Exec(QStringLiteral(
      "INSERT INTO TCCNT_CCNLTABELLE (ICCNTID, SCCNTDESC, DSTART) VALUES (1000000, 'CCNL', '2025-01-01')"));
  int col = 1000000;
  for (auto [item, from, amount] : {std::tuple{10001, 0, "24000"}, {10001, 9, "27000"}, {10002, 0, "6000"}}) {
    Exec(QStringLiteral("INSERT INTO TCCNA_CCNLCOLONNE (ICCNAID, ICCNTID, ICOMRID, ICCNAANZIANITADA, ICCNAANZIANITAA) "
                        "VALUES (%1, 1000000, %2, %3, 99)")
             .arg(col)
             .arg(item)
             .arg(from));
    Exec(QStringLiteral("INSERT INTO TCCNL_CCNLIMPORTI (ICCNLID, ICCNAID, IQARID, FCCNLIMPORTO) VALUES (%1, %1, 3, %2)")
             .arg(col)
             .arg(QString::fromLatin1(amount)));
    ++col;
  }
  CCNLCorrente->SetMeseAnno(3, 2025);
  auto row = riga({{"ICOMRID", 10014},
                   {"IACOMID", kDemoAcom},
                   {"IMESID", 3},
                   {"IQARID", 3},
                   {"FVACRIMPORTOORARIO", QVariant::fromValue(E("0"))}});
  EXPECT_EQ(dmZunOreEccedenti()->CalcImportoOrario(*row), QString());
  // Initial salary 24000 / 12 = 2000.00, IIS 6000 / 12 = 500.00: 2500 / 156 x 1.1 = 17.63.
  EXPECT_EQ(row->FieldByName(QStringLiteral("FVACRIMPORTOORARIO"))->AsCurrency(), E("17.63"));
  EXPECT_EQ(dmZunOreEccedenti()->CalcTariffaOraria(10014, E("500"), E("2000")), E("17.63"));
  EXPECT_EQ(dmZunOreEccedenti()->CalcTariffaOraria(99999, E("500"), E("2000")), E("0")); // no parameters
  // A qualification the scale does not know: no salary, and the office is told so.
  auto other = riga({{"ICOMRID", 10014},
                     {"IACOMID", kDemoAcom},
                     {"IMESID", 3},
                     {"IQARID", 7},
                     {"FVACRIMPORTOORARIO", QVariant::fromValue(E("0"))}});
  EXPECT_EQ(dmZunOreEccedenti()->CalcImportoOrario(*other),
            QStringLiteral("Nessuna tariffa oraria da proporre: la tabella CCNL in uso non ha lo stipendio iniziale "
                           "della qualifica della persona."));
}

} // namespace

} // namespace ore_eccedenti_test
