// The families of windows driven by the keyboard alone while other windows
// stay open, as an office that never takes the mouse: "Inserisci" by its key
// puts the cursor where the new record is typed, each value typed lands in
// the column it was typed for, the keyboard saves it; what is typed is read
// back from the archive. A mission's refusal is told in one box.
#include "DisplayTest.h"
#include "ZqAttItem.h"
#include "ZqCtrlGrid.h"
#include "ZqCurrency.h"
#include "ZqDBCtrls.h"
#include "ZqDBGrid.h"
#include "ZqDataSet.h"
#include "ZqDataSource.h"
#include "ZqMDIMain.h"
#include "ZqQueryCollection.h"
#include "zunFMain.h"
#include "zunFMvia.h"
#include "zunFVami.h"
#include "zunFVarAcc.h"
#include "zunRMVia.h"
#include "zunRVacrAcc.h"
#include "zunRVami.h"
#include "zunRVarmAcc.h"
#include "zunUCalcoliMissioni.h"

#include <QApplication>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>

using namespace paveno::test;

namespace {

constexpr int kAcom = 1000000;       // BERTOLINI CHIARA
constexpr int kMissioniEstero = 106; // the mission type abroad: aid kind 1, item 5
constexpr int kFrancia = 1000001;    // the allowance abroad set up below
constexpr int kOreAggiuntive = 102;  // hourly items 3 and 4, no aid dialog

class KeyboardFamilies : public DisplayTest {
protected:
  // The window of a command, opened as the office opens it; null when none.
  QWidget *Open(const char *command) {
    TZqAttItem *item = Item(QString::fromLatin1(command));
    if (!item)
      return nullptr;
    item->Choose();
    auto *form = qobject_cast<TZqAttForm *>(item);
    QWidget *w = form ? form->FindOpenForm() : nullptr;
    if (w && !WaitUntil([w] { return w->isAncestorOf(QApplication::focusWidget()); }))
      return nullptr;
    return w;
  }
  // The windows an office keeps open beside the one it works in.
  void OpenOthers() {
    for (const char *command : {"xafFeste", "xafCatBancarie", "xafBanche"})
      ASSERT_NE(Open(command), nullptr) << command;
  }
  // A trip abroad recorded in "Viaggi/Trasferte": 10 to 16 March 2025, the
  // border crossed on the 11th and on the 14th (4 days abroad); its id.
  int TripAbroad() {
    Exec(QStringLiteral("INSERT INTO TMDIA_DIARIEESTERO (IMDIAID, SMDIADESTINAZIONE, FMDIAFASCIA_C) "
                        "VALUES (%1, 'Francia', 120)")
             .arg(kFrancia));
    auto *reg = qobject_cast<TfmzunMvia *>(Open("xafMvia"));
    EXPECT_NE(reg, nullptr);
    if (!reg)
      return 0;
    TZqQueryCollection *ds = reg->Frame()->MainDataSet();
    ds->Append();
    const auto set = [ds](const char *f, const QVariant &v) { ds->FieldByName(QString::fromLatin1(f))->SetValue(v); };
    set("SMVIADESTINAZIONE", QStringLiteral("Parigi"));
    set("DMVIADATAPARTENZA", QDate(2025, 3, 10));
    set("OMVIAORAPARTENZA", 8);
    set("MMVIAORAPARTENZA", 0);
    set("DMVIADATAARRIVO", QDate(2025, 3, 16));
    set("OMVIAORAARRIVO", 12);
    set("MMVIAORAARRIVO", 0);
    set("IMDIAID", kFrancia);
    set("DMVIADATACONFAND", QDate(2025, 3, 11));
    set("DMVIADATACONFRIT", QDate(2025, 3, 14));
    reg->Frame()->MainSource()->Post();
    return Scalar(QStringLiteral("SELECT IMVIAID FROM TMVIA_VIAGGI WHERE SMVIADESTINAZIONE = 'Parigi'")).toInt();
  }
  // The accessory variation of a mission abroad in June, posted: its
  // "Missioni" dialog opens, where `inMission` works with the trip chosen.
  void Mission(int trip, std::function<void(TfmzunVami *, TfrzunVami *)> inMission) {
    bool shown = false;
    OnModal([&](QWidget *w) {
      auto *d = Expected<TfmzunVami>(w);
      if (!d)
        return;
      shown = true;
      ASSERT_TRUE(WaitActive(d));
      TfrzunVami *f = d->frzunVami;
      f->MainDataSet()->FieldByName(QStringLiteral("IMVIAID"))->SetAsInteger(trip);
      ASSERT_EQ(f->MainDataSet()->FieldByName(QStringLiteral("IVAMIGIORNIESTERO"))->AsInteger(), 4);
      inMission(d, f);
      if (d->isVisible())
        d->CancelButton()->click();
    });
    m_variation = std::make_unique<TfmZunVarAcc>();
    m_variation->IACOMID = kAcom;
    m_variation->ICOTID = kMissioniEstero;
    m_variation->Mese = 6;
    m_variation->Descrizione = QStringLiteral("Missioni");
    m_variation->ShowDipendente();
    m_variation->Apri();
    m_variation->frzunVarmAcc->DataSource()->Post();
    ASSERT_TRUE(WaitUntil([&] { return shown; }));
  }
  // Gives the focus to an edit as a click does, and waits for it.
  static bool Enter(QWidget *edit) {
    edit->setFocus(Qt::MouseFocusReason);
    return WaitUntil([edit] { return edit->hasFocus(); });
  }
  void TearDown() override {
    m_variation.reset();
    DisplayTest::TearDown();
  }
  std::unique_ptr<TfmZunVarAcc> m_variation;
};

// A value read back from the archive: an amount compared as an amount, the
// rest as text.
struct Column {
  const char *name, *expected;
  bool amount = false;
};

// A table of the "Tabelle" page with an editable grid, and a list-and-detail
// window (the grid for reading, the record typed on its detail page): Ctrl+Ins,
// each value typed (a tick is a space) and left with Tab, Ctrl+Return.
TEST_F(KeyboardFamilies, ANewRecordTakesWhatIsTypedInItsColumns) {
  const struct {
    const char *family, *command;
    QList<const char *> typed;
    const char *table, *where;
    QList<Column> columns;
  } cases[] = {
      {"griglia modificabile",
       "xafMdia",
       {"Oslo", "120,50", "98", "80,25"},
       "TMDIA_DIARIEESTERO",
       "SMDIADESTINAZIONE = 'Oslo'",
       {{"FMDIAFASCIA_C", "120.50", true}, {"FMDIAFASCIA_D", "98", true}, {"FMDIAFASCIA_E", "80.25", true}}},
      {"elenco e dettaglio",
       "xafModPagamento",
       {"bex", "Bonifico estero", " ", " "},
       "TMPG_MODPAGAM",
       "SMPGDESCL = 'Bonifico estero'",
       {{"SMPGDESCS", "BEX"}, {"LMPGRISC", "1"}, {"LMPGPAG", "1"}}},
  };
  OpenOthers();
  for (const auto &c : cases) {
    SCOPED_TRACE(c.family);
    QWidget *w = Open(c.command);
    ASSERT_NE(w, nullptr);
    auto *grid = w->findChild<TZqDBGrid *>();
    ASSERT_NE(grid, nullptr);
    TZqClientDataSet *ds = grid->DataSource()->DataSet();
    KeyIntoFocus(Qt::Key_Insert, Qt::ControlModifier);
    ASSERT_TRUE(WaitUntil([&] { return ds->State() == TZqDataSetState::Insert; }));
    // The cursor is where the new record is typed: the grid's first cell, or
    // the first field of the detail.
    QWidget *first = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
      first = QApplication::focusWidget();
      return first && w->isAncestorOf(first) &&
             (grid->ReadOnly() ? first != grid && dynamic_cast<TZqDataControl *>(first) : first == grid);
    }));
    for (const char *typed : c.typed) {
      TypeIntoFocus(QString::fromLatin1(typed));
      KeyIntoFocus(Qt::Key_Tab);
    }
    KeyIntoFocus(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(WaitUntil([&] { return ds->State() == TZqDataSetState::Browse; }))
        << m_boxes->Texts().join(u'|').toStdString();
    EXPECT_EQ(m_boxes->Texts(), QStringList());
    for (const Column &col : c.columns) {
      const QVariant stored =
          Scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                     .arg(QString::fromLatin1(col.name), QString::fromLatin1(c.table), QString::fromLatin1(c.where)));
      if (col.amount)
        EXPECT_EQ(Currency::fromVariant(stored), Currency::parse(QString::fromLatin1(col.expected))) << col.name;
      else
        EXPECT_EQ(stored.toString().trimmed(), QString::fromLatin1(col.expected)) << col.name;
    }
    m_boxes->Forget();
  }
}

