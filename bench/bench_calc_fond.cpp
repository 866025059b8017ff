// Basic pay of one month for 500 synthetic people on the embedded database
// (the demo school, each person with the month's salary data: salary, IIS
// and 10004 at 0, no variation): the basic-pay module's payslip and its
// registration, one transaction per person, against bare prepared statements
// doing the same reads (person, salary data, rates, grid, line set,
// deductions, the school's and the year's tables the payslip consults) and the
// same writes (the earlier registration deleted, the
// register row, its items, its lines and per-item lines, deductions, period
// and INPS rows) with the arithmetic on plain values, one transaction per
// person as well. The ratio (target <= 2) and the people per second are
// printed at the end.
#include "BenchSupport.h"
#include "MevCRitenute.h"
#include "MevUCalcoli.h"
#include "MevUCalcoliSql.h"
#include "ZqConnection.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqTransaction.h"
#include "zunMFondCalcola.h"
#include "zunUCalcoliAnno.h"

#include <QCoreApplication>
#include <QHash>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

using bench::Exec;
using bench::Prepare;

constexpr int kPersone = 500;
constexpr int kPrimoAcom = 3000000;
constexpr int kTipo = 1000101; // basic pay of the benchmark
constexpr int kMese = 3;

TZqConnection *conn = nullptr;
std::vector<int> g_acom;

// A named text of the program as a bare prepared statement, its parameters
// bound by name from a table of values.
struct Lettura {
  QSqlQuery q;
  QStringList names;
};

Lettura letturaNominata(const QString &name, const QString &kind = QString(), const QStringList &markers = {}) {
  Lettura l;
  const QString positional = TZqQuery::Positional(TMevSql::Text(name, kind, markers), l.names);
  l.q = Prepare(positional);
  return l;
}

void leggi(Lettura &l, const QHash<QString, QVariant> &values) {
  for (int k = 0; k < l.names.size(); ++k)
    l.q.bindValue(k, values.value(l.names[k]));
  Exec(l.q);
  while (l.q.next()) {
  }
  l.q.finish();
}

void creaDati() {
  TZqTransaction tr(conn);
  tr.Start();
  conn->ExecSql(QStringLiteral("INSERT INTO TCOT_TIPOCOMP (ICOTID, SCOTLDESC, SCOTSDESC, ICOSID, IANFID) VALUES "
                               "(1000101, 'Stipendio', 'Stipendio', 10001, 56)"));
  // The items the type pays: the salary and the IIS of the salary data.
  for (int item : {10001, 10004})
    conn->ExecSql(QStringLiteral("INSERT INTO TCORM_TIPOCOMPRIGHE (ICORMID, ICOTID, ICOMRID, ICORMORDINE) VALUES "
                                 "(%1, %2, %3, 1)")
                      .arg(990000 + item)
                      .arg(kTipo)
                      .arg(item));
  // The rates of a tenured employee: IRAP, INPDAP, OP/TFR, Fondo Credito.
  conn->ExecSql(QStringLiteral("DELETE FROM TRICA_ALIQRITCONT WHERE IANFID = 56 AND IRICEID IN (1, 2, 5, 6)"));
  int id = 1000000;
  bench::InsertTenuredWithholdings(*conn, id, 1, kTipo);
  QSqlQuery acom = Prepare(QStringLiteral(
      "INSERT INTO TACOM_COMPENSI (IACOMID, IANAPERID, IANFID, ISTABID, ICALID, ITNOID, IQARID, IACOMOREPREVISTE, "
      "IREPAID, IACOMTABIRPEFREG, IDCTID, IDWGID, FACOMALIQUOTAMAX, IACOMNUMPAGHE, IACOMSCAINPDAP) VALUES (?, "
      "1000000, 56, 1, 1, 1, 3, 18, 6, 1, 1, 1000000, 0, 12, 0)"));
  QSqlQuery asti = Prepare(QStringLiteral(
      "INSERT INTO TASTI_ANASTIPENDI (IASTIID, IACOMID, IMESID, IASTIANZIANITA, IASTIORESERVIZIO, LASTICATTEDRA, "
      "IASTIOREECCEDENTI, LASTIPARTTIME, LASTIMATSCOPNOMINA) VALUES (?, ?, ?, 0, 1080, 1, 0, 0, 0)"));
  QSqlQuery astr =
      Prepare(QStringLiteral("INSERT INTO TASTR_ANASTIPRIGHE (IASTRID, IASTIID, ICOMRID, FASTRIMPORTO) VALUES (?, ?, "
                             "?, ?)"));
  int row = 5000000;
  for (int i = 0; i < kPersone; ++i) {
    const int person = kPrimoAcom + i;
    acom.bindValue(0, person);
    Exec(acom);
    asti.bindValue(0, person);
    asti.bindValue(1, person);
    asti.bindValue(2, kMese);
    Exec(asti);
    for (const auto &[item, amount] : {std::pair{10001, 1800 + (i % 9) * 50}, {10004, 0}}) {
      astr.bindValue(0, ++row);
      astr.bindValue(1, person);
      astr.bindValue(2, item);
      astr.bindValue(3, QString::number(amount) + QStringLiteral(".25"));
      Exec(astr);
    }
    g_acom.push_back(person);
  }
  tr.Commit();
}

