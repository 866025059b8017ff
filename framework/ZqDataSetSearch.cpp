// The client dataset's views and searches: filters, indexes, ranges, master
// links, clone cursors, Locate, Lookup and aggregates.
#include "ZqDataSet.h"
#include "ZqDataSetPrivate.h"
#include "ZqExceptions.h"

#include <QRegularExpression>

#include <algorithm>
#include <atomic>

using Private = TZqDataSetAccess::Cursor;

// ---- the view

bool Private::NeedOwnView() const {
  return (filtered && (filterExpr || q->OnFilterRecord)) || !keys.isEmpty() || rangeOn || master;
}

bool Private::Passes(uint32_t slot) {
  const TZqLayout &l = L();
  const uint8_t *b = D().records[slot];
  if (!b)
    return false;
  if (master) {
    if (masterEmpty)
      return false;
    for (int k = 0; k < detailIdx.size(); ++k)
      if (zqCompareFieldValue(l, b, detailIdx[k], masterValues[k], false) != 0)
        return false;
  }
  if (rangeOn) {
    for (int k = 0; k < range.size() && k < keys.size(); ++k)
      if (zqCompareFieldValue(l, b, keys[k].field, range[k], keys[k].caseIns) != 0)
        return false;
  }
  if (filtered) {
    if (filterExpr && !filterExpr->Matches(b))
      return false;
    if (q->OnFilterRecord) {
      Override o(*this, slot);
      if (!q->OnFilterRecord(*q))
        return false;
    }
  }
  return true;
}

void Private::Rebuild(bool keepCurrent) {
  ++contentVersion;
  const int64_t cur = keepCurrent ? CurSlot() : -1;
  useNatural = !NeedOwnView();
  view.clear();
  if (!useNatural) {
    const auto &order = D().order;
    view.reserve(order.size());
    for (uint32_t s : order)
      if (Passes(s))
        view.push_back(s);
    zqSortSlots(D(), keys, view);
  } else {
    view.shrink_to_fit();
  }
  const int n = int(V().size());
  int i = cur >= 0 ? FindInView(uint32_t(cur)) : -1;
  if (i < 0)
    i = n == 0 ? -1 : qBound(0, keepCurrent ? pos : 0, n - 1);
  pos = i;
  Stale();
  calcFor = -2;
}

void Private::ParseFilter() {
  filterExpr.reset();
  if (filterText.trimmed().isEmpty() || L().defs.isEmpty())
    return;
  filterExpr = TZqFilterExpr::Parse(filterText, L(), filterOptions & TZqClientDataSet::foCaseInsensitive);
}

void Private::ResolveKeys() {
  keys.clear();
  if (L().defs.isEmpty())
    return;
  if (!indexName.isEmpty()) {
    for (const TZqIndexDef &def : indexes)
      if (def.name.compare(indexName, Qt::CaseInsensitive) == 0) {
        keys = zqIndexKeys(L(), def);
        return;
      }
    throw EZqError(QStringLiteral("Indice '%1' non trovato").arg(indexName));
  }
  if (!indexFieldNames.isEmpty()) {
    TZqIndexDef def;
    def.fields = indexFieldNames;
    keys = zqIndexKeys(L(), def);
  }
}

void Private::ReadMasterValues() {
  masterValues.clear();
  masterEmpty = true;
  if (!master || !master->Active() || (master->IsEmpty() && master->State() != TZqDataSetState::Insert))
    return;
  for (int k = 0; k < masterIdx.size(); ++k) {
    const QVariant v = master->Fields(masterIdx[k])->Value();
    if (!v.isValid() || v.isNull())
      return; // a master without its key has no details
    masterValues << zqToFieldType(v, L().defs[detailIdx[k]]);
  }
  masterEmpty = false;
}

void Private::RefreshDetails() {
  if (details.empty())
    return;
  for (TZqClientDataSet *det : std::vector<TZqClientDataSet *>(details)) {
    Private &dd = *det->d;
    if (!det->Active())
      continue;
    const QVariantList before = dd.masterValues;
    const bool wasEmpty = dd.masterEmpty;
    dd.ReadMasterValues();
    if (wasEmpty == dd.masterEmpty && before.size() == dd.masterValues.size()) {
      bool same = true;
      for (int k = 0; k < before.size() && same; ++k)
        same = before[k] == dd.masterValues[k];
      if (same)
        continue;
    }
    if (dd.Editing())
      det->Cancel();
    dd.Rebuild(false);
    dd.pos = dd.V().empty() ? -1 : 0;
    dd.bof = true;
    dd.eof = dd.V().empty();
    dd.Stale();
    dd.SignalData();
    dd.Fire(det->AfterScroll);
    dd.AfterMove();
  }
}