// The "Missioni" dialog of a variation: the allowance abroad and the days
// typed, Return keeps them; the mission written holds what was typed.
TEST_F(KeyboardFamilies, ADialogKeepsWhatIsTypedInItsFields) {
  OpenOthers();
  const int trip = TripAbroad();
  ASSERT_GT(trip, 0);
  Mission(trip, [&](TfmzunVami *d, TfrzunVami *f) {
    ASSERT_TRUE(Enter(f->Edit(QStringLiteral("FVAMIDIARIAESTERO"))));
    KeyIntoFocus(Qt::Key_A, Qt::ControlModifier);
    TypeIntoFocus(QStringLiteral("100,00"));
    KeyIntoFocus(Qt::Key_Tab);
    KeyIntoFocus(Qt::Key_A, Qt::ControlModifier);
    TypeIntoFocus(QStringLiteral("3"));
    KeyIntoFocus(Qt::Key_Return);
    EXPECT_TRUE(WaitUntil([d] { return !d->isVisible(); })) << m_boxes->Texts().join(u'|').toStdString();
  });
  EXPECT_EQ(m_boxes->Texts(), QStringList());
  const QString mission = QStringLiteral("SELECT %1 FROM TVAMI_VARMISSIONI WHERE IMVIAID = ") + QString::number(trip);
  EXPECT_EQ(Currency::fromVariant(Scalar(mission.arg(QStringLiteral("FVAMIDIARIAESTERO")))), Currency::fromInt(100));
  EXPECT_EQ(Scalar(mission.arg(QStringLiteral("IVAMIGIORNIESTERO"))).toInt(), 3);
}

