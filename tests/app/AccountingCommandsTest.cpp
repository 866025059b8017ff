// The commands of the accounting family as the office chooses them.
#include "OruFTabMovIstCassiere.h"
#include "OruFVproVoci.h"
#include "OruUUtil.h"
#include "ZqMessages.h"
#include "ZunTest.h"
#include "zunFMain.h"
#include "zunFWizProgetti.h"
#include "zunMAttOru.h"
#include "zunMAttivazioni.h"

#include <QMdiSubWindow>
#include <QTreeWidget>

namespace {

class AccountingCommandsTest : public ZunStartedTest {};

TEST_F(AccountingCommandsTest, VociAsksFirstWhenTheYearHasAccountingData) {
  TZqMessageScript script;
  script.Answer(IDNO);
  bool wizard = false;
  TdmZunAttOru::ExecuteWizProgetti = [&wizard] {
    wizard = true;
    return true;
  };
  Item(QStringLiteral("xafVoci"))->Choose();
  ASSERT_EQ(script.Asked().size(), 1);
  EXPECT_TRUE(script.Asked().first().startsWith(
      QStringLiteral("Si consiglia di inserire/modificare i progetti dal programma Contabilità.")));
  EXPECT_FALSE(wizard);
  EXPECT_EQ(fmzunMain->ChildCount(), 0);
  // Yes: the wizard decides, then the window of the chosen year, without sub-items.
  script.Answer(IDYES);
  TdmZunAttOru::ExecuteWizProgetti = [] {
    OruUUtil::AnnoEsercizio = 2025;
    OruFWFiltro::FlussoCorrente = 2;
    OruFWFiltro::TipoTotaleCorrente = 1;
    return true;
  };
  Item(QStringLiteral("xafVoci"))->Choose();
  ASSERT_EQ(fmzunMain->ChildCount(), 1);
  auto *voci = fmzunMain->findChild<TfmVoci *>();
  ASSERT_NE(voci, nullptr);
  EXPECT_TRUE(voci->frFSottoVoci->isHidden());
  TdmZunAttOru::ExecuteWizProgetti = [] { return ::ExecuteWizProgetti(); };
}

TEST_F(AccountingCommandsTest, IstCassiereWorksOnTheCurrentYearWithoutItsCash) {
  TZqMessageScript script;
  OruUUtil::AnnoEsercizio = 2019;
  Item(QStringLiteral("xafIstCassiere"))->Choose();
  EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(QStringLiteral(" | ")).toStdString();
  EXPECT_EQ(OruUUtil::AnnoEsercizio, 2025);
  auto *w = fmzunMain->findChild<TfmIstCassiere *>();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->Ready());
  EXPECT_TRUE(w->frFCassa->isHidden());
  Item(QStringLiteral("xafBanche"))->Choose();
  Item(QStringLiteral("xafCatBancarie"))->Choose();
  Item(QStringLiteral("xafModPagamento"))->Choose();
  EXPECT_EQ(fmzunMain->ChildCount(), 4);
  EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(QStringLiteral(" | ")).toStdString();
}

} // namespace

namespace {

TEST_F(AccountingCommandsTest, TheTablesTreeHasTheAccountingFolder) {
  QTreeWidget *tree = fmzunMain->Tabelle();
  const auto folder = tree->findItems(QStringLiteral("Contabilità"), Qt::MatchExactly | Qt::MatchRecursive);
  ASSERT_EQ(folder.size(), 1);
  QStringList children;
  for (int i = 0; i < folder.first()->childCount(); ++i)
    children << folder.first()->child(i)->text(0);
  EXPECT_EQ(children, (QStringList{"Banche", "Categorie bancarie", "Voci", "Ist. Cassiere", "Modalità di pagamento"}));
  TZqMessageScript script;
  dmzunAttivazioni->RunTreeNode(folder.first()->child(1));
  EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(QStringLiteral(" | ")).toStdString();
  EXPECT_EQ(fmzunMain->ChildCount(), 1);
}

} // namespace
