// The basic-pay payslip of a month and its registration on the embedded
// database: a tenured teacher's stored variation from items to the register,
// a month without a variation built from the salary data, the refusals, the
// all-or-nothing registration, the various withholdings a recalculation must
// leave to the register, and the year-end adjustment of a variation.
#include "CalcTestSupport.h"
#include "MevCExcept.h"
#include "MevCVoci.h"
#include "MevUCalcoli.h"
#include "ZqConnection.h"
#include "ZqDataSet.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqTransaction.h"
#include "zunCCorsaCalcolo.h"
#include "zunCDialoghiCalcolo.h"
#include "zunCFamiglieCompenso.h"
#include "zunMFondCalcola.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace fond_cedolino_test {

using namespace calctest;

namespace {

constexpr int kCot = 1000101; // basic pay of the test
constexpr int kVarm = 1000900;

class FondCedolino : public CalcDbTest {
protected:
  void SetUp() override {
    CalcDbTest::SetUp();
    AddTipoCompenso(kCot, COMR_STIPENDIO, QStringLiteral("Stipendio"));
    Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET ITNOID = 1, IACOMSCAINPDAP = 0 WHERE IACOMID = %1").arg(kDemoAcom));
    // The salary data of the person are the test's own: the demo school's
    // demonstration amounts go, the months stay.
    Exec(QStringLiteral("DELETE FROM TASTR_ANASTIPRIGHE WHERE IASTIID IN (SELECT IASTIID FROM TASTI_ANASTIPENDI WHERE "
                        "IACOMID = %1)")
             .arg(kDemoAcom));
    // The rates of a tenured employee in 2025: IRAP, INPDAP, OP/TFR, Fondo Credito.
    Exec(QStringLiteral("DELETE FROM TRICA_ALIQRITCONT WHERE IANFID = 56 AND IRICEID IN (1, 2, 5, 6)"));
    int id = 1000000;
    for (const auto &[code, dip, amm] :
         {std::tuple{1, "0", "8.5"}, {2, "8.8", "24.2"}, {5, "2.5", "7.1"}, {6, "0.35", "0"}})
      Exec(QStringLiteral("INSERT INTO TRICA_ALIQRITCONT (IRICAID, IANFID, IRICEID, ITNOID, FRICAALIQUOTADIP, "
                          "FRICAALIQUOTAAMM) VALUES (%1, 56, %2, 1, %3, %4)")
               .arg(id++)
               .arg(code)
               .arg(QString::fromLatin1(dip))
               .arg(QString::fromLatin1(amm)));
    Exec(QStringLiteral("DELETE FROM TCOGR_GRIGLIARIT WHERE ICOTID = %1").arg(kCot));
    for (const auto &[item, code, dip, amm] : {std::tuple{COMR_STIPENDIO, 1, 0, 100},
                                               {COMR_STIPENDIO, 2, 100, 100},
                                               {COMR_STIPENDIO, 5, 80, 80},
                                               {COMR_STIPENDIO, 6, 100, 0},
                                               {COMR_STIPENDIO, 7, 100, 0},
                                               {COMR_IIS, 2, 100, 100},
                                               {COMR_IIS, 7, 100, 0}})
      Exec(QStringLiteral("INSERT INTO TCOGR_GRIGLIARIT (ICOGRID, IANFID, ICOTID, IRICEID, ITNOID, ICOMRID, "
                          "FCOGRPERCIMPDIP, FCOGRPERCIMPAMM) VALUES (%1, 56, %2, %3, 1, %4, %5, %6)")
               .arg(id++)
               .arg(kCot)
               .arg(code)
               .arg(item)
               .arg(dip)
               .arg(amm));
    // The payslip items of the type, as the seeded basic-pay types list them.
    for (const int item : {COMR_STIPENDIO, COMR_IIS, 10004, COMR_ANF, COMR_TAGLIO_CUNEO, COMR_BONUS_IRPEF})
      Exec(QStringLiteral("INSERT INTO TCORM_TIPOCOMPRIGHE (ICORMID, ICOTID, ICOMRID) VALUES (%1, %2, %3)")
               .arg(id++)
               .arg(kCot)
               .arg(item));
  }
  void Variazione(int month = 3) {
    Exec(QStringLiteral("INSERT INTO TVARM_VARIAZIONI (IVARMID, IACOMID, IANFID, IMESID, ICOTID, IVARMGIORNI, "
                        "IVARMGIORNITFR, IVARMRIRPID, LVARMPARTTIME, LVARMCHIUSURA, DVARMDAL, DVARMAL) VALUES (%1, "
                        "%2, 56, %3, %4, 30, 30, 1, 0, 0, '2025-03-01', '2025-03-31')")
             .arg(kVarm)
             .arg(kDemoAcom)
             .arg(month)
             .arg(kCot));
    Voce(COMR_STIPENDIO, "2000");
    Voce(COMR_IIS, "500");
    Voce(10004, "0");
  }
  void Voce(int item, const char *gross) {
    static int next = 4200000;
    Exec(QStringLiteral("INSERT INTO TVACR_VARCOMPRIGHE (IVACRID, IVARMID, ICOMRID, IVACRUSERCODE, FVACRLORDO, "
                        "FVACRLORDOINTERO, LVACRASSOGGETTATO) VALUES (%1, %2, %3, %3, %4, %4, 1)")
             .arg(++next)
             .arg(kVarm)
             .arg(item)
             .arg(QString::fromLatin1(gross)));
  }
  // The salary data of a month: 18 hours, the salary and the IIS.
  void DatiStipendiali(int month, const char *salary, const char *iis) {
    DatiStipendiali(month, {{COMR_STIPENDIO, salary}, {COMR_IIS, iis}});
  }
  void DatiStipendiali(int month, std::initializer_list<std::pair<int, const char *>> amounts) {
    const int asti = 1000500 + month;
    Exec(QStringLiteral("INSERT INTO TASTI_ANASTIPENDI (IASTIID, IACOMID, IMESID, IASTIANZIANITA, IASTIORESERVIZIO, "
                        "LASTICATTEDRA, IASTIOREECCEDENTI, LASTIPARTTIME, LASTIMATSCOPNOMINA) VALUES (%1, %2, %3, 0, "
                        "1080, 1, 0, 0, 0)")
             .arg(asti)
             .arg(kDemoAcom)
             .arg(month));
    int id = 1000600 + month * 10;
    for (const auto &[item, amount] : amounts)
      Exec(QStringLiteral("INSERT INTO TASTR_ANASTIPRIGHE (IASTRID, IASTIID, ICOMRID, FASTRIMPORTO) VALUES (%1, %2, "
                          "%3, %4)")
               .arg(id++)
               .arg(asti)
               .arg(item)
               .arg(QString::fromLatin1(amount)));
  }
  std::unique_ptr<TZqClientDataSet> Leggi(const QString &sql) {
    auto ds = std::make_unique<TZqClientDataSet>();
    TZqQuery q;
    q.SetSQL(sql);
    q.OpenInto(*ds);
    ds->First();
    return ds;
  }
  std::unique_ptr<TZqClientDataSet> Persona() {
    return Leggi(QStringLiteral("SELECT * FROM TACOM_COMPENSI WHERE IACOMID = %1").arg(kDemoAcom));
  }
  std::unique_ptr<TZqClientDataSet> Voci() {
    return Leggi(QStringLiteral("SELECT * FROM TVACR_VARCOMPRIGHE WHERE IVARMID = %1 AND IREGSID IS NULL ORDER BY "
                                "IVACRID")
                     .arg(kVarm));
  }
  std::unique_ptr<TZqClientDataSet> Var() {
    return Leggi(QStringLiteral("SELECT * FROM TVARM_VARIAZIONI WHERE IVARMID = %1").arg(kVarm));
  }
  static std::unique_ptr<TZqClientDataSet> Corsa(int month = 3) {
    return riga({{"IACOMID", kDemoAcom}, {"IANFID", kAnf2025}, {"IMESID", month}, {"ICOTID", kCot}});
  }
  static std::unique_ptr<TZqClientDataSet> Parametri() {
    return riga({{"BREGSNOTE", QStringLiteral("Nota del mese")}, {"IREGSGRUPPO", 1}, {"IVPROID", 0}});
  }
  int Count(const QString &sql) { return Value(sql).toInt(); }
  Currency Testata(const char *field) {
    return m_fond.cdsCedRegs->FieldByName(QString::fromLatin1(field))->AsCurrency();
  }
  int Registrazioni() {
    return Count(QStringLiteral("SELECT COUNT(*) FROM TREGS_REGISTROSTIP WHERE IACOMID = %1 AND IMESID = 3 AND "
                                "ICOTID = %2")
                     .arg(kDemoAcom)
                     .arg(kCot));
  }
  int Regs() {
    return Value(QStringLiteral("SELECT MAX(IREGSID) FROM TREGS_REGISTROSTIP WHERE IACOMID = %1 AND ICOTID = %2")
                     .arg(kDemoAcom)
                     .arg(kCot))
        .toInt();
  }
  // The count of a registration's item, withholding and period rows.
  static QString RigheDellaRegistrazione(int regs) {
    return QStringLiteral("SELECT (SELECT COUNT(*) FROM TVACR_VARCOMPRIGHE WHERE IREGSID = %1) + "
                          "(SELECT COUNT(*) FROM TVARR_VARRITENUTE WHERE IREGSID = %1) + "
                          "(SELECT COUNT(*) FROM TVAPE_PERIODIVAR WHERE IREGSID = %1) FROM RDB$DATABASE")
        .arg(regs);
  }
  // The stored variation, its item lines computed as the variation window does.
  void VariazioneCalcolata() {
    Variazione();
    m_fond.RicalcolaVariazioneById(*Voci(), *Persona(), kVarm);
  }
  TdmZunFondCalcola m_fond;
};

// The tenured teacher's March: salary 2,000.00 and IIS 500.00.
//   INPDAP 8.80% on 2,500.00 = 220.00 (employer 24.20% = 605.00); OP/TFR 2.50% on 80% of
//   the salary, 1,600.00 = 40.00 (employer 7.10% = 113.60); Fondo Credito 0.35% of 2,000.00
//   = 7.00; IRAP 8.50% of 2,000.00 = 170.00 on the employer side.
//   Employee contributions 267.00; employer 605.00 + 113.60 + 170.00 = 888.60.
//   IRPEF 23% of 2,233.00 = 513.59 less the March deductions 245.08 = 268.51.
//   Net 2,500.00 - 267.00 - 268.51 = 1,964.49.
TEST_F(FondCedolino, TenuredTeacherMonthPayslipAndRegistration) {
  VariazioneCalcolata();
  m_fond.CloseDataSets();
  m_fond.BuildCedolino(*Corsa(), *Parametri());
  EXPECT_EQ(Testata("FREGSTOTALELORDO"), E("2500.00"));
  EXPECT_EQ(Testata("FREGSTOTRITPADIP"), E("267.00"));
  EXPECT_EQ(Testata("FREGSTOTRITPAAMM"), E("888.60"));
  EXPECT_EQ(Testata("FREGSTOTRITERA"), E("268.51"));
  EXPECT_EQ(Testata("FREGSTOTALENETTO"), E("1964.49"));
  EXPECT_EQ(m_fond.cdsCedRegs->FieldByName(QStringLiteral("IREGSGIORNI"))->AsInteger(), 30);
  EXPECT_EQ(m_fond.cdsCedRegs->FieldByName(QStringLiteral("BREGSNOTE"))->AsString(), QStringLiteral("Nota del mese"));

  // The payslip's contribution rows: INPDAP of both items merged (same percentage),
  // OP/TFR of the salary alone (the IIS bears none), shown on 2,000.00 at 80%, Fondo
  // Credito; IRAP has no employee part.
  TZqClientDataSet &perc = *m_fond.cdsCedVarrPerc;
  ASSERT_EQ(perc.RecordCount(), 3);
  struct Riga {
    int code;
    const char *taxable, *amount;
    double perc;
  } righe[] = {{2, "2500.00", "220.00", 100}, {5, "2000.00", "40.00", 80}, {6, "2000.00", "7.00", 100}};
  perc.First();
  for (const Riga &r : righe) {
    EXPECT_EQ(perc.FieldByName(QStringLiteral("IRICEID"))->AsInteger(), r.code);
    EXPECT_EQ(perc.FieldByName(QStringLiteral("FVARRIMPONIBILEDIP"))->AsCurrency(), E(r.taxable)) << r.code;
    EXPECT_EQ(perc.FieldByName(QStringLiteral("FVARRRITDIP"))->AsCurrency(), E(r.amount)) << r.code;
    EXPECT_DOUBLE_EQ(perc.FieldByName(QStringLiteral("FVARRPERCIMPDIP"))->AsFloat(), r.perc) << r.code;
    perc.Next();
  }

  auto person = Persona();
  auto payslip = riga({{"TESTO", QStringLiteral("cedolino")}});
  m_fond.RegistraVariazione(*Corsa(), *person, payslip.get(), *Parametri());
  m_fond.CloseDataSets();
  ASSERT_EQ(Registrazioni(), 1);
  const int regs = Regs();
  auto reg = Leggi(QStringLiteral("SELECT * FROM TREGS_REGISTROSTIP WHERE IREGSID = %1").arg(regs));
  EXPECT_EQ(reg->FieldByName(QStringLiteral("FREGSTOTALENETTO"))->AsCurrency(), E("1964.49"));
  EXPECT_EQ(reg->FieldByName(QStringLiteral("IREGSGRUPPO"))->AsInteger(), 1);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVACR_VARCOMPRIGHE WHERE IREGSID = %1").arg(regs)), 3);
  // The register's lines are the registration's alone: the variation keeps its own.
  EXPECT_EQ(Currency::fromVariant(Value(QStringLiteral("SELECT FVARRRITDIP FROM TVARR_VARRITENUTE WHERE IREGSID = %1 "
                                                       "AND ICOMRID IS NULL AND IVARMID IS NULL AND IRICEID = 7")
                                            .arg(regs))),
            E("513.59"));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVARR_VARRITENUTE WHERE IREGSID = %1 AND IVARMID IS NOT NULL")
                      .arg(regs)),
            0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVARR_VARRITENUTE WHERE IREGSID = %1 AND ICOMRID = %2 AND "
                                 "IRICEID = 2 AND FVARRRITDIP = 176")
                      .arg(regs)
                      .arg(COMR_STIPENDIO)),
            1);
  EXPECT_EQ(
      Count(QStringLiteral("SELECT COUNT(*) FROM TADET_ANADETRAZ WHERE IREGSID = %1 AND IVARMID IS NULL").arg(regs)),
      1);
  EXPECT_EQ(
      Count(QStringLiteral("SELECT COUNT(*) FROM TVAPE_PERIODIVAR WHERE IREGSID = %1 AND IVAPEGIORNI = 30").arg(regs)),
      1)
      << "a variation without periods registers one of its days";
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVAIN_VARINPS WHERE IREGSID = %1").arg(regs)), 2);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TCED_CEDOLINI WHERE IREGSID = %1").arg(regs)), 1);

  // Registered again: still one registration.
  m_fond.BuildCedolino(*Corsa(), *Parametri());
  m_fond.RegistraVariazione(*Corsa(), *person, nullptr, *Parametri());
  m_fond.CloseDataSets();
  EXPECT_EQ(Registrazioni(), 1);
}

