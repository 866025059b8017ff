// The engine from the command line: its figures against reference files worked
// out by hand from the law and the seeded tables (tests/data/zuncalcola/), the
// database left as it was, and the refusals of wrong input.
#include "MevUCalcolaAnno.h"
#include "PavenoTest.h"
#include "RegistroMese.h"
#include "ZqConnection.h"
#include "ZqParams.h"
#include "ZqQuery.h"
#include "mevCQueryText.h"
#include "zunCCalcolaAnno.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>

namespace zuncalcola_test {

namespace {

struct Esito {
  int status = -1;
  QString out, err;
};

class ZuncalcolaTest : public DbTest {
protected:
  // Runs the program on the test database, which ours lets go of meanwhile.
  Esito run(const QStringList &args, const QString &database = QString()) {
    const bool open = Conn().Connected();
    if (open)
      Conn().Close();
    QProcess p;
    p.setProgram(QStringLiteral(PAVENO_BINARY_DIR "/bin/zuncalcola"));
    p.setArguments(QStringList{database.isEmpty() ? DatabasePath() : database} + args);
    p.start();
    Esito e;
    if (!p.waitForFinished(300000)) {
      ADD_FAILURE() << "zuncalcola did not end";
      p.kill();
      p.waitForFinished();
    } else {
      e.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    e.out = QString::fromUtf8(p.readAllStandardOutput());
    e.err = QString::fromUtf8(p.readAllStandardError());
    if (open)
      Conn().Open(DatabasePath());
    return e;
  }
  static QString reference(const QString &name) {
    QFile f(QStringLiteral(PAVENO_SOURCE_DIR "/tests/data/zuncalcola/") + name + QStringLiteral(".txt"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    return QString::fromUtf8(f.readAll());
  }
  // Every row of every table of the database, as one fingerprint.
  QByteArray rows() {
    QCryptographicHash h(QCryptographicHash::Sha256);
    TZqQuery tables(&Conn());
    tables.SetSQL(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                                 "WHERE RDB$SYSTEM_FLAG = 0 AND RDB$VIEW_BLR IS NULL ORDER BY 1"));
    tables.Exec();
    while (tables.Next()) {
      const QString table = tables.Value(0).toString();
      h.addData(table.toUtf8());
      TZqQuery q(&Conn());
      q.SetSQL(QStringLiteral("SELECT * FROM \"%1\"").arg(table));
      q.Exec();
      QStringList lines;
      while (q.Next()) {
        QStringList values;
        for (int i = 0, n = q.Raw().record().count(); i < n; ++i)
          values << q.Value(i).toString();
        lines << values.join(QLatin1Char('|'));
      }
      lines.sort();
      h.addData(lines.join(QLatin1Char('\n')).toUtf8());
    }
    return h.result();
  }
  void Exec(const QString &sql) { Conn().ExecSql(sql); }
};

// One employee with a yearly income: the case, its arguments and its reference file.
struct Caso {
  const char *reference;
  QStringList args;
};

// Years whose rules compute no tax credit (income deductions instead): the
// gross tax by the year's brackets.
const Caso kCasiReddito[] = {
    {"reddito_2004_20000", {"--anno", "2004", "--reddito", "20000"}},
    {"reddito_2005_30000", {"--anno", "2005", "--reddito", "30000"}},
    {"reddito_2006_120000", {"--anno", "2006", "--reddito", "120000.00"}},
    {"reddito_2005_0", {"--anno", "2005", "--reddito", "0", "--giorni", "200"}},
};

// The years of the tax credits, grouped by the operations their figures rest on.
// The employment credit by the bracket tables and its additional amounts
// (CalcDetrazioneLavDip, CalcUlterioreDetrazione of 2007, CalcDetrazioni).
const Caso kCasiDetrazioni[] = {
    {"reddito_2007_20000", {"--anno", "2007", "--reddito", "20000"}},
    {"reddito_2007_24500", {"--anno", "2007", "--reddito", "24500"}},
    {"reddito_2007_20000_183", {"--anno", "2007", "--reddito", "20000", "--giorni", "183"}},
    {"reddito_2022_20000", {"--anno", "2022", "--reddito", "20000"}},
};
// The income credit of 2014-2019 (CalcBonusIrpef, CalcBonus66 and its yearly values).
const Caso kCasiBonus66[] = {
    {"reddito_2015_20000", {"--anno", "2015", "--reddito", "20000"}},
    {"reddito_2015_25000", {"--anno", "2015", "--reddito", "25000"}},
};
// The trattamento integrativo and the ulteriore detrazione from 2020
// (CalcBonusIrpefCong, CalcTrattIntegrativoCong, CalcDetrazioneLavDipCong and
// CalcUlterioreDetrazione of 2020-2022).
// 2020: the days worked are the last of the year, so 100 days all fall after 1 July,
// where the trattamento integrativo of 2020 starts: 600 x 100 / 184 = 326.09 (and no
// income credit of January to June); IRPEF 3,450 + 27 % of 5,000 = 4,800.00; the
// employment credit 978 + 902 x 8,000 / 20,000 = 1,338.80 x 100 / 365 = 366.79.
const Caso kCasiTrattIntegrativo[] = {
    {"reddito_2020_20000_100", {"--anno", "2020", "--reddito", "20000", "--giorni", "100"}},
    {"reddito_2021_20000", {"--anno", "2021", "--reddito", "20000"}},
    {"reddito_2021_30000", {"--anno", "2021", "--reddito", "30000"}},
    {"reddito_2022_14000", {"--anno", "2022", "--reddito", "14000"}},
};
// 2025: the above and the tax-wedge cut with its extra deduction
// (CalcTaglioCuneoFiscale, CalcUlterioreDetrazione of 2025).
const Caso kCasi2025[] = {
    {"reddito_2025_10000", {"--anno", "2025", "--reddito", "10000"}},
    {"reddito_2025_20000", {"--anno", "2025", "--reddito", "20000"}},
    {"reddito_2025_30000", {"--anno", "2025", "--reddito", "30000"}},
    {"reddito_2025_36000", {"--anno", "2025", "--reddito", "36000"}},
};

void confronta(const Caso &c, const Esito &e) {
  EXPECT_EQ(e.status, 0) << c.reference << ": " << e.err.toStdString();
  QFile f(QStringLiteral(PAVENO_SOURCE_DIR "/tests/data/zuncalcola/") + QString::fromLatin1(c.reference) +
          QStringLiteral(".txt"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.reference;
  EXPECT_EQ(e.out, QString::fromUtf8(f.readAll())) << c.reference;
}

TEST_F(ZuncalcolaTest, YearlyIncomeOfTheYearsBeforeTheCredits) {
  for (const Caso &c : kCasiReddito)
    confronta(c, run(c.args));
}

// Enabled as the operations each group rests on come in.
TEST_F(ZuncalcolaTest, YearlyIncomeWithTheCreditsByBracketTables) {
  for (const Caso &c : kCasiDetrazioni)
    confronta(c, run(c.args));
}
TEST_F(ZuncalcolaTest, YearlyIncomeWithTheIncomeCredit) {
  for (const Caso &c : kCasiBonus66)
    confronta(c, run(c.args));
}
TEST_F(ZuncalcolaTest, YearlyIncomeWithTheTrattamentoIntegrativo) {
  for (const Caso &c : kCasiTrattIntegrativo)
    confronta(c, run(c.args));
}
TEST_F(ZuncalcolaTest, YearlyIncomeWithTheTaxWedgeCut) {
  for (const Caso &c : kCasi2025)
    confronta(c, run(c.args));
}

// A payroll record of 2005 with its March pay: income, rates and the lines read,
// then the payment computed again (a variation without days: no deductions;
// the brackets go to the month paid, DPR 600/1973 art. 23 c. 2, whatever the 13
// payments the record counts: 2,100 is within 26,000 / 12 = 2,166.67, 23 % =
// 483.00).
class ZuncalcolaDipendenteTest : public ZuncalcolaTest {
protected:
  void SetUp() override {
    ZuncalcolaTest::SetUp();
    Exec(QStringLiteral("INSERT INTO TCOT_TIPOCOMP (ICOTID, SCOTLDESC, SCOTSDESC, ICOSID, IANFID) "
                        "VALUES (1000100, 'Stipendio', 'Stipendio', 10001, 36)"));
    Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET IANFID = 36, FACOMREDDITOCOMP = 30000, FACOMIRAP = 8.5, "
                        "FACOMINPS = 0, FACOMINAIL = 0.6, IACOMNUMPAGHE = 13 WHERE IACOMID = 1000000"));
    Exec(QStringLiteral("INSERT INTO TVARM_VARIAZIONI (IVARMID, IACOMID, IANFID, IMESID, ICOTID, ICOSID) "
                        "VALUES (1000000, 1000000, 36, 3, 1000100, 10001)"));
    // IRPEF and INPDAP of March, and a line of April that March does not read.
    Exec(QStringLiteral("INSERT INTO TVARR_VARRITENUTE (IVARRID, IVARMID, IRICEID, FVARRIMPONIBILEDIP, FVARRRITDIP, "
                        "FVARRIMPONIBILEAMM, FVARRRITAMM) VALUES (1000000, 1000000, 7, 2100, 483, 0, 0)"));
    Exec(QStringLiteral("INSERT INTO TVARR_VARRITENUTE (IVARRID, IVARMID, IRICEID, FVARRIMPONIBILEDIP, FVARRRITDIP, "
                        "FVARRIMPONIBILEAMM, FVARRRITAMM) VALUES (1000001, 1000000, 1, 2307.69, 203.08, 2307.69, "
                        "559.91)"));
    Exec(QStringLiteral("INSERT INTO TVARM_VARIAZIONI (IVARMID, IACOMID, IANFID, IMESID, ICOTID, ICOSID) "
                        "VALUES (1000001, 1000000, 36, 4, 1000100, 10001)"));
    Exec(QStringLiteral("INSERT INTO TVARR_VARRITENUTE (IVARRID, IVARMID, IRICEID, FVARRIMPONIBILEDIP, FVARRRITDIP) "
                        "VALUES (1000002, 1000001, 7, 999, 99)"));
  }
};

TEST_F(ZuncalcolaDipendenteTest, OnePersonsMonthFromTheDatabase) {
  Esito e = run({"--anno", "2005", "--dipendente", "1000000", "--mese", "3"});
  EXPECT_EQ(e.status, 0) << e.err.toStdString();
  EXPECT_EQ(e.out, reference(QStringLiteral("dipendente_2005_marzo")));
  // A divisor given replaces the proposed one.
  e = run({"--anno", "2005", "--dipendente", "1000000", "--mese", "3", "--divisore", "12"});
  EXPECT_EQ(e.status, 0) << e.err.toStdString();
  EXPECT_TRUE(e.out.contains(QStringLiteral("\nNumPaghe 13\nDivisore 12\n"))) << e.out.toStdString();
}

// The same person in 2025 with an income of 20,000: the credits of the year
// (rests on the employment credit by the bracket tables) and those of the
// payment, which has no days and takes none.
TEST_F(ZuncalcolaDipendenteTest, OnePersonsMonthWithTheCredits) {
  Exec(QStringLiteral("UPDATE TCOT_TIPOCOMP SET IANFID = 56 WHERE ICOTID = 1000100"));
  Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET IANFID = 56, FACOMREDDITOCOMP = 20000 WHERE IACOMID = 1000000"));
  Exec(QStringLiteral("UPDATE TVARM_VARIAZIONI SET IANFID = 56 WHERE IACOMID = 1000000"));
  // The basic-pay type carries the tax-wedge cut: in the band of 20,000, 4.8 % of March's 2,100.00 = 100.80.
  Exec(QStringLiteral("INSERT INTO TCORM_TIPOCOMPRIGHE (ICORMID, ICOTID, ICOMRID) VALUES (1000000, 1000100, 10078)"));
  const Esito e = run({"--anno", "2025", "--dipendente", "1000000", "--mese", "3"});
  EXPECT_EQ(e.status, 0) << e.err.toStdString();
  EXPECT_EQ(e.out, reference(QStringLiteral("dipendente_2025_marzo")));
}

// March 2025 of 30 days, yearly income 13,000 in 13 payments of 1,000: IRPEF
// 1,000 x 13 x 23 % / 13 = 230.00; employment credit 1,955 x 31 / 365 = 166.04;
// trattamento integrativo 1,200 x 31 / 365 = 101.92 (230.00 exceeds the credit
// less its 75 euro increment); the cut 1,000 x 5.3 % = 53.00. Both items are
// written to the stored variation, and rolled back with the whole run.
TEST_F(ZuncalcolaDipendenteTest, APaymentOf2025WithTheTaxWedgeCut) {
  Exec(QStringLiteral("UPDATE TCOT_TIPOCOMP SET IANFID = 56 WHERE ICOTID = 1000100"));
  Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET IANFID = 56, FACOMREDDITOCOMP = 13000, IACOMDURATARAPP = 365 "
                      "WHERE IACOMID = 1000000"));
  Exec(QStringLiteral("UPDATE TVARM_VARIAZIONI SET IANFID = 56, IVARMGIORNI = 30 WHERE IACOMID = 1000000"));
  Exec(QStringLiteral(
      "UPDATE TVARR_VARRITENUTE SET FVARRIMPONIBILEDIP = 1000, FVARRRITDIP = 230 WHERE IVARRID = 1000000"));
  Exec(QStringLiteral("INSERT INTO TCORM_TIPOCOMPRIGHE (ICORMID, ICOTID, ICOMRID) VALUES (1000000, 1000100, 10069)"));
  Exec(QStringLiteral("INSERT INTO TCORM_TIPOCOMPRIGHE (ICORMID, ICOTID, ICOMRID) VALUES (1000001, 1000100, 10078)"));
  // Union dues of 15.00 a month, which leave the IRPEF taxable alone.
  Exec(QStringLiteral("INSERT INTO TRITV_RITVARIE (IRITVID, IRITVUSERCODE, SRITVSDESC, FRITVALIQUOTA, "
                      "LRITVDECRIMPIRPEF, ITVCOID) VALUES (1000001, 1000001, 'SINDACATO', 0, 0, 4)"));
  Exec(QStringLiteral("INSERT INTO TANRV_ANARITVARIE (IANRVID, IACOMID, IRITVID, IANRVORDINE, FANRVIMPORTO) "
                      "VALUES (1000001, 1000000, 1000001, 1, 15)"));
  const QByteArray before = rows();
  const Esito e = run({"--anno", "2025", "--dipendente", "1000000", "--mese", "3"});
  EXPECT_EQ(e.status, 0) << e.err.toStdString();
  EXPECT_EQ(e.out, reference(QStringLiteral("dipendente_2025_taglio")));
  EXPECT_EQ(rows(), before);
}

// December 2025 carries the adjustment (IRPEF kind 2): 16,000 taxable and 3,500
// tax from a previous employer over 334 days, 2,000 here. The payment: IRPEF
// 2,000 x 13 x 23 % / 13 = 460.00, credit 2,825.38 x 31 / 365 = 239.96 (2,825.38
// = 1,910 + 1,190 x 10,000 / 13,000 on 18,000), the cut 4.8 % of the payment's
// 2,000.00 = 96.00. The year: 18,000 x 23 % = 4,140.00 less the whole credit
// 2,825.38 = 1,314.62 against 3,500 + 460.00 - 239.96 = 3,720.04 withheld:
// 2,405.42 to give back; the cut of the year 18,000 x 4.8 % = 864.00. The
// municipal surcharge by the rule of the person's Bologna (0.8 % on the whole
// income above an exempt 15,000), as the payslip applies it to the variation
// that carries the adjustment: nothing on the payment's 2,000 alone, 144.00 on
// the year's 18,000; the person stays, so the 144.00 is left to next year's
// instalments and the adjustment row withholds none of it.
TEST_F(ZuncalcolaDipendenteTest, TheAdjustmentOfAVariationThatCarriesIt) {
  Exec(QStringLiteral("UPDATE TCOT_TIPOCOMP SET IANFID = 56 WHERE ICOTID = 1000100"));
  Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET IANFID = 56, FACOMREDDITOCOMP = 18000, IACOMDURATARAPP = 365, "
                      "FACOMADDIRPEFCOM = 0.8 WHERE IACOMID = 1000000"));
  Exec(QStringLiteral("UPDATE TVARM_VARIAZIONI SET IANFID = 56 WHERE IACOMID = 1000000"));
  Exec(QStringLiteral("INSERT INTO TCORM_TIPOCOMPRIGHE (ICORMID, ICOTID, ICOMRID) VALUES (1000000, 1000100, 10078)"));
  Exec(QStringLiteral("INSERT INTO TVARM_VARIAZIONI (IVARMID, IACOMID, IANFID, IMESID, ICOTID, ICOSID, IVARMGIORNI, "
                      "IVARMRIRPID) VALUES (1000002, 1000000, 56, 12, 1000100, 10001, 31, 2)"));
  Exec(QStringLiteral("INSERT INTO TVARR_VARRITENUTE (IVARRID, IVARMID, IRICEID, FVARRIMPONIBILEDIP, FVARRRITDIP, "
                      "FVARRIMPONIBILEAMM, FVARRRITAMM) VALUES (1000003, 1000002, 7, 2000, 460, 0, 0)"));
  Exec(QStringLiteral("INSERT INTO TVARR_VARRITENUTE (IVARRID, IVARMID, IRICEID, FVARRIMPONIBILEDIP, FVARRRITDIP, "
                      "FVARRIMPONIBILEAMM, FVARRRITAMM) VALUES (1000004, 1000002, 8, 0, 0, 0, 0)"));
  Exec(QStringLiteral("INSERT INTO TCONG_CONGUAGLIO (ICONGID, IVARMID, IACOMID, IMESID, FCONGIMPONIBILE_P, "
                      "FCONGCUMULO_P, ICONGGIORNI_P) VALUES (1000000, 1000002, 1000000, 12, 16000, 3500, 334)"));
  const QByteArray before = rows();
  const Esito e = run({"--anno", "2025", "--dipendente", "1000000", "--mese", "12"});
  EXPECT_EQ(e.status, 0) << e.err.toStdString();
  EXPECT_EQ(e.out.toStdString(), reference(QStringLiteral("dipendente_2025_conguaglio")).toStdString());
  EXPECT_EQ(rows(), before);
}

