// The windows driven by the keyboard alone, as an office that never takes the
// mouse: "Inserisci" by its key puts the cursor in the new row and every
// value typed lands in the column the office sees, dates included, in a
// dialog opened by its key too; a dialog takes what is typed in its first
// field at once. What is typed is read back from the archive.
#include "AbiFInsertIBAN.h"
#include "CodiciNoiPA.h"
#include "DisplayTest.h"
#include "ZqDBGrid.h"
#include "ZqDataSetModel.h"
#include "ZqQueryCollection.h"
#include "zunFVape.h"
#include "zunFVarFond.h"
#include "zunRVape.h"
#include "zunRVarmFond.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

using namespace paveno::test;

namespace {

class KeyboardOnly : public DisplayTest {};

// "Compensi NoiPA": Ctrl+Ins, then code, Tab, description, Tab, the quantity
// flag, Ctrl+Return ("Conferma"). Whatever cell was current before, the row
// is saved with each value in its own column.
TEST_F(KeyboardOnly, ANewTableRowTakesWhatIsTypedInItsColumns) {
  TfrZunCuCodici *f = ApriCodiciNoiPA(QStringLiteral("Compensi NoiPA"));
  ASSERT_NE(f, nullptr);
  TZqDBGrid *grid = f->Grid();
  ASSERT_TRUE(WaitUntil([&] { return grid->hasFocus(); }));
  // The office was reading the last column of the first row.
  if (grid->model()->rowCount() > 0)
    grid->setCurrentIndex(grid->model()->index(0, grid->ColumnOfField(QStringLiteral("LCUTCQUANTITA"))));
  KeyIntoFocus(Qt::Key_Insert, Qt::ControlModifier);
  ASSERT_TRUE(WaitUntil([&] { return f->MainDataSet()->State() == TZqDataSetState::Insert; }));
  for (const QString &typed : {QStringLiteral("AUDORE1"), QStringLiteral("Doppio"), QStringLiteral("1")}) {
    TypeIntoFocus(typed);
    KeyIntoFocus(Qt::Key_Tab);
  }
  KeyIntoFocus(Qt::Key_Return, Qt::ControlModifier);
  ASSERT_TRUE(WaitUntil([&] { return f->MainDataSet()->State() == TZqDataSetState::Browse; }))
      << m_boxes->Texts().join(QStringLiteral(" | ")).toStdString();
  EXPECT_EQ(m_boxes->Texts(), QStringList());
  EXPECT_EQ(Scalar(QStringLiteral("SELECT SCUTCDESCRIZIONE || '|' || LCUTCQUANTITA FROM TCUTC_TIPICOMPENSOCU WHERE "
                                  "SCUTCCODICE = 'AUDORE1'"))
                .toString(),
            QStringLiteral("Doppio|1"));
}

// The IBAN dialog: what is typed at once replaces the IBAN it opened with,
// and Return keeps what was typed.
TEST_F(KeyboardOnly, ADialogTakesTypingInItsFirstField) {
  TfmInsertIBAN dlg(fmzunMain);
  dlg.edIban->setText(QStringLiteral("IT60X0542811101000000123456"));
  dlg.open();
  ASSERT_TRUE(WaitActive(&dlg));
  ASSERT_TRUE(WaitUntil([&] { return dlg.isAncestorOf(QApplication::focusWidget()); }));
  TypeIntoFocus(QStringLiteral("IT16Q0760102400000000131676"));
  KeyIntoFocus(Qt::Key_Return);
  ASSERT_TRUE(WaitUntil([&] { return !dlg.isVisible(); }))
      << m_boxes->Texts().join(u'|').toStdString() << " / " << dlg.edIban->text().toStdString() << " / "
      << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() + " in " +
                                            QApplication::focusWidget()->window()->windowTitle().toStdString()
                                      : std::string());
  EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
  EXPECT_EQ(dlg.Iban(), QStringLiteral("IT16Q0760102400000000131676"));
}

