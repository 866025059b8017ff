// The payslips in the started program: the note of the Libro Unico del Lavoro
// in the main window follows the school's LUL parameters, and the "Cedolini"
// command runs the payslip wizard, the employee choice and the preview.
#include "ZqApplication.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqRptFR.h"
#include "ZqRptPage.h"
#include "ZqRptPreview.h"
#include "ZqTransaction.h"
#include "ZunTest.h"
#include "zunFMain.h"
#include "zunFMultiSelect.h"
#include "zunFWizCedolini.h"
#include "zunRQuadroRep.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

using LulMenu = ZunStartedTest;

TEST_F(LulMenu, TheLulNoteShowsOnlyWhileTheSchoolKeepsTheBook) {
  auto *note = fmzunMain->findChild<QAction *>(QStringLiteral("acLul"));
  ASSERT_NE(note, nullptr);
  // The demo school keeps the book.
  fmzunMain->UpdateActions();
  EXPECT_TRUE(note->isVisible());
  Exec(QStringLiteral("DELETE FROM TLUP_PARAMLUL"));
  fmzunMain->UpdateActions();
  EXPECT_FALSE(note->isVisible());
}

} // namespace

namespace {

// The preview as the office would see it, kept instead of shown.
class AnteprimaProva : public TZqRptPresenter {
public:
  void Preview(const TZqRptMemorySink &document, int) override { pages = document.PageCount(); }
  bool Print(const QString &, const QString &, bool, const std::function<int(TZqRptPageSink &)> &) override {
    return false;
  }
  int pages = -1;
};

// The installation with the report layouts the build packs, as delivered.
class ComandoCedolini : public ZunTest {
protected:
  void SetUp() override {
    ZunTest::SetUp();
    if (HasFatalFailure())
      return;
    ASSERT_TRUE(QFile::copy(QStringLiteral(PAVENO_BINARY_DIR "/etc/zun/zun_Report.xml"),
                            Etc() + QStringLiteral("/zun_Report.xml")));
    ASSERT_TRUE(Start());
  }
};

// The wizard's pages as the office fills them for March's school fund
// (compensation type 101): type, the month's cell, then the run's mode.
void ScegliFisDiMarzo(TfmzunWizCedolini *wizard, bool registrazione) {
  wizard->rbTipoCompenso1->click();
  wizard->NextButton()->click();
  TZqClientDataSet *rows = wizard->frZunQuadroCed->MainDataSet();
  const int row = rows->Locate(QStringLiteral("ICOTID"), 101) ? rows->RecNo() - 1 : 0;
  wizard->frZunQuadroCed->SelezionaCella(row, 3);
  wizard->NextButton()->click();
  wizard->NextButton()->click();
  (registrazione ? wizard->rbRegistrazione : wizard->rbSimulazione)->setChecked(true);
  wizard->NextButton()->click();
}

// The office's March of accessory pay on the demo school, from the side-bar command: a simulation
// through the wizard and the employee choice, previewed, nothing written.
TEST_F(ComandoCedolini, AccessoryPayOfMarchIsSimulatedFromTheCommand) {
  AnteprimaProva preview;
  TZqRptPresenter *previous = zqRptPresenter();
  zqSetRptPresenter(&preview);
  TZqMessageScript script;
  paveno::test::OnModal([](QWidget *w) {
    auto *wizard = qobject_cast<TfmzunWizCedolini *>(w);
    ASSERT_NE(wizard, nullptr);
    ScegliFisDiMarzo(wizard, false);
    // The employee choice follows: everybody of the month.
    paveno::test::OnModal([](QWidget *choice) {
      auto *sel = qobject_cast<TfmzunMultiSelect *>(choice);
      ASSERT_NE(sel, nullptr);
      EXPECT_EQ(sel->List()->RecordCount(), 2);
      sel->OkButton()->click();
    });
    wizard->OkButton()->click();
  });
  Item(QStringLiteral("xacCedolini"))->Choose();
  zqSetRptPresenter(previous);
  EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(QStringLiteral(" | ")).toStdString();
  EXPECT_EQ(preview.pages, 2);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TREGS_REGISTROSTIP")).toInt(), 0);
}

// March's two people of the school fund are both refused (no qualification)
// and the office goes on each time: nothing is left to print, the office is
// told so instead of a blank preview, and "Cedolini" opens again as before.
TEST_F(ComandoCedolini, ARunWithNothingToPrintSaysSoAndTheCommandKeepsWorking) {
  AnteprimaProva preview;
  TZqRptPresenter *previous = zqRptPresenter();
  zqSetRptPresenter(&preview);
  const QString people = QStringLiteral("SELECT IACOMID FROM TVARM_VARIAZIONI WHERE ICOTID = 101 AND IMESID = 3");
  // Their qualifications, given back at the end.
  QStringList qualifications;
  {
    TZqQuery q;
    q.SetSQL(QStringLiteral("SELECT IACOMID, IQARID FROM TACOM_COMPENSI WHERE IACOMID IN (%1)").arg(people));
    q.Exec();
    while (q.Next())
      qualifications << QStringLiteral("UPDATE TACOM_COMPENSI SET IQARID = %1 WHERE IACOMID = %2")
                            .arg(q.Value(1).toString(), q.Value(0).toString());
  }
  ASSERT_EQ(qualifications.size(), 2);
  Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET IQARID = NULL WHERE IACOMID IN (%1)").arg(people));
  auto run = [this](bool expectedChoice) {
    const int before = paveno::test::ModalAnswered();
    paveno::test::OnModal([expectedChoice](QWidget *w) {
      auto *wizard = qobject_cast<TfmzunWizCedolini *>(w);
      ASSERT_NE(wizard, nullptr);
      ScegliFisDiMarzo(wizard, false);
      paveno::test::OnModal([expectedChoice](QWidget *choice) {
        auto *sel = qobject_cast<TfmzunMultiSelect *>(choice);
        ASSERT_NE(sel, nullptr);
        EXPECT_TRUE(expectedChoice);
        sel->OkButton()->click();
      });
      wizard->OkButton()->click();
    });
    Item(QStringLiteral("xacCedolini"))->Choose();
    return paveno::test::ModalAnswered() - before;
  };
  {
    TZqMessageScript script;
    script.Answer(IDYES).Answer(IDYES);
    preview.pages = -1;
    EXPECT_EQ(run(true), 2); // the wizard and the employee choice
    ASSERT_EQ(script.Asked().size(), 3) << script.Asked().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(script.Asked()[0].endsWith(QStringLiteral("\r\n\r\nContinuare ?")));
    EXPECT_EQ(script.Asked()[2], QStringLiteral("Niente da stampare!"));
    EXPECT_EQ(preview.pages, -1);                  // no preview
    EXPECT_FALSE(TZqTransaction::InTransaction()); // nothing of the run left open
  }
  // The same command opens again, as many times as the office chooses it.
  {
    TZqMessageScript script;
    script.Answer(IDYES).Answer(IDYES);
    preview.pages = -1;
    EXPECT_EQ(run(true), 2);
    ASSERT_EQ(script.Asked().size(), 3) << script.Asked().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(script.Asked()[2], QStringLiteral("Niente da stampare!"));
    EXPECT_EQ(preview.pages, -1);
  }
  // And it still runs: with the qualifications given back, the same month is
  // previewed, one payslip each.
  for (const QString &sql : qualifications)
    Exec(sql);
  {
    TZqMessageScript script;
    preview.pages = -1;
    EXPECT_EQ(run(true), 2);
    EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(preview.pages, 2);
    EXPECT_FALSE(TZqTransaction::InTransaction());
  }
  zqSetRptPresenter(previous);
}

} // namespace

