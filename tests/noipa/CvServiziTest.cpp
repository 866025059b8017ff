// Compensi Vari contracts from the service records, as the office makes them
// with "Crea da servizi": the person chosen in the selection window, the
// services confirmed in their dialog (the days of a 31-day month brought back
// to 30), one contract per service with its periods, items, holidays and
// thirteenth month worked out by hand; an exported contract never replaced; a
// failure in a person's second service leaving the database as it was. Then the
// holidays of a contract from its window, the holidays taken and the lesson
// suspensions, and the contracts window's qualification search and colours.
#include "MevCExcept.h"
#include "PavenoTest.h"
#include "ZqDBCtrls.h"
#include "ZqDataSet.h"
#include "ZqDataSource.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqSearch.h"
#include "ZunMCv.h"
#include "ZunTest.h"
#include "ZunUUtil.h"
#include "zunCCCNL.h"
#include "zunFCvMostraSer.h"
#include "zunFCvWIzImpServizi.h"
#include "zunFCvcAcomGrid.h"
#include "zunFImpServizi.h"
#include "zunMCvImpServizi.h"
#include "zunRAcomGrid.h"
#include "zunRCUStato.h"
#include "zunRCvContratti.h"
#include "zunRCvVape.h"

#include <QAbstractItemDelegate>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QToolButton>

namespace cv_servizi_test {

namespace {

constexpr int kFerraresi = 1000001; // IANAID, IANAPERID and IACOMID of 2025: qualification 3, 18 of 18 hours
constexpr int kServizio = 1000001;  // FERRARESI's yearly service, protocol 1201/C2 of 01/09/2024
constexpr int kSecondo = 1000300;   // a second service of hers, added by the tests

class CvServizi : public AppDemoYearTest {
protected:
  void SetUp() override {
    AppDemoYearTest::SetUp();
    previous = zqSetMessageHandler([this](const TZqMessageRequest &r) {
      messages << r.text;
      return answers.isEmpty() ? IDOK : answers.takeFirst();
    });
    // Fixture NoiPA codes: no public source gives them.
    Exec(QStringLiteral("UPDATE TCOMR_RIGHECOMP SET SCOMRCODNOIPA = 'FX' || ICOMRID "
                        "WHERE ICOMRID BETWEEN 10001 AND 10071"));
    Exec(QStringLiteral("UPDATE TQAR_QUALIFICHE SET SQARNOIPATEMP = 'QFIX03', IDCTID = 1 WHERE IQARID = 3"));
    // A fixture agreement for 2025, qualification 3: 24,000.00 and 6,600.00 a
    // year; the IVC columns without percentage, so that they add nothing.
    Exec(QStringLiteral("INSERT INTO TCCNT_CCNLTABELLE (ICCNTID, SCCNTDESC, DSTART, DEND) "
                        "VALUES (1000300, 'PROVA SERVIZI', '2025-01-01', NULL)"));
    int riga = 1000300;
    for (const auto &[item, importo] : QList<QPair<int, const char *>>{{10001, "24000"}, {10002, "6600"}}) {
      Exec(QStringLiteral("INSERT INTO TCCNA_CCNLCOLONNE (ICCNAID, ICCNTID, ICOMRID, ICCNAANZIANITADA, "
                          "ICCNAANZIANITAA) VALUES (%1, 1000300, %2, 0, 99)")
               .arg(riga)
               .arg(item));
      Exec(QStringLiteral("INSERT INTO TCCNL_CCNLIMPORTI (ICCNLID, ICCNAID, IQARID, FCCNLIMPORTO, ICOMRID, ICCNTID) "
                          "VALUES (%1, %1, 3, %2, %3, 1000300)")
               .arg(riga)
               .arg(QString::fromLatin1(importo))
               .arg(item));
      ++riga;
    }
    Exec(QStringLiteral("UPDATE TCCNA_CCNLCOLONNE SET FCCNAPERC = NULL WHERE ICOMRID IN (10049, 10071)"));
    if (CCNLCorrente)
      CCNLCorrente->SetTabellaDefault(0);

    cv = std::make_unique<TdmZUnCv>();
    imp = std::make_unique<TdmZunCvImpServizi>();
    imp->SetOreSenzaLimite(true);
    imp->PrepareAssenze();
    imp->CreaContratto = [this](TdmZunCvImpServizi &modulo, TZqClientDataSet &servizio, bool ferie) {
      return TfrZunCvVape::CreaDaServizio(modulo, servizio, ferie, *cv);
    };
    imp->MostraServizi = [](TZqClientDataSet &s, const QString &testo) {
      return TfmZunCvMostraSer::Conferma(s, testo);
    };
  }
  void TearDown() override {
    TfmZunCvMostraSer::OnShow = nullptr;
    imp.reset();
    cv.reset();
    // The agreement table looked up for March is this test's: the next test looks again.
    if (CCNLCorrente)
      CCNLCorrente->SetTabellaDefault(0);
    zqSetMessageHandler(std::move(previous));
    AppDemoYearTest::TearDown();
  }

