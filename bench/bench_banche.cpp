// The bank master list, one list per bank branch and payment mode, over 2,000
// registrations of March paid at 40 branches: the report module prepares the
// lists and builds every list's people with their bank data and net pay, as
// the report reaches each list; against one bare joined SELECT of the same
// people with the same data in the same run. With the payment date written the
// bare side also writes it: the same UPDATE of the same 2,000 registrations,
// prepared once, in one transaction. Both sides are timed in process CPU time
// (the embedded engine's threads included) beside the wall clock, which moves
// with whatever else runs on the machine. The ratios are printed.
// The bare side reads what the lists print (the people, their registry code,
// position, birth data and bank coordinates, and the variations' figures the
// nets come from) and leaves out what only the report needs: the checks before
// the lists (a liquidation registered, nobody without a branch, the stored
// payment date), the list rows (one per branch and payment mode) with their
// bank texts, the sharing of the people among the lists, the nets summed per
// person and project, and the texts built from the bank data.
#include "BenchSupport.h"
#include "ZqConnection.h"
#include "ZqCurrency.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqQuery.h"
#include "ZqRptFR.h"
#include "ZqTransaction.h"
#include "ZunUUtil.h"
#include "zunCContesto.h"
#include "zunMRptRiepiloghi.h"

#include <QApplication>
#include <QDate>
#include <QList>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kRegistrazioni = 2000;
constexpr int kSportelli = 40;
constexpr int kFis = 101;

TZqConnection *conn = nullptr;
TdmzunRptRiepiloghi *modulo = nullptr;
bool conData = false; // the office's way: a payment date written on every registration listed

const QDate kDataPagamento(2025, 3, 27);

void exec(QSqlQuery &q) {
  if (!q.exec())
    bench::Fail(q.lastError().text());
}

// How many registrations of the month carry the payment date: a side that
// claims to write the dates is checked.
int datate() {
  QSqlQuery q(conn->Db());
  q.prepare(QStringLiteral("SELECT COUNT(*) FROM TREGS_REGISTROSTIP WHERE IANFID = 56 AND IMESID = 3 AND "
                           "ICOTID = ? AND DREGSPAGAMENTO = ?"));
  q.addBindValue(kFis);
  q.addBindValue(kDataPagamento);
  exec(q);
  return q.next() ? q.value(0).toInt() : 0;
}

// Every payment date of the month cleared before a side that writes them.
void cancellaDate() {
  TZqTransaction tr;
  tr.Start();
  QSqlQuery q(conn->Db());
  q.prepare(QStringLiteral("UPDATE TREGS_REGISTROSTIP SET DREGSPAGAMENTO = NULL WHERE IANFID = 56 AND IMESID = 3"));
  exec(q);
  tr.Commit();
}

