#include "ZqDBGrid.h"
#include "ZqApplication.h"
#include "ZqDataSet.h"
#include "ZqDataSetModel.h"
#include "ZqDateEdit.h"
#include "ZqDateText.h"
#include "ZqMessages.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemEditorFactory>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>

#include <utility>

namespace {
constexpr char kLayoutProperty[] = "zqGridLayout";
constexpr char kRelayingProperty[] = "zqGridRelaying";
constexpr char kRefusedTextProperty[] = "zqGridRefusedText";

// The captions and widths of the fields a dataset shows, as a grid last laid them out.
QString layoutOf(const TZqClientDataSet &ds) {
  QString layout;
  for (const TZqFieldDef &def : ds.FieldDefs())
    if (def.visible)
      layout += QStringLiteral("%1|%2|%3;").arg(def.name, def.displayLabel).arg(def.displayWidth);
  return layout;
}

// Whether the model's columns are the fields the dataset shows now (a model
// reset while the fields were still all shown keeps them all).
bool columnsFollowFields(const TZqDataSetModel &model) {
  const auto &defs = model.DataSet()->FieldDefs();
  int column = 0;
  for (int f = 0; f < defs.size(); ++f) {
    if (!defs[f].visible)
      continue;
    if (column >= model.columnCount() || model.FieldOfColumn(column) != f)
      return false;
    ++column;
  }
  return column == model.columnCount();
}

// Column widths are given in characters: a figure's digits are the widest of
// the usual characters, the cell's margins come on top.
int charsWidth(const QFontMetrics &fm, int chars) {
  return chars * fm.horizontalAdvance(QLatin1Char('0')) + 12;
}

// A window that lays its columns out after its dataset opened, without telling
// the grid, still gets them from the grid's first paint: when the grid is shown
// or painted and the shown fields differ from its columns, it is refreshed once
// the event is over (never a model reset inside a paint).
class TZqGridLayoutWatch : public QObject {
public:
  explicit TZqGridLayoutWatch(TZqDBGrid *grid) : QObject(grid), m_grid(grid), m_viewport(grid->viewport()) {
    grid->installEventFilter(this);
    m_viewport->installEventFilter(this);
  }
  // Only the event's kind and the watched object's address are looked at
  // first: while the grid is being destroyed its children still send events,
  // and the grid is no longer a grid by then.
  bool eventFilter(QObject *watched, QEvent *event) override {
    const bool shown = event->type() == QEvent::Show && watched == m_grid;
    const bool painted = event->type() == QEvent::Paint && watched == m_viewport;
    if ((shown || painted) && !m_queued && changed()) {
      m_queued = true;
      QMetaObject::invokeMethod(
          this,
          [this] {
            m_queued = false;
            m_grid->Refresh();
          },
          Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
  }

private:
  bool changed() const {
    auto *model = qobject_cast<TZqDataSetModel *>(m_grid->model());
    return model && (!columnsFollowFields(*model) ||
                     layoutOf(*model->DataSet()) != m_grid->property(kLayoutProperty).toString());
  }
  TZqDBGrid *m_grid;
  QObject *m_viewport;
  bool m_queued = false;
};

// The cell editor of numbers and dates: the office types the value whole and
// it is read when the cell is confirmed. Qt's own spin boxes and date editor
// drop, key by key and without a word, what they cannot take (the digits past
// the largest number, a quote, a day typed past its section), so that a code
// of sixteen digits was stored as its first ten. Here the text typed goes to
// the record as it is, whose field refuses it by its caption; a date is read
// the way it is written on paper ("27/03/2025", "27032025", "27/3/25"), or
// chosen from the calendar F8 opens, like the windows' date edits; a date and
// time the same way with the time after a blank ("27/03/2025 10:30").
class TZqCellTextEditor : public QLineEdit {
public:
  TZqCellTextEditor(int userType, QWidget *parent)
      : QLineEdit(parent), m_isDate(userType == QMetaType::QDate), m_isDateTime(userType == QMetaType::QDateTime) {
    setFrame(false);
    if (!m_isDate && !m_isDateTime)
      return;
    setPlaceholderText(m_isDate ? QStringLiteral("gg/mm/aaaa") : QStringLiteral("gg/mm/aaaa hh:mm"));
    // The cell's date (and time) arrives as text in the form of the database:
    // it is shown as the office writes it, the seconds only when there are some.
    connect(this, &QLineEdit::textChanged, this, [this](const QString &text) {
      static const QRegularExpression iso(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
      static const QRegularExpression isoTime(
          QStringLiteral("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}(:\\d{2}(\\.\\d{1,3})?)?(Z|[+-]\\d{2}:\\d{2})?$"));
      if (m_isDate && iso.match(text).hasMatch()) {
        if (const QDate d = QDate::fromString(text, Qt::ISODate); d.isValid())
          setText(d.toString(QStringLiteral("dd/MM/yyyy")));
      } else if (m_isDateTime && isoTime.match(text).hasMatch()) {
        if (const QDateTime dt = QDateTime::fromString(text, Qt::ISODateWithMs); dt.isValid())
          setText(dt.date().toString(QStringLiteral("dd/MM/yyyy ")) +
                  dt.time().toString(dt.time().second() ? QStringLiteral("hh:mm:ss") : QStringLiteral("hh:mm")));
      }
    });
  }

protected:
  void keyPressEvent(QKeyEvent *event) override {
    if ((m_isDate || m_isDateTime) && event->key() == Qt::Key_F8 && event->modifiers() == Qt::NoModifier) {
      showCalendar();
      return;
    }
    QLineEdit::keyPressEvent(event);
  }

private:
  // The date part of the text and the time after it ("" for a date cell).
  QString datePart() const {
    const QString t = text().trimmed();
    const qsizetype blank = m_isDateTime ? t.indexOf(QLatin1Char(' ')) : -1;
    return blank < 0 ? t : t.left(blank);
  }
  QString timePart() const {
    const QString t = text().trimmed();
    const qsizetype blank = m_isDateTime ? t.indexOf(QLatin1Char(' ')) : -1;
    return blank < 0 ? QString() : t.mid(blank + 1).trimmed();
  }

  // The calendar opens on the date being typed (today when there is none).
  // It is the editor's child, so that the grid's delegate does not take the
  // focus it gets as the end of the editing; the day chosen is written in the
  // cell as if typed (a time typed after it stays) and goes to the record when
  // the cell is confirmed. Escape closes it and leaves the text as it was.
  void showCalendar() {
    if (isReadOnly() || !isEnabled())
      return;
    if (m_calendar)
      m_calendar->close();
    m_calendar = zqShowCalendarUnder(this, zqParseDate(datePart()));
    const auto choose = [this](const QDate &date) {
      if (m_calendar)
        m_calendar->close();
      if (date.isValid()) {
        const QString time = timePart();
        setText(date.toString(QStringLiteral("dd/MM/yyyy")) + (time.isEmpty() ? QString() : QLatin1Char(' ') + time));
      }
      setFocus(Qt::PopupFocusReason);
    };
    connect(m_calendar, &QCalendarWidget::activated, this, choose);
    connect(m_calendar, &QCalendarWidget::clicked, this, choose);
  }

  const bool m_isDate;
  const bool m_isDateTime;
  QPointer<QCalendarWidget> m_calendar;
};

bool typedWhole(int userType) {
  switch (userType) {
  case QMetaType::Int:
  case QMetaType::UInt:
  case QMetaType::LongLong:
  case QMetaType::ULongLong:
  case QMetaType::Double:
  case QMetaType::QDate:
  case QMetaType::QDateTime:
    return true;
  default:
    return false;
  }
}

// The cells' editors of every kind as Qt makes them but numbers, dates and
// dates with their time (see above), typed whole whatever the system's language.
class TZqItalianEditorFactory : public QItemEditorFactory {
public:
  explicit TZqItalianEditorFactory(const QItemEditorFactory *qtOwn) : m_qtOwn(qtOwn) {}
  QWidget *createEditor(int userType, QWidget *parent) const override {
    if (typedWhole(userType))
      return new TZqCellTextEditor(userType, parent);
    return m_qtOwn->createEditor(userType, parent);
  }
  QByteArray valuePropertyName(int userType) const override {
    return typedWhole(userType) ? QByteArray("text") : m_qtOwn->valuePropertyName(userType);
  }

private:
  const QItemEditorFactory *m_qtOwn;
};

// Installed once for every item delegate of the program (the grids' own and the
// windows' delegates that leave the editor to Qt); Qt's factory keeps the rest.
void installItalianDateEditors() {
  static const bool installed = [] {
    QItemEditorFactory::setDefaultFactory(new TZqItalianEditorFactory(QItemEditorFactory::defaultFactory()));
    return true;
  }();
  Q_UNUSED(installed);
}
} // namespace

// A record just inserted (by a button, the menu or a key): its first cell
// that takes typing becomes the current one and the grid takes the focus, so
// that what the office types next lands in the columns it sees, from the
// first. Not in a grid for reading. One per grid, following its dataset.
namespace {
class TZqNewRowFocus : public QObject {
public:
  static void Follow(TZqDBGrid &grid, TZqClientDataSet *ds) {
    TZqNewRowFocus *follow = nullptr;
    for (QObject *child : grid.children())
      if (auto *mine = dynamic_cast<TZqNewRowFocus *>(child))
        follow = mine;
    if (!follow)
      follow = new TZqNewRowFocus(grid);
    follow->follow(ds);
  }

private:
  explicit TZqNewRowFocus(TZqDBGrid &grid) : QObject(&grid), m_grid(grid) {}
  void follow(TZqClientDataSet *ds) {
    if (ds == m_ds)
      return;
    disconnect(m_link);
    m_ds = ds;
    m_inserting = ds && ds->State() == TZqDataSetState::Insert;
    if (ds)
      m_link = connect(ds, &TZqClientDataSet::stateChanged, this, [this] {
        const bool was = std::exchange(m_inserting, m_ds && m_ds->State() == TZqDataSetState::Insert);
        // At once (the model shows the new row already): whatever the code
        // that inserted it does next with the cursor or the focus (a cell of
        // its choice) comes after, and stands.
        if (m_inserting && !was)
          enter();
      });
  }
  void enter() {
    auto *model = qobject_cast<TZqDataSetModel *>(m_grid.model());
    if (!model || !m_ds || model->DataSet() != m_ds || m_grid.ReadOnly() || !m_grid.isVisible() ||
        m_ds->State() != TZqDataSetState::Insert)
      return;
    // Never the focus of another window (a dataset shown in two).
    if (const QWidget *focus = QApplication::focusWidget(); focus && focus->window() != m_grid.window())
      return;
    const int row = model->CurrentRow();
    if (row < 0)
      return;
    for (int c = m_grid.FixedColumns(); c < model->columnCount(); ++c) {
      const QModelIndex cell = model->index(row, c);
      if (m_grid.isColumnHidden(c) || !(model->flags(cell) & Qt::ItemIsEditable))
        continue;
      m_grid.setCurrentIndex(cell);
      m_grid.scrollTo(cell);
      m_grid.setFocus(Qt::OtherFocusReason);
      return;
    }
  }
  TZqDBGrid &m_grid;
  QPointer<TZqClientDataSet> m_ds;
  QMetaObject::Connection m_link;
  bool m_inserting = false;
};
} // namespace

TZqDBGrid::TZqDBGrid(QWidget *parent) : QTableView(parent) {
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::AnyKeyPressed);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  // The row numbers fit their column, however many rows there are.
  verticalHeader()->setMinimumWidth(14);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setStretchLastSection(true);
  setWordWrap(false);
  setAlternatingRowColors(true);
  installItalianDateEditors();
  new TZqGridLayoutWatch(this);
}

TZqDBGrid::TZqDBGrid(TZqDataSource *source, QWidget *parent) : TZqDBGrid(parent) {
  SetDataSource(source);
}

TZqDBGrid::~TZqDBGrid() {
  SetDataSource(nullptr);
}

void TZqDBGrid::SetReadOnly(bool readOnly) {
  m_readOnly = readOnly;
  setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers
                           : (QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed));
}

void TZqDBGrid::SetTextColor(const QColor &color) {
  m_textColor = color;
  QPalette p = palette();
  if (color.isValid()) {
    p.setColor(QPalette::Text, color);
    p.setColor(QPalette::HighlightedText, color.lighter(160));
  }
  setPalette(color.isValid() ? p : QPalette());
}

void TZqDBGrid::attach() {
  TZqClientDataSet *ds = DataSource() ? DataSource()->DataSet() : nullptr;
  TZqDataSetModel *model = ds ? ds->Model() : nullptr;
  if (model == m_model)
    return;
  if (m_model)
    disconnect(m_model, nullptr, this, nullptr);
  m_model = model;
  TZqNewRowFocus::Follow(*this, ds);
  setModel(model);
  updateFixed();
  if (model) {
    connect(model, &TZqDataSetModel::currentRowChanged, this, &TZqDBGrid::followCursor);
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
      // The rows read again may name their keys differently.
      forgetFieldTexts();
      applyWidths();
      followCursor();
    });
  }
  applyWidths();
}

