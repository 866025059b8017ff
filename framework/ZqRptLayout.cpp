#include "ZqRptLayout.h"
#include "ZqExceptions.h"
#include "ZqXmlErrors.h"

#include <QSet>
#include <QXmlStreamReader>

namespace {

struct BandTypeName {
  const char *name;
  TZqRptBandType type;
};
const BandTypeName kBandTypes[] = {
    {"ReportHeader", TZqRptBandType::ReportHeader},       {"ReportFooter", TZqRptBandType::ReportFooter},
    {"PageHeader", TZqRptBandType::PageHeader},           {"PageFooter", TZqRptBandType::PageFooter},
    {"MasterHeader", TZqRptBandType::MasterHeader},       {"GroupHeader", TZqRptBandType::GroupHeader},
    {"MasterData", TZqRptBandType::MasterData},           {"DetailHeader", TZqRptBandType::DetailHeader},
    {"DetailData", TZqRptBandType::DetailData},           {"DetailFooter", TZqRptBandType::DetailFooter},
    {"SubDetailHeader", TZqRptBandType::SubDetailHeader}, {"SubDetailData", TZqRptBandType::SubDetailData},
    {"SubDetailFooter", TZqRptBandType::SubDetailFooter}, {"GroupFooter", TZqRptBandType::GroupFooter},
    {"MasterFooter", TZqRptBandType::MasterFooter},       {"Child", TZqRptBandType::Child},
};

struct PageSize {
  const char *name;
  double w, h;
};
const PageSize kPageSizes[] = {
    {"A3", 297, 420}, {"A4", 210, 297}, {"A5", 148, 210}, {"Letter", 215.9, 279.4}, {"Legal", 215.9, 355.6}};

class LayoutReader {
public:
  LayoutReader(const QByteArray &xml, TZqRptLayout &layout) : m_xml(xml), m_layout(layout) {}

  void read() {
    if (!m_xml.readNextStartElement())
      fail(QStringLiteral("il testo non contiene un layout"));
    if (m_xml.name() != QLatin1String("report"))
      fail(QStringLiteral("atteso l'elemento <report>, trovato <%1>").arg(m_xml.name()));
    attrs({"title", "version", "id", "folder", "note"});
    m_layout.Title = str("title");
    while (m_xml.readNextStartElement()) {
      const auto name = m_xml.name();
      if (name == QLatin1String("page"))
        readPage();
      else if (name == QLatin1String("font")) {
        attrs({"family", "size", "bold", "italic", "underline"});
        readFont(m_layout.DefaultFont);
        m_xml.skipCurrentElement();
      } else if (name == QLatin1String("variable"))
        readVariable();
      else if (name == QLatin1String("band"))
        readBand();
      else
        fail(QStringLiteral("elemento <%1> non previsto").arg(name));
    }
    checkXml();
  }

  void readVariablesDocument() {
    if (!m_xml.readNextStartElement())
      return;
    if (m_xml.name() != QLatin1String("variables"))
      fail(QStringLiteral("atteso l'elemento <variables>"));
    while (m_xml.readNextStartElement()) {
      if (m_xml.name() != QLatin1String("variable"))
        fail(QStringLiteral("elemento <%1> non previsto").arg(m_xml.name()));
      readVariable();
    }
    checkXml();
  }

  [[noreturn]] void fail(const QString &what, const QString &band = QString(), const QString &item = QString()) {
    QString where = QStringLiteral("%1, riga %2").arg(m_layout.Subject()).arg(m_xml.lineNumber());
    if (!band.isEmpty())
      where += QStringLiteral(", banda \"%1\"").arg(band);
    if (!item.isEmpty())
      where += QStringLiteral(", elemento \"%1\"").arg(item);
    throw EZqError(QStringLiteral("%1: %2").arg(where, what));
  }

private:
  void checkXml() {
    if (m_xml.hasError())
      throw EZqError(QStringLiteral("%1: layout non valido (riga %2, colonna %3): %4")
                         .arg(m_layout.Subject())
                         .arg(m_xml.lineNumber())
                         .arg(m_xml.columnNumber())
                         .arg(zqXmlErrorText(m_xml)));
  }