// INPDAP on the whole salary and on half the IIS: two payslip rows of the code, one per
// percentage, each with its item's taxable; the amount withheld, 8.80% of 2,000.00 +
// 250.00 = 198.00, stands on the last of them.
TEST_F(FondCedolino, OnePayslipRowPerInpdapPercentage) {
  Exec(QStringLiteral("UPDATE TCOGR_GRIGLIARIT SET FCOGRPERCIMPDIP = 50, FCOGRPERCIMPAMM = 50 WHERE ICOTID = %1 AND "
                      "ICOMRID = %2 AND IRICEID = 2")
           .arg(kCot)
           .arg(COMR_IIS));
  VariazioneCalcolata();
  m_fond.CloseDataSets();
  m_fond.BuildCedolino(*Corsa(), *Parametri());
  TZqClientDataSet &perc = *m_fond.cdsCedVarrPerc;
  perc.SetFilter(QStringLiteral("IRICEID=2"));
  perc.SetFiltered(true);
  ASSERT_EQ(perc.RecordCount(), 2);
  struct Riga {
    double perc;
    const char *taxable, *amount;
  } righe[] = {{100, "2000.00", "0"}, {50, "500.00", "198.00"}};
  perc.First();
  for (const Riga &r : righe) {
    EXPECT_DOUBLE_EQ(perc.FieldByName(QStringLiteral("FVARRPERCIMPDIP"))->AsFloat(), r.perc);
    EXPECT_EQ(perc.FieldByName(QStringLiteral("FVARRIMPONIBILEDIP"))->AsCurrency(), E(r.taxable)) << r.perc;
    EXPECT_EQ(perc.FieldByName(QStringLiteral("FVARRRITDIP"))->AsCurrency(), E(r.amount)) << r.perc;
    perc.Next();
  }
  perc.SetFiltered(false);
}