  // The options as the wizard leaves them for a month of 2025.
  void Opzioni(int mese, bool ferie) {
    TfmZunCvWizImpServizi wiz;
    wiz.SetOpzioni(imp->cdsImpPar);
    wiz.FormShow();
    // Surplus hours always become extra hours; the last option is the holidays'.
    EXPECT_EQ(wiz.windowTitle(), QStringLiteral("Crea Compensi Vari da servizi"));
    EXPECT_TRUE(wiz.chOreEcc->isChecked());
    EXPECT_FALSE(wiz.chOreEcc->isEnabled());
    EXPECT_EQ(wiz.ch13ma->text(), QStringLiteral("Calcolo ferie in caso di fine servizio/fine anno"));
    EXPECT_TRUE(wiz.Nota()->text().startsWith(QStringLiteral("NOTA: Vengono considerati i solo servizi")));
    wiz.cbMesi->setCurrentIndex(mese - 1);
    wiz.cbPosGiu->setCurrentIndex(0); // every legal position
    wiz.chEscludiSostMat->setChecked(false);
    wiz.ch13ma->setChecked(ferie);
    wiz.SalvaOpzioni();
    imp->cdsImpPar->CheckBrowseMode();
  }
  // FERRARESI marked in the selection window and imported; the messages shown.
  QStringList Importa(int modo) {
    TfmzunImpServizi w(imp.get());
    w.SetOpzioni(imp->cdsImpPar);
    w.LoadElenco();
    TZqClientDataSet &l = *w.List();
    EXPECT_TRUE(l.Locate(QStringLiteral("IANAID"), kFerraresi));
    w.MarkRow(l.RecNo() - 1);
    w.SetModoSovrascrittura(modo);
    messages.clear();
    w.Importa();
    return messages;
  }
  // The days typed into the "Giorni" cell of a row, as the office types them.
  static void Giorni(TfmZunCvMostraSer &dlg, int row, const QString &text) {
    QTableView *grid = dlg.Grid();
    const QModelIndex cell = grid->model()->index(row, dlg.ColonnaDi(QStringLiteral("GIORNI")));
    ASSERT_TRUE(cell.flags() & Qt::ItemIsEditable);
    QAbstractItemDelegate *d = grid->itemDelegate();
    std::unique_ptr<QWidget> editor(d->createEditor(grid->viewport(), QStyleOptionViewItem(), cell));
    ASSERT_NE(editor, nullptr);
    auto *line = qobject_cast<QLineEdit *>(editor.get());
    ASSERT_NE(line, nullptr);
    line->setText(text);
    d->setModelData(editor.get(), grid->model(), cell);
  }
  // "contract id|from|to|days of the periods|10001|10002|10011|10015|holiday days" of the person's contracts.
  QStringList Contratti() {
    TZqQuery q;
    q.SetSQL(
        QStringLiteral(
            "SELECT CVC.ICVCID, CVC.DCVCINICOMPETENZA, CVC.DCVCFINCOMPETENZA, CVC.ICVCFERIELIQ, "
            "(SELECT SUM(IVAPEGIORNI) FROM TVAPE_PERIODIVAR V WHERE V.ICVCID = CVC.ICVCID), "
            "(SELECT FVACRLORDO FROM TVACR_VARCOMPRIGHE R WHERE R.ICVCID = CVC.ICVCID AND R.ICOMRID = 10001), "
            "(SELECT FVACRLORDO FROM TVACR_VARCOMPRIGHE R WHERE R.ICVCID = CVC.ICVCID AND R.ICOMRID = 10002), "
            "(SELECT FVACRLORDO FROM TVACR_VARCOMPRIGHE R WHERE R.ICVCID = CVC.ICVCID AND R.ICOMRID = 10011), "
            "(SELECT FVACRLORDO FROM TVACR_VARCOMPRIGHE R WHERE R.ICVCID = CVC.ICVCID AND R.ICOMRID = 10015), "
            "(SELECT FVACRGIORNIFERIE FROM TVACR_VARCOMPRIGHE R WHERE R.ICVCID = CVC.ICVCID AND R.ICOMRID = 10015) "
            "FROM TCVC_CONTRATTI CVC WHERE CVC.IACOMID = %1 ORDER BY CVC.DCVCINICOMPETENZA, CVC.ICVCID")
            .arg(kFerraresi));
    q.Exec();
    QStringList out;
    while (q.Next())
      out << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                 .arg(q.Value(1).toDate().toString(QStringLiteral("dd/MM")),
                      q.Value(2).toDate().toString(QStringLiteral("dd/MM")))
                 .arg(q.Value(3).toInt())
                 .arg(q.Value(4).toInt())
                 .arg(Currency::fromVariant(q.Value(5)).toString(2), Currency::fromVariant(q.Value(6)).toString(2),
                      Currency::fromVariant(q.Value(7)).toString(2), Currency::fromVariant(q.Value(8)).toString(2))
                 .arg(q.Value(9).toDouble(), 0, 'f', 2);
    return out;
  }
  QList<int> Ids() {
    TZqQuery q;
    q.SetSQL(QStringLiteral("SELECT ICVCID FROM TCVC_CONTRATTI WHERE IACOMID = %1 ORDER BY DCVCINICOMPETENZA")
                 .arg(kFerraresi));
    q.Exec();
    QList<int> out;
    while (q.Next())
      out << q.Value(0).toInt();
    return out;
  }
  // Two services of March: the yearly one up to the 15th, a new one from the 16th to `fine`.
  void DueServizi(const char *fine) {
    Exec(QStringLiteral("UPDATE TSER_SERVIZI SET DSERFINE = '2025-03-15' WHERE ISERID = %1").arg(kServizio));
    Exec(QStringLiteral("INSERT INTO TSER_SERVIZI (ISERID, SSERPROTNOM, DSERDATANOM, IANAPERID, IQARID, ITNOID, "
                        "IDWGID, DSERINIZIO, DSERFINE, ISERORE, ISERORECATTEDRA) VALUES (%1, '1400/C2', '2025-03-14', "
                        "%2, 3, 1, 1000000, '2025-03-16', '%3', 18, 18)")
             .arg(kSecondo)
             .arg(kFerraresi)
             .arg(QString::fromLatin1(fine)));
  }

