// IRPEF: the month's withholding with the year-end adjustment of each
// registration, split per tax code and month; the advance withholding of
// non-employees goes apart when the office asked for it. The substitute tax
// on accessory pay goes under the code its year's rule names.

#include "MevCExcept.h"
#include "MevMVers.h"
#include "MevMVersComune.h"

#include <QRegularExpression>

using namespace mevvers;

// The treasury lines of a query grouped by tax code and month; with the
// advance withholding apart, its codes go to a withholding row of their own.
void TdmMevVers::versaErario(TZqQuery &q, int rige) {
  const QString anno = QString::number(m_anno);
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
    InsertVersamento(GetRitenuta(m_separaRA && acconto ? rigeRitAcconto : rige, 0), l);
  }
}

void TdmMevVers::calcolaIrpef() {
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
  versaErario(q, rigeIrpef);
  if (m_tipo == 3)
    return;
  calcolaIrpefAssistenza();
}

void TdmMevVers::calcolaSostitutiva() {
  const QString righe = fonte() + QStringLiteral(" AND VARR.IRICEID + 0 = 19");
  if (somma(QStringLiteral("SELECT SUM(VARR.FVARRRITDIP)") + righe) == Currency())
    return;
  TZqQuery regola;
  regola.SetSQL(QStringLiteral("SELECT SISACCODTRIB, SISACCODTRIB_EP FROM TISAC_IMPSOSTACC WHERE IANFID = :IANFID"));
  regola.SetParam(QStringLiteral("IANFID"), m_anfId);
  regola.Exec();
  const QString codice = regola.Next() ? regola.Value(m_ep ? 1 : 0).toString().trimmed() : QString();
  // Only a code of four letters or digits goes into the statement below.
  static const QRegularExpression valido(QStringLiteral("^[0-9A-Z]{4}$"));
  if (!valido.match(codice).hasMatch())
    throw EMevCalcola(QStringLiteral("Manca il codice tributo %1 dell'imposta sostitutiva sul trattamento accessorio "
                                     "del %2 nella tabella TISAC_IMPSOSTACC: impostarlo e rieseguire l'operazione.")
                          .arg(m_ep ? QStringLiteral("F24 EP") : QStringLiteral("F24"))
                          .arg(m_anno));
  TZqQuery q;
  q.SetSQL(gruppi({QStringLiteral("CAST('%1' AS VARCHAR(4))").arg(codice), meseRif()},
                  {QStringLiteral("VARR.FVARRRITDIP")}, righe));
  q.Exec();
  versaErario(q, rigeSostitutiva);
}
