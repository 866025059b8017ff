// Stored procedures that the programs call.
#include "DbQueries.h"
#include "PavenoTest.h"
#include "ZqConnection.h"
#include "ZqExceptions.h"
#include "ZqInsertIds.h"
#include "ZqTransaction.h"

#include <memory>
#include <set>
#include <vector>

using namespace dbtest;

class ProceduresTest : public DbTest {};

TEST_F(ProceduresTest, NewIdsComeFromTheOfficeRangeAndAreNeverInUse) {
  auto &c = Conn();
  // The demo school holds TANA_ANAGRAFICHE 1000000..1000030.
  EXPECT_EQ(c.NextTableId(QStringLiteral("tana_anagrafiche")), 1000031);
  // A table never written gets the first office id.
  EXPECT_EQ(Scalar(c, QStringLiteral("SELECT L_ICNTID FROM PYSETGETID('TYLOG', 0)")).toInt(), 1000000);
  // Rows written with explicit ids ahead of the generator are stepped over.
  ASSERT_EQ(Exec(c, QStringLiteral("INSERT INTO TYLOG (IYLOGID) VALUES (1000001)")), QString());
  ASSERT_EQ(Exec(c, QStringLiteral("INSERT INTO TYLOG (IYLOGID) VALUES (1000004)")), QString());
  EXPECT_EQ(Scalar(c, QStringLiteral("SELECT L_ICNTID FROM PYSETGETID('TYLOG', 1)")).toInt(), 1000005);
  EXPECT_EQ(c.NextTableId(QStringLiteral("TYLOG")), 1000006);
}

// A block of ids in one call: consecutive, none held by a row, the generator
// past its end; a block that would hold a key in use starts past the highest key.
TEST_F(ProceduresTest, ABlockOfIdsIsConsecutiveAndNeverInUse) {
  auto &c = Conn();
  const auto blocco = [&c](const char *table, int count) {
    return Scalar(c, QStringLiteral("SELECT L_ICNTID FROM PYSETGETIDS(?, ?)"), {QString::fromLatin1(table), count})
        .toInt();
  };
  // TYLOG never written: 1000000..1000002, then the single id after them.
  EXPECT_EQ(blocco("TYLOG", 3), 1000000);
  EXPECT_EQ(c.NextTableId(QStringLiteral("TYLOG")), 1000003);
  // 1000007 written ahead: the block of 5 from 1000004 would hold it, so that
  // try is left unused (a gap) and the next, 1000009..1000013, is handed out.
  ASSERT_EQ(Exec(c, QStringLiteral("INSERT INTO TYLOG (IYLOGID) VALUES (1000007)")), QString());
  EXPECT_EQ(blocco("tylog", 5), 1000009);
  EXPECT_EQ(zqReserveTableIds(QStringLiteral("TYLOG"), 1, &c), 1000014);
  // The demo school holds TANA_ANAGRAFICHE 1000000..1000030.
  EXPECT_EQ(zqReserveTableIds(QStringLiteral("TANA_ANAGRAFICHE"), 2, &c), 1000031);
  for (int count : {0, -1, 100001}) {
    const QString err = Exec(c, QStringLiteral("SELECT L_ICNTID FROM PYSETGETIDS('TYLOG', ?)"), {count});
    EXPECT_TRUE(err.contains(QLatin1String("Numero di identificativi richiesti non valido")))
        << count << ": " << err.toStdString();
  }
  EXPECT_EQ(c.NextTableId(QStringLiteral("TYLOG")), 1000015);
  const QString err = Exec(c, QStringLiteral("SELECT L_ICNTID FROM PYSETGETIDS(?, 2)"), {QStringLiteral("TNOSUCH")});
  EXPECT_TRUE(err.contains(QLatin1String("Nessun generatore"))) << err.toStdString();
}

// Two desks, each in a transaction of its own that is still open, take blocks
// of the same table turn by turn: no id is handed out twice, and a block
// rolled back is not handed out again (a gap, as with single ids).
TEST_F(ProceduresTest, BlocksOfTwoDesksNeverOverlap) {
  TZqConnection altra;
  altra.Open(DatabaseName(), paveno::test::DbUser(), paveno::test::DbPassword());
  TZqConnection *desks[] = {&Conn(), &altra};
  std::vector<std::unique_ptr<TZqTransaction>> trs;
  for (TZqConnection *d : desks) {
    trs.push_back(std::make_unique<TZqTransaction>(d));
    trs.back()->Start();
  }
  std::set<qint64> presi;
  qint64 totale = 0;
  for (int turn = 0; turn < 6; ++turn)
    for (int d = 0; d < 2; ++d) {
      const int count = 1 + (turn * 2 + d) % 4;
      const qint64 first = zqReserveTableIds(QStringLiteral("TVACR_VARCOMPRIGHE"), count, desks[d]);
      for (int k = 0; k < count; ++k)
        EXPECT_TRUE(presi.insert(first + k).second) << "id " << first + k << " given twice";
      totale += count;
    }
  EXPECT_EQ(qint64(presi.size()), totale);
  trs[1]->Rollback();
  trs[0]->Commit();
  const qint64 dopo = zqReserveTableIds(QStringLiteral("TVACR_VARCOMPRIGHE"), 2, &altra);
  EXPECT_GT(dopo, *presi.rbegin());
}

