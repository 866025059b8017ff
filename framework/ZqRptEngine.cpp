#include "ZqRptEngine.h"
#include "ZqExceptions.h"
#include "ZqRptFormat.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>

#include <optional>
#include <utility>

namespace {

// The mark of a handler result nobody assigned.
struct TZqRptNoAnswer {
  bool operator==(const TZqRptNoAnswer &) const { return true; }
};

} // namespace

Q_DECLARE_METATYPE(TZqRptNoAnswer)

namespace {

QVariant noAnswer() {
  return QVariant::fromValue(TZqRptNoAnswer{});
}
bool isNoAnswer(const QVariant &v) {
  return v.metaType() == QMetaType::fromType<TZqRptNoAnswer>();
}

// Text measures are taken at the resolution PDF files are written with.
constexpr double kMeasureDpi = 1200;
constexpr double kPxPerMm = kMeasureDpi / 25.4;
// How many texts, lines and boxes the counting pass keeps at most (some 100 MB).
constexpr qsizetype kKeptPrims = 1000000;

struct Source {
  QString name;
  TZqRptDataSource *src = nullptr;
  bool frozen = false;
  QVector<QVariant> snapshot;
  void takeSnapshot() {
    const int n = src->FieldCount();
    snapshot.resize(n);
    for (int i = 0; i < n; ++i)
      snapshot[i] = src->Value(i);
  }
};

struct FieldSlot {
  int source;
  int field;
};

struct Aggregate {
  TZqRptAggregateKind kind;
  std::shared_ptr<const TZqRptExpr> arg;
  int dataBand = -1;
  int ownerBand = -1;
  bool pageScoped = false;
  QVariant total; // sum, min or max
  qint64 count = 0;
  void reset() {
    total = QVariant();
    count = 0;
  }
  void add(const QVariant &v) {
    if (kind == TZqRptAggregateKind::Count) {
      ++count;
      return;
    }
    if (v.isNull() && kind != TZqRptAggregateKind::Sum && kind != TZqRptAggregateKind::Avg)
      return;
    if (kind == TZqRptAggregateKind::Min) {
      if (count == 0 || zqRptCompare(v, total) < 0)
        total = v;
    } else if (kind == TZqRptAggregateKind::Max) {
      if (count == 0 || zqRptCompare(v, total) > 0)
        total = v;
    } else {
      try {
        total = count == 0 && !v.isNull() ? v : zqRptAdd(total, v);
      } catch (const EZqRangeError &) {
        throw EZqError(QStringLiteral("Valore fuori intervallo nell'espressione \"%1(%2)\"")
                           .arg(kind == TZqRptAggregateKind::Avg ? QStringLiteral("AVG") : QStringLiteral("SUM"),
                                arg ? arg->Text() : QString()));
      }
    }
    ++count;
  }
  QVariant value() const {
    switch (kind) {
    case TZqRptAggregateKind::Count:
      return count;
    case TZqRptAggregateKind::Avg:
      return count == 0 ? QVariant(qint64(0)) : zqRptDivide(total.isNull() ? QVariant(qint64(0)) : total, count);
    case TZqRptAggregateKind::Sum:
      return total.isNull() ? QVariant(qint64(0)) : total;
    default:
      return total;
    }
  }
};

struct Segment {
  QString literal;
  std::shared_ptr<TZqRptExpr> expr;
};

struct CItem {
  const TZqRptItem *item = nullptr;
  bool totalPages = false;          // a segment (or the field) is TOTALPAGES alone
  QVector<Segment> segments;        // Text
  std::shared_ptr<TZqRptExpr> expr; // Field, Image
  std::shared_ptr<TZqRptExpr> printIf;
  int font = -1;
  int flags = 0;
  QImage image; // Image from a file
};

struct CBand {
  const TZqRptBand *band = nullptr;
  QVector<CItem> items;
  std::shared_ptr<TZqRptExpr> printIf;
  std::shared_ptr<TZqRptExpr> condition;
  int source = -1;          // data bands
  QVector<int> observers;   // aggregates adding up this band's records
  QVector<int> owned;       // aggregates shown by this band
  int defaultDataBand = -1; // what SUM without a band adds up
  bool pageBand = false;    // page header or footer (or their children)
  bool dataLike = false;    // counts as data on the page (for page breaks)
};

// A text that shows TOTALPAGES, put together again once the pages are counted:
// its parts as formatted, the TOTALPAGES ones formatted again.
struct Deferred {
  int prim = -1;
  const CItem *item = nullptr;
  QStringList parts;
};

struct Rendered {
  int band = -1;
  double height = 0;
  QVector<TZqRptPrim> prims;
  QVector<Deferred> deferred;
  QVector<QImage> images;
  QVector<QPair<int, QVariant>> pageContribs;
};

// Collects the dataset names an expression reads, without binding.
class NameCollector : public TZqRptBinder {
public:
  QStringList names;
  int BindField(const QString &dataset, const QString &) override {
    for (const QString &n : std::as_const(names))
      if (n.compare(dataset, Qt::CaseInsensitive) == 0)
        return 0;
    names << dataset;
    return 0;
  }
  int BindAggregate(TZqRptAggregateKind, std::shared_ptr<const TZqRptExpr>, const QString &) override { return 0; }
};

// Finds the [expression] parts of a text item; "[[" is a plain "[".
QVector<QPair<QString, bool>> splitTemplate(const QString &text, QString &error) {
  QVector<QPair<QString, bool>> parts;
  QString literal;
  const int n = text.size();
  for (int i = 0; i < n; ++i) {
    const QChar c = text[i];
    if (c != QLatin1Char('[')) {
      literal += c;
      continue;
    }
    if (i + 1 < n && text[i + 1] == QLatin1Char('[')) {
      literal += c;
      ++i;
      continue;
    }
    int depth = 1;
    int j = i + 1;
    bool inQuote = false;
    for (; j < n; ++j) {
      const QChar d = text[j];
      if (d == QLatin1Char('\''))
        inQuote = !inQuote;
      else if (!inQuote && d == QLatin1Char('['))
        ++depth;
      else if (!inQuote && d == QLatin1Char(']') && --depth == 0)
        break;
    }
    if (j >= n) {
      error = QStringLiteral("parentesi quadra non chiusa in \"%1\"").arg(text);
      return {};
    }
    if (!literal.isEmpty())
      parts.push_back({literal, false});
    literal.clear();
    parts.push_back({text.mid(i + 1, j - i - 1), true});
    i = j;
  }
  if (!literal.isEmpty())
    parts.push_back({literal, false});
  return parts;
}

} // namespace

