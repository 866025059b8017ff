// The withholding summary by employee of one liquidation: March of 2,000 people
// computed and registered by the pay modules (the basic pay and a FIS
// variation each), people paid on 40 bank branches, an adjustment on one in
// ten of the basic-pay registrations. Our path builds every line's employees
// with their per-employee figures (taxable, charge, adjustment, region and
// municipality) through the summaries' statements; the bare minimum reads the
// same data in the same run: one joined SELECT of the register's lines (its
// view with the adjustments' lines) with every column the listing shows, and
// the registrations' exemption items, read row by row. Before the runs both
// sides' employee lines are compared: a pair that differs would time two
// different jobs. Prints the ratio.
#include "BenchDialoghi.h"
#include "BenchPaghe.h"
#include "BenchSupport.h"
#include "ZqConnection.h"
#include "ZqCurrency.h"
#include "ZqDataSet.h"
#include "ZqDatabaseBuilder.h"
#include "ZqExceptions.h"
#include "ZqTransaction.h"
#include "zunUCalcoliAnno.h"
#include "zunURptRiepiloghi.h"

#include <QApplication>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

namespace {

// 2,000 people; PAVENO_BENCH_PERSONE gives fewer for a quick look.
int kPersone = 2000;
constexpr int kSportelli = 40;
constexpr int kBase = 5000000; // first id of every row made here
TZqConnection *conn = nullptr;
int g_righe = 0;

// The people, paid on 40 bank branches and living in three municipalities of
// the 21 regions, with March's basic pay and a FIS variation registered by the
// pay modules; a year-end adjustment on one in ten of the basic-pay registrations.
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
  tr.Commit();
  const bench::PayPeople people{kPersone, kBase, 3, 3, 1};
  bench::InsertPayPeople(
      *conn, people,
      QStringLiteral("UPDATE TACOM_COMPENSI SET IREPAID = 1 + MOD(:I, 21), ISPRID = %1 + MOD(:I, %2) "
                     "WHERE IACOMID = :ID; INSERT INTO TABT_INDIRIZZI (IABTID, IANAID, ILOCID, "
                     "ISRPCID) VALUES (:ID, :ID, 2, 1 + MOD(:I, 3)); ")
          .arg(kBase)
          .arg(kSportelli));
  bench::RegisterPay(*conn, people);
  TZqTransaction cong(conn);
  cong.Start();
  conn->ExecSql(QStringLiteral("INSERT INTO TCONG_CONGUAGLIO (ICONGID, IREGSID, IACOMID, IMESID, FCONGUAGLIO, "
                               "FCONGUAGLIOADDCOM, FCONGUAGLIOADDREG) SELECT REGS.IACOMID + 900, REGS.IREGSID, "
                               "REGS.IACOMID, 3, 12.5, 1, 2 FROM TREGS_REGISTROSTIP REGS WHERE REGS.IANFID = 56 "
                               "AND REGS.IMESID = 3 AND REGS.ICOTID = %1 AND MOD((REGS.IACOMID - %2) / 1000, 10) = 0")
                    .arg(bench::kCotStipendio)
                    .arg(kBase));
  cong.Commit();
  TZqDatabaseBuilder::RefreshIndexStatistics(*conn);
}

// An employee's line as both sides give it: withholding type, payroll record,
// taxables and charges of both sides.
QString riga(int rice, int acom, Currency impDip, Currency impAmm, Currency dip, Currency amm) {
  return QStringLiteral("%1 %2 %3 %4 %5 %6")
      .arg(rice)
      .arg(acom)
      .arg(impDip.toString(2), impAmm.toString(2), dip.toString(2), amm.toString(2));
}

