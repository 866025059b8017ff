// A month of Compensi Vari as the office runs it, from the program's own
// menu: March 2025 "Crea da servizi" for two substitutes (one ending her
// service with the month, so her holidays are paid), one contract corrected
// through "Periodi" and "Voci", "Creazione file" for the first, the file
// sent and then paid from "Gestione file", a second file made for the other
// contract and deleted unsent, which gives its contract back.
#include "CodiciNoiPA.h"
#include "PavenoTest.h"
#include "ZqAttItem.h"
#include "ZqDBCtrls.h"
#include "ZqDBGrid.h"
#include "ZqDataSet.h"
#include "ZqDateEdit.h"
#include "ZqMDIMain.h"
#include "ZqMessages.h"
#include "ZqQueryCollection.h"
#include "ZunMCv.h"
#include "ZunTest.h"
#include "zunCCCNL.h"
#include "zunFCUElenco.h"
#include "zunFCUImpostaStato.h"
#include "zunFCUWizCompensi.h"
#include "zunFCuFondi.h"
#include "zunFCvFileGes.h"
#include "zunFCvMostraSer.h"
#include "zunFCvWIzImpServizi.h"
#include "zunFCvcAcomGrid.h"
#include "zunFImpServizi.h"
#include "zunFMain.h"
#include "zunMAttivazioni.h"
#include "zunRAcomGrid.h"
#include "zunRCUFileGes.h"
#include "zunRCuFondi.h"
#include "zunRCvContratti.h"
#include "zunRCvContrattiFile.h"
#include "zunRCvVape.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyleOptionViewItem>
#include <QTreeWidget>

