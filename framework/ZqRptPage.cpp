#include "ZqRptPage.h"
#include "ZqExceptions.h"
#include "ZqPaths.h"

#include <QCoreApplication>
#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

#include <cmath>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

QString TZqRptPage::Text() const {
  QString out;
  for (const TZqRptPrim &p : Prims)
    if (p.kind == TZqRptPrim::Text && !p.text.isEmpty()) {
      out += p.text;
      out += QLatin1Char('\n');
    }
  return out;
}

void TZqRptMemorySink::Begin(const TZqRptDocInfo &info) {
  m_info = info;
  m_pages.clear();
}

void TZqRptMemorySink::AddPage(TZqRptPage &page) {
  m_pages.push_back(std::move(page));
}

void zqRptReplay(const TZqRptMemorySink &document, TZqRptPageSink &sink) {
  sink.Begin(document.Info());
  for (const TZqRptPage &page : document.Pages()) {
    TZqRptPage copy = page;
    sink.AddPage(copy);
  }
  sink.End();
}

QFont zqRptMakeFont(const TZqRptFont &f) {
  QFont font(f.family);
  font.setPointSizeF(f.size);
  font.setBold(f.bold);
  font.setItalic(f.italic);
  font.setUnderline(f.underline);
  // The same glyph widths on every device, so that measured and painted text agree.
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

void zqRptSetupDevice(QPagedPaintDevice &device, const TZqRptPageSetup &page) {
  const QSizeF portrait(std::min(page.width, page.height), std::max(page.width, page.height));
  const QPageSize size(portrait, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
  const QPageLayout layout(size, page.width > page.height ? QPageLayout::Landscape : QPageLayout::Portrait,
                           QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
  device.setPageLayout(layout);
}

size_t qHash(const TZqRptTextCache::Key &key, size_t seed) {
  return qHashMulti(seed, key.font, key.flags, key.width, key.height, key.text);
}

namespace {

// A text that QPainter::drawText lays out as one line from its first to its
// last character: no line breaks, tabs or mnemonics, no spaces at either end
// (which a right or centred alignment would measure apart) and no lines drawn
// with the glyphs.
bool oneLineCandidate(const QFont &font, int flags, const QString &text) {
  if (text.isEmpty() || text.front().isSpace() || text.back().isSpace())
    return false;
  if (font.underline() || font.strikeOut() || font.overline())
    return false;
  if (flags & (Qt::TextShowMnemonic | Qt::TextHideMnemonic | Qt::TextExpandTabs | Qt::TextIncludeTrailingSpaces |
               Qt::TextJustificationForced | Qt::TextWrapAnywhere))
    return false;
  for (const QChar c : text)
    if (c == u'\n' || c == u'\r' || c == u'\t' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator ||
        c.category() == QChar::Other_Format || c.direction() == QChar::DirR || c.direction() == QChar::DirAL)
      return false;
  return true;
}

} // namespace

const TZqRptTextCache::Entry &TZqRptTextCache::Find(QPainter &painter, int font, const QRectF &rect, int flags,
                                                    const QString &text) {
  Key key{font, flags, rect.width(), rect.height(), text};
  if (const auto found = m_entries.constFind(key); found != m_entries.constEnd())
    return *found;
  if (m_entries.size() >= 20000)
    m_entries.clear();
  Entry e;
  const QFont &f = painter.font();
  if (oneLineCandidate(f, flags, text)) {
    // Where drawText puts the text in a rectangle of this size, and its lines
    // laid out as drawText lays them out: one, or broken at the rectangle's
    // width when it wraps, each on a whole pixel below the one before.
    const QRectF r(0, 0, rect.width(), rect.height());
    const QRectF bounds = painter.boundingRect(r, flags, text);
    const bool wrap = flags & Qt::TextWordWrap;
    QTextLayout layout(text, f, painter.device());
    layout.setCacheEnabled(true);
    QTextOption option;
    option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::ManualWrap);
    option.setTextDirection(painter.layoutDirection());
    layout.setTextOption(option);
    const qreal leading = QFontMetricsF(f, painter.device()).leading();
    qreal height = -leading, width = 0;
    // drawText stops at the line that reaches the rectangle's bottom (unless
    // told not to clip): such texts are left to it.
    bool cut = false;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      cut = cut || (!(flags & Qt::TextDontClip) && layout.lineCount() > 1 && height >= r.height());
      line.setLineWidth(wrap ? std::max<qreal>(0, r.width()) : 0x01000000);
      height += leading;
      height = std::ceil(height);
      line.setPosition(QPointF(0, height));
      height += line.ascent() + line.descent();
      width = std::max(width, line.naturalTextWidth());
    }
    layout.endLayout();
    if (!cut && layout.lineCount() > 0 && std::abs(bounds.height() - height) < 1e-6 &&
        std::abs(bounds.width() - width) < 1e-6) {
      e.shaped = true;
      e.clip = !(flags & Qt::TextDontClip) && !r.contains(bounds);
      for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        const qreal advance = line.horizontalAdvance();
        qreal x = 0;
        if (flags & Qt::AlignRight)
          x = r.width() - advance;
        else if (flags & Qt::AlignHCenter)
          x = (r.width() - advance) / 2;
        e.lines << Line{QPointF(x, bounds.y()), line.glyphRuns()};
      }
    }
  }
  return *m_entries.insert(key, std::move(e));
}

