// The dialogs of basic pay: "Dati INPS" (a count that is not a number keeps the
// dialog open and puts the last valid one back), "Ferie" (the proposal, the
// read-only edit after a cut-off date, "Valore errato"), "Datore di lavoro
// precedente" (the labels of the year, the days from July, the row keeping what
// was typed) and "Prospetto tredicesima" (its columns).
#include "DialoghiInstallati.h"
#include "ZqDBCtrls.h"
#include "ZqDBGrid.h"
#include "ZqDataSet.h"
#include "ZqMessages.h"
#include "ZunFConfermaINPS.h"
#include "ZunTest.h"
#include "zunCCalcolaAnno.h"
#include "zunFCongDatPrec.h"
#include "zunFFerie.h"
#include "zunFProspetto13ma.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace dialoghi_fond_test {

namespace {

class DialoghiFond : public DialoghiInstallatiTest {};

TEST_F(DialoghiFond, InpsCountsConfirmedOrChanged) {
  struct Caso {
    const char *weeks;
    const char *days;
    int w, d;
  } cases[] = {{nullptr, nullptr, 5, 26}, {"4", "20", 4, 20}, {" 3 ", "18", 3, 18}};
  for (const Caso &c : cases) {
    QString title, shownW, shownD;
    paveno::test::OnModal([&](QWidget *w) {
      auto *dlg = qobject_cast<TfmzunConfermaINPSDlg *>(w);
      ASSERT_NE(dlg, nullptr);
      title = dlg->windowTitle();
      shownW = dlg->EditSettimane()->text();
      shownD = dlg->EditGiorni()->text();
      if (c.weeks) {
        dlg->EditSettimane()->setText(QString::fromLatin1(c.weeks));
        dlg->EditGiorni()->setText(QString::fromLatin1(c.days));
      }
      dlg->OkButton()->click();
    });
    int weeks = 5, days = 26;
    TfmzunConfermaINPS::Execute(weeks, days);
    EXPECT_EQ(title, QStringLiteral("Dati INPS"));
    EXPECT_EQ(shownW, QStringLiteral("5"));
    EXPECT_EQ(shownD, QStringLiteral("26"));
    EXPECT_EQ(weeks, c.w);
    EXPECT_EQ(days, c.d);
  }
}

TEST_F(DialoghiFond, ANonNumericInpsCountKeepsTheDialogOpenWithTheLastValidValue) {
  TZqMessageScript script;
  TfmzunConfermaINPSDlg dlg;
  dlg.SetValori(4, 22);
  for (const auto &[w, d] : {std::pair{"x", "22"}, {"4", "2,5"}, {"", "22"}, {"-1", "22"}}) {
    script.Answer(IDOK);
    dlg.show();
    dlg.EditSettimane()->setText(QString::fromLatin1(w));
    dlg.EditGiorni()->setText(QString::fromLatin1(d));
    dlg.OkButton()->click();
    EXPECT_TRUE(dlg.isVisible()) << w << " " << d;
    EXPECT_EQ(dlg.EditSettimane()->text(), QStringLiteral("4"));
    EXPECT_EQ(dlg.EditGiorni()->text(), QStringLiteral("22"));
  }
  ASSERT_EQ(script.Requests().size(), 4);
  EXPECT_EQ(script.Requests()[0].text, QStringLiteral("Valore errato"));
  EXPECT_EQ(script.Requests()[0].flags & MB_ICONERROR, MB_ICONERROR);
  // A valid pair is taken; a later wrong one brings it back.
  dlg.EditSettimane()->setText(QStringLiteral("3"));
  dlg.EditGiorni()->setText(QStringLiteral("15"));
  EXPECT_TRUE(dlg.FormCloseQuery());
  script.Answer(IDOK);
  dlg.EditGiorni()->setText(QStringLiteral("quindici"));
  EXPECT_FALSE(dlg.FormCloseQuery());
  EXPECT_EQ(dlg.EditGiorni()->text(), QStringLiteral("15"));
  EXPECT_EQ(dlg.Settimane(), 3);
  EXPECT_EQ(dlg.Giorni(), 15);
}

TEST_F(DialoghiFond, HolidaysProposalAndTheCutOffDate) {
  TfmZunFerieDlg dlg;
  // 180 accrued, 200 taken, with a cut-off date: nothing to pay, read only.
  dlg.SetValori(180, QStringLiteral("Nota"), QDate(2013, 7, 1), 200);
  EXPECT_EQ(dlg.DescFerieMat()->text(), QStringLiteral("Giorni ferie maturate (prima del 01/07/2013)"));
  EXPECT_EQ(dlg.EditFerie()->text(), QStringLiteral("0,00"));
  EXPECT_TRUE(dlg.EditFerie()->isReadOnly());
  EXPECT_EQ(dlg.FerieMat()->text(), QStringLiteral("180,00"));
  EXPECT_EQ(dlg.FerieGodute()->text(), QStringLiteral("200,00"));
  EXPECT_EQ(dlg.Nota()->text(), QStringLiteral("Nota"));
  // Without it the edit stays open.
  TfmZunFerieDlg open;
  open.SetValori(180, QString(), QDate(), 200);
  EXPECT_FALSE(open.EditFerie()->isReadOnly());
  EXPECT_EQ(open.DescFerieMat()->text(), QStringLiteral("Giorni ferie maturate"));

  double days = 30;
  paveno::test::OnModal([&](QWidget *w) {
    auto *d = qobject_cast<TfmZunFerieDlg *>(w);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->EditFerie()->text(), QStringLiteral("17,50"));
    d->EditFerie()->setText(QStringLiteral("12,5"));
    d->OkButton()->click();
  });
  TfmZunFerie::Execute(days, QString(), QDate(), 12.5);
  EXPECT_DOUBLE_EQ(days, 12.5);
}