// A payslip run reads the rates and the grid once: the run's second payslip
// has the figures of the first (those of the tenured teacher's March above).
// The next run reads the grid as it is then.
TEST_F(FondCedolino, APayslipRunReadsTheGridOnceAndTheNextRunReadsItAgain) {
  VariazioneCalcolata();
  TZqQuery griglia;
  griglia.SetSQL(QStringLiteral("SELECT FCOGRPERCIMPDIP FROM TCOGR_GRIGLIARIT WHERE ICOTID = :ICOTID AND ICOMRID = "
                                ":ICOMRID AND IRICEID = 2"));
  griglia.SetParam(QStringLiteral("ICOTID"), kCot);
  griglia.SetParam(QStringLiteral("ICOMRID"), COMR_IIS);
  {
    TzunCorsaCalcolo corsa;
    for (int volta = 0; volta < 2; ++volta) {
      m_fond.CloseDataSets();
      m_fond.BuildCedolino(*Corsa(), *Parametri());
      EXPECT_EQ(Testata("FREGSTOTRITPADIP"), E("267.00")) << volta;
      EXPECT_EQ(Testata("FREGSTOTRITERA"), E("268.51")) << volta;
      EXPECT_EQ(Testata("FREGSTOTALENETTO"), E("1964.49")) << volta;
    }
    EXPECT_GT(TzunCorsaCalcolo::Riusi(), 0);
    EXPECT_EQ(Currency::fromVariant(TzunCorsaCalcolo::Valore(griglia, QStringLiteral("FCOGRPERCIMPDIP"))), E("100"));
  }
  EXPECT_FALSE(TzunCorsaCalcolo::Attiva());
  Exec(QStringLiteral("UPDATE TCOGR_GRIGLIARIT SET FCOGRPERCIMPDIP = 50 WHERE ICOTID = %1 AND ICOMRID = %2 AND "
                      "IRICEID = 2")
           .arg(kCot)
           .arg(COMR_IIS));
  TzunCorsaCalcolo corsa;
  EXPECT_EQ(Currency::fromVariant(TzunCorsaCalcolo::Valore(griglia, QStringLiteral("FCOGRPERCIMPDIP"))), E("50"));
}

TEST_F(FondCedolino, AFailedRegistrationLeavesThePreviousOne) {
  VariazioneCalcolata();
  auto person = Persona();
  m_fond.CloseDataSets();
  m_fond.BuildCedolino(*Corsa(), *Parametri());
  m_fond.RegistraVariazione(*Corsa(), *person, nullptr, *Parametri());
  const int regs = Regs();
  const QString rows = RigheDellaRegistrazione(regs);
  const int before = Count(rows);
  ASSERT_GT(before, 5);
  for (const char *where : {"QRY_REGS_DEL", "QRY_REGS_INS", "QRY_VACR_REGS_INS", "QRY_VAPE", "QRY_VAIN_INS"}) {
    m_fond.OnScrittura = [where](const QString &statement) {
      if (statement == QLatin1String(where))
        throw std::runtime_error("guasto");
    };
    m_fond.BuildCedolino(*Corsa(), *Parametri());
    EXPECT_THROW(m_fond.RegistraVariazione(*Corsa(), *person, nullptr, *Parametri()), std::runtime_error) << where;
    EXPECT_FALSE(TZqTransaction::InTransaction());
    EXPECT_EQ(Registrazioni(), 1) << where;
    EXPECT_EQ(Regs(), regs) << where;
    EXPECT_EQ(Count(rows), before) << where;
  }
  m_fond.OnScrittura = nullptr;
}

// In a payslip run the module's steps take no savepoint of their own inside
// the person's scope; a failure anywhere in the registration still leaves
// nothing of the person, and the run goes on with the next one.
TEST_F(FondCedolino, InARunAFailedPersonLeavesThePreviousRegistration) {
  VariazioneCalcolata();
  auto person = Persona();
  m_fond.CloseDataSets();
  m_fond.BuildCedolino(*Corsa(), *Parametri());
  m_fond.RegistraVariazione(*Corsa(), *person, nullptr, *Parametri());
  const int regs = Regs();
  const QString rows = RigheDellaRegistrazione(regs);
  const int before = Count(rows);
  ASSERT_GT(before, 5);
  TzunCorsaCalcolo corsa;
  for (const char *where : {"QRY_REGS_INS", "QRY_VACR_REGS_INS", "QRY_VARR_INS", "QRY_VAIN_INS"}) {
    m_fond.OnScrittura = [where](const QString &statement) {
      if (statement == QLatin1String(where))
        throw std::runtime_error("guasto");
    };
    TzunCorsaCalcolo::Persona tr;
    tr.Start();
    const int depth = qqoZqGlobConn->TransactionDepth();
    {
      TzunCorsaCalcolo::Passo step;
      EXPECT_EQ(qqoZqGlobConn->TransactionDepth(), depth) << "a step straight inside the person";
      TZqTransaction inner;
      inner.Start();
      TzunCorsaCalcolo::Passo nested;
      EXPECT_EQ(qqoZqGlobConn->TransactionDepth(), depth + 2) << "a step inside a scope of its own";
      nested.Commit();
      inner.Commit();
      step.Commit();
    }
    m_fond.BuildCedolino(*Corsa(), *Parametri());
    EXPECT_THROW(m_fond.RegistraVariazione(*Corsa(), *person, nullptr, *Parametri()), std::runtime_error) << where;
  }
  m_fond.OnScrittura = nullptr;
  EXPECT_EQ(Registrazioni(), 1);
  EXPECT_EQ(Regs(), regs);
  EXPECT_EQ(Count(rows), before);
  // The next person of the run registers.
  TzunCorsaCalcolo::Persona next;
  next.Start();
  m_fond.CloseDataSets();
  m_fond.BuildCedolino(*Corsa(), *Parametri());
  m_fond.RegistraVariazione(*Corsa(), *person, nullptr, *Parametri());
  next.Commit();
  EXPECT_EQ(Registrazioni(), 1);
  EXPECT_NE(Regs(), regs);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVARR_VARRITENUTE WHERE IREGSID = %1").arg(Regs())) > 0, true);
}

// April without a variation: the salary data of the month give 30 days, the month's dates
// and their items, the salary 2,000.00 and the IIS 500.00: gross 2,500.00. Employee
// contributions as in March: INPDAP 8.80 % of 2,500.00 = 220.00, OP/TFR 2.50 % of 80 % of
// the salary = 40.00, Fondo Credito 0.35 % of the salary = 7.00: 267.00. IRPEF 23 % of
// 2,233.00 = 513.59. Yearly income 2,233.00 x 13 = 29,029.00: employment credit 1,910 x
// (50,000 - 29,029) / 22,000 = 1,820.65 a year, for the 30 days of April 149.64; the extra
// credits 65 (25,000 to 35,000) + 1,000 (20,000 to 32,000) = 1,065 x 30 / 365 = 87.53;
// IRPEF 513.59 - 237.17 = 276.42. No cut above 20,000. Net 2,500.00 - 267.00 - 276.42 =
// 1,956.58. Nothing is stored until the registration, which stores no variation.
TEST_F(FondCedolino, AMonthWithoutAVariationFromTheSalaryDataPaysTheIis) {
  DatiStipendiali(4, "2000", "500");
  m_fond.CloseDataSets();
  m_fond.BuildCedolino(*Corsa(4), *Parametri());
  EXPECT_EQ(m_fond.cdsCedRegs->FieldByName(QStringLiteral("IREGSGIORNI"))->AsInteger(), 30);
  EXPECT_EQ(m_fond.cdsCedRegs->FieldByName(QStringLiteral("DREGSDAL"))->AsDate(), QDate(2025, 4, 1));
  EXPECT_EQ(m_fond.cdsCedRegs->FieldByName(QStringLiteral("DREGSAL"))->AsDate(), QDate(2025, 4, 30));
  EXPECT_EQ(Testata("FREGSTOTALELORDO"), E("2500.00"));
  EXPECT_EQ(Testata("FREGSTOTRITPADIP"), E("267.00"));
  EXPECT_EQ(Testata("FREGSTOTRITERA"), E("276.42"));
  EXPECT_EQ(Testata("FREGSTOTALENETTO"), E("1956.58"));
  EXPECT_TRUE(TMevCalcola::LocateCodice(*m_fond.cdsVacr, QStringLiteral("ICOMRID"), COMR_IIS));
  EXPECT_EQ(m_fond.cdsVacr->FieldByName(QStringLiteral("FVACRLORDO"))->AsCurrency(), E("500.00"));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVARM_VARIAZIONI WHERE IACOMID = %1").arg(kDemoAcom)), 0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVARR_VARRITENUTE")), 0);
  m_fond.RegistraVariazione(*Corsa(4), *Persona(), nullptr, *Parametri());
  EXPECT_EQ(
      Count(QStringLiteral("SELECT COUNT(*) FROM TREGS_REGISTROSTIP WHERE IACOMID = %1 AND IMESID = 4").arg(kDemoAcom)),
      1);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVACR_VARCOMPRIGHE WHERE ICOMRID = %1 AND FVACRLORDO = 500 AND "
                                 "IREGSID IS NOT NULL")
                      .arg(COMR_IIS)),
            1);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVARM_VARIAZIONI WHERE IACOMID = %1").arg(kDemoAcom)), 0);
}

