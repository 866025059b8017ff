#pragma once
// The main window's menu bar on as many rows as its width needs.
//
// The desktop platform the program was made for wraps a window's menu bar
// onto a second row when the window is too narrow for it; Qt's QMenuBar keeps
// one row and hides what does not fit behind a "»" button. The program has
// thirteen menus whose captions do not fit the office's 1,024 pixels, and the
// office must see every one of them.
//
// The menus live in a hidden QMenuBar, the model: whoever adds, inserts, finds
// or removes a menu does it there, as on any menu bar. TZqMenuRows is the
// window's visible menu bar; it shows the model's menus, in their order, on
// rows of ordinary menu bars (one QMenuBar per row, each with the same actions
// as the model), as many as the width needs, and flows them again when the
// window is resized or a menu comes or goes. The keyboard works across the
// rows as on one bar: Alt alone or F10 highlights the first menu, Left and
// Right pass from the end of a row to the start of the next and back (also
// with a menu open), Alt+mnemonic opens a menu whatever its row. The pointer
// passing from an open menu onto a menu of another row opens that one.

#include <QList>
#include <QMenuBar>

class QMouseEvent;
class TZqMenuRow;

class TZqMenuRows : public QMenuBar {
  Q_OBJECT
public:
  // model: the bar that holds the menus; it is kept hidden.
  TZqMenuRows(QMenuBar *model, QWidget *parent);

  QMenuBar *Model() const { return m_model; }
  // The rows in use, top first.
  QList<QMenuBar *> Rows() const;
  // The row that shows a menu (its menu action), null when none does.
  QMenuBar *RowOf(const QAction *menu) const;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  // ---- used by the rows
  // The keyboard passes from a row to the next (step +1) or the previous
  // (step -1): onto the first or the last menu there, opened when open was.
  void Step(TZqMenuRow *from, int step, bool open);
  // A mnemonic typed in a row that has no menu for it: the row that has one
  // takes it. True when one did.
  bool MnemonicElsewhere(TZqMenuRow *from, const QString &text);
  // Whether another row than this one has a menu highlighted or open.
  bool OtherRowActive(const TZqMenuRow *row) const;
  bool IsFirstRow(const TZqMenuRow *row) const;
  // F10: the first menu highlighted, or the highlight let go when there is one.
  void ToggleKeyboard();

protected:
  bool event(QEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

private:
  // The model's visible menus split into rows that fit width.
  QList<QList<QAction *>> split(int width) const;
  // The width the rows have: the bar's less the corner widgets (the buttons of
  // a maximised child window).
  int rowsWidth(int width) const;
  // A corner widget in view, null when none.
  const QWidget *shownCorner(Qt::Corner corner) const;
  int rowHeight() const;
  bool pointerToOtherRow(QMenu *menu, const QMouseEvent *event);
  void scheduleLayout();
  void layoutRows();

  QMenuBar *m_model;
  QList<TZqMenuRow *> m_rows;
  // Rows in use (the others are hidden and empty).
  int m_used = 0;
  bool m_pending = false;
};
