#include "ZqXmlErrors.h"

#include <QCoreApplication>
#include <QString>
#include <QXmlStreamReader>

QString zqXmlErrorText(const QXmlStreamReader &reader) {
  if (!reader.hasError())
    return QString();
  // The reader tells its failures by a kind and a text: the text is matched on
  // the reader's own words (before any translation) for the failures a hostile
  // or broken file brings, the kind for the rest.
  struct Known {
    const char *english;
    const char *italian;
  };
  static const Known known[] = {
      {"expansion limit", "entità espansa oltre il limite"},
      {"Recursive entity", "entità ricorsiva"},
      {"not declared", "entità o prefisso non dichiarato"},
      {"Opening and ending tag mismatch", "il tag di chiusura non corrisponde a quello di apertura"},
      {"incorrectly encoded", "contenuto con codifica non valida"},
      {"Invalid XML character", "carattere non ammesso in XML"},
      {"Invalid entity value", "valore di entità non valido"},
      {"Invalid character reference", "riferimento a carattere non valido"},
      {"external entity", "riferimento a un'entità esterna"},
      {"unparsed entity", "riferimento a un'entità non analizzata"},
      {"Start tag expected", "tag di apertura atteso"},
      {"redefined", "attributo ripetuto"},
      {"Extra content at end of document", "contenuto in più alla fine del documento"},
  };
  const QString text = reader.errorString();
  for (const Known &k : known)
    if (text.contains(QLatin1String(k.english), Qt::CaseInsensitive))
      return QString::fromUtf8(k.italian);
  switch (reader.error()) {
  case QXmlStreamReader::PrematureEndOfDocumentError:
    return QStringLiteral("fine inattesa del documento");
  case QXmlStreamReader::UnexpectedElementError:
    return QStringLiteral("elemento inatteso");
  case QXmlStreamReader::CustomError:
    return text;
  default:
    // The reader's text when Qt's Italian translation is installed; the kind
    // alone otherwise, never English inside an Italian sentence.
    return QCoreApplication::translate("QXmlStream", "Invalid document.") != QLatin1String("Invalid document.")
               ? text
               : QStringLiteral("documento XML non ben formato");
  }
}
