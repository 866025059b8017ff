// The per-person statements of the certification module and the INPS
// separate-management statement, on the registered March 2023 of the
// summaries' fixture (RiepiloghiFixture.h): Rossi and Verdi are paid with an
// INPDAP line (type 2), Bianchi with an INPS line (type 3). Each statement
// runs from its layout as the report tree runs it: the employee choice (and
// the month wizard where there is one) answered offscreen, the PDF read back.
#include "AttesaContata.h"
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

// A basic-pay registration of another month of 2023, as the payslip run writes it.
int Registrazione(int acom, int month) {
  const int id = ++g_next;
  Sql(QStringLiteral("INSERT INTO TREGS_REGISTROSTIP (IREGSID, IDWGID, IACOMID, IANFID, IMESID, ICOTID, IREGSGRUPPO, "
                     "LREGSCALCOLATA, LREGSLIQDAALTRI, LREGSMODMANUALE, FREGSTOTALELORDO, FREGSTOTALENETTO) "
                     "VALUES (%1, %2, %3, %4, %5, %6, 1, 1, 0, 0, 0, 0)")
          .arg(id)
          .arg(kScuola)
          .arg(acom)
          .arg(kAnfId)
          .arg(month)
          .arg(kCotFond));
  return id;
}

Currency Cur(TZqClientDataSet &ds, const char *field) {
  return ds.FieldByName(QString::fromLatin1(field))->AsCurrency();
}

class Dichiarazioni : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    QueryTextCorrente()->Clear();
    QueryTextCorrente()->LoadSourceFolder(QStringLiteral(PAVENO_SOURCE_DIR "/etc/zun/sql"));
    xgvmGlobalVar()->SetParams(QStringLiteral("ZQUP_DwgId"), kScuola);
    xgvmGlobalVar()->SetParams(QStringLiteral("ZQUP_AnfId"), kAnfId);
    ids = Build();
    zunRegisterMultiSelectForms();
    rpt = std::make_unique<TdmZqRptFR>();
    rpt->AddReportModule(&dm);
  }
  void TearDown() override {
    rpt->RemoveReportModule(&dm);
    rpt.reset();
    zunUnregisterMultiSelectForms();
    DbTest::TearDown();
  }

  // Runs a layout; `wizard` answers the month wizard when the report has one,
  // `choice` the employee choice. The PDF's text, empty when nothing printed.
  QString Stampa(int report, const std::function<void(TfmzunAnaMultiSelect *)> &choice,
                 const std::function<void(TfmZunWizMeseDaA *)> &wizard = {}) {
    QFile f(QStringLiteral(PAVENO_SOURCE_DIR "/etc/zun/report/%1.xml").arg(report));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    TZqRptDefinition d;
    d.id = report;
    d.version = 1;
    d.layout = f.readAll();
    rpt->WriteDefinition(d, true);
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
    const QString pdf = m_dir.filePath(QStringLiteral("stampa%1.pdf").arg(report));
    pages = rpt->ExportReportToPdf(report, pdf);
    return pages ? rpttest::PdfPages(pdf).join(QStringLiteral("\n")) : QString();
  }
  static void Tutti(TfmzunAnaMultiSelect *ms) { ms->OkButton()->click(); }
  static void Contains(const QString &text, std::initializer_list<const char *> parts) {
    for (const char *part : parts)
      EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
  }

  Ids ids;
  TdmZunRptCert dm;
  std::unique_ptr<TdmZqRptFR> rpt;
  int pages = 0;
};

// ---- IIS base: 18 per cent of the IIS paid with an INPDAP line, to the cent half away
// from zero. Rossi 1,000.03 -> 180.0054 -> 180.01; Verdi 1,000.00 -> 180.00. Bianchi's IIS
// is paid with an INPS line: she is not in the statement.

