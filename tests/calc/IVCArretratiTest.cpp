// IVC arrears on the embedded database: a tenured teacher paid from March to
// June under the first IVC version gets the four registrations recomputed
// under item 10050 with reference dates 1 March - 30 June; a second run gives
// the same figures; with nothing due, or with a CCNL table chosen by hand,
// nothing changes. Every row the calculation reads is written by the test.
#include "CalcTestSupport.h"
#include "MevCVoci.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqWait.h"
#include "zunCCCNL.h"
#include "zunMIVC.h"
#include "zunUIVCVape.h"

#include <gtest/gtest.h>

namespace ivc_arretrati_test {

using namespace calctest;

namespace {

constexpr int kCot = 1000101;
constexpr int kVarm = 1000950;
constexpr int kTabella = 1000000;

class IVCArretrati : public CalcDbTest {
protected:
  void SetUp() override {
    CalcDbTest::SetUp();
    AddTipoCompenso(kCot, COMR_STIPENDIO, QStringLiteral("Stipendio"));
    Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET ITNOID = 1, IACOMSCAINPDAP = 0 WHERE IACOMID = %1").arg(kDemoAcom));
    // The agreement of the test alone: salary 24,000.00 and IIS 6,000.00 a year
    // for qualification 3; the first IVC version (March-June) at 0.6 per cent,
    // the second from July.
    Exec(QStringLiteral("DELETE FROM TCCNL_CCNLIMPORTI"));
    Exec(QStringLiteral("DELETE FROM TCCNA_CCNLCOLONNE"));
    Exec(QStringLiteral("DELETE FROM TCCNT_CCNLTABELLE"));
    Exec(QStringLiteral("DELETE FROM TCCNV_CCNLVERSIONI"));
    Exec(QStringLiteral("INSERT INTO TCCNT_CCNLTABELLE (ICCNTID, SCCNTDESC, DSTART) VALUES (%1, 'Prova', "
                        "'2025-01-01')")
             .arg(kTabella));
    Exec(QStringLiteral("INSERT INTO TCCNV_CCNLVERSIONI (ICCNVID, DSTART, DEND) VALUES (1, '2025-03-01', "
                        "'2025-06-30')"));
    Exec(QStringLiteral("INSERT INTO TCCNV_CCNLVERSIONI (ICCNVID, DSTART, DEND) VALUES (2, '2025-07-01', NULL)"));
    int col = kTabella;
    for (const auto &[item, amount] : {std::pair{COMR_STIPENDIO, "24000"}, {COMR_IIS, "6000"}}) {
      Exec(QStringLiteral("INSERT INTO TCCNA_CCNLCOLONNE (ICCNAID, ICCNTID, ICOMRID, ICCNAANZIANITADA, "
                          "ICCNAANZIANITAA) VALUES (%1, %2, %3, 0, 99)")
               .arg(col)
               .arg(kTabella)
               .arg(item));
      Exec(QStringLiteral("INSERT INTO TCCNL_CCNLIMPORTI (ICCNLID, ICCNAID, IQARID, FCCNLIMPORTO, ICOMRID, ICCNTID) "
                          "VALUES (%1, %1, 3, %2, %3, %4)")
               .arg(col)
               .arg(QString::fromLatin1(amount))
               .arg(item)
               .arg(kTabella));
      ++col;
    }
    for (int version : {1, 2})
      Exec(QStringLiteral("INSERT INTO TCCNA_CCNLCOLONNE (ICCNAID, ICCNVID, ICOMRID, ICCNAANZIANITADA, "
                          "ICCNAANZIANITAA, FCCNAPERC) VALUES (%1, %2, 10049, 0, 99, %3)")
               .arg(col++)
               .arg(version)
               .arg(version == 1 ? QStringLiteral("0.6") : QStringLiteral("1")));
    // Rates of 2025 for a tenured employee: INPDAP 8.80 / 24.20 alone.
    Exec(QStringLiteral("DELETE FROM TRICA_ALIQRITCONT WHERE IANFID = 56"));
    Exec(QStringLiteral("INSERT INTO TRICA_ALIQRITCONT (IRICAID, IANFID, IRICEID, ITNOID, FRICAALIQUOTADIP, "
                        "FRICAALIQUOTAAMM) VALUES (1000000, 56, 2, 1, 8.8, 24.2)"));
    // The arrears items bear INPDAP and IRPEF.
    Exec(QStringLiteral("DELETE FROM TCOGR_GRIGLIARIT WHERE ICOTID = %1").arg(kCot));
    int id = 1000000;
    for (int item : {10050, 10051, 10049})
      for (const auto &[code, dip, amm] : {std::tuple{2, 100, 100}, {7, 100, 0}})
        Exec(QStringLiteral("INSERT INTO TCOGR_GRIGLIARIT (ICOGRID, IANFID, ICOTID, IRICEID, ITNOID, ICOMRID, "
                            "FCOGRPERCIMPDIP, FCOGRPERCIMPAMM) VALUES (%1, 56, %2, %3, 1, %4, %5, %6)")
                 .arg(id++)
                 .arg(kCot)
                 .arg(code)
                 .arg(item)
                 .arg(dip)
                 .arg(amm));
    Exec(QStringLiteral("INSERT INTO TVARM_VARIAZIONI (IVARMID, IACOMID, IANFID, IMESID, ICOTID, IVARMGIORNI, "
                        "IVARMRIRPID, LVARMPARTTIME, LVARMCHIUSURA) VALUES (%1, %2, 56, 9, %3, 30, 1, 0, 0)")
             .arg(kVarm)
             .arg(kDemoAcom)
             .arg(kCot));
  }
  void TearDown() override {
    TzunIVCVape::Release();
    CCNLCorrente->SetTabellaScelta(0);
    CalcDbTest::TearDown();
  }
  // A registration of the month with one full-time period of `days` days.
  void Registrazione(int month, int days) {
    const int regs = AddRegistrazione(month, kCot, 1, kDemoAcom, days);
    Exec(QStringLiteral("UPDATE TREGS_REGISTROSTIP SET IREGSANZIANITA = 10, IREGSRIRPID = 1 WHERE IREGSID = %1")
             .arg(regs));
    const QDate first(2025, month, 1);
    const QDate from = days == 30 ? first : first.addMonths(1).addDays(-days);
    static int vape = 3000000;
    Exec(QStringLiteral("INSERT INTO TVAPE_PERIODIVAR (IVAPEID, IREGSID, IQARID, DVAPEDAL, DVAPEAL, IVAPEGIORNI, "
                        "IVAPEORESERVIZIO, IVAPEOREPREVISTE, LVAPECATTEDRA, LVAPEPARTTIME) VALUES (%1, %2, 3, '%3', "
                        "'%4', %5, 1080, 18, 1, 0)")
             .arg(++vape)
             .arg(regs)
             .arg(from.toString(Qt::ISODate))
             .arg(first.addMonths(1).addDays(-1).toString(Qt::ISODate))
             .arg(days));
  }
  QVariant Voce(int item, const char *column) {
    return Value(QStringLiteral("SELECT %1 FROM TVACR_VARCOMPRIGHE WHERE IVARMID = %2 AND ICOMRID = %3")
                     .arg(QString::fromLatin1(column))
                     .arg(kVarm)
                     .arg(item));
  }
  Currency Linea(int item, int code, const char *column) {
    return Currency::fromVariant(Value(QStringLiteral("SELECT %1 FROM TVARR_VARRITENUTE WHERE IVARMID = %2 AND "
                                                      "ICOMRID = %3 AND IRICEID = %4 AND IREGSID IS NULL")
                                           .arg(QString::fromLatin1(column))
                                           .arg(kVarm)
                                           .arg(item)
                                           .arg(code)));
  }
  int Count(const QString &sql) { return Value(sql).toInt(); }
  TdmZunIvc m_ivc;
};

// The monthly IVC of the first version: 0.6% of (24,000.00 + 6,000.00) / 12 =
// 0.6% of 2,500.00 = 15.00. March, April and May are whole months; June is paid
// for its last 15 days: 15.00 x 15 / 30 = 7.50. Arrears 45.00 + 7.50 = 52.50.
// INPDAP per month: 8.80% of 15.00 = 1.32 (24.20% = 3.63), of 7.50 = 0.66
// (1.815 -> 1.82): 4.62 and 12.71. IRPEF taxable 52.50 - 4.62 = 47.88.
TEST_F(IVCArretrati, MarchToJuneIntoTheFirstArrearsItemWithItsReferenceDates) {
  Registrazione(2, 30); // before the version: not due
  for (int month : {3, 4, 5})
    Registrazione(month, 30);
  Registrazione(6, 15);
  // A line of another item of the variation, which the arrears replace.
  Exec(QStringLiteral("INSERT INTO TVARR_VARRITENUTE (IVARRID, IVARMID, ICOMRID, IRICEID, FVARRRITDIP) VALUES "
                      "(5000000, %1, 10001, 2, 99)")
           .arg(kVarm));
  TZqMessageScript script;
  m_ivc.CalcArretratiIVC(kDemoAcom, kVarm, true);
  EXPECT_TRUE(script.Requests().isEmpty());
  EXPECT_EQ(Currency::fromVariant(Voce(10050, "FVACRLORDO")), E("52.50"));
  EXPECT_EQ(Currency::fromVariant(Voce(10050, "FVACRLORDOINTERO")), E("52.50"));
  EXPECT_EQ(Voce(10050, "DVACRRIFDAL").toDate(), QDate(2025, 3, 1));
  EXPECT_EQ(Voce(10050, "DVACRRIFAL").toDate(), QDate(2025, 6, 30));
  EXPECT_EQ(Linea(10050, 2, "FVARRRITDIP"), E("4.62"));
  EXPECT_EQ(Linea(10050, 2, "FVARRRITAMM"), E("12.71"));
  EXPECT_EQ(Linea(10050, 7, "FVARRIMPONIBILEDIP"), E("47.88"));
  // No registration of the second version: its items stay out.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVACR_VARCOMPRIGHE WHERE IVARMID = %1 AND ICOMRID IN "
                                 "(10051, 10049)")
                      .arg(kVarm)),
            0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVARR_VARRITENUTE WHERE IVARRID = 5000000")), 0);

