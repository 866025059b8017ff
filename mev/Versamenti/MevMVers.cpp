#include "MevMVers.h"
#include "MevCExcept.h"
#include "MevUCalcolaAnno.h"
#include "MevUCalcoli.h"
#include "ZqConnection.h"
#include "ZqDataSet.h"
#include "ZqQuery.h"
#include "ZqTransaction.h"
#include "ZqWait.h"
#include "mevUUtil.h"

#include <QSet>

TdmMevVers *dmMevVers = nullptr;

namespace {
TdmMevVers::Dialogo &dialogo() {
  static TdmMevVers::Dialogo d;
  return d;
}

Currency cur(const QVariant &v) {
  return Currency::fromVariant(v);
}

QVariant testo(const QString &s) {
  return s.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s);
}

QString dueCifre(const QString &mese) {
  return (QStringLiteral("0") + mese).right(2);
}

QString nome(TZqQuery &q) {
  return q.Value(QStringLiteral("COGNOME")).toString().trimmed() + QLatin1Char(' ') +
         q.Value(QStringLiteral("NOME")).toString().trimmed();
}

// The distinct people of a query selecting COGNOME and NOME, comma separated.
QString persone(const QString &sql) {
  TZqQuery q;
  q.SetSQL(sql);
  q.Exec();
  QStringList out;
  while (q.Next()) {
    const QString n = nome(q);
    if (!out.contains(n))
      out << n;
  }
  return out.join(QStringLiteral(", "));
}

QString descrizione(const QString &sql, int id) {
  TZqQuery q;
  q.SetSQL(sql);
  q.SetParam(QStringLiteral("ID"), id);
  q.Exec();
  const QString d = q.Next() ? q.Value(0).toString().trimmed() : QString();
  return d.isEmpty() ? QString::number(id) : d;
}

const char *const joinPersona = " JOIN TACOM_COMPENSI ACOM ON ACOM.IACOMID = REGS.IACOMID "
                                "JOIN TANAPER_PERSONALE PER ON PER.IANAPERID = ACOM.IANAPERID "
                                "JOIN TANA_ANAGRAFICHE ANA ON ANA.IANAID = PER.IANAID";

// The sums of `valori` per distinct `chiavi` over the rows of `from`: the keys
// are computed in a derived table, since the engine groups only by columns.
QString gruppi(const QStringList &chiavi, const QStringList &valori, const QString &from) {
  QStringList inner, keys, sums;
  for (int i = 0; i < chiavi.size(); ++i) {
    inner << chiavi[i] + QStringLiteral(" AS K%1").arg(i);
    keys << QStringLiteral("K%1").arg(i);
  }
  for (int i = 0; i < valori.size(); ++i) {
    inner << valori[i] + QStringLiteral(" AS V%1").arg(i);
    sums << QStringLiteral("SUM(V%1)").arg(i);
  }
  return QStringLiteral("SELECT ") + (keys + sums).join(QStringLiteral(", ")) + QStringLiteral(" FROM (SELECT ") +
         inner.join(QStringLiteral(", ")) + from + QStringLiteral(") T GROUP BY ") + keys.join(QStringLiteral(", ")) +
         QStringLiteral(" ORDER BY ") + keys.join(QStringLiteral(", "));
}

// Settlement withholding types.
constexpr int rigeIrap = 1, rigeInpdap = 2, rigeInps = 3, rigeInail = 4, rigeOp = 5, rigeFc = 6, rigeIrpef = 7,
              rigeAddCom = 8, rigeAddReg = 10, rigeRitAcconto = 11, rigeEspero = 12, rigeIva = 18;
// Sections of the F24 form.
constexpr int sezErario = 1, sezInps = 2, sezRegioni = 3, sezEntiLocali = 4, sezInail = 5, sezAltriEnti = 6;
// Non-employee legal positions.
const char *const nonDipendenti = "10, 11, 14, 15";
} // namespace

void TdmMevVers::SetDialogoParametri(Dialogo dialog) {
  dialogo() = std::move(dialog);
}

TdmMevVers::TdmMevVers(QObject *owner) : QObject(owner) {
  setObjectName(QStringLiteral("dmMevVers"));
  if (!dmMevVers)
    dmMevVers = this;
}

TdmMevVers::~TdmMevVers() {
  if (dmMevVers == this)
    dmMevVers = nullptr;
}

void TdmMevVers::passo(const QString &text) {
  if (OnPasso)
    OnPasso(text);
  TZqWait *w = fmZqWait();
  w->SetOperazione(text);
  w->StepProgressBar();
}

// ---- SQL fragments of the key

QString TdmMevVers::registrazioniChiave() const {
  return QStringLiteral("REGS.IANFID = %1 AND REGS.IMESID = %2 AND REGS.ICOTID = %3 AND REGS.IREGSGRUPPO = %4 "
                        "AND COALESCE(REGS.LREGSLIQDAALTRI, 0) = 0")
      .arg(m_anfId)
      .arg(m_mese)
      .arg(m_cotId)
      .arg(m_gruppo);
}

// Registration lines: the registrations of the key with their own budget item,
// each withholding of a registration read once through the register's shared
// definition (VVARR_REGISTRO), whatever copies the registration stores.
QString TdmMevVers::fonteRegistrazioni() const {
  return QStringLiteral(" FROM TREGS_REGISTROSTIP REGS"
                        " JOIN VVARR_REGISTRO VARR ON VARR.IREGSID = REGS.IREGSID"
                        " WHERE %1 AND COALESCE(REGS.IVPROID, 0) = %2")
      .arg(registrazioniChiave())
      .arg(qMax(m_vproId, 0));
}

// Variation lines: the variations registered in the key's registrations, with
// the variation's budget item. A registration copies each line of its
// variations into the register under both keys, and the variation keeps its
// own: only the register's copy is read (VVARR_VARIAZIONI under the
// registration), so that each line counts once and the settlement pays what
// the payslip withheld.
QString TdmMevVers::fonteVariazioni() const {
  return QStringLiteral(" FROM TREGS_REGISTROSTIP REGS"
                        " JOIN TVARM_VARIAZIONI VARM ON VARM.IREGSID = REGS.IREGSID"
                        " JOIN VVARR_VARIAZIONI VARR ON VARR.IVARMID = VARM.IVARMID AND VARR.IREGSID + 0 = "
                        "REGS.IREGSID"
                        " WHERE %1 AND COALESCE(VARM.IVPROID, 0) = %2")
      .arg(registrazioniChiave())
      .arg(qMax(m_vproId, 0));
}

QString TdmMevVers::fonte() const {
  return m_tipo == 3 ? fonteVariazioni() : fonteRegistrazioni();
}

// Registration lines of `tipi` with `valore` as IMPORTO, together with one row
// per registration carrying its year-end adjustment column `conguaglio` as a
// line of type `tipoConguaglio`: the adjustment counts once per registration,
// however many lines of the type it has, and also when it has none. The rows
// come back as VARR with their registration as REGS.
QString TdmMevVers::fonteConConguaglio(const QString &valore, const QString &tipi, const QString &conguaglio,
                                       int tipoConguaglio) const {
  return QStringLiteral(
             " FROM (SELECT REGS.IREGSID AS IREGSID, VARR.IRICEID AS IRICEID, CAST(%1 AS NUMERIC(18,4)) "
             "AS IMPORTO%2 AND VARR.IRICEID + 0 IN (%3) "
             "UNION ALL SELECT REGS.IREGSID, %4, CAST(CONG.%5 AS NUMERIC(18,4)) FROM TREGS_REGISTROSTIP REGS "
             "JOIN TCONG_CONGUAGLIO CONG ON CONG.IREGSID = REGS.IREGSID AND CONG.IVARMID IS NULL "
             "WHERE %6 AND COALESCE(REGS.IVPROID, 0) = %7 AND COALESCE(CONG.%5, 0) <> 0) VARR "
             "JOIN TREGS_REGISTROSTIP REGS ON REGS.IREGSID = VARR.IREGSID")
      .arg(valore, fonteRegistrazioni(), tipi)
      .arg(tipoConguaglio)
      .arg(conguaglio, registrazioniChiave())
      .arg(qMax(m_vproId, 0));
}

// The payment-month rule: the month of the payment date when the school pays
// by it and the date is in the year or after 12 January of the next one.
QString TdmMevVers::meseRif() const {
  return QStringLiteral("CASE WHEN %1 = 1 AND REGS.DREGSPAGAMENTO IS NOT NULL AND "
                        "(EXTRACT(YEAR FROM REGS.DREGSPAGAMENTO) = %2 OR EXTRACT(MONTH FROM REGS.DREGSPAGAMENTO) > 1 "
                        "OR EXTRACT(DAY FROM REGS.DREGSPAGAMENTO) > 12) "
                        "THEN EXTRACT(MONTH FROM REGS.DREGSPAGAMENTO) ELSE REGS.IMESID END")
      .arg(m_versPag)
      .arg(m_annoValore);
}