void TZqDBGrid::applyWidths() {
  if (!m_model)
    return;
  setProperty(kLayoutProperty, layoutOf(*m_model->DataSet()));
  const auto &defs = m_model->DataSet()->FieldDefs();
  for (int c = 0; c < m_model->columnCount(); ++c) {
    const int f = m_model->FieldOfColumn(c);
    if (f < 0 || f >= defs.size())
      continue;
    const TZqFieldDef &def = defs[f];
    // Never narrower than its caption.
    const QString caption = m_model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    // The header's own measure counts the style's margins and sort arrow.
    const int captionWidth =
        qMax(horizontalHeader()->fontMetrics().horizontalAdvance(caption) + 16, horizontalHeader()->sectionSizeHint(c));
    if (def.displayWidth <= 0) {
      if (columnWidth(c) < captionWidth)
        setColumnWidth(c, captionWidth);
      continue;
    }
    int width = charsWidth(fontMetrics(), def.displayWidth);
    // A date, and a date with its time, is never cut.
    if (def.type == TZqFieldType::Date)
      width = qMax(width, charsWidth(fontMetrics(), 10));
    else if (def.type == TZqFieldType::DateTime)
      width = qMax(width, charsWidth(fontMetrics(), 16));
    setColumnWidth(c, qMax(width, captionWidth));
  }
  // The columns may have changed with the fields shown.
  applyDelegates();
  updateFixed();
}

