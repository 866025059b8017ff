// The per-person statements of the certification module and the INPS
// separate-management statement, on March 2025 registered by the pay modules
// (MeseRegistrato.h) and on the months each test has the office register
// the same way: April's basic pay with the pension fund and the 730 rows
// typed in the variation, and the bonuses of 2022 and 2009 by their year's
// rule on payroll records of those years. Each statement runs from its layout
// as the report tree runs it: the employee choice (and the month wizard where
// there is one) answered offscreen, the PDF read back.
#include "AttesaContata.h"
#include "MeseRegistrato.h"
#include "MevCExcept.h"
#include "RegistroMese.h"
#include "RptTestSupport.h"
#include "TestMoney.h"
#include "ZqDataSet.h"
#include "ZqDataSource.h"
#include "ZqMessages.h"
#include "ZqParams.h"
#include "ZqRptFR.h"
#include "zunFMultiSelect.h"
#include "zunFWizBase.h"
#include "zunMRptCert.h"
#include "zunRScheda.h"
#include "zunRVacrGruppo.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>
#include <tuple>

#include <gtest/gtest.h>

namespace dichiarazioni_test {

using paveno::test::Money;

namespace {

Currency Cur(TZqClientDataSet &ds, const char *field) {
  return ds.FieldByName(QString::fromLatin1(field))->AsCurrency();
}

// The statements' printing, on the fixture `Base` gives: the certification module with its
// layouts run from their files.
template <class Base> class StampaDichiarazioni : public Base {
protected:
  void SetUp() override {
    Base::SetUp();
    if (this->HasFatalFailure())
      return;
    zunRegisterMultiSelectForms();
    rpt = std::make_unique<TdmZqRptFR>();
    rpt->AddReportModule(&dm);
  }
  void TearDown() override {
    if (rpt)
      rpt->RemoveReportModule(&dm);
    rpt.reset();
    zunUnregisterMultiSelectForms();
    Base::TearDown();
  }

  // Runs a layout; `wizard` answers the month wizard when the report has one,
  // `choice` the employee choice. The PDF's text, empty when nothing printed.
  QString Stampa(int report, const std::function<void(TfmzunAnaMultiSelect *)> &choice,
                 const std::function<void(TfmZunWizMeseDaA *)> &wizard = {}) {
    EXPECT_TRUE(rpttest::WriteSourceLayout(*rpt, report));
    auto onChoice = [choice] {
      for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *ms = qobject_cast<TfmzunAnaMultiSelect *>(w); ms && ms->isVisible()) {
          choice(ms);
          return;
        }
    };
    QObject scope;
    if (wizard) {
      QTimer::singleShot(0, &scope, [wizard, onChoice, context = &scope] {
        for (QWidget *w : QApplication::topLevelWidgets())
          if (auto *wiz = qobject_cast<TfmZunWizMeseDaA *>(w); wiz && wiz->isVisible()) {
            // The choice follows the wizard, within this print only.
            QTimer::singleShot(0, context, onChoice);
            wizard(wiz);
            return;
          }
        ADD_FAILURE() << "wizard not shown";
      });
    } else {
      QTimer::singleShot(0, &scope, onChoice);
    }
    const QString pdf = stampe.filePath(QStringLiteral("stampa%1.pdf").arg(report));
    pages = rpt->ExportReportToPdf(report, pdf);
    return pages ? rpttest::PdfPages(pdf).join(QStringLiteral("\n")) : QString();
  }
  static void Tutti(TfmzunAnaMultiSelect *ms) { ms->OkButton()->click(); }
  static void Contains(const QString &text, std::initializer_list<const char *> parts) {
    for (const char *part : parts)
      EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
  }

