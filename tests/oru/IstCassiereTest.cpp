// Cashier institutes of the demo school and payment modes, as the office
// posts them: the main cashier, the guards of the movements recorded on an
// institute, and the flags of a payment mode.
#include "AppTest.h"
#include "OruFModPag.h"
#include "OruFTabMovIstCassiere.h"
#include "OruMPag.h"
#include "OruMTabMovQuery.h"
#include "OruUTabMov.h"
#include "OruUUtil.h"
#include "TypeInto.h"
#include "ZqDBCtrls.h"
#include "ZqDataSource.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQueryCollection.h"
#include "ZqSearch.h"

#include <QAction>

#include <QCheckBox>
#include <QLabel>

namespace {

class IstCassiereTest : public AppDemoYearTest {
protected:
  void SetUp() override {
    AppDemoYearTest::SetUp();
    if (HasFatalFailure())
      return;
    OruUUtil::AnnoEsercizio = 2025;
    OruUUtil::IstitutoCorrente = 1000000;
    OruUUtil::UsaDateIstituto = false;
  }
  void TearDown() override {
    window.reset();
    FreeTabMovQuery();
    AppDemoYearTest::TearDown();
  }
  void Open() {
    window = std::make_unique<TfmIstCassiere>();
    ASSERT_TRUE(window->Ready());
    frame = window->frFIstCassiere;
    source = frame->DataSource();
  }
  // A new institute on a demo branch; whether it was posted.
  bool NewInstitute(int branch, const QString &account, bool main) {
    source->Insert();
    source->SetValue(QStringLiteral("IBANID"), branch == 1000002 ? 1000001 : 1000000);
    source->SetValue(QStringLiteral("ISPRID"), branch);
    source->SetValue(QStringLiteral("SSPRISTNUMCC"), account);
    source->SetValue(QStringLiteral("DSTART"), QDate(2025, 1, 1));
    frame->cbPrincipale->setChecked(main);
    try {
      source->Post();
      return true;
    } catch (const EZqAbort &) {
      return false;
    }
  }
  static int Mains() {
    return Scalar(QStringLiteral("SELECT COUNT(*) FROM TSPRIST WHERE IDWGID = 1000000 AND LSPRISTMAINCASSA = 1"))
        .toInt();
  }
  std::unique_ptr<TfmIstCassiere> window;
  TfrIstCassiere *frame = nullptr;
  TZqDataSource *source = nullptr;
};

TEST_F(IstCassiereTest, TheFirstInstituteIsTheMainOneWithItsIban) {
  Exec(QStringLiteral("DELETE FROM TCAI_CASSAIST"));
  Exec(QStringLiteral("DELETE FROM TSPRIST"));
  Open();
  ASSERT_TRUE(NewInstitute(1000002, QStringLiteral("123456"), false));
  EXPECT_EQ(Mains(), 1);
  // The bank chosen heads the institute; the labels name bank and branch.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT SSPRISTINTEST FROM TSPRIST")).toString(),
            QStringLiteral("Cassa di Risparmio dell'Appennino"));
  EXPECT_EQ(frame->lbBanca->text(), QStringLiteral("Cassa di Risparmio dell'Appennino"));
  EXPECT_TRUE(frame->lbSportello->text().startsWith(QStringLiteral("Modena Piazza Grande\nPiazza Grande 3 -- ")));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT SSPRISTNUMCC || '|' || SSPRISTIBAN || '|' || SSPRISTCIN || SSPRISTCININT || "
                                  "'|' || IDWGID || '|' || ISPRISTPGM FROM TSPRIST"))
                .toString(),
            QStringLiteral("000000123456|IT75D0699812900000000123456|D75|1000000|1"));
}

