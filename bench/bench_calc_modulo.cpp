// The steps of the calculation module base for 1,000 stored variations on the
// embedded database (the demo school), against bare prepared statements doing
// the same reads and writes with the arithmetic on plain values. For each
// variation: read it with its lines, items, deductions row and payroll record;
// the various withholdings (delete the stored ones, read the person's, check a
// fixed amount once a month); IRPEF by the year's brackets; the deductions of
// the payment with the family members; the surcharges; the register copy (item
// rows, lines, various withholdings, payslip as a data packet). Both paths run
// all 1,000 in one transaction, rolled back afterwards so that every iteration
// starts from the same rows. The ratio (target <= 2) and the payments per
// second are printed at the end.
#include "BenchDialoghi.h"
#include "BenchSupport.h"
#include "MevCRitenute.h"
#include "MevUCalcoli.h"
#include "MevUCalcoliSql.h"
#include "ZqConnection.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqInsertIds.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqTransaction.h"
#include "zunMFondCalcola.h"
#include "zunUCalcoliAnno.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace {

using bench::Exec;
using bench::Prepare;

constexpr int kVariazioni = 1000;
constexpr int kPrimaVarm = 2000000;
constexpr int kPrimoTipo = 1000101;

TZqConnection *conn = nullptr;

// A named text with "?" in place of its parameters, in the order they appear.
QString posizionale(const QString &sql) {
  QStringList names;
  return TZqQuery::Positional(sql, names);
}

struct Variazione {
  int varm, acom, month, cot;
};
std::vector<Variazione> g_vars;

// ---- the stored rows