  QTemporaryDir stampe;
  TdmZunRptCert dm;
  std::unique_ptr<TdmZqRptFR> rpt;
  int pages = 0;
};

// ---- the statements of March registered by the pay modules (MeseRegistrato.h)

class DichiarazioniMese : public StampaDichiarazioni<mesereg::MeseRegistrato> {
protected:
  // The 2022 bonuses (see The2022BonusesOfEachPerson) asked for on the records of 2022 and paid by
  // July's and November's pay.
  static void Bonus2022();
  // The 2009 family bonus requests (see TheFamilyBonusConditionBecomesItsLetter) and March 2009
  // paid; the records of 2009 of FERRARESI and GUALANDI.
  static std::pair<int, int> BonusFamiglie();
};

// ---- IIS base: 18 per cent of the IIS paid with an INPDAP line, to the cent half away from
// zero. April's basic pay with the IIS, registered: FERRARESI 550.00 -> 99.00; GUALANDI 400.03
// -> 72.0054 -> 72.01 (her pension is an INPDAP line too, beside her INPS).

class DichiarazioniIis : public DichiarazioniMese {
protected:
  void SetUp() override {
    DichiarazioniMese::SetUp();
    if (HasFatalFailure())
      return;
    using registro::Registro;
    Registro::Stipendio(mesereg::kFerraresi, 4, {{10001, "1950"}, {10002, "550"}});
    Registro::Stipendio(mesereg::kGualandi, 4, {{10001, "1500"}, {10002, "400.03"}});
  }
};

TEST_F(DichiarazioniIis, TheIisBaseIsEighteenPerCentOfTheIisPaidWithInpdap) {
  const QString text = Stampa(11222, Tutti);
  ASSERT_NE(pages, 0);
  Contains(text,
           {"Quota IIS imponibile INPDAP (18%)", "FERRARESI MARCO", "GUALANDI ELENA", "Aprile", "99,00", "72,01"});
  // March paid no IIS: no row of it.
  EXPECT_FALSE(text.contains(QStringLiteral("Marzo"))) << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("400,03"))) << text.toStdString();

  dm.ApriIIS118(mesereg::kGualandi);
  ASSERT_EQ(dm.cdsIIS118->RecordCount(), 1);
  EXPECT_EQ(Cur(*dm.cdsIIS118, "IMPONIBILE"), Money("72.01"));
}

// The person marked alone prints; the details follow each person on both passes
// of the renderer (the page count is known only at the end).
TEST_F(DichiarazioniIis, OnlyTheMarkedPersonPrintsWithHerOwnFigures) {
  const QString text = Stampa(11222, [](TfmzunAnaMultiSelect *ms) {
    TZqClientDataSet *list = ms->List();
    for (int r = 0; r < list->RecordCount(); ++r) {
      list->SetRecNo(r + 1);
      if (list->FieldByName(QStringLiteral("IACOMID"))->AsInteger() == mesereg::kGualandi)
        ms->MarkRow(r);
    }
    ms->OkButton()->click();
  });
  ASSERT_NE(pages, 0);
  Contains(text, {"GUALANDI ELENA", "72,01"});
  EXPECT_FALSE(text.contains(QStringLiteral("FERRARESI"))) << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("99,00"))) << text.toStdString();
}

// ---- the DL 66 credit statement over the months asked: the wizard's cancel prints nothing and
// shows no choice; a range ending before it starts is refused; March prints GUALANDI's
// trattamento integrativo, 1,200 x 31 / 365 = 101.92 (her income within 15,000, her tax above
// the credit); April, with nothing paid, nothing.

