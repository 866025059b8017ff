// The municipal and regional surcharges: the month's withholding with the
// year-end adjustment of each registration, and the instalments of the
// previous year's balance and of this year's advance.

#include "MevCExcept.h"
#include "MevMVers.h"
#include "MevMVersComune.h"

using namespace mevvers;

// The lines of a surcharge grouped by `ente`, the body it goes to (the
// municipality's land-registry code or the region's code), the month and the
// tax code. A line without its body would be refused: the settlement stops on
// the first person the office must mend.
void TdmMevVers::versaAddizionale(bool regionale, const QString &ente, const QString &cod, const QString &valore,
                                  const QString &from, const QString &anno) {
  TZqQuery q;
  q.SetSQL(gruppi({ente, meseRif(), cod}, {valore}, from));
  q.Exec();
  while (q.Next()) {
    const Currency importo = cur(q.Value(3));
    if (importo == Currency())
      continue;
    Linea l;
    l.importo = importo;
    if (regionale) {
      l.sezione = sezRegioni;
      l.codRegione = q.Value(0).isNull() ? QString() : dueCifre(q.Value(0).toString());
      if (l.codRegione.trimmed().isEmpty())
        throw EMevCalcola(QStringLiteral("L'addizionale regionale di %1 non può essere versata: la sua posizione "
                                         "economica non ha la regione. Impostarla e rieseguire l'operazione.")
                              .arg(personaSenza(ente, from)));
    } else {
      l.sezione = sezEntiLocali;
      l.codEnte = q.Value(0).toString().trimmed();
      if (l.codEnte.isEmpty())
        throw EMevCalcola(QStringLiteral("L'addizionale comunale di %1 non può essere versata: il comune di "
                                         "residenza non ha il codice catastale. Impostarlo e rieseguire l'operazione.")
                              .arg(personaSenza(ente, from)));
    }
    l.rata = QString::number(q.Value(1).toInt());
    l.codTributo = q.Value(2).toString().trimmed();
    l.anno = anno;
    InsertVersamento(GetRitenuta(regionale ? rigeAddReg : rigeAddCom, 0), l);
  }
}

// The municipal surcharge goes to the municipality of residence.
void TdmMevVers::versaAddComunale(const QString &cod, const QString &valore, const QString &from, const QString &anno) {
  versaAddizionale(
      false,
      QStringLiteral("(SELECT FIRST 1 SRPC.SSRPCCODCATA FROM TACOM_COMPENSI A JOIN TANAPER_PERSONALE P ON P.IANAPERID "
                     "= A.IANAPERID JOIN TABT_INDIRIZZI ABT ON ABT.IANAID = P.IANAID AND ABT.ILOCID = 2 JOIN TSRPC "
                     "SRPC ON SRPC.ISRPCID = ABT.ISRPCID WHERE A.IACOMID = REGS.IACOMID)"),
      cod, valore, from, anno);
}

void TdmMevVers::calcolaAddComunale() {
  const QString anno = QString::number(m_anno), annoPrec = QString::number(m_anno - 1);
  auto lit = [](const QString &c) { return QStringLiteral("CAST('%1' AS VARCHAR(4))").arg(c); };
  const QString cod = lit(codice("3848", "384E"));
  if (m_tipo == 3) {
    versaAddComunale(cod, QStringLiteral("VARR.FVARRRITDIP"),
                     fonteVariazioni() + QStringLiteral(" AND VARR.IRICEID + 0 = 8"), anno);
    return;
  }
  versaAddComunale(cod, QStringLiteral("VARR.IMPORTO"),
                   fonteConConguaglio(QStringLiteral("VARR.FVARRRITDIP"), QStringLiteral("8"),
                                      QStringLiteral("FCONGUAGLIOADDCOM"), 8),
                   anno);
  const QString varie = QStringLiteral(" FROM TREGS_REGISTROSTIP REGS JOIN TRERV_REGRITVARIE RERV ON RERV.IREGSID = "
                                       "REGS.IREGSID WHERE %1 AND COALESCE(REGS.IVPROID, 0) = %2 AND "
                                       "REGS.LREGSCALCOLATA = 1 AND RERV.FRERVRITENUTA > 0")
                            .arg(registrazioniChiave())
                            .arg(qMax(m_vproId, 0));
  // The balance of the previous year, then the advance of this one.
  versaAddComunale(cod, QStringLiteral("RERV.FRERVRITENUTA"), varie + QStringLiteral(" AND RERV.IRITVID = 1"),
                   annoPrec);
  versaAddComunale(lit(codice("3847", "385E")), QStringLiteral("RERV.FRERVRITENUTA"),
                   varie + QStringLiteral(" AND RERV.IRITVID = 4"), anno);
  calcolaAddComunaleAssistenza();
}

// The regional surcharge goes to the region of the payroll record.
void TdmMevVers::versaAddRegionale(const QString &cod, const QString &valore, const QString &from,
                                   const QString &anno) {
  versaAddizionale(true,
                   QStringLiteral("(SELECT REPA.IREPACODICE FROM TACOM_COMPENSI A JOIN TREPA_REGPROVAUTON REPA ON "
                                  "REPA.IREPAID = A.IREPAID WHERE A.IACOMID = REGS.IACOMID)"),
                   cod, valore, from, anno);
}

void TdmMevVers::calcolaAddRegionale() {
  const QString anno = QString::number(m_anno), annoPrec = QString::number(m_anno - 1);
  const QString cod = QStringLiteral("CAST('%1' AS VARCHAR(4))").arg(codice("3802", "381E"));
  if (m_tipo == 3) {
    versaAddRegionale(cod, QStringLiteral("VARR.FVARRRITDIP"),
                      fonteVariazioni() + QStringLiteral(" AND VARR.IRICEID + 0 = 10"), anno);
    return;
  }
  versaAddRegionale(cod, QStringLiteral("VARR.IMPORTO"),
                    fonteConConguaglio(QStringLiteral("VARR.FVARRRITDIP"), QStringLiteral("10"),
                                       QStringLiteral("FCONGUAGLIOADDREG"), 10),
                    anno);
  versaAddRegionale(cod, QStringLiteral("RERV.FRERVRITENUTA"),
                    QStringLiteral(" FROM TREGS_REGISTROSTIP REGS JOIN TRERV_REGRITVARIE RERV ON RERV.IREGSID = "
                                   "REGS.IREGSID WHERE %1 AND COALESCE(REGS.IVPROID, 0) = %2 AND "
                                   "REGS.LREGSCALCOLATA = 1 AND RERV.FRERVRITENUTA > 0 AND RERV.IRITVID = 3")
                        .arg(registrazioniChiave())
                        .arg(qMax(m_vproId, 0)),
                    annoPrec);
  calcolaAddRegionaleAssistenza();
}
