// The IRAP statement, the charges survey of supply teaching and the co.co.co
// INPS prospect on March registered by the pay modules (MeseRegistrato.h).
#include "MeseRegistrato.h"
#include "MevCExcept.h"
#include "PavenoTest.h"
#include "RptTestSupport.h"
#include "TestMoney.h"
#include "TypeInto.h"
#include "ZqDBGrid.h"
#include "ZqDataSet.h"
#include "ZqMessages.h"
#include "ZqParams.h"
#include "ZqQuery.h"
#include "ZqRptFR.h"
#include "ZqWait.h"
#include "mevCQueryText.h"
#include "zunFAggVert.h"
#include "zunFMultiSelect.h"
#include "zunFWizBase.h"
#include "zunFWizMeseOneri.h"
#include "zunMRptCert.h"
#include "zunRRegsOneri.h"
#include "zunUIrap.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace irap_test {

using paveno::test::Money;

namespace {

class SelezioneProva : public TZqRptSelectForm {
protected:
  int ShowModal() override { return 1; }
};

// The wait window as the office sees it: the texts shown, and a stop pressed at a given step.
class AttesaProva : public TZqWait {
public:
  QStringList testi;
  int fermaAl = -1;
  void StepProgressBar() override {
    if (m_position + 1 == fermaAl)
      RequestStop();
    TZqWait::StepProgressBar();
    testi << OperationText();
  }
};

Currency cur2(TZqClientDataSet &ds, const char *field) {
  return ds.FieldByName(QString::fromLatin1(field))->AsCurrency();
}

// The prospect of the range, run from the report's selection step with the wizard answered.
// The answer of the month wizard shown: the range from `da` to `a`, then "OK".
std::function<void()> MesiDaA(int da, int a) {
  return [da, a] {
    for (QWidget *w : QApplication::topLevelWidgets())
      if (auto *wiz = qobject_cast<TfmZunWizMeseDaA *>(w); wiz && wiz->isVisible()) {
        wiz->cbMesiDa->setCurrentIndex(wiz->cbMesiDa->findData(da));
        wiz->cbMesiA->setCurrentIndex(wiz->cbMesiA->findData(a));
        wiz->OkButton()->click();
        return;
      }
    ADD_FAILURE() << "wizard not shown";
  };
}

SelezioneProva Prospetto(TdmZunRptCert &dm, int da, int a) {
  SelezioneProva form;
  QTimer::singleShot(0, qApp, MesiDaA(da, a));
  dm.xrfIrapBeforeSelectForm(*dm.xrfIrap, &form);
  return form;
}

// ---- the IRAP statement of March registered by the pay modules (MeseRegistrato.h), figures
// worked out by hand, IRAP 8.50 % of the gross: employees' basic pay FERRARESI 1,950.00 (165.75)
// and GUALANDI 1,500.00 (127.50) = 3,450.00; their FIS 1,000.00 (85.00) and 500.00 (42.50) =
// 1,500.00, each FIS line counted once though the registration keeps it twice; the collaborator
// VALENTINI 1,000.00 (85.00). In all 5,950.00, IRAP 505.75.

class IrapMese : public mesereg::MeseRegistrato {
protected:
  void SetUp() override {
    MeseRegistrato::SetUp();
    if (HasFatalFailure())
      return;
    zqSetWait(&attesa);
    mevInstallUserAbort();
  }
  void TearDown() override {
    zqSetWait(nullptr);
    MeseRegistrato::TearDown();
  }
  Currency cur(const char *field) { return dm.cdsIrap->FieldByName(QString::fromLatin1(field))->AsCurrency(); }
  // Moves the person's registrations of the month (all, or the basic pay's only) somewhere else.
  static void Registrazioni(const char *set, int acom, bool soloStipendio) {
    Exec(QStringLiteral("UPDATE TREGS_REGISTROSTIP SET %1 WHERE IACOMID = %2 AND IMESID = %3%4")
             .arg(QString::fromLatin1(set))
             .arg(acom)
             .arg(mesereg::kMese)
             .arg(soloStipendio ? QStringLiteral(" AND ICOTID = 10001") : QString()));
  }
  // A layout run as the report tree runs it, `answer` queued to answer its windows; the pages printed.
  int Esporta(int id, const std::function<void()> &answer) {
    zunRegisterMultiSelectForms();
    TdmZqRptFR rpt;
    rpt.AddReportModule(&dm);
    EXPECT_TRUE(rpttest::WriteSourceLayout(rpt, id));
    QObject scope;
    QTimer::singleShot(0, &scope, answer);
    const int pages = rpt.ExportReportToPdf(id, Pdf(id));
    rpt.RemoveReportModule(&dm);
    zunUnregisterMultiSelectForms();
    return pages;
  }
  QString Pdf(int id) const { return Root() + QStringLiteral("/r%1.pdf").arg(id); }
  QString Testo(int id) const { return rpttest::PdfPages(Pdf(id)).join(QStringLiteral("\n")); }