TEST_F(DialoghiFond, AWrongHolidayCountKeepsTheDialogOpen) {
  TZqMessageScript script;
  TfmZunFerieDlg dlg;
  dlg.SetValori(20, QString(), QDate(), 7.5);
  script.Answer(IDOK);
  dlg.show();
  dlg.EditFerie()->setText(QStringLiteral("dodici"));
  dlg.OkButton()->click();
  EXPECT_TRUE(dlg.isVisible());
  ASSERT_EQ(script.Requests().size(), 1);
  EXPECT_EQ(script.Requests()[0].text, QStringLiteral("Valore errato"));
  EXPECT_EQ(dlg.EditFerie()->text(), QStringLiteral("12,50"));
  EXPECT_DOUBLE_EQ(dlg.Giorni(), 12.5);
}

// The rules of a year with or without the tax-wedge cut and the days from July.
class Regole : public TZunCalcolaAnno {
public:
  Regole(bool wedge, bool july, bool deductions) : TZunCalcolaAnno(2025), w(wedge), j(july), d(deductions) {}
  bool HasTaglioCuneoFiscale() override { return w; }
  bool HasGiorniDaLuglio() override { return j; }
  bool HasDeduzioni() override { return d; }
  bool HasDetrazioni() override { return !d; }
  bool w, j, d;
};

struct RegoleScope {
  explicit RegoleScope(TZunCalcolaAnno *r) : previous(CalcolaAnnoCorrente) { CalcolaAnnoCorrente = r; }
  ~RegoleScope() { CalcolaAnnoCorrente = previous; }
  TZunCalcolaAnno *previous;
};

std::unique_ptr<TZqClientDataSet> conguaglio() {
  auto ds = std::make_unique<TZqClientDataSet>();
  for (const char *n : {"FCONGIMPONIBILE_P", "FCONGCUMULO_P", "FCONGADDREG_PAG_P", "FCONGADDCOM_PAG_P",
                        "FCONGADDPRO_PAG_P", "FCONGBONUS66_PAG_P", "FCONGTAGLIO_CUNEO_FISC_PAG_P"})
    ds->AddFieldDef(QString::fromLatin1(n), TZqFieldType::Currency);
  for (const char *n : {"ICONGGIORNI_P", "ICONGGIORNI_PART_P"})
    ds->AddFieldDef(QString::fromLatin1(n), TZqFieldType::Integer);
  ds->CreateDataSet();
  ds->Append();
  ds->Post();
  return ds;
}

TEST_F(DialoghiFond, PreviousEmployerLabelsFollowTheYear) {
  auto cong = conguaglio();
  {
    Regole rules(false, true, true);
    RegoleScope scope(&rules);
    TfmZunCongDatPrecDlg dlg(*cong);
    dlg.FormShow();
    EXPECT_EQ(dlg.LabelGiorni()->text(), QStringLiteral("giorni per deduzioni"));
    EXPECT_TRUE(dlg.LabelGiorniLuglio()->isVisibleTo(&dlg));
    EXPECT_FALSE(dlg.LabelCuneo()->isVisibleTo(&dlg));
    EXPECT_FALSE(dlg.Edit(QStringLiteral("FCONGTAGLIO_CUNEO_FISC_PAG_P"))->isVisibleTo(&dlg));
  }
  Regole rules(true, false, false);
  RegoleScope scope(&rules);
  TfmZunCongDatPrecDlg dlg(*cong);
  dlg.FormShow();
  EXPECT_EQ(dlg.LabelGiorni()->text(), QStringLiteral("giorni per detrazioni"));
  EXPECT_FALSE(dlg.Edit(QStringLiteral("ICONGGIORNI_PART_P"))->isVisibleTo(&dlg));
  EXPECT_TRUE(dlg.Edit(QStringLiteral("FCONGTAGLIO_CUNEO_FISC_PAG_P"))->isVisibleTo(&dlg));
}

