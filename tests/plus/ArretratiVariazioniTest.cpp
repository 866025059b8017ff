// The arrears variations' run settings: which years are accepted under which
// family, from which year they may be paid, which payment type the variation
// takes and how its header is described and dated.
#include "AppTest.h"
#include "MevCExcept.h"
#include "RegistroMese.h"
#include "ZqDataSet.h"
#include "zunCCCNL.h"
#include "zunMPlusCalcola.h"
#include "zunMPlusVarm.h"
#include "zunRPlusVape.h"
#include "zunUPlusArrCalc.h"

#include <gtest/gtest.h>
#include <memory>
#include <ostream>

#include "QStringPrinter.h"

namespace arretrati_variazioni_test {

using namespace Qt::StringLiterals;

namespace {

TEST(ArretratiVariazioni, SeveralYearsOnlyUnderSeparateTaxation) {
  TdmZunPlusVarm v;
  try {
    v.Imposta(2019, 2022, 10001);
    FAIL() << "several years accepted in the salary family";
  } catch (const EMevWarning &e) {
    EXPECT_EQ(u"Arretratti su più anni ammessi solo per tassazione separata"_s, e.message());
  }
  v.Imposta(2019, 2022, 10002);
  EXPECT_TRUE(v.PiuAnni());
  EXPECT_EQ(u"ARRETRATI anni da 2019 a 2022"_s, v.Note());
  EXPECT_EQ(QDate(2019, 1, 1), v.DataDmaDal(false));
  EXPECT_EQ(QDate(2022, 12, 31), v.DataDmaAl(false));
  // A part-year run is dated afterwards from the years that have arrears.
  EXPECT_FALSE(v.DataDmaDal(true).isValid());
  v.Imposta(2018, 2018, 10001);
  EXPECT_FALSE(v.PiuAnni());
  EXPECT_EQ(u"ARRETRATI anno 2018"_s, v.Note());
  EXPECT_FALSE(v.DataDmaDal(false).isValid());
  EXPECT_FALSE(v.DataDmaAl(false).isValid());
}

// Separate taxation is paid from the year after the last one; the current
// year's arrears in that same year.
TEST(ArretratiVariazioni, FirstPayableYear) {
  struct Caso {
    int da, a, icos, corrente;
    bool ammesso;
  } casi[] = {
      {2019, 2022, 10002, 2022, false}, {2019, 2022, 10002, 2023, true},  {2024, 2025, 10002, 2025, false},
      {2024, 2025, 10002, 2026, true},  {2018, 2018, 10001, 2017, false}, {2018, 2018, 10001, 2018, true},
  };
  for (const Caso &c : casi) {
    TdmZunPlusVarm v;
    v.Imposta(c.da, c.a, c.icos);
    if (c.ammesso) {
      EXPECT_NO_THROW(v.VerificaAnnoPagamento(c.corrente)) << c.da << "-" << c.a << " in " << c.corrente;
      continue;
    }
    try {
      v.VerificaAnnoPagamento(c.corrente);
      ADD_FAILURE() << c.da << "-" << c.a << " paid in " << c.corrente;
    } catch (const EZqError &e) {
      EXPECT_EQ(u"Gli arretrati non possono essere liquidati prima del "_s + QString::number(v.PrimoAnnoLiquidabile()),
                e.message());
    }
  }
}

TEST(ArretratiVariazioni, PaymentTypeByYearFamilyAndContract) {
  struct Caso {
    int icos, corrente, idct, icot;
  } casi[] = {
      {10001, 2007, 1, 10002}, {10002, 2007, 2, 10002}, {10001, 2008, 1, 10005}, {10001, 2025, 2, 10007},
      {10002, 2008, 1, 10008}, {10002, 2026, 2, 10009}, {10002, 2026, 0, 0},
  };
  for (const Caso &c : casi) {
    TdmZunPlusVarm v;
    v.Imposta(2007, 2007, c.icos);
    EXPECT_EQ(c.icot, v.TipoPagamento(c.corrente, c.idct)) << c.icos << " " << c.corrente << " " << c.idct;
  }
}

using namespace registro;

constexpr int kPieno = 1000001; // tenured teacher, qualification 3, 18 of 18 hours
constexpr int kTabella = 1000000;

// The amounts a variation takes from a year's cache written by the arrears
// calculation of months registered as the payslip run registers them.
class ArretratiImporti : public AppDemoYearTest {
protected:
  void SetUp() override {
    AppDemoYearTest::SetUp();
    if (HasFatalFailure())
      return;
    SvuotaRegistro();
    module = std::make_unique<TdmZunPlusCalcola>();
    // Paid 2,000.00 a month under the old table (24,000.00 a year).
    for (int month : {1, 2, 3})
      Registro::Stipendio(kPieno, month, {{10001, "2000.00"}});
    // Renewed from 1 January 2025: 26,400.00 a year, 2,200.00 a month.
    Exec(u"INSERT INTO TCCNT_CCNLTABELLE (ICCNTID, SCCNTDESC, DSTART) VALUES (%1, 'Rinnovo', '2025-01-01')"_s.arg(
        kTabella));
    Exec(u"INSERT INTO TCCNA_CCNLCOLONNE (ICCNAID, ICCNTID, ICOMRID, ICCNAANZIANITADA, ICCNAANZIANITAA) "
         "VALUES (%1, %1, 10001, 0, 99)"_s.arg(kTabella));
    Exec(u"INSERT INTO TCCNL_CCNLIMPORTI (ICCNLID, ICCNAID, IQARID, FCCNLIMPORTO, ICOMRID, ICCNTID) "
         "VALUES (%1, %1, 3, 26400, 10001, %1)"_s.arg(kTabella));
  }
  void TearDown() override {
    TfrZunPlusVape::Release();
    module.reset();
    if (CCNLCorrente)
      CCNLCorrente->SetTabellaScelta(0);
    AppDemoYearTest::TearDown();
  }
  std::unique_ptr<TzunPlusArrCalcolo> Griglia() {
    auto g = std::make_unique<TzunPlusArrCalcolo>();
    g->SetAnno(2025);
    g->SetPeriodo(2025, 1);
    auto p = Leggi(u"SELECT ANAPER.IANAID, ACOM.IANAPERID FROM TACOM_COMPENSI ACOM JOIN TANAPER_PERSONALE ANAPER "
                   "ON ANAPER.IANAPERID = ACOM.IANAPERID WHERE ACOM.IACOMID = %1"_s.arg(kPieno));
    g->SetPersona(
        {kPieno, p->FieldByName(u"IANAID"_s)->AsInteger(), p->FieldByName(u"IANAPERID"_s)->AsInteger(), u"Prova"_s});
    return g;
  }
  static QStringList Righe(const QList<TdmZunPlusVarm::Importo> &importi) {
    QStringList out;
    for (const auto &i : importi)
      out << u"%1 %2"_s.arg(i.icomrId).arg(i.importo.toString(2));
    return out;
  }
  std::unique_ptr<TdmZunPlusCalcola> module;
};

// Three months at 200.00 of difference: 600.00 of salary arrears, on the
// salary-family item or on the separately taxed one. A one-off of 300.00 and
// a strike deduction of 50.00 entered by hand follow it, the strike negative.
TEST_F(ArretratiImporti, AYearsCachedArrearsBecomeTheVariationsItems) {
  Griglia()->Ricalcola();
  auto g = Griglia();
  ASSERT_TRUE(g->CaricaCds());
  TdmZunPlusVarm corrente;
  corrente.Imposta(2025, 2025, 10001);
  TdmZunPlusVarm separata;
  separata.Imposta(2025, 2025, 10002);
  EXPECT_TRUE(TdmZunPlusVarm::HaArretrati(g->Griglia(), g->Totali()));
  EXPECT_EQ(QStringList{u"10007 600.00"_s}, Righe(corrente.ImportiAnno(g->Griglia(), g->Totali())));
  EXPECT_EQ(QStringList{u"10101 600.00"_s}, Righe(separata.ImportiAnno(g->Griglia(), g->Totali())));

  TZqClientDataSet &t = g->Totali();
  t.Edit();
  t.FieldByName(u"RPD_UNATANTUM"_s)->SetAsCurrency(Currency::parse(u"300"_s));
  t.FieldByName(u"SCIOPERO"_s)->SetAsCurrency(Currency::parse(u"50"_s));
  t.Post();
  EXPECT_EQ((QStringList{u"10007 600.00"_s, u"10056 300.00"_s, u"10020 -50.00"_s}),
            Righe(corrente.ImportiAnno(g->Griglia(), t)));
  EXPECT_EQ((QStringList{u"10101 600.00"_s, u"10116 300.00"_s, u"10200 -50.00"_s}),
            Righe(separata.ImportiAnno(g->Griglia(), t)));
}

TEST(ArretratiVariazioni, OneOffLessWhatWasPaid) {
  EXPECT_EQ(u"200.00"_s,
            TdmZunPlusVarm::UnaTantumResidua(Currency::parse(u"300"_s), Currency::parse(u"100"_s)).toString(2));
  EXPECT_EQ(u"300.00"_s, TdmZunPlusVarm::UnaTantumResidua(Currency::parse(u"300"_s), Currency()).toString(2));
  EXPECT_EQ(u"0.00"_s,
            TdmZunPlusVarm::UnaTantumResidua(Currency::parse(u"100"_s), Currency::parse(u"150"_s)).toString(2));
}

} // namespace

} // namespace arretrati_variazioni_test
