#pragma once
// Fixtures of the tests that start the program: the program started as the office
// starts it (its modules, the login on a copy of the template database, the
// demo school's year), the procedure runner beside it, and helpers that answer
// the modal windows a command opens.

#include "AppTest.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <ostream>

#include "QStringPrinter.h"

class QWidget;
class TZqAttItem;

// The program up and ready, on the demo school's 2025.
class ZunTest : public AppRootTest {
protected:
  void SetUp() override;
  void TearDown() override;
  // Starts the program; false when it did not get ready.
  bool Start();
  // The installation's procedure runner, the one the build made.
  void InstallTarnix();
  // Writes a procedure file of the reference folder's "Tarnix/".
  void WriteProcedure(const QString &name, const QByteArray &statements);
  TZqAttItem *Item(const QString &name) const;
};

// ZunTest with the program started in SetUp: the tests begin at the main window.
class ZunStartedTest : public ZunTest {
protected:
  void SetUp() override;
};

namespace paveno::test {
// The program's application set up and its modules created, the main window
// not shown yet.
void CreateProgram();
// The program's modules freed and the parameter dialog's stand-in dropped.
void FreeProgram();
// Runs `answer` on the next modal window that opens (the test goes on when it
// closes it); the window is found by polling, so it may open inside the call
// that follows. A modal window already open when the seam is set is not that
// window while it stays open; one opening over it or under it is, and so is
// the same window closed and shown again.
void OnModal(std::function<void(QWidget *)> answer);
// Forgets the answers still waiting for their window: a test that ended before
// its window opened must not answer the next test's window with its own.
void ForgetModalAnswers();
// The number of modal windows OnModal answered.
int ModalAnswered();
} // namespace paveno::test
