#pragma once
// Base of the program's wizards: a stack of named pages whose tabs the user
// never sees, walked forward and back along a named path of pages, confirmed
// with "Applica" or dropped with "Annulla".
//
// A wizard adds its pages, optionally names paths through them and picks the
// active one; without a path of its own the pages are walked in the order they
// were added. Every time the page changes while the wizard is open (and for
// the first page as it opens) PageShow and then CheckButtons run, so that a
// descendant can fill the page and decide which buttons the user may press.

#include "ZqDialog.h"

#include <QHash>
#include <QStringList>

class QStackedWidget;

class TfmZqWizard : public TfmZqDialog {
  Q_OBJECT
public:
  explicit TfmZqWizard(QWidget *parent = nullptr);

  // Adds an empty page (laid out top to bottom) at the end of the page control;
  // names are unique, letter case ignored.
  QWidget *AddPage(const QString &name);
  QWidget *Page(const QString &name) const;
  QStringList PageNames() const;
  QStackedWidget *PageControl() const { return m_pages; }

  // A path is the list of pages walked by forward and back, in order. Its
  // pages must exist; the same page may sit on several paths.
  void AddPath(const QString &name, const QStringList &pages);
  bool HasPath(const QString &name) const;
  // Switches path. The current page stays when it lies on the new path,
  // otherwise the path's first page is shown.
  void SetActivePath(const QString &name);
  // The active path's name, empty while the pages' own order is walked.
  QString ActivePath() const { return m_activePath; }
  QStringList ActivePages() const;

  QString CurrentPageName() const;
  QWidget *CurrentPage() const;
  // Shows a page of the active path.
  void SetCurrentPage(const QString &name);
  bool IsFirstPage() const;
  bool IsLastPage() const;
  // Forward and back along the active path, as the buttons do; false when
  // there is no page that way or PageLeave kept the current one.
  bool Next();
  bool Prior();

  QPushButton *OkButton() const { return buOk; }
  QPushButton *CancelButton() const { return buCancel; }
  QPushButton *NextButton() const { return buNext; }
  QPushButton *PriorButton() const { return buPrior; }

signals:
  void PageChanged(const QString &name);

protected:
  // Page logic, run whenever the page changes: the base lets back and forward
  // go where the active path continues and leaves "Applica" enabled.
  virtual void CheckButtons();
  // Called before the page shows (its controls may be filled here).
  virtual void PageShow(const QString &) {}
  // Return false to stay on the page (for instance when its input is wrong).
  virtual bool PageLeave(const QString &, bool /*forward*/) { return true; }
  // Runs first when "Applica" is pressed: a descendant may walk the pages the
  // user skipped, so that their logic runs as if walked; false stays where it
  // stopped.
  virtual bool PrepareAccept() { return true; }
  // "Applica" closes the wizard only when this agrees; an exception raised
  // here reaches the application's handler and the wizard stays open.
  virtual bool CanAccept() { return true; }

  void showEvent(QShowEvent *event) override;

  QPushButton *buPrior;
  QPushButton *buNext;
  QPushButton *buOk;
  QPushButton *buCancel;

private:
  int IndexOf(const QString &name) const;
  void ShowPage(int index);
  bool Step(int delta);

  QStackedWidget *m_pages;
  QStringList m_pageNames;
  QHash<QString, QStringList> m_paths; // keyed by upper-case name, pages as added
  QString m_activePath;
  bool m_shownOnce = false;
};
