// Rendering a master/detail report to PDF (one employee a page, 40 pay rows
// each) against painting the same texts at the same places with bare
// QPainter calls on the same data. Counters: pages per second, and the
// resident memory after the run compared with before it (a report that
// streams its pages must not grow with their number).
#include "BenchSupport.h"
#include "ZqCurrency.h"
#include "ZqRptEngine.h"

#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kRows = 40;

struct Row {
  QString descr;
  qint64 qty;
  Currency rate, amount;
};

struct Employee {
  qint64 id;
  QString name, category, fiscalCode;
  QVector<Row> rows;
};

const QVector<Employee> &Staff(int count) {
  static QVector<Employee> staff;
  if (staff.size() >= count)
    return staff;
  staff.clear();
  for (int e = 0; e < count; ++e) {
    Employee emp;
    emp.id = 1000 + e;
    emp.name = QStringLiteral("Cognome%1 Nome%2").arg(e).arg(e % 97);
    emp.category = QStringLiteral("Cat. %1").arg(e % 5);
    emp.fiscalCode = QStringLiteral("RSSMRA80A01H501%1").arg(QChar(QLatin1Char('A' + e % 26)));
    for (int r = 0; r < kRows; ++r) {
      Row row;
      row.descr = QStringLiteral("Voce retributiva %1").arg(r + 1);
      row.qty = 1 + (e + r) % 7;
      row.rate = Currency::fromRaw(123456 + 1000 * r);
      row.amount = row.rate * row.qty;
      emp.rows << row;
    }
    staff << emp;
  }
  return staff;
}

// The employees as the report reads them.
class EmployeeSource : public TZqRptDataSource {
public:
  EmployeeSource(const QVector<Employee> &staff, int count) : m_staff(staff), m_count(count) {}
  void First() override { m_pos = 0; }
  void Next() override { ++m_pos; }
  bool Eof() const override { return m_pos >= m_count; }
  int FieldCount() const override { return 4; }
  QString FieldName(int i) const override { return QStringList{"IACOMID", "NOME", "CATEGORIA", "CODFISC"}.value(i); }
  int FieldIndex(const QString &name) const override {
    for (int i = 0; i < 4; ++i)
      if (FieldName(i).compare(name, Qt::CaseInsensitive) == 0)
        return i;
    return -1;
  }
  TZqFieldType FieldType(int i) const override { return i == 0 ? TZqFieldType::Integer : TZqFieldType::String; }
  QVariant Value(int i) const override {
    const Employee &e = m_staff[std::min(m_pos, m_count - 1)];
    switch (i) {
    case 0:
      return e.id;
    case 1:
      return e.name;
    case 2:
      return e.category;
    default:
      return e.fiscalCode;
    }
  }
  const Employee &Current() const { return m_staff[std::min(m_pos, m_count - 1)]; }

private:
  const QVector<Employee> &m_staff;
  int m_count;
  int m_pos = 0;
};

// The pay rows of the current employee.
class RowSource : public TZqRptDataSource {
public:
  explicit RowSource(const EmployeeSource &master) : m_master(master) {}
  void First() override { m_pos = 0; }
  void Next() override { ++m_pos; }
  bool Eof() const override { return m_pos >= m_master.Current().rows.size(); }
  int FieldCount() const override { return 4; }
  QString FieldName(int i) const override { return QStringList{"DESCR", "QTA", "TARIFFA", "IMPORTO"}.value(i); }
  int FieldIndex(const QString &name) const override {
    for (int i = 0; i < 4; ++i)
      if (FieldName(i).compare(name, Qt::CaseInsensitive) == 0)
        return i;
    return -1;
  }
  TZqFieldType FieldType(int i) const override {
    return i == 0 ? TZqFieldType::String : (i == 1 ? TZqFieldType::Integer : TZqFieldType::Currency);
  }
  QVariant Value(int i) const override {
    const Row &r = m_master.Current().rows[m_pos];
    switch (i) {
    case 0:
      return r.descr;
    case 1:
      return r.qty;
    case 2:
      return QVariant::fromValue(r.rate);
    default:
      return QVariant::fromValue(r.amount);
    }
  }

private:
  const EmployeeSource &m_master;
  int m_pos = 0;
};

