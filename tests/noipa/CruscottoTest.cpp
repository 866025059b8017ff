// The dashboards' shared frames: the statistics, the counting of rows into
// classes, the export dialog driven as the office uses it (its file read back),
// the dated chart title and the chart printed to PDF, the loading window.
#include "TypeInto.h"
#include "ZqAttShell.h"
#include "ZqChart.h"
#include "ZqClassRegistry.h"
#include "ZqDataSet.h"
#include "ZqMessages.h"
#include "ZqSideBar.h"
#include "ZunTest.h"
#include "zunFCruAna.h"
#include "zunFCruCarica.h"
#include "zunFCruEsporta.h"
#include "zunFCruPro.h"
#include "zunFCruSupp.h"
#include "zunFMain.h"
#include "zunRCruAnaCat.h"
#include "zunRCruAnni.h"
#include "zunRCruBase.h"
#include "zunRCruChart.h"
#include "zunRCruGrid.h"
#include "zunRCruPro.h"
#include "zunRCruSpesaPer.h"
#include "zunRCruSuppAlu.h"
#include "zunRCruSuppProv.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

std::unique_ptr<TZqClientDataSet> valori(const QString &campo, const QVector<int> &numeri,
                                         const QStringList &sessi = {}) {
  auto ds = std::make_unique<TZqClientDataSet>();
  ds->AddFieldDef(campo, TZqFieldType::Integer);
  ds->AddFieldDef(QStringLiteral("SESSO"), TZqFieldType::String, 1);
  ds->CreateDataSet();
  for (int i = 0; i < numeri.size(); ++i) {
    ds->Append();
    ds->FieldByName(campo)->SetAsInteger(numeri[i]);
    ds->FieldByName(QStringLiteral("SESSO"))->SetAsString(sessi.value(i, QStringLiteral("M")));
    ds->Post();
  }
  return ds;
}

TEST(CruBase, SumMeanAndStandardDeviation) {
  auto ds = valori(QStringLiteral("ETA"), {2, 4, 4, 4, 5, 5, 7, 9});
  EXPECT_DOUBLE_EQ(TfrzunCruBase::Somma(*ds, QStringLiteral("ETA"), QString()), 40.0);
  EXPECT_DOUBLE_EQ(TfrzunCruBase::Media(*ds, QStringLiteral("ETA"), QString()), 5.0);
  EXPECT_DOUBLE_EQ(TfrzunCruBase::DevStandard(*ds, QStringLiteral("ETA"), 5.0), 2.0);
  // The mean of the rows above 4 (5, 5, 7, 9); the deviation ignores the filter.
  EXPECT_DOUBLE_EQ(TfrzunCruBase::Media(*ds, QStringLiteral("ETA"), QStringLiteral("ETA > 4")), 6.5);
  EXPECT_DOUBLE_EQ(TfrzunCruBase::DevStandard(*ds, QStringLiteral("ETA"), 5.0), 2.0);
  EXPECT_DOUBLE_EQ(TfrzunCruBase::Media(*ds, QStringLiteral("ETA"), QStringLiteral("ETA > 100")), 0.0);
  auto vuoto = valori(QStringLiteral("ETA"), {});
  EXPECT_DOUBLE_EQ(TfrzunCruBase::Media(*vuoto, QStringLiteral("ETA"), QString()), 0.0);
  EXPECT_DOUBLE_EQ(TfrzunCruBase::DevStandard(*vuoto, QStringLiteral("ETA"), 0.0), 0.0);
  // Two rows without a value (a person without a date) count for nothing,
  // not as 0: the same figures as above.
  auto buchi = valori(QStringLiteral("ETA"), {2, 4, 4, 4, 5, 5, 7, 9, 0, 0});
  for (int r : {8, 9}) {
    buchi->SetRecNo(r + 1);
    buchi->Edit();
    buchi->FieldByName(QStringLiteral("ETA"))->Clear();
    buchi->Post();
  }
  EXPECT_DOUBLE_EQ(TfrzunCruBase::Media(*buchi, QStringLiteral("ETA"), QStringLiteral("ETA IS NOT NULL")), 5.0);
  EXPECT_DOUBLE_EQ(TfrzunCruBase::DevStandard(*buchi, QStringLiteral("ETA"), 5.0), 2.0);
}

struct Classe {
  const char *filtro, *intervallo;
};

QVector<int> conta(const QVector<Classe> &classi, TZqClientDataSet &dati, bool vuote, bool contati,
                   const QString &suffisso, QStringList *etichette = nullptr) {
  auto t = TfrzunCruChart::NuovaTabellaClassi();
  int id = 0;
  for (const Classe &c : classi)
    TfrzunCruChart::AggiungiClasse(*t, ++id, QString::fromUtf8(c.filtro), QString::fromUtf8(c.intervallo));
  TfrzunCruChart::ContaClassi(*t, dati, vuote, contati, suffisso);
  QVector<int> numeri;
  for (t->First(); !t->Eof(); t->Next()) {
    numeri << t->FieldByName(QStringLiteral("Numero"))->AsInteger();
    if (etichette)
      *etichette << t->FieldByName(QStringLiteral("Intervallo"))->AsString();
  }
  return numeri;
}

