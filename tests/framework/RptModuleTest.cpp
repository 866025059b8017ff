// The report module: layouts stored by id, the definitions import, report
// datasets with their selection windows, closing after the report, preview.
#include "PavenoTest.h"
#include "RptTestSupport.h"
#include "ZqCurrency.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqQuery.h"
#include "ZqRptFR.h"
#include "ZqRptPreview.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTimer>
#include <gtest/gtest.h>

namespace rpt_module_test {

using rpttest::Cur;

namespace {

QByteArray SampleLayout() {
  QFile f(paveno::test::DataFile(QStringLiteral("report/elenco.xml")));
  if (!f.open(QIODevice::ReadOnly))
    throw EZqError(QStringLiteral("missing sample layout"));
  return f.readAll();
}

TZqRptDefinition Definition(int id, int version, const QByteArray &layout = SampleLayout()) {
  TZqRptDefinition d;
  d.id = id;
  d.folder = 11001;
  d.description = QStringLiteral("Elenco compensi v%1").arg(version);
  d.version = version;
  d.layout = layout;
  return d;
}

// A selection window that answers as told and says what happened to it.
struct FakeForm : TZqRptSelectForm {
  explicit FakeForm(QStringList &log, int answer) : m_log(log), m_answer(answer) {}
  int ShowModal() override {
    m_log << QStringLiteral("show");
    return m_answer;
  }
  QStringList &m_log;
  int m_answer;
};

// The report module of the tests: employees and their rows as client
// datasets, the rows rebuilt as the report reaches each employee.
class StaffModule : public QObject {
public:
  TZqClientDataSet *dip = new TZqClientDataSet(this);
  TZqClientDataSet *righe = new TZqClientDataSet(this);
  TZqClientDataSet *kept = new TZqClientDataSet(this); // Tag 1: left open
  TZqfrDBDataSet *xfrdDip = new TZqfrDBDataSet(QStringLiteral("dip"), this);
  TZqfrDBDataSet *frdRighe = new TZqfrDBDataSet(QStringLiteral("righe"), this);
  QMap<int, QVector<QPair<QString, Currency>>> rows;

