#include "MevMVers.h"
#include "MevCExcept.h"
#include "MevMVersComune.h"
#include "MevUCalcolaAnno.h"
#include "MevUCalcoli.h"
#include "ZqConnection.h"
#include "ZqDataSet.h"
#include "ZqQuery.h"
#include "ZqStopPoint.h"
#include "ZqTransaction.h"
#include "ZqWait.h"
#include "mevUUtil.h"

TdmMevVers *dmMevVers = nullptr;

namespace {
TdmMevVers::Dialogo &dialogo() {
  static TdmMevVers::Dialogo d;
  return d;
}
} // namespace

using namespace mevvers;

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
  zqStopPoint(u"liquidazione", text);
  TZqWait *w = fmZqWait();
  w->SetOperazione(text);
  w->StepProgressBar();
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
  zqStopPoint(u"liquidazione", u"Committed");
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
  calcolaSostitutiva();
  passo(QStringLiteral("Calcolo Ritenuta Add. Comunale "));
  calcolaAddComunale();
  passo(QStringLiteral("Calcolo Ritenuta Add. Regionale "));
  calcolaAddRegionale();
  passo(QStringLiteral("Calcolo IVA - split payment "));
  calcolaIva();
  passo(QStringLiteral("Calcolo Netti "));
  CalcolaNetti();
}
