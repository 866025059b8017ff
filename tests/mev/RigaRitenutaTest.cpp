#include "MevURigaRitenuta.h"
#include "TestMoney.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"

#include <gtest/gtest.h>

namespace {

const auto M = paveno::test::Money;
using C = TMevCampoRiga;

// A line read in place gives what its fields give: through the field where
// the dataset stores it as another type, 0 for a null or an optional field
// the dataset lacks, an error for a field it needs and lacks; in an edit it
// shows an amount just assigned.
TEST(RigaRitenuta, LineReadInPlaceGivesTheFieldsValues) {
  TZqClientDataSet lines;
  lines.AddFieldDef(QStringLiteral("IRICEID"), TZqFieldType::Integer);
  lines.AddFieldDef(QStringLiteral("ITVCOCODDIP"), TZqFieldType::Currency);
  lines.AddFieldDef(QStringLiteral("FVARRIMPONIBILE"), TZqFieldType::Currency);
  lines.AddFieldDef(QStringLiteral("FVARRRITDIP"), TZqFieldType::Currency);
  lines.AddFieldDef(QStringLiteral("FVARRALIQUOTADIP"), TZqFieldType::Float);
  lines.CreateDataSet();
  lines.Append();
  lines.FieldByName(QStringLiteral("IRICEID"))->SetAsInteger(7);
  lines.FieldByName(QStringLiteral("ITVCOCODDIP"))->SetAsCurrency(M("2"));
  lines.FieldByName(QStringLiteral("FVARRIMPONIBILE"))->SetAsCurrency(M("1234.5678"));
  lines.FieldByName(QStringLiteral("FVARRALIQUOTADIP"))->SetAsFloat(8.8);
  lines.Post();

  const TMevCampiRiga r(lines);
  lines.First();
  const TMevCampiRiga::Letta l = r.Riga();
  EXPECT_EQ(l.Int(C::IRICEID), 7);
  EXPECT_EQ(l.Int(C::ITVCOCODDIP), 2);
  EXPECT_EQ(l.Cur(C::FVARRIMPONIBILE), M("1234.5678"));
  EXPECT_EQ(l.Dbl(C::FVARRALIQUOTADIP), 8.8);
  EXPECT_TRUE(l.HoldsDbl(C::FVARRALIQUOTADIP, 8.8));
  EXPECT_FALSE(l.HoldsDbl(C::FVARRALIQUOTADIP, 8.80001));
  EXPECT_EQ(l.Cur(C::FVARRRITDIP), Currency());
  EXPECT_FALSE(l.HasValue(C::FVARRRITDIP));
  EXPECT_FALSE(l.HoldsDbl(C::FVARRRITDIP, 0.0)); // an amount, and null
  EXPECT_EQ(l.IntOpt(C::LVARRIMPFISSATI), 0);
  EXPECT_EQ(l.CurOpt(C::FVARRDETRAZIONI), Currency());
  EXPECT_FALSE(l.HasValue(C::IFPCID));
  EXPECT_THROW(l.Int(C::LRICEAPPLICASEMPRE), EZqError);

  lines.Edit();
  const TMevCampiRiga::Letta e = r.Riga();
  r.SetCur(C::FVARRRITDIP, M("108.64"));
  EXPECT_TRUE(e.HasValue(C::FVARRRITDIP));
  EXPECT_EQ(e.Cur(C::FVARRRITDIP), M("108.64"));
  lines.Post();
}

} // namespace
