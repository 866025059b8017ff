// The "Part time" of a new accessory variation, as the office meets it in
// "Variazioni mensili - Compensi accessori": the FIS of March of a person with
// no variation of that type and month yet, the window opened and the new
// variation saved. The flag follows the person's salary data of the month: a
// teacher on a full chair (18 hours of 18) is not part-time, one on 12 hours of
// 18 is.
#include "EntryTestSupport.h"
#include "ZqDBCtrls.h"
#include "ZqDataSource.h"
#include "ZqQueryCollection.h"
#include "zunFVarAcc.h"
#include "zunRVarmAcc.h"

namespace part_time_accessorio_test {

using namespace entrytest;

namespace {

class PartTimeAccessorio : public EntryTest {};

TEST_F(PartTimeAccessorio, ANewVariationTakesThePersonsPartTime) {
  const struct {
    int acom;
    bool partTime;
  } cases[] = {{kAcom, false}, {1000012, true}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.acom);
    Exec(QStringLiteral("DELETE FROM TVARM_VARIAZIONI WHERE IACOMID = %1 AND ICOTID = %2 AND IMESID = 3")
             .arg(c.acom)
             .arg(kFis));
    TfmZunVarAcc w;
    w.IACOMID = c.acom;
    w.ICOTID = kFis;
    w.Mese = 3;
    w.Apri();
    TfrzunVarmAcc *header = w.frzunVarmAcc;
    TZqQueryCollection *ds = header->MainDataSet();
    ASSERT_EQ(ds->State(), TZqDataSetState::Insert);
    EXPECT_EQ(header->xdcPartTime->isChecked(), c.partTime);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("LVARMPARTTIME"))->AsInteger(), c.partTime ? 1 : 0);
    header->DataSource()->Post();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVARM_VARIAZIONI WHERE IACOMID = %1 AND ICOTID = %2 AND "
                                   "IMESID = 3 AND LVARMPARTTIME = %3")
                        .arg(c.acom)
                        .arg(kFis)
                        .arg(c.partTime ? 1 : 0)),
              1);
  }
}

} // namespace

} // namespace part_time_accessorio_test
