// The program's dialogs as the office meets them with other windows open: the
// keys confirm and drop them from the field being typed in, and each ends at
// its bar of buttons, with no empty strip along its foot.
#include "DisplayTest.h"
#include "ZqAttItem.h"
#include "ZqConnProfiles.h"
#include "ZqDialog.h"
#include "ZqLoginDlg.h"
#include "ZqParamDlg.h"
#include "zunFCollettiva.h"
#include "zunFComrAgg.h"

#include <QApplication>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

using namespace paveno::test;

namespace {

class DialogKeys : public DisplayTest {
protected:
  // The windows an office keeps open beside the dialog.
  void OpenOthers() {
    for (const char *command : {"xafFeste", "xafBanche"}) {
      TZqAttItem *item = Item(QString::fromLatin1(command));
      ASSERT_NE(item, nullptr) << command;
      item->Choose();
    }
  }
  // Gives the focus to a control as a click does, and waits for it.
  static bool Enter(QWidget *w) {
    w->setFocus(Qt::MouseFocusReason);
    return WaitUntil([w] { return w->hasFocus(); });
  }
};

// The lowest thing a dialog shows is its bar of buttons, and it ends at the
// dialog's bottom margin: no empty row, status bar or minimum height leaves a
// strip under it; the fields above end where the bar's spacing begins; and
// the dialog is not resizable, so that the window manager draws no handle
// along its foot.
void ExpectNoStripAtFoot(const QDialog &d) {
  const auto bottomOf = [&d](const QWidget *w) { return w->mapTo(&d, QPoint(0, w->height())).y(); };
  const QWidget *lowest = nullptr;
  int buttonsTop = d.height();
  for (const QWidget *w : d.findChildren<QWidget *>()) {
    if (!w->isVisible() || w->isWindow())
      continue;
    if (!lowest || bottomOf(w) > bottomOf(lowest))
      lowest = w;
    if (qobject_cast<const QPushButton *>(w) && w->parentWidget() == &d)
      buttonsTop = qMin(buttonsTop, w->mapTo(&d, QPoint(0, 0)).y());
  }
  ASSERT_NE(lowest, nullptr);
  EXPECT_TRUE(qobject_cast<const QPushButton *>(lowest))
      << lowest->metaObject()->className() << " " << lowest->objectName().toStdString();
  const QMargins margins = d.layout()->contentsMargins();
  EXPECT_LE(d.height() - bottomOf(lowest), margins.bottom() + 3) << d.height() << " " << bottomOf(lowest);
  // The fields: the lowest of the body's, then the spacing and the bar.
  int fields = 0;
  for (const QWidget *w : d.findChildren<QWidget *>())
    if (w->isVisible() && !w->isWindow() && w->parentWidget() != &d)
      fields = qMax(fields, bottomOf(w));
  EXPECT_LE(buttonsTop - fields, 2 * d.layout()->spacing() + margins.bottom() + 3) << buttonsTop << " " << fields;
  // Nor does the window manager draw a resize handle along the foot: the
  // dialog has its one size.
  EXPECT_EQ(d.minimumSize(), d.maximumSize());
  EXPECT_EQ(d.size(), d.minimumSize());
}

// The login and "Parametri" end at their buttons.
TEST_F(DialogKeys, TheLoginAndParametriEndAtTheirButtons) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  TZqConnProfiles profiles(dir.filePath(QStringLiteral("profili.ini")));
  {
    SCOPED_TRACE("Accesso");
    TfmZqLogin login(profiles);
    login.show();
    ASSERT_TRUE(WaitActive(&login));
    ExpectNoStripAtFoot(login);
    login.reject();
  }
  SCOPED_TRACE("Parametri");
  bool seen = false;
  OnModal([&](QWidget *w) {
    auto *params = Expected<TfmZqParams>(w);
    if (!params)
      return;
    seen = true;
    ASSERT_TRUE(WaitActive(params));
    ExpectNoStripAtFoot(*params);
    params->reject();
  });
  TZqAttItem *item = Item(QStringLiteral("xafParams"));
  ASSERT_NE(item, nullptr);
  item->Choose();
  EXPECT_TRUE(seen);
}

// Dialogs of the common base opened as the program opens them, beside other
// windows: with the focus in a field, Escape drops the dialog and nothing
// typed is kept (a data field's first Escape drops what was typed in it); typed again, Return confirms it from the
// field and what was typed is kept (written, or the choice the program goes on with).
TEST_F(DialogKeys, ReturnConfirmsFromAFieldAndEscapeDrops) {
  ASSERT_NO_FATAL_FAILURE(OpenOthers());
  int modo = -1;
  const struct {
    const char *name;
    std::function<void()> open;          // runs the dialog, modal
    std::function<void(QDialog &)> type; // into a field of the dialog
    std::function<bool(int result)> kept;
  } cases[] = {
      {"Voci accessori aggiuntive (una voce nuova)", [] { TfmZunComrAgg::Execute(-1); },
       [](QDialog &d) {
         auto *edit = d.findChild<QLineEdit *>(QStringLiteral("edDescrizione"));
         ASSERT_NE(edit, nullptr);
         ASSERT_TRUE(Enter(edit));
         TypeIntoFocus(QStringLiteral("Voce di prova"));
       },
       [](int) {
         return Scalar(QStringLiteral("SELECT COUNT(*) FROM TCOMR_RIGHECOMP WHERE SCOMRLDESC = 'Voce di prova'"))
                    .toInt() == 1;
       }},
      {"Gestione collettiva",
       [&modo] {
         int mese = 6;
         modo = TfmZunCollettiva::ScegliModo(mese);
       },
       [](QDialog &d) {
         const QList<QRadioButton *> choices = d.findChildren<QRadioButton *>();
         ASSERT_GE(choices.size(), 2);
         ASSERT_TRUE(Enter(choices[0]));
         KeyIntoFocus(Qt::Key_Down); // the second choice
         ASSERT_TRUE(choices[1]->isChecked());
       },
       [&modo](int result) { return result == QDialog::Accepted && modo == 1; }},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    for (const int key : {Qt::Key_Escape, Qt::Key_Return}) {
      SCOPED_TRACE(key == Qt::Key_Return ? "Invio" : "Esc");
      int result = -1;
      OnModal([&](QWidget *w) {
        auto *d = Expected<TfmZqDialog>(w);
        if (!d)
          return;
        ASSERT_TRUE(WaitActive(d));
        ASSERT_NO_FATAL_FAILURE(c.type(*d));
        QWidget *focus = QApplication::focusWidget();
        ASSERT_TRUE(focus && d->isAncestorOf(focus) && !qobject_cast<QPushButton *>(focus));
        KeyIntoFocus(key);
        // A data field's first Escape drops what was typed in it, the next one the dialog.
        if (key == Qt::Key_Escape && !WaitUntil([d] { return !d->isVisible(); }))
          KeyIntoFocus(key);
        EXPECT_TRUE(WaitUntil([d] { return !d->isVisible(); }));
        result = d->result();
      });
      c.open();
      EXPECT_EQ(result, key == Qt::Key_Return ? QDialog::Accepted : QDialog::Rejected);
      EXPECT_EQ(c.kept(result), key == Qt::Key_Return);
      EXPECT_EQ(m_boxes->Texts(), QStringList());
      m_boxes->Forget();
    }
  }
}

} // namespace