  void attrs(std::initializer_list<const char *> allowed) {
    for (const QXmlStreamAttribute &a : m_xml.attributes()) {
      bool ok = false;
      for (const char *n : allowed)
        if (a.name() == QLatin1String(n))
          ok = true;
      if (!ok)
        fail(QStringLiteral("attributo \"%1\" non previsto in <%2>").arg(a.name(), m_xml.name()), m_band, m_item);
    }
  }
  bool has(const char *n) const { return m_xml.attributes().hasAttribute(QLatin1String(n)); }
  QString str(const char *n, const QString &def = QString()) const {
    return has(n) ? m_xml.attributes().value(QLatin1String(n)).toString() : def;
  }
  double num(const char *n, double def) {
    if (!has(n))
      return def;
    bool ok = false;
    const double v = str(n).toDouble(&ok);
    if (!ok || v < 0)
      fail(QStringLiteral("\"%1\" non è una misura valida per %2").arg(str(n), QLatin1String(n)), m_band, m_item);
    return v;
  }
  bool flag(const char *n, bool def) {
    if (!has(n))
      return def;
    const QString v = str(n).toLower();
    if (v == QLatin1String("1") || v == QLatin1String("true"))
      return true;
    if (v == QLatin1String("0") || v == QLatin1String("false"))
      return false;
    fail(QStringLiteral("\"%1\" non è un valore 0/1 per %2").arg(str(n), QLatin1String(n)), m_band, m_item);
  }
  QColor color(const char *n, const QColor &def) {
    if (!has(n))
      return def;
    const QColor c(str(n));
    if (!c.isValid())
      fail(QStringLiteral("colore \"%1\" non valido").arg(str(n)), m_band, m_item);
    return c;
  }

  void readPage() {
    attrs({"size", "orientation", "width", "height", "left", "top", "right", "bottom"});
    TZqRptPageSetup &p = m_layout.Page;
    if (has("size")) {
      bool found = false;
      for (const PageSize &s : kPageSizes)
        if (str("size").compare(QLatin1String(s.name), Qt::CaseInsensitive) == 0) {
          p.width = s.w;
          p.height = s.h;
          found = true;
        }
      if (!found)
        fail(QStringLiteral("formato di pagina \"%1\" sconosciuto").arg(str("size")));
    }
    p.width = num("width", p.width);
    p.height = num("height", p.height);
    const QString o = str("orientation", QStringLiteral("portrait")).toLower();
    if (o != QLatin1String("portrait") && o != QLatin1String("landscape"))
      fail(QStringLiteral("orientamento \"%1\" sconosciuto").arg(o));
    p.landscape = o == QLatin1String("landscape");
    if (p.landscape && p.width < p.height)
      std::swap(p.width, p.height);
    p.left = num("left", p.left);
    p.top = num("top", p.top);
    p.right = num("right", p.right);
    p.bottom = num("bottom", p.bottom);
    if (p.width <= p.left + p.right || p.height <= p.top + p.bottom)
      fail(QStringLiteral("i margini non lasciano spazio sulla pagina"));
    m_xml.skipCurrentElement();
  }

  void readFont(TZqRptFont &f) {
    f.family = str("family", str("font", f.family));
    f.size = num("size", f.size);
    if (f.size <= 0)
      fail(QStringLiteral("dimensione del carattere non valida"), m_band, m_item);
    f.bold = flag("bold", f.bold);
    f.italic = flag("italic", f.italic);
    f.underline = flag("underline", f.underline);
  }

