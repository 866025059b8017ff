// The accessory variation window as the office uses it: a new variation with
// its defaults and checks, the rows priced from hours, "Brogliaccio ritenute"
// computed in one transaction and corrected by hand, the queue of employees.
#include "EntryTestSupport.h"
#include "MevCExcept.h"
#include "ZqCtrlGrid.h"
#include "ZqDBCtrls.h"
#include "ZqDBLookupEdit.h"
#include "ZqDataSource.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "zunFVarAcc.h"
#include "zunMAccCalcola.h"
#include "zunMPrenotazione.h"
#include "zunMVarAcc.h"
#include "zunRVacrAcc.h"
#include "zunRVarmAcc.h"
#include "zunRVarmAccVarr.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <memory>

namespace var_acc_test {

using namespace entrytest;

namespace {

Currency E(const char *text) {
  return Currency::parse(QString::fromLatin1(text));
}

class VarAcc : public EntryTest {
protected:
  void TearDown() override {
    w.reset();
    EntryTest::TearDown();
  }
  void Apri(int acom, int cot, int mese) {
    w = std::make_unique<TfmZunVarAcc>();
    w->IACOMID = acom;
    w->ICOTID = cot;
    w->Mese = mese;
    w->Descrizione = QStringLiteral("Ore aggiuntive");
    w->ShowDipendente();
    w->Apri();
  }
  TZqQueryCollection *Testata() { return w->frzunVarmAcc->MainDataSet(); }
  TZqQueryCollection *Voci() { return w->frzunVacrAcc->MainDataSet(); }
  QVariant T(const char *f) { return Testata()->FieldByName(QString::fromLatin1(f))->Value(); }
  void Set(TZqClientDataSet *ds, const char *f, const QVariant &v) {
    ds->FieldByName(QString::fromLatin1(f))->SetValue(v);
  }
  // A new variation of extra hours posted with its defaults; its id.
  int Nuova(int acom = kAcom, int mese = 3) {
    Apri(acom, kOreAgg, mese);
    EXPECT_EQ(Testata()->State(), TZqDataSetState::Insert);
    w->frzunVarmAcc->DataSource()->Post();
    EXPECT_EQ(Testata()->State(), TZqDataSetState::Browse);
    return T("IVARMID").toInt();
  }
  std::unique_ptr<TfmZunVarAcc> w;
};

TEST_F(VarAcc, ANewVariationTakesItsDefaultsAndItsItems) {
  Apri(kAcom, kOreAgg, 3);
  EXPECT_TRUE(w->Compenso()->text().startsWith(QStringLiteral("Ore aggiuntive - Mese di ")));
  ASSERT_EQ(Testata()->State(), TZqDataSetState::Insert); // no variation yet: a new one at once
  EXPECT_EQ(T("ICNTID").toInt(), 1000200);
  EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("lbConto"))->text(),
            QStringLiteral("Compensi accessori al personale"));
  EXPECT_EQ(T("ISCNTID").toInt(), 1000200);
  EXPECT_EQ(T("IVPROID").toInt(), 1000200); // the school's default budget item (A01), not "00001"
  EXPECT_EQ(T("IVARMRIRPID").toInt(), 3);   // IRPEF at the maximum rate
  {
    // "Tipo IRPEF" offers the accessory treatments only: no year-end adjustment (2).
    auto *rirp = w->frzunVarmAcc->findChild<TZqDBLookupCombo *>(QStringLiteral("xdlRirp"));
    ASSERT_NE(rirp, nullptr);
    QList<int> offerti;
    for (int i = 0; i < rirp->count(); ++i)
      if (!rirp->itemData(i).isNull())
        offerti << rirp->itemData(i).toInt();
    EXPECT_EQ(offerti, (QList<int>{1, 3, 4}));
  }
  EXPECT_EQ(T("LVARMPRE96").toInt(), 1); // an employee
  EXPECT_EQ(T("LVARMSPLITPAY").toInt(), 0);
  EXPECT_EQ(T("IVARMGIORNI").toInt(), 0);
  EXPECT_FALSE(w->frzunVacrAcc->isEnabled()); // never both editable
  w->frzunVarmAcc->DataSource()->Post();
  EXPECT_TRUE(w->frzunVacrAcc->isEnabled());
  const int id = T("IVARMID").toInt();
  ASSERT_GT(id, 0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVARM_VARIAZIONI WHERE IVARMID = %1 AND IMESID = 3 AND "
                                 "ICOTID = %2 AND IACOMID = %3 AND LVARMPREPARATA = 0")
                      .arg(id)
                      .arg(kOreAgg)
                      .arg(kAcom)),
            1);
  // The items of the type, shown under it.
  EXPECT_EQ(Voci()->RecordCount(), 2);
  EXPECT_EQ(w->frzunVacrAcc->VarmId(), id);
}

