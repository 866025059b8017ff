#pragma once
// The hourglass while a long job runs in the user-interface thread; restored on
// every path when the scope ends. Harmless without a window system.

#include <QApplication>

class TZqWaitCursor {
public:
  TZqWaitCursor() {
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
      QApplication::setOverrideCursor(Qt::WaitCursor);
  }
  ~TZqWaitCursor() {
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
      QApplication::restoreOverrideCursor();
  }
  TZqWaitCursor(const TZqWaitCursor &) = delete;
  TZqWaitCursor &operator=(const TZqWaitCursor &) = delete;
};