  StaffModule() {
    setObjectName(QStringLiteral("dmProvaRpt"));
    dip->AddFieldDef(QStringLiteral("IACOMID"), TZqFieldType::Integer);
    dip->AddFieldDef(QStringLiteral("COGNOME"), TZqFieldType::String, 60);
    dip->AddFieldDef(QStringLiteral("CATEGORIA"), TZqFieldType::String, 10);
    righe->AddFieldDef(QStringLiteral("DESCR"), TZqFieldType::String, 60);
    righe->AddFieldDef(QStringLiteral("IMPORTO"), TZqFieldType::Currency);
    kept->AddFieldDef(QStringLiteral("X"), TZqFieldType::Integer);
    kept->Tag = 1;
    kept->CreateDataSet();
    xfrdDip->DataSet = dip;
    xfrdDip->OpenDataSource = false; // filled by the module in its selection hook
    frdRighe->DataSet = righe;
    dip->AfterScroll = [this](TZqClientDataSet &d) {
      if (!righe->Active())
        righe->CreateDataSet();
      righe->EmptyDataSet();
      if (d.Eof() && d.IsEmpty())
        return;
      for (const auto &[descr, amount] : rows.value(d.FieldByName(QStringLiteral("IACOMID"))->AsInteger())) {
        righe->Append();
        righe->FieldByName(QStringLiteral("DESCR"))->SetAsString(descr);
        righe->FieldByName(QStringLiteral("IMPORTO"))->SetAsCurrency(amount);
        righe->Post();
      }
    };
    rows[1] = {{QStringLiteral("Stipendio"), Currency::parse(QStringLiteral("100"))},
               {QStringLiteral("Assegno"), Currency::parse(QStringLiteral("50.25"))}};
    rows[2] = {{QStringLiteral("Stipendio"), Currency::parse(QStringLiteral("10"))}};
    rows[3] = {{QStringLiteral("Stipendio"), Currency::parse(QStringLiteral("1234.50"))},
               {QStringLiteral("Arrotondamento"), Currency::parse(QStringLiteral("0.50"))}};
  }
  void Fill() {
    dip->Close();
    dip->CreateDataSet();
    const char *people[][2] = {{"Rossi", "A"}, {"Bianchi", "A"}, {"Verdi", "B"}, {"Neri", "B"}};
    for (int i = 0; i < 4; ++i) {
      dip->Append();
      dip->FieldByName(QStringLiteral("IACOMID"))->SetAsInteger(i + 1);
      dip->FieldByName(QStringLiteral("COGNOME"))->SetAsString(QString::fromLatin1(people[i][0]));
      dip->FieldByName(QStringLiteral("CATEGORIA"))->SetAsString(QString::fromLatin1(people[i][1]));
      dip->Post();
    }
  }
};

class RptModule : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    rpt = std::make_unique<TdmZqRptFR>();
    rpt->Handlers().OnGetValue = [](const QString &name, QVariant &value) {
      if (name == QLatin1String("Data stampe"))
        value = TZqRptAggregateInfo::DataStampe();
    };
    TZqRptAggregateInfo::SetDataStampe(QDate(2025, 6, 30));
    module.xfrdDip->ShowSelectForm = true;
    module.xfrdDip->SelectForm = QStringLiteral("TfmProvaSelect");
    module.xfrdDip->OnBeforeSelectForm = [this](TZqfrDBDataSet &ds, TZqRptSelectForm *form) {
      log << QStringLiteral("before %1 %2").arg(ds.objectName()).arg(form != nullptr);
      module.Fill();
    };
    module.xfrdDip->OnAfterSelectForm = [this](TZqfrDBDataSet &ds, TZqRptSelectForm *form) {
      log << QStringLiteral("after %1 %2").arg(ds.objectName()).arg(form->ModalResult());
    };
    zqRegisterRptSelectForm(QStringLiteral("TfmProvaSelect"),
                            [this] { return std::make_unique<FakeForm>(log, answer); });
    rpt->AddReportModule(&module);
    rpt->OnBeginReport = [this] { log << QStringLiteral("begin"); };
    rpt->OnEndReport = [this] { log << QStringLiteral("end"); };
  }
  void TearDown() override {
    zqUnregisterRptSelectForm(QStringLiteral("TfmProvaSelect"));
    zqSetRptPresenter(nullptr);
    TZqRptAggregateInfo::SetDataStampe(QDate());
    rpt.reset();
    DbTest::TearDown();
  }
  QString Pdf() const { return m_dir.filePath(QStringLiteral("out.pdf")); }

  std::unique_ptr<TdmZqRptFR> rpt;
  StaffModule module;
  QStringList log;
  int answer = IDOK;
};

TEST_F(RptModule, StoresLayoutsByIdAndReplacesThemByVersion) {
  rpt->WriteDefinition(Definition(11900, 2), false);
  struct Case {
    int version;
    bool forced;
    int storedAfter;
  } cases[] = {
      {1, false, 2},                // an older definition never comes back
      {1, true, 2},  {2, false, 2}, // the same version only when forced
      {2, true, 2},  {3, false, 3},
  };
  for (const Case &c : cases) {
    TZqRptDefinition d = Definition(11900, c.version);
    d.description = QStringLiteral("v%1 forced %2").arg(c.version).arg(c.forced);
    rpt->WriteDefinition(d, c.forced);
    const TZqRptDefinition stored = rpt->ReadDefinition(11900);
    EXPECT_EQ(stored.version, c.storedAfter) << c.version << " " << c.forced;
    if (c.version == c.storedAfter && (c.forced || c.version == 3)) {
      EXPECT_EQ(stored.description, d.description);
    }
  }
  TZqRptDefinition noFolder = Definition(11901, 0);
  noFolder.folder = QVariant();
  rpt->WriteDefinition(noFolder, false); // a new id is always added
  EXPECT_TRUE(rpt->ReadDefinition(11901).folder.isNull());
  EXPECT_EQ(rpt->ReadDefinition(11901).layout, SampleLayout());
  EXPECT_EQ(rpt->LoadLayout(11901).Id, QStringLiteral("11901"));
  try {
    rpt->LoadLayout(4711);
    ADD_FAILURE();
  } catch (const EZqError &e) {
    EXPECT_EQ(e.message(), QStringLiteral("Report 4711 non trovato"));
  }
  EXPECT_THROW(rpt->ExportReportToPdf(4711, Pdf()), EZqError);
  EXPECT_FALSE(QFile::exists(Pdf()));
  EXPECT_EQ(zqRptWriteDefinitionSql(true).count(QStringLiteral(">= R.IYRPTVERSION")), 1);
  EXPECT_EQ(zqRptDefinitionSqlText().count(QStringLiteral("%s")), 1);
}

