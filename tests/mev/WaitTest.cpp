#include "MevCExcept.h"
#include "MevUErrorBox.h"
#include "ZqWait.h"
#include "ZqWaitWindow.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

TEST(WaitWindow, ShowsProgressAndStopsWithTheUserAbort) {
  mevInstallUserAbort();
  TfmZqWait w;
  zqSetWait(&w);
  fmZqWait()->SetTitolo(QStringLiteral("Cedolini"));
  fmZqWait()->SetOperazione(QStringLiteral("Calcolo in corso"));
  fmZqWait()->InitProgressBar(10);
  fmZqWait()->StepProgressBar();
  fmZqWait()->StepProgressBar();
  EXPECT_EQ(fmZqWait()->OperationText(), QStringLiteral("Calcolo in corso (2 su 10)"));
  EXPECT_EQ(w.findChild<QLabel *>()->text(), QStringLiteral("Calcolo in corso (2 su 10)"));

  fmZqWait()->RequestStop();
  try {
    fmZqWait()->StepProgressBar();
    FAIL() << "the stop was not raised";
  } catch (const EMevUserAbort &) {
    EXPECT_EQ(TMevErrorBox::Text(std::current_exception()), QStringLiteral("Operazione interrotta dall'utente."));
  }
  zqSetWait(nullptr);
}

} // namespace
