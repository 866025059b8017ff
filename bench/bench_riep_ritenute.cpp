// The withholding summary by employee of one liquidation: 2,000 registrations
// of basic pay, people paid on 40 bank branches, five withholding lines each
// (IRAP, INPDAP, IRPEF and two surcharges), an adjustment on one in ten. Our
// path builds every line's employees with their per-employee figures (taxable,
// charge, adjustment, region and municipality) through the summaries'
// statements; the bare minimum reads the same data in the same run: one joined
// SELECT of the same lines with every column the listing shows, and the
// registrations' exemption items, read row by row. Prints the ratio.
#include "BenchSupport.h"
#include "ZqConnection.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqTransaction.h"
#include "zunUCalcoliAnno.h"
#include "zunURptRiepiloghi.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kRegistrazioni = 2000;
constexpr int kSportelli = 40;
constexpr int kBase = 5000000; // first id of every row made here
constexpr int kCot = 5200001;
TZqConnection *conn = nullptr;
int g_righe = 0;

void creaDati() {
  TZqTransaction tr(conn);
  tr.Start();
  conn->ExecSql(QStringLiteral("INSERT INTO TBAN_BANCHE (IBANID, SBANABI, SBANDESCS, DSTART) "
                               "VALUES (%1, '01005', 'Banca di prova', '2000-01-01')")
                    .arg(kBase));
  conn->ExecSql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
                               "INSERT INTO TSPR_SPORTELLICAB (ISPRID, IBANID, SSPRCAB, SSPRDESCS, DSTART) "
                               "VALUES (%2 + :I, %2, LPAD(:I, 5, '0'), 'Sportello ' || :I, '2000-01-01'); "
                               "I = I + 1; END END")
                    .arg(kSportelli)
                    .arg(kBase));
  conn->ExecSql(QStringLiteral("INSERT INTO TCOT_TIPOCOMP (ICOTID, SCOTLDESC, SCOTSDESC, ICOSID, ICOTFONDAMENTALE, "
                               "IANFID) VALUES (%1, 'Stipendi di prova', 'Prova', 10001, 1, 56)")
                    .arg(kCot));
  // People, their payroll records (region and branch by turns), addresses, registrations and lines.
  conn->ExecSql(
      QStringLiteral(
          "EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE ID INTEGER; DECLARE R INTEGER; BEGIN "
          "WHILE (I < %1) DO BEGIN ID = %2 + :I * 10; R = %3 + :I; "
          "INSERT INTO TANA_ANAGRAFICHE (IANAID, SANACOGNOME, SANANOME, SANACODFISCALE) "
          "VALUES (:ID, 'COGNOME' || LPAD(:I, 5, '0'), 'NOME' || MOD(:I, 97), 'RSSMRA80A01H501' || MOD(:I, 10)); "
          "INSERT INTO TANACAG (IANACAGID, IANAID, ICAGID, SANACAGCODE, DSTART) "
          "VALUES (:ID, :ID, 3, LPAD(:I + 1, 10, '0'), '2024-09-01'); "
          "INSERT INTO TANAPER_PERSONALE (IANAPERID, IANACAGID, IDWGID, IANAID) VALUES (:ID, :ID, 1000000, :ID); "
          "INSERT INTO TACOM_COMPENSI (IACOMID, IANAPERID, IANFID, IDWGID, ISTABID, IREPAID, ISPRID, IMPGID) "
          "VALUES (:ID, :ID, 56, 1000000, 1, 1 + MOD(:I, 21), %6 + MOD(:I, %4), 3); "
          "INSERT INTO TABT_INDIRIZZI (IABTID, IANAID, ILOCID, ISRPCID) VALUES (:ID, :ID, 2, 1 + MOD(:I, 3)); "
          "INSERT INTO TREGS_REGISTROSTIP (IREGSID, IDWGID, IACOMID, IANFID, IMESID, ICOTID, IVPROID, IREGSGRUPPO, "
          "LREGSCALCOLATA, LREGSLIQDAALTRI, FREGSTOTALELORDO, FREGSTOTALENETTO) "
          "VALUES (:R, 1000000, :ID, 56, 3, %5, 1000200, 1, 1, 0, 2000, 1500); "
          "INSERT INTO TVARR_VARRITENUTE (IVARRID, IREGSID, IRICEID, FVARRIMPONIBILEDIP, FVARRIMPONIBILEAMM, "
          "FVARRRITDIP, FVARRRITAMM, FVARRALIQUOTADIP, FVARRALIQUOTAAMM) VALUES (:ID + 1, :R, 1, 0, 2000, 0, 170, 0, "
          "8.5); "
          "INSERT INTO TVARR_VARRITENUTE (IVARRID, IREGSID, IRICEID, FVARRIMPONIBILEDIP, FVARRIMPONIBILEAMM, "
          "FVARRRITDIP, FVARRRITAMM, FVARRALIQUOTADIP, FVARRALIQUOTAAMM) "
          "VALUES (:ID + 2, :R, 2, 2000, 2000, 176, 484, 8.8, 24.2); "
          "INSERT INTO TVARR_VARRITENUTE (IVARRID, IREGSID, IRICEID, FVARRIMPONIBILEDIP, FVARRRITDIP, "
          "FVARRDETRAZIONI, FVARRALIQUOTADIP) VALUES (:ID + 3, :R, 7, 1824, 419.52, 100, 23); "
          "INSERT INTO TVARR_VARRITENUTE (IVARRID, IREGSID, IRICEID, FVARRIMPONIBILEDIP, FVARRRITDIP, "
          "FVARRALIQUOTADIP) VALUES (:ID + 4, :R, 8, 1824, 14.59, 0.8); "
          "INSERT INTO TVARR_VARRITENUTE (IVARRID, IREGSID, IRICEID, FVARRIMPONIBILEDIP, FVARRRITDIP, "
          "FVARRALIQUOTADIP) VALUES (:ID + 5, :R, 10, 1824, 25.72, 1.41); "
          "IF (MOD(:I, 10) = 0) THEN INSERT INTO TCONG_CONGUAGLIO (ICONGID, IREGSID, IACOMID, IMESID, FCONGUAGLIO, "
          "FCONGUAGLIOADDCOM, FCONGUAGLIOADDREG) VALUES (:ID + 6, :R, :ID, 3, 12.5, 1, 2); "
          "I = I + 1; END END")
          .arg(kRegistrazioni)
          .arg(kBase + 100000)
          .arg(kBase + 50000)
          .arg(kSportelli)
          .arg(kCot)
          .arg(kBase));
  tr.Commit();
}