TEST_F(DialoghiFond, PreviousEmployerRowKeepsWhatWasTypedAndRefusesMoreDaysFromJuly) {
  Regole rules(true, true, false);
  RegoleScope scope(&rules);
  auto cong = conguaglio();
  auto person = std::make_unique<TZqClientDataSet>();
  for (const char *n : {"SANACOGNOME", "SANANOME"})
    person->AddFieldDef(QString::fromLatin1(n), TZqFieldType::String, 100);
  person->CreateDataSet();
  person->Append();
  person->FieldByName(QStringLiteral("SANACOGNOME"))->SetAsString(QStringLiteral("ROSSI"));
  person->FieldByName(QStringLiteral("SANANOME"))->SetAsString(QStringLiteral("ANNA"));
  person->Post();
  TZqMessageScript script;
  script.Answer(IDOK);
  QString title;
  bool stayedOpen = false;
  paveno::test::OnModal([&](QWidget *w) {
    auto *dlg = qobject_cast<TfmZunCongDatPrecDlg *>(w);
    ASSERT_NE(dlg, nullptr);
    title = dlg->windowTitle();
    dlg->Edit(QStringLiteral("FCONGIMPONIBILE_P"))->TypeText(QStringLiteral("12345,67"));
    dlg->Edit(QStringLiteral("ICONGGIORNI_P"))->TypeText(QStringLiteral("200"));
    dlg->Edit(QStringLiteral("ICONGGIORNI_PART_P"))->TypeText(QStringLiteral("250"));
    dlg->OkButton()->click();
    stayedOpen = dlg->isVisible();
    dlg->Edit(QStringLiteral("ICONGGIORNI_PART_P"))->TypeText(QStringLiteral("150"));
    dlg->OkButton()->click();
  });
  TfmZunCongDatPrec::Execute(*cong, person.get());
  EXPECT_EQ(title, QStringLiteral("Datore di lavoro precedente ( ROSSI ANNA )"));
  EXPECT_TRUE(stayedOpen);
  ASSERT_EQ(script.Requests().size(), 1);
  EXPECT_EQ(script.Requests()[0].text, QStringLiteral("Giorni detrazione da luglio non possono superare il totale."));
  EXPECT_EQ(cong->State(), TZqDataSetState::Browse);
  EXPECT_EQ(cong->FieldByName(QStringLiteral("FCONGIMPONIBILE_P"))->AsCurrency(),
            Currency::parse(QStringLiteral("12345.67")));
  EXPECT_EQ(cong->FieldByName(QStringLiteral("ICONGGIORNI_P"))->AsInteger(), 200);
  EXPECT_EQ(cong->FieldByName(QStringLiteral("ICONGGIORNI_PART_P"))->AsInteger(), 150);
}

TEST_F(DialoghiFond, ThirteenthMonthRatesShowTheirColumns) {
  TZqClientDataSet rates;
  for (const char *n : {"PERIODO", "SQARDESC"})
    rates.AddFieldDef(QString::fromLatin1(n), TZqFieldType::String, 40);
  for (const char *n : {"MESI", "ANZIANITA", "IVAPEOREPREVISTE", "GIORNI_VIRTUALI"})
    rates.AddFieldDef(QString::fromLatin1(n), TZqFieldType::Integer);
  for (const char *n : {"ORARIO_EFF_D", "GIORNI_UTILI", "RATEI", "GIORNI_RIDOTTI", "ORE_ECCEDENTI_D", "RATEI_RITENUTE"})
    rates.AddFieldDef(QString::fromLatin1(n), TZqFieldType::Float);
  rates.CreateDataSet();
  TfmZunProspetto13maDlg dlg(rates);
  EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Prospetto tredicesima"));
  EXPECT_TRUE(dlg.Griglia()->ReadOnly());
  EXPECT_EQ(rates.FieldByName(QStringLiteral("GIORNI_UTILI"))->Def().displayLabel, QStringLiteral("Giorni utili"));
  EXPECT_EQ(rates.FieldByName(QStringLiteral("GIORNI_RIDOTTI"))->Def().displayLabel, QStringLiteral("Riduzione %"));
  EXPECT_FALSE(rates.FieldByName(QStringLiteral("GIORNI_VIRTUALI"))->Def().visible);
  EXPECT_FALSE(rates.FieldByName(QStringLiteral("RATEI_RITENUTE"))->Def().visible);
  EXPECT_EQ(dlg.Griglia()->ColumnOfField(QStringLiteral("RATEI_RITENUTE")), -1);
  EXPECT_GE(dlg.Griglia()->ColumnOfField(QStringLiteral("RATEI")), 0);
}

} // namespace

} // namespace dialoghi_fond_test
