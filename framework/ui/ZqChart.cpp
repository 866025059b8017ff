#include "ZqChart.h"

#include "ZqDisplayFormat.h"
#include "ZqExceptions.h"
#include "ZqPaths.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFileInfo>
#include <QGraphicsLayout>
#include <QGraphicsSimpleTextItem>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QPrinter>
#include <QStackedBarSeries>
#include <QVBoxLayout>
#include <QValueAxis>

namespace {

// Distinct colours for charts with one colour per bar or slice.
const QColor kPalette[] = {QColor(0xFF, 0x00, 0x00), QColor(0x00, 0x80, 0x00), QColor(0xFF, 0xFF, 0x00),
                           QColor(0x00, 0x00, 0xFF), QColor(0xFF, 0xFF, 0xFF), QColor(0x80, 0x80, 0x80),
                           QColor(0xFF, 0x00, 0xFF), QColor(0x00, 0x80, 0x80), QColor(0x00, 0x00, 0x80),
                           QColor(0x80, 0x00, 0x00), QColor(0x00, 0xFF, 0x00), QColor(0x80, 0x80, 0x00),
                           QColor(0x80, 0x00, 0x80), QColor(0xC0, 0xC0, 0xC0), QColor(0x00, 0xFF, 0xFF)};
constexpr int kPaletteSize = int(sizeof(kPalette) / sizeof(kPalette[0]));

} // namespace

TZqChart::TZqChart(QWidget *parent) : QWidget(parent), m_chart(new QChart), m_view(new QChartView(m_chart, this)) {
  auto *lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(m_view);
  m_view->setRenderHint(QPainter::Antialiasing);
  m_chart->setAnimationOptions(QChart::NoAnimation);
  connect(m_chart, &QChart::plotAreaChanged, this, [this] { placeMarks(); });
}

// The view owns the chart, the chart its series and marks; the chart goes
// after this object's members, so it may no longer call back.
TZqChart::~TZqChart() {
  disconnect(m_chart, nullptr, this, nullptr);
}

void TZqChart::SetTitle(const QStringList &lines) {
  m_title = lines;
  m_chart->setTitle(lines.join(QStringLiteral("<br>")));
}

void TZqChart::SetBars(const QString &name, const QStringList &labels, const QVector<double> &values, Marks marks,
                       const QString &valueFormat, bool colourEach, const QColor &base) {
  m_pie = false;
  m_grouped.clear();
  m_name = name;
  m_labels = labels;
  m_values = values;
  m_marks = marks;
  m_format = valueFormat;
  m_colourEach = colourEach;
  m_base = base;
  rebuild();
}

void TZqChart::SetPie(const QString &name, const QStringList &labels, const QVector<double> &values, Marks marks) {
  m_pie = true;
  m_grouped.clear();
  m_name = name;
  m_labels = labels;
  m_values = values;
  m_marks = marks;
  m_format = QStringLiteral("0");
  rebuild();
}

void TZqChart::SetAxisTitle(const QString &title) {
  m_axisTitle = title;
  rebuild();
}

void TZqChart::SetAxisVisible(bool visible) {
  m_axisVisible = visible;
  rebuild();
}

void TZqChart::SetLegendValues(bool on) {
  m_legendValues = on;
  rebuild();
}

void TZqChart::Clear() {
  m_labels.clear();
  m_values.clear();
  m_grouped.clear();
  rebuild();
}

QString TZqChart::markText(const QVector<double> &values, const QStringList &labels, Marks marks, const QString &format,
                           int i) {
  double total = 0;
  for (double v : values)
    total += v;
  const double v = values.value(i);
  const QString share = zqFormatFloat(total != 0 ? v * 100.0 / total : 0.0, QStringLiteral("0 %"));
  switch (marks) {
  case Marks::Value:
    return zqFormatFloat(v, format);
  case Marks::Percent:
    return share;
  case Marks::LabelPercent:
    return labels.value(i) + QLatin1Char(' ') + share;
  case Marks::None:
    break;
  }
  return QString();
}

