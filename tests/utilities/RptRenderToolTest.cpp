// rptrender: layouts by id on a database to PDF, layout files over data
// packets, and the definitions file built from layout sources.
#include "PavenoTest.h"
#include "RptTestSupport.h"
#include "ZqCurrency.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqRptFR.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

struct ToolRun {
  int exitCode = -1;
  QString out, err;
};

ToolRun RptRender(const QStringList &args) {
  QProcess p;
  p.start(QStringLiteral(PAVENO_BINARY_DIR "/bin/rptrender"), args);
  ToolRun r;
  if (!p.waitForFinished(300000))
    return r;
  r.exitCode = p.exitCode();
  r.out = QString::fromUtf8(p.readAllStandardOutput());
  r.err = QString::fromLocal8Bit(p.readAllStandardError());
  return r;
}

class RptRenderTool : public DbTest {
protected:
  // The embedded database is the tool's while it runs.
  void Release() {
    qqoZqGlobConn = nullptr;
    m_conn->Close();
  }
  QString File(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }
};

TEST_F(RptRenderTool, PacksLayoutSourcesThatTheImportReads) {
  const QString packed = File("zun_Report.xml");
  const ToolRun r = RptRender({QStringLiteral("--pack"), paveno::test::DataFile(QStringLiteral("report/pack")),
                               QStringLiteral("--out"), packed});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  TdmZqRptFR rpt;
  EXPECT_EQ(rpt.ImportReports(packed, false), 1);
  const TZqRptDefinition d = rpt.ReadDefinition(11990);
  EXPECT_EQ(d.folder.toInt(), 11001);
  EXPECT_EQ(d.version, 3);
  EXPECT_EQ(d.description, QStringLiteral("Elenco dei report"));
  EXPECT_EQ(d.note, QStringLiteral("Per rivedere i layout"));
  EXPECT_EQ(rpt.LoadLayout(11990).Variables.size(), 1);
  // A layout source that does not read stops the build of the file.
  QFile bad(File("11991.xml"));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("<report id=\"11991\" version=\"1\"><band type=\"Nessuna\" height=\"5\"/></report>");
  bad.close();
  const ToolRun broken = RptRender({QStringLiteral("--pack"), m_dir.path(), QStringLiteral("--out"), File("x.xml")});
  EXPECT_EQ(broken.exitCode, 1);
  EXPECT_TRUE(broken.err.contains(QStringLiteral("Report 11991, riga 1: tipo di banda \"Nessuna\" sconosciuto")))
      << broken.err.toStdString();
}

TEST_F(RptRenderTool, RendersALayoutByIdOnADatabase) {
  {
    TdmZqRptFR rpt;
    QFile f(paveno::test::DataFile(QStringLiteral("report/pack/11990.xml")));
    QFile v(paveno::test::DataFile(QStringLiteral("report/pack/11990.var.xml")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly) && v.open(QIODevice::ReadOnly));
    TZqRptDefinition d;
    d.id = 11990;
    d.description = QStringLiteral("Elenco dei report");
    d.version = 3;
    d.layout = f.readAll();
    d.variables = v.readAll();
    rpt.WriteDefinition(d, false);
    d.id = 11000;
    d.description = QStringLiteral("Cedolini");
    d.version = 1;
    rpt.WriteDefinition(d, false);
  }
  Release();
  const QString pdf = File("elenco.pdf");
  const ToolRun r = RptRender(
      {QStringLiteral("--db"), DatabasePath(), QStringLiteral("--id"), QStringLiteral("11990"), QStringLiteral("--out"),
       pdf, QStringLiteral("--date"), QStringLiteral("31/01/2025"), QStringLiteral("--sql"),
       QStringLiteral("rpt=SELECT IYRPTID, SYRPTDESC, IYRPTVERSION FROM TYRPT_REPORT ORDER BY IYRPTID"),
       QStringLiteral("--text")});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_TRUE(
      r.out.contains(QStringLiteral("--- pagina 1\nElenco dei report al 31/01/2025\n11000\nCedolini\nversione 1\n")))
      << r.out.toStdString();
  const QStringList pages = rpttest::PdfPages(pdf);
  ASSERT_EQ(pages.size(), 1);
  const QString page = pages[0].simplified();
  EXPECT_TRUE(page.contains(QStringLiteral("11990 Elenco dei report versione 3"))) << page.toStdString();
  EXPECT_TRUE(page.contains(QStringLiteral("Report: 2")));

  const ToolRun missing = RptRender({QStringLiteral("--db"), DatabasePath(), QStringLiteral("--id"),
                                     QStringLiteral("4711"), QStringLiteral("--out"), File("nessuno.pdf")});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_TRUE(missing.err.split(QLatin1Char('\n')).contains(QStringLiteral("Report 4711 non trovato")))
      << missing.err.toStdString();
  EXPECT_FALSE(QFile::exists(File("nessuno.pdf")));
  EXPECT_EQ(RptRender({QStringLiteral("--id")}).exitCode, 2);
}