void Private::RemoveFromView(uint32_t slot) {
  const int i = FindInView(slot);
  if (i < 0)
    return;
  view.erase(view.begin() + i);
  if (pos > i)
    --pos;
  pos = qMin(pos, int(view.size()) - 1);
}

void Private::InsertIntoView(uint32_t slot, int naturalPos) {
  size_t at;
  if (!keys.isEmpty()) {
    const TZqLayout &l = L();
    const TZqBlock *blocks = D().records.data();
    at = size_t(
        std::upper_bound(view.begin(), view.end(), slot,
                         [&](uint32_t x, uint32_t y) { return zqCompareKeys(l, keys, blocks[x], blocks[y]) < 0; }) -
        view.begin());
  } else if (naturalPos >= int(D().order.size()) - 1) {
    at = view.size();
  } else {
    // Somewhere in the middle of the natural order: place it after the nearest
    // preceding record that the view holds.
    at = 0;
    for (int np = naturalPos - 1; np >= 0; --np) {
      const int i = FindInView(D().order[size_t(np)]);
      if (i >= 0) {
        at = size_t(i) + 1;
        break;
      }
    }
  }
  view.insert(view.begin() + qsizetype(at), slot);
  if (pos >= int(at))
    ++pos;
}

void Private::OnInserted(uint32_t slot, int naturalPos, bool self) {
  ++contentVersion;
  Stale();
  if (state == TZqDataSetState::Inactive)
    return;
  if (useNatural) {
    if (pos >= naturalPos && !self)
      ++pos;
  } else if (Passes(slot)) {
    InsertIntoView(slot, naturalPos);
  }
  if (pos < 0 && !V().empty())
    pos = 0;
  Stale();
  if (!self)
    SignalData();
}

void Private::OnChanged(uint32_t slot, bool self) {
  ++contentVersion;
  Stale();
  if (state == TZqDataSetState::Inactive)
    return;
  if (calcFor == int64_t(slot))
    calcFor = -2;
  if (!useNatural) {
    const int i = FindInView(slot);
    const bool nowIn = Passes(slot);
    if (i >= 0 && (!nowIn || !keys.isEmpty())) {
      const bool wasCurrent = i == pos;
      view.erase(view.begin() + i);
      if (pos > i)
        --pos;
      if (nowIn) {
        InsertIntoView(slot, D().NaturalPos(slot));
        if (wasCurrent)
          pos = FindInView(slot);
      }
      pos = qMin(pos, int(view.size()) - 1);
    } else if (i < 0 && nowIn) {
      InsertIntoView(slot, D().NaturalPos(slot));
    }
    if (pos < 0 && !view.empty())
      pos = 0;
  }
  Stale();
  if (!self) {
    SignalData();
    RefreshDetails();
  }
}

void Private::OnRemoved(uint32_t slot, int naturalPos, bool self) {
  ++contentVersion;
  Stale();
  if (state == TZqDataSetState::Inactive)
    return;
  if (useNatural) {
    if (pos > naturalPos)
      --pos;
    pos = qMin(pos, int(V().size()) - 1);
  } else {
    RemoveFromView(slot);
  }
  if (calcFor == int64_t(slot))
    calcFor = -2;
  Stale();
  if (editSlot == int64_t(slot) && state == TZqDataSetState::Edit) {
    // Another cursor removed the record this one was editing.
    state = TZqDataSetState::Browse;
    DropBuffer();
    modified = false;
    SignalState();
  }
  if (!self) {
    SignalData();
    RefreshDetails();
  }
}

void Private::OnReset() {
  ++contentVersion;
  Stale();
  if (state == TZqDataSetState::Inactive)
    return;
  if (Editing()) {
    state = TZqDataSetState::Browse;
    DropBuffer();
    modified = false;
    SignalState();
  }
  Rebuild(true);
  bof = true;
  eof = V().empty();
  SignalData();
  AfterMove();
}

// ---- filters

