// The 2026 substitute tax on accessory pay (L. 30 dicembre 2025 n. 199, art. 1
// c. 237) on the real path: the demo school rolled over into 2026 by the
// program's own roll-over, FERRARESI's FIS of 2026 stored as the entry window
// stores it, computed and registered by the accessory pay module as the
// payslip run does, and the month settled. Every figure is worked by hand
// from the law and the seeded rates.
//
// FERRARESI is a tenured teacher (category 1, legal position 1), IRPEF on
// accessory pay at his highest rate, set to 23 %. The FIS withholds pension
// 8.80 % and Fondo credito 0.35 % from him; what is left is his IRPEF taxable
// T. Up to 800.00 of T in the year bears 15 % in place of IRPEF and the
// surcharges; the rest goes to IRPEF at 23 %.
#include "AppTest.h"
#include "LiquidazioneMese.h"
#include "MevCExcept.h"
#include "PassaggioAnno.h"
#include "ZqParams.h"
#include "ZqQuery.h"
#include "zunCContesto.h"
#include "zunMCedolini.h"
#include "zunUCalcoliAnno.h"
#include "zunURptRiepiloghi.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <ostream>

#include "QStringPrinter.h"

namespace sostitutiva_accessorio_test {

namespace {

using namespace registro;
using namespace Qt::StringLiterals;

constexpr int kMarco2025 = 1000001; // FERRARESI MARCO

// The demo school's archive with the registry emptied and rolled over into
// 2026 by the program's own roll-over, made once for the suite on an
// installation of its own: the roll-over (the procedure runner, the staff
// copy) is the same for every case and most of a case's time, and no case
// looks at it being done, only at what it left.
class RolledOver2026 : public AppDemoYearTest {
public:
  void TestBody() override {}
  // The rolled-over archive copied to `file`; false on any failure.
  bool Make(const QString &file) {
    SetUp();
    bool ok = !HasFatalFailure();
    if (ok) {
      SvuotaRegistro();
      auto passaggio = std::make_unique<passaggio_anno::PassaggioAnno2026>(Root(), &AppRootTest::WriteFile);
      LoadDemoYear(57);
      passaggio->Esegui();
      ok = zunAnnoCorrente() == 2026 && CalcolaAnnoCorrente && CalcolaAnnoCorrente->Anno() == 2026;
    }
    TearDown(); // the connection closed: the file is whole on disk
    return ok && QFile::copy(QDir(Root()).filePath(u"var/db/test.fdb"_s), file);
  }
};

class SostitutivaAccessorio : public AppDemoYearTest {
protected:
  static void SetUpTestSuite() {
    rolled = new QTemporaryDir;
    if (!RolledOver2026().Make(RolledFile())) {
      ADD_FAILURE() << "the demo school was not rolled over into 2026";
      QFile::remove(RolledFile());
    }
  }
  static void TearDownTestSuite() {
    delete rolled;
    rolled = nullptr;
  }
  static QString RolledFile() { return rolled->filePath(u"rolled2026.fdb"_s); }
  // Every case works on a copy of its own of the rolled-over archive.
  void BeforeLogin() override {
    ASSERT_TRUE(QFile::exists(RolledFile())) << "the roll-over into 2026 failed";
    const QString file = QDir(Root()).filePath(u"var/db/test.fdb"_s);
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QFile::copy(RolledFile(), file));
  }
  void SetUp() override {
    AppDemoYearTest::SetUp();
    if (HasFatalFailure())
      return;
    // The installation as the roll-over leaves it (the runner and the year's
    // procedure file in place).
    passaggio = std::make_unique<passaggio_anno::PassaggioAnno2026>(Root(), &AppRootTest::WriteFile);
    LoadDemoYear(57);
    ASSERT_EQ(zunAnnoCorrente(), 2026);
    ASSERT_TRUE(CalcolaAnnoCorrente && CalcolaAnnoCorrente->Anno() == 2026);
    acom = Scalar(u"SELECT IACOMID FROM TACOM_COMPENSI WHERE IANFID = 57 AND IANAPERID = "
                  "(SELECT IANAPERID FROM TACOM_COMPENSI WHERE IACOMID = %1)"_s.arg(kMarco2025))
               .toInt();
    ASSERT_GT(acom, 0);
    aliquotaDelPassaggio =
        Scalar(u"SELECT FACOMALIQUOTAMAX FROM TACOM_COMPENSI WHERE IACOMID = %1"_s.arg(acom)).toDouble();
    Persona(acom, 1, 23);
    reg = std::make_unique<Registro>();
  }
  void TearDown() override {
    reg.reset();
    passaggio.reset();
    AppDemoYearTest::TearDown();
  }
  // FERRARESI's FIS of a month of 2026, `lordo` gross, computed and registered.
  void Fis(int mese, const char *lordo) {
    Variazione(acom, kFis, mese, {{1, lordo}}, 0, kFisDocenti, 57);
    reg->Accessori(acom, kFis, mese, 1, 57);
  }
  // The registered lines of IRPEF (11) and of the substitute tax (19) of a
  // month: "code taxable withheld".
  QStringList Imposte(int mese) const {
    QStringList out;
    TZqQuery q;
    q.SetSQL(u"SELECT VARR.IRICEID, VARR.FVARRIMPONIBILEDIP, VARR.FVARRRITDIP FROM VVARR_REGISTRO VARR JOIN "
             "TREGS_REGISTROSTIP REGS ON REGS.IREGSID = VARR.IREGSID WHERE REGS.IACOMID = %1 AND REGS.IANFID = 57 "
             "AND REGS.IMESID = %2 AND VARR.IRICEID IN (11, 19) ORDER BY VARR.IRICEID"_s.arg(acom)
                 .arg(mese));
    q.Exec();
    while (q.Next())
      out << u"%1 %2 %3"_s.arg(q.Value(0).toString(), Currency::fromVariant(q.Value(1)).toString(2),
                               Currency::fromVariant(q.Value(2)).toString(2));
    return out;
  }
  QString Netto(int mese) const {
    return Currency::fromVariant(Scalar(u"SELECT FREGSTOTALENETTO FROM TREGS_REGISTROSTIP WHERE IACOMID = %1 AND "
                                        "IANFID = 57 AND IMESID = %2"_s.arg(acom)
                                            .arg(mese)))
        .toString(2);
  }
  // The school pays the RPD (item 10070) with the salary of 2026: the item on
  // the salary type with its grid for the tenured staff, as the office sets
  // them: pension and Fondo credito on it, no TFS, IRPEF on all of it.
  void RpdSulloStipendio() {
    Exec(u"INSERT INTO TCORM_TIPOCOMPRIGHE (ICORMID, ICOTID, ICOMRID, ICORMORDINE) SELECT MAX(ICORMID) + 1, %1, 10070, "
         "18 FROM TCORM_TIPOCOMPRIGHE"_s.arg(kStipendio));
    const struct {
      int rice, dip, amm;
    } griglia[] = {{1, 0, 100}, {2, 100, 100}, {3, 0, 0}, {5, 0, 0}, {6, 100, 0}, {7, 100, 0}, {13, 0, 0}};
    for (const auto &g : griglia)
      Exec(u"INSERT INTO TCOGR_GRIGLIARIT (ICOGRID, IANFID, ICOTID, IRICEID, ITNOID, ICOMRID, FCOGRPERCIMPDIP, "
           "FCOGRPERCIMPAMM) SELECT MAX(ICOGRID) + 1, 57, %1, %2, 1, 10070, %3, %4 FROM TCOGR_GRIGLIARIT"_s
               .arg(kStipendio)
               .arg(g.rice)
               .arg(g.dip)
               .arg(g.amm));
  }
  // FERRARESI's salary of a month of 2026: 2,000.00 and RPD 200.00, computed and registered.
  void StipendioConRpd(int mese) {
    Registro::Stipendio(acom, mese, {{kStipendio, "2000"}, {10070, "200"}}, false, 1, false, {}, 2026);
  }
  // A figure of his year-end adjustment.
  QString Conguaglio(const char *field) const {
    return Currency::fromVariant(Scalar(u"SELECT C.%1 FROM TCONG_CONGUAGLIO C JOIN TREGS_REGISTROSTIP R ON "
                                        "R.IREGSID = C.IREGSID WHERE R.IACOMID = %2"_s.arg(QString::fromLatin1(field))
                                            .arg(acom)))
        .toString(2);
  }
  static int Count(const QString &sql) { return Scalar(sql).toInt(); }

