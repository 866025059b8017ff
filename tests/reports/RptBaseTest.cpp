// The report base module on the demo school and people of its own: the employee choice, the chosen
// ids, the rows built as the report reaches each employee (once, even when
// the report runs twice for TOTALPAGES), the PDF, and the closing after the
// report; its helpers for the month range, the unique ids and the absences.
#include "PavenoTest.h"
#include "RptTestSupport.h"
#include "StaffRows.h"
#include "ZqCurrency.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqRptFR.h"
#include "mevCQueryText.h"
#include "zunFMultiSelect.h"
#include "zunMRptBase.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace rpt_base_test {

namespace {

const char *const kListSql =
    "SELECT ACOM.IACOMID, ANACAG.SANACAGCODE, ANA.SANACOGNOME || ' ' || ANA.SANANOME AS SANACOGNOMENOME, "
    "CAST(0 AS INTEGER) AS CODICE, CAL.ICALZELMOCODE, TNO.ITNOZELMOCODE, QAR.IQARZELMOCODE, ACOM.ISTABID "
    "FROM TACOM_COMPENSI ACOM "
    "INNER JOIN TANAPER_PERSONALE ANAPER ON ANAPER.IANAPERID = ACOM.IANAPERID "
    "INNER JOIN TANACAG ANACAG ON ANACAG.IANACAGID = ANAPER.IANACAGID "
    "INNER JOIN TANA_ANAGRAFICHE ANA ON ANA.IANAID = ANACAG.IANAID "
    "LEFT JOIN TCAL_CATEGORIE CAL ON CAL.ICALID = ACOM.ICALID "
    "LEFT JOIN TTNO_POSGIURIDICHE TNO ON TNO.ITNOID = ACOM.ITNOID "
    "LEFT JOIN TQAR_QUALIFICHE QAR ON QAR.IQARID = ACOM.IQARID "
    "WHERE ACOM.IANFID = :IANFID";

const char *const kLayout = R"(<report title="Compensi scelti">
  <page size="A4" left="15" top="10" right="15" bottom="10"/>
  <band type="MasterData" name="Dipendente" dataset="frdDip" height="8" page-break-before="1">
    <text x="0" y="1" w="180" h="6">Dipendente [frdDip.CODICE] [frdDip.SANACOGNOMENOME]</text>
  </band>
  <band type="DetailData" name="Righe" dataset="frdRighe" height="6">
    <text x="10" y="0" w="170" h="5" format="#,##0.00">Voce [frdRighe.DESCR] [frdRighe.IMPORTO]</text>
  </band>
  <band type="DetailFooter" name="Totale" height="6">
    <text x="10" y="0" w="170" h="5" format="#,##0.00">Totale [SUM(frdRighe.IMPORTO)]</text>
  </band>
  <band type="PageFooter" height="6">
    <text x="0" y="0" w="180" h="5">Pagina [PAGE#] di [TOTALPAGES]</text>
  </band>
</report>)";

// A report module as the program's are: a report dataset filled from the
// employee choice, and rows built for each employee as the report reaches it.
class StaffReport : public TdmZunRptBase {
public:
  TZqClientDataSet *cdsDip = new TZqClientDataSet(this);
  TZqClientDataSet *cdsRighe = new TZqClientDataSet(this);
  TZqClientDataSet *cdsKept = new TZqClientDataSet(this);
  TZqfrDBDataSet *frdDip = new TZqfrDBDataSet(QStringLiteral("frdDip"), this);
  TZqfrDBDataSet *frdRighe = new TZqfrDBDataSet(QStringLiteral("frdRighe"), this);
  QList<int> built;
  std::function<void(TfmzunAnaMultiSelect *)> prepare; // what the test does to the window
  TfmzunAnaMultiSelect *window = nullptr;

