// What an office types wrong into the program's grids, on a display: cells
// drawn with a fixed seed (the same on every run) from the editable columns of
// the windows, each given a bad value from a fixed list and left with Tab.
// The program never crashes and never loops on its boxes: one box at most per
// cell typed, the window active again after it.
#include "DisplayTest.h"
#include "ZqAttItem.h"
#include "ZqCtrlGrid.h"
#include "ZqDBCtrls.h"
#include "ZqDBGrid.h"
#include "ZqDataSource.h"
#include "ZqFrameDB.h"
#include "zunFMain.h"
#include "zunFRegsBase.h"
#include "zunFVarAcc.h"
#include "zunFVarFond.h"
#include "zunRRegs.h"
#include "zunRRegsStorico.h"
#include "zunRVarmFond.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <random>

using namespace paveno::test;

namespace {

// Letters in numbers, impossible dates and times, a text longer than any
// column, a quote, a number of too many digits.
const QStringList &randomTypingValues() {
  static const QStringList values = {QStringLiteral("abc"),
                                     QStringLiteral("31/02/2025"),
                                     QStringLiteral("25:00"),
                                     QString(300, QLatin1Char('x')),
                                     QStringLiteral("'"),
                                     QStringLiteral("1x"),
                                     QStringLiteral("-"),
                                     QStringLiteral("12345678901234567890"),
                                     QStringLiteral("27/03/2025 25:00")};
  return values;
}

// The windows with grids the office types into: the holidays, the payroll
// record, and the tables of the "Tabelle" page (the accounting items' "Voci"
// opens no child window on the demo school).
constexpr const char *kRandomTypingWindows[] = {
    "xafFeste",       "xafAcomGrid",    "xafRica",     "xafRiceAppl", "xafIrpf", "xafAdRe",        "xafRiceDes",
    "xafRitv",        "xafCogrAcc",     "xafCCNL",     "xafCIA",      "xafRPD",  "xafCCNP",        "xafCCNV",
    "xafCCNU",        "xafOepa",        "xafTDla",     "xafTdco",     "xafTdfa", "xafTDed",        "xafAnf",
    "xafCotAcc",      "xafComrDes",     "xafCogrFond", "xafCoes",     "xafTaco", "xafParSciopero", "xafMvia",
    "xafMdia",        "xafMdqu",        "xafMqri",     "xafCoat",     "xafPaco", "xafBanche",      "xafCatBancarie",
    "xafIstCassiere", "xafModPagamento"};

class RandomTyping : public DisplayTest {
protected:
  // Types a few bad values into random editable cells of every grid of `window`
  // that shows rows, and into the fields of its control grids' rows. After
  // each: at most one box, no modal left open but `modal` (the window's own
  // when it is one), the window active again; then what was typed is dropped.
  static void TypeBadValues(QWidget *window, QWidget *modal, std::mt19937 &draw, int &typed, OwnBoxes &boxes,
                            bool rowFields = true) {
    constexpr int kCellsPerGrid = 4;
    QWidget *active = modal ? modal : static_cast<QWidget *>(fmzunMain);
    const auto typeAndLeave = [&](TZqDataSource *source, const QString &where) {
      const QString value = randomTypingValues().at(int(draw() % unsigned(randomTypingValues().size())));
      SCOPED_TRACE(QStringLiteral("%1, \"%2\"").arg(where, value.left(20)).toStdString());
      TypeIntoFocus(value);
      KeyIntoFocus(Qt::Key_Tab);
      ++typed;
      // A refusal is said from the queue, once the editor closed.
      QCoreApplication::processEvents();
      ASSERT_TRUE(WaitUntil([&] { return QApplication::activeModalWidget() == modal && active->isActiveWindow(); }))
          << boxes.Texts().join(QStringLiteral(" | ")).toStdString();
      EXPECT_LE(boxes.Texts().size(), 1) << boxes.Texts().join(QStringLiteral(" | ")).toStdString();
      // A refused text is dropped by the field's own Escape; in a modal window
      // an Escape with nothing refused would close the window instead.
      if (!modal || !boxes.Texts().isEmpty())
        KeyIntoFocus(Qt::Key_Escape);
      if (source && source->IsEditing())
        source->Cancel();
    };
    for (TZqDBGrid *grid : window->findChildren<TZqDBGrid *>()) {
      if (!grid->isVisible() || !grid->isEnabled() || grid->ReadOnly() || grid->model()->rowCount() == 0)
        continue;
      QList<int> editable;
      for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (!grid->isColumnHidden(c) && (grid->model()->flags(grid->model()->index(0, c)) & Qt::ItemIsEditable))
          editable << c;
      if (editable.isEmpty())
        continue;
      for (int n = 0; n < kCellsPerGrid; ++n) {
        const int row = int(draw() % unsigned(grid->model()->rowCount()));
        const int column = editable.at(int(draw() % unsigned(editable.size())));
        boxes.Forget();
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(row, column));
        ASSERT_NO_FATAL_FAILURE(
            typeAndLeave(grid->DataSource(),
                         QStringLiteral("%1, riga %2, colonna %3").arg(grid->objectName()).arg(row).arg(column)));
      }
    }
    for (TZqCtrlGrid *grid : rowFields ? window->findChildren<TZqCtrlGrid *>() : QList<TZqCtrlGrid *>()) {
      QList<TZqDBEdit *> fields;
      for (TZqDBEdit *field : grid->findChildren<TZqDBEdit *>())
        if (field->isVisible() && field->isEnabled() && !field->isReadOnly())
          fields << field;
      for (int n = 0; n < kCellsPerGrid && !fields.isEmpty(); ++n) {
        TZqDBEdit *field = fields.at(int(draw() % unsigned(fields.size())));
        boxes.Forget();
        ASSERT_TRUE(WaitUntil([&] {
          if (QApplication::focusWidget() != field)
            QTest::mouseClick(field, Qt::LeftButton);
          return QApplication::focusWidget() == field;
        })) << field->objectName().toStdString();
        field->selectAll();
        ASSERT_NO_FATAL_FAILURE(typeAndLeave(grid->DataSource(), field->objectName()));
      }
    }
  }

