// The amounts and family rules of 2022-2024 that applied once: the assegno
// unico and the children's divisor of 2022, the 200 and 150 euro bonuses, the
// one-off payment of 2023, the December 2023 contract advance and the monthly
// IVC of a salary-data row. Figures worked out by hand from the rules.
#include "CalcTestSupport.h"
#include "MevCExcept.h"
#include "MevCRitenute.h"
#include "MevCVoci.h"
#include "ZqExceptions.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "zunCCCNL.h"
#include "zunMIVC.h"
#include "zunUCalcoli.h"
#include "zunUCalcoliAnnoClassi.h"

namespace una_tantum_test {

using namespace calctest;

namespace {

QVariant m(const char *amount) {
  return QVariant::fromValue(E(amount));
}

// ---- children

TEST(AssegnoUnico, ChildrenLeaveTheFamilyAllowanceFromMarch2022) {
  struct Case {
    int year, month;
    bool counted;
  } cases[] = {{2021, 12, true},  {2022, 1, true},  {2022, 2, true},  {2022, 3, false},
               {2022, 12, false}, {2023, 1, false}, {2024, 6, false}, {2025, 1, false}};
  for (const auto &c : cases) {
    auto r = TZunCalcolaAnno::Create(c.year);
    int minors = 2, disabledMinors = 1, disabledAdults = 1;
    r->ApplyAssegnoUnico(c.month, minors, disabledMinors, disabledAdults);
    const int expected = c.counted ? 1 : 0;
    EXPECT_EQ(minors, c.counted ? 2 : 0) << c.year << "/" << c.month;
    EXPECT_EQ(disabledMinors, expected) << c.year << "/" << c.month;
    EXPECT_EQ(disabledAdults, expected) << c.year << "/" << c.month;
  }
}

TEST(AssegnoUnico, ChildrenCreditDivisorIsAtLeastTwelveIn2022Only) {
  struct Case {
    int year, payments, divisor;
  } cases[] = {{2021, 9, 9}, {2022, 9, 12}, {2022, 12, 12}, {2022, 13, 13}, {2023, 9, 9}, {2024, 9, 9}};
  for (const auto &c : cases)
    EXPECT_EQ(TZunCalcolaAnno::Create(c.year)->GetNumPagheDetrazioneFigli(c.payments), c.divisor)
        << c.year << " " << c.payments;
}

// ---- the one-off payment of 2023 on CCNL rows in memory

std::unique_ptr<TZqClientDataSet> righeCCNL() {
  return tabella({{"IQARID", TZqFieldType::Integer},
                  {"ICOMRID", TZqFieldType::Integer},
                  {"FCCNLIMPORTO", TZqFieldType::Currency},
                  {"FCCNAPERC", TZqFieldType::Float}});
}
void addCCNL(TZqClientDataSet &ds, int qar, int item, const char *yearly) {
  aggiungi(ds, {{"IQARID", qar}, {"ICOMRID", item}, {"FCCNLIMPORTO", m(yearly)}, {"FCCNAPERC", 0.0}});
}

TEST(EmolumentoUnaTantum, OnePointFivePercentOfTheMonthlySalaryAndIIS) {
  auto ccnl = righeCCNL();
  addCCNL(*ccnl, 3, COMR_STIPENDIO, "24000");
  addCCNL(*ccnl, 3, COMR_IIS, "6600");
  addCCNL(*ccnl, 4, COMR_STIPENDIO, "24000"); // no IIS row
  addCCNL(*ccnl, 5, COMR_STIPENDIO, "20000.06");
  addCCNL(*ccnl, 6, COMR_IIS, "0");
  struct Case {
    int qar;
    const char *out;
  } cases[] = {
      {3, "38.25"}, // round2(30,600.00 / 12) = 2,550.00; 1.5 % = 38.25
      {4, "30.00"}, // 2,000.00 x 1.5 %
      {5, "25.00"}, // round2(20,000.06 / 12) = 1,666.67; x 1.5 % = 25.00005
      {6, "0.00"},  // a zero salary gives nothing
      {7, "0.00"},  // no rows of the qualification
  };
  AnnoScope anno(2023);
  auto r2023 = TZunCalcolaAnno::Create(2023);
  ccnl->Last();
  for (const auto &c : cases)
    EXPECT_EQ(r2023->CalcEmolumentoUnaTantum(*ccnl, c.qar), E(c.out)) << c.qar;
  // The rows stay where the caller had them.
  EXPECT_EQ(ccnl->FieldByName(QStringLiteral("IQARID"))->AsInteger(), 6);
  // Only 2023 pays it.
  for (int year : {2022, 2024, 2025})
    EXPECT_EQ(TZunCalcolaAnno::Create(year)->CalcEmolumentoUnaTantum(*ccnl, 3), E("0")) << year;
}

// ---- bonus 200 and 150 (2022), on the register of a test database

constexpr int kCot = 1000100;      // basic pay
constexpr int kCotAltro = 1000101; // another basic-pay type
constexpr int kCotAcc = 1000102;   // accessory pay

class Bonus2022 : public CalcDbTest {
protected:
  void SetUp() override {
    CalcDbTest::SetUp();
    SetAnno(2022);
    AddTipoCompenso(kCot, 10001, QStringLiteral("Stipendio"));
    AddTipoCompenso(kCotAltro, 10001, QStringLiteral("Arretrati"));
    AddTipoCompenso(kCotAcc, 1, QStringLiteral("Accessori"));
    m_regole = TZunCalcolaAnno::Create(2022);
    m_items = tabella({{"ICOMRID", TZqFieldType::Integer},
                       {"IVACRUSERCODE", TZqFieldType::Integer},
                       {"LCOMRTRATTENUTA", TZqFieldType::Integer},
                       {"LVACRASSOGGETTATO", TZqFieldType::Integer},
                       {"FVACRLORDO", TZqFieldType::Currency},
                       {"FVACRLORDOINTERO", TZqFieldType::Currency},
                       {"FVACRIMPONIBILE", TZqFieldType::Currency}});
    aggiungi(*m_items, {{"ICOMRID", COMR_STIPENDIO}, {"LCOMRTRATTENUTA", 0}, {"FVACRLORDO", m("1400")}});
    m_lines = righe();
  }

