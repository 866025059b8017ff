// "Dati retributivi": two windows on the same person, the pages by the year's
// rules, a page change refused while a page edits (the list locked meanwhile),
// the salary data saved and read back with typed hours, the checks of the
// deductions, and the delete with its two guards in one transaction.
#include "AbiCBankClass.h"
#include "AbiUIBAN.h"
#include "AppTest.h"
#include "MevCExcept.h"
#include "StaffRows.h"
#include "TypeInto.h"
#include "ZqCurrency.h"
#include "ZqDBCtrls.h"
#include "ZqDBGrid.h"
#include "ZqDataSet.h"
#include "ZqDataSetModel.h"
#include "ZqDataSource.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQueryCollection.h"
#include "ZqSearch.h"
#include "ZunFAComGrid.h"
#include "ZunTest.h"
#include "ZunUUtil.h"
#include "anno/zunUCalcoliAnnoClassi.h"
#include "zunCCCNL.h"
#include "zunFInputOreMinuti.h"
#include "zunRAcomGrid.h"
#include "zunRAnaFisc.h"
#include "zunRAstiDip.h"
#include "zunRScheda.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTimer>
#include <QValidator>

namespace dati_retributivi_test {

using namespace paveno::test;

namespace {

class DatiRetributiviTest : public AppDemoYearTest {
protected:
  void SetUp() override {
    AppDemoYearTest::SetUp();
    DipendenteCorrente = 0;
    ParametriUtente->Reset();
    CCNLCorrente->SetTabellaScelta(0);
  }
  void TearDown() override {
    DipendenteCorrente = 0;
    CCNLCorrente->SetTabellaScelta(0);
    AppDemoYearTest::TearDown();
  }
  static int Count(const QString &sql) { return Scalar(sql).toInt(); }
};

TEST_F(DatiRetributiviTest, TwoWindowsShareThePersonAndThePagesFollowTheYear) {
  TfmZunAComGrid a;
  a.show();
  a.Lista()->MainDataSet()->Locate(QStringLiteral("IACOMID"), 1000004);
  TfmZunAComGrid b;
  b.show();
  EXPECT_EQ(b.Lista()->CurrentId(), 1000004);
  b.Lista()->MainDataSet()->Next();
  const int moved = b.Lista()->CurrentId();
  a.Lista()->SyncCurrent();
  a.Lista()->SyncCurrent();
  EXPECT_EQ(a.Lista()->CurrentId(), moved);
  // 2025 has tax credits: "&Detrazioni" and not "&Deduzioni famiglia".
  EXPECT_TRUE(a.IsPaginaVisibile(QStringLiteral("&Detrazioni")));
  EXPECT_FALSE(a.IsPaginaVisibile(QStringLiteral("&Deduzioni famiglia")));
  // A person not enrolled with ex-ENPALS has no such page.
  EXPECT_FALSE(a.IsPaginaVisibile(QStringLiteral("Ex Enpals")));
  Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET IACOMSOGGENPALS = 1 WHERE IACOMID = %1").arg(moved));
  a.Lista()->OpenList();
  a.RefreshPages();
  EXPECT_TRUE(a.IsPaginaVisibile(QStringLiteral("Ex Enpals")));
}

TEST_F(DatiRetributiviTest, SalaryDataSavedWithTypedHoursAndThePageChangeRefusedMeanwhile) {
  Exec(QStringLiteral("INSERT INTO TCCNT_CCNLTABELLE (ICCNTID, SCCNTDESC, DSTART, DEND) VALUES "
                      "(1000000, 'Tabella 2025', '2025-01-01', NULL)"));
  Exec(QStringLiteral("INSERT INTO TCCNA_CCNLCOLONNE (ICCNAID, ICCNTID, ICOMRID, ICCNAANZIANITADA, ICCNAANZIANITAA) "
                      "VALUES (1000100, 1000000, 10001, 0, 99)"));
  Exec(QStringLiteral("INSERT INTO TCCNL_CCNLIMPORTI (ICCNLID, ICCNAID, IQARID, FCCNLIMPORTO) VALUES "
                      "(1000100, 1000100, 3, 24000)"));
  Exec(QStringLiteral("DELETE FROM TASTI_ANASTIPENDI WHERE IACOMID = 1000000"));
  DipendenteCorrente = 1000000; // qualification 3, 18 hours
  TfmZunAComGrid w;
  w.show();
  ASSERT_TRUE(w.ShowPagina(QStringLiteral("&Stipendiali")));
  TfrZunAstiDip *p = w.Stipendiali();
  TZqQueryCollection *ds = p->MainDataSet();
  ASSERT_EQ(ds->RecordCount(), 12);
  ASSERT_TRUE(ds->Locate(QStringLiteral("MES_IMESID"), 3));
  ds->Edit();
  ds->FieldByName(QStringLiteral("IASTIORESERVIZIO"))->SetAsInteger(9 * 60);
  // The employment list is locked and the page cannot change while March is edited.
  EXPECT_TRUE(w.Lista()->IsLocked());
  TZqMessageScript script;
  EXPECT_FALSE(w.ShowPagina(QStringLiteral("&Fiscali/Diversi")));
  EXPECT_EQ(script.Asked(), QStringList{QStringLiteral("Salvare i dati prima di cambiare pagina")});
  // Entering the salary column with "Help CCNL": 9 of 18 hours of 2,000.00.
  p->EnterColumn(QStringLiteral("FASTRIMPORTO01"));
  EXPECT_EQ(ds->FieldByName(QStringLiteral("FASTRIMPORTO01"))->AsCurrency(), Currency::parse(QStringLiteral("1000")));
  p->MainSource()->Post();
  EXPECT_FALSE(w.Lista()->IsLocked());
  EXPECT_EQ(Count(QStringLiteral("SELECT IASTIORESERVIZIO FROM TASTI_ANASTIPENDI WHERE IACOMID = 1000000 AND "
                                 "IMESID = 3")),
            540);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT CAST(R.FASTRIMPORTO AS INTEGER) FROM TASTR_ANASTIPRIGHE R JOIN "
                                  "TASTI_ANASTIPENDI S ON S.IASTIID = R.IASTIID WHERE S.IACOMID = 1000000 AND "
                                  "S.IMESID = 3 AND R.ICOMRID = 10001"))
                .toInt(),
            1000);
  // Set back to 0, the stored amount stays with 0.
  ds->Edit();
  ds->FieldByName(QStringLiteral("FASTRIMPORTO01"))->SetAsCurrency(Currency());
  p->HelpCCNL()->setChecked(false);
  p->MainSource()->Post();
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TASTR_ANASTIPRIGHE R JOIN TASTI_ANASTIPENDI S ON S.IASTIID = "
                                 "R.IASTIID WHERE S.IACOMID = 1000000 AND S.IMESID = 3 AND R.FASTRIMPORTO = 0")),
            1);
  EXPECT_TRUE(w.ShowPagina(QStringLiteral("&Fiscali/Diversi")));
}

