// Supplementary pension fund: when contributions are due, the rates of the fund
// lines and the registration fee.
#include "CalcTestSupport.h"
#include "MevCRitenute.h"
#include "zunMFpcCalcola.h"

namespace fondo_pensione_test {

using namespace calctest;

namespace {

TEST(FondoPensione, StartOfContributions) {
  using F = TdmZunFpcCalcola;
  EXPECT_EQ(F::CalcDecorrenza(QDate(2009, 5, 15), QDate(2005, 9, 1)), QDate(2009, 8, 1));
  EXPECT_EQ(F::CalcDecorrenza(QDate(2010, 1, 20), QDate(2005, 9, 1)), QDate(2010, 4, 1));
  EXPECT_EQ(F::CalcDecorrenza(QDate(2010, 11, 3), QDate(2005, 9, 1)), QDate(2011, 2, 1));
  // Memberships before April 2008 count from the start of the employment.
  EXPECT_EQ(F::CalcDecorrenza(QDate(2008, 3, 10), QDate(2005, 9, 1)), QDate(2005, 9, 1));
  EXPECT_FALSE(F::CalcDecorrenza(QDate(), QDate(2005, 9, 1)).isValid());
}

TEST(FondoPensione, ContributionsDueAtADate) {
  using F = TdmZunFpcCalcola;
  const QDate start(2009, 8, 1);
  struct Case {
    QDate end, suspension, reactivation, date;
    bool due;
  } cases[] = {
      {{}, {}, {}, {2009, 7, 31}, false}, // before the start
      {{}, {}, {}, {2009, 8, 1}, true},
      {{}, {2010, 3, 1}, {2010, 6, 1}, {2010, 4, 15}, false}, // suspended
      {{}, {2010, 3, 1}, {2010, 6, 1}, {2010, 6, 1}, false},  // not yet after the reactivation
      {{}, {2010, 3, 1}, {2010, 6, 1}, {2010, 6, 15}, true},
      {{}, {2010, 3, 1}, {}, {2011, 1, 1}, false},
      {{2010, 12, 31}, {}, {}, {2010, 12, 30}, true},
      {{2010, 12, 31}, {}, {}, {2011, 1, 15}, false},
  };
  for (const auto &c : cases)
    EXPECT_EQ(F::CalcContribuzioneAttiva(start, c.end, c.suspension, c.reactivation, c.date), c.due)
        << c.date.toString().toStdString();
  EXPECT_FALSE(F::CalcContribuzioneAttiva(QDate(), QDate(), QDate(), QDate(), QDate(2020, 1, 1)));
}

TEST(FondoPensione, EmployerIncreaseOfTheFundsFirstYears) {
  using F = TdmZunFpcCalcola;
  const QDate fund(2008, 1, 1);
  // Joined in the fund's second year: contributions from 1 Aug 2009, the increase for
  // the months that end before 1 Aug 2010.
  EXPECT_EQ(F::CalcAnnoAdesione(QDate(2009, 5, 15), fund, QDate(2009, 8, 1), QDate(2010, 7, 15)), 2);
  EXPECT_EQ(F::CalcAnnoAdesione(QDate(2009, 5, 15), fund, QDate(2009, 8, 1), QDate(2010, 8, 15)), 0);
  EXPECT_EQ(F::CalcAnnoAdesione(QDate(2008, 5, 15), fund, QDate(2008, 8, 1), QDate(2008, 9, 1)), 1);
  EXPECT_EQ(F::CalcAnnoAdesione(QDate(2011, 5, 15), fund, QDate(2011, 8, 1), QDate(2011, 9, 1)), 0);
}

class FondoDb : public CalcDbTest {
protected:
  void SetUp() override {
    CalcDbTest::SetUp();
    AddTipoCompenso(1000101, 10001, QStringLiteral("Stipendio"));
    Exec(QStringLiteral("INSERT INTO TFPC_FONDIPENSIONE (IFPCID, SFPCDESC, DFPCINIZIO, FFPCFISSADIP, FFPCFISSAAMM, "
                        "FFPCMAGGAMM1, FFPCMAGGAMM2, FFPCISCRIZIONE) VALUES (1000000, 'Fondo scuola', '2024-01-01', "
                        "1.0, 1.0, 1.0, 0.5, 2.58)"));
    // Joined on 20 January 2025 (the fund's second year): contributions from 1 April 2025.
    Exec(QStringLiteral("INSERT INTO TAFP_ADESIONIFONDI (IAFPID, IACOMID, IFPCID, DAFPADESIONE, DAFPINIZIORAPP, "
                        "FAFPPERCVAR) VALUES (1000000, 1000000, 1000000, '2025-01-20', '2020-09-01', 2.5)"));
  }
  std::unique_ptr<TZqClientDataSet> variazione(int month) {
    return riga({{"IANFID", kAnf2025}, {"IMESID", month}, {"ICOTID", 1000101}, {"DVARMDAL", QDate(2025, month, 1)}});
  }
  std::unique_ptr<TZqClientDataSet> person() { return riga({{"IACOMID", kDemoAcom}, {"IANAPERID", kDemoAnaper}}); }
};

TEST_F(FondoDb, RatesOfTheFundLines) {
  auto p = person();
  auto march = variazione(3);
  auto may = variazione(5);
  auto calc = dmZunFpcCalcola();
  EXPECT_FALSE(calc->IsFondoAttivo(march.get(), nullptr, p.get()));
  EXPECT_TRUE(calc->IsFondoAttivo(may.get(), nullptr, p.get()));
  EXPECT_FALSE(calc->IsFondoAttivo(nullptr, nullptr, p.get()));

  auto lines = righe();
  addRiga(*lines, RICE_COD_FPC, 0, 0, E("2000"));
  addRiga(*lines, 15, 0, 0, E("2000"));
  vai(*lines, RICE_COD_FPC);
  lines->Edit();
  calc->SetAliquoteFondo(*lines, may.get(), p.get());
  lines->Post();
  EXPECT_DOUBLE_EQ(lines->FieldByName(QStringLiteral("FVARRALIQUOTADIP"))->AsFloat(), 1.0);
  EXPECT_DOUBLE_EQ(lines->FieldByName(QStringLiteral("FVARRALIQUOTAAMM"))->AsFloat(), 1.5); // 1.0 + 0.5 (second year)
  vai(*lines, 15);
  lines->Edit();
  calc->SetAliquoteFondo(*lines, may.get(), p.get());
  lines->Post();
  EXPECT_DOUBLE_EQ(lines->FieldByName(QStringLiteral("FVARRALIQUOTADIP"))->AsFloat(), 2.5); // the member's share
  // A year after the start of contributions the increase is over.
  auto next = riga({{"IANFID", kAnf2025}, {"IMESID", 4}, {"ICOTID", 1000101}, {"DVARMDAL", QDate(2026, 4, 1)}});
  vai(*lines, RICE_COD_FPC);
  lines->Edit();
  calc->SetAliquoteFondo(*lines, next.get(), p.get());
  lines->Post();
  EXPECT_DOUBLE_EQ(lines->FieldByName(QStringLiteral("FVARRALIQUOTAAMM"))->AsFloat(), 1.0);
}

TEST_F(FondoDb, RegistrationFeeOnTheFirstPayslipThatOwesIt) {
  auto p = person();
  auto may = variazione(5);
  auto lines = righe();
  addRiga(*lines, RICE_COD_FPC_ISCR);
  dmZunFpcCalcola()->ApplyQuotaIscrizione(p.get(), may.get(), *lines);
  EXPECT_EQ(rit(*lines, RICE_COD_FPC_ISCR), E("2.58"));
  // Once a registration withheld it, later payslips owe nothing.
  const int reg = AddRegistrazione(4, 1000101);
  Exec(QStringLiteral(
           "INSERT INTO TVARR_VARRITENUTE (IVARRID, IREGSID, IRICEID, FVARRRITDIP) VALUES (1000000, %1, 16, 2.58)")
           .arg(reg));
  auto again = righe();
  addRiga(*again, RICE_COD_FPC_ISCR);
  dmZunFpcCalcola()->ApplyQuotaIscrizione(p.get(), may.get(), *again);
  EXPECT_EQ(rit(*again, RICE_COD_FPC_ISCR), E("0"));
}

} // namespace

} // namespace fondo_pensione_test