  std::unique_ptr<TdmZUnCv> cv;
  std::unique_ptr<TdmZunCvImpServizi> imp;
  TZqMessageHandler previous;
  QStringList messages;
  QList<int> answers;
};

const QString kSommaSuperiore =
    QStringLiteral("Attenzione la somma dei giorni è superiore di 30. E' possibile intervenire per modificarli.");

// 1-15 and 16-31 March: the dialog shows the days (15 and 16) with its
// warning; more than the calendar days and a sum other than 30 or 31 are
// refused; 15 and 15 are kept. Each contract pays 15 days of a full chair:
// 2000.00 x 15/30 = 1000.00 and 550.00 x 15/30 = 275.00; its thirteenth month
// 15/360 x 2000.00 = 83.33 and 15/360 x 550.00 = 22.92, 106.25 in all.
TEST_F(CvServizi, TwoServicesOfAThirtyOneDayMonthPayThirtyDays) {
  DueServizi("2025-06-30");
  Opzioni(3, false);
  QStringList visti;
  int dialoghi = 0;
  TfmZunCvMostraSer::OnShow = [&](TfmZunCvMostraSer &dlg) {
    ++dialoghi;
    EXPECT_TRUE(dlg.windowTitle().startsWith(QStringLiteral("Servizi di "))) << dlg.windowTitle().toStdString();
    EXPECT_FALSE(dlg.windowTitle().contains(QStringLiteral("(Calcolo Ferie)")));
    ASSERT_TRUE(dlg.GiorniVisibili());
    const int col = dlg.ColonnaDi(QStringLiteral("GIORNI"));
    ASSERT_GE(col, 0);
    EXPECT_FALSE(dlg.Grid()->isColumnHidden(col));
    EXPECT_FALSE(dlg.Grid()->model()->index(0, 0).flags() & Qt::ItemIsEditable) << "only the days change";
    EXPECT_EQ(dlg.Grid()->model()->index(0, col).data().toString(), QStringLiteral("15"));
    EXPECT_EQ(dlg.Grid()->model()->index(1, col).data().toString(), QStringLiteral("16"));
    visti = messages;
    messages.clear();
    Giorni(dlg, 1, QStringLiteral("17"));
    Giorni(dlg, 0, QStringLiteral("10"));
    dlg.OkButton()->click();
    EXPECT_FALSE(dlg.isHidden()) << "a sum of 26 days stays";
    Giorni(dlg, 0, QStringLiteral("15"));
    Giorni(dlg, 1, QStringLiteral("15"));
    dlg.OkButton()->click();
    EXPECT_TRUE(dlg.isHidden());
  };
  const QStringList mostrati = Importa(0);
  EXPECT_EQ(dialoghi, 1);
  EXPECT_EQ(visti, QStringList{kSommaSuperiore});
  EXPECT_EQ(mostrati, (QStringList{QStringLiteral("Il numero dei giorni deve essere diminuito"),
                                   QStringLiteral("La somma dei giorni deve essere 30 o 31"),
                                   QStringLiteral("Fine operazione")}));
  EXPECT_EQ(Contratti(), (QStringList{QStringLiteral("01/03|15/03|0|15|1000.00|275.00|106.25|0.00|0.00"),
                                      QStringLiteral("16/03|31/03|0|15|1000.00|275.00|106.25|0.00|0.00")}));
  // The contracts carry their service and its nomination, in preparation.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT LIST(ISERID || ':' || SCVCNUMPROTOCOLLO || ':' || SCVCQUALIFICA || ':' || "
                                  "ICVCSTATUS, ' ') FROM (SELECT * FROM TCVC_CONTRATTI WHERE IACOMID = %1 "
                                  "ORDER BY DCVCINICOMPETENZA)")
                       .arg(kFerraresi))
                .toString(),
            QStringLiteral("1000001:1201/C2:QFIX03:0 1000300:1400/C2:QFIX03:0"));

  // Confirmed without changes the month keeps its 31 days: 15 and 16.
  TfmZunCvMostraSer::OnShow = [](TfmZunCvMostraSer &dlg) { dlg.OkButton()->click(); };
  Importa(0);
  EXPECT_EQ(Contratti(), (QStringList{QStringLiteral("01/03|15/03|0|15|1000.00|275.00|106.25|0.00|0.00"),
                                      QStringLiteral("16/03|31/03|0|16|1066.67|293.33|113.33|0.00|0.00")}));
  // Cancelled, nothing of the person is made or lost.
  const QList<int> prima = Ids();
  TfmZunCvMostraSer::OnShow = [](TfmZunCvMostraSer &dlg) { dlg.CancelButton()->click(); };
  Importa(0);
  EXPECT_EQ(Ids(), prima);
}