  void readVariable() {
    attrs({"name", "expr"});
    TZqRptVariable v{str("name"), str("expr")};
    if (v.name.trimmed().isEmpty())
      fail(QStringLiteral("variabile senza nome"));
    if (v.expr.trimmed().isEmpty())
      fail(QStringLiteral("variabile \"%1\" senza espressione").arg(v.name));
    for (TZqRptVariable &old : m_layout.Variables)
      if (old.name.compare(v.name, Qt::CaseInsensitive) == 0) {
        old = v;
        m_xml.skipCurrentElement();
        return;
      }
    m_layout.Variables << v;
    m_xml.skipCurrentElement();
  }

  void readBand() {
    TZqRptBand b;
    b.line = int(m_xml.lineNumber());
    const QString type = str("type");
    bool found = false;
    for (const BandTypeName &t : kBandTypes)
      if (type.compare(QLatin1String(t.name), Qt::CaseInsensitive) == 0) {
        b.type = t.type;
        found = true;
      }
    if (!found)
      fail(QStringLiteral("tipo di banda \"%1\" sconosciuto").arg(type), str("name"));
    m_counts[int(b.type)]++;
    b.name = str("name", zqRptBandTypeName(b.type) + QString::number(m_counts[int(b.type)]));
    m_band = b.name;
    m_item.clear();
    attrs({"type", "name", "height", "dataset", "condition", "parent", "print-if", "page-break-before",
           "page-break-after", "keep-together", "repeat", "first-page", "last-page"});
    if (!has("height"))
      fail(QStringLiteral("altezza mancante"), m_band);
    b.height = num("height", 0);
    b.dataset = str("dataset");
    b.condition = str("condition");
    b.parent = str("parent");
    b.printIf = str("print-if");
    b.pageBreakBefore = flag("page-break-before", false);
    b.pageBreakAfter = flag("page-break-after", false);
    b.keepTogether = flag("keep-together", false);
    b.repeat = flag("repeat", false);
    b.onFirstPage = flag("first-page", true);
    b.onLastPage = flag("last-page", true);
    const bool data = b.type == TZqRptBandType::MasterData || b.type == TZqRptBandType::DetailData ||
                      b.type == TZqRptBandType::SubDetailData;
    if (data && b.dataset.trimmed().isEmpty())
      fail(QStringLiteral("dataset mancante"), m_band);
    if (!data && !b.dataset.isEmpty())
      fail(QStringLiteral("un dataset è ammesso solo nelle bande di dati"), m_band);
    if (b.type == TZqRptBandType::GroupHeader && b.condition.trimmed().isEmpty())
      fail(QStringLiteral("condizione del gruppo mancante"), m_band);
    if (b.type != TZqRptBandType::GroupHeader && !b.condition.isEmpty())
      fail(QStringLiteral("una condizione è ammessa solo nelle intestazioni di gruppo"), m_band);
    if ((b.type == TZqRptBandType::Child) != !b.parent.isEmpty())
      fail(b.type == TZqRptBandType::Child ? QStringLiteral("banda figlia senza banda madre (parent)")
                                           : QStringLiteral("parent è ammesso solo nelle bande figlie"),
           m_band);
    if (m_layout.FindBand(b.name) >= 0)
      fail(QStringLiteral("nome di banda ripetuto"), m_band);

    int itemCount = 0;
    while (m_xml.readNextStartElement()) {
      ++itemCount;
      b.items << readItem(itemCount);
    }
    checkXml();
    m_layout.Bands << b;
    m_band.clear();
    m_item.clear();
  }

