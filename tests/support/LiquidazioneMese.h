#pragma once
// A registered month settled as the companion program settles it, for the
// settlement's and the F24's tests: the settlement run, what it pays, and a
// March that a new registration makes to be settled again.
#include "MevMVers.h"
#include "RegistroMese.h"

#include <QString>
#include <QStringList>
#include <stdexcept>

namespace registro {

// The registered month of a compensation type settled for a group, as the
// companion program's run settles it (kind 1 basic pay, 2 collaborators, 3
// accessory pay).
inline void Liquida(int cot, int tipo, int mese = 3, int gruppo = 1, int anno = 2025) {
  TdmMevVers vers(nullptr);
  vers.SetCompenso(cot);
  vers.SetAnno(anno);
  vers.SetMese(mese);
  vers.SetGruppo(gruppo);
  vers.SetAnnoFinanziario(anno - 1969);
  vers.SetTipoCompenso(tipo);
  vers.SetProgetto(0);
  vers.Calcola(true);
}

// The IRAP the settlements pay (withholding 1).
inline QString IrapLiquidata() {
  TZqQuery q;
  q.SetSQL(QStringLiteral("SELECT SUM(V.FLIQVIMPORTO) FROM TLIQV_LIQUIDVERS V JOIN TLIQR_LIQUIDRIT R ON R.ILIQRID = "
                          "V.ILIQRID WHERE R.IRIGEID = 1"));
  q.Exec();
  return Currency::fromVariant(q.Next() ? q.Value(0) : QVariant()).toString(2);
}

// Every row of the settlements' tables (heads, withholdings, payment lines,
// nets), in a comparable form.
inline QStringList Liquidazioni() {
  QStringList out;
  for (const char *sql :
       {"SELECT ILIQID, FLIQNETTO FROM TLIQ_LIQUIDAZIONI ORDER BY ILIQID",
        "SELECT ILIQRID, ILIQID, IRIGEID, ILIQRCARICO FROM TLIQR_LIQUIDRIT ORDER BY ILIQRID",
        "SELECT ILIQVID, ILIQRID, SLIQVCODICETRIBUTO, FLIQVIMPORTO FROM TLIQV_LIQUIDVERS ORDER BY ILIQVID",
        "SELECT ILIQNID, ILIQID, ISCNTID, FLIQNIMPORTO FROM TLIQN_LIQUIDNETTI ORDER BY ILIQNID"}) {
    const int columns = int(QString::fromLatin1(sql).section(QStringLiteral(" FROM "), 0, 0).count(u',')) + 1;
    TZqQuery q;
    q.SetSQL(QString::fromLatin1(sql));
    q.Exec();
    while (q.Next()) {
      QStringList f;
      for (int i = 0; i < columns; ++i)
        f << q.Value(i).toString().trimmed();
      out << f.join(u' ');
    }
  }
  return out;
}

// The school as a settlement takes it: its main seat in Bologna, its payments
// on the F24 (`f24ep` 1: the F24 EP), none paid by the payment's date, the
// INPS rows not rounded.
inline void ScuolaDaLiquidare(int f24ep = 0) {
  SedeBologna();
  Sql(QStringLiteral("UPDATE TPACO_PARCOMPENSI SET IPACOF24EP = %1, IPACOVERSPAG = 0, LPACOARRINPSIMP = 0 "
                     "WHERE IANFID = 56")
          .arg(f24ep));
}

// March settled, then grown: a tenured teacher's FIS (`ruolo`, 1,000.00)
// registered and settled, then a supply teacher's (`supplente`, 500.00)
// registered for the same month, which the next settlement adds. IRAP at
// 8.50 %: 85.00 settled, 85.00 + 42.50 = 127.50 once settled again.
inline void MarzoDaRiliquidare(int ruolo, int supplente, int f24ep = 0) {
  SvuotaRegistro();
  ScuolaDaLiquidare(f24ep);
  FisDiMarzo(ruolo, 1, "1000");
  Liquida(kFis, 3);
  if (IrapLiquidata() != QLatin1String("85.00"))
    throw std::runtime_error("March's first settlement is not the one expected");
  FisDiMarzo(supplente, 8, "500");
}

} // namespace registro