  std::unique_ptr<TZqClientDataSet> persona(bool bonus200, bool bonus150) {
    return riga(
        {{"IACOMID", kDemoAcom}, {"LACOMBONUS2002022", bonus200 ? 1 : 0}, {"LACOMBONUS1502022", bonus150 ? 1 : 0}});
  }
  std::unique_ptr<TZqClientDataSet> testata(int month, int cot = kCot) {
    return riga({{"IMESID", month}, {"ICOTID", cot}, {"FREGSTOTALELORDO", m("1400")}});
  }
  // A stored registration with an INPS line of the item.
  int registra(int month, int cot, int item, const char *taxable, int code = RICE_COD_INPS_OI) {
    const int regs = AddRegistrazione(month, cot);
    addLinea(regs, item, taxable, code);
    return regs;
  }
  void addLinea(int regs, int item, const char *taxable, int code = RICE_COD_INPS_OI) {
    static int next = 3000000;
    Exec(QStringLiteral("INSERT INTO TVARR_VARRITENUTE (IVARRID, IREGSID, ICOMRID, IRICEID, FVARRIMPONIBILEAMM) "
                        "VALUES (%1, %2, %3, %4, %5)")
             .arg(++next)
             .arg(regs)
             .arg(item)
             .arg(code)
             .arg(QString::fromLatin1(taxable)));
  }
  void addVoceRegistrata(int regs, int item, const char *amount) {
    static int next = 3000000;
    Exec(
        QStringLiteral("INSERT INTO TVACR_VARCOMPRIGHE (IVACRID, IREGSID, ICOMRID, FVACRLORDO) VALUES (%1, %2, %3, %4)")
            .arg(++next)
            .arg(regs)
            .arg(item)
            .arg(QString::fromLatin1(amount)));
  }
  // This payment's INPS line of an item.
  void addLineaPagamento(int item, const char *taxable, int code = RICE_COD_INPS_OI) {
    addRiga(*m_lines, code, 0, 0, E(taxable));
    m_lines->Edit();
    m_lines->FieldByName(QStringLiteral("ICOMRID"))->SetAsInteger(item);
    m_lines->FieldByName(QStringLiteral("FVARRIMPONIBILEAMM"))->SetAsCurrency(E(taxable));
    m_lines->Post();
  }
  Currency bonus(TZqClientDataSet &person, TZqClientDataSet &header) {
    return m_regole->CalcBonus2022(m_work, person, *m_items, header, *m_lines);
  }
  Currency lordo(TZqClientDataSet &header) {
    return header.FieldByName(QStringLiteral("FREGSTOTALELORDO"))->AsCurrency();
  }

