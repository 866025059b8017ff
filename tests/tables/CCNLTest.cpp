// The agreement tables as the office uses them: the columns and their labels,
// the totals shown as hints, the save rules, the table in force on 1 December,
// the table fixed with "Imposta" (and asked again at start-up), the IVC
// version and the one-off amounts.
#include "TestMoney.h"
#include "TypeInto.h"
#include "ZqAttItem.h"
#include "ZqCurrency.h"
#include "ZqDBGrid.h"
#include "ZqDataSetModel.h"
#include "ZqDateEdit.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQueryCollection.h"
#include "ZunTest.h"
#include "zunCCCNL.h"
#include "zunFCCNL.h"
#include "zunFCCNLColonna.h"
#include "zunFCCNLPeriodo.h"
#include "zunFTabCCNL.h"
#include "zunRCCNL.h"
#include "zunRCCNU.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <functional>

namespace ccnl_test {

namespace {

class CCNLTest : public ZunStartedTest {
protected:
  void SetUp() override {
    ZunStartedTest::SetUp();
    if (HasFatalFailure())
      return;
    CCNLCorrente->SetTabellaScelta(0);
    // Two tables: 2024 and one from September 2025 still in force.
    Exec(QStringLiteral("INSERT INTO TCCNT_CCNLTABELLE (ICCNTID, SCCNTDESC, DSTART, DEND) VALUES (1000000, "
                        "'Tabella 2024', '2024-01-01', '2025-08-31')"));
    Exec(QStringLiteral("INSERT INTO TCCNT_CCNLTABELLE (ICCNTID, SCCNTDESC, DSTART, DEND) VALUES (1000001, "
                        "'Tabella settembre 2025', '2025-09-01', NULL)"));
    // Columns of the 2025 table: salary by band, then the IIS at 2 %.
    Colonna(1000010, 1000001, 10001, 0, 2, 0);
    Colonna(1000011, 1000001, 10001, 28, 99, 0);
    Colonna(1000012, 1000001, 10002, 0, 99, 2);
    Colonna(1000013, 1000000, 10001, 0, 2, 0);
    // Qualification 3: 24.000,00 salary 00-02 and 6.000,00 IIS; 1: only a stored 0.
    Importo(1000100, 1000010, 3, "24000");
    Importo(1000101, 1000012, 3, "6000");
    Importo(1000102, 1000010, 1, "0");
  }
  void TearDown() override {
    CCNLCorrente->SetTabellaScelta(0);
    ZunStartedTest::TearDown();
  }
  void Colonna(int id, int tab, int comr, int da, int a, double perc) {
    Exec(QStringLiteral("INSERT INTO TCCNA_CCNLCOLONNE (ICCNAID, ICCNTID, ICOMRID, ICCNAANZIANITADA, "
                        "ICCNAANZIANITAA, FCCNAPERC) VALUES (%1, %2, %3, %4, %5, %6)")
             .arg(id)
             .arg(tab)
             .arg(comr)
             .arg(da)
             .arg(a)
             .arg(perc));
  }
  void Importo(int id, int col, int qar, const char *amount) {
    Exec(QStringLiteral("INSERT INTO TCCNL_CCNLIMPORTI (ICCNLID, ICCNAID, IQARID, FCCNLIMPORTO) VALUES (%1, %2, %3, "
                        "%4)")
             .arg(id)
             .arg(col)
             .arg(qar)
             .arg(QString::fromLatin1(amount)));
  }
  template <class W> W *Apri(const char *command) {
    Item(QString::fromLatin1(command))->Choose();
    auto *form = qobject_cast<TZqAttForm *>(Item(QString::fromLatin1(command)));
    return form ? qobject_cast<W *>(form->FindOpenForm()) : nullptr;
  }
  static int Riga(TZqQueryCollection *ds, int qar) {
    for (int r = 0; r < ds->RecordCount(); ++r)
      if (ds->ValueAt(r, ds->FieldIndex(QStringLiteral("IQARID"))).toInt() == qar)
        return r;
    return -1;
  }
  static int ColonnaGriglia(TZqDBGrid *grid, const QString &label) {
    for (int c = 0; c < grid->model()->columnCount(); ++c)
      if (grid->model()->headerData(c, Qt::Horizontal).toString() == label)
        return c;
    return -1;
  }
  // The offer of a window opened on a database without agreement tables.
  static QString Offerta() {
    return QStringLiteral("Nel database non c'è nessuna tabella CCNL: gli importi stipendiali del contratto non sono "
                          "forniti con il programma.\r\nCreare ora la prima tabella con \"Nuovo periodo\"?");
  }
  QVariant Stored(int col, int qar) {
    return Scalar(QStringLiteral("SELECT FCCNLIMPORTO FROM TCCNL_CCNLIMPORTI WHERE ICCNAID = %1 AND IQARID = %2")
                      .arg(col)
                      .arg(qar));
  }
};

} // namespace

TEST(CCNLFascia, BandLabels) {
  EXPECT_EQ(TfrZunCCNL::FormatFascia(0, 2), QStringLiteral("00-02"));
  EXPECT_EQ(TfrZunCCNL::FormatFascia(28, 99), QStringLiteral("28-.."));
  EXPECT_EQ(TfrZunCCNL::FormatFascia(35, 99), QStringLiteral("35-.."));
  EXPECT_EQ(TfrZunCCNL::FormatFascia(9, 14), QStringLiteral("09-14"));
}

// The window opens the table in force on 1 December, labels its columns and
// shows salary plus IIS as the salary cell's hint.
TEST_F(CCNLTest, TableOfDecemberWithLabelsAndTotals) {
  TZqMessageScript script;
  auto *w = Apri<TfmZunCCNL>("xafCCNL");
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->windowTitle().endsWith(QStringLiteral("Tabella CCNL Stipendi - IIS  (12 mensilità)")));
  EXPECT_TRUE(w->Pannello()->isVisible());
  EXPECT_EQ(w->Tabelle()->currentData().toInt(), 1000001);
  TfrZunCCNL *f = w->Frame();
  EXPECT_EQ(f->CurrentKey().toInt(), 1000001);
  TZqDBGrid *grid = f->Grid();
  QStringList headers;
  for (int c = 0; c < grid->model()->columnCount(); ++c)
    headers << grid->model()->headerData(c, Qt::Horizontal).toString();
  EXPECT_EQ(headers, (QStringList{"Qualifica", "00-02", "28-..", "I.I.S. 2%"}));
  TZqQueryCollection *ds = f->MainDataSet();
  EXPECT_EQ(ds->RecordCount(), Scalar(QStringLiteral("SELECT COUNT(*) FROM TQAR_QUALIFICHE")).toInt());
  const int r3 = Riga(ds, 3), r1 = Riga(ds, 1);
  ASSERT_GE(r3, 0);
  EXPECT_EQ(f->HintAt(r3, 1), QStringLiteral("30.000,00"));
  // The IIS itself, an empty band, a stored 0 and the qualification: no hint.
  EXPECT_EQ(f->HintAt(r3, 3), QString());
  EXPECT_EQ(f->HintAt(r3, 2), QString());
  EXPECT_EQ(f->HintAt(r1, 1), QString());
  EXPECT_EQ(f->HintAt(r3, 0), QString());
  EXPECT_EQ(ds->DisplayTextAt(r1, ds->FieldIndex(QStringLiteral("FCCNLIMPORTO01"))), QString());
  // Nothing filled counts as a change.
  EXPECT_EQ(ds->ChangeCount(), 0);

