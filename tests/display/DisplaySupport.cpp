#include "DisplaySupport.h"
#include "ZqApplication.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <cstdio>
#include <cstdlib>

namespace paveno::test {

namespace {
// More boxes than any one refusal or question shows in a test: a loop.
constexpr int kBoxLoop = 8;
} // namespace

OwnBoxes::OwnBoxes(int key) : m_was(zqSetMessageHandler(nullptr)), m_key(key) {
  zqInstallWidgetMessageHandler();
  m_timer.setInterval(10);
  connect(&m_timer, &QTimer::timeout, this, &OwnBoxes::poll);
  m_timer.start();
}

OwnBoxes::~OwnBoxes() {
  zqSetMessageHandler(std::move(m_was));
}

void OwnBoxes::poll() {
  QWidget *box = QApplication::activeModalWidget();
  auto *message = qobject_cast<QMessageBox *>(box);
  auto *listText = box ? box->findChild<QLabel *>(QStringLiteral("zqMessageText")) : nullptr;
  // A box is marked once answered: the next box may be built at the same address.
  if (!box || !box->isVisible() || box->property("zqAnswered").toBool() || !box->isActiveWindow())
    return;
  if (!message && !listText) {
    if (CloseOtherModals) {
      box->setProperty("zqAnswered", true);
      m_others << QString::fromLatin1(box->metaObject()->className());
      m_otherCaptions << box->windowTitle();
      m_otherOwnWindows << (box->isWindow() && box->windowType() != Qt::SubWindow);
      box->close();
    }
    return;
  }
  box->setProperty("zqAnswered", true);
  m_texts << (message ? message->text() : listText->text());
  if (m_texts.size() >= kBoxLoop) {
    std::fprintf(stderr, "Un messaggio dopo l'altro, senza fine (%d volte): \"%s\"\n", int(m_texts.size()),
                 qPrintable(m_texts.last()));
    std::_Exit(1);
  }
  if (Inspect)
    Inspect(box);
  QPointer<QWidget> guard(box);
  QWidget *focus = QApplication::focusWidget();
  QTest::keyClick(focus && box->isAncestorOf(focus) ? focus : box, Qt::Key(m_key));
  // Return on a box whose focus is on no button: Escape, which answers a box of OK alone.
  if (guard && guard->isVisible() && m_key == Qt::Key_Return)
    QTest::keyClick(guard, Qt::Key_Escape);
}

bool WaitActive(QWidget *window) {
  return QTest::qWaitForWindowActive(window, 10000);
}

bool WaitUntil(const std::function<bool()> &condition) {
  return QTest::qWaitFor(condition, 10000);
}

void TypeIntoFocus(const QString &text) {
  for (const QChar c : text) {
    QWidget *focus = QApplication::focusWidget();
    if (!focus)
      return;
    QTest::keyClicks(focus, QString(c));
  }
}

void KeyIntoFocus(int key, Qt::KeyboardModifiers modifiers) {
  if (QWidget *focus = QApplication::focusWidget())
    QTest::keyClick(focus, Qt::Key(key), modifiers);
}

bool ClickCommand(QToolBar &bar, QAction &command) {
  QWidget *button = bar.widgetForAction(&command);
  if (!button || !WaitUntil([&] { return command.isEnabled(); }))
    return false;
  if (button->isVisible()) {
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
  }
  auto *more = bar.findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"));
  if (!more || !more->isVisible())
    return false;
  // The menu of "»" runs its own loop inside the click: the command is
  // chosen in it from a timer, and whatever the command opens runs inside
  // that choice.
  bool clicked = false;
  QTimer poll;
  poll.setInterval(20);
  QDeadlineTimer deadline(10000);
  QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (!menu) {
      if (deadline.hasExpired())
        poll.stop();
      return;
    }
    poll.stop();
    const QRect where = menu->actionGeometry(&command);
    if (!menu->actions().contains(&command) || where.isEmpty()) {
      menu->close();
      return;
    }
    clicked = true;
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, where.center());
  });
  poll.start();
  QTest::mouseClick(more, Qt::LeftButton);
  WaitUntil([&] { return !poll.isActive(); });
  poll.stop();
  return clicked;
}

} // namespace paveno::test