namespace {

constexpr int kFerraresi = 1000001; // IANAPERID and IACOMID: qualification 3, 18 of 18 hours, yearly service
constexpr int kBertolini = 1000000; // IANAPERID and IACOMID: qualification 3, 18 of 18 hours, absences in March 2025
constexpr int kRinaldi = 1000003;   // the same, his yearly service 1203/C2 of 01/09/2024

class CvUfficio : public ZunStartedTest {
protected:
  void SetUp() override {
    ZunStartedTest::SetUp();
    if (HasFatalFailure())
      return;
    ASSERT_NE(dmZUnCv, nullptr);
    dmZUnCv->SetOggi(QDate(2025, 3, 31));
    // "Periodi" confirmed opens "Voci stipendiali": accepted as shown unless a test looks at it.
    TfmZunCvVoci::OnShow = [](TfmZunCvVoci &dlg) { dlg.OkButton()->click(); };
    // Fixture NoiPA codes (no public source gives them), entered as the office
    // enters them: the allowance code of each item of a contract, the code of
    // qualification 3.
    {
      TfrZunCuCodici *voci = paveno::test::ApriCodiciNoiPA(QStringLiteral("Codici NoiPA voci"));
      ASSERT_NE(voci, nullptr);
      for (int voce : {10001, 10002, 10004, 10006, 10011, 10015, 10049, 10053, 10055, 10071})
        paveno::test::CorreggiRigaCodici(*voci, voce,
                                         {{QStringLiteral("SCOMRCODNOIPA"), QStringLiteral("FX%1").arg(voce)}});
      TfrZunCuCodici *qualifiche = paveno::test::ApriCodiciNoiPA(QStringLiteral("Codici NoiPA qualifiche"));
      ASSERT_NE(qualifiche, nullptr);
      paveno::test::CorreggiRigaCodici(*qualifiche, 3, {{QStringLiteral("SQARNOIPATEMP"), QStringLiteral("QFIX03")}});
      fmzunMain->CloseAllChildren();
    }
    ASSERT_EQ(
        Scalar(QStringLiteral("SELECT COUNT(*) FROM TCOMR_RIGHECOMP WHERE SCOMRCODNOIPA = 'FX' || ICOMRID")).toInt(),
        10);
    ASSERT_EQ(Scalar(QStringLiteral("SELECT SQARNOIPATEMP FROM TQAR_QUALIFICHE WHERE IQARID = 3")).toString(),
              QStringLiteral("QFIX03"));
    Exec(QStringLiteral("UPDATE TQAR_QUALIFICHE SET IDCTID = 1 WHERE IQARID = 3"));
    // A fixture agreement for 2025, qualification 3: 24,000.00 basic pay and
    // 6,600.00 IIS a year; the IVC columns without percentage add nothing.
    Exec(QStringLiteral("INSERT INTO TCCNT_CCNLTABELLE (ICCNTID, SCCNTDESC, DSTART, DEND) "
                        "VALUES (1000400, 'PROVA UFFICIO', '2025-01-01', NULL)"));
    int riga = 1000400;
    for (const auto &[item, importo] : QList<QPair<int, const char *>>{{10001, "24000"}, {10002, "6600"}}) {
      Exec(QStringLiteral("INSERT INTO TCCNA_CCNLCOLONNE (ICCNAID, ICCNTID, ICOMRID, ICCNAANZIANITADA, "
                          "ICCNAANZIANITAA) VALUES (%1, 1000400, %2, 0, 99)")
               .arg(riga)
               .arg(item));
      Exec(QStringLiteral("INSERT INTO TCCNL_CCNLIMPORTI (ICCNLID, ICCNAID, IQARID, FCCNLIMPORTO, ICOMRID, ICCNTID) "
                          "VALUES (%1, %1, 3, %2, %3, 1000400)")
               .arg(riga)
               .arg(QString::fromLatin1(importo))
               .arg(item));
      ++riga;
    }
    Exec(QStringLiteral("UPDATE TCCNA_CCNLCOLONNE SET FCCNAPERC = NULL WHERE ICOMRID IN (10049, 10071)"));
    if (CCNLCorrente)
      CCNLCorrente->SetTabellaDefault(0);
    // The program has no window that writes service records (they come from
    // the school's staff records): FERRARESI's yearly service is cut short at
    // the end of March here, so that March pays her holidays.
    Exec(QStringLiteral("UPDATE TSER_SERVIZI SET DSERFINE = '2025-03-31' WHERE ISERID = 1000001"));
  }
  void TearDown() override {
    TfmZunCvMostraSer::OnShow = nullptr;
    TfmZunCvVape::OnShow = nullptr;
    TfmZunCvVoci::OnShow = nullptr;
    if (CCNLCorrente)
      CCNLCorrente->SetTabellaDefault(0);
    ZunStartedTest::TearDown();
  }

