// The liquidation wizard bases: kinds and their radio buttons, the offer of the
// current liquidation kept in the user's settings, the group check, the
// month-range wizard and the LUL summary's month choice.
#include "AppTest.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQueryCollection.h"
#include "ZunUUtil.h"
#include "zunFWizBase.h"
#include "zunFWizRiepLul.h"
#include "zunFWizard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace wizard_test {

namespace {

// The month and compensation type the office clicks in the overview grid.
class QuadroProva : public TzunQuadroWizard {
public:
  QWidget *Widget() override { return nullptr; }
  void SetBottoneAvanti(QPushButton *b) override { button = b; }
  void OpenTipoCompenso(int k) override { kind = k; }
  int CotScelto() const override { return cot; }
  int MeseScelto() const override { return month; }
  void SetSelezione(int c, int m) override {
    cot = c;
    month = m;
  }
  QString GetDescrSelezione(const QString &caption) override {
    return caption + QStringLiteral(": Fondo di istituto di Marzo");
  }
  QPushButton *button = nullptr;
  int kind = 0, cot = 0, month = 0;
};

class WizardProva : public TfmzunWizard {
public:
  QuadroProva quadro;
  int gruppo = 1;
  void Inizializza() override { Quadro = &quadro; }
  int GetGruppo() override { return gruppo; }
  using TfmZqWizard::CheckButtons;
  using TfmzunWizard::CanAccept;
};

std::unique_ptr<TZqClientDataSet> Parametri(bool lul = false) {
  auto p = std::make_unique<TZqClientDataSet>();
  for (const char *n : {"IMESID", "ICOTID", "ICOTFONDAMENTALE", "IREGSGRUPPO", "IMESIDA", "ITIPOESECUZIONE"})
    p->AddFieldDef(QString::fromLatin1(n), TZqFieldType::Integer);
  p->AddFieldDef(QStringLiteral("SMESLDESC"), TZqFieldType::String, 50);
  p->AddFieldDef(QStringLiteral("SMESLDESCA"), TZqFieldType::String, 50);
  p->AddFieldDef(QStringLiteral("INAIL_LUL"), TZqFieldType::Boolean);
  p->AddFieldDef(QStringLiteral("RISTAMPA"), TZqFieldType::Boolean);
  p->CreateDataSet();
  p->Append();
  p->FieldByName(QStringLiteral("INAIL_LUL"))->SetAsBoolean(lul);
  return p;
}

using Wizard = AppDemoYearTest;

TEST_F(Wizard, KindsAndTheirButtons) {
  const int kinds[] = {1, 3, 2};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(TfmzunWizard::IndexToTipoCompenso(i), kinds[i]);
    EXPECT_EQ(TfmzunWizard::TipoCompensoToIndex(kinds[i]), i);
  }
  EXPECT_EQ(TfmzunWizard::IndexToTipoCompenso(7), 2);
  EXPECT_EQ(TfmzunWizard::TipoCompensoToIndex(5), 2);
}

TEST_F(Wizard, TheCurrentLiquidationIsOfferedAndAppliedThenRecordedAgain) {
  auto params = Parametri();
  {
    // Nothing stored for the year: the box stays hidden, and confirming records the choice.
    auto *w = new WizardProva();
    w->quadro.SetSelezione(101, 3);
    QTimer::singleShot(0, w, [w] {
      EXPECT_FALSE(w->gbLIqCorrente->isVisible());
      EXPECT_EQ(w->GetTipoCompensoIndex(), 0);
      w->rbTipoCompenso1->click();
      w->OkButton()->click();
    });
    EXPECT_EQ(TfmzunWizard::ExecuteWizard(w, params.get(), nullptr, 0), QStringLiteral("Wizard"));
    EXPECT_EQ(params->FieldByName(QStringLiteral("ICOTFONDAMENTALE"))->AsInteger(), 3);
    EXPECT_EQ(params->FieldByName(QStringLiteral("IMESID"))->AsInteger(), 3);
    EXPECT_EQ(params->FieldByName(QStringLiteral("IREGSGRUPPO"))->AsInteger(), 1);
    EXPECT_EQ(ParametriUtente->GetMese(), 3);
    EXPECT_EQ(ParametriUtente->GetTipoCompenso(), 101);
  }
  {
    // Stored now (group checks off, as the payslip wizard does once shown): offered with its month and group.
    auto *w = new WizardProva();
    w->VerificaGruppo = false;
    QTimer::singleShot(0, w, [w] {
      w->VerificaGruppo = false;
      w->ShowLiquidazioneCorrente();
      EXPECT_TRUE(w->gbLIqCorrente->isVisible());
      EXPECT_EQ(w->lbMeseGruppo->text(), QStringLiteral("Mese di Marzo - Gruppo 1"));
      w->rbTipoCompenso0->click();
      w->chCompensoCorrente->setChecked(true);
      EXPECT_EQ(w->GetTipoCompensoIndex(), 1); // the stored kind, accessory
      w->rbTipoCompenso2->click();
      EXPECT_FALSE(w->chCompensoCorrente->isChecked());
      w->CancelButton()->click();
    });
    EXPECT_TRUE(TfmzunWizard::ExecuteWizard(w, params.get(), nullptr, 0).isEmpty());
  }
  {
    // In a LUL run only collaborators count: an accessory liquidation is not offered.
    auto lul = Parametri(true);
    auto *w = new WizardProva();
    QTimer::singleShot(0, w, [w] {
      w->VerificaGruppo = false;
      w->ShowLiquidazioneCorrente();
      EXPECT_FALSE(w->gbLIqCorrente->isVisible());
      EXPECT_TRUE(w->rbTipoCompenso2->isChecked());
      EXPECT_FALSE(w->gbTipoCompenso->isEnabled());
      w->CancelButton()->click();
    });
    TfmzunWizard::ExecuteWizard(w, lul.get(), nullptr, 0);
  }
}

