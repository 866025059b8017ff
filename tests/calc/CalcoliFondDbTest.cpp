// Basic pay on the embedded database: CCNL rows read through the named query,
// the daily INPS minimum, and the storage of periods and INPS rows, which either
// writes everything or leaves the database as it was.
#include "CalcTestSupport.h"
#include "FondTestSupport.h"
#include "MevCExcept.h"
#include "MevCRitenute.h"
#include "MevCTipiNomina.h"
#include "MevCVoci.h"
#include "MevUCalcoliSql.h"
#include "ZqExceptions.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqTransaction.h"
#include "zunCCCNL.h"
#include "zunUCalcoliFond.h"

#include <gtest/gtest.h>

namespace calcoli_fond_db_test {

using namespace calctest;
using namespace fondtest;

namespace {

constexpr int kTabella = 1000000;
constexpr int kMalattia = 1000010;
constexpr int kPermesso = 1000020;

class CalcoliFondDb : public CalcDbTest {
protected:
  void SetUp() override {
    CalcDbTest::SetUp();
    AddTipoCompenso(1000101, 10001, QStringLiteral("Stipendio"));
    m_regs = AddRegistrazione(3, 1000101);
    for (int id : {kMalattia, kPermesso})
      Exec(QStringLiteral("INSERT INTO TTACO_TIPOASSENZE (ITACOID, ITACOUSERCODE, STACOLDESC, FTACOPERCSTIPENDIO, "
                          "ITACOTIPOCALCOLO) VALUES (%1, %1, 'Prova', 50, 3)")
               .arg(id));
  }
  void TearDown() override {
    CCNLCorrente->SetTabellaScelta(0);
    CalcDbTest::TearDown();
  }
  // A CCNL table of 2025 with one column per item and the yearly amount of a qualification.
  void AddCCNL(int item, int qar, const char *amount) {
    if (Value(QStringLiteral("SELECT COUNT(*) FROM TCCNT_CCNLTABELLE WHERE ICCNTID = %1").arg(kTabella)).toInt() == 0)
      Exec(QStringLiteral("INSERT INTO TCCNT_CCNLTABELLE (ICCNTID, SCCNTDESC, DSTART) VALUES (%1, 'Prova', "
                          "'2025-01-01')")
               .arg(kTabella));
    const int column = kTabella + item - COMR_STIPENDIO;
    Exec(QStringLiteral("INSERT INTO TCCNA_CCNLCOLONNE (ICCNAID, ICCNTID, ICOMRID, ICCNAANZIANITADA, "
                        "ICCNAANZIANITAA) VALUES (%1, %2, %3, 0, 99)")
             .arg(column)
             .arg(kTabella)
             .arg(item));
    Exec(QStringLiteral("INSERT INTO TCCNL_CCNLIMPORTI (ICCNLID, ICCNAID, IQARID, FCCNLIMPORTO, ICOMRID, ICCNTID) "
                        "VALUES (%1, %1, %2, %3, %4, %5)")
             .arg(column)
             .arg(qar)
             .arg(QString::fromLatin1(amount))
             .arg(item)
             .arg(kTabella));
  }
  int Count(const char *table) {
    return Value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table))).toInt();
  }
  // Two periods of the registration's month with their absences (period id, absence type, days).
  std::unique_ptr<TZqClientDataSet> DuePeriodi() {
    auto per = periodi(0);
    addPeriodo(*per, {.dal = QDate(2025, 3, 1), .al = QDate(2025, 3, 14), .giorni = 14});
    addPeriodo(*per, {.dal = QDate(2025, 3, 15), .al = QDate(2025, 3, 31), .giorni = 16});
    return per;
  }
  std::unique_ptr<TZqClientDataSet> Riduzioni(TZqClientDataSet &per,
                                              std::initializer_list<std::tuple<int, int, int>> rows) {
    auto red = tabella({{"IVAPEID", TZqFieldType::Integer},
                        {"ITACOID", TZqFieldType::Integer},
                        {"IVARDGIORNIORE", TZqFieldType::Integer}});
    per.First();
    const int first = per.FieldByName(QStringLiteral("IVAPEID"))->AsInteger();
    for (const auto &[which, type, days] : rows)
      aggiungi(*red, {{"IVAPEID", first + which}, {"ITACOID", type}, {"IVARDGIORNIORE", days}});
    return red;
  }
  std::unique_ptr<TZqClientDataSet> RigheInps(std::initializer_list<std::tuple<int, int, int, const char *>> rows) {
    auto ds = tabella({{"IVAINID", TZqFieldType::Integer},
                       {"IVARMID", TZqFieldType::Integer},
                       {"IRICEID", TZqFieldType::Integer},
                       {"IVAINSETTIMANE", TZqFieldType::Integer},
                       {"IVAINGIORNI", TZqFieldType::Integer},
                       {"FVAINORE", TZqFieldType::Float},
                       {"FVAINIMPMINIMALE", TZqFieldType::Currency}});
    for (const auto &[code, weeks, days, minimum] : rows)
      aggiungi(*ds, {{"IRICEID", code},
                     {"IVAINSETTIMANE", weeks},
                     {"IVAINGIORNI", days},
                     {"FVAINORE", code == RICE_COD_INPS_PT ? QVariant(34.5) : QVariant()},
                     {"FVAINIMPMINIMALE", QVariant::fromValue(E(minimum))}});
    return ds;
  }
  int m_regs = 0;
};

