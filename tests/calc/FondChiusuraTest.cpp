// The closing of a temporary teacher's appointment on the embedded database:
// the 13th month by days over the registered February and the March being
// closed, its spreading onto the contribution lines of the closing items, the
// holidays not taken, the refusals and the all-or-nothing mark of the closing.
#include "CalcTestSupport.h"
#include "MevCExcept.h"
#include "MevCVoci.h"
#include "MevUCalcoliSql.h"
#include "ZqDataSet.h"
#include "ZqQuery.h"
#include "ZqTransaction.h"
#include "zunCCCNL.h"
#include "zunCFamiglieCompenso.h"
#include "zunMFondCalcola.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace fond_chiusura_test {

using namespace calctest;

namespace {

constexpr int kCot = 1000101;
constexpr int kVarm = 1000900;
constexpr int kCcnl = 1000300;
constexpr int kAspettativa = 1000050; // unpaid leave: out of the 13th month, not of the holidays

class FondChiusura : public CalcDbTest {
protected:
  void SetUp() override {
    CalcDbTest::SetUp();
    AddTipoCompenso(kCot, COMR_STIPENDIO, QStringLiteral("Stipendio"));
    // A temporary teacher (legal position 8) since 1 February, 18 hours, 30 holidays a year.
    Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET ITNOID = 8, IQARID = 3, IACOMOREPREVISTE = 18, IACOMDENFERIE = 0, "
                        "DACOMINIRAPP = '2025-02-01' WHERE IACOMID = %1")
             .arg(kDemoAcom));
    Exec(QStringLiteral("UPDATE TPACO_PARCOMPENSI SET IPACORATEI13MA = 0, DPACONOFERIE = NULL WHERE IANFID = 56"));
    // The agreement: salary 24,000.00 and IIS 6,000.00 a year for qualification 3.
    Exec(QStringLiteral("INSERT INTO TCCNT_CCNLTABELLE (ICCNTID, SCCNTDESC, DSTART, DEND) VALUES (%1, 'PROVA', "
                        "'2025-01-01', NULL)")
             .arg(kCcnl));
    int id = 1000300;
    for (const auto &[item, amount] : {std::pair{COMR_STIPENDIO, "24000"}, {COMR_IIS, "6000"}}) {
      Exec(QStringLiteral("INSERT INTO TCCNA_CCNLCOLONNE (ICCNAID, ICCNTID, ICOMRID, ICCNAANZIANITADA, "
                          "ICCNAANZIANITAA) VALUES (%1, %2, %3, 0, 99)")
               .arg(id)
               .arg(kCcnl)
               .arg(item));
      Exec(QStringLiteral("INSERT INTO TCCNL_CCNLIMPORTI (ICCNLID, ICCNAID, IQARID, FCCNLIMPORTO, ICOMRID, ICCNTID) "
                          "VALUES (%1, %1, 3, %2, %3, %4)")
               .arg(id)
               .arg(QString::fromLatin1(amount))
               .arg(item)
               .arg(kCcnl));
      ++id;
    }
    CCNLCorrente->SetTabellaScelta(kCcnl);
    Exec(QStringLiteral("INSERT INTO TTACO_TIPOASSENZE (ITACOID, ITACOUSERCODE, STACOLDESC, FTACOPERCSTIPENDIO, "
                        "STACOSIGLA, ITRIDID13MA, ITRIDIDFERIE, ITACOTIPOCALCOLO) VALUES (%1, 950, 'Aspettativa', 0, "
                        "'ASP', 1, NULL, 1)")
             .arg(kAspettativa));
    Exec(QStringLiteral("INSERT INTO TTACO_TIPOASSENZE (ITACOID, ITACOUSERCODE, STACOLDESC, FTACOPERCSTIPENDIO, "
                        "STACOSIGLA, ITRIDID13MA, ITRIDIDFERIE, ITACOTIPOCALCOLO) VALUES (1000051, 951, 'Permesso', "
                        "100, 'PER', NULL, NULL, 1)"));
    // Unpaid leave takes the INPDAP days away, not those of OP/TFR.
    Exec(QStringLiteral("INSERT INTO TTACORICE (ITACORICEID, ITACOID, IRICEID, FTACORICEDECIMPDIP, "
                        "FTACORICEDECIMPAMM) VALUES (1000050, %1, 2, 100, 100)")
             .arg(kAspettativa));
    // The grid of the closing items: INPDAP and OP/TFR.
    for (const auto &[item, code] : {std::pair{10011, 2}, {10011, 5}, {10012, 2}})
      Exec(QStringLiteral("INSERT INTO TCOGR_GRIGLIARIT (ICOGRID, IANFID, ICOTID, IRICEID, ITNOID, ICOMRID, "
                          "FCOGRPERCIMPDIP, FCOGRPERCIMPAMM) VALUES (%1, 56, %2, %3, 8, %4, 100, 100)")
               .arg(id++)
               .arg(kCot)
               .arg(code)
               .arg(item));
    // February, registered: 30 days of service.
    const int regs = AddRegistrazione(2, kCot);
    Periodo(1000400, QStringLiteral("NULL"), QString::number(regs), "2025-02-01", "2025-02-28");
    // March, the variation closed: 30 days with 5 of unpaid leave.
    Exec(QStringLiteral("INSERT INTO TVARM_VARIAZIONI (IVARMID, IACOMID, IANFID, IMESID, ICOTID, ICOSID, IVARMGIORNI, "
                        "IVARMGIORNITFR, IVARMRIRPID, LVARMPARTTIME, LVARMCHIUSURA, DVARMDAL, DVARMAL) VALUES (%1, "
                        "%2, 56, 3, %3, 10001, 30, 30, 1, 0, 0, '2025-03-01', '2025-03-31')")
             .arg(kVarm)
             .arg(kDemoAcom)
             .arg(kCot));
    Periodo(1000401, QString::number(kVarm), QStringLiteral("NULL"), "2025-03-01", "2025-03-31");
    Exec(QStringLiteral("INSERT INTO TVARD_RIDUZIONIVAR (IVARDID, IVAPEID, ITACOID, IVARDGIORNIORE) VALUES (1000410, "
                        "1000401, %1, 5)")
             .arg(kAspettativa));
    for (int item : {COMR_STIPENDIO, COMR_IIS, 10011, 10012, 10014, 10015})
      Exec(QStringLiteral("INSERT INTO TVACR_VARCOMPRIGHE (IVACRID, IVARMID, ICOMRID, IVACRUSERCODE, FVACRLORDO, "
                          "FVACRLORDOINTERO, LVACRASSOGGETTATO) VALUES (%1, %2, %3, %3, 0, 0, 1)")
               .arg(4300000 + item)
               .arg(kVarm)
               .arg(item));
    // Two days of holiday taken in March.
    Exec(QStringLiteral("INSERT INTO TFEP_FERIEPERMESSI (IFEPID, IFEPDAYFERIE, DFEPDATAINIZIO, DFEPDATAFINE, "
                        "IANAPERID) VALUES (1000500, 2, '2025-03-10', '2025-03-11', %1)")
             .arg(kDemoAnaper));
  }
  void TearDown() override {
    CCNLCorrente->SetTabellaScelta(0);
    CalcDbTest::TearDown();
  }
  void Periodo(int id, const QString &varm, const QString &regs, const char *from, const char *to) {
    Exec(QStringLiteral("INSERT INTO TVAPE_PERIODIVAR (IVAPEID, IVARMID, IREGSID, IQARID, DVAPEDAL, DVAPEAL, "
                        "IVAPEGIORNI, IVAPEORESERVIZIO, IVAPEOREPREVISTE, LVAPECATTEDRA, IVAPEOREECCEDENTI, "
                        "IVAPEOREECCNC, LVAPEPARTTIME) VALUES (%1, %2, %3, 3, '%4', '%5', 30, 1080, 18, 1, 0, 0, 0)")
             .arg(id)
             .arg(varm, regs, QString::fromLatin1(from), QString::fromLatin1(to)));
  }
  std::unique_ptr<TZqClientDataSet> Leggi(const QString &sql) {
    auto ds = std::make_unique<TZqClientDataSet>();
    TZqQuery q;
    q.SetSQL(sql);
    q.OpenInto(*ds);
    TdmZunCalcola::ResetRequired(*ds);
    ds->First();
    return ds;
  }
  std::unique_ptr<TZqClientDataSet> Voci() {
    return Leggi(QStringLiteral("SELECT * FROM TVACR_VARCOMPRIGHE WHERE IVARMID = %1 ORDER BY IVACRID").arg(kVarm));
  }
  std::unique_ptr<TZqClientDataSet> Persona() {
    return Leggi(QStringLiteral("SELECT * FROM TACOM_COMPENSI WHERE IACOMID = %1").arg(kDemoAcom));
  }
  std::unique_ptr<TZqClientDataSet> Var() {
    return Leggi(QStringLiteral("SELECT * FROM TVARM_VARIAZIONI WHERE IVARMID = %1").arg(kVarm));
  }
  // The per-item lines of every item, as the variation window holds them.
  std::unique_ptr<TZqClientDataSet> Righe() {
    m_fond.RicalcolaVariazione(*Voci(), *Persona(), true, *Var());
    auto lines = std::make_unique<TZqClientDataSet>();
    TZqQuery q;
    TMevSql::Load(q, QStringLiteral("QRY_VACR_FOND_VARR"));
    q.SetParam(QStringLiteral("IVARMID"), kVarm);
    q.OpenInto(*lines);
    TdmZunCalcola::ResetRequired(*lines);
    return lines;
  }
  static Currency Campo(TZqClientDataSet &items, int item, const char *field) {
    EXPECT_TRUE(items.Locate(QStringLiteral("ICOMRID"), item)) << item;
    return items.FieldByName(QString::fromLatin1(field))->AsCurrency();
  }
  static Currency Linea(TZqClientDataSet &lines, int item, int code, const char *field) {
    for (lines.First(); !lines.Eof(); lines.Next())
      if (lines.FieldByName(QStringLiteral("ICOMRID"))->AsInteger() == item &&
          lines.FieldByName(QStringLiteral("IRICEID"))->AsInteger() == code)
        return lines.FieldByName(QString::fromLatin1(field))->AsCurrency();
    ADD_FAILURE() << "no line " << item << " " << code;
    return Currency();
  }
  int Chiusa() {
    return Value(QStringLiteral("SELECT LVARMCHIUSURA FROM TVARM_VARIAZIONI WHERE IVARMID = %1").arg(kVarm)).toInt();
  }
  TdmZunFondCalcola m_fond;
};

