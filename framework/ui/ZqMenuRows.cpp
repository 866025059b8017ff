#include "ZqMenuRows.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionMenuItem>
#include <algorithm>

namespace {
// The letter a caption's "&" marks, as QMenuBar reads it.
QChar mnemonicOf(const QString &caption) {
  const int amp = caption.indexOf(QLatin1Char('&'));
  return amp >= 0 && amp + 1 < caption.size() ? caption.at(amp + 1).toUpper() : QChar();
}

// Element by element: Qt's own comparison hands memcmp a null pointer for an
// empty list.
bool sameActions(const QList<QAction *> &a, const QList<QAction *> &b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

bool isAltAlone(const QEvent *event) {
  const auto *key = static_cast<const QKeyEvent *>(event);
  return key->key() == Qt::Key_Alt || key->key() == Qt::Key_Meta;
}
} // namespace

// One row of the bar: an ordinary QMenuBar with some of the model's menus.
// Qt's own keyboard handling of a bar runs here, row by row; what a row does
// not know (the rows before and after it) it asks the owner.
class TZqMenuRow : public QMenuBar {
public:
  explicit TZqMenuRow(TZqMenuRows *owner) : QMenuBar(owner), m_owner(owner) {
    setNativeMenuBar(false);
    setObjectName(QStringLiteral("mmMenuRow"));
  }

  // The width QMenuBar gives the item of an action, its spacing included
  // (0 for an action it does not show).
  int ItemWidth(const QAction *action) const {
    if (!action->isVisible() || action->isSeparator())
      return 0;
    QSize size;
    if (!action->icon().isNull()) {
      const int icon = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
      size = QSize(icon, icon);
    } else if (!action->text().isEmpty()) {
      size = fontMetrics().size(Qt::TextShowMnemonic, action->text());
    }
    QStyleOptionMenuItem option;
    initStyleOption(&option, action);
    size = style()->sizeFromContents(QStyle::CT_MenuBarItem, &option, size, this);
    return size.isEmpty() ? 0 : size.width() + style()->pixelMetric(QStyle::PM_MenuBarItemSpacing, nullptr, this);
  }
  // What a row takes besides its items: the frame on both sides and the margin.
  int Frame() const {
    return 2 * style()->pixelMetric(QStyle::PM_MenuBarPanelWidth, nullptr, this) +
           style()->pixelMetric(QStyle::PM_MenuBarHMargin, nullptr, this);
  }

  bool IsOpen() const {
    const QAction *a = activeAction();
    return a && a->menu() && a->menu()->isVisible();
  }
  bool HasMnemonic(QChar c) const {
    for (const QAction *a : actions())
      if (a->isVisible() && !a->isSeparator() && mnemonicOf(a->text()) == c)
        return true;
    return false;
  }

  // The bar in keyboard mode with its first menu highlighted, as Alt pressed
  // and let go alone does it.
  void EnterKeyboard() {
    QKeyEvent press(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QMenuBar::eventFilter(window(), &press);
    QMenuBar::eventFilter(window(), &release);
  }
  // The bar let go as Esc does it: its menu closed, the focus back where it was.
  void Leave() { Key(Qt::Key_Escape); }
  void Key(int key, const QString &text = QString()) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
    QMenuBar::keyPressEvent(&event);
  }

protected:
  void keyPressEvent(QKeyEvent *event) override {
    const QAction *current = activeAction();
    if (current && m_owner->Rows().size() > 1) {
      int key = event->key();
      if (key == Qt::Key_Tab)
        key = Qt::Key_Right;
      else if (key == Qt::Key_Backtab)
        key = Qt::Key_Left;
      QList<const QAction *> shown;
      for (const QAction *a : actions())
        if (a->isVisible() && a->isEnabled() && !a->isSeparator())
          shown << a;
      if (!shown.isEmpty() &&
          ((key == Qt::Key_Right && current == shown.last()) || (key == Qt::Key_Left && current == shown.first()))) {
        m_owner->Step(this, key == Qt::Key_Right ? 1 : -1, IsOpen());
        event->accept();
        return;
      }
      // A menu's letter typed in keyboard mode, the menu on another row.
      const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
      if (!IsOpen() && event->text().size() == 1 && (mods == Qt::NoModifier || (mods & Qt::AltModifier)) &&
          !HasMnemonic(event->text().at(0).toUpper()) && m_owner->MnemonicElsewhere(this, event->text())) {
        event->accept();
        return;
      }
    }
    QMenuBar::keyPressEvent(event);
  }

  // Alt pressed alone belongs to one row only: the one with a menu
  // highlighted (Alt lets it go), else the first (Alt highlights its first
  // menu). Every row watches the window for it, as a bar does.
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() == QEvent::ShortcutOverride && isAltAlone(event) && !activeAction() &&
        (!m_owner->IsFirstRow(this) || m_owner->OtherRowActive(this)))
      return false;
    return QMenuBar::eventFilter(watched, event);
  }

