#include "ZqDialog.h"
#include "ZqApplication.h"
#include "ZqFocus.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

namespace {
QWidget *makeBody(QDialog *owner) {
  auto *outer = new QVBoxLayout(owner);
  auto *body = new QWidget(owner);
  outer->addWidget(body, 1);
  return body;
}

// The dialog opens with its first field focused and its text selected
// (unless the dialog chose another of its fields): the buttons of the bar come first in Tab order, so
// Qt would focus "OK", which ignores what is typed and takes Return as a
// confirmation of the values the dialog opened with.
class TZqFirstFieldOnShow : public QObject {
public:
  TZqFirstFieldOnShow(QDialog *dialog, QWidget *body) : QObject(dialog), m_body(body) {
    dialog->installEventFilter(this);
  }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() == QEvent::Show && watched == parent()) {
      QWidget *chosen = static_cast<QWidget *>(watched)->focusWidget();
      if (!(chosen && m_body->isAncestorOf(chosen)))
        if (QWidget *first = zqFirstField(m_body)) {
          first->setFocus(Qt::OtherFocusReason);
          // What it holds is there to be replaced by what is typed.
          if (auto *line = qobject_cast<QLineEdit *>(first))
            line->selectAll();
        }
    }
    return QObject::eventFilter(watched, event);
  }

private:
  QWidget *m_body;
};

// Return confirms the dialog from whichever field has the focus (a field of
// several lines keeps its Return for a new line): the bar's first button,
// the dialog's confirmation, is its default one, unless the dialog chose
// another. Without one Return did nothing until a button had the focus.
void chooseDefaultButton(QDialog &dialog, const QHBoxLayout &bar) {
  const QList<QPushButton *> buttons = dialog.findChildren<QPushButton *>();
  if (std::any_of(buttons.cbegin(), buttons.cend(),
                  [&dialog](const QPushButton *b) { return b->isDefault() && b->isVisibleTo(&dialog); }))
    return;
  for (int i = 0; i < bar.count(); ++i)
    if (auto *b = qobject_cast<QPushButton *>(bar.itemAt(i)->widget()); b && b->isVisibleTo(&dialog)) {
      b->setDefault(true);
      return;
    }
}
} // namespace

TfmZqDialog::TfmZqDialog(QWidget *parent)
    : QDialog(parent ? parent : zqOwnerWindow()), m_body(makeBody(this)), m_form(m_body) {
  setModal(true);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  new TZqFirstFieldOnShow(this, m_body);
  m_bar = new QHBoxLayout;
  m_bar->addStretch();
  static_cast<QVBoxLayout *>(layout())->addLayout(m_bar);
}

int TfmZqDialog::CaptionWidth(const QWidget &window) {
  // The icon and the three buttons of a title bar, with their margins.
  constexpr int kTitleBarButtons = 100;
  QFont bold = window.font();
  bold.setBold(true);
  return QFontMetrics(bold).horizontalAdvance(window.windowTitle()) + kTitleBarButtons;
}

void TfmZqDialog::setVisible(bool visible) {
  if (visible && !isVisible())
    chooseDefaultButton(*this, *m_bar);
  // Narrower than its caption, a dialog showed it cut in the title bar, a
  // person's name with it ("Datore di lavoro precedente ( BERTOLINI C…"):
  // widened before it shows, within the screen, so that it opens in the
  // middle of its window at its width.
  if (visible && !isVisible() && !windowTitle().isEmpty() && minimumWidth() != maximumWidth() &&
      !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
    const QScreen *screen = this->screen();
    const int room = screen ? screen->availableGeometry().width() - 20 : width();
    const int wanted = qMin(CaptionWidth(*this), room);
    // Not sized yet, it would take its layout's size as it shows.
    const bool sized = testAttribute(Qt::WA_Resized);
    if ((sized ? width() : sizeHint().width()) < wanted) {
      if (!sized)
        adjustSize();
      resize(wanted, height());
    }
  }
  QDialog::setVisible(visible);
}

QPushButton *TfmZqDialog::AddButton(const QString &caption) {
  auto *b = new QPushButton(caption, this);
  b->setAutoDefault(false);
  m_bar->addWidget(b);
  return b;
}