// "Orari/Riduzioni" of a new salary variation of May, by keys alone: the
// variation saved with Ctrl+Return (May has its salary amounts, so nothing
// sends the office to the periods), F6 opens them; Ctrl+Ins starts the first
// period (from 1 May), Right to its "Al", 29/05/2025 typed, Tab; Ctrl+Ins
// once more starts the period after it (from 30 May), "Al" 30/05/2025 typed,
// the thirty days of the month in all; Return applies them. The archive holds
// the month split where it was typed, each period's days counted from its
// dates.
TEST_F(KeyboardOnly, ThePeriodsDateCellsTakeTheKeyboard) {
  TfmZunVarFond variation;
  ASSERT_NO_FATAL_FAILURE(ShowNewMaySalary(variation));
  TfrzunVarmFond *frame = variation.frzunVarmFond;
  ASSERT_EQ(frame->MainDataSet()->State(), TZqDataSetState::Insert);
  ASSERT_TRUE(WaitUntil([&] { return variation.isAncestorOf(QApplication::focusWidget()); }));
  ASSERT_NO_FATAL_FAILURE(SaveSalaryByKeys(variation));
  EXPECT_EQ(m_boxes->Texts(), QStringList());
  EXPECT_EQ(m_boxes->OtherModals(), QStringList());
  const int id = frame->IdCorrente();
  ASSERT_GT(id, 0);
  bool seen = false;
  // Each step waits for what the keys did; a step that did not happen ends
  // the answer, and the dialog is closed for it (OnModal).
  OnModal([&](QWidget *w) {
    auto *dlg = Expected<TfmZunVape>(w);
    if (!dlg)
      return;
    seen = true;
    ASSERT_TRUE(WaitActive(dlg));
    TZqDBGrid *grid = dlg->frZunVape->Grid();
    TZqQueryCollection *periods = dlg->frZunVape->MainDataSet();
    ASSERT_TRUE(WaitUntil([&] { return grid->hasFocus(); }));
    ASSERT_TRUE(periods->IsEmpty());
    const int al = grid->ColumnOfField(QStringLiteral("DVAPEAL"));
    ASSERT_GE(al, 0);
    for (const QString &typed : {QStringLiteral("29/05/2025"), QStringLiteral("30/05/2025")}) {
      SCOPED_TRACE(typed.toStdString());
      KeyIntoFocus(Qt::Key_Insert, Qt::ControlModifier);
      ASSERT_TRUE(WaitUntil([&] {
        return periods->State() == TZqDataSetState::Insert && grid->hasFocus() && grid->currentIndex().isValid();
      })) << m_boxes->Texts().join(u'|').toStdString();
      while (grid->currentIndex().column() < al && grid->hasFocus())
        KeyIntoFocus(Qt::Key_Right);
      ASSERT_EQ(grid->currentIndex().column(), al);
      TypeIntoFocus(typed);
      KeyIntoFocus(Qt::Key_Tab);
      ASSERT_TRUE(WaitUntil([&] { return grid->hasFocus(); }));
    }
    KeyIntoFocus(Qt::Key_Return);
    ASSERT_TRUE(WaitUntil([&] { return !dlg->isVisible(); })) << m_boxes->Texts().join(u'|').toStdString();
    EXPECT_EQ(dlg->result(), int(QDialog::Accepted));
  });
  KeyIntoFocus(Qt::Key_F6);
  ASSERT_TRUE(WaitUntil([&] { return seen; })) << m_boxes->Texts().join(u'|').toStdString();
  EXPECT_EQ(m_boxes->Texts(), QStringList());
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TVAPE_PERIODIVAR WHERE IVARMID = %1").arg(id)).toInt(), 2);
  const QString days = QStringLiteral("SELECT IVAPEGIORNI FROM TVAPE_PERIODIVAR WHERE IVARMID = %1 AND "
                                      "DVAPEDAL = '%2' AND DVAPEAL = '%3'");
  EXPECT_EQ(Scalar(days.arg(id).arg(QStringLiteral("2025-05-01"), QStringLiteral("2025-05-29"))).toInt(), 29);
  EXPECT_EQ(Scalar(days.arg(id).arg(QStringLiteral("2025-05-30"), QStringLiteral("2025-05-30"))).toInt(), 1);
}

} // namespace
