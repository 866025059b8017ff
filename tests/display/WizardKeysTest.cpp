// A print wizard answered by the keyboard alone, as an office that never
// takes the mouse: the type typed into its look-up, the boxes ticked with the
// space bar, Tab between them, Return applies. What the wizard hands to the
// report is read back.
#include "DisplayTest.h"
#include "ZqDataSet.h"
#include "zunFWizInd.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>

using namespace paveno::test;

namespace {

class WizardKeys : public DisplayTest {};

// "Brogliaccio variazioni": type 1 (FIS) typed, Tab; "Registrati" unticked,
// "Stampa legenda" ticked; Return.
TEST_F(WizardKeys, TheVariationDraftTakesItsChoicesByKeys) {
  TZqClientDataSet params;
  for (const char *n : {"ICOTID", "IMESID", "IMESIDA", "IVPROID", "IMVIAID", "ICOTFONDAMENTALE"})
    params.AddFieldDef(QString::fromLatin1(n), TZqFieldType::Integer);
  for (const char *n : {"SMESLDESC", "SMESLDESCA"})
    params.AddFieldDef(QString::fromLatin1(n), TZqFieldType::String, 50);
  for (const char *n : {"Registrati", "Non_Registrati", "Legenda", "Righe"})
    params.AddFieldDef(QString::fromLatin1(n), TZqFieldType::Boolean);
  params.CreateDataSet();
  params.Append();
  bool shown = false;
  OnModal([&](QWidget *w) {
    auto *wiz = Expected<TfmzunWizBroVar>(w);
    if (!wiz)
      return;
    shown = true;
    ASSERT_TRUE(WaitActive(wiz));
    ASSERT_TRUE(WaitUntil([&] { return wiz->isAncestorOf(QApplication::focusWidget()); }));
    // The cursor starts on the type.
    TypeIntoFocus(QStringLiteral("1"));
    const auto tabTo = [&](QWidget *target) {
      for (int tab = 0; tab < 30 && QApplication::focusWidget() != target; ++tab)
        KeyIntoFocus(Qt::Key_Tab);
      return QApplication::focusWidget() == target;
    };
    ASSERT_TRUE(tabTo(wiz->cbRegistrati));
    KeyIntoFocus(Qt::Key_Space);
    ASSERT_TRUE(tabTo(wiz->cbLegenda));
    KeyIntoFocus(Qt::Key_Space);
    EXPECT_TRUE(wiz->OkButton()->isEnabled());
    KeyIntoFocus(Qt::Key_Return);
    ASSERT_TRUE(WaitUntil([&] { return !wiz->isVisible(); })) << m_boxes->Texts().join(u'|').toStdString();
  });
  EXPECT_TRUE(ExecuteWizBroVar(&params));
  EXPECT_TRUE(shown);
  EXPECT_EQ(m_boxes->Texts(), QStringList());
  const auto flag = [&](const char *name) { return params.FieldByName(QString::fromLatin1(name))->AsBoolean(); };
  EXPECT_EQ(params.FieldByName(QStringLiteral("ICOTID"))->AsInteger(), 101);
  EXPECT_FALSE(flag("Registrati"));
  EXPECT_TRUE(flag("Non_Registrati"));
  EXPECT_TRUE(flag("Legenda"));
  EXPECT_FALSE(flag("Righe"));
}

} // namespace
