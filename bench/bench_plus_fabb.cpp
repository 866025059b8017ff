// The spending forecast of vub refreshed for a month of 2,000 accessory
// variations, half of them not prepared (the forecast computes those through
// the accessory-pay module, each in a transaction of its own), on the
// embedded demo school: the list, the computation of the open variations and
// the totals (items, employees' withholdings with their adjustments, other
// withholdings, school charges) as the window runs them (the demo's own open
// variations of the month are listed and computed beside them), against the same
// SELECTs run bare, each prepared once, with the accessory engine called
// directly for the same variations. Before each run the same half is marked
// as not prepared again. The ratio (target <= 2) is printed at the end.
#include "BenchSupport.h"
#include "MevUCalcoliSql.h"
#include "ZqConnection.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqPaths.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqTransaction.h"
#include "ZunMPlusFabb.h"
#include "ZunRPlusAcomFabb.h"
#include "zunMAccCalcola.h"
#include "zunUCalcoliAnno.h"

#include <QApplication>
#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

using bench::Exec;
using bench::Prepare;

constexpr int kVariazioni = 2000;
constexpr int kPrimaVarm = 3000000;
constexpr int kTipo = 101; // seeded FIS type with its 2025 grid
constexpr int kMese = 3;
constexpr int kProgetto = 1000200; // budget item A01, as the entry window requires of accessory pay

TZqConnection *conn = nullptr;
std::vector<int> g_varm;
// The demo school's own open variations of the month and type: the forecast
// lists every variation of the selection, these beside the bench's.
int g_demo = 0;

// A named text with its markers, positional, and the order of its parameters.
QSqlQuery preparaTesto(const QString &name, const QStringList &markers, QStringList &ordine) {
  return Prepare(TZqQuery::Positional(TMevSql::Text(name, QString(), markers), ordine));
}

void lega(QSqlQuery &q, const QStringList &ordine, const QHash<QString, QVariant> &valori) {
  for (int i = 0; i < ordine.size(); ++i)
    q.bindValue(i, valori.value(ordine.at(i)));
}

// The open half marked as not prepared again.
void riapri() {
  TZqTransaction tr(conn);
  tr.Start();
  conn->ExecSql(QStringLiteral("UPDATE TVARM_VARIAZIONI SET LVARMPREPARATA = 0 WHERE IVARMID >= %1 AND "
                               "MOD(IVARMID, 2) = 1")
                    .arg(kPrimaVarm));
  tr.Commit();
}

void creaDati() {
  TZqTransaction tr(conn);
  tr.Start();
  QSqlQuery demo = Prepare(QStringLiteral("SELECT COUNT(*) FROM TVARM_VARIAZIONI WHERE IMESID = ? AND IANFID = 56 "
                                          "AND ICOTID = ? AND IREGSID IS NULL"));
  demo.bindValue(0, kMese);
  demo.bindValue(1, kTipo);
  Exec(demo);
  g_demo = demo.next() ? demo.value(0).toInt() : 0;
  QSqlQuery ids = Prepare(QStringLiteral("SELECT IACOMID FROM TACOM_COMPENSI WHERE IANFID = 56 ORDER BY IACOMID"));
  Exec(ids);
  std::vector<int> acoms;
  while (ids.next())
    acoms.push_back(ids.value(0).toInt());
  if (acoms.empty())
    bench::Fail(QStringLiteral("the demo school has no payroll records"));
  conn->ExecSql(QStringLiteral("UPDATE TACOM_COMPENSI SET ITNOID = 1, FACOMALIQUOTAMAX = 43, IACOMSOGGENPALS = 0 "
                               "WHERE IANFID = 56"));
  QSqlQuery varm = Prepare(QStringLiteral(
      "INSERT INTO TVARM_VARIAZIONI (IVARMID, IACOMID, IANFID, IMESID, ICOTID, IVARMGIORNI, IVARMRIRPID, "
      "LVARMCHIUSURA, LVARMPARTTIME, LVARMSPLITPAY, LVARMMODMANUALE, LVARMPREPARATA, FVARMTOTALELORDO, "
      "FVARMTOTALENETTO, IVPROID) VALUES (?, ?, 56, ?, ?, 0, 3, 0, 0, 0, 0, 0, 0, 0, ?)"));
  QSqlQuery vacr = Prepare(QStringLiteral("INSERT INTO TVACR_VARCOMPRIGHE (IVACRID, IVARMID, ICOMRID, IVACRUSERCODE, "
                                          "FVACRLORDO, FVACRIMPONIBILE, LVACRASSOGGETTATO, LVACRACCONTO, IVACRORE) "
                                          "VALUES (?, ?, ?, ?, ?, ?, 1, 0, 60)"));
  int item = 5000000;
  for (int i = 0; i < kVariazioni; ++i) {
    const int id = kPrimaVarm + i;
    varm.bindValue(0, id);
    varm.bindValue(1, acoms[i % acoms.size()]);
    varm.bindValue(2, kMese);
    varm.bindValue(3, kTipo);
    varm.bindValue(4, kProgetto);
    Exec(varm);
    for (int k = 0; k < 2; ++k) {
      const QString amount = QString::number(100 + (i % 7) * 10 + k * 25) + QStringLiteral(".25");
      vacr.bindValue(0, ++item);
      vacr.bindValue(1, id);
      vacr.bindValue(2, k + 1);
      vacr.bindValue(3, k + 1);
      vacr.bindValue(4, amount);
      vacr.bindValue(5, amount);
      Exec(vacr);
    }
    g_varm.push_back(id);
  }
  tr.Commit();
  // Every variation computed once, as the entry window leaves them; then the
  // odd half is opened again.
  TdmZunAccCalcola acc;
  auto riga = bench::DataSet({{"IVARMID", TZqFieldType::Integer}, {"LVARMPREPARATA", TZqFieldType::Integer}});
  riga->Append();
  // One transaction for them all, each variation a savepoint of it: with a
  // transaction each, every statement of the calculation was prepared again
  // for every variation.
  TZqTransaction tutte(conn);
  tutte.Start();
  for (int id : g_varm) {
    TZqTransaction t(conn);
    t.Start();
    riga->FieldByName(QStringLiteral("IVARMID"))->SetAsInteger(id);
    acc.OpenVociVariazione(*riga, true);
    t.Commit();
  }
  tutte.Commit();
  riga->Cancel();
  riapri();
}

