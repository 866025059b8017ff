#include "ZqCtrlGrid.h"
#include "ZqApplication.h"
#include "ZqDataSet.h"
#include "ZqDataSource.h"
#include "ZqExitCheck.h"
#include "ZqFocus.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QVBoxLayout>
#include <utility>

TZqCtrlGrid::TZqCtrlGrid(QWidget *parent) : QWidget(parent) {
  auto *outer = new QHBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  auto *holder = new QWidget(this);
  m_panelsLayout = new QVBoxLayout(holder);
  m_panelsLayout->setContentsMargins(0, 0, 0, 0);
  m_panelsLayout->setSpacing(0);
  outer->addWidget(holder, 1);
  m_scroll = new QScrollBar(Qt::Vertical, this);
  outer->addWidget(m_scroll);
  connect(m_scroll, &QScrollBar::valueChanged, this, &TZqCtrlGrid::SetTopRow);
  rebuild();
}

TZqClientDataSet *TZqCtrlGrid::dataSet() const {
  return m_source ? m_source->DataSet() : nullptr;
}

void TZqCtrlGrid::SetDataSource(TZqDataSource *source) {
  if (m_source)
    disconnect(m_source, nullptr, this, nullptr);
  m_source = source;
  if (source) {
    // The current record, also one being inserted, is kept in sight.
    auto inVista = [this] {
      TZqClientDataSet *ds = dataSet();
      if (!ds || !ds->Active())
        return;
      const int cur = TZqDataSource::CurrentViewRow(*ds);
      if (cur >= 0 && cur < m_top)
        SetTopRow(cur);
      else if (cur >= m_top + m_rows)
        SetTopRow(cur - m_rows + 1);
    };
    connect(source, &TZqDataSource::dataChanged, this, [this, inVista] {
      sync();
      inVista();
    });
    connect(source, &TZqDataSource::cursorMoved, this, inVista);
  }
  rebuild();
}

void TZqCtrlGrid::SetPanelFactory(PanelFactory factory) {
  m_factory = std::move(factory);
  rebuild();
}

void TZqCtrlGrid::SetRowCount(int rows) {
  rows = qMax(1, rows);
  if (rows == m_rows)
    return;
  m_rows = rows;
  rebuild();
}

void TZqCtrlGrid::SetPanelHeight(int height) {
  m_panelHeight = height;
  for (QWidget *p : std::as_const(m_panels))
    p->setFixedHeight(height);
}

QWidget *TZqCtrlGrid::Panel(int index) const {
  return m_panels.value(index);
}
TZqDataSource *TZqCtrlGrid::RowSource(int index) const {
  return m_rowSources.value(index);
}

void TZqCtrlGrid::UpdateRecords() {
  for (TZqDataSource *rs : std::as_const(m_rowSources))
    rs->UpdateRecord();
}

void TZqCtrlGrid::rebuild() {
  m_rebuildDue = true;
  settle();
}

void TZqCtrlGrid::sync() {
  m_syncDue = true;
  settle();
}

// Showing a panel lays its window out again at once, and a window that
// changes its size while it is shown (maximised from its own show event, a
// tool bar taking a second row) resizes the grid's box in the middle of it,
// which asks for another number of rows. Such a request waits until the
// panels being built or shown are done with: a rebuild inside them would
// delete the panels under the loop that walks them.
void TZqCtrlGrid::settle() {
  if (m_settling)
    return;
  {
    const QScopedValueRollback guard(m_settling, true);
    // A window that keeps changing its mind is not followed for ever here.
    for (int pass = 0; pass < 4 && (m_rebuildDue || m_syncDue); ++pass) {
      if (std::exchange(m_rebuildDue, false)) {
        buildPanels();
        m_syncDue = true;
      }
      if (std::exchange(m_syncDue, false))
        showRows();
    }
  }
  if (m_rebuildDue || m_syncDue)
    QMetaObject::invokeMethod(this, &TZqCtrlGrid::settle, Qt::QueuedConnection);
}

void TZqCtrlGrid::buildPanels() {
  while (QLayoutItem *item = m_panelsLayout->takeAt(0))
    delete item;
  // The lists are emptied before the panels go: a control that loses the
  // focus while it is destroyed moves the focus, and the grid's filter and
  // sync must not see the panels being deleted.
  const QList<QFrame *> panels = std::exchange(m_panels, {});
  const QList<TZqDataSource *> sources = std::exchange(m_rowSources, {});
  qDeleteAll(panels);
  qDeleteAll(sources);
  for (int i = 0; i < m_rows; ++i) {
    auto *panel = new QFrame;
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFixedHeight(m_panelHeight);
    panel->installEventFilter(this);
    auto *rowSource = new TZqDataSource(this);
    if (m_source) {
      rowSource->KeepEditState = m_source->KeepEditState;
      rowSource->SetDataSet(m_source->DataSet());
    }
    rowSource->SetFixedRow(m_top + i);
    if (m_factory)
      m_factory(panel, rowSource);
    for (QWidget *child : panel->findChildren<QWidget *>())
      child->installEventFilter(this);
    m_panelsLayout->addWidget(panel);
    m_panels << panel;
    m_rowSources << rowSource;
  }
  m_panelsLayout->addStretch();
}