// A supply contract that starts within the month: the payslip run's variation
// takes the TFR days of the contract's days in the month. A month counts whole
// from 15 days' service, a shorter fraction not at all (c.c. art. 2120 c. 1,
// for school supply staff INPDAP circ. 1 agosto 2002 n. 30): from 11 April,
// 20 days, 30 TFR days; from 21 April, 10 days, none.
TEST_F(FondCedolino, TheTfrDaysOfARunFollowTheContractsDays) {
  DatiStipendiali(4, "2000", "500");
  const struct {
    const char *start;
    int tfr;
  } cases[] = {{"2025-04-11", 30}, {"2025-04-21", 0}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.start);
    Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET DACOMINIRAPP = '%1', DACOMFINERAPP = '2025-06-30' "
                        "WHERE IACOMID = %2")
             .arg(QString::fromLatin1(c.start))
             .arg(kDemoAcom));
    m_fond.CloseDataSets();
    m_fond.BuildCedolino(*Corsa(4), *Parametri());
    EXPECT_EQ(m_fond.cdsCedRegs->FieldByName(QStringLiteral("IREGSGIORNITFR"))->AsInteger(), c.tfr);
    m_fond.RegistraVariazione(*Corsa(4), *Persona(), nullptr, *Parametri());
    EXPECT_EQ(Value(QStringLiteral("SELECT IREGSGIORNITFR FROM TREGS_REGISTROSTIP WHERE IACOMID = %1 AND IMESID = 4")
                        .arg(kDemoAcom))
                  .toInt(),
              c.tfr);
  }
}

// A salary-data item with an amount that the basic-pay type has no payslip line for
// refuses the person, naming the item, before anything is written; the same item
// without an amount is left out and the rest paid. An arrears type takes only the
// items it lists, so the salary data are never paid twice.
TEST_F(FondCedolino, ASalaryItemTheTypeCannotPayRefusesThePerson) {
  DatiStipendiali(4, {{COMR_STIPENDIO, "2000"}, {COMR_IIS, "500"}, {10005, "120"}});
  m_fond.CloseDataSets();
  TZqTransaction tr;
  tr.Start();
  try {
    m_fond.BuildCedolino(*Corsa(4), *Parametri());
    FAIL() << "the item the type cannot pay went through";
  } catch (const EMevCalcola &e) {
    EXPECT_EQ(e.message(),
              QStringLiteral("La voce 10005 \"Competenze varie\" dei dati stipendiali (importo 120,00) non "
                             "è prevista dal tipo di compenso \"Stipendio\": il cedolino non può pagarla. "
                             "Aggiungere la voce al tipo di compenso o correggere i dati stipendiali."));
  }
  tr.Commit();
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVARR_VARRITENUTE")), 0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TREGS_REGISTROSTIP")), 0);

  Exec(QStringLiteral("UPDATE TASTR_ANASTIPRIGHE SET FASTRIMPORTO = 0 WHERE ICOMRID = 10005"));
  m_fond.CloseDataSets();
  m_fond.BuildCedolino(*Corsa(4), *Parametri());
  EXPECT_EQ(Testata("FREGSTOTALELORDO"), E("2500.00"));
  EXPECT_FALSE(TMevCalcola::LocateCodice(*m_fond.cdsVacr, QStringLiteral("ICOMRID"), 10005));

  constexpr int kArretrati = 1000102;
  AddTipoCompenso(kArretrati, COS_IIS, QStringLiteral("Arretrati"));
  Exec(QStringLiteral("INSERT INTO TCORM_TIPOCOMPRIGHE (ICORMID, ICOTID, ICOMRID) VALUES (1000099, %1, 10009)")
           .arg(kArretrati));
  auto run = Corsa(4);
  run->Edit();
  run->FieldByName(QStringLiteral("ICOTID"))->SetAsInteger(kArretrati);
  run->Post();
  m_fond.CloseDataSets();
  try {
    m_fond.BuildCedolino(*run, *Parametri());
    FAIL() << "the arrears type paid the month's salary data";
  } catch (const EMevCalcola &e) {
    EXPECT_EQ(e.message(), QStringLiteral("Compenso nullo"));
  }
}

// The tax-wedge cut of a month paid from the salary data, one case a band: the band
// follows the yearly income (the month's IRPEF taxable x 13), the percentage applies to
// the month's own taxable. Employee contributions INPDAP 8.80 % of the gross, OP/TFR
// 2.50 % of 80 % of the salary, Fondo Credito 0.35 % of the salary.
TEST_F(FondCedolino, TheTaxWedgeCutOfAMonthIsTakenOnItsOwnIncome) {
  struct Caso {
    const char *salary, *iis, *taxable, *cut;
  } casi[] = {
      // 600.00: 52.80 + 10.00 + 1.75 = 64.55; 535.45 x 13 = 6,960.85: 7.1 % of 535.45 = 38.02
      // (a share of the yearly income, 6,960.85 / 12 = 580.07, would give 41.18).
      {"500", "100", "535.45", "38.02"},
      // 1,100.00: 96.80 + 16.00 + 2.80 = 115.60; 984.40 x 13 = 12,797.20: 5.3 % = 52.17 (not 56.52).
      {"800", "300", "984.40", "52.17"},
      // 1,400.00: 123.20 + 20.00 + 3.50 = 146.70; 1,253.30 x 13 = 16,292.90: 4.8 % = 60.16 (not 65.17).
      {"1000", "400", "1253.30", "60.16"},
      // 1,700.00: 149.60 + 22.00 + 3.85 = 175.45; 1,524.55 x 13 = 19,819.15: 4.8 % = 73.18.
      {"1100", "600", "1524.55", "73.18"},
      // 1,800.00: 158.40 + 24.00 + 4.20 = 186.60; 1,613.40 x 13 = 20,974.20: no cut.
      {"1200", "600", "1613.40", nullptr},
  };
  for (const Caso &c : casi) {
    SCOPED_TRACE(c.salary);
    Exec(QStringLiteral("DELETE FROM TASTR_ANASTIPRIGHE"));
    Exec(QStringLiteral("DELETE FROM TASTI_ANASTIPENDI WHERE IASTIID = 1000504"));
    DatiStipendiali(4, c.salary, c.iis);
    m_fond.CloseDataSets();
    m_fond.BuildCedolino(*Corsa(4), *Parametri());
    ASSERT_TRUE(TMevCalcola::LocateCodice(*m_fond.xqcVarr, QStringLiteral("IRICEID"), 7));
    EXPECT_EQ(m_fond.xqcVarr->FieldByName(QStringLiteral("FVARRIMPONIBILEDIP"))->AsCurrency(), E(c.taxable));
    const bool found = TMevCalcola::LocateCodice(*m_fond.cdsVacr, QStringLiteral("ICOMRID"), COMR_TAGLIO_CUNEO);
    const Currency cut = found ? m_fond.cdsVacr->FieldByName(QStringLiteral("FVACRLORDO"))->AsCurrency() : Currency();
    EXPECT_EQ(cut, c.cut ? E(c.cut) : Currency());
  }
}

// A one-off period row without a service period takes the salary data of its month.
TEST_F(FondCedolino, AOneOffPeriodTakesTheSalaryDataOfItsMonth) {
  DatiStipendiali(4, "2000", "500");
  auto row = riga({{"IVAPEID", QVariant()},
                   {"IACOMID", kDemoAcom},
                   {"IMESID", 4},
                   {"IVAPEGIORNI", 20},
                   {"IVAPEORESERVIZIO", 0},
                   {"LVAPECATTEDRA", 0},
                   {"LVAPEPARTTIME", 1},
                   {"IVAPEOREECCEDENTI", 0}});
  m_fond.CompletaPeriodoUnaTantum(*row);
  EXPECT_EQ(row->FieldByName(QStringLiteral("IVAPEGIORNI"))->AsInteger(), 20);
  EXPECT_EQ(row->FieldByName(QStringLiteral("IVAPEORESERVIZIO"))->AsInteger(), 1080);
  EXPECT_EQ(row->FieldByName(QStringLiteral("LVAPECATTEDRA"))->AsInteger(), 1);
  EXPECT_EQ(row->FieldByName(QStringLiteral("LVAPEPARTTIME"))->AsInteger(), 0);
}

// "Dati INPS": the office changes the INPS days of a salary variation (asked only when the
// caller asks). Daily minimum 38.48: the 26 days of March give 1,000.48; 20 days typed
// give 769.60.
class FondConferma : public TdmZunFondCalcola {
public:
  int asked = 0;
  void ConfermaDatiINPS(TZqClientDataSet &, int &weeks, int &days) override {
    ++asked;
    EXPECT_EQ(weeks, 5);
    EXPECT_EQ(days, 26);
    days = 20;
  }
};

