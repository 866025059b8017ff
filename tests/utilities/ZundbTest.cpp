#include "PavenoTest.h"
#include "ZqConnection.h"
#include "ZqDatabaseBuilder.h"
#include "ZqDmConnection.h"
#include "ZqExceptions.h"
#include "ZqPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <optional>
#include <utility>

namespace zundb_test {

namespace {

struct Outcome {
  int code = -1;
  QString out, err;
};

// An installation of zundb whose database scripts are a few lines: a table of
// the reference data with its row, and the demo school's table with its row in a
// "demo" file. A build of the delivered scripts takes a quarter of a minute
// under the sanitizers; a case about how a build is asked for, refused or
// redone needs only some build of the installation's scripts, and what the
// delivered scripts hold is checked once, by TheDemoSchoolOnlyWithItsOption.
// Returns the copy of zundb in the installation's bin/.
QString smallInstallation(const QString &root) {
  const QDir dir(root);
  if (!dir.mkpath(QStringLiteral("bin")) || !dir.mkpath(QStringLiteral("etc/zun/db")))
    return QString();
  const QString program = dir.filePath(QStringLiteral("bin/zundb"));
  if (!QFile::copy(QStringLiteral(PAVENO_BINARY_DIR "/bin/zundb"), program))
    return QString();
  const std::pair<const char *, QByteArray> files[] = {
      {"manifest.txt", "ddl tabelle.sql\ndata riferimento.sql\ndemo scuola.sql\n"},
      {"tabelle.sql", "CREATE TABLE TQAR_QUALIFICHE (IQARID INTEGER NOT NULL PRIMARY KEY);\n"
                      "CREATE TABLE TDWG_DATAOWNERGRP (IDWGID INTEGER NOT NULL PRIMARY KEY);\n"},
      {"riferimento.sql", "INSERT INTO TQAR_QUALIFICHE VALUES (1);\n"},
      {"scuola.sql", "INSERT INTO TDWG_DATAOWNERGRP VALUES (1);\n"},
  };
  for (const auto &[name, text] : files) {
    QFile f(dir.filePath(QStringLiteral("etc/zun/db/") + QLatin1String(name)));
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
      return QString();
  }
  return program;
}

// The small installation's manifest.
QString smallManifest(const QString &root) {
  return QDir(root).filePath(QStringLiteral("etc/zun/db/manifest.txt"));
}

Outcome zundb(const QStringList &args, const QString &dir) {
  QProcess p;
  p.setWorkingDirectory(dir);
  p.start(QStringLiteral(PAVENO_BINARY_DIR "/bin/zundb"), args);
  Outcome r;
  if (!p.waitForFinished(300000))
    return r;
  r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.out = QString::fromUtf8(p.readAllStandardOutput());
  r.err = QString::fromUtf8(p.readAllStandardError());
  return r;
}

// Options are never taken for a database name: no file appears in the folder, the help
// exits cleanly and a mistyped switch is an error.
TEST(ZundbTest, OptionsAreNotDatabaseNames) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const QString &help : {QStringLiteral("--help"), QStringLiteral("-h")}) {
    const Outcome r = zundb({help}, dir.path());
    EXPECT_EQ(r.code, 0) << qPrintable(help);
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("uso: zundb"))) << qPrintable(r.out);
    EXPECT_TRUE(r.out.contains(QStringLiteral("mostra questo aiuto")));
  }
  const struct {
    QStringList args;
    const char *said;
  } refused[] = {
      {{QStringLiteral("--force")}, "opzione non riconosciuta: --force"},
      {{QStringLiteral("-x.fdb")}, "opzione non riconosciuta: -x.fdb"},
      {{QStringLiteral("a.fdb"), QStringLiteral("--help"), QStringLiteral("pw")}, "opzione non riconosciuta"},
      {{}, "uso: zundb"},
      {{QStringLiteral("a.fdb"), QStringLiteral("sysdba")}, "uso: zundb"},
  };
  for (const auto &c : refused) {
    const Outcome r = zundb(c.args, dir.path());
    EXPECT_EQ(r.code, 2) << qPrintable(c.args.join(' '));
    EXPECT_TRUE(r.err.contains(QLatin1String(c.said))) << qPrintable(r.err);
  }
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
}

