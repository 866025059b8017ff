// The employee selection windows, offscreen on the demo school and people of
// their own: the counter, the filters (and the marks they clear), the person's
// code, the print order, the flags that close the window at once, and "Solo
// variazioni".
#include "PavenoTest.h"
#include "RptTestSupport.h"
#include "StaffRows.h"
#include "ZqDataSet.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "mevCQueryText.h"
#include "zunFMultiSelect.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

QString ListSql(const QString &extraColumns = QString()) {
  return QStringLiteral(
             "SELECT ACOM.IACOMID, ANACAG.SANACAGCODE, ANA.SANACOGNOME || ' ' || ANA.SANANOME AS SANACOGNOMENOME, "
             "CAST(-1 AS INTEGER) AS CODICE, CAL.ICALZELMOCODE, TNO.ITNOZELMOCODE, QAR.IQARZELMOCODE, ACOM.ISTABID%1 "
             "FROM TACOM_COMPENSI ACOM "
             "INNER JOIN TANAPER_PERSONALE ANAPER ON ANAPER.IANAPERID = ACOM.IANAPERID "
             "INNER JOIN TANACAG ANACAG ON ANACAG.IANACAGID = ANAPER.IANACAGID "
             "INNER JOIN TANA_ANAGRAFICHE ANA ON ANA.IANAID = ANACAG.IANAID "
             "LEFT JOIN TCAL_CATEGORIE CAL ON CAL.ICALID = ACOM.ICALID "
             "LEFT JOIN TTNO_POSGIURIDICHE TNO ON TNO.ITNOID = ACOM.ITNOID "
             "LEFT JOIN TQAR_QUALIFICHE QAR ON QAR.IQARID = ACOM.IQARID "
             "WHERE ACOM.IANFID = 56")
      .arg(extraColumns);
}

int Count(const QString &where) {
  TZqQuery q;
  q.SetSQL(QStringLiteral(
               "SELECT COUNT(*) FROM TACOM_COMPENSI ACOM LEFT JOIN TCAL_CATEGORIE CAL ON CAL.ICALID = ACOM.ICALID "
               "LEFT JOIN TQAR_QUALIFICHE QAR ON QAR.IQARID = ACOM.IQARID WHERE ACOM.IANFID = 56 AND ") +
           where);
  q.Exec();
  q.Next();
  return q.Value(0).toInt();
}

class MultiSelectTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    QueryTextCorrente()->LoadSourceFolder(QStringLiteral(PAVENO_SOURCE_DIR "/etc/zun/sql"));
  }
  static void Choose(QComboBox *cb, int id) { cb->setCurrentIndex(cb->findData(id)); }
};

