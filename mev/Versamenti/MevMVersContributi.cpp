// The social-security contributions: INPS with the month's IVS exemption,
// INPDAP and its other funds, INAIL.

#include "MevCExcept.h"
#include "MevMVers.h"
#include "MevMVersComune.h"
#include "MevUCalcoli.h"
#include "ZqDataSet.h"

#include <QSet>

using namespace mevvers;

// The month's IVS exemption of the settlement's registrations, per kind: what
// is left after the groups already paid in this settlement. Each group takes
// what it can, so with several groups the exemption is used once in total.
void TdmMevVers::preparaEsonero() {
  m_esoneroInps = Currency();
  m_esoneroInpdap = Currency();
  if (!m_esonero || !m_esonero->Active())
    return;
  // The dataset covers the month's registrations of every budget item: only
  // this settlement's ones count here.
  QSet<int> registrazioni;
  TZqQuery q;
  q.SetSQL(
      QStringLiteral("SELECT REGS.IREGSID FROM TREGS_REGISTROSTIP REGS WHERE %1 AND COALESCE(REGS.IVPROID, 0) = %2")
          .arg(registrazioniChiave())
          .arg(qMax(m_vproId, 0)));
  q.Exec();
  while (q.Next())
    registrazioni.insert(q.Value(0).toInt());
  const Currency zero;
  for (m_esonero->First(); !m_esonero->Eof(); m_esonero->Next()) {
    if (!registrazioni.contains(m_esonero->FieldByName(QStringLiteral("IREGSID"))->AsInteger()))
      continue;
    const Currency esonero = cur(m_esonero->FieldByName(QStringLiteral("ESONERO"))->Value());
    if (cur(m_esonero->FieldByName(QStringLiteral("ESONERO_INPDAP"))->Value()) > zero)
      m_esoneroInpdap += esonero;
    if (cur(m_esonero->FieldByName(QStringLiteral("ESONERO_INPSOI"))->Value()) > zero ||
        cur(m_esonero->FieldByName(QStringLiteral("ESONERO_INPSPT"))->Value()) > zero)
      m_esoneroInps += esonero;
  }
}

Currency TdmMevVers::SottraiEsonero(Currency importo, bool inpdap) {
  Currency &resto = inpdap ? m_esoneroInpdap : m_esoneroInps;
  if (resto <= Currency() || importo <= Currency())
    return importo;
  const Currency usato = resto < importo ? resto : importo;
  resto -= usato;
  return importo - usato;
}

void TdmMevVers::calcolaInps() {
  const QString anno = QString::number(m_anno), mese = QString::number(m_mese);
  auto riga = [&](const QString &causale, const QString &matricola, Currency importo) {
    // A line without the office or the company number would be refused by
    // the agency: the settlement stops on the missing setting.
    if (m_sedeInps.isEmpty())
      throw EMevCalcola(QStringLiteral("Nei parametri dei compensi manca la sede INPS dell'istituto: impostarla e "
                                       "rieseguire l'operazione."));
    if (matricola.trimmed().isEmpty())
      throw EMevCalcola(QStringLiteral("Nei parametri dei compensi manca la matricola INPS dell'istituto: "
                                       "impostarla e rieseguire l'operazione."));
    Linea l;
    l.sezione = sezInps;
    l.importo = importo;
    l.sedeInps = m_sedeInps;
    l.causContr = causale;
    l.matricola = matricola;
    l.daMese = mese;
    l.aMese = mese;
    l.daAnno = anno;
    l.aAnno = anno;
    return l;
  };
  const QString causaleColl =
      QStringLiteral("(SELECT CASE WHEN COALESCE(A.IACOMCOPASS, 0) > 0 THEN 'C10' ELSE 'CXX' END "
                     "FROM TACOM_COMPENSI A WHERE A.IACOMID = REGS.IACOMID)");
  TZqQuery q;
  if (m_tipo == 2) {
    q.SetSQL(gruppi({causaleColl},
                    {QStringLiteral("VARR.FVARRRITDIP"), QStringLiteral("VARR.FVARRRITAMM"),
                     QStringLiteral("COALESCE(VARR.FVARRRECUPERO, 0)")},
                    fonteRegistrazioni() + QStringLiteral(" AND VARR.IRICEID + 0 IN (3, 13)")));
  } else {
    q.SetSQL(gruppi({QStringLiteral("COALESCE(NULLIF(TRIM(REGS.SREGSPOSINPS), ''), CAST(:MATR AS VARCHAR(20)))")},
                    {QStringLiteral("VARR.FVARRRITDIP"), QStringLiteral("VARR.FVARRRITAMM"),
                     QStringLiteral("CAST(0 AS NUMERIC(18,4))")},
                    (m_tipo == 3 ? fonteVariazioni() : fonteRegistrazioni()) +
                        QStringLiteral(" AND VARR.IRICEID + 0 IN (3, 13) AND COALESCE(REGS.ITNOID, 0) NOT IN (%1)")
                            .arg(QString::fromLatin1(nonDipendenti))));
    q.SetParam(QStringLiteral("MATR"), m_tipo == 3 && !m_matrAzAcc.isEmpty() ? m_matrAzAcc : m_matrAzienda);
  }
  q.Exec();
  while (q.Next()) {
    const Currency parti = cur(q.Value(1)) + cur(q.Value(2));
    Currency recupero = cur(q.Value(3));
    Currency importo = parti;
    if (recupero > Currency())
      importo -= recupero;
    if (m_arrPaco) {
      importo = TMevCalcola::RoundCurrency(0, importo);
      recupero = TMevCalcola::RoundCurrency(0, recupero);
    }
    // A contribution rounded or recovered to nothing is still paid at the minimum.
    if (importo == Currency() && parti != Currency())
      importo = Currency::fromInt(1);
    // The reason comes back blank-padded to the width of its expression: a
    // padded reason would not fit the F24 row it is copied to.
    const QString causale = m_tipo == 2 ? q.Value(0).toString().trimmed() : QStringLiteral("DM10");
    const QString matricola = m_tipo == 2 ? matricolaSede() : q.Value(0).toString();
    if (importo != Currency()) {
      if (m_tipo == 1 && importo > Currency())
        importo = SottraiEsonero(importo, false);
      InsertVersamento(GetRitenuta(rigeInps, 0), riga(causale, matricola, importo));
    }
    if (recupero > Currency()) {
      Linea l = riga(causale, matricola, recupero);
      l.daMese = l.aMese = QStringLiteral("01");
      l.daAnno = l.aAnno = QStringLiteral("2013");
      InsertVersamento(GetRitenuta(rigeInps, 0), l);
    }
  }
  if (m_tipo != 3)
    return;
  // Non-employees paid with accessory pay: their reason, the seat's number.
  TZqQuery n;
  n.SetSQL(
      gruppi({causaleColl}, {QStringLiteral("VARR.FVARRRITDIP"), QStringLiteral("VARR.FVARRRITAMM")},
             fonteVariazioni() + QStringLiteral(" AND VARR.IRICEID + 0 IN (3, 13) AND COALESCE(REGS.ITNOID, 0) IN (%1)")
                                     .arg(QString::fromLatin1(nonDipendenti))));
  n.Exec();
  while (n.Next()) {
    const Currency importo = cur(n.Value(1)) + cur(n.Value(2));
    if (importo != Currency())
      InsertVersamento(GetRitenuta(rigeInps, 0), riga(n.Value(0).toString().trimmed(), matricolaSede(), importo));
  }
}

