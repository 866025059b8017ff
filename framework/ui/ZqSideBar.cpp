#include "ZqSideBar.h"

#include <QListWidget>
#include <QToolBox>
#include <QVBoxLayout>

// A page belongs to the bar as a Qt child: it goes with the bar, or with
// Clear().
struct TZqSideBar::Page : public QObject {
  explicit Page(QObject *parent) : QObject(parent) {}
  QString name;
  QString caption;
  QWidget *holder = nullptr; // what the tool box shows
  QListWidget *list = nullptr;
  QList<std::function<void()>> actions;
  bool visible = true;
};

TZqSideBar::TZqSideBar(QWidget *parent) : QWidget(parent) {
  auto *l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  m_box = new QToolBox(this);
  l->addWidget(m_box);
}

int TZqSideBar::AddPage(const QString &name, const QString &caption) {
  auto *p = new Page(this);
  p->name = name;
  p->caption = caption;
  p->list = new QListWidget;
  p->list->setFrameShape(QFrame::NoFrame);
  p->list->setIconSize(QSize(24, 24));
  p->holder = p->list;
  const int index = m_pages.size();
  m_pages << p;
  // Outlook style: one click runs the entry.
  connect(p->list, &QListWidget::itemClicked, this,
          [this, p](QListWidgetItem *item) { RunItem(int(m_pages.indexOf(p)), p->list->row(item)); });
  m_box->addItem(p->holder, caption);
  return index;
}

int TZqSideBar::PageCount() const {
  return m_pages.size();
}

int TZqSideBar::PageIndex(const QString &name) const {
  for (int i = 0; i < m_pages.size(); ++i)
    if (m_pages[i]->name.compare(name, Qt::CaseInsensitive) == 0)
      return i;
  return -1;
}

QString TZqSideBar::PageName(int index) const {
  return m_pages.value(index) ? m_pages[index]->name : QString();
}
QString TZqSideBar::PageCaption(int index) const {
  return m_pages.value(index) ? m_pages[index]->caption : QString();
}

void TZqSideBar::SetPageVisible(int index, bool visible) {
  if (!m_pages.value(index))
    return;
  m_pages[index]->visible = visible;
  m_box->setItemEnabled(m_box->indexOf(m_pages[index]->holder), visible);
  m_pages[index]->holder->setVisible(visible);
}

int TZqSideBar::AddItem(int page, const QString &caption, std::function<void()> run, const QIcon &icon) {
  Page *p = m_pages.value(page);
  if (!p || !p->list)
    return -1;
  new QListWidgetItem(icon, caption, p->list);
  p->actions << std::move(run);
  return p->list->count() - 1;
}

int TZqSideBar::ItemIndex(int page, const QString &caption) const {
  for (int i = 0; i < ItemCount(page); ++i)
    if (ItemCaption(page, i) == caption)
      return i;
  return -1;
}

void TZqSideBar::SetItemEnabled(int page, int item, bool enabled) {
  Page *p = m_pages.value(page);
  QListWidgetItem *it = p && p->list ? p->list->item(item) : nullptr;
  if (!it)
    return;
  it->setFlags(enabled ? (it->flags() | Qt::ItemIsEnabled) : (it->flags() & ~Qt::ItemIsEnabled));
}

bool TZqSideBar::ItemEnabled(int page, int item) const {
  Page *p = m_pages.value(page);
  QListWidgetItem *it = p && p->list ? p->list->item(item) : nullptr;
  return it && (it->flags() & Qt::ItemIsEnabled);
}

QWidget *TZqSideBar::PageWidget(int page) const {
  Page *p = m_pages.value(page);
  return p ? p->holder : nullptr;
}

int TZqSideBar::ItemCount(int page) const {
  Page *p = m_pages.value(page);
  return p && p->list ? p->list->count() : 0;
}

QString TZqSideBar::ItemCaption(int page, int item) const {
  Page *p = m_pages.value(page);
  return p && p->list && p->list->item(item) ? p->list->item(item)->text() : QString();
}

void TZqSideBar::RunItem(int page, int item) {
  Page *p = m_pages.value(page);
  if (p && item >= 0 && item < p->actions.size() && p->actions[item] && ItemEnabled(page, item))
    p->actions[item]();
}

void TZqSideBar::SetCurrentItem(int page, int item) {
  for (int i = 0; i < m_pages.size(); ++i) {
    QListWidget *list = m_pages[i]->list;
    if (!list)
      continue;
    const int row = i == page && item >= 0 && item < list->count() ? item : -1;
    if (list->currentRow() == row && (row < 0 || list->item(row)->isSelected()))
      continue;
    list->setCurrentRow(row);
    if (row < 0)
      list->clearSelection();
  }
}

int TZqSideBar::CurrentItem(int page) const {
  Page *p = m_pages.value(page);
  if (!p || !p->list || !p->list->currentItem() || !p->list->currentItem()->isSelected())
    return -1;
  return p->list->currentRow();
}

void TZqSideBar::SetPageWidget(int page, QWidget *widget) {
  Page *p = m_pages.value(page);
  if (!p)
    return;
  const int at = m_box->indexOf(p->holder);
  m_box->removeItem(at);
  // The entry list is ours; a widget given before belongs to its giver.
  if (p->holder == p->list) {
    delete p->holder;
  } else if (p->holder) {
    p->holder->hide();
    p->holder->setParent(this);
  }
  p->list = nullptr;
  p->actions.clear();
  p->holder = widget;
  m_box->insertItem(at, widget, p->caption);
}

int TZqSideBar::ActivePage() const {
  QWidget *w = m_box->currentWidget();
  for (int i = 0; i < m_pages.size(); ++i)
    if (m_pages[i]->holder == w)
      return i;
  return -1;
}

void TZqSideBar::SetActivePage(int index) {
  if (Page *p = m_pages.value(index))
    m_box->setCurrentWidget(p->holder);
}

void TZqSideBar::Clear() {
  while (m_box->count() > 0) {
    QWidget *w = m_box->widget(0);
    m_box->removeItem(0);
    bool own = false;
    for (const Page *p : std::as_const(m_pages))
      own = own || p->list == w;
    if (own) {
      delete w;
    } else {
      // A widget given to a page (a tree) belongs to whoever gave it: kept, hidden.
      w->hide();
      w->setParent(this);
    }
  }
  qDeleteAll(m_pages);
  m_pages.clear();
}
