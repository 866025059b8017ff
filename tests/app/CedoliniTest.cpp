// The payslip run on the demo school: the stored payslip format, the line
// rules, accessory pay simulated then executed (the database compared), the
// reprint giving the same text, each employee built once however often the
// report passes, a failing employee left out with the previous registration
// intact, a basic-pay run refused before it writes, and collaborators
// numbered in the Libro Unico del Lavoro without gaps.
#include "AppTest.h"
#include "MevCExcept.h"
#include "MevUCalcoliSql.h"
#include "PavenoTest.h"
#include "RptTestSupport.h"
#include "ZqConnection.h"
#include "ZqDataSet.h"
#include "ZqDataSource.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqRptFR.h"
#include "ZqTransaction.h"
#include "ZqWait.h"
#include "ZunFAComGrid.h"
#include "ZunUUtil.h"
#include "mevUUtil.h"
#include "zunCCCNL.h"
#include "zunCDialoghiCalcolo.h"
#include "zunCLogAzioni.h"
#include "zunFImpServizi.h"
#include "zunFMultiSelect.h"
#include "zunMAccCalcola.h"
#include "zunMCedolini.h"
#include "zunMCollCalcola.h"
#include "zunMFondCalcola.h"
#include "zunMImpServizi.h"
#include "zunMLulInail.h"
#include "zunRAcomGrid.h"
#include "zunRAstiDip.h"
#include "zunUCalcoliColl.h"
#include "zunURptRiepiloghi.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <stdexcept>

namespace cedolini_test {

namespace {

// The action log as the tests read it.
class LogProva : public TzunLogAzioni {
public:
  void SetActionCode(const QString &code) override { codes << code; }
  bool Write(const QString &description, const QString &) override {
    entries << description;
    return true;
  }
  QStringList codes, entries;
};

constexpr int kFis = 101; // seeded accessory type of 2025 (item 1, advance item 2)
constexpr int kMario = 1000001;
constexpr int kLuisa = 1000002;

QString S(const char *s) {
  return QString::fromUtf8(s);
}

// The choice of people of a payslip run, shown: null when none is.
TfmzunMultiSelect *SceltaAperta() {
  for (QWidget *w : QApplication::topLevelWidgets())
    if (auto *sel = qobject_cast<TfmzunMultiSelect *>(w); sel && sel->isVisible())
      return sel;
  return nullptr;
}

// Marks the people given in the choice and presses OK, as the office does.
void ScegliEConferma(TfmzunMultiSelect *sel, const QList<int> &ids) {
  TZqClientDataSet *list = sel->List();
  for (int r = 0; r < list->RecordCount(); ++r) {
    list->SetRecNo(r + 1);
    if (ids.contains(list->FieldByName(QStringLiteral("IACOMID"))->AsInteger()))
      sel->MarkRow(r);
  }
  sel->OkButton()->click();
}

class Cedolini : public AppDemoYearTest {
protected:
  void SetUp() override {
    AppDemoYearTest::SetUp();
    if (HasFatalFailure())
      return;
    zunRegisterMultiSelectForms();
    // Each test brings the month's variations and LUL parameters it needs.
    for (const char *table : {"TVACR_VARCOMPRIGHE", "TVARM_VARIAZIONI", "TLUP_PARAMLUL"})
      Exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
    previousLog = zunSetLogAzioni(&log);
    acc = new TdmZunAccCalcola();
    coll = new TdmZunCollCalcola();
    module = new TdmZunCedolini();
    rpt = new TdmZqRptFR();
    rpt->AddReportModule(module);
    ASSERT_TRUE(rpttest::WriteSourceLayout(*rpt, 11000));
    module->ChiediParametri = [this](TdmZunCedolini &m) {
      TZqClientDataSet &p = *m.cdsParametri;
      p.FieldByName(QStringLiteral("ICOTFONDAMENTALE"))->SetAsInteger(kind);
      p.FieldByName(QStringLiteral("ICOTID"))->SetAsInteger(cot);
      p.FieldByName(QStringLiteral("IMESID"))->SetAsInteger(3);
      p.FieldByName(QStringLiteral("ITIPOESECUZIONE"))->SetAsInteger(simulation ? 1 : 0);
      p.FieldByName(QStringLiteral("RISTAMPA"))->SetAsBoolean(reprint);
      p.FieldByName(QStringLiteral("IREGSGRUPPO"))->SetAsInteger(1);
      // Collaborators are chosen by their category, fixed by the wizard.
      p.FieldByName(QStringLiteral("ICALID"))->SetAsInteger(kind == 2 ? 6 : 0);
      return QStringLiteral("Calcolo cedolini: Fondo di istituto di Marzo");
    };
    pdf = m_root.filePath(QStringLiteral("cedolini.pdf"));
  }
  void TearDown() override {
    delete rpt;
    delete module;
    delete coll;
    delete acc;
    TdmZunCedolini::CalcoloFond = nullptr;
    zunSetLogAzioni(previousLog);
    zunUnregisterMultiSelectForms();
    AppDemoYearTest::TearDown();
  }

  // A demo payroll record made a tenured teacher (IRPEF at 43 %), with an accessory variation of March.
  void Variazione(int varm, int acom, std::initializer_list<std::tuple<int, const char *, int>> items) {
    Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET ITNOID = 1, FACOMALIQUOTAMAX = 43, FACOMINPS = 0, FACOMIRAP = 8.5, "
                        "FACOMINAIL = 0, IACOMSOGGENPALS = 0, FACOMIMPINPSALTRI = 0, IACOMSCAINPDAP = 0 "
                        "WHERE IACOMID = %1")
             .arg(acom));
    Exec(QStringLiteral("INSERT INTO TVARM_VARIAZIONI (IVARMID, IACOMID, IANFID, IMESID, ICOTID, IVARMGIORNI, "
                        "IVARMRIRPID, LVARMCHIUSURA, LVARMPARTTIME, LVARMSPLITPAY, LVARMMODMANUALE, LVARMPREPARATA, "
                        "FVARMTOTALELORDO, FVARMTOTALENETTO) VALUES (%1, %2, 56, 3, %3, 0, 3, 0, 0, 0, 0, 0, 1, 1)")
             .arg(varm)
             .arg(acom)
             .arg(kFis));
    static int next = 4100000;
    for (const auto &[item, gross, advance] : items)
      Exec(QStringLiteral("INSERT INTO TVACR_VARCOMPRIGHE (IVACRID, IVARMID, ICOMRID, IVACRUSERCODE, FVACRLORDO, "
                          "FVACRIMPONIBILE, LVACRASSOGGETTATO, LVACRACCONTO, IVACRORE) VALUES (%1, %2, %3, %3, %4, "
                          "%4, 1, %5, 150)")
               .arg(++next)
               .arg(varm)
               .arg(item)
               .arg(QString::fromLatin1(gross))
               .arg(advance));
  }
  // Runs report 11000 to the PDF, confirming the employee choice with everybody.
  int Run() {
    QTimer::singleShot(0, [] {
      for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *sel = qobject_cast<TfmzunMultiSelect *>(w); sel && sel->isVisible())
          sel->OkButton()->click();
    });
    return rpt->ExportReportToPdf(11000, pdf);
  }
  // The whole accessory side of the database, to compare before and after.
  QString Stato() {
    QStringList out;
    for (const char *sql :
         {"SELECT COUNT(*) FROM TREGS_REGISTROSTIP", "SELECT COUNT(*) FROM TCED_CEDOLINI",
          "SELECT COUNT(*) FROM TVARR_VARRITENUTE", "SELECT COALESCE(SUM(FVARMTOTALENETTO), 0) FROM TVARM_VARIAZIONI",
          "SELECT COUNT(*) FROM TVACR_VARCOMPRIGHE", "SELECT COUNT(*) FROM TLUL_LIBROUNICO"})
      out << Scalar(QString::fromLatin1(sql)).toString();
    return out.join(QLatin1Char('|'));
  }
  int Count(const QString &sql) { return Scalar(sql).toInt(); }

  LogProva log;
  TzunLogAzioni *previousLog = nullptr;
  TdmZunAccCalcola *acc = nullptr;
  TdmZunCollCalcola *coll = nullptr;
  TdmZunCedolini *module = nullptr;
  TdmZqRptFR *rpt = nullptr;
  QString pdf;
  int kind = 3, cot = kFis;
  bool simulation = false, reprint = false;
};

// ---- the record: its fields are the format of the stored payslips

TEST_F(Cedolini, TheRecordKeepsItsStoredFieldOrderAndRoundTripsAsAPacket) {
  TZqClientDataSet ds;
  TdmZunCedolini::DefineCedolino(ds);
  ASSERT_EQ(ds.FieldCount(), 271);
  const struct {
    int index;
    const char *name;
    TZqFieldType type;
  } spots[] = {{0, "IACOMID", TZqFieldType::Integer},          {1, "Es_Fin", TZqFieldType::String},
               {32, "SABTINDIRIZZO", TZqFieldType::String},    {33, "Cod_01", TZqFieldType::String},
               {57, "Descrizione_01", TZqFieldType::String},   {81, "Competenze_01", TZqFieldType::Currency},
               {128, "Trattenute_24", TZqFieldType::Currency}, {129, "DescrizionePA_01", TZqFieldType::String},
               {169, "TotaleLordo", TZqFieldType::Currency},   {198, "Note", TZqFieldType::Memo},
               {243, "Simulazione", TZqFieldType::Boolean},    {265, "ORA_STAMPA", TZqFieldType::DateTime},
               {270, "INPS_POS", TZqFieldType::String}};
  for (const auto &s : spots) {
    SCOPED_TRACE(s.name);
    EXPECT_EQ(ds.Fields(s.index)->FieldName(), QString::fromLatin1(s.name));
    EXPECT_EQ(ds.Fields(s.index)->DataType(), s.type);
  }
  EXPECT_EQ(ds.FieldDefs()[5].displayLabel, QStringLiteral("Codice_Fiscale_Istituto"));
  EXPECT_EQ(ds.FieldDefs()[ds.FieldIndex(QStringLiteral("SCOTLDESC"))].size, 120);
  ds.Append();
  ds.FieldByName(QStringLiteral("IACOMID"))->SetAsInteger(7);
  ds.FieldByName(QStringLiteral("Descrizione_24"))->SetAsString(S("Indennità"));
  ds.FieldByName(QStringLiteral("Trattenute_24"))->SetAsCurrency(Currency::parse(QStringLiteral("12.34")));
  ds.Post();
  TZqClientDataSet back;
  back.LoadFromBytes(ds.SaveToBytes());
  EXPECT_EQ(back.FieldByName(QStringLiteral("Descrizione_24"))->AsString(), S("Indennità"));
  EXPECT_EQ(back.FieldByName(QStringLiteral("Trattenute_24"))->AsCurrency(), Currency::parse(QStringLiteral("12.34")));
  EXPECT_TRUE(back.FieldByName(QStringLiteral("NR_LUL"))->IsNull());
}

// ---- line rules