std::unique_ptr<TZqClientDataSet> riga(int acomId) {
  auto run = bench::RunParameters(acomId, kMese, kTipo);
  run->Post();
  return run;
}

void BM_Modulo(benchmark::State &state) {
  TdmZunFondCalcola module;
  auto params = bench::DataSet(
      {{"BREGSNOTE", TZqFieldType::Memo}, {"IREGSGRUPPO", TZqFieldType::Integer}, {"IVPROID", TZqFieldType::Integer}});
  params->Append();
  params->FieldByName(QStringLiteral("IREGSGRUPPO"))->SetAsInteger(1);
  params->Post();
  for (auto _ : state)
    for (int acomId : g_acom) {
      auto run = riga(acomId);
      TZqTransaction tr(conn);
      tr.Start();
      module.CloseDataSets();
      module.BuildCedolino(*run, *params);
      module.RegistraVariazione(*run, *module.xqcAcom, nullptr, *params);
      module.CloseDataSets();
      tr.Commit();
    }
  bench::CountRate(state, "people/s", kPersone);
}

struct Riga {
  int code = 0, dip = 0, amm = 0, decr = 0;
  Currency taxDip, taxAmm, ritDip, ritAmm;
  double percDip = 0, percAmm = 0, rateDip = 0, rateAmm = 0;
};

// Prepared once per person, as the statements of the payslip are.
std::vector<Lettura> &altre() {
  static std::vector<Lettura> reads;
  if (reads.empty()) {
    reads.push_back(letturaNominata(QStringLiteral("QRY_PACO")));
    reads.push_back(letturaNominata(QStringLiteral("QRY_COT_CNT_SCNT")));
    reads.push_back(letturaNominata(QStringLiteral("QRY_CED_REGS")));
    reads.push_back(letturaNominata(QStringLiteral("QRY_VACR"), QStringLiteral("SELECT")));
    reads.push_back(letturaNominata(QStringLiteral("QRY_RERV_VARM_DEL")));
    reads.push_back(letturaNominata(QStringLiteral("QRY_RERV_CALC")));
    reads.push_back(letturaNominata(QStringLiteral("QRY_VARR_DET_DEL")));
    reads.push_back(letturaNominata(QStringLiteral("QRY_ADEF"), QStringLiteral("SELECT")));
    reads.push_back(letturaNominata(QStringLiteral("QRY_IRPF"), QStringLiteral("SELECT")));
    reads.push_back(letturaNominata(QStringLiteral("QRY_TDLA"), QStringLiteral("SELECT")));
    reads.push_back(letturaNominata(QStringLiteral("QRY_TDCU"), QStringLiteral("SELECT")));
    reads.push_back(letturaNominata(QStringLiteral("QRY_ANAFPC"), QStringLiteral("SELECT")));
    reads.push_back(letturaNominata(QStringLiteral("QRY_RICA_MIN_INPS")));
    reads.push_back(letturaNominata(QStringLiteral("QRY_COMR")));
    reads.push_back(letturaNominata(QStringLiteral("QRY_VARM_CONG"), QStringLiteral("SELECT")));
    reads.push_back(letturaNominata(QStringLiteral("QRY_VAIN"), QStringLiteral("SELECT"),
                                    {QStringLiteral("VAIN.IVARMID=:IVARMID")}));
    reads.push_back(letturaNominata(QStringLiteral("QRY_VAPE_VARD_SUM"), QString(),
                                    {QStringLiteral("IREGSID"), QStringLiteral("5")}));
    Lettura afm;
    afm.q = Prepare(QStringLiteral("SELECT IAFMID FROM TAFM_ASSFAMMASTER WHERE DAFMSTART <= ? AND DAFMEND >= ?"));
    afm.names = {QStringLiteral("DATARIF"), QStringLiteral("DATARIF")};
    reads.push_back(std::move(afm));
  }
  return reads;
}