TEST_F(FondCedolino, TheOfficeConfirmsTheInpsDaysWhenAsked) {
  Exec(QStringLiteral("INSERT INTO TRICA_ALIQRITCONT (IRICAID, IANFID, IRICEID, ITNOID, FRICAALIQUOTADIP, "
                      "FRICAALIQUOTAAMM, FRICAMINIMALE) VALUES (1000090, 56, 3, 1, 9.19, 23.81, 38.48)"));
  Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET DACOMINIRAPP = '2020-09-01' WHERE IACOMID = %1").arg(kDemoAcom));
  Variazione();
  auto person = Persona();
  const QString row = QStringLiteral("SELECT %1 FROM TVAIN_VARINPS WHERE IVARMID = %2 AND IRICEID = 3");
  FondConferma fond;
  for (const auto &[ask, days, minimum] : {std::tuple{false, 26, "1000.48"}, {true, 20, "769.60"}}) {
    Exec(QStringLiteral("DELETE FROM TVAIN_VARINPS"));
    fond.InsertDatiINPS(*person, kVarm, ask);
    EXPECT_EQ(Value(row.arg(QStringLiteral("IVAINGIORNI")).arg(kVarm)).toInt(), days);
    EXPECT_EQ(Currency::fromVariant(Value(row.arg(QStringLiteral("FVAINIMPMINIMALE")).arg(kVarm))), E(minimum));
  }
  EXPECT_EQ(fond.asked, 1);
}

// The module's questions reach the dialogs that the program installs: a stand-in records
// them and answers as the office would; with none installed the computed values stand.
class DialoghiProva : public TzunDialoghiCalcolo {
public:
  QStringList asked;
  int ScegliImportoOrario(TZqClientDataSet &) override { return 0; }
  void MostraOreEccedentiNonCattedra(int, double, double, double, double, double, double) override {}
  void ChiediNumeroLiquidazioni(const QString &, int &) override {}
  void DatiDatorePrecedente(TZqClientDataSet &adjustment, TZqClientDataSet *person) override {
    asked << QStringLiteral("datore %1").arg(person ? QStringLiteral("persona") : QStringLiteral("-"));
    adjustment.FieldByName(QStringLiteral("FCONGIMPONIBILEIRPEFPREC"))->SetAsCurrency(E("100"));
  }
  void FerieDaLiquidare(double &days, const QString &, const QDate &cutoff, double taken) override {
    asked << QStringLiteral("ferie %1 %2 %3").arg(days).arg(taken).arg(cutoff.toString(Qt::ISODate));
    days = 4;
  }
  void ConfermaDatiINPS(int &weeks, int &days) override {
    asked << QStringLiteral("inps %1 %2").arg(weeks).arg(days);
    days = 20;
  }
  void MostraProspetto13ma(TZqClientDataSet &rates) override {
    asked << QStringLiteral("13ma %1").arg(rates.RecordCount());
  }
};

TEST_F(FondCedolino, TheQuestionsReachTheInstalledDialogs) {
  Exec(QStringLiteral("INSERT INTO TRICA_ALIQRITCONT (IRICAID, IANFID, IRICEID, ITNOID, FRICAALIQUOTADIP, "
                      "FRICAALIQUOTAAMM, FRICAMINIMALE) VALUES (1000090, 56, 3, 1, 9.19, 23.81, 38.48)"));
  Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET DACOMINIRAPP = '2020-09-01' WHERE IACOMID = %1").arg(kDemoAcom));
  Variazione();
  auto person = Persona();
  const QString days = QStringLiteral("SELECT IVAINGIORNI FROM TVAIN_VARINPS WHERE IVARMID = %1 AND IRICEID = 3");
  DialoghiProva stand;
  TzunDialoghiCalcolo *previous = zunSetDialoghiCalcolo(nullptr);
  TdmZunFondCalcola fond;
  // Nobody to ask: the computed values.
  fond.InsertDatiINPS(*person, kVarm, true);
  EXPECT_EQ(Value(days.arg(kVarm)).toInt(), 26);
  EXPECT_EQ(fond.ChiediGiorniFerie(10, 3, QDate()), 7.0);
  Exec(QStringLiteral("DELETE FROM TVAIN_VARINPS"));

  zunSetDialoghiCalcolo(&stand);
  fond.InsertDatiINPS(*person, kVarm, true);
  EXPECT_EQ(Value(days.arg(kVarm)).toInt(), 20);
  EXPECT_EQ(fond.ChiediGiorniFerie(10, 3, QDate(2025, 8, 31)), 4.0);
  TZqClientDataSet adjustment;
  adjustment.AddFieldDef(QStringLiteral("FCONGIMPONIBILEIRPEFPREC"), TZqFieldType::Currency);
  adjustment.CreateDataSet();
  adjustment.Append();
  fond.ChiediDatorePrecedente(adjustment);
  EXPECT_EQ(adjustment.FieldByName(QStringLiteral("FCONGIMPONIBILEIRPEFPREC"))->AsCurrency(), E("100"));
  TZqClientDataSet rates;
  rates.AddFieldDef(QStringLiteral("N"), TZqFieldType::Integer);
  rates.CreateDataSet();
  fond.MostraProspetto13ma(rates);
  zunSetDialoghiCalcolo(previous);
  EXPECT_EQ(stand.asked, (QStringList{QStringLiteral("inps 5 26"), QStringLiteral("ferie 10 3 2025-08-31"),
                                      QStringLiteral("datore -"), QStringLiteral("13ma 0")}));
}

// The refusals, each before anything is written.
TEST_F(FondCedolino, RefusalsWriteNothing) {
  struct Caso {
    const char *name;
    bool variation;
    const char *sql; // %1 the variation
    const char *message;
  } casi[] = {
      {"posizione 16", true, "UPDATE TACOM_COMPENSI SET ITNOID = 16 WHERE IACOMID = 1000000",
       "Posizione giuridica non abilitata per lo stipendio."},
      // No variation and no salary data: no items at all.
      {"senza voci", false, nullptr, "Compenso nullo"},
      // Items of gross 0 pay nothing.
      {"lordo nullo", true, "UPDATE TVACR_VARCOMPRIGHE SET FVACRLORDO = 0 WHERE IVARMID = %1", "Compenso nullo"},
      // A deduction item larger than the pay: the net would be below 0.
      {"netto negativo", true,
       "UPDATE TVACR_VARCOMPRIGHE SET FVACRLORDO = 5000, ICOMRID = 10999 WHERE IVARMID = %1 AND ICOMRID = 10004",
       "Netto negativo"},
  };
  Exec(QStringLiteral("INSERT INTO TCOMR_RIGHECOMP (ICOMRID, ICOMRUSERCODE, SCOMRSDESC, SCOMRLDESC, ICOSID, "
                      "LCOMRTRATTENUTA, LCOMRASSOGGETTATO) VALUES (10999, 10999, 'TRATT', 'Trattenuta', 10001, 1, 0)"));
  for (const Caso &c : casi) {
    SCOPED_TRACE(c.name);
    Exec(QStringLiteral("DELETE FROM TVACR_VARCOMPRIGHE"));
    Exec(QStringLiteral("DELETE FROM TVARM_VARIAZIONI"));
    if (c.variation)
      Variazione();
    if (c.sql) {
      const QString sql = QString::fromLatin1(c.sql);
      Exec(sql.contains(QLatin1String("%1")) ? sql.arg(kVarm) : sql);
    }
    m_fond.CloseDataSets();
    TZqTransaction tr;
    tr.Start();
    try {
      m_fond.BuildCedolino(*Corsa(), *Parametri());
      FAIL() << "no error";
    } catch (const EMevCalcola &e) {
      EXPECT_EQ(e.message(), QString::fromLatin1(c.message));
    }
    tr.Commit();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVARR_VARRITENUTE")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TREGS_REGISTROSTIP")), 0);
    Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET ITNOID = 1 WHERE IACOMID = %1").arg(kDemoAcom));
  }
}

// The recompute flag on a variation without stored lines has nothing to recompute: the
// lines are computed and stored as the first time, deductions included (the tenured
// teacher's March: IRPEF 513.59 less 245.08).
TEST_F(FondCedolino, RecomputingAVariationWithoutLinesComputesItAsTheFirstTime) {
  VariazioneCalcolata();
  auto person = Persona();
  m_fond.CloseDataSets();
  ASSERT_TRUE(m_fond.CalcRitenuteVariazione(*Var(), *Voci(), 1, nullptr, *person));
  auto line = [this](const char *column) {
    return Currency::fromVariant(Value(QStringLiteral("SELECT %1 FROM TVARR_VARRITENUTE WHERE IVARMID = %2 AND "
                                                      "IVACRID IS NULL AND IRICEID = 7")
                                           .arg(QString::fromLatin1(column))
                                           .arg(kVarm)));
  };
  EXPECT_EQ(line("FVARRRITDIP"), E("513.59"));
  EXPECT_EQ(line("FVARRDETRAZIONI"), E("245.08"));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TADET_ANADETRAZ WHERE IVARMID = %1").arg(kVarm)), 1);
}

