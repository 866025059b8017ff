// The main of every test program: an offscreen application object, so that
// widget tests run without a display.
#include "PavenoTest.h"
#include "ZqEngine.h"
#include "ZqPaths.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdio>
#include <sys/stat.h>

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  // A server run without a server (a developer's machine): skipped, exit code
  // 77 as CTest is told; make.sh starts one, so the run there never skips.
  if (paveno::test::ServerRun() && !paveno::test::ServerConfigured()) {
    std::fputs("Nessun server Firebird di prova (PAVENO_TEST_SERVER): prove su server saltate.\n", stderr);
    return 77;
  }
  // The tests of windows on a display (focus, activation, modal boxes) need an
  // X server with a window manager: without one they are skipped.
  if (!qgetenv("PAVENO_TEST_DISPLAY").isEmpty() && qgetenv("DISPLAY").isEmpty()) {
    std::fputs("Nessun display X (DISPLAY): prove delle finestre su display saltate.\n", stderr);
    return 77;
  }
  // The session's usual mask lets every user read new files; the programs
  // keep theirs private whatever it is, and so do the tests that check it.
  ::umask(022);
  zqKeepNewFilesPrivate();
  QApplication app(argc, argv);
  // As every program does at start: the engine shares the files among the test
  // and the programs it starts, with the build's own lock folder (the
  // installation roots that tests make come and go).
  // Some tests kill a program at work on the test's archive (SIGKILL, in the
  // middle of a transaction) and then look at what it left. The engine finds a
  // dead program's locks only when a lock request has waited its deadlock
  // timeout, ten seconds by default; the test runs' engine scans after one
  // second instead: the dead owner is found the same way, sooner. Every test
  // program asks for the same settings, and the programs they start inherit them.
  zqPrepareEmbeddedEngine(QByteArrayLiteral("DeadlockTimeout = 1\n"));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