void TZqClientDataSet::SetFilter(const QString &expression) {
  const QString old = d->filterText;
  d->filterText = expression;
  try {
    d->ParseFilter();
  } catch (...) {
    d->filterText = old;
    d->ParseFilter();
    throw;
  }
  if (Active() && d->filtered) {
    CheckBrowseMode();
    d->Rebuild(false);
    First();
    d->SignalData();
  }
}

QString TZqClientDataSet::Filter() const {
  return d->filterText;
}

void TZqClientDataSet::SetFiltered(bool on) {
  if (d->filtered == on)
    return;
  if (Active())
    CheckBrowseMode();
  d->filtered = on;
  if (Active()) {
    d->Rebuild(false);
    First();
    d->SignalData();
  }
}

bool TZqClientDataSet::Filtered() const {
  return d->filtered;
}

void TZqClientDataSet::SetFilterOptions(int options) {
  d->filterOptions = options;
  d->ParseFilter();
  if (Active() && d->filtered) {
    d->Rebuild(false);
    First();
    d->SignalData();
  }
}

int TZqClientDataSet::FilterOptions() const {
  return d->filterOptions;
}

bool TZqClientDataSet::RecordMatches(const QString &expression) {
  d->CheckActive();
  const uint8_t *b = d->ActiveBlock();
  if (!b)
    return false;
  const TZqLayout &l = d->L();
  const int options = d->filterOptions;
  // A lookup passes the same literal text row after row: the same characters
  // at the same address are the same text without comparing them.
  const int64_t shape = l.ShapeId();
  for (const Private::MatchExpr &m : d->matchExprs)
    if (m.layout == &l && m.shape == shape && m.options == options &&
        ((m.text.constData() == expression.constData() && m.text.size() == expression.size()) || m.text == expression))
      return !m.expr || m.expr->Matches(b);
  // A lookup asks a handful of texts over and over; many different ones start the list again.
  if (d->matchExprs.size() >= 16)
    d->matchExprs.clear();
  std::unique_ptr<TZqFilterExpr> expr;
  if (!expression.trimmed().isEmpty())
    expr = TZqFilterExpr::Parse(expression, l, options & foCaseInsensitive);
  d->matchExprs.push_back({expression, &l, l.ShapeId(), options, std::move(expr)});
  const Private::MatchExpr &m = d->matchExprs.back();
  return !m.expr || m.expr->Matches(b);
}

// ---- content stamp

TZqClientDataSet::TZqContentStamp TZqClientDataSet::ContentStamp() const {
  // Ids are never reused, so a stamp kept past its dataset's end matches no
  // dataset made later at the same address.
  static std::atomic<qint64> nextId{0};
  if (d->stampId < 0)
    d->stampId = nextId.fetch_add(1, std::memory_order_relaxed);
  return {d->stampId, d->contentVersion};
}

// ---- indexes

void TZqClientDataSet::AddIndex(const QString &name, const QString &fields, const QString &descFields,
                                const QString &caseInsFields) {
  if (name.trimmed().isEmpty())
    throw EZqError(QStringLiteral("Nome di indice vuoto"));
  TZqIndexDef def{name, fields, descFields, caseInsFields};
  if (!m_data->layout.defs.isEmpty())
    zqIndexKeys(m_data->layout, def); // a missing field is reported now
  for (TZqIndexDef &x : d->indexes)
    if (x.name.compare(name, Qt::CaseInsensitive) == 0) {
      x = def;
      if (d->indexName.compare(name, Qt::CaseInsensitive) == 0)
        SetIndexName(name);
      return;
    }
  d->indexes.push_back(def);
}

void TZqClientDataSet::DeleteIndex(const QString &name) {
  for (int i = 0; i < d->indexes.size(); ++i)
    if (d->indexes[i].name.compare(name, Qt::CaseInsensitive) == 0) {
      if (d->indexName.compare(name, Qt::CaseInsensitive) == 0)
        SetIndexName(QString());
      d->indexes.removeAt(i);
      return;
    }
  throw EZqError(QStringLiteral("Indice '%1' non trovato").arg(name));
}

