// Enabling a person for the year: an empty record when the person had none the
// year before, else a copy with its dependent rows and the salary data with
// their help amounts recomputed; a second record of the year refused; a
// failure in the middle of a copy leaves nothing.
#include "AppTest.h"
#include "MevCExcept.h"
#include "RegistroMese.h"
#include "StaffRows.h"
#include "ZqCurrency.h"
#include "ZqExceptions.h"
#include "ZunMAbilitazioni.h"
#include "zunCCCNL.h"

namespace abilitazioni_test {

using namespace paveno::test;

namespace {

class AbilitazioniTest : public AppDemoYearTest {
protected:
  void SetUp() override {
    AppDemoYearTest::SetUp();
    m_dm = std::make_unique<TdmZunAbilitazioni>();
    CCNLCorrente->SetTabellaScelta(0);
    // The 2025 table: qualification 3 earns 24,000.00 a year (2,000.00 a month).
    Exec(QStringLiteral("INSERT INTO TCCNT_CCNLTABELLE (ICCNTID, SCCNTDESC, DSTART, DEND) VALUES "
                        "(1000000, 'Tabella 2025', '2025-01-01', NULL)"));
    Exec(QStringLiteral("INSERT INTO TCCNA_CCNLCOLONNE (ICCNAID, ICCNTID, ICOMRID, ICCNAANZIANITADA, ICCNAANZIANITAA) "
                        "VALUES (1000100, 1000000, 10001, 0, 99)"));
    Exec(QStringLiteral("INSERT INTO TCCNL_CCNLIMPORTI (ICCNLID, ICCNAID, IQARID, FCCNLIMPORTO) VALUES "
                        "(1000100, 1000100, 3, 24000)"));
  }
  void TearDown() override {
    m_dm.reset();
    CCNLCorrente->SetTabellaScelta(0);
    AppDemoYearTest::TearDown();
  }
  static int Count(const QString &table, const QString &where) {
    return Scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where)).toInt();
  }
  // A person with a 2024 record full of dependent rows; its ids.
  PersonaIds PersonaConAnnoPrima() {
    PersonaIds p = AddPersona({QStringLiteral("ROSSI"), QStringLiteral("ADA"), QStringLiteral("0000000901"), 55});
    const QString ap = QString::number(p.acom);
    Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET ISTABID = 2, IQARID = 3, IACOMOREPREVISTE = 18, ICALID = 1, "
                        "ITNOID = 1, IDCTID = 1, IMPGID = 3, SACOMIBAN = 'IT60X0542811101000000123456' "
                        "WHERE IACOMID = ") +
         ap);
    Exec(QStringLiteral("INSERT INTO TADET_ANADETRAZ (IADETID, IACOMID, IADETFIGLI, LADETCONCAR) VALUES (3100000, %1, "
                        "2, 1)")
             .arg(ap));
    Exec(QStringLiteral("INSERT INTO TADEF_ANADETFIGLI (IADEFID, IADETID, IADEFORDINE, FDEFPERC, LADEFMIN3) VALUES "
                        "(3100010, 3100000, 1, 50, 1)"));
    Exec(QStringLiteral("INSERT INTO TADEF_ANADETFIGLI (IADEFID, IADETID, IADEFORDINE, FDEFPERC) VALUES "
                        "(3100011, 3100000, 2, 100)"));
    Exec(QStringLiteral("INSERT INTO TANRV_ANARITVARIE (IANRVID, IACOMID, IRITVID, IANRVORDINE, FANRVIMPORTO) VALUES "
                        "(3100020, %1, 1, 1, 25.5)")
             .arg(ap));
    Exec(QStringLiteral("INSERT INTO TASTI_ANASTIPENDI (IASTIID, IACOMID, IMESID, IASTIANZIANITA, IASTIORESERVIZIO, "
                        "LASTICATTEDRA, IASTIOREECCEDENTI, LASTIPARTTIME, LASTIMATSCOPNOMINA) VALUES "
                        "(3100030, %1, 1, 0, 1080, 0, 0, 0, 0)")
             .arg(ap));
    Exec(QStringLiteral("INSERT INTO TASTI_ANASTIPENDI (IASTIID, IACOMID, IMESID, IASTIANZIANITA, IASTIORESERVIZIO, "
                        "LASTICATTEDRA, IASTIOREECCEDENTI, LASTIPARTTIME, LASTIMATSCOPNOMINA) VALUES "
                        "(3100031, %1, 2, 0, 540, 0, 0, 0, 0)")
             .arg(ap));
    for (auto [id, asti, item, amount] :
         {std::tuple{3100040, 3100030, 10001, "1900.00"}, std::tuple{3100041, 3100030, 10005, "40.00"},
          std::tuple{3100042, 3100031, 10001, "950.00"}})
      Exec(QStringLiteral("INSERT INTO TASTR_ANASTIPRIGHE (IASTRID, IASTIID, ICOMRID, FASTRIMPORTO) VALUES "
                          "(%1, %2, %3, %4)")
               .arg(id)
               .arg(asti)
               .arg(item)
               .arg(QString::fromLatin1(amount)));
    return p;
  }
  QString Importo(int acom, int month, int item) {
    return Currency::parse(
               Scalar(
                   QStringLiteral("SELECT CAST(ASTR.FASTRIMPORTO AS NUMERIC(18,2)) FROM TASTR_ANASTIPRIGHE ASTR JOIN "
                                  "TASTI_ANASTIPENDI ASTI ON ASTI.IASTIID = ASTR.IASTIID WHERE ASTI.IACOMID = %1 AND "
                                  "ASTI.IMESID = %2 AND ASTR.ICOMRID = %3")
                       .arg(acom)
                       .arg(month)
                       .arg(item))
                   .toString())
        .toString(2);
  }
  std::unique_ptr<TdmZunAbilitazioni> m_dm;
};