  // Another table of the list: its own columns.
  w->Tabelle()->setCurrentIndex(w->Tabelle()->findData(1000000));
  EXPECT_EQ(f->CurrentKey().toInt(), 1000000);
  EXPECT_EQ(f->ColonneCount(), 1);
  EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(QStringLiteral(" | ")).toStdString();
}

// Saving a row: a stored amount set to 0 keeps its row with 0; a new 0
// writes nothing; a new amount is inserted with its column's item and table.
TEST_F(CCNLTest, SaveRules) {
  TZqMessageScript script;
  auto *w = Apri<TfmZunCCNL>("xafCCNL");
  ASSERT_NE(w, nullptr);
  TZqQueryCollection *ds = w->Frame()->MainDataSet();
  ASSERT_TRUE(ds->Locate(QStringLiteral("IQARID"), 3));
  ds->Edit();
  ds->FieldByName(QStringLiteral("FCCNLIMPORTO01"))->SetAsCurrency(Currency());
  ds->FieldByName(QStringLiteral("FCCNLIMPORTO02"))->SetAsCurrency(Currency());
  ds->Post();
  EXPECT_DOUBLE_EQ(Stored(1000010, 3).toDouble(), 0.0);
  EXPECT_FALSE(Stored(1000010, 3).isNull());
  EXPECT_TRUE(Stored(1000011, 3).isNull());
  EXPECT_DOUBLE_EQ(Stored(1000012, 3).toDouble(), 6000.0);

  ASSERT_TRUE(ds->Locate(QStringLiteral("IQARID"), 4));
  ds->Edit();
  ds->FieldByName(QStringLiteral("FCCNLIMPORTO02"))->SetAsCurrency(paveno::test::Money("28345.67"));
  ds->Post();
  EXPECT_DOUBLE_EQ(Stored(1000011, 4).toDouble(), 28345.67);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT ICOMRID || '|' || ICCNTID FROM TCCNL_CCNLIMPORTI WHERE ICCNAID = 1000011 "
                                  "AND IQARID = 4"))
                .toString(),
            QStringLiteral("10001|1000001"));
  EXPECT_GE(
      Scalar(QStringLiteral("SELECT ICCNLID FROM TCCNL_CCNLIMPORTI WHERE ICCNAID = 1000011 AND IQARID = 4")).toInt(),
      1000000);
  // Rows are neither added nor removed.
  const int rows = ds->RecordCount();
  EXPECT_ANY_THROW(ds->Append());
  EXPECT_EQ(ds->RecordCount(), rows);
  EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(QStringLiteral(" | ")).toStdString();
}

