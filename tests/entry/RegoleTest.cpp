// The rules of accessory entry worked out by hand: hours at a rate, the
// reference period, the ex-ENPALS days, the gross from a cost, the year's
// flags of a new variation and the storing of an advance.
#include "EntryTestSupport.h"
#include "MevCExcept.h"
#include "TestMoney.h"
#include "ZqDataSet.h"
#include "ZunUUtil.h"
#include "anno/zunUCalcoliAnno.h"
#include "zunMVarAcc.h"

#include <QCheckBox>

namespace regole_test {

using namespace entrytest;
using paveno::test::Money;

namespace {

Currency E(const char *text) {
  return Currency::parse(QString::fromLatin1(text));
}

TEST(Regole, HoursAndMinutesAtARate) {
  const struct {
    int ore, minuti;
    const char *tariffa;
    int totale;
    const char *lordo;
  } casi[] = {{2, 30, "20.00", 150, "50.00"},
              {3, 0, "17.50", 180, "52.50"},
              {0, 45, "35.00", 45, "26.25"},
              {1, 10, "17.50", 70, "20.42"},
              {0, 0, "35.00", 0, "0.00"}};
  for (const auto &c : casi) {
    int totale = -1;
    EXPECT_EQ(TzunVarAcc::CalcImportoOre(c.ore, c.minuti, E(c.tariffa), totale), E(c.lordo))
        << c.ore << ":" << c.minuti;
    EXPECT_EQ(totale, c.totale);
  }
  int totale = 0;
  try {
    TzunVarAcc::CalcImportoOre(-1, 0, E("20.00"), totale);
    ADD_FAILURE() << "negative hours taken";
  } catch (const EMevWarning &e) {
    EXPECT_TRUE(e.message().startsWith(QStringLiteral("Ore:"))) << e.message().toStdString();
  }
  EXPECT_THROW(TzunVarAcc::CalcImportoOre(1, -5, E("20.00"), totale), EMevWarning);
}

TEST(Regole, ReferencePeriodBeforeTheMonthOfPayment) {
  const QDate none;
  const QString refused = QStringLiteral("Il periodo di riferimento deve essere precedente a quello di "
                                         "liquidazione.\r\nPer i compensi a tassazione separata deve riferirsi ad un "
                                         "anno precedente.");
  const struct {
    const char *name;
    QDate edited, dal, al;
    bool accepted;
  } casi[] = {
      {"Dal first, al still empty", QDate(2025, 1, 10), QDate(2025, 1, 10), none, false},
      {"al first", QDate(2025, 2, 28), none, QDate(2025, 2, 28), true},
      {"then Dal not after al", QDate(2025, 1, 1), QDate(2025, 1, 1), QDate(2025, 2, 28), true},
      {"Dal after al", QDate(2025, 2, 1), QDate(2025, 2, 1), QDate(2025, 1, 31), false},
      {"a date in the month of payment", QDate(2025, 3, 5), none, QDate(2025, 3, 5), false},
      {"a date after it", QDate(2025, 4, 1), none, QDate(2025, 4, 1), false},
  };
  for (const auto &c : casi)
    EXPECT_EQ(TzunVarAcc::CheckPeriodo(c.edited, c.dal, c.al, 3, 2025), c.accepted ? QString() : refused) << c.name;
}

TEST(Regole, ExEnpalsDaysWithinTheMonth) {
  EXPECT_EQ(TzunVarAcc::CheckGiorni(QStringLiteral("31"), 3, 2025), QString());
  EXPECT_EQ(TzunVarAcc::CheckGiorni(QStringLiteral("31"), 2, 2025),
            QStringLiteral("Superato il numero giorni del mese"));
  EXPECT_EQ(TzunVarAcc::CheckGiorni(QStringLiteral("28"), 2, 2025), QString());
  EXPECT_EQ(TzunVarAcc::CheckGiorni(QStringLiteral("29"), 2, 2024), QString());
  EXPECT_EQ(TzunVarAcc::CheckGiorni(QStringLiteral("xx"), 2, 2025), QString()); // not a number: 0
}

// One line as the engine gives it: employee and employer accounting codes, employer rate and share.
void Linea(TZqClientDataSet &lines, int codDip, int codAmm, double aliquota, double perc) {
  lines.Append();
  lines.FieldByName(QStringLiteral("ITVCOCODDIP"))->SetAsInteger(codDip);
  lines.FieldByName(QStringLiteral("ITVCOCODAMM"))->SetAsInteger(codAmm);
  lines.FieldByName(QStringLiteral("FVARRALIQUOTAAMM"))->SetAsFloat(aliquota);
  lines.FieldByName(QStringLiteral("FVARRPERCIMPAMM"))->SetAsFloat(perc);
  lines.Post();
}

TEST(Regole, GrossFromATotalCost) {
  TZqClientDataSet lines;
  for (const char *f : {"ITVCOCODDIP", "ITVCOCODAMM"})
    lines.AddFieldDef(QString::fromLatin1(f), TZqFieldType::Integer);
  for (const char *f : {"FVARRALIQUOTAAMM", "FVARRPERCIMPAMM"})
    lines.AddFieldDef(QString::fromLatin1(f), TZqFieldType::Float);
  lines.CreateDataSet();
  Linea(lines, 3, 3, 8.5, 100); // IRAP: a tax, not social security
  EXPECT_DOUBLE_EQ(TzunVarAcc::RapportoSpesa(lines), 100.0);
  Linea(lines, 2, 6, 32.70, 100);
  EXPECT_DOUBLE_EQ(TzunVarAcc::RapportoSpesa(lines), 132.70);
  EXPECT_EQ(TzunVarAcc::LordoDaSpesa(E("1327.00"), 132.70), E("1000.00"));
  Linea(lines, 0, 6, 10, 50); // half the pay at 10 %
  EXPECT_DOUBLE_EQ(TzunVarAcc::RapportoSpesa(lines), 137.70);
  EXPECT_EQ(TzunVarAcc::LordoDaSpesa(E("1000.00"), 137.70), E("726.22"));
  // The cost as the office types it.
  EXPECT_EQ(TzunVarAcc::LeggiSpesa(QStringLiteral("1.327,00")), E("1327.00"));
  EXPECT_EQ(TzunVarAcc::LeggiSpesa(QStringLiteral("1327.5")), E("1327.50"));
  EXPECT_EQ(TzunVarAcc::LeggiSpesa(QString()), Currency());
  for (const char *bad : {"mille", "-10"}) {
    try {
      TzunVarAcc::LeggiSpesa(QString::fromLatin1(bad));
      ADD_FAILURE() << bad;
    } catch (const EMevWarning &e) {
      EXPECT_TRUE(e.message().startsWith(QStringLiteral("Spesa:"))) << e.message().toStdString();
    }
  }
}

class RegoleDb : public EntryTest {};

TEST_F(RegoleDb, SplitPaymentOfTheSelfEmployedByYear) {
  QCheckBox pre, split;
  const struct {
    int anno, mese, tno;
    bool preVisibile, preSpuntato, splitVisibile, splitSpuntato;
  } casi[] = {{2016, 9, 14, true, false, false, false}, {2017, 6, 14, false, false, true, false},
              {2017, 9, 14, false, false, true, true},  {2018, 7, 14, false, false, true, true},
              {2018, 8, 14, false, false, true, false}, {2019, 9, 14, false, false, true, false},
              {2019, 9, 1, true, true, false, false},   {2019, 9, 11, true, false, false, false}};
  for (const auto &c : casi) {
    TZunUtil::CreateCalcolaAnno(c.anno);
    pre.setChecked(false);
    split.setChecked(false);
    CalcolaAnnoCorrente->SetupSplitPaymentCheck(c.tno, c.mese, &pre, &split, true);
    EXPECT_EQ(pre.property("visible").toBool(), c.preVisibile) << c.anno << "/" << c.mese << " " << c.tno;
    EXPECT_EQ(pre.isChecked(), c.preSpuntato) << c.anno << "/" << c.mese << " " << c.tno;
    EXPECT_EQ(split.property("visible").toBool(), c.splitVisibile) << c.anno << "/" << c.mese << " " << c.tno;
    EXPECT_EQ(split.isChecked(), c.splitSpuntato) << c.anno << "/" << c.mese << " " << c.tno;
  }
  TZunUtil::CreateCalcolaAnno(2025);
}

TEST_F(RegoleDb, AnAdvanceIsUpdatedOrMadeOnlyWhenAboveZero) {
  const QString count = QStringLiteral("SELECT COUNT(*) FROM TACCO_ACCONTI WHERE IACOMID = %1 AND ICOTID = %2 AND "
                                       "IMESID = 3");
  // Zero for an employee without an advance: nothing.
  EXPECT_FALSE(TzunVarAcc::SalvaAcconto(kAcom, kFis, 3, Currency()));
  EXPECT_EQ(Count(count.arg(kAcom).arg(kFis)), 0);
  EXPECT_TRUE(TzunVarAcc::SalvaAcconto(kAcom, kFis, 3, E("150.00")));
  EXPECT_EQ(Count(count.arg(kAcom).arg(kFis)), 1);
  EXPECT_TRUE(TzunVarAcc::SalvaAcconto(kAcom, kFis, 3, E("80.00")));
  EXPECT_EQ(Cur(QStringLiteral("SELECT FACCONTO FROM TACCO_ACCONTI WHERE IACOMID = %1").arg(kAcom)), E("80.00"));
  // Zero on an existing advance updates it to zero and makes no other row.
  EXPECT_TRUE(TzunVarAcc::SalvaAcconto(kAcom, kFis, 3, Currency()));
  EXPECT_EQ(Count(count.arg(kAcom).arg(kFis)), 1);
  EXPECT_EQ(Cur(QStringLiteral("SELECT FACCONTO FROM TACCO_ACCONTI WHERE IACOMID = %1").arg(kAcom)), Currency());
  EXPECT_THROW(TzunVarAcc::SalvaAcconto(kAcom, kFis, 3, E("-1.00")), EMevWarning);
}

} // namespace

} // namespace regole_test
