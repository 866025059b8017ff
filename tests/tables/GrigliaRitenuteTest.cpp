// The withholding grids used as the office uses them: the accessory grid of a
// type (one row per legal position) and the basic-pay grid of a type and
// legal position (one row per payslip item), their columns, their read-only
// cells and the rules by which a save writes, keeps or leaves out a row.
#include "ZqAttItem.h"
#include "ZqCtrlGrid.h"
#include "ZqDBCtrls.h"
#include "ZqDataSource.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZunTest.h"
#include "ZunUUtil.h"
#include "zunFCogr.h"
#include "zunRCogr.h"
#include "zunRListaTabella.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QMdiSubWindow>

namespace griglia_ritenute_test {

namespace {

constexpr int kAnf = 56; // 2025
constexpr int kInps = 3, kIrap = 1, kInpdap = 2;

class GrigliaRitenuteTest : public ZunTest {
protected:
  void SetUp() override {
    ZunTest::SetUp();
    if (HasFatalFailure())
      return;
    ASSERT_TRUE(Start());
  }
  // A compensation type of the year's lists.
  static void Tipo(int id, int code, const QString &desc, int cos, int fondamentale, int chiusura = 0) {
    Exec(QStringLiteral("INSERT INTO TCOT_TIPOCOMP (ICOTID, ICOTUSERCODE, SCOTLDESC, SCOTSDESC, ICOSID, "
                        "ICOTFONDAMENTALE, ICOTCHIUSURA) VALUES (%1, %2, '%3', '%3', %4, %5, %6)")
             .arg(id)
             .arg(code)
             .arg(desc)
             .arg(cos)
             .arg(fondamentale)
             .arg(chiusura));
  }
  static void Cella(int id, int cot, int rice, int tno, const QString &comr, double dip, double amm) {
    Exec(QStringLiteral("INSERT INTO TCOGR_GRIGLIARIT (ICOGRID, IANFID, ICOTID, IRICEID, ITNOID, ICOMRID, "
                        "FCOGRPERCIMPDIP, FCOGRPERCIMPAMM) VALUES (%1, %2, %3, %4, %5, %6, %7, %8)")
             .arg(id)
             .arg(kAnf)
             .arg(cot)
             .arg(rice)
             .arg(tno)
             .arg(comr)
             .arg(dip)
             .arg(amm));
  }
  // The stored cells of a type: "withholding|position|item|D|A", in that order.
  static QStringList Celle(int cot) {
    QStringList out;
    TZqQuery q;
    q.SetSQL(QStringLiteral("SELECT IRICEID, ITNOID, ICOMRID, FCOGRPERCIMPDIP, FCOGRPERCIMPAMM FROM TCOGR_GRIGLIARIT "
                            "WHERE ICOTID = %1 ORDER BY IRICEID, ITNOID, ICOMRID")
                 .arg(cot));
    q.Exec();
    while (q.Next())
      out << QStringLiteral("%1|%2|%3|%4|%5")
                 .arg(q.Value(0).toString(), q.Value(1).toString(),
                      q.Value(2).isNull() ? QString() : q.Value(2).toString(), QString::number(q.Value(3).toDouble()),
                      QString::number(q.Value(4).toDouble()));
    return out;
  }
  template <class W> W *Apri(const char *command) {
    Item(QString::fromLatin1(command))->Choose();
    auto *form = qobject_cast<TZqAttForm *>(Item(QString::fromLatin1(command)));
    return form ? qobject_cast<W *>(form->FindOpenForm()) : nullptr;
  }
  // The type chosen in the window's list (the year may list others before it).
  static void Scegli(TfmZunCogrAcc *w, int cotId) {
    if (w->Griglia()->MainDataSet()->Active())
      ASSERT_TRUE(w->Lista()->MainDataSet()->Locate(QStringLiteral("ICOTID"), cotId));
  }
  static int Colonna(TfrzunCogrBase *f, int rice) {
    for (int n = 1; n <= f->ColonneCount(); ++n)
      if (f->RiceId(n) == rice)
        return n;
    return -1;
  }
  static void Scrivi(TfrzunCogrBase *f, int n, double dip, double amm) {
    TZqQueryCollection *ds = f->MainDataSet();
    if (ds->State() == TZqDataSetState::Browse)
      ds->Edit();
    ds->FieldByName(f->CellField(0, n))->SetValue(dip);
    ds->FieldByName(f->CellField(1, n))->SetValue(amm);
  }
  static void Foto(QWidget *w, const QString &name) {
    const QString dir = qEnvironmentVariable("PAVENO_SCREENSHOTS");
    if (dir.isEmpty())
      return;
    QWidget *top = w;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget()))
      top = sub;
    QCoreApplication::processEvents();
    top->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
  }
};