// A repeated import asks, skips or replaces; a contract already exported is
// never replaced, whatever the choice but "Non sovrascrivere", which skips
// silently. A failure in the person's second service leaves the first
// contract as it was, the replaced one included.
TEST_F(CvServizi, RepeatedImportsNeverTouchAnExportedContract) {
  DueServizi("2025-03-31");
  Opzioni(3, false);
  TfmZunCvMostraSer::OnShow = [](TfmZunCvMostraSer &dlg) {
    Giorni(dlg, 1, QStringLiteral("15"));
    dlg.OkButton()->click();
  };
  Importa(0);
  const QList<int> primi = Ids();
  ASSERT_EQ(primi.size(), 2);

  // The days' warning, then a question per contract: "No" to both.
  answers = {IDOK, IDNO, IDNO};
  const QStringList chiesti = Importa(2);
  ASSERT_EQ(chiesti.size(), 4) << chiesti.join(u'|').toStdString();
  EXPECT_EQ(chiesti[0], kSommaSuperiore);
  EXPECT_EQ(chiesti[1], QStringLiteral("FERRARESI MARCO :  Contratto con protocollo numero 1201/C2 del 01/09/2024 già "
                                       "presente, si vogliono sostituire i dati?"))
      << chiesti[1].toStdString();
  EXPECT_EQ(Ids(), primi);
  EXPECT_EQ(Importa(1), (QStringList{kSommaSuperiore, QStringLiteral("Fine operazione")}));
  EXPECT_EQ(Ids(), primi);

  Exec(QStringLiteral("UPDATE TCVC_CONTRATTI SET ICVCSTATUS = 1 WHERE ICVCID = %1").arg(primi[0]));
  const QStringList avvisi = Importa(0);
  ASSERT_EQ(avvisi.size(), 3) << avvisi.join(u'|').toStdString();
  EXPECT_EQ(avvisi[1], QStringLiteral("FERRARESI MARCO :  Contratto con protocollo numero 1201/C2 del 01/09/2024 già "
                                      "esportato, impossibile sostituirlo."));
  const QList<int> dopo = Ids();
  ASSERT_EQ(dopo.size(), 2);
  EXPECT_EQ(dopo[0], primi[0]);
  EXPECT_NE(dopo[1], primi[1]) << "the one in preparation is made again";
  EXPECT_EQ(Importa(1), (QStringList{kSommaSuperiore, QStringLiteral("Fine operazione")}));

  // The second service fails after its contract was written: the person's
  // import goes back whole, the contract it replaced included.
  Exec(QStringLiteral("UPDATE TCVC_CONTRATTI SET ICVCSTATUS = 0 WHERE ICVCID = %1").arg(primi[0]));
  const QStringList stato = Contratti();
  int chiamate = 0;
  imp->CreaContratto = [&](TdmZunCvImpServizi &modulo, TZqClientDataSet &servizio, bool ferie) {
    const int id = TfrZunCvVape::CreaDaServizio(modulo, servizio, ferie, *cv);
    if (++chiamate == 2)
      throw EMevWarning(QStringLiteral("Guasto di prova"));
    return id;
  };
  const QStringList errori = Importa(0);
  EXPECT_EQ(chiamate, 2);
  ASSERT_EQ(errori.size(), 3) << errori.join(u'|').toStdString();
  EXPECT_TRUE(errori[1].contains(QStringLiteral("Guasto di prova"))) << errori[1].toStdString();
  EXPECT_EQ(Ids(), dopo);
  EXPECT_EQ(Contratti(), stato);
}

