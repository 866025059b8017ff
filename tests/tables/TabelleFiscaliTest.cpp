// The yearly tax tables of the "Tabelle" page used as the office uses them:
// the IRPEF curve changed (and refused when wrong), the credit tables read in
// their two lists, the children table in the window of the year, the
// deductions row of the year added once.
#include "ZqAttItem.h"
#include "ZqClassRegistry.h"
#include "ZqDBCtrls.h"
#include "ZqDBGrid.h"
#include "ZqDataSetModel.h"
#include "ZqExceptions.h"
#include "ZqMDIMain.h"
#include "ZqMessages.h"
#include "ZqParams.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZunTest.h"
#include "ZunUUtil.h"
#include "anno/zunUCalcoliAnnoClassi.h"
#include "zunCCalcolaAnno.h"
#include "zunFIrpf.h"
#include "zunFMain.h"
#include "zunFTDed.h"
#include "zunFTdco.h"
#include "zunFTdfa.h"
#include "zunFTdfa2007.h"
#include "zunFTdla.h"
#include "zunMAttivazioni.h"
#include "zunRIrpf.h"
#include "zunRTdco.h"
#include "zunRTded.h"
#include "zunRTdfa.h"
#include "zunRTdfa2007.h"
#include "zunRTdla.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>

namespace tabelle_fiscali_test {

namespace {

// The rules of 2025 that count how often the credit tables are dropped.
class ContaReset : public TZunCalcolaAnno2025 {
public:
  using TZunCalcolaAnno2025::TZunCalcolaAnno2025;
  void ResetTabelleDetrazioni() override {
    ++resets;
    TZunCalcolaAnno2025::ResetTabelleDetrazioni();
  }
  int resets = 0;
};

class TabelleFiscaliTest : public ZunStartedTest {
protected:
  void Anno(int year) {
    xgvmGlobalVar()->SetParams(QStringLiteral("ZQUP_AnfId"), year - 1969);
    TZunUtil::ChangeAnno();
    ASSERT_EQ(CalcolaAnnoCorrente->Anno(), year);
  }
  template <class W> W *Apri(const char *command) {
    Item(QString::fromLatin1(command))->Choose();
    auto *form = qobject_cast<TZqAttForm *>(Item(QString::fromLatin1(command)));
    return form ? qobject_cast<W *>(form->FindOpenForm()) : nullptr;
  }
  // Closes a window as the user does; it goes at once.
  static void Chiudi(QWidget *w) {
    QWidget *top = w;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget()))
      top = sub;
    ASSERT_TRUE(top->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
  static QStringList Headers(TZqDBGrid *grid) {
    QStringList out;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
      out << grid->model()->headerData(c, Qt::Horizontal).toString();
    return out;
  }
  static QString Cell(TZqDBGrid *grid, int row, const char *field) {
    return grid->model()->data(grid->model()->index(row, grid->ColumnOfField(QString::fromLatin1(field)))).toString();
  }
  static void Type(TZqDBGrid *grid, TZqClientDataSet *ds, const char *field, const QVariant &value) {
    const QModelIndex cell =
        grid->model()->index(ds->Model()->CurrentRow(), grid->ColumnOfField(QString::fromLatin1(field)));
    ASSERT_TRUE(grid->model()->setData(cell, value)) << field;
  }
  static QStringList Curva(int anfId) {
    QStringList out;
    TZqQuery q;
    q.SetSQL(QStringLiteral("SELECT IIRPFID, FIRPFSCAGLIONEDA, FIRPFSCAGLIONEA, FIRPFALIQUOTA FROM TIRPF_CURVAIRPEF "
                            "WHERE IANFID = %1 ORDER BY IIRPFID")
                 .arg(anfId));
    q.Exec();
    while (q.Next())
      out << QStringLiteral("%1|%2|%3|%4")
                 .arg(q.Value(0).toString(), QString::number(q.Value(1).toDouble(), 'f', 2),
                      QString::number(q.Value(2).toDouble(), 'f', 2), q.Value(3).toString());
    return out;
  }
  // A picture of the window, for a look at it as the office sees it.
  static void Foto(QWidget *w, const QString &name) {
    const QString dir = qEnvironmentVariable("PAVENO_SCREENSHOTS");
    if (dir.isEmpty())
      return;
    QWidget *top = w;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget()))
      top = sub;
    top->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
  }
};

