#pragma once
// Fixtures of the program's tests: an installation of its own in a temporary
// folder (bin/, etc/zun with the compiled SQL texts, a copy of the template
// database), and the same with the connection and parameters modules open on it.

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class TZqParamManager;
class TZqQuery;

class AppRootTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  QString Root() const { return m_root.path(); }
  QString Etc() const { return m_root.filePath(QStringLiteral("etc/zun")); }
  // The name the program opens its database by (the file, or "host/port:file"
  // in a server run).
  QString Db() const { return m_db; }
  // Runs one statement on the global connection.
  static void Exec(const QString &sql);
  static QVariant Scalar(const QString &sql);
  // Writes a file, creating its folder.
  static void WriteFile(const QString &path, const QByteArray &bytes);
  // Runs once the database is in place, before the program logs in: a test
  // of a desk's own user makes that user here and names it in m_user and
  // m_password.
  virtual void BeforeLogin() {}

  QTemporaryDir m_root;
  QString m_db;
  QString m_user, m_password; // the program's login: the run's own user unless a test names another
};

// The connection module connected (without the check and the login) and the
// parameters module, on the installation of AppRootTest.
class AppDbTest : public AppRootTest {
protected:
  void SetUp() override;
  void TearDown() override;
  // Session values and year context of the demo school: 2025, 2024/2025.
  void LoadDemoYear(int anfId = 56, int ansId = 55);
};

// AppDbTest on the demo school's year, loaded in SetUp.
class AppDemoYearTest : public AppDbTest {
protected:
  void SetUp() override;
};

// AppDemoYearTest whose death tests kill a child at work on the parent's own
// installation: the child (gtest's "threadsafe" style runs the test again from
// its start) opens the parent's database instead of a copy of its own and
// leaves the data to the parent, which prepares it in Prepare() and looks at
// what the killed child left.
class AppKilledChildTest : public AppDemoYearTest {
protected:
  void SetUp() override;
  void TearDown() override;
  // Runs in the parent only, before the test.
  virtual void Prepare() {}
  bool IsChild() const { return m_child; }

private:
  bool m_child = false;
};

namespace paveno::test {
// Processes events until the condition holds or the time is over; whether it held.
bool WaitFor(const std::function<bool()> &condition, int milliseconds = 60000);
// The demo school's session values: its institute, financial year and school year.
void SetDemoParams(TZqParamManager *p, int anfId = 56, int ansId = 55);
} // namespace paveno::test
