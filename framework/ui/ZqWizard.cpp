#include "ZqWizard.h"

#include "ZqApplication.h"
#include "ZqExceptions.h"

#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <functional>

TfmZqWizard::TfmZqWizard(QWidget *parent) : TfmZqDialog(parent) {
  setWindowTitle(QStringLiteral("Wizard"));
  // A stack, not a tab control: the user moves only through the buttons.
  m_pages = new QStackedWidget(Body());
  Form().Add(m_pages, 1);
  buPrior = AddButton(QStringLiteral("< Indietro"));
  buNext = AddButton(QStringLiteral("Avanti >"));
  buOk = AddButton(QStringLiteral("Applica"));
  buCancel = AddButton(QStringLiteral("Annulla"));
  buPrior->setObjectName(QStringLiteral("buPrior"));
  buNext->setObjectName(QStringLiteral("buNext"));
  buOk->setObjectName(QStringLiteral("buOk"));
  buCancel->setObjectName(QStringLiteral("buCancel"));
  buOk->setDefault(true);
  // What a page refuses is shown and the wizard stays where it is: nothing
  // may leave a click's handler.
  const auto guarded = [](const std::function<void()> &run) {
    try {
      run();
    } catch (...) {
      zqShowException(std::current_exception());
    }
  };
  connect(buPrior, &QPushButton::clicked, this, [this, guarded] { guarded([this] { Prior(); }); });
  connect(buNext, &QPushButton::clicked, this, [this, guarded] { guarded([this] { Next(); }); });
  connect(buOk, &QPushButton::clicked, this, [this, guarded] {
    guarded([this] {
      if (PrepareAccept() && CanAccept())
        accept();
    });
  });
  connect(buCancel, &QPushButton::clicked, this, &QDialog::reject);
}

QWidget *TfmZqWizard::AddPage(const QString &name) {
  ZQ_ASSERT(!name.isEmpty() && IndexOf(name) < 0, QStringLiteral("Pagina del wizard duplicata: %1").arg(name));
  auto *page = new QWidget(m_pages);
  page->setObjectName(name);
  new QVBoxLayout(page);
  m_pages->addWidget(page);
  m_pageNames.append(name);
  return page;
}

QWidget *TfmZqWizard::Page(const QString &name) const {
  const int i = IndexOf(name);
  return i < 0 ? nullptr : m_pages->widget(i);
}

QStringList TfmZqWizard::PageNames() const {
  return m_pageNames;
}

int TfmZqWizard::IndexOf(const QString &name) const {
  for (int i = 0; i < m_pageNames.size(); ++i)
    if (m_pageNames.at(i).compare(name, Qt::CaseInsensitive) == 0)
      return i;
  return -1;
}

void TfmZqWizard::AddPath(const QString &name, const QStringList &pages) {
  ZQ_ASSERT(!name.isEmpty() && !pages.isEmpty(), QStringLiteral("Percorso del wizard vuoto: %1").arg(name));
  QStringList resolved;
  for (const QString &p : pages) {
    const int i = IndexOf(p);
    ZQ_ASSERT(i >= 0, QStringLiteral("Pagina del wizard sconosciuta: %1").arg(p));
    resolved.append(m_pageNames.at(i));
  }
  m_paths.insert(name.toUpper(), resolved);
}

bool TfmZqWizard::HasPath(const QString &name) const {
  return m_paths.contains(name.toUpper());
}

void TfmZqWizard::SetActivePath(const QString &name) {
  ZQ_ASSERT(name.isEmpty() || HasPath(name), QStringLiteral("Percorso del wizard sconosciuto: %1").arg(name));
  m_activePath = name;
  const QStringList pages = ActivePages();
  if (pages.isEmpty())
    return;
  if (!pages.contains(CurrentPageName(), Qt::CaseInsensitive))
    ShowPage(IndexOf(pages.first()));
  else if (m_shownOnce)
    CheckButtons(); // the same page may now have a neighbour more or less
}

QStringList TfmZqWizard::ActivePages() const {
  return m_activePath.isEmpty() ? m_pageNames : m_paths.value(m_activePath.toUpper());
}

QString TfmZqWizard::CurrentPageName() const {
  const int i = m_pages->currentIndex();
  return i < 0 ? QString() : m_pageNames.at(i);
}

QWidget *TfmZqWizard::CurrentPage() const {
  return m_pages->currentWidget();
}

void TfmZqWizard::SetCurrentPage(const QString &name) {
  const int i = IndexOf(name);
  ZQ_ASSERT(i >= 0 && ActivePages().contains(m_pageNames.at(i)),
            QStringLiteral("Pagina fuori dal percorso del wizard: %1").arg(name));
  ShowPage(i);
}

bool TfmZqWizard::IsFirstPage() const {
  return ActivePages().indexOf(CurrentPageName()) <= 0;
}

bool TfmZqWizard::IsLastPage() const {
  const QStringList pages = ActivePages();
  const int pos = pages.indexOf(CurrentPageName());
  return pos < 0 || pos == pages.size() - 1;
}

bool TfmZqWizard::Next() {
  return Step(1);
}

bool TfmZqWizard::Prior() {
  return Step(-1);
}

bool TfmZqWizard::Step(int delta) {
  const QStringList pages = ActivePages();
  const int pos = pages.indexOf(CurrentPageName());
  if (pos < 0)
    return false;
  const int target = pos + delta;
  if (target < 0 || target >= pages.size())
    return false;
  if (!PageLeave(CurrentPageName(), delta > 0))
    return false;
  ShowPage(IndexOf(pages.at(target)));
  return true;
}

void TfmZqWizard::ShowPage(int index) {
  if (index < 0)
    return;
  m_pages->setCurrentIndex(index);
  if (!m_shownOnce)
    return; // the page logic runs when the wizard opens
  const QString name = m_pageNames.at(index);
  PageShow(name);
  CheckButtons();
  emit PageChanged(name);
}

void TfmZqWizard::CheckButtons() {
  buPrior->setEnabled(!IsFirstPage());
  buNext->setEnabled(!IsLastPage());
  buOk->setEnabled(true);
}

void TfmZqWizard::showEvent(QShowEvent *event) {
  TfmZqDialog::showEvent(event);
  if (m_shownOnce)
    return;
  m_shownOnce = true;
  const QStringList pages = ActivePages();
  if (pages.isEmpty())
    return;
  // The first page's logic runs as the wizard opens, as for any later page.
  const int current = pages.contains(CurrentPageName()) ? m_pages->currentIndex() : IndexOf(pages.first());
  ShowPage(current);
}