  TZqRptItem readItem(int index) {
    TZqRptItem it;
    it.line = int(m_xml.lineNumber());
    const auto tag = m_xml.name();
    if (tag == QLatin1String("text"))
      it.type = TZqRptItemType::Text;
    else if (tag == QLatin1String("field"))
      it.type = TZqRptItemType::Field;
    else if (tag == QLatin1String("line"))
      it.type = TZqRptItemType::Line;
    else if (tag == QLatin1String("box"))
      it.type = TZqRptItemType::Box;
    else if (tag == QLatin1String("image"))
      it.type = TZqRptItemType::Image;
    else
      fail(QStringLiteral("elemento <%1> non previsto in una banda").arg(tag), m_band);
    it.name = str("name", QStringLiteral("%1%2").arg(tag).arg(index));
    m_item = it.name;
    it.x = num("x", 0);
    it.y = num("y", 0);
    it.w = num("w", 0);
    it.h = num("h", 0);
    it.printIf = str("print-if");
    switch (it.type) {
    case TZqRptItemType::Text:
    case TZqRptItemType::Field:
      attrs({"name",    "x",      "y",          "w",         "h",           "print-if", "expr",   "font",
             "size",    "bold",   "italic",     "underline", "color",       "align",    "valign", "wrap",
             "stretch", "format", "empty-zero", "frame",     "frame-width", "fill"});
      it.font = m_layout.DefaultFont;
      readFont(it.font);
      it.color = color("color", Qt::black);
      it.fill = color("fill", QColor());
      it.align = alignment();
      it.wrap = flag("wrap", true);
      it.stretch = flag("stretch", false);
      it.format = str("format");
      it.emptyWhenZero = flag("empty-zero", false);
      it.frame = frameSides();
      it.frameWidth = num("frame-width", 0.2);
      if (it.type == TZqRptItemType::Field) {
        it.expr = str("expr");
        if (it.expr.trimmed().isEmpty())
          fail(QStringLiteral("espressione mancante"), m_band, m_item);
        m_xml.skipCurrentElement();
      } else {
        if (has("expr"))
          fail(QStringLiteral("un testo scrive le espressioni tra parentesi quadre"), m_band, m_item);
        it.text = m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
      }
      break;
    case TZqRptItemType::Line:
    case TZqRptItemType::Box:
      attrs({"name", "x", "y", "w", "h", "print-if", "width", "color", "fill", "stretch"});
      it.lineWidth = num("width", 0.2);
      it.color = color("color", Qt::black);
      it.fill = color("fill", QColor());
      it.stretch = flag("stretch", false);
      if (it.type == TZqRptItemType::Line && has("fill"))
        fail(QStringLiteral("una linea non ha riempimento"), m_band, m_item);
      m_xml.skipCurrentElement();
      break;
    case TZqRptItemType::Image:
      attrs({"name", "x", "y", "w", "h", "print-if", "file", "expr", "keep-aspect"});
      it.file = str("file");
      it.expr = str("expr");
      it.keepAspect = flag("keep-aspect", true);
      if (it.file.isEmpty() == it.expr.isEmpty())
        fail(QStringLiteral("un'immagine vuole un file oppure un'espressione"), m_band, m_item);
      m_xml.skipCurrentElement();
      break;
    }
    checkXml();
    if ((it.type == TZqRptItemType::Text || it.type == TZqRptItemType::Field || it.type == TZqRptItemType::Box ||
         it.type == TZqRptItemType::Image) &&
        (it.w <= 0 || it.h <= 0))
      fail(QStringLiteral("larghezza e altezza devono essere maggiori di zero"), m_band, m_item);
    m_item.clear();
    return it;
  }

  int alignment() {
    int h = 0x0001, v = 0x0020;
    const QString a = str("align", QStringLiteral("left")).toLower();
    if (a == QLatin1String("left"))
      h = 0x0001;
    else if (a == QLatin1String("right"))
      h = 0x0002;
    else if (a == QLatin1String("center"))
      h = 0x0004;
    else if (a == QLatin1String("justify"))
      h = 0x0008;
    else
      fail(QStringLiteral("allineamento \"%1\" sconosciuto").arg(a), m_band, m_item);
    const QString va = str("valign", QStringLiteral("top")).toLower();
    if (va == QLatin1String("top"))
      v = 0x0020;
    else if (va == QLatin1String("bottom"))
      v = 0x0040;
    else if (va == QLatin1String("center"))
      v = 0x0080;
    else
      fail(QStringLiteral("allineamento verticale \"%1\" sconosciuto").arg(va), m_band, m_item);
    return h | v;
  }

