// The checks made before a settlement is written, and the names the messages
// give of what the office must mend.

#include "MevCExcept.h"
#include "MevMVers.h"
#include "MevMVersComune.h"

using namespace mevvers;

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
