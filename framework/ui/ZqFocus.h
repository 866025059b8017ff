#pragma once
// Where the office's typing goes when a window, a dialog or a row of controls
// is entered: the first control, in the order Tab walks them, that takes what
// is typed.

#include <functional>

class QTabWidget;
class QWidget;
class TZqDataSource;

// Whether the control takes typing now: shown, enabled, reached by Tab, not
// read-only, and not a push or tool button (a field, not a command).
bool zqTakesTyping(const QWidget *w);
// The first control inside `container` that takes typing, in Tab order;
// nullptr when there is none.
QWidget *zqFirstField(QWidget *container);

// A record inserted through `source` (by a button, the menu or a key) is
// typed on `detail`, a page of `pages`: the page comes forward and its first
// control that takes typing gets the focus, so that what the office types
// next fills the new record from its first field. Not while `when` says no
// (a grid that takes the typing itself), nor in a window the office is not
// in; a control of the page that the code inserting the record chose stands.
void zqFocusNewRecords(TZqDataSource *source, QTabWidget *pages, QWidget *detail, std::function<bool()> when = {});
