// A refused field of the variation and registration headers, typed and left
// on a display as the office does: one box per refusal, after OK the focus
// back on the field and kept there, Tab again gives one box again, "Conferma"
// shows the refusal once, and "Annulla" or Escape lets the office out of the
// window without another box.
#include "DisplayTest.h"
#include "ZqDBCtrls.h"
#include "ZqDataSource.h"
#include "ZqFrameDB.h"
#include "ZqQueryCollection.h"
#include "zunFRegsBase.h"
#include "zunFRegsVarm.h"
#include "zunFVarAcc.h"
#include "zunFVarFond.h"
#include "zunRRegs.h"
#include "zunRRegsStorico.h"
#include "zunRVarmAcc.h"
#include "zunRVarmFond.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace paveno::test;

namespace {

constexpr int kHeaderPerson = 1000000; // BERTOLINI CHIARA, tenured teacher
constexpr int kHeaderTeacher = 1000001;
constexpr int kHeaderOreAgg = 102; // seeded accessory type
constexpr int kHeaderSalary = 10001;
constexpr int kHeaderFis = 101;           // accessory pay of the demo's March
constexpr int kHeaderFisPerson = 1000015; // ATA, FIS of March 450.00

const QString kHeaderPeriod = QStringLiteral("Il periodo di riferimento deve essere precedente a quello di "
                                             "liquidazione.\r\nPer i compensi a tassazione separata deve riferirsi "
                                             "ad un anno precedente.");

class HeaderExitCheck : public DisplayTest {
protected:
  // Types over the field's text, as the office does.
  static void TypeOver(QLineEdit *field, const QString &text) {
    // Clicked into until it has the focus: the window may still be settling
    // after its activation.
    ASSERT_TRUE(WaitUntil([&] {
      if (QApplication::focusWidget() != field)
        QTest::mouseClick(field, Qt::LeftButton);
      return QApplication::focusWidget() == field;
    }));
    field->selectAll();
    if (text.isEmpty())
      KeyIntoFocus(Qt::Key_Delete);
    TypeIntoFocus(text);
  }
  // Leaves the field with `leave` twice: each time one box with the message,
  // after OK the window active again and the focus back on the field.
  void RefusedTwice(QWidget *window, QLineEdit *field, const QString &message, Qt::Key leave) {
    for (int round = 1; round <= 2; ++round) {
      SCOPED_TRACE(round);
      const qsizetype before = m_boxes->Texts().size();
      KeyIntoFocus(leave);
      ASSERT_TRUE(WaitUntil([&] {
        return m_boxes->Texts().size() > before && window->isActiveWindow() && QApplication::focusWidget() == field;
      })) << m_boxes->Texts().join(QStringLiteral(" | ")).toStdString();
      EXPECT_EQ(m_boxes->Texts().size(), before + 1) << Seen();
      EXPECT_EQ(m_boxes->Texts().last(), message);
    }
  }
  // "Conferma" with the field refused: its message once, the window still
  // editing; then "Annulla" and the window closes without a box.
  void ConfirmThenCancel(QWidget *window, TfrZqDB *frame, QLineEdit *field, const QString &message) {
    const qsizetype before = m_boxes->Texts().size();
    frame->Action(QStringLiteral("acPost"))->trigger();
    ASSERT_TRUE(WaitUntil([&] { return m_boxes->Texts().size() > before && window->isActiveWindow(); }));
    EXPECT_EQ(m_boxes->Texts().size(), before + 1) << Seen();
    EXPECT_EQ(m_boxes->Texts().last(), message);
    EXPECT_TRUE(frame->DataSource()->IsEditing());
    EXPECT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == field; }));
    frame->Action(QStringLiteral("acCancel"))->trigger();
    QPointer<QWidget> alive(window);
    window->close();
    ASSERT_TRUE(WaitUntil([&] { return !alive || !alive->isVisible(); }));
    EXPECT_EQ(m_boxes->Texts().size(), before + 1) << Seen();
  }
  // Escape with the field refused: a text the field could not take is dropped
  // by the first (the field's own Escape), then the window closes; no other box.
  void EscapeLeaves(QWidget *window, QLineEdit *field, const QString &typed) {
    const qsizetype before = m_boxes->Texts().size();
    QPointer<QWidget> alive(window);
    KeyIntoFocus(Qt::Key_Escape);
    if (alive && alive->isVisible()) {
      EXPECT_NE(field->text(), typed);
      KeyIntoFocus(Qt::Key_Escape);
    }
    ASSERT_TRUE(WaitUntil([&] { return !alive || !alive->isVisible(); })) << Seen();
    EXPECT_EQ(m_boxes->Texts().size(), before) << Seen();
  }
  std::string Seen() const { return m_boxes->Texts().join(QStringLiteral(" | ")).toStdString(); }
  int Variations(int acom) {
    return Scalar(QStringLiteral("SELECT COUNT(*) FROM TVARM_VARIAZIONI WHERE IACOMID = %1").arg(acom)).toInt();
  }
};