  StaffReport() {
    setObjectName(QStringLiteral("dmStaffReport"));
    cdsKept->Tag = 1;
    cdsKept->AddFieldDef(QStringLiteral("X"), TZqFieldType::Integer);
    cdsKept->CreateDataSet();
    frdDip->DataSet = cdsDip;
    frdDip->SelectForm = QStringLiteral("TfmzunAnaMultiSelect");
    frdDip->ShowSelectForm = true;
    frdDip->OpenDataSource = false;
    frdRighe->DataSet = cdsRighe;
    frdRighe->OpenDataSource = false;
    frdDip->OnBeforeSelectForm = [this](TZqfrDBDataSet &ds, TZqRptSelectForm *form) {
      NomeReport = ds.objectName();
      cdsRighe->Close();
      cdsRighe->ClearFieldDefs();
      cdsRighe->AddFieldDef(QStringLiteral("IACOMID"), TZqFieldType::Integer);
      cdsRighe->AddFieldDef(QStringLiteral("DESCR"), TZqFieldType::String, 30);
      cdsRighe->AddFieldDef(QStringLiteral("IMPORTO"), TZqFieldType::Currency);
      cdsRighe->CreateDataSet();
      window = dynamic_cast<TfmzunAnaMultiSelect *>(form);
      ASSERT_NE(window, nullptr);
      window->setWindowTitle(QStringLiteral("Compensi 2025"));
      window->List()->SetSQL(QString::fromLatin1(kListSql));
      window->List()->SetParam(QStringLiteral("IANFID"), 56);
      if (prepare)
        prepare(window);
    };
    frdDip->OnAfterSelectForm = [this](TZqfrDBDataSet &ds, TZqRptSelectForm *form) {
      AfterSelectForm(ds, form);
      Link();
    };
    InstallRowBuilder(cdsDip, QStringLiteral("IACOMID"), [this](TZqClientDataSet &dip) {
      const int id = dip.FieldByName(QStringLiteral("IACOMID"))->AsInteger();
      built << id;
      // Pay 1,000.00 plus 10.00 for each code after the first, and 50.00 of allowance.
      const int codice = dip.FieldByName(QStringLiteral("CODICE"))->AsInteger();
      addRow(id, QStringLiteral("Stipendio"), Currency::fromInt(1000 + (codice - 1) * 10));
      addRow(id, QStringLiteral("Indennita"), Currency::fromInt(50));
    });
  }

  // The rows of the employee the report is on.
  void Link() { cdsRighe->SetMasterSource(cdsDip, QStringLiteral("IACOMID"), QStringLiteral("IACOMID")); }

  void addRow(int id, const QString &descr, Currency amount) {
    cdsRighe->Append();
    cdsRighe->FieldByName(QStringLiteral("IACOMID"))->SetAsInteger(id);
    cdsRighe->FieldByName(QStringLiteral("DESCR"))->SetAsString(descr);
    cdsRighe->FieldByName(QStringLiteral("IMPORTO"))->SetAsCurrency(amount);
    cdsRighe->Post();
  }
};

class RptBaseTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    QueryTextCorrente()->LoadSourceFolder(QStringLiteral(PAVENO_SOURCE_DIR "/etc/zun/sql"));
    zunRegisterMultiSelectForms();
    rpt.AddReportModule(&module);
    TZqRptDefinition d;
    d.id = 11990;
    d.version = 1;
    d.layout = QByteArray(kLayout);
    rpt.WriteDefinition(d, false);
    pdf = m_dir.filePath(QStringLiteral("scelti.pdf"));
  }
  void TearDown() override {
    zunUnregisterMultiSelectForms();
    DbTest::TearDown();
  }
  // Runs the report; `user` acts on the shown window, then leaves it.
  int Run(const std::function<void(TfmzunAnaMultiSelect *)> &user) {
    // The timer dies with the call, never firing on a later test's fixture.
    QObject scope;
    if (user)
      QTimer::singleShot(0, &scope, [this, user] { user(module.window); });
    return rpt.ExportReportToPdf(11990, pdf);
  }
  // The grid row of the payroll record `id`.
  static int RowOf(TfmzunAnaMultiSelect *w, int id) {
    TZqClientDataSet *list = w->List();
    for (int r = 0; r < list->RecordCount(); ++r) {
      list->SetRecNo(r + 1);
      if (list->FieldByName(QStringLiteral("IACOMID"))->AsInteger() == id)
        return r;
    }
    return -1;
  }

  TdmZqRptFR rpt;
  StaffReport module;
  QString pdf;
};