// The shares the calculation reads for a type and legal position, sorted by
// withholding; with an item, the basic-pay reading of that item alone.
QStringList LettiDalCalcolo(int cot, int tno, int item = 0) {
  TZqQuery calc;
  TZunUtil::LoadSql(QStringLiteral("QRY_COGR_CALC"), calc);
  if (item > 0)
    calc.SetSQL(calc.SQL() + QStringLiteral(" AND COGR.ICOMRID=:ICOMRID"));
  calc.SetParam(QStringLiteral("ICOTID"), cot);
  calc.SetParam(QStringLiteral("IANFID"), kAnf);
  calc.SetParam(QStringLiteral("ITNOID"), tno);
  if (item > 0)
    calc.SetParam(QStringLiteral("ICOMRID"), item);
  calc.Exec();
  QStringList read;
  while (calc.Next())
    read << QStringLiteral("%1|%2|%3")
                .arg(calc.Value(QStringLiteral("IRICEID")).toString(),
                     QString::number(calc.Value(QStringLiteral("FCOGRPERCIMPDIP")).toDouble()),
                     QString::number(calc.Value(QStringLiteral("FCOGRPERCIMPAMM")).toDouble()));
  read.sort();
  return read;
}

TEST_F(GrigliaRitenuteTest, AccessoryGridColumnsAndReadOnlyCells) {
  Tipo(1000100, 1, QStringLiteral("Fondo d''istituto"), 1, 3);
  TZqMessageScript script;
  auto *w = Apri<TfmZunCogrAcc>("xafCogrAcc");
  ASSERT_NE(w, nullptr);
  Scegli(w, 1000100);
  EXPECT_TRUE(w->windowTitle().endsWith(QStringLiteral("Griglia ritenute: Percentuali base imponibile")))
      << w->windowTitle().toStdString();
  TfrzunCogrAcc *f = w->Griglia();
  TZqQueryCollection *ds = f->MainDataSet();
  ASSERT_TRUE(ds->Active());
  EXPECT_EQ(f->CurrentKey().toInt(), 1000100);
  // One row per legal position, one column per accessory withholding, IRAP first.
  EXPECT_EQ(ds->RecordCount(), Scalar(QStringLiteral("SELECT COUNT(*) FROM TTNO_POSGIURIDICHE")).toInt());
  EXPECT_EQ(f->ColonneCount(),
            Scalar(QStringLiteral("SELECT COUNT(*) FROM TRICE_RITCONTRERA WHERE LRICEACCESSORI = 1")).toInt());
  ASSERT_EQ(f->RiceId(1), kIrap);
  EXPECT_EQ(f->ColumnLabel(1)->text(), QStringLiteral("IRAP"));
  EXPECT_EQ(f->ColumnLabel(1)->objectName(), QStringLiteral("laRice01"));
  // IRAP has no employee side: its "D" cell is read-only even in the first column; INPS has both.
  TZqDBEdit *irapD = f->CellEdit(0, 0, 1);
  TZqDBEdit *irapA = f->CellEdit(0, 1, 1);
  ASSERT_NE(irapD, nullptr);
  EXPECT_EQ(irapD->objectName(), QStringLiteral("deFCOGRPERCIMPDIP01"));
  EXPECT_TRUE(irapD->isReadOnly());
  EXPECT_EQ(irapD->focusPolicy(), Qt::NoFocus);
  EXPECT_FALSE(irapA->isReadOnly());
  const int inps = Colonna(f, kInps);
  ASSERT_GT(inps, 1);
  EXPECT_FALSE(f->CellEdit(0, 0, inps)->isReadOnly());
  // Columns stand side by side at the designed step.
  EXPECT_EQ(f->CellEdit(0, 0, 2)->x() - irapD->x(), f->EditWidth * 2 + 4);
  // 0 shows as an empty cell; "Duplica" is there, insert and delete are not.
  EXPECT_EQ(irapA->text(), QString());
  EXPECT_TRUE(f->Action(QStringLiteral("acDuplica"))->isVisible());
  EXPECT_FALSE(f->Action(QStringLiteral("acInsert"))->isVisible());
  EXPECT_FALSE(f->Action(QStringLiteral("acDelete"))->isVisible());
  EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(QStringLiteral(" | ")).toStdString();
}

