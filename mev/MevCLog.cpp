#include "MevCLog.h"
#include "ZqConnection.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqSQLConnection.h"
#include "ZqTransaction.h"

TLog *LogCorrente = nullptr;

TLog::TLog() {
  if (qqoZqGlobConn)
    m_user = qqoZqGlobConn->User();
  m_appCode = TZqSQLConnection::GlobalCodAppl();
  m_appDesc = GetAppDescription();
}

QString TLog::GetAppDescription() {
  TZqQuery q;
  q.SetSQL(QStringLiteral("SELECT SYAPPDESC FROM TYAPP_APPLICATION WHERE SYAPPCOD = :SYAPPCOD"));
  q.SetParam(QStringLiteral("SYAPPCOD"), m_appCode.toUpper());
  q.Exec();
  return q.Next() ? q.Value(0).toString() : QString();
}

int TLog::NewLogId() {
  return int(qqoZqGlobConn->NextTableId(QStringLiteral("TYLOG")));
}
int TLog::NewLogBlobId() {
  return int(qqoZqGlobConn->NextTableId(QStringLiteral("TYLOGBLOB")));
}

bool TLog::Write(const QString &description, const QString &detail) {
  if (!Enabled || (description.isEmpty() && !AllowEmptyDescription))
    return false;
  return InsertEntry(description, detail);
}

bool TLog::InsertEntry(const QString &description, const QString &detail) {
  return insert(description, detail, true);
}

bool TLog::WriteQuietly(const QString &description, const QString &detail) {
  return Enabled && insert(description, detail, false);
}

bool TLog::insert(const QString &description, const QString &detail, bool showFailure) {
  try {
    ZQ_ASSERT(qqoZqGlobConn, QStringLiteral("Nessuna connessione"));
    // The entry and its detail are one row for the reader: both or neither.
    TZqTransaction tr;
    tr.Start();
    const int id = NewLogId();
    TZqQuery q;
    q.SetSQL(QStringLiteral("INSERT INTO TYLOG (IYLOGID, SYLOGUSRLOGIN, SYLOGAPPCOD, SYLOGAPPDESC, SYLOGACTCOD, "
                            "DYLOGDATAORA, SYLOGDESC) VALUES (:IYLOGID, :SYLOGUSRLOGIN, :SYLOGAPPCOD, :SYLOGAPPDESC, "
                            ":SYLOGACTCOD, CURRENT_TIMESTAMP, :SYLOGDESC)"));
    q.SetParam(QStringLiteral("IYLOGID"), id);
    q.SetParam(QStringLiteral("SYLOGUSRLOGIN"), m_user);
    q.SetParam(QStringLiteral("SYLOGAPPCOD"), m_appCode);
    q.SetParam(QStringLiteral("SYLOGAPPDESC"), m_appDesc);
    q.SetParam(QStringLiteral("SYLOGACTCOD"), m_actionCode);
    q.SetParam(QStringLiteral("SYLOGDESC"), description);
    q.Exec();
    if (!detail.isEmpty()) {
      TZqQuery b;
      b.SetSQL(QStringLiteral("INSERT INTO TYLOGBLOB (IYLOGBLOBID, IYLOGID, BYLOGBLOB) VALUES (:IYLOGBLOBID, :IYLOGID, "
                              ":BYLOGBLOB)"));
      b.SetParam(QStringLiteral("IYLOGBLOBID"), NewLogBlobId());
      b.SetParam(QStringLiteral("IYLOGID"), id);
      b.SetParam(QStringLiteral("BYLOGBLOB"), detail);
      b.Exec();
    }
    tr.Commit();
    return true;
  } catch (const EZqAbort &) {
    throw;
  } catch (const std::exception &e) {
    if (!showFailure)
      return false;
    const QString msg = dynamic_cast<const EZqException *>(&e) ? static_cast<const EZqException &>(e).message()
                                                               : QString::fromUtf8(e.what());
    ZqMessageDlg(QStringLiteral("Si è verificato un errore!\r\n") + msg, TZqMsgDlgType::Error, mbOK);
    return false;
  }
}
