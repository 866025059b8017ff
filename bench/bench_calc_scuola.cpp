// A school year in one go: a demo-sized school of 100 people (60 teachers, 30
// ATA, 8 supply teachers and 2 collaborators) computed and registered for the
// twelve months of 2025 on the embedded database: each month the basic pay of
// every person (the basic-pay module's payslip and registration, the
// collaborators' module for the two collaborators) and the accessory pay of
// every employee (a two-item FIS variation recomputed and registered by the
// accessory module), each person and month in the payslip run's own scope for
// a person, as the payslip list runs it: a savepoint of the run's transaction,
// stored for good as soon as the person is done.
//
// The bare side does, per person and month in one transaction as well, the
// reads of the calculation's input (the payroll record, the month's salary
// data and its items, the accessory variation and its items) and the same
// writes as statements on plain values: the registrations replaced (the
// earlier register row deleted with its rows, the new one inserted with every
// row the engine wrote for it, each row's id taken from the id generator as the
// engine takes it), the variation's own lines replaced and its totals and
// register link updated. The rows to write are those the engine wrote in the
// same run, read back before the bare side is timed. It leaves out what the
// engine reads to compute (rates, grids, tax tables, the school's positions),
// the arithmetic, and the client datasets that carry the figures.
//
// Printed at the end: the ratio and the people-months per second of both.
#include "BenchDialoghi.h"
#include "BenchSupport.h"
#include "MevCTipiNomina.h"
#include "ZqConnection.h"
#include "ZqDataSet.h"
#include "ZqDatabaseBuilder.h"
#include "ZqExceptions.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqTransaction.h"
#include "zunCCorsaCalcolo.h"
#include "zunMAccCalcola.h"
#include "zunMCollCalcola.h"
#include "zunMFondCalcola.h"
#include "zunUCalcoliAnno.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace {

using bench::Exec;
using bench::Prepare;

constexpr int kPrimoAcom = 3000000;
constexpr int kDocenti = 60, kAta = 30, kSupplenti = 8, kCollaboratori = 2;
constexpr int kPersone = kDocenti + kAta + kSupplenti + kCollaboratori;
constexpr int kMesi = 12;
constexpr int kTipoFond = 1000101; // basic pay of the benchmark
constexpr int kTipoColl = 1000102; // the collaborators' pay
constexpr int kTipoAcc = 101;      // seeded FIS type with its 2025 grid
constexpr int kPrimaVarm = 3000000;

TZqConnection *conn = nullptr;

struct Persona {
  int acom, tno;
  bool collaboratore;
};
std::vector<Persona> g_persone;

int varmId(int person, int month) {
  return kPrimaVarm + person * kMesi + month - 1;
}

