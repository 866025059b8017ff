// The net pay of the settlement, split per accounting sub-account.

#include "MevCExcept.h"
#include "MevMVers.h"
#include "MevMVersComune.h"
#include "MevUCalcoli.h"
#include "mevUUtil.h"

using namespace mevvers;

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