TEST_F(TabelleFiscaliTest, NoCommandOfTheTablesIsMissing) {
  const QStringList missing = dmzunAttivazioni->NotAvailableCommands();
  for (const char *name : {"xafIrpf", "xafTDla", "xafTdco", "xafTdfa", "xafTDed"}) {
    ASSERT_NE(Item(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_FALSE(missing.contains(QString::fromLatin1(name))) << name;
  }
  // Both windows of the children table are there, whatever the year.
  for (const char *cls : {"TfmzunTdfa", "TfmzunTdfa2007", "TfmzunIrpf", "TfmzunTdla", "TfmzunTdco", "TfmzunTDed"})
    EXPECT_TRUE(zqIsClassRegistered(QString::fromLatin1(cls))) << cls;
}

TEST_F(TabelleFiscaliTest, CurveShownAddedAndChanged) {
  TZqMessageScript script;
  auto *w = Apri<TfmZunIrpf>("xafIrpf");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Tabelle - Curva IRPEF"));
  TfrZunIrpf *f = w->Frame();
  TZqDBGrid *grid = f->Grid();
  TZqQueryCollection *ds = f->MainDataSet();
  ASSERT_TRUE(ds->Active());
  EXPECT_EQ(Headers(grid), (QStringList{"Reddito da", "Reddito a", "Aliquota"}));
  // 2025: 23 % up to 28.000, 35 % up to 50.000, 43 % above; 0 shows as an empty cell.
  ASSERT_EQ(ds->RecordCount(), 3);
  EXPECT_EQ(Cell(grid, 0, "FIRPFSCAGLIONEDA"), QString());
  EXPECT_EQ(Cell(grid, 0, "FIRPFSCAGLIONEA"), QStringLiteral("28.000,00"));
  EXPECT_EQ(Cell(grid, 0, "FIRPFALIQUOTA"), QStringLiteral("23,000"));
  EXPECT_EQ(Cell(grid, 2, "FIRPFSCAGLIONEA"), QString());
  Foto(w, QStringLiteral("curva_irpef"));

  // The same command again brings the window to the front.
  const int children = fmzunMain->ChildCount();
  Item(QStringLiteral("xafIrpf"))->Choose();
  EXPECT_EQ(fmzunMain->ChildCount(), children);

  // A new bracket of the year: its key from the generator, an empty lower bound 0.
  f->Action(QStringLiteral("acInsert"))->trigger();
  EXPECT_EQ(ds->FieldByName(QStringLiteral("IANFID"))->AsInteger(), 56);
  Type(grid, ds, "FIRPFSCAGLIONEA", 0);
  Type(grid, ds, "FIRPFALIQUOTA", 45.5);
  f->Action(QStringLiteral("acPost"))->trigger();
  EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(QStringLiteral(" | ")).toStdString();
  EXPECT_EQ(Curva(56).value(0), QStringLiteral("561|0.00|28000.00|23"));
  EXPECT_EQ(Curva(56).value(3), QStringLiteral("1000000|0.00|0.00|45.5"));
  // A change of a rate, written at once; other years untouched.
  const QStringList other = Curva(55);
  ds->Locate(QStringLiteral("IIRPFID"), 562);
  Type(grid, ds, "FIRPFALIQUOTA", 33);
  f->Action(QStringLiteral("acPost"))->trigger();
  EXPECT_EQ(Curva(56).value(1), QStringLiteral("562|28000.01|50000.00|33"));
  EXPECT_EQ(Curva(55), other);
}

TEST_F(TabelleFiscaliTest, CurveRefusesWrongRowsWithNothingWritten) {
  auto *w = Apri<TfmZunIrpf>("xafIrpf");
  ASSERT_NE(w, nullptr);
  TfrZunIrpf *f = w->Frame();
  TZqDBGrid *grid = f->Grid();
  TZqQueryCollection *ds = f->MainDataSet();
  const QStringList before = Curva(56);
  struct Caso {
    const char *what;
    QVariant from, to, rate;
    QString message;
  };
  const Caso casi[] = {
      {"upper below lower", 30000, 20000, 23,
       QStringLiteral("Il limite \"Reddito a\" (20.000,00) è inferiore a \"Reddito da\" (30.000,00): indicare 0 "
                      "per l'ultimo scaglione senza limite.")},
      {"rate above 100", 0, 0, 100.5, QStringLiteral("L'aliquota deve essere compresa tra 0 e 100.")},
      {"negative rate", 0, 10000, -1, QStringLiteral("L'aliquota deve essere compresa tra 0 e 100.")},
      {"negative lower bound", -100, 10000, 23, QStringLiteral("Il limite \"Reddito da\" non può essere negativo.")},
  };
  for (const Caso &c : casi) {
    TZqMessageScript script;
    f->Action(QStringLiteral("acInsert"))->trigger();
    Type(grid, ds, "FIRPFSCAGLIONEDA", c.from);
    Type(grid, ds, "FIRPFSCAGLIONEA", c.to);
    Type(grid, ds, "FIRPFALIQUOTA", c.rate);
    f->Action(QStringLiteral("acPost"))->trigger();
    EXPECT_EQ(script.Asked(), QStringList{c.message}) << c.what;
    // Nothing written; the row stays as typed, to be corrected.
    EXPECT_EQ(ds->State(), TZqDataSetState::Insert) << c.what;
    EXPECT_DOUBLE_EQ(ds->FieldByName(QStringLiteral("FIRPFALIQUOTA"))->AsFloat(), c.rate.toDouble()) << c.what;
    EXPECT_EQ(Curva(56), before) << c.what;
    f->Action(QStringLiteral("acCancel"))->trigger();
  }
  // An upper bound equal to the lower one is a bracket of one figure: accepted.
  TZqMessageScript script;
  f->Action(QStringLiteral("acInsert"))->trigger();
  Type(grid, ds, "FIRPFSCAGLIONEDA", 60000);
  Type(grid, ds, "FIRPFSCAGLIONEA", 60000);
  Type(grid, ds, "FIRPFALIQUOTA", 100);
  f->Action(QStringLiteral("acPost"))->trigger();
  EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(QStringLiteral(" | ")).toStdString();
  EXPECT_EQ(Curva(56).size(), 4);
}

TEST_F(TabelleFiscaliTest, AFailedSaveWritesNothingAndKeepsTheEdit) {
  // The database refuses the second statement of the save: the first one goes back too.
  Exec(QStringLiteral("CREATE EXCEPTION E_PROVA 'Salvataggio impedito'"));
  Exec(QStringLiteral("CREATE TRIGGER T_PROVA FOR TIRPF_CURVAIRPEF BEFORE UPDATE AS BEGIN "
                      "IF (NEW.IIRPFID = 563) THEN EXCEPTION E_PROVA; END"));
  auto *w = Apri<TfmZunIrpf>("xafIrpf");
  ASSERT_NE(w, nullptr);
  TfrZunIrpf *f = w->Frame();
  TZqQueryCollection *ds = f->MainDataSet();
  const QStringList before = Curva(56);
  // Two rows changed and saved together.
  f->SetDeferApply(true);
  TZqDBGrid *grid = f->Grid();
  ds->Locate(QStringLiteral("IIRPFID"), 562);
  Type(grid, ds, "FIRPFALIQUOTA", 34);
  f->Action(QStringLiteral("acPost"))->trigger();
  ds->Locate(QStringLiteral("IIRPFID"), 563);
  Type(grid, ds, "FIRPFALIQUOTA", 44);
  f->Action(QStringLiteral("acPost"))->trigger();
  ASSERT_EQ(ds->ChangeCount(), 2);
  try {
    f->ApplyMain();
    ADD_FAILURE() << "the save went through";
  } catch (const EZqError &e) {
    EXPECT_TRUE(e.message().contains(QStringLiteral("Salvataggio impedito"))) << e.message().toStdString();
  }
  EXPECT_EQ(Curva(56), before);
  // The edits are still there, to be saved once the cause is gone.
  EXPECT_EQ(ds->ChangeCount(), 2);
  ds->Locate(QStringLiteral("IIRPFID"), 562);
  EXPECT_DOUBLE_EQ(ds->FieldByName(QStringLiteral("FIRPFALIQUOTA"))->AsFloat(), 34.0);
  Exec(QStringLiteral("DROP TRIGGER T_PROVA"));
  f->ApplyMain();
  EXPECT_EQ(Curva(56).value(1), QStringLiteral("562|28000.01|50000.00|34"));
  EXPECT_EQ(Curva(56).value(2), QStringLiteral("563|50000.01|0.00|44"));
}

TEST_F(TabelleFiscaliTest, EmploymentCreditsInTwoReadOnlyLists) {
  Anno(2007);
  auto *rules = new ContaReset(2007);
  delete CalcolaAnnoCorrente;
  CalcolaAnnoCorrente = rules;
  TZqMessageScript script;
  auto *w = Apri<TfmZunTdla>("xafTDla");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(rules->resets, 1) << "the rules read the tables again";
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Tabelle - Detrazioni annue per lavoro dipendente"));
  TfrZunTdla *upper = w->Frame();
  TfrZunTdla *lower = w->FrameAggiuntive();
  ASSERT_NE(lower, nullptr);
  EXPECT_TRUE(lower->isVisible());
  EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("lafrZunTdlaAggiuntive"))->text(),
            QStringLiteral("Detrazioni aggiuntive"));
  EXPECT_EQ(Headers(upper->Grid()),
            (QStringList{"Reddito da", "Reddito a", "Detrazione", "Calcolo", "Min. T. Det", "Min. T. Ind."}));
  // 2007: three brackets above, the five additional amounts below, in code order.
  ASSERT_EQ(upper->MainDataSet()->RecordCount(), 3);
  EXPECT_EQ(Cell(upper->Grid(), 0, "FTDLADETRAZIONE"), QStringLiteral("1.840,00"));
  EXPECT_EQ(Cell(upper->Grid(), 0, "FTDLAMININD"), QStringLiteral("690,00"));
  EXPECT_EQ(Cell(upper->Grid(), 1, "FTDLAMININD"), QString());
  EXPECT_EQ(Cell(upper->Grid(), 2, "STDLACALCOLO"), QStringLiteral("1.338 x (55.000 - reddito) / 40.000"));
  ASSERT_EQ(lower->MainDataSet()->RecordCount(), 5);
  QStringList amounts;
  for (int r = 0; r < 5; ++r)
    amounts << Cell(lower->Grid(), r, "FTDLADETRAZIONE");
  EXPECT_EQ(amounts, (QStringList{"10,00", "20,00", "30,00", "40,00", "25,00"}));
  Foto(w, QStringLiteral("detrazioni_lavoro_dipendente"));

  // Read-only: nothing starts a change, nothing reaches the database.
  for (TfrZunTdla *f : {upper, lower}) {
    for (const char *name : {"acInsert", "acDelete", "acEdit", "acPost", "acCancel"})
      EXPECT_FALSE(f->Action(QString::fromLatin1(name))->isVisible()) << name;
    QAbstractItemModel *m = f->Grid()->model();
    EXPECT_FALSE(m->setData(m->index(0, 0), 1));
    EXPECT_THROW(f->MainDataSet()->Insert(), EZqAbort);
    EXPECT_THROW(f->MainDataSet()->Delete(), EZqAbort);
  }
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TTDLA_TABDETLAVDIP WHERE IANFID = 38")).toInt(), 8);
  EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(QStringLiteral(" | ")).toStdString();

  // Closing frees the lower frame and closes both lists.
  // The window is freed with its frames: the lists are either gone or closed.
  QPointer<TZqQueryCollection> ds(upper->MainDataSet());
  QPointer<TfrZunTdla> gone(lower);
  Chiudi(w);
  EXPECT_TRUE(gone.isNull());
  EXPECT_TRUE(ds.isNull() || !ds->Active());
}