namespace {

void applyIndex(TZqClientDataSet *q, Private &d, const QString &name, const QString &fields) {
  const QString oldName = d.indexName, oldFields = d.indexFieldNames;
  d.indexName = name;
  d.indexFieldNames = fields;
  try {
    d.ResolveKeys();
  } catch (...) {
    d.indexName = oldName;
    d.indexFieldNames = oldFields;
    d.ResolveKeys();
    throw;
  }
  d.rangeOn = false;
  if (q->Active()) {
    q->CheckBrowseMode();
    d.Rebuild(true); // the cursor stays on its record
    d.bof = d.eof = false;
    d.SignalData();
    d.SignalCursor();
  }
}

} // namespace

void TZqClientDataSet::SetIndexName(const QString &name) {
  applyIndex(this, *d, name.trimmed(), QString());
}
void TZqClientDataSet::SetIndexFieldNames(const QString &fields) {
  applyIndex(this, *d, QString(), fields.trimmed());
}

QString TZqClientDataSet::IndexName() const {
  return d->indexName;
}

QString TZqClientDataSet::IndexFieldNames() const {
  return d->indexFieldNames;
}

QStringList TZqClientDataSet::IndexNames() const {
  QStringList out;
  for (const TZqIndexDef &def : d->indexes)
    out << def.name;
  return out;
}

// ---- search

namespace {

struct KeyMatch {
  QVector<int> fields;
  QVariantList values;
};

KeyMatch prepareKeys(TZqDataSetData &data, const QString &keyFields, const QVariantList &values) {
  KeyMatch m;
  m.fields = zqParseFieldList(data.layout, keyFields);
  if (m.fields.isEmpty() || m.fields.size() != values.size())
    throw EZqError(QStringLiteral("Ricerca su \"%1\": %2 valori per %3 campi")
                       .arg(keyFields)
                       .arg(values.size())
                       .arg(m.fields.size()));
  for (int k = 0; k < m.fields.size(); ++k) {
    if (data.layout.stored[m.fields[k]] < 0)
      throw EZqError(QStringLiteral("Il campo calcolato '%1' non è utilizzabile nella ricerca")
                         .arg(data.layout.defs[m.fields[k]].name));
    m.values << zqToFieldType(values[k], data.layout.defs[m.fields[k]]);
  }
  return m;
}

int findRecord(Private &d, const KeyMatch &m, int options) {
  const TZqLayout &l = d.L();
  const auto &v = d.V();
  const bool ci = options & loCaseInsensitive, partial = options & loPartialKey;
  for (size_t i = 0; i < v.size(); ++i) {
    const uint8_t *b = d.D().records[v[i]];
    bool ok = true;
    for (int k = 0; k < m.fields.size() && ok; ++k)
      ok = zqFieldMatches(l, b, m.fields[k], m.values[k], ci, partial);
    if (ok)
      return int(i);
  }
  return -1;
}

} // namespace

bool TZqClientDataSet::Locate(const QString &keyFields, const QVariantList &values, int options) {
  d->CheckActive();
  d->BeforeMove();
  const KeyMatch m = prepareKeys(*m_data, keyFields, values);
  const int i = findRecord(*d, m, options);
  if (i < 0)
    return false;
  d->bof = d->eof = false;
  d->ScrollTo(i);
  return true;
}

bool TZqClientDataSet::Locate(const QString &keyField, const QVariant &value, int options) {
  return Locate(keyField, QVariantList{value}, options);
}

QVariant TZqClientDataSet::Lookup(const QString &keyFields, const QVariantList &values, const QString &resultField) {
  d->CheckActive();
  const KeyMatch m = prepareKeys(*m_data, keyFields, values);
  const QVector<int> result = zqParseFieldList(m_data->layout, resultField);
  const int i = findRecord(*d, m, 0);
  if (i < 0 || result.isEmpty())
    return QVariant();
  Private::Override o(*d, d->V()[size_t(i)]);
  if (result.size() == 1)
    return d->Value(result[0]);
  QVariantList out;
  for (int f : result)
    out << d->Value(f);
  return out;
}

// ---- aggregates