TEST_F(VarAcc, AMissingProjectOrSubAccountIsRefused) {
  Apri(kAcom, kOreAgg, 3);
  const struct {
    const char *field;
    QVariant value;
    const char *message;
  } casi[] = {{"IVPROID", QVariant(), "Il campo è obbligatorio."},
              {"ISCNTID", QVariant(), "Il campo è obbligatorio."},
              {"DVARMDMAAL", QDate(2025, 3, 10),
               "Il periodo di riferimento deve essere precedente a quello di liquidazione.\r\nPer i compensi a "
               "tassazione separata deve riferirsi ad un anno precedente."}};
  for (const auto &c : casi) {
    const QVariant before = T(c.field);
    Set(Testata(), c.field, c.value);
    try {
      w->frzunVarmAcc->DataSource()->Post();
      ADD_FAILURE() << c.field;
    } catch (const EMevWarning &e) {
      EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
    }
    EXPECT_EQ(Testata()->State(), TZqDataSetState::Insert);
    Set(Testata(), c.field, before);
  }
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVARM_VARIAZIONI WHERE IACOMID = %1 AND IMESID = 3").arg(kAcom)),
            0);
}

TEST_F(VarAcc, AnExEnpalsMemberGetsHisDaysAndEveryTypeShowsWithoutOne) {
  // A member of the former performers' fund paid for 22 days a payment.
  IscriviExEnpals(1000029);
  Apri(1000029, kFis, 2);
  EXPECT_TRUE(w->frzunVarmAcc->SoggettoEnpals());
  EXPECT_EQ(T("IVARMGIORNI").toInt(), 22);
  EXPECT_EQ(T("LVARMPRE96").toInt(), 0); // not an employee
  Set(Testata(), "IVARMGIORNI", 29);
  try {
    w->frzunVarmAcc->DataSource()->Post();
    ADD_FAILURE() << "29 days in February";
  } catch (const EMevWarning &e) {
    EXPECT_EQ(e.message(), QStringLiteral("Superato il numero giorni del mese"));
  }
  w->frzunVarmAcc->DataSource()->Cancel();
  // Opened on no type: every accessory variation of the month.
  Variazione(kAcom, kFis, 5, "10.00");
  Variazione(kAcom, kEsperti, 5, "10.00");
  Apri(kAcom, 0, 5);
  EXPECT_EQ(Testata()->RecordCount(), 2);
  EXPECT_EQ(Testata()->State(), TZqDataSetState::Browse);
}

TEST_F(VarAcc, ALetterInSubAccountOpensItsSearch) {
  Apri(kAcom, kOreAgg, 3);
  const int before = paveno::test::ModalAnswered();
  paveno::test::OnModal([](QWidget *search) { search->close(); });
  QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("A"));
  QCoreApplication::sendEvent(w->frzunVarmAcc->xdlScnt->Edit(), &key);
  EXPECT_EQ(paveno::test::ModalAnswered(), before + 1);
  EXPECT_FALSE(w->frzunVarmAcc->xdlScnt->Edit()->text().contains(QLatin1Char('A')));
  EXPECT_EQ(T("ISCNTID").toInt(), 1000200);
}

TEST_F(VarAcc, ReferenceDatesAreCheckedWhenTheirEditIsLeft) {
  Apri(kAcom, kOreAgg, 3);
  TfrzunVarmAcc *h = w->frzunVarmAcc;
  Set(Testata(), "DVARMDMADAL", QDate(2025, 1, 10));
  EXPECT_FALSE(h->ControllaCampo(h->xddDal).isEmpty()); // "al" still empty
  Set(Testata(), "DVARMDMADAL", QVariant());
  Set(Testata(), "DVARMDMAAL", QDate(2025, 2, 28));
  EXPECT_EQ(h->ControllaCampo(h->xddAl), QString());
  Set(Testata(), "DVARMDMADAL", QDate(2025, 1, 1));
  EXPECT_EQ(h->ControllaCampo(h->xddDal), QString());
  w->frzunVarmAcc->DataSource()->Post();
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVARM_VARIAZIONI WHERE IACOMID = %1 AND DVARMDMADAL = "
                                 "'2025-01-01' AND DVARMDMAAL = '2025-02-28'")
                      .arg(kAcom)),
            1);
}