// 13th month by days. February (30 days) and March (30 days less 5 of unpaid leave):
// 60 days of service, 55 useful. Monthly basis: salary 24,000.00 / 12 = 2,000.00, IIS
// 6,000.00 / 12 = 500.00.
//   10011: due 2,000.00 x 55 / 360 = 305.56, over the 60 days 333.33;
//   10012: due 500.00 x 55 / 360 = 76.39, over the 60 days 83.33.
//   Contribution lines of 10011: INPDAP loses the 5 days of leave, 305.56; OP/TFR keeps
//   them, 333.33; of 10012: INPDAP 76.39.
// Holidays: 60 days accrue 30 x 60 / 360 = 5.00 days, less the 2 taken in March = 3.00;
// amount 3 x (24,000.00 + 6,000.00) / 360 = 250.00. No extra hours: 10014 is 0.
TEST_F(FondChiusura, TemporaryTeacherClosedOnTheLastOfMarch) {
  auto lines = Righe();
  auto items = Voci();
  auto var = Var();
  m_fond.CalcChiusura(*var, *Persona(), false, *lines, *items);
  struct Caso {
    int item;
    const char *whole, *gross;
  } casi[] = {{10011, "333.33", "305.56"}, {10012, "83.33", "76.39"}, {10014, "0", "0"}, {10015, "250.00", "250.00"}};
  for (const Caso &c : casi) {
    EXPECT_EQ(Campo(*items, c.item, "FVACRLORDOINTERO"), E(c.whole)) << c.item;
    EXPECT_EQ(Campo(*items, c.item, "FVACRLORDO"), E(c.gross)) << c.item;
  }
  EXPECT_DOUBLE_EQ(
      items->Locate(QStringLiteral("ICOMRID"), 10015) ? items->FieldByName("FVACRGIORNIFERIE")->AsFloat() : -1.0, 3.0);
  EXPECT_EQ(Linea(*lines, 10011, 2, "FVARRIMPONIBILEDIP"), E("305.56"));
  EXPECT_EQ(Linea(*lines, 10011, 2, "FVARRIMPONIBILEAMM"), E("305.56"));
  EXPECT_EQ(Linea(*lines, 10011, 5, "FVARRIMPONIBILEDIP"), E("333.33"));
  EXPECT_EQ(Linea(*lines, 10012, 2, "FVARRIMPONIBILEDIP"), E("76.39"));
  EXPECT_EQ(Chiusa(), 1);
  EXPECT_EQ(var->FieldByName(QStringLiteral("LVARMCHIUSURA"))->AsInteger(), 1);
}

