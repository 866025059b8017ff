// The DM10 draft of March registered by the pay modules (MeseRegistrato.h),
// figures worked out by hand: only GUALANDI (a woman, temporary substitute,
// full time) pays INPS, 1.61 % borne by the school (NASpI and training): on
// her basic pay 1,500.00 x 1.61 % = 24.15, on her FIS 500.00 x 1.61 % = 8.05;
// March 2025 has 26 working days (31 less 5 Sundays), all paid with her basic
// pay. Each of her INPS lines counts once, though the registration keeps the
// FIS line twice (the variation's own and the register's copy). FERRARESI,
// tenured, has no INPS line; VALENTINI, a collaborator, pays Gestione
// Separata, which has no place in the DM10.
//
#include "AttesaContata.h"
#include "Dm10Bozza.h"
#include "MeseRegistrato.h"
#include "MevUCalcolaAnno.h"
#include "PavenoTest.h"
#include "RptTestSupport.h"
#include "TypeInto.h"
#include "ZqDBCtrls.h"
#include "ZqDataSet.h"
#include "ZqMessages.h"
#include "ZqParams.h"
#include "ZqQuery.h"
#include "ZqRptFR.h"
#include "ZunUUtil.h"
#include "mevCQueryText.h"
#include "zunFMultiSelect.h"
#include "zunFWizDm10.h"
#include "zunMRptDm10.h"
#include "zunRPacoDm10.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace dm10_test {

namespace {

class SelezioneProva : public TZqRptSelectForm {
protected:
  int ShowModal() override { return 1; }
};

// "surname code days number" of each employee line of the draft.
QStringList Dipendenti(TdmZunRptDm10 &dm) {
  TZqClientDataSet &d = *dm.cdsDipendenti;
  QStringList righe;
  for (d.First(); !d.Eof(); d.Next())
    righe << QStringLiteral("%1 %2 %3 %4")
                 .arg(d.FieldByName(QStringLiteral("SANACOGNOME"))->AsString(),
                      d.FieldByName(QStringLiteral("Codice"))->AsString())
                 .arg(d.FieldByName(QStringLiteral("Giorni"))->AsInteger())
                 .arg(d.FieldByName(QStringLiteral("MatricolaINPS"))->AsString());
  righe.sort();
  return righe;
}

class Dm10 : public mesereg::MeseRegistrato {
protected:
  TdmZunRptDm10 dm;
};

TEST_F(Dm10, OneCompanyNumberCountsEachInpsLineOnce) {
  ASSERT_TRUE(rpttest::BozzaDm10(dm, mesereg::kMese, "1234567890", ""));
  // The accessory number is blank: both her lines under the main one, one person,
  // 1,500.00 + 500.00 = 2,000.00 and 24.15 + 8.05 = 32.20.
  EXPECT_EQ(rpttest::RigheDm10(dm), (QStringList{"1234567890 Tempo pieno 1 26 2000.00 32.20",
                                                 "1234567890 FE00 1 0 0.00 0.00", "1234567890 FZ00 1 0 0.00 0.00"}));
  EXPECT_EQ(Dipendenti(dm), (QStringList{"GUALANDI Tempo pieno 0 1234567890", "GUALANDI Tempo pieno 26 1234567890"}));
}

TEST_F(Dm10, AccessoryPayGoesUnderItsOwnCompanyNumber) {
  ASSERT_TRUE(rpttest::BozzaDm10(dm, mesereg::kMese, "1234567890", "5550001112"));
  // She is on both numbers: once under each, her days with her basic pay.
  EXPECT_EQ(rpttest::RigheDm10(dm),
            (QStringList{"1234567890 Tempo pieno 1 26 1500.00 24.15", "1234567890 FE00 1 0 0.00 0.00",
                         "1234567890 FZ00 1 0 0.00 0.00", "5550001112 Tempo pieno 1 0 500.00 8.05",
                         "5550001112 FE00 1 0 0.00 0.00", "5550001112 FZ00 1 0 0.00 0.00"}));
  // The summary prints as the detail of each company number.
  EXPECT_EQ(dm.cdsMatINPS->RecordCount(), 2);
}

// ---- the wizard, offscreen, as the office answers it

class Dm10Wizard : public Dm10 {
protected:
  // Runs the report's selection step with the wizard answered by `answer`.
  SelezioneProva Avvia(std::function<void(TfmzunWizDm10 *)> answer) {
    SelezioneProva form;
    QTimer::singleShot(0, qApp, [answer] {
      for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *wiz = qobject_cast<TfmzunWizDm10 *>(w); wiz && wiz->isVisible()) {
          answer(wiz);
          return;
        }
      ADD_FAILURE() << "wizard not shown";
    });
    dm.xfrdDipendentiBeforeSelectForm(*dm.xfrdDipendenti, &form);
    return form;
  }

public:
  static void Marzo(TfmzunWizDm10 *w) {
    EXPECT_FALSE(w->rbTipoCompenso1->isEnabled());
    w->NextButton()->click();
    EXPECT_EQ(w->cbMese->count(), 12);
    w->cbMese->setCurrentIndex(w->cbMese->findData(mesereg::kMese));
  }
};

