// The lists for the cashier bank on a registered accessory liquidation of the
// demo school (March 2025, "Fondo dell'istituzione scolastica", group 1): the
// people of each list in every aggregation, with and without projects, the
// net still to pay, the payment date written all or none, the bank summary
// and the list of advances, each rendered to PDF.
//
// The people (cashier: Bologna Centro, branch 1000000 of bank 08997):
//   Bianchi Anna   bank transfer at the cashier's branch, project P01
//   Rossi Bruno    bank transfer at Modena Piazza Grande (bank 06998), P01
//   Verdi Carla    cash, no branch (paid at the cashier's), P02
//   Neri Dario     foreign bank (IBAN DE89...), P02
//   Gialli Elena   bank transfer at Bologna San Donato (bank 08997), P01 and P02
#include "AppTest.h"
#include "LiquidazioneMarzo.h"
#include "MevCExcept.h"
#include "RptTestSupport.h"
#include "StaffRows.h"
#include "ZqCurrency.h"
#include "ZqDataSet.h"
#include "ZqDateEdit.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqRptFR.h"
#include "ZqWait.h"
#include "ZunUUtil.h"
#include "zunCLogAzioni.h"
#include "zunFMultiSelect.h"
#include "zunFWizElenchiBanche.h"
#include "zunFWizRiepiloghi.h"
#include "zunMRptRiepiloghi.h"
#include "zunRQuadroRep.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <stdexcept>

namespace elenchi_banche_test {

namespace {

using namespace banchetest;

using paveno::test::AddPersona;

class ElenchiBanche : public AppDemoYearTest, protected LiquidazioneMarzo {
protected:
  void SetUp() override {
    AppDemoYearTest::SetUp();
    if (HasFatalFailure())
      return;
    zunRegisterMultiSelectForms();
    Costruisci();

    module = new TdmzunRptRiepiloghi();
    rpt = new TdmZqRptFR();
    rpt->AddReportModule(module);
    for (int id : {11120, 11121, 11122}) {
      ASSERT_TRUE(rpttest::WriteSourceLayout(*rpt, id));
    }
    module->ChiediElenchiBanche = [this](TZqClientDataSet &p) {
      p.FieldByName(QStringLiteral("ICOTFONDAMENTALE"))->SetAsInteger(3);
      p.FieldByName(QStringLiteral("ICOTID"))->SetAsInteger(kFis);
      p.FieldByName(QStringLiteral("IMESID"))->SetAsInteger(3);
      p.FieldByName(QStringLiteral("IREGSGRUPPO"))->SetAsInteger(1);
      p.FieldByName(QStringLiteral("Aggregazione"))->SetAsInteger(aggregazione);
      p.FieldByName(QStringLiteral("PER_PROGETTO"))->SetAsBoolean(perProgetto);
      p.FieldByName(QStringLiteral("LSTAMPACFBANCA"))->SetAsBoolean(true);
      p.FieldByName(QStringLiteral("ILOCID"))->SetAsInteger(indirizzo);
      p.FieldByName(QStringLiteral("ITIPOESECUZIONE"))->SetAsInteger(0);
      if (data.isValid())
        p.FieldByName(QStringLiteral("Data_Pagamento"))->SetAsDate(data);
      return true;
    };
    module->ChiediAccontiBanche = [this](TZqClientDataSet &p) {
      p.FieldByName(QStringLiteral("ICOTFONDAMENTALE"))->SetAsInteger(3);
      p.FieldByName(QStringLiteral("ICOTID"))->SetAsInteger(kFis);
      p.FieldByName(QStringLiteral("IMESID"))->SetAsInteger(3);
      p.FieldByName(QStringLiteral("IREGSGRUPPO"))->SetAsInteger(1);
      p.FieldByName(QStringLiteral("Data_Pagamento"))->SetAsDate(QDate(2025, 3, 20));
      return true;
    };
    pdf = m_root.filePath(QStringLiteral("banche.pdf"));
  }
  void TearDown() override {
    delete rpt;
    delete module;
    zunUnregisterMultiSelectForms();
    AppDemoYearTest::TearDown();
  }

  // Runs the master list's preparation as the report does and reads every
  // list: surnames joined by "," within a list, lists by "|"; the nets too.
  QString Liste(QStringList *netti = nullptr) {
    TZqfrDBDataSet &ds = *module->xfrdBancheMaster;
    module->xfrdBancheMasterBeforeSelectForm(ds, nullptr);
    QStringList lists;
    TZqClientDataSet &m = *module->cdsBancheMaster;
    if (!m.Active())
      return QStringLiteral("(nessuno)");
    for (m.First(); !m.Eof(); m.Next()) {
      QStringList names;
      TZqClientDataSet &d = *module->cdsDipendenti;
      for (d.First(); !d.Eof(); d.Next()) {
        names << d.FieldByName(QStringLiteral("SANACOGNOME"))->AsString();
        if (netti)
          *netti << d.FieldByName(QStringLiteral("SANACOGNOME"))->AsString() + QStringLiteral("=") +
                        d.FieldByName(QStringLiteral("Netto"))->AsCurrency().toString();
      }
      lists << names.join(QLatin1Char(','));
    }
    m.Close();
    return lists.join(QLatin1Char('|'));
  }