class Righe : public Cedolini {
protected:
  void SetUp() override {
    Cedolini::SetUp();
    if (HasFatalFailure())
      return;
    module->CreaCedolino();
    module->cdsCedolino->Append();
    module->cdsParametri->Close();
    module->cdsParametri->ClearFieldDefs();
    module->cdsParametri->AddFieldDef(QStringLiteral("ICOTID"), TZqFieldType::Integer);
    module->cdsParametri->CreateDataSet();
    module->cdsParametri->Append();
    module->cdsParametri->FieldByName(QStringLiteral("ICOTID"))->SetAsInteger(kFis);
    // The run's own descriptions: no database look-up for these items.
    TZqClientDataSet &vadr = *module->cdsVadr;
    vadr.Close();
    vadr.ClearFieldDefs();
    vadr.AddFieldDef(QStringLiteral("ICOMRID"), TZqFieldType::Integer);
    vadr.AddFieldDef(QStringLiteral("SVADRLDESC"), TZqFieldType::String, 50);
    vadr.CreateDataSet();
    for (int item : {1, 2, 3, 10069}) {
      vadr.Append();
      vadr.FieldByName(QStringLiteral("ICOMRID"))->SetAsInteger(item);
      vadr.FieldByName(QStringLiteral("SVADRLDESC"))->SetAsString(QStringLiteral("Voce %1").arg(item));
      vadr.Post();
    }
  }
  std::unique_ptr<TZqClientDataSet> Voci(std::initializer_list<std::tuple<int, const char *, int, double, int>> rows) {
    auto ds = std::make_unique<TZqClientDataSet>();
    ds->AddFieldDef(QStringLiteral("ICOMRID"), TZqFieldType::Integer);
    ds->AddFieldDef(QStringLiteral("FVACRLORDO"), TZqFieldType::Currency);
    ds->AddFieldDef(QStringLiteral("IVACRORE"), TZqFieldType::Integer);
    ds->AddFieldDef(QStringLiteral("FVACRGIORNIFERIE"), TZqFieldType::Float);
    ds->AddFieldDef(QStringLiteral("LCOMRTRATTENUTA"), TZqFieldType::Integer);
    ds->CreateDataSet();
    for (const auto &[item, gross, minutes, days, sign] : rows) {
      ds->Append();
      ds->FieldByName(QStringLiteral("ICOMRID"))->SetAsInteger(item);
      ds->FieldByName(QStringLiteral("FVACRLORDO"))->SetAsCurrency(Currency::parse(QString::fromLatin1(gross)));
      ds->FieldByName(QStringLiteral("IVACRORE"))->SetAsInteger(minutes);
      ds->FieldByName(QStringLiteral("FVACRGIORNIFERIE"))->SetAsFloat(days);
      ds->FieldByName(QStringLiteral("LCOMRTRATTENUTA"))->SetAsInteger(sign);
      ds->Post();
    }
    return ds;
  }
  std::unique_ptr<TZqClientDataSet>
  Ritenute(std::initializer_list<std::tuple<int, int, const char *, const char *>> rows) {
    auto ds = std::make_unique<TZqClientDataSet>();
    for (const char *n : {"IRICEID", "IRICEZELMOCODE", "ITVCOCODDIP", "LVARRMODMANUALE"})
      ds->AddFieldDef(QString::fromLatin1(n), TZqFieldType::Integer);
    ds->AddFieldDef(QStringLiteral("SRICELDESC"), TZqFieldType::String, 50);
    for (const char *n : {"FVARRIMPONIBILEDIP", "FVARRRITDIP", "FVARRDETRAZIONI", "FVARRRECUPERO"})
      ds->AddFieldDef(QString::fromLatin1(n), TZqFieldType::Currency);
    for (const char *n : {"FVARRALIQUOTADIP", "FVARRPERCIMPDIP"})
      ds->AddFieldDef(QString::fromLatin1(n), TZqFieldType::Float);
    ds->CreateDataSet();
    for (const auto &[code, kind, withheld, credits] : rows) {
      ds->Append();
      ds->FieldByName(QStringLiteral("IRICEID"))->SetAsInteger(code);
      ds->FieldByName(QStringLiteral("IRICEZELMOCODE"))->SetAsInteger(code);
      ds->FieldByName(QStringLiteral("ITVCOCODDIP"))->SetAsInteger(kind);
      ds->FieldByName(QStringLiteral("SRICELDESC"))->SetAsString(QStringLiteral("Ritenuta %1").arg(code));
      ds->FieldByName(QStringLiteral("FVARRIMPONIBILEDIP"))->SetAsCurrency(Currency::fromInt(1000));
      ds->FieldByName(QStringLiteral("FVARRRITDIP"))->SetAsCurrency(Currency::parse(QString::fromLatin1(withheld)));
      ds->FieldByName(QStringLiteral("FVARRDETRAZIONI"))->SetAsCurrency(Currency::parse(QString::fromLatin1(credits)));
      ds->FieldByName(QStringLiteral("FVARRALIQUOTADIP"))->SetAsFloat(8.8);
      ds->FieldByName(QStringLiteral("FVARRPERCIMPDIP"))->SetAsFloat(100);
      ds->Post();
    }
    return ds;
  }
  QString Str(const QString &f) { return module->cdsCedolino->FieldByName(f)->AsString(); }
  Currency Cur(const QString &f) { return module->cdsCedolino->FieldByName(f)->AsCurrency(); }
};

TEST_F(Righe, ItemLinesCarryTheirHoursDaysAndSigns) {
  int line = 1;
  auto earnings = Voci({{1, "0", 0, 0, 0},      // no amount: no line
                        {1, "-20.5", 0, 0, 0},  // a negative earning still prints
                        {2, "100", 150, 0, 0},  // 2 h 30 min
                        {3, "60", 120, 0, 0},   // whole hours
                        {1, "35", 0, 2.5, 0}}); // holidays
  module->AddCompetenze(*earnings, line);
  EXPECT_EQ(line, 5);
  EXPECT_EQ(Str(QStringLiteral("Descrizione_01")), QStringLiteral("Voce 1"));
  EXPECT_EQ(Cur(QStringLiteral("Competenze_01")), Currency::parse(QStringLiteral("-20.5")));
  EXPECT_EQ(Str(QStringLiteral("Descrizione_02")), QStringLiteral("Voce 2 ( 2 ore 30 minuti )"));
  EXPECT_EQ(Str(QStringLiteral("Descrizione_03")), QStringLiteral("Voce 3 ( 2 ore )"));
  EXPECT_EQ(Str(QStringLiteral("Descrizione_04")),
            QStringLiteral("Voce 1 (giorni: %1)").arg(QLocale::system().toString(2.5, 'f', 2)));
  auto deductions = Voci({{10069, "-80", 0, 0, -1}, {1, "-5", 0, 0, 1}});
  module->AddTrattenute(*deductions, line);
  EXPECT_EQ(line, 6); // the negative ordinary item is not a deduction line
  EXPECT_EQ(Cur(QStringLiteral("Trattenute_05")), Currency::fromInt(80));
}

TEST_F(Righe, ContributionAndTaxLinesAndTheirLimits) {
  // A fundamental payslip prints a contribution line of 0; the others do not.
  for (bool fundamental : {true, false}) {
    SCOPED_TRACE(fundamental);
    for (const char *f : {"DescrizionePA_01", "AliquotaPA_01"})
      module->cdsCedolino->FieldByName(QString::fromLatin1(f))->Clear();
    int pa = 1;
    auto rows = Ritenute({{3, 2, "0", "0"}});
    module->AddRitenutePrevidenziali(*rows, nullptr, fundamental, pa);
    EXPECT_EQ(pa, fundamental ? 2 : 1);
    EXPECT_EQ(Str(QStringLiteral("AliquotaPA_01")).isEmpty(), !fundamental);
  }
  // IRPEF of 300.00 with credits of 350.00: nothing withheld, the gross kept on line 01.
  int fisc = 1;
  auto irpef = Ritenute({{7, 3, "300", "350"}});
  module->AddRitenuteIrpef(*irpef, nullptr, fisc);
  EXPECT_EQ(Cur(QStringLiteral("RitenutaFisc_01")), Currency());
  EXPECT_DOUBLE_EQ(module->cdsCedolino->FieldByName(QStringLiteral("RitenutaFiscLorda_01"))->AsFloat(), 300.0);
  EXPECT_EQ(Cur(QStringLiteral("TotaleRitIRPEF")), Currency());
  // A fourth IRPEF line would land on the surcharges' line 04: refused.
  int full = 1;
  auto four = Ritenute({{7, 3, "10", "0"}, {11, 3, "10", "0"}, {12, 3, "10", "0"}, {7, 3, "10", "0"}});
  EXPECT_THROW(module->AddRitenuteIrpef(*four, nullptr, full), EMevCalcola);
  // Past 24 item lines and 10 contribution lines: refused with a message, not a missing field.
  int line = 24;
  auto two = Voci({{1, "1", 0, 0, 0}, {1, "2", 0, 0, 0}});
  try {
    module->AddCompetenze(*two, line);
    FAIL();
  } catch (const EMevCalcola &e) {
    EXPECT_EQ(QString::fromUtf8(e.what()), S("Il cedolino ha più di 24 righe di voci"));
  }
  int pa = 10;
  auto many = Ritenute({{3, 2, "1", "0"}, {2, 2, "1", "0"}});
  EXPECT_THROW(module->AddRitenutePrevidenziali(*many, nullptr, false, pa), EMevCalcola);
}

// What the payment adds to the net (the tax-wedge cut of 82.20) is paid in the earnings
// column; a credit taken back (-80.00 of income credit) and an ordinary deduction (15.00)
// are withheld: 95.00 in all, where subtracting the cut would leave 12.80. Each item line
// carries its code; a rate prints with the decimal comma.
TEST_F(Righe, WhatThePaymentAddsToTheNetIsPaidNotWithheld) {
  int line = 1;
  auto items = Voci({{1, "1000", 0, 0, 0}, {10078, "82.20", 0, 0, -1}, {10069, "-80", 0, 0, -1}, {2, "15", 0, 0, 1}});
  module->AddVoci(*items, line);
  EXPECT_EQ(line, 5);
  const struct {
    const char *code, *earnings, *deductions;
  } lines[] = {{"1", "1000", "0"}, {"10078", "82.20", "0"}, {"10069", "0", "80"}, {"2", "0", "15"}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i + 1);
    const QString nn = QString::asprintf("%02d", i + 1);
    EXPECT_EQ(Str(QStringLiteral("Cod_") + nn), QString::fromLatin1(lines[i].code));
    EXPECT_EQ(Cur(QStringLiteral("Competenze_") + nn), Currency::parse(QString::fromLatin1(lines[i].earnings)));
    EXPECT_EQ(Cur(QStringLiteral("Trattenute_") + nn), Currency::parse(QString::fromLatin1(lines[i].deductions)));
  }
  EXPECT_EQ(module->GetTotaleTrattenute(), Currency::fromInt(95));
  int pa = 1;
  auto pension = Ritenute({{2, 2, "88", "0"}});
  module->AddRitenutePrevidenziali(*pension, nullptr, false, pa);
  EXPECT_EQ(Str(QStringLiteral("AliquotaPA_01")), QStringLiteral(" 8,800"));
}

// ---- the run

// The accessory payslips of March name their month; the rates print with the decimal
// comma; the contract dates of the payroll record are printed, and nothing for a record
// without them; the stored payslip keeps each line's item code.
TEST_F(Cedolini, ThePayslipNamesItsMonthRatesItemCodesAndContract) {
  Variazione(1000810, kMario, {{1, "1000", 0}});
  Variazione(1000811, kLuisa, {{1, "500", 0}});
  Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET DACOMINIRAPP = '2024-09-01', DACOMFINERAPP = '2025-06-30' WHERE "
                      "IACOMID = %1")
           .arg(kMario));
  Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET DACOMINIRAPP = NULL, DACOMFINERAPP = NULL WHERE IACOMID = %1")
           .arg(kLuisa));
  TZqMessageScript script;
  ASSERT_EQ(Run(), 2);
  EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(QStringLiteral(" | ")).toStdString();
  const QString text = rpttest::PdfPages(pdf).join(QString());
  EXPECT_EQ(text.count(QStringLiteral("Cedolino di Marzo 2025")), 2) << text.toStdString();
  // Pension 8.80 % and Fondo credito 0.35 % of the 1,000.00.
  EXPECT_TRUE(text.contains(QStringLiteral("8,800")));
  EXPECT_TRUE(text.contains(QStringLiteral("0,350")));
  EXPECT_FALSE(text.contains(QStringLiteral("8.800")));
  EXPECT_TRUE(text.contains(QStringLiteral("Rapporto dal 01/09/2024 al 30/06/2025")));
  EXPECT_EQ(text.count(QStringLiteral("Rapporto dal")), 1);
  TZqClientDataSet stored;
  TMevCds::LoadFromBlob(Scalar(QStringLiteral("SELECT C.BCEDCEDOLINO FROM TCED_CEDOLINI C JOIN TREGS_REGISTROSTIP R "
                                              "ON R.IREGSID = C.IREGSID WHERE R.IACOMID = %1")
                                   .arg(kMario))
                            .toByteArray(),
                        stored);
  ASSERT_TRUE(stored.Locate(QStringLiteral("IACOMID"), kMario));
  EXPECT_EQ(stored.FieldByName(QStringLiteral("Cod_01"))->AsString(), QStringLiteral("1"));
}

// The summaries of an accessory liquidation registered by the payslip run agree with its
// payslips and with each other. Mario 1,000.00 at 43 %: pension 88.00, Fondo credito 3.50,
// IRPEF 390.66, net 517.84; Luisa 500.00: 44.00, 1.75, IRPEF 43 % of 454.25 = 195.33, net
// 258.92. Together: withheld 723.24, net 776.76. The demo's FIS books its net on a
// sub-account and has none for withholdings or employer charges: those get lines of their
// own, and the school's expense is the gross and every employer charge of the withholding
// summary.
TEST_F(Cedolini, TheSummariesOfARegisteredLiquidationAgreeWithItsPayslips) {
  Variazione(1000810, kMario, {{1, "1000", 0}});
  Variazione(1000811, kLuisa, {{1, "500", 0}});
  TZqMessageScript script;
  ASSERT_EQ(Run(), 2);
  const QString payslips = rpttest::PdfPages(pdf).join(QString());
  for (const char *expected : {"517,84", "258,92", "91,50", "45,75", "390,66", "195,33"})
    EXPECT_TRUE(payslips.contains(QString::fromLatin1(expected))) << expected << "\n" << payslips.toStdString();

  TzunRiepParametri par;
  par.anfId = 56;
  par.mese = 3;
  par.cotId = kFis;
  par.fondamentale = 3;
  par.gruppo = 1;
  par.dwgId = 1000000;
  TzunRiepiloghiLiq general;
  ASSERT_TRUE(general.Inizia(TzunRiepiloghiLiq::kGenerale, par));
  ASSERT_EQ(general.xqcRiepilogoGenerale->RecordCount(), 1);
  general.xqcRiepilogoGenerale->First();
  general.Riga();
  TZqClientDataSet &t = *general.cdsRiepTotali;
  auto tot = [&t](const char *f) { return t.FieldByName(QString::fromLatin1(f))->AsCurrency(); };
  EXPECT_EQ(tot("TotaleLordo"), Currency::fromInt(1500));
  EXPECT_EQ(tot("TotaleRitenuteDip"), Currency::parse(QStringLiteral("723.24")));
  EXPECT_EQ(tot("TotaleNetto"), Currency::parse(QStringLiteral("776.76")));
  TZqClientDataSet &s = *general.cdsRiepScnt;
  ASSERT_TRUE(s.Locate(QStringLiteral("ISCNTID"), 1000200));
  EXPECT_EQ(s.FieldByName(QStringLiteral("TOTALE"))->AsCurrency(), Currency::parse(QStringLiteral("776.76")));
  ASSERT_TRUE(s.Locate(QStringLiteral("ITVCOID"), 2));
  EXPECT_EQ(s.FieldByName(QStringLiteral("TOTALE"))->AsCurrency(), Currency::parse(QStringLiteral("137.25")));
  ASSERT_TRUE(s.Locate(QStringLiteral("ITVCOID"), 3));
  EXPECT_EQ(s.FieldByName(QStringLiteral("TOTALE"))->AsCurrency(), Currency::parse(QStringLiteral("585.99")));

  TzunRiepiloghiLiq withholdings;
  ASSERT_TRUE(withholdings.Inizia(TzunRiepiloghiLiq::kGenRitenute, par));
  withholdings.xqcRiepilogoGenerale->First();
  withholdings.Riga();
  Currency employee, employer;
  TZqClientDataSet &g = *withholdings.cdsRiepGenRit;
  for (g.First(); !g.Eof(); g.Next()) {
    employee += g.FieldByName(QStringLiteral("CARICODIP"))->AsCurrency();
    employer += g.FieldByName(QStringLiteral("CARICOAMM"))->AsCurrency();
  }
  EXPECT_EQ(employee, tot("TotaleRitenuteDip"));
  EXPECT_GT(employer, Currency());
  EXPECT_EQ(tot("Spesa"), Currency::fromInt(1500) + employer);
  Currency booked;
  TZqClientDataSet &a = *general.cdsRiepScntAmm;
  for (a.First(); !a.Eof(); a.Next())
    booked += a.FieldByName(QStringLiteral("SPESA"))->AsCurrency();
  EXPECT_EQ(booked, employer);
}

