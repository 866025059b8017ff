// The report bridge: FORMATTAORE, ARROTONDA_EURO, "Data stampe" and the
// preview by id.
#include "PavenoTest.h"
#include "RptTestSupport.h"
#include "ZqCurrency.h"
#include "ZqExceptions.h"
#include "ZqRptEngine.h"
#include "zunCRpt.h"

#include <QFile>
#include <gtest/gtest.h>

namespace rpt_bridge_test {

namespace {

TEST(RptBridge, FormatOreWritesHoursAndBareMinutes) {
  struct Case {
    int minutes;
    const char *text;
  } cases[] = {{0, ""},       {60, "1"},       {61, "1:1"},    {120, "2"},    {125, "2:5"},
               {605, "10:5"}, {1439, "23:59"}, {-125, "-2:5"}, {-30, "-0:30"}};
  for (const Case &c : cases)
    EXPECT_EQ(TzunRpt::FormatOre(c.minutes), QString::fromLatin1(c.text)) << c.minutes;
}

class RptBridgeLayout : public ::testing::Test {
protected:
  void SetUp() override {
    // Whatever was installed before goes: the bridge does not chain.
    module.Handlers().OnGetValue = [this](const QString &, QVariant &value) {
      oldHandlerCalled = true;
      value = QStringLiteral("vecchio");
    };
    CreateReportBridge(&module);
    ds.AddField(QStringLiteral("MINUTI"), TZqFieldType::Integer);
    ds.AddField(QStringLiteral("IMPORTO"), TZqFieldType::Currency);
    ds.AddField(QStringLiteral("TESTO"), TZqFieldType::String);
    ds.AddRow({qint64(125), rpttest::Cur("2.50"), QStringLiteral("abc")});
    TZqRptAggregateInfo::SetDataStampe(QDate(2025, 7, 15));
  }
  void TearDown() override { TZqRptAggregateInfo::SetDataStampe(QDate()); }

  // The text the expression prints in a one-record layout.
  QString Print(const QString &expr, const QString &format = QString()) {
    const QString xml =
        QStringLiteral("<report><band type=\"MasterData\" name=\"Dati\" dataset=\"ds\" height=\"6\">"
                       "<field name=\"Valore\" x=\"0\" y=\"0\" w=\"100\" h=\"5\" expr=\"%1\" format=\"%2\"/>"
                       "</band></report>")
            .arg(expr.toHtmlEscaped(), format);
    const TZqRptLayout layout = TZqRptLayout::Parse(xml.toUtf8(), QStringLiteral("11000"));
    TZqRptEngine engine(layout);
    engine.AddDataSource(QStringLiteral("ds"), &ds);
    engine.SetHandlers(&module.Handlers());
    TZqRptMemorySink sink;
    engine.Run(sink);
    if (sink.Pages().isEmpty()) {
      ADD_FAILURE() << "no page printed for " << expr.toStdString();
      return QString();
    }
    // An item that prints nothing leaves no line at all: nothing to take off.
    QString text = sink.Pages()[0].Text();
    if (text.endsWith(QLatin1Char('\n')))
      text.chop(1);
    return text;
  }

