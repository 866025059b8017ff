// A strike typed on the salary as the office types it (item 10020, "trattenuta per sciopero", a
// deduction), computed and registered by the pay module as the payslip run does (RegistroMese.h),
// on the demo school's April beside the registered March (MeseRegistrato.h). The pay of the time
// not worked is not due: it comes off every base of the payslip, not only off the net. Figures
// worked out by hand from the rules of 2025.
//
//   FERRARESI (tenured, position 1), salary 1,950.00 and a strike of 100.00: every base 1,850.00.
//     Pension 8.80 % = 162.80 (school 24.20 % = 447.70); Fondo credito 0.35 % = 6.475 -> 6.48;
//     TFS on 80 %, 1,480.00: 2.50 % = 37.00 (school 7.10 % = 105.08); IRAP 8.50 % = 157.25.
//     IRPEF taxable 1,850.00 - 162.80 - 6.48 - 37.00 = 1,643.72, 23 % = 378.0556 -> 378.06.
//     Credits over the 30 days of April on the year's income 1,643.72 x 13 = 21,368.36: employment
//     1,910 + 1,190 x (28,000 - 21,368.36) / 13,000 = 2,517.05 a year, 206.88 for April; the
//     further 1,000 of 2025 (incomes of 20,000 to 32,000) 82.19; 378.06 - 289.07 = 88.99. No cut
//     and no trattamento integrativo above 20,000. Gross 1,950.00 (the strike is no pay); net
//     1,950.00 - 206.28 - 88.99 - 100.00 = 1,554.73. The school spends 1,850.00 of pay and
//     447.70 + 105.08 + 157.25 = 710.03 of charges: 2,560.03.
//     (Before: every base 2,050.00, the strike added to them as if it were pay.)
//   GUALANDI (temporary substitute, position 8), salary 1,950.00 and a strike of 100.00: INPS
//     1.61 % on the school of 1,850.00 = 29.785 -> 29.79, above the minimum of 26 days x 57.32;
//     April 2025 has 26 working days (30 less 4 Sundays).
#include "Dm10Bozza.h"
#include "MeseRegistrato.h"
#include "RegistroMese.h"
#include "RiepiloghiPagine.h"
#include "TestMoney.h"
#include "ZqDataSet.h"
#include "zunMRptCert.h"
#include "zunMRptDm10.h"
#include "zunURptRiepiloghi.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace sciopero_registrato_test {

using paveno::test::Money;
using namespace registro;

constexpr int kSciopero = 10020;
constexpr int kAprile = 4;

class ScioperoRegistrato : public mesereg::MeseRegistrato {
protected:
  static Currency cur(TZqClientDataSet &ds, const char *field) {
    return ds.FieldByName(QString::fromLatin1(field))->AsCurrency();
  }
  // "code employee-taxable employer-taxable employee employer" of each withholding the April
  // registration of `acom` keeps, read as every report reads it.
  static QStringList Ritenute(int acom) {
    auto ds =
        Leggi(QStringLiteral("SELECT VARR.IRICEID, VARR.FVARRIMPONIBILEDIP, VARR.FVARRIMPONIBILEAMM, "
                             "VARR.FVARRRITDIP, VARR.FVARRRITAMM FROM VVARR_REGISTRO VARR WHERE VARR.IREGSID = %1 "
                             "ORDER BY VARR.IRICEID")
                  .arg(Registrazione(acom, kStipendio, kAprile)));
    QStringList out;
    for (ds->First(); !ds->Eof(); ds->Next())
      out << QStringLiteral("%1 %2 %3 %4 %5")
                 .arg(ds->FieldByName(QStringLiteral("IRICEID"))->AsInteger())
                 .arg(cur(*ds, "FVARRIMPONIBILEDIP").toString(2), cur(*ds, "FVARRIMPONIBILEAMM").toString(2),
                      cur(*ds, "FVARRRITDIP").toString(2), cur(*ds, "FVARRRITAMM").toString(2));
    return out;
  }
};