TEST_F(IstCassiereTest, ASecondMainCashierAsksOnceAndLeavesOne) {
  Open();
  TZqMessageScript script;
  script.Answer(IDYES);
  ASSERT_TRUE(NewInstitute(1000001, QStringLiteral("777"), true));
  EXPECT_EQ(script.Asked().size(), 1);
  EXPECT_TRUE(
      script.Asked().first().startsWith(QStringLiteral("Attenzione!\n\rL'Istituto cassiere corrente diventerà")));
  EXPECT_EQ(Mains(), 1);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT SSPRISTNUMCC FROM TSPRIST WHERE LSPRISTMAINCASSA = 1")).toString(),
            QStringLiteral("000000000777"));
  // No at the question: the box is unticked and nothing is written.
  script.Answer(IDNO);
  EXPECT_FALSE(NewInstitute(1000000, QStringLiteral("888"), true));
  EXPECT_FALSE(frame->cbPrincipale->isChecked());
  source->Cancel();
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TSPRIST")).toInt(), 2);
}

TEST_F(IstCassiereTest, TheMainCashierCannotBeUnticked) {
  Open();
  ASSERT_TRUE(dmTabMovQuery->xqcIstCassiere->Locate(QStringLiteral("ISPRISTID"), 1000000));
  source->Edit();
  frame->cbPrincipale->setChecked(false);
  TZqMessageScript script;
  script.Answer(IDOK);
  EXPECT_THROW(source->Post(), EZqAbort);
  ASSERT_EQ(script.Asked().size(), 1);
  EXPECT_TRUE(script.Asked().first().startsWith(QStringLiteral("Attenzione!\n\rImpossibile proesguire")));
  EXPECT_EQ(source->State(), TZqDataSource::dsEdit);
}

// Movements of 2019 and 2021 on the demo's institute.
class MovimentiTest : public IstCassiereTest {
protected:
  void SetUp() override {
    IstCassiereTest::SetUp();
    if (HasFatalFailure())
      return;
    Exec(QStringLiteral("INSERT INTO TMOV_MOVIMENTI (IMOVID, ISPRISTID, IMOVESERCIZIOFIN, ILOCKED) VALUES (1500000, "
                        "1000000, 2019, 0)"));
    Exec(QStringLiteral("INSERT INTO TMOV_MOVIMENTI (IMOVID, ISPRISTID, IMOVESERCIZIOFIN, ILOCKED) VALUES (1500001, "
                        "1000000, 2021, %1)")
             .arg(frozen ? 1 : 0));
    // Another school's row of 2019 ends earlier: it must not count.
    Exec(QStringLiteral("INSERT INTO TDWGANF (IDWGANFID, IANFID, IDWGID, DDWGANFINIZIO, DDWGANFFINE) VALUES (1500000, "
                        "50, 2000000, '2019-01-01', '2019-06-30')"));
    Open();
    ASSERT_TRUE(dmTabMovQuery->xqcIstCassiere->Locate(QStringLiteral("ISPRISTID"), 1000000));
  }
  QStringList Post(const char *field, const QVariant &value, int answer = IDOK) {
    TZqMessageScript script;
    script.Answer(answer).Answer(IDOK);
    source->Edit();
    source->SetValue(QString::fromLatin1(field), value);
    try {
      source->Post();
    } catch (const EZqAbort &) {
      source->Cancel();
    }
    return script.Asked();
  }
  bool frozen = false;
};

TEST_F(MovimentiTest, ThePeriodMustCoverTheMovements) {
  EXPECT_EQ(GetFineAnnoPrimoMovimento(1000000), QDate(2019, 12, 31));
  EXPECT_EQ(GetInizioAnnoUltimoMovimento(1000000), QDate(2021, 1, 1));
  QStringList asked = Post("DSTART", QDate(2020, 1, 1));
  ASSERT_EQ(asked.size(), 1);
  EXPECT_TRUE(asked.first().endsWith(QStringLiteral("Data inizio massima: 31/12/2019")));
  asked = Post("DEND", QDate(2020, 12, 31));
  ASSERT_EQ(asked.size(), 1);
  EXPECT_TRUE(asked.first().endsWith(QStringLiteral("Data fine minima: 01/01/2021")));
  EXPECT_TRUE(Post("DEND", QDate(2021, 1, 1)).isEmpty());
}

