// The grouped summary grid and its exports: the groups and their sums as the
// screen shows them, the spreadsheet read back from its sheet XML (amounts as
// numbers, groups as outline levels, collapsed groups hidden), the page, the
// XML and the text as shown or expanded; the charts' marks and their PDF.
#include "PavenoTest.h"
#include "ZqChart.h"
#include "ZqExceptions.h"
#include "ZqGridExport.h"
#include "ZqGroupGrid.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

struct Row {
  const char *classe, *qualifica, *codice, *nome, *spesa;
  int giorni;
};

// Six substitutes in two classes; the amounts add up by hand:
// Docenti/Infanzia 1.234,56 + 100,10 = 1.334,66; Docenti/Primaria 2.000,00;
// ATA/Collaboratore 500,25 + 499,75 + 0,01 = 1.000,01; all 4.334,67.
const Row kRows[] = {
    {"Docenti", "Primaria", "C3", "Verdi Anna", "2000.00", 30},
    {"Docenti", "Infanzia", "C1", "Bianchi Luca", "1234.56", 20},
    {"ATA", "Collaboratore", "A2", "Neri Ugo", "499.75", 5},
    {"Docenti", "Infanzia", "C2", "Rossi Maria", "100.10", 2},
    {"ATA", "Collaboratore", "A1", "Gialli Pia", "500.25", 7},
    {"ATA", "Collaboratore", "A3", "Blu Eva", "0.01", 1},
};

class GroupGridTest : public ::testing::Test {
protected:
  void SetUp() override {
    ds.AddFieldDef(QStringLiteral("CLASSIFICAZIONE"), TZqFieldType::String, 40);
    ds.AddFieldDef(QStringLiteral("QUALIFICA"), TZqFieldType::String, 40);
    ds.AddFieldDef(QStringLiteral("CODICE"), TZqFieldType::String, 10);
    ds.AddFieldDef(QStringLiteral("DIPENDENTE"), TZqFieldType::String, 60);
    TZqFieldDef spesa;
    spesa.name = QStringLiteral("SPESA");
    spesa.type = TZqFieldType::Currency;
    spesa.displayFormat = QStringLiteral("#,##0.00");
    ds.AddFieldDef(spesa);
    ds.AddFieldDef(QStringLiteral("GIORNI"), TZqFieldType::Integer);
    ds.CreateDataSet();
    for (const Row &r : kRows) {
      ds.Append();
      ds.FieldByName(QStringLiteral("CLASSIFICAZIONE"))->SetAsString(QString::fromUtf8(r.classe));
      ds.FieldByName(QStringLiteral("QUALIFICA"))->SetAsString(QString::fromUtf8(r.qualifica));
      ds.FieldByName(QStringLiteral("CODICE"))->SetAsString(QString::fromUtf8(r.codice));
      ds.FieldByName(QStringLiteral("DIPENDENTE"))->SetAsString(QString::fromUtf8(r.nome));
      ds.FieldByName(QStringLiteral("SPESA"))->SetAsCurrency(Currency::parse(QString::fromUtf8(r.spesa)));
      ds.FieldByName(QStringLiteral("GIORNI"))->SetAsInteger(r.giorni);
      ds.Post();
    }
    auto v = std::make_unique<TZqGridView>(QStringLiteral("Supplenti"), &ds);
    v->GroupFields = {QStringLiteral("CLASSIFICAZIONE"), QStringLiteral("QUALIFICA")};
    v->Columns = {QStringLiteral("CODICE"), QStringLiteral("DIPENDENTE"), QStringLiteral("GIORNI"),
                  QStringLiteral("SPESA")};
    v->SortField = QStringLiteral("GIORNI");
    v->GroupSummaries = {{QStringLiteral("CODICE"), TZqSummaryKind::Count, QStringLiteral("Nr suppl = 0")}};
    v->GroupFooterSummaries = {{QStringLiteral("SPESA"), TZqSummaryKind::Sum, QStringLiteral("Spesa = #,##0.00")},
                               {QStringLiteral("GIORNI"), TZqSummaryKind::Sum, QStringLiteral("Giorni = 0")}};
    v->FooterSummaries = {{QStringLiteral("SPESA"), TZqSummaryKind::Sum, QStringLiteral("Spesa = #,##0.00")},
                          {QStringLiteral("CODICE"), TZqSummaryKind::Count, QStringLiteral("Nr suppl = 0")},
                          {QStringLiteral("GIORNI"), TZqSummaryKind::Sum, QStringLiteral("Giorni = 0")}};
    view = grid.AddView(std::move(v));
    grid.setObjectName(QStringLiteral("cxgCru"));
    grid.resize(800, 400);
    grid.show();
    ASSERT_TRUE(dir.isValid());
  }

