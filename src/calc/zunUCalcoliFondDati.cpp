// Basic pay: INPS weeks, days and minimum of a payment, the salary data of a
// month for a period, and the storage of INPS rows and periods. Each storing
// entry point runs in one transaction (joining the caller's), so a failure
// leaves the database as it was.
#include "MevCExcept.h"
#include "MevCRitenute.h"
#include "MevCVoci.h"
#include "MevUCalcoliSql.h"
#include "MevUCampi.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqInsertBatch.h"
#include "ZqInsertIds.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "mevCQueryText.h"
#include "mevUUtil.h"
#include "zunCCCNL.h"
#include "zunCContesto.h"
#include "zunCCorsaCalcolo.h"
#include "zunUCalcoliFond.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

using namespace Qt::StringLiterals;
using namespace campi;

namespace {
constexpr int COMR_ORE_ECC_FISSE = 10025;
constexpr int COT_STIPENDIO = 10001;
constexpr int GIORNI_INPS_MESE = 26;
} // namespace

void TzunCalcolaFond::ContaDomeniche(int &weeks, int &days, bool flag, const QDate &employmentStart, const QDate &end,
                                     const QDate &start) {
  weeks = 0;
  days = 0;
  if (!start.isValid() || !end.isValid())
    return;
  for (QDate d = start; d <= end; d = d.addDays(1)) {
    if (d.dayOfWeek() == Qt::Sunday)
      ++weeks;
    else
      ++days;
  }
  if (weeks >= 5 || start.dayOfWeek() == Qt::Sunday)
    return;
  const bool fromFirst =
      start.day() == 1 && (start.month() == 1 || (employmentStart.isValid() && employmentStart < start));
  if (fromFirst || (flag && start.day() > 1))
    ++weeks;
}

int TzunCalcolaFond::GetGiorniINPS(int countedDays, int variationDays) {
  if (variationDays == 30)
    return GIORNI_INPS_MESE;
  return std::min({countedDays, variationDays, GIORNI_INPS_MESE});
}

Currency TzunCalcolaFond::GetMinimaleINPS(TZqClientDataSet &person, TZqQuery &query) {
  TMevSql::Load(query, u"QRY_RICA_MIN_INPS"_s);
  query.SetParam(u"RICE_COD_INPS_OI"_s, RICE_COD_INPS_OI);
  query.SetParam(u"RICE_COD_INPS_PT"_s, RICE_COD_INPS_PT);
  query.SetParam(u"ITNOID"_s, intOpt(person, u"ITNOID"_s));
  query.SetParam(u"IANFID"_s, zunAnfIdCorrente());
  return Currency::fromVariant(TzunCorsaCalcolo::Valore(query, u"FRICAMINIMALE"_s));
}

Currency TzunCalcolaFond::CalcMinimaleINPS(int days, Currency dailyMinimum) {
  return dailyMinimum * days;
}

Currency TzunCalcolaFond::CalcMinimaleParzialeINPS(int days, int plannedHours, Currency dailyMinimum,
                                                   double servedHours, double &hours, TZqClientDataSet *person,
                                                   const QString &period) {
  if (plannedHours <= 0)
    throw EMevCalcola(u"%1: orario previsto non impostato nel periodo %2: impossibile calcolare il minimale INPS a "
                      "tempo parziale."_s.arg(DescPersona(person), period));
  hours = servedHours * 52.0 / 12.0 * days / 26.0;
  const Currency hourly = dailyMinimum.mulDiv(6, plannedHours, 2);
  return Currency::fromDouble(hourly.toDouble() * hours);
}