TEST_F(VarAcc, TheAidActionFollowsTheAidKindOfTheType) {
  const struct {
    int cot;
    bool aiuto, altri;
    const char *caption;
  } casi[] = {{kFis, false, false, "Calcola missione (F6)"},
              {kOreAgg, false, false, "Calcola missione (F6)"}, // extra hours: the rate on the rows
              {105, true, true, "Esami di stato (F6)"}};
  for (const auto &c : casi) {
    const int id = Variazione(kAcom, c.cot, 6, "10.00");
    Exec(QStringLiteral("UPDATE TVARM_VARIAZIONI SET IVPROID = 1000200, ISCNTID = 1000200 WHERE IVARMID = %1").arg(id));
    Apri(kAcom, c.cot, 6);
    EXPECT_EQ(w->frzunVarmAcc->acAiuto->isEnabled(), c.aiuto) << c.cot;
    EXPECT_EQ(w->frzunVarmAcc->acAltriEsami->isVisible(), c.altri) << c.cot;
    EXPECT_EQ(w->frzunVarmAcc->acAiuto->text(), QString::fromLatin1(c.caption)) << c.cot;
    EXPECT_TRUE(w->frzunVarmAcc->acCollettiva->isEnabled()) << c.cot;
  }
  // The State-exam type opens its dialog.
  QString titolo;
  paveno::test::OnModal([&titolo](QWidget *dlg) {
    titolo = dlg->windowTitle();
    qobject_cast<QDialog *>(dlg)->reject();
  });
  w->ApriAiuto(nullptr);
  EXPECT_EQ(titolo, QStringLiteral("Esami di Stato"));
}

TEST_F(VarAcc, OpenedWithoutMonthOrRecord) {
  w = std::make_unique<TfmZunVarAcc>();
  w->ICOTID = kFis;
  try {
    w->Apri();
    ADD_FAILURE() << "opened";
  } catch (const EZqError &e) {
    EXPECT_EQ(e.message(), QStringLiteral("Parametri non impostati"));
  }
}

TEST_F(VarAcc, HoursAtARateGiveTheGrossAndTheTaxable) {
  Nuova();
  TZqClientDataSet *v = Voci();
  ASSERT_TRUE(v->Locate(QStringLiteral("ICOMRID"), 3));
  w->frzunVacrAcc->DataSource()->Edit();
  Set(v, "FVACRIMPORTOORARIO", QVariant::fromValue(E("20.00")));
  Set(v, "ORE", 2);
  Set(v, "MINUTI", 30);
  EXPECT_EQ(v->FieldByName(QStringLiteral("IVACRORE"))->AsInteger(), 150);
  EXPECT_EQ(v->FieldByName(QStringLiteral("FVACRLORDO"))->AsCurrency(), E("50.00"));
  EXPECT_EQ(v->FieldByName(QStringLiteral("FVACRIMPONIBILE"))->AsCurrency(), E("50.00"));
  EXPECT_FALSE(w->frzunVarmAcc->isEnabled()); // never both editable
  w->frzunVacrAcc->DataSource()->Post();
  EXPECT_TRUE(w->frzunVarmAcc->isEnabled());
  EXPECT_EQ(Cur(QStringLiteral("SELECT FVACRLORDO FROM TVACR_VARCOMPRIGHE WHERE IVARMID = %1 AND ICOMRID = 3")
                    .arg(T("IVARMID").toInt())),
            E("50.00"));
  EXPECT_EQ(Count(QStringLiteral("SELECT IVACRORE FROM TVACR_VARCOMPRIGHE WHERE IVARMID = %1 AND ICOMRID = 3")
                      .arg(T("IVARMID").toInt())),
            150);
  // Negative hours are refused, nothing is written.
  w->frzunVacrAcc->DataSource()->Edit();
  Set(v, "ORE", -1);
  EXPECT_THROW(w->frzunVacrAcc->DataSource()->Post(), EMevWarning);
  w->frzunVacrAcc->DataSource()->Cancel();
  EXPECT_EQ(Cur(QStringLiteral("SELECT FVACRLORDO FROM TVACR_VARCOMPRIGHE WHERE IVARMID = %1 AND ICOMRID = 3")
                    .arg(T("IVARMID").toInt())),
            E("50.00"));
}