TEST_F(ProceduresTest, UnknownNamesAreRefusedWithoutRunningThem) {
  auto &c = Conn();
  const char *names[] = {"TNOSUCH_TABLE", "TYLOG\"; DELETE FROM TYLOG; --", "TYLOG, 1) FROM RDB$DATABASE; --", ""};
  for (const char *n : names) {
    const QString err = Exec(c, QStringLiteral("SELECT L_ICNTID FROM PYSETGETID(?, 1)"), {QString::fromUtf8(n)});
    EXPECT_TRUE(err.contains(QLatin1String("Nessun generatore"))) << n << ": " << err.toStdString();
  }
  EXPECT_THROW(c.NextTableId(QStringLiteral("TNOSUCH_TABLE")), EZqDatabaseError);
  EXPECT_NE(Exec(c, QStringLiteral("EXECUTE PROCEDURE PYSETGENID('NOSUCH_GEN', 0)")), QString());
}

TEST_F(ProceduresTest, NamedGenerators) {
  auto &c = Conn();
  // The demo school handed out staff codes 1..31.
  EXPECT_EQ(Scalar(c, QStringLiteral("SELECT LOC_IYGENVALUE FROM PYSETGETGENID('GANACAG_3')")).toInt(), 32);
  ASSERT_EQ(Exec(c, QStringLiteral("EXECUTE PROCEDURE PYSETGENID('ZUN_GEN', 0)")), QString());
  EXPECT_EQ(Scalar(c, QStringLiteral("SELECT GEN_ID(ZUN_GEN, 1) FROM RDB$DATABASE")).toInt(), 1);
  EXPECT_EQ(Scalar(c, QStringLiteral("SELECT GEN_ID(ZUN_GEN, 1) FROM RDB$DATABASE")).toInt(), 2);
  EXPECT_EQ(Scalar(c, QStringLiteral("SELECT LOC_IYGENVALUE FROM PYSETGETGENID('glul_prog')")).toInt(), 1);
  EXPECT_TRUE(Scalar(c, QStringLiteral("SELECT SERVERDATE FROM PYGETSERVERTIMESTAMP")).toDateTime().isValid());
}

TEST_F(ProceduresTest, BankAndBranchChecksCountTheAccountsThatUseThem) {
  auto &c = Conn();
  // Demo: person n banks at branch 1000000 + n % 4; branches 1000000 and 1000001 belong
  // to bank 1000000, which is also the cashier's bank. Persons 0..30: n % 4 == 0 -> 8,
  // == 1 -> 8, == 3 -> 7.
  const auto bank = Rows(c, QStringLiteral("SELECT NUMREC, NUMRECSPR FROM PABI_CHECK_BANK(1000000)"));
  ASSERT_EQ(bank.size(), 1);
  EXPECT_EQ(bank[0][0].toInt(), 8 + 8 + 1);
  EXPECT_EQ(bank[0][1].toInt(), 2);
  EXPECT_EQ(Scalar(c, QStringLiteral("SELECT NUMREC FROM PABI_CHECK_SPR(1000003)")).toInt(), 7);
  EXPECT_EQ(Scalar(c, QStringLiteral("SELECT NUMREC FROM PABI_CHECK_SPR(999999)")).toInt(), 0);
}

