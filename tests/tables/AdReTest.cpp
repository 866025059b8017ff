// "Scaglioni addizionali regionali" as the office uses it: brackets added to a
// region with their numbers, wrong ones refused, the "A scaglioni" boxes
// written for the year, and the choice of the table for a payroll record.
#include "MevUCalcoli.h"
#include "TestMoney.h"
#include "ZqAttItem.h"
#include "ZqCurrency.h"
#include "ZqDBGrid.h"
#include "ZqMessages.h"
#include "ZqQueryCollection.h"
#include "ZunTest.h"
#include "zunFAdRe.h"
#include "zunFAdReSearch.h"
#include "zunRAdRe.h"
#include "zunRRepa.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace ad_re_test {

namespace {

// A region without seeded brackets (Valle d'Aosta).
constexpr int kRegione = 20;

class AdReTest : public ZunStartedTest {
protected:
  TfmZunAdRe *Apri() {
    Item(QStringLiteral("xafAdRe"))->Choose();
    auto *form = qobject_cast<TZqAttForm *>(Item(QStringLiteral("xafAdRe")));
    return form ? qobject_cast<TfmZunAdRe *>(form->FindOpenForm()) : nullptr;
  }
  static void Scaglione(TZqQueryCollection *ds, int da, int a, double r1, double r2) {
    ds->Append();
    ds->FieldByName(QStringLiteral("FADRESCAGLIONEDA1"))->SetAsInteger(da);
    if (a > 0)
      ds->FieldByName(QStringLiteral("FADRESCAGLIONEA1"))->SetAsInteger(a);
    ds->FieldByName(QStringLiteral("FADREALIQUOTA1"))->SetAsFloat(r1);
    ds->FieldByName(QStringLiteral("FADREALIQUOTA2"))->SetAsFloat(r2);
    ds->Post();
  }
};

} // namespace

TEST_F(AdReTest, BracketsOfARegionAndTheirKinds) {
  TZqMessageScript script;
  script.Answer(IDOK).Answer(IDOK);
  TfmZunAdRe *w = Apri();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(script.Asked().isEmpty()) << script.Asked().join(QStringLiteral(" | ")).toStdString();
  TZqQueryCollection *regioni = w->Regioni()->MainDataSet();
  ASSERT_TRUE(regioni->Locate(QStringLiteral("IREPAID"), kRegione));
  TfrZunAdRe *f = w->Scaglioni();
  EXPECT_EQ(f->Regione(), kRegione);
  EXPECT_TRUE(f->Scaglioni(1)->isEnabled());
  TZqQueryCollection *ds = f->MainDataSet();
  Scaglione(ds, 0, 15000, 1.33, 1.33);
  Scaglione(ds, 15000, 28000, 1.93, 1.93);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT LIST(IADREORDINE) FROM (SELECT IADREORDINE FROM TADRE_ADDREGIONI WHERE "
                                  "IANFID = 56 AND IREPAID = 20 ORDER BY IADREORDINE)"))
                .toString(),
            QStringLiteral("1,2"));
  // Reversed bounds, then a rate above 100: refused, nothing written.
  ds->Append();
  ds->FieldByName(QStringLiteral("FADRESCAGLIONEDA1"))->SetAsInteger(50000);
  ds->FieldByName(QStringLiteral("FADRESCAGLIONEA1"))->SetAsInteger(28000);
  EXPECT_ANY_THROW(ds->Post());
  ds->FieldByName(QStringLiteral("FADRESCAGLIONEA1"))->SetAsInteger(0);
  ds->FieldByName(QStringLiteral("FADREALIQUOTA1"))->SetAsFloat(120);
  EXPECT_ANY_THROW(ds->Post());
  ds->Cancel();
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TADRE_ADDREGIONI WHERE IANFID = 56 AND IREPAID = 20")).toInt(),
            2);

  // "A scaglioni" of table 1: the region's kinds of the year written (and changed).
  f->Scaglioni(1)->click();
  EXPECT_EQ(Scalar(QStringLiteral("SELECT IADRTTIPO1 || '|' || IADRTTIPO2 FROM TADRT_ADDREGTAB WHERE IANFID = 56 AND "
                                  "IREPAID = 20"))
                .toString(),
            QStringLiteral("1|0"));
  f->Scaglioni(2)->click();
  f->Scaglioni(1)->click();
  EXPECT_EQ(Scalar(QStringLiteral("SELECT IADRTTIPO1 || '|' || IADRTTIPO2 FROM TADRT_ADDREGTAB WHERE IANFID = 56 AND "
                                  "IREPAID = 20"))
                .toString(),
            QStringLiteral("0|1"));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TADRT_ADDREGTAB WHERE IANFID = 56 AND IREPAID = 20")).toInt(),
            1);

  // Another region shows its own (none) and its own boxes.
  ASSERT_TRUE(regioni->Locate(QStringLiteral("IREPAID"), 3));
  EXPECT_EQ(f->Regione(), 3);
  EXPECT_EQ(ds->RecordCount(), 0);
  EXPECT_FALSE(f->Scaglioni(2)->isChecked());
  ASSERT_TRUE(regioni->Locate(QStringLiteral("IREPAID"), kRegione));
  EXPECT_EQ(ds->RecordCount(), 2);
  EXPECT_TRUE(f->Scaglioni(2)->isChecked());
}