void creaDati() {
  TZqTransaction tr(conn);
  tr.Start();
  const std::vector<int> acoms = bench::PayrollRecordsOfYear();
  const int people = int(acoms.size());
  // Collaborators among them need their payments of the contract.
  conn->ExecSql(QStringLiteral("UPDATE TACOM_COMPENSI SET IACOMNUMPAGHE = 12, IACOMDURATARAPP = 365 "
                               "WHERE IANFID = 56 AND IACOMNUMPAGHE IS NULL"));
  for (int t = 0; t * 12 * people < kVariazioni; ++t)
    conn->ExecSql(QStringLiteral("INSERT INTO TCOT_TIPOCOMP (ICOTID, SCOTLDESC, SCOTSDESC, ICOSID, IANFID) "
                                 "VALUES (%1, 'Stipendio %2', 'Stipendio %2', 10001, 56)")
                      .arg(kPrimoTipo + t)
                      .arg(t));
  // Union dues of a fixed amount and a 1% withholding that lowers the IRPEF taxable.
  conn->ExecSql(QStringLiteral("INSERT INTO TRITV_RITVARIE (IRITVID, IRITVUSERCODE, FRITVALIQUOTA, LRITVDECRIMPIRPEF) "
                               "VALUES (1000001, 1010, 0, 0)"));
  conn->ExecSql(QStringLiteral("INSERT INTO TRITV_RITVARIE (IRITVID, IRITVUSERCODE, FRITVALIQUOTA, LRITVDECRIMPIRPEF) "
                               "VALUES (1000002, 1020, 1, 1)"));
  QSqlQuery anrv = Prepare(QStringLiteral("INSERT INTO TANRV_ANARITVARIE (IANRVID, IACOMID, IRITVID, IANRVORDINE, "
                                          "FANRVIMPORTO) VALUES (?, ?, ?, ?, ?)"));
  QSqlQuery adet = Prepare(QStringLiteral("INSERT INTO TADET_ANADETRAZ (IADETID, IACOMID, FADETIMPDEDUZIONE1, "
                                          "FADETDEDFAMILY, FADETIMPLAVDIP, FADETIMPCONCAR, FADETIMPFIGLICAR, "
                                          "FADETIMPALTRICAR) VALUES (?, ?, 0, 0, 1955, 1000, 0, 0)"));
  int id = 1000000;
  for (int a : acoms) {
    for (int k = 0; k < 2; ++k) {
      anrv.bindValue(0, ++id);
      anrv.bindValue(1, a);
      anrv.bindValue(2, 1000001 + k);
      anrv.bindValue(3, 10 * (k + 1));
      anrv.bindValue(4, k == 0 ? QStringLiteral("15") : QStringLiteral("0"));
      Exec(anrv);
    }
    adet.bindValue(0, a);
    adet.bindValue(1, a);
    Exec(adet);
  }
  QSqlQuery varm = Prepare(QStringLiteral("INSERT INTO TVARM_VARIAZIONI (IVARMID, IACOMID, IANFID, IMESID, ICOTID, "
                                          "ICOSID, IVARMGIORNI, IVARMRIRPID, LVARMCHIUSURA) "
                                          "VALUES (?, ?, 56, ?, ?, 10001, 30, 1, 0)"));
  QSqlQuery regs = Prepare(QStringLiteral("INSERT INTO TREGS_REGISTROSTIP (IREGSID, IDWGID, IACOMID, IANFID, IMESID, "
                                          "ICOTID, IREGSGRUPPO, ITNOID) VALUES (?, 1000000, ?, 56, ?, ?, 1, 1)"));
  QSqlQuery varr = Prepare(QStringLiteral("INSERT INTO TVARR_VARRITENUTE (IVARRID, IVARMID, IRICEID, FVARRIMPONIBILE, "
                                          "FVARRPERCIMPDIP, FVARRIMPONIBILEDIP, FVARRALIQUOTADIP, FVARRRITDIP, "
                                          "FVARRRITAMM, FVARRDETRAZIONI, LVARRIMPFISSATI) "
                                          "VALUES (?, ?, ?, ?, 100, ?, ?, ?, 0, 0, 0)"));
  QSqlQuery vacr = Prepare(QStringLiteral("INSERT INTO TVACR_VARCOMPRIGHE (IVACRID, IVARMID, ICOMRID, IVACRUSERCODE, "
                                          "LVACRASSOGGETTATO, FVACRLORDO) VALUES (?, ?, ?, ?, 1, ?)"));
  int lineId = 2000000, itemId = 2000000;
  for (int i = 0; i < kVariazioni; ++i) {
    const Variazione v{kPrimaVarm + i, acoms[i % people], (i / people) % 12 + 1, kPrimoTipo + i / (12 * people)};
    g_vars.push_back(v);
    for (QSqlQuery *q : {&varm, &regs}) {
      q->bindValue(0, v.varm);
      q->bindValue(1, v.acom);
      q->bindValue(2, v.month);
      q->bindValue(3, v.cot);
      Exec(*q);
    }
    // INPDAP 8.8% of 2000, IRPEF on the 1824 left, the municipal surcharge.
    const struct {
      int code;
      const char *taxable, *rate, *tax;
    } lines[] = {
        {RICE_COD_INPDAP, "2000", "8.8", "176"}, {RICE_COD_IRPEF, "1824", "0", "0"}, {RICE_COD_ADD_COM, "0", "0", "0"}};
    for (const auto &l : lines) {
      varr.bindValue(0, ++lineId);
      varr.bindValue(1, v.varm);
      varr.bindValue(2, l.code);
      varr.bindValue(3, QString::fromLatin1(l.taxable));
      varr.bindValue(4, QString::fromLatin1(l.taxable));
      varr.bindValue(5, QString::fromLatin1(l.rate).toDouble());
      varr.bindValue(6, QString::fromLatin1(l.tax));
      Exec(varr);
    }
    for (int k = 0; k < 2; ++k) {
      vacr.bindValue(0, ++itemId);
      vacr.bindValue(1, v.varm);
      vacr.bindValue(2, k == 0 ? 10001 : 10002);
      vacr.bindValue(3, k + 1);
      vacr.bindValue(4, k == 0 ? QStringLiteral("1800") : QStringLiteral("200"));
      Exec(vacr);
    }
  }
  tr.Commit();
}

// ---- our path: the module on client datasets