// Two banks, 40 branches, and 2,000 people with a registration of March each:
// every 50th paid in cash without a branch (at the cashier's), the others by
// bank transfer at one of the branches.
void createData() {
  TZqTransaction tr;
  tr.Start();
  QSqlQuery q(conn->Db());
  for (int b = 0; b < 2; ++b) {
    q.prepare(QStringLiteral("INSERT INTO TBAN_BANCHE (IBANID, SBANABI, SBANDESCS) VALUES (?, ?, ?)"));
    q.addBindValue(5000000 + b);
    q.addBindValue(QStringLiteral("0%1").arg(7000 + b));
    q.addBindValue(QStringLiteral("Banca %1").arg(b));
    exec(q);
  }
  for (int s = 0; s < kSportelli; ++s) {
    q.prepare(QStringLiteral("INSERT INTO TSPR_SPORTELLICAB (ISPRID, IBANID, SSPRCAB, SSPRDESCS) VALUES (?, ?, ?, ?)"));
    q.addBindValue(5000100 + s);
    q.addBindValue(5000000 + s % 2);
    q.addBindValue(QStringLiteral("%1").arg(10000 + s));
    q.addBindValue(QStringLiteral("Sportello %1").arg(s));
    exec(q);
  }
  q.prepare(QStringLiteral("INSERT INTO TMPG_MODPAGAM (IMPGID, SMPGDESCS, SMPGDESCL, LMPGPAG, LMPGRISC) "
                           "VALUES (1, 'CON', 'Contanti', 1, 0)"));
  exec(q);
  for (int i = 0; i < kRegistrazioni; ++i) {
    const int ana = 6000000 + i * 8, cag = ana + 1, per = ana + 2, acom = ana + 3, reg = ana + 4, varm = ana + 5,
              vacr = ana + 6;
    q.prepare(QStringLiteral("INSERT INTO TANA_ANAGRAFICHE (IANAID, SANACOGNOME, SANANOME, SANACODFISCALE) "
                             "VALUES (?, ?, ?, ?)"));
    q.addBindValue(ana);
    q.addBindValue(QStringLiteral("COGNOME%1").arg(i, 4, 10, QLatin1Char('0')));
    q.addBindValue(QStringLiteral("NOME%1").arg(i % 97));
    q.addBindValue(QStringLiteral("RSSMRA80A01H501Z"));
    exec(q);
    q.prepare(QStringLiteral("INSERT INTO TANACAG (IANACAGID, IANAID, ICAGID, SANACAGCODE) VALUES (?, ?, 3, ?)"));
    q.addBindValue(cag);
    q.addBindValue(ana);
    q.addBindValue(QStringLiteral("%1").arg(i + 1, 10, 10, QLatin1Char('0')));
    exec(q);
    q.prepare(QStringLiteral("INSERT INTO TANAPER_PERSONALE (IANAPERID, IANACAGID, IDWGID, IANAID) "
                             "VALUES (?, ?, 1000000, ?)"));
    q.addBindValue(per);
    q.addBindValue(cag);
    q.addBindValue(ana);
    exec(q);
    const bool cash = i % 50 == 0;
    q.prepare(QStringLiteral("INSERT INTO TACOM_COMPENSI (IACOMID, IANAPERID, IANFID, IDWGID, ISTABID, IMPGID, ISPRID, "
                             "SACOMSTATO, SACOMCININT, SACOMCIN, SACOMNUMCC, LACOMBANESTERA) "
                             "VALUES (?, ?, 56, 1000000, 1, ?, ?, 'IT', '60', 'X', ?, 0)"));
    q.addBindValue(acom);
    q.addBindValue(per);
    q.addBindValue(cash ? 1 : 3);
    q.addBindValue(cash ? QVariant() : QVariant(5000100 + i % kSportelli));
    q.addBindValue(QStringLiteral("%1").arg(i, 12, 10, QLatin1Char('0')));
    exec(q);
    q.prepare(QStringLiteral("INSERT INTO TREGS_REGISTROSTIP (IREGSID, IDWGID, IACOMID, IANFID, IMESID, ICOTID, "
                             "IREGSGRUPPO, FREGSTOTALELORDO, FREGSTOTALENETTO, FREGSTOTACCONTI) "
                             "VALUES (?, 1000000, ?, 56, 3, ?, 1, 1000, 700, 0)"));
    q.addBindValue(reg);
    q.addBindValue(acom);
    q.addBindValue(kFis);
    exec(q);
    q.prepare(QStringLiteral("INSERT INTO TVARM_VARIAZIONI (IVARMID, IACOMID, IANFID, IMESID, ICOTID, "
                             "FVARMTOTALELORDO, FVARMTOTALENETTO, IREGSID, IVPROID) "
                             "VALUES (?, ?, 56, 3, ?, 1000, 700, ?, 1000202)"));
    q.addBindValue(varm);
    q.addBindValue(acom);
    q.addBindValue(kFis);
    q.addBindValue(reg);
    exec(q);
    q.prepare(
        QStringLiteral("INSERT INTO TVACR_VARCOMPRIGHE (IVACRID, IVARMID, ICOMRID, IVACRUSERCODE, FVACRLORDO, "
                       "FVACRIMPONIBILE, LVACRASSOGGETTATO, LVACRACCONTO) VALUES (?, ?, 1, 1, 1000, 1000, 1, 0)"));
    q.addBindValue(vacr);
    q.addBindValue(varm);
    exec(q);
  }
  tr.Commit();
}

// The module's lists: every list built as the report reaches it.
void BM_Elenco(benchmark::State &state) {
  int people = 0;
  for (auto _ : state) {
    people = 0;
    modulo->xfrdBancheMasterBeforeSelectForm(*modulo->xfrdBancheMaster, nullptr);
    TZqClientDataSet &m = *modulo->cdsBancheMaster;
    for (m.First(); !m.Eof(); m.Next())
      people += modulo->cdsDipendenti->RecordCount();
    m.Close();
  }
  if (people != kRegistrazioni)
    bench::Fail(QStringLiteral("Elenco: %1 persone invece di %2").arg(people).arg(kRegistrazioni));
}

