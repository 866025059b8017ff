// The F24 windows: the management window opened from vub's menu as the office
// opens it, a form made there through the real dialogs, the sent status and
// its transitions, deleting, the header dialog's checks, the folder parameter
// and the print of a form read back with pdftotext.
#include "AppTest.h"
#include "LiquidazioneMese.h"
#include "MevCExcept.h"
#include "MevFVersaPar.h"
#include "VubInProcesso.h"
#include "ZqAttItem.h"
#include "ZqCodiceFiscale.h"
#include "ZqDBCtrls.h"
#include "ZqDBGrid.h"
#include "ZqDataSet.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZunF24RStato.h"
#include "ZunF24ScegliOrigine.h"
#include "zunCSrpc.h"
#include "zunF24EPTesta.h"
#include "zunF24FileTele.h"
#include "zunF24Param.h"
#include "zunF24RFileTele.h"
#include "zunF24Stampa.h"
#include "zunF24Testa.h"
#include "zunF24WizVersa.h"
#include "zunFCUWiz.h"
#include "zunFF24ImpostaStato.h"
#include "zunFPlusMain.h"
#include "zunFPlusVersaSel.h"
#include "zunMConnessione.h"
#include "zunMParams.h"
#include "zunMPlusAtt.h"
#include "zunMPlusF24.h"
#include "zunMPlusF24EP.h"
#include "zunUPlusMainBlock.h"

#include "ZqDateEdit.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <ostream>
#include <tuple>

#include "QStringPrinter.h"

