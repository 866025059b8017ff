// A strike typed as days in the periods of a salary variation ("Periodi",
// "Applica") on the office's path: FABBRI's salary of April 2025 stored as the
// window stores it, the periods applied by the window, the month's payslip run
// computing the variation from the lines the window left and registering it.
// The time not worked is not paid (L. 12 giugno 1990 n. 146): the strike
// deduction comes off every base the salary has a share in, as the same
// deduction typed as an amount does.
//
// FABBRI is a tenured ATA (legal position 1): on his salary the State pension
// (8.80 % his, 24.20 % the school's), the Fondo credito (0.35 % his), the TFS
// (Opera di previdenza, on 80 % of the salary: 2.50 % his, 7.10 % the
// school's), IRAP (8.50 %, the school's) and IRPEF, no INPS. The agreement's
// table of the test pays 23,400.00 a year: 1,950.00 a month; the school
// deducts a strike day as a thirtieth of the gross (school parameter 1).
#include "EntryTestSupport.h"
#include "RegistroMese.h"
#include "TestMoney.h"
#include "ZqDataSet.h"
#include "ZqQuery.h"
#include "zunCCCNL.h"
#include "zunMFondCalcola.h"
#include "zunMVarFond.h"
#include "zunRVape.h"
#include "zunUVapeBase.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <memory>
#include <tuple>

using namespace entrytest;