TEST_F(RptModule, ImportsTheDefinitionsFileAllOrNothing) {
  auto packet = [&](const QString &file, bool withNote, QList<TZqRptDefinition> defs) {
    TZqClientDataSet ds;
    ds.AddFieldDef(QStringLiteral("IYRFOID"), TZqFieldType::Integer);
    ds.AddFieldDef(QStringLiteral("SYRPTDESC"), TZqFieldType::String, 200);
    ds.AddFieldDef(QStringLiteral("IYRPTVERSION"), TZqFieldType::Integer);
    if (withNote)
      ds.AddFieldDef(QStringLiteral("SYRPTNOTE"), TZqFieldType::String, 2000);
    ds.AddFieldDef(QStringLiteral("BYRPTREPORT"), TZqFieldType::Blob);
    ds.AddFieldDef(QStringLiteral("BYRPTVAR"), TZqFieldType::Blob);
    ds.AddFieldDef(QStringLiteral("IYRPTID"), TZqFieldType::Integer);
    ds.CreateDataSet();
    for (const TZqRptDefinition &d : defs) {
      ds.Append();
      if (!d.folder.isNull())
        ds.FieldByName(QStringLiteral("IYRFOID"))->SetAsInteger(d.folder.toInt());
      ds.FieldByName(QStringLiteral("SYRPTDESC"))->SetAsString(d.description);
      ds.FieldByName(QStringLiteral("IYRPTVERSION"))->SetAsInteger(d.version);
      ds.FieldByName(QStringLiteral("BYRPTREPORT"))->SetAsBlob(d.layout);
      ds.FieldByName(QStringLiteral("IYRPTID"))->SetAsInteger(d.id);
      ds.Post();
    }
    ds.SaveToFile(file, TZqClientDataSet::PacketFormat::Xml);
  };
  const QString file = m_dir.filePath(QStringLiteral("zun_Report.xml"));
  EXPECT_EQ(rpt->ImportReports(file, false), 0); // no file, nothing to do
  TZqRptDefinition a = Definition(11900, 1), b = Definition(11901, 1);
  b.folder = QVariant();
  packet(file, true, {a, b});
  EXPECT_EQ(rpt->ImportReports(file, false), 2);
  EXPECT_EQ(rpt->Definitions().size(), 2);
  EXPECT_EQ(rpt->Definitions(11001).size(), 1);
  EXPECT_TRUE(rpt->ReadDefinition(11901).folder.isNull());
  EXPECT_EQ(rpt->ReadDefinition(11900).layout, SampleLayout());
  // The same version again: kept unless forced.
  a.description = QStringLiteral("Ritoccato");
  packet(file, true, {a});
  rpt->ImportReports(file, false);
  EXPECT_EQ(rpt->ReadDefinition(11900).description, QStringLiteral("Elenco compensi v1"));
  rpt->ImportReports(file, true);
  EXPECT_EQ(rpt->ReadDefinition(11900).description, QStringLiteral("Ritoccato"));
  // A file without one of the fields writes nothing at all.
  TZqRptDefinition c = Definition(11902, 1);
  packet(file, false, {c});
  EXPECT_THROW(rpt->ImportReports(file, false), EZqError);
  EXPECT_THROW(rpt->ReadDefinition(11902), EZqError);
}