TEST_F(Dm10Wizard, TheDraftIsBuiltFromTheWizardsAnswers) {
  SelezioneProva form = Avvia([](TfmzunWizDm10 *w) {
    Marzo(w);
    paveno::test::TypeInto(*w->frZunPacoDm10->xdeMatAzienda, QStringLiteral("1234567890"));
    paveno::test::TypeInto(*w->frZunPacoDm10->xdeMatAziendaAcc, QStringLiteral("   "));
    w->OkButton()->click();
  });
  EXPECT_FALSE(form.SelectionCancelled());
  EXPECT_TRUE(form.SelectionSkipped());
  EXPECT_EQ(dm.cdsParametri->FieldByName(QStringLiteral("Mese"))->AsString(), QStringLiteral("Marzo"));
  EXPECT_EQ(dm.cdsParametri->FieldByName(QStringLiteral("Anno_Finanziario"))->AsInteger(), mesereg::kAnno);
  // A blank accessory number is the main one.
  EXPECT_EQ(dm.cdsParametri->FieldByName(QStringLiteral("MatricolaINPSAcc"))->AsString(), QStringLiteral("1234567890"));
  EXPECT_EQ(dm.cdsDM10->RecordCount(), 5);
  // The company number is kept in the school's parameters of the year.
  TZqQuery q;
  q.SetSQL(QStringLiteral("SELECT SPACOMATRAZIENDA FROM TPACO_PARCOMPENSI WHERE IANFID = %1").arg(mesereg::kAnfId));
  q.Exec();
  ASSERT_TRUE(q.Next());
  EXPECT_EQ(q.Value(0).toString(), QStringLiteral("1234567890"));
}

TEST_F(Dm10Wizard, AnEmptyCompanyNumberKeepsTheWizardOpen) {
  TZqMessageScript script;
  script.Answer(IDOK);
  SelezioneProva form = Avvia([](TfmzunWizDm10 *w) {
    Marzo(w);
    // The year's stored number taken away.
    w->frZunPacoDm10->xdeMatAzienda->setFocus();
    w->frZunPacoDm10->xdeMatAzienda->selectAll();
    QTest::keyClick(w->frZunPacoDm10->xdeMatAzienda, Qt::Key_Delete);
    QTest::keyClick(w->frZunPacoDm10->xdeMatAzienda, Qt::Key_Tab);
    w->OkButton()->click();
    EXPECT_TRUE(w->isVisible());
    w->CancelButton()->click();
  });
  ASSERT_EQ(script.Asked().size(), 1);
  EXPECT_TRUE(script.Asked()[0].contains(QStringLiteral("Matricola azienda")));
  EXPECT_TRUE(form.SelectionCancelled());
}

TEST_F(Dm10Wizard, AMonthWithNothingPrintsNothing) {
  TZqMessageScript script;
  script.Answer(IDOK);
  SelezioneProva form = Avvia([](TfmzunWizDm10 *w) {
    EXPECT_FALSE(w->rbTipoCompenso1->isEnabled());
    w->NextButton()->click();
    w->cbMese->setCurrentIndex(w->cbMese->findData(4));
    paveno::test::TypeInto(*w->frZunPacoDm10->xdeMatAzienda, QStringLiteral("1234567890"));
    w->OkButton()->click();
  });
  EXPECT_EQ(script.Asked(), QStringList{QStringLiteral("Niente da stampare!")});
  EXPECT_TRUE(form.SelectionCancelled());
}

