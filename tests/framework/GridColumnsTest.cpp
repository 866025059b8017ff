// What a grid shows from its first paint: the columns its window chose after
// the dataset opened, with their captions and widths in characters, and the
// date cells edited in Italian whatever the system's language.
#include "TypeInto.h"
#include "ZqDBGrid.h"
#include "ZqDataSet.h"
#include "ZqDataSource.h"
#include "ZqMessages.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class GridColumnsTest : public ::testing::Test {
protected:
  void SetUp() override {
    // A raw dataset as a query gives it: every field shown, no captions.
    for (const char *f : {"IBANID", "DDELETE", "ILOCKED", "SBANDESC"})
      ds.AddFieldDef(QString::fromLatin1(f), TZqFieldType::String, 60);
    ds.AddFieldDef(QStringLiteral("DDATA"), TZqFieldType::Date);
    ds.CreateDataSet();
    for (int i = 1; i <= 3; ++i) {
      ds.Append();
      ds.FieldByName(QStringLiteral("IBANID"))->SetValue(QString::number(1000000 + i));
      ds.FieldByName(QStringLiteral("SBANDESC"))->SetValue(QStringLiteral("Banca %1").arg(i));
      ds.FieldByName(QStringLiteral("DDATA"))->SetValue(QDate(2025, 3, i));
      ds.Post();
    }
    source.SetDataSet(&ds);
    grid.SetDataSource(&source);
    grid.resize(900, 300);
    grid.show();
  }
  // The window lays its columns out once the dataset is open.
  void layOut() {
    for (TZqFieldDef *def :
         {&ds.FieldByName(QStringLiteral("IBANID"))->Def(), &ds.FieldByName(QStringLiteral("DDELETE"))->Def(),
          &ds.FieldByName(QStringLiteral("ILOCKED"))->Def()})
      def->visible = false;
    TZqFieldDef &desc = ds.FieldByName(QStringLiteral("SBANDESC"))->Def();
    desc.displayLabel = QStringLiteral("Descrizione");
    desc.displayWidth = 40;
    TZqFieldDef &data = ds.FieldByName(QStringLiteral("DDATA"))->Def();
    data.displayLabel = QStringLiteral("Data");
    data.displayWidth = 2; // too narrow for a date
    grid.Refresh();
  }
  QStringList captions() const {
    QStringList out;
    for (int c = 0; c < grid.model()->columnCount(); ++c)
      out << grid.model()->headerData(c, Qt::Horizontal).toString();
    return out;
  }
  TZqClientDataSet ds;
  TZqDataSource source;
  TZqDBGrid grid;
};

TEST_F(GridColumnsTest, ColumnsChosenAfterOpeningShowAtOnceWithWidthsInCharacters) {
  ASSERT_EQ(grid.model()->columnCount(), 5);
  layOut();
  EXPECT_EQ(captions(), (QStringList{"Descrizione", "Data"}));
  const int digit = grid.fontMetrics().horizontalAdvance(QLatin1Char('0'));
  // 40 characters, not 40 pixels.
  EXPECT_GE(grid.columnWidth(0), 40 * digit);
  EXPECT_LT(grid.columnWidth(0), 44 * digit);
  // A date is never cut, whatever width it was given.
  EXPECT_GE(grid.columnWidth(1), grid.fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000")));
  // A width the user dragged stays while the cursor moves.
  grid.setColumnWidth(0, 123);
  ds.Next();
  grid.Refresh();
  EXPECT_EQ(grid.columnWidth(0), 123);
}

// The fixed columns stay the only ones of the view laid over the grid when
// the window shows one more column after fixing them (as the grid that sets
// the kind of supply does): the column shown last once stood a second time
// over the grid, under the fixed ones, with its raw code.
TEST_F(GridColumnsTest, AColumnShownAfterFixingTheFirstOnesScrollsWithTheGrid) {
  layOut();
  grid.SetFixedColumns(1);
  ds.FieldByName(QStringLiteral("ILOCKED"))->Def().visible = true;
  emit ds.dataChanged(); // a model reset: three columns now
  ASSERT_EQ(captions(), (QStringList{"ILOCKED", "Descrizione", "Data"}));
  QTableView *fixed = grid.FixedView();
  ASSERT_NE(fixed, nullptr);
  ASSERT_EQ(fixed->model()->columnCount(), 3);
  int shown = 0;
  for (int c = 0; c < fixed->model()->columnCount(); ++c)
    shown += fixed->isColumnHidden(c) ? 0 : 1;
  EXPECT_EQ(shown, 1);
  EXPECT_FALSE(fixed->isColumnHidden(0));
  EXPECT_EQ(fixed->width(), grid.columnWidth(0));
}

TEST_F(GridColumnsTest, ADateCellIsEditedInItalianWhateverTheSystemLanguage) {
  layOut();
  const QLocale was;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  grid.setCurrentIndex(grid.model()->index(1, 1));
  grid.edit(grid.currentIndex());
  QApplication::processEvents();
  auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
  QLocale::setDefault(was);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->text(), QStringLiteral("02/03/2025"));
  QTest::keyClick(editor, Qt::Key_Escape);
}