// The holidays of a contract ending its service in the month: the window from
// 1 March (no earlier contract paid them) to the contract's end, 30 useful
// days; a holiday of 28 February - 1 March counts its one day inside; of the
// lesson suspensions on 1 and 20 March only the 20th counts, the 1st being a
// holiday already. Days: 30 x den / 360 - (1 + 1). Amount:
// (24000 + 6600) / 360 = 85.00 a day, times the hours ratio.
TEST_F(CvServizi, HolidaysFromTheWindowTheHolidaysTakenAndTheSuspensions) {
  Exec(QStringLiteral("UPDATE TSER_SERVIZI SET DSERFINE = '2025-03-31' WHERE ISERID = %1").arg(kServizio));
  Exec(QStringLiteral("INSERT INTO TFEP_FERIEPERMESSI (IFEPID, IFEPDAYFERIE, DFEPDATAINIZIO, DFEPDATAFINE, IANAPERID) "
                      "VALUES (1000300, 2, '2025-02-28', '2025-03-01', %1)")
           .arg(kFerraresi));
  Exec(QStringLiteral("INSERT INTO TFES_FESTIVITA (IFESID, DFESDATA, SFESDESC, IFESTIPO) VALUES "
                      "(1000300, '2025-03-01', 'Sospensione', 2)"));
  Exec(QStringLiteral("INSERT INTO TFES_FESTIVITA (IFESID, DFESDATA, SFESDESC, IFESTIPO) VALUES "
                      "(1000301, '2025-03-20', 'Sospensione', 2)"));
  Exec(QStringLiteral("INSERT INTO TFES_FESTIVITA (IFESID, DFESDATA, SFESDESC, IFESTIPO) VALUES "
                      "(1000302, '2025-03-21', 'Festa del patrono', 1)"));
  struct Caso {
    const char *what;
    int ore, den;
    const char *atteso;
  } casi[] = {
      // den 0 is 30: 2.50 - 2 = 0.50 days, 85.00 x 0.50 = 42.50; thirteenth
      // 30/360 x 2000.00 = 166.67 and 30/360 x 550.00 = 45.83.
      {"full time, den 0", 18, 0, "01/03|31/03|1|30|2000.00|550.00|212.50|42.50|0.50"},
      // 9 of 18 hours: ratio 0.5; den 48: 4.00 - 2 = 2.00 days, 85.00 x 0.5 x 2 = 85.00.
      // Half pay: 1000.00 and 275.00; thirteenth 30/360 x (2000.00 + 550.00) / 2 = 106.25.
      {"part time, den 48", 9, 48, "01/03|31/03|1|30|1000.00|275.00|106.25|85.00|2.00"},
  };
  TfmZunCvMostraSer::OnShow = [](TfmZunCvMostraSer &dlg) {
    EXPECT_TRUE(dlg.windowTitle().endsWith(QStringLiteral(" (Calcolo Ferie)"))) << dlg.windowTitle().toStdString();
    EXPECT_FALSE(dlg.GiorniVisibili());
    dlg.OkButton()->click();
  };
  for (const Caso &c : casi) {
    SCOPED_TRACE(c.what);
    Exec(QStringLiteral("UPDATE TSER_SERVIZI SET ISERORE = %1 WHERE ISERID = %2").arg(c.ore).arg(kServizio));
    Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET IACOMDENFERIE = %1 WHERE IACOMID = %2").arg(c.den).arg(kFerraresi));
    Opzioni(3, true);
    Importa(0);
    EXPECT_EQ(Contratti(), QStringList{QString::fromLatin1(c.atteso)});
    EXPECT_EQ(cv->UltimeFerie().inizio, QDate(2025, 3, 1));
    EXPECT_EQ(cv->UltimeFerie().sospensioni, 1);
    EXPECT_DOUBLE_EQ(cv->UltimeFerie().goduti, 1.0);
    EXPECT_EQ(AnnoFinanziarioCorrente->Id(), 56) << "the year of the parameters again";
  }
}