TEST_F(TabelleFiscaliTest, SpouseCreditsWithCodeZeroInNeitherList) {
  Anno(2022);
  Exec(QStringLiteral("INSERT INTO TTDCO_TABDETCONCAR (ITDCOID, IANFID, ITDCOUSERCODE, FTDCODETRAZIONE) "
                      "VALUES (1000000, 53, 0, 99)"));
  auto *rules = new ContaReset(2022);
  delete CalcolaAnnoCorrente;
  CalcolaAnnoCorrente = rules;
  auto *w = Apri<TfmZunTdco>("xafTdco");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(rules->resets, 1);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Tabelle - Detrazioni annue per coniuge a carico"));
  TZqQueryCollection *upper = w->Frame()->MainDataSet();
  TZqQueryCollection *lower = w->FrameAggiuntive()->MainDataSet();
  EXPECT_EQ(Headers(w->Frame()->Grid()), (QStringList{"Reddito da", "Reddito a", "Detrazione", "Calcolo"}));
  QList<int> codes;
  for (TZqQueryCollection *ds : {upper, lower})
    for (ds->First(); !ds->Eof(); ds->Next())
      codes << ds->FieldByName(QStringLiteral("ITDCOUSERCODE"))->AsInteger();
  EXPECT_EQ(codes, (QList<int>{1, 2, 3, -1, -2, -3, -4, -5}));
  Foto(w, QStringLiteral("detrazioni_coniuge"));
}

