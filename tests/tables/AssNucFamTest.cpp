// "Tabelle assegno nucleo familiare" as the office uses it.
#include "TestMoney.h"
#include "TypeInto.h"
#include "ZqAttItem.h"
#include "ZqDateEdit.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQueryCollection.h"
#include "ZunTest.h"
#include "zunFAnfPeriodo.h"
#include "zunFAssNucFam.h"
#include "zunRAssNucFam.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

namespace ass_nuc_fam_test {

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
  // The table rows of the periods that match the condition.
  int Righe(const QString &where) {
    return Scalar(QStringLiteral("SELECT COUNT(*) FROM TAFT_ASSFAMTABLE AFT JOIN TAFM_ASSFAMMASTER AFM ON "
                                 "AFM.IAFMID = AFT.IAFMID WHERE %1")
                      .arg(where))
        .toInt();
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

// A new period typed in "Nuovo periodo" starts with the tables of the period
// before it; days shared with another period or a last day before the first
// are refused in the dialog, which stays open, and nothing is written.
TEST_F(AssNucFamTest, ANewPeriodStartsWithTheTablesOfThePeriodBefore) {
  TZqMessageScript script;
  // The keys the fixture gave by hand are taken.
  Exec(QStringLiteral("ALTER SEQUENCE TAFM_ASSFAMMASTER RESTART WITH 1000010"));
  Exec(QStringLiteral("ALTER SEQUENCE TAFT_ASSFAMTABLE RESTART WITH 1000010"));
  Exec(QStringLiteral("UPDATE TAFM_ASSFAMMASTER SET DAFMSTART = '2024-07-01', DAFMEND = '2025-06-30'"));
  TfmZunAssNucFam *w = Apri();
  ASSERT_NE(w, nullptr);
  QStringList rifiuti;
  paveno::test::OnModal([&](QWidget *m) {
    auto *dlg = qobject_cast<TfmZunAnfPeriodo *>(m);
    ASSERT_NE(dlg, nullptr);
    const struct { const char *dal, *al; } sbagliati[] = {{"01/01/2025", ""}, {"01/07/2026", "30/06/2026"}};
    for (const auto &s : sbagliati) {
      paveno::test::TypeInto(*dlg->edDal, QString::fromLatin1(s.dal));
      paveno::test::TypeInto(*dlg->edAl, QString::fromLatin1(s.al));
      dlg->OkButton()->click();
      EXPECT_TRUE(dlg->isVisible()) << s.dal;
      rifiuti << script.Asked().value(script.Asked().size() - 1);
    }
    EXPECT_EQ(Righe(QStringLiteral("1 = 1")), 6);
    paveno::test::TypeInto(*dlg->edDal, QStringLiteral("01/07/2025"));
    paveno::test::TypeInto(*dlg->edAl, QStringLiteral("30/06/2026"));
    dlg->OkButton()->click();
  });
  w->btnNuovoPeriodo->click();
  EXPECT_EQ(rifiuti, (QStringList{QStringLiteral("Il periodo si sovrappone a quello che inizia il 01/07/2024."),
                                  QStringLiteral("L'ultimo giorno del periodo precede il primo.")}));
  // The new period is shown, with the tables and amounts of the one before.
  EXPECT_EQ(w->Periodi()->currentText(), QStringLiteral("dal 01/07/2025 al 30/06/2026"));
  const int id = w->Periodi()->currentData().toInt();
  EXPECT_GT(id, 1000000);
  EXPECT_EQ(w->Tabelle()->count(), 2);
  EXPECT_EQ(Righe(QStringLiteral("AFM.IAFMID = %1").arg(id)), 6);
  EXPECT_EQ(Righe(QStringLiteral("AFM.IAFMID = %1 AND AFT.IAFTID >= 1000006 AND AFT.FCOMPNUCLEO1 = 137.50").arg(id)),
            2);
  TZqQueryCollection *ds = w->Frame()->MainDataSet();
  ASSERT_EQ(ds->RecordCount(), 3);
  EXPECT_EQ(ds->FieldByName(QStringLiteral("FCOMPNUCLEO1"))->AsCurrency(), paveno::test::Money("137.50"));
  // The copy is corrected apart from the period it came from.
  ds->Edit();
  ds->FieldByName(QStringLiteral("FREDFAMTO"))->SetAsCurrency(paveno::test::Money("15120.00"));
  ds->Post();
  EXPECT_EQ(Righe(QStringLiteral("AFM.IAFMID = 1000000 AND AFT.FREDFAMTO = 15000")), 2);
  EXPECT_EQ(Righe(QStringLiteral("AFT.FREDFAMTO = 15120")), 1);
}

// Without a period before it, a period gets every national table with the
// income classes asked, to be filled in the grid.
TEST_F(AssNucFamTest, AFirstPeriodGetsTheNationalTablesEmpty) {
  TZqMessageScript script;
  Exec(QStringLiteral("DELETE FROM TAFM_ASSFAMMASTER"));
  // Opened without a period, the window says so and offers one; declined, it stays as it is.
  script.Answer(IDNO);
  TfmZunAssNucFam *w = Apri();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Periodi()->count(), 0);
  EXPECT_EQ(script.Asked(), QStringList{QStringLiteral("Nel database non ci sono tabelle dell'assegno per il nucleo "
                                                       "familiare.\r\nCreare ora il primo periodo con \"Nuovo "
                                                       "periodo\"?")});
  EXPECT_EQ(
      w->Spiegazione()->toPlainText(),
      QStringLiteral("Nessun periodo di validità delle tabelle dell'assegno per il nucleo familiare nel database. "
                     "Premere \"Nuovo periodo\" per crearne uno."));
  EXPECT_EQ(Righe(QStringLiteral("1 = 1")), 0);
  paveno::test::OnModal([&](QWidget *m) {
    auto *dlg = qobject_cast<TfmZunAnfPeriodo *>(m);
    ASSERT_NE(dlg, nullptr);
    paveno::test::TypeInto(*dlg->edDal, QStringLiteral("01/07/2025"));
    dlg->sbClassi->selectAll();
    paveno::test::TypeInto(*dlg->sbClassi, QStringLiteral("3"));
    dlg->OkButton()->click();
  });
  w->btnNuovoPeriodo->click();
  EXPECT_EQ(script.Asked().size(), 1) << script.Asked().join(u'|').toStdString();
  EXPECT_EQ(w->Periodi()->currentText(), QStringLiteral("dal 01/07/2025"));
  EXPECT_EQ(w->Tabelle()->count(), 13);
  EXPECT_EQ(Righe(QStringLiteral("1 = 1")), 39);
  TZqQueryCollection *ds = w->Frame()->MainDataSet();
  ASSERT_EQ(ds->RecordCount(), 3);
  ds->Last();
  EXPECT_EQ(ds->FieldByName(QStringLiteral("CLASSE"))->AsInteger(), 3);
}

// A period is written whole or not at all: a failure on its last table row
// (13 national tables of 3 classes) leaves no period and no row.
TEST_F(AssNucFamTest, AFailureOnTheLastTableRowLeavesNoPeriod) {
  Exec(QStringLiteral("DELETE FROM TAFM_ASSFAMMASTER"));
  Exec(QStringLiteral("CREATE EXCEPTION E_AFT_GUASTO 'Guasto di prova'"));
  Exec(QStringLiteral("CREATE TRIGGER T_AFT_GUASTO FOR TAFT_ASSFAMTABLE BEFORE INSERT AS BEGIN "
                      "IF ((SELECT COUNT(*) FROM TAFT_ASSFAMTABLE WHERE IAFMID = NEW.IAFMID) >= 38) THEN "
                      "EXCEPTION E_AFT_GUASTO; END"));
  try {
    TfmZunAnfPeriodo::CreaPeriodo(QDate(2025, 7, 1), QDate(), 3);
    ADD_FAILURE() << "no failure";
  } catch (const EZqException &e) {
    EXPECT_TRUE(e.message().contains(QStringLiteral("Guasto di prova"))) << e.message().toStdString();
  }
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TAFM_ASSFAMMASTER")).toInt(), 0);
  EXPECT_EQ(Righe(QStringLiteral("1 = 1")), 0);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TAFT_ASSFAMTABLE")).toInt(), 0);
}

// Accepted, the offer opens "Nuovo periodo" at once and the window shows the new period.
TEST_F(AssNucFamTest, TheOfferOfAnEmptyDatabaseOpensNuovoPeriodo) {
  TZqMessageScript script;
  Exec(QStringLiteral("DELETE FROM TAFM_ASSFAMMASTER"));
  script.Answer(IDYES);
  paveno::test::OnModal([&](QWidget *m) {
    auto *dlg = qobject_cast<TfmZunAnfPeriodo *>(m);
    ASSERT_NE(dlg, nullptr);
    paveno::test::TypeInto(*dlg->edDal, QStringLiteral("01/07/2025"));
    dlg->OkButton()->click();
  });
  TfmZunAssNucFam *w = Apri();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(script.Asked().size(), 1);
  EXPECT_EQ(w->Periodi()->currentText(), QStringLiteral("dal 01/07/2025"));
  EXPECT_EQ(w->Tabelle()->count(), 13);
  EXPECT_EQ(w->Spiegazione()->toPlainText(), TfmZunAssNucFam::Testo(QStringLiteral("T11")));
}

} // namespace ass_nuc_fam_test