namespace f24_window_test {

namespace {

// March's FIS registered by the pay module and settled as vub settles it: a
// tenured teacher paid 1,000.00 and a supply teacher 500.00, both at 43 %.
//   IRAP 85.00 + 42.50 = 127.50; INPS 1.61 % of 500.00 = 8.05 on the school;
//   pension 88.00 + 44.00 and 242.00 + 121.00; Fondo credito 3.50 + 1.75 = 5.25;
//   IRPEF (1,000.00 - 91.50) x 43 % = 390.66 and (500.00 - 45.75) x 43 % = 195.33.
// 1,221.79 settled in all.
void Liquidazione() {
  using namespace registro;
  SedeBologna();
  SvuotaRegistro();
  FisDiMarzo(1000001, 1, "1000");
  FisDiMarzo(1000002, 8, "500");
  Registro::Paga(kFis, 3, QDate(2025, 3, 27));
  Liquida(kFis, 3);
}

// Answers each modal dialog as it comes, by what the handler does with it.
class Pilota : public QObject {
public:
  explicit Pilota(std::function<void(QWidget *)> handler) : m_handler(std::move(handler)) {
    connect(&m_timer, &QTimer::timeout, this, [this] {
      QWidget *w = QApplication::activeModalWidget();
      if (!w || w == m_last)
        return;
      m_last = w;
      titoli << w->windowTitle();
      try {
        m_handler(w);
      } catch (const std::exception &e) {
        ADD_FAILURE() << w->windowTitle().toStdString() << ": " << e.what();
      }
    });
    m_timer.start(20);
  }
  QStringList titoli;

private:
  std::function<void(QWidget *)> m_handler;
  QTimer m_timer;
  QPointer<QWidget> m_last;
};

// Pages by fixed slots, as the layouts give them in the program.
template <class Base> class ConSlot : public Base {
public:
  int RigheSezione(int) override { return 2; }
};

class F24WindowTest : public AppRootTest {
protected:
  void TearDown() override {
    TzunPlusMainBlock::FreeModules();
    TfmzunPlusMain::SetArguments({});
    TdmZunPlusF24::SetOggi(QDate());
    TfmzunF24ImpostaStato::Risposta = nullptr;
    ModoF24EP = false;
    AppRootTest::TearDown();
  }
  bool Start() { return paveno::test::AvviaVub(Db()); }
  static QList<TfmZunF4FileTele *> Finestre() {
    QList<TfmZunF4FileTele *> out;
    for (QWidget *w : fmzunPlusMain->ChildWindows())
      if (auto *f = qobject_cast<TfmZunF4FileTele *>(w))
        out << f;
    return out;
  }
};

TEST_F(F24WindowTest, TheOfficeMakesExportsPrintsAndSendsAFormInVub) {
  TZqMessageScript script;
  ASSERT_TRUE(Start()) << script.Asked().join(QStringLiteral(" | ")).toStdString();
  // The installation's layouts, the F24 program's folder; the school pays
  // with the F24.
  const QDir layout(QStringLiteral(PAVENO_BINARY_DIR "/etc/zun/F24"));
  QDir().mkpath(Etc() + QStringLiteral("/F24"));
  for (const QString &f : layout.entryList({QStringLiteral("*.XML")}, QDir::Files))
    ASSERT_TRUE(QFile::copy(layout.filePath(f), Etc() + QStringLiteral("/F24/") + f));
  const QString cartella = Root() + QStringLiteral("/F24Temp");
  QDir().mkpath(cartella);
  Exec(QStringLiteral("UPDATE TPACO_PARCOMPENSI SET IPACOF24EP = 0, SPACOF24DIR = '%1' WHERE IANFID = 56")
           .arg(cartella));
  dmZunParams->LoadAnno(56);
  Liquidazione();
  // The school pays INPS in whole euros ("Arrotondamento INPS").
  Exec(QStringLiteral("UPDATE TPACO_PARCOMPENSI SET LPACOARRINPSIMP = 1 WHERE IANFID = 56"));
  TdmZunPlusF24::SetOggi(QDate(2025, 4, 16));
  // The withholding was paid by an order of the accounting product.
  Exec(QStringLiteral("INSERT INTO TMOV_MOVIMENTI (IMOVID, IDWGID, IMOVESERCIZIOFIN, IMOVTIPO, IMOVSTATO, "
                      "DMOVDATAEMISSIONE, SMOVDESCL, FMOVIMPPAGATO) VALUES (6000001, 1000000, 2025, 4, 4, "
                      "'2025-04-10', 'Ritenute di marzo', 1221.79)"));
  Exec(QStringLiteral("UPDATE TLIQR_LIQUIDRIT SET IMOVID_IMP = 6000001"));

  // Both windows open, one per kind; choosing a command again keeps one each.
  dmZunPlusAtt->FindItem(QStringLiteral("axfF24EP"))->Choose();
  dmZunPlusAtt->FindItem(QStringLiteral("axfF24"))->Choose();
  dmZunPlusAtt->FindItem(QStringLiteral("axfF24"))->Choose();
  ASSERT_EQ(Finestre().size(), 2) << script.Asked().join(QStringLiteral(" | ")).toStdString();
  TfmZunF4FileTele *ep = Finestre().value(0)->Tipo() == 1 ? Finestre().value(0) : Finestre().value(1);
  TfmZunF4FileTele *f24 = Finestre().value(0)->Tipo() == 0 ? Finestre().value(0) : Finestre().value(1);
  EXPECT_EQ(ep->windowTitle(), QStringLiteral("Modelli F24 EP"));
  EXPECT_EQ(f24->windowTitle(), QStringLiteral("Modelli F24"));
  // Only the school's kind makes new forms.
  EXPECT_FALSE(ep->Elenco()->acNuovo->isEnabled());
  EXPECT_TRUE(f24->Elenco()->acNuovo->isEnabled());
  EXPECT_FALSE(f24->Elenco()->acEsporta->isEnabled());

  // "Nuovo F24" through the dialogs: from the payment orders (the advised
  // choice), the order ticked, every line it pays, the header filled in.
  const QString cf =
      QStringLiteral("RSSMRA70A41A944") + CarattereControlloCodiceFiscale(QStringLiteral("RSSMRA70A41A944"));
  Pilota pilota([cf](QWidget *w) {
    if (auto *wiz = qobject_cast<TfmZunFCUWiz *>(w))
      for (int i = 0; i < wiz->liElenco->topLevelItemCount(); ++i)
        wiz->liElenco->topLevelItem(i)->setCheckState(0, Qt::Checked);
    if (auto *testa = qobject_cast<TfmZunF24Testa *>(w)) {
      TZqClientDataSet *t = testa->dsTesta->DataSet();
      auto set = [t](const char *f, const QVariant &v) { t->FieldByName(QString::fromLatin1(f))->SetValue(v); };
      set("SF24TIBAN", QStringLiteral("IT60X0542811101000000123456"));
      set("SF24FIRMACF", cf);
      set("SF24FIRMACOGNOME", QStringLiteral("ROSSI"));
      set("SF24FIRMANOME", QStringLiteral("MARIA"));
      set("DF24FIRMANASCITA", QDate(1970, 1, 1));
      set("SF24FIRMASESSO", QStringLiteral("F"));
      set("SF24FIRMARESIND", QStringLiteral("VIA ROMA 1"));
      set("SF24FIRMAEMAIL", QStringLiteral("DS@SCUOLA.IT"));
      TfmZunF24Testa::ScegliLuogo = [](bool, int) { return 1; };
      // Bologna has several post codes: the office picks the address's.
      TfmZunF24Testa::ScegliCap = [](const QStringList &, const QString &) { return QStringLiteral("40126"); };
      testa->CercaNascita();
      testa->CercaResidenza();
      TfmZunF24Testa::ScegliLuogo = nullptr;
      TfmZunF24Testa::ScegliCap = nullptr;
      testa->Controlla();
    }
    QMetaObject::invokeMethod(
        w,
        [w] {
          if (auto *dlg = qobject_cast<TfmZqOkCancDlg *>(w))
            dlg->OkButton()->click();
        },
        Qt::QueuedConnection);
  });
  f24->Elenco()->acNuovo->trigger();
  EXPECT_EQ(pilota.titoli, (QStringList{"Acquisizione da", "Selezione mandati", "Selezione versamenti", "F24"}));
  EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(QStringLiteral(" | ")).toStdString();
  TZqQueryCollection *elenco = f24->Elenco()->MainDataSet();
  ASSERT_EQ(elenco->RecordCount(), 1);
  const int id = elenco->FieldByName(QStringLiteral("IF24TID"))->AsInteger();
  const QString titolo = QStringLiteral("F24_2025_04_%1").arg(id - 1000000, 2, 10, QLatin1Char('0'));
  EXPECT_EQ(elenco->FieldByName(QStringLiteral("SF24TITOLO"))->AsString(), titolo);
  EXPECT_EQ(f24->Elenco()->frStato->lbOrigine->text(), QStringLiteral("(da mandato)"));
  EXPECT_TRUE(f24->Elenco()->acEsporta->isEnabled());
  EXPECT_TRUE(f24->Elenco()->acIntestazione->isEnabled());
  // The rows of the form, by section, under the list.
  TZqClientDataSet *righe = f24->Modulo()->F24Righe();
  QStringList viste;
  for (righe->First(); !righe->Eof(); righe->Next())
    viste << righe->FieldByName(QStringLiteral("DESCRIZIONE"))->AsString() + QStringLiteral(" = ") +
                 righe->FieldByName(QStringLiteral("IMPORTO"))->AsCurrency().toString();
  // IRPEF 390.66 + 195.33; INPS 8.05 in whole euros as the form pays it;
  // IRAP 85.00 + 42.50; pension 88.00 + 44.00 + 242.00 + 121.00; Fondo
  // credito 3.50 + 1.75.
  EXPECT_EQ(viste, (QStringList{"ERARIO: Tributo=1001; 3-2025 = 585.99",
                                "INPS: Sede=1300; Causale=DM10; Matricola=3799915873; periodo= 03-2025 = 8.00",
                                "REGIONI: Tributo=3858; Regione=06; 3-2025 = 127.50",
                                "ALTRI ENTI: Ente=0003; Causale=P101; Provincia=BO; da 03-2025 a 03-2025 = 495.00",
                                "ALTRI ENTI: Ente=0003; Causale=P909; Provincia=BO; da 03-2025 a 03-2025 = 5.25"}));
  // The grid shows the rows by description and amount, never the form's inner fields.
  QApplication::processEvents();
  QStringList colonne;
  for (int v = 0; v < f24->Righe()->model()->columnCount(); ++v)
    colonne << f24->Righe()
                   ->model()
                   ->headerData(f24->Righe()->horizontalHeader()->logicalIndex(v), Qt::Horizontal)
                   .toString();
  EXPECT_EQ(colonne, (QStringList{"Descrizione", "Importo"}));
  const int descrizione = f24->Righe()->ColumnOfField(QStringLiteral("DESCRIZIONE"));
  EXPECT_GE(f24->Righe()->columnWidth(descrizione),
            80 * f24->Righe()->fontMetrics().horizontalAdvance(QLatin1Char('0')))
      << descrizione;

  // "Esporta": the file in the F24 program's folder, the form exported.
  f24->Elenco()->acEsporta->trigger();
  QFile file(cartella + QLatin1Char('/') + titolo + QStringLiteral(".T24"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << script.Asked().join(QStringLiteral(" | ")).toStdString();
  const QList<QByteArray> linee = file.readAll().split('\n');
  ASSERT_EQ(linee.size(), 5); // A, M, one V, Z and the end of the last line
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(linee[i].at(0), "AMVZ"[i]) << i;
  EXPECT_EQ(elenco->FieldByName(QStringLiteral("IF24TSTATO"))->AsInteger(), 1);
  EXPECT_FALSE(f24->Elenco()->acEsporta->isEnabled());
  EXPECT_FALSE(f24->Elenco()->acIntestazione->isEnabled());

  // The print of the form: header, rows of page 1 by section, totals. INPS
  // in whole euros as the form pays it.
  TdmZunPlusF24 stampa;
  const QString pdf = Root() + QStringLiteral("/f24.pdf");
  TF24Stampa::ScriviPdf(&stampa, id, pdf);
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  ASSERT_TRUE(p.waitForFinished(30000));
  const QString testo =
      QString::fromUtf8(p.readAllStandardOutput()).replace(QChar(0xFB01), QStringLiteral("fi")).simplified();
  for (const QString &atteso :
       {QStringLiteral("Modello F24 - ") + titolo, QStringLiteral("ROSSI MARIA - Codice fiscale ") + cf,
        QStringLiteral("Pagina 1"), QStringLiteral("1 1001 3 2025 585,99"),
        QStringLiteral("1 1300 DM10 3799915873 03/2025 8,00"), QStringLiteral("1 3858 Regione 06 3 2025 127,50"),
        QStringLiteral("1 0003 P101 BO 03/2025 - 03/2025 495,00"),
        QStringLiteral("2 0003 P909 BO 03/2025 - 03/2025 5,25"), QStringLiteral("Totale a debito: 1.221,74")})
    EXPECT_TRUE(testo.contains(atteso)) << atteso.toStdString() << "\n" << testo.toStdString();
  EXPECT_FALSE(testo.contains(QStringLiteral("Pagina 2")));

  // Sent: the form is closed to changes; a sent form cannot be deleted.
  TfmzunF24ImpostaStato::Risposta = [](TfmzunF24ImpostaStato &d) {
    EXPECT_TRUE(d.ckEsportato->isChecked());
    d.edData->setDate(QDate(2025, 4, 20));
    return true;
  };
  f24->Elenco()->acImpostaInvio->trigger();
  EXPECT_EQ(Scalar(QStringLiteral("SELECT IF24TSTATO || ' ' || DF24TINVIO FROM TF24T_TESTAF24")).toString(),
            QStringLiteral("2 2025-04-20"));
  EXPECT_FALSE(f24->Elenco()->acAggVersamenti->isEnabled());
  EXPECT_FALSE(f24->Elenco()->Action(QStringLiteral("acDelete"))->isEnabled());
}

// The path the office takes without the accounting product's orders: March's
// pay settled from the settlement dialog of "Nuovo F24", its payment lines on
// a new form, the header, the file, the print and the sending.
TEST_F(F24WindowTest, AFormFromTheSettlementOfTheMonthInVub) {
  TZqMessageScript script;
  ASSERT_TRUE(Start()) << script.Asked().join(QStringLiteral(" | ")).toStdString();
  const QDir layout(QStringLiteral(PAVENO_BINARY_DIR "/etc/zun/F24"));
  QDir().mkpath(Etc() + QStringLiteral("/F24"));
  for (const QString &f : layout.entryList({QStringLiteral("*.XML")}, QDir::Files))
    ASSERT_TRUE(QFile::copy(layout.filePath(f), Etc() + QStringLiteral("/F24/") + f));
  const QString cartella = Root() + QStringLiteral("/F24Temp");
  QDir().mkpath(cartella);
  Exec(QStringLiteral("UPDATE TPACO_PARCOMPENSI SET IPACOF24EP = 0, IPACOVERSPAG = 0, SPACOF24DIR = '%1' WHERE "
                      "IANFID = 56")
           .arg(cartella));
  dmZunParams->LoadAnno(56);
  // The main seat in Bologna (region 06). March's FIS registered as the
  // payslip run registers it: a tenured teacher paid 1,000.00 and a supply
  // teacher paid 500.00, both at the highest IRPEF rate of 43 %.
  //   Teacher: pension 8.80 % = 88.00 (school 24.20 % = 242.00), Fondo credito
  //   0.35 % = 3.50, IRAP 8.50 % = 85.00, IRPEF (1,000.00 - 91.50) x 43 % = 390.66.
  //   Supply teacher: pension 44.00 (school 121.00), Fondo credito 1.75, IRAP
  //   42.50, INPS 1.61 % = 8.05 on the school, IRPEF (500.00 - 45.75) x 43 % = 195.33.
  Exec(QStringLiteral("UPDATE TSED_SEDI SET ISRPCID = 1, SSEDCAP = '40126', SSEDINDINDIRIZZO = 'Via dei Tigli 14' "
                      "WHERE LDWGSEDMAIN = 1"));
  registro::SvuotaRegistro();
  {
    registro::Registro reg;
    registro::Persona(1000001, 1, 43);
    registro::Persona(1000002, 8, 43);
    registro::Variazione(1000001, registro::kFis, 3, {{1, "1000"}});
    registro::Variazione(1000002, registro::kFis, 3, {{1, "500"}});
    reg.Accessori(1000001, registro::kFis, 3);
    reg.Accessori(1000002, registro::kFis, 3);
    registro::Registro::Paga(registro::kFis, 3, QDate(2025, 3, 27));
  }
  TdmZunPlusF24::SetOggi(QDate(2025, 4, 16));

  dmZunPlusAtt->FindItem(QStringLiteral("axfF24"))->Choose();
  ASSERT_EQ(Finestre().size(), 1);
  TfmZunF4FileTele *f24 = Finestre().value(0);
  const QString cf =
      QStringLiteral("RSSMRA70A41A944") + CarattereControlloCodiceFiscale(QStringLiteral("RSSMRA70A41A944"));
  Pilota pilota([cf](QWidget *w) {
    if (auto *origine = qobject_cast<TfmZunF24ScegliOrigine *>(w))
      origine->rbLiquidazioni->setChecked(true);
    if (auto *testa = qobject_cast<TfmZunF24Testa *>(w)) {
      TZqClientDataSet *t = testa->dsTesta->DataSet();
      auto set = [t](const char *f, const QVariant &v) { t->FieldByName(QString::fromLatin1(f))->SetValue(v); };
      set("SF24TIBAN", QStringLiteral("IT60X0542811101000000123456"));
      set("SF24FIRMACF", cf);
      set("SF24FIRMACOGNOME", QStringLiteral("ROSSI"));
      set("SF24FIRMANOME", QStringLiteral("MARIA"));
      set("DF24FIRMANASCITA", QDate(1970, 1, 1));
      set("SF24FIRMASESSO", QStringLiteral("F"));
      set("SF24FIRMARESIND", QStringLiteral("VIA ROMA 1"));
      set("SF24FIRMAEMAIL", QStringLiteral("DS@SCUOLA.IT"));
      TfmZunF24Testa::ScegliLuogo = [](bool, int) { return 1; };
      // Bologna has several post codes: the office picks the address's.
      TfmZunF24Testa::ScegliCap = [](const QStringList &, const QString &) { return QStringLiteral("40126"); };
      testa->CercaNascita();
      testa->CercaResidenza();
      TfmZunF24Testa::ScegliLuogo = nullptr;
      TfmZunF24Testa::ScegliCap = nullptr;
    }
    QMetaObject::invokeMethod(
        w,
        [w] {
          if (auto *dlg = qobject_cast<TfmZqOkCancDlg *>(w))
            dlg->OkButton()->click();
          if (auto *par = qobject_cast<TfmMevVersaPar *>(w))
            par->btOk->click();
        },
        Qt::QueuedConnection);
  });
  f24->Elenco()->acNuovo->trigger();
  // The settlement of March is computed from the dialog; every payment line
  // comes ticked. The settlement dialog comes to the front again once the
  // parameters are answered.
  QStringList titoli = pilota.titoli;
  titoli.removeDuplicates();
  EXPECT_EQ(titoli, (QStringList{"Acquisizione da", "Seleziona liquidazioni", "Scelta parametri",
                                 "Selezione versamenti", "F24"}));
  EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(QStringLiteral(" | ")).toStdString();
  TZqQueryCollection *elenco = f24->Elenco()->MainDataSet();
  ASSERT_EQ(elenco->RecordCount(), 1);
  const int id = elenco->FieldByName(QStringLiteral("IF24TID"))->AsInteger();
  const QString titolo = QStringLiteral("F24_2025_04_%1").arg(id - 1000000, 2, 10, QLatin1Char('0'));
  EXPECT_EQ(elenco->FieldByName(QStringLiteral("SF24TITOLO"))->AsString(), titolo);
  EXPECT_EQ(f24->Elenco()->frStato->lbOrigine->text(), QStringLiteral("(da liquidazione)"));
  // Every line of the settlement is on the form now, and so kept off others.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TLIQV_LIQUIDVERS V WHERE NOT EXISTS (SELECT 1 FROM "
                                  "TF24RLIQV X WHERE X.ILIQVID = V.ILIQVID)"))
                .toInt(),
            0);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TF24RLIQV")).toInt(), 6);
  // Income tax 390.66 + 195.33 = 585.99; INPS 8.05 as settled (the school
  // leaves "Arrotondamento INPS" unticked: no rounding to the euro); IRAP
  // 85.00 + 42.50 = 127.50; pension (P101) 88.00 + 44.00 + 242.00 + 121.00 =
  // 495.00 on one row, credit fund (P909) 5.25.
  TZqClientDataSet *righe = f24->Modulo()->F24Righe();
  QStringList importi;
  for (righe->First(); !righe->Eof(); righe->Next())
    importi << righe->FieldByName(QStringLiteral("IF24RSEZIONEF24"))->AsString() + QLatin1Char(' ') +
                   righe->FieldByName(QStringLiteral("IMPORTO"))->AsCurrency().toString();
  importi.sort();
  EXPECT_EQ(importi, (QStringList{"1 585.99", "2 8.05", "3 127.50", "6 495.00", "6 5.25"}));

