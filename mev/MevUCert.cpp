#include "MevUCert.h"
#include "ZqExceptions.h"

#include <QCryptographicHash>
#include <QFile>
#include <QMessageAuthenticationCode>

namespace {
// Fixed key of the digest: changing it invalidates every delivered certificate.
const QByteArray kKey = QByteArrayLiteral("PavenoQTxt");
} // namespace

QString TMevCert::CertifyText(const QByteArray &bytes) {
  return QString::fromLatin1(
      QMessageAuthenticationCode::hash(bytes, kKey, QCryptographicHash::Sha256).toHex().toUpper());
}

QString TMevCert::CertifyFile(const QString &fileName) {
  QFile f(fileName);
  QByteArray bytes;
  if (f.open(QIODevice::ReadOnly))
    bytes = f.readAll();
  return CertifyText(bytes);
}

QString TMevCert::ReadTextFile(const QString &fileName) {
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly))
    return QString();
  return QString::fromLatin1(f.readAll());
}

void TMevCert::WriteTextFile(const QString &fileName, const QString &text) {
  QFile f(fileName);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
    throw EZqError(QStringLiteral("Impossibile scrivere il file \"%1\".").arg(fileName));
  QByteArray bytes = text.toLatin1();
  if (!bytes.endsWith("\r\n"))
    bytes += "\r\n";
  f.write(bytes);
}