const char *kLayout = R"(
<report title="Cedolini di prova">
  <page size="A4" left="10" top="10" right="10" bottom="10"/>
  <font family="DejaVu Sans" size="8"/>
  <band type="PageHeader" height="10">
    <text x="0" y="0" w="190" h="6" size="11" bold="1">Riepilogo compensi</text>
  </band>
  <band type="MasterData" dataset="dip" height="14" page-break-before="1">
    <field x="0" y="0" w="20" h="5" expr="dip.IACOMID"/>
    <field x="25" y="0" w="90" h="5" expr="dip.NOME" bold="1"/>
    <field x="120" y="0" w="30" h="5" expr="dip.CATEGORIA"/>
    <field x="150" y="0" w="40" h="5" expr="dip.CODFISC"/>
    <text x="0" y="8" w="100" h="5" italic="1">Voce</text>
    <text x="105" y="8" w="15" h="5" italic="1" align="right">Q.tà</text>
    <text x="125" y="8" w="30" h="5" italic="1" align="right">Tariffa</text>
    <text x="160" y="8" w="30" h="5" italic="1" align="right">Importo</text>
  </band>
  <band type="DetailData" dataset="righe" height="5.5">
    <field x="0" y="0" w="100" h="5" expr="righe.DESCR"/>
    <field x="105" y="0" w="15" h="5" expr="righe.QTA" align="right"/>
    <field x="125" y="0" w="30" h="5" expr="righe.TARIFFA" format="#,##0.00" align="right"/>
    <field x="160" y="0" w="30" h="5" expr="righe.IMPORTO" format="#,##0.00" align="right"/>
  </band>
  <band type="DetailFooter" height="7">
    <text x="100" y="1" w="90" h="5" bold="1" align="right">Totale [FORMATFLOAT('#,##0.00', SUM(righe.IMPORTO))]</text>
  </band>
  <band type="PageFooter" height="8">
    <text x="0" y="2" w="190" h="5" align="center">Pagina [PAGE#]</text>
  </band>
</report>)";

// Passes the pages on and notes the highest resident memory on the way.
class PeakSink : public TZqRptPageSink {
public:
  explicit PeakSink(TZqRptPageSink &inner) : m_inner(inner) {}
  void Begin(const TZqRptDocInfo &info) override { m_inner.Begin(info); }
  void AddPage(TZqRptPage &page) override {
    m_inner.AddPage(page);
    if (++m_pages % 50 == 0)
      Peak = std::max(Peak, bench::ResidentMB());
  }
  void End() override { m_inner.End(); }
  double Peak = 0;

private:
  TZqRptPageSink &m_inner;
  int m_pages = 0;
};

void BM_ReportToPdf(benchmark::State &state) {
  const int count = int(state.range(0));
  const QVector<Employee> &staff = Staff(count);
  const TZqRptLayout layout = TZqRptLayout::Parse(QByteArray(kLayout), QStringLiteral("bench"));
  QTemporaryDir dir;
  double before = 0, after = 0, peak = 0;
  int pages = 0;
  for (auto _ : state) {
    before = bench::ResidentMB();
    EmployeeSource dip(staff, count);
    RowSource righe(dip);
    TZqRptEngine engine(layout);
    engine.AddDataSource(QStringLiteral("dip"), &dip);
    engine.AddDataSource(QStringLiteral("righe"), &righe);
    TZqRptPdfSink pdf(dir.filePath(QStringLiteral("report.pdf")));
    PeakSink sink(pdf);
    pages = engine.Run(sink);
    after = bench::ResidentMB();
    peak = std::max(sink.Peak, after);
  }
  state.counters["pages"] = pages;
  bench::CountRate(state, "pages/s", pages);
  state.counters["rss_growth_MB"] = after - before;
  state.counters["rss_peak_growth_MB"] = peak - before;
  state.counters["rss_peak_MB"] = peak;
}

