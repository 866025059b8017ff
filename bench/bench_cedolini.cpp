// Reprinting 1,000 registered payslips: each stored payslip packet read back
// into the payslip record, as the reprint does, and the record printed through
// the plain-paper layout (11000) to PDF, against painting the same texts at
// the same places with bare QPainter calls in the same run. No calculation.
// Counters: pages per second and the resident memory.
#include "BenchSupport.h"
#include "ZqCurrency.h"
#include "ZqDataSet.h"
#include "ZqRptDataSetSource.h"
#include "ZqRptEngine.h"
#include "zunMCedolini.h"

#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

struct Persona {
  int id;
  QString cognome, nome, codice, cf;
  Currency lordo, pa, irpef, netto;
};

const QVector<Persona> &Persone(int count) {
  static QVector<Persona> people;
  if (people.size() >= count)
    return people;
  people.clear();
  for (int i = 0; i < count; ++i) {
    Persona p;
    p.id = 1000000 + i;
    p.cognome = QStringLiteral("COGNOME%1").arg(i);
    p.nome = QStringLiteral("NOME%1").arg(i % 97);
    p.codice = QString::number(i + 1);
    p.cf = QStringLiteral("RSSMRA80A01H501%1").arg(QChar(QLatin1Char('A' + i % 26)));
    p.lordo = Currency::fromRaw(5000000 + 10000 * (i % 300));
    p.pa = p.lordo.mul(0.0915, 2);
    p.irpef = (p.lordo - p.pa).mul(0.23, 2);
    p.netto = p.lordo - p.pa - p.irpef;
    people << p;
  }
  return people;
}

// The stored payslips, one packet each, as the registrations keep them.
const QVector<QByteArray> &Pacchetti(int count) {
  static QVector<QByteArray> packets;
  if (packets.size() >= count)
    return packets;
  packets.clear();
  for (const Persona &p : Persone(count)) {
    TZqClientDataSet ds;
    TdmZunCedolini::DefineCedolino(ds);
    ds.Append();
    auto set = [&ds](const char *f, const QVariant &v) { ds.FieldByName(QString::fromLatin1(f))->SetValue(v); };
    auto cur = [&ds](const char *f, Currency v) { ds.FieldByName(QString::fromLatin1(f))->SetAsCurrency(v); };
    set("IACOMID", p.id);
    set("Es_Fin", QStringLiteral("2025"));
    set("SMESLDESC", QStringLiteral("Marzo"));
    set("Tipo_Liquidazione", QStringLiteral("Compensi accessori"));
    set("SCOTLDESC", QStringLiteral("Fondo dell'istituzione scolastica"));
    set("SANACAGCODE", p.codice);
    set("SANACOGNOME", p.cognome);
    set("SANANOME", p.nome);
    set("SANACODFISCALE", p.cf);
    set("Descrizione_01", QStringLiteral("Compenso accessorio ( 2 ore 30 minuti )"));
    cur("Competenze_01", p.lordo);
    set("DescrizionePA_01", QStringLiteral("Contributo pensionistico INPDAP"));
    cur("ImponibilePA_01", p.lordo);
    set("AliquotaPA_01", QStringLiteral(" 8.800"));
    cur("RitenutaPA_01", p.pa);
    set("DescrizioneFisc_01", QStringLiteral("IRPEF ad aliquota massima"));
    cur("ImponibileFisc_01", p.lordo - p.pa);
    set("AliquotaFisc_01", 23.0);
    cur("RitenutaFisc_01", p.irpef);
    cur("TotaleLordo", p.lordo);
    cur("TotaleRitenutePA", p.pa);
    cur("TotaleRitenute", p.pa + p.irpef);
    cur("TotaleNetto", p.netto);
    set("Simulazione", false);
    ds.Post();
    packets << ds.SaveToBytes();
  }
  return packets;
}

void BM_RistampaLayout11000(benchmark::State &state) {
  const int count = int(state.range(0));
  const QVector<QByteArray> &packets = Pacchetti(count);
  const TZqRptLayout layout = bench::ReportLayout(11000);
  QTemporaryDir dir;
  double before = 0, after = 0;
  int pages = 0;
  for (auto _ : state) {
    before = bench::ResidentMB();
    TZqClientDataSet elenco, cedolino, appoggio;
    elenco.AddFieldDef(QStringLiteral("IACOMID"), TZqFieldType::Integer);
    elenco.CreateDataSet();
    TdmZunCedolini::DefineCedolino(cedolino);
    // The reprint: each stored packet read and its row copied into the record.
    for (const QByteArray &packet : packets) {
      appoggio.Close();
      appoggio.LoadFromBytes(packet);
      cedolino.Append();
      for (int i = 0; i < cedolino.FieldCount(); ++i)
        cedolino.Fields(i)->SetValue(appoggio.Fields(i)->Value());
      cedolino.Post();
      elenco.Append();
      elenco.Fields(0)->SetValue(appoggio.Fields(0)->Value());
      elenco.Post();
    }
    cedolino.SetMasterSource(&elenco, QStringLiteral("IACOMID"), QStringLiteral("IACOMID"));
    TZqRptClientDataSource master(&elenco), detail(&cedolino);
    TZqRptEngine engine(layout);
    engine.AddDataSource(QStringLiteral("xfrdElencoCedolini"), &master);
    engine.AddDataSource(QStringLiteral("xfrdCedolino"), &detail);
    TZqRptPdfSink pdf(dir.filePath(QStringLiteral("cedolini.pdf")));
    pages = engine.Run(pdf);
    after = bench::ResidentMB();
  }
  state.counters["pages"] = pages;
  bench::CountRate(state, "pages/s", pages);
  state.counters["rss_growth_MB"] = after - before;
  state.counters["rss_MB"] = after;
}