namespace {

// As the office meets it, with the program's own windows (message boxes and
// preview, not the test's stand-ins): the run's only person (March's first of
// the school fund) is refused, the message box asks "Continuare ?" and the
// office answers "Sì", in simulation and in registration. Nothing is left to
// print: the office is told so instead of shown a blank payslip, and
// "Cedolini" opens again; once the person is put right, the real preview
// shows the payslip each time the command is chosen.
TEST_F(ComandoCedolini, TheOnlyPersonRefusedWithTheProgramsOwnWindows) {
  const int person =
      Scalar(QStringLiteral("SELECT MIN(IACOMID) FROM TVARM_VARIAZIONI WHERE ICOTID = 101 AND IMESID = 3")).toInt();
  const QString qualification =
      Scalar(QStringLiteral("SELECT IQARID FROM TACOM_COMPENSI WHERE IACOMID = %1").arg(person)).toString();
  Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET IQARID = NULL WHERE IACOMID = %1").arg(person));
  // The program's own message boxes, not the test's scripted answers.
  struct OwnBoxes {
    TZqMessageHandler was = zqSetMessageHandler(nullptr);
    OwnBoxes() { zqInstallWidgetMessageHandler(); }
    ~OwnBoxes() { zqSetMessageHandler(std::move(was)); }
  } ownBoxes;
  // What the windows after the choice showed: the messages and the previews.
  // "Niente da stampare!" and a preview end the run; any other window is
  // followed by the next.
  QStringList shown;
  std::function<void()> answerNext;
  answerNext = [&] {
    paveno::test::OnModal([&](QWidget *w) {
      if (auto *box = qobject_cast<QMessageBox *>(w)) {
        shown << box->text();
        QAbstractButton *yes = nullptr;
        for (QAbstractButton *b : box->buttons())
          if (b->text() == QStringLiteral("&Sì") || (!yes && b->text() == QStringLiteral("OK")))
            yes = b;
        if (box->text() != QStringLiteral("Niente da stampare!"))
          answerNext();
        ASSERT_NE(yes, nullptr);
        yes->click();
      } else if (auto *preview = qobject_cast<TfmZqRptPreview *>(w)) {
        shown << QStringLiteral("anteprima di %1 pagine").arg(preview->PageCount());
        preview->accept();
      } else {
        shown << QString::fromLatin1(w->metaObject()->className());
        answerNext();
        w->close();
      }
    });
  };
  auto run = [&](bool registration) {
    shown.clear();
    const int before = paveno::test::ModalAnswered();
    paveno::test::OnModal([&](QWidget *w) {
      auto *wizard = qobject_cast<TfmzunWizCedolini *>(w);
      ASSERT_NE(wizard, nullptr);
      ScegliFisDiMarzo(wizard, registration);
      // Only the refused person is chosen.
      paveno::test::OnModal([&](QWidget *choice) {
        auto *sel = qobject_cast<TfmzunMultiSelect *>(choice);
        ASSERT_NE(sel, nullptr);
        TZqQueryCollection *list = sel->List();
        ASSERT_TRUE(list->Locate(QStringLiteral("IACOMID"), person));
        sel->MarkRow(list->RecNo() - 1);
        answerNext();
        sel->OkButton()->click();
      });
      wizard->OkButton()->click();
    });
    Item(QStringLiteral("xacCedolini"))->Choose();
    QApplication::processEvents();
    return paveno::test::ModalAnswered() - before;
  };
  for (const bool registration : {false, true, false}) {
    SCOPED_TRACE(registration ? "registration" : "simulation");
    const int answered = run(registration);
    EXPECT_GE(answered, 2); // the wizard and the choice, each time
    ASSERT_GE(shown.size(), 2) << shown.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(shown[shown.size() - 2].endsWith(QStringLiteral("Continuare ?")))
        << shown.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(shown.last(), QStringLiteral("Niente da stampare!")) << shown.join(QStringLiteral(" | ")).toStdString();
    EXPECT_FALSE(TZqTransaction::InTransaction());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  }
  Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET IQARID = %1 WHERE IACOMID = %2").arg(qualification).arg(person));
  // With the qualification given back the payslip is previewed in the real
  // window, as many times as the office asks.
  for (int time = 1; time <= 2; ++time) {
    SCOPED_TRACE(time);
    EXPECT_GE(run(false), 2);
    EXPECT_EQ(shown, QStringList{QStringLiteral("anteprima di 1 pagine")});
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  }
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TREGS_REGISTROSTIP")).toInt(), 0);
}

} // namespace