TEST_F(RptBaseTest, ChosenEmployeesPrintInCodeOrderWithRowsBuiltOnce) {
  using paveno::test::AddPersona;
  const int bassi = AddPersona({QStringLiteral("BASSI"), QStringLiteral("ELIO"), QStringLiteral("0000000102")}).acom;
  const int corti = AddPersona({QStringLiteral("CORTI"), QStringLiteral("IDA"), QStringLiteral("0000000103")}).acom;
  const int donati = AddPersona({QStringLiteral("DONATI"), QStringLiteral("UGO"), QStringLiteral("0000000105")}).acom;
  const int pages = Run([=](TfmzunAnaMultiSelect *w) {
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Compensi 2025"));
    // Marked in this order: DONATI, then BASSI, then CORTI.
    for (int id : {donati, bassi, corti})
      w->MarkRow(RowOf(w, id));
    EXPECT_EQ(w->InfoText(), QStringLiteral("Prenotati: 3"));
    w->PerCodice()->setChecked(true);
    w->OkButton()->click();
  });
  // The ids walked from the last mark to the first.
  EXPECT_EQ(module.ElencoId, (QList<int>{corti, bassi, donati}));
  EXPECT_EQ(module.NomeReport, QStringLiteral("frdDip"));
  // Built once each although TOTALPAGES runs the report twice.
  QList<int> built = module.built;
  std::sort(built.begin(), built.end());
  EXPECT_EQ(built, (QList<int>{bassi, corti, donati}));
  ASSERT_EQ(pages, 3);
  const QStringList text = rpttest::PdfPages(pdf);
  ASSERT_EQ(text.size(), 3);
  // By code; pay 1,000.00 + (code - 1) x 10.00, total with the 50.00 allowance.
  const struct {
    const char *name;
    int codice;
    const char *stipendio, *totale;
  } expected[] = {{"BASSI ELIO", 102, "2.010,00", "2.060,00"},
                  {"CORTI IDA", 103, "2.020,00", "2.070,00"},
                  {"DONATI UGO", 105, "2.040,00", "2.090,00"}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const QString page = text[i].simplified();
    EXPECT_TRUE(
        page.contains(QStringLiteral("Dipendente %1 %2").arg(expected[i].codice).arg(QLatin1String(expected[i].name))))
        << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("Voce Stipendio ") + QLatin1String(expected[i].stipendio)))
        << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("Voce Indennita 50,00"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("Totale ") + QLatin1String(expected[i].totale))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("Pagina %1 di 3").arg(i + 1))) << page.toStdString();
  }
  // After the report every dataset of the module is closed but the one kept.
  EXPECT_FALSE(module.cdsDip->Active());
  EXPECT_FALSE(module.cdsRighe->Active());
  EXPECT_FALSE(module.Univoco()->Active());
  EXPECT_TRUE(module.cdsKept->Active());
}

TEST_F(RptBaseTest, NobodyChosenPrintsEverybodyAlphabetically) {
  using paveno::test::AddPersona;
  AddPersona({QStringLiteral("ZUCCHI"), QStringLiteral("ZENO"), QStringLiteral("0000000201")});
  AddPersona({QStringLiteral("ABATE"), QStringLiteral("ADA"), QStringLiteral("0000000202")});
  TZqQuery q;
  q.SetSQL(QStringLiteral("SELECT COUNT(*) FROM TACOM_COMPENSI WHERE IANFID = 56"));
  q.Exec();
  ASSERT_TRUE(q.Next());
  const int everybody = q.Value(0).toInt();
  const int pages = Run([everybody](TfmzunAnaMultiSelect *w) {
    EXPECT_EQ(w->InfoText(), QStringLiteral("Prenotati: %1").arg(everybody));
    w->OkButton()->click();
  });
  EXPECT_TRUE(module.ElencoId.isEmpty());
  EXPECT_EQ(module.built.size(), everybody);
  ASSERT_EQ(pages, everybody);
  const QStringList text = rpttest::PdfPages(pdf);
  ASSERT_EQ(text.size(), everybody);
  // Alphabetical: ABATE first, ZUCCHI last.
  EXPECT_TRUE(text.first().contains(QStringLiteral("ABATE ADA"))) << text.first().toStdString();
  EXPECT_TRUE(text.last().contains(QStringLiteral("ZUCCHI ZENO"))) << text.last().toStdString();
}