QVariant TZqClientDataSet::Aggregate(const QString &expression) {
  d->CheckActive();
  static const QRegularExpression re(QStringLiteral("^\\s*(SUM|COUNT|MIN|MAX|AVG)\\s*\\(\\s*(\\*|[^()]*?)\\s*\\)\\s*$"),
                                     QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch mt = re.match(expression);
  if (!mt.hasMatch())
    throw EZqError(QStringLiteral("Aggregato non valido: \"%1\"").arg(expression));
  const QString fn = mt.captured(1).toUpper();
  const QString arg = mt.captured(2);
  const auto &v = d->V();
  const TZqLayout &l = m_data->layout;
  if (arg == QLatin1String("*")) {
    if (fn != QLatin1String("COUNT"))
      throw EZqError(QStringLiteral("Aggregato non valido: \"%1\"").arg(expression));
    return int(v.size());
  }
  const int f = l.IndexOf(arg);
  if (f < 0)
    throw EZqError(QStringLiteral("Aggregato non valido: \"%1\" (campo '%2' non trovato)").arg(expression, arg));
  // Values of calculated fields are read through the dataset, the others in place.
  const bool stored = l.stored[f] >= 0;
  std::vector<QVariant> calcValues;
  if (!stored) {
    calcValues.reserve(v.size());
    for (uint32_t s : v) {
      Private::Override o(*d, s);
      d->calcFor = -2;
      calcValues.push_back(d->Value(f));
    }
    d->calcFor = -2;
  }
  auto isNull = [&](size_t i) {
    return stored ? l.IsNull(m_data->records[v[i]], f) : (!calcValues[i].isValid() || calcValues[i].isNull());
  };
  auto value = [&](size_t i) { return stored ? l.Get(m_data->records[v[i]], f) : calcValues[i]; };
  const TZqFieldType t = l.defs[f].type;

  if (fn == QLatin1String("COUNT")) {
    int n = 0;
    for (size_t i = 0; i < v.size(); ++i)
      n += isNull(i) ? 0 : 1;
    return n;
  }
  if (fn == QLatin1String("MIN") || fn == QLatin1String("MAX")) {
    const bool wantMax = fn == QLatin1String("MAX");
    QVariant best;
    int64_t bestSlot = -1;
    for (size_t i = 0; i < v.size(); ++i) {
      if (isNull(i))
        continue;
      if (stored) {
        if (bestSlot < 0) {
          bestSlot = v[i];
          continue;
        }
        const int c = zqCompareField(l, m_data->records[v[i]], m_data->records[size_t(bestSlot)], f, false);
        if (wantMax ? c > 0 : c < 0)
          bestSlot = v[i];
      } else {
        const QVariant x = value(i);
        if (!best.isValid() || (wantMax ? QVariant::compare(x, best) > 0 : QVariant::compare(x, best) < 0))
          best = x;
      }
    }
    return stored ? (bestSlot < 0 ? QVariant() : l.Get(m_data->records[size_t(bestSlot)], f)) : best;
  }
  // SUM and AVG: numbers only.
  if (t != TZqFieldType::Integer && t != TZqFieldType::LargeInt && t != TZqFieldType::Currency &&
      t != TZqFieldType::Float)
    throw EZqError(QStringLiteral("Aggregato non valido: \"%1\" (campo '%2' non numerico)").arg(expression, arg));
  qint64 isum = 0;
  double dsum = 0;
  int n = 0;
  for (size_t i = 0; i < v.size(); ++i) {
    if (isNull(i))
      continue;
    ++n;
    if (stored) {
      const uint8_t *b = m_data->records[v[i]];
      switch (t) {
      case TZqFieldType::Integer:
        isum += l.GetInt32(b, f);
        break;
      case TZqFieldType::LargeInt:
      case TZqFieldType::Currency:
        isum += l.GetInt64(b, f);
        break;
      default:
        dsum += l.GetDouble(b, f);
        break;
      }
    } else {
      const QVariant x = value(i);
      if (t == TZqFieldType::Currency)
        isum += x.value<Currency>().raw();
      else if (t == TZqFieldType::Float)
        dsum += x.toDouble();
      else
        isum += x.toLongLong();
    }
  }
  if (n == 0)
    return QVariant();
  if (fn == QLatin1String("SUM")) {
    if (t == TZqFieldType::Currency)
      return QVariant::fromValue(Currency::fromRaw(isum));
    if (t == TZqFieldType::Float)
      return dsum;
    return qlonglong(isum);
  }
  if (t == TZqFieldType::Currency)
    return QVariant::fromValue(Currency::fromRaw(isum).divided(n));
  if (t == TZqFieldType::Float)
    return dsum / n;
  return double(isum) / n;
}

Currency TZqClientDataSet::SumCurrency(const QString &field) {
  const QVariant v = Aggregate(QStringLiteral("SUM(%1)").arg(field));
  return Currency::fromVariant(v);
}

// ---- clone cursors

void TZqClientDataSet::CloneCursor(TZqClientDataSet *source, bool reset) {
  if (!source || !source->Active())
    throw EZqError(QStringLiteral("Impossibile clonare un archivio chiuso"));
  if (source == this)
    return;
  Close();
  auto &c = m_data->cursors;
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
  m_data = source->m_data;
  m_data->cursors.push_back(this);
  d->fields.clear();
  for (int i = 0; i < m_data->layout.defs.size(); ++i)
    d->fields.emplace_back(TZqDataSetAccess::NewField(this, i));
  d->calc = QVector<QVariant>(m_data->layout.defs.size());
  if (reset) {
    d->filterText.clear();
    d->filtered = false;
    d->filterOptions = 0;
    d->indexes.clear();
    d->indexName.clear();
    d->indexFieldNames.clear();
    d->readOnly = false;
    OnFilterRecord = nullptr;
  } else {
    d->filterText = source->d->filterText;
    d->filtered = source->d->filtered;
    d->filterOptions = source->d->filterOptions;
    d->indexes = source->d->indexes;
    d->indexName = source->d->indexName;
    d->indexFieldNames = source->d->indexFieldNames;
    d->readOnly = source->d->readOnly;
    OnFilterRecord = source->OnFilterRecord;
  }
  d->rangeOn = false;
  SetMasterSource(nullptr, QString(), QString());
  d->state = TZqDataSetState::Browse;
  d->ParseFilter();
  d->ResolveKeys();
  d->Rebuild(false);
  d->pos = d->V().empty() ? -1 : 0;
  d->bof = true;
  d->eof = d->V().empty();
  d->Stale();
  d->SignalState();
  d->SignalData();
  d->AfterMove();
}

// ---- master/detail and ranges

void TZqClientDataSet::SetMasterSource(TZqClientDataSet *master, const QString &masterFields,
                                       const QString &detailFields) {
  if (master == this)
    throw EZqError(QStringLiteral("Un archivio non può essere il master di sé stesso"));
  if (d->master) {
    auto &v = d->master->d->details;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
  }
  d->master = nullptr;
  d->masterIdx.clear();
  d->detailIdx.clear();
  d->masterValues.clear();
  d->masterEmpty = true;
  if (master) {
    const QVector<int> mi = zqParseFieldList(master->m_data->layout, masterFields);
    const QVector<int> di = zqParseFieldList(m_data->layout, detailFields);
    if (mi.isEmpty() || mi.size() != di.size())
      throw EZqError(
          QStringLiteral("Collegamento master/dettaglio non valido: \"%1\" - \"%2\"").arg(masterFields, detailFields));
    d->master = master;
    d->masterFields = masterFields;
    d->detailFields = detailFields;
    d->masterIdx = mi;
    d->detailIdx = di;
    master->d->details.push_back(this);
    d->ReadMasterValues();
  }
  if (Active()) {
    CheckBrowseMode();
    d->Rebuild(false);
    d->pos = d->V().empty() ? -1 : 0;
    d->bof = true;
    d->eof = d->V().empty();
    d->Stale();
    d->SignalData();
    d->AfterMove();
  }
}

TZqClientDataSet *TZqClientDataSet::MasterSource() const {
  return d->master;
}

void TZqClientDataSet::SetRange(const QVariantList &values) {
  d->CheckActive();
  if (d->keys.isEmpty())
    throw EZqError(QStringLiteral("Intervallo impossibile: nessun indice attivo"));
  if (values.isEmpty() || values.size() > d->keys.size())
    throw EZqError(QStringLiteral("Intervallo non valido: %1 valori per %2 campi dell'indice")
                       .arg(values.size())
                       .arg(d->keys.size()));
  CheckBrowseMode();
  QVariantList conv;
  for (int k = 0; k < values.size(); ++k)
    conv << zqToFieldType(values[k], m_data->layout.defs[d->keys[k].field]);
  d->range = conv;
  d->rangeOn = true;
  d->Rebuild(false);
  First();
  d->SignalData();
}

void TZqClientDataSet::CancelRange() {
  if (!d->rangeOn)
    return;
  d->rangeOn = false;
  d->range.clear();
  if (Active()) {
    d->Rebuild(true);
    d->SignalData();
    d->SignalCursor();
  }
}