TEST_F(RptModule, RegistersReportFolders) {
  rpt->RegisterFolder(11006, 11001, QStringLiteral("Registro compensi"));
  rpt->RegisterFolder(11006, 11001, QStringLiteral("Registro compensi")); // again: no duplicate
  rpt->RegisterAppFolder(11006, 11);
  rpt->RegisterAppFolder(11006, 11);
  TZqQuery q;
  q.SetSQL(QStringLiteral("SELECT (SELECT COUNT(*) FROM TYRFO_CARTELLE WHERE IYRFOID = 11006 AND IYRFOID_P = 11001), "
                          "(SELECT SYRFODESC FROM TYRFO_CARTELLE WHERE IYRFOID = 11006), "
                          "(SELECT COUNT(*) FROM TYAPVRFO_APPCARTELLE WHERE IYAPVRFOID = 11006 AND IYAPPID = 11) "
                          "FROM RDB$DATABASE"));
  q.Exec();
  ASSERT_TRUE(q.Next());
  EXPECT_EQ(q.Value(0).toInt(), 1);
  EXPECT_EQ(q.Value(1).toString(), QStringLiteral("Registro compensi"));
  EXPECT_EQ(q.Value(2).toInt(), 1);
}

TEST_F(RptModule, RunsTheSelectionThenRendersClientDataSetsThenClosesThem) {
  rpt->WriteDefinition(Definition(11900, 1), false);
  EXPECT_EQ(rpt->ExportReportToPdf(11900, Pdf()), 4);
  EXPECT_EQ(log, (QStringList{QStringLiteral("begin"), QStringLiteral("before dip 1"), QStringLiteral("show"),
                              QStringLiteral("after dip 1"), QStringLiteral("end")}));
  const QStringList pages = rpttest::PdfPages(Pdf());
  ASSERT_EQ(pages.size(), 4);
  EXPECT_TRUE(pages[0].simplified().contains(QStringLiteral("Elenco compensi al 30/06/2025")));
  EXPECT_TRUE(pages[0].simplified().contains(QStringLiteral("Totale Rossi 150,25")));
  EXPECT_TRUE(pages[1].simplified().contains(QStringLiteral("Totale categoria A 160,25 (2 dipendenti)")));
  EXPECT_TRUE(pages[3].simplified().contains(QStringLiteral("Totale generale 1.395,25")));
  EXPECT_TRUE(pages[3].simplified().contains(QStringLiteral("Pagina 4 di 4")));
  // Every dataset of the module is closed after the report, except those tagged 1.
  EXPECT_FALSE(module.dip->Active());
  EXPECT_FALSE(module.righe->Active());
  EXPECT_TRUE(module.kept->Active());
}

// Two modules register a dataset of the same name (a legend, a detail): the
// layout takes the one of the module that owns its other datasets, whichever
// module came last.
TEST_F(RptModule, ALayoutTakesTheDatasetsOfItsOwnModule) {
  QObject altro;
  altro.setObjectName(QStringLiteral("dmAltroRpt"));
  auto *altre = new TZqClientDataSet(&altro);
  altre->AddFieldDef(QStringLiteral("X"), TZqFieldType::Integer);
  altre->CreateDataSet();
  auto *frdAltre = new TZqfrDBDataSet(QStringLiteral("righe"), &altro);
  frdAltre->DataSet = altre;
  rpt->AddReportModule(&altro);
  rpt->WriteDefinition(Definition(11900, 1), false);
  EXPECT_EQ(rpt->ExportReportToPdf(11900, Pdf()), 4);
  const QStringList pages = rpttest::PdfPages(Pdf());
  ASSERT_EQ(pages.size(), 4);
  EXPECT_TRUE(pages[0].simplified().contains(QStringLiteral("Totale Rossi 150,25")));
  rpt->RemoveReportModule(&altro);
}