  // Opens the group of a class as a user does: its row chosen, the right arrow.
  void openByKeyboard(const QString &classe) {
    QTreeView *tree = grid.Tree(0);
    const QAbstractItemModel *m = tree->model();
    for (int r = 0; r < m->rowCount(); ++r) {
      const QModelIndex i = m->index(r, 0);
      if (i.data().toString().startsWith(QStringLiteral("CLASSIFICAZIONE: ") + classe)) {
        tree->setFocus();
        tree->setCurrentIndex(i);
        QTest::keyClick(tree, Qt::Key_Right);
        return;
      }
    }
    FAIL() << "no group " << classe.toStdString();
  }

  QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }

  TZqClientDataSet ds;
  TZqGroupGrid grid;
  TZqGridView *view = nullptr;
  QTemporaryDir dir;
};

// A cell of the sheet XML: its reference, type attribute and value.
struct Cell {
  QString ref, type, value;
};
struct SheetRow {
  int number = 0;
  int outlineLevel = 0;
  bool hidden = false, collapsed = false;
  QVector<Cell> cells;
};

QVector<SheetRow> readSheet(const QString &xlsx, QStringList *shared) {
  QProcess unzip;
  unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, QStringLiteral("xl/worksheets/sheet1.xml")});
  EXPECT_TRUE(unzip.waitForFinished(30000));
  const QByteArray sheetXml = unzip.readAllStandardOutput();
  unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, QStringLiteral("xl/sharedStrings.xml")});
  EXPECT_TRUE(unzip.waitForFinished(30000));
  const QByteArray stringsXml = unzip.readAllStandardOutput();
  QXmlStreamReader s(stringsXml);
  while (!s.atEnd())
    if (s.readNext() == QXmlStreamReader::StartElement && s.name() == QLatin1String("t"))
      *shared << s.readElementText();
  QVector<SheetRow> rows;
  QXmlStreamReader x(sheetXml);
  while (!x.atEnd()) {
    if (x.readNext() != QXmlStreamReader::StartElement)
      continue;
    if (x.name() == QLatin1String("row")) {
      SheetRow r;
      const auto a = x.attributes();
      r.number = a.value(QLatin1String("r")).toInt();
      r.outlineLevel = a.value(QLatin1String("outlineLevel")).toInt();
      r.hidden = a.value(QLatin1String("hidden")) == QLatin1String("1");
      r.collapsed = a.value(QLatin1String("collapsed")) == QLatin1String("1");
      rows << r;
    } else if (x.name() == QLatin1String("c")) {
      Cell c;
      c.ref = x.attributes().value(QLatin1String("r")).toString();
      c.type = x.attributes().value(QLatin1String("t")).toString();
      rows.last().cells << c;
    } else if (x.name() == QLatin1String("v")) {
      rows.last().cells.last().value = x.readElementText();
    }
  }
  EXPECT_FALSE(x.hasError()) << x.errorString().toStdString();
  return rows;
}

// The text a sheet cell holds: the shared string or the number.
QString cellText(const Cell &c, const QStringList &shared) {
  return c.type == QLatin1String("s") ? shared.value(c.value.toInt()) : c.value;
}