struct TZqRptEngine::Impl : public TZqRptEvalContext {
  const TZqRptLayout &layout;
  const TZqRptHandlers *handlers = nullptr;
  QVector<Source> sources;
  QVector<FieldSlot> fields;
  QVector<Aggregate> aggregates;
  QVector<CBand> bands;
  QVector<QFont> fonts;
  QVector<TZqRptFont> fontKeys;
  QHash<QString, std::shared_ptr<TZqRptExpr>> variables; // upper-cased names
  bool prepared = false;
  bool usesTotalPages = false;
  // TOTALPAGES is only ever a whole [TOTALPAGES] of a text (or a field) that
  // does not stretch: the pages are the same whatever it says, so the pages of
  // the counting pass can be kept and finished with the count.
  bool totalPagesOnlyShown = true;
  QImage measureDevice;

  // ---- run state
  TZqRptPageSink *sink = nullptr;
  TZqRptPage page;
  int pageNo = 0;
  int totalPages = 0;
  double y = 0;          // from the top margin
  double pageStartY = 0; // where the body starts on the current page
  bool pageData = false; // a data band is on the page
  bool pendingBreak = false;
  bool buffering = false;
  QVector<Rendered> buffer;
  QVector<int> repeats;              // bands printed again at the top of every page
  QVector<QPair<int, qint64>> lines; // data band, its record number
  int variableDepth = 0;
  bool finishing = false;
  // The counting pass that keeps its pages (up to a limit).
  bool keeping = false;
  QVector<TZqRptPage> kept;
  QVector<QVector<Deferred>> keptDeferred;
  QVector<Deferred> pageDeferred;
  qsizetype keptPrims = 0;

  explicit Impl(const TZqRptLayout &l) : layout(l) {
    measureDevice = QImage(1, 1, QImage::Format_RGB32);
    measureDevice.setDotsPerMeterX(qRound(kMeasureDpi / 0.0254));
    measureDevice.setDotsPerMeterY(qRound(kMeasureDpi / 0.0254));
  }

  // ---------------------------------------------------------------- errors

  QString where(int band, const QString &item) const {
    QString w = layout.Subject();
    if (band >= 0)
      w += QStringLiteral(", banda \"%1\"").arg(layout.Bands[band].name);
    if (!item.isEmpty())
      w += QStringLiteral(", elemento \"%1\"").arg(item);
    return w;
  }

  template <typename Fn> auto guarded(int band, const QString &item, Fn &&fn) -> decltype(fn()) {
    try {
      return fn();
    } catch (const EZqAbort &) {
      throw;
    } catch (const EZqException &e) {
      throw EZqError(QStringLiteral("%1: %2").arg(where(band, item), e.message()));
    }
  }