void TdmMevVers::calcolaInpdap() {
  if (m_tipo == 2)
    return;
  const QString tipi = m_tipo == 1 ? QStringLiteral("2, 6, 5") : QStringLiteral("2, 6");
  // Each charge is paid as the engine stored it: the employer's OP line holds
  // the school's own share only (7.10 % of 80 %), never the employee's 2.50 %,
  // so nothing is taken off it.
  TZqQuery q;
  q.SetSQL(gruppi({QStringLiteral("RR.IRIGEID"), meseRif(), annoRif()},
                  {QStringLiteral("VARR.FVARRRITDIP"), QStringLiteral("VARR.FVARRRITAMM")},
                  fonte().replace(QStringLiteral(" WHERE "),
                                  QStringLiteral(" JOIN TRICERIGE RR ON RR.IRICEID = VARR.IRICEID WHERE ")) +
                      QStringLiteral(" AND VARR.IRICEID + 0 IN (%1)").arg(tipi)));
  q.Exec();
  while (q.Next()) {
    const int rige = q.Value(0).toInt();
    const QString mese = q.Value(1).toString(), anno = q.Value(2).toString();
    for (int carico : {1, 2}) {
      Currency importo = cur(q.Value(carico == 1 ? 3 : 4));
      if (importo == Currency())
        continue;
      if (rige == rigeInpdap && carico == 1 && m_tipo == 1 && importo > Currency())
        importo = SottraiEsonero(importo, true);
      Linea l;
      l.sezione = sezAltriEnti;
      l.importo = importo;
      l.causContr = rige == rigeInpdap ? QStringLiteral("P101")
                    : rige == rigeOp   ? QStringLiteral("P708")
                    : rige == rigeFc   ? QStringLiteral("P909")
                                       : QString();
      l.altro = QStringLiteral("0003");
      l.provincia = m_siglaProvincia;
      l.daMese = l.aMese = mese;
      l.daAnno = l.aAnno = anno;
      InsertVersamento(GetRitenuta(rige, carico), l);
    }
  }
}

void TdmMevVers::calcolaInail() {
  if (m_tipo != 2)
    return;
  const Currency importo = somma(QStringLiteral("SELECT SUM(VARR.FVARRRITDIP) + SUM(VARR.FVARRRITAMM)") +
                                 fonteRegistrazioni() + QStringLiteral(" AND VARR.IRICEID + 0 = 4"));
  if (importo == Currency())
    return;
  Linea l;
  l.sezione = sezInail;
  l.importo = importo;
  InsertVersamento(GetRitenuta(rigeInail, 0), l);
}
