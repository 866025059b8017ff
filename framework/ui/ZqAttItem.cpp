#include "ZqAttItem.h"
#include "ZqApplication.h"
#include "ZqClassRegistry.h"
#include "ZqExceptions.h"
#include "ZqMDIMain.h"
#include "ZqSideBar.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>

namespace {
// The property of a child window naming the command that opened it.
constexpr char kOpenedByProperty[] = "zqOpenedBy";

// The side bar's entry of the command that opens a child window: the command
// that opened it, else a command of its class, on the child's page first; -1
// (page and entry) when the side bar has none.
std::pair<int, int> entryOf(const TdmZqAttivazioni &registry, TZqSideBar &bar, const QMdiSubWindow *child) {
  if (!child || !child->widget())
    return {-1, -1};
  auto entry = [&bar](const TZqAttItem *item) -> std::pair<int, int> {
    const int page = item && item->Visible && !item->Page.isEmpty() ? bar.PageIndex(item->Page) : -1;
    const int row = page >= 0 ? bar.ItemIndex(page, item->Caption) : -1;
    return {row >= 0 ? page : -1, row};
  };
  if (const QString opener = child->property(kOpenedByProperty).toString(); !opener.isEmpty())
    if (const auto found = entry(registry.FindItem(opener)); found.second >= 0)
      return found;
  const QString classe = child->widget()->property(zqClassProperty).toString();
  const QString page = child->property(zqSideBarPageProperty).toString();
  std::pair<int, int> other{-1, -1};
  if (!classe.isEmpty())
    for (TZqAttItem *item : registry.AllItems())
      if (auto *form = qobject_cast<TZqAttForm *>(item);
          form && form->ClasseForm.compare(classe, Qt::CaseInsensitive) == 0)
        if (const auto found = entry(form); found.second >= 0) {
          if (form->Page.compare(page, Qt::CaseInsensitive) == 0)
            return found;
          if (other.second < 0)
            other = found;
        }
  return other;
}

// The side bar marks the entry of the child in front, not the entry clicked
// last (a command that opened a dialog, or one refused, leaves the mark where
// the front child's is); none when the child has no entry there.
void markFrontEntry(const TdmZqAttivazioni &registry) {
  TfmZqMDIMain *main = registry.MainWindow();
  if (!main || !main->SideBar())
    return;
  const auto [page, row] = entryOf(registry, *main->SideBar(), main->FrontChild());
  main->SideBar()->SetCurrentItem(page, row);
}
} // namespace

// ---- items

TdmZqAttivazioni *TZqAttItem::Registry() const {
  return qobject_cast<TdmZqAttivazioni *>(parent());
}

void TZqAttItem::Run() {
  if (!Enabled)
    return;
  bool goOn = true;
  TfmZqMDIMain *main = Registry() ? Registry()->MainWindow() : nullptr;
  QMdiSubWindow *before = main ? main->FrontChild() : nullptr;
  if (BeforeExecute)
    BeforeExecute(*this, goOn);
  if (goOn)
    DoExecute();
  // The child window the item brought to the front (by its own action or by
  // its handler) belongs to its page: the side bar shows that page whenever
  // the window is in front.
  QMdiSubWindow *after = main ? main->FrontChild() : nullptr;
  if (after && after != before && !Page.isEmpty() && after->property(zqSideBarPageProperty).isNull()) {
    after->setProperty(zqSideBarPageProperty, Page);
    main->ShowSideBarPageOf(after);
  }
  if (after && after != before && after->property(kOpenedByProperty).isNull())
    after->setProperty(kOpenedByProperty, objectName());
  if (AfterExecute)
    AfterExecute(*this);
  if (Registry())
    markFrontEntry(*Registry());
}

void TZqAttItem::Choose() {
  try {
    Run();
  } catch (...) {
    zqShowException(std::current_exception());
  }
  if (Registry())
    markFrontEntry(*Registry());
}

void zqNotAvailable(const QString &caption) {
  throw EZqWarning(QStringLiteral("Funzione non ancora disponibile: ") + caption);
}

void zqNotAvailable(const TZqAttItem &item) {
  zqNotAvailable(item.Caption.isEmpty() ? item.objectName() : item.Caption);
}

void TZqAttComponent::DoExecute() {
  if (!OnExecute)
    zqNotAvailable(*this);
  OnExecute(*this);
}

bool TZqAttForm::IsAvailable() const {
  return zqIsClassRegistered(ClasseForm);
}