  // Moving a dataset runs the report module's scroll events: their errors
  // keep their kind, and a plain error learns which report and band it stopped.
  template <typename Fn> void moveGuarded(int band, Fn &&fn) {
    try {
      fn();
    } catch (const EZqError &e) {
      throw EZqError(QStringLiteral("%1: %2").arg(where(band, QString()), e.message()));
    }
  }

  // ---------------------------------------------------------------- compile

  int sourceIndex(const QString &name) const {
    for (int i = 0; i < sources.size(); ++i)
      if (sources[i].name.compare(name, Qt::CaseInsensitive) == 0)
        return i;
    return -1;
  }

  int requireSource(const QString &name) const {
    const int s = sourceIndex(name);
    if (s < 0)
      throw EZqError(QStringLiteral("dataset \"%1\" non registrato").arg(name));
    return s;
  }

  class Binder : public TZqRptBinder {
  public:
    Binder(Impl &e, int band) : m_e(e), m_band(band) {}
    int BindField(const QString &dataset, const QString &field) override {
      const int s = m_e.requireSource(dataset);
      const int f = m_e.sources[s].src->FieldIndex(field);
      if (f < 0)
        throw EZqError(QStringLiteral("campo \"%1\" non trovato nel dataset \"%2\"").arg(field, dataset));
      for (int i = 0; i < m_e.fields.size(); ++i)
        if (m_e.fields[i].source == s && m_e.fields[i].field == f)
          return i;
      m_e.fields.push_back({s, f});
      return int(m_e.fields.size()) - 1;
    }
    int BindAggregate(TZqRptAggregateKind kind, std::shared_ptr<const TZqRptExpr> argument,
                      const QString &band) override {
      if (m_band < 0)
        throw EZqError(QStringLiteral("aggregati ammessi solo negli elementi delle bande"));
      int data = m_e.bands[m_band].defaultDataBand;
      if (!band.isEmpty()) {
        data = m_e.layout.FindBand(band);
        if (data < 0)
          throw EZqError(QStringLiteral("banda \"%1\" non trovata").arg(band));
      }
      if (data < 0)
        throw EZqError(QStringLiteral("indicare la banda di dati da sommare"));
      const TZqRptBandType t = m_e.layout.Bands[data].type;
      if (t != TZqRptBandType::MasterData && t != TZqRptBandType::DetailData && t != TZqRptBandType::SubDetailData)
        throw EZqError(QStringLiteral("la banda \"%1\" non è una banda di dati").arg(m_e.layout.Bands[data].name));
      Aggregate a;
      a.kind = kind;
      a.arg = std::move(argument);
      a.dataBand = data;
      a.ownerBand = m_band;
      a.pageScoped = m_e.bands[m_band].pageBand;
      m_e.aggregates.push_back(a);
      const int slot = int(m_e.aggregates.size()) - 1;
      m_e.bands[data].observers << slot;
      m_e.bands[m_band].owned << slot;
      return slot;
    }

  private:
    Impl &m_e;
    int m_band;
  };

  std::shared_ptr<TZqRptExpr> compile(const QString &text, int band, bool *shownTotal = nullptr) {
    Binder binder(*this, band);
    auto e = TZqRptExpr::Compile(text, &binder);
    if (e->Variables().contains(QStringLiteral("TOTALPAGES"))) {
      usesTotalPages = true;
      if (shownTotal && text.trimmed().compare(QLatin1String("TOTALPAGES"), Qt::CaseInsensitive) == 0)
        *shownTotal = true;
      else
        totalPagesOnlyShown = false;
    }
    return e;
  }

  int fontIndex(const TZqRptFont &f) {
    const int i = fontKeys.indexOf(f);
    if (i >= 0)
      return i;
    fontKeys << f;
    fonts << zqRptMakeFont(f);
    return int(fonts.size()) - 1;
  }

