// A value a cell refuses, typed into the grid on a display: one message naming
// the column and the value, shown once the editor closed; the refused cell
// still the current one, open again on what was typed; nothing written; the
// program alive.
#include "DisplaySupport.h"
#include "ZqDBGrid.h"
#include "ZqDataSet.h"
#include "ZqDataSource.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace paveno::test;

namespace {

// The editor open in the grid, with the focus.
QLineEdit *openEditor(const TZqDBGrid &grid) {
  auto *line = qobject_cast<QLineEdit *>(QApplication::focusWidget());
  return line && grid.viewport()->isAncestorOf(line) ? line : nullptr;
}

// Types the text into a cell of the grid (its first key opens the editor) and
// leaves it with Tab, as the office does.
void typeInCell(TZqDBGrid &grid, int row, int column, const QString &text) {
  grid.setFocus();
  grid.setCurrentIndex(grid.model()->index(row, column));
  TypeIntoFocus(text);
  KeyIntoFocus(Qt::Key_Tab);
}

// One record with a date, a date and time, a whole number and an amount.
class GridRefusal : public ::testing::Test {
protected:
  void SetUp() override {
    ds.AddFieldDef(QStringLiteral("DDATA"), TZqFieldType::Date);
    ds.AddFieldDef(QStringLiteral("DMOMENTO"), TZqFieldType::DateTime);
    ds.AddFieldDef(QStringLiteral("ICODICE"), TZqFieldType::Integer);
    ds.AddFieldDef(QStringLiteral("FIMPORTO"), TZqFieldType::Float);
    ds.CreateDataSet();
    ds.FieldByName(QStringLiteral("DDATA"))->Def().displayLabel = QStringLiteral("Data");
    ds.FieldByName(QStringLiteral("DMOMENTO"))->Def().displayLabel = QStringLiteral("Data e ora");
    ds.FieldByName(QStringLiteral("ICODICE"))->Def().displayLabel = QStringLiteral("Codice");
    ds.FieldByName(QStringLiteral("FIMPORTO"))->Def().displayLabel = QStringLiteral("Stipendio");
    ds.Append();
    ds.FieldByName(QStringLiteral("DDATA"))->SetAsDate(QDate(2025, 3, 15));
    ds.FieldByName(QStringLiteral("DMOMENTO"))->SetValue(QDateTime(QDate(2025, 3, 15), QTime(10, 30)));
    ds.FieldByName(QStringLiteral("ICODICE"))->SetAsInteger(7);
    ds.FieldByName(QStringLiteral("FIMPORTO"))->SetValue(1200.0);
    ds.Post();
    source.SetDataSet(&ds);
    grid = new TZqDBGrid(&source, &window);
    (new QVBoxLayout(&window))->addWidget(grid);
    window.resize(700, 300);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(WaitActive(&window));
  }
  TZqClientDataSet ds;
  TZqDataSource source;
  QWidget window;
  TZqDBGrid *grid = nullptr;
};

TEST_F(GridRefusal, OneMessageOnceTheEditorClosedAndNothingWritten) {
  const struct {
    const char *field, *caption, *typed;
    bool newRow;
  } cases[] = {
      {"DDATA", "Data", "31022025", false},
      {"DDATA", "Data", "31022025", true},
      {"DMOMENTO", "Data e ora", "27/03/2025 25:00", false},
      {"ICODICE", "Codice", "1234567890123456", false},
      {"ICODICE", "Codice", "1x", true},
      {"FIMPORTO", "Stipendio", "12x", false},
  };
  OwnBoxes boxes;
  int shown = 0;
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.typed + (c.newRow ? " (new row)" : ""));
    const QString field = QString::fromLatin1(c.field), typed = QString::fromLatin1(c.typed);
    if (c.newRow)
      source.Append();
    const int row = c.newRow ? 1 : 0;
    const QVariant before = ds.FieldByName(field)->Value();
    const int column = grid->ColumnOfField(field);
    typeInCell(*grid, row, column, typed);
    // After OK the cell is open again on what was typed; Escape drops it.
    ASSERT_TRUE(WaitUntil([&] {
      QLineEdit *again = openEditor(*grid);
      return boxes.Texts().size() > shown && again && again->text() == typed;
    }));
    ++shown;
    KeyIntoFocus(Qt::Key_Escape);
    ASSERT_TRUE(WaitUntil([&] { return !openEditor(*grid) && grid->hasFocus(); }));
    EXPECT_TRUE(boxes.Texts().last().contains(QString::fromLatin1(c.caption)) && boxes.Texts().last().contains(typed))
        << boxes.Texts().last().toStdString();
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(row, column));
    EXPECT_EQ(ds.FieldByName(field)->Value(), before);
    source.Cancel();
    EXPECT_EQ(ds.RecordCount(), 1);
    EXPECT_EQ(boxes.Texts().size(), shown);
  }
}

} // namespace