QWidget *TZqAttForm::FindOpenForm() const {
  TdmZqAttivazioni *reg = Registry();
  if (!reg || !reg->MainWindow())
    return nullptr;
  for (QWidget *w : reg->MainWindow()->ChildWindows())
    if (w->property(zqClassProperty).toString().compare(ClasseForm, Qt::CaseInsensitive) == 0)
      return w;
  return nullptr;
}

void TZqAttForm::DoExecute() {
  if (!zqIsClassRegistered(ClasseForm))
    zqNotAvailable(*this);
  TfmZqMDIMain *main = Registry() ? Registry()->MainWindow() : nullptr;
  if (!ModalForm && !MultipleInstance) {
    if (QWidget *open = FindOpenForm()) {
      // One window per command: choosing it again brings it to the front.
      if (auto *sub = qobject_cast<QMdiSubWindow *>(open->parentWidget()))
        main->BringToFront(sub);
      else
        open->raise();
      return;
    }
  }
  QWidget *form = zqCreateByClassName(ClasseForm, ModalForm ? zqOwnerWindow() : nullptr);
  ZQ_ASSERT(form, QStringLiteral("Finestra \"%1\" non creata").arg(ClasseForm));
  m_last = form;
  if (OnInitializedForm)
    OnInitializedForm(*this, form);
  if (ModalForm) {
    zqShowModal(form);
    delete form;
    return;
  }
  if (form->parentWidget() || !main) {
    // Placed by its initialization (a host window puts itself in the area).
    if (!form->isVisible())
      form->show();
    return;
  }
  if (qobject_cast<QDialog *>(form)) {
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
    return;
  }
  main->AddChild(form);
}

namespace {
TZqAttReport::Runner &reportRunner() {
  static TZqAttReport::Runner r;
  return r;
}

// Ends the wait of zqShowModal when the window hides or goes.
class ModalWatch : public QObject {
public:
  ModalWatch(QWidget *w, QEventLoop &loop) : m_loop(loop) { w->installEventFilter(this); }
  bool eventFilter(QObject *o, QEvent *e) override {
    if (e->type() == QEvent::Hide || e->type() == QEvent::Close)
      m_loop.quit();
    return QObject::eventFilter(o, e);
  }

private:
  QEventLoop &m_loop;
};
} // namespace

void TZqAttReport::SetRunner(Runner runner) {
  reportRunner() = std::move(runner);
}
bool TZqAttReport::IsAvailable() const {
  return bool(reportRunner());
}

void TZqAttReport::DoExecute() {
  if (!reportRunner())
    zqNotAvailable(*this);
  reportRunner()(*this);
}

int zqShowModal(QWidget *form) {
  if (auto *dlg = qobject_cast<QDialog *>(form))
    return dlg->exec();
  form->setWindowFlag(Qt::Dialog, true);
  form->setWindowModality(Qt::ApplicationModal);
  QEventLoop loop;
  ModalWatch watch(form, loop);
  QPointer<QWidget> guard(form);
  form->show();
  if (guard && guard->isVisible())
    loop.exec();
  return QDialog::Accepted;
}

// ---- the registry

TdmZqAttivazioni::TdmZqAttivazioni(QObject *owner) : TdmZqDataModule(owner) {}

TdmZqAttivazioni::~TdmZqAttivazioni() {
  for (const QPointer<QMenu> &m : std::as_const(m_menus))
    delete m.data();
}

TZqApgPage *TdmZqAttivazioni::AddPage(const QString &name, const QString &caption, int order, bool visible,
                                      bool inMenu) {
  auto *p = new TZqApgPage(this);
  p->setObjectName(name);
  p->Caption = caption;
  p->Order = order;
  p->Visible = visible;
  p->InMenu = inMenu;
  m_pages << p;
  return p;
}

void TdmZqAttivazioni::AddItem(TZqAttItem *item) {
  item->setParent(this);
  m_items << item;
}

void TdmZqAttivazioni::Clear() {
  qDeleteAll(m_items);
  m_items.clear();
  qDeleteAll(m_pages);
  m_pages.clear();
}

TZqApgPage *TdmZqAttivazioni::FindPage(const QString &name) const {
  for (TZqApgPage *p : m_pages)
    if (p->objectName().compare(name, Qt::CaseInsensitive) == 0)
      return p;
  return nullptr;
}

TZqAttItem *TdmZqAttivazioni::FindItem(const QString &name) const {
  for (TZqAttItem *i : m_items)
    if (i->objectName().compare(name, Qt::CaseInsensitive) == 0)
      return i;
  return nullptr;
}

