// The family allowance (item 10006) on the office's path: a salary of March
// 2025 with the allowance stored as the window stores it, computed and
// registered as the payslip run registers it. The allowance is no pay: the
// school advances it on INPS's account (D.L. 13 marzo 1988 n. 69, art. 2,
// converted by L. 13 maggio 1988 n. 153), it is not income, and the unified
// base of contributions leaves out "i trattamenti di famiglia" (L. 30 aprile
// 1969 n. 153, art. 12 c. 4, as replaced by D.Lgs. 2 settembre 1997 n. 314,
// art. 6): it bears no IRAP, pension, Fondo credito, TFS, INPS or IRPEF, and
// is paid whole with the net.
#include "EntryTestSupport.h"
#include "RegistroMese.h"
#include "ZqQuery.h"

#include <QString>
#include <QStringList>

using namespace entrytest;

namespace assegno_nucleo_test {

namespace {

class AssegnoNucleo : public EntryTest {
protected:
  void SetUp() override {
    EntryTest::SetUp();
    if (HasFatalFailure())
      return;
    registro::SvuotaRegistro();
  }
  // A registered withholding of March: "employee taxable/withheld employer taxable/charged".
  QString Riga(int code) { return registro::RitenutaRegistrata(kAcom, 3, code); }
};

// BERTOLINI, a tenured teacher, March 2025: salary 1,180.00 and the allowance
// 46.48. The bases are the salary alone:
//   pension 1,180.00 x 8.80 % = 103.84, the school's 24.20 % = 285.56;
//   Fondo credito 1,180.00 x 0.35 % = 4.13;
//   TFS on 80 %, 944.00: 2.50 % = 23.60, 7.10 % = 67.024 -> 67.02;
//   IRAP 1,180.00 x 8.50 % = 100.30;
//   IRPEF taxable 1,180.00 - 103.84 - 4.13 - 23.60 = 1,048.43.
// IRPEF: 1,048.43 x 23 % = 241.139 -> 241.14, less the employment deduction of
// March, 1,955.00 (TUIR art. 13 c. 1 a), income under 15,000) x 31 / 365 =
// 166.04: 75.10. Paid with the pay, tax free: the trattamento integrativo (D.L.
// 5 febbraio 2020 n. 3, art. 1: 1,200.00 a year, the tax 241.14 above the
// deduction) x 31 / 365 = 101.92, and the 2025 tax-wedge sum (L. 30 dicembre
// 2024 n. 207, art. 1 c. 4: 5.3 % of an income between 8,500 and 15,000) on
// 1,048.43 = 55.567 -> 55.57. Net 1,180.00 + 46.48 - 103.84 - 4.13 - 23.60 -
// 75.10 + 101.92 + 55.57 = 1,177.30, the allowance whole (taxed as pay it
// left 1,165.58).
TEST_F(AssegnoNucleo, TheAllowanceIsNeitherTaxedNorCharged) {
  registro::Registro::Stipendio(kAcom, 3, {{registro::kStipendio, "1180"}, {10006, "46.48"}});
  EXPECT_EQ(Riga(2), QStringLiteral("1180.00 103.84 1180.00 285.56"));
  EXPECT_EQ(Riga(6), QStringLiteral("1180.00 4.13 0.00 0.00"));
  EXPECT_EQ(Riga(5), QStringLiteral("944.00 23.60 944.00 67.02"));
  EXPECT_EQ(Riga(1), QStringLiteral("0.00 0.00 1180.00 100.30"));
  EXPECT_EQ(Riga(7).section(u' ', 0, 0), QStringLiteral("1048.43"));
  EXPECT_EQ(Cur(QStringLiteral("SELECT FREGSTOTALENETTO FROM TREGS_REGISTROSTIP WHERE IACOMID = %1 AND IMESID = 3")
                    .arg(kAcom))
                .toString(2),
            QStringLiteral("1177.30"));
}

} // namespace

} // namespace assegno_nucleo_test