// ---- the layout, rendered to PDF from the report module as the report tree runs it

// Runs the layout with March on both company numbers; the pages printed.
int StampaMarzo(TdmZunRptDm10 &dm, const QString &pdf) {
  zunRegisterMultiSelectForms();
  TdmZqRptFR rpt;
  rpt.AddReportModule(&dm);
  EXPECT_TRUE(rpttest::WriteSourceLayout(rpt, 11200));
  QObject scope;
  QTimer::singleShot(0, &scope, [] {
    for (QWidget *w : QApplication::topLevelWidgets())
      if (auto *wiz = qobject_cast<TfmzunWizDm10 *>(w); wiz && wiz->isVisible()) {
        Dm10Wizard::Marzo(wiz);
        paveno::test::TypeInto(*wiz->frZunPacoDm10->xdeMatAzienda, QStringLiteral("1234567890"));
        paveno::test::TypeInto(*wiz->frZunPacoDm10->xdeMatAziendaAcc, QStringLiteral("5550001112"));
        wiz->OkButton()->click();
        return;
      }
    ADD_FAILURE() << "wizard not shown";
  });
  const int pages = rpt.ExportReportToPdf(11200, pdf);
  rpt.RemoveReportModule(&dm);
  zunUnregisterMultiSelectForms();
  return pages;
}

