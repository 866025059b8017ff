#pragma once
// Typing into windows as the office does: keys into a control and Tab to leave
// it; a cell of a grid opened by its first key and confirmed with Enter.

#include <QString>

class QTableView;
class QWidget;

namespace paveno::test {

// Makes the cell of `field`'s column current in the row, types the text (the first
// key opens the cell's editor, the others go into it) and confirms it with Enter.
// The editor's class name ("QLineEdit", "QComboBox", ...), empty when no editor opened.
QString TypeInCell(QTableView &grid, int row, int column, const QString &text);
// The same with the text pasted from the clipboard (Ctrl+V) into the cell's
// editor, as text copied from another program arrives, control characters and all.
QString PasteInCell(QTableView &grid, int row, int column, const QString &text);
// Types the text into the widget with key events, as QTest::keyClicks does. A long
// run of printable characters arrives after the first keys as one key event with
// the rest of the text (as an input method delivers it): a line edit lays out its
// whole text again after every key, so ten thousand single keys would take
// minutes under the sanitizers and test nothing more.
void TypeKeys(QWidget &target, const QString &text);
// Selects what a control holds, types the text over it and leaves it with Tab.
void TypeInto(QWidget &control, const QString &text);
// Selects what a control holds, pastes the text over it (Ctrl+V) and leaves it with Tab.
void PasteInto(QWidget &control, const QString &text);

} // namespace paveno::test