void TZqDBGrid::commitData(QWidget *editor) {
  if (m_model)
    m_model->ForgetRefusal();
  // What was typed, read before the refusal puts the record's value back in the editor.
  auto *line = qobject_cast<QLineEdit *>(editor);
  const QString typed = line ? line->text() : QString();
  // A cell opened again on a refused text and left as it was is dropped: the
  // office was told once, and nothing is written.
  if (line && line->property(kRefusedTextProperty).isValid() &&
      line->property(kRefusedTextProperty).toString() == typed)
    return;
  QTableView::commitData(editor);
  if (!m_model || m_model->LastRefusal().isEmpty())
    return;
  m_refusal = {m_model->LastRefusal()};
  if (m_refusalQueued)
    return;
  m_refusalQueued = true;
  // Once the message is read, the refused cell opens again with what was
  // typed, for the office to correct it there; not when the office has gone
  // on to another cell meanwhile.
  QModelIndex at = indexAt(editor->geometry().center());
  const QPersistentModelIndex cell(at.isValid() ? at : currentIndex());
  QMetaObject::invokeMethod(
      this,
      [this, cell, typed, hasText = line != nullptr] {
        QPointer<TZqDBGrid> alive(this);
        showRefusal();
        if (!alive || !isVisible() || !cell.isValid() || currentIndex() != QModelIndex(cell) ||
            state() == QAbstractItemView::EditingState)
          return;
        edit(cell);
        if (auto *reopened = qobject_cast<QLineEdit *>(indexWidget(cell)); reopened && hasText) {
          reopened->setText(typed);
          reopened->setProperty(kRefusedTextProperty, typed);
        }
      },
      Qt::QueuedConnection);
}

void TZqDBGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) {
  // A refused cell is not left for the next one.
  if (m_refusalQueued) {
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    return;
  }
  // Ctrl+Tab in an open cell leaves the grid as it does from a closed one.
  const bool forward = hint == QAbstractItemDelegate::EditNextItem;
  if ((forward || hint == QAbstractItemDelegate::EditPreviousItem) &&
      (QGuiApplication::keyboardModifiers() & Qt::ControlModifier)) {
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    leave(forward);
    return;
  }
  QTableView::closeEditor(editor, hint);
}

void TZqDBGrid::keyPressEvent(QKeyEvent *event) {
  if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
    const bool forward = event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier);
    // The view would go round from the last cell to the first for ever. In a
    // grid the office types into, that round is how a row is confirmed and
    // the next one reached, so there only Ctrl+Tab leaves.
    if ((event->modifiers() & Qt::ControlModifier) || !tabKeyNavigation() || (m_readOnly && atTabEnd(forward))) {
      leave(forward);
      event->accept();
      return;
    }
  }
  QTableView::keyPressEvent(event);
}

bool TZqDBGrid::atTabEnd(bool forward) const {
  const QModelIndex cell = currentIndex();
  if (!cell.isValid())
    return true;
  // The last (first) section shown, in the order the office sees them.
  const auto end = [forward](const QHeaderView *header) {
    const int n = header->count();
    for (int k = 0; k < n; ++k) {
      const int visual = forward ? n - 1 - k : k;
      if (!header->isSectionHidden(header->logicalIndex(visual)))
        return visual;
    }
    return -1;
  };
  return horizontalHeader()->visualIndex(cell.column()) == end(horizontalHeader()) &&
         verticalHeader()->visualIndex(cell.row()) == end(verticalHeader());
}