// A second closing of the year starts after the previous one: with February registered as
// a closing, only March counts (30 days, 25 useful): 2,000.00 x 25 / 360 = 138.89 of
// 166.67; its holidays 30 x 30 / 360 = 2.50 days less the 2 taken = 0.50, 41.67. A stop
// date for the holidays on or before the start of every period leaves none to pay.
TEST_F(FondChiusura, SecondClosingAndHolidayStopDate) {
  struct Caso {
    const char *name, *sql;
    const char *salary, *whole, *holidays;
  } casi[] = {
      {"seconda chiusura", "UPDATE TREGS_REGISTROSTIP SET LREGSCHIUSURA = 1 WHERE IMESID = 2", "138.89", "166.67",
       "41.67"},
      {"ferie sospese", "UPDATE TPACO_PARCOMPENSI SET DPACONOFERIE = '2025-01-31' WHERE IANFID = 56", "305.56",
       "333.33", "0"},
  };
  for (const Caso &c : casi) {
    SCOPED_TRACE(c.name);
    TZqTransaction tr;
    tr.Start();
    Exec(QString::fromLatin1(c.sql));
    auto lines = Righe();
    auto items = Voci();
    m_fond.CalcChiusura(*Var(), *Persona(), false, *lines, *items);
    EXPECT_EQ(Campo(*items, 10011, "FVACRLORDO"), E(c.salary));
    EXPECT_EQ(Campo(*items, 10011, "FVACRLORDOINTERO"), E(c.whole));
    EXPECT_EQ(Campo(*items, 10015, "FVACRLORDO"), E(c.holidays));
    tr.Rollback();
  }
}