TEST_F(CalcoliFondDb, TenuredTeacherFromTheCcnlTable) {
  AddCCNL(COMR_STIPENDIO, 3, "23456.78");
  AddCCNL(COMR_IIS, 3, "6543.21");
  TZqClientDataSet ccnlRows;
  TZqQuery q;
  TMevSql::Load(q, QStringLiteral("QRY_CCNL_CALC"));
  q.SetParam(QStringLiteral("ICCNTID"), kTabella);
  q.SetParam(QStringLiteral("ICCNVID"), 0);
  q.SetParam(QStringLiteral("IASTIANZIANITA"), 0);
  TMevSql::Open(q, ccnlRows);
  ASSERT_EQ(ccnlRows.RecordCount(), 2);
  TzunTabelleFond t{&ccnlRows, nullptr, nullptr, nullptr, nullptr};
  auto per = periodi();
  addPeriodo(*per, {.qar = 3});
  auto items = voci();
  addVoce(*items, COMR_STIPENDIO);
  addVoce(*items, COMR_IIS);
  auto lines = righeVoci({COMR_STIPENDIO}, {RICE_COD_INPDAP});
  auto person = persona(TNO_TEMPO_INDETERMINATO);
  TzunCalcolaFond::CalcVociStipendio(*per, *items, person.get(), *lines, t);
  // The seeded items are yearly (kind 1): 23,456.78 / 12 -> 1,954.73; 6,543.21 / 12 -> 545.27.
  EXPECT_EQ(lordo(*items, COMR_STIPENDIO), E("1954.73"));
  EXPECT_EQ(lordo(*items, COMR_IIS), E("545.27"));
  EXPECT_EQ(impVoce(*lines, COMR_STIPENDIO, RICE_COD_INPDAP), E("1954.73"));
}

TEST_F(CalcoliFondDb, DailyInpsMinimumOfTheLegalPosition) {
  Exec(QStringLiteral("UPDATE TRICA_ALIQRITCONT SET FRICAMINIMALE = NULL WHERE IANFID = 56"));
  Exec(QStringLiteral("INSERT INTO TRICA_ALIQRITCONT (IRICAID, IANFID, IRICEID, ITNOID, FRICAALIQUOTADIP, "
                      "FRICAALIQUOTAAMM, FRICAMINIMALE) VALUES (1000500, 56, 3, 8, 9.19, 23.81, 57.00)"));
  TZqQuery q;
  auto person = persona(TNO_SUPPLENTE_TEMP);
  EXPECT_EQ(TzunCalcolaFond::GetMinimaleINPS(*person, q), E("57.00"));
}