// The bare path's statements, prepared per person inside its transaction as
// the payslip's are, in the order the payslip prepares them.
struct Istruzioni {
  QSqlQuery selAcom, selVarm, selAsti, selAstr, selRica, selCogr, selSet, selAdet, delRegs, insRegs, getRegs, insVacr,
      insVarr, insAdet, insVape, insVain;
  explicit Istruzioni(const QString &setPos)
      : selAcom(Prepare(QStringLiteral("SELECT ACOM.* FROM TACOM_COMPENSI ACOM WHERE ACOM.IACOMID = ?"))),
        selVarm(Prepare(
            QStringLiteral("SELECT VARM.* FROM TVARM_VARIAZIONI VARM WHERE VARM.IACOMID = ? AND VARM.IANFID = 56 AND "
                           "VARM.IMESID = ? AND VARM.ICOTID = ?"))),
        selAsti(Prepare(
            QStringLiteral("SELECT ASTI.* FROM TASTI_ANASTIPENDI ASTI WHERE ASTI.IACOMID = ? AND ASTI.IMESID = ?"))),
        selAstr(Prepare(QStringLiteral(
            "SELECT ASTR.ICOMRID, ASTR.FASTRIMPORTO, COMR.ICOMRUSERCODE, COMR.LCOMRASSOGGETTATO FROM "
            "TASTR_ANASTIPRIGHE ASTR JOIN TASTI_ANASTIPENDI ASTI ON ASTI.IASTIID = ASTR.IASTIID JOIN "
            "TCOMR_RIGHECOMP COMR ON COMR.ICOMRID = ASTR.ICOMRID WHERE ASTI.IACOMID = ? AND ASTI.IMESID = ? AND "
            "COMR.ICOSID = 10001"))),
        selRica(Prepare(QStringLiteral(
            "SELECT IRICEID, FRICAALIQUOTADIP, FRICAALIQUOTAAMM FROM TRICA_ALIQRITCONT WHERE IANFID = 56 AND "
            "(ITNOID = ? OR ITNOID IS NULL) ORDER BY IRICEID"))),
        selCogr(Prepare(QStringLiteral(
            "SELECT IRICEID, FCOGRPERCIMPDIP, FCOGRPERCIMPAMM FROM TCOGR_GRIGLIARIT WHERE IANFID = 56 AND ICOTID "
            "= ? AND ITNOID = ? AND ICOMRID = ?"))),
        selSet(Prepare(setPos)),
        selAdet(Prepare(QStringLiteral(
            "SELECT ADET.* FROM TADET_ANADETRAZ ADET WHERE ADET.IACOMID = ? AND ADET.IVARMID IS NULL AND "
            "ADET.IREGSID IS NULL"))),
        delRegs(Prepare(QStringLiteral(
            "DELETE FROM TREGS_REGISTROSTIP WHERE IACOMID = ? AND IANFID = 56 AND IMESID = ? AND ICOTID = ?"))),
        insRegs(Prepare(QStringLiteral(
            "INSERT INTO TREGS_REGISTROSTIP (IREGSID, IDWGID, IACOMID, IANFID, IMESID, ICOTID, IQARID, ITNOID, "
            "IREGSRIRPID, FREGSTOTALELORDO, FREGSTOTRITPADIP, FREGSTOTRITPAAMM, FREGSTOTRITERA, "
            "FREGSTOTALENETTO, IREGSGRUPPO, IREGSGIORNI, IREGSGIORNITFR, DREGSDAL, DREGSAL, LREGSCHIUSURA) "
            "VALUES ((SELECT L_ICNTID FROM PYSETGETID('TREGS_REGISTROSTIP', 1)), 1000000, ?, 56, ?, ?, ?, ?, 1, "
            "?, ?, ?, ?, ?, 1, 30, 30, ?, ?, 0)"))),
        getRegs(Prepare(QStringLiteral(
            "SELECT FIRST 1 IREGSID FROM TREGS_REGISTROSTIP WHERE IACOMID = ? AND IANFID = 56 AND IMESID = ? AND "
            "ICOTID = ? ORDER BY IREGSID DESC"))),
        insVacr(Prepare(QStringLiteral(
            "INSERT INTO TVACR_VARCOMPRIGHE (IVACRID, IREGSID, ICOMRID, IVACRUSERCODE, FVACRLORDO, "
            "LVACRASSOGGETTATO) VALUES ((SELECT L_ICNTID FROM PYSETGETID('TVACR_VARCOMPRIGHE', 1)), ?, ?, ?, ?, "
            "?)"))),
        insVarr(Prepare(QStringLiteral(
            "INSERT INTO TVARR_VARRITENUTE (IVARRID, IREGSID, ICOMRID, IRICEID, FVARRPERCIMPDIP, "
            "FVARRPERCIMPAMM, FVARRIMPONIBILEDIP, FVARRIMPONIBILEAMM, FVARRALIQUOTADIP, FVARRALIQUOTAAMM, "
            "FVARRRITDIP, FVARRRITAMM, FVARRDETRAZIONI, LVARRIMPFISSATI) VALUES ((SELECT L_ICNTID FROM "
            "PYSETGETID('TVARR_VARRITENUTE', 1)), ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 1)"))),
        insAdet(Prepare(
            QStringLiteral("INSERT INTO TADET_ANADETRAZ (IADETID, IACOMID, IREGSID) VALUES ((SELECT L_ICNTID FROM "
                           "PYSETGETID('TADET_ANADETRAZ', 1)), ?, ?)"))),
        insVape(Prepare(QStringLiteral(
            "INSERT INTO TVAPE_PERIODIVAR (IVAPEID, IREGSID, IQARID, DVAPEDAL, DVAPEAL, IVAPEGIORNI, "
            "IVAPEORESERVIZIO, IVAPEOREPREVISTE, LVAPECATTEDRA, LVAPEPARTTIME) VALUES ((SELECT L_ICNTID FROM "
            "PYSETGETID('TVAPE_PERIODIVAR', 1)), ?, 3, ?, ?, 30, ?, 18, 1, 0)"))),
        insVain(Prepare(QStringLiteral(
            "INSERT INTO TVAIN_VARINPS (IVAINID, IREGSID, IRICEID, IVAINSETTIMANE, IVAINGIORNI, "
            "FVAINIMPMINIMALE) VALUES ((SELECT L_ICNTID FROM PYSETGETID('TVAIN_VARINPS', 1)), ?, ?, 0, 0, 0)"))) {}
};