TEST_F(Cedolini, SimulationWritesNothingExecutionRegistersAndTheReprintMatches) {
  Variazione(1000810, kMario, {{1, "1000", 0}, {2, "100", 1}, {2, "50", 1}});
  const QString before = Stato();
  simulation = true;
  TZqMessageScript script;
  ASSERT_EQ(Run(), 1);
  EXPECT_EQ(Stato(), before);
  const QString simulated = rpttest::PdfPages(pdf).join(QString());
  EXPECT_TRUE(simulated.contains(QStringLiteral("SIMULAZIONE"))) << simulated.toStdString();

  simulation = false;
  ASSERT_EQ(Run(), 1);
  EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(QStringLiteral(" | ")).toStdString();
  const QString executed = rpttest::PdfPages(pdf).join(QString());
  EXPECT_FALSE(executed.contains(QStringLiteral("SIMULAZIONE")));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TREGS_REGISTROSTIP WHERE IACOMID = %1").arg(kMario)), 1);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TCED_CEDOLINI")), 1);
  // 1,000.00 at 43 %: pension 8.80 % = 88.00, Fondo credito 0.35 % = 3.50,
  // IRPEF (1,000 - 91.50) x 43 % = 390.655 -> 390.66; net 517.84 less 150.00 of advances = 367.84;
  // withheld 150.00 + 91.50 + 390.66 = 632.16. The advances of one item are summed on one line.
  EXPECT_TRUE(executed.contains(QStringLiteral("367,84"))) << executed.toStdString();
  EXPECT_TRUE(executed.contains(QStringLiteral("632,16")));
  EXPECT_TRUE(executed.contains(QStringLiteral("150,00")));
  EXPECT_TRUE(executed.contains(QStringLiteral("390,66")));
  EXPECT_TRUE(executed.contains(QStringLiteral("( 2 ore 30 minuti )")));

  reprint = true;
  const QString registered = Stato();
  ASSERT_EQ(Run(), 1);
  EXPECT_EQ(Stato(), registered);
  EXPECT_EQ(rpttest::PdfPages(pdf).join(QString()), executed);

  // A second execution replaces the first.
  reprint = false;
  ASSERT_EQ(Run(), 1);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TREGS_REGISTROSTIP WHERE IACOMID = %1").arg(kMario)), 1);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TCED_CEDOLINI")), 1);
}

// The payslip on pre-printed paper: the same payslip, its data only (the form carries the
// headings), the simulation still marked.
TEST_F(Cedolini, ThePrePrintedFormCarriesTheDataOnly) {
  ASSERT_TRUE(rpttest::WriteSourceLayout(*rpt, 11001));
  Variazione(1000810, kMario, {{1, "1000", 0}, {2, "100", 1}, {2, "50", 1}});
  auto run = [this] {
    QTimer::singleShot(0, [] {
      for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *sel = qobject_cast<TfmzunMultiSelect *>(w); sel && sel->isVisible())
          sel->OkButton()->click();
    });
    return rpt->ExportReportToPdf(11001, pdf);
  };
  TZqMessageScript script;
  simulation = true;
  ASSERT_EQ(run(), 1);
  EXPECT_TRUE(rpttest::PdfPages(pdf).join(QString()).contains(QStringLiteral("SIMULAZIONE")));
  simulation = false;
  ASSERT_EQ(run(), 1);
  EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(QStringLiteral(" | ")).toStdString();
  const QString text = rpttest::PdfPages(pdf).join(QString());
  // The figures of the plain-paper payslip: net 367.84, withheld 632.16, IRPEF 390.66.
  for (const char *expected : {"367,84", "632,16", "390,66", "1.000,00"})
    EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << "\n" << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("FERRARESI MARCO"))) << text.toStdString();
  for (const char *heading : {"Competenze", "Trattenute", "Netto a pagare", "Ritenute fiscali", "SIMULAZIONE"})
    EXPECT_FALSE(text.contains(QString::fromLatin1(heading))) << heading;
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TREGS_REGISTROSTIP WHERE IACOMID = %1").arg(kMario)), 1);
}

TEST_F(Cedolini, AFailingEmployeeKeepsThePreviousRegistrationAndStaysOutOfThePrint) {
  Variazione(1000810, kMario, {{1, "1000", 0}});
  Variazione(1000811, kLuisa, {{1, "500", 0}});
  ASSERT_EQ(Run(), 2);
  const int before = Count(QStringLiteral("SELECT COUNT(*) FROM TVARR_VARRITENUTE"));
  const QVariant regs = Scalar(QStringLiteral("SELECT IREGSID FROM TREGS_REGISTROSTIP WHERE IACOMID = %1").arg(kMario));

  // The second execution fails half-way through Mario's registration; the office goes on.
  bool failed = false;
  acc->OnScrittura = [&failed](const QString &statement) {
    if (statement == QStringLiteral("QRY_VARR_VARM_REGS_INS") && !failed) {
      failed = true;
      throw std::runtime_error("guasto simulato");
    }
  };
  TZqMessageScript script;
  script.Answer(IDYES);
  const int pages = Run();
  acc->OnScrittura = nullptr;
  ASSERT_EQ(script.Asked().size(), 1);
  EXPECT_TRUE(script.Asked()[0].endsWith(QStringLiteral("guasto simulato\r\n\r\nContinuare ?")))
      << script.Asked()[0].toStdString();
  ASSERT_EQ(module->Scartati.size(), 1);
  const int failing = module->Scartati[0];
  EXPECT_EQ(pages, 1);
  const QString text = rpttest::PdfPages(pdf).join(QString());
  const QString name =
      Scalar(QStringLiteral("SELECT ANA.SANACOGNOME FROM TACOM_COMPENSI ACOM JOIN TANAPER_PERSONALE P ON "
                            "P.IANAPERID = ACOM.IANAPERID JOIN TANACAG C ON C.IANACAGID = P.IANACAGID "
                            "JOIN TANA_ANAGRAFICHE ANA ON ANA.IANAID = C.IANAID WHERE ACOM.IACOMID = %1")
                 .arg(failing))
          .toString();
  EXPECT_FALSE(text.contains(name)) << text.toStdString();
  EXPECT_EQ(Scalar(QStringLiteral("SELECT IREGSID FROM TREGS_REGISTROSTIP WHERE IACOMID = %1").arg(failing)),
            failing == kMario ? regs
                              : Scalar(QStringLiteral("SELECT MIN(IREGSID) FROM TREGS_REGISTROSTIP WHERE "
                                                      "IACOMID = %1")
                                           .arg(failing)));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVARR_VARRITENUTE")), before);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TCED_CEDOLINI")), 2);
}

// What another desk's connection counts with `sql` (-1 when it reads no row).
int ContaDaAltraScrivania(TZqConnection &other, const QString &sql) {
  TZqQuery q(&other);
  q.SetSQL(sql);
  q.Exec();
  return q.Next() ? q.Value(0).toInt() : -1;
}

// The connection is cut while the second employee is being registered: that
// employee's work is gone with the transaction, the first one's stays, and the
// run ends with the connection's message instead of asking to go on.
TEST_F(Cedolini, ALostConnectionEndsTheRunAndKeepsOnlyWhatWasCommitted) {
  Variazione(1000810, kMario, {{1, "1000", 0}});
  Variazione(1000811, kLuisa, {{1, "500", 0}});
  const qint64 attachment = Scalar(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE")).toLongLong();
  TZqConnection other;
  other.Open(Db(), paveno::test::DbUser(), paveno::test::DbPassword());
  auto count = [&other](const QString &sql) { return ContaDaAltraScrivania(other, sql); };
  int registrations = 0;
  acc->OnScrittura = [&](const QString &statement) {
    if (statement != QStringLiteral("QRY_VARR_VARM_REGS_INS") || ++registrations != 2)
      return;
    TZqQuery cut(&other);
    cut.SetSQL(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = :ID"));
    cut.SetParam(QStringLiteral("ID"), attachment);
    cut.Exec();
  };
  TZqMessageScript script;
  QString error;
  bool reportedDone = false;
  try {
    Run();
    reportedDone = true;
  } catch (const std::exception &e) {
    error = QString::fromUtf8(e.what());
  }
  acc->OnScrittura = nullptr;
  EXPECT_FALSE(reportedDone);
  EXPECT_TRUE(error.startsWith(QStringLiteral("La connessione al database si è interrotta"))) << qPrintable(error);
  EXPECT_TRUE(script.Asked().isEmpty()) << qPrintable(script.Asked().join(QLatin1Char('|')));
  EXPECT_EQ(registrations, 2);
  // One employee registered whole, with the payslip; nothing of the other.
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TREGS_REGISTROSTIP")), 1);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCED_CEDOLINI")), 1);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(DISTINCT R.IREGSID) FROM TVARR_VARRITENUTE R JOIN "
                                 "TREGS_REGISTROSTIP G ON G.IREGSID = R.IREGSID")),
            1);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TVARR_VARRITENUTE R WHERE R.IREGSID IS NOT NULL AND NOT "
                                 "EXISTS (SELECT 1 FROM TREGS_REGISTROSTIP G WHERE G.IREGSID = R.IREGSID)")),
            0);
}

// Each employee is stored as soon as registered: another desk already finds
// the registration and the stored payslip of those done while the run goes
// on, and the statements of the first employee serve the next one without
// being prepared again. The third employee fails half-way through the
// registration and leaves nothing, not even for a moment; the office goes on
// and the fourth is paid.
TEST_F(Cedolini, ARunStoresEachEmployeeForTheOtherDesksAsSoonAsRegistered) {
  using namespace Qt::StringLiterals;
  const QList<int> people{kMario, kLuisa, 1000003, 1000004};
  for (int i = 0; i < people.size(); ++i)
    Variazione(1000810 + i, people[i], {{1, i % 2 ? "500" : "1000", 0}});
  TZqConnection other;
  other.Open(Db(), paveno::test::DbUser(), paveno::test::DbPassword());
  auto count = [&other](const QString &sql) { return ContaDaAltraScrivania(other, sql); };
  auto seen = [&count] {
    return u"%1/%2"_s.arg(count(u"SELECT COUNT(*) FROM TREGS_REGISTROSTIP"_s))
        .arg(count(u"SELECT COUNT(*) FROM TCED_CEDOLINI"_s));
  };
  // What the other desk finds as each employee's registration row is written,
  // and the statements prepared so far.
  QStringList atEachRegistration;
  QList<quint64> prepared;
  acc->OnScrittura = [&](const QString &statement) {
    if (statement != u"QRY_REGS_INS"_s)
      return;
    atEachRegistration << seen();
    prepared << qqoZqGlobConn->Preparations();
    if (atEachRegistration.size() == 3)
      throw std::runtime_error("guasto simulato");
  };
  TZqMessageScript script;
  script.Answer(IDYES);
  EXPECT_EQ(Run(), 3);
  acc->OnScrittura = nullptr;
  EXPECT_FALSE(TZqTransaction::InTransaction());
  EXPECT_EQ(atEachRegistration, QStringList({u"0/0"_s, u"1/1"_s, u"2/2"_s, u"2/2"_s}));
  ASSERT_EQ(prepared.size(), 4);
  // From the second employee's registration to the third's nothing is
  // prepared again: the rest of a registration and the next employee's
  // calculation run on the statements the first employee prepared. After the
  // failure the run starts a new transaction, with a fresh view of the
  // archive, and prepares them once more.
  EXPECT_EQ(prepared[2], prepared[1]);
  EXPECT_GT(prepared[3], prepared[2]);
  ASSERT_EQ(script.Asked().size(), 1);
  EXPECT_TRUE(script.Asked()[0].contains(u"guasto simulato"_s)) << script.Asked()[0].toStdString();
  ASSERT_EQ(module->Scartati.size(), 1);
  const int failing = module->Scartati[0];
  EXPECT_EQ(seen(), u"3/3"_s);
  EXPECT_EQ(count(u"SELECT COUNT(*) FROM TREGS_REGISTROSTIP WHERE IACOMID = %1"_s.arg(failing)), 0);
  EXPECT_EQ(count(u"SELECT COUNT(*) FROM TVARR_VARRITENUTE R JOIN TVARM_VARIAZIONI V ON V.IVARMID = R.IVARMID "
                  "WHERE V.IACOMID = %1 AND R.IREGSID IS NOT NULL"_s.arg(failing)),
            0);
  for (int paid : people)
    if (paid != failing)
      EXPECT_EQ(count(u"SELECT COUNT(*) FROM TREGS_REGISTROSTIP WHERE IACOMID = %1"_s.arg(paid)), 1) << paid;
}