// The demo school's salary data carry their month's amounts, and the salary column
// says it takes the month's figure. A year's salary typed into it (24,000.00) is
// asked about before it is saved: "No" keeps the month in edit with nothing
// written, "Yes" saves what was typed.
TEST_F(DatiRetributiviTest, AYearlyAmountInTheMonthlyColumnIsAskedAbout) {
  const QString stored = QStringLiteral("SELECT CAST(R.FASTRIMPORTO AS NUMERIC(18,2)) FROM TASTR_ANASTIPRIGHE R JOIN "
                                        "TASTI_ANASTIPENDI S ON S.IASTIID = R.IASTIID WHERE S.IACOMID = 1000000 AND "
                                        "S.IMESID = 3 AND R.ICOMRID = 10001");
  const Currency demo = Currency::fromVariant(Scalar(stored));
  EXPECT_GT(demo, Currency()) << "the demo school's March carries no salary";
  DipendenteCorrente = 1000000;
  TfmZunAComGrid w;
  w.show();
  ASSERT_TRUE(w.ShowPagina(QStringLiteral("&Stipendiali")));
  TfrZunAstiDip *p = w.Stipendiali();
  p->HelpCCNL()->setChecked(false);
  TZqQueryCollection *ds = p->MainDataSet();
  TZqField *stipendio = ds->FieldByName(QStringLiteral("FASTRIMPORTO01"));
  ASSERT_EQ(ds->FieldByName(QStringLiteral("ICOMRID01"))->AsInteger(), 10001);
  EXPECT_EQ(stipendio->Def().displayLabel, QStringLiteral("Stipendio mensile"));
  EXPECT_TRUE(p->ColumnHint(QStringLiteral("FASTRIMPORTO01")).contains(QStringLiteral("del mese, non quello annuo")));
  EXPECT_TRUE(p->ColumnHint(QStringLiteral("FASTRIMPORTO02")).contains(QStringLiteral("del mese")));
  EXPECT_TRUE(p->ColumnHint(QStringLiteral("IASTIORESERVIZIO")).isEmpty());
  ASSERT_TRUE(ds->Locate(QStringLiteral("MES_IMESID"), 3));
  for (const int answer : {IDNO, IDYES}) {
    ds->Edit();
    stipendio->SetAsCurrency(Currency::fromInt(24000));
    TZqMessageScript script;
    script.Answer(answer);
    try {
      p->MainSource()->Post();
    } catch (const EZqAbort &) {
    }
    ASSERT_EQ(script.Asked().size(), 1);
    EXPECT_EQ(script.Asked()[0],
              QStringLiteral("Marzo, importi oltre 15.000,00 euro al mese: Stipendio mensile 24.000,00.\r\n"
                             "Gli importi vanno indicati mensili, non annui.\r\n\r\nSalvare comunque?"));
    if (answer == IDNO) {
      EXPECT_EQ(ds->State(), TZqDataSetState::Edit);
      EXPECT_EQ(Currency::fromVariant(Scalar(stored)), demo);
      ds->Cancel();
    } else {
      EXPECT_EQ(ds->State(), TZqDataSetState::Browse);
      EXPECT_EQ(Currency::fromVariant(Scalar(stored)), Currency::fromInt(24000));
    }
  }
  // A month's figure goes without a question.
  ds->Edit();
  stipendio->SetAsCurrency(Currency::fromInt(1500));
  TZqMessageScript none;
  p->MainSource()->Post();
  EXPECT_TRUE(none.Asked().isEmpty());
  EXPECT_EQ(Currency::fromVariant(Scalar(stored)), Currency::fromInt(1500));
}

TEST_F(DatiRetributiviTest, HoursAreTypedAsHoursAndMinutes) {
  struct Case {
    const char *text;
    bool ok;
    int minutes;
  } cases[] = {{"12:30", true, 750}, {"12", true, 720}, {"9:30", true, 570}, {"09:05", true, 545}, {"", true, 0},
               {"9:75", false, 0},   {"abc", false, 0}, {"123", false, 0},   {"9.30", false, 0}};
  for (const Case &c : cases) {
    int minutes = -1;
    EXPECT_EQ(TfrZunAstiDip::ParseOre(QString::fromLatin1(c.text), minutes), c.ok) << c.text;
    if (c.ok)
      EXPECT_EQ(minutes, c.minutes) << c.text;
  }
  EXPECT_EQ(TfrZunAstiDip::FormatOre(750), QStringLiteral("12:30"));
  EXPECT_EQ(TfrZunAstiDip::FormatOre(540), QStringLiteral("09"));
  EXPECT_EQ(TfrZunAstiDip::FormatOre(0), QString());
}

TEST_F(DatiRetributiviTest, DeductionChecks) {
  auto ds = std::make_unique<TZqClientDataSet>();
  for (const char *f : {"LADETCONCAR", "LADETMANCAGENITORE", "IADETFIGLI", "IADETFIGLIMIN3", "IADETFIGLIHANDYCAP"})
    ds->AddFieldDef(QString::fromLatin1(f), TZqFieldType::Integer);
  ds->CreateDataSet();
  struct Case {
    int coniuge, manca, figli, min3, handicap;
    const char *error;
  } cases[] = {
      {0, 0, 1, 1, 1, nullptr}, // one child under three and handicapped
      {0, 0, 2, 2, 0, nullptr},
      {0, 0, 1, 2, 0, "Numero dei figli inferiore a 2"},
      {0, 0, 0, 0, 1, "Numero dei figli inferiore a 1"},
      {1, 1, 0, 0, 0, "Impossibile selezionare \"Coniuge a carico\" e \"Mancanza altro genitore\" contemporaneamente"},
  };
  for (const Case &c : cases) {
    ds->Append();
    ds->FieldByName(QStringLiteral("LADETCONCAR"))->SetAsInteger(c.coniuge);
    ds->FieldByName(QStringLiteral("LADETMANCAGENITORE"))->SetAsInteger(c.manca);
    ds->FieldByName(QStringLiteral("IADETFIGLI"))->SetAsInteger(c.figli);
    ds->FieldByName(QStringLiteral("IADETFIGLIMIN3"))->SetAsInteger(c.min3);
    ds->FieldByName(QStringLiteral("IADETFIGLIHANDYCAP"))->SetAsInteger(c.handicap);
    QString error;
    try {
      zunPagine::CheckDetrazioni(*ds);
    } catch (const EZqException &e) {
      error = e.message();
    }
    EXPECT_EQ(error, c.error ? QString::fromUtf8(c.error) : QString());
    ds->Cancel();
  }
}

// A record without deductions gets its row, employment income ticked, the
// first time the page shows; once only.
TEST_F(DatiRetributiviTest, TheDeductionsRowIsCreatedWhenThePageFirstShows) {
  DipendenteCorrente = 1000000;
  const QString righe = QStringLiteral("SELECT COUNT(*) FROM TADET_ANADETRAZ WHERE IACOMID = 1000000 AND IVARMID IS "
                                       "NULL AND IREGSID IS NULL");
  ASSERT_EQ(Count(righe), 0);
  TfmZunAComGrid w;
  w.show();
  ASSERT_TRUE(w.ShowPagina(QStringLiteral("&Detrazioni")));
  EXPECT_EQ(Count(righe), 1);
  EXPECT_EQ(Count(QStringLiteral("SELECT LADETLAVDIP FROM TADET_ANADETRAZ WHERE IACOMID = 1000000")), 1);
  auto *f = static_cast<TfrZunScheda *>(w.Pagina(QStringLiteral("&Detrazioni")));
  EXPECT_EQ(f->MainDataSet()->RecordCount(), 1);
  ASSERT_TRUE(w.ShowPagina(QStringLiteral("&Fiscali/Diversi")));
  ASSERT_TRUE(w.ShowPagina(QStringLiteral("&Detrazioni")));
  EXPECT_EQ(Count(righe), 1);
}

// The children below the deductions: since 2010 only one by one, under the
// caption "Detrazioni figli"; in a year with counts (2009) the counts show
// until children are declared one by one, and while they are the counts'
// page is not reached.
TEST_F(DatiRetributiviTest, ChildrenSubPagesFollowTheYearAndTheDeclaredChildren) {
  DipendenteCorrente = 1000000;
  Exec(QStringLiteral("INSERT INTO TADET_ANADETRAZ (IADETID, IACOMID, LADETLAVDIP, IADETFIGLI, FADETPERCFIGLI) VALUES "
                      "(3400000, 1000000, 1, 1, 100)"));
  {
    TfmZunAComGrid w;
    w.show();
    ASSERT_TRUE(w.ShowPagina(QStringLiteral("&Detrazioni")));
    QTabWidget *figli = w.PagineFigli();
    EXPECT_FALSE(figli->isTabVisible(0));
    EXPECT_EQ(figli->tabText(1), QStringLiteral("Detrazioni figli"));
    EXPECT_EQ(figli->currentIndex(), 1);
  }
  TZunCalcolaAnno *prima = CalcolaAnnoCorrente;
  TZunCalcolaAnno2009 regole(2009);
  CalcolaAnnoCorrente = &regole;
  struct Ripristina {
    TZunCalcolaAnno *p;
    ~Ripristina() { CalcolaAnnoCorrente = p; }
  } ripristina{prima};
  {
    TfmZunAComGrid w;
    w.show();
    ASSERT_TRUE(w.ShowPagina(QStringLiteral("&Detrazioni")));
    QTabWidget *figli = w.PagineFigli();
    EXPECT_TRUE(figli->isTabVisible(0));
    EXPECT_EQ(figli->tabText(1), QStringLiteral("Casi particolari"));
    EXPECT_EQ(figli->currentIndex(), 0);
  }
  Exec(QStringLiteral("INSERT INTO TADEF_ANADETFIGLI (IADEFID, IADETID, IADEFORDINE, IMESDAL, IMESAL, FDEFPERC) VALUES "
                      "(3400001, 3400000, 1, 1, 12, 100)"));
  TfmZunAComGrid w;
  w.show();
  ASSERT_TRUE(w.ShowPagina(QStringLiteral("&Detrazioni")));
  QTabWidget *figli = w.PagineFigli();
  EXPECT_EQ(figli->currentIndex(), 1);
  TZqMessageScript script;
  script.Answer(IDOK);
  figli->setCurrentIndex(0);
  EXPECT_EQ(figli->currentIndex(), 1);
  EXPECT_EQ(script.Asked(), QStringList{QStringLiteral("Eliminare i casi particolari per cambiare pagina.")});
}