  static inline QTemporaryDir *rolled = nullptr;
  std::unique_ptr<passaggio_anno::PassaggioAnno2026> passaggio;
  std::unique_ptr<Registro> reg;
  int acom = 0;
  double aliquotaDelPassaggio = 0; // the highest rate the roll-over gave him
};

// FIS 1,200.00 in March: pension 105.60, Fondo credito 4.20, T = 1,090.20.
// With the tax: 800.00 x 15 % = 120.00 and (1,090.20 - 800.00) x 23 % =
// 66.746 -> 66.75; net 1,200.00 - 105.60 - 4.20 - 120.00 - 66.75 = 903.45.
// Ordinary, the whole T at 23 %: 250.746 -> 250.75, net 839.45 (on today's
// code the only outcome). The record decides:
// - a waiver dated in the month or before: ordinary; dated after it: the tax;
// - the 2025 employment income declared on the record: 50,000.00 is within
//   the limit, 50,000.01 over it;
// - a school head (category 3, "Dirigenti scolastici"): ordinary.
TEST_F(SostitutivaAccessorio, TheRecordDecidesWhetherTheFisBearsTheTax) {
  const QStringList sostitutiva{u"11 290.20 66.75"_s, u"19 800.00 120.00"_s};
  const QStringList ordinaria{u"11 1090.20 250.75"_s};
  struct Case {
    const char *scheda;
    QStringList imposte;
    const char *netto;
  };
  const Case cases[] = {
      {"LACOMSOSTACCRINUNCIA = 0", sostitutiva, "903.45"},
      {"LACOMSOSTACCRINUNCIA = 1, DACOMSOSTACCRINUNCIA = '2026-03-31'", ordinaria, "839.45"},
      {"LACOMSOSTACCRINUNCIA = 1, DACOMSOSTACCRINUNCIA = '2026-04-01'", sostitutiva, "903.45"},
      {"FACOMREDDLAVDIPPREC = 50000.00", sostitutiva, "903.45"},
      {"FACOMREDDLAVDIPPREC = 50000.01", ordinaria, "839.45"},
      {"ICALID = 3", ordinaria, "839.45"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.scheda);
    SvuotaRegistro();
    Exec(u"UPDATE TACOM_COMPENSI SET LACOMSOSTACCRINUNCIA = NULL, DACOMSOSTACCRINUNCIA = NULL, "
         "FACOMREDDLAVDIPPREC = NULL, ICALID = 1 WHERE IACOMID = %1"_s.arg(acom));
    Exec(u"UPDATE TACOM_COMPENSI SET %1 WHERE IACOMID = %2"_s.arg(QString::fromLatin1(c.scheda)).arg(acom));
    Fis(3, "1200");
    EXPECT_EQ(Imposte(3), c.imposte);
    EXPECT_EQ(Netto(3), QString::fromLatin1(c.netto));
  }
}

// The 800.00 run over the year. March 700.00: pension 61.60, Fondo credito
// 2.45, T = 635.95, all at 15 % = 95.3925 -> 95.39, no IRPEF. April 500.00:
// 44.00 and 1.75, T = 454.25; 800.00 - 635.95 = 164.05 left at 15 % =
// 24.6075 -> 24.61, the other 290.20 at 23 % = 66.75. May 100.00: 8.80 and
// 0.35, T = 90.85, the 800.00 used: all at 23 % = 20.8955 -> 20.90. April
// registered again finds only March's share used, not its own.
TEST_F(SostitutivaAccessorio, TheCeilingRunsOverTheYearsPayments) {
  Fis(3, "700");
  Fis(4, "500");
  Fis(5, "100");
  EXPECT_EQ(Imposte(3), (QStringList{u"11 0.00 0.00"_s, u"19 635.95 95.39"_s}));
  EXPECT_EQ(Imposte(4), (QStringList{u"11 290.20 66.75"_s, u"19 164.05 24.61"_s}));
  EXPECT_EQ(Imposte(5), QStringList{u"11 90.85 20.90"_s});
  reg->Accessori(acom, kFis, 4, 1, 57);
  EXPECT_EQ(Imposte(4), (QStringList{u"11 290.20 66.75"_s, u"19 164.05 24.61"_s}));
}

// Without a declared income the test reads what the school registered for
// him in 2025: a December salary of 60,000.00 leaves an IRPEF taxable above
// 50,000 (his contributions are under 10 %), so March's FIS is taxed as
// before: 250.75.
TEST_F(SostitutivaAccessorio, TheSchoolsOwn2025PayTestsTheIncome) {
  Registro::Stipendio(kMarco2025, 12, {{kStipendio, "60000"}}, false, 1, false, {}, 2025);
  ASSERT_GT(Scalar(u"SELECT SUM(VARR.FVARRIMPONIBILEDIP) FROM VVARR_REGISTRO VARR JOIN TREGS_REGISTROSTIP REGS ON "
                   "REGS.IREGSID = VARR.IREGSID WHERE REGS.IACOMID = %1 AND VARR.IRICEID = 7"_s.arg(kMarco2025))
                .toDouble(),
            50000.0);
  Fis(3, "1200");
  EXPECT_EQ(Imposte(3), QStringList{u"11 1090.20 250.75"_s});
}

// The year-end adjustment keeps the part that bore the substitute tax out of
// IRPEF: March's FIS of 1,200.00 (800.00 at 15 %, 290.20 to IRPEF withheld at
// 66.75), then a December salary of 30,000.00 adjusted: its taxable 30,000.00 -
// 2,640.00 (pension 8.80 %) - 600.00 (OP 2.50 % of 80 %) - 105.00 (Fondo
// credito 0.35 %) = 26,655.00, the year's taxable 26,655.00 + 290.20 =
// 26,945.20 (not 27,745.20). The IRPEF withheld in the year is December's by
// the 2026 monthly brackets, 2,333.33 x 23 % + 1,833.33 x 33 % + 22,488.33 x
// 43 % = 536.67 + 605.00 + 9,669.98 = 10,811.65, plus the FIS's 66.75:
// 10,878.40; the 120.00 of the substitute tax is not among it.
TEST_F(SostitutivaAccessorio, TheAdjustmentLeavesTheSubstitutedPartOutOfIrpef) {
  Fis(3, "1200");
  Registro::Stipendio(acom, 12, {{kStipendio, "30000"}}, true, 1, false, {}, 2026);
  EXPECT_EQ(Conguaglio("FCONGIMPONIBILE_T"), u"26945.20"_s);
  EXPECT_EQ(Conguaglio("FCONGCUMULO"), u"10878.40"_s);
}

// A 2026 month on a database whose 2026 row of the rule is missing, and a
// waiver without its date: refused with a message naming what to mend,
// nothing written (no registration, no line of the variation).
TEST_F(SostitutivaAccessorio, WhatTheRuleNeedsMissingIsRefusedAndNothingIsWritten) {
  struct Case {
    const char *guasto, *ripristino, *messaggio;
  };
  const Case cases[] = {
      {"DELETE FROM TISAC_IMPSOSTACC WHERE IANFID = 57",
       "INSERT INTO TISAC_IMPSOSTACC (IISACID, IANFID, FISACALIQUOTA, FISACMASSIMALE, FISACREDDITOMAX, "
       "IISACANNOREDDITO, SISACCODTRIB, SISACCODTRIB_EP) VALUES (5701, 57, 15, 800, 50000, 2025, '1077', '179E')",
       "Mancano i dati dell'anno 2026 dell'imposta sostitutiva sul trattamento accessorio nella tabella "
       "TISAC_IMPSOSTACC: il trattamento accessorio del 2026 non può essere calcolato."},
      {"UPDATE TACOM_COMPENSI SET LACOMSOSTACCRINUNCIA = 1, DACOMSOSTACCRINUNCIA = NULL WHERE IANFID = 57 AND "
       "IANAPERID = 1000001",
       "UPDATE TACOM_COMPENSI SET LACOMSOSTACCRINUNCIA = 0 WHERE IANFID = 57 AND IANAPERID = 1000001",
       "FERRARESI MARCO ha rinunciato all'imposta sostitutiva sul trattamento accessorio senza la data della "
       "rinuncia: indicarla nella scheda stipendiale (pagina \"Fiscali\") e rieseguire il calcolo."},
  };
  const int varm = Variazione(acom, kFis, 3, {{1, "1200"}}, 0, kFisDocenti, 57);
  for (const Case &c : cases) {
    SCOPED_TRACE(c.guasto);
    Exec(QString::fromLatin1(c.guasto));
    try {
      reg->Accessori(acom, kFis, 3, 1, 57);
      ADD_FAILURE() << "no error";
    } catch (const EMevCalcola &e) {
      EXPECT_EQ(e.message(), QString::fromUtf8(c.messaggio));
    }
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM TREGS_REGISTROSTIP"_s), 0);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM TVARR_VARRITENUTE WHERE IVARMID = %1"_s.arg(varm)), 0);
    Exec(QString::fromLatin1(c.ripristino));
  }
  reg->Accessori(acom, kFis, 3, 1, 57);
  EXPECT_EQ(Imposte(3), (QStringList{u"11 290.20 66.75"_s, u"19 800.00 120.00"_s}));
}

