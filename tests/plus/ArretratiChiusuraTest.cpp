// The arrears of a teacher whose pay was closed twice in the year: every
// month to June registered under the old table, the closings of March and
// June made as the variation window makes them, then a renewal. The arrears
// recompute each closing's 13th month under the renewed table over the months
// since the closing before it, not over the whole year.
#include "AppTest.h"
#include "RegistroMese.h"
#include "ZqDataSet.h"
#include "ZqQuery.h"
#include "zunCCCNL.h"
#include "zunMPlusCalcola.h"
#include "zunRPlusVape.h"
#include "zunUPlusArrCalc.h"

#include <memory>
#include <ostream>
#include <utility>

#include "QStringPrinter.h"

namespace arretrati_chiusura_test {

using namespace Qt::StringLiterals;

namespace {

using namespace registro;

constexpr int kPieno = 1000001; // FERRARESI MARCO, tenured teacher, qualification 3, 18 of 18 hours
constexpr int kVecchia = 1000010;
constexpr int kRinnovo = 1000000;

class ArretratiChiusura : public AppDemoYearTest {
protected:
  void SetUp() override {
    AppDemoYearTest::SetUp();
    if (HasFatalFailure())
      return;
    SvuotaRegistro();
    module = std::make_unique<TdmZunPlusCalcola>();
    // The school takes the 13th month by days of service.
    Exec(u"UPDATE TPACO_PARCOMPENSI SET IPACORATEI13MA = 0 WHERE IANFID = 56"_s);
    // Paid under the old table, chosen by hand: 24,000.00 a year, 2,000.00 a
    // month, and an IIS of 6,000.00 a year, 500.00 a month.
    Tabella(kVecchia, "2024-01-01", "24000", "6000");
    CCNLCorrente->SetTabellaScelta(kVecchia);
    for (int month = 1; month <= 6; ++month)
      Registro::Stipendio(kPieno, month, {{10001, "2000.00"}}, false, 1, month == 3 || month == 6);
    // Renewed from 1 January 2025: 26,400.00 a year, 2,200.00 a month, IIS
    // 6,600.00, 550.00 a month. The office chooses the table by hand, so that
    // no IVC version adds to it.
    Tabella(kRinnovo, "2025-01-01", "26400", "6600");
    CCNLCorrente->SetTabellaScelta(kRinnovo);
  }
  void TearDown() override {
    TfrZunPlusVape::Release();
    module.reset();
    if (CCNLCorrente)
      CCNLCorrente->SetTabellaScelta(0);
    AppDemoYearTest::TearDown();
  }
  // A table with the yearly salary and IIS of qualification 3.
  static void Tabella(int id, const char *dal, const char *stipendio, const char *iis) {
    Exec(u"INSERT INTO TCCNT_CCNLTABELLE (ICCNTID, SCCNTDESC, DSTART) VALUES (%1, 'Tabella %1', '%2')"_s.arg(id).arg(
        QString::fromLatin1(dal)));
    int riga = id;
    for (const auto &[voce, importo] : {std::pair{10001, stipendio}, {10002, iis}}) {
      Exec(u"INSERT INTO TCCNA_CCNLCOLONNE (ICCNAID, ICCNTID, ICOMRID, ICCNAANZIANITADA, ICCNAANZIANITAA) "
           "VALUES (%1, %2, %3, 0, 99)"_s.arg(riga)
               .arg(id)
               .arg(voce));
      Exec(u"INSERT INTO TCCNL_CCNLIMPORTI (ICCNLID, ICCNAID, IQARID, FCCNLIMPORTO, ICOMRID, ICCNTID) "
           "VALUES (%1, %1, 3, %2, %3, %4)"_s.arg(riga)
               .arg(QString::fromLatin1(importo))
               .arg(voce)
               .arg(id));
      riga += 100;
    }
  }
  std::unique_ptr<TdmZunPlusCalcola> module;
};

// Each closing registered 2,000.00 x 90 / 360 = 500.00 of 13th month and
// 500.00 x 90 / 360 = 125.00 of its IIS share, 625.00 (January to March, April
// to June). Under the renewal each is due 2,200.00 x 90 / 360 = 550.00 and
// 550.00 x 90 / 360 = 137.50, 687.50: 62.50 of arrears each, 125.00 in all.
// Counted from January, June's would be due twice as much. The salary adds
// 200.00 a month, 1,200.00; no extra hours, so no 13th month on them; a
// tenured teacher's closing pays no holidays.
TEST_F(ArretratiChiusura, ASecondClosingCountsTheMonthsSinceTheFirst) {
  ASSERT_EQ(2, Scalar(u"SELECT COUNT(*) FROM TREGS_REGISTROSTIP WHERE IACOMID = %1 AND LREGSCHIUSURA = 1"_s.arg(kPieno))
                   .toInt());
  TzunPlusArrCalcolo g;
  g.SetAnno(2025);
  g.SetPeriodo(2025, 1);
  auto p = Leggi(u"SELECT IANAID, IANAPERID FROM TANAPER_PERSONALE WHERE IANAPERID = %1"_s.arg(kPieno));
  g.SetPersona({kPieno, p->FieldByName(u"IANAID"_s)->AsInteger(), p->FieldByName(u"IANAPERID"_s)->AsInteger(),
                u"FERRARESI MARCO"_s});
  g.Ricalcola();

  TZqClientDataSet &grid = g.Griglia();
  auto chiusura = [&grid](int mese) {
    for (grid.First(); !grid.Eof(); grid.Next())
      if (grid.FieldByName(u"IMESID"_s)->AsInteger() == mese && grid.FieldByName(u"LREGSCHIUSURA"_s)->AsInteger() == 1)
        return true;
    return false;
  };
  auto cella = [&grid](const char *name) { return grid.FieldByName(QString::fromLatin1(name))->AsCurrency(); };
  for (int mese : {3, 6}) {
    SCOPED_TRACE(mese);
    ASSERT_TRUE(chiusura(mese)) << "the closing row of the month";
    EXPECT_EQ(Currency::parse(u"625.00"_s), cella("TREDICESIMA_A"));
    EXPECT_EQ(Currency::parse(u"687.50"_s), cella("TREDICESIMA_D"));
    EXPECT_EQ(Currency::parse(u"62.50"_s), cella("TREDICESIMA_DIFF"));
    EXPECT_EQ(Currency(), cella("OE_TREDICESIMA_D"));
    EXPECT_EQ(Currency(), cella("FERIE_D"));
  }
  EXPECT_EQ(u"125.00"_s, TzunPlusArrCalcolo::Somma(grid, u"TREDICESIMA_DIFF"_s).toString(2));
  EXPECT_EQ(u"1200.00"_s, TzunPlusArrCalcolo::Somma(grid, u"STIPENDIO_DIFF"_s).toString(2));
}

// The year goes on to December under the old table, closed again in December
// (the 13th month of July to December, 180 days). Registered 2,000.00 x 180 /
// 360 = 1,000.00 and 500.00 x 180 / 360 = 250.00, 1,250.00; due under the
// renewal 2,200.00 x 180 / 360 = 1,100.00 and 550.00 x 180 / 360 = 275.00,
// 1,375.00: 125.00 of arrears. Counted from January, or from March, it would
// be due 2,750.00 or 2,062.50. With March's and June's 62.50 each the 13th
// month owes 250.00; the salary 200.00 a month, 2,400.00.
TEST_F(ArretratiChiusura, ADecemberClosingAfterJuneCountsJulyToDecember) {
  // The salary data of the new school year (September on) as August's: the
  // same seniority and chair.
  for (int month = 9; month <= 12; ++month) {
    Exec(u"DELETE FROM TASTI_ANASTIPENDI WHERE IACOMID = %1 AND IMESID = %2"_s.arg(kPieno).arg(month));
    Exec(u"INSERT INTO TASTI_ANASTIPENDI (IASTIID, IACOMID, IMESID, IASTIANZIANITA, IASTIORESERVIZIO, "
         "LASTICATTEDRA, IASTIOREECCEDENTI, LASTIPARTTIME, LASTIMATSCOPNOMINA) SELECT %1, IACOMID, %2, "
         "IASTIANZIANITA, IASTIORESERVIZIO, LASTICATTEDRA, IASTIOREECCEDENTI, LASTIPARTTIME, LASTIMATSCOPNOMINA "
         "FROM TASTI_ANASTIPENDI WHERE IACOMID = %3 AND IMESID = 8"_s.arg(NuovoId())
             .arg(month)
             .arg(kPieno));
  }
  CCNLCorrente->SetTabellaScelta(kVecchia);
  for (int month = 7; month <= 12; ++month)
    Registro::Stipendio(kPieno, month, {{10001, "2000.00"}}, false, 1, month == 12);
  CCNLCorrente->SetTabellaScelta(kRinnovo);
  TzunPlusArrCalcolo g;
  g.SetAnno(2025);
  g.SetPeriodo(2025, 1);
  auto p = Leggi(u"SELECT IANAID, IANAPERID FROM TANAPER_PERSONALE WHERE IANAPERID = %1"_s.arg(kPieno));
  g.SetPersona({kPieno, p->FieldByName(u"IANAID"_s)->AsInteger(), p->FieldByName(u"IANAPERID"_s)->AsInteger(),
                u"FERRARESI MARCO"_s});
  g.Ricalcola();

  TZqClientDataSet &grid = g.Griglia();
  QStringList closings;
  for (grid.First(); !grid.Eof(); grid.Next())
    if (grid.FieldByName(u"LREGSCHIUSURA"_s)->AsInteger() == 1)
      closings << u"%1 %2 %3 %4"_s.arg(grid.FieldByName(u"IMESID"_s)->AsInteger())
                      .arg(grid.FieldByName(u"TREDICESIMA_A"_s)->AsCurrency().toString(2),
                           grid.FieldByName(u"TREDICESIMA_D"_s)->AsCurrency().toString(2),
                           grid.FieldByName(u"TREDICESIMA_DIFF"_s)->AsCurrency().toString(2));
  EXPECT_EQ((QStringList{u"3 625.00 687.50 62.50"_s, u"6 625.00 687.50 62.50"_s, u"12 1250.00 1375.00 125.00"_s}),
            closings);
  EXPECT_EQ(u"250.00"_s, TzunPlusArrCalcolo::Somma(grid, u"TREDICESIMA_DIFF"_s).toString(2));
  EXPECT_EQ(u"2400.00"_s, TzunPlusArrCalcolo::Somma(grid, u"STIPENDIO_DIFF"_s).toString(2));
}

} // namespace

} // namespace arretrati_chiusura_test
