#pragma once
// The program on a display: started as the office starts it, its main window
// activated by the window manager, with its own message boxes.

#include "DisplaySupport.h"
#include "ZunTest.h"

#include <QWidget>
#include <memory>

class TfrZunRegsStorico;
class TfmZunVarFond;

// The program started on a display, its main window activated by the window
// manager, with its own message boxes.
class DisplayTest : public ZunTest {
protected:
  void SetUp() override;
  void TearDown() override;
  // The registration overview of a person on a type's month, as the office selects it.
  static std::unique_ptr<TfrZunRegsStorico> Overview(int acom, int cot, int month);
  // The modal window that opened, when it is of the class the test expects;
  // any other is a failure and is closed.
  template <class W> static W *Expected(QWidget *opened) {
    auto *window = qobject_cast<W *>(opened);
    if (!window) {
      ADD_FAILURE() << opened->metaObject()->className();
      opened->close();
    }
    return window;
  }
  // Shown as the program shows its modal windows, active.
  static void ShowModal(QWidget *w);
  // A new salary variation ("Stipendio", type 10001) of May for BERTOLINI
  // CHIARA, shown active as the office opens it; May has its salary amounts.
  static void ShowNewMaySalary(TfmZunVarFond &variation);
  // Ctrl+Return saves it, as the office does, and "Orari/Riduzioni" is then
  // at hand. Saving opens no window: one that opened all the same is closed
  // and told.
  void SaveSalaryByKeys(TfmZunVarFond &variation);
  // The demo's March FIS (type 101) of one person registered as the office
  // registers it: the payslip run.
  void RegisterMarchFis(int acom);
  // The demo's March salary (type 10001) of one person, by the payslip run.
  void RegisterMarchSalary(int acom);
  std::unique_ptr<paveno::test::OwnBoxes> m_boxes;

private:
  void registerMarch(int kind, int cot, int acom);
};