// The roll-over takes FERRARESI's highest rate of 2025, 35 % (the bracket from
// 28,000.01 to 50,000.00), to the 2026 bracket that holds 28,000.01: 33 % (L. 30
// dicembre 2025 n. 199, art. 1 c. 2 brought it from 35 to 33; 2026 has 23, 33
// and 43 %). His FIS of March, T = the gross less pension 8.80 % and Fondo
// credito 0.35 %, goes to IRPEF at 33 %:
// - 600.00, his 2025 income 50,000.01 (over the substitute tax's limit): pension
//   52.80, Fondo credito 2.10, T = 545.10 x 33 % = 179.883 -> 179.88 (at 35 %,
//   190.79); net 600.00 - 52.80 - 2.10 - 179.88 = 365.22;
// - 1,200.00 within the limit: T = 1,090.20, 800.00 at 15 % = 120.00, the part
//   above the ceiling 290.20 x 33 % = 95.766 -> 95.77; net 1,200.00 - 105.60 -
//   4.20 - 120.00 - 95.77 = 874.43;
// - 1,200.00 after a waiver dated in March: 1,090.20 x 33 % = 359.766 ->
//   359.77; net 1,200.00 - 105.60 - 4.20 - 359.77 = 730.43.
TEST_F(SostitutivaAccessorio, TheRollOverTakesTheHighestRateOntoThe2026Brackets) {
  EXPECT_EQ(Scalar(u"SELECT FACOMALIQUOTAMAX FROM TACOM_COMPENSI WHERE IACOMID = %1"_s.arg(kMarco2025)).toDouble(),
            35.0);
  EXPECT_EQ(aliquotaDelPassaggio, 33.0);
  Persona(acom, 1, aliquotaDelPassaggio);
  struct Case {
    const char *scheda, *lordo;
    QStringList imposte;
    const char *netto;
  };
  const Case cases[] = {
      {"FACOMREDDLAVDIPPREC = 50000.01", "600", {u"11 545.10 179.88"_s}, "365.22"},
      {"FACOMREDDLAVDIPPREC = 30000", "1200", {u"11 290.20 95.77"_s, u"19 800.00 120.00"_s}, "874.43"},
      {"LACOMSOSTACCRINUNCIA = 1, DACOMSOSTACCRINUNCIA = '2026-03-01'", "1200", {u"11 1090.20 359.77"_s}, "730.43"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.scheda);
    SvuotaRegistro();
    Exec(u"UPDATE TACOM_COMPENSI SET LACOMSOSTACCRINUNCIA = NULL, DACOMSOSTACCRINUNCIA = NULL, "
         "FACOMREDDLAVDIPPREC = NULL WHERE IACOMID = %1"_s.arg(acom));
    Exec(u"UPDATE TACOM_COMPENSI SET %1 WHERE IACOMID = %2"_s.arg(QString::fromLatin1(c.scheda)).arg(acom));
    Fis(3, c.lordo);
    EXPECT_EQ(Imposte(3), c.imposte);
    EXPECT_EQ(Netto(3), QString::fromLatin1(c.netto));
  }
}

