// The windows of the accessory list: the check-list of rows with the fund's
// availability and its refusal of a wrong fiscal code, and the parameter
// dialog's rules.
#include "MevCExcept.h"
#include "TypeInto.h"
#include "ZqDBGrid.h"
#include "ZqDataSet.h"
#include "ZqMessages.h"
#include "ZqQueryCollection.h"
#include "ZunTest.h"
#include "zunFCUElenco.h"
#include "zunFCUWizCompensi.h"
#include "zunMCu.h"
#include "zunRCUStato.h"
#include "zunRCuFondi.h"
#include <QCheckBox>

#include "ZqDateEdit.h"
#include <QAbstractItemDelegate>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// Types the text into the control key by key, as the user would.
void Digita(QWidget *w, const QString &text) {
  for (QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(w, &press);
  }
}

// Candidate rows as the export query gives them.
void Righe(TZqClientDataSet &ds) {
  ds.AddFieldDef(QStringLiteral("ICURIID"), TZqFieldType::Integer);
  ds.AddFieldDef(QStringLiteral("ICHECKED"), TZqFieldType::Integer);
  ds.AddFieldDef(QStringLiteral("DIPENDENTE"), TZqFieldType::String, 100);
  ds.AddFieldDef(QStringLiteral("SOTTOCOMPENSO"), TZqFieldType::String, 100);
  ds.AddFieldDef(QStringLiteral("QUANTITA"), TZqFieldType::Integer);
  ds.AddFieldDef(QStringLiteral("FVACRLORDO"), TZqFieldType::Currency);
  ds.AddFieldDef(QStringLiteral("SANACODFISCALE"), TZqFieldType::String, 16);
  ds.CreateDataSet();
  auto add = [&](int id, const char *who, const char *lordo, const char *cf) {
    ds.Append();
    ds.FieldByName(QStringLiteral("ICURIID"))->SetAsInteger(id);
    ds.FieldByName(QStringLiteral("ICHECKED"))->SetAsInteger(0);
    ds.FieldByName(QStringLiteral("DIPENDENTE"))->SetAsString(QString::fromLatin1(who));
    ds.FieldByName(QStringLiteral("SOTTOCOMPENSO"))->SetAsString(QStringLiteral("Corsi"));
    ds.FieldByName(QStringLiteral("QUANTITA"))->SetAsInteger(0);
    ds.FieldByName(QStringLiteral("FVACRLORDO"))->SetAsCurrency(Currency::parse(QString::fromLatin1(lordo)));
    ds.FieldByName(QStringLiteral("SANACODFISCALE"))->SetAsString(QString::fromLatin1(cf));
    ds.Post();
  };
  add(1, "BERTOLINI CHIARA", "600", "BRTCHR72C54A944J");
  add(2, "FERRARESI MARCO", "500", "FRRMRC68S02D548J");
  add(3, "SENZA CODICE", "10", "FRRMRC68S02D548");
}

class CuWiz : public ::testing::Test {
protected:
  void SetUp() override {
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    previous = zqSetMessageHandler([this](const TZqMessageRequest &r) {
      messages << r.text;
      return IDOK;
    });
    Righe(ds);
    w = std::make_unique<TfmZunFCUWizCompensi>();
    w->SetDataSet(&ds);
    w->SetDisponibilita(QVariant::fromValue(Currency::fromInt(1000)));
    w->LoadElenco();
  }
  void TearDown() override {
    w.reset();
    zqSetMessageHandler(std::move(previous));
    QLocale::setDefault(QLocale::c());
  }
  QTreeWidgetItem *Item(int i) { return w->liElenco->topLevelItem(i); }
  TZqClientDataSet ds;
  std::unique_ptr<TfmZunFCUWizCompensi> w;
  TZqMessageHandler previous;
  QStringList messages;
};