// "Imposta" fixes the table every month gets; at the next start the office is
// asked again and may keep it (Cancel) or go back to the automatic choice.
TEST_F(CCNLTest, TableFixedWithImpostaAndAskedAtStartUp) {
  // Automatic choice: nothing is asked.
  EXPECT_EQ(SelectTabellaCCNL(false), 0);

  auto *w = Apri<TfmZunCCNL>("xafCCNL");
  ASSERT_NE(w, nullptr);
  QStringList items;
  paveno::test::OnModal([&](QWidget *m) {
    auto *dlg = qobject_cast<TfmZunTabCCNL *>(m);
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Scelta tabella CCNL da utilizzare nei calcoli"));
    for (int i = 0; i < dlg->Tabelle()->count(); ++i)
      items << dlg->Tabelle()->itemText(i);
    dlg->Tabelle()->setCurrentIndex(dlg->Tabelle()->findData(1000000));
    dlg->OkButton()->click();
  });
  w->Imposta()->click();
  EXPECT_EQ(items.first(), QStringLiteral("Scelta automatica"));
  EXPECT_TRUE(items.contains(QStringLiteral("Tabella 2024")));
  EXPECT_EQ(CCNLCorrente->GetTabellaScelta(), 1000000);
  for (int month : {1, 6, 9, 12})
    EXPECT_EQ(CCNLCorrente->SetMeseAnno(month), 1000000) << month;

  // Start-up with a fixed table: Cancel keeps it.
  paveno::test::OnModal([](QWidget *m) { qobject_cast<TfmZunTabCCNL *>(m)->CancelButton()->click(); });
  EXPECT_EQ(SelectTabellaCCNL(false), 1000000);
  // "Scelta automatica": back to the table in force at each date.
  paveno::test::OnModal([](QWidget *m) {
    auto *dlg = qobject_cast<TfmZunTabCCNL *>(m);
    dlg->Tabelle()->setCurrentIndex(0);
    dlg->OkButton()->click();
  });
  CCNLCorrente->SetTabellaScelta(SelectTabellaCCNL(false));
  EXPECT_EQ(CCNLCorrente->GetTabellaScelta(), 0);
  EXPECT_EQ(CCNLCorrente->SetMeseAnno(12), 1000001);
  EXPECT_EQ(CCNLCorrente->SetMeseAnno(3), 1000000);
}