TEST_F(GrigliaRitenuteTest, AccessorySaveRules) {
  Tipo(1000100, 1, QStringLiteral("Fondo d''istituto"), 1, 3);
  Tipo(1000101, 2, QStringLiteral("Progetti"), 1, 3);
  // Stored: INPS 100/100 and IRAP 0/100 for the permanent staff (position 1).
  Cella(1000500, 1000100, kInps, 1, QStringLiteral("NULL"), 100, 100);
  Cella(1000501, 1000100, kIrap, 1, QStringLiteral("NULL"), 0, 100);
  TZqMessageScript script;
  auto *w = Apri<TfmZunCogrAcc>("xafCogrAcc");
  ASSERT_NE(w, nullptr);
  Scegli(w, 1000100);
  TfrzunCogrAcc *f = w->Griglia();
  TZqQueryCollection *ds = f->MainDataSet();
  const int inps = Colonna(f, kInps), inpdap = Colonna(f, kInpdap);
  ASSERT_TRUE(ds->Locate(QStringLiteral("ITNOID"), 1));
  // The stored cells arrive without any change logged.
  EXPECT_EQ(ds->ChangeCount(), 0);
  EXPECT_DOUBLE_EQ(ds->FieldByName(f->CellField(0, inps))->AsFloat(), 100.0);
  EXPECT_EQ(f->CellEdit(0, 0, inps)->text(), QStringLiteral("100,00"));

  struct Caso {
    const char *what;
    int rice;
    double dip, amm;
    QStringList stored; // the type's cells after the save
  };
  const Caso casi[] = {
      {"0/0 without a row writes nothing", kInpdap, 0, 0, {"1|1||0|100", "3|1||100|100"}},
      {"a stored cell set to 0/0 keeps its row", kInps, 0, 0, {"1|1||0|100", "3|1||0|0"}},
      {"a new share is written", kInpdap, 80, 0, {"1|1||0|100", "2|1||80|0", "3|1||0|0"}},
      {"a stored share changed", kInpdap, 100, 33.5, {"1|1||0|100", "2|1||100|33.5", "3|1||0|0"}},
  };
  for (const Caso &c : casi) {
    Scrivi(f, Colonna(f, c.rice), c.dip, c.amm);
    f->Action(QStringLiteral("acPost"))->trigger();
    EXPECT_EQ(ds->State(), TZqDataSetState::Browse) << c.what;
    EXPECT_EQ(Celle(1000100), c.stored) << c.what;
  }
  EXPECT_TRUE(Celle(1000101).isEmpty()) << "another type untouched";
  EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(QStringLiteral(" | ")).toStdString();

  // The calculation reads what was saved.
  EXPECT_EQ(LettiDalCalcolo(1000100, 1), (QStringList{"1|0|100", "2|100|33.5", "3|0|0"}));

  // "Duplica" copies the shares into the next row, left in edit.
  f->Action(QStringLiteral("acDuplica"))->trigger();
  EXPECT_EQ(ds->State(), TZqDataSetState::Edit);
  EXPECT_NE(ds->FieldByName(QStringLiteral("ITNOID"))->AsInteger(), 1);
  EXPECT_DOUBLE_EQ(ds->FieldByName(f->CellField(1, inpdap))->AsFloat(), 33.5);
  const int next = ds->FieldByName(QStringLiteral("ITNOID"))->AsInteger();
  // Another type chosen with that edit pending: the question, Yes saves it.
  script.Answer(IDYES);
  ASSERT_TRUE(w->Lista()->MainDataSet()->Locate(QStringLiteral("ICOTID"), 1000101));
  EXPECT_EQ(script.Asked(), QStringList{QStringLiteral("Salvare le modifiche correnti ?")});
  EXPECT_EQ(f->CurrentKey().toInt(), 1000101);
  EXPECT_TRUE(Celle(1000100).contains(QStringLiteral("2|%1||100|33.5").arg(next)));
  EXPECT_TRUE(Celle(1000101).isEmpty());
}

TEST_F(GrigliaRitenuteTest, PercentagesOutsideTheRangeAreRefused) {
  Tipo(1000100, 1, QStringLiteral("Fondo d''istituto"), 1, 3);
  auto *w = Apri<TfmZunCogrAcc>("xafCogrAcc");
  ASSERT_NE(w, nullptr);
  Scegli(w, 1000100);
  TfrzunCogrAcc *f = w->Griglia();
  TZqQueryCollection *ds = f->MainDataSet();
  const int inps = Colonna(f, kInps);
  ASSERT_TRUE(ds->Locate(QStringLiteral("ITNOID"), 1));
  for (double bad : {100.5, -1.0}) {
    TZqMessageScript script;
    Scrivi(f, inps, bad, 0);
    f->Action(QStringLiteral("acPost"))->trigger();
    ASSERT_EQ(script.Asked().size(), 1) << bad;
    EXPECT_EQ(script.Asked().first(),
              QStringLiteral("La percentuale \"D\" della ritenuta INPS (T.I.) deve essere compresa tra 0 e 100."));
    EXPECT_NE(ds->State(), TZqDataSetState::Browse) << "the row stays to be corrected";
    EXPECT_TRUE(Celle(1000100).isEmpty()) << bad;
    ds->Cancel();
  }
}

