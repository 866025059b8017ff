#pragma once

#include <QString>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>

namespace entrycampi {

// A new page of a window's tabs, with the layout its frames go into.
inline QWidget *pagina(QTabWidget *pages, const QString &name, const QString &caption) {
  auto *w = new QWidget(pages);
  w->setObjectName(name);
  new QVBoxLayout(w);
  pages->addTab(w, caption);
  return w;
}

} // namespace entrycampi