struct Voce {
  int item, code, subject;
  Currency gross;
};

// What the payslip reads of the person: the record, the salary data and its
// items, the rates, the line set and the deductions row.
struct Letture {
  int tno = 0, served = 0;
  std::vector<Voce> items;
  QHash<int, std::pair<double, double>> rates;
  std::vector<Riga> templ;
};

// The reads the payslip makes besides those of leggiPersona: the school's
// positions, the type's accounts, the header's columns, the variation's own
// rows (none), the person's various withholdings, deductions and children, the
// IRPEF and deduction tables, the family allowance table, the pension fund, the
// INPS minimum, the days valid for tax and the adjustment row.
void leggiAltre(int acomId) {
  std::vector<Lettura> &others = altre();
  const QHash<QString, QVariant> values = {{QStringLiteral("IANFID"), 56},
                                           {QStringLiteral("ICOTID"), kTipo},
                                           {QStringLiteral("IACOMID"), acomId},
                                           {QStringLiteral("IMESID"), kMese},
                                           {QStringLiteral("IVARMID"), -1},
                                           {QStringLiteral("IADETID"), -1},
                                           {QStringLiteral("ITNOID"), 1},
                                           {QStringLiteral("IRICEID"), 3},
                                           {QStringLiteral("ICOMRID"), 10052},
                                           {QStringLiteral("ANNOCED"), 2025},
                                           {QStringLiteral("MESECED"), kMese},
                                           {QStringLiteral("ID"), -1},
                                           {QStringLiteral("DATARIF"), QDate(2025, kMese, 1)}};
  for (Lettura &l : others)
    leggi(l, values);
}

