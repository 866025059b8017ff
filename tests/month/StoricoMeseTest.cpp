// A registration corrected in the history after the month went on to the
// companion program: March's school fund registered by the payslip run in
// groups 1 and 2, settled, an F24 form made from both runs. Moving a
// registration from group 1 to group 2 asks about the form and, on "Sì",
// unlinks the runs of both groups with the write; "No", or a failure after the removal, leaves the runs, the
// form's links and the registration as they were.
#include "MeseScuola.h"
#include "MevMVers.h"
#include "PavenoTest.h"
#include "RptTestSupport.h"
#include "TypeInto.h"
#include "ZqDBCtrls.h"
#include "ZqDataSet.h"
#include "ZqDataSource.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqParams.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqRptData.h"
#include "ZqRptFR.h"
#include "ZunTest.h"
#include "zunFMultiSelect.h"
#include "zunFPlusVersaSel.h"
#include "zunFRegsBase.h"
#include "zunMCedolini.h"
#include "zunMPlusF24.h"
#include "zunMPlusVersaBase.h"
#include "zunRRegs.h"
#include "zunRRegsDett.h"
#include "zunRRegsStorico.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

using paveno::test::OnModal;
using paveno::test::TypeInto;

using mese::kCristiani;
using mese::kFabbri;
using mese::kFerraresi;
using mese::kFis;
using mese::kStipendio;

class StoricoMese : public ZunStartedTest {
protected:
  void SetUp() override {
    ZunStartedTest::SetUp();
    if (HasFatalFailure())
      return;
    zunRegisterMultiSelectForms();
    rpt = std::make_unique<TdmZqRptFR>();
    rpt->AddReportModule(dmZunCedolini);
    ASSERT_TRUE(rpttest::WriteSourceLayout(*rpt, 11000));
    Exec(QStringLiteral("UPDATE TPACO_PARCOMPENSI SET IPACOF24EP = 0 WHERE IANFID = 56"));
  }
  void TearDown() override {
    TfmzunRegsBase::Iniezione = nullptr;
    TdmZunPlusF24::SetDialoghi(nullptr);
    TdmZunPlusF24::SetOggi(QDate());
    TdmMevVers::SetDialogoParametri(nullptr);
    if (dmZunCedolini)
      dmZunCedolini->ChiediParametri = nullptr;
    rpt.reset();
    modulo.reset();
    vers.reset();
    zunUnregisterMultiSelectForms();
    ZunStartedTest::TearDown();
  }

