#pragma once
// One month of the demo school walked through both programs as the office
// walks it, every step fed by the step before through its own path:
//
//   the accessory variations of March typed in their window, the March salary
//   of a teacher and of a supply teacher and the April compensation of a
//   collaborator typed in the salary-data page; the payslip runs that compute
//   and register them (read back as PDF text); the bank lists that date the
//   registrations; the companion program's settlement of each month, its F24
//   form and the telematic file of the form.
//
// The figures the test expects are the table below, worked out by hand from the
// rules of 2025 and the rates seeded in db/seed; the reconciliation follows the
// money from the payslips to the settlement lines, to the F24 rows and to the
// file's totals, to the cent. No row between two steps is written by the test.
#include "AppTest.h"
#include "MevMVers.h"
#include "PavenoTest.h"
#include "RisposteF24.h"
#include "RptTestSupport.h"
#include "TestMoney.h"
#include "ZqCurrency.h"
#include "ZqDBGrid.h"
#include "ZqDataSet.h"
#include "ZqDataSetModel.h"
#include "ZqDataSource.h"
#include "ZqMessages.h"
#include "ZqParams.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqRptData.h"
#include "ZqRptFR.h"
#include "ZunFAComGrid.h"
#include "ZunFPlusQovGrid.h"
#include "ZunTest.h"
#include "zunF24FileTele.h"
#include "zunF24RFileTele.h"
#include "zunF24Stampa.h"
#include "zunFAggVert.h"
#include "zunFMultiSelect.h"
#include "zunFPlusVersaSel.h"
#include "zunFVarAcc.h"
#include "zunMCedolini.h"
#include "zunMParams.h"
#include "zunMPlusCorvalis.h"
#include "zunMPlusF24.h"
#include "zunMPlusF24EP.h"
#include "zunMPlusVersa.h"
#include "zunMPlusVersaBase.h"
#include "zunMRptRiepiloghi.h"
#include "zunRAcomGrid.h"
#include "zunRAggVert.h"
#include "zunRAstiDip.h"
#include "zunRPlusQovGrid.h"
#include "zunRVacrAcc.h"
#include "zunRVarmAcc.h"
#include "zunUCalcoliAnno.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

// The text of every page of a PDF file (the report tests' helper; its header
// would print QStrings a second time).
namespace rpttest {
QStringList PdfPages(const QString &fileName);
}

