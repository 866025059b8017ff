// The per-person statements of the certification module and the INPS
// separate-management statement. The IIS base, the DL 66 credit and the
// separate management run on March registered by the pay modules
// (MeseRegistrato.h); the pension fund, the 730 rows, the 2022 and family
// bonuses still on the hand-written March 2023 of the summaries' fixture
// (RiepiloghiFixture.h): Rossi and Verdi paid with an INPDAP line (type 2),
// Bianchi with an INPS line (type 3). Each statement runs from its layout as
// the report tree runs it: the employee choice (and the month wizard where
// there is one) answered offscreen, the PDF read back.
#include "AttesaContata.h"
#include "MeseRegistrato.h"
#include "MevCExcept.h"
#include "PavenoTest.h"
#include "RiepiloghiFixture.h"
#include "RptTestSupport.h"
#include "TestMoney.h"
#include "ZqDataSet.h"
#include "ZqMessages.h"
#include "ZqParams.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqRptFR.h"
#include "mevCQueryText.h"
#include "zunFMultiSelect.h"
#include "zunFWizBase.h"
#include "zunMRptCert.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace dichiarazioni_test {

using paveno::test::Money;
using namespace riepfix;

namespace {

int g_next = 3650000;

void Sql(const QString &sql) {
  TZqQuery q;
  q.SetSQL(sql);
  q.Exec();
}

// An item row of a registration.
void Voce(int regs, int item, const char *gross) {
  Sql(QStringLiteral("INSERT INTO TVACR_VARCOMPRIGHE (IVACRID, IREGSID, ICOMRID, FVACRLORDO) VALUES (%1, %2, %3, %4)")
          .arg(++g_next)
          .arg(regs)
          .arg(item)
          .arg(QString::fromLatin1(gross)));
}

// A withholding line of a registration: taxables, rates, amounts.
void Linea(int regs, int rice, const char *impDip, const char *impAmm, const char *aliqDip, const char *aliqAmm,
           const char *ritDip, const char *ritAmm) {
  Sql(QStringLiteral("INSERT INTO TVARR_VARRITENUTE (IVARRID, IREGSID, IRICEID, FVARRIMPONIBILEDIP, "
                     "FVARRIMPONIBILEAMM, FVARRALIQUOTADIP, FVARRALIQUOTAAMM, FVARRRITDIP, FVARRRITAMM, "
                     "FVARRPERCIMPDIP, FVARRPERCIMPAMM) VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9, 100, 100)")
          .arg(++g_next)
          .arg(regs)
          .arg(rice)
          .arg(QString::fromLatin1(impDip), QString::fromLatin1(impAmm), QString::fromLatin1(aliqDip),
               QString::fromLatin1(aliqAmm), QString::fromLatin1(ritDip), QString::fromLatin1(ritAmm)));
}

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

class Dichiarazioni : public StampaDichiarazioni<DbTest> {
protected:
  void SetUp() override {
    StampaDichiarazioni::SetUp();
    if (HasFatalFailure())
      return;
    QueryTextCorrente()->Clear();
    QueryTextCorrente()->LoadSourceFolder(QStringLiteral(PAVENO_SOURCE_DIR "/etc/zun/sql"));
    xgvmGlobalVar()->SetParams(QStringLiteral("ZQUP_DwgId"), kScuola);
    xgvmGlobalVar()->SetParams(QStringLiteral("ZQUP_AnfId"), kAnfId);
    ids = Build();
  }