namespace {
// The rows shown: the records and the one being inserted.
int viewCount(TZqClientDataSet *ds) {
  if (!ds || !ds->Active())
    return 0;
  return ds->RecordCount() + (ds->InsertRow() >= 0 ? 1 : 0);
}
} // namespace

void TZqCtrlGrid::SetTopRow(int row) {
  TZqClientDataSet *ds = dataSet();
  const int count = viewCount(ds);
  row = qBound(0, row, qMax(0, count - m_rows));
  if (row == m_top)
    return;
  m_top = row;
  for (int i = 0; i < m_rowSources.size(); ++i)
    m_rowSources[i]->SetFixedRow(m_top + i);
  sync();
}

void TZqCtrlGrid::showRows() {
  TZqClientDataSet *ds = dataSet();
  const int count = viewCount(ds);
  const int cur = ds && ds->Active() ? TZqDataSource::CurrentViewRow(*ds) : -1;
  for (int i = 0; i < m_panels.size(); ++i) {
    const int row = m_top + i;
    m_panels[i]->setVisible(row < count);
    // The panel of the current record stands out.
    m_panels[i]->setFrameShadow(row == cur ? QFrame::Sunken : QFrame::Plain);
    m_panels[i]->setLineWidth(row == cur ? 2 : 1);
  }
  const QSignalBlocker block(m_scroll);
  m_scroll->setRange(0, qMax(0, count - m_rows));
  m_scroll->setPageStep(m_rows);
  m_scroll->setValue(m_top);
}

int TZqCtrlGrid::panelOf(const QObject *watched) const {
  const auto *w = qobject_cast<const QWidget *>(watched);
  if (!w)
    return -1;
  for (int i = 0; i < m_panels.size(); ++i)
    if (w == m_panels[i] || m_panels[i]->isAncestorOf(w))
      return i;
  return -1;
}

QWidget *TZqCtrlGrid::FirstField(int index) const {
  return zqFirstField(m_panels.value(index));
}

void TZqCtrlGrid::FocusCurrentRow() {
  TZqClientDataSet *ds = dataSet();
  if (!ds || !ds->Active())
    return;
  const int index = TZqDataSource::CurrentViewRow(*ds) - m_top;
  if (QWidget *field = FirstField(index))
    field->setFocus(Qt::OtherFocusReason);
}

bool TZqCtrlGrid::goToRow(int row) {
  TZqClientDataSet *ds = dataSet();
  if (!ds || !ds->Active() || row == TZqDataSource::CurrentViewRow(*ds))
    return true;
  const int stored = TZqDataSource::StoredRow(*ds, row);
  if (stored < 0 || stored >= ds->RecordCount())
    return true;
  try {
    ds->SetRecNo(stored + 1);
    return true;
  } catch (...) {
    // The record that was current refused to leave (its post failed): the
    // office stays on it, its first field focused, and reads why once. The
    // box comes after this event, once the focus is back on that record, so
    // that closing it returns the focus there and nothing is posted again.
    m_refusing = true;
    const std::exception_ptr error = std::current_exception();
    QMetaObject::invokeMethod(
        this,
        [this, error] {
          FocusCurrentRow();
          zqShowException(error);
          m_refusing = false;
        },
        Qt::QueuedConnection);
    return false;
  }
}

bool TZqCtrlGrid::eventFilter(QObject *watched, QEvent *event) {
  const bool press = event->type() == QEvent::MouseButtonPress;
  // Only a focus the office moved itself changes the record, not one given
  // back when a box, a search or another window closes: else a row refused
  // once would be posted again at every return of the focus, a box after
  // each box.
  const bool focused =
      event->type() == QEvent::FocusIn && TZqExitCheck::OfficeLeft(static_cast<QFocusEvent *>(event)->reason());
  if ((press || focused) && !m_refusing) {
    const int index = panelOf(watched);
    // A click on a record that cannot be reached goes no further.
    if (index >= 0 && !goToRow(m_top + index))
      return press;
  } else if (press && m_refusing) {
    return true;
  }
  return QWidget::eventFilter(watched, event);
}