TEST_F(DichiarazioniMese, TheDl66CreditOverTheMonthsAsked) {
  bool choiceShown = false;
  Stampa(
      11224,
      [&choiceShown](TfmzunAnaMultiSelect *ms) {
        choiceShown = true;
        ms->CancelButton()->click();
      },
      [](TfmZunWizMeseDaA *wiz) { wiz->CancelButton()->click(); });
  EXPECT_EQ(pages, 0);
  EXPECT_FALSE(choiceShown);

  {
    TfmZunWizMeseDaA wiz;
    wiz.LoadMesiCombo(wiz.cbMesiDa, 4);
    wiz.LoadMesiCombo(wiz.cbMesiA, 3);
    EXPECT_THROW(wiz.CanAccept(), EMevWarning);
    wiz.LoadMesiCombo(wiz.cbMesiA, 4);
    EXPECT_TRUE(wiz.CanAccept());
  }

  auto mesi = [](int da, int a) {
    return [da, a](TfmZunWizMeseDaA *wiz) {
      // Today's month is proposed.
      EXPECT_EQ(wiz->cbMesiDa->currentData().toInt(), QDate::currentDate().month());
      EXPECT_EQ(wiz->windowTitle(), QStringLiteral("Riepilogo Bonus DL 66 2014, Art. 1"));
      wiz->cbMesiDa->setCurrentIndex(wiz->cbMesiDa->findData(da));
      wiz->cbMesiA->setCurrentIndex(wiz->cbMesiA->findData(a));
      wiz->OkButton()->click();
    };
  };
  const QString text = Stampa(11224, Tutti, mesi(3, 3));
  ASSERT_NE(pages, 0);
  Contains(text, {"Riepilogo Bonus DL 66 2014, Art. 1", "da Marzo a Marzo", "GUALANDI ELENA", "Trattamento integrativo",
                  "101,92"});
  EXPECT_FALSE(text.contains(QStringLiteral("FERRARESI"))) << text.toStdString();

  TZqMessageScript script;
  script.Answer(IDOK);
  Stampa(11224, Tutti, mesi(4, 4));
  EXPECT_EQ(pages, 0);
  EXPECT_EQ(script.Asked(), QStringList{QStringLiteral("Niente da stampare!")});
}

// ---- INPS separate management: VALENTINI, co.co.co (type 11) from 15 January to 15 June 2025,
// Gestione Separata 35.03 %, a third hers. March as registered, 1,000.00 -> due 350.30, paid 116.77
// + 233.53 = 350.30; January registered here, 1,200.00 -> due 420.36, paid 140.12 + 280.24 =
// 420.36, its row from the first day of the relationship. Her record flagged for the share above
// the limit: a third of what is due, 140.12 and 350.30 / 3 = 116.7667 -> 116.77, 256.89 in all.

TEST_F(DichiarazioniMese, TheSeparateManagementStatementMonthByMonth) {
  registro::VariazioneCollaborazione(mesereg::kValentini, 1, {{11001, "1200"}});
  registro::Registro().Collaboratore(mesereg::kValentini, registro::kCollaborazioni, 1);
  Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET LACOMCATTEDRA = 1 WHERE IACOMID = %1").arg(mesereg::kValentini));
  const QString text = Stampa(11226, Tutti);
  ASSERT_NE(pages, 0);
  Contains(text, {"Prospetto INPS gestione separata", "VALENTINI LUISA", "15/01/2025", "15/06/2025"});
  // GUALANDI's INPS lines are an employee's: not in the statement.
  EXPECT_FALSE(text.contains(QStringLiteral("GUALANDI"))) << text.toStdString();
  // Each month's row as printed: dates clipped to the relationship, taxable, the whole rate once,
  // due, a third; then what was paid, month by month.
  for (const char *row : {"Gennaio\\s+15/01/2025\\s+31/01/2025\\s+1\\.200,00\\s+35,03000\\s+420,36\\s+140,12\\n",
                          "Marzo\\s+01/03/2025\\s+31/03/2025\\s+1\\.000,00\\s+35,03000\\s+350,30\\s+116,77\\n",
                          "Totale dovuto\\s+2\\.200,00\\s+770,66\\s+256,89\\n", "Gennaio\\s+420,36\\n",
                          "Marzo\\s+350,30\\n", "Totale versato\\s+770,66\\n"})
    EXPECT_TRUE(text.contains(QRegularExpression(QString::fromLatin1(row)))) << row << "\n" << text.toStdString();
}