TEST_F(GrigliaRitenuteTest, ARowIsSavedWholeOrNotAtAll) {
  Tipo(1000100, 1, QStringLiteral("Fondo d''istituto"), 1, 3);
  // The database refuses the INPS cell: the INPDAP cell of the same row goes back too.
  Exec(QStringLiteral("CREATE EXCEPTION E_PROVA 'Cella rifiutata'"));
  Exec(QStringLiteral("CREATE TRIGGER T_PROVA FOR TCOGR_GRIGLIARIT BEFORE INSERT AS BEGIN "
                      "IF (NEW.IRICEID = 3) THEN EXCEPTION E_PROVA; END"));
  auto *w = Apri<TfmZunCogrAcc>("xafCogrAcc");
  ASSERT_NE(w, nullptr);
  Scegli(w, 1000100);
  TfrzunCogrAcc *f = w->Griglia();
  TZqQueryCollection *ds = f->MainDataSet();
  ASSERT_TRUE(ds->Locate(QStringLiteral("ITNOID"), 1));
  ASSERT_LT(Colonna(f, kInpdap), Colonna(f, kInps));
  TZqMessageScript script;
  Scrivi(f, Colonna(f, kInpdap), 100, 100);
  Scrivi(f, Colonna(f, kInps), 100, 100);
  f->Action(QStringLiteral("acPost"))->trigger();
  ASSERT_EQ(script.Asked().size(), 1);
  EXPECT_TRUE(script.Asked().first().contains(QStringLiteral("Cella rifiutata")))
      << script.Asked().first().toStdString();
  EXPECT_TRUE(Celle(1000100).isEmpty());
  // The row stays as typed, to be saved once the cause is gone.
  EXPECT_NE(ds->State(), TZqDataSetState::Browse);
  EXPECT_DOUBLE_EQ(ds->FieldByName(f->CellField(0, Colonna(f, kInps)))->AsFloat(), 100.0);
  Exec(QStringLiteral("DROP TRIGGER T_PROVA"));
  f->Action(QStringLiteral("acPost"))->trigger();
  EXPECT_EQ(Celle(1000100), (QStringList{"2|1||100|100", "3|1||100|100"}));
}

TEST_F(GrigliaRitenuteTest, NoWithholdingColumn) {
  Tipo(1000100, 1, QStringLiteral("Fondo d''istituto"), 1, 3);
  Exec(QStringLiteral("UPDATE TRICE_RITCONTRERA SET LRICEACCESSORI = 0"));
  TZqMessageScript script;
  auto *w = Apri<TfmZunCogrAcc>("xafCogrAcc");
  ASSERT_NE(w, nullptr);
  Scegli(w, 1000100);
  EXPECT_TRUE(script.Asked().contains(QStringLiteral("Nessuna ritenuta specificata")))
      << script.Asked().join(QStringLiteral(" | ")).toStdString();
  EXPECT_FALSE(w->Griglia()->MainDataSet()->Active());
}

