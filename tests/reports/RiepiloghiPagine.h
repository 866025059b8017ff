#pragma once
// How the summaries' tests read a page of the general or a withholding summary, shared by
// the tests on the hand-written liquidation and on the registered months.
#include "MevUCalcoliSql.h"
#include "ZqDataSet.h"
#include "ZqQuery.h"
#include "zunURptRiepiloghi.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <utility>

#include <gtest/gtest.h>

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

// The lines of the listing by employee are those the line query sums, and every employee row,
// as the page's statements build it, holds what a module computing its rows one by one gets
// for the same employee and line. `r` stands on the page of `project` of the summary of `p`.
inline void ElencoComeRigaPerRiga(TzunRiepiloghiLiq &r, const TzunRiepParametri &p, const QVariant &project) {
  auto riga = [](TZqClientDataSet &d) {
    QStringList l;
    for (int i = 0; i < d.FieldCount(); ++i)
      l << d.Fields(i)->FieldName() + QLatin1Char('=') + d.Fields(i)->DisplayText();
    return l.join(QLatin1Char('|'));
  };
  TZqClientDataSet &g = *r.cdsRiepGenRit;
  TZqClientDataSet &d = *r.cdsDipendenti;
  // The lines as the line query sums them (IRPEF's taxable is the employees').
  TZqQuery linee;
  linee.SetSQL(TMevSql::FormatMarkers(TMevSql::Text(r.NomeQuery(QStringLiteral("QRY_RIEP_GEN_RIT"))),
                                      {r.FiltroProgetto(project) + r.FiltroGruppo()}));
  for (const auto &[name, value] : {std::pair{"IANFID", p.anfId},
                                    {"IMESID", p.mese},
                                    {"ICOTID", p.cotId},
                                    {"IDWGID", p.dwgId},
                                    {"RICE_COD_IRPEF", 7},
                                    {"RICE_COD_ADDCOM", 8},
                                    {"RICE_COD_ADDPRO", 9},
                                    {"RICE_COD_ADDREG", 10}})
    linee.SetParamIfPresent(QString::fromLatin1(name), value);
  linee.Exec();
  QStringList attese, lette;
  while (linee.Next())
    attese << QStringList{linee.Value(QStringLiteral("IRICEID")).toString(),
                          linee.Value(QStringLiteral("SRICELDESC")).toString(),
                          linee.Value(QStringLiteral("IRICEID")).toInt() == 7
                              ? QString()
                              : Currency::fromVariant(linee.Value(QStringLiteral("IMPONIBILEDIP"))).toString(),
                          Currency::fromVariant(linee.Value(QStringLiteral("IMPONIBILEAMM"))).toString(),
                          Currency::fromVariant(linee.Value(QStringLiteral("CARICODIP"))).toString(),
                          Currency::fromVariant(linee.Value(QStringLiteral("CARICOAMM"))).toString()}
                  .join(QLatin1Char('|'));
  for (g.First(); !g.Eof(); g.Next())
    lette << QStringList{g.FieldByName(QStringLiteral("IRICEID"))->AsString(),
                         g.FieldByName(QStringLiteral("SRICELDESC"))->AsString(),
                         g.FieldByName(QStringLiteral("IRICEID"))->AsInteger() == 7
                             ? QString()
                             : Importo(g, "IMPONIBILEDIP").toString(),
                         Importo(g, "IMPONIBILEAMM").toString(),
                         Importo(g, "CARICODIP").toString(),
                         Importo(g, "CARICOAMM").toString()}
                 .join(QLatin1Char('|'));
  EXPECT_EQ(lette, attese);
  EXPECT_FALSE(lette.isEmpty());
  int righe = 0;
  for (g.First(); !g.Eof(); g.Next()) {
    SCOPED_TRACE(g.FieldByName(QStringLiteral("IRICEID"))->AsInteger());
    r.OpenDipendentiRitenuta(project);
    d.SetIndexFieldNames(QStringLiteral("IACOMID"));
    QStringList pagina, unoAUno;
    for (d.First(); !d.Eof(); d.Next())
      pagina << riga(d);
    for (d.First(); !d.Eof(); d.Next()) {
      r.CalcDipendenteRitenuta(d);
      unoAUno << riga(d);
    }
    EXPECT_EQ(pagina, unoAUno);
    righe += pagina.size();
  }
  EXPECT_GT(righe, 0);
}

} // namespace riepiloghi_pagine