  // A second run starts each item from 0: the same figures, not twice them.
  m_ivc.CalcArretratiIVC(kDemoAcom, kVarm, true);
  EXPECT_EQ(Currency::fromVariant(Voce(10050, "FVACRLORDO")), E("52.50"));
  EXPECT_EQ(Linea(10050, 2, "FVARRRITDIP"), E("4.62"));
  EXPECT_EQ(Linea(10050, 7, "FVARRIMPONIBILEDIP"), E("47.88"));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVARR_VARRITENUTE WHERE IVARMID = %1 AND ICOMRID = 10050 AND "
                                 "IRICEID = 2")
                      .arg(kVarm)),
            1);
}

// With the module's memory open (as the contract-renewal arrears open it for
// a run), the rates, grids and payroll record are read once and serve every
// registration: the figures of the four months are those worked out above, in
// the first run and in a second one, a new transaction.
TEST_F(IVCArretrati, TheModulesMemoryGivesTheSameFigures) {
  for (int month : {3, 4, 5})
    Registrazione(month, 30);
  Registrazione(6, 15);
  TdmZunIvc::Memoria memoria(m_ivc);
  for (int run : {1, 2}) {
    SCOPED_TRACE(run);
    m_ivc.CalcArretratiIVC(kDemoAcom, kVarm, true);
    EXPECT_EQ(Currency::fromVariant(Voce(10050, "FVACRLORDO")), E("52.50"));
    EXPECT_EQ(Linea(10050, 2, "FVARRRITDIP"), E("4.62"));
    EXPECT_EQ(Linea(10050, 2, "FVARRRITAMM"), E("12.71"));
    EXPECT_EQ(Linea(10050, 7, "FVARRIMPONIBILEDIP"), E("47.88"));
  }
}