TEST_F(Cedolini, AnEmployeeWithoutQualificationIsNamedAndNoStopsTheRun) {
  Variazione(1000810, kMario, {{1, "1000", 0}});
  Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET IQARID = NULL WHERE IACOMID = %1").arg(kMario));
  TZqMessageScript script;
  script.Answer(IDNO);
  Run();
  ASSERT_EQ(script.Asked().size(), 1);
  EXPECT_TRUE(script.Asked()[0].contains(S(":\r\nCategoria, Posizione giuridica e Qualifica sono obbligatori")))
      << script.Asked()[0].toStdString();
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TREGS_REGISTROSTIP")), 0);
}

TEST_F(Cedolini, EachEmployeeIsBuiltOnceWhateverTheReportPasses) {
  Variazione(1000810, kMario, {{1, "1000", 0}});
  // The layout counts its pages (TOTALPAGES): the report passes over the rows twice.
  int registrations = 0;
  acc->OnScrittura = [&registrations](const QString &statement) {
    registrations += statement == QStringLiteral("QRY_REGS_INS") ? 1 : 0;
  };
  ASSERT_EQ(Run(), 1);
  acc->OnScrittura = nullptr;
  EXPECT_EQ(registrations, 1);
  EXPECT_TRUE(rpttest::PdfPages(pdf).join(QString()).contains(QStringLiteral("Pagina 1 di 1")));
}

// March 2025 of BERTOLINI as the office does it: the variation created from her services,
// its items valued from the periods, then her basic-pay payslip executed on the pre-printed
// form. The agreement of the test: qualification 3 at 24,000.00 a year of salary and 6,600.00
// of IIS; an hourly strike costs 15.00; the strike day is deducted at gross.
// Salary 1,766.68 and IIS 485.82 for her days (sickness at half pay, unpaid leave), a strike
// day of 85.00 and two strike hours of 30.00: gross 2,252.50.
class Fondamentali : public Cedolini {
protected:
  void SetUp() override {
    Cedolini::SetUp();
    if (HasFatalFailure())
      return;
    constexpr int kCcnl = 1000900;
    Exec(QStringLiteral("INSERT INTO TCCNT_CCNLTABELLE (ICCNTID, SCCNTDESC, DSTART) VALUES (%1, 'PROVA', '2025-01-01')")
             .arg(kCcnl));
    int id = kCcnl;
    for (const auto &[item, amount] : {std::pair{10001, "24000"}, {10002, "6600"}}) {
      Exec(
          QStringLiteral("INSERT INTO TCCNA_CCNLCOLONNE (ICCNAID, ICCNTID, ICOMRID, ICCNAANZIANITADA, ICCNAANZIANITAA) "
                         "VALUES (%1, %2, %3, 0, 99)")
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
    Exec(
        QStringLiteral("INSERT INTO TSOQU_SCIOPORAQUAL (ISOQUID, ICCNTID, IQARID, FSOQUIMPORTO) VALUES (%1, %1, 3, 15)")
            .arg(kCcnl));
    Exec(QStringLiteral("UPDATE TPACO_PARCOMPENSI SET LPACOSCIOPGIOLORDO = 1 WHERE IANFID = 56"));
    CCNLCorrente->SetTabellaScelta(kCcnl);
    fond = std::make_unique<TdmZunFondCalcola>();
    {
      TdmZunImpServizi imp;
      imp.ApplicaPeriodi = &TfmzunImpServizi::ApplicaPeriodi;
      imp.SetOreSenzaLimite(true);
      imp.PrepareAssenze();
      TZqClientDataSet &p = *imp.cdsImpPar;
      p.FieldByName(QStringLiteral("IMESID"))->SetAsInteger(3);
      p.FieldByName(QStringLiteral("USA_OE"))->SetAsBoolean(true);
      p.FieldByName(QStringLiteral("COMPRESE_ORE_ALTRI_IST"))->SetAsInteger(0);
      imp.ImpostaMese();
      TZqClientDataSet candidato, acom;
      TZqQuery c;
      c.SetSQL(QStringLiteral("SELECT IANAID, TRIM(SANACOGNOME) || ' ' || TRIM(SANANOME) AS SANACOGNOMENOME, "
                              "SANACODFISCALE FROM TANA_ANAGRAFICHE WHERE IANAID = 1000000"));
      c.OpenInto(candidato);
      candidato.First();
      TZqQuery a;
      TMevSql::Load(a, QStringLiteral("QRY_IMP_CF"));
      a.SetParam(QStringLiteral("SANACODFISCALE"), candidato.FieldByName(QStringLiteral("SANACODFISCALE"))->AsString());
      a.SetParam(QStringLiteral("IANFID"), 56);
      a.OpenInto(acom);
      acom.First();
      TZqTransaction tr;
      tr.Start();
      imp.SetDipendente(candidato, acom);
      imp.LoadServizi();
      imp.SetModoSovrascrittura(0);
      imp.ProcessDipendente();
      tr.Commit();
    }
    kind = 1;
    cot = 10001;
  }
  void TearDown() override {
    fond.reset();
    CCNLCorrente->SetTabellaScelta(0);
    Cedolini::TearDown();
  }
  // Runs a layout to the PDF for the teacher of the month only.
  int RunBertolini(int report) {
    // The timer dies with the call, never to fire on a later test's fixture.
    QObject scope;
    QTimer::singleShot(0, &scope, [] {
      if (TfmzunMultiSelect *sel = SceltaAperta()) {
        // The choice window may still hold the marks of an earlier run.
        sel->ClearBookmarks();
        ScegliEConferma(sel, {1000000});
      }
    });
    return rpt->ExportReportToPdf(report, pdf);
  }
  std::unique_ptr<TdmZunFondCalcola> fond;
};

TEST_F(Fondamentali, ABasicPayMonthFromTheServicesOnThePrePrintedForm) {
  ASSERT_TRUE(rpttest::WriteSourceLayout(*rpt, 11001));
  TZqMessageScript script;
  ASSERT_EQ(RunBertolini(11001), 1) << script.Asked().join(QStringLiteral(" | ")).toStdString();
  const QString text = rpttest::PdfPages(pdf).join(QString());
  // The contributions of a tenured teacher on the month's pay of 2,550.00 less the two days of
  // unpaid leave, which count for no contribution (2,000.00 - 133.33 + 550.00 - 36.67 = 2,380.00;
  // the sickness at half pay leaves the pension taxables whole), less the strikes, which are not
  // paid (L. 146/1990: 2,380.00 - 85.00 - 30.00 = 2,265.00): pension 8.80 % = 199.32, Opera di
  // previdenza 2.50 % on 80 % = 45.30, Fondo credito 0.35 % = 7.9275 -> 7.93; IRPEF on 2,252.50 -
  // 115.00 - 252.55 = 1,884.95. (The strikes once left those bases whole: 2,380.00, 209.44, 47.60,
  // 8.33, IRPEF on 1,872.13.)
  for (const char *expected : {"BERTOLINI CHIARA", "1.766,68", "485,82", "85,00", "30,00", "2.252,50", "2.265,00",
                               "199,32", "45,30", "7,93", "1.884,95"})
    EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << "\n" << text.toStdString();
  EXPECT_EQ(Currency::fromVariant(Scalar(QStringLiteral("SELECT FREGSTOTALELORDO FROM TREGS_REGISTROSTIP WHERE "
                                                        "IACOMID = 1000000 AND IMESID = 3"))),
            Currency::parse(QStringLiteral("2252.50")));
}

// The basic-pay month of the same teacher on plain paper, through the program's basic-pay module:
// gross 2,252.50 and IRPEF taxable 1,884.95 as above.
TEST_F(Fondamentali, ABasicPayRunSimulatesExecutesTwiceAndReprintsTheSameText) {
  TZqMessageScript script;
  const QString before = Stato();
  simulation = true;
  ASSERT_EQ(RunBertolini(11000), 1) << script.Asked().join(QStringLiteral(" | ")).toStdString();
  EXPECT_EQ(Stato(), before);
  const QString simulated = rpttest::PdfPages(pdf).join(QString());
  EXPECT_TRUE(simulated.contains(QStringLiteral("SIMULAZIONE"))) << simulated.toStdString();
  EXPECT_TRUE(simulated.contains(QStringLiteral("2.252,50")));

  simulation = false;
  ASSERT_EQ(RunBertolini(11000), 1) << script.Asked().join(QStringLiteral(" | ")).toStdString();
  ASSERT_EQ(RunBertolini(11000), 1) << script.Asked().join(QStringLiteral(" | ")).toStdString();
  EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(QStringLiteral(" | ")).toStdString();
  const QString executed = rpttest::PdfPages(pdf).join(QString());
  EXPECT_FALSE(executed.contains(QStringLiteral("SIMULAZIONE")));
  for (const char *expected : {"BERTOLINI", "2.252,50", "199,32", "45,30", "7,93", "1.884,95"})
    EXPECT_TRUE(executed.contains(QString::fromLatin1(expected))) << expected << "\n" << executed.toStdString();
  // The second execution replaced the first: one registration, one stored payslip.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TREGS_REGISTROSTIP WHERE IACOMID = 1000000 AND IMESID = 3")), 1);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TCED_CEDOLINI C JOIN TREGS_REGISTROSTIP R ON R.IREGSID = "
                                 "C.IREGSID WHERE R.IACOMID = 1000000")),
            1);
  EXPECT_EQ(Currency::fromVariant(Scalar(QStringLiteral("SELECT FREGSTOTALELORDO FROM TREGS_REGISTROSTIP WHERE "
                                                        "IACOMID = 1000000 AND IMESID = 3"))),
            Currency::parse(QStringLiteral("2252.50")));

  reprint = true;
  const QString registered = Stato();
  ASSERT_EQ(RunBertolini(11000), 1);
  EXPECT_EQ(Stato(), registered);
  EXPECT_EQ(rpttest::PdfPages(pdf).join(QString()), executed);
}

// A run over the whole staff: the teacher and the demo school's salaried
// people have March's pay; everybody else comes to nothing and is named in one
// question for the run. Yes prints the others; No stops the run.
TEST_F(Fondamentali, ARunOverTheWholeStaffAsksOnceForThoseWithNothingToPay) {
  simulation = true;
  const QString fine = QStringLiteral("\r\n\r\nContinuare ?");
  for (const int risposta : {IDYES, IDNO}) {
    TZqMessageScript script;
    script.Answer(risposta);
    QObject scope;
    QTimer::singleShot(0, &scope, [] {
      if (TfmzunMultiSelect *sel = SceltaAperta()) {
        sel->ClearBookmarks();
        sel->OkButton()->click(); // nobody marked: the whole list
      }
    });
    const int pagine = rpt->ExportReportToPdf(11000, pdf);
    ASSERT_EQ(script.Asked().size(), 1) << script.Asked().join(QStringLiteral(" | ")).toStdString();
    const QString domanda = script.Asked()[0];
    ASSERT_TRUE(domanda.startsWith(QStringLiteral("Compenso nullo:\r\n")) && domanda.endsWith(fine))
        << domanda.toStdString();
    const QStringList nomi = domanda.chopped(fine.size()).split(QStringLiteral("\r\n")).mid(1);
    EXPECT_GT(nomi.size(), 1) << domanda.toStdString();
    EXPECT_FALSE(nomi.contains(QStringLiteral("BERTOLINI CHIARA"))) << domanda.toStdString();
    if (risposta == IDNO) {
      EXPECT_LE(pagine, 0);
      continue;
    }
    ASSERT_GE(pagine, 1);
    const QString testo = rpttest::PdfPages(pdf).join(QString());
    EXPECT_TRUE(testo.contains(QStringLiteral("BERTOLINI CHIARA")));
    for (const QString &nome : nomi)
      EXPECT_FALSE(testo.contains(nome)) << nome.toStdString();
  }
}

