#pragma once
// The action log: operations that change data other documents depend on leave
// one row in TYLOG (user, application, action code, description, time) and,
// when they have one, a long detail in TYLOGBLOB. A failed write is shown and
// does not stop the operation that logs.

#include <QString>

class TLog {
public:
  // Reads the user and the application from the global connection.
  TLog();

  QString GetAppDescription();
  int NewLogId();
  int NewLogBlobId();
  void SetActionCode(const QString &code) { m_actionCode = code; }
  QString ActionCode() const { return m_actionCode; }
  // Written only when enabled and the description is not empty (or empty ones
  // are allowed); true when written.
  bool Write(const QString &description, const QString &detail = QString());
  bool InsertEntry(const QString &description, const QString &detail);
  // Written when enabled, with nothing shown when the write fails (the failure
  // being recorded may be the database's own); true when written.
  bool WriteQuietly(const QString &description, const QString &detail);

  bool Enabled = true;
  bool AllowEmptyDescription = true;
  QString UserLogin() const { return m_user; }
  QString AppCode() const { return m_appCode; }
  QString AppDescription() const { return m_appDesc; }

private:
  bool insert(const QString &description, const QString &detail, bool showFailure);
  QString m_user, m_appCode, m_appDesc, m_actionCode;
};

// The writer of the program, created at the end of the start-up; null before.
extern TLog *LogCorrente;