// The IVC version: items labelled by name; only the IVC item's column is
// read-only, whichever column comes last.
TEST_F(CCNLTest, IvcOnlyItsOwnColumnIsReadOnly) {
  // Later than the seeded versions of 2025, so it is the one in force on 1 December.
  Exec(QStringLiteral("INSERT INTO TCCNV_CCNLVERSIONI (ICCNVID, DSTART) VALUES (1000000, '2025-09-01')"));
  Exec(QStringLiteral("INSERT INTO TCCNA_CCNLCOLONNE (ICCNAID, ICCNVID, ICOMRID, ICCNAANZIANITADA, ICCNAANZIANITAA, "
                      "FCCNAPERC) VALUES (1000020, 1000000, 10049, 0, 99, 0.6)"));
  Exec(QStringLiteral("INSERT INTO TCCNA_CCNLCOLONNE (ICCNAID, ICCNVID, ICOMRID, ICCNAANZIANITADA, ICCNAANZIANITAA, "
                      "FCCNAPERC) VALUES (1000021, 1000000, 10071, 0, 99, 0)"));
  TZqMessageScript script;
  auto *w = Apri<TfmZunCCNV>("xafCCNV");
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->windowTitle().endsWith(QStringLiteral("Tabella Indennità di vacanza contrattuale")));
  EXPECT_FALSE(w->Imposta()->isVisible());
  TfrZunCCNL *f = w->Frame();
  EXPECT_EQ(f->CurrentKey().toInt(), 1000000);
  TZqDBGrid *grid = f->Grid();
  EXPECT_EQ(ColonnaGriglia(grid, QStringLiteral("I.V.C. 0.6%")), 1);
  EXPECT_EQ(ColonnaGriglia(grid, QStringLiteral("I.V.C. mensile")), 2);
  TZqQueryCollection *ds = f->MainDataSet();
  EXPECT_FALSE(ds->FieldByName(QStringLiteral("FCCNLIMPORTO01"))->Def().readOnly);
  EXPECT_TRUE(ds->FieldByName(QStringLiteral("FCCNLIMPORTO02"))->Def().readOnly);
  EXPECT_EQ(ds->FieldByName(QStringLiteral("FCCNLIMPORTO02"))->Def().displayWidth, 16);
  EXPECT_EQ(ds->FieldByName(QStringLiteral("FCCNLIMPORTO01"))->Def().displayWidth, 10);
  EXPECT_FALSE(grid->ReadOnly());
}

// The one-off amounts: only the amount is written; no row is added or removed.
TEST_F(CCNLTest, OneOffAmounts) {
  Exec(QStringLiteral("INSERT INTO TCCNU_UNATANTUM (ICCNUID, IANFVALORE, IANFVALORE_A, VOCE_AREA, FCCNUIMPORTO) "
                      "VALUES (1000000, 2024, 2025, 'Area docenti', 0)"));
  TZqMessageScript script;
  auto *w = Apri<TfmZunCCNU>("xafCCNU");
  ASSERT_NE(w, nullptr);
  TZqQueryCollection *ds = w->Frame()->MainDataSet();
  ASSERT_TRUE(ds->Locate(QStringLiteral("ICCNUID"), 1000000));
  EXPECT_EQ(ds->DisplayTextAt(ds->RecNo() - 1, ds->FieldIndex(QStringLiteral("FCCNUIMPORTO"))), QString());
  ds->Edit();
  ds->FieldByName(QStringLiteral("FCCNUIMPORTO"))->SetAsCurrency(paveno::test::Money("123.45"));
  ds->Post();
  EXPECT_DOUBLE_EQ(
      Scalar(QStringLiteral("SELECT FCCNUIMPORTO FROM TCCNU_UNATANTUM WHERE ICCNUID = 1000000")).toDouble(), 123.45);
  const int rows = ds->RecordCount();
  EXPECT_ANY_THROW(ds->Append());
  EXPECT_EQ(ds->RecordCount(), rows);
}

// Declined, the offer leaves a window that says why it is empty.
TEST_F(CCNLTest, AnEmptyDatabaseSaysWhyTheWindowIsEmpty) {
  Exec(QStringLiteral("DELETE FROM TCCNL_CCNLIMPORTI"));
  Exec(QStringLiteral("DELETE FROM TCCNA_CCNLCOLONNE WHERE ICCNTID IS NOT NULL"));
  Exec(QStringLiteral("DELETE FROM TCCNT_CCNLTABELLE"));
  TZqMessageScript script;
  script.Answer(IDNO);
  auto *w = Apri<TfmZunCCNL>("xafCCNL");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(script.Asked(), QStringList{CCNLTest::Offerta()});
  EXPECT_EQ(w->Tabelle()->count(), 0);
  EXPECT_TRUE(w->Avviso()->isVisibleTo(w));
  EXPECT_EQ(w->Avviso()->text(),
            QStringLiteral("Nessuna tabella CCNL nel database: gli importi del contratto non sono forniti con il "
                           "programma. Premere \"Nuovo periodo\" per crearne una."));
  EXPECT_FALSE(w->NuovaColonna()->isEnabled());
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TCCNT_CCNLTABELLE")).toInt(), 0);
}