TEST_F(TabelleFiscaliTest, ChildrenTableOfTheYearsBefore2007IsAnEditableGrid) {
  Anno(2005);
  TZqMessageScript script;
  auto *w = Apri<TfmZunTdfa>("xafTdfa");
  ASSERT_NE(w, nullptr) << "the grid window for 2005";
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Tabelle - Detrazioni annue per figli e assimilati a carico"));
  TfrZunTdfa *f = w->Frame();
  TZqQueryCollection *ds = f->MainDataSet();
  EXPECT_EQ(Headers(f->Grid()), (QStringList{"Codice", "Reddito da", "Reddito a", "n.Figli", "I Figlio", "Figli succ.",
                                             "Aum. < 3 anni", "Handicap", "Altri"}));
  // The first row of an empty year gets code 1, the next the highest + 1.
  ASSERT_TRUE(ds->IsEmpty());
  f->Action(QStringLiteral("acInsert"))->trigger();
  EXPECT_EQ(ds->FieldByName(QStringLiteral("ITDFAUSERCODE"))->AsInteger(), 1);
  Type(f->Grid(), ds, "ITDFANUMFIGLI", 1);
  Type(f->Grid(), ds, "FTDFADETFIGLIO1", 516.46);
  f->Action(QStringLiteral("acPost"))->trigger();
  Exec(QStringLiteral("INSERT INTO TTDFA_TABDETFIGLIA (ITDFAID, IANFID, ITDFAUSERCODE) VALUES (1000500, 36, 7)"));
  f->Action(QStringLiteral("acInsert"))->trigger();
  EXPECT_EQ(ds->FieldByName(QStringLiteral("ITDFAUSERCODE"))->AsInteger(), 8);
  f->Action(QStringLiteral("acCancel"))->trigger();
  EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(QStringLiteral(" | ")).toStdString();
  EXPECT_EQ(Scalar(QStringLiteral("SELECT ITDFAUSERCODE || '|' || IANFID || '|' || ITDFANUMFIGLI || '|' || "
                                  "FTDFADETFIGLIO1 FROM TTDFA_TABDETFIGLIA WHERE ITDFAID = 1000000"))
                .toString(),
            QStringLiteral("1|36|1|516.4600"));
  Foto(w, QStringLiteral("detrazioni_figli_2005"));
}

