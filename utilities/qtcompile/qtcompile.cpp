// qtcompile: compiles the readable named SQL texts (etc/zun/sql/*.sql) into the
// delivered repository file zun_QueryText.cds and its certificate .unxc.
//
//   qtcompile <sql folder> <output .cds> <program file name> <minimum version>
//
// The repository gets one more row, "VER_" followed by the upper-cased program
// file name, whose kind holds the minimum program version that these texts need.
#include "MevUCert.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "mevCQueryText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cstdio>

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() != 5) {
    std::fprintf(stderr, "uso: qtcompile <cartella sql> <file .cds> <nome programma> <versione minima>\n");
    return 2;
  }
  const QString folder = args[1], cds = args[2], program = args[3], minimum = args[4];
  static const QRegularExpression version(QStringLiteral("^\\d+\\.\\d+\\.\\d+$"));
  if (!version.match(minimum).hasMatch()) {
    std::fprintf(stderr, "qtcompile: versione minima non valida \"%s\"\n", qPrintable(minimum));
    return 2;
  }
  try {
    TMevQueryText repository;
    for (const TMevQueryText::SourceRecord &s : TMevQueryText::ParseSourceFolder(folder)) {
      if (s.record.sql.isEmpty())
        throw EZqError(QStringLiteral("%1, riga %2: testo %3 vuoto.").arg(s.file).arg(s.line).arg(s.record.query));
      repository.AddRecord(s.record);
    }
    repository.AddRecord({QStringLiteral("VER_") + program.toUpper(), minimum, 0, QString()});

    QDir().mkpath(QFileInfo(cds).absolutePath());
    // Written beside the target and moved into place, so that a failed run
    // never leaves a file that does not match its certificate.
    const QString tmp = cds + QStringLiteral(".new");
    QFile::remove(tmp);
    TZqClientDataSet ds;
    repository.SaveToDataSet(ds);
    ds.SaveToFile(tmp);
    const QFileInfo fi(cds);
    const QString unxc = fi.path() + QLatin1Char('/') + fi.completeBaseName() + QStringLiteral(".unxc");
    QFile::remove(cds);
    if (!QFile::rename(tmp, cds))
      throw EZqError(QStringLiteral("Impossibile scrivere il file \"%1\".").arg(cds));
    TMevCert::WriteTextFile(unxc, TMevCert::CertifyFile(cds));
    std::printf("qtcompile: %d testi SQL in %s\n", repository.RecordCount() - 1, qPrintable(cds));
  } catch (const EZqException &e) {
    std::fprintf(stderr, "qtcompile: %s\n", e.what());
    return 1;
  }
  return 0;
}
