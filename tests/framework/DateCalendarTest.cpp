#include "ZqDBCtrls.h"
#include "ZqDataSet.h"
#include "ZqDataSource.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace date_calendar_test {

namespace {

QString S(const char *s) {
  return QString::fromUtf8(s);
}

// A key pressed and released on a widget, as the user types it.
void press(QWidget *w, Qt::Key key) {
  QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(w, &down);
  QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(w, &up);
}

// One record with a start date of 15/03/2025, browsing.
struct DateCalendarTest : ::testing::Test {
  void SetUp() override {
    ds.AddFieldDef(S("ID"), TZqFieldType::Integer);
    ds.AddFieldDef(S("DINIZIO"), TZqFieldType::Date);
    ds.CreateDataSet();
    ds.Append();
    ds.FieldByName(S("ID"))->SetAsInteger(1);
    ds.FieldByName(S("DINIZIO"))->SetAsDate(QDate(2025, 3, 15));
    ds.Post();
    source.SetDataSet(&ds);
    edit = std::make_unique<TZqDBDateEdit>(&source, S("DINIZIO"));
    edit->Refresh();
    edit->show();
    edit->setFocus();
  }
  // F8 in the edit, as the user presses it.
  QCalendarWidget *openWithF8() {
    press(edit.get(), Qt::Key_F8);
    return edit->Calendar();
  }
  // A key pressed where the calendar's days take it.
  static void keyInDays(QCalendarWidget *calendar, Qt::Key key) {
    QWidget *days = calendar->findChild<QAbstractItemView *>();
    ASSERT_NE(days, nullptr);
    press(days, key);
  }
  TZqClientDataSet ds;
  TZqDataSource source;
  std::unique_ptr<TZqDBDateEdit> edit;
};

TEST_F(DateCalendarTest, F8OpensOnTheDateShownAndADayChosenIsWritten) {
  QCalendarWidget *calendar = openWithF8();
  ASSERT_NE(calendar, nullptr);
  EXPECT_TRUE(calendar->isVisible());
  EXPECT_EQ(calendar->selectedDate(), QDate(2025, 3, 15));
  // One day on, then Return chooses it: the record goes into edit with the date.
  keyInDays(calendar, Qt::Key_Right);
  keyInDays(calendar, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(edit->Calendar(), nullptr);
  EXPECT_EQ(edit->text(), S("16/03/2025"));
  EXPECT_EQ(ds.State(), TZqDataSetState::Edit);
  EXPECT_EQ(ds.FieldByName(S("DINIZIO"))->AsDate(), QDate(2025, 3, 16));
  ds.Post();
  EXPECT_EQ(ds.FieldByName(S("DINIZIO"))->AsDate(), QDate(2025, 3, 16));
}

TEST_F(DateCalendarTest, EscapeClosesWithoutAnyChange) {
  QCalendarWidget *calendar = openWithF8();
  ASSERT_NE(calendar, nullptr);
  keyInDays(calendar, Qt::Key_Right);
  keyInDays(calendar, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_EQ(edit->Calendar(), nullptr);
  EXPECT_EQ(edit->text(), S("15/03/2025"));
  EXPECT_EQ(ds.State(), TZqDataSetState::Browse);
  EXPECT_EQ(ds.FieldByName(S("DINIZIO"))->AsDate(), QDate(2025, 3, 15));
}

TEST_F(DateCalendarTest, AnEmptyDateOpensOnTodayAndAReadOnlyEditOpensNothing) {
  ds.Edit();
  ds.FieldByName(S("DINIZIO"))->Clear();
  ds.Post();
  edit->Refresh();
  QCalendarWidget *calendar = openWithF8();
  ASSERT_NE(calendar, nullptr);
  EXPECT_EQ(calendar->selectedDate(), QDate::currentDate());
  keyInDays(calendar, Qt::Key_Escape);
  EXPECT_TRUE(ds.FieldByName(S("DINIZIO"))->IsNull());
  edit->setReadOnly(true);
  EXPECT_EQ(openWithF8(), nullptr);
}

} // namespace

} // namespace date_calendar_test