private:
  TZqMenuRows *m_owner;
};

TZqMenuRows::TZqMenuRows(QMenuBar *model, QWidget *parent) : QMenuBar(parent), m_model(model) {
  setNativeMenuBar(false);
  // The model holds the menus; only the rows show them.
  m_model->setNativeMenuBar(false);
  m_model->hide();
  m_model->installEventFilter(this);
  m_rows << new TZqMenuRow(this);
  m_used = 1;
  // F10 reaches the menu bar, as on the desktop platform.
  if (parent) {
    auto *f10 = new QShortcut(QKeySequence(Qt::Key_F10), parent);
    f10->setObjectName(QStringLiteral("scMenuF10"));
    connect(f10, &QShortcut::activated, this, &TZqMenuRows::ToggleKeyboard);
  }
  scheduleLayout();
}

QList<QMenuBar *> TZqMenuRows::Rows() const {
  QList<QMenuBar *> out;
  for (int i = 0; i < m_used; ++i)
    out << m_rows[i];
  return out;
}

QMenuBar *TZqMenuRows::RowOf(const QAction *menu) const {
  for (int i = 0; i < m_used; ++i)
    if (m_rows[i]->actions().contains(const_cast<QAction *>(menu)))
      return m_rows[i];
  return nullptr;
}

bool TZqMenuRows::IsFirstRow(const TZqMenuRow *row) const {
  return !m_rows.isEmpty() && m_rows.first() == row;
}

bool TZqMenuRows::OtherRowActive(const TZqMenuRow *row) const {
  for (int i = 0; i < m_used; ++i)
    if (m_rows[i] != row && m_rows[i]->activeAction())
      return true;
  return false;
}

const QWidget *TZqMenuRows::shownCorner(Qt::Corner corner) const {
  const QWidget *w = cornerWidget(corner);
  return w && !w->isHidden() ? w : nullptr;
}

int TZqMenuRows::rowsWidth(int width) const {
  for (Qt::Corner corner : {Qt::TopLeftCorner, Qt::TopRightCorner})
    if (const QWidget *w = shownCorner(corner))
      width -= w->sizeHint().width();
  return width;
}

QList<QList<QAction *>> TZqMenuRows::split(int width) const {
  const TZqMenuRow *measure = m_rows.first();
  const int avail = rowsWidth(width);
  const int frame = measure->Frame();
  QList<QList<QAction *>> out{{}};
  int used = frame, shown = 0;
  for (QAction *a : m_model->actions()) {
    const int w = measure->ItemWidth(a);
    // A menu that does not fit starts a new row; the first of a row stays
    // there however narrow the window.
    if (w > 0 && shown > 0 && used + w > avail) {
      out.append(QList<QAction *>());
      used = frame;
      shown = 0;
    }
    out.last() << a;
    used += w;
    if (w > 0)
      ++shown;
  }
  return out;
}

int TZqMenuRows::rowHeight() const {
  const TZqMenuRow *first = m_rows.first();
  return first->actions().isEmpty() ? QMenuBar::sizeHint().height() : first->sizeHint().height();
}

int TZqMenuRows::heightForWidth(int width) const {
  int h = split(width).size() * rowHeight();
  for (Qt::Corner corner : {Qt::TopLeftCorner, Qt::TopRightCorner})
    if (const QWidget *w = shownCorner(corner))
      h = qMax(h, w->sizeHint().height());
  return h;
}

QSize TZqMenuRows::sizeHint() const {
  const TZqMenuRow *measure = m_rows.first();
  int w = measure->Frame();
  for (const QAction *a : m_model->actions())
    w += measure->ItemWidth(a);
  const int width = parentWidget() ? parentWidget()->width() : w;
  return {w, heightForWidth(width)};
}

QSize TZqMenuRows::minimumSizeHint() const {
  const TZqMenuRow *measure = m_rows.first();
  int widest = 0;
  for (const QAction *a : m_model->actions())
    widest = qMax(widest, measure->ItemWidth(a));
  return {measure->Frame() + widest, rowHeight()};
}

void TZqMenuRows::scheduleLayout() {
  if (m_pending)
    return;
  m_pending = true;
  QMetaObject::invokeMethod(this, &TZqMenuRows::layoutRows, Qt::QueuedConnection);
}