TEST(CruChart, RowsCountInTheFirstClassTheyMatch) {
  const QVector<Classe> eta = {{"ETA <= 30", "fino a 30 anni"},
                               {"(ETA > 30) AND (ETA <= 40)", "31 - 40 anni"},
                               {"(ETA > 40) AND (ETA <= 50)", "41 - 50 anni"},
                               {"(ETA > 50) AND (ETA <= 60)", "51 - 60 anni"},
                               {"ETA > 60", "oltre 60 anni"}};
  auto dati = valori(QStringLiteral("ETA"), {25, 30, 31, 45, 60, 61, 70}, {"F", "M", "F", "F", "M", "M", "F"});
  EXPECT_EQ(conta(eta, *dati, false, false, QString()), QVector<int>({2, 1, 1, 1, 2}));
  // Women only; the class without women stays when empty classes are kept.
  EXPECT_EQ(conta(eta, *dati, false, false, QStringLiteral(" AND SESSO='F'")), QVector<int>({1, 1, 1, 0, 1}));

  // Overlapping classes: a row counted once, in the first; a class without a
  // filter takes what is left; an empty class goes.
  const QVector<Classe> sovrapposte = {
      {"ETA > 50", "oltre 50"}, {"ETA > 40", "oltre 40"}, {"ETA > 60", "oltre 60"}, {"", "altri"}};
  QStringList etichette;
  EXPECT_EQ(conta(sovrapposte, *dati, true, true, QStringLiteral(" AND SESSO='F'"), &etichette),
            QVector<int>({1, 1, 2}));
  EXPECT_EQ(etichette, QStringList({"oltre 50", "oltre 40", "altri"}));
  // The women counted left the data; the men are all there.
  dati->SetFiltered(false);
  EXPECT_EQ(dati->RecordCount(), 3);
}

// A radio button clicked on its circle (its label may end before the
// button's middle).
void scegli(QRadioButton &rb) {
  QTest::mouseClick(&rb, Qt::LeftButton, {}, QPoint(6, rb.height() / 2));
}

// A dashboard grid as a window holds it.
class GrigliaProva : public TfrzunCruGrid {
public:
  explicit GrigliaProva(QWidget *parent) : TfrzunCruGrid(parent) {
    cdsCru->AddFieldDef(QStringLiteral("CATEGORIA"), TZqFieldType::String, 40);
    cdsCru->AddFieldDef(QStringLiteral("DIPENDENTE"), TZqFieldType::String, 60);
    TZqFieldDef spesa;
    spesa.name = QStringLiteral("SPESA");
    spesa.type = TZqFieldType::Currency;
    spesa.displayFormat = QStringLiteral("#,##0.00");
    cdsCru->AddFieldDef(spesa);
    cdsCru->CreateDataSet();
    const struct {
      const char *cat, *nome, *spesa;
    } righe[] = {
        {"Docenti", "Rossi Maria", "1500.50"}, {"ATA", "Neri Ugo", "300.00"}, {"Docenti", "Verdi Anna", "99.50"}};
    for (const auto &r : righe) {
      cdsCru->Append();
      cdsCru->FieldByName(QStringLiteral("CATEGORIA"))->SetAsString(QString::fromUtf8(r.cat));
      cdsCru->FieldByName(QStringLiteral("DIPENDENTE"))->SetAsString(QString::fromUtf8(r.nome));
      cdsCru->FieldByName(QStringLiteral("SPESA"))->SetAsCurrency(Currency::parse(QString::fromUtf8(r.spesa)));
      cdsCru->Post();
    }
    auto v = std::make_unique<TZqGridView>(QStringLiteral("Cat."), cdsCru);
    v->GroupFields = {QStringLiteral("CATEGORIA")};
    v->Columns = {QStringLiteral("DIPENDENTE"), QStringLiteral("SPESA")};
    v->GroupFooterSummaries = {{QStringLiteral("SPESA"), TZqSummaryKind::Sum, QStringLiteral("#,##0.00")}};
    v->FooterSummaries = {{QStringLiteral("DIPENDENTE"), TZqSummaryKind::Count, QStringLiteral("Totale = 0")}};
    CreaGriglia()->AddView(std::move(v));
    CollapseAll(Griglia());
  }
};

class CruEsportaTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(casa.isValid());
    vecchiaCasa = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(casa.path()));
    finestra.setWindowTitle(QStringLiteral("Cruscotto anagrafico"));
    auto *lay = new QVBoxLayout(&finestra);
    frame = new GrigliaProva(&finestra);
    lay->addWidget(frame);
    finestra.resize(800, 500);
    finestra.show();
    TZqAttShell::SetRunner([this](const QString &path, const QStringList &, bool) {
      aperti << path;
      return 0;
    });
  }
  void TearDown() override {
    TZqAttShell::SetRunner(nullptr);
    qputenv("HOME", vecchiaCasa);
  }
  // Runs "Esporta" and hands the dialog, while it waits for the user, to `passi`.
  void esporta(const std::function<void(TfmZunCruEsporta &)> &passi) {
    bool visto = false;
    QTimer::singleShot(0, [&] {
      auto *dlg = qobject_cast<TfmZunCruEsporta *>(QApplication::activeModalWidget());
      if (!dlg)
        return;
      visto = true;
      passi(*dlg);
      if (dlg->isVisible())
        dlg->reject();
    });
    frame->Action(QStringLiteral("acEsporta"))->trigger();
    EXPECT_TRUE(visto);
  }

  QTemporaryDir casa;
  QByteArray vecchiaCasa;
  QWidget finestra;
  GrigliaProva *frame = nullptr;
  QStringList aperti;
};

