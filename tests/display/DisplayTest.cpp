#include "DisplayTest.h"
#include "zunFMain.h"

void DisplayTest::SetUp() {
  ZunTest::SetUp();
  if (HasFatalFailure())
    return;
  m_boxes = std::make_unique<paveno::test::OwnBoxes>();
  ASSERT_TRUE(Start());
  fmzunMain->activateWindow();
  ASSERT_TRUE(paveno::test::WaitActive(fmzunMain));
}

void DisplayTest::TearDown() {
  m_boxes.reset();
  ZunTest::TearDown();
}