namespace mese {

using paveno::test::Money;

// ---------------------------------------------------------------------------
// The month by hand. Rates of 2025 as seeded (seed/accessory.sql,
// seed/basic_pay.sql, seed/irpef_brackets.sql, seed/tax_credits.sql,
// seed/collaborators_inps.sql); every amount rounded half up to the cent line
// by line, as each withholding line is.
//
// Contributions of State school staff: State pension (CTPS, ex INPDAP, P101)
// 8.80 % employee, 24.20 % employer; Fondo credito (P909) 0.35 % employee;
// Opera di previdenza (TFS, P708) of tenured staff on basic pay only, on 80 %
// of salary and IIS: 2.50 % employee, 7.10 % employer; INPS of fixed-term staff
// (NASpI and training, DM10) 1.61 % employer; IRAP 8.50 % employer.
//
// Accessory pay is taxed at the person's highest rate, without tax credits or
// surcharges, and no tax-wedge cut (employees' basic pay only).
//
// Basic pay: IRPEF by the brackets of 2025 (23 % to 28,000, 35 % to 50,000,
// 43 % beyond) divided by the 12 payments of the year; the yearly income for
// credits and cut is the month's taxable x 13 (12 payments and the 13th). Tax
// credits of employment (TUIR art. 13 c. 1 as in force for 2025) weighted by the
// 31 calendar days of March over 365, and so the extra 65.00 of TUIR art. 13
// c. 1.1 (income 25,000-35,000) and the extra deduction of L. 207/2024 art. 1
// c. 6 (1,000.00 for income 20,000-32,000), which the law weighs by the period
// of work in the year as well. The cut of
// L. 207/2024 art. 1 c. 4 (income up to 20,000: 7.1 / 5.3 / 4.8 %, band by the
// yearly income) is paid on the payment's own income, tax free, and recovered
// by the school as an F24 credit in the Erario section, tax code 1704 (Agenzia
// delle Entrate, ris. 31 gennaio 2025 n. 9/E), month and year of payment: the
// settlement carries it as a negative line, the form as a credit. Regional
// and municipal surcharges: the demo school has no adjustment of 2024, so no
// balance or advance falls due in March; they are withheld at the year-end
// adjustment.
//
// Collaborator (co.co.co.): Gestione Separata 35.03 % (33.72 % + 1.31 %
// DIS-COLL, INPS circ. 27/2025), one third withheld, two thirds borne by the
// school; IRPEF at the record's rate 23 % on the compensation less her third;
// IRAP 8.50 %.
//
// Temporary substitute: nine payments a year project her income (no 13th
// month), each paid on the month's brackets (the year's / 12). The trattamento
// integrativo (DL 3/2020 art. 1, as amended by L. 234/2021: 1,200 a year for
// incomes up to 15,000 whose tax exceeds the employment credit less its 75
// euro increment) is paid with the pay by the days of the payment, tax free,
// and recovered by the school as an F24 credit in the Erario section, tax code
// 1701 (Agenzia delle Entrate, ris. 26 giugno 2020 n. 35/E), month and year of
// payment. Her INPS (1.61 % employer) is above the daily minimum (57.32 x the
// 26 working days of March = 1,490.32). Her salary data of March are typed by
// the main test over the demo school's demonstration figures: the tests that
// register the demo school's typed month see the rest of the table without her.
// ---------------------------------------------------------------------------

struct Riga {
  const char *cognome;
  int acom;
  int cot;
  int mese;
  const char *lordo;
  // employee share: State pension, Fondo credito, Opera di previdenza
  const char *inpdap, *credito, *opera;
  // INPS (Gestione Separata for the collaborator), employee and employer
  const char *inpsDip, *inpsAmm;
  const char *imponibile; // IRPEF taxable
  const char *irpefLorda, *detrazioni, *irpef;
  const char *cuneo; // tax-wedge cut paid with the pay
  const char *netto;
  // employer: State pension, Opera di previdenza, IRAP
  const char *inpdapAmm, *operaAmm, *irap;
  const char *trattInt = "0"; // trattamento integrativo paid with the pay
};

constexpr int kFis = 101;
constexpr int kOreAggiuntive = 102;
constexpr int kStipendio = 10001;
constexpr int kCollaborazioni = 1900001; // the demo school's own type of collaborators
constexpr int kVoceA01 = 1000200;        // the demo school's default budget item
constexpr int kFisAta = 1000201;         // sub-account "FIS ATA"

constexpr int kCristiani = 1000014; // ATA, tenured, highest rate 23 %
constexpr int kFabbri = 1000015;    // ATA, tenured, highest rate 23 %
constexpr int kZanardi = 1000006;   // teacher, tenured, highest rate 35 %
constexpr int kFerraresi = 1000001; // teacher, tenured
constexpr int kSarti = 1000009;     // supply teacher to 30 June (fixed term)
constexpr int kBellini = 1000024;   // temporary substitute to 31 March
constexpr int kValentini = 1000028; // collaborator
constexpr int kCarli = 1000029;     // collaborator holding a direct pension (Gestione Separata 24 %)

const Riga kTabella[] = {
    // FIS 800.00: pension 8.80 % = 70.40, credit 0.35 % = 2.80; taxable 800 - 73.20 =
    // 726.80; IRPEF 23 % = 167.164 -> 167.16; net 800 - 70.40 - 2.80 - 167.16 = 559.64.
    // Employer 24.20 % = 193.60, IRAP 68.00.
    {"CRISTIANI", kCristiani, kFis, 3, "800.00", "70.40", "2.80", "0", "0", "0", "726.80", "167.16", "0", "167.16", "0",
     "559.64", "193.60", "0", "68.00"},
    // FIS 450.00: 39.60, 1.575 -> 1.58; taxable 408.82; IRPEF 94.0286 -> 94.03;
    // net 450 - 39.60 - 1.58 - 94.03 = 314.79. Employer 108.90, IRAP 38.25.
    {"FABBRI", kFabbri, kFis, 3, "450.00", "39.60", "1.58", "0", "0", "0", "408.82", "94.03", "0", "94.03", "0",
     "314.79", "108.90", "0", "38.25"},
    // Extra teaching hours: 10 h x 35.00 = 350.00: 30.80, 1.225 -> 1.23; taxable
    // 317.97; IRPEF 35 % = 111.2895 -> 111.29; net 350 - 30.80 - 1.23 - 111.29 =
    // 206.68. Employer 84.70, IRAP 29.75.
    {"ZANARDI", kZanardi, kOreAggiuntive, 3, "350.00", "30.80", "1.23", "0", "0", "0", "317.97", "111.29", "0",
     "111.29", "0", "206.68", "84.70", "0", "29.75"},
    // Salary 1,950.00 + IIS 550.00 = 2,500.00. Pension 220.00, credit 8.75, TFS 2.50 %
    // of 2,000.00 = 50.00; taxable 2,500 - 278.75 = 2,221.25. Yearly income 2,221.25 x 13
    // = 28,876.25. IRPEF: 2,221.25 is within the first bracket of the month
    // (28,000 / 12 = 2,333.33): 23 % = 510.8875 -> 510.89. Credits: employment 1,910 x
    // (50,000 - 28,876.25) / 22,000 = 1,833.93 a year, x 31 / 365 = 155.76; extra 65.00
    // + 1,000.00 = 1,065.00 x 31 / 365 = 90.45; 246.21 in all. IRPEF 510.89 - 246.21 =
    // 264.68. No cut (income above 20,000). Net 2,221.25 - 264.68 = 1,956.57.
    // Employer: 605.00, TFS 7.10 % of 2,000.00 = 142.00, IRAP 212.50.
    {"FERRARESI", kFerraresi, kStipendio, 3, "2500.00", "220.00", "8.75", "50.00", "0", "0", "2221.25", "510.89",
     "246.21", "264.68", "0", "1956.57", "605.00", "142.00", "212.50"},
    // Salary 1,250.00 + IIS 400.00 = 1,650.00. Pension 145.20, credit 5.775 -> 5.78;
    // INPS 1.61 % employer = 26.565 -> 26.57; taxable 1,650 - 150.98 = 1,499.02. Yearly
    // income 1,499.02 x 13 = 19,487.26. IRPEF 23 % = 344.7746 -> 344.77. Employment
    // credit 1,910 + 1,190 x (28,000 - 19,487.26) / 13,000 = 2,689.24 a year, x 31 / 365
    // = 228.40; no extra 65.00 nor extra deduction (income below 25,000 and 20,000).
    // IRPEF 344.77 - 228.40 = 116.37. Cut: band 4.8 % (15,000-20,000) on the payment's
    // own income 1,499.02 = 71.95296 -> 71.95. Net 1,499.02 - 116.37 + 71.95 = 1,454.60.
    // Employer 399.30, IRAP 140.25.
    {"SARTI", kSarti, kStipendio, 3, "1650.00", "145.20", "5.78", "0", "0", "26.57", "1499.02", "344.77", "228.40",
     "116.37", "71.95", "1454.60", "399.30", "0", "140.25"},
    // Temporary substitute to 31 March: salary 1,200.00 + IIS 400.00 = 1,600.00. Pension
    // 140.80, credit 5.60; INPS 1.61 % employer = 25.76; taxable 1,600 - 146.40 =
    // 1,453.60. Yearly income 1,453.60 x 9 = 13,082.40. IRPEF on the month's first bracket
    // (2,333.33) 23 % = 334.328 -> 334.33. Employment credit 1,955 (income up to 15,000) x
    // 31 / 365 = 166.04; IRPEF 334.33 - 166.04 = 168.29. Trattamento integrativo: 334.33
    // exceeds 166.04 - 75 x 31 / 365 (6.37), income within 15,000: 1,200 x 31 / 365 =
    // 101.917 -> 101.92. Cut: band 5.3 % (8,500-15,000) of 1,453.60 = 77.0408 -> 77.04.
    // Net 1,453.60 - 168.29 + 101.92 + 77.04 = 1,464.27. Employer 387.20, IRAP 136.00.
    {"BELLINI", kBellini, kStipendio, 3,        "1600.00", "140.80",  "5.60",   "0", "0",      "25.76",
     "1453.60", "334.33", "166.04",   "168.29", "77.04",   "1464.27", "387.20", "0", "136.00", "101.92"},
    // Collaboration of April 1,200.00: Gestione Separata 35.03 % = 420.36, her third
    // 140.12, the school's 280.24; taxable 1,059.88; IRPEF 23 % = 243.7724 -> 243.77;
    // net 1,200 - 140.12 - 243.77 = 816.11; IRAP 102.00.
    {"VALENTINI", kValentini, kCollaborazioni, 4, "1200.00", "0", "0", "0", "140.12", "280.24", "1059.88", "243.77",
     "0", "243.77", "0", "816.11", "0", "0", "102.00"},
};

// One settlement line, merged over the settlements of a month of one kind of
// compensation (1 basic pay, 2 collaborators, 3 accessory pay): withholding
// kind, charge (1 employee, 2 employer, 0 the whole), F24 section, tax or
// causal code, amount.
struct Versamento {
  int tipo, rige, carico, sezione;
  const char *codice;
  const char *importo;
};

// March, accessory pay (FIS and extra hours): IRAP 68.00 + 38.25 + 29.75 = 136.00
// (region 06, Emilia-Romagna); pension 70.40 + 39.60 + 30.80 = 140.80 employee,
// 193.60 + 108.90 + 84.70 = 387.20 employer; Fondo credito 2.80 + 1.58 + 1.23 = 5.61;
// IRPEF at the highest rate 167.16 + 94.03 + 111.29 = 372.48, tax code 1001 and
// paid as IRPEF (withholding 7): only the self-employed's withholding (1040) may
// be kept apart, and the demo school has none.
// March, basic pay: IRAP 212.50 + 140.25 + 136.00 = 488.75; pension 220.00 + 145.20
// + 140.80 = 506.00 employee, 605.00 + 399.30 + 387.20 = 1,391.50 employer; INPS
// 26.57 + 25.76 = 52.33 (the school does not round INPS at the settlement); TFS
// 50.00 employee and 142.00 employer, each as the payslip charged it; Fondo credito
// 8.75 + 5.78 + 5.60 = 20.13; IRPEF by brackets 264.68 + 116.37 + 168.29 = 549.34;
// the substitute's trattamento integrativo 101.92 recovered (1701); the cuts of the
// supply teacher and of the substitute 71.95 + 77.04 = 148.99 recovered (1704).
const Versamento kVersamentiMarzo[] = {
    {1, 1, 0, 3, "3858", "488.75"},  {1, 2, 1, 6, "P101", "506.00"}, {1, 2, 2, 6, "P101", "1391.50"},
    {1, 3, 0, 2, "DM10", "52.33"},   {1, 5, 1, 6, "P708", "50.00"},  {1, 5, 2, 6, "P708", "142.00"},
    {1, 6, 1, 6, "P909", "20.13"},   {1, 7, 0, 1, "1001", "549.34"}, {1, 7, 0, 1, "1701", "-101.92"},
    {1, 7, 0, 1, "1704", "-148.99"}, {3, 1, 0, 3, "3858", "136.00"}, {3, 2, 1, 6, "P101", "140.80"},
    {3, 2, 2, 6, "P101", "387.20"},  {3, 6, 1, 6, "P909", "5.61"},   {3, 7, 0, 1, "1001", "372.48"},
};
// April: the collaborator. Gestione Separata 140.12 + 280.24 = 420.36 on one line.
const Versamento kVersamentiAprile[] = {
    {2, 1, 0, 3, "3858", "102.00"},
    {2, 3, 0, 2, "CXX", "420.36"},
    {2, 7, 0, 1, "1001", "243.77"},
};

// The rows of the F24 form of March, the two kinds merged by code: code, debit,
// credit. IRPEF 549.34 + 372.48 = 921.82; IRAP 488.75 + 136.00 = 624.75; pension
// 506.00 + 1,391.50 + 140.80 + 387.20 = 2,425.50; TFS 50.00 + 142.00 = 192.00; Fondo
// credito 20.13 + 5.61 = 25.74. INPS 26.57 + 25.76 = 52.33: the demo school leaves
// "Arrotondamento INPS" unticked, and the form pays the cents the payslips withheld.
// The trattamento integrativo paid, 101.92 (1701), and the cuts paid, 71.95 +
// 77.04 = 148.99 (1704), are the form's credits.
struct RigaF24 {
  int sezione;
  const char *codice;
  const char *debito, *credito;
};
const RigaF24 kF24Marzo[] = {
    {1, "1001", "921.82", "0"}, {1, "1701", "0", "101.92"},  {1, "1704", "0", "148.99"}, {2, "DM10", "52.33", "0"},
    {3, "3858", "624.75", "0"}, {6, "P101", "2425.50", "0"}, {6, "P708", "192.00", "0"}, {6, "P909", "25.74", "0"},
};
// Debits 921.82 + 52.33 + 624.75 + 2,425.50 + 192.00 + 25.74 = 4,242.14 = the
// settlement's withholdings, no rounding line; credits 101.92 + 148.99 = 250.91;
// balance 3,991.23, the settlement's lines added with their signs. By section:
// Erario 921.82 less 250.91, INPS 52.33, Regioni 624.75, other pension bodies
// 2,425.50 + 192.00 + 25.74 = 2,643.24.
const char *const kF24MarzoSaldo = "3991.23";

inline Currency Eur(const char *text) {
  return Money(text);
}

// "1.954,87", as the payslips and the lists print amounts.
inline QString It(const Currency &c) {
  return QLocale(QLocale::Italian, QLocale::Italy).toString(c.toString(2).toDouble(), 'f', 2);
}

using paveno::test::RisposteF24;

class MeseScuola : public ZunStartedTest {
protected:
  void SetUp() override {
    ZunStartedTest::SetUp();
    if (HasFatalFailure())
      return;
    zunRegisterMultiSelectForms();
    rpt = std::make_unique<TdmZqRptFR>();
    rpt->AddReportModule(dmZunCedolini);
    rpt->AddReportModule(dmzunRptRiepiloghi);
    for (int id : {11000, 11120}) {
      ASSERT_TRUE(rpttest::WriteSourceLayout(*rpt, id));
    }
    // The F24 and F24 EP layouts beside the program, the folder of the F24 program.
    for (const QString &tipo : {QStringLiteral("F24"), QStringLiteral("F24EP")}) {
      const QDir src(QStringLiteral(PAVENO_BINARY_DIR "/etc/zun/") + tipo);
      QDir().mkpath(Etc() + QLatin1Char('/') + tipo);
      for (const QString &f : src.entryList({QStringLiteral("*.XML")}, QDir::Files))
        ASSERT_TRUE(QFile::copy(src.filePath(f), Etc() + QLatin1Char('/') + tipo + QLatin1Char('/') + f));
    }
    cartellaF24 = Root() + QStringLiteral("/F24Temp");
    QDir().mkpath(cartellaF24);
    messaggi = zqSetMessageHandler([this](const TZqMessageRequest &r) {
      domande << r.text;
      // A question is answered Yes, anything else acknowledged.
      const bool domanda = (r.buttons & mbYes) || (r.flags & 0xF) == MB_YESNO || (r.flags & 0xF) == MB_YESNOCANCEL;
      return domanda ? IDYES : IDOK;
    });
  }
  void TearDown() override {
    zqSetMessageHandler(messaggi);
    TdmZunPlusF24::SetDialoghi(nullptr);
    TdmZunPlusF24::SetOggi(QDate());
    TdmMevVers::SetDialogoParametri(nullptr);
    if (dmZunCedolini) {
      dmZunCedolini->ChiediParametri = nullptr;
      dmZunCedolini->ChiediParametriRiepLul = nullptr;
    }
    if (dmzunRptRiepiloghi)
      dmzunRptRiepiloghi->ChiediElenchiBanche = nullptr;
    rpt.reset();
    modulo.reset();
    vers.reset();
    zunUnregisterMultiSelectForms();
    ZunStartedTest::TearDown();
  }

