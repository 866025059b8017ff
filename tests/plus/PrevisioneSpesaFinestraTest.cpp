// "Previsione/Riepilogo spesa per ..." driven as the office drives it in vub:
// the command opens the window on the month, the choices read the forecast
// again, the target month follows the month, and the move asks, refuses or
// moves as it says.
#include "AppTest.h"
#include "RegistroMese.h"
#include "VubInProcesso.h"
#include "ZqAttItem.h"
#include "ZqConnection.h"
#include "ZqDBCtrls.h"
#include "ZqDBGrid.h"
#include "ZqDataSet.h"
#include "ZqMessages.h"
#include "ZqQueryCollection.h"
#include "ZqRptFR.h"
#include "ZqRptPage.h"
#include "ZunFPlusFabbAcc.h"
#include "ZunFPlusFabbFond.h"
#include "ZunMPlusFabb.h"
#include "ZunRPlusAcomFabb.h"
#include "zunFPlusMain.h"
#include "zunMParams.h"
#include "zunMPlusAtt.h"
#include "zunMPlusReport.h"
#include "zunRPlusGriglia.h"
#include "zunUPlusMainBlock.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <ostream>

#include "QStringPrinter.h"

namespace previsione_spesa_finestra_test {

namespace {

using namespace registro;

constexpr int kAnna = 1000005;
constexpr int kBruno = 1000006;
constexpr int kCarla = 1000007;

class PrevisioneSpesaFinestraTest : public AppRootTest {
protected:
  void TearDown() override {
    TzunPlusMainBlock::FreeModules();
    TfmzunPlusMain::SetArguments({});
    AppRootTest::TearDown();
  }
  bool Start() { return paveno::test::AvviaVub(Db()); }
  // The menu opens the window modally: the body runs once it is up, and the
  // window is closed after it.
  template <class Finestra> static void Apri(const char *comando, const std::function<void(Finestra *)> &corpo) {
    bool fatto = false;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
      if (fatto)
        return;
      for (QWidget *w : QApplication::allWidgets())
        if (auto *f = qobject_cast<Finestra *>(w); f && f->isVisible() && f->Modulo()) {
          fatto = true;
          corpo(f);
          QWidget *finestra = f->window();
          QMetaObject::invokeMethod(
              finestra, [finestra] { finestra->close(); }, Qt::QueuedConnection);
          return;
        }
    });
    timer.start(50);
    dmZunPlusAtt->FindItem(QString::fromLatin1(comando))->Choose();
    EXPECT_TRUE(fatto) << "the window did not open";
  }
  static void Scegli(QComboBox *cb, int id) {
    const int i = cb->findData(id);
    ASSERT_GE(i, 0) << id;
    cb->setCurrentIndex(i);
    emit cb->activated(i);
  }
  static QString Mese(int varm) {
    return Scalar(QStringLiteral("SELECT IANFID || '/' || IMESID FROM TVARM_VARIAZIONI WHERE IVARMID = %1").arg(varm))
        .toString();
  }
  void Variazioni() {
    SvuotaRegistro();
    for (int acom : {kAnna, kBruno, kCarla})
      Persona(acom, 14, 20);
    anna = Variazione(kAnna, kEsperti, 3, {{53, "1000", 1, 0}}, 0, 1000203);
    bruno = Variazione(kBruno, kEsperti, 3, {{53, "500", 1, 0}}, 0, 1000203);
    carla = Variazione(kCarla, kEsperti, 3, {{53, "250", 1, 0}}, 0, 1000203);
    // Carla's variation was typed without a budget item.
    for (int v : {anna, bruno})
      Exec(QStringLiteral("UPDATE TVARM_VARIAZIONI SET IVPROID = 1000200 WHERE IVARMID = %1").arg(v));
  }
  int anna = 0, bruno = 0, carla = 0;
};