void TZqDBGrid::leave(bool forward) {
  // The view's own step is from cell to cell: the window's is taken, past
  // whatever the grid holds (an editor, the view of its fixed columns).
  for (int step = 0; step < 64; ++step) {
    if (!QWidget::focusNextPrevChild(forward))
      return;
    QWidget *now = QApplication::focusWidget();
    if (now != this && !isAncestorOf(now))
      return;
  }
}

void TZqDBGrid::showRefusal() {
  m_refusalQueued = false;
  const Refusal refusal = std::exchange(m_refusal, Refusal{});
  if (refusal.message.isEmpty())
    return;
  ZqMessageBox(refusal.message, MB_OK | MB_ICONWARNING);
}

void TZqDBGrid::SetFieldDelegate(const QString &field, QAbstractItemDelegate *delegate) {
  if (delegate) {
    m_fieldDelegates.insert(field.toUpper(), delegate);
  } else if (const QPointer<QAbstractItemDelegate> old = m_fieldDelegates.take(field.toUpper())) {
    // The field's columns go back to the grid's own delegate, the last field's too.
    for (int c = 0; model() && c < model()->columnCount(); ++c)
      if (itemDelegateForColumn(c) == old)
        setItemDelegateForColumn(c, nullptr);
  }
  applyDelegates();
}

namespace {
// Shows a field's cells through a function of their value, each value asked
// once until the rows change.
class TZqFieldTextDelegate : public QStyledItemDelegate {
public:
  TZqFieldTextDelegate(std::function<QString(const QVariant &)> text, QObject *parent)
      : QStyledItemDelegate(parent), m_text(std::move(text)) {}
  void Forget() { m_known.clear(); }
  // The text of a cell; null for an empty one (shown as the grid shows it).
  QString Text(const QModelIndex &index) const {
    const QVariant value = index.data(Qt::EditRole);
    if (!VarHasValue(value))
      return QString();
    const QString key = value.toString();
    auto it = m_known.constFind(key);
    if (it == m_known.constEnd())
      it = m_known.insert(key, m_text(value));
    return *it;
  }

protected:
  void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    if (const QString text = Text(index); !text.isNull())
      option->text = text;
  }

private:
  std::function<QString(const QVariant &)> m_text;
  mutable QHash<QString, QString> m_known;
};
} // namespace

void TZqDBGrid::SetFieldText(const QString &field, std::function<QString(const QVariant &)> text) {
  auto *was = dynamic_cast<TZqFieldTextDelegate *>(m_fieldDelegates.value(field.toUpper()).data());
  SetFieldDelegate(field, new TZqFieldTextDelegate(std::move(text), this));
  delete was;
}