TEST_F(GrigliaRitenuteTest, BasicPayGridPerTypeAndLegalPosition) {
  Tipo(1000200, 1, QStringLiteral("Stipendio"), 10001, 1, 0);
  Tipo(1000201, 2, QStringLiteral("Stipendio di chiusura"), 10001, 1, 1);
  Tipo(1000202, 3, QStringLiteral("Collaborazioni"), 11000, 2, 0);
  // The other families show no INPDAP column.
  Exec(QStringLiteral("UPDATE TRICE_RITCONTRERA SET LRICEVISGRIGLIATS = 0 WHERE IRICEID = 2"));
  Cella(1000600, 1000200, kInps, 1, QStringLiteral("10001"), 100, 100);
  TZqMessageScript script;
  auto *w = Apri<TfmZunCogrFond>("xafCogrFond");
  ASSERT_NE(w, nullptr);
  ASSERT_GE(w->Tipi()->count(), 3);
  // The first type is chosen on show.
  ASSERT_NE(w->Griglia(), nullptr);
  EXPECT_EQ(w->Griglia()->CotId(), w->Tipi()->itemData(0).toInt());
  w->Tipi()->setCurrentIndex(w->Tipi()->findData(1000200));
  TfrzunCogrFond *f = w->Griglia();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->CotId(), 1000200);
  EXPECT_EQ(f->CurrentKey().toInt(), 1); // the first legal position
  TZqQueryCollection *ds = f->MainDataSet();
  const int salaryItems =
      Scalar(QStringLiteral("SELECT COUNT(*) FROM TCOMR_RIGHECOMP WHERE ICOSID = 10001 AND ICOMRGRUPPO <> 3")).toInt();
  const int allItems = Scalar(QStringLiteral("SELECT COUNT(*) FROM TCOMR_RIGHECOMP WHERE ICOSID = 10001")).toInt();
  ASSERT_GT(allItems, salaryItems);
  // A salary type that does not close: no closing items (group 3).
  EXPECT_EQ(ds->RecordCount(), salaryItems);
  EXPECT_FALSE(ds->Locate(QStringLiteral("ICOMRID"), 10011));
  EXPECT_GT(Colonna(f, kInpdap), 0);
  const int inps = Colonna(f, kInps);
  ASSERT_TRUE(ds->Locate(QStringLiteral("ICOMRID"), 10001));
  EXPECT_DOUBLE_EQ(ds->FieldByName(f->CellField(0, inps))->AsFloat(), 100.0);
  EXPECT_EQ(ds->ChangeCount(), 0);

  // A new share gets its id; a second change updates that row, no second row.
  ASSERT_TRUE(ds->Locate(QStringLiteral("ICOMRID"), 10003));
  Scrivi(f, inps, 50, 0);
  f->Action(QStringLiteral("acPost"))->trigger();
  EXPECT_EQ(Celle(1000200), (QStringList{"3|1|10001|100|100", "3|1|10003|50|0"}));
  // The basic-pay calculation reads each item's shares by appending its item.
  EXPECT_EQ(LettiDalCalcolo(1000200, 1, 10003), QStringList{"3|50|0"});
  EXPECT_EQ(LettiDalCalcolo(1000200, 1, 10001), QStringList{"3|100|100"});
  EXPECT_TRUE(LettiDalCalcolo(1000200, 1, 10004).isEmpty());
  EXPECT_GE(ds->FieldByName(f->CellField(0, inps).replace(QStringLiteral("FCOGRPERCIMPDIP"), QStringLiteral("ICOGRID")))
                ->AsInteger(),
            1000000);
  Scrivi(f, inps, 0, 0);
  f->Action(QStringLiteral("acPost"))->trigger();
  EXPECT_EQ(Celle(1000200), (QStringList{"3|1|10001|100|100", "3|1|10003|0|0"}));
  // 0/0 where nothing is stored writes nothing.
  ASSERT_TRUE(ds->Locate(QStringLiteral("ICOMRID"), 10004));
  Scrivi(f, inps, 0, 0);
  f->Action(QStringLiteral("acPost"))->trigger();
  EXPECT_EQ(Celle(1000200).size(), 2);

  // Another legal position: its own cells.
  ASSERT_TRUE(w->Posizioni()->MainDataSet()->Locate(QStringLiteral("ITNOID"), 2));
  EXPECT_EQ(f->CurrentKey().toInt(), 2);
  ASSERT_TRUE(ds->Locate(QStringLiteral("ICOMRID"), 10001));
  EXPECT_EQ(ds->FieldByName(f->CellField(0, inps))->AsFloat(), 0.0);

  // The closing type lists the closing items; its grid is a new one.
  w->Tipi()->setCurrentIndex(w->Tipi()->findData(1000201));
  TfrzunCogrFond *chiusura = w->Griglia();
  ASSERT_NE(chiusura, nullptr);
  EXPECT_EQ(chiusura->CotId(), 1000201);
  EXPECT_EQ(chiusura->MainDataSet()->RecordCount(), allItems);
  // Another family: its items and the columns of its flag.
  w->Tipi()->setCurrentIndex(w->Tipi()->findData(1000202));
  TfrzunCogrFond *coll = w->Griglia();
  EXPECT_EQ(coll->FlagColumn(), QStringLiteral("LRICEVISGRIGLIATS"));
  EXPECT_EQ(Colonna(coll, kInpdap), -1);
  EXPECT_EQ(coll->MainDataSet()->RecordCount(),
            Scalar(QStringLiteral("SELECT COUNT(*) FROM TCOMR_RIGHECOMP WHERE ICOSID = 11000")).toInt());
  EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(QStringLiteral(" | ")).toStdString();
  Foto(w, QStringLiteral("griglia_fondamentali"));
}

} // namespace

} // namespace griglia_ritenute_test