  QString Date() {
    QStringList out;
    TZqQuery q;
    q.SetSQL(QStringLiteral("SELECT IREGSID, DREGSPAGAMENTO FROM TREGS_REGISTROSTIP ORDER BY IREGSID"));
    q.Exec();
    while (q.Next())
      out << (q.Value(1).isNull() ? QStringLiteral("-") : q.Value(1).toDate().toString(Qt::ISODate));
    return out.join(QLatin1Char(' '));
  }

  // Exports a report, every selection window confirmed as shown.
  int Esporta(int id) {
    QObject scope; // a report stopped before its window leaves no answer behind
    QTimer::singleShot(0, &scope, [] {
      for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *sel = qobject_cast<TfmzunMultiSelect *>(w); sel && sel->isVisible())
          sel->OkButton()->click();
    });
    return rpt->ExportReportToPdf(id, pdf);
  }

  TdmzunRptRiepiloghi *module = nullptr;
  TdmZqRptFR *rpt = nullptr;
  int aggregazione = 0;
  bool perProgetto = false;
  int indirizzo = 0; // address kind printed, 0 none
  QDate data;
  QString pdf;
};

TEST_F(ElenchiBanche, ThePeopleOfEachListInEveryAggregation) {
  struct Case {
    int aggregazione;
    bool perProgetto;
    const char *liste;
  };
  const Case cases[] = {
      // per branch and payment mode: cash at the cashier's, transfers at the
      // cashier's, at San Donato, at Modena, then the foreign bank
      {0, false, "Verdi|Bianchi|Gialli|Rossi|Neri"},
      // one list of everybody, by surname
      {1, false, "Bianchi,Gialli,Neri,Rossi,Verdi"},
      // everybody else first, then the cashier's direct payments
      {2, false, "Bianchi,Gialli,Neri,Rossi|Verdi"},
      // per bank: foreign, the cashier's bank (people without a branch too), Modena's
      {3, false, "Neri|Bianchi,Gialli,Verdi|Rossi"},
      // paid directly, with an account at the cashier's branch, everybody else
      {4, false, "Verdi|Bianchi|Gialli,Neri,Rossi"},
      // per project, P01 then P02: Gialli on both
      {0, true, "Bianchi|Gialli|Rossi|Verdi|Gialli|Neri"},
      {1, true, "Bianchi,Gialli,Rossi|Gialli,Neri,Verdi"},
      // the other aggregations are never split by project
      {3, true, "Neri|Bianchi,Gialli,Verdi|Rossi"},
  };
  // With a payment date the lists are read while the dates are gathered and
  // shown from there: the same people in the same lists.
  for (const QDate &d : {QDate(), QDate(2025, 3, 27)})
    for (const Case &c : cases) {
      SCOPED_TRACE(testing::Message() << c.aggregazione << (c.perProgetto ? " per progetto" : "")
                                      << (d.isValid() ? " con data" : ""));
      aggregazione = c.aggregazione;
      perProgetto = c.perProgetto;
      data = d;
      EXPECT_EQ(Liste(), QString::fromLatin1(c.liste));
    }
}

TEST_F(ElenchiBanche, TheNetStillToPayAfterAdvances) {
  // Only group 1 counts: Bianchi's 80.00 of group 2 is another liquidation.
  // net - advances: Bianchi 700.00 - 100.00, Neri 560.25 - 60.25, Gialli
  // (300.00 + 150.00) - 50.00; per project Gialli's P02 is 150.00 - 50.00.
  QStringList netti;
  aggregazione = 1;
  Liste(&netti);
  EXPECT_EQ(netti, (QStringList{"Bianchi=600.00", "Gialli=400.00", "Neri=500.00", "Rossi=380.50", "Verdi=231.00"}));
  netti.clear();
  perProgetto = true;
  Liste(&netti);
  EXPECT_EQ(netti, (QStringList{"Bianchi=600.00", "Gialli=300.00", "Rossi=380.50", "Gialli=100.00", "Neri=500.00",
                                "Verdi=231.00"}));
  // The same when the lists are dated (read once, shown from there).
  netti.clear();
  data = QDate(2025, 3, 27);
  Liste(&netti);
  EXPECT_EQ(netti, (QStringList{"Bianchi=600.00", "Gialli=300.00", "Rossi=380.50", "Gialli=100.00", "Neri=500.00",
                                "Verdi=231.00"}));
}

TEST_F(ElenchiBanche, MasterListPrintsAndDatesTheListedRegistrations) {
  data = QDate(2025, 3, 27);
  indirizzo = 2; // the residence
  EXPECT_EQ(Date(), QStringLiteral("- - - - - -"));
  ASSERT_GT(Esporta(11120), 0);
  // every registration of group 1; the other group's keeps no date
  EXPECT_EQ(Date(), QStringLiteral("2025-03-27 2025-03-27 2025-03-27 2025-03-27 2025-03-27 -"));
  // The font joins "fi" into one glyph, which the PDF's text gives back as such.
  const QString text = rpttest::PdfPages(pdf).join(QLatin1Char('\n')).replace(QChar(0xFB01), QStringLiteral("fi"));
  for (const char *expected :
       {"Elenco per la banca - Fondo dell'istituzione scolastica - MARZO 2025", "Data di pagamento: 27/03/2025",
        "Banca estera", "DE89370400440532013000", "IT 60 X", "000000123456", "Bologna San Donato",
        "Totale elenco: 600,00", "Totale elenco: 500,00", "Contanti", "a Bologna il 01/02/1980", "Codice fiscale",
        "BNCNNA80B41A944X", "Via Indipendenza 5 - 40121 Bologna (BO)"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected), Qt::CaseInsensitive)) << expected << "\n"
                                                                                 << text.toStdString();
}