TEST_F(Wizard, AGroupOfZeroIsRefused) {
  WizardProva w;
  w.Inizializza();
  auto edit = std::make_unique<QLabel>();
  w.ControlloGruppo = edit.get();
  w.gruppo = 0;
  try {
    w.CanAccept();
    FAIL();
  } catch (const EZqWarning &e) {
    EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Gruppo non impostato."));
  }
  w.gruppo = 2;
  EXPECT_TRUE(w.CanAccept());
  // Without registrations the highest group is 1.
  w.quadro.SetSelezione(101, 3);
  EXPECT_EQ(w.GetGruppoMax(), 1);
}

TEST_F(Wizard, TheMonthRangeProposesTheWholeYear) {
  auto params = Parametri();
  auto *w = new TfmZunWizMeseDaA();
  QTimer::singleShot(0, w, [w] {
    EXPECT_EQ(w->cbMesiDa->count(), 12);
    EXPECT_EQ(w->cbMesiDa->currentText(), QStringLiteral("Gennaio"));
    EXPECT_EQ(w->cbMesiA->currentText(), QStringLiteral("Dicembre"));
    w->OkButton()->click();
  });
  EXPECT_EQ(TfmZunWizBase::ExecuteWizBase(w, params.get(), nullptr, QStringLiteral("Stampa"), 0),
            QStringLiteral("Stampa"));
  EXPECT_EQ(params->FieldByName(QStringLiteral("IMESID"))->AsInteger(), 1);
  EXPECT_EQ(params->FieldByName(QStringLiteral("SMESLDESC"))->AsString(), QStringLiteral("Gennaio"));
  EXPECT_EQ(params->FieldByName(QStringLiteral("IMESIDA"))->AsInteger(), 12);
  EXPECT_EQ(params->FieldByName(QStringLiteral("SMESLDESCA"))->AsString(), QStringLiteral("Dicembre"));
}

TEST_F(Wizard, TheLulSummaryExecutesOnlyTheFirstOpenMonth) {
  // January and February summarised, March open.
  Exec(QStringLiteral("DELETE FROM TLUL_LIBROUNICO"));
  int n = 0;
  for (const auto &[month, summary] :
       {std::pair{1, 0}, std::pair{1, 1}, std::pair{2, 0}, std::pair{2, 1}, std::pair{3, 0}})
    Exec(QStringLiteral("INSERT INTO TLUL_LIBROUNICO (ILULID, ILULPROG, IANFID, IMESID, LLULRIEPILOGO) "
                        "VALUES (%1, %1, 56, %2, %3)")
             .arg(1000000 + ++n)
             .arg(month)
             .arg(summary));
  TZqQueryCollection months;
  TZunUtil::LoadCommandText(QStringLiteral("QRY_LUL_RIEP_MES"), months, QStringLiteral("EXECUTE"));
  months.SetParam(QStringLiteral("IANFID"), 56);
  months.Open();
  auto params = Parametri();
  auto *w = new TfmZunWizRiepLul();
  QTimer::singleShot(0, w, [w] {
    EXPECT_EQ(w->MeseDaRiepilogare, 3);
    EXPECT_TRUE(w->rgEsecuzione->isChecked());
    EXPECT_FALSE(w->cbMesiDa->isEnabled());
    EXPECT_EQ(w->cbMesiDa->currentData().toInt(), 3);
    w->rgRistampa->click();
    EXPECT_TRUE(w->cbMesiDa->isEnabled());
    EXPECT_EQ(w->cbMesiDa->currentData().toInt(), 2);
    w->cbMesiDa->setCurrentIndex(w->cbMesiDa->findData(3));
    {
      // A month after the open one: one message, and the wizard stays to be corrected.
      TZqMessageScript script;
      w->OkButton()->click();
      EXPECT_EQ(script.Asked(), QStringList{QStringLiteral("Mese non valido")});
      EXPECT_TRUE(w->isVisible());
    }
    w->cbMesiDa->setCurrentIndex(w->cbMesiDa->findData(2));
    w->OkButton()->click();
  });
  EXPECT_FALSE(
      TfmZunWizBase::ExecuteWizBase(w, params.get(), &months, QStringLiteral("Riepilogo INAIL L.U.L."), 0).isEmpty());
  EXPECT_EQ(params->FieldByName(QStringLiteral("IMESID"))->AsInteger(), 2);
  EXPECT_TRUE(params->FieldByName(QStringLiteral("RISTAMPA"))->AsBoolean());
}

} // namespace

} // namespace wizard_test
