#include "zunCCorsaCalcolo.h"
#include "ZqConnection.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqQuery.h"
#include "ZqTableChanges.h"

#include <QHash>

#include <algorithm>
#include <vector>

#include <memory>

namespace {

// The rows of one statement with its parameters, as they came.
struct CorsaRighe {
  QVector<TZqFieldDef> campi;
  QVector<QVector<QVariant>> righe;
};

struct CorsaStato {
  int livello = 0;
  int riusi = 0;
  const TZqConnection *connessione = nullptr;
  QHash<QString, std::shared_ptr<const CorsaRighe>> letture;
  // The person's month: the rows read last, their statement and parameters,
  // and the transaction they were read in.
  QString meseChiave;
  std::shared_ptr<const CorsaRighe> meseRighe;
  quint64 meseTransazione = 0;
  int riusiMese = 0;
  // The transaction in which the person's rows were written (0: none).
  quint64 meseScrittoIn = 0;
  // Figures worked out from the rows, and the connection, transaction and
  // count of changes they hold for.
  QHash<QString, int> calcolati;
  const TZqConnection *calcolatiConnessione = nullptr;
  quint64 calcolatiTransazione = 0;
  quint64 calcolatiCambi = 0;
  int riusiCalcolati = 0;
  // The payroll record read last: statement and parameters, transaction, and
  // the connection's count of changes when it was read.
  QString posizioneChiave;
  std::shared_ptr<const CorsaRighe> posizioneRighe;
  quint64 posizioneTransazione = 0;
  quint64 posizioneCambi = 0;
  int riusiPosizione = 0;
};

CorsaStato &corsaStato() {
  static CorsaStato c;
  return c;
}

// The statement and its parameters; empty when a parameter is not a plain
// number, text or date (its text might not tell two values apart).
QString corsaChiave(const TZqQuery &query) {
  QString key = query.SQL();
  for (int i = 0; i < query.ParamNames().size(); ++i) {
    const QVariant &v = query.ParamAt(i);
    key += QLatin1Char('\x1f');
    if (!v.isValid() || v.isNull())
      continue;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::QString:
      key += QString::number(v.typeId()) + QLatin1Char(':') + v.toString();
      break;
    case QMetaType::QDate:
      key += QString::number(v.typeId()) + QLatin1Char(':') + v.toDate().toString(Qt::ISODate);
      break;
    default:
      return QString();
    }
  }
  return key;
}

std::shared_ptr<const CorsaRighe> corsaLeggi(TZqQuery &query) {
  TZqClientDataSet tmp;
  query.OpenInto(tmp);
  auto out = std::make_shared<CorsaRighe>();
  out->campi = tmp.FieldDefs();
  const int n = tmp.FieldCount();
  for (tmp.First(); !tmp.Eof(); tmp.Next()) {
    QVector<QVariant> row(n);
    for (int i = 0; i < n; ++i)
      row[i] = tmp.Fields(i)->Value();
    out->righe.append(std::move(row));
  }
  return out;
}

// The copy into the target, column by name as OpenInto maps them.
void corsaCopia(const CorsaRighe &rows, TZqClientDataSet &target) {
  if (target.FieldDefs().isEmpty())
    target.AddFieldDefs(rows.campi);
  const QVector<TZqFieldDef> defs = target.FieldDefs();
  QVector<int> map(rows.campi.size(), -1);
  for (int c = 0; c < rows.campi.size(); ++c)
    for (int f = 0; f < defs.size(); ++f)
      if (defs[f].name.compare(rows.campi[c].name, Qt::CaseInsensitive) == 0) {
        map[c] = f;
        break;
      }
  target.BeginBulkLoad();
  QVector<QVariant> row(defs.size());
  for (const QVector<QVariant> &src : rows.righe) {
    row.fill(QVariant());
    for (int c = 0; c < src.size(); ++c)
      if (map[c] >= 0)
        row[map[c]] = src[c];
    target.BulkAppend(row.constData(), row.size());
  }
  target.EndBulkLoad();
}

} // namespace