TEST_F(TabelleFiscaliTest, ChildrenTableFrom2007IsTheYearsRowWithItsNotes) {
  auto *rules = new ContaReset(2025);
  delete CalcolaAnnoCorrente;
  CalcolaAnnoCorrente = rules;
  auto *w = Apri<TfmzunTdfa2007>("xafTdfa");
  ASSERT_NE(w, nullptr) << "the form window from 2007";
  EXPECT_EQ(rules->resets, 1);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Tabelle - Detrazioni annue per figli e assimilati a carico"));
  auto text = [w](const char *field) {
    return w->findChild<TZqDBEdit *>(QStringLiteral("ed") + QString::fromLatin1(field))->text();
  };
  EXPECT_EQ(text("FTDFADETFIGLIO1"), QStringLiteral("950,00"));
  EXPECT_EQ(text("FTDFADETALTRI"), QStringLiteral("750,00"));
  EXPECT_EQ(text("FTDFADETFIGLIOMIN3"), QString()) << "0 shows as nothing";
  EXPECT_TRUE(w->findChild<TZqDBEdit *>(QStringLiteral("edFTDFADETFIGLIO1"))->isReadOnly());
  EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("laNotaFigli"))->text(),
            QStringLiteral("Da rapportare a:\r\n( SOGLIA - R.C.) / SOGLIA\r\nDove SOGLIA = 95000 + (15000  * "
                           "N.figli oltre il primo)"));
  EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("laFTDFADETALTRI"))->text(),
            QStringLiteral("Da rapportare a:\r\n(80000 -R.C.)/80000"));
  EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("laFTDFADETFAMNUM"))->text(),
            QStringLiteral("Non rapportata al reddito."));
  EXPECT_THROW(w->Frame()->MainDataSet()->Edit(), EZqAbort);
  Foto(w, QStringLiteral("detrazioni_figli_2007"));
}

