// A yes/no column shown as a tick box: drawn ticked or not from the stored
// value, never as its 0 or 1, and turned over by a click or the space bar
// where the grid may change it, as the office turns a check box.
#include "ZqDBGrid.h"
#include "ZqDataSet.h"
#include "ZqDataSource.h"
#include "ZqTickDelegate.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class TickDelegateTest : public ::testing::Test {
protected:
  void SetUp() override {
    ds.AddFieldDef(QStringLiteral("SDESC"), TZqFieldType::String, 40);
    ds.AddFieldDef(QStringLiteral("LFLAG"), TZqFieldType::Integer);
    ds.CreateDataSet();
    for (int flag : {1, 0}) {
      ds.Append();
      ds.FieldByName(QStringLiteral("SDESC"))->SetAsString(QStringLiteral("Riga %1").arg(flag));
      ds.FieldByName(QStringLiteral("LFLAG"))->SetAsInteger(flag);
      ds.Post();
    }
    source.SetDataSet(&ds);
    grid.SetDataSource(&source);
    grid.resize(500, 200);
  }
  int column() const { return grid.ColumnOfField(QStringLiteral("LFLAG")); }
  QImage cell(int row) {
    const QRect r = grid.visualRect(grid.model()->index(row, column()));
    return grid.viewport()->grab(r).toImage();
  }
  int flag(int row) {
    ds.SetRecNo(row + 1);
    return ds.FieldByName(QStringLiteral("LFLAG"))->AsInteger();
  }
  // The space bar on a row's box, as the office presses it.
  void space(int row) {
    grid.setCurrentIndex(grid.model()->index(row, column()));
    QTest::keyClick(&grid, Qt::Key_Space);
    if (ds.State() != TZqDataSetState::Browse)
      ds.Post();
  }

  TZqClientDataSet ds;
  TZqDataSource source;
  TZqDBGrid grid;
};

TEST_F(TickDelegateTest, TheBoxShowsTheValueNotItsCode) {
  grid.SetFieldDelegate(QStringLiteral("LFLAG"), new TZqTickDelegate(&grid));
  grid.Refresh();
  grid.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
  // A ticked and an empty box look different; the same box drawn with the
  // code as text (the grid's own delegate) looks like neither.
  const QImage ticked = cell(0), empty = cell(1);
  EXPECT_NE(ticked, empty);
  grid.SetFieldDelegate(QStringLiteral("LFLAG"), nullptr);
  ASSERT_EQ(grid.itemDelegateForColumn(column()), nullptr);
  EXPECT_NE(cell(0), ticked);
  EXPECT_NE(cell(1), empty);
}

TEST_F(TickDelegateTest, TheSpaceBarTurnsItOverWhereTheGridMayChangeIt) {
  const struct {
    const char *name;
    bool turns, readOnly;
    int after;
  } cases[] = {
      {"editable", true, false, 0}, {"turned by its window", false, false, 1}, {"read-only field", true, true, 1}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    ds.SetRecNo(1);
    ds.Edit();
    ds.FieldByName(QStringLiteral("LFLAG"))->SetAsInteger(1);
    ds.Post();
    ds.FieldByName(QStringLiteral("LFLAG"))->Def().readOnly = c.readOnly;
    grid.SetFieldDelegate(QStringLiteral("LFLAG"), new TZqTickDelegate(&grid, c.turns));
    grid.Refresh();
    space(0);
    EXPECT_EQ(flag(0), c.after);
    space(0);
    EXPECT_EQ(flag(0), 1); // back as it was, or never moved
    EXPECT_EQ(flag(1), 0); // the other row untouched
  }
}

} // namespace
