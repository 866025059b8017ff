#include "ZqRptTree.h"
#include "ZqQuery.h"

#include <QAction>
#include <QHash>
#include <QHeaderView>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <functional>

namespace {
constexpr int kReportRole = Qt::UserRole;
}

TZqRptTree::TZqRptTree(QWidget *parent) : QTreeWidget(parent), m_solo(new QAction(this)) {
  setObjectName(QStringLiteral("tvReport"));
  setHeaderHidden(true);
  // A title is read whole: the column is as wide as the longest one, and a
  // narrow side bar scrolls sideways instead of cutting it with "...".
  header()->setStretchLastSection(false);
  header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setTextElideMode(Qt::ElideNone);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_solo->setObjectName(QStringLiteral("acSoloApplicazione"));
  m_solo->setText(QStringLiteral("Solo le stampe del programma"));
  m_solo->setCheckable(true);
  m_solo->setChecked(true);
  addAction(m_solo);
  setContextMenuPolicy(Qt::ActionsContextMenu);
  connect(m_solo, &QAction::toggled, this, [this] {
    Reload();
    emit ViewChanged();
  });
  connect(this, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *node) {
    if (const int id = ReportId(node); id > 0)
      emit ReportChosen(id);
  });
}

bool TZqRptTree::SoloApplicazione() const {
  return m_solo->isChecked();
}

void TZqRptTree::SetSoloApplicazione(bool on) {
  m_solo->setChecked(on);
}

int TZqRptTree::ReportId(const QTreeWidgetItem *node) {
  return node ? node->data(0, kReportRole).toInt() : 0;
}

QTreeWidgetItem *TZqRptTree::FindReport(int id) const {
  for (QTreeWidgetItemIterator it(const_cast<TZqRptTree *>(this)); *it; ++it)
    if (ReportId(*it) == id)
      return *it;
  return nullptr;
}

void TZqRptTree::Reload() {
  clear();
  const bool solo = SoloApplicazione();
  struct Folder {
    int parent;
    QString caption;
  };
  QHash<int, Folder> folders;
  QList<int> order;
  {
    TZqQuery q;
    q.SetSQL(QStringLiteral("SELECT IYRFOID, IYRFOID_P, SYRFODESC FROM TYRFO_CARTELLE ORDER BY IYRFOID"));
    q.Exec();
    while (q.Next()) {
      folders.insert(q.Value(0).toInt(), {q.Value(1).isNull() ? 0 : q.Value(1).toInt(), q.Value(2).toString()});
      order << q.Value(0).toInt();
    }
  }
  // The folders of the application, and those below them.
  QSet<int> own;
  if (solo) {
    TZqQuery q;
    q.SetSQL(QStringLiteral("SELECT AF.IYAPVRFOID FROM TYAPVRFO_APPCARTELLE AF JOIN TYAPP_APPLICATION A "
                            "ON A.IYAPPID = AF.IYAPPID WHERE A.SYAPPCOD = :SYAPPCOD"));
    q.SetParam(QStringLiteral("SYAPPCOD"), m_appCode);
    q.Exec();
    QSet<int> given;
    while (q.Next())
      given << q.Value(0).toInt();
    for (int id : std::as_const(order)) {
      // A cycle in the parents ends the walk: the folder is not the program's.
      QSet<int> seen;
      for (int f = id; f > 0 && !seen.contains(f); f = folders.value(f).parent) {
        seen << f;
        if (given.contains(f)) {
          own << id;
          break;
        }
      }
    }
  }
  const auto shown = [&](int folder) { return !solo || own.contains(folder); };
  QHash<int, QTreeWidgetItem *> nodes;
  // A folder node, with the folders above it. A parent that leads back to the
  // folder itself is no parent: the walk stops there and the node goes on top.
  std::function<QTreeWidgetItem *(int, QSet<int> &)> node = [&](int id, QSet<int> &path) -> QTreeWidgetItem * {
    if (QTreeWidgetItem *n = nodes.value(id))
      return n;
    if (!folders.contains(id) || path.contains(id))
      return nullptr;
    path << id;
    QTreeWidgetItem *parent = folders[id].parent > 0 ? node(folders[id].parent, path) : nullptr;
    auto *n = new QTreeWidgetItem(QStringList{folders[id].caption});
    n->setToolTip(0, folders[id].caption);
    nodes.insert(id, n);
    if (parent)
      parent->addChild(n);
    else
      addTopLevelItem(n);
    return n;
  };
  for (int id : std::as_const(order))
    if (shown(id)) {
      QSet<int> path;
      node(id, path);
    }
  const QSet<int> hidden = m_hidden ? m_hidden() : QSet<int>();
  TZqQuery q;
  q.SetSQL(QStringLiteral("SELECT IYRPTID, IYRFOID, SYRPTDESC FROM TYRPT_REPORT ORDER BY IYRPTID"));
  q.Exec();
  while (q.Next()) {
    const int id = q.Value(0).toInt();
    const int folder = q.Value(1).isNull() ? 0 : q.Value(1).toInt();
    if ((solo && !own.contains(folder)) || hidden.contains(id))
      continue;
    const QString caption = q.Value(2).toString();
    auto *n = new QTreeWidgetItem(QStringList{solo ? caption : QStringLiteral("%1 - %2").arg(id).arg(caption)});
    n->setData(0, kReportRole, id);
    n->setToolTip(0, caption);
    if (QTreeWidgetItem *parent = nodes.value(folder))
      parent->addChild(n);
    else
      addTopLevelItem(n);
  }
  expandAll();
  // The side bar asks the tree how wide it wants to be.
  updateGeometry();
}

int TZqRptTree::TitlesWidth() const {
  const QFontMetrics fm = fontMetrics();
  int widest = 0;
  for (QTreeWidgetItemIterator it(const_cast<TZqRptTree *>(this)); *it; ++it) {
    int level = rootIsDecorated() ? 1 : 0;
    for (const QTreeWidgetItem *p = (*it)->parent(); p; p = p->parent())
      ++level;
    widest = qMax(widest, level * indentation() + fm.horizontalAdvance((*it)->text(0)));
  }
  return widest;
}

QSize TZqRptTree::sizeHint() const {
  // Every title whole, with the item's margins, the frame and room for the
  // vertical scroll bar of a long tree.
  const int margins = 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 8;
  return {TitlesWidth() + margins + 2 * frameWidth() + verticalScrollBar()->sizeHint().width(),
          QTreeWidget::sizeHint().height()};
}