// The second version at 1%: 25.00 a month; November into 10051 (July-November
// months), December into 10049 unless skipped.
TEST_F(IVCArretrati, SecondVersionUpToNovemberAndDecemberUnlessSkipped) {
  Registrazione(11, 30);
  Registrazione(12, 30);
  TZqMessageScript script;
  m_ivc.CalcArretratiIVC(kDemoAcom, kVarm, true);
  EXPECT_EQ(Currency::fromVariant(Voce(10051, "FVACRLORDO")), E("25.00"));
  EXPECT_EQ(Voce(10051, "DVACRRIFDAL").toDate(), QDate(2025, 11, 1));
  EXPECT_EQ(Voce(10051, "DVACRRIFAL").toDate(), QDate(2025, 11, 30));
  EXPECT_TRUE(Voce(10049, "FVACRLORDO").isNull());
  m_ivc.CalcArretratiIVC(kDemoAcom, kVarm, false);
  EXPECT_EQ(Currency::fromVariant(Voce(10051, "FVACRLORDO")), E("25.00"));
  EXPECT_EQ(Currency::fromVariant(Voce(10049, "FVACRLORDO")), E("25.00"));
  // The December item carries no reference dates.
  EXPECT_TRUE(Voce(10049, "DVACRRIFDAL").isNull());
  EXPECT_TRUE(script.Requests().isEmpty());
}

TEST_F(IVCArretrati, NothingDueOrATableChosenByHandChangesNothing) {
  Registrazione(2, 30);
  Exec(QStringLiteral("INSERT INTO TVARR_VARRITENUTE (IVARRID, IVARMID, ICOMRID, IRICEID, FVARRRITDIP) VALUES "
                      "(5000000, %1, 10001, 2, 99)")
           .arg(kVarm));
  {
    TZqMessageScript script;
    script.Answer(IDOK);
    m_ivc.CalcArretratiIVC(kDemoAcom, kVarm, false);
    ASSERT_EQ(script.Requests().size(), 1);
    EXPECT_EQ(script.Requests()[0].text, QStringLiteral("Nessun arretrato I.V.C dovuto."));
  }
  Registrazione(4, 30);
  CCNLCorrente->SetTabellaScelta(kTabella);
  {
    TZqMessageScript script;
    script.Answer(IDOK);
    m_ivc.CalcArretratiIVC(kDemoAcom, kVarm, false);
    ASSERT_EQ(script.Requests().size(), 1);
    EXPECT_EQ(script.Requests()[0].text,
              QStringLiteral("Attenzione bisogna impostare la tabella CCNL su \"Scelta automatica\"."));
  }
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVARR_VARRITENUTE WHERE IVARRID = 5000000")), 1);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVACR_VARCOMPRIGHE WHERE IVARMID = %1").arg(kVarm)), 0);
}