// "Dal" 15/03/2025 after "al" 10/03/2025 in May, in the accessory and in the
// basic-pay header alike, left with "Annulla" and with Escape.
TEST_F(HeaderExitCheck, ThePeriodOfAVariationHeader) {
  for (const auto &[accessory, escape] :
       {std::pair{true, false}, std::pair{true, true}, std::pair{false, false}, std::pair{false, true}}) {
    SCOPED_TRACE(accessory ? "accessory" : "basic pay");
    SCOPED_TRACE(escape ? "Esc" : "Annulla");
    const int stored = Variations(kHeaderPerson);
    std::unique_ptr<TfmzunVarBase> w;
    TfrzunDBRWGrid *frame = nullptr;
    QLineEdit *dal = nullptr, *al = nullptr;
    if (accessory) {
      auto *acc = new TfmZunVarAcc;
      w.reset(acc);
      acc->ICOTID = kHeaderOreAgg;
      acc->Descrizione = QStringLiteral("Ore aggiuntive");
      frame = acc->frzunVarmAcc;
      dal = acc->frzunVarmAcc->xddDal;
      al = acc->frzunVarmAcc->xddAl;
    } else {
      auto *fond = new TfmZunVarFond;
      w.reset(fond);
      fond->ICOTID = kHeaderSalary;
      fond->Descrizione = QStringLiteral("Stipendio");
      frame = fond->frzunVarmFond;
      dal = fond->frzunVarmFond->xddDal;
      al = fond->frzunVarmFond->xddAl;
    }
    w->IACOMID = kHeaderPerson;
    w->Mese = 5;
    w->ShowDipendente();
    ShowModal(w.get());
    if (accessory)
      frame->ShowDetail();
    ASSERT_EQ(frame->MainDataSet()->State(), TZqDataSetState::Insert); // no variation of May yet: a new one
    ASSERT_TRUE(WaitUntil([&] { return al->isVisible() && dal->isVisible(); }));
    // "al" first, accepted: left backwards, to "Dal".
    TypeOver(al, QStringLiteral("10/03/2025"));
    KeyIntoFocus(Qt::Key_Backtab);
    ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == dal; }));
    EXPECT_TRUE(m_boxes->Texts().isEmpty()) << m_boxes->Texts().join(QStringLiteral(" | ")).toStdString();
    TypeOver(dal, QStringLiteral("15/03/2025"));
    RefusedTwice(w.get(), dal, kHeaderPeriod, Qt::Key_Tab);
    if (escape)
      EscapeLeaves(w.get(), dal, QStringLiteral("15/03/2025"));
    else
      ConfirmThenCancel(w.get(), frame, dal, kHeaderPeriod);
    EXPECT_EQ(Variations(kHeaderPerson), stored);
    m_boxes->Forget();
  }
}

// "Gruppo" of a new registration in "Gestione storico": letters, or nothing.
TEST_F(HeaderExitCheck, TheGroupOfARegistration) {
  const struct {
    const char *typed, *message;
    bool escape; // left with Escape, else with "Annulla"
  } cases[] = {
      {"abc", "Valore non valido per il campo \"Gruppo\"", true},
      {"", "Valore non valido per il campo \"Gruppo\"", false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.typed);
    auto overview = Overview(kHeaderTeacher, kHeaderSalary, 5);
    bool seen = false;
    OnModal([&](QWidget *w) {
      auto *window = Expected<TfmzunRegsBase>(w);
      if (!window)
        return;
      seen = true;
      window->activateWindow();
      ASSERT_TRUE(WaitActive(window));
      TfrzunRegs *header = window->frzunRegs;
      TypeOver(header->xdeGruppo, QString::fromLatin1(c.typed));
      RefusedTwice(window, header->xdeGruppo, QString::fromLatin1(c.message), Qt::Key_Tab);
      if (c.escape)
        EscapeLeaves(window, header->xdeGruppo, QString::fromLatin1(c.typed));
      else
        ConfirmThenCancel(window, header, header->xdeGruppo, QString::fromLatin1(c.message));
      if (window->isVisible())
        window->close();
    });
    overview->Inserisci();
    EXPECT_TRUE(seen);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TREGS_REGISTROSTIP WHERE IACOMID = %1 AND IMESID = 5")
                         .arg(kHeaderTeacher))
                  .toInt(),
              0);
    m_boxes->Forget();
  }
}

// The reference period of a registered variation ("Storico compensi" from
// "Dettagli" of March's FIS, registered by the payslip run): "Dal" in the
// registration's month is refused.
TEST_F(HeaderExitCheck, TheReferencePeriodOfARegisteredVariation) {
  ASSERT_NO_FATAL_FAILURE(RegisterMarchFis(kHeaderFisPerson));
  const QString dated = QStringLiteral("SELECT COUNT(*) FROM TVARM_VARIAZIONI v JOIN TREGS_REGISTROSTIP r ON "
                                       "r.IREGSID = v.IREGSID WHERE r.IACOMID = %1 AND v.DVARMDMADAL IS NOT NULL")
                            .arg(kHeaderFisPerson);
  const int before = Scalar(dated).toInt();

  auto overview = Overview(kHeaderFisPerson, kHeaderFis, 3);
  bool seen = false;
  OnModal([&](QWidget *w) {
    auto *registration = Expected<TfmzunRegsAltre>(w);
    if (!registration)
      return;
    OnModal([&](QWidget *v) {
      auto *window = Expected<TfmzunRegsVarm>(v);
      if (!window)
        return;
      seen = true;
      window->activateWindow();
      ASSERT_TRUE(WaitActive(window));
      TfrzunRegsVarm *frame = window->frzunRegs;
      frame->ShowDetail();
      ASSERT_TRUE(WaitUntil([&] { return frame->xddDal->isVisible(); }));
      TypeOver(frame->xddDal, QStringLiteral("15/03/2025"));
      RefusedTwice(window, frame->xddDal, kHeaderPeriod, Qt::Key_Tab);
      ConfirmThenCancel(window, frame, frame->xddDal, kHeaderPeriod);
      if (window->isVisible())
        window->close();
    });
    registration->buDettagli->click();
    registration->close();
  });
  overview->Modifica();
  EXPECT_TRUE(seen);
  EXPECT_EQ(Scalar(dated).toInt(), before);
}

} // namespace