void creaDati() {
  TZqTransaction tr(conn);
  tr.Start();
  conn->ExecSql(QStringLiteral("INSERT INTO TCOT_TIPOCOMP (ICOTID, SCOTLDESC, SCOTSDESC, ICOSID, IANFID) VALUES "
                               "(%1, 'Stipendio', 'Stipendio', 10001, 56)")
                    .arg(kTipoFond));
  conn->ExecSql(QStringLiteral("INSERT INTO TCOT_TIPOCOMP (ICOTID, SCOTLDESC, SCOTSDESC, ICOSID, IANFID) VALUES "
                               "(%1, 'Collaborazione', 'Collaborazione', 10001, 56)")
                    .arg(kTipoColl));
  // The items the types pay: the salary and the IIS of the salary data.
  for (int cot : {kTipoFond, kTipoColl})
    for (int item : {10001, 10004})
      conn->ExecSql(QStringLiteral("INSERT INTO TCORM_TIPOCOMPRIGHE (ICORMID, ICOTID, ICOMRID, ICORMORDINE) VALUES "
                                   "(%1, %2, %3, 1)")
                        .arg((cot == kTipoFond ? 990000 : 990100) + item)
                        .arg(cot)
                        .arg(item));
  // The employees' rates (IRAP, INPDAP, OP/TFR, Fondo Credito) and the grid of
  // the basic-pay type, for the tenured staff and the supply teachers alike.
  conn->ExecSql(QStringLiteral("DELETE FROM TRICA_ALIQRITCONT WHERE IANFID = 56 AND IRICEID IN (1, 2, 5, 6) AND "
                               "ITNOID IN (%1, %2)")
                    .arg(TNO_TEMPO_INDETERMINATO)
                    .arg(TNO_SUPPLENTE_TEMP));
  int id = 1000000;
  for (int tno : {TNO_TEMPO_INDETERMINATO, TNO_SUPPLENTE_TEMP})
    bench::InsertTenuredWithholdings(*conn, id, tno, kTipoFond);
  QSqlQuery acom = Prepare(QStringLiteral(
      "INSERT INTO TACOM_COMPENSI (IACOMID, IANAPERID, IANFID, ISTABID, ICALID, ITNOID, IQARID, IACOMOREPREVISTE, "
      "IREPAID, IACOMTABIRPEFREG, IDCTID, IDWGID, FACOMALIQUOTAMAX, IACOMNUMPAGHE, IACOMSCAINPDAP, IACOMSOGGENPALS, "
      "IACOMDURATARAPP) VALUES (?, 1000000, 56, 1, 1, ?, ?, ?, 6, 1, 1, 1000000, 43, ?, 0, 0, 365)"));
  QSqlQuery asti = Prepare(QStringLiteral(
      "INSERT INTO TASTI_ANASTIPENDI (IASTIID, IACOMID, IMESID, IASTIANZIANITA, IASTIORESERVIZIO, LASTICATTEDRA, "
      "IASTIOREECCEDENTI, LASTIPARTTIME, LASTIMATSCOPNOMINA) VALUES (?, ?, ?, 0, ?, ?, 0, 0, 0)"));
  QSqlQuery astr = Prepare(
      QStringLiteral("INSERT INTO TASTR_ANASTIPRIGHE (IASTRID, IASTIID, ICOMRID, FASTRIMPORTO) VALUES (?, ?, ?, ?)"));
  QSqlQuery varm = Prepare(QStringLiteral(
      "INSERT INTO TVARM_VARIAZIONI (IVARMID, IACOMID, IANFID, IMESID, ICOTID, IVARMGIORNI, IVARMRIRPID, "
      "LVARMCHIUSURA, LVARMPARTTIME, LVARMSPLITPAY, LVARMMODMANUALE, LVARMPREPARATA) VALUES (?, ?, 56, ?, ?, 0, 3, "
      "0, 0, 0, 0, 0)"));
  QSqlQuery vacr = Prepare(QStringLiteral(
      "INSERT INTO TVACR_VARCOMPRIGHE (IVACRID, IVARMID, ICOMRID, IVACRUSERCODE, FVACRLORDO, FVACRIMPONIBILE, "
      "LVACRASSOGGETTATO, LVACRACCONTO, IVACRORE) VALUES (?, ?, 1, ?, ?, ?, 1, 0, 60)"));
  int asti_id = 5000000, row = 5000000, item = 5000000;
  for (int i = 0; i < kPersone; ++i) {
    Persona p{kPrimoAcom + i, TNO_TEMPO_INDETERMINATO, false};
    int qualifica = 3, ore = 18, minuti = 1080, paghe = 12;
    if (i >= kDocenti && i < kDocenti + kAta) {
      qualifica = i % 3 == 0 ? 6 : 5; // assistants and janitors
      ore = 36;
      minuti = 2160;
    } else if (i >= kDocenti + kAta && i < kDocenti + kAta + kSupplenti) {
      p.tno = TNO_SUPPLENTE_TEMP;
    } else if (i >= kDocenti + kAta + kSupplenti) {
      p.tno = TNO_COCOCO;
      p.collaboratore = true;
      qualifica = 8;
      ore = 36;
      minuti = 2160;
    }
    acom.bindValue(0, p.acom);
    acom.bindValue(1, p.tno);
    acom.bindValue(2, qualifica);
    acom.bindValue(3, ore);
    acom.bindValue(4, paghe);
    Exec(acom);
    for (int m = 1; m <= kMesi; ++m) {
      ++asti_id;
      asti.bindValue(0, asti_id);
      asti.bindValue(1, p.acom);
      asti.bindValue(2, m);
      asti.bindValue(3, minuti);
      asti.bindValue(4, qualifica == 3 ? 1 : 0);
      Exec(asti);
      const int stipendio = p.collaboratore ? 1500 : 1700 + (i % 9) * 60;
      for (const auto &[voce, importo] : {std::pair{10001, stipendio}, {10004, 0}}) {
        astr.bindValue(0, ++row);
        astr.bindValue(1, asti_id);
        astr.bindValue(2, voce);
        astr.bindValue(3, QString::number(importo) + QStringLiteral(".25"));
        Exec(astr);
      }
      if (p.collaboratore)
        continue;
      // The month's accessory pay: two FIS items.
      varm.bindValue(0, varmId(i, m));
      varm.bindValue(1, p.acom);
      varm.bindValue(2, m);
      varm.bindValue(3, kTipoAcc);
      Exec(varm);
      for (int k = 0; k < 2; ++k) {
        const QString amount = QString::number(80 + (i % 7) * 15 + k * 40 + m) + QStringLiteral(".50");
        vacr.bindValue(0, ++item);
        vacr.bindValue(1, varmId(i, m));
        vacr.bindValue(2, k + 1);
        vacr.bindValue(3, amount);
        vacr.bindValue(4, amount);
        Exec(vacr);
      }
    }
    g_persone.push_back(p);
  }
  tr.Commit();
}

