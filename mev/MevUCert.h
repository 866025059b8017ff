#pragma once
// The certificate of the named SQL text file: a keyed digest of its bytes, kept
// in a text file beside it, so that a file edited by hand is refused.

#include <QString>

class TMevCert {
public:
  static QString CertifyText(const QByteArray &bytes);
  // Digest of the file's raw bytes (a missing file gives the digest of nothing).
  static QString CertifyFile(const QString &fileName);
  // The whole text of a file, exactly as stored; empty when it does not exist.
  static QString ReadTextFile(const QString &fileName);
  // Writes the text so that it always ends with CR LF.
  static void WriteTextFile(const QString &fileName, const QString &text);
};
