#pragma once
// Windows on a real display, as a person at a desk meets them: an X server with
// a window manager, real focus and activation, the program's own message boxes.
// Keys are typed into the focused widget; every wait is for something the
// window manager or the program does, never for a time.

#include "ZqMessages.h"

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

class QAction;
class QToolBar;
class QWidget;

namespace paveno::test {

// The program's own message boxes while it lives (not the test's scripted
// answers), a long message's box with its list of lines too. Each box shown
// is recorded and, once the window manager has made it the active window, answered with a key typed on it (Return: its
// default button). A box that comes back again and again is a box loop: the test program ends there, failed, since the
// loop would never let it go on.
class OwnBoxes : public QObject {
public:
  explicit OwnBoxes(int key = Qt::Key_Return);
  ~OwnBoxes() override;
  const QStringList &Texts() const { return m_texts; }
  // The boxes answered so far forgotten, for the next case of a table.
  void Forget() { m_texts.clear(); }
  void SetKey(int key) { m_key = key; }
  // Looks at each box before it is answered.
  std::function<void(QWidget *box)> Inspect;
  // Other modal windows are left alone, unless they are to be closed as they
  // open: then their class names are recorded.
  bool CloseOtherModals = false;
  const QStringList &OtherModals() const { return m_others; }
  // Their captions, and whether each was a window of its own (not a child of another).
  const QStringList &OtherCaptions() const { return m_otherCaptions; }
  const QList<bool> &OtherOwnWindows() const { return m_otherOwnWindows; }

private:
  void poll();
  TZqMessageHandler m_was;
  QTimer m_timer;
  QStringList m_texts;
  QStringList m_others;
  QStringList m_otherCaptions;
  QList<bool> m_otherOwnWindows;
  int m_key;
};

// Waits until the window manager has made `window` the active window.
bool WaitActive(QWidget *window);
// Processes events until the condition holds (what the window manager or the
// program does next), ten seconds at most; whether it held.
bool WaitUntil(const std::function<bool()> &condition);
// Types the text into the widget that has the focus, key by key.
void TypeIntoFocus(const QString &text);
// A key typed into the widget that has the focus.
void KeyIntoFocus(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Clicks a command of a tool bar as the office does: its button, or, when the
// bar has no room for it, the bar's "»" and the command in the menu that
// drops (a menu that does not offer it is closed). Whether it was clicked.
bool ClickCommand(QToolBar &bar, QAction &command);

} // namespace paveno::test