  int frameSides() {
    const QString f = str("frame").toUpper();
    if (f == QLatin1String("ALL"))
      return fsLeft | fsTop | fsRight | fsBottom;
    int sides = 0;
    for (const QChar c : f) {
      if (c == QLatin1Char('L'))
        sides |= fsLeft;
      else if (c == QLatin1Char('T'))
        sides |= fsTop;
      else if (c == QLatin1Char('R'))
        sides |= fsRight;
      else if (c == QLatin1Char('B'))
        sides |= fsBottom;
      else
        fail(QStringLiteral("bordo \"%1\" sconosciuto (usare L, T, R, B)").arg(f), m_band, m_item);
    }
    return sides;
  }

  QXmlStreamReader m_xml;
  TZqRptLayout &m_layout;
  QString m_band, m_item;
  int m_counts[16] = {};
};

[[noreturn]] void structureError(const TZqRptLayout &l, const TZqRptBand &b, const QString &what) {
  throw EZqError(QStringLiteral("%1, riga %2, banda \"%3\": %4").arg(l.Subject()).arg(b.line).arg(b.name, what));
}

// The sections of a layout as its bands are read in their written order: the
// master section being written and the headers still waiting for their band.
class RptBandStructure {
public:
  explicit RptBandStructure(TZqRptLayout &l) : l(l) {}

  void Place(int i) {
    const TZqRptBand &b = l.Bands[i];
    if (pendingSubHeader >= 0 && b.type != TZqRptBandType::SubDetailHeader && b.type != TZqRptBandType::SubDetailData &&
        b.type != TZqRptBandType::Child && b.type != TZqRptBandType::PageHeader && b.type != TZqRptBandType::PageFooter)
      structureError(l, l.Bands[pendingSubHeader],
                     QStringLiteral("intestazione di sottodettaglio senza banda di sottodettaglio"));
    switch (b.type) {
    case TZqRptBandType::ReportHeader:
      single(l.ReportHeader, i, b);
      break;
    case TZqRptBandType::ReportFooter:
      single(l.ReportFooter, i, b);
      break;
    case TZqRptBandType::PageHeader:
      single(l.PageHeader, i, b);
      break;
    case TZqRptBandType::PageFooter:
      single(l.PageFooter, i, b);
      break;
    case TZqRptBandType::MasterHeader:
    case TZqRptBandType::GroupHeader:
    case TZqRptBandType::MasterData:
    case TZqRptBandType::GroupFooter:
    case TZqRptBandType::MasterFooter:
      placeMasterBand(i, b);
      break;
    case TZqRptBandType::DetailHeader:
    case TZqRptBandType::DetailData:
    case TZqRptBandType::DetailFooter:
      placeDetailBand(i, b);
      break;
    case TZqRptBandType::SubDetailHeader:
    case TZqRptBandType::SubDetailData:
    case TZqRptBandType::SubDetailFooter:
      placeSubDetailBand(i, b);
      break;
    case TZqRptBandType::Child: {
      const int parent = l.FindBand(b.parent);
      if (parent < 0)
        structureError(l, b, QStringLiteral("banda madre \"%1\" non trovata").arg(b.parent));
      if (parent == i)
        structureError(l, b, QStringLiteral("una banda non può essere figlia di sé stessa"));
      l.Children[parent] << i;
      break;
    }
    }
    if (b.type != TZqRptBandType::DetailHeader && b.type != TZqRptBandType::Child && pendingDetailHeader >= 0 &&
        b.type != TZqRptBandType::PageHeader && b.type != TZqRptBandType::PageFooter)
      structureError(l, l.Bands[pendingDetailHeader],
                     QStringLiteral("intestazione di dettaglio senza banda di dettaglio"));
  }