QString TdmMevVers::annoRif() const {
  return QStringLiteral("CASE WHEN %1 = 1 AND REGS.DREGSPAGAMENTO IS NOT NULL AND "
                        "(EXTRACT(YEAR FROM REGS.DREGSPAGAMENTO) = %2 OR EXTRACT(MONTH FROM REGS.DREGSPAGAMENTO) > 1 "
                        "OR EXTRACT(DAY FROM REGS.DREGSPAGAMENTO) > 12) "
                        "THEN EXTRACT(YEAR FROM REGS.DREGSPAGAMENTO) ELSE %2 END")
      .arg(m_versPag)
      .arg(m_annoValore);
}

// The collaborators' INPS number is the seat's postal code followed by its
// town, cut to the twelve characters the number may hold.
QString TdmMevVers::matricolaSede() const {
  return (m_capSede + m_comuneSede).left(12);
}

// ---- names in messages

// The first person (surname and name) of a source whose group key is empty:
// the one the office must mend before the line can be paid.
QString TdmMevVers::personaSenza(const QString &chiave, const QString &from) const {
  TZqQuery q;
  q.SetSQL(QStringLiteral("SELECT FIRST 1 TRIM(ANA.SANACOGNOME) || ' ' || TRIM(ANA.SANANOME) FROM (SELECT %1 AS K0, "
                          "REGS.IACOMID AS ACOM%2) T JOIN TACOM_COMPENSI A ON A.IACOMID = T.ACOM JOIN "
                          "TANAPER_PERSONALE P ON P.IANAPERID = A.IANAPERID JOIN TANA_ANAGRAFICHE ANA ON ANA.IANAID = "
                          "P.IANAID WHERE COALESCE(TRIM(CAST(T.K0 AS VARCHAR(20))), '') = '' ORDER BY 1")
               .arg(chiave, from));
  q.Exec();
  return q.Next() ? q.Value(0).toString().trimmed() : QString();
}

QString TdmMevVers::nomeCompenso() const {
  return descrizione(QStringLiteral("SELECT SCOTLDESC FROM TCOT_TIPOCOMP WHERE ICOTID = :ID"), m_cotId);
}

QString TdmMevVers::nomeSottoconto(int scnt, bool nullo) const {
  if (nullo)
    return QStringLiteral("(nessuno)");
  return descrizione(QStringLiteral("SELECT SSCNTDESCS FROM TSCNT_SOTTOCONTI WHERE ISCNTID = :ID"), scnt);
}

// The people whose pay goes to sub-account `scnt`: with `soloNegativi` only
// those whose own net is below what they were paid in advance, or all of them
// when nobody is.
QString TdmMevVers::personeSottoconto(int scnt, bool nullo, bool soloNegativi) const {
  auto conto = [&](const QString &alias) {
    return nullo ? alias + QStringLiteral(".ISCNTID IS NULL") : alias + QStringLiteral(".ISCNTID = %1").arg(scnt);
  };
  QString from, condizione, negativo;
  if (m_tipo == 3) {
    from = QStringLiteral(" FROM TREGS_REGISTROSTIP REGS JOIN TVARM_VARIAZIONI VARM ON VARM.IREGSID = REGS.IREGSID");
    condizione = QStringLiteral(" AND COALESCE(VARM.IVPROID, 0) = %1 AND ").arg(qMax(m_vproId, 0)) +
                 conto(QStringLiteral("VARM"));
    negativo = QStringLiteral(" AND COALESCE(VARM.FVARMTOTALENETTO, 0) - (SELECT COALESCE(SUM(A.FVACRLORDO), 0) FROM "
                              "TVACR_VARCOMPRIGHE A WHERE A.IVARMID = VARM.IVARMID AND A.IREGSID = VARM.IREGSID AND "
                              "A.LVACRACCONTO = 1) < 0");
  } else {
    from = QStringLiteral(" FROM TREGS_REGISTROSTIP REGS");
    condizione = QStringLiteral(" AND COALESCE(REGS.IVPROID, 0) = %1 AND ").arg(qMax(m_vproId, 0)) +
                 conto(QStringLiteral("REGS"));
    negativo = QStringLiteral(" AND COALESCE(REGS.FREGSTOTALENETTO, 0) - COALESCE(REGS.FREGSTOTACCONTI, 0) < 0");
  }
  const QString sql = QStringLiteral("SELECT ANA.SANACOGNOME AS COGNOME, ANA.SANANOME AS NOME") + from +
                      QString::fromLatin1(joinPersona) + QStringLiteral(" WHERE ") + registrazioniChiave() + condizione;
  const QString ordine = QStringLiteral(" ORDER BY ANA.SANACOGNOME, ANA.SANANOME");
  QString out = soloNegativi ? persone(sql + negativo + ordine) : QString();
  return out.isEmpty() ? persone(sql + ordine) : out;
}

// The people of sub-account `scnt` paid item `comrId`.
QString TdmMevVers::personeVoce(int scnt, bool nullo, int comrId) const {
  const QString sql =
      QStringLiteral("SELECT ANA.SANACOGNOME AS COGNOME, ANA.SANANOME AS NOME FROM TREGS_REGISTROSTIP REGS "
                     "JOIN TVARM_VARIAZIONI VARM ON VARM.IREGSID = REGS.IREGSID "
                     "JOIN TVACR_VARCOMPRIGHE VACR ON VACR.IVARMID = VARM.IVARMID AND VACR.IREGSID = REGS.IREGSID AND "
                     "VACR.ICOMRID = %4") +
      QString::fromLatin1(joinPersona) +
      QStringLiteral(" WHERE %1 AND COALESCE(VARM.IVPROID, 0) = %2 AND %3 ORDER BY ANA.SANACOGNOME, ANA.SANANOME");
  return persone(
      sql.arg(registrazioniChiave())
          .arg(qMax(m_vproId, 0))
          .arg(nullo ? QStringLiteral("VARM.ISCNTID IS NULL") : QStringLiteral("VARM.ISCNTID = %1").arg(scnt))
          .arg(comrId));
}

// ---- parameters and the seat

void TdmMevVers::leggiParametri() {
  // The parameter row of the financial year being settled: with several years
  // in the database, each keeps its own.
  TZqQuery q;
  q.SetSQL(QStringLiteral("SELECT COALESCE(P.IPACOF24EP, 0), COALESCE(P.IPACOVERSPAG, 0), "
                          "COALESCE(P.LPACOARRINPSIMP, 0), P.SPACOMATRAZIENDA, P.SPACOMATRAZACC, P.SPACOSEDEINPS "
                          "FROM TPACO_PARCOMPENSI P WHERE P.IANFID = :IANFID ORDER BY P.IPACOID"));
  q.SetParam(QStringLiteral("IANFID"), m_anfId);
  q.Exec();
  m_ep = false;
  m_versPag = 0;
  m_arrPaco = false;
  m_matrAzienda.clear();
  m_matrAzAcc.clear();
  m_sedeInps.clear();
  if (q.Next()) {
    m_ep = q.Value(0).toInt() == 1;
    m_versPag = q.Value(1).toInt();
    m_arrPaco = q.Value(2).toInt() == 1;
    m_matrAzienda = q.Value(3).toString().trimmed();
    m_matrAzAcc = q.Value(4).toString().trimmed();
    m_sedeInps = q.Value(5).toString().trimmed();
  }
  TZqQuery a;
  a.SetSQL(QStringLiteral("SELECT IANFVALORE FROM TANF_ANNIFINANZ WHERE IANFID = :IANFID"));
  a.SetParam(QStringLiteral("IANFID"), m_anfId);
  a.Exec();
  m_annoValore = a.Next() ? a.Value(0).toInt() : m_anno;
}