// A date cell takes the date typed whole, the way it is written on paper, and
// refuses what is no date by the column's caption, with nothing changed;
// Qt's section editor took "27/03/2025" typed after a click as another day.
TEST_F(GridColumnsTest, ADateCellTakesTheDateTypedWhole) {
  layOut();
  const int col = grid.ColumnOfField(QStringLiteral("DDATA"));
  const struct {
    const char *typed;
    QDate stored;
  } cases[] = {
      {"27/03/2025", QDate(2025, 3, 27)}, {"27032025", QDate(2025, 3, 27)},        {"27/3/25", QDate(2025, 3, 27)},
      {"31/02/2025", QDate(2025, 3, 2)},  {"1000000000000000", QDate(2025, 3, 2)},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.typed);
    ASSERT_TRUE(ds.Locate(QStringLiteral("IBANID"), QStringLiteral("1000002")));
    ds.Edit();
    ds.FieldByName(QStringLiteral("DDATA"))->SetValue(QDate(2025, 3, 2));
    ds.Post();
    TZqMessageScript script;
    script.Answer(IDOK);
    paveno::test::TypeInCell(grid, ds.RecNo() - 1, col, QString::fromLatin1(c.typed));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("DDATA"))->AsDate(), c.stored);
    if (c.stored == QDate(2025, 3, 2))
      EXPECT_EQ(script.Asked(),
                QStringList{
                    QStringLiteral("Valore \"%1\" non valido per il campo 'Data'").arg(QString::fromLatin1(c.typed))});
    else
      EXPECT_TRUE(script.Asked().isEmpty());
    if (ds.State() != TZqDataSetState::Browse)
      ds.Cancel();
  }
}

// A cell holding a date and its time is typed whole like a date cell, the time
// after a blank, and shows its value the same way; what is no date and time is
// refused by the column's caption with nothing changed. Qt's section editor
// took "27/03/2025 10:30" typed after a click as another day and hour.
TEST(GridDateTimeCell, TakesTheDateAndTimeTypedWhole) {
  TZqClientDataSet ds;
  ds.AddFieldDef(QStringLiteral("SNOTA"), TZqFieldType::String, 20);
  ds.AddFieldDef(QStringLiteral("DORA"), TZqFieldType::DateTime);
  ds.CreateDataSet();
  ds.FieldByName(QStringLiteral("DORA"))->Def().displayLabel = QStringLiteral("Ora");
  ds.Append();
  ds.FieldByName(QStringLiteral("SNOTA"))->SetValue(QStringLiteral("prima"));
  ds.Post();
  TZqDataSource source;
  source.SetDataSet(&ds);
  TZqDBGrid grid;
  grid.SetDataSource(&source);
  grid.resize(600, 200);
  grid.show();
  const int col = grid.ColumnOfField(QStringLiteral("DORA"));
  ASSERT_GE(col, 0);
  const QDateTime was(QDate(2025, 3, 2), QTime(8, 15));
  // The value shown in the cell's editor as the office writes it.
  ds.Edit();
  ds.FieldByName(QStringLiteral("DORA"))->SetValue(was);
  ds.Post();
  grid.setCurrentIndex(grid.model()->index(0, col));
  grid.edit(grid.currentIndex());
  QApplication::processEvents();
  auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->text(), QStringLiteral("02/03/2025 08:15"));
  QTest::keyClick(editor, Qt::Key_Escape);
  QApplication::processEvents();
  const struct {
    const char *typed;
    QDateTime stored; // invalid: refused
  } cases[] = {
      {"27/03/2025 10:30", QDateTime(QDate(2025, 3, 27), QTime(10, 30))},
      {"27/3/25 9:05", QDateTime(QDate(2025, 3, 27), QTime(9, 5))},
      {"27032025 10:30:15", QDateTime(QDate(2025, 3, 27), QTime(10, 30, 15))},
      {"27/03/2025", QDateTime(QDate(2025, 3, 27), QTime(0, 0))},
      {"31/02/2025 10:00", QDateTime()},
      {"27/03/2025 25:00", QDateTime()},
      {"27/03/2025 alle 10", QDateTime()},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.typed);
    ds.First();
    ds.Edit();
    ds.FieldByName(QStringLiteral("DORA"))->SetValue(was);
    ds.Post();
    TZqMessageScript script;
    script.Answer(IDOK);
    EXPECT_EQ(paveno::test::TypeInCell(grid, 0, col, QString::fromLatin1(c.typed)), QStringLiteral("QLineEdit"));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("DORA"))->AsDateTime(), c.stored.isValid() ? c.stored : was);
    if (c.stored.isValid())
      EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(QStringLiteral(" | ")).toStdString();
    else
      EXPECT_EQ(
          script.Asked(),
          QStringList{QStringLiteral("Valore \"%1\" non valido per il campo 'Ora'").arg(QString::fromLatin1(c.typed))});
    if (ds.State() != TZqDataSetState::Browse)
      ds.Cancel();
  }
}