// The renderer's own share: the same report, pages counted and not painted.
void BM_ReportLayoutOnly(benchmark::State &state) {
  const int count = int(state.range(0));
  const QVector<Employee> &staff = Staff(count);
  const TZqRptLayout layout = TZqRptLayout::Parse(QByteArray(kLayout), QStringLiteral("bench"));
  int pages = 0;
  for (auto _ : state) {
    EmployeeSource dip(staff, count);
    RowSource righe(dip);
    TZqRptEngine engine(layout);
    engine.AddDataSource(QStringLiteral("dip"), &dip);
    engine.AddDataSource(QStringLiteral("righe"), &righe);
    TZqRptCountSink sink;
    pages = engine.Run(sink);
  }
  bench::CountRate(state, "pages/s", pages);
}

// The same texts at the same places, painted directly.
void BM_BarePainterToPdf(benchmark::State &state) {
  const int count = int(state.range(0));
  const QVector<Employee> &staff = Staff(count);
  QTemporaryDir dir;
  double before = 0, after = 0, peak = 0;
  for (auto _ : state) {
    before = bench::ResidentMB();
    peak = before;
    QPdfWriter writer(dir.filePath(QStringLiteral("bare.pdf")));
    writer.setResolution(1200);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    const double k = 1200 / 25.4;
    auto rect = [k](double x, double y, double w, double h) { return QRectF(x * k, y * k, w * k, h * k); };
    QFont title(QStringLiteral("DejaVu Sans")), normal(title), bold(title), italic(title);
    title.setPointSizeF(11);
    title.setBold(true);
    normal.setPointSizeF(8);
    bold.setPointSizeF(8);
    bold.setBold(true);
    italic.setPointSizeF(8);
    italic.setItalic(true);
    for (QFont *f : {&title, &normal, &bold, &italic})
      f->setHintingPreference(QFont::PreferNoHinting);
    const int left = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    const int right = Qt::AlignRight | Qt::AlignTop | Qt::TextWordWrap;
    QPainter p(&writer);
    for (int e = 0; e < count; ++e) {
      const Employee &emp = staff[e];
      if (e > 0)
        writer.newPage();
      if (e % 50 == 0)
        peak = std::max(peak, bench::ResidentMB());
      p.setFont(title);
      p.drawText(rect(10, 10, 190, 6), left, QStringLiteral("Riepilogo compensi"));
      double y = 20;
      p.setFont(normal);
      p.drawText(rect(10, y, 20, 5), left, QString::number(emp.id));
      p.setFont(bold);
      p.drawText(rect(35, y, 90, 5), left, emp.name);
      p.setFont(normal);
      p.drawText(rect(130, y, 30, 5), left, emp.category);
      p.drawText(rect(160, y, 40, 5), left, emp.fiscalCode);
      p.setFont(italic);
      p.drawText(rect(10, y + 8, 100, 5), left, QStringLiteral("Voce"));
      p.drawText(rect(115, y + 8, 15, 5), right, QStringLiteral("Q.tà"));
      p.drawText(rect(135, y + 8, 30, 5), right, QStringLiteral("Tariffa"));
      p.drawText(rect(170, y + 8, 30, 5), right, QStringLiteral("Importo"));
      y += 14;
      p.setFont(normal);
      Currency total;
      for (const Row &r : emp.rows) {
        p.drawText(rect(10, y, 100, 5), left, r.descr);
        p.drawText(rect(115, y, 15, 5), right, QString::number(r.qty));
        p.drawText(rect(135, y, 30, 5), right, r.rate.toDisplay(2));
        p.drawText(rect(170, y, 30, 5), right, r.amount.toDisplay(2));
        total += r.amount;
        y += 5.5;
      }
      p.setFont(bold);
      p.drawText(rect(110, y + 1, 90, 5), right, QStringLiteral("Totale ") + total.toDisplay(2));
      p.setFont(normal);
      p.drawText(rect(10, 279 + 2, 190, 5), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                 QStringLiteral("Pagina %1").arg(e + 1));
    }
    p.end();
    after = bench::ResidentMB();
  }
  state.counters["pages"] = count;
  bench::CountRate(state, "pages/s", count);
  state.counters["rss_growth_MB"] = after - before;
  state.counters["rss_peak_growth_MB"] = std::max(peak, after) - before;
  state.counters["rss_peak_MB"] = std::max(peak, after);
}

BENCHMARK(BM_BarePainterToPdf)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReportToPdf)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReportLayoutOnly)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  bench::TimeCollector reporter;
  bench::Run(reporter);
  benchmark::Shutdown();
  return 0;
}
