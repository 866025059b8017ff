#pragma once
// Where the office's typing goes when a window, a dialog or a row of controls
// is entered: the first control, in the order Tab walks them, that takes what
// is typed.

class QWidget;

// Whether the control takes typing now: shown, enabled, reached by Tab, not
// read-only, and not a push or tool button (a field, not a command).
bool zqTakesTyping(const QWidget *w);
// The first control inside `container` that takes typing, in Tab order;
// nullptr when there is none.
QWidget *zqFirstField(QWidget *container);