// The holidays belong to the legal positions 5 to 8 only; a tenured teacher's closing
// writes 10015 with 0 days and 0.
TEST_F(FondChiusura, NoHolidaysOutsideTheTemporaryPositions) {
  Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET ITNOID = 1 WHERE IACOMID = %1").arg(kDemoAcom));
  auto lines = Righe();
  auto items = Voci();
  m_fond.CalcChiusura(*Var(), *Persona(), false, *lines, *items);
  EXPECT_EQ(Campo(*items, 10015, "FVACRLORDO"), Currency());
  EXPECT_DOUBLE_EQ(items->FieldByName("FVACRGIORNIFERIE")->AsFloat(), 0.0);
  EXPECT_EQ(Campo(*items, 10011, "FVACRLORDO"), E("305.56"));
}

// Refusals, with the variation left as it was: a closing item missing, two absences in
// one period, a period without planned hours.
TEST_F(FondChiusura, RefusalsLeaveTheVariationOpen) {
  struct Caso {
    const char *name;
    const char *sql;
    const char *message;
  } casi[] = {
      {"voce mancante", "DELETE FROM TVACR_VARCOMPRIGHE WHERE ICOMRID = 10015",
       "Manca la voce 10015 fra le voci della variazione."},
      {"assenze doppie",
       "INSERT INTO TVARD_RIDUZIONIVAR (IVARDID, IVAPEID, ITACOID, IVARDGIORNIORE) VALUES (1000411, 1000401, 1000051, "
       "2)",
       "Assenze duplicate nel periodo dal 01/03/2025 al 31/03/2025."},
  };
  for (const Caso &c : casi) {
    SCOPED_TRACE(c.name);
    TZqTransaction tr;
    tr.Start();
    Exec(QString::fromLatin1(c.sql));
    auto lines = Righe();
    auto items = Voci();
    // A taxable the office typed on a closing line stays when the closing is refused.
    for (lines->First(); !lines->Eof(); lines->Next())
      if (lines->FieldByName(QStringLiteral("ICOMRID"))->AsInteger() == 10011 &&
          lines->FieldByName(QStringLiteral("IRICEID"))->AsInteger() == 2) {
        lines->Edit();
        lines->FieldByName(QStringLiteral("FVARRIMPONIBILEDIP"))->SetAsCurrency(E("123.00"));
        lines->Post();
      }
    try {
      m_fond.CalcChiusura(*Var(), *Persona(), false, *lines, *items);
      ADD_FAILURE() << "no error";
    } catch (const EMevCalcola &e) {
      EXPECT_EQ(e.message(), QString::fromLatin1(c.message));
    }
    EXPECT_EQ(Linea(*lines, 10011, 2, "FVARRIMPONIBILEDIP"), E("123.00"));
    EXPECT_EQ(Chiusa(), 0);
    tr.Rollback();
  }
  // Planned hours 0 in a part-time period: the basis cannot be scaled.
  Exec(QStringLiteral("UPDATE TVAPE_PERIODIVAR SET IVAPEORESERVIZIO = 540, IVAPEOREPREVISTE = 0, LVAPEPARTTIME = 1 "
                      "WHERE IVAPEID = 1000401"));
  auto lines = Righe();
  auto items = Voci();
  try {
    m_fond.CalcChiusura(*Var(), *Persona(), false, *lines, *items);
    ADD_FAILURE() << "no error";
  } catch (const EMevCalcola &e) {
    EXPECT_TRUE(e.message().startsWith(
        QStringLiteral("Controllare \"Orari/Riduzioni\" nella pagina \"Altri dati\" dello storico\r\n\r\n")))
        << e.message().toStdString();
  }
  EXPECT_EQ(Chiusa(), 0);
}