  TdmZqRptFR module;
  TZqRptMemoryDataSource ds;
  bool oldHandlerCalled = false;
};

TEST_F(RptBridgeLayout, FunctionsInAnyLetterCase) {
  struct Case {
    const char *expr;
    const char *text;
  } cases[] = {
      {"FORMATTAORE(ds.MINUTI)", "2:5"},
      {"formattaore(ds.MINUTI - 5)", "2"},
      {"FormattaOre(0)", ""},
      {"FORMATTAORE(ds.MINUTI * 1.5)", "3:8"}, // 187.5 minutes round to 188
      {"ARROTONDA_EURO(ds.IMPORTO)", "3,00"},
      {"arrotonda_euro(3.50)", "4,00"},
      {"Arrotonda_Euro(-2.50)", "-3,00"},
      {"ARROTONDA_EURO(2.49)", "2,00"},
      {"ARROTONDA_EURO(0.50)", "1,00"},
      {"ARROTONDA_EURO(0.49)", "0,00"},
      {"ARROTONDA_EURO(-0.50)", "-1,00"},
      {"ARROTONDA_EURO(ds.IMPORTO) + 0.25", "3,25"}, // an amount, still exact
      {"FORMATDATETIME('dd/mm/yyyy', [Data stampe])", "15/07/2025"},
      {"UPPERCASE(ds.TESTO)", "ABC"}, // the engine's own functions keep working
  };
  for (const Case &c : cases)
    EXPECT_EQ(Print(QString::fromLatin1(c.expr), QStringLiteral("#,##0.00")), QString::fromLatin1(c.text)) << c.expr;
  EXPECT_FALSE(oldHandlerCalled);
}

TEST_F(RptBridgeLayout, WhatTheBridgeDoesNotAnswer) {
  struct Case {
    const char *expr;
    const char *message;
  } cases[] = {
      {"[data stampe]", "variabile \"data stampe\" sconosciuta"}, // the variable's letter case counts
      {"FORMATTAORE(ds.TESTO)", "'abc' non è un importo valido"},
      {"ARROTONDA_EURO(ds.TESTO)", "'abc' non è un importo valido"},
      {"ARROTONDA_EURO()", "Argomento 1 mancante"},
      {"FORMATTAORE(1 / 0)", "Divisione per zero"},
      {"ALTRA_FUNZIONE(1)", "Funzione sconosciuta: ALTRA_FUNZIONE"},
  };
  for (const Case &c : cases) {
    try {
      Print(QString::fromLatin1(c.expr));
      ADD_FAILURE() << c.expr;
    } catch (const EZqError &e) {
      EXPECT_TRUE(e.message().startsWith(QStringLiteral("Report 11000, banda \"Dati\", elemento \"Valore\": ")))
          << e.message().toStdString();
      EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message))) << e.message().toStdString();
    }
  }
  EXPECT_FALSE(oldHandlerCalled);
}

class RptBridgePreview : public DbTest {};

TEST_F(RptBridgePreview, PreviewsByIdWithMode4AndKeepsItsHandlers) {
  TdmZqRptFR module;
  CreateReportBridge(&module);
  ASSERT_NE(zunRpt, nullptr);
  TzunRpt *bridge = zunRpt;
  TZqRptDefinition d;
  d.id = 11000;
  d.version = 1;
  d.layout = QByteArrayLiteral("<report><band type=\"ReportHeader\" height=\"6\">"
                               "<text x=\"0\" y=\"0\" w=\"100\" h=\"5\">[FORMATTAORE(61)] [Data stampe]</text>"
                               "</band></report>");
  module.WriteDefinition(d, false);
  TZqRptAggregateInfo::SetDataStampe(QDate(2025, 1, 31));
  struct Recorder : TZqRptPresenter {
    QList<int> modes;
    QStringList texts;
    void Preview(const TZqRptMemorySink &doc, int mode) override {
      modes << mode;
      texts << doc.Pages()[0].Text();
      // A second preview while this one is open.
      if (modes.size() == 1)
        zunRpt->PreviewReport(11000);
    }
    bool Print(const QString &, const QString &, bool, const std::function<int(TZqRptPageSink &)> &) override {
      return false;
    }
  } recorder;
  zqSetRptPresenter(&recorder);
  EXPECT_EQ(zunRpt->PreviewReport(11000), 1);
  zqSetRptPresenter(nullptr);
  EXPECT_EQ(recorder.modes, (QList<int>{4, 4}));
  EXPECT_EQ(recorder.texts, (QStringList{QStringLiteral("1:1 31/01/2025\n"), QStringLiteral("1:1 31/01/2025\n")}));
  // Created once: a later call moves the same bridge, it does not make another.
  TdmZqRptFR other;
  CreateReportBridge(&other);
  EXPECT_EQ(zunRpt, bridge);
  EXPECT_EQ(zunRpt->Module(), &other);
  EXPECT_TRUE(bool(other.Handlers().OnUserFunction));
  try {
    zunRpt->PreviewReport(4711);
    ADD_FAILURE();
  } catch (const EZqError &e) {
    EXPECT_EQ(e.message(), QStringLiteral("Report 4711 non trovato"));
  }
  TZqRptAggregateInfo::SetDataStampe(QDate());
}

} // namespace

} // namespace rpt_bridge_test