// Without the flag no share above the limit is worked out; a relationship ending in
// March ends the March row on its last day.
TEST_F(DichiarazioniMese, TheSeparateManagementWithoutTheFlagAndWithAnEnd) {
  Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET LACOMCATTEDRA = 0, DACOMFINERAPP = '2025-03-20' WHERE IACOMID = %1")
           .arg(mesereg::kValentini));
  const QString text = Stampa(11226, Tutti);
  ASSERT_NE(pages, 0);
  EXPECT_TRUE(text.contains(
      QRegularExpression(QStringLiteral("Marzo\\s+01/03/2025\\s+20/03/2025\\s+1\\.000,00\\s+35,03000\\s+350,30 *\\n"))))
      << text.toStdString();
}

// The separate-management statement steps once per person over the renderer's passes; its stop
// prints nothing. VALENTINI and GUALANDI, her March registrations moved under an appointment of
// type 15, each have March INPS lines.
TEST_F(DichiarazioniMese, TheSeparateManagementWaitWindowStepsOverThePeopleAndItsStopPrintsNothing) {
  Exec(QStringLiteral("UPDATE TREGS_REGISTROSTIP SET ITNOID = 15 WHERE IACOMID = %1").arg(mesereg::kGualandi));
  rpttest::AttesaContata attesa;
  attesa.Azzera(false);
  const QString text = Stampa(11226, Tutti);
  ASSERT_NE(pages, 0);
  Contains(text, {"VALENTINI LUISA", "GUALANDI ELENA"});
  EXPECT_EQ(attesa.operazione, QStringLiteral("Prospetto INPS gestione separata"));
  EXPECT_EQ(attesa.massimo, 2);
  EXPECT_EQ(attesa.passi, 2);

  attesa.Azzera(true);
  Stampa(11226, Tutti);
  EXPECT_EQ(pages, 0);
  EXPECT_EQ(attesa.passi, 1);
}

// ---- the statements of April registered by the pay modules: FERRARESI's pension fund and 730 rows.
// FERRARESI joined the Espero fund on 20 November 2024 with an extra 0.50 %: contributions due
// from the first day of the third month after (February 2025). The school's grid gives the fund
// his salary and IIS, so April's taxable is 1,950.00 + 550.00 = 2,500.00: fixed 1 % = 25.00 from
// him and 25.00 from the school, the extra 0.50 % = 12.50, the enrolment fee 2.58 with his first
// pay that owes contributions (his March was registered before he joined). In the "Dati 730"
// page of his April variation the office typed the refund of 150.25 and the withholding of 80.00:
// items the fund does not take, which must not take the fund's rate off his payslip. His shares
// lower the IRPEF taxable: 2,500.00 - INPDAP 8.80 % 220.00 - OP 2.50 % of 80 % 50.00 - Fondo
// credito 0.35 % 8.75 - 25.00 - 12.50 = 2,183.75.

constexpr int kRimborso730 = 4460901;
constexpr int kTrattenuta730 = 4460902;