TEST_F(FondChiusura, AFailureAfterTheMarkLeavesTheVariationOpen) {
  m_fond.OnScrittura = [](const QString &statement) {
    if (statement == QLatin1String("QRY_CHIUSURA_VARM_UPD"))
      throw std::runtime_error("guasto");
  };
  auto lines = Righe();
  auto items = Voci();
  EXPECT_THROW(m_fond.CalcChiusura(*Var(), *Persona(), false, *lines, *items), std::runtime_error);
  m_fond.OnScrittura = nullptr;
  EXPECT_FALSE(TZqTransaction::InTransaction());
  EXPECT_EQ(Chiusa(), 0);
}

} // namespace

namespace {

class FondRatei : public FondChiusura {
protected:
  void SetUp() override {
    FondChiusura::SetUp();
    Exec(QStringLiteral("UPDATE TPACO_PARCOMPENSI SET IPACORATEI13MA = 1 WHERE IANFID = 56"));
  }
};

// 13th month by monthly rates: a month counts when more than 15 of its days are useful.
// February counts (30 days). March counts with 5 or 14 days of unpaid leave (25 or 16
// useful), not with 15 (15 useful): 2 or 1 rates of 2,000.00 / 12 for the salary
// (333.33 or 166.67), of 500.00 / 12 for the IIS (83.33 or 41.67). INPDAP loses the
// leave's days like the pay; OP/TFR keeps them and counts both months (333.33), and the
// salary's 13th month over its whole rates is 333.33 whatever the leave.
TEST_F(FondRatei, AMonthCountsWithMoreThanFifteenUsefulDays) {
  struct Caso {
    int leave;
    const char *salary, *iis, *inpdap;
  } casi[] = {{5, "333.33", "83.33", "333.33"}, {14, "333.33", "83.33", "333.33"}, {15, "166.67", "41.67", "166.67"}};
  for (const Caso &c : casi) {
    SCOPED_TRACE(c.leave);
    Exec(QStringLiteral("UPDATE TVARD_RIDUZIONIVAR SET IVARDGIORNIORE = %1 WHERE IVARDID = 1000410").arg(c.leave));
    Exec(QStringLiteral("UPDATE TVARM_VARIAZIONI SET LVARMCHIUSURA = 0 WHERE IVARMID = %1").arg(kVarm));
    auto lines = Righe();
    auto items = Voci();
    m_fond.CalcChiusura(*Var(), *Persona(), false, *lines, *items);
    EXPECT_EQ(Campo(*items, 10011, "FVACRLORDO"), E(c.salary));
    EXPECT_EQ(Campo(*items, 10011, "FVACRLORDOINTERO"), E("333.33"));
    EXPECT_EQ(Campo(*items, 10012, "FVACRLORDO"), E(c.iis));
    EXPECT_EQ(Linea(*lines, 10011, 2, "FVARRIMPONIBILEDIP"), E(c.inpdap));
    EXPECT_EQ(Linea(*lines, 10011, 5, "FVARRIMPONIBILEDIP"), E("333.33"));
    EXPECT_EQ(Campo(*items, 10015, "FVACRLORDO"), E("250.00")) << "the leave does not touch the holidays";
    EXPECT_EQ(Chiusa(), 1);
  }
}

// A month whose periods differ in qualification is a rate period of its own: March half
// in qualification 3 (2,000.00 a month) and half in qualification 2 (2,500.00 a month)
// pays one rate of 2,000.00 x 15/30 + 2,500.00 x 15/30 = 2,250.00, 187.50, on top of
// February's 166.67: 354.17. The contribution lines take the same share for each month
// the code counts: INPDAP 166.67 + 187.50 = 354.17.
TEST_F(FondRatei, AMonthOfTwoQualificationsPaysTheirWeightedBasis) {
  Exec(QStringLiteral("DELETE FROM TVARD_RIDUZIONIVAR WHERE IVARDID = 1000410"));
  Exec(QStringLiteral("UPDATE TVAPE_PERIODIVAR SET IVAPEGIORNI = 15, DVAPEAL = '2025-03-15' WHERE IVAPEID = 1000401"));
  Periodo(1000402, QString::number(kVarm), QStringLiteral("NULL"), "2025-03-16", "2025-03-31");
  Exec(QStringLiteral("UPDATE TVAPE_PERIODIVAR SET IVAPEGIORNI = 15, IQARID = 2 WHERE IVAPEID = 1000402"));
  Exec(QStringLiteral("INSERT INTO TCCNL_CCNLIMPORTI (ICCNLID, ICCNAID, IQARID, FCCNLIMPORTO, ICOMRID, ICCNTID) "
                      "VALUES (1000310, 1000300, 2, 30000, %1, %2)")
           .arg(COMR_STIPENDIO)
           .arg(kCcnl));
  auto lines = Righe();
  auto items = Voci();
  m_fond.CalcChiusura(*Var(), *Persona(), true, *lines, *items);
  EXPECT_EQ(Campo(*items, 10011, "FVACRLORDO"), E("354.17"));
  EXPECT_EQ(Campo(*items, 10011, "FVACRLORDOINTERO"), E("354.17"));
  EXPECT_EQ(Linea(*lines, 10011, 2, "FVARRIMPONIBILEDIP"), E("354.17"));
  // The IIS of qualification 2 is not in the table: only its half of March counts.
  EXPECT_EQ(Campo(*items, 10012, "FVACRLORDO"), E("41.67") + E("20.83"));
}

} // namespace

} // namespace fond_chiusura_test