// An archive for an office holds the program's tables and reference data and no
// fictional school; the demo school comes only when asked with --demo.
TEST(ZundbTest, TheDemoSchoolOnlyWithItsOption) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const struct {
    QStringList args;
    bool demo;
  } cases[] = {
      {{dir.filePath(QStringLiteral("ufficio.fdb"))}, false},
      {{QStringLiteral("--demo"), dir.filePath(QStringLiteral("demo.fdb"))}, true},
  };
  for (const auto &c : cases) {
    const Outcome r = zundb(c.args, dir.path());
    ASSERT_EQ(r.code, 0) << qPrintable(r.err);
    TZqConnection conn;
    conn.Open(c.args.last());
    auto count = [&conn](const QString &sql) {
      QSqlQuery q(conn.Db());
      return q.exec(sql) && q.next() ? q.value(0).toLongLong() : -1;
    };
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDWG_DATAOWNERGRP")), c.demo ? 1 : 0) << qPrintable(r.out);
    for (const char *table : {"TANA_ANAGRAFICHE", "TACOM_COMPENSI", "TVARM_VARIAZIONI", "TASTI_ANASTIPENDI"})
      EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))) > 0, c.demo) << table;
    // The reference data is there either way: the qualifications.
    EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM TQAR_QUALIFICHE")), 10);
    EXPECT_EQ(TZqDatabaseBuilder::State(conn), TZqDatabaseBuilder::TState::Complete);
  }
}

// The installation's own archive, made by the login at the first start, is where a
// newcomer tries the program: it holds the demo school (the manifest's "demo" files;
// the small installation's, see smallInstallation).
TEST(ZundbTest, TheInstallationsOwnArchiveHoldsTheDemoSchool) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const QString mainDir = zqMainDir(), defaultDb = zqDefaultDatabase();
  ASSERT_FALSE(smallInstallation(root.path()).isEmpty());
  zqSetMainDir(root.filePath(QStringLiteral("bin")));
  zqSetDefaultDatabase(QStringLiteral("var/db/zun.fdb"));
  {
    TdmZqConnection login;
    login.SetManifest(smallManifest(root.path()));
    login.Connect(zqDefaultDatabase());
    ASSERT_TRUE(login.Connected());
  }
  const QString made = zqDefaultDatabase();
  zqSetMainDir(mainDir);
  zqSetDefaultDatabase(defaultDb.isEmpty() ? QString() : QDir(zqRootDir()).relativeFilePath(defaultDb));
  TZqConnection conn;
  conn.Open(made);
  QSqlQuery q(conn.Db());
  ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM TDWG_DATAOWNERGRP")) && q.next());
  EXPECT_EQ(q.value(0).toInt(), 1);
}

TEST(ZundbTest, FailureExitsNonZero) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // A file where a folder should be: the database cannot be made there.
  QFile block(dir.filePath(QStringLiteral("file")));
  ASSERT_TRUE(block.open(QIODevice::WriteOnly));
  block.close();
  const Outcome r = zundb({dir.filePath(QStringLiteral("file/nuovo.fdb"))}, dir.path());
  EXPECT_EQ(r.code, 1) << qPrintable(r.err);
  EXPECT_FALSE(r.err.isEmpty());
}

} // namespace

namespace {

Outcome zundbAnswering(const QStringList &args, const QByteArray &answer,
                       const QString &program = QStringLiteral(PAVENO_BINARY_DIR "/bin/zundb")) {
  QProcess p;
  p.start(program, args);
  p.write(answer);
  p.closeWriteChannel();
  Outcome r;
  if (!p.waitForFinished(300000))
    return r;
  r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.out = QString::fromUtf8(p.readAllStandardOutput());
  r.err = QString::fromUtf8(p.readAllStandardError());
  return r;
}

} // namespace

