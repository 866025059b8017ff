#include "ZqDialog.h"
#include "ZqFocus.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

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
} // namespace

TfmZqDialog::TfmZqDialog(QWidget *parent)
    : QDialog(parent ? parent : QApplication::activeWindow()), m_body(makeBody(this)), m_form(m_body) {
  setModal(true);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  new TZqFirstFieldOnShow(this, m_body);
  m_bar = new QHBoxLayout;
  m_bar->addStretch();
  static_cast<QVBoxLayout *>(layout())->addLayout(m_bar);
}

QPushButton *TfmZqDialog::AddButton(const QString &caption) {
  auto *b = new QPushButton(caption, this);
  b->setAutoDefault(false);
  m_bar->addWidget(b);
  return b;
}