  // The payslip run of March for a kind and type, the people given chosen.
  void Registra(int tipo, int cot, const QList<int> &persone, int gruppo = 1) {
    dmZunCedolini->ChiediParametri = [tipo, cot, gruppo](TdmZunCedolini &m) {
      TZqClientDataSet &p = *m.cdsParametri;
      p.FieldByName(QStringLiteral("ICOTFONDAMENTALE"))->SetAsInteger(tipo);
      p.FieldByName(QStringLiteral("ICOTID"))->SetAsInteger(cot);
      p.FieldByName(QStringLiteral("IMESID"))->SetAsInteger(3);
      p.FieldByName(QStringLiteral("ITIPOESECUZIONE"))->SetAsInteger(0);
      p.FieldByName(QStringLiteral("RISTAMPA"))->SetAsBoolean(false);
      p.FieldByName(QStringLiteral("IREGSGRUPPO"))->SetAsInteger(gruppo);
      p.FieldByName(QStringLiteral("ICALID"))->SetAsInteger(0);
      return QStringLiteral("Calcolo cedolini");
    };
    QObject scope;
    QTimer::singleShot(0, &scope, [persone] {
      for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *sel = qobject_cast<TfmzunMultiSelect *>(w); sel && sel->isVisible()) {
          sel->ClearBookmarks();
          TZqClientDataSet *list = sel->List();
          for (int r = 0; r < list->RecordCount(); ++r) {
            list->SetRecNo(r + 1);
            if (persone.contains(list->FieldByName(QStringLiteral("IACOMID"))->AsInteger()))
              sel->MarkRow(r);
          }
          sel->OkButton()->click();
        }
    });
    TZqMessageScript script;
    ASSERT_GT(rpt->ExportReportToPdf(11000, Root() + QStringLiteral("/cedolini.pdf")), 0);
  }
  // The companion program settles March and makes an F24 form from it.
  void LiquidaConF24() {
    vers = std::make_unique<TdmMevVers>(nullptr);
    modulo = std::make_unique<TdmZunPlusVersaBase>(nullptr);
    xgvmGlobalVar()->SetParams(QStringLiteral("ZQUP_DwgId"), 1000000);
    TdmMevVers::SetDialogoParametri([](int, bool &, bool &, bool &) { return true; });
    modulo->InitParametri();
    TZqMessageScript script;
    for (int i = 0; i < 5; ++i)
      script.Answer(IDYES);
    TfmZunPlusVersaSel dlg(modulo.get(), false);
    ASSERT_TRUE(dlg.OkButton()->isEnabled()) << "nothing to settle";
    dlg.OkButton()->click();
    ASSERT_EQ(dlg.result(), QDialog::Accepted) << script.Asked().join(QStringLiteral(" | ")).toStdString();
    TdmZunPlusF24::SetDialoghi(&risposte);
    TdmZunPlusF24::SetOggi(QDate(2025, 4, 16));
    int id = 0;
    ASSERT_TRUE(TdmZunPlusF24::Esegui(TdmZunPlusF24::TipoF24, TdmZunPlusF24::OpNuovoModello, id))
        << script.Asked().join(QStringLiteral(" | ")).toStdString();
  }
  int Liquidazioni(int cot = kFis) {
    return Scalar(QStringLiteral("SELECT COUNT(*) FROM TLIQ_LIQUIDAZIONI WHERE ILIQMESE = 3 AND ICOTID = %1").arg(cot))
        .toInt();
  }
  // Opens a registration of March from the history overview; the window is given to `fai`.
  void Apri(int acom, int cot, const std::function<void(TfmzunRegsBase *)> &fai) {
    TfrZunRegsStorico fr;
    fr.OpenMain(QStringLiteral("IACOMID"), acom, true);
    ASSERT_TRUE(fr.MainDataSet()->Locate(QStringLiteral("ICOTID"), cot));
    fr.SelezionaCella(fr.MainDataSet()->RecNo() - 1, 3);
    fr.MeseCorrente = 3;
    OnModal([&](QWidget *w) {
      if (auto *f = qobject_cast<TfmzunRegsBase *>(w))
        fai(f);
      else
        ADD_FAILURE() << "not a registration window";
      w->close();
    });
    fr.Modifica();
  }
  int Gruppo(int reg) {
    return Scalar(QStringLiteral("SELECT IREGSGRUPPO FROM TREGS_REGISTROSTIP WHERE IREGSID = %1").arg(reg)).toInt();
  }
  int Reg(int acom) {
    return Scalar(QStringLiteral("SELECT MAX(IREGSID) FROM TREGS_REGISTROSTIP WHERE IACOMID = %1 AND ICOTID = %2 "
                                 "AND IMESID = 3")
                      .arg(acom)
                      .arg(kFis))
        .toInt();
  }
  // Opens the registration of March from the history overview and types the group.
  void CambiaGruppo(const QString &gruppo, bool &scritto) {
    TfrZunRegsStorico fr;
    fr.OpenMain(QStringLiteral("IACOMID"), kCristiani, true);
    ASSERT_TRUE(fr.MainDataSet()->Locate(QStringLiteral("ICOTID"), kFis));
    fr.SelezionaCella(fr.MainDataSet()->RecNo() - 1, 3);
    fr.MeseCorrente = 3;
    OnModal([&](QWidget *w) {
      auto *f = qobject_cast<TfmzunRegsBase *>(w);
      if (f) {
        TypeInto(*f->frzunRegs->xdeGruppo, gruppo);
        try {
          f->frzunRegs->DataSource()->Post();
        } catch (const EZqException &) {
        }
        scritto = f->frzunRegs->MainDataSet()->State() == TZqDataSetState::Browse;
        if (!scritto)
          f->frzunRegs->DataSource()->Cancel();
      }
      w->close();
    });
    fr.Modifica();
  }

  std::unique_ptr<TdmZqRptFR> rpt;
  std::unique_ptr<TdmMevVers> vers;
  std::unique_ptr<TdmZunPlusVersaBase> modulo;
  mese::RisposteF24 risposte; // the office's answers: every line of March's settlements
};

