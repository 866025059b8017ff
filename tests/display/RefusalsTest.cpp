// Refusals on a display, as the office meets them: one box per refusal
// (counted), never a box that comes back by itself when the focus returns,
// the office left where it can correct, nothing written.
#include "CodiciNoiPA.h"
#include "DisplayTest.h"
#include "ZqAttItem.h"
#include "ZqCtrlGrid.h"
#include "ZqDBCtrls.h"
#include "ZqDataSet.h"
#include "ZqDataSource.h"
#include "ZqExceptions.h"
#include "ZqSearch.h"
#include "zunFETabCompensi.h"
#include "zunRAmkCommni.h"
#include "zunRCURighe.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace paveno::test;

namespace {

// A control grid of payment rows whose gross is compulsory, in a window of
// its own: one saved row.
class ControlGridRefusal : public ::testing::Test {
protected:
  void SetUp() override {
    ds.AddFieldDef(QStringLiteral("SVOCE"), TZqFieldType::String, 20);
    ds.AddFieldDef(QStringLiteral("FLORDO"), TZqFieldType::Float);
    ds.CreateDataSet();
    ds.Append();
    ds.FieldByName(QStringLiteral("SVOCE"))->SetAsString(QStringLiteral("Ore eccedenti"));
    ds.FieldByName(QStringLiteral("FLORDO"))->SetValue(50.0);
    ds.Post();
    ds.BeforePost = [](TZqClientDataSet &d) {
      if (d.FieldByName(QStringLiteral("FLORDO"))->AsFloat() <= 0)
        throw EZqWarning(QStringLiteral("Importo lordo obbligatorio"));
    };
    source.SetDataSet(&ds);
    grid = new TZqCtrlGrid(&window);
    grid->SetRowCount(3);
    grid->SetPanelFactory([](QWidget *panel, TZqDataSource *row) {
      auto *l = new QHBoxLayout(panel);
      for (const char *field : {"SVOCE", "FLORDO"}) {
        auto *e = new TZqDBEdit(row, QString::fromLatin1(field), panel);
        e->setObjectName(QStringLiteral("ed") + QString::fromLatin1(field));
        l->addWidget(e);
      }
    });
    grid->SetDataSource(&source);
    (new QVBoxLayout(&window))->addWidget(grid);
    window.resize(600, 300);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(WaitActive(&window));
  }
  TZqDBEdit *Edit(int panel, const char *field) const {
    return grid->Panel(panel)->findChild<TZqDBEdit *>(QStringLiteral("ed") + QString::fromLatin1(field));
  }
  TZqClientDataSet ds;
  TZqDataSource source;
  QWidget window;
  TZqCtrlGrid *grid = nullptr;
};

// The office was on a saved row, inserted a new one and chose its kind in a
// search: the focus the search gives back (to the saved row's field) posts
// nothing. A click on the saved row then is refused once: the office stays on
// the new row, its first field focused, and nothing is written.
TEST_F(ControlGridRefusal, ARowThatCannotBeLeftGivesOneBoxAndKeepsTheOffice) {
  OwnBoxes boxes;
  QTest::mouseClick(Edit(0, "FLORDO"), Qt::LeftButton);
  ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == Edit(0, "FLORDO"); }));
  source.Append();
  ds.FieldByName(QStringLiteral("SVOCE"))->SetAsString(QStringLiteral("Attività"));
  ASSERT_EQ(ds.State(), TZqDataSetState::Insert);
  {
    QDialog search(&window);
    search.open();
    ASSERT_TRUE(WaitActive(&search));
    search.close();
  }
  ASSERT_TRUE(WaitActive(&window));
  QTest::qWait(200);
  EXPECT_EQ(boxes.Texts(), QStringList());
  EXPECT_EQ(ds.State(), TZqDataSetState::Insert);

  QTest::mouseClick(Edit(0, "FLORDO"), Qt::LeftButton);
  ASSERT_TRUE(WaitUntil([&] { return boxes.Texts().size() == 1 && QApplication::activeModalWidget() == nullptr; }))
      << boxes.Texts().join(u'|').toStdString() << " / " << int(ds.State()) << " / "
      << (QApplication::activeModalWidget() ? QApplication::activeModalWidget()->metaObject()->className() : "");
  ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == Edit(1, "SVOCE"); }))
      << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
  QTest::qWait(200);
  EXPECT_EQ(boxes.Texts(), QStringList{QStringLiteral("Importo lordo obbligatorio")});
  EXPECT_EQ(ds.State(), TZqDataSetState::Insert);
  EXPECT_EQ(ds.RecordCount(), 1);
}

