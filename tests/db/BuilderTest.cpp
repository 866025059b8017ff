// Creating a database from the scripts: refusal over an existing file, nothing left
// behind by a failed build, reuse on the next start.
#include "DbQueries.h"
#include "PavenoTest.h"
#include "ZqConnection.h"
#include "ZqDatabaseBuilder.h"
#include "ZqExceptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>

using namespace dbtest;

namespace {

void writeFile(const QString &path, const QByteArray &text) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(text);
}

QString manifest() {
  return QStringLiteral(PAVENO_DB_MANIFEST);
}

} // namespace

TEST(DatabaseBuilder, RefusesAnExistingFileAndLeavesItAlone) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("scuola.fdb"));
  writeFile(path, "not a database");
  try {
    TZqDatabaseBuilder::CreateFromManifest(path, manifest());
    FAIL() << "an existing file was overwritten";
  } catch (const EZqException &e) {
    EXPECT_TRUE(e.message().contains(path)) << e.message().toStdString();
  }
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("not a database"));
}

TEST(DatabaseBuilder, AFailedBuildLeavesNoDatabaseBehind) {
  struct Case {
    const char *what;
    QByteArray manifest;
    const char *named; // the message names what failed
  } cases[] = {
      {"second ddl script fails", "ddl a.sql\nddl bad.sql\n", "bad.sql"},
      {"data script fails", "ddl a.sql\ndata baddata.sql\n", "baddata.sql"},
      {"script missing", "ddl a.sql\nddl missing.sql\n", "missing.sql"},
      {"manifest line not understood", "ddl a.sql\ncopy a.sql\n", "copy a.sql"},
  };
  for (const auto &k : cases) {
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("a.sql")),
              "CREATE TABLE TPRV_PROVA (IPRVID INTEGER NOT NULL PRIMARY KEY);\n");
    writeFile(dir.filePath(QStringLiteral("bad.sql")),
              "CREATE TABLE TPRV2_PROVA (IPRV2ID INTEGER);\nCREATE TABLE ((;\n");
    writeFile(dir.filePath(QStringLiteral("baddata.sql")),
              "INSERT INTO TPRV_PROVA (IPRVID) VALUES (1);\nINSERT INTO TPRV_PROVA (IPRVID) VALUES (1);\n");
    writeFile(dir.filePath(QStringLiteral("manifest.txt")), k.manifest);
    const QString path = dir.filePath(QStringLiteral("db/nuovo.fdb"));
    try {
      TZqDatabaseBuilder::CreateFromManifest(path, dir.filePath(QStringLiteral("manifest.txt")));
      ADD_FAILURE() << k.what << ": no error";
    } catch (const EZqException &e) {
      EXPECT_TRUE(e.message().contains(QString::fromLatin1(k.named))) << k.what << ": " << e.message().toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(path)) << k.what;
    EXPECT_FALSE(QFileInfo::exists(TZqDatabaseBuilder::BuildingName(path))) << k.what;
  }
}

TEST(DatabaseBuilder, FirstStartCreatesTheDatabaseAndTheNextReuses) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("var/db/zun.fdb"));
  // What an interrupted first start left behind is not taken for a database.
  QDir().mkpath(dir.filePath(QStringLiteral("var/db")));
  writeFile(TZqDatabaseBuilder::BuildingName(path), "half written");

  // How long it takes is the benchmarks' concern: a test does not time it.
  ASSERT_TRUE(TZqDatabaseBuilder::EnsureDatabase(path, manifest(), QStringLiteral("SYSDBA"),
                                                 QStringLiteral("masterkey"), TZqDatabaseBuilder::TContent::WithDemo));
  EXPECT_FALSE(QFileInfo::exists(TZqDatabaseBuilder::BuildingName(path)));
  {
    TZqConnection conn;
    conn.Open(path);
    EXPECT_EQ(Count(conn, QStringLiteral("SELECT COUNT(*) FROM TANA_ANAGRAFICHE")), 31);
    ASSERT_EQ(Exec(conn, QStringLiteral("INSERT INTO TYLOG (IYLOGID, SYLOGACTCOD) VALUES (1000000, 'PROVA')")),
              QString());
    conn.Close();
  }
  EXPECT_FALSE(TZqDatabaseBuilder::EnsureDatabase(path, manifest()));
  TZqConnection conn;
  conn.Open(path);
  EXPECT_EQ(Count(conn, QStringLiteral("SELECT COUNT(*) FROM TYLOG WHERE SYLOGACTCOD = 'PROVA'")), 1);
}

// A second program that starts while the first builds the database is told so
// and neither builds beside it nor removes the half-built file; once the first
// is done (or was killed: the system drops its lock) the database is there or
// is built.
TEST(DatabaseBuilder, ASecondProgramWaitsForTheBuildOfTheFirst) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("var/db/scuola.fdb"));
  const QString building = TZqDatabaseBuilder::BuildingName(path);
  QDir().mkpath(QFileInfo(path).absolutePath());
  writeFile(building, "half built by the first program");
  {
    QLockFile first(path + QStringLiteral(".lock"));
    ASSERT_TRUE(first.tryLock(0));
    try {
      TZqDatabaseBuilder::EnsureDatabase(path, manifest());
      FAIL() << "built beside the first program";
    } catch (const EZqWarning &e) {
      EXPECT_TRUE(e.message().contains(QStringLiteral("in preparazione da parte di un altro programma")))
          << e.message().toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(QFileInfo::exists(building));
  }
  EXPECT_TRUE(TZqDatabaseBuilder::EnsureDatabase(path, manifest()));
  EXPECT_FALSE(QFileInfo::exists(building));
  TZqConnection c;
  c.Open(path);
  EXPECT_TRUE(c.Connected());
}

// The example rows of a manifest ("demo" lines) come only when the build asks for
// them: an archive made for an office's work holds the tables and the reference
// rows alone.
TEST(DatabaseBuilder, DemoScriptsRunOnlyWhenAsked) {
  QTemporaryDir dir;
  writeFile(dir.filePath(QStringLiteral("manifest.txt")), "ddl a.sql\ndata rif.sql\ndemo esempio.sql\n");
  writeFile(dir.filePath(QStringLiteral("a.sql")), "CREATE TABLE TPRV_PROVA (IPRVID INTEGER NOT NULL PRIMARY KEY);\n");
  writeFile(dir.filePath(QStringLiteral("rif.sql")), "INSERT INTO TPRV_PROVA VALUES (1);\n");
  writeFile(dir.filePath(QStringLiteral("esempio.sql")), "INSERT INTO TPRV_PROVA VALUES (1000000);\n");
  const struct {
    TZqDatabaseBuilder::TContent content;
    int rows;
  } cases[] = {{TZqDatabaseBuilder::TContent::Reference, 1}, {TZqDatabaseBuilder::TContent::WithDemo, 2}};
  for (const auto &c : cases) {
    const QString path = dir.filePath(QStringLiteral("db%1.fdb").arg(c.rows));
    TZqDatabaseBuilder::CreateFromManifest(path, dir.filePath(QStringLiteral("manifest.txt")), QStringLiteral("SYSDBA"),
                                           QStringLiteral("masterkey"), false, c.content);
    TZqConnection conn;
    conn.Open(path);
    EXPECT_EQ(Count(conn, QStringLiteral("SELECT COUNT(*) FROM TPRV_PROVA")), c.rows);
  }
}
