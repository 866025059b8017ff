#include "zunCSrpc.h"
#include "ZqQuery.h"
#include "mevCQueryText.h"

TObjSrpc::TObjSrpc() = default;
TObjSrpc::~TObjSrpc() = default;

void TObjSrpc::OpenLuogo(int id) {
  if (id == m_id)
    return;
  m_id = id;
  m_comune.clear();
  m_provincia.clear();
  m_stato.clear();
  m_cap.clear();
  m_idStato = 0;
  TZqQuery q;
  q.SetSQL(QueryTextCorrente()->GetSql(QStringLiteral("QRY_F24_LUOGO"), QStringLiteral("EXECUTE")));
  q.SetParam(QStringLiteral("ISRPCID"), id);
  q.Exec();
  if (q.Next()) {
    m_comune = q.Value(QStringLiteral("COMUNE")).toString();
    m_provincia = q.Value(QStringLiteral("PROVINCIA")).toString();
    m_stato = q.Value(QStringLiteral("STATO")).toString();
    m_idStato = q.Value(QStringLiteral("IDSTATO")).toInt();
    m_cap = q.Value(QStringLiteral("CAP")).toString();
  }
}

QStringList TObjSrpc::GetCaps() const {
  QStringList caps;
  if (m_id < 0)
    return caps;
  TZqQuery q;
  q.SetSQL(QueryTextCorrente()->GetSql(QStringLiteral("QRY_F24_LUOGO_CAP"), QStringLiteral("EXECUTE")));
  q.SetParam(QStringLiteral("ISRPCID"), m_id);
  q.Exec();
  while (q.Next())
    caps << q.Value(0).toString().trimmed();
  return caps;
}

QString TObjSrpc::GetLuogo() const {
  return m_idStato == 1 ? m_comune : m_stato;
}

QString TObjSrpc::GetLuogoProvincia() const {
  QString testo = m_comune.isEmpty() ? m_stato : m_comune;
  if (!testo.isEmpty())
    testo += QStringLiteral(" (") + m_provincia + QLatin1Char(')');
  return testo;
}

TObjSrpc *ObjSrpc() {
  static TObjSrpc oggetto;
  return &oggetto;
}
