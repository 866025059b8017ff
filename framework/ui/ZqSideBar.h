#pragma once
// The side bar of the main window: pages stacked one above the other (only the
// chosen one open), each a list of entries that run their command with one
// click, or a widget of its own (a tree).

#include <QIcon>
#include <QString>
#include <QWidget>
#include <functional>

class QListWidget;
class QToolBox;

class TZqSideBar : public QWidget {
  Q_OBJECT
public:
  explicit TZqSideBar(QWidget *parent = nullptr);

  // Appends a page; returns its index.
  int AddPage(const QString &name, const QString &caption);
  int PageCount() const;
  int PageIndex(const QString &name) const; // -1 when missing
  QString PageName(int index) const;
  QString PageCaption(int index) const;
  void SetPageVisible(int index, bool visible);

  // An entry of a list page; `run` is called when it is chosen. Its index.
  int AddItem(int page, const QString &caption, std::function<void()> run, const QIcon &icon = QIcon());
  int ItemCount(int page) const;
  QString ItemCaption(int page, int item) const;
  int ItemIndex(int page, const QString &caption) const; // -1 when missing
  // A disabled entry is shown greyed and does nothing when chosen.
  void SetItemEnabled(int page, int item, bool enabled);
  bool ItemEnabled(int page, int item) const;
  // Runs an entry as a click would.
  void RunItem(int page, int item);
  // The entry shown as the current one: `item` of `page`, none on the other
  // pages (-1: none at all). A click marks the entry clicked; the bar's owner
  // puts the mark back on the entry of the window in front.
  void SetCurrentItem(int page, int item);
  int CurrentItem(int page) const; // -1 when none
  QWidget *PageWidget(int page) const;
  // Replaces a page's entry list with a widget of its own.
  void SetPageWidget(int page, QWidget *widget);

  int ActivePage() const;
  void SetActivePage(int index);
  void Clear();

private:
  struct Page;
  QToolBox *m_box;
  QList<Page *> m_pages;
};