TEST_F(Dichiarazioni, TheIisBaseIsEighteenPerCentOfTheIisPaidWithInpdap) {
  Voce(ids.regsRossi, 10002, "1000.03");
  Voce(ids.regsVerdi, 10002, "1000");
  Voce(ids.regsBianchi, 10002, "500");
  const QString text = Stampa(11222, Tutti);
  ASSERT_NE(pages, 0);
  Contains(text, {"Quota IIS imponibile INPDAP (18%)", "Rossi Mario", "Verdi Luca", "Marzo", "180,01", "180,00"});
  EXPECT_FALSE(text.contains(QStringLiteral("Bianchi"))) << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("1.000,03"))) << text.toStdString();

  dm.ApriIIS118(ids.rossi);
  ASSERT_EQ(dm.cdsIIS118->RecordCount(), 1);
  EXPECT_EQ(Cur(*dm.cdsIIS118, "IMPONIBILE"), Money("180.01"));
}

// The person marked alone prints; the details follow each person on both passes
// of the renderer (the page count is known only at the end).
TEST_F(Dichiarazioni, OnlyTheMarkedPersonPrintsWithHerOwnFigures) {
  Voce(ids.regsRossi, 10002, "1000.03");
  Voce(ids.regsVerdi, 10002, "1000");
  const int verdi = ids.verdi;
  const QString text = Stampa(11222, [verdi](TfmzunAnaMultiSelect *ms) {
    TZqClientDataSet *list = ms->List();
    for (int r = 0; r < list->RecordCount(); ++r) {
      list->SetRecNo(r + 1);
      if (list->FieldByName(QStringLiteral("IACOMID"))->AsInteger() == verdi)
        ms->MarkRow(r);
    }
    ms->OkButton()->click();
  });
  ASSERT_NE(pages, 0);
  Contains(text, {"Verdi Luca", "180,00"});
  EXPECT_FALSE(text.contains(QStringLiteral("Rossi"))) << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("180,01"))) << text.toStdString();
}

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

TEST_F(Dichiarazioni, TheDl66CreditOverTheMonthsAsked) {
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
  Contains(text, {"Riepilogo Bonus DL 66 2014, Art. 1", "da Marzo a Marzo", "Verdi Luca", "Trattamento integrativo",
                  "100,00"});
  EXPECT_FALSE(text.contains(QStringLiteral("Rossi"))) << text.toStdString();

  TZqMessageScript script;
  script.Answer(IDOK);
  Stampa(11224, Tutti, mesi(4, 4));
  EXPECT_EQ(pages, 0);
  EXPECT_EQ(script.Asked(), QStringList{QStringLiteral("Niente da stampare!")});
}

// ---- INPS separate management. Verdi becomes a co.co.co (type 11) from 10 March 2023,
// with no end, and flagged on his payroll record for the share above the limit. Whole
// rate 25 %: March 400.00 taxable -> due 100.00 -> a third 33.33; April 400.04 -> 100.01
// -> 33.34. Paid: 33.33 + 66.67 in March, 33.34 + 66.67 in April.

