// The windows driven by the keyboard alone, as an office that never takes the
// mouse: "Inserisci" by its key puts the cursor in the new row and every
// value typed lands in the column the office sees, dates included; a dialog
// takes what is typed in its first field at once. What is typed is read back
// from the archive.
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

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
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

// "Orari/Riduzioni" of a new salary variation of May: the "Al" date of the
// period typed by keys (Right to its cell, the date, Tab) is the period's end.
// Off until it opens the periods the way a month with salary amounts does (the demo now has them).
TEST_F(KeyboardOnly, DISABLED_ThePeriodsDateCellsTakeTheKeyboard) {
  // A person whose salary data hold no amounts (the demo school's
  // demonstration amounts taken away): saving sends the office to the periods.
  Exec(QStringLiteral("DELETE FROM TASTR_ANASTIPRIGHE WHERE IASTIID IN (SELECT IASTIID FROM TASTI_ANASTIPENDI "
                      "WHERE IACOMID = 1000000)"));
  TfmZunVarFond variation;
  variation.IACOMID = 1000000; // BERTOLINI CHIARA
  variation.ICOTID = 10001;    // "Stipendio"
  variation.Mese = 5;
  variation.Descrizione = QStringLiteral("Stipendio");
  variation.ShowDipendente();
  variation.show();
  ASSERT_EQ(variation.frzunVarmFond->MainDataSet()->State(), TZqDataSetState::Insert);
  QDate al;
  bool seen = false;
  // The message that sends the office to the periods is answered by the
  // program's own boxes; then the dialog.
  OnModal([&](QWidget *w) {
    if (qobject_cast<QMessageBox *>(w)) {
      OnModal([&](QWidget *w2) {
        auto *dlg = Expected<TfmZunVape>(w2);
        if (!dlg)
          return;
        seen = true;
        EXPECT_TRUE(WaitActive(dlg));
        TZqDBGrid *grid = dlg->frZunVape->Grid();
        TZqQueryCollection *periods = dlg->frZunVape->MainDataSet();
        if (periods->IsEmpty() && periods->State() == TZqDataSetState::Browse)
          KeyIntoFocus(Qt::Key_Insert, Qt::ControlModifier);
        EXPECT_TRUE(WaitUntil([&] { return grid->hasFocus() && grid->currentIndex().isValid(); }));
        const int column = grid->ColumnOfField(QStringLiteral("DVAPEAL"));
        while (grid->currentIndex().column() < column && grid->hasFocus())
          KeyIntoFocus(Qt::Key_Right);
        TypeIntoFocus(QStringLiteral("29/05/2025"));
        KeyIntoFocus(Qt::Key_Tab);
        WaitUntil([&] { return grid->hasFocus(); });
        periods->First();
        al = periods->FieldByName(QStringLiteral("DVAPEAL"))->AsDate();
        dlg->CancelButton()->click();
      });
      return;
    }
    ADD_FAILURE() << w->metaObject()->className();
    w->close();
  });
  variation.frzunVarmFond->DataSource()->Post();
  ASSERT_TRUE(WaitUntil([&] { return seen; })) << m_boxes->Texts().join(u'|').toStdString();
  EXPECT_EQ(al, QDate(2025, 5, 29));
}

} // namespace