void BM_Finestra(benchmark::State &state) {
  for (auto _ : state) {
    state.PauseTiming();
    riapri();
    TdmZunPlusFabb modulo;
    modulo.Apri(QStringLiteral("TZUNFABB"));
    TZqClientDataSet *p = modulo.cdsParametri;
    p->FieldByName(QStringLiteral("ICOTFONDAMENTALE"))->SetAsInteger(3);
    p->FieldByName(QStringLiteral("ICOTID"))->SetAsInteger(kTipo);
    p->FieldByName(QStringLiteral("IMESID"))->SetAsInteger(kMese);
    p->FieldByName(QStringLiteral("IVPROID"))->SetAsInteger(0);
    TfrZunPlusAcomFabb lista;
    lista.SetModulo(&modulo);
    state.ResumeTiming();
    lista.Apri();
    modulo.Calcola(lista.MainDataSet()->RecordCount());
    if (lista.MainDataSet()->RecordCount() != kVariazioni + g_demo || !modulo.NonRicalcolate().isEmpty())
      bench::Fail(QStringLiteral("the forecast listed %1 variations").arg(lista.MainDataSet()->RecordCount()));
    benchmark::DoNotOptimize(modulo.cdsSpesa->FieldByName(QStringLiteral("SPESA"))->AsCurrency());
  }
  state.counters["variations/s"] =
      benchmark::Counter(double(kVariazioni) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_Bare(benchmark::State &state) {
  // The texts the forecast runs, with the markers of an accessory month.
  const QStringList elenco = {QStringLiteral("VARM.FVARMTOTALELORDO"), QStringLiteral("LEFT"), QString(), QString()};
  for (auto _ : state) {
    state.PauseTiming();
    riapri();
    TdmZunAccCalcola acc;
    auto riga = bench::DataSet({{"IVARMID", TZqFieldType::Integer}, {"LVARMPREPARATA", TZqFieldType::Integer}});
    state.ResumeTiming();
    const QHash<QString, QVariant> par = {{QStringLiteral("IMESID"), kMese},
                                          {QStringLiteral("IANFID"), 56},
                                          {QStringLiteral("ICOTID"), kTipo},
                                          {QStringLiteral("LCOMRTRATTENUTA"), 0}};
    QStringList oEle, oVoci, oDip, oAmm, oVarie, oCong;
    QSqlQuery ele = preparaTesto(QStringLiteral("QRY_PLUS_FABB_ELE"), elenco, oEle);
    QSqlQuery voci = preparaTesto(QStringLiteral("QRY_PLUS_FABB_VOCI"), {QString(), QString()}, oVoci);
    QSqlQuery dip =
        preparaTesto(QStringLiteral("QRY_PLUS_FABB_RIT"),
                     {QString(), QString(), QStringLiteral("FVARRRITDIP"), QStringLiteral("FVARRRITDIP")}, oDip);
    QSqlQuery amm =
        preparaTesto(QStringLiteral("QRY_PLUS_FABB_RIT"),
                     {QString(), QString(), QStringLiteral("FVARRRITAMM"), QStringLiteral("FVARRRITAMM")}, oAmm);
    QSqlQuery varie = preparaTesto(QStringLiteral("QRY_PLUS_FABB_RIT_VARIE"), {}, oVarie);
    QSqlQuery cong = preparaTesto(QStringLiteral("QRY_PLUS_FABB_RIT_CONG"), {}, oCong);
    QSqlQuery lordo = Prepare(QStringLiteral("SELECT FVARMTOTALELORDO FROM TVARM_VARIAZIONI WHERE IVARMID = ?"));

    // The list: the open variations computed by the engine, their gross read again.
    lega(ele, oEle, par);
    Exec(ele);
    std::vector<int> aperte;
    int n = 0;
    while (ele.next()) {
      ++n;
      if (ele.value(QStringLiteral("LVARMPREPARATA")).toInt() == 0)
        aperte.push_back(ele.value(QStringLiteral("IVARMID")).toInt());
    }
    riga->Append();
    for (int id : aperte) {
      TZqTransaction t(conn);
      t.Start();
      riga->FieldByName(QStringLiteral("IVARMID"))->SetAsInteger(id);
      riga->FieldByName(QStringLiteral("LVARMPREPARATA"))->SetAsInteger(0);
      acc.OpenVociVariazione(*riga, false);
      t.Commit();
      lordo.bindValue(0, id);
      Exec(lordo);
      if (lordo.next())
        benchmark::DoNotOptimize(Currency::fromVariant(lordo.value(0)));
    }
    riga->Cancel();
    // The totals.
    Currency totLordo, netto, spesa;
    lega(voci, oVoci, par);
    Exec(voci);
    while (voci.next())
      totLordo += Currency::fromVariant(voci.value(QStringLiteral("LORDO")));
    netto = spesa = totLordo;
    lega(cong, oCong, par);
    Exec(cong);
    while (cong.next())
      benchmark::DoNotOptimize(cong.value(0));
    for (QSqlQuery *q : {&dip, &varie}) {
      lega(*q, q == &dip ? oDip : oVarie, par);
      Exec(*q);
      while (q->next())
        netto -= Currency::fromVariant(q->value(QStringLiteral("IMPORTO")));
    }
    lega(amm, oAmm, par);
    Exec(amm);
    while (amm.next())
      spesa += Currency::fromVariant(amm.value(QStringLiteral("IMPORTO")));
    if (n != kVariazioni + g_demo)
      bench::Fail(QStringLiteral("the bare list holds %1 variations").arg(n));
    benchmark::DoNotOptimize(spesa);
  }
  state.counters["variations/s"] =
      benchmark::Counter(double(kVariazioni) * double(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  // The forecast keeps its choices beside the program: an installation of its own.
  QTemporaryDir root;
  if (!root.isValid() || !QDir().mkpath(root.filePath(QStringLiteral("bin"))) ||
      !QDir().mkpath(root.filePath(QStringLiteral("etc/zun"))))
    bench::Fail(QStringLiteral("no temporary installation folder"));
  zqSetMainDir(root.filePath(QStringLiteral("bin")));
  TZqConnection connection;
  conn = &connection;
  bench::PrepareDemoSchool(connection, QStringLiteral("bench.fdb"),
                           QStringLiteral("Building the demo database and %1 variations...").arg(kVariazioni), [&] {
                             TZunCalcolaAnno::CreateForAnno(2025);
                             creaDati();
                           });
  const auto [ours, bare] = bench::RunPair("forecast/window", BM_Finestra, "forecast/bare_statements", BM_Bare, 1);
  std::printf("\n%d variations (%d not prepared): forecast %.1f ms, bare statements %.1f ms\n", kVariazioni,
              kVariazioni / 2, ours, bare);
  bench::PrintRatio("forecast", "bare statements", ours, bare, " (target <= 2)");
  conn = nullptr;
  bench::CloseDemoSchool(connection);
  return 0;
}
