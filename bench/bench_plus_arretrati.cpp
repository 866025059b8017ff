// "Calcola tutti" of the arrears of 2025 for 300 synthetic teachers with the
// twelve months of the year registered (2,000.00 of salary a month under the
// old table, one service period each), after a renewal of 26,400.00 a year:
// every person recomputed row by row by the basic-pay engine and the grid and
// totals cached, against bare prepared statements doing the same reads (the
// payroll record, the registrations with their received amounts, each row's
// periods, their absences, its items and their withholding lines) and the
// same writes (both cached rows deleted and inserted again, one transaction
// per person) with the due salary worked out on plain values. The named texts
// and the agreement rows are loaded once on both sides. The ratio (aim: at
// most 3) is printed at the end, of wall-clock and of CPU time.
#include "BenchSupport.h"
#include "MevUCalcoliSql.h"
#include "ZqConnection.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqTransaction.h"
#include "ZunUUtil.h"
#include "zunCContesto.h"
#include "zunMPlusCalcola.h"
#include "zunRPlusVape.h"
#include "zunUPlusArrCalc.h"
#include "zunUPlusUtil.h"

#include <QApplication>
#include <QBuffer>
#include <QDataStream>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace {

using bench::Exec;
using bench::Prepare;

constexpr int kPersone = 300;
constexpr int kPrimo = 3000000; // ids of the synthetic people, their records and links
constexpr int kRinnovo = 1000000;

TZqConnection *conn = nullptr;

struct Persona {
  int acom, ana, anaper;
};
std::vector<Persona> g_persone;

