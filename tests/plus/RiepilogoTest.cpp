// The payment summary and the 770 summary of months registered by the pay
// modules and settled by the companion program's run, the 770 from the F24
// form the F24 operation made of them: which rows fold, which stay apart, and
// the prints.
#include "AppTest.h"
#include "LiquidazioneMese.h"
#include "MevCExcept.h"
#include "RisposteF24.h"
#include "ZqConnection.h"
#include "ZqDataSet.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqRptFR.h"
#include "zunFPlusF24770.h"
#include "zunFPlusMain.h"
#include "zunMPlusF24.h"
#include "zunMPlusVersa.h"

#include <QDate>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <ostream>

#include "QStringPrinter.h"

namespace {

using namespace registro;

constexpr int kFerraresi = 1000001; // tenured teacher
constexpr int kGualandi = 1000002;  // temporary substitute
constexpr int kRinaldi = 1000003;   // tenured teacher, Emilia-Romagna, resident in Modena (F257)
constexpr int kCavazza = 1000005;   // tenured teacher, resident in Imola (E289)

// January to April 2025 registered by the pay modules and settled for group 1,
// worked by hand with the rates of 2025 (pension 8.80 % employee and 24.20 %
// school, Fondo credito 0.35 %, TFS 2.50 % and 7.10 % on 80 % of basic pay,
// INPS of fixed-term staff 1.61 % on the school, IRAP 8.50 %; accessory pay
// taxed at the highest rate, 43 % here):
//   January, FIS of FERRARESI 500.00: pension 44.00 and 121.00, Fondo credito
//     1.75, IRAP 42.50, IRPEF (500.00 - 45.75) x 43 % = 195.3275 -> 195.33.
//   March, FIS of FERRARESI 1,000.00: pension 88.00 and 242.00, Fondo credito
//     3.50, IRAP 85.00, IRPEF (1,000.00 - 91.50) x 43 % = 390.655 -> 390.66; and
//     of GUALANDI 500.00: as January's, and INPS 500.00 x 1.61 % = 8.05. The
//     settlement: IRAP 127.50, IRPEF 585.99, INPS 8.05 (DM10).
//   April, salary 2,000.00 of RINALDI and CAVAZZA, each adjusted in the month on
//     a previous employer's certificate (the figures of the summaries' April,
//     RiepiloghiDipendentiTest): pension 176.00 and 484.00, TFS 40.00 and
//     113.60, Fondo credito 7.00, IRAP 170.00 each; IRPEF of the month 132.68
//     each, adjustments 307.32 and 107.32: 680.00; regional surcharge by the
//     adjustments, both in Emilia-Romagna (2025: 1.33 % to 15,000, 1.93 % to
//     28,000, 2.93 % to 50,000, 3.33 % beyond): RINALDI 428.00, CAVAZZA on
//     50,000.00 199.50 + 250.90 + 644.60 = 1,095.00 less the 500.00 paid =
//     595.00, together 1,023.00 (one region, one line); municipal 80.00
//     (Modena) and 50.00 (Imola).
class RiepilogoTest : public AppDemoYearTest {
protected:
  void SetUp() override {
    AppDemoYearTest::SetUp();
    if (HasFatalFailure())
      return;
    SvuotaRegistro();
    Exec(QStringLiteral("DELETE FROM TLIQR_LIQUIDRIT"));
    Exec(QStringLiteral("DELETE FROM TLIQ_LIQUIDAZIONI"));
    ScuolaDaLiquidare();
    Persona(kFerraresi, 1, 43);
    Persona(kGualandi, 8, 43);
    for (int acom : {kRinaldi, kCavazza})
      Persona(acom, 1, 43);
    Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET FACOMADDIRPEFCOM = 0.8 WHERE IACOMID IN (%1, %2)")
             .arg(kRinaldi)
             .arg(kCavazza));
    Registro reg;
    Variazione(kFerraresi, kFis, 1, {{1, "500"}});
    reg.Accessori(kFerraresi, kFis, 1);
    Variazione(kFerraresi, kFis, 3, {{1, "1000"}});
    Variazione(kGualandi, kFis, 3, {{1, "500"}});
    reg.Accessori(kFerraresi, kFis, 3);
    reg.Accessori(kGualandi, kFis, 3);
    const DatorePrecedente rinaldi{"58223", "18000", "1000", "400"};
    const DatorePrecedente cavazza{"48223", "13900", "500", "350"};
    Registro::Stipendio(kRinaldi, 4, {{kStipendio, "2000"}}, true, 1, false, {}, 2025, false, 0, &rinaldi);
    Registro::Stipendio(kCavazza, 4, {{kStipendio, "2000"}}, true, 1, false, {}, 2025, false, 0, &cavazza);
    Liquida(kFis, 3, 1);
    Liquida(kFis, 3, 3);
    Liquida(kStipendio, 1, 4);

