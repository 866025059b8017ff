// Reference rows seeded with the system.
#include "DbQueries.h"
#include "PavenoTest.h"

#include <QDate>

using namespace dbtest;

class SeedTest : public DbTest {};

TEST_F(SeedTest, FinancialYearsRunFrom2004To2026WithIdYearLess1969) {
  const auto rows = Rows(
      Conn(),
      QStringLiteral("SELECT IANFID, IANFVALORE, DANFZELMOINIZIO, DANFZELMOFINE FROM TANF_ANNIFINANZ ORDER BY IANFID"));
  ASSERT_EQ(rows.size(), 23);
  for (int i = 0; i < rows.size(); ++i) {
    const int year = 2004 + i;
    EXPECT_EQ(rows[i][0].toInt(), year - 1969);
    EXPECT_EQ(rows[i][1].toInt(), year);
    EXPECT_EQ(rows[i][2].toDate(), QDate(year, 1, 1));
    EXPECT_EQ(rows[i][3].toDate(), QDate(year, 12, 31));
  }
  EXPECT_EQ(Scalar(Conn(), QStringLiteral("SELECT IANFVALORE FROM TANF_ANNIFINANZ WHERE IANFID = 56")).toInt(), 2025);
}

TEST_F(SeedTest, SchoolYearsRunFromSeptemberToAugust) {
  const auto rows = Rows(
      Conn(),
      QStringLiteral("SELECT IANSID, SANSDESC, DANSZELMOINIZIO, DANSZELMOFINE FROM TANS_ANNISCOLAST ORDER BY IANSID"));
  ASSERT_FALSE(rows.isEmpty());
  for (const auto &r : rows) {
    const int start = r[0].toInt() + 1969;
    EXPECT_EQ(r[1].toString(), QStringLiteral("%1/%2").arg(start).arg(start + 1));
    EXPECT_EQ(r[2].toDate(), QDate(start, 9, 1));
    EXPECT_EQ(r[3].toDate(), QDate(start + 1, 8, 31));
  }
  EXPECT_EQ(Scalar(Conn(), QStringLiteral("SELECT SANSDESC FROM TANS_ANNISCOLAST WHERE IANSID = 55")).toString(),
            QStringLiteral("2024/2025"));
}

TEST_F(SeedTest, WithholdingCodesAreTheFixedSetOneToNineteen) {
  const auto rows = Rows(
      Conn(),
      QStringLiteral("SELECT IRICEID, IRICEZELMOCODE, SRICESIGLA, SRICELDESC FROM TRICE_RITCONTRERA ORDER BY IRICEID"));
  ASSERT_EQ(rows.size(), 19);
  for (int i = 0; i < 19; ++i) {
    EXPECT_EQ(rows[i][0].toInt(), i + 1);
    EXPECT_EQ(rows[i][1].toInt(), i + 1) << "national code of " << i + 1;
    EXPECT_FALSE(rows[i][2].toString().isEmpty());
    EXPECT_FALSE(rows[i][3].toString().isEmpty());
  }
  struct Code {
    int id;
    const char *sigla;
  } named[] = {{1, "IRAP"},  {2, "INPDAP"},   {3, "INPS"},    {4, "INAIL"},
               {7, "IRPEF"}, {13, "INPS PT"}, {17, "ENPALS"}, {19, "SOST.ACC"}};
  for (const auto &n : named)
    EXPECT_EQ(rows[n.id - 1][2].toString(), QString::fromLatin1(n.sigla));
}

TEST_F(SeedTest, NamedReferenceRowsExist) {
  struct Row {
    const char *sql;
    qint64 expected;
  } rows[] = {
      {"SELECT COUNT(*) FROM TMES_MESI WHERE IMESID BETWEEN 1 AND 12", 12},
      {"SELECT COUNT(*) FROM TRIRP_REGIMIIRPEF WHERE IRIRPID BETWEEN 1 AND 4", 4},
      {"SELECT COUNT(*) FROM TCOS_CLASSICOMP WHERE ICOSID IN (10001, 10002, 11000)", 3},
      {"SELECT COUNT(*) FROM TTNO_POSGIURIDICHE WHERE ITNOID IN (1, 2, 8, 10, 11, 14, 15, 16, 17)", 9},
      {"SELECT COUNT(*) FROM TCOMR_RIGHECOMP WHERE ICOMRID IN (10001, 10002, 10006, 10011, 10015, 10020, 10049, "
       "10069, 10071, 10072, 10073, 10074, 10075, 10077, 10078, 11011, 11069, 43, 48, 50, 57, 58, 59, 60, 63)",
       25},
      {"SELECT COUNT(*) FROM TCOMR_RIGHECOMP WHERE ICOMRID IN (10074, 10077) AND ICOMRUSERCODE = 420", 2},
      {"SELECT COUNT(*) FROM TYXAR_XMLARCHIVIO WHERE IYXARID IN (11002, 11003)", 2},
      {"SELECT COUNT(*) FROM TYAPP_APPLICATION WHERE IYAPPID = 11 AND SYAPPCOD = 'ZUN'", 1},
      {"SELECT COUNT(*) FROM TYRFO_CARTELLE WHERE IYRFOID = 11006 AND IYRFOID_P = 11001 AND SYRFODESC = 'Registro "
       "compensi'",
       1},
      {"SELECT COUNT(*) FROM TYAPVRFO_APPCARTELLE WHERE IYAPVRFOID = 11006 AND IYAPPID = 11", 1},
      {"SELECT COUNT(*) FROM TMPG_MODPAGAM WHERE IMPGID IN (3, 5)", 2},
      {"SELECT COUNT(*) FROM TFLS_FLUSSOCASSA WHERE (IFLSID = 1 AND SFLSDESCL = 'Entrate') OR (IFLSID = 2 AND "
       "SFLSDESCL = 'Uscite')",
       2},
      {"SELECT COUNT(*) FROM TTITO_TIPOTOTALE WHERE (ITITOID = 1 AND STITODESCL = 'In totale') OR (ITITOID = 2 AND "
       "STITODESCL = 'Fuori totale')",
       2},
      {"SELECT COUNT(*) FROM TRICERIGE WHERE (IRICEID = 2 AND IRIGEID = 2) OR (IRICEID = 5 AND IRIGEID = 5) OR "
       "(IRICEID = 6 AND IRIGEID = 6)",
       3},
      // seeded ids stay below the office range
      {"SELECT COUNT(*) FROM TCOMR_RIGHECOMP WHERE ICOMRID >= 1000000", 0},
      // yearly tax tables come from the law of each year: the IRPEF brackets run
      // from 2004 (year id 35), none for a year outside the seeded ones
      {"SELECT COUNT(*) FROM TIRPF_CURVAIRPEF WHERE IANFID < 35 OR IANFID > 57", 0},
  };
  for (const auto &r : rows)
    EXPECT_EQ(Count(Conn(), QString::fromLatin1(r.sql)), r.expected) << r.sql;
}
