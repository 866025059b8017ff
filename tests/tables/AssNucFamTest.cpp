// "Tabelle assegno nucleo familiare" as the office uses it.
#include "TestMoney.h"
#include "ZqAttItem.h"
#include "ZqMessages.h"
#include "ZqQueryCollection.h"
#include "ZunTest.h"
#include "zunFAssNucFam.h"
#include "zunRAssNucFam.h"

#include <QComboBox>
#include <QPlainTextEdit>

namespace {

class AssNucFamTest : public ZunStartedTest {
protected:
  void SetUp() override {
    ZunStartedTest::SetUp();
    if (HasFatalFailure())
      return;
    Exec(QStringLiteral("INSERT INTO TAFM_ASSFAMMASTER (IAFMID, DAFMSTART, DAFMEND) VALUES (1000000, '2099-07-01', "
                        "'2100-06-30')"));
    int id = 1000000;
    for (const char *t : {"T11", "T21A"})
      for (const auto &[from, to, a1] :
           {std::tuple{"0", "15000", "137.50"}, {"15000.01", "30000", "120"}, {"30000.01", "0", "0"}})
        Exec(QStringLiteral("INSERT INTO TAFT_ASSFAMTABLE (IAFTID, IAFMID, STABNAME, FREDFAMFROM, FREDFAMTO, "
                            "FCOMPNUCLEO1) VALUES (%1, 1000000, '%2', %3, %4, %5)")
                 .arg(id++)
                 .arg(QLatin1String(t), QLatin1String(from), QLatin1String(to), QLatin1String(a1)));
  }
  TfmZunAssNucFam *Apri() {
    Item(QStringLiteral("xafAnf"))->Choose();
    auto *form = qobject_cast<TZqAttForm *>(Item(QStringLiteral("xafAnf")));
    return form ? qobject_cast<TfmZunAssNucFam *>(form->FindOpenForm()) : nullptr;
  }
};

} // namespace

TEST(AssNucFamTesti, ExplanationsByTableName) {
  for (const char *t :
       {"T11", "T12", "T13", "T14", "T15", "T16", "T19", "T20A", "T20B", "T21A", "T21B", "T21C", "T21D"})
    EXPECT_TRUE(TfmZunAssNucFam::Testo(QString::fromLatin1(t))
                    .contains(QStringLiteral("Importo complessivo mensile dell'assegno per livello di reddito e numero "
                                             "componenti il nucleo")))
        << t;
  EXPECT_TRUE(TfmZunAssNucFam::Testo(QStringLiteral("T11")).contains(QStringLiteral("10,42")));
  EXPECT_TRUE(TfmZunAssNucFam::Testo(QStringLiteral("T14")).contains(QStringLiteral("62,50")));
  EXPECT_TRUE(TfmZunAssNucFam::Testo(QStringLiteral("T16")).contains(QStringLiteral("67,95")));
  EXPECT_TRUE(TfmZunAssNucFam::Testo(QStringLiteral("T21B")).startsWith(QStringLiteral("NUCLEI MONOPARENTALI")));
  EXPECT_TRUE(TfmZunAssNucFam::Testo(QStringLiteral("T21B")).contains(QStringLiteral("(*) Richiedente celibe")));
  EXPECT_TRUE(TfmZunAssNucFam::Testo(QStringLiteral("T21C")).contains(QStringLiteral("(*) Solo coniugi")));
  EXPECT_EQ(TfmZunAssNucFam::Testo(QStringLiteral("T17")), QString());
}

// The latest period first, its tables only, classes from 1, amounts corrected
// and refused when negative.
TEST_F(AssNucFamTest, PeriodTablesClassesAndCorrections) {
  TZqMessageScript script;
  TfmZunAssNucFam *w = Apri();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Periodi()->currentData().toInt(), 1000000);
  EXPECT_EQ(w->Tabelle()->count(), 2);
  EXPECT_EQ(w->Tabelle()->currentText(), QStringLiteral("T11"));
  EXPECT_TRUE(w->Spiegazione()->toPlainText().startsWith(QStringLiteral("NUCLEI FAMILIARI CON ENTRAMBI I GENITORI")));
  TZqQueryCollection *ds = w->Frame()->MainDataSet();
  ASSERT_EQ(ds->RecordCount(), 3);
  QList<int> classi;
  for (ds->First(); !ds->Eof(); ds->Next())
    classi << ds->FieldByName(QStringLiteral("CLASSE"))->AsInteger();
  EXPECT_EQ(classi, (QList<int>{1, 2, 3}));
  EXPECT_EQ(ds->ChangeCount(), 0);
  ds->First();
  ds->Edit();
  ds->FieldByName(QStringLiteral("FCOMPNUCLEO1"))->SetAsCurrency(paveno::test::Money("-1"));
  EXPECT_ANY_THROW(ds->Post());
  ds->Cancel();
  ds->Edit();
  ds->FieldByName(QStringLiteral("FCOMPNUCLEO1"))->SetAsCurrency(paveno::test::Money("138.00"));
  ds->Post();
  EXPECT_DOUBLE_EQ(
      Scalar(QStringLiteral("SELECT FCOMPNUCLEO1 FROM TAFT_ASSFAMTABLE WHERE IAFTID = 1000000")).toDouble(), 138.0);
  const int rows = ds->RecordCount();
  EXPECT_ANY_THROW(ds->Append());
  EXPECT_EQ(ds->RecordCount(), rows);
  w->Tabelle()->setCurrentIndex(1);
  EXPECT_TRUE(w->Spiegazione()->toPlainText().contains(QStringLiteral("(*) Solo coniugi")));
  EXPECT_EQ(ds->FieldByName(QStringLiteral("CLASSE"))->AsInteger(), 1);
}
