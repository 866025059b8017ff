#include "ZqTaskBar.h"
#include "ZqMDIMain.h"

#include <QAction>
#include <QActionGroup>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

TZqTaskBar::TZqTaskBar(QMdiArea *area, QWidget *parent) : QToolBar(parent), m_area(area) {
  setObjectName(QStringLiteral("xtbMain"));
  setWindowTitle(QStringLiteral("Finestre aperte"));
  setMovable(false);
  setToolButtonStyle(Qt::ToolButtonTextOnly);
  connect(area, &QMdiArea::subWindowActivated, this, &TZqTaskBar::Refresh);
}

int TZqTaskBar::ButtonCount() const {
  return actions().size();
}

QString TZqTaskBar::ButtonText(int index) const {
  const QList<QAction *> a = actions();
  return index >= 0 && index < a.size() ? a[index]->text() : QString();
}

void TZqTaskBar::Detach() {
  m_detached = true;
  disconnect(m_area, nullptr, this, nullptr);
}

void TZqTaskBar::Refresh() {
  if (m_detached)
    return;
  clear();
  QMdiSubWindow *active = m_area->activeSubWindow();
  for (QMdiSubWindow *w : m_area->subWindowList(QMdiArea::CreationOrder)) {
    if (!w->property("zqTaskBarHooked").toBool()) {
      w->setProperty("zqTaskBarHooked", true);
      // A title change or a closed window changes the bar.
      connect(w, &QWidget::windowTitleChanged, this, &TZqTaskBar::Refresh);
      connect(w, &QObject::destroyed, this, &TZqTaskBar::Refresh, Qt::QueuedConnection);
    }
    QAction *a = addAction(w->windowTitle());
    a->setCheckable(true);
    a->setChecked(w == active);
    QPointer<QMdiSubWindow> target(w);
    connect(a, &QAction::triggered, this, [this, target] {
      if (!target)
        return;
      if (auto *main = qobject_cast<TfmZqMDIMain *>(m_area->window())) {
        main->BringToFront(target);
        return;
      }
      if (target->isMinimized())
        target->showNormal();
      m_area->setActiveSubWindow(target);
    });
  }
}