void zqRptPaintPage(QPainter &painter, const TZqRptPage &page, const QVector<QFont> &fonts, double k,
                    TZqRptTextCache *texts) {
  auto px = [k](const QRectF &r) { return QRectF(r.x() * k, r.y() * k, r.width() * k, r.height() * k); };
  int currentFont = -1;
  QRgb currentColor = 0;
  bool colorSet = false;
  for (const TZqRptPrim &p : page.Prims) {
    switch (p.kind) {
    case TZqRptPrim::Text: {
      const QRectF r = px(p.rect);
      if (qAlpha(p.fill))
        painter.fillRect(r, QColor::fromRgba(p.fill));
      if (!p.text.isEmpty()) {
        if (p.font != currentFont && p.font >= 0 && p.font < fonts.size()) {
          painter.setFont(fonts[p.font]);
          currentFont = p.font;
        }
        if (!colorSet || currentColor != p.color) {
          painter.setPen(QColor::fromRgba(p.color));
          currentColor = p.color;
          colorSet = true;
        }
        // Kept by the document's font: only for a text whose font the painter holds.
        const TZqRptTextCache::Entry *shaped =
            texts && p.font == currentFont ? &texts->Find(painter, p.font, r, p.flags, p.text) : nullptr;
        if (shaped && shaped->shaped) {
          // As drawText paints it, clipped alike to the rectangle.
          if (shaped->clip) {
            painter.save();
            painter.setClipRect(r, Qt::IntersectClip);
          }
          for (const TZqRptTextCache::Line &line : shaped->lines)
            for (const QGlyphRun &run : line.runs)
              painter.drawGlyphRun(r.topLeft() + line.offset, run);
          if (shaped->clip)
            painter.restore();
        } else {
          painter.drawText(r, p.flags, p.text);
        }
      }
      if (p.frame) {
        painter.save();
        painter.setPen(QPen(Qt::black, p.penWidth * k));
        if (p.frame & fsLeft)
          painter.drawLine(r.topLeft(), r.bottomLeft());
        if (p.frame & fsTop)
          painter.drawLine(r.topLeft(), r.topRight());
        if (p.frame & fsRight)
          painter.drawLine(r.topRight(), r.bottomRight());
        if (p.frame & fsBottom)
          painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.restore();
        colorSet = false;
      }
      break;
    }
    case TZqRptPrim::Line:
      painter.setPen(QPen(QColor::fromRgba(p.color), p.penWidth * k));
      painter.drawLine(QPointF(p.rect.left() * k, p.rect.top() * k), QPointF(p.rect.right() * k, p.rect.bottom() * k));
      colorSet = false;
      break;
    case TZqRptPrim::Rect: {
      const QRectF r = px(p.rect);
      if (qAlpha(p.fill))
        painter.fillRect(r, QColor::fromRgba(p.fill));
      if (p.penWidth > 0) {
        painter.setPen(QPen(QColor::fromRgba(p.color), p.penWidth * k));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(r);
        colorSet = false;
      }
      break;
    }
    case TZqRptPrim::Image:
      if (p.image >= 0 && p.image < page.Images.size())
        painter.drawImage(px(p.rect), page.Images[p.image]);
      break;
    }
  }
}