// A various withholding of 15.00 a month: registered with the March payslip, it stays with
// the registration when the variation is computed again, and the new calculation takes
// it again for the registration that will replace the old one.
TEST_F(FondCedolino, ARecalculationLeavesTheRegisteredWithholdings) {
  Exec(QStringLiteral("INSERT INTO TRITV_RITVARIE (IRITVID, IRITVUSERCODE, SRITVSDESC, FRITVALIQUOTA, "
                      "LRITVDECRIMPIRPEF, ITVCOID) VALUES (1000700, 700, 'SIND', 0, 0, 4)"));
  Exec(QStringLiteral("INSERT INTO TANRV_ANARITVARIE (IANRVID, IACOMID, IRITVID, IANRVORDINE, FANRVIMPORTO) "
                      "VALUES (1000700, %1, 1000700, 1, 15)")
           .arg(kDemoAcom));
  VariazioneCalcolata();
  auto person = Persona();
  m_fond.CloseDataSets();
  m_fond.BuildCedolino(*Corsa(), *Parametri());
  EXPECT_EQ(Testata("FREGSTOTRITVARIE"), E("15.00"));
  EXPECT_EQ(Testata("FREGSTOTALENETTO"), E("1949.49"));
  m_fond.RegistraVariazione(*Corsa(), *person, nullptr, *Parametri());
  const int regs = Regs();
  const QString registered =
      QStringLiteral("SELECT COUNT(*) FROM TRERV_REGRITVARIE WHERE IREGSID = %1 AND FRERVRITENUTA = 15").arg(regs);
  ASSERT_EQ(Count(registered), 1);

  // The variation computed again from scratch.
  m_fond.DeleteRitenuteVariazione(kVarm);
  m_fond.CloseDataSets();
  m_fond.RicalcolaVariazioneById(*Voci(), *person, kVarm);
  ASSERT_TRUE(m_fond.CalcRitenuteVariazione(*Var(), *Voci(), 0, nullptr, *person));
  EXPECT_EQ(Count(registered), 1);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TRERV_REGRITVARIE WHERE IVARMID = %1 AND IREGSID IS NULL AND "
                                 "FRERVRITENUTA = 15")
                      .arg(kVarm)),
            1);
}

} // namespace

namespace {

// A module whose adjustment fails in its computation when asked to.
class FondGuasto : public TdmZunFondCalcola {
public:
  bool guasto = false;
  QString GetFiltroTipiNomina() override {
    if (guasto)
      throw std::runtime_error("guasto");
    return TdmZunFondCalcola::GetFiltroTipiNomina();
  }
};

class FondConguaglio : public FondCedolino {
protected:
  void SetUp() override {
    FondCedolino::SetUp();
    // The regional surcharge of the year at one rate, which the adjustment settles.
    Exec(QStringLiteral("INSERT INTO TADRT_ADDREGTAB (IADRTID, IANFID, IREPAID, IADRTTIPO1, IADRTTIPO2) VALUES "
                        "(1000000, 56, 6, 0, 0)"));
    Exec(QStringLiteral("INSERT INTO TADRE_ADDREGIONI (IADREID, IANFID, IREPAID, IADREORDINE, FADRESCAGLIONEDA1, "
                        "FADRESCAGLIONEA1, FADREALIQUOTA1) VALUES (1000000, 56, 6, 1, 0, 0, 1.73)"));
    VariazioneCalcolata();
    m_fond.CloseDataSets();
    ASSERT_TRUE(m_fond.CalcRitenuteVariazione(*Var(), *Voci(), 0, nullptr, *Persona()));
    m_fond.CloseDataSets();
  }
  Currency Cong(const char *field) {
    return Currency::fromVariant(
        Value(QStringLiteral("SELECT %1 FROM TCONG_CONGUAGLIO WHERE IVARMID = %2 AND IREGSID IS NULL")
                  .arg(QString::fromLatin1(field))
                  .arg(kVarm)));
  }
  int IdCong() {
    return Value(QStringLiteral("SELECT MAX(ICONGID) FROM TCONG_CONGUAGLIO WHERE IVARMID = %1").arg(kVarm)).toInt();
  }
  int Righe() { return Count(QStringLiteral("SELECT COUNT(*) FROM TCONG_CONGUAGLIO WHERE IVARMID = %1").arg(kVarm)); }
  int Tipo() {
    return Value(QStringLiteral("SELECT IVARMRIRPID FROM TVARM_VARIAZIONI WHERE IVARMID = %1").arg(kVarm)).toInt();
  }
  void Calcola(TdmZunFondCalcola &fond, bool ask) {
    fond.CloseDataSets();
    auto var = Var();
    fond.CalcConguaglio(*var, *Persona(), ask, *Voci());
    fond.CloseDataSets();
  }
  // The adjustment computed, a previous employer's taxable and days typed on
  // its page, and computed again keeping them (the office answers Yes).
  void CalcolaConPrecedente(const char *taxable, int days) {
    Calcola(m_fond, false);
    Exec(QStringLiteral("UPDATE TCONG_CONGUAGLIO SET FCONGIMPONIBILE_P = %1, ICONGGIORNI_P = %2 WHERE ICONGID = %3")
             .arg(QString::fromLatin1(taxable))
             .arg(days)
             .arg(IdCong()));
    TZqMessageScript script;
    script.Answer(IDYES);
    Calcola(m_fond, true);
  }
};

// The adjustment of the March payment alone: yearly taxable 2,233.00, gross tax 23% = 513.59;
// the employment deduction of an income up to 15,000 is at least 690.00 a year, so the
// deductions take the whole tax (513.59) and nothing is due. With 1,000.00 from a previous
// employer the yearly taxable is 3,233.00, the gross tax 23% = 743.59, the deductions
// 690.00 and the net tax 53.59.
TEST_F(FondConguaglio, StoredWithKindTwoAndRecalculatedOnlyWhenConfirmed) {
  Calcola(m_fond, false);
  ASSERT_EQ(Righe(), 1);
  EXPECT_EQ(Tipo(), 2);
  EXPECT_EQ(Cong("FCONGIMPONIBILE"), E("2233.00"));
  EXPECT_EQ(Cong("FCONGIMPONIBILE_T"), E("2233.00"));
  EXPECT_EQ(Cong("FCONGRITLORDA"), E("513.59"));
  EXPECT_EQ(Cong("FCONGDETRAZIONI"), E("513.59"));
  EXPECT_EQ(Cong("FCONGRITNETTA"), E("0"));
  const int first = IdCong();
  // The office types the previous employer's taxable on the adjustment page.
  Exec(QStringLiteral("UPDATE TCONG_CONGUAGLIO SET FCONGIMPONIBILE_P = 1000 WHERE ICONGID = %1").arg(first));

  // Without the ask flag, or answering No, the adjustment stays as it is.
  Calcola(m_fond, false);
  {
    TZqMessageScript script;
    script.Answer(IDNO);
    Calcola(m_fond, true);
    ASSERT_EQ(script.Asked().size(), 1);
    EXPECT_EQ(script.Asked().first(), QStringLiteral("Conguaglio già calcolato. Eseguire il ricalcolo ?"));
  }
  EXPECT_EQ(IdCong(), first);
  EXPECT_EQ(Cong("FCONGRITLORDA"), E("513.59"));

  // Yes: recomputed, keeping what was typed for the previous employer.
  {
    TZqMessageScript script;
    script.Answer(IDYES);
    Calcola(m_fond, true);
  }
  EXPECT_EQ(Righe(), 1);
  EXPECT_NE(IdCong(), first);
  EXPECT_EQ(Cong("FCONGIMPONIBILE_P"), E("1000.00"));
  EXPECT_EQ(Cong("FCONGIMPONIBILE_T"), E("3233.00"));
  EXPECT_EQ(Cong("FCONGRITLORDA"), E("743.59"));
  EXPECT_EQ(Cong("FCONGDETRAZIONI"), E("690.00"));
  EXPECT_EQ(Cong("FCONGRITNETTA"), E("53.59"));
  EXPECT_EQ(Tipo(), 2);
}

// The employment credit of the adjustment is not below 690 euro a year, 1,380 for a
// fixed-term contract (TUIR art. 13 c. 1 lett. a), and the trattamento integrativo is
// 1,200 euro on the year's days where the income is within 15,000 and the gross tax
// exceeds the credit less its 75 euro increment (DL 3/2020 art. 1). March's taxable
// 2,233.00 and 31 days, with what a previous employer paid:
//   5,000.00: yearly taxable 7,233.00, gross tax 23 % = 1,663.59; the credit
//   1,955 x 31 / 365 = 166.04 is raised to the minimum: 690.00 for a tenured teacher (net
//   tax 973.59), 1,380.00 for a supply teacher to 30 June (net tax 283.59); TI
//   1,200 x 31 / 365 = 101.92.
//   4,853.30 over 150 days (the supply teacher from 1 January to 30 June, 181 days):
//   yearly taxable 7,086.30, gross tax 23 % = 1,629.849 -> 1,629.85; the credit
//   1,955 x 181 / 365 = 969.47 raised to 1,380.00, net tax 249.85; 1,629.85 exceeds
//   1,380.00 - 75 x 181 / 365 (37.19) = 1,342.81: TI 1,200 x 181 / 365 = 595.0685 ->
//   595.07.
// The TI of the adjustment is written on the variation.
TEST_F(FondConguaglio, AFixedTermContractHasTheHigherMinimumCredit) {
  struct Caso {
    int tno;
    const char *previous;
    int previousDays;
    const char *taxable, *gross, *credit, *net, *ti;
  } casi[] = {{1, "5000", 0, "7233.00", "1663.59", "690.00", "973.59", "101.92"},
              {2, "5000", 0, "7233.00", "1663.59", "1380.00", "283.59", "101.92"},
              {2, "4853.30", 150, "7086.30", "1629.85", "1380.00", "249.85", "595.07"}};
  for (const Caso &c : casi) {
    SCOPED_TRACE(c.taxable);
    SCOPED_TRACE(c.tno);
    Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET ITNOID = %1 WHERE IACOMID = %2").arg(c.tno).arg(kDemoAcom));
    CalcolaConPrecedente(c.previous, c.previousDays);
    EXPECT_EQ(Cong("FCONGIMPONIBILE_T"), E(c.taxable));
    EXPECT_EQ(Cong("FCONGRITLORDA"), E(c.gross));
    EXPECT_EQ(Cong("FCONGIMPLAVDIP"), E(c.credit));
    EXPECT_EQ(Cong("FCONGRITNETTA"), E(c.net));
    EXPECT_EQ(Cong("FCONGBONUS66"), E(c.ti));
    EXPECT_EQ(Currency::fromVariant(Value(QStringLiteral("SELECT FVACRLORDO FROM TVACR_VARCOMPRIGHE WHERE IVARMID = "
                                                         "%1 AND IREGSID IS NULL AND ICOMRID = %2")
                                              .arg(kVarm)
                                              .arg(COMR_BONUS_IRPEF))),
              E(c.ti));
    // The next case starts from the March variation as it was.
    Exec(QStringLiteral("DELETE FROM TCONG_CONGUAGLIO WHERE IVARMID = %1").arg(kVarm));
    Exec(QStringLiteral("DELETE FROM TVACR_VARCOMPRIGHE WHERE IVARMID = %1 AND ICOMRID = %2")
             .arg(kVarm)
             .arg(COMR_BONUS_IRPEF));
    Exec(QStringLiteral("UPDATE TVARM_VARIAZIONI SET IVARMRIRPID = 1 WHERE IVARMID = %1").arg(kVarm));
  }
}

// The tax-wedge cut of the adjustment (L. 207/2024 art. 1 c. 4) is due only while the
// whole income of the year, employment and the other income the record declares, is
// within 20,000; its band follows the employment income. March's taxable 2,233.00 with
// a previous employer's:
//   15,359.24: employment income 17,592.24, the band 4.8 % = 844.42752 -> 844.43;
//   declared 25,000: nothing.
//   5,767.00: employment income 8,000.00, 7.1 % = 568.00 also with 13,000 declared
//   (5,000 of other income; the whole income would give 5.3 %).
TEST_F(FondConguaglio, TheCutIsDueOnTheWholeIncomeAndBandedOnThePay) {
  struct Caso {
    const char *previous, *declared, *taxable, *cut, *perc;
  } casi[] = {{"15359.24", "0", "17592.24", "844.43", "4.8"},
              {"15359.24", "25000", "17592.24", "0", "0"},
              {"5767", "13000", "8000.00", "568.00", "7.1"}};
  for (const Caso &c : casi) {
    SCOPED_TRACE(c.declared);
    SCOPED_TRACE(c.taxable);
    Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET FACOMREDDITOCOMP = %1 WHERE IACOMID = %2")
             .arg(QString::fromLatin1(c.declared))
             .arg(kDemoAcom));
    CalcolaConPrecedente(c.previous, 0);
    EXPECT_EQ(Cong("FCONGIMPONIBILE_T"), E(c.taxable));
    EXPECT_EQ(Cong("FCONGTAGLIO_CUNEO_FISC_DOV"), E(c.cut));
    EXPECT_EQ(Cong("FCONGTAGLIO_CUNEO_FISC_PERC"), E(c.perc));
    Exec(QStringLiteral("DELETE FROM TCONG_CONGUAGLIO WHERE IVARMID = %1").arg(kVarm));
    Exec(QStringLiteral("UPDATE TVARM_VARIAZIONI SET IVARMRIRPID = 1 WHERE IVARMID = %1").arg(kVarm));
  }
}

