// The monthly settlement recomputed by a program killed (SIGKILL: nothing of
// it runs after it) at each of its steps. The old settlement and the new one
// are written in one transaction: a kill anywhere before the commit leaves the
// old settlement as it was, lines and nets, never half of the new one; the
// next run writes the new one whole.
#include "AppTest.h"
#include "MevMVers.h"
#include "RegistroMese.h"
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
  // March's FIS of a tenured teacher, 1,000.00 at 43 %, settled; then a supply
  // teacher's 500.00 registered for the same month, which the recomputation
  // adds: IRAP 85.00 before, 85.00 + 42.50 = 127.50 after.
  void Prepare() override {
    SvuotaRegistro();
    Exec(QStringLiteral("UPDATE TSED_SEDI SET ISRPCID = 1, SSEDCAP = '40126' WHERE LDWGSEDMAIN = 1"));
    Exec(QStringLiteral("UPDATE TPACO_PARCOMPENSI SET IPACOF24EP = 0, IPACOVERSPAG = 0, LPACOARRINPSIMP = 0 "
                        "WHERE IANFID = 56"));
    Registro reg;
    Persona(kVersKilledMarco, 1, 43);
    Variazione(kVersKilledMarco, kFis, 3, {{1, "1000"}});
    reg.Accessori(kVersKilledMarco, kFis, 3);
    TdmMevVers first(nullptr);
    first.SetCompenso(kFis);
    first.SetAnno(2025);
    first.SetMese(3);
    first.SetGruppo(1);
    first.SetAnnoFinanziario(56);
    first.SetTipoCompenso(3);
    first.SetProgetto(0);
    first.Calcola(true);
    ASSERT_EQ(Irap(), QStringLiteral("85.00"));
    Persona(kVersKilledElena, 8, 43);
    Variazione(kVersKilledElena, kFis, 3, {{1, "500"}});
    reg.Accessori(kVersKilledElena, kFis, 3);
  }
  // Every row of the settlement's tables, in a comparable form.
  static QStringList Settlement() {
    QStringList out;
    for (const char *sql :
         {"SELECT ILIQID, FLIQNETTO FROM TLIQ_LIQUIDAZIONI ORDER BY ILIQID",
          "SELECT ILIQRID, ILIQID, IRIGEID, ILIQRCARICO FROM TLIQR_LIQUIDRIT ORDER BY ILIQRID",
          "SELECT ILIQVID, ILIQRID, SLIQVCODICETRIBUTO, FLIQVIMPORTO FROM TLIQV_LIQUIDVERS ORDER BY ILIQVID",
          "SELECT ILIQNID, ILIQID, ISCNTID, FLIQNIMPORTO FROM TLIQN_LIQUIDNETTI ORDER BY ILIQNID"}) {
      const int columns = int(QString::fromLatin1(sql).section(QStringLiteral(" FROM "), 0, 0).count(u',')) + 1;
      TZqQuery q;
      q.SetSQL(QString::fromLatin1(sql));
      q.Exec();
      while (q.Next()) {
        QStringList f;
        for (int i = 0; i < columns; ++i)
          f << q.Value(i).toString().trimmed();
        out << f.join(u' ');
      }
    }
    return out;
  }
  // The IRAP line of the settlement.
  static QString Irap() {
    return Currency::fromVariant(Scalar(QStringLiteral("SELECT SUM(V.FLIQVIMPORTO) FROM TLIQV_LIQUIDVERS V JOIN "
                                                       "TLIQR_LIQUIDRIT R ON R.ILIQRID = V.ILIQRID "
                                                       "WHERE R.IRIGEID = 1")))
        .toString(2);
  }

  std::unique_ptr<TdmMevVers> vers;
};

TEST_P(VersamentiKilledTest, LeavesTheOldSettlementOrTheWholeNewOne) {
  const QString step = QString::fromLatin1(GetParam().step);
  const QStringList before = Settlement();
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
    EXPECT_NE(Settlement(), before);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TLIQ_LIQUIDAZIONI")).toInt(), 1);
    EXPECT_EQ(Irap(), QStringLiteral("127.50"));
    return;
  }
  EXPECT_EQ(Settlement(), before);
  // The next run recomputes it whole.
  vers->Calcola(true);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TLIQ_LIQUIDAZIONI")).toInt(), 1);
  EXPECT_EQ(Irap(), QStringLiteral("127.50"));
  EXPECT_NE(Settlement(), before);
}

// Every step runs inside the one transaction: the first (the old settlement
// deleted, the new one's head written) and the last (every line written, the
// nets not yet) stand for those between; then the moment after the commit.
INSTANTIATE_TEST_SUITE_P(EachStep, VersamentiKilledTest,
                         ::testing::Values(VersKillAt{"Calcolo Ritenuta IRAP ", "Irap"},
                                           VersKillAt{"Calcolo Netti ", "Netti"}, VersKillAt{"after", "Committed"}),
                         [](const ::testing::TestParamInfo<VersKillAt> &info) { return std::string(info.param.name); });

} // namespace