TEST_F(ElenchiBanche, PaymentDateClearedWritesNothingAndShowsTheStoredOne) {
  Exec(
      QStringLiteral("UPDATE TREGS_REGISTROSTIP SET DREGSPAGAMENTO = '2025-03-25' WHERE IREGSID = %1").arg(regs[anna]));
  data = QDate();
  aggregazione = 1;
  Liste();
  EXPECT_EQ(Date(), QStringLiteral("2025-03-25 - - - - -"));
  EXPECT_EQ(module->cdsParametri->FieldByName(QStringLiteral("Data_Pagamento"))->AsDate(), QDate(2025, 3, 25));
}

TEST_F(ElenchiBanche, AFailureWhileDatingLeavesEveryDateAsItWas) {
  data = QDate(2025, 3, 27);
  int written = 0;
  module->OnDataPagamento = [&](int) {
    if (++written == 3)
      throw EMevWarning(QStringLiteral("Errore simulato"));
  };
  EXPECT_THROW(Esporta(11120), EMevWarning);
  EXPECT_EQ(written, 3);
  EXPECT_EQ(Date(), QStringLiteral("- - - - - -"));
  // Run again without the failure: all of them.
  module->OnDataPagamento = nullptr;
  ASSERT_GT(Esporta(11120), 0);
  EXPECT_EQ(Date(), QStringLiteral("2025-03-27 2025-03-27 2025-03-27 2025-03-27 2025-03-27 -"));
}

TEST_F(ElenchiBanche, ALayoutNamingAMissingFieldWritesNoDate) {
  data = QDate(2025, 3, 27);
  TZqRptDefinition d;
  d.id = 11990;
  d.version = 1;
  d.layout = QByteArray("<report><band type=\"MasterData\" name=\"Elenco\" dataset=\"xfrdBancheMaster\" height=\"5\">"
                        "<field x=\"0\" y=\"0\" w=\"50\" h=\"5\" name=\"Sconosciuto\" "
                        "expr=\"xfrdBancheMaster.NONESISTE\"/></band></report>");
  rpt->WriteDefinition(d, false);
  try {
    Esporta(11990);
    ADD_FAILURE() << "the layout was accepted";
  } catch (const EZqError &e) {
    // the band, the item and the field
    for (const char *part : {"Elenco", "Sconosciuto", "NONESISTE"})
      EXPECT_TRUE(e.message().contains(QString::fromLatin1(part))) << e.message().toStdString();
  }
  EXPECT_EQ(Date(), QStringLiteral("- - - - - -"));
}

TEST_F(ElenchiBanche, BadInputIsRefusedBeforeAnythingIsWritten) {
  data = QDate(2025, 3, 27);
  {
    // No cashier for the year: Verdi, paid in cash without a branch, has no list.
    Exec(QStringLiteral("DELETE FROM TSPRIST"));
    TZqMessageScript script;
    script.Answer(IDOK);
    EXPECT_EQ(Esporta(11120), 0);
    ASSERT_EQ(script.Asked().size(), 1);
    EXPECT_TRUE(script.Asked().first().contains(QStringLiteral("Verdi Carla"))) << script.Asked().first().toStdString();
    EXPECT_EQ(Date(), QStringLiteral("- - - - - -"));
  }
  {
    // Nothing registered for the month.
    Exec(QStringLiteral("DELETE FROM TVACR_VARCOMPRIGHE"));
    Exec(QStringLiteral("DELETE FROM TVARM_VARIAZIONI"));
    Exec(QStringLiteral("DELETE FROM TREGS_REGISTROSTIP"));
    TZqMessageScript script;
    script.Answer(IDOK);
    EXPECT_EQ(Esporta(11120), 0);
    EXPECT_EQ(script.Asked(), QStringList{QStringLiteral("Non è stata eseguita alcuna liquidazione!")});
  }
}