// Five days with free lodging of a trip of four days abroad, typed and left
// with Tab: one box, the office back on the days to correct them, nothing
// written when it gives up.
TEST_F(KeyboardFamilies, MoreReducedDaysThanDaysAbroadGiveOneBox) {
  OpenOthers();
  const int trip = TripAbroad();
  ASSERT_GT(trip, 0);
  Mission(trip, [&](TfmzunVami *d, TfrzunVami *f) {
    TZqDBEdit *days = f->Edit(QStringLiteral("IVAMIGIORNIALLGRA"));
    ASSERT_TRUE(Enter(days));
    KeyIntoFocus(Qt::Key_A, Qt::ControlModifier);
    TypeIntoFocus(QStringLiteral("5"));
    KeyIntoFocus(Qt::Key_Tab);
    // The box answered, the dialog is the modal window in front again.
    ASSERT_TRUE(WaitUntil([&] { return !m_boxes->Texts().isEmpty() && QApplication::activeModalWidget() == d; }));
    QTest::qWait(300);
    EXPECT_EQ(m_boxes->Texts(), QStringList{TzunCalcolaMissioni::MessaggioRidotti()});
    EXPECT_TRUE(WaitUntil([days] { return days->hasFocus(); }));
    m_boxes->Forget();
  });
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TVAMI_VARMISSIONI")).toInt(), 0);
}