TEST_F(RptModule, ACancelledSelectionStopsTheReportSilently) {
  rpt->WriteDefinition(Definition(11900, 1), false);
  answer = IDCANCEL;
  EXPECT_EQ(rpt->ExportReportToPdf(11900, Pdf()), 0);
  EXPECT_FALSE(QFile::exists(Pdf()));
  EXPECT_EQ(log, (QStringList{QStringLiteral("begin"), QStringLiteral("before dip 1"), QStringLiteral("show"),
                              QStringLiteral("after dip 2"), QStringLiteral("end")}));
  EXPECT_FALSE(module.dip->Active());
  EXPECT_TRUE(module.kept->Active());
}

TEST_F(RptModule, TheBeforeHookCancelsOrSkipsTheWindow) {
  rpt->WriteDefinition(Definition(11900, 1), false);
  struct Case {
    bool cancel;
    int pages;
    const char *after;
  } cases[] = {{true, 0, "after dip 2"}, {false, 4, "after dip 1"}};
  for (const Case &c : cases) {
    log.clear();
    module.xfrdDip->OnBeforeSelectForm = [&](TZqfrDBDataSet &, TZqRptSelectForm *form) {
      module.Fill();
      if (c.cancel)
        form->CancelSelection();
      else
        form->SkipSelection();
    };
    EXPECT_EQ(rpt->ExportReportToPdf(11900, Pdf()), c.pages);
    // The window never shows.
    EXPECT_EQ(log, (QStringList{QStringLiteral("begin"), QString::fromLatin1(c.after), QStringLiteral("end")}));
    EXPECT_EQ(QFile::exists(Pdf()), !c.cancel);
  }
}

TEST_F(RptModule, FailuresStillCloseAndNameWhatIsWrong) {
  // A selection window class nobody registered.
  rpt->WriteDefinition(Definition(11900, 1), false);
  module.xfrdDip->SelectForm = QStringLiteral("TfmNonRegistrata");
  try {
    rpt->ExportReportToPdf(11900, Pdf());
    ADD_FAILURE();
  } catch (const EZqError &e) {
    EXPECT_EQ(e.message(), QStringLiteral("Finestra di selezione \"TfmNonRegistrata\" non registrata"));
  }
  EXPECT_EQ(log.last(), QStringLiteral("end"));
  // A field the dataset does not have: the module's datasets are closed all the same.
  module.xfrdDip->SelectForm = QStringLiteral("TfmProvaSelect");
  QByteArray bad = SampleLayout();
  bad.replace("expr=\"righe.DESCR\"", "expr=\"righe.DESCRIZIONE\"");
  rpt->WriteDefinition(Definition(11901, 1, bad), false);
  try {
    rpt->ExportReportToPdf(11901, Pdf());
    ADD_FAILURE();
  } catch (const EZqError &e) {
    EXPECT_EQ(e.message(), QStringLiteral("Report 11901, banda \"Righe\", elemento \"field1\": campo \"DESCRIZIONE\" "
                                          "non trovato nel dataset \"righe\""));
  }
  EXPECT_FALSE(QFile::exists(Pdf()));
  EXPECT_FALSE(module.dip->Active());
  // The module left its dataset closed; a warning of its scroll event reaches the caller as it is.
  module.xfrdDip->OnBeforeSelectForm = nullptr;
  try {
    rpt->ExportReportToPdf(11900, Pdf());
    ADD_FAILURE();
  } catch (const EZqError &e) {
    EXPECT_TRUE(e.message().startsWith(QStringLiteral("Report 11900, banda \"Dipendente\": ")))
        << e.message().toStdString();
  }
  module.xfrdDip->OnBeforeSelectForm = [this](TZqfrDBDataSet &, TZqRptSelectForm *) { module.Fill(); };
  module.dip->AfterScroll = [](TZqClientDataSet &d) {
    if (!d.Eof() && d.FieldByName(QStringLiteral("IACOMID"))->AsInteger() == 3)
      throw EZqWarning(QStringLiteral("Categoria, Posizione giuridica e Qualifica sono obbligatori"));
  };
  try {
    rpt->ExportReportToPdf(11900, Pdf());
    ADD_FAILURE();
  } catch (const EZqWarning &e) {
    EXPECT_EQ(e.message(), QStringLiteral("Categoria, Posizione giuridica e Qualifica sono obbligatori"));
  }
  EXPECT_FALSE(QFile::exists(Pdf()));
  // A layout that does not parse.
  rpt->WriteDefinition(
      Definition(11902, 1, "<report><band type=\"MasterData\" dataset=\"dip\" height=\"x\"/></report>"), false);
  try {
    rpt->ExportReportToPdf(11902, Pdf());
    ADD_FAILURE();
  } catch (const EZqError &e) {
    EXPECT_TRUE(e.message().startsWith(
        QStringLiteral("Report 11902, riga 1, banda \"MasterData1\": \"x\" non è una misura valida")))
        << e.message().toStdString();
  }
}