// Cristiani is paid in group 1 and Fabbri in group 2: two runs of March, both
// settled and on the form.
TEST_F(StoricoMese, MovingARegistrationToAnotherGroupUnlinksBothRunsOnlyWhenConfirmed) {
  Registra(3, kFis, {kCristiani});
  ASSERT_FALSE(HasFatalFailure());
  Registra(3, kFis, {kFabbri}, 2);
  ASSERT_FALSE(HasFatalFailure());
  LiquidaConF24();
  ASSERT_FALSE(HasFatalFailure());
  const int reg = Reg(kCristiani);
  ASSERT_GT(reg, 0);
  ASSERT_EQ(Gruppo(Reg(kFabbri)), 2);
  const QString gruppi = QStringLiteral("SELECT LIST(DISTINCT ILIQGRUPPO) FROM TLIQ_LIQUIDAZIONI WHERE ILIQMESE = 3 "
                                        "AND ICOTID = %1")
                             .arg(kFis);
  ASSERT_EQ(Scalar(gruppi).toString(), QStringLiteral("1,2"));
  // The form's links to the payment lines of the two runs.
  const QString legami = QStringLiteral("SELECT COUNT(*) FROM TF24RLIQV X JOIN TLIQV_LIQUIDVERS V ON V.ILIQVID = "
                                        "X.ILIQVID JOIN TLIQR_LIQUIDRIT R ON R.ILIQRID = V.ILIQRID JOIN "
                                        "TLIQ_LIQUIDAZIONI L ON L.ILIQID = R.ILIQID WHERE L.ILIQGRUPPO = %1");
  ASSERT_GT(Scalar(legami.arg(1)).toInt(), 0);
  ASSERT_GT(Scalar(legami.arg(2)).toInt(), 0);
  const int legamiPrima = Scalar(QStringLiteral("SELECT COUNT(*) FROM TF24RLIQV")).toInt();
  const int righeF24 = Scalar(QStringLiteral("SELECT COUNT(*) FROM TF24R_RIGHEF24")).toInt();
  const QString domanda = QStringLiteral("ATTENZIONE: sono stati già generati i mod. F24 relativi alla liquidazione "
                                         "scelta. Se si procede con l'operazione i mod. F24 non risulteranno più "
                                         "collegati alla liquidazione.\r\n\r\nContinuare ?");
  const int prima = Liquidazioni();
  // "No": nothing written, nothing unlinked.
  {
    TZqMessageScript script;
    script.Answer(IDNO);
    bool scritto = true;
    CambiaGruppo(QStringLiteral("2"), scritto);
    EXPECT_FALSE(scritto);
    EXPECT_EQ(script.Asked(), QStringList{domanda});
    EXPECT_EQ(Gruppo(reg), 1);
    EXPECT_EQ(Liquidazioni(), prima);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TF24RLIQV")).toInt(), legamiPrima);
  }
  // A failure after the removal: the removal goes back with the write.
  {
    TZqMessageScript script;
    script.Answer(IDYES);
    TfmzunRegsBase::Iniezione = [](const QString &passo) {
      if (passo == QStringLiteral("rimossa"))
        throw EZqError(QStringLiteral("guasto simulato"));
    };
    bool scritto = true;
    CambiaGruppo(QStringLiteral("2"), scritto);
    TfmzunRegsBase::Iniezione = nullptr;
    EXPECT_FALSE(scritto);
    EXPECT_EQ(Gruppo(reg), 1);
    EXPECT_EQ(Liquidazioni(), prima);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TF24RLIQV")).toInt(), legamiPrima);
  }
  // "Sì": the runs of groups 1 and 2 are unlinked with the write, and the registration is "Manuale".
  {
    TZqMessageScript script;
    script.Answer(IDYES);
    bool scritto = false;
    CambiaGruppo(QStringLiteral("2"), scritto);
    EXPECT_TRUE(scritto);
    EXPECT_EQ(script.Asked(), QStringList{domanda});
    EXPECT_EQ(Gruppo(reg), 2);
    EXPECT_EQ(Liquidazioni(), 0);
    // The form stays, with none of its lines linked to a run any more.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TF24RLIQV")).toInt(), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TF24R_RIGHEF24")).toInt(), righeF24);
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT LREGSMODMANUALE FROM TREGS_REGISTROSTIP WHERE IREGSID = %1").arg(reg)).toInt(),
        1);
  }
}

