#pragma once
// The program on a display: started as the office starts it, its main window
// activated by the window manager, with its own message boxes.

#include "DisplaySupport.h"
#include "ZunTest.h"

#include <memory>

class TfrZunRegsStorico;

// The program started on a display, its main window activated by the window
// manager, with its own message boxes.
class DisplayTest : public ZunTest {
protected:
  void SetUp() override;
  void TearDown() override;
  // The registration overview of a person on a type's month, as the office selects it.
  static std::unique_ptr<TfrZunRegsStorico> Overview(int acom, int cot, int month);
  // The demo's March FIS (type 101) of one person registered as the office
  // registers it: the payslip run.
  void RegisterMarchFis(int acom);
  std::unique_ptr<paveno::test::OwnBoxes> m_boxes;
};