TEST_F(AbilitazioniTest, APersonWithoutLastYearGetsAnEmptyRecordOnce) {
  const PersonaIds p = AddPersona({QStringLiteral("NUOVI"), QStringLiteral("ADA"), QStringLiteral("0000000902"), 50});
  const int id = m_dm->CreateCompensiAnno(p.anaper, 2, 56, 0, true);
  EXPECT_GE(id, 1000000);
  EXPECT_EQ(m_dm->IdCompensoAp(), 0);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT ISTABID FROM TACOM_COMPENSI WHERE IACOMID = %1").arg(id)).toInt(), 2);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT IDWGID FROM TACOM_COMPENSI WHERE IACOMID = %1").arg(id)).toInt(), 1000000);
  EXPECT_EQ(Count(QStringLiteral("TADET_ANADETRAZ"), QStringLiteral("IACOMID = %1").arg(id)), 1);
  EXPECT_EQ(Count(QStringLiteral("TASTI_ANASTIPENDI"), QStringLiteral("IACOMID = %1").arg(id)), 0);
  // A second record of the year is refused and nothing is written.
  EXPECT_THROW(m_dm->EnableDipendente(p.anaper, 1, 56), EMevWarning);
  EXPECT_EQ(Count(QStringLiteral("TACOM_COMPENSI"), QStringLiteral("IANAPERID = %1 AND IANFID = 56").arg(p.anaper)), 1);
  // A staff row that does not exist (id 0 of a missing link) gets no record.
  const int before = Count(QStringLiteral("TACOM_COMPENSI"), QStringLiteral("1 = 1"));
  EXPECT_THROW(m_dm->EnableDipendente(0, 1, 56), EMevWarning);
  EXPECT_EQ(Count(QStringLiteral("TACOM_COMPENSI"), QStringLiteral("1 = 1")), before);
}

TEST_F(AbilitazioniTest, ACopyCarriesTheDependentRowsAndRecomputesTheSalaryData) {
  const PersonaIds p = PersonaConAnnoPrima();
  m_dm->EnableDipendente(p.anaper, 1, 56);
  const int id = m_dm->IdCompenso();
  ASSERT_GT(id, 0);
  EXPECT_EQ(m_dm->IdCompensoAp(), p.acom);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT IANFID FROM TACOM_COMPENSI WHERE IACOMID = %1").arg(id)).toInt(), 56);
  // Enabled in the state asked for, whatever the state of last year.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT ISTABID FROM TACOM_COMPENSI WHERE IACOMID = %1").arg(id)).toInt(), 1);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT SACOMIBAN FROM TACOM_COMPENSI WHERE IACOMID = %1").arg(id)).toString(),
            QStringLiteral("IT60X0542811101000000123456"));
  EXPECT_EQ(Count(QStringLiteral("TADET_ANADETRAZ"), QStringLiteral("IACOMID = %1").arg(id)), 1);
  EXPECT_EQ(Count(QStringLiteral("TADEF_ANADETFIGLI DEF JOIN TADET_ANADETRAZ DET ON DET.IADETID = DEF.IADETID"),
                  QStringLiteral("DET.IACOMID = %1").arg(id)),
            2);
  EXPECT_EQ(Count(QStringLiteral("TANRV_ANARITVARIE"), QStringLiteral("IACOMID = %1 AND FANRVIMPORTO = 25.5").arg(id)),
            1);
  EXPECT_EQ(Count(QStringLiteral("TASTI_ANASTIPENDI"), QStringLiteral("IACOMID = %1").arg(id)), 2);
  // Salary with the 2025 table: 2,000.00 full time, 1,000.00 for 9 of 18
  // hours; an item without help as it was.
  EXPECT_EQ(Importo(id, 1, 10001), QStringLiteral("2000.00"));
  EXPECT_EQ(Importo(id, 2, 10001), QStringLiteral("1000.00"));
  EXPECT_EQ(Importo(id, 1, 10005), QStringLiteral("40.00"));
  // Last year's rows are untouched.
  EXPECT_EQ(Importo(p.acom, 1, 10001), QStringLiteral("1900.00"));
}

