// What an office types wrong into the program's grids, on a display: cells
// drawn with a fixed seed (the same on every run) from the editable columns of
// the windows, each given a bad value from a fixed list and left with Tab.
// The program never crashes and never loops on its boxes: one box at most per
// cell typed, the window active again after it.
#include "DisplayTest.h"
#include "ZqAttItem.h"
#include "ZqDBGrid.h"
#include "ZqDataSource.h"
#include "zunFMain.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <random>

using namespace paveno::test;

namespace {

class RandomTyping : public DisplayTest {};

// Letters in numbers, impossible dates and times, a text longer than any
// column, a quote, a number of too many digits.
const QStringList &randomTypingValues() {
  static const QStringList values = {QStringLiteral("abc"),
                                     QStringLiteral("31/02/2025"),
                                     QStringLiteral("25:00"),
                                     QString(300, QLatin1Char('x')),
                                     QStringLiteral("'"),
                                     QStringLiteral("1x"),
                                     QStringLiteral("-"),
                                     QStringLiteral("12345678901234567890"),
                                     QStringLiteral("27/03/2025 25:00")};
  return values;
}

// The windows with grids the office types into: the holidays, the payroll
// record, and the tables of the "Tabelle" page (the accounting items' "Voci"
// opens no child window on the demo school).
constexpr const char *kRandomTypingWindows[] = {
    "xafFeste",       "xafAcomGrid",    "xafRica",     "xafRiceAppl", "xafIrpf", "xafAdRe",        "xafRiceDes",
    "xafRitv",        "xafCogrAcc",     "xafCCNL",     "xafCIA",      "xafRPD",  "xafCCNP",        "xafCCNV",
    "xafCCNU",        "xafOepa",        "xafTDla",     "xafTdco",     "xafTdfa", "xafTDed",        "xafAnf",
    "xafCotAcc",      "xafComrDes",     "xafCogrFond", "xafCoes",     "xafTaco", "xafParSciopero", "xafMvia",
    "xafMdia",        "xafMdqu",        "xafMqri",     "xafCoat",     "xafPaco", "xafBanche",      "xafCatBancarie",
    "xafIstCassiere", "xafModPagamento"};

TEST_F(RandomTyping, BadValuesInTheGridsNeverCrashNorLoop) {
  std::mt19937 draw(54); // fixed: a failure comes back on the next run
  constexpr int kCellsPerGrid = 4;
  int typed = 0;
  // A window that asks for something as it opens (the first period of an
  // agreement's table) is left without: its dialog closes as it opens.
  m_boxes->CloseOtherModals = true;
  for (const char *name : kRandomTypingWindows) {
    SCOPED_TRACE(name);
    TZqAttItem *item = Item(QString::fromLatin1(name));
    ASSERT_NE(item, nullptr);
    item->Choose();
    QMdiSubWindow *sub = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
      sub = fmzunMain->MdiArea()->activeSubWindow();
      return sub && sub->isVisible() && fmzunMain->isActiveWindow();
    }));
    for (TZqDBGrid *grid : sub->findChildren<TZqDBGrid *>()) {
      if (!grid->isVisible() || !grid->isEnabled() || grid->ReadOnly() || grid->model()->rowCount() == 0)
        continue;
      QList<int> editable;
      for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (!grid->isColumnHidden(c) && (grid->model()->flags(grid->model()->index(0, c)) & Qt::ItemIsEditable))
          editable << c;
      if (editable.isEmpty())
        continue;
      for (int n = 0; n < kCellsPerGrid; ++n) {
        const int row = int(draw() % unsigned(grid->model()->rowCount()));
        const int column = editable.at(int(draw() % unsigned(editable.size())));
        const QString value = randomTypingValues().at(int(draw() % unsigned(randomTypingValues().size())));
        SCOPED_TRACE(
            QStringLiteral("riga %1, colonna %2, \"%3\"").arg(row).arg(column).arg(value.left(20)).toStdString());
        m_boxes->Forget();
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(row, column));
        TypeIntoFocus(value);
        KeyIntoFocus(Qt::Key_Tab);
        ++typed;
        // A refusal is said from the queue, once the editor closed.
        QCoreApplication::processEvents();
        ASSERT_TRUE(WaitUntil([&] { return !QApplication::activeModalWidget() && fmzunMain->isActiveWindow(); }));
        EXPECT_LE(m_boxes->Texts().size(), 1) << m_boxes->Texts().join(QStringLiteral(" | ")).toStdString();
        // What was typed is dropped, never written.
        KeyIntoFocus(Qt::Key_Escape);
        if (TZqDataSource *source = grid->DataSource(); source && source->IsEditing())
          source->Cancel();
      }
    }
    fmzunMain->CloseAllChildren();
    ASSERT_TRUE(WaitUntil([&] { return fmzunMain->MdiArea()->subWindowList().isEmpty(); }));
  }
  EXPECT_GT(typed, 0);
}

} // namespace
