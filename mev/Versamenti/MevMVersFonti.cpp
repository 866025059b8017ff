// The settlement's sources as SQL fragments of its key: the registrations,
// the variations of accessory pay, the year-end adjustment of each
// registration, and the month and year a payment counts in.

#include "MevMVers.h"
#include "MevMVersComune.h"

using namespace mevvers;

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
// own: only the register's copies are read (VVARR_REGISTRO_VARIAZIONI), so
// that each line counts once and the settlement pays what the payslip withheld.
QString TdmMevVers::fonteVariazioni() const {
  return QStringLiteral(" FROM TREGS_REGISTROSTIP REGS"
                        " JOIN TVARM_VARIAZIONI VARM ON VARM.IREGSID = REGS.IREGSID"
                        " JOIN VVARR_REGISTRO_VARIAZIONI VARR ON VARR.IVARMID = VARM.IVARMID"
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
