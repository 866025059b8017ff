// The monthly settlement of withholdings against the bare minimum on the same
// data: March of 2,000 people computed and registered by the pay modules (the
// basic pay and a FIS variation each, so that the register holds each
// registration's own lines, their item lines and the copies of the variation's
// lines), settled for basic pay (registration lines) and for accessory pay
// (the register's copies of the variations' lines), vs the same amounts read
// bare with one grouped SELECT per source through the register's views; and
// the settlement of basic pay printed as the office prints it from the
// settlement window ("Riepilogo", layout 29009, to PDF), vs the same rows read
// by bare statements and painted by a bare QPainter to PDF. Before the runs
// both sides' amounts by withholding type and charge, and the net pay, are
// compared: a pair that differs would time two different jobs. The people live
// in 400 municipalities of the 21 regions. The ratios are printed at the end.
#include "BenchDialoghi.h"
#include "BenchPaghe.h"
#include "BenchSupport.h"
#include "MevMVers.h"
#include "ZqConnection.h"
#include "ZqCurrency.h"
#include "ZqDatabaseBuilder.h"
#include "ZqExceptions.h"
#include "ZqParams.h"
#include "ZqPaths.h"
#include "ZqRptFR.h"
#include "ZqTransaction.h"
#include "ZunUUtil.h"
#include "mevUUtil.h"
#include "zunMPlusVersa.h"
#include "zunUCalcoliAnno.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>