// The same lists with the payment date written, as the office prints them.
void BM_ElencoConData(benchmark::State &state) {
  cancellaDate();
  conData = true;
  BM_Elenco(state);
  conData = false;
  if (const int n = datate(); n != kRegistrazioni)
    bench::Fail(QStringLiteral("Elenco con data: %1 date scritte invece di %2").arg(n).arg(kRegistrazioni));
}

// The same people with everything their lists print, in one joined SELECT:
// registry code, position and qualification, birth data, payment mode and
// bank coordinates, and the accessory pay's figures the nets come from (the
// variation's net, its rows' gross split into pay and advances), summed per
// registration as the rows arrive. With `scrivi` the payment date of each
// registration read is then written, one prepared UPDATE executed per
// registration in one transaction.
void bare(benchmark::State &state, bool scrivi) {
  int people = 0;
  QList<int> regs;
  regs.reserve(kRegistrazioni);
  for (auto _ : state) {
    people = 0;
    regs.clear();
    QSqlQuery q(conn->Db());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral(
        "SELECT REGS.IREGSID, ACOM.IACOMID, ANACAG.SANACAGCODE, ANA.SANACOGNOME, ANA.SANANOME, TNO.STNOSDESC, "
        "QAR.SQARSDESC, ANA.SANACODFISCALE, ANA.DANANASCITA, COM.SCOMDESC, STA.SSTADESC, ACOM.IMPGID, "
        "ACOM.LACOMBANESTERA, ACOM.SACOMIBAN, ACOM.SACOMSTATO, ACOM.SACOMCININT, ACOM.SACOMCIN, ACOM.SACOMNUMCC, "
        "BAN.SBANABI, BAN.SBANDESCS, SPR.SSPRCAB, SPR.SSPRDESCS, MPG.SMPGDESCL, VARM.IVARMID, VARM.FVARMTOTALENETTO, "
        "VACR.FVACRLORDO, VACR.LVACRACCONTO "
        "FROM TREGS_REGISTROSTIP REGS JOIN TACOM_COMPENSI ACOM ON ACOM.IACOMID = REGS.IACOMID "
        "JOIN TANAPER_PERSONALE ANAPER ON ANAPER.IANAPERID = ACOM.IANAPERID "
        "JOIN TANACAG ANACAG ON ANACAG.IANACAGID = ANAPER.IANACAGID "
        "JOIN TANA_ANAGRAFICHE ANA ON ANA.IANAID = ANAPER.IANAID "
        "LEFT JOIN TTNO_POSGIURIDICHE TNO ON TNO.ITNOID = ACOM.ITNOID "
        "LEFT JOIN TQAR_QUALIFICHE QAR ON QAR.IQARID = ACOM.IQARID "
        "LEFT JOIN TSRPC SRPC ON SRPC.ISRPCID = ANA.ISRPCID_NAS "
        "LEFT JOIN TCOM_COMUNI COM ON COM.ICOMID = SRPC.ICOMID "
        "LEFT JOIN TSTA_STATI STA ON STA.ISTAID = SRPC.ISTAID "
        "LEFT JOIN TSPR_SPORTELLICAB SPR ON SPR.ISPRID = COALESCE(ACOM.ISPRID, 1000000) "
        "LEFT JOIN TBAN_BANCHE BAN ON BAN.IBANID = SPR.IBANID "
        "LEFT JOIN TMPG_MODPAGAM MPG ON MPG.IMPGID = ACOM.IMPGID "
        "LEFT JOIN TVARM_VARIAZIONI VARM ON VARM.IREGSID = REGS.IREGSID "
        "LEFT JOIN TVACR_VARCOMPRIGHE VACR ON VACR.IVARMID = VARM.IVARMID "
        "WHERE REGS.IANFID = ? AND REGS.IMESID = ? AND REGS.ICOTID = ? AND REGS.IDWGID = ? AND REGS.IREGSGRUPPO = ? "
        "ORDER BY SPR.IBANID, SPR.ISPRID, ACOM.IMPGID, ANA.SANACOGNOME, ANA.SANANOME, REGS.IREGSID, VARM.IVARMID"));
    q.addBindValue(56);
    q.addBindValue(3);
    q.addBindValue(kFis);
    q.addBindValue(1000000);
    q.addBindValue(1);
    exec(q);
    int reg = 0, varm = 0;
    Currency lordo, netto, acconti;
    while (q.next()) {
      if (const int r = q.value(0).toInt(); r != reg) {
        benchmark::DoNotOptimize(netto - acconti);
        lordo = netto = acconti = Currency();
        reg = r;
        varm = 0;
        regs << r;
        ++people;
      }
      if (const int v = q.value(23).toInt(); v != varm) {
        netto += Currency::fromVariant(q.value(24));
        varm = v;
      }
      (q.value(26).toInt() == 1 ? acconti : lordo) += Currency::fromVariant(q.value(25));
    }
    benchmark::DoNotOptimize(lordo);
    if (!scrivi)
      continue;
    TZqTransaction tr;
    tr.Start();
    QSqlQuery u(conn->Db());
    u.prepare(QStringLiteral("UPDATE TREGS_REGISTROSTIP SET DREGSPAGAMENTO = ? WHERE IREGSID = ?"));
    for (int id : regs) {
      u.bindValue(0, kDataPagamento);
      u.bindValue(1, id);
      exec(u);
    }
    tr.Commit();
  }
  if (people != kRegistrazioni)
    bench::Fail(QStringLiteral("SELECT: %1 persone invece di %2").arg(people).arg(kRegistrazioni));
}