// A database without agreement tables: the window says so and offers "Nuovo
// periodo"; the office creates the table, then its column, and types an amount.
TEST_F(CCNLTest, AnEmptyDatabaseOffersTheFirstTableAndItsColumns) {
  Exec(QStringLiteral("DELETE FROM TCCNL_CCNLIMPORTI"));
  Exec(QStringLiteral("DELETE FROM TCCNA_CCNLCOLONNE WHERE ICCNTID IS NOT NULL"));
  Exec(QStringLiteral("DELETE FROM TCCNT_CCNLTABELLE"));
  TZqMessageScript script;
  script.Answer(IDYES);
  paveno::test::OnModal([&](QWidget *m) {
    auto *dlg = qobject_cast<TfmZunCCNLPeriodo *>(m);
    ASSERT_NE(dlg, nullptr);
    paveno::test::TypeInto(*dlg->edDal, QStringLiteral("01/01/2025"));
    dlg->edDescrizione->setText(QStringLiteral("CCNL 2022-2024"));
    dlg->OkButton()->click();
  });
  auto *w = Apri<TfmZunCCNL>("xafCCNL");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(script.Asked(), QStringList{Offerta()});
  ASSERT_EQ(w->Tabelle()->count(), 1);
  EXPECT_EQ(w->Tabelle()->currentText(), QStringLiteral("CCNL 2022-2024"));
  const int table = w->Tabelle()->currentData().toInt();
  EXPECT_GE(table, 1000000);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT DSTART FROM TCCNT_CCNLTABELLE WHERE ICCNTID = %1").arg(table)).toDate(),
            QDate(2025, 1, 1));
  EXPECT_EQ(CCNLCorrente->SetMeseAnno(3, 2025), table);
  EXPECT_EQ(w->Avviso()->text(), QStringLiteral("La tabella non ha colonne per le voci di questa finestra: premere "
                                                "\"Nuova colonna\" per crearle."));
  // The salary of every seniority, as one column.
  paveno::test::OnModal([&](QWidget *m) {
    auto *dlg = qobject_cast<TfmZunCCNLColonna *>(m);
    ASSERT_NE(dlg, nullptr);
    dlg->cbVoce->setCurrentIndex(dlg->cbVoce->findData(10001));
    ASSERT_GE(dlg->cbVoce->currentIndex(), 0);
    EXPECT_EQ(dlg->cbVoce->findData(1), -1); // an accessory item: not of this window's kind
    dlg->OkButton()->click();
  });
  ASSERT_TRUE(w->NuovaColonna()->isEnabled());
  w->NuovaColonna()->click();
  EXPECT_FALSE(w->Avviso()->isVisibleTo(w));
  TfrZunCCNL *f = w->Frame();
  EXPECT_EQ(f->ColonneCount(), 1);
  TZqDBGrid *grid = f->Grid();
  const int column = ColonnaGriglia(grid, QStringLiteral("00-.."));
  ASSERT_GE(column, 0);
  TZqQueryCollection *ds = f->MainDataSet();
  const int r3 = Riga(ds, 3);
  ASSERT_GE(r3, 0);
  ds->SetRecNo(r3 + 1);
  ds->Edit();
  ds->FieldByName(QStringLiteral("FCCNLIMPORTO01"))->SetAsCurrency(paveno::test::Money("26400"));
  ds->Post();
  EXPECT_EQ(Scalar(QStringLiteral("SELECT CCNL.FCCNLIMPORTO FROM TCCNL_CCNLIMPORTI CCNL JOIN TCCNA_CCNLCOLONNE CCNA ON "
                                  "CCNA.ICCNAID = CCNL.ICCNAID WHERE CCNA.ICCNTID = %1 AND CCNL.IQARID = 3")
                       .arg(table))
                .toDouble(),
            26400.0);
  EXPECT_EQ(script.Asked().size(), 1) << script.Asked().join(QStringLiteral(" | ")).toStdString();
}