namespace {

// 2,000 people; PAVENO_BENCH_PERSONE gives fewer for a quick look.
int kPersone = 2000;
constexpr int kBase = 4000000; // first id of every row made here
// Municipalities of residence and regions the people are spread over.
constexpr int kComuni = 400;
constexpr int kRegioni = 21;

TZqConnection *conn = nullptr;
TdmMevVers *vers = nullptr;

// March of every person computed and registered by the pay modules: the basic
// pay and a FIS variation, so that the register holds each registration's own
// lines, their item lines and the copies of the variation's lines, as the
// office's does. The people live in 400 municipalities of the 21 regions.
void prepare() {
  TZunCalcolaAnno::CreateForAnno(2025);
  const bench::PayPeople people{kPersone, kBase, 3, 3, 1};
  bench::InsertPayPeople(*conn, people,
                         QStringLiteral("UPDATE TACOM_COMPENSI SET IREPAID = 1 + MOD(:I, %1) WHERE IACOMID = :ID; "
                                        "INSERT INTO TABT_INDIRIZZI (IABTID, IANAID, ILOCID, ISRPCID) "
                                        "VALUES (:ID, :ID, 2, 1 + MOD(:I, %2)); ")
                             .arg(kRegioni)
                             .arg(kComuni));
  bench::RegisterPay(*conn, people);
  TZqTransaction tr(conn);
  tr.Start();
  // The payment date, as the bank lists write it before the month is settled.
  conn->ExecSql(QStringLiteral("UPDATE TREGS_REGISTROSTIP SET DREGSPAGAMENTO = '2025-03-27' "
                               "WHERE IANFID = 56 AND IMESID = 3 AND DREGSPAGAMENTO IS NULL"));
  conn->ExecSql(QStringLiteral("UPDATE TSED_SEDI SET ISRPCID = 1, SSEDCAP = '40126' WHERE LDWGSEDMAIN = 1"));
  tr.Commit();
  // The indexes' statistics as an archive in use has them: left as they were on
  // the empty tables, the optimiser would take every index of a registration's
  // key together (the year's and the month's among them) for each person.
  TZqDatabaseBuilder::RefreshIndexStatistics(*conn);
}

void settleOnce(int cot, int kind) {
  vers->SetCompenso(cot);
  vers->SetAnno(2025);
  vers->SetMese(3);
  vers->SetGruppo(1);
  vers->SetAnnoFinanziario(56);
  vers->SetTipoCompenso(kind);
  vers->SetProgetto(0);
  vers->Calcola(true);
}

void settle(benchmark::State &state, int cot, int kind) {
  for (auto _ : state)
    settleOnce(cot, kind);
}

// What a settlement pays, as both sides work it out: the amount of each
// settlement withholding type (IRIGEID) and charge (1 employee, 2 employer for
// the contributions split by charge, 0 for the others), the net pay under key
// (0, -1). Amounts of zero are left out, as the settlement writes no line of them.
using Somme = std::map<std::pair<int, int>, Currency>;

constexpr std::pair<int, int> kNetto{0, -1};

// The month's lines of a source read through the register's views with one
// grouped SELECT per withholding type, each type taken to its settlement type
// (IRPEF at the highest rate and separate taxation go with IRPEF); with basic
// pay the items the payslip pays or withholds for the tax return and the
// credits, grouped; the net pay by sub-account.
Somme sommeBare(const QString &from, bool voci) {
  Somme s;
  QSqlQuery q(conn->Db());
  q.setForwardOnly(true);
  if (!q.exec(QStringLiteral("SELECT CASE WHEN VARR.IRICEID IN (11, 12) THEN 7 ELSE RR.IRIGEID END, "
                             "SUM(VARR.FVARRRITDIP), SUM(VARR.FVARRRITAMM), SUM(VARR.FVARRDETRAZIONI) ") +
              from + QStringLiteral(" GROUP BY VARR.IRICEID, RR.IRIGEID")))
    bench::Fail(q.lastError().text());
  while (q.next()) {
    const int rige = q.value(0).toInt();
    const Currency dip = Currency::fromVariant(q.value(1)), amm = Currency::fromVariant(q.value(2)),
                   detrazioni = Currency::fromVariant(q.value(3));
    // INPDAP, OP and Fondo Credito are paid by charge.
    if (rige == 2 || rige == 5 || rige == 6) {
      s[{rige, 1}] += dip;
      s[{rige, 2}] += amm;
    } else {
      s[{rige, 0}] += dip + amm - detrazioni;
    }
  }
  if (voci) {
    QSqlQuery v(conn->Db());
    v.setForwardOnly(true);
    if (!v.exec(QStringLiteral("SELECT SUM(CASE WHEN COMR.LCOMRTRATTENUTA = -1 THEN -VACR.FVACRLORDO ELSE "
                               "VACR.FVACRLORDO END) FROM TREGS_REGISTROSTIP REGS "
                               "JOIN TVACR_VARCOMPRIGHE VACR ON VACR.IREGSID = REGS.IREGSID "
                               "JOIN TCOMR_RIGHECOMP COMR ON COMR.ICOMRID = VACR.ICOMRID "
                               "WHERE REGS.IANFID = 56 AND REGS.IMESID = 3 AND REGS.ICOTID = %1 "
                               "AND COMR.SCOMRCODTRIB IN ('4731', '4730', '1844', '1057', '1701', '1704')")
                    .arg(bench::kCotStipendio)))
      bench::Fail(v.lastError().text());
    while (v.next())
      s[{7, 0}] += Currency::fromVariant(v.value(0));
  }
  QSqlQuery n(conn->Db());
  n.setForwardOnly(true);
  if (!n.exec(QStringLiteral("SELECT REGS.ISCNTID, SUM(REGS.FREGSTOTALENETTO) ") + from.left(from.indexOf(u" JOIN")) +
              from.mid(from.indexOf(u" WHERE ")) + QStringLiteral(" GROUP BY 1")))
    bench::Fail(n.lastError().text());
  while (n.next())
    s[kNetto] += Currency::fromVariant(n.value(1));
  std::erase_if(s, [](const auto &kv) { return kv.second == Currency(); });
  return s;
}

// The settlement of the compensation type as the module wrote it: its payment
// lines summed by withholding type and charge, and its net pay.
Somme sommeModulo(int cot) {
  Somme s;
  QSqlQuery q(conn->Db());
  q.setForwardOnly(true);
  if (!q.exec(QStringLiteral("SELECT R.IRIGEID, R.ILIQRCARICO, SUM(V.FLIQVIMPORTO) FROM TLIQ_LIQUIDAZIONI LIQ "
                             "JOIN TLIQR_LIQUIDRIT R ON R.ILIQID = LIQ.ILIQID "
                             "JOIN TLIQV_LIQUIDVERS V ON V.ILIQRID = R.ILIQRID WHERE LIQ.ILIQANNO = 2025 "
                             "AND LIQ.ILIQMESE = 3 AND LIQ.ICOTID = %1 AND LIQ.ILIQGRUPPO = 1 GROUP BY 1, 2")
                  .arg(cot)))
    bench::Fail(q.lastError().text());
  while (q.next())
    s[{q.value(0).toInt(), q.value(1).toInt()}] += Currency::fromVariant(q.value(2));
  QSqlQuery n(conn->Db());
  n.setForwardOnly(true);
  if (!n.exec(QStringLiteral("SELECT FLIQNETTO FROM TLIQ_LIQUIDAZIONI WHERE ILIQANNO = 2025 AND ILIQMESE = 3 "
                             "AND ICOTID = %1 AND ILIQGRUPPO = 1")
                  .arg(cot)))
    bench::Fail(n.lastError().text());
  while (n.next())
    s[kNetto] += Currency::fromVariant(n.value(0));
  std::erase_if(s, [](const auto &kv) { return kv.second == Currency(); });
  return s;
}

QStringList righe(const Somme &s) {
  QStringList out;
  for (const auto &[k, v] : s)
    out << QStringLiteral("%1/%2 %3").arg(k.first).arg(k.second).arg(v.toString(2));
  return out;
}

// The month settled once by the module and summed once by the bare side: the
// same amounts by withholding type and charge and the same net, with the
// withholdings the fixture must have among them, or the program stops.
void confronta(int cot, int kind, const QString &from, std::initializer_list<std::pair<int, int>> attese) {
  settleOnce(cot, kind);
  const QStringList ours = righe(sommeModulo(cot)), bare = righe(sommeBare(from, kind == 1));
  if (ours != bare)
    bench::Fail(QStringLiteral("Liquidazione del compenso %1 diversa: modulo \"%2\", bare \"%3\"")
                    .arg(cot)
                    .arg(ours.join(u", "), bare.join(u", ")));
  std::fprintf(stderr, "settlement of %d, by withholding type/charge: %s\n", cot, qPrintable(ours.join(u", ")));
  for (const auto &[rige, carico] : attese)
    if (ours.filter(QStringLiteral("%1/%2 ").arg(rige).arg(carico)).isEmpty())
      bench::Fail(
          QStringLiteral("La liquidazione del compenso %1 non ha la ritenuta %2/%3").arg(cot).arg(rige).arg(carico));
}

void bare(benchmark::State &state, const QString &from, bool voci) {
  for (auto _ : state) {
    Somme s = sommeBare(from, voci);
    benchmark::DoNotOptimize(s);
  }
}

// ---- the print of the settlement of basic pay

TdmZunPlusVersa *riepilogo = nullptr;
TdmZqRptFR *stampe = nullptr;
QString g_compenso;
int g_pagine = 0, g_paginebare = 0, g_righe = 0;

// What the settlement window hands the summary on OK: March's basic pay of
// group 1, every budget item, one month (the periods shown).
void sceltaDellaFinestra() {
  riepilogo->InitParametri();
  TZqClientDataSet &p = *riepilogo->Parametri();
  const std::pair<const char *, int> interi[] = {
      {"IMESID_DA", 3}, {"IMESID_A", 3}, {"ICOTID", 10001}, {"GRUPPO", 1}, {"IVPROID", 0}};
  for (const auto &[campo, valore] : interi)
    p.FieldByName(QString::fromLatin1(campo))->SetAsInteger(valore);
  for (const char *campo : {"CO_FONDAMENTALI", "CO_ACCESSORI", "CO_COCOCO", "MOSTRA_PERIODI"})
    p.FieldByName(QString::fromLatin1(campo))->SetAsBoolean(true);
  p.FieldByName(QStringLiteral("DA_MESE"))->SetAsString(QStringLiteral("Marzo"));
  p.FieldByName(QStringLiteral("A_MESE"))->SetAsString(QStringLiteral("Marzo"));
  p.FieldByName(QStringLiteral("COMPENSO"))->SetAsString(u'"' + g_compenso + u'"');
  p.Post();
}

// Our path: the summary built by its module and the layout written to PDF by
// the report layer, as "Riepilogo" does once the window has settled the month.
void stampa(benchmark::State &state) {
  const TZqRptLayout layout = bench::ReportLayout(29009);
  QTemporaryDir dir;
  // Where the time goes: the summary's rows, and the layout written.
  double righe = 0, pdfMs = 0;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    sceltaDellaFinestra();
    riepilogo->BuildRiepilogo();
    righe += double(t.nsecsElapsed()) / 1e6;
    t.restart();
    TZqRptPdfSink pdf(dir.filePath(QStringLiteral("riepilogo.pdf")));
    g_pagine = stampe->RunLayout(layout, pdf);
    pdfMs += double(t.nsecsElapsed()) / 1e6;
  }
  state.counters["pages"] = g_pagine;
  state.counters["rows_ms"] = righe / double(state.iterations());
  state.counters["layout_ms"] = pdfMs / double(state.iterations());
}