    module = new TdmZunPlusVersa(nullptr);
    module->InitParametri();
    TZqClientDataSet *p = module->Parametri();
    p->FieldByName(QStringLiteral("IMESID_DA"))->SetAsInteger(1);
    p->FieldByName(QStringLiteral("IMESID_A"))->SetAsInteger(4);
    p->FieldByName(QStringLiteral("MOSTRA_PERIODI"))->SetAsBoolean(true);
    for (const char *f : {"CO_FONDAMENTALI", "CO_ACCESSORI", "CO_COCOCO"})
      p->FieldByName(QString::fromLatin1(f))->SetAsBoolean(true);
    for (const char *f : {"ICOTID", "GRUPPO", "IVPROID"})
      p->FieldByName(QString::fromLatin1(f))->SetAsInteger(0);
  }
  void TearDown() override {
    delete module;
    AppDemoYearTest::TearDown();
  }
  // The F24 form of April's settlements made by the F24 operation; its id.
  static int F24DiAprile() {
    // From the settlements, those of April, every payment line, the payment date typed in the header.
    paveno::test::RisposteF24 risposte;
    risposte.mese = 4;
    risposte.versamento = QDate(2025, 5, 16);
    TdmZunPlusF24::SetDialoghi(&risposte);
    TdmZunPlusF24::SetOggi(QDate(2025, 5, 10));
    ModoF24EP = false;
    int id = 0;
    TZqMessageScript script;
    const bool fatto = TdmZunPlusF24::Esegui(TdmZunPlusF24::TipoF24, TdmZunPlusF24::OpNuovoModello, id);
    TdmZunPlusF24::SetDialoghi(nullptr);
    TdmZunPlusF24::SetOggi(QDate());
    return fatto ? id : 0;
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
  static QString Pdf(TdmZunPlusVersa *module, int report) {
    TdmZqRptFR rpt(nullptr, qqoZqGlobConn);
    if (rpt.ImportReports(QStringLiteral(PAVENO_BINARY_DIR "/etc/zun/zun_Report.xml"), true) <= 0)
      return QString();
    rpt.AddReportModule(module);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("r.pdf"));
    if (rpt.ExportReportToPdf(report, pdf) < 1)
      return QString();
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
  }
  TdmZunPlusVersa *module = nullptr;
};

// The pension payments (P101 of both charges, 0003) fold over January to April
// into one row: 44.00 + 121.00 + 88.00 + 242.00 + 44.00 + 121.00 + 2 x (176.00 +
// 484.00) = 1,980.00, and so Fondo credito 1.75 + 3.50 + 1.75 + 2 x 7.00 =
// 21.00; TFS only in April, 2 x (40.00 + 113.60) = 307.20. Every other line
// keeps its settlement's row: IRAP 42.50, 127.50 and 340.00; IRPEF 195.33,
// 585.99 and 680.00; INPS 8.05, paid as 8 in whole euros; the surcharges by
// the adjustments, each municipality with its name.
TEST_F(RiepilogoTest, InpdapFoldsOverItsMonthsOtherPaymentsStayApart) {
  module->BuildRiepilogo();
  QStringList righe = Rows(module->Versa(), {"IRIGEID", "CODICE_TRIBUTO", "CAUSALE", "DA_MESE", "A_MESE", "IMPORTO",
                                             "IMPORTO_INT", "COMUNE"});
  righe.sort();
  EXPECT_EQ(righe, (QStringList{"1 3858    127.5  ", "1 3858    340  ", "1 3858    42.5  ", "10 3802    1023  ",
                                "2  P101 01 04 1980  ", "3  DM10 03 03 8.05 8 ", "5  P708 04 04 307.2  ",
                                "6  P909 01 04 21  ", "7 1001    195.33  ", "7 1001    585.99  ", "7 1001    680  ",
                                "8 3848    50  Imola", "8 3848    80  Modena"}));
  EXPECT_EQ(Rows(module->TotRit(), {"IRIGEID", "IMPORTO"}),
            (QStringList{"1 510", "2 1980", "3 8.05", "5 307.2", "6 21", "7 1461.32", "8 130", "10 1023"}));

  // Written: a pension period across two years, which no settlement makes and
  // only a line stored by hand could, is refused with a message.
  const int liqr = Scalar(QStringLiteral("SELECT MIN(ILIQRID) FROM TLIQR_LIQUIDRIT WHERE IRIGEID = 2")).toInt();
  Exec(QStringLiteral("INSERT INTO TLIQV_LIQUIDVERS (ILIQVID, ILIQRID, ILIQVSEZIONEF24, FLIQVIMPORTO, SLIVQCAUSCONTR, "
                      "SLIQVALTRO, SLIVQPROVINCIA, SLIQVDAMESE, SLIQVDAANNO, SLIQVAMESE, SLIQVAANNO) VALUES (5000001, "
                      "%1, 6, 10, 'P101', '0003', 'BO', '12', '2024', '01', '2025')")
           .arg(liqr));
  EXPECT_THROW(module->BuildRiepilogo(), EMevCalcola);
}