  // The data band that SUM without a band name adds up, per band.
  void assignDefaults() {
    for (const TZqRptMasterSection &m : layout.Masters) {
      auto set = [&](int b, int data) {
        if (b >= 0)
          bands[b].defaultDataBand = data;
      };
      set(m.header, m.data);
      set(m.data, m.data);
      set(m.footer, m.data);
      for (const TZqRptGroupSection &g : m.groups) {
        set(g.header, m.data);
        set(g.footer, m.data);
      }
      for (const TZqRptDetailSection &dd : m.details) {
        set(dd.header, dd.data);
        set(dd.data, dd.data);
        set(dd.footer, dd.data);
        for (const TZqRptSubDetailSection &sd : dd.subDetails) {
          set(sd.header, sd.data);
          set(sd.data, sd.data);
          set(sd.footer, sd.data);
        }
      }
    }
    const int firstMaster = layout.Masters.isEmpty() ? -1 : layout.Masters.first().data;
    for (int b : {layout.ReportHeader, layout.ReportFooter, layout.PageHeader, layout.PageFooter})
      if (b >= 0)
        bands[b].defaultDataBand = firstMaster;
    // Children take their parent's place.
    for (int i = 0; i < bands.size(); ++i) {
      int root = i;
      int guard = 0;
      while (layout.Bands[root].type == TZqRptBandType::Child && guard++ < bands.size())
        root = layout.FindBand(layout.Bands[root].parent);
      const TZqRptBandType t = layout.Bands[root].type;
      bands[i].pageBand = t == TZqRptBandType::PageHeader || t == TZqRptBandType::PageFooter;
      bands[i].dataLike =
          !(t == TZqRptBandType::ReportHeader || t == TZqRptBandType::PageHeader || t == TZqRptBandType::PageFooter ||
            t == TZqRptBandType::GroupHeader || t == TZqRptBandType::MasterHeader);
      if (root != i)
        bands[i].defaultDataBand = bands[root].defaultDataBand;
    }
  }

  void prepare() {
    if (prepared)
      return;
    fields.clear();
    aggregates.clear();
    variables.clear();
    usesTotalPages = false;
    totalPagesOnlyShown = true;
    bands = QVector<CBand>(layout.Bands.size());
    for (int i = 0; i < layout.Bands.size(); ++i)
      bands[i].band = &layout.Bands[i];
    assignDefaults();
    for (const TZqRptVariable &v : layout.Variables)
      guarded(-1, QString(), [&] {
        try {
          variables.insert(v.name.toUpper(), compile(v.expr, -1));
        } catch (const EZqException &e) {
          throw EZqError(QStringLiteral("variabile \"%1\": %2").arg(v.name, e.message()));
        }
      });
    for (int b = 0; b < layout.Bands.size(); ++b) {
      const TZqRptBand &band = layout.Bands[b];
      CBand &cb = bands[b];
      guarded(b, QString(), [&] {
        if (!band.dataset.isEmpty())
          cb.source = requireSource(band.dataset);
        if (!band.printIf.isEmpty())
          cb.printIf = compile(band.printIf, b);
        if (!band.condition.isEmpty())
          cb.condition = compile(band.condition, b);
      });
      for (const TZqRptItem &item : band.items) {
        CItem ci;
        ci.item = &item;
        guarded(b, item.name, [&] {
          if (!item.printIf.isEmpty())
            ci.printIf = compile(item.printIf, b);
          switch (item.type) {
          case TZqRptItemType::Text: {
            QString error;
            const auto parts = splitTemplate(item.text, error);
            if (!error.isEmpty())
              throw EZqError(error);
            for (const auto &[text, isExpr] : parts)
              ci.segments << (isExpr ? Segment{QString(), compile(text, b, item.stretch ? nullptr : &ci.totalPages)}
                                     : Segment{text, nullptr});
            break;
          }
          case TZqRptItemType::Field:
          case TZqRptItemType::Image:
            if (!item.expr.isEmpty())
              ci.expr =
                  compile(item.expr, b, item.type == TZqRptItemType::Field && !item.stretch ? &ci.totalPages : nullptr);
            break;
          default:
            break;
          }
          if (item.type == TZqRptItemType::Text || item.type == TZqRptItemType::Field) {
            ci.font = fontIndex(item.font);
            ci.flags = item.align | (item.wrap ? Qt::TextWordWrap : 0);
          }
          if (item.type == TZqRptItemType::Image && !item.file.isEmpty()) {
            const QString path =
                QFileInfo(item.file).isAbsolute() ? item.file : QDir(layout.BaseDir).filePath(item.file);
            if (!ci.image.load(path))
              throw EZqError(QStringLiteral("immagine \"%1\" non trovata o non leggibile").arg(item.file));
          }
        });
        cb.items << ci;
      }
    }
    prepared = true;
  }

  // ---------------------------------------------------------------- context

  QVariant FieldValue(int slot) override {
    const FieldSlot &f = fields[slot];
    const Source &s = sources[f.source];
    if (s.frozen)
      return f.field < s.snapshot.size() ? s.snapshot[f.field] : QVariant();
    return s.src->Value(f.field);
  }

  QVariant AggregateValue(int slot) override { return aggregates[slot].value(); }