// A later contract of the year already paid the holidays: the warning, and
// the holiday item stays as it was.
TEST_F(CvServizi, HolidaysAlreadyPaidByALaterContractAreNotPaidAgain) {
  DueServizi("2025-04-30");
  Exec(QStringLiteral("UPDATE TSER_SERVIZI SET DSERFINE = '2025-03-31' WHERE ISERID = %1").arg(kServizio));
  Exec(QStringLiteral("UPDATE TSER_SERVIZI SET DSERINIZIO = '2025-04-01' WHERE ISERID = %1").arg(kSecondo));
  TfmZunCvMostraSer::OnShow = [](TfmZunCvMostraSer &dlg) { dlg.OkButton()->click(); };
  Opzioni(4, true);
  Importa(0);
  // April's holidays: 2.50 days accrued, the four suspensions of Easter taken: nothing to pay.
  EXPECT_EQ(Contratti(), QStringList{QStringLiteral("01/04|30/04|1|30|2000.00|550.00|212.50|0.00|0.00")});
  EXPECT_EQ(cv->UltimeFerie().sospensioni, 4);
  Opzioni(3, true);
  const QStringList mostrati = Importa(0);
  ASSERT_FALSE(mostrati.isEmpty());
  EXPECT_EQ(mostrati[0], QStringLiteral("ATTENZIONE: esiste un periodo successivo in cui risultano già liquidate le "
                                        "ferie.\r\nIl calcolo ferie non può essere effettuato."));
  const QStringList righe = Contratti();
  ASSERT_EQ(righe.size(), 2);
  EXPECT_EQ(righe[0], QStringLiteral("01/03|31/03|1|30|2000.00|550.00|212.50|0.00|0.00"));
  EXPECT_EQ(AnnoFinanziarioCorrente->Id(), 56);
}