  f24->Elenco()->acEsporta->trigger();
  QFile file(cartella + QLatin1Char('/') + titolo + QStringLiteral(".T24"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << script.Asked().join(QStringLiteral(" | ")).toStdString();
  const QByteArray testoFile = file.readAll();
  const QList<QByteArray> linee = testoFile.split('\n');
  ASSERT_EQ(linee.size(), 5);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(linee[i].at(0), "AMVZ"[i]) << i;
    EXPECT_EQ(linee[i].size(), 1899) << i; // 1,900 with the LF
  }
  EXPECT_EQ(Scalar(QStringLiteral("SELECT BF24TFILE FROM TF24T_TESTAF24")).toByteArray(), testoFile);
  EXPECT_EQ(elenco->FieldByName(QStringLiteral("IF24TSTATO"))->AsInteger(), 1);
  EXPECT_TRUE(QDir(cartella).entryList(QDir::Files) == QStringList{titolo + QStringLiteral(".T24")});
  // What the form holds, at its place in the records: the school, its fiscal
  // domicile and the signatory typed in the header dialog; the pension rows
  // with their reason and province. 585.99 + 8.05 (INPS to the cent) +
  // 127.50 + 495.00 + 5.25 = 1,221.79 owed.
  const QString a = QString::fromLatin1(linee[0]), m = QString::fromLatin1(linee[1]), v = QString::fromLatin1(linee[2]),
                z = QString::fromLatin1(linee[3]);
  const QString scuola = QStringLiteral("Istituto Comprensivo Statale \"Colle dei Tigli\"");
  auto pad = [](const QString &t, int n) { return t.leftJustified(n, QLatin1Char(' '), true); };
  struct Campo {
    const QString *record;
    const char *nome;
    int pos, len;
    QString atteso;
  };
  const Campo campi[] = {
      {&a, "A supply code", 16, 5, QStringLiteral("F24A0")},
      {&a, "A supplier type", 21, 2, QStringLiteral("14")},
      {&a, "A supplier's fiscal code", 23, 16, pad(QStringLiteral("91200450376"), 16)},
      {&a, "A supplier's name", 216, 60, pad(scuola, 60)},
      {&a, "A fiscal domicile: municipality", 358, 40, pad(QStringLiteral("Bologna"), 40)},
      {&a, "A fiscal domicile: province", 398, 2, QStringLiteral("BO")},
      {&a, "A fiscal domicile: address", 400, 35, pad(QStringLiteral("Via dei Tigli 14"), 35)},
      {&a, "A fiscal domicile: post code", 435, 5, QStringLiteral("40126")},
      {&a, "A e-mail", 467, 55, pad(QStringLiteral("DS@SCUOLA.IT"), 55)},
      {&a, "A sending 1 of 1", 522, 6, QStringLiteral("001001")},
      {&a, "A acceptance flag", 628, 1, QStringLiteral("1")},
      {&m, "M payer's fiscal code", 2, 16, pad(QStringLiteral("91200450376"), 16)},
      {&m, "M fixed E", 91, 1, QStringLiteral("E")},
      {&m, "M tax year not the calendar year", 92, 1, QStringLiteral("0")},
      {&m, "M signatory: fiscal code", 94, 16, cf},
      {&m, "M signatory: surname", 111, 24, pad(QStringLiteral("ROSSI"), 24)},
      {&m, "M signatory: name", 135, 20, pad(QStringLiteral("MARIA"), 20)},
      {&m, "M signatory: sex", 155, 1, QStringLiteral("F")},
      {&m, "M signatory: date of birth", 156, 8, QStringLiteral("01011970")},
      {&m, "M signatory: place of birth", 164, 42, pad(QStringLiteral("Bologna"), 40) + QStringLiteral("BO")},
      {&m, "M signatory: municipality and province", 206, 42,
       pad(QStringLiteral("Bologna"), 40) + QStringLiteral("BO")},
      {&m, "M signatory: post code", 248, 5, QStringLiteral("40126")},
      {&m, "M signatory: address", 253, 35, pad(QStringLiteral("VIA ROMA 1"), 35)},
      {&m, "M fiscal domicile: municipality and province", 288, 42,
       pad(QStringLiteral("Bologna"), 40) + QStringLiteral("BO")},
      {&m, "M fiscal domicile: post code", 330, 5, QStringLiteral("40126")},
      {&m, "M fiscal domicile: address", 335, 35, pad(QStringLiteral("Via dei Tigli 14"), 35)},
      {&m, "M name of the payer", 518, 55, pad(scuola, 55)},
      {&m, "M account holder: type and fiscal code", 1768, 13, QStringLiteral("1491200450376")},
      {&m, "M IBAN", 1781, 27, QStringLiteral("IT60X0542811101000000123456")},
      {&m, "M e-mail", 1809, 60, pad(QStringLiteral("DS@SCUOLA.IT"), 60)},
      {&m, "M currency and balance", 1869, 19, QStringLiteral("EURO") + pad(QStringLiteral("1.221,79"), 15)},
      {&m, "M payment date", 1888, 10, QStringLiteral("16-04-2025")},
      {&v, "V other bodies: body code", 1573, 4, QStringLiteral("0003")},
      {&v, "V other bodies: totals", 1697, 46, QStringLiteral("000000000050025000000000000000P000000000050025")},
      {&v, "V balance of the form", 1793, 15, QStringLiteral("000000000122179")},
      {&v, "V payment date", 1808, 8, QStringLiteral("16042025")},
      {&z, "Z number of V and M", 16, 18, QStringLiteral("000000001000000001")},
  };
  for (const Campo &c : campi)
    EXPECT_EQ(c.record->mid(c.pos - 1, c.len), c.atteso) << c.nome;
  // The two rows of other bodies, in either slot: pension 495.00 and credit
  // fund 5.25, each with the province as office code, its reason and March.
  QStringList altriEnti{v.mid(1576, 60), v.mid(1636, 60)};
  altriEnti.sort();
  EXPECT_EQ(altriEnti, (QStringList{"BO   P101000000000032025032025000000000049500000000000000000",
                                    "BO   P909000000000032025032025000000000000525000000000000000"}));

  // Printed: INPS to the cent.
  TdmZunPlusF24 stampa;
  const QString pdf = Root() + QStringLiteral("/f24.pdf");
  TF24Stampa::ScriviPdf(&stampa, id, pdf);
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  ASSERT_TRUE(p.waitForFinished(30000));
  const QString testo = QString::fromUtf8(p.readAllStandardOutput()).simplified();
  for (const QString &atteso :
       {QStringLiteral("Modello F24 - ") + titolo, QStringLiteral("585,99"), QStringLiteral("8,05"),
        QStringLiteral("127,50"), QStringLiteral("495,00"), QStringLiteral("Totale a debito: 1.221,79")})
    EXPECT_TRUE(testo.contains(atteso)) << atteso.toStdString() << "\n" << testo.toStdString();

  TfmzunF24ImpostaStato::Risposta = [](TfmzunF24ImpostaStato &d) {
    d.edData->setDate(QDate(2025, 4, 20));
    return true;
  };
  f24->Elenco()->acImpostaInvio->trigger();
  EXPECT_EQ(Scalar(QStringLiteral("SELECT IF24TSTATO || ' ' || DF24TINVIO FROM TF24T_TESTAF24")).toString(),
            QStringLiteral("2 2025-04-20"));
}

class F24DialogTest : public AppDemoYearTest {
protected:
  void SetUp() override {
    AppDemoYearTest::SetUp();
    if (HasFatalFailure())
      return;
    ModoF24EP = false;
  }
  void TearDown() override {
    TfmzunF24ImpostaStato::Risposta = nullptr;
    TfmZunF24Testa::ScegliLuogo = nullptr;
    TfmZunF24Testa::ScegliCap = nullptr;
    AppDemoYearTest::TearDown();
  }
  static void Testa(int id, int stato, int ep = 1, const char *invio = "NULL") {
    Exec(QStringLiteral("INSERT INTO TF24T_TESTAF24 (IF24TID, IDWGID, SF24TITOLO, DF24TVERSAMENTO, IF24TSTATO, "
                        "IF24TEP, DF24TINVIO, SF24TIBAN) VALUES (%1, 1000000, 'F24EP_%1', '2025-04-16', %2, %3, %4, "
                        "'IT92K0100003245000000001777')")
             .arg(id)
             .arg(stato)
             .arg(ep)
             .arg(QString::fromLatin1(invio)));
  }
  static QString Stato(int id) {
    return Scalar(QStringLiteral("SELECT IF24TSTATO || ' ' || COALESCE(CAST(DF24TINVIO AS VARCHAR(10)), '-') FROM "
                                 "TF24T_TESTAF24 WHERE IF24TID = %1")
                      .arg(id))
        .toString();
  }
};

TEST_F(F24DialogTest, TheSentStatusMovesBothWays) {
  Testa(1000001, 0);
  TfmZunF4FileTele w;
  w.SetTipo(1);
  TfrZunF24FileTele *f = w.Elenco();
  struct Case {
    bool esportato, conData;
    const char *atteso;
  };
  // Sent with a date, exported without one, then unticked: changeable again.
  const Case cases[] = {
      {true, true, "2 2025-05-02"}, {true, false, "1 -"}, {false, true, "0 -"}, {true, true, "2 2025-05-02"}};
  for (const Case &c : cases) {
    TfmzunF24ImpostaStato::Risposta = [&c](TfmzunF24ImpostaStato &d) {
      d.ckEsportato->setChecked(c.esportato);
      d.ckData->setChecked(c.conData);
      d.edData->setDate(QDate(2025, 5, 2));
      return true;
    };
    f->acImpostaInvio->trigger();
    EXPECT_EQ(Stato(1000001), QString::fromLatin1(c.atteso));
  }
  // Cancel changes nothing; the dialog opens ticked with the stored date.
  TfmzunF24ImpostaStato::Risposta = [](TfmzunF24ImpostaStato &d) {
    EXPECT_TRUE(d.ckEsportato->isChecked());
    EXPECT_EQ(d.Data(), QDate(2025, 5, 2));
    return false;
  };
  f->acImpostaInvio->trigger();
  EXPECT_EQ(Stato(1000001), QStringLiteral("2 2025-05-02"));
}

TEST_F(F24DialogTest, DeletingAskedByStatusTakesRowsAndLinksAlong) {
  Testa(1000001, 1);
  Exec(QStringLiteral("INSERT INTO TF24R_RIGHEF24 (IF24RID, IF24TID, IF24RSEZIONEF24, FF24RDEBITO) VALUES (1000001, "
                      "1000001, 1, 10)"));
  Exec(QStringLiteral("INSERT INTO TF24RMOV (IF24RMOVID, IF24RID, IMOVID) VALUES (1000001, 1000001, 7)"));
  Testa(1000002, 2, 1, "'2025-04-20'");
  TfmZunF4FileTele w;
  w.SetTipo(1);
  TfrZunF24FileTele *f = w.Elenco();
  TZqQueryCollection *l = f->MainDataSet();
  ASSERT_TRUE(l->Locate(QStringLiteral("IF24TID"), 1000002));
  EXPECT_FALSE(f->Action(QStringLiteral("acDelete"))->isEnabled());
  ASSERT_TRUE(l->Locate(QStringLiteral("IF24TID"), 1000001));
  ASSERT_TRUE(f->Action(QStringLiteral("acDelete"))->isEnabled());
  TZqMessageScript script;
  script.Answer(IDNO).Answer(IDYES);
  f->Action(QStringLiteral("acDelete"))->trigger();
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TF24T_TESTAF24")).toInt(), 2);
  f->Action(QStringLiteral("acDelete"))->trigger();
  EXPECT_EQ(script.Asked(), (QStringList{"ATTENZIONE: i dati per il modello \"F24 on line\" sono già stati creati. Si "
                                         "conferma la cancellazione ?",
                                         "ATTENZIONE: i dati per il modello \"F24 on line\" sono già stati creati. Si "
                                         "conferma la cancellazione ?"}));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TF24T_TESTAF24")).toInt(), 1);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TF24R_RIGHEF24")).toInt(), 0);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TF24RMOV")).toInt(), 0);
}