class ModuloBench : public TdmZunFondCalcola {
public:
  // The withholdings apply to the subject items' gross.
  void CalcRitenuteVarie(TZqClientDataSet &items, TZqClientDataSet *, Currency &base, TZqClientDataSet &) override {
    TZqField *subject = items.FieldByName(QStringLiteral("LVACRASSOGGETTATO"));
    TZqField *gross = items.FieldByName(QStringLiteral("FVACRLORDO"));
    for (items.First(); !items.Eof(); items.Next())
      if (subject->AsInteger() == 1)
        base += gross->AsCurrency();
  }
};

const char *const kSelLines =
    "SELECT VARR.*, RICE.IRICEZELMOCODE, RICE.ITVCOIDDIP, RICE.ITVCOIDAMM, RICE.ITVCOIDDIP AS ITVCOCODDIP, "
    "RICE.ITVCOIDAMM AS ITVCOCODAMM, RICE.LRICEAPPLICASEMPRE, RICE.LRICEDECRIMPIRPEF, RICE.IRICEDECIMALIIMP "
    "FROM TVARR_VARRITENUTE VARR JOIN TRICE_RITCONTRERA RICE ON RICE.IRICEID = VARR.IRICEID "
    "WHERE VARR.IVARMID = :IVARMID ORDER BY RICE.IRICEORDINE";

void carica(TZqQuery &q, TZqClientDataSet &target) {
  target.Close();
  q.OpenInto(target);
  for (int i = 0; i < target.FieldCount(); ++i)
    target.Fields(i)->Def().required = false;
  target.First();
}

void BM_Modulo(benchmark::State &state) {
  ModuloBench modulo;
  TZqQuery qVar, qLines, qItems, qAdet, qPerson;
  TZqClientDataSet var, lines, items, adet, person;
  TZqQueryCollection rerv;
  TZqClientDataSet reg;
  for (const char *n : {"IREGSID", "IACOMID", "IMESID", "ICOTID"})
    reg.AddFieldDef(QString::fromLatin1(n), TZqFieldType::Integer);
  reg.CreateDataSet();
  reg.Append();
  reg.Post();
  TZqClientDataSet payslip;
  for (const char *n : {"IACOMID", "IMESID", "ICOTID", "IGIORNI"})
    payslip.AddFieldDef(QString::fromLatin1(n), TZqFieldType::Integer);
  for (const char *n : {"FLORDO", "FRITENUTE", "FNETTO", "FIRPEF", "FDETRAZIONI"})
    payslip.AddFieldDef(QString::fromLatin1(n), TZqFieldType::Currency);
  payslip.AddFieldDef(QStringLiteral("SNOMINATIVO"), TZqFieldType::String, 60);
  payslip.CreateDataSet();
  payslip.Append();
  payslip.Post();
  for (auto _ : state) {
    TZqTransaction tr(conn);
    tr.Start();
    // A statement is prepared inside the transaction that runs it.
    qVar.SetSQL(QStringLiteral("SELECT VARM.* FROM TVARM_VARIAZIONI VARM WHERE VARM.IVARMID = :IVARMID"));
    qLines.SetSQL(QString::fromLatin1(kSelLines));
    qItems.SetSQL(QStringLiteral(
        "SELECT VACR.* FROM TVACR_VARCOMPRIGHE VACR WHERE VACR.IVARMID = :IVARMID ORDER BY VACR.IVACRID"));
    TMevSql::Load(qAdet, QStringLiteral("QRY_ADET"), QStringLiteral("SELECT"));
    TMevSql::Load(qPerson, QStringLiteral("QRY_ACOM_CALC"));
    for (const Variazione &v : g_vars) {
      qVar.SetParam(QStringLiteral("IVARMID"), v.varm);
      carica(qVar, var);
      qLines.SetParam(QStringLiteral("IVARMID"), v.varm);
      carica(qLines, lines);
      qItems.SetParam(QStringLiteral("IVARMID"), v.varm);
      carica(qItems, items);
      qAdet.SetParam(QStringLiteral("IACOMID"), v.acom);
      carica(qAdet, adet);
      qPerson.SetParam(QStringLiteral("IACOMID"), v.acom);
      carica(qPerson, person);

      modulo.CalcRitenuteVariePagamento(items, lines, rerv, var, nullptr);
      modulo.CalcIrpefPagamento(lines, adet, 12);
      modulo.CalcDetrazioniVariazione(adet, person, items, lines, var);
      modulo.CalcAddizionaliVariazione(lines, var, 0, &adet, person);

      reg.Edit();
      reg.FieldByName(QStringLiteral("IREGSID"))->SetAsInteger(v.varm);
      reg.FieldByName(QStringLiteral("IACOMID"))->SetAsInteger(v.acom);
      reg.FieldByName(QStringLiteral("IMESID"))->SetAsInteger(v.month);
      reg.FieldByName(QStringLiteral("ICOTID"))->SetAsInteger(v.cot);
      reg.Post();
      payslip.Edit();
      payslip.FieldByName(QStringLiteral("IACOMID"))->SetAsInteger(v.acom);
      payslip.FieldByName(QStringLiteral("FIRPEF"))
          ->SetAsCurrency(lines.Locate(QStringLiteral("IRICEID"), RICE_COD_IRPEF)
                              ? lines.FieldByName(QStringLiteral("FVARRRITDIP"))->AsCurrency()
                              : Currency());
      payslip.Post();
      modulo.RegistraPagamento(items, lines, &rerv, &var, reg, &payslip);
    }
    state.PauseTiming();
    tr.Rollback();
    state.ResumeTiming();
  }
  bench::CountRate(state, "payments/s", kVariazioni);
}