std::unique_ptr<TZqClientDataSet> parametri(int acom, int month, int cot) {
  auto run = bench::RunParameters(
      acom, month, cot,
      {{"IREGSGRUPPO", TZqFieldType::Integer}, {"IVPROID", TZqFieldType::Integer}, {"BREGSNOTE", TZqFieldType::Memo}});
  run->FieldByName(QStringLiteral("IREGSGRUPPO"))->SetAsInteger(1);
  run->Post();
  return run;
}

std::unique_ptr<TZqClientDataSet> persona(int acom) {
  auto person = std::make_unique<TZqClientDataSet>();
  TZqQuery q;
  q.SetSQL(QStringLiteral("SELECT * FROM TACOM_COMPENSI WHERE IACOMID = :IACOMID"));
  q.SetParam(QStringLiteral("IACOMID"), acom);
  q.OpenInto(*person);
  person->First();
  return person;
}

void BM_Motore(benchmark::State &state) {
  TdmZunFondCalcola fond;
  TdmZunAccCalcola acc;
  TdmZunCollCalcola coll;
  for (auto _ : state) {
    // Each month's payslips as one run, as the office runs them.
    for (int m = 1; m <= kMesi; ++m) {
      TzunCorsaCalcolo corsa;
      for (const Persona &p : g_persone) {
        TzunCorsaCalcolo::Persona tr;
        tr.Start();
        auto person = persona(p.acom);
        if (p.collaboratore) {
          auto params = parametri(p.acom, m, kTipoColl);
          coll.CloseDataSets();
          coll.BuildCedolino(*params, *person);
          coll.RegistraVariazione(*params, *person, *coll.cdsCedRegs, *params);
          coll.CloseDataSets();
        } else {
          auto params = parametri(p.acom, m, kTipoFond);
          fond.CloseDataSets();
          fond.BuildCedolino(*params, *params);
          fond.RegistraVariazione(*params, *fond.xqcAcom, nullptr, *params);
          fond.CloseDataSets();
          auto accParams = parametri(p.acom, m, kTipoAcc);
          acc.BuildCedolino(*accParams, *person);
          acc.RegistraVariazioni(*accParams, *person, nullptr, *accParams);
        }
        tr.Commit();
      }
    }
  }
  bench::CountRate(state, "people_months/s", kPersone * kMesi);
}

// ---- the bare side

// The rows one registration wrote: the register row first, then its rows in
// the other tables.
struct Riga {
  int tabella;
  std::vector<QVariant> valori;
};
struct Registrazione {
  int acom = 0, month = 0, cot = 0, regs = 0;
  std::vector<Riga> righe;
  // The accessory variation's own lines and its row, for the accessory pay.
  int varm = 0;
  std::vector<Riga> righeVarm;
  std::vector<QVariant> varmTotali;
};

struct Tabella {
  QString nome;
  QStringList colonne;
  QSqlQuery ins;
};
std::vector<Tabella> g_tabelle;
QStringList g_colonneVarm;

// The register row and the tables whose rows go with it (deleted with it).
const char *const kTabelle[] = {"TREGS_REGISTROSTIP", "TVACR_VARCOMPRIGHE", "TVARR_VARRITENUTE", "TVAPE_PERIODIVAR",
                                "TCONG_CONGUAGLIO",   "TADET_ANADETRAZ",    "TRERV_REGRITVARIE", "TENPV_VARENPALS",
                                "TVAIN_VARINPS",      "TCED_CEDOLINI"};
constexpr int kTabellaVarr = 2;

QStringList colonne(const QString &tabella) {
  QSqlQuery q = Prepare(QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = "
                                       "? ORDER BY RDB$FIELD_POSITION"));
  q.bindValue(0, tabella);
  Exec(q);
  QStringList out;
  while (q.next())
    out << q.value(0).toString();
  if (out.isEmpty())
    bench::Fail(QStringLiteral("Table %1 not found").arg(tabella));
  return out;
}

void leggiTabelle() {
  for (const char *nome : kTabelle) {
    Tabella t;
    t.nome = QString::fromLatin1(nome);
    t.colonne = colonne(t.nome);
    g_tabelle.push_back(std::move(t));
  }
  g_colonneVarm = colonne(QStringLiteral("TVARM_VARIAZIONI"));
}

