// "Scheda individuale" printed from a registered March: the wizard answered as
// the office does, the employees picked in the selection window, and the PDF
// read back. A teacher at 43 % paid 1,000.00 of the school fund in March by
// the payslip run, with a May variation still to be paid: the period chosen
// narrows both the list and the variations; no period prints the whole year.
#include "AppTest.h"
#include "RptTestSupport.h"
#include "ZqCurrency.h"
#include "ZqDBLookupEdit.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqRptFR.h"
#include "ZqTransaction.h"
#include "zunFMultiSelect.h"
#include "zunFWizInd.h"
#include "zunFWizIndViaggi.h"
#include "zunMAccCalcola.h"
#include "zunMCedolini.h"
#include "zunRVaac.h"
#include "zunRVarmAccVarr.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <tuple>
#include <type_traits>

namespace individual_statement_test {

using namespace Qt::StringLiterals;

namespace {

constexpr int kFis = 101;
constexpr int kMario = 1000001;
constexpr int kMarzo = 1000820;
constexpr int kMaggio = 1000821;

void CaricaLayout(TdmZqRptFR &rpt, int id) {
  ASSERT_TRUE(rpttest::WriteSourceLayout(rpt, id));
}

// The answers still waiting belong to the running test: they die with it.
std::unique_ptr<QObject> g_risposte;

// The next visible window of that class, answered as soon as it shows.
template <typename W> void Rispondi(std::function<void(W *)> answer, int tries = 250) {
  QTimer::singleShot(tries == 250 ? 0 : 20, g_risposte.get(), [answer, tries] {
    for (QWidget *w : QApplication::topLevelWidgets())
      if (auto *win = qobject_cast<W *>(w); win && win->isVisible()) {
        answer(win);
        return;
      }
    if (tries > 0)
      Rispondi<W>(answer, tries - 1);
  });
}

void Digita(TZqDBLookupEdit *edit, const QString &code) {
  edit->TypeText(code);
  edit->UpdateRecord();
}

void ConfermaSelezione() {
  Rispondi<TfmzunMultiSelect>([](TfmzunMultiSelect *w) { w->OkButton()->click(); });
}

class IndividualStatement : public AppDemoYearTest {
protected:
  void SetUp() override {
    AppDemoYearTest::SetUp();
    if (HasFatalFailure())
      return;
    g_risposte = std::make_unique<QObject>();
    zunRegisterMultiSelectForms();
    for (const char *table : {"TVACR_VARCOMPRIGHE", "TVARM_VARIAZIONI", "TLUP_PARAMLUL"})
      Exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
    acc = new TdmZunAccCalcola();
    module = new TdmZunCedolini();
    rpt = new TdmZqRptFR();
    rpt->AddReportModule(module);
    CaricaLayout(*rpt, 11000);
    CaricaLayout(*rpt, 11060);
    CaricaLayout(*rpt, 11061);
    CaricaLayout(*rpt, 11062);
    CaricaLayout(*rpt, 11063);
    CaricaLayout(*rpt, 11065);
    module->ChiediParametri = [](TdmZunCedolini &m) {
      TZqClientDataSet &p = *m.cdsParametri;
      p.FieldByName(u"ICOTFONDAMENTALE"_s)->SetAsInteger(3);
      p.FieldByName(u"ICOTID"_s)->SetAsInteger(kFis);
      p.FieldByName(u"IMESID"_s)->SetAsInteger(3);
      p.FieldByName(u"ITIPOESECUZIONE"_s)->SetAsInteger(0);
      p.FieldByName(u"RISTAMPA"_s)->SetAsBoolean(false);
      p.FieldByName(u"IREGSGRUPPO"_s)->SetAsInteger(1);
      p.FieldByName(u"ICALID"_s)->SetAsInteger(0);
      return u"Calcolo cedolini: Fondo di istituto di Marzo"_s;
    };
    Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET ITNOID = 1, FACOMALIQUOTAMAX = 43, FACOMINPS = 0, FACOMIRAP = 8.5, "
                        "FACOMINAIL = 0, IACOMSOGGENPALS = 0, FACOMIMPINPSALTRI = 0, IACOMSCAINPDAP = 0 "
                        "WHERE IACOMID = %1")
             .arg(kMario));
    // A variation and its item rows: (row id, amount, minutes).
    const auto variazione = [this](int id, int month, std::initializer_list<std::tuple<int, int, int>> rows) {
      int amount = 0;
      for (const auto &[row, lordo, minuti] : rows)
        amount += lordo;
      Exec(QStringLiteral("INSERT INTO TVARM_VARIAZIONI (IVARMID, IACOMID, IANFID, IMESID, ICOTID, IVARMGIORNI, "
                          "IVARMRIRPID, LVARMCHIUSURA, LVARMPARTTIME, LVARMSPLITPAY, LVARMMODMANUALE, "
                          "LVARMPREPARATA, FVARMTOTALELORDO, FVARMTOTALENETTO) VALUES (%1, %2, 56, %3, %4, 0, 3, 0, 0, "
                          "0, 0, 0, %5, %5)")
               .arg(id)
               .arg(kMario)
               .arg(month)
               .arg(kFis)
               .arg(amount));
      int code = 0;
      for (const auto &[row, lordo, minuti] : rows)
        Exec(QStringLiteral("INSERT INTO TVACR_VARCOMPRIGHE (IVACRID, IVARMID, ICOMRID, IVACRUSERCODE, FVACRLORDO, "
                            "FVACRIMPONIBILE, LVACRASSOGGETTATO, LVACRACCONTO, IVACRORE) VALUES (%1, %2, 1, %3, %4, "
                            "%4, 1, 0, %5)")
                 .arg(row)
                 .arg(id)
                 .arg(++code)
                 .arg(lordo)
                 .arg(minuti));
    };
    variazione(kMarzo, 3, {{4100900, 1000, 0}});
    variazione(kMaggio, 5, {{4100901, 300, 100}, {4100902, 200, 50}}); // 1 h 40 and 0 h 50
    // March is paid by the run; May waits for its own.
    ConfermaSelezione();
    TZqMessageScript script;
    ASSERT_EQ(rpt->ExportReportToPdf(11000, m_root.filePath(u"cedolini.pdf"_s)), 1)
        << script.Asked().join(u" | "_s).toStdString();
    ASSERT_GT(Scalar(QStringLiteral("SELECT IREGSID FROM TVARM_VARIAZIONI WHERE IVARMID = %1").arg(kMarzo)).toInt(), 0);
  }
  void TearDown() override {
    delete rpt;
    delete module;
    delete acc;
    g_risposte.reset();
    zunUnregisterMultiSelectForms();
    AppDemoYearTest::TearDown();
  }