TEST_F(CalcoliFondDb, PeriodsAndTheirAbsencesAreStored) {
  auto per = DuePeriodi();
  auto red = Riduzioni(*per, {{0, kMalattia, 2}, {1, kMalattia, 3}, {1, kPermesso, 1}, {1, kPermesso + 0, 0}});
  const int before = Count("TVAPE_PERIODIVAR");
  TZqQuery q;
  TzunCalcolaFond::SavePeriodi(*per, red.get(), q, m_regs);
  EXPECT_EQ(Count("TVAPE_PERIODIVAR"), before + 2);
  EXPECT_EQ(Value(QStringLiteral("SELECT SUM(IVAPEGIORNI) FROM TVAPE_PERIODIVAR WHERE IREGSID = %1 AND IVARMID IS "
                                 "NULL")
                      .arg(m_regs))
                .toInt(),
            30);
  // Absences of 0 days are left out; each lands on its own new period.
  EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM TVARD_RIDUZIONIVAR VARD JOIN TVAPE_PERIODIVAR VAPE ON "
                                 "VAPE.IVAPEID = VARD.IVAPEID WHERE VAPE.IREGSID = %1")
                      .arg(m_regs))
                .toInt(),
            3);
  EXPECT_EQ(Value(QStringLiteral("SELECT SUM(VARD.IVARDGIORNIORE) FROM TVARD_RIDUZIONIVAR VARD JOIN "
                                 "TVAPE_PERIODIVAR VAPE ON VAPE.IVAPEID = VARD.IVAPEID WHERE VAPE.IVAPEGIORNI = 16 "
                                 "AND VAPE.IREGSID = %1")
                      .arg(m_regs))
                .toInt(),
            4);
}

TEST_F(CalcoliFondDb, RefusedPeriodsWriteNothing) {
  const int periods = Count("TVAPE_PERIODIVAR"), absences = Count("TVARD_RIDUZIONIVAR");
  TZqQuery q;
  {
    auto per = DuePeriodi();
    auto red = Riduzioni(*per, {{0, kMalattia, 2}, {1, kPermesso, 3}, {1, kPermesso, 1}});
    try {
      TzunCalcolaFond::SavePeriodi(*per, red.get(), q, m_regs);
      ADD_FAILURE() << "assenze duplicate accettate";
    } catch (const EMevCalcola &e) {
      EXPECT_EQ(e.message(), QStringLiteral("Assenze duplicate nel periodo dal 15/03/2025 al 31/03/2025."));
    }
  }
  {
    auto per = DuePeriodi();
    per->Last();
    per->Edit();
    per->FieldByName(QStringLiteral("IVAPEGIORNI"))->SetAsInteger(0);
    per->Post();
    EXPECT_THROW(TzunCalcolaFond::SavePeriodi(*per, nullptr, q, m_regs), EMevCalcola);
  }
  EXPECT_EQ(Count("TVAPE_PERIODIVAR"), periods);
  EXPECT_EQ(Count("TVARD_RIDUZIONIVAR"), absences);
}

TEST_F(CalcoliFondDb, FailedPeriodWriteRollsBackToTheCallersState) {
  // The database refuses the last absence: everything written before it goes too.
  Exec(QStringLiteral("ALTER TABLE TVARD_RIDUZIONIVAR ADD CONSTRAINT CK_PROVA_VARD CHECK (IVARDGIORNIORE <> 13)"));
  const int periods = Count("TVAPE_PERIODIVAR"), absences = Count("TVARD_RIDUZIONIVAR");
  TZqQuery q;
  auto per = DuePeriodi();
  auto red = Riduzioni(*per, {{0, kMalattia, 2}, {1, kPermesso, 13}});
  EXPECT_ANY_THROW(TzunCalcolaFond::SavePeriodi(*per, red.get(), q, m_regs));
  EXPECT_FALSE(TZqTransaction::InTransaction());
  EXPECT_EQ(Count("TVAPE_PERIODIVAR"), periods);
  EXPECT_EQ(Count("TVARD_RIDUZIONIVAR"), absences);

  // Inside the caller's transaction only this write is undone; the caller's own work stays.
  {
    TZqTransaction outer;
    outer.Start();
    TZqQuery own;
    own.SetSQL(QStringLiteral("INSERT INTO TVAPE_PERIODIVAR (IVAPEID, IREGSID, IVAPEGIORNI) VALUES (1000900, %1, 30)")
                   .arg(m_regs));
    own.Exec();
    EXPECT_ANY_THROW(TzunCalcolaFond::SavePeriodi(*per, red.get(), q, m_regs));
    EXPECT_TRUE(outer.Active());
    outer.Commit();
  }
  EXPECT_EQ(Count("TVAPE_PERIODIVAR"), periods + 1);
  EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM TVAPE_PERIODIVAR WHERE IVAPEID = 1000900")).toInt(), 1);
  EXPECT_EQ(Count("TVARD_RIDUZIONIVAR"), absences);
}