// The main seat of the current institute: with several schools in the
// database each settlement takes its own school's codes.
void TdmMevVers::leggiSede() {
  const int istituto = TMevUtil::GetIstitutoId();
  if (m_sedeLetta && m_sedeIstituto == istituto)
    return;
  m_codRegione.clear();
  m_siglaProvincia.clear();
  m_capSede.clear();
  m_comuneSede.clear();
  m_nomeSede.clear();
  m_sedeTrovata = false;
  TZqQuery q;
  q.SetSQL(QStringLiteral(
      "SELECT FIRST 1 REPA.IREPACODICE, PRO.SPROSIGLA, SED.SSEDCAP, COM.SCOMDESC, "
      "COALESCE(NULLIF(TRIM(SED.SSEDNOMSDESC), ''), SED.SSEDNOMLDESC) FROM TSED_SEDI SED "
      "LEFT JOIN TSRPC SRPC ON SRPC.ISRPCID = SED.ISRPCID LEFT JOIN TCOM_COMUNI COM ON COM.ICOMID = SRPC.ICOMID "
      "LEFT JOIN TPRO_PROVINCE PRO ON PRO.IPROID = COALESCE(SRPC.IPROID, COM.IPROID) "
      "LEFT JOIN TREPA_REGPROVAUTON REPA ON REPA.IREPAID = PRO.IREGID "
      "WHERE SED.LDWGSEDMAIN = 1 AND SED.IDWGID = :IDWGID ORDER BY SED.ISEDID"));
  q.SetParam(QStringLiteral("IDWGID"), istituto);
  q.Exec();
  if (q.Next()) {
    m_codRegione = q.Value(0).isNull() ? QString() : dueCifre(q.Value(0).toString());
    m_siglaProvincia = q.Value(1).toString().trimmed();
    m_capSede = q.Value(2).toString().trimmed();
    m_comuneSede = q.Value(3).toString().trimmed();
    m_nomeSede = q.Value(4).toString().trimmed();
    m_sedeTrovata = true;
  }
  m_sedeLetta = true;
  m_sedeIstituto = istituto;
}

QString TdmMevVers::CodiceRegione() {
  leggiSede();
  return m_codRegione;
}

QString TdmMevVers::SiglaProvincia() {
  leggiSede();
  return m_siglaProvincia;
}

// The region and the province of the main seat go on the IRAP and INPDAP
// lines of the form: a settlement without them would be refused by the
// agency, so it is not written.
void TdmMevVers::controllaSede() {
  if (!m_sedeTrovata)
    throw EMevCalcola(QStringLiteral("L'istituto non ha la sede principale: impostarla con il suo comune e "
                                     "rieseguire l'operazione."));
  QStringList mancano;
  if (m_codRegione.isEmpty())
    mancano << QStringLiteral("la regione");
  if (m_siglaProvincia.isEmpty())
    mancano << QStringLiteral("la provincia");
  if (mancano.isEmpty())
    return;
  const QString sede = m_nomeSede.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(m_nomeSede);
  throw EMevCalcola(QStringLiteral("La sede principale%1 non ha %2: impostarne il comune e rieseguire l'operazione.")
                        .arg(sede, mancano.join(QStringLiteral(" e "))));
}

// A month with nothing registered for the key has nothing to pay. Accessory
// pay takes the budget item of its registered variations.
void TdmMevVers::controllaRegistrazioni() {
  TZqQuery q;
  q.SetSQL((m_tipo == 3 ? QStringLiteral("SELECT COUNT(*) FROM TREGS_REGISTROSTIP REGS JOIN TVARM_VARIAZIONI VARM ON "
                                         "VARM.IREGSID = REGS.IREGSID WHERE %1 AND COALESCE(VARM.IVPROID, 0) = %2")
                        : QStringLiteral("SELECT COUNT(*) FROM TREGS_REGISTROSTIP REGS WHERE %1 AND "
                                         "COALESCE(REGS.IVPROID, 0) = %2"))
               .arg(registrazioniChiave())
               .arg(qMax(m_vproId, 0)));
  q.Exec();
  if (!q.Next() || q.Value(0).toInt() == 0)
    throw EMevCalcola(QStringLiteral("Nessun dato da versare"));
}

int TdmMevVers::IdLiquidazione() {
  TZqQuery q;
  q.SetSQL(QStringLiteral("SELECT ILIQID FROM TLIQ_LIQUIDAZIONI WHERE ICOTID = :ICOTID AND ILIQANNO = :ANNO AND "
                          "ILIQMESE = :MESE AND ILIQGRUPPO = :GRUPPO AND COALESCE(IVPROID, 0) = :IVPROID"));
  q.SetParam(QStringLiteral("ICOTID"), m_cotId);
  q.SetParam(QStringLiteral("ANNO"), m_anno);
  q.SetParam(QStringLiteral("MESE"), m_mese);
  q.SetParam(QStringLiteral("GRUPPO"), m_gruppo);
  q.SetParam(QStringLiteral("IVPROID"), qMax(m_vproId, 0));
  q.Exec();
  return q.Next() ? q.Value(0).toInt() : 0;
}

// ---- the options

bool TdmMevVers::ChiediParametriVersamento() {
  const int offerte = m_opzioni == 0 ? (OpzRitenutaAcconto | OpzMesePagamento | OpzArrotondamentoINPS) : m_opzioni;
  // The options of the financial year being settled: each year keeps its own.
  TZqQuery q;
  q.SetSQL(QStringLiteral("SELECT FIRST 1 IPACOID, IPACORITACCO, IPACOVERSPAG, LPACOARRINPSIMP FROM "
                          "TPACO_PARCOMPENSI WHERE IANFID = :IANFID ORDER BY IPACOID"));
  q.SetParam(QStringLiteral("IANFID"), m_anfId);
  q.Exec();
  const bool riga = q.Next();
  const int pacoId = riga ? q.Value(0).toInt() : 0;
  bool sep = riga && (offerte & OpzRitenutaAcconto) && q.Value(1).toInt() == 1;
  bool mese = riga && (offerte & OpzMesePagamento) && q.Value(2).toInt() == 1;
  bool arr = riga && (offerte & OpzArrotondamentoINPS) && q.Value(3).toInt() == 1;
  if (dialogo() && !dialogo()(offerte, sep, mese, arr))
    return false;
  if (!(offerte & OpzRitenutaAcconto))
    sep = false;
  if (!(offerte & OpzMesePagamento))
    mese = false;
  if (!(offerte & OpzArrotondamentoINPS))
    arr = false;
  if (riga) {
    QStringList set;
    if (offerte & OpzRitenutaAcconto)
      set << QStringLiteral("IPACORITACCO = %1").arg(sep ? 1 : 0);
    if (offerte & OpzMesePagamento)
      set << QStringLiteral("IPACOVERSPAG = %1").arg(mese ? 1 : 0);
    if (offerte & OpzArrotondamentoINPS)
      set << QStringLiteral("LPACOARRINPSIMP = %1").arg(arr ? 1 : 0);
    TZqTransaction tr;
    tr.Start();
    TZqQuery u;
    u.SetSQL(QStringLiteral("UPDATE TPACO_PARCOMPENSI SET %1 WHERE IPACOID = %2")
                 .arg(set.join(QStringLiteral(", ")))
                 .arg(pacoId));
    u.Exec();
    tr.Commit();
  }
  SetRisposte(sep, mese, arr);
  return true;
}

// ---- checks

void TdmMevVers::controllaDatePagamento() {
  TZqQuery q;
  q.SetSQL(QStringLiteral("SELECT ANA.SANACOGNOME AS COGNOME, ANA.SANANOME AS NOME FROM TREGS_REGISTROSTIP REGS "
                          "JOIN TACOM_COMPENSI ACOM ON ACOM.IACOMID = REGS.IACOMID "
                          "JOIN TANAPER_PERSONALE PER ON PER.IANAPERID = ACOM.IANAPERID "
                          "JOIN TANA_ANAGRAFICHE ANA ON ANA.IANAID = PER.IANAID "
                          "WHERE %1 AND REGS.DREGSPAGAMENTO IS NULL ORDER BY ANA.SANACOGNOME, ANA.SANANOME")
               .arg(registrazioniChiave()));
  q.Exec();
  QString elenco;
  int n = 0;
  while (q.Next()) {
    if (++n > 11) {
      elenco += QStringLiteral("...");
      break;
    }
    elenco += nome(q) + QStringLiteral("; ");
  }
  if (n == 0)
    return;
  throw EMevCalcola(QStringLiteral("Attenzione!\r\n"
                                   "Non tutte le liquidazione hanno la data di pagamento impostata.\r\n"
                                   "Lanciare la stampa \"Elenchi per la banca\" dal programma Paveno e rieseguire "
                                   "l'operazione.\r\n\r\n"
                                   "Controllare la data di pagamento per i seguenti dipendenti:\r\n") +
                    elenco);
}