// A child is declared on "Detrazioni" by typing across the row: each column
// edits its own field (the months by their names, the flags as ticks), and
// the row written holds what was typed.
TEST_F(DatiRetributiviTest, EachColumnOfTheChildrenGridEditsItsOwnField) {
  DipendenteCorrente = 1000000;
  Exec(QStringLiteral("INSERT INTO TADET_ANADETRAZ (IADETID, IACOMID, LADETLAVDIP, IADETFIGLI, FADETPERCFIGLI) VALUES "
                      "(3400010, 1000000, 1, 1, 100)"));
  TfmZunAComGrid w;
  w.show();
  ASSERT_TRUE(w.ShowPagina(QStringLiteral("&Detrazioni")));
  auto *figli = w.findChild<TfrZunScheda *>(QStringLiteral("TfrZunAdef"));
  ASSERT_NE(figli, nullptr);
  TZqDBGrid *grid = figli->GridControl();
  TZqQueryCollection *ds = figli->MainDataSet();
  figli->Action(QStringLiteral("acInsert"))->trigger();
  ASSERT_EQ(ds->State(), TZqDataSetState::Insert);
  auto col = [&](const char *field) { return grid->ColumnOfField(QString::fromLatin1(field)); };
  // The flags and the months show their own cells, whatever the order of the columns.
  auto shown = [&](const char *field, const QVariant &value) {
    auto *d = static_cast<QStyledItemDelegate *>(grid->itemDelegateForColumn(col(field)));
    return d ? d->displayText(value, QLocale()) : value.toString();
  };
  EXPECT_EQ(shown("LADEFMIN3", 0), QString());
  EXPECT_EQ(shown("LADEFMIN3", 1), QStringLiteral("\u2714"));
  EXPECT_EQ(shown("LADEFAFFIDO100", 0), QString());
  EXPECT_EQ(shown("IMESDAL", 3), QStringLiteral("Marzo"));
  EXPECT_EQ(shown("FDEFPERC", 100), QStringLiteral("100"));
  const int row = ds->Model()->CurrentRow();
  EXPECT_NE(TypeInCell(*grid, row, col("FDEFPERC"), QStringLiteral("100")), QStringLiteral("QComboBox"));
  EXPECT_NE(TypeInCell(*grid, row, col("SADEFCODFISC"), QStringLiteral("RSSMRA85T10A562S")), QString());
  EXPECT_EQ(ds->FieldByName(QStringLiteral("FDEFPERC"))->AsFloat(), 100);
  EXPECT_EQ(ds->FieldByName(QStringLiteral("SADEFCODFISC"))->AsString(), QStringLiteral("RSSMRA85T10A562S"));
  // The month cells offer the months, the flag cells no editor at all.
  grid->setCurrentIndex(grid->model()->index(row, col("IMESAL")));
  QStyleOptionViewItem option;
  std::unique_ptr<QWidget> mesi(
      grid->itemDelegateForColumn(col("IMESAL"))->createEditor(grid->viewport(), option, grid->currentIndex()));
  ASSERT_NE(qobject_cast<QComboBox *>(mesi.get()), nullptr);
  EXPECT_EQ(TypeInCell(*grid, row, col("LADEFMIN3"), QStringLiteral("x")), QString());
  figli->MainSource()->Post();
  EXPECT_EQ(Scalar(QStringLiteral("SELECT CAST(FDEFPERC AS INTEGER) || '|' || SADEFCODFISC || '|' || "
                                  "COALESCE(LADEFMIN3, 0) FROM TADEF_ANADETFIGLI WHERE IADETID = 3400010"))
                .toString(),
            QStringLiteral("100|RSSMRA85T10A562S|0"));
}

TEST_F(DatiRetributiviTest, ARateOfAThousandIsRefusedAndTheRowKeptInEdit) {
  DipendenteCorrente = 1000000;
  TfmZunAComGrid w;
  w.show();
  ASSERT_TRUE(w.ShowPagina(QStringLiteral("&Fiscali/Diversi")));
  auto *f = static_cast<TfrZunScheda *>(w.Pagina(QStringLiteral("&Fiscali/Diversi")));
  TZqQueryCollection *ds = f->MainDataSet();
  ASSERT_EQ(ds->RecordCount(), 1);
  ds->Edit();
  ds->FieldByName(QStringLiteral("FACOMINAIL"))->SetAsFloat(1000);
  EXPECT_THROW(f->MainSource()->Post(), EZqException);
  EXPECT_NE(ds->State(), TZqDataSetState::Browse);
  ds->FieldByName(QStringLiteral("FACOMINAIL"))->SetAsFloat(999.5);
  f->MainSource()->Post();
  EXPECT_EQ(Scalar(QStringLiteral("SELECT FACOMINAIL FROM TACOM_COMPENSI WHERE IACOMID = 1000000")).toDouble(), 999.5);
}

// The one message a refused cell gets: in Italian, naming the column by its
// caption, never by the database's name for it.
void ExpectOneMessageNaming(const QStringList &asked, const QString &caption, const QString &field) {
  ASSERT_EQ(asked.size(), 1) << asked.join(QStringLiteral(" | ")).toStdString();
  EXPECT_TRUE(asked[0].contains(caption)) << asked[0].toStdString();
  EXPECT_FALSE(asked[0].contains(field)) << asked[0].toStdString();
}

// What the office types or pastes wrong into a child's row on "Detrazioni":
// one message naming the column, the row kept in edit, no child written.
TEST_F(DatiRetributiviTest, BadInputInTheChildrenGridIsRefusedByItsColumn) {
  DipendenteCorrente = 1000000;
  TfmZunAComGrid w;
  w.show();
  ASSERT_TRUE(w.ShowPagina(QStringLiteral("&Detrazioni")));
  auto *figli = w.findChild<TfrZunScheda *>(QStringLiteral("TfrZunAdef"));
  ASSERT_NE(figli, nullptr);
  TZqDBGrid *grid = figli->GridControl();
  TZqQueryCollection *ds = figli->MainDataSet();
  const QString written = QStringLiteral("SELECT COUNT(*) FROM TADEF_ANADETFIGLI F JOIN TADET_ANADETRAZ D ON "
                                         "D.IADETID = F.IADETID WHERE D.IACOMID = 1000000");
  const int before = Count(written);
  const struct {
    const char *field;
    QString text;
    bool pasted;
    QString naming; // how the message names the field, its caption when empty
  } cases[] = {
      {"FDEFPERC", QStringLiteral("1000000000000000"), false, {}},
      {"FDEFPERC", QStringLiteral("'50\""), false, {}},
      {"FDEFPERC", QStringLiteral("75"), false, QStringLiteral("La percentuale può essere 50 o 100")},
      {"SADEFCODFISC", QString(10000, QLatin1Char('R')), false, {}},
      {"SADEFCODFISC", QStringLiteral("RSSMRA85T10A562S\x1b"), true, {}},
      {"SADEFCODFISC", QStringLiteral("RSSMRA85\r\nT10A562S"), true, {}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text.left(20).toStdString());
    figli->Action(QStringLiteral("acInsert"))->trigger();
    ASSERT_EQ(ds->State(), TZqDataSetState::Insert);
    const int row = ds->Model()->CurrentRow();
    const int col = grid->ColumnOfField(QString::fromLatin1(c.field));
    ASSERT_GE(col, 0);
    const QString caption = grid->model()->headerData(col, Qt::Horizontal).toString();
    TZqMessageScript script;
    script.Answer(IDOK).Answer(IDOK);
    TypeInCell(*grid, row, grid->ColumnOfField(QStringLiteral("FDEFPERC")), QStringLiteral("50"));
    if (c.pasted)
      PasteInCell(*grid, row, col, c.text);
    else
      TypeInCell(*grid, row, col, c.text);
    if (script.Asked().isEmpty())
      figli->Action(QStringLiteral("acPost"))->trigger();
    ExpectOneMessageNaming(script.Asked(), c.naming.isEmpty() ? caption : c.naming, QString::fromLatin1(c.field));
    EXPECT_NE(ds->State(), TZqDataSetState::Browse);
    EXPECT_EQ(Count(written), before);
    figli->MainSource()->Cancel();
  }
}