TEST_F(CuWiz, EveryRowStartsTickedAndTheAvailabilityFollowsTheTicks) {
  ASSERT_EQ(w->liElenco->topLevelItemCount(), 3);
  EXPECT_EQ(Item(0)->text(0), QStringLiteral("BERTOLINI CHIARA"));
  EXPECT_EQ(Item(0)->text(3), QStringLiteral("600,00"));
  EXPECT_EQ(Item(0)->text(2), QStringLiteral("0,00")); // every number shows two decimals
  Item(2)->setCheckState(0, Qt::Unchecked);
  // 1000 - 600 - 500
  EXPECT_EQ(w->laDisponibilita->text(), QStringLiteral("Disponibilità: -100,00"));
  EXPECT_TRUE(w->laDisponibilita->styleSheet().contains(QStringLiteral("red")));
  Item(1)->setCheckState(0, Qt::Unchecked);
  EXPECT_EQ(w->laDisponibilita->text(), QStringLiteral("Disponibilità: 400,00"));
  EXPECT_TRUE(w->laDisponibilita->styleSheet().contains(QStringLiteral("green")));
}

TEST_F(CuWiz, AWrongFiscalCodeRefusesThePersonAndClearsTheMarks) {
  EXPECT_FALSE(w->ApplySelezione());
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages[0], QStringLiteral("Impossibile selezionare SENZA CODICE: \nCodice fiscale non impostato "
                                        "correttamente. Modificare l'anagrafica del dipendente."));
  EXPECT_EQ(ds.SumCurrency(QStringLiteral("ICHECKED")), Currency());
  Item(2)->setCheckState(0, Qt::Unchecked);
  Item(0)->setSelected(true);
  w->acInvertiSelezione->trigger(); // the first one unticked
  EXPECT_TRUE(w->ApplySelezione());
  ds.SetFilter(QStringLiteral("iChecked=1"));
  ds.SetFiltered(true);
  ASSERT_EQ(ds.RecordCount(), 1);
  EXPECT_EQ(ds.FieldByName(QStringLiteral("DIPENDENTE"))->AsString(), QStringLiteral("FERRARESI MARCO"));
}

TEST(CuWizFormat, NumbersAndTexts) {
  QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
  EXPECT_EQ(TfmZunFCUWiz::FormatValore(QStringLiteral("1e3")), QStringLiteral("1.000,00"));
  EXPECT_EQ(TfmZunFCUWiz::FormatValore(QStringLiteral("5")), QStringLiteral("5,00"));
  EXPECT_EQ(TfmZunFCUWiz::FormatValore(QStringLiteral("riga\r\ndue")), QStringLiteral("riga due"));
  EXPECT_EQ(TfmZunFCUWiz::FormatValore(QString()), QString());
  QLocale::setDefault(QLocale::c());
}

// The parameter dialog on a new list record of the demo school.
class CuParametri : public AppDemoYearTest {
protected:
  void SetUp() override {
    AppDemoYearTest::SetUp();
    Exec(QStringLiteral("INSERT INTO TCUTC_TIPICOMPENSOCU VALUES (1000100, 'ORE01', 'Ore eccedenti - Docenti', 1)"));
    Exec(QStringLiteral("INSERT INTO TCUTS_SOTTOCOMPENSICU VALUES (1000100, 'A1', 'Ore A1', 1000100)"));
    Exec(QStringLiteral("INSERT INTO TCUFO_FONDICU (ICUFOID, ICUFOTIPOSCUOLA, SCUFOCAPITOLO, SCUFOPIANOGES, "
                        "FCUFODOTAZIONE, IANFID, ICUFOFONDAMENTALI) VALUES (1000100, 1, '2154', '05', 1000, 56, 0)"));
    Exec(QStringLiteral("INSERT INTO TVACR_VARCOMPRIGHE (IVACRID, ICOMRID, IVACRORE, FVACRLORDO, DVACRRIFDAL) "
                        "VALUES (1000500, 3, 2, 40, '2025-03-10')"));
    Exec(QStringLiteral("INSERT INTO TCURI_RIGHECU (ICURIID, IVACRID, IACOMID, ICUTSID, ICURISTATUS) "
                        "VALUES (1000500, 1000500, 1000000, 1000100, 0)"));
    m = std::make_unique<TdmZunCu>();
    m->SetOggi(QDate(2025, 3, 5));
    m->ParametriDialog = [this](TdmZunCu &cu) {
      TfmZunCUElenco dlg(cu);
      dlg.LoadCombos();
      check(dlg);
      return false;
    };
  }
  void TearDown() override {
    m.reset();
    AppDemoYearTest::TearDown();
  }
  void Run(std::function<void(TfmZunCUElenco &)> c) {
    check = std::move(c);
    EXPECT_THROW(m->ExecuteFile(1), EMevWarning); // cancelled: nothing chosen
  }
  static QString Refusal(TfmZunCUElenco &dlg) {
    try {
      dlg.Conferma();
    } catch (const EMevWarning &e) {
      return e.message();
    }
    return QString();
  }
  std::unique_ptr<TdmZunCu> m;
  std::function<void(TfmZunCUElenco &)> check;
};