struct RigaStampa {
  int rige = 0;
  QString ritenuta;
  QStringList celle; // tax code, region, body, reason, company number, instalment, year, period
  Currency importo;
};

// The same payment lines read by one statement (with the municipality's name)
// in a transaction, the totals per withholding summed while reading, and the
// layout's texts painted at its places with a bare QPainter to PDF: the page
// header, a heading and a total per withholding, the totals, "Pagina x di y".
void stampaBare(benchmark::State &state) {
  QTemporaryDir dir;
  double lettura = 0, pittura = 0;
  for (auto _ : state) {
    QElapsedTimer tempo;
    tempo.start();
    bench::Begin();
    QSqlQuery q = bench::Prepare(QStringLiteral(
        "SELECT R.IRIGEID, RIGE.SRIGELDESC, V.SLIQVCODICETRIBUTO, V.SLIQVCODREGIONE, V.SLIVQCODENTE, "
        "(SELECT FIRST 1 COM.SCOMDESC FROM TSRPC SR JOIN TCOM_COMUNI COM ON COM.ICOMID = SR.ICOMID "
        "WHERE SR.SSRPCCODCATA = V.SLIVQCODENTE ORDER BY SR.DDELETE NULLS FIRST), V.SLIQVALTRO, V.SLIVQPROVINCIA, "
        "V.SLIVQCAUSCONTR, V.SLIVQSEDEINPS, V.SLIQVMATRICOLA, V.SLIQVRATAREGIONE, V.SLIQVANNO, V.SLIQVDAMESE, "
        "V.SLIQVDAANNO, V.SLIQVAMESE, V.SLIQVAANNO, V.FLIQVIMPORTO FROM TLIQ_LIQUIDAZIONI LIQ "
        "JOIN TLIQR_LIQUIDRIT R ON R.ILIQID = LIQ.ILIQID JOIN TRIGE_RITENUTEGEN RIGE ON RIGE.IRIGEID = R.IRIGEID "
        "JOIN TLIQV_LIQUIDVERS V ON V.ILIQRID = R.ILIQRID WHERE LIQ.ILIQANNO = 2025 AND LIQ.ILIQMESE = 3 "
        "AND LIQ.ICOTID = 10001 AND LIQ.ILIQGRUPPO = 1 ORDER BY R.IRIGEID"));
    bench::Exec(q);
    QVector<RigaStampa> righe, totali;
    const auto t = [&q](int c) { return q.value(c).toString().trimmed(); };
    while (q.next()) {
      RigaStampa r;
      r.rige = q.value(0).toInt();
      r.ritenuta = t(1);
      r.celle = QStringList{t(2),  t(3),  t(4) + u' ' + t(5) + u' ' + t(6) + u' ' + t(7),    t(8), t(9) + u' ' + t(10),
                            t(11), t(12), t(13) + u'/' + t(14) + u' ' + t(15) + u'/' + t(16)};
      r.importo = Currency::fromVariant(q.value(17));
      if (totali.isEmpty() || totali.last().rige != r.rige)
        totali << RigaStampa{r.rige, r.ritenuta, {}, Currency()};
      totali.last().importo += r.importo;
      righe << r;
    }
    q.finish();
    bench::Commit();
    lettura += double(tempo.nsecsElapsed()) / 1e6;
    tempo.restart();

    QPdfWriter writer(dir.filePath(QStringLiteral("bare.pdf")));
    writer.setResolution(1200);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0)));
    const double k = 1200 / 25.4;
    QFont normale(QStringLiteral("DejaVu Sans")), grassetto(normale), titolo(normale), totaliFont(normale);
    for (QFont *f : {&normale, &grassetto, &titolo, &totaliFont})
      f->setHintingPreference(QFont::PreferNoHinting);
    normale.setPointSizeF(8);
    grassetto.setPointSizeF(8);
    grassetto.setBold(true);
    titolo.setPointSizeF(13);
    titolo.setBold(true);
    totaliFont.setPointSizeF(10);
    totaliFont.setBold(true);
    const int sx = Qt::AlignLeft | Qt::AlignTop, dx = Qt::AlignRight | Qt::AlignTop,
              centro = Qt::AlignHCenter | Qt::AlignTop;
    // Two passes: the first counts the pages for "Pagina x di y".
    for (int passo = 0; passo < 2; ++passo) {
      std::unique_ptr<QPainter> p;
      if (passo == 1)
        p = std::make_unique<QPainter>(&writer);
      int pagina = 1;
      double top = 0, y = 0;
      const auto testo = [&](double x, double dy, double w, double h, const QFont &f, int flags, const QString &s) {
        if (p) {
          p->setFont(f);
          p->drawText(QRectF((10 + x) * k, (10 + top + dy) * k, w * k, h * k), flags, s);
        }
      };
      const auto piede = [&] {
        top = 182;
        testo(0, 2, 277, 5, normale, dx, QStringLiteral("Pagina %1 di %2").arg(pagina).arg(g_paginebare));
      };
      const auto testata = [&] {
        top = 0;
        testo(0, 0, 277, 7, titolo, centro, QStringLiteral("Riepilogo versamenti"));
        testo(0, 8, 277, 5, normale, centro, QStringLiteral("Anno 2025 - da Marzo a Marzo \"") + g_compenso + u'"');
        const struct {
          double x, w;
          const char *s;
          int flags;
        } colonne[] = {{0, 60, "Ritenuta", sx},       {62, 14, "Tributo", sx},  {78, 14, "Regione", sx},
                       {94, 40, "Ente / Comune", sx}, {136, 14, "Causale", sx}, {152, 34, "Matricola", sx},
                       {188, 12, "Rata", sx},         {202, 12, "Anno", sx},    {216, 26, "Periodo", sx},
                       {244, 33, "Importo", dx}};
        for (const auto &c : colonne)
          testo(c.x, 16, c.w, 5, grassetto, c.flags, QString::fromLatin1(c.s));
        if (p)
          p->drawLine(QPointF(10 * k, 31 * k), QPointF(287 * k, 31 * k));
        y = 22;
      };
      // A band of height h: on a new page when it does not fit above the footer.
      const auto banda = [&](double h) {
        if (y + h > 182) {
          piede();
          if (p)
            writer.newPage();
          ++pagina;
          testata();
        }
        top = y;
        y += h;
      };
      testata();
      for (int i = 0; i < righe.size(); ++i) {
        const RigaStampa &r = righe[i];
        if (i == 0 || righe[i - 1].rige != r.rige) {
          banda(6);
          testo(0, 1, 120, 5, grassetto, sx, r.ritenuta);
        }
        banda(5);
        const double x[] = {62, 78, 94, 136, 152, 188, 202, 216}, w[] = {14, 14, 40, 14, 34, 12, 12, 26};
        for (int c = 0; c < 8; ++c)
          testo(x[c], 0, w[c], 5, normale, sx, r.celle[c]);
        testo(244, 0, 33, 5, normale, dx, r.importo.toDisplay(2));
        if (i + 1 == righe.size() || righe[i + 1].rige != r.rige) {
          banda(7);
          const auto tot =
              std::find_if(totali.cbegin(), totali.cend(), [&r](const RigaStampa &t) { return t.rige == r.rige; });
          testo(150, 1, 127, 5, grassetto, dx,
                QStringLiteral("Totale ") + r.ritenuta + QStringLiteral(": ") + tot->importo.toDisplay(2));
        }
      }
      banda(10);
      testo(0, 3, 200, 6, totaliFont, sx, QStringLiteral("Totali per ritenuta"));
      for (const RigaStampa &r : std::as_const(totali)) {
        banda(5);
        testo(0, 0, 120, 5, normale, sx, r.ritenuta);
        testo(244, 0, 33, 5, normale, dx, r.importo.toDisplay(2));
      }
      piede();
      g_paginebare = pagina;
    }
    g_righe = int(righe.size());
    pittura += double(tempo.nsecsElapsed()) / 1e6;
  }
  state.counters["pages"] = g_paginebare;
  state.counters["rows_ms"] = lettura / double(state.iterations());
  state.counters["layout_ms"] = pittura / double(state.iterations());
}

} // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  bench::DialoghiBatch dialoghi;
  if (const int n = qEnvironmentVariableIntValue("PAVENO_BENCH_PERSONE"); n > 0)
    kPersone = n;
  benchmark::Initialize(&argc, argv);
  // BENCH_DB keeps the database for a look at its plans afterwards.
  const QString path = qEnvironmentVariableIsSet("BENCH_DB") ? qEnvironmentVariable("BENCH_DB")
                                                             : bench::DatabasePath(QStringLiteral("bench.fdb"));
  TZqConnection connection;
  // The bare side's sources: each registration's withholdings once, and the
  // register's copies of the variations' lines, as the settlement reads them.
  const QString regs =
      QStringLiteral("FROM TREGS_REGISTROSTIP REGS JOIN VVARR_REGISTRO VARR ON VARR.IREGSID = REGS.IREGSID "
                     "LEFT JOIN TRICERIGE RR ON RR.IRICEID = VARR.IRICEID "
                     "WHERE REGS.IANFID = 56 AND REGS.IMESID = 3 AND REGS.ICOTID = 10001");
  const QString vars =
      QStringLiteral("FROM TREGS_REGISTROSTIP REGS JOIN TVARM_VARIAZIONI VARM ON VARM.IREGSID = REGS.IREGSID "
                     "JOIN VVARR_REGISTRO_VARIAZIONI VARR ON VARR.IVARMID = VARM.IVARMID "
                     "LEFT JOIN TRICERIGE RR ON RR.IRICEID = VARR.IRICEID "
                     "WHERE REGS.IANFID = 56 AND REGS.IMESID = 3 AND REGS.ICOTID = 101");
  try {
    std::fprintf(stderr, "Building the demo database and registering March for %d people...\n", kPersone);
    // The demo school as the program's institute: the settlement takes its main seat.
    bench::OpenDemoSchool(path, QStringLiteral(PAVENO_DB_MANIFEST), connection);
    conn = &connection;
    prepare();
    vers = new TdmMevVers;
    if (qEnvironmentVariableIsSet("BENCH_PASSI")) {
      // The time of each step, once, to see where a slow settlement goes.
      auto *t = new QElapsedTimer;
      t->start();
      vers->OnPasso = [t](const QString &step) {
        std::fprintf(stderr, "%6lld ms  %s\n", static_cast<long long>(t->restart()), qPrintable(step));
      };
      // Twice: the second run is the warm one that the benchmark repeats.
      for (int volta = 0; volta < 2; ++volta) {
        std::fprintf(stderr, "run %d\n", volta + 1);
        t->restart();
        settleOnce(bench::kCotStipendio, 1);
        std::fprintf(stderr, "%6lld ms  (end)\n", static_cast<long long>(t->restart()));
      }
      vers->OnPasso = nullptr;
    }
    // Both sides give the same amounts; the accessory pay's last, so that the
    // basic pay's settlement is the one the print reads.
    confronta(bench::kCotFis, 3, vars, {{2, 1}, {2, 2}, {7, 0}});
    confronta(bench::kCotStipendio, 1, regs, {{1, 0}, {2, 1}, {2, 2}, {3, 0}, {7, 0}, kNetto});
    AnnoFinanziarioCorrente->Load(56);
    QSqlQuery cot(conn->Db());
    if (!cot.exec(QStringLiteral("SELECT SCOTLDESC FROM TCOT_TIPOCOMP WHERE ICOTID = 10001")) || !cot.next())
      bench::Fail(cot.lastError().text());
    g_compenso = cot.value(0).toString().trimmed();
    riepilogo = new TdmZunPlusVersa(nullptr);
    stampe = new TdmZqRptFR(nullptr, conn);
    stampe->AddReportModule(riepilogo);
    riepilogo->xrfVersa->ShowSelectForm = false;
  } catch (const EZqException &e) {
    bench::Fail(e.message());
  }
  benchmark::RegisterBenchmark("fondamentali/settlement", [](benchmark::State &s) { settle(s, 10001, 1); })
      ->Unit(benchmark::kMillisecond)
      ->Iterations(3);
  benchmark::RegisterBenchmark("fondamentali/bare_selects", [regs](benchmark::State &s) { bare(s, regs, true); })
      ->Unit(benchmark::kMillisecond)
      ->Iterations(3);
  benchmark::RegisterBenchmark("accessori/settlement", [](benchmark::State &s) { settle(s, 101, 3); })
      ->Unit(benchmark::kMillisecond)
      ->Iterations(3);
  benchmark::RegisterBenchmark("accessori/bare_selects", [vars](benchmark::State &s) { bare(s, vars, false); })
      ->Unit(benchmark::kMillisecond)
      ->Iterations(3);
  // A print takes a tenth of a second: ten of them, so that a busy machine's
  // pauses weigh less on either side.
  benchmark::RegisterBenchmark("fondamentali/print_pdf", stampa)->Unit(benchmark::kMillisecond)->Iterations(10);
  benchmark::RegisterBenchmark("fondamentali/bare_painter_pdf", stampaBare)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(10);
  bench::TimeCollector reporter;
  bench::Run(reporter);
  auto ratio = [&](const char *a, const char *b) {
    return reporter.ms.count(a) && reporter.ms.count(b) && reporter.ms[b] > 0 ? reporter.ms[a] / reporter.ms[b] : 0.0;
  };
  std::printf("\nfundamental pay ratio (settlement / bare grouped SELECTs): %.2f (target <= 10)\n",
              ratio("fondamentali/settlement", "fondamentali/bare_selects"));
  std::printf("accessory pay ratio (settlement / bare grouped SELECTs): %.2f (target <= 10)\n",
              ratio("accessori/settlement", "accessori/bare_selects"));
  std::printf("print of the settlement of basic pay, %d payment lines, %d pages (bare %d): ratio (layout 29009 to "
              "PDF / bare SELECT and painter): %.2f (target <= 3)\n",
              g_righe, g_pagine, g_paginebare, ratio("fondamentali/print_pdf", "fondamentali/bare_painter_pdf"));
  delete stampe;
  delete riepilogo;
  delete vers;
  qqoZqGlobConn = nullptr;
  conn = nullptr;
  connection.Close();
  return 0;
}