// What the office types wrong into an amount of the salary data: one message
// naming the column, the month kept in edit, nothing written.
TEST_F(DatiRetributiviTest, BadAmountsInTheSalaryDataAreRefusedByTheirColumn) {
  TfrZunAstiDip p;
  p.show();
  p.OpenMain(QStringLiteral("IACOMID"), 1000000, true);
  p.HelpCCNL()->setChecked(false);
  TZqDBGrid *g = p.Grid();
  TZqQueryCollection *ds = p.MainDataSet();
  ASSERT_TRUE(ds->Locate(QStringLiteral("MES_IMESID"), 3));
  const int row = ds->RecNo() - 1;
  const QString stored =
      QStringLiteral("SELECT LIST(R.FASTRIMPORTO, '|') FROM TASTR_ANASTIPRIGHE R JOIN TASTI_ANASTIPENDI "
                     "S ON S.IASTIID = R.IASTIID WHERE S.IACOMID = 1000000");
  const QString before = Scalar(stored).toString();
  const int col = g->ColumnOfField(QStringLiteral("FASTRIMPORTO01"));
  ASSERT_GE(col, 0);
  const QString caption = g->model()->headerData(col, Qt::Horizontal).toString();
  const struct {
    QString text;
    bool pasted;
  } cases[] = {
      {QStringLiteral("1000000000000000"), false},
      {QStringLiteral("-1000000000000000"), false},
      {QStringLiteral("'1.000\""), false},
      {QStringLiteral("1000\x1b"), true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    TZqMessageScript script;
    script.Answer(IDOK).Answer(IDOK);
    if (c.pasted)
      PasteInCell(*g, row, col, c.text);
    else
      TypeInCell(*g, row, col, c.text);
    if (script.Asked().isEmpty() && ds->State() != TZqDataSetState::Browse)
      p.Action(QStringLiteral("acPost"))->trigger();
    ExpectOneMessageNaming(script.Asked(), caption, QStringLiteral("FASTRIMPORTO01"));
    EXPECT_EQ(Scalar(stored).toString(), before);
    if (ds->State() != TZqDataSetState::Browse)
      ds->Cancel();
  }
}

class EliminaTest : public DatiRetributiviTest {
protected:
  void SetUp() override {
    DatiRetributiviTest::SetUp();
    m_p = AddPersona({QStringLiteral("AAA"), QStringLiteral("ELIMINA"), QStringLiteral("0000000950"), 56});
    DipendenteCorrente = m_p.acom;
  }
  void AddVariazione() {
    Exec(QStringLiteral(
             "INSERT INTO TVARM_VARIAZIONI (IVARMID, IACOMID, IANFID, IMESID, ICOTID) VALUES (3200000, %1, 56, 3, "
             "(SELECT MIN(ICOTID) FROM TCOT_TIPOCOMP))")
             .arg(m_p.acom));
  }
  int Record() { return Count(QStringLiteral("SELECT COUNT(*) FROM TACOM_COMPENSI WHERE IACOMID = %1").arg(m_p.acom)); }
  int Variazioni() {
    return Count(QStringLiteral("SELECT COUNT(*) FROM TVARM_VARIAZIONI WHERE IACOMID = %1").arg(m_p.acom));
  }
  PersonaIds m_p;
};

TEST_F(EliminaTest, WithVariationsAskedOnceThenBothGo) {
  AddVariazione();
  TfmZunAComGrid w;
  w.show();
  ASSERT_EQ(w.Lista()->CurrentId(), m_p.acom);
  {
    TZqMessageScript script;
    script.Answer(IDYES).Answer(IDNO);
    EXPECT_THROW(w.DeleteCompenso(), EZqAbort);
    EXPECT_EQ(script.Asked().size(), 2);
    EXPECT_TRUE(script.Asked().value(1).startsWith(QStringLiteral("ATTENZIONE: Il dipendente AAA ELIMINA ha delle")));
  }
  EXPECT_EQ(Record(), 1);
  EXPECT_EQ(Variazioni(), 1);
  TZqMessageScript script;
  script.Answer(IDYES).Answer(IDYES);
  w.DeleteCompenso();
  EXPECT_EQ(Record(), 0);
  EXPECT_EQ(Variazioni(), 0);
}

TEST_F(EliminaTest, WithRegistrationsNever) {
  Exec(QStringLiteral(
           "INSERT INTO TREGS_REGISTROSTIP (IREGSID, IDWGID, IACOMID, IANFID, IMESID, ICOTID, IREGSGRUPPO) VALUES "
           "(3200010, 1000000, %1, 56, 3, (SELECT MIN(ICOTID) FROM TCOT_TIPOCOMP), 1)")
           .arg(m_p.acom));
  TfmZunAComGrid w;
  w.show();
  TZqMessageScript script;
  script.Answer(IDYES).Answer(IDOK);
  EXPECT_THROW(w.DeleteCompenso(), EZqAbort);
  EXPECT_EQ(script.Asked().value(1),
            QStringLiteral("Impossibile cancellare il dipendente AAA ELIMINA: ha dati nello storico."));
  EXPECT_EQ(Record(), 1);
}

TEST_F(EliminaTest, AFailedDeleteKeepsTheVariations) {
  AddVariazione();
  Exec(QStringLiteral("CREATE EXCEPTION E_PROVA 'rifiutato'"));
  Exec(QStringLiteral("CREATE TRIGGER T_PROVA FOR TACOM_COMPENSI BEFORE DELETE AS BEGIN EXCEPTION E_PROVA; END"));
  TfmZunAComGrid w;
  w.show();
  TZqMessageScript script;
  script.Answer(IDYES).Answer(IDYES);
  EXPECT_THROW(w.DeleteCompenso(), EZqException);
  EXPECT_EQ(Record(), 1);
  EXPECT_EQ(Variazioni(), 1);
}

} // namespace

namespace {

TEST(CoordinateBancarie, CheckLetterAndDigitsOfTheDemoAccounts) {
  struct Case {
    const char *abi, *cab, *conto, *cin, *cinInt;
  } cases[] = {{"08997", "02400", "000000107919", "A", "33"}, {"08997", "02411", "000000115838", "C", "07"}};
  for (const Case &c : cases) {
    const QString iban =
        ComposeIBAN(QString::fromLatin1(c.abi), QString::fromLatin1(c.cab), QString::fromLatin1(c.conto));
    EXPECT_EQ(GlobalIBAN->DomesticBBAN()->CheckDgt(), QString::fromLatin1(c.cin)) << c.conto;
    EXPECT_EQ(GlobalIBAN->CheckDigits(), QString::fromLatin1(c.cinInt)) << c.conto;
    EXPECT_EQ(iban, QStringLiteral("IT%1%2%3%4%5")
                        .arg(QLatin1String(c.cinInt), QLatin1String(c.cin), QLatin1String(c.abi), QLatin1String(c.cab),
                             QLatin1String(c.conto)));
  }
  EXPECT_EQ(zunPagine::PadNumCC(QStringLiteral("123")), QStringLiteral("000000000123"));
  EXPECT_EQ(zunPagine::PadNumCC(QString()), QString());
}

class FiscaliTest : public DatiRetributiviTest {
protected:
  void SetUp() override {
    DatiRetributiviTest::SetUp();
    m_frame.reset(zunPagine::CreaFiscali());
    m_frame->OpenMain(QStringLiteral("IACOMID"), 1000000, true);
    ds = m_frame->MainDataSet();
    ds->Edit();
  }
  void Set(const char *field, const QVariant &v) { ds->FieldByName(QString::fromLatin1(field))->SetValue(v); }
  QString Db(const char *field) {
    return Scalar(
               QStringLiteral("SELECT %1 FROM TACOM_COMPENSI WHERE IACOMID = 1000000").arg(QString::fromLatin1(field)))
        .toString();
  }
  std::unique_ptr<TfrZunScheda> m_frame;
  TZqQueryCollection *ds = nullptr;
};

TEST_F(FiscaliTest, MatchingPartsComposeTheIbanWithoutAQuestion) {
  TZqMessageScript script;
  Set("IMPGID", 5);
  Set("SACOMNUMCC", QStringLiteral("107919"));
  Set("SACOMIBAN", QString());
  m_frame->MainSource()->Post();
  EXPECT_TRUE(script.Asked().isEmpty());
  EXPECT_EQ(Db("SACOMNUMCC"), QStringLiteral("000000107919"));
  EXPECT_EQ(Db("SACOMIBAN"), QStringLiteral("IT33A0899702400000000107919"));
}

TEST_F(FiscaliTest, WrongPartsAreCorrectedOrKeptAsTyped) {
  Set("SACOMCIN", QStringLiteral("B"));
  {
    TZqMessageScript script;
    script.Answer(IDNO);
    m_frame->MainSource()->Post();
    EXPECT_EQ(script.Asked(), QStringList{QStringLiteral("Coordinate bancarie IBAN non valide. Correggerle ?")});
  }
  EXPECT_EQ(Db("SACOMIBAN"), QStringLiteral("IT33B0899702400000000107919"));
  ds->Edit();
  TZqMessageScript script;
  script.Answer(IDYES);
  m_frame->MainSource()->Post();
  EXPECT_EQ(Db("SACOMCIN"), QStringLiteral("A"));
  EXPECT_EQ(Db("SACOMIBAN"), QStringLiteral("IT33A0899702400000000107919"));
}

TEST_F(FiscaliTest, MissingOrUnwantedCoordinatesAreClearedWhenTheUserAgrees) {
  {
    TZqMessageScript script;
    script.Answer(IDYES);
    Set("ISPRID", QVariant());
    m_frame->MainSource()->Post();
    EXPECT_EQ(script.Asked(), QStringList{QStringLiteral("Coordinate bancarie non corrette. Eliminarle ?")});
    EXPECT_TRUE(Db("SACOMIBAN").isEmpty());
  }
  // Bank data typed after choosing a mode without them: asked at post.
  m_frame->OpenMain(QStringLiteral("IACOMID"), 1000000, true);
  ds->Edit();
  Set("IMPGID", 1);
  Set("SACOMNUMCC", QStringLiteral("123"));
  TZqMessageScript script;
  script.Answer(IDNO);
  m_frame->MainSource()->Post();
  EXPECT_EQ(script.Asked(), QStringList{QStringLiteral(
                                "La modalità di pagamento scelta non prevede le coordinate bancarie. Eliminarle ?")});
  EXPECT_EQ(Db("SACOMNUMCC"), QStringLiteral("123")); // No keeps them
}

} // namespace

