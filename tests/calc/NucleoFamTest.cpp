// Family allowance: the national table of the household, the amount for its
// income class and size, the corrections and the table in force for a month.
#include "CalcTestSupport.h"
#include "MevCExcept.h"
#include "zunUCalcNucleoFam.h"
#include "zunUCalcoliAnnoClassi.h"

namespace nucleo_fam_test {

using namespace calctest;

namespace {

struct Nucleo {
  int con, conDis, figlMin, figlMinDis, figlMagDis, altriMin, altriMinDis, altriMagDis;
  TAnfNucleo get() const { return {con, conDis, figlMin, figlMinDis, figlMagDis, altriMin, altriMinDis, altriMagDis}; }
};

TEST(TabellaNucleo, NationalTableOfTheHousehold) {
  struct Case {
    Nucleo n;
    const char *table;
  } cases[] = {
      {{2, 0, 2, 0, 0, 0, 0, 0}, "T11"}, // two parents, two minor children
      {{2, 0, 2, 1, 0, 0, 0, 0}, "T14"}, // one of them disabled
      {{2, 0, 0, 0, 1, 0, 0, 0}, "T14"}, // a disabled adult child
      {{2, 0, 0, 0, 0, 0, 1, 0}, "T20A"}, {{2, 0, 0, 0, 0, 0, 0, 0}, "T21A"}, {{2, 1, 0, 0, 0, 0, 0, 0}, "T21C"},
      {{1, 0, 1, 0, 0, 0, 0, 0}, "T12"},  {{1, 0, 1, 0, 0, 0, 0, 1}, "T15"},  {{1, 0, 0, 0, 0, 0, 0, 1}, "T20B"},
      {{1, 0, 0, 0, 0, 1, 0, 0}, "T21B"}, {{1, 1, 0, 0, 0, 1, 0, 0}, "T21D"}, {{0, 0, 2, 0, 0, 0, 0, 0}, "T13"},
      {{0, 0, 0, 0, 0, 1, 0, 0}, "T13"},  {{0, 0, 1, 1, 0, 0, 0, 0}, "T16"},  {{0, 0, 0, 0, 1, 0, 0, 0}, "T19"},
      {{1, 0, 0, 0, 0, 0, 0, 0}, ""}, // a parent alone matches no table
      {{3, 0, 1, 0, 0, 0, 0, 0}, ""},
  };
  for (const auto &c : cases) {
    QString name = QStringLiteral("x");
    TzunCalcNucleoFam::GetNomeTabella(c.n.get(), name);
    EXPECT_EQ(name, QString::fromLatin1(c.table)) << c.n.con << c.n.figlMin << c.n.figlMinDis;
  }
}

TEST(TabellaNucleo, CorrectionsForLargeHouseholdsAndOtherMembers) {
  struct Case {
    const char *table;
    int members;
    Nucleo n;
    const char *amount, *out;
  } cases[] = {
      {"T11", 14, {2, 0, 12, 0, 0, 0, 0, 0}, "1000", "1260"},     // 1000 x 1.15 + 2 x 55.00
      {"T11", 13, {2, 0, 11, 0, 0, 0, 0, 0}, "400.40", "515.46"}, // 460.46 + 55.00
      {"T15", 13, {1, 0, 12, 1, 0, 0, 0, 0}, "1000", "1212.50"},  // 1150 + 62.50
      {"T13", 14, {0, 0, 14, 0, 0, 0, 0, 0}, "500", "685.90"},    // 550 + 2 x 67.95
      {"T11", 5, {2, 0, 1, 0, 0, 2, 0, 0}, "300", "235.41"},      // one child: 300 - 10.42 - 54.17
      {"T11", 5, {2, 0, 2, 0, 0, 1, 0, 0}, "300", "245.83"},      // two children: 300 - 54.17
      {"T14", 5, {2, 0, 2, 1, 0, 1, 0, 0}, "300", "239.17"},      // 300 - 60.83
      {"T15", 4, {1, 0, 1, 0, 0, 2, 0, 0}, "300", "228.17"},      // 300 - 11.00 - 60.83
      {"T11", 6, {2, 0, 1, 0, 0, 3, 0, 0}, "100", "0"},           // never below zero
      {"T21A", 14, {2, 0, 0, 0, 0, 12, 0, 0}, "300", "300"},      // other tables unchanged
  };
  for (const auto &c : cases)
    EXPECT_EQ(TzunCalcNucleoFam::CalcCorrezioni(QString::fromLatin1(c.table), c.members, c.n.get(), E(c.amount)),
              E(c.out))
        << c.table << " " << c.members;
}

class NucleoFamDb : public CalcDbTest {
protected:
  void SetUp() override {
    CalcDbTest::SetUp();
    // The tables and sizes are worked with the children in the household, as
    // the rules counted them before the assegno unico.
    m_anno.reset();
    m_anno = std::make_unique<AnnoScope>(2021);
    Master(1000000, "2024-07-01", "2025-06-30");
  }
  void Master(int id, const char *from, const char *to) {
    Exec(QStringLiteral("INSERT INTO TAFM_ASSFAMMASTER (IAFMID, DAFMSTART, DAFMEND) VALUES (%1, '%2', '%3')")
             .arg(id)
             .arg(QString::fromLatin1(from), QString::fromLatin1(to)));
  }
  // Three income classes of a table; the amount grows with the members: base + 10 x members.
  void Tabella(int master, const char *name, int base) {
    static int id = 1000000;
    const char *ranges[][2] = {{"0", "15000"}, {"15000.01", "30000"}, {"30000.01", "45000"}};
    int k = 0;
    for (auto &r : ranges) {
      QStringList cols, vals;
      for (int m = 1; m <= 12; ++m) {
        cols << QStringLiteral("FCOMPNUCLEO%1").arg(m);
        vals << QString::number(base - 100 * k + 10 * m);
      }
      Exec(QStringLiteral("INSERT INTO TAFT_ASSFAMTABLE (IAFTID, IAFMID, STABNAME, FREDFAMFROM, FREDFAMTO, %1) "
                          "VALUES (%2, %3, '%4', %5, %6, %7)")
               .arg(cols.join(u','))
               .arg(++id)
               .arg(master)
               .arg(QString::fromLatin1(name), QString::fromLatin1(r[0]), QString::fromLatin1(r[1]))
               .arg(vals.join(u',')));
      ++k;
    }
  }
  void Nucleo(int used, const char *income, const nucleo_fam_test::Nucleo &n) {
    Exec(QStringLiteral("DELETE FROM TAAF_ANAASSNUCFAM WHERE IACOMID = 1000000"));
    Exec(QStringLiteral("INSERT INTO TAAF_ANAASSNUCFAM (IAAFID, IACOMID, LAAFUSEASSNUC, FAAFREDDITO, IAAFNRCON, "
                        "IAAFNRCONDIS, IAAFNRFIGLMIN, IAAFNRFIGLMINDIS, IAAFNRFIGLMAGDIS, IAAFNRALTRIMIN, "
                        "IAAFNRALTRIMINDIS, IAAFNRALTRIMAGDIS) VALUES (1000000, 1000000, %1, %2, %3, %4, %5, %6, %7, "
                        "%8, %9, %10)")
             .arg(used)
             .arg(QString::fromLatin1(income))
             .arg(n.con)
             .arg(n.conDis)
             .arg(n.figlMin)
             .arg(n.figlMinDis)
             .arg(n.figlMagDis)
             .arg(n.altriMin)
             .arg(n.altriMinDis)
             .arg(n.altriMagDis));
  }
};

TEST_F(NucleoFamDb, AmountForTheIncomeClassAndSize) {
  Tabella(1000000, "T11", 500);
  Tabella(1000000, "T14", 800);
  Nucleo(1, "20000", {2, 0, 2, 0, 0, 0, 0, 0});
  TAnfDati d;
  TzunCalcNucleoFam::CalcAssegno(2025, 3, d, kDemoAcom);
  EXPECT_EQ(d.IdTabella, 1000000);
  EXPECT_EQ(d.NomeTabella, QStringLiteral("T11"));
  EXPECT_EQ(d.Componenti, 4);
  EXPECT_EQ(d.Classe, 2);
  EXPECT_EQ(d.Importo, E("440")); // second class: 500 - 100 + 4 x 10
  EXPECT_TRUE(d.Nota.isEmpty());
  // With one disabled child the household uses T14.
  Nucleo(1, "20000", {2, 0, 2, 1, 0, 0, 0, 0});
  EXPECT_EQ(TzunCalcNucleoFam::GetImportoAssegno(2025, 3, kDemoAcom), E("740"));
  // 14 members on T11: column 12 x 1.15 + 2 x 55.00 = (500 + 120) x 1.15 + 110.
  Nucleo(1, "10000", {2, 0, 12, 0, 0, 0, 0, 0});
  EXPECT_EQ(TzunCalcNucleoFam::GetImportoAssegno(2025, 3, kDemoAcom), E("823"));
  // Above the last income class nothing is due; an unused allowance is 0.
  Nucleo(1, "50000", {2, 0, 2, 0, 0, 0, 0, 0});
  TzunCalcNucleoFam::CalcAssegno(2025, 3, d, kDemoAcom);
  EXPECT_EQ(d.Importo, E("0"));
  EXPECT_EQ(d.Classe, 0);
  Nucleo(0, "20000", {2, 0, 2, 0, 0, 0, 0, 0});
  EXPECT_EQ(TzunCalcNucleoFam::GetImportoAssegno(2025, 3, kDemoAcom), E("0"));
  QString period;
  TzunCalcNucleoFam::GetPeriodoValidita(1000000, period);
  EXPECT_EQ(period, QStringLiteral("Periodo validità tabella: 01/07/2024 - 30/06/2025"));
}

TEST_F(NucleoFamDb, TableOfTheMonthOrOfTheSameMonthOfAnEarlierYear) {
  EXPECT_EQ(TzunCalcNucleoFam::GetTabellaMese(2025, 6), 1000000);
  EXPECT_EQ(TzunCalcNucleoFam::GetTabellaMese(2025, 7), 1000000); // July 2025 has none: July 2024
  EXPECT_EQ(TzunCalcNucleoFam::GetTabellaMese(2024, 6), -1);      // nor June 2024 or earlier years
  Master(1000001, "2023-07-01", "2024-06-30");
  EXPECT_EQ(TzunCalcNucleoFam::GetTabellaMese(2025, 9), 1000000); // no table for September 2025: September 2024
  EXPECT_EQ(TzunCalcNucleoFam::GetTabellaMese(2026, 3), 1000000); // a new year without tables: March 2025
  EXPECT_EQ(TzunCalcNucleoFam::GetTabellaMese(2024, 3), 1000001);
  EXPECT_EQ(TzunCalcNucleoFam::GetTabellaMese(2009, 3), -1);
  EXPECT_THROW(TzunCalcNucleoFam::GetTabellaMese(2025, 13), EMevCalcola);
}

TEST_F(NucleoFamDb, IncreasePerChildOfTheSecondHalfOf2021) {
  Master(13, "2021-07-01", "2022-06-30");
  Tabella(13, "T11", 500);
  Nucleo(1, "10000", {2, 0, 3, 0, 0, 0, 0, 0});
  TAnfDati d;
  TzunCalcNucleoFam::CalcAssegno(2021, 9, d, kDemoAcom);
  EXPECT_EQ(d.Importo, E("715")); // 500 + 5 x 10 = 550, + 3 x 55.00
  EXPECT_EQ(d.Nota, QStringLiteral("3 Figli. E' stata applicata una maggiorazione di 55,00 euro per ogni figlio"));
  Nucleo(1, "10000", {2, 0, 2, 0, 0, 0, 0, 0});
  TzunCalcNucleoFam::CalcAssegno(2021, 9, d, kDemoAcom);
  EXPECT_EQ(d.Importo, E("615")); // 540 + 2 x 37.50
  EXPECT_EQ(d.Nota, QStringLiteral("2 Figli. E' stata applicata una maggiorazione di 37,50 euro per ogni figlio"));
}

TEST_F(NucleoFamDb, FromMarch2022ChildrenNoLongerCount) {
  m_anno.reset();
  m_anno = std::make_unique<AnnoScope>(2022); // the rules of 2022 themselves
  Master(1000002, "2021-07-01", "2022-06-30");
  Tabella(1000002, "T11", 500);
  Tabella(1000002, "T21A", 300);
  Nucleo(1, "10000", {2, 0, 2, 0, 0, 0, 0, 0});
  TAnfDati d;
  TzunCalcNucleoFam::CalcAssegno(2022, 2, d, kDemoAcom);
  EXPECT_EQ(d.NomeTabella, QStringLiteral("T11"));
  EXPECT_EQ(d.Componenti, 4);
  TzunCalcNucleoFam::CalcAssegno(2022, 3, d, kDemoAcom);
  EXPECT_EQ(d.NomeTabella, QStringLiteral("T21A"));
  EXPECT_EQ(d.Componenti, 2);
  EXPECT_EQ(d.Importo, E("320")); // 300 + 2 x 10
}

TEST_F(NucleoFamDb, AFailureStopsTheCalculation) {
  // The household fits T14 but the period has no such table: a partial amount must not be paid.
  Tabella(1000000, "T11", 500);
  Nucleo(1, "20000", {2, 0, 2, 1, 0, 0, 0, 0});
  TAnfDati d;
  try {
    TzunCalcNucleoFam::CalcAssegno(2025, 3, d, kDemoAcom);
    ADD_FAILURE() << "missing table accepted";
  } catch (const EMevCalcola &e) {
    EXPECT_TRUE(
        e.message().startsWith(QStringLiteral("Errore in fase di calcolo assegno nucleo familiare:\r\r\nlettura "
                                              "dell'importo dalla tabella non riuscita.\r\n")));
    EXPECT_TRUE(e.message().contains(QStringLiteral("T14")));
  }
  Nucleo(1, "-5", {2, 0, 2, 0, 0, 0, 0, 0});
  EXPECT_THROW(TzunCalcNucleoFam::GetImportoAssegno(2025, 3, kDemoAcom), EMevCalcola);
}

TEST_F(NucleoFamDb, AMonthNoPeriodCoversStopsTheCalculation) {
  // June 2024 has no period of its own nor of an earlier year.
  Tabella(1000000, "T21A", 300);
  Nucleo(1, "10000", {2, 0, 0, 0, 0, 0, 0, 0});
  TAnfDati d;
  try {
    TzunCalcNucleoFam::CalcAssegno(2024, 6, d, kDemoAcom);
    ADD_FAILURE() << "allowance of a month without tables paid as 0";
  } catch (const EMevCalcola &e) {
    EXPECT_TRUE(e.message().startsWith(QStringLiteral("Errore in fase di calcolo assegno nucleo familiare:")));
    EXPECT_TRUE(e.message().contains(QStringLiteral("06/2024"))) << e.message().toStdString();
    EXPECT_TRUE(e.message().contains(QStringLiteral("T21A")));
  }
  // Nothing is owed, so nothing stops: the allowance not asked for, or a household no table fits.
  Nucleo(0, "10000", {2, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(TzunCalcNucleoFam::GetImportoAssegno(2024, 6, kDemoAcom), E("0"));
  Nucleo(1, "10000", {1, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(TzunCalcNucleoFam::GetImportoAssegno(2024, 6, kDemoAcom), E("0"));
  // The month of the period pays as before: 300 + 2 x 10.
  Nucleo(1, "10000", {2, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(TzunCalcNucleoFam::GetImportoAssegno(2025, 3, kDemoAcom), E("320"));
}

} // namespace

} // namespace nucleo_fam_test
