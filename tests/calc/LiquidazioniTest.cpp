// Guards of the liquidation groups on a real database: the documents the
// payments program built from a group, the question, the action log and the
// deletion of the settlements.
#include "CalcTestSupport.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "zunCLogAzioni.h"
#include "zunUCalcoli.h"

#include <QObject>

namespace liquidazioni_test {

using namespace calctest;

namespace {

class RecordingLog : public TzunLogAzioni {
public:
  void SetActionCode(const QString &code) override { m_code = code; }
  bool Write(const QString &description, const QString &) override {
    entries << m_code + u'|' + description;
    return true;
  }
  QStringList entries;

private:
  QString m_code;
};

class LiquidazioniDb : public CalcDbTest {
protected:
  void SetUp() override {
    CalcDbTest::SetUp();
    m_previousLog = zunSetLogAzioni(&log);
    AddTipoCompenso(1000100, 1, QStringLiteral("Ore eccedenti"));
    Exec(QStringLiteral("INSERT INTO TF24T_TESTAF24 (IF24TID, IDWGID, IF24TSTATO) VALUES (1000000, 1000000, 0)"));
    Exec(QStringLiteral("INSERT INTO TF24R_RIGHEF24 (IF24RID, IF24TID, IF24RSEZIONEF24) VALUES (1000000, 1000000, 1)"));
  }
  void TearDown() override {
    zunSetLogAzioni(m_previousLog);
    CalcDbTest::TearDown();
  }