// The wait window follows the registrations and its stop leaves nothing written.
class AttesaFerma : public TZqWait {
public:
  void StepProgressBar() override {
    TZqWait::StepProgressBar();
    steps.append(OperationText());
    RequestStop();
  }
  QStringList steps;
};

TEST_F(IVCArretrati, TheStopButtonLeavesTheVariationAsItWas) {
  for (int month : {3, 4})
    Registrazione(month, 30);
  AttesaFerma wait;
  zqSetWait(&wait);
  EXPECT_ANY_THROW(m_ivc.CalcArretratiIVC(kDemoAcom, kVarm, true));
  zqSetWait(nullptr);
  EXPECT_EQ(wait.Title(), QStringLiteral("Calcolo arretrati I.V.C."));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVACR_VARCOMPRIGHE WHERE IVARMID = %1").arg(kVarm)), 0);
}

// The 2008 update: every December salary-data row gets item 10049. With 0.5%
// of (24,000.00 + 6,000.00) / 12 = 12.50; a teacher without a full chair who
// serves 540 minutes on 18 planned hours gets half, 6.25. Run again, it does
// nothing once an item 10049 exists.
TEST_F(IVCArretrati, SalaryDataOf2008GetTheirMonthlyIvcOnce) {
  SetAnno(2008);
  Exec(QStringLiteral("UPDATE TCCNT_CCNLTABELLE SET DSTART = '2008-01-01'"));
  Exec(QStringLiteral("INSERT INTO TCCNV_CCNLVERSIONI (ICCNVID, DSTART, DEND) VALUES (9, '2008-01-01', "
                      "'2008-12-31')"));
  Exec(QStringLiteral("INSERT INTO TCCNA_CCNLCOLONNE (ICCNAID, ICCNVID, ICOMRID, ICCNAANZIANITADA, ICCNAANZIANITAA, "
                      "FCCNAPERC) VALUES (1000099, 9, 10049, 0, 99, 0.5)"));
  int asti = 4000000;
  for (const auto &[acom, minutes, chair] : {std::tuple{1000100, 1080, 1}, {1000101, 540, 0}}) {
    Exec(QStringLiteral("INSERT INTO TACOM_COMPENSI (IACOMID, IANAPERID, IANFID, IQARID, ITNOID, IACOMOREPREVISTE) "
                        "VALUES (%1, 1000000, 39, 3, 1, 18)")
             .arg(acom));
    for (int month : {11, 12})
      Exec(QStringLiteral("INSERT INTO TASTI_ANASTIPENDI (IASTIID, IACOMID, IMESID, IASTIANZIANITA, IASTIORESERVIZIO, "
                          "LASTICATTEDRA) VALUES (%1, %2, %3, 10, %4, %5)")
               .arg(++asti)
               .arg(acom)
               .arg(month)
               .arg(minutes)
               .arg(chair));
  }
  TZqWait wait;
  zqSetWait(&wait);
  m_ivc.UpdateIVCDatiStipendiali();
  m_ivc.UpdateIVCDatiStipendiali();
  zqSetWait(nullptr);
  EXPECT_EQ(wait.Title(), QStringLiteral("Aggiornamento IVC in dati stipendiali"));
  EXPECT_EQ(wait.Operation(), QStringLiteral("2 di 2"));
  auto importo = [&](int acom) {
    return Currency::fromVariant(Value(QStringLiteral("SELECT ASTR.FASTRIMPORTO FROM TASTR_ANASTIPRIGHE ASTR JOIN "
                                                      "TASTI_ANASTIPENDI ASTI ON ASTI.IASTIID = ASTR.IASTIID WHERE "
                                                      "ASTI.IACOMID = %1 AND ASTI.IMESID = 12 AND ASTR.ICOMRID = 10049")
                                           .arg(acom)));
  };
  EXPECT_EQ(importo(1000100), E("12.50"));
  EXPECT_EQ(importo(1000101), E("6.25"));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TASTR_ANASTIPRIGHE WHERE ICOMRID = 10049")), 2);
}

} // namespace

} // namespace ivc_arretrati_test
