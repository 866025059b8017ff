#include "ZqGroupGrid.h"

#include "ZqDisplayFormat.h"

#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QStandardItemModel>
#include <QStyle>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int NodeRole = Qt::UserRole + 1;

bool isNumericType(TZqFieldType t) {
  return t == TZqFieldType::Integer || t == TZqFieldType::LargeInt || t == TZqFieldType::Currency ||
         t == TZqFieldType::Float;
}

// Orders two values of one field: nulls first, numbers by value, dates by
// date, texts without regard to letter case.
int compareValues(const QVariant &a, const QVariant &b, TZqFieldType type) {
  const bool na = !a.isValid() || a.isNull(), nb = !b.isValid() || b.isNull();
  if (na || nb)
    return na == nb ? 0 : (na ? -1 : 1);
  switch (type) {
  case TZqFieldType::Integer:
  case TZqFieldType::LargeInt:
  case TZqFieldType::Boolean: {
    const qint64 x = a.toLongLong(), y = b.toLongLong();
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  case TZqFieldType::Currency: {
    const qint64 x = Currency::fromVariant(a).raw(), y = Currency::fromVariant(b).raw();
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  case TZqFieldType::Float: {
    const double x = a.toDouble(), y = b.toDouble();
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  case TZqFieldType::Date:
  case TZqFieldType::DateTime: {
    const QDateTime x = a.toDateTime(), y = b.toDateTime();
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  default:
    return QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive);
  }
}

bool sameValue(const QVariant &a, const QVariant &b, TZqFieldType type) {
  return compareValues(a, b, type) == 0;
}

double numberOf(const QVariant &v, TZqFieldType type) {
  if (!v.isValid() || v.isNull())
    return 0;
  if (type == TZqFieldType::Currency)
    return Currency::fromVariant(v).toDouble();
  return v.toDouble();
}

} // namespace

// ---------------------------------------------------------------- the view

bool TZqGridView::isNumericField(const QString &field) const {
  const int fi = DataSet->FieldIndex(field);
  return fi >= 0 && isNumericType(DataSet->FieldDefs().at(fi).type);
}

QVector<int> TZqGridView::AllRows() const {
  QVector<int> rows;
  const int n = DataSet->Active() ? DataSet->RecordCount() : 0;
  rows.reserve(n);
  for (int i = 0; i < n; ++i)
    rows << i;
  return rows;
}

void TZqGridView::Build() {
  m_groups.clear();
  m_rows.clear();
  if (!DataSet || !DataSet->Active())
    return;
  QVector<int> groupIdx;
  QVector<TZqFieldType> groupTypes;
  QVector<bool> groupDesc;
  for (const QString &f : GroupFields) {
    const int fi = DataSet->FieldIndex(f);
    if (fi < 0)
      continue;
    groupIdx << fi;
    groupTypes << DataSet->FieldDefs().at(fi).type;
    groupDesc << DescendingGroups.contains(f, Qt::CaseInsensitive);
  }
  const int sortIdx = SortField.isEmpty() ? -1 : DataSet->FieldIndex(SortField);
  const TZqFieldType sortType = sortIdx >= 0 ? DataSet->FieldDefs().at(sortIdx).type : TZqFieldType::String;

  // The values are read once: a grid of tens of thousands of rows sorts on them.
  const QVector<int> rows = AllRows();
  const int nKeys = int(groupIdx.size()) + (sortIdx >= 0 ? 1 : 0);
  std::vector<QVariant> keys(size_t(rows.size()) * size_t(nKeys));
  for (int r = 0; r < rows.size(); ++r) {
    for (int k = 0; k < groupIdx.size(); ++k)
      keys[size_t(r) * nKeys + k] = DataSet->ValueAt(r, groupIdx[k]);
    if (sortIdx >= 0)
      keys[size_t(r) * nKeys + groupIdx.size()] = DataSet->ValueAt(r, sortIdx);
  }
  QVector<int> order = rows;
  std::stable_sort(order.begin(), order.end(), [&](int x, int y) {
    for (int k = 0; k < groupIdx.size(); ++k) {
      const int c = compareValues(keys[size_t(x) * nKeys + k], keys[size_t(y) * nKeys + k], groupTypes[k]);
      if (c != 0)
        return groupDesc[k] ? c > 0 : c < 0;
    }
    if (sortIdx >= 0) {
      const int c =
          compareValues(keys[size_t(x) * nKeys + groupIdx.size()], keys[size_t(y) * nKeys + groupIdx.size()], sortType);
      if (c != 0)
        return SortDescending ? c > 0 : c < 0;
    }
    return false;
  });
  if (groupIdx.isEmpty()) {
    m_rows = order;
    return;
  }
  // One pass over the ordered rows opens a group at each change of a level's value.
  std::vector<TZqGridNode *> open(size_t(groupIdx.size()), nullptr);
  for (int r : order) {
    int firstChanged = int(groupIdx.size());
    for (int k = 0; k < groupIdx.size(); ++k) {
      if (!open[size_t(k)] || !sameValue(open[size_t(k)]->value, keys[size_t(r) * nKeys + k], groupTypes[k])) {
        firstChanged = k;
        break;
      }
    }
    for (int k = firstChanged; k < groupIdx.size(); ++k) {
      auto node = std::make_unique<TZqGridNode>();
      node->level = k;
      node->field = DataSet->FieldDefs().at(groupIdx[k]).name;
      node->value = keys[size_t(r) * nKeys + k];
      node->valueText = DataSet->DisplayTextAt(r, groupIdx[k]);
      TZqGridNode *raw = node.get();
      if (k == 0)
        m_groups.push_back(std::move(node));
      else
        open[size_t(k - 1)]->children.push_back(std::move(node));
      open[size_t(k)] = raw;
    }
    for (TZqGridNode *n : open)
      n->rows << r;
  }
}

namespace {
void setExpandedAll(std::vector<std::unique_ptr<TZqGridNode>> &nodes, bool expanded) {
  for (auto &n : nodes) {
    n->expanded = expanded;
    setExpandedAll(n->children, expanded);
  }
}
} // namespace

void TZqGridView::CollapseAll() {
  setExpandedAll(m_groups, false);
}
void TZqGridView::ExpandAll() {
  setExpandedAll(m_groups, true);
}

QString TZqGridView::ColumnCaption(int column) const {
  const QString &f = Columns.at(column);
  const int fi = DataSet ? DataSet->FieldIndex(f) : -1;
  if (fi >= 0 && !DataSet->FieldDefs().at(fi).displayLabel.isEmpty())
    return DataSet->FieldDefs().at(fi).displayLabel;
  return f;
}

double TZqGridView::SummaryValue(const TZqGridSummary &summary, const QVector<int> &rows) const {
  const int fi = DataSet->FieldIndex(summary.field);
  if (fi < 0)
    return 0;
  const TZqFieldType type = DataSet->FieldDefs().at(fi).type;
  if (summary.kind == TZqSummaryKind::Count) {
    int n = 0;
    for (int r : rows) {
      const QVariant v = DataSet->ValueAt(r, fi);
      if (v.isValid() && !v.isNull())
        ++n;
    }
    return n;
  }
  if (type == TZqFieldType::Currency || type == TZqFieldType::Integer || type == TZqFieldType::LargeInt) {
    // Amounts add up exactly; the double is made once at the end.
    Currency total;
    for (int r : rows)
      total += Currency::fromVariant(DataSet->ValueAt(r, fi));
    return total.toDouble();
  }
  double total = 0;
  for (int r : rows)
    total += numberOf(DataSet->ValueAt(r, fi), type);
  return total;
}

QString TZqGridView::SummaryText(const TZqGridSummary &summary, const QVector<int> &rows) const {
  const double v = SummaryValue(summary, rows);
  return zqFormatCurrency(Currency::fromDouble(v), summary.format);
}

TZqGridLine TZqGridView::dataLine(int row, int level, bool hidden) const {
  TZqGridLine l;
  l.kind = TZqGridLine::Data;
  l.level = level;
  l.hidden = hidden;
  const int n = int(Columns.size());
  l.values.reserve(n);
  l.texts.reserve(n);
  l.formats.reserve(n);
  l.numeric.reserve(n);
  for (int c = 0; c < n; ++c) {
    const int fi = m_columnFields.value(c, -1);
    if (fi < 0) {
      l.values << QVariant();
      l.texts << QString();
      l.formats << QString();
      l.numeric << false;
      continue;
    }
    const TZqFieldDef &def = DataSet->FieldDefs().at(fi);
    const QVariant v = DataSet->ValueAt(row, fi);
    const bool num = isNumericType(def.type) && v.isValid() && !v.isNull();
    l.values << (num ? QVariant(numberOf(v, def.type)) : v);
    l.texts << DataSet->DisplayTextAt(row, fi);
    l.formats << (num ? (def.displayFormat.isEmpty() ? QStringLiteral("0") : def.displayFormat) : QString());
    l.numeric << num;
  }
  return l;
}

TZqGridLine TZqGridView::summaryLine(TZqGridLine::Kind kind, const QVector<TZqGridSummary> &summaries,
                                     const QVector<int> &rows, int level, bool hidden) const {
  TZqGridLine l;
  l.kind = kind;
  l.level = level;
  l.hidden = hidden;
  const int n = int(Columns.size());
  l.values.resize(n);
  l.formats.resize(n);
  l.numeric.resize(n);
  for (int i = 0; i < n; ++i)
    l.texts << QString();
  for (const TZqGridSummary &s : summaries) {
    int col = -1;
    for (int i = 0; i < n; ++i)
      if (Columns[i].compare(s.field, Qt::CaseInsensitive) == 0)
        col = i;
    if (col < 0)
      col = 0;
    const double v = SummaryValue(s, rows);
    if (l.numeric[col] || !l.texts[col].isEmpty()) {
      // Two summaries in one column: the second joins as text.
      l.texts[col] += QStringLiteral("  ") + SummaryText(s, rows);
      l.values[col] = l.texts[col];
      l.numeric[col] = false;
      l.formats[col].clear();
      continue;
    }
    l.values[col] = v;
    l.texts[col] = SummaryText(s, rows);
    l.formats[col] = s.format;
    l.numeric[col] = true;
  }
  return l;
}

void TZqGridView::addNodeLines(const TZqGridNode &node, bool expandAll, bool keepHidden, bool parentHidden,
                               QVector<TZqGridLine> &out) const {
  if (parentHidden && !keepHidden)
    return;
  const bool open = expandAll || node.expanded;
  TZqGridLine g;
  g.kind = TZqGridLine::Group;
  g.level = node.level;
  g.hidden = parentHidden;
  g.collapsed = !open;
  const int n = int(Columns.size());
  g.values.resize(n);
  g.formats.resize(n);
  g.numeric.resize(n);
  for (int i = 0; i < n; ++i)
    g.texts << QString();
  // The group's caption leads; each summary goes into its field's column as a
  // number when the field is shown (and is not the caption's column), into the
  // caption otherwise.
  QString caption = ColumnCaptionOf(node.field) + QStringLiteral(": ") + node.valueText;
  QStringList inCaption;
  for (const TZqGridSummary &s : GroupSummaries) {
    int col = -1;
    for (int i = 1; i < n; ++i)
      if (Columns[i].compare(s.field, Qt::CaseInsensitive) == 0)
        col = i;
    if (col < 0 || g.numeric[col]) {
      inCaption << SummaryText(s, node.rows);
      continue;
    }
    g.values[col] = SummaryValue(s, node.rows);
    g.texts[col] = SummaryText(s, node.rows);
    g.formats[col] = s.format;
    g.numeric[col] = true;
  }
  if (!inCaption.isEmpty())
    caption += QStringLiteral(" (") + inCaption.join(QStringLiteral(", ")) + QLatin1Char(')');
  if (n > 0) {
    g.values[0] = caption;
    g.texts[0] = caption;
  }
  out << g;
  const bool childHidden = parentHidden || !open;
  if (node.children.empty()) {
    for (int r : node.rows)
      if (!childHidden || keepHidden)
        out << dataLine(r, node.level + 1, childHidden);
  } else {
    for (const auto &c : node.children)
      addNodeLines(*c, expandAll, keepHidden, childHidden, out);
  }
  if (GroupFooters && !GroupFooterSummaries.isEmpty() && (!childHidden || keepHidden))
    out << summaryLine(TZqGridLine::GroupFooter, GroupFooterSummaries, node.rows, node.level + 1, childHidden);
}

QVector<TZqGridLine> TZqGridView::Lines(bool expandAll, bool keepHidden) const {
  QVector<TZqGridLine> out;
  m_columnFields.clear();
  for (const QString &f : Columns)
    m_columnFields << (DataSet ? DataSet->FieldIndex(f) : -1);
  TZqGridLine h;
  h.kind = TZqGridLine::Header;
  for (int i = 0; i < Columns.size(); ++i) {
    h.values << ColumnCaption(i);
    h.texts << ColumnCaption(i);
    h.formats << QString();
    h.numeric << false;
  }
  out << h;
  if (GroupFields.isEmpty() || m_groups.empty()) {
    for (int r : m_rows)
      out << dataLine(r, 0, false);
  } else {
    for (const auto &n : m_groups)
      addNodeLines(*n, expandAll, keepHidden, false, out);
  }
  if (!FooterSummaries.isEmpty())
    out << summaryLine(TZqGridLine::Footer, FooterSummaries, AllRows(), 0, false);
  return out;
}

QString TZqGridView::ColumnCaptionOf(const QString &field) const {
  const int fi = DataSet ? DataSet->FieldIndex(field) : -1;
  if (fi >= 0 && !DataSet->FieldDefs().at(fi).displayLabel.isEmpty())
    return DataSet->FieldDefs().at(fi).displayLabel;
  return field;
}

// ---------------------------------------------------------------- the grid

struct TZqGroupGrid::Page {
  QWidget *widget = nullptr;
  QTreeView *tree = nullptr;
  QStandardItemModel *model = nullptr;
  QLabel *footer = nullptr;
  bool filling = false;
};

TZqGroupGrid::TZqGroupGrid(QWidget *parent) : QWidget(parent), m_tabs(new QTabWidget(this)) {
  auto *lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  m_tabs->setTabPosition(QTabWidget::West);
  lay->addWidget(m_tabs);
}

TZqGroupGrid::~TZqGroupGrid() {
  // The trees outlive the pages' bookkeeping by a moment: nothing they say
  // while they go may reach it.
  for (auto &p : m_pages)
    disconnect(p->tree, nullptr, this, nullptr);
}

TZqGridView *TZqGroupGrid::AddView(std::unique_ptr<TZqGridView> view) {
  auto page = std::make_unique<Page>();
  page->widget = new QWidget(m_tabs);
  auto *lay = new QVBoxLayout(page->widget);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(0);
  page->tree = new QTreeView(page->widget);
  page->model = new QStandardItemModel(page->tree);
  page->tree->setModel(page->model);
  page->tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
  page->tree->setUniformRowHeights(true);
  page->footer = new QLabel(page->widget);
  page->footer->setAutoFillBackground(true);
  page->footer->setContentsMargins(4, 2, 4, 2);
  lay->addWidget(page->tree, 1);
  lay->addWidget(page->footer);
  const int index = int(m_views.size());
  connect(page->tree, &QTreeView::expanded, this,
          [this, index](const QModelIndex &i) { syncExpanded(index, i, true); });
  connect(page->tree, &QTreeView::collapsed, this,
          [this, index](const QModelIndex &i) { syncExpanded(index, i, false); });
  m_tabs->addTab(page->widget, view->Caption);
  m_views.push_back(std::move(view));
  m_pages.push_back(std::move(page));
  m_views.back()->Build();
  fill(index);
  return m_views.back().get();
}

TZqGridView *TZqGroupGrid::CurrentView() const {
  const int i = m_tabs->currentIndex();
  return i >= 0 && i < int(m_views.size()) ? m_views[size_t(i)].get() : nullptr;
}

int TZqGroupGrid::CurrentIndex() const {
  return m_tabs->currentIndex();
}
void TZqGroupGrid::SetCurrentIndex(int i) {
  m_tabs->setCurrentIndex(i);
}
QTreeView *TZqGroupGrid::Tree(int view) const {
  return m_pages.at(size_t(view))->tree;
}
QLabel *TZqGroupGrid::FooterLabel(int view) const {
  return m_pages.at(size_t(view))->footer;
}

void TZqGroupGrid::Refresh() {
  for (size_t i = 0; i < m_views.size(); ++i) {
    m_views[i]->Build();
    fill(int(i));
  }
}

void TZqGroupGrid::CollapseAll() {
  for (size_t i = 0; i < m_views.size(); ++i) {
    m_views[i]->CollapseAll();
    Page &p = *m_pages[i];
    p.filling = true;
    p.tree->collapseAll();
    p.filling = false;
  }
}

void TZqGroupGrid::ExpandAll() {
  for (size_t i = 0; i < m_views.size(); ++i) {
    m_views[i]->ExpandAll();
    Page &p = *m_pages[i];
    p.filling = true;
    p.tree->expandAll();
    p.filling = false;
  }
}

namespace {
QModelIndex findNode(QStandardItemModel *model, const QModelIndex &parent, const TZqGridNode *node) {
  for (int r = 0; r < model->rowCount(parent); ++r) {
    const QModelIndex i = model->index(r, 0, parent);
    if (i.data(NodeRole).value<quintptr>() == quintptr(node))
      return i;
    const QModelIndex found = findNode(model, i, node);
    if (found.isValid())
      return found;
  }
  return {};
}
} // namespace

void TZqGroupGrid::SetExpanded(int view, const TZqGridNode *node, bool expanded) {
  Page &p = *m_pages.at(size_t(view));
  const QModelIndex i = findNode(p.model, {}, node);
  if (i.isValid())
    p.tree->setExpanded(i, expanded); // the tree's signal updates the group
}

void TZqGroupGrid::syncExpanded(int view, const QModelIndex &index, bool expanded) {
  if (m_pages.at(size_t(view))->filling)
    return;
  auto *node = reinterpret_cast<TZqGridNode *>(index.data(NodeRole).value<quintptr>());
  if (node)
    node->expanded = expanded;
}

void TZqGroupGrid::SetStyleSheet(const TZqGridStyleSheet &sheet) {
  m_sheet = sheet;
  for (size_t i = 0; i < m_views.size(); ++i)
    fill(int(i));
}

namespace {
QString cssColors(const TZqGridStyle &s) {
  QString css;
  if (s.color.isValid())
    css += QStringLiteral("background-color: %1;").arg(s.color.name());
  if (s.textColor.isValid())
    css += QStringLiteral("color: %1;").arg(s.textColor.name());
  return css;
}
} // namespace

void TZqGroupGrid::applyStyle(int view) {
  Page &p = *m_pages.at(size_t(view));
  const TZqGridStyle bg = m_sheet.Style(TZqGridElement::Background);
  const TZqGridStyle sel = m_sheet.Style(TZqGridElement::Selection);
  const TZqGridStyle inactive = m_sheet.Style(TZqGridElement::Inactive);
  QPalette pal = p.tree->palette();
  if (bg.color.isValid())
    pal.setColor(QPalette::Base, bg.color);
  if (sel.color.isValid())
    pal.setColor(QPalette::Active, QPalette::Highlight, sel.color);
  if (inactive.color.isValid())
    pal.setColor(QPalette::Inactive, QPalette::Highlight, inactive.color);
  p.tree->setPalette(pal);
  const QString header = cssColors(m_sheet.Style(TZqGridElement::Header));
  p.tree->header()->setStyleSheet(header.isEmpty() ? QString()
                                                   : QStringLiteral("QHeaderView::section {%1}").arg(header));
  p.footer->setStyleSheet(cssColors(m_sheet.Style(TZqGridElement::Footer)));
}

void TZqGroupGrid::fill(int view) {
  TZqGridView &v = *m_views.at(size_t(view));
  Page &p = *m_pages.at(size_t(view));
  p.filling = true;
  p.model->clear();
  QStringList headers;
  for (int i = 0; i < v.Columns.size(); ++i)
    headers << v.ColumnCaption(i);
  p.model->setHorizontalHeaderLabels(headers);
  const TZqGridStyle odd = m_sheet.Style(TZqGridElement::ContentOdd).color.isValid()
                               ? m_sheet.Style(TZqGridElement::ContentOdd)
                               : m_sheet.Style(TZqGridElement::Content);
  const TZqGridStyle even = m_sheet.Style(TZqGridElement::ContentEven);
  const TZqGridStyle group = m_sheet.Style(TZqGridElement::Group);
  const TZqGridStyle footer = m_sheet.Style(TZqGridElement::Footer);

  // The screen shows the lines of the view with every group, collapsed or not,
  // as tree rows; the tree then collapses what the view has collapsed.
  const QVector<TZqGridLine> lines = v.Lines(true, true);
  std::vector<QStandardItem *> parents; // the group row of each level
  // The nodes in the order their group lines come.
  std::vector<const TZqGridNode *> nodes;
  std::function<void(const std::vector<std::unique_ptr<TZqGridNode>> &)> walk =
      [&](const std::vector<std::unique_ptr<TZqGridNode>> &list) {
        for (const auto &n : list) {
          nodes.push_back(n.get());
          walk(n->children);
        }
      };
  walk(v.Groups());
  size_t nextNode = 0;
  int dataRow = 0;
  std::vector<std::pair<QStandardItem *, const TZqGridNode *>> groupItems;
  for (const TZqGridLine &l : lines) {
    if (l.kind == TZqGridLine::Header)
      continue;
    QList<QStandardItem *> items;
    for (int c = 0; c < l.texts.size(); ++c) {
      auto *it = new QStandardItem(l.texts[c]);
      if (l.numeric.value(c))
        it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      items << it;
    }
    if (items.isEmpty())
      items << new QStandardItem;
    TZqGridStyle st;
    if (l.kind == TZqGridLine::Group) {
      st = group;
      const TZqGridNode *node = nextNode < nodes.size() ? nodes[nextNode++] : nullptr;
      items[0]->setData(QVariant::fromValue(quintptr(node)), NodeRole);
      groupItems.emplace_back(items[0], node);
    } else if (l.kind == TZqGridLine::Data) {
      st = (dataRow++ % 2 == 0) ? odd : even;
    } else {
      st = footer;
    }
    for (QStandardItem *it : items) {
      if (st.color.isValid())
        it->setBackground(st.color);
      if (st.textColor.isValid())
        it->setForeground(st.textColor);
    }
    if (l.kind == TZqGridLine::Footer) {
      QStringList parts;
      for (const QString &t : l.texts)
        if (!t.isEmpty())
          parts << t;
      p.footer->setText(parts.join(QStringLiteral("    ")));
      qDeleteAll(items);
      continue;
    }
    const int depth = l.level;
    parents.resize(size_t(std::max(depth, 0)));
    QStandardItem *parent = depth > 0 && parents.size() >= size_t(depth) ? parents[size_t(depth - 1)] : nullptr;
    if (parent)
      parent->appendRow(items);
    else
      p.model->appendRow(items);
    if (l.kind == TZqGridLine::Group)
      parents.push_back(items[0]);
  }
  if (v.FooterSummaries.isEmpty())
    p.footer->clear();
  p.footer->setVisible(!v.FooterSummaries.isEmpty());
  for (const auto &[item, node] : groupItems) {
    const QModelIndex i = item->index();
    // A group row whose summaries all sit in its caption spans the grid.
    bool spanned = true;
    for (int c = 1; c < p.model->columnCount(); ++c)
      if (!p.model->index(i.row(), c, i.parent()).data().toString().isEmpty())
        spanned = false;
    p.tree->setFirstColumnSpanned(i.row(), i.parent(), spanned);
    p.tree->setExpanded(i, node && node->expanded);
  }
  applyStyle(view);
  fitColumns(view);
  p.filling = false;
}

namespace {
// The widest text of each column over every row, those inside collapsed
// groups too, with the indentation of its level in the first column.
void widestTexts(const QStandardItemModel *model, const QModelIndex &parent, int depth, const QFontMetrics &fm,
                 int indent, QVector<int> &widths) {
  for (int r = 0; r < model->rowCount(parent); ++r) {
    for (int c = 0; c < widths.size(); ++c) {
      const QModelIndex i = model->index(r, c, parent);
      const int w = fm.horizontalAdvance(i.data().toString()) + (c == 0 ? indent * (depth + 1) : 0);
      widths[c] = std::max(widths[c], w);
    }
    const QModelIndex first = model->index(r, 0, parent);
    if (model->hasChildren(first))
      widestTexts(model, first, depth + 1, fm, indent, widths);
  }
}
} // namespace

void TZqGroupGrid::fitColumns(int view) {
  // Every column as wide as its caption and its widest value (a group's
  // caption with its value in the first), so that no group, value or
  // caption is cut; none wider than half the screen, so that the columns
  // after it stay in reach.
  Page &p = *m_pages.at(size_t(view));
  const int columns = p.model->columnCount();
  QVector<int> widths(columns, 0);
  QFont bold = p.tree->font();
  bold.setBold(true);
  // Bold: as wide as the text can ever be drawn, with room for the cell's margins.
  widestTexts(p.model, {}, 0, QFontMetrics(bold), p.tree->indentation(), widths);
  const QScreen *screen = p.tree->screen();
  const int cap = std::max(200, (screen ? screen->availableGeometry().width() : 1024) / 2);
  const int margins = 2 * p.tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, p.tree) + 12;
  for (int c = 0; c < columns; ++c) {
    const int header = p.tree->header()->sectionSizeHint(c);
    p.tree->header()->resizeSection(c, std::min(cap, std::max(header, widths[c] + margins)));
  }
}