TEST_F(GroupGridTest, GroupsCountAndAddUpAsTheScreenShows) {
  // Groups in ascending order, rows by days inside them.
  ASSERT_EQ(view->Groups().size(), 2u);
  EXPECT_EQ(view->Groups()[0]->valueText, QStringLiteral("ATA"));
  const TZqGridNode &docenti = *view->Groups()[1];
  ASSERT_EQ(docenti.children.size(), 2u);
  EXPECT_EQ(docenti.children[0]->valueText, QStringLiteral("Infanzia"));
  EXPECT_EQ(ds.DisplayTextAt(docenti.children[0]->rows[0], ds.FieldIndex(QStringLiteral("DIPENDENTE"))),
            QStringLiteral("Rossi Maria")); // 2 days before 20

  const TZqGridSummary spesa{QStringLiteral("SPESA"), TZqSummaryKind::Sum, QStringLiteral("Spesa = #,##0.00")};
  EXPECT_EQ(view->SummaryText(spesa, docenti.children[0]->rows), QStringLiteral("Spesa = 1.334,66"));
  EXPECT_EQ(view->SummaryText(spesa, view->Groups()[0]->rows), QStringLiteral("Spesa = 1.000,01"));
  EXPECT_EQ(grid.FooterLabel(0)->text(), QStringLiteral("Nr suppl = 6    Giorni = 65    Spesa = 4.334,67"));

  // Collapsed on arrival; the group row carries its count.
  grid.CollapseAll();
  QTreeView *tree = grid.Tree(0);
  EXPECT_EQ(tree->model()->rowCount(), 2);
  EXPECT_EQ(tree->model()->index(1, 0).data().toString(), QStringLiteral("CLASSIFICAZIONE: Docenti (Nr suppl = 3)"));
  EXPECT_FALSE(tree->isExpanded(tree->model()->index(1, 0)));
  openByKeyboard(QStringLiteral("Docenti"));
  EXPECT_TRUE(docenti.expanded);
  EXPECT_FALSE(docenti.children[0]->expanded);
  EXPECT_FALSE(view->Groups()[0]->expanded);
}

TEST_F(GroupGridTest, SpreadsheetHoldsNumbersAndOutlineLevels) {
  grid.CollapseAll();
  openByKeyboard(QStringLiteral("Docenti")); // Docenti open, its qualifications closed

  const struct {
    bool expand;
    int hiddenRows;
  } cases[] = {{false, 11}, {true, 0}};
  paveno::test::LeaveReadableFile(path("supplenti.xlsx"));
  for (const auto &c : cases) {
    SCOPED_TRACE(c.expand ? "Tutti i dati" : "Vista corrente");
    const QString file = ExportGridToExcel(path("supplenti"), grid, c.expand);
    EXPECT_EQ(file, path("supplenti.xlsx"));
    EXPECT_EQ(paveno::test::FileMode(file), QStringLiteral("rw-------"))
        << "an export of people's data is the office's alone";
    QStringList shared;
    const QVector<SheetRow> rows = readSheet(file, &shared);
    // Header, 2 classes, 3 qualifications, 6 people, 3 + 2 group footers, footer.
    ASSERT_EQ(rows.size(), 1 + 2 + 3 + 6 + 5 + 1);
    int hidden = 0;
    for (const SheetRow &r : rows)
      hidden += r.hidden ? 1 : 0;
    EXPECT_EQ(hidden, c.hiddenRows);

    // Row 2: the group ATA at level 0, collapsed on screen; its qualification
    // at level 1; its people at level 2, with days and amounts as numbers.
    EXPECT_EQ(rows[1].outlineLevel, 0);
    EXPECT_EQ(rows[1].collapsed, !c.expand);
    // The count of the group's codes goes with its caption (the codes' column is the caption's).
    EXPECT_EQ(cellText(rows[1].cells[0], shared), QStringLiteral("CLASSIFICAZIONE: ATA (Nr suppl = 3)"));
    EXPECT_EQ(rows[1].cells[0].type, QStringLiteral("s"));
    EXPECT_EQ(rows[2].outlineLevel, 1);
    EXPECT_EQ(rows[2].hidden, !c.expand);
    EXPECT_EQ(rows[3].outlineLevel, 2);
    ASSERT_EQ(rows[3].cells.size(), 4);
    EXPECT_EQ(cellText(rows[3].cells[1], shared), QStringLiteral("Blu Eva")); // 1 day first
    EXPECT_EQ(rows[3].cells[2].type, QString());                              // a number: no t="s"
    EXPECT_EQ(rows[3].cells[2].value, QStringLiteral("1"));
    EXPECT_EQ(rows[3].cells[3].type, QString());
    EXPECT_EQ(rows[3].cells[3].value, QStringLiteral("0.01"));
    // The group footer of Collaboratore: 1.000,01 as a number.
    EXPECT_EQ(rows[6].outlineLevel, 2);
    EXPECT_EQ(rows[6].cells[3].value, QStringLiteral("1000.01"));
    // Docenti is open on screen: its qualification rows show, their people do not.
    EXPECT_FALSE(rows[8].hidden);
    EXPECT_EQ(cellText(rows[8].cells[0], shared), QStringLiteral("CLASSIFICAZIONE: Docenti (Nr suppl = 3)"));
    EXPECT_FALSE(rows[9].hidden);
    EXPECT_EQ(rows[10].hidden, !c.expand);
    // The grid's footer: 4.334,67 and 65 days.
    EXPECT_EQ(rows.last().cells[3].value, QStringLiteral("4334.67"));
    EXPECT_EQ(rows.last().cells[2].value, QStringLiteral("65"));
  }

  // The formats keep the text round the number as text.
  QProcess unzip;
  unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path("supplenti.xlsx"), QStringLiteral("xl/styles.xml")});
  ASSERT_TRUE(unzip.waitForFinished(30000));
  const QString styles = QString::fromUtf8(unzip.readAllStandardOutput());
  EXPECT_TRUE(styles.contains(QStringLiteral("formatCode=\"&quot;Spesa = &quot;#,##0.00\""))) << styles.toStdString();
}

