// The banded renderer over in-memory datasets: bands, groups, totals, page
// breaks, stretching, and the errors of bad layouts.
#include "PavenoTest.h"
#include "RptTestSupport.h"
#include "ZqCurrency.h"
#include "ZqExceptions.h"
#include "ZqRptEngine.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace rpt_engine_test {

using rpttest::Cur;

namespace {

// Employees with their pay rows; the rows follow the current employee, as a
// report module's scroll event fills them.
struct Staff {
  TZqRptMemoryDataSource dip, righe;
  QMap<qint64, QVector<QPair<QString, QVariant>>> rows;

  Staff() {
    dip.AddField(QStringLiteral("IACOMID"), TZqFieldType::Integer);
    dip.AddField(QStringLiteral("COGNOME"), TZqFieldType::String);
    dip.AddField(QStringLiteral("CATEGORIA"), TZqFieldType::String);
    righe.AddField(QStringLiteral("DESCR"), TZqFieldType::String);
    righe.AddField(QStringLiteral("IMPORTO"), TZqFieldType::Currency);
    dip.AfterScroll = [this](TZqRptMemoryDataSource &d) {
      righe.Clear();
      for (const auto &[descr, amount] : rows.value(d.Value(0).toLongLong()))
        righe.AddRow({descr, amount});
    };
  }
  void Add(qint64 id, const char *name, const char *cat, QVector<QPair<QString, QVariant>> r = {}) {
    dip.AddRow({id, QString::fromUtf8(name), QString::fromUtf8(cat)});
    rows[id] = r;
  }
};

struct Result {
  QStringList pages;
  TZqRptMemorySink sink;
};

TZqRptLayout ParseText(const QString &xml, const QString &id = QStringLiteral("7")) {
  return TZqRptLayout::Parse(xml.toUtf8(), id);
}

QString Wrap(const QString &bands) {
  return QStringLiteral("<report><page size=\"A4\" left=\"10\" top=\"10\" right=\"10\" bottom=\"10\"/>%1</report>")
      .arg(bands);
}

class RptEngine : public ::testing::Test {
protected:
  void SetUp() override {
    handlers.OnGetValue = [](const QString &name, QVariant &value) {
      if (name == QLatin1String("Data stampe"))
        value = QDate(2025, 6, 30);
    };
  }
  QStringList Render(const TZqRptLayout &layout, TZqRptMemorySink &sink) {
    TZqRptEngine engine(layout);
    engine.AddDataSource(QStringLiteral("dip"), &staff.dip);
    engine.AddDataSource(QStringLiteral("RIGHE"), &staff.righe);
    engine.SetHandlers(&handlers);
    engine.Run(sink);
    QStringList pages;
    for (const TZqRptPage &p : sink.Pages())
      pages << p.Text();
    return pages;
  }
  QStringList Render(const TZqRptLayout &layout) {
    TZqRptMemorySink sink;
    return Render(layout, sink);
  }
  QString RenderError(const QString &xml) {
    try {
      Render(ParseText(xml));
    } catch (const EZqError &e) {
      return e.message();
    }
    return QStringLiteral("(no error)");
  }
  void SampleStaff() {
    staff.Add(1, "Rossi", "A", {{QStringLiteral("Stipendio"), Cur("100")}, {QStringLiteral("Assegno"), Cur("50.25")}});
    staff.Add(2, "Bianchi", "A", {{QStringLiteral("Stipendio"), Cur("10")}});
    staff.Add(3, "Verdi", "B",
              {{QStringLiteral("Stipendio"), Cur("1234.50")}, {QStringLiteral("Arrotondamento"), Cur("0.50")}});
    staff.Add(4, "Neri", "B");
  }
  Staff staff;
  TZqRptHandlers handlers;
};

QString Lines(std::initializer_list<const char *> lines) {
  QString out;
  for (const char *l : lines)
    out += QString::fromUtf8(l) + QLatin1Char('\n');
  return out;
}

TEST_F(RptEngine, MasterDetailWithGroupsTotalsAndPageBreaks) {
  SampleStaff();
  TZqRptLayout layout;
  QFile f(paveno::test::DataFile(QStringLiteral("report/elenco.xml")));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  layout = TZqRptLayout::Parse(f.readAll(), QStringLiteral("11900"));
  const QStringList pages = Render(layout);
  ASSERT_EQ(pages.size(), 4);
  // Rossi 100,00 + 50,25; Bianchi 10,00; Verdi 1.234,50 + 0,50; Neri nothing.
  EXPECT_EQ(pages[0], Lines({"Elenco compensi al 30/06/2025", "Scuola di prova", "Categoria A", "0001",
                             "Dipendente Rossi", "Voce", "Importo", "Stipendio", "100,00", "Assegno", "50,25",
                             "Totale Rossi 150,25", "Totale pagina 150,25", "Pagina 1 di 4"}));
  // Group A closes on Bianchi's page and still reads category A.
  EXPECT_EQ(pages[1], Lines({"Elenco compensi al 30/06/2025", "0002", "Dipendente Bianchi", "Voce", "Importo",
                             "Stipendio", "10,00", "Totale Bianchi 10,00", "Totale categoria A 160,25 (2 dipendenti)",
                             "Totale pagina 10,00", "Pagina 2 di 4"}));
  // The group header starts the page and the employee does not break again.
  EXPECT_EQ(pages[2], Lines({"Elenco compensi al 30/06/2025", "Categoria B", "0003", "Dipendente Verdi", "Voce",
                             "Importo", "Stipendio", "1.234,50", "Arrotondamento", "0,50", "Totale Verdi 1.235,00",
                             "Totale pagina 1.235,00", "Pagina 3 di 4"}));
  // No rows: no column heads and no employee total; the last footers read the last record.
  EXPECT_EQ(pages[3], Lines({"Elenco compensi al 30/06/2025", "0004", "Dipendente Neri",
                             "Totale categoria B 1.235,00 (2 dipendenti)", "Totale generale 1.395,25",
                             "Totale pagina 0,00", "Pagina 4 di 4"}));
}

TEST_F(RptEngine, WritesThePagesToPdf) {
  SampleStaff();
  QFile f(paveno::test::DataFile(QStringLiteral("report/elenco.xml")));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const TZqRptLayout layout = TZqRptLayout::Parse(f.readAll(), QStringLiteral("11900"));
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("elenco.pdf"));
  paveno::test::LeaveReadableFile(pdf); // written over: private as a new one
  TZqRptEngine engine(layout);
  engine.AddDataSource(QStringLiteral("dip"), &staff.dip);
  engine.AddDataSource(QStringLiteral("righe"), &staff.righe);
  engine.SetHandlers(&handlers);
  TZqRptPdfSink sink(pdf);
  EXPECT_EQ(engine.Run(sink), 4);
  const QStringList pages = rpttest::PdfPages(pdf);
  ASSERT_EQ(pages.size(), 4);
  EXPECT_EQ(paveno::test::FileMode(pdf), QStringLiteral("rw-------"))
      << "a print of people's data is the office's alone";
  const char *expected[4][3] = {
      {"Dipendente Rossi", "Totale Rossi 150,25", "Pagina 1 di 4"},
      {"Dipendente Bianchi", "Totale categoria A 160,25 (2 dipendenti)", "Pagina 2 di 4"},
      {"Categoria B", "Totale Verdi 1.235,00", "Pagina 3 di 4"},
      {"Dipendente Neri", "Totale generale 1.395,25", "Pagina 4 di 4"},
  };
  for (int p = 0; p < 4; ++p)
    for (const char *text : expected[p])
      EXPECT_TRUE(pages[p].simplified().contains(QString::fromUtf8(text))) << "page " << p + 1 << ": " << text << "\n"
                                                                           << pages[p].toStdString();
  EXPECT_FALSE(pages[0].contains(QStringLiteral("Bianchi")));
}