void TZqMenuRows::layoutRows() {
  m_pending = false;
  const QList<QList<QAction *>> wanted = split(width());
  while (m_rows.size() < wanted.size())
    m_rows << new TZqMenuRow(this);
  const int before = m_used;
  m_used = wanted.size();
  for (int i = 0; i < m_rows.size(); ++i) {
    TZqMenuRow *row = m_rows[i];
    const QList<QAction *> actions = i < wanted.size() ? wanted[i] : QList<QAction *>();
    if (!sameActions(row->actions(), actions)) {
      row->clear();
      row->addActions(actions);
      // The pointer moving from an open menu onto another row is watched.
      for (QAction *a : actions)
        if (QMenu *menu = a->menu())
          menu->installEventFilter(this);
    }
  }
  const int h = rowHeight();
  const QWidget *leftCorner = shownCorner(Qt::TopLeftCorner);
  const int left = leftCorner ? leftCorner->sizeHint().width() : 0;
  const int rowWidth = rowsWidth(width());
  for (int i = 0; i < m_rows.size(); ++i) {
    TZqMenuRow *row = m_rows[i];
    if (i < m_used) {
      row->setGeometry(left, i * h, rowWidth, h);
      row->show();
    } else {
      row->hide();
    }
  }
  if (before != m_used || height() != heightForWidth(width()))
    updateGeometry();
}

void TZqMenuRows::Step(TZqMenuRow *from, int step, bool open) {
  const int i = m_rows.indexOf(from);
  if (i < 0 || i >= m_used || m_used < 2)
    return;
  TZqMenuRow *to = m_rows[(i + step + m_used) % m_used];
  from->Leave();
  to->EnterKeyboard();
  // From the first menu of a row, Left goes round to its last one.
  if (step < 0)
    to->Key(Qt::Key_Left);
  if (open)
    to->Key(Qt::Key_Down);
}

bool TZqMenuRows::MnemonicElsewhere(TZqMenuRow *from, const QString &text) {
  const QChar c = text.at(0).toUpper();
  for (int i = 0; i < m_used; ++i) {
    TZqMenuRow *row = m_rows[i];
    if (row == from || !row->HasMnemonic(c))
      continue;
    from->Leave();
    row->EnterKeyboard();
    row->Key(0, text);
    return true;
  }
  return false;
}

bool TZqMenuRows::pointerToOtherRow(QMenu *menu, const QMouseEvent *event) {
  // An open menu has the pointer wherever it goes, and hands it to the row
  // that opened it only: on one bar the pointer passing onto another menu
  // opens that one, so it does here from row to row.
  TZqMenuRow *from = nullptr;
  for (int i = 0; i < m_used && !from; ++i)
    if (const QAction *a = m_rows[i]->activeAction(); a && a->menu() == menu)
      from = m_rows[i];
  if (!from)
    return false;
  const QPoint global = event->globalPosition().toPoint();
  for (int i = 0; i < m_used; ++i) {
    TZqMenuRow *row = m_rows[i];
    const QPoint at = row->mapFromGlobal(global);
    if (row == from || !row->rect().contains(at))
      continue;
    QAction *target = row->actionAt(at);
    if (!target || !target->isEnabled() || !target->menu())
      return false;
    from->Leave();
    row->setActiveAction(target);
    return true;
  }
  return false;
}

void TZqMenuRows::ToggleKeyboard() {
  for (int i = 0; i < m_used; ++i)
    if (m_rows[i]->activeAction()) {
      m_rows[i]->Leave();
      return;
    }
  m_rows.first()->EnterKeyboard();
}

bool TZqMenuRows::event(QEvent *event) {
  switch (event->type()) {
  case QEvent::ChildAdded:
  case QEvent::ChildRemoved:
  case QEvent::FontChange:
  case QEvent::StyleChange:
    // A corner widget came or went (the buttons of a maximised child
    // window), or the items changed size.
    scheduleLayout();
    break;
  default:
    break;
  }
  return QMenuBar::event(event);
}

bool TZqMenuRows::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::MouseMove && watched != m_model && qobject_cast<QMenu *>(watched))
    return pointerToOtherRow(static_cast<QMenu *>(watched), static_cast<QMouseEvent *>(event));
  if (watched == m_model) {
    switch (event->type()) {
    case QEvent::ActionAdded:
    case QEvent::ActionRemoved:
    case QEvent::ActionChanged:
      // Later, not inside the event: an action being destroyed leaves the
      // widgets one by one.
      scheduleLayout();
      break;
    default:
      break;
    }
    return false;
  }
  // The corner widgets are QMenuBar's to place; the keyboard (Alt) is the rows'.
  if (watched == cornerWidget(Qt::TopLeftCorner) || watched == cornerWidget(Qt::TopRightCorner)) {
    const bool taken = QMenuBar::eventFilter(watched, event);
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
      scheduleLayout();
    return taken;
  }
  return false;
}

void TZqMenuRows::resizeEvent(QResizeEvent *event) {
  QMenuBar::resizeEvent(event);
  layoutRows();
}
