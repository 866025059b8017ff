#pragma once
// The DM10 draft built and read as its tests look at it.
#include "ZqDataSet.h"
#include "zunMRptDm10.h"

#include <QStringList>

namespace rpttest {

// Builds the draft of the month on the company numbers (the accessory one blank: the main one).
inline bool BozzaDm10(TdmZunRptDm10 &dm, int mese, const char *main, const char *acc) {
  dm.CreaParametri();
  TZqClientDataSet &p = *dm.cdsParametri;
  if (p.State() == TZqDataSetState::Browse)
    p.Edit();
  p.FieldByName(QStringLiteral("IMESID"))->SetAsInteger(mese);
  p.FieldByName(QStringLiteral("MatricolaINPS"))->SetAsString(QString::fromLatin1(main));
  p.FieldByName(QStringLiteral("MatricolaINPSAcc"))->SetAsString(QString::fromLatin1(acc));
  p.Post();
  return dm.Costruisci();
}

// "number code people days taxable due" of each row of the draft with someone in it.
inline QStringList RigheDm10(TdmZunRptDm10 &dm) {
  TZqClientDataSet &s = *dm.cdsDM10;
  s.SetMasterSource(nullptr, QString(), QString());
  QStringList righe;
  for (s.First(); !s.Eof(); s.Next())
    if (s.FieldByName(QStringLiteral("Num_Dipendenti"))->AsInteger() > 0)
      righe << QStringLiteral("%1 %2 %3 %4 %5 %6")
                   .arg(s.FieldByName(QStringLiteral("MatricolaINPS"))->AsString(),
                        s.FieldByName(QStringLiteral("Codice"))->AsString())
                   .arg(s.FieldByName(QStringLiteral("Num_Dipendenti"))->AsInteger())
                   .arg(s.FieldByName(QStringLiteral("Num_giorni"))->AsInteger())
                   .arg(s.FieldByName(QStringLiteral("Retribuzioni"))->AsCurrency().toString(2),
                        s.FieldByName(QStringLiteral("Somme_a_Debito"))->AsCurrency().toString(2));
  return righe;
}

} // namespace rpttest