// The adjustment applies the municipality's rule to the year's taxable, as
// the payslip does (the municipal table delivered beside the program). The
// same December in Bologna (2025: 0.8 % on the whole income above an exempt
// 15,000), with 12,500 from the previous employer: 14,500 for the year is
// exempt, nothing due, where the record's single rate would ask 14,500 x 0.8 %
// = 116.00; with 16,000 from it, 18,000 bears 144.00.
TEST_F(ZuncalcolaDipendenteTest, TheAdjustmentAppliesTheMunicipalRule) {
  Exec(QStringLiteral("UPDATE TCOT_TIPOCOMP SET IANFID = 56 WHERE ICOTID = 1000100"));
  Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET IANFID = 56, FACOMREDDITOCOMP = 0, IACOMDURATARAPP = 365, "
                      "FACOMADDIRPEFCOM = 0.8 WHERE IACOMID = 1000000"));
  // Bologna, row 1 of the places registry.
  Exec(QStringLiteral("UPDATE TABT_INDIRIZZI SET ISRPCID = 1 WHERE ILOCID = 2 AND IANAID = (SELECT ANAPER.IANAID "
                      "FROM TACOM_COMPENSI ACOM JOIN TANAPER_PERSONALE ANAPER ON ANAPER.IANAPERID = ACOM.IANAPERID "
                      "WHERE ACOM.IACOMID = 1000000)"));
  Exec(QStringLiteral("UPDATE TVARM_VARIAZIONI SET IANFID = 56 WHERE IACOMID = 1000000"));
  Exec(QStringLiteral("INSERT INTO TVARM_VARIAZIONI (IVARMID, IACOMID, IANFID, IMESID, ICOTID, ICOSID, IVARMGIORNI, "
                      "IVARMRIRPID) VALUES (1000002, 1000000, 56, 12, 1000100, 10001, 31, 2)"));
  Exec(QStringLiteral("INSERT INTO TVARR_VARRITENUTE (IVARRID, IVARMID, IRICEID, FVARRIMPONIBILEDIP, FVARRRITDIP, "
                      "FVARRIMPONIBILEAMM, FVARRRITAMM) VALUES (1000003, 1000002, 7, 2000, 460, 0, 0)"));
  Exec(QStringLiteral("INSERT INTO TVARR_VARRITENUTE (IVARRID, IVARMID, IRICEID, FVARRIMPONIBILEDIP, FVARRRITDIP, "
                      "FVARRIMPONIBILEAMM, FVARRRITAMM) VALUES (1000004, 1000002, 8, 0, 0, 0, 0)"));
  Exec(QStringLiteral("INSERT INTO TCONG_CONGUAGLIO (ICONGID, IVARMID, IACOMID, IMESID, FCONGIMPONIBILE_P, "
                      "FCONGCUMULO_P, ICONGGIORNI_P) VALUES (1000000, 1000002, 1000000, 12, 12500, 2500, 334)"));
  const struct {
    const char *previous, *taxable, *due;
  } cases[] = {{"12500", "14500.00", "0.00"}, {"16000", "18000.00", "144.00"}};
  for (const auto &c : cases) {
    Exec(QStringLiteral("UPDATE TCONG_CONGUAGLIO SET FCONGIMPONIBILE_P = %1 WHERE ICONGID = 1000000")
             .arg(QString::fromLatin1(c.previous)));
    const Esito e = run({"--anno", "2025", "--dipendente", "1000000", "--mese", "12"});
    ASSERT_EQ(e.status, 0) << e.err.toStdString();
    for (const QString &line : {QStringLiteral("Pagamento.Conguaglio.IMPONIBILE_T %1").arg(QLatin1String(c.taxable)),
                                QStringLiteral("Pagamento.Conguaglio.ADDCOM_DOV %1").arg(QLatin1String(c.due))})
      EXPECT_TRUE(e.out.contains(QLatin1Char('\n') + line + QLatin1Char('\n'))) << line.toStdString() << "\n"
                                                                                << e.out.toStdString();
  }
}