  // The statement printed with the wizard answered by `answer`; the PDF's text.
  template <typename W = TfmzunWizInd>
  QString Stampa(std::type_identity_t<std::function<void(W *)>> answer, int report = 11060) {
    Rispondi<W>([answer](W *w) {
      answer(w);
      if (w->isVisible())
        w->reject();
      ConfermaSelezione();
    });
    const QString file = m_root.filePath(u"scheda.pdf"_s);
    QFile::remove(file);
    EXPECT_EQ(rpt->ExportReportToPdf(report, file), 1);
    return QFile::exists(file) ? rpttest::PdfPages(file).join(u"\f"_s) : QString();
  }

  TdmZunAccCalcola *acc = nullptr;
  TdmZunCedolini *module = nullptr;
  TdmZqRptFR *rpt = nullptr;
};

// March: 1,000.00 gross; withheld 91.50 of contributions and (1,000.00 - 91.50) x 43 % = 390.66 of
// IRPEF, so 517.84 net. May's variation lies outside the months chosen.
TEST_F(IndividualStatement, TheMonthsChosenNarrowTheVariations) {
  const QString text = Stampa([](TfmzunWizInd *w) {
    Digita(w->frZunVaac->xdlCot, u"1"_s);
    Digita(w->frZunVaac->xdlMese, u"3"_s);
    Digita(w->frZunVaac->xdlMeseA, u"4"_s);
    w->OkButton()->click();
  });
  EXPECT_TRUE(text.contains(u"Periodo da Marzo a Aprile"_s)) << text.toStdString();
  EXPECT_TRUE(text.contains(u"1.000,00"_s)) << text.toStdString();
  EXPECT_TRUE(text.contains(u"517,84"_s)) << text.toStdString();
  EXPECT_FALSE(text.contains(u"Maggio"_s)) << text.toStdString();
  EXPECT_FALSE(text.contains(u"500,00"_s)) << text.toStdString();
}

// No months: the whole year, printed as "GENNAIO" to "DICEMBRE": 1,000.00 + 500.00 gross and
// 517.84 + 500.00 net.
TEST_F(IndividualStatement, NoMonthsPrintTheWholeYear) {
  const QString text = Stampa([](TfmzunWizInd *w) {
    w->frZunVaac->acResetExecute();
    Digita(w->frZunVaac->xdlCot, u"1"_s);
    w->OkButton()->click();
  });
  EXPECT_TRUE(text.contains(u"Periodo da GENNAIO a DICEMBRE"_s)) << text.toStdString();
  EXPECT_TRUE(text.contains(u"Maggio"_s)) << text.toStdString();
  EXPECT_TRUE(text.contains(u"1.500,00"_s)) << text.toStdString();
  EXPECT_TRUE(text.contains(u"1.017,84"_s)) << text.toStdString();
}