TEST_F(MovimentiTest, ChangingTheCinOfUnfrozenMovementsAsksAndSaves) {
  const QStringList asked = Post("SSPRISTCIN", QStringLiteral("Z"), IDYES);
  ASSERT_EQ(asked.size(), 1);
  EXPECT_TRUE(asked.first().startsWith(QStringLiteral("Attenzione!\n\rEsistono dei movimenti collegati")));
  EXPECT_EQ(source->State(), TZqDataSource::dsBrowse);
}

class FrozenTest : public MovimentiTest {
protected:
  void SetUp() override {
    frozen = true;
    MovimentiTest::SetUp();
  }
};

TEST_F(FrozenTest, TheAccountOfFrozenMovementsCannotChange) {
  const QStringList asked = Post("SSPRISTNUMCC", QStringLiteral("999"), IDYES);
  ASSERT_EQ(asked.size(), 2);
  EXPECT_TRUE(asked.at(1).startsWith(QStringLiteral("Attenzione!\n\rImpossibile modificare i dati")));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT SSPRISTNUMCC FROM TSPRIST WHERE ISPRISTID = 1000000")).toString(),
            QStringLiteral("000000100000"));
}

TEST_F(IstCassiereTest, ACashYearOnlyOncePerInstitute) {
  Open();
  TZqDataSource *cash = window->frFCassa->DataSource();
  ASSERT_TRUE(dmTabMovQuery->xqcCassaBanche->Active());
  TZqMessageScript script;
  script.Answer(IDOK).Answer(IDOK);
  cash->Insert();
  cash->SetValue(QStringLiteral("ICAIESERCIZIOFIN"), 2025);
  EXPECT_THROW(cash->Post(), EZqAbort);
  EXPECT_EQ(script.Asked().value(0), QStringLiteral("Attenzione !\n\rEsercizio finanziario già definito."));
  cash->SetValue(QStringLiteral("ICAIESERCIZIOFIN"), 2026);
  cash->SetValue(QStringLiteral("FCAICASSAIN"), 1000);
  cash->Post();
  EXPECT_EQ(Scalar(QStringLiteral("SELECT CAST(FCAICASSAATT AS INTEGER) FROM TCAI_CASSAIST WHERE ICAIESERCIZIOFIN = "
                                  "2026 AND ISPRISTID = 1000000"))
                .toInt(),
            1000);
}

TEST_F(IstCassiereTest, CashAmountsShowTwoDecimalsTheEditsCutNotRounded) {
  Exec(QStringLiteral("UPDATE TCAI_CASSAIST SET FCAICASSAIN = 12345.6789, FCAICASSAINVC = 0.0050, FCAISALDOIN = "
                      "1500.005, FCAISALDOOUT = 0, FCAICASSAATT = -13845.6739 WHERE ICAIID = 1000000"));
  struct Case {
    bool valuta;
    const char *iniziale, *vincolato, *entrate, *uscite, *attuale;
  };
  for (const Case &c :
       {Case{false, "12.345,67", "0,00", "1.500,01  ", "0  ", "-13.845,67 "},
        Case{true, "\u20AC 12.345,67", "\u20AC 0,00", "1.500,01  \u20AC", "0  \u20AC", "-13.845,67 \u20AC"}}) {
    SCOPED_TRACE(c.valuta);
    OruUUtil::MostraValuta = c.valuta;
    Open();
    TfrCassa *cash = window->frFCassa;
    cash->SetFormatiValuta();
    EXPECT_EQ(cash->edIniziale->text(), QString::fromUtf8(c.iniziale));
    EXPECT_EQ(cash->edVincolato->text(), QString::fromUtf8(c.vincolato));
    EXPECT_EQ(cash->lbSaldoEntrate->text(), QString::fromUtf8(c.entrate));
    EXPECT_EQ(cash->lbSaldoUscite->text(), QString::fromUtf8(c.uscite));
    EXPECT_EQ(cash->lbCassaAttuale->text(), QString::fromUtf8(c.attuale));
    // A new year starts from nothing.
    cash->DataSource()->Insert();
    EXPECT_EQ(cash->lbSaldoEntrate->text(), QString::fromUtf8(c.uscite));
    EXPECT_EQ(cash->lbCassaAttuale->text(), QString::fromUtf8(c.uscite));
    cash->DataSource()->Cancel();
    EXPECT_EQ(cash->lbSaldoEntrate->text(), QString::fromUtf8(c.entrate));
    window.reset();
  }
  OruUUtil::MostraValuta = false;
}