// A stored variation's IRPEF is worked with the payslip's brackets: a
// temporary substitute paid 9 times a year is paid a month each time, so the
// year's 2025 brackets go to a twelfth (DPR 600/1973 art. 23 c. 2 lett. a).
// March's taxable 2,500.00: 2,333.33 (28,000 / 12) at 23 % = 536.67 and
// 166.67 at 35 % = 58.33, 595.00 (a ninth, 3,111.11 at 23 %, would give
// 575.00).
TEST_F(ZuncalcolaDipendenteTest, AStoredVariationTakesThePayslipsBrackets) {
  Exec(QStringLiteral("UPDATE TCOT_TIPOCOMP SET IANFID = 56 WHERE ICOTID = 1000100"));
  Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET IANFID = 56, ITNOID = 8, IACOMNUMPAGHE = 9, FACOMREDDITOCOMP = "
                      "30000, IACOMDURATARAPP = 365 WHERE IACOMID = 1000000"));
  Exec(QStringLiteral("UPDATE TVARM_VARIAZIONI SET IANFID = 56, IVARMGIORNI = 30 WHERE IACOMID = 1000000"));
  Exec(QStringLiteral("UPDATE TVARR_VARRITENUTE SET FVARRIMPONIBILEDIP = 2500, FVARRRITDIP = 595 WHERE IVARRID = "
                      "1000000"));
  const Esito e = run({"--anno", "2025", "--dipendente", "1000000", "--mese", "3"});
  ASSERT_EQ(e.status, 0) << e.err.toStdString();
  for (const char *line : {"Pagamento.Irpef.Imponibile 2500.00", "Pagamento.Irpef.Lorda 595.00"})
    EXPECT_TRUE(e.out.contains(QLatin1Char('\n') + QString::fromLatin1(line) + QLatin1Char('\n')))
        << line << "\n"
        << e.out.toStdString();
}

