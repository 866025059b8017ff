// The DM10 draft of the registered March of RiepiloghiFixture, with the
// part-time lines of LineeInpsParziali, figures worked out by hand:
//   Bianchi (woman) full time: 26 days, taxable 1,500.00, contributions 137.85 + 300.00 = 437.85;
//   Rossi (sex not recorded) part time on his basic pay (13.5 hours -> 14, the half to the even
//   hour) and on his accessory pay (no hours), Verdi (man) part time (12.5 hours -> 12); each
//   line 100.40 taxable and 9.04 + 24.30 = 33.34 contributions.
#include "AttesaContata.h"
#include "MevUCalcolaAnno.h"
#include "PavenoTest.h"
#include "RiepiloghiFixture.h"
#include "RptTestSupport.h"
#include "TestMoney.h"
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
#include <QTimer>

#include <gtest/gtest.h>

using paveno::test::Money;
using namespace riepfix;

namespace {

class SelezioneProva : public TZqRptSelectForm {
protected:
  int ShowModal() override { return 1; }
};

class Dm10 : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    QueryTextCorrente()->Clear();
    QueryTextCorrente()->LoadSourceFolder(QStringLiteral(PAVENO_SOURCE_DIR "/etc/zun/sql"));
    xgvmGlobalVar()->SetParams(QStringLiteral("ZQUP_DwgId"), kScuola);
    xgvmGlobalVar()->SetParams(QStringLiteral("ZQUP_AnfId"), kAnfId);
    ids = Build();
    LineeInpsParziali(ids);
  }

  // Builds the draft of March on the company numbers.
  bool Bozza(const char *main, const char *acc) {
    dm.CreaParametri();
    TZqClientDataSet &p = *dm.cdsParametri;
    if (p.State() == TZqDataSetState::Browse)
      p.Edit();
    p.FieldByName(QStringLiteral("IMESID"))->SetAsInteger(kMese);
    p.FieldByName(QStringLiteral("MatricolaINPS"))->SetAsString(QString::fromLatin1(main));
    p.FieldByName(QStringLiteral("MatricolaINPSAcc"))->SetAsString(QString::fromLatin1(acc));
    p.Post();
    return dm.Costruisci();
  }

  struct Riga {
    const char *matricola;
    int id, dipendenti, giorni;
    const char *retribuzioni, *debito;
  };
  void Verifica(const std::vector<Riga> &attese) {
    TZqClientDataSet &s = *dm.cdsDM10;
    s.SetMasterSource(nullptr, QString(), QString());
    EXPECT_EQ(s.RecordCount(), int(attese.size()));
    for (const Riga &r : attese) {
      SCOPED_TRACE(QStringLiteral("%1 %2").arg(QString::fromLatin1(r.matricola)).arg(r.id).toStdString());
      ASSERT_TRUE(s.Locate(QStringLiteral("MatricolaINPS;ID"), QVariantList{QString::fromLatin1(r.matricola), r.id}));
      EXPECT_EQ(s.FieldByName(QStringLiteral("Num_Dipendenti"))->AsInteger(), r.dipendenti);
      EXPECT_EQ(s.FieldByName(QStringLiteral("Num_giorni"))->AsInteger(), r.giorni);
      EXPECT_EQ(s.FieldByName(QStringLiteral("Retribuzioni"))->AsCurrency(), Money(r.retribuzioni));
      EXPECT_EQ(s.FieldByName(QStringLiteral("Somme_a_Debito"))->AsCurrency(), Money(r.debito));
    }
  }

  Ids ids;
  TdmZunRptDm10 dm;
};

TEST_F(Dm10, OneCompanyNumberAddsEveryCentOfEveryLine) {
  ASSERT_TRUE(Bozza("1234567890", ""));
  // The accessory number is blank: everything under the main one, five rows. Rossi has two
  // part-time lines and counts once; three lines of 100.40 make 301.20, not 300.40.
  Verifica({{"1234567890", 1, 1, 26, "1500", "437.85"},
            {"1234567890", 2, 2, 26, "301.20", "100.02"},
            {"1234567890", 3, 2, 0, "0", "0"},
            {"1234567890", 4, 1, 0, "0", "0"},
            {"1234567890", 5, 3, 0, "0", "0"}});
  // Part-time hours become days with the half going to the even hour.
  TZqClientDataSet &d = *dm.cdsDipendenti;
  QStringList righe;
  for (d.First(); !d.Eof(); d.Next())
    righe << QStringLiteral("%1 %2 %3 %4")
                 .arg(d.FieldByName(QStringLiteral("SANACOGNOME"))->AsString(),
                      d.FieldByName(QStringLiteral("Codice"))->AsString())
                 .arg(d.FieldByName(QStringLiteral("Giorni"))->AsInteger())
                 .arg(d.FieldByName(QStringLiteral("MatricolaINPS"))->AsString());
  righe.sort();
  EXPECT_EQ(righe, (QStringList{"Bianchi Tempo pieno 26 1234567890", "Rossi Tempo parziale 0 1234567890",
                                "Rossi Tempo parziale 14 1234567890", "Verdi Tempo parziale 12 1234567890"}));
}