// A record without a legal position cannot choose the minimum employment credit: the
// adjustment is refused naming the person, as the payslip run names those it leaves out,
// and nothing is stored.
TEST_F(FondConguaglio, ARecordWithoutLegalPositionIsRefusedByName) {
  Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET ITNOID = NULL WHERE IACOMID = %1").arg(kDemoAcom));
  try {
    Calcola(m_fond, false);
    FAIL() << "adjusted without a legal position";
  } catch (const EMevCalcola &e) {
    EXPECT_EQ(e.message(), QStringLiteral("BERTOLINI CHIARA: nei dati retributivi manca la posizione giuridica, che "
                                          "decide la detrazione minima per lavoro dipendente."));
  }
  m_fond.CloseDataSets();
  EXPECT_FALSE(TZqTransaction::InTransaction());
  EXPECT_EQ(Righe(), 0);
  EXPECT_EQ(Tipo(), 1);
}

// A failure while the adjustment is computed leaves the old row and the kind: nothing
// for a first calculation (kind 1), the previous row for a recalculation (kind 2).
TEST_F(FondConguaglio, AFailureInTheComputationKeepsTheOldAdjustmentAndKind) {
  FondGuasto fond;
  fond.guasto = true;
  EXPECT_THROW(Calcola(fond, false), std::runtime_error);
  EXPECT_FALSE(TZqTransaction::InTransaction());
  EXPECT_EQ(Righe(), 0);
  EXPECT_EQ(Tipo(), 1);

  fond.guasto = false;
  Calcola(fond, false);
  const int first = IdCong();
  fond.guasto = true;
  TZqMessageScript script;
  script.Answer(IDYES);
  EXPECT_THROW(Calcola(fond, true), std::runtime_error);
  EXPECT_EQ(Righe(), 1);
  EXPECT_EQ(IdCong(), first);
  EXPECT_EQ(Cong("FCONGRITLORDA"), E("513.59"));
  EXPECT_EQ(Tipo(), 2);
}

} // namespace