TEST_F(RptBaseTest, ACancelledOrRefusedChoiceStopsTheReportSilently) {
  // Cancel in the window.
  EXPECT_EQ(Run([](TfmzunAnaMultiSelect *w) { w->CancelButton()->click(); }), 0);
  EXPECT_TRUE(module.built.isEmpty());
  EXPECT_FALSE(QFile::exists(pdf));
  EXPECT_FALSE(module.cdsRighe->Active());

  // The module cancels before the window shows.
  module.prepare = [](TfmzunAnaMultiSelect *w) { w->SetAnnullaStampa(); };
  EXPECT_EQ(Run(nullptr), 0);
  EXPECT_TRUE(module.built.isEmpty());
  EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(RptBaseTest, ASkippedChoiceGoesOnWithTheDataTheModulePrepared) {
  // The module prepares the report data itself and skips the window; the
  // after-selection handler leaves those data alone.
  module.ElencoId = {1};
  bool ownStep = false;
  module.OnSelezione = [&](TZqfrDBDataSet &, TZqRptSelectForm *form) {
    ownStep = true;
    EXPECT_EQ(form->ModalResult(), IDOK);
    EXPECT_FALSE(module.window->List()->Active()); // never loaded
  };
  module.prepare = [this](TfmzunAnaMultiSelect *w) {
    w->SetSaltaSelezione();
    TZqClientDataSet *dip = module.cdsDip;
    dip->Close();
    dip->ClearFieldDefs();
    dip->AddFieldDef(QStringLiteral("IACOMID"), TZqFieldType::Integer);
    dip->AddFieldDef(QStringLiteral("CODICE"), TZqFieldType::Integer);
    dip->AddFieldDef(QStringLiteral("SANACOGNOMENOME"), TZqFieldType::String, 60);
    dip->CreateDataSet();
    dip->Append();
    dip->FieldByName(QStringLiteral("IACOMID"))->SetAsInteger(1000009);
    dip->FieldByName(QStringLiteral("CODICE"))->SetAsInteger(10);
    dip->FieldByName(QStringLiteral("SANACOGNOMENOME"))->SetAsString(QStringLiteral("SARTI BEATRICE"));
    dip->Post();
  };
  EXPECT_EQ(Run(nullptr), 1);
  EXPECT_TRUE(ownStep);
  EXPECT_TRUE(module.ElencoId.isEmpty());
  EXPECT_EQ(module.built, QList<int>{1000009});
  const QStringList text = rpttest::PdfPages(pdf);
  ASSERT_EQ(text.size(), 1);
  EXPECT_TRUE(text[0].simplified().contains(QStringLiteral("Dipendente 10 SARTI BEATRICE Voce Stipendio 1.090,00")))
      << text[0].toStdString();
}

TEST_F(RptBaseTest, CopySelezioneNeedsAnEmployeeChoice) {
  TfmzunMultiSelect plain;
  try {
    module.CopySelezione(*module.frdDip, &plain);
    ADD_FAILURE();
  } catch (const EZqError &e) {
    EXPECT_TRUE(e.message().startsWith(QStringLiteral("Conversione di tipo non valida"))) << e.message().toStdString();
  }
}

// A report's list loaded into its window: the named text with the module's filter after it, the
// parameters and the order; nobody in it says "Niente da stampare!" once and cancels the report.
TEST_F(RptBaseTest, TheListOfPeopleLoadsIntoTheWindowOrSaysThereIsNothing) {
  TfmzunAnaMultiSelect window;
  TZqMessageScript script;
  const bool trovati = module.CaricaElencoSelezione(
      *module.frdDip, &window,
      {QStringLiteral("QRY_EPRE_ELE"),
       {},
       QStringLiteral(" AND REGS.IMESID>=13"),
       {{QStringLiteral("IANFID"), 56}, {QStringLiteral("IDWGID"), 1000000}, {QStringLiteral("ICOTFONDAMENTALE"), 1}},
       QStringLiteral("SANACOGNOME;SANANOME")});
  EXPECT_FALSE(trovati);
  EXPECT_TRUE(window.List()->SQL().endsWith(QStringLiteral("\n AND REGS.IMESID>=13")))
      << window.List()->SQL().toStdString();
  EXPECT_EQ(window.List()->IndexFieldNames(), QStringLiteral("SANACOGNOME;SANANOME"));
  EXPECT_TRUE(window.SelectionCancelled());
  EXPECT_EQ(script.Asked(), QStringList{QStringLiteral("Niente da stampare!")});
}

// ---------------------------------------------------------------- helpers

TEST(RptBaseHelpers, AddUnivocoAndBuildFiltroMesi) {
  TdmZunRptBase base;
  EXPECT_TRUE(base.AddUnivoco(7));
  EXPECT_FALSE(base.AddUnivoco(7));
  EXPECT_TRUE(base.AddUnivoco(8));

  struct Case {
    QVariantList values; // IMESID, IMESIDA, IMVIAID, IVPROID (invalid: field missing)
    const char *text;
  } cases[] = {
      {{3, 0, QVariant(), QVariant()}, " AND X.IMESID>=3"},
      {{3, 5, QVariant(), QVariant()}, " AND X.IMESID>=3 AND X.IMESID<=5"},
      {{0, 0, 12, 4}, " AND VAMI.IMVIAID=12 AND X.IVPROID=4"},
      {{-1, 0, 0, 0}, ""},
  };
  const char *names[] = {"IMESID", "IMESIDA", "IMVIAID", "IVPROID"};
  for (const Case &c : cases) {
    TZqClientDataSet params;
    for (int i = 0; i < 4; ++i)
      if (c.values[i].isValid())
        params.AddFieldDef(QString::fromLatin1(names[i]), TZqFieldType::Integer);
    params.CreateDataSet();
    params.Append();
    for (int i = 0; i < 4; ++i)
      if (c.values[i].isValid())
        params.FieldByName(QString::fromLatin1(names[i]))->SetAsInteger(c.values[i].toInt());
    params.Post();
    base.FiltroMesi = QStringLiteral("vecchio");
    base.BuildFiltroMesi(params, QStringLiteral("X"));
    EXPECT_EQ(base.FiltroMesi, QString::fromLatin1(c.text));
  }
}

class RptBaseAssenze : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    QueryTextCorrente()->LoadSourceFolder(QStringLiteral(PAVENO_SOURCE_DIR "/etc/zun/sql"));
    // Absence types: 1, 8 and 12 ordinary, 20 strike days, 21 strike hours,
    // 22 the third kind, 23 ordinary but with nothing in the period.
    const struct {
      int id, tipo;
      const char *sigla;
    } types[] = {{1, 0, "MAL"},  {8, 0, "L104"}, {12, 0, "ASP"}, {20, 1, "SCI"},
                 {21, 2, "SCH"}, {22, 3, "MSN"}, {23, 0, "NUL"}};
    for (const auto &t : types)
      Exec(QStringLiteral(
               "UPDATE OR INSERT INTO TTACO_TIPOASSENZE (ITACOID, ITACOUSERCODE, STACOSIGLA, ITACOTIPOCALCOLO) "
               "VALUES (%1, %1, '%2', %3) MATCHING (ITACOID)")
               .arg(t.id)
               .arg(QLatin1String(t.sigla))
               .arg(t.tipo));
    Exec(QStringLiteral("INSERT INTO TCOT_TIPOCOMP (ICOTID, SCOTLDESC, SCOTSDESC) VALUES (1, 'Stipendio', 'Stip.')"));
    persona = paveno::test::AddPersona({QStringLiteral("BASSI"), QStringLiteral("ELIO"), QStringLiteral("0000000102")});
    Exec(
        QStringLiteral("INSERT INTO TREGS_REGISTROSTIP (IREGSID, IDWGID, IACOMID, IANFID, IMESID, ICOTID, IREGSGRUPPO) "
                       "VALUES (77, 1000000, %1, 56, 3, 1, 1)")
            .arg(persona.acom));
    Exec(QStringLiteral("INSERT INTO TVAPE_PERIODIVAR (IVAPEID, IREGSID) VALUES (500, 77)"));
    const struct { int type, amount; } rows[] = {{12, 2}, {1, 3}, {8, 1}, {1, 1}, {20, 2}, {21, 5}, {22, 4}, {23, 0}};
    int id = 900;
    for (const auto &r : rows)
      Exec(QStringLiteral(
               "INSERT INTO TVARD_RIDUZIONIVAR (IVARDID, IVAPEID, ITACOID, IVARDGIORNIORE) VALUES (%1, 500, %2, %3)")
               .arg(id++)
               .arg(r.type)
               .arg(r.amount));
    source.AddFieldDef(QStringLiteral("IVAPEID"), TZqFieldType::Integer);
    source.CreateDataSet();
    source.Append();
    source.FieldByName(QStringLiteral("IVAPEID"))->SetAsInteger(500);
    source.Post();
  }
  void Exec(const QString &sql) {
    TZqQuery q;
    q.SetSQL(sql);
    q.Exec();
  }
  // The person of registration 77.
  paveno::test::PersonaIds persona;
  // A report row with six slots and the strike fields (and MSN_GG when asked).
  void MakeRow(TZqClientDataSet &row, bool msn) {
    for (int i = 1; i <= 6; ++i) {
      row.AddFieldDef(QStringLiteral("Assenza_GG_%1").arg(i, 2, 10, QLatin1Char('0')), TZqFieldType::Integer);
      row.AddFieldDef(QStringLiteral("Assenza_Rid_%1").arg(i, 2, 10, QLatin1Char('0')), TZqFieldType::String, 10);
    }
    row.AddFieldDef(QStringLiteral("Sciopero_GG"), TZqFieldType::Integer);
    row.AddFieldDef(QStringLiteral("Sciopero_HH"), TZqFieldType::Integer);
    if (msn)
      row.AddFieldDef(QStringLiteral("MSN_GG"), TZqFieldType::Integer);
    row.CreateDataSet();
    row.Append();
  }
  static QString Slots(TZqClientDataSet &row) {
    QStringList out;
    for (int i = 1; i <= 6; ++i) {
      const QString nn = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
      out << row.FieldByName(QStringLiteral("Assenza_Rid_") + nn)->AsString() + QLatin1Char('=') +
                 row.FieldByName(QStringLiteral("Assenza_GG_") + nn)->AsString();
    }
    return out.join(QLatin1Char(' '));
  }
  TZqClientDataSet source;
};