// What the office types or pastes wrong, in the header and in a row, confirmed
// with "Conferma": one message that names the field, the variation stays in
// edit as typed, nothing is written.
TEST_F(VarAcc, BadInputIsRefusedByItsFieldAndNothingWritten) {
  const int id = Nuova();
  const QString stored =
      QStringLiteral("SELECT COALESCE(SVARMNOTE, '') || '|' || (SELECT COALESCE(SUM(FVACRLORDO), 0) FROM "
                     "TVACR_VARCOMPRIGHE R WHERE R.IVARMID = V.IVARMID) FROM TVARM_VARIAZIONI V WHERE IVARMID = %1")
          .arg(id);
  const QString before = Scalar(stored).toString();
  const QString control = QStringLiteral("Il campo '%1' contiene caratteri non ammessi (caratteri di controllo): "
                                         "correggere il testo");
  QWidget *riga = w->frzunVacrAcc->CtrlGrid()->Panel(0);
  ASSERT_NE(riga, nullptr);
  // An amount field names its range with the refusal.
  const QString importo = QStringLiteral("Valore non valido per il campo \"Importo\": indicare un importo compreso tra "
                                         "-1.000.000.000.000,00 e 1.000.000.000.000,00.");
  const struct {
    TfrZqBase *frame;
    TZqDBEdit *edit;
    QString typed, message;
  } cases[] = {
      {w->frzunVarmAcc, w->frzunVarmAcc->xdeNote, QString(10000, QLatin1Char('n')),
       QStringLiteral("Testo troppo lungo per il campo 'Note': al massimo 1000 caratteri")},
      {w->frzunVarmAcc, w->frzunVarmAcc->xdeNote, QStringLiteral("Prima riga\r\nseconda riga"),
       control.arg(QStringLiteral("Note"))},
      {w->frzunVarmAcc, w->frzunVarmAcc->xdeNote, QStringLiteral("Nota \x07\x1b"), control.arg(QStringLiteral("Note"))},
      {w->frzunVacrAcc, riga->findChild<TZqDBEdit *>(QStringLiteral("edFVACRLORDO")),
       QStringLiteral("1000000000000000"), importo},
      {w->frzunVacrAcc, riga->findChild<TZqDBEdit *>(QStringLiteral("edFVACRLORDO")), QStringLiteral("12,345,00"),
       importo},
      // The hours and their rate, which the extra-hours rates fill.
      {w->frzunVacrAcc, riga->findChild<TZqDBEdit *>(QStringLiteral("edFVACRIMPORTOORARIO")),
       QStringLiteral("1000000000000000"),
       QString(importo).replace(QStringLiteral("Importo"), QStringLiteral("Imp. Orario"))},
      {w->frzunVacrAcc, riga->findChild<TZqDBEdit *>(QStringLiteral("edFVACRIMPORTOORARIO")), QStringLiteral("'15\""),
       QString(importo).replace(QStringLiteral("Importo"), QStringLiteral("Imp. Orario"))},
      {w->frzunVacrAcc, riga->findChild<TZqDBEdit *>(QStringLiteral("edORE")), QStringLiteral("1000000000000000"),
       QStringLiteral("Valore non valido per il campo \"Ore\"")},
      {w->frzunVacrAcc, riga->findChild<TZqDBEdit *>(QStringLiteral("edORE")), QStringLiteral("'2\""),
       QStringLiteral("Valore non valido per il campo \"Ore\"")},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.message.toStdString());
    ASSERT_NE(c.edit, nullptr);
    TZqMessageScript script;
    c.edit->TypeText(c.typed);
    QAction *conferma = c.frame->Action(QStringLiteral("acPost"));
    ASSERT_TRUE(conferma->isEnabled());
    conferma->trigger();
    EXPECT_EQ(script.Asked(), QStringList{c.message});
    EXPECT_EQ(c.edit->text(), c.typed); // kept as typed, to be corrected
    EXPECT_NE(c.frame == w->frzunVarmAcc ? Testata()->State() : Voci()->State(), TZqDataSetState::Browse);
    EXPECT_EQ(Scalar(stored).toString(), before);
    c.frame->Action(QStringLiteral("acCancel"))->trigger();
  }
}

TEST_F(VarAcc, AnItemAddedBelongsToTheVariationShown) {
  const int id = Nuova();
  const int before = Voci()->RecordCount();
  w->frzunVacrAcc->AggiungiVoce(1); // "Compenso" of another family is still an item of the table
  Set(Voci(), "FVACRLORDO", QVariant::fromValue(E("30.00")));
  EXPECT_EQ(Voci()->FieldByName(QStringLiteral("FVACRIMPONIBILE"))->AsCurrency(), E("30.00"));
  w->frzunVacrAcc->DataSource()->Post();
  EXPECT_EQ(Voci()->RecordCount(), before + 1);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVACR_VARCOMPRIGHE WHERE IVARMID = %1 AND ICOMRID = 1 AND "
                                 "IVACRUSERCODE = 101")
                      .arg(id)),
            1);
}

