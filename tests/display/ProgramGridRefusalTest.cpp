// A value refused by a cell of the program's grids, typed on a display as the
// office types it: one message naming the column and the value, the refused
// cell still the current one and open again on what was typed, nothing
// written, the program alive.
#include "DisplayTest.h"
#include "ZqAttItem.h"
#include "ZqDBGrid.h"
#include "ZqDataSetModel.h"
#include "ZqQueryCollection.h"
#include "zunFTabFeste.h"
#include "zunRAstiDip.h"
#include "zunRFeste.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>

using namespace paveno::test;

namespace {

class ProgramGridRefusal : public DisplayTest {
protected:
  // Types into a cell (its first key opens the editor), leaves it with Tab and
  // waits for the refusal: its message, the cell still the current one.
  void Refused(TZqDBGrid &grid, int row, const QString &field, const QString &typed, const QString &caption) {
    const int column = grid.ColumnOfField(field);
    ASSERT_GE(column, 0) << field.toStdString();
    const qsizetype before = m_boxes->Texts().size();
    grid.setFocus();
    grid.setCurrentIndex(grid.model()->index(row, column));
    TypeIntoFocus(typed);
    KeyIntoFocus(Qt::Key_Tab);
    const auto editor = [&grid]() -> QLineEdit * {
      auto *line = qobject_cast<QLineEdit *>(QApplication::focusWidget());
      return line && grid.viewport()->isAncestorOf(line) ? line : nullptr;
    };
    // After OK the cell is open again on what was typed, to be corrected.
    ASSERT_TRUE(WaitUntil([&] { return m_boxes->Texts().size() > before && editor() && editor()->text() == typed; }));
    EXPECT_EQ(m_boxes->Texts().size(), before + 1);
    const QString said = m_boxes->Texts().last();
    EXPECT_TRUE(said.contains(caption) && said.contains(typed)) << said.toStdString();
    EXPECT_EQ(grid.currentIndex(), grid.model()->index(row, column));
    KeyIntoFocus(Qt::Key_Escape);
    ASSERT_TRUE(WaitUntil([&] { return !editor() && grid.hasFocus(); }));
    EXPECT_EQ(m_boxes->Texts().size(), before + 1);
  }
};

TEST_F(ProgramGridRefusal, HolidaysOnANewAndAnExistingRow) {
  Item(QStringLiteral("xafFeste"))->Choose();
  auto *w = qobject_cast<TfmTabFeste *>(qobject_cast<TZqAttForm *>(Item(QStringLiteral("xafFeste")))->FindOpenForm());
  ASSERT_NE(w, nullptr);
  TfrZunFeste *f = w->Frame();
  TZqDBGrid *grid = f->Grid();
  TZqQueryCollection *ds = f->MainDataSet();
  ASSERT_GT(ds->RecordCount(), 0);
  const QString count = QStringLiteral("SELECT COUNT(*) || '/' || MAX(DFESDATA) FROM TFES_FESTIVITA");
  const QString stored = Scalar(count).toString();
  const struct {
    const char *field, *caption, *typed;
    bool newRow;
  } cases[] = {
      {"DFESDATA", "Data", "31022025", false},
      {"DFESDATA", "Data", "31022025", true},
      {"IFESTIPO", "Tipo", "1x", false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.typed + (c.newRow ? " (new row)" : ""));
    if (c.newRow)
      f->Action(QStringLiteral("acInsert"))->trigger();
    const int row = c.newRow ? ds->Model()->CurrentRow() : 0;
    Refused(*grid, row, QString::fromLatin1(c.field), QString::fromLatin1(c.typed), QString::fromLatin1(c.caption));
    if (ds->State() != TZqDataSetState::Browse)
      ds->Cancel();
    EXPECT_EQ(Scalar(count).toString(), stored);
  }
}

TEST_F(ProgramGridRefusal, SalaryOfAPerson) {
  TfrZunAstiDip p;
  p.resize(900, 500);
  p.show();
  p.activateWindow();
  ASSERT_TRUE(WaitActive(&p));
  p.OpenMain(QStringLiteral("IACOMID"), 1000000, true);
  p.HelpCCNL()->setChecked(false);
  TZqQueryCollection *ds = p.MainDataSet();
  ASSERT_TRUE(ds->Locate(QStringLiteral("MES_IMESID"), 3));
  const QString stored = QStringLiteral("SELECT LIST(R.FASTRIMPORTO, '|') FROM TASTR_ANASTIPRIGHE R JOIN "
                                        "TASTI_ANASTIPENDI S ON S.IASTIID = R.IASTIID WHERE S.IACOMID = 1000000");
  const QString before = Scalar(stored).toString();
  TZqDBGrid *g = p.Grid();
  const int column = g->ColumnOfField(QStringLiteral("FASTRIMPORTO01"));
  ASSERT_GE(column, 0);
  const QString caption = g->model()->headerData(column, Qt::Horizontal).toString();
  Refused(*g, ds->RecNo() - 1, QStringLiteral("FASTRIMPORTO01"), QStringLiteral("12x"), caption);
  if (ds->State() != TZqDataSetState::Browse)
    ds->Cancel();
  EXPECT_EQ(Scalar(stored).toString(), before);
}

} // namespace
