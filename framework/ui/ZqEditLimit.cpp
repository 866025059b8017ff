#include "ZqEditLimit.h"
#include "ZqDataSource.h"
#include "ZqMessages.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

namespace {
const char *const kLimitProperty = "zqMaxLength";
const char *const kCharsProperty = "zqAllowedChars";
const char *const kCharsToldProperty = "zqAllowedCharsTold";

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

namespace {
QString editCaption(const QLineEdit *edit) {
  QString caption = zqControlCaption(edit);
  if (caption.isEmpty())
    caption = edit->placeholderText().isEmpty() ? edit->objectName() : edit->placeholderText();
  return caption;
}
} // namespace

QString zqEditLimitRefusal(const QLineEdit *edit) {
  const int limit = zqEditLimit(edit);
  if (limit <= 0 || edit->text().size() <= limit)
    return QString();
  return zqTooLongText(editCaption(edit), limit);
}

void zqSetEditCharacters(QLineEdit *edit, const QString &allowed, const QString &told) {
  edit->setProperty(kCharsProperty, allowed.isEmpty() ? QVariant() : QVariant(allowed));
  edit->setProperty(kCharsToldProperty, allowed.isEmpty() ? QVariant() : QVariant(told));
}

QString zqEditCharactersRefusal(const QLineEdit *edit) {
  const QString allowed = edit->property(kCharsProperty).toString();
  if (allowed.isEmpty())
    return QString();
  // One character at a time, so that the first refused can be named.
  const QRegularExpression one(QRegularExpression::anchoredPattern(allowed));
  const QString text = edit->text();
  for (const QChar c : text) {
    if (one.match(QString(c)).hasMatch())
      continue;
    // A character the office can read is named; a control character or half
    // of a pair would only show as a blank.
    const QString which = c.isPrint() && !c.isSpace() && !c.isSurrogate()
                              ? QStringLiteral("Carattere \"%1\" non ammesso").arg(c)
                              : QStringLiteral("Carattere non ammesso");
    return QStringLiteral("%1 nel campo '%2': sono ammessi solo %3")
        .arg(which, editCaption(edit), edit->property(kCharsToldProperty).toString());
  }
  return QString();
}

bool zqCheckEditLimits(QWidget *root) {
  for (QLineEdit *edit : root->findChildren<QLineEdit *>()) {
    QString refused = zqEditCharactersRefusal(edit);
    if (refused.isEmpty() && !dynamic_cast<TZqDataControl *>(edit))
      refused = zqEditLimitRefusal(edit);
    if (!refused.isEmpty()) {
      ZqMessageBox(refused, MB_OK | MB_ICONWARNING);
      edit->setFocus();
      edit->selectAll();
      return false;
    }
  }
  return true;
}