TEST(GridExcelFormat, TextAroundThePictureIsQuoted) {
  const struct {
    const char *display, *excel;
  } cases[] = {{"#,##0.00", "#,##0.00"},
               {"Totale = 0", "\"Totale = \"0"},
               {"Spesa = #,##0.00", "\"Spesa = \"#,##0.00"},
               {"0 %", "0\" %\""},
               {"", "General"}};
  for (const auto &c : cases)
    EXPECT_EQ(zqExcelNumberFormat(QString::fromUtf8(c.display)), QString::fromUtf8(c.excel)) << c.display;
}

TEST_F(GroupGridTest, PageXmlAndTextShowTheCurrentViewOrEverything) {
  grid.CollapseAll();
  openByKeyboard(QStringLiteral("ATA"));
  grid.SetExpanded(0, view->Groups()[0]->children[0].get(), true);

  const auto read = [](const QString &f) {
    QFile file(f);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll());
  };
  // As shown: ATA's people, not Docenti's. The file is written over one that
  // everyone could read: it ends the office's alone as a new one does.
  paveno::test::LeaveReadableFile(path("vista.txt"));
  const QString text = read(ExportGridToText(path("vista"), grid, false));
  EXPECT_EQ(paveno::test::FileMode(path("vista.txt")), QStringLiteral("rw-------"));
  EXPECT_TRUE(text.contains(QStringLiteral("Gialli Pia")));
  EXPECT_FALSE(text.contains(QStringLiteral("Bianchi Luca")));
  EXPECT_TRUE(text.contains(QStringLiteral("CLASSIFICAZIONE: Docenti (Nr suppl = 3)")));
  EXPECT_TRUE(text.contains(QStringLiteral("Spesa = 4.334,67")));
  const QString all = read(ExportGridToText(path("tutto"), grid, true, QStringLiteral("txt"), QStringLiteral(";")));
  EXPECT_TRUE(all.contains(QStringLiteral("    C1;Bianchi Luca;20;1.234,56\n"))) << all.toStdString();

  const QString html = read(ExportGridToHTML(path("vista"), grid, false));
  EXPECT_TRUE(html.contains(QStringLiteral("<td>Gialli Pia</td>")));
  EXPECT_FALSE(html.contains(QStringLiteral("Rossi Maria")));
  EXPECT_TRUE(read(ExportGridToHTML(path("tutto"), grid, true)).contains(QStringLiteral("Rossi Maria")));

  // The document nests rows in their groups; amounts carry their value.
  const QString xml = read(ExportGridToXML(path("tutto"), grid, true));
  QXmlStreamReader x(xml);
  int depth = 0, maxGroupDepth = 0, rows = 0;
  bool amount = false;
  while (!x.atEnd()) {
    const auto t = x.readNext();
    if (t == QXmlStreamReader::StartElement) {
      if (x.name() == QLatin1String("gruppo"))
        maxGroupDepth = std::max(maxGroupDepth, ++depth);
      if (x.name() == QLatin1String("riga"))
        ++rows;
      if (x.name() == QLatin1String("cella") &&
          x.attributes().value(QLatin1String("valore")) == QLatin1String("1234.5600"))
        amount = x.readElementText() == QStringLiteral("1.234,56");
    } else if (t == QXmlStreamReader::EndElement && x.name() == QLatin1String("gruppo")) {
      --depth;
    }
  }
  EXPECT_FALSE(x.hasError()) << x.errorString().toStdString();
  EXPECT_EQ(maxGroupDepth, 2);
  EXPECT_EQ(rows, 6);
  EXPECT_TRUE(amount);
}

