#include "ZqFrame.h"
#include "ZqApplication.h"
#include "ZqDataSet.h"
#include "ZqDataSource.h"
#include "ZqQueryCollection.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QPointer>
#include <QScopedValueRollback>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <algorithm>

namespace {
// The control of each frame that had the focus when its window lost it.
QHash<const TfrZqBase *, QPointer<QWidget>> &focusLeftWith() {
  static QHash<const TfrZqBase *, QPointer<QWidget>> left;
  return left;
}

// Runs `run` when the action is triggered. An action is a choice of the user:
// what it refuses is shown, not raised.
void runOnTrigger(QAction *a, QObject *context, std::function<void()> run) {
  QObject::connect(a, &QAction::triggered, context, [run = std::move(run)] {
    try {
      if (run)
        run();
    } catch (...) {
      zqShowException(std::current_exception());
    }
  });
}
} // namespace

TfrZqBase::TfrZqBase(QWidget *parent) : QWidget(parent) {
  auto *l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(2);
  xoaCustom = newRow();
  xoaCustom->setObjectName(QStringLiteral("xoaCustom"));
  m_body = new QWidget(this);
  auto *bl = new QVBoxLayout(m_body);
  bl->setContentsMargins(0, 0, 0, 0);
  l->addWidget(m_body, 1);
  connect(qApp, &QApplication::focusChanged, this, &TfrZqBase::focusChanged);
}

TfrZqBase::~TfrZqBase() {
  focusLeftWith().remove(this);
  // What the frame listens to must not reach it while its children go.
  disconnect(qApp, nullptr, this, nullptr);
  if (m_actionSource)
    disconnect(m_actionSource, nullptr, this, nullptr);
  m_actionSource = nullptr;
}

QVBoxLayout *TfrZqBase::BodyLayout() const {
  return static_cast<QVBoxLayout *>(m_body->layout());
}

QAction *TfrZqBase::AddAction(const QString &name, const QString &caption, const QString &hint,
                              const QKeySequence &shortcut, std::function<void()> run, bool inToolBar) {
  auto *a = new QAction(caption, this);
  a->setObjectName(name);
  a->setToolTip(hint);
  a->setStatusTip(hint);
  a->setShortcut(shortcut);
  a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  addAction(a);
  runOnTrigger(a, this, std::move(run));
  if (inToolBar) {
    QToolBar *last = xoaCustom;
    for (QToolBar *bar : std::as_const(m_bars))
      if (!bar->actions().isEmpty())
        last = bar;
    last->addAction(a);
    last->show();
    // A caption or a visibility that changes may take another row.
    connect(a, &QAction::changed, this, [this] {
      QMetaObject::invokeMethod(
          this, [this] { wrapToolBar(); }, Qt::QueuedConnection);
    });
    wrapToolBar();
  }
  m_actions << a;
  return a;
}

QToolBar *TfrZqBase::ToolBarOf(const QAction *action) const {
  for (QToolBar *bar : m_bars)
    if (bar->actions().contains(const_cast<QAction *>(action)))
      return bar;
  return nullptr;
}

QToolBar *TfrZqBase::newRow() {
  auto *bar = new QToolBar(this);
  bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  bar->hide();
  static_cast<QVBoxLayout *>(layout())->insertWidget(int(m_bars.size()), bar);
  m_bars << bar;
  return bar;
}

void TfrZqBase::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  wrapToolBar();
}

void TfrZqBase::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  wrapToolBar();
}

