// Enabling 300 people for 2025 by copying their 2024 payroll records on the
// embedded database (the demo schema): each record has a deductions row with a
// child, a various withholding, a pension-fund membership and twelve monthly
// salary rows of three items. The module (TdmZunAbilitazioni.CreateCompensiAnno
// with the salary data, their help amounts recomputed with the 2025 CCNL
// table) against the same INSERT ... SELECT statements run bare, with the
// checks and the recomputed amounts written as the module does, so that both
// sides store the same rows (compared at the end). Both paths run
// all 300 in one transaction, rolled back afterwards so that every iteration
// starts from the same rows. The ratio (aim <= 3) is printed at the end.
#include "BenchSupport.h"
#include "MevUCalcoliSql.h"
#include "ZqConnection.h"
#include "ZqExceptions.h"
#include "ZqQuery.h"
#include "ZqTransaction.h"
#include "ZunMAbilitazioni.h"
#include "mevCQueryText.h"
#include "zunCCCNL.h"
#include "zunUCalcoliAnno.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <vector>

namespace {

using bench::Exec;
using bench::Prepare;

constexpr int kPersone = 300;
constexpr int kPrimoId = 4000000;

TZqConnection *conn = nullptr;
std::vector<int> g_anaper;
// The item amounts that the recomputation changes or adds, the same for every
// person of the fixture: the bare side writes them without working them out.
struct Importo {
  int month, item;
  QString amount;
  bool nuovo; // an item the copy did not have
};
std::vector<Importo> g_importi;

// One person enabled by the module and rolled back: its amounts against the copied ones.
void leggiImporti() {
  TZqTransaction tr(conn);
  tr.Start();
  TdmZunAbilitazioni dm;
  const int id = dm.CreateCompensiAnno(g_anaper.front(), 1, 56, 0, true);
  auto righe = [](int acomId) {
    QSqlQuery q = Prepare(QStringLiteral("SELECT ASTI.IMESID, ASTR.ICOMRID, ASTR.FASTRIMPORTO FROM TASTR_ANASTIPRIGHE "
                                         "ASTR JOIN TASTI_ANASTIPENDI ASTI ON ASTI.IASTIID = ASTR.IASTIID WHERE "
                                         "ASTI.IACOMID = ?"));
    q.bindValue(0, acomId);
    Exec(q);
    std::map<std::pair<int, int>, QString> out;
    while (q.next())
      out[{q.value(0).toInt(), q.value(1).toInt()}] = q.value(2).toString();
    return out;
  };
  const auto before = righe(dm.IdCompensoAp()), after = righe(id);
  for (const auto &[key, amount] : after) {
    const auto old = before.find(key);
    if (old == before.end() || Currency::fromVariant(old->second) != Currency::fromVariant(amount))
      g_importi.push_back({key.first, key.second, amount, old == before.end()});
  }
  tr.Rollback();
}

// What each side stored for the new year, read once inside its transaction.
QStringList g_storedModule, g_storedBare;

// The new year's salary rows as stored (ids aside, as the generators run on).
QStringList stored() {
  QSqlQuery q = Prepare(QStringLiteral(
      "SELECT ACOM.IANAPERID, ACOM.ICOATID, ASTI.IMESID, ASTI.IASTIORESERVIZIO, ASTR.ICOMRID, ASTR.FASTRIMPORTO "
      "FROM TACOM_COMPENSI ACOM JOIN TASTI_ANASTIPENDI ASTI ON ASTI.IACOMID = ACOM.IACOMID "
      "JOIN TASTR_ANASTIPRIGHE ASTR ON ASTR.IASTIID = ASTI.IASTIID WHERE ACOM.IANFID = 56 "
      "ORDER BY ACOM.IANAPERID, ASTI.IMESID, ASTR.ICOMRID"));
  Exec(q);
  QStringList rows;
  while (q.next()) {
    QStringList row;
    for (int i = 0; i < 6; ++i)
      row << q.value(i).toString();
    rows << row.join(QLatin1Char(';'));
  }
  return rows;
}

void leggiUnaVolta(benchmark::State &state, QStringList &rows) {
  if (!rows.isEmpty())
    return;
  state.PauseTiming();
  rows = stored();
  state.ResumeTiming();
}

void creaDati() {
  TZqTransaction tr(conn);
  tr.Start();
  conn->ExecSql(QStringLiteral("INSERT INTO TCCNT_CCNLTABELLE (ICCNTID, SCCNTDESC, DSTART) VALUES (1000000, "
                               "'Tabella 2025', '2025-01-01')"));
  conn->ExecSql(QStringLiteral("INSERT INTO TCCNA_CCNLCOLONNE (ICCNAID, ICCNTID, ICOMRID, ICCNAANZIANITADA, "
                               "ICCNAANZIANITAA) VALUES (1000100, 1000000, 10001, 0, 99)"));
  conn->ExecSql(QStringLiteral("INSERT INTO TCCNA_CCNLCOLONNE (ICCNAID, ICCNTID, ICOMRID, ICCNAANZIANITADA, "
                               "ICCNAANZIANITAA) VALUES (1000101, 1000000, 10002, 0, 99)"));
  conn->ExecSql(QStringLiteral("INSERT INTO TCCNL_CCNLIMPORTI (ICCNLID, ICCNAID, IQARID, FCCNLIMPORTO) VALUES "
                               "(1000100, 1000100, 3, 24000)"));
  conn->ExecSql(QStringLiteral("INSERT INTO TCCNL_CCNLIMPORTI (ICCNLID, ICCNAID, IQARID, FCCNLIMPORTO) VALUES "
                               "(1000101, 1000101, 3, 6600)"));
  QSqlQuery ana = Prepare(QStringLiteral("INSERT INTO TANA_ANAGRAFICHE (IANAID, SANACOGNOME, SANANOME) VALUES (?, ?, "
                                         "'BENCH')"));
  QSqlQuery cag = Prepare(QStringLiteral("INSERT INTO TANACAG (IANACAGID, IANAID, ICAGID, SANACAGCODE) VALUES (?, ?, "
                                         "3, ?)"));
  QSqlQuery per = Prepare(QStringLiteral("INSERT INTO TANAPER_PERSONALE (IANAPERID, IANACAGID, IDWGID, IANAID) "
                                         "VALUES (?, ?, 1000000, ?)"));
  QSqlQuery acom = Prepare(QStringLiteral("INSERT INTO TACOM_COMPENSI (IACOMID, IANAPERID, IANFID, ISTABID, ICALID, "
                                          "ITNOID, IQARID, IACOMOREPREVISTE, IDCTID, IDWGID) VALUES (?, ?, 55, 1, 1, "
                                          "1, 3, 18, 1, 1000000)"));
  QSqlQuery adet =
      Prepare(QStringLiteral("INSERT INTO TADET_ANADETRAZ (IADETID, IACOMID, IADETFIGLI) VALUES (?, ?, 1)"));
  QSqlQuery adef = Prepare(QStringLiteral("INSERT INTO TADEF_ANADETFIGLI (IADEFID, IADETID, IADEFORDINE, FDEFPERC) "
                                          "VALUES (?, ?, 1, 100)"));
  QSqlQuery anrv = Prepare(QStringLiteral("INSERT INTO TANRV_ANARITVARIE (IANRVID, IACOMID, IRITVID, IANRVORDINE, "
                                          "FANRVIMPORTO) VALUES (?, ?, 1, 1, 15)"));
  QSqlQuery afp = Prepare(QStringLiteral("INSERT INTO TAFP_ADESIONIFONDI (IAFPID, IACOMID) VALUES (?, ?)"));
  QSqlQuery asti = Prepare(QStringLiteral("INSERT INTO TASTI_ANASTIPENDI (IASTIID, IACOMID, IMESID, IASTIANZIANITA, "
                                          "IASTIORESERVIZIO, LASTICATTEDRA, IASTIOREECCEDENTI, LASTIPARTTIME, "
                                          "LASTIMATSCOPNOMINA) VALUES (?, ?, ?, 0, 1080, 0, 0, 0, 0)"));
  QSqlQuery astr = Prepare(QStringLiteral("INSERT INTO TASTR_ANASTIPRIGHE (IASTRID, IASTIID, ICOMRID, FASTRIMPORTO) "
                                          "VALUES (?, ?, ?, ?)"));
  int next = kPrimoId, rowId = 10000000;
  for (int i = 0; i < kPersone; ++i) {
    const int a = next++, c = next++, p = next++, r = next++, d = next++;
    bench::Bind(ana, {a, QStringLiteral("PERSONA%1").arg(i)});
    Exec(ana);
    bench::Bind(cag, {c, a, QString::number(1000 + i).rightJustified(10, QLatin1Char('0'))});
    Exec(cag);
    bench::Bind(per, {p, c, a});
    Exec(per);
    bench::Bind(acom, {r, p});
    Exec(acom);
    bench::Bind(adet, {d, r});
    Exec(adet);
    bench::Bind(adef, {++rowId, d});
    Exec(adef);
    bench::Bind(anrv, {++rowId, r});
    Exec(anrv);
    bench::Bind(afp, {++rowId, r});
    Exec(afp);
    for (int m = 1; m <= 12; ++m) {
      const int s = ++rowId;
      bench::Bind(asti, {s, r, m});
      Exec(asti);
      for (auto [item, amount] : {std::pair{10001, "1900"}, std::pair{10002, "540"}, std::pair{10005, "40"}}) {
        bench::Bind(astr, {++rowId, s, item, QString::fromLatin1(amount)});
        Exec(astr);
      }
    }
    g_anaper.push_back(p);
  }
  // The generators start above the rows made here.
  for (const char *g :
       {"TACOM_COMPENSI", "TADET_ANADETRAZ", "TADEF_ANADETFIGLI", "TANRV_ANARITVARIE", "TAFP_ADESIONIFONDI",
        "TASTI_ANASTIPENDI", "TASTR_ANASTIPRIGHE", "TAAF_ANAASSNUCFAM", "TENPA_DATIENPALS"})
    conn->ExecSql(QStringLiteral("ALTER SEQUENCE %1 RESTART WITH 20000000").arg(QString::fromLatin1(g)));
  tr.Commit();
}

void BM_Modulo(benchmark::State &state) {
  TdmZunAbilitazioni dm;
  for (auto _ : state) {
    TZqTransaction tr(conn);
    tr.Start();
    try {
      for (int p : g_anaper)
        dm.CreateCompensiAnno(p, 1, 56, 0, true);
    } catch (const EZqException &e) {
      bench::Fail(e.message());
    }
    leggiUnaVolta(state, g_storedModule);
    tr.Rollback();
  }
  bench::CountRate(state, "people/s", kPersone);
}

// The same work, bare: a record of the person in the year refused, the
// previous record looked up, a new id, the activity code of the new year, the
// record, its deductions row with the child, the withholdings, funds, family
// unit, ex-ENPALS and salary rows with their amounts, and the amounts that the
// recomputation changes or adds written over the copied ones (g_importi).
void BM_Bare(benchmark::State &state) {
  auto text = [](const char *name, int index = 0, QStringList *order = nullptr) {
    const QStringList all = QueryTextCorrente()->Statements(QString::fromLatin1(name), QStringLiteral("EXECUTE"));
    QStringList names;
    return TZqQuery::Positional(all.value(index), order ? *order : names);
  };
  for (auto _ : state) {
    TZqTransaction tr(conn);
    tr.Start();
    QSqlQuery ap = Prepare(text("QRY_ABL_ACOM_AP"));
    QSqlQuery getid = Prepare(text("QRY_ABL_ACOM_GETID"));
    QSqlQuery adetGet = Prepare(text("QRY_ABL_ADET_GET"));
    QSqlQuery adef = Prepare(text("QRY_ABL_ADEF_INS_AP"));
    QSqlQuery anno = Prepare(text("QRY_ABL_ACOM_ANNO"));
    QSqlQuery coat = Prepare(text("QRY_ABL_ACOM_GET_ICOATID"));
    QSqlQuery aggiorna = Prepare(QStringLiteral(
        "UPDATE TASTR_ANASTIPRIGHE SET FASTRIMPORTO = ? WHERE ICOMRID = ? AND IASTIID = (SELECT IASTIID FROM "
        "TASTI_ANASTIPENDI WHERE IACOMID = ? AND IMESID = ?)"));
    QSqlQuery aggiungi = Prepare(QStringLiteral(
        "INSERT INTO TASTR_ANASTIPRIGHE (IASTRID, IASTIID, ICOMRID, FASTRIMPORTO) SELECT GEN_ID(TASTR_ANASTIPRIGHE, "
        "1), IASTIID, ?, ? FROM TASTI_ANASTIPENDI WHERE IACOMID = ? AND IMESID = ?"));
    for (int p : g_anaper) {
      anno.bindValue(0, p);
      anno.bindValue(1, 56);
      Exec(anno);
      if (anno.next() && anno.value(0).toInt() > 0)
        bench::Fail(QStringLiteral("already enabled"));
      ap.bindValue(0, p);
      ap.bindValue(1, 56);
      Exec(ap);
      const int old = ap.next() ? ap.value(0).toInt() : 0;
      Exec(getid);
      const int id = getid.next() ? getid.value(0).toInt() : 0;
      const QString n = QString::number(id);
      coat.bindValue(0, 56);
      coat.bindValue(1, old);
      Exec(coat);
      const QString coatText =
          coat.next() && !coat.value(0).isNull() ? coat.value(0).toString() : QStringLiteral("null");
      auto copia = [&](const char *name, const QStringList &markers, int index = 0) {
        // The previous record, and the new year where a copy maps a figure onto it.
        QStringList order;
        QSqlQuery q = Prepare(TMevSql::FormatMarkers(text(name, index, &order), markers));
        for (int i = 0; i < order.size(); ++i)
          q.bindValue(i, order[i] == QLatin1String("IANFID") ? QVariant(56) : QVariant(old));
        Exec(q);
      };
      copia("QRY_ABL_ACOM_INS_AP", {n, QStringLiteral("56"), coatText});
      copia("QRY_ABL_ADET_INS_AP", {n});
      adetGet.bindValue(0, id);
      adetGet.bindValue(1, old);
      Exec(adetGet);
      if (adetGet.next()) {
        adef.bindValue(0, adetGet.value(0));
        adef.bindValue(1, adetGet.value(1));
        Exec(adef);
      }
      for (const char *name :
           {"QRY_ABL_ANRV_INS_AP", "QRY_ABL_AFP_INS_AP", "QRY_ABL_AAF_INS_AP", "QRY_ABL_ENPA_INS_AP"})
        copia(name, {n});
      copia("QRY_ABL_ASTI_INS_AP", {n}, 0);
      copia("QRY_ABL_ASTI_INS_AP", {n}, 1);
      for (const Importo &x : g_importi) {
        QSqlQuery &q = x.nuovo ? aggiungi : aggiorna;
        bench::Bind(q, x.nuovo ? std::initializer_list<QVariant>{x.item, x.amount, id, x.month}
                               : std::initializer_list<QVariant>{x.amount, x.item, id, x.month});
        Exec(q);
      }
    }
    leggiUnaVolta(state, g_storedBare);
    tr.Rollback();
  }
  bench::CountRate(state, "people/s", kPersone);
}

} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  return bench::RunOnDemoSchool(
      argc, argv, conn,
      {QStringLiteral("Building the demo database and %1 people...").arg(kPersone),
       [] {
         TZunCalcolaAnno::CreateForAnno(2025);
         CCNLCorrente->SetTabellaScelta(0);
         creaDati();
         leggiImporti();
       },
       "enabling/module", BM_Modulo, "enabling/bare_statements", BM_Bare, 1,
       [](const bench::RunTimes &t) {
         std::printf("\n%d people: module %.1f ms, bare statements %.1f ms\n", kPersone, t.ours, t.bare);
       },
       "module", "bare statements", " (aim <= 3)", nullptr, 0,
       [](const bench::RunTimes &) {
         // Both sides must have stored the same rows.
         bench::FailUnlessSameRows(g_storedModule, g_storedBare);
         std::printf("stored rows: the same %lld on both sides\n", static_cast<long long>(g_storedModule.size()));
       }});
}
