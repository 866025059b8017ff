#pragma once
// What the settlement's units share: reading a sum, the texts of a payment
// line, the people of a query, the grouping of a source, and the codes of the
// settlement withholding types and of the F24 sections.

#include "ZqCurrency.h"
#include "ZqQuery.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace mevvers {

inline Currency cur(const QVariant &v) {
  return Currency::fromVariant(v);
}

inline QVariant testo(const QString &s) {
  return s.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s);
}

inline QString dueCifre(const QString &mese) {
  return (QStringLiteral("0") + mese).right(2);
}

inline QString nome(TZqQuery &q) {
  return q.Value(QStringLiteral("COGNOME")).toString().trimmed() + QLatin1Char(' ') +
         q.Value(QStringLiteral("NOME")).toString().trimmed();
}

// The distinct people of a query selecting COGNOME and NOME, comma separated.
inline QString persone(const QString &sql) {
  TZqQuery q;
  q.SetSQL(sql);
  q.Exec();
  QStringList out;
  while (q.Next()) {
    const QString n = nome(q);
    if (!out.contains(n))
      out << n;
  }
  return out.join(QStringLiteral(", "));
}

// The single sum a query selects; nothing when it selects no row.
inline Currency somma(const QString &sql) {
  TZqQuery q;
  q.SetSQL(sql);
  q.Exec();
  return q.Next() ? cur(q.Value(0)) : Currency();
}

inline QString descrizione(const QString &sql, int id) {
  TZqQuery q;
  q.SetSQL(sql);
  q.SetParam(QStringLiteral("ID"), id);
  q.Exec();
  const QString d = q.Next() ? q.Value(0).toString().trimmed() : QString();
  return d.isEmpty() ? QString::number(id) : d;
}

inline constexpr const char *joinPersona = " JOIN TACOM_COMPENSI ACOM ON ACOM.IACOMID = REGS.IACOMID "
                                           "JOIN TANAPER_PERSONALE PER ON PER.IANAPERID = ACOM.IANAPERID "
                                           "JOIN TANA_ANAGRAFICHE ANA ON ANA.IANAID = PER.IANAID";

// The sums of `valori` per distinct `chiavi` over the rows of `from`: the keys
// are computed in a derived table, since the engine groups only by columns.
inline QString gruppi(const QStringList &chiavi, const QStringList &valori, const QString &from) {
  QStringList inner, keys, sums;
  for (int i = 0; i < chiavi.size(); ++i) {
    inner << chiavi[i] + QStringLiteral(" AS K%1").arg(i);
    keys << QStringLiteral("K%1").arg(i);
  }
  for (int i = 0; i < valori.size(); ++i) {
    inner << valori[i] + QStringLiteral(" AS V%1").arg(i);
    sums << QStringLiteral("SUM(V%1)").arg(i);
  }
  return QStringLiteral("SELECT ") + (keys + sums).join(QStringLiteral(", ")) + QStringLiteral(" FROM (SELECT ") +
         inner.join(QStringLiteral(", ")) + from + QStringLiteral(") T GROUP BY ") + keys.join(QStringLiteral(", ")) +
         QStringLiteral(" ORDER BY ") + keys.join(QStringLiteral(", "));
}

// Settlement withholding types.
inline constexpr int rigeIrap = 1, rigeInpdap = 2, rigeInps = 3, rigeInail = 4, rigeOp = 5, rigeFc = 6, rigeIrpef = 7,
                     rigeAddCom = 8, rigeAddReg = 10, rigeRitAcconto = 11, rigeEspero = 12, rigeIva = 18,
                     rigeSostitutiva = 19;
// Sections of the F24 form.
inline constexpr int sezErario = 1, sezInps = 2, sezRegioni = 3, sezEntiLocali = 4, sezInail = 5, sezAltriEnti = 6;
// Non-employee legal positions.
inline constexpr const char *nonDipendenti = "10, 11, 14, 15";
} // namespace mevvers
