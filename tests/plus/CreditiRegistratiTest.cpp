// The family credits and the trattamento integrativo of basic-pay months
// registered as the payslip run registers them (RegistroMese.h): the person's
// dependants typed on the record's "Detrazioni" page, the month computed,
// adjusted when asked and registered; the figures read back from the
// registration and its adjustment and compared with figures worked out by
// hand from the law.
#include "AppTest.h"
#include "RegistroMese.h"
#include "ZqQuery.h"

#include <QString>

#include "QStringPrinter.h"

namespace crediti_registrati_test {

namespace {

using namespace registro;

constexpr int kChiara = 1000000; // BERTOLINI CHIARA, tenured teacher
constexpr int kSarti = 1000009;  // a supply teacher

class CreditiRegistratiTest : public AppDemoYearTest {
protected:
  void SetUp() override {
    AppDemoYearTest::SetUp();
    if (HasFatalFailure())
      return;
    SvuotaRegistro();
  }

  // The record's dependants as the "Detrazioni" page stores them: the
  // employment credit asked for, `figli` children dependent at 100 % from
  // January to December (none under three, none disabled).
  static void Figli(int acom, int figli, int dal = 1, int al = 12) {
    static int next = 1900600;
    const int adet = next++;
    Sql(QStringLiteral("INSERT INTO TADET_ANADETRAZ (IADETID, IACOMID, LADETCONCAR, IADETFIGLI, IADETFIGLIHANDYCAP, "
                       "IADETFIGLIMIN3, LADETFIGLIO1HANDY, LADETMANCAGENITORE, FADETPERCFIGLI, IADETALTRI, "
                       "FADETPERCALTRI, LADETLAVDIP) VALUES (%1, %2, 0, %3, 0, 0, 0, 0, 100, 0, 0, 1)")
            .arg(adet)
            .arg(acom)
            .arg(figli));
    for (int i = 1; i <= figli; ++i)
      Sql(QStringLiteral("INSERT INTO TADEF_ANADETFIGLI (IADEFID, IADETID, IADEFORDINE, IMESDAL, IMESAL, FDEFPERC, "
                         "LADEFMIN3, LADEFHANDYCAP) VALUES (%1, %2, %3, %4, %5, 100, 0, 0)")
              .arg(next++)
              .arg(adet)
              .arg(i)
              .arg(dal)
              .arg(al));
  }

  // A field of the person's registered adjustment.
  static QString Cong(int acom, const char *field) {
    TZqQuery q;
    q.SetSQL(QStringLiteral("SELECT C.%1 FROM TCONG_CONGUAGLIO C JOIN TREGS_REGISTROSTIP R ON R.IREGSID = C.IREGSID "
                            "WHERE R.IACOMID = %2")
                 .arg(QString::fromLatin1(field))
                 .arg(acom));
    q.Exec();
    return q.Next() ? Currency::fromVariant(q.Value(0)).toString(2) : QStringLiteral("-");
  }