// The travel statement: May's variation is a mission to Rome from 5 to 7 May (2 days and 5 hours in
// Italy); under the trip its two item rows, 300.00 and 200.00, making the 500.00 of the variation.
TEST_F(IndividualStatement, TheTravelStatementPrintsEachTripWithItsRows) {
  Exec(u"INSERT INTO TMVIA_VIAGGI (IMVIAID, SMVIADESTINAZIONE, DMVIADATAPARTENZA, DMVIADATAARRIVO, "
       "IMVIAGIORNIITALIA, IMVIAOREITALIA, IMVIAGIORNIESTERO) VALUES (1000050, 'Roma', '2025-05-05', '2025-05-07', 2, "
       "5, 0)"_s);
  Exec(QStringLiteral("INSERT INTO TVAMI_VARMISSIONI (IVAMIID, IVARMID, IMVIAID, IVAMIGIORNIITALIA, IVAMIOREITALIA, "
                      "IVAMIGIORNIESTERO) VALUES (1000060, %1, 1000050, 2, 5, 0)")
           .arg(kMaggio));
  const QString text = Stampa<TfmzunWizIndViaggi>(
                           [](TfmzunWizIndViaggi *w) {
                             w->frZunVaac->acResetExecute();
                             w->OkButton()->click();
                           },
                           11061)
                           .simplified();
  const int viaggio = text.indexOf(u"Maggio Roma 05/05/2025 - 07/05/2025 2/5 0 500,00"_s);
  ASSERT_GE(viaggio, 0) << text.toStdString();
  const int prima = text.indexOf(u"300,00"_s, viaggio);
  const int seconda = text.indexOf(u"200,00"_s, viaggio);
  EXPECT_GT(prima, viaggio) << text.toStdString();
  EXPECT_GT(seconda, prima) << text.toStdString();
  EXPECT_LT(seconda, text.indexOf(u"Totale 500,00"_s)) << text.toStdString();
  // March's variation is no mission.
  EXPECT_FALSE(text.contains(u"1.000,00"_s)) << text.toStdString();
}

TEST_F(IndividualStatement, ACancelledWizardPrintsNothing) {
  bool selectionShown = false;
  Rispondi<TfmzunWizInd>([&selectionShown](TfmzunWizInd *w) {
    w->CancelButton()->click();
    Rispondi<TfmzunMultiSelect>([&selectionShown](TfmzunMultiSelect *s) {
      selectionShown = true;
      s->CancelButton()->click();
    });
  });
  const QString file = m_root.filePath(u"annullata.pdf"_s);
  EXPECT_NE(rpt->ExportReportToPdf(11060, file), 1);
  EXPECT_FALSE(QFile::exists(file));
  EXPECT_FALSE(selectionShown);
}

// ---- the variation draft

class VariationDraft : public IndividualStatement {
protected:
  QString Bozza(bool registrati, bool nonRegistrati, int report = 11062) {
    return Stampa<TfmzunWizBroVar>(
        [=](TfmzunWizBroVar *w) {
          w->frZunVaac->acResetExecute();
          w->cbRegistrati->setChecked(registrati);
          w->cbNonRegistrati->setChecked(nonRegistrati);
          w->cbLegenda->setChecked(true);
          w->cbRighe->setChecked(true);
          w->OkButton()->click();
        },
        report);
  }
  Currency Netto(int varm) {
    return Currency::fromVariant(
        Scalar(QStringLiteral("SELECT FVARMTOTALENETTO FROM TVARM_VARIAZIONI WHERE IVARMID = %1").arg(varm)));
  }
};

// May, never prepared, is recalculated as it prints: 500.00 gross; pension 8.80 % = 44.00 and Fondo
// credito 0.35 % = 1.75 withheld, IRPEF (500.00 - 45.75) x 43 % = 195.3275 -> 195.33, so 241.08 withheld
// and 258.92 net; employer pension 24.20 % = 121.00 and IRAP 8.50 % = 42.50: charges 163.50, cost 663.50.
// Its rows of 1 h 40 and 0 h 50 (150 minutes) give 2 hours, a half going to the even 2; summed with
// March's row of the same item they make 2 h 30 and 1,500.00.
TEST_F(VariationDraft, NotRegisteredOnlyIsRecalculatedAndStored) {
  const QString text = Bozza(false, true);
  for (const char *figure : {"500,00", "241,08", "258,92", "163,50", "663,50", "Da registrare"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(figure))) << figure << "\n" << text.toStdString();
  EXPECT_FALSE(text.contains(u"517,84"_s)) << text.toStdString(); // March is registered
  EXPECT_TRUE(text.contains(u"Legenda 1 = Fondo dell'istituzione scolastica"_s)) << text.toStdString();
  EXPECT_TRUE(text.contains(u"2 h 30 min"_s)) << text.toStdString();
  EXPECT_EQ(Netto(kMaggio), Currency::parse(u"258.92"_s));
  // Each item row under May's variation, before the person's total: 1 h 40 min for 300.00 and
  // 0 h 50 min for 200.00.
  const QString simple = text.simplified();
  const int maggio = simple.indexOf(u"Maggio"_s);
  const int prima = simple.indexOf(u"1 h 40 min 300,00"_s);
  const int seconda = simple.indexOf(u"0 h 50 min 200,00"_s);
  EXPECT_GT(prima, maggio) << simple.toStdString();
  EXPECT_GT(seconda, prima) << simple.toStdString();
  EXPECT_LT(seconda, simple.indexOf(u"Totale"_s)) << simple.toStdString();
}