// A date that does not exist, typed and left with Tab: refused there, in one
// box naming the field, the focus back on it with what was typed; nothing
// written.
TEST(EditRefusal, ADateThatDoesNotExistIsRefusedWhenLeft) {
  TZqClientDataSet ds;
  ds.AddFieldDef(QStringLiteral("DINIZIO"), TZqFieldType::Date);
  ds.AddFieldDef(QStringLiteral("SNOTE"), TZqFieldType::String, 20);
  ds.CreateDataSet();
  ds.FieldByName(QStringLiteral("DINIZIO"))->Def().displayLabel = QStringLiteral("Inizio anno scolastico");
  ds.Append();
  ds.FieldByName(QStringLiteral("DINIZIO"))->SetAsDate(QDate(2024, 9, 1));
  ds.Post();
  TZqDataSource source;
  source.SetDataSet(&ds);
  QWidget window;
  auto *layout = new QVBoxLayout(&window);
  auto *date = new TZqDBDateEdit(&source, QStringLiteral("DINIZIO"), &window);
  auto *note = new TZqDBEdit(&source, QStringLiteral("SNOTE"), &window);
  layout->addWidget(date);
  layout->addWidget(note);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(WaitActive(&window));
  OwnBoxes boxes;
  date->setFocus();
  ASSERT_TRUE(WaitUntil([&] { return date->hasFocus(); }));
  date->selectAll();
  TypeIntoFocus(QStringLiteral("31/02/2025"));
  KeyIntoFocus(Qt::Key_Tab);
  ASSERT_TRUE(WaitUntil([&] { return boxes.Texts().size() == 1 && date->hasFocus(); }));
  QTest::qWait(200);
  ASSERT_EQ(boxes.Texts().size(), 1);
  EXPECT_TRUE(boxes.Texts().first().contains(QStringLiteral("Inizio anno scolastico")))
      << boxes.Texts().first().toStdString();
  EXPECT_EQ(date->text(), QStringLiteral("31/02/2025"));
  EXPECT_EQ(ds.FieldByName(QStringLiteral("DINIZIO"))->AsDate(), QDate(2024, 9, 1));
  // Corrected, it is left without a word.
  date->selectAll();
  TypeIntoFocus(QStringLiteral("28/02/2025"));
  KeyIntoFocus(Qt::Key_Tab);
  ASSERT_TRUE(WaitUntil([&] { return note->hasFocus(); }));
  EXPECT_EQ(boxes.Texts().size(), 1);
  source.Post();
  EXPECT_EQ(ds.FieldByName(QStringLiteral("DINIZIO"))->AsDate(), QDate(2025, 2, 28));
}

class Refusals : public DisplayTest {};

// "Preparazione cedolino" of a person with a saved row: the office clicks a
// field of that row, inserts a row and picks its sub-compensation in
// "Ricerca". The focus the search gives back posts nothing (the new row has
// no gross yet): no box at all, the new row still being typed.
TEST_F(Refusals, ASearchClosedOverAPreparedRowGivesNoBox) {
  Exec(QStringLiteral("INSERT INTO TCUTC_TIPICOMPENSOCU VALUES (1000101, 'IMP01', 'Attività', 0)"));
  Exec(QStringLiteral("INSERT INTO TCUTS_SOTTOCOMPENSICU VALUES (1000102, 'B1', 'Importi B1', 1000101)"));
  TfrzunCURighe fr;
  fr.OpenMain(QStringLiteral("IACOMID"), 1000001, true); // FERRARESI MARCO
  fr.resize(1000, 500);
  fr.show();
  fr.activateWindow();
  ASSERT_TRUE(WaitActive(&fr));
  TZqQueryCollection *rows = fr.MainDataSet();
  fr.NuovaRiga(1000102, 3);
  rows->FieldByName(QStringLiteral("FVACRLORDO"))->SetValue(QVariant::fromValue(Currency::fromInt(5)));
  rows->Post();
  ASSERT_EQ(rows->State(), TZqDataSetState::Browse);
  const int saved = rows->RecordCount();
  auto *gross = fr.CtrlGrid()->Panel(0)->findChild<TZqDBEdit *>(QStringLiteral("edLordo"));
  ASSERT_NE(gross, nullptr);
  QTest::mouseClick(gross, Qt::LeftButton);
  ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == gross; }));
  OnModal([](QWidget *w) {
    auto *search = qobject_cast<TfmZqSearch *>(w);
    ASSERT_NE(search, nullptr) << w->metaObject()->className();
    TZqClientDataSet *found = search->Rows();
    int row = 0;
    for (found->First(); !found->Eof() && found->Fields(0)->AsLargeInt() != 1000102; found->Next())
      ++row;
    search->SelectRow(row);
    search->OkButton()->click();
  });
  const int cuts = fr.CercaSottoCompenso();
  ASSERT_EQ(cuts, 1000102);
  fr.NuovaRiga(cuts, 3);
  ASSERT_TRUE(WaitActive(&fr));
  QTest::qWait(500);
  EXPECT_EQ(m_boxes->Texts(), QStringList());
  EXPECT_EQ(rows->State(), TZqDataSetState::Insert);
  rows->Cancel();
  EXPECT_EQ(rows->RecordCount(), saved);
}