// 2022, yearly income 13,000 in 13 payments of 1,000, both one-off bonuses
// chosen. IRPEF 1,000 x 13 x 23 % / 13 = 230.00; the employment credit of 2022
// (1,880 up to 15,000) and the trattamento integrativo (1,200) on the days of
// the month: July 1,880 x 31 / 365 = 159.67 and 1,200 x 31 / 365 = 101.92,
// November 1,880 x 30 / 365 = 154.52 and 1,200 x 30 / 365 = 98.63. July pays
// the 200 euro bonus (DL 50/2022 art. 31), November the 150 euro one (DL
// 144/2022 art. 18) on its INPS taxable of 1,400, within 1,538.
TEST_F(ZuncalcolaDipendenteTest, TheOneOffBonusesOf2022) {
  Exec(QStringLiteral("UPDATE TCOT_TIPOCOMP SET IANFID = 53 WHERE ICOTID = 1000100"));
  Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET IANFID = 53, FACOMREDDITOCOMP = 13000, IACOMDURATARAPP = 365, "
                      "LACOMBONUS2002022 = 1, LACOMBONUS1502022 = 1 WHERE IACOMID = 1000000"));
  Exec(QStringLiteral("INSERT INTO TCORM_TIPOCOMPRIGHE (ICORMID, ICOTID, ICOMRID) VALUES (1000000, 1000100, 10069)"));
  for (const int month : {7, 11}) {
    Exec(QStringLiteral("INSERT INTO TVARM_VARIAZIONI (IVARMID, IACOMID, IANFID, IMESID, ICOTID, ICOSID, IVARMGIORNI) "
                        "VALUES (%1, 1000000, 53, %2, 1000100, 10001, 30)")
             .arg(1000010 + month)
             .arg(month));
    Exec(QStringLiteral("INSERT INTO TVARR_VARRITENUTE (IVARRID, IVARMID, IRICEID, FVARRIMPONIBILEDIP, FVARRRITDIP, "
                        "FVARRIMPONIBILEAMM, FVARRRITAMM) VALUES (%1, %1, 7, 1000, 230, 0, 0)")
             .arg(1000010 + month));
  }
  // November's INPS taxable of the salary item: a line of the item, which the payment reads and the
  // month's lines (whole lines only, each withholding once) leave out.
  Exec(QStringLiteral("INSERT INTO TVARR_VARRITENUTE (IVARRID, IVARMID, IRICEID, ICOMRID, FVARRIMPONIBILEDIP, "
                      "FVARRRITDIP, FVARRIMPONIBILEAMM, FVARRRITAMM) VALUES (1000030, 1000021, 3, 10001, 1400, 123.20, "
                      "1400, 0)"));
  const QByteArray before = rows();
  for (const int month : {7, 11}) {
    const Esito e = run({"--anno", "2022", "--dipendente", "1000000", "--mese", QString::number(month)});
    EXPECT_EQ(e.status, 0) << e.err.toStdString();
    EXPECT_EQ(e.out, reference(QStringLiteral("dipendente_2022_%1").arg(month == 7 ? "luglio" : "novembre")));
  }
  EXPECT_EQ(rows(), before);
}

