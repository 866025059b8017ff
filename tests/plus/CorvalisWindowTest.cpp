// "Esportazione per Corvalis" driven as the office drives it in vub: the
// command opens the window, "Nuova esportazione" settles and stores the
// month's export, "Esporta file" writes it, "Data importazione" records the
// import and the delete asks first.
#include "AppTest.h"
#include "MevMVers.h"
#include "RegistroMese.h"
#include "VubInProcesso.h"
#include "ZqAttItem.h"
#include "ZqDataSet.h"
#include "ZqDateEdit.h"
#include "ZqMessages.h"
#include "ZqQueryCollection.h"
#include "ZunFPlusQovGrid.h"
#include "ZunRQovStato.h"
#include "zunFPlusMain.h"
#include "zunFPlusVersaSel.h"
#include "zunFQovImpostaStato.h"
#include "zunMParams.h"
#include "zunMPlusAtt.h"
#include "zunMPlusCorvalis.h"
#include "zunRPlusQovGrid.h"
#include "zunUPlusMainBlock.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <ostream>

#include "QStringPrinter.h"

namespace {

using namespace registro;

// Presses OK on the selection dialog; any other window over the export
// window fails the test.
class Pilota : public QObject {
public:
  Pilota() {
    connect(&m_timer, &QTimer::timeout, this, [this] {
      QWidget *w = QApplication::activeModalWidget();
      // The export window is itself modal: only what opens over it counts.
      if (!w || w == m_last || qobject_cast<TfmZunPlusQovGrid *>(w) || w->findChild<TfmZunPlusQovGrid *>())
        return;
      m_last = w;
      if (auto *dlg = qobject_cast<TfmZunPlusVersaSel *>(w)) {
        QMetaObject::invokeMethod(
            dlg, [dlg] { dlg->OkButton()->click(); }, Qt::QueuedConnection);
        return;
      }
      ADD_FAILURE() << "window left open: " << w->windowTitle().toStdString();
      QMetaObject::invokeMethod(
          w, [w] { w->close(); }, Qt::QueuedConnection);
    });
    m_timer.start(50);
  }

private:
  QTimer m_timer;
  QPointer<QWidget> m_last;
};

class CorvalisWindowTest : public AppRootTest {
protected:
  void TearDown() override {
    TzunPlusMainBlock::FreeModules();
    TfmzunPlusMain::SetArguments({});
    TdmMevVers::SetDialogoParametri(nullptr);
    TfmzunQovImpostaStato::Risposta = nullptr;
    AppRootTest::TearDown();
  }
  bool Start() { return paveno::test::AvviaVub(Db()); }
  // The menu opens the window modally: the body runs once it is up, and the
  // window is closed after it.
  static void Apri(const std::function<void(TfmZunPlusQovGrid *)> &corpo) {
    bool fatto = false;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
      if (fatto)
        return;
      for (QWidget *w : QApplication::allWidgets())
        if (auto *f = qobject_cast<TfmZunPlusQovGrid *>(w); f && f->isVisible()) {
          fatto = true;
          corpo(f);
          QWidget *finestra = f->window();
          QMetaObject::invokeMethod(
              finestra, [finestra] { finestra->close(); }, Qt::QueuedConnection);
          return;
        }
    });
    timer.start(50);
    dmZunPlusAtt->FindItem(QStringLiteral("xafCorvalis"))->Choose();
    EXPECT_TRUE(fatto) << "the window did not open";
  }
};