void creaDati() {
  TZqTransaction tr(conn);
  tr.Start();
  conn->ExecSql(QStringLiteral("INSERT INTO TCCNT_CCNLTABELLE (ICCNTID, SCCNTDESC, DSTART) VALUES (%1, 'Rinnovo', "
                               "'2025-01-01')")
                    .arg(kRinnovo));
  conn->ExecSql(QStringLiteral("INSERT INTO TCCNA_CCNLCOLONNE (ICCNAID, ICCNTID, ICOMRID, ICCNAANZIANITADA, "
                               "ICCNAANZIANITAA) VALUES (%1, %1, 10001, 0, 99)")
                    .arg(kRinnovo));
  conn->ExecSql(QStringLiteral("INSERT INTO TCCNL_CCNLIMPORTI (ICCNLID, ICCNAID, IQARID, FCCNLIMPORTO, ICOMRID, "
                               "ICCNTID) VALUES (%1, %1, 3, 26400, 10001, %1)")
                    .arg(kRinnovo));
  QSqlQuery ana = Prepare(QStringLiteral("INSERT INTO TANA_ANAGRAFICHE (IANAID, SANACOGNOME, SANANOME, ISEXID) "
                                         "VALUES (?, ?, 'PROVA', 1)"));
  QSqlQuery cag = Prepare(QStringLiteral("INSERT INTO TANACAG (IANACAGID, IANAID, ICAGID, SANACAGCODE, DSTART) "
                                         "VALUES (?, ?, 3, ?, '2024-09-01')"));
  QSqlQuery per = Prepare(QStringLiteral("INSERT INTO TANAPER_PERSONALE (IANAPERID, IANACAGID, IDWGID, ITNOID, "
                                         "IQARID, IANAID) VALUES (?, ?, 1000000, 1, 3, ?)"));
  QSqlQuery acom = Prepare(QStringLiteral(
      "INSERT INTO TACOM_COMPENSI (IACOMID, IANAPERID, IANFID, ISTABID, ICALID, ITNOID, IQARID, IACOMOREPREVISTE, "
      "IREPAID, IACOMTABIRPEFREG, IDCTID, IDWGID, IACOMRIRPID) VALUES (?, ?, 56, 1, 1, 1, 3, 18, 6, 1, 1, 1000000, "
      "2)"));
  QSqlQuery regs = Prepare(QStringLiteral(
      "INSERT INTO TREGS_REGISTROSTIP (IREGSID, IDWGID, IACOMID, IANFID, IMESID, ICOTID, IQARID, ITNOID, "
      "IREGSRIRPID, IREGSGIORNI, IREGSGIORNITFR, IREGSANZIANITA, IREGSORESERVIZIO, DREGSDAL, DREGSAL, "
      "LREGSCHIUSURA, LREGSPARTTIME, IREGSGRUPPO, FREGSTOTALELORDO) VALUES (?, 1000000, ?, 56, ?, 10001, 3, 1, 1, "
      "30, 30, 21, 1080, ?, ?, 0, 0, 1, 2000)"));
  QSqlQuery vape = Prepare(QStringLiteral(
      "INSERT INTO TVAPE_PERIODIVAR (IVAPEID, IREGSID, IQARID, DVAPEDAL, DVAPEAL, IVAPEGIORNI, IVAPEORESERVIZIO, "
      "IVAPEOREPREVISTE, LVAPECATTEDRA, IVAPEOREECCEDENTI, IVAPEOREECCNC, LVAPEPARTTIME) VALUES (?, ?, 3, ?, ?, 30, "
      "1080, 18, 1, 0, 0, 0)"));
  QSqlQuery vacr = Prepare(QStringLiteral(
      "INSERT INTO TVACR_VARCOMPRIGHE (IVACRID, IREGSID, ICOMRID, IVACRUSERCODE, FVACRLORDO, FVACRLORDOINTERO, "
      "LVACRASSOGGETTATO) VALUES (?, ?, 10001, 1, 2000, 2000, 1)"));
  int row = 6000000;
  for (int i = 0; i < kPersone; ++i) {
    const int id = kPrimo + i;
    bench::Bind(ana, {id, QStringLiteral("DOCENTE %1").arg(i, 3, 10, QLatin1Char('0'))});
    Exec(ana);
    bench::Bind(cag, {id, id, QStringLiteral("B%1").arg(i, 9, 10, QLatin1Char('0'))});
    Exec(cag);
    bench::Bind(per, {id, id, id});
    Exec(per);
    bench::Bind(acom, {id, id});
    Exec(acom);
    for (int month = 1; month <= 12; ++month) {
      const QDate dal(2025, month, 1);
      const QDate al = dal.addMonths(1).addDays(-1);
      const int reg = ++row;
      bench::Bind(regs, {reg, id, month, dal, al});
      Exec(regs);
      bench::Bind(vape, {++row, reg, dal, al});
      Exec(vape);
      bench::Bind(vacr, {++row, reg});
      Exec(vacr);
    }
    g_persone.push_back({id, id, id});
  }
  tr.Commit();
}

// The list "Calcola tutti" walks: the persons paid in the year.
std::vector<Persona> elenco() {
  TZqClientDataSet list;
  TZqQuery q;
  TMevSql::Load(q, QStringLiteral("QRY_PLUS_ARR_ELE"), QString(), {QString()});
  q.SetParam(QStringLiteral("IDWGID"), 1000000);
  q.SetParam(QStringLiteral("IANFID"), 56);
  q.OpenInto(list);
  std::vector<Persona> out;
  for (list.First(); !list.Eof(); list.Next())
    if (list.FieldByName(QStringLiteral("IACOMID"))->AsInteger() >= kPrimo)
      out.push_back({list.FieldByName(QStringLiteral("IACOMID"))->AsInteger(),
                     list.FieldByName(QStringLiteral("IANAID"))->AsInteger(),
                     list.FieldByName(QStringLiteral("IANAPERID"))->AsInteger()});
  return out;
}