// The tax card of the teacher once March is registered: the IRPEF taxable 1,884.95 worked out above,
// taxed in the first bracket at 23 % = 433.5385 -> 433.54 before the credits; no deduction, so gross
// and net taxable are both 1,884.95. What the registration withheld besides IRPEF and the surcharges
// is the 252.55 of contributions (199.32 + 45.30 + 7.93) and the 115.00 of deduction items: 367.55.
TEST_F(Fondamentali, TheTaxCardOfARegisteredBasicPayMonth) {
  TZqMessageScript script;
  ASSERT_EQ(RunBertolini(11000), 1) << script.Asked().join(QStringLiteral(" | ")).toStdString();
  const auto E = [](const char *v) { return Currency::parse(QString::fromLatin1(v)); };
  module->OpenSchedaFiscale(1000000);
  TZqClientDataSet &f = *module->cdsScfFond;
  ASSERT_EQ(f.RecordCount(), 1);
  EXPECT_EQ(f.FieldByName(QStringLiteral("IMESID"))->AsInteger(), 3);
  EXPECT_EQ(f.FieldByName(QStringLiteral("IMP_IRPEF_SCA"))->AsCurrency(), E("1884.95"));
  EXPECT_EQ(f.FieldByName(QStringLiteral("RITLORDA_IRPEF_SCA"))->AsCurrency(), E("433.54"));
  const Currency netta = f.FieldByName(QStringLiteral("RITNETTA_IRPEF_SCA"))->AsCurrency();
  EXPECT_EQ(netta, E("433.54") - f.FieldByName(QStringLiteral("DETRAZIONI"))->AsCurrency());
  EXPECT_EQ(f.FieldByName(QStringLiteral("RITENUTE"))->AsCurrency(), E("367.55"));
  EXPECT_EQ(netta + f.FieldByName(QStringLiteral("RIT_ADD_COM"))->AsCurrency() +
                f.FieldByName(QStringLiteral("RIT_ADD_REG"))->AsCurrency() + E("367.55"),
            E("2252.50") - f.FieldByName(QStringLiteral("FREGSTOTALENETTO"))->AsCurrency());
  EXPECT_EQ(f.FieldByName(QStringLiteral("DEDUZIONE1"))->AsCurrency(), Currency());
  TZqClientDataSet &r = *module->cdsScfRiepiloghi;
  EXPECT_DOUBLE_EQ(r.FieldByName(QStringLiteral("IMPONIBILE_LORDO"))->AsFloat(), 1884.95);
  EXPECT_EQ(r.FieldByName(QStringLiteral("IMPONIBILE_NETTO"))->AsCurrency(), E("1884.95"));
  EXPECT_EQ(r.FieldByName(QStringLiteral("IMPOSTA_PAGATA"))->AsCurrency(), netta);
  EXPECT_GT(r.FieldByName(QStringLiteral("GIORNI_DEDUZIONI"))->AsInteger(), 0);
  EXPECT_EQ(module->cdsScfAcc->RecordCount(), 0);
  // Its contribution card: pension 199.32 on 2,265.00, Opera di previdenza 45.30, Fondo credito 7.93.
  module->OpenSchedaContributiva(1000000);
  TZqClientDataSet &c = *module->cdsScoFond;
  ASSERT_EQ(c.RecordCount(), 1);
  EXPECT_EQ(c.FieldByName(QStringLiteral("FINPDAPIMP"))->AsCurrency(), E("2265.00"));
  EXPECT_EQ(c.FieldByName(QStringLiteral("FINPDAPRITDIP"))->AsCurrency(), E("199.32"));
  EXPECT_EQ(c.FieldByName(QStringLiteral("FOPRITDIP"))->AsCurrency(), E("45.30"));
  EXPECT_EQ(c.FieldByName(QStringLiteral("FFCRITDIP"))->AsCurrency(), E("7.93"));
}

// March basic pay from the salary data that the office types on the "Stipendiali" page of
// "Dati retributivi", paid by the seeded type "Stipendio" (10001), which lists the salary
// and the IIS among its items.
class StipendiDaDati : public Cedolini {
protected:
  void SetUp() override {
    Cedolini::SetUp();
    if (HasFatalFailure())
      return;
    ParametriUtente->Reset();
    fond = std::make_unique<TdmZunFondCalcola>();
    kind = 1;
    cot = 10001;
  }
  void TearDown() override {
    DipendenteCorrente = 0;
    fond.reset();
    Cedolini::TearDown();
  }
  std::unique_ptr<TdmZunFondCalcola> fond;
  // The month's amounts typed on the person's salary-data page and saved; the
  // columns follow the items' codes (01 the salary, 02 the IIS, 05 "Varie").
  void Digita(int acomId, int month, std::initializer_list<std::pair<const char *, const char *>> amounts) {
    DipendenteCorrente = acomId;
    TfmZunAComGrid w;
    w.show();
    ASSERT_TRUE(w.ShowPagina(QStringLiteral("&Stipendiali")));
    TfrZunAstiDip *page = w.Stipendiali();
    page->HelpCCNL()->setChecked(false);
    TZqQueryCollection *ds = page->MainDataSet();
    ASSERT_TRUE(ds->Locate(QStringLiteral("MES_IMESID"), month));
    ds->Edit();
    for (const auto &[field, amount] : amounts)
      ds->FieldByName(QString::fromLatin1(field))->SetAsCurrency(Currency::parse(QString::fromLatin1(amount)));
    page->MainSource()->Post();
  }
  int RunFor(std::initializer_list<int> people) {
    const QList<int> chosen(people);
    QObject scope;
    QTimer::singleShot(0, &scope, [chosen] {
      if (TfmzunMultiSelect *sel = SceltaAperta()) {
        sel->ClearBookmarks();
        ScegliEConferma(sel, chosen);
      }
    });
    return rpt->ExportReportToPdf(11000, pdf);
  }
  Currency Registrato(int acomId, const char *field) {
    return Currency::fromVariant(Scalar(QStringLiteral("SELECT %1 FROM TREGS_REGISTROSTIP WHERE IACOMID = %2 AND "
                                                       "IMESID = 3")
                                            .arg(QString::fromLatin1(field))
                                            .arg(acomId)));
  }
};

// BERTOLINI, tenured teacher: salary 1,950.00 and IIS 550.00 typed for March. Worked by hand:
//   gross 2,500.00; INPDAP 8.80 % of 2,500.00 = 220.00, Opera di previdenza 2.50 % of 80 % =
//   2,000.00 = 50.00, Fondo credito 0.35 % = 8.75: contributions 278.75;
//   IRPEF taxable 2,221.25 at 23 % (within 28,000 / 12) = 510.89;
//   yearly income 2,221.25 x 13 = 28,876.25: employment credit 1,910 x (50,000 - 28,876.25) /
//   22,000 = 1,833.93 a year, for the 31 days of March 155.76; the extra credits 65 (25,000 to
//   35,000, art. 13 c. 1.1 TUIR) + 1,000 (20,000 to 32,000, L. 207/2024 c. 6) = 1,065 x 31 /
//   365 = 90.45; IRPEF 510.89 - 246.21 = 264.68; no cut above 20,000, no surcharge on the month;
//   net 2,500.00 - 278.75 - 264.68 = 1,956.57 (paid on the salary alone, 1,623.81).
// FERRARESI has 80.00 of "Varie" as well, an item the type does not pay: the run names him and
// the item, the office goes on, BERTOLINI is paid and he is not.
TEST_F(StipendiDaDati, TypedSalaryDataPayTheIisAndAnItemTheTypeCannotPayIsNamed) {
  Digita(1000000, 3, {{"FASTRIMPORTO01", "1950"}, {"FASTRIMPORTO02", "550"}});
  Digita(kMario, 3, {{"FASTRIMPORTO01", "1950"}, {"FASTRIMPORTO02", "550"}, {"FASTRIMPORTO05", "80"}});
  ASSERT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TASTR_ANASTIPRIGHE R JOIN TASTI_ANASTIPENDI S ON S.IASTIID = "
                                 "R.IASTIID WHERE S.IACOMID = 1000000 AND S.IMESID = 3 AND R.ICOMRID = 10002 AND "
                                 "R.FASTRIMPORTO = 550")),
            1);
  TZqMessageScript script;
  script.Answer(IDYES);
  ASSERT_EQ(RunFor({1000000, kMario}), 1) << script.Asked().join(QStringLiteral(" | ")).toStdString();
  ASSERT_EQ(script.Asked().size(), 1);
  EXPECT_TRUE(script.Asked()[0].startsWith(
      S("FERRARESI MARCO:\r\nLa voce 10005 \"Competenze varie\" dei dati stipendiali (importo 80,00) non è prevista "
        "dal tipo di compenso \"Stipendio\"")))
      << script.Asked()[0].toStdString();
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TREGS_REGISTROSTIP WHERE IACOMID = %1").arg(kMario)), 0);

  EXPECT_EQ(Registrato(1000000, "FREGSTOTALELORDO"), Currency::parse(QStringLiteral("2500.00")));
  EXPECT_EQ(Registrato(1000000, "FREGSTOTRITPADIP"), Currency::parse(QStringLiteral("278.75")));
  EXPECT_EQ(Registrato(1000000, "FREGSTOTRITERA"), Currency::parse(QStringLiteral("264.68")));
  EXPECT_EQ(Registrato(1000000, "FREGSTOTALENETTO"), Currency::parse(QStringLiteral("1956.57")));
  const QString text = rpttest::PdfPages(pdf).join(QString());
  for (const char *expected :
       {"BERTOLINI", "1.950,00", "550,00", "2.500,00", "220,00", "50,00", "8,75", "246,21", "1.956,57"})
    EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << "\n" << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("FERRARESI")));
}

// The general summary of the teacher's basic-pay month: its compensation type has no
// account in the demo school, and the summary still books the net, the withholdings and the
// employer charges of the registration, as the payslip and the withholding summary give them.
TEST_F(Fondamentali, TheGeneralSummaryOfABasicPayMonthBooksItsRegistration) {
  TZqMessageScript script;
  ASSERT_EQ(RunBertolini(11000), 1) << script.Asked().join(QStringLiteral(" | ")).toStdString();
  auto reg = [this](const char *field) {
    return Currency::fromVariant(Scalar(QStringLiteral("SELECT %1 FROM TREGS_REGISTROSTIP WHERE IACOMID = 1000000 "
                                                       "AND IMESID = 3")
                                            .arg(QString::fromLatin1(field))));
  };
  TzunRiepParametri par;
  par.anfId = 56;
  par.mese = 3;
  par.cotId = 10001;
  par.fondamentale = 1;
  par.gruppo = 1;
  par.dwgId = 1000000;
  TzunRiepiloghiLiq general;
  ASSERT_TRUE(general.Inizia(TzunRiepiloghiLiq::kGenerale, par));
  general.xqcRiepilogoGenerale->First();
  general.Riga();
  TZqClientDataSet &t = *general.cdsRiepTotali;
  auto tot = [&t](const char *f) { return t.FieldByName(QString::fromLatin1(f))->AsCurrency(); };
  TzunRiepiloghiLiq withholdings;
  ASSERT_TRUE(withholdings.Inizia(TzunRiepiloghiLiq::kGenRitenute, par));
  withholdings.xqcRiepilogoGenerale->First();
  withholdings.Riga();
  Currency employee, employer;
  TZqClientDataSet &g = *withholdings.cdsRiepGenRit;
  for (g.First(); !g.Eof(); g.Next()) {
    employee += g.FieldByName(QStringLiteral("CARICODIP"))->AsCurrency();
    employer += g.FieldByName(QStringLiteral("CARICOAMM"))->AsCurrency();
  }
  // The payslip: gross 2,252.50, withheld 526.76 (contributions 252.55, IRPEF 159.21, the
  // strike deductions 85.00 and 30.00), net 1,725.74. IRPEF: 433.54 less the deductions of
  // March on an income of 1,884.95 x 13 = 24,504.35: TUIR art. 13 c. 1 b), 1,910 + 1,190 x
  // (28,000 - 24,504.35) / 13,000 = 2,229.99, and L. 207/2024 art. 1 c. 6, 1,000.00, each x
  // 31 / 365: 189.40 + 84.93 = 274.33; 433.54 - 274.33 = 159.21. The summary books the TFR
  // reduction (OP 45.30) and the deductions apart from the employee withholdings. The school spends
  // the gross less the strike deductions, 2,252.50 - 115.00 = 2,137.50: the OP share is
  // withheld from the gross and paid on, so it stays in the expense.
  const QString payslip = rpttest::PdfPages(pdf).join(QString());
  EXPECT_TRUE(payslip.contains(QStringLiteral("526,76"))) << payslip.toStdString();
  EXPECT_EQ(tot("TotaleLordo"), Currency::parse(QStringLiteral("2252.50")));
  EXPECT_EQ(tot("TotaleNetto"), reg("FREGSTOTALENETTO"));
  EXPECT_EQ(tot("TotaleNetto"), Currency::parse(QStringLiteral("1725.74")));
  EXPECT_EQ(tot("RiduzioneTFR"), Currency::parse(QStringLiteral("45.30")));
  EXPECT_EQ(tot("Trattenute"), Currency::fromInt(115));
  EXPECT_EQ(tot("TotaleRitenuteDip") + tot("RiduzioneTFR") + tot("Trattenute"),
            Currency::parse(QStringLiteral("526.76")));
  EXPECT_EQ(tot("TotaleRitenuteDip"), employee);
  EXPECT_EQ(tot("SpesaDip"), Currency::parse(QStringLiteral("2137.50")));
  EXPECT_GT(employer, Currency());
  EXPECT_EQ(tot("Spesa"), tot("SpesaDip") + employer);
  // Net, contributions and taxes, each on a line without sub-account.
  TZqClientDataSet &s = *general.cdsRiepScnt;
  QStringList lines;
  for (s.First(); !s.Eof(); s.Next())
    lines << s.FieldByName(QStringLiteral("SSCNTDESCS"))->AsString() + QLatin1Char('=') +
                 s.FieldByName(QStringLiteral("TOTALE"))->AsCurrency().toString();
  EXPECT_EQ(lines, (QStringList{QStringLiteral("Netto (senza sottoconto)=1725.74"),
                                QStringLiteral("Ritenute previdenziali (senza sottoconto)=207.25"),
                                QStringLiteral("Ritenute erariali (senza sottoconto)=159.21")}));
}