// Without "Dettaglio voci" the variations print alone.
TEST_F(VariationDraft, ItemRowsOnlyWhenAsked) {
  const QString text = Stampa<TfmzunWizBroVar>(
      [](TfmzunWizBroVar *w) {
        w->frZunVaac->acResetExecute();
        w->cbRegistrati->setChecked(false);
        w->cbNonRegistrati->setChecked(true);
        w->cbRighe->setChecked(false);
        w->OkButton()->click();
      },
      11062);
  EXPECT_TRUE(text.contains(u"258,92"_s)) << text.toStdString();
  EXPECT_FALSE(text.simplified().contains(u"1 h 40 min"_s)) << text.toStdString();
}

// The variant with the contributions line by line, on May once recalculated: pension 44.00 withheld
// and 121.00 charged, Fondo credito 1.75, IRAP 42.50; no INPS, no INAIL.
TEST_F(VariationDraft, TheWithholdingVariantPrintsEachContribution) {
  const QString text = Bozza(false, true, 11063);
  EXPECT_TRUE(text.contains(u"Pens. dip. 44,00 amm. 121,00 - Fondo credito 1,75 - IRAP 42,50 - INPS dip. 0,00 amm. "
                            "0,00 - INAIL dip. 0,00 amm. 0,00"_s))
      << text.toStdString();
}

TEST_F(VariationDraft, RegisteredOnlyPrintsTheRun) {
  const QString text = Bozza(true, false);
  for (const char *figure : {"1.000,00", "482,16", "517,84", "327,00", "1.327,00", "Registrata"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(figure))) << figure << "\n" << text.toStdString();
  EXPECT_FALSE(text.contains(u"Maggio"_s)) << text.toStdString();
}

// A recalculation that fails halfway leaves the variation as it was; its row prints the stored
// figures, marked, and the employee is named at the end.
TEST_F(VariationDraft, AFailedRecalculationLeavesTheVariationAndIsNamed) {
  module->RicalcolaVariazione = [](TZqClientDataSet &row) {
    Exec(QStringLiteral("UPDATE TVARM_VARIAZIONI SET FVARMTOTALENETTO = 1 WHERE IVARMID = %1")
             .arg(row.FieldByName(u"IVARMID"_s)->AsInteger()));
    throw EZqError(u"Calcolo interrotto"_s);
  };
  const QString text = Bozza(false, true);
  EXPECT_EQ(Netto(kMaggio), Currency::fromInt(500));
  EXPECT_TRUE(text.contains(u"Da registrare *"_s)) << text.toStdString();
  const QString nome = Scalar(QStringLiteral("SELECT TRIM(ANA.SANACOGNOME) || ' ' || TRIM(ANA.SANANOME) FROM "
                                             "TACOM_COMPENSI ACOM JOIN TANAPER_PERSONALE ANAPER ON ANAPER.IANAPERID = "
                                             "ACOM.IANAPERID JOIN TANA_ANAGRAFICHE ANA ON ANA.IANAID = ANAPER.IANAID "
                                             "WHERE ACOM.IACOMID = %1")
                                  .arg(kMario))
                           .toString();
  EXPECT_TRUE(text.contains(u"non ricalcolata, importi registrati: "_s + nome + u" - Maggio"_s)) << text.toStdString();
}

