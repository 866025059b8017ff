// The installation stands on its own: this build installed by `cmake --install`
// into a temporary folder holds the tree the programs expect, and there, with
// neither the build's engine configuration nor its libraries in the
// environment, zundb makes an archive, vub creates and opens the installation's
// embedded archive, and zun does the same on its first start.
#include "AppTest.h"
#include "ZqConnection.h"
#include "ZqDatabaseBuilder.h"
#include "ZqDmConnection.h"
#include "ZqPaths.h"
#include "ZqQuery.h"
#include "ZunTest.h"
#include "ZunUUtil.h"
#include "zunFMain.h"
#include "zunMParams.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

class InstalledTree : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    s_prefix = std::make_unique<QTemporaryDir>();
    QProcess install;
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(QStringLiteral(PAVENO_CMAKE),
                  {QStringLiteral("--install"), QStringLiteral(PAVENO_BINARY_DIR), QStringLiteral("--prefix"),
                   s_prefix->path(), QStringLiteral("--component"), QStringLiteral("paveno")});
    install.waitForFinished(120000);
    s_installOutput = QString::fromLocal8Bit(install.readAll());
    s_installed = install.exitStatus() == QProcess::NormalExit && install.exitCode() == 0;
  }
  static void TearDownTestSuite() { s_prefix.reset(); }

  void SetUp() override { ASSERT_TRUE(s_installed) << s_installOutput.toStdString(); }

  static QString Root(const QString &relative = QString()) {
    return relative.isEmpty() ? s_prefix->path() : s_prefix->filePath(relative);
  }

  // An installed program started as from a terminal in an unrelated folder:
  // the build's engine configuration and library path are not passed on.
  static void Prepare(QProcess &p, const QString &program, const QStringList &args) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"FIREBIRD", "FIREBIRD_LOCK", "LD_LIBRARY_PATH", "ISC_USER", "ISC_PASSWORD"})
      env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(s_elsewhere.path());
    p.setProgram(Root(QStringLiteral("bin/") + program));
    p.setArguments(args);
  }

  static bool Complete(const QString &database) {
    TZqConnection conn;
    conn.Open(database, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
    const bool complete = TZqDatabaseBuilder::State(conn) == TZqDatabaseBuilder::TState::Complete;
    conn.Close();
    return complete;
  }

  // True when the process holds the file open (its attachment to the archive).
  static bool Holds(qint64 pid, const QString &file) {
    if (!QFileInfo::exists(file))
      return false;
    const QString path = QFileInfo(file).canonicalFilePath();
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QFileInfo &fd : fds.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot))
      if (fd.symLinkTarget() == path)
        return true;
    return false;
  }

  // The demo school's rows of the archive, one fact of each of its scripts
  // (the last one's rows the last loaded): the people, the collaborators'
  // account, the exam commissioner's variation, the outside-system file and its
  // rows.
  static QStringList DemoRows(const QString &database) {
    TZqConnection conn;
    conn.Open(database, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
    QStringList out;
    for (const char *sql : {"SELECT COUNT(*) FROM TACOM_COMPENSI WHERE IANFID = 56 AND IACOMID >= 1000000",
                            "SELECT SCNTDESCS FROM TCNT_CONTI WHERE ICNTID = 1900001",
                            "SELECT COUNT(*) FROM TVAES_VARESAMI WHERE IVARMID = 1950001",
                            "SELECT SCFSFNOMEFILE FROM TCFSF_FILE WHERE ICFSFID = 1950000",
                            "SELECT COUNT(*) FROM TCFSA_ACCESORI WHERE ICFSFID = 1950000"}) {
      TZqQuery q(&conn);
      q.SetSQL(QString::fromLatin1(sql));
      q.Exec();
      out << (q.Next() ? q.Value(0).toString().trimmed() : QString());
    }
    conn.Close();
    return out;
  }

  static std::unique_ptr<QTemporaryDir> s_prefix;
  static QTemporaryDir s_elsewhere;
  static QString s_installOutput;
  static bool s_installed;
};

std::unique_ptr<QTemporaryDir> InstalledTree::s_prefix;
QTemporaryDir InstalledTree::s_elsewhere;
QString InstalledTree::s_installOutput;
bool InstalledTree::s_installed = false;