// The contracts window: the legend of the states, each contract's text in
// the colours of its state, and the qualification chosen from the search of
// those NoiPA knows.
TEST_F(CvServizi, ContractsWindowSearchesTheQualificationAndColoursTheStates) {
  Exec(QStringLiteral("UPDATE TSER_SERVIZI SET DSERFINE = '2025-03-15' WHERE ISERID = %1").arg(kServizio));
  Exec(QStringLiteral("UPDATE TQAR_QUALIFICHE SET SQARNOIPATEMP = 'QFIX04' WHERE IQARID = 4"));
  TfmZunCvMostraSer::OnShow = [](TfmZunCvMostraSer &dlg) { dlg.OkButton()->click(); };
  Opzioni(3, false);
  Importa(0);
  const int id = Ids().value(0);
  ASSERT_GT(id, 0);

  TfmZunCvcAcomGrid w;
  w.resize(1200, 800);
  w.show();
  TfrzunCvContratti &fr = *w.frzunCvContratti;
  fr.Modulo = cv.get();
  fr.SetMaster(kFerraresi);
  TZqQueryCollection &ds = *fr.MainDataSet();
  ASSERT_TRUE(ds.Locate(QStringLiteral("ICVCID"), id));
  TfrZunCUStato *stato = fr.Stato();
  ASSERT_NE(stato, nullptr);
  EXPECT_EQ(stato->laStato0->text(), TCuUtil::GetStatoDescr(0));
  EXPECT_EQ(stato->laStato3->text(), TCuUtil::GetStatoDescr(3));
  TZqDBEdit *testo = fr.EditCorrente(QStringLiteral("edDescrizione"));
  ASSERT_NE(testo, nullptr);
  EXPECT_EQ(testo->palette().color(QPalette::Base), TfrZunCUStato::Sfondo(0));

  // The search lists the qualifications with a NoiPA code; the one chosen
  // gives the contract its id, text and code.
  QStringList colonne;
  int righe = -1;
  paveno::test::OnModal([&](QWidget *modal) {
    auto *s = qobject_cast<TfmZqSearch *>(modal);
    if (!s) {
      static_cast<QDialog *>(modal)->reject();
      return;
    }
    for (int i = 1; i <= 3; ++i)
      colonne << s->ColumnDef(i).caption;
    righe = s->Rows()->RecordCount();
    ASSERT_TRUE(s->Rows()->Locate(QStringLiteral("IQARID"), 4));
    s->SelectRow(s->Rows()->RecNo() - 1);
    s->OkButton()->click();
  });
  QWidget *panel = testo->parentWidget();
  auto *bottone = panel->findChild<QToolButton *>(QStringLiteral("buQualifica"));
  ASSERT_NE(bottone, nullptr);
  bottone->click();
  EXPECT_EQ(colonne, (QStringList{QStringLiteral("Codice"), QStringLiteral("Descrizione"),
                                  QStringLiteral("Descrizione estesa")}));
  EXPECT_EQ(righe, 2);
  EXPECT_EQ(ds.State(), TZqDataSetState::Edit);
  EXPECT_EQ(ds.FieldByName(QStringLiteral("IQARID"))->AsInteger(), 4);
  EXPECT_EQ(ds.FieldByName(QStringLiteral("SCVCQUALIFICA"))->AsString(), QStringLiteral("QFIX04"));
  EXPECT_EQ(ds.FieldByName(QStringLiteral("DESCR_QUALIFICA"))->AsString(), QStringLiteral("Doc. sec. II gr."));
  ds.Cancel();

  // Exported, the text turns to the exported colours and the search is refused.
  Exec(QStringLiteral("UPDATE TCVC_CONTRATTI SET ICVCSTATUS = 1 WHERE ICVCID = %1").arg(id));
  fr.SetMaster(kFerraresi);
  ASSERT_TRUE(ds.Locate(QStringLiteral("ICVCID"), id));
  testo = fr.EditCorrente(QStringLiteral("edDescrizione"));
  ASSERT_NE(testo, nullptr);
  EXPECT_EQ(testo->palette().color(QPalette::Base), TfrZunCUStato::Sfondo(1));
  EXPECT_THROW(fr.CercaQualifica(), EZqAbort);
  EXPECT_EQ(ds.State(), TZqDataSetState::Browse);
  w.close();
}

} // namespace

} // namespace cv_servizi_test
