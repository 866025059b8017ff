#pragma once
// The check of a value when the office leaves its control (Tab, a click on
// another control). A refused value gets one message, and the focus goes back
// to the control so that the office corrects it there.
//
// Only the office leaving a control is a reason to check it: the focus taken
// by the message box itself, or by another window or a popup, is not, and
// while one check's message is shown and its control is focused again no other
// check runs. Without that, two controls that refuse each other (a period's
// "Dal" after its "al") would hand the focus back and forth, one message box
// after another, with no way out.

#include <QObject>
#include <QPointer>
#include <exception>
#include <functional>

class QWidget;

class TZqExitCheck : public QObject {
  Q_OBJECT
public:
  // The message that refuses the value of `control`, empty when accepted. It
  // may also raise: the exception's message is shown the same way.
  using Check = std::function<QString(QWidget *control)>;

  TZqExitCheck(QObject *parent, Check check);
  void Watch(QWidget *control);
  // True while a check's message is shown or its control focused again.
  static bool Busy();
  // Whether the focus left a control because the office moved it (Tab, a
  // click, a shortcut), not because a box, a popup or another window took it.
  static bool OfficeLeft(Qt::FocusReason reason);
  // The refusal of the value of `control`: the focus back on it, then the
  // message, once; no other check runs meanwhile.
  static void Refuse(QWidget *control, const std::exception_ptr &error);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  Check m_check;
};
