// The NoiPA files after creation: the send-state dialog's rules, the state
// moves of a file and its rows, the deletion of a file not yet sent, and the
// window as the office opens it.
#include "MevCExcept.h"
#include "ZqDBCtrls.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZunTest.h"
#include "zunFCUFileGes.h"
#include "zunFCUImpostaStato.h"
#include "zunMCu.h"
#include "zunRCUFileGes.h"
#include "zunRCURigheFile.h"
#include "zunRCUStato.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

namespace {

// The legend of the send states keeps each state whole, however long the
// name of the file shown beside it.
TEST(CuStato, TheLegendKeepsItsSizeBesideALongFileName) {
  TfrZunCUStato legenda;
  legenda.resize(520, 40);
  legenda.show();
  TZqClientDataSet ds;
  ds.AddFieldDef(QStringLiteral("SCUFINOMEFILE"), TZqFieldType::String, 200);
  ds.CreateDataSet();
  ds.Append();
  ds.FieldByName(QStringLiteral("SCUFINOMEFILE"))->SetValue(QString(120, QLatin1Char('X')));
  ds.Post();
  legenda.SetFieldNames(QStringLiteral("SCUFINOMEFILE"), QString(), QString());
  legenda.ShowRecord(ds);
  QCoreApplication::processEvents();
  for (QLabel *stato : {legenda.laStato1, legenda.laStato2, legenda.laStato3}) {
    QFont bold = stato->font();
    bold.setBold(true);
    EXPECT_GE(stato->width(), QFontMetrics(bold).horizontalAdvance(stato->text())) << stato->text().toStdString();
  }
}

TEST(CuImpostaStato, DateAndPaidBoxKeepEachOtherConsistent) {
  TfmzunCUImpostaStato dlg;
  dlg.SetOggi(QDate(2025, 3, 20));
  // A file never sent starts with today's date.
  dlg.Imposta(QDate(), false, true);
  EXPECT_EQ(dlg.edDataInvio->text(), QStringLiteral("20/03/2025"));
  EXPECT_FALSE(dlg.Pagato());

  // A paid file keeps its date; emptying the date unticks the box.
  dlg.Imposta(QDate(2025, 3, 10), true, true);
  EXPECT_EQ(dlg.DataInvio(), QDate(2025, 3, 10));
  EXPECT_TRUE(dlg.Pagato());
  dlg.edDataInvio->TypeText(QString());
  EXPECT_FALSE(dlg.Pagato());
  EXPECT_FALSE(dlg.DataInvio().isValid());

  // Paid with no date: OK does nothing.
  dlg.chPagato->setChecked(true);
  dlg.OkButton()->click();
  EXPECT_NE(dlg.result(), int(QDialog::Accepted));
  // Unticking with the date empty brings today back; then OK closes.
  dlg.chPagato->setChecked(false);
  EXPECT_EQ(dlg.DataInvio(), QDate(2025, 3, 20));
  dlg.OkButton()->click();
  EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
}

TEST(CuImpostaStato, StateFollowsDateAndPayment) {
  struct Case {
    QDate data;
    bool pagato;
    int stato;
  } cases[] = {{QDate(2025, 3, 20), true, 3}, {QDate(2025, 3, 20), false, 2}, {QDate(), false, 1}};
  for (const Case &c : cases)
    EXPECT_EQ(TfrZunCUFileGes::StatoInvio(c.data, c.pagato), c.stato) << c.data.toString().toStdString();
}

class CuFileGes : public AppDemoYearTest {
protected:
  void SetUp() override {
    AppDemoYearTest::SetUp();
    previous = zqSetMessageHandler([this](const TZqMessageRequest &r) {
      messages << r.text;
      return answer;
    });
    Exec(QStringLiteral("INSERT INTO TCUTC_TIPICOMPENSOCU VALUES (1000100, 'ORE01', 'Ore eccedenti', 1)"));
    Exec(QStringLiteral("INSERT INTO TCUTS_SOTTOCOMPENSICU VALUES (1000100, 'A1', 'Ore A1', 1000100)"));
    Exec(QStringLiteral("INSERT INTO TCUFO_FONDICU (ICUFOID, ICUFOTIPOSCUOLA, SCUFODESCR, SCUFOCAPITOLO, "
                        "SCUFOPIANOGES, FCUFODOTAZIONE, FCUFOPAGATOSPT, IANFID, ICUFOFONDAMENTALI) "
                        "VALUES (1000100, 1, 'Fondo accessori', '2154', '05', 1000, 0, 56, 0)"));
    // Two rows of two people, already in one exported file, and a third row
    // still in preparation.
    Exec(QStringLiteral("INSERT INTO TCUFI_FILECU (ICUFIID, SCUFINOMEFILE, DCUFICREAZIONE) "
                        "VALUES (1000100, 'CU_2025_03_05_1_Ore.xml', '2025-03-05')"));
    Exec(QStringLiteral(
        "INSERT INTO TCUEL_ELENCOCU (ICUELID, ICUFIID, IANFID, ICUELPROGR, ICUELSTATUS, SCUELNOMEELENCO, "
        "ICUFOID, ICUTCID) VALUES (1000100, 1000100, 56, 1, 1, 'CU_2025_03_05_1_Ore', 1000100, 1000100)"));
    Riga(1000500, 1000000, 1000100, 1);
    Riga(1000501, 1000001, 1000100, 1);
    Riga(1000502, 1000000, 0, 0);
    m = std::make_unique<TdmZunCu>();
  }
  void TearDown() override {
    m.reset();
    zqSetMessageHandler(std::move(previous));
    AppDemoYearTest::TearDown();
  }
  void Riga(int id, int acom, int elenco, int stato) {
    Exec(QStringLiteral("INSERT INTO TVACR_VARCOMPRIGHE (IVACRID, ICOMRID, IVACRORE, FVACRLORDO) "
                        "VALUES (%1, 3, 60, 20)")
             .arg(id));
    Exec(QStringLiteral("INSERT INTO TCURI_RIGHECU (ICURIID, IVACRID, IACOMID, ICUTSID, ICURISTATUS, ICUELID) "
                        "VALUES (%1, %1, %2, 1000100, %3, %4)")
             .arg(id)
             .arg(acom)
             .arg(stato)
             .arg(elenco ? QString::number(elenco) : QStringLiteral("NULL")));
  }
  int Count(const QString &sql) { return Scalar(sql).toInt(); }
  // The state of the list, of its file's rows and the send date.
  QString Stato() {
    const QVariant d = Scalar(QStringLiteral("SELECT DCUFIINVIO FROM TCUFI_FILECU"));
    return QStringLiteral("%1/%2/%3")
        .arg(Count(QStringLiteral("SELECT ICUELSTATUS FROM TCUEL_ELENCOCU")))
        .arg(Count(QStringLiteral("SELECT MIN(ICURISTATUS) * 10 + MAX(ICURISTATUS) FROM TCURI_RIGHECU "
                                  "WHERE ICURIID IN (1000500, 1000501)")))
        .arg(d.isNull() ? QStringLiteral("-") : d.toDate().toString(Qt::ISODate));
  }
  std::unique_ptr<TdmZunCu> m;
  TZqMessageHandler previous;
  QStringList messages;
  int answer = IDYES;
};

TEST_F(CuFileGes, SendingAndPaymentMoveTheFileAndItsRows) {
  TfrZunCUFileGes fr;
  fr.SetModulo(m.get());
  ASSERT_EQ(fr.MainDataSet()->RecordCount(), 1);
  QDate dataAttesa;
  bool pagatoAtteso = false;
  QDate data;
  bool pagato = false;
  fr.ImpostaStatoDialog = [&](QDate &d, bool &p, bool visibile) {
    EXPECT_TRUE(visibile);
    EXPECT_EQ(d, dataAttesa);
    EXPECT_EQ(p, pagatoAtteso);
    d = data;
    p = pagato;
    return true;
  };
  struct Step {
    QDate data;
    bool pagato;
    const char *stato; // list / rows (min*10+max) / send date
  } steps[] = {
      {QDate(2025, 3, 20), false, "2/22/2025-03-20"}, // sent
      {QDate(2025, 3, 20), true, "3/33/2025-03-20"},  // paid with the date it has
      {QDate(2025, 3, 25), false, "2/22/2025-03-25"}, // unpaid again, another date
      {QDate(), false, "1/11/-"},                     // not sent after all
  };
  for (const Step &s : steps) {
    data = s.data;
    pagato = s.pagato;
    fr.ImpostaInvio();
    EXPECT_EQ(Stato(), QString::fromLatin1(s.stato));
    dataAttesa = s.data;
    pagatoAtteso = s.pagato;
  }
  // The row still in preparation never moved.
  EXPECT_EQ(Count(QStringLiteral("SELECT ICURISTATUS FROM TCURI_RIGHECU WHERE ICURIID = 1000502")), 0);
  // A dialog closed without OK changes nothing.
  fr.ImpostaStatoDialog = [](QDate &, bool &, bool) { return false; };
  fr.ImpostaInvio();
  EXPECT_EQ(Stato(), QStringLiteral("1/11/-"));
}

TEST_F(CuFileGes, OnlyAFileNotSentIsDeletedAndItsRowsGoBack) {
  TfrZunCUFileGes fr;
  fr.SetModulo(m.get());
  // Sent: the delete is disabled and refused, without a question.
  fr.ImpostaStatoDialog = [](QDate &d, bool &p, bool) {
    d = QDate(2025, 3, 20);
    p = false;
    return true;
  };
  fr.ImpostaInvio();
  EXPECT_FALSE(fr.Action(QStringLiteral("acDelete"))->isEnabled());
  EXPECT_THROW(fr.MainDataSet()->Delete(), EZqAbort);
  EXPECT_TRUE(messages.isEmpty());
  fr.ImpostaStatoDialog = [](QDate &d, bool &p, bool) {
    d = QDate();
    p = false;
    return true;
  };
  fr.ImpostaInvio();
  EXPECT_TRUE(fr.Action(QStringLiteral("acDelete"))->isEnabled());

  answer = IDNO;
  EXPECT_THROW(fr.MainDataSet()->Delete(), EZqAbort);
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages[0], QStringLiteral("ATTENZIONE: il file non deve essere stato inviato. Si conferma la "
                                        "cancellazione ?"));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TCUEL_ELENCOCU")), 1);