TEST_F(RptRenderTool, RendersALayoutFileOverDataPacketsWithMasterAndDetail) {
  TZqClientDataSet dip, righe;
  dip.AddFieldDef(QStringLiteral("IACOMID"), TZqFieldType::Integer);
  dip.AddFieldDef(QStringLiteral("COGNOME"), TZqFieldType::String, 60);
  dip.AddFieldDef(QStringLiteral("CATEGORIA"), TZqFieldType::String, 10);
  dip.CreateDataSet();
  righe.AddFieldDef(QStringLiteral("IACOMID"), TZqFieldType::Integer);
  righe.AddFieldDef(QStringLiteral("DESCR"), TZqFieldType::String, 60);
  righe.AddFieldDef(QStringLiteral("IMPORTO"), TZqFieldType::Currency);
  righe.CreateDataSet();
  const char *people[][2] = {{"Rossi", "A"}, {"Bianchi", "A"}, {"Verdi", "B"}, {"Neri", "B"}};
  for (int i = 0; i < 4; ++i) {
    dip.Append();
    dip.FieldByName(QStringLiteral("IACOMID"))->SetAsInteger(i + 1);
    dip.FieldByName(QStringLiteral("COGNOME"))->SetAsString(QString::fromLatin1(people[i][0]));
    dip.FieldByName(QStringLiteral("CATEGORIA"))->SetAsString(QString::fromLatin1(people[i][1]));
    dip.Post();
  }
  const struct {
    int id;
    const char *descr, *amount;
  } rows[] = {{1, "Stipendio", "100"},
              {1, "Assegno", "50.25"},
              {2, "Stipendio", "10"},
              {3, "Stipendio", "1234.50"},
              {3, "Arrotondamento", "0.50"}};
  for (const auto &row : rows) {
    righe.Append();
    righe.FieldByName(QStringLiteral("IACOMID"))->SetAsInteger(row.id);
    righe.FieldByName(QStringLiteral("DESCR"))->SetAsString(QString::fromLatin1(row.descr));
    righe.FieldByName(QStringLiteral("IMPORTO"))->SetAsCurrency(Currency::parse(QString::fromLatin1(row.amount)));
    righe.Post();
  }
  dip.SaveToFile(File("dip.xml"), TZqClientDataSet::PacketFormat::Xml);
  righe.SaveToFile(File("righe.cds"));
  Release();
  const QString pdf = File("elenco.pdf");
  const ToolRun r = RptRender({QStringLiteral("--layout"), paveno::test::DataFile(QStringLiteral("report/elenco.xml")),
                               QStringLiteral("--out"), pdf, QStringLiteral("--date"), QStringLiteral("30/06/2025"),
                               QStringLiteral("--packet"), QStringLiteral("dip=") + File("dip.xml"),
                               QStringLiteral("--packet"), QStringLiteral("righe=") + File("righe.cds"),
                               QStringLiteral("--detail"), QStringLiteral("righe=dip:IACOMID")});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QStringList pages = rpttest::PdfPages(pdf);
  ASSERT_EQ(pages.size(), 4);
  EXPECT_TRUE(pages[0].simplified().contains(QStringLiteral("Totale Rossi 150,25")));
  EXPECT_TRUE(pages[1].simplified().contains(QStringLiteral("Totale categoria A 160,25 (2 dipendenti)")));
  EXPECT_TRUE(pages[2].simplified().contains(QStringLiteral("Totale Verdi 1.235,00")));
  EXPECT_TRUE(pages[3].simplified().contains(QStringLiteral("Totale generale 1.395,25")));
  EXPECT_FALSE(pages[3].contains(QStringLiteral("Totale Neri")));
}

} // namespace