// ---- the bare minimum: prepared statements and plain values

struct Bracket {
  Currency from, to;
  double rate;
};

// IRPEF of one of `payments` payments by the yearly brackets.
Currency irpef(const std::vector<Bracket> &brackets, int payments, Currency taxable) {
  Currency tax, lower;
  for (const Bracket &b : brackets) {
    const Currency upper = b.to > Currency() ? b.to.mulDiv(1, payments, 4) : taxable;
    const Currency part = std::min(taxable, upper) - lower;
    if (part > Currency())
      tax += part.percent(b.rate, 4);
    lower = upper;
    if (taxable <= upper)
      break;
  }
  return tax.rounded(2);
}

struct Line {
  int id, code;
  Currency taxable, taxableDip, tax, ritAmm, deductions;
  double percDip, rateDip;
};
struct Item {
  int comr, userCode, subject;
  Currency gross;
};

// The bare path's statements, prepared inside the transaction that runs them.
struct Istruzioni {
  QSqlQuery selVar, selLines, selItems, selAdet, selPerson, delRerv, selRerv, cntRerv, selIrpf, selAdef, insVacr,
      insVarr, insRerv, insCed;
  Istruzioni()
      : selVar(Prepare(QStringLiteral("SELECT IVARMGIORNI FROM TVARM_VARIAZIONI WHERE IVARMID = ?"))),
        selLines(Prepare(QStringLiteral(
            "SELECT VARR.IVARRID, VARR.IRICEID, VARR.FVARRIMPONIBILE, VARR.FVARRIMPONIBILEDIP, VARR.FVARRRITDIP, "
            "VARR.FVARRRITAMM, VARR.FVARRDETRAZIONI, VARR.FVARRPERCIMPDIP, VARR.FVARRALIQUOTADIP, RICE.IRICEZELMOCODE, "
            "RICE.ITVCOIDDIP, RICE.LRICEAPPLICASEMPRE FROM TVARR_VARRITENUTE VARR JOIN TRICE_RITCONTRERA RICE "
            "ON RICE.IRICEID = VARR.IRICEID WHERE VARR.IVARMID = ? ORDER BY RICE.IRICEORDINE"))),
        selItems(Prepare(
            QStringLiteral("SELECT ICOMRID, IVACRUSERCODE, LVACRASSOGGETTATO, FVACRLORDO FROM TVACR_VARCOMPRIGHE "
                           "WHERE IVARMID = ? ORDER BY IVACRID"))),
        selAdet(Prepare(QStringLiteral(
            "SELECT IADETID, FADETIMPLAVDIP, FADETIMPCONCAR FROM TADET_ANADETRAZ WHERE IACOMID = ? AND IVARMID IS NULL "
            "AND IREGSID IS NULL"))),
        selPerson(Prepare(
            QStringLiteral("SELECT FACOMADDIRPEFCOM, ITNOID, IACOMNUMPAGHE FROM TACOM_COMPENSI WHERE IACOMID = ?"))),
        delRerv(Prepare(QStringLiteral("DELETE FROM TRERV_REGRITVARIE WHERE IVARMID = ?"))),
        selRerv(Prepare(posizionale(TMevSql::Text(QStringLiteral("QRY_RERV_CALC"))))),
        cntRerv(Prepare(QStringLiteral(
            "SELECT COUNT(*) FROM TRERV_REGRITVARIE RERV JOIN TREGS_REGISTROSTIP REGS ON REGS.IREGSID = RERV.IREGSID "
            "WHERE REGS.IACOMID = ? AND REGS.IMESID = ? AND REGS.ICOTID = ? AND RERV.IRITVID = ?"))),
        selIrpf(Prepare(QStringLiteral(
            "SELECT FIRPFSCAGLIONEDA, FIRPFSCAGLIONEA, FIRPFALIQUOTA FROM TIRPF_CURVAIRPEF WHERE IANFID = ? "
            "ORDER BY FIRPFSCAGLIONEDA"))),
        selAdef(Prepare(
            QStringLiteral("SELECT IADEFORDINE, IMESDAL, IMESAL, FDEFPERC FROM TADEF_ANADETFIGLI WHERE IADETID = ? "
                           "ORDER BY IADEFORDINE, IMESDAL"))),
        insVacr(Prepare(posizionale(TMevSql::Text(QStringLiteral("QRY_VACR_REGS_INS"))))),
        insVarr(Prepare(posizionale(TMevSql::Text(QStringLiteral("QRY_VARR_INS"))))),
        insRerv(Prepare(posizionale(TMevSql::Text(QStringLiteral("QRY_RERV_INS"))))),
        insCed(Prepare(posizionale(TMevSql::Text(QStringLiteral("QRY_CED_REGS_INS"))))) {}
};