TEST_F(F24DialogTest, OriginTexts) {
  EXPECT_EQ(TfrZunF24Stato::TestoOrigine(1, 1, 0), QStringLiteral("(da mandato,da liquidazione)"));
  EXPECT_EQ(TfrZunF24Stato::TestoOrigine(0, 1, 0), QStringLiteral("(da liquidazione)"));
  EXPECT_EQ(TfrZunF24Stato::TestoOrigine(1, 0, 1), QStringLiteral("(da versamento IVA)"));
  EXPECT_EQ(TfrZunF24Stato::TestoOrigine(0, 0, 0), QStringLiteral("()"));
}

TEST_F(F24DialogTest, TheHeaderDialogRefusesMissingFieldsBadIbanAndFiscalCode) {
  Testa(1000001, 0, 0);
  TdmZunPlusF24 m;
  m.SetIdModello(1000001);
  m.ApriTesta();
  TZqClientDataSet *t = m.F24Testa();
  TfmZunF24Testa dlg(t, 1);
  auto set = [t](const char *f, const QVariant &v) { t->FieldByName(QString::fromLatin1(f))->SetValue(v); };
  auto prova = [&]() -> QString {
    try {
      t->Post();
      return QString();
    } catch (const EMevWarning &e) {
      return e.message();
    }
  };
  EXPECT_EQ(prova(), QStringLiteral("Campo obbligatorio mancante: Codice fiscale"));
  t->Edit();
  const QString base = QStringLiteral("RSSMRA70A01A944");
  const QChar giusta = CarattereControlloCodiceFiscale(base);
  const QString sbagliato = base + (giusta == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A'));
  set("SF24FIRMACF", sbagliato);
  set("SF24FIRMACOGNOME", QStringLiteral("ROSSI"));
  set("SF24FIRMANOME", QStringLiteral("MARIO"));
  set("DF24FIRMANASCITA", QDate(1970, 1, 1));
  set("SF24FIRMASESSO", QStringLiteral("M"));
  // The places come from the registry: Imola has one post code, which fills
  // the field; Bologna has several (40121 to 40141), offered to choose from.
  int luogo = 2;
  TfmZunF24Testa::ScegliLuogo = [&luogo](bool, int) { return luogo; };
  QStringList offerti;
  TfmZunF24Testa::ScegliCap = [&offerti](const QStringList &caps, const QString &) {
    offerti = caps;
    return QStringLiteral("40126");
  };
  dlg.CercaResidenza();
  EXPECT_EQ(t->FieldByName(QStringLiteral("SF24FIRMARESCAP"))->AsString(), QStringLiteral("40026"));
  EXPECT_TRUE(offerti.isEmpty());
  luogo = 1;
  dlg.CercaNascita();
  dlg.CercaResidenza();
  TfmZunF24Testa::ScegliCap = nullptr;
  EXPECT_EQ(offerti.size(), 21);
  EXPECT_EQ(offerti.value(0), QStringLiteral("40121"));
  EXPECT_EQ(offerti.value(20), QStringLiteral("40141"));
  EXPECT_EQ(t->FieldByName(QStringLiteral("SF24FIRMARESCAP"))->AsString(), QStringLiteral("40126"));
  EXPECT_EQ(t->FieldByName(QStringLiteral("FIR_NAS_SCOMPROV"))->AsString(),
            t->FieldByName(QStringLiteral("FIR_RES_SCOMPROV"))->AsString());
  EXPECT_TRUE(t->FieldByName(QStringLiteral("FIR_NAS_SCOMPROV"))->AsString().endsWith(QStringLiteral(")")));
  set("SF24FIRMARESIND", QStringLiteral("VIA ROMA 1"));
  EXPECT_EQ(prova(), QStringLiteral("Campo obbligatorio mancante: Indirizzo email"));
  t->Edit();
  set("SF24FIRMAEMAIL", QStringLiteral("DS@SCUOLA.IT"));
  // A wrong check letter.
  EXPECT_EQ(prova(), QStringLiteral("Codice fiscale del rappresentante legale non valido: \"%1\"").arg(sbagliato));
  t->Edit();
  set("SF24FIRMACF", base + giusta);
  // One digit changed in a valid IBAN breaks its check digits.
  set("SF24TIBAN", QStringLiteral("IT92K0100003245000000001778"));
  EXPECT_TRUE(prova().startsWith(QStringLiteral("IBAN Addebito non valido")));
  t->Edit();
  set("SF24TIBAN", QStringLiteral("IT92K0100003245000000001777"));
  EXPECT_EQ(prova(), QString());

  // "Nome file": letters upper case, digits and "_" only.
  dlg.edTitolo->clear();
  dlg.edTitolo->setFocus();
  for (QChar c : QStringLiteral("f24-a b_1")) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(dlg.edTitolo, &press);
  }
  EXPECT_EQ(dlg.edTitolo->text(), QStringLiteral("F24AB_1"));
}