class DichiarazioniAprile : public DichiarazioniMese {
protected:
  void SetUp() override {
    DichiarazioniMese::SetUp();
    if (HasFatalFailure())
      return;
    using namespace registro;
    Exec(QStringLiteral("UPDATE TRICE_RITCONTRERA SET IFPCID = 1 WHERE IRICEID IN (14, 15, 16)"));
    Exec(QStringLiteral("INSERT INTO TAFP_ADESIONIFONDI (IAFPID, IACOMID, IFPCID, DAFPADESIONE, DAFPINIZIORAPP, "
                        "FAFPPERCVAR) VALUES (4460001, %1, 1, '2024-11-20', '2024-09-01', 0.5)")
             .arg(mesereg::kFerraresi));
    // The fund's rows of the grid: the fixed part on both shares, the extra part on his.
    Exec(QStringLiteral(
             "INSERT INTO TCOGR_GRIGLIARIT (ICOGRID, IANFID, ICOTID, IRICEID, ITNOID, ICOMRID, FCOGRPERCIMPDIP, "
             "FCOGRPERCIMPAMM) SELECT 4460000 + CORM.ICORMID * 100 + RICE.IRICEID, 56, 10001, RICE.IRICEID, "
             "(SELECT ITNOID FROM TACOM_COMPENSI WHERE IACOMID = %1), CORM.ICOMRID, 100, CASE RICE.IRICEID WHEN 14 "
             "THEN 100 ELSE 0 END FROM TCORM_TIPOCOMPRIGHE CORM CROSS JOIN TRICE_RITCONTRERA RICE WHERE CORM.ICOTID = "
             "10001 AND CORM.ICOMRID IN (10001, 10002) AND RICE.IRICEID IN (14, 15)")
             .arg(mesereg::kFerraresi));
    // The 730 rows of the items table, on the salary's items.
    for (const auto &[item, desc, sign] : {std::tuple{kRimborso730, "Rimborso IRPEF da 730", -1},
                                           std::tuple{kTrattenuta730, "Trattenuta IRPEF da 730", 1}}) {
      Exec(QStringLiteral("INSERT INTO TCOMR_RIGHECOMP (ICOMRID, ICOSID, ICOMRGRUPPO, ICOMRAIUTOID, LCOMRTRATTENUTA, "
                          "SCOMRSDESC, SCOMRLDESC, ICOMRUSERCODE, LCOMRASSOGGETTATO) VALUES (%1, 10001, 4, 0, %2, "
                          "'730', '%3', %1, 0)")
               .arg(item)
               .arg(sign)
               .arg(QString::fromLatin1(desc)));
      Exec(QStringLiteral("INSERT INTO TCORM_TIPOCOMPRIGHE (ICORMID, ICOTID, ICOMRID, ICORMORDINE) VALUES (%1, 10001, "
                          "%1, 90)")
               .arg(item));
    }
    const int varm = VariazioneStipendio(mesereg::kFerraresi, 4, {{10001, "1950"}, {10002, "550"}});
    TfrZunVacrGruppo dati730(TfrZunVacrGruppo::Dati730);
    dati730.Apri(varm, kStipendio);
    for (const auto &[item, importo] : {std::pair{kRimborso730, "150.25"}, std::pair{kTrattenuta730, "80"}}) {
      ASSERT_TRUE(dati730.MainDataSet()->Locate(QStringLiteral("ICOMRID"), item));
      dati730.MainSource()->Edit();
      dati730.MainDataSet()->FieldByName(QStringLiteral("FVACRLORDOINTERO"))->SetAsCurrency(Money(importo));
      dati730.MainSource()->Post();
    }
    Registro::Registra(mesereg::kFerraresi, 4, varm, false);
  }
};

TEST_F(DichiarazioniAprile, ThePensionFundStatementOfTheFundsLines) {
  const QString text = Stampa(11220, Tutti);
  ASSERT_NE(pages, 0);
  Contains(text, {"Estratto conto fondo pensione", "FERRARESI MARCO", "2025", "Aprile", "2.500,00", "25,00", "12,50",
                  "2,58"});
  EXPECT_FALSE(text.contains(QStringLiteral("GUALANDI"))) << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("Marzo"))) << text.toStdString();

  dm.ApriFPC(Scalar(QStringLiteral("SELECT IANAPERID FROM TACOM_COMPENSI WHERE IACOMID = %1").arg(mesereg::kFerraresi))
                 .toInt());
  TZqClientDataSet &ec = *dm.cdsFPCEc;
  ASSERT_EQ(ec.RecordCount(), 1);
  EXPECT_EQ(ec.FieldByName(QStringLiteral("ANNO"))->AsInteger(), 2025);
  EXPECT_EQ(ec.FieldByName(QStringLiteral("MESE"))->AsInteger(), 4);
  EXPECT_EQ(Cur(ec, "IMPONIBILE"), Money("2500"));
  EXPECT_DOUBLE_EQ(ec.FieldByName(QStringLiteral("ALI_FISSA_DIP"))->AsFloat(), 1);
  EXPECT_EQ(Cur(ec, "RIT_FISSA_DIP"), Money("25"));
  EXPECT_DOUBLE_EQ(ec.FieldByName(QStringLiteral("ALI_FISSA_AMM"))->AsFloat(), 1);
  EXPECT_EQ(Cur(ec, "RIT_FISSA_AMM"), Money("25"));
  EXPECT_DOUBLE_EQ(ec.FieldByName(QStringLiteral("ALI_VAR_DIP"))->AsFloat(), 0.5);
  EXPECT_EQ(Cur(ec, "RIT_VAR_DIP"), Money("12.50"));
  EXPECT_EQ(Cur(ec, "UNA_TANTUM"), Money("2.58"));
  EXPECT_EQ(Currency::fromVariant(Scalar(QStringLiteral("SELECT V.FVARRIMPONIBILEDIP FROM VVARR_REGISTRO V JOIN "
                                                        "TREGS_REGISTROSTIP R ON R.IREGSID = V.IREGSID WHERE "
                                                        "R.IACOMID = %1 AND R.IMESID = 4 AND V.IRICEID = 7")
                                             .arg(mesereg::kFerraresi))),
            Money("2183.75"));
}