TEST_F(VarAcc, HoursOfARowThatTakesNoneLeadToItsGross) {
  const int id = Variazione(kAcom, kFis, 3, "10.00");
  Exec(QStringLiteral("UPDATE TVARM_VARIAZIONI SET IVPROID = 1000200, ISCNTID = 1000200 WHERE IVARMID = %1").arg(id));
  Apri(kAcom, kFis, 3);
  w->show();
  w->activateWindow();
  QWidget *panel = w->frzunVacrAcc->CtrlGrid()->Panel(0);
  ASSERT_NE(panel, nullptr);
  auto *ore = panel->findChild<TZqDBEdit *>(QStringLiteral("edORE"));
  auto *lordo = panel->findChild<TZqDBEdit *>(QStringLiteral("edFVACRLORDO"));
  ore->setFocus();
  EXPECT_TRUE(paveno::test::WaitFor([&] { return QApplication::focusWidget() == lordo; }));
  w->hide();
}

// The demo's March FIS of FABBRI was written without the whole gross that
// the window's statement keeps beside the gross: a correction of its amount
// is saved, not taken for another desk's change; a change another desk saved
// meanwhile is still refused, and overwrites nothing.
TEST_F(VarAcc, ACorrectedRowIsSavedAndAnotherDesksChangeIsStillRefused) {
  const QString stored = QStringLiteral("SELECT %1 FROM TVACR_VARCOMPRIGHE WHERE IVACRID = 1900002");
  ASSERT_TRUE(Scalar(stored.arg(QStringLiteral("FVACRLORDOINTERO"))).isNull());
  Apri(1000015, kFis, 3);
  TZqClientDataSet *v = Voci();
  ASSERT_TRUE(v->Locate(QStringLiteral("ICOMRID"), 1));
  w->frzunVacrAcc->DataSource()->Edit();
  Set(v, "FVACRLORDO", QVariant::fromValue(E("500.00")));
  EXPECT_NO_THROW(w->frzunVacrAcc->DataSource()->Post());
  EXPECT_EQ(Cur(stored.arg(QStringLiteral("FVACRLORDO"))), E("500.00"));
  EXPECT_EQ(Cur(stored.arg(QStringLiteral("FVACRLORDOINTERO"))), E("500.00"));

  Exec(QStringLiteral("UPDATE TVACR_VARCOMPRIGHE SET FVACRLORDO = 600, FVACRIMPONIBILE = 600 WHERE IVACRID = 1900002"));
  w->frzunVacrAcc->DataSource()->Edit();
  Set(v, "FVACRLORDO", QVariant::fromValue(E("700.00")));
  EXPECT_THROW(w->frzunVacrAcc->DataSource()->Post(), EZqError);
  w->frzunVacrAcc->DataSource()->Cancel();
  EXPECT_EQ(Cur(stored.arg(QStringLiteral("FVACRLORDO"))), E("600.00"));
}

TEST_F(VarAcc, AnItemSearchClosedEmptyAddsNothing) {
  Nuova();
  const int before = Voci()->RecordCount();
  TZqMessageScript script;
  paveno::test::OnModal([](QWidget *search) { search->close(); });
  w->frzunVacrAcc->Inserisci();
  EXPECT_EQ(Voci()->RecordCount(), before);
  EXPECT_EQ(Voci()->State(), TZqDataSetState::Browse);
  EXPECT_TRUE(script.Asked().isEmpty());
}

TEST_F(VarAcc, TheWorksheetShowsTheComputedNet) {
  const int id = Nuova();
  TZqClientDataSet *v = Voci();
  ASSERT_TRUE(v->Locate(QStringLiteral("ICOMRID"), 3));
  w->frzunVacrAcc->DataSource()->Edit();
  Set(v, "FVACRIMPORTOORARIO", QVariant::fromValue(E("17.50")));
  Set(v, "ORE", 3);
  TZqClientDataSet shown;
  Currency netto;
  w->frzunVacrAcc->MostraBrogliaccio = [&](TZqClientDataSet &variation) {
    netto = variation.FieldByName(QStringLiteral("FVARMTOTALENETTO"))->AsCurrency();
  };
  w->frzunVacrAcc->Brogliaccio(); // posts the rows first
  EXPECT_EQ(Cur(QStringLiteral("SELECT FVARMTOTALELORDO FROM TVARM_VARIAZIONI WHERE IVARMID = %1").arg(id)),
            E("52.50"));
  const Currency ritenute = Cur(
      QStringLiteral("SELECT SUM(FVARRRITDIP) FROM TVARR_VARRITENUTE WHERE IVARMID = %1 AND IREGSID IS NULL").arg(id));
  EXPECT_GT(ritenute, Currency());
  EXPECT_EQ(netto, E("52.50") - ritenute);
  EXPECT_EQ(Cur(QStringLiteral("SELECT FVARMTOTALENETTO FROM TVARM_VARIAZIONI WHERE IVARMID = %1").arg(id)), netto);
}