TzunCorsaCalcolo::TzunCorsaCalcolo() {
  if (corsaStato().livello++ == 0) {
    corsaStato().letture.clear();
    corsaStato().riusi = 0;
    corsaStato().meseRighe.reset();
    corsaStato().meseChiave.clear();
    corsaStato().riusiMese = 0;
    corsaStato().calcolati.clear();
    corsaStato().riusiCalcolati = 0;
    corsaStato().posizioneRighe.reset();
    corsaStato().riusiPosizione = 0;
    corsaStato().connessione = qqoZqGlobConn;
  }
}

TzunCorsaCalcolo::~TzunCorsaCalcolo() {
  if (--corsaStato().livello == 0) {
    corsaStato().letture.clear();
    corsaStato().meseRighe.reset();
    corsaStato().meseChiave.clear();
    corsaStato().calcolati.clear();
    corsaStato().calcolatiConnessione = nullptr;
    corsaStato().posizioneRighe.reset();
    corsaStato().connessione = nullptr;
  }
}

bool TzunCorsaCalcolo::Attiva() {
  return corsaStato().livello > 0;
}

int TzunCorsaCalcolo::Riusi() {
  return corsaStato().riusi;
}

namespace {

// The rows of the query: the run's copy when there is one, else read now (and
// kept when a run is on).
std::shared_ptr<const CorsaRighe> corsaRighe(TZqQuery &query) {
  CorsaStato &c = corsaStato();
  // Another archive opened meanwhile (a change of school or year) is not the run's.
  const QString key = c.livello > 0 && c.connessione == qqoZqGlobConn ? corsaChiave(query) : QString();
  if (key.isEmpty())
    return corsaLeggi(query);
  const auto it = c.letture.constFind(key);
  if (it != c.letture.cend()) {
    ++c.riusi;
    return *it;
  }
  auto rows = corsaLeggi(query);
  c.letture.insert(key, rows);
  return rows;
}

} // namespace

void TzunCorsaCalcolo::Apri(TZqQuery &query, TZqClientDataSet &target) {
  if (!Attiva()) {
    query.OpenInto(target);
    return;
  }
  corsaCopia(*corsaRighe(query), target);
}

QVariant TzunCorsaCalcolo::Valore(TZqQuery &query, const QString &column) {
  const std::shared_ptr<const CorsaRighe> rows = corsaRighe(query);
  for (int c = 0; c < rows->campi.size(); ++c)
    if (rows->campi[c].name.compare(column, Qt::CaseInsensitive) == 0)
      return rows->righe.isEmpty() ? QVariant() : rows->righe.first()[c];
  throw EZqError(QStringLiteral("Colonna \"%1\" non presente nel risultato").arg(column));
}

void TzunCorsaCalcolo::ApriMese(TZqQuery &query, TZqClientDataSet &target) {
  CorsaStato &c = corsaStato();
  const TZqConnection *conn = qqoZqGlobConn;
  // Outside a transaction each statement reads a snapshot of its own: nothing
  // is kept there, nor in a transaction that wrote the rows.
  const bool kept = c.livello > 0 && conn && c.connessione == conn && conn->TransactionDepth() > 0 &&
                    conn->TransactionSerial() != c.meseScrittoIn;
  const QString key = kept ? corsaChiave(query) : QString();
  if (key.isEmpty()) {
    query.OpenInto(target);
    return;
  }
  if (c.meseRighe && c.meseTransazione == conn->TransactionSerial() && c.meseChiave == key) {
    ++c.riusiMese;
  } else {
    c.meseRighe = corsaLeggi(query);
    c.meseChiave = key;
    c.meseTransazione = conn->TransactionSerial();
  }
  corsaCopia(*c.meseRighe, target);
}

void TzunCorsaCalcolo::MeseScritto() {
  CorsaStato &c = corsaStato();
  c.meseRighe.reset();
  c.meseChiave.clear();
  const TZqConnection *conn = qqoZqGlobConn;
  c.meseScrittoIn = conn && conn->TransactionDepth() > 0 ? conn->TransactionSerial() : 0;
}

int TzunCorsaCalcolo::RiusiMese() {
  return corsaStato().riusiMese;
}