// The table is the one of the focused column; "Sc." counts as table 1; the
// rate is the current bracket's.
TEST_F(AdReTest, TableChosenByTheFocusedColumn) {
  Exec(QStringLiteral("INSERT INTO TADRE_ADDREGIONI (IADREID, IANFID, IREPAID, IADREORDINE, FADRESCAGLIONEDA1, "
                      "FADRESCAGLIONEA1, FADREALIQUOTA1, FADRESCAGLIONEDA2, FADRESCAGLIONEA2, FADREALIQUOTA2) VALUES "
                      "(1000000, 56, 20, 1, 0, 15000, 1.33, 0, 15000, 1.5)"));
  const struct {
    int column;
    int table;
    double rate;
    bool ok;
  } cases[] = {{0, 1, 1.33, true}, {2, 1, 1.33, true}, {5, 2, 1.5, true}, {6, 2, 1.5, true}, {5, 0, 0, false}};
  for (const auto &c : cases) {
    paveno::test::OnModal([&](QWidget *m) {
      auto *dlg = qobject_cast<TfmZunAdReSearch *>(m);
      ASSERT_NE(dlg, nullptr);
      TZqDBGrid *grid = dlg->Scaglioni()->Grid();
      EXPECT_TRUE(grid->ReadOnly());
      grid->setCurrentIndex(grid->model()->index(0, c.column));
      if (c.ok)
        dlg->OkButton()->click();
      else
        dlg->CancelButton()->click();
    });
    int table = 0;
    double rate = 0;
    EXPECT_EQ(TfmZunAdReSearch::SelezionaTabella(kRegione, 0, table, rate), c.ok) << c.column;
    if (c.ok) {
      EXPECT_EQ(table, c.table) << c.column;
      EXPECT_DOUBLE_EQ(rate, c.rate) << c.column;
    }
  }
}

// The region's rule typed under the boxes is written for the year and the
// calculation applies it: Valle d'Aosta's 1,23 % on the whole income with
// nothing due up to 15.000: 10.000 and 15.000 -> 0, 20.000 -> 246,00; an
// amount that is not one is said and not written.
TEST_F(AdReTest, RuleOfTheRegionTypedAndApplied) {
  TZqMessageScript script;
  script.Answer(IDOK).Answer(IDOK);
  TfmZunAdRe *w = Apri();
  ASSERT_NE(w, nullptr);
  TZqQueryCollection *regioni = w->Regioni()->MainDataSet();
  ASSERT_TRUE(regioni->Locate(QStringLiteral("IREPAID"), kRegione));
  TfrZunAdRe *f = w->Scaglioni();
  Scaglione(f->MainDataSet(), 0, 0, 1.23, 0);
  auto type = [&](int i, const char *text) {
    f->Regola(i)->clear();
    QTest::keyClicks(f->Regola(i), QString::fromLatin1(text));
    QTest::keyClick(f->Regola(i), Qt::Key_Return);
  };
  type(0, "15.000,00");
  type(1, "0");
  EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(QStringLiteral(" | ")).toStdString();
  EXPECT_EQ(Currency::fromVariant(
                Scalar(QStringLiteral("SELECT FADRTSOGLIA FROM TADRT_ADDREGTAB WHERE IANFID = 56 AND IREPAID = 20"))),
            paveno::test::Money("15000"));
  EXPECT_DOUBLE_EQ(
      Scalar(QStringLiteral("SELECT FADRTALIQSOGLIA FROM TADRT_ADDREGTAB WHERE IANFID = 56 AND IREPAID = 20"))
          .toDouble(),
      0.0);
  const struct { const char *taxable, *expected; } cases[] = {{"10000", "0"}, {"15000", "0"}, {"20000", "246.00"}};
  for (const auto &c : cases) {
    TZqClientDataSet person, regional;
    for (const char *n : {"IANFID", "IREPAID", "IACOMTABIRPEFREG"})
      person.AddFieldDef(QString::fromLatin1(n), TZqFieldType::Integer);
    person.CreateDataSet();
    person.Append();
    person.Fields(0)->SetAsInteger(56);
    person.Fields(1)->SetAsInteger(kRegione);
    person.Fields(2)->SetAsInteger(1);
    person.Post();
    double rate = 0;
    EXPECT_EQ(TMevCalcola::CalcAddizionaleRegionale(person, regional, rate, paveno::test::Money(c.taxable)),
              paveno::test::Money(c.expected))
        << c.taxable;
  }
  type(2, "abc");
  ASSERT_EQ(script.Asked().size(), 1);
  EXPECT_EQ(script.Asked().first(), QStringLiteral("Importo non valido: abc"));
  EXPECT_TRUE(f->Regola(2)->text().isEmpty());
  EXPECT_TRUE(Scalar(QStringLiteral("SELECT FADRTDETRAZIONE FROM TADRT_ADDREGTAB WHERE IANFID = 56 AND IREPAID = 20"))
                  .isNull());
}

} // namespace ad_re_test