TEST_F(ElenchiBanche, BankSummaryPerBranchAndMode) {
  Exec(QStringLiteral("UPDATE TREGS_REGISTROSTIP SET DREGSPAGAMENTO = '2025-03-27'"));
  ASSERT_GT(Esporta(11121), 0);
  const QString text = rpttest::PdfPages(pdf).join(QLatin1Char('\n'));
  // 380.50 + 700.00 + 231.00 + 450.00 + 560.25 = 2,321.75; advances 100.00 + 50.00 + 60.25 = 210.25
  for (const char *expected : {"Sommario per le banche", "06998", "Modena Piazza Grande", "380,50", "Contanti",
                               "231,00", "Banca estera", "560,25", "27/03/2025", "Totale: 2.321,75", "210,25"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
  // The foreign bank's row keeps no ABI or branch of its own.
  const QStringList lines = text.split(QLatin1Char('\n'));
  for (const QString &line : lines) {
    if (line.contains(QStringLiteral("Banca estera"))) {
      EXPECT_FALSE(line.contains(QStringLiteral("08997"))) << line.toStdString();
    }
  }
}

TEST_F(ElenchiBanche, AdvancesListPrintsTheChosenRowsOrAllOfThem) {
  for (const auto &[acom, amount] : {std::pair{anna, "100"}, {dario, "60.25"}, {elena, "50"}, {bruno, "0"}})
    Exec(QStringLiteral("INSERT INTO TACCO_ACCONTI (IACCOID, IACOMID, ICOTID, IMESID, FACCONTO) "
                        "VALUES (%1, %1, %2, 3, %3)")
             .arg(acom)
             .arg(kFis)
             .arg(QString::fromLatin1(amount)));
  ASSERT_GT(Esporta(11122), 0);
  QString text = rpttest::PdfPages(pdf).join(QLatin1Char('\n'));
  for (const char *expected : {"Bianchi Anna", "Neri Dario", "Gialli Elena", "Totale acconti: 210,25"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("Rossi"))); // no advance above zero

  // Two chosen in "Scelta dipendenti": only they print.
  QObject scope;
  QTimer::singleShot(0, &scope, [] {
    for (QWidget *w : QApplication::topLevelWidgets())
      if (auto *sel = qobject_cast<TfmzunAnaMultiSelect *>(w); sel && sel->isVisible()) {
        sel->MarkRow(0); // Bianchi Anna
        sel->MarkRow(1); // Gialli Elena
        sel->OkButton()->click();
      }
  });
  ASSERT_GT(rpt->ExportReportToPdf(11122, pdf), 0);
  text = rpttest::PdfPages(pdf).join(QLatin1Char('\n'));
  EXPECT_TRUE(text.contains(QStringLiteral("Bianchi Anna")));
  EXPECT_TRUE(text.contains(QStringLiteral("Gialli Elena")));
  EXPECT_FALSE(text.contains(QStringLiteral("Neri Dario")));
  EXPECT_TRUE(text.contains(QStringLiteral("Totale acconti: 150,00"))) << text.toStdString();
  EXPECT_EQ(module->IdSelezionati.size(), 2);
}

TEST_F(ElenchiBanche, MasterListWizardAsTheOfficeWalksIt) {
  module->IniziaReport(*module->xfrdBancheMaster, QStringLiteral("E"));
  auto *w = new TfmzunWizElenchiBanche();
  QObject scope;
  QTimer::singleShot(0, &scope, [w] {
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Elenchi per le banche"));
    EXPECT_EQ(w->ActivePages(),
              (QStringList{"tsTipoCompenso", "tsMeseComp", "tsPagamento", "tsAggregazione", "tsOpzioni", "tsGruppo"}));
    w->rbTipoCompenso1->click();
    w->NextButton()->click();
    ASSERT_EQ(w->CurrentPageName(), QStringLiteral("tsMeseComp"));
    w->frzunQuadroRiep->SelezionaCella(Riga(w->frzunQuadroRiep, kFis), 3);
    ASSERT_TRUE(w->NextButton()->isEnabled());
    w->NextButton()->click();
    ASSERT_EQ(w->CurrentPageName(), QStringLiteral("tsPagamento"));
    // Today's date proposed when it falls in the financial year (2025), none otherwise.
    const QDate oggi = QDate::currentDate();
    EXPECT_EQ(w->DataPagamento(), oggi.year() == 2025 ? oggi : QDate());
    EXPECT_FALSE(w->rgTipoEsecuzione->isVisible());
    // Typed whole, as the office writes it on paper.
    w->deDataPagamento->setFocus();
    w->deDataPagamento->selectAll();
    QTest::keyClicks(w->deDataPagamento, QStringLiteral("27/3/25"));
    EXPECT_EQ(w->DataPagamento(), QDate(2025, 3, 27));
    w->NextButton()->click();
    QStringList items;
    for (QRadioButton *rb : w->rbAggregazione)
      items << rb->text();
    EXPECT_EQ(items,
              (QStringList{
                  QStringLiteral("Tante distinte, una per ogni banca e modalità di pagamento"),
                  QStringLiteral("Una UNICA distinta"),
                  QStringLiteral("DUE distinte: pagamento diretto dall'Ist. Cassiere e tutti gli altri"),
                  QStringLiteral("Tante distinte, una per ogni codice ABI"),
                  QStringLiteral("TRE distinte: pagati direttamente, con C/C dall'Ist. Cassiere e tutti gli altri"),
              }));
    EXPECT_TRUE(w->rbAggregazione[0]->isChecked());
    w->rbAggregazione[3]->setChecked(true);
    w->NextButton()->click();
    ASSERT_EQ(w->CurrentPageName(), QStringLiteral("tsOpzioni"));
    // Only the first two kinds of list are split by project.
    EXPECT_FALSE(w->chPerProgetto->isEnabled());
    EXPECT_TRUE(w->gbOpzioniElenco->isEnabled());
    ASSERT_GT(w->cbLoc->count(), 1);
    EXPECT_EQ(w->cbLoc->itemText(0), QStringLiteral("(nessuno)"));
    w->chCF->setChecked(true);
    w->NextButton()->click();
    ASSERT_EQ(w->CurrentPageName(), QStringLiteral("tsGruppo"));
    EXPECT_EQ(w->cbGruppo->count(), 2);
    EXPECT_EQ(w->cbGruppo->currentText(), QStringLiteral("2")); // the highest is proposed
    w->SetGruppo(1);
    w->OkButton()->click();
  });
  ASSERT_FALSE(TfmzunWizard::ExecuteWizard(w, module->cdsParametri, nullptr, 0).isEmpty());
  TZqClientDataSet &p = *module->cdsParametri;
  EXPECT_EQ(p.FieldByName(QStringLiteral("ICOTFONDAMENTALE"))->AsInteger(), 3);
  EXPECT_EQ(p.FieldByName(QStringLiteral("ICOTID"))->AsInteger(), kFis);
  EXPECT_EQ(p.FieldByName(QStringLiteral("IMESID"))->AsInteger(), 3);
  EXPECT_EQ(p.FieldByName(QStringLiteral("IREGSGRUPPO"))->AsInteger(), 1);
  EXPECT_EQ(p.FieldByName(QStringLiteral("AGGREGAZIONE"))->AsInteger(), 3);
  EXPECT_EQ(p.FieldByName(QStringLiteral("Data_Pagamento"))->AsDate(), QDate(2025, 3, 27));
  EXPECT_FALSE(p.FieldByName(QStringLiteral("PER_PROGETTO"))->AsBoolean());
  EXPECT_TRUE(p.FieldByName(QStringLiteral("LSTAMPACFBANCA"))->AsBoolean());
  EXPECT_EQ(p.FieldByName(QStringLiteral("ILOCID"))->AsInteger(), 0);
  EXPECT_EQ(p.FieldByName(QStringLiteral("ITIPOESECUZIONE"))->AsInteger(), 0);
}

TEST_F(ElenchiBanche, APaymentDateTypedWrongKeepsThePageAndCanBeCorrectedGoingBack) {
  module->IniziaReport(*module->xfrdBancheMaster, QStringLiteral("E"));
  auto *w = new TfmzunWizElenchiBanche();
  TZqMessageScript script;
  QObject scope;
  QTimer::singleShot(0, &scope, [w, &script] {
    w->rbTipoCompenso1->click();
    w->NextButton()->click();
    w->frzunQuadroRiep->SelezionaCella(Riga(w->frzunQuadroRiep, kFis), 3);
    w->NextButton()->click();
    ASSERT_EQ(w->CurrentPageName(), QStringLiteral("tsPagamento"));
    auto typeAndGoOn = [w](const QString &text) {
      w->deDataPagamento->setFocus();
      w->deDataPagamento->selectAll();
      QTest::keyClicks(w->deDataPagamento, text);
      QTest::keyClick(w->deDataPagamento, Qt::Key_Tab);
      w->NextButton()->click();
    };
    // Refused, each with one message naming the field: the page stays.
    const struct {
      const char *typed, *message;
    } refused[] = {
        {"13/07/2026", "\"Data di pagamento\": la data deve essere compresa tra il 01/01/2025 e il 31/12/2025."},
        {"31/02/2025",
         "\"Data di pagamento\": \"31/02/2025\" non è una data valida (giorno, mese e anno: gg/mm/aaaa)."},
        {"13/07/0000",
         "\"Data di pagamento\": \"13/07/0000\" non è una data valida (giorno, mese e anno: gg/mm/aaaa)."},
        {"1000000000000000",
         "\"Data di pagamento\": \"1000000000000000\" non è una data valida (giorno, mese e anno: gg/mm/aaaa)."},
        {"'27/03/2025\"",
         "\"Data di pagamento\": \"'27/03/2025\"\" non è una data valida (giorno, mese e anno: gg/mm/aaaa)."},
    };
    for (const auto &r : refused) {
      const qsizetype before = script.Asked().size();
      typeAndGoOn(QString::fromUtf8(r.typed));
      EXPECT_EQ(w->CurrentPageName(), QStringLiteral("tsPagamento")) << r.typed;
      ASSERT_EQ(script.Asked().size(), before + 1) << r.typed;
      EXPECT_EQ(script.Asked().last(), QString::fromUtf8(r.message));
    }
    // Typed whole: on to the aggregation, from where the office goes back to
    // correct it.
    typeAndGoOn(QStringLiteral("27032025"));
    ASSERT_EQ(w->CurrentPageName(), QStringLiteral("tsAggregazione"));
    ASSERT_TRUE(w->PriorButton()->isEnabled());
    w->PriorButton()->click();
    ASSERT_EQ(w->CurrentPageName(), QStringLiteral("tsPagamento"));
    EXPECT_EQ(w->DataPagamento(), QDate(2025, 3, 27));
    typeAndGoOn(QStringLiteral("28/3/25"));
    ASSERT_EQ(w->CurrentPageName(), QStringLiteral("tsAggregazione"));
    w->NextButton()->click();
    w->NextButton()->click();
    ASSERT_EQ(w->CurrentPageName(), QStringLiteral("tsGruppo"));
    w->SetGruppo(1);
    w->OkButton()->click();
  });
  ASSERT_FALSE(TfmzunWizard::ExecuteWizard(w, module->cdsParametri, nullptr, 0).isEmpty());
  EXPECT_EQ(script.Asked().size(), 5);
  EXPECT_EQ(module->cdsParametri->FieldByName(QStringLiteral("Data_Pagamento"))->AsDate(), QDate(2025, 3, 28));
}

TEST_F(ElenchiBanche, SummaryWizardPassesTheOptionsPageWhenThereIsNothingToAsk) {
  // A basic-pay month registered: its options page has nothing to offer.
  Exec(QStringLiteral("INSERT INTO TREGS_REGISTROSTIP (IREGSID, IDWGID, IACOMID, IANFID, IMESID, ICOTID, IREGSGRUPPO) "
                      "VALUES (4299999, 1000000, %1, 56, 3, 10001, 1)")
           .arg(anna));
  struct Case {
    int kind;
    int cot;
    bool optionsShown;
  };
  for (const Case c : {Case{0, 10001, false}, Case{1, kFis, true}}) {
    SCOPED_TRACE(c.kind);
    module->IniziaReport(*module->xfrdBancheSommario, QStringLiteral("R"));
    auto *w = new TfmzunWizElenchiBanche();
    bool optionsShown = false, perProgetto = false, datiElenco = true;
    QObject scope;
    QTimer::singleShot(0, &scope, [&, w] {
      EXPECT_EQ(w->ActivePages(), (QStringList{"tsTipoCompenso", "tsMeseComp", "tsOpzioni", "tsGruppo"}));
      (c.kind == 0 ? w->rbTipoCompenso0 : w->rbTipoCompenso1)->click();
      w->NextButton()->click();
      w->frzunQuadroRiep->SelezionaCella(Riga(w->frzunQuadroRiep, c.cot), 3);
      w->NextButton()->click();
      QApplication::processEvents(); // a page with nothing to ask passes by itself
      optionsShown = w->CurrentPageName() == QStringLiteral("tsOpzioni");
      perProgetto = w->chPerProgetto->isEnabled();
      datiElenco = w->gbOpzioniElenco->isEnabled();
      if (optionsShown)
        w->NextButton()->click();
      ASSERT_TRUE(paveno::test::WaitFor([w] { return w->CurrentPageName() == QStringLiteral("tsGruppo"); }));
      w->OkButton()->click();
    });
    ASSERT_FALSE(TfmzunWizard::ExecuteWizard(w, module->cdsParametri, nullptr, 0).isEmpty());
    EXPECT_EQ(optionsShown, c.optionsShown);
    if (c.optionsShown) {
      EXPECT_TRUE(perProgetto);
      EXPECT_FALSE(datiElenco);
    }
    EXPECT_EQ(module->cdsParametri->FieldByName(QStringLiteral("ICOTID"))->AsInteger(), c.cot);
  }
}

TEST_F(ElenchiBanche, AdvancesWizardKeepsTheGroupChosen) {
  Exec(QStringLiteral(
           "INSERT INTO TACCO_ACCONTI (IACCOID, IACOMID, ICOTID, IMESID, FACCONTO) VALUES (%1, %1, %2, 3, 100)")
           .arg(anna)
           .arg(kFis));
  module->IniziaReport(*module->xrfBancheAcconto);
  auto *w = new TfmzunWizAccontiBanche();
  QObject scope;
  QTimer::singleShot(0, &scope, [w] {
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Elenchi per le banche"));
    EXPECT_EQ(w->ActivePages(), (QStringList{"tsMeseComp", "tsPagamento", "tsOpzioni", "tsGruppo"}));
    ASSERT_EQ(w->CurrentPageName(), QStringLiteral("tsMeseComp"));
    w->frZunQuadroRepAcc->SelezionaCella(Riga(w->frZunQuadroRepAcc, kFis), 3);
    w->NextButton()->click();
    // No date: none is stored. Canc on the whole date clears it.
    w->deDataPagamento->setDate(QDate(2025, 3, 20));
    w->deDataPagamento->selectAll();
    QKeyEvent canc(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(w->deDataPagamento, &canc);
    EXPECT_EQ(w->deDataPagamento->text().trimmed(), QString());
    w->NextButton()->click();
    ASSERT_EQ(w->CurrentPageName(), QStringLiteral("tsOpzioni"));
    w->cbLoc->setCurrentIndex(w->cbLoc->findText(QStringLiteral("Residenza")));
    w->NextButton()->click();
    w->SetGruppo(2);
    w->OkButton()->click();
  });
  ASSERT_FALSE(TfmzunWizard::ExecuteWizard(w, module->cdsParametri, nullptr, 0).isEmpty());
  TZqClientDataSet &p = *module->cdsParametri;
  EXPECT_EQ(p.FieldByName(QStringLiteral("ICOTFONDAMENTALE"))->AsInteger(), 3);
  EXPECT_EQ(p.FieldByName(QStringLiteral("ICOTID"))->AsInteger(), kFis);
  EXPECT_EQ(p.FieldByName(QStringLiteral("IREGSGRUPPO"))->AsInteger(), 2);
  EXPECT_EQ(ParametriUtente->GetGruppo(), 2); // the current liquidation keeps it too
  EXPECT_TRUE(p.FieldByName(QStringLiteral("Data_Pagamento"))->IsNull());
  EXPECT_EQ(p.FieldByName(QStringLiteral("ILOCID"))->AsInteger(), 2);
}

// The action log as the tests read it.
class LogBanche : public TzunLogAzioni {
public:
  void SetActionCode(const QString &code) override { codes << code; }
  bool Write(const QString &description, const QString &) override {
    entries << description;
    return true;
  }
  QStringList codes, entries;
};

TEST_F(ElenchiBanche, DatingAfterTheAccountingExportAsksFirst) {
  // The liquidation was already exported to the accounting program.
  Exec(QStringLiteral("INSERT INTO TLIQ_LIQUIDAZIONI (ILIQID, ICOTID, ILIQANNO, ILIQMESE, ILIQGRUPPO) "
                      "VALUES (1000001, %1, 2025, 3, 1)")
           .arg(kFis));
  Exec(QStringLiteral(
      "INSERT INTO TQOV_LIQUIDAZIONI (IQOVID, ILIQID, IQOVANNO, IQOVSTATO) VALUES (1, 1000001, 2025, 0)"));
  LogBanche log;
  TzunLogAzioni *previous = zunSetLogAzioni(&log);
  data = QDate(2025, 3, 27);
  const QString question = QStringLiteral("ATTENZIONE: sono stati già generati gli export per Corvalis dalla "
                                          "liquidazione scelta. Si conferma la modifica della data di pagamento ?");
  {
    TZqMessageScript script;
    script.Answer(IDNO); // the dates stay as they are
    ASSERT_GT(Esporta(11120), 0);
    EXPECT_EQ(script.Asked(), QStringList{question});
    EXPECT_EQ(Date(), QStringLiteral("- - - - - -"));
    EXPECT_TRUE(log.codes.isEmpty());
  }
  {
    TZqMessageScript script;
    script.Answer(IDYES);
    ASSERT_GT(Esporta(11120), 0);
    EXPECT_EQ(script.Asked(), QStringList{question});
    EXPECT_EQ(Date(), QStringLiteral("2025-03-27 2025-03-27 2025-03-27 2025-03-27 2025-03-27 -"));
    EXPECT_EQ(log.codes, QStringList{QStringLiteral("DATA_PAG_IMP")});
    ASSERT_EQ(log.entries.size(), 1);
    EXPECT_EQ(log.entries.first(), QStringLiteral("Data di pagamento modificata dopo generazione degli export per "
                                                  "Corvalis: \"Fondo dell'istituzione scolastica\" (2025-3)."));
  }
  zunSetLogAzioni(previous);
}

// A wait window whose stop the office presses while the lists are prepared.
class AttesaFermata : public TZqWait {
public:
  QStringList steps;

protected:
  void Refresh() override {
    if (Position() == 0)
      return;
    steps << OperationText();
    if (steps.size() == 2)
      RequestStop();
  }
};

TEST_F(ElenchiBanche, StoppingThePreparationDropsTheReportAndWritesNothing) {
  data = QDate(2025, 3, 27);
  AttesaFermata wait;
  zqSetWait(&wait);
  EXPECT_EQ(Esporta(11120), 0);
  zqSetWait(nullptr);
  EXPECT_EQ(wait.steps, (QStringList{QStringLiteral("Preparazione elenchi per le banche (1 su 5)"),
                                     QStringLiteral("Preparazione elenchi per le banche (2 su 5)")}));
  EXPECT_EQ(Date(), QStringLiteral("- - - - - -"));
}

TEST_F(ElenchiBanche, TheCashierIsReadAgainForEachReport) {
  aggregazione = 0;
  EXPECT_EQ(Liste(), QStringLiteral("Verdi|Bianchi|Gialli|Rossi|Neri"));
  // The school changes its cashier to the San Donato branch: Verdi, paid in
  // cash without a branch, is paid there from the next list on.
  Exec(QStringLiteral("UPDATE TSPRIST SET ISPRID = 1000001"));
  EXPECT_EQ(Liste(), QStringLiteral("Bianchi|Verdi|Gialli|Rossi|Neri"));
}

TEST_F(ElenchiBanche, SummariesWizardAsksKindMonthAndGroup) {
  auto *w = new TfmzunWizRiepiloghi();
  module->IniziaReport(*module->xfrdRiepilogoGenerale);
  QObject scope;
  QTimer::singleShot(0, &scope, [w] {
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Riepiloghi"));
    EXPECT_EQ(w->ActivePages(), (QStringList{"tsTipoCompenso", "tsMeseComp", "tsGruppo"}));
    w->rbTipoCompenso1->click();
    w->NextButton()->click();
    w->frzunQuadroRiep->SelezionaCella(Riga(w->frzunQuadroRiep, kFis), 3);
    w->NextButton()->click();
    ASSERT_EQ(w->CurrentPageName(), QStringLiteral("tsGruppo"));
    EXPECT_EQ(w->cbGruppo->count(), 2);
    w->SetGruppo(2);
    w->OkButton()->click();
  });
  ASSERT_FALSE(TfmzunWizard::ExecuteWizard(w, module->cdsParametri, nullptr, 0).isEmpty());
  TZqClientDataSet &p = *module->cdsParametri;
  EXPECT_EQ(p.FieldByName(QStringLiteral("ICOTFONDAMENTALE"))->AsInteger(), 3);
  EXPECT_EQ(p.FieldByName(QStringLiteral("ICOTID"))->AsInteger(), kFis);
  EXPECT_EQ(p.FieldByName(QStringLiteral("IMESID"))->AsInteger(), 3);
  EXPECT_EQ(p.FieldByName(QStringLiteral("IREGSGRUPPO"))->AsInteger(), 2);
}

TEST_F(ElenchiBanche, AForeignBankPersonIsListedOnceWhateverBranchIsStored) {
  // Neri keeps an old branch, the cashier's, beside the foreign bank.
  Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET ISPRID = %1 WHERE IACOMID = %2").arg(kCassa).arg(dario));
  for (const auto &[agg, liste] :
       {std::pair{0, "Verdi|Bianchi|Gialli|Rossi|Neri"}, std::pair{4, "Verdi|Bianchi|Gialli,Neri,Rossi"}}) {
    aggregazione = agg;
    EXPECT_EQ(Liste(), QString::fromLatin1(liste)) << agg;
  }
}

} // namespace

} // namespace elenchi_banche_test