  AttesaProva attesa;
  TdmZunRptCert dm;
};

TEST_F(IrapMese, EachMonthSplitsTheBaseByRecipient) {
  struct Caso {
    const char *nome;
    std::function<void()> prima;
    const char *dipFond, *dipAcc, *cococoFond, *totale, *irap;
  } casi[] = {
      {"as registered", [] {}, "3450", "1500", "1000", "5950", "505.75"},
      // GUALANDI's basic pay registered under a co.co.co appointment (type 17) leaves the employees' column.
      {"a type-17 fundamental line", [] { Registrazioni("ITNOID = 17", mesereg::kGualandi, true); }, "1950", "1500",
       "2500", "5950", "505.75"},
      // Then FERRARESI's registrations belong to another school on the same database: never counted here
      // (1,950.00 and 1,000.00 go, IRAP 250.75 less).
      {"another school's registrations", [] { Registrazioni("IDWGID = 1000001", mesereg::kFerraresi, false); }, "0",
       "500", "2500", "3000", "255"},
  };
  for (const Caso &c : casi) {
    SCOPED_TRACE(c.nome);
    c.prima();
    TZqClientDataSet &m = *dm.cdsIrap;
    SelezioneProva form = Prospetto(dm, 1, 12);
    ASSERT_FALSE(form.SelectionCancelled());
    EXPECT_TRUE(form.SelectionSkipped());
    ASSERT_EQ(m.RecordCount(), 1);
    EXPECT_EQ(m.FieldByName(QStringLiteral("IMESID"))->AsInteger(), mesereg::kMese);
    EXPECT_EQ(cur("DIP_FONDAMENTALI"), Money(c.dipFond));
    EXPECT_EQ(cur("DIP_ACCESSORI"), Money(c.dipAcc));
    EXPECT_EQ(cur("DIP_TOTALE"), cur("DIP_FONDAMENTALI") + cur("DIP_ACCESSORI"));
    EXPECT_EQ(cur("COCOCO_FONDAMENTALI"), Money(c.cococoFond));
    EXPECT_EQ(cur("COCOCO_TOTALE"), Money(c.cococoFond));
    EXPECT_EQ(cur("AUTONOMI"), Money("0"));
    EXPECT_EQ(cur("IMPONIBILE_TOTALE"), Money(c.totale));
    EXPECT_EQ(cur("IMPONIBILE_TOTALE"), cur("DIP_TOTALE") + cur("COCOCO_TOTALE") + cur("AUTONOMI"));
    EXPECT_EQ(cur("IRAP"), Money(c.irap));
  }
  // The wait window says what it computes, month by month.
  ASSERT_GE(attesa.testi.size(), 6);
  EXPECT_EQ(attesa.testi.mid(0, 6),
            (QStringList{"Marzo: Calcolo fondamentali (1 su 6)", "Marzo: Calcolo accessori cococo (2 su 6)",
                         "Marzo: Calcolo autonomi (3 su 6)", "Marzo: Calcolo accessori dipendenti (4 su 6)",
                         "Marzo: Calcolo fondamentali cococo (5 su 6)", "Marzo: Calcolo ritenuta (6 su 6)"}));
}

TEST_F(IrapMese, ARangeWithoutIrapPrintsNothing) {
  TZqMessageScript script;
  script.Answer(IDOK);
  SelezioneProva form = Prospetto(dm, 4, 12);
  EXPECT_EQ(script.Asked(), QStringList{QStringLiteral("Niente da stampare!")});
  EXPECT_TRUE(form.SelectionCancelled());
}

TEST_F(IrapMese, TheStopEndsTheProspect) {
  attesa.fermaAl = 3;
  EXPECT_THROW(Prospetto(dm, 3, 3), EMevUserAbort);
  // Stopped at the third step: two were done, nothing more is computed.
  EXPECT_EQ(attesa.testi.size(), 2);
}

TEST_F(IrapMese, TheProspectPrintsEachMonthAndTheTotals) {
  zunRegisterMultiSelectForms();
  TdmZqRptFR rpt;
  rpt.AddReportModule(&dm);
  ASSERT_TRUE(rpttest::WriteSourceLayout(rpt, 11201));
  QTimer::singleShot(0, qApp, [] {
    for (QWidget *w : QApplication::topLevelWidgets())
      if (auto *wiz = qobject_cast<TfmZunWizMeseDaA *>(w); wiz && wiz->isVisible()) {
        wiz->OkButton()->click();
        return;
      }
    ADD_FAILURE() << "wizard not shown";
  });
  const QString pdf = Root() + QStringLiteral("/irap.pdf");
  ASSERT_NE(rpt.ExportReportToPdf(11201, pdf), 0);
  rpt.RemoveReportModule(&dm);
  zunUnregisterMultiSelectForms();
  const QString text = rpttest::PdfPages(pdf).join(QStringLiteral("\n"));
  for (const char *part : {"Prospetto IRAP", "Anno 2025 - da Gennaio a Dicembre", "Marzo", "3.450,00", "1.500,00",
                           "1.000,00", "5.950,00", "505,75", "Totale"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
}

// ---- the employer-charges survey of supply teaching, on the same registered March: the office
// marks FERRARESI's basic pay as a maternity supply. Worked by hand from his gross 1,950.00: IRAP
// 8.50 % = 165.75, pension 24.20 % = 471.90, TFS on 80 % of the gross (1,560.00) 7.10 % = 110.76
// borne by the school and 2.50 % = 39.00 by him; charges 165.75 + 471.90 + 110.76 = 748.41. With
// the TFS reduction his share lowers the gross (1,950.00 - 39.00 = 1,911.00), without it the
// charges (748.41 - 39.00 = 709.41); the cost is 2,659.41 either way.

TEST_F(IrapMese, TheChargesSurveyTakesTheTfrFromTheGrossOrFromTheCharges) {
  TfrZunRegsOneri::Register();
  struct Caso {
    bool ridTfr;
    const char *lordo, *oneri;
  } casi[] = {{true, "1911", "748.41"}, {false, "1950", "709.41"}};
  bool primo = true;
  for (const Caso &c : casi) {
    SCOPED_TRACE(c.ridTfr);
    SelezioneProva form;
    QTimer::singleShot(0, qApp, [&c, &primo] {
      for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *wiz = qobject_cast<TfmZunWizMeseOneri *>(w); wiz && wiz->isVisible()) {
          // The month registered last is proposed.
          EXPECT_EQ(wiz->cbMesiDa->currentData().toInt(), 3);
          EXPECT_EQ(wiz->cbMesiA->currentData().toInt(), 3);
          wiz->cbMesiDa->setCurrentIndex(wiz->cbMesiDa->findData(3));
          wiz->cbMesiA->setCurrentIndex(wiz->cbMesiA->findData(3));
          wiz->chRidTfr->setChecked(c.ridTfr);
          // Then the grid of the kinds: the first time FERRARESI's payment is marked as a maternity supply.
          QTimer::singleShot(0, qApp, [&primo] {
            TfmzunAggVert *g = TfmzunAggVert::Corrente();
            ASSERT_TRUE(g);
            EXPECT_EQ(g->windowTitle(), QStringLiteral("Imposta tipo supplenza per rilevazione oneri"));
            TZqDBGrid &grid = *g->Frame()->Grid();
            if (primo) {
              EXPECT_EQ(grid.model()->data(grid.model()->index(0, 1)).toString(), QStringLiteral("FERRARESI MARCO"));
              paveno::test::TypeInCell(grid, 0, grid.ColumnOfField(QStringLiteral("IREGSSUPPLMAT")),
                                       QStringLiteral("S"));
              grid.SelectRow(1);
              primo = false;
            }
            g->buOk->click();
          });
          wiz->OkButton()->click();
          return;
        }
      ADD_FAILURE() << "wizard not shown";
    });
    dm.xrfOneriSuppBeforeSelectForm(*dm.xrfOneriSupp, &form);
    EXPECT_TRUE(form.SelectionSkipped());
    TZqClientDataSet &k = *dm.CdsTipoOneri;
    ASSERT_TRUE(k.Locate(QStringLiteral("INUM"), 1));
    EXPECT_EQ(k.FieldByName(QStringLiteral("TIPO"))->AsString(), QStringLiteral("Supplenza per maternità"));
    EXPECT_EQ(cur2(k, "LORDO"), Money(c.lordo));
    EXPECT_EQ(cur2(k, "ONERI"), Money(c.oneri));
    EXPECT_EQ(cur2(k, "SPESA"), Money("2659.41"));
    TZqClientDataSet &d = *dm.cdsOneriDett;
    ASSERT_EQ(d.RecordCount(), 1);
    EXPECT_EQ(d.FieldByName(QStringLiteral("CODICE"))->AsInteger(), Codice(mesereg::kFerraresi).toInt());
    EXPECT_EQ(d.FieldByName(QStringLiteral("SANACOGNOMENOME"))->AsString(), QStringLiteral("FERRARESI MARCO"));
    EXPECT_EQ(cur2(d, "SPESA"), Money("2659.41"));
  }
  // The survey's layout, run as the report tree runs it (the kind stays set from above).
  ASSERT_NE(Esporta(11202,
                    [] {
                      for (QWidget *w : QApplication::topLevelWidgets())
                        if (auto *wiz = qobject_cast<TfmZunWizMeseOneri *>(w); wiz && wiz->isVisible()) {
                          wiz->cbMesiDa->setCurrentIndex(wiz->cbMesiDa->findData(1));
                          QTimer::singleShot(0, qApp, [] {
                            if (TfmzunAggVert *g = TfmzunAggVert::Corrente())
                              g->buOk->click();
                          });
                          wiz->OkButton()->click();
                          return;
                        }
                    }),
            0);
  const QString text = Testo(11202);
  for (const char *part :
       {"Rilevazione oneri", "Supplenza per maternità", "FERRARESI MARCO", "1.911,00", "748,41", "2.659,41", "Totale"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
}

// ---- the INPS prospect of collaborators: VALENTINI (co.co.co, type 11) is registered with her
// Gestione Separata line, 1,000.00 at 35.03 % = 350.30, a third hers (116.77) and two thirds
// the school's (233.53). GUALANDI's INPS lines (24.15 and 8.05, a temporary substitute's) are
// an employee's: never listed.

TEST_F(IrapMese, TheCococoProspectListsOnlyPeopleWhoAreNotEmployees) {
  TZqMessageScript script;
  script.Answer(IDOK);
  // April to December: nobody was paid, nothing to print.
  SelezioneProva form;
  QTimer::singleShot(0, qApp, MesiDaA(4, 12));
  dm.xfrdInpsCococoBeforeSelectForm(*dm.xfrdInpsCococo, &form);
  EXPECT_TRUE(form.SelectionCancelled());
  EXPECT_EQ(script.Asked(), QStringList{QStringLiteral("Niente da stampare!")});

  ASSERT_NE(Esporta(11203, MesiDaA(1, 12)), 0);
  const QString text = Testo(11203);
  for (const char *part : {"Prospetto INPS Co.co.co", "VALENTINI LUISA", "Marzo", "1.000,00", "116,77", "233,53"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
  for (const char *other : {"GUALANDI", "FERRARESI", "24,15", "8,05"})
    EXPECT_FALSE(text.contains(QString::fromUtf8(other))) << other << "\n" << text.toStdString();
}

// The survey's wait window counts the registrations of every kind and names the kind under way;
// its stop prints nothing. FERRARESI's and GUALANDI's March payments are marked in the kinds' grid.
TEST_F(IrapMese, TheChargesSurveyStepsOverTheRegistrationsAndItsStopPrintsNothing) {
  TfrZunRegsOneri::Register();
  bool marca = true;
  auto risposta = [&marca] {
    for (QWidget *w : QApplication::topLevelWidgets())
      if (auto *wiz = qobject_cast<TfmZunWizMeseOneri *>(w); wiz && wiz->isVisible()) {
        wiz->cbMesiDa->setCurrentIndex(wiz->cbMesiDa->findData(3));
        wiz->cbMesiA->setCurrentIndex(wiz->cbMesiA->findData(3));
        QTimer::singleShot(0, qApp, [&marca] {
          TfmzunAggVert *g = TfmzunAggVert::Corrente();
          ASSERT_TRUE(g);
          TZqDBGrid &grid = *g->Frame()->Grid();
          if (marca) {
            const int col = grid.ColumnOfField(QStringLiteral("IREGSSUPPLMAT"));
            paveno::test::TypeInCell(grid, 0, col, QStringLiteral("S"));
            paveno::test::TypeInCell(grid, 1, col, QStringLiteral("S"));
            grid.SelectRow(0);
            marca = false;
          }
          g->buOk->click();
        });
        wiz->OkButton()->click();
        return;
      }
    ADD_FAILURE() << "wizard not shown";
  };
  ASSERT_NE(Esporta(11202, risposta), 0);
  // Every kind of supply prints, those without registrations with zero totals.
  const QString text = Testo(11202);
  // (pdftotext joins "fi" into one glyph: the second kind is matched around it)
  for (const char *kind :
       {R"(Supplenza annuale \(L\. 124/1999, art\. 4, c\. 1\)\n\s+Cod\.[^\n]*\n\s+Totale\s+0,00\s+0,00\s+0,00)",
        R"(Supplenza temporanea .*no al termine delle attività didattiche \(L\. 124/1999, art\. 4, c\. 2\))",
        R"(Supplenza temporanea \(L\. 124/1999, art\. 4, c\. 3\)\n\s+Cod\.[^\n]*\n\s+Totale\s+0,00)"})
    EXPECT_TRUE(text.contains(QRegularExpression(QString::fromUtf8(kind)))) << kind << "\n" << text.toStdString();
  // The kind with registrations prints its total once.
  EXPECT_EQ(text.count(QStringLiteral("Totale")), 4) << text.toStdString();
  EXPECT_EQ(attesa.Title(), QStringLiteral("Rilevazione oneri"));
  EXPECT_EQ(attesa.testi, (QStringList{QStringLiteral("Supplenza per maternità (1 su 2)"),
                                       QStringLiteral("Supplenza per maternità (2 su 2)")}));

  attesa.testi.clear();
  attesa.fermaAl = 2;
  EXPECT_EQ(Esporta(11202, risposta), 0);
  EXPECT_EQ(attesa.testi.size(), 1);
}

// The co.co.co prospect steps once per person as the renderer reaches the person's lines; its stop
// prints nothing. GUALANDI's registrations are moved under a co.co.co appointment (type 11): she
// has two INPS lines (basic pay and FIS) and steps once, VALENTINI once.
TEST_F(IrapMese, TheCococoProspectStepsOverThePeopleAndItsStopPrintsNothing) {
  Registrazioni("ITNOID = 11", mesereg::kGualandi, false);
  const auto risposta = MesiDaA(3, 3);
  ASSERT_NE(Esporta(11203, risposta), 0);
  EXPECT_EQ(attesa.testi, (QStringList{QStringLiteral("Prospetto INPS Co.co.co (1 su 2)"),
                                       QStringLiteral("Prospetto INPS Co.co.co (2 su 2)")}));
  const QString text = Testo(11203);
  // Her FIS line prints its base, 500.00, though she bears no share of it; in all 1,500.00 + 500.00 +
  // 1,000.00 = 3,000.00, the school's 24.15 + 8.05 + 233.53 = 265.73.
  for (const char *part :
       {"GUALANDI ELENA", "1.500,00", "24,15", "500,00", "8,05", "VALENTINI LUISA", "3.000,00", "265,73"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
  EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("GUALANDI ELENA\\s+Marzo\\s+0,00"))))
      << text.toStdString();

  attesa.testi.clear();
  attesa.fermaAl = 1;
  EXPECT_EQ(Esporta(11203, risposta), 0);
  EXPECT_TRUE(attesa.testi.isEmpty());
}

} // namespace

} // namespace irap_test
