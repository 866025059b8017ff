// "Brogliaccio ritenute" of the accessory-pay module for 1,000 stored
// six-item variations on the embedded database (the demo school with the
// seeded 2025 rates and grids), each in a transaction of its own, against bare
// prepared statements doing the same reads (variation, items, person, rates,
// grid, line set) and the same writes (delete the variation's lines, insert the
// same lines, update its totals) with the arithmetic on plain values, one
// transaction per variation as well. The ratio (target <= 2) and the
// variations per second are printed at the end.
#include "BenchSupport.h"
#include "MevCRitenute.h"
#include "MevUCalcoli.h"
#include "MevUCalcoliSql.h"
#include "ZqConnection.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqQuery.h"
#include "ZqTransaction.h"
#include "zunMAccCalcola.h"
#include "zunUCalcoliAnno.h"

#include <QCoreApplication>
#include <QHash>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace {

using bench::Exec;
using bench::Prepare;

constexpr int kVariazioni = 1000;
constexpr int kPrimaVarm = 3000000;
constexpr int kTipo = 101; // seeded FIS type with its 2025 grid

TZqConnection *conn = nullptr;
std::vector<int> g_varm;
std::vector<std::unique_ptr<TZqClientDataSet>> g_items;

void creaDati() {
  TZqTransaction tr(conn);
  tr.Start();
  const std::vector<int> acoms = bench::PayrollRecordsOfYear();
  conn->ExecSql(QStringLiteral("UPDATE TACOM_COMPENSI SET ITNOID = 1, FACOMALIQUOTAMAX = 43, IACOMSOGGENPALS = 0 "
                               "WHERE IANFID = 56"));
  QSqlQuery varm =
      Prepare(QStringLiteral("INSERT INTO TVARM_VARIAZIONI (IVARMID, IACOMID, IANFID, IMESID, ICOTID, "
                             "IVARMGIORNI, IVARMRIRPID, LVARMCHIUSURA, LVARMPARTTIME, LVARMSPLITPAY, "
                             "LVARMMODMANUALE, LVARMPREPARATA) VALUES (?, ?, 56, ?, ?, 0, 3, 0, 0, 0, 0, 0)"));
  QSqlQuery vacr = Prepare(QStringLiteral("INSERT INTO TVACR_VARCOMPRIGHE (IVACRID, IVARMID, ICOMRID, IVACRUSERCODE, "
                                          "FVACRLORDO, FVACRIMPONIBILE, LVACRASSOGGETTATO, LVACRACCONTO, IVACRORE) "
                                          "VALUES (?, ?, 1, ?, ?, ?, 1, 0, 60)"));
  int item = 5000000;
  for (int i = 0; i < kVariazioni; ++i) {
    const int id = kPrimaVarm + i;
    varm.bindValue(0, id);
    varm.bindValue(1, acoms[i % acoms.size()]);
    varm.bindValue(2, 1 + i % 12);
    varm.bindValue(3, kTipo);
    Exec(varm);
    for (int k = 0; k < 6; ++k) {
      const QString amount = QString::number(50 + (i % 7) * 10 + k * 25) + QStringLiteral(".25");
      vacr.bindValue(0, ++item);
      vacr.bindValue(1, id);
      vacr.bindValue(2, k + 1);
      vacr.bindValue(3, amount);
      vacr.bindValue(4, amount);
      Exec(vacr);
    }
    g_varm.push_back(id);
  }
  tr.Commit();
  // The entry window holds the items of the variation it computes.
  for (int id : g_varm) {
    auto items = std::make_unique<TZqClientDataSet>();
    TZqQuery q;
    q.SetSQL(QStringLiteral("SELECT * FROM TVACR_VARCOMPRIGHE WHERE IVARMID = %1").arg(id));
    q.OpenInto(*items);
    g_items.push_back(std::move(items));
  }
}

void BM_Modulo(benchmark::State &state) {
  TdmZunAccCalcola module;
  for (auto _ : state)
    for (int i = 0; i < kVariazioni; ++i)
      module.SaveInTransazione(*g_items[i], g_varm[i]);
  bench::CountRate(state, "variations/s", kVariazioni);
}

struct Riga {
  int code = 0, zelmo = 0, dip = 0, amm = 0, decr = 0, sempre = 0;
  Currency base, taxDip, taxAmm, ritDip, ritAmm;
  double percDip = 0, percAmm = 0, rateDip = 0, rateAmm = 0;
};