TEST_F(CorvalisWindowTest, TheOfficeExportsAndFollowsASettlement) {
  TZqMessageScript script;
  ASSERT_TRUE(Start()) << script.Asked().join(QStringLiteral(" | ")).toStdString();
  Exec(QStringLiteral("UPDATE TSED_SEDI SET ISRPCID = 1, SSEDCAP = '40126' WHERE LDWGSEDMAIN = 1"));
  Exec(QStringLiteral("UPDATE TPACO_PARCOMPENSI SET IPACOF24EP = 1, IPACOVERSPAG = 0, LPACOARRINPSIMP = 0 "
                      "WHERE IANFID = 56"));
  dmZunParams->LoadAnno(56);
  Exec(QStringLiteral("INSERT INTO TF24T_TESTAF24 (IF24TID, IDWGID, SF24TITOLO, SF24TIBAN, IF24TEP, IF24TSTATO) "
                      "VALUES (4500001, 1000000, 'Marzo', 'IT60X0542811101000000123456', 1, 0)"));
  // March: an expert's fee on budget item A01, registered.
  SvuotaRegistro();
  Persona(1000001, 14, 20);
  const int varm = Variazione(1000001, kEsperti, 3, {{53, "1000", 1, 0}, {43, "220", 0, 0}}, 1);
  Exec(QStringLiteral("UPDATE TVARM_VARIAZIONI SET IVPROID = 1000100 WHERE IVARMID = %1").arg(varm));
  {
    Registro reg;
    reg.Accessori(1000001, kEsperti, 3);
  }
  TdmMevVers::SetDialogoParametri([](int, bool &separaRA, bool &, bool &) {
    separaRA = true;
    return true;
  });

  Apri([this, &script](TfmZunPlusQovGrid *f) {
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Esportazione per Corvalis"));
    TfrZunQovGrid *fr = f->frZunQovGrid;
    TZqClientDataSet *elenco = fr->MainDataSet();
    EXPECT_EQ(elenco->RecordCount(), 0);
    EXPECT_FALSE(fr->acEsportaFile->isEnabled());
    EXPECT_TRUE(fr->acNuovaEsportazione->isEnabled());

    // A new export: the list shows it, the cursor on it, status "Generata".
    {
      Pilota pilota;
      fr->acNuovaEsportazione->trigger();
    }
    ASSERT_EQ(elenco->RecordCount(), 1) << script.Asked().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(elenco->FieldByName(QStringLiteral("IQOVID"))->AsInteger(), fr->Modulo()->UltimaEsportazione());
    EXPECT_EQ(elenco->FieldByName(QStringLiteral("IQOVSTATO"))->AsInteger(), 0);
    EXPECT_EQ(fr->frZunQovStato->laFile->text(), QStringLiteral("A01_2025_3_1_Esperti esterni"));
    EXPECT_TRUE(fr->acEsportaFile->isEnabled());

    // The file written: status "Esportata".
    script.Answer(IDOK);
    fr->acEsportaFile->trigger();
    EXPECT_TRUE(QFile::exists(Root() + QStringLiteral("/usr/Corvalis/A01_2025_3_1_Esperti-esterni.txt")));
    EXPECT_EQ(elenco->FieldByName(QStringLiteral("IQOVSTATO"))->AsInteger(), 1);

    // Deleting an exported one asks with the warning first; No keeps it.
    script.Answer(IDNO);
    fr->Action(QStringLiteral("acDelete"))->trigger();
    EXPECT_EQ(script.Asked().last(),
              QStringLiteral("ATTENZIONE: La lquidazione è già satta esportata. Si conferma la cancellazione ?"));
    EXPECT_EQ(elenco->RecordCount(), 1);

    // "Data importazione" on an exported one proposes today; OK imports it.
    QDate proposta;
    bool spuntata = false;
    TfmzunQovImpostaStato::Risposta = [&](TfmzunQovImpostaStato &d) {
      proposta = d.deInvio->date();
      spuntata = d.ckEsportato->isChecked();
      return true;
    };
    fr->acDataImportazione->trigger();
    EXPECT_EQ(proposta, QDate::currentDate());
    EXPECT_TRUE(spuntata);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT IQOVSTATO FROM TQOV_LIQUIDAZIONI")).toInt(), 2);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT DQOVIMPORTAZIONE FROM TQOV_LIQUIDAZIONI")).toDate(), QDate::currentDate());
    // Imported: neither written again nor deleted.
    EXPECT_FALSE(fr->acEsportaFile->isEnabled());
    EXPECT_FALSE(fr->Action(QStringLiteral("acDelete"))->isEnabled());

    // Ticked with the date emptied: back to "Esportata" without a date.
    TfmzunQovImpostaStato::Risposta = [](TfmzunQovImpostaStato &d) {
      d.deInvio->clear();
      return true;
    };
    fr->acDataImportazione->trigger();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT IQOVSTATO FROM TQOV_LIQUIDAZIONI")).toInt(), 1);
    EXPECT_TRUE(Scalar(QStringLiteral("SELECT DQOVIMPORTAZIONE FROM TQOV_LIQUIDAZIONI")).isNull());
    // Unticked (a click clears the date): "Generata".
    TfmzunQovImpostaStato::Risposta = [](TfmzunQovImpostaStato &d) {
      d.ckEsportato->click();
      EXPECT_FALSE(d.deInvio->isEnabled());
      EXPECT_TRUE(d.deInvio->text().isEmpty());
      return true;
    };
    fr->acDataImportazione->trigger();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT IQOVSTATO FROM TQOV_LIQUIDAZIONI")).toInt(), 0);

    // Deleting a generated one asks plainly; Yes deletes it.
    script.Answer(IDYES);
    fr->Action(QStringLiteral("acDelete"))->trigger();
    EXPECT_EQ(script.Asked().last(), QStringLiteral("Si conferma la cancellazione ?"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TQOV_LIQUIDAZIONI")).toInt(), 0);
  });
}

// An export whose settlement was recomputed (the settlement gone) is hidden
// until "Visualizza liquidazioni ricalcolate" is ticked, and cannot be written.
TEST_F(CorvalisWindowTest, ExportsOfRecomputedSettlements) {
  TZqMessageScript script;
  ASSERT_TRUE(Start());
  Exec(QStringLiteral("UPDATE TPACO_PARCOMPENSI SET IPACOF24EP = 1 WHERE IANFID = 56"));
  dmZunParams->LoadAnno(56);
  Exec(QStringLiteral("INSERT INTO TQOV_LIQUIDAZIONI (IQOVID, ILIQID, IQOVANNO, IQOVSTATO, SQOVNOMEFILE, "
                      "DQOVCREAZIONE) VALUES (4500001, NULL, 2025, 1, 'A01_2025_3_1_FIS', '2025-04-16')"));
  Apri([](TfmZunPlusQovGrid *f) {
    TfrZunQovGrid *fr = f->frZunQovGrid;
    EXPECT_EQ(fr->MainDataSet()->RecordCount(), 0);
    fr->frZunQovStato->cbAnnullati->setChecked(true);
    EXPECT_EQ(fr->MainDataSet()->RecordCount(), 1);
    EXPECT_FALSE(fr->acEsportaFile->isEnabled());
    EXPECT_FALSE(fr->acDataImportazione->isEnabled());
    EXPECT_TRUE(fr->Action(QStringLiteral("acDelete"))->isEnabled());
    fr->frZunQovStato->cbAnnullati->setChecked(false);
    EXPECT_EQ(fr->MainDataSet()->RecordCount(), 0);
  });
}

} // namespace
