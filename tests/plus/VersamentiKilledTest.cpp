// The monthly settlement recomputed by a program killed (SIGKILL: nothing of
// it runs after it) at each of its steps. The old settlement and the new one
// are written in one transaction: a kill anywhere before the commit leaves the
// old settlement as it was, lines and nets, never half of the new one; the
// next run writes the new one whole.
#include "AppTest.h"
#include "LiquidazioneMese.h"
#include "MevMVers.h"
#include "ZqParams.h"
#include "ZqQuery.h"

#include <QStringList>
#include <csignal>
#include <cstdlib>

namespace {

using namespace registro;

constexpr int kVersKilledMarco = 1000001; // FERRARESI MARCO, tenured
constexpr int kVersKilledElena = 1000002; // a supply teacher of the FIS

// The step the child is killed at ("after" once the settlement is committed).
struct VersKillAt {
  const char *step;
  const char *name;
};

class VersamentiKilledTest : public AppKilledChildTest, public ::testing::WithParamInterface<VersKillAt> {
protected:
  void SetUp() override {
    AppKilledChildTest::SetUp();
    if (HasFatalFailure())
      return;
    xgvmGlobalVar()->SetParams(QStringLiteral("ZQUP_DwgId"), 1000000);
    vers = std::make_unique<TdmMevVers>(nullptr);
    vers->SetCompenso(kFis);
    vers->SetAnno(2025);
    vers->SetMese(3);
    vers->SetGruppo(1);
    vers->SetAnnoFinanziario(56);
    vers->SetTipoCompenso(3);
    vers->SetProgetto(0);
  }
  void TearDown() override {
    vers.reset();
    AppKilledChildTest::TearDown();
  }
  // March settled, then grown by a supply teacher's FIS: IRAP 85.00 before,
  // 127.50 after.
  void Prepare() override { MarzoDaRiliquidare(kVersKilledMarco, kVersKilledElena); }

  std::unique_ptr<TdmMevVers> vers;
};

TEST_P(VersamentiKilledTest, LeavesTheOldSettlementOrTheWholeNewOne) {
  const QString step = QString::fromLatin1(GetParam().step);
  const QStringList before = Liquidazioni();
  ASSERT_FALSE(before.isEmpty());
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        vers->OnPasso = [step](const QString &reached) {
          if (reached == step)
            ::raise(SIGKILL);
        };
        vers->Calcola(true);
        if (step == QLatin1String("after"))
          ::raise(SIGKILL);
        std::_Exit(0);
      },
      ::testing::KilledBySignal(SIGKILL), "");

  if (step == QLatin1String("after")) {
    EXPECT_NE(Liquidazioni(), before);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TLIQ_LIQUIDAZIONI")).toInt(), 1);
    EXPECT_EQ(IrapLiquidata(), QStringLiteral("127.50"));
    return;
  }
  EXPECT_EQ(Liquidazioni(), before);
  // The next run recomputes it whole.
  vers->Calcola(true);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TLIQ_LIQUIDAZIONI")).toInt(), 1);
  EXPECT_EQ(IrapLiquidata(), QStringLiteral("127.50"));
  EXPECT_NE(Liquidazioni(), before);
}

// Every step runs inside the one transaction: the first (the old settlement
// deleted, the new one's head written) and the last (every line written, the
// nets not yet) stand for those between; then the moment after the commit.
INSTANTIATE_TEST_SUITE_P(EachStep, VersamentiKilledTest,
                         ::testing::Values(VersKillAt{"Calcolo Ritenuta IRAP ", "Irap"},
                                           VersKillAt{"Calcolo Netti ", "Netti"}, VersKillAt{"after", "Committed"}),
                         [](const ::testing::TestParamInfo<VersKillAt> &info) { return std::string(info.param.name); });

} // namespace