TEST_F(F24DialogTest, TheEpHeaderNeedsAValidDebitAccount) {
  Testa(1000001, 0);
  TdmZunPlusF24EP m;
  m.SetIdModello(1000001);
  m.ApriTesta();
  TZqClientDataSet *t = m.F24Testa();
  TfmZunF24EPTesta dlg(t, 1);
  struct Case {
    const char *iban, *messaggio;
  };
  const Case cases[] = {{"", "Campo obbligatorio mancante: Conto addebito"},
                        {"IT92K0100003245000000001787", "Conto addebito non valido"},
                        {"IT92K0100003245000000001777", ""}};
  for (const Case &c : cases) {
    if (t->State() == TZqDataSetState::Browse)
      t->Edit();
    t->FieldByName(QStringLiteral("SF24TIBAN"))->SetAsString(QString::fromLatin1(c.iban));
    QString errore;
    try {
      t->Post();
    } catch (const EMevWarning &e) {
      errore = e.message();
    }
    if (*c.messaggio)
      EXPECT_TRUE(errore.startsWith(QString::fromLatin1(c.messaggio))) << c.iban << ": " << errore.toStdString();
    else
      EXPECT_EQ(errore, QString()) << c.iban;
  }
  EXPECT_EQ(t->FieldByName(QStringLiteral("IF24TEP"))->AsInteger(), 1);
}