TEST_F(ScioperoRegistrato, AStrikeComesOffEveryBaseOfThePayslip) {
  Registro::Stipendio(mesereg::kFerraresi, kAprile, {{kStipendio, "1950"}, {kSciopero, "100"}});
  // IRAP, pension, TFS, Fondo credito, IRPEF (its tax before the credits).
  EXPECT_EQ(Ritenute(mesereg::kFerraresi),
            (QStringList{"1 0.00 1850.00 0.00 157.25", "2 1850.00 1850.00 162.80 447.70",
                         "5 1480.00 1480.00 37.00 105.08", "6 1850.00 0.00 6.48 0.00", "7 1643.72 0.00 378.06 0.00"}));
  auto regs = Leggi(QStringLiteral("SELECT * FROM TREGS_REGISTROSTIP WHERE IREGSID = %1")
                        .arg(Registrazione(mesereg::kFerraresi, kStipendio, kAprile)));
  EXPECT_EQ(cur(*regs, "FREGSTOTALELORDO"), Money("1950"));
  EXPECT_EQ(cur(*regs, "FREGSTOTRITPADIP"), Money("206.28"));
  EXPECT_EQ(cur(*regs, "FREGSTOTRITERA"), Money("88.99"));
  EXPECT_EQ(cur(*regs, "FREGSTOTALENETTO"), Money("1554.73"));

  // The IRAP statement of April takes the same base.
  TdmZunRptCert cert;
  cert.CreaParametri();
  cert.cdsParametri->FieldByName(QStringLiteral("IMESID"))->SetAsInteger(kAprile);
  cert.cdsParametri->FieldByName(QStringLiteral("IMESIDA"))->SetAsInteger(kAprile);
  ASSERT_TRUE(cert.ApriIrap());
  TZqClientDataSet &irap = *cert.cdsIrap;
  ASSERT_EQ(irap.RecordCount(), 1);
  EXPECT_EQ(cur(irap, "DIP_FONDAMENTALI"), Money("1850"));
  EXPECT_EQ(cur(irap, "IRAP"), Money("157.25"));

  // The general summary of April's basic pay: what the payslip says, and the school's cost.
  TzunRiepParametri p;
  p.anfId = mesereg::kAnfId;
  p.mese = kAprile;
  p.cotId = kStipendio;
  p.fondamentale = 1;
  p.gruppo = 1;
  p.dwgId = mesereg::kScuola;
  TzunRiepiloghiLiq r;
  ASSERT_TRUE(r.Inizia(TzunRiepiloghiLiq::kGenerale, p));
  ASSERT_EQ(r.xqcRiepilogoGenerale->RecordCount(), 1);
  r.xqcRiepilogoGenerale->First();
  r.Riga();
  TZqClientDataSet &t = *r.cdsRiepTotali;
  EXPECT_EQ(cur(t, "TotaleLordo"), Money("1950"));
  EXPECT_EQ(cur(t, "TotaleRitenuteDip"), Money("258.27")); // 162.80 + 6.48 + 88.99
  EXPECT_EQ(cur(t, "RiduzioneTFR"), Money("37"));
  EXPECT_EQ(cur(t, "Trattenute"), Money("100"));
  EXPECT_EQ(cur(t, "TotaleNetto"), Money("1554.73"));
  EXPECT_EQ(cur(t, "SpesaDip"), Money("1850"));
  EXPECT_EQ(cur(t, "Spesa"), Money("2560.03"));
}

// The supply teacher's INPS goes to the DM10 on the pay less the strike.
TEST_F(ScioperoRegistrato, TheDm10DeclaresThePayLessTheStrike) {
  Registro::Stipendio(mesereg::kGualandi, kAprile, {{kStipendio, "1950"}, {kSciopero, "100"}});
  TdmZunRptDm10 dm;
  ASSERT_TRUE(rpttest::BozzaDm10(dm, kAprile, "1234567890", ""));
  EXPECT_EQ(rpttest::RigheDm10(dm), (QStringList{"1234567890 Tempo pieno 1 26 1850.00 29.79",
                                                 "1234567890 FE00 1 0 0.00 0.00", "1234567890 FZ00 1 0 0.00 0.00"}));
}

} // namespace sciopero_registrato_test