TEST_F(CruEsportaTest, TheOfficeExportsEveryGroupToASpreadsheet) {
  const QString cartella = casa.path() + QStringLiteral("/ZelmoData/Cruscotto/Compensi");
  const QString uscita = casa.path() + QStringLiteral("/uscita/anagrafico.xml");
  esporta([&](TfmZunCruEsporta &dlg) {
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Parametri esportazione"));
    EXPECT_EQ(dlg.edNomeFile->text(), cartella + QStringLiteral("/Cruscotto anagrafico.xlsx"));
    EXPECT_TRUE(dlg.rbVistaCorrente->isChecked());
    EXPECT_TRUE(dlg.cbApri->isChecked());
    scegli(*dlg.rbXML);
    EXPECT_EQ(dlg.edNomeFile->text(), cartella + QStringLiteral("/Cruscotto anagrafico.xml"));
    dlg.edNomeFile->setFocus();
    dlg.edNomeFile->selectAll();
    QTest::keyClick(dlg.edNomeFile, Qt::Key_Delete);
    EXPECT_FALSE(dlg.OkButton()->isEnabled());
    paveno::test::TypeInto(*dlg.edNomeFile, uscita);
    EXPECT_TRUE(dlg.OkButton()->isEnabled());
    scegli(*dlg.rbExcel);
    scegli(*dlg.rbTuttiDati);
    QTest::mouseClick(dlg.OkButton(), Qt::LeftButton);
    EXPECT_FALSE(dlg.isVisible());
  });
  const QString xlsx = casa.path() + QStringLiteral("/uscita/anagrafico.xlsx");
  ASSERT_TRUE(QFileInfo::exists(xlsx));
  EXPECT_EQ(aperti, QStringList({xlsx}));    // "Apri il file"
  EXPECT_FALSE(QFileInfo::exists(cartella)); // nothing made where nothing was written

  QProcess unzip;
  unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, QStringLiteral("xl/worksheets/sheet1.xml")});
  ASSERT_TRUE(unzip.waitForFinished(30000));
  const QString sheet = QString::fromUtf8(unzip.readAllStandardOutput());
  // Every group open: no hidden row; the people one level in; amounts and the
  // Docenti total (1.500,50 + 99,50) as numbers.
  EXPECT_FALSE(sheet.contains(QStringLiteral("hidden=\"1\"")));
  EXPECT_EQ(sheet.count(QStringLiteral("outlineLevel=\"1\"")), 5); // 3 people, 2 group footers
  EXPECT_TRUE(sheet.contains(QStringLiteral("<v>1500.5</v>")));
  EXPECT_TRUE(sheet.contains(QStringLiteral("<v>1600</v>")));
  EXPECT_TRUE(sheet.contains(QStringLiteral("<v>3</v>"))); // "Totale = 3"
}

TEST_F(CruEsportaTest, AFolderThatCannotBeMadeIsNamedAndTheDialogStays) {
  // A file stands where the folder should be made.
  const QString blocco = casa.path() + QStringLiteral("/blocco");
  QFile f(blocco);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  TZqMessageScript script;
  script.Answer(IDOK);
  bool aperto = false;
  esporta([&](TfmZunCruEsporta &dlg) {
    paveno::test::TypeInto(*dlg.edNomeFile, blocco + QStringLiteral("/dentro/griglia.xlsx"));
    QTest::mouseClick(dlg.OkButton(), Qt::LeftButton);
    aperto = dlg.isVisible();
  });
  EXPECT_TRUE(aperto);
  ASSERT_EQ(script.Asked().size(), 1);
  EXPECT_EQ(script.Asked().first(), QStringLiteral("Impossibile creare la cartella %1.").arg(blocco + "/dentro"));
  EXPECT_TRUE(aperti.isEmpty());
}

TEST_F(CruEsportaTest, CloseWritesNothing) {
  esporta([](TfmZunCruEsporta &dlg) { QTest::mouseClick(dlg.CancelButton(), Qt::LeftButton); });
  EXPECT_FALSE(QFileInfo::exists(casa.path() + QStringLiteral("/ZelmoData")));
  EXPECT_TRUE(aperti.isEmpty());
}

TEST(CruChart, DatedTitleAndPrintToPdf) {
  TfrzunCruChart frame;
  frame.dbcCru->SetTitle({QStringLiteral("Spesa per progetto")});
  frame.dbcCru->SetBars(QStringLiteral("Spesa"), {QStringLiteral("PON1"), QStringLiteral("PON2")}, {750.0, 250.0},
                        TZqChart::Marks::Percent);
  frame.resize(900, 600);
  frame.show();
  const QString oggi = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
  EXPECT_EQ(frame.dbcCru->TitleLines(), QStringList({QStringLiteral("Spesa per progetto (data: %1)").arg(oggi)}));
  frame.hide();
  frame.show(); // once per frame
  EXPECT_EQ(frame.dbcCru->TitleLines().size(), 1);
  EXPECT_EQ(frame.dbcCru->MarkTexts(), QStringList({"75 %", "25 %"}));

  QTemporaryDir dir;
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.filePath(QStringLiteral("grafico.pdf")));
  TZqMessageScript script;
  script.Answer(IDOK);
  frame.StampaSu(printer);
  ASSERT_EQ(script.Asked().size(), 1);
  EXPECT_TRUE(script.Asked().first().startsWith(QStringLiteral("Grafico stampato su")));
  EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait); // given back as it was
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {printer.outputFileName(), QStringLiteral("-")});
  ASSERT_TRUE(p.waitForFinished(30000));
  const QString testo = QString::fromUtf8(p.readAllStandardOutput());
  EXPECT_TRUE(testo.contains(QStringLiteral("(data: %1)").arg(oggi))) << testo.toStdString();
  EXPECT_TRUE(testo.contains(QStringLiteral("75 %")));
}