  // Opens each window and types into its grids, then closes every child.
  void TypeIntoWindows(std::initializer_list<const char *> names, std::mt19937 &draw, int &typed, OwnBoxes &boxes,
                       bool rowFields = true) {
    for (const char *name : names) {
      SCOPED_TRACE(name);
      TZqAttItem *item = Item(QString::fromLatin1(name));
      ASSERT_NE(item, nullptr);
      item->Choose();
      QMdiSubWindow *sub = nullptr;
      ASSERT_TRUE(WaitUntil([&] {
        sub = fmzunMain->MdiArea()->activeSubWindow();
        return sub && sub->isVisible() && fmzunMain->isActiveWindow();
      }));
      ASSERT_NO_FATAL_FAILURE(TypeBadValues(sub, nullptr, draw, typed, boxes, rowFields));
      fmzunMain->CloseAllChildren();
      ASSERT_TRUE(WaitUntil([&] { return fmzunMain->MdiArea()->subWindowList().isEmpty(); }));
    }
  }
};

TEST_F(RandomTyping, BadValuesInTheGridsNeverCrashNorLoop) {
  std::mt19937 draw(54); // fixed: a failure comes back on the next run
  int typed = 0;
  // A window that asks for something as it opens (the first period of an
  // agreement's table) is left without: its dialog closes as it opens.
  m_boxes->CloseOtherModals = true;
  // The grids only: a refused look-up in the payroll record's rows is said
  // by the program's exception handler, which this test's application has not.
  for (const char *name : kRandomTypingWindows)
    ASSERT_NO_FATAL_FAILURE(TypeIntoWindows({name}, draw, typed, *m_boxes, false));
  EXPECT_GT(typed, 0);
}