  // The demo school's March goes: the test types it itself. The collaborator's
  // compensation of April stays as the demo school has it (its April variation);
  // the fee typed in the salary-data page is tried by a test of its own.
  void SenzaVariazioniDemo() {
    Exec(QStringLiteral("DELETE FROM TVACR_VARCOMPRIGHE WHERE IVARMID IN (SELECT IVARMID FROM TVARM_VARIAZIONI "
                        "WHERE IACOMID <> %1)")
             .arg(kValentini));
    Exec(QStringLiteral("DELETE FROM TVARM_VARIAZIONI WHERE IACOMID <> %1").arg(kValentini));
    Exec(QStringLiteral("DELETE FROM TASTR_ANASTIPRIGHE WHERE IASTIID IN (SELECT IASTIID FROM TASTI_ANASTIPENDI "
                        "WHERE IACOMID IN (%1, %2))")
             .arg(kFerraresi)
             .arg(kSarti));
  }

  // The registration of a row of the table: "gross/net".
  static QString Registrata(const Riga &r) {
    TZqQuery q;
    q.SetSQL(QStringLiteral("SELECT FREGSTOTALELORDO, FREGSTOTALENETTO FROM TREGS_REGISTROSTIP WHERE IACOMID = :ACOM "
                            "AND IMESID = :MESE AND ICOTID = :COT"));
    q.SetParam(QStringLiteral("ACOM"), r.acom);
    q.SetParam(QStringLiteral("MESE"), r.mese);
    q.SetParam(QStringLiteral("COT"), r.cot);
    q.Exec();
    QStringList out;
    while (q.Next())
      out << Currency::fromVariant(q.Value(0)).toString(2) + QLatin1Char('/') +
                 Currency::fromVariant(q.Value(1)).toString(2);
    return out.join(QLatin1Char(' '));
  }

