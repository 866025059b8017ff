// The check of imported history over 12,000 imported salary registrations
// (1,000 payroll records by 12 months; half without a service period; 2,000
// closings with municipal, provincial and regional surcharge lines withheld),
// in one transaction, on the embedded database, against bare prepared
// statements doing the same reads and writes in one transaction. Each run's
// repairs are undone before the next one. The ratio (target <= 2) is printed
// at the end.
#include "BenchSupport.h"
#include "ZqConnection.h"
#include "ZqExceptions.h"
#include "ZqQuery.h"
#include "ZqTransaction.h"
#include "zunFImportCheck.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

using bench::Exec;
using bench::Prepare;

constexpr int kDipendenti = 1000;
constexpr int kMesi = 12;
constexpr int kPrimoAcom = 2000000;
constexpr int kPrimaReg = 5000000;
constexpr int kPrimoPeriodo = 6000000;
constexpr int kPrimaIrpef = 7000000;
constexpr int kPrimaAdd = 8000000;

TZqConnection *conn = nullptr;

void creaDati() {
  TZqTransaction tr(conn);
  tr.Start();
  bench::CopyFirstPayrollRecord(*conn, kDipendenti, kPrimoAcom);
  // Twelve months each; June and December are closings; every other registration has a period.
  conn->ExecSql(
      QStringLiteral(
          "EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE M INTEGER; DECLARE R INTEGER; BEGIN "
          "WHILE (I < %1) DO BEGIN M = 1; WHILE (M <= %2) DO BEGIN R = %3 + :I * %2 + :M - 1; "
          "INSERT INTO TREGS_REGISTROSTIP (IREGSID, IDWGID, IACOMID, IANFID, IMESID, ICOTID, IQARID, IREGSGRUPPO, "
          "IREGSGIORNI, IREGSORESERVIZIO, LREGSPARTTIME, LREGSIMPORTATO, LREGSCHIUSURA, FREGSTOTALELORDO) "
          "VALUES (:R, 1000000, %4 + :I, 56, :M, 10001, 4, 1, 30, 1080, 0, 1, IIF(:M IN (6, 12), 1, 0), 1000); "
          "INSERT INTO TVARR_VARRITENUTE (IVARRID, IREGSID, IRICEID, FVARRIMPONIBILEDIP, FVARRRITDIP) "
          "VALUES (%5 + :R - %3, :R, 7, 1000, 230); "
          "IF (MOD(:R, 2) = 0) THEN INSERT INTO TVAPE_PERIODIVAR (IVAPEID, IREGSID, IQARID, IVAPEGIORNI) "
          "VALUES (%6 + :R - %3, :R, 4, 30); "
          "IF (:M IN (6, 12)) THEN BEGIN "
          "INSERT INTO TVARR_VARRITENUTE (IVARRID, IREGSID, IRICEID, FVARRIMPONIBILEDIP, FVARRRITDIP) "
          "VALUES (%7 + (:R - %3) * 3, :R, 8, 100, 12); "
          "INSERT INTO TVARR_VARRITENUTE (IVARRID, IREGSID, IRICEID, FVARRIMPONIBILEDIP, FVARRRITDIP) "
          "VALUES (%7 + (:R - %3) * 3 + 1, :R, 9, 100, 5); "
          "INSERT INTO TVARR_VARRITENUTE (IVARRID, IREGSID, IRICEID, FVARRIMPONIBILEDIP, FVARRRITDIP) "
          "VALUES (%7 + (:R - %3) * 3 + 2, :R, 10, 100, 17); END "
          "M = M + 1; END I = I + 1; END END")
          .arg(kDipendenti)
          .arg(kMesi)
          .arg(kPrimaReg)
          .arg(kPrimoAcom)
          .arg(kPrimaIrpef)
          .arg(kPrimoPeriodo)
          .arg(kPrimaAdd));
  tr.Commit();
}