// The windows of pay variations, of the NoiPA payslip and of the registration
// history, with March's FIS registered by the payslip run: the variation
// windows, "Preparazione cedolino" and the NoiPA tables, then the March FIS
// opened from "Storico compensi" with its "Dettagli".
TEST_F(RandomTyping, BadValuesInTheVariationAndRegistrationGridsNeverCrashNorLoop) {
  constexpr int kFisPerson = 1000015; // ATA, FIS of March 450.00
  ASSERT_NO_FATAL_FAILURE(RegisterMarchFis(kFisPerson));
  std::mt19937 draw(5401);
  int typed = 0;
  m_boxes->CloseOtherModals = true;
  ASSERT_NO_FATAL_FAILURE(
      TypeIntoWindows({"xafVarAcc", "xafVarFond", "xafVarCoCoCo", "xafStorico", "xafCURighe", "xafCuComr", "xafCuCutc",
                       "xafCuCuts", "xafCuFondi", "xafCuQar", "xafCuStat", "xafCvContratti", "xafCvFondi"},
                      draw, typed, *m_boxes));
  // The variation windows of a person's month as the panels open them, with
  // their rows: March's FIS, and a salary (its periods). They, the
  // registration and its variations are modal windows of their own.
  m_boxes->CloseOtherModals = false;
  {
    TfmZunVarAcc accessory;
    accessory.IACOMID = kFisPerson;
    accessory.ICOTID = 101;
    accessory.Mese = 3;
    accessory.Descrizione = QStringLiteral("FIS");
    accessory.ShowDipendente();
    ASSERT_NO_FATAL_FAILURE(ShowModal(&accessory));
    accessory.Apri();
    ASSERT_NO_FATAL_FAILURE(TypeBadValues(&accessory, &accessory, draw, typed, *m_boxes));
  }
  {
    TfmZunVarFond basic;
    basic.IACOMID = 1000000; // BERTOLINI CHIARA, tenured teacher
    basic.ICOTID = 10001;    // "Stipendio"
    basic.Mese = 3;
    basic.Descrizione = QStringLiteral("Stipendio");
    basic.ShowDipendente();
    ASSERT_NO_FATAL_FAILURE(ShowModal(&basic));
    basic.Apri();
    ASSERT_NO_FATAL_FAILURE(TypeBadValues(&basic, &basic, draw, typed, *m_boxes));
    if (basic.frzunVarmFond->DataSource()->IsEditing())
      basic.frzunVarmFond->DataSource()->Cancel();
  }
  const int beforeRegistration = typed;

  auto overview = Overview(kFisPerson, 101, 3);
  QStringList opened;
  OnModal([&](QWidget *w) {
    opened << QString::fromLatin1(w->metaObject()->className());
    auto *registration = qobject_cast<TfmzunRegsAltre *>(w);
    if (!registration) {
      w->close();
      return;
    }
    ASSERT_TRUE(WaitActive(registration));
    for (int page = 0; page < registration->paDati->count(); ++page) {
      registration->paDati->setCurrentIndex(page);
      ASSERT_NO_FATAL_FAILURE(TypeBadValues(registration, registration, draw, typed, *m_boxes));
    }
    registration->paDati->setCurrentIndex(0);
    OnModal([&](QWidget *v) {
      opened << QString::fromLatin1(v->metaObject()->className());
      ASSERT_TRUE(WaitActive(v));
      ASSERT_NO_FATAL_FAILURE(TypeBadValues(v, v, draw, typed, *m_boxes));
      v->close();
    });
    registration->buDettagli->click();
    registration->frzunRegs->Action(QStringLiteral("acCancel"))->trigger();
    registration->close();
  });
  overview->Modifica();
  EXPECT_EQ(opened, (QStringList{QStringLiteral("TfmzunRegsAltre"), QStringLiteral("TfmzunRegsVarm")}));
  EXPECT_GT(beforeRegistration, 0);
  EXPECT_GT(typed, beforeRegistration);
}

} // namespace