  // ---- entry, as the office types it

  // "Variazioni" of accessory pay: a new variation of March with its
  // defaults, then the amount of one item row.
  // An ATA member's school fund goes on the sub-account "FIS ATA", which the
  // office picks in place of the type's default "FIS docenti".
  void VariazioneAccessoria(int acom, int cot, int voce, const std::function<void(TZqClientDataSet *)> &digita,
                            int sottoconto = 0) {
    TfmZunVarAcc w;
    w.IACOMID = acom;
    w.ICOTID = cot;
    w.Mese = 3;
    w.Descrizione = QStringLiteral("Compensi accessori");
    w.ShowDipendente();
    w.Apri();
    TZqQueryCollection *testata = w.frzunVarmAcc->MainDataSet();
    ASSERT_EQ(testata->State(), TZqDataSetState::Insert) << acom;
    // The defaults of the year: the school's default budget item.
    EXPECT_EQ(testata->FieldByName(QStringLiteral("IVPROID"))->AsInteger(), kVoceA01) << acom;
    if (sottoconto > 0)
      testata->FieldByName(QStringLiteral("ISCNTID"))->SetAsInteger(sottoconto);
    w.frzunVarmAcc->DataSource()->Post();
    TZqQueryCollection *voci = w.frzunVacrAcc->MainDataSet();
    ASSERT_TRUE(voci->Locate(QStringLiteral("ICOMRID"), voce)) << acom << " " << voce;
    w.frzunVacrAcc->DataSource()->Edit();
    digita(voci);
    w.frzunVacrAcc->DataSource()->Post();
  }