// The reads of the rows written, prepared once while they are read back.
std::map<std::pair<int, QString>, QSqlQuery> letture;

void leggiRighe(int tabella, const QString &where, const QVariant &key, std::vector<Riga> &out) {
  const Tabella &t = g_tabelle[size_t(tabella)];
  auto it = letture.find({tabella, where});
  if (it == letture.end())
    it = letture
             .emplace(std::pair{tabella, where},
                      Prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(t.colonne.join(u','), t.nome, where)))
             .first;
  QSqlQuery &q = it->second;
  q.bindValue(0, key);
  Exec(q);
  while (q.next()) {
    Riga r{tabella, {}};
    for (int k = 0; k < t.colonne.size(); ++k)
      r.valori.push_back(q.value(k));
    out.push_back(std::move(r));
  }
  q.finish();
}

std::vector<Registrazione> g_registrazioni;

// The rows the engine wrote, read back (not timed).
void leggiRegistrazioni() {
  g_registrazioni.clear();
  QSqlQuery regs = Prepare(QStringLiteral(
      "SELECT IREGSID FROM TREGS_REGISTROSTIP WHERE IACOMID = ? AND IANFID = 56 AND IMESID = ? AND ICOTID = ?"));
  for (int m = 1; m <= kMesi; ++m)
    for (size_t i = 0; i < g_persone.size(); ++i) {
      const Persona &p = g_persone[i];
      for (int cot : {p.collaboratore ? kTipoColl : kTipoFond, kTipoAcc}) {
        if (p.collaboratore && cot == kTipoAcc)
          continue;
        Registrazione r;
        r.acom = p.acom;
        r.month = m;
        r.cot = cot;
        regs.bindValue(0, p.acom);
        regs.bindValue(1, m);
        regs.bindValue(2, cot);
        Exec(regs);
        if (!regs.next())
          bench::Fail(QStringLiteral("Registration of %1, month %2, type %3 not found: run the engine side first")
                          .arg(p.acom)
                          .arg(m)
                          .arg(cot));
        r.regs = regs.value(0).toInt();
        regs.finish();
        for (int t = 0; t < int(g_tabelle.size()); ++t)
          leggiRighe(t, QStringLiteral("IREGSID = ?"), r.regs, r.righe);
        if (cot == kTipoAcc) {
          r.varm = varmId(int(i), m);
          leggiRighe(kTabellaVarr, QStringLiteral("IVARMID = ? AND IREGSID IS NULL"), r.varm, r.righeVarm);
          QSqlQuery v = Prepare(
              QStringLiteral("SELECT %1 FROM TVARM_VARIAZIONI WHERE IVARMID = ?").arg(g_colonneVarm.join(u',')));
          v.bindValue(0, r.varm);
          Exec(v);
          if (v.next())
            for (int k = 0; k < g_colonneVarm.size(); ++k)
              r.varmTotali.push_back(v.value(k));
        }
        g_registrazioni.push_back(std::move(r));
      }
    }
  letture.clear();
}