QString TZqDBGrid::CellText(int row, int column) const {
  if (!m_model)
    return QString();
  const QModelIndex index = m_model->index(row, column);
  if (auto *t = dynamic_cast<TZqFieldTextDelegate *>(itemDelegateForColumn(column)))
    if (const QString text = t->Text(index); !text.isNull())
      return text;
  return index.data(Qt::DisplayRole).toString();
}

void TZqDBGrid::forgetFieldTexts() {
  for (const QPointer<QAbstractItemDelegate> &d : std::as_const(m_fieldDelegates))
    if (auto *t = dynamic_cast<TZqFieldTextDelegate *>(d.data()))
      t->Forget();
}

void TZqDBGrid::applyDelegates() {
  if (!m_model || m_fieldDelegates.isEmpty())
    return;
  const auto &defs = m_model->DataSet()->FieldDefs();
  for (int c = 0; c < m_model->columnCount(); ++c) {
    const int f = m_model->FieldOfColumn(c);
    QAbstractItemDelegate *d =
        f >= 0 && f < defs.size() ? m_fieldDelegates.value(defs[f].name.toUpper()).data() : nullptr;
    if (itemDelegateForColumn(c) != d)
      setItemDelegateForColumn(c, d);
  }
}

void TZqDBGrid::Refresh() {
  attach();
  // The fields shown, their captions and widths may have been set after the
  // dataset opened (a window lays its columns out once its query is open): the
  // grid lays them out again as soon as they differ from what it shows.
  if (m_model && !property(kRelayingProperty).toBool()) {
    if (!columnsFollowFields(*m_model)) {
      // The model reads the shown fields again (then the widths follow its reset);
      // it hears the dataset after the data source, whose controls (this grid
      // among them) are refreshed meanwhile without asking again.
      setProperty(kRelayingProperty, true);
      struct Done {
        TZqDBGrid *grid;
        ~Done() { grid->setProperty(kRelayingProperty, false); }
      } done{this};
      emit m_model->DataSet()->dataChanged();
    } else if (layoutOf(*m_model->DataSet()) != property(kLayoutProperty).toString()) {
      if (m_model->columnCount() > 0)
        emit m_model->headerDataChanged(Qt::Horizontal, 0, m_model->columnCount() - 1);
      applyWidths();
    }
  }
  followCursor();
}

int TZqDBGrid::ColumnOfField(const QString &field) const {
  if (!m_model)
    return -1;
  const int f = m_model->DataSet()->FieldIndex(field);
  return f < 0 ? -1 : m_model->ColumnOfField(f);
}

void TZqDBGrid::followCursor() {
  if (!m_model || m_following)
    return;
  const int row = m_model->CurrentRow();
  m_following = true;
  if (row < 0) {
    clearSelection();
  } else if (!currentIndex().isValid() || currentIndex().row() != row) {
    const int column = currentIndex().isValid() ? currentIndex().column() : 0;
    setCurrentIndex(m_model->index(row, qMax(0, column)));
    scrollTo(m_model->index(row, qMax(0, column)));
  }
  m_following = false;
}

void TZqDBGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous) {
  QTableView::currentChanged(current, previous);
  if (m_following || !m_model || !current.isValid() || (previous.isValid() && current.row() == previous.row()))
    return;
  moveTo(current.row(), true);
}

void TZqDBGrid::SelectRow(int row) {
  moveTo(row, false);
}

void TZqDBGrid::moveTo(int row, bool fromView) {
  if (!m_model)
    return;
  TZqClientDataSet *ds = m_model->DataSet();
  if (row == m_model->CurrentRow())
    return;
  try {
    // The record being left is written first (a refused change keeps the cursor there).
    if (DataSource())
      DataSource()->UpdateRecord();
    const int inserting = ds->InsertRow();
    ds->SetRecNo((inserting >= 0 && row > inserting ? row - 1 : row) + 1);
  } catch (...) {
    const std::exception_ptr error = std::current_exception();
    showCursorRow();
    if (!fromView) {
      zqShowException(error);
      return;
    }
    // A click or a key is still being handled by the view, which goes on to highlight
    // the row it was aimed at: the row of the cursor is shown again once the event is
    // over, and only then the message, whose own event loop would otherwise run first.
    QPointer<TZqDBGrid> self(this);
    QMetaObject::invokeMethod(
        this,
        [self, error] {
          if (!self)
            return;
          self->showCursorRow();
          zqShowException(error);
          if (self)
            self->showCursorRow();
        },
        Qt::QueuedConnection);
  }
}