  int Settlement(int group) {
    const int id = 1000000 + group;
    Exec(QStringLiteral("INSERT INTO TLIQ_LIQUIDAZIONI (ILIQID, ICOTID, ILIQANNO, ILIQMESE, ILIQGRUPPO) "
                        "VALUES (%1, 1000100, 2025, 3, %2)")
             .arg(id)
             .arg(group));
    return id;
  }
  void Export(int liq) {
    Exec(QStringLiteral("INSERT INTO TQOV_LIQUIDAZIONI (IQOVID, ILIQID, IQOVANNO, IQOVSTATO) VALUES (%1, %1, 2025, 0)")
             .arg(liq));
  }
  void Commitment(int liq) {
    Exec(QStringLiteral("INSERT INTO TLIQMOV (ILIQMOVID, ILIQID, IMOVID) VALUES (%1, %1, 7)").arg(liq));
  }
  void F24(int liq) {
    Exec(QStringLiteral("INSERT INTO TLIQR_LIQUIDRIT (ILIQRID, ILIQID, IRIGEID, ILIQRCARICO) VALUES (%1, %1, 1, 0)")
             .arg(liq));
    Exec(QStringLiteral("INSERT INTO TLIQV_LIQUIDVERS (ILIQVID, ILIQRID, FLIQVIMPORTO) VALUES (%1, %1, 10)").arg(liq));
    Exec(QStringLiteral("INSERT INTO TF24RLIQV (IF24RLIQVID, IF24RID, ILIQVID) VALUES (%1, 1000000, %1)").arg(liq));
  }
  int Count(const QString &table) { return Value(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(); }

  std::unique_ptr<TZqClientDataSet> Params(int group, int newGroup = 0, bool reprint = false, int kind = 0) {
    return riga({{"IREGSGRUPPO", group},
                 {"IREGSGRUPPO_NEW", newGroup},
                 {"IMESID", 3},
                 {"ICOTID", 1000100},
                 {"RISTAMPA", reprint},
                 {"ITIPOESECUZIONE", kind}});
  }

  RecordingLog log;
  TzunLogAzioni *m_previousLog = nullptr;
};

const QString kDomandaExport =
    QStringLiteral("ATTENZIONE: sono stati già generati gli export per Corvalis relativi alla liquidazione scelta. "
                   "Se si procede con l'operazione gli export per Corvalis non risulteranno più collegati alla "
                   "liquidazione.\r\n\r\nContinuare ?");

TEST_F(LiquidazioniDb, ReprintOrSimulationTouchesNothing) {
  Export(Settlement(3));
  TZqMessageScript script; // no answer scripted: any question fails the test
  TZqQuery q;
  for (auto [reprint, kind] : {std::pair{true, 0}, {false, 1}}) {
    auto params = Params(3, 0, reprint, kind);
    EXPECT_FALSE(TzunCalcola::IsEsecuzioneDefinitiva(*params));
    TzunCalcola::DeleteLiquidazioneSeEsecuzione(q, *params, nullptr);
  }
  EXPECT_TRUE(script.Asked().isEmpty());
  EXPECT_EQ(Count(QStringLiteral("TLIQ_LIQUIDAZIONI")), 1);
  // A parameter row without the two columns is not a definitive run either.
  EXPECT_FALSE(TzunCalcola::IsEsecuzioneDefinitiva(*riga({{"IREGSGRUPPO", 3}})));
}

TEST_F(LiquidazioniDb, NoLeavesEverythingAsItWas) {
  Export(Settlement(3));
  TZqMessageScript script;
  script.Answer(IDNO);
  TZqQuery q;
  auto params = Params(3);
  EXPECT_THROW(TzunCalcola::DeleteLiquidazioneSeEsecuzione(q, *params, nullptr), EZqAbort);
  ASSERT_EQ(script.Asked().size(), 1);
  EXPECT_EQ(script.Asked().first(), kDomandaExport);
  EXPECT_EQ(script.Requests().first().flags, MB_YESNO | MB_ICONWARNING);
  EXPECT_TRUE(log.entries.isEmpty());
  EXPECT_EQ(Count(QStringLiteral("TLIQ_LIQUIDAZIONI")), 1);
  EXPECT_EQ(Count(QStringLiteral("TQOV_LIQUIDAZIONI WHERE ILIQID IS NOT NULL")), 1);
}

TEST_F(LiquidazioniDb, YesIsLoggedAndTheSettlementsOfTheGroupGo) {
  Export(Settlement(3));
  Settlement(4); // another group of the month stays
  TZqMessageScript script;
  script.Answer(IDYES);
  TZqQuery q;
  auto params = Params(3);
  TzunCalcola::DeleteLiquidazioneSeEsecuzione(q, *params, nullptr);
  EXPECT_EQ(script.Asked(), QStringList{kDomandaExport});
  ASSERT_EQ(log.entries.size(), 1);
  EXPECT_EQ(log.entries.first(),
            QStringLiteral("DEL_COLL_IMP|Eliminato il collegamento tra gli export per Corvalis e liquidazione: "
                           "\"Ore eccedenti\" (2025-3, gruppo/i:3) ."));
  EXPECT_EQ(Count(QStringLiteral("TLIQ_LIQUIDAZIONI WHERE ILIQGRUPPO = 3")), 0);
  EXPECT_EQ(Count(QStringLiteral("TLIQ_LIQUIDAZIONI WHERE ILIQGRUPPO = 4")), 1);
  // The export stays, no longer linked.
  EXPECT_EQ(Count(QStringLiteral("TQOV_LIQUIDAZIONI WHERE ILIQID IS NULL")), 1);
}

TEST_F(LiquidazioniDb, MovedRowsCheckBothGroupsCommitmentsNamedFirst) {
  F24(Settlement(3));
  Commitment(Settlement(5));
  TZqMessageScript script;
  script.Answer(IDYES);
  TZqQuery q;
  auto params = Params(3, 5);
  TzunCalcola::DeleteLiquidazione(q, *params, nullptr);
  ASSERT_EQ(script.Asked().size(), 1);
  EXPECT_TRUE(script.Asked().first().startsWith(
      QStringLiteral("ATTENZIONE: sono stati già generati gli impegni relativi alla liquidazione scelta. ")));
  ASSERT_EQ(log.entries.size(), 1);
  EXPECT_TRUE(log.entries.first().endsWith(QStringLiteral("(2025-3, gruppo/i:3,5) .")))
      << log.entries.first().toStdString();
  EXPECT_EQ(Count(QStringLiteral("TLIQ_LIQUIDAZIONI")), 0);
  // The F24 form stays, without its link to the settlement.
  EXPECT_EQ(Count(QStringLiteral("TF24RLIQV")), 0);
  EXPECT_EQ(Count(QStringLiteral("TF24R_RIGHEF24")), 1);
}

TEST_F(LiquidazioniDb, F24NamedBeforeExports) {
  const int liq = Settlement(3);
  F24(liq);
  Export(liq);
  TZqQuery q;
  auto params = Params(3);
  QString groups;
  bool exports = false, f24 = false, commitments = false;
  EXPECT_TRUE(TzunCalcola::TestLiquidazione(q, *params, groups, exports, f24, commitments, nullptr));
  EXPECT_TRUE(exports);
  EXPECT_TRUE(f24);
  EXPECT_FALSE(commitments);
  TZqMessageScript script;
  script.Answer(IDNO);
  EXPECT_THROW(TzunCalcola::ConfirmDeleteLiquidazione(q, *params, groups, nullptr), EZqAbort);
  EXPECT_TRUE(script.Asked().first().contains(QStringLiteral("generati i mod. F24 relativi")));
}

TEST_F(LiquidazioniDb, WithoutDocumentsNothingIsAskedOrLogged) {
  Settlement(3);
  TZqMessageScript script;
  TZqQuery q;
  auto params = Params(3);
  TzunCalcola::DeleteLiquidazioneSeEsecuzione(q, *params, nullptr);
  EXPECT_TRUE(script.Asked().isEmpty());
  EXPECT_TRUE(log.entries.isEmpty());
  EXPECT_EQ(Count(QStringLiteral("TLIQ_LIQUIDAZIONI")), 0);
}

TEST_F(LiquidazioniDb, PayslipsOfTheRunBringTheirOtherGroups) {
  Settlement(3);
  Export(Settlement(7));
  AddRegistrazione(3, 1000100, 7);          // the person of the run, registered in group 7
  AddRegistrazione(3, 1000100, 9, 1000001); // someone else's group is not involved
  QList<int> ids{kDemoAcom};
  TZunElencoCed payslips;
  payslips.SetList(&ids);
  EXPECT_EQ(payslips.GetElencoIds(), QStringLiteral(" 1000000"));
  TZqMessageScript script;
  script.Answer(IDYES);
  TZqQuery q;
  auto params = Params(3);
  TzunCalcola::DeleteLiquidazioneSeEsecuzione(q, *params, &payslips);
  ASSERT_EQ(log.entries.size(), 1);
  EXPECT_TRUE(log.entries.first().endsWith(QStringLiteral("gruppo/i:3,7) ."))) << log.entries.first().toStdString();
  EXPECT_EQ(Count(QStringLiteral("TLIQ_LIQUIDAZIONI")), 0);
  // The ids may also come from the IACOMID column of the payslip rows.
  auto rows = riga({{"IACOMID", kDemoAcom}});
  aggiungi(*rows, {{"IACOMID", 1000001}});
  TZunElencoCed fromRows;
  fromRows.SetDataSet(rows.get());
  EXPECT_EQ(fromRows.GetElencoIds(), QStringLiteral(" 1000000,1000001"));
}

TEST_F(LiquidazioniDb, FromAWindowOwningItsParameterRow) {
  Export(Settlement(3));
  QObject window;
  auto params = Params(3);
  params->setParent(&window);
  params->setObjectName(QStringLiteral("cdsParametri"));
  TZqMessageScript script;
  script.Answer(IDYES);
  TzunCalcola::DeleteLiquidazioneDaForm(&window);
  params->setParent(nullptr);
  EXPECT_EQ(Count(QStringLiteral("TLIQ_LIQUIDAZIONI")), 0);
  QObject bare;
  EXPECT_THROW(TzunCalcola::DeleteLiquidazioneDaForm(&bare), EZqAssertion);
}

TEST_F(LiquidazioniDb, ChangingThePaymentDate) {
  Export(Settlement(3));
  const int reg = AddRegistrazione(3, 1000100, 3);
  Exec(QStringLiteral("UPDATE TREGS_REGISTROSTIP SET DREGSPAGAMENTO = '2025-03-27' WHERE IREGSID = %1").arg(reg));
  auto params = riga({{"IREGSGRUPPO", 3},
                      {"IMESID", 3},
                      {"ICOTID", 1000100},
                      {"Data_Pagamento", QDate(2025, 4, 2)},
                      {"Registra_Data", false}});
  auto date = [&] { return params->FieldByName(QStringLiteral("Data_Pagamento"))->AsDate(); };
  auto record = [&] { return params->FieldByName(QStringLiteral("Registra_Data"))->AsBoolean(); };
  TZqQuery q;
  {
    TZqMessageScript script;
    script.Answer(IDYES);
    TzunCalcola::ChangeDataPagamento(q, *params);
    EXPECT_EQ(script.Asked(), QStringList{QStringLiteral(
                                  "ATTENZIONE: sono stati già generati gli export per Corvalis dalla liquidazione "
                                  "scelta. Si conferma la modifica della data di pagamento ?")});
    EXPECT_TRUE(record());
    EXPECT_EQ(date(), QDate(2025, 4, 2));
    ASSERT_EQ(log.entries.size(), 1);
    EXPECT_EQ(log.entries.first(), QStringLiteral("DATA_PAG_IMP|Data di pagamento modificata dopo generazione degli "
                                                  "export per Corvalis: \"Ore eccedenti\" (2025-3)."));
  }
  {
    TZqMessageScript script;
    script.Answer(IDNO);
    TzunCalcola::ChangeDataPagamento(q, *params);
    EXPECT_FALSE(record());
    EXPECT_EQ(date(), QDate(2025, 3, 27)); // the stored date is put back
    EXPECT_EQ(log.entries.size(), 1);
  }
  {
    TZqMessageScript script; // clearing the date reloads the stored one without asking
    params->FieldByName(QStringLiteral("Data_Pagamento"))->Clear();
    TzunCalcola::ChangeDataPagamento(q, *params);
    EXPECT_TRUE(script.Asked().isEmpty());
    EXPECT_FALSE(record());
    EXPECT_EQ(date(), QDate(2025, 3, 27));
  }
}

TEST_F(LiquidazioniDb, NoDestructiveDecisionWithoutTheLog) {
  Export(Settlement(3));
  zunSetLogAzioni(nullptr);
  TZqMessageScript script; // refused before anything is asked
  TZqQuery q;
  auto params = Params(3);
  EXPECT_THROW(TzunCalcola::DeleteLiquidazione(q, *params, nullptr), EZqAssertion);
  EXPECT_TRUE(script.Asked().isEmpty());
  EXPECT_EQ(Count(QStringLiteral("TLIQ_LIQUIDAZIONI")), 1);
}

} // namespace

} // namespace liquidazioni_test