TEST_F(CuParametri, InputRulesDefaultsAndChecks) {
  bool ran = false;
  Run([&](TfmZunCUElenco &dlg) {
    ran = true;
    // Only letters, digits and "_" typed reach the name, in upper case; only digits the entity code.
    dlg.edNome->clear();
    Digita(dlg.edNome, QStringLiteral("ab -è_1"));
    EXPECT_EQ(dlg.edNome->text(), QStringLiteral("AB_1"));
    // A name made from a description with a second " - " keeps its dash and
    // can still be typed into.
    dlg.edNome->setText(QStringLiteral("CU_2025_03_05_1_CORSI___PROGETTI_A_-_B"));
    Digita(dlg.edNome, QStringLiteral("-x2"));
    EXPECT_EQ(dlg.edNome->text(), QStringLiteral("CU_2025_03_05_1_CORSI___PROGETTI_A_-_BX2"));
    dlg.edCodEnte->clear();
    Digita(dlg.edCodEnte, QStringLiteral("2a6"));
    EXPECT_EQ(dlg.edCodEnte->text(), QStringLiteral("26"));
    // The taxation follows the start date's year.
    dlg.deInizio->setDate(QDate(2024, 12, 1));
    EXPECT_EQ(dlg.cbTassazione->currentData().toInt(), 12);
    dlg.deInizio->setDate(QDate(2025, 3, 1));
    EXPECT_EQ(dlg.cbTassazione->currentData().toInt(), 11);
    // The compensation names the list.
    ASSERT_EQ(dlg.cbCompenso->count(), 1);
    dlg.cbCompenso->setCurrentIndex(0);
    EXPECT_TRUE(dlg.edNome->text().endsWith(QStringLiteral("_ORE_ECCEDENTI_DOCENTI")))
        << dlg.edNome->text().toStdString();
    // Mandatory fields in the order of the window.
    EXPECT_EQ(Refusal(dlg), QStringLiteral("Campo obbligatorio mancante: Capitolo bilancio/Piano gestionale"));
    dlg.cbCapPg->setCurrentIndex(0);
    EXPECT_EQ(Refusal(dlg), QStringLiteral("Campo obbligatorio mancante: Ufficio responsabile"));
    dlg.edUffResp->setText(QStringLiteral("R01"));
    dlg.edUffServ->setText(QStringLiteral("S01"));
    // A quantity type wants a whole month.
    dlg.deFine->setDate(QDate(2025, 3, 30));
    EXPECT_TRUE(Refusal(dlg).startsWith(QStringLiteral("Nel caso di compensi a quantità")));
    dlg.deFine->setDate(QDate(2025, 3, 31));
    // A name with a dash (as one made from a description with a second " - ")
    // and an entity code of digits and "_" pass "OK" without a word.
    paveno::test::PasteInto(*dlg.edNome, QStringLiteral("cu_2025_a-b_1"));
    paveno::test::TypeInto(*dlg.edCodEnte, QStringLiteral("0123_4"));
    TZqMessageScript script;
    dlg.OkButton()->click();
    EXPECT_EQ(script.Asked(), QStringList());
    EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    TZqClientDataSet *r = m->cdsElenco;
    EXPECT_EQ(r->FieldByName(QStringLiteral("SCUELNOMEELENCO"))->AsString(), QStringLiteral("CU_2025_A-B_1"));
    EXPECT_EQ(r->FieldByName(QStringLiteral("SCUELCODENTE"))->AsString(), QStringLiteral("0123_4"));
    EXPECT_EQ(r->FieldByName(QStringLiteral("ICUFOID"))->AsInteger(), 1000100);
    EXPECT_EQ(r->FieldByName(QStringLiteral("ICUTCID"))->AsInteger(), 1000100);
    EXPECT_EQ(r->FieldByName(QStringLiteral("ICUELTASSAZIONE"))->AsInteger(), 11);
    EXPECT_EQ(r->FieldByName(QStringLiteral("SCUELCODUFFRESP"))->AsString(), QStringLiteral("R01"));
  });
  EXPECT_TRUE(ran);
}

