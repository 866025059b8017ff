#include "ZqFrame.h"
#include "ZqApplication.h"
#include "ZqDataSet.h"
#include "ZqDataSource.h"
#include "ZqQueryCollection.h"

#include <QAction>
#include <QApplication>
#include <QHash>
#include <QPointer>
#include <QToolBar>
#include <QVBoxLayout>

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
  xoaCustom = new QToolBar(this);
  xoaCustom->setObjectName(QStringLiteral("xoaCustom"));
  xoaCustom->setToolButtonStyle(Qt::ToolButtonTextOnly);
  xoaCustom->hide();
  l->addWidget(xoaCustom);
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
    xoaCustom->addAction(a);
    xoaCustom->show();
  }
  m_actions << a;
  return a;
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