void TzunCalcolaFond::SaveDatiINPS(TZqClientDataSet &rows, TZqClientDataSet *registration, TZqQuery &query,
                                   const QString &queryName) {
  TzunCorsaCalcolo::Passo tr;
  TMevSql::Load(query, queryName);
  TZqInsertIds ids(u"TVAIN_VARINPS"_s, rows.RecordCount());
  // The rows of a registration or of a variation, a few a person, written together.
  TZqInsertBatch batch(query);
  for (rows.First(); !rows.Eof(); rows.Next()) {
    if (query.HasParam(u"IVAINID"_s)) {
      // A registration stores copies beside the variation's own rows: never their ids.
      qint64 id = registration ? 0 : intOpt(rows, u"IVAINID"_s);
      if (id <= 0)
        id = ids.Next();
      query.SetParam(u"IVAINID"_s, id);
    }
    if (registration) {
      query.SetParamIfPresent(u"IREGSID"_s, intOf(*registration, u"IREGSID"_s));
      query.SetParamIfPresent(u"IVARMID"_s, QVariant());
    } else {
      query.SetParamIfPresent(u"IVARMID"_s, valOpt(rows, u"IVARMID"_s));
      query.SetParamIfPresent(u"IREGSID"_s, QVariant());
    }
    query.SetParamIfPresent(u"IRICEID"_s, valOpt(rows, u"IRICEID"_s));
    query.SetParamIfPresent(u"IVAINSETTIMANE"_s, intOpt(rows, u"IVAINSETTIMANE"_s));
    query.SetParamIfPresent(u"IVAINGIORNI"_s, intOpt(rows, u"IVAINGIORNI"_s));
    const QVariant hours = valOpt(rows, u"FVAINORE"_s);
    if (registration && !hours.isNull())
      query.SetParamIfPresent(u"FVAINORE"_s, QVariant::fromValue(Currency::fromVariant(hours).rounded(0)));
    else
      query.SetParamIfPresent(u"FVAINORE"_s, hours);
    query.SetParamIfPresent(u"FVAINIMPMINIMALE"_s, QVariant::fromValue(curOpt(rows, u"FVAINIMPMINIMALE"_s)));
    batch.Add();
  }
  batch.Flush();
  tr.Commit();
}

void TzunCalcolaFond::LoadDatiAsti(TZqClientDataSet &person, bool &appointment, QDate &end, QDate &start,
                                   bool &partTime, int month) {
  CheckMese(month);
  TZqClientDataSet asti;
  OpenAstiCalc(asti, intOf(person, u"IACOMID"_s), month);
  partTime = !asti.IsEmpty() && intOpt(asti, u"LASTIPARTTIME"_s) == 1;
  appointment = !asti.IsEmpty() && intOpt(asti, u"LASTIMATSCOPNOMINA"_s) == 1;
  const int year = zunAnnoCorrente();
  const QDate first(year, month, 1);
  const QDate last = first.addMonths(1).addDays(-1);
  const QDate hired = dateOpt(person, u"DACOMINIRAPP"_s);
  const QDate left = dateOpt(person, u"DACOMFINERAPP"_s);
  start = hired.isValid() && hired >= first && hired <= last ? hired : first;
  end = left.isValid() && left >= first && left <= last ? left : last;
}

void TzunCalcolaFond::CalcGiorni(int year, int month, const QDate &from, const QDate &to, bool appointment, int &days,
                                 int &tfrDays) {
  const QDate first(year, month, 1);
  const QDate last = first.addMonths(1).addDays(-1);
  if (from == first && to == last)
    days = 30;
  else if (!from.isValid() || !to.isValid() || to < from)
    days = 0;
  else
    days = int(std::min<qint64>(30, from.daysTo(to) + 1));
  tfrDays = appointment ? 0 : TMevUtil::CalcGiorniTfr(days);
}

void TzunCalcolaFond::CopyDatiAstiPeriodo(TZqClientDataSet &period, TZqClientDataSet &person, int month,
                                          const int *days) {
  if (period.State() != TZqDataSetState::Edit && period.State() != TZqDataSetState::Insert)
    period.Edit();
  period.FieldByName(u"IVAPEGIORNI"_s)->SetAsInteger(days ? *days : 0);
  TZqClientDataSet asti;
  OpenAstiCalc(asti, intOf(person, u"IACOMID"_s), month);
  if (!asti.IsEmpty()) {
    int served = intOpt(asti, u"IASTIORESERVIZIO"_s);
    if (served == 0)
      served = intOpt(person, u"IACOMOREPREVISTE"_s) * 60;
    period.FieldByName(u"IVAPEORESERVIZIO"_s)->SetAsInteger(served);
    period.FieldByName(u"LVAPECATTEDRA"_s)->SetAsInteger(intOpt(asti, u"LASTICATTEDRA"_s));
    period.FieldByName(u"LVAPEPARTTIME"_s)->SetAsInteger(intOpt(asti, u"LASTIPARTTIME"_s));
    period.FieldByName(u"IVAPEOREECCEDENTI"_s)->SetAsInteger(intOpt(asti, u"IASTIOREECCEDENTI"_s));
    if (TZqField *f = period.FindField(u"ANZIANITA"_s))
      f->SetAsInteger(intOpt(asti, u"IASTIANZIANITA"_s));
  }
}