// ---- LUL

TEST_F(Cedolini, LulParametersSwitchTheBookOnAndAuthoriseIt) {
  EXPECT_FALSE(IsLulAbilitato());
  Exec(QStringLiteral("INSERT INTO TLUP_PARAMLUL (ILUPID, SLUPAUTORIZZA, SLUPSEDE) VALUES (1, '123/A', '41100')"));
  EXPECT_TRUE(IsLulAbilitato());
  EXPECT_FALSE(IsLulAutorizzato());
  EXPECT_THROW(TdmZunCollCalcola::CheckParametriINAIL(), EMevCalcola);
  Exec(QStringLiteral("UPDATE TLUP_PARAMLUL SET DLUPAUTORIZZA = '2020-05-04'"));
  EXPECT_TRUE(IsLulAutorizzato());
  FreeLulInail();
}

TEST_F(Cedolini, LulNumbersTakenByARolledBackRegistrationLeaveNoGap) {
  Exec(QStringLiteral("INSERT INTO TLUL_LIBROUNICO (ILULID, ILULPROG, IANFID, IMESID, LLULRIEPILOGO) "
                      "VALUES (1000001, 7, 56, 1, 1)"));
  {
    TZqTransaction tr;
    tr.Start();
    EXPECT_EQ(coll->GetProgressivoLUL(), 8);
    Exec(QStringLiteral("INSERT INTO TLUL_LIBROUNICO (ILULID, ILULPROG, IANFID, IMESID, LLULRIEPILOGO) "
                        "VALUES (1000002, 8, 56, 2, 0)"));
    // rolled back
  }
  EXPECT_EQ(coll->GetProgressivoLUL(), 8);
  // A number given twice is refused by the book.
  Exec(QStringLiteral("INSERT INTO TLUL_LIBROUNICO (ILULID, ILULPROG, IANFID, IMESID, LLULRIEPILOGO) "
                      "VALUES (1000003, 8, 56, 2, 0)"));
  EXPECT_ANY_THROW(Exec(QStringLiteral("INSERT INTO TLUL_LIBROUNICO (ILULID, ILULPROG, IANFID, IMESID, "
                                       "LLULRIEPILOGO) VALUES (1000004, 8, 56, 2, 0)")));
}

TEST_F(Cedolini, TheLulMonthTestRefusesAClosedMonthAndAnOpenEarlierOne) {
  TZqQueryCollection months;
  EXPECT_TRUE(TzunCalcolaColl::IsMeseLULChiuso(months, 3));
  Exec(QStringLiteral("INSERT INTO TLUL_LIBROUNICO (ILULID, ILULPROG, IANFID, IMESID, LLULRIEPILOGO) "
                      "VALUES (1000001, 1, 56, 2, 0)"));
  TZqMessageScript script;
  EXPECT_FALSE(TzunCalcolaColl::IsMeseLULChiuso(months, 3));
  EXPECT_TRUE(TzunCalcolaColl::IsMeseLULChiuso(months, 2));
  Exec(QStringLiteral("INSERT INTO TLUL_LIBROUNICO (ILULID, ILULPROG, IANFID, IMESID, LLULRIEPILOGO) "
                      "VALUES (1000002, 2, 56, 2, 1)"));
  EXPECT_FALSE(TzunCalcolaColl::IsMeseLULChiuso(months, 2));
  EXPECT_TRUE(TzunCalcolaColl::IsMeseLULChiuso(months, 3));
  EXPECT_EQ(script.Asked(),
            (QStringList{S("Il mese di Febbraio dell'anno 2025 non è stato chiuso. Eseguire il riepilogo."),
                         S("Riepilogo già eseguito per il mese selezionato.")}));
}

} // namespace

namespace {

// ---- collaborators and the Libro Unico del Lavoro

constexpr int kCotColl = 1000201;
constexpr int kVoceColl = 11001;
// The demo school's two collaborators.
constexpr int kValentini = 1000028;
constexpr int kCarli = 1000029;

class Collaboratori : public Cedolini {
protected:
  void SetUp() override {
    Cedolini::SetUp();
    if (HasFatalFailure())
      return;
    kind = 2;
    cot = kCotColl;
    Exec(QStringLiteral("INSERT INTO TCOT_TIPOCOMP (ICOTID, ICOTUSERCODE, SCOTLDESC, SCOTSDESC, ICOSID, "
                        "ICOTFONDAMENTALE, ICOTCHIUSURA, ICOTGRUPPO, IANFID) VALUES (%1, 201, 'Collaborazioni', "
                        "'Collaborazioni', 11000, 2, 0, 1, 56)")
             .arg(kCotColl));
    for (const char *table : {"TLUL_LIBROUNICO"})
      Exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
    Exec(QStringLiteral("INSERT INTO TLUP_PARAMLUL (ILUPID, SLUPAUTORIZZA, DLUPAUTORIZZA, SLUPSEDE) "
                        "VALUES (1, '12345/B', '2020-05-04', '41100')"));
    ASSERT_TRUE(rpttest::WriteSourceLayout(*rpt, 11040));
  }
  // A collaborator (co.co.co.) at the maximum rate of 23 %, Gestione Separata 35.03 %, IRAP 8.5 %,
  // with a stored variation of March: the compensation and the INAIL share of item 11011.
  void Collaboratore(int varm, int acom, const char *gross, const char *inail) {
    Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET ITNOID = 11, FACOMALIQUOTAMAX = 23, FACOMINPS = 35.03, "
                        "FACOMIRAP = 8.5, FACOMINAIL = 0, IACOMSOGGENPALS = 0, FACOMIMPINPSALTRI = 0, "
                        "IACOMSCAINPDAP = 0, IACOMRIRPID = 3, ICALID = 6 WHERE IACOMID = %1")
             .arg(acom));
    Exec(QStringLiteral("INSERT INTO TVARM_VARIAZIONI (IVARMID, IACOMID, IANFID, IMESID, ICOTID, ICOSID, IVARMGIORNI, "
                        "IVARMRIRPID, LVARMCHIUSURA, LVARMPARTTIME, LVARMSPLITPAY, LVARMMODMANUALE, LVARMPREPARATA) "
                        "VALUES (%1, %2, 56, 3, %3, 11000, 30, 3, 0, 0, 0, 0, 0)")
             .arg(varm)
             .arg(acom)
             .arg(kCotColl));
    static int next = 4200000;
    for (const auto &[item, amount] : {std::pair{kVoceColl, gross}, std::pair{11011, inail}})
      Exec(QStringLiteral("INSERT INTO TVACR_VARCOMPRIGHE (IVACRID, IVARMID, ICOMRID, IVACRUSERCODE, FVACRLORDO, "
                          "FVACRIMPONIBILE, LVACRASSOGGETTATO, LVACRACCONTO) VALUES (%1, %2, %3, %3, %4, %4, 1, 0)")
               .arg(++next)
               .arg(varm)
               .arg(item)
               .arg(QString::fromLatin1(amount)));
  }
  bool categoriaVisibile = true;
  // Runs the LUL payslips, marking the given payroll records in the choice (none: everybody).
  int RunLul(QList<int> ids = {}) {
    // The timer dies with the call: a run that shows no choice must not leave it
    // to fire in a later test, on this fixture gone.
    QObject scope;
    QTimer::singleShot(0, &scope, [this, ids] {
      if (TfmzunMultiSelect *sel = SceltaAperta()) {
        if (auto *ana = qobject_cast<TfmzunAnaMultiSelect *>(sel))
          categoriaVisibile = ana->Categoria()->isVisible();
        ScegliEConferma(sel, ids);
      }
    });
    return rpt->ExportReportToPdf(11040, pdf);
  }
  Currency Linea(int code, const char *column) {
    return Currency::fromVariant(Scalar(QStringLiteral("SELECT %1 FROM TVARR_VARRITENUTE WHERE IREGSID IS NOT NULL "
                                                       "AND IRICEID = %2")
                                            .arg(QString::fromLatin1(column))
                                            .arg(code)));
  }
};

TEST_F(Collaboratori, TheInailItemFeedsLineFourAndTheLulNumbersFollowInSequence) {
  Collaboratore(1000820, kValentini, "970", "30");
  // Simulated: printed with the authorisation, no number taken, nothing written.
  simulation = true;
  const QString before = Stato();
  TZqMessageScript script;
  ASSERT_EQ(RunLul({kValentini}), 1);
  EXPECT_EQ(Stato(), before);
  EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(QStringLiteral(" | ")).toStdString();

  simulation = false;
  ASSERT_EQ(RunLul({kValentini}), 1);
  EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(QStringLiteral(" | ")).toStdString();
  // Gross 1,000.00 (970.00 + 30.00); Gestione Separata 35.03 % = 350.30, a third 116.77 on the
  // collaborator; INAIL: 30.00 and twice that on the school; IRAP 8.5 % = 85.00 on the school;
  // IRPEF 23 % of 1,000.00 - 116.77 - 30.00 = 853.23 -> 196.24; net 1,000.00 - 343.01 = 656.99.
  EXPECT_EQ(Linea(3, "FVARRRITDIP"), Currency::parse(QStringLiteral("116.77")));
  EXPECT_EQ(Linea(3, "FVARRRITAMM"), Currency::parse(QStringLiteral("233.53")));
  EXPECT_EQ(Linea(4, "FVARRRITDIP"), Currency::fromInt(30));
  EXPECT_EQ(Linea(4, "FVARRRITAMM"), Currency::fromInt(60));
  EXPECT_EQ(Linea(1, "FVARRRITAMM"), Currency::fromInt(85));
  EXPECT_EQ(Linea(11, "FVARRIMPONIBILEDIP"), Currency::parse(QStringLiteral("853.23")));
  EXPECT_EQ(Linea(11, "FVARRRITDIP"), Currency::parse(QStringLiteral("196.24")));
  EXPECT_EQ(Currency::fromVariant(Scalar(QStringLiteral("SELECT FREGSTOTALENETTO FROM TREGS_REGISTROSTIP"))),
            Currency::parse(QStringLiteral("656.99")));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVACR_VARCOMPRIGHE WHERE IREGSID IS NOT NULL AND ICOMRID = "
                                 "11011")),
            0);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT ILULPROG FROM TLUL_LIBROUNICO")).toInt(), 1);
  const QString text = rpttest::PdfPages(pdf).join(QString());
  EXPECT_TRUE(text.contains(QStringLiteral("Libro Unico del Lavoro nr. 1 del"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("12345/B")));
  EXPECT_TRUE(text.contains(QStringLiteral("656,99")));
  // The category was fixed in the wizard: the choice of employees does not offer it again.
  EXPECT_FALSE(categoriaVisibile);

  // The month stays open until its summary: executing it again asks to cancel the number first.
  script.Answer(IDYES);
  ASSERT_EQ(RunLul({kValentini}), 1);
  ASSERT_EQ(script.Asked().size(), 1);
  EXPECT_TRUE(script.Asked()[0].startsWith(
      S("ATTENZIONE: questa operazione annulla la registrazione nr. 1 del \"Libro Unico del Lavoro\"(dipendente ")))
      << script.Asked()[0].toStdString();
  EXPECT_EQ(log.codes, QStringList{QStringLiteral("DEL_LUL_INAIL")});
  EXPECT_EQ(log.entries.value(0), QStringLiteral("Annullata la registrazione Libro Unico del Lavoro nr. 1. (VALENTINI "
                                                 "LUISA \"Collaborazioni\" 2025-3)"));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TREGS_REGISTROSTIP")), 1);
  EXPECT_EQ(Count(QStringLiteral("SELECT MAX(ILULPROG) FROM TLUL_LIBROUNICO")), 2);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TLUL_LIBROUNICO WHERE IREGSID IS NOT NULL")), 1);
}

// "Datore di lavoro precedente" as the office fills it in.
class DatorePrecedente : public TzunDialoghiCalcolo {
public:
  int ScegliImportoOrario(TZqClientDataSet &) override { return 0; }
  void MostraOreEccedentiNonCattedra(int, double, double, double, double, double, double) override {}
  void ChiediNumeroLiquidazioni(const QString &, int &) override {}
  void DatiDatorePrecedente(TZqClientDataSet &adjustment, TZqClientDataSet *person) override {
    ++asked;
    name = person ? person->FieldByName(QStringLiteral("IACOMID"))->AsInteger() : 0;
    adjustment.FieldByName(QStringLiteral("FCONGIMPONIBILE_P"))->SetAsCurrency(Currency::fromInt(60000));
    adjustment.FieldByName(QStringLiteral("FCONGCUMULO_P"))->SetAsCurrency(Currency::fromInt(18000));
    adjustment.FieldByName(QStringLiteral("FCONGADDREG_PAG_P"))->SetAsCurrency(Currency::fromInt(2000));
    adjustment.FieldByName(QStringLiteral("FCONGADDCOM_PAG_P"))->SetAsCurrency(Currency::fromInt(2000));
  }
  int asked = 0, name = 0;
};

