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
#include <functional>

using namespace paveno::test;

namespace {

class WizardKeys : public DisplayTest {
protected:
  // "Brogliaccio variazioni" opened on the parameter record its command hands
  // it, answered by keys: type 1 (FIS) typed where the cursor starts, Tab on
  // to "Registrati", Space unticks it; then `answer`, then Return applies.
  // The flags the wizard hands back, by field name.
  std::function<bool(const char *)> Draft(const std::function<void(TfmzunWizBroVar *)> &answer) {
    for (const char *n : {"ICOTID", "IMESID", "IMESIDA", "IVPROID", "IMVIAID", "ICOTFONDAMENTALE"})
      m_params.AddFieldDef(QString::fromLatin1(n), TZqFieldType::Integer);
    for (const char *n : {"SMESLDESC", "SMESLDESCA"})
      m_params.AddFieldDef(QString::fromLatin1(n), TZqFieldType::String, 50);
    for (const char *n : {"Registrati", "Non_Registrati", "Legenda", "Righe"})
      m_params.AddFieldDef(QString::fromLatin1(n), TZqFieldType::Boolean);
    m_params.CreateDataSet();
    m_params.Append();
    bool shown = false;
    OnModal([&](QWidget *w) {
      auto *wiz = Expected<TfmzunWizBroVar>(w);
      if (!wiz)
        return;
      shown = true;
      ASSERT_TRUE(WaitActive(wiz));
      ASSERT_TRUE(WaitUntil([&] { return wiz->isAncestorOf(QApplication::focusWidget()); }));
      TypeIntoFocus(QStringLiteral("1"));
      ASSERT_TRUE(TabTo(wiz->cbRegistrati));
      KeyIntoFocus(Qt::Key_Space);
      EXPECT_EQ(QApplication::focusWidget(), wiz->cbRegistrati);
      answer(wiz);
      KeyIntoFocus(Qt::Key_Return);
      ASSERT_TRUE(WaitUntil([&] { return !wiz->isVisible(); })) << m_boxes->Texts().join(u'|').toStdString();
    });
    EXPECT_TRUE(ExecuteWizBroVar(&m_params));
    EXPECT_TRUE(shown);
    EXPECT_EQ(m_boxes->Texts(), QStringList());
    EXPECT_EQ(m_params.FieldByName(QStringLiteral("ICOTID"))->AsInteger(), 101);
    return [this](const char *name) { return m_params.FieldByName(QString::fromLatin1(name))->AsBoolean(); };
  }
  // Tab until `target` has the focus; false when 30 presses do not get there.
  static bool TabTo(QWidget *target) {
    for (int tab = 0; tab < 30 && QApplication::focusWidget() != target; ++tab)
      KeyIntoFocus(Qt::Key_Tab);
    return QApplication::focusWidget() == target;
  }
  TZqClientDataSet m_params;
};

// "Registrati" unticked, then "Stampa legenda" ticked.
TEST_F(WizardKeys, TheVariationDraftTakesItsChoicesByKeys) {
  const auto flag = Draft([](TfmzunWizBroVar *wiz) {
    ASSERT_TRUE(TabTo(wiz->cbLegenda));
    KeyIntoFocus(Qt::Key_Space);
    EXPECT_TRUE(wiz->OkButton()->isEnabled());
  });
  EXPECT_FALSE(flag("Registrati"));
  EXPECT_TRUE(flag("Non_Registrati"));
  EXPECT_TRUE(flag("Legenda"));
  EXPECT_FALSE(flag("Righe"));
}

// "Registrati" unticked, then "Non registrati" unticked too and Space again on
// it: the box the office is on keeps the focus at each press, so the second
// press ticks it again; Apply is off only while both are unticked.
TEST_F(WizardKeys, TheVariationDraftTicksAStateAgainAfterBothWereUnticked) {
  const auto flag = Draft([](TfmzunWizBroVar *wiz) {
    ASSERT_TRUE(TabTo(wiz->cbNonRegistrati));
    // Each press: what the box shows, whether Apply is on.
    const struct { bool ticked, apply; } presses[] = {{false, false}, {true, true}, {false, false}, {true, true}};
    for (const auto &press : presses) {
      KeyIntoFocus(Qt::Key_Space);
      EXPECT_EQ(QApplication::focusWidget(), wiz->cbNonRegistrati);
      EXPECT_EQ(wiz->cbNonRegistrati->isChecked(), press.ticked);
      EXPECT_EQ(wiz->OkButton()->isEnabled(), press.apply);
    }
  });
  EXPECT_FALSE(flag("Registrati"));
  EXPECT_TRUE(flag("Non_Registrati"));
}

} // namespace