TEST(CruCarica, ProgressAndStop) {
  TfmZunCruCarica carica;
  EXPECT_EQ(carica.windowTitle(), QStringLiteral("Caricamento in corso"));
  carica.Show();
  carica.SetProgresso(30, 0, QStringLiteral("Lettura dei dati"));
  EXPECT_EQ(carica.OperationText(), QStringLiteral("Lettura dei dati (30 su 100)"));
  carica.SetProgresso(0, 200, QString()); // the position and the text stay, the maximum changes
  EXPECT_EQ(carica.OperationText(), QStringLiteral("Lettura dei dati (30 su 200)"));
  EXPECT_FALSE(carica.Interrotto());
  auto *stop = carica.findChild<QPushButton *>();
  ASSERT_NE(stop, nullptr);
  QTest::mouseClick(stop, Qt::LeftButton);
  EXPECT_TRUE(carica.Interrotto());
}

} // namespace

namespace {

// The staff grid on the demo school's 2025: its thirty people and the outside
// expert, each once in every view, with the staff code as a number.
class CruAnaTest : public ZunStartedTest {};

TEST_F(CruAnaTest, TheStaffGridHoldsTheYearsStaffInFourViews) {
  TfrzunCruAnaCat frame;
  frame.resize(900, 600);
  frame.show();
  frame.Load();
  TZqGroupGrid *grid = frame.Griglia();
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(grid->ViewCount(), 4);
  QStringList tabs;
  for (int i = 0; i < grid->ViewCount(); ++i) {
    const TZqGridView *v = grid->View(i);
    tabs << v->Caption;
    EXPECT_EQ(grid->FooterLabel(i)->text(), QStringLiteral("Totale = 31")) << v->Caption.toStdString();
    int inGroups = 0;
    for (const auto &g : v->Groups()) {
      inGroups += int(g->rows.size());
      EXPECT_FALSE(g->expanded); // collapsed after loading
    }
    EXPECT_EQ(inGroups, 31) << v->Caption.toStdString();
  }
  EXPECT_EQ(tabs, QStringList({"Cat.", "Class.", "Dip.", "Uff."}));
  // Loaded once: a second call keeps what is shown.
  frame.Load();
  EXPECT_EQ(grid->ViewCount(), 4);

  TZqClientDataSet &rows = *frame.cdsCru;
  ASSERT_TRUE(rows.Locate(QStringLiteral("DIPENDENTE"), QStringLiteral("BERTOLINI CHIARA")));
  EXPECT_EQ(rows.FieldByName(QStringLiteral("CODICE"))->AsInteger(), 1);
  EXPECT_TRUE(rows.ReadOnly());
}

} // namespace

namespace {

TEST(CruAnni, WholeCalendarYears) {
  const struct {
    QDate da, oggi;
    int anni;
  } casi[] = {
      {QDate(1995, 6, 15), QDate(2025, 6, 15), 30}, // the 30th birthday: 30, not 29
      {QDate(1995, 6, 15), QDate(2025, 6, 14), 29},
      {QDate(2021, 7, 1), QDate(2025, 6, 1), 3}, // three years and eleven months
      {QDate(2000, 2, 29), QDate(2025, 2, 28), 24},
      {QDate(2000, 2, 29), QDate(2025, 3, 1), 25},
      {QDate(2025, 1, 1), QDate(2025, 12, 31), 0},
  };
  for (const auto &c : casi)
    EXPECT_EQ(TfrzunCruAnni::AnniInteri(c.da, c.oggi), c.anni) << c.da.toString(Qt::ISODate).toStdString();
}

int somma(TZqClientDataSet &classi) {
  int n = 0;
  for (classi.First(); !classi.Eof(); classi.Next())
    n += classi.FieldByName(QStringLiteral("Numero"))->AsInteger();
  return n;
}

// The window as the office opens it from "Cruscotto": the staff grid first,
// then each kind's charts when its page shows.
TEST_F(CruAnaTest, TheWindowLoadsEachPageWhenItShows) {
  QWidget *w = zqCreateByClassName(QStringLiteral("TfmZunCruAna"));
  ASSERT_NE(w, nullptr);
  std::unique_ptr<QWidget> owner(w);
  auto *fm = qobject_cast<TfmZunCruAna *>(w);
  ASSERT_NE(fm, nullptr);
  EXPECT_EQ(fm->windowTitle(), QStringLiteral("Cruscotto anagrafico"));
  fm->resize(1000, 700);
  fm->show();
  QCoreApplication::processEvents();
  EXPECT_TRUE(fm->frCat->cdsCru->Active());
  EXPECT_EQ(fm->frDocenti->frEta->Classi[0], nullptr); // not shown yet

  QTabBar *schede = fm->pcPagine->tabBar();
  for (int i : {1, 2})
    QTest::mouseClick(schede, Qt::LeftButton, {}, schede->tabRect(i).center());
  EXPECT_EQ(fm->pcPagine->currentIndex(), 2);
  int eta = 0, stab = 0;
  for (TfrZunCruAnaGrafici *g : {fm->frDocenti, fm->frNonDocenti}) {
    ASSERT_NE(g->frEta->Classi[0], nullptr);
    eta += somma(*g->frEta->Classi[0]);
    stab += somma(*g->frStab->Classi[0]);
    // Men and women never add up to more than everyone.
    EXPECT_LE(somma(*g->frEta->Classi[1]) + somma(*g->frEta->Classi[2]), somma(*g->frEta->Classi[0]));
    EXPECT_TRUE(g->frEta->laMedia->text().startsWith(QStringLiteral("Età media: ")));
    EXPECT_TRUE(g->frStab->laMedia->text().startsWith(QStringLiteral("Permanenza media: ")));
  }
  // Every one of the thirty-one has a birth date: each counted once.
  EXPECT_EQ(eta, 31);
  // A relationship without a start date is in no class, and the chart says
  // how many it leaves out: together, everyone.
  int esclusi = 0;
  for (TfrZunCruAnaGrafici *g : {fm->frDocenti, fm->frNonDocenti}) {
    EXPECT_EQ(g->frEta->Esclusi, 0);
    EXPECT_TRUE(g->frEta->laEsclusi->isHidden());
    const int n = g->frStab->Esclusi;
    esclusi += n;
    EXPECT_EQ(g->frStab->laEsclusi->isHidden(), n == 0);
    if (n > 1)
      EXPECT_EQ(g->frStab->laEsclusi->text(),
                QStringLiteral("%1 dipendenti esclusi perché senza data di inizio rapporto").arg(n));
  }
  EXPECT_EQ(stab + esclusi, 31);
  EXPECT_GT(esclusi, 0) << "the demo has people without a start date";
  EXPECT_TRUE(fm->frDocenti->frEta->dbcCru->TitleLines().value(0).startsWith(
      QStringLiteral("Età personale in servizio (data: ")));
}

} // namespace