// A basic-pay payment with its ex-INPDAP line of 1,500 at 8.8 % and the
// exemption item rows of the variation; yearly income 20,000 in 13 payments.
class ZuncalcolaEsoneroTest : public ZuncalcolaDipendenteTest {
protected:
  void Pagamento(int year, int month, int choice, int sex) {
    const int anf = year - 1969;
    Exec(QStringLiteral("UPDATE TCOT_TIPOCOMP SET IANFID = %1 WHERE ICOTID = 1000100").arg(anf));
    Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET IANFID = %1, FACOMREDDITOCOMP = 20000, IACOMDURATARAPP = 365, "
                        "ITNOID = 1, LACOMDISESONEROIVS = %2, ISEXID = %3 WHERE IACOMID = 1000000")
             .arg(anf)
             .arg(choice)
             .arg(sex));
    Exec(QStringLiteral("INSERT INTO TVARM_VARIAZIONI (IVARMID, IACOMID, IANFID, IMESID, ICOTID, ICOSID, IVARMGIORNI) "
                        "VALUES (1000007, 1000000, %1, %2, 1000100, 10001, 30)")
             .arg(anf)
             .arg(month));
    Exec(QStringLiteral("INSERT INTO TVARR_VARRITENUTE (IVARRID, IVARMID, IRICEID, FVARRIMPONIBILEDIP, FVARRRITDIP, "
                        "FVARRIMPONIBILEAMM, FVARRRITAMM) VALUES (1000007, 1000007, 7, 1400, 0, 0, 0)"));
    Exec(
        QStringLiteral("INSERT INTO TVARR_VARRITENUTE (IVARRID, IVARMID, IRICEID, FVARRIMPONIBILE, FVARRIMPONIBILEDIP, "
                       "FVARRPERCIMPDIP, FVARRALIQUOTADIP, FVARRRITDIP, FVARRIMPONIBILEAMM, FVARRRITAMM) VALUES "
                       "(1000008, 1000007, 2, 1500, 1500, 100, 8.8, 132, 1500, 363)"));
    int id = 1000007;
    for (const int item : {10001, 10074, 10075, 10077})
      Exec(QStringLiteral("INSERT INTO TVACR_VARCOMPRIGHE (IVACRID, IVARMID, ICOMRID, IVACRUSERCODE, FVACRLORDO, "
                          "FVACRLORDOINTERO) VALUES (%1, 1000007, %2, %2, %3, %3)")
               .arg(id++)
               .arg(item)
               .arg(item == 10001 ? 1500 : 0));
  }
};

// July 2023: 3 points (L. 197/2022) and 4 more from July (DL 48/2023) on a
// month of 1,500 (19,500 a year, within 25,000): 7 % = 105.00. IRPEF on the
// taxable 1,400 by the brackets of the month paid (DPR 600/1973 art. 23 c. 2,
// whatever the 13 payments of the record): 1,250.00 (15,000 / 12) at 23 % =
// 287.50 and 150.00 at 25 % = 37.50, 325.00; the credit 2,642.31 (1,910 +
// 1,190 x 8,000 / 13,000) x 31 / 365 = 224.42; net 100.58.
TEST_F(ZuncalcolaEsoneroTest, TheExemptionOfJuly2023) {
  Pagamento(2023, 7, 0, 1);
  const QByteArray before = rows();
  const Esito e = run({"--anno", "2023", "--dipendente", "1000000", "--mese", "7"});
  EXPECT_EQ(e.status, 0) << e.err.toStdString();
  EXPECT_EQ(e.out, reference(QStringLiteral("dipendente_2023_luglio")));
  EXPECT_EQ(rows(), before);
}