  template <typename W> W *Finestra() {
    for (QWidget *w : fmzunMain->ChildWindows())
      if (auto *f = qobject_cast<W *>(w))
        return f;
    return nullptr;
  }
  // "person|from|to|holidays paid|state|file|10001|10002|10011|10015" of every contract.
  static QStringList Contratti() {
    TZqQuery q;
    q.SetSQL(QStringLiteral(
        "SELECT ANA.SANACOGNOME, CVC.DCVCINICOMPETENZA, CVC.DCVCFINCOMPETENZA, CVC.ICVCFERIELIQ, CVC.ICVCSTATUS, "
        "CVC.ICVFID, "
        "(SELECT FVACRLORDO FROM TVACR_VARCOMPRIGHE R WHERE R.ICVCID = CVC.ICVCID AND R.ICOMRID = 10001), "
        "(SELECT FVACRLORDO FROM TVACR_VARCOMPRIGHE R WHERE R.ICVCID = CVC.ICVCID AND R.ICOMRID = 10002), "
        "(SELECT FVACRLORDO FROM TVACR_VARCOMPRIGHE R WHERE R.ICVCID = CVC.ICVCID AND R.ICOMRID = 10011), "
        "(SELECT FVACRLORDO FROM TVACR_VARCOMPRIGHE R WHERE R.ICVCID = CVC.ICVCID AND R.ICOMRID = 10015) "
        "FROM TCVC_CONTRATTI CVC JOIN TACOM_COMPENSI ACOM ON ACOM.IACOMID = CVC.IACOMID "
        "JOIN TANAPER_PERSONALE ANAPER ON ANAPER.IANAPERID = ACOM.IANAPERID "
        "JOIN TANA_ANAGRAFICHE ANA ON ANA.IANAID = ANAPER.IANAID ORDER BY ANA.SANACOGNOME, CVC.ICVCID"));
    q.Exec();
    QStringList out;
    while (q.Next())
      out << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9|%10")
                 .arg(q.Value(0).toString(), q.Value(1).toDate().toString(QStringLiteral("dd/MM")),
                      q.Value(2).toDate().toString(QStringLiteral("dd/MM")))
                 .arg(q.Value(3).toInt())
                 .arg(q.Value(4).toInt())
                 .arg(q.Value(5).isNull() ? QStringLiteral("-") : QStringLiteral("f"))
                 .arg(Currency::fromVariant(q.Value(6)).toString(2), Currency::fromVariant(q.Value(7)).toString(2),
                      Currency::fromVariant(q.Value(8)).toString(2), Currency::fromVariant(q.Value(9)).toString(2));
    return out;
  }
  // "Creazione file" from the menu: the parameters dialog on the fund, then
  // the check-list with only `persona` ticked.
  void CreazioneFile(const QString &persona, TZqMessageScript &script) {
    paveno::test::OnModal([persona](QWidget *w) {
      auto *par = qobject_cast<TfmZunCvElenco *>(w);
      ASSERT_NE(par, nullptr) << w->metaObject()->className();
      EXPECT_EQ(par->cbTassazione->currentData().toInt(), 11);
      par->cbCapPg->setCurrentIndex(par->cbCapPg->findText(QStringLiteral("2155 / 01")));
      ASSERT_GE(par->cbCapPg->currentIndex(), 0);
      paveno::test::OnModal([persona](QWidget *w2) {
        auto *wiz = qobject_cast<TfmZunCvWizCompensi *>(w2);
        ASSERT_NE(wiz, nullptr) << w2->metaObject()->className();
        for (int i = 0; i < wiz->liElenco->topLevelItemCount(); ++i) {
          QTreeWidgetItem *it = wiz->liElenco->topLevelItem(i);
          it->setCheckState(0, it->text(0).startsWith(persona) ? Qt::Checked : Qt::Unchecked);
        }
        wiz->OkButton()->click();
      });
      par->OkButton()->click();
    });
    Item(QStringLiteral("xacCvFile"))->Choose();
    ASSERT_FALSE(script.Asked().isEmpty());
  }
};

// Worked by hand, the agreement of the fixture: a whole month (30 days) of a
// full chair pays 24000 / 12 = 2000.00 and 6600 / 12 = 550.00; the thirteenth
// month 30/360 x (2000.00 + 550.00) = 212.50. FERRARESI's service ends on
// 31 March: no earlier contract paid her holidays, none taken, no lesson
// suspension in March, divisor 0 read as 30: 30 x 30 / 360 = 2.50 days at
// (24000 + 6600) / 360 = 85.00 a day = 212.50. RINALDI's service goes on:
// no holidays. His basic pay is then corrected in "Voci" to 1990.50.
TEST_F(CvUfficio, MarchFromTheServicesToAFilePaidAndAnotherDeletedUnsent) {
  // Every command of the page is there to be chosen.
  for (const char *n : {"xacCvImpServizi", "xafCvContratti", "xacCvFile", "xafCvFileGes", "xafCvFondi"})
    EXPECT_FALSE(dmzunAttivazioni->NotAvailableCommands().contains(QString::fromLatin1(n))) << n;

  // ---- "Dotazione finanziaria": the basic-pay fund of the year.
  Item(QStringLiteral("xafCvFondi"))->Choose();
  auto *fondiW = Finestra<TfmZunCvFondi>();
  ASSERT_NE(fondiW, nullptr);
  {
    TZqQueryCollection *fondi = fondiW->Fondi()->MainDataSet();
    ASSERT_TRUE(fondi->Active());
    fondi->Append();
    EXPECT_EQ(fondi->FieldByName(QStringLiteral("SCUFOPIANOGES"))->AsString(), QStringLiteral("01"));
    fondi->FieldByName(QStringLiteral("SCUFODESCR"))->SetAsString(QStringLiteral("Supplenze brevi"));
    fondi->FieldByName(QStringLiteral("DESCR_CAPITOLO"))->SetAsString(QStringLiteral("2155"));
    fondi->FieldByName(QStringLiteral("FCUFODOTAZIONE"))->SetAsCurrency(Currency::fromInt(10000));
    fondiW->Fondi()->MainSource()->Post();
  }
  fmzunMain->CloseAllChildren();
  ASSERT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TCUFO_FONDICU WHERE SCUFOCAPITOLO = '2155' AND "
                                  "SCUFOPIANOGES = '01' AND IANFID = 56"))
                .toInt(),
            1);

  // ---- "Crea da servizi": March, holidays at the end of a service, the two
  // people marked in the selection window; the services' dialog confirmed.
  QStringList servizi;
  TfmZunCvMostraSer::OnShow = [&servizi](TfmZunCvMostraSer &dlg) {
    servizi << dlg.windowTitle();
    dlg.OkButton()->click();
  };
  {
    TZqMessageScript script;
    paveno::test::OnModal([](QWidget *w) {
      auto *wiz = qobject_cast<TfmZunCvWizImpServizi *>(w);
      ASSERT_NE(wiz, nullptr) << w->metaObject()->className();
      EXPECT_EQ(wiz->windowTitle(), QStringLiteral("Crea Compensi Vari da servizi"));
      wiz->cbMesi->setCurrentIndex(2);
      wiz->cbPosGiu->setCurrentIndex(0);
      wiz->chEscludiSostMat->setChecked(false);
      wiz->ch13ma->setChecked(true);
      paveno::test::OnModal([](QWidget *w2) {
        auto *sel = qobject_cast<TfmzunImpServizi *>(w2);
        ASSERT_NE(sel, nullptr) << w2->metaObject()->className();
        TZqClientDataSet &l = *sel->List();
        sel->ClearBookmarks();
        for (int id : {kRinaldi, kFerraresi}) {
          ASSERT_TRUE(l.Locate(QStringLiteral("IANAID"), id)) << id;
          sel->MarkRow(l.RecNo() - 1);
        }
        sel->SetModoSovrascrittura(0);
        sel->OkButton()->click();
      });
      wiz->OkButton()->click();
    });
    Item(QStringLiteral("xacCvImpServizi"))->Choose();
    EXPECT_EQ(script.Asked(), QStringList{QStringLiteral("Fine operazione")})
        << script.Asked().join(u'|').toStdString();
  }
  EXPECT_EQ(servizi.size(), 2) << servizi.join(u'|').toStdString();
  EXPECT_EQ(Contratti(), (QStringList{QStringLiteral("FERRARESI|01/03|31/03|1|0|-|2000.00|550.00|212.50|212.50"),
                                      QStringLiteral("RINALDI|01/03|31/03|0|0|-|2000.00|550.00|212.50|0.00")}))
      << Contratti().join(u'\n').toStdString();

  // ---- "Preparazione cedolino": RINALDI's contract, its periods applied
  // again unchanged, then the basic pay typed over in "Voci".
  Item(QStringLiteral("xafCvContratti"))->Choose();
  auto *cw = Finestra<TfmZunCvcAcomGrid>();
  ASSERT_NE(cw, nullptr);
  cw->frZunAcomGrid->edCerca->setText(QStringLiteral("RINALDI"));
  ASSERT_EQ(cw->frZunAcomGrid->CurrentId(), kRinaldi);
  TfrzunCvContratti &fr = *cw->frzunCvContratti;
  ASSERT_EQ(fr.MainDataSet()->RecordCount(), 1);
  QString giorni;
  TfmZunCvVape::OnShow = [&giorni](TfmZunCvVape &dlg) {
    giorni = dlg.Frame()->PannelloGiorni()->text();
    dlg.Applica()->click();
    EXPECT_TRUE(dlg.isHidden());
  };
  // "Applica" goes on to the recomputed items, which the office confirms.
  QStringList voci;
  TfmZunCvVoci::OnShow = [&voci](TfmZunCvVoci &dlg) {
    voci << dlg.windowTitle();
    dlg.OkButton()->click();
  };
  {
    TZqMessageScript script;
    fr.Action(QStringLiteral("acPeriodi"))->trigger();
    EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(u'|').toStdString();
  }
  EXPECT_EQ(voci, QStringList{QStringLiteral("Voci stipendiali")});
  EXPECT_EQ(giorni, QStringLiteral("Giorni da liquidare: 30"));
  EXPECT_EQ(Contratti().value(1), QStringLiteral("RINALDI|01/03|31/03|0|0|-|2000.00|550.00|212.50|0.00"));
  TfmZunCvVoci::OnShow = [](TfmZunCvVoci &dlg) {
    TZqDBGrid *grid = dlg.Grid();
    ASSERT_TRUE(dmZUnCv->xqcVacr->Locate(QStringLiteral("ICOMRID"), 10001));
    const QModelIndex cell =
        grid->model()->index(grid->currentIndex().row(), grid->ColumnOfField(QStringLiteral("FVACRLORDO")));
    ASSERT_TRUE(cell.isValid());
    QAbstractItemDelegate *d = grid->itemDelegate();
    std::unique_ptr<QWidget> editor(d->createEditor(grid->viewport(), QStyleOptionViewItem(), cell));
    ASSERT_NE(editor, nullptr);
    auto *line = qobject_cast<QLineEdit *>(editor.get());
    if (!line)
      line = editor->findChild<QLineEdit *>();
    ASSERT_NE(line, nullptr);
    line->setText(QStringLiteral("1990,5"));
    d->setModelData(editor.get(), grid->model(), cell);
    dlg.OkButton()->click();
  };
  fr.Action(QStringLiteral("acVoci"))->trigger();
  EXPECT_EQ(Contratti().value(1), QStringLiteral("RINALDI|01/03|31/03|0|0|-|1990.50|550.00|212.50|0.00"));
  fmzunMain->CloseAllChildren();

  // ---- "Creazione file" with FERRARESI only: four items above zero,
  // 2000.00 + 550.00 + 212.50 + 212.50 = 2975.00.
  const QString cartella = TdmZUnCv::Cartella();
  {
    TZqMessageScript script;
    CreazioneFile(QStringLiteral("FERRARESI"), script);
    const int file = Scalar(QStringLiteral("SELECT MAX(ICVFID) FROM TCVF_FILE")).toInt();
    const QString nome = QStringLiteral("CV_2025-03-31_%1_Stip").arg(file - 1000000);
    EXPECT_EQ(script.Asked().last(), QStringLiteral("File %1.xml creato nella cartella %2")
                                         .arg(nome, QDir::toNativeSeparators(QDir::cleanPath(cartella))));
    QFile f(cartella + QLatin1Char('/') + nome + QStringLiteral(".xml"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    const QByteArray bytes = f.readAll();
    EXPECT_EQ(QString::fromUtf8(bytes),
              QStringLiteral("<?xml version=\"1.0\"?>\n"
                             "<compensiVari><elenco><nomeElenco>%1</nomeElenco><capitolo>2155</capitolo>"
                             "<pianoGestionale>01</pianoGestionale><tassazioneDaApplicare>TC</tassazioneDaApplicare>"
                             "<numeroRecords>4</numeroRecords><totaleImporti>2975.00</totaleImporti>"
                             "<contratto><codicefiscale>FRRMRC68S02D548J</codicefiscale>"
                             "<numProtocollo>1201/C2</numProtocollo><dataProtocollo>01/09/2024</dataProtocollo>"
                             "<qualifica>QFIX03</qualifica><dataInizioCompetenza>01/03/2025</dataInizioCompetenza>"
                             "<dataFineCompetenza>31/03/2025</dataFineCompetenza>"
                             "<assegno><codAssegno>FX10001</codAssegno><importo>2000.00</importo></assegno>"
                             "<assegno><codAssegno>FX10002</codAssegno><importo>550.00</importo></assegno>"
                             "<assegno><codAssegno>FX10011</codAssegno><importo>212.50</importo></assegno>"
                             "<assegno><codAssegno>FX10015</codAssegno><importo>212.50</importo></assegno>"
                             "</contratto></elenco></compensiVari>")
                  .arg(nome));
    EXPECT_EQ(Scalar(QStringLiteral(
                         "SELECT ICVFSTATUS || '|' || ICVFLNUMRECORD || '|' || CAST(FCFVLTOTIMPORTO AS NUMERIC(18, 2)) "
                         "FROM TCVF_FILE WHERE ICVFID = %1")
                         .arg(file))
                  .toString(),
              QStringLiteral("1|4|2975.00"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT BCVFFILE FROM TCVF_FILE WHERE ICVFID = %1").arg(file)).toByteArray(),
              bytes);
    EXPECT_EQ(QDir(cartella).entryList(QDir::Files), QStringList{nome + QStringLiteral(".xml")});
    // The order of the elements against the schema of the file.
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (!xmllint.isEmpty()) {
      QProcess p;
      p.start(xmllint, {QStringLiteral("--noout"), QStringLiteral("--schema"),
                        paveno::test::DataFile(QStringLiteral("noipa/compensivari.xsd")), f.fileName()});
      ASSERT_TRUE(p.waitForFinished(30000));
      EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }
  }
  EXPECT_EQ(Contratti(), (QStringList{QStringLiteral("FERRARESI|01/03|31/03|1|1|f|2000.00|550.00|212.50|212.50"),
                                      QStringLiteral("RINALDI|01/03|31/03|0|0|-|1990.50|550.00|212.50|0.00")}));

  // ---- "Gestione file": sent on 20 March, then paid, through "Imposta stato invio".
  Item(QStringLiteral("xafCvFileGes"))->Choose();
  auto *gw = Finestra<TfmZunCvFileGes>();
  ASSERT_NE(gw, nullptr);
  TfrZunCUFileGes &ges = *gw->frZunCUFileGes;
  ASSERT_EQ(ges.MainDataSet()->RecordCount(), 1);
  struct Passo {
    const char *data;
    bool pagato;
    const char *stato;
  } passi[] = {{"20/03/2025", false, "2|2025-03-20"}, {"20/03/2025", true, "3|2025-03-20"}};
  for (const Passo &p : passi) {
    paveno::test::OnModal([&p](QWidget *w) {
      auto *dlg = qobject_cast<TfmzunCUImpostaStato *>(w);
      ASSERT_NE(dlg, nullptr) << w->metaObject()->className();
      dlg->edDataInvio->TypeText(QString::fromLatin1(p.data));
      dlg->chPagato->setChecked(p.pagato);
      dlg->OkButton()->click();
    });
    TZqMessageScript script;
    ges.ImpostaInvio();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ICVFSTATUS || '|' || DCVFINVIO FROM TCVF_FILE")).toString(),
              QString::fromLatin1(p.stato));
  }
  EXPECT_EQ(Contratti().value(0), QStringLiteral("FERRARESI|01/03|31/03|1|3|f|2000.00|550.00|212.50|212.50"));
  fmzunMain->CloseAllChildren();

  // ---- A second file for RINALDI: 1990.50 + 550.00 + 212.50 = 2753.00;
  // deleted before it is sent, its contract goes back in preparation.
  {
    TZqMessageScript script;
    CreazioneFile(QStringLiteral("RINALDI"), script);
  }
  const int secondo = Scalar(QStringLiteral("SELECT MAX(ICVFID) FROM TCVF_FILE")).toInt();
  EXPECT_EQ(Scalar(QStringLiteral(
                       "SELECT ICVFSTATUS || '|' || ICVFLNUMRECORD || '|' || CAST(FCFVLTOTIMPORTO AS NUMERIC(18, 2)) "
                       "FROM TCVF_FILE WHERE ICVFID = %1")
                       .arg(secondo))
                .toString()
                .toStdString(),
            "1|3|2753.00");
  EXPECT_EQ(Contratti().value(1), QStringLiteral("RINALDI|01/03|31/03|0|1|f|1990.50|550.00|212.50|0.00"));
  Item(QStringLiteral("xafCvFileGes"))->Choose();
  gw = Finestra<TfmZunCvFileGes>();
  ASSERT_NE(gw, nullptr);
  TfrZunCUFileGes &ges2 = *gw->frZunCUFileGes;
  ASSERT_EQ(ges2.MainDataSet()->RecordCount(), 2);
  // The paid file cannot be deleted.
  ASSERT_TRUE(ges2.MainDataSet()->Locate(QStringLiteral("ICVFSTATUS"), 3));
  EXPECT_FALSE(ges2.Action(QStringLiteral("acDelete"))->isEnabled());
  ASSERT_TRUE(ges2.MainDataSet()->Locate(QStringLiteral("ICVFID"), secondo));
  {
    TZqMessageScript script;
    script.Answer(IDYES);
    ges2.Action(QStringLiteral("acDelete"))->trigger();
    EXPECT_EQ(script.Asked(),
              QStringList{
                  QStringLiteral("ATTENZIONE: il file non deve essere stato inviato. Si conferma la cancellazione ?")});
  }
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TCVF_FILE")).toInt(), 1);
  EXPECT_EQ(Contratti(), (QStringList{QStringLiteral("FERRARESI|01/03|31/03|1|3|f|2000.00|550.00|212.50|212.50"),
                                      QStringLiteral("RINALDI|01/03|31/03|0|0|-|1990.50|550.00|212.50|0.00")}));
  fmzunMain->CloseAllChildren();
}

} // namespace

