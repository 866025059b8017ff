#pragma once
// Creates a database (embedded file or on a server) and loads the scripts that a
// manifest lists. A manifest line is "ddl <file>" (each statement committed on
// its own) or "data <file>" (the whole file in one transaction); paths are
// relative to the manifest; "#" starts a comment.

#include <QString>

class TZqConnection;

class TZqDatabaseBuilder {
public:
  // Refuses an existing local file (message naming it); removes a half-created
  // database before re-raising the failure.
  static void CreateFromManifest(const QString &database, const QString &manifestFile,
                                 const QString &user = QStringLiteral("SYSDBA"),
                                 const QString &password = QStringLiteral("masterkey"));
  // Loads a manifest's scripts on an open connection.
  static void LoadManifest(TZqConnection &connection, const QString &manifestFile);
};