  // "Dati retributivi", page "Stipendiali": the amounts of one month, each in
  // the column of its item.
  void DatiStipendiali(int acom, int mese, const QList<QPair<int, const char *>> &importi) {
    DipendenteCorrente = acom;
    TfmZunAComGrid w;
    w.show();
    ASSERT_EQ(w.Lista()->CurrentId(), acom);
    ASSERT_TRUE(w.ShowPagina(QStringLiteral("&Stipendiali")));
    TfrZunAstiDip *p = w.Stipendiali();
    p->HelpCCNL()->setChecked(false); // the amounts are typed, not taken from the agreement's table
    TZqQueryCollection *ds = p->MainDataSet();
    ASSERT_TRUE(ds->Locate(QStringLiteral("MES_IMESID"), mese)) << acom;
    ds->Edit();
    for (const auto &[voce, importo] : importi) {
      TZqField *campo = nullptr;
      for (int n = 1; n <= p->Colonne(); ++n)
        if (ds->FieldByName(TZunAiutoCCNL::Campo(QStringLiteral("ICOMRID"), n))->AsInteger() == voce)
          campo = ds->FieldByName(TZunAiutoCCNL::Campo(QStringLiteral("FASTRIMPORTO"), n));
      ASSERT_TRUE(campo && campo->Def().visible) << "no column for item " << voce;
      p->EnterColumn(campo->FieldName());
      campo->SetAsCurrency(Eur(importo));
    }
    p->MainSource()->Post();
    DipendenteCorrente = 0;
  }

  // "Imposta tipo supplenza per rilevazione oneri": the office marks a
  // registration with its kind of supply in the grid, picking the kind from
  // the cell's list with the keys; "Ok" closes the window. False when the
  // registration or the list was not there.
  static bool TipoSupplenza(TfmzunAggVert *w, int regs, const QString &tipo) {
    TZqDBGrid &grid = *w->Frame()->Grid();
    TZqQueryCollection &rows = *w->Frame()->MainDataSet();
    bool marcata = false;
    if (rows.Locate(QStringLiteral("IREGSID"), regs)) {
      // The cell opened with a key shows the list of kinds; Enter takes the one chosen.
      const QModelIndex cella =
          grid.model()->index(rows.Model()->CurrentRow(), grid.ColumnOfField(QStringLiteral("IREGSSUPPLMAT")));
      grid.setFocus();
      grid.setCurrentIndex(cella);
      QTest::keyClicks(&grid, QStringLiteral("S"));
      if (auto *lista = grid.viewport()->findChild<QComboBox *>()) {
        lista->setCurrentIndex(lista->findText(tipo));
        QTest::keyClick(lista, Qt::Key_Return);
        QCoreApplication::processEvents(); // the view takes the choice from its event queue
        marcata = true;
      }
    }
    w->buOk->click();
    return marcata;
  }

  // ---- the payslip run in execution: compute, register, print

