// The employment list: the records of the year and school with their codes,
// the search by code or name, the filter, the sort kept only for code and
// name, the person shared by every list, and the lock while a page edits.
#include "AppTest.h"
#include "StaffRows.h"
#include "ZqDBGrid.h"
#include "ZqDataSet.h"
#include "ZqQueryCollection.h"
#include "ZunUUtil.h"
#include "zunRAcomGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>

namespace acom_grid_test {

using namespace paveno::test;

namespace {

class AcomGridTest : public AppDemoYearTest {
protected:
  void SetUp() override {
    AppDemoYearTest::SetUp();
    DipendenteCorrente = 0;
    ParametriUtente->Reset();
  }
  void TearDown() override {
    DipendenteCorrente = 0;
    ParametriUtente->Reset();
    AppDemoYearTest::TearDown();
  }
  static QString Nome(TfrZunAcomGrid &f) {
    return f.MainDataSet()->FieldByName(QStringLiteral("SANACOGNOMENOME"))->AsString();
  }
  static int Demo() { return Scalar(QStringLiteral("SELECT COUNT(*) FROM TACOM_COMPENSI WHERE IANFID = 56")).toInt(); }
};

TEST_F(AcomGridTest, ListsTheYearAndSchoolWithNumericCodes) {
  const PersonaIds other = AddPersona({QStringLiteral("AAA"), QStringLiteral("UNO"), QStringLiteral("XY12"), 56});
  AddPersona({QStringLiteral("BBB"), QStringLiteral("DUE"), QStringLiteral("0000000777"), 55});          // last year
  AddPersona({QStringLiteral("CCC"), QStringLiteral("TRE"), QStringLiteral("0000000778"), 56, 1000001}); // other school
  TfrZunAcomGrid f;
  f.OpenList();
  TZqQueryCollection *ds = f.MainDataSet();
  EXPECT_EQ(ds->RecordCount(), Demo() - 1); // the other school's row is not listed
  EXPECT_EQ(f.IndexFields(), QStringLiteral("CODICE"));
  EXPECT_EQ(ds->ChangeCount(), 0);
  ASSERT_TRUE(ds->Locate(QStringLiteral("IACOMID"), 1000011));
  EXPECT_EQ(ds->FieldByName(QStringLiteral("CODICE"))->AsInteger(), 12);
  EXPECT_EQ(Nome(f), QStringLiteral("VENTURI MARTINA"));
  ASSERT_TRUE(ds->Locate(QStringLiteral("IACOMID"), other.acom));
  EXPECT_TRUE(ds->FieldByName(QStringLiteral("CODICE"))->IsNull()); // a code that is not a number shows nothing
  QStringList captions;
  for (int i = 0; i < ds->FieldCount(); ++i)
    if (ds->Fields(i)->Def().visible)
      captions << ds->Fields(i)->Def().displayLabel;
  EXPECT_EQ(captions.join(QLatin1Char('|')), QStringLiteral("Codice|Dipendente|Cat.|P.g.|Qual."));
}

// "Aggiorna" keeps what the office sees: every code, the order by code and the
// person the list was on.
TEST_F(AcomGridTest, RefreshKeepsTheCodesTheOrderAndThePerson) {
  TfrZunAcomGrid f;
  f.OpenList();
  TZqQueryCollection *ds = f.MainDataSet();
  ASSERT_TRUE(ds->Locate(QStringLiteral("IACOMID"), 1000011));
  auto codes = [ds] {
    QList<int> out;
    for (ds->First(); !ds->Eof(); ds->Next())
      out << ds->FieldByName(QStringLiteral("CODICE"))->AsInteger();
    return out;
  };
  const int current = ds->FieldByName(QStringLiteral("IACOMID"))->AsInteger();
  const QList<int> before = codes();
  ASSERT_TRUE(ds->Locate(QStringLiteral("IACOMID"), current));
  f.Action(QStringLiteral("acRefresh"))->trigger();
  EXPECT_EQ(ds->FieldByName(QStringLiteral("IACOMID"))->AsInteger(), current);
  EXPECT_EQ(codes(), before);
  EXPECT_FALSE(before.contains(0));
}

TEST_F(AcomGridTest, SearchByCodeOrByTheBeginningOfTheName) {
  TfrZunAcomGrid f;
  f.OpenList();
  struct Case {
    const char *text;
    const char *expected;
  } cases[] = {
      {"12", "VENTURI MARTINA"},                             // a number: the code
      {"bert", "BERTOLINI CHIARA"},                          // the beginning of the name, any case
      {"0", "BERTOLINI CHIARA"},                             // "0" is a name search that finds nothing: the list stays
      {"Rus", "RUSSO MATTEO"},      {"999", "RUSSO MATTEO"}, // no such code: the list stays
  };
  for (const Case &c : cases) {
    f.edCerca->setText(QString::fromLatin1(c.text));
    EXPECT_EQ(Nome(f), QString::fromLatin1(c.expected)) << c.text;
  }
}

TEST_F(AcomGridTest, FilterOfTheCodeEditsAndInService) {
  AddPersona({QStringLiteral("ZZZ"), QStringLiteral("SOSPESO"), QStringLiteral("0000000900"), 56, 1000000, 2});
  TfrZunAcomGrid f;
  f.OpenList();
  struct Case {
    const char *cat, *pg, *qual;
    bool servizio;
    const char *filter;
  } cases[] = {
      {"", "", "", false, ""},
      {"0", "x", "", false, ""}, // zero and letters add nothing
      {"1", "", "", false, " ICALZELMOCODE=1"},
      {"", "2", "3", true, " ITNOZELMOCODE=2 AND  IQARZELMOCODE=3 AND  ISTABID=1"},
  };
  for (const Case &c : cases) {
    f.edICALZELMOCODE->setText(QString::fromLatin1(c.cat));
    f.edITNOZELMOCODE->setText(QString::fromLatin1(c.pg));
    f.edIQARZELMOCODE->setText(QString::fromLatin1(c.qual));
    f.chServizio->setChecked(c.servizio);
    EXPECT_EQ(f.BuildFilter(), QString::fromLatin1(c.filter));
    EXPECT_EQ(f.MainDataSet()->Filtered(), *c.filter != 0);
  }
  f.edITNOZELMOCODE->clear();
  f.edIQARZELMOCODE->clear();
  // Only the person not in service is left out.
  EXPECT_EQ(f.MainDataSet()->RecordCount(),
            Scalar(QStringLiteral("SELECT COUNT(*) FROM TACOM_COMPENSI WHERE IANFID = 56 AND ISTABID = 1")).toInt());
  f.chServizio->setChecked(false);
  EXPECT_EQ(f.MainDataSet()->RecordCount(), Demo());
  f.edICALZELMOCODE->setText(QStringLiteral("1"));
  const int cat1 = Scalar(QStringLiteral("SELECT COUNT(*) FROM TACOM_COMPENSI A JOIN TCAL_CATEGORIE C ON C.ICALID = "
                                         "A.ICALID WHERE A.IANFID = 56 AND C.ICALZELMOCODE = 1"))
                       .toInt();
  EXPECT_GT(cat1, 0);
  EXPECT_EQ(f.MainDataSet()->RecordCount(), cat1);
}

TEST_F(AcomGridTest, OnlyTheSortByCodeOrNameIsKept) {
  TfrZunAcomGrid f;
  f.OpenList();
  f.MainDataSet()->Locate(QStringLiteral("IACOMID"), 1000005);
  f.SortByField(QStringLiteral("ICALZELMOCODE"));
  EXPECT_EQ(f.IndexFields(), QStringLiteral("ICALZELMOCODE;SANACOGNOMENOME"));
  EXPECT_EQ(f.CurrentId(), 1000005); // the row stays current
  ParametriUtente->Reset();
  EXPECT_EQ(ParametriUtente->GetOrdineGriglia(), QStringLiteral("CODICE"));
  f.SortByField(QStringLiteral("SANACOGNOMENOME"));
  EXPECT_EQ(f.CurrentId(), 1000005);
  f.MainDataSet()->First();
  EXPECT_EQ(Nome(f), QStringLiteral("AMADORI ELISA"));
  ParametriUtente->Reset();
  EXPECT_EQ(ParametriUtente->GetOrdineGriglia(), QStringLiteral("SANACOGNOMENOME"));
  // The next list, in this run or the next, opens with it.
  TfrZunAcomGrid g;
  g.OpenList();
  EXPECT_EQ(g.IndexFields(), QStringLiteral("SANACOGNOMENOME"));
  EXPECT_EQ(Nome(g), QStringLiteral("AMADORI ELISA"));
}

TEST_F(AcomGridTest, EveryListFollowsThePersonChosenInAnother) {
  TfrZunAcomGrid a;
  a.OpenList();
  a.SyncCurrent(); // the window is activated right after it is shown: the list stays
  a.MainDataSet()->Locate(QStringLiteral("IACOMID"), 1000007);
  EXPECT_EQ(DipendenteCorrente, 1000007);
  TfrZunAcomGrid b;
  b.OpenList();
  EXPECT_EQ(b.CurrentId(), 1000007);
  b.SyncCurrent();
  b.MainDataSet()->Next();
  const int moved = b.CurrentId();
  EXPECT_NE(moved, 1000007);
  EXPECT_EQ(DipendenteCorrente, moved);
  a.SyncCurrent();
  EXPECT_EQ(a.CurrentId(), moved);
  // A person no longer in the list leaves it where it is.
  DipendenteCorrente = 42;
  a.SyncCurrent();
  EXPECT_EQ(a.CurrentId(), moved);
}

TEST_F(AcomGridTest, ALockedListCannotMove) {
  TfrZunAcomGrid f;
  f.OpenList();
  const int first = f.CurrentId();
  f.LockList();
  f.LockList();
  EXPECT_FALSE(f.Grid()->isEnabled());
  f.edCerca->setText(QStringLiteral("12"));
  EXPECT_EQ(f.CurrentId(), first);
  f.UnlockList();
  EXPECT_TRUE(f.IsLocked()); // until every lock is released
  f.UnlockList();
  EXPECT_TRUE(f.Grid()->isEnabled());
  f.edCerca->setText(QStringLiteral("13"));
  EXPECT_EQ(f.MainDataSet()->FieldByName(QStringLiteral("CODICE"))->AsInteger(), 13);
}

} // namespace

} // namespace acom_grid_test
