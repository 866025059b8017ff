// The error box as the office sees it: a database failure's sentence in front,
// the engine's own text behind "Dettagli", which stays "Dettagli" however often
// it is pressed.
#include "ZqApplication.h"
#include "ZqMessages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(MessageBoxTest, TheEngineTextStaysBehindDettagli) {
  ASSERT_NE(qobject_cast<QApplication *>(QCoreApplication::instance()), nullptr);
  const TZqMessageHandler previous = zqSetMessageHandler({});
  zqInstallWidgetMessageHandler();
  QString text, detail;
  QStringList labels;
  bool detailShown = false, detailHidden = false;
  // The inspection runs once the box is up and has had its first turn.
  const auto inspect = [&] {
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box)
      return;
    text = box->text();
    detail = box->detailedText();
    QAbstractButton *dettagli = nullptr;
    for (QAbstractButton *b : box->buttons())
      if (box->buttonRole(b) == QMessageBox::ActionRole)
        dettagli = b;
    if (dettagli) {
      labels << dettagli->text();
      dettagli->click();
      QCoreApplication::processEvents();
      const QTextEdit *edit = box->findChild<QTextEdit *>();
      detailShown = edit && edit->isVisible();
      labels << dettagli->text();
      dettagli->click();
      QCoreApplication::processEvents();
      detailHidden = edit && !edit->isVisible();
      labels << dettagli->text();
    }
    for (QAbstractButton *b : box->buttons())
      if (b->text() == QStringLiteral("OK"))
        b->click();
  };
  QTimer::singleShot(0, [&] { QTimer::singleShot(0, inspect); });
  const int answer = ZqMessageDlg(QStringLiteral("Il disco del database è pieno: liberare spazio e riprovare.\r\n\r\n"
                                                 "Dettaglio: I/O error during \"write\" operation"),
                                  TZqMsgDlgType::Error, mbOK);
  zqSetMessageHandler(previous);
  EXPECT_EQ(answer, IDOK);
  EXPECT_EQ(text, QStringLiteral("Il disco del database è pieno: liberare spazio e riprovare."));
  EXPECT_EQ(detail, QStringLiteral("I/O error during \"write\" operation"));
  EXPECT_TRUE(detailShown);
  EXPECT_TRUE(detailHidden);
  EXPECT_EQ(labels, (QStringList{QStringLiteral("Dettagli"), QStringLiteral("Dettagli"), QStringLiteral("Dettagli")}))
      << labels.join(QLatin1Char('|')).toStdString();
}

// A window that stays on top (the roll-over's "Nuovo anno") cannot hide the
// error box: the box belongs to it and stays on top as well.
TEST(MessageBoxTest, TheErrorBoxStaysAboveAWindowThatStaysOnTop) {
  const TZqMessageHandler previous = zqSetMessageHandler({});
  zqInstallWidgetMessageHandler();
  QWidget year;
  year.setWindowTitle(QStringLiteral("Nuovo anno"));
  year.setWindowFlag(Qt::WindowStaysOnTopHint);
  year.show();
  year.activateWindow();
  QApplication::setActiveWindow(&year);
  QWidget *owner = nullptr;
  bool onTop = false, modal = false;
  QTimer::singleShot(0, [&] {
    QTimer::singleShot(0, [&] {
      auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
      if (!box)
        return;
      owner = box->parentWidget();
      onTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
      modal = box->isModal();
      box->accept();
    });
  });
  ZqMessageDlg(QStringLiteral("Il disco su cui si trova il database è pieno.\r\n\r\nDettaglio: I/O error"),
               TZqMsgDlgType::Error, mbOK);
  zqSetMessageHandler(previous);
  EXPECT_EQ(owner, &year);
  EXPECT_TRUE(onTop);
  EXPECT_TRUE(modal);
}

} // namespace
