// The columns of the program's grids as the office reads them: no visible
// column narrower than its caption, and none so wide that the columns after
// it leave the window (a width in pixels taken as characters).
#include "DisplayTest.h"
#include "ZqAttItem.h"
#include "ZqDBGrid.h"
#include "zunFMain.h"

#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>

using namespace paveno::test;

namespace {

class ColumnWidth : public DisplayTest {};

TEST_F(ColumnWidth, EveryVisibleColumnShowsItsCaptionAndLeavesRoomForTheOthers) {
  for (const char *command : {"xafMdia", "xafMdqu", "xafFeste", "xafBanche"}) {
    SCOPED_TRACE(command);
    TZqAttItem *item = Item(QString::fromLatin1(command));
    ASSERT_NE(item, nullptr);
    item->Choose();
    QMdiSubWindow *sub = fmzunMain->MdiArea()->activeSubWindow();
    ASSERT_TRUE(WaitUntil([&] {
      sub = fmzunMain->MdiArea()->activeSubWindow();
      return sub && sub->widget() && !sub->widget()->findChildren<TZqDBGrid *>().isEmpty();
    }));
    // The columns a window lays out once its data is there: what the office sees then.
    const auto faults = [&] {
      QStringList out;
      const int room = fmzunMain->MdiArea()->width();
      for (TZqDBGrid *grid : sub->widget()->findChildren<TZqDBGrid *>()) {
        if (!grid->isVisible() || !grid->model())
          continue;
        const QFontMetrics fm = grid->horizontalHeader()->fontMetrics();
        for (int c = 0; c < grid->model()->columnCount(); ++c) {
          const QString caption = grid->model()->headerData(c, Qt::Horizontal).toString();
          const int width = grid->columnWidth(c);
          if (grid->isColumnHidden(c))
            continue;
          // The header's own measure: the caption with the style's margins.
          if (width < qMax(fm.horizontalAdvance(caption), grid->horizontalHeader()->sectionSizeHint(c)))
            out << QStringLiteral("%1 stretta (%2)").arg(caption).arg(width);
          // The last column stretches over what is left.
          if (c < grid->model()->columnCount() - 1 && width > room / 2)
            out << QStringLiteral("%1 larga (%2)").arg(caption).arg(width);
        }
      }
      return out;
    };
    WaitUntil([&] { return faults().isEmpty(); });
    EXPECT_EQ(faults().join(QStringLiteral(", ")).toStdString(), "");
    fmzunMain->CloseAllChildren();
  }
}

} // namespace
