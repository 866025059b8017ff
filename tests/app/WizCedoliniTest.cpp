// "Calcolo cedolini" on the demo school: the overview of the year's variations,
// the paths of the kinds and of the reprint, and the answers it records.
#include "AppTest.h"
#include "ZqDataSet.h"
#include "ZqMessages.h"
#include "ZqQueryCollection.h"
#include "zunFWizCedolini.h"
#include "zunRQuadroRep.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace wiz_cedolini_test {

namespace {

std::unique_ptr<TZqClientDataSet> Parametri() {
  auto p = std::make_unique<TZqClientDataSet>();
  for (const char *n :
       {"ICOTID", "IMESID", "ITIPOESECUZIONE", "ICOTFONDAMENTALE", "ICALID", "IVPROID", "ICOSID", "IREGSGRUPPO"})
    p->AddFieldDef(QString::fromLatin1(n), TZqFieldType::Integer);
  p->AddFieldDef(QStringLiteral("BREGSNOTE"), TZqFieldType::Memo);
  p->AddFieldDef(QStringLiteral("RISTAMPA"), TZqFieldType::Boolean);
  p->AddFieldDef(QStringLiteral("INAIL_LUL"), TZqFieldType::Boolean);
  p->CreateDataSet();
  p->Append();
  return p;
}

int Riga(TfrZunQuadroRep *grid, int cot) {
  TZqClientDataSet *ds = grid->MainDataSet();
  return ds->Locate(QStringLiteral("ICOTID"), cot) ? ds->RecNo() - 1 : -1;
}

using WizCedolini = AppDemoYearTest;

TEST_F(WizCedolini, AccessoryPayOfMarchThroughTheOverview) {
  auto params = Parametri();
  TZqClientDataSet vadr;
  auto *w = new TfmzunWizCedolini();
  QTimer::singleShot(0, w, [w] {
    w->rbTipoCompenso1->click();
    EXPECT_EQ(w->ActivePath(), QStringLiteral("1"));
    w->NextButton()->click();
    ASSERT_EQ(w->CurrentPageName(), QStringLiteral("tsMeseComp"));
    TfrZunQuadroCed *grid = w->frZunQuadroCed;
    EXPECT_EQ(grid->Tipo(), 3);
    const int row = Riga(grid, 101);
    ASSERT_GE(row, 0);
    // April has no variation of the school fund: no way on; March has.
    grid->SelezionaCella(row, 4);
    EXPECT_FALSE(w->NextButton()->isEnabled());
    grid->SelezionaCella(row, 3);
    EXPECT_TRUE(w->NextButton()->isEnabled());
    w->NextButton()->click();
    EXPECT_EQ(w->CurrentPageName(), QStringLiteral("tsDescrizioni"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Calcolo cedolini: Fondo dell'istituzione scolastica di Marzo"));
    w->meNote->setPlainText(QStringLiteral("Saldo FIS"));
    w->NextButton()->click();
    EXPECT_EQ(w->CurrentPageName(), QStringLiteral("tsTipoEsecuzione"));
    w->rbSimulazione->setChecked(true);
    w->NextButton()->click();
    // Accessory pay has no category or project page.
    EXPECT_EQ(w->CurrentPageName(), QStringLiteral("tsGruppo"));
    EXPECT_EQ(w->edGruppo->text(), QStringLiteral("1"));
    // Typing: 0 refused in an empty edit, 1 then 0 gives 10.
    w->edGruppo->clear();
    for (auto k : {Qt::Key_0, Qt::Key_1, Qt::Key_0, Qt::Key_A}) {
      QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, QKeySequence(k).toString());
      QApplication::sendEvent(w->edGruppo, &press);
    }
    EXPECT_EQ(w->edGruppo->text(), QStringLiteral("10"));
    w->OkButton()->click();
  });
  EXPECT_FALSE(TfmzunWizard::ExecuteWizard(w, params.get(), &vadr, 0).isEmpty());
  EXPECT_EQ(params->FieldByName(QStringLiteral("ICOTFONDAMENTALE"))->AsInteger(), 3);
  EXPECT_EQ(params->FieldByName(QStringLiteral("ICOTID"))->AsInteger(), 101);
  EXPECT_EQ(params->FieldByName(QStringLiteral("IMESID"))->AsInteger(), 3);
  EXPECT_EQ(params->FieldByName(QStringLiteral("ITIPOESECUZIONE"))->AsInteger(), 1);
  EXPECT_EQ(params->FieldByName(QStringLiteral("IREGSGRUPPO"))->AsInteger(), 10);
  EXPECT_FALSE(params->FieldByName(QStringLiteral("RISTAMPA"))->AsBoolean());
  EXPECT_EQ(params->FieldByName(QStringLiteral("BREGSNOTE"))->AsString(), QStringLiteral("Saldo FIS"));
  // The month's items with their descriptions, for the run to print.
  EXPECT_TRUE(vadr.Active());
  EXPECT_TRUE(vadr.Locate(QStringLiteral("ICOMRID"), 1));
}

// The item descriptions printed on the payslips cannot be emptied: the page
// names the column and keeps the wizard there until one is given.
TEST_F(WizCedolini, AnEmptyItemDescriptionKeepsTheDescriptionsPage) {
  auto params = Parametri();
  TZqClientDataSet vadr;
  TZqMessageScript script;
  script.Answer(IDOK);
  auto *w = new TfmzunWizCedolini();
  QTimer::singleShot(0, [w, &script] {
    w->rbTipoCompenso1->click();
    w->NextButton()->click();
    TfrZunQuadroCed *grid = w->frZunQuadroCed;
    grid->SelezionaCella(Riga(grid, 101), 3);
    w->NextButton()->click();
    ASSERT_EQ(w->CurrentPageName(), QStringLiteral("tsDescrizioni"));
    TZqQueryCollection &items = *w->xqcVadr;
    ASSERT_FALSE(items.IsEmpty());
    EXPECT_TRUE(items.FieldByName(QStringLiteral("SVADRLDESC"))->Def().required);
    items.First();
    items.Edit();
    items.FieldByName(QStringLiteral("SVADRLDESC"))->SetAsString(QStringLiteral("   "));
    w->NextButton()->click();
    EXPECT_EQ(w->CurrentPageName(), QStringLiteral("tsDescrizioni"));
    EXPECT_EQ(script.Asked(), QStringList{QStringLiteral("Campo 'Voci cedolino modificabili' obbligatorio")});
    items.FieldByName(QStringLiteral("SVADRLDESC"))->SetAsString(QStringLiteral("Intensificazione"));
    w->NextButton()->click();
    EXPECT_EQ(w->CurrentPageName(), QStringLiteral("tsTipoEsecuzione"));
    w->CancelButton()->click();
  });
  TfmzunWizard::ExecuteWizard(w, params.get(), &vadr, 0);
  EXPECT_EQ(script.Asked().size(), 1);
}

// A LUL run is of collaborators only: their kind chosen and fixed, with the
// category (6, fixed) and project pages of that kind; the answers keep them.
TEST_F(WizCedolini, ALulRunKeepsTheCollaboratorsKindCategoryAndProject) {
  auto params = Parametri();
  params->FieldByName(QStringLiteral("INAIL_LUL"))->SetAsBoolean(true);
  TZqClientDataSet vadr;
  auto *w = new TfmzunWizCedolini();
  int progetto = 0;
  QTimer::singleShot(0, w, [w, &progetto] {
    EXPECT_FALSE(w->gbTipoCompenso->isEnabled());
    EXPECT_TRUE(w->rbTipoCompenso2->isChecked());
    EXPECT_EQ(w->ActivePath(), QStringLiteral("2"));
    w->NextButton()->click();
    ASSERT_EQ(w->CurrentPageName(), QStringLiteral("tsMeseComp"));
    EXPECT_TRUE(w->rbTipoCompenso2->isChecked()); // still, once the pages move
    TfrZunQuadroCed *grid = w->frZunQuadroCed;
    const int row = Riga(grid, 1900001); // "Collaborazioni esterne"
    ASSERT_GE(row, 0);
    grid->SelezionaCella(row, 3);
    w->NextButton()->click();
    ASSERT_EQ(w->CurrentPageName(), QStringLiteral("tsDescrizioni"));
    w->NextButton()->click();
    ASSERT_EQ(w->CurrentPageName(), QStringLiteral("tsTipoEsecuzione"));
    w->NextButton()->click();
    ASSERT_EQ(w->CurrentPageName(), QStringLiteral("tsFondamentali"));
    EXPECT_EQ(w->cbCategorie->currentData().toInt(), 6);
    EXPECT_FALSE(w->cbCategorie->isEnabled());
    ASSERT_GT(w->cbProgetti->count(), 0);
    // The proposal is the school's default budget item (A01, flagged so in the
    // demo school), not the first code in text order ("00001 Beni di consumo").
    EXPECT_EQ(w->cbProgetti->currentData().toInt(), 1000200);
    EXPECT_NE(w->cbProgetti->findData(1000102), -1);
    w->cbProgetti->setCurrentIndex(w->cbProgetti->count() - 1);
    progetto = w->cbProgetti->currentData().toInt();
    w->NextButton()->click();
    ASSERT_EQ(w->CurrentPageName(), QStringLiteral("tsGruppo"));
    EXPECT_TRUE(w->rbTipoCompenso2->isChecked());
    w->OkButton()->click();
  });
  ASSERT_FALSE(TfmzunWizard::ExecuteWizard(w, params.get(), &vadr, 0).isEmpty());
  EXPECT_EQ(params->FieldByName(QStringLiteral("ICOTFONDAMENTALE"))->AsInteger(), 2);
  EXPECT_EQ(params->FieldByName(QStringLiteral("ICOTID"))->AsInteger(), 1900001);
  EXPECT_EQ(params->FieldByName(QStringLiteral("ICALID"))->AsInteger(), 6);
  ASSERT_GT(progetto, 0);
  EXPECT_EQ(params->FieldByName(QStringLiteral("IVPROID"))->AsInteger(), progetto);
}

// "Applica" pressed on the descriptions page, the pages left out not yet
// shown: the run takes what they propose, as when walked (the category of the
// kind, the school's default budget item A01, the group 1 of a month with no
// registration), and is not refused for a group never asked.
TEST_F(WizCedolini, ApplicaBeforeTheLastPagesTakesTheirProposals) {
  struct Caso {
    QRadioButton *TfmzunWizCedolini::*tipo;
    int cot, colonna, fondamentale, categoria;
  };
  const Caso casi[] = {
      {&TfmzunWizCedolini::rbTipoCompenso0, 10001, 4, 1, 4},   // basic pay of April: the supply teachers
      {&TfmzunWizCedolini::rbTipoCompenso2, 1900001, 4, 2, 6}, // the collaborators of April
  };
  for (const Caso &c : casi) {
    SCOPED_TRACE(c.cot);
    auto params = Parametri();
    TZqClientDataSet vadr;
    auto *w = new TfmzunWizCedolini();
    TZqMessageScript script;
    QTimer::singleShot(0, w, [w, &c] {
      (w->*c.tipo)->click();
      w->NextButton()->click();
      ASSERT_EQ(w->CurrentPageName(), QStringLiteral("tsMeseComp"));
      const int row = Riga(w->frZunQuadroCed, c.cot);
      ASSERT_GE(row, 0);
      w->frZunQuadroCed->SelezionaCella(row, c.colonna);
      w->NextButton()->click();
      ASSERT_EQ(w->CurrentPageName(), QStringLiteral("tsDescrizioni"));
      w->OkButton()->click();
      if (w->isVisible())
        w->CancelButton()->click();
    });
    EXPECT_FALSE(TfmzunWizard::ExecuteWizard(w, params.get(), &vadr, 0).isEmpty());
    EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(params->FieldByName(QStringLiteral("ICOTFONDAMENTALE"))->AsInteger(), c.fondamentale);
    EXPECT_EQ(params->FieldByName(QStringLiteral("ICOTID"))->AsInteger(), c.cot);
    EXPECT_EQ(params->FieldByName(QStringLiteral("IMESID"))->AsInteger(), 4);
    EXPECT_EQ(params->FieldByName(QStringLiteral("IREGSGRUPPO"))->AsInteger(), 1);
    EXPECT_EQ(params->FieldByName(QStringLiteral("ICALID"))->AsInteger(), c.categoria);
    EXPECT_EQ(params->FieldByName(QStringLiteral("IVPROID"))->AsInteger(), 1000200);
  }
}

TEST_F(WizCedolini, AReprintEndsOnTheMonthPage) {
  auto params = Parametri();
  TZqClientDataSet vadr;
  auto *w = new TfmzunWizCedolini();
  QTimer::singleShot(0, w, [w] {
    EXPECT_TRUE(w->ckRistampa->isEnabled());
    w->rbTipoCompenso1->click();
    w->ckRistampa->click();
    EXPECT_EQ(w->ActivePages(), (QStringList{QStringLiteral("tsTipoCompenso"), QStringLiteral("tsMeseComp")}));
    w->NextButton()->click();
    TfrZunQuadroCed *grid = w->frZunQuadroCed;
    EXPECT_EQ(grid->BottoneAvanti, w->OkButton());
    // A double click on a used month presses "Applica" once.
    grid->SelezionaCella(Riga(grid, 101), 3);
    emit grid->cellaAttivata();
  });
  EXPECT_FALSE(TfmzunWizard::ExecuteWizard(w, params.get(), &vadr, 0).isEmpty());
  EXPECT_TRUE(params->FieldByName(QStringLiteral("RISTAMPA"))->AsBoolean());
  EXPECT_EQ(params->FieldByName(QStringLiteral("IMESID"))->AsInteger(), 3);
  EXPECT_EQ(params->FieldByName(QStringLiteral("IREGSGRUPPO"))->AsInteger(), 1);
}

} // namespace

namespace {

TEST_F(WizCedolini, TheRegistrationsOverviewShowsOnlyTypesWithRegistrations) {
  TfrZunQuadroRiep grid;
  QPushButton next;
  grid.BottoneAvanti = &next;
  EXPECT_EQ(grid.GetDescrSelezione(QStringLiteral("Riepiloghi")), QStringLiteral("Riepiloghi"));
  // Nothing registered: an empty grid, no way on.
  grid.OpenTipoCompenso(3);
  EXPECT_EQ(grid.MainDataSet()->RecordCount(), 0);
  EXPECT_FALSE(next.isEnabled());
  Exec(QStringLiteral("INSERT INTO TREGS_REGISTROSTIP (IREGSID, IDWGID, IACOMID, IANFID, IMESID, ICOTID, IREGSGRUPPO) "
                      "VALUES (1900101, 1000000, 1000014, 56, 3, 101, 1)"));
  grid.OpenTipoCompenso(3);
  ASSERT_EQ(grid.MainDataSet()->RecordCount(), 1);
  grid.SelezionaCella(0, 4);
  EXPECT_FALSE(next.isEnabled());
  grid.SelezionaCella(0, 3);
  EXPECT_TRUE(next.isEnabled());
  EXPECT_EQ(grid.GetDescrSelezione(QStringLiteral("Riepiloghi")),
            QStringLiteral("Riepiloghi: Fondo dell'istituzione scolastica di Marzo"));
}

} // namespace

} // namespace wiz_cedolini_test