// The draft of basic pay: April's salary variation of 30 days has two service periods, printed under
// it in date order; June's of 10 days has none, so one period shows the variation's own dates and
// days. Its gross is the earning rows less the deductions: 1,500.00 - 20.00 = 1,480.00.
TEST_F(VariationDraft, BasicPayPrintsTheServicePeriodsUnderEachVariation) {
  const auto fondamentale = [](int id, int month, const char *dal, const char *al, int giorni) {
    Exec(QStringLiteral("INSERT INTO TVARM_VARIAZIONI (IVARMID, IACOMID, IANFID, IMESID, ICOTID, IVARMGIORNI, "
                        "IVARMRIRPID, LVARMCHIUSURA, LVARMPARTTIME, LVARMSPLITPAY, LVARMMODMANUALE, LVARMPREPARATA, "
                        "DVARMDAL, DVARMAL) VALUES (%1, %2, 56, %3, 10001, %4, 1, 0, 0, 0, 0, 0, '%5', '%6')")
             .arg(id)
             .arg(kMario)
             .arg(month)
             .arg(giorni)
             .arg(QString::fromLatin1(dal), QString::fromLatin1(al)));
  };
  fondamentale(4100960, 4, "2025-04-01", "2025-04-30", 30);
  fondamentale(4100961, 6, "2025-06-01", "2025-06-10", 10);
  Exec(u"INSERT INTO TVACR_VARCOMPRIGHE (IVACRID, IVARMID, ICOMRID, IVACRUSERCODE, FVACRLORDO, FVACRIMPONIBILE, "
       "LVACRASSOGGETTATO, LVACRACCONTO) VALUES (4100970, 4100960, 10001, 1, 1500, 1500, 1, 0)"_s);
  Exec(u"INSERT INTO TVACR_VARCOMPRIGHE (IVACRID, IVARMID, ICOMRID, IVACRUSERCODE, FVACRLORDO, FVACRIMPONIBILE, "
       "LVACRASSOGGETTATO, LVACRACCONTO) VALUES (4100971, 4100960, "_s +
       Scalar(u"SELECT MIN(ICOMRID) FROM TCOMR_RIGHECOMP WHERE LCOMRTRATTENUTA = 1"_s).toString() +
       u", 2, 20, 0, 0, 0)"_s);
  // Written in the opposite order of their dates.
  Exec(u"INSERT INTO TVAPE_PERIODIVAR (IVAPEID, IVARMID, DVAPEDAL, DVAPEAL, IVAPEGIORNI, IVAPEOREPREVISTE, "
       "IVAPEORESERVIZIO, LVAPECATTEDRA, IVAPEOREECCEDENTI) VALUES (4100981, 4100960, '2025-04-16', '2025-04-30', 15, "
       "18, 540, 0, 0)"_s);
  Exec(u"INSERT INTO TVAPE_PERIODIVAR (IVAPEID, IVARMID, DVAPEDAL, DVAPEAL, IVAPEGIORNI, IVAPEOREPREVISTE, "
       "IVAPEORESERVIZIO, LVAPECATTEDRA, IVAPEOREECCEDENTI) VALUES (4100980, 4100960, '2025-04-01', '2025-04-15', 15, "
       "18, 1080, 1, 120)"_s);
  // One strike day and two days of unpaid leave in the first period.
  Exec(
      u"INSERT INTO TVARD_RIDUZIONIVAR (IVARDID, IVAPEID, ITACOID, IVARDGIORNIORE) VALUES (4100990, 4100980, 901, 1)"_s);
  Exec(
      u"INSERT INTO TVARD_RIDUZIONIVAR (IVARDID, IVAPEID, ITACOID, IVARDGIORNIORE) VALUES (4100991, 4100980, 904, 2)"_s);
  const QString text = Stampa<TfmzunWizBroVar>(
                           [](TfmzunWizBroVar *w) {
                             w->frZunVaac->acResetExecute();
                             w->cbRegistrati->setChecked(false);
                             w->cbNonRegistrati->setChecked(true);
                             w->OkButton()->click();
                           },
                           11065)
                           .simplified();
  const int aprile = text.indexOf(u"01/04/2025 30/04/2025 30 1.480,00 Da registrare"_s);
  const int primo = text.indexOf(u"01/04/2025 15/04/2025 15 18 1080 120 sì"_s);
  const int secondo = text.indexOf(u"16/04/2025 30/04/2025 15 18 540 0 no"_s);
  const int giugno = text.indexOf(u"01/06/2025 10/06/2025 10"_s);
  EXPECT_GE(aprile, 0) << text.toStdString();
  EXPECT_GT(primo, aprile) << text.toStdString();
  EXPECT_GT(secondo, primo) << text.toStdString();
  EXPECT_GT(giugno, secondo) << text.toStdString();
  // June's one period, from the variation itself.
  EXPECT_EQ(text.count(u"01/06/2025 10/06/2025 10"_s), 2) << text.toStdString();
  EXPECT_EQ(text.count(u"Periodi di servizio"_s), 2) << text.toStdString();
  // April's absences under its line, before its periods; June has none.
  const int assenze = text.indexOf(u"Assenze: Sciopero 1 gg; Asp. 2 gg"_s);
  EXPECT_GT(assenze, aprile) << text.toStdString();
  EXPECT_LT(assenze, primo) << text.toStdString();
  EXPECT_EQ(text.count(u"Assenze:"_s), 1) << text.toStdString();
}

// No variation of basic pay in the year (the fixture's are accessory pay): the draft of basic pay
// says "Niente da stampare!" and prints nothing.
TEST_F(VariationDraft, BasicPayWithNoVariationHasNothingToPrint) {
  TZqMessageScript script;
  Rispondi<TfmzunWizBroVar>([](TfmzunWizBroVar *w) {
    w->frZunVaac->acResetExecute();
    w->cbRegistrati->setChecked(true);
    w->cbNonRegistrati->setChecked(true);
    w->OkButton()->click();
  });
  const QString file = m_root.filePath(u"vuoto.pdf"_s);
  EXPECT_EQ(rpt->ExportReportToPdf(11065, file), 0);
  EXPECT_FALSE(QFile::exists(file));
  EXPECT_EQ(script.Asked(), QStringList{u"Niente da stampare!"_s});
}

// ---- the tax card

