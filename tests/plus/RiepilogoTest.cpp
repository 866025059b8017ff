// The payment summary and the 770 summary built from settlements and F24 rows
// written directly.
#include "AppTest.h"
#include "MevCExcept.h"
#include "ZqConnection.h"
#include "ZqDataSet.h"
#include "ZqQuery.h"
#include "ZqRptFR.h"
#include "zunFPlusF24770.h"
#include "zunMPlusVersa.h"

#include <QProcess>
#include <QTemporaryDir>
#include <ostream>

#include "QStringPrinter.h"

namespace {

class RiepilogoTest : public AppDemoYearTest {
protected:
  void SetUp() override {
    AppDemoYearTest::SetUp();
    if (HasFatalFailure())
      return;
    module = new TdmZunPlusVersa(nullptr);
    module->InitParametri();
    TZqClientDataSet *p = module->Parametri();
    p->FieldByName(QStringLiteral("IMESID_DA"))->SetAsInteger(3);
    p->FieldByName(QStringLiteral("IMESID_A"))->SetAsInteger(3);
    p->FieldByName(QStringLiteral("MOSTRA_PERIODI"))->SetAsBoolean(true);
    for (const char *f : {"CO_FONDAMENTALI", "CO_ACCESSORI", "CO_COCOCO"})
      p->FieldByName(QString::fromLatin1(f))->SetAsBoolean(true);
    for (const char *f : {"ICOTID", "GRUPPO", "IVPROID"})
      p->FieldByName(QString::fromLatin1(f))->SetAsInteger(0);
    Exec(QStringLiteral("INSERT INTO TLIQ_LIQUIDAZIONI (ILIQID, ICOTID, ILIQANNO, ILIQMESE, ILIQGRUPPO) VALUES "
                        "(1, 10001, 2025, 3, 1)"));
    Exec(QStringLiteral("INSERT INTO TLIQ_LIQUIDAZIONI (ILIQID, ICOTID, ILIQANNO, ILIQMESE, ILIQGRUPPO) VALUES "
                        "(2, 10001, 2025, 3, 2)"));
  }
  void TearDown() override {
    delete module;
    AppDemoYearTest::TearDown();
  }
  // A payment line: settlement, withholding type, charge, then the columns.
  static void Linea(int liq, int rige, int carico, const QString &colonne, const QString &valori) {
    static int r = 10, v = 10;
    const int liqr = Scalar(QStringLiteral("SELECT ILIQRID FROM TLIQR_LIQUIDRIT WHERE ILIQID = %1 AND IRIGEID = %2 "
                                           "AND ILIQRCARICO = %3")
                                .arg(liq)
                                .arg(rige)
                                .arg(carico))
                         .toInt();
    int id = liqr;
    if (!id) {
      id = r++;
      Exec(QStringLiteral("INSERT INTO TLIQR_LIQUIDRIT (ILIQRID, ILIQID, IRIGEID, ILIQRCARICO) VALUES (%1, %2, %3, %4)")
               .arg(id)
               .arg(liq)
               .arg(rige)
               .arg(carico));
    }
    Exec(QStringLiteral("INSERT INTO TLIQV_LIQUIDVERS (ILIQVID, ILIQRID, %1) VALUES (%2, %3, %4)")
             .arg(colonne)
             .arg(v++)
             .arg(id)
             .arg(valori));
  }
  static QStringList Rows(TZqClientDataSet *ds, const QStringList &fields) {
    QStringList out;
    for (ds->First(); !ds->Eof(); ds->Next()) {
      QStringList f;
      for (const QString &n : fields)
        f << ds->FieldByName(n)->AsString();
      out << f.join(QLatin1Char(' '));
    }
    return out;
  }
  TdmZunPlusVersa *module = nullptr;
};

TEST_F(RiepilogoTest, InpdapFoldsOverItsMonthsOtherPaymentsStayApart) {
  const QString inpdap = QStringLiteral("ILIQVSEZIONEF24, FLIQVIMPORTO, SLIVQCAUSCONTR, SLIQVALTRO, SLIVQPROVINCIA, "
                                        "SLIQVDAMESE, SLIQVDAANNO, SLIQVAMESE, SLIQVAANNO");
  Linea(1, 2, 1, inpdap, QStringLiteral("6, 100, 'P101', '0003', 'BO', '03', '2025', '03', '2025'"));
  Linea(1, 2, 1, inpdap, QStringLiteral("6, 40, 'P101', '0003', 'BO', '01', '2025', '01', '2025'"));
  const QString erario =
      QStringLiteral("ILIQVSEZIONEF24, FLIQVIMPORTO, SLIQVCODICETRIBUTO, SLIQVRATAREGIONE, SLIQVANNO");
  Linea(1, 7, 0, erario, QStringLiteral("1, 250, '1001', '3', '2025'"));
  Linea(2, 7, 0, erario, QStringLiteral("1, 250, '1001', '3', '2025'"));
  const QString inps = QStringLiteral("ILIQVSEZIONEF24, FLIQVIMPORTO, SLIVQCAUSCONTR, SLIQVMATRICOLA");
  Linea(1, 3, 0, inps, QStringLiteral("2, 1234.50, 'DM10', '3799915872'"));
  Linea(2, 3, 0, inps, QStringLiteral("2, 1234.49, 'DM10', '1111111111'"));
  Linea(1, 8, 0, QStringLiteral("ILIQVSEZIONEF24, FLIQVIMPORTO, SLIQVCODICETRIBUTO, SLIVQCODENTE"),
        QStringLiteral("4, 30, '3848', 'A944'"));
  module->BuildRiepilogo();
  EXPECT_EQ(
      Rows(module->Versa(), {"IRIGEID", "CODICE_TRIBUTO", "DA_MESE", "A_MESE", "IMPORTO", "IMPORTO_INT", "COMUNE"}),
      (QStringList{"2  01 03 140  ", "3    1234.5 1235 ", "3    1234.49 1234 ", "7 1001   250  ", "7 1001   250  ",
                   "8 3848   30  Bologna"}));
  EXPECT_EQ(Rows(module->TotRit(), {"IRIGEID", "IMPORTO"}), (QStringList{"2 140", "3 2468.99", "7 500", "8 30"}));

  // A period across two years is refused with a message.
  Linea(1, 2, 1, inpdap, QStringLiteral("6, 10, 'P101', '0003', 'BO', '12', '2024', '01', '2025'"));
  EXPECT_THROW(module->BuildRiepilogo(), EMevCalcola);
}

TEST_F(RiepilogoTest, The770FoldsMunicipalSurchargesOfOneDay) {
  Exec(QStringLiteral("INSERT INTO TF24T_TESTAF24 (IF24TID, LF24TNOANNOIMPOSTA, IF24TSTATO, DF24TVERSAMENTO) VALUES "
                      "(1, 0, 2, '2025-04-16')"));
  const QString cols = QStringLiteral("IF24RID, IF24TID, IF24RSEZIONEF24, SF24RCODICETRIBUTO, SF24RRATAREGIONE, "
                                      "SF24RANNO, SF24RCODENTE, SF24RCODREGIONE, FF24RDEBITO");
  const QStringList rows = {
      QStringLiteral("1, 1, 4, '3848', '3', '2025', 'A944', NULL, 30"),
      QStringLiteral("2, 1, 4, '3848', '3', '2025', 'F257', NULL, 12"),
      QStringLiteral("3, 1, 1, '1001', '3', '2025', NULL, NULL, 500"),
      QStringLiteral("4, 1, 3, '3802', '3', '2025', NULL, '06', 40"),
      QStringLiteral("5, 1, 1, '1001', '3', '2024', NULL, NULL, 999"),
      QStringLiteral("6, 1, 3, '3858', '3', '2025', NULL, '06', 85"),
  };
  for (const QString &r : rows)
    Exec(QStringLiteral("INSERT INTO TF24R_RIGHEF24 (%1) VALUES (%2)").arg(cols, r));
  module->BuildRiepilogo770(2025);
  // The payments of 2024 stay out; IRAP, in the regions' section of the form, is
  // no withholding: a section of its own.
  EXPECT_EQ(Rows(module->Versa770(), {"ID", "CODICE_SEZIONE", "CODICE_TRIBUTO", "MESE", "IMPORTO"}),
            (QStringList{"1 IRAP 3858 3 85", "2 ST 1001 3 500", "3 ST 3802 3 40", "4 SV 3848 3 42"}));
  EXPECT_EQ(Rows(module->Versa770SVDett(), {"ID_VERSA", "CODICE_ENTE", "IMPORTO"}),
            (QStringList{"4 A944 30", "4 F257 12"}));
  // The first two rows fold as well.
  Exec(QStringLiteral("DELETE FROM TF24R_RIGHEF24 WHERE IF24RSEZIONEF24 <> 4"));
  module->BuildRiepilogo770(2025);
  EXPECT_EQ(Rows(module->Versa770(), {"ID", "CODICE_SEZIONE", "IMPORTO"}), QStringList{"1 SV 42"});

  // Printed with its municipalities.
  TdmZqRptFR rpt(nullptr, qqoZqGlobConn);
  ASSERT_GT(rpt.ImportReports(QStringLiteral(PAVENO_BINARY_DIR "/etc/zun/zun_Report.xml"), true), 0);
  rpt.AddReportModule(module);
  module->xrfF24770->ShowSelectForm = false;
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("r.pdf"));
  EXPECT_EQ(rpt.ExportReportToPdf(29016, pdf), 1);
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  ASSERT_TRUE(p.waitForFinished(30000));
  const QString text = QString::fromUtf8(p.readAllStandardOutput());
  EXPECT_TRUE(text.contains(QStringLiteral("Comune F257"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("42,00"))) << text.toStdString();
}

TEST_F(RiepilogoTest, TheSummaryPrints) {
  const QString erario =
      QStringLiteral("ILIQVSEZIONEF24, FLIQVIMPORTO, SLIQVCODICETRIBUTO, SLIQVRATAREGIONE, SLIQVANNO");
  Linea(1, 7, 0, erario, QStringLiteral("1, 1234.5, '1001', '3', '2025'"));
  Linea(1, 7, 0, erario, QStringLiteral("1, 100, '1002', '3', '2025'"));
  module->BuildRiepilogo();
  TdmZqRptFR rpt(nullptr, qqoZqGlobConn);
  ASSERT_GT(rpt.ImportReports(QStringLiteral(PAVENO_BINARY_DIR "/etc/zun/zun_Report.xml"), true), 0);
  rpt.AddReportModule(module);
  module->xrfVersa->ShowSelectForm = false;
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("r.pdf"));
  EXPECT_EQ(rpt.ExportReportToPdf(29009, pdf), 1);
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  ASSERT_TRUE(p.waitForFinished(30000));
  const QString text = QString::fromUtf8(p.readAllStandardOutput());
  EXPECT_TRUE(text.contains(QStringLiteral("Riepilogo versamenti"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("1.234,50"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Totale IRPEF: 1.334,50"))) << text.toStdString();
}

TEST_F(RiepilogoTest, The770DialogNamesTheFormKind) {
  EXPECT_EQ(TfmZunPlusF24770(true).windowTitle(), QStringLiteral("Riepilogo dati F24EP per 770"));
  EXPECT_EQ(TfmZunPlusF24770(false).windowTitle(), QStringLiteral("Riepilogo dati F24 per 770"));
}

} // namespace