TEST_F(RptModule, PreviewWindowPagesZoomsAndSavesPdf) {
  rpt->WriteDefinition(Definition(11900, 1), false);
  zqInstallRptWidgetPresenter();
  struct Seen {
    bool opened = false;
    int pages = 0, afterNext = 0, afterLast = 0, afterFirst = 0;
    double zoom = 0, zoomedIn = 0;
    QString label, title;
  } seen;
  const QString saved = m_dir.filePath(QStringLiteral("anteprima.pdf"));
  auto inspect = [&] {
    auto *w = qobject_cast<TfmZqRptPreview *>(QApplication::activeModalWidget());
    if (!w)
      return;
    seen.opened = true;
    seen.title = w->windowTitle();
    seen.pages = w->PageCount();
    w->NextPage();
    seen.afterNext = w->CurrentPage();
    w->LastPage();
    seen.afterLast = w->CurrentPage();
    w->NextPage(); // stays on the last page
    seen.label = w->PageLabelText().trimmed();
    w->FirstPage();
    seen.afterFirst = w->CurrentPage();
    seen.zoom = w->ZoomFactor();
    w->ZoomIn();
    seen.zoomedIn = w->ZoomFactor();
    w->SaveAsPdf(saved);
    w->accept();
  };
  for (int round = 0; round < 2; ++round) {
    // A second preview uses the same module and handlers.
    seen = Seen();
    QTimer::singleShot(0, inspect);
    EXPECT_EQ(rpt->PreviewReportFromZqDB(11900, 4), 4);
    EXPECT_TRUE(seen.opened);
    EXPECT_EQ(seen.title, QStringLiteral("Anteprima di stampa - Elenco compensi"));
    EXPECT_EQ(seen.pages, 4);
    EXPECT_EQ(seen.afterNext, 2);
    EXPECT_EQ(seen.afterLast, 4);
    EXPECT_EQ(seen.label, QStringLiteral("Pagina 4 di 4"));
    EXPECT_EQ(seen.afterFirst, 1);
    EXPECT_NEAR(seen.zoomedIn, seen.zoom * 1.25, 1e-6);
    const QStringList pages = rpttest::PdfPages(saved);
    ASSERT_EQ(pages.size(), 4);
    EXPECT_TRUE(pages[2].simplified().contains(QStringLiteral("Totale Verdi 1.235,00")));
  }
  // Stopped in its selection window: no preview at all.
  answer = IDCANCEL;
  seen = Seen();
  QTimer::singleShot(0, inspect);
  EXPECT_EQ(rpt->PreviewReportFromZqDB(11900, 4), 0);
  QApplication::processEvents();
  EXPECT_FALSE(seen.opened);
}