// A file name longer than the 200 characters a list name takes, typed or
// pasted, is refused by its caption when "OK" is pressed: the dialog stays
// open with the whole name to be corrected and the list keeps its name.
// Before, the name was cut at 200 characters without a word.
TEST_F(CuParametri, ANameTooLongIsRefusedNotCut) {
  const QString message = QStringLiteral("Testo troppo lungo per il campo 'Nome file': al massimo 200 caratteri");
  const struct {
    QString text;
    bool pasted;
  } cases[] = {{QString(201, QLatin1Char('A')), false}, {QString(10000, QLatin1Char('B')), true}};
  int ran = 0;
  for (const auto &c : cases) {
    Run([&](TfmZunCUElenco &dlg) {
      ++ran;
      const QString stored = m->cdsElenco->FieldByName(QStringLiteral("SCUELNOMEELENCO"))->AsString();
      if (c.pasted)
        paveno::test::PasteInto(*dlg.edNome, c.text);
      else
        paveno::test::TypeInto(*dlg.edNome, c.text);
      EXPECT_EQ(dlg.edNome->text(), c.text);
      TZqMessageScript script;
      script.Answer(IDOK);
      dlg.OkButton()->click();
      EXPECT_EQ(script.Asked(), QStringList{message});
      EXPECT_EQ(dlg.result(), 0);
      EXPECT_EQ(m->cdsElenco->FieldByName(QStringLiteral("SCUELNOMEELENCO"))->AsString(), stored);
    });
  }
  EXPECT_EQ(ran, 2);
}

// A character the file name or the entity code does not take, pasted, stays
// in the field as written and "OK" tells it once, naming the field and the
// characters it takes: the dialog stays open and the list keeps what it had.
// Before, a paste was refused whole without a word.
TEST_F(CuParametri, AForbiddenCharacterIsToldByTheFieldsCaption) {
  const QString nome = QStringLiteral("nel campo 'Nome file': sono ammessi solo lettere, cifre, \"_\" e \"-\"");
  const QString ente = QStringLiteral("nel campo 'Codice Ente': sono ammessi solo cifre e \"_\"");
  const struct {
    bool ente;
    QString text;
    bool pasted;
    QString shown;
    QString message;
  } cases[] = {
      {false, QStringLiteral("ab -c_1"), true, QStringLiteral("AB -C_1"),
       QStringLiteral("Carattere non ammesso ") + nome},
      {false, QStringLiteral("perché"), true, QStringLiteral("PERCHÉ"),
       QStringLiteral("Carattere \"É\" non ammesso ") + nome},
      {false, QStringLiteral("CU/2025:03"), true, QStringLiteral("CU/2025:03"),
       QStringLiteral("Carattere \"/\" non ammesso ") + nome},
      {false, QStringLiteral("CU_2025\t03"), true, QStringLiteral("CU_2025\t03"),
       QStringLiteral("Carattere non ammesso ") + nome},
      {true, QStringLiteral("2a6"), true, QStringLiteral("2A6"), QStringLiteral("Carattere \"A\" non ammesso ") + ente},
      {true, QStringLiteral("12.345"), true, QStringLiteral("12.345"),
       QStringLiteral("Carattere \".\" non ammesso ") + ente},
  };
  int ran = 0;
  for (const auto &c : cases) {
    Run([&](TfmZunCUElenco &dlg) {
      ++ran;
      SCOPED_TRACE(c.text.toStdString());
      QLineEdit *edit = c.ente ? dlg.edCodEnte : dlg.edNome;
      const QString column = c.ente ? QStringLiteral("SCUELCODENTE") : QStringLiteral("SCUELNOMEELENCO");
      const QString stored = m->cdsElenco->FieldByName(column)->AsString();
      if (c.pasted)
        paveno::test::PasteInto(*edit, c.text);
      else
        paveno::test::TypeInto(*edit, c.text);
      EXPECT_EQ(edit->text(), c.shown);
      TZqMessageScript script;
      script.Answer(IDOK);
      dlg.OkButton()->click();
      EXPECT_EQ(script.Asked(), QStringList{c.message});
      EXPECT_EQ(dlg.result(), 0);
      EXPECT_EQ(edit->text(), c.shown);
      EXPECT_EQ(m->cdsElenco->FieldByName(column)->AsString(), stored);
    });
  }
  EXPECT_EQ(ran, 6);
}

} // namespace

