#include "ZqFocus.h"
#include "ZqDataSource.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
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

namespace {
class TZqNewRecordFocus : public QObject {
public:
  TZqNewRecordFocus(TZqDataSource *source, QTabWidget *pages, QWidget *detail, std::function<bool()> when)
      : QObject(detail), m_source(source), m_pages(pages), m_detail(detail), m_when(std::move(when)) {
    connect(source, &TZqDataSource::stateChanged, this, [this] {
      const bool was = std::exchange(m_inserting, m_source && m_source->State() == TZqDataSource::dsInsert);
      if (!m_inserting || was)
        return;
      // After the insert has run to its end: the handlers that ready the new
      // record (a field that becomes writable, a value proposed) come first.
      m_focusBefore = QApplication::focusWidget();
      QMetaObject::invokeMethod(this, &TZqNewRecordFocus::enter, Qt::QueuedConnection);
    });
  }

private:
  void enter() {
    if (!m_source || !m_pages || m_source->State() != TZqDataSource::dsInsert || !m_pages->isVisible() ||
        (m_when && !m_when()))
      return;
    const int page = m_pages->indexOf(m_detail);
    if (page < 0 || !m_pages->isTabVisible(page) || !m_pages->isTabEnabled(page))
      return;
    QWidget *focus = QApplication::focusWidget();
    // Never the focus of another window (a dataset shown in two).
    if (focus && focus->window() != m_pages->window())
      return;
    // A control of the page that the code inserting the record chose stands.
    if (focus && focus != m_focusBefore && m_detail->isAncestorOf(focus))
      return;
    m_pages->setCurrentIndex(page);
    // As Tab enters it: a value the new record proposes there is replaced by
    // what is typed.
    if (QWidget *first = zqFirstField(m_detail))
      first->setFocus(Qt::TabFocusReason);
  }
  QPointer<TZqDataSource> m_source;
  QPointer<QTabWidget> m_pages;
  QWidget *m_detail;
  std::function<bool()> m_when;
  QPointer<QWidget> m_focusBefore;
  bool m_inserting = false;
};
} // namespace

void zqFocusNewRecords(TZqDataSource *source, QTabWidget *pages, QWidget *detail, std::function<bool()> when) {
  if (source && pages && detail)
    new TZqNewRecordFocus(source, pages, detail, std::move(when));
}