// Without an agreement table in force the copied salary amounts stay as the
// year before had them (never 0), and the copy says which table is missing.
TEST_F(AbilitazioniTest, ACopyWithoutTheTableKeepsTheCopiedAmountsAndNamesTheTable) {
  Exec(QStringLiteral("UPDATE TCCNT_CCNLTABELLE SET DSTART = '2026-01-01' WHERE ICCNTID = 1000000"));
  const PersonaIds p = PersonaConAnnoPrima();
  m_dm->EnableDipendente(p.anaper, 1, 56);
  const int id = m_dm->IdCompenso();
  EXPECT_EQ(Importo(id, 1, 10001), QStringLiteral("1900.00"));
  EXPECT_EQ(Importo(id, 2, 10001), QStringLiteral("950.00"));
  EXPECT_EQ(Importo(id, 1, 10005), QStringLiteral("40.00"));
  EXPECT_EQ(m_dm->MancantiCopia(), (QStringList{QStringLiteral("nessuna tabella CCNL in vigore a gennaio 2025"),
                                                QStringLiteral("nessuna tabella CCNL in vigore a febbraio 2025")}));
}

TEST_F(AbilitazioniTest, AFailureInTheMiddleOfACopyLeavesNothing) {
  const PersonaIds p = PersonaConAnnoPrima();
  Exec(QStringLiteral("INSERT INTO TAFP_ADESIONIFONDI (IAFPID, IACOMID) VALUES (3100050, %1)").arg(p.acom));
  Exec(QStringLiteral("CREATE EXCEPTION E_PROVA 'rifiutato'"));
  Exec(QStringLiteral("CREATE TRIGGER T_PROVA FOR TAFP_ADESIONIFONDI BEFORE INSERT AS BEGIN "
                      "IF (NEW.IACOMID <> %1) THEN EXCEPTION E_PROVA; END")
           .arg(p.acom));
  EXPECT_THROW(m_dm->EnableDipendente(p.anaper, 1, 56), EZqException);
  EXPECT_EQ(Count(QStringLiteral("TACOM_COMPENSI"), QStringLiteral("IANAPERID = %1 AND IANFID = 56").arg(p.anaper)), 0);
  EXPECT_EQ(
      Count(QStringLiteral("TANRV_ANARITVARIE"), QStringLiteral("IACOMID <> %1 AND FANRVIMPORTO = 25.5").arg(p.acom)),
      0);
}

} // namespace