// The commands laid out in order, as many on a row as the frame's width
// holds. A widget placed on the bar stays on the first row (it cannot be
// shown by two bars), its width kept there.
void TfrZqBase::wrapToolBar() {
  // A bar the frame hid, or never filled, stays as it is.
  if (m_wrapping || !isVisible())
    return;
  if (xoaCustom->isHidden()) {
    for (QToolBar *bar : std::as_const(m_bars))
      if (bar != xoaCustom)
        bar->hide();
    return;
  }
  QScopedValueRollback guard(m_wrapping, true);
  QList<QAction *> all;
  for (QToolBar *bar : std::as_const(m_bars))
    all << bar->actions();
  const auto widthOf = [this](QAction *a) {
    if (!a->isVisible())
      return 0;
    QWidget *button = ToolBarOf(a) ? ToolBarOf(a)->widgetForAction(a) : nullptr;
    return button ? button->sizeHint().width() : 0;
  };
  const auto pinned = [](QAction *a) { return qobject_cast<QWidgetAction *>(a) != nullptr; };
  QStyle *st = xoaCustom->style();
  const int spacing = st->pixelMetric(QStyle::PM_ToolBarItemSpacing, nullptr, xoaCustom);
  const int overhead =
      2 * (st->pixelMetric(QStyle::PM_ToolBarFrameWidth, nullptr, xoaCustom) +
           st->pixelMetric(QStyle::PM_ToolBarItemMargin, nullptr, xoaCustom)) +
      (xoaCustom->isMovable() ? st->pixelMetric(QStyle::PM_ToolBarHandleExtent, nullptr, xoaCustom) + spacing : 0) +
      st->pixelMetric(QStyle::PM_ToolBarExtensionExtent, nullptr, xoaCustom);
  const int room = width() - overhead;
  QList<QList<QAction *>> rows{{}};
  // What shares the first row with the bar (a frame's bar of its own beside it).
  int used = 0;
  for (int i = 0; i < layout()->count(); ++i)
    if (auto *row = qobject_cast<QHBoxLayout *>(layout()->itemAt(i)->layout()); row && row->indexOf(xoaCustom) >= 0)
      for (int k = 0; k < row->count(); ++k)
        if (QWidget *other = row->itemAt(k)->widget(); other && other != xoaCustom && !other->isHidden())
          used += other->sizeHint().width() + row->spacing();
  for (QAction *a : std::as_const(all))
    if (pinned(a))
      used += widthOf(a) + spacing;
  for (QAction *a : std::as_const(all)) {
    if (pinned(a)) {
      rows[0] << a;
      continue;
    }
    const int w = widthOf(a);
    if (w > 0 && used > 0 && used + w > room) {
      rows.append(QList<QAction *>());
      used = 0;
    }
    rows.last() << a;
    used += w > 0 ? w + spacing : 0;
  }
  // Compared item by item: QList's own comparison hands an empty list's null
  // data to memcmp.
  const auto holds = [](const QList<QAction *> &have, const QList<QAction *> &want) {
    return have.size() == want.size() && std::equal(have.cbegin(), have.cend(), want.cbegin());
  };
  bool same = rows.size() <= m_bars.size();
  for (qsizetype i = 0; same && i < m_bars.size(); ++i)
    same = holds(m_bars[i]->actions(), i < rows.size() ? rows[i] : QList<QAction *>());
  if (same)
    return;
  while (m_bars.size() < rows.size())
    newRow();
  for (qsizetype i = 0; i < m_bars.size(); ++i) {
    QToolBar *bar = m_bars[i];
    const QList<QAction *> want = i < rows.size() ? rows[i] : QList<QAction *>();
    for (QAction *a : bar->actions())
      if (!pinned(a) && !want.contains(a))
        bar->removeAction(a);
    for (qsizetype k = want.size() - 1; k >= 0; --k) {
      QAction *a = want[k];
      if (bar->actions().contains(a))
        continue;
      bar->insertAction(k + 1 < want.size() ? want[k + 1] : nullptr, a);
    }
    if (i > 0)
      bar->setVisible(!want.isEmpty());
  }
}

void TfrZqBase::SetActionHandler(const QString &name, std::function<void()> run) {
  QAction *a = Action(name);
  if (!a)
    return;
  disconnect(a, &QAction::triggered, nullptr, nullptr);
  runOnTrigger(a, this, std::move(run));
}

QAction *TfrZqBase::Action(const QString &name) const {
  for (QAction *a : m_actions)
    if (a->objectName().compare(name, Qt::CaseInsensitive) == 0)
      return a;
  return nullptr;
}