// What a build killed after its first step leaves (on a server the database
// is built under its final name): the mark's table without its row. The login
// refuses it naming zundb; zundb rebuilds it only when told so, and never
// touches a finished database. The rebuild runs the small installation's
// scripts (see smallInstallation).
TEST(ZundbTest, AnInterruptedBuildIsRefusedAndRebuiltOnRequest) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString program = smallInstallation(dir.path());
  ASSERT_FALSE(program.isEmpty());
  const QString path = dir.filePath(QStringLiteral("scuola.fdb"));
  TZqConnection::CreateDatabase(path);
  {
    TZqConnection c;
    c.Open(path);
    c.ExecSql(QStringLiteral("CREATE TABLE %1 (IZQCOID INTEGER NOT NULL PRIMARY KEY, DZQCODATA TIMESTAMP)")
                  .arg(TZqDatabaseBuilder::MarkTable()));
  }
  {
    TdmZqConnection login;
    try {
      login.Connect(path);
      FAIL() << "a half-built database was accepted";
    } catch (const EZqException &e) {
      EXPECT_TRUE(e.message().contains(QStringLiteral("non è completo"))) << e.message().toStdString();
      EXPECT_TRUE(e.message().contains(QStringLiteral("zundb"))) << e.message().toStdString();
    }
    EXPECT_FALSE(login.Connected());
  }
  // Not confirmed: left as it was.
  Outcome r = zundbAnswering({path}, "n\n", program);
  EXPECT_EQ(r.code, 1) << qPrintable(r.err);
  EXPECT_TRUE(r.err.contains(QStringLiteral("non è completo"))) << qPrintable(r.err);
  // Confirmed: rebuilt whole, and the login takes it.
  r = zundbAnswering({path}, "s\n", program);
  EXPECT_EQ(r.code, 0) << qPrintable(r.err);
  {
    TdmZqConnection login;
    login.Connect(path);
    EXPECT_TRUE(login.Connected());
    TZqConnection c;
    c.Open(path);
    EXPECT_EQ(TZqDatabaseBuilder::State(c), TZqDatabaseBuilder::TState::Complete);
    // The installation's scripts ran, the demo school's left out.
    QSqlQuery q(c.Db());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT (SELECT COUNT(*) FROM TQAR_QUALIFICHE), (SELECT COUNT(*) FROM "
                                      "TDWG_DATAOWNERGRP) FROM RDB$DATABASE")) &&
                q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_EQ(q.value(1).toInt(), 0);
  }
  // A finished database is refused in Italian, whatever the answer.
  r = zundbAnswering({path}, "s\n", program);
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(r.err.contains(QStringLiteral("esiste già: non viene sovrascritto"))) << qPrintable(r.err);
}