TEST_F(RptBaseAssenze, FixedAndRunningSlots) {
  TdmZunRptBase base;
  TZqQuery query;
  // Fixed slots: type 1 in 01 (3 + 1 days), 8 in 05, 12 in 06 with its code;
  // the strike fields; the type of nothing writes nothing.
  TZqClientDataSet fixed;
  MakeRow(fixed, true);
  base.LoadAssenzePeriodo(fixed, source, QStringLiteral("IVAPEID"), true, query);
  EXPECT_EQ(Slots(fixed), QStringLiteral("=4 = = = =1 ASP=2"));
  EXPECT_EQ(fixed.FieldByName(QStringLiteral("Sciopero_GG"))->AsInteger(), 2);
  EXPECT_EQ(fixed.FieldByName(QStringLiteral("Sciopero_HH"))->AsInteger(), 5);
  EXPECT_EQ(fixed.FieldByName(QStringLiteral("MSN_GG"))->AsInteger(), 4);

  // Running slots, in the order of the query (by type), each with its code;
  // a row without MSN_GG is left alone for the third kind.
  TZqClientDataSet running;
  MakeRow(running, false);
  base.LoadAssenzePeriodo(running, source, QStringLiteral("IVAPEID"), false, query);
  EXPECT_EQ(Slots(running), QStringLiteral("MAL=4 L104=1 ASP=2 = = ="));

  // Through the registration of the period.
  TZqClientDataSet reg;
  MakeRow(reg, false);
  TZqClientDataSet regSource;
  regSource.AddFieldDef(QStringLiteral("IREGSID"), TZqFieldType::Integer);
  regSource.CreateDataSet();
  regSource.Append();
  regSource.FieldByName(QStringLiteral("IREGSID"))->SetAsInteger(77);
  regSource.Post();
  base.LoadAssenzeRegistrazione(reg, regSource, QStringLiteral("IREGSID"), false, query);
  EXPECT_EQ(Slots(reg), QStringLiteral("MAL=4 L104=1 ASP=2 = = ="));

  // A seventh ordinary type has no slot: the row's missing field is an error.
  for (int t = 30; t < 34; ++t) {
    Exec(QStringLiteral("INSERT INTO TTACO_TIPOASSENZE (ITACOID, ITACOUSERCODE, STACOSIGLA, ITACOTIPOCALCOLO) "
                        "VALUES (%1, %1, 'T%1', 0)")
             .arg(t));
    Exec(QStringLiteral(
             "INSERT INTO TVARD_RIDUZIONIVAR (IVARDID, IVAPEID, ITACOID, IVARDGIORNIORE) VALUES (%1, 500, %2, 1)")
             .arg(t + 1000)
             .arg(t));
  }
  TZqClientDataSet small;
  MakeRow(small, false);
  EXPECT_THROW(base.LoadAssenzePeriodo(small, source, QStringLiteral("IVAPEID"), false, query), EZqError);
}

} // namespace