  // After the last band: nothing may be left waiting.
  void Finish() {
    if (pendingSubHeader >= 0)
      structureError(l, l.Bands[pendingSubHeader],
                     QStringLiteral("intestazione di sottodettaglio senza banda di sottodettaglio"));
    if (pendingDetailHeader >= 0)
      structureError(l, l.Bands[pendingDetailHeader],
                     QStringLiteral("intestazione di dettaglio senza banda di dettaglio"));
    if (pendingUsed && pending.data < 0) {
      const int first = pending.header >= 0 ? pending.header : pending.groups.first().header;
      structureError(l, l.Bands[first], QStringLiteral("manca la banda master dopo questa banda"));
    }
    closeSection();
    for (const TZqRptMasterSection &m : l.Masters)
      if (m.data < 0) {
        const int first = m.header >= 0 ? m.header : m.groups.first().header;
        structureError(l, l.Bands[first], QStringLiteral("manca la banda master dopo questa banda"));
      }
  }

private:
  void single(int &slot, int i, const TZqRptBand &b) {
    if (slot >= 0)
      structureError(l, b, QStringLiteral("banda di questo tipo già presente"));
    slot = i;
  }

  void closeSection() {
    if (pendingUsed)
      l.Masters << pending;
    pending = TZqRptMasterSection();
    pendingUsed = false;
  }

  // The detail section that sub-details may still join: the last one, until
  // its footer closes it.
  TZqRptDetailSection *openDetail() {
    if (pending.details.isEmpty() || pending.details.last().footer >= 0 || pendingDetailHeader >= 0)
      return nullptr;
    return &pending.details.last();
  }

  void placeMasterBand(int i, const TZqRptBand &b) {
    switch (b.type) {
    case TZqRptBandType::MasterHeader:
      closeSection();
      pending.header = i;
      pendingUsed = true;
      break;
    case TZqRptBandType::GroupHeader:
      if (pending.data >= 0)
        closeSection();
      pending.groups << TZqRptGroupSection{i, -1};
      pendingUsed = true;
      break;
    case TZqRptBandType::MasterData:
      if (pending.data >= 0)
        closeSection();
      pending.data = i;
      pendingUsed = true;
      break;
    case TZqRptBandType::GroupFooter: {
      if (pending.data < 0)
        structureError(l, b, QStringLiteral("piede di gruppo senza banda master prima"));
      // Footers close groups from the innermost out.
      bool placed = false;
      for (int g = pending.groups.size() - 1; g >= 0 && !placed; --g)
        if (pending.groups[g].footer < 0) {
          pending.groups[g].footer = i;
          placed = true;
        }
      if (!placed)
        structureError(l, b, QStringLiteral("piede di gruppo senza intestazione di gruppo"));
      break;
    }
    case TZqRptBandType::MasterFooter:
      if (pending.data < 0)
        structureError(l, b, QStringLiteral("piede master senza banda master prima"));
      pending.footer = i;
      closeSection();
      break;
    default:
      break;
    }
  }

  void placeDetailBand(int i, const TZqRptBand &b) {
    switch (b.type) {
    case TZqRptBandType::DetailHeader:
      if (pending.data < 0)
        structureError(l, b, QStringLiteral("intestazione di dettaglio senza banda master prima"));
      if (pendingDetailHeader >= 0)
        structureError(l, b, QStringLiteral("due intestazioni di dettaglio di seguito"));
      pendingDetailHeader = i;
      break;
    case TZqRptBandType::DetailData:
      if (pending.data < 0)
        structureError(l, b, QStringLiteral("banda di dettaglio senza banda master prima"));
      pending.details << TZqRptDetailSection{pendingDetailHeader, i, -1};
      pendingDetailHeader = -1;
      break;
    case TZqRptBandType::DetailFooter:
      if (!openDetail())
        structureError(l, b, QStringLiteral("piede di dettaglio senza banda di dettaglio prima"));
      pending.details.last().footer = i;
      break;
    default:
      break;
    }
  }