TEST_F(CalcoliFondDb, InpsRowsOfARegistration) {
  auto rows = RigheInps({{RICE_COD_INPS_PT, 4, 23, "655.50"}});
  auto reg = riga({{"IREGSID", m_regs}});
  TZqQuery q;
  TzunCalcolaFond::SaveDatiINPS(*rows, reg.get(), q, QStringLiteral("QRY_VAIN_INS"));
  TZqQuery check;
  check.SetSQL(QStringLiteral("SELECT IVARMID, IRICEID, IVAINSETTIMANE, IVAINGIORNI, FVAINORE, FVAINIMPMINIMALE "
                              "FROM TVAIN_VARINPS WHERE IREGSID = %1")
                   .arg(m_regs));
  check.Exec();
  ASSERT_TRUE(check.Next());
  EXPECT_TRUE(check.Value(0).isNull());
  EXPECT_EQ(check.Value(1).toInt(), RICE_COD_INPS_PT);
  EXPECT_EQ(check.Value(2).toInt(), 4);
  EXPECT_EQ(check.Value(3).toInt(), 23);
  // A registration keeps whole hours: 34.5 -> 35.
  EXPECT_EQ(Currency::fromVariant(check.Value(4)), E("35"));
  EXPECT_EQ(Currency::fromVariant(check.Value(5)), E("655.50"));
  EXPECT_FALSE(check.Next());
}

TEST_F(CalcoliFondDb, FailedInpsWriteLeavesNothing) {
  Exec(QStringLiteral("ALTER TABLE TVAIN_VARINPS ADD CONSTRAINT CK_PROVA_VAIN CHECK (IVAINGIORNI <> 99)"));
  const int before = Count("TVAIN_VARINPS");
  auto rows = RigheInps({{RICE_COD_INPS_OI, 4, 26, "1482.00"}, {RICE_COD_INPS_PT, 4, 99, "0"}});
  auto reg = riga({{"IREGSID", m_regs}});
  TZqQuery q;
  EXPECT_ANY_THROW(TzunCalcolaFond::SaveDatiINPS(*rows, reg.get(), q, QStringLiteral("QRY_VAIN_INS")));
  EXPECT_FALSE(TZqTransaction::InTransaction());
  EXPECT_EQ(Count("TVAIN_VARINPS"), before);
}

TEST_F(CalcoliFondDb, SalaryDataOfTheMonthFillAPeriod) {
  // A part-time substitute from 3 February: 9 of 18 hours.
  Exec(QStringLiteral("DELETE FROM TASTI_ANASTIPENDI WHERE IACOMID = %1 AND IMESID = 2").arg(kDemoAcom));
  Exec(QStringLiteral("INSERT INTO TASTI_ANASTIPENDI (IASTIID, IACOMID, IMESID, IASTIANZIANITA, IASTIORESERVIZIO, "
                      "LASTICATTEDRA, IASTIOREECCEDENTI, LASTIPARTTIME, LASTIMATSCOPNOMINA) "
                      "VALUES (1000900, %1, 2, 0, 540, 0, 0, 1, 1)")
           .arg(kDemoAcom));
  auto person = riga({{"IACOMID", kDemoAcom},
                      {"IACOMOREPREVISTE", 18},
                      {"DACOMINIRAPP", QDate(2025, 2, 3)},
                      {"DACOMFINERAPP", QDate(2025, 6, 30)}});
  bool appointment = false, partTime = false;
  QDate end, start;
  TzunCalcolaFond::LoadDatiAsti(*person, appointment, end, start, partTime, 2);
  EXPECT_TRUE(appointment);
  EXPECT_TRUE(partTime);
  EXPECT_EQ(start, QDate(2025, 2, 3));
  EXPECT_EQ(end, QDate(2025, 2, 28));
  auto per = periodi(0);
  addPeriodo(*per, {});
  const int days = 26;
  TzunCalcolaFond::CopyDatiAstiPeriodo(*per, *person, 2, &days);
  per->Post();
  EXPECT_EQ(per->FieldByName(QStringLiteral("IVAPEGIORNI"))->AsInteger(), 26);
  EXPECT_EQ(per->FieldByName(QStringLiteral("IVAPEORESERVIZIO"))->AsInteger(), 540);
  EXPECT_EQ(per->FieldByName(QStringLiteral("LVAPEPARTTIME"))->AsInteger(), 1);
  // No served minutes in the salary data: the person's full hours.
  Exec(QStringLiteral("UPDATE TASTI_ANASTIPENDI SET IASTIORESERVIZIO = 0 WHERE IASTIID = 1000900"));
  TzunCalcolaFond::CopyDatiAstiPeriodo(*per, *person, 2, nullptr);
  per->Post();
  EXPECT_EQ(per->FieldByName(QStringLiteral("IVAPEORESERVIZIO"))->AsInteger(), 18 * 60);
  EXPECT_EQ(per->FieldByName(QStringLiteral("IVAPEGIORNI"))->AsInteger(), 0);
}