void BM_Bare(benchmark::State &state) {
  leggiRegistrazioni();
  // The statements' texts, made once; a statement is prepared inside the
  // transaction that runs it, as the engine's are.
  QStringList testiIns;
  for (const Tabella &t : g_tabelle) {
    QStringList segni;
    for (int k = 0; k < t.colonne.size(); ++k)
      segni << QStringLiteral("?");
    testiIns << QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(t.nome, t.colonne.join(u','), segni.join(u','));
  }
  QStringList assegna;
  for (const QString &c : g_colonneVarm)
    assegna << c + QStringLiteral(" = ?");
  const QString testoUpdVarm =
      QStringLiteral("UPDATE TVARM_VARIAZIONI SET %1 WHERE IVARMID = ?").arg(assegna.join(u','));
  for (auto _ : state) {
    QSqlQuery genId, selAcom, selAsti, selVarm, delRegs, delVarr, updVarm;
    auto preparaTutto = [&] {
      for (int t = 0; t < int(g_tabelle.size()); ++t)
        g_tabelle[size_t(t)].ins = Prepare(testiIns[t]);
      genId = Prepare(QStringLiteral("SELECT L_ICNTID FROM PYSETGETID(?, 1)"));
      selAcom = Prepare(QStringLiteral("SELECT ACOM.* FROM TACOM_COMPENSI ACOM WHERE ACOM.IACOMID = ?"));
      selAsti = Prepare(QStringLiteral(
          "SELECT ASTI.*, ASTR.ICOMRID, ASTR.FASTRIMPORTO FROM TASTI_ANASTIPENDI ASTI JOIN TASTR_ANASTIPRIGHE ASTR ON "
          "ASTR.IASTIID = ASTI.IASTIID WHERE ASTI.IACOMID = ? AND ASTI.IMESID = ?"));
      selVarm = Prepare(QStringLiteral(
          "SELECT VARM.*, VACR.ICOMRID, VACR.FVACRLORDO, VACR.FVACRIMPONIBILE, VACR.LVACRASSOGGETTATO FROM "
          "TVARM_VARIAZIONI VARM JOIN TVACR_VARCOMPRIGHE VACR ON VACR.IVARMID = VARM.IVARMID WHERE VARM.IVARMID = ? "
          "AND VACR.IREGSID IS NULL"));
      delRegs = Prepare(QStringLiteral(
          "DELETE FROM TREGS_REGISTROSTIP WHERE IACOMID = ? AND IANFID = 56 AND IMESID = ? AND ICOTID = ?"));
      delVarr = Prepare(QStringLiteral("DELETE FROM TVARR_VARRITENUTE WHERE IVARMID = ? AND IREGSID IS NULL"));
      updVarm = Prepare(testoUpdVarm);
    };

    auto leggi = [](QSqlQuery &q) {
      Exec(q);
      while (q.next()) {
      }
    };
    auto inserisci = [&](const Riga &r) {
      Tabella &t = g_tabelle[size_t(r.tabella)];
      genId.bindValue(0, t.nome);
      leggi(genId);
      for (int k = 0; k < int(r.valori.size()); ++k)
        t.ins.bindValue(k, r.valori[size_t(k)]);
      Exec(t.ins);
    };
    size_t k = 0;
    while (k < g_registrazioni.size()) {
      bench::Begin();
      preparaTutto();
      const int acom = g_registrazioni[k].acom, month = g_registrazioni[k].month;
      selAcom.bindValue(0, acom);
      leggi(selAcom);
      selAsti.bindValue(0, acom);
      selAsti.bindValue(1, month);
      leggi(selAsti);
      // The person's registrations of the month: basic pay, then accessory pay.
      for (; k < g_registrazioni.size() && g_registrazioni[k].acom == acom && g_registrazioni[k].month == month; ++k) {
        const Registrazione &r = g_registrazioni[k];
        if (r.varm) {
          selVarm.bindValue(0, r.varm);
          leggi(selVarm);
          delVarr.bindValue(0, r.varm);
          Exec(delVarr);
          for (const Riga &x : r.righeVarm)
            inserisci(x);
        }
        delRegs.bindValue(0, r.acom);
        delRegs.bindValue(1, r.month);
        delRegs.bindValue(2, r.cot);
        Exec(delRegs);
        for (const Riga &x : r.righe)
          inserisci(x);
        if (r.varm && !r.varmTotali.empty()) {
          for (int c = 0; c < int(r.varmTotali.size()); ++c)
            updVarm.bindValue(c, r.varmTotali[size_t(c)]);
          updVarm.bindValue(int(r.varmTotali.size()), r.varm);
          Exec(updVarm);
        }
      }
      bench::Commit();
    }
  }
  for (Tabella &t : g_tabelle)
    t.ins.finish();
  bench::CountRate(state, "people_months/s", kPersone * kMesi);
}

} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  bench::DialoghiBatch dialoghi;
  return bench::RunOnDemoSchool(
      argc, argv, conn,
      {QStringLiteral("Building the demo database and a school of %1 people...").arg(kPersone),
       [] {
         TZunCalcolaAnno::CreateForAnno(2025);
         creaDati();
         // The office starts the program with the school in the archive: the start
         // measures the indexes again.
         TZqDatabaseBuilder::RefreshIndexStatistics(*conn);
         leggiTabelle();
       },
       "school_year/engine", BM_Motore, "school_year/bare_statements", BM_Bare, 1,
       [](const bench::RunTimes &t) {
         std::printf("\n%d people, %d months: engine %.1f s, bare statements %.1f s\n", kPersone, kMesi, t.ours / 1000,
                     t.bare / 1000);
       },
       "engine", "bare statements", "", nullptr, 0,
       [](const bench::RunTimes &t) {
         const int pm = kPersone * kMesi;
         std::printf("people-months per second: engine %.1f, bare statements %.1f\n",
                     t.ours > 0 ? pm * 1000.0 / t.ours : 0.0, t.bare > 0 ? pm * 1000.0 / t.bare : 0.0);
         g_tabelle.clear();
       }});
}