void TZqDBGrid::showCursorRow() {
  if (!m_model || !selectionModel())
    return;
  const int back = m_model->CurrentRow();
  m_following = true;
  if (back >= 0) {
    const int column = currentIndex().isValid() ? currentIndex().column() : 0;
    selectionModel()->setCurrentIndex(m_model->index(back, qMax(0, column)),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  } else {
    clearSelection();
  }
  m_following = false;
}

int TZqDBGrid::VisibleRowCount() const {
  const int h = verticalHeader()->defaultSectionSize();
  return h > 0 ? qMax(1, viewport()->height() / h) : 1;
}

void TZqDBGrid::SetFixedColumns(int count) {
  m_fixedCount = qMax(0, count);
  if (m_fixedCount == 0) {
    delete m_fixed;
    m_fixed = nullptr;
    setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    return;
  }
  if (!m_fixed) {
    m_fixed = new QTableView(this);
    m_fixed->setObjectName(QStringLiteral("grFisse"));
    m_fixed->setFocusPolicy(Qt::NoFocus);
    m_fixed->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_fixed->setSelectionBehavior(selectionBehavior());
    m_fixed->setSelectionMode(selectionMode());
    m_fixed->verticalHeader()->hide();
    m_fixed->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_fixed->horizontalHeader()->setHighlightSections(false);
    m_fixed->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_fixed->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_fixed->setFrameShape(QFrame::NoFrame);
    m_fixed->setWordWrap(false);
    m_fixed->setAlternatingRowColors(alternatingRowColors());
    m_fixed->setVerticalScrollMode(verticalScrollMode());
    viewport()->stackUnder(m_fixed);
    // Sideways by pixels: any column can stand just right of the fixed ones.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, m_fixed->verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(m_fixed->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
      if (m_fixed && column < m_fixedCount) {
        m_fixed->setColumnWidth(column, size);
        placeFixed();
      }
    });
    connect(verticalHeader(), &QHeaderView::sectionResized, this, [this](int row, int, int size) {
      if (m_fixed)
        m_fixed->setRowHeight(row, size);
    });
    m_fixed->show();
  }
  updateFixed();
}

void TZqDBGrid::updateFixed() {
  if (!m_fixed)
    return;
  if (m_fixed->model() != model()) {
    m_fixed->setModel(model());
    // A reset shows every column of the fixed view again (its header forgets
    // the hidden ones), and the grid's own handler may run before the view's:
    // connected after the view took the model, this one runs last and hides
    // again the columns that scroll, which otherwise stood over the grid.
    disconnect(m_fixedReset);
    if (model())
      m_fixedReset = connect(model(), &QAbstractItemModel::modelReset, m_fixed, [this] { updateFixed(); });
  }
  // One selection for both: a click on a fixed cell moves the grid to its row.
  if (model() && m_fixed->selectionModel() != selectionModel()) {
    QItemSelectionModel *own = m_fixed->selectionModel();
    m_fixed->setSelectionModel(selectionModel());
    if (own && own->parent() == m_fixed)
      own->deleteLater();
  }
  // The fixed view only paints with the grid's delegates: it never edits, so
  // the editors' commit and close, which belong to the grid, are not sent to it.
  const auto paintOnly = [this](QAbstractItemDelegate *delegate) {
    if (!delegate)
      return;
    disconnect(delegate, &QAbstractItemDelegate::commitData, m_fixed, nullptr);
    disconnect(delegate, &QAbstractItemDelegate::closeEditor, m_fixed, nullptr);
  };
  m_fixed->setItemDelegate(itemDelegate());
  paintOnly(itemDelegate());
  m_fixed->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
  const int columns = model() ? model()->columnCount() : 0;
  for (int c = 0; c < columns; ++c) {
    m_fixed->setColumnHidden(c, c >= m_fixedCount);
    if (c < m_fixedCount) {
      m_fixed->setItemDelegateForColumn(c, itemDelegateForColumn(c));
      paintOnly(itemDelegateForColumn(c));
      m_fixed->setColumnWidth(c, columnWidth(c));
    }
  }
  placeFixed();
}