TEST_F(VarAcc, ANullCompensationKeepsThePreviousLines) {
  const int id = Variazione(kAcom, kFis, 3, "100.00");
  Exec(QStringLiteral("UPDATE TVARM_VARIAZIONI SET IVPROID = 1000200, ISCNTID = 1000200 WHERE IVARMID = %1").arg(id));
  Apri(kAcom, kFis, 3);
  w->frzunVacrAcc->MostraBrogliaccio = [](TZqClientDataSet &) {};
  w->frzunVacrAcc->Brogliaccio();
  const QString lines = QStringLiteral("SELECT COUNT(*) FROM TVARR_VARRITENUTE WHERE IVARMID = %1").arg(id);
  const int stored = Count(lines);
  ASSERT_GT(stored, 0);
  const Currency net = Cur(QStringLiteral("SELECT FVARMTOTALENETTO FROM TVARM_VARIAZIONI WHERE IVARMID = %1").arg(id));
  ASSERT_TRUE(Voci()->Locate(QStringLiteral("ICOMRID"), 1));
  w->frzunVacrAcc->DataSource()->Edit();
  Set(Voci(), "FVACRLORDO", QVariant::fromValue(Currency()));
  try {
    w->frzunVacrAcc->Brogliaccio();
    ADD_FAILURE() << "a null compensation computed";
  } catch (const EMevCalcola &e) {
    EXPECT_EQ(e.message(), QStringLiteral("Compenso nullo"));
  }
  EXPECT_EQ(Count(lines), stored);
  EXPECT_EQ(Cur(QStringLiteral("SELECT FVARMTOTALENETTO FROM TVARM_VARIAZIONI WHERE IVARMID = %1").arg(id)), net);
}

class Brogliaccio : public VarAcc {
protected:
  // The worksheet of a FIS variation of 100.00, computed.
  void Carica(const char *lordo = "100.00") {
    id = Variazione(kAcom, kFis, 3, lordo);
    TZqClientDataSet items;
    TZqQuery q;
    q.SetSQL(QStringLiteral("SELECT * FROM TVACR_VARCOMPRIGHE WHERE IVARMID = %1").arg(id));
    q.OpenInto(items);
    TZqClientDataSet &variation = dmZunAccCalcola->SaveInTransazione(items, id);
    frame = std::make_unique<TfrZunVarmAccVarr>();
    frame->CaricaBrogliaccio(variation);
  }
  void TearDown() override {
    frame.reset();
    VarAcc::TearDown();
  }
  Currency Stored(const char *col, int code) {
    return Cur(QStringLiteral("SELECT %1 FROM TVARR_VARRITENUTE WHERE IVARMID = %2 AND IRICEID = %3 AND IREGSID IS "
                              "NULL")
                   .arg(QString::fromLatin1(col))
                   .arg(id)
                   .arg(code));
  }
  int Manuale() {
    return Count(QStringLiteral("SELECT LVARMMODMANUALE FROM TVARM_VARIAZIONI WHERE IVARMID = %1").arg(id));
  }
  Currency Netto() {
    return Cur(QStringLiteral("SELECT FVARMTOTALENETTO FROM TVARM_VARIAZIONI WHERE IVARMID = %1").arg(id));
  }
  int id = 0;
  std::unique_ptr<TfrZunVarmAccVarr> frame;
};

TEST_F(Brogliaccio, ACorrectionByHandIsStoredWholeAndSurvivesTheNextCalculation) {
  Carica();
  EXPECT_FALSE(frame->chModificaManuale->isChecked());
  EXPECT_TRUE(frame->chModificaManuale->isEnabled());
  EXPECT_EQ(frame->laAcconti->text(), QStringLiteral("(acconti già pagati 0.00)"));
  EXPECT_FALSE(frame->acEnpals->isVisible());
  TZqQueryCollection *ds = frame->MainDataSet();
  EXPECT_THROW(ds->Edit(), EZqException); // read-only until "Modifica manuale"
  frame->chModificaManuale->setChecked(true);
  ASSERT_TRUE(ds->Locate(QStringLiteral("IRICEID"), 11));
  const Currency irpef = ds->FieldByName(QStringLiteral("FVARRRITDIP"))->AsCurrency();
  const Currency net = Netto();
  ds->Edit();
  ds->FieldByName(QStringLiteral("FVARRRITDIP"))->SetAsCurrency(irpef + E("1.00"));
  ds->Post();
  EXPECT_EQ(Stored("FVARRRITDIP", 11), irpef + E("1.00"));
  EXPECT_EQ(
      Count(
          QStringLiteral("SELECT LVARRMODMANUALE FROM TVARR_VARRITENUTE WHERE IVARMID = %1 AND IRICEID = 11").arg(id)),
      1);
  EXPECT_EQ(Manuale(), 1);
  EXPECT_EQ(Netto(), net - E("1.00"));
  EXPECT_FALSE(frame->chModificaManuale->isEnabled());
  EXPECT_TRUE(frame->chModificaManuale->isChecked());
  // The next "Brogliaccio ritenute" keeps the corrected line.
  TZqClientDataSet items;
  TZqQuery q;
  q.SetSQL(QStringLiteral("SELECT * FROM TVACR_VARCOMPRIGHE WHERE IVARMID = %1").arg(id));
  q.OpenInto(items);
  dmZunAccCalcola->SaveInTransazione(items, id);
  EXPECT_EQ(Stored("FVARRRITDIP", 11), irpef + E("1.00"));
  EXPECT_EQ(Netto(), net - E("1.00"));
}

