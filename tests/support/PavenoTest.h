#pragma once
// Shared test fixtures: a fresh copy of the template database per test, the
// application object, and the message-box script.

#include "ZqConnection.h"
#include "ZqMessages.h"

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace paveno::test {

// Builds the template from db/ when it is missing (under a lock, so parallel
// test programs build it once). `rebuild` forces a new one.
QString EnsureTemplate(bool rebuild = false);
// A copy of the template in `dir`, ready to open.
QString CopyTemplate(const QTemporaryDir &dir, const QString &name = QStringLiteral("test.fdb"));
// A file under tests/data of the source tree.
QString DataFile(const QString &relative);
// A file's mode as "ls -l" writes it ("rw-------"): the files of people's data
// are the office's own user's alone.
QString FileMode(const QString &path);
// A file another program left where ours writes, readable by everyone
// (rw-r--r--): what the mask cannot reach, since the file is not new.
void LeaveReadableFile(const QString &path);

// The server run. A test program started with PAVENO_TEST_DB=server opens its
// databases through the Firebird server of the test run, as a desk of the office
// does: PAVENO_TEST_SERVER ("127.0.0.1/port"), the folder where the template
// lives (PAVENO_TEST_SERVER_DIR, a folder of this machine that the server can
// open) and SYSDBA's password (PAVENO_TEST_SERVER_PASSWORD). The template is
// then the database that zundb built on that server; the copies are files of
// this machine as well, opened through the server.
bool ServerRun();
// Whether the run names a server (its address and password are set).
bool ServerConfigured();
// "host/port" of the run's server; empty when there is none.
QString ServerAddress();
// The name the engine opens a database file by: the file itself, or
// "host/port:file" in a server run.
QString DatabaseName(const QString &file);
// The credentials a test connects with: the embedded engine does not check
// them, the server does.
QString DbUser();
QString DbPassword();
// A scratch folder for database files: under the server's folder in a server
// run, the system's temporary folder otherwise.
QString ScratchFolder();

} // namespace paveno::test

// A test with its own database, opened as the global connection.
class DbTest : public ::testing::Test {
protected:
  DbTest();
  void SetUp() override;
  void TearDown() override;
  TZqConnection &Conn() { return *m_conn; }
  // The copy's file, and the name the connection opens it by (the same file,
  // or "host/port:file" in a server run).
  QString DatabasePath() const { return m_path; }
  QString DatabaseName() const { return paveno::test::DatabaseName(m_path); }
  // Opens the test's database again on the connection (after the test let go).
  void Reopen();

  QTemporaryDir m_dir;
  QString m_path;
  std::unique_ptr<TZqConnection> m_conn;
};