TEST_F(Dm10, AccessoryPayGoesUnderItsOwnCompanyNumber) {
  ASSERT_TRUE(Bozza("1234567890", "5550001112"));
  // Rossi is on both numbers: once under each.
  Verifica({{"1234567890", 1, 1, 26, "1500", "437.85"},
            {"1234567890", 2, 2, 26, "200.80", "66.68"},
            {"1234567890", 3, 2, 0, "0", "0"},
            {"1234567890", 4, 1, 0, "0", "0"},
            {"1234567890", 5, 3, 0, "0", "0"},
            {"5550001112", 1, 0, 0, "0", "0"},
            {"5550001112", 2, 1, 0, "100.40", "33.34"},
            {"5550001112", 3, 1, 0, "0", "0"},
            {"5550001112", 4, 0, 0, "0", "0"},
            {"5550001112", 5, 1, 0, "0", "0"}});
  // The summary prints as the detail of each company number.
  dm.cdsMatINPS->First();
  EXPECT_EQ(dm.cdsMatINPS->RecordCount(), 2);
}

TEST_F(Dm10, PeopleWhoAreNotEmployeesAreLeftOut) {
  // Verdi becomes a collaborator (co.co.co, appointment type 11).
  TZqQuery q;
  q.SetSQL(QStringLiteral("UPDATE TACOM_COMPENSI SET ITNOID = 11 WHERE IACOMID = %1").arg(ids.verdi));
  q.Exec();
  ASSERT_TRUE(Bozza("1234567890", ""));
  Verifica({{"1234567890", 1, 1, 26, "1500", "437.85"},
            {"1234567890", 2, 1, 14, "200.80", "66.68"},
            {"1234567890", 3, 1, 0, "0", "0"},
            {"1234567890", 4, 1, 0, "0", "0"},
            {"1234567890", 5, 2, 0, "0", "0"}});
}

// ---- the wizard, offscreen, as the office answers it

class Dm10Wizard : public Dm10 {
protected:
  void SetUp() override {
    Dm10::SetUp();
    // The settings frame reads and writes the parameters of the current year.
    AnnoFinanziarioCorrente->Load(kAnfId);
  }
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
    w->cbMese->setCurrentIndex(w->cbMese->findData(3));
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
  EXPECT_EQ(dm.cdsParametri->FieldByName(QStringLiteral("Anno_Finanziario"))->AsInteger(), kAnno);
  // A blank accessory number is the main one.
  EXPECT_EQ(dm.cdsParametri->FieldByName(QStringLiteral("MatricolaINPSAcc"))->AsString(), QStringLiteral("1234567890"));
  EXPECT_EQ(dm.cdsDM10->RecordCount(), 5);
  // The company number is kept in the school's parameters of the year.
  TZqQuery q;
  q.SetSQL(QStringLiteral("SELECT SPACOMATRAZIENDA FROM TPACO_PARCOMPENSI WHERE IANFID = %1").arg(kAnfId));
  q.Exec();
  ASSERT_TRUE(q.Next());
  EXPECT_EQ(q.Value(0).toString(), QStringLiteral("1234567890"));
}

TEST_F(Dm10Wizard, AnEmptyCompanyNumberKeepsTheWizardOpen) {
  TZqMessageScript script;
  script.Answer(IDOK);
  SelezioneProva form = Avvia([](TfmzunWizDm10 *w) {
    Marzo(w);
    paveno::test::TypeInto(*w->frZunPacoDm10->xdeMatAzienda, QString());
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
  QFile f(QStringLiteral(PAVENO_SOURCE_DIR "/etc/zun/report/11200.xml"));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  TZqRptDefinition d;
  d.id = 11200;
  d.version = 1;
  d.layout = f.readAll();
  rpt.WriteDefinition(d, true);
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
  const QString pdf = m_dir.filePath(QStringLiteral("dm10.pdf"));
  ASSERT_NE(StampaMarzo(dm, pdf), 0);
  const QString text = rpttest::PdfPages(pdf).join(QStringLiteral("\f"));
  for (const char *part :
       {"Brogliaccio DM/10", "Marzo 2023", "Matricola INPS: 1234567890", "Bianchi Anna", "Tempo pieno", "1.500,00",
        "437,85", "Matricola INPS: 5550001112", "Riepilogo matricola INPS 1234567890",
        "Riepilogo matricola INPS 5550001112", "200,80", "66,68", "100,40", "33,34", "FZ00"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
}

// The wait window steps once per line of the month (Bianchi, Verdi and Rossi's two); stopped at
// the first, nothing prints.
TEST_F(Dm10Wizard, TheWaitWindowStepsOverTheLinesAndItsStopPrintsNothing) {
  rpttest::AttesaContata attesa;
  const QString pdf = m_dir.filePath(QStringLiteral("dm10.pdf"));
  attesa.Azzera(true);
  EXPECT_EQ(StampaMarzo(dm, pdf), 0);
  EXPECT_EQ(attesa.passi, 1);

  attesa.Azzera(false);
  ASSERT_NE(StampaMarzo(dm, pdf), 0);
  EXPECT_EQ(attesa.operazione, QStringLiteral("Brogliaccio DM/10"));
  EXPECT_EQ(attesa.massimo, 4);
  EXPECT_EQ(attesa.passi, 4);
}

} // namespace