namespace {

// A contract typed in "Preparazione cedolino" for the first half of March,
// priced by its periods on posting: 15 days of a full chair, 2000.00 x 15/30
// = 1000.00 and 550.00 x 15/30 = 275.00, and its thirteenth month 15/360 x
// (2000.00 + 550.00) = 106.25.
TEST_F(CvUfficio, AContractTypedInTheWindowGetsItsThirteenthMonthFromItsPeriods) {
  Item(QStringLiteral("xafCvContratti"))->Choose();
  auto *cw = Finestra<TfmZunCvcAcomGrid>();
  ASSERT_NE(cw, nullptr);
  cw->frZunAcomGrid->edCerca->setText(QStringLiteral("CAVAZZA"));
  ASSERT_EQ(cw->frZunAcomGrid->CurrentId(), 1000005);
  TfrzunCvContratti &fr = *cw->frzunCvContratti;
  {
    // He is not on the payroll as a substitute: the office confirms.
    TZqMessageScript script;
    script.Answer(IDYES);
    fr.NuovoContratto();
    ASSERT_EQ(fr.MainDataSet()->State(), TZqDataSetState::Insert);
  }
  auto digita = [&fr](const char *edit, const QString &text) {
    TZqDBEdit *ed = fr.EditCorrente(QString::fromLatin1(edit));
    ASSERT_NE(ed, nullptr) << edit;
    ed->TypeText(text);
  };
  digita("edNumProtocollo", QStringLiteral("150"));
  digita("edDataProtocollo", QStringLiteral("28/02/2025"));
  digita("edInizio", QStringLiteral("01/03/2025"));
  digita("edFine", QStringLiteral("15/03/2025"));
  QString giorni;
  TfmZunCvVape::OnShow = [&giorni](TfmZunCvVape &dlg) {
    giorni = dlg.Frame()->PannelloGiorni()->text();
    TZqClientDataSet &periodi = *dlg.Frame()->MainDataSet();
    if (periodi.State() == TZqDataSetState::Insert)
      periodi.Post();
    dlg.Applica()->click();
    EXPECT_TRUE(dlg.isHidden());
  };
  {
    TZqMessageScript script;
    fr.MainSource()->Post();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(u'|').toStdString();
  }
  EXPECT_EQ(giorni, QStringLiteral("Giorni da liquidare: 15"));
  EXPECT_EQ(Contratti(), QStringList{QStringLiteral("CAVAZZA|01/03|15/03|0|0|-|1000.00|275.00|106.25|0.00")})
      << Contratti().join(u'\n').toStdString();
  fmzunMain->CloseAllChildren();
}

// BERTOLINI's March (full chair, yearly service) holds whole days the salary
// loses: sickness at half pay 10-12 (3 days at 50 %), unpaid leave 17-18
// (2 days at 0 %) and a day of strike on the 20th, "Sciopero (giorni)" at 0 %
// (the two-hour strike of the 25th is paid in full and reduces no day). Her
// contract comes from the services with the strike day under its own column,
// and a contract has no strike deduction item: the day is lost on the items
// like the unpaid leave. Worked by hand, each period priced to the cent:
// basic pay 2000.00 over 30 days: 9 days 600.00, 3 days at half 100.00,
// 4 days 266.67, 2 days 0, 1 day 66.67, the strike day 0, 10 days 666.67:
// 1700.01; IIS 550.00: 165.00 + 27.50 + 73.33 + 0 + 18.33 + 0 + 183.33 =
// 467.49.
TEST_F(CvUfficio, AWholeDayOfStrikeFromTheServicesReducesHerContract) {
  TfmZunCvMostraSer::OnShow = [](TfmZunCvMostraSer &dlg) { dlg.OkButton()->click(); };
  {
    TZqMessageScript script;
    paveno::test::OnModal([](QWidget *w) {
      auto *wiz = qobject_cast<TfmZunCvWizImpServizi *>(w);
      ASSERT_NE(wiz, nullptr) << w->metaObject()->className();
      wiz->cbMesi->setCurrentIndex(2);
      wiz->cbPosGiu->setCurrentIndex(0);
      wiz->chEscludiSostMat->setChecked(false);
      wiz->ch13ma->setChecked(false);
      paveno::test::OnModal([](QWidget *w2) {
        auto *sel = qobject_cast<TfmzunImpServizi *>(w2);
        ASSERT_NE(sel, nullptr) << w2->metaObject()->className();
        TZqClientDataSet &l = *sel->List();
        sel->ClearBookmarks();
        ASSERT_TRUE(l.Locate(QStringLiteral("IANAID"), kBertolini));
        sel->MarkRow(l.RecNo() - 1);
        sel->SetModoSovrascrittura(0);
        sel->OkButton()->click();
      });
      wiz->OkButton()->click();
    });
    Item(QStringLiteral("xacCvImpServizi"))->Choose();
    EXPECT_EQ(script.Asked(), QStringList{QStringLiteral("Fine operazione")})
        << script.Asked().join(u'|').toStdString();
  }
  const QStringList contratti = Contratti();
  ASSERT_EQ(contratti.size(), 1) << contratti.join(u'\n').toStdString();
  const QStringList c = contratti.first().split(u'|');
  EXPECT_EQ(c.mid(0, 3).join(u'|'), QStringLiteral("BERTOLINI|01/03|31/03"));
  EXPECT_EQ(c.value(6), QStringLiteral("1700.01"));
  EXPECT_EQ(c.value(7), QStringLiteral("467.49"));
  // The strike day is stored under the strike's own absence type.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT SUM(VARD.IVARDGIORNIORE) FROM TVARD_RIDUZIONIVAR VARD "
                                  "JOIN TVAPE_PERIODIVAR VAPE ON VAPE.IVAPEID = VARD.IVAPEID "
                                  "WHERE VAPE.ICVCID IS NOT NULL AND VARD.ITACOID = 6"))
                .toDouble(),
            1.0);
}

} // namespace
