// "Brogliaccio ritenute" of a collaborator enrolled with ex-ENPALS, as the
// office opens it: every column of the worksheet on screen, and a correction
// of the ex-ENPALS particulars stored together with the variation's manual
// flag, or not at all.
#include "EntryTestSupport.h"
#include "TypeInto.h"
#include "ZqDBCtrls.h"
#include "ZqDBGrid.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "zunFVarmAccVarr.h"
#include "zunFVarrEnpals.h"
#include "zunMAccCalcola.h"
#include "zunRVarmAccVarr.h"
#include "zunRVarrEnpals.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace entrytest;
using paveno::test::OnModal;

namespace {

constexpr int kCollaboratore = 1000029; // the demo's collaborator, enrolled with ex-ENPALS by the test

class BrogliaccioEnpals : public EntryTest {
protected:
  // A FIS variation of 100.00 in March as the worksheet receives it, with
  // its ex-ENPALS row.
  TZqClientDataSet &Calcola() {
    IscriviExEnpals(kCollaboratore);
    id = Variazione(kCollaboratore, kFis, 3, "100.00");
    TZqQuery q;
    q.SetSQL(QStringLiteral("SELECT * FROM TVARM_VARIAZIONI WHERE IVARMID = %1").arg(id));
    q.OpenInto(variation);
    Exec(QStringLiteral("INSERT INTO TENPV_VARENPALS (IENPVID, IVARMID, FENPVIMPONIBILEBASE, FENPVCONTRIBUTODIP, "
                        "FENPVCONTRIBUTOAMM, LENPVMODIFICAMANUALE) VALUES (3600000, %1, 100, 9.19, 23.81, 0)")
             .arg(id));
    return variation;
  }
  // The employee's contribution of the row and its manual mark.
  QString Enpv() {
    return QStringLiteral("%1 %2").arg(
        Cur(QStringLiteral("SELECT FENPVCONTRIBUTODIP FROM TENPV_VARENPALS WHERE IENPVID = 3600000")).toString(2),
        QString::number(
            Count(QStringLiteral("SELECT LENPVMODIFICAMANUALE FROM TENPV_VARENPALS WHERE IENPVID = 3600000"))));
  }
  int Manuale() {
    return Count(QStringLiteral("SELECT LVARMMODMANUALE FROM TVARM_VARIAZIONI WHERE IVARMID = %1").arg(id));
  }
  int id = 0;
  TZqClientDataSet variation;
};

TEST_F(BrogliaccioEnpals, TheWorksheetShowsItsContributiColumnWhole) {
  TZqClientDataSet &variation = Calcola();
  bool shown = false;
  OnModal([&shown](QWidget *w) {
    auto *dlg = qobject_cast<TFmZunVarmAccVarr *>(w);
    ASSERT_NE(dlg, nullptr);
    TZqDBGrid *grid = dlg->Frame()->grDati;
    int last = -1;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
      if (!grid->isColumnHidden(c))
        last = c;
    ASSERT_GE(last, 0);
    EXPECT_EQ(grid->model()->headerData(last, Qt::Horizontal).toString(), QStringLiteral("Contributi"));
    EXPECT_LE(grid->columnViewportPosition(last) + grid->columnWidth(last), grid->viewport()->width());
    shown = true;
    dlg->accept();
  });
  TFmZunVarmAccVarr::MostraBrogliaccio(variation);
  EXPECT_TRUE(shown);
}

TEST_F(BrogliaccioEnpals, ACorrectionAndTheManualFlagAreStoredTogetherOrNotAtAll) {
  TZqClientDataSet &variation = Calcola();
  TfrZunVarmAccVarr frame;
  frame.CaricaBrogliaccio(variation);
  ASSERT_TRUE(frame.acEnpals->isVisible());
  frame.chModificaManuale->setChecked(true);
  ASSERT_EQ(Enpv(), QStringLiteral("9.19 0"));
  // The variation cannot be marked: the database refuses it.
  Exec(QStringLiteral("CREATE EXCEPTION E_PROVA_MANUALE 'Variazione bloccata'"));
  Exec(QStringLiteral("CREATE TRIGGER T_PROVA_MANUALE FOR TVARM_VARIAZIONI BEFORE UPDATE AS BEGIN "
                      "IF (NEW.LVARMMODMANUALE = 1) THEN EXCEPTION E_PROVA_MANUALE; END"));
  auto correggi = [](bool &stillOpen) {
    return [&stillOpen](QWidget *w) {
      auto *dlg = qobject_cast<TfmZunVarrEnpals *>(w);
      ASSERT_NE(dlg, nullptr);
      TZqDBEdit *dip = dlg->Frame()->Edit(QStringLiteral("FENPVCONTRIBUTODIP"));
      // Typed into the active dialog, as the office does, so that Tab leaves the field
      // and posts it whatever the speed of the build.
      dlg->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(dlg));
      dip->setFocus();
      dip->selectAll();
      QTest::keyClicks(dip, QStringLiteral("10,00"));
      QTest::keyClick(dip, Qt::Key_Tab);
      dlg->buOk->click();
      stillOpen = dlg->isVisible();
      if (stillOpen)
        dlg->buAnnulla->click();
    };
  };
  {
    TZqMessageScript script;
    bool stillOpen = false;
    OnModal(correggi(stillOpen));
    frame.acEnpals->trigger();
    EXPECT_TRUE(stillOpen); // the refusal is named, the dialog stays to be corrected or dropped
    ASSERT_EQ(script.Asked().size(), 1);
    EXPECT_TRUE(script.Asked().first().contains(QStringLiteral("Variazione bloccata")))
        << script.Asked().first().toStdString();
  }
  EXPECT_EQ(Enpv(), QStringLiteral("9.19 0")); // nothing of the correction stored
  EXPECT_EQ(Manuale(), 0);
  EXPECT_TRUE(frame.chModificaManuale->isEnabled());
  // Without the refusal: both stored.
  Exec(QStringLiteral("DROP TRIGGER T_PROVA_MANUALE"));
  {
    TZqMessageScript script;
    bool stillOpen = true;
    OnModal(correggi(stillOpen));
    frame.acEnpals->trigger();
    EXPECT_FALSE(stillOpen);
    EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(QStringLiteral(" | ")).toStdString();
  }
  EXPECT_EQ(Enpv(), QStringLiteral("10.00 1"));
  EXPECT_EQ(Manuale(), 1);
  EXPECT_TRUE(frame.chModificaManuale->isChecked());
  EXPECT_FALSE(frame.chModificaManuale->isEnabled());
}

