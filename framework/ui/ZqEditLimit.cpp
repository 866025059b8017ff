#include "ZqEditLimit.h"
#include "ZqDataSource.h"
#include "ZqMessages.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace {
const char *const kLimitProperty = "zqMaxLength";

QString cleanCaption(QString text) {
  text.remove(QLatin1Char('&'));
  text = text.trimmed();
  if (text.endsWith(QLatin1Char(':')))
    text.chop(1);
  return text.trimmed();
}
} // namespace

QString zqControlCaption(const QWidget *control) {
  // The control itself, then the rows that hold it (an edit beside its
  // button, a code beside its check mark), up to the window.
  const QWidget *w = control;
  for (int level = 0; w && level < 3 && !w->isWindow(); ++level, w = w->parentWidget()) {
    const QWidget *parent = w->parentWidget();
    if (!parent)
      break;
    for (const QFormLayout *form : parent->findChildren<QFormLayout *>())
      if (const auto *label = qobject_cast<const QLabel *>(form->labelForField(const_cast<QWidget *>(w))))
        if (const QString text = cleanCaption(label->text()); !text.isEmpty())
          return text;
    for (const QLabel *label : parent->findChildren<QLabel *>())
      if (label->buddy() == w)
        if (const QString text = cleanCaption(label->text()); !text.isEmpty())
          return text;
  }
  return QString();
}

void zqSetEditLimit(QLineEdit *edit, int limit) {
  edit->setProperty(kLimitProperty, limit > 0 ? QVariant(limit) : QVariant());
}

int zqEditLimit(const QLineEdit *edit) {
  return edit->property(kLimitProperty).toInt();
}

QString zqTooLongText(const QString &caption, int limit, bool isText) {
  return QStringLiteral("%1 troppo lungo per il campo '%2': al massimo %3 caratteri")
      .arg(isText ? QStringLiteral("Testo") : QStringLiteral("Valore"), caption)
      .arg(limit);
}

QString zqEditLimitRefusal(const QLineEdit *edit) {
  const int limit = zqEditLimit(edit);
  if (limit <= 0 || edit->text().size() <= limit)
    return QString();
  QString caption = zqControlCaption(edit);
  if (caption.isEmpty())
    caption = edit->placeholderText().isEmpty() ? edit->objectName() : edit->placeholderText();
  return zqTooLongText(caption, limit);
}

bool zqCheckEditLimits(QWidget *root) {
  for (QLineEdit *edit : root->findChildren<QLineEdit *>()) {
    if (dynamic_cast<TZqDataControl *>(edit))
      continue;
    if (const QString refused = zqEditLimitRefusal(edit); !refused.isEmpty()) {
      ZqMessageBox(refused, MB_OK | MB_ICONWARNING);
      edit->setFocus();
      edit->selectAll();
      return false;
    }
  }
  return true;
}