TEST(CashFormats, BalancesDropZeroDecimalsAndCloseWithTheSymbol) {
  struct Case {
    const char *amount, *plain, *symbol;
  };
  // Thousands grouped, at most two decimals rounded half away from zero,
  // zeros after the comma dropped; two blanks after a positive amount, one
  // after a negative one; the symbol last.
  const Case cases[] = {
      {"1234,5", "1.234,5  ", "1.234,5  \u20AC"},
      {"1000000", "1.000.000  ", "1.000.000  \u20AC"},
      {"2,999", "3  ", "3  \u20AC"},
      {"0,004", "0  ", "0  \u20AC"},
      {"-0,5", "-0,5 ", "-0,5 \u20AC"},
      {"-1234,005", "-1.234,01 ", "-1.234,01 \u20AC"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.amount);
    const Currency v = Currency::parse(QString::fromLatin1(c.amount));
    OruUUtil::MostraValuta = false;
    EXPECT_EQ(TfrCassa::FormatoSaldo(v), QString::fromUtf8(c.plain));
    OruUUtil::MostraValuta = true;
    EXPECT_EQ(TfrCassa::FormatoSaldo(v), QString::fromUtf8(c.symbol));
  }
  // The edits keep the euro's two decimals, cut, the symbol first.
  OruUUtil::MostraValuta = false;
  EXPECT_EQ(TfrCassa::FormatoImporto(Currency::parse(QStringLiteral("1234,5"))), QStringLiteral("1.234,50"));
  OruUUtil::MostraValuta = true;
  EXPECT_EQ(TfrCassa::FormatoImporto(Currency::parse(QStringLiteral("-0,999"))), QStringLiteral("\u20AC -0,99"));
  OruUUtil::MostraValuta = false;
}

TEST_F(IstCassiereTest, AnIncompleteContextClosesTheWindow) {
  OruUUtil::AnnoEsercizio = -1;
  TZqMessageScript script;
  script.Answer(IDOK);
  TfmIstCassiere w;
  EXPECT_FALSE(w.Ready());
  EXPECT_EQ(script.Asked().value(0), QStringLiteral("Anno Finanziario corrente non settato"));
}

TEST_F(IstCassiereTest, APaymentModeForPaymentsOnly) {
  auto window = std::make_unique<TfmModPagamento>();
  TfmModPagamento &w = *window;
  TfrModPagamento *f = w.frModPagamento;
  TZqDataSource *s = f->DataSource();
  TZqMessageScript script;
  script.Answer(IDOK).Answer(IDOK);
  s->Insert();
  s->SetValue(QStringLiteral("SMPGDESCL"), QStringLiteral("Carta di credito"));
  EXPECT_THROW(s->Post(), EZqAbort);
  s->SetValue(QStringLiteral("SMPGDESCS"), QStringLiteral("CC"));
  EXPECT_THROW(s->Post(), EZqAbort);
  EXPECT_EQ(script.Asked(), (QStringList{QStringLiteral("Attenzione!\n\rCampo Codice obbligatorio."),
                                         QStringLiteral("Attenzione!\n\rSi deve selezionare se la modalità è di "
                                                        "pagamento o di riscossione oppure entrambe.")}));
  f->cbPagamento->setChecked(true);
  s->Post();
  EXPECT_EQ(
      Scalar(QStringLiteral("SELECT LMPGPAG || '|' || LMPGRISC FROM TMPG_MODPAGAM WHERE SMPGDESCS = 'CC'")).toString(),
      QStringLiteral("1|0"));
  TZqClientDataSet *ds = s->DataSet();
  EXPECT_EQ(ds->FieldByName(QStringLiteral("PAGAMENTO"))->AsString(), QStringLiteral("SI"));
  EXPECT_EQ(ds->FieldByName(QStringLiteral("RISCOSSIONE"))->AsString(), QStringLiteral("NO"));
  window.reset();
  FreeDmModPag();
}