// "Ritenute varie": deleting a line asks first; "No" leaves the line and the
// settled run, with no other question.
TEST_F(StoricoMese, AVariousWithholdingIsDeletedOnlyAfterTheQuestion) {
  Registra(1, kStipendio, {kFerraresi});
  ASSERT_FALSE(HasFatalFailure());
  // A union due added by hand before the month is settled.
  {
    TZqMessageScript script;
    Apri(kFerraresi, kStipendio, [](TfmzunRegsBase *f) {
      auto *stip = qobject_cast<TfmzunRegsStip *>(f);
      ASSERT_NE(stip, nullptr);
      stip->paDati->setCurrentWidget(stip->tsAltri);
      TfrZunRegsRerv *r = stip->frZunRegsRerv;
      r->ScegliRitenuta = [](const QString &) { return 3; };
      r->MainDataSet()->Append();
      r->MainDataSet()->FieldByName(QStringLiteral("FRERVRITENUTA"))->SetAsCurrency(Currency::fromInt(12));
      r->MainDataSet()->Post();
    });
  }
  auto righe = [this] {
    return Scalar(QStringLiteral("SELECT COUNT(*) FROM TRERV_REGRITVARIE WHERE IACOMID = %1").arg(kFerraresi)).toInt();
  };
  ASSERT_EQ(righe(), 1);
  LiquidaConF24();
  ASSERT_FALSE(HasFatalFailure());
  const int prima = Liquidazioni(kStipendio);
  ASSERT_GT(prima, 0);
  auto elimina = [](TfmzunRegsBase *f) {
    auto *stip = qobject_cast<TfmzunRegsStip *>(f);
    ASSERT_NE(stip, nullptr);
    stip->paDati->setCurrentWidget(stip->tsAltri);
    try {
      stip->frZunRegsRerv->DeleteMain();
    } catch (const EZqAbort &) {
    }
  };
  {
    TZqMessageScript script;
    script.Answer(IDNO);
    Apri(kFerraresi, kStipendio, elimina);
    EXPECT_EQ(script.Asked(), QStringList{zunDeleteConfirmText()});
    EXPECT_EQ(righe(), 1);
    EXPECT_EQ(Liquidazioni(kStipendio), prima);
  }
  {
    TZqMessageScript script;
    script.Answer(IDYES).Answer(IDYES);
    Apri(kFerraresi, kStipendio, elimina);
    ASSERT_EQ(script.Asked().size(), 2);
    EXPECT_EQ(script.Asked().first(), zunDeleteConfirmText());
    EXPECT_TRUE(script.Asked().last().startsWith(QStringLiteral("ATTENZIONE: sono stati già generati")));
    EXPECT_EQ(righe(), 0);
    EXPECT_EQ(Liquidazioni(kStipendio), 0);
  }
}

} // namespace