int TZqDBGrid::fixedWidth() const {
  const int columns = model() ? qMin(m_fixedCount, model()->columnCount()) : 0;
  int width = 0;
  for (int c = 0; c < columns; ++c)
    width += columnWidth(c);
  return width;
}

void TZqDBGrid::placeFixed() {
  if (!m_fixed)
    return;
  m_fixed->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
  m_fixed->setGeometry(verticalHeader()->width() + frameWidth(), frameWidth(), fixedWidth(),
                       viewport()->height() + horizontalHeader()->height());
  m_fixed->verticalScrollBar()->setValue(verticalScrollBar()->value());
}

void TZqDBGrid::resizeEvent(QResizeEvent *event) {
  QTableView::resizeEvent(event);
  placeFixed();
}

void TZqDBGrid::updateGeometries() {
  QTableView::updateGeometries();
  placeFixed();
}

bool TZqDBGrid::event(QEvent *event) {
  if (event->type() == QEvent::ShortcutOverride) {
    const auto *key = static_cast<QKeyEvent *>(event);
    const QModelIndex cell = currentIndex();
    if (key->key() == Qt::Key_F2 && key->modifiers() == Qt::NoModifier && (editTriggers() & EditKeyPressed) &&
        state() != EditingState && cell.isValid() && cell.column() >= m_fixedCount &&
        (cell.flags() & Qt::ItemIsEditable)) {
      event->accept();
      return true;
    }
  }
  return QTableView::event(event);
}

bool TZqDBGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) {
  const bool handled = QTableView::edit(index, trigger, event);
  if (handled && state() == EditingState)
    fitEditors();
  return handled;
}

void TZqDBGrid::updateEditorGeometries() {
  QTableView::updateEditorGeometries();
  fitEditors();
}

void TZqDBGrid::scrollContentsBy(int dx, int dy) {
  QTableView::scrollContentsBy(dx, dy);
  // The editors moved with the cells: placed again from their cells.
  if (dx != 0 && state() == EditingState)
    updateEditorGeometries();
}

void TZqDBGrid::fitEditors() {
  // The editors are the viewport's own children (the fixed view is the grid's).
  const int left = m_fixed ? fixedWidth() : 0;
  const int right = viewport()->width() - 1;
  for (QWidget *editor : viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
    if (editor->isWindow() || editor->isHidden())
      continue;
    const QRect was = editor->geometry();
    const QRect seen(QPoint(qMax(was.left(), left), was.top()), QPoint(qMin(was.right(), right), was.bottom()));
    // A cell wholly out of view keeps its place (its editor is out of view too).
    if (seen.width() > 0 && seen != was)
      editor->setGeometry(seen);
  }
}

void TZqDBGrid::scrollTo(const QModelIndex &index, ScrollHint hint) {
  if (!m_fixed || !index.isValid()) {
    QTableView::scrollTo(index, hint);
    return;
  }
  if (index.column() < m_fixedCount) {
    // A fixed cell is always in view sideways: only its row is brought in.
    m_fixed->scrollTo(index, hint);
    return;
  }
  QTableView::scrollTo(index, hint);
  // A cell left under the fixed columns is moved just right of them.
  const int hidden = fixedWidth() - visualRect(index).left();
  if (hidden > 0)
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() - hidden);
}

int TZqDBGrid::WidthForColumns() const {
  const int rowNumbers = verticalHeader()->isHidden() ? 0 : verticalHeader()->sizeHint().width();
  const int bar = verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff
                      ? 0
                      : style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
  return 2 * frameWidth() + rowNumbers + horizontalHeader()->length() + bar;
}

void zqWidenForColumns(QWidget &window, const TZqDBGrid &grid) {
  // Columns that fit already (the last one stretched over the rest) need nothing.
  if (grid.width() <= 0 || grid.horizontalHeader()->length() <= grid.viewport()->width())
    return;
  const int missing = grid.WidthForColumns() - grid.width();
  if (missing <= 0)
    return;
  const QScreen *screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  const int room = screen ? screen->availableGeometry().width() - 20 : window.width() + missing;
  if (window.width() < room)
    window.resize(qMin(window.width() + missing, room), window.height());
}