void BM_Bare(benchmark::State &state) {
  const QString varrSet =
      TMevSql::Text(QStringLiteral("QRY_VARM_VARR"), QString(), {QStringLiteral("RICE.LRICEACCESSORI=1")});
  QStringList order;
  const QString varrSetPos = TZqQuery::Positional(varrSet, order);
  for (auto _ : state) {
    for (int i = 0; i < kVariazioni; ++i) {
      const int id = g_varm[i];
      bench::Begin();
      QSqlQuery selVarm = Prepare(QStringLiteral("SELECT VARM.* FROM TVARM_VARIAZIONI VARM WHERE VARM.IVARMID = ?"));
      QSqlQuery selVacr = Prepare(QStringLiteral(
          "SELECT VACR.ICOMRID, VACR.FVACRLORDO, VACR.FVACRIMPONIBILE, VACR.LVACRASSOGGETTATO, VACR.LVACRACCONTO "
          "FROM TVACR_VARCOMPRIGHE VACR WHERE VACR.IVARMID = ? AND VACR.IREGSID IS NULL"));
      QSqlQuery selAcom = Prepare(QStringLiteral("SELECT ACOM.* FROM TACOM_COMPENSI ACOM WHERE ACOM.IACOMID = ?"));
      QSqlQuery selRica = Prepare(QStringLiteral(
          "SELECT IRICEID, FRICAALIQUOTADIP, FRICAALIQUOTAAMM FROM TRICA_ALIQRITCONT WHERE IANFID = 56 AND "
          "(ITNOID = ? OR ITNOID IS NULL) ORDER BY IRICEID"));
      QSqlQuery selCogr = Prepare(QStringLiteral(
          "SELECT IRICEID, FCOGRPERCIMPDIP, FCOGRPERCIMPAMM FROM TCOGR_GRIGLIARIT WHERE IANFID = 56 AND ICOTID = ? "
          "AND ITNOID = ? AND ICOMRID IS NULL"));
      QSqlQuery selSet = Prepare(varrSetPos);
      QSqlQuery delVarr =
          Prepare(QStringLiteral("DELETE FROM TVARR_VARRITENUTE WHERE IVARMID = ? AND IREGSID IS NULL"));
      QSqlQuery delEnpv = Prepare(QStringLiteral("DELETE FROM TENPV_VARENPALS WHERE IVARMID = ? AND IREGSID IS NULL"));
      QSqlQuery insVarr = Prepare(QStringLiteral(
          "INSERT INTO TVARR_VARRITENUTE (IVARRID, IVARMID, IRICEID, FVARRIMPONIBILE, FVARRPERCIMPDIP, "
          "FVARRPERCIMPAMM, FVARRIMPONIBILEDIP, FVARRIMPONIBILEAMM, FVARRALIQUOTADIP, FVARRALIQUOTAAMM, FVARRRITDIP, "
          "FVARRRITAMM, FVARRRECUPERO, LVARRIMPFISSATI, FVARRDETRAZIONI, LVARRMINIMALEAPPL) VALUES ((SELECT L_ICNTID "
          "FROM PYSETGETID('TVARR_VARRITENUTE', 1)), ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0)"));
      QSqlQuery updVarm = Prepare(QStringLiteral(
          "UPDATE TVARM_VARIAZIONI SET FVARMTOTALELORDO = ?, FVARMTOTALENETTO = ?, FVARMIMPONIBBASE = ?, "
          "LVARMMODMANUALE = 0 WHERE IVARMID = ?"));

      selVarm.bindValue(0, id);
      Exec(selVarm);
      selVarm.next();
      const int acom = selVarm.value(QStringLiteral("IACOMID")).toInt();
      selVacr.bindValue(0, id);
      Exec(selVacr);
      Currency gross, base;
      while (selVacr.next()) {
        if (selVacr.value(4).toInt() != 0)
          continue;
        gross += Currency::fromVariant(selVacr.value(1));
        if (selVacr.value(3).toInt() == 1)
          base += Currency::fromVariant(selVacr.value(2));
      }
      delVarr.bindValue(0, id);
      Exec(delVarr);
      delEnpv.bindValue(0, id);
      Exec(delEnpv);
      selSet.bindValue(0, id);
      selSet.bindValue(1, id);
      Exec(selSet);
      std::vector<Riga> lines;
      while (selSet.next()) {
        Riga r;
        r.code = selSet.value(6).toInt();
        r.zelmo = selSet.value(7).toInt();
        r.dip = selSet.value(14).toInt();
        r.amm = selSet.value(15).toInt();
        r.sempre = selSet.value(16).toInt();
        r.decr = selSet.value(17).toInt();
        lines.push_back(r);
      }
      selAcom.bindValue(0, acom);
      Exec(selAcom);
      selAcom.next();
      const int tno = selAcom.value(QStringLiteral("ITNOID")).toInt();
      const double maxRate = selAcom.value(QStringLiteral("FACOMALIQUOTAMAX")).toDouble();
      selRica.bindValue(0, tno);
      Exec(selRica);
      QHash<int, std::pair<double, double>> rates;
      while (selRica.next())
        rates.insert(selRica.value(0).toInt(), {selRica.value(1).toDouble(), selRica.value(2).toDouble()});
      selCogr.bindValue(0, kTipo);
      selCogr.bindValue(1, tno);
      Exec(selCogr);
      QHash<int, std::pair<double, double>> grid;
      while (selCogr.next())
        grid.insert(selCogr.value(0).toInt(), {selCogr.value(1).toDouble(), selCogr.value(2).toDouble()});
      // Contributions on the grid's share, IRPEF at the maximum rate on what they leave.
      Currency irpefBase = base, withheld;
      for (Riga &r : lines) {
        const bool social = r.dip == TVCO_DIP_PREVIDENZIALE || r.amm == TVCO_AMM_PREVIDENZIALE;
        if (!social || r.sempre != 1)
          continue;
        if (rates.contains(r.code)) {
          if (r.dip > 0)
            r.rateDip = rates[r.code].first;
          if (r.amm > 0)
            r.rateAmm = rates[r.code].second;
        }
        if (grid.contains(r.code)) {
          r.percDip = grid[r.code].first;
          r.percAmm = grid[r.code].second;
          r.base = base;
          r.taxDip = TMevCalcola::CalcPercentuale(2, r.percDip, base);
          r.taxAmm = TMevCalcola::CalcPercentuale(2, r.percAmm, base);
        }
        r.ritDip = TMevCalcola::CalcPercentuale(2, r.rateDip, r.taxDip);
        r.ritAmm = TMevCalcola::CalcPercentuale(2, r.rateAmm, r.taxAmm);
        if (r.decr == 1)
          irpefBase = TMevCalcola::CalcDifferenzaPositiva(r.ritDip, irpefBase);
        withheld += r.ritDip;
      }
      for (Riga &r : lines)
        if (r.zelmo == RICE_COD_IRPEF_AM) {
          r.rateDip = maxRate;
          r.percDip = grid.value(r.code).first;
          r.base = irpefBase;
          r.taxDip = TMevCalcola::CalcPercentuale(2, r.percDip, irpefBase);
          r.ritDip = TMevCalcola::CalcPercentuale(2, r.rateDip, r.taxDip);
          withheld += r.ritDip;
        }
      for (const Riga &r : lines) {
        bench::Bind(insVarr, {id, r.code, r.base.toString(4), r.percDip, r.percAmm, r.taxDip.toString(4),
                              r.taxAmm.toString(4), r.rateDip, r.rateAmm, r.ritDip.toString(4), r.ritAmm.toString(4)});
        Exec(insVarr);
      }
      updVarm.bindValue(0, gross.toString(4));
      updVarm.bindValue(1, (gross - withheld).toString(4));
      updVarm.bindValue(2, base.toString(4));
      updVarm.bindValue(3, id);
      Exec(updVarm);
      selVarm.finish();
      selVacr.finish();
      selAcom.finish();
      selRica.finish();
      selCogr.finish();
      selSet.finish();
      bench::Commit();
    }
  }
  bench::CountRate(state, "variations/s", kVariazioni);
}

} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  return bench::RunOnDemoSchool(argc, argv, conn,
                                {QStringLiteral("Building the demo database and %1 variations...").arg(kVariazioni),
                                 [] {
                                   TZunCalcolaAnno::CreateForAnno(2025);
                                   creaDati();
                                 },
                                 "variations/module", BM_Modulo, "variations/bare_statements", BM_Bare, 1,
                                 [](const bench::RunTimes &t) {
                                   std::printf("\n%d variations: module %.1f ms, bare statements %.1f ms\n",
                                               kVariazioni, t.ours, t.bare);
                                 },
                                 "module", "bare statements", " (target <= 2)", "variations", kVariazioni});
}