Letture leggiPersona(Istruzioni &s, int acomId) {
  Letture l;
  s.selAcom.bindValue(0, acomId);
  Exec(s.selAcom);
  s.selAcom.next();
  l.tno = s.selAcom.value(QStringLiteral("ITNOID")).toInt();
  s.selVarm.bindValue(0, acomId);
  s.selVarm.bindValue(1, kMese);
  s.selVarm.bindValue(2, kTipo);
  Exec(s.selVarm);
  s.selAsti.bindValue(0, acomId);
  s.selAsti.bindValue(1, kMese);
  Exec(s.selAsti);
  s.selAsti.next();
  l.served = s.selAsti.value(QStringLiteral("IASTIORESERVIZIO")).toInt();
  s.selAstr.bindValue(0, acomId);
  s.selAstr.bindValue(1, kMese);
  Exec(s.selAstr);
  while (s.selAstr.next())
    l.items.push_back({s.selAstr.value(0).toInt(), s.selAstr.value(2).toInt(), s.selAstr.value(3).toInt(),
                       Currency::fromVariant(s.selAstr.value(1))});
  s.selRica.bindValue(0, l.tno);
  Exec(s.selRica);
  while (s.selRica.next())
    l.rates.insert(s.selRica.value(0).toInt(), {s.selRica.value(1).toDouble(), s.selRica.value(2).toDouble()});
  s.selSet.bindValue(0, -1);
  s.selSet.bindValue(1, -1);
  Exec(s.selSet);
  while (s.selSet.next()) {
    Riga r;
    r.code = s.selSet.value(6).toInt();
    r.dip = s.selSet.value(14).toInt();
    r.amm = s.selSet.value(15).toInt();
    r.decr = s.selSet.value(17).toInt();
    l.templ.push_back(r);
  }
  s.selAdet.bindValue(0, acomId);
  Exec(s.selAdet);
  return l;
}

// The payslip's figures on plain values.
struct Calcolo {
  Currency gross, paDip, paAmm, irpef, net;
  std::vector<std::pair<int, Riga>> perItem;
  std::vector<Riga> total;
};

Calcolo calcola(Istruzioni &s, const Letture &l) {
  Calcolo c;
  // Per item: contributions on the grid's share, IRPEF taxable on what they leave.
  Currency irpefBase;
  c.total = l.templ;
  for (const Voce &v : l.items) {
    c.gross += v.gross;
    s.selCogr.bindValue(0, kTipo);
    s.selCogr.bindValue(1, l.tno);
    s.selCogr.bindValue(2, v.item);
    Exec(s.selCogr);
    QHash<int, std::pair<double, double>> grid;
    while (s.selCogr.next())
      grid.insert(s.selCogr.value(0).toInt(), {s.selCogr.value(1).toDouble(), s.selCogr.value(2).toDouble()});
    Currency base = v.gross;
    for (size_t k = 0; k < l.templ.size(); ++k) {
      Riga r = l.templ[k];
      if (!grid.contains(r.code))
        continue;
      r.percDip = grid[r.code].first;
      r.percAmm = grid[r.code].second;
      r.rateDip = l.rates.value(r.code).first;
      r.rateAmm = l.rates.value(r.code).second;
      r.taxDip = TMevCalcola::CalcPercentuale(2, r.percDip, v.gross);
      r.taxAmm = TMevCalcola::CalcPercentuale(2, r.percAmm, v.gross);
      r.ritDip = TMevCalcola::CalcPercentuale(2, r.rateDip, r.taxDip);
      r.ritAmm = TMevCalcola::CalcPercentuale(2, r.rateAmm, r.taxAmm);
      if (r.decr == 1)
        base = TMevCalcola::CalcDifferenzaPositiva(r.ritDip, base);
      c.total[k].taxDip += r.taxDip;
      c.total[k].taxAmm += r.taxAmm;
      c.total[k].ritDip += r.ritDip;
      c.total[k].ritAmm += r.ritAmm;
      c.total[k].rateDip = r.rateDip;
      c.total[k].rateAmm = r.rateAmm;
      c.paDip += r.ritDip;
      c.paAmm += r.ritAmm;
      c.perItem.emplace_back(v.item, r);
    }
    irpefBase += base;
  }
  // IRPEF of the month at 23% of the taxable.
  c.irpef = TMevCalcola::CalcPercentuale(2, 23.0, irpefBase);
  c.net = c.gross - c.paDip - c.irpef;
  return c;
}