QList<TZqApgPage *> TdmZqAttivazioni::Pages() const {
  QList<TZqApgPage *> out = m_pages;
  std::stable_sort(out.begin(), out.end(), [](TZqApgPage *a, TZqApgPage *b) { return a->Order < b->Order; });
  return out;
}

QList<TZqAttItem *> TdmZqAttivazioni::Items(const QString &page) const {
  QList<TZqAttItem *> out;
  for (TZqAttItem *i : m_items)
    if (i->Page.compare(page, Qt::CaseInsensitive) == 0)
      out << i;
  std::stable_sort(out.begin(), out.end(), [](TZqAttItem *a, TZqAttItem *b) { return a->Order < b->Order; });
  return out;
}

void TdmZqAttivazioni::Execute(const QString &name) {
  TZqAttItem *item = FindItem(name);
  ZQ_ASSERT(item, QStringLiteral("Comando \"%1\" inesistente").arg(name));
  item->Run();
}

namespace {
// The page of the command that opens windows of a class (empty: none shown).
QString pageOfClass(const TdmZqAttivazioni &registry, const QString &classe) {
  if (classe.isEmpty())
    return QString();
  for (TZqAttItem *i : registry.AllItems())
    if (auto *form = qobject_cast<TZqAttForm *>(i))
      if (!form->Page.isEmpty() && form->ClasseForm.compare(classe, Qt::CaseInsensitive) == 0)
        if (TZqApgPage *page = registry.FindPage(form->Page); page && page->Visible)
          return form->Page;
  return QString();
}
} // namespace

void TdmZqAttivazioni::BuildSideBar(TZqSideBar *bar) {
  bar->Clear();
  // The side bar shows the page of the window in front, whichever way it came
  // forward: the page of the item that opened it, else the page of the
  // command of its class.
  if (m_main && bar == m_main->SideBar() && !m_main->MdiArea()->property("zqFollowedBy").isValid()) {
    m_main->MdiArea()->setProperty("zqFollowedBy", QVariant::fromValue<QObject *>(this));
    connect(m_main, &TfmZqMDIMain::FrontChildChanged, this, [this](QMdiSubWindow *sub) {
      markFrontEntry(*this);
      if (!m_main || !sub || !sub->widget() || sub->property(zqSideBarPageProperty).isValid())
        return;
      const QString page = pageOfClass(*this, sub->widget()->property(zqClassProperty).toString());
      TZqSideBar *side = m_main->SideBar();
      const int index = page.isEmpty() ? -1 : side->PageIndex(page);
      if (index >= 0 && index != side->ActivePage())
        side->SetActivePage(index);
    });
  }
  for (TZqApgPage *p : Pages()) {
    if (!p->Visible)
      continue;
    const int page = bar->AddPage(p->objectName(), p->Caption);
    if (p->PageWidget) {
      bar->SetPageWidget(page, p->PageWidget);
      continue;
    }
    for (TZqAttItem *item : Items(p->objectName())) {
      if (!item->Visible)
        continue;
      QPointer<TZqAttItem> guard(item);
      const int row = bar->AddItem(
          page, item->Caption,
          [guard] {
            if (guard)
              guard->Choose();
          },
          item->Icon);
      bar->SetItemEnabled(page, row, item->Enabled);
    }
  }
  if (m_main && bar == m_main->SideBar())
    markFrontEntry(*this);
}

void TdmZqAttivazioni::BuildMenus(QMenuBar *bar, QAction *before) {
  for (const QPointer<QMenu> &m : std::as_const(m_menus))
    delete m.data();
  m_menus.clear();
  for (TZqApgPage *p : Pages()) {
    // A page may live in the menu bar alone (hidden from the side bar, shown
    // in the menu); a page hidden from both says so with InMenu.
    if (!p->InMenu)
      continue;
    auto *menu = new QMenu(p->Caption, bar);
    menu->setObjectName(QStringLiteral("mi") + p->objectName());
    for (TZqAttItem *item : Items(p->objectName())) {
      if (!item->Visible)
        continue;
      QAction *a = menu->addAction(item->Icon, item->Caption);
      a->setObjectName(QStringLiteral("mi") + item->objectName());
      a->setEnabled(item->Enabled);
      QPointer<TZqAttItem> guard(item);
      connect(a, &QAction::triggered, this, [guard] {
        if (guard)
          guard->Choose();
      });
    }
    if (menu->isEmpty()) {
      delete menu;
      continue;
    }
    bar->insertMenu(before, menu);
    m_menus << menu;
  }
}