// May 2024, a mother on a permanent contract who chose the relief (L. 213/2023
// c. 180): her whole contribution of 132.00, within 250.00 a month, instead of the
// exemption. IRPEF 1,400 at 23 % = 322.00 (the first bracket reaches 28,000 / 13);
// the credit 224.42 as above.
TEST_F(ZuncalcolaEsoneroTest, TheMothersReliefOf2024) {
  Pagamento(2024, 5, 2, 2);
  const QByteArray before = rows();
  const Esito e = run({"--anno", "2024", "--dipendente", "1000000", "--mese", "5"});
  EXPECT_EQ(e.status, 0) << e.err.toStdString();
  EXPECT_EQ(e.out, reference(QStringLiteral("dipendente_2024_madri")));
  EXPECT_EQ(rows(), before);
}

TEST_F(ZuncalcolaDipendenteTest, TheDatabaseIsLeftAsItWas) {
  const QByteArray before = rows();
  for (const QStringList &args :
       {QStringList{"--anno", "2005", "--dipendente", "1000000", "--mese", "3"},
        QStringList{"--anno", "2025", "--reddito", "20000"}, QStringList{"--anno", "2007", "--reddito", "24500"},
        QStringList{"--anno", "2021", "--reddito", "20000", "--giorni", "100"}}) {
    const Esito e = run(args);
    EXPECT_EQ(e.status, 0) << args.join(QLatin1Char(' ')).toStdString() << ": " << e.err.toStdString();
  }
  EXPECT_EQ(rows(), before);
  // (the fingerprint does see a change)
  Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET FACOMIRAP = 8.6 WHERE IACOMID = 1000000"));
  EXPECT_NE(rows(), before);
}

// The demo teacher's salary data of March 2025 (1,950.00 + 550.00), as the office keeps them.
void salaryDataOfMarch(TZqConnection &conn) {
  conn.ExecSql(QStringLiteral("DELETE FROM TASTI_ANASTIPENDI WHERE IACOMID = 1000000 AND IMESID = 3"));
  conn.ExecSql(QStringLiteral("INSERT INTO TASTI_ANASTIPENDI (IASTIID, IACOMID, IMESID, IASTIANZIANITA, "
                              "IASTIORESERVIZIO, LASTICATTEDRA, IASTIOREECCEDENTI, LASTIPARTTIME, "
                              "LASTIMATSCOPNOMINA) VALUES (1900500, 1000000, 3, 21, 1080, 1, 0, 0, 0)"));
  conn.ExecSql(QStringLiteral("INSERT INTO TASTR_ANASTIPRIGHE (IASTRID, IASTIID, ICOMRID, FASTRIMPORTO) VALUES "
                              "(1900501, 1900500, 10001, 1950)"));
  conn.ExecSql(QStringLiteral("INSERT INTO TASTR_ANASTIPRIGHE (IASTRID, IASTIID, ICOMRID, FASTRIMPORTO) VALUES "
                              "(1900502, 1900500, 10002, 550)"));
}

// A demo teacher's March as the office leaves it: salary 1,950.00 and IIS 550.00 in her salary
// data, no variation and nothing registered yet. The month is the basic-pay payslip of the salary
// data, worked by hand: contributions 8.80 % + 2.50 % of 80 % + 0.35 % of 2,500.00 = 278.75;
// IRPEF 23 % of 2,221.25 = 510.89; yearly income 2,221.25 x 13 = 28,876.25, credits (1,910 x
// 21,123.75 / 22,000 = 1,833.93) x 31 / 365 = 155.76 and (65 + 1,000) x 31 / 365 = 90.45;
// net 2,500.00 - 278.75 - (510.89 - 246.21) = 1,956.57; IRAP 8.50 % = 212.50. The summary lines
// say what the payslip takes: the month's employment credit 155.76 (not the year's twelfth,
// 1,833.93 / 12 = 152.83) and the IRAP rate 8.50 it applied. Nothing is written, and nothing
// but the figures is printed (no word of the database driver on the error output).
TEST_F(ZuncalcolaTest, ADemoTeachersMonthFromHerSalaryData) {
  salaryDataOfMarch(Conn());
  const QByteArray before = rows();
  const Esito e = run({"--anno", "2025", "--dipendente", "1000000", "--mese", "3"});
  ASSERT_EQ(e.status, 0) << e.err.toStdString();
  EXPECT_TRUE(e.err.isEmpty()) << e.err.toStdString();
  for (const char *line :
       {"Fonte dati stipendiali", "RedditoAnnuo 28876.25", "DetrazioneLavDipAnnua 1833.93",
        "DetrazioneLavDipPagamento 155.76", "AliquotaIRAP 8.500", "Cedolino.Ritenuta.1.RitenutaAmm 212.50",
        "Cedolino.TipoCompenso 10001", "Cedolino.Voce.10001 1950.00", "Cedolino.Voce.10002 550.00",
        "Cedolino.Lordo 2500.00", "Cedolino.RitenutePrevidenziali 278.75", "Cedolino.RitenuteErariali 264.68",
        "Cedolino.Netto 1956.57", "Cedolino.Ritenuta.2.Ritenuta 220.00", "Cedolino.Ritenuta.5.Ritenuta 50.00",
        "Cedolino.Ritenuta.6.Ritenuta 8.75", "Cedolino.Ritenuta.7.Imponibile 2221.25",
        "Cedolino.Ritenuta.7.Ritenuta 510.89", "Cedolino.Ritenuta.7.Detrazioni 246.21"})
    EXPECT_TRUE(e.out.contains(QLatin1Char('\n') + QString::fromLatin1(line) + QLatin1Char('\n')))
        << line << "\n"
        << e.out.toStdString();
  EXPECT_EQ(rows(), before);
}