TEST_F(ProceduresTest, NewTypeStartsWithTheGridOfItsFamily) {
  auto &c = Conn();
  // A family of its own: the seeded accessory families already have their 2025 grids.
  const QStringList setup = {
      QStringLiteral("INSERT INTO TCOS_CLASSICOMP (ICOSID, ICOSAIUTOID, SCOSSDESC, SCOSLDESC) VALUES "
                     "(1000000, 0, 'Progetti', 'Progetti')"),
      QStringLiteral("INSERT INTO TCOT_TIPOCOMP (ICOTID, SCOTSDESC, SCOTLDESC, ICOSID, ICOTFONDAMENTALE) VALUES "
                     "(1000000, 'FIS', 'Fondo d''istituto', 1000000, 3)"),
      QStringLiteral("INSERT INTO TCOT_TIPOCOMP (ICOTID, SCOTSDESC, SCOTLDESC, ICOSID, ICOTFONDAMENTALE) VALUES "
                     "(1000001, 'Progetti', 'Progetti', 1000000, 3)"),
      QStringLiteral("INSERT INTO TCOT_TIPOCOMP (ICOTID, SCOTSDESC, SCOTLDESC, ICOSID, ICOTFONDAMENTALE) VALUES "
                     "(1000002, 'Co.co.co.', 'Collaborazioni', 11000, 2)"),
      QStringLiteral("INSERT INTO TCOGR_GRIGLIARIT (ICOGRID, IANFID, ICOTID, IRICEID, ITNOID, FCOGRPERCIMPDIP, "
                     "FCOGRPERCIMPAMM) VALUES (1000000, 56, 1000000, 2, 1, 100, 100)"),
      QStringLiteral("INSERT INTO TCOGR_GRIGLIARIT (ICOGRID, IANFID, ICOTID, IRICEID, ITNOID, FCOGRPERCIMPDIP, "
                     "FCOGRPERCIMPAMM) VALUES (1000001, 56, 1000000, 1, 1, 0, 100)"),
      QStringLiteral("INSERT INTO TCOGR_GRIGLIARIT (ICOGRID, IANFID, ICOTID, IRICEID, ITNOID, FCOGRPERCIMPDIP, "
                     "FCOGRPERCIMPAMM) VALUES (1000002, 55, 1000000, 3, 1, 100, 100)")};
  for (const auto &s : setup)
    ASSERT_EQ(Exec(c, s), QString()) << s.toStdString();
  for (int run = 0; run < 2; ++run) // a second run adds nothing
    ASSERT_EQ(Exec(c, QStringLiteral("EXECUTE PROCEDURE PZUN_COGR_INIT_COT(1000001, 56)")), QString());
  const auto rows =
      Rows(c, QStringLiteral("SELECT IRICEID, ITNOID, FCOGRPERCIMPDIP, FCOGRPERCIMPAMM FROM TCOGR_GRIGLIARIT "
                             "WHERE ICOTID = 1000001 AND IANFID = 56 ORDER BY IRICEID"));
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0][0].toInt(), 1);
  EXPECT_DOUBLE_EQ(rows[0][2].toDouble(), 0);
  EXPECT_DOUBLE_EQ(rows[0][3].toDouble(), 100);
  EXPECT_EQ(rows[1][0].toInt(), 2);
  // A type whose family has no grid that year starts empty.
  ASSERT_EQ(Exec(c, QStringLiteral("EXECUTE PROCEDURE PZUN_COGR_INIT_COT(1000002, 56)")), QString());
  EXPECT_EQ(Count(c, QStringLiteral("SELECT COUNT(*) FROM TCOGR_GRIGLIARIT WHERE ICOTID = 1000002")), 0);
}

TEST_F(ProceduresTest, AccountingListsAndRecalculation) {
  auto &c = Conn();
  ASSERT_EQ(Exec(c, QStringLiteral("INSERT INTO TCPR_CAUSPAGRISC (ICPRID, SCPRDESCS, SCPRDESCL, LCPRPAG, LCPRRISC) "
                                   "VALUES (1000000, 'STIP', 'Stipendi', 1, 0)")),
            QString());
  const auto causes = Rows(c, QStringLiteral("SELECT ICPRID, PAGAMENTO, RISCOSSIONE, ILOCKED FROM PORU_CAUSPAGRISC"));
  ASSERT_EQ(causes.size(), 1);
  EXPECT_EQ(causes[0][1].toString(), QStringLiteral("Sì"));
  EXPECT_EQ(causes[0][2].toString(), QString());
  EXPECT_EQ(causes[0][3].toInt(), 0);

  ASSERT_EQ(
      Exec(
          c,
          QStringLiteral(
              "INSERT INTO TCAI_CASSAIST (ICAIID, ISPRISTID, ICAIESERCIZIOFIN, FCAICASSAIN, FCAISALDOIN, FCAISALDOOUT) "
              "VALUES (1500000, 1000000, 2024, 1000, 250.50, 300.25)")),
      QString());
  ASSERT_EQ(Exec(c, QStringLiteral("EXECUTE PROCEDURE PORU_RICALC_GRN")), QString());
  EXPECT_EQ(Scalar(c, QStringLiteral("SELECT CAST(FCAICASSAATT AS VARCHAR(30)) FROM TCAI_CASSAIST WHERE ICAIID = "
                                     "1500000"))
                .toString(),
            QStringLiteral("950.2500"));
}