// A variation as the bare path reads it: its days, lines and items, the
// deductions row and the municipal surcharge rate of the person.
struct Letta {
  int days = 0, adetId = 0;
  std::vector<Line> ls;
  std::vector<Item> its;
  Currency lavDip, coniuge;
  double comRate = 0;
};

Letta leggiVariazione(Istruzioni &s, const Variazione &v) {
  Letta r;
  s.selVar.bindValue(0, v.varm);
  Exec(s.selVar);
  while (s.selVar.next())
    r.days = s.selVar.value(0).toInt();
  s.selLines.bindValue(0, v.varm);
  Exec(s.selLines);
  while (s.selLines.next())
    r.ls.push_back({s.selLines.value(0).toInt(), s.selLines.value(1).toInt(),
                    Currency::fromVariant(s.selLines.value(2)), Currency::fromVariant(s.selLines.value(3)),
                    Currency::fromVariant(s.selLines.value(4)), Currency::fromVariant(s.selLines.value(5)),
                    Currency::fromVariant(s.selLines.value(6)), s.selLines.value(7).toDouble(),
                    s.selLines.value(8).toDouble()});
  s.selItems.bindValue(0, v.varm);
  Exec(s.selItems);
  while (s.selItems.next())
    r.its.push_back({s.selItems.value(0).toInt(), s.selItems.value(1).toInt(), s.selItems.value(2).toInt(),
                     Currency::fromVariant(s.selItems.value(3))});
  s.selAdet.bindValue(0, v.acom);
  Exec(s.selAdet);
  if (s.selAdet.next()) {
    r.adetId = s.selAdet.value(0).toInt();
    r.lavDip = Currency::fromVariant(s.selAdet.value(1));
    r.coniuge = Currency::fromVariant(s.selAdet.value(2));
  }
  s.selPerson.bindValue(0, v.acom);
  Exec(s.selPerson);
  while (s.selPerson.next())
    r.comRate = s.selPerson.value(0).toDouble();
  return r;
}

