#include "DisplayTest.h"
#include "RptTestSupport.h"
#include "ZqQueryCollection.h"
#include "ZqRptFR.h"
#include "zunFMain.h"
#include "zunFMultiSelect.h"
#include "zunFVarFond.h"
#include "zunMCedolini.h"
#include "zunRRegsStorico.h"
#include "zunRVarmFond.h"
#include "zunUCalcoliAnno.h"

#include <QPushButton>

void DisplayTest::SetUp() {
  ZunTest::SetUp();
  if (HasFatalFailure())
    return;
  m_boxes = std::make_unique<paveno::test::OwnBoxes>();
  ASSERT_TRUE(Start());
  fmzunMain->activateWindow();
  ASSERT_TRUE(paveno::test::WaitActive(fmzunMain));
}

void DisplayTest::TearDown() {
  m_boxes.reset();
  ZunTest::TearDown();
}

std::unique_ptr<TfrZunRegsStorico> DisplayTest::Overview(int acom, int cot, int month) {
  auto overview = std::make_unique<TfrZunRegsStorico>();
  overview->OpenMain(QStringLiteral("IACOMID"), acom, true);
  TZqClientDataSet *rows = overview->MainDataSet();
  EXPECT_TRUE(rows->Locate(QStringLiteral("ICOTID"), cot)) << cot;
  overview->SelezionaCella(rows->RecNo() - 1, month);
  overview->MeseCorrente = month;
  return overview;
}

void DisplayTest::ShowModal(QWidget *w) {
  w->setWindowFlag(Qt::Dialog, true);
  w->setWindowModality(Qt::ApplicationModal);
  w->resize(900, 650);
  w->show();
  w->activateWindow();
  ASSERT_TRUE(paveno::test::WaitActive(w));
}

void DisplayTest::ShowNewMaySalary(TfmZunVarFond &variation) {
  variation.IACOMID = 1000000; // BERTOLINI CHIARA
  variation.ICOTID = 10001;    // "Stipendio"
  variation.Mese = 5;
  variation.Descrizione = QStringLiteral("Stipendio");
  variation.ShowDipendente();
  variation.show();
  ASSERT_TRUE(paveno::test::WaitActive(&variation));
}

void DisplayTest::SaveSalaryByKeys(TfmZunVarFond &variation) {
  TfrzunVarmFond *frame = variation.frzunVarmFond;
  m_boxes->CloseOtherModals = true;
  paveno::test::KeyIntoFocus(Qt::Key_Return, Qt::ControlModifier);
  ASSERT_TRUE(paveno::test::WaitUntil([&] {
    return frame->MainDataSet()->State() == TZqDataSetState::Browse && frame->acOrariRiduzioni->isEnabled();
  })) << m_boxes->Texts().join(u'|').toStdString();
  m_boxes->CloseOtherModals = false;
}

void DisplayTest::RegisterMarchFis(int acom) {
  registerMarch(3, 101, acom);
}

void DisplayTest::RegisterMarchSalary(int acom) {
  registerMarch(1, 10001, acom);
}

void DisplayTest::registerMarch(int kind, int cot, int acom) {
  TdmZqRptFR rpt;
  rpt.AddReportModule(dmZunCedolini);
  ASSERT_TRUE(rpttest::WriteSourceLayout(rpt, 11000));
  dmZunCedolini->ChiediParametri = [kind, cot](TdmZunCedolini &m) {
    TZqClientDataSet &p = *m.cdsParametri;
    p.FieldByName(QStringLiteral("ICOTFONDAMENTALE"))->SetAsInteger(kind);
    p.FieldByName(QStringLiteral("ICOTID"))->SetAsInteger(cot);
    p.FieldByName(QStringLiteral("IMESID"))->SetAsInteger(3);
    p.FieldByName(QStringLiteral("ITIPOESECUZIONE"))->SetAsInteger(0);
    p.FieldByName(QStringLiteral("RISTAMPA"))->SetAsBoolean(false);
    p.FieldByName(QStringLiteral("IREGSGRUPPO"))->SetAsInteger(1);
    p.FieldByName(QStringLiteral("ICALID"))->SetAsInteger(0);
    // Basic pay books its cost on the budget item the run proposes.
    if (kind == 1)
      p.FieldByName(QStringLiteral("IVPROID"))->SetAsInteger(CalcolaAnnoCorrente->GetProgettoDefault());
    return QStringLiteral("Calcolo cedolini");
  };
  paveno::test::OnModal([acom](QWidget *w) {
    auto *sel = Expected<TfmzunMultiSelect>(w);
    if (!sel)
      return;
    sel->ClearBookmarks();
    TZqClientDataSet *list = sel->List();
    for (int r = 0; r < list->RecordCount(); ++r) {
      list->SetRecNo(r + 1);
      if (list->FieldByName(QStringLiteral("IACOMID"))->AsInteger() == acom)
        sel->MarkRow(r);
    }
    sel->OkButton()->click();
  });
  {
    TZqMessageScript script;
    ASSERT_GT(rpt.ExportReportToPdf(11000, Root() + QStringLiteral("/cedolini.pdf")), 0)
        << script.Asked().join(QStringLiteral(" | ")).toStdString();
  }
  dmZunCedolini->ChiediParametri = nullptr;
}