// A text longer than a field of the institute or of the payment mode, typed or
// pasted, is refused whole by the field's caption (the list's column where it
// has one, else the label beside the edit) when the row is saved: the
// row stays in insert and nothing is written. Before, the edit kept the first
// characters without a word and the row was written with them.
TEST_F(IstCassiereTest, ATextTooLongForItsFieldIsRefusedNotCut) {
  Open();
  auto modes = std::make_unique<TfmModPagamento>();
  TfrModPagamento *fm = modes->frModPagamento;
  const auto editOf = [](QWidget *frame, const char *field) -> TZqDBEdit * {
    for (TZqDBEdit *e : frame->findChildren<TZqDBEdit *>())
      if (e->DataField() == QLatin1String(field))
        return e;
    return nullptr;
  };
  const QString institutes = QStringLiteral("SELECT COUNT(*) FROM TSPRIST");
  const QString payModes = QStringLiteral("SELECT COUNT(*) FROM TMPG_MODPAGAM");
  const int institutesBefore = Scalar(institutes).toInt(), modesBefore = Scalar(payModes).toInt();
  const auto tooLong = [](const char *caption, int limit) {
    return QStringLiteral("Testo troppo lungo per il campo '%1': al massimo %2 caratteri")
        .arg(QString::fromUtf8(caption))
        .arg(limit);
  };
  const struct {
    bool institute;
    const char *field;
    QString text;
    bool pasted;
    QString message;
  } cases[] = {
      {true, "SSPRISTNUMCC", QStringLiteral("1234567890123"), false, tooLong("C/C", 12)},
      {true, "SSPRISTNUMCC", QStringLiteral("0000001234567890"), true, tooLong("C/C", 12)},
      {true, "SSPRISTCIN", QStringLiteral("XY"), false, tooLong("CIN", 1)},
      {true, "SSPRISTSTATO", QStringLiteral("ITA"), true, tooLong("Stato", 2)},
      {true, "SSPRISTCININT", QStringLiteral("600"), false, tooLong("CIN IBAN", 2)},
      {false, "SMPGDESCS", QStringLiteral("BONI"), false, tooLong("Codice", 3)},
      {false, "SMPGDESCL", QString(10000, QLatin1Char('p')), true, tooLong("Descrizione", 60)},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.field);
    TfrZqDBRWGrid *f = c.institute ? static_cast<TfrZqDBRWGrid *>(frame) : fm;
    TZqDataSource *s = f->DataSource();
    s->Insert();
    if (c.institute) {
      s->SetValue(QStringLiteral("IBANID"), 1000001);
      s->SetValue(QStringLiteral("ISPRID"), 1000002);
      s->SetValue(QStringLiteral("DSTART"), QDate(2025, 1, 1));
    } else {
      s->SetValue(QStringLiteral("SMPGDESCS"), QStringLiteral("BO"));
      s->SetValue(QStringLiteral("SMPGDESCL"), QStringLiteral("Bonifico"));
      fm->cbPagamento->setChecked(true);
    }
    TZqDBEdit *edit = editOf(f, c.field);
    ASSERT_NE(edit, nullptr);
    if (c.pasted)
      paveno::test::PasteInto(*edit, c.text);
    else
      paveno::test::TypeInto(*edit, c.text);
    // The edit holds the whole text, as typed or pasted.
    EXPECT_EQ(edit->text().size(), c.text.size());
    TZqMessageScript script;
    script.Answer(IDOK);
    f->Action(QStringLiteral("acPost"))->trigger();
    EXPECT_EQ(script.Asked(), QStringList{c.message}) << script.Asked().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(s->State(), TZqDataSource::dsInsert);
    s->Cancel();
  }
  EXPECT_EQ(Scalar(institutes).toInt(), institutesBefore);
  EXPECT_EQ(Scalar(payModes).toInt(), modesBefore);
  modes.reset();
  FreeDmModPag();
}

} // namespace