  // Runs report 11000 for the kind, type and month, the people chosen in the
  // selection window; the text of each page.
  QStringList Cedolini(int tipo, int cot, int mese, const QList<int> &persone, int report = 11000) {
    dmZunCedolini->ChiediParametri = [=](TdmZunCedolini &m) {
      TZqClientDataSet &p = *m.cdsParametri;
      p.FieldByName(QStringLiteral("ICOTFONDAMENTALE"))->SetAsInteger(tipo);
      p.FieldByName(QStringLiteral("ICOTID"))->SetAsInteger(cot);
      p.FieldByName(QStringLiteral("IMESID"))->SetAsInteger(mese);
      p.FieldByName(QStringLiteral("ITIPOESECUZIONE"))->SetAsInteger(0);
      p.FieldByName(QStringLiteral("RISTAMPA"))->SetAsBoolean(false);
      p.FieldByName(QStringLiteral("IREGSGRUPPO"))->SetAsInteger(1);
      p.FieldByName(QStringLiteral("ICALID"))->SetAsInteger(tipo == 2 ? 6 : 0);
      // The budget item the wizard proposes for salaries and collaborators
      // (accessory pay books each variation's own).
      if (tipo != 3)
        p.FieldByName(QStringLiteral("IVPROID"))->SetAsInteger(CalcolaAnnoCorrente->GetProgettoDefault());
      return QStringLiteral("Calcolo cedolini");
    };
    QObject scope;
    QTimer::singleShot(0, &scope, [persone] {
      for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *sel = qobject_cast<TfmzunMultiSelect *>(w); sel && sel->isVisible()) {
          sel->ClearBookmarks();
          TZqClientDataSet *list = sel->List();
          for (int r = 0; r < list->RecordCount(); ++r) {
            list->SetRecNo(r + 1);
            if (persone.contains(list->FieldByName(QStringLiteral("IACOMID"))->AsInteger()))
              sel->MarkRow(r);
          }
          sel->OkButton()->click();
        }
    });
    const QString pdf = Root() + QStringLiteral("/cedolini_%1_%2_%3.pdf").arg(cot).arg(mese).arg(report);
    const int pagine = rpt->ExportReportToPdf(report, pdf);
    EXPECT_GT(pagine, 0) << cot << " " << domande.join(QStringLiteral(" | ")).toStdString();
    return pagine > 0 ? rpttest::PdfPages(pdf) : QStringList();
  }

  // ---- the bank list, dated: the payment date of each registration