void TZqChart::SetGroupedBars(const QStringList &labels, const QVector<Series> &series) {
  m_pie = false;
  m_name.clear();
  m_labels = labels;
  m_values.clear();
  m_marks = Marks::None;
  m_grouped = series;
  rebuild();
}

void TZqChart::rebuild() {
  qDeleteAll(m_markItems);
  m_markItems.clear();
  m_markTexts.clear();
  m_chart->removeAllSeries();
  for (QAbstractAxis *a : m_chart->axes())
    m_chart->removeAxis(a), delete a;
  if (m_marks != Marks::None)
    for (int i = 0; i < m_values.size(); ++i)
      m_markTexts << markText(m_values, m_labels, m_marks, m_format, i);
  if (!m_grouped.isEmpty()) {
    rebuildGrouped();
    return;
  }
  if (m_pie) {
    auto *series = new QPieSeries;
    series->setName(m_name);
    for (int i = 0; i < m_values.size(); ++i) {
      QPieSlice *s = series->append(m_labels.value(i), m_values[i]);
      s->setColor(kPalette[i % kPaletteSize]);
      if (m_marks != Marks::None) {
        s->setLabel(m_markTexts[i]);
        s->setLabelVisible(true);
      }
    }
    m_chart->addSeries(series);
    m_chart->legend()->setVisible(true);
    return;
  }
  // One set per bar, stacked on its own category: each bar gets a colour of
  // its own and a legend entry.
  auto *series = new QStackedBarSeries;
  series->setName(m_name);
  double lo = 0, hi = 0;
  for (int i = 0; i < m_values.size(); ++i) {
    QString entry = m_labels.value(i);
    if (m_legendValues)
      entry += QLatin1Char(' ') + zqFormatFloat(m_values[i], m_format);
    auto *set = new QBarSet(entry);
    for (int j = 0; j < m_values.size(); ++j)
      *set << (j == i ? m_values[i] : 0.0);
    const QColor c = m_colourEach ? kPalette[i % kPaletteSize] : (m_base.isValid() ? m_base : kPalette[0]);
    set->setColor(c);
    series->append(set);
    lo = std::min(lo, m_values[i]);
    hi = std::max(hi, m_values[i]);
  }
  m_chart->addSeries(series);
  auto *categories = new QBarCategoryAxis;
  categories->append(m_labels.mid(0, m_values.size()));
  m_chart->addAxis(categories, Qt::AlignBottom);
  series->attachAxis(categories);
  auto *values = new QValueAxis;
  // Room above the tallest bar for its mark.
  values->setRange(lo < 0 ? lo * 1.15 : 0, hi > 0 ? hi * 1.15 : 1);
  values->setTitleText(m_axisTitle);
  values->setVisible(m_axisVisible);
  m_chart->addAxis(values, Qt::AlignLeft);
  series->attachAxis(values);
  m_chart->legend()->setVisible(m_legendValues || m_colourEach);
  for (const QString &t : m_markTexts) {
    auto *item = new QGraphicsSimpleTextItem(t, m_chart);
    item->setZValue(10);
    m_markItems << item;
  }
  placeMarks();
}

void TZqChart::rebuildGrouped() {
  auto *series = new QBarSeries;
  double lo = 0, hi = 0;
  for (const Series &g : m_grouped) {
    auto *set = new QBarSet(g.name);
    for (int i = 0; i < m_labels.size(); ++i) {
      const double v = g.values.value(i);
      *set << v;
      lo = std::min(lo, v);
      hi = std::max(hi, v);
      const QString mark = markText(g.values, m_labels, g.marks, g.valueFormat, i);
      m_markTexts << mark;
      auto *item = new QGraphicsSimpleTextItem(mark, m_chart);
      item->setZValue(10);
      m_markItems << item;
    }
    if (g.color.isValid())
      set->setColor(g.color);
    series->append(set);
  }
  m_chart->addSeries(series);
  auto *categories = new QBarCategoryAxis;
  categories->append(m_labels);
  m_chart->addAxis(categories, Qt::AlignBottom);
  series->attachAxis(categories);
  auto *values = new QValueAxis;
  values->setRange(lo < 0 ? lo * 1.15 : 0, hi > 0 ? hi * 1.15 : 1);
  values->setTitleText(m_axisTitle);
  values->setVisible(m_axisVisible);
  m_chart->addAxis(values, Qt::AlignLeft);
  series->attachAxis(values);
  m_chart->legend()->setVisible(true);
  placeMarks();
}

