// The settlement base module and the selection dialog on a small set of
// registrations made by the pay modules (RegistroMese.h): the filter of the
// parameter row, the filter chain of the dialog and OK settling every listed
// candidate.
#include "AppTest.h"
#include "MevMVers.h"
#include "RegistroMese.h"
#include "ZqDataSet.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "zunFPlusVersaSel.h"
#include "zunMPlusVersaBase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <ostream>

#include "QStringPrinter.h"

namespace {

class VersaSelTest : public AppDemoYearTest {
protected:
  void SetUp() override {
    AppDemoYearTest::SetUp();
    if (HasFatalFailure())
      return;
    vers = new TdmMevVers(nullptr);
    module = new TdmZunPlusVersaBase(nullptr);
    module->InitParametri();
    Exec(QStringLiteral("UPDATE TSED_SEDI SET ISRPCID = 1, SSEDCAP = '40126' WHERE LDWGSEDMAIN = 1"));
    Exec(QStringLiteral("UPDATE TPACO_PARCOMPENSI SET IPACOVERSPAG = 0 WHERE IANFID = 56"));
    // March: basic pay of groups 1 and 2, accessory pay; April: basic pay;
    // each computed and registered by its pay module.
    using namespace registro;
    SvuotaRegistro();
    Registro::Stipendio(1000001, 3, {{10001, "1950"}, {10002, "550"}}, false, 1);
    Registro::Stipendio(1000009, 3, {{10001, "1250"}, {10002, "400"}}, false, 2);
    Persona(1000000, 1, 43);
    Variazione(1000000, kFis, 3, {{1, "100"}});
    Registro().Accessori(1000000, kFis, 3);
    Registro::Stipendio(1000001, 4, {{10001, "1950"}, {10002, "550"}});
  }
  void TearDown() override {
    TdmMevVers::SetDialogoParametri(nullptr);
    delete module;
    delete vers;
    AppDemoYearTest::TearDown();
  }
  static QStringList Items(QComboBox *box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
      out << box->itemText(i);
    return out;
  }
  TdmMevVers *vers = nullptr;
  TdmZunPlusVersaBase *module = nullptr;
};

TEST_F(VersaSelTest, KindsAndTheSettlementFilter) {
  struct Case {
    bool f, a, c;
    const char *tipi;
  };
  const Case cases[] = {{true, false, false, "1 "},
                        {true, true, false, "1 ,3 "},
                        {true, true, true, "1 ,3 ,2"},
                        {false, false, true, "2"},
                        {false, true, true, "3 ,2"}};
  for (const Case &c : cases) {
    QString t;
    TdmZunPlusVersaBase::BuildTipiCompenso(c.f, c.a, t, c.c);
    EXPECT_EQ(t, QString::fromLatin1(c.tipi));
  }
  TZqClientDataSet *p = module->Parametri();
  p->FieldByName(QStringLiteral("IMESID_DA"))->SetAsInteger(2);
  p->FieldByName(QStringLiteral("IMESID_A"))->SetAsInteger(3);
  for (const char *f : {"CO_FONDAMENTALI", "CO_ACCESSORI", "CO_COCOCO"})
    p->FieldByName(QString::fromLatin1(f))->SetAsBoolean(true);
  for (const char *f : {"ICOTID", "GRUPPO", "IVPROID"})
    p->FieldByName(QString::fromLatin1(f))->SetAsInteger(0);
  QString cond;
  module->BuildCondizione(cond);
  EXPECT_EQ(cond, QStringLiteral(" AND (LIQ.ILIQMESE >= 2 AND LIQ.ILIQMESE <= 3 )"));
  p->FieldByName(QStringLiteral("CO_COCOCO"))->SetAsBoolean(false);
  p->FieldByName(QStringLiteral("ICOTID"))->SetAsInteger(101);
  p->FieldByName(QStringLiteral("GRUPPO"))->SetAsInteger(2);
  p->FieldByName(QStringLiteral("IVPROID"))->SetAsInteger(7);
  module->BuildCondizione(cond);
  EXPECT_EQ(cond, QStringLiteral(" AND (LIQ.ILIQMESE >= 2 AND LIQ.ILIQMESE <= 3 ) AND COT.ICOTFONDAMENTALE IN (1 ,3 ) "
                                 "AND LIQ.IVPROID=7 AND LIQ.ILIQGRUPPO=2 AND LIQ.ICOTID=101"));
}

TEST_F(VersaSelTest, TheFilterChain) {
  TfmZunPlusVersaSel dlg(module, false);
  // The previous month, in both lists.
  EXPECT_EQ(dlg.cbMesiDa->currentData().toInt(), 3);
  EXPECT_EQ(dlg.cbMesiA->currentData().toInt(), 3);
  EXPECT_FALSE(dlg.cbMesiA->isEnabled());
  EXPECT_EQ(module->Liquidazioni()->RecordCount(), 3);
  EXPECT_EQ(Items(dlg.cbCot), (QStringList{"(Tutti)", "Fondo dell'istituzione scolastica", "Stipendio"}));
  EXPECT_EQ(Items(dlg.cbGruppi), QStringList{"(Tutti)"});

  dlg.cbCot->setCurrentIndex(2);
  EXPECT_EQ(Items(dlg.cbGruppi), (QStringList{"(Tutti)", "1", "2"}));
  dlg.cbGruppi->setCurrentIndex(2);
  EXPECT_EQ(module->Liquidazioni()->RecordCount(), 1);
  dlg.cbCot->setCurrentIndex(0);
  EXPECT_EQ(Items(dlg.cbGruppi), QStringList{"(Tutti)"});
  EXPECT_EQ(module->Liquidazioni()->RecordCount(), 3);

  // Unticking a kind narrows the list; unticking the last one leaves it ticked.
  dlg.ckFondamentali->setChecked(false);
  dlg.ckCollaboratori->setChecked(false);
  EXPECT_EQ(module->Liquidazioni()->RecordCount(), 1);
  dlg.ckAccessori->setChecked(false);
  EXPECT_TRUE(dlg.ckAccessori->isChecked());
  EXPECT_EQ(module->Liquidazioni()->RecordCount(), 1);
  // Ticking again refreshes at once.
  dlg.ckFondamentali->setChecked(true);
  EXPECT_EQ(module->Liquidazioni()->RecordCount(), 3);

  // The month follows: April has one candidate; May none, and OK cannot be pressed.
  dlg.cbMesiDa->setCurrentIndex(dlg.cbMesiDa->findData(4));
  EXPECT_EQ(dlg.cbMesiA->currentData().toInt(), 4);
  EXPECT_EQ(module->Liquidazioni()->RecordCount(), 1);
  dlg.cbMesiDa->setCurrentIndex(dlg.cbMesiDa->findData(5));
  EXPECT_FALSE(dlg.OkButton()->isEnabled());
}

// The month proposed is the one the office is working on, whatever the
// computer's date: the first month registered and not settled yet (March, then
// April once March is settled); with everything settled, the latest
// settlement's month; a year with neither starts on January.
TEST_F(VersaSelTest, TheMonthTheOfficeIsWorkingOnIsProposed) {
  TdmMevVers::SetDialogoParametri([](int, bool &, bool &, bool &) { return true; });
  auto proposto = [this] {
    module->InitParametri();
    TfmZunPlusVersaSel dlg(module, true);
    EXPECT_EQ(dlg.cbMesiA->currentData().toInt(), dlg.cbMesiDa->currentData().toInt());
    EXPECT_TRUE(dlg.cbMesiA->isEnabled());
    return dlg.cbMesiDa->currentData().toInt();
  };
  auto liquida = [this](int mese) {
    module->InitParametri();
    TfmZunPlusVersaSel dlg(module, false);
    dlg.cbMesiDa->setCurrentIndex(dlg.cbMesiDa->findData(mese));
    ASSERT_TRUE(dlg.OkButton()->isEnabled()) << mese;
    dlg.OkButton()->click();
    ASSERT_EQ(dlg.result(), QDialog::Accepted) << mese;
  };
  EXPECT_EQ(proposto(), 3);
  liquida(3);
  EXPECT_EQ(proposto(), 4);
  liquida(4);
  EXPECT_EQ(proposto(), 4);
  Exec(QStringLiteral("DELETE FROM TLIQ_LIQUIDAZIONI"));
  registro::SvuotaRegistro();
  EXPECT_EQ(proposto(), 1);
}

TEST_F(VersaSelTest, OkSettlesEveryListedCandidateAskingOnce) {
  int asked = 0;
  TdmMevVers::SetDialogoParametri([&](int, bool &, bool &, bool &) {
    ++asked;
    return true;
  });
  TfmZunPlusVersaSel dlg(module, false);
  dlg.ckAccessori->setChecked(false);
  dlg.OkButton()->click();
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TLIQ_LIQUIDAZIONI WHERE ILIQANNO = 2025 AND ILIQMESE = 3 "
                                  "AND ICOTID = 10001"))
                .toInt(),
            2);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TLIQ_LIQUIDAZIONI WHERE ICOTID = 101")).toInt(), 0);
  EXPECT_EQ(dlg.lbProgress->text(), QStringLiteral("2/2"));
  EXPECT_FALSE(dlg.lbProgress->isVisible());
  TZqClientDataSet *p = module->Parametri();
  EXPECT_EQ(p->FieldByName(QStringLiteral("COMPENSO"))->AsString(),
            QStringLiteral("\"Compensi fondamentali\" e \"Compensi ai collaboratori\" "));
  EXPECT_TRUE(p->FieldByName(QStringLiteral("MOSTRA_PERIODI"))->AsBoolean());
  EXPECT_EQ(p->FieldByName(QStringLiteral("IMESID_DA"))->AsInteger(), 3);
}