TEST_F(CalcoliFondDb, ClosingQueriesAndOneOffAlreadyPaid) {
  TZqQuery q;
  const int closingReg = AddRegistrazione(2, 1000101);
  Exec(QStringLiteral("UPDATE TREGS_REGISTROSTIP SET LREGSCHIUSURA = 1 WHERE IREGSID = %1").arg(closingReg));
  EXPECT_EQ(TzunCalcolaFond::OpenChiusuraPrec(q, 5, kDemoAcom), 2);
  EXPECT_EQ(TzunCalcolaFond::OpenChiusuraPrec(q, 2, kDemoAcom), 0);

  // One-off amount registered in February (and in this payment, which does not count).
  Exec(QStringLiteral("INSERT INTO TVACR_VARCOMPRIGHE (IVACRID, IREGSID, ICOMRID, FVACRLORDO) VALUES (1000900, %1, "
                      "10056, 123.45)")
           .arg(closingReg));
  Exec(QStringLiteral("INSERT INTO TVACR_VARCOMPRIGHE (IVACRID, IREGSID, ICOMRID, FVACRLORDO) VALUES (1000901, %1, "
                      "10056, 10.00)")
           .arg(m_regs));
  EXPECT_EQ(TzunCalcolaFond::GetUnaTantumLiquidata(q, kDemoAcom, 3, 1000101), E("123.45"));

  Exec(QStringLiteral("INSERT INTO TVARM_VARIAZIONI (IVARMID, IACOMID, IANFID, IMESID, ICOTID, LVARMCHIUSURA) "
                      "VALUES (1000900, %1, 56, 6, 1000101, 1)")
           .arg(kDemoAcom));
  EXPECT_TRUE(TzunCalcolaFond::OpenChiusuraVarmEsiste(q, 6, kDemoAcom));
  EXPECT_FALSE(TzunCalcolaFond::OpenChiusuraVarmEsiste(q, 7, kDemoAcom));
  // Without a closing type the variation keeps its own.
  Exec(QStringLiteral("UPDATE TCOT_TIPOCOMP SET ICOTCHIUSURA = 0"));
  EXPECT_EQ(TzunCalcolaFond::OpenChiusuraCot(q, 1000900), 0);
  AddTipoCompenso(1000102, 10001, QStringLiteral("Chiusura"));
  Exec(QStringLiteral("UPDATE TCOT_TIPOCOMP SET ICOTCHIUSURA = 1 WHERE ICOTID = 1000102"));
  EXPECT_EQ(TzunCalcolaFond::OpenChiusuraCot(q, 1000900), 1000102);
  EXPECT_EQ(Value(QStringLiteral("SELECT ICOTID FROM TVARM_VARIAZIONI WHERE IVARMID = 1000900")).toInt(), 1000102);
}