TEST_F(PrevisioneSpesaFinestraTest, TheOfficeReadsTheForecastAndMovesSelectedVariations) {
  TZqMessageScript script;
  ASSERT_TRUE(Start()) << script.Asked().join(QStringLiteral(" | ")).toStdString();
  Variazioni();
  Apri<TfmZunPlusFabbAcc>("xafAccessori", [&](TfmZunPlusFabbAcc *f) {
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Previsione/Riepilogo spesa per \"Compensi Accessori\""));
    // No preset yet: the current calendar month.
    EXPECT_EQ(f->cbMesi->currentData().toInt(), QDate::currentDate().month());
    Scegli(f->cbCot, kEsperti);
    Scegli(f->cbMesi, 3);
    TZqClientDataSet *lista = f->frZunPlusAcomFabb->MainDataSet();
    // Every variation of the totals is listed, the one without a budget item
    // under "(senza voce)".
    ASSERT_EQ(lista->RecordCount(), 3) << script.Asked().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(f->Modulo()->cdsSpesa->FieldByName(QStringLiteral("NR_LIQUIDAZIONI"))->AsInteger(), 3);
    ASSERT_TRUE(lista->Locate(QStringLiteral("IVARMID"), carla));
    EXPECT_EQ(lista->FieldByName(QStringLiteral("PROGETTO"))->AsString(), QStringLiteral("(senza voce)"));
    EXPECT_EQ(f->frZunPlusVoci->dbeTot->text(), QStringLiteral("1.750,00"));
    QStringList righe;
    TZqClientDataSet *dip = f->Modulo()->xqcCaricoDip;
    for (dip->First(); !dip->Eof(); dip->Next())
      righe << dip->FieldByName(QStringLiteral("DESCRIZIONE"))->AsString() + QStringLiteral(" ") +
                   dip->FieldByName(QStringLiteral("IMPORTO"))->AsString();
    EXPECT_EQ(f->frZunPlusDip->dbeTot->text(), QStringLiteral("1.400,00"))
        << righe.join(QStringLiteral(" | ")).toStdString() << " / "
        << script.Asked().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(f->frZunPlusAmm->dbeTot->text(), QStringLiteral("1.750,00"));
    // March proposes April; the target equal to the month disables the move.
    EXPECT_EQ(f->cbMesiSposta->currentData().toInt(), 4);
    EXPECT_TRUE(f->acTutti->isEnabled());
    f->cbMesiSposta->setCurrentIndex(f->cbMesiSposta->findData(3));
    EXPECT_FALSE(f->acTutti->isEnabled());
    EXPECT_FALSE(f->cbMesiSposta->isEnabled());
    Scegli(f->cbMesi, 12);
    EXPECT_EQ(f->cbMesiSposta->currentData().toInt(), 11);
    Scegli(f->cbMesi, 3);
    EXPECT_EQ(f->cbMesiSposta->currentData().toInt(), 4);
    // "Registrati in storico": no move.
    f->ckRegistrati->click();
    EXPECT_FALSE(f->acTutti->isEnabled());
    f->ckRegistrati->click();

    // Two rows selected, then moved after the question (Yes).
    QItemSelectionModel *sel = f->frZunPlusAcomFabb->Grid()->selectionModel();
    auto *model = f->frZunPlusAcomFabb->Grid()->model();
    lista->Locate(QStringLiteral("IVARMID"), anna);
    const int rigaAnna = lista->RecNo() - 1;
    lista->Locate(QStringLiteral("IVARMID"), carla);
    const int rigaCarla = lista->RecNo() - 1;
    sel->clearSelection();
    sel->select(model->index(rigaAnna, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    sel->select(model->index(rigaCarla, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    f->SpostamentoAmmesso();
    EXPECT_EQ(f->laVar->text(), QStringLiteral("2/3"));
    ASSERT_TRUE(f->acSelezione->isEnabled());
    script.Answer(IDYES);
    f->buSelezionati->click();
    ASSERT_FALSE(script.Asked().isEmpty());
    EXPECT_EQ(script.Asked().last(),
              QStringLiteral("Si conferma lo spostamento delle variazioni selezionate nel mese di Aprile anno 2025 ?"
                             "\r\nATTENZIONE: questa procedura non ha effetto sulle variazione già liquidate."));
    EXPECT_EQ(Mese(anna), QStringLiteral("56/4"));
    EXPECT_EQ(Mese(carla), QStringLiteral("56/4"));
    EXPECT_EQ(Mese(bruno), QStringLiteral("56/3"));
    EXPECT_EQ(lista->RecordCount(), 1);

    // To 2026, where the person has no payroll record: refused with the name, nothing moved.
    f->cbAnniSposta->setCurrentIndex(f->cbAnniSposta->findData(57));
    if (f->cbAnniSposta->currentIndex() >= 0) {
      Exec(QStringLiteral("INSERT INTO TCOT_TIPOCOMP (ICOTID, ICOTUSERCODE, SCOTLDESC, SCOTSDESC, ICOSID, "
                          "ICOTFONDAMENTALE, ICOTCHIUSURA, IANFID, ICNTID, ISCNTID) VALUES (4500103, 3, 'Esperti', "
                          "'Esperti', 4, 3, 0, 57, 1000201, 1000203)"));
      f->cbMesiSposta->setCurrentIndex(f->cbMesiSposta->findData(1));
      const QString nome = lista->FieldByName(QStringLiteral("SANACOGNOMENOME"))->AsString();
      script.Answer(IDOK);
      f->buTutti->click();
      EXPECT_TRUE(script.Asked().last().startsWith(
          QStringLiteral("Impossibile spostare le variazioni.\r\nI seguenti dipendenti non sono attivi nell'anno "
                         "2026:\r\n%1")
              .arg(nome)))
          << script.Asked().last().toStdString();
      EXPECT_EQ(Mese(bruno), QStringLiteral("56/3"));
    }
  });
}

// A variation the forecast cannot compute is named once, after the refresh.
TEST_F(PrevisioneSpesaFinestraTest, AVariationNotComputedIsNamedAfterTheRefresh) {
  TZqMessageScript script;
  ASSERT_TRUE(Start()) << script.Asked().join(QStringLiteral(" | ")).toStdString();
  Variazioni();
  Exec(QStringLiteral("UPDATE TVACR_VARCOMPRIGHE SET FVACRLORDO = 0, FVACRIMPONIBILE = 0 WHERE IVARMID = %1")
           .arg(bruno));
  const QString nome =
      Scalar(QStringLiteral("SELECT TRIM(ANA.SANACOGNOME) || ' ' || TRIM(ANA.SANANOME) FROM "
                            "TACOM_COMPENSI ACOM JOIN TANAPER_PERSONALE ANAPER ON ANAPER.IANAPERID = "
                            "ACOM.IANAPERID JOIN TANACAG ANACAG ON ANACAG.IANACAGID = ANAPER.IANACAGID "
                            "JOIN TANA_ANAGRAFICHE ANA ON ANA.IANAID = ANACAG.IANAID WHERE "
                            "ACOM.IACOMID = %1")
                 .arg(kBruno))
          .toString();
  Apri<TfmZunPlusFabbAcc>("xafAccessori", [&](TfmZunPlusFabbAcc *f) {
    Scegli(f->cbCot, kEsperti);
    const int prima = int(script.Asked().size());
    script.Answer(IDOK);
    Scegli(f->cbMesi, 3);
    ASSERT_EQ(int(script.Asked().size()), prima + 1) << script.Asked().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(script.Asked().last(), QStringLiteral("Non è stato possibile ricalcolare le variazioni dei seguenti "
                                                    "dipendenti, che restano con il lordo precedente:\r\n") +
                                         nome);
  });
}

// "Stampa" of the window: the print computes the forecast of the window's
// month again and shows the same totals (1,750.00 gross, 20 % IRPEF of it
// 350.00, net 1,400.00; an expert's fee bears no charge of the school). A
// month without variations has nothing to print.
TEST_F(PrevisioneSpesaFinestraTest, ThePrintShowsTheForecastOfTheWindowsMonth) {
  TZqMessageScript script;
  ASSERT_TRUE(Start()) << script.Asked().join(QStringLiteral(" | ")).toStdString();
  Variazioni();
  // The layouts as the main program imports them when it connects.
  ASSERT_GT(TdmZqRptFR(nullptr, qqoZqGlobConn)
                .ImportReports(QStringLiteral(PAVENO_BINARY_DIR "/etc/zun/zun_Report.xml"), true),
            0);
  struct Anteprima : TZqRptPresenter {
    QStringList pagine;
    void Preview(const TZqRptMemorySink &doc, int) override {
      for (const TZqRptPage &p : doc.Pages())
        pagine << p.Text();
    }
    bool Print(const QString &, const QString &, bool, const std::function<int(TZqRptPageSink &)> &) override {
      return false;
    }
  } anteprima;
  zqSetRptPresenter(&anteprima);
  Apri<TfmZunPlusFabbAcc>("xafAccessori", [&](TfmZunPlusFabbAcc *f) {
    Scegli(f->cbCot, kEsperti);
    Scegli(f->cbMesi, 3);
    ASSERT_EQ(f->frZunPlusVoci->dbeTot->text(), QStringLiteral("1.750,00"));
    f->buStampa->click();
    ASSERT_EQ(anteprima.pagine.size(), 1) << script.Asked().join(QStringLiteral(" | ")).toStdString();
    const QString testo = anteprima.pagine.first();
    for (const char *riga : {"Mese: Marzo", "Totale lordo\n1.750,00", "Totale netto\n1.400,00",
                             "Totale spesa\n1.750,00", "IRPEF aliq. max\n350,00", "Totale ritenute: 350,00"})
      EXPECT_TRUE(testo.contains(QString::fromUtf8(riga))) << riga << "\n" << testo.toStdString();
    EXPECT_EQ(dmZunPlusReport->PresetSpesa(), QStringLiteral("TZUNFABB"));

    Scegli(f->cbMesi, 5);
    script.Answer(IDOK);
    f->buStampa->click();
    EXPECT_EQ(anteprima.pagine.size(), 1);
    EXPECT_EQ(script.Asked().last(), QStringLiteral("Niente da stampare!"));
  });
  zqSetRptPresenter(nullptr);
}

TEST_F(PrevisioneSpesaFinestraTest, FundamentalPayMovesOnlyItsGroupTypes) {
  TZqMessageScript script;
  ASSERT_TRUE(Start()) << script.Asked().join(QStringLiteral(" | ")).toStdString();
  SvuotaRegistro();
  Apri<TfmZunPlusFabbFond>("xafFabbFond", [&](TfmZunPlusFabbFond *f) {
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Previsione/Riepilogo spesa per \"Compensi Fondamentali\""));
    EXPECT_FALSE(f->ckRegistrati->isVisible());
    EXPECT_FALSE(f->cbProgetti->isEnabled());
    EXPECT_EQ(f->frZunPlusVoci->laTot->text(), QStringLiteral("Totale lordo (compresa riduz. TFR)"));
    EXPECT_EQ(f->frZunPlusAcomFabb->Grid()->ColumnOfField(QStringLiteral("SVPROCOD")), -1);
  });
}

} // namespace

} // namespace previsione_spesa_finestra_test
