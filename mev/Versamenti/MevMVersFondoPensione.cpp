// The pension fund (Espero) of basic pay.

#include "MevMVers.h"
#include "MevMVersComune.h"

using namespace mevvers;

void TdmMevVers::calcolaEspero() {
  if (m_tipo != 1)
    return;
  const Currency importo =
      somma(QStringLiteral("SELECT SUM(VARR.FVARRRITDIP) + SUM(VARR.FVARRRITAMM)") + fonteRegistrazioni() +
            QStringLiteral(
                " AND VARR.IRICEID + 0 IN (SELECT RICE.IRICEID FROM TRICE_RITCONTRERA RICE WHERE RICE.IFPCID = 1)"));
  if (importo == Currency())
    return;
  Linea l;
  l.sezione = 0;
  l.importo = importo;
  InsertVersamento(GetRitenuta(rigeEspero, 0), l);
}