void TzunCorsaCalcolo::ApriPosizione(TZqQuery &query, TZqClientDataSet &target) {
  static const QString tabella = QStringLiteral("TACOM_COMPENSI");
  CorsaStato &c = corsaStato();
  TZqConnection *conn = qqoZqGlobConn;
  // Outside a transaction each read sees what other desks stored meanwhile.
  const bool kept = c.livello > 0 && conn && c.connessione == conn && conn->TransactionDepth() > 0;
  const QString key = kept ? corsaChiave(query) : QString();
  if (key.isEmpty()) {
    query.OpenInto(target);
    return;
  }
  if (c.posizioneRighe && c.posizioneChiave == key && c.posizioneTransazione == conn->TransactionSerial() &&
      !zqchanges::TableChangedSince(*conn, tabella, c.posizioneCambi)) {
    ++c.riusiPosizione;
  } else {
    c.posizioneRighe = corsaLeggi(query);
    c.posizioneChiave = key;
    c.posizioneTransazione = conn->TransactionSerial();
    c.posizioneCambi = conn->Changes();
  }
  corsaCopia(*c.posizioneRighe, target);
}

int TzunCorsaCalcolo::RiusiPosizione() {
  return corsaStato().riusiPosizione;
}

int TzunCorsaCalcolo::Calcolato(const QString &key, const std::function<int()> &calcola) {
  CorsaStato &c = corsaStato();
  const TZqConnection *conn = qqoZqGlobConn;
  // Outside a transaction each read sees the archive as it is then, changed
  // by other desks as well: nothing is kept there.
  if (c.livello == 0 || !conn || c.connessione != conn || conn->TransactionDepth() == 0)
    return calcola();
  if (c.calcolatiConnessione != conn || c.calcolatiTransazione != conn->TransactionSerial() ||
      c.calcolatiCambi != conn->Changes()) {
    c.calcolati.clear();
    c.calcolatiConnessione = conn;
    c.calcolatiTransazione = conn->TransactionSerial();
    c.calcolatiCambi = conn->Changes();
  }
  if (const auto it = c.calcolati.constFind(key); it != c.calcolati.cend()) {
    ++c.riusiCalcolati;
    return *it;
  }
  const int value = calcola();
  // Working it out may itself have changed something: then it is not kept.
  if (conn->Changes() == c.calcolatiCambi && conn->TransactionSerial() == c.calcolatiTransazione)
    c.calcolati.insert(key, value);
  return value;
}

int TzunCorsaCalcolo::RiusiCalcolati() {
  return corsaStato().riusiCalcolati;
}

// ---- persons and their steps

namespace {

// The persons' scopes open, innermost last: the connection and its depth of
// transaction scopes inside the person's.
struct PersonaAperta {
  const void *persona;
  const TZqConnection *connessione;
  int profondita;
};

std::vector<PersonaAperta> &personeAperte() {
  static std::vector<PersonaAperta> p;
  return p;
}

} // namespace

TzunCorsaCalcolo::Persona::Persona() = default;

TzunCorsaCalcolo::Persona::~Persona() {
  chiudi();
}

void TzunCorsaCalcolo::Persona::Start() {
  m_item.Start();
  chiudi();
  personeAperte().push_back({this, qqoZqGlobConn, qqoZqGlobConn->TransactionDepth()});
  m_aperta = true;
}

void TzunCorsaCalcolo::Persona::Commit() {
  chiudi();
  m_item.Commit();
}

void TzunCorsaCalcolo::Persona::Rollback() {
  chiudi();
  m_item.Rollback();
}

void TzunCorsaCalcolo::Persona::chiudi() {
  if (!m_aperta)
    return;
  m_aperta = false;
  auto &p = personeAperte();
  p.erase(std::remove_if(p.begin(), p.end(), [this](const PersonaAperta &x) { return x.persona == this; }), p.end());
}

TzunCorsaCalcolo::Passo::Passo() {
  const TZqConnection *conn = qqoZqGlobConn;
  const auto &p = personeAperte();
  if (conn && !p.empty() && p.back().connessione == conn && TZqConnection::IsAlive(conn) &&
      conn->TransactionDepth() == p.back().profondita)
    return;
  m_tr.emplace();
  m_tr->Start();
}

void TzunCorsaCalcolo::Passo::Commit() {
  if (m_tr)
    m_tr->Commit();
}