void TzunCalcolaFond::SavePeriodi(TZqClientDataSet &periods, TZqClientDataSet *reductions, TZqQuery &query,
                                  int regsId) {
  const bool withReductions = reductions && reductions->Active();
  // Everything is checked before the first statement, so a refusal writes nothing.
  for (periods.First(); !periods.Eof(); periods.Next()) {
    const int days = intOpt(periods, u"IVAPEGIORNI"_s);
    if (days <= 0 || days > 30)
      throw EMevCalcola(u"Giorni del periodo %1 non validi: %2."_s.arg(DescPeriodo(periods)).arg(days));
    if (!withReductions)
      continue;
    const int oldId = intOpt(periods, u"IVAPEID"_s);
    QSet<int> seen;
    for (reductions->First(); !reductions->Eof(); reductions->Next()) {
      if (oldId > 0 && intOpt(*reductions, u"IVAPEID"_s) != oldId)
        continue;
      if (intOpt(*reductions, u"IVARDGIORNIORE"_s) <= 0)
        continue;
      const int type = intOf(*reductions, u"ITACOID"_s);
      if (seen.contains(type))
        throw EMevCalcola(u"Assenze duplicate nel periodo dal %1 al %2."_s.arg(
            dateOpt(periods, u"DVAPEDAL"_s).toString(u"dd/MM/yyyy"_s),
            dateOpt(periods, u"DVAPEAL"_s).toString(u"dd/MM/yyyy"_s)));
      seen.insert(type);
    }
  }
  TzunCorsaCalcolo::Passo tr;
  TZqQuery reductionQuery;
  if (withReductions)
    QueryTextCorrente()->LoadSql(reductionQuery, u"QRY_VAPE"_s, 1, u"INSERT"_s);
  QueryTextCorrente()->LoadSql(query, u"QRY_VAPE"_s, 0, u"INSERT"_s);
  TZqInsertIds ids(u"TVAPE_PERIODIVAR"_s, periods.RecordCount());
  for (periods.First(); !periods.Eof(); periods.Next()) {
    const int oldId = intOpt(periods, u"IVAPEID"_s);
    const qint64 newId = ids.Next();
    AssignParams(query, periods);
    query.SetParam(u"IVAPEID"_s, newId);
    query.SetParamIfPresent(u"IVARMID"_s, QVariant());
    query.SetParamIfPresent(u"ICVCID"_s, QVariant());
    query.SetParamIfPresent(u"IREGSID"_s, regsId);
    query.Exec();
    if (!withReductions)
      continue;
    for (reductions->First(); !reductions->Eof(); reductions->Next()) {
      if (oldId > 0 && intOpt(*reductions, u"IVAPEID"_s) != oldId)
        continue;
      if (intOpt(*reductions, u"IVARDGIORNIORE"_s) <= 0)
        continue;
      reductionQuery.SetParam(u"IVAPEID"_s, newId);
      reductionQuery.SetParam(u"ITACOID"_s, intOf(*reductions, u"ITACOID"_s));
      reductionQuery.SetParam(u"IVARDGIORNIORE"_s, intOf(*reductions, u"IVARDGIORNIORE"_s));
      reductionQuery.SetParam(u"IVARDID"_s, TMevUtil::GenerateId(u"TVARD_RIDUZIONIVAR"_s));
      reductionQuery.Exec();
    }
  }
  tr.Commit();
}

void TzunCalcolaFond::SetImportoVoce(TZqClientDataSet &items, int item, int holidayDays, Currency whole,
                                     Currency gross) {
  ZQ_ASSERT(items.Locate(u"ICOMRID"_s, item), u"Voce %1 mancante"_s.arg(item));
  items.Edit();
  setCur(items, u"FVACRLORDOINTERO"_s, whole);
  setCur(items, u"FVACRLORDO"_s, gross);
  if (holidayDays >= 0)
    items.FieldByName(u"FVACRGIORNIFERIE"_s)->SetAsFloat(holidayDays);
  items.Post();
}

void TzunCalcolaFond::DeleteVoce10025(TZqClientDataSet &items) {
  if (items.Locate(u"ICOMRID"_s, COMR_ORE_ECC_FISSE))
    items.Delete();
}

int TzunCalcolaFond::IsMeseParziale(int year, int month, const QDate &end, const QDate &start) {
  const QDate first(year, month, 1);
  if (start == first && end == first.addMonths(1).addDays(-1))
    return 30;
  return std::min<qint64>(start.daysTo(end) + 1, 30);
}

bool TzunCalcolaFond::IsRitenutaInpdap(int type) {
  return type == RICE_COD_INPDAP || type == RICE_COD_OP || type == RICE_COD_FC;
}

int TzunCalcolaFond::GetCodiceTipoCompenso(int cotId) {
  return cotId == COT_STIPENDIO ? 1 : 4;
}