TzunRiepParametri parametri() {
  TzunRiepParametri p;
  p.anfId = 56;
  p.mese = 3;
  p.cotId = kCot;
  p.fondamentale = 1;
  p.gruppo = 1;
  p.dwgId = 1000000;
  return p;
}

void BM_Riepilogo(benchmark::State &state) {
  TzunRiepiloghiLiq r;
  for (auto _ : state) {
    if (!r.Inizia(TzunRiepiloghiLiq::kRitenute, parametri()))
      bench::Fail(QStringLiteral("Nessuna liquidazione"));
    // The report reaching the one project's page builds every line with its employees.
    r.xqcRiepilogoGenerale->First();
    g_righe = r.cdsRigheRitenute->RecordCount();
  }
  state.counters["rows"] = g_righe;
}

// The same reads in plain statements: the lines with their employees, adjustment,
// region, municipality and INPS weeks in one joined SELECT, and the exemption
// items of the registrations, read column by column; every row reached by its
// registration's key alone, the engine's fastest plan. It leaves out what our path
// does besides reading: the general lines and the IRPEF taxable (sums of these
// rows, which a bare program would add up as it reads), the projects of the
// liquidation (one row), the exemption arithmetic and the listing's datasets.
void BM_Bare(benchmark::State &state) {
  int rows = 0;
  for (auto _ : state) {
    QSqlQuery q(conn->Db());
    q.setForwardOnly(true);
    if (!q.exec(
            QStringLiteral(
                "SELECT VARR.IRICEID, RICE.SRICELDESC, RICE.SRICESDESC, ACOM.IACOMID, ANA.IANAID, ANACAG.SANACAGCODE, "
                "ANA.SANACOGNOME, ANA.SANANOME, ANA.SANACODFISCALE, ACOM.LACOMBANESTERA, TNO.ITNOZELMOCODE, "
                "TNO.STNOSDESC, QAR.IQARZELMOCODE, QAR.SQARSDESC, REGS.IREGSID, RICE.ITVCOIDDIP, "
                "VARR.FVARRIMPONIBILEDIP, VARR.FVARRRITDIP, VARR.FVARRDETRAZIONI, VARR.FVARRALIQUOTADIP, "
                "VARR.FVARRPERCIMPDIP, VARR.FVARRIMPONIBILEAMM, VARR.FVARRRITAMM, VARR.FVARRALIQUOTAAMM, "
                "VARR.FVARRPERCIMPAMM, VAIN.IVAINSETTIMANE, VAIN.IVAINGIORNI, VAIN.FVAINORE, CONG.FCONGUAGLIO, "
                "CONG.FCONGUAGLIOADDCOM, CONG.FCONGUAGLIOADDPRO, CONG.FCONGUAGLIOADDREG, REPA.IREPAID, "
                "REPA.IREPACODICE, REPA.SREPADESCRIZIONE, SRPC.SSRPCCODCATA, COM.SCOMDESC "
                "FROM TREGS_REGISTROSTIP REGS "
                "JOIN TVARR_VARRITENUTE VARR ON VARR.IREGSID = REGS.IREGSID AND VARR.ICOMRID + 0 IS NULL "
                "JOIN TRICE_RITCONTRERA RICE ON RICE.IRICEID = VARR.IRICEID "
                "JOIN TACOM_COMPENSI ACOM ON ACOM.IACOMID = REGS.IACOMID "
                "JOIN TANAPER_PERSONALE ANAPER ON ANAPER.IANAPERID = ACOM.IANAPERID "
                "JOIN TANACAG ANACAG ON ANACAG.IANACAGID = ANAPER.IANACAGID "
                "JOIN TANA_ANAGRAFICHE ANA ON ANA.IANAID = ANACAG.IANAID "
                "LEFT JOIN TTNO_POSGIURIDICHE TNO ON TNO.ITNOID = ACOM.ITNOID "
                "LEFT JOIN TQAR_QUALIFICHE QAR ON QAR.IQARID = ACOM.IQARID "
                "LEFT JOIN TVAIN_VARINPS VAIN ON VAIN.IREGSID = REGS.IREGSID AND VAIN.IRICEID + 0 = VARR.IRICEID "
                "LEFT JOIN TCONG_CONGUAGLIO CONG ON CONG.IREGSID = REGS.IREGSID AND CONG.IVARMID + 0 IS NULL "
                "LEFT JOIN TREPA_REGPROVAUTON REPA ON REPA.IREPAID = ACOM.IREPAID "
                "LEFT JOIN TABT_INDIRIZZI ABT ON ABT.IANAID = ANA.IANAID AND ABT.ILOCID = 2 "
                "LEFT JOIN TSRPC SRPC ON SRPC.ISRPCID = ABT.ISRPCID "
                "LEFT JOIN TCOM_COMUNI COM ON COM.ICOMID = SRPC.ICOMID "
                "WHERE REGS.IANFID = 56 AND REGS.IMESID = 3 AND REGS.ICOTID = %1 AND REGS.IDWGID = 1000000 "
                "AND REGS.IREGSGRUPPO = 1 "
                "ORDER BY RICE.IRICEORDINE, ANA.SANACOGNOME, ANA.SANANOME")
                .arg(kCot)))
      bench::Fail(q.lastError().text());
    rows = 0;
    while (q.next()) {
      for (int i = 0; i < 37; ++i)
        benchmark::DoNotOptimize(q.value(i));
      ++rows;
    }
    QSqlQuery e(conn->Db());
    e.setForwardOnly(true);
    if (!e.exec(
            QStringLiteral("SELECT VACR.IREGSID, VACR.ICOMRID, VACR.FVACRLORDO, VACR.FVACRPERCESONEROIVS "
                           "FROM TREGS_REGISTROSTIP REGS "
                           "JOIN TVACR_VARCOMPRIGHE VACR ON VACR.IREGSID = REGS.IREGSID AND VACR.IVARMID + 0 IS NULL "
                           "AND VACR.ICOMRID + 0 IN (10074, 10075, 10077) "
                           "WHERE REGS.IANFID = 56 AND REGS.IMESID = 3 AND REGS.ICOTID = %1 "
                           "AND REGS.IDWGID = 1000000 AND REGS.IREGSGRUPPO = 1")
                .arg(kCot)))
      bench::Fail(e.lastError().text());
    while (e.next())
      for (int i = 0; i < 4; ++i)
        benchmark::DoNotOptimize(e.value(i));
  }
  state.counters["rows"] = rows;
}

} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  const QString path = bench::DatabasePath(QStringLiteral("bench.fdb"));
  TZqConnection connection;
  try {
    std::fprintf(stderr, "Building the demo database and %d registrations...\n", kRegistrazioni);
    bench::OpenDemoSchool(path, QStringLiteral(PAVENO_DB_MANIFEST), connection);
    conn = &connection;
    TZunCalcolaAnno::CreateForAnno(2025);
    creaDati();
  } catch (const EZqException &e) {
    bench::Fail(e.message());
  }
  benchmark::RegisterBenchmark("withholdings_by_employee/summary", BM_Riepilogo)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(3);
  benchmark::RegisterBenchmark("withholdings_by_employee/bare_select", BM_Bare)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(3);
  bench::TimeCollector reporter;
  bench::Run(reporter);
  const double ours = reporter.ms["withholdings_by_employee/summary"];
  const double bare = reporter.ms["withholdings_by_employee/bare_select"];
  std::printf("\n%d registrations, %d listing rows: summary %.1f ms, bare SELECT %.1f ms\n", kRegistrazioni, g_righe,
              ours, bare);
  std::printf("ratio (summary / bare SELECT): %.2f\n", bare > 0 ? ours / bare : 0.0);
  qqoZqGlobConn = nullptr;
  conn = nullptr;
  connection.Close();
  return 0;
}