TEST_F(InstalledTree, LaysOutTheFoldersTheProgramsRead) {
  for (const char *path :
       {"bin/zun", "bin/vub", "bin/zundb", "bin/tarnix", "bin/Ventrol", "bin/Brevan", "etc/zun/zun_QueryText.cds",
        "etc/zun/zun_QueryText.unxc", "etc/zun/zun_Attivazioni.xml", "etc/zun/zun_Report.xml",
        "etc/zun/db/manifest.txt", "etc/zun/db/schema/core.sql", "usr/uniemens/res/Tabelle/TALT_ALTREASS.CDS"})
    EXPECT_TRUE(QFileInfo::exists(Root(QString::fromLatin1(path)))) << path;
  for (const char *dir : {"usr/zun", "var/db", "var/log/zun"})
    EXPECT_TRUE(QFileInfo(Root(QString::fromLatin1(dir))).isDir()) << dir;
  // Every script the manifest names is there.
  QFile manifest(Root(QStringLiteral("etc/zun/db/manifest.txt")));
  ASSERT_TRUE(manifest.open(QIODevice::ReadOnly));
  for (const QByteArray &raw : manifest.readAll().split('\n')) {
    const QList<QByteArray> words = raw.simplified().split(' ');
    if (words.size() == 2 && (words[0] == "ddl" || words[0] == "data"))
      EXPECT_TRUE(QFileInfo::exists(Root(QStringLiteral("etc/zun/db/") + QString::fromUtf8(words[1])))) << raw.data();
  }
  // The developers' readable texts stay in the sources.
  EXPECT_FALSE(QFileInfo::exists(Root(QStringLiteral("etc/zun/sql"))));
  // The programs find their libraries beside them, wherever the tree is put.
  QProcess readelf;
  readelf.start(QStringLiteral("readelf"), {QStringLiteral("-d"), Root(QStringLiteral("bin/zundb"))});
  ASSERT_TRUE(readelf.waitForFinished(30000));
  const QString dynamic = QString::fromLocal8Bit(readelf.readAllStandardOutput());
  EXPECT_TRUE(dynamic.contains(QStringLiteral("[$ORIGIN/../lib]"))) << dynamic.toStdString();
  EXPECT_FALSE(dynamic.contains(QStringLiteral(PAVENO_BINARY_DIR))) << dynamic.toStdString();
}

TEST_F(InstalledTree, ZundbMakesAnArchiveFromTheInstalledScripts) {
  const QString database = Root(QStringLiteral("var/db/ufficio.fdb"));
  QProcess zundb;
  Prepare(zundb, QStringLiteral("zundb"), {database});
  zundb.start();
  ASSERT_TRUE(zundb.waitForFinished(300000));
  EXPECT_EQ(zundb.exitCode(), 0) << zundb.readAllStandardError().toStdString();
  ASSERT_TRUE(QFileInfo::exists(database));
  EXPECT_TRUE(Complete(database));
  // Started from the installation, the engine took the installation's own
  // configuration.
  EXPECT_TRUE(QFileInfo(Root(QStringLiteral("var/firebird/firebird.conf"))).isFile());
}

TEST_F(InstalledTree, VubCreatesAndOpensTheEmbeddedArchive) {
  const QString database = Root(QStringLiteral("var/db/zun.fdb"));
  QFile::remove(database);
  QProcess vub;
  Prepare(vub, QStringLiteral("vub"), {database, QStringLiteral("SYSDBA"), QStringLiteral("masterkey")});
  vub.start();
  ASSERT_TRUE(vub.waitForStarted());
  const bool attached =
      paveno::test::WaitFor([&] { return vub.state() != QProcess::Running || Holds(vub.processId(), database); },
                            300000) &&
      vub.state() == QProcess::Running;
  vub.kill();
  vub.waitForFinished();
  EXPECT_TRUE(attached) << vub.readAllStandardError().toStdString();
  ASSERT_TRUE(QFileInfo::exists(database));
  EXPECT_TRUE(Complete(database));
}

TEST_F(InstalledTree, ZunCreatesAndOpensTheEmbeddedArchiveAtItsFirstStart) {
  QFile::remove(Root(QStringLiteral("var/db/zun.fdb")));
  zqSetMainDir(Root(QStringLiteral("bin")));
  paveno::test::CreateProgram();
  ASSERT_FALSE(HasFatalFailure());
  // The login's choice of the installation's own archive.
  TdmZqConnection::SetAutoLogin(zqDefaultDatabase());
  paveno::test::SetDemoParams(dmZunParams->ParamManager());
  // The first start of an installation also takes the municipal-surcharge
  // table delivered beside the program (a minute's import, tried by the
  // tables' tests) and offers to bring the payroll records up to date with it:
  // here the file is set aside, and any window the start opens is closed.
  QFile::remove(Root(QStringLiteral("etc/zun/AddizionaliComunali.Cds")));
  paveno::test::OnModal([](QWidget *w) {
    if (auto *d = qobject_cast<QDialog *>(w))
      d->reject();
  });
  fmzunMain->show();
  const bool ready =
      paveno::test::WaitFor([] { return fmzunMain->Ready() || !fmzunMain->isVisible(); }, 300000) && fmzunMain->Ready();
  const QString database = zqDefaultDatabase();
  paveno::test::ForgetModalAnswers();
  paveno::test::FreeProgram();
  TdmZqConnection::ClearAutoLogin();
  ParametriUtente->Reset();
  TZunUtil::FreeCalcolaAnno();
  zqSetMainDir(QString());
  EXPECT_TRUE(ready);
  EXPECT_EQ(database, Root(QStringLiteral("var/db/zun.fdb")));
  ASSERT_TRUE(QFileInfo::exists(database));
  EXPECT_EQ(DemoRows(database), (QStringList{QStringLiteral("31"), QStringLiteral("Collaboratori"), QStringLiteral("1"),
                                             QStringLiteral("ACC_FS_2025_950000_FIS_marzo"), QStringLiteral("2")}));
}

} // namespace