  Ids ids;
};

// ---- IIS base: 18 per cent of the IIS paid with an INPDAP line, to the cent half away
// from zero. Rossi 1,000.03 -> 180.0054 -> 180.01; Verdi 1,000.00 -> 180.00. Bianchi's IIS
// is paid with an INPS line: she is not in the statement.

// ---- pension fund: Rossi's March carries the fixed contribution paid by the employer
// alone (employee taxable 0, employer taxable 2,000.00; 1 % + 1 % = 20.00 + 20.00), the
// variable one (0.5 % = 10.00) and a one-off 5.00. Verdi has no fund line.

TEST_F(Dichiarazioni, ThePensionFundStatementTakesTheEmployerTaxableWhenTheEmployeeHasNone) {
  Linea(ids.regsRossi, 14, "0", "2000", "1", "1", "20", "20");
  Linea(ids.regsRossi, 15, "2000", "0", "0.5", "0", "10", "0");
  Linea(ids.regsRossi, 16, "0", "0", "0", "0", "5", "0");
  const QString text = Stampa(11220, Tutti);
  ASSERT_NE(pages, 0);
  Contains(text, {"Estratto conto fondo pensione", "Rossi Mario", "2023", "Marzo", "Stipendi marzo", "2.000,00",
                  "20,00", "10,00", "5,00"});
  EXPECT_FALSE(text.contains(QStringLiteral("Verdi"))) << text.toStdString();

  const int anaper = [this] {
    TZqQuery q;
    q.SetSQL(QStringLiteral("SELECT IANAPERID FROM TACOM_COMPENSI WHERE IACOMID = %1").arg(ids.rossi));
    q.Exec();
    return q.Next() ? q.Value(0).toInt() : 0;
  }();
  dm.ApriFPC(anaper);
  TZqClientDataSet &ec = *dm.cdsFPCEc;
  ASSERT_EQ(ec.RecordCount(), 1);
  EXPECT_EQ(ec.FieldByName(QStringLiteral("ANNO"))->AsInteger(), 2023);
  EXPECT_EQ(Cur(ec, "IMPONIBILE"), Money("2000"));
  EXPECT_EQ(Cur(ec, "RIT_FISSA_DIP"), Money("20"));
  EXPECT_EQ(Cur(ec, "RIT_FISSA_AMM"), Money("20"));
  EXPECT_DOUBLE_EQ(ec.FieldByName(QStringLiteral("ALI_VAR_DIP"))->AsFloat(), 0.5);
  EXPECT_EQ(Cur(ec, "RIT_VAR_DIP"), Money("10"));
  EXPECT_EQ(Cur(ec, "UNA_TANTUM"), Money("5"));
}

// ---- 730 rows and the 2022 bonuses, item by item.

TEST_F(Dichiarazioni, The730RowsAndThe2022BonusesOfEachPerson) {
  Sql(QStringLiteral("INSERT INTO TCOMR_RIGHECOMP (ICOMRID, SCOMRSDESC, SCOMRLDESC, ICOMRGRUPPO, LCOMRTRATTENUTA) "
                     "VALUES (3650901, 'Rimb. 730', 'Rimborso IRPEF da 730', 4, -1)"));
  Voce(ids.regsRossi, 3650901, "150.25");
  Voce(ids.regsRossi, 10072, "200");
  Voce(ids.regsVerdi, 10073, "150");
  QString text = Stampa(11221, Tutti);
  ASSERT_NE(pages, 0);
  Contains(text, {"Prospetto rimborsi e trattenute 730", "Rossi Mario", "Rimborso IRPEF da 730", "150,25"});
  EXPECT_FALSE(text.contains(QStringLiteral("Verdi"))) << text.toStdString();

  text = Stampa(11225, Tutti);
  ASSERT_NE(pages, 0);
  Contains(text, {"Bonus 200 e 150 euro 2022", "Rossi Mario", "Verdi Luca", "Marzo", "200,00", "150,00"});
  EXPECT_FALSE(text.contains(QStringLiteral("Bianchi"))) << text.toStdString();
}

// ---- the extraordinary family bonus: condition 3 is letter "c"; a request without a
// condition shows no letter. Paid: the bonus item of March, 450.00.

TEST_F(Dichiarazioni, TheFamilyBonusConditionBecomesItsLetter) {
  Sql(QStringLiteral("INSERT INTO TADET_ANADETRAZ (IADETID, IACOMID, IADETBFANNO, IADETBFCOND, IADETBFMESE, "
                     "FADETBFIMPORTO) VALUES (3650801, %1, 2008, 3, 3, 450)")
          .arg(ids.rossi));
  Sql(QStringLiteral("INSERT INTO TADET_ANADETRAZ (IADETID, IACOMID, IADETBFANNO, IADETBFCOND, IADETBFMESE, "
                     "FADETBFIMPORTO) VALUES (3650802, %1, 2007, 0, NULL, 0)")
          .arg(ids.verdi));
  Voce(ids.regsRossi, 10052, "450");
  dm.ApriBonus(ids.rossi);
  ASSERT_EQ(dm.cdsBonus->RecordCount(), 1);
  EXPECT_EQ(dm.cdsBonus->FieldByName(QStringLiteral("CONDIZIONE_C"))->AsString(), QStringLiteral("c"));
  EXPECT_EQ(Cur(*dm.cdsBonus, "IMPORTO"), Money("450"));
  EXPECT_EQ(Cur(*dm.cdsBonus, "IMPORTO_LIQ"), Money("450"));
  dm.ApriBonus(ids.verdi);
  ASSERT_EQ(dm.cdsBonus->RecordCount(), 1);
  EXPECT_TRUE(dm.cdsBonus->FieldByName(QStringLiteral("CONDIZIONE_C"))->AsString().isEmpty());

  const QString text = Stampa(11223, Tutti);
  ASSERT_NE(pages, 0);
  Contains(text, {"Bonus straordinario famiglie", "Rossi Mario", "2008", "Marzo", "450,00", "Verdi Luca", "2007"});
  EXPECT_FALSE(text.contains(QStringLiteral("Bianchi"))) << text.toStdString();
}

// ---- Bonus DL 66: the month range asked first. Cancelled, nothing prints and no choice
// shows; a range ending before it starts is refused; March prints Verdi's credit of
// 100.00 (the fixture's group-5 item), April nothing.

// ---- INPS separate management. Verdi becomes a co.co.co (type 11) from 10 March 2023,
// with no end, and flagged on his payroll record for the share above the limit. Whole
// rate 25 %: March 400.00 taxable -> due 100.00 -> a third 33.33; April 400.04 -> 100.01
// -> 33.34. Paid: 33.33 + 66.67 in March, 33.34 + 66.67 in April.

// ---- The wait window over the six statements: one step per person chosen, counted once over
// both passes of the renderer; its stop prints nothing. Rossi has the fund lines and the 730
// refund; Rossi and Verdi the IIS, the family bonus and the 2022 bonuses; Verdi alone the
// DL 66 credit of March.

TEST_F(Dichiarazioni, TheWaitWindowStepsOverThePeopleChosenAndItsStopPrintsNothing) {
  Linea(ids.regsRossi, 14, "0", "2000", "1", "1", "20", "20");
  Sql(QStringLiteral("INSERT INTO TCOMR_RIGHECOMP (ICOMRID, SCOMRSDESC, SCOMRLDESC, ICOMRGRUPPO, LCOMRTRATTENUTA) "
                     "VALUES (3650901, 'Rimb. 730', 'Rimborso IRPEF da 730', 4, -1)"));
  Voce(ids.regsRossi, 3650901, "150.25");
  Voce(ids.regsRossi, 10002, "1000.03");
  Voce(ids.regsVerdi, 10002, "1000");
  Voce(ids.regsRossi, 10072, "200");
  Voce(ids.regsVerdi, 10073, "150");
  Voce(ids.regsRossi, 10052, "450");
  for (int i = 0; i < 2; ++i)
    Sql(QStringLiteral("INSERT INTO TADET_ANADETRAZ (IADETID, IACOMID, IADETBFANNO, IADETBFCOND, IADETBFMESE, "
                       "FADETBFIMPORTO) VALUES (%1, %2, 2008, 3, 3, 450)")
            .arg(3650811 + i)
            .arg(i ? ids.verdi : ids.rossi));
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
  } cases[] = {
      {11220, "Estratto conto fondo pensione", 1, false},     {11221, "Prospetto rimborsi e trattenute 730", 1, false},
      {11222, "Quota IIS imponibile INPDAP (18%)", 2, false}, {11223, "Bonus straordinario famiglie", 2, false},
      {11224, "Riepilogo Bonus DL 66 2014, Art. 1", 1, true}, {11225, "Bonus 200 e 150 euro 2022", 2, false},
  };
  rpttest::AttesaContata attesa;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.report);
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

// ---- the statements of March registered by the pay modules (MeseRegistrato.h)

class DichiarazioniMese : public StampaDichiarazioni<mesereg::MeseRegistrato> {};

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

} // namespace

} // namespace dichiarazioni_test