// The data as imported: no period, surcharge taxable or deductions copy the check added.
void pulisci() {
  TZqTransaction tr(conn);
  tr.Start();
  conn->ExecSql(QStringLiteral("DELETE FROM TVAPE_PERIODIVAR WHERE IREGSID >= %1 AND IVAPEID < %2")
                    .arg(kPrimaReg)
                    .arg(kPrimoPeriodo));
  conn->ExecSql(
      QStringLiteral("UPDATE TVARR_VARRITENUTE SET FVARRIMPONIBILEDIP = 100 WHERE IVARRID >= %1").arg(kPrimaAdd));
  conn->ExecSql(QStringLiteral("DELETE FROM TADET_ANADETRAZ WHERE IREGSID >= %1").arg(kPrimaReg));
  tr.Commit();
}

void BM_Check(benchmark::State &state) {
  for (auto _ : state) {
    bench::Untimed(state, pulisci);
    TZqTransaction tr(conn);
    tr.Start();
    if (TfmZunImportCheck::Controlla([](int, int, const QString &) {}) < 0)
      bench::Fail(QStringLiteral("inconsistent data"));
    tr.Commit();
  }
}

void BM_Bare(benchmark::State &state) {
  for (auto _ : state) {
    bench::Untimed(state, pulisci);
    bench::Begin();
    QSqlQuery multi = Prepare(QStringLiteral(
        "SELECT FIRST 1 VARR.IVARRID FROM TVARR_VARRITENUTE VARR JOIN TREGS_REGISTROSTIP REGS ON REGS.IREGSID = "
        "VARR.IREGSID JOIN TVARM_VARIAZIONI VARM ON VARM.IVARMID = VARR.IVARMID WHERE REGS.LREGSIMPORTATO = 1 AND "
        "VARM.IREGSID IS DISTINCT FROM VARR.IREGSID"));
    Exec(multi);
    if (multi.next())
      bench::Fail(QStringLiteral("inconsistent data"));
    // Periods.
    QSqlQuery stipendi = Prepare(QStringLiteral(
        "SELECT REGS.IREGSID, REGS.IQARID, REGS.IREGSGIORNI, REGS.IREGSORESERVIZIO, COALESCE(REGS.LREGSPARTTIME, 0), "
        "ACOM.IACOMOREPREVISTE FROM TREGS_REGISTROSTIP REGS JOIN TCOT_TIPOCOMP COT ON COT.ICOTID = REGS.ICOTID JOIN "
        "TACOM_COMPENSI ACOM ON ACOM.IACOMID = REGS.IACOMID WHERE REGS.LREGSIMPORTATO = 1 AND COT.ICOSID = 10001 AND "
        "REGS.IREGSGIORNI BETWEEN 1 AND 30 ORDER BY REGS.IREGSID"));
    QSqlQuery vape = Prepare(QStringLiteral(
        "SELECT VAPE.* FROM TVAPE_PERIODIVAR VAPE JOIN TREGS_REGISTROSTIP REGS ON REGS.IREGSID=VAPE.IREGSID WHERE "
        "1=1 AND REGS.IREGSID=? ORDER BY VAPE.DVAPEDAL, VAPE.IVAPEID"));
    QSqlQuery vapeIns = Prepare(QStringLiteral(
        "INSERT INTO TVAPE_PERIODIVAR (IVAPEID, IREGSID, IQARID, IVAPEGIORNI, IVAPEORESERVIZIO, IVAPEOREPREVISTE, "
        "LVAPECATTEDRA, LVAPEPARTTIME) VALUES (GEN_ID(TVAPE_PERIODIVAR, 1), ?, ?, ?, ?, ?, 0, ?)"));
    Exec(stipendi);
    struct Stip {
      QVariant reg, qar, giorni, ore, pt, previste;
    };
    QList<Stip> righe;
    while (stipendi.next())
      righe.append({stipendi.value(0), stipendi.value(1), stipendi.value(2), stipendi.value(3), stipendi.value(4),
                    stipendi.value(5)});
    for (const Stip &s : righe) {
      vape.bindValue(0, s.reg);
      Exec(vape);
      if (vape.next())
        continue;
      vapeIns.bindValue(0, s.reg);
      vapeIns.bindValue(1, s.qar);
      vapeIns.bindValue(2, s.giorni);
      vapeIns.bindValue(3, s.ore);
      vapeIns.bindValue(4, s.previste);
      vapeIns.bindValue(5, s.pt);
      Exec(vapeIns);
    }
    QSqlQuery vapeUpd = Prepare(QStringLiteral(
        "UPDATE TVAPE_PERIODIVAR VAPE SET VAPE.IQARID = (SELECT REGS.IQARID FROM TREGS_REGISTROSTIP REGS WHERE "
        "REGS.IREGSID = VAPE.IREGSID) WHERE VAPE.IQARID IS NULL AND EXISTS (SELECT 1 FROM TREGS_REGISTROSTIP R WHERE "
        "R.IREGSID = VAPE.IREGSID AND R.LREGSIMPORTATO = 1 AND R.IQARID IS NOT NULL)"));
    Exec(vapeUpd);
    // Closings.
    QSqlQuery chiusure = Prepare(QStringLiteral(
        "SELECT REGS.IREGSID, REGS.IACOMID, REGS.ICOTID, REGS.IMESID FROM TREGS_REGISTROSTIP REGS WHERE "
        "REGS.LREGSIMPORTATO = 1 AND REGS.LREGSCHIUSURA = 1 ORDER BY REGS.IACOMID, REGS.IMESID, REGS.IREGSID"));
    QSqlQuery prec = Prepare(QStringLiteral(
        "SELECT COALESCE(MAX(REGS.IMESID), 0) AS MESE_CHIUS_PREC FROM TREGS_REGISTROSTIP REGS WHERE REGS.IACOMID = ? "
        "AND REGS.LREGSCHIUSURA = 1 AND REGS.IMESID < ?"));
    QSqlQuery linee = Prepare(QStringLiteral(
        "SELECT VARR.IVARRID, VARR.IRICEID, VARR.FVARRIMPONIBILEDIP, VARR.FVARRALIQUOTADIP, VARR.FVARRRITDIP FROM "
        "TVARR_VARRITENUTE VARR WHERE VARR.IREGSID = ? AND VARR.IVARMID IS NULL AND VARR.ICOMRID IS NULL AND "
        "VARR.IRICEID IN (7,11)"));
    QSqlQuery add = Prepare(QStringLiteral(
        "SELECT VARR.IVARRID, VARR.IRICEID, VARR.FVARRIMPONIBILEDIP, VARR.FVARRALIQUOTADIP, VARR.FVARRRITDIP FROM "
        "TVARR_VARRITENUTE VARR WHERE VARR.IREGSID = ? AND VARR.IVARMID IS NULL AND VARR.ICOMRID IS NULL AND "
        "VARR.IRICEID IN (8,9,10)"));
    QSqlQuery impAdd = Prepare(QStringLiteral(
        "SELECT COALESCE(SUM(VARR.FVARRIMPONIBILEDIP), 0) FROM TREGS_REGISTROSTIP REGS JOIN TVARR_VARRITENUTE VARR ON "
        "VARR.IREGSID = REGS.IREGSID AND VARR.IVARMID IS NULL AND VARR.ICOMRID IS NULL AND VARR.IRICEID IN (7, 11) "
        "WHERE REGS.IACOMID = ? AND REGS.IMESID > ? AND REGS.IMESID <= ? AND NOT (REGS.IMESID = ? AND REGS.ICOTID = "
        "?) AND COALESCE(REGS.ITNOID, 0) <> 11 AND NOT EXISTS (SELECT 1 FROM TVARR_VARRITENUTE AD WHERE AD.IREGSID = "
        "REGS.IREGSID AND AD.IVARMID IS NULL AND AD.IRICEID = ? AND AD.FVARRRITDIP <> 0)"));
    QSqlQuery upd = Prepare(QStringLiteral(
        "UPDATE TVARR_VARRITENUTE SET FVARRIMPONIBILEDIP = ?, FVARRALIQUOTADIP = ?, FVARRRITDIP = ?, FVARRDETRAZIONI "
        "= 0 WHERE IVARRID = ?"));
    Exec(chiusure);
    struct Ch {
      QVariant reg, acom, cot, mese;
    };
    QList<Ch> ch;
    while (chiusure.next())
      ch.append({chiusure.value(0), chiusure.value(1), chiusure.value(2), chiusure.value(3)});
    for (const Ch &c : ch) {
      prec.bindValue(0, c.acom);
      prec.bindValue(1, c.mese);
      Exec(prec);
      const int p = prec.next() ? prec.value(0).toInt() : 0;
      linee.bindValue(0, c.reg);
      Exec(linee);
      double irpef = 0;
      while (linee.next())
        irpef += linee.value(2).toDouble();
      add.bindValue(0, c.reg);
      Exec(add);
      QList<QVariantList> righeAdd;
      while (add.next())
        righeAdd.append({add.value(0), add.value(1), add.value(3), add.value(4)});
      for (const QVariantList &r : righeAdd) {
        const int code = r[1].toInt();
        if (code == 9 || r[3].toDouble() <= 0)
          continue;
        impAdd.bindValue(0, c.acom);
        impAdd.bindValue(1, p);
        impAdd.bindValue(2, c.mese);
        impAdd.bindValue(3, c.mese);
        impAdd.bindValue(4, c.cot);
        impAdd.bindValue(5, code);
        Exec(impAdd);
        const double prima = impAdd.next() ? impAdd.value(0).toDouble() : 0;
        upd.bindValue(0, prima + irpef);
        upd.bindValue(1, r[2]);
        upd.bindValue(2, r[3]);
        upd.bindValue(3, r[0]);
        Exec(upd);
      }
    }
    QSqlQuery det = Prepare(QStringLiteral(
        "INSERT INTO TADET_ANADETRAZ (IADETID, IACOMID, IREGSID, FADETIMPDEDUZIONE1, FADETDEDFAMILY, FADETIMPLAVDIP, "
        "FADETIMPCONCAR, FADETIMPFIGLICAR, FADETIMPALTRICAR, FADETIMPLAVAGG) SELECT GEN_ID(TADET_ANADETRAZ, 1), "
        "REGS.IACOMID, REGS.IREGSID, 0, 0, 0, 0, 0, 0, 0 FROM TREGS_REGISTROSTIP REGS WHERE REGS.LREGSIMPORTATO = 1 "
        "AND EXISTS (SELECT 1 FROM TVARR_VARRITENUTE VARR WHERE VARR.IREGSID = REGS.IREGSID AND VARR.IVARMID IS NULL "
        "AND VARR.ICOMRID IS NULL AND VARR.IRICEID = 7) AND NOT EXISTS (SELECT 1 FROM TADET_ANADETRAZ ADET WHERE "
        "ADET.IREGSID = REGS.IREGSID)"));
    Exec(det);
    QSqlQuery pul = Prepare(QStringLiteral(
        "UPDATE TREGS_REGISTROSTIP REGS SET REGS.LREGSMULTIPROGETTO = IIF((SELECT COUNT(DISTINCT VARM.IVPROID) FROM "
        "TVARM_VARIAZIONI VARM WHERE VARM.IREGSID = REGS.IREGSID) > 1, 1, 0) WHERE REGS.LREGSIMPORTATO = 1 AND "
        "COALESCE(REGS.LREGSMULTIPROGETTO, 0) <> IIF((SELECT COUNT(DISTINCT V.IVPROID) FROM TVARM_VARIAZIONI V WHERE "
        "V.IREGSID = REGS.IREGSID) > 1, 1, 0)"));
    Exec(pul);
    bench::Commit();
  }
}

} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  return bench::RunOnDemoSchool(
      argc, argv, conn,
      {QStringLiteral("Building the demo database and %1 imported registrations...").arg(kDipendenti * kMesi), creaDati,
       "import_check/ours", BM_Check, "import_check/bare_statements", BM_Bare, 3,
       [](const bench::RunTimes &t) {
         std::printf("\n%d imported registrations: check %.1f ms, bare statements %.1f ms\n", kDipendenti * kMesi,
                     t.ours, t.bare);
       },
       "check", "bare statements", " (target <= 2)"});
}
