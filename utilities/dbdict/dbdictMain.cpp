// dbdict <manifest> [<output.md>]: writes the data dictionary of the database scripts.
#include "DbDictionary.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <exception>

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 2 || args.size() > 3) {
    std::fprintf(stderr, "uso: dbdict <manifest.txt> [<README.md>]\n");
    return 2;
  }
  try {
    const QByteArray page = dbdictMarkdown(dbdictReadManifest(args[1])).toUtf8();
    if (args.size() == 2) {
      std::fwrite(page.constData(), 1, size_t(page.size()), stdout);
      return 0;
    }
    QFile out(args[2]);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(page) != page.size()) {
      std::fprintf(stderr, "dbdict: impossibile scrivere %s\n", qPrintable(args[2]));
      return 1;
    }
  } catch (const std::exception &e) {
    std::fprintf(stderr, "dbdict: %s\n", e.what());
    return 1;
  }
  return 0;
}
