// The items the payslip pays or withholds for the tax return (730) and with
// it: IRPEF debts and refunds, the trattamento integrativo and the tax-wedge
// cut the school recovers as credits, and the surcharges of the return. Their
// items paid to the employee are negative lines.

#include "MevMVers.h"
#include "MevMVersComune.h"

using namespace mevvers;

namespace {
QString importoVoce() {
  return QStringLiteral("CASE WHEN COMR.LCOMRTRATTENUTA = -1 THEN -VACR.FVACRLORDO ELSE VACR.FVACRLORDO END");
}
} // namespace

QString TdmMevVers::codiceVoce() const {
  return m_ep ? QStringLiteral("COMR.SCOMRCODTRIB_EP") : QStringLiteral("COMR.SCOMRCODTRIB");
}

void TdmMevVers::calcolaIrpefAssistenza() {
  TZqQuery v;
  v.SetSQL(gruppi({codiceVoce(), meseRif()}, {importoVoce()},
                  QStringLiteral(" FROM TREGS_REGISTROSTIP REGS "
                                 "JOIN TVACR_VARCOMPRIGHE VACR ON VACR.IREGSID = REGS.IREGSID "
                                 "JOIN TCOMR_RIGHECOMP COMR ON COMR.ICOMRID = VACR.ICOMRID "
                                 "WHERE %1 AND COALESCE(REGS.IVPROID, 0) = %2 AND REGS.LREGSCALCOLATA = 1 AND "
                                 "COMR.SCOMRCODTRIB IN ('4731', '4730', '1844', '1057', '1701', '1704')")
                      .arg(registrazioniChiave())
                      .arg(qMax(m_vproId, 0))));
  v.Exec();
  versaErario(v, rigeIrpef);
}

// The balance of the previous year, then the advance of this one.
void TdmMevVers::calcolaAddComunaleAssistenza() {
  const QString voci = QStringLiteral(" FROM TREGS_REGISTROSTIP REGS JOIN TVACR_VARCOMPRIGHE VACR ON VACR.IREGSID = "
                                      "REGS.IREGSID JOIN TCOMR_RIGHECOMP COMR ON COMR.ICOMRID = VACR.ICOMRID "
                                      "WHERE %1 AND COALESCE(REGS.IVPROID, 0) = %2 AND REGS.LREGSCALCOLATA = 1")
                           .arg(registrazioniChiave())
                           .arg(qMax(m_vproId, 0));
  versaAddComunale(codiceVoce(), importoVoce(), voci + QStringLiteral(" AND COMR.SCOMRCODTRIB = '3846'"),
                   QString::number(m_anno - 1));
  versaAddComunale(codiceVoce(), QStringLiteral("VACR.FVACRLORDO"),
                   voci + QStringLiteral(" AND COMR.SCOMRCODTRIB = '3845'"), QString::number(m_anno));
}

void TdmMevVers::calcolaAddRegionaleAssistenza() {
  versaAddRegionale(codiceVoce(), importoVoce(),
                    QStringLiteral(" FROM TREGS_REGISTROSTIP REGS JOIN TVACR_VARCOMPRIGHE VACR ON VACR.IREGSID = "
                                   "REGS.IREGSID JOIN TCOMR_RIGHECOMP COMR ON COMR.ICOMRID = VACR.ICOMRID WHERE %1 "
                                   "AND COALESCE(REGS.IVPROID, 0) = %2 AND COMR.SCOMRCODTRIB = '3803'")
                        .arg(registrazioniChiave())
                        .arg(qMax(m_vproId, 0)),
                    QString::number(m_anno - 1));
}