void BM_CalcolaTutti(benchmark::State &state) {
  for (auto _ : state) {
    const std::vector<Persona> persone = elenco();
    if (int(persone.size()) != kPersone)
      bench::Fail(QStringLiteral("list of %1 persons").arg(persone.size()));
    // The reference tables read once for the run, as "Calcola tutti" reads them.
    TzunPlusArrCalcolo::Lotto lotto;
    TzunPlusArrCalcolo calc;
    calc.SetAnno(2025);
    calc.SetPeriodo(2025, 1);
    for (const Persona &p : persone) {
      calc.SetPersona({p.acom, p.ana, p.anaper, QStringLiteral("DOCENTE")});
      calc.Ricalcola();
    }
    // Every person owes 200.00 a month.
    if (TzunPlusArrCalcolo::Somma(calc.Griglia(), QStringLiteral("STIPENDIO_DIFF")).toString(2) !=
        QStringLiteral("2400.00"))
      bench::Fail(QStringLiteral("unexpected arrears"));
  }
  bench::CountRate(state, "people/s", kPersone);
}

void BM_Bare(benchmark::State &state) {
  // The agreement row is read once, as the program keeps its agreement rows.
  QSqlQuery ccnl = Prepare(QStringLiteral("SELECT FCCNLIMPORTO FROM TCCNL_CCNLIMPORTI WHERE ICCNTID = ? AND IQARID = "
                                          "3 AND ICOMRID = 10001"));
  ccnl.bindValue(0, kRinnovo);
  Exec(ccnl);
  const Currency annuo = ccnl.next() ? Currency::fromVariant(ccnl.value(0)) : Currency();
  for (auto _ : state) {
    const std::vector<Persona> persone = elenco();
    for (const Persona &p : persone) {
      bench::Begin();
      // Prepared in the person's transaction, as the driver binds a statement to it.
      QSqlQuery selRegs = Prepare(QStringLiteral(
          "SELECT REGS.IREGSID, REGS.IMESID, REGS.IREGSGIORNI, REGS.IQARID, (SELECT SUM(VACR.FVACRLORDO) FROM "
          "TVACR_VARCOMPRIGHE VACR WHERE VACR.IREGSID = REGS.IREGSID AND VACR.ICOMRID IN (10001, 10049, 10053, 10055, "
          "10071)) AS STIPENDIO_A FROM TREGS_REGISTROSTIP REGS WHERE REGS.IACOMID = ? AND REGS.IANFID = 56 ORDER BY "
          "REGS.IMESID"));
      QSqlQuery selVape = Prepare(QStringLiteral("SELECT VAPE.* FROM TVAPE_PERIODIVAR VAPE WHERE VAPE.IREGSID = ?"));
      QSqlQuery selVacr =
          Prepare(QStringLiteral("SELECT VACR.* FROM TVACR_VARCOMPRIGHE VACR WHERE VACR.IREGSID = ? ORDER BY IVACRID"));
      QSqlQuery selAcom = Prepare(QStringLiteral("SELECT ACOM.* FROM TACOM_COMPENSI ACOM WHERE ACOM.IACOMID = ?"));
      QSqlQuery selVard = Prepare(QStringLiteral("SELECT VARD.* FROM TVARD_RIDUZIONIVAR VARD JOIN TVAPE_PERIODIVAR "
                                                 "VAPE ON VAPE.IVAPEID = VARD.IVAPEID WHERE VAPE.IREGSID = ?"));
      QSqlQuery selVarr =
          Prepare(QStringLiteral("SELECT VARR.* FROM TVARR_VARRITENUTE VARR WHERE VARR.IREGSID = ? ORDER BY IVARRID"));
      selAcom.bindValue(0, p.acom);
      Exec(selAcom);
      if (!selAcom.next())
        bench::Fail(QStringLiteral("payroll record"));
      QSqlQuery delBlob = Prepare(QStringLiteral(
          "DELETE FROM TANABLOB_DATIPERSONA WHERE IANAID = ? AND IYAPPID = 29 AND SANABLOBCONTESTO = ?"));
      QSqlQuery insBlob = Prepare(QStringLiteral(
          "INSERT INTO TANABLOB_DATIPERSONA (IANABLOBID, IANAID, IYAPPID, SANABLOBCONTESTO, BANABLOB) VALUES ((SELECT "
          "L_ICNTID FROM PYSETGETID('TANABLOB_DATIPERSONA', 1)), ?, 29, ?, ?)"));
      selRegs.bindValue(0, p.acom);
      Exec(selRegs);
      QByteArray grid;
      Currency totale;
      {
        QDataStream out(&grid, QIODevice::WriteOnly);
        while (selRegs.next()) {
          const int reg = selRegs.value(0).toInt();
          int giorni = 0;
          selVape.bindValue(0, reg);
          Exec(selVape);
          while (selVape.next())
            giorni += selVape.value(QStringLiteral("IVAPEGIORNI")).toInt();
          for (QSqlQuery *rows : {&selVard, &selVacr, &selVarr}) {
            rows->bindValue(0, reg);
            Exec(*rows);
            while (rows->next()) {
            }
          }
          const Currency avuto = Currency::fromVariant(selRegs.value(4));
          const Currency dovuto = annuo.mulDiv(giorni, 360, 2);
          const Currency diff = dovuto > avuto ? dovuto - avuto : Currency();
          totale += diff;
          out << selRegs.value(1).toInt() << selRegs.value(2).toInt() << avuto.toString(4) << dovuto.toString(4)
              << diff.toString(4);
        }
      }
      QByteArray totals;
      {
        QDataStream out(&totals, QIODevice::WriteOnly);
        out << totale.toString(4) << QStringLiteral("0") << QStringLiteral("0") << false;
      }
      for (const auto &[kind, blob] : {std::pair{QStringLiteral("ARR56"), &grid}, {QStringLiteral("ART56"), &totals}}) {
        delBlob.bindValue(0, p.ana);
        delBlob.bindValue(1, kind);
        Exec(delBlob);
        insBlob.bindValue(0, p.ana);
        insBlob.bindValue(1, kind);
        insBlob.bindValue(2, *blob);
        Exec(insBlob);
      }
      if (totale.toString(2) != QStringLiteral("2400.00"))
        bench::Fail(QStringLiteral("unexpected bare arrears ") + totale.toString(2));
      bench::Commit();
    }
  }
  bench::CountRate(state, "people/s", kPersone);
}

} // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  zqSetMessageHandler([](const TZqMessageRequest &) { return IDOK; });
  TZqConnection connection;
  conn = &connection;
  std::unique_ptr<TdmZunPlusCalcola> module;
  bench::PrepareDemoSchool(
      connection, QStringLiteral("bench_plus_arretrati.fdb"),
      QStringLiteral("Building the demo database, %1 teachers and their twelve months...").arg(kPersone), [&] {
        AnnoFinanziarioCorrente->Load(56);
        TZunUtil::CreateCalcolaAnno(2025);
        module = std::make_unique<TdmZunPlusCalcola>();
        creaDati();
      });
  bench::RegisterPair("arretrati/calcola_tutti", BM_CalcolaTutti, "arretrati/bare", BM_Bare, 1);
  bench::TimeCollector reporter;
  bench::Run(reporter);
  const double ours = reporter.ms["arretrati/calcola_tutti"], bare = reporter.ms["arretrati/bare"];
  std::printf("\n%d teachers x 12 months: Calcola tutti %.1f ms, bare statements %.1f ms\n", kPersone, ours, bare);
  bench::PrintRatio("Calcola tutti", "bare", ours, bare, "");
  // The CPU time moves less than the wall-clock time on a machine shared with other work.
  const double oursCpu = reporter.cpuMs["arretrati/calcola_tutti"], bareCpu = reporter.cpuMs["arretrati/bare"];
  std::printf("CPU time: Calcola tutti %.1f ms, bare statements %.1f ms, ratio %.2f\n", oursCpu, bareCpu,
              bareCpu > 0 ? oursCpu / bareCpu : 0.0);
  TfrZunPlusVape::Release();
  module.reset();
  TZunUtil::FreeCalcolaAnno();
  return 0;
}