// The same texts at the same places, painted directly from the same packets.
void BM_BarePainter(benchmark::State &state) {
  const int count = int(state.range(0));
  const QVector<QByteArray> &packets = Pacchetti(count);
  QTemporaryDir dir;
  double before = 0, after = 0;
  for (auto _ : state) {
    before = bench::ResidentMB();
    QPdfWriter writer(dir.filePath(QStringLiteral("bare.pdf")));
    writer.setResolution(1200);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    const double k = 1200 / 25.4;
    // Page margins of the layout: 10 mm left, 8 mm top.
    auto rect = [k](double x, double y, double w, double h) { return QRectF((x + 10) * k, (y + 8) * k, w * k, h * k); };
    QFont normal(QStringLiteral("DejaVu Sans")), bold(normal), big(normal), title(normal);
    normal.setPointSizeF(7);
    bold.setPointSizeF(7);
    bold.setBold(true);
    big.setPointSizeF(9);
    big.setBold(true);
    title.setPointSizeF(10);
    title.setBold(true);
    const int left = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    const int right = Qt::AlignRight | Qt::AlignTop | Qt::TextWordWrap;
    QPainter p(&writer);
    // A block of withholdings: its heading at `top`, then its first line at
    // `line` (description, taxable, rate, amount withheld).
    const auto ritenute = [&](double top, double line, const QString &heading, const QStringList &cells) {
      p.setFont(bold);
      p.drawText(rect(0, top, 80, 4), left, heading);
      p.setFont(normal);
      p.drawText(rect(0, line, 80, 3.4), left, cells[0]);
      p.drawText(rect(80, line, 30, 3.4), right, cells[1]);
      p.drawText(rect(112, line, 30, 3.4), right, cells[2]);
      p.drawText(rect(158, line, 32, 3.4), right, cells[3]);
    };
    TZqClientDataSet ds;
    for (int i = 0; i < packets.size(); ++i) {
      ds.Close();
      ds.LoadFromBytes(packets[i]);
      auto s = [&ds](const char *f) { return ds.FieldByName(QString::fromLatin1(f))->AsString(); };
      auto c = [&ds](const char *f) { return ds.FieldByName(QString::fromLatin1(f))->AsCurrency().toDisplay(2); };
      if (i > 0)
        writer.newPage();
      p.setFont(title);
      p.drawText(rect(0, 0, 120, 5), left, QStringLiteral("Cedolino di ") + s("SMESLDESC") + u' ' + s("Es_Fin"));
      p.setFont(bold);
      p.drawText(rect(120, 0, 70, 5), right, s("Tipo_Liquidazione"));
      p.setFont(normal);
      p.drawText(rect(0, 6, 190, 4), left,
                 QStringLiteral("Compenso: ") + s("SCOTLDESC") + QStringLiteral("   Conto: "));
      p.drawText(rect(0, 10, 95, 4), left, QStringLiteral("Posizione INAIL: "));
      p.drawText(rect(95, 10, 95, 4), left, QStringLiteral("Matricola INPS: "));
      p.drawRect(rect(0, 19, 190, 24));
      p.drawText(rect(2, 20, 30, 4), left, QStringLiteral("Codice ") + s("SANACAGCODE"));
      p.setFont(big);
      p.drawText(rect(35, 20, 110, 5), left, s("SANACOGNOME") + u' ' + s("SANANOME"));
      p.setFont(normal);
      p.drawText(rect(145, 20, 43, 4), right, QStringLiteral("C.F. ") + s("SANACODFISCALE"));
      p.setFont(bold);
      p.drawText(rect(0, 45, 12, 4), left, QStringLiteral("Cod."));
      p.drawText(rect(13, 45, 110, 4), left, QStringLiteral("Descrizione"));
      p.drawText(rect(125, 45, 32, 4), right, QStringLiteral("Competenze"));
      p.drawText(rect(158, 45, 32, 4), right, QStringLiteral("Trattenute"));
      p.setFont(normal);
      p.drawText(rect(13, 50, 110, 3.6), left, s("Descrizione_01"));
      p.drawText(rect(125, 50, 32, 3.6), right, c("Competenze_01"));
      ritenute(140.3, 144.8, QStringLiteral("Ritenute previdenziali"),
               {s("DescrizionePA_01"), c("ImponibilePA_01"), s("AliquotaPA_01"), c("RitenutaPA_01")});
      ritenute(181.3, 185.8, QStringLiteral("Ritenute fiscali"),
               {s("DescrizioneFisc_01"), c("ImponibileFisc_01"), QStringLiteral("23,00"), c("RitenutaFisc_01")});
      p.drawRect(rect(0, 211.8, 190, 12));
      p.drawText(rect(2, 217.8, 45, 4), left, c("TotaleLordo"));
      p.drawText(rect(49, 217.8, 45, 4), left, c("TotaleRitenutePA"));
      p.drawText(rect(96, 217.8, 45, 4), left, c("TotaleRitenute"));
      p.setFont(big);
      p.drawText(rect(143, 217.8, 45, 5), right, c("TotaleNetto"));
      p.setFont(normal);
      p.drawText(rect(0, 266, 190, 4), right, QStringLiteral("Pagina %1 di %2").arg(i + 1).arg(packets.size()));
    }
    p.end();
    after = bench::ResidentMB();
  }
  state.counters["pages"] = count;
  bench::CountRate(state, "pages/s", count);
  state.counters["rss_growth_MB"] = after - before;
  state.counters["rss_MB"] = after;
}

BENCHMARK(BM_BarePainter)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RistampaLayout11000)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  bench::TimeCollector reporter;
  bench::Run(reporter);
  return 0;
}