TEST_F(Dm10Wizard, TheDraftPrintsTheEmployeesAndTheSummaryOfEachCompanyNumber) {
  const QString pdf = Root() + QStringLiteral("/dm10.pdf");
  ASSERT_NE(StampaMarzo(dm, pdf), 0);
  const QString text = rpttest::PdfPages(pdf).join(QStringLiteral("\f"));
  for (const char *part :
       {"Brogliaccio DM/10", "Marzo 2025", "Matricola INPS: 1234567890", "GUALANDI ELENA", "Tempo pieno", "1.500,00",
        "24,15", "Matricola INPS: 5550001112", "Riepilogo matricola INPS 1234567890",
        "Riepilogo matricola INPS 5550001112", "500,00", "8,05", "FE00", "FZ00"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
  for (const char *absent : {"FERRARESI", "VALENTINI"})
    EXPECT_FALSE(text.contains(QString::fromUtf8(absent))) << absent;
}

// The wait window steps once per INPS line of the month (her basic pay's and her FIS's); stopped
// at the first, nothing prints.
TEST_F(Dm10Wizard, TheWaitWindowStepsOverTheLinesAndItsStopPrintsNothing) {
  rpttest::AttesaContata attesa;
  const QString pdf = Root() + QStringLiteral("/dm10.pdf");
  attesa.Azzera(true);
  EXPECT_EQ(StampaMarzo(dm, pdf), 0);
  EXPECT_EQ(attesa.passi, 1);

  attesa.Azzera(false);
  ASSERT_NE(StampaMarzo(dm, pdf), 0);
  EXPECT_EQ(attesa.operazione, QStringLiteral("Brogliaccio DM/10"));
  EXPECT_EQ(attesa.massimo, 2);
  EXPECT_EQ(attesa.passi, 2);
}

// ---- part time: GUALANDI's April, her salary data typed as 12 hours a week (720 minutes) on the
// 24 of her chair, part time, and the month's variation marked part time as the variation window
// marks it; salary 800.00, computed and registered by the pay modules. Worked by hand: April 2025
// has 26 working days (30 less 4 Sundays), her hours 12 x 52 / 12 x 26 / 26 = 52; the INPS minimum
// for them, 57.32 a day x 6 / 24 = 14.33 an hour x 52 = 745.16, is below her 800.00, the taxable;
// 1.61 % on the school = 12.88. The part-time line declares the hours where a full-time one
// declares the days.
class Dm10ParteTempo : public Dm10 {
protected:
  void SetUp() override {
    Dm10::SetUp();
    if (HasFatalFailure())
      return;
    Exec(QStringLiteral("UPDATE TASTI_ANASTIPENDI SET IASTIORESERVIZIO = 720, LASTIPARTTIME = 1, LASTICATTEDRA = 0 "
                        "WHERE IACOMID = %1 AND IMESID = 4")
             .arg(mesereg::kGualandi));
    registro::Registro::Stipendio(mesereg::kGualandi, 4, {{10001, "800"}}, false, 1, false, {}, mesereg::kAnno, true);
  }
};

TEST_F(Dm10ParteTempo, PartTimeHoursStandForTheDays) {
  ASSERT_TRUE(rpttest::BozzaDm10(dm, 4, "1234567890", ""));
  EXPECT_EQ(rpttest::RigheDm10(dm), (QStringList{"1234567890 Tempo parziale 1 52 800.00 12.88",
                                                 "1234567890 FE00 1 0 0.00 0.00", "1234567890 FZ00 1 0 0.00 0.00"}));
  EXPECT_EQ(Dipendenti(dm), (QStringList{"GUALANDI Tempo parziale 52 1234567890"}));
}

// GRANDI, fixed term, 12 hours a week on the 18 of the post (her salary data of the demo: 720
// minutes, part time), INPS code 13 at 1.61 % on the school with the daily minimum of 2025, 57.32
// (INPS circ. 26/2025). Her April variation marked part time, computed and registered by the pay
// modules. April 2025: 26 INPS days (30 less 4 Sundays), 12 x 52 / 12 x 26 / 26 = 52 hours. The
// part-timer's minimum is by the hour: the daily one x the 6 days of a normal week / the weekly
// hours of the full-time post (inps.it, "Minimali di retribuzione per lavoratori all'estero e
// part-time"), rounded to the cent as the published figures are (2023: 53.95 x 6 / 40 = 8.0925,
// published 8.09): 57.32 x 6 / 18 = 19.1067 -> 19.11; 52 x 19.11 = 993.72; the minimum taxable
// is taken in whole euros, 994.
//   pay 900.00: below it, the school pays on 994.00: 1.61 % = 16.0034 -> 16.00;
//   pay 1,300.00: above it, 1.61 % = 20.93;
//   the post's hours typed as her own 12: 57.32 x 6 / 12 = 28.66 x 52 = 1,490.32 -> 1,490.00,
//   23.99 (the post's full-time hours are what the minimum is counted on).
TEST_F(Dm10, APartTimersInpsMinimumIsHerHoursAtThePostsHourlyMinimum) {
  constexpr int kGrandi = 1000012;
  const struct {
    int orePosto;
    const char *lordo, *minimo, *riga;
  } casi[] = {{18, "900", "993.72", "1234567890 Tempo parziale 1 52 994.00 16.00"},
              {18, "1300", "993.72", "1234567890 Tempo parziale 1 52 1300.00 20.93"},
              {12, "1300", "1490.32", "1234567890 Tempo parziale 1 52 1490.00 23.99"}};
  for (const auto &c : casi) {
    SCOPED_TRACE(c.lordo);
    SCOPED_TRACE(c.orePosto);
    Exec(QStringLiteral("DELETE FROM TREGS_REGISTROSTIP WHERE IACOMID = %1").arg(kGrandi));
    Exec(QStringLiteral("DELETE FROM TVARM_VARIAZIONI WHERE IACOMID = %1").arg(kGrandi));
    Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET IACOMOREPREVISTE = %1 WHERE IACOMID = %2")
             .arg(c.orePosto)
             .arg(kGrandi));
    registro::Registro::Stipendio(kGrandi, 4, {{10001, c.lordo}}, false, 1, false, {}, mesereg::kAnno, true);
    // The registration keeps the month's INPS data: the hours and the minimum before the whole euros.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT CAST(FVAINORE AS INTEGER) || ' ' || CAST(FVAINIMPMINIMALE AS "
                                    "NUMERIC(18,2)) FROM TVAIN_VARINPS WHERE IRICEID = 13 AND IREGSID = (SELECT "
                                    "IREGSID FROM TREGS_REGISTROSTIP WHERE IACOMID = %1)")
                         .arg(kGrandi))
                  .toString(),
              QStringLiteral("52 ") + QString::fromLatin1(c.minimo));
    ASSERT_TRUE(rpttest::BozzaDm10(dm, 4, "1234567890", ""));
    EXPECT_EQ(rpttest::RigheDm10(dm).value(0), QString::fromLatin1(c.riga));
  }
}

} // namespace
} // namespace dm10_test
