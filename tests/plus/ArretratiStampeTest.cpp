// The arrears prints of vub: the sheet of 2024/2025 printed from the arrears
// the calculation cached for the person, the employee chosen in "Scelta
// dipendenti"; and the month parts of a collaborator's registration with
// their days and amounts, worked out by hand.
#include "AppTest.h"
#include "MevCExcept.h"
#include "RegistroMese.h"
#include "ZqAttItem.h"
#include "ZqConnection.h"
#include "ZqDataSet.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqRptFR.h"
#include "ZqRptPage.h"
#include "ZqRptTree.h"
#include "zunCCCNL.h"
#include "zunFMultiSelect.h"
#include "zunFPlusMain.h"
#include "zunMParams.h"
#include "zunMPlusAtt.h"
#include "zunMPlusCalcola.h"
#include "zunMPlusReport.h"
#include "zunUPlusArrCalc.h"
#include "zunUPlusMainBlock.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>
#include <ostream>

#include "QStringPrinter.h"

using namespace Qt::StringLiterals;

namespace {

using namespace registro;

constexpr int kPieno = 1000001;

// ---------------------------------------------------------------- collaborators' month parts

// The monthly amount of the tests: 1,500.00 up to March 2025, 1,800.00 from April.
Currency mensile(int anno, int mese) {
  return Currency::parse(anno == 2025 && mese >= 4 ? u"1800"_s : u"1500"_s);
}

TEST(ArretratiCococo, MonthPartsCountTheirDaysAndAmounts) {
  const struct {
    const char *caso;
    QDate dal, al;
    int anno, mese;
    int giorni;
    const char *importo;
  } casi[] = {
      // 15 of a 30-day month: half the amount.
      {"1-15 April", {2025, 4, 1}, {2025, 4, 15}, 2025, 4, 15, "900.00"},
      // A whole 31-day month counts 30 days and the whole amount.
      {"March in full", {2025, 3, 1}, {2025, 3, 31}, 2025, 3, 30, "1500.00"},
      // February in full as well, though it has 28 days.
      {"February in full", {2025, 2, 1}, {2025, 2, 28}, 2025, 2, 30, "1500.00"},
      // No dates: the row's own month.
      {"no dates", {}, {}, 2025, 2, 30, "1500.00"},
      // Across two months, each part under the table of its month: 16/30 of
      // 1,500.00 and 15/30 of 1,800.00.
      {"16 March - 15 April", {2025, 3, 16}, {2025, 4, 15}, 2025, 3, 31, "1700.00"},
      // A part that covers its own month is whole even when the row belongs
      // to a month of another length (31 days of March on an April row).
      {"March and April on the April row", {2025, 3, 1}, {2025, 4, 30}, 2025, 4, 60, "3300.00"},
      // 10 days of 1,500.00: 500.00.
      {"10 days", {2025, 1, 10}, {2025, 1, 19}, 2025, 1, 10, "500.00"},
  };
  for (const auto &c : casi) {
    SCOPED_TRACE(c.caso);
    const auto q = TdmZunPlusReport::CalcolaCococo(c.dal, c.al, c.anno, c.mese, u"Rossi Mario"_s, mensile);
    EXPECT_EQ(q.giorni, c.giorni);
    EXPECT_EQ(q.importo.toString(2), QString::fromLatin1(c.importo));
  }
}

TEST(ArretratiCococo, AnEndBeforeTheStartStopsTheReportNamingTheEmployee) {
  try {
    TdmZunPlusReport::CalcolaCococo({2025, 3, 20}, {2025, 3, 10}, 2025, 3, u"Rossi Mario"_s, mensile);
    ADD_FAILURE() << "no error";
  } catch (const EMevWarning &e) {
    EXPECT_EQ(e.message(), u"Dipendendente Rossi Mario: date scorrette nel compenso mese 3, anno 2025"_s);
  }
}

TEST(ArretratiNome, TheYearsComeFromTheLastFourCharacters) {
  const struct {
    const char *nome;
    int da, a;
  } casi[] = {{"xfrArrOe1010", 2010, 2010},
              {"xfrSchedaArrMsn0607", 2006, 2007},
              {"xrfSchedaArr2425", 2024, 2025},
              {"xrfUnaTantum", 0, 0}};
  for (const auto &c : casi) {
    int da = -1, a = -1;
    TdmZunPlusReport::AnniDaNome(QString::fromLatin1(c.nome), da, a);
    EXPECT_EQ(da, c.da) << c.nome;
    EXPECT_EQ(a, c.a) << c.nome;
  }
}

// ---------------------------------------------------------------- the arrears sheet

// The arrears of 2025 of a person as the yearly window computes and stores them.
void Calcola(int acom) {
  auto p = Leggi(u"SELECT ACOM.IACOMID, ANAPER.IANAID, ACOM.IANAPERID FROM TACOM_COMPENSI ACOM JOIN "
                 "TANAPER_PERSONALE ANAPER ON ANAPER.IANAPERID = ACOM.IANAPERID WHERE ACOM.IACOMID = %1"_s.arg(acom));
  TzunPlusArrCalcolo g;
  g.SetAnno(2025);
  g.SetPeriodo(2025, 1);
  g.SetPersona(
      {acom, p->FieldByName(u"IANAID"_s)->AsInteger(), p->FieldByName(u"IANAPERID"_s)->AsInteger(), u"Prova"_s});
  g.Ricalcola();
}

class ArretratiStampe : public AppDemoYearTest {
protected:
  void SetUp() override {
    AppDemoYearTest::SetUp();
    if (HasFatalFailure())
      return;
    SvuotaRegistro();
    calcola = std::make_unique<TdmZunPlusCalcola>();
    for (int month : {1, 2, 3})
      Registro::Stipendio(kPieno, month, {{10001, "2000.00"}});
    // The renewal: 26,400.00 a year for qualification 3 from 1 January 2025.
    Exec(u"INSERT INTO TCCNT_CCNLTABELLE (ICCNTID, SCCNTDESC, DSTART) VALUES (1000000, 'Rinnovo', '2025-01-01')"_s);
    Exec(u"INSERT INTO TCCNA_CCNLCOLONNE (ICCNAID, ICCNTID, ICOMRID, ICCNAANZIANITADA, ICCNAANZIANITAA) "
         "VALUES (1000000, 1000000, 10001, 0, 99)"_s);
    Exec(u"INSERT INTO TCCNL_CCNLIMPORTI (ICCNLID, ICCNAID, IQARID, FCCNLIMPORTO, ICOMRID, ICCNTID) "
         "VALUES (1000000, 1000000, 3, 26400, 10001, 1000000)"_s);
    zunRegisterMultiSelectForms();
    rpt = std::make_unique<TdmZqRptFR>(nullptr, qqoZqGlobConn);
    ASSERT_GT(rpt->ImportReports(QStringLiteral(PAVENO_BINARY_DIR "/etc/zun/zun_Report.xml"), true), 0);
    modulo = std::make_unique<TdmZunPlusReport>();
    rpt->AddReportModule(modulo.get());
  }
  void TearDown() override {
    if (rpt && modulo)
      rpt->RemoveReportModule(modulo.get());
    modulo.reset();
    rpt.reset();
    zunUnregisterMultiSelectForms();
    calcola.reset();
    if (CCNLCorrente)
      CCNLCorrente->SetTabellaScelta(0);
    AppDemoYearTest::TearDown();
  }
  // Runs the report to a PDF; `scelta` acts on the employee choice when it
  // shows. The text of the pages, empty when nothing was printed.
  QString Stampa(int report, const std::function<void(TfmzunAnaMultiSelect *)> &scelta) {
    QObject scope;
    QTimer::singleShot(0, &scope, [scelta] {
      for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *ms = qobject_cast<TfmzunAnaMultiSelect *>(w); ms && ms->isVisible()) {
          scelta(ms);
          return;
        }
    });
    const QString pdf = dir.filePath(u"r%1.pdf"_s.arg(report));
    if (rpt->ExportReportToPdf(report, pdf) == 0)
      return QString();
    QProcess p;
    p.start(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
    EXPECT_TRUE(p.waitForFinished(30000));
    return QString::fromUtf8(p.readAllStandardOutput());
  }
  static QString Semplice(QString text) {
    // The PDF's ligature of "ff" is read back as one character.
    return text.replace(QChar(0xFB00), u"ff"_s).replace(QRegularExpression(u"[ \\t]+"_s), u" "_s);
  }

