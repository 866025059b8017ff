// The bulk IBAN update of the payroll records on 10,000 bank-paid records of
// the demo school's 2025, against bare prepared UPDATEs of the same five
// columns with the IBANs worked out beforehand. Both run in one transaction,
// rolled back afterwards, so that every iteration starts from the same rows.
// The ratio (target <= 2) is printed at the end.
#include "AbiCBankClass.h"
#include "AbiUIBAN.h"
#include "BenchSupport.h"
#include "ZqConnection.h"
#include "ZqExceptions.h"
#include "ZqQuery.h"
#include "ZqTransaction.h"
#include "ZunUIBAN.h"
#include "ZunUUtil.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace {

constexpr int kRecords = 10000;

TZqConnection *conn = nullptr;

struct Row {
  int acom;
  QString iban, cin, check, account;
};
std::vector<Row> g_rows;

void exec(const QString &sql) {
  TZqQuery q(conn);
  q.SetSQL(sql);
  q.Exec();
}

// 10,000 records of 2025 paid to the demo's bank accounts, each on a demo
// branch with an account of its own.
void createRecords() {
  TZqTransaction tr(conn);
  tr.Start();
  exec(QStringLiteral("DELETE FROM TACOM_COMPENSI WHERE IANFID = 56 AND IACOMID >= 3000000"));
  TZqQuery ins(conn);
  ins.SetSQL(
      QStringLiteral("INSERT INTO TACOM_COMPENSI (IACOMID, IANAPERID, IANFID, IMPGID, ISPRID, SACOMNUMCC, IDWGID) "
                     "SELECT :ID, IANAPERID, 56, 3, :SPR, :CC, IDWGID FROM TACOM_COMPENSI WHERE IACOMID = :SRC"));
  for (int i = 0; i < kRecords; ++i) {
    ins.SetParam(QStringLiteral("ID"), 3000000 + i);
    ins.SetParam(QStringLiteral("SPR"), 1000000 + i % 3);
    ins.SetParam(QStringLiteral("CC"), QString::number(100000 + i));
    ins.SetParam(QStringLiteral("SRC"), 1000000 + i % 30);
    ins.Exec();
  }
  // The demo's own records are left out of the comparison.
  exec(QStringLiteral("UPDATE TACOM_COMPENSI SET IMPGID = 1 WHERE IANFID = 56 AND IACOMID < 3000000"));
  tr.Commit();
  // What the bare path writes, worked out once.
  TZqQuery q(conn);
  q.SetSQL(QStringLiteral("SELECT A.IACOMID, B.SBANABI, S.SSPRCAB, A.SACOMNUMCC FROM TACOM_COMPENSI A JOIN "
                          "TSPR_SPORTELLICAB S ON S.ISPRID = A.ISPRID JOIN TBAN_BANCHE B ON B.IBANID = S.IBANID WHERE "
                          "A.IANFID = 56 AND A.IMPGID = 3 ORDER BY A.IACOMID"));
  q.Exec();
  while (q.Next()) {
    Row r;
    r.acom = q.Value(0).toInt();
    r.iban = ComposeIBAN(q.Value(1).toString(), q.Value(2).toString(), q.Value(3).toString().trimmed());
    r.account = GlobalIBAN->DomesticBBAN()->Account;
    r.cin = GlobalIBAN->DomesticBBAN()->CheckDgt();
    r.check = GlobalIBAN->CheckDigits();
    g_rows.push_back(r);
  }
  if (int(g_rows.size()) != kRecords)
    bench::Fail(QStringLiteral("%1 records instead of %2").arg(g_rows.size()).arg(kRecords));
}

void BM_Update(benchmark::State &state) {
  for (auto _ : state) {
    TZqTransaction tr(conn);
    tr.Start();
    if (UpdateIBANDipendenti())
      bench::Fail(QStringLiteral("records left without their IBAN"));
    tr.Rollback();
  }
}

void BM_Bare(benchmark::State &state) {
  for (auto _ : state) {
    TZqTransaction tr(conn);
    tr.Start();
    QSqlQuery q(conn->Db());
    q.prepare(QStringLiteral("UPDATE TACOM_COMPENSI SET SACOMIBAN = ?, SACOMCIN = ?, SACOMCININT = ?, SACOMSTATO = ?, "
                             "SACOMNUMCC = ? WHERE IACOMID = ?"));
    for (const Row &r : g_rows) {
      q.bindValue(0, r.iban);
      q.bindValue(1, r.cin);
      q.bindValue(2, r.check);
      q.bindValue(3, QStringLiteral("IT"));
      q.bindValue(4, r.account);
      q.bindValue(5, r.acom);
      if (!q.exec())
        bench::Fail(q.lastError().text());
    }
    tr.Rollback();
  }
}

} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  return bench::RunOnDemoSchool(argc, argv, conn,
                                {QStringLiteral("Building the demo database and %1 payroll records...").arg(kRecords),
                                 [] {
                                   AnnoFinanziarioCorrente->Load(56);
                                   createRecords();
                                 },
                                 "iban/update", BM_Update, "iban/bare_updates", BM_Bare, 3,
                                 [](const bench::RunTimes &t) {
                                   std::printf("\n%d records: bulk update %.1f ms, bare updates %.1f ms\n", kRecords,
                                               t.ours, t.bare);
                                 },
                                 "bulk update", "bare updates", " (target <= 2)"});
}