struct Rerv {
  int ritv;
  Currency base, amount;
  double rate;
};

// The various withholdings: the stored ones deleted, the person's read, a fixed
// amount checked once a month; the IRPEF taxable lowered by those that lower it.
std::vector<Rerv> ritenuteVarie(Istruzioni &s, const Variazione &v, const Letta &p, Currency &taxable) {
  s.delRerv.bindValue(0, v.varm);
  Exec(s.delRerv);
  s.selRerv.bindValue(0, v.acom);
  for (int k = 1; k <= 4; ++k)
    s.selRerv.bindValue(k, (k % 2) ? 2025 : v.month);
  Exec(s.selRerv);
  std::vector<Rerv> rervs;
  while (s.selRerv.next()) {
    Rerv r{s.selRerv.value(2).toInt(), Currency(), Currency(), 0};
    const Currency fixed = Currency::fromVariant(s.selRerv.value(6));
    const double rate = s.selRerv.value(7).toDouble();
    if (!fixed.isZero()) {
      if (p.days > 0) {
        s.cntRerv.bindValue(0, v.acom);
        s.cntRerv.bindValue(1, v.month);
        s.cntRerv.bindValue(2, v.cot);
        s.cntRerv.bindValue(3, r.ritv);
        Exec(s.cntRerv);
        if (s.cntRerv.next() && s.cntRerv.value(0).toInt() == 0)
          r.amount = fixed;
      }
    } else if (rate > 0) {
      for (const Item &it : p.its)
        if (it.subject == 1)
          r.base += it.gross;
      r.amount = TMevCalcola::CalcPercentuale(2, rate, r.base);
      r.rate = rate;
    }
    if (s.selRerv.value(8).toInt() == 1)
      taxable = TMevCalcola::CalcDifferenzaPositiva(r.amount, taxable);
    rervs.push_back(r);
  }
  return rervs;
}

// IRPEF by the year's brackets, the deductions of the payment and the
// surcharges (kept at 0 by a payment that is not a closing one).
void irpefDetrazioni(Istruzioni &s, Letta &p, Line *irpefLine, const Currency &taxable) {
  s.selIrpf.bindValue(0, 56);
  Exec(s.selIrpf);
  std::vector<Bracket> brackets;
  while (s.selIrpf.next())
    brackets.push_back({Currency::fromVariant(s.selIrpf.value(0)), Currency::fromVariant(s.selIrpf.value(1)),
                        s.selIrpf.value(2).toDouble()});
  if (irpefLine) {
    irpefLine->taxable = irpefLine->taxableDip = taxable;
    irpefLine->tax = irpef(brackets, 12, taxable);
  }
  // Deductions of the payment.
  s.selAdef.bindValue(0, p.adetId);
  Exec(s.selAdef);
  while (s.selAdef.next()) {
  }
  const Currency deductions = p.lavDip.mulDiv(1, 12, 2) + p.coniuge.mulDiv(1, 12, 2);
  // Surcharges: a payment that is not a closing one keeps them at 0.
  for (Line &l : p.ls)
    if (l.code == RICE_COD_ADD_COM && irpefLine && irpefLine->tax > deductions)
      l.rateDip = p.comRate;
}