// A 2026 record whose highest rate is none of the year's brackets (35 %, as an
// older roll-over left it) is refused, naming the person and the year's rates;
// nothing is written.
TEST_F(SostitutivaAccessorio, AHighestRateTheYearDoesNotHaveIsRefused) {
  Persona(acom, 1, 35);
  const int varm = Variazione(acom, kFis, 3, {{1, "600"}}, 0, kFisDocenti, 57);
  try {
    reg->Accessori(acom, kFis, 3, 1, 57);
    ADD_FAILURE() << "no error";
  } catch (const EMevCalcola &e) {
    EXPECT_EQ(e.message(), u"La scheda stipendiale del 2026 di FERRARESI MARCO ha l'aliquota IRPEF massima del 35 %, "
                           "che non è un'aliquota degli scaglioni IRPEF del 2026 (23 %, 33 %, 43 %): correggere "
                           "\"Aliquota massima\" nella pagina \"Fiscali\" e rieseguire il calcolo."_s);
  }
  EXPECT_EQ(Count(u"SELECT COUNT(*) FROM TREGS_REGISTROSTIP"_s), 0);
  EXPECT_EQ(Count(u"SELECT COUNT(*) FROM TVARR_VARRITENUTE WHERE IVARMID = %1"_s.arg(varm)), 0);
}