// The same month with a dependent child aged over 21, wholly in her charge all year, entered
// on her payroll record's deductions page (the deductions row and its child row). Worked by
// hand (TUIR art. 12 c. 1 c), 2025): coefficient (95,000 - 28,876.25) / 95,000 = 0.6960 (four
// decimals), yearly 950 x 0.6960 = 661.20, the payment's twelfth 55.10. The summary line says
// the payslip's own credit; her withholding falls by it: 510.89 - (246.21 + 55.10) = 209.58,
// net 1,956.57 + 55.10 = 2,011.67.
TEST_F(ZuncalcolaTest, ADemoTeachersMonthWithADependentChild) {
  salaryDataOfMarch(Conn());
  Exec(QStringLiteral("INSERT INTO TADET_ANADETRAZ (IADETID, IACOMID, LADETCONCAR, IADETFIGLI, IADETFIGLIHANDYCAP, "
                      "IADETFIGLIMIN3, LADETFIGLIO1HANDY, LADETMANCAGENITORE, FADETPERCFIGLI, IADETALTRI, "
                      "FADETPERCALTRI, LADETLAVDIP) VALUES (1900510, 1000000, 0, 1, 0, 0, 0, 0, 100, 0, 0, 1)"));
  Exec(QStringLiteral("INSERT INTO TADEF_ANADETFIGLI (IADEFID, IADETID, IADEFORDINE, IMESDAL, IMESAL, FDEFPERC, "
                      "LADEFMIN3, LADEFHANDYCAP) VALUES (1900511, 1900510, 1, 1, 12, 100, 0, 0)"));
  const Esito e = run({"--anno", "2025", "--dipendente", "1000000", "--mese", "3"});
  ASSERT_EQ(e.status, 0) << e.err.toStdString();
  for (const char *line :
       {"DetrazioneFigliAnnua 661.20", "DetrazioneFigliPagamento 55.10", "DetrazioneLavDipPagamento 155.76",
        "Cedolino.Ritenuta.7.Ritenuta 510.89", "Cedolino.Ritenuta.7.Detrazioni 301.31",
        "Cedolino.RitenuteErariali 209.58", "Cedolino.Netto 2011.67"})
    EXPECT_TRUE(e.out.contains(QLatin1Char('\n') + QString::fromLatin1(line) + QLatin1Char('\n')))
        << line << "\n"
        << e.out.toStdString();
}

// A month without anything to recompute is named as such: a collaborator paid in April, an
// employee whose accessory variation of March has no lines yet and whose salary data of March
// hold no amounts (the demo school's demonstration amounts taken away).
TEST_F(ZuncalcolaTest, AMonthWithoutAPaymentIsNamed) {
  Exec(QStringLiteral("DELETE FROM TASTR_ANASTIPRIGHE WHERE IASTIID IN (SELECT IASTIID FROM TASTI_ANASTIPENDI WHERE "
                      "IACOMID = 1000014 AND IMESID = 3)"));
  for (const int person : {1000028, 1000014}) {
    const Esito e = run({"--anno", "2025", "--dipendente", QString::number(person), "--mese", "3"});
    EXPECT_EQ(e.status, 1) << person;
    EXPECT_TRUE(e.out.isEmpty()) << e.out.toStdString();
    EXPECT_EQ(e.err, QStringLiteral("Nessun pagamento da ricalcolare nel mese 3 per il dipendente %1: nessuna "
                                    "variazione calcolata, nessuna registrazione e nessun dato stipendiale del "
                                    "mese.\n")
                         .arg(person));
  }
}

// A month the office computed and registered: the demo teacher's March 2025
// salary of 1,000.00 stored as the variation window stores it, computed by the
// payslip run and registered. Worked by hand: contributions 8.80 % + 2.50 % of
// 80 % + 0.35 % of 1,000.00 = 111.50, IRPEF taxable 888.50, 23 % = 204.36
// (DPR 600/1973 art. 23 c. 2: the month's bracket reaches 28,000 / 12); the
// yearly income 888.50 x 13 = 11,550.50 is within 15,000: the employment
// credit of the year 1,955 (TUIR art. 13 c. 1 lett. a), the trattamento
// integrativo 1,200 (DL 3/2020 art. 1, 204.36 above 166.04 less 75 x 31 /
// 365). The payment takes them by the days of March: 1,955 x 31 / 365 =
// 166.04 and 1,200 x 31 / 365 = 101.92, not the year over its 13 payments
// (150.38 and 92.31). The month's lines say what the payment took, the credits
// the payslip stored with the variation beside them.
TEST_F(ZuncalcolaTest, ARegisteredMonthSaysTheCreditsItsPaymentTook) {
  QueryTextCorrente()->Clear();
  QueryTextCorrente()->LoadSourceFolder(QStringLiteral(PAVENO_SOURCE_DIR "/etc/zun/sql"));
  xgvmGlobalVar()->SetParams(QStringLiteral("ZQUP_DwgId"), 1000000);
  xgvmGlobalVar()->SetParams(QStringLiteral("ZQUP_AnfId"), 56);
  TZunCalcolaAnno::CreateForAnno(2025);
  struct Regole {
    ~Regole() {
      delete CalcolaAnnoCorrente;
      CalcolaAnnoCorrente = nullptr;
      delete CalcolaAnnoCondiviso;
      CalcolaAnnoCondiviso = nullptr;
    }
  } regole;
  registro::SvuotaRegistro();
  registro::Registro::Stipendio(1000000, 3, {{10001, "1000.00"}});
  const Esito e = run({"--anno", "2025", "--dipendente", "1000000", "--mese", "3"});
  ASSERT_EQ(e.status, 0) << e.err.toStdString();
  for (const char *line : {"Fonte variazioni", "RedditoAnnuo 11550.50", "DetrazioneLavDipAnnua 1955.00",
                           "DetrazioneLavDipPagamento 166.04", "TrattIntegrativoAnnuo 1200.00",
                           "TrattIntegrativoPagamento 101.92", "Pagamento.Irpef.Lorda 204.36",
                           "Pagamento.Memorizzato.Detrazioni.LavDip 166.04", "Pagamento.Memorizzato.Voce.10069 101.92"})
    EXPECT_TRUE(e.out.contains(QLatin1Char('\n') + QString::fromLatin1(line) + QLatin1Char('\n')))
        << line << "\n"
        << e.out.toStdString();
}

