// What the office reads in the windows as they open from the side bar: the
// legends of the NoiPA send states one line high under their lists, whatever
// room the window has; the lists of people with room to read them.
#include "DisplayTest.h"
#include "ZqAttItem.h"
#include "ZqDBGrid.h"
#include "ZunFAComGrid.h"
#include "zunFMain.h"
#include "zunRAcomGrid.h"
#include "zunRCUStato.h"

#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

#include <algorithm>

using namespace paveno::test;

namespace {

class Readable : public DisplayTest {
protected:
  // The window a side-bar command opens, once it shows.
  QWidget *Open(const char *command) {
    TZqAttItem *item = Item(QString::fromLatin1(command));
    EXPECT_NE(item, nullptr) << command;
    if (!item)
      return nullptr;
    item->Choose();
    QWidget *w = nullptr;
    EXPECT_TRUE(WaitUntil([&] {
      w = qobject_cast<TZqAttForm *>(item)->FindOpenForm();
      return w && w->isVisible();
    })) << command;
    return w;
  }
};

TEST_F(Readable, TheStateLegendsAreOneLineHigh) {
  for (const char *command : {"xafCuFileGes", "xafCvFileGes", "xafAFS"}) {
    SCOPED_TRACE(command);
    QWidget *w = Open(command);
    ASSERT_NE(w, nullptr);
    int seen = 0;
    const auto tall = [&] {
      QStringList out;
      seen = 0;
      for (TfrZunCUStato *legend : w->findChildren<TfrZunCUStato *>()) {
        if (!legend->isVisible())
          continue;
        ++seen;
        QFont bold = legend->laStato1->font();
        bold.setBold(true);
        // A line of bold text, the labels' and the row's margins.
        const int line = QFontMetrics(bold).height() + 12;
        if (legend->height() > line)
          out << QStringLiteral("%1: %2 > %3").arg(legend->objectName()).arg(legend->height()).arg(line);
      }
      return out;
    };
    WaitUntil([&] {
      const QStringList faults = tall();
      return seen > 0 && faults.isEmpty();
    });
    EXPECT_GT(seen, 0);
    EXPECT_EQ(tall().join(QStringLiteral(", ")).toStdString(), "");
    fmzunMain->CloseAllChildren();
  }
  EXPECT_TRUE(m_boxes->Texts().isEmpty()) << m_boxes->Texts().join(QStringLiteral(" | ")).toStdString();
}

// "Dati retributivi" lists the people of the year in half its height at
// least (four rows of thirty once); "Compensi fondamentali" opens with room
// for the list and the months, within what the screen shows of the area.
TEST_F(Readable, ThePeopleListsOpenWithRoomToRead) {
  QWidget *dati = Open("xafAcomGrid");
  ASSERT_NE(dati, nullptr);
  auto *lista = qobject_cast<TfmZunAComGrid *>(dati)->Lista();
  ASSERT_NE(lista, nullptr);
  TZqDBGrid *grid = lista->findChild<TZqDBGrid *>();
  ASSERT_NE(grid, nullptr);
  // On the smallest screen, under the main window's side bar and task bar:
  // twice the four rows it once showed.
  WaitUntil([&] { return grid->VisibleRowCount() >= 8; });
  EXPECT_GE(grid->VisibleRowCount(), 8);
  fmzunMain->CloseAllChildren();

  QWidget *fond = Open("xafVarFond");
  ASSERT_NE(fond, nullptr);
  auto *sub = qobject_cast<QMdiSubWindow *>(fond->parentWidget());
  ASSERT_NE(sub, nullptr);
  QWidget *area = fmzunMain->MdiArea()->viewport();
  const QRect seen =
      QRect(area->mapToGlobal(QPoint(0, 0)), area->size()).intersected(sub->screen()->availableGeometry());
  const auto fits = [&] {
    const QRect window(sub->mapToGlobal(QPoint(0, 0)), sub->size());
    return seen.contains(window) && window.height() >= std::min(600, seen.height()) &&
           window.width() >= std::min(900, seen.width());
  };
  WaitUntil(fits);
  EXPECT_TRUE(fits()) << sub->width() << "x" << sub->height() << " in " << seen.width() << "x" << seen.height();
  fmzunMain->CloseAllChildren();
}

} // namespace