// Only March is registered: at the maximum rate its 1,000.00 gross less 91.50 of contributions
// (pension 8.80 % = 88.00, Fondo credito 0.35 % = 3.50) is taxed (1,000.00 - 91.50) x 43 % = 390.655
// -> 390.66, the net being 517.84. May, not yet paid, is not on the card. Gross and net taxable are
// both 908.50, the tax paid 390.66; nothing under separate taxation.
TEST_F(IndividualStatement, TaxCardSumsTheRegisteredAccessoryPayAtTheMaximumRate) {
  const auto E = [](const char *v) { return Currency::parse(QString::fromLatin1(v)); };
  // Opened twice: every opening starts the person's summary from zero.
  for (int volta = 0; volta < 2; ++volta) {
    module->OpenSchedaFiscale(kMario);
    TZqClientDataSet &acc = *module->cdsScfAcc;
    ASSERT_EQ(acc.RecordCount(), 1);
    EXPECT_EQ(acc.FieldByName(u"IVARMID"_s)->AsInteger(), kMarzo);
    EXPECT_EQ(acc.FieldByName(u"IMP_IRPEF_MAX"_s)->AsCurrency(), E("908.50"));
    EXPECT_DOUBLE_EQ(acc.FieldByName(u"ALI_IRPEF_MAX"_s)->AsFloat(), 43.0);
    EXPECT_EQ(acc.FieldByName(u"RIT_IRPEF_MAX"_s)->AsCurrency(), E("390.66"));
    EXPECT_EQ(acc.FieldByName(u"RITENUTE"_s)->AsCurrency(), E("91.50"));
    EXPECT_EQ(acc.FieldByName(u"ACCONTI"_s)->AsCurrency(), Currency());
    TZqClientDataSet &r = *module->cdsScfRiepiloghi;
    ASSERT_EQ(r.RecordCount(), 1);
    EXPECT_DOUBLE_EQ(r.FieldByName(u"IMPONIBILE_LORDO"_s)->AsFloat(), 908.50) << volta;
    EXPECT_EQ(r.FieldByName(u"IMPONIBILE_NETTO"_s)->AsCurrency(), E("908.50")) << volta;
    EXPECT_EQ(r.FieldByName(u"IMPOSTA_PAGATA"_s)->AsCurrency(), E("390.66")) << volta;
    EXPECT_EQ(r.FieldByName(u"IMPONIBILE_NETTO_TS"_s)->AsCurrency(), Currency());
    EXPECT_EQ(r.FieldByName(u"GIORNI_DEDUZIONI"_s)->AsInteger(), 0);
  }
  // Somebody paid nothing this year: an empty card, none of Mario's figures.
  const int altro =
      Scalar(QStringLiteral("SELECT MIN(IACOMID) FROM TACOM_COMPENSI WHERE IACOMID <> %1").arg(kMario)).toInt();
  ASSERT_GT(altro, 0);
  module->OpenSchedaFiscale(altro);
  EXPECT_EQ(module->cdsScfAcc->RecordCount(), 0);
  EXPECT_EQ(module->cdsScfRiepiloghi->FieldByName(u"IMPONIBILE_NETTO"_s)->AsCurrency(), Currency());
  EXPECT_EQ(module->cdsScfRiepiloghi->FieldByName(u"IMPOSTA_PAGATA"_s)->AsCurrency(), Currency());
}

// The contribution card of March's 1,000.00: pension 8.80 % = 88.00 withheld and 24.20 % = 242.00
// charged, Fondo credito 0.35 % = 3.50, IRAP 8.50 % = 85.00; no INPS.
TEST_F(IndividualStatement, ContributionCardGivesBothSidesOfTheRegisteredVariation) {
  const auto E = [](const char *v) { return Currency::parse(QString::fromLatin1(v)); };
  module->OpenSchedaContributiva(kMario);
  EXPECT_EQ(module->cdsScoFond->RecordCount(), 0);
  TZqClientDataSet &c = *module->cdsScoAcc;
  ASSERT_EQ(c.RecordCount(), 1);
  const std::pair<const char *, const char *> attesi[] = {{"FINPDAPIMP", "1000.00"},   {"FINPDAPRITDIP", "88.00"},
                                                          {"FINPDAPRITAMM", "242.00"}, {"FFCRITDIP", "3.50"},
                                                          {"FIRAPRITAMM", "85.00"},    {"FINPSRITDIP", "0"}};
  for (const auto &[colonna, valore] : attesi)
    EXPECT_EQ(c.FieldByName(QString::fromLatin1(colonna))->AsCurrency(), E(valore)) << colonna;
}