// The municipal surcharge of a municipality on a yearly income, by the table the office's
// archive holds (stored here as the program's start stores the delivered one), 2025 rows of
// the Finance Department's list:
//   Torino (L219), brackets 0.8 % to 15,000, 0.8 % to 28,000, 1.1 % to 50,000: on 30,000
//   15,000 x 0.8 % = 120.00 + 13,000 x 0.8 % = 104.00 + 2,000 x 1.1 % = 22.00 = 246.00;
//   Milano (F205), 0.8 % above an exempt 23,000: 20,000 nothing, 30,000 240.00;
//   Roma (H501), 0.9 % above an exempt 14,000: 20,000 180.00.
// A code the table does not hold is named.
TEST_F(ZuncalcolaTest, TheMunicipalSurchargeOfAMunicipality) {
  {
    QFile table(QStringLiteral(PAVENO_BINARY_DIR "/testdata/AddizionaliComunali.Cds"));
    ASSERT_TRUE(table.open(QIODevice::ReadOnly));
    TZqQuery q(&Conn());
    q.SetSQL(QStringLiteral("UPDATE TYXAR_XMLARCHIVIO SET BYXARXMLFILE = :B, IYXARRELEASE = 4 WHERE IYXARID = 11003"));
    q.SetParam(QStringLiteral("B"), table.readAll());
    q.Exec();
  }
  const struct {
    const char *code, *income, *rate, *amount;
  } cases[] = {{"L219", "30000", "1.10", "246.00"},
               {"F205", "20000", "0.00", "0.00"},
               {"F205", "30000", "0.80", "240.00"},
               {"H501", "20000", "0.90", "180.00"}};
  for (const auto &c : cases) {
    const Esito e = run({"--anno", "2025", "--reddito", c.income, "--comune", c.code});
    EXPECT_EQ(e.status, 0) << c.code << ": " << e.err.toStdString();
    EXPECT_TRUE(e.out.endsWith(
        QStringLiteral("AddizionaleComunale.Comune %1\nAddizionaleComunale.Aliquota %2\n"
                       "AddizionaleComunale %3\n")
            .arg(QString::fromLatin1(c.code), QString::fromLatin1(c.rate), QString::fromLatin1(c.amount))))
        << c.code << " " << c.income << "\n"
        << e.out.toStdString();
  }
  const Esito e = run({"--anno", "2025", "--reddito", "20000", "--comune", "Z999"});
  EXPECT_EQ(e.status, 1);
  EXPECT_EQ(e.err, QStringLiteral("Nessuna aliquota dell'addizionale comunale del 2025 per il comune Z999.\n"));
}

// Asked for its usage, the program prints it on the standard output and ends well,
// whatever else the command line holds.
TEST_F(ZuncalcolaTest, HelpPrintsTheUsage) {
  for (const QStringList &args : {QStringList{"--help"}, QStringList{"--anno", "2025", "-h"}}) {
    const Esito e = run(args);
    EXPECT_EQ(e.status, 0) << args.join(' ').toStdString();
    EXPECT_TRUE(e.out.startsWith(QStringLiteral("Uso: zuncalcola <database> --anno <anno>"))) << e.out.toStdString();
    EXPECT_TRUE(e.err.isEmpty()) << e.err.toStdString();
  }
}

TEST_F(ZuncalcolaTest, WrongInputIsRefusedInItalian) {
  struct Rifiuto {
    QStringList args;
    const char *message;
  };
  const Rifiuto casi[] = {
      {{"--anno", "2025", "--dipendente", "4242", "--mese", "3"},
       "Dipendente 4242 inesistente: nessun dato retributivo con questo identificativo."},
      {{"--anno", "2025", "--dipendente", "1000000", "--mese", "13"},
       "Mese 13 non valido: sono attesi i mesi da 1 a 12."},
      {{"--anno", "2025", "--dipendente", "1000000", "--mese", "0"},
       "Mese 0 non valido: sono attesi i mesi da 1 a 12."},
      {{"--anno", "2025", "--dipendente", "1000000"}, "Indicare il mese (--mese, da 1 a 12)."},
      {{"--anno", "2025", "--reddito", "20000", "--aliquota", "3"}, "Opzione \"--aliquota\" sconosciuta."},
      {{"--anno", "2025", "--reddito", "ventimila"},
       "Reddito \"ventimila\" non valido: è atteso un importo non negativo (es. 20000.00)."},
      {{"--anno", "2025", "--reddito", "-5"},
       "Reddito \"-5\" non valido: è atteso un importo non negativo (es. 20000.00)."},
      {{"--anno", "2025", "--reddito", "20000", "--giorni", "366"}, "Giorni 366 non validi: sono attesi da 1 a 365."},
      {{"--anno", "2025"}, "Indicare --reddito oppure --dipendente (uno dei due)."},
      {{"--anno", "2024", "--dipendente", "1000000", "--mese", "3"},
       "I dati retributivi 1000000 non sono dell'anno 2024."},
      {{"--anno", "2031", "--reddito", "20000"}, "L'anno 2031 non è presente nel database."},
  };
  for (const Rifiuto &c : casi) {
    const Esito e = run(c.args);
    EXPECT_NE(e.status, 0) << c.message;
    EXPECT_TRUE(e.out.isEmpty()) << c.message << ": " << e.out.toStdString();
    EXPECT_TRUE(e.err.startsWith(QString::fromUtf8(c.message) + QLatin1Char('\n'))) << e.err.toStdString();
  }
  // A database that does not open.
  const QString missing = m_dir.filePath(QStringLiteral("assente.fdb"));
  Esito e = run({"--anno", "2025", "--reddito", "20000"}, missing);
  EXPECT_EQ(e.status, 1);
  EXPECT_EQ(e.err, QStringLiteral("Impossibile aprire il database \"%1\": il file non esiste.\n").arg(missing));
  QFile junk(m_dir.filePath(QStringLiteral("rotto.fdb")));
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write(QByteArray(4096, 'x'));
  junk.close();
  e = run({"--anno", "2025", "--reddito", "20000"}, junk.fileName());
  EXPECT_EQ(e.status, 1);
  EXPECT_TRUE(e.err.startsWith(QStringLiteral("Impossibile aprire il database \"%1\": ").arg(junk.fileName())))
      << e.err.toStdString();
}

} // namespace

} // namespace zuncalcola_test