// "Compensi NoiPA": a quantity flag of 5 confirmed with Ctrl+Return gives one
// box naming the column, and the row is not written.
TEST_F(Refusals, AQuantityFlagOutOfRangeGivesOneBox) {
  TfrZunCuCodici *f = ApriCodiciNoiPA(QStringLiteral("Compensi NoiPA"));
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return f->Grid()->hasFocus(); }));
  const QString count = QStringLiteral("SELECT COUNT(*) FROM TCUTC_TIPICOMPENSOCU");
  const int before = Scalar(count).toInt();
  KeyIntoFocus(Qt::Key_Insert, Qt::ControlModifier);
  ASSERT_TRUE(WaitUntil([&] { return f->MainDataSet()->State() == TZqDataSetState::Insert; }));
  for (const QString &typed : {QStringLiteral("AUDORE5"), QStringLiteral("Quintuplo"), QStringLiteral("5")}) {
    TypeIntoFocus(typed);
    KeyIntoFocus(Qt::Key_Tab);
  }
  KeyIntoFocus(Qt::Key_Return, Qt::ControlModifier);
  ASSERT_TRUE(WaitUntil([&] { return !m_boxes->Texts().isEmpty() && !QApplication::activeModalWidget(); }));
  QTest::qWait(300);
  ASSERT_EQ(m_boxes->Texts().size(), 1) << m_boxes->Texts().join(QStringLiteral(" | ")).toStdString();
  EXPECT_TRUE(m_boxes->Texts().first().contains(QStringLiteral("A quantità")))
      << m_boxes->Texts().first().toStdString();
  f->MainDataSet()->Cancel();
  EXPECT_EQ(Scalar(count).toInt(), before);
}

// "Commissioni": a commission that ends before it starts, confirmed with
// Ctrl+Return: one box naming both dates, nothing written.
TEST_F(Refusals, ACommissionEndingBeforeItStartsGivesOneBox) {
  Item(QStringLiteral("xafCoes"))->Choose();
  auto *form = qobject_cast<TZqAttForm *>(Item(QStringLiteral("xafCoes")));
  auto *w = form ? qobject_cast<TfmZunETabCompensi *>(form->FindOpenForm()) : nullptr;
  ASSERT_NE(w, nullptr);
  TfrZunAmkCommni *f = w->frZunAmkCommni;
  f->MainDataSet()->Append();
  const struct {
    const char *field, *typed;
  } fields[] = {{"SCMMNUMERO", "VIII"},
                {"SCMMDENOM", "Liceo"},
                {"SCMMCODMECC", "MIPC01000A"},
                {"DCMMINIZIOPAG", "05/07/2025"},
                {"DCMMFINEPAG", "15/06/2025"}};
  for (const auto &c : fields) {
    TZqDBEdit *e = f->Edit(QString::fromLatin1(c.field));
    ASSERT_NE(e, nullptr) << c.field;
    e->setFocus();
    ASSERT_TRUE(WaitUntil([&] { return e->hasFocus(); })) << c.field;
    e->selectAll();
    TypeIntoFocus(QString::fromLatin1(c.typed));
  }
  KeyIntoFocus(Qt::Key_Return, Qt::ControlModifier);
  ASSERT_TRUE(WaitUntil([&] { return !m_boxes->Texts().isEmpty() && !QApplication::activeModalWidget(); }));
  QTest::qWait(300);
  ASSERT_EQ(m_boxes->Texts().size(), 1) << m_boxes->Texts().join(QStringLiteral(" | ")).toStdString();
  EXPECT_TRUE(m_boxes->Texts().first().contains(QStringLiteral("15/06/2025")) &&
              m_boxes->Texts().first().contains(QStringLiteral("05/07/2025")))
      << m_boxes->Texts().first().toStdString();
  f->MainDataSet()->Cancel();
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TCMM_COMMISSIONI WHERE SCMMNUMERO = 'VIII'")).toInt(), 0);
}

} // namespace