  QVariant Variable(const QString &name) override {
    const QString upper = name.toUpper();
    if (upper == QLatin1String("PAGE#"))
      return qint64(pageNo);
    if (upper == QLatin1String("TOTALPAGES"))
      return qint64(totalPages);
    if (upper == QLatin1String("LINE#"))
      return lines.isEmpty() ? qint64(0) : lines.last().second;
    if (upper == QLatin1String("DATE"))
      return QDate::currentDate();
    if (upper == QLatin1String("TIME"))
      return QDateTime::currentDateTime();
    const auto it = variables.constFind(upper);
    if (it != variables.constEnd()) {
      if (variableDepth > 32)
        throw EZqError(QStringLiteral("la variabile \"%1\" richiama sé stessa").arg(name));
      ++variableDepth;
      try {
        const QVariant v = (*it)->Evaluate(*this);
        --variableDepth;
        return v;
      } catch (...) {
        --variableDepth;
        throw;
      }
    }
    if (handlers && handlers->OnGetValue) {
      QVariant value = noAnswer();
      handlers->OnGetValue(name, value);
      if (!isNoAnswer(value))
        return value;
    }
    throw EZqError(QStringLiteral("variabile \"%1\" sconosciuta").arg(name));
  }

  bool UserFunction(const QString &name, TZqRptFunctionArgs &args, QVariant &result) override {
    if (!handlers || !handlers->OnUserFunction)
      return false;
    QVariant value = noAnswer();
    handlers->OnUserFunction(name, args, value);
    if (isNoAnswer(value))
      return false;
    result = value;
    return true;
  }

  // ---------------------------------------------------------------- render

  double bodyHeight() const { return layout.Page.height - layout.Page.top - layout.Page.bottom; }
  double footerHeight() const { return layout.PageFooter >= 0 ? layout.Bands[layout.PageFooter].height : 0; }
  double bodyBottom() const { return bodyHeight() - footerHeight(); }

  double measure(const CItem &ci, const QString &text, double width) {
    const QFontMetricsF fm(fonts[ci.font], &measureDevice);
    const QRectF r = fm.boundingRect(QRectF(0, 0, width * kPxPerMm, 1e7), ci.flags, text);
    return r.height() / kPxPerMm;
  }

  QString itemText(const CItem &ci, QStringList *parts = nullptr) {
    const TZqRptItem &it = *ci.item;
    if (it.type == TZqRptItemType::Field) {
      QString text = zqRptFormatValue(ci.expr->Evaluate(*this), it.format, it.emptyWhenZero);
      if (parts)
        *parts << text;
      return text;
    }
    if (ci.segments.size() == 1 && !ci.segments[0].expr)
      return ci.segments[0].literal;
    QString out;
    for (const Segment &s : ci.segments) {
      const QString part = s.expr ? zqRptFormatValue(s.expr->Evaluate(*this), it.format, it.emptyWhenZero) : s.literal;
      if (parts)
        *parts << part;
      out += part;
    }
    return out;
  }

  // The text of a kept item once the pages are counted.
  QString shownAgain(const Deferred &d) {
    const TZqRptItem &it = *d.item->item;
    const QString total = zqRptFormatValue(qint64(totalPages), it.format, it.emptyWhenZero);
    if (it.type == TZqRptItemType::Field)
      return total;
    QString out;
    for (int i = 0; i < d.item->segments.size() && i < d.parts.size(); ++i) {
      const Segment &s = d.item->segments[i];
      const bool isTotal = s.expr && s.expr->Variables().contains(QStringLiteral("TOTALPAGES"));
      out += isTotal ? total : d.parts[i];
    }
    return out;
  }

  bool visible(const std::shared_ptr<TZqRptExpr> &cond) { return !cond || zqRptToBool(cond->Evaluate(*this)); }

