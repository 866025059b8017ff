// Leaving a refused field on a display, with the program's own message box:
// one box per refusal, the focus back on the refused field and kept there,
// Tab again gives one box again, and a corrected value lets the office on.
#include "DisplaySupport.h"
#include "ZqDBCtrls.h"
#include "ZqDataSet.h"
#include "ZqDataSource.h"
#include "ZqExitCheck.h"

#include <QApplication>
#include <QFormLayout>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

using namespace paveno::test;

namespace {

// A period's "Dal" and "al" of a record, and a note after them, in a child
// window of the main window's area as the program's windows are; "al" may not
// come before "Dal".
class ExitCheckOnDisplay : public ::testing::Test {
protected:
  void SetUp() override {
    ds.AddFieldDef(QStringLiteral("DDAL"), TZqFieldType::Date);
    ds.AddFieldDef(QStringLiteral("DAL"), TZqFieldType::Date);
    ds.AddFieldDef(QStringLiteral("SNOTE"), TZqFieldType::String, 40);
    ds.CreateDataSet();
    ds.Append();
    ds.FieldByName(QStringLiteral("DAL"))->SetAsDate(QDate(2025, 3, 1));
    source.SetDataSet(&ds);
    window = new QWidget;
    auto *form = new QFormLayout(window);
    dal = new TZqDBDateEdit(&source, QStringLiteral("DDAL"), window);
    al = new TZqDBDateEdit(&source, QStringLiteral("DAL"), window);
    note = new TZqDBEdit(&source, QStringLiteral("SNOTE"), window);
    form->addRow(QStringLiteral("Dal"), dal);
    form->addRow(QStringLiteral("al"), al);
    form->addRow(QStringLiteral("Note"), note);
    auto *check = new TZqExitCheck(window, [this](QWidget *control) {
      if (auto *c = dynamic_cast<TZqDataControl *>(control))
        c->UpdateRecord();
      const QDate from = ds.FieldByName(QStringLiteral("DDAL"))->AsDate();
      const QDate to = ds.FieldByName(QStringLiteral("DAL"))->AsDate();
      return from.isValid() && to.isValid() && to < from ? QStringLiteral("La data \"al\" precede la data \"Dal\".")
                                                         : QString();
    });
    check->Watch(dal);
    check->Watch(al);
    dal->Refresh();
    al->Refresh();
    note->Refresh();
    auto *area = new QMdiArea(&main);
    main.setCentralWidget(area);
    area->addSubWindow(window)->showMaximized();
    main.resize(800, 600);
    main.show();
    main.activateWindow();
    ASSERT_TRUE(WaitActive(&main));
  }
  TZqClientDataSet ds;
  TZqDataSource source;
  QMainWindow main;
  QWidget *window = nullptr;
  TZqDBDateEdit *dal = nullptr, *al = nullptr;
  TZqDBEdit *note = nullptr;
};

TEST_F(ExitCheckOnDisplay, OneBoxPerRefusalAndTheFocusStaysOnTheField) {
  OwnBoxes boxes;
  dal->setFocus();
  ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == dal; }));
  dal->selectAll();
  TypeIntoFocus(QStringLiteral("15/03/2025"));
  for (int refusal = 1; refusal <= 2; ++refusal) {
    SCOPED_TRACE(refusal);
    KeyIntoFocus(Qt::Key_Tab);
    ASSERT_TRUE(WaitUntil([&] {
      return boxes.Texts().size() == refusal && main.isActiveWindow() && QApplication::focusWidget() == dal;
    }));
    EXPECT_EQ(boxes.Texts().last(), QStringLiteral("La data \"al\" precede la data \"Dal\"."));
  }
  // Corrected in place: on with Tab, no other word.
  dal->selectAll();
  TypeIntoFocus(QStringLiteral("01/02/2025"));
  KeyIntoFocus(Qt::Key_Tab);
  ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == al; }));
  KeyIntoFocus(Qt::Key_Tab);
  ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == note; }));
  EXPECT_EQ(boxes.Texts().size(), 2);
  EXPECT_EQ(ds.FieldByName(QStringLiteral("DDAL"))->AsDate(), QDate(2025, 2, 1));
}

} // namespace
