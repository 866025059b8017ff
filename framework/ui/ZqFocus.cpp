#include "ZqFocus.h"

#include <QPushButton>
#include <QToolButton>
#include <QVariant>
#include <QWidget>

bool zqTakesTyping(const QWidget *w) {
  if (!w || !w->isEnabled() || !w->isVisibleTo(w->window()) || !(w->focusPolicy() & Qt::TabFocus))
    return false;
  if (qobject_cast<const QPushButton *>(w) || qobject_cast<const QToolButton *>(w))
    return false;
  const QVariant readOnly = w->property("readOnly");
  return !readOnly.isValid() || !readOnly.toBool();
}

QWidget *zqFirstField(QWidget *container) {
  if (!container)
    return nullptr;
  // A control that hands its focus on (a cell's box to its edit) is reached
  // through the one it hands it to.
  const auto target = [](QWidget *w) {
    while (w && w->focusProxy())
      w = w->focusProxy();
    return w;
  };
  for (QWidget *w = container->nextInFocusChain(); w && w != container; w = w->nextInFocusChain()) {
    if (!container->isAncestorOf(w))
      continue;
    if (QWidget *t = target(w); zqTakesTyping(t) && container->isAncestorOf(t))
      return t;
  }
  return nullptr;
}