TEST_F(MultiSelectTest, CounterFiltersAndMarks) {
  // People of the test's own: one first in alphabetical order, one with the
  // code "00123", one with a code that is not a number.
  using paveno::test::AddPersona;
  const int primo = AddPersona({QStringLiteral("ABATE"), QStringLiteral("ADA"), QStringLiteral("0000000077")}).acom;
  const int numerico = AddPersona({QStringLiteral("ROSSI"), QStringLiteral("LIA"), QStringLiteral("00123")}).acom;
  const int lettere = AddPersona({QStringLiteral("VERDI"), QStringLiteral("UGO"), QStringLiteral("A12")}).acom;

  TfmzunAnaMultiSelect w;
  w.List()->SetSQL(ListSql());
  w.show();
  w.FormShow();
  TZqClientDataSet *list = w.List();
  ASSERT_TRUE(list->Active());
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Scelta dipendenti"));
  EXPECT_EQ(w.InfoText(), QStringLiteral("Prenotati: %1").arg(Count(QStringLiteral("1 = 1"))));
  // The five columns of the choice, in their order.
  QStringList headers;
  for (int v = 0; v < w.Grid()->model()->columnCount(); ++v)
    headers << w.Grid()->model()->headerData(w.Grid()->horizontalHeader()->logicalIndex(v), Qt::Horizontal).toString();
  EXPECT_EQ(headers, (QStringList{QStringLiteral("Codice"), QStringLiteral("Dipendente"), QStringLiteral("Cat."),
                                  QStringLiteral("P.g."), QStringLiteral("Qual.")}));
  // The combos: "(Tutte)" first and chosen, then the codes.
  EXPECT_EQ(w.Categoria()->itemText(0), QStringLiteral("(Tutte)"));
  EXPECT_EQ(w.Categoria()->currentData().toInt(), 0);
  EXPECT_EQ(w.Categoria()->itemText(w.Categoria()->findData(1)), QStringLiteral("Personale docente"));
  EXPECT_GT(w.Qualifica()->count(), 1);
  EXPECT_FALSE(w.Servizio()->isVisible());
  // Alphabetical to start with.
  list->First();
  EXPECT_EQ(list->FieldByName(QStringLiteral("SANACOGNOMENOME"))->AsString(), QStringLiteral("ABATE ADA"));
  // The person's code becomes CODICE; a code that is not a number leaves the query's.
  ASSERT_TRUE(list->Locate(QStringLiteral("IACOMID"), numerico));
  EXPECT_EQ(list->FieldByName(QStringLiteral("CODICE"))->AsInteger(), 123);
  ASSERT_TRUE(list->Locate(QStringLiteral("IACOMID"), lettere));
  EXPECT_EQ(list->FieldByName(QStringLiteral("CODICE"))->AsInteger(), -1);
  ASSERT_TRUE(list->Locate(QStringLiteral("IACOMID"), primo));
  EXPECT_EQ(list->FieldByName(QStringLiteral("CODICE"))->AsInteger(), 77);
  EXPECT_TRUE(w.LocateCodice(123));
  EXPECT_EQ(list->FieldByName(QStringLiteral("IACOMID"))->AsInteger(), numerico);
  EXPECT_FALSE(w.LocateCodice(9999));
  // Typing a code in the Codice column finds the person by code.
  w.Grid()->setCurrentIndex(w.Grid()->model()->index(0, w.ColumnOf(QStringLiteral("CODICE"))));
  for (const char *digit : {"1", "2", "3"}) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + (digit[0] - '0'), Qt::NoModifier, QString::fromLatin1(digit));
    QApplication::sendEvent(w.Grid(), &press);
  }
  EXPECT_EQ(list->FieldByName(QStringLiteral("IACOMID"))->AsInteger(), numerico);
  EXPECT_EQ(w.Grid()->currentIndex().row(), list->RecNo() - 1);

  // Marks count; a filter clears them.
  for (int row : {0, 4, 7})
    w.MarkRow(row);
  EXPECT_EQ(w.InfoText(), QStringLiteral("Prenotati: 3"));
  EXPECT_EQ(w.Bookmarks().size(), 3);
  Choose(w.Categoria(), 1);
  const int docenti = Count(QStringLiteral("CAL.ICALZELMOCODE = 1"));
  ASSERT_GT(docenti, 0);
  EXPECT_TRUE(w.Bookmarks().isEmpty());
  EXPECT_EQ(list->RecordCount(), docenti);
  EXPECT_EQ(w.InfoText(), QStringLiteral("Prenotati: %1").arg(docenti));
  // Category and qualification together.
  w.MarkRow(0);
  Choose(w.Qualifica(), 3);
  EXPECT_TRUE(w.Bookmarks().isEmpty());
  const int both = Count(QStringLiteral("CAL.ICALZELMOCODE = 1 AND QAR.IQARZELMOCODE = 3"));
  ASSERT_GT(both, 0);
  ASSERT_LT(both, docenti);
  EXPECT_EQ(list->RecordCount(), both);
  for (list->First(); !list->Eof(); list->Next()) {
    EXPECT_EQ(list->FieldByName(QStringLiteral("ICALZELMOCODE"))->AsInteger(), 1);
    EXPECT_EQ(list->FieldByName(QStringLiteral("IQARZELMOCODE"))->AsInteger(), 3);
  }
  // "(Tutte)" again in both: no filter.
  Choose(w.Categoria(), 0);
  Choose(w.Qualifica(), 0);
  EXPECT_FALSE(list->Filtered());
  EXPECT_EQ(list->RecordCount(), Count(QStringLiteral("1 = 1")));
  // "In servizio" when offered.
  w.SetServizioVisible(true);
  EXPECT_TRUE(w.Servizio()->isVisible());
  w.Servizio()->click();
  EXPECT_EQ(list->RecordCount(), Count(QStringLiteral("ACOM.ISTABID = 1")));

  // Sorting by the grid's columns, and the print order of the report dataset
  // whatever the grid shows.
  w.SortByColumn(w.ColumnOf(QStringLiteral("CODICE")));
  list->First();
  EXPECT_EQ(list->FieldByName(QStringLiteral("IACOMID"))->AsInteger(), lettere); // CODICE -1 comes first
  TZqClientDataSet copy;
  copy.LoadFromBytes(list->SaveToBytes());
  w.PerCodice()->setChecked(true);
  w.SortByColumn(w.ColumnOf(QStringLiteral("SANACOGNOMENOME")));
  w.SetOrdineStampa(&copy);
  // By code: -1 first, then the codes rising.
  QList<int> codes;
  for (copy.First(); !copy.Eof(); copy.Next())
    codes << copy.FieldByName(QStringLiteral("CODICE"))->AsInteger();
  ASSERT_GT(codes.size(), 2);
  EXPECT_EQ(codes.first(), -1);
  EXPECT_GT(codes[1], -1);
  EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end()));
  w.Alfabetico()->setChecked(true);
  w.SetOrdineStampa(&copy);
  copy.First();
  EXPECT_EQ(copy.FieldByName(QStringLiteral("SANACOGNOMENOME"))->AsString(), QStringLiteral("ABATE ADA"));
}