  Rendered render(int b) {
    CBand &cb = bands[b];
    Rendered r;
    r.band = b;
    r.height = cb.band->height;
    r.prims.reserve(cb.items.size());
    QVector<int> growing; // lines and boxes that follow the band's height
    for (const CItem &ci : cb.items) {
      const TZqRptItem &it = *ci.item;
      guarded(b, it.name, [&] {
        if (!visible(ci.printIf))
          return;
        TZqRptPrim p;
        p.rect = QRectF(it.x, it.y, it.w, it.h);
        p.color = it.color.rgba();
        switch (it.type) {
        case TZqRptItemType::Text:
        case TZqRptItemType::Field: {
          p.kind = TZqRptPrim::Text;
          if (keeping && ci.totalPages) {
            Deferred d;
            d.prim = int(r.prims.size());
            d.item = &ci;
            p.text = itemText(ci, &d.parts);
            r.deferred << d;
          } else {
            p.text = itemText(ci);
          }
          p.font = qint16(ci.font);
          p.flags = ci.flags;
          p.frame = quint8(it.frame);
          p.penWidth = float(it.frameWidth);
          p.fill = it.fill.isValid() ? it.fill.rgba() : 0;
          if (it.stretch && !p.text.isEmpty()) {
            const double need = measure(ci, p.text, it.w);
            if (need > it.h)
              p.rect.setHeight(need);
          }
          r.height = std::max(r.height, p.rect.bottom());
          break;
        }
        case TZqRptItemType::Line:
          p.kind = TZqRptPrim::Line;
          p.penWidth = float(it.lineWidth);
          if (it.stretch)
            growing << int(r.prims.size());
          break;
        case TZqRptItemType::Box:
          p.kind = TZqRptPrim::Rect;
          p.penWidth = float(it.lineWidth);
          p.fill = it.fill.isValid() ? it.fill.rgba() : 0;
          if (it.stretch)
            growing << int(r.prims.size());
          break;
        case TZqRptItemType::Image: {
          QImage img = ci.image;
          if (ci.expr) {
            const QVariant v = ci.expr->Evaluate(*this);
            const QByteArray bytes = v.toByteArray();
            if (bytes.isEmpty())
              return;
            if (!img.loadFromData(bytes))
              throw EZqError(QStringLiteral("il valore non è un'immagine leggibile"));
          }
          p.kind = TZqRptPrim::Image;
          if (it.keepAspect && !img.isNull()) {
            QSizeF s = QSizeF(img.size()).scaled(p.rect.size(), Qt::KeepAspectRatio);
            p.rect = QRectF(p.rect.x() + (p.rect.width() - s.width()) / 2, p.rect.y(), s.width(), s.height());
          }
          p.image = int(r.images.size());
          r.images << img;
          break;
        }
        }
        r.prims << p;
      });
    }
    for (int i : growing) {
      TZqRptPrim &p = r.prims[i];
      p.rect.setHeight(std::max(0.0, r.height - p.rect.top()));
    }
    // The record's share of the aggregates that add up this band.
    for (int a : std::as_const(cb.observers)) {
      Aggregate &ag = aggregates[a];
      const QVariant v =
          ag.arg ? guarded(ag.ownerBand, QStringLiteral("aggregato"), [&] { return ag.arg->Evaluate(*this); })
                 : QVariant();
      if (ag.pageScoped)
        r.pageContribs.push_back({a, v});
      else
        guarded(ag.ownerBand, QStringLiteral("aggregato"), [&] { ag.add(v); });
    }
    return r;
  }

  void place(Rendered &r) {
    const CBand &cb = bands[r.band];
    const double dx = layout.Page.left;
    const double dy = layout.Page.top + y;
    for (Deferred &d : r.deferred) {
      d.prim += int(page.Prims.size());
      pageDeferred << std::move(d);
    }
    for (TZqRptPrim &p : r.prims) {
      p.rect.translate(dx, dy);
      if (p.kind == TZqRptPrim::Image)
        p.image += int(page.Images.size());
      page.Prims.push_back(std::move(p));
    }
    page.Images += r.images;
    y += r.height;
    if (cb.dataLike)
      pageData = true;
    for (const auto &[a, v] : std::as_const(r.pageContribs))
      guarded(aggregates[a].ownerBand, QStringLiteral("aggregato"), [&, a = a, v = v] { aggregates[a].add(v); });
  }

  // A body band: to the next page when it does not fit.
  void placeBody(Rendered &r) {
    if (pendingBreak) {
      pendingBreak = false;
      if (pageData)
        newPage();
    }
    if (y + r.height > bodyBottom() + 1e-6 && y > pageStartY + 1e-6)
      newPage();
    place(r);
  }

  void startPage() {
    ++pageNo;
    page = TZqRptPage();
    y = 0;
    pageData = false;
    if (layout.PageHeader >= 0 && (pageNo > 1 || layout.Bands[layout.PageHeader].onFirstPage))
      printPageBand(layout.PageHeader);
    pageStartY = y;
    for (int b : QVector<int>(repeats)) {
      Rendered r = render(b);
      place(r);
    }
    pageStartY = y;
  }

  void printPageBand(int b) {
    if (!bandVisible(b))
      return;
    Rendered r = render(b);
    place(r);
    resetOwned(b);
    for (int c : layout.Children[b])
      printPageBand(c);
  }

  void finishPage(bool last) {
    if (layout.PageFooter >= 0 && (!last || layout.Bands[layout.PageFooter].onLastPage)) {
      y = bodyBottom();
      printPageBand(layout.PageFooter);
    }
    // Page totals start again on every page.
    for (Aggregate &a : aggregates)
      if (a.pageScoped)
        a.reset();
    if (keeping) {
      keptPrims += page.Prims.size();
      // A very long report is counted, not kept: it is rendered again.
      if (keptPrims > kKeptPrims) {
        keeping = false;
        kept.clear();
        keptDeferred.clear();
      } else {
        // The counting sink only counts: the page's content stays here.
        kept.push_back(std::move(page));
        keptDeferred.push_back(pageDeferred);
      }
    }
    pageDeferred.clear();
    sink->AddPage(page);
    page = TZqRptPage();
  }