namespace {

TEST_F(RptBaseAssenze, FiscalAndInpsFieldsOfARow) {
  // Registration 77 of a person of region 6 who lives in Modena: ordinary
  // INPS weeks, then part-time weeks twice.
  Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET IREPAID = 6 WHERE IACOMID = %1").arg(persona.acom));
  Exec(QStringLiteral("INSERT INTO TABT_INDIRIZZI (IABTID, IANAID, ILOCID, ISRPCID, SABTINDIRIZZO) "
                      "VALUES (%1, %2, 2, 3, 'Via Emilia 1')")
           .arg(persona.ana + 500)
           .arg(persona.ana));
  const struct {
    int id, rice, weeks, days;
    const char *hours;
  } vain[] = {{1, 3, 4, 20, "NULL"}, {2, 13, 1, 5, "7.5"}, {3, 13, 2, 10, "12.75"}};
  for (const auto &v : vain)
    Exec(QStringLiteral("INSERT INTO TVAIN_VARINPS (IVAINID, IREGSID, IRICEID, IVAINSETTIMANE, IVAINGIORNI, FVAINORE) "
                        "VALUES (%1, 77, %2, %3, %4, %5)")
             .arg(v.id)
             .arg(v.rice)
             .arg(v.weeks)
             .arg(v.days)
             .arg(QLatin1String(v.hours)));
  TZqClientDataSet row;
  for (const char *f : {"IACOMID", "IANAID", "IREGSID", "INPS_OI_SETT", "INPS_OI_GIORNI", "INPS_PT_SETT",
                        "INPS_PT_GIORNI", "INPS_PT_ORE"})
    row.AddFieldDef(QString::fromLatin1(f), TZqFieldType::Integer);
  for (const char *f : {"REGIONE_PA", "ES_FIN", "COMUNE_RESIDENZA"})
    row.AddFieldDef(QString::fromLatin1(f), TZqFieldType::String, 60);
  row.CreateDataSet();
  row.Append();
  row.FieldByName(QStringLiteral("IACOMID"))->SetAsInteger(persona.acom);
  row.FieldByName(QStringLiteral("IANAID"))->SetAsInteger(persona.ana);
  row.FieldByName(QStringLiteral("IREGSID"))->SetAsInteger(77);
  TdmZunRptBase base;
  base.LoadDatiFiscali(row);
  EXPECT_EQ(row.FieldByName(QStringLiteral("REGIONE_PA"))->AsString(), QStringLiteral("Emilia-Romagna"));
  EXPECT_EQ(row.FieldByName(QStringLiteral("COMUNE_RESIDENZA"))->AsString(), QStringLiteral("Modena"));

  // The registration's rows: the last part-time row stays, hours as a whole number.
  base.LoadInpsRegistrazione(row);
  auto value = [&](const char *f) { return row.FieldByName(QString::fromLatin1(f))->AsInteger(); };
  EXPECT_EQ(value("INPS_OI_SETT"), 4);
  EXPECT_EQ(value("INPS_OI_GIORNI"), 20);
  EXPECT_EQ(value("INPS_PT_SETT"), 2);
  EXPECT_EQ(value("INPS_PT_GIORNI"), 10);
  EXPECT_EQ(value("INPS_PT_ORE"), 12);
  // The year of the payroll record: the part-time rows add up (3 weeks, 15 days, 20.25 hours).
  base.LoadInpsAnno(row);
  EXPECT_EQ(value("INPS_OI_SETT"), 4);
  EXPECT_EQ(value("INPS_PT_SETT"), 3);
  EXPECT_EQ(value("INPS_PT_GIORNI"), 15);
  EXPECT_EQ(value("INPS_PT_ORE"), 20);
  // A row without the fiscal fields is refused by the field layer.
  TZqClientDataSet bare;
  bare.AddFieldDef(QStringLiteral("IACOMID"), TZqFieldType::Integer);
  bare.CreateDataSet();
  bare.Append();
  bare.FieldByName(QStringLiteral("IACOMID"))->SetAsInteger(persona.acom);
  EXPECT_THROW(base.LoadDatiFiscali(bare), EZqError);
}

} // namespace

