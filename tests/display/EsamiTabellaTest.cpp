// An exam variation of a year without its exam table: the office is told to
// set the session's length, the table's window opens for it, and the exam
// dialog tries again once it closes.
#include "DisplayTest.h"
#include "ZqDataSource.h"
#include "zunFVarAcc.h"
#include "zunRVarmAcc.h"

using namespace paveno::test;

namespace {

class EsamiSenzaTabella : public DisplayTest {
protected:
  void TearDown() override {
    w.reset();
    DisplayTest::TearDown();
  }
  std::unique_ptr<TfmZunVarAcc> w;
};

TEST_F(EsamiSenzaTabella, TheTableWindowOpensAfterTheMessage) {
  Exec(QStringLiteral("DELETE FROM TCOES_COMPESAMI"));
  m_boxes->CloseOtherModals = true;
  w = std::make_unique<TfmZunVarAcc>();
  w->IACOMID = 1000000;
  w->ICOTID = 105; // Esami di Stato
  w->Mese = 6;
  w->Descrizione = QStringLiteral("Esami di Stato");
  w->ShowDipendente();
  w->Apri();
  w->frzunVarmAcc->DataSource()->Post();
  ASSERT_TRUE(WaitUntil([&] { return !m_boxes->OtherModals().isEmpty(); })) << m_boxes->Texts().join('|').toStdString();
  EXPECT_EQ(m_boxes->Texts().value(0), QStringLiteral("Impostare la durata della sessione di esame."));
  EXPECT_EQ(m_boxes->OtherModals().value(0), QStringLiteral("TfmZunETabCompensi"));
  // Run as modal, the table's window is a window of its own with the page's caption.
  EXPECT_TRUE(m_boxes->OtherOwnWindows().value(0));
  EXPECT_TRUE(m_boxes->OtherCaptions().value(0).startsWith(QStringLiteral("Tabelle - ")))
      << m_boxes->OtherCaptions().value(0).toStdString();
}

} // namespace
