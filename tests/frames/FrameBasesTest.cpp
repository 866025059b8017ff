// The frame and window bases on their own: the text the search window gets,
// duplication, control grids, child windows that post or cancel all their
// frames, the frames driven by their data source, the employee header and the
// table host window.
#include "StaffRows.h"
#include "ZqChildDBDA.h"
#include "ZqCtrlGrid.h"
#include "ZqDBCtrls.h"
#include "ZqDataSource.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQueryCollection.h"
#include "ZunRDBES.h"
#include "ZunTest.h"
#include "ZunUUtil.h"
#include "zunFDipBase.h"
#include "zunFTabella.h"
#include "zunRDBDA.h"
#include "zunRDBRWCtrlGridES.h"
#include "zunRDBRWGrid.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

#include <utility>

namespace frame_bases_test {

namespace {

TEST(FrameSearch, TextGivenToTheSearchWindow) {
  struct Case {
    const char *sql, *dataEntry, *grid;
  };
  const Case cases[] = {
      {"SELECT A.ID, A.COD, A.DES FROM TA A WHERE ##WHERE## AND A.DDELETE IS NULL ORDER BY A.COD",
       "SELECT A.ID, A.COD, A.DES FROM TA A ORDER BY ##ORDERBY##",
       "SELECT A.ID, A.COD, A.DES FROM TA A WHERE ##WHERE## AND A.DDELETE IS NULL ORDER BY ##ORDERBY##"},
      {"SELECT A.ID, A.COD FROM TA A", "SELECT A.ID, A.COD FROM TA A ORDER BY ##ORDERBY##",
       "SELECT A.ID, A.COD FROM TA A ORDER BY ##ORDERBY##"},
      {"select a.id from ta a where ##WHERE##\norder by a.id", "select a.id from ta a ORDER BY ##ORDERBY##",
       "select a.id from ta a where ##WHERE## ORDER BY ##ORDERBY##"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(TfrZunDBES::SearchText(QString::fromLatin1(c.sql)), QString::fromLatin1(c.dataEntry)) << c.sql;
    EXPECT_EQ(TfrzunDBRWGrid::SearchText(QString::fromLatin1(c.sql)), QString::fromLatin1(c.grid)) << c.sql;
  }
}

// A data-entry frame over three records in memory.
class MemoryFrame : public TfrZunDBES {
public:
  explicit MemoryFrame(bool asNew = false) : m_asNew(asNew) {
    SetDeferApply(true);
    xqcMain->AddFieldDef(QStringLiteral("ID"), TZqFieldType::Integer);
    xqcMain->AddFieldDef(QStringLiteral("CODICE"), TZqFieldType::Integer);
    xqcMain->AddFieldDef(QStringLiteral("DESCRIZIONE"), TZqFieldType::String, 40);
    xqcMain->CreateDataSet();
    const QList<QVariantList> rows = {{1, 10, "Uno"}, {2, 20, "Due"}, {3, 30, "Tre"}};
    for (const QVariantList &r : rows) {
      xqcMain->Append();
      for (int i = 0; i < 3; ++i)
        xqcMain->Fields(i)->SetValue(r[i]);
      xqcMain->Post();
    }
    xqcMain->MergeChangeLog();
    xqcMain->First();
  }
  bool DuplicateAsNew() override { return m_asNew; }
  QString Row() {
    return QStringLiteral("%1|%2|%3")
        .arg(xqcMain->Fields(0)->AsString(), xqcMain->Fields(1)->AsString(), xqcMain->Fields(2)->AsString());
  }

private:
  bool m_asNew;
};

TEST(FrameDuplicate, NeverCopiesTheKey) {
  struct Case {
    const char *name;
    bool noFlags, asNew;
    int startRow;
    const char *result;
    TZqDataSetState state;
  };
  const Case cases[] = {
      {"written fields go into the next row", false, false, 1, "2|10|Uno", TZqDataSetState::Edit},
      {"with no flags nothing is copied", true, false, 1, "2|20|Due", TZqDataSetState::Edit},
      {"as new: a new row without a key", false, true, 1, "|10|Uno", TZqDataSetState::Insert},
      {"the last row has no next one", false, false, 3, "3|30|Tre", TZqDataSetState::Browse},
  };
  for (const Case &c : cases) {
    MemoryFrame f(c.asNew);
    if (c.noFlags)
      TfrZunDBES::SetProviderFlags(*f.MainDataSet(), 0);
    f.MainDataSet()->SetRecNo(c.startRow);
    f.Action(QStringLiteral("acDuplica"))->trigger();
    EXPECT_EQ(f.Row(), QString::fromLatin1(c.result)) << c.name;
    EXPECT_EQ(f.MainDataSet()->State(), c.state) << c.name;
  }
}

TEST(FrameActions, DisabledActionsDoNothing) {
  MemoryFrame f;
  f.MainDataSet()->SetReadOnly(true);
  f.UpdateActions();
  TZqMessageScript script; // a delete would ask first
  for (const char *name : {"acDelete", "acInsert", "acEdit", "acPost"}) {
    QAction *a = f.Action(QString::fromLatin1(name));
    EXPECT_FALSE(a->isEnabled()) << name;
    a->trigger();
  }
  EXPECT_TRUE(script.Asked().isEmpty());
  EXPECT_EQ(f.MainDataSet()->RecordCount(), 3);
  EXPECT_EQ(f.MainDataSet()->State(), TZqDataSetState::Browse);
  // Shortcuts as the form gives them; "Duplica" is F3.
  EXPECT_EQ(f.Action(QStringLiteral("acDuplica"))->shortcut(), QKeySequence(Qt::Key_F3));
  EXPECT_EQ(f.Action(QStringLiteral("acPost"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Return));
  EXPECT_FALSE(f.Action(QStringLiteral("acDuplica"))->isVisible());
}

TEST(CtrlGrid, ShowsTheRowsThatFit) {
  EXPECT_EQ(TfrzunDBRWCtrlGridES::FittingRows(300, 54), 5);
  EXPECT_EQ(TfrzunDBRWCtrlGridES::FittingRows(54, 54), 1);
  EXPECT_EQ(TfrzunDBRWCtrlGridES::FittingRows(20, 54), 1);
  TfrzunDBRWCtrlGridES f;
  f.resize(500, 400);
  f.show();
  QApplication::processEvents();
  const int height = f.CtrlGrid()->parentWidget()->height();
  EXPECT_EQ(f.CtrlGrid()->RowCount(), TfrzunDBRWCtrlGridES::FittingRows(height, 54));
  // A row height of its own wins over the panel's.
  f.CtrlGrid()->Tag = 30;
  f.FrameResize();
  EXPECT_EQ(f.CtrlGrid()->RowCount(), height / 30);
}

// Four records of one name each: Anna, Bruno, Carla, Dario.
void FourNames(TZqClientDataSet &ds) {
  ds.AddFieldDef(QStringLiteral("NOME"), TZqFieldType::String, 20);
  ds.CreateDataSet();
  for (const char *n : {"Anna", "Bruno", "Carla", "Dario"}) {
    ds.Append();
    ds.Fields(0)->SetValue(QString::fromLatin1(n));
    ds.Post();
  }
}

TEST(CtrlGrid, EachPanelShowsAndEditsItsRecord) {
  TZqClientDataSet ds;
  FourNames(ds);
  TZqDataSource source;
  source.SetDataSet(&ds);
  TZqCtrlGrid grid;
  grid.SetRowCount(3);
  grid.SetPanelFactory([](QWidget *panel, TZqDataSource *row) {
    auto *l = new QVBoxLayout(panel);
    auto *e = new TZqDBEdit(row, QStringLiteral("NOME"), panel);
    e->setObjectName(QStringLiteral("edNome"));
    l->addWidget(e);
  });
  grid.SetDataSource(&source);
  auto text = [&](int panel) { return grid.Panel(panel)->findChild<TZqDBEdit *>()->text(); };
  EXPECT_EQ(text(0), QStringLiteral("Anna"));
  EXPECT_EQ(text(2), QStringLiteral("Carla"));
  // Editing the third panel edits the third record.
  grid.Panel(2)->findChild<TZqDBEdit *>()->TypeText(QStringLiteral("Carlotta"));
  grid.Panel(2)->findChild<TZqDBEdit *>()->UpdateRecord();
  EXPECT_EQ(ds.RecNo(), 3);
  ds.Post();
  EXPECT_EQ(ds.ValueAt(2, 0).toString(), QStringLiteral("Carlotta"));
  // The last record brings the panels along.
  ds.Last();
  EXPECT_EQ(grid.TopRow(), 1);
  EXPECT_EQ(text(2), QStringLiteral("Dario"));
}

// Showing a panel lays its window out again at once, and a window that changes
// its size then (maximised from its own show event, a tool bar taking a second
// row) asks the grid for another number of rows while its panels are being
// shown. The panels change once the showing is over, none deleted under it.
TEST(CtrlGrid, ARowCountAskedWhileItsPanelsShowComesAfter) {
  TZqClientDataSet ds;
  FourNames(ds);
  TZqDataSource source;
  source.SetDataSet(&ds);
  TZqCtrlGrid grid;
  grid.SetRowCount(3);
  // The first panel shown resizes the window, as the layout does.
  struct Resize : QObject {
    TZqCtrlGrid *grid = nullptr;
    bool done = false;
    bool eventFilter(QObject *, QEvent *event) override {
      if (event->type() == QEvent::Show && !std::exchange(done, true))
        grid->SetRowCount(2);
      return false;
    }
  } resize;
  resize.grid = &grid;
  grid.SetPanelFactory([&resize](QWidget *panel, TZqDataSource *row) {
    auto *l = new QVBoxLayout(panel);
    l->addWidget(new TZqDBEdit(row, QStringLiteral("NOME"), panel));
    panel->installEventFilter(&resize);
  });
  grid.show();
  grid.SetDataSource(&source);
  ASSERT_TRUE(resize.done);
  ASSERT_EQ(grid.RowCount(), 2);
  EXPECT_EQ(grid.Panel(2), nullptr);
  for (int i : {0, 1}) {
    ASSERT_NE(grid.Panel(i), nullptr);
    EXPECT_TRUE(grid.Panel(i)->isVisible()) << i;
    EXPECT_EQ(grid.Panel(i)->findChild<TZqDBEdit *>()->text(), QString::fromLatin1(i == 0 ? "Anna" : "Bruno"));
  }
}

// A child window with two frames, each with its own data source.
class TwoFrames : public TfmZqChildDBDA {
public:
  TwoFrames() {
    for (TZqClientDataSet *ds : {&a, &b}) {
      ds->AddFieldDef(QStringLiteral("X"), TZqFieldType::Integer);
      ds->CreateDataSet();
      ds->Append();
      ds->Fields(0)->SetAsInteger(1);
      ds->Post();
    }
    auto *fa = new QWidget(this), *fb = new QWidget(this);
    sa = new TZqDataSource(fa);
    sa->SetDataSet(&a);
    sb = new TZqDataSource(fb);
    sb->SetDataSet(&b);
  }
  TZqClientDataSet a, b;
  TZqDataSource *sa, *sb;
};

TEST(ChildDBDA, PostsOrCancelsAllItsFrames) {
  TwoFrames w;
  EXPECT_FALSE(w.IsModified());
  EXPECT_EQ(w.GetDataSourceCount(), 2);
  w.b.Edit();
  w.b.Fields(0)->SetAsInteger(2);
  EXPECT_TRUE(w.IsModified());
  w.CancelAll();
  EXPECT_FALSE(w.IsModified());
  EXPECT_EQ(w.b.Fields(0)->AsInteger(), 1);
  w.a.Edit();
  w.a.Fields(0)->SetAsInteger(5);
  ASSERT_TRUE(w.IsModified());
  w.PostAll();
  EXPECT_EQ(w.a.State(), TZqDataSetState::Browse);
  EXPECT_EQ(w.a.Fields(0)->AsInteger(), 5);
  // A source in insert state counts as editing though its dataset browses.
  w.sb->SetState(TZqDataSource::dsInsert);
  EXPECT_TRUE(w.IsModified());
}

TEST(ChildDBDA, PostAllActsOnTheSourcesLastGathered) {
  TwoFrames w; // never asked
  w.a.Edit();
  w.a.Fields(0)->SetAsInteger(9);
  w.PostAll();
  EXPECT_EQ(w.a.State(), TZqDataSetState::Edit);
}

TEST(DipBase, HeaderOfTheEmployee) {
  EXPECT_EQ(TfmzunDipBase::FormatDipendente(QStringLiteral("00123"), QStringLiteral("ROSSI"), QStringLiteral("MARIO")),
            QStringLiteral("123 - ROSSI MARIO"));
}

// Amounts of the data-entry frames: their format, and nothing at all for 0.
TEST(FrameAmounts, TextOfAnAmountField) {
  TZqClientDataSet ds;
  ds.AddFieldDef(QStringLiteral("IMPORTO"), TZqFieldType::Currency);
  ds.AddFieldDef(QStringLiteral("ORE"), TZqFieldType::Float);
  ds.CreateDataSet();
  TfrZunDBES::SetCurrencyFormat(ds);
  ds.FieldByName(QStringLiteral("ORE"))->Def().displayFormat = QStringLiteral("0.0");
  struct Case {
    QVariant importo, ore;
    const char *testoImporto, *testoOre;
  } cases[] = {
      {QStringLiteral("1234.5"), 2.26, "1.234,50", "2,3"},
      {QStringLiteral("-0.05"), -1.0, "-0,05", "-1,0"},
      {0, 0.0, "", ""},
      {QVariant(), QVariant(), "", ""},
  };
  for (const Case &c : cases) {
    ds.Append();
    ds.Fields(0)->SetValue(c.importo);
    ds.Fields(1)->SetValue(c.ore);
    ds.Post();
    EXPECT_EQ(TfrZunDBES::GetTestoImporto(ds.Fields(0)), QString::fromUtf8(c.testoImporto));
    EXPECT_EQ(TfrZunDBES::GetTestoImporto(ds.Fields(1)), QString::fromUtf8(c.testoOre));
  }
  // A field without a format of its own shows two decimals.
  ds.FieldByName(QStringLiteral("ORE"))->Def().displayFormat.clear();
  ds.Edit();
  ds.Fields(1)->SetAsFloat(1500);
  ds.Post();
  EXPECT_EQ(TfrZunDBES::GetTestoImporto(ds.Fields(1)), QStringLiteral("1.500,00"));
}

class FramesDbTest : public AppDbTest {};

TEST_F(FramesDbTest, EmployeeWindowNamesItsPerson) {
  const auto ids =
      paveno::test::AddPersona({QStringLiteral("CAVALLINI"), QStringLiteral("ARGIA"), QStringLiteral("0000000042")});
  TfmzunDipBase w;
  w.IACOMID = ids.acom;
  w.ShowDipendente();
  EXPECT_EQ(w.Dipendente()->text(), QStringLiteral("42 - CAVALLINI ARGIA"));
  // A record that is not there leaves the header blank.
  w.IACOMID = ids.acom + 1000;
  w.ShowDipendente();
  EXPECT_EQ(w.Dipendente()->text(), QString());
}

TEST_F(FramesDbTest, TableWindowOfAnUnregisteredFrame) {
  TfmZunTabella w;
  EXPECT_THROW(w.BuildFrame(QStringLiteral("TfrZunNonEsiste"), true), EZqAssertion);
}

// A frame driven by its data source, over the duties.
class DutiesDA : public TfrzunDBDA {
public:
  DutiesDA() {
    TZunUtil::LoadQueryCollection(QStringLiteral("QRY_MANS"), *xqcMain);
    xqcMain->Open();
  }
};

TEST_F(FramesDbTest, DataSourceFramesWriteWhenTheSourcePosts) {
  Exec(QStringLiteral("INSERT INTO TMANS_MANSIONI VALUES (1000000, 1, 'Docente', 'DOC')"));
  Exec(QStringLiteral("INSERT INTO TMANS_MANSIONI VALUES (1000001, 2, 'Tecnico', 'TEC')"));
  auto stored = [] {
    return Scalar(QStringLiteral(
                      "SELECT LIST(SMANSSDESC, ',') FROM (SELECT SMANSSDESC FROM TMANS_MANSIONI ORDER BY IMANSID)"))
        .toString();
  };
  for (const bool post : {false, true}) {
    DutiesDA f;
    TZqQueryCollection *ds = f.MainDataSet();
    EXPECT_FALSE(ds->FieldByName(QStringLiteral("SMANSSDESC"))->Def().required);
    // Two records changed; moving between them keeps the frame editing.
    f.DataSource()->Edit();
    ds->FieldByName(QStringLiteral("SMANSSDESC"))->SetValue(QStringLiteral("D1"));
    ds->Next();
    EXPECT_EQ(f.DataSource()->State(), TZqDataSource::dsEdit);
    ds->Edit();
    ds->FieldByName(QStringLiteral("SMANSSDESC"))->SetValue(QStringLiteral("T1"));
    EXPECT_EQ(stored(), QStringLiteral("DOC,TEC")) << "nothing is written before the source posts";
    if (post)
      f.Action(QStringLiteral("acPost"))->trigger();
    else
      f.Action(QStringLiteral("acCancel"))->trigger();
    EXPECT_EQ(f.DataSource()->State(), TZqDataSource::dsBrowse);
    EXPECT_EQ(stored(), post ? QStringLiteral("D1,T1") : QStringLiteral("DOC,TEC"));
  }
}

// A list-and-detail frame whose detail edit was made without a source.
class DutiesGrid : public TfrzunDBRWGrid {
public:
  DutiesGrid() {
    edBreve = new TZqDBEdit(tsDetail);
    edBreve->SetDataField(QStringLiteral("SMANSSDESC"));
    tsDetail->layout()->addWidget(edBreve);
    DetailControl = edBreve;
    TZunUtil::LoadQueryCollection(QStringLiteral("QRY_MANS"), *xqcMain);
    xqcMain->Open();
    keep = new TZqClientDataSet(this);
    keep->Tag = 1;
    keep->AddFieldDef(QStringLiteral("A"), TZqFieldType::Integer);
    keep->CreateDataSet();
  }
  TZqDBEdit *edBreve;
  TZqClientDataSet *keep;
};

TEST_F(FramesDbTest, GridFrameBindsItsDetailAndClosesItsDataSets) {
  Exec(QStringLiteral("INSERT INTO TMANS_MANSIONI VALUES (1000000, 1, 'Docente', 'DOC')"));
  DutiesGrid f;
  EXPECT_EQ(f.edBreve->DataSource(), nullptr);
  f.ShowDetail();
  EXPECT_EQ(f.edBreve->DataSource(), f.DataSource());
  EXPECT_EQ(f.edBreve->text(), QStringLiteral("DOC"));
  EXPECT_EQ(f.InitLastFocusedVar(), f.edBreve);
  f.CloseFrame();
  EXPECT_FALSE(f.MainDataSet()->Active());
  EXPECT_TRUE(f.keep->Active());
}

} // namespace

} // namespace frame_bases_test