namespace {

TEST_F(IstCassiereTest, AnIbanOfAnUnknownBankAddsBankAndBranch) {
  Open();
  ASSERT_TRUE(dmTabMovQuery->xqcIstCassiere->Locate(QStringLiteral("ISPRISTID"), 1000000));
  TZqMessageScript script;
  script.Answer(IDOK).Answer(IDYES);
  ASSERT_TRUE(frame->InserisciIban(QStringLiteral("IT60X0542811101000000123456")));
  EXPECT_TRUE(script.Asked().value(0).contains(QStringLiteral("E' stata aggiunta una nuova Banca con l'ABI: 05428.")));
  source->Post();
  EXPECT_EQ(Scalar(QStringLiteral("SELECT B.SBANDESCS || '|' || S.SSPRCAB || '|' || I.SSPRISTIBAN FROM TSPRIST I JOIN "
                                  "TSPR_SPORTELLICAB S ON S.ISPRID = I.ISPRID JOIN TBAN_BANCHE B ON B.IBANID = "
                                  "S.IBANID WHERE I.ISPRISTID = 1000000"))
                .toString(),
            QStringLiteral("BANCA ABI 05428|11101|IT60X0542811101000000123456"));
  // A wrong IBAN changes nothing.
  source->Edit();
  EXPECT_FALSE(frame->InserisciIban(QStringLiteral("IT61X0542811101000000123456")));
  source->Cancel();
}

} // namespace

namespace {

// The lists of the accounting product that the module carries prepare on the schema.
TEST_F(IstCassiereTest, TheProductsListsOpen) {
  ASSERT_TRUE(CreateTabMovQuery());
  dmTabMovQuery->xqcCassa->SetParam(QStringLiteral("IDWGID"), 1000000);
  for (TZqQueryCollection *qc :
       {dmTabMovQuery->xqcCausali, dmTabMovQuery->xqcBolli, dmTabMovQuery->xqcOrgDelibera, dmTabMovQuery->xqcCassa}) {
    qc->Open();
    EXPECT_TRUE(qc->Active()) << qc->objectName().toStdString();
    qc->Close();
  }
  TZqQueryCollection *bolli = dmTabMovQuery->xqcBolli;
  bolli->Open();
  bolli->Insert();
  bolli->FieldByName(QStringLiteral("SBOLDESCS"))->SetAsString(QStringLiteral("B2"));
  bolli->Post();
  EXPECT_EQ(
      Scalar(QStringLiteral("SELECT COUNT(*) FROM TBOL_BOLLI WHERE SBOLDESCS = 'B2' AND IBOLID >= 1000000")).toInt(),
      1);
}

} // namespace

namespace {

TEST_F(IstCassiereTest, TheYearSearchListsTheSchoolsYearsOfTheActivity) {
  Exec(QStringLiteral("INSERT INTO TDWGANF (IDWGANFID, IANFID, IDWGID) VALUES (1500000, 57, 1000000)"));
  Exec(QStringLiteral("INSERT INTO TDWGANF (IDWGANFID, IANFID, IDWGID) VALUES (1500001, 57, 2000000)"));
  Open();
  TfmZqSearch search;
  window->frFCassa->SetupYearSearch(&search);
  search.Open();
  QStringList years;
  TZqClientDataSet *rows = search.Rows();
  for (rows->First(); !rows->Eof(); rows->Next())
    years << rows->Fields(0)->AsString();
  years.sort();
  EXPECT_EQ(years, (QStringList{"2025", "2026"}));
  // An institute that ended in 2025 offers 2025 only.
  source->Edit();
  source->SetValue(QStringLiteral("DEND"), QDate(2025, 12, 31));
  source->Post();
  window->frFCassa->SetupYearSearch(&search);
  search.Open();
  EXPECT_EQ(search.Rows()->RecordCount(), 1);
}

} // namespace