// A summary whose net taxable and tax went negative (an adjustment refunding more than was withheld)
// prints both as 0; separate taxation is printed as it stands.
TEST_F(IndividualStatement, NegativeSummaryFiguresPrintAsZero) {
  module->ResetRiepilogoFiscale(kMario);
  module->TotaliFiscali.imponibileNetto = Currency::parse(u"-120.00"_s);
  module->TotaliFiscali.imposta = Currency::parse(u"-35.50"_s);
  module->TotaliFiscali.imponibileSeparata = Currency::parse(u"400.00"_s);
  module->BuildRiepilogoFiscale();
  TZqClientDataSet &r = *module->cdsScfRiepiloghi;
  EXPECT_EQ(r.FieldByName(u"IMPONIBILE_NETTO"_s)->AsCurrency(), Currency());
  EXPECT_EQ(r.FieldByName(u"IMPOSTA_PAGATA"_s)->AsCurrency(), Currency());
  EXPECT_EQ(r.FieldByName(u"IMPONIBILE_NETTO_TS"_s)->AsCurrency(), Currency::parse(u"400.00"_s));
}

// ---- the printed cards

class TaxCardPrint : public IndividualStatement {
protected:
  void SetUp() override {
    IndividualStatement::SetUp();
    if (HasFatalFailure())
      return;
    CaricaLayout(*rpt, 11064);
  }
  // The cards printed with the card choice set by `scegli` before OK; the PDF's text.
  QString Schede(std::function<void(TfmzunScfMultiSelect *)> scegli) {
    Rispondi<TfmzunScfMultiSelect>([scegli](TfmzunScfMultiSelect *w) {
      scegli(w);
      w->OkButton()->click();
    });
    const QString file = m_root.filePath(u"schede.pdf"_s);
    QFile::remove(file);
    EXPECT_EQ(rpt->ExportReportToPdf(11064, file), 1);
    // The PDF text gives "fi" as its ligature.
    return QFile::exists(file) ? rpttest::PdfPages(file).join(u"\f"_s).replace(QChar(0xFB01), u"fi"_s) : QString();
  }
};

// Both cards of March's registered 1,000.00 (figures worked in the tests above): on the tax card
// 908.50 taxable at 43 % = 390.66, 91.50 of other withholdings, 517.84 net, and the summary; on the
// contribution card pension 88.00 withheld and 242.00 charged, Fondo credito 3.50, IRAP 85.00.
TEST_F(TaxCardPrint, BothCardsOfTheRegisteredYear) {
  const QString text = Schede([](TfmzunScfMultiSelect *) {});
  for (const char *atteso :
       {"Scheda fiscale - Variazioni accessorie", "908,50", "390,66", "91,50", "517,84", "Imponibile lordo: 908,50",
        "Imponibile netto: 908,50", "Imposta pagata: 390,66", "Scheda contributiva - Variazioni accessorie", "1.000,00",
        "88,00", "242,00", "3,50", "85,00"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(atteso))) << atteso << "\n" << text.toStdString();
  EXPECT_TRUE(text.contains(QRegularExpression(u"Esercizio finanziario \\d{4}"_s))) << text.toStdString();
  // May's variation is not paid yet: not on either card.
  EXPECT_FALSE(text.contains(u"Maggio"_s)) << text.toStdString();
}