TZqRptPainterSink::TZqRptPainterSink(QPagedPaintDevice *device) : m_device(device) {}
TZqRptPainterSink::~TZqRptPainterSink() {
  if (m_painter && m_painter->isActive())
    m_painter->end();
}

void TZqRptPainterSink::Begin(const TZqRptDocInfo &info) {
  m_info = info;
  m_pages = 0;
  m_texts = TZqRptTextCache();
  zqRptSetupDevice(*m_device, info.page);
  m_pxPerMm = m_device->logicalDpiX() / 25.4;
}

void TZqRptPainterSink::AddPage(TZqRptPage &page) {
  if (m_pages == 0) {
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(m_device))
      throw EZqError(QStringLiteral("Impossibile iniziare la stampa"));
  } else if (!m_device->newPage()) {
    throw EZqError(QStringLiteral("Impossibile aggiungere una pagina alla stampa"));
  }
  zqRptPaintPage(*m_painter, page, m_info.fonts, m_pxPerMm, &m_texts);
  ++m_pages;
}

void TZqRptPainterSink::End() {
  if (m_painter && m_painter->isActive())
    m_painter->end();
  m_painter.reset();
}

namespace {

// Qt's PDF writer takes two buffers of 10 MB for every page it compresses.
// With glibc's adaptive thresholds the heap grows by them and is trimmed back
// at every page, each time a system call, page faults and a flush of every
// processor's address cache, which cost more than painting the page. Blocks
// that large stay in the heap, and a free top of the heap is kept up to
// 64 MB, for the program's lifetime (set once, on the first PDF).
void keepPdfBuffersInTheHeap() {
#if defined(__GLIBC__)
  static const bool once = [] {
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    return true;
  }();
  Q_UNUSED(once);
#endif
}

} // namespace

TZqRptPdfSink::TZqRptPdfSink(const QString &fileName) : m_fileName(fileName) {}
TZqRptPdfSink::~TZqRptPdfSink() = default;

void TZqRptPdfSink::Begin(const TZqRptDocInfo &info) {
  m_pages = 0;
  {
    // QPdfWriter says nothing when it cannot open its file: find out first.
    zqMakeFilePrivate(m_fileName);
    QFile probe(m_fileName);
    if (!probe.open(QIODevice::WriteOnly))
      throw EZqError(QStringLiteral("Impossibile scrivere il file \"%1\": %2").arg(m_fileName, probe.errorString()));
  }
  m_started = true;
  keepPdfBuffersInTheHeap();
  m_writer = std::make_unique<QPdfWriter>(m_fileName);
  m_writer->setResolution(1200);
  m_writer->setTitle(info.title);
  m_writer->setCreator(QCoreApplication::applicationName());
  m_painter = std::make_unique<TZqRptPainterSink>(m_writer.get());
  m_painter->Begin(info);
}

void TZqRptPdfSink::AddPage(TZqRptPage &page) {
  m_painter->AddPage(page);
  ++m_pages;
}

void TZqRptPdfSink::End() {
  if (m_painter)
    m_painter->End();
  m_painter.reset();
  m_writer.reset();
}

int TZqRptPdfSink::PageCount() const {
  return m_pages;
}
