#include "zunUComandi.h"
#include "ZqMDIMain.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

TzunComandi *TzunComandi::Programma = nullptr;

TzunComandi::~TzunComandi() = default;

TZqAttItem *TzunComandi::Item(const char *name) {
  return Registro().FindItem(QString::fromLatin1(name));
}

void TzunComandi::Job(const char *name, TZqAttItem::Handler job) {
  Setup([name, job = std::move(job)](TzunComandi &c) {
    if (auto *item = qobject_cast<TZqAttComponent *>(c.Item(name)))
      item->OnExecute = job;
  });
}

void TzunComandi::Before(const char *name, TZqAttItem::BeforeHandler check) {
  Setup([name, check = std::move(check)](TzunComandi &c) {
    if (TZqAttItem *item = c.Item(name))
      item->BeforeExecute = check;
  });
}

void TzunComandi::BeforeAnnoAbilitato(const char *name) {
  Before(name, [this](TZqAttItem &, bool &goOn) { goOn = CheckAnnoAbilitato(); });
}

void TzunComandi::Initialized(const char *name, std::function<void(TZqAttForm &, QWidget *)> handler) {
  Setup([name, handler = std::move(handler)](TzunComandi &c) {
    if (auto *item = qobject_cast<TZqAttForm *>(c.Item(name)))
      item->OnInitializedForm = handler;
  });
}

void TzunComandi::Setup(Installer installer) {
  m_installers << std::move(installer);
}

void TzunComandi::ProgramHook(std::function<void()> set, std::function<void()> clear) {
  m_hooksSet << std::move(set);
  if (clear)
    m_hooksClear << std::move(clear);
}

void TzunComandi::ApplyRecorded() {
  for (const Installer &install : std::as_const(m_installers))
    install(*this);
}

void TzunComandi::SetProgramHooks() {
  for (const auto &set : std::as_const(m_hooksSet))
    set();
}

void TzunComandi::ClearProgramHooks() {
  for (const auto &clear : std::as_const(m_hooksClear))
    clear();
}

QWidget *TzunComandi::FindFormByName(const QString &name) {
  for (QWidget *w : QApplication::allWidgets())
    if (w->objectName() == name && (w->isWindow() || w->inherits("TfmZqChildGen")))
      return w;
  return nullptr;
}

QWidget *TzunComandi::FindFormByCaption(const QString &caption) {
  for (QWidget *w : QApplication::allWidgets())
    if (w->windowTitle() == caption && (w->isWindow() || w->inherits("TfmZqChildGen")))
      return w;
  return nullptr;
}

void TzunComandi::ToFront(QWidget *w) {
  for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
    if (auto *sub = qobject_cast<QMdiSubWindow *>(p)) {
      if (auto *main = qobject_cast<TfmZqMDIMain *>(sub->window())) {
        main->BringToFront(sub);
        return;
      }
      if (sub->mdiArea())
        sub->mdiArea()->setActiveSubWindow(sub);
      break;
    }
  w->raise();
  w->activateWindow();
}
