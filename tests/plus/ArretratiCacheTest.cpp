// The arrears kept per person and context: the period of a calculation and
// its key, and the grid and totals written and read back through the
// database, a failed save leaving the earlier pair whole.
#include "AppTest.h"
#include "MevCExcept.h"
#include "ZqDataSet.h"
#include "ZqQuery.h"
#include "ZqTransaction.h"
#include "zunUPlusUtil.h"

#include <ostream>

#include "QStringPrinter.h"

namespace arretrati_cache_test {

using namespace Qt::StringLiterals;

namespace {

constexpr int kAna = 1000001;

TEST(PeriodoArr, MonthsSuffixAndIvcItemOfEachPeriod) {
  struct Caso {
    int anno, tipo;
    const char *filtro;
    const char *suffisso;
    int voce;
  } casi[] = {
      {2008, 2, " AND ( REGS.IMESID >= 4 AND REGS.IMESID <= 6) ", "4", 10050},
      {2008, 3, " AND ( REGS.IMESID >= 7 AND REGS.IMESID <= 12) ", "7", 10051},
      {2009, 2, "", "", 0},
      {2008, 1, "", "", 0},
      {2024, 1, "", "", 0},
  };
  for (const Caso &c : casi) {
    TPeriodoArr p;
    p.SetPeriodo(2008, 2); // a later setting replaces an earlier one entirely
    p.SetPeriodo(c.anno, c.tipo);
    SCOPED_TRACE(c.anno * 10 + c.tipo);
    EXPECT_EQ(QString::fromLatin1(c.filtro), p.GetFiltroMesi());
    EXPECT_EQ(QString::fromLatin1(c.suffisso), p.GetSuffissoContesto());
    EXPECT_EQ(c.voce, p.VoceIVC);
  }
  TPeriodoArr p;
  EXPECT_EQ(QString(), p.GetFiltroMesi());
  EXPECT_EQ(u"ARR55"_s, TZunPlusUtil::GetContesto(u"ARR"_s, 2024 - 1969));
  p.SetPeriodo(2008, 2);
  EXPECT_EQ(u"ART439"_s, TZunPlusUtil::GetContesto(u"ART"_s + p.GetSuffissoContesto(), 2008 - 1969));
  p.SetPeriodo(2008, 3);
  EXPECT_EQ(u"ART739"_s, TZunPlusUtil::GetContesto(u"ART"_s + p.GetSuffissoContesto(), 2008 - 1969));
}

class ArretratiCache : public AppDemoYearTest {
protected:
  static void Riempi(TZqClientDataSet &ds, const char *field, const char *value) {
    ds.Close();
    ds.ClearFieldDefs();
    ds.AddFieldDef(QString::fromLatin1(field), TZqFieldType::Currency);
    ds.CreateDataSet();
    ds.Append();
    ds.FieldByName(QString::fromLatin1(field))->SetAsCurrency(Currency::parse(QString::fromLatin1(value)));
    ds.Post();
  }
  // The value cached under the key, "-" when nothing is.
  static QString Letto(const QString &key, const char *field) {
    TZqClientDataSet ds;
    TZqQuery q;
    if (TZunPlusUtil::LoadArretratiCds(ds, q, key, kAna) == 0)
      return ds.Active() ? u"aperto"_s : u"-"_s;
    ds.First();
    return ds.FieldByName(QString::fromLatin1(field))->AsCurrency().toString(2);
  }
  static int Righe() {
    return Scalar(u"SELECT COUNT(*) FROM TANABLOB_DATIPERSONA WHERE IANAID = %1"_s.arg(kAna)).toInt();
  }
};

TEST_F(ArretratiCache, SavedPairReadsBackAndAnEmptyGridRemovesItsRow) {
  TZqClientDataSet grid, totals;
  Riempi(grid, "TOTALE_DIFF", "120.50");
  Riempi(totals, "SCIOPERO", "50");
  TZunPlusUtil::SaveArretrati(grid, totals, QString(), 55, kAna);
  EXPECT_EQ(u"120.50"_s, Letto(u"ARR55"_s, "TOTALE_DIFF"));
  EXPECT_EQ(u"50.00"_s, Letto(u"ART55"_s, "SCIOPERO"));
  EXPECT_EQ(u"-"_s, Letto(u"ARR56"_s, "TOTALE_DIFF"));
  EXPECT_EQ(u"-"_s, Letto(u"ARR455"_s, "TOTALE_DIFF"));

  // A recalculation replaces the row: one per key.
  Riempi(grid, "TOTALE_DIFF", "80");
  TZunPlusUtil::SaveArretrati(grid, totals, QString(), 55, kAna);
  EXPECT_EQ(u"80.00"_s, Letto(u"ARR55"_s, "TOTALE_DIFF"));
  EXPECT_EQ(2, Righe());

  grid.EmptyDataSet();
  TZunPlusUtil::SaveArretratiCds(grid, u"ARR55"_s, kAna);
  EXPECT_EQ(u"-"_s, Letto(u"ARR55"_s, "TOTALE_DIFF"));
  EXPECT_EQ(u"50.00"_s, Letto(u"ART55"_s, "SCIOPERO"));
  EXPECT_EQ(1, Righe());
}

TEST_F(ArretratiCache, AFailedInsertKeepsTheEarlierGridAndTotals) {
  TZqClientDataSet grid, totals;
  Riempi(grid, "TOTALE_DIFF", "120");
  Riempi(totals, "SCIOPERO", "50");
  TZunPlusUtil::SaveArretrati(grid, totals, QString(), 55, kAna);
  // The engine refuses the totals' row: the grid, written first, must not be
  // left replaced while its totals are lost.
  Exec(u"CREATE EXCEPTION E_ARR_TEST 'rifiutato'"_s);
  Exec(u"CREATE TRIGGER T_ARR_TEST FOR TANABLOB_DATIPERSONA BEFORE INSERT AS BEGIN "
       "IF (NEW.SANABLOBCONTESTO = 'ART55') THEN EXCEPTION E_ARR_TEST; END"_s);
  Riempi(grid, "TOTALE_DIFF", "999");
  Riempi(totals, "SCIOPERO", "1");
  EXPECT_THROW(TZunPlusUtil::SaveArretrati(grid, totals, QString(), 55, kAna), EZqDatabaseError);
  EXPECT_FALSE(TZqTransaction::InTransaction());
  EXPECT_EQ(u"120.00"_s, Letto(u"ARR55"_s, "TOTALE_DIFF"));
  EXPECT_EQ(u"50.00"_s, Letto(u"ART55"_s, "SCIOPERO"));
}

TEST_F(ArretratiCache, AnUnreadableRowIsRefusedNamingPersonAndKey) {
  Exec(u"INSERT INTO TANABLOB_DATIPERSONA (IANAID, IYAPPID, SANABLOBCONTESTO, BANABLOB) "
       "VALUES (%1, 29, 'ARR55', 'non un archivio')"_s.arg(kAna));
  TZqClientDataSet ds;
  TZqQuery q;
  try {
    TZunPlusUtil::LoadArretratiCds(ds, q, u"ARR55"_s, kAna);
    FAIL() << "accepted";
  } catch (const EMevWarning &e) {
    EXPECT_TRUE(e.message().contains(QString::number(kAna))) << e.message().toStdString();
    EXPECT_TRUE(e.message().contains(u"ARR55"_s)) << e.message().toStdString();
  }
  EXPECT_FALSE(ds.Active());
}

} // namespace

} // namespace arretrati_cache_test
