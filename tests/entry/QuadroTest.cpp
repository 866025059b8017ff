// The overview of a payroll record's variations: states, colours and letters
// of the cells from one opening of each query, the selected month and type,
// and the actions that a cell enables.
#include "EntryTestSupport.h"
#include "ZqDBGrid.h"
#include "ZqMessages.h"
#include "ZqQueryCollection.h"
#include "zunRVarQuadro.h"

#include <QAction>
#include <QLineEdit>

namespace quadro_test {

using namespace entrytest;

namespace {

TEST(QuadroBase, LettersAndColoursOfTheStates) {
  const struct {
    int stato;
    const char *lettera;
    QColor colore, selezionato;
  } casi[] = {{0, "", Qt::white, Qt::yellow},          {1, "", Qt::red, QColor(255, 153, 0)},
              {2, "", QColor(0, 128, 0), Qt::green},   {4, "", Qt::white, Qt::yellow},
              {6, "M", QColor(0, 128, 0), Qt::green},  {9, "T", Qt::red, QColor(255, 153, 0)},
              {10, "T", QColor(0, 128, 0), Qt::green}, {17, "C", Qt::red, QColor(255, 153, 0)},
              {18, "C", QColor(0, 128, 0), Qt::green}};
  for (const auto &c : casi) {
    EXPECT_EQ(TfrZunQuadroBase::Lettera(c.stato), QString::fromLatin1(c.lettera)) << c.stato;
    EXPECT_EQ(TfrZunQuadroBase::ColoreStato(c.stato, false), c.colore) << c.stato;
    EXPECT_EQ(TfrZunQuadroBase::ColoreStato(c.stato, true), c.selezionato) << c.stato;
  }
}

class Quadro : public EntryTest {
protected:
  void SetUp() override {
    EntryTest::SetUp();
    if (HasFatalFailure())
      return;
    frame = std::make_unique<TfrZunVarQuadro>();
    frame->SetDettaglio(QStringLiteral("TfmZunVarAcc"), 3);
  }
  void TearDown() override {
    frame.reset();
    EntryTest::TearDown();
  }
  int Stato(int cot, int mese) {
    TZqQueryCollection *ds = frame->MainDataSet();
    EXPECT_TRUE(ds->Locate(QStringLiteral("ICOTID"), cot));
    return ds->FieldByName(QStringLiteral("IMESID%1").arg(mese, 2, 10, QLatin1Char('0')))->AsInteger();
  }
  static int Progetto(int n) { return 1000200 + n; }
  std::unique_ptr<TfrZunVarQuadro> frame;
};

TEST_F(Quadro, StatesAndMarksOfTheMonths) {
  Variazione(kAcom, kFis, 1, "100.00");                 // variation only
  const int feb = Variazione(kAcom, kFis, 2, "100.00"); // registered too
  Exec(QStringLiteral("UPDATE TVARM_VARIAZIONI SET LVARMCHIUSURA = 1 WHERE IVARMID = %1")
           .arg(Variazione(kAcom, kFis, 3)));
  const int apr = Variazione(kAcom, kFis, 4); // IRPEF 2 and closing: "C" wins
  Exec(QStringLiteral("UPDATE TVARM_VARIAZIONI SET LVARMCHIUSURA = 1, IVARMRIRPID = 2 WHERE IVARMID = %1").arg(apr));
  Variazione(kAcom, kFis, 5, nullptr, 1, Progetto(0)); // two projects: "M"
  Variazione(kAcom, kFis, 5, nullptr, 1, Progetto(1));
  Variazione(kAcom, kFis, 6, nullptr, 1, Progetto(0)); // one project twice: no mark
  Variazione(kAcom, kFis, 6, nullptr, 1, Progetto(0));
  Exec(QStringLiteral("INSERT INTO TREGS_REGISTROSTIP (IREGSID, IDWGID, IACOMID, IANFID, IMESID, ICOTID, IREGSGRUPPO) "
                      "VALUES (3900000, 1000000, %1, 56, 2, %2, 1)")
           .arg(kAcom)
           .arg(kFis));
  Q_UNUSED(feb);
  frame->OpenMain(QStringLiteral("IACOMID"), kAcom, true);
  EXPECT_EQ(Stato(kFis, 1), 1);
  EXPECT_EQ(Stato(kFis, 2), 2);
  EXPECT_EQ(Stato(kFis, 3), 9);
  EXPECT_EQ(Stato(kFis, 4), 17);
  EXPECT_EQ(Stato(kFis, 5), 5);
  EXPECT_EQ(Stato(kFis, 6), 1);
  EXPECT_EQ(Stato(kFis, 7), 0);
  EXPECT_EQ(Stato(kEsperti, 1), 0);
  ASSERT_TRUE(frame->MainDataSet()->Locate(QStringLiteral("ICOTID"), kFis));
  EXPECT_EQ(frame->MainDataSet()->FieldByName(QStringLiteral("IVARMID02"))->AsInteger(), feb);
  EXPECT_TRUE(frame->MainDataSet()->FieldByName(QStringLiteral("IVARMID07"))->IsNull());
  EXPECT_EQ(frame->MainDataSet()->FieldByName(QStringLiteral("IACOMID"))->AsInteger(), kAcom);
  // Nothing of the computed cells is ever written back.
  EXPECT_EQ(frame->MainDataSet()->ChangeCount(), 0);
}

TEST_F(Quadro, ARefreshOpensTheValuesOnceWhateverTheCells) {
  for (int m = 1; m <= 12; ++m)
    Variazione(kAcom, kFis, m, "10.00");
  frame->OpenMain(QStringLiteral("IACOMID"), kAcom, true);
  const int first = frame->AperturaValori();
  EXPECT_EQ(first, 1);
  frame->OpenMain(QStringLiteral("IACOMID"), kAcom, true);
  EXPECT_EQ(frame->AperturaValori(), 2);
  // Same record, not forced: nothing reopens.
  frame->OpenMain(QStringLiteral("IACOMID"), kAcom, false);
  EXPECT_EQ(frame->AperturaValori(), 2);
}

TEST_F(Quadro, SelectionAndActionsFollowTheCell) {
  Variazione(kAcom, kFis, 3, "10.00");
  frame->OpenMain(QStringLiteral("IACOMID"), kAcom, true);
  TZqQueryCollection *ds = frame->MainDataSet();
  ASSERT_TRUE(ds->Locate(QStringLiteral("ICOTID"), kFis));
  const int row = ds->RecNo() - 1;
  QAction *ins = frame->Action(QStringLiteral("acInsert"));
  QAction *mod = frame->Action(QStringLiteral("acEdit"));
  // Not on the grid (the list's search has the focus): the actions wait.
  auto *altrove = new QLineEdit(frame->window());
  altrove->setFocus();
  frame->SelezionaCella(row, 3);
  EXPECT_FALSE(ins->isEnabled());
  EXPECT_FALSE(mod->isEnabled());
  frame->Grid()->setFocus();
  frame->SelezionaCella(row, 3);
  EXPECT_EQ(frame->MeseCorrente, 3);
  EXPECT_EQ(frame->ICOTIDCorrente, kFis);
  EXPECT_FALSE(ins->isEnabled());
  EXPECT_TRUE(mod->isEnabled());
  ASSERT_NE(frame->GetCampoMese(), nullptr);
  EXPECT_EQ(frame->GetCampoMese()->FieldName(), QStringLiteral("IVARMID03"));
  frame->SelezionaCella(row, 7); // an empty month is selected too
  EXPECT_EQ(frame->MeseCorrente, 7);
  EXPECT_TRUE(ins->isEnabled());
  EXPECT_FALSE(mod->isEnabled());
  // Rows are neither added nor removed.
  const int rows = ds->RecordCount();
  EXPECT_ANY_THROW(ds->Insert());
  EXPECT_EQ(ds->RecordCount(), rows);
  {
    TZqMessageScript script;
    script.Answer(IDYES);
    EXPECT_ANY_THROW(ds->Delete());
    EXPECT_EQ(script.Asked().size(), 1);
  }
  EXPECT_EQ(ds->RecordCount(), rows);
  // Reopening keeps the type and month.
  frame->OpenMain(QStringLiteral("IACOMID"), kAcom, true);
  EXPECT_EQ(frame->MeseCorrente, 7);
  EXPECT_EQ(ds->FieldByName(QStringLiteral("ICOTID"))->AsInteger(), kFis);
}

} // namespace

} // namespace quadro_test