// A fixed contribution the school paid alone, as an older archive brought in through the import
// check can hold it (the pay modules write no fund lines without the employee's fixed share): on
// FERRARESI's April the fixed line carries the school's taxable 2,000.00 alone, 1 % = 20.00 on the
// school. The statement shows the school's taxable where the employee has none.
TEST_F(DichiarazioniAprile, AFixedContributionOfTheSchoolAloneShowsTheSchoolsTaxable) {
  Exec(QStringLiteral("UPDATE TVARR_VARRITENUTE SET FVARRIMPONIBILEDIP = 0, FVARRALIQUOTADIP = 0, FVARRRITDIP = 0, "
                      "FVARRIMPONIBILEAMM = 2000, FVARRRITAMM = 20 WHERE IRICEID = 14 AND ICOMRID IS NULL AND "
                      "IVACRID IS NULL AND IREGSID = (SELECT IREGSID FROM TREGS_REGISTROSTIP WHERE IACOMID = %1 AND "
                      "IMESID = 4 AND ICOTID = %2)")
           .arg(mesereg::kFerraresi)
           .arg(registro::kStipendio));
  dm.ApriFPC(Scalar(QStringLiteral("SELECT IANAPERID FROM TACOM_COMPENSI WHERE IACOMID = %1").arg(mesereg::kFerraresi))
                 .toInt());
  TZqClientDataSet &ec = *dm.cdsFPCEc;
  ASSERT_EQ(ec.RecordCount(), 1);
  EXPECT_EQ(Cur(ec, "IMPONIBILE"), Money("2000"));
  EXPECT_EQ(Cur(ec, "RIT_FISSA_DIP"), Money("0"));
  EXPECT_DOUBLE_EQ(ec.FieldByName(QStringLiteral("ALI_FISSA_AMM"))->AsFloat(), 1);
  EXPECT_EQ(Cur(ec, "RIT_FISSA_AMM"), Money("20"));
  // The variable part stays the employee's: 0.5 % of 2,500.00.
  EXPECT_EQ(Cur(ec, "RIT_VAR_DIP"), Money("12.50"));
}

TEST_F(DichiarazioniAprile, The730RowsOfEachPerson) {
  const QString text = Stampa(11221, Tutti);
  ASSERT_NE(pages, 0);
  Contains(text, {"Prospetto rimborsi e trattenute 730", "FERRARESI MARCO", "Rimborso IRPEF da 730", "150,25",
                  "Trattenuta IRPEF da 730", "80,00"});
  EXPECT_FALSE(text.contains(QStringLiteral("GUALANDI"))) << text.toStdString();
}