namespace {

TEST_F(RptBaseAssenze, DeductionsWithTheirTotals) {
  // Two deductions rows of the person's payroll record, one without brackets.
  Exec(QStringLiteral("INSERT INTO TADET_ANADETRAZ (IADETID, IACOMID, FADETIMPLAVDIP, FADETIMPCONCAR, IADETFIGLI) "
                      "VALUES (801, %1, 1200.50, 300.25, 2)")
           .arg(persona.acom));
  Exec(QStringLiteral("INSERT INTO TADET_ANADETRAZ (IADETID, IACOMID, IREGSID, FADETIMPLAVDIP) "
                      "VALUES (802, %1, 77, 60)")
           .arg(persona.acom));
  TZqClientDataSet row;
  row.AddFieldDef(QStringLiteral("IACOMID"), TZqFieldType::Integer);
  row.CreateDataSet();
  row.Append();
  row.FieldByName(QStringLiteral("IACOMID"))->SetAsInteger(persona.acom);

  TdmZunRptBase base;
  // Without the calculation the totals would be blank: refused.
  EXPECT_THROW(base.OpenDetrazioni(row), EZqError);
  // Yearly: employment plus spouse credit; per payment: the yearly total over 12, to the cent.
  base.CalcDetrazioni = [](TZqClientDataSet &adet, TZqClientDataSet &, Currency &annuo, Currency &perPaga) {
    annuo = adet.FieldByName(QStringLiteral("FADETIMPLAVDIP"))->AsCurrency() +
            adet.FieldByName(QStringLiteral("FADETIMPCONCAR"))->AsCurrency();
    perPaga = Currency::fromRaw(annuo.raw() / 12).rounded(2);
  };
  base.OpenDetrazioni(row);
  TZqClientDataSet *adet = base.Adet();
  ASSERT_EQ(adet->RecordCount(), 2);
  EXPECT_EQ(adet->FieldByName(QStringLiteral("IADETID"))->AsInteger(), 801);
  EXPECT_EQ(adet->FieldByName(QStringLiteral("IADETFIGLI"))->AsInteger(), 2);
  EXPECT_EQ(adet->FieldByName(QStringLiteral("TOTALE_ANNUO"))->AsCurrency().toString(2), QStringLiteral("1500.75"));
  EXPECT_EQ(adet->FieldByName(QStringLiteral("TOTALE_PER_PAGA"))->AsCurrency().toString(2), QStringLiteral("125.06"));
  EXPECT_TRUE(adet->FieldByName(QStringLiteral("ITDLAUSERCODE"))->IsNull());
  adet->Next();
  EXPECT_EQ(adet->FieldByName(QStringLiteral("TOTALE_ANNUO"))->AsCurrency().toString(2), QStringLiteral("60.00"));
  EXPECT_EQ(adet->FieldByName(QStringLiteral("TOTALE_PER_PAGA"))->AsCurrency().toString(2), QStringLiteral("5.00"));
}

} // namespace

} // namespace rpt_base_test