  void placeSubDetailBand(int i, const TZqRptBand &b) {
    switch (b.type) {
    case TZqRptBandType::SubDetailHeader:
      if (!openDetail())
        structureError(l, b, QStringLiteral("intestazione di sottodettaglio senza banda di dettaglio prima"));
      if (pendingSubHeader >= 0)
        structureError(l, b, QStringLiteral("due intestazioni di sottodettaglio di seguito"));
      pendingSubHeader = i;
      break;
    case TZqRptBandType::SubDetailData: {
      TZqRptDetailSection *detail = openDetail();
      if (!detail)
        structureError(l, b, QStringLiteral("banda di sottodettaglio senza banda di dettaglio prima"));
      detail->subDetails << TZqRptSubDetailSection{pendingSubHeader, i, -1};
      pendingSubHeader = -1;
      break;
    }
    case TZqRptBandType::SubDetailFooter: {
      TZqRptDetailSection *detail = openDetail();
      if (!detail || detail->subDetails.isEmpty() || detail->subDetails.last().footer >= 0 || pendingSubHeader >= 0)
        structureError(l, b, QStringLiteral("piede di sottodettaglio senza banda di sottodettaglio prima"));
      detail->subDetails.last().footer = i;
      break;
    }
    default:
      break;
    }
  }

  TZqRptLayout &l;
  TZqRptMasterSection pending; // a section being written
  bool pendingUsed = false;    // pending has anything
  int pendingDetailHeader = -1;
  int pendingSubHeader = -1;
};

// A chain of children must not come back to where it started.
void checkChildChains(const TZqRptLayout &l) {
  for (int i = 0; i < l.Bands.size(); ++i) {
    int steps = 0;
    int cur = i;
    while (l.Bands[cur].type == TZqRptBandType::Child && steps <= l.Bands.size()) {
      cur = l.FindBand(l.Bands[cur].parent);
      ++steps;
    }
    if (steps > l.Bands.size())
      structureError(l, l.Bands[i], QStringLiteral("catena di bande figlie circolare"));
  }
}

// Derives the printing structure from the bands in their written order.
void buildStructure(TZqRptLayout &l) {
  l.Children = QVector<QVector<int>>(l.Bands.size());
  RptBandStructure structure(l);
  for (int i = 0; i < l.Bands.size(); ++i)
    structure.Place(i);
  structure.Finish();
  checkChildChains(l);
}

} // namespace

QString zqRptBandTypeName(TZqRptBandType type) {
  for (const BandTypeName &t : kBandTypes)
    if (t.type == type)
      return QLatin1String(t.name);
  return QString();
}

QString TZqRptLayout::Subject() const {
  return Id.isEmpty() ? QStringLiteral("Report") : QStringLiteral("Report %1").arg(Id);
}

int TZqRptLayout::FindBand(const QString &name) const {
  for (int i = 0; i < Bands.size(); ++i)
    if (Bands[i].name.compare(name, Qt::CaseInsensitive) == 0)
      return i;
  return -1;
}

TZqRptLayout TZqRptLayout::Parse(const QByteArray &xml, const QString &id) {
  TZqRptLayout layout;
  layout.Id = id;
  if (xml.trimmed().isEmpty())
    throw EZqError(QStringLiteral("%1: layout vuoto").arg(layout.Subject()));
  LayoutReader reader(xml, layout);
  reader.read();
  buildStructure(layout);
  return layout;
}

void TZqRptLayout::ParseVariables(const QByteArray &xml) {
  if (xml.trimmed().isEmpty())
    return;
  LayoutReader reader(xml, *this);
  reader.readVariablesDocument();
}
