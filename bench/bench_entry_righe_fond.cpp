// The rows page of a basic-pay variation (40 items, 16 withholding types as
// column pairs) opened again and again for a second, on the embedded database,
// against a bare fetch of the same rows and of their withholding lines joined
// in memory. The rows page reads the lines once per opening, never once per
// row. The ratio (target <= 2) is printed at the end.
#include "BenchSupport.h"
#include "ZqConnection.h"
#include "ZqExceptions.h"
#include "ZqQueryCollection.h"
#include "ZqTransaction.h"
#include "zunMVacrFond.h"
#include "zunUCalcoliAnno.h"

#include <QCoreApplication>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kVarm = 2950000;
constexpr int kVoci = 40;
constexpr int kTipi = 16;
TZqConnection *conn = nullptr;

void creaDati() {
  TZqTransaction tr(conn);
  tr.Start();
  // Sixteen withholding types of basic pay, in their order.
  conn->ExecSql(QStringLiteral("UPDATE TRICE_RITCONTRERA SET LRICEFONDAMENTALI = 0"));
  conn->ExecSql(QStringLiteral("UPDATE TRICE_RITCONTRERA SET LRICEFONDAMENTALI = 1 WHERE IRICEID IN (SELECT FIRST %1 "
                               "IRICEID FROM TRICE_RITCONTRERA ORDER BY IRICEID)")
                    .arg(kTipi));
  conn->ExecSql(QStringLiteral("INSERT INTO TVARM_VARIAZIONI (IVARMID, IACOMID, IANFID, IMESID, ICOTID, ICOSID, "
                               "IVARMGIORNI, IVARMRIRPID, LVARMCHIUSURA) VALUES (%1, 1000000, 56, 3, 10001, 10001, 30, "
                               "1, 0)")
                    .arg(kVarm));
  int line = 2960000;
  for (int i = 0; i < kVoci; ++i) {
    const int item = 2951000 + i, row = 2952000 + i;
    conn->ExecSql(QStringLiteral("INSERT INTO TCOMR_RIGHECOMP (ICOMRID, ICOSID, ICOMRGRUPPO, ICOMRAIUTOID, "
                                 "LCOMRTRATTENUTA, SCOMRSDESC, SCOMRLDESC, ICOMRUSERCODE, LCOMRASSOGGETTATO) VALUES "
                                 "(%1, 10001, 1, 0, 0, 'Voce %1', 'Voce %1', %1, 1)")
                      .arg(item));
    conn->ExecSql(
        QStringLiteral("INSERT INTO TVACR_VARCOMPRIGHE (IVACRID, IVARMID, ICOMRID, IVACRUSERCODE, "
                       "FVACRLORDO, FVACRLORDOINTERO, LVACRASSOGGETTATO) VALUES (%1, %2, %3, %3, 100, 100, 1)")
            .arg(row)
            .arg(kVarm)
            .arg(item));
    conn->ExecSql(QStringLiteral("INSERT INTO TVARR_VARRITENUTE (IVARRID, IVARMID, IVACRID, ICOMRID, IRICEID, "
                                 "FVARRIMPONIBILEDIP, FVARRIMPONIBILEAMM) SELECT %1 + RICE.IRICEID, %2, %3, %4, "
                                 "RICE.IRICEID, 100, 100 FROM TRICE_RITCONTRERA RICE WHERE RICE.LRICEFONDAMENTALI = 1")
                      .arg(line)
                      .arg(kVarm)
                      .arg(row)
                      .arg(item));
    line += 1000;
  }
  tr.Commit();
}

void BM_Righe(benchmark::State &state) {
  // The rows frame reads the year's withholding types once for its life.
  const QList<TzunTipoRitenuta> types = TzunVacrFond::TipiRitenuta();
  for (auto _ : state) {
    TZqQueryCollection rows;
    TzunVacrFond::ApriRighe(rows, kVarm, types);
    benchmark::DoNotOptimize(rows.RecordCount());
  }
}

void BM_Bare(benchmark::State &state) {
  for (auto _ : state) {
    QSqlQuery rows(conn->Db());
    rows.setForwardOnly(true);
    if (!rows.exec(QStringLiteral("SELECT VACR.IVACRID, VACR.ICOMRID, VACR.FVACRLORDOINTERO, VACR.FVACRLORDO, "
                                  "COMR.SCOMRSDESC FROM TVACR_VARCOMPRIGHE VACR JOIN TCOMR_RIGHECOMP COMR ON "
                                  "COMR.ICOMRID = VACR.ICOMRID WHERE VACR.IVARMID = %1 AND VACR.IREGSID IS NULL")
                       .arg(kVarm)))
      bench::Fail(rows.lastError().text());
    struct Riga {
      int id;
      QVariant values[4];
      QHash<int, std::pair<QVariant, QVariant>> taxables;
    };
    QList<Riga> got;
    QHash<int, int> where;
    while (rows.next()) {
      where.insert(rows.value(0).toInt(), int(got.size()));
      got.append({rows.value(0).toInt(), {rows.value(1), rows.value(2), rows.value(3), rows.value(4)}, {}});
    }
    QSqlQuery lines(conn->Db());
    lines.setForwardOnly(true);
    if (!lines.exec(
            QStringLiteral("SELECT VARR.IVACRID, VARR.IRICEID, VARR.FVARRIMPONIBILEDIP, "
                           "VARR.FVARRIMPONIBILEAMM FROM TVARR_VARRITENUTE VARR JOIN TVACR_VARCOMPRIGHE VACR ON "
                           "VACR.IVACRID = VARR.IVACRID WHERE VACR.IVARMID = %1 AND VARR.IREGSID IS NULL")
                .arg(kVarm)))
      bench::Fail(lines.lastError().text());
    while (lines.next()) {
      auto it = where.constFind(lines.value(0).toInt());
      if (it != where.constEnd())
        got[*it].taxables.insert(lines.value(1).toInt(), {lines.value(2), lines.value(3)});
    }
    benchmark::DoNotOptimize(got.size());
  }
}

} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  return bench::RunOnDemoSchool(
      argc, argv, conn,
      {QStringLiteral("Building the demo database and a variation of %1 items...").arg(kVoci),
       [] {
         TZunCalcolaAnno::CreateForAnno(2025);
         creaDati();
       },
       "rows/page", BM_Righe, "rows/bare_select", BM_Bare, 0,
       [](const bench::RunTimes &t) {
         std::printf("\nrows page of %d items and %d types: %.3f ms per opening, bare select %.3f ms\n", kVoci, kTipi,
                     t.ours, t.bare);
       },
       "rows page", "bare select", " (target <= 2)"});
}