// The year-end adjustment of a collaborator (IRPEF kind 2) with a previous employer's
// 60,000.00 of taxable and 18,000.00 of tax withheld. Gross 1,000.00, Gestione Separata
// a third of 35.03 % = 116.77: this payment's taxable 883.23, the year's 60,883.23.
// Gross tax: 28,000 x 23 % = 6,440.00, 22,000 x 35 % = 7,700.00, 10,883.23 x 43 % =
// 4,679.79: 18,819.79. Above 50,000 no employment deduction is due. The tax of this
// payment (its IRPEF line and the adjustment together) is 18,819.79 - 18,000.00 = 819.79.
// No surcharge lines on the payment: the adjustment settles them for the year.
TEST_F(Collaboratori, TheYearEndAdjustmentTakesThePreviousEmployer) {
  Collaboratore(1000820, kValentini, "1000", "0");
  Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET IACOMRIRPID = 2, IACOMNUMPAGHE = 12 WHERE IACOMID = %1")
           .arg(kValentini));
  Exec(QStringLiteral("UPDATE TVARM_VARIAZIONI SET IVARMRIRPID = 2 WHERE IVARMID = 1000820"));
  DatorePrecedente dialog;
  TzunDialoghiCalcolo *previous = zunSetDialoghiCalcolo(&dialog);
  TZqMessageScript script;
  const int pages = RunLul({kValentini});
  zunSetDialoghiCalcolo(previous);
  ASSERT_EQ(pages, 1) << script.Asked().join(QStringLiteral(" | ")).toStdString();
  EXPECT_EQ(dialog.asked, 1);
  EXPECT_EQ(dialog.name, kValentini);
  auto cong = [this](const char *field) {
    return Currency::fromVariant(Scalar(
        QStringLiteral("SELECT %1 FROM TCONG_CONGUAGLIO WHERE IREGSID IS NOT NULL").arg(QString::fromLatin1(field))));
  };
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TCONG_CONGUAGLIO WHERE IREGSID IS NOT NULL")), 1);
  EXPECT_EQ(cong("FCONGIMPONIBILE_P"), Currency::fromInt(60000));
  EXPECT_EQ(cong("FCONGIMPONIBILE"), Currency::parse(QStringLiteral("883.23")));
  EXPECT_EQ(cong("FCONGIMPONIBILE_T"), Currency::parse(QStringLiteral("60883.23")));
  EXPECT_EQ(cong("FCONGRITLORDA"), Currency::parse(QStringLiteral("18819.79")));
  EXPECT_EQ(cong("FCONGDETRAZIONI"), Currency());
  EXPECT_EQ(cong("FCONGRITNETTA"), Currency::parse(QStringLiteral("18819.79")));
  EXPECT_EQ(Linea(7, "FVARRRITDIP") - Linea(7, "FVARRDETRAZIONI") + cong("FCONGUAGLIO"),
            Currency::parse(QStringLiteral("819.79")));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT IREGSRIRPID FROM TREGS_REGISTROSTIP")).toInt(), 2);
  // The net takes the adjustment: gross less Gestione Separata, the tax of the payment and the
  // surcharges' adjustment (the previous employer's 2,000.00 of each are set against what the year owes).
  const Currency surcharges = cong("FCONGUAGLIOADDREG") + cong("FCONGUAGLIOADDCOM") + cong("FCONGUAGLIOADDPRO");
  EXPECT_EQ(Currency::fromVariant(Scalar(QStringLiteral("SELECT FREGSTOTALENETTO FROM TREGS_REGISTROSTIP"))),
            Currency::parse(QStringLiteral("1000.00")) - Currency::parse(QStringLiteral("116.77")) -
                Currency::parse(QStringLiteral("819.79")) - surcharges);
}

// The tax card of the same collaborator: the registration carrying the adjustment replaces the
// summary by the year's figures. Gross taxable 883.23 of this employer + 60,000.00 of the previous
// one = 60,883.23, and no deduction, so the net taxable too; tax 819.79 withheld here (the payment's
// IRPEF and the adjustment) + 18,000.00 by the previous employer = 18,819.79. What the row keeps as
// other withholdings is the Gestione Separata share, 116.77.
TEST_F(Collaboratori, TheTaxCardTakesTheYearEndAdjustment) {
  Collaboratore(1000820, kValentini, "1000", "0");
  Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET IACOMRIRPID = 2, IACOMNUMPAGHE = 12 WHERE IACOMID = %1")
           .arg(kValentini));
  Exec(QStringLiteral("UPDATE TVARM_VARIAZIONI SET IVARMRIRPID = 2 WHERE IVARMID = 1000820"));
  DatorePrecedente dialog;
  TzunDialoghiCalcolo *previous = zunSetDialoghiCalcolo(&dialog);
  TZqMessageScript script;
  const int pages = RunLul({kValentini});
  zunSetDialoghiCalcolo(previous);
  ASSERT_EQ(pages, 1) << script.Asked().join(QStringLiteral(" | ")).toStdString();
  const auto E = [](const char *v) { return Currency::parse(QString::fromLatin1(v)); };

  module->OpenSchedaFiscale(kValentini);
  TZqClientDataSet &f = *module->cdsScfFond;
  ASSERT_EQ(f.RecordCount(), 1);
  EXPECT_EQ(f.FieldByName(QStringLiteral("IMP_IRPEF_SCA"))->AsCurrency(), E("883.23"));
  EXPECT_EQ(f.FieldByName(QStringLiteral("RITNETTA_IRPEF_SCA"))->AsCurrency() +
                f.FieldByName(QStringLiteral("CONGUAGLIO"))->AsCurrency(),
            E("819.79"));
  EXPECT_EQ(f.FieldByName(QStringLiteral("RITENUTE"))->AsCurrency(), E("116.77"));
  TZqClientDataSet &r = *module->cdsScfRiepiloghi;
  EXPECT_DOUBLE_EQ(r.FieldByName(QStringLiteral("IMPONIBILE_LORDO"))->AsFloat(), 60883.23);
  EXPECT_EQ(r.FieldByName(QStringLiteral("IMPONIBILE_NETTO"))->AsCurrency(), E("60883.23"));
  EXPECT_EQ(r.FieldByName(QStringLiteral("IMPOSTA_PAGATA"))->AsCurrency(), E("18819.79"));
  EXPECT_DOUBLE_EQ(r.FieldByName(QStringLiteral("IMPONIBILE_DATORE_PREC"))->AsFloat(), 60000.0);
  EXPECT_DOUBLE_EQ(r.FieldByName(QStringLiteral("PAGATA_DATORE_PREC"))->AsFloat(), 18000.0);
  EXPECT_EQ(r.FieldByName(QStringLiteral("GIORNI_DEDUZIONI"))->AsInteger(),
            Scalar(QStringLiteral("SELECT FCONGGIORNI FROM TCONG_CONGUAGLIO WHERE IREGSID IS NOT NULL")).toInt());
}

TEST_F(Collaboratori, AFailedRegistrationGivesItsLulNumberBack) {
  Collaboratore(1000820, kValentini, "970", "30");
  Collaboratore(1000821, kCarli, "500", "0");
  bool failed = false;
  coll->OnScrittura = [&failed](const QString &statement) {
    if (statement == QStringLiteral("QRY_LUL_INS") && !failed) {
      failed = true;
      throw std::runtime_error("guasto simulato");
    }
  };
  TZqMessageScript script;
  script.Answer(IDYES);
  const int pages = RunLul();
  coll->OnScrittura = nullptr;
  EXPECT_EQ(pages, 1);
  ASSERT_EQ(script.Asked().size(), 1);
  // The other collaborator took number 1: no gap, no number given twice.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TLUL_LIBROUNICO")), 1);
  EXPECT_EQ(Count(QStringLiteral("SELECT ILULPROG FROM TLUL_LIBROUNICO")), 1);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TREGS_REGISTROSTIP")), 1);
}

// Keeping a collaborator's LUL registration leaves just that collaborator out:
// the others are registered, numbered and printed, and no "Continuare ?" follows.
TEST_F(Collaboratori, AKeptLulRegistrationLeavesOnlyThatCollaboratorOut) {
  Collaboratore(1000820, kValentini, "970", "30");
  Collaboratore(1000821, kCarli, "500", "0");
  ASSERT_EQ(RunLul({kValentini}), 1);
  ASSERT_EQ(Scalar(QStringLiteral("SELECT ILULPROG FROM TLUL_LIBROUNICO")).toInt(), 1);
  const QVariant kept = Scalar(QStringLiteral("SELECT IREGSID FROM TLUL_LIBROUNICO WHERE ILULPROG = 1"));

  TZqMessageScript script;
  script.Answer(IDNO);
  EXPECT_GE(RunLul({kValentini, kCarli}), 1);
  ASSERT_EQ(script.Asked().size(), 1) << script.Asked().join(QStringLiteral(" | ")).toStdString();
  EXPECT_TRUE(script.Asked()[0].contains(QStringLiteral("annulla la registrazione nr. 1 ")));
  EXPECT_TRUE(log.codes.isEmpty());
  // Valentini keeps number 1 and its registration; Carli takes number 2.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT IREGSID FROM TLUL_LIBROUNICO WHERE ILULPROG = 1")), kept);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TLUL_LIBROUNICO")), 2);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TREGS_REGISTROSTIP")), 2);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TLUL_LIBROUNICO L JOIN TREGS_REGISTROSTIP R ON R.IREGSID = "
                                 "L.IREGSID WHERE L.ILULPROG = 2 AND R.IACOMID = %1")
                      .arg(kCarli)),
            1);
  const QString text = rpttest::PdfPages(pdf).join(QString());
  EXPECT_TRUE(text.contains(QStringLiteral("CARLI"))) << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("VALENTINI")));
  EXPECT_TRUE(text.contains(QStringLiteral("Libro Unico del Lavoro nr. 2 del")));
}

TEST_F(Collaboratori, WithoutACompleteAuthorisationNothingIsWritten) {
  Collaboratore(1000820, kValentini, "970", "30");
  Exec(QStringLiteral("UPDATE TLUP_PARAMLUL SET SLUPSEDE = NULL"));
  TZqMessageScript script;
  script.Answer(IDYES);
  const QString before = Stato();
  RunLul({kValentini});
  // The person left out, the book has no page: the office is told so, not
  // handed an empty print.
  ASSERT_EQ(script.Asked().size(), 2) << script.Asked().join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(script.Asked()[0].contains(QStringLiteral(":\r\nParametri autorizzazione INAIL non impostati")));
  EXPECT_EQ(script.Asked()[1], QStringLiteral("Niente da stampare!"));
  EXPECT_EQ(Stato(), before);
}

