#pragma once
// Creates a database (embedded file or on a server) and loads the scripts that a
// manifest lists. A manifest line is "ddl <file>" (each statement committed on
// its own), "data <file>" (the whole file in one transaction) or "demo <file>"
// (made-up example data, run as "data" only when the build asks for it: an
// archive for real work holds none of it); paths are relative to the manifest;
// "#" starts a comment.

#include <QString>

#include <functional>

class TZqConnection;

class TZqDatabaseBuilder {
public:
  // What a build loads: the tables and the reference rows only, or the example
  // data of the manifest's "demo" lines besides.
  enum class TContent { Reference, WithDemo };

  // Refuses an existing database (message naming it); removes a half-created
  // database before re-raising the failure. A local database is built under a
  // temporary name and moved into place only when every script has run, so that
  // an interrupted build never leaves a file that looks like a finished database.
  // The scripts run with synchronous writes off (hundreds of DDL commits would
  // otherwise each wait for the disk); they are switched on again at the end unless
  // `forcedWrites` is false (throw-away databases such as the test template).
  static void CreateFromManifest(const QString &database, const QString &manifestFile,
                                 const QString &user = QStringLiteral("SYSDBA"),
                                 const QString &password = QStringLiteral("masterkey"), bool forcedWrites = true,
                                 TContent content = TContent::Reference);
  // Creates the database when it does not exist yet and reuses it otherwise;
  // true when it was created now.
  static bool EnsureDatabase(const QString &database, const QString &manifestFile,
                             const QString &user = QStringLiteral("SYSDBA"),
                             const QString &password = QStringLiteral("masterkey"),
                             TContent content = TContent::Reference);
  // Loads a manifest's scripts on an open connection.
  static void LoadManifest(TZqConnection &connection, const QString &manifestFile,
                           TContent content = TContent::Reference);
  // The name a local database carries while it is being built.
  static QString BuildingName(const QString &database);

  // A build marks its database: the mark's table is its first step and the
  // mark's row its last, so that a database whose build was cut short (on a
  // server it is built under its final name) is told from a finished one. A
  // database without the mark's table counts as finished when it holds tables
  // (built before marks existed), as unfinished when it holds none (cut short
  // before its first step).
  enum class TState { Complete, Incomplete };
  static TState State(TZqConnection &connection);
  // Refuses (EZqDatabaseError, in Italian, naming zundb) a database whose
  // build was cut short.
  static void CheckComplete(TZqConnection &connection);
  // Refuses (EZqDatabaseError) a login whose user may not read and write the
  // archive's tables, the role missing: "L'utente … non ha i permessi
  // sull'archivio: chiedere all'amministratore di assegnargli il ruolo …",
  // with the engine's text as detail. Asked of the engine itself, table by
  // table, so that a user that the office gave rights in its own way passes.
  static void CheckRights(TZqConnection &connection);
  // The table of the mark.
  static QString MarkTable() { return QStringLiteral("TZQCO_COSTRUZIONE"); }

  // The steps of a build, in order (Synchronised only when writes are made
  // synchronous again). A hook called at each lets a test end the program
  // there, as a kill would.
  enum class TBuildStep { Created, Unsynchronised, MarkTableMade, ScriptsRun, Measured, Synchronised, Marked };
  using TStepHook = std::function<void(TBuildStep)>;
  static void SetStepHook(TStepHook hook);

  // Recomputes the selectivity of every index of the archive's own tables. The
  // engine measures it only when an index is made, and the tables get their
  // indexes while still empty: without this the optimizer believes every index
  // unique and walks, for instance, the long chain of registrations' lines
  // that have no registration instead of the few lines of one variation.
  // Returns false, having changed nothing, when the engine refuses it (a user
  // without rights on the tables): plans are then only slower, never wrong.
  // The day of the last measure is kept in the archive (a generator), so that
  // RefreshIndexStatisticsDaily, called at every start, measures once a day.
  static bool RefreshIndexStatistics(TZqConnection &connection);
  static bool RefreshIndexStatisticsDaily(TZqConnection &connection);
  // Gives the archive's role (TZqConnection::ArchiveRole) the programs' rights
  // on every object of the archive that lacks them: reading and writing its
  // tables and views, running its procedures and functions, using its
  // generators and exceptions; and, when the role is made, the rights on the
  // structure that the yearly updates change. The role is made when missing.
  // Never PUBLIC: a user of the server that the office did not give the role
  // reads nothing. Runs in the connection's open transaction, if any; a
  // user may grant rights only on the objects it made, which are the only
  // ones that lack them after an update.
  static void GrantToArchiveRole(TZqConnection &connection);
  // The generator that holds the day of the last measure (yyyymmdd).
  static QString StatisticsDayGenerator() { return QStringLiteral("GZQ_STATISTICHE_GIORNO"); }
};
