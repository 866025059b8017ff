// The bank lists in the started program: the layouts the build packs are in
// the "Stampe" tree, and the bank summary chosen there runs its wizard and
// shows its preview.
#include "LiquidazioneMarzo.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqRptFR.h"
#include "ZqRptPage.h"
#include "ZqRptTree.h"
#include "ZunTest.h"
#include "zunFWizElenchiBanche.h"
#include "zunMAttivazioni.h"

#include "ZqDateEdit.h"
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace stampe_banche_test {

namespace {

using namespace banchetest;

// The preview as the office would see it, kept instead of shown.
class AnteprimaBanche : public TZqRptPresenter {
public:
  void Preview(const TZqRptMemorySink &document, int) override { pages = document.PageCount(); }
  bool Print(const QString &, const QString &, bool, const std::function<int(TZqRptPageSink &)> &) override {
    return false;
  }
  int pages = -1;
};

// The started program with the layouts the build packs: the bank summary of
// March chosen in the "Stampe" tree, its wizard answered, the preview shown.
class StampeBanche : public ZunTest, protected LiquidazioneMarzo {
protected:
  void SetUp() override {
    ZunTest::SetUp();
    if (HasFatalFailure())
      return;
    ASSERT_TRUE(QFile::copy(QStringLiteral(PAVENO_BINARY_DIR "/etc/zun/zun_Report.xml"),
                            Etc() + QStringLiteral("/zun_Report.xml")));
    ASSERT_TRUE(Start());
    Costruisci();
  }
};

TEST_F(StampeBanche, TheBankSummaryFromTheReportTree) {
  TZqRptTree *tree = dmzunAttivazioni->ReportTree();
  ASSERT_NE(tree, nullptr);
  tree->Reload();
  for (int id : {11120, 11121, 11122})
    EXPECT_NE(tree->FindReport(id), nullptr) << id;
  AnteprimaBanche preview;
  TZqRptPresenter *previous = zqRptPresenter();
  zqSetRptPresenter(&preview);
  TZqMessageScript script;
  const int answered = paveno::test::ModalAnswered();
  paveno::test::OnModal([](QWidget *w) {
    auto *wizard = qobject_cast<TfmzunWizElenchiBanche *>(w);
    ASSERT_NE(wizard, nullptr);
    EXPECT_EQ(wizard->ActivePath(), QStringLiteral("R"));
    wizard->rbTipoCompenso1->click();
    wizard->NextButton()->click();
    wizard->frzunQuadroRiep->SelezionaCella(Riga(wizard->frzunQuadroRiep, kFis), 3);
    wizard->NextButton()->click();
    wizard->chPerProgetto->setChecked(true);
    wizard->NextButton()->click();
    wizard->SetGruppo(1);
    wizard->OkButton()->click();
  });
  emit tree->ReportChosen(11121);
  zqSetRptPresenter(previous);
  EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(QStringLiteral(" | ")).toStdString();
  EXPECT_EQ(preview.pages, 1);
  EXPECT_EQ(paveno::test::ModalAnswered() - answered, 1); // the wizard only: no employee choice
}

// The payment dates of the registrations, "-" for none, in id order.
QString DatePagamento() {
  QStringList out;
  TZqQuery q;
  q.SetSQL(QStringLiteral("SELECT DREGSPAGAMENTO FROM TREGS_REGISTROSTIP ORDER BY IREGSID"));
  q.Exec();
  while (q.Next())
    out << (q.Value(0).isNull() ? QStringLiteral("-") : q.Value(0).toDate().toString(Qt::ISODate));
  return out.join(QLatin1Char(' '));
}

TEST_F(StampeBanche, TheMasterListFromTheReportTreeDatesTheListedRegistrations) {
  TZqRptTree *tree = dmzunAttivazioni->ReportTree();
  ASSERT_NE(tree, nullptr);
  tree->Reload();
  AnteprimaBanche preview;
  TZqRptPresenter *previous = zqRptPresenter();
  zqSetRptPresenter(&preview);
  // The wizard walked as the office does: accessory pay, March, the payment
  // date picked (or cleared), one list per bank and mode, group 1.
  auto run = [&](const QDate &date) {
    TZqMessageScript script;
    const int answered = paveno::test::ModalAnswered();
    preview.pages = -1;
    paveno::test::OnModal([date](QWidget *w) {
      auto *wizard = qobject_cast<TfmzunWizElenchiBanche *>(w);
      ASSERT_NE(wizard, nullptr);
      EXPECT_EQ(wizard->ActivePath(), QStringLiteral("E"));
      wizard->rbTipoCompenso1->click();
      wizard->NextButton()->click();
      wizard->frzunQuadroRiep->SelezionaCella(Riga(wizard->frzunQuadroRiep, kFis), 3);
      wizard->NextButton()->click();
      ASSERT_EQ(wizard->CurrentPageName(), QStringLiteral("tsPagamento"));
      if (date.isValid()) {
        wizard->deDataPagamento->setDate(date);
      } else {
        wizard->deDataPagamento->selectAll();
        QKeyEvent canc(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(wizard->deDataPagamento, &canc);
      }
      wizard->NextButton()->click(); // aggregation: the first, proposed
      wizard->NextButton()->click(); // options
      wizard->NextButton()->click(); // group
      wizard->SetGruppo(1);
      wizard->OkButton()->click();
    });
    emit tree->ReportChosen(11120);
    EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(paveno::test::ModalAnswered() - answered, 1); // the wizard only
    EXPECT_GE(preview.pages, 1);
  };
  // Group 1's five registrations get the date; group 2's (the last) does not.
  run(QDate(2025, 3, 27));
  EXPECT_EQ(DatePagamento(), QStringLiteral("2025-03-27 2025-03-27 2025-03-27 2025-03-27 2025-03-27 -"));
  // Cleared: nothing is written, the date registered stays.
  Sql(QStringLiteral("UPDATE TREGS_REGISTROSTIP SET DREGSPAGAMENTO = '2025-03-25' WHERE IREGSID = %1").arg(regs[anna]));
  run(QDate());
  EXPECT_EQ(DatePagamento(), QStringLiteral("2025-03-25 2025-03-27 2025-03-27 2025-03-27 2025-03-27 -"));
  zqSetRptPresenter(previous);
}

} // namespace

} // namespace stampe_banche_test