void TzunCalcolaFond::SetParamsRitenuta(TZqQuery &query, int regsId, int type) {
  query.Raw().finish();
  for (const QString &name : query.ParamNames())
    query.SetParam(name, 0);
  query.SetParamIfPresent(u"IREGSID"_s, regsId);
  query.SetParamIfPresent(u"IVARMID"_s, QVariant());
  query.SetParamIfPresent(u"IRICEID"_s, type);
  query.Exec();
}

Currency TzunCalcolaFond::GetUnaTantumLiquidata(TZqQuery &query, int acomId, int month, int cotId) {
  TMevSql::Load(query, u"QRY_UNA_TANTUM_LIQ"_s);
  query.SetParam(u"IACOMID"_s, acomId);
  query.SetParam(u"IMESID"_s, month);
  query.SetParam(u"ICOTID"_s, cotId);
  query.SetParam(u"ICOMRID"_s, COMR_UNA_TANTUM);
  return Currency::fromVariant(TMevSql::FirstValue(query, 0));
}

int TzunCalcolaFond::OpenChiusuraPrec(TZqQuery &query, int month, int acomId) {
  TMevSql::Load(query, u"QRY_CHIUSURA_PREC"_s);
  query.SetParam(u"IMESID"_s, month);
  query.SetParam(u"IACOMID"_s, acomId);
  return TMevSql::FirstValue(query, 0).toInt();
}

bool TzunCalcolaFond::OpenChiusuraVarmEsiste(TZqQuery &query, int month, int acomId) {
  TMevSql::Load(query, u"QRY_CHIUSURA_VARM_ESISTE"_s);
  query.SetParam(u"IMESID"_s, month);
  query.SetParam(u"IACOMID"_s, acomId);
  return TMevSql::FirstValue(query, 0).toInt() > 0;
}

int TzunCalcolaFond::OpenChiusuraCot(TZqQuery &query, int varmId) {
  TMevSql::Load(query, u"QRY_CHIUSURA_COT"_s);
  query.SetParam(u"IANFID"_s, zunAnfIdCorrente());
  query.SetParam(u"ICOTCHIUSURA"_s, 1);
  const int cotId = TMevSql::FirstValue(query, 0).toInt();
  // A year without a closing type leaves the variation as it is.
  if (cotId <= 0)
    return 0;
  TzunCorsaCalcolo::Passo tr;
  TMevSql::Load(query, u"QRY_CHIUSURA_VARM_CAMBIA_COT"_s);
  query.SetParam(u"IVARMID"_s, varmId);
  query.SetParam(u"ICOTID"_s, cotId);
  query.Exec();
  tr.Commit();
  return cotId;
}

void TzunCalcolaFond::OpenRitenuteVariazione(TZqQueryCollection &lines, int varmId) {
  lines.Close();
  lines.SetSQL(TMevSql::Text(u"QRY_VARM_VARR"_s, QString(), {u"RICE.LRICEFONDAMENTALI=1"_s}));
  lines.ClearParams();
  lines.SetParam(u"IVARMID"_s, varmId);
  lines.Open();
}

void TzunCalcolaFond::SetFiltroVariazionePeriodi(TZqQueryCollection &periods, const QString &selectList) {
  periods.Close();
  periods.SetSQL(TMevSql::Text(
      u"QRY_VAPE"_s, u"SELECT"_s,
      {selectList, u" JOIN TVARM_VARIAZIONI VARM ON VARM.IVARMID=VAPE.IVARMID"_s, u" AND VARM.IVARMID=:IVARMID"_s}));
}

void TzunCalcolaFond::OpenScioperiSum(TZqClientDataSet &target, const QString &groupColumns, const QString &masterKey,
                                      int masterId) {
  // Only fixed column names go into the text.
  static const QRegularExpression name(u"^[A-Z0-9_.]*$"_s);
  ZQ_ASSERT(name.match(groupColumns).hasMatch() && name.match(masterKey).hasMatch() && !masterKey.isEmpty(),
            u"Colonne non valide per la somma degli scioperi"_s);
  const bool grouped = !groupColumns.isEmpty();
  TZqQuery q;
  TMevSql::Load(
      q, u"QRY_VARD_SCIOP_SUM"_s, QString(),
      {grouped ? groupColumns + u","_s : QString(), masterKey, grouped ? u" GROUP BY "_s + groupColumns : QString()});
  q.SetParam(u"IMASTERID"_s, masterId);
  q.SetParam(u"TIPO_CALCOLO"_s, 2);
  q.SetParam(u"ICCNTID"_s, CCNLCorrente ? CCNLCorrente->GetIdTabella() : 0);
  TMevSql::Open(q, target);
}