namespace {

TEST_F(AbilitazioniTest, TheActivityCodeFollowsItsCounterpartOfTheNewYear) {
  Exec(QStringLiteral("INSERT INTO TCOAT_CODATTIVITA (ICOATID, SCOATCODICE, IANFID) VALUES (3400000, 'A1', 55)"));
  Exec(QStringLiteral("INSERT INTO TCOAT_CODATTIVITA (ICOATID, SCOATCODICE, IANFID) VALUES (3400001, 'A1', 56)"));
  Exec(QStringLiteral("INSERT INTO TCOAT_CODATTIVITA (ICOATID, SCOATCODICE, IANFID) VALUES (3400002, 'B2', 55)"));
  struct Case {
    int coat;
    QVariant expected;
  } cases[] = {{3400000, 3400001}, {3400002, QVariant()}};
  for (const Case &c : cases) {
    const PersonaIds p = AddPersona({QStringLiteral("COAT"), QStringLiteral("X"), QStringLiteral("0000000960"), 55});
    Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET ICOATID = %1 WHERE IACOMID = %2").arg(c.coat).arg(p.acom));
    const int id = m_dm->CreateCompensiAnno(p.anaper, 1, 56, 0, false);
    const QVariant coat = Scalar(QStringLiteral("SELECT ICOATID FROM TACOM_COMPENSI WHERE IACOMID = %1").arg(id));
    EXPECT_EQ(coat.isNull(), c.expected.isNull()) << c.coat;
    if (!c.expected.isNull())
      EXPECT_EQ(coat.toInt(), c.expected.toInt());
  }
}

// The yearly figures of a copy belong to the new year. From 2023 (brackets
// 23 % to 15,000, 25 % to 28,000, 35 % to 50,000, 43 % above) into 2024 (23 %
// to 28,000, 35 % to 50,000, 43 % above: D.Lgs. 30 dicembre 2023 n. 216, art.
// 1 c. 1) the highest rate becomes the 2024 rate of the bracket that holds the
// lower bound of its 2023 bracket: 25 % (from 15,000.01) is 23 %, 35 % and
// 43 % stay, 38 %, none of 2023's, is still of the 35 % bracket, none set is
// the first; a self-employed's flat withholding of 20 % (D.P.R. 600/1973 art.
// 25) is no bracket's and stays. The taxable of the year before becomes that of two years before
// and the year before's is left to the average rate's own reading of 2023;
// the INPS taxable from other clients counts towards one year's threshold and
// starts again.
TEST_F(AbilitazioniTest, ACopysYearlyFiguresBelongToTheNewYear) {
  const struct {
    const char *prima;
    double dopo;
    int tno = 1;
  } cases[] = {{"25", 23}, {"35", 35}, {"43", 43}, {"38", 35}, {"NULL", 23}, {"20", 20, 14}};
  int code = 970;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.prima);
    const PersonaIds p =
        AddPersona({QStringLiteral("ALIQUOTA"), QStringLiteral("X"), QStringLiteral("0000000%1").arg(++code), 54});
    Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET ITNOID = %1, FACOMALIQUOTAMAX = %2, FACOMIMPPREC = 40000, "
                        "FACOMIMPPREC2 = 30000, FACOMIMPINPSALTRI = 1000 WHERE IACOMID = %3")
             .arg(c.tno)
             .arg(QString::fromLatin1(c.prima))
             .arg(p.acom));
    const int id = m_dm->CreateCompensiAnno(p.anaper, 1, 55, 0, false);
    const QString campi = QStringLiteral("SELECT %1 FROM TACOM_COMPENSI WHERE IACOMID = %2");
    EXPECT_NEAR(Scalar(campi.arg(QStringLiteral("FACOMALIQUOTAMAX")).arg(id)).toDouble(), c.dopo, 1e-6);
    EXPECT_TRUE(Scalar(campi.arg(QStringLiteral("FACOMIMPPREC")).arg(id)).isNull());
    EXPECT_EQ(Scalar(campi.arg(QStringLiteral("FACOMIMPPREC2")).arg(id)).toDouble(), 40000.0);
    EXPECT_TRUE(Scalar(campi.arg(QStringLiteral("FACOMIMPINPSALTRI")).arg(id)).isNull());
  }
}

// The average rate of separate taxation belongs to the year that pays (TUIR
// art. 21 c. 1, DPR 600/1973 art. 23 c. 2 lett. c): the two years before it,
// by its brackets. The demo teacher's 2025: March's salary of 1,000.00
// computed and registered as the payslip run registers it (contributions
// 8.80 % + 2.50 % of 80 % + 0.35 % = 111.50: IRPEF taxable 888.50), 70,000.00
// the taxable of 2024 on her record, her 2025 rate (27.50 %) of 2023 and 2024.
// Copied into 2026, the biennium is 2024 and 2025: (70,000.00 + 888.50) / 2 =
// 35,444.25; by the 2026 brackets (L. 30 dicembre 2025 n. 199: 23 % to
// 28,000, 33 % to 50,000) 6,440.00 + 7,444.25 x 33 % = 8,896.60, 25.10 %.
TEST_F(AbilitazioniTest, TheAverageRateOfTheCopyIsThatOfItsYear) {
  registro::SvuotaRegistro();
  registro::Registro::Stipendio(1000000, 3, {{10001, "1000.00"}});
  Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET FACOMIMPPREC = 70000, FACOMIMPPREC2 = 60000, FACOMALIQUOTAMED = 27.5 "
                      "WHERE IACOMID = 1000000"));
  const int anaper = Scalar(QStringLiteral("SELECT IANAPERID FROM TACOM_COMPENSI WHERE IACOMID = 1000000")).toInt();
  const int id = m_dm->CreateCompensiAnno(anaper, 1, 57, 0, false);
  EXPECT_NEAR(
      Scalar(QStringLiteral("SELECT FACOMALIQUOTAMED FROM TACOM_COMPENSI WHERE IACOMID = %1").arg(id)).toDouble(),
      25.10, 1e-9);
}

} // namespace

} // namespace abilitazioni_test
