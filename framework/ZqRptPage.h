#pragma once
// Rendered pages: what the renderer places on a page (texts, lines, boxes,
// images, in millimetres from the paper's top left corner), and where the
// pages go as they are finished: kept in memory (preview, tests), counted,
// or painted at once on a paged device (a PDF file or a printer), so that a
// long report never holds more than one page.

#include "ZqRptLayout.h"

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QVector>

#include <memory>

class QPagedPaintDevice;
class QPainter;
class QPdfWriter;

struct TZqRptPrim {
  enum Kind : quint8 { Text, Line, Rect, Image };
  Kind kind = Text;
  quint8 frame = 0; // Text: TZqRptFrameSide bits
  qint16 font = -1; // Text: index into the document's fonts
  int flags = 0;    // Text: Qt alignment and word-wrap flags
  int image = -1;   // Image: index into the page's images
  QRectF rect;      // Line: from topLeft() to bottomRight()
  QRgb color = 0xff000000;
  QRgb fill = 0; // alpha 0: no fill
  float penWidth = 0.2f;
  QString text;
};

class TZqRptPage {
public:
  QVector<TZqRptPrim> Prims;
  QVector<QImage> Images;
  // The page's texts in the order they were placed, one a line.
  QString Text() const;
};

struct TZqRptDocInfo {
  QString title;
  TZqRptPageSetup page;
  QVector<QFont> fonts;
};

class TZqRptPageSink {
public:
  virtual ~TZqRptPageSink() = default;
  virtual void Begin(const TZqRptDocInfo &info) = 0;
  virtual void AddPage(TZqRptPage &page) = 0; // the sink may take the page's content
  virtual void End() = 0;
};

// Keeps every page.
class TZqRptMemorySink : public TZqRptPageSink {
public:
  void Begin(const TZqRptDocInfo &info) override;
  void AddPage(TZqRptPage &page) override;
  void End() override {}
  const TZqRptDocInfo &Info() const { return m_info; }
  const QVector<TZqRptPage> &Pages() const { return m_pages; }
  int PageCount() const { return int(m_pages.size()); }

private:
  TZqRptDocInfo m_info;
  QVector<TZqRptPage> m_pages;
};

// Counts the pages and forgets them.
class TZqRptCountSink : public TZqRptPageSink {
public:
  void Begin(const TZqRptDocInfo &) override { m_count = 0; }
  void AddPage(TZqRptPage &) override { ++m_count; }
  void End() override {}
  int PageCount() const { return m_count; }

private:
  int m_count = 0;
};

// The shaped glyphs of the texts painted on one device, kept across pages: a
// report prints the same captions, months, dates and amounts page after page,
// and laying out and shaping each again costs more than writing it. Texts
// with line breaks, tabs, spaces at an end or underlined are laid out every time.
class TZqRptTextCache {
public:
  struct Key {
    int font;
    int flags;
    double width, height; // device pixels
    QString text;
    bool operator==(const Key &o) const {
      return font == o.font && flags == o.flags && width == o.width && height == o.height && text == o.text;
    }
  };
  struct Line {
    QPointF offset; // from the rectangle's top left corner to where the line is drawn
    QList<QGlyphRun> runs;
  };
  struct Entry {
    bool shaped = false; // false: paint with the full layout
    bool clip = false;   // the text goes beyond its rectangle
    QList<Line> lines;
  };
  // The entry of a text about to be painted in `rect` with the painter's font.
  const Entry &Find(QPainter &painter, int font, const QRectF &rect, int flags, const QString &text);

private:
  QHash<Key, Entry> m_entries;
};
size_t qHash(const TZqRptTextCache::Key &key, size_t seed = 0);

// Paints each page on a paged device (not owned) as it comes: sets the
// device's page size to the layout's, paper origin, no margins.
class TZqRptPainterSink : public TZqRptPageSink {
public:
  explicit TZqRptPainterSink(QPagedPaintDevice *device);
  ~TZqRptPainterSink() override;
  void Begin(const TZqRptDocInfo &info) override;
  void AddPage(TZqRptPage &page) override;
  void End() override;
  int PageCount() const { return m_pages; }

private:
  QPagedPaintDevice *m_device;
  std::unique_ptr<QPainter> m_painter;
  TZqRptDocInfo m_info;
  double m_pxPerMm = 1;
  int m_pages = 0;
  TZqRptTextCache m_texts;
};

// A PDF file. EZqError naming the file when it cannot be written.
class TZqRptPdfSink : public TZqRptPageSink {
public:
  explicit TZqRptPdfSink(const QString &fileName);
  ~TZqRptPdfSink() override;
  void Begin(const TZqRptDocInfo &info) override;
  void AddPage(TZqRptPage &page) override;
  void End() override;
  int PageCount() const;
  bool Started() const { return m_started; } // the file was created

private:
  QString m_fileName;
  bool m_started = false;
  std::unique_ptr<QPdfWriter> m_writer;
  std::unique_ptr<TZqRptPainterSink> m_painter;
  int m_pages = 0;
};

// Sends the pages of a rendered document to another sink (print or save
// what a preview shows).
void zqRptReplay(const TZqRptMemorySink &document, TZqRptPageSink &sink);
// Sets a paged device to the layout's paper: size, orientation, no margins.
void zqRptSetupDevice(QPagedPaintDevice &device, const TZqRptPageSetup &page);
// Paints one page; pxPerMm converts millimetres to device pixels. With a cache
// (kept for the painter's device), texts met before are not shaped again.
void zqRptPaintPage(QPainter &painter, const TZqRptPage &page, const QVector<QFont> &fonts, double pxPerMm,
                    TZqRptTextCache *texts = nullptr);
// The QFont of a layout font.
QFont zqRptMakeFont(const TZqRptFont &font);