TEST_F(GroupGridTest, AFolderThatCannotBeWrittenIsNamed) {
  const QString missing = path("manca/dentro");
  for (auto exportTo : {&ExportGridToHTML, &ExportGridToXML}) {
    try {
      exportTo(missing + QStringLiteral("/file"), grid, true, QStringLiteral("x"));
      ADD_FAILURE() << "written";
    } catch (const EZqError &e) {
      EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(missing))) << e.message().toStdString();
    }
  }
  EXPECT_THROW(ExportGridToExcel(missing + QStringLiteral("/file"), grid, true), EZqError);
  EXPECT_FALSE(QFileInfo::exists(path("manca")));
}

TEST(Chart, MarksGiveValueOrShareAndPrintToPdf) {
  TZqChart chart;
  chart.resize(900, 600);
  chart.show();
  chart.SetTitle({QStringLiteral("Spesa per progetto")});
  // 1/3 is 33,33... %: shown rounded; a zero bar shows "0 %".
  chart.SetBars(QStringLiteral("Spesa"), {QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P3")},
                {200.0, 400.0, 0.0}, TZqChart::Marks::Percent, QStringLiteral("#,##0.00"), true, QColor(0xFFFF80));
  EXPECT_EQ(chart.MarkTexts(), QStringList({"33 %", "67 %", "0 %"}));
  chart.SetBars(QStringLiteral("Beneficiari"), {QStringLiteral("P1"), QStringLiteral("P2")}, {3, 1},
                TZqChart::Marks::Value, QStringLiteral("0"));
  EXPECT_EQ(chart.MarkTexts(), QStringList({"3", "1"}));
  chart.SetPie(QStringLiteral("Provenienza"), {QStringLiteral("Nel comune"), QStringLiteral("In provincia")}, {3, 1},
               TZqChart::Marks::LabelPercent);
  EXPECT_EQ(chart.MarkTexts(), QStringList({"Nel comune 75 %", "In provincia 25 %"}));

  // Series side by side: men's and women's counts as values, the totals (a
  // row of neither sex included) as shares of their own total: 4 of 7 and 3 of 7.
  TZqChart classi;
  classi.resize(900, 600);
  classi.show();
  classi.SetGroupedBars({QStringLiteral("fino a 30 anni"), QStringLiteral("31 - 40 anni")},
                        {{QStringLiteral("Maschi"), {1, 2}, QColor(0x0080FF), TZqChart::Marks::Value},
                         {QStringLiteral("Femmine"), {3, 0}, QColor(0xFF8080), TZqChart::Marks::Value},
                         {QStringLiteral("Totali"), {4, 3}, QColor(0xFFFF80), TZqChart::Marks::Percent}});
  EXPECT_EQ(classi.MarkTexts(), QStringList({"1", "2", "3", "0", "57 %", "43 %"}));

  QTemporaryDir dir;
  classi.SaveToPdf(dir.filePath(QStringLiteral("classi.pdf")));
  QProcess classiPdf;
  classiPdf.start(QStringLiteral("pdftotext"), {dir.filePath(QStringLiteral("classi.pdf")), QStringLiteral("-")});
  ASSERT_TRUE(classiPdf.waitForFinished(30000));
  const QString classiTesto = QString::fromUtf8(classiPdf.readAllStandardOutput());
  for (const char *atteso : {"Femmine", "57 %", "31 - 40 anni"})
    EXPECT_TRUE(classiTesto.contains(QString::fromUtf8(atteso))) << atteso << classiTesto.toStdString();

  const QString pdf = dir.filePath(QStringLiteral("grafico.pdf"));
  chart.SaveToPdf(pdf);
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  ASSERT_TRUE(p.waitForFinished(30000));
  const QString text = QString::fromUtf8(p.readAllStandardOutput());
  EXPECT_TRUE(text.contains(QStringLiteral("Nel comune 75 %"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Spesa per progetto"))) << text.toStdString();
  // Landscape: wider than tall.
  p.start(QStringLiteral("pdfinfo"), {pdf});
  ASSERT_TRUE(p.waitForFinished(30000));
  const QString info = QString::fromUtf8(p.readAllStandardOutput());
  const QRegularExpressionMatch m =
      QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+)")).match(info);
  ASSERT_TRUE(m.hasMatch()) << info.toStdString();
  EXPECT_GT(m.captured(1).toDouble(), m.captured(2).toDouble());
}

} // namespace