// March's FIS of 1,200.00 settled: the substitute tax 120.00 goes on its own
// withholding row (19) under 1077 in the F24 (single source, see the seed),
// under 179E in the F24 EP (the first of the three codes the resolution gives
// the form, which of them is which not established); the IRPEF 66.75 under
// 1001 / 100E as before.
TEST_F(SostitutivaAccessorio, TheSettlementPaysTheTaxUnderItsOwnCode) {
  xgvmGlobalVar()->SetParams(u"ZQUP_DwgId"_s, 1000000);
  SedeBologna();
  Fis(3, "1200");
  struct Case {
    int ep;
    QStringList righe;
  };
  const Case cases[] = {
      {0, {u"7 1001 3 2026 66.75"_s, u"19 1077 3 2026 120.00"_s}},
      {1, {u"7 100E 3 2026 66.75"_s, u"19 179E 3 2026 120.00"_s}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.ep);
    Exec(u"UPDATE TPACO_PARCOMPENSI SET IPACOF24EP = %1 WHERE IANFID = 57"_s.arg(c.ep));
    Liquida(kFis, 3, 3, 1, 2026);
    QStringList righe;
    TZqQuery q;
    q.SetSQL(u"SELECT R.IRIGEID, V.SLIQVCODICETRIBUTO, V.SLIQVRATAREGIONE, V.SLIQVANNO, V.FLIQVIMPORTO FROM "
             "TLIQV_LIQUIDVERS V JOIN TLIQR_LIQUIDRIT R ON R.ILIQRID = V.ILIQRID WHERE R.IRIGEID IN (7, 19) ORDER BY "
             "R.IRIGEID"_s);
    q.Exec();
    while (q.Next())
      righe << u"%1 %2 %3 %4 %5"_s.arg(q.Value(0).toString(), q.Value(1).toString().trimmed(),
                                       q.Value(2).toString().trimmed(), q.Value(3).toString().trimmed(),
                                       Currency::fromVariant(q.Value(4)).toString(2));
    EXPECT_EQ(righe, c.righe);
    for (const char *t : {"TLIQV_LIQUIDVERS", "TLIQR_LIQUIDRIT", "TLIQN_LIQUIDNETTI", "TLIQ_LIQUIDAZIONI"})
      Exec(u"DELETE FROM %1"_s.arg(QString::fromLatin1(t)));
  }
}