// The headings of the summary take long descriptions cut to their fields.
TEST_F(VersaSelTest, LongDescriptionsAreCutInTheHeadings) {
  const QString compenso = QStringLiteral("Stipendio ") + QString(200, QLatin1Char('s'));
  const QString progetto = QStringLiteral("Progetto ") + QString(200, QLatin1Char('p'));
  Exec(QStringLiteral("UPDATE TCOT_TIPOCOMP SET SCOTLDESC = '%1' WHERE ICOTID = 10001").arg(compenso));
  Exec(QStringLiteral("UPDATE TVPRO_VOCIPROGETTI SET SVPRODESCS = '%1' WHERE IVPROID = 1000200").arg(progetto));
  Exec(QStringLiteral("UPDATE TREGS_REGISTROSTIP SET IVPROID = 1000200 WHERE ICOTID = 10001 AND IMESID = 3 AND "
                      "IREGSGRUPPO = 1"));
  module->OpenLiquidazioni();
  TfmZunPlusVersaSel dlg(module, false);
  dlg.cbCot->setCurrentIndex(dlg.cbCot->findText(compenso));
  dlg.cbProgetti->setCurrentIndex(dlg.cbProgetti->findText(progetto));
  ASSERT_EQ(module->Liquidazioni()->RecordCount(), 1);
  dlg.OkButton()->click();
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  TZqClientDataSet *p = module->Parametri();
  // The quote, then the first 149 characters of the description.
  EXPECT_EQ(p->FieldByName(QStringLiteral("COMPENSO"))->AsString(), (QLatin1Char('"') + compenso).left(150));
  EXPECT_EQ(p->FieldByName(QStringLiteral("PROGETTO"))->AsString(), progetto.left(120));
}

} // namespace
