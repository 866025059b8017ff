// The commands of the variation windows in view on the smallest screen an
// office has (1,024 x 768): each tool bar button shown on the window, none
// behind a bar's "»", the function keys still at work.
#include "DisplayTest.h"
#include "ZqFrame.h"
#include "ZqQueryCollection.h"
#include "zunFVape.h"
#include "zunFVarAcc.h"
#include "zunFVarFond.h"
#include "zunRVarmAcc.h"
#include "zunRVarmFond.h"

#include <QAction>
#include <QApplication>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>

using namespace paveno::test;

namespace {

class CommandsInView : public DisplayTest {
protected:
  // The commands of the window's frames that the office cannot see: a button
  // hidden or cut by the window's edge, or a bar that offers "»".
  static QStringList Hidden(QWidget *window) {
    QStringList hidden;
    const QRect inside = window->rect();
    for (TfrZqBase *frame : window->findChildren<TfrZqBase *>()) {
      if (!frame->isVisible())
        continue;
      for (QToolBar *bar : frame->ToolBars()) {
        if (!bar->isVisible())
          continue;
        auto *more = bar->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"));
        if (more && more->isVisible())
          hidden << frame->objectName() + QStringLiteral(": »");
        for (QAction *a : bar->actions()) {
          QWidget *button = bar->widgetForAction(a);
          if (!a->isVisible() || a->isSeparator() || !button)
            continue;
          const QRect where(button->mapTo(window, QPoint(0, 0)), button->size());
          if (!button->isVisible() || !inside.contains(where))
            hidden << frame->objectName() + QStringLiteral(": ") + a->text();
        }
      }
    }
    return hidden;
  }
};

TEST_F(CommandsInView, EveryCommandOfTheVariationWindowsIsOnItsBar) {
  ASSERT_LE(QApplication::primaryScreen()->geometry().width(), 1024) << "the smallest screen is the case";
  TfmZunVarFond salary;
  ASSERT_NO_FATAL_FAILURE(ShowNewMaySalary(salary));
  EXPECT_EQ(Hidden(&salary).join(QStringLiteral(", ")).toStdString(), "");
  ASSERT_NE(salary.frzunVarmFond->ToolBarOf(salary.frzunVarmFond->acOrariRiduzioni), nullptr);
  // Wider and narrower as the office drags it: the rows follow.
  for (int width : {1000, 700, 900}) {
    salary.resize(width, salary.height());
    ASSERT_TRUE(WaitUntil([&] { return salary.width() == width || salary.width() == salary.minimumWidth(); }));
    EXPECT_TRUE(WaitUntil([&] { return Hidden(&salary).isEmpty(); }))
        << width << ": " << Hidden(&salary).join(QStringLiteral(", ")).toStdString();
  }
  // F6 still opens "Orari/Riduzioni", from a second row or the first.
  ASSERT_NO_FATAL_FAILURE(SaveSalaryByKeys(salary));
  bool periods = false;
  OnModal([&](QWidget *w) {
    if (auto *dlg = Expected<TfmZunVape>(w)) {
      periods = true;
      dlg->reject();
    }
  });
  KeyIntoFocus(Qt::Key_F6);
  EXPECT_TRUE(WaitUntil([&] { return periods; })) << m_boxes->Texts().join(u'|').toStdString();
  salary.close();

  TfmZunVarAcc accessory;
  accessory.IACOMID = 1000000;
  accessory.ICOTID = 106; // missions abroad
  accessory.Mese = 6;
  accessory.Descrizione = QStringLiteral("Missioni");
  accessory.ShowDipendente();
  accessory.show();
  ASSERT_TRUE(WaitActive(&accessory));
  EXPECT_EQ(Hidden(&accessory).join(QStringLiteral(", ")).toStdString(), "");
}

} // namespace