TEST_F(MultiSelectTest, ChooseCancelAndTheFlags) {
  struct Case {
    const char *what;
    int expected;
  } cases[] = {{"ok", IDOK}, {"cancel", IDCANCEL}, {"annulla", IDCANCEL}, {"salta", IDOK}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    const QString what = QString::fromLatin1(c.what);
    TfmzunAnaMultiSelect w;
    w.List()->SetSQL(ListSql());
    if (what == QLatin1String("annulla"))
      w.SetAnnullaStampa();
    if (what == QLatin1String("salta"))
      w.SetSaltaSelezione();
    bool shown = false;
    QTimer::singleShot(0, &w, [&] {
      shown = w.isVisible();
      // Marked: 3 and then 1.
      w.MarkRow(3);
      w.MarkRow(1);
      (what == QLatin1String("ok") ? w.OkButton() : w.CancelButton())->click();
    });
    EXPECT_EQ(w.Execute(), c.expected);
    if (what == QLatin1String("ok") || what == QLatin1String("cancel")) {
      EXPECT_TRUE(shown);
    } else {
      // Closed without showing and without loading the list.
      QApplication::processEvents();
      EXPECT_FALSE(shown);
      EXPECT_FALSE(w.List()->Active());
      EXPECT_TRUE(w.Bookmarks().isEmpty());
    }
    if (what == QLatin1String("ok")) {
      // Chosen: the list keeps the two marked rows, in the order of the marks.
      ASSERT_EQ(w.Bookmarks().size(), 2);
      EXPECT_EQ(w.List()->RecordCount(), 2);
    }
  }
}

TEST_F(MultiSelectTest, SoloVariazioni) {
  TfmZunVarMultiSelect plain;
  plain.List()->SetSQL(ListSql());
  plain.show();
  plain.FormShow();
  EXPECT_FALSE(plain.Variazioni()->isVisible()); // no IVARMID in the list

  TfmZunVarMultiSelect w;
  // A variation for two payroll records.
  w.List()->SetSQL(
      ListSql(QStringLiteral(", CASE WHEN ACOM.IACOMID IN (1000002, 1000007) THEN ACOM.IACOMID END AS IVARMID")));
  w.show();
  w.FormShow();
  ASSERT_TRUE(w.Variazioni()->isVisible());
  EXPECT_EQ(w.List()->RecordCount(), 31); // every payroll record of the demo school
  w.Variazioni()->click();
  EXPECT_EQ(w.List()->RecordCount(), 2);
  Choose(w.Categoria(), 1);
  EXPECT_TRUE(w.List()->Filter().contains(QStringLiteral("ICALZELMOCODE=1")));
  EXPECT_TRUE(w.List()->Filter().contains(QStringLiteral("IVARMID IS NOT NULL")));
  w.Variazioni()->click();
  EXPECT_EQ(w.List()->RecordCount(), Count(QStringLiteral("CAL.ICALZELMOCODE = 1")));
}

} // namespace