  // The children's credit that the registration of month `mese` carried.
  static QString CreditoFigliRegistrato(int acom, int mese) {
    TZqQuery q;
    q.SetSQL(QStringLiteral("SELECT ADET.FADETIMPFIGLICAR FROM TADET_ANADETRAZ ADET JOIN TREGS_REGISTROSTIP R ON "
                            "R.IREGSID = ADET.IREGSID WHERE R.IACOMID = %1 AND R.IMESID = %2")
                 .arg(acom)
                 .arg(mese));
    q.Exec();
    return q.Next() ? Currency::fromVariant(q.Value(0)).toString(2) : QStringLiteral("-");
  }
};

} // namespace

// The trattamento integrativo of an income above 15,000 and up to 28,000 is
// due only when the credits DL 3/2020 art. 1 c. 1-bis lists (TUIR art. 12 and
// art. 13 c. 1 here) exceed the gross tax, and by the excess; the extra
// deduction of L. 207/2024 art. 1 c. 6 (1,000 euro from 20,000 to 32,000) is
// not among them. A tenured teacher with two children aged 21 to 29,
// dependent all year, worked January to November elsewhere (334 days) and is
// paid December here: salary 2,000.00, pension 8.80 % = 176.00, OP 2.50 % of
// 80 % = 40.00, Fondo credito 0.35 % = 7.00, taxable 1,777.00. December 2025
// adjusted on the year (365 days):
// - 18,723.00 from the other employer, income 20,500.00: gross tax 23 % =
//   4,715.00; art. 13 c. 1 1,910 + 1,190 x 7,500 / 13,000 = 2,596.54, plus c.
//   6 1,000.00; children 950 x 2 x (110,000 - 20,500) / 110,000 (coefficient
//   0.8136) = 1,545.84; 2,596.54 + 1,545.84 = 4,142.38 does not reach 4,715.00:
//   no TI (counting c. 6, 427.38 would be paid);
// - 14,223.00 elsewhere, income 16,000.00: gross tax 3,680.00; art. 13 c. 1
//   1,910 + 1,190 x 12,000 / 13,000 = 3,008.46, no c. 6; children 1,900 x
//   0.8545 = 1,623.55; the credits exceed the tax by 952.01: TI 952.01.
TEST_F(CreditiRegistratiTest, TheExtraDeductionDoesNotMakeRoomForTheTrattamentoIntegrativo) {
  Persona(kChiara, 1, 43);
  Figli(kChiara, 2);
  const struct {
    DatorePrecedente altrove;
    const char *income, *gross, *employment, *extra, *children, *ti;
  } cases[] = {
      {{"18723", "3000", "0", "0", 334}, "20500.00", "4715.00", "3596.54", "1000.00", "1545.84", "0.00"},
      {{"14223", "2000", "0", "0", 334}, "16000.00", "3680.00", "3008.46", "0.00", "1623.55", "952.01"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.income);
    SvuotaRegistro();
    Sql(QStringLiteral("DELETE FROM TCONG_CONGUAGLIO"));
    Registro::Stipendio(kChiara, 12, {{10001, "2000"}}, true, 1, false, {}, 2025, false, 0, &c.altrove);
    EXPECT_EQ(Cong(kChiara, "FCONGGIORNI"), QStringLiteral("365.00"));
    EXPECT_EQ(Cong(kChiara, "FCONGIMPONIBILE_T"), QString::fromLatin1(c.income));
    EXPECT_EQ(Cong(kChiara, "FCONGRITLORDA"), QString::fromLatin1(c.gross));
    EXPECT_EQ(Cong(kChiara, "FCONGIMPLAVDIP"), QString::fromLatin1(c.employment));
    EXPECT_EQ(Cong(kChiara, "FCONGIMPLAVAGG"), QString::fromLatin1(c.extra));
    EXPECT_EQ(Cong(kChiara, "FCONGIMPFIGLICAR"), QString::fromLatin1(c.children));
    EXPECT_EQ(Cong(kChiara, "FCONGBONUS66"), QString::fromLatin1(c.ti));
  }
}

// The children's credit goes by months (TUIR art. 12 c. 3) and a payment
// carries it scaled to its pay period, the month (DPR 600/1973 art. 23 c. 2
// lett. a): a twelfth of the year's, whatever the days of the contract or the
// payments the record has. A temporary supply teacher (9 payments a year)
// with a contract of 20 days, 7 to 26 April 2025, and one child born in 2003
// dependent at 100 %, declaring a yearly income of 19,000: 950 x (95,000 -
// 19,000) / 95,000 = 760.00 a year, 63.33 on the April payment (a ninth,
// 84.44, would give her more than the month's).
TEST_F(CreditiRegistratiTest, AShortContractCarriesTheMonthsChildCredit) {
  Persona(kSarti, 8, 43);
  Sql(QStringLiteral("UPDATE TACOM_COMPENSI SET FACOMREDDITOCOMP = 19000, IACOMNUMPAGHE = 9, DACOMINIRAPP = "
                     "'2025-04-07', DACOMFINERAPP = '2025-04-26' WHERE IACOMID = %1")
          .arg(kSarti));
  Figli(kSarti, 1, 4, 4);
  const int varm = VariazioneStipendio(kSarti, 4, {{10001, "1000"}});
  PeriodoVariazione(varm, {QDate(2025, 4, 7), QDate(2025, 4, 26), 2, 18, 1080, true, 0, 0, {}});
  Registro::Registra(kSarti, 4, varm, false);
  EXPECT_EQ(CreditoFigliRegistrato(kSarti, 4), QStringLiteral("63.33"));
}

} // namespace crediti_registrati_test
