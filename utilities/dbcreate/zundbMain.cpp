// zundb <database> [<user> <password>]: creates a new database from the scripts of the
// installation (<root>/db/manifest.txt). The database is a local path (embedded) or
// "host:/path" (a Firebird server). An existing database is never overwritten.
#include "ZqDatabaseBuilder.h"
#include "ZqExceptions.h"
#include "ZqPaths.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() != 2 && args.size() != 4) {
    std::fprintf(stderr, "uso: zundb <database> [<utente> <password>]\n");
    return 2;
  }
  try {
    const QString manifest = zqRootPath(QStringLiteral("db/manifest.txt"));
    if (args.size() == 4)
      TZqDatabaseBuilder::CreateFromManifest(args[1], manifest, args[2], args[3]);
    else
      TZqDatabaseBuilder::CreateFromManifest(args[1], manifest);
    std::printf("Database creato: %s\n", qPrintable(args[1]));
  } catch (const EZqException &e) {
    std::fprintf(stderr, "%s\n", qPrintable(e.message()));
    return 1;
  }
  return 0;
}