void TfrZqBase::AddDataSetActions(TZqDataSource *source) {
  // Once per source: a frame whose base added them already shows one tool bar.
  if (source && source == m_actionSource && Action(QStringLiteral("acFirst")))
    return;
  m_actionSource = source;
  auto ds = [source] { return source->DataSet(); };
  auto move = [source](auto step) {
    return [source, step] {
      if (!source->Active())
        return;
      source->UpdateRecord();
      step(*source->DataSet());
    };
  };
  AddAction(QStringLiteral("acFirst"), QStringLiteral("&Primo"), QStringLiteral("Primo elemento"),
            QKeySequence(Qt::CTRL | Qt::Key_Home), move([](TZqClientDataSet &d) { d.First(); }));
  AddAction(QStringLiteral("acPrior"), QStringLiteral("Pre&cedente"), QStringLiteral("Elemento precedente"),
            QKeySequence(Qt::CTRL | Qt::Key_Up), move([](TZqClientDataSet &d) { d.Prior(); }));
  AddAction(QStringLiteral("acNext"), QStringLiteral("&Successivo"), QStringLiteral("Elemento successivo"),
            QKeySequence(Qt::CTRL | Qt::Key_Down), move([](TZqClientDataSet &d) { d.Next(); }));
  AddAction(QStringLiteral("acLast"), QStringLiteral("&Ultimo"), QStringLiteral("Ultimo elemento"),
            QKeySequence(Qt::CTRL | Qt::Key_End), move([](TZqClientDataSet &d) { d.Last(); }));
  AddAction(QStringLiteral("acInsert"), QStringLiteral("&Inserisci"), QStringLiteral("Nuovo elemento"),
            QKeySequence(Qt::CTRL | Qt::Key_Insert), [source] {
              source->UpdateRecord();
              source->Insert();
            });
  AddAction(QStringLiteral("acDelete"), QStringLiteral("C&ancella"), QStringLiteral("Cancella elemento"),
            QKeySequence(Qt::CTRL | Qt::Key_Delete), [source] { source->Delete(); });
  AddAction(QStringLiteral("acEdit"), QStringLiteral("&Modifica"), QStringLiteral("Modifica elemento"),
            QKeySequence(Qt::Key_F2), [source] { source->Edit(); });
  AddAction(QStringLiteral("acPost"), QStringLiteral("C&onferma"), QStringLiteral("Conferma modifiche"),
            QKeySequence(Qt::CTRL | Qt::Key_Return), [source] { source->Post(); });
  AddAction(QStringLiteral("acCancel"), QStringLiteral("A&nnulla"), QStringLiteral("Annulla modifiche"),
            QKeySequence(Qt::CTRL | Qt::Key_Z), [source] { source->Cancel(); });
  AddAction(QStringLiteral("acRefresh"), QStringLiteral("Aggi&orna"), QStringLiteral("Aggiorna dati"),
            QKeySequence(Qt::Key_F5), [source, ds] {
              if (auto *qc = qobject_cast<TZqQueryCollection *>(ds()); qc && qc->Active())
                qc->Refresh();
            });
  for (QAction *a : std::as_const(m_actions))
    a->setProperty("category", QStringLiteral("Dataset"));
  connect(source, &TZqDataSource::stateChanged, this, &TfrZqBase::UpdateActions);
  connect(source, &TZqDataSource::dataChanged, this, &TfrZqBase::UpdateActions);
  UpdateActions();
}

void TfrZqBase::UpdateActions() {
  TZqDataSource *src = m_actionSource;
  if (!src)
    return;
  TZqClientDataSet *ds = src->DataSet();
  const bool active = ds && ds->Active();
  const bool editing = active && (src->IsEditing() || ds->State() != TZqDataSetState::Browse);
  const bool browse = active && ds->State() == TZqDataSetState::Browse;
  const bool empty = !active || ds->IsEmpty();
  const bool canModify = active && !ds->ReadOnly() && !src->ReadOnly;
  auto set = [this](const char *name, bool on) {
    if (QAction *a = Action(QString::fromLatin1(name)))
      a->setEnabled(on);
  };
  set("acFirst", active && !empty && !ds->Bof());
  set("acPrior", active && !empty && !ds->Bof());
  set("acNext", active && !empty && !ds->Eof());
  set("acLast", active && !empty && !ds->Eof());
  set("acInsert", canModify);
  set("acDelete", canModify && !empty);
  set("acEdit", canModify && browse && !empty);
  set("acPost", canModify && editing);
  set("acCancel", active && editing);
  set("acRefresh", active && browse);
}

void TfrZqBase::focusChanged(QWidget *old, QWidget *now) {
  const bool wasIn = old && (old == this || isAncestorOf(old));
  const bool isIn = now && (now == this || isAncestorOf(now));
  QHash<const TfrZqBase *, QPointer<QWidget>> &left = focusLeftWith();
  if (wasIn && !isIn) {
    // The window lost the focus (to a message box, another window): the
    // control is remembered, to know it given back when the window is active again.
    if (!now || now->window() != old->window())
      left.insert(this, old);
    else
      left.remove(this);
    return;
  }
  if (!isIn || wasIn)
    return;
  // The window active again gives the focus back where it was: that is not
  // the office coming into the frame, and the frame's first control taking
  // the focus then would check the control left as if the office had left it
  // (a refused value's message, the window active again, the message again).
  if (const QPointer<QWidget> was = left.take(this); was && was == now)
    return;
  FrameEnter();
}
