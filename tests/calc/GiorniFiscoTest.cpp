// Days valid for tax: a full conventional month counts the calendar days its
// service periods cover, less the absences that do not count for tax.
#include "CalcTestSupport.h"
#include "MevCExcept.h"
#include "ZqQuery.h"
#include "ZqTransaction.h"
#include "zunCCorsaCalcolo.h"
#include "zunMGiorniPerFisco.h"
#include "zunUCalcoli.h"

namespace giorni_fisco_test {

using namespace calctest;

namespace {

class GiorniDb : public CalcDbTest {
protected:
  void SetUp() override {
    CalcDbTest::SetUp();
    AddTipoCompenso(1000101, 10001, QStringLiteral("Stipendio"));
    AddTipoCompenso(1000102, 10001, QStringLiteral("Supplenza"));
    Exec(QStringLiteral("INSERT INTO TTACO_TIPOASSENZE (ITACOID, ITACOUSERCODE, STACOLDESC, FTACOPERCSTIPENDIO) "
                        "VALUES (8, 80, 'Aspettativa senza assegni', 0)"));
    Exec(QStringLiteral("INSERT INTO TTACO_TIPOASSENZE (ITACOID, ITACOUSERCODE, STACOLDESC, FTACOPERCSTIPENDIO) "
                        "VALUES (9, 90, 'Malattia', 100)"));
  }
  int Periodo(int regs, const char *from, const char *to) {
    static int id = 1000000;
    Exec(QStringLiteral("INSERT INTO TVAPE_PERIODIVAR (IVAPEID, IREGSID, DVAPEDAL, DVAPEAL) VALUES (%1, %2, %3, %4)")
             .arg(++id)
             .arg(regs)
             .arg(from ? QStringLiteral("'%1'").arg(QString::fromLatin1(from)) : QStringLiteral("NULL"))
             .arg(to ? QStringLiteral("'%1'").arg(QString::fromLatin1(to)) : QStringLiteral("NULL")));
    return id;
  }
  void Assenza(int periodo, int type, int days) {
    static int id = 1000000;
    Exec(QStringLiteral(
             "INSERT INTO TVARD_RIDUZIONIVAR (IVARDID, IVAPEID, ITACOID, IVARDGIORNIORE) VALUES (%1, %2, %3, %4)")
             .arg(++id)
             .arg(periodo)
             .arg(type)
             .arg(days));
  }
};

TEST_F(GiorniDb, CalendarDaysOfAFullMonth) {
  struct Case {
    int month, days;
    std::vector<std::pair<const char *, const char *>> periods;
    int expected;
  } cases[] = {
      {7, 30, {{"2025-07-01", "2025-07-31"}}, 31},
      {8, 30, {{"2025-08-01", "2025-08-10"}, {"2025-08-05", "2025-08-20"}}, 20}, // overlaps count once
      {8, 30, {{"2025-08-01", nullptr}}, 31},                                    // no end: the whole month
      {10, 30, {}, 31},                                                          // no periods: the whole month
      {4, 30, {{"2025-04-01", "2025-04-10"}}, 30},                               // April has 30 days: as it is
      {3, 20, {{"2025-03-01", "2025-03-31"}}, 20},                               // only 30 is converted
      {2, 30, {{"2025-02-01", "2025-02-28"}}, 28},
      {12, 30, {{"2025-12-10", "2025-12-01"}}, 0}, // an end before its start covers nothing
  };
  for (const auto &c : cases) {
    const int regs = AddRegistrazione(c.month, 1000101, 1, kDemoAcom, c.days);
    for (const auto &[from, to] : c.periods)
      Periodo(regs, from, to);
    EXPECT_EQ(TzunCalcola::GetGiorniPerFisco(QStringLiteral("REGS"), c.month, c.days, regs), c.expected)
        << "month " << c.month;
  }
}

TEST_F(GiorniDb, LeapFebruary) {
  SetAnno(2024);
  const int regs = AddRegistrazione(2, 1000101, 1, kDemoAcom, 30);
  Periodo(regs, "2024-02-01", "2024-02-29");
  EXPECT_EQ(TzunCalcola::GetGiorniPerFisco(QStringLiteral("REGS"), 2, 30, regs), 29);
}

TEST_F(GiorniDb, AbsencesThatDoNotCountForTax) {
  const int regs = AddRegistrazione(8, 1000101, 1, kDemoAcom, 30);
  const int p = Periodo(regs, "2025-08-01", "2025-08-31");
  Assenza(p, 8, 3);
  Assenza(p, 9, 5); // sick leave counts for tax
  EXPECT_EQ(TzunCalcola::GetGiorniPerFisco(QStringLiteral("REGS"), 8, 30, regs), 28);
  Assenza(p, 8, 40);
  EXPECT_EQ(TzunCalcola::GetGiorniPerFisco(QStringLiteral("REGS"), 8, 30, regs), 0); // never negative
}

TEST_F(GiorniDb, ARunKeepsTheDaysOnlyUntilSomethingIsWrittenOrUndone) {
  const int regs = AddRegistrazione(8, 1000101, 1, kDemoAcom, 30);
  const int p = Periodo(regs, "2025-08-01", "2025-08-31");
  auto giorni = [&] { return TzunCalcola::GetGiorniPerFisco(QStringLiteral("REGS"), 8, 30, regs); };
  TzunCorsaCalcolo corsa;
  TzunCorsaCalcolo::Persona persona;
  persona.Start();
  EXPECT_EQ(giorni(), 31);
  EXPECT_EQ(giorni(), 31);
  EXPECT_EQ(TzunCorsaCalcolo::RiusiCalcolati(), 1);
  // Written as the calculation writes, through a statement of the query layer.
  TZqQuery ins;
  ins.SetSQL(QStringLiteral(
      "INSERT INTO TVARD_RIDUZIONIVAR (IVARDID, IVAPEID, ITACOID, IVARDGIORNIORE) VALUES (2000001, :P, 8, 3)"));
  ins.SetParam(QStringLiteral("P"), p);
  ins.Exec();
  EXPECT_EQ(giorni(), 28);
  {
    TZqTransaction passo;
    passo.Start();
    Assenza(p, 8, 5);
    EXPECT_EQ(giorni(), 23);
  } // undone
  EXPECT_EQ(giorni(), 28);
  persona.Rollback();
}

// The payroll record, read by each module of a person in turn, is served
// again inside the run's transaction while nothing written since can have
// changed it.
TEST_F(GiorniDb, ARunKeepsThePayrollRecordOnlyUntilItCanHaveChanged) {
  TZqQuery q;
  q.SetSQL(QStringLiteral("SELECT ACOM.* FROM TACOM_COMPENSI ACOM WHERE ACOM.IACOMID = :IACOMID"));
  q.SetParam(QStringLiteral("IACOMID"), kDemoAcom);
  auto ore = [&] {
    TZqClientDataSet ds;
    TzunCorsaCalcolo::ApriPosizione(q, ds);
    ds.First();
    return ds.FieldByName(QStringLiteral("IACOMOREPREVISTE"))->AsInteger();
  };
  auto scrivi = [](const QString &sql) {
    TZqQuery w;
    w.SetSQL(sql);
    w.Exec();
  };
  TzunCorsaCalcolo corsa;
  TzunCorsaCalcolo::Persona persona;
  persona.Start();
  const int prima = ore();
  // A registration's write elsewhere leaves the record as read.
  const int regs = AddRegistrazione(8, 1000101, 1, kDemoAcom, 30);
  scrivi(QStringLiteral("UPDATE TREGS_REGISTROSTIP SET IREGSGIORNI = 29 WHERE IREGSID = %1").arg(regs));
  EXPECT_EQ(ore(), prima);
  EXPECT_EQ(TzunCorsaCalcolo::RiusiPosizione(), 1);
  // A statement run as plain text names no table: read again.
  Exec(QStringLiteral("UPDATE TREGS_REGISTROSTIP SET IREGSGIORNI = 28 WHERE IREGSID = %1").arg(regs));
  EXPECT_EQ(ore(), prima);
  EXPECT_EQ(TzunCorsaCalcolo::RiusiPosizione(), 1);
  scrivi(QStringLiteral("UPDATE TACOM_COMPENSI SET IACOMOREPREVISTE = %1 WHERE IACOMID = %2")
             .arg(prima + 1)
             .arg(kDemoAcom));
  EXPECT_EQ(ore(), prima + 1);
  {
    TZqTransaction passo;
    passo.Start();
    scrivi(QStringLiteral("UPDATE TACOM_COMPENSI SET IACOMOREPREVISTE = 7 WHERE IACOMID = %1").arg(kDemoAcom));
    EXPECT_EQ(ore(), 7);
  } // undone
  EXPECT_EQ(ore(), prima + 1);
  EXPECT_EQ(TzunCorsaCalcolo::RiusiPosizione(), 1);
  persona.Rollback();
}

TEST_F(GiorniDb, MonthOfAPersonOverItsBasicPayRegistrations) {
  const int a = AddRegistrazione(7, 1000101, 1, kDemoAcom, 30);
  Periodo(a, "2025-07-01", "2025-07-31");
  const int b = AddRegistrazione(7, 1000102, 1, kDemoAcom, 10);
  Periodo(b, "2025-07-20", "2025-07-29");
  AddTipoCompenso(1000103, 1, QStringLiteral("Accessori"));
  AddRegistrazione(7, 1000103, 1, kDemoAcom, 30); // accessory pay has no days for tax
  auto person = riga({{"IACOMID", kDemoAcom}});
  EXPECT_EQ(TzunCalcola::GetGiorniPerFiscoMese(*person, 7), 41); // 31 + 10
}

TEST_F(GiorniDb, PeriodOfAPersonWithinTheYear) {
  // Someone else's periods of the same month do not fill this person's month.
  const int other = AddRegistrazione(8, 1000101, 1, 1000001, 30);
  Periodo(other, "2025-08-01", "2025-08-31");
  const int mine = AddRegistrazione(8, 1000101, 1, kDemoAcom, 30);
  const int p = Periodo(mine, "2025-08-11", "2025-08-31");
  Assenza(p, 8, 2);
  TZqQuery q;
  EXPECT_EQ(TzunCalcola::GetGiorniPerFiscoPeriodo(q, kDemoAcom, QString(), 12, 1), 19); // 21 - 2
  // Two basic-pay registrations in every month would exceed the year: 365 at most.
  for (int month = 1; month <= 12; ++month)
    for (int cot : {1000101, 1000102})
      if (!(month == 8 && cot == 1000101))
        Periodo(AddRegistrazione(month, cot, 1, kDemoAcom, 30), "2025-01-01", "2025-01-31");
  EXPECT_EQ(TzunCalcola::GetGiorniPerFiscoPeriodo(q, kDemoAcom, QString(), 12, 1), 365);
  EXPECT_THROW(dmzunGiorniPerFisco->GetGiorni(30, 13, 2025), EMevCalcola);
}

} // namespace

} // namespace giorni_fisco_test