void TdmMevVers::controllaResidenze() {
  TZqQuery q;
  q.SetSQL(QStringLiteral("SELECT ANA.SANACOGNOME AS COGNOME, ANA.SANANOME AS NOME FROM TACOM_COMPENSI ACOM "
                          "JOIN TANAPER_PERSONALE PER ON PER.IANAPERID = ACOM.IANAPERID "
                          "JOIN TANA_ANAGRAFICHE ANA ON ANA.IANAID = PER.IANAID "
                          "WHERE ACOM.IANFID = %1 AND EXISTS (SELECT 1 FROM TREGS_REGISTROSTIP REGS "
                          "WHERE REGS.IACOMID = ACOM.IACOMID AND %2) AND "
                          "(SELECT COUNT(*) FROM TABT_INDIRIZZI ABT WHERE ABT.IANAID = PER.IANAID AND ABT.ILOCID = 2) "
                          "<> 1 ORDER BY ANA.SANACOGNOME, ANA.SANANOME")
               .arg(m_anfId)
               .arg(registrazioniChiave()));
  q.Exec();
  QString elenco;
  while (q.Next())
    elenco += nome(q) + QStringLiteral("\r\n");
  if (elenco.isEmpty())
    return;
  throw EMevCalcola(QStringLiteral("Attenzione!\r\nSono state rilevate persone con inidirizzi di residenza mancanti "
                                   "o duplicati!. Correggere i dati e rieseguire l'operazione.\r\n") +
                    elenco);
}

// INPDAP, OP and FC lines must map to a settlement withholding type: a missing
// mapping would drop the contribution from the payments.
void TdmMevVers::controllaMappatura() {
  const QString tipi = m_tipo == 1 ? QStringLiteral("2, 5, 6") : QStringLiteral("2, 6");
  if (m_tipo == 2)
    return;
  TZqQuery q;
  q.SetSQL(
      QStringLiteral("SELECT FIRST 1 VARR.IRICEID, ANA.SANACOGNOME AS COGNOME, ANA.SANANOME AS NOME, %1.ISCNTID, "
                     "RICE.SRICESDESC")
          .arg(m_tipo == 3 ? QStringLiteral("VARM") : QStringLiteral("REGS")) +
      fonte().replace(QStringLiteral(" WHERE "),
                      QString::fromLatin1(joinPersona) +
                          QStringLiteral(" LEFT JOIN TRICE_RITCONTRERA RICE ON RICE.IRICEID = VARR.IRICEID WHERE ")) +
      QStringLiteral(" AND VARR.IRICEID + 0 IN (%1) AND NOT EXISTS (SELECT 1 FROM TRICERIGE RR WHERE RR.IRICEID = "
                     "VARR.IRICEID)")
          .arg(tipi));
  q.Exec();
  if (!q.Next())
    return;
  const QString ritenuta = q.Value(4).toString().trimmed();
  throw EMevCalcola(QStringLiteral("La ritenuta \"%1\" non ha il tipo di versamento corrispondente: compenso \"%2\", "
                                   "sottoconto \"%3\", %4.")
                        .arg(ritenuta.isEmpty() ? QString::number(q.Value(0).toInt()) : ritenuta, nomeCompenso(),
                             nomeSottoconto(q.Value(3).toInt(), q.Value(3).isNull()), nome(q)));
}

// ---- rows

int TdmMevVers::GetRitenuta(int rigeId, int carico) {
  for (const RigaRit &r : m_righe)
    if (r.rigeId == rigeId && r.carico == carico)
      return r.liqrId;
  const int id = int(TMevUtil::GenerateId(QStringLiteral("TLIQR_LIQUIDRIT")));
  TZqQuery q;
  q.SetSQL(QStringLiteral("INSERT INTO TLIQR_LIQUIDRIT (ILIQRID, ILIQID, IRIGEID, ILIQRCARICO, IMOVID_IMP) "
                          "VALUES (:ILIQRID, :ILIQID, :IRIGEID, :CARICO, NULL)"));
  q.SetParam(QStringLiteral("ILIQRID"), id);
  q.SetParam(QStringLiteral("ILIQID"), m_liqId);
  q.SetParam(QStringLiteral("IRIGEID"), rigeId);
  q.SetParam(QStringLiteral("CARICO"), carico);
  q.Exec();
  m_righe.append({rigeId, carico, id});
  return id;
}

void TdmMevVers::InsertVersamento(int liqrId, const Linea &l) {
  TZqQuery q;
  q.SetSQL(QStringLiteral(
      "INSERT INTO TLIQV_LIQUIDVERS (ILIQVID, ILIQRID, ILIQVSEZIONEF24, FLIQVIMPORTO, SLIQVCODICETRIBUTO, "
      "SLIQVRATAREGIONE, SLIQVANNO, SLIQVCODREGIONE, SLIVQCODENTE, SLIVQSEDEINPS, SLIVQCAUSCONTR, SLIQVMATRICOLA, "
      "SLIQVDAMESE, SLIQVDAANNO, SLIQVAMESE, SLIQVAANNO, SLIQVALTRO, SLIVQPROVINCIA) VALUES (:ID, :LIQR, :SEZ, :IMP, "
      ":COD, :RATA, :ANNO, :REG, :ENTE, :SEDE, :CAUS, :MATR, :DAM, :DAA, :AM, :AA, :ALTRO, :PROV)"));
  q.SetParam(QStringLiteral("ID"), TMevUtil::GenerateId(QStringLiteral("TLIQV_LIQUIDVERS")));
  q.SetParam(QStringLiteral("LIQR"), liqrId);
  q.SetParam(QStringLiteral("SEZ"), l.sezione < 0 ? QVariant(QMetaType(QMetaType::Int)) : QVariant(l.sezione));
  q.SetParam(QStringLiteral("IMP"), QVariant::fromValue(l.importo));
  q.SetParam(QStringLiteral("COD"), testo(l.codTributo));
  q.SetParam(QStringLiteral("RATA"), testo(l.rata));
  q.SetParam(QStringLiteral("ANNO"), testo(l.anno));
  q.SetParam(QStringLiteral("REG"), testo(l.codRegione));
  q.SetParam(QStringLiteral("ENTE"), testo(l.codEnte));
  q.SetParam(QStringLiteral("SEDE"), testo(l.sedeInps));
  q.SetParam(QStringLiteral("CAUS"), testo(l.causContr));
  q.SetParam(QStringLiteral("MATR"), testo(l.matricola));
  q.SetParam(QStringLiteral("DAM"), testo(l.daMese.isEmpty() ? QString() : dueCifre(l.daMese)));
  q.SetParam(QStringLiteral("DAA"), testo(l.daAnno));
  q.SetParam(QStringLiteral("AM"), testo(l.aMese.isEmpty() ? QString() : dueCifre(l.aMese)));
  q.SetParam(QStringLiteral("AA"), testo(l.aAnno));
  q.SetParam(QStringLiteral("ALTRO"), testo(l.altro));
  q.SetParam(QStringLiteral("PROV"), testo(l.provincia));
  q.Exec();
}

// The month's IVS exemption of the settlement's registrations, per kind: what
// is left after the groups already paid in this settlement. Each group takes
// what it can, so with several groups the exemption is used once in total.
void TdmMevVers::preparaEsonero() {
  m_esoneroInps = Currency();
  m_esoneroInpdap = Currency();
  if (!m_esonero || !m_esonero->Active())
    return;
  // The dataset covers the month's registrations of every budget item: only
  // this settlement's ones count here.
  QSet<int> registrazioni;
  TZqQuery q;
  q.SetSQL(
      QStringLiteral("SELECT REGS.IREGSID FROM TREGS_REGISTROSTIP REGS WHERE %1 AND COALESCE(REGS.IVPROID, 0) = %2")
          .arg(registrazioniChiave())
          .arg(qMax(m_vproId, 0)));
  q.Exec();
  while (q.Next())
    registrazioni.insert(q.Value(0).toInt());
  const Currency zero;
  for (m_esonero->First(); !m_esonero->Eof(); m_esonero->Next()) {
    if (!registrazioni.contains(m_esonero->FieldByName(QStringLiteral("IREGSID"))->AsInteger()))
      continue;
    const Currency esonero = cur(m_esonero->FieldByName(QStringLiteral("ESONERO"))->Value());
    if (cur(m_esonero->FieldByName(QStringLiteral("ESONERO_INPDAP"))->Value()) > zero)
      m_esoneroInpdap += esonero;
    if (cur(m_esonero->FieldByName(QStringLiteral("ESONERO_INPSOI"))->Value()) > zero ||
        cur(m_esonero->FieldByName(QStringLiteral("ESONERO_INPSPT"))->Value()) > zero)
      m_esoneroInps += esonero;
  }
}

Currency TdmMevVers::SottraiEsonero(Currency importo, bool inpdap) {
  Currency &resto = inpdap ? m_esoneroInpdap : m_esoneroInps;
  if (resto <= Currency() || importo <= Currency())
    return importo;
  const Currency usato = resto < importo ? resto : importo;
  resto -= usato;
  return importo - usato;
}

// ---- the computation