TEST_F(Dichiarazioni, TheSeparateManagementStatementMonthByMonth) {
  TZqMessageScript script;
  script.Answer(IDOK);
  // Nobody of those appointment types yet.
  Stampa(11226, Tutti);
  EXPECT_EQ(pages, 0);
  EXPECT_EQ(script.Asked(), QStringList{QStringLiteral("Niente da stampare!")});

  Sql(QStringLiteral("UPDATE TACOM_COMPENSI SET ITNOID = 11, LACOMCATTEDRA = 1, DACOMINIRAPP = '2023-03-10', "
                     "DACOMFINERAPP = NULL WHERE IACOMID = %1")
          .arg(ids.verdi));
  Linea(ids.regsVerdi, 3, "400", "400", "8.33", "16.67", "33.33", "66.67");
  const int aprile = Registrazione(ids.verdi, 4);
  Linea(aprile, 3, "400.04", "400.04", "8.33", "16.67", "33.34", "66.67");
  // Bianchi's INPS line is an employee's: not in the statement.
  const QString text = Stampa(11226, Tutti);
  ASSERT_NE(pages, 0);
  Contains(text, {"Prospetto INPS gestione separata", "Verdi Luca", "Marzo", "Aprile", "10/03/2023", "31/03/2023",
                  "01/04/2023", "30/04/2023", "400,00", "400,04", "25,00000", "100,00", "100,01", "33,33", "33,34",
                  "200,01", "Totale versato"});
  EXPECT_FALSE(text.contains(QStringLiteral("Bianchi"))) << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("01/03/2023"))) << text.toStdString();
  // Each month's row as printed: dates clipped to the relationship, taxable, rate, due, a third.
  for (const char *row : {"Marzo\\s+10/03/2023\\s+31/03/2023\\s+400,00\\s+25,00000\\s+100,00\\s+33,33\\n",
                          "Aprile\\s+01/04/2023\\s+30/04/2023\\s+400,04\\s+25,00000\\s+100,01\\s+33,34\\n",
                          "Totale dovuto\\s+800,04\\s+200,01\\s+66,67\\n", "Marzo\\s+100,00\\n", "Aprile\\s+100,01\\n",
                          "Totale versato\\s+200,01\\n"})
    EXPECT_TRUE(text.contains(QRegularExpression(QString::fromLatin1(row)))) << row << "\n" << text.toStdString();
}

// Without the flag no share above the limit is worked out; a relationship ending in
// March ends the March row on its last day.
TEST_F(Dichiarazioni, TheSeparateManagementWithoutTheFlagAndWithAnEnd) {
  Sql(QStringLiteral("UPDATE TACOM_COMPENSI SET ITNOID = 15, LACOMCATTEDRA = 0, DACOMINIRAPP = '2022-09-01', "
                     "DACOMFINERAPP = '2023-03-20' WHERE IACOMID = %1")
          .arg(ids.verdi));
  Linea(ids.regsVerdi, 3, "400", "400", "8.33", "16.67", "33.33", "66.67");
  TZqMessageScript script;
  const QString text = Stampa(11226, Tutti);
  ASSERT_NE(pages, 0);
  EXPECT_TRUE(text.contains(
      QRegularExpression(QStringLiteral("Marzo\\s+01/03/2023\\s+20/03/2023\\s+400,00\\s+25,00000\\s+100,00 *\\n"))))
      << text.toStdString();
}

// The separate-management statement steps once per person over the renderer's passes; its stop
// prints nothing. Verdi (type 11) and Bianchi (type 15) each have a March INPS line.
TEST_F(Dichiarazioni, TheSeparateManagementWaitWindowStepsOverThePeopleAndItsStopPrintsNothing) {
  Sql(QStringLiteral("UPDATE TACOM_COMPENSI SET ITNOID = 11 WHERE IACOMID = %1").arg(ids.verdi));
  Sql(QStringLiteral("UPDATE TACOM_COMPENSI SET ITNOID = 15 WHERE IACOMID = %1").arg(ids.bianchi));
  Linea(ids.regsVerdi, 3, "400", "400", "8.33", "16.67", "33.33", "66.67");
  rpttest::AttesaContata attesa;
  attesa.Azzera(false);
  const QString text = Stampa(11226, Tutti);
  ASSERT_NE(pages, 0);
  Contains(text, {"Verdi Luca", "Bianchi"});
  EXPECT_EQ(attesa.operazione, QStringLiteral("Prospetto INPS gestione separata"));
  EXPECT_EQ(attesa.massimo, 2);
  EXPECT_EQ(attesa.passi, 2);

  attesa.Azzera(true);
  Stampa(11226, Tutti);
  EXPECT_EQ(pages, 0);
  EXPECT_EQ(attesa.passi, 1);
}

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

} // namespace

} // namespace dichiarazioni_test
