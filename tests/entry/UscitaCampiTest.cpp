// Leaving a checked field of the variation windows as the office does (type,
// Tab): a refused value gets one message and keeps its field focused, to be
// corrected there; the reference period of the monthly declarations follows
// one rule in accessory and basic pay alike.
#include "EntryTestSupport.h"
#include "ZqDBCtrls.h"
#include "ZqDataSource.h"
#include "ZqMessages.h"
#include "ZqQueryCollection.h"
#include "zunFVarAcc.h"
#include "zunFVarFond.h"
#include "zunRVarmAcc.h"
#include "zunRVarmFond.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace uscita_campi_test {

using namespace entrytest;

namespace {

constexpr int kStipendio = 10001; // seeded basic-pay type

const QString kPeriodo = QStringLiteral("Il periodo di riferimento deve essere precedente a quello di "
                                        "liquidazione.\r\nPer i compensi a tassazione separata deve riferirsi ad un "
                                        "anno precedente.");

// One of the two windows, opened on a new variation of March 2025 with its
// reference dates on screen.
struct Finestra {
  std::unique_ptr<QWidget> window;
  TZqDataSource *source = nullptr;
  TZqDBDateEdit *dal = nullptr, *al = nullptr;
  TZqClientDataSet *row = nullptr;
};

class UscitaCampi : public EntryTest {
protected:
  Finestra Accessori() {
    auto w = std::make_unique<TfmZunVarAcc>();
    w->IACOMID = kAcom;
    w->ICOTID = kOreAgg;
    w->Mese = 3;
    w->Descrizione = QStringLiteral("Ore aggiuntive");
    w->ShowDipendente();
    w->Apri();
    TfrzunVarmAcc *f = w->frzunVarmAcc;
    f->ShowDetail();
    Finestra r{nullptr, f->DataSource(), f->xddDal, f->xddAl, f->MainDataSet()};
    r.window = std::move(w);
    return r;
  }
  Finestra Fondamentali() {
    auto w = std::make_unique<TfmZunVarFond>();
    w->IACOMID = kAcom;
    w->ICOTID = kStipendio;
    w->Mese = 3;
    w->Descrizione = QStringLiteral("Stipendio");
    w->ShowDipendente();
    w->Apri();
    TfrzunVarmFond *f = w->frzunVarmFond;
    f->ShowDetail();
    Finestra r{nullptr, f->DataSource(), f->xddDal, f->xddAl, f->MainDataSet()};
    r.window = std::move(w);
    return r;
  }
  static void Mostra(QWidget *w) {
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  }
  // Types over what the edit shows and leaves it with Tab; whatever the
  // leaving sets going runs to its end.
  // "al" is left backwards, to "Dal": forwards the focus would go on to the
  // rows, which take the header out of edit.
  static void Scrivi(QLineEdit *edit, const QString &text, Qt::Key leave = Qt::Key_Tab) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, leave);
    Quiete();
  }
  // Runs what is left in the event queue until nothing more comes: the
  // offscreen platform hands its focus and activation events to the queue,
  // and the windows and the exit checks defer work with zero-time timers
  // alone, so once the queue is empty nothing further can happen (a second
  // message included). Several rounds, for events that post others; the
  // rounds end when three in a row found nothing to do (a bound besides, in
  // case something kept posting).
  static void Quiete() {
    for (int quiet = 0, round = 0; quiet < 3 && round < 1000; ++round) {
      QCoreApplication::sendPostedEvents();
      quiet = QCoreApplication::instance()->eventDispatcher()->processEvents(QEventLoop::AllEvents) ? 0 : quiet + 1;
    }
  }
};

// The reference period typed in either window: the same rule, one message a
// refusal, the refused field kept focused.
TEST_F(UscitaCampi, TheReferencePeriodFollowsOneRuleWithOneMessageAndTheFieldKept) {
  const struct Caso {
    const char *name;
    QList<std::pair<bool, const char *>> typed; // true: "Dal"
    QStringList messages;
    bool dalFocused; // where the focus ends: "Dal" refused, or kept
  } casi[] = {
      {"Dal alone", {{true, "01/02/2025"}}, {kPeriodo}, true},
      {"al first, then Dal", {{false, "28/02/2025"}, {true, "01/02/2025"}}, {}, false},
      {"al alone", {{false, "28/02/2025"}}, {}, false},
      // Each refuses the other: one message, not one after another.
      {"Dal after al", {{false, "31/01/2025"}, {true, "01/02/2025"}}, {kPeriodo}, true},
      {"al in the liquidation month", {{false, "01/03/2025"}}, {kPeriodo}, false},
      {"an impossible date", {{true, "31/02/2025"}}, {QStringLiteral("Valore non valido per il campo \"Dal\"")}, true},
  };
  for (bool accessori : {true, false}) {
    for (const Caso &c : casi) {
      SCOPED_TRACE(std::string(accessori ? "accessory: " : "basic pay: ") + c.name);
      Finestra f = accessori ? Accessori() : Fondamentali();
      Mostra(f.window.get());
      TZqMessageScript script;
      for (const auto &[dal, text] : c.typed)
        Scrivi(dal ? f.dal : f.al, QString::fromUtf8(text), dal ? Qt::Key_Tab : Qt::Key_Backtab);
      Quiete();
      EXPECT_EQ(script.Asked(), c.messages);
      if (!c.messages.isEmpty())
        EXPECT_EQ(QApplication::focusWidget(), c.dalFocused ? f.dal : f.al);
      EXPECT_TRUE(f.source->IsEditing()); // nothing posted by leaving a field
      f.source->Cancel();
    }
  }
}