TEST_F(Brogliaccio, ANegativeNetRefusesTheCorrectionAndWritesNothing) {
  Carica();
  frame->chModificaManuale->setChecked(true);
  TZqQueryCollection *ds = frame->MainDataSet();
  ASSERT_TRUE(ds->Locate(QStringLiteral("IRICEID"), 11));
  const Currency irpef = ds->FieldByName(QStringLiteral("FVARRRITDIP"))->AsCurrency();
  const Currency net = Netto();
  ds->Edit();
  ds->FieldByName(QStringLiteral("FVARRRITDIP"))->SetAsCurrency(E("500.00"));
  try {
    ds->Post();
    ADD_FAILURE() << "negative net stored";
  } catch (const EMevCalcola &e) {
    EXPECT_EQ(e.message(), QStringLiteral("Netto negativo"));
  }
  // The row stays in edit with what was typed; nothing of it is stored.
  EXPECT_NE(ds->State(), TZqDataSetState::Browse);
  EXPECT_EQ(ds->FieldByName(QStringLiteral("FVARRRITDIP"))->AsCurrency(), E("500.00"));
  EXPECT_EQ(Stored("FVARRRITDIP", 11), irpef);
  EXPECT_EQ(Count(QStringLiteral("SELECT COALESCE(LVARRMODMANUALE, 0) FROM TVARR_VARRITENUTE WHERE IVARMID = %1 AND "
                                 "IRICEID = 11")
                      .arg(id)),
            0);
  EXPECT_EQ(Manuale(), 0);
  EXPECT_EQ(Netto(), net);
  ds->Cancel();
}

TEST_F(Brogliaccio, AnEmployerChangeMarksManualWithoutTouchingTheNet) {
  Carica();
  frame->chModificaManuale->setChecked(true);
  TZqQueryCollection *ds = frame->MainDataSet();
  ASSERT_TRUE(ds->Locate(QStringLiteral("IRICEID"), 2));
  const Currency net = Netto();
  ds->Edit();
  ds->FieldByName(QStringLiteral("FVARRRITAMM"))->SetAsCurrency(E("30.00"));
  ds->Post();
  EXPECT_EQ(Stored("FVARRRITAMM", 2), E("30.00"));
  EXPECT_EQ(Manuale(), 1);
  EXPECT_EQ(Netto(), net);
}

TEST_F(Brogliaccio, AManualVariationIsShownAsStored) {
  Carica();
  Exec(QStringLiteral("UPDATE TVARM_VARIAZIONI SET LVARMMODMANUALE = 1 WHERE IVARMID = %1").arg(id));
  TZqClientDataSet items;
  TZqQuery q;
  q.SetSQL(QStringLiteral("SELECT * FROM TVACR_VARCOMPRIGHE WHERE IVARMID = %1").arg(id));
  q.OpenInto(items);
  frame->CaricaBrogliaccio(dmZunAccCalcola->SaveInTransazione(items, id));
  EXPECT_TRUE(frame->chModificaManuale->isChecked());
  EXPECT_FALSE(frame->chModificaManuale->isEnabled());
  EXPECT_THROW(frame->MainDataSet()->Edit(), EZqException);
}

TEST_F(VarAcc, WalkingTheQueueAsksAboutPendingChanges) {
  dmZunPrenotazione->Svuota();
  for (int id : {1000000, 1000001, 1000003})
    dmZunPrenotazione->Aggiungi(id);
  dmZunPrenotazione->Posiziona(1000000);
  Variazione(1000000, kFis, 3, "10.00");
  Variazione(1000001, kFis, 3, "20.00");
  Exec(QStringLiteral("UPDATE TVARM_VARIAZIONI SET IVPROID = 1000200, ISCNTID = 1000200 WHERE IACOMID IN (1000000, "
                      "1000001) AND IMESID = 3"));
  Apri(1000000, kFis, 3);
  EXPECT_TRUE(w->paCambiaDip->isVisibleTo(w.get()));
  w->frzunVarmAcc->DataSource()->Edit();
  Set(Testata(), "SVARMNOTE", QStringLiteral("nota"));
  {
    TZqMessageScript script;
    script.Answer(IDCANCEL);
    w->Successivo();
    EXPECT_EQ(script.Asked(), QStringList{QStringLiteral("Salvare le modifiche prima di cambiare dipendente ?")});
  }
  EXPECT_EQ(w->IACOMID, 1000000);
  EXPECT_NE(Testata()->State(), TZqDataSetState::Browse);
  {
    TZqMessageScript script;
    script.Answer(IDYES);
    w->Successivo();
  }
  EXPECT_EQ(w->IACOMID, 1000001);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVARM_VARIAZIONI WHERE IACOMID = 1000000 AND SVARMNOTE = "
                                 "'nota'")),
            1);
  EXPECT_EQ(Voci()->FieldByName(QStringLiteral("FVACRLORDO"))->AsCurrency(), E("20.00"));
}