TzunRiepParametri parametri() {
  TzunRiepParametri p;
  p.anfId = 56;
  p.mese = 3;
  p.cotId = bench::kCotStipendio;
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
int leggiBare(QStringList *righe) {
  int rows = 0;
  {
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
                "JOIN VVARR_REGISTRO_CONG VARR ON VARR.IREGSID = REGS.IREGSID "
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
                .arg(bench::kCotStipendio)))
      bench::Fail(q.lastError().text());
    while (q.next()) {
      for (int i = 0; i < 37; ++i)
        benchmark::DoNotOptimize(q.value(i));
      if (righe) {
        // The listing's figures: a tax line (IRPEF and its surcharges) shows the
        // charge net of the deductions and, on the employer's side, the
        // registration's adjustment of its type and the charge with it.
        const int rice = q.value(0).toInt();
        Currency impAmm = Currency::fromVariant(q.value(21)), dip = Currency::fromVariant(q.value(17)),
                 amm = Currency::fromVariant(q.value(22));
        if (q.value(15).toInt() == 3) {
          dip = std::max(dip - Currency::fromVariant(q.value(18)), Currency());
          impAmm = rice >= 7 && rice <= 10 ? Currency::fromVariant(q.value(21 + rice)) : Currency();
          amm = dip + impAmm;
        }
        *righe << riga(rice, q.value(3).toInt(), Currency::fromVariant(q.value(16)), impAmm, dip, amm);
      }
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
                .arg(bench::kCotStipendio)))
      bench::Fail(e.lastError().text());
    while (e.next())
      for (int i = 0; i < 4; ++i)
        benchmark::DoNotOptimize(e.value(i));
  }
  return rows;
}

void BM_Bare(benchmark::State &state) {
  int rows = 0;
  for (auto _ : state)
    rows = leggiBare(nullptr);
  state.counters["rows"] = rows;
}

// ---- both sides list the same employees with the same figures

QStringList righeModulo() {
  TzunRiepiloghiLiq r;
  if (!r.Inizia(TzunRiepiloghiLiq::kRitenute, parametri()))
    bench::Fail(QStringLiteral("Nessuna liquidazione"));
  r.xqcRiepilogoGenerale->First();
  QStringList out;
  TZqClientDataSet &t = *r.cdsRigheRitenute;
  const auto c = [&t](const char *f) { return t.FieldByName(QString::fromLatin1(f))->AsCurrency(); };
  for (t.First(); !t.Eof(); t.Next())
    if (t.FieldByName(QStringLiteral("TIPORIGA"))->AsInteger() == 2)
      out << riga(t.FieldByName(QStringLiteral("IRICEID"))->AsInteger(),
                  t.FieldByName(QStringLiteral("IACOMID"))->AsInteger(), c("ImponibileDip"), c("ImponibileAmm"),
                  c("Carico_Dipendente"), c("Carico_Amministrazione"));
  return out;
}

// Each side's employee lines once, sorted: the same lines with the same
// figures, IRAP, INPDAP and IRPEF among them, or the program stops.
void confronta() {
  QStringList ours = righeModulo(), bare;
  leggiBare(&bare);
  ours.sort();
  bare.sort();
  bench::FailUnlessSameRows(ours, bare);
  for (const char *tipo : {"1 ", "2 ", "7 "})
    if (ours.filter(QRegularExpression(u'^' + QString::fromLatin1(tipo))).isEmpty())
      bench::Fail(QStringLiteral("Il riepilogo non ha righe della ritenuta %1").arg(QString::fromLatin1(tipo)));
  std::fprintf(stderr, "%d employee lines, the same on both sides\n", int(ours.size()));
}

} // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  bench::DialoghiBatch dialoghi;
  if (const int n = qEnvironmentVariableIntValue("PAVENO_BENCH_PERSONE"); n > 0)
    kPersone = n;
  benchmark::Initialize(&argc, argv);
  const QString path = bench::DatabasePath(QStringLiteral("bench.fdb"));
  TZqConnection connection;
  try {
    std::fprintf(stderr, "Building the demo database and registering March for %d people...\n", kPersone);
    bench::OpenDemoSchool(path, QStringLiteral(PAVENO_DB_MANIFEST), connection);
    conn = &connection;
    TZunCalcolaAnno::CreateForAnno(2025);
    creaDati();
    confronta();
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
  std::printf("\n%d registrations, %d listing rows: summary %.1f ms, bare SELECT %.1f ms\n", kPersone, g_righe, ours,
              bare);
  std::printf("ratio (summary / bare SELECT): %.2f\n", bare > 0 ? ours / bare : 0.0);
  qqoZqGlobConn = nullptr;
  conn = nullptr;
  connection.Close();
  return 0;
}
