// The integrated chart of accounts of the public administrations seeded with the
// system: the codes that the school chart's revenue items and expense sub-accounts
// point to, each under its parent, as the reference file lists them.
#include "DbQueries.h"
#include "PavenoTest.h"

#include <QRegularExpression>
#include <QSet>

using namespace dbtest;

namespace {

class IntegratedChartTest : public DbTest {};

// The parent of a code: its lowest level that is not zero set to zero
// ("U.1.01.01.01.004" -> "U.1.01.01.01.000"); empty at level I.
QString ParentOf(const QString &code) {
  QStringList parts = code.split(QLatin1Char('.'));
  for (int i = parts.size() - 1; i >= 2; --i) {
    if (parts[i].count(QLatin1Char('0')) != parts[i].size()) {
      parts[i] = QString(parts[i].size(), QLatin1Char('0'));
      return parts.join(QLatin1Char('.'));
    }
  }
  return QString();
}

TEST_F(IntegratedChartTest, EveryCodeOnceUnderItsParent) {
  TZqConnection &c = Conn();
  // 748 codes of levels I-V, 472 of them at level V, all seeded ids.
  EXPECT_EQ(Count(c, QStringLiteral("SELECT COUNT(*) FROM TPCI_PIACONINTEG WHERE IPCIID < 1000000")), 748);
  EXPECT_EQ(Count(c, QStringLiteral("SELECT COUNT(*) FROM TPCI_PIACONINTEG WHERE SPCICODICE NOT LIKE '%.000'")), 472);
  // A code names one row: the migration looks its id up by the code.
  EXPECT_EQ(Count(c, QStringLiteral("SELECT COUNT(*) FROM (SELECT SPCICODICE FROM TPCI_PIACONINTEG GROUP BY 1 "
                                    "HAVING COUNT(*) > 1)")),
            0);

  const QRegularExpression form(QStringLiteral("^[EU]\\.\\d\\.\\d\\d\\.\\d\\d\\.\\d\\d\\.\\d\\d\\d$"));
  const QList<QVariantList> rows =
      Rows(c, QStringLiteral("SELECT SPCICODICE, SPCICODICE_P, SPCIDESCRIZIONE FROM TPCI_PIACONINTEG"));
  QSet<QString> codes;
  for (const QVariantList &r : rows)
    codes.insert(r[0].toString());
  int top = 0;
  for (const QVariantList &r : rows) {
    const QString code = r[0].toString();
    const QString parent = r[1].isNull() ? QString() : r[1].toString();
    EXPECT_TRUE(form.match(code).hasMatch()) << code.toStdString();
    EXPECT_FALSE(r[2].toString().trimmed().isEmpty()) << code.toStdString();
    EXPECT_EQ(parent, ParentOf(code)) << code.toStdString();
    if (parent.isEmpty())
      ++top;
    else
      EXPECT_TRUE(codes.contains(parent)) << code.toStdString() << " without its parent " << parent.toStdString();
  }
  // Revenue titles 2, 3, 4, 5, 6, 7, 9; expense titles 1, 2, 3, 4, 7.
  EXPECT_EQ(top, 12);
}

TEST_F(IntegratedChartTest, DescriptionsAsTheDecreeNamesThem) {
  TZqConnection &c = Conn();
  const struct {
    const char *code, *parent, *text;
  } cases[] = {
      {"E.2.01.01.01.001", "E.2.01.01.01.000", "Trasferimenti correnti da Ministeri"},
      {"U.1.01.01.01.004", "U.1.01.01.01.000",
       "Indennita' ed altri compensi, esclusi i rimborsi spesa per missione, corrisposti al personale a tempo "
       "indeterminato"},
      {"E.9.01.99.99.999", "E.9.01.99.99.000", "Altre entrate per partite di giro diverse"},
      {"U.1.00.00.00.000", nullptr, "Spese correnti"},
  };
  for (const auto &k : cases) {
    const QList<QVariantList> r =
        Rows(c, QStringLiteral("SELECT SPCICODICE_P, SPCIDESCRIZIONE FROM TPCI_PIACONINTEG WHERE SPCICODICE = ?"),
             {QString::fromLatin1(k.code)});
    ASSERT_EQ(r.size(), 1) << k.code;
    EXPECT_EQ(r[0][0].isNull() ? QString() : r[0][0].toString(), QString::fromLatin1(k.parent)) << k.code;
    EXPECT_EQ(r[0][1].toString(), QString::fromLatin1(k.text)) << k.code;
  }
}

} // namespace
