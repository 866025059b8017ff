// The supplementary pension fund on basic-pay months registered as the
// payslip run registers them (RegistroMese.h): the membership typed on the
// record's fund page, the salary type's grid as the archive delivers it, the
// fund's lines read back from the registration and compared with figures
// worked out by hand from the fund's rules.
#include "AppTest.h"
#include "RegistroMese.h"
#include "ZqQuery.h"

#include <QString>
#include <QStringList>

#include "QStringPrinter.h"

namespace fondo_pensione_registrato_test {

namespace {

using namespace registro;

constexpr int kChiara = 1000000; // BERTOLINI CHIARA, tenured teacher

class FondoPensioneRegistratoTest : public AppDemoYearTest {
protected:
  void SetUp() override {
    AppDemoYearTest::SetUp();
    if (HasFatalFailure())
      return;
    SvuotaRegistro();
  }

  // "code employee employer" of the fund's lines (14 fixed, 15 the member's
  // extra, 16 the enrolment fee) of the registration of month `mese`.
  static QStringList LineeFondo(int acom, int mese) {
    TZqQuery q;
    q.SetSQL(QStringLiteral("SELECT V.IRICEID, SUM(V.FVARRRITDIP), SUM(V.FVARRRITAMM) FROM TVARR_VARRITENUTE V JOIN "
                            "TREGS_REGISTROSTIP R ON R.IREGSID = V.IREGSID WHERE R.IACOMID = %1 AND R.IMESID = %2 AND "
                            "V.IRICEID IN (14, 15, 16) AND V.ICOMRID IS NULL AND V.IVARMID IS NULL "
                            "GROUP BY V.IRICEID ORDER BY V.IRICEID")
                 .arg(acom)
                 .arg(mese));
    q.Exec();
    QStringList out;
    while (q.Next())
      out << QStringLiteral("%1 %2 %3")
                 .arg(q.Value(0).toInt())
                 .arg(Currency::fromVariant(q.Value(1)).toString(2), Currency::fromVariant(q.Value(2)).toString(2));
    return out;
  }
};

} // namespace

// Espero (the school staff's negotiated fund): the member pays 1 % of the pay
// that counts for the leaving indemnity and the school 1 %, the member's
// chosen extra on top (here 1 %), and 2.58 once with the first pay that owes
// the fund; a membership from 1 April 2008 owes from the first day of the
// third month after the month it was signed. A tenured teacher signs on 10
// January 2025 with the extra 1 %: her March owes nothing; April, salary
// 1,950.00 and IIS 550.00, 2,500.00 of fund base: fixed 25.00 from her and
// 25.00 from the school, extra 25.00, fee 2.58; May the same without the fee.
TEST_F(FondoPensioneRegistratoTest, AMemberPaysTheFixedAndExtraContributionsFromTheThirdMonth) {
  Persona(kChiara, 1, 43);
  Sql(QStringLiteral("INSERT INTO TAFP_ADESIONIFONDI (IAFPID, IACOMID, IFPCID, DAFPADESIONE, DAFPINIZIORAPP, "
                     "FAFPPERCVAR) VALUES (%1, %2, 1, '2025-01-10', '2010-09-01', 1)")
          .arg(NuovoId())
          .arg(kChiara));
  Registro::Stipendio(kChiara, 3, {{10001, "1950"}, {10002, "550"}});
  Registro::Stipendio(kChiara, 4, {{10001, "1950"}, {10002, "550"}});
  Registro::Stipendio(kChiara, 5, {{10001, "1950"}, {10002, "550"}});
  for (const QString &l : LineeFondo(kChiara, 3))
    EXPECT_TRUE(l.endsWith(QStringLiteral(" 0.00 0.00"))) << l.toStdString();
  EXPECT_EQ(LineeFondo(kChiara, 4), (QStringList{"14 25.00 25.00", "15 25.00 0.00", "16 2.58 0.00"}));
  EXPECT_EQ(LineeFondo(kChiara, 5), (QStringList{"14 25.00 25.00", "15 25.00 0.00"}));
}

} // namespace fondo_pensione_registrato_test
