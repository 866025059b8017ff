#include "AppTest.h"
#include "PavenoTest.h"
#include "ZqConnection.h"
#include "ZqDmConnection.h"
#include "ZqParams.h"
#include "ZqPaths.h"
#include "ZqQuery.h"
#include "ZunUUtil.h"
#include "zunCCalcolaAnno.h"
#include "zunMConnessione.h"
#include "zunMParams.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

void AppRootTest::SetUp() {
  ASSERT_TRUE(m_root.isValid());
  QDir root(m_root.path());
  for (const char *d : {"bin", "etc/zun", "var/db"})
    root.mkpath(QString::fromLatin1(d));
  for (const char *f : {"zun_QueryText.cds", "zun_QueryText.unxc", "zun_Attivazioni.xml"}) {
    const QString src = QStringLiteral(PAVENO_BINARY_DIR "/etc/zun/") + QString::fromLatin1(f);
    ASSERT_TRUE(QFile::copy(src, root.filePath(QStringLiteral("etc/zun/")) + QString::fromLatin1(f))) << f;
  }
  m_db = paveno::test::DatabaseName(paveno::test::CopyTemplate(m_root, QStringLiteral("var/db/test.fdb")));
  zqSetMainDir(root.filePath(QStringLiteral("bin")));
  m_user = paveno::test::DbUser();
  m_password = paveno::test::DbPassword();
  BeforeLogin();
  if (HasFatalFailure())
    return;
  TdmZqConnection::SetAutoLogin(m_db, m_user, m_password);
}

void AppRootTest::TearDown() {
  TdmZqConnection::ClearAutoLogin();
  ParametriUtente->Reset();
  TZunUtil::FreeCalcolaAnno();
  zqSetMainDir(QString());
}

void AppRootTest::Exec(const QString &sql) {
  TZqQuery q;
  q.SetSQL(sql);
  q.Exec();
}

QVariant AppRootTest::Scalar(const QString &sql) {
  TZqQuery q;
  q.SetSQL(sql);
  q.Exec();
  return q.Next() ? q.Value(0) : QVariant();
}

void AppRootTest::WriteFile(const QString &path, const QByteArray &bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << qPrintable(path);
  f.write(bytes);
}

void AppDbTest::SetUp() {
  AppRootTest::SetUp();
  if (HasFatalFailure())
    return;
  new TdmzunConnessione(nullptr);
  new TdmZunParams(nullptr);
  ASSERT_TRUE(dmzunConnessione->OpenConnection());
  ASSERT_EQ(qqoZqGlobConn, dmzunConnessione->Connection());
}

void AppDbTest::TearDown() {
  delete dmZunParams;
  delete dmzunConnessione;
  AppRootTest::TearDown();
}

void AppDemoYearTest::SetUp() {
  AppDbTest::SetUp();
  if (HasFatalFailure())
    return;
  LoadDemoYear();
}

namespace {
constexpr const char *kKilledChildRoot = "PAVENO_KILLED_CHILD_ROOT";
constexpr const char *kKilledChildDb = "PAVENO_KILLED_CHILD_DB";
} // namespace

void AppKilledChildTest::SetUp() {
  const QString root = qEnvironmentVariable(kKilledChildRoot);
  if (root.isEmpty()) {
    AppDemoYearTest::SetUp();
    if (HasFatalFailure())
      return;
    Prepare();
    qputenv(kKilledChildRoot, QFile::encodeName(m_root.path()));
    qputenv(kKilledChildDb, m_db.toUtf8());
    return;
  }
  m_child = true;
  m_root.remove(); // the parent's installation is the one at work
  m_db = qEnvironmentVariable(kKilledChildDb);
  zqSetMainDir(QDir(root).filePath(QStringLiteral("bin")));
  TdmZqConnection::SetAutoLogin(m_db, paveno::test::DbUser(), paveno::test::DbPassword());
  new TdmzunConnessione(nullptr);
  new TdmZunParams(nullptr);
  ASSERT_TRUE(dmzunConnessione->OpenConnection());
  LoadDemoYear();
}

void AppKilledChildTest::TearDown() {
  qunsetenv(kKilledChildRoot);
  qunsetenv(kKilledChildDb);
  AppDemoYearTest::TearDown();
}

void AppDbTest::LoadDemoYear(int anfId, int ansId) {
  TZqParamManager *p = dmZunParams->ParamManager();
  paveno::test::SetDemoParams(p, anfId, ansId);
  AnnoFinanziarioCorrente->SetParams(p);
  AnnoScolasticoCorrente->SetParams(p);
  TZunUtil::ChangeAnno();
}

void paveno::test::SetDemoParams(TZqParamManager *p, int anfId, int ansId) {
  p->SetParams(QStringLiteral("ZQUP_DwgId"), 1000000);
  p->SetParams(QStringLiteral("ZQUP_AnfId"), anfId);
  p->SetParams(QStringLiteral("ZQUP_AnsId"), ansId);
}

bool paveno::test::WaitFor(const std::function<bool()> &condition, int milliseconds) {
  QElapsedTimer t;
  t.start();
  while (!condition()) {
    if (t.elapsed() > milliseconds)
      return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  return true;
}