void BM_Bare(benchmark::State &state) {
  bare(state, false);
}

void BM_BareConData(benchmark::State &state) {
  cancellaDate();
  bare(state, true);
  if (const int n = datate(); n != kRegistrazioni)
    bench::Fail(QStringLiteral("SELECT con data: %1 date scritte invece di %2").arg(n).arg(kRegistrazioni));
}

} // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  const QString path = bench::DatabasePath(QStringLiteral("bench.fdb"));
  const QString manifest = QStringLiteral(PAVENO_DB_MANIFEST);
  TZqConnection connection;
  TdmzunRptRiepiloghi module;
  try {
    std::fprintf(stderr, "Building the demo database and %d registrations at %d branches...\n", kRegistrazioni,
                 kSportelli);
    bench::OpenDemoSchool(path, manifest, connection);
    conn = &connection;
    AnnoFinanziarioCorrente->Load(56);
    createData();
  } catch (const EZqException &e) {
    bench::Fail(e.message());
  }
  modulo = &module;
  module.ChiediElenchiBanche = [](TZqClientDataSet &p) {
    p.FieldByName(QStringLiteral("ICOTFONDAMENTALE"))->SetAsInteger(3);
    p.FieldByName(QStringLiteral("ICOTID"))->SetAsInteger(kFis);
    p.FieldByName(QStringLiteral("IMESID"))->SetAsInteger(3);
    p.FieldByName(QStringLiteral("IREGSGRUPPO"))->SetAsInteger(1);
    p.FieldByName(QStringLiteral("Aggregazione"))->SetAsInteger(0);
    p.FieldByName(QStringLiteral("PER_PROGETTO"))->SetAsBoolean(false);
    if (conData)
      p.FieldByName(QStringLiteral("Data_Pagamento"))->SetAsDate(kDataPagamento);
    return true; // without a payment date nothing is written
  };
  const auto registra = [](const char *name, void (*fn)(benchmark::State &)) {
    benchmark::RegisterBenchmark(name, fn)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime();
  };
  registra("banche/elenco_aggregazione_0", BM_Elenco);
  registra("banche/elenco_aggregazione_0_con_data", BM_ElencoConData);
  registra("banche/bare_select", BM_Bare);
  registra("banche/bare_select_con_data", BM_BareConData);
  bench::TimeCollector reporter;
  bench::Run(reporter);
  const auto riga = [&](const char *what, const char *ours, const char *bare) {
    const double o = reporter.ms[ours], b = reporter.ms[bare], oc = reporter.cpuMs[ours], bc = reporter.cpuMs[bare];
    std::printf("%s: master list %.1f ms (CPU %.1f ms), bare %.1f ms (CPU %.1f ms); ratio %.2f, CPU ratio %.2f\n", what,
                o, oc, b, bc, b > 0 ? o / b : 0.0, bc > 0 ? oc / bc : 0.0);
  };
  std::printf("\n%d registrations at %d branches\n", kRegistrazioni, kSportelli);
  riga("without the payment date", "banche/elenco_aggregazione_0", "banche/bare_select");
  riga("with the payment date written", "banche/elenco_aggregazione_0_con_data", "banche/bare_select_con_data");
  modulo = nullptr;
  qqoZqGlobConn = nullptr;
  conn = nullptr;
  connection.Close();
  return 0;
}