void TdmMevVers::Calcola(bool ricalcola) {
  m_righe.clear();
  TZqWait *wait = fmZqWait();
  wait->SetTitolo(QStringLiteral("Attendere prego ... "));
  wait->SetOperazione(QStringLiteral("Calcolo Liquidazione "));
  wait->InitProgressBar(10);
  wait->Show();
  struct Chiudi {
    TZqWait *w;
    ~Chiudi() { w->Hide(); }
  } chiudi{wait};

  TZqQuery q;
  q.SetSQL(QStringLiteral(
      "SELECT LIQ.ILIQID, LIQ.IMOVID_IMP, "
      "(SELECT COUNT(*) FROM TLIQMOV M WHERE M.ILIQID = LIQ.ILIQID), "
      "(SELECT COUNT(*) FROM TF24RLIQV F JOIN TLIQV_LIQUIDVERS V ON V.ILIQVID = F.ILIQVID "
      " JOIN TLIQR_LIQUIDRIT R ON R.ILIQRID = V.ILIQRID WHERE R.ILIQID = LIQ.ILIQID), "
      "(SELECT COUNT(*) FROM TQOV_LIQUIDAZIONI Q WHERE Q.ILIQID = LIQ.ILIQID) "
      "FROM TLIQ_LIQUIDAZIONI LIQ WHERE LIQ.ICOTID = :ICOTID AND LIQ.ILIQANNO = :ANNO AND LIQ.ILIQMESE = :MESE AND "
      "LIQ.ILIQGRUPPO = :GRUPPO AND COALESCE(LIQ.IVPROID, 0) = :IVPROID"));
  q.SetParam(QStringLiteral("ICOTID"), m_cotId);
  q.SetParam(QStringLiteral("ANNO"), m_anno);
  q.SetParam(QStringLiteral("MESE"), m_mese);
  q.SetParam(QStringLiteral("GRUPPO"), m_gruppo);
  q.SetParam(QStringLiteral("IVPROID"), qMax(m_vproId, 0));
  q.Exec();
  int esistente = 0;
  if (q.Next()) {
    esistente = q.Value(0).toInt();
    const bool bloccata =
        !q.Value(1).isNull() || q.Value(2).toInt() > 0 || q.Value(3).toInt() > 0 || q.Value(4).toInt() > 0;
    // A settlement that anything depends on stays as it is.
    if (!ricalcola || bloccata)
      return;
  }

  controllaRegistrazioni();
  if (m_chiedi) {
    if (!ChiediParametriVersamento())
      return;
    m_chiedi = false;
  }
  if (m_mesePag)
    controllaDatePagamento();
  controllaResidenze();
  leggiParametri();
  // Read again for every settlement: the seat may have been edited meanwhile.
  m_sedeLetta = false;
  leggiSede();
  controllaSede();
  controllaMappatura();

  TZqTransaction tr;
  if (!tr.StartTransaction())
    throw EMevCalcola(QStringLiteral("Impossibile avviare la transazione: la liquidazione non è stata calcolata."));
  // The old settlement goes in the same transaction as the new one is
  // written: a failure keeps it.
  if (esistente) {
    TZqQuery d;
    d.SetSQL(QStringLiteral("DELETE FROM TLIQ_LIQUIDAZIONI WHERE ILIQID = :ILIQID"));
    d.SetParam(QStringLiteral("ILIQID"), esistente);
    d.Exec();
  }
  scrivi();
  tr.Commit();
}

void TdmMevVers::scrivi() {
  m_liqId = int(TMevUtil::GenerateId(QStringLiteral("TLIQ_LIQUIDAZIONI")));
  TZqQuery q;
  q.SetSQL(QStringLiteral("INSERT INTO TLIQ_LIQUIDAZIONI (ILIQID, ICOTID, ILIQANNO, ILIQMESE, ILIQGRUPPO, IVPROID, "
                          "IMOVID_IMP, FLIQNETTO, FLIQACCONTO) VALUES (:ILIQID, :ICOTID, :ANNO, :MESE, :GRUPPO, "
                          ":IVPROID, NULL, 0, 0)"));
  q.SetParam(QStringLiteral("ILIQID"), m_liqId);
  q.SetParam(QStringLiteral("ICOTID"), m_cotId);
  q.SetParam(QStringLiteral("ANNO"), m_anno);
  q.SetParam(QStringLiteral("MESE"), m_mese);
  q.SetParam(QStringLiteral("GRUPPO"), m_gruppo);
  q.SetParam(QStringLiteral("IVPROID"), m_vproId > 0 ? QVariant(m_vproId) : QVariant(QMetaType(QMetaType::Int)));
  q.Exec();

  if (!CalcolaAnnoCondiviso || CalcolaAnnoCondiviso->Anno() != m_anno)
    TMevCalcolaAnno::CreateForAnno(m_anno);
  m_esonero = CalcolaAnnoCondiviso->CreateEsoneroIVSDataSet(m_mese, m_cotId, m_anfId, m_gruppo);
  struct Libera {
    std::unique_ptr<TZqClientDataSet> &p;
    ~Libera() { p.reset(); }
  } libera{m_esonero};
  preparaEsonero();

  passo(QStringLiteral("Calcolo Ritenuta IRAP "));
  calcolaIrap();
  passo(QStringLiteral("Calcolo Ritenuta INPS "));
  calcolaInps();
  passo(QStringLiteral("Calcolo Ritenuta INPDAP "));
  calcolaInpdap();
  passo(QStringLiteral("Calcolo Ritenuta INAIL "));
  calcolaInail();
  passo(QStringLiteral("Calcolo Ritenuta ESPERO "));
  calcolaEspero();
  passo(QStringLiteral("Calcolo Ritenuta IRPEF "));
  calcolaIrpef();
  passo(QStringLiteral("Calcolo Ritenuta Add. Comunale "));
  calcolaAddComunale();
  passo(QStringLiteral("Calcolo Ritenuta Add. Regionale "));
  calcolaAddRegionale();
  passo(QStringLiteral("Calcolo IVA - split payment "));
  calcolaIva();
  passo(QStringLiteral("Calcolo Netti "));
  CalcolaNetti();
}

// ---- the withholding kinds

void TdmMevVers::calcolaIrap() {
  TZqQuery q;
  q.SetSQL(QStringLiteral("SELECT SUM(VARR.FVARRRITAMM)") + (m_tipo == 3 ? fonteVariazioni() : fonteRegistrazioni()) +
           QStringLiteral(" AND VARR.IRICEID + 0 = 1"));
  q.Exec();
  const Currency importo = q.Next() ? cur(q.Value(0)) : Currency();
  if (importo == Currency())
    return;
  Linea l;
  l.sezione = sezRegioni;
  l.importo = importo;
  l.codTributo = codice("3858", "380E");
  l.codRegione = m_codRegione;
  l.rata = QString::number(m_mese);
  l.anno = QString::number(m_anno);
  InsertVersamento(GetRitenuta(rigeIrap, 0), l);
}

