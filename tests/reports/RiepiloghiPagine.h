#pragma once
// How the summaries' tests read a page of the general or a withholding summary, shared by
// the tests on the hand-written liquidation and on the registered months.
#include "ZqDataSet.h"

#include <QMap>
#include <QString>
#include <QStringList>

namespace riepiloghi_pagine {

inline Currency Importo(TZqClientDataSet &ds, const char *field) {
  return ds.FieldByName(QString::fromLatin1(field))->AsCurrency();
}

// "description amount" of each row of a sub-account dataset of the general summary, in its order.
inline QStringList Sottoconti(TZqClientDataSet &s) {
  QStringList out;
  for (s.First(); !s.Eof(); s.Next())
    out << s.FieldByName(QStringLiteral("SSCNTDESCS"))->AsString() + QLatin1Char(' ') +
               Importo(s, "TOTALE").toString(2);
  return out;
}

// "taxable charge" of the employee, then of the school, of each withholding line by its code.
inline QMap<int, QString> Linee(TZqClientDataSet &g) {
  QMap<int, QString> linee;
  for (g.First(); !g.Eof(); g.Next())
    linee[g.FieldByName(QStringLiteral("IRICEID"))->AsInteger()] =
        QStringLiteral("%1 %2 %3 %4")
            .arg(Importo(g, "IMPONIBILEDIP").toString(2), Importo(g, "CARICODIP").toString(2),
                 Importo(g, "IMPONIBILEAMM").toString(2), Importo(g, "CARICOAMM").toString(2));
  return linee;
}

// The listing by employee of one withholding: "type|who|taxable|charge|adjustment or employer
// taxable|total or employer charge"; who is the surname on an employee row, the region or the
// municipality on their totals.
inline QStringList Righe(TZqClientDataSet &t, int rice) {
  QStringList out;
  for (t.First(); !t.Eof(); t.Next()) {
    if (t.FieldByName(QStringLiteral("IRICEID"))->AsInteger() != rice)
      continue;
    const int tipo = t.FieldByName(QStringLiteral("TIPORIGA"))->AsInteger();
    const QString who = tipo == 2   ? t.FieldByName(QStringLiteral("SANACOGNOME"))->AsString()
                        : tipo >= 4 ? t.FieldByName(QStringLiteral("Descrizione"))->AsString()
                                    : QString();
    out << QStringLiteral("%1|%2|%3|%4|%5|%6")
               .arg(tipo)
               .arg(who, Importo(t, "ImponibileDip").toString(2), Importo(t, "Carico_Dipendente").toString(2),
                    Importo(t, "ImponibileAmm").toString(2), Importo(t, "Carico_Amministrazione").toString(2));
  }
  return out;
}

} // namespace riepiloghi_pagine
