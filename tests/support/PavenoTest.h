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

} // namespace paveno::test

// A test with its own database, opened as the global connection.
class DbTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;
  TZqConnection &Conn() { return *m_conn; }
  QString DatabasePath() const { return m_path; }

  QTemporaryDir m_dir;
  QString m_path;
  std::unique_ptr<TZqConnection> m_conn;
};