namespace {

TEST(CuStato, LegendFileNameAndStateColours) {
  TfrZunCUStato fr;
  EXPECT_EQ(fr.laStato1->text(), QStringLiteral("    Esportato    "));
  EXPECT_FALSE(fr.laCommento->isVisibleTo(&fr));
  fr.SetCommento(QStringLiteral("Nota"));
  EXPECT_TRUE(fr.laCommento->isVisibleTo(&fr));
  fr.SetCommento(QString());
  EXPECT_FALSE(fr.laCommento->isVisibleTo(&fr));
  EXPECT_EQ(TfrZunCUStato::Sfondo(1), QColor(255, 128, 64));
  EXPECT_EQ(TfrZunCUStato::Testo(2), QColor(0, 0, 128));

  TZqClientDataSet ds;
  ds.AddFieldDef(QStringLiteral("SCUELNOMEELENCO"), TZqFieldType::String, 50);
  ds.AddFieldDef(QStringLiteral("ICURISTATUS"), TZqFieldType::Integer);
  ds.CreateDataSet();
  ds.Append();
  ds.FieldByName(QStringLiteral("SCUELNOMEELENCO"))->SetAsString(QStringLiteral("CU_2025_03_05_1_Ore"));
  ds.FieldByName(QStringLiteral("ICURISTATUS"))->SetAsInteger(2);
  ds.Post();
  QLabel testo;
  fr.SetStatoText(&testo);
  fr.ShowRecord(ds);
  EXPECT_EQ(fr.laFile->text(), QStringLiteral("File: CU_2025_03_05_1_Ore"));
  EXPECT_EQ(testo.palette().color(QPalette::Window), QColor(Qt::yellow));
  // A value without a label leaves the colours alone.
  ds.Edit();
  ds.FieldByName(QStringLiteral("ICURISTATUS"))->SetAsInteger(7);
  ds.Post();
  fr.ShowRecord(ds);
  EXPECT_EQ(testo.palette().color(QPalette::Window), QColor(Qt::yellow));
}

} // namespace