  QTemporaryDir dir;
  std::unique_ptr<TdmZunPlusCalcola> calcola;
  std::unique_ptr<TdmZqRptFR> rpt;
  std::unique_ptr<TdmZunPlusReport> modulo;
};

// Received 2,000.00 a month, due 2,200.00 under the renewal: 200.00 a month,
// 600.00 for the three months of 2025; nothing cached for 2024, which
// therefore has no section of its own.
TEST_F(ArretratiStampe, TheSheetPrintsTheCachedArrearsOfTheChosenEmployee) {
  Calcola(kPieno);
  int righe = 0;
  const QString testo = Semplice(Stampa(29101, [&](TfmzunAnaMultiSelect *w) {
    righe = w->List()->RecordCount();
    w->MarkRow(0);
    w->OkButton()->click();
  }));
  EXPECT_EQ(righe, 1);
  ASSERT_FALSE(testo.isEmpty());
  for (const char *riga : {"FERRARESI MARCO", "Anno 2025", "Gen 2.000,00 2.200,00 200,00 200,00",
                           "Mar 2.000,00 2.200,00 200,00 200,00", "Totale differenze 2025: 600,00"})
    EXPECT_TRUE(testo.contains(QString::fromLatin1(riga))) << riga << "\n" << testo.toStdString();
  EXPECT_EQ(testo.count(u"2.000,00 2.200,00 200,00"_s), 3) << testo.toStdString();
  EXPECT_FALSE(testo.contains(u"Anno 2024"_s)) << testo.toStdString();
}

// A collaborator registered for March (970.00 of compensation and the INAIL
// share) and for April (1,600.00); the registrations carry no period of their
// own, so each counts its whole month: 30 days. The renewed table gives his
// qualification 18,000.00 a year, 1,500.00 a month: March 530.00 of arrears,
// April due below what was paid, so 0.
TEST_F(ArretratiStampe, TheCollaboratorsSheetComparesEachMonthWithTheRenewedTable) {
  constexpr int kLuisa = 1000028;
  PersonaCollaboratore(kLuisa);
  Registro reg;
  const struct {
    int mese;
    const char *compenso;
  } mesi[] = {{3, "970"}, {4, "1600"}};
  for (const auto &m : mesi) {
    VariazioneCollaborazione(kLuisa, m.mese, {{11001, m.compenso}, {11011, "30"}});
    reg.Collaboratore(kLuisa, kCollaborazioni, m.mese);
  }
  const int qar = Scalar(u"SELECT MAX(IQARID) FROM TREGS_REGISTROSTIP WHERE IACOMID = %1"_s.arg(kLuisa)).toInt();
  ASSERT_GT(qar, 0) << "the registration carries no qualification";
  Exec(u"INSERT INTO TCCNL_CCNLIMPORTI (ICCNLID, ICCNAID, IQARID, FCCNLIMPORTO, ICOMRID, ICCNTID) "
       "VALUES (1000001, 1000000, %1, 18000, 10001, 1000000)"_s.arg(qar));
  const QString testo = Semplice(Stampa(29102, [](TfmzunAnaMultiSelect *w) {
    w->MarkRow(0);
    w->OkButton()->click();
  }));
  for (const char *riga : {"VALENTINI LUISA", "2025 3 30 970,00 1.500,00 530,00", "2025 4 30 1.600,00 1.500,00 0,00",
                           "Totale differenze: 530,00"})
    EXPECT_TRUE(testo.contains(QString::fromLatin1(riga))) << riga << "\n" << testo.toStdString();
}

// The one-off amounts of 2024 and 2025: a teachers' one-off of 360.00 for
// 2025 in qualification 3, spread over 360 days; three registered months of
// 30 days give 90.00. Nothing in 2024 (no payroll record), no row for it.
TEST_F(ArretratiStampe, TheOneOffSheetPrintsTheTeachersAmountOfEachYear) {
  Calcola(kPieno);
  Exec(u"INSERT INTO TCCNU_UNATANTUM (ICCNUID, IANFVALORE, IANFVALORE_A, VOCE_AREA, FCCNUIMPORTO, IQARID, IDCTID) "
       "VALUES (1000000, 2025, 2025, 'Prova', 360, 3, 1)"_s);
  const QString testo = Semplice(Stampa(29103, [](TfmzunAnaMultiSelect *w) {
    w->MarkRow(0);
    w->OkButton()->click();
  }));
  EXPECT_TRUE(testo.contains(u"Anno 2025 Docenti: 90,00 CIA: 0,00"_s)) << testo.toStdString();
  EXPECT_FALSE(testo.contains(u"Anno 2024"_s)) << testo.toStdString();
}

// Items 10021/10034 of 2006/2007 (maternity substitution): April registered
// by the payslip run with 2,000.00 of salary and 500.00 of item 10021, then
// filed under 2006 as an older archive holds it (the demo's parameters open
// 2025 only). The old amounts are those of table 3, 20,000.00 + 5,000.00 a
// year for qualification 3; the table in force in April 2006 gives 21,000.00
// + 5,250.00: 500.00 x 26,250.00 / 25,000.00 = 525.00 due, 25.00 of arrears.
// The salary item itself is no part of the sheet.
TEST_F(ArretratiStampe, TheMaternitySubstitutionSheetComparesWithTheRenewedTable) {
  Registro::Stipendio(kPieno, 4, {{10001, "2000.00"}, {10021, "500.00"}});
  Exec(u"UPDATE TREGS_REGISTROSTIP SET IANFID = 37 WHERE IACOMID = %1 AND IMESID = 4"_s.arg(kPieno));
  const struct {
    int tabella;
    const char *desc, *dal, *stipendio, *iis;
  } tabelle[] = {{3, "Tabella 2002-2005", "2002-01-01", "20000", "5000"},
                 {1000001, "Rinnovo 2006", "2006-01-01", "21000", "5250"}};
  int id = 1000010;
  for (const auto &t : tabelle) {
    Exec(u"INSERT INTO TCCNT_CCNLTABELLE (ICCNTID, SCCNTDESC, DSTART) VALUES (%1, '%2', '%3')"_s.arg(t.tabella).arg(
        QString::fromLatin1(t.desc), QString::fromLatin1(t.dal)));
    for (const auto &[voce, importo] : {std::pair{10001, t.stipendio}, std::pair{10002, t.iis}}) {
      ++id;
      Exec(u"INSERT INTO TCCNA_CCNLCOLONNE (ICCNAID, ICCNTID, ICOMRID, ICCNAANZIANITADA, ICCNAANZIANITAA) "
           "VALUES (%1, %2, %3, 0, 99)"_s.arg(id)
               .arg(t.tabella)
               .arg(voce));
      Exec(u"INSERT INTO TCCNL_CCNLIMPORTI (ICCNLID, ICCNAID, IQARID, FCCNLIMPORTO, ICOMRID, ICCNTID) "
           "VALUES (%1, %1, 3, %2, %3, %4)"_s.arg(id)
               .arg(QString::fromLatin1(importo))
               .arg(voce)
               .arg(t.tabella));
    }
  }
  int righe = 0;
  const QString testo = Semplice(Stampa(29104, [&](TfmzunAnaMultiSelect *w) {
    righe = w->List()->RecordCount();
    w->MarkRow(0);
    w->OkButton()->click();
  }));
  EXPECT_EQ(righe, 1);
  for (const char *riga : {"FERRARESI MARCO", "500,00 525,00 25,00", "Totale differenze: 25,00"})
    EXPECT_TRUE(testo.contains(QString::fromLatin1(riga))) << riga << "\n" << testo.toStdString();
  EXPECT_TRUE(testo.contains(QRegularExpression(u"2006 Apr\\S* "_s))) << testo.toStdString();
  EXPECT_FALSE(testo.contains(u"2.000,00"_s)) << testo.toStdString();
}

// Extra hours of 2010: May registered by the payslip run with 2 hours of
// extra teaching (item 10004) paid 200.00, then filed under 2010 as an older
// archive holds it. The table in force in May 2010 gives qualification 3
// 21,600.00 + 5,400.00 a year, 1,800.00 + 450.00 a month; an extra hour is
// paid 1/18 of the month's salary and I.I.S., 125.00: 250.00 due, 50.00 of
// arrears.
TEST_F(ArretratiStampe, TheExtraHoursSheetPricesTheHoursAtTheRenewedRate) {
  Registro::Stipendio(kPieno, 5, {{10001, "2000.00"}, {10004, "200.00"}}, false, 1, false, {{10004, 120}});
  Exec(u"UPDATE TREGS_REGISTROSTIP SET IANFID = 41 WHERE IACOMID = %1 AND IMESID = 5"_s.arg(kPieno));
  Exec(u"INSERT INTO TCCNT_CCNLTABELLE (ICCNTID, SCCNTDESC, DSTART) VALUES (1000002, 'Rinnovo 2010', "
       "'2010-01-01')"_s);
  int id = 1000020;
  for (const auto &[voce, importo] : {std::pair{10001, "21600"}, std::pair{10002, "5400"}}) {
    ++id;
    Exec(u"INSERT INTO TCCNA_CCNLCOLONNE (ICCNAID, ICCNTID, ICOMRID, ICCNAANZIANITADA, ICCNAANZIANITAA) "
         "VALUES (%1, 1000002, %2, 0, 99)"_s.arg(id)
             .arg(voce));
    Exec(u"INSERT INTO TCCNL_CCNLIMPORTI (ICCNLID, ICCNAID, IQARID, FCCNLIMPORTO, ICOMRID, ICCNTID) "
         "VALUES (%1, %1, 3, %2, %3, 1000002)"_s.arg(id)
             .arg(QString::fromLatin1(importo))
             .arg(voce));
  }
  const QString testo = Semplice(Stampa(29105, [](TfmzunAnaMultiSelect *w) {
    w->MarkRow(0);
    w->OkButton()->click();
  }));
  for (const char *riga :
       {"FERRARESI MARCO", "2010 Maggio", "2,00 125,00 200,00 250,00 50,00", "Totale differenze: 50,00"})
    EXPECT_TRUE(testo.contains(QString::fromLatin1(riga))) << riga << "\n" << testo.toStdString();
}

// Nobody with cached arrears: the choice never shows and nothing prints.
TEST_F(ArretratiStampe, NoCachedArrearsHasNothingToPrint) {
  TZqMessageScript script;
  script.Answer(IDOK);
  bool mostrata = false;
  const QString testo = Stampa(29101, [&](TfmzunAnaMultiSelect *w) {
    mostrata = true;
    w->CancelButton()->click();
  });
  EXPECT_TRUE(testo.isEmpty());
  EXPECT_FALSE(mostrata);
  EXPECT_EQ(script.Asked(), QStringList{u"Niente da stampare!"_s});
}

// ---------------------------------------------------------------- from vub's "Stampe"

class ArretratiStampeVub : public AppRootTest {
protected:
  void TearDown() override {
    zqSetRptPresenter(nullptr);
    TzunPlusMainBlock::FreeModules();
    TfmzunPlusMain::SetArguments({});
    if (CCNLCorrente)
      CCNLCorrente->SetTabellaScelta(0);
    AppRootTest::TearDown();
  }
};

// The office opens "Stampe", folder "Arretrati", double-clicks the arrears
// sheet, confirms "Scelta dipendenti" and reads the preview: the 600.00 of
// the three months of 2025 (2,200.00 due, 2,000.00 received).
TEST_F(ArretratiStampeVub, TheSheetIsPrintedFromTheReportTree) {
  ASSERT_TRUE(QFile::copy(QStringLiteral(PAVENO_BINARY_DIR "/etc/zun/zun_Report.xml"),
                          Etc() + QStringLiteral("/zun_Report.xml")));
  TZqMessageScript script;
  TfmzunPlusMain::SetArguments(
      QStringList{QStringLiteral("vub"), Db(), QStringLiteral("SYSDBA"), QStringLiteral("masterkey")});
  TzunPlusMainBlock::InitApplication();
  TzunPlusMainBlock::CreateModules();
  paveno::test::SetDemoParams(dmZunParams->ParamManager(), 56, 55);
  fmzunPlusMain->show();
  ASSERT_TRUE(paveno::test::WaitFor([] { return fmzunPlusMain->Ready() || !fmzunPlusMain->isVisible(); }) &&
              fmzunPlusMain->Ready())
      << script.Asked().join(u" | "_s).toStdString();
  ASSERT_GT(TdmZqRptFR(nullptr, qqoZqGlobConn)
                .ImportReports(QStringLiteral(PAVENO_BINARY_DIR "/etc/zun/zun_Report.xml"), true),
            0);
  SvuotaRegistro();
  for (int month : {1, 2, 3})
    Registro::Stipendio(kPieno, month, {{10001, "2000.00"}});
  Exec(u"INSERT INTO TCCNT_CCNLTABELLE (ICCNTID, SCCNTDESC, DSTART) VALUES (1000000, 'Rinnovo', '2025-01-01')"_s);
  Exec(u"INSERT INTO TCCNA_CCNLCOLONNE (ICCNAID, ICCNTID, ICOMRID, ICCNAANZIANITADA, ICCNAANZIANITAA) "
       "VALUES (1000000, 1000000, 10001, 0, 99)"_s);
  Exec(u"INSERT INTO TCCNL_CCNLIMPORTI (ICCNLID, ICCNAID, IQARID, FCCNLIMPORTO, ICOMRID, ICCNTID) "
       "VALUES (1000000, 1000000, 3, 26400, 10001, 1000000)"_s);
  Calcola(kPieno);

  struct Anteprima : TZqRptPresenter {
    QStringList pagine;
    void Preview(const TZqRptMemorySink &doc, int) override {
      for (const TZqRptPage &p : doc.Pages())
        pagine << p.Text();
    }
    bool Print(const QString &, const QString &, bool, const std::function<int(TZqRptPageSink &)> &) override {
      return false;
    }
  } anteprima;
  zqSetRptPresenter(&anteprima);
  QStringList finestre;
  QTimer timer;
  timer.setInterval(20);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    if (auto *w = qobject_cast<TfmzunAnaMultiSelect *>(QApplication::activeModalWidget());
        w && !finestre.contains(w->windowTitle())) {
      finestre << w->windowTitle();
      QTimer::singleShot(0, w->OkButton(), &QPushButton::click);
    }
  });
  timer.start();
  auto *albero = qobject_cast<TZqRptTree *>(dmZunPlusAtt->FindPage(u"xpgReport"_s)->PageWidget.data());
  ASSERT_TRUE(albero);
  QTreeWidgetItem *voce = albero->FindReport(29101);
  ASSERT_TRUE(voce) << "the arrears sheet is not in the tree";
  ASSERT_TRUE(voce->parent());
  EXPECT_EQ(voce->parent()->text(0), u"Arretrati"_s);
  emit albero->itemActivated(voce, 0);
  timer.stop();
  zqSetRptPresenter(nullptr);
  EXPECT_EQ(finestre, QStringList{u"Scelta dipendenti"_s});
  ASSERT_EQ(anteprima.pagine.size(), 1) << script.Asked().join(u" | "_s).toStdString();
  const QString testo = anteprima.pagine.first();
  EXPECT_EQ(testo.count(u"2.000,00\n2.200,00\n200,00"_s), 3) << testo.toStdString();
  EXPECT_TRUE(testo.contains(u"Totale differenze 2025: 600,00"_s)) << testo.toStdString();
}

} // namespace
