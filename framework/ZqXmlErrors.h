#pragma once
// The XML reader's failures in the office's words: the reader's own texts are
// English where Qt's Italian translation has none (or none is installed), and
// they stand inside an Italian sentence.

class QString;
class QXmlStreamReader;

// What went wrong in the reader, in Italian; empty when it has no error.
QString zqXmlErrorText(const QXmlStreamReader &reader);