namespace {

class ProfessionaliTest : public DatiRetributiviTest {
protected:
  void SetUp() override {
    DatiRetributiviTest::SetUp();
    m_frame.reset(zunPagine::CreaProfessionali());
    m_frame->OpenMain(QStringLiteral("IACOMID"), 1000000, true);
    ds = m_frame->MainDataSet();
  }
  TZqField *F(const char *name) { return ds->FieldByName(QString::fromLatin1(name)); }
  std::unique_ptr<TfrZunScheda> m_frame;
  TZqQueryCollection *ds = nullptr;
};

TEST_F(ProfessionaliTest, DefaultsOfPositionQualificationAndCollaboration) {
  // Payments already set stay when the legal position changes.
  ds->Edit();
  F("IACOMNUMPAGHE")->SetAsInteger(10);
  F("ITNOID")->SetAsInteger(2);
  EXPECT_EQ(F("IACOMNUMPAGHE")->AsInteger(), 10);
  // None set: the position's default, 9 payments for a temporary substitute.
  F("IACOMNUMPAGHE")->SetAsInteger(0);
  F("ITNOID")->SetAsInteger(8);
  EXPECT_EQ(F("IACOMNUMPAGHE")->AsInteger(), 9);
  // The qualification's full-time hours: primary school teachers 24.
  F("IQARID")->SetAsInteger(2);
  EXPECT_EQ(F("IACOMOREPREVISTE")->AsInteger(), 24);
  // A collaborator from 1 to 31 January: 31 days.
  F("ICALID")->SetAsInteger(6);
  F("DACOMINIRAPP")->SetAsDate(QDate(2025, 1, 1));
  F("DACOMFINERAPP")->SetAsDate(QDate(2025, 1, 31));
  EXPECT_EQ(F("IACOMDURATARAPP")->AsInteger(), 31);
  m_frame->MainSource()->Post();
  EXPECT_EQ(Scalar(QStringLiteral("SELECT IACOMDURATARAPP FROM TACOM_COMPENSI WHERE IACOMID = 1000000")).toInt(), 31);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT IQARID FROM TACOM_COMPENSI WHERE IACOMID = 1000000")).toInt(), 2);
}

// A collaborator's payments are those of the contract's days: 200 days of 13
// payments are 2600 / 365 = 7.12, so 7; 100 days of 12 are 3.29, so 3. Other
// positions, and a record without its payments, show no figure.
TEST_F(ProfessionaliTest, ACollaboratorSeesTheRoundedEffectivePayments) {
  struct Case {
    int tno;
    int giorni;
    const char *paghe;
    const char *testo;
  } cases[] = {
      {11, 200, "13", "(Nr. paghe effettive arrotondate: 7)"},
      {11, 100, "12", "(Nr. paghe effettive arrotondate: 3)"},
      {1, 200, "13", nullptr},
      {11, 200, "NULL", nullptr},
  };
  auto *label = m_frame->findChild<QLabel *>(QStringLiteral("lbNVolte"));
  ASSERT_NE(label, nullptr);
  for (const Case &c : cases) {
    Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET ITNOID = %1, IACOMDURATARAPP = %2, IACOMNUMPAGHE = %3 "
                        "WHERE IACOMID = 1000000")
             .arg(c.tno)
             .arg(c.giorni)
             .arg(QString::fromLatin1(c.paghe)));
    m_frame->OpenMain(QStringLiteral("IACOMID"), 1000000, true);
    EXPECT_EQ(!label->isHidden(), c.testo != nullptr) << c.tno << " " << c.paghe;
    if (c.testo)
      EXPECT_EQ(label->text(), QString::fromUtf8(c.testo));
  }
}

} // namespace

namespace {

TEST_F(DatiRetributiviTest, ACollaboratorSeesMonthsAndItemsOnlyWithoutHelp) {
  Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET ICALID = 6 WHERE IACOMID = 1000000"));
  TfrZunAstiDip p;
  p.OpenMain(QStringLiteral("IACOMID"), 1000000, true);
  EXPECT_TRUE(p.HelpCCNL()->isHidden());
  QStringList visible;
  TZqQueryCollection *ds = p.MainDataSet();
  for (int i = 0; i < ds->FieldCount(); ++i)
    if (ds->Fields(i)->Def().visible)
      visible << ds->Fields(i)->FieldName();
  EXPECT_EQ(visible.first(), QStringLiteral("SMESLDESC"));
  EXPECT_FALSE(visible.contains(QStringLiteral("IASTIORESERVIZIO")));
  EXPECT_EQ(visible.size(), 1 + p.Colonne());
  // The fee of the month (item 11001, read by the collaborators' payslip run) and
  // the items of groups 4 and 5 of the collaborators' family.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TCOMR_RIGHECOMP WHERE ICOSID = 11000 AND (ICOMRGRUPPO IN (4, "
                                 "5) OR ICOMRID = 11001)")),
            p.Colonne());
  EXPECT_EQ(ds->FieldByName(QStringLiteral("ICOMRID01"))->AsInteger(), 11001);
  EXPECT_EQ(ds->FieldByName(QStringLiteral("FASTRIMPORTO01"))->Def().displayLabel, QStringLiteral("Compenso"));
}

TEST_F(DatiRetributiviTest, AFlagCellFlipsWithoutTyping) {
  TfrZunAstiDip p;
  p.OpenMain(QStringLiteral("IACOMID"), 1000000, true);
  p.HelpCCNL()->setChecked(false);
  p.EnterColumn(QStringLiteral("LASTICATTEDRA"));
  TZqQueryCollection *ds = p.MainDataSet();
  const int before = ds->FieldByName(QStringLiteral("LASTICATTEDRA"))->AsInteger();
  p.ToggleFlag();
  EXPECT_EQ(ds->FieldByName(QStringLiteral("LASTICATTEDRA"))->AsInteger(), before == 1 ? 0 : 1);
  // Months are never added nor removed.
  p.MainSource()->Cancel();
  EXPECT_THROW(ds->Append(), EZqException);
  EXPECT_EQ(ds->RecordCount(), 12);
}

