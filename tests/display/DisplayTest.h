#pragma once
// The program on a display: started as the office starts it, its main window
// activated by the window manager, with its own message boxes.

#include "DisplaySupport.h"
#include "ZunTest.h"

#include <memory>

// The program started on a display, its main window activated by the window
// manager, with its own message boxes.
class DisplayTest : public ZunTest {
protected:
  void SetUp() override;
  void TearDown() override;
  std::unique_ptr<paveno::test::OwnBoxes> m_boxes;
};
