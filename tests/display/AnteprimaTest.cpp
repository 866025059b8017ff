// The print preview as the office sees it: the window manager gives the window
// its size after it was built, and the first page shows from its top, the
// report's title in sight.
#include "DisplayTest.h"
#include "ZqRptPage.h"
#include "ZqRptPreview.h"
#include "zunFMain.h"

#include <QElapsedTimer>

using namespace paveno::test;

namespace {

// A report of three pages, each with its title at the top of the paper.
TZqRptMemorySink TrePagine() {
  TZqRptMemorySink document;
  TZqRptDocInfo info;
  info.title = QStringLiteral("Prospetto IRAP");
  info.fonts << QFont();
  document.Begin(info);
  for (int n = 1; n <= 3; ++n) {
    TZqRptPage page;
    TZqRptPrim title;
    title.kind = TZqRptPrim::Text;
    title.font = 0;
    title.rect = QRectF(10, 10, 190, 8);
    title.text = QStringLiteral("Prospetto IRAP - pagina %1").arg(n);
    page.Prims << title;
    document.AddPage(page);
  }
  document.End();
  return document;
}

TEST_F(DisplayTest, APreviewOpensOnTheTopOfTheFirstPage) {
  const TZqRptMemorySink document = TrePagine();
  TfmZqRptPreview preview(document, fmzunMain);
  ShowModal(&preview);
  // As the window manager does with a window that asks for the whole screen.
  preview.showMaximized();
  // What the window manager and the view do once the window is shown.
  QElapsedTimer shown;
  shown.start();
  WaitUntil([&] { return shown.elapsed() > 1000; });
  EXPECT_TRUE(preview.ShowsTopOfFirstPage());
  EXPECT_EQ(preview.PageCount(), 3);
  preview.close();
}

} // namespace
