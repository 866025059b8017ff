#include "zunCContesto.h"
#include "MevCExcept.h"
#include "ZqParams.h"
#include "mevUUtil.h"

int zunAnfIdCorrente() {
  const int id = xgvmGlobalVar()->GetParams(QStringLiteral("ZQUP_AnfId")).toInt();
  if (id <= 0)
    throw EMevCalcola(QStringLiteral("Anno finanziario corrente non impostato."));
  return id;
}

int zunAnnoCorrente() {
  return TmevAnnoFinanziario::IdToAnno(zunAnfIdCorrente());
}
QDate zunInizioAnnoCorrente() {
  return QDate(zunAnnoCorrente(), 1, 1);
}
QDate zunFineAnnoCorrente() {
  return QDate(zunAnnoCorrente(), 12, 31);
}
