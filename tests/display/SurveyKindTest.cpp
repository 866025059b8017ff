// "Imposta tipo supplenza per rilevazione oneri" as the office uses it: a
// salary month registered by the payslip run, its row in the grid, the cell
// "Tipo supplenza" clicked and opened with F2, the kind chosen from the list
// with the keyboard, OK; the registration keeps the kind chosen.
#include "DisplayTest.h"
#include "ZqDBGrid.h"
#include "ZqDataSet.h"
#include "ZqDataSetModel.h"
#include "zunFAggVert.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

using namespace paveno::test;

namespace {

class SurveyKind : public DisplayTest {
protected:
  // The kinds' list open in the grid, with the focus.
  static QComboBox *openList(const TZqDBGrid &grid) {
    auto *list = qobject_cast<QComboBox *>(QApplication::focusWidget());
    return list && grid.viewport()->isAncestorOf(list) ? list : nullptr;
  }
  // Where the office sees a cell: its part right of the fixed columns and
  // within the viewport.
  static QRect seen(const TZqDBGrid &grid, const QRect &r) {
    QRect room = grid.viewport()->rect();
    if (grid.FixedView())
      room.setLeft(grid.FixedView()->width());
    return r.intersected(room);
  }
  // The grid's row of a person's registration.
  static int rowOf(const TZqDBGrid &grid, int acom) {
    auto *model = qobject_cast<TZqDataSetModel *>(grid.model());
    TZqClientDataSet *ds = model->DataSet();
    for (int r = 0; r < model->rowCount(); ++r)
      if (ds->ValueAt(r, ds->FieldIndex(QStringLiteral("IACOMID"))).toInt() == acom)
        return r;
    return -1;
  }
};

// Ferraresi's March salary, its kind chosen three times as the office
// chooses it, each time confirmed with OK (and the window's question to save
// answered Yes) and read back from the database:
// - F2 on the cell, Down three times, Enter: the third kind ("Supplenza
//   temporanea fino al termine delle attività didattiche", number 3). The run
//   writes 0, no kind: the list opens on nothing, the first Down reaches the
//   first kind. F2 once only put the row in edit ("Modifica") and no list
//   showed;
// - the kind's text typed on the cell, Enter: "Supplenza annuale" is kind 2
//   (typing once stopped at the blank after "Supplenza", kind 1 whatever
//   followed);
// - a double click on the cell, Down, Enter: from kind 2 to kind 3.
// Each list shows whole where the office sees it: right of the fixed columns
// and within the viewport (the column is wider than the room left).
TEST_F(SurveyKind, TheKindChosenWithTheKeyboardIsWritten) {
  constexpr int kFerraresi = 1000001; // teacher, tenured
  ASSERT_NO_FATAL_FAILURE(RegisterMarchSalary(kFerraresi));
  const QVariant id = Scalar(QStringLiteral("SELECT IREGSID FROM TREGS_REGISTROSTIP WHERE IACOMID = %1 AND "
                                            "ICOTID = 10001 AND IMESID = 3")
                                 .arg(kFerraresi));
  ASSERT_TRUE(id.isValid());
  TZqClientDataSet params;
  params.AddFieldDef(QStringLiteral("IMESID"), TZqFieldType::Integer);
  params.AddFieldDef(QStringLiteral("IMESIDA"), TZqFieldType::Integer);
  params.CreateDataSet();
  params.Append();
  params.FieldByName(QStringLiteral("IMESID"))->SetAsInteger(3);
  params.FieldByName(QStringLiteral("IMESIDA"))->SetAsInteger(3);
  params.Post();
  enum Open { F2, Typed, DoubleClick };
  // before: the list's row as it opens (-1: none), not seen when typing opens it.
  const struct {
    Open open;
    const char *typed;
    int downs, before, kind;
  } cases[] = {
      {F2, "", 3, -1, 3},
      {Typed, "Supplenza annuale", 0, -1, 2},
      {DoubleClick, "", 1, 1, 3},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.open == F2 ? "F2" : c.open == Typed ? c.typed : "double click");
    m_boxes->Forget();
    bool seenWindow = false;
    OnModal([&](QWidget *w) {
      auto *window = Expected<TfmzunAggVert>(w);
      if (!window)
        return;
      seenWindow = true;
      auto *grid = window->findChild<TZqDBGrid *>();
      ASSERT_NE(grid, nullptr);
      ASSERT_TRUE(WaitUntil([&] { return grid->isVisible() && rowOf(*grid, kFerraresi) >= 0; }));
      ASSERT_TRUE(WaitActive(window));
      const int column = grid->ColumnOfField(QStringLiteral("IREGSSUPPLMAT"));
      ASSERT_GE(column, grid->FixedColumns());
      const QModelIndex cell = grid->model()->index(rowOf(*grid, kFerraresi), column);
      // The click lands on the part of the cell the office sees.
      const QRect target = seen(*grid, grid->visualRect(cell));
      ASSERT_FALSE(target.isEmpty());
      QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, target.center());
      ASSERT_TRUE(WaitUntil([&] { return grid->currentIndex() == cell && grid->hasFocus(); }));
      if (c.open == F2)
        KeyIntoFocus(Qt::Key_F2);
      else if (c.open == DoubleClick)
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, target.center());
      else
        TypeIntoFocus(QString::fromUtf8(c.typed));
      ASSERT_TRUE(WaitUntil([&] { return openList(*grid) && openList(*grid)->isVisible(); }))
          << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "no focus");
      QComboBox *list = openList(*grid);
      EXPECT_EQ(seen(*grid, list->geometry()), list->geometry())
          << list->geometry().x() << "+" << list->geometry().width() << " in " << grid->viewport()->width() << " from "
          << grid->FixedView()->width();
      EXPECT_EQ(list->count(), 4);
      if (c.open != Typed)
        EXPECT_EQ(list->currentIndex(), c.before);
      for (int i = 0; i < c.downs; ++i)
        KeyIntoFocus(Qt::Key_Down);
      EXPECT_EQ(list->currentData().toInt(), c.kind) << list->currentText().toStdString();
      KeyIntoFocus(Qt::Key_Return);
      ASSERT_TRUE(WaitUntil([&] { return !openList(*grid) && grid->hasFocus(); }));
      EXPECT_EQ(grid->model()->data(cell, Qt::EditRole).toInt(), c.kind);
      window->findChild<QPushButton *>(QStringLiteral("buOk"))->click();
    });
    TfmzunAggVert::Execute(QStringLiteral("Imposta tipo supplenza per rilevazione oneri"),
                           QStringLiteral("TfrZunRegsOneri"),
                           QStringLiteral("Premere il tasto \"BackSpace\" (<--) per annullare la scelta"), &params);
    EXPECT_TRUE(seenWindow);
    EXPECT_EQ(m_boxes->Texts(), QStringList{QStringLiteral("Salvare le modifiche?")})
        << m_boxes->Texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT IREGSSUPPLMAT FROM TREGS_REGISTROSTIP WHERE IREGSID = %1").arg(id.toInt()))
                  .toInt(),
              c.kind);
  }
}

} // namespace
