#include "ZqInsertIds.h"
#include "ZqConnection.h"
#include "ZqExceptions.h"
#include "ZqQuery.h"

#include <QRegularExpression>

qint64 zqReserveTableIds(const QString &tableName, int count, TZqConnection *connection) {
  try {
    TZqQuery q(connection);
    q.SetSQL(QStringLiteral("SELECT L_ICNTID FROM PYSETGETIDS(:TABELLA, :QUANTI)"));
    q.SetParam(QStringLiteral("TABELLA"), tableName.toUpper());
    q.SetParam(QStringLiteral("QUANTI"), count);
    q.Exec();
    if (!q.Next())
      throw EZqDatabaseError(QString());
    return q.Value(0).toLongLong();
  } catch (const EZqDatabaseError &e) {
    throw EZqDatabaseError(QStringLiteral("Nuovi identificativi per \"%1\": %2").arg(tableName, e.message()));
  }
}

TZqInsertIds::TZqInsertIds(const TZqQuery &insert, int count, TZqConnection *connection)
    : m_conn(connection ? connection : qqoZqGlobConn), m_count(count < 1 ? 1 : count) {
  static const QRegularExpression table(QStringLiteral("\\bINSERT\\s+INTO\\s+([A-Z_][A-Z0-9_$]*)"),
                                        QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = table.match(insert.SQL());
  if (!m.hasMatch())
    throw EZqError(QStringLiteral("Nessuna tabella in cui inserire nell'istruzione: %1").arg(insert.SQL()));
  m_table = m.captured(1);
}

qint64 TZqInsertIds::Next() {
  if (m_next == m_end) {
    m_next = zqReserveTableIds(m_table, m_count, m_conn);
    m_end = m_next + m_count;
  }
  return m_next++;
}