void TZqChart::placeMarks() {
  if (m_pie || m_chart->series().isEmpty())
    return;
  if (!m_grouped.isEmpty()) {
    // The bars of a label share its slot: the bar of series s sits at its
    // share of the slot's bar width.
    auto *series = static_cast<QBarSeries *>(m_chart->series().first());
    const int nSeries = int(m_grouped.size());
    const double slot = m_labels.isEmpty() ? 0 : m_chart->plotArea().width() / m_labels.size();
    const double barWidth = slot * series->barWidth() / nSeries;
    for (int s = 0; s < nSeries; ++s) {
      for (int i = 0; i < m_labels.size(); ++i) {
        const int k = s * int(m_labels.size()) + i;
        if (k >= m_markItems.size())
          return;
        const double v = m_grouped[s].values.value(i);
        const QPointF top = m_chart->mapToPosition(QPointF(i, v), series);
        const double x = top.x() - slot * series->barWidth() / 2 + (s + 0.5) * barWidth;
        const QRectF r = m_markItems[k]->boundingRect();
        m_markItems[k]->setPos(x - r.width() / 2, v >= 0 ? top.y() - r.height() - 2 : top.y() + 2);
      }
    }
    return;
  }
  QAbstractSeries *series = m_chart->series().first();
  for (int i = 0; i < m_markItems.size() && i < m_values.size(); ++i) {
    const QPointF top = m_chart->mapToPosition(QPointF(i, m_values[i]), series);
    QGraphicsSimpleTextItem *item = m_markItems[i];
    const QRectF r = item->boundingRect();
    const double y = m_values[i] >= 0 ? top.y() - r.height() - 2 : top.y() + 2;
    item->setPos(top.x() - r.width() / 2, y);
  }
}

void TZqChart::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  placeMarks();
}

void TZqChart::Print(QPrinter &printer) {
  const QPageLayout::Orientation orientation = printer.pageLayout().orientation();
  struct RestoreOrientation {
    QPrinter &printer;
    QPageLayout::Orientation orientation;
    ~RestoreOrientation() { printer.setPageOrientation(orientation); }
  } restore{printer, orientation};
  printer.setPageOrientation(QPageLayout::Landscape);
  // Laid out at a landscape page's proportions, whatever the window's size.
  if (m_view->width() < 200 || m_view->height() < 150)
    m_view->resize(1000, 700);
  m_chart->resize(m_view->size());
  // The title and the legend are laid out on the next pass of the event loop:
  // a chart printed right after it was filled lays them out now.
  if (m_chart->layout())
    m_chart->layout()->activate();
  placeMarks();
  QPainter painter;
  if (!painter.begin(&printer))
    throw EZqError(QStringLiteral("Impossibile avviare la stampa su %1.").arg(printer.printerName()));
  try {
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    const QRect target(10, 10, page.width() - 20, page.height() - 20);
    m_view->render(&painter, target, QRect(), Qt::KeepAspectRatio);
    painter.end();
  } catch (...) {
    printer.abort();
    painter.end();
    throw;
  }
}

void TZqChart::SaveToPdf(const QString &fileName) {
  zqMakeFilePrivate(fileName);
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(fileName);
  printer.setPageSize(QPageSize(QPageSize::A4));
  Print(printer);
  if (!QFileInfo::exists(fileName))
    throw EZqError(QStringLiteral("Impossibile scrivere il file %1.").arg(fileName));
}