// "Ore" and "O.E.": typed as hours or hours and minutes, a text that is not
// hours refused with the value kept, and a "..." that opens the hours dialog
// on the cell; the amounts have no button.
TEST_F(DatiRetributiviTest, HoursCellsTakeTypedTimesAndTheDialogOfTheirButton) {
  Exec(QStringLiteral("DELETE FROM TASTI_ANASTIPENDI WHERE IACOMID = 1000000"));
  TfrZunAstiDip p;
  p.OpenMain(QStringLiteral("IACOMID"), 1000000, true);
  p.HelpCCNL()->setChecked(false);
  TZqDBGrid *g = p.Grid();
  TZqQueryCollection *ds = p.MainDataSet();
  ASSERT_TRUE(ds->Locate(QStringLiteral("MES_IMESID"), 3));
  const int row = ds->RecNo() - 1;
  QStyleOptionViewItem option;
  for (const char *name : {"IASTIORESERVIZIO", "IASTIOREECCEDENTI"}) {
    const QString field = QString::fromLatin1(name);
    const int col = g->ColumnOfField(field);
    ASSERT_GE(col, 0) << name;
    const QModelIndex idx = g->model()->index(row, col);
    QAbstractItemDelegate *d = g->itemDelegateForIndex(idx);
    std::unique_ptr<QWidget> editor(d->createEditor(g->viewport(), option, idx));
    auto *edit = editor->findChild<QLineEdit *>(QStringLiteral("editor"));
    auto *button = editor->findChild<QAbstractButton *>(QStringLiteral("pbEllissi"));
    ASSERT_NE(edit, nullptr) << name;
    ASSERT_NE(button, nullptr) << name;
    EXPECT_EQ(button->text(), QStringLiteral("..."));
    edit->setText(QStringLiteral("9:30"));
    d->setModelData(editor.get(), g->model(), idx);
    EXPECT_EQ(ds->FieldByName(field)->AsInteger(), 570) << name;
    {
      TZqMessageScript script;
      script.Answer(IDOK);
      edit->setText(QStringLiteral("9.30"));
      d->setModelData(editor.get(), g->model(), idx);
      EXPECT_EQ(script.Asked().size(), 1) << name;
      EXPECT_EQ(ds->FieldByName(field)->AsInteger(), 570) << name;
    }
    QString shown;
    OnModal([&shown](QWidget *w) {
      auto *dlg = qobject_cast<TfmZunInputOreMinuti *>(w);
      ASSERT_NE(dlg, nullptr);
      shown = dlg->Ore()->text();
      dlg->Ore()->setText(QStringLiteral("12:30"));
      dlg->OkButton()->click();
    });
    button->click();
    EXPECT_EQ(shown, QStringLiteral("09:30")) << name;
    EXPECT_EQ(ds->FieldByName(field)->AsInteger(), 750) << name;
  }
  const QModelIndex amount = g->model()->index(row, g->ColumnOfField(QStringLiteral("FASTRIMPORTO01")));
  std::unique_ptr<QWidget> amountEditor(g->itemDelegateForIndex(amount)->createEditor(g->viewport(), option, amount));
  EXPECT_EQ(amountEditor ? amountEditor->findChild<QAbstractButton *>(QStringLiteral("pbEllissi")) : nullptr, nullptr);
  p.MainSource()->Post();
  EXPECT_EQ(Count(QStringLiteral("SELECT IASTIORESERVIZIO FROM TASTI_ANASTIPENDI WHERE IACOMID = 1000000 AND "
                                 "IMESID = 3")),
            750);
  // A collaborator's page has no hours: its columns no longer carry the hours cells.
  Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET ICALID = 6 WHERE IACOMID = 1000000"));
  p.OpenMain(QStringLiteral("IACOMID"), 1000000, true);
  for (int c = 0; c < g->model()->columnCount(); ++c)
    EXPECT_EQ(g->itemDelegateForColumn(c), nullptr) << c;
}

// The user's own way into an amount cell, a click or a key on the grid, runs
// the help as the frame's own entry does: 18 of 18 hours of 24,000.00 a year.
TEST_F(DatiRetributiviTest, EnteringAnAmountCellOfTheGridFillsItFromTheAgreement) {
  Exec(QStringLiteral("INSERT INTO TCCNT_CCNLTABELLE (ICCNTID, SCCNTDESC, DSTART, DEND) VALUES "
                      "(1000000, 'Tabella 2025', '2025-01-01', NULL)"));
  Exec(QStringLiteral("INSERT INTO TCCNA_CCNLCOLONNE (ICCNAID, ICCNTID, ICOMRID, ICCNAANZIANITADA, ICCNAANZIANITAA) "
                      "VALUES (1000100, 1000000, 10001, 0, 99)"));
  Exec(QStringLiteral("INSERT INTO TCCNL_CCNLIMPORTI (ICCNLID, ICCNAID, IQARID, FCCNLIMPORTO) VALUES "
                      "(1000100, 1000100, 3, 24000)"));
  Exec(QStringLiteral("DELETE FROM TASTI_ANASTIPENDI WHERE IACOMID = 1000000"));
  TfrZunAstiDip p;
  p.show();
  p.OpenMain(QStringLiteral("IACOMID"), 1000000, true);
  TZqDBGrid *g = p.Grid();
  TZqQueryCollection *ds = p.MainDataSet();
  ASSERT_TRUE(ds->Locate(QStringLiteral("MES_IMESID"), 3));
  ds->Edit();
  ds->FieldByName(QStringLiteral("IASTIORESERVIZIO"))->SetAsInteger(18 * 60);
  g->setCurrentIndex(g->model()->index(ds->RecNo() - 1, g->ColumnOfField(QStringLiteral("FASTRIMPORTO01"))));
  EXPECT_EQ(ds->FieldByName(QStringLiteral("FASTRIMPORTO01"))->AsCurrency(), Currency::parse(QStringLiteral("2000")));
  ds->Cancel();
}

// The month column stays at the left edge while the item columns scroll, and
// follows the rows.
TEST_F(DatiRetributiviTest, TheMonthStaysInSightWhenTheItemsScroll) {
  TfrZunAstiDip p;
  p.resize(420, 220);
  p.show();
  p.OpenMain(QStringLiteral("IACOMID"), 1000000, true);
  QCoreApplication::processEvents();
  TZqDBGrid *g = p.Grid();
  ASSERT_EQ(g->ColumnOfField(QStringLiteral("SMESLDESC")), 0);
  EXPECT_EQ(g->FixedColumns(), 1);
  QTableView *fixed = g->FixedView();
  ASSERT_NE(fixed, nullptr);
  EXPECT_TRUE(fixed->isVisible());
  EXPECT_EQ(fixed->viewport()->width(), g->columnWidth(0));
  QScrollBar *h = g->horizontalScrollBar();
  ASSERT_GT(h->maximum(), 0);
  h->setValue(h->maximum());
  QCoreApplication::processEvents();
  const QPoint left(g->verticalHeader()->width() + g->frameWidth() + 4,
                    g->frameWidth() + g->horizontalHeader()->height() + 4);
  EXPECT_EQ(g->childAt(left), fixed->viewport());
  EXPECT_EQ(fixed->indexAt(fixed->viewport()->mapFrom(g, left)).data().toString(), QStringLiteral("Gennaio"));
  // A column entered from the right comes to stand just right of the month.
  const QModelIndex ore = g->model()->index(0, 1);
  g->scrollTo(ore);
  EXPECT_GE(g->visualRect(ore).left(), g->columnWidth(0));
  EXPECT_LT(g->visualRect(ore).left(), g->viewport()->width());
  // Down the months, the fixed column shows the same rows.
  QScrollBar *v = g->verticalScrollBar();
  ASSERT_GT(v->maximum(), 0);
  v->setValue(v->maximum());
  EXPECT_EQ(fixed->verticalScrollBar()->value(), v->value());
  EXPECT_EQ(fixed->rowAt(0), g->rowAt(0));
}

} // namespace