// The statements of the year's withholdings tell the substitute tax from
// IRPEF. March's FIS of 1,200.00 (T = 1,090.20: 800.00 at 15 % = 120.00,
// 290.20 to IRPEF at 23 % = 66.75; net 903.45):
// - the tax card: the FIS's line shows IRPEF 290.20 / 66.75 and the tax
//   800.00 / 120.00 in their own columns; its other withholdings are pension
//   and Fondo credito alone, 105.60 + 4.20 = 109.80 (= 1,200.00 - 903.45 -
//   66.75 - 120.00); the card's summary counts IRPEF taxable 290.20 and tax
//   paid 66.75, the substitute tax apart: 800.00 and 120.00;
// - the annual statements' totals of the year: the tax 120.00;
// - the liquidation's general withholding summary: a line of IRPEF 290.20 /
//   66.75 and a line of the tax 800.00 / 120.00; the summary by employee lists
//   FERRARESI under the tax's line with 800.00 and 120.00.
TEST_F(SostitutivaAccessorio, TheStatementsTellTheTaxFromIrpef) {
  Fis(3, "1200");
  const auto euro = [](TZqClientDataSet &ds, const char *field) {
    return ds.FieldByName(QString::fromLatin1(field))->AsCurrency().toString(2);
  };
  TdmZunCedolini cedolini;
  cedolini.OpenSchedaFiscale(acom);
  TZqClientDataSet &acc = *cedolini.cdsScfAcc;
  ASSERT_EQ(acc.RecordCount(), 1);
  acc.First();
  const struct {
    TZqClientDataSet &ds;
    const char *field, *euro;
  } scheda[] = {
      {acc, "IMP_IRPEF_MAX", "290.20"},
      {acc, "RIT_IRPEF_MAX", "66.75"},
      {acc, "IMP_SOST_ACC", "800.00"},
      {acc, "RIT_SOST_ACC", "120.00"},
      {acc, "RITENUTE", "109.80"},
      {*cedolini.cdsScfRiepiloghi, "IMPONIBILE_NETTO", "290.20"},
      {*cedolini.cdsScfRiepiloghi, "IMPOSTA_PAGATA", "66.75"},
      {*cedolini.cdsScfRiepiloghi, "IMPONIBILE_SOST_ACC", "800.00"},
      {*cedolini.cdsScfRiepiloghi, "IMPOSTA_SOST_ACC", "120.00"},
  };
  for (const auto &c : scheda)
    EXPECT_EQ(euro(c.ds, c.field), QString::fromLatin1(c.euro)) << c.field;
  cedolini.OpenTotaliAnno(acom);
  EXPECT_EQ(euro(*cedolini.cdsStGen, "RIT_SOST_ACC"), u"120.00"_s);
  EXPECT_EQ(euro(*cedolini.cdsStGen, "RIT_IRPEF_MAX"), u"66.75"_s);

  // March's FIS liquidation of 2026 (accessory, group 1), the school's one page.
  const TzunRiepParametri par{57, 3, kFis, 3, 1, 1000000};
  TzunRiepiloghiLiq riep;
  const auto pagina = [&riep, &par](const QString &component) {
    if (!riep.Inizia(component, par))
      return false;
    riep.xqcRiepilogoGenerale->First();
    riep.Riga();
    return true;
  };
  ASSERT_TRUE(pagina(TzunRiepiloghiLiq::kGenRitenute));
  QStringList linee;
  TZqClientDataSet &g = *riep.cdsRiepGenRit;
  for (g.First(); !g.Eof(); g.Next())
    if (const int code = g.FieldByName(u"IRICEID"_s)->AsInteger(); code == 11 || code == 19)
      linee << u"%1 %2 %3"_s.arg(code).arg(euro(g, "IMPONIBILEDIP"), euro(g, "CARICODIP"));
  EXPECT_EQ(linee, (QStringList{u"11 290.20 66.75"_s, u"19 800.00 120.00"_s}));

  ASSERT_TRUE(pagina(TzunRiepiloghiLiq::kRitenute));
  QStringList dipendenti;
  TZqClientDataSet &t = *riep.cdsRigheRitenute;
  for (t.First(); !t.Eof(); t.Next())
    if (t.FieldByName(u"IRICEID"_s)->AsInteger() == 19 && t.FieldByName(u"TIPORIGA"_s)->AsInteger() == 2)
      dipendenti << t.FieldByName(u"SANACOGNOME"_s)->AsString().trimmed() + u' ' + euro(t, "ImponibileDip") + u' ' +
                        euro(t, "Carico_Dipendente");
  EXPECT_EQ(dipendenti, QStringList{u"FERRARESI 800.00 120.00"_s});
}