namespace {

using Step = TZqDatabaseBuilder::TBuildStep;

struct KillAt {
  Step step;
  const char *name;
};

// A build killed (SIGKILL, nothing of the program runs after it) at each of its
// steps, on a small manifest. A local database is built under another name and
// leaves nothing under its own; on a server, where it is built under its final
// name, whatever the kill left is unfinished until the mark's row is in: the
// login refuses it in Italian and zundb offers to rebuild it.
class KilledBuildTest : public ::testing::TestWithParam<KillAt> {
protected:
  // The child that is killed runs this test again from its start: it takes
  // the folder of the test that started it, given in the environment.
  static constexpr const char *kFolder = "PAVENO_KILLED_BUILD_FOLDER";
  void SetUp() override {
    m_folder = qEnvironmentVariable(kFolder);
    if (m_folder.isEmpty()) {
      m_dir.emplace(paveno::test::ScratchFolder() + QStringLiteral("/paveno-XXXXXX"));
      ASSERT_TRUE(m_dir->isValid());
      m_folder = m_dir->path();
      write(QStringLiteral("manifest.txt"), "ddl tabelle.sql\ndata righe.sql\n");
      write(QStringLiteral("tabelle.sql"), "CREATE TABLE TPROVA (N INTEGER NOT NULL PRIMARY KEY);\n");
      write(QStringLiteral("righe.sql"), "INSERT INTO TPROVA VALUES (1);\n");
      qputenv(kFolder, QFile::encodeName(m_folder));
    }
    m_path = QDir(m_folder).filePath(QStringLiteral("scuola.fdb"));
  }
  void TearDown() override {
    if (m_dir)
      qunsetenv(kFolder);
  }
  void write(const QString &name, const QByteArray &text) {
    QFile f(QDir(m_folder).filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  }
  QString database() const { return paveno::test::DatabaseName(m_path); }
  void build() {
    TZqDatabaseBuilder::CreateFromManifest(database(), QDir(m_folder).filePath(QStringLiteral("manifest.txt")),
                                           paveno::test::DbUser(), paveno::test::DbPassword());
  }

  std::optional<QTemporaryDir> m_dir;
  QString m_folder;
  QString m_path;
};

TEST_P(KilledBuildTest, LeavesNothingThatPassesForFinished) {
  const Step at = GetParam().step;
  // The local build was made safe before (another name until it is whole):
  // two steps keep it so; the server is what every step is for.
  if (!paveno::test::ServerRun() && at != Step::Created && at != Step::Measured)
    GTEST_SKIP() << "every step on the server";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        TZqDatabaseBuilder::SetStepHook([at](Step reached) {
          if (reached == at)
            ::raise(SIGKILL);
        });
        build();
        std::_Exit(0);
      },
      ::testing::KilledBySignal(SIGKILL), "");

  const QString user = paveno::test::DbUser(), password = paveno::test::DbPassword();
  if (!paveno::test::ServerRun()) {
    EXPECT_FALSE(QFileInfo::exists(m_path));
    EXPECT_TRUE(QFileInfo::exists(TZqDatabaseBuilder::BuildingName(m_path))) << "the child built elsewhere";
    build(); // what was left in the way is taken away
    TZqConnection c;
    c.Open(database());
    EXPECT_EQ(TZqDatabaseBuilder::State(c), TZqDatabaseBuilder::TState::Complete);
    return;
  }
  const bool finished = at == Step::Marked;
  {
    TZqConnection c;
    c.Open(database(), user, password);
    EXPECT_EQ(TZqDatabaseBuilder::State(c),
              finished ? TZqDatabaseBuilder::TState::Complete : TZqDatabaseBuilder::TState::Incomplete);
    if (!finished) {
      try {
        TZqDatabaseBuilder::CheckComplete(c);
        ADD_FAILURE() << "an unfinished database was accepted";
      } catch (const EZqDatabaseError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("non è completo"))) << qPrintable(e.message());
      }
    }
  }
  const Outcome r = zundbAnswering({database(), user, password}, "n\n");
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(r.err.contains(finished ? QStringLiteral("esiste già") : QStringLiteral("non è completo")))
      << qPrintable(r.err);
  TZqConnection::DropDatabase(database(), user, password);
}

INSTANTIATE_TEST_SUITE_P(EachStep, KilledBuildTest,
                         ::testing::Values(KillAt{Step::Created, "Created"},
                                           KillAt{Step::Unsynchronised, "Unsynchronised"},
                                           KillAt{Step::MarkTableMade, "MarkTableMade"},
                                           KillAt{Step::ScriptsRun, "ScriptsRun"}, KillAt{Step::Measured, "Measured"},
                                           KillAt{Step::Synchronised, "Synchronised"}, KillAt{Step::Marked, "Marked"}),
                         [](const ::testing::TestParamInfo<KillAt> &info) { return std::string(info.param.name); });

} // namespace

} // namespace zundb_test