namespace {

// A temporary substitute's days of March on the seeded salary type of 2025, computed and
// registered as the payslip run does: the trattamento integrativo and the tax-wedge cut the
// rules compute reach the variation's items and the register.
class SupplenzaBreve : public CalcDbTest {
protected:
  static constexpr int kStipendio = 10001; // the seeded "Stipendio"
  void SetUp() override {
    CalcDbTest::SetUp();
    Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET ITNOID = 8, IACOMSCAINPDAP = 0, DACOMINIRAPP = '2025-03-17', "
                        "DACOMFINERAPP = '2025-03-26' WHERE IACOMID = %1")
             .arg(kDemoAcom));
    Exec(QStringLiteral("INSERT INTO TVARM_VARIAZIONI (IVARMID, IACOMID, IANFID, IMESID, ICOTID, IVARMGIORNI, "
                        "IVARMGIORNITFR, IVARMRIRPID, LVARMPARTTIME, LVARMCHIUSURA, DVARMDAL, DVARMAL) VALUES (%1, "
                        "%2, 56, 3, %3, 10, 10, 1, 0, 0, '2025-03-17', '2025-03-26')")
             .arg(kVarm)
             .arg(kDemoAcom)
             .arg(kStipendio));
    Exec(QStringLiteral("INSERT INTO TVACR_VARCOMPRIGHE (IVACRID, IVARMID, ICOMRID, IVACRUSERCODE, FVACRLORDO, "
                        "FVACRLORDOINTERO, LVACRASSOGGETTATO) VALUES (4300001, %1, %2, 1, 550, 550, 1)")
             .arg(kVarm)
             .arg(COMR_STIPENDIO));
  }
  std::unique_ptr<TZqClientDataSet> Leggi(const QString &sql) {
    auto ds = std::make_unique<TZqClientDataSet>();
    TZqQuery q;
    q.SetSQL(sql);
    q.OpenInto(*ds);
    ds->First();
    return ds;
  }
  std::unique_ptr<TZqClientDataSet> Persona() {
    return Leggi(QStringLiteral("SELECT * FROM TACOM_COMPENSI WHERE IACOMID = %1").arg(kDemoAcom));
  }
  std::unique_ptr<TZqClientDataSet> Voci() {
    return Leggi(
        QStringLiteral("SELECT * FROM TVACR_VARCOMPRIGHE WHERE IVARMID = %1 AND IREGSID IS NULL ORDER BY IVACRID")
            .arg(kVarm));
  }
  static std::unique_ptr<TZqClientDataSet> Corsa() {
    return riga({{"IACOMID", kDemoAcom}, {"IANFID", kAnf2025}, {"IMESID", 3}, {"ICOTID", kStipendio}});
  }
  static std::unique_ptr<TZqClientDataSet> Parametri() {
    return riga({{"BREGSNOTE", QString()}, {"IREGSGRUPPO", 1}, {"IVPROID", 0}});
  }
  Currency Testata(const char *field) {
    return m_fond.cdsCedRegs->FieldByName(QString::fromLatin1(field))->AsCurrency();
  }
  // The amount of an item row of the variation (`registered`: of its registration); -1 when none.
  Currency Voce(int item, bool registered) {
    const QVariant v = Value(QStringLiteral("SELECT SUM(FVACRLORDO) FROM TVACR_VARCOMPRIGHE WHERE ICOMRID = %1 AND %2")
                                 .arg(item)
                                 .arg(registered ? QStringLiteral("IREGSID IN (SELECT IREGSID FROM TREGS_REGISTROSTIP "
                                                                  "WHERE IACOMID = %1 AND IMESID = 3)")
                                                       .arg(kDemoAcom)
                                                 : QStringLiteral("IVARMID = %1 AND IREGSID IS NULL").arg(kVarm)));
    return v.isNull() ? E("-1") : Currency::fromVariant(v);
  }
  TdmZunFondCalcola m_fond;
};

// Salary 550.00 for the 10 days from 17 to 26 March 2025 (DL 3/2020 art. 1; TUIR art. 13;
// L. 207/2024 art. 1 c. 4):
//   State pension 8.80 % = 48.40, Fondo credito 0.35 % = 1.925 -> 1.93: IRPEF taxable
//   550.00 - 50.33 = 499.67; gross tax on the month's brackets 23 % = 114.9241 -> 114.92.
//   Yearly income 499.67 x 9 payments = 4,497.03, within 15,000: employment credit
//   1,955 x 10 / 365 = 53.56; IRPEF 114.92 - 53.56 = 61.36.
//   Trattamento integrativo: the tax exceeds the credit less its 75 euro increment
//   (114.92 > 53.56 - 2.05), income within 15,000: 1,200 x 10 / 365 = 32.8767 -> 32.88.
//   Cut: income within 8,500, 7.1 % of 499.67 = 35.4766 -> 35.48.
//   Net 550.00 - 48.40 - 1.93 - 61.36 + 32.88 + 35.48 = 506.67.
TEST_F(SupplenzaBreve, TheTrattamentoIntegrativoOfAStoredVariationReachesTheRegister) {
  auto person = Persona();
  m_fond.RicalcolaVariazioneById(*Voci(), *person, kVarm);
  m_fond.CloseDataSets();
  m_fond.BuildCedolino(*Corsa(), *Parametri());
  EXPECT_EQ(Testata("FREGSTOTALELORDO"), E("550.00"));
  EXPECT_EQ(Testata("FREGSTOTRITPADIP"), E("50.33"));
  EXPECT_EQ(Testata("FREGSTOTRITERA"), E("61.36"));
  EXPECT_EQ(Testata("FREGSTOTALENETTO"), E("506.67"));
  EXPECT_EQ(Voce(COMR_BONUS_IRPEF, false), E("32.88"));
  EXPECT_EQ(Voce(COMR_TAGLIO_CUNEO, false), E("35.48"));

  m_fond.RegistraVariazione(*Corsa(), *person, nullptr, *Parametri());
  m_fond.CloseDataSets();
  EXPECT_EQ(Voce(COMR_BONUS_IRPEF, true), E("32.88"));
  EXPECT_EQ(Voce(COMR_TAGLIO_CUNEO, true), E("35.48"));
  EXPECT_EQ(Currency::fromVariant(Value(
                QStringLiteral("SELECT FREGSTOTALENETTO FROM TREGS_REGISTROSTIP WHERE IACOMID = %1 AND IMESID = 3")
                    .arg(kDemoAcom))),
            E("506.67"));
}

// The month's brackets of a temporary substitute are the year's twelfth (DPR 600/1973
// art. 23), though nine payments project her yearly income, and the tax on them is
// rounded once, as the yearly tax is:
//   salary 2,751.79, pension 8.80 % = 242.1575 -> 242.16, Fondo credito 0.35 % =
//   9.6313 -> 9.63, taxable 2,500.00; 28,000 / 12 = 2,333.33 at 23 % = 536.6659 and
//   166.67 at 35 % = 58.3345: 595.00 (the year's ninth, 3,111.11, would leave it all at
//   23 %: 575.00);
//   salary 2,568.35, pension 226.0148 -> 226.01, Fondo credito 8.9892 -> 8.99, taxable
//   2,333.35: 536.6659 + 0.02 at 35 % = 0.007, 536.6729 -> 536.67 (each share rounded
//   would give 536.67 + 0.01 = 536.68).
TEST_F(SupplenzaBreve, TheMonthsBracketsAreTheYearsTwelfth) {
  const struct {
    const char *salary, *taxable, *irpef;
  } casi[] = {{"2751.79", "2500.00", "595.00"}, {"2568.35", "2333.35", "536.67"}};
  for (const auto &c : casi) {
    SCOPED_TRACE(c.salary);
    // Each case from the variation as the office typed it: its salary alone, nothing computed.
    Exec(QStringLiteral("DELETE FROM TVARR_VARRITENUTE WHERE IVARMID = %1").arg(kVarm));
    Exec(QStringLiteral("DELETE FROM TVACR_VARCOMPRIGHE WHERE IVARMID = %1 AND IVACRID <> 4300001").arg(kVarm));
    Exec(QStringLiteral("UPDATE TVACR_VARCOMPRIGHE SET FVACRLORDO = %1, FVACRLORDOINTERO = %1 WHERE IVACRID = 4300001")
             .arg(QString::fromLatin1(c.salary)));
    m_fond.CloseDataSets();
    m_fond.RicalcolaVariazioneById(*Voci(), *Persona(), kVarm);
    m_fond.CloseDataSets();
    m_fond.BuildCedolino(*Corsa(), *Parametri());
    ASSERT_TRUE(TMevCalcola::LocateCodice(*m_fond.xqcVarr, QStringLiteral("IRICEID"), 7));
    EXPECT_EQ(m_fond.xqcVarr->FieldByName(QStringLiteral("FVARRIMPONIBILEDIP"))->AsCurrency(), E(c.taxable));
    EXPECT_EQ(m_fond.xqcVarr->FieldByName(QStringLiteral("FVARRRITDIP"))->AsCurrency(), E(c.irpef));
  }
}

// A type that lacks the credit's item refuses the person, naming the item, and writes
// nothing: the credit is never lost without a word.
TEST_F(SupplenzaBreve, ATypeWithoutTheCreditsItemRefusesThePerson) {
  Exec(QStringLiteral("DELETE FROM TCORM_TIPOCOMPRIGHE WHERE ICOTID = %1 AND ICOMRID = %2")
           .arg(kStipendio)
           .arg(COMR_BONUS_IRPEF));
  auto person = Persona();
  m_fond.RicalcolaVariazioneById(*Voci(), *person, kVarm);
  m_fond.CloseDataSets();
  const QString rows = QStringLiteral("SELECT (SELECT COUNT(*) FROM TVACR_VARCOMPRIGHE WHERE IVARMID = %1) || '/' || "
                                      "(SELECT COUNT(*) FROM TVARR_VARRITENUTE WHERE IVARMID = %1) FROM RDB$DATABASE")
                           .arg(kVarm);
  const QString before = Value(rows).toString();
  try {
    m_fond.BuildCedolino(*Corsa(), *Parametri());
    FAIL() << "the credit went nowhere";
  } catch (const EMevCalcola &e) {
    EXPECT_EQ(e.message(), QStringLiteral("Voce del cedolino 10069 (trattamento integrativo) non prevista dal tipo "
                                          "di compenso 10001."));
  }
  m_fond.CloseDataSets();
  EXPECT_FALSE(TZqTransaction::InTransaction());
  EXPECT_EQ(Value(rows).toString(), before);
  EXPECT_EQ(Voce(COMR_BONUS_IRPEF, false), E("-1"));
}

} // namespace

} // namespace fond_cedolino_test
