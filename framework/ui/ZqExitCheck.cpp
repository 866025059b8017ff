#include "ZqExitCheck.h"
#include "ZqApplication.h"
#include "ZqExceptions.h"

#include <QFocusEvent>
#include <QWidget>

namespace {
bool s_busy = false;

struct BusyScope {
  BusyScope() { s_busy = true; }
  ~BusyScope() { s_busy = false; }
};
} // namespace

TZqExitCheck::TZqExitCheck(QObject *parent, Check check) : QObject(parent), m_check(std::move(check)) {}

void TZqExitCheck::Watch(QWidget *control) {
  control->installEventFilter(this);
}

bool TZqExitCheck::Busy() {
  return s_busy;
}

bool TZqExitCheck::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() != QEvent::FocusOut || s_busy || !m_check)
    return QObject::eventFilter(watched, event);
  const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
  if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || reason == Qt::NoFocusReason)
    return QObject::eventFilter(watched, event);
  auto *control = qobject_cast<QWidget *>(watched);
  // A control with the focus again was not left: another check of it refused
  // already, and one box is enough.
  if (!control || !control->isVisible() || !control->isEnabled() || control->hasFocus())
    return QObject::eventFilter(watched, event);
  std::exception_ptr error;
  try {
    const QString message = m_check(control);
    if (!message.isEmpty())
      error = std::make_exception_ptr(EZqWarning(message));
  } catch (...) {
    error = std::current_exception();
  }
  if (error)
    Refuse(control, error);
  return QObject::eventFilter(watched, event);
}

bool TZqExitCheck::OfficeLeft(Qt::FocusReason reason) {
  return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::MouseFocusReason ||
         reason == Qt::ShortcutFocusReason;
}

void TZqExitCheck::Refuse(QWidget *control, const std::exception_ptr &error) {
  BusyScope busy;
  QPointer<QWidget> guard(control);
  // Back to the refused control first: the control the office went to never
  // gets the focus, so it has nothing to check when the message closes.
  control->setFocus(Qt::OtherFocusReason);
  zqShowException(error);
  if (guard && guard->isVisible())
    guard->setFocus(Qt::OtherFocusReason);
}
