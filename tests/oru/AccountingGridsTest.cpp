// The accounting windows as the office first sees them on the demo school:
// every grid shows its own columns by caption from the first paint, never the
// table's inner columns (ids, deletion and lock marks).
#include "AbiFBan.h"
#include "AbiMBan.h"
#include "AbiUBan.h"
#include "AppTest.h"
#include "OruFModPag.h"
#include "OruFTabMovIstCassiere.h"
#include "OruFVproVoci.h"
#include "OruFWFiltro.h"
#include "OruMPag.h"
#include "OruMTabMovQuery.h"
#include "OruMVproDBQuery.h"
#include "OruUTabMov.h"
#include "OruUUtil.h"
#include "OruUVpro.h"
#include "ZqDBGrid.h"
#include "ZqDataSet.h"
#include "ZqFrame.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QToolBar>
#include <functional>
#include <memory>

namespace accounting_grids_test {

namespace {

class AccountingGridsTest : public AppDemoYearTest {
protected:
  void SetUp() override {
    AppDemoYearTest::SetUp();
    if (HasFatalFailure())
      return;
    OruUUtil::AnnoEsercizio = 2025;
    OruUUtil::IstitutoCorrente = 1000000;
    OruUUtil::UsaDateIstituto = false;
    OruUUtil::DirittiUtente = 0xFFFF;
    OruFWFiltro::FlussoCorrente = 2;
    OruFWFiltro::TipoTotaleCorrente = 1;
  }
  void TearDown() override {
    FreeVproDBQuery();
    FreeTabMovQuery();
    FreeDataModuleAbi();
    AppDemoYearTest::TearDown();
  }
  // The captions of every grid the window shows, grid by grid, each sorted (the
  // columns follow the fields of the window's query).
  static QStringList Shown(QWidget &window) {
    window.resize(1000, 700);
    window.show();
    QApplication::processEvents();
    // A picture of the window for the record of a run, when PAVENO_SCREENSHOTS names a folder.
    if (const QString dir = qEnvironmentVariable("PAVENO_SCREENSHOTS"); !dir.isEmpty())
      window.grab().save(QDir(dir).filePath(window.objectName() + QStringLiteral(".png")));
    QStringList out;
    for (TZqDBGrid *grid : window.findChildren<TZqDBGrid *>()) {
      if (!grid->model() || !grid->isVisibleTo(&window))
        continue;
      QStringList captions;
      for (int c = 0; c < grid->model()->columnCount(); ++c)
        captions << grid->model()->headerData(c, Qt::Horizontal).toString();
      captions.sort();
      out << captions.join(QLatin1Char(','));
    }
    return out;
  }
};

TEST_F(AccountingGridsTest, EachWindowShowsItsColumnsByCaption) {
  struct Case {
    const char *title;
    std::function<QWidget *()> open;
    QStringList grid; // the captions of the window's main grid
  };
  const QList<Case> cases = {
      {"Banche", [] { return new TfmBanche; }, {"Abi", "Banca", "Data inizio attività", "Stato", "Categoria"}},
      {"Categorie bancarie", [] { return new TfmCatBancarie; }, {"Codice", "Descrizione"}},
      {"Voci", [] { return new TfmVoci; }, {"Codice", "Descrizione", "Aggregato", "Competenza", "Residui"}},
      {"Ist. Cassiere", [] { return new TfmIstCassiere; }, {}},
      {"Modalità di pagamento",
       [] { return new TfmModPagamento; },
       {"Codice", "Descrizione", "Riscossione", "Pagamento"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.title);
    std::unique_ptr<QWidget> window(c.open());
    const QStringList shown = Shown(*window);
    ASSERT_FALSE(shown.isEmpty());
    if (!c.grid.isEmpty()) {
      QStringList expected = c.grid;
      expected.sort();
      EXPECT_TRUE(shown.contains(expected.join(QLatin1Char(',')))) << shown.join(QStringLiteral(" | ")).toStdString();
    }
    // One tool bar per frame: each data action once.
    for (TfrZqBase *frame : window->findChildren<TfrZqBase *>()) {
      QStringList texts;
      for (QAction *a : frame->ToolBar()->actions())
        texts << a->text();
      EXPECT_LE(texts.count(QStringLiteral("&Primo")), 1) << frame->objectName().toStdString();
    }
    for (const QString &grid : shown)
      for (const QString &caption : grid.split(QLatin1Char(','))) {
        // A caption in capitals with no space is a table's column name.
        EXPECT_FALSE(caption.size() > 3 && caption == caption.toUpper() && !caption.contains(QLatin1Char(' ')) &&
                     !caption.contains(QLatin1Char('.')))
            << caption.toStdString() << " in " << grid.toStdString();
        EXPECT_FALSE(caption.isEmpty()) << grid.toStdString();
      }
  }
}

} // namespace

} // namespace accounting_grids_test