void TdmMevVers::calcolaInps() {
  const QString anno = QString::number(m_anno), mese = QString::number(m_mese);
  auto riga = [&](const QString &causale, const QString &matricola, Currency importo) {
    // A line without the office or the company number would be refused by
    // the agency: the settlement stops on the missing setting.
    if (m_sedeInps.isEmpty())
      throw EMevCalcola(QStringLiteral("Nei parametri dei compensi manca la sede INPS dell'istituto: impostarla e "
                                       "rieseguire l'operazione."));
    if (matricola.trimmed().isEmpty())
      throw EMevCalcola(QStringLiteral("Nei parametri dei compensi manca la matricola INPS dell'istituto: "
                                       "impostarla e rieseguire l'operazione."));
    Linea l;
    l.sezione = sezInps;
    l.importo = importo;
    l.sedeInps = m_sedeInps;
    l.causContr = causale;
    l.matricola = matricola;
    l.daMese = mese;
    l.aMese = mese;
    l.daAnno = anno;
    l.aAnno = anno;
    return l;
  };
  const QString causaleColl =
      QStringLiteral("(SELECT CASE WHEN COALESCE(A.IACOMCOPASS, 0) > 0 THEN 'C10' ELSE 'CXX' END "
                     "FROM TACOM_COMPENSI A WHERE A.IACOMID = REGS.IACOMID)");
  TZqQuery q;
  if (m_tipo == 2) {
    q.SetSQL(gruppi({causaleColl},
                    {QStringLiteral("VARR.FVARRRITDIP"), QStringLiteral("VARR.FVARRRITAMM"),
                     QStringLiteral("COALESCE(VARR.FVARRRECUPERO, 0)")},
                    fonteRegistrazioni() + QStringLiteral(" AND VARR.IRICEID + 0 IN (3, 13)")));
  } else {
    q.SetSQL(gruppi({QStringLiteral("COALESCE(NULLIF(TRIM(REGS.SREGSPOSINPS), ''), CAST(:MATR AS VARCHAR(20)))")},
                    {QStringLiteral("VARR.FVARRRITDIP"), QStringLiteral("VARR.FVARRRITAMM"),
                     QStringLiteral("CAST(0 AS NUMERIC(18,4))")},
                    (m_tipo == 3 ? fonteVariazioni() : fonteRegistrazioni()) +
                        QStringLiteral(" AND VARR.IRICEID + 0 IN (3, 13) AND COALESCE(REGS.ITNOID, 0) NOT IN (%1)")
                            .arg(QString::fromLatin1(nonDipendenti))));
    q.SetParam(QStringLiteral("MATR"), m_tipo == 3 && !m_matrAzAcc.isEmpty() ? m_matrAzAcc : m_matrAzienda);
  }
  q.Exec();
  while (q.Next()) {
    const Currency parti = cur(q.Value(1)) + cur(q.Value(2));
    Currency recupero = cur(q.Value(3));
    Currency importo = parti;
    if (recupero > Currency())
      importo -= recupero;
    if (m_arrPaco) {
      importo = TMevCalcola::RoundCurrency(0, importo);
      recupero = TMevCalcola::RoundCurrency(0, recupero);
    }
    // A contribution rounded or recovered to nothing is still paid at the minimum.
    if (importo == Currency() && parti != Currency())
      importo = Currency::fromInt(1);
    const QString causale = m_tipo == 2 ? q.Value(0).toString() : QStringLiteral("DM10");
    const QString matricola = m_tipo == 2 ? matricolaSede() : q.Value(0).toString();
    if (importo != Currency()) {
      if (m_tipo == 1 && importo > Currency())
        importo = SottraiEsonero(importo, false);
      InsertVersamento(GetRitenuta(rigeInps, 0), riga(causale, matricola, importo));
    }
    if (recupero > Currency()) {
      Linea l = riga(causale, matricola, recupero);
      l.daMese = l.aMese = QStringLiteral("01");
      l.daAnno = l.aAnno = QStringLiteral("2013");
      InsertVersamento(GetRitenuta(rigeInps, 0), l);
    }
  }
  if (m_tipo != 3)
    return;
  // Non-employees paid with accessory pay: their reason, the seat's number.
  TZqQuery n;
  n.SetSQL(
      gruppi({causaleColl}, {QStringLiteral("VARR.FVARRRITDIP"), QStringLiteral("VARR.FVARRRITAMM")},
             fonteVariazioni() + QStringLiteral(" AND VARR.IRICEID + 0 IN (3, 13) AND COALESCE(REGS.ITNOID, 0) IN (%1)")
                                     .arg(QString::fromLatin1(nonDipendenti))));
  n.Exec();
  while (n.Next()) {
    const Currency importo = cur(n.Value(1)) + cur(n.Value(2));
    if (importo != Currency())
      InsertVersamento(GetRitenuta(rigeInps, 0), riga(n.Value(0).toString(), matricolaSede(), importo));
  }
}

void TdmMevVers::calcolaInpdap() {
  if (m_tipo == 2)
    return;
  const QString tipi = m_tipo == 1 ? QStringLiteral("2, 6, 5") : QStringLiteral("2, 6");
  // Each charge is paid as the engine stored it: the employer's OP line holds
  // the school's own share only (7.10 % of 80 %), never the employee's 2.50 %,
  // so nothing is taken off it.
  TZqQuery q;
  q.SetSQL(gruppi({QStringLiteral("RR.IRIGEID"), meseRif(), annoRif()},
                  {QStringLiteral("VARR.FVARRRITDIP"), QStringLiteral("VARR.FVARRRITAMM")},
                  fonte().replace(QStringLiteral(" WHERE "),
                                  QStringLiteral(" JOIN TRICERIGE RR ON RR.IRICEID = VARR.IRICEID WHERE ")) +
                      QStringLiteral(" AND VARR.IRICEID + 0 IN (%1)").arg(tipi)));
  q.Exec();
  while (q.Next()) {
    const int rige = q.Value(0).toInt();
    const QString mese = q.Value(1).toString(), anno = q.Value(2).toString();
    for (int carico : {1, 2}) {
      Currency importo = cur(q.Value(carico == 1 ? 3 : 4));
      if (importo == Currency())
        continue;
      if (rige == rigeInpdap && carico == 1 && m_tipo == 1 && importo > Currency())
        importo = SottraiEsonero(importo, true);
      Linea l;
      l.sezione = sezAltriEnti;
      l.importo = importo;
      l.causContr = rige == rigeInpdap ? QStringLiteral("P101")
                    : rige == rigeOp   ? QStringLiteral("P708")
                    : rige == rigeFc   ? QStringLiteral("P909")
                                       : QString();
      l.altro = QStringLiteral("0003");
      l.provincia = m_siglaProvincia;
      l.daMese = l.aMese = mese;
      l.daAnno = l.aAnno = anno;
      InsertVersamento(GetRitenuta(rige, carico), l);
    }
  }
}

void TdmMevVers::calcolaInail() {
  if (m_tipo != 2)
    return;
  TZqQuery q;
  q.SetSQL(QStringLiteral("SELECT SUM(VARR.FVARRRITDIP) + SUM(VARR.FVARRRITAMM)") + fonteRegistrazioni() +
           QStringLiteral(" AND VARR.IRICEID + 0 = 4"));
  q.Exec();
  const Currency importo = q.Next() ? cur(q.Value(0)) : Currency();
  if (importo == Currency())
    return;
  Linea l;
  l.sezione = sezInail;
  l.importo = importo;
  InsertVersamento(GetRitenuta(rigeInail, 0), l);
}

void TdmMevVers::calcolaEspero() {
  if (m_tipo != 1)
    return;
  TZqQuery q;
  q.SetSQL(QStringLiteral("SELECT SUM(VARR.FVARRRITDIP) + SUM(VARR.FVARRRITAMM)") + fonteRegistrazioni() +
           QStringLiteral(
               " AND VARR.IRICEID + 0 IN (SELECT RICE.IRICEID FROM TRICE_RITCONTRERA RICE WHERE RICE.IFPCID = 1)"));
  q.Exec();
  const Currency importo = q.Next() ? cur(q.Value(0)) : Currency();
  if (importo == Currency())
    return;
  Linea l;
  l.sezione = 0;
  l.importo = importo;
  InsertVersamento(GetRitenuta(rigeEspero, 0), l);
}

void TdmMevVers::calcolaIrpef() {
  const QString anno = QString::number(m_anno);
  auto scrivi = [&](TZqQuery &q) {
    while (q.Next()) {
      const Currency importo = cur(q.Value(2));
      if (importo == Currency())
        continue;
      Linea l;
      l.sezione = sezErario;
      l.importo = importo;
      l.codTributo = q.Value(0).toString().trimmed();
      l.rata = QString::number(q.Value(1).toInt());
      l.anno = anno;
      const bool acconto = l.codTributo == QLatin1String("1040") || l.codTributo == QLatin1String("104E");
      InsertVersamento(GetRitenuta(m_separaRA && acconto ? rigeRitAcconto : rigeIrpef, 0), l);
    }
  };
  const QString collab = m_ep            ? QStringLiteral("'100E'")
                         : m_anfId >= 48 ? QStringLiteral("'1001'")
                                         : QStringLiteral("'1004'");
  QString codiceSql, importoSql, fonteSql;
  if (m_tipo == 3) {
    codiceSql = QStringLiteral("CASE WHEN REGS.ITNOID = 11 THEN %1 WHEN REGS.ITNOID IN (10, 14, 15) THEN '%2' "
                               "WHEN VARR.IRICEID = 12 THEN '%3' ELSE '%4' END")
                    .arg(collab, codice("1040", "104E"), codice("1002", "102E"), codice("1001", "100E"));
    importoSql = QStringLiteral("VARR.FVARRRITDIP");
    fonteSql = fonteVariazioni() + QStringLiteral(" AND VARR.IRICEID + 0 IN (11, 12)");
  } else {
    codiceSql = m_tipo == 2 ? collab
                            : QStringLiteral("CASE WHEN VARR.IRICEID = 12 THEN '%1' ELSE '%2' END")
                                  .arg(codice("1002", "102E"), codice("1001", "100E"));
    // The year-end adjustment goes with the ordinary IRPEF.
    importoSql = QStringLiteral("VARR.IMPORTO");
    fonteSql = fonteConConguaglio(QStringLiteral("VARR.FVARRRITDIP - COALESCE(VARR.FVARRDETRAZIONI, 0)"),
                                  QStringLiteral("7, 11, 12"), QStringLiteral("FCONGUAGLIO"), 7);
  }
  TZqQuery q;
  q.SetSQL(gruppi({codiceSql, meseRif()}, {importoSql}, fonteSql));
  q.Exec();
  scrivi(q);
  if (m_tipo == 3)
    return;
  // The tax-return items paid with the payslip, and the trattamento
  // integrativo and the tax-wedge cut paid with it, which the school recovers
  // as credits (their items are paid to the employee, so their lines are
  // negative).
  TZqQuery v;
  v.SetSQL(
      gruppi({m_ep ? QStringLiteral("COMR.SCOMRCODTRIB_EP") : QStringLiteral("COMR.SCOMRCODTRIB"), meseRif()},
             {QStringLiteral("CASE WHEN COMR.LCOMRTRATTENUTA = -1 THEN -VACR.FVACRLORDO ELSE VACR.FVACRLORDO END")},
             QStringLiteral(" FROM TREGS_REGISTROSTIP REGS "
                            "JOIN TVACR_VARCOMPRIGHE VACR ON VACR.IREGSID = REGS.IREGSID "
                            "JOIN TCOMR_RIGHECOMP COMR ON COMR.ICOMRID = VACR.ICOMRID "
                            "WHERE %1 AND COALESCE(REGS.IVPROID, 0) = %2 AND REGS.LREGSCALCOLATA = 1 AND "
                            "COMR.SCOMRCODTRIB IN ('4731', '4730', '1844', '1057', '1701', '1704')")
                 .arg(registrazioniChiave())
                 .arg(qMax(m_vproId, 0))));
  v.Exec();
  scrivi(v);
}