namespace {

// "Anagrafico" of the page "Cruscotto", as the office clicks it.
TEST_F(CruAnaTest, TheMenuCommandOpensTheWindow) {
  TZqMessageScript script;
  TZqSideBar *bar = fmzunMain->SideBar();
  const int page = bar->PageIndex(QStringLiteral("xpgCruscotto"));
  ASSERT_GE(page, 0);
  const int item = bar->ItemIndex(page, QStringLiteral("Anagrafico"));
  ASSERT_GE(item, 0);
  ASSERT_TRUE(bar->ItemEnabled(page, item));
  bar->RunItem(page, item);
  QCoreApplication::processEvents();
  EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(QStringLiteral(" | ")).toStdString();
  const auto windows = fmzunMain->findChildren<TfmZunCruAna *>();
  ASSERT_EQ(windows.size(), 1);
  EXPECT_EQ(windows.first()->frCat->cdsCru->RecordCount(), 31);
  // One window at a time: the command again brings the same one forward.
  bar->RunItem(page, item);
  QCoreApplication::processEvents();
  EXPECT_EQ(fmzunMain->findChildren<TfmZunCruAna *>().size(), 1);
}

} // namespace

namespace {

// Payments charged to projects as the projects grid holds them: payroll
// record, kind (1 teachers), project, department, spending.
struct Pagamento {
  int iacomid, idctid, ivproid, idipaid;
  const char *spesa;
};

std::unique_ptr<TZqClientDataSet> pagamenti(const QVector<Pagamento> &righe) {
  auto ds = std::make_unique<TZqClientDataSet>();
  for (const char *f : {"IACOMID", "IDCTID", "IVPROID", "IDIPAID"})
    ds->AddFieldDef(QString::fromLatin1(f), TZqFieldType::Integer);
  ds->AddFieldDef(QStringLiteral("SPESA"), TZqFieldType::Currency);
  ds->CreateDataSet();
  for (const Pagamento &p : righe) {
    ds->Append();
    ds->FieldByName(QStringLiteral("IACOMID"))->SetAsInteger(p.iacomid);
    ds->FieldByName(QStringLiteral("IDCTID"))->SetAsInteger(p.idctid);
    ds->FieldByName(QStringLiteral("IVPROID"))->SetAsInteger(p.ivproid);
    ds->FieldByName(QStringLiteral("IDIPAID"))->SetAsInteger(p.idipaid);
    ds->FieldByName(QStringLiteral("SPESA"))->SetAsCurrency(Currency::parse(QString::fromLatin1(p.spesa)));
    ds->Post();
  }
  return ds;
}

class CruSpesaTest : public ZunStartedTest {
protected:
  // The demo school's projects: A01, A02, 00001, 00002.
  static constexpr int kA01 = 1000100, kA02 = 1000101, k00001 = 1000102, k00002 = 1000103;
  static constexpr int kAnf = 56, kDwg = 1000000;
  // Teacher 1 paid three times on A01 (300.00), teacher 5 there with a
  // recovery of 30.00; teachers 2 and 3 on A02 (700.00); teacher 3's recovery
  // of 80.00 on 00001; one of the other staff on 00002.
  std::unique_ptr<TZqClientDataSet> righe = pagamenti({{1, 1, kA01, 4, "100.00"},
                                                       {1, 1, kA01, 4, "150.00"},
                                                       {1, 1, kA01, 4, "50.00"},
                                                       {5, 1, kA01, 6, "-30.00"},
                                                       {2, 1, kA02, 4, "500.00"},
                                                       {3, 1, kA02, 5, "200.00"},
                                                       {3, 1, k00001, 5, "-80.00"},
                                                       {4, 2, k00002, 0, "250.00"}});
};

TEST_F(CruSpesaTest, SpendingPerProjectKeepsTheProjectsWithSpendingByDecreasingSpending) {
  TfrzunCruProSpesa docenti, altri;
  docenti.Init(true, *righe, kAnf, kDwg);
  altri.Init(false, *righe, kAnf, kDwg);
  // A02 500 + 200 = 700.00; A01 100 + 150 + 50 - 30 = 270.00; 00001 (-80) out;
  // 00002 paid only the other staff. Total 970.00 over two projects.
  EXPECT_EQ(docenti.dbcCru->Labels(), QStringList({"A02", "A01"}));
  EXPECT_EQ(docenti.dbcCru->Values(), QVector<double>({700.0, 270.0}));
  EXPECT_EQ(docenti.laTotale->text(), QStringLiteral("Tot. Spesa: 970,00"));
  EXPECT_EQ(docenti.laMedia->text(), QStringLiteral("Media: 485,00"));
  // 700 / 970 = 72.16 %, 270 / 970 = 27.84 %.
  EXPECT_EQ(docenti.dbcCru->MarkTexts(), QStringList({"72 %", "28 %"}));
  EXPECT_EQ(docenti.dbcCru->SeriesName(), QStringLiteral("Spesa"));
  // A project paid to teachers only is not on the other staff's chart.
  EXPECT_EQ(altri.dbcCru->Labels(), QStringList({"00002"}));
  EXPECT_EQ(altri.laTotale->text(), QStringLiteral("Tot. Spesa: 250,00"));
  // The caller's rows are untouched.
  EXPECT_FALSE(righe->Filtered());
  EXPECT_EQ(righe->RecordCount(), 8);
}

TEST_F(CruSpesaTest, BeneficiariesCountPeopleOncePerProject) {
  TfrzunCruProBen ben;
  ben.Init(true, *righe, kAnf, kDwg);
  // A01: teachers 1 (paid three times) and 5 = 2; A02: 2 and 3 = 2; 00001:
  // teacher 3 = 1 (a project with rows stays, whatever it spent). The total
  // adds the bars: 5 people, not the 7 rows; the mean 5 / 3 shows as 2.
  EXPECT_EQ(ben.dbcCru->Labels(), QStringList({"A01", "A02", "00001"}));
  EXPECT_EQ(ben.dbcCru->Values(), QVector<double>({2.0, 2.0, 1.0}));
  EXPECT_EQ(ben.laTotale->text(), QStringLiteral("Beneficiari: 5"));
  EXPECT_EQ(ben.laMedia->text(), QStringLiteral("Media: 2"));
  EXPECT_EQ(ben.dbcCru->MarkTexts(), QStringList({"2", "2", "1"}));
  EXPECT_EQ(ben.dbcCru->TitleLines().value(0), QStringLiteral("Beneficiari per progetto"));
}

TEST_F(CruSpesaTest, SpendingPerGroupLeavesOutTheGroupsWithoutSpending) {
  const QString reparti =
      QStringLiteral("SELECT 6 AS ID, CAST('Lingue' AS VARCHAR(80)) AS DESCRIZIONE FROM RDB$DATABASE "
                     "UNION ALL SELECT 5, 'Scienze' FROM RDB$DATABASE UNION ALL SELECT 4, 'Lettere' FROM RDB$DATABASE "
                     "UNION ALL SELECT 7, 'Musica' FROM RDB$DATABASE");
  TfrzunCruSpesaPer spesa;
  spesa.Init(true, *righe, QString(), false, reparti, QStringLiteral("IDIPAID"), kAnf, kDwg);
  // Department 4: 100 + 150 + 50 + 500 = 800.00; 5: 200 - 80 = 120.00;
  // 6: -30 (out); 7: nothing (out). Total 920.00, mean 460.00.
  EXPECT_EQ(spesa.dbcCru->Labels(), QStringList({"Lettere", "Scienze"}));
  EXPECT_EQ(spesa.dbcCru->Values(), QVector<double>({800.0, 120.0}));
  EXPECT_EQ(spesa.laTotale->text(), QStringLiteral("Tot. Spesa: 920,00"));
  EXPECT_EQ(spesa.laMedia->text(), QStringLiteral("Media: 460,00"));
  EXPECT_EQ(spesa.dbcCru->MarkTexts(), QStringList({"87 %", "13 %"}));

  // With index fields the list keeps their order; nothing spent leaves the
  // mean as it was.
  TfrzunCruSpesaPer perId, vuoto;
  perId.Init(true, *righe, QStringLiteral("ID"), true, reparti, QStringLiteral("IDIPAID"), kAnf, kDwg);
  EXPECT_EQ(perId.dbcCru->Labels(), QStringList({"Lettere", "Scienze"}));
  vuoto.Init(false, *righe, QString(), true, reparti, QStringLiteral("IDIPAID"), kAnf, kDwg);
  EXPECT_TRUE(vuoto.dbcCru->Labels().isEmpty());
  EXPECT_EQ(vuoto.laTotale->text(), QStringLiteral("Tot. Spesa: 0,00"));
  EXPECT_TRUE(vuoto.laMedia->text().isEmpty());
}

} // namespace