// The registration: the earlier one deleted, the register row, its items, its
// lines and per-item lines, deductions, period and INPS rows.
void registra(Istruzioni &s, int acomId, const Letture &l, const Calcolo &c) {
  s.delRegs.bindValue(0, acomId);
  s.delRegs.bindValue(1, kMese);
  s.delRegs.bindValue(2, kTipo);
  Exec(s.delRegs);
  bench::Bind(s.insRegs, {acomId, kMese, kTipo, 3, l.tno, c.gross.toString(4), c.paDip.toString(4), c.paAmm.toString(4),
                          c.irpef.toString(4), c.net.toString(4), QDate(2025, kMese, 1), QDate(2025, kMese, 31)});
  Exec(s.insRegs);
  s.getRegs.bindValue(0, acomId);
  s.getRegs.bindValue(1, kMese);
  s.getRegs.bindValue(2, kTipo);
  Exec(s.getRegs);
  s.getRegs.next();
  const int regs = s.getRegs.value(0).toInt();
  s.getRegs.finish();
  for (const Voce &v : l.items) {
    s.insVacr.bindValue(0, regs);
    s.insVacr.bindValue(1, v.item);
    s.insVacr.bindValue(2, v.code);
    s.insVacr.bindValue(3, v.gross.toString(4));
    s.insVacr.bindValue(4, v.subject);
    Exec(s.insVacr);
  }
  auto line = [&](const QVariant &item, const Riga &r) {
    if (!item.isNull() && r.ritDip.isZero() && r.ritAmm.isZero())
      return;
    bench::Bind(s.insVarr, {regs, item, r.code, r.percDip, r.percAmm, r.taxDip.toString(4), r.taxAmm.toString(4),
                            r.rateDip, r.rateAmm, r.ritDip.toString(4), r.ritAmm.toString(4)});
    Exec(s.insVarr);
  };
  for (const Riga &r : c.total)
    if (!r.ritDip.isZero() || !r.ritAmm.isZero())
      line(QVariant(), r);
  for (const auto &[item, r] : c.perItem)
    line(item, r);
  s.insAdet.bindValue(0, acomId);
  s.insAdet.bindValue(1, regs);
  Exec(s.insAdet);
  s.insVape.bindValue(0, regs);
  s.insVape.bindValue(1, QDate(2025, kMese, 1));
  s.insVape.bindValue(2, QDate(2025, kMese, 31));
  s.insVape.bindValue(3, l.served);
  Exec(s.insVape);
  for (int code : {3, 13}) {
    s.insVain.bindValue(0, regs);
    s.insVain.bindValue(1, code);
    Exec(s.insVain);
  }
}

void BM_Bare(benchmark::State &state) {
  const QString setText =
      TMevSql::Text(QStringLiteral("QRY_VARM_VARR"), QString(), {QStringLiteral("RICE.LRICEFONDAMENTALI=1")});
  QStringList order;
  const QString setPos = TZqQuery::Positional(setText, order);
  for (auto _ : state) {
    for (int acomId : g_acom) {
      bench::Begin();
      Istruzioni s(setPos);
      leggiAltre(acomId);
      const Letture l = leggiPersona(s, acomId);
      const Calcolo c = calcola(s, l);
      registra(s, acomId, l, c);
      s.selAcom.finish();
      s.selVarm.finish();
      s.selAsti.finish();
      s.selAstr.finish();
      s.selRica.finish();
      s.selCogr.finish();
      s.selSet.finish();
      s.selAdet.finish();
      altre().clear();
      bench::Commit();
    }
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
         creaDati();
       },
       "basic_pay/module", BM_Modulo, "basic_pay/bare_statements", BM_Bare, 1,
       [](const bench::RunTimes &t) {
         std::printf("\n%d people, payslip and registration: module %.1f ms, bare statements %.1f ms\n", kPersone,
                     t.ours, t.bare);
       },
       "module", "bare statements", " (target <= 2)", "people", kPersone});
}