  QString ElencoBanca(int tipo, int cot, int mese, const QDate &pagamento) {
    dmzunRptRiepiloghi->ChiediElenchiBanche = [=](TZqClientDataSet &p) {
      p.FieldByName(QStringLiteral("ICOTFONDAMENTALE"))->SetAsInteger(tipo);
      p.FieldByName(QStringLiteral("ICOTID"))->SetAsInteger(cot);
      p.FieldByName(QStringLiteral("IMESID"))->SetAsInteger(mese);
      p.FieldByName(QStringLiteral("IREGSGRUPPO"))->SetAsInteger(1);
      p.FieldByName(QStringLiteral("Aggregazione"))->SetAsInteger(1); // one list
      p.FieldByName(QStringLiteral("PER_PROGETTO"))->SetAsBoolean(false);
      p.FieldByName(QStringLiteral("LSTAMPACFBANCA"))->SetAsBoolean(false);
      p.FieldByName(QStringLiteral("ILOCID"))->SetAsInteger(0);
      p.FieldByName(QStringLiteral("ITIPOESECUZIONE"))->SetAsInteger(0);
      p.FieldByName(QStringLiteral("Data_Pagamento"))->SetAsDate(pagamento);
      return true;
    };
    QObject scope;
    QTimer::singleShot(0, &scope, [] {
      for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *sel = qobject_cast<TfmzunMultiSelect *>(w); sel && sel->isVisible())
          sel->OkButton()->click();
    });
    const QString pdf = Root() + QStringLiteral("/banca_%1_%2.pdf").arg(cot).arg(mese);
    const int pagine = rpt->ExportReportToPdf(11120, pdf);
    EXPECT_GT(pagine, 0) << cot;
    return pagine > 0 ? rpttest::PdfPages(pdf).join(QLatin1Char('\n')) : QString();
  }

  // ---- the companion program: settlement of a month, F24 form and file

  void Liquidazione(int mese) {
    // The companion program's modules live as long as the program does.
    if (!vers) {
      vers = std::make_unique<TdmMevVers>(nullptr);
      modulo = std::make_unique<TdmZunPlusVersaBase>(nullptr);
    }
    xgvmGlobalVar()->SetParams(QStringLiteral("ZQUP_DwgId"), 1000000);
    TdmMevVers::SetDialogoParametri([](int, bool &, bool &, bool &) { return true; });
    modulo->InitParametri();
    // Proposed: the first month registered and not settled yet.
    TfmZunPlusVersaSel dlg(modulo.get(), false);
    EXPECT_EQ(dlg.cbMesiDa->currentData().toInt(), mese);
    ASSERT_TRUE(dlg.OkButton()->isEnabled()) << "nothing to settle in " << mese;
    dlg.OkButton()->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted) << domande.join(QStringLiteral(" | ")).toStdString();
  }

  // "rige carico sezione codice importo" of the payment lines of a month's
  // settlements, merged by kind, charge and code.
  static QStringList Versamenti(int mese) {
    TZqQuery q;
    q.SetSQL(QStringLiteral(
        "SELECT C.ICOTFONDAMENTALE, R.IRIGEID, R.ILIQRCARICO, V.ILIQVSEZIONEF24, "
        "COALESCE(V.SLIQVCODICETRIBUTO, V.SLIVQCAUSCONTR), SUM(V.FLIQVIMPORTO) FROM TLIQV_LIQUIDVERS V "
        "JOIN TLIQR_LIQUIDRIT R ON R.ILIQRID = V.ILIQRID JOIN TLIQ_LIQUIDAZIONI L ON L.ILIQID = R.ILIQID "
        "JOIN TCOT_TIPOCOMP C ON C.ICOTID = L.ICOTID WHERE L.ILIQANNO = 2025 AND L.ILIQMESE = :MESE "
        "GROUP BY 1, 2, 3, 4, 5 ORDER BY 1, 2, 3, 4, 5"));
    q.SetParam(QStringLiteral("MESE"), mese);
    q.Exec();
    QStringList out;
    while (q.Next())
      out << QStringLiteral("%1 %2 %3 %4 %5 %6")
                 .arg(q.Value(0).toInt())
                 .arg(q.Value(1).toInt())
                 .arg(q.Value(2).toInt())
                 .arg(q.Value(3).toInt())
                 .arg(q.Value(4).toString().trimmed(), Currency::fromVariant(q.Value(5)).toString(2));
    return out;
  }

  int NuovoF24(int mese, int tipo = TdmZunPlusF24::TipoF24) {
    risposte.mese = mese;
    TdmZunPlusF24::SetDialoghi(&risposte);
    // The office prepares the form a week before the deadline: the payment
    // date and the file name still take the due date, the 16th.
    TdmZunPlusF24::SetOggi(QDate(2025, mese + 1, 9));
    int id = 0;
    EXPECT_TRUE(TdmZunPlusF24::Esegui(tipo, TdmZunPlusF24::OpNuovoModello, id))
        << domande.join(QStringLiteral(" | ")).toStdString();
    return id;
  }

  // "sezione codice debito credito" of a form's rows, merged by section and
  // code over the pages.
  static QStringList RigheF24(int id) {
    TZqQuery q;
    q.SetSQL(QStringLiteral("SELECT IF24RSEZIONEF24, COALESCE(SF24RCODICETRIBUTO, SF24RCAUSCONTR), "
                            "SUM(COALESCE(FF24RDEBITO, 0)), SUM(COALESCE(FF24RCREDITO, 0)) FROM TF24R_RIGHEF24 "
                            "WHERE IF24TID = :ID GROUP BY 1, 2 ORDER BY 1, 2"));
    q.SetParam(QStringLiteral("ID"), id);
    q.Exec();
    QStringList out;
    while (q.Next())
      out << QStringLiteral("%1 %2 %3 %4")
                 .arg(q.Value(0).toInt())
                 .arg(q.Value(1).toString().trimmed(), Currency::fromVariant(q.Value(2)).toString(2),
                      Currency::fromVariant(q.Value(3)).toString(2));
    return out;
  }

  // The telematic file of the form, through the operation of the management
  // window; its lines without the line ends.
  QStringList FileTelematico(int id) {
    Exec(QStringLiteral("UPDATE TPACO_PARCOMPENSI SET SPACOF24DIR = '%1' WHERE IANFID = 56").arg(cartellaF24));
    dmZunParams->LoadAnno(56);
    int form = id;
    EXPECT_TRUE(TdmZunPlusF24::Esegui(TdmZunPlusF24::TipoF24, TdmZunPlusF24::OpFileTelematico, form))
        << domande.join(QStringLiteral(" | ")).toStdString();
    const QString titolo =
        Scalar(QStringLiteral("SELECT SF24TITOLO FROM TF24T_TESTAF24 WHERE IF24TID = %1").arg(id)).toString();
    QFile f(cartellaF24 + QLatin1Char('/') + titolo + QStringLiteral(".T24"));
    if (!f.open(QIODevice::ReadOnly)) {
      ADD_FAILURE() << "no file " << f.fileName().toStdString();
      return {};
    }
    QStringList linee = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
    if (!linee.isEmpty() && linee.last().isEmpty())
      linee.removeLast();
    return linee;
  }

  // "Esportazione per Corvalis" of March, as the office drives its window once
  // the month is settled and its F24 EP form gives the treasury account: one
  // stored file per settlement (the school fund, the salaries), read back,
  // written to the folder and deleted. Each net paid is the table's, each
  // file's withholdings what the settlement holds for it.
  //
  // The school fund: IRAP 68.00 + 38.25 = 106.25, pension 70.40 + 39.60 =
  // 110.00 employee and 193.60 + 108.90 = 302.50 employer, Fondo credito 2.80 +
  // 1.58 = 4.38, IRPEF 167.16 + 94.03 = 261.19: 784.32. The salaries: IRAP
  // 212.50 + 140.25 = 352.75, pension 220.00 + 145.20 = 365.20 and 605.00 +
  // 399.30 = 1,004.30, INPS 26.57, TFS 50.00 + 142.00 = 192.00, Fondo credito
  // 8.75 + 5.78 = 14.53, IRPEF 264.68 + 116.37 = 381.05, less the recovered cut
  // 71.95: 2,264.45. Together the 3,048.77 settled.
  void EsportazioneCorvalisDiMarzo() {
    TdmZunPlusCorvalis::SetOggi(QDate(2025, 4, 16));
    TfmZunPlusQovGrid finestra;
    finestra.show();
    TfrZunQovGrid *fr = finestra.frZunQovGrid;
    TZqClientDataSet *elenco = fr->MainDataSet();
    ASSERT_EQ(elenco->RecordCount(), 0);
    {
      // The selection dialog of the month, confirmed as proposed.
      QTimer ok;
      QPointer<QWidget> cliccato;
      QObject::connect(&ok, &QTimer::timeout, [&cliccato] {
        auto *dlg = qobject_cast<TfmZunPlusVersaSel *>(QApplication::activeModalWidget());
        if (dlg && dlg != cliccato && dlg->OkButton()->isEnabled()) {
          cliccato = dlg;
          QMetaObject::invokeMethod(
              dlg, [dlg] { dlg->OkButton()->click(); }, Qt::QueuedConnection);
        }
      });
      ok.start(50);
      fr->acNuovaEsportazione->trigger();
    }
    ASSERT_EQ(elenco->RecordCount(), 2) << domande.join(QStringLiteral(" | ")).toStdString();

    struct File {
      const char *stem, *testa;
      QList<QPair<int, const char *>> netti; // person, net of the table
      const char *ritenute;
    };
    const File attesi[] = {
        {"A01_2025_3_1_FIS",
         "TESTA|BIL|FIS|A1|COMP|3|2025|2025_A01_101_3_1",
         {{kCristiani, "559.64"}, {kFabbri, "314.79"}},
         "784.32"},
        {"A01_2025_3_1_Stipendio",
         "TESTA|BIL|Stipendio|A1|COMP|3|2025|2025_A01_10001_3_1",
         {{kFerraresi, "1956.57"}, {kSarti, "1454.60"}},
         "2264.45"},
    };
    for (const File &f : attesi) {
      SCOPED_TRACE(f.stem);
      // Read back as stored.
      TZqQuery q;
      q.SetSQL(QStringLiteral("SELECT ILIQID, BQOVFILE, IQOVSTATO FROM TQOV_LIQUIDAZIONI WHERE SQOVNOMEFILE = :STEM"));
      q.SetParam(QStringLiteral("STEM"), QString::fromLatin1(f.stem));
      q.Exec();
      ASSERT_TRUE(q.Next());
      const int liq = q.Value(0).toInt();
      EXPECT_EQ(q.Value(2).toInt(), 0);
      QStringList righe = q.Value(1).toString().split(QStringLiteral("\r\n"));
      ASSERT_EQ(righe.takeLast(), QString());
      ASSERT_FALSE(righe.isEmpty());
      EXPECT_EQ(righe.takeFirst(), QString::fromLatin1(f.testa));
      Currency ritenute;
      QStringList benef;
      for (const QString &r : righe) {
        const QStringList campi = r.split(QLatin1Char('|'));
        if (campi[0] == QLatin1String("BENEF")) {
          ASSERT_EQ(campi.size(), 12) << r.toStdString();
          // The FIS sub-accounts' chart code U.1.01.01.01.004; the salaries' own sub-account has none.
          EXPECT_EQ(campi[1], f.netti.first().first == kCristiani ? QStringLiteral("1.1.1") : QStringLiteral("0.0.0"));
          benef << campi[3] + QLatin1Char(' ') + campi[11];
        } else {
          ASSERT_EQ(campi.size(), 15) << r.toStdString();
          EXPECT_TRUE(QStringList({"PREV", "FISC", "ONERI"}).contains(campi[0])) << r.toStdString();
          EXPECT_EQ(campi[8], QStringLiteral("F24EP"));
          EXPECT_EQ(campi[9], QString::fromLatin1(TdmZunPlusF24EP::IbanDefault));
          ritenute += Currency::parse(campi[11]);
        }
      }
      QStringList attesiBenef;
      for (const auto &[acom, netto] : f.netti) {
        const QString nome = Scalar(QStringLiteral("SELECT TRIM(A.SANACOGNOME) || ' ' || TRIM(A.SANANOME) FROM "
                                                   "TACOM_COMPENSI C JOIN TANAPER_PERSONALE P ON P.IANAPERID = "
                                                   "C.IANAPERID JOIN TANA_ANAGRAFICHE A ON A.IANAID = P.IANAID "
                                                   "WHERE C.IACOMID = %1")
                                        .arg(acom))
                                 .toString();
        attesiBenef << nome + QLatin1Char(' ') + TdmZunPlusCorvalis::FormattaImporto(Eur(netto));
      }
      EXPECT_EQ(benef, attesiBenef);
      EXPECT_EQ(ritenute, Eur(f.ritenute));

      // "Esporta file": the file holds what was stored.
      ASSERT_TRUE(elenco->Locate(QStringLiteral("ILIQID"), liq));
      fr->acEsportaFile->trigger();
      QFile file(TdmZunPlusCorvalis::Cartella() + QLatin1Char('/') + QString::fromLatin1(f.stem) +
                 QStringLiteral(".txt"));
      ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
      EXPECT_EQ(QString::fromUtf8(file.readAll()), q.Value(1).toString());
      ASSERT_TRUE(elenco->Locate(QStringLiteral("ILIQID"), liq));
      EXPECT_EQ(elenco->FieldByName(QStringLiteral("IQOVSTATO"))->AsInteger(), 1);
    }
    // Deleted in the window, after its question: the month can be exported again.
    while (!elenco->IsEmpty()) {
      const int prima = elenco->RecordCount();
      elenco->First();
      fr->Action(QStringLiteral("acDelete"))->trigger();
      ASSERT_EQ(elenco->RecordCount(), prima - 1);
    }
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TQOV_LIQUIDAZIONI")).toInt(), 0);
    EXPECT_TRUE(domande.contains(
        QStringLiteral("ATTENZIONE: La lquidazione è già satta esportata. Si conferma la cancellazione ?")));
    TdmZunPlusCorvalis::SetOggi(QDate());
  }

  // A field of a record, 1-based as the record layout of the file counts.
  static QString Campo(const QString &record, int pos, int len) { return record.mid(pos - 1, len); }
  // An amount of a V record: 15 digits in cents.
  static Currency Centesimi(const QString &record, int pos) {
    return Currency::fromRaw(Campo(record, pos, 15).toLongLong() * 100);
  }

  // The page of a payslip run that names the person.
  static QString Pagina(const QStringList &pagine, const char *cognome) {
    for (const QString &p : pagine)
      if (p.contains(QString::fromLatin1(cognome)))
        return p;
    return QString();
  }

  std::unique_ptr<TdmZqRptFR> rpt;
  std::unique_ptr<TdmMevVers> vers;
  std::unique_ptr<TdmZunPlusVersaBase> modulo;
  RisposteF24 risposte;
  QString cartellaF24;
  QStringList domande;
  TZqMessageHandler messaggi;
};

} // namespace mese