  void newPage() {
    finishPage(false);
    startPage();
  }

  void resetOwned(int b) {
    for (int a : std::as_const(bands[b].owned))
      if (!aggregates[a].pageScoped)
        aggregates[a].reset();
  }

  bool bandVisible(int b) {
    return guarded(b, QStringLiteral("print-if"), [&] { return visible(bands[b].printIf); });
  }

  void printBand(int b) {
    const CBand &cb = bands[b];
    if (!bandVisible(b))
      return;
    if (cb.band->pageBreakBefore && pageData && buffer.isEmpty()) {
      pendingBreak = false;
      newPage();
    }
    Rendered r = render(b);
    resetOwned(b);
    if (buffering)
      buffer.push_back(std::move(r));
    else
      placeBody(r);
    for (int c : layout.Children[b])
      printBand(c);
    if (cb.band->pageBreakAfter)
      pendingBreak = true;
  }

  void beginBlock() { buffering = true; }

  void endBlock() {
    buffering = false;
    double total = 0;
    for (const Rendered &r : std::as_const(buffer))
      total += r.height;
    if (pendingBreak && pageData) {
      pendingBreak = false;
      newPage();
    }
    if (y + total > bodyBottom() + 1e-6 && y > pageStartY + 1e-6 && total <= bodyBottom() - pageStartY)
      newPage();
    QVector<Rendered> block;
    block.swap(buffer);
    for (Rendered &r : block)
      placeBody(r);
  }

  bool sameValue(const QVariant &a, const QVariant &b) {
    try {
      return zqRptCompare(a, b) == 0;
    } catch (const EZqException &) {
      return zqRptDisplayText(a) == zqRptDisplayText(b);
    }
  }

  // The records of a detail (or sub-detail) band under the current record of
  // the band above it, between their header and footer; `below` prints the
  // next level under each record.
  template <typename Below> void runDetail(int header, int data, int footer, Below &&below) {
    Source &s = sources[bands[data].source];
    moveGuarded(data, [&] { s.src->First(); });
    if (s.src->Eof())
      return;
    if (header >= 0)
      printBand(header);
    const bool repeat = header >= 0 && layout.Bands[header].repeat;
    if (repeat)
      repeats << header;
    lines.push_back({data, 0});
    while (!s.src->Eof()) {
      ++lines.last().second;
      printBand(data);
      below();
      moveGuarded(data, [&] { s.src->Next(); });
    }
    lines.pop_back();
    if (repeat)
      repeats.removeLast();
    if (footer >= 0)
      printBand(footer);
  }

  void runDetail(const TZqRptDetailSection &dd) {
    runDetail(dd.header, dd.data, dd.footer, [&] {
      for (const TZqRptSubDetailSection &sd : dd.subDetails)
        runDetail(sd.header, sd.data, sd.footer, [] {});
    });
  }

  void closeGroups(const TZqRptMasterSection &m, int downTo) {
    for (int g = m.groups.size() - 1; g >= downTo; --g) {
      const TZqRptGroupSection &gs = m.groups[g];
      if (layout.Bands[gs.header].repeat)
        repeats.removeOne(gs.header);
      if (gs.footer >= 0)
        printBand(gs.footer);
    }
  }

  void runMaster(const TZqRptMasterSection &m) {
    Source &s = sources[bands[m.data].source];
    if (m.header >= 0)
      printBand(m.header);
    const bool keep = layout.Bands[m.data].keepTogether;
    const int nGroups = m.groups.size();
    QVector<QVariant> previous(nGroups);
    bool first = true;
    moveGuarded(m.data, [&] { s.src->First(); });
    lines.push_back({m.data, 0});
    while (!s.src->Eof()) {
      QVector<QVariant> current(nGroups);
      for (int g = 0; g < nGroups; ++g)
        current[g] = guarded(m.groups[g].header, QStringLiteral("condizione"),
                             [&] { return bands[m.groups[g].header].condition->Evaluate(*this); });
      int changed = first ? 0 : nGroups;
      if (!first)
        for (int g = 0; g < nGroups; ++g)
          if (!sameValue(current[g], previous[g])) {
            changed = g;
            break;
          }
      if (!first && changed < nGroups) {
        // The closing footers read the record that ended the group.
        s.frozen = true;
        closeGroups(m, changed);
        s.frozen = false;
      }
      for (int g = changed; g < nGroups; ++g) {
        printBand(m.groups[g].header);
        if (layout.Bands[m.groups[g].header].repeat)
          repeats << m.groups[g].header;
      }
      previous = current;
      ++lines.last().second;
      if (keep)
        beginBlock();
      printBand(m.data);
      for (const TZqRptDetailSection &dd : m.details)
        runDetail(dd);
      if (keep)
        endBlock();
      s.takeSnapshot();
      moveGuarded(m.data, [&] { s.src->Next(); });
      first = false;
    }
    s.frozen = !first;
    if (!first)
      closeGroups(m, 0);
    if (m.footer >= 0)
      printBand(m.footer);
    s.frozen = false;
    lines.pop_back();
  }