TEST_F(F24DialogTest, ThePaymentLinesPageStartsAllTicked) {
  TZqClientDataSet ds;
  ds.AddFieldDef(QStringLiteral("ILIQVID"), TZqFieldType::Integer);
  ds.AddFieldDef(QStringLiteral("RITENUTA"), TZqFieldType::String, 60);
  ds.AddFieldDef(QStringLiteral("DESCRIZIONE"), TZqFieldType::String, 255);
  ds.AddFieldDef(QStringLiteral("FLIQVIMPORTO"), TZqFieldType::Currency);
  ds.AddFieldDef(QStringLiteral("ICHECKED"), TZqFieldType::Integer);
  ds.CreateDataSet();
  for (int i = 1; i <= 3; ++i) {
    ds.Append();
    ds.FieldByName(QStringLiteral("ILIQVID"))->SetAsInteger(i);
    ds.FieldByName(QStringLiteral("RITENUTA"))->SetAsString(QStringLiteral("IRPEF"));
    ds.FieldByName(QStringLiteral("ICHECKED"))->SetAsInteger(0);
    ds.Post();
  }
  TfmZunF24WizVersa page;
  page.SetDataSet(&ds);
  page.show();
  ASSERT_EQ(page.liElenco->topLevelItemCount(), 3);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(page.liElenco->topLevelItem(i)->checkState(0), Qt::Checked);
  // The second line is left for a later form.
  page.liElenco->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
  page.OkButton()->click();
  ds.SetFilter(QStringLiteral("iChecked=1"));
  ds.SetFiltered(true);
  QList<int> presi;
  for (ds.First(); !ds.Eof(); ds.Next())
    presi << ds.FieldByName(QStringLiteral("ILIQVID"))->AsInteger();
  EXPECT_EQ(presi, (QList<int>{1, 3}));
}

