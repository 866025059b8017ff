#include "ZqTaskBar.h"
#include "ZqMDIMain.h"

#include <QAction>
#include <QActionGroup>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStyle>
#include <QToolButton>
#include <algorithm>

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
  // The buttons of before go (their actions too, once the click that may be
  // running one of them is over).
  for (QAction *old : actions()) {
    removeAction(old);
    old->deleteLater();
  }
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
  FitTabs();
}

void TZqTaskBar::resizeEvent(QResizeEvent *event) {
  QToolBar::resizeEvent(event);
  FitTabs();
}

void TZqTaskBar::FitTabs() {
  // Every open child keeps its tab on the bar, however many they are: the
  // bar's room is shared out, the short captions whole and the long ones cut
  // in the middle to the share that is left (the whole caption in the tab's
  // tip). A tab pushed out of the bar would hide behind the bar's "more"
  // button, and the bar opened on two rows covers the foot of the windows.
  QList<QToolButton *> buttons;
  for (QAction *a : actions())
    if (auto *b = qobject_cast<QToolButton *>(widgetForAction(a))) {
      b->setText(a->text());
      b->setToolTip(a->text());
      buttons << b;
    }
  if (buttons.isEmpty())
    return;
  const int margin = style()->pixelMetric(QStyle::PM_ToolBarItemMargin, nullptr, this) +
                     style()->pixelMetric(QStyle::PM_ToolBarFrameWidth, nullptr, this);
  const int spacing = style()->pixelMetric(QStyle::PM_ToolBarItemSpacing, nullptr, this);
  int room = contentsRect().width() - 2 * margin - spacing * int(buttons.size());
  QList<int> wanted;
  for (QToolButton *b : buttons)
    wanted << b->sizeHint().width();
  // The widest share that fits: the tabs narrower than it whole, the others cut to it.
  QList<int> sorted = wanted;
  std::sort(sorted.begin(), sorted.end());
  int share = INT_MAX;
  for (qsizetype i = 0, left = sorted.size(); i < sorted.size(); ++i, --left) {
    if (sorted[i] * left > room) {
      share = qMax(room / int(left), 1);
      break;
    }
    room -= sorted[i];
  }
  for (qsizetype i = 0; i < buttons.size(); ++i) {
    QToolButton *b = buttons[i];
    if (wanted[i] <= share) {
      b->setMaximumWidth(QWIDGETSIZE_MAX);
      continue;
    }
    const int padding = wanted[i] - b->fontMetrics().horizontalAdvance(b->text());
    b->setText(b->fontMetrics().elidedText(b->text(), Qt::ElideMiddle, qMax(share - padding, 0)));
    b->setMaximumWidth(share);
  }
}