namespace sciopero_giorni_test {

namespace {

constexpr int kFabbri = 1000015; // FABBRI STEFANO, tenured ATA
constexpr int kCcnl = 1100901;

class ScioperoGiorni : public EntryTest {
protected:
  void SetUp() override {
    EntryTest::SetUp();
    if (HasFatalFailure())
      return;
    registro::SvuotaRegistro();
    // FABBRI's salary from the agreement's table below, not from the demo
    // school's demonstration amounts of his salary data.
    Exec(QStringLiteral("DELETE FROM TASTR_ANASTIPRIGHE WHERE IASTIID IN (SELECT IASTIID FROM TASTI_ANASTIPENDI "
                        "WHERE IACOMID = %1)")
             .arg(kFabbri));
    Exec(QStringLiteral("INSERT INTO TCCNT_CCNLTABELLE (ICCNTID, SCCNTDESC, DSTART, DEND) VALUES (%1, 'PROVA', "
                        "'2025-01-01', NULL)")
             .arg(kCcnl));
    Exec(QStringLiteral("INSERT INTO TCCNA_CCNLCOLONNE (ICCNAID, ICCNTID, ICOMRID, ICCNAANZIANITADA, "
                        "ICCNAANZIANITAA) VALUES (%1, %1, 10001, 0, 99)")
             .arg(kCcnl));
    Exec(QStringLiteral("INSERT INTO TCCNL_CCNLIMPORTI (ICCNLID, ICCNAID, IQARID, FCCNLIMPORTO, ICOMRID, ICCNTID) "
                        "SELECT %1, %1, IQARID, 23400, 10001, %1 FROM TACOM_COMPENSI WHERE IACOMID = %2")
             .arg(kCcnl)
             .arg(kFabbri));
    Exec(QStringLiteral("UPDATE TPACO_PARCOMPENSI SET LPACOSCIOPGIOLORDO = 1 WHERE IANFID = 56"));
    CCNLCorrente->SetTabellaScelta(kCcnl);
  }
  void TearDown() override {
    CCNLCorrente->SetTabellaScelta(0);
    EntryTest::TearDown();
  }
  // FABBRI's salary variation of April with its type's items, as the window creates it.
  int Nuova() {
    const int id = ++s_next;
    Exec(QStringLiteral("INSERT INTO TVARM_VARIAZIONI (IVARMID, IACOMID, IANFID, IMESID, ICOTID, ICOSID, IVARMGIORNI, "
                        "IVARMGIORNITFR, IVARMRIRPID, LVARMCHIUSURA, LVARMPARTTIME, DVARMDAL, DVARMAL) VALUES (%1, %2, "
                        "56, 4, 10001, 10001, 30, 30, 1, 0, 0, '2025-04-01', '2025-04-30')")
             .arg(id)
             .arg(kFabbri));
    auto person = TzunVarFond::LeggiPersona(kFabbri);
    TdmZunFondCalcola fond;
    TzunVarFond::CreaRighe(id, *person, fond);
    return id;
  }
  // The periods typed in the window, each "from, to, strike days", applied.
  void Periodi(int id, std::initializer_list<std::tuple<int, int, int>> periodi) {
    auto person = TzunVarFond::LeggiPersona(kFabbri);
    auto variation = TzunVarFond::LeggiVariazione(id);
    TdmZunFondCalcola fond;
    TfrZunVape f;
    f.OpenPeriodi(id, *person, *variation, fond);
    const QList<TzunVapeBase::Colonna> colonne = TzunVapeBase::LoadTipiAssenza();
    int colonna = 0;
    while (colonna < colonne.size() && colonne[colonna].tipo != 901)
      ++colonna;
    ASSERT_LT(colonna, colonne.size());
    TZqClientDataSet &ds = *f.MainDataSet();
    for (const auto &[dal, al, sciopero] : periodi) {
      ds.Append();
      ds.FieldByName(QStringLiteral("DVAPEDAL"))->SetAsDate(QDate(2025, 4, dal));
      ds.FieldByName(QStringLiteral("DVAPEAL"))->SetAsDate(QDate(2025, 4, al));
      if (sciopero > 0) {
        const QString nn = TzunVapeBase::Suffisso(colonna + 1);
        ds.FieldByName(QStringLiteral("ITACOID") + nn)->SetAsInteger(901);
        ds.FieldByName(QStringLiteral("IVARDGIORNIORE") + nn)->SetAsFloat(sciopero);
      }
      ds.Post();
    }
    f.Applica();
  }
  // April's payslip run for FABBRI: the variation computed from the lines the
  // window left, the payslip built and registered.
  static void Registra() {
    TdmZunFondCalcola fond;
    auto person = registro::PersonaLetta(kFabbri);
    auto run = registro::Corsa(kFabbri, registro::kStipendio, 4);
    fond.BuildCedolino(*run, *run);
    fond.RegistraVariazione(*run, *person, nullptr, *run);
    fond.CloseDataSets();
  }
  // A registered withholding of April: "employee taxable/withheld employer taxable/charged".
  QString Riga(int code) { return registro::RitenutaRegistrata(kFabbri, 4, code); }
  Currency Lordo(int id, int item) {
    return Cur(QStringLiteral("SELECT FVACRLORDO FROM TVACR_VARCOMPRIGHE WHERE IVARMID = %1 AND ICOMRID = %2 AND "
                              "IREGSID IS NULL")
                   .arg(id)
                   .arg(item));
  }
};

// Two strike days, 1 and 2 April, in a period of their own; 3 to 30 April the
// other 28 days. The salary stays whole, round2(1,950.00 x 2 / 30) = 130.00 +
// round2(1,950.00 x 28 / 30) = 1,820.00, and the strike deduction takes the
// two days, 130.00. Every base is the pay due, 1,950.00 - 130.00 = 1,820.00:
//   pension 1,820.00 x 8.80 % = 160.16, the school's 24.20 % = 440.44;
//   Fondo credito 1,820.00 x 0.35 % = 6.37;
//   TFS on 80 %: 1,560.00 - 104.00 = 1,456.00, 2.50 % = 36.40, 7.10 % = 103.376
//   -> 103.38;
//   IRAP 1,820.00 x 8.50 % = 154.70;
//   IRPEF taxable 1,820.00 - 160.16 - 6.37 - 36.40 = 1,617.07.
// (Before, the days came off IRAP and IRPEF only: pension on 1,950.00 = 171.60.)
// The whole month on strike, 1 to 30 April with 30 days: the deduction takes
// the whole salary, 1,950.00, and every base is 0.
TEST_F(ScioperoGiorni, AStrikeTypedAsDaysComesOffEveryBase) {
  struct Case {
    std::initializer_list<std::tuple<int, int, int>> periodi;
    const char *sciopero;
    QString pensione, fondoCredito, tfs, irap, irpef;
  };
  const Case cases[] = {
      {{{1, 2, 2}, {3, 30, 0}},
       "130",
       QStringLiteral("1820.00 160.16 1820.00 440.44"),
       QStringLiteral("1820.00 6.37 0.00 0.00"),
       QStringLiteral("1456.00 36.40 1456.00 103.38"),
       QStringLiteral("0.00 0.00 1820.00 154.70"),
       QStringLiteral("1617.07")},
      {{{1, 30, 30}},
       "1950",
       QStringLiteral("0.00 0.00 0.00 0.00"),
       QStringLiteral("0.00 0.00 0.00 0.00"),
       QStringLiteral("0.00 0.00 0.00 0.00"),
       QStringLiteral("0.00 0.00 0.00 0.00"),
       QStringLiteral("0.00")},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.sciopero);
    registro::SvuotaRegistro();
    const int id = Nuova();
    ASSERT_NO_FATAL_FAILURE(Periodi(id, c.periodi));
    EXPECT_EQ(Lordo(id, 10001), paveno::test::Money("1950"));
    EXPECT_EQ(Lordo(id, 10020), paveno::test::Money(c.sciopero));
    Registra();
    EXPECT_EQ(Riga(2), c.pensione);
    EXPECT_EQ(Riga(6), c.fondoCredito);
    EXPECT_EQ(Riga(5), c.tfs);
    EXPECT_EQ(Riga(1), c.irap);
    EXPECT_EQ(Riga(7).section(u' ', 0, 0), c.irpef);
  }
}

// One strike day on a salary of 2,000.00 a month (24,000.00 a year), with the
// demo school's setting (strikes deducted at net, parameter 0) and at gross
// (1), the strike typed as days (1 April, a period of its own; 2 to 30 April
// the other 29 days) or as the deduction's amount. The day is not due (TUIR
// art. 51; contributions only on pay due): it takes its whole pay, a thirtieth
// of the month, round2(2,000.00 / 30) = 66.67, off every base; the lower bases
// already give back the withholdings that day would have borne, so the
// deduction is the same 66.67 at net as at gross. Every base is
// 2,000.00 - 66.67 = 1,933.33:
//   pension 1,933.33 x 8.80 % = 170.133 -> 170.13, the school's 24.20 % =
//   467.866 -> 467.87;
//   Fondo credito 1,933.33 x 0.35 % = 6.767 -> 6.77;
//   TFS on 80 %: 1,600.00 - 53.34 (80 % of 66.67 = 53.336) = 1,546.66, 2.50 %
//   = 38.667 -> 38.67, 7.10 % = 109.813 -> 109.81;
//   IRAP 1,933.33 x 8.50 % = 164.333 -> 164.33;
//   IRPEF taxable 1,933.33 - 170.13 - 6.77 - 38.67 = 1,717.76, 23 % = 395.0848
//   -> 395.08; the year's income 1,717.76 x 13 payments = 22,330.88: the
//   employment credit (TUIR art. 13 c. 1 b) 1,910 + 1,190 x (28,000 -
//   22,330.88) / 13,000 = 2,428.94 a year, 30 days of 365: 199.64; the further
//   1,000 of L. 207/2024 art. 1 c. 6 (incomes of 20,000 to 32,000) 82.19; net
//   tax 395.08 - 199.64 - 82.19 = 113.25 (no trattamento integrativo: the
//   credits do not exceed the tax).
//   Net 2,000.00 - 66.67 - 170.13 - 6.77 - 38.67 - 113.25 = 1,604.51.
// (At net the deduction was 66.67 less a thirtieth of the salary's own
// withholdings, (176.00 + 7.00 + 40.00) / 30 = 7.43: 59.24, and every base
// stayed 7.43 too high, pension 1,940.76.)
TEST_F(ScioperoGiorni, AStrikeDayAtNetTakesTheSameWholePayOffEveryBaseAsAtGross) {
  Exec(QStringLiteral("UPDATE TCCNL_CCNLIMPORTI SET FCCNLIMPORTO = 24000 WHERE ICCNLID = %1").arg(kCcnl));
  enum Modo { Giorni, Importo };
  struct Case {
    int lordo; // LPACOSCIOPGIOLORDO
    Modo modo;
  };
  const Case cases[] = {{0, Giorni}, {0, Importo}, {1, Giorni}, {1, Importo}};
  for (const Case &c : cases) {
    SCOPED_TRACE(QStringLiteral("parametro %1, modo %2").arg(c.lordo).arg(int(c.modo)).toStdString());
    registro::SvuotaRegistro();
    Exec(QStringLiteral("UPDATE TPACO_PARCOMPENSI SET LPACOSCIOPGIOLORDO = %1 WHERE IANFID = 56").arg(c.lordo));
    int id = 0;
    if (c.modo == Importo) {
      registro::Registro::Stipendio(kFabbri, 4, {{10001, "2000"}, {10020, "66.67"}});
    } else {
      id = Nuova();
      ASSERT_NO_FATAL_FAILURE(Periodi(id, {{1, 1, 1}, {2, 30, 0}}));
      EXPECT_EQ(Lordo(id, 10001), paveno::test::Money("2000"));
      EXPECT_EQ(Lordo(id, 10020), paveno::test::Money("66.67"));
      Registra();
    }
    EXPECT_EQ(Riga(2), QStringLiteral("1933.33 170.13 1933.33 467.87"));
    EXPECT_EQ(Riga(6), QStringLiteral("1933.33 6.77 0.00 0.00"));
    EXPECT_EQ(Riga(5), QStringLiteral("1546.66 38.67 1546.66 109.81"));
    EXPECT_EQ(Riga(1), QStringLiteral("0.00 0.00 1933.33 164.33"));
    EXPECT_EQ(Riga(7).section(u' ', 0, 0), QStringLiteral("1717.76"));
    EXPECT_EQ(Cur(QStringLiteral("SELECT FREGSTOTALENETTO FROM TREGS_REGISTROSTIP WHERE IACOMID = %1 AND IMESID = 4")
                      .arg(kFabbri)),
              paveno::test::Money("1604.51"));
  }
}

} // namespace

} // namespace sciopero_giorni_test