// F8 in a date cell opens the Italian calendar on the date being typed,
// whatever the system's language; the day chosen is written in the cell and
// reaches the record when the cell is confirmed, Escape leaves the text as it was.
TEST_F(GridColumnsTest, F8InADateCellOpensTheItalianCalendar) {
  layOut();
  struct LocaleGuard {
    QLocale was;
    ~LocaleGuard() { QLocale::setDefault(was); }
  } guard;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  ASSERT_TRUE(ds.Locate(QStringLiteral("IBANID"), QStringLiteral("1000002")));
  grid.setCurrentIndex(grid.model()->index(ds.RecNo() - 1, grid.ColumnOfField(QStringLiteral("DDATA"))));
  grid.edit(grid.currentIndex());
  QApplication::processEvents();
  auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
  ASSERT_NE(editor, nullptr);
  editor->selectAll();
  QTest::keyClicks(editor, QStringLiteral("27/03/2025"));

  const auto openWithF8 = [&]() -> QCalendarWidget * {
    QTest::keyClick(editor, Qt::Key_F8);
    QApplication::processEvents();
    auto *calendar = editor->findChild<QCalendarWidget *>();
    return calendar && calendar->isVisible() ? calendar : nullptr;
  };
  const auto keyInDays = [](QCalendarWidget *calendar, Qt::Key key) {
    QWidget *days = calendar->findChild<QAbstractItemView *>();
    ASSERT_NE(days, nullptr);
    QTest::keyClick(days, key);
    QApplication::processEvents();
  };

  QCalendarWidget *calendar = openWithF8();
  ASSERT_NE(calendar, nullptr);
  EXPECT_EQ(calendar->selectedDate(), QDate(2025, 3, 27));
  auto *month = calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"));
  ASSERT_NE(month, nullptr);
  EXPECT_EQ(month->text(), QStringLiteral("marzo"));
  EXPECT_EQ(calendar->firstDayOfWeek(), Qt::Monday);

  // Escape: the calendar closes, the cell is still being edited as typed.
  keyInDays(calendar, Qt::Key_Right);
  keyInDays(calendar, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_EQ(editor->findChild<QCalendarWidget *>(), nullptr);
  EXPECT_EQ(editor->text(), QStringLiteral("27/03/2025"));
  EXPECT_EQ(ds.FieldByName(QStringLiteral("DDATA"))->AsDate(), QDate(2025, 3, 2));

  // A day chosen, then the cell confirmed.
  calendar = openWithF8();
  ASSERT_NE(calendar, nullptr);
  keyInDays(calendar, Qt::Key_Right);
  keyInDays(calendar, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(editor->findChild<QCalendarWidget *>(), nullptr);
  EXPECT_EQ(editor->text(), QStringLiteral("28/03/2025"));
  ASSERT_EQ(QApplication::focusWidget(), editor);
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();
  ASSERT_TRUE(ds.Locate(QStringLiteral("IBANID"), QStringLiteral("1000002")));
  EXPECT_EQ(ds.FieldByName(QStringLiteral("DDATA"))->AsDate(), QDate(2025, 3, 28));
  if (ds.State() != TZqDataSetState::Browse)
    ds.Cancel();
}

} // namespace