namespace {

// "Progetti" of the page "Cruscotto", as the office clicks it: one window.
TEST_F(CruAnaTest, TheProjectsCommandOpensOneWindow) {
  TZqMessageScript script;
  TZqSideBar *bar = fmzunMain->SideBar();
  const int page = bar->PageIndex(QStringLiteral("xpgCruscotto"));
  ASSERT_GE(page, 0);
  const int item = bar->ItemIndex(page, QStringLiteral("Progetti"));
  ASSERT_GE(item, 0);
  ASSERT_TRUE(bar->ItemEnabled(page, item));
  bar->RunItem(page, item);
  QCoreApplication::processEvents();
  EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(QStringLiteral(" | ")).toStdString();
  const auto windows = fmzunMain->findChildren<TfmZunCruPro *>();
  ASSERT_EQ(windows.size(), 1);
  EXPECT_EQ(windows.first()->windowTitle(), QStringLiteral("Cruscotto progetti"));
  EXPECT_TRUE(windows.first()->frPro->cdsCru->Active());
  bar->RunItem(page, item);
  QCoreApplication::processEvents();
  EXPECT_EQ(fmzunMain->findChildren<TfmZunCruPro *>().size(), 1);
}

} // namespace

namespace {

TEST(CruSuppAlu, SchoolTypeOfAQualification) {
  const struct {
    int qualifica, ore, tipo;
  } casi[] = {{5, 25, 1}, {5, 18, 2}, {14, 18, 2}, {8, 18, 3},  {7, 18, 4},
              {9, 18, 4}, {10, 0, 4}, {12, 18, 4}, {14, 25, 2}, {3, 25, 0}};
  for (const auto &c : casi)
    EXPECT_EQ(TfrzunCruSuppAlu::GetTipoIstituto(c.qualifica, c.ore), c.tipo) << c.qualifica << " " << c.ore;
}

// Spending rows of substitutes: kind, qualification, weekly hours, spending.
TEST(CruSuppAlu, TeachersSpendingPerTypeAndPerPupil) {
  TZqClientDataSet righe;
  for (const char *f : {"IDCTID", "IQARID", "IACOMOREPREVISTE"})
    righe.AddFieldDef(QString::fromLatin1(f), TZqFieldType::Integer);
  righe.AddFieldDef(QStringLiteral("SPESA"), TZqFieldType::Currency);
  righe.CreateDataSet();
  const struct {
    int kind, qualifica, ore;
    const char *spesa;
  } pagate[] = {{1, 5, 25, "1000.50"}, {1, 5, 18, "600.00"}, {1, 14, 18, "400.00"}, {1, 8, 18, "-200.00"},
                {1, 8, 18, "200.00"},  {2, 5, 25, "900.00"}, {1, 99, 18, "300.00"}};
  for (const auto &p : pagate) {
    righe.Append();
    righe.FieldByName(QStringLiteral("IDCTID"))->SetAsInteger(p.kind);
    righe.FieldByName(QStringLiteral("IQARID"))->SetAsInteger(p.qualifica);
    righe.FieldByName(QStringLiteral("IACOMOREPREVISTE"))->SetAsInteger(p.ore);
    righe.FieldByName(QStringLiteral("SPESA"))->SetAsCurrency(Currency::parse(QString::fromLatin1(p.spesa)));
    righe.Post();
  }
  TfrzunCruSuppAlu alu;
  alu.CreaTipi();
  alu.SommaSpesa(righe);
  EXPECT_FALSE(righe.Filtered());
  // Type 1: 1,000.50; type 2: 600 + 400 = 1,000.00; type 3: -200 + 200 = 0
  // (gone); type 0: 300.00; the other staff's 900.00 in none.
  TZqClientDataSet &tipi = *alu.cdsCru;
  tipi.SetIndexFieldNames(QStringLiteral("ID"));
  QVector<int> ids;
  QVector<double> spese;
  for (tipi.First(); !tipi.Eof(); tipi.Next()) {
    ids << tipi.FieldByName(QStringLiteral("ID"))->AsInteger();
    spese << tipi.FieldByName(QStringLiteral("SPESA"))->AsFloat();
  }
  EXPECT_EQ(ids, QVector<int>({0, 1, 2}));
  EXPECT_EQ(spese, QVector<double>({300.0, 1000.5, 1000.0}));

  // 50 pupils of type 1: 1,000.50 / 50 = 20.01; 3 of type 2: 1,000 / 3 =
  // 333.3333; type 0 without pupils keeps an empty figure.
  const int alunni[][2] = {{1, 50}, {2, 3}};
  for (const auto &a : alunni) {
    ASSERT_TRUE(tipi.Locate(QStringLiteral("ID"), a[0]));
    tipi.Edit();
    tipi.FieldByName(QStringLiteral("ALUNNI"))->SetAsFloat(a[1]);
    tipi.Post();
  }
  alu.CalcolaSpesaAlunno();
  ASSERT_TRUE(tipi.Locate(QStringLiteral("ID"), 1));
  EXPECT_DOUBLE_EQ(tipi.FieldByName(QStringLiteral("SPESA_ALUNNO"))->AsFloat(), 20.01);
  ASSERT_TRUE(tipi.Locate(QStringLiteral("ID"), 2));
  EXPECT_DOUBLE_EQ(tipi.FieldByName(QStringLiteral("SPESA_ALUNNO"))->AsFloat(), 333.3333);
  ASSERT_TRUE(tipi.Locate(QStringLiteral("ID"), 0));
  EXPECT_TRUE(tipi.FieldByName(QStringLiteral("SPESA_ALUNNO"))->IsNull());
}

} // namespace