// What the office types or pastes wrong into the ex-ENPALS particulars: one
// message naming the field, the dialog stays to be corrected, nothing stored.
TEST_F(BrogliaccioEnpals, BadInputInTheParticularsIsRefusedByItsField) {
  TZqClientDataSet &variation = Calcola();
  TfrZunVarmAccVarr frame;
  frame.CaricaBrogliaccio(variation);
  ASSERT_TRUE(frame.acEnpals->isVisible());
  frame.chModificaManuale->setChecked(true);
  const struct {
    QString text;
    bool pasted;
  } cases[] = {
      {QStringLiteral("1000000000000000"), false},
      {QStringLiteral("-1000000000000000"), false},
      {QStringLiteral("'10\""), false},
      {QStringLiteral("10,00\x1b"), true},
      {QString(10000, QLatin1Char('9')), true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text.left(20).toStdString());
    TZqMessageScript script;
    script.Answer(IDOK).Answer(IDOK);
    bool stillOpen = false;
    const QString label = QStringLiteral("Ritenuta dip.");
    OnModal([&](QWidget *w) {
      auto *dlg = qobject_cast<TfmZunVarrEnpals *>(w);
      ASSERT_NE(dlg, nullptr);
      TZqDBEdit *dip = dlg->Frame()->Edit(QStringLiteral("FENPVCONTRIBUTODIP"));
      dlg->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(dlg));
      dip->setFocus();
      dip->selectAll();
      if (c.pasted) {
        QGuiApplication::clipboard()->setText(c.text);
        QTest::keyClick(dip, Qt::Key_V, Qt::ControlModifier);
      } else {
        paveno::test::TypeKeys(*dip, c.text);
      }
      QTest::keyClick(dip, Qt::Key_Tab);
      if (dlg->isVisible())
        dlg->buOk->click();
      stillOpen = dlg->isVisible();
      if (stillOpen)
        dlg->buAnnulla->click();
    });
    frame.acEnpals->trigger();
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(Enpv(), QStringLiteral("9.19 0"));
    ASSERT_EQ(script.Asked().size(), 1) << script.Asked().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(script.Asked()[0].contains(label)) << script.Asked()[0].toStdString();
    EXPECT_FALSE(script.Asked()[0].contains(QStringLiteral("FENPV"))) << script.Asked()[0].toStdString();
    EXPECT_EQ(Enpv(), QStringLiteral("9.19 0"));
    EXPECT_EQ(Manuale(), 0);
  }
}

} // namespace