  answer = IDYES;
  fr.DeleteMain();
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TCUEL_ELENCOCU")), 0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TCUFI_FILECU")), 0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TCURI_RIGHECU WHERE ICURISTATUS = 0 AND ICUELID IS NULL")), 3);
  // No file can be added here.
  EXPECT_THROW(fr.MainDataSet()->Append(), EZqAbort);
}

TEST_F(CuFileGes, TheWindowShowsTheRowsOfTheCurrentFile) {
  TfmZunCUFileGes w;
  w.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Gestione file NoiPA (Competenze Accessorie)"));
  TZqQueryCollection *righe = w.frzunCURigheFile->MainDataSet();
  ASSERT_TRUE(righe->Active());
  EXPECT_EQ(righe->RecordCount(), 2);
  EXPECT_THROW(righe->Edit(), EZqAbort);
  // Recording the sending shows the rows' new state at once.
  w.frZunCUFileGes->ImpostaStatoDialog = [](QDate &d, bool &p, bool) {
    d = QDate(2025, 3, 20);
    p = true;
    return true;
  };
  w.frZunCUFileGes->ImpostaInvio();
  for (righe->First(); !righe->Eof(); righe->Next())
    EXPECT_EQ(righe->FieldByName(QStringLiteral("ICURISTATUS"))->AsInteger(), 3);
  // Without the NoiPA report module the print says so.
  TfrZunCUFileGes::StampaFile = nullptr;
  EXPECT_THROW(w.frZunCUFileGes->Stampa(), EZqError);
  int stampato = 0;
  TfrZunCUFileGes::StampaFile = [&](int file, int anf, int report) {
    EXPECT_EQ(file, 1000100);
    EXPECT_EQ(anf, 56);
    stampato = report;
  };
  w.frZunCUFileGes->Stampa();
  EXPECT_EQ(stampato, 11054);
  TfrZunCUFileGes::StampaFile = nullptr;
  w.close();
}

} // namespace