namespace {

// Three substitute teachers and none of the other staff: one summary line.
// Days 10, 31, 5: least 5, most 31, mean 46 / 3 = 15.33 shown 15; spending
// 500.01 + 1,550.55 + 210.10 = 2,260.66, mean 753.55333 -> 753.5533.
TEST(CruSuppRiepilogo, OneLinePerKindWithRows) {
  TZqClientDataSet righe;
  righe.AddFieldDef(QStringLiteral("IDCTID"), TZqFieldType::Integer);
  righe.AddFieldDef(QStringLiteral("CLASSIFICAZIONE"), TZqFieldType::String, 40);
  righe.AddFieldDef(QStringLiteral("GIORNI"), TZqFieldType::Integer);
  righe.AddFieldDef(QStringLiteral("SPESA"), TZqFieldType::Currency);
  righe.CreateDataSet();
  const struct {
    int giorni;
    const char *spesa;
  } supplenze[] = {{10, "500.01"}, {31, "1550.55"}, {5, "210.10"}};
  for (const auto &s : supplenze) {
    righe.Append();
    righe.FieldByName(QStringLiteral("IDCTID"))->SetAsInteger(1);
    righe.FieldByName(QStringLiteral("CLASSIFICAZIONE"))->SetAsString(QStringLiteral("Docenti"));
    righe.FieldByName(QStringLiteral("GIORNI"))->SetAsInteger(s.giorni);
    righe.FieldByName(QStringLiteral("SPESA"))->SetAsCurrency(Currency::parse(QString::fromLatin1(s.spesa)));
    righe.Post();
  }
  auto riep = TfmZunCruSupp::CreaRiepilogo();
  TfmZunCruSupp::AddRiepilogo(*riep, righe, 1);
  TfmZunCruSupp::AddRiepilogo(*riep, righe, 2);
  ASSERT_EQ(riep->RecordCount(), 1);
  riep->First();
  auto i = [&riep](const char *f) { return riep->FieldByName(QString::fromLatin1(f))->AsInteger(); };
  auto d = [&riep](const char *f) { return riep->FieldByName(QString::fromLatin1(f))->AsFloat(); };
  EXPECT_EQ(riep->FieldByName(QStringLiteral("Tipo"))->AsString(), QStringLiteral("Docenti"));
  EXPECT_EQ(i("DurataMinima"), 5);
  EXPECT_EQ(i("DurataMassima"), 31);
  EXPECT_EQ(i("DurataMedia"), 15);
  EXPECT_DOUBLE_EQ(d("SpesaMinima"), 210.10);
  EXPECT_DOUBLE_EQ(d("SpesaMassima"), 1550.55);
  EXPECT_DOUBLE_EQ(d("SpesaMedia"), 753.5533);
  // The rows are left as they came: no filter, no order.
  EXPECT_FALSE(righe.Filtered());
  EXPECT_TRUE(righe.IndexFieldNames().isEmpty());
  EXPECT_EQ(righe.RecordCount(), 3);
}

} // namespace