// The register copy: item rows, lines, various withholdings and the payslip
// as a data packet.
void registraCopia(Istruzioni &s, const Variazione &v, const Letta &p, const std::vector<Rerv> &rervs,
                   const QByteArray &packet) {
  // The ids of the rows of each table in one reservation, as the engine takes them.
  qint64 vacrId = p.its.empty() ? 0 : zqReserveTableIds(QStringLiteral("TVACR_VARCOMPRIGHE"), int(p.its.size()), conn);
  for (const Item &it : p.its) {
    s.insVacr.bindValue(0, vacrId++);
    s.insVacr.bindValue(1, QVariant());
    s.insVacr.bindValue(2, v.varm);
    s.insVacr.bindValue(3, it.comr);
    s.insVacr.bindValue(4, it.userCode);
    s.insVacr.bindValue(5, 0);
    s.insVacr.bindValue(6, it.subject);
    s.insVacr.bindValue(7, 0);
    s.insVacr.bindValue(8, 0);
    s.insVacr.bindValue(9, 0);
    s.insVacr.bindValue(10, QVariant());
    s.insVacr.bindValue(11, it.gross.toString(4));
    s.insVacr.bindValue(12, QStringLiteral("0"));
    s.insVacr.bindValue(13, QVariant(QMetaType::fromType<QDate>()));
    s.insVacr.bindValue(14, QVariant(QMetaType::fromType<QDate>()));
    s.insVacr.bindValue(15, QStringLiteral("0"));
    s.insVacr.bindValue(16, 0.0);
    Exec(s.insVacr);
  }
  const auto stored = [](const Line &l) { return !l.tax.isZero() || !l.ritAmm.isZero(); };
  const int lines = int(std::count_if(p.ls.begin(), p.ls.end(), stored));
  qint64 varrId = lines ? zqReserveTableIds(QStringLiteral("TVARR_VARRITENUTE"), lines, conn) : 0;
  for (const Line &l : p.ls) {
    if (!stored(l))
      continue;
    bench::Bind(s.insVarr, {varrId++,
                            v.varm,
                            v.varm,
                            QVariant(),
                            QVariant(),
                            QVariant(),
                            l.code,
                            l.taxable.toString(4),
                            l.percDip,
                            0.0,
                            l.taxableDip.toString(4),
                            QStringLiteral("0"),
                            l.rateDip,
                            0.0,
                            l.tax.toString(4),
                            l.ritAmm.toString(4),
                            QStringLiteral("0"),
                            0,
                            l.deductions.toString(4),
                            0});
    Exec(s.insVarr);
  }
  for (const Rerv &r : rervs) {
    bench::Bind(s.insRerv,
                {v.acom, r.ritv, v.varm, v.varm, v.month, v.cot, r.base.toString(4), r.rate, r.amount.toString(4)});
    Exec(s.insRerv);
  }
  s.insCed.bindValue(0, v.varm);
  s.insCed.bindValue(1, packet);
  Exec(s.insCed);
}

void BM_Bare(benchmark::State &state) {
  const QByteArray packet(400, 'x');
  for (auto _ : state) {
    TZqTransaction tr(conn);
    tr.Start();
    // A statement is prepared inside the transaction that runs it.
    Istruzioni s;
    for (const Variazione &v : g_vars) {
      Letta p = leggiVariazione(s, v);
      Line *irpefLine = nullptr;
      for (Line &l : p.ls)
        if (l.code == RICE_COD_IRPEF)
          irpefLine = &l;
      Currency taxable = irpefLine ? irpefLine->taxableDip : Currency();
      const std::vector<Rerv> rervs = ritenuteVarie(s, v, p, taxable);
      irpefDetrazioni(s, p, irpefLine, taxable);
      registraCopia(s, v, p, rervs, packet);
    }
    state.PauseTiming();
    tr.Rollback();
    state.ResumeTiming();
  }
  bench::CountRate(state, "payments/s", kVariazioni);
}

} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  bench::DialoghiBatch dialoghi;
  return bench::RunOnDemoSchool(argc, argv, conn,
                                {QStringLiteral("Building the demo database and %1 variations...").arg(kVariazioni),
                                 [] {
                                   TZunCalcolaAnno::CreateForAnno(2025);
                                   creaDati();
                                 },
                                 "payments/module", BM_Modulo, "payments/bare_statements", BM_Bare, 3,
                                 [](const bench::RunTimes &t) {
                                   std::printf("\n%d payments: module %.1f ms, bare statements %.1f ms\n", kVariazioni,
                                               t.ours, t.bare);
                                 },
                                 "module", "bare statements", " (target <= 2)", "payments", kVariazioni});
}