// ---- The wait window over the six statements: one step per person chosen, counted once over both
// passes of the renderer; its stop prints nothing. In 2025 FERRARESI has April's fund lines, 730
// rows and IIS with INPDAP, GUALANDI March's DL 66 credit; both have the bonuses of 2022 and
// the family bonus requests of 2009, each statement printed in its year.
TEST_F(DichiarazioniAprile, TheWaitWindowStepsOverThePeopleChosenAndItsStopPrintsNothing) {
  Bonus2022();
  BonusFamiglie();
  auto marzo = [](TfmZunWizMeseDaA *wiz) {
    wiz->cbMesiDa->setCurrentIndex(wiz->cbMesiDa->findData(3));
    wiz->cbMesiA->setCurrentIndex(wiz->cbMesiA->findData(3));
    wiz->OkButton()->click();
  };
  const struct {
    int report;
    const char *operazione;
    int persone;
    bool mesi;
    int anno;
  } cases[] = {
      {11220, "Estratto conto fondo pensione", 1, false, 2025},
      {11221, "Prospetto rimborsi e trattenute 730", 1, false, 2025},
      {11222, "Quota IIS imponibile INPDAP (18%)", 1, false, 2025},
      {11223, "Bonus straordinario famiglie", 2, false, 2009},
      {11224, "Riepilogo Bonus DL 66 2014, Art. 1", 1, true, 2025},
      {11225, "Bonus 200 e 150 euro 2022", 2, false, 2022},
  };
  rpttest::AttesaContata attesa;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.report);
    TzunAnnoTemporaneo anno(c.anno);
    attesa.Azzera(false);
    Stampa(c.report, Tutti, c.mesi ? std::function<void(TfmZunWizMeseDaA *)>(marzo) : nullptr);
    EXPECT_NE(pages, 0);
    EXPECT_EQ(attesa.operazione, QString::fromUtf8(c.operazione));
    EXPECT_EQ(attesa.massimo, c.persone);
    EXPECT_EQ(attesa.passi, c.persone);

    attesa.Azzera(true);
    Stampa(c.report, Tutti, c.mesi ? std::function<void(TfmZunWizMeseDaA *)>(marzo) : nullptr);
    EXPECT_EQ(pages, 0);
    EXPECT_EQ(attesa.passi, 1);
  }
}

// ---- the bonuses by their year's rule, on payroll records of those years made as the office makes
// them (registro::PersonaAnno) and their months registered by the payslip run in that year.

// The 2022 bonuses: 200.00 with July's pay to whoever asked for it on the record's "Fiscali" page,
// 150.00 with November's to whoever asked and whose November INPS taxable stayed within 1,538.00
// (D.L. 17 maggio 2022 n. 50, art. 31; D.L. 23 settembre 2022 n. 144, art. 18). GUALANDI, a
// temporary substitute with INPS on her salary of 1,500.00, asked for both; FERRARESI for the 200.
void DichiarazioniMese::Bonus2022() {
  using namespace registro;
  // The school's 2022 grid, as its archive of that year holds it: that of 2025.
  Exec(QStringLiteral("INSERT INTO TCOGR_GRIGLIARIT (ICOGRID, IANFID, ICOTID, IRICEID, ITNOID, ICOMRID, "
                      "FCOGRPERCIMPDIP, FCOGRPERCIMPAMM) SELECT ICOGRID + 90000000, 53, ICOTID, IRICEID, ITNOID, "
                      "ICOMRID, FCOGRPERCIMPDIP, FCOGRPERCIMPAMM FROM TCOGR_GRIGLIARIT WHERE IANFID = 56"));
  const int gualandi = PersonaAnno(mesereg::kGualandi, 2022);
  const int ferraresi = PersonaAnno(mesereg::kFerraresi, 2022);
  Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET LACOMBONUS2002022 = 1, LACOMBONUS1502022 = 1 WHERE IACOMID = %1")
           .arg(gualandi));
  Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET LACOMBONUS2002022 = 1 WHERE IACOMID = %1").arg(ferraresi));
  Registro::StipendioAnno(2022, gualandi, 7, {{10001, "1500"}});
  Registro::StipendioAnno(2022, gualandi, 11, {{10001, "1500"}});
  Registro::StipendioAnno(2022, ferraresi, 7, {{10001, "1950"}});
  Registro::StipendioAnno(2022, ferraresi, 11, {{10001, "1950"}});
}