TEST_F(F24DialogTest, TheFolderParameterGoesToTheCurrentYearRow) {
  // The first row of the table is another year's.
  Exec(QStringLiteral("UPDATE TPACO_PARCOMPENSI SET IPACOID = 2, IPACOF24EP = 0 WHERE IANFID = 56"));
  Exec(QStringLiteral("INSERT INTO TPACO_PARCOMPENSI (IPACOID, IANFID, SPACOF24DIR) VALUES (1, 55, 'VECCHIA')"));
  QTemporaryDir dir;
  TZqMessageScript script;
  script.Answer(IDOK);
  TfmVubParam dlg;
  dlg.show();
  EXPECT_EQ(dlg.edCartella->text(), QString());
  // Left empty the field shows the installation's own folder, where the files go.
  EXPECT_EQ(dlg.edCartella->placeholderText(), QDir::toNativeSeparators(Root() + QStringLiteral("/var/F24EP")));
  // A folder that does not exist is named, and the installation's own offered.
  dlg.edCartella->setText(dir.path() + QStringLiteral("/manca"));
  dlg.OkButton()->click();
  EXPECT_EQ(script.Asked(),
            QStringList{QStringLiteral("La cartella \"%1/manca\" non esiste: indicare una cartella esistente, oppure "
                                       "lasciare il campo vuoto per usare la cartella del programma (%2).")
                            .arg(dir.path(), dlg.edCartella->placeholderText())});
  EXPECT_TRUE(dlg.isVisible());
  dlg.edCartella->setText(dir.path());
  dlg.OkButton()->click();
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_EQ(Scalar(QStringLiteral("SELECT SPACOF24DIR || ' ' || IPACOF24EP FROM TPACO_PARCOMPENSI WHERE IANFID = 56"))
                .toString(),
            dir.path() + QStringLiteral(" 1"));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT SPACOF24DIR FROM TPACO_PARCOMPENSI WHERE IPACOID = 1")).toString(),
            QStringLiteral("VECCHIA"));
  EXPECT_EQ(dmZunParams->GetPacoField(QStringLiteral("SPACOF24DIR"))->AsString(), dir.path());
  // Emptied: back to the installation's own folder.
  TfmVubParam again;
  again.show();
  EXPECT_EQ(again.edCartella->text(), dir.path());
  again.edCartella->clear();
  again.OkButton()->click();
  EXPECT_FALSE(again.isVisible());
  EXPECT_TRUE(Scalar(QStringLiteral("SELECT SPACOF24DIR FROM TPACO_PARCOMPENSI WHERE IANFID = 56")).isNull());
}