// A new accessory variation ("Ore aggiuntive" of May) filled by keys alone
// beside other windows: Ctrl+Return stores its header, which gives the rows
// their default items. From the header grid the office goes on to the rows,
// with Ctrl+Tab at once, or with Tab once the grid's cells are walked; Tab on
// to a row's hours, 4 typed, Tab past the minutes, 35,00 typed as the hourly
// rate, Tab, Ctrl+Return confirms the rows. Worked by hand: 4 hours at 35.00
// an hour, no minutes, give a gross of 4 x 35.00 = 140.00.
TEST_F(KeyboardFamilies, AnAccessoryVariationsRowsAreTypedFromItsHeaderGrid) {
  OpenOthers();
  const struct {
    const char *how;
    Qt::KeyboardModifiers modifiers;
    int month;
  } cases[] = {{"Ctrl+Tab", Qt::ControlModifier, 5}, {"Tab", Qt::NoModifier, 6}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.how);
    m_variation = std::make_unique<TfmZunVarAcc>();
    TfmZunVarAcc &w = *m_variation;
    w.IACOMID = kAcom;
    w.ICOTID = kOreAggiuntive;
    w.Mese = c.month;
    w.Descrizione = QStringLiteral("Ore aggiuntive");
    w.ShowDipendente();
    ASSERT_NO_FATAL_FAILURE(ShowModal(&w));
    TfrzunVarmAcc *header = w.frzunVarmAcc;
    TZqQueryCollection *rows = w.frzunVacrAcc->MainDataSet();
    ASSERT_EQ(header->MainDataSet()->State(), TZqDataSetState::Insert);
    ASSERT_TRUE(WaitUntil([&] { return w.isAncestorOf(QApplication::focusWidget()); }));
    KeyIntoFocus(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(WaitUntil([&] {
      return header->MainDataSet()->State() == TZqDataSetState::Browse && rows->Active() && !rows->IsEmpty();
    })) << m_boxes->Texts().join(u'|').toStdString();
    const int varm = header->MainDataSet()->FieldByName(QStringLiteral("IVARMID"))->AsInteger();
    ASSERT_GT(varm, 0);
    // The office is on the header grid, as after a click in it.
    header->ShowGrid();
    ASSERT_TRUE(Enter(header->Grid()));
    // Out of the grid: Ctrl+Tab at once, Tab past its last cell; never to stay.
    TZqCtrlGrid *lines = w.frzunVacrAcc->CtrlGrid();
    const int cells = header->Grid()->model()->rowCount() * header->Grid()->model()->columnCount();
    int presses = 0;
    while (presses <= cells && header->Grid()->hasFocus()) {
      KeyIntoFocus(Qt::Key_Tab, c.modifiers);
      ++presses;
    }
    ASSERT_FALSE(header->Grid()->hasFocus()) << presses;
    if (c.modifiers & Qt::ControlModifier) {
      EXPECT_EQ(presses, 1);
    }
    const auto onHours = [] {
      return QApplication::focusWidget() && QApplication::focusWidget()->objectName() == QStringLiteral("edORE");
    };
    for (int tab = 0; tab < 30 && !onHours(); ++tab)
      KeyIntoFocus(Qt::Key_Tab);
    ASSERT_TRUE(onHours());
    QWidget *hours = QApplication::focusWidget();
    ASSERT_TRUE(lines->isAncestorOf(hours));
    const int item = rows->FieldByName(QStringLiteral("ICOMRID"))->AsInteger();
    for (const char *typed : {"4", "", "35,00"}) {
      if (*typed) {
        KeyIntoFocus(Qt::Key_A, Qt::ControlModifier);
        TypeIntoFocus(QString::fromLatin1(typed));
      }
      KeyIntoFocus(Qt::Key_Tab);
    }
    KeyIntoFocus(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(WaitUntil([&] { return !w.frzunVacrAcc->DataSource()->IsEditing(); }))
        << m_boxes->Texts().join(u'|').toStdString();
    EXPECT_EQ(m_boxes->Texts(), QStringList());
    const auto stored = [&](const char *column) {
      return Scalar(QStringLiteral("SELECT %1 FROM TVACR_VARCOMPRIGHE WHERE IVARMID = %2 AND ICOMRID = %3")
                        .arg(QString::fromLatin1(column))
                        .arg(varm)
                        .arg(item));
    };
    // The archive keeps the time in minutes: 4 x 60 = 240.
    EXPECT_EQ(stored("IVACRORE").toInt(), 240);
    EXPECT_EQ(Currency::fromVariant(stored("FVACRIMPORTOORARIO")), Currency::parse(QStringLiteral("35.00")));
    EXPECT_EQ(Currency::fromVariant(stored("FVACRLORDO")), Currency::parse(QStringLiteral("140.00")));
    m_variation.reset();
    m_boxes->Forget();
  }
}

} // namespace
