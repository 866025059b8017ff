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

QString zqAmountRefusal(const QString &caption) {
  const Currency max = Currency::fromRaw(Currency::MaxPayRaw);
  return QStringLiteral("Valore non valido per il campo \"%1\": indicare un importo compreso tra %2 e %3.")
      .arg(caption, (-max).toDisplay(2), max.toDisplay(2));
}