// The office's case: "Dal" after "al" refused, corrected in place, stored.
TEST_F(UscitaCampi, ARefusedDateIsCorrectedInPlaceAndStored) {
  Finestra f = Accessori();
  Mostra(f.window.get());
  TZqMessageScript script;
  Scrivi(f.al, QStringLiteral("31/01/2025"), Qt::Key_Backtab);
  Scrivi(f.dal, QStringLiteral("01/02/2025"));
  ASSERT_EQ(script.Asked().size(), 1);
  ASSERT_EQ(QApplication::focusWidget(), f.dal);
  Scrivi(f.dal, QStringLiteral("1/1/25"));
  EXPECT_EQ(script.Asked().size(), 1);
  EXPECT_NE(QApplication::focusWidget(), f.dal); // Tab went on
  f.source->Post();
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVARM_VARIAZIONI WHERE IACOMID = %1 AND DVARMDMADAL = "
                                 "'2025-01-01' AND DVARMDMAAL = '2025-01-31'")
                      .arg(kAcom)),
            1);
}

// The ex-ENPALS days of a member: 29 in February refused once, 28 accepted.
TEST_F(UscitaCampi, ExEnpalsDaysAboveTheMonthGiveOneMessage) {
  IscriviExEnpals(1000029);
  auto w = std::make_unique<TfmZunVarAcc>();
  w->IACOMID = 1000029;
  w->ICOTID = kFis;
  w->Mese = 2;
  w->Descrizione = QStringLiteral("FIS");
  w->ShowDipendente();
  w->Apri();
  TfrzunVarmAcc *f = w->frzunVarmAcc;
  f->ShowDetail();
  Mostra(w.get());
  ASSERT_TRUE(f->xdeIVARMGIORNI->isVisible());
  TZqMessageScript script;
  Scrivi(f->xdeIVARMGIORNI, QStringLiteral("29"));
  Quiete();
  EXPECT_EQ(script.Asked(), QStringList{QStringLiteral("Superato il numero giorni del mese")});
  EXPECT_EQ(QApplication::focusWidget(), f->xdeIVARMGIORNI);
  Scrivi(f->xdeIVARMGIORNI, QStringLiteral("28"));
  EXPECT_EQ(script.Asked().size(), 1);
  f->DataSource()->Cancel();
}

// What the office types or pastes wrong in the header of an ex-ENPALS member's
// accessory variation: one message naming the field, the field kept focused,
// the variation in edit and nothing written.
TEST_F(UscitaCampi, BadInputInTheHeaderIsRefusedByItsField) {
  IscriviExEnpals(1000029);
  const QString count = QStringLiteral("SELECT COUNT(*) FROM TVARM_VARIAZIONI WHERE IACOMID = 1000029");
  const int before = Count(count);
  const QString invalid = QStringLiteral("Valore non valido per il campo \"%1\"");
  const QString giorni = QStringLiteral("Numero giorni lavorati (ex ENPALS)");
  enum class Campo { Dal, Giorni };
  const struct Caso {
    Campo campo;
    QString text, message;
    bool pasted; // from another program: keys alone give no control characters
  } casi[] = {
      {Campo::Dal, QStringLiteral("1000000000000000"), invalid.arg(QStringLiteral("Dal")), false},
      {Campo::Dal, QStringLiteral("32/13/2025"), invalid.arg(QStringLiteral("Dal")), false},
      {Campo::Dal, QStringLiteral("01/01/2025\x1b"),
       QStringLiteral("Il campo 'Dal' contiene caratteri non ammessi (caratteri di controllo): correggere il testo"),
       true},
      {Campo::Giorni, QStringLiteral("1000000000000000"),
       QStringLiteral("Valore troppo lungo per il campo '%1': al massimo 2 caratteri").arg(giorni), false},
      {Campo::Giorni, QStringLiteral("'3"), invalid.arg(giorni), false},
      {Campo::Giorni, QStringLiteral("2\n"),
       QStringLiteral("Il campo '%1' contiene caratteri non ammessi (caratteri di controllo): correggere il testo")
           .arg(giorni),
       true},
  };
  for (const Caso &c : casi) {
    SCOPED_TRACE(c.text.toStdString());
    auto w = std::make_unique<TfmZunVarAcc>();
    w->IACOMID = 1000029;
    w->ICOTID = kFis;
    w->Mese = 2;
    w->Descrizione = QStringLiteral("FIS");
    w->ShowDipendente();
    w->Apri();
    TfrzunVarmAcc *f = w->frzunVarmAcc;
    f->ShowDetail();
    Mostra(w.get());
    QLineEdit *edit = c.campo == Campo::Dal ? static_cast<QLineEdit *>(f->xddDal) : f->xdeIVARMGIORNI;
    TZqMessageScript script;
    if (c.pasted) {
      QGuiApplication::clipboard()->setText(c.text);
      edit->setFocus();
      edit->selectAll();
      QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
      QTest::keyClick(edit, Qt::Key_Tab);
      Quiete();
    } else {
      Scrivi(edit, c.text);
    }
    Quiete();
    EXPECT_EQ(script.Asked(), QStringList{c.message});
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_TRUE(f->DataSource()->IsEditing());
    EXPECT_EQ(Count(count), before);
    f->DataSource()->Cancel();
  }
}

} // namespace

} // namespace uscita_campi_test
