// What the office reads in the windows as they open: the legends of the NoiPA
// send states one line high under their lists, whatever room the window has;
// the lists of people with room to read them; the action log with its columns
// whole; a dialog's caption with a person's name whole in the title bar.
#include "DisplayTest.h"
#include "MevCLog.h"
#include "MevFlog.h"
#include "MevRLog.h"
#include "ZqApplication.h"
#include "ZqAttItem.h"
#include "ZqDBGrid.h"
#include "ZqDataSet.h"
#include "ZqQuery.h"
#include "ZqRptFR.h"
#include "ZqRptTree.h"
#include "ZqSideBar.h"
#include "ZunFAComGrid.h"
#include "ZunUUtil.h"
#include "zunCDialoghiCalcolo.h"
#include "zunFCongDatPrec.h"
#include "zunFMain.h"
#include "zunMAttivazioni.h"
#include "zunRAcomGrid.h"
#include "zunRCUStato.h"

#include <QAction>
#include <QCoreApplication>
#include <QDockWidget>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidgetItemIterator>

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
// least, eleven of them on the smallest screen (four rows of thirty once,
// then eight under the tallest pages' height); the page under the list that
// it opens on shows whole, a taller one scrolls. "Compensi fondamentali"
// opens with room for the list and the months, within what the screen shows
// of the area.
TEST_F(Readable, ThePeopleListsOpenWithRoomToRead) {
  QWidget *dati = Open("xafAcomGrid");
  ASSERT_NE(dati, nullptr);
  auto *window = qobject_cast<TfmZunAComGrid *>(dati);
  auto *lista = window->Lista();
  ASSERT_NE(lista, nullptr);
  TZqDBGrid *grid = lista->findChild<TZqDBGrid *>();
  ASSERT_NE(grid, nullptr);
  auto *split = qobject_cast<QSplitter *>(lista->parentWidget());
  ASSERT_NE(split, nullptr);
  auto *page = qobject_cast<QScrollArea *>(window->Pagine()->currentWidget());
  ASSERT_NE(page, nullptr);
  const auto room = [&] {
    return QStringLiteral("%1 righe, elenco %2 di %3, pagina %4 di %5")
        .arg(grid->VisibleRowCount())
        .arg(lista->height())
        .arg(split->height())
        .arg(page->viewport()->height())
        .arg(page->widget()->minimumSizeHint().height());
  };
  const auto readable = [&] {
    return grid->VisibleRowCount() >= 11 && lista->height() >= (split->height() - split->handleWidth()) / 2 &&
           !page->verticalScrollBar()->isVisible();
  };
  WaitUntil(readable);
  EXPECT_TRUE(readable()) << room().toStdString();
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

// "Log operazioni" from the side bar: within the screen, every column in
// view with its caption and its values whole, ten entries at least in view,
// also once restored (asked to open maximised, it came up at 200 x 262 where
// the window manager did not maximise it, and went back to that restored).
TEST_F(Readable, TheLogOpensWithItsColumnsWhole) {
  TLog entry;
  entry.SetActionCode(QStringLiteral("DATA_PAG_IMP"));
  ASSERT_TRUE(entry.Write(QStringLiteral("Data di pagamento variata"), QStringLiteral("Liquidazione 3 di aprile")));
  TZqAttItem *item = Item(QStringLiteral("xafLog"));
  ASSERT_NE(item, nullptr);
  bool seen = false;
  OnModal([&](QWidget *w) {
    auto *log = Expected<TfmMevLog>(w);
    if (!log)
      return;
    seen = true;
    ASSERT_TRUE(WaitActive(log));
    QTableView *grid = log->Frame()->Grid();
    ASSERT_NE(grid->model(), nullptr);
    ASSERT_GT(grid->model()->rowCount(), 0);
    const QRect room = log->screen()->availableGeometry();
    const auto faults = [&] {
      QStringList out;
      if (!room.contains(zqFramedGeometry(*log)))
        out << QStringLiteral("fuori schermo (%1x%2)")
                   .arg(zqFramedGeometry(*log).width())
                   .arg(zqFramedGeometry(*log).height());
      for (int c = 0; c < grid->model()->columnCount(); ++c) {
        if (grid->isColumnHidden(c))
          continue;
        const QString caption = grid->model()->headerData(c, Qt::Horizontal).toString();
        if (grid->columnViewportPosition(c) + grid->columnWidth(c) > grid->viewport()->width())
          out << caption + QStringLiteral(" fuori vista");
        if (grid->columnWidth(c) < std::max(grid->horizontalHeader()->sectionSizeHint(c),
                                            static_cast<QAbstractItemView *>(grid)->sizeHintForColumn(c)))
          out << caption + QStringLiteral(" tagliata");
      }
      if (grid->viewport()->height() < 10 * grid->rowHeight(0))
        out << QStringLiteral("%1 righe in vista").arg(grid->viewport()->height() / grid->rowHeight(0));
      return out;
    };
    WaitUntil([&] { return faults().isEmpty(); });
    EXPECT_EQ(faults().join(QStringLiteral(", ")).toStdString(), "");
    // The same once restored, as a window manager that does not maximise a
    // dialog shows it.
    const bool maximised = log->isMaximized();
    const QSize before = log->size();
    log->showNormal();
    if (maximised)
      WaitUntil([&] { return log->size() != before; });
    WaitUntil([&] { return faults().isEmpty(); });
    EXPECT_EQ(faults().join(QStringLiteral(", ")).toStdString(), "") << "ripristinata";
    for (QPushButton *b : log->findChildren<QPushButton *>())
      if (b->text() == QLatin1String("Chiudi"))
        b->click();
    if (log->isVisible()) {
      ADD_FAILURE() << "\"Chiudi\" non chiude";
      log->close();
    }
  });
  item->Choose();
  EXPECT_TRUE(seen);
  EXPECT_TRUE(m_boxes->Texts().isEmpty()) << m_boxes->Texts().join(QStringLiteral(" | ")).toStdString();
}

// "Datore di lavoro precedente" of BERTOLINI CHIARA's year-end adjustment:
// its caption names her whole in the title bar ("Datore di lavoro precedente
// ( BERTOLINI C…" in a dialog as narrow as its fields), and it stands within
// the screen.
TEST_F(Readable, ACaptionNamesThePersonWhole) {
  TZqClientDataSet person;
  {
    // The person as the windows' headers read her.
    TZqQuery q;
    TZunUtil::LoadSql(QStringLiteral("QRY_ACOM_ANAG"), q);
    q.SetParam(QStringLiteral("IACOMID"), 1000000);
    q.OpenInto(person);
  }
  ASSERT_EQ(person.RecordCount(), 1);
  TZqClientDataSet adjustment;
  for (const char *n : {"FCONGIMPONIBILE_P", "FCONGCUMULO_P", "FCONGADDREG_PAG_P", "FCONGADDCOM_PAG_P",
                        "FCONGADDPRO_PAG_P", "FCONGBONUS66_PAG_P", "FCONGTAGLIO_CUNEO_FISC_PAG_P"})
    adjustment.AddFieldDef(QString::fromLatin1(n), TZqFieldType::Currency);
  for (const char *n : {"ICONGGIORNI_P", "ICONGGIORNI_PART_P"})
    adjustment.AddFieldDef(QString::fromLatin1(n), TZqFieldType::Integer);
  adjustment.CreateDataSet();
  adjustment.Append();
  adjustment.Post();
  QString caption;
  OnModal([&](QWidget *w) {
    auto *dlg = Expected<TfmZunCongDatPrecDlg>(w);
    if (!dlg)
      return;
    caption = dlg->windowTitle();
    ASSERT_TRUE(WaitActive(dlg));
    EXPECT_GE(dlg->width(), TfmZqDialog::CaptionWidth(*dlg)) << dlg->width();
    EXPECT_TRUE(dlg->screen()->availableGeometry().contains(zqFramedGeometry(*dlg)));
    dlg->OkButton()->click();
    if (dlg->isVisible()) {
      ADD_FAILURE() << "OK non chiude";
      dlg->reject();
    }
  });
  TfmZunCongDatPrec::Execute(adjustment, &person);
  EXPECT_EQ(caption, QStringLiteral("Datore di lavoro precedente ( BERTOLINI CHIARA )"));
}

// The "Stampe" page of the side bar as a 1,024-wide screen shows it: every
// print's title whole in the bar, none cut at its right edge nor left for a
// sideways scroll, and the windows keep most of the screen.
TEST_F(Readable, ThePrintTitlesAreWholeInTheSideBar) {
  TZqSideBar *bar = fmzunMain->SideBar();
  TZqRptTree *tree = dmzunAttivazioni->ReportTree();
  ASSERT_NE(tree, nullptr);
  // The layouts the build packs, read again as "Aggiorna report" does.
  ASSERT_GT(fmzunMain->ReportModule()->ImportReports(QStringLiteral(PAVENO_BINARY_DIR "/etc/zun/zun_Report.xml"), true),
            0);
  fmzunMain->Action(QStringLiteral("acAggReport"))->trigger();
  bar->SetActivePage(bar->PageIndex(QStringLiteral("xpgReport")));
  ASSERT_TRUE(WaitUntil([&] { return tree->isVisible(); }));
  QCoreApplication::processEvents();
  ASSERT_GT(tree->topLevelItemCount(), 0);
  QStringList cut;
  int titles = 0;
  for (QTreeWidgetItemIterator it(tree); *it; ++it) {
    ++titles;
    const QRect r = tree->visualItemRect(*it);
    if (r.left() + tree->fontMetrics().horizontalAdvance((*it)->text(0)) > tree->viewport()->width())
      cut << (*it)->text(0);
  }
  EXPECT_GT(titles, 5);
  EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral(" | ")).toStdString();
  EXPECT_EQ(tree->horizontalScrollBar()->maximum(), 0);
  EXPECT_LE(fmzunMain->SideBarDock()->width(), fmzunMain->width() / 2);
}

} // namespace
