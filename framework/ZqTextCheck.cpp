#include "ZqTextCheck.h"
#include "ZqCurrency.h"

// Line breaks and tabs belong to notes; any other control character (a NUL, an
// escape, a form feed pasted from another program) would end up in the archive
// and in the files sent to the institutions, where it breaks the record.
QString zqControlCharacterRefusal(const QString &caption, const QString &text, bool oneLine) {
  for (const QChar c : text)
    if (c.category() == QChar::Other_Control &&
        (oneLine || (c != QLatin1Char('\t') && c != QLatin1Char('\n') && c != QLatin1Char('\r'))))
      return QStringLiteral(
                 "Il campo '%1' contiene caratteri non ammessi (caratteri di controllo): correggere il testo")
          .arg(caption);
  return QString();
}

bool zqAmountInEntryRange(const Currency &amount) {
  return amount.raw() <= Currency::MaxPayRaw && amount.raw() >= -Currency::MaxPayRaw;
}

QString zqAmountRefusal(const QString &caption, const QString &typed) {
  const Currency max = Currency::fromRaw(Currency::MaxPayRaw);
  const QString range =
      QStringLiteral("indicare un importo compreso tra %1 e %2.").arg((-max).toDisplay(2), max.toDisplay(2));
  // A grid cell's editor is closed when its value is refused: the message
  // names what was typed, for the office to correct it.
  if (!typed.isEmpty())
    return QStringLiteral("Valore \"%1\" non valido per il campo \"%2\": %3").arg(typed, caption, range);
  return QStringLiteral("Valore non valido per il campo \"%1\": %2").arg(caption, range);
}
