#include "TypeInto.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <QTextEdit>

#include <algorithm>

namespace paveno::test {

namespace {

// The editor the view opened: a visible child of its viewport.
QWidget *openEditor(QTableView &grid) {
  if (QWidget *focus = QApplication::focusWidget(); focus && focus != &grid && grid.isAncestorOf(focus))
    return focus;
  for (QWidget *w : grid.viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
    if (w->isVisible() && !qobject_cast<QAbstractItemView *>(w))
      return w;
  return nullptr;
}

// Keys typed one by one before the rest of a long text arrives in one event.
constexpr qsizetype kKeysOneByOne = 64;

// Only the text controls take a key event's whole text at once.
bool takesTextAtOnce(const QWidget &target) {
  return qobject_cast<const QLineEdit *>(&target) || qobject_cast<const QTextEdit *>(&target) ||
         qobject_cast<const QPlainTextEdit *>(&target);
}

} // namespace

void TypeKeys(QWidget &target, const QString &text) {
  const QString rest = text.mid(kKeysOneByOne);
  const bool printable = std::all_of(rest.cbegin(), rest.cend(), [](QChar c) { return c.isPrint(); });
  if (rest.isEmpty() || !printable || !takesTextAtOnce(target)) {
    QTest::keyClicks(&target, text);
    return;
  }
  QTest::keyClicks(&target, text.left(kKeysOneByOne));
  QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, rest);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, rest);
  QApplication::sendEvent(&target, &press);
  QApplication::sendEvent(&target, &release);
}

QString TypeInCell(QTableView &grid, int row, int column, const QString &text) {
  grid.setFocus();
  const QModelIndex target = grid.model()->index(row, column);
  // Moving to another cell closes an editor left open elsewhere.
  if (grid.currentIndex() != target)
    grid.setCurrentIndex(target);
  QWidget *editor = openEditor(grid);
  if (editor) {
    if (auto *edit = qobject_cast<QLineEdit *>(editor))
      edit->selectAll();
    else if (auto *spin = qobject_cast<QAbstractSpinBox *>(editor))
      spin->selectAll();
    TypeKeys(*editor, text);
  } else {
    QTest::keyClicks(&grid, text.left(1));
    editor = openEditor(grid);
    if (!editor)
      return QString();
    TypeKeys(*editor, text.mid(1));
  }
  const QString kind = QString::fromLatin1(editor->metaObject()->className());
  // Enter confirms the cell and opens no other (Tab would open the next one's editor).
  QTest::keyClick(editor, Qt::Key_Return);
  // The view takes what was typed, and closes the editor, from its event queue;
  // a refused value is said once the editor is closed, from the queue again.
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  return kind;
}

QString PasteInCell(QTableView &grid, int row, int column, const QString &text) {
  grid.setFocus();
  const QModelIndex target = grid.model()->index(row, column);
  if (grid.currentIndex() != target)
    grid.setCurrentIndex(target);
  QWidget *editor = openEditor(grid);
  if (!editor) {
    grid.edit(target);
    editor = openEditor(grid);
  }
  if (!editor)
    return QString();
  QGuiApplication::clipboard()->setText(text);
  if (auto *edit = qobject_cast<QLineEdit *>(editor))
    edit->selectAll();
  QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
  const QString kind = QString::fromLatin1(editor->metaObject()->className());
  QTest::keyClick(editor, Qt::Key_Return);
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  return kind;
}

void TypeInto(QWidget &control, const QString &text) {
  control.setFocus();
  if (auto *edit = qobject_cast<QLineEdit *>(&control))
    edit->selectAll();
  TypeKeys(control, text);
  QTest::keyClick(&control, Qt::Key_Tab);
}

void PasteInto(QWidget &control, const QString &text) {
  QGuiApplication::clipboard()->setText(text);
  control.setFocus();
  if (auto *edit = qobject_cast<QLineEdit *>(&control))
    edit->selectAll();
  QTest::keyClick(&control, Qt::Key_V, Qt::ControlModifier);
  QTest::keyClick(&control, Qt::Key_Tab);
}

} // namespace paveno::test