// Report 29009 of the same months: each row as the summary above gives it,
// and the totals of IRPEF, 195.33 + 585.99 + 680.00 = 1,461.32, and of the
// pension line.
TEST_F(RiepilogoTest, TheSummaryPrints) {
  module->BuildRiepilogo();
  module->xrfVersa->ShowSelectForm = false;
  const QString text = Pdf(module, 29009);
  ASSERT_FALSE(text.isEmpty());
  // Each printed row: code, region, body or municipality, reason, INPS number,
  // instalment, year, period, amount.
  QStringList stampate;
  const QRegularExpression importo(QStringLiteral("\\d,\\d\\d$"));
  for (const QString &riga : text.split(QLatin1Char('\n')))
    if (riga.startsWith(QLatin1Char(' ')) && !riga.contains(QStringLiteral("Totale")) &&
        !riga.contains(QStringLiteral("Pagina")) && importo.match(riga.trimmed()).hasMatch())
      stampate << riga.simplified();
  EXPECT_EQ(stampate, (QStringList{"3858 06 1 2025 // 42,50", "3858 06 3 2025 // 127,50", "3858 06 4 2025 // 340,00",
                                   "0003 BO P101 01/2025 04/2025 1.980,00", "DM10 1300 3799915873 03/2025 03/2025 8,05",
                                   "0003 BO P708 04/2025 04/2025 307,20", "0003 BO P909 01/2025 04/2025 21,00",
                                   "1001 1 2025 // 195,33", "1001 3 2025 // 585,99", "1001 4 2025 // 680,00",
                                   "3848 E289 Imola 4 2025 // 50,00", "3848 F257 Modena 4 2025 // 80,00",
                                   "3802 06 4 2025 // 1.023,00"}))
      << text.toStdString();
  for (const char *s : {"Riepilogo versamenti", "Totale IRPEF: 1.461,32", "Totale INPDAP: 1.980,00"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s;
}

// The 770 of 2025 from April's F24, paid 16 May: IRPEF 680.00 (1001) and the
// regional surcharge 1,023.00 (3802) under ST; IRAP 340.00 (3858) apart; the
// municipal surcharge of both municipalities, one day, month and code, folded
// into one SV row of 130.00 with each municipality beside it: Imola (E289)
// 50.00, Modena (F257) 80.00.
TEST_F(RiepilogoTest, The770FoldsMunicipalSurchargesOfOneDay) {
  const int f24 = F24DiAprile();
  ASSERT_GT(f24, 0);
  module->BuildRiepilogo770(2025);
  QStringList righe = Rows(module->Versa770(), {"CODICE_SEZIONE", "CODICE_TRIBUTO", "MESE", "IMPORTO"});
  EXPECT_EQ(righe, (QStringList{"IRAP 3858 4 340", "ST 1001 4 680", "ST 3802 4 1023", "SV 3848 4 130"}));
  ASSERT_TRUE(module->Versa770()->Locate(QStringLiteral("CODICE_SEZIONE"), QStringLiteral("SV")));
  const QString sv = module->Versa770()->FieldByName(QStringLiteral("ID"))->AsString();
  EXPECT_EQ(Rows(module->Versa770SVDett(), {"ID_VERSA", "CODICE_ENTE", "IMPORTO"}),
            (QStringList{sv + QStringLiteral(" E289 50"), sv + QStringLiteral(" F257 80")}));

  // Printed, by code and month, with its municipalities.
  module->xrfF24770->ShowSelectForm = false;
  const QString text = Pdf(module, 29016);
  ASSERT_FALSE(text.isEmpty());
  // "section date year month code region amount" of each row, the municipalities under theirs.
  QStringList stampate;
  for (const QString &riga : text.split(QLatin1Char('\n')))
    if ((riga.startsWith(QStringLiteral("IRAP ")) || riga.startsWith(QStringLiteral("ST ")) ||
         riga.startsWith(QStringLiteral("SV ")) || riga.trimmed().startsWith(QStringLiteral("Comune "))) &&
        !riga.contains(QStringLiteral(" - ")))
      stampate << riga.simplified();
  EXPECT_EQ(stampate, (QStringList{"IRAP 16/05/2025 2025 4 3858 06 340,00", "ST 16/05/2025 2025 4 1001 680,00",
                                   "ST 16/05/2025 2025 4 3802 06 1.023,00", "SV 16/05/2025 2025 4 3848 130,00",
                                   "Comune E289 50,00", "Comune F257 80,00"}))
      << text.toStdString();
}

// The dialog alone: no month needed.
using Riepilogo770Dialog = AppDemoYearTest;

TEST_F(Riepilogo770Dialog, NamesTheFormKind) {
  EXPECT_EQ(TfmZunPlusF24770(true).windowTitle(), QStringLiteral("Riepilogo dati F24EP per 770"));
  EXPECT_EQ(TfmZunPlusF24770(false).windowTitle(), QStringLiteral("Riepilogo dati F24 per 770"));
}

} // namespace