// A new period starts with the columns of the table in force the day before
// (none of its amounts); a second table of the same day, and a column whose
// band meets one of the same item, are refused with nothing written.
TEST_F(CCNLTest, ANewPeriodTakesTheColumnsOfTheTableBefore) {
  // The fixture's tables took their ids by hand: the office's come from the generators.
  Exec(QStringLiteral("ALTER SEQUENCE TCCNT_CCNLTABELLE RESTART WITH 1999999"));
  Exec(QStringLiteral("ALTER SEQUENCE TCCNA_CCNLCOLONNE RESTART WITH 1999999"));
  const int id = TfmZunCCNLPeriodo::CreaTabella(QDate(2026, 1, 1), QString());
  EXPECT_EQ(
      Scalar(QStringLiteral(
                 "SELECT LIST(ICOMRID || ':' || ICCNAANZIANITADA || '-' || ICCNAANZIANITAA || ':' || "
                 "CAST(FCCNAPERC AS INTEGER), ' ') FROM (SELECT * FROM TCCNA_CCNLCOLONNE WHERE ICCNTID = %1 ORDER BY "
                 "ICOMRID, ICCNAANZIANITADA)")
                 .arg(id))
          .toString(),
      QStringLiteral("10001:0-2:0 10001:28-99:0 10002:0-99:2"));
  EXPECT_EQ(
      Scalar(QStringLiteral("SELECT COUNT(*) FROM TCCNL_CCNLIMPORTI CCNL JOIN TCCNA_CCNLCOLONNE CCNA ON CCNA.ICCNAID = "
                            "CCNL.ICCNAID WHERE CCNA.ICCNTID = %1")
                 .arg(id))
          .toInt(),
      0);
  EXPECT_EQ(CCNLCorrente->SetMeseAnno(1, 2026), id);
  const int tables = Scalar(QStringLiteral("SELECT COUNT(*) FROM TCCNT_CCNLTABELLE")).toInt();
  const int columns = Scalar(QStringLiteral("SELECT COUNT(*) FROM TCCNA_CCNLCOLONNE")).toInt();
  const struct {
    const char *name;
    std::function<void()> run;
    QString refusal;
  } cases[] = {
      {"same day", [] { TfmZunCCNLPeriodo::CreaTabella(QDate(2025, 9, 1), QString()); },
       QStringLiteral("Esiste già una tabella CCNL che inizia il 01/09/2025.")},
      {"no day", [] { TfmZunCCNLPeriodo::CreaTabella(QDate(), QString()); },
       QStringLiteral("Indicare il primo giorno di validità della tabella.")},
      {"band met", [id] { TfmZunCCNLColonna::CreaColonna(id, 10001, 2, 10, 0); },
       QStringLiteral("La voce 10001 ha già la colonna 00-02, che copre parte della fascia 02-10.")},
      {"band upside down", [id] { TfmZunCCNLColonna::CreaColonna(id, 10001, 10, 3, 0); },
       QStringLiteral("Fascia di anzianità non valida: da 10 a 3 anni.")},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    try {
      c.run();
      ADD_FAILURE() << "not refused";
    } catch (const EZqException &e) {
      EXPECT_EQ(e.message(), c.refusal);
    }
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TCCNT_CCNLTABELLE")).toInt(), tables);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TCCNA_CCNLCOLONNE")).toInt(), columns);
  }
  // A band between the others is taken.
  TfmZunCCNLColonna::CreaColonna(id, 10001, 3, 27, 0);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TCCNA_CCNLCOLONNE")).toInt(), columns + 1);
}

// "Nuovo periodo" writes the table and the columns it takes from the table
// before together: a failure on the last column copied leaves neither.
TEST_F(CCNLTest, AFailureWhileTheColumnsAreCopiedLeavesNoTable) {
  Exec(QStringLiteral("ALTER SEQUENCE TCCNT_CCNLTABELLE RESTART WITH 1999999"));
  Exec(QStringLiteral("ALTER SEQUENCE TCCNA_CCNLCOLONNE RESTART WITH 1999999"));
  Exec(QStringLiteral("CREATE EXCEPTION E_CCNA_GUASTO 'Guasto di prova'"));
  Exec(QStringLiteral("CREATE TRIGGER T_CCNA_GUASTO FOR TCCNA_CCNLCOLONNE BEFORE INSERT AS BEGIN "
                      "IF (NEW.ICOMRID = 10002) THEN EXCEPTION E_CCNA_GUASTO; END"));
  const QString conta = QStringLiteral("SELECT (SELECT COUNT(*) FROM TCCNT_CCNLTABELLE) || '/' || "
                                       "(SELECT COUNT(*) FROM TCCNA_CCNLCOLONNE) FROM RDB$DATABASE");
  const QString prima = Scalar(conta).toString();
  try {
    TfmZunCCNLPeriodo::CreaTabella(QDate(2026, 1, 1), QStringLiteral("Tabella 2026"));
    ADD_FAILURE() << "no failure";
  } catch (const EZqException &e) {
    EXPECT_TRUE(e.message().contains(QStringLiteral("Guasto di prova"))) << e.message().toStdString();
  }
  EXPECT_EQ(Scalar(conta).toString(), prima);
  EXPECT_EQ(CCNLCorrente->SetMeseAnno(1, 2026), 1000001);
}

} // namespace ccnl_test
