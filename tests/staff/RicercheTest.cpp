// The look-ups of the payroll record pages on the demo school's first record:
// the deduction brackets and the rent type chosen in their search windows,
// the professional page's tables, and a teaching subject added from its search
// window through the table window.
#include "AppTest.h"
#include "ZqClassRegistry.h"
#include "ZqCurrency.h"
#include "ZqDBGrid.h"
#include "ZqDBLookupEdit.h"
#include "ZqDataSet.h"
#include "ZqDataSource.h"
#include "ZqMessages.h"
#include "ZqQueryCollection.h"
#include "ZqSearch.h"
#include "ZqTransaction.h"
#include "ZunRDBES.h"
#include "ZunTest.h"
#include "zunFTabella.h"
#include "zunRDipa.h"
#include "zunRMans.h"
#include "zunRMati.h"
#include "zunRScheda.h"
#include "zunRUff.h"

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace paveno::test;

namespace {

struct Colonna {
  const char *caption;
  int width;
};

class RicercheTest : public AppDemoYearTest {
protected:
  void SetUp() override {
    AppDemoYearTest::SetUp();
    if (HasFatalFailure())
      return;
    // The program registers the code tables as it starts.
    for (const auto &[name, reg] :
         {std::pair{"TfrZunMati", &TfrZunMati::Register}, std::pair{"TfrZunMans", &TfrZunMans::Register},
          std::pair{"TfrZunDipa", &TfrZunDipa::Register}, std::pair{"TfrZunUff", &TfrZunUff::Register}})
      if (!zqIsClassRegistered(QString::fromLatin1(name)))
        reg();
  }
  void TearDown() override {
    m_frame.reset();
    AppDemoYearTest::TearDown();
  }
  void Apri(TfrZunScheda *f) {
    m_frame.reset(f);
    m_frame->OpenMain(QStringLiteral("IACOMID"), 1000000, true);
    ds = m_frame->MainDataSet();
  }
  TZqDBLookupEdit *Lookup(const char *field) const { return m_frame->Ricerca(QString::fromLatin1(field)); }
  QVariant Value(const char *field) const { return ds->FieldByName(QString::fromLatin1(field))->Value(); }
  // The columns the window shows, in order, with their widths.
  static QStringList Colonne(TfmZqSearch *s) {
    QStringList out;
    for (int i = 1; i < 12; ++i) {
      const TfmZqSearch::Column c = s->ColumnDef(i);
      if (c.set && c.visible)
        out << QStringLiteral("%1:%2").arg(c.caption).arg(c.width);
    }
    return out;
  }
  static QStringList Attese(std::initializer_list<Colonna> cols) {
    QStringList out;
    for (const Colonna &c : cols)
      out << QStringLiteral("%1:%2").arg(QString::fromUtf8(c.caption)).arg(c.width);
    return out;
  }
  // Runs the search of the look-up: the window narrowed by `typed` (on its
  // first column), the first row left chosen; what the window showed.
  struct Vista {
    QStringList colonne;
    int larghezza = 0;
    int righe = 0;
  };
  static Vista Scegli(TZqDBLookupEdit *lk, const QString &typed, bool *chosen = nullptr) {
    Vista v;
    OnModal([&](QWidget *w) {
      auto *s = qobject_cast<TfmZqSearch *>(w);
      if (!s) {
        static_cast<QDialog *>(w)->reject();
        return;
      }
      v.colonne = Colonne(s);
      v.larghezza = s->width();
      s->Search(typed);
      v.righe = s->Rows()->RecordCount();
      s->SelectRow(0);
      s->OkButton()->click();
    });
    const bool ok = lk->Search();
    if (chosen)
      *chosen = ok;
    return v;
  }
  std::unique_ptr<TfrZunScheda> m_frame;
  TZqQueryCollection *ds = nullptr;
};

TEST_F(RicercheTest, DeductionBracketsAreChosenInTheirWindows) {
  Exec(QStringLiteral("INSERT INTO TADET_ANADETRAZ (IADETID, IACOMID, LADETLAVDIP) VALUES (3300000, 1000000, 0)"));
  Apri(zunPagine::CreaDetrazioni());
  // The years of the income-based credits do without the old table pickers.
  for (const char *name : {"xdlTdla", "Label1", "xdlTdco", "Label2", "xdlTdfa", "Label3"}) {
    QWidget *w = m_frame->findChild<QWidget *>(QString::fromLatin1(name));
    ASSERT_NE(w, nullptr) << name;
    EXPECT_TRUE(w->isHidden()) << name;
  }
  const QStringList scaglioni = Attese({{"Codice", 42}, {"Reddito da", 68}, {"Reddito a", 68}, {"Importo", 60}});
  const QStringList figli = Attese({{"Codice", 42},
                                    {"Reddito da", 68},
                                    {"Reddito a", 68},
                                    {"n.Figli", 36},
                                    {"I Figlio", 60},
                                    {"Figli succ.", 60},
                                    {"Aum. < 3 anni", 72},
                                    {"Altri", 60},
                                    {"Handicap", 60}});
  struct Case {
    const char *field;
    const char *typed; // code typed in the window
    QStringList colonne;
    int righe; // rows of the year the code matches
    int key;
  } cases[] = {
      // 2025: employment brackets 1-3 and the additional credit -1.
      {"ITDLAID", "2", scaglioni, 1, 5602},
      {"ITDCOID", "3", scaglioni, 1, 5603},
      {"ITDFAID", "1", figli, 1, 5601},
  };
  m_frame->MainSource()->Edit();
  for (const Case &c : cases) {
    SCOPED_TRACE(c.field);
    TZqDBLookupEdit *lk = Lookup(c.field);
    ASSERT_NE(lk, nullptr);
    bool chosen = false;
    const Vista v = Scegli(lk, QString::fromLatin1(c.typed), &chosen);
    EXPECT_TRUE(chosen);
    EXPECT_EQ(v.colonne, c.colonne);
    EXPECT_EQ(v.larghezza, 580);
    EXPECT_EQ(v.righe, c.righe);
    EXPECT_EQ(Value(c.field).toInt(), c.key);
    EXPECT_EQ(lk->Edit()->text(), QString::fromLatin1(c.typed));
  }
  // The employment bracket ticked its box; the choices are written with the row.
  EXPECT_EQ(Value("LADETLAVDIP").toInt(), 1);
  m_frame->MainSource()->Post();
  EXPECT_EQ(Scalar(QStringLiteral("SELECT ITDLAID || '/' || ITDCOID || '/' || ITDFAID FROM TADET_ANADETRAZ WHERE "
                                  "IADETID = 3300000"))
                .toString(),
            QStringLiteral("5602/5603/5601"));
  // A cancelled window changes nothing.
  m_frame->MainSource()->Edit();
  OnModal([](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
  EXPECT_FALSE(Lookup("ITDCOID")->Search());
  EXPECT_EQ(Value("ITDCOID").toInt(), 5603);
  EXPECT_EQ(ds->State(), TZqDataSetState::Edit);
  m_frame->MainSource()->Cancel();
}

TEST_F(RicercheTest, RentTypeIsChosenOnlyInItsWindow) {
  Exec(QStringLiteral("INSERT INTO TADET_ANADETRAZ (IADETID, IACOMID, LADETLAVDIP) VALUES (3300001, 1000000, 1)"));
  // The rent and large-family boxes stay closed until the year's rules open
  // them: 2025 has both credits.
  TfrZunScheda *page = zunPagine::CreaDetrazioni();
  auto *canone = page->findChild<QGroupBox *>(QStringLiteral("gbCanone"));
  auto *famNum = page->findChild<QWidget *>(QStringLiteral("paFamNum"));
  ASSERT_TRUE(canone && famNum);
  EXPECT_FALSE(canone->isEnabled());
  EXPECT_FALSE(famNum->isEnabled());
  Apri(page);
  EXPECT_TRUE(canone->isEnabled());
  EXPECT_TRUE(famNum->isEnabled());
  TZqDBLookupEdit *lk = Lookup("IADETTIPCANONE");
  ASSERT_NE(lk, nullptr);
  EXPECT_TRUE(canone->isAncestorOf(lk));
  EXPECT_TRUE(famNum->isAncestorOf(m_frame->Control(QStringLiteral("FADETPERCFAMNUM"))));
  m_frame->MainSource()->Edit();
  // A letter opens the window instead of typing; the type is shown by its name.
  QStringList colonne;
  int larghezza = 0;
  OnModal([&](QWidget *w) {
    auto *s = qobject_cast<TfmZqSearch *>(w);
    ASSERT_NE(s, nullptr);
    colonne = Colonne(s);
    larghezza = s->width();
    s->Search(QStringLiteral("Locazione a c"));
    EXPECT_EQ(s->Rows()->RecordCount(), 1);
    s->SelectRow(0);
    s->OkButton()->click();
  });
  lk->Edit()->setFocus();
  QKeyEvent letter(QEvent::KeyPress, Qt::Key_L, Qt::NoModifier, QStringLiteral("l"));
  QApplication::sendEvent(lk->Edit(), &letter);
  EXPECT_EQ(colonne, Attese({{"Tipologia", 400}}));
  EXPECT_EQ(larghezza, 400);
  EXPECT_EQ(Value("IADETTIPCANONE").toInt(), 2);
  EXPECT_EQ(lk->Edit()->text(), QStringLiteral("Locazione a canone convenzionale (art. 16 c. 1 TUIR)"));
  m_frame->MainSource()->Post();
  EXPECT_EQ(Scalar(QStringLiteral("SELECT IADETTIPCANONE FROM TADET_ANADETRAZ WHERE IADETID = 3300001")).toInt(), 2);
  // Cancelling the window keeps the type; backspace and "." empty it.
  m_frame->MainSource()->Edit();
  OnModal([](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
  QKeyEvent digit(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
  QApplication::sendEvent(lk->Edit(), &digit);
  EXPECT_EQ(Value("IADETTIPCANONE").toInt(), 2);
  for (const auto &[key, text] :
       {std::pair{Qt::Key_Backspace, QString()}, std::pair{Qt::Key_Period, QStringLiteral(".")}}) {
    ds->FieldByName(QStringLiteral("IADETTIPCANONE"))->SetAsInteger(1);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(lk->Edit(), &press);
    EXPECT_TRUE(ds->FieldByName(QStringLiteral("IADETTIPCANONE"))->IsNull()) << key;
    EXPECT_TRUE(lk->Edit()->text().isEmpty()) << key;
  }
  m_frame->MainSource()->Cancel();
}

TEST_F(RicercheTest, TheBonusYearAndConditionAreChosenInTheirWindows) {
  Exec(QStringLiteral("INSERT INTO TADET_ANADETRAZ (IADETID, IACOMID, LADETLAVDIP) VALUES (3300002, 1000000, 1)"));
  Apri(zunPagine::CreaBonus());
  m_frame->MainSource()->Edit();
  const Vista anno = Scegli(Lookup("IADETBFANNO"), QStringLiteral("2008"));
  EXPECT_EQ(anno.colonne, Attese({{"Anno", 100}}));
  EXPECT_EQ(anno.righe, 1);
  EXPECT_EQ(Value("IADETBFANNO").toInt(), 2008);
  // A letter opens the condition's window; the condition chosen gives its
  // amount (d: four members, 500).
  TZqDBLookupEdit *cond = Lookup("IADETBFCOND");
  QStringList colonne;
  OnModal([&](QWidget *w) {
    auto *s = qobject_cast<TfmZqSearch *>(w);
    ASSERT_NE(s, nullptr);
    colonne = Colonne(s);
    s->Search(QStringLiteral("d)"));
    EXPECT_EQ(s->Rows()->RecordCount(), 1);
    s->SelectRow(0);
    s->OkButton()->click();
  });
  cond->Edit()->setFocus();
  QKeyEvent letter(QEvent::KeyPress, Qt::Key_D, Qt::NoModifier, QStringLiteral("d"));
  QApplication::sendEvent(cond->Edit(), &letter);
  EXPECT_EQ(colonne, Attese({{"Condizione", 400}, {"Importo", 50}}));
  EXPECT_EQ(Value("IADETBFCOND").toInt(), 4);
  EXPECT_EQ(cond->Edit()->text(), QStringLiteral("d) Nucleo di quattro componenti, reddito fino a 20.000"));
  EXPECT_EQ(ds->FieldByName(QStringLiteral("FADETBFIMPORTO"))->AsCurrency(), Currency::fromInt(500));
  // The month of payment by its code or its name.
  const Vista mese = Scegli(Lookup("IADETBFMESE"), QStringLiteral("12"));
  EXPECT_EQ(mese.colonne, Attese({{"Codice", 100}, {"Descrizione", 0}}));
  EXPECT_EQ(Value("IADETBFMESE").toInt(), 12);
  // Backspace empties the condition, and the amount with it.
  QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QString());
  QApplication::sendEvent(cond->Edit(), &back);
  EXPECT_TRUE(ds->FieldByName(QStringLiteral("IADETBFCOND"))->IsNull());
  EXPECT_TRUE(ds->FieldByName(QStringLiteral("FADETBFIMPORTO"))->AsCurrency().isZero());
  m_frame->MainSource()->Cancel();
}

// The fund of a membership is shown and chosen by its name.
TEST_F(RicercheTest, ThePensionFundIsChosenByItsName) {
  Exec(QStringLiteral("INSERT INTO TFPC_FONDIPENSIONE (IFPCID, SFPCDESC) VALUES (2, 'Perseo Sirio')"));
  Apri(zunPagine::CreaFondoPensione());
  auto *fondo = m_frame->findChild<TZqDBLookupEdit *>(QStringLiteral("xdlFondoPensione"));
  ASSERT_NE(fondo, nullptr);
  m_frame->MainSource()->Insert();
  EXPECT_EQ(fondo->Edit()->text(), QStringLiteral("Espero"));
  const Vista v = Scegli(fondo, QStringLiteral("Perseo"));
  EXPECT_EQ(v.colonne, Attese({{"Fondo pensione", 400}}));
  EXPECT_EQ(v.righe, 1);
  EXPECT_EQ(Value("IFPCID").toInt(), 2);
  EXPECT_EQ(fondo->Edit()->text(), QStringLiteral("Perseo Sirio"));
  // The page's grid names the fund too, never its id; a caption is never cut.
  TZqDBGrid *grid = m_frame->GridControl();
  ASSERT_NE(grid, nullptr);
  const int column = grid->ColumnOfField(QStringLiteral("IFPCID"));
  ASSERT_GE(column, 0);
  ASSERT_EQ(grid->model()->rowCount(), 1); // one membership, the one being entered
  EXPECT_EQ(grid->CellText(0, column), QStringLiteral("Perseo Sirio"));
  for (int c = 0; c < grid->model()->columnCount(); ++c)
    if (!grid->isColumnHidden(c))
      EXPECT_GE(grid->columnWidth(c), grid->horizontalHeader()->sectionSizeHint(c))
          << grid->model()->headerData(c, Qt::Horizontal).toString().toStdString();
  m_frame->MainSource()->Cancel();
}

// The region, the payment mode and the IRPEF treatment of the fiscal page are
// chosen in their windows; the treatment offers only brackets, maximum rate
// and separate taxation.
TEST_F(RicercheTest, FiscalTablesAreChosenInTheirWindows) {
  Apri(zunPagine::CreaFiscali());
  m_frame->MainSource()->Edit();
  const QStringList brevi = Attese({{"Codice", 100}, {"Descrizione", 0}});
  const Vista regione = Scegli(Lookup("IREPAID"), QStringLiteral("21"));
  EXPECT_EQ(regione.colonne, brevi);
  EXPECT_EQ(regione.righe, 1);
  EXPECT_EQ(Value("IREPAID").toInt(), 21);
  EXPECT_EQ(Lookup("IREPAID")->Description(), QStringLiteral("Veneto"));

  QString titolo;
  const Vista modo = Scegli(Lookup("IMPGID"), QStringLiteral("BPO"));
  EXPECT_EQ(modo.colonne, Attese({{"Codice", 80}, {"Descrizione", 350}}));
  EXPECT_EQ(modo.larghezza, 500);
  EXPECT_EQ(Value("IMPGID").toInt(), 5);
  EXPECT_EQ(Lookup("IMPGID")->Description(), QStringLiteral("Bonifico su conto corrente postale"));
  OnModal([&](QWidget *w) {
    titolo = w->windowTitle();
    static_cast<QDialog *>(w)->reject();
  });
  Lookup("IMPGID")->Search();
  EXPECT_EQ(titolo, QString::fromUtf8("Modalità di pagamento"));

  const Vista tutti = Scegli(Lookup("IACOMRIRPID"), QString());
  EXPECT_EQ(tutti.colonne, brevi);
  EXPECT_EQ(tutti.righe, 3);
  int conguaglio = -1;
  OnModal([&](QWidget *w) {
    auto *s = static_cast<TfmZqSearch *>(w);
    s->Search(QStringLiteral("2"));
    conguaglio = s->Rows()->RecordCount();
    s->reject();
  });
  Lookup("IACOMRIRPID")->Search();
  EXPECT_EQ(conguaglio, 0);
  Scegli(Lookup("IACOMRIRPID"), QStringLiteral("4"));
  EXPECT_EQ(Value("IACOMRIRPID").toInt(), 4);
  EXPECT_EQ(Lookup("IACOMRIRPID")->Description(), QStringLiteral("IRPEF a tassazione separata"));
  m_frame->MainSource()->Cancel();
}

TEST_F(RicercheTest, ProfessionalTablesAreChosenInTheirWindows) {
  // Activity codes of two years: only the record's year is offered.
  Exec(QStringLiteral("INSERT INTO TCOAT_CODATTIVITA (ICOATID, SCOATCODICE, SCOATLDESC, IANFID) VALUES (3400000, "
                      "'A1', 'Anno prima', 55)"));
  Exec(QStringLiteral("INSERT INTO TCOAT_CODATTIVITA (ICOATID, SCOATCODICE, SCOATLDESC, IANFID) VALUES (3400001, "
                      "'A1', 'Ricerca', 56)"));
  Apri(zunPagine::CreaProfessionali());
  const QStringList estese = Attese({{"Codice", 100}, {"Descrizione", 0}, {"Descrizione estesa", 400}});
  const QStringList brevi = Attese({{"Codice", 100}, {"Descrizione", 0}});
  struct Case {
    const char *field, *typed;
    QStringList colonne;
    int righe, key;
    const char *codice, *descrizione;
  } cases[] = {
      {"ICALID", "2", estese, 1, 2, "2", "Personale ATA"},
      {"ICOATID", "A", brevi, 1, 3400001, "A1", "Ricerca"},
  };
  m_frame->MainSource()->Edit();
  for (const Case &c : cases) {
    SCOPED_TRACE(c.field);
    TZqDBLookupEdit *lk = Lookup(c.field);
    ASSERT_NE(lk, nullptr);
    const Vista v = Scegli(lk, QString::fromLatin1(c.typed));
    EXPECT_EQ(v.colonne, c.colonne);
    EXPECT_EQ(v.righe, c.righe);
    EXPECT_EQ(Value(c.field).toInt(), c.key);
    EXPECT_EQ(lk->Edit()->text(), QString::fromLatin1(c.codice));
    EXPECT_EQ(lk->Description(), QString::fromUtf8(c.descrizione));
  }
  // The long description is shown, never searched.
  for (const char *field : {"ICALID", "ITNOID", "IQARID", "ISTABID"}) {
    TfmZqSearch::Column estesa;
    OnModal([&](QWidget *w) {
      estesa = static_cast<TfmZqSearch *>(w)->ColumnDef(3);
      static_cast<QDialog *>(w)->reject();
    });
    Lookup(field)->Search();
    EXPECT_TRUE(estesa.set && estesa.visible && !estesa.indexed) << field;
  }
  m_frame->MainSource()->Post();
  EXPECT_EQ(
      Scalar(QStringLiteral("SELECT ICALID || '/' || ICOATID FROM TACOM_COMPENSI WHERE IACOMID = 1000000")).toString(),
      QStringLiteral("2/3400001"));
}

TEST_F(RicercheTest, ASubjectAddedFromItsWindowIsStoredAndChosen) {
  Apri(zunPagine::CreaProfessionali());
  const int prima = Scalar(QStringLiteral("SELECT COUNT(*) FROM TMATI_MATERIE")).toInt();
  m_frame->MainSource()->Edit();
  TZqDBLookupEdit *lk = Lookup("IMATIID");
  ASSERT_NE(lk, nullptr);
  // "Nuovo" opens the subjects on a new row; saved and closed, it is the choice.
  QString frameClass;
  bool inserendo = false, nuovoPresente = false, inTransazione = false;
  OnModal([&](QWidget *w) {
    auto *s = qobject_cast<TfmZqSearch *>(w);
    ASSERT_NE(s, nullptr);
    auto *nuovo = s->findChild<QPushButton *>(QStringLiteral("buNuovo"));
    nuovoPresente = nuovo != nullptr;
    if (!nuovo) {
      s->reject();
      return;
    }
    OnModal([&](QWidget *t) {
      auto *tabella = qobject_cast<TfmZunTabella *>(t);
      ASSERT_NE(tabella, nullptr);
      auto *frame = qobject_cast<TfrZunDBES *>(tabella->Frame());
      ASSERT_NE(frame, nullptr);
      frameClass = frame->property(zqClassProperty).toString();
      // The row is written inside the add's own transaction.
      inTransazione = TZqTransaction::InTransaction();
      inserendo = frame->MainSource()->State() == TZqDataSource::dsInsert;
      frame->MainDataSet()->FieldByName(QStringLiteral("SMATILDESC"))->SetAsString(QStringLiteral("Religione"));
      frame->MainSource()->Post();
      tabella->findChild<QPushButton *>(QStringLiteral("buChiudi"))->click();
    });
    nuovo->click();
  });
  EXPECT_TRUE(lk->Search());
  EXPECT_TRUE(nuovoPresente);
  EXPECT_EQ(frameClass.toLower(), QStringLiteral("tfrzunmati"));
  EXPECT_TRUE(inserendo);
  EXPECT_TRUE(inTransazione);
  EXPECT_FALSE(TZqTransaction::InTransaction());
  const int id = Scalar(QStringLiteral("SELECT IMATIID FROM TMATI_MATERIE WHERE SMATILDESC = 'Religione'")).toInt();
  EXPECT_GE(id, 1000000);
  EXPECT_EQ(Value("IMATIID").toInt(), id);
  EXPECT_EQ(lk->Description(), QStringLiteral("Religione"));
  m_frame->MainSource()->Post();
  EXPECT_EQ(Scalar(QStringLiteral("SELECT IMATIID FROM TACOM_COMPENSI WHERE IACOMID = 1000000")).toInt(), id);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TMATI_MATERIE")).toInt(), prima + 1);
}

TEST_F(RicercheTest, ANewRowLeftUnsavedChangesNothing) {
  Apri(zunPagine::CreaProfessionali());
  const QVariant stored = Scalar(QStringLiteral("SELECT IUFFID FROM TACOM_COMPENSI WHERE IACOMID = 1000000"));
  m_frame->MainSource()->Edit();
  TZqMessageScript script;
  // Closing the office table with its new row typed: "Salvare le modifiche?" No.
  script.Answer(IDNO);
  bool cercaAncora = false;
  OnModal([&](QWidget *w) {
    auto *s = qobject_cast<TfmZqSearch *>(w);
    ASSERT_NE(s, nullptr);
    OnModal([](QWidget *t) {
      auto *tabella = qobject_cast<TfmZunTabella *>(t);
      ASSERT_NE(tabella, nullptr);
      auto *frame = qobject_cast<TfrZunDBES *>(tabella->Frame());
      frame->MainDataSet()->FieldByName(QStringLiteral("SUFFLDESC"))->SetAsString(QStringLiteral("Segreteria"));
      tabella->findChild<QPushButton *>(QStringLiteral("buChiudi"))->click();
    });
    s->findChild<QPushButton *>(QStringLiteral("buNuovo"))->click();
    // Nothing saved: the window stays for another choice, and is left.
    cercaAncora = s->isVisible();
    s->reject();
  });
  EXPECT_FALSE(Lookup("IUFFID")->Search());
  EXPECT_TRUE(cercaAncora);
  EXPECT_EQ(script.Asked(), QStringList{QStringLiteral("Salvare le modifiche?")});
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TUFF_UFFICI")).toInt(), 0);
  EXPECT_EQ(ds->FieldByName(QStringLiteral("IUFFID"))->IsNull(), stored.isNull());
  EXPECT_EQ(Value("IUFFID").toInt(), stored.toInt());
  m_frame->MainSource()->Cancel();
}

} // namespace
