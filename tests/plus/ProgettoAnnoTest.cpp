// The budget items of another financial year, as a move of variations across
// years reads them.
#include "AppTest.h"
#include "ZqDataSet.h"
#include "ZqQuery.h"
#include "ZunUUtil.h"

#include <ostream>

#include "QStringPrinter.h"

namespace {

class ProgettoAnnoTest : public AppDemoYearTest {};

QStringList Codici(const QString &sql) {
  TZqQuery q;
  q.SetSQL(sql);
  q.Exec();
  QStringList out;
  while (q.Next())
    out << q.Value(1).toString().trimmed();
  out.sort();
  return out;
}

TEST_F(ProgettoAnnoTest, ItemsOfAYearByItsDatesOrItsAccountingYear) {
  Exec(QStringLiteral("DELETE FROM TPACA_PARCOMPANNO"));
  TZunProgetto progetto;
  progetto.SetIdDwgAnf(77);
  // One item closed at the end of 2024, one opened in 2025.
  Exec(QStringLiteral("INSERT INTO TVPRO_VOCIPROGETTI (IVPROID, ICORID, IAGGID, IDWGID, SVPROCOD, SVPRODESCS, DSTART, "
                      "DEND) VALUES (4500001, 1, 1000100, 1000000, 'Z98', 'Chiusa', '2020-01-01', '2024-12-31')"));
  Exec(QStringLiteral("INSERT INTO TVPRO_VOCIPROGETTI (IVPROID, ICORID, IAGGID, IDWGID, SVPROCOD, SVPRODESCS, DSTART) "
                      "VALUES (4500002, 1, 1000100, 1000000, 'Z99', 'Nuova', '2025-01-01')"));
  // No accounting year linked: the calendar dates of the year (2025 is id
  // 56), never dates built from the id.
  const QString sql2025 = progetto.GetSqlVociAnno(56);
  EXPECT_TRUE(sql2025.contains(QStringLiteral("'12/31/2025'"))) << sql2025.toStdString();
  EXPECT_TRUE(sql2025.contains(QStringLiteral("'01/01/2025'")));
  const QStringList voci2025 = Codici(sql2025), voci2024 = Codici(progetto.GetSqlVociAnno(55));
  EXPECT_TRUE(voci2025.contains(QStringLiteral("Z99")));
  EXPECT_FALSE(voci2025.contains(QStringLiteral("Z98")));
  EXPECT_TRUE(voci2024.contains(QStringLiteral("Z98")));
  EXPECT_FALSE(voci2024.contains(QStringLiteral("Z99")));
  EXPECT_EQ(progetto.IdDwgAnf(), 77);

  // A linked accounting year gives its own statement.
  Exec(QStringLiteral("INSERT INTO TPACA_PARCOMPANNO (IPACAID, IANFID, IDWGANFID) VALUES (4500001, 55, 9)"));
  const QString conta = progetto.GetSqlVociAnno(55);
  EXPECT_EQ(progetto.IdDwgAnf(), 77);
  EXPECT_EQ(progetto.LoadIdDwgAnf(55), 9);
  EXPECT_EQ(conta, progetto.GetExecuteSql());
  EXPECT_EQ(progetto.LoadIdDwgAnf(54), 0);
}

} // namespace