TEST_F(CalcoliFondDb, ExtraHoursFromTheMonthlySalary) {
  // Rate: (monthly salary + IIS) / 100 = (1,954.73 + 545.27) / 100 = 25.00 an hour.
  // The seeded parameter sets of both items, set to a round fraction.
  Exec(QStringLiteral("UPDATE TOEPA_PARAMOREECC SET IOEPATIPO = 1, IOEPANUM = 1, IOEPADEN = 100, FOEPAMAGG = 0, "
                      "LOEPACOMPRENDIIIS = 1 WHERE ICOMRID IN (10004, 10025)"));
  auto c = ccnl();
  addCCNL(*c, COMR_STIPENDIO, 3, E("23456.78"));
  addCCNL(*c, COMR_IIS, 3, E("6543.21"));
  TzunTabelleFond t{c.get(), nullptr, nullptr, nullptr, nullptr};
  struct Caso {
    int giorni;
    const char *h10004;
    const char *h10025;
  } casi[] = {
      // 150 minutes at 25.00 = 62.50; the hours not on a chair (2 x 25.00) are never pro-rated.
      {30, "62.50", "50.00"},
      // round2(15 x 62.50 / 30) = 31.25.
      {15, "31.25", "50.00"},
  };
  for (const Caso &k : casi) {
    auto per = periodi();
    addPeriodo(*per, {.giorni = k.giorni});
    per->Edit();
    per->FieldByName(QStringLiteral("IVAPEOREECCEDENTI"))->SetAsInteger(150);
    per->FieldByName(QStringLiteral("OREECCNC_EFF"))->SetAsFloat(2.0);
    per->Post();
    auto items = voci();
    addVoce(*items, 10004, 2);
    addVoce(*items, 10025, 2);
    auto lines = righeVoci({}, {});
    TzunCalcolaFond::CalcVociStipendio(*per, *items, nullptr, *lines, t);
    EXPECT_EQ(lordo(*items, 10004), E(k.h10004)) << k.giorni;
    EXPECT_EQ(lordo(*items, 10025), E(k.h10025)) << k.giorni;
  }
}

TEST_F(CalcoliFondDb, LinesAndPeriodsOfAVariation) {
  Exec(QStringLiteral("INSERT INTO TVARM_VARIAZIONI (IVARMID, IACOMID, IANFID, IMESID, ICOTID) "
                      "VALUES (1000900, %1, 56, 3, 1000101)")
           .arg(kDemoAcom));
  // Variation lines 2 and 7, a line of an item (left out) and a line of another variation.
  int id = 1000900;
  for (const auto &[varm, item, code] : {std::tuple{1000900, 0, 2}, {1000900, 0, 7}, {1000900, 10001, 2}, {0, 0, 2}})
    Exec(QStringLiteral("INSERT INTO TVARR_VARRITENUTE (IVARRID, IVARMID, IREGSID, ICOMRID, IRICEID) "
                        "VALUES (%1, %2, %3, %4, %5)")
             .arg(id++)
             .arg(varm ? QString::number(varm) : QStringLiteral("NULL"))
             .arg(varm ? QStringLiteral("NULL") : QString::number(m_regs))
             .arg(item ? QString::number(item) : QStringLiteral("NULL"))
             .arg(code));
  // One line per basic-pay code, with the variation's own stored line where it has one.
  Exec(QStringLiteral("UPDATE TVARR_VARRITENUTE SET FVARRIMPONIBILE = 1954.73 WHERE IVARRID IN (1000900, 1000902)"));
  TZqQueryCollection lines;
  TzunCalcolaFond::OpenRitenuteVariazione(lines, 1000900);
  EXPECT_EQ(lines.RecordCount(),
            Value(QStringLiteral("SELECT COUNT(*) FROM TRICE_RITCONTRERA WHERE LRICEFONDAMENTALI = 1")).toInt());
  ASSERT_TRUE(lines.Locate(QStringLiteral("IRICEID"), 2));
  EXPECT_EQ(lines.FieldByName(QStringLiteral("IVARRID"))->AsInteger(), 1000900);
  EXPECT_EQ(lines.FieldByName(QStringLiteral("FVARRIMPONIBILE"))->AsCurrency(), E("1954.73"));
  EXPECT_EQ(lines.FieldByName(QStringLiteral("ITVCOCODDIP"))->AsInteger(), TVCO_DIP_PREVIDENZIALE);
  ASSERT_TRUE(lines.Locate(QStringLiteral("IRICEID"), 7));
  EXPECT_EQ(lines.FieldByName(QStringLiteral("IVARRID"))->AsInteger(), 1000901);

  auto per = DuePeriodi();
  TZqQuery q;
  TzunCalcolaFond::SavePeriodi(*per, nullptr, q, m_regs);
  Exec(QStringLiteral("UPDATE TVAPE_PERIODIVAR SET IVARMID = 1000900, IREGSID = NULL WHERE IREGSID = %1").arg(m_regs));
  TZqQueryCollection periods;
  TzunCalcolaFond::SetFiltroVariazionePeriodi(periods, QStringLiteral(", VARM.IMESID"));
  periods.SetParam(QStringLiteral("IVARMID"), 1000900);
  periods.Open();
  EXPECT_EQ(periods.RecordCount(), 2);
  periods.First();
  EXPECT_EQ(periods.FieldByName(QStringLiteral("IVAPEGIORNI"))->AsInteger(), 14);
  EXPECT_EQ(periods.FieldByName(QStringLiteral("IMESID"))->AsInteger(), 3);
}