namespace {

TEST_F(FiscaliTest, ACashPaymentClearsTheBankDataAtOnce) {
  Set("IMPGID", 1);
  EXPECT_TRUE(ds->FieldByName(QStringLiteral("SACOMIBAN"))->IsNull());
  EXPECT_TRUE(ds->FieldByName(QStringLiteral("ISPRID"))->IsNull());
  m_frame->MainSource()->Post();
  EXPECT_TRUE(Db("SACOMIBAN").isEmpty());
}

// "&Inserisci" with the IBAN of a bank the school never used: bank and branch
// are added and the page takes every part from the IBAN; the post composes
// the same IBAN without a question.
TEST_F(FiscaliTest, AnIbanOfAnUnknownBankAddsBankAndBranchAndFillsThePage) {
  const int banche = Scalar(QStringLiteral("SELECT COUNT(*) FROM TBAN_BANCHE")).toInt();
  TZqMessageScript script;
  script.Answer(IDOK);
  ASSERT_TRUE(zunAnaFisc::InserisciIBAN(*m_frame, QStringLiteral("it60x0542811101000000123456"), false));
  ASSERT_EQ(script.Asked().size(), 1);
  EXPECT_TRUE(script.Asked().first().contains(QStringLiteral("E' stata aggiunta una nuova Banca con l'ABI: 05428.")));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TBAN_BANCHE")).toInt(), banche + 1);
  const int spr = ds->FieldByName(QStringLiteral("ISPRID"))->AsInteger();
  EXPECT_EQ(Scalar(QStringLiteral("SELECT BAN.SBANABI || SPR.SSPRCAB FROM TSPR_SPORTELLICAB SPR JOIN TBAN_BANCHE BAN "
                                  "ON BAN.IBANID = SPR.IBANID WHERE SPR.ISPRID = %1")
                       .arg(spr))
                .toString(),
            QStringLiteral("0542811101"));
  auto *banca = m_frame->findChild<QLineEdit *>(QStringLiteral("edBanca"));
  ASSERT_NE(banca, nullptr);
  EXPECT_EQ(banca->text(), QStringLiteral("05428 11101 - BANCA ABI 05428 - Agenzia 11101"));
  m_frame->MainSource()->Post();
  EXPECT_EQ(script.Asked().size(), 1);
  EXPECT_EQ(Db("SACOMSTATO || SACOMCININT || SACOMCIN || '|' || SACOMNUMCC || '|' || SACOMIBAN"),
            QStringLiteral("IT60X|000000123456|IT60X0542811101000000123456"));
}

TEST_F(FiscaliTest, AWrongIbanChangesNothingAForeignOneIsKeptAsTyped) {
  const int banche = Scalar(QStringLiteral("SELECT COUNT(*) FROM TBAN_BANCHE")).toInt();
  // Two digits swapped.
  EXPECT_FALSE(zunAnaFisc::InserisciIBAN(*m_frame, QStringLiteral("IT60X0542811101000000124356"), false));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TBAN_BANCHE")).toInt(), banche);
  EXPECT_EQ(ds->FieldByName(QStringLiteral("SACOMIBAN"))->AsString(), QStringLiteral("IT33A0899702400000000107919"));
  ASSERT_TRUE(zunAnaFisc::InserisciIBAN(*m_frame, QStringLiteral("DE89370400440532013000"), true));
  m_frame->MainSource()->Post();
  EXPECT_EQ(Db("LACOMBANESTERA || '|' || COALESCE(SACOMNUMCC, '-') || COALESCE(ISPRID, '-') || '|' || SACOMIBAN"),
            QStringLiteral("1|--|DE89370400440532013000"));
}

// The average rate of 40,000.00 and 30,000.00 taxed in 2025: IRPEF of the mean
// 35,000.00 is 28,000 x 23 % + 7,000 x 35 % = 6,440 + 2,450 = 8,890, that is
// 25.40 % of it.
TEST_F(FiscaliTest, TheAverageRateOfTheTwoPreviousYears) {
  Set("FACOMIMPPREC", 40000);
  Set("FACOMIMPPREC2", 30000);
  ds->Post();
  zunAnaFisc::CalcolaAliquotaMedia(*m_frame);
  EXPECT_NE(ds->State(), TZqDataSetState::Browse);
  EXPECT_NEAR(ds->FieldByName(QStringLiteral("FACOMALIQUOTAMED"))->AsFloat(), 25.40, 1e-9);
  EXPECT_EQ(ds->FieldByName(QStringLiteral("FACOMIMPPREC"))->AsCurrency(), Currency::fromInt(40000));
}

// The 2025 collaborators' rates of the Gestione Separata: 33.72 % without other
// coverage, 24 % with it.
TEST_F(FiscaliTest, TheInpsCoverageGivesTheCollaboratorsRate) {
  struct Case {
    int codice;
    double rate;
  } cases[] = {{0, 33.72}, {3, 24}};
  for (const Case &c : cases) {
    zunAnaFisc::ImpostaCoperturaINPS(*m_frame, c.codice);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("IACOMCOPASS"))->AsInteger(), c.codice);
    EXPECT_NEAR(ds->FieldByName(QStringLiteral("FACOMINPS"))->AsFloat(), c.rate, 1e-9) << c.codice;
  }
  // Set back to 0, the rate drops its coverage code.
  Set("FACOMINPS", 0);
  EXPECT_TRUE(ds->FieldByName(QStringLiteral("IACOMCOPASS"))->IsNull());
}

TEST_F(FiscaliTest, AShortAccountIsPaddedWhenLeftAndOnlyLettersAndDigitsAreTaken) {
  auto *conto = qobject_cast<QLineEdit *>(m_frame->Control(QStringLiteral("SACOMNUMCC")));
  ASSERT_NE(conto, nullptr);
  int pos = 0;
  QString typed = QStringLiteral("12-3");
  EXPECT_EQ(conto->validator()->validate(typed, pos), QValidator::Invalid);
  static_cast<TZqDBEdit *>(conto)->TypeText(QStringLiteral("123"));
  emit conto->editingFinished();
  EXPECT_EQ(ds->FieldByName(QStringLiteral("SACOMNUMCC"))->AsString(), QStringLiteral("000000000123"));
}

// "Banca": with payment mode 5 the postal bank is taken without asking and
// only its branches are offered; leaving the bank search chooses nothing.
TEST_F(FiscaliTest, TheBranchIsChosenThroughTheSearches) {
  auto scegliPrimo = [] {
    QTimer::singleShot(0, [] {
      auto *w = qobject_cast<TfmZqSearch *>(QApplication::activeModalWidget());
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(w->windowTitle(), QStringLiteral("Sportello"));
      w->SelectRow(0);
      emit w->Grid()->doubleClicked(w->Grid()->model()->index(0, 1));
    });
  };
  Set("IMPGID", 5);
  scegliPrimo();
  ASSERT_TRUE(zunAnaFisc::ScegliSportello(*m_frame, m_frame.get()));
  EXPECT_EQ(ds->FieldByName(QStringLiteral("ISPRID"))->AsInteger(), 1000003);
  auto *banca = m_frame->findChild<QLineEdit *>(QStringLiteral("edBanca"));
  ASSERT_NE(banca, nullptr);
  EXPECT_EQ(banca->text(), QStringLiteral("07601 02400 - Poste Italiane - Bologna Centrale"));
  Set("IMPGID", 3);
  QTimer::singleShot(0, [] {
    auto *w = qobject_cast<TfmZqSearch *>(QApplication::activeModalWidget());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Banche"));
    w->reject();
  });
  EXPECT_FALSE(zunAnaFisc::ScegliSportello(*m_frame, m_frame.get()));
  EXPECT_EQ(ds->FieldByName(QStringLiteral("ISPRID"))->AsInteger(), 1000003);
}

TEST_F(FiscaliTest, TheTaxableAmountsAreNamedByTheirYears) {
  QStringList labels;
  for (QLabel *l : m_frame->findChildren<QLabel *>())
    if (l->buddy() == m_frame->Control(QStringLiteral("FACOMIMPPREC")) ||
        l->buddy() == m_frame->Control(QStringLiteral("FACOMIMPPREC2")))
      labels << l->text();
  labels.sort();
  EXPECT_EQ(labels, (QStringList{QStringLiteral("Imponibile 2023"), QStringLiteral("Imponibile 2024")}));
}

TEST_F(FiscaliTest, AMissingLookupFileIsNamed) {
  try {
    zunAnaFisc::ScegliDaFile(QStringLiteral("TNONCE_TABELLA.CDS"));
    FAIL() << "no warning";
  } catch (const EMevWarning &e) {
    EXPECT_TRUE(e.message().contains(QStringLiteral("TNONCE_TABELLA.CDS"))) << e.what();
  }
}

TEST_F(FiscaliTest, ExEnpalsOnlyForTheSelfEmployedWithoutInps) {
  struct Case {
    int tno;
    double inps;
    const char *error;
  } cases[] = {
      {14, 0, nullptr},
      {1, 0, "Solo lavoratori autonomi possono essere soggetti ad ex ENPALS"},
      {15, 10, "Non è possibile essere soggetti ad ex ENPALS ed INPS contemporaneamente"},
  };
  for (const Case &c : cases) {
    if (ds->State() == TZqDataSetState::Browse)
      ds->Edit();
    Set("IACOMSOGGENPALS", 1);
    Set("ITNOID", c.tno);
    Set("FACOMINPS", c.inps);
    QString error;
    try {
      m_frame->MainSource()->Post();
    } catch (const EZqException &e) {
      error = e.message();
    }
    EXPECT_EQ(error, c.error ? QString::fromUtf8(c.error) : QString()) << c.tno;
  }
}