  std::unique_ptr<TZunCalcolaAnno> m_regole;
  TZqQueryCollection m_work;
  std::unique_ptr<TZqClientDataSet> m_items, m_lines;
};

TEST_F(Bonus2022, TwoHundredInJulyOnceAndOnlyOnceInTheNet) {
  auto person = persona(true, false);
  auto header = testata(7);
  EXPECT_EQ(bonus(*person, *header), E("200"));
  ASSERT_EQ(m_items->RecordCount(), 2);
  m_items->Last();
  EXPECT_EQ(m_items->FieldByName(QStringLiteral("ICOMRID"))->AsInteger(), COMR_BONUS_200);
  EXPECT_EQ(m_items->FieldByName(QStringLiteral("IVACRUSERCODE"))->AsInteger(), 10072);
  EXPECT_EQ(m_items->FieldByName(QStringLiteral("LCOMRTRATTENUTA"))->AsInteger(), -1);
  EXPECT_EQ(m_items->FieldByName(QStringLiteral("LVACRASSOGGETTATO"))->AsInteger(), 0);
  EXPECT_EQ(m_items->FieldByName(QStringLiteral("FVACRLORDO"))->AsCurrency(), E("200"));
  EXPECT_EQ(m_items->FieldByName(QStringLiteral("FVACRLORDOINTERO"))->AsCurrency(), E("200"));
  EXPECT_EQ(m_items->FieldByName(QStringLiteral("FVACRIMPONIBILE"))->AsCurrency(), E("0"));
  // An item that adds to the net stays out of the gross: the net carries the
  // 200.00 once (1,400.00 + 200.00 with no withholdings).
  EXPECT_EQ(lordo(*header), E("1400"));
  EXPECT_EQ(TzunCalcola::CalcNettoVariazione(*m_lines, nullptr, nullptr, m_items.get(), lordo(*header)), E("1600"));
}

TEST_F(Bonus2022, AnItemCountedInTheGrossRaisesIt) {
  Exec(QStringLiteral("UPDATE TCOMR_RIGHECOMP SET LCOMRTRATTENUTA = 0 WHERE ICOMRID = 10072"));
  auto person = persona(true, false);
  auto header = testata(7);
  EXPECT_EQ(bonus(*person, *header), E("200"));
  EXPECT_EQ(lordo(*header), E("1600"));
  EXPECT_EQ(TzunCalcola::CalcNettoVariazione(*m_lines, nullptr, nullptr, m_items.get(), lordo(*header)), E("1600"));
}

TEST_F(Bonus2022, NoBonusOutsideItsMonthsWithoutTheCheckOrWhenPaidElsewhere) {
  // Not checked, or months without a bonus.
  EXPECT_EQ(bonus(*persona(false, false), *testata(7)), E("0"));
  EXPECT_EQ(bonus(*persona(true, true), *testata(6)), E("0"));
  EXPECT_EQ(bonus(*persona(true, true), *testata(10)), E("0"));
  EXPECT_EQ(bonus(*persona(false, false), *testata(12)), E("0"));
  EXPECT_EQ(m_items->RecordCount(), 1);

  // Paid by an earlier July payslip of another type: nothing more.
  const int other = registra(7, kCotAltro, COMR_STIPENDIO, "100");
  addVoceRegistrata(other, COMR_BONUS_200, "200");
  EXPECT_EQ(bonus(*persona(true, false), *testata(7)), E("0"));
  EXPECT_EQ(m_items->RecordCount(), 1);

  // The registration of the same month and type is the one this payslip
  // replaces: building it again pays the bonus again, not never.
  Exec(QStringLiteral("DELETE FROM TVACR_VARCOMPRIGHE WHERE IREGSID = %1").arg(other));
  const int same = registra(7, kCot, COMR_STIPENDIO, "100");
  addVoceRegistrata(same, COMR_BONUS_200, "200");
  EXPECT_EQ(bonus(*persona(true, false), *testata(7)), E("200"));
}

TEST_F(Bonus2022, OneFiftyInDecemberByTheRoundedNovemberTaxable) {
  struct Case {
    const char *main;  // November taxable of the ordinary type
    const char *other; // of another basic-pay type (nullptr: none)
    bool paid;
  } cases[] = {
      {"1538.00", nullptr, true},   {"1538.40", nullptr, true}, // 1,538 in whole euros
      {"1538.50", nullptr, false},                              // 1,539
      {"1000.00", "538.40", true},  // every type of November counts, summed then rounded: 1,538
      {"1000.30", "538.30", false}, // 1,538.60 -> 1,539
  };
  for (const auto &c : cases) {
    Exec(QStringLiteral("DELETE FROM TVARR_VARRITENUTE"));
    Exec(QStringLiteral("DELETE FROM TREGS_REGISTROSTIP"));
    registra(11, kCot, COMR_STIPENDIO, c.main);
    if (c.other)
      registra(11, kCotAltro, COMR_IIS, c.other);
    auto items = m_items->RecordCount();
    auto header = testata(12);
    if (c.paid) {
      EXPECT_EQ(bonus(*persona(false, true), *header), E("150")) << c.main;
      m_items->Last();
      EXPECT_EQ(m_items->FieldByName(QStringLiteral("ICOMRID"))->AsInteger(), COMR_BONUS_150) << c.main;
      EXPECT_EQ(m_items->FieldByName(QStringLiteral("FVACRLORDO"))->AsCurrency(), E("150")) << c.main;
      m_items->Delete();
    } else {
      try {
        bonus(*persona(false, true), *header);
        ADD_FAILURE() << c.main;
      } catch (const EMevCalcola &e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("La retribuzione imponibile del mese di novembre 2022 supera 1.538 euro"));
      }
      EXPECT_EQ(m_items->RecordCount(), items) << c.main;
    }
    EXPECT_EQ(lordo(*header), E("1400")) << c.main;
  }
}

TEST_F(Bonus2022, WhatMakesUpTheNovemberTaxable) {
  // Counted: the monthly-pay items on INPS lines 3 and 13, positive amounts.
  const int regs = registra(11, kCot, COMR_STIPENDIO, "1000.00");
  addLinea(regs, COMR_IIS, "300.00", RICE_COD_INPS_PT);
  addLinea(regs, COMR_IVC, "38.00");
  // Left out: other codes, other items, negative taxables, accessory pay, other months.
  addLinea(regs, COMR_STIPENDIO, "5000.00", 2);
  addLinea(regs, COMR_UNA_TANTUM, "5000.00");
  addLinea(regs, COMR_IIS, "-200.00");
  registra(11, kCotAcc, COMR_STIPENDIO, "5000.00");
  registra(10, kCot, COMR_STIPENDIO, "5000.00");
  EXPECT_EQ(TZunCalcolaAnno2022::GetImponibileNovembre(kDemoAcom, 0), E("1338"));
  EXPECT_EQ(bonus(*persona(false, true), *testata(12)), E("150"));
}

TEST_F(Bonus2022, InNovemberTheStoredAndTheCurrentPartsAreRoundedApart) {
  struct Case {
    const char *stored; // November registration of another type
    const char *current;
    bool paid;
  } cases[] = {
      {"1000.40", "538.40", true},  // 1,000 + 538 = 1,538 (1,538.80 together would be 1,539)
      {"1000.50", "537.50", false}, // 1,001 + 538 = 1,539
      {nullptr, "1538.49", true},
  };
  for (const auto &c : cases) {
    Exec(QStringLiteral("DELETE FROM TVARR_VARRITENUTE"));
    Exec(QStringLiteral("DELETE FROM TREGS_REGISTROSTIP"));
    m_lines = righe();
    if (c.stored)
      registra(11, kCotAltro, COMR_STIPENDIO, c.stored);
    // The earlier registration of this very payslip is replaced: it does not count.
    registra(11, kCot, COMR_STIPENDIO, "900.00");
    addLineaPagamento(COMR_STIPENDIO, c.current);
    auto header = testata(11);
    if (c.paid) {
      EXPECT_EQ(bonus(*persona(false, true), *header), E("150")) << c.current;
      m_items->Last();
      m_items->Delete();
    } else {
      EXPECT_THROW(bonus(*persona(false, true), *header), EMevCalcola) << c.current;
    }
  }
}

TEST_F(Bonus2022, PaidInNovemberNotAgainInDecember) {
  const int nov = registra(11, kCot, COMR_STIPENDIO, "1200.00");
  addVoceRegistrata(nov, COMR_BONUS_150, "150");
  EXPECT_EQ(bonus(*persona(false, true), *testata(12)), E("0"));
  EXPECT_EQ(m_items->RecordCount(), 1);
}

TEST_F(Bonus2022, NoNovemberTaxableIsRefusedAndNothingIsWritten) {
  const int rows = Value(QStringLiteral("SELECT COUNT(*) FROM TVACR_VARCOMPRIGHE")).toInt();
  // December without November pay; November with no taxable of its own either.
  for (int month : {12, 11}) {
    auto header = testata(month);
    try {
      bonus(*persona(false, true), *header);
      ADD_FAILURE() << month;
    } catch (const EMevCalcola &e) {
      EXPECT_EQ(e.message(), QStringLiteral("Impossibile liquidare il Bonus 150 Euro.\r\nLa retribuzione del mese di "
                                            "novembre 2022 non è stata liquidata o non ha base imponibile."));
    }
    EXPECT_EQ(m_items->RecordCount(), 1);
    EXPECT_EQ(lordo(*header), E("1400"));
  }
  EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM TVACR_VARCOMPRIGHE")).toInt(), rows);
}

TEST_F(Bonus2022, ABonusItemAlreadyOnThePayslipIsAnInternalError) {
  aggiungi(*m_items, {{"ICOMRID", COMR_BONUS_200}, {"FVACRLORDO", m("200")}});
  auto header = testata(7);
  EXPECT_THROW(bonus(*persona(true, false), *header), EZqAssertion);
  EXPECT_EQ(m_items->RecordCount(), 2);
  EXPECT_EQ(lordo(*header), E("1400"));

  registra(11, kCot, COMR_STIPENDIO, "1000.00");
  aggiungi(*m_items, {{"ICOMRID", COMR_BONUS_150}, {"FVACRLORDO", m("150")}});
  EXPECT_THROW(bonus(*persona(false, true), *testata(12)), EZqAssertion);
  EXPECT_EQ(m_items->RecordCount(), 3);
}

TEST_F(Bonus2022, OtherYearsPayNoBonus) {
  registra(11, kCot, COMR_STIPENDIO, "1000.00");
  for (int year : {2021, 2023, 2024}) {
    auto r = TZunCalcolaAnno::Create(year);
    for (int month : {7, 12})
      EXPECT_EQ(r->CalcBonus2022(m_work, *persona(true, true), *m_items, *testata(month), *m_lines), E("0")) << year;
  }
  EXPECT_EQ(m_items->RecordCount(), 1);
}

// ---- the one-off of 2023, the December advance and the monthly IVC, on CCNL tables

class Contratto2023 : public CalcDbTest {
protected:
  void SetUp() override {
    CalcDbTest::SetUp();
    SetAnno(2023);
    CCNLCorrente->SetTabellaScelta(0);
    Exec(QStringLiteral("INSERT INTO TCCNT_CCNLTABELLE (ICCNTID, SCCNTDESC, DSTART, DEND) VALUES "
                        "(1000000, 'Gennaio 2023', '2023-01-01', '2023-06-30')"));
    Exec(QStringLiteral("INSERT INTO TCCNT_CCNLTABELLE (ICCNTID, SCCNTDESC, DSTART, DEND) VALUES "
                        "(1000001, 'Luglio 2023', '2023-07-01', NULL)"));
    // The test's own IVC version in place of the seeded ones.
    Exec(QStringLiteral("DELETE FROM TCCNA_CCNLCOLONNE WHERE ICCNVID IS NOT NULL"));
    Exec(QStringLiteral("DELETE FROM TCCNV_CCNLVERSIONI"));
    Exec(QStringLiteral("INSERT INTO TCCNV_CCNLVERSIONI (ICCNVID, DSTART, DEND) VALUES (1000010, '2022-01-01', NULL)"));
    // January table: salary in two seniority bands, IIS for all. Monthly
    // salary + IIS: qualification 1 1,800.00, 2 2,000.00, 3 2,700.00; with 9
    // years or more qualification 3 has 2,900.00.
    colonna(1000100, 1000000, 0, COMR_STIPENDIO, 0, 8);
    colonna(1000101, 1000000, 0, COMR_STIPENDIO, 9, 99);
    colonna(1000102, 1000000, 0, COMR_IIS, 0, 99);
    for (int band : {1000100, 1000101})
      importo(band, 1, "15000"), importo(band, 2, "17400");
    importo(1000100, 3, "25800");
    importo(1000101, 3, "28200");
    for (int q : {1, 2, 3})
      importo(1000102, q, "6600");
    // July table: qualification 3 drops to 2,550.00 a month, the others stay.
    colonna(1000200, 1000001, 0, COMR_STIPENDIO, 0, 99);
    colonna(1000202, 1000001, 0, COMR_IIS, 0, 99);
    importo(1000200, 1, "15000");
    importo(1000200, 2, "17400");
    importo(1000200, 3, "24000");
    for (int q : {1, 2, 3})
      importo(1000202, q, "6600");
    // IVC version: 0.75 % of the month's salary + IIS as item 10071 (no
    // amounts of its own), and an amount per qualification for item 10050.
    colonna(1000300, 0, 1000010, COMR_IVC, 0, 99, 0.75);
    colonna(1000301, 0, 1000010, 10050, 0, 99);
    importo(1000301, 3, "12.34");
  }
  void TearDown() override {
    CCNLCorrente->SetTabellaScelta(0);
    CalcDbTest::TearDown();
  }
  void colonna(int id, int table, int version, int item, int from, int to, double perc = 0) {
    Exec(QStringLiteral("INSERT INTO TCCNA_CCNLCOLONNE (ICCNAID, ICCNTID, ICCNVID, ICOMRID, ICCNAANZIANITADA, "
                        "ICCNAANZIANITAA, FCCNAPERC) VALUES (%1, %2, %3, %4, %5, %6, %7)")
             .arg(id)
             .arg(table ? QString::number(table) : QStringLiteral("NULL"))
             .arg(version ? QString::number(version) : QStringLiteral("NULL"))
             .arg(item)
             .arg(from)
             .arg(to)
             .arg(perc));
  }
  void importo(int column, int qar, const char *amount) {
    static int next = 1000000;
    Exec(
        QStringLiteral("INSERT INTO TCCNL_CCNLIMPORTI (ICCNLID, ICCNAID, IQARID, FCCNLIMPORTO) VALUES (%1, %2, %3, %4)")
            .arg(++next)
            .arg(column)
            .arg(qar)
            .arg(QString::fromLatin1(amount)));
  }
  // A salary-data row of a month: full chair unless the minutes say otherwise.
  static std::unique_ptr<TZqClientDataSet> asti(int month, int minutes = 18 * 60, int seniority = 0) {
    return riga(
        {{"MES_IMESID", month}, {"IASTIANZIANITA", seniority}, {"IASTIORESERVIZIO", minutes}, {"LASTICATTEDRA", 0}});
  }
  TZqClientDataSet m_ccnl;
};

TEST_F(Contratto2023, OneOffByTheTableOfTheMonth) {
  auto r = TZunCalcolaAnno::Create(2023);
  struct Case {
    int month, qar;
    const char *out;
  } cases[] = {
      {3, 1, "27.00"},                                   // 1,800.00 x 1.5 %
      {3, 2, "30.00"},                                   // 2,000.00
      {3, 3, "40.50"},                                   // 2,700.00
      {7, 1, "27.00"}, {7, 2, "30.00"}, {7, 3, "38.25"}, // the July table: 2,550.00
  };
  for (const auto &c : cases)
    EXPECT_EQ(r->CalcUnaTantumAsti(*asti(c.month), m_ccnl, 18, 1, COMR_UNA_TANTUM, c.qar), E(c.out))
        << c.month << " " << c.qar;
  EXPECT_FALSE(m_ccnl.Active()); // the rows are read for the calculation only
  // The seniority picks the salary band: 2,900.00 x 1.5 %.
  EXPECT_EQ(r->CalcUnaTantumAsti(*asti(3, 18 * 60, 12), m_ccnl, 18, 1, COMR_UNA_TANTUM, 3), E("43.50"));
  // Part time: 540 minutes of 18 hours take half, 40.50 / 2; 600 minutes
  // round2(600 x 40.50 / 1080) = 22.50. No planned hours: nothing.
  EXPECT_EQ(r->CalcUnaTantumAsti(*asti(3, 540), m_ccnl, 18, 1, COMR_UNA_TANTUM, 3), E("20.25"));
  EXPECT_EQ(r->CalcUnaTantumAsti(*asti(3, 600), m_ccnl, 18, 1, COMR_UNA_TANTUM, 3), E("22.50"));
  EXPECT_EQ(r->CalcUnaTantumAsti(*asti(3), m_ccnl, 0, 1, COMR_UNA_TANTUM, 3), E("0"));
  // The salary-data row as the table holds it (IMESID) works the same.
  auto bare = riga({{"IMESID", 7}, {"IASTIANZIANITA", 0}, {"IASTIORESERVIZIO", 18 * 60}});
  EXPECT_EQ(r->CalcUnaTantumAsti(*bare, m_ccnl, 18, 1, COMR_UNA_TANTUM, 3), E("38.25"));
  // 2024 and 2022 pay no one-off.
  for (int year : {2022, 2024})
    EXPECT_EQ(TZunCalcolaAnno::Create(year)->CalcUnaTantumAsti(*asti(3), m_ccnl, 18, 1, COMR_UNA_TANTUM, 3), E("0"))
        << year;
}

TEST_F(Contratto2023, MonthlyIvcOfASalaryRow) {
  // 0.75 % of the month's 2,000.00 = 15.00; of 2,550.00 in December = 19.125 -> 19.13.
  EXPECT_EQ(TdmZunIvc::CalcIVCMensile(*asti(12), m_ccnl, 2, COMR_IVC, 6, 18), E("15.00"));
  EXPECT_EQ(TdmZunIvc::CalcIVCMensile(*asti(12), m_ccnl, 3, COMR_IVC, 6, 18), E("19.13"));
  EXPECT_EQ(TdmZunIvc::CalcIVCMensile(*asti(3), m_ccnl, 3, COMR_IVC, 6, 18), E("20.25")); // 2,700.00
  // Not a full chair: 540 minutes served on 18 planned hours take half.
  EXPECT_EQ(TdmZunIvc::CalcIVCMensile(*asti(12, 540), m_ccnl, 2, COMR_IVC, 6, 18), E("7.50"));
  EXPECT_EQ(TdmZunIvc::CalcIVCMensile(*asti(12), m_ccnl, 2, COMR_IVC, 6, 0), E("0"));
  // An item without a column of the month's tables gives 0.
  EXPECT_EQ(TdmZunIvc::CalcIVCMensile(*asti(12), m_ccnl, 2, COMR_IVC_VACANZA, 6, 18), E("0"));
  // Another item: the qualification's amount of the IVC table, or 0 without one.
  EXPECT_EQ(TdmZunIvc::CalcIVCMensile(*asti(12), m_ccnl, 3, 10050, 6, 18), E("12.34"));
  EXPECT_EQ(TdmZunIvc::CalcIVCMensile(*asti(12, 540), m_ccnl, 3, 10050, 6, 18), E("6.17"));
  EXPECT_EQ(TdmZunIvc::CalcIVCMensile(*asti(12), m_ccnl, 2, 10050, 6, 18), E("0"));
  // From 2024 the shared rules take the IVC 6.7 times: 15.00 -> 100.50.
  Exec(QStringLiteral("UPDATE TCCNT_CCNLTABELLE SET DSTART = '2024-01-01', DEND = NULL WHERE ICCNTID = 1000000"));
  Exec(QStringLiteral("UPDATE TCCNT_CCNLTABELLE SET DSTART = '2030-01-01' WHERE ICCNTID = 1000001"));
  SetAnno(2024);
  CCNLCorrente->SetTabellaScelta(0);
  EXPECT_EQ(TdmZunIvc::CalcIVCMensile(*asti(3), m_ccnl, 2, COMR_IVC, 6, 18), E("100.50"));
}

TEST_F(Contratto2023, DecemberAdvanceOfThe2024Ivc) {
  auto r = TZunCalcolaAnno::Create(2023);
  struct Case {
    int month, minutes, qar, tno;
    const char *out;
  } cases[] = {
      {12, 18 * 60, 2, 1, "1306.50"},                            // round2(15.00 x 6.7 x 13)
      {12, 18 * 60, 2, 2, "1306.50"}, {12, 540, 2, 1, "653.25"}, // 7.50 x 87.1
      {12, 18 * 60, 3, 1, "1666.22"},                            // 19.13 x 87.1 = 1,666.223
      {12, 18 * 60, 2, 3, "0"},                                  // other legal positions get none
      {12, 18 * 60, 2, 8, "0"},       {11, 18 * 60, 2, 1, "0"},  // December only
  };
  for (const auto &c : cases)
    EXPECT_EQ(r->CalcAnticipoContratto(*asti(c.month, c.minutes), m_ccnl, 18, c.qar, c.tno), E(c.out))
        << c.month << " " << c.minutes << " " << c.qar << " " << c.tno;
  for (int year : {2022, 2024})
    EXPECT_EQ(TZunCalcolaAnno::Create(year)->CalcAnticipoContratto(*asti(12), m_ccnl, 18, 2, 1), E("0")) << year;
  EXPECT_TRUE(r->HasAnticipoContratto2023());
  EXPECT_TRUE(TZunCalcolaAnno::Create(2024)->HasAnticipoContratto2023());
  EXPECT_FALSE(TZunCalcolaAnno::Create(2022)->HasAnticipoContratto2023());
}

} // namespace

} // namespace una_tantum_test
