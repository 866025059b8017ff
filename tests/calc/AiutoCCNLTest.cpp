// The help amounts of the monthly salary data, on a CCNL table of 2025 and the
// demo payroll record (qualification 3, 18 planned hours): the yearly amount a
// month, the share of a part-time row, the appointment kinds, maternity
// substitution, IVC paid in advance, and the recomputation of stored rows.
#include "CalcTestSupport.h"
#include "MevCVoci.h"
#include "ZqQueryCollection.h"
#include "anno/zunUCalcoliAnno.h"
#include "zunCAiutoCCNL.h"
#include "zunCCCNL.h"
#include "zunCCorsaCalcolo.h"
#include "zunUCalcoli.h"

#include <QLocale>

namespace aiuto_ccnl_test {

using namespace calctest;

namespace {

class AiutoCCNLTest : public CalcDbTest {
protected:
  void SetUp() override {
    CalcDbTest::SetUp();
    SetAnno(2025);
    CCNLCorrente->SetTabellaScelta(0);
    Exec(QStringLiteral("INSERT INTO TCCNT_CCNLTABELLE (ICCNTID, SCCNTDESC, DSTART, DEND) VALUES "
                        "(1000000, 'Tabella 2025', '2025-01-01', NULL)"));
    // Qualification 3: salary 24,000.00 a year (2,000.00 a month), IIS 6,600.00 (550.00).
    colonna(1000100, COMR_STIPENDIO);
    colonna(1000101, COMR_IIS);
    importo(1000100, 3, "24000");
    importo(1000101, 3, "6600");
    m_aiuto.LoadPersona(kDemoAcom);
  }
  void TearDown() override {
    CCNLCorrente->SetTabellaScelta(0);
    CalcDbTest::TearDown();
  }
  void colonna(int id, int item) {
    Exec(QStringLiteral("INSERT INTO TCCNA_CCNLCOLONNE (ICCNAID, ICCNTID, ICOMRID, ICCNAANZIANITADA, ICCNAANZIANITAA) "
                        "VALUES (%1, 1000000, %2, 0, 99)")
             .arg(id)
             .arg(item));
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
  // A grid row of March with one item column of the given help kind.
  static std::unique_ptr<TZqClientDataSet> rigaGriglia(int item, int kind, int minutes, int chair = 0,
                                                       int maternity = 0) {
    return riga({{"MES_IMESID", 3},
                 {"IASTIANZIANITA", 0},
                 {"IASTIORESERVIZIO", minutes},
                 {"LASTICATTEDRA", chair},
                 {"IASTIOREECCEDENTI", 0},
                 {"LASTIMATSCOPNOMINA", maternity},
                 {"ICOMRID01", item},
                 {"ICOMRAIUTOID01", kind},
                 {"FASTRIMPORTO01", QVariant::fromValue(Currency())}});
  }
  Currency aiuto(TZqClientDataSet &row) {
    Currency out;
    EXPECT_TRUE(m_aiuto.CalcAiuto(row, 1, out));
    return out;
  }
  TZunAiutoCCNL m_aiuto;
};

TEST_F(AiutoCCNLTest, AmountsByKindAndWorkingTime) {
  struct Case {
    int item, kind, minutes, chair, maternity;
    const char *expected;
  } cases[] = {
      {COMR_STIPENDIO, 1, 18 * 60, 0, 0, "2000.00"},  // full time: 24,000 / 12
      {COMR_STIPENDIO, 1, 9 * 60, 0, 0, "1000.00"},   // 9 of 18 hours
      {COMR_STIPENDIO, 1, 9 * 60, 1, 0, "2000.00"},   // full chair: the whole month
      {COMR_IIS, 1, 20 * 60, 0, 0, "611.11"},         // 20 of 18 hours: 550 x 1200 / 1080
      {COMR_STIPENDIO, 3, 20 * 60, 0, 0, "24000.00"}, // appointment kinds: the table amount, never above it
      {COMR_STIPENDIO, 4, 9 * 60, 0, 0, "12000.00"},
      {COMR_STIPENDIO, 1, 18 * 60, 0, 1, "0.00"}, // maternity substitution: not the CCNL amount
      {COMR_STIPENDIO, 7, 18 * 60, 0, 1, "0.00"},
      {10021, 5, 18 * 60, 0, 1, "2000.00"}, // ... but the substitute's salary, 100 % of the base item
      {10021, 5, 18 * 60, 0, 0, "0.00"},    // only on a maternity-substitution row
      {10004, 2, 18 * 60, 0, 0, "0.00"},    // extra hours without extra minutes
  };
  for (const Case &c : cases) {
    auto row = rigaGriglia(c.item, c.kind, c.minutes, c.chair, c.maternity);
    EXPECT_EQ(aiuto(*row), E(c.expected)) << c.item << " kind " << c.kind << " minutes " << c.minutes;
  }
  // A kind without help writes nothing.
  auto plain = rigaGriglia(10005, 0, 18 * 60);
  Currency out;
  EXPECT_FALSE(m_aiuto.CalcAiuto(*plain, 1, out));
}

TEST_F(AiutoCCNLTest, MaternitySubstitutionAtTheAbsencePercentage) {
  // Type 5 is seeded; here it pays 80 %.
  Exec(QStringLiteral("UPDATE OR INSERT INTO TTACO_TIPOASSENZE (ITACOID, ITACOUSERCODE, ITACOTIPOCALCOLO, "
                      "FTACOPERCSTIPENDIO) VALUES (5, 5, 1, 80) MATCHING (ITACOID)"));
  Exec(QStringLiteral(
      "INSERT INTO TTACOCOMR (ITACOCOMRID, ITACOID, ICOMRID, LTACOCOMRAPPLICATA) VALUES (1, 5, 10021, 1)"));
  auto row = rigaGriglia(10021, 5, 18 * 60, 0, 1);
  EXPECT_EQ(aiuto(*row), E("1600.00")); // 80 % of 2,000.00
}

TEST_F(AiutoCCNLTest, NoIvcForAPersonPaidInAdvanceNorAmountsWithoutPlannedHours) {
  Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET LACOMANTICIPOIVC = 1 WHERE IACOMID = %1").arg(kDemoAcom));
  m_aiuto.LoadPersona(kDemoAcom);
  auto row = rigaGriglia(COMR_IVC, 6, 18 * 60);
  EXPECT_EQ(aiuto(*row), E("0"));
  Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET IACOMOREPREVISTE = 0 WHERE IACOMID = %1").arg(kDemoAcom));
  m_aiuto.LoadPersona(kDemoAcom);
  auto full = rigaGriglia(COMR_STIPENDIO, 1, 18 * 60);
  EXPECT_EQ(aiuto(*full), E("0"));
}

// Without the year's rules the one-off and the advance are left to the office,
// which is told what is missing: never a calculation error that blames the program.
TEST_F(AiutoCCNLTest, OneOffAndAdvanceWithoutTheYearsRulesSayWhatIsMissing) {
  TZunCalcolaAnno *const rules = CalcolaAnnoCorrente;
  CalcolaAnnoCorrente = nullptr;
  for (int kind : {AIUTO_UNA_TANTUM_ANNO, AIUTO_ANTICIPO_CONTRATTO}) {
    auto row = rigaGriglia(COMR_STIPENDIO, kind, 18 * 60);
    Currency out;
    bool done = true;
    EXPECT_NO_THROW(done = m_aiuto.CalcAiuto(*row, 1, out)) << kind;
    EXPECT_FALSE(done) << kind;
  }
  CalcolaAnnoCorrente = rules;
  EXPECT_EQ(m_aiuto.Mancanti(),
            QStringList{QStringLiteral("le regole di calcolo dell'anno 2025 (una tantum e anticipo contrattuale)")});
}

TEST_F(AiutoCCNLTest, StoredRowsAreRecomputedAndOthersLeftAlone) {
  const int acom = kDemoAcom;
  Exec(QStringLiteral("DELETE FROM TASTI_ANASTIPENDI WHERE IACOMID = %1").arg(acom));
  Exec(QStringLiteral("INSERT INTO TASTI_ANASTIPENDI (IASTIID, IACOMID, IMESID, IASTIANZIANITA, IASTIORESERVIZIO, "
                      "LASTICATTEDRA, IASTIOREECCEDENTI, LASTIPARTTIME, LASTIMATSCOPNOMINA) "
                      "VALUES (2000001, %1, 1, 0, 540, 0, 0, 0, 0)")
           .arg(acom));
  Exec(QStringLiteral("INSERT INTO TASTR_ANASTIPRIGHE (IASTRID, IASTIID, ICOMRID, FASTRIMPORTO) VALUES "
                      "(2000010, 2000001, 10001, 1.00)"));
  Exec(QStringLiteral("INSERT INTO TASTR_ANASTIPRIGHE (IASTRID, IASTIID, ICOMRID, FASTRIMPORTO) VALUES "
                      "(2000011, 2000001, 10005, 50.00)"));
  EXPECT_EQ(m_aiuto.Ricalcola(acom), 1);
  auto amount = [&](int item) {
    return Value(QStringLiteral("SELECT SUM(FASTRIMPORTO) FROM TASTR_ANASTIPRIGHE WHERE IASTIID = 2000001 AND "
                                "ICOMRID = %1")
                     .arg(item))
        .toString();
  };
  auto money = [&](int item) { return Currency::parse(amount(item)); };
  EXPECT_EQ(money(COMR_STIPENDIO), E("1000.00")); // the stale 1.00 becomes 9/18 of 2,000.00
  EXPECT_EQ(money(COMR_IIS), E("275.00"));        // a new stored row
  EXPECT_EQ(money(10005), E("50.00"));            // no help: as it was
  // Months without a stored row stay without one.
  EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM TASTI_ANASTIPENDI WHERE IACOMID = %1").arg(acom)).toInt(), 1);
}

// The grid shows a stored amount to the cent: one stored to four decimals is
// written again even where the grid already shows the recomputed figure, and a
// monthly row's empty value still becomes the 0 that a write stores.
TEST_F(AiutoCCNLTest, RecomputingStoresTheFigureWhateverTheGridShows) {
  const int acom = kDemoAcom;
  Exec(QStringLiteral("DELETE FROM TASTI_ANASTIPENDI WHERE IACOMID = %1").arg(acom));
  Exec(QStringLiteral("INSERT INTO TASTI_ANASTIPENDI (IASTIID, IACOMID, IMESID, IASTIANZIANITA, IASTIORESERVIZIO, "
                      "LASTICATTEDRA, IASTIOREECCEDENTI, LASTIPARTTIME, LASTIMATSCOPNOMINA) "
                      "VALUES (2000001, %1, 1, 0, 540, 0, NULL, 0, 0)")
           .arg(acom));
  Exec(QStringLiteral("INSERT INTO TASTR_ANASTIPRIGHE (IASTRID, IASTIID, ICOMRID, FASTRIMPORTO) VALUES "
                      "(2000010, 2000001, 10001, 1000.0049)"));
  EXPECT_EQ(m_aiuto.Ricalcola(acom), 1);
  // 9/18 of 2,000.00; the grid showed the stored 1000.0049 as 1000.00.
  EXPECT_EQ(Currency::parse(Value(QStringLiteral("SELECT FASTRIMPORTO FROM TASTR_ANASTIPRIGHE WHERE IASTRID = "
                                                 "2000010"))
                                .toString()),
            E("1000.00"));
  const QVariant extra =
      Value(QStringLiteral("SELECT IASTIOREECCEDENTI FROM TASTI_ANASTIPENDI WHERE IASTIID = 2000001"));
  EXPECT_FALSE(extra.isNull());
  EXPECT_EQ(extra.toInt(), 0);
}

TEST_F(AiutoCCNLTest, TheGridHasOneRowPerMonthAndTheStoredAmounts) {
  Exec(QStringLiteral("DELETE FROM TASTI_ANASTIPENDI WHERE IACOMID = %1").arg(kDemoAcom));
  Exec(QStringLiteral("INSERT INTO TASTI_ANASTIPENDI (IASTIID, IACOMID, IMESID, IASTIORESERVIZIO) "
                      "VALUES (2000001, %1, 4, 1080)")
           .arg(kDemoAcom));
  Exec(QStringLiteral("INSERT INTO TASTR_ANASTIPRIGHE (IASTRID, IASTIID, ICOMRID, FASTRIMPORTO) VALUES "
                      "(2000010, 2000001, 10001, 1234.56)"));
  TZqClientDataSet items;
  m_aiuto.LoadVoci(items);
  EXPECT_FALSE(items.Locate(QStringLiteral("ICOMRID"), 10025)); // substitution hours are not a column
  EXPECT_FALSE(items.Locate(QStringLiteral("ICOMRID"), COMR_SCIOPERO_GIORNI));
  ASSERT_TRUE(items.Locate(QStringLiteral("ICOMRID"), COMR_STIPENDIO));
  TZqQueryCollection grid;
  m_aiuto.OpenGriglia(grid, items);
  EXPECT_EQ(grid.RecordCount(), 12);
  EXPECT_EQ(TZunAiutoCCNL::NumeroColonne(grid), items.RecordCount());
  ASSERT_TRUE(grid.Locate(QStringLiteral("MES_IMESID"), 4));
  EXPECT_EQ(TZunAiutoCCNL::ImportoVoce(grid, COMR_STIPENDIO), E("1234.56"));
  EXPECT_EQ(grid.FieldByName(QStringLiteral("IACOMID"))->AsInteger(), kDemoAcom);
  EXPECT_EQ(grid.ChangeCount(), 0);
}

// Inside a payslip run the steps of a person's calculation share one read of
// the month's salary data; once the salary-data grid writes the month, every
// later step reads it again and sees the write, and after the person is undone
// the row as it was. Outside a run each step reads it.
TEST_F(AiutoCCNLTest, APaysRunSharesTheMonthsSalaryDataUntilTheGridWritesIt) {
  Exec(QStringLiteral("DELETE FROM TASTI_ANASTIPENDI WHERE IACOMID = %1").arg(kDemoAcom));
  Exec(QStringLiteral("INSERT INTO TASTI_ANASTIPENDI (IASTIID, IACOMID, IMESID, IASTIANZIANITA, IASTIORESERVIZIO, "
                      "LASTICATTEDRA, IASTIOREECCEDENTI, LASTIPARTTIME, LASTIMATSCOPNOMINA) "
                      "VALUES (2000001, %1, 3, 0, 540, 0, 0, 0, 0)")
           .arg(kDemoAcom));
  const auto served = [] {
    TZqClientDataSet asti;
    TzunCalcola::OpenAstiCalc(asti, kDemoAcom, 3);
    return asti.IsEmpty() ? -1 : asti.FieldByName(QStringLiteral("IASTIORESERVIZIO"))->AsInteger();
  };
  TZqClientDataSet items;
  m_aiuto.LoadVoci(items);
  TZqQueryCollection grid;
  m_aiuto.OpenGriglia(grid, items);
  ASSERT_TRUE(grid.Locate(QStringLiteral("MES_IMESID"), 3));

  TzunCorsaCalcolo corsa;
  const int before = TzunCorsaCalcolo::RiusiMese();
  EXPECT_EQ(served(), 540);
  EXPECT_EQ(served(), 540);
  EXPECT_EQ(TzunCorsaCalcolo::RiusiMese(), before); // no transaction: each read its own
  {
    TzunCorsaCalcolo::Persona person;
    person.Start();
    EXPECT_EQ(served(), 540);
    EXPECT_EQ(served(), 540);
    EXPECT_EQ(TzunCorsaCalcolo::RiusiMese(), before + 1);
    grid.Edit();
    grid.FieldByName(QStringLiteral("IASTIORESERVIZIO"))->SetAsInteger(1080);
    grid.Post();
    m_aiuto.ScriviRiga(grid, TZunAiutoCCNL::NumeroColonne(grid));
    EXPECT_EQ(served(), 1080);
    EXPECT_EQ(served(), 1080);
    EXPECT_EQ(TzunCorsaCalcolo::RiusiMese(), before + 1); // read from the archive after the write
    person.Rollback();
  }
  EXPECT_EQ(served(), 540);
  TzunCorsaCalcolo::Persona again;
  again.Start();
  EXPECT_EQ(served(), 540);
  EXPECT_EQ(served(), 540);
  again.Rollback();
}

// What the roll-over tells of a person: one line a missing table, its months
// as runs, not one line a month.
TEST(AiutoCCNLRiassunto, MonthsOfOneMissingTableBecomeRuns) {
  const auto mesi = [](const char *testo, std::initializer_list<int> mesi, int anno) {
    QStringList out;
    for (int m : mesi)
      out << QString::fromUtf8(testo).arg(QLocale(QLocale::Italian).standaloneMonthName(m)).arg(anno);
    return out;
  };
  const char *senzaTabella = "nessuna tabella CCNL in vigore a %1 %2";
  const char *senzaImporti = "la tabella CCNL in vigore a %1 %2 non ha importi";
  const struct {
    const char *name;
    QStringList in, out;
  } cases[] = {
      {"a whole year",
       mesi(senzaTabella, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 2026),
       {QStringLiteral("nessuna tabella CCNL per gennaio–dicembre 2026")}},
      {"one month stays as it is", mesi(senzaTabella, {3}, 2026), mesi(senzaTabella, {3}, 2026)},
      {"runs with a gap, months out of order",
       mesi(senzaTabella, {6, 3, 5, 9}, 2026),
       {QStringLiteral("nessuna tabella CCNL per marzo, maggio–giugno, settembre 2026")}},
      {"two kinds of line, each on its own",
       mesi(senzaTabella, {1, 2}, 2026) + mesi(senzaImporti, {3, 4, 5}, 2026) +
           QStringList{QStringLiteral("la tabella CCNL in vigore a marzo 2026 non ha l'importo della voce 10001 per "
                                      "la qualifica e l'anzianità (classe 2)")},
       {QStringLiteral("nessuna tabella CCNL per gennaio–febbraio 2026"),
        QStringLiteral("la tabella CCNL per marzo–maggio 2026 non ha importi"),
        QStringLiteral("la tabella CCNL in vigore a marzo 2026 non ha l'importo della voce 10001 per la qualifica e "
                       "l'anzianità (classe 2)")}},
      {"another year apart", mesi(senzaTabella, {11, 12}, 2025) + mesi(senzaTabella, {1}, 2026),
       QStringList{QStringLiteral("nessuna tabella CCNL per novembre–dicembre 2025")} + mesi(senzaTabella, {1}, 2026)},
      {"a line without a month", {QStringLiteral("altro")}, {QStringLiteral("altro")}},
  };
  for (const auto &c : cases)
    EXPECT_EQ(TZunAiutoCCNL::Riassunto(c.in), c.out) << c.name;
}

} // namespace

} // namespace aiuto_ccnl_test