namespace {

// The school in municipality 10, province 20, region 30. Persons: 1 in the
// municipality; 2 in another municipality of the province; 3 in the region;
// 4 elsewhere with a place; 5 with nothing; 6 in the municipality too.
TEST(CruSuppProv, EachPersonInTheFirstClassItMatches) {
  auto persone = TfrzunCruSuppProv::NuovePersone();
  const struct {
    int id;
    QVariant luogo, comune, provincia, regione;
  } luoghi[] = {{1, 100, 10, 20, 30}, {2, 101, 11, 20, 30}, {3, 102, 12, 21, 30},
                {4, 103, 13, 22, 31}, {5, {}, {}, {}, {}},  {6, 100, 10, 20, 30}};
  for (const auto &l : luoghi) {
    persone->Append();
    persone->FieldByName(QStringLiteral("IANAPERID"))->SetAsInteger(l.id);
    persone->FieldByName(QStringLiteral("ISRPCID"))->SetValue(l.luogo);
    persone->FieldByName(QStringLiteral("ICOMID"))->SetValue(l.comune);
    persone->FieldByName(QStringLiteral("IPROID"))->SetValue(l.provincia);
    persone->FieldByName(QStringLiteral("IREGID"))->SetValue(l.regione);
    persone->Post();
  }
  TfrzunCruSuppProv prov;
  prov.Conta(*persone, 10, 20, 30);
  EXPECT_EQ(prov.dbcCru->Labels(),
            QStringList({"Nel comune", "In provincia", "In regione", "Fuori regione", "Non comunicato"}));
  EXPECT_EQ(prov.dbcCru->Values(), QVector<double>({2, 1, 1, 1, 1}));
  // Without anyone from outside the region, that class goes.
  auto vicini = TfrzunCruSuppProv::NuovePersone();
  vicini->Append();
  vicini->FieldByName(QStringLiteral("IANAPERID"))->SetAsInteger(1);
  vicini->FieldByName(QStringLiteral("ISRPCID"))->SetAsInteger(100);
  vicini->FieldByName(QStringLiteral("ICOMID"))->SetAsInteger(10);
  vicini->FieldByName(QStringLiteral("IPROID"))->SetAsInteger(20);
  vicini->FieldByName(QStringLiteral("IREGID"))->SetAsInteger(30);
  vicini->Post();
  TfrzunCruSuppProv solo;
  solo.Conta(*vicini, 10, 20, 30);
  EXPECT_EQ(solo.dbcCru->Labels(), QStringList({"Nel comune"}));
  EXPECT_EQ(solo.dbcCru->TitleLines().value(0), QStringLiteral("Provenienza supplenti"));
}

} // namespace