// The additional 0.51 % of July 2017 belongs only to a co.co.co. collaborator
// (position 11) at 32.72 %; in a year without it the box is not checked.
TEST_F(FiscaliTest, TheAdditionalInpsRateOnlyForACollaboratorAt3272) {
  auto anno2017 = TZunCalcolaAnno::Create(2017);
  const QString error = QStringLiteral("Aliquota INPS aggiuntiva solo se collaboratore con aliquota al 32,72%");
  struct Case {
    int agg;
    int tno;
    double inps;
    bool refused;
  } cases[] = {
      {1, 11, 32.72, false}, {1, 11, 33.72, true}, {1, 1, 32.72, true}, {1, 14, 0, true}, {0, 1, 33.72, false},
  };
  for (const Case &c : cases) {
    Set("IACOMSOGGENPALS", 0);
    Set("LACOMINPSAGG", c.agg);
    Set("ITNOID", c.tno);
    Set("FACOMINPS", c.inps);
    QString got;
    try {
      zunPagine::CheckINPSAggiuntiva(*ds, anno2017.get());
    } catch (const EMevWarning &e) {
      got = e.message();
    }
    EXPECT_EQ(got, c.refused ? error : QString()) << c.tno << " " << c.inps;
    // This year has no additional rate: the same values pass.
    EXPECT_NO_THROW(zunPagine::CheckINPSAggiuntiva(*ds, CalcolaAnnoCorrente));
  }
  // Posting the page under the 2017 rules refuses a ticked box for position 1.
  TZunCalcolaAnno *corrente = CalcolaAnnoCorrente;
  CalcolaAnnoCorrente = anno2017.get();
  Set("LACOMINPSAGG", 1);
  Set("ITNOID", 1);
  Set("FACOMINPS", 32.72);
  QString got;
  try {
    m_frame->MainSource()->Post();
  } catch (const EZqException &e) {
    got = e.message();
  }
  CalcolaAnnoCorrente = corrente;
  EXPECT_EQ(got, error);
}

} // namespace

namespace {

TEST_F(DatiRetributiviTest, PageDownInAFieldSavesItAndMovesToTheNextPerson) {
  TfmZunAComGrid w;
  w.show();
  w.Lista()->MainDataSet()->First();
  const int first = w.Lista()->CurrentId();
  ASSERT_TRUE(w.ShowPagina(QStringLiteral("&Professionali")));
  auto *page = static_cast<TfrZunScheda *>(w.Pagina(QStringLiteral("&Professionali")));
  auto *edit = qobject_cast<TZqDBEdit *>(page->Control(QStringLiteral("IACOMDENFERIE")));
  ASSERT_NE(edit, nullptr);
  edit->TypeText(QStringLiteral("28"));
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_PageDown, Qt::NoModifier);
  QApplication::sendEvent(edit, &release);
  EXPECT_NE(w.Lista()->CurrentId(), first);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT IACOMDENFERIE FROM TACOM_COMPENSI WHERE IACOMID = %1").arg(first)).toInt(),
            28);
  QKeyEvent back(QEvent::KeyRelease, Qt::Key_PageUp, Qt::NoModifier);
  QApplication::sendEvent(edit, &back);
  EXPECT_EQ(w.Lista()->CurrentId(), first);
}

} // namespace

namespace {

// The family unit that removes the allowance typed in the salary data has the
// salary page read again, so that it never writes the removed amount back.
TEST_F(DatiRetributiviTest, TheSalaryPageIsReadAgainWhenTheFamilyUnitRemovesTheTypedAllowance) {
  Exec(QStringLiteral("DELETE FROM TAAF_ANAASSNUCFAM WHERE IACOMID = 1000000"));
  Exec(QStringLiteral("DELETE FROM TASTI_ANASTIPENDI WHERE IACOMID = 1000000"));
  Exec(QStringLiteral("INSERT INTO TASTI_ANASTIPENDI (IASTIID, IACOMID, IMESID, IASTIORESERVIZIO) VALUES (3400010, "
                      "1000000, 1, 600)"));
  Exec(QStringLiteral("INSERT INTO TASTR_ANASTIPRIGHE (IASTRID, IASTIID, ICOMRID, FASTRIMPORTO) VALUES (3400020, "
                      "3400010, 10006, 137.5)"));
  DipendenteCorrente = 1000000;
  TfmZunAComGrid w;
  w.show();
  ASSERT_TRUE(w.ShowPagina(QStringLiteral("&Stipendiali")));
  TZqQueryCollection *stip = w.Stipendiali()->MainDataSet();
  auto ore = [stip] {
    stip->Locate(QStringLiteral("MES_IMESID"), 1);
    return stip->FieldByName(QStringLiteral("IASTIORESERVIZIO"))->AsInteger();
  };
  ASSERT_EQ(ore(), 600);
  // Changed elsewhere meanwhile: the page shows it only once read again.
  Exec(QStringLiteral("UPDATE TASTI_ANASTIPENDI SET IASTIORESERVIZIO = 540 WHERE IASTIID = 3400010"));
  ASSERT_TRUE(w.ShowPagina(QStringLiteral("&Nucleo familiare")));
  auto *nuc = qobject_cast<TfrZunScheda *>(w.Pagina(QStringLiteral("&Nucleo familiare")));
  ASSERT_NE(nuc, nullptr);
  nuc->MainSource()->Edit();
  nuc->MainDataSet()->FieldByName(QStringLiteral("LAAFUSEASSNUC"))->SetAsInteger(1);
  nuc->MainSource()->Post();
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TASTR_ANASTIPRIGHE WHERE IASTRID = 3400020")), 0);
  EXPECT_EQ(ore(), 540);
}

// What "&Inserisci" and the "..." buttons fill cannot be typed: a foreign
// bank's flag and an IBAN typed in the page would skip the IBAN's check.
TEST_F(FiscaliTest, TheFieldsFilledByTheirButtonsAreNotTyped) {
  m_frame->MainSource()->Cancel();
  for (const char *field : {"SACOMIBAN", "IACOMTABIRPEFREG", "IACOMCOPASS"}) {
    auto *edit = qobject_cast<QLineEdit *>(m_frame->Control(QString::fromLatin1(field)));
    ASSERT_NE(edit, nullptr) << field;
    EXPECT_TRUE(edit->isReadOnly()) << field;
  }
  auto *estera = qobject_cast<TZqDBCheckBox *>(m_frame->Control(QStringLiteral("LACOMBANESTERA")));
  ASSERT_NE(estera, nullptr);
  estera->click();
  EXPECT_EQ(ds->FieldByName(QStringLiteral("LACOMBANESTERA"))->AsInteger(), 0);
  EXPECT_EQ(ds->State(), TZqDataSetState::Browse);
  // The coverage code sits beside the INPS rate, the ex-ENPALS category shows
  // only its description.
  EXPECT_EQ(m_frame->Control(QStringLiteral("IACOMCOPASS"))->parentWidget(),
            m_frame->Control(QStringLiteral("FACOMINPS"))->parentWidget());
  EXPECT_TRUE(m_frame->Control(QStringLiteral("IACOMSOGGENPALS"))->isHidden());
}

// A branch without its bank codes cannot give an IBAN: the row is not written
// and stays in edit for another branch.
TEST_F(FiscaliTest, ABranchWithoutCodesWritesNothing) {
  Exec(QStringLiteral("INSERT INTO TBAN_BANCHE (IBANID, SBANDESCS) VALUES (3400000, 'BANCA SENZA CODICI')"));
  Exec(QStringLiteral("INSERT INTO TSPR_SPORTELLICAB (ISPRID, IBANID, SSPRDESCS) VALUES (3400001, 3400000, 'SEDE')"));
  const QString prima = Db("SACOMIBAN || '|' || ISPRID");
  for (int spr : {3400001, 3499999}) {
    Set("ISPRID", spr);
    TZqMessageScript script;
    try {
      m_frame->MainSource()->Post();
      ADD_FAILURE() << spr;
    } catch (const EZqException &e) {
      EXPECT_TRUE(e.message().startsWith(QStringLiteral("Lo sportello scelto non ha i codici ABI e CAB"))) << spr;
    }
    EXPECT_TRUE(script.Asked().isEmpty());
    EXPECT_NE(ds->State(), TZqDataSetState::Browse);
    EXPECT_EQ(Db("SACOMIBAN || '|' || ISPRID"), prima);
  }
}

} // namespace

} // namespace dati_retributivi_test
