// The DM10 draft ("Brogliaccio DM/10") of March for a school of 300 people:
// 200 tenured (teachers and ATA, no INPS line) and 100 fixed-term, annual
// (position 2) and temporary substitutes (position 8), one in four of them
// part time. Every person's basic pay is computed from the month's salary
// data and registered, and a two-item FIS variation of accessory pay computed
// and registered, by the pay modules as the payslip run calls them: the
// register holds what it holds in the office, no withholding line is written
// by hand.
//
// Our path is the report module building the draft as its selection step
// does once the wizard is answered: the employee lines of the month, each
// given its code, days or hours and company number, and the summary by
// company number and DM10 code. The bare minimum reads the same registered
// rows with one plain joined SELECT and writes the same records into plain
// structures: the employee lines in the draft's order and the summary rows.
// Before the runs both sides' records are compared: a pair that differs would
// time two different jobs. Prints the ratio.
#include "BenchDialoghi.h"
#include "BenchPaghe.h"
#include "BenchSupport.h"
#include "ZqConnection.h"
#include "ZqCurrency.h"
#include "ZqDataSet.h"
#include "ZqDatabaseBuilder.h"
#include "zunMRptDm10.h"
#include "zunUCalcoliAnno.h"

#include <QApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

namespace {

constexpr int kPersone = 300;
constexpr int kBase = 8000000; // first id of every row made here
constexpr int kMese = 3;
const char *const kMatricola = "1234567890";
const char *const kMatricolaAcc = "5550001112";

TZqConnection *conn = nullptr;
std::unique_ptr<TdmZunRptDm10> g_dm;
int g_righe = 0;

// ---- our path

void costruisci(TdmZunRptDm10 &dm) {
  dm.CreaParametri();
  TZqClientDataSet &p = *dm.cdsParametri;
  if (p.State() == TZqDataSetState::Browse)
    p.Edit();
  p.FieldByName(QStringLiteral("IMESID"))->SetAsInteger(kMese);
  p.FieldByName(QStringLiteral("Mese"))->SetAsString(QStringLiteral("Marzo"));
  p.FieldByName(QStringLiteral("MatricolaINPS"))->SetAsString(QString::fromLatin1(kMatricola));
  p.FieldByName(QStringLiteral("MatricolaINPSAcc"))->SetAsString(QString::fromLatin1(kMatricolaAcc));
  p.Post();
  if (!dm.Costruisci())
    bench::Fail(QStringLiteral("Brogliaccio DM/10: niente da stampare"));
}

// The module is the program's one instance, as the report tree keeps it; each
// run builds the draft anew from its parameters.
void BM_Dm10(benchmark::State &state) {
  for (auto _ : state) {
    costruisci(*g_dm);
    g_righe = g_dm->cdsDipendenti->RecordCount();
  }
  state.counters["rows"] = g_righe;
}

// ---- the bare side

struct Dipendente {
  int acom = 0;
  QString cognome, nome, codice;
  int giorni = 0;
  Currency ore;
  QString sesso;
  int rice = 0;
  Currency imponibili, contributi;
  QString tipo, matricola;
  int fondamentale = 0;
};

struct Voce {
  QString matricola;
  int id = 0;
  QString codice;
  int dipendenti = 0, giorni = 0;
  Currency retribuzioni, somme;
};

struct Bozza {
  std::vector<Dipendente> dipendenti;
  std::vector<Voce> voci;
};

const char *const kCodici[] = {"Tempo pieno", "Tempo parziale", "MA00", "FE00", "FZ00"};

// One joined SELECT of the registered INPS lines of the month, the figures
// taken as they come; the records written as the draft writes them: the code,
// hours rounded half to even for part-time lines, the company number by the
// kind of pay, the summary of each company number and code, each person
// counted once per pair; the lines sorted as the draft shows them.
Bozza bozzaBare() {
  QSqlQuery q(conn->Db());
  q.setForwardOnly(true);
  if (!q.prepare(QStringLiteral(
          "SELECT ACOM.IACOMID, ANA.SANACOGNOME, ANA.SANANOME, VAIN.IVAINGIORNI, VAIN.FVAINORE, "
          "COALESCE(ANA.ISEXID, ACOM.ISEXID), VARR.IRICEID, VARR.FVARRIMPONIBILEDIP, VARR.FVARRIMPONIBILEAMM, "
          "VARR.FVARRRITDIP, VARR.FVARRRITAMM, COT.ICOTFONDAMENTALE "
          "FROM TREGS_REGISTROSTIP REGS "
          "JOIN VVARR_REGISTRO VARR ON VARR.IREGSID = REGS.IREGSID "
          "JOIN TCOT_TIPOCOMP COT ON COT.ICOTID = REGS.ICOTID "
          "JOIN TACOM_COMPENSI ACOM ON ACOM.IACOMID = REGS.IACOMID "
          "JOIN TANAPER_PERSONALE ANAPER ON ANAPER.IANAPERID = ACOM.IANAPERID "
          "JOIN TANACAG ANACAG ON ANACAG.IANACAGID = ANAPER.IANACAGID "
          "JOIN TANA_ANAGRAFICHE ANA ON ANA.IANAID = ANACAG.IANAID "
          "LEFT JOIN TVAIN_VARINPS VAIN ON VAIN.IREGSID = REGS.IREGSID AND VAIN.IRICEID = VARR.IRICEID "
          "WHERE REGS.IANFID = ? AND REGS.IMESID = ? AND REGS.IDWGID = ? AND VARR.IRICEID IN (3, 13) "
          "AND (COALESCE(VARR.FVARRRITDIP, 0) <> 0 OR COALESCE(VARR.FVARRRITAMM, 0) <> 0) "
          "AND COALESCE(REGS.ITNOID, ACOM.ITNOID, 0) NOT IN (11, 10, 14, 15) "
          "ORDER BY ANA.SANACOGNOME, ANA.SANANOME, REGS.IREGSID, VARR.IVARRID")))
    bench::Fail(q.lastError().text());
  bench::Bind(q, {56, kMese, 1000000});
  bench::Exec(q);

  Bozza b;
  const QString matricole[] = {QString::fromLatin1(kMatricola), QString::fromLatin1(kMatricolaAcc)};
  const int nMatricole = matricole[0] == matricole[1] ? 1 : 2;
  for (int m = 0; m < nMatricole; ++m)
    for (int c = 0; c < 5; ++c)
      b.voci.push_back({matricole[m], c + 1, QString::fromLatin1(kCodici[c]), 0, 0, Currency(), Currency()});
  std::set<std::tuple<int, int, int>> contati; // (company number, person, code)
  // Counts the person under the pair the first time; true then.
  const auto conta = [&b, &contati](int m, int acom, int code) {
    if (!contati.emplace(m, acom, code).second)
      return false;
    ++b.voci[m * 5 + code - 1].dipendenti;
    return true;
  };
  while (q.next()) {
    Dipendente d;
    d.acom = q.value(0).toInt();
    d.cognome = q.value(1).toString();
    d.nome = q.value(2).toString();
    d.giorni = q.value(3).toInt();
    d.ore = Currency::fromVariant(q.value(4));
    const int sesso = q.value(5).toInt();
    d.sesso = sesso == 2 ? QStringLiteral("F") : sesso == 1 ? QStringLiteral("M") : QString();
    d.rice = q.value(6).toInt();
    d.imponibili = std::max(Currency::fromVariant(q.value(7)), Currency::fromVariant(q.value(8)));
    d.contributi = Currency::fromVariant(q.value(9)) + Currency::fromVariant(q.value(10));
    d.fondamentale = q.value(11).toInt();
    d.tipo = d.fondamentale == 1   ? QStringLiteral("Compensi fondamentali")
             : d.fondamentale == 2 ? QStringLiteral("Compensi ai collaboratori")
             : d.fondamentale == 3 ? QStringLiteral("Compensi accessori")
                                   : QString();
    const int kind = d.rice == 3 ? 1 : 2;
    if (kind == 2)
      d.giorni = int(d.ore.rounded(0, RoundMode::HalfToEven).raw() / Currency::Scale);
    d.codice = QString::fromLatin1(kCodici[kind - 1]);
    const int m = d.fondamentale == 3 ? nMatricole - 1 : 0;
    d.matricola = matricole[m];
    conta(m, d.acom, kind);
    Voce &v = b.voci[m * 5 + kind - 1];
    v.giorni += d.giorni;
    v.retribuzioni += d.imponibili;
    v.somme += d.contributi;
    const int head = d.sesso == QStringLiteral("F") ? 4 : 3;
    if (conta(m, d.acom, head))
      ++b.voci[m * 5 + 4].dipendenti;
    b.dipendenti.push_back(std::move(d));
  }
  std::stable_sort(b.dipendenti.begin(), b.dipendenti.end(), [](const Dipendente &x, const Dipendente &y) {
    return std::tie(x.matricola, x.rice, x.cognome, x.nome) < std::tie(y.matricola, y.rice, y.cognome, y.nome);
  });
  return b;
}

void BM_Bare(benchmark::State &state) {
  int righe = 0;
  for (auto _ : state) {
    Bozza b = bozzaBare();
    righe = int(b.dipendenti.size());
    benchmark::DoNotOptimize(b);
  }
  state.counters["rows"] = righe;
}

// ---- both sides write the same records

QStringList righeModulo(TdmZunRptDm10 &dm) {
  QStringList out;
  TZqClientDataSet &d = *dm.cdsDipendenti;
  for (d.First(); !d.Eof(); d.Next())
    out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
               .arg(d.FieldByName(QStringLiteral("MatricolaINPS"))->AsString())
               .arg(d.FieldByName(QStringLiteral("IACOMID"))->AsInteger())
               .arg(d.FieldByName(QStringLiteral("Codice"))->AsString())
               .arg(d.FieldByName(QStringLiteral("Giorni"))->AsInteger())
               .arg(d.FieldByName(QStringLiteral("Imponibili"))->AsCurrency().toString(2))
               .arg(d.FieldByName(QStringLiteral("Contributi"))->AsCurrency().toString(2))
               .arg(d.FieldByName(QStringLiteral("Sesso"))->AsString());
  TZqClientDataSet &s = *dm.cdsDM10;
  s.SetMasterSource(nullptr, QString(), QString());
  for (s.First(); !s.Eof(); s.Next())
    out << QStringLiteral("%1 %2 %3 %4 %5 %6")
               .arg(s.FieldByName(QStringLiteral("MatricolaINPS"))->AsString())
               .arg(s.FieldByName(QStringLiteral("Codice"))->AsString())
               .arg(s.FieldByName(QStringLiteral("Num_Dipendenti"))->AsInteger())
               .arg(s.FieldByName(QStringLiteral("Num_giorni"))->AsInteger())
               .arg(s.FieldByName(QStringLiteral("Retribuzioni"))->AsCurrency().toString(2))
               .arg(s.FieldByName(QStringLiteral("Somme_a_Debito"))->AsCurrency().toString(2));
  return out;
}

QStringList righeBare(const Bozza &b) {
  QStringList out;
  for (const Dipendente &d : b.dipendenti)
    out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
               .arg(d.matricola)
               .arg(d.acom)
               .arg(d.codice)
               .arg(d.giorni)
               .arg(d.imponibili.toString(2))
               .arg(d.contributi.toString(2))
               .arg(d.sesso);
  for (const Voce &v : b.voci)
    out << QStringLiteral("%1 %2 %3 %4 %5 %6")
               .arg(v.matricola)
               .arg(v.codice)
               .arg(v.dipendenti)
               .arg(v.giorni)
               .arg(v.retribuzioni.toString(2))
               .arg(v.somme.toString(2));
  return out;
}

// The draft built once by each side: the same lines and the same summary, with
// full-time lines on both company numbers and part-time ones, or the program
// stops.
void confronta() {
  costruisci(*g_dm);
  const QStringList ours = righeModulo(*g_dm);
  const QStringList bare = righeBare(bozzaBare());
  bench::FailUnlessSameRows(ours, bare);
  const int summary = g_dm->cdsDM10->RecordCount();
  std::fprintf(stderr, "%d employee lines; the summary:\n", int(ours.size()) - summary);
  for (qsizetype i = ours.size() - summary; i < ours.size(); ++i)
    std::fprintf(stderr, "  %s\n", ours[i].toUtf8().constData());
  // Full-time lines under both numbers; part-time ones with the basic pay.
  const auto manca = [&ours](const char *number, const char *code) {
    return ours.filter(QString::fromLatin1(number) + u' ').filter(QString::fromLatin1(code)).isEmpty();
  };
  if (manca(kMatricola, " Tempo pieno ") || manca(kMatricolaAcc, " Tempo pieno ") ||
      manca(kMatricola, " Tempo parziale "))
    bench::Fail(QStringLiteral("Il brogliaccio non ha le righe attese"));
}

} // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  bench::DialoghiBatch dialoghi;
  return bench::RunOnDemoSchool(
      argc, argv, conn,
      {QStringLiteral("Building the demo database and registering March for %1 people...").arg(kPersone),
       [] {
         TZunCalcolaAnno::CreateForAnno(2025);
         const bench::PayPeople people{kPersone, kBase, kMese, kMese, 1};
         bench::InsertPayPeople(*conn, people);
         bench::RegisterPay(*conn, people);
         // The office opens the draft with the month in the archive: the start
         // measures the indexes again.
         TZqDatabaseBuilder::RefreshIndexStatistics(*conn);
         g_dm = std::make_unique<TdmZunRptDm10>();
         confronta();
       },
       "dm10/module", BM_Dm10, "dm10/bare_select", BM_Bare, 0,
       [](const bench::RunTimes &t) {
         std::printf("\n%d people, %d employee lines: draft %.1f ms, bare SELECT %.1f ms\n", kPersone, g_righe, t.ours,
                     t.bare);
       },
       "draft", "bare SELECT", " (target <= 2)", nullptr, 0, [](const bench::RunTimes &) { g_dm.reset(); }});
}