// "Salva PDF" asks in the user's documents, not in the working folder (for a
// program started from its icon, the installation's binaries), and the next
// time in the folder the office saved in.
TEST_F(RptModule, SavePdfAsksInTheDocumentsThenInTheFolderUsedLast) {
  rpt->WriteDefinition(Definition(11900, 1), false);
  zqInstallRptWidgetPresenter();
  const QString was = QDir::currentPath();
  QDir::setCurrent(QCoreApplication::applicationDirPath());
  QString saved;
  QStringList proposed;
  auto inspect = [&] {
    auto *w = qobject_cast<TfmZqRptPreview *>(QApplication::activeModalWidget());
    if (!w)
      return;
    // The file dialog, once it shows, is answered as the office does: the
    // folder of the test and the file's name typed in the name field. (Its
    // selectFile() leaves the field alone while the field has the focus, which
    // depends on when the window got activated: the dialog then took the
    // folder itself for the answer and stayed open.)
    QTimer poll;
    int ticks = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      QFileDialog *dialog = w->findChild<QFileDialog *>();
      if (!dialog || !dialog->isVisible()) {
        if (++ticks > 500) { // 15 s without a dialog to answer: fail, never wait for ctest's limit
          poll.stop();
          ADD_FAILURE() << "no file dialog";
        }
        return;
      }
      poll.stop();
      proposed << QFileInfo(dialog->directory().absolutePath()).canonicalFilePath();
      dialog->setDirectory(QFileInfo(saved).absolutePath());
      auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
      ASSERT_NE(name, nullptr);
      name->setText(QFileInfo(saved).fileName());
      static_cast<QDialog *>(dialog)->accept();
      if (dialog->isVisible()) {
        ADD_FAILURE() << "the file dialog refused " << saved.toStdString() << ": "
                      << dialog->selectedFiles().join(QLatin1Char('|')).toStdString();
        static_cast<QDialog *>(dialog)->reject();
      }
    });
    poll.start(30);
    w->SaveAsPdf();
    w->accept();
  };
  for (int round = 0; round < 2; ++round) {
    saved = m_dir.filePath(QStringLiteral("salvata%1.pdf").arg(round)); // a new file: no overwrite question
    QTimer::singleShot(0, inspect);
    EXPECT_EQ(rpt->PreviewReportFromZqDB(11900, 4), 4);
  }
  QDir::setCurrent(was);
  ASSERT_EQ(proposed.size(), 2);
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  EXPECT_TRUE(proposed[0] == QFileInfo(documents).canonicalFilePath() ||
              (!QDir(documents).exists() && proposed[0] == QFileInfo(QDir::homePath()).canonicalFilePath()))
      << proposed[0].toStdString();
  EXPECT_NE(proposed[0], QFileInfo(QCoreApplication::applicationDirPath()).canonicalFilePath());
  EXPECT_EQ(proposed[1], QFileInfo(m_dir.path()).canonicalFilePath());
  EXPECT_EQ(rpttest::PdfPages(saved).size(), 4);
}

TEST_F(RptModule, PrintsAfterTheSelectionOnThePrinterThePresenterGives) {
  rpt->WriteDefinition(Definition(11900, 1), false);
  struct PdfPresenter : TZqRptPresenter {
    QString file;
    QStringList &log;
    PdfPresenter(QString f, QStringList &l) : file(std::move(f)), log(l) {}
    void Preview(const TZqRptMemorySink &, int) override {}
    bool Print(const QString &title, const QString &printer, bool ask,
               const std::function<int(TZqRptPageSink &)> &render) override {
      log << QStringLiteral("print %1 %2 %3").arg(title, printer).arg(ask);
      TZqRptPdfSink sink(file);
      render(sink);
      return true;
    }
  } presenter(Pdf(), log);
  zqSetRptPresenter(&presenter);
  EXPECT_EQ(rpt->PrintReportFromZqDB(11900, QStringLiteral("Ufficio"), true), 4);
  EXPECT_EQ(log, (QStringList{QStringLiteral("begin"), QStringLiteral("before dip 1"), QStringLiteral("show"),
                              QStringLiteral("after dip 1"), QStringLiteral("print Elenco compensi Ufficio 1"),
                              QStringLiteral("end")}));
  EXPECT_EQ(rpttest::PdfPages(Pdf()).size(), 4);
}

} // namespace

} // namespace rpt_module_test