TEST_F(F24DialogTest, ThePrintShowsHeaderRowsByPageAndTotals) {
  Testa(1000001, 0, 0);
  Exec(QStringLiteral("UPDATE TF24T_TESTAF24 SET SF24FIRMACOGNOME = 'ROSSI', SF24FIRMANOME = 'MARIA', SF24TIBAN = "
                      "'IT60X0542811101000000123456'"));
  int n = 0;
  auto riga = [&](int sezione, const char *codice, const char *debito, const char *credito) {
    Exec(
        QStringLiteral("INSERT INTO TF24R_RIGHEF24 (IF24RID, IF24TID, IF24RSEZIONEF24, SF24RCODICETRIBUTO, "
                       "SF24RRATAREGIONE, SF24RANNO, FF24RDEBITO, FF24RCREDITO) VALUES (%1, 1000001, %2, '%3', '0003', "
                       "'2025', %4, %5)")
            .arg(1000001 + n++)
            .arg(sezione)
            .arg(QString::fromLatin1(codice), QString::fromLatin1(debito), QString::fromLatin1(credito)));
  };
  // Three tax rows on two slots: the third goes to page 2.
  riga(1, "1001", "1500.00", "NULL");
  riga(1, "1002", "250.40", "NULL");
  riga(1, "1627", "NULL", "100.00");
  riga(3, "3802", "80.10", "NULL");
  ConSlot<TdmZunPlusF24> m;
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("f24.pdf"));
  TF24Stampa::ScriviPdf(&m, 1000001, pdf);
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  ASSERT_TRUE(p.waitForFinished(30000));
  // pdftotext writes "fi" as its ligature.
  const QString testo =
      QString::fromUtf8(p.readAllStandardOutput()).replace(QChar(0xFB01), QStringLiteral("fi")).simplified();
  for (const char *atteso :
       {"Modello F24 - F24EP_1000001", "Istituto Comprensivo Statale \"Colle dei Tigli\"", "91200450376",
        "IT60X0542811101000000123456", "ROSSI MARIA", "Pagina 1", "Pagina 2", "Sezione ERARIO", "Sezione REGIONI",
        // Page 1: the credit first, then the first debit; page 2 the other debit.
        "1 1627 0003 2025 100,00 2 1001 0003 2025 1.500,00 Totale sezione 1.500,00 100,00",
        "1 1002 0003 2025 250,40 Totale sezione 250,40 0,00", "Totale a debito: 1.830,50", "Totale a credito: 100,00",
        "Saldo finale: 1.730,50"})
    EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso << "\n" << testo.toStdString();
}

} // namespace

namespace {

TEST_F(F24DialogTest, PlacesOfTheRegistryAsTheHeaderShowsThem) {
  const QString stato = Scalar(QStringLiteral("SELECT SSTADESC FROM TSTA_STATI WHERE ISTAID = 2")).toString();
  struct Case {
    int id;
    QString luogo, luogoProvincia, provincia;
    int idStato;
  };
  const Case cases[] = {
      {1, "Bologna", "Bologna (BO)", "BO", 1}, {20001, stato, stato + " (EE)", "EE", 2}, {999999, "", "", "", 0}};
  for (const Case &c : cases) {
    TObjSrpc luogo;
    luogo.OpenLuogo(c.id);
    EXPECT_EQ(luogo.GetLuogo(), c.luogo) << c.id;
    EXPECT_EQ(luogo.GetLuogoProvincia(), c.luogoProvincia) << c.id;
    EXPECT_EQ(luogo.GetProvincia(), c.provincia) << c.id;
    EXPECT_EQ(luogo.GetIdStato(), c.idStato) << c.id;
  }
  // The birth place needs the birth date first.
  Testa(1000001, 0, 0);
  TdmZunPlusF24 m;
  m.SetIdModello(1000001);
  m.ApriTesta();
  TfmZunF24Testa dlg(m.F24Testa(), 1);
  TfmZunF24Testa::ScegliLuogo = [](bool, int) -> int {
    ADD_FAILURE() << "search opened";
    return -1;
  };
  try {
    dlg.CercaNascita();
    ADD_FAILURE() << "no message";
  } catch (const EMevWarning &e) {
    EXPECT_EQ(e.message(), QStringLiteral("Data di nascita non impostata"));
  }
}

} // namespace

} // namespace f24_window_test