// April's 1,000.00 of the school fund, its withholdings worksheet corrected by hand as the office
// does when the employer's pension base is the larger one: on the INPDAP line the employer's
// taxable becomes 1,200.00 and its charge 24.20 % of it = 290.40, the employee keeping 8.80 % of
// 1,000.00 = 88.00. April's payslip run registers the variation as corrected, and its row on the
// contribution card prints the larger taxable, 1,200.00, with both shares; Fondo credito 0.35 % =
// 3.50 and IRAP 8.50 % = 85.00 of the 1,000.00 as calculated. March's row keeps its 1,000.00.
TEST_F(TaxCardPrint, TheInpdapTaxableOfALineCorrectedByHandIsTheLargerSide) {
  const auto E = [](const char *v) { return Currency::parse(QString::fromLatin1(v)); };
  constexpr int kAprile = 1000822;
  Exec(QStringLiteral("INSERT INTO TVARM_VARIAZIONI (IVARMID, IACOMID, IANFID, IMESID, ICOTID, IVARMGIORNI, "
                      "IVARMRIRPID, LVARMCHIUSURA, LVARMPARTTIME, LVARMSPLITPAY, LVARMMODMANUALE, LVARMPREPARATA, "
                      "FVARMTOTALELORDO, FVARMTOTALENETTO) VALUES (%1, %2, 56, 4, %3, 0, 3, 0, 0, 0, 0, 0, 1000, 1000)")
           .arg(kAprile)
           .arg(kMario)
           .arg(kFis));
  Exec(QStringLiteral("INSERT INTO TVACR_VARCOMPRIGHE (IVACRID, IVARMID, ICOMRID, IVACRUSERCODE, FVACRLORDO, "
                      "FVACRIMPONIBILE, LVACRASSOGGETTATO, LVACRACCONTO, IVACRORE) VALUES (4100903, %1, 1, 1, 1000, "
                      "1000, 1, 0, 0)")
           .arg(kAprile));
  // "Brogliaccio ritenute": the lines calculated, then corrected by hand.
  {
    TZqClientDataSet items;
    TZqQuery q;
    q.SetSQL(QStringLiteral("SELECT * FROM TVACR_VARCOMPRIGHE WHERE IVARMID = %1").arg(kAprile));
    q.OpenInto(items);
    TfrZunVarmAccVarr worksheet;
    worksheet.CaricaBrogliaccio(acc->SaveInTransazione(items, kAprile));
    worksheet.chModificaManuale->setChecked(true);
    TZqQueryCollection *lines = worksheet.MainDataSet();
    ASSERT_TRUE(lines->Locate(u"IRICEID"_s, 2));
    EXPECT_EQ(lines->FieldByName(u"FVARRIMPONIBILEDIP"_s)->AsCurrency(), E("1000.00"));
    EXPECT_EQ(lines->FieldByName(u"FVARRIMPONIBILEAMM"_s)->AsCurrency(), E("1000.00"));
    EXPECT_EQ(lines->FieldByName(u"FVARRRITDIP"_s)->AsCurrency(), E("88.00"));
    lines->Edit();
    lines->FieldByName(u"FVARRIMPONIBILEAMM"_s)->SetAsCurrency(E("1200.00"));
    lines->FieldByName(u"FVARRRITAMM"_s)->SetAsCurrency(E("290.40"));
    lines->Post();
  }
  // April's run, answered as March's.
  module->ChiediParametri = [previous = module->ChiediParametri](TdmZunCedolini &m) {
    const QString title = previous(m);
    m.cdsParametri->FieldByName(u"IMESID"_s)->SetAsInteger(4);
    return title;
  };
  ConfermaSelezione();
  {
    TZqMessageScript script;
    ASSERT_EQ(rpt->ExportReportToPdf(11000, m_root.filePath(u"aprile.pdf"_s)), 1)
        << script.Asked().join(u" | "_s).toStdString();
  }
  ASSERT_GT(Scalar(QStringLiteral("SELECT IREGSID FROM TVARM_VARIAZIONI WHERE IVARMID = %1").arg(kAprile)).toInt(), 0);

  const QString text = Schede([](TfmzunScfMultiSelect *w) { w->Fiscale()->setChecked(false); }).simplified();
  // The print read in one transaction of its own, closed with the list: none is left open.
  EXPECT_FALSE(TZqTransaction::InTransaction());
  const int contributi = text.indexOf(u"Scheda contributiva - Variazioni accessorie"_s);
  ASSERT_GE(contributi, 0) << text.toStdString();
  const QString righe = text.mid(contributi);
  EXPECT_TRUE(righe.contains(QRegularExpression(u"Aprile \\D*1\\.200,00 88,00 290,40 3,50 85,00"_s)))
      << righe.toStdString();
  EXPECT_TRUE(righe.contains(QRegularExpression(u"Marzo \\D*1\\.000,00 88,00 242,00 3,50 85,00"_s)))
      << righe.toStdString();
}

// "Fiscale" cleared: OK stays enabled and only the contribution card prints.
TEST_F(TaxCardPrint, OnlyTheContributionCard) {
  bool okAbilitato = false;
  const QString text = Schede([&okAbilitato](TfmzunScfMultiSelect *w) {
    w->Fiscale()->setChecked(false);
    okAbilitato = w->OkButton()->isEnabled();
  });
  EXPECT_TRUE(okAbilitato);
  EXPECT_TRUE(text.contains(u"Scheda contributiva"_s)) << text.toStdString();
  EXPECT_TRUE(text.contains(u"242,00"_s)) << text.toStdString();
  EXPECT_FALSE(text.contains(u"Scheda fiscale"_s)) << text.toStdString();
  EXPECT_FALSE(text.contains(u"390,66"_s)) << text.toStdString();
}

// No card chosen: OK is disabled until one is checked again; cancelling prints nothing.
TEST_F(TaxCardPrint, NoCardChosenDisablesOk) {
  bool okSenzaSchede = true, okDiNuovo = false;
  Rispondi<TfmzunScfMultiSelect>([&](TfmzunScfMultiSelect *w) {
    w->Fiscale()->setChecked(false);
    w->Contributiva()->setChecked(false);
    okSenzaSchede = w->OkButton()->isEnabled();
    w->Contributiva()->setChecked(true);
    okDiNuovo = w->OkButton()->isEnabled();
    w->CancelButton()->click();
  });
  const QString file = m_root.filePath(u"nessuna.pdf"_s);
  EXPECT_NE(rpt->ExportReportToPdf(11064, file), 1);
  EXPECT_FALSE(QFile::exists(file));
  EXPECT_FALSE(okSenzaSchede);
  EXPECT_TRUE(okDiNuovo);
}

TEST(VariationDraftHours, MinutesToWholeHoursHalfToEven) {
  const std::pair<int, int> cases[] = {{90, 2}, {150, 2}, {89, 1}, {30, 0}, {210, 4}, {270, 4}, {0, 0}};
  for (const auto &[minuti, ore] : cases)
    EXPECT_EQ(TdmZunCedolini::OreArrotondate(minuti), ore) << minuti;
}

} // namespace

} // namespace individual_statement_test