TEST_F(RptEngine, LongDetailsFlowOverPagesWithRepeatedHeadsAndPageTotals) {
  QVector<QPair<QString, QVariant>> rows;
  for (int i = 1; i <= 100; ++i)
    rows.push_back({QStringLiteral("Riga %1").arg(i, 3, 10, QLatin1Char('0')), Cur("1.25")});
  staff.Add(1, "Rossi", "A", rows);
  const QString xml = Wrap(QStringLiteral(R"(
    <band type="PageHeader" height="10"><text x="0" y="0" w="100" h="5">Intestazione</text></band>
    <band type="MasterData" dataset="dip" height="8"><field x="0" y="0" w="100" h="5" expr="dip.COGNOME"/></band>
    <band type="DetailHeader" height="6" repeat="1"><text x="0" y="0" w="100" h="5">Voce</text></band>
    <band type="DetailData" dataset="righe" height="6">
      <text x="0" y="0" w="100" h="5">[righe.DESCR] [LINE#]</text>
    </band>
    <band type="DetailFooter" height="6"><text x="0" y="0" w="100" h="5" format="#,##0.00">Totale [SUM(righe.IMPORTO)]</text></band>
    <band type="PageFooter" height="10">
      <text x="0" y="0" w="100" h="5">Pagina [PAGE#]/[TOTALPAGES] riporto [FORMATFLOAT('#,##0.00', SUM(righe.IMPORTO, DetailData1))]</text>
    </band>)"));
  const QStringList pages = Render(ParseText(xml));
  // Body: 297 - 20 margins - 10 header - 10 footer = 257 mm. Page 1: name 8 + head 6,
  // then 40 rows of 6 mm (243 mm); the next pages: head 6 + 41 rows (252 mm).
  ASSERT_EQ(pages.size(), 3);
  int expectedRow = 1;
  int totalRows = 0;
  for (int p = 0; p < pages.size(); ++p) {
    const QStringList lines = pages[p].split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(lines.first(), QStringLiteral("Intestazione"));
    EXPECT_EQ(lines.count(QStringLiteral("Voce")), 1) << "page " << p + 1;
    int onPage = 0;
    for (const QString &l : lines)
      if (l.startsWith(QStringLiteral("Riga "))) {
        EXPECT_EQ(l, QStringLiteral("Riga %1 %2").arg(expectedRow, 3, 10, QLatin1Char('0')).arg(expectedRow));
        ++expectedRow;
        ++onPage;
      }
    totalRows += onPage;
    // 1,25 a row: the page total is the rows on that page.
    const QString total = Currency::fromRaw(12500LL * onPage).toDisplay(2);
    EXPECT_EQ(lines.last(), QStringLiteral("Pagina %1/3 riporto %2").arg(p + 1).arg(total));
  }
  EXPECT_EQ(totalRows, 100);
  EXPECT_TRUE(pages[0].contains(QStringLiteral("Riga 040 40\n")) && !pages[0].contains(QStringLiteral("Riga 041")));
  EXPECT_TRUE(pages[1].contains(QStringLiteral("Riga 081 81\n")) && !pages[1].contains(QStringLiteral("Riga 082")));
  EXPECT_TRUE(pages[2].contains(QStringLiteral("Totale 125,00")));
}

// Three levels: projects, the people paid on each, and each person's
// variations, every level filled by the scroll of the one above.
TEST_F(RptEngine, SubDetailsPrintUnderEveryDetailRecordWithTheirOwnTotals) {
  TZqRptMemoryDataSource progetti, persone, voci;
  progetti.AddField(QStringLiteral("PROGETTO"), TZqFieldType::String);
  persone.AddField(QStringLiteral("COGNOME"), TZqFieldType::String);
  voci.AddField(QStringLiteral("VOCE"), TZqFieldType::String);
  voci.AddField(QStringLiteral("IMPORTO"), TZqFieldType::Currency);
  const QMap<QString, QStringList> people = {
      {QStringLiteral("Lettura"), {QStringLiteral("Rossi"), QStringLiteral("Neri")}},
      {QStringLiteral("Teatro"), {QStringLiteral("Rossi")}}};
  const QMap<QString, QVector<QPair<QString, QVariant>>> rows = {
      {QStringLiteral("Lettura/Rossi"),
       {{QStringLiteral("Ore aggiuntive"), Cur("35.00")}, {QStringLiteral("Ore funzionali"), Cur("17.50")}}},
      {QStringLiteral("Lettura/Neri"), {}},
      {QStringLiteral("Teatro/Rossi"), {{QStringLiteral("Ore aggiuntive"), Cur("70.00")}}}};
  progetti.AfterScroll = [&](TZqRptMemoryDataSource &d) {
    persone.Clear();
    if (!d.Eof())
      for (const QString &c : people.value(d.Value(0).toString()))
        persone.AddRow({c});
  };
  persone.AfterScroll = [&](TZqRptMemoryDataSource &d) {
    voci.Clear();
    if (!d.Eof())
      for (const auto &[voce, importo] :
           rows.value(progetti.Value(0).toString() + QLatin1Char('/') + d.Value(0).toString()))
        voci.AddRow({voce, importo});
  };
  progetti.AddRow({QStringLiteral("Lettura")});
  progetti.AddRow({QStringLiteral("Teatro")});
  const QString xml = Wrap(QStringLiteral(R"(
    <band type="MasterData" dataset="progetti" height="6"><field x="0" y="0" w="100" h="5" expr="progetti.PROGETTO"/></band>
    <band type="DetailData" name="Persone" dataset="persone" height="6"><field x="0" y="0" w="100" h="5" expr="persone.COGNOME"/></band>
    <band type="SubDetailHeader" height="6"><text x="0" y="0" w="100" h="5">Voce Importo</text></band>
    <band type="SubDetailData" name="Voci" dataset="voci" height="6">
      <text x="0" y="0" w="100" h="5">[LINE#] [voci.VOCE] [FORMATFLOAT('#,##0.00', voci.IMPORTO)]</text>
    </band>
    <band type="SubDetailFooter" height="6"><text x="0" y="0" w="100" h="5">Totale [persone.COGNOME] [FORMATFLOAT('#,##0.00', SUM(voci.IMPORTO))]</text></band>
    <band type="DetailFooter" height="6">
      <text x="0" y="0" w="100" h="5">Totale [progetti.PROGETTO] [COUNT(Persone)] persone [FORMATFLOAT('#,##0.00', SUM(voci.IMPORTO, Voci))]</text>
    </band>
    <band type="ReportFooter" height="6"><text x="0" y="0" w="100" h="5">Totale generale [FORMATFLOAT('#,##0.00', SUM(voci.IMPORTO, Voci))]</text></band>)"));
  const TZqRptLayout layout = ParseText(xml);
  TZqRptEngine engine(layout);
  engine.AddDataSource(QStringLiteral("progetti"), &progetti);
  engine.AddDataSource(QStringLiteral("persone"), &persone);
  engine.AddDataSource(QStringLiteral("voci"), &voci);
  TZqRptMemorySink sink;
  ASSERT_EQ(engine.Run(sink), 1);
  // Rossi on Lettura 35,00 + 17,50 = 52,50; Neri nothing (no head, no total);
  // Teatro 70,00; the report 122,50. Line numbers start again per person.
  EXPECT_EQ(sink.Pages()[0].Text(),
            Lines({"Lettura", "Rossi", "Voce Importo", "1 Ore aggiuntive 35,00", "2 Ore funzionali 17,50",
                   "Totale Rossi 52,50", "Neri", "Totale Lettura 2 persone 52,50", "Teatro", "Rossi", "Voce Importo",
                   "1 Ore aggiuntive 70,00", "Totale Rossi 70,00", "Totale Teatro 1 persone 70,00",
                   "Totale generale 122,50"}));
}

TEST_F(RptEngine, SubDetailBandsMustFollowADetailBand) {
  const struct {
    const char *bands;
    const char *message;
  } cases[] = {
      {R"(<band type="MasterData" dataset="dip" height="5"/><band type="SubDetailData" name="S" dataset="righe" height="5"/>)",
       "banda \"S\": banda di sottodettaglio senza banda di dettaglio prima"},
      {R"(<band type="MasterData" dataset="dip" height="5"/><band type="DetailData" dataset="righe" height="5"/>)"
       R"(<band type="DetailFooter" height="5"/><band type="SubDetailData" name="S" dataset="righe" height="5"/>)",
       "banda \"S\": banda di sottodettaglio senza banda di dettaglio prima"},
      {R"(<band type="MasterData" dataset="dip" height="5"/><band type="DetailData" dataset="righe" height="5"/>)"
       R"(<band type="SubDetailFooter" name="P" height="5"/>)",
       "banda \"P\": piede di sottodettaglio senza banda di sottodettaglio prima"},
      {R"(<band type="MasterData" dataset="dip" height="5"/><band type="DetailData" dataset="righe" height="5"/>)"
       R"(<band type="SubDetailHeader" name="H" height="5"/><band type="DetailFooter" height="5"/>)",
       "banda \"H\": intestazione di sottodettaglio senza banda di sottodettaglio"},
      {R"(<band type="MasterData" dataset="dip" height="5"/><band type="DetailData" dataset="righe" height="5"/>)"
       R"(<band type="SubDetailData" name="S" height="5"/>)",
       "banda \"S\": dataset mancante"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.bands);
    const QString message = RenderError(Wrap(QString::fromUtf8(c.bands)));
    EXPECT_TRUE(message.contains(QString::fromUtf8(c.message))) << message.toStdString();
  }
}

TEST_F(RptEngine, KeepTogetherMovesTheWholeRecordToTheNextPage) {
  QVector<QPair<QString, QVariant>> rows;
  for (int i = 1; i <= 20; ++i)
    rows.push_back({QStringLiteral("R%1").arg(i), Cur("1")});
  staff.Add(1, "Primo", "A", rows);
  staff.Add(2, "Secondo", "A", rows);
  auto layoutWith = [](bool keep) {
    return Wrap(QStringLiteral(R"(
      <band type="MasterData" dataset="dip" height="10" keep-together="%1">
        <field x="0" y="0" w="100" h="5" expr="dip.COGNOME"/></band>
      <band type="DetailData" dataset="righe" height="10"><field x="0" y="0" w="100" h="5" expr="righe.DESCR"/></band>)")
                    .arg(keep ? 1 : 0));
  };
  // 277 mm of body: the first record takes 210 mm, the second does not fit in the remaining 67.
  const QStringList split = Render(ParseText(layoutWith(false)));
  ASSERT_EQ(split.size(), 2);
  EXPECT_TRUE(split[0].contains(QStringLiteral("Secondo")));
  Staff fresh;
  const QStringList kept = Render(ParseText(layoutWith(true)));
  ASSERT_EQ(kept.size(), 2);
  EXPECT_FALSE(kept[0].contains(QStringLiteral("Secondo")));
  EXPECT_TRUE(kept[1].startsWith(QStringLiteral("Secondo\nR1\n")));
  EXPECT_EQ(kept[1].count(QLatin1Char('\n')), 21);
}

TEST_F(RptEngine, StretchingTextChildBandsAndConditions) {
  staff.Add(1, "Rossi", "A");
  staff.Add(2, "Bianchi", "B");
  const QString longText = QStringLiteral("parola ").repeated(80).trimmed();
  const QString xml = Wrap(QStringLiteral(R"(
    <band type="MasterData" name="Dati" dataset="dip" height="10">
      <field name="Nome" x="0" y="0" w="40" h="5" expr="dip.COGNOME"/>
      <text name="Nota" x="50" y="2" w="60" h="5" stretch="1" print-if="dip.CATEGORIA = 'A'">%1</text>
      <line name="Riga" x="45" y="0" w="0" h="10" stretch="1"/>
    </band>
    <band type="Child" name="Sotto" parent="Dati" height="6" print-if="dip.IACOMID &gt; 1">
      <text x="0" y="0" w="40" h="5">figlia di [dip.COGNOME]</text>
    </band>
    <band type="ReportFooter" height="6" print-if="FALSE"><text x="0" y="0" w="40" h="5">mai</text></band>)")
                               .arg(longText));
  TZqRptMemorySink sink;
  const QStringList pages = Render(ParseText(xml), sink);
  ASSERT_EQ(pages.size(), 1);
  EXPECT_EQ(pages[0], QStringLiteral("Rossi\n%1\nBianchi\nfiglia di Bianchi\n").arg(longText));
  const auto &prims = sink.Pages()[0].Prims;
  ASSERT_EQ(prims.size(), 6);
  const QRectF note = prims[1].rect;
  EXPECT_GT(note.height(), 20.0); // 80 words in 60 mm: many lines
  // The band grew with the note, the rule with the band, and the next band follows.
  EXPECT_NEAR(prims[2].rect.bottom(), note.bottom(), 1e-6);
  EXPECT_NEAR(prims[3].rect.top(), note.bottom(), 1e-6);                 // Bianchi
  EXPECT_NEAR(prims[4].rect.bottom() - prims[3].rect.top(), 10.0, 1e-6); // no note for B: designed height
}

TEST_F(RptEngine, HandlersAnswerFunctionsAndVariablesTheEngineDoesNotKnow) {
  staff.Add(1, "Rossi", "A");
  QStringList asked;
  handlers.OnUserFunction = [&](const QString &name, TZqRptFunctionArgs &args, QVariant &result) {
    asked << name + QLatin1Char('(') + args.Text(0) + QLatin1Char(')');
    if (name.toUpper() == QLatin1String("RADDOPPIA"))
      result = zqRptMultiply(args.Value(0), qint64(2));
  };
  const QString xml = Wrap(QStringLiteral(R"(
    <band type="MasterData" dataset="dip" height="10">
      <text x="0" y="0" w="100" h="5">[raddoppia(dip.IACOMID + 1)] [UPPERCASE(dip.COGNOME)] [Data stampe]</text>
    </band>)"));
  EXPECT_EQ(Render(ParseText(xml)), QStringList{QStringLiteral("4 ROSSI 30/06/2025\n")});
  EXPECT_EQ(asked, QStringList{QStringLiteral("raddoppia(dip.IACOMID + 1)")}); // engine functions never reach it
  const QString unknown = RenderError(Wrap(QStringLiteral(
      R"(<band type="MasterData" name="Dati" dataset="dip" height="10"><text name="T" x="0" y="0" w="10" h="5">[Sconosciuta(1)]</text></band>)")));
  EXPECT_EQ(unknown, QStringLiteral("Report 7, banda \"Dati\", elemento \"T\": Funzione sconosciuta: Sconosciuta"));
}

TEST_F(RptEngine, BadLayoutsNameTheReportTheBandAndTheItem) {
  staff.Add(1, "Rossi", "A", {{QStringLiteral("x"), Cur("1")}});
  struct Case {
    const char *bands;
    const char *message;
  } cases[] = {
      {R"(<band type="MasterData" name="Dati" dataset="dip" height="5"><field name="Nome" x="0" y="0" w="9" h="5" expr="dip.NOMEX"/></band>)",
       "Report 7, banda \"Dati\", elemento \"Nome\": campo \"NOMEX\" non trovato nel dataset \"dip\""},
      {R"(<band type="MasterData" name="Dati" dataset="assenti" height="5"/>)",
       "Report 7, banda \"Dati\": dataset \"assenti\" non registrato"},
      {R"(<band type="MasterData" dataset="dip" height="5"><text x="0" y="0" w="9" h="5">[altro.CAMPO]</text></band>)",
       "Report 7, banda \"MasterData1\", elemento \"text1\": dataset \"altro\" non registrato"},
      {R"(<band type="MasterData" name="Dati" dataset="dip" height="5"><field name="Conto" x="0" y="0" w="9" h="5" expr="dip.IACOMID +"/></band>)",
       "Report 7, banda \"Dati\", elemento \"Conto\": Espressione non valida \"dip.IACOMID +\": espressione "
       "incompleta"},
      {R"(<band type="MasterData" dataset="dip" height="5"/><band type="DetailData" name="R" dataset="righe" height="5"><field name="Quota" x="0" y="0" w="9" h="5" expr="righe.IMPORTO / (dip.IACOMID - 1) "/></band>)",
       "Report 7, banda \"R\", elemento \"Quota\": Divisione per zero"},
      {R"(<band type="GroupHeader" name="G" condition="dip.CATEGORIA +" height="5"/><band type="MasterData" dataset="dip" height="5"/>)",
       "Report 7, banda \"G\": Espressione non valida"},
      {R"(<band type="PageFooter" name="Piede" height="5"><text name="Tot" x="0" y="0" w="9" h="5">[SUM(dip.IACOMID, Nessuna)]</text></band>)",
       "Report 7, banda \"Piede\", elemento \"Tot\": banda \"Nessuna\" non trovata"},
      {R"(<band type="MasterData" dataset="dip" height="5"><image name="Logo" x="0" y="0" w="9" h="5" file="manca.png"/></band>)",
       "elemento \"Logo\": immagine \"manca.png\" non trovata"},
      // Structure and syntax, found while the layout is read.
      {R"(<band type="DetailData" name="R" dataset="righe" height="5"/>)",
       "banda \"R\": banda di dettaglio senza banda master prima"},
      {R"(<band type="MasterData" dataset="dip" height="5"><text name="T" x="0" y="0" w="9" h="5" colour="red">x</text></band>)",
       "banda \"MasterData1\", elemento \"T\": attributo \"colour\" non previsto in <text>"},
      {R"(<band type="MasterData" dataset="dip" height="5"><text x="0" y="0" w="9" h="5">x</band>)",
       "Report 7: layout non valido (riga 1"},
      {R"(<band type="Footer" height="5"/>)", "tipo di banda \"Footer\" sconosciuto"},
      {R"(<band type="MasterData" height="5"/>)", "banda \"MasterData1\": dataset mancante"},
      {R"(<band type="MasterData" dataset="dip" height="5"><field x="0" y="0" w="9" h="5" expr="dip.COGNOME" align="middle"/></band>)",
       "allineamento \"middle\" sconosciuto"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.bands);
    const QString message = RenderError(Wrap(QString::fromUtf8(c.bands)));
    EXPECT_TRUE(message.contains(QString::fromUtf8(c.message))) << message.toStdString();
    EXPECT_TRUE(message.startsWith(QStringLiteral("Report 7"))) << message.toStdString();
  }
}

TEST_F(RptEngine, ATotalPastTheRangeIsAnErrorNamingTheExpression) {
  staff.Add(
      1, "Rossi", "A",
      {{QStringLiteral("Stipendio"), Cur("900000000000000")}, {QStringLiteral("Assegno"), Cur("900000000000000")}});
  const QString message = RenderError(Wrap(QStringLiteral(
      R"(<band type="MasterData" dataset="dip" height="5"/><band type="DetailData" name="R" dataset="righe" height="5"/>)"
      R"(<band type="DetailFooter" name="Piede" height="5"><text name="Tot" x="0" y="0" w="9" h="5">[SUM(righe.IMPORTO)]</text></band>)")));
  EXPECT_TRUE(message.startsWith(QStringLiteral("Report 7"))) << message.toStdString();
  EXPECT_TRUE(message.endsWith(QStringLiteral("Valore fuori intervallo nell'espressione \"SUM(righe.IMPORTO)\"")))
      << message.toStdString();
}

TEST_F(RptEngine, ImagesFromFilesAndFieldsAndEmptyZeroFields) {
  QTemporaryDir dir;
  QImage logo(40, 20, QImage::Format_RGB32);
  logo.fill(Qt::red);
  ASSERT_TRUE(logo.save(dir.filePath(QStringLiteral("logo.png"))));
  QByteArray png;
  {
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
  }
  TZqRptMemoryDataSource foto;
  foto.AddField(QStringLiteral("FOTO"), TZqFieldType::Blob);
  foto.AddField(QStringLiteral("IMPORTO"), TZqFieldType::Currency);
  foto.AddRow({png, Cur("0")});
  foto.AddRow({QByteArray(), Cur("12.5")});
  TZqRptLayout layout = ParseText(Wrap(QStringLiteral(R"(
    <band type="ReportHeader" height="20"><image name="Logo" x="0" y="0" w="40" h="40" file="logo.png"/></band>
    <band type="MasterData" dataset="foto" height="10">
      <image x="0" y="0" w="20" h="10" expr="foto.FOTO" keep-aspect="0"/>
      <field x="30" y="0" w="30" h="5" expr="foto.IMPORTO" format="#,##0.00" empty-zero="1"/>
    </band>)")));
  layout.BaseDir = dir.path();
  TZqRptEngine engine(layout);
  engine.AddDataSource(QStringLiteral("foto"), &foto);
  TZqRptMemorySink sink;
  engine.Run(sink);
  const TZqRptPage &page = sink.Pages()[0];
  EXPECT_EQ(page.Text(), QStringLiteral("12,50\n")); // the zero amount prints nothing
  ASSERT_EQ(page.Images.size(), 2);                  // the empty blob draws nothing
  EXPECT_EQ(page.Images[0].size(), QSize(40, 20));
  QVector<QRectF> imageRects;
  for (const TZqRptPrim &p : page.Prims)
    if (p.kind == TZqRptPrim::Image)
      imageRects << p.rect;
  ASSERT_EQ(imageRects.size(), 2);
  EXPECT_EQ(imageRects[0], QRectF(10, 10, 40, 20)); // kept in proportion inside 40 x 40
  EXPECT_EQ(imageRects[1], QRectF(10, 30, 20, 10));
  // Bytes that are no image are an error of that item.
  foto.Clear();
  foto.AddRow({QByteArray("non un'immagine"), Cur("1")});
  TZqRptEngine again(layout);
  again.AddDataSource(QStringLiteral("foto"), &foto);
  TZqRptMemorySink sink2;
  try {
    again.Run(sink2);
    ADD_FAILURE();
  } catch (const EZqError &e) {
    EXPECT_EQ(
        e.message(),
        QStringLiteral("Report 7, banda \"MasterData1\", elemento \"image1\": il valore non è un'immagine leggibile"));
  }
}

TEST_F(RptEngine, PageBandsRepeatedGroupHeadsAndBreaksAfterABand) {
  SampleStaff();
  const QString xml = Wrap(QStringLiteral(R"(
    <band type="PageHeader" height="6" first-page="0"><text x="0" y="0" w="50" h="5">segue</text></band>
    <band type="ReportHeader" height="6"><text x="0" y="0" w="50" h="5">Elenco</text></band>
    <band type="GroupHeader" condition="dip.CATEGORIA" height="6" repeat="1">
      <text x="0" y="0" w="50" h="5">Cat. [dip.CATEGORIA]</text></band>
    <band type="MasterData" dataset="dip" height="6" page-break-before="1">
      <field x="0" y="0" w="50" h="5" expr="dip.COGNOME"/></band>
    <band type="GroupFooter" height="6" page-break-after="1"><text x="0" y="0" w="50" h="5">fine [dip.CATEGORIA]</text></band>
    <band type="PageFooter" height="6" last-page="0"><text x="0" y="0" w="50" h="5">pag. [PAGE#]</text></band>)"));
  const QStringList pages = Render(ParseText(xml));
  ASSERT_EQ(pages.size(), 4);
  EXPECT_EQ(pages[0], QStringLiteral("Elenco\nCat. A\nRossi\npag. 1\n"));
  // The open group's head comes again at the top of the next page.
  EXPECT_EQ(pages[1], QStringLiteral("segue\nCat. A\nBianchi\nfine A\npag. 2\n"));
  // The break after the footer; the new group's first record does not break again.
  EXPECT_EQ(pages[2], QStringLiteral("segue\nCat. B\nVerdi\npag. 3\n"));
  EXPECT_EQ(pages[3], QStringLiteral("segue\nCat. B\nNeri\nfine B\n"));
  // Flags are 0 or 1, not expressions.
  QString bad = xml;
  bad.replace(QStringLiteral("page-break-after=\"1\""), QStringLiteral("page-break-after=\"[dip.IACOMID] = 0\""));
  EXPECT_THROW(Render(ParseText(bad)), EZqError);
}

// The count of pages is only shown: the pages of the counting pass are the
// ones printed, with the count put in, and the data is walked once. Where the
// count decides something (what prints, how tall a text is) the layout runs
// twice as before; the pages are the same either way.
TEST_F(RptEngine, PagesCountedOnceAreFinishedWithTheTotal) {
  SampleStaff();
  int asked = 0;
  handlers.OnGetValue = [&](const QString &name, QVariant &value) {
    if (name == QLatin1String("Chiesto"))
      value = ++asked;
  };
  auto xml = [](const char *footer) {
    return Wrap(QStringLiteral(R"(
    <band type="MasterData" dataset="dip" height="6" page-break-after="1">
      <text x="0" y="0" w="80" h="5">[dip.COGNOME] ([Chiesto])</text></band>
    <band type="PageFooter" height="6">%1</band>)")
                    .arg(QString::fromUtf8(footer)));
  };
  const QStringList once =
      Render(ParseText(xml(R"(<text x="0" y="0" w="50" h="5">Pagina [PAGE#] di [ totalpages ]</text>
      <field x="60" y="0" w="20" h="5" expr="TOTALPAGES" format="000"/>)")));
  EXPECT_EQ(asked, 4);
  ASSERT_EQ(once.size(), 4);
  EXPECT_EQ(once[0], Lines({"Rossi (1)", "Pagina 1 di 4", "004"}));
  EXPECT_EQ(once[3], Lines({"Neri (4)", "Pagina 4 di 4", "004"}));
  // The count in a condition, in a wider expression or in a stretching text.
  for (const char *footer :
       {R"(<text x="0" y="0" w="50" h="5" print-if="TOTALPAGES &gt; 1">Pagina [PAGE#] di [TOTALPAGES]</text>
      <text x="60" y="0" w="20" h="5">[TOTALPAGES]</text>)",
        R"(<text x="0" y="0" w="50" h="5">Pagina [PAGE#] di [TOTALPAGES + 0]</text>
      <text x="60" y="0" w="20" h="5">[TOTALPAGES]</text>)",
        R"(<text x="0" y="0" w="50" h="5">Pagina [PAGE#] di [TOTALPAGES]</text>
      <text x="60" y="0" w="20" h="5" stretch="1">[TOTALPAGES]</text>)"}) {
    asked = 0;
    const QStringList twice = Render(ParseText(xml(footer)));
    EXPECT_EQ(asked, 8) << footer;
    ASSERT_EQ(twice.size(), 4) << footer;
    EXPECT_EQ(twice[0], Lines({"Rossi (5)", "Pagina 1 di 4", "4"})) << footer;
    EXPECT_EQ(twice[3], Lines({"Neri (8)", "Pagina 4 di 4", "4"})) << footer;
  }
}

TEST_F(RptEngine, EmptyLayoutAndEmptyDataStillGiveOnePage) {
  EXPECT_EQ(Render(ParseText(Wrap(QString()))), QStringList{QString()});
  const QString xml = Wrap(QStringLiteral(R"(
    <band type="MasterHeader" height="6"><text x="0" y="0" w="50" h="5">Elenco</text></band>
    <band type="MasterData" dataset="dip" height="6"><field x="0" y="0" w="50" h="5" expr="dip.COGNOME"/></band>
    <band type="MasterFooter" height="6"><text x="0" y="0" w="50" h="5">Dipendenti: [COUNT()]</text></band>)"));
  EXPECT_EQ(Render(ParseText(xml)), QStringList{QStringLiteral("Elenco\nDipendenti: 0\n")});
  EXPECT_THROW(TZqRptLayout::Parse(QByteArray("  "), QStringLiteral("9")), EZqError);
}

// The page content of a PDF file: its compressed streams, inflated, in order.
QList<QByteArray> PdfStreams(const QString &fileName) {
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly))
    return {};
  const QByteArray pdf = f.readAll();
  QList<QByteArray> out;
  for (qsizetype at = pdf.indexOf("/FlateDecode"); at >= 0; at = pdf.indexOf("/FlateDecode", at + 1)) {
    const qsizetype begin = pdf.indexOf("stream\n", at) + 7;
    const qsizetype end = pdf.indexOf("endstream", begin);
    // qUncompress wants the expected size first; it grows past a small guess.
    QByteArray packed("\0\0\x10\0", 4);
    packed += pdf.mid(begin, end - begin);
    out << qUncompress(packed);
  }
  return out;
}

// Texts met again are painted from the glyphs shaped the first time: the page
// written is the one drawText writes, glyph for glyph and at the same places,
// lines broken alike, clipped where the text goes beyond its rectangle; texts
// cut at the rectangle's bottom, with spaces at an end or underlined are laid
// out every time.
TEST(RptPdfTexts, TextsShapedOnceArePaintedAsDrawTextPaintsThem) {
  TZqRptFont plain;
  plain.family = QStringLiteral("DejaVu Sans");
  plain.size = 7;
  TZqRptFont bold = plain, underlined = plain;
  bold.bold = true;
  bold.size = 12;
  underlined.underline = true;
  TZqRptDocInfo info;
  info.page.width = 297;
  info.page.height = 210;
  info.fonts = {zqRptMakeFont(plain), zqRptMakeFont(bold), zqRptMakeFont(underlined)};
  TZqRptPage page;
  auto text = [&](double x, double y, double w, int font, int flags, const char *t) {
    TZqRptPrim p;
    p.rect = QRectF(x, y, w, 4);
    p.font = qint16(font);
    p.flags = flags;
    p.text = QString::fromUtf8(t);
    page.Prims << p;
  };
  const int right = Qt::AlignRight | Qt::AlignTop, centre = Qt::AlignHCenter | Qt::AlignVCenter;
  for (int row = 0; row < 3; ++row) {
    const double y = 10 + row * 20;
    text(10, y, 30, 0, Qt::AlignLeft, "GENNAIO");
    text(40, y, 20, 0, right, "1.500,00");
    text(60, y, 80, 1, centre, "Dichiarazione dei servizi");
    text(140, y, 8, 0, right, "Qual. troppo lunga");               // beyond the rectangle: clipped
    text(150, y, 12, 0, right | Qt::TextWordWrap, "Ore previste"); // two lines
    text(170, y, 30, 0, Qt::AlignLeft, "  spazi ");                // spaces at the ends
    text(200, y, 30, 2, Qt::AlignLeft, "sottolineato");
    text(230, y + 5, 40, 0, Qt::AlignLeft | Qt::TextWordWrap, "Città: Forlì – €");
    text(100, y + 5, 10, 0, centre | Qt::TextWordWrap, "Giorni di ferie residue"); // cut at the bottom
  }
  QTemporaryDir dir;
  auto paint = [&](const QString &name, TZqRptTextCache *cache) {
    const QString file = dir.filePath(name);
    QPdfWriter writer(file);
    writer.setResolution(1200);
    zqRptSetupDevice(writer, info.page);
    QPainter painter(&writer);
    const double k = writer.logicalDpiX() / 25.4;
    zqRptPaintPage(painter, page, info.fonts, k, cache);
    writer.newPage();
    zqRptPaintPage(painter, page, info.fonts, k, cache);
    painter.end();
    return PdfStreams(file);
  };
  TZqRptTextCache cache;
  const QList<QByteArray> laidOut = paint(QStringLiteral("a.pdf"), nullptr);
  const QList<QByteArray> shaped = paint(QStringLiteral("b.pdf"), &cache);
  ASSERT_GE(laidOut.size(), 2);
  EXPECT_TRUE(laidOut[0].contains(" Tj\n"));
  EXPECT_EQ(shaped, laidOut);
  const QStringList pages = rpttest::PdfPages(dir.filePath(QStringLiteral("b.pdf")));
  ASSERT_EQ(pages.size(), 2);
  EXPECT_TRUE(pages[1].contains(QStringLiteral("Città: Forlì – €"))) << pages[1].toStdString();
}

} // namespace

} // namespace rpt_engine_test
