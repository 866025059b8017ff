// The collective entry's copy (mode 0) of a six-item accessory variation to
// 1,000 payroll records in one transaction, on the embedded database (the
// demo school and its seeded 2025 types), against bare prepared inserts of the
// same rows (the variation and its six items per record) in one transaction.
// Each run's copies are removed before the next one. The ratio (target <= 2)
// and the copies per second are printed at the end.
#include "BenchSupport.h"
#include "ZqConnection.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqQuery.h"
#include "ZqTransaction.h"
#include "zunMAccCalcola.h"
#include "zunMPrenotazione.h"
#include "zunMVarAcc.h"
#include "zunUCalcoliAnno.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int kDipendenti = 1000;
constexpr int kPrimoAcom = 2000000;
constexpr int kVarm = 2900000;
constexpr int kTipo = 101;

TZqConnection *conn = nullptr;
std::unique_ptr<TZqClientDataSet> g_header, g_list;
QList<int> g_rows;

void creaDati() {
  TZqTransaction tr(conn);
  tr.Start();
  // A thousand payroll records like the demo school's first one.
  bench::CopyFirstPayrollRecord(*conn, kDipendenti, kPrimoAcom);
  conn->ExecSql(QStringLiteral("INSERT INTO TVARM_VARIAZIONI (IVARMID, IACOMID, IANFID, IMESID, ICOTID, IVARMGIORNI, "
                               "IVARMRIRPID, LVARMCHIUSURA, LVARMPARTTIME, LVARMSPLITPAY, LVARMMODMANUALE, "
                               "LVARMPREPARATA, IVPROID, ICNTID, ISCNTID) VALUES (%1, 1000000, 56, 3, %2, 0, 3, 0, 0, "
                               "0, 0, 0, 1000200, 1000200, 1000200)")
                    .arg(kVarm)
                    .arg(kTipo));
  for (int k = 0; k < 6; ++k)
    conn->ExecSql(
        QStringLiteral("INSERT INTO TVACR_VARCOMPRIGHE (IVACRID, IVARMID, ICOMRID, IVACRUSERCODE, FVACRLORDO, "
                       "FVACRLORDOINTERO, FVACRIMPONIBILE, LVACRASSOGGETTATO, LVACRACCONTO, IVACRORE) VALUES "
                       "(%1, %2, 1, %3, %4, %4, %4, 1, 0, 0)")
            .arg(kVarm + 1 + k)
            .arg(kVarm)
            .arg(k + 1)
            .arg(50 + 25 * k));
  tr.Commit();
  g_header = std::make_unique<TZqClientDataSet>();
  TZqQuery h;
  h.SetSQL(QStringLiteral("SELECT VARM.*, 0 AS ICOSAIUTOID FROM TVARM_VARIAZIONI VARM WHERE IVARMID = %1").arg(kVarm));
  h.OpenInto(*g_header);
  g_header->First();
  g_list = std::make_unique<TZqClientDataSet>();
  TZqQuery l;
  l.SetSQL(QStringLiteral("SELECT IACOMID FROM TACOM_COMPENSI WHERE IACOMID >= %1 ORDER BY IACOMID").arg(kPrimoAcom));
  l.OpenInto(*g_list);
  for (int i = kDipendenti - 1; i >= 0; --i)
    g_rows << i;
}

void pulisci() {
  TZqTransaction tr(conn);
  tr.Start();
  conn->ExecSql(QStringLiteral("DELETE FROM TVACR_VARCOMPRIGHE WHERE IVARMID IN (SELECT IVARMID FROM TVARM_VARIAZIONI "
                               "WHERE IACOMID >= %1)")
                    .arg(kPrimoAcom));
  conn->ExecSql(QStringLiteral("DELETE FROM TVARM_VARIAZIONI WHERE IACOMID >= %1").arg(kPrimoAcom));
  tr.Commit();
}

void BM_Collettiva(benchmark::State &state) {
  for (auto _ : state) {
    bench::Untimed(state, pulisci);
    if (!TzunVarAcc::EseguiCollettiva(TzunVarAcc::CopiaVariazione, *g_header, *g_list, g_rows, nullptr))
      bench::Fail(QStringLiteral("transaction"));
  }
  bench::CountRate(state, "copies/s", kDipendenti);
}

void BM_Bare(benchmark::State &state) {
  for (auto _ : state) {
    bench::Untimed(state, pulisci);
    bench::Begin();
    QSqlQuery varm = bench::Prepare(QStringLiteral(
        "INSERT INTO TVARM_VARIAZIONI (IVARMID, IACOMID, IANFID, IMESID, ICOTID, IVARMGIORNI, IVARMRIRPID, "
        "LVARMCHIUSURA, LVARMPARTTIME, LVARMSPLITPAY, LVARMMODMANUALE, LVARMPREPARATA, IVPROID, ICNTID, ISCNTID) "
        "VALUES (GEN_ID(TVARM_VARIAZIONI, 1), ?, 56, 3, ?, 0, 3, 0, 0, 0, 0, 0, 1000200, 1000200, 1000200) "
        "RETURNING IVARMID"));
    QSqlQuery vacr = bench::Prepare(QStringLiteral(
        "INSERT INTO TVACR_VARCOMPRIGHE (IVACRID, IVARMID, ICOMRID, IVACRUSERCODE, FVACRLORDO, FVACRLORDOINTERO, "
        "FVACRIMPONIBILE, LVACRASSOGGETTATO, LVACRACCONTO, IVACRORE) VALUES (GEN_ID(TVACR_VARCOMPRIGHE, 1), ?, 1, ?, "
        "?, ?, ?, 1, 0, 0)"));
    for (int i = 0; i < kDipendenti; ++i) {
      varm.bindValue(0, kPrimoAcom + i);
      varm.bindValue(1, kTipo);
      bench::Exec(varm);
      varm.next();
      const int id = varm.value(0).toInt();
      for (int k = 0; k < 6; ++k) {
        const QString amount = QString::number(50 + 25 * k);
        vacr.bindValue(0, id);
        vacr.bindValue(1, k + 1);
        vacr.bindValue(2, amount);
        vacr.bindValue(3, amount);
        vacr.bindValue(4, amount);
        bench::Exec(vacr);
      }
    }
    bench::Commit();
  }
}

} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  TdmZunAccCalcola module;
  TdmZunPrenotazione queue;
  return bench::RunOnDemoSchool(
      argc, argv, conn,
      {QStringLiteral("Building the demo database and %1 payroll records...").arg(kDipendenti),
       [] {
         TZunCalcolaAnno::CreateForAnno(2025);
         creaDati();
       },
       "collective/mode0", BM_Collettiva, "collective/bare_inserts", BM_Bare, 3,
       [](const bench::RunTimes &t) {
         std::printf("\n%d copies: collective entry %.1f ms, bare inserts %.1f ms\n", kDipendenti, t.ours, t.bare);
       },
       "collective", "bare inserts", " (target <= 2)", "copies", kDipendenti});
}