TEST_F(Collaboratori, TheSummaryTakesTheNextNumberAndClosesTheMonth) {
  Collaboratore(1000820, kValentini, "970", "30");
  ASSERT_EQ(RunLul({kValentini}), 1);
  ASSERT_TRUE(rpttest::WriteSourceLayout(*rpt, 11041));
  int summaryKind = 1; // simulation first
  module->ChiediParametriRiepLul = [&summaryKind](TdmZunCedolini &m, TZqQueryCollection &months) {
    EXPECT_EQ(months.RecordCount(), 1);
    m.cdsParametri->FieldByName(QStringLiteral("IMESID"))->SetAsInteger(3);
    m.cdsParametri->FieldByName(QStringLiteral("ITIPOESECUZIONE"))->SetAsInteger(summaryKind == 2 ? 0 : summaryKind);
    m.cdsParametri->FieldByName(QStringLiteral("RISTAMPA"))->SetAsBoolean(summaryKind == 2);
    return true;
  };
  TZqMessageScript script;
  ASSERT_EQ(rpt->ExportReportToPdf(11041, pdf), 1);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TLUL_LIBROUNICO")), 1);
  QString text = rpttest::PdfPages(pdf).join(QString());
  EXPECT_TRUE(text.contains(QStringLiteral("****** RIEPLOGO GENERALE ******"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("SIMULAZIONE")));

  summaryKind = 0;
  ASSERT_EQ(rpt->ExportReportToPdf(11041, pdf), 1);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT ILULPROG FROM TLUL_LIBROUNICO WHERE LLULRIEPILOGO = 1")).toInt(), 2);
  const QString executed = rpttest::PdfPages(pdf).join(QString());
  EXPECT_TRUE(executed.contains(QStringLiteral("Libro Unico del Lavoro nr. 2 del"))) << executed.toStdString();
  EXPECT_TRUE(executed.contains(QStringLiteral("656,99")));
  summaryKind = 2;
  ASSERT_EQ(rpt->ExportReportToPdf(11041, pdf), 1);
  EXPECT_EQ(rpttest::PdfPages(pdf).join(QString()), executed);
  EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(QStringLiteral(" | ")).toStdString();

  // The month is closed: a new LUL execution of it is refused before the choice of employees.
  script.Answer(IDOK);
  const QString before = Stato();
  RunLul({kValentini});
  EXPECT_EQ(script.Asked(), QStringList{S("Riepilogo già eseguito per il mese selezionato.")});
  EXPECT_EQ(Stato(), before);
}

// The month's LUL summary adds up the payslips of its two collaborators, lines, totals and
// net. Valentini: 1,000.00 (970.00 and the INAIL item of 30.00), Gestione Separata a third
// of 35.03 % = 116.77, INAIL 30.00, IRPEF 23 % of 853.23 = 196.24, withheld 343.01, net
// 656.99. Carli: 500.00, Gestione Separata a third of 175.15 = 58.38, IRPEF 23 % of 441.62
// = 101.57, withheld 159.95, net 340.05. The summary: Gestione Separata 175.15 on
// 1,500.00, INAIL 30.00, IRPEF 297.81 on 1,294.85; withheld 502.96, net 997.04.
TEST_F(Collaboratori, TheSummaryAddsUpTheMonthsPayslips) {
  Collaboratore(1000820, kValentini, "970", "30");
  Collaboratore(1000821, kCarli, "500", "0");
  TZqMessageScript script;
  ASSERT_EQ(RunLul(), 2) << script.Asked().join(QStringLiteral(" | ")).toStdString();
  const QString payslips = rpttest::PdfPages(pdf).join(QString());
  for (const char *expected :
       {"343,01", "656,99", "159,95", "340,05", "116,77", "58,38", "INPS Gestione Separata", "Cedolino di Marzo 2025"})
    EXPECT_TRUE(payslips.contains(QString::fromLatin1(expected))) << expected << "\n" << payslips.toStdString();
  EXPECT_FALSE(payslips.contains(QStringLiteral("INPS tempo pieno")));

  ASSERT_TRUE(rpttest::WriteSourceLayout(*rpt, 11041));
  module->ChiediParametriRiepLul = [](TdmZunCedolini &m, TZqQueryCollection &) {
    m.cdsParametri->FieldByName(QStringLiteral("IMESID"))->SetAsInteger(3);
    m.cdsParametri->FieldByName(QStringLiteral("ITIPOESECUZIONE"))->SetAsInteger(0);
    return true;
  };
  ASSERT_EQ(rpt->ExportReportToPdf(11041, pdf), 1);
  EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(QStringLiteral(" | ")).toStdString();
  const QString text = rpttest::PdfPages(pdf).join(QString());
  for (const char *expected : {"INPS Gestione Separata", "175,15", "1.500,00", "30,00", "297,81", "1.294,85", "205,15",
                               "502,96", "997,04", "Cedolino di Marzo 2025", "1.470,00"})
    EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << "\n" << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("Rapporto dal")));
  // Stored under its own number after the two payslips', and the month is closed.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT ILULPROG FROM TLUL_LIBROUNICO WHERE LLULRIEPILOGO = 1")).toInt(), 3);
  TZqQueryCollection months;
  script.Answer(IDOK);
  EXPECT_FALSE(TzunCalcolaColl::IsMeseLULChiuso(months, 3));
}

} // namespace

namespace {

// ---- basic pay, through the basic-pay module's interface

// A basic-pay payslip as the module would give it.
class FondProva : public TzunCedolinoFond {
public:
  FondProva() {
    regs = tabella({{"FREGSTOTALENETTO", TZqFieldType::Currency},
                    {"FREGSTOTALELORDO", TZqFieldType::Currency},
                    {"FREGSTOTRITPADIP", TZqFieldType::Currency},
                    {"BREGSNOTE", TZqFieldType::Memo},
                    {"IREGSGIORNI", TZqFieldType::Integer},
                    {"IREGSGIORNITFR", TZqFieldType::Integer},
                    {"DREGSDAL", TZqFieldType::Date},
                    {"DREGSAL", TZqFieldType::Date}});
    riga(*regs, {"1500", "2000", "176", "Nota del mese", 30, 28, QDate(2025, 3, 1), QDate(2025, 3, 31)});
    varm = tabella({{"IVARMID", TZqFieldType::Integer}, {"ICOSID", TZqFieldType::Integer}});
    riga(*varm, {1, 10002});
    voci = tabella({{"ICOMRID", TZqFieldType::Integer},
                    {"FVACRLORDO", TZqFieldType::Currency},
                    {"LCOMRTRATTENUTA", TZqFieldType::Integer}});
    riga(*voci, {10001, "2000", 0});
    riga(*voci, {10069, "-80", -1});
    varie = tabella({{"SRITVLDESC", TZqFieldType::String},
                     {"FRERVRITENUTA", TZqFieldType::Currency},
                     {"FRERVALIQUOTA", TZqFieldType::Float}});
    riga(*varie, {"Quota sindacale", "20", 0.5});
    const std::initializer_list<std::pair<const char *, TZqFieldType>> linee = {
        {"IRICEID", TZqFieldType::Integer},
        {"IRICEZELMOCODE", TZqFieldType::Integer},
        {"ITVCOCODDIP", TZqFieldType::Integer},
        {"SRICELDESC", TZqFieldType::String},
        {"FVARRIMPONIBILEDIP", TZqFieldType::Currency},
        {"FVARRALIQUOTADIP", TZqFieldType::Float},
        {"FVARRPERCIMPDIP", TZqFieldType::Float},
        {"FVARRRITDIP", TZqFieldType::Currency},
        {"FVARRDETRAZIONI", TZqFieldType::Currency}};
    ritenute = tabella(linee);
    riga(*ritenute, {7, 7, 3, "IRPEF", "1824", 23.0, 100.0, "300", "350"});
    perc = tabella(linee);
    riga(*perc, {2, 2, 2, "Contributo pensionistico INPDAP", "2000", 8.8, 100.0, "176", "0"});
    riga(*perc, {3, 3, 2, "INPS tempo pieno", "2000", 0.0, 100.0, "0", "0"});
    detr = tabella({{"FADETIMPLAVDIP", TZqFieldType::Currency},
                    {"FADETIMPFIGLICAR", TZqFieldType::Currency},
                    {"FADETDEDFAMILY", TZqFieldType::Currency},
                    {"IADETFIGLI", TZqFieldType::Integer}});
    riga(*detr, {"350", "0", "0", 2});
  }
  void CloseDataSets() override {}
  void BuildCedolino(TZqClientDataSet &, TZqClientDataSet &) override { ++built; }
  void RegistraVariazione(TZqClientDataSet &, TZqClientDataSet &, TZqClientDataSet &, TZqClientDataSet &) override {}
  TZqClientDataSet *Registrazione() override { return regs.get(); }
  TZqClientDataSet *Variazione() override { return varm.get(); }
  TZqClientDataSet *Voci() override { return voci.get(); }
  TZqClientDataSet *RitenuteVarie() override { return varie.get(); }
  TZqClientDataSet *Ritenute() override { return ritenute.get(); }
  TZqClientDataSet *RitenuteAliquota() override { return perc.get(); }
  TZqClientDataSet *Detrazioni() override { return detr.get(); }
  TZqClientDataSet *DatiInps() override { return nullptr; }
  TZqClientDataSet *Conguaglio() override { return nullptr; }
  int built = 0;

private:
  static std::unique_ptr<TZqClientDataSet>
  tabella(std::initializer_list<std::pair<const char *, TZqFieldType>> fields) {
    auto ds = std::make_unique<TZqClientDataSet>();
    for (const auto &[name, type] : fields)
      ds->AddFieldDef(QString::fromLatin1(name), type, type == TZqFieldType::String ? 60 : 0);
    ds->CreateDataSet();
    return ds;
  }
  static void riga(TZqClientDataSet &ds, std::initializer_list<QVariant> values) {
    ds.Append();
    int i = 0;
    for (const QVariant &v : values) {
      TZqField *f = ds.Fields(i++);
      if (f->DataType() == TZqFieldType::Currency)
        f->SetAsCurrency(Currency::parse(v.toString()));
      else
        f->SetValue(v);
    }
    ds.Post();
  }
  std::unique_ptr<TZqClientDataSet> regs, varm, voci, varie, ritenute, perc, detr;
};

TEST_F(Righe, ABasicPayPayslipFromTheModulesRows) {
  FondProva fond;
  TdmZunCedolini::CalcoloFond = &fond;
  module->cdsParametri->Close();
  module->cdsParametri->ClearFieldDefs();
  for (const char *n : {"ICOTID", "IMESID"})
    module->cdsParametri->AddFieldDef(QString::fromLatin1(n), TZqFieldType::Integer);
  module->cdsParametri->CreateDataSet();
  module->cdsParametri->Append();
  module->cdsParametri->FieldByName(QStringLiteral("ICOTID"))->SetAsInteger(10001);
  module->cdsParametri->FieldByName(QStringLiteral("IMESID"))->SetAsInteger(3);
  TZqClientDataSet row;
  row.AddFieldDef(QStringLiteral("IACOMID"), TZqFieldType::Integer);
  row.CreateDataSet();
  row.Append();
  row.FieldByName(QStringLiteral("IACOMID"))->SetAsInteger(kMario);
  row.Post();
  module->BuildCedolinoFond(row);
  EXPECT_EQ(fond.built, 1);
  // Earnings, then the income credit (-80.00 with sign -1: 80.00 withheld), then the union dues.
  EXPECT_EQ(Cur(QStringLiteral("Competenze_01")), Currency::fromInt(2000));
  EXPECT_EQ(Cur(QStringLiteral("Trattenute_02")), Currency::fromInt(80));
  EXPECT_EQ(Str(QStringLiteral("Descrizione_03")), QStringLiteral("Quota sindacale ( 0,500 %)"));
  EXPECT_EQ(Cur(QStringLiteral("Trattenute_03")), Currency::fromInt(20));
  // Fundamental pay prints a contribution line even when nothing is withheld, its rate "on" its share.
  EXPECT_EQ(Str(QStringLiteral("AliquotaPA_01")), QStringLiteral(" 8,800 su 100"));
  EXPECT_EQ(Str(QStringLiteral("DescrizionePA_02")), QStringLiteral("INPS tempo pieno"));
  EXPECT_EQ(Str(QStringLiteral("AliquotaPA_02")), QString());
  // IRPEF 300.00 with 350.00 of credits: nothing withheld.
  EXPECT_EQ(Cur(QStringLiteral("RitenutaFisc_01")), Currency());
  // 176.00 + 0 IRPEF + 80.00 + 20.00, no adjustment.
  EXPECT_EQ(Cur(QStringLiteral("TotaleRitenute")), Currency::fromInt(276));
  EXPECT_EQ(Cur(QStringLiteral("TotaleNetto")), Currency::fromInt(1500));
  EXPECT_EQ(Str(QStringLiteral("Note")), QStringLiteral("Nota del mese"));
  TZqClientDataSet &c = *module->cdsCedolino;
  EXPECT_EQ(c.FieldByName(QStringLiteral("Dal"))->AsInteger(), 1);
  EXPECT_EQ(c.FieldByName(QStringLiteral("Al"))->AsInteger(), 31);
  EXPECT_EQ(c.FieldByName(QStringLiteral("GiorniTFR"))->AsInteger(), 28);
  // Children count only with a credit or deduction for them.
  EXPECT_EQ(c.FieldByName(QStringLiteral("Detraz_N_Figli"))->AsInteger(), 0);
  EXPECT_DOUBLE_EQ(c.FieldByName(QStringLiteral("Detrazioni"))->AsFloat(), 350.0);
}

} // namespace

namespace {

// A wait window that records what it shows and is stopped at the second employee.
class AttesaProva : public TZqWait {
public:
  QStringList shown;

protected:
  void Refresh() override {
    shown << OperationText();
    if (Position() == 2)
      RequestStop();
  }
};

TEST_F(Cedolini, TheWaitWindowCountsTheEmployeesAndItsStopEndsTheRun) {
  Variazione(1000810, kMario, {{1, "1000", 0}});
  Variazione(1000811, kLuisa, {{1, "500", 0}});
  AttesaProva wait;
  zqSetWait(&wait);
  TZqMessageScript script;
  Run();
  zqSetWait(nullptr);
  EXPECT_TRUE(wait.shown.contains(QStringLiteral("Calcolo cedolini (1 su 2)")))
      << wait.shown.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(script.Asked().isEmpty());
  // The first employee was paid; the stop came before the second.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TREGS_REGISTROSTIP")), 1);
}

} // namespace

namespace {

TEST_F(Cedolini, AStoredPayslipThatDoesNotReadIsNamedAndLeftOut) {
  Variazione(1000810, kMario, {{1, "1000", 0}});
  ASSERT_EQ(Run(), 1);
  Exec(QStringLiteral("UPDATE TCED_CEDOLINI SET BCEDCEDOLINO = 'guasto'"));
  reprint = true;
  TZqMessageScript script;
  script.Answer(IDYES);
  Run();
  // The only payslip left out, the print has no page and says so.
  ASSERT_EQ(script.Asked().size(), 2) << script.Asked().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(script.Asked()[0], S("FERRARESI MARCO:\r\nIl cedolino registrato non è leggibile\r\n\r\nContinuare ?"));
  EXPECT_EQ(script.Asked()[1], QStringLiteral("Niente da stampare!"));
}

} // namespace

} // namespace cedolini_test
