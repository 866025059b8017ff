// Days valid for tax of a variation, a registration, a month or a period of a person.
#include "MevUCalcoliSql.h"
#include "ZqConnection.h"
#include "ZqDataSet.h"
#include "ZqQuery.h"
#include "zunCContesto.h"
#include "zunCCorsaCalcolo.h"
#include "zunCFamiglieCompenso.h"
#include "zunMGiorniPerFisco.h"
#include "zunUCalcoli.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// The absence kind that does not count for tax days (unpaid leave).
const QString kAssenzeNonFiscali = u"8"_s;
} // namespace

int TzunCalcola::GetFiltroCampo(const QString &alias, int id, int month, int days) {
  TdmzunGiorniPerFisco::SetParametri(alias, u"%1.I%1ID=:ID"_s.arg(alias), id);
  return dmzunGiorniPerFisco->GetGiorni(days, month, zunAnnoCorrente());
}

int TzunCalcola::GetGiorniPerFisco(const QString &alias, int month, int days, int id) {
  // Asked by each deduction and bonus of a variation: in a payslip run worked
  // out once while nothing is written.
  const QString key = u"giorni fisco %1 %2 %3 %4 %5"_s.arg(alias).arg(id).arg(month).arg(days).arg(zunAnnoCorrente());
  return TzunCorsaCalcolo::Calcolato(key, [&] {
    int c = GetFiltroCampo(alias, id, month, days);
    if (c > 0) {
      TZqQuery q;
      c -= GetAssenze(q, u"I"_s + alias + u"ID"_s, kAssenzeNonFiscali, id);
    }
    return std::max(c, 0);
  });
}

int TzunCalcola::GetGiorniPerFiscoMese(TZqClientDataSet &person, int month) {
  CheckMese(month);
  TZqQuery q;
  TMevSql::Load(q, u"QRY_DMA_REGS"_s, QString(), {QString()});
  q.SetParam(u"IMESID"_s, month);
  q.SetParam(u"IACOMID"_s, person.FieldByName(u"IACOMID"_s)->AsInteger());
  q.SetParam(u"COS_STIPENDIO"_s, COS_STIPENDIO);
  q.SetParamIfPresent(u"IANFID"_s, zunAnfIdCorrente());
  q.Exec();
  QList<std::pair<int, int>> rows; // (IREGSID, IREGSGIORNI): read first, the count runs its own statements
  while (q.Next())
    rows.append({q.Value(u"IREGSID"_s).toInt(), q.Value(u"IREGSGIORNI"_s).toInt()});
  int sum = 0;
  for (const auto &[regsId, days] : rows)
    sum += GetGiorniPerFisco(u"REGS"_s, month, days, regsId);
  return sum;
}

int TzunCalcola::GetGiorniPerFiscoPeriodo(TZqQuery &query, int acomId, const QString &filter, int lastMonth,
                                          int firstMonth) {
  TMevSql::Load(query, u"QRY_CUD_GIORNI"_s, QString(), {filter});
  query.SetParam(u"IACOMID"_s, acomId);
  query.SetParam(u"MESE_INIZIALE"_s, firstMonth);
  query.SetParam(u"MESE_FINALE"_s, lastMonth);
  query.SetParamIfPresent(u"IANFID"_s, zunAnfIdCorrente());
  query.Exec();
  QList<std::pair<int, int>> rows; // (IMESID, IREGSGIORNI)
  while (query.Next())
    rows.append({query.Value(u"IMESID"_s).toInt(), query.Value(u"IREGSGIORNI"_s).toInt()});
  const int year = zunAnnoCorrente();
  int sum = 0;
  for (const auto &[month, days] : rows) {
    // The periods of this person's registrations of the month only.
    TdmzunGiorniPerFisco::SetParametri(u"REGS"_s,
                                       u"REGS.IMESID=%1 AND REGS.IACOMID=%2 %3"_s.arg(month).arg(acomId).arg(filter));
    sum += dmzunGiorniPerFisco->GetGiorni(days, month, year);
  }
  if (sum > 0)
    sum -= GetAssenzePeriodo(query, acomId, kAssenzeNonFiscali, filter, lastMonth, firstMonth);
  return std::clamp(sum, 0, 365);
}

int TzunCalcola::GetAssenze(TZqQuery &query, const QString &idColumn, const QString &kind, int id) {
  TMevSql::Load(query, u"QRY_VAPE_VARD_SUM"_s, QString(), {zqCheckIdentifier(idColumn), kind});
  query.SetParam(u"ID"_s, id);
  return TMevSql::FirstValue(query, 0).toInt();
}

int TzunCalcola::GetAssenzePeriodo(TZqQuery &query, int acomId, const QString &kind, const QString &filter,
                                   int lastMonth, int firstMonth) {
  query.SetSQL(TMevSql::Text(u"QRY_CUD_ASSENZE"_s, QString(), {kind}) + filter);
  query.SetParam(u"IACOMID"_s, acomId);
  query.SetParam(u"MESE_INIZIALE"_s, firstMonth);
  query.SetParam(u"MESE_FINALE"_s, lastMonth);
  query.SetParamIfPresent(u"IANFID"_s, zunAnfIdCorrente());
  return TMevSql::FirstValue(query, 0).toInt();
}