TEST_F(DichiarazioniMese, The2022BonusesOfEachPerson) {
  Bonus2022();
  TzunAnnoTemporaneo anno(2022);
  const QString text = Stampa(11225, Tutti);
  ASSERT_NE(pages, 0);
  const QString simple = text.simplified();
  Contains(simple, {"Bonus 200 e 150 euro 2022", "GUALANDI ELENA", "FERRARESI MARCO"});
  EXPECT_TRUE(simple.contains(QRegularExpression(QStringLiteral("FERRARESI MARCO.*Luglio 200,00"))))
      << simple.toStdString();
  EXPECT_TRUE(simple.contains(QRegularExpression(QStringLiteral("GUALANDI ELENA.*Luglio 200,00 Novembre 150,00"))))
      << simple.toStdString();
  // The totals: two bonuses of 200.00 and one of 150.00.
  EXPECT_TRUE(simple.contains(QStringLiteral("Totale 400,00 150,00"))) << simple.toStdString();
}

// The extraordinary family bonus of 2009 (D.L. 29 novembre 2008 n. 185, art. 1): FERRARESI asked
// for it on 2008 incomes, condition c (a household of three within 17,000.00: 450.00), to be paid
// with March's pay; GUALANDI typed the income year alone, no condition: nothing paid, no letter.
std::pair<int, int> DichiarazioniMese::BonusFamiglie() {
  using namespace registro;
  const int ferraresi = PersonaAnno(mesereg::kFerraresi, 2009);
  const int gualandi = PersonaAnno(mesereg::kGualandi, 2009);
  auto richiesta = [](int acom, int cond, int mese) {
    Exec(QStringLiteral("UPDATE TADET_ANADETRAZ SET IADETBFANNO = 2008, IADETBFCOND = %1, IADETBFMESE = %2, "
                        "FADETBFIMPORTO = %3 WHERE IACOMID = %4 AND IVARMID IS NULL AND IREGSID IS NULL")
             .arg(cond ? QString::number(cond) : QStringLiteral("NULL"))
             .arg(mese ? QString::number(mese) : QStringLiteral("NULL"))
             .arg(zunPagine::ImportoCondizioneBonus(cond).toString())
             .arg(acom));
  };
  richiesta(ferraresi, 3, 3);
  richiesta(gualandi, 0, 0);
  Registro::StipendioAnno(2009, ferraresi, 3, {{10001, "1950"}});
  Registro::StipendioAnno(2009, gualandi, 3, {{10001, "1500"}});
  return {ferraresi, gualandi};
}

TEST_F(DichiarazioniMese, TheFamilyBonusConditionBecomesItsLetter) {
  const auto [ferraresi, gualandi] = BonusFamiglie();
  TzunAnnoTemporaneo anno(2009);
  dm.ApriBonus(ferraresi);
  ASSERT_EQ(dm.cdsBonus->RecordCount(), 1); // the record's request, not the registration's copy of it
  EXPECT_EQ(dm.cdsBonus->FieldByName(QStringLiteral("CONDIZIONE_C"))->AsString(), QStringLiteral("c"));
  EXPECT_EQ(Cur(*dm.cdsBonus, "IMPORTO"), Money("450"));
  EXPECT_EQ(Cur(*dm.cdsBonus, "IMPORTO_LIQ"), Money("450"));
  dm.ApriBonus(gualandi);
  ASSERT_EQ(dm.cdsBonus->RecordCount(), 1);
  EXPECT_TRUE(dm.cdsBonus->FieldByName(QStringLiteral("CONDIZIONE_C"))->AsString().isEmpty());
  EXPECT_EQ(Cur(*dm.cdsBonus, "IMPORTO_LIQ"), Money("0"));

  const QString text = Stampa(11223, Tutti);
  ASSERT_NE(pages, 0);
  Contains(text, {"Bonus straordinario famiglie", "FERRARESI MARCO", "2008", "Marzo", "450,00", "GUALANDI ELENA"});
  EXPECT_EQ(text.count(QStringLiteral("450,00")), 2) << text.toStdString(); // due and paid, once each
}

} // namespace

} // namespace dichiarazioni_test