// The fixed and continuous allowances paid with the salary bear the tax too
// ("compensi per il trattamento economico accessorio, comprensivi delle
// indennità di natura fissa e continuativa"), within the same 800.00 of the
// year. The school pays FERRARESI's professional pay (RPD, item 10070) with
// his salary: its grid, as the office sets it on the basic-pay type, takes
// pension 8.80 % and Fondo credito 0.35 % on it, no TFS, IRPEF on all of it.
// Salary 2,000.00 and RPD 200.00: the RPD's taxable 200.00 - 17.60 - 0.70 =
// 181.70 bears 15 % = 27.255 -> 27.26; the month's IRPEF taxable, 2,200.00 -
// 193.60 (pension) - 7.70 (Fondo credito) - 40.00 (TFS 2.50 % of 80 % of the
// salary) = 1,958.70, keeps 1,958.70 - 181.70 = 1,777.00.
// - RPD in March, FIS 1,200.00 in April (T = 1,090.20): 800.00 - 181.70 =
//   618.30 left, at 15 % = 92.745 -> 92.75; IRPEF (1,090.20 - 618.30) x 23 % =
//   471.90 x 23 % = 108.537 -> 108.54.
// - RPD and FIS both in March, the salary registered first: the same.
// - FIS in March first (800.00 used), RPD in April: no tax on it, the month's
//   IRPEF taxable 1,958.70 whole.
// - A waiver dated 1 January: the RPD stays with IRPEF (1,958.70).
TEST_F(SostitutivaAccessorio, TheFixedAllowancesPaidWithTheSalaryShareTheCeiling) {
  RpdSulloStipendio();
  // "code taxable withheld" of the month's registrations, IRPEF by brackets (7), at the highest rate (11), the tax
  // (19).
  const auto righe = [this](int mese) {
    QStringList out;
    TZqQuery q;
    q.SetSQL(u"SELECT VARR.IRICEID, VARR.FVARRIMPONIBILEDIP, VARR.FVARRRITDIP FROM VVARR_REGISTRO VARR JOIN "
             "TREGS_REGISTROSTIP REGS ON REGS.IREGSID = VARR.IREGSID WHERE REGS.IACOMID = %1 AND REGS.IANFID = 57 "
             "AND REGS.IMESID = %2 AND VARR.IRICEID IN (7, 11, 19) AND VARR.FVARRIMPONIBILEDIP <> 0 ORDER BY "
             "VARR.IRICEID, VARR.FVARRIMPONIBILEDIP"_s.arg(acom)
                 .arg(mese));
    q.Exec();
    while (q.Next())
      out << u"%1 %2"_s.arg(q.Value(0).toString(), Currency::fromVariant(q.Value(1)).toString(2)) +
                 (q.Value(0).toInt() == 7 ? QString() : u' ' + Currency::fromVariant(q.Value(2)).toString(2));
    return out;
  };
  {
    SCOPED_TRACE("RPD in March, FIS in April");
    StipendioConRpd(3);
    Fis(4, "1200");
    EXPECT_EQ(righe(3), (QStringList{u"7 1777.00"_s, u"19 181.70 27.26"_s}));
    EXPECT_EQ(righe(4), (QStringList{u"11 471.90 108.54"_s, u"19 618.30 92.75"_s}));
  }
  {
    // The salary registered before the FIS of the same month: the FIS finds its share used.
    SCOPED_TRACE("RPD and FIS in March");
    SvuotaRegistro();
    StipendioConRpd(3);
    Fis(3, "1200");
    EXPECT_EQ(righe(3),
              (QStringList{u"7 1777.00"_s, u"11 471.90 108.54"_s, u"19 181.70 27.26"_s, u"19 618.30 92.75"_s}));
  }
  {
    SCOPED_TRACE("FIS in March, RPD in April");
    SvuotaRegistro();
    Fis(3, "1200");
    StipendioConRpd(4);
    EXPECT_EQ(righe(4), QStringList{u"7 1958.70"_s});
  }
  {
    SCOPED_TRACE("waived");
    SvuotaRegistro();
    Exec(u"UPDATE TACOM_COMPENSI SET LACOMSOSTACCRINUNCIA = 1, DACOMSOSTACCRINUNCIA = '2026-01-01' WHERE IACOMID = "
         "%1"_s.arg(acom));
    StipendioConRpd(3);
    EXPECT_EQ(righe(3), QStringList{u"7 1958.70"_s});
  }
}

// The adjustment leaves the allowances' substituted part out of IRPEF too:
// March's salary with RPD (IRPEF taxable 1,777.00; the RPD's 181.70 at the
// tax), April's FIS of 500.00 (T = 500.00 - 44.00 - 1.75 = 454.25, within the
// 618.30 left: all at the tax), then December's salary of 30,000.00 adjusted
// (taxable 26,655.00, as above): the year's taxable 1,777.00 + 26,655.00 =
// 28,432.00 (with the RPD at IRPEF it would be 28,613.70).
TEST_F(SostitutivaAccessorio, TheAdjustmentLeavesTheAllowancesSubstitutedPartOut) {
  RpdSulloStipendio();
  StipendioConRpd(3);
  Fis(4, "500");
  Registro::Stipendio(acom, 12, {{kStipendio, "30000"}}, true, 1, false, {}, 2026);
  EXPECT_EQ(Conguaglio("FCONGIMPONIBILE_T"), u"28432.00"_s);
}

} // namespace

} // namespace sostitutiva_accessorio_test