TEST_F(TabelleFiscaliTest, TheChildrenCommandFollowsAChangeOfYear) {
  auto *form = Apri<TfmzunTdfa2007>("xafTdfa");
  ASSERT_NE(form, nullptr);
  // Chosen again, the same window comes to the front.
  const int children = fmzunMain->ChildCount();
  EXPECT_EQ(Apri<TfmzunTdfa2007>("xafTdfa"), form);
  EXPECT_EQ(fmzunMain->ChildCount(), children);
  Chiudi(form);
  Anno(2006);
  auto *grid = Apri<TfmZunTdfa>("xafTdfa");
  ASSERT_NE(grid, nullptr) << "the grid window for 2006";
  EXPECT_TRUE(grid->Frame()->MainDataSet()->Active());
  Chiudi(grid);
  Anno(2008);
  EXPECT_NE(Apri<TfmzunTdfa2007>("xafTdfa"), nullptr);
}

TEST_F(TabelleFiscaliTest, DeductionsRowOfTheYearAddedOnce) {
  Anno(2006);
  auto rows = [] {
    return Scalar(QStringLiteral("SELECT COUNT(*) FROM TTDED_TABDEDUZIONI WHERE IANFID = 37")).toInt();
  };
  ASSERT_EQ(rows(), 1);
  auto *w = Apri<TfmZunTDed>("xafTDed");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Tabelle - Deduzioni - No Tax Area"));
  auto text = [&w](const char *field) {
    return w->findChild<TZqDBEdit *>(QStringLiteral("ed") + QString::fromLatin1(field))->text();
  };
  EXPECT_EQ(text("FTDEDBASENOTAXAREA"), QStringLiteral("3.000,00"));
  EXPECT_EQ(text("FTDEDSOGLIAFAM"), QStringLiteral("78.000,00"));
  EXPECT_TRUE(w->findChild<TZqDBEdit *>(QStringLiteral("edFTDEDCONIUGE"))->isReadOnly());
  Foto(w, QStringLiteral("deduzioni_no_tax_area"));
  Chiudi(w);
  EXPECT_EQ(rows(), 1) << "a year with its row gets no other";

  // A year without a row gets an empty one the first time, and only then.
  Anno(2025);
  auto rows25 = [] {
    return Scalar(QStringLiteral("SELECT COUNT(*) FROM TTDED_TABDEDUZIONI WHERE IANFID = 56")).toInt();
  };
  ASSERT_EQ(rows25(), 0);
  TZqMessageScript script;
  w = Apri<TfmZunTDed>("xafTDed");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(rows25(), 1) << script.Asked().join(QStringLiteral(" | ")).toStdString();
  EXPECT_GE(Scalar(QStringLiteral("SELECT ITDEDID FROM TTDED_TABDEDUZIONI WHERE IANFID = 56")).toInt(), 1000000);
  EXPECT_EQ(text("FTDEDBASENOTAXAREA"), QString());
  Chiudi(w);
  w = Apri<TfmZunTDed>("xafTDed");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(rows25(), 1);
}

} // namespace

} // namespace tabelle_fiscali_test