void TdmMevVers::calcolaAddComunale() {
  // Grouped by the municipality of residence, the month and the tax code.
  const QString residenza = QStringLiteral(
      "(SELECT FIRST 1 SRPC.SSRPCCODCATA FROM TACOM_COMPENSI A JOIN TANAPER_PERSONALE P ON P.IANAPERID = A.IANAPERID "
      "JOIN TABT_INDIRIZZI ABT ON ABT.IANAID = P.IANAID AND ABT.ILOCID = 2 JOIN TSRPC SRPC ON SRPC.ISRPCID = "
      "ABT.ISRPCID WHERE A.IACOMID = REGS.IACOMID)");
  auto scrivi = [&](const QString &cod, const QString &valore, const QString &from, const QString &anno) {
    TZqQuery q;
    q.SetSQL(gruppi({residenza, meseRif(), cod}, {valore}, from));
    q.Exec();
    while (q.Next()) {
      const Currency importo = cur(q.Value(3));
      if (importo == Currency())
        continue;
      Linea l;
      l.sezione = sezEntiLocali;
      l.importo = importo;
      l.codEnte = q.Value(0).toString().trimmed();
      if (l.codEnte.isEmpty())
        throw EMevCalcola(QStringLiteral("L'addizionale comunale di %1 non può essere versata: il comune di "
                                         "residenza non ha il codice catastale. Impostarlo e rieseguire l'operazione.")
                              .arg(personaSenza(residenza, from)));
      l.rata = QString::number(q.Value(1).toInt());
      l.codTributo = q.Value(2).toString().trimmed();
      l.anno = anno;
      InsertVersamento(GetRitenuta(rigeAddCom, 0), l);
    }
  };
  const QString anno = QString::number(m_anno), annoPrec = QString::number(m_anno - 1);
  auto lit = [](const QString &c) { return QStringLiteral("CAST('%1' AS VARCHAR(4))").arg(c); };
  const QString cod = lit(codice("3848", "384E"));
  if (m_tipo == 3) {
    scrivi(cod, QStringLiteral("VARR.FVARRRITDIP"), fonteVariazioni() + QStringLiteral(" AND VARR.IRICEID + 0 = 8"),
           anno);
    return;
  }
  scrivi(cod, QStringLiteral("VARR.IMPORTO"),
         fonteConConguaglio(QStringLiteral("VARR.FVARRRITDIP"), QStringLiteral("8"),
                            QStringLiteral("FCONGUAGLIOADDCOM"), 8),
         anno);
  const QString varie = QStringLiteral(" FROM TREGS_REGISTROSTIP REGS JOIN TRERV_REGRITVARIE RERV ON RERV.IREGSID = "
                                       "REGS.IREGSID WHERE %1 AND COALESCE(REGS.IVPROID, 0) = %2 AND "
                                       "REGS.LREGSCALCOLATA = 1 AND RERV.FRERVRITENUTA > 0")
                            .arg(registrazioniChiave())
                            .arg(qMax(m_vproId, 0));
  // The balance of the previous year, then the advance of this one.
  scrivi(cod, QStringLiteral("RERV.FRERVRITENUTA"), varie + QStringLiteral(" AND RERV.IRITVID = 1"), annoPrec);
  scrivi(lit(codice("3847", "385E")), QStringLiteral("RERV.FRERVRITENUTA"),
         varie + QStringLiteral(" AND RERV.IRITVID = 4"), anno);
  const QString voci = QStringLiteral(" FROM TREGS_REGISTROSTIP REGS JOIN TVACR_VARCOMPRIGHE VACR ON VACR.IREGSID = "
                                      "REGS.IREGSID JOIN TCOMR_RIGHECOMP COMR ON COMR.ICOMRID = VACR.ICOMRID "
                                      "WHERE %1 AND COALESCE(REGS.IVPROID, 0) = %2 AND REGS.LREGSCALCOLATA = 1")
                           .arg(registrazioniChiave())
                           .arg(qMax(m_vproId, 0));
  const QString codVoce = m_ep ? QStringLiteral("COMR.SCOMRCODTRIB_EP") : QStringLiteral("COMR.SCOMRCODTRIB");
  scrivi(codVoce, QStringLiteral("CASE WHEN COMR.LCOMRTRATTENUTA = -1 THEN -VACR.FVACRLORDO ELSE VACR.FVACRLORDO END"),
         voci + QStringLiteral(" AND COMR.SCOMRCODTRIB = '3846'"), annoPrec);
  scrivi(codVoce, QStringLiteral("VACR.FVACRLORDO"), voci + QStringLiteral(" AND COMR.SCOMRCODTRIB = '3845'"), anno);
}

void TdmMevVers::calcolaAddRegionale() {
  // Grouped by the region of the payroll record, the month and the tax code.
  const QString regione = QStringLiteral("(SELECT REPA.IREPACODICE FROM TACOM_COMPENSI A JOIN TREPA_REGPROVAUTON "
                                         "REPA ON REPA.IREPAID = A.IREPAID WHERE A.IACOMID = REGS.IACOMID)");
  auto scrivi = [&](const QString &cod, const QString &valore, const QString &from, const QString &anno) {
    TZqQuery q;
    q.SetSQL(gruppi({regione, meseRif(), cod}, {valore}, from));
    q.Exec();
    while (q.Next()) {
      const Currency importo = cur(q.Value(3));
      if (importo == Currency())
        continue;
      Linea l;
      l.sezione = sezRegioni;
      l.importo = importo;
      l.codRegione = q.Value(0).isNull() ? QString() : dueCifre(q.Value(0).toString());
      if (l.codRegione.trimmed().isEmpty())
        throw EMevCalcola(QStringLiteral("L'addizionale regionale di %1 non può essere versata: la sua posizione "
                                         "economica non ha la regione. Impostarla e rieseguire l'operazione.")
                              .arg(personaSenza(regione, from)));
      l.rata = QString::number(q.Value(1).toInt());
      l.codTributo = q.Value(2).toString().trimmed();
      l.anno = anno;
      InsertVersamento(GetRitenuta(rigeAddReg, 0), l);
    }
  };
  const QString anno = QString::number(m_anno), annoPrec = QString::number(m_anno - 1);
  const QString cod = QStringLiteral("CAST('%1' AS VARCHAR(4))").arg(codice("3802", "381E"));
  if (m_tipo == 3) {
    scrivi(cod, QStringLiteral("VARR.FVARRRITDIP"), fonteVariazioni() + QStringLiteral(" AND VARR.IRICEID + 0 = 10"),
           anno);
    return;
  }
  scrivi(cod, QStringLiteral("VARR.IMPORTO"),
         fonteConConguaglio(QStringLiteral("VARR.FVARRRITDIP"), QStringLiteral("10"),
                            QStringLiteral("FCONGUAGLIOADDREG"), 10),
         anno);
  scrivi(cod, QStringLiteral("RERV.FRERVRITENUTA"),
         QStringLiteral(" FROM TREGS_REGISTROSTIP REGS JOIN TRERV_REGRITVARIE RERV ON RERV.IREGSID = REGS.IREGSID "
                        "WHERE %1 AND COALESCE(REGS.IVPROID, 0) = %2 AND REGS.LREGSCALCOLATA = 1 AND "
                        "RERV.FRERVRITENUTA > 0 AND RERV.IRITVID = 3")
             .arg(registrazioniChiave())
             .arg(qMax(m_vproId, 0)),
         annoPrec);
  scrivi(m_ep ? QStringLiteral("COMR.SCOMRCODTRIB_EP") : QStringLiteral("COMR.SCOMRCODTRIB"),
         QStringLiteral("CASE WHEN COMR.LCOMRTRATTENUTA = -1 THEN -VACR.FVACRLORDO ELSE VACR.FVACRLORDO END"),
         QStringLiteral(" FROM TREGS_REGISTROSTIP REGS JOIN TVACR_VARCOMPRIGHE VACR ON VACR.IREGSID = REGS.IREGSID "
                        "JOIN TCOMR_RIGHECOMP COMR ON COMR.ICOMRID = VACR.ICOMRID WHERE %1 AND "
                        "COALESCE(REGS.IVPROID, 0) = %2 AND COMR.SCOMRCODTRIB = '3803'")
             .arg(registrazioniChiave())
             .arg(qMax(m_vproId, 0)),
         annoPrec);
}

