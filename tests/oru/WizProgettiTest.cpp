// The filter wizard and its "Progetti" descendant on the demo school's 2025:
// what the lists offer, what "Applica" and "Annulla" leave behind.
#include "AppTest.h"
#include "OruUUtil.h"
#include "zunFWizProgetti.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace {

class WizProgettiTest : public AppDemoYearTest {
protected:
  void SetUp() override {
    AppDemoYearTest::SetUp();
    OruFWFiltro::FlussoCorrente = 0;
    OruFWFiltro::TipoTotaleCorrente = 0;
    OruUUtil::AnnoEsercizio = 0;
  }
};

QStringList righe(const QListWidget *list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i)
    out << list->item(i)->text();
  return out;
}

TEST_F(WizProgettiTest, TheFilterWalksFlowThenKindAndAppliesTheChosenRows) {
  TfmWFiltro w;
  w.show();
  EXPECT_EQ(w.ActivePages(), (QStringList{QStringLiteral("FlussoCassa"), QStringLiteral("TipoTotale")}));
  EXPECT_EQ(righe(w.lbFlussi), (QStringList{QStringLiteral("ENTRATE"), QStringLiteral("USCITE")}));
  EXPECT_EQ(righe(w.lbTipiTotale), (QStringList{QStringLiteral("IN TOTALE"), QStringLiteral("FUORI TOTALE")}));
  EXPECT_EQ(w.lbFlussi->currentRow(), 0);
  EXPECT_FALSE(w.PriorButton()->isEnabled());
  ASSERT_TRUE(w.Next());
  EXPECT_EQ(w.CurrentPageName(), QStringLiteral("TipoTotale"));
  EXPECT_EQ(w.lbFiltro->text(), QStringLiteral("ENTRATE - IN TOTALE"));
  w.lbTipiTotale->setCurrentRow(1);
  EXPECT_EQ(w.lbFiltro->text(), QStringLiteral("ENTRATE - FUORI TOTALE"));
  w.OkButton()->click();
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_EQ(OruFWFiltro::FlussoCorrente, 1);
  EXPECT_EQ(OruFWFiltro::TipoTotaleCorrente, 2);
}

TEST_F(WizProgettiTest, ProgettiShowsOnlyTheYearPageAndProposesTheCurrentYear) {
  TfmZunWizProgetti w;
  w.show();
  EXPECT_EQ(w.ActivePath(), QStringLiteral("Compensi"));
  EXPECT_EQ(w.ActivePages(), QStringList{QStringLiteral("Esercizio finanziario")});
  EXPECT_EQ(w.CurrentPageName(), QStringLiteral("Esercizio finanziario"));
  EXPECT_FALSE(w.NextButton()->isEnabled());
  EXPECT_FALSE(w.PriorButton()->isEnabled());
  ASSERT_EQ(w.cbEsercizio->count(), 2);
  EXPECT_EQ(w.cbEsercizio->itemText(0), QStringLiteral("2024"));
  EXPECT_EQ(w.cbEsercizio->currentText(), QStringLiteral("2025"));
  EXPECT_TRUE(w.OkButton()->isEnabled());
  // Whatever the hidden pages hold, the choice is expenses in total.
  EXPECT_EQ(w.lbFlussi->currentRow(), 1);
  EXPECT_EQ(w.lbTipiTotale->currentRow(), 0);
}

TEST_F(WizProgettiTest, ExecuteStoresTheYearOnlyOnApply) {
  // "Annulla": nothing changes.
  QTimer::singleShot(0, [] {
    auto *w = qobject_cast<TfmZunWizProgetti *>(QApplication::activeModalWidget());
    ASSERT_NE(w, nullptr);
    w->CancelButton()->click();
  });
  EXPECT_FALSE(ExecuteWizProgetti());
  EXPECT_EQ(OruUUtil::AnnoEsercizio, 0);
  EXPECT_EQ(OruFWFiltro::FlussoCorrente, 0);
  // "Applica" on the year before.
  QTimer::singleShot(0, [] {
    auto *w = qobject_cast<TfmZunWizProgetti *>(QApplication::activeModalWidget());
    ASSERT_NE(w, nullptr);
    w->cbEsercizio->setCurrentIndex(0);
    w->OkButton()->click();
  });
  EXPECT_TRUE(ExecuteWizProgetti());
  EXPECT_EQ(OruUUtil::AnnoEsercizio, 2024);
  EXPECT_EQ(OruFWFiltro::FlussoCorrente, 2);
  EXPECT_EQ(OruFWFiltro::TipoTotaleCorrente, 1);
}

} // namespace