  int runPass(TZqRptPageSink &out) {
    sink = &out;
    pageNo = 0;
    pendingBreak = false;
    buffering = false;
    buffer.clear();
    repeats.clear();
    lines.clear();
    for (Aggregate &a : aggregates)
      a.reset();
    for (Source &s : sources)
      s.frozen = false;
    TZqRptDocInfo info;
    info.title = layout.Title;
    info.page = layout.Page;
    info.fonts = fonts;
    out.Begin(info);
    startPage();
    if (layout.ReportHeader >= 0)
      printBand(layout.ReportHeader);
    for (const TZqRptMasterSection &m : layout.Masters)
      runMaster(m);
    if (layout.ReportFooter >= 0)
      printBand(layout.ReportFooter);
    finishPage(true);
    out.End();
    sink = nullptr;
    return pageNo;
  }
};

TZqRptEngine::TZqRptEngine(const TZqRptLayout &layout) : d(std::make_unique<Impl>(layout)) {}
TZqRptEngine::~TZqRptEngine() = default;

void TZqRptEngine::AddDataSource(const QString &name, TZqRptDataSource *source) {
  if (!source)
    throw EZqError(QStringLiteral("%1: dataset \"%2\" senza dati").arg(d->layout.Subject(), name));
  const int i = d->sourceIndex(name);
  if (i >= 0)
    d->sources[i].src = source;
  else
    d->sources.push_back(Source{name, source, false, {}});
  d->prepared = false;
}

void TZqRptEngine::SetHandlers(const TZqRptHandlers *handlers) {
  d->handlers = handlers;
}

QStringList TZqRptEngine::DataSetNames(const TZqRptLayout &layout) {
  NameCollector c;
  auto scan = [&](const QString &text) {
    if (text.trimmed().isEmpty())
      return;
    try {
      TZqRptExpr::Compile(text, &c);
    } catch (const EZqException &) {
      // Reported with its place when the report is prepared.
    }
  };
  for (const TZqRptBand &b : layout.Bands) {
    if (!b.dataset.isEmpty())
      c.BindField(b.dataset, QString());
    scan(b.printIf);
    scan(b.condition);
    for (const TZqRptItem &it : b.items) {
      scan(it.printIf);
      scan(it.expr);
      if (it.type == TZqRptItemType::Text) {
        QString error;
        for (const auto &[text, isExpr] : splitTemplate(it.text, error))
          if (isExpr)
            scan(text);
      }
    }
  }
  for (const TZqRptVariable &v : layout.Variables)
    scan(v.expr);
  return c.names;
}

void TZqRptEngine::Prepare() {
  d->prepare();
}

int TZqRptEngine::Run(TZqRptPageSink &sink) {
  d->prepare();
  d->totalPages = 0;
  if (!d->usesTotalPages)
    return d->runPass(sink);
  TZqRptCountSink counter;
  d->keeping = d->totalPagesOnlyShown;
  d->kept.clear();
  d->keptDeferred.clear();
  d->pageDeferred.clear();
  d->keptPrims = 0;
  try {
    d->totalPages = d->runPass(counter);
  } catch (...) {
    d->keeping = false;
    d->kept.clear();
    d->keptDeferred.clear();
    throw;
  }
  if (!d->keeping)
    return d->runPass(sink);
  // The pages counted are the pages printed: only the count was missing.
  d->keeping = false;
  QVector<TZqRptPage> pages = std::exchange(d->kept, {});
  const QVector<QVector<Deferred>> deferred = std::exchange(d->keptDeferred, {});
  TZqRptDocInfo info;
  info.title = d->layout.Title;
  info.page = d->layout.Page;
  info.fonts = d->fonts;
  sink.Begin(info);
  for (qsizetype i = 0; i < pages.size(); ++i) {
    TZqRptPage &page = pages[i];
    for (const Deferred &t : deferred[i])
      page.Prims[t.prim].text = d->shownAgain(t);
    sink.AddPage(page);
    page = TZqRptPage(); // each page given back as it goes
  }
  sink.End();
  return d->totalPages;
}