namespace {

class CuFondi : public AppDemoYearTest {};

// A module whose new funds start from defaults of its own.
class TdmFondiBase : public TdmZunCu {
public:
  void InitFondo(TZqClientDataSet &fund) override {
    fund.FieldByName(QStringLiteral("DESCR_PIANO"))->SetAsString(QStringLiteral("01"));
    fund.FieldByName(QStringLiteral("SCUFODESCR"))->SetAsString(QStringLiteral("01 - Stipendi"));
  }
};

TEST_F(CuFondi, ANewFundTakesTheModulesDefaults) {
  TdmFondiBase m;
  TfrZunCuFondi fr;
  fr.SetModulo(56, &m);
  TZqQueryCollection *ds = fr.MainDataSet();
  ds->Append();
  EXPECT_EQ(ds->FieldByName(QStringLiteral("DESCR_PIANO"))->AsString(), QStringLiteral("01"));
  EXPECT_EQ(ds->FieldByName(QStringLiteral("SCUFODESCR"))->AsString(), QStringLiteral("01 - Stipendi"));
  ds->Cancel();
  // The accessory module has none.
  TdmZunCu acc;
  fr.SetModulo(56, &acc);
  fr.MainDataSet()->Append();
  EXPECT_TRUE(fr.MainDataSet()->FieldByName(QStringLiteral("SCUFODESCR"))->AsString().isEmpty());
  fr.MainDataSet()->Cancel();
}

TEST_F(CuFondi, FundsNeedChapterPlanAndEndowmentAndHideWhenSpent) {
  Exec(QStringLiteral("INSERT INTO TCUFO_FONDICU (ICUFOID, ICUFOTIPOSCUOLA, SCUFODESCR, SCUFOCAPITOLO, SCUFOPIANOGES, "
                      "FCUFODOTAZIONE, FCUFOPAGATOSPT, IANFID, ICUFOFONDAMENTALI) "
                      "VALUES (1000100, 1, 'Esaurito', '2154', '05', 100, 100, 56, 0)"));
  TdmZunCu m;
  TfrZunCuFondi fr;
  fr.SetModulo(56, &m);
  TZqQueryCollection *ds = fr.MainDataSet();
  EXPECT_EQ(ds->RecordCount(), 0); // nothing left on it: hidden
  fr.cbVisualizzaTutti->setChecked(true);
  EXPECT_EQ(ds->RecordCount(), 1);
  fr.cbVisualizzaTutti->setChecked(false);

  auto nuovo = [&](const char *dotazione) {
    ds->Append();
    ds->FieldByName(QStringLiteral("SCUFODESCR"))->SetAsString(QStringLiteral("Fondo"));
    ds->FieldByName(QStringLiteral("DESCR_CAPITOLO"))->SetAsString(QStringLiteral("2155 - Compensi accessori"));
    ds->FieldByName(QStringLiteral("DESCR_PIANO"))->SetAsString(QStringLiteral("05 - Altri compensi"));
    ds->FieldByName(QStringLiteral("FCUFODOTAZIONE"))->SetAsCurrency(Currency::parse(QString::fromLatin1(dotazione)));
    ds->Post();
  };
  try {
    nuovo("0");
    ADD_FAILURE() << "a fund without endowment was accepted";
  } catch (const EMevWarning &e) {
    EXPECT_EQ(e.message(), QStringLiteral("Capitolo, piano o dotazione non impostati"));
  }
  ds->Cancel();
  nuovo("0.01");
  TZqQuery q;
  q.SetSQL(QStringLiteral("SELECT SCUFOCAPITOLO, SCUFOPIANOGES, IANFID, ICUFOTIPOSCUOLA, ICUFOFONDAMENTALI "
                          "FROM TCUFO_FONDICU WHERE SCUFODESCR = 'Fondo'"));
  q.Exec();
  ASSERT_TRUE(q.Next());
  EXPECT_EQ(q.Value(0).toString(), QStringLiteral("2155"));
  EXPECT_EQ(q.Value(1).toString(), QStringLiteral("05"));
  EXPECT_EQ(q.Value(2).toInt(), 56);
  EXPECT_EQ(q.Value(3).toInt(), 1);
  EXPECT_EQ(q.Value(4).toInt(), 0);
  EXPECT_EQ(ds->FieldByName(QStringLiteral("DISPONIBILITA"))->AsCurrency(), Currency::parse(QStringLiteral("0.01")));
}

} // namespace

