// The school's own taxes on the pay: IRAP and the split-payment VAT.

#include "MevMVers.h"
#include "MevMVersComune.h"

using namespace mevvers;

void TdmMevVers::calcolaIrap() {
  const Currency importo =
      somma(QStringLiteral("SELECT SUM(VARR.FVARRRITAMM)") + (m_tipo == 3 ? fonteVariazioni() : fonteRegistrazioni()) +
            QStringLiteral(" AND VARR.IRICEID + 0 = 1"));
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

// The split-payment VAT as the register holds it: the variations' copies for
// accessory pay, the registration's own lines for the other kinds (a basic-pay
// registration copies its lines without the variation).
void TdmMevVers::calcolaIva() {
  TZqQuery q;
  q.SetSQL(gruppi({QStringLiteral("CAST('%1' AS VARCHAR(4))").arg(codice("6040", "620E")), meseRif()},
                  {QStringLiteral("VARR.FVARRRITDIP")}, fonte() + QStringLiteral(" AND VARR.IRICEID + 0 = 18")));
  q.Exec();
  versaErario(q, rigeIva);
}