// The extra-hours rates cannot be read (the database refuses the statement):
// entering the hourly rate of a row with hours says so, in words for the
// office, and leaves the rate as it was instead of a rate of 0.
TEST_F(VarAcc, ARateTheDatabaseCannotReadIsNamedNotTakenAsZero) {
  const int id = Nuova();
  Apri(kAcom, kOreAgg, 3);
  ASSERT_EQ(T("IVARMID").toInt(), id);
  w->show();
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  QWidget *panel = w->frzunVacrAcc->CtrlGrid()->Panel(0);
  ASSERT_NE(panel, nullptr);
  auto *ore = panel->findChild<TZqDBEdit *>(QStringLiteral("edORE"));
  auto *tariffa = panel->findChild<TZqDBEdit *>(QStringLiteral("edFVACRIMPORTOORARIO"));
  ASSERT_NE(ore, nullptr);
  ASSERT_NE(tariffa, nullptr);
  ore->setFocus();
  ore->selectAll();
  QTest::keyClicks(ore, QStringLiteral("2"));
  w->frzunVacrAcc->DataSource()->Post();
  Exec(QStringLiteral("ALTER TABLE TOETB_TABOREECC ALTER COLUMN FOETBIMPORTO TO FOETBIMPORTO_GUASTO"));
  TZqMessageScript script;
  tariffa->setFocus();
  QTest::qWait(200);
  ASSERT_EQ(script.Asked().size(), 1) << script.Asked().join(QStringLiteral(" | ")).toStdString();
  EXPECT_TRUE(script.Asked().first().startsWith(
      QStringLiteral("Errore del database nella lettura delle tariffe delle ore eccedenti:\r\n")))
      << script.Asked().first().toStdString();
  EXPECT_TRUE(Voci()->FieldByName(QStringLiteral("FVACRIMPORTOORARIO"))->AsCurrency().isZero());
  w->frzunVacrAcc->DataSource()->Cancel();
  Exec(QStringLiteral("ALTER TABLE TOETB_TABOREECC ALTER COLUMN FOETBIMPORTO_GUASTO TO FOETBIMPORTO"));
  w->hide();
}

} // namespace

// The test seam that answers dialogs: a modal window open when it is set is
// not the one it waits for, but the same window closed and shown again is,
// and so is a dialog that opens over it.
TEST(ModalSeam, ADialogAlreadyOpenCountsWhenShownAgainAndOneOverItIsAnswered) {
  QDialog sotto;
  sotto.setWindowTitle(QStringLiteral("Sotto"));
  sotto.setModal(true);
  sotto.show();
  QStringList risposte;
  paveno::test::OnModal([&](QWidget *dlg) {
    risposte << dlg->windowTitle();
    qobject_cast<QDialog *>(dlg)->reject();
  });
  // Closed and shown again: answered (a stray one closes itself after 3 s).
  sotto.hide();
  QTimer::singleShot(3000, &sotto, [&sotto] { sotto.done(QDialog::Accepted); });
  EXPECT_EQ(sotto.exec(), QDialog::Rejected);
  EXPECT_EQ(risposte, QStringList{QStringLiteral("Sotto")});
  // Still open under the seam, another dialog opens over it.
  sotto.show();
  paveno::test::OnModal([&](QWidget *dlg) {
    risposte << dlg->windowTitle();
    qobject_cast<QDialog *>(dlg)->reject();
  });
  QDialog sopra(&sotto);
  sopra.setWindowTitle(QStringLiteral("Sopra"));
  QTimer::singleShot(3000, &sopra, [&sopra] { sopra.done(QDialog::Accepted); });
  EXPECT_EQ(sopra.exec(), QDialog::Rejected);
  EXPECT_EQ(risposte, (QStringList{QStringLiteral("Sotto"), QStringLiteral("Sopra")}));
  sotto.hide();
}

} // namespace var_acc_test