namespace {

// The chapter and plan of a new fund are picked among those the school
// already used (any year, its own school type and kind only), or typed anew.
TEST_F(CuFondi, ChapterAndPlanPickListsOfferTheCodesInUse) {
  struct Fund {
    int id, tipo, fondamentali, anf;
    const char *capitolo, *piano;
  } funds[] = {{1000100, 1, 0, 55, "2155", "05"},
               {1000101, 1, 0, 56, "2154", "05"},
               {1000102, 1, 0, 56, "2155", "06"},
               {1000103, 2, 0, 56, "1700", "01"},  // AFAM
               {1000104, 1, 1, 56, "2149", "12"}}; // basic pay
  for (const Fund &f : funds)
    Exec(QStringLiteral("INSERT INTO TCUFO_FONDICU (ICUFOID, ICUFOTIPOSCUOLA, SCUFODESCR, SCUFOCAPITOLO, "
                        "SCUFOPIANOGES, FCUFODOTAZIONE, FCUFOPAGATOSPT, IANFID, ICUFOFONDAMENTALI) "
                        "VALUES (%1, %2, 'F', '%3', '%4', 100, 0, %5, %6)")
             .arg(f.id)
             .arg(f.tipo)
             .arg(QString::fromLatin1(f.capitolo), QString::fromLatin1(f.piano))
             .arg(f.anf)
             .arg(f.fondamentali));
  TdmZunCu m;
  EXPECT_EQ(m.LoadPickList(QStringLiteral("QRY_CU_CAP")),
            (QStringList{QStringLiteral("2154"), QStringLiteral("2155")}));
  EXPECT_EQ(m.LoadPickList(QStringLiteral("QRY_CU_PG")), (QStringList{QStringLiteral("05"), QStringLiteral("06")}));
  TfrZunCuFondi fr;
  fr.SetModulo(56, &m);
  EXPECT_EQ(fr.PickList(QStringLiteral("DESCR_CAPITOLO")),
            (QStringList{QStringLiteral("2154"), QStringLiteral("2155")}));
  // The grid's cell offers them in an editable combo.
  const int col = fr.Grid()->ColumnOfField(QStringLiteral("DESCR_PIANO"));
  ASSERT_GE(col, 0);
  QAbstractItemDelegate *d = fr.Grid()->itemDelegateForColumn(col);
  ASSERT_NE(d, nullptr);
  std::unique_ptr<QWidget> editor(d->createEditor(fr.Grid()->viewport(), QStyleOptionViewItem(), QModelIndex()));
  auto *cb = qobject_cast<QComboBox *>(editor.get());
  ASSERT_NE(cb, nullptr);
  EXPECT_TRUE(cb->isEditable());
  ASSERT_EQ(cb->count(), 2);
  EXPECT_EQ(cb->itemText(1), QStringLiteral("06"));
}

} // namespace

namespace {

// Once a fund is written the funds are read again and the cursor stays on it.
TEST_F(CuFondi, ASavedFundIsReadAgainAndStaysCurrent) {
  for (int id : {1000100, 1000101})
    Exec(QStringLiteral("INSERT INTO TCUFO_FONDICU (ICUFOID, ICUFOTIPOSCUOLA, SCUFODESCR, SCUFOCAPITOLO, "
                        "SCUFOPIANOGES, FCUFODOTAZIONE, FCUFOPAGATOSPT, IANFID, ICUFOFONDAMENTALI) "
                        "VALUES (%1, 1, 'F%1', '2155', '05', 100, 0, 56, 0)")
             .arg(id));
  TdmZunCu m;
  TfrZunCuFondi fr;
  fr.SetModulo(56, &m);
  TZqQueryCollection *ds = fr.MainDataSet();
  ASSERT_TRUE(ds->Locate(QStringLiteral("ICUFOID"), 1000101));
  ds->Edit();
  ds->FieldByName(QStringLiteral("FCUFOPAGATOSPT"))->SetAsCurrency(Currency::fromInt(30));
  ds->Post();
  // Another desk spends on it meanwhile: the read again shows it.
  Exec(QStringLiteral("UPDATE TCUFO_FONDICU SET FCUFOPAGATOSPT = 45 WHERE ICUFOID = 1000101"));
  QCoreApplication::processEvents();
  EXPECT_EQ(ds->FieldByName(QStringLiteral("ICUFOID"))->AsInteger(), 1000101);
  EXPECT_EQ(ds->FieldByName(QStringLiteral("DISPONIBILITA"))->AsCurrency(), Currency::fromInt(55));
}

} // namespace