// The split-payment VAT as the register holds it: the variations' copies for
// accessory pay, the registration's own lines for the other kinds (a basic-pay
// registration copies its lines without the variation).
void TdmMevVers::calcolaIva() {
  TZqQuery q;
  q.SetSQL(gruppi({QStringLiteral("CAST('%1' AS VARCHAR(4))").arg(codice("6040", "620E")), meseRif()},
                  {QStringLiteral("VARR.FVARRRITDIP")}, fonte() + QStringLiteral(" AND VARR.IRICEID + 0 = 18")));
  q.Exec();
  while (q.Next()) {
    const Currency importo = cur(q.Value(2));
    if (importo == Currency())
      continue;
    Linea l;
    l.sezione = sezErario;
    l.importo = importo;
    l.codTributo = q.Value(0).toString();
    l.rata = QString::number(q.Value(1).toInt());
    l.anno = QString::number(m_anno);
    InsertVersamento(GetRitenuta(rigeIva, 0), l);
  }
}

// ---- net pay

void TdmMevVers::CalcolaNetti() {
  struct Altra {
    int scntVar, scntVoce, comrId;
    Currency totale;
  };
  struct Netto {
    int scnt;
    bool nullo;
    Currency netti, acconti;
  };
  QList<Netto> netti;
  QList<Altra> altre;
  TZqQuery q;
  if (m_tipo == 3) {
    q.SetSQL(
        QStringLiteral("SELECT VARM.ISCNTID, SUM(VARM.FVARMTOTALENETTO), SUM((SELECT COALESCE(SUM(A.FVACRLORDO), "
                       "0) FROM TVACR_VARCOMPRIGHE A WHERE A.IVARMID = VARM.IVARMID AND A.IREGSID = REGS.IREGSID AND "
                       "A.LVACRACCONTO = 1)) "
                       "FROM TREGS_REGISTROSTIP REGS JOIN TVARM_VARIAZIONI VARM ON VARM.IREGSID = REGS.IREGSID "
                       "WHERE %1 AND COALESCE(VARM.IVPROID, 0) = %2 GROUP BY 1 ORDER BY 1")
            .arg(registrazioniChiave())
            .arg(qMax(m_vproId, 0)));
    TZqQuery a;
    a.SetSQL(
        QStringLiteral("SELECT VARM.ISCNTID, CS.ISCNTID, VACR.ICOMRID, SUM(VACR.FVACRLORDO) "
                       "FROM TREGS_REGISTROSTIP REGS JOIN TVARM_VARIAZIONI VARM ON VARM.IREGSID = REGS.IREGSID "
                       "JOIN TVACR_VARCOMPRIGHE VACR ON VACR.IVARMID = VARM.IVARMID AND VACR.IREGSID = REGS.IREGSID "
                       "JOIN TCOMRSCNT CS ON CS.ICOMRID = VACR.ICOMRID AND CS.IANFID = %3 "
                       "WHERE %1 AND COALESCE(VARM.IVPROID, 0) = %2 AND CS.ISCNTID IS NOT NULL AND "
                       "CS.ISCNTID <> COALESCE(VARM.ISCNTID, -1) GROUP BY 1, 2, 3 "
                       "HAVING SUM(VACR.FVACRLORDO) > 0 ORDER BY 1, 2, 3")
            .arg(registrazioniChiave())
            .arg(qMax(m_vproId, 0))
            .arg(m_anfId));
    a.Exec();
    while (a.Next())
      altre.append({a.Value(0).toInt(), a.Value(1).toInt(), a.Value(2).toInt(), cur(a.Value(3))});
  } else {
    q.SetSQL(QStringLiteral("SELECT REGS.ISCNTID, SUM(REGS.FREGSTOTALENETTO), SUM(REGS.FREGSTOTACCONTI) "
                            "FROM TREGS_REGISTROSTIP REGS WHERE %1 AND COALESCE(REGS.IVPROID, 0) = %2 "
                            "GROUP BY 1 ORDER BY 1")
                 .arg(registrazioniChiave())
                 .arg(qMax(m_vproId, 0)));
  }
  q.Exec();
  while (q.Next())
    netti.append({q.Value(0).toInt(), q.Value(0).isNull(), cur(q.Value(1)), cur(q.Value(2))});

  auto inserisci = [&](const QVariant &scnt, const QVariant &comr, Currency importo) {
    TZqQuery i;
    i.SetSQL(QStringLiteral("INSERT INTO TLIQN_LIQUIDNETTI (ILIQNID, ILIQID, ISCNTID, ICOMRID, FLIQNIMPORTO) "
                            "VALUES (:ID, :LIQ, :SCNT, :COMR, :IMP)"));
    i.SetParam(QStringLiteral("ID"), TMevUtil::GenerateId(QStringLiteral("TLIQN_LIQUIDNETTI")));
    i.SetParam(QStringLiteral("LIQ"), m_liqId);
    i.SetParam(QStringLiteral("SCNT"), scnt);
    i.SetParam(QStringLiteral("COMR"), comr);
    i.SetParam(QStringLiteral("IMP"), QVariant::fromValue(importo));
    i.Exec();
  };
  Currency totNetti, totAcconti;
  for (Netto &n : netti) {
    totNetti += n.netti;
    totAcconti += n.acconti;
    const QVariant scnt = n.nullo ? QVariant(QMetaType(QMetaType::Int)) : QVariant(n.scnt);
    for (int i = 0; i < altre.size();) {
      if (altre[i].scntVar != n.scnt) {
        ++i;
        continue;
      }
      const Altra a = altre.takeAt(i);
      if (a.totale > n.netti)
        throw EMevCalcola(
            QStringLiteral("Il totale della voce \"%1\" (sottoconto \"%2\") supera il netto del sottoconto \"%3\" "
                           "nel compenso \"%4\": %5.")
                .arg(
                    descrizione(QStringLiteral("SELECT SCOMRSDESC FROM TCOMR_RIGHECOMP WHERE ICOMRID = :ID"), a.comrId),
                    nomeSottoconto(a.scntVoce, false), nomeSottoconto(n.scnt, n.nullo), nomeCompenso(),
                    personeVoce(n.scnt, n.nullo, a.comrId)));
      const Currency quota = a.totale - n.acconti;
      if (quota > Currency()) {
        inserisci(a.scntVoce, a.comrId, quota);
        n.netti -= quota;
      }
      n.acconti = TMevCalcola::CalcDifferenzaPositiva(quota, n.acconti);
    }
    const Currency resto = n.netti - n.acconti;
    if (resto < Currency())
      throw EMevCalcola(
          QStringLiteral("Il netto del sottoconto \"%1\" nel compenso \"%2\" è negativo: %3.")
              .arg(nomeSottoconto(n.scnt, n.nullo), nomeCompenso(), personeSottoconto(n.scnt, n.nullo, true)));
    if (resto > Currency())
      inserisci(scnt, QVariant(QMetaType(QMetaType::Int)), resto);
  }
  TZqQuery u;
  u.SetSQL(QStringLiteral("UPDATE TLIQ_LIQUIDAZIONI SET FLIQNETTO = :N, FLIQACCONTO = :A WHERE ILIQID = :ID"));
  u.SetParam(QStringLiteral("N"), QVariant::fromValue(totNetti));
  u.SetParam(QStringLiteral("A"), QVariant::fromValue(totAcconti));
  u.SetParam(QStringLiteral("ID"), m_liqId);
  u.Exec();
}