TEST_F(CalcoliFondDb, StrikeHoursDeductionByPartTime) {
  AddCCNL(COMR_STIPENDIO, 3, "23456.78");
  CCNLCorrente->SetTabellaScelta(kTabella);
  CCNLCorrente->SetMeseAnno(3);
  ASSERT_EQ(CCNLCorrente->GetIdTabella(), kTabella);
  // Hourly strikes do not change pay (calculation type 2): 12.30 an hour for qualification 3.
  Exec(QStringLiteral("INSERT INTO TTACO_TIPOASSENZE (ITACOID, ITACOUSERCODE, STACOLDESC, ITACOTIPOCALCOLO) "
                      "VALUES (1000030, 1000030, 'Sciopero orario', 2)"));
  Exec(QStringLiteral("INSERT INTO TSOQU_SCIOPORAQUAL (ISOQUID, ICCNTID, IQARID, FSOQUIMPORTO) "
                      "VALUES (1000000, %1, 3, 12.30)")
           .arg(kTabella));
  auto per = DuePeriodi();
  per->Last();
  per->Edit();
  per->FieldByName(QStringLiteral("LVAPEPARTTIME"))->SetAsInteger(1);
  per->Post();
  // 150 minutes in the full-time period, 90 in the part-time one, a day of another absence, and
  // the part-time period's 16 days of maternity substitution (type 5, no strike at all).
  auto red = Riduzioni(*per, {{0, 1000030, 150}, {0, kMalattia, 1}, {1, 1000030, 90}, {1, 5, 16}});
  TZqQuery q;
  TzunCalcolaFond::SavePeriodi(*per, red.get(), q, m_regs);
  TZqClientDataSet sums;
  TzunCalcolaFond::OpenScioperiSum(sums, QStringLiteral("VAPE.LVAPEPARTTIME"), QStringLiteral("IREGSID"), m_regs);
  ASSERT_EQ(sums.RecordCount(), 2);
  // 150 / 60 x 12.30 = 30.75; 90 / 60 x 12.30 = 18.45.
  ASSERT_TRUE(sums.Locate(QStringLiteral("LVAPEPARTTIME"), 0));
  EXPECT_EQ(sums.FieldByName(QStringLiteral("SCIOPERO"))->AsCurrency(), E("30.75"));
  ASSERT_TRUE(sums.Locate(QStringLiteral("LVAPEPARTTIME"), 1));
  EXPECT_EQ(sums.FieldByName(QStringLiteral("SCIOPERO"))->AsCurrency(), E("18.45"));
  TzunCalcolaFond::OpenScioperiSum(sums, QString(), QStringLiteral("IREGSID"), m_regs);
  ASSERT_EQ(sums.RecordCount(), 1);
  EXPECT_EQ(sums.FieldByName(QStringLiteral("SCIOPERO"))->AsCurrency(), E("49.20"));
}

} // namespace

} // namespace calcoli_fond_db_test
