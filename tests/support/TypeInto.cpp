#include "TypeInto.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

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

} // namespace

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
    QTest::keyClicks(editor, text);
  } else {
    QTest::keyClicks(&grid, text.left(1));
    editor = openEditor(grid);
    if (!editor)
      return QString();
    QTest::keyClicks(editor, text.mid(1));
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
  QTest::keyClicks(&control, text);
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
