// Salary data, item rows of a variation, the pay-register row and the rows
// that hang on it.
#include "MevCExcept.h"
#include "MevCRitenute.h"
#include "MevCTipiNomina.h"
#include "MevCVoci.h"
#include "MevUCalcolaEnpals.h"
#include "MevUCalcoli.h"
#include "MevUCalcoliSql.h"
#include "MevUCampi.h"
#include "ZqConnection.h"
#include "ZqDataSet.h"
#include "ZqInsertIds.h"
#include "ZqQuery.h"
#include "anno/zunUCalcoliAnnoClassi.h"
#include "mevUUtil.h"
#include "zunCCalcolaAnno.h"
#include "zunCContesto.h"
#include "zunCCorsaCalcolo.h"
#include "zunCFamiglieCompenso.h"
#include "zunUCalcNucleoFam.h"
#include "zunUCalcoli.h"

using namespace Qt::StringLiterals;

using namespace campi;

namespace {

QString idOrNull(int id) {
  return id > 0 ? QString::number(id) : u"NULL"_s;
}
QVariant dateOrNull(const QDate &d) {
  return d.isValid() ? QVariant(d) : QVariant();
}

// Every parameter named like a field of the row takes the field's value.
void assignFromRow(TZqQuery &q, TZqClientDataSet &row) {
  TMevCalcola::AssignParams(q, row);
}

int parametroScuola(const QString &column) {
  TZqQuery q;
  TMevSql::Load(q, u"QRY_PACO"_s);
  q.SetParamIfPresent(u"IANFID"_s, zunAnfIdCorrente());
  return TzunCorsaCalcolo::Valore(q, column).toInt();
}

} // namespace

// ---- salary data and items

void TzunCalcola::OpenAstiCalc(TZqClientDataSet &target, int acomId, int month) {
  TZqQuery q;
  TMevSql::Load(q, u"QRY_ASTI_CALC"_s);
  q.SetParam(u"IACOMID"_s, acomId);
  q.SetParam(u"IMESID"_s, month);
  target.Close();
  target.ClearFieldDefs();
  target.SetIndexFieldNames(QString());
  // Read once for the steps of a person's calculation in a payslip run.
  TzunCorsaCalcolo::ApriMese(q, target);
  target.First();
}

void TzunCalcola::AstiScritti() {
  TzunCorsaCalcolo::MeseScritto();
}

bool TzunCalcola::IsPartTimeAsti(TZqClientDataSet &target, int acomId, int month) {
  OpenAstiCalc(target, acomId, month);
  const bool partTime = !target.IsEmpty() && intOf(target, u"LASTIPARTTIME"_s) == 1;
  target.Close();
  return partTime;
}

void TzunCalcola::OpenAstiMese(TZqClientDataSet &target, int acomId, int cosId, int month) {
  TZqQuery q;
  TMevSql::Load(q, u"QRY_ASTR_MESE"_s);
  q.SetParam(u"IACOMID"_s, acomId);
  q.SetParam(u"IMESID"_s, month);
  q.SetParam(u"ICOSID"_s, cosId);
  TMevSql::Open(q, target);
}

void TzunCalcola::OpenContiCot(TZqClientDataSet &target, int cotId) {
  TZqQuery q;
  TMevSql::Load(q, u"QRY_COT_CNT_SCNT"_s);
  q.SetParam(u"ICOTID"_s, cotId);
  q.SetParam(u"IANFID"_s, zunAnfIdCorrente());
  // A compensation type's accounts: read once by a payslip run.
  target.Close();
  target.ClearFieldDefs();
  target.SetIndexFieldNames(QString());
  TzunCorsaCalcolo::Apri(q, target);
  target.First();
}

int TzunCalcola::GetVoceRiferimento(int item) {
  if (item == COMR_RIF_STIPENDIO)
    return COMR_STIPENDIO;
  if (item == COMR_RIF_IIS)
    return COMR_IIS;
  return -1;
}

bool TzunCalcola::IsVoceRiferita(TZqClientDataSet &itemRow) {
  return GetVoceRiferimento(intOf(itemRow, u"ICOMRID"_s)) > 0;
}

bool TzunCalcola::IsVoceGruppoIIS(int item) {
  return item == COMR_IIS || item == COMR_IIS_GRUPPO_1 || item == COMR_IIS_GRUPPO_2;
}

bool TzunCalcola::IsInpsDelRegime(TZqClientDataSet &line, bool partTime) {
  const int code = intOf(line, u"IRICEID"_s);
  if (code == RICE_COD_INPS_PT)
    return partTime;
  if (code == RICE_COD_INPS_OI)
    return !partTime;
  return true;
}

int TzunCalcola::GetUserCodeVoce(int item) {
  TZqQuery q;
  TMevSql::Load(q, u"QRY_COMR"_s);
  q.SetParam(u"ICOMRID"_s, item);
  // The items table: read once by a payslip run.
  return TzunCorsaCalcolo::Valore(q, u"ICOMRUSERCODE"_s).toInt();
}

void TzunCalcola::FilterVoce(TZqClientDataSet &ds, int item) {
  ds.SetFilter(u"ICOMRID="_s + QString::number(item));
  ds.SetFiltered(true);
}

void TzunCalcola::CopyVoceAsti(TZqClientDataSet &target, TZqClientDataSet &salaryItem, int days) {
  const Currency monthly = curOf(salaryItem, u"FASTRIMPORTO"_s);
  const Currency amount = days == 30 ? monthly : monthly.mulDiv(days, 30, 2);
  target.FieldByName(u"IVACRUSERCODE"_s)->SetValue(salaryItem.FieldByName(u"ICOMRUSERCODE"_s)->Value());
  target.FieldByName(u"ICOMRID"_s)->SetValue(salaryItem.FieldByName(u"ICOMRID"_s)->Value());
  target.FieldByName(u"FVACRLORDO"_s)->SetAsCurrency(amount);
  target.FieldByName(u"FVACRLORDOINTERO"_s)->SetAsCurrency(amount);
  if (TZqField *f = target.FindField(u"LCOMRTRATTENUTA"_s))
    f->SetValue(valOpt(salaryItem, u"LCOMRTRATTENUTA"_s));
  target.FieldByName(u"LVACRASSOGGETTATO"_s)->SetValue(salaryItem.FieldByName(u"LCOMRASSOGGETTATO"_s)->Value());
}

void TzunCalcola::BuildVociAsti(TZqClientDataSet &items, TZqClientDataSet &salaryItems, int acomId, int month, int item,
                                int days) {
  if (LocateCodice(items, u"ICOMRID"_s, item) && curOf(items, u"FVACRLORDO"_s) > Currency())
    return;
  // A salary row of the allowance, made up with the layout of the salary items.
  TZqClientDataSet scratch;
  for (const TZqFieldDef &def : salaryItems.FieldDefs()) {
    TZqFieldDef d = def;
    d.required = false;
    d.readOnly = false;
    d.calculated = false;
    scratch.AddFieldDef(d);
  }
  scratch.CreateDataSet();
  scratch.Append();
  for (int i = 0; i < scratch.FieldCount(); ++i) {
    TZqField *f = scratch.Fields(i);
    switch (f->DataType()) {
    case TZqFieldType::String:
    case TZqFieldType::Memo:
      f->SetAsString(u"."_s);
      break;
    case TZqFieldType::Integer:
    case TZqFieldType::LargeInt:
    case TZqFieldType::Currency:
    case TZqFieldType::Float:
    case TZqFieldType::Boolean:
      f->SetAsInteger(0);
      break;
    default:
      break;
    }
  }
  scratch.FieldByName(u"ICOMRID"_s)->SetAsInteger(item);
  scratch.FieldByName(u"FASTRIMPORTO"_s)
      ->SetAsCurrency(TzunCalcNucleoFam::GetImportoAssegno(zunAnnoCorrente(), month, acomId));
  scratch.Post();
  if (LocateCodice(items, u"ICOMRID"_s, item))
    items.Edit();
  else
    items.Append();
  CopyVoceAsti(items, scratch, days);
  TZqField *userCode = items.FieldByName(u"IVACRUSERCODE"_s);
  if (userCode->IsNull() || userCode->AsInteger() == 0)
    userCode->SetAsInteger(GetUserCodeVoce(item));
  items.Post();
}

void TzunCalcola::InsertVociCorm(int id, int cotId, const QString &trailingFilter, const QString &regsCondition,
                                 TZqQuery &query, int varmId, int acomId) {
  const bool withRegs = !regsCondition.isEmpty();
  query.SetSQL(TMevSql::Text(u"QRY_VACR_CORM_INS"_s, QString(), {idOrNull(varmId), QString::number(id)}) +
               regsCondition + trailingFilter);
  query.SetParam(u"ICOTID"_s, cotId);
  query.SetParamIfPresent(u"IANFID"_s, zunAnfIdCorrente());
  query.SetParamIfPresent(u"FVACRPERCESONEROIVS"_s, QVariant());
  query.SetParamIfPresent(u"DVACRRIFDAL"_s, QVariant());
  query.SetParamIfPresent(u"DVACRRIFAL"_s, QVariant());
  if (withRegs)
    query.SetParamIfPresent(u"IREGSID"_s, id);
  query.Exec();
  // Items of the type that only some legal positions (and ex-ENPALS members) carry.
  TZqQuery cat;
  const bool enpals = TMevCalcolaEnpals::LoadCategoriaEnpals(acomId, cat) >= 1;
  const QString enpalsCondition =
      enpals ? u"AND CORA.ICORAPENSIONE = %1"_s.arg(1) : u"AND CORA.ICORAPENSIONE IS NULL"_s;
  query.SetSQL(
      TMevSql::Text(u"QRY_VACR_CORM_TNO_INS"_s, QString(), {idOrNull(varmId), QString::number(id), enpalsCondition}) +
      regsCondition);
  if (withRegs)
    query.SetParamIfPresent(u"IREGSID"_s, id);
  query.SetParam(u"IACOMID"_s, acomId);
  query.SetParamIfPresent(u"ICOTID"_s, cotId);
  query.Exec();
}

void TzunCalcola::InsertVociCormGruppo(int groupSelector, int varmId, double esonero, const QDate &start,
                                       const QDate &end, TZqQuery &query, int cosId, int cotId) {
  QString filter;
  if (cosId == COS_STIPENDIO) {
    switch (groupSelector) {
    case 0:
      ZQ_ASSERT(CalcolaAnnoCorrente, u"Regole annuali non impostate"_s);
      CalcolaAnnoCorrente->GetFiltroGruppiComr(filter);
      break;
    case 2:
      filter = u" AND COMR.ICOMRGRUPPO = %1"_s.arg(COMR_GRUPPO_4);
      break;
    case 4:
      filter = u" AND COMR.ICOMRGRUPPO = %1"_s.arg(COMR_GRUPPO_5);
      break;
    case 5:
      filter = u" AND COMR.ICOMRGRUPPO = %1"_s.arg(COMR_GRUPPO_7);
      break;
    default:
      filter = u" AND COMR.ICOMRGRUPPO = %1"_s.arg(COMR_GRUPPO_TREDICESIMA);
    }
  } else if (cosId == COS_IIS) {
    filter = groupSelector == 3 ? u" AND COMR.ICOMRGRUPPO = %1"_s.arg(COMR_GRUPPO_IIS)
                                : u" AND COMR.ICOMRGRUPPO <> %1"_s.arg(COMR_GRUPPO_IIS);
  }
  query.SetSQL(TMevSql::Text(u"QRY_VACR_CORM_INS"_s, QString(), {idOrNull(varmId), u"NULL"_s}) + filter);
  query.SetParam(u"ICOTID"_s, cotId);
  query.SetParamIfPresent(u"IANFID"_s, zunAnfIdCorrente());
  query.SetParamIfPresent(u"FVACRPERCESONEROIVS"_s, esonero < 0.0 ? QVariant() : QVariant(esonero));
  query.SetParamIfPresent(u"DVACRRIFDAL"_s, start.isValid() ? QVariant(start) : QVariant());
  query.SetParamIfPresent(u"DVACRRIFAL"_s, start.isValid() ? dateOrNull(end) : QVariant());
  query.Exec();
}

void TzunCalcola::SetVoceVariazione(TZqQuery &query, TZqClientDataSet &variation, double esonero, Currency amount,
                                    int item, TZqClientDataSet &items) {
  Q_UNUSED(variation);
  TZqField *perc = items.FindField(u"FVACRPERCESONERO"_s);
  if (!perc)
    perc = items.FindField(u"FVACRPERCESONEROIVS"_s);
  const QVariant percValue = esonero > 0.0 ? QVariant(esonero) : QVariant();
  if (LocateCodice(items, u"ICOMRID"_s, item)) {
    items.Edit();
  } else {
    TMevSql::Load(query, u"QRY_COMR"_s);
    query.SetParam(u"ICOMRID"_s, item);
    query.Exec();
    if (!query.Next())
      throw EMevCalcola(u"Voce del cedolino %1 non trovata."_s.arg(item));
    items.Append();
    items.FieldByName(u"IVACRUSERCODE"_s)->SetValue(query.Value(u"ICOMRUSERCODE"_s));
    items.FieldByName(u"ICOMRID"_s)->SetAsInteger(item);
    if (TZqField *f = items.FindField(u"LCOMRTRATTENUTA"_s))
      f->SetValue(query.Value(u"LCOMRTRATTENUTA"_s));
    items.FieldByName(u"LVACRASSOGGETTATO"_s)->SetValue(query.Value(u"LCOMRASSOGGETTATO"_s));
  }
  items.FieldByName(u"FVACRLORDO"_s)->SetAsCurrency(amount);
  items.FieldByName(u"FVACRLORDOINTERO"_s)->SetAsCurrency(amount);
  if (perc)
    perc->SetValue(percValue);
  items.Post();
}

void TzunCalcola::SetVoceBonus(TZqQuery &query, TZqClientDataSet &person, Currency amount, TZqClientDataSet &items) {
  SetVoceVariazione(query, person, -1.0, amount, GetVoceBonus(person), items);
}

bool TzunCalcola::InsertVoceVariazione(TZqQuery &query, TZqClientDataSet &variation, double esonero, Currency amount,
                                       int groupSelector, int item) {
  auto update = [&]() {
    TMevSql::Load(query, u"QRY_VACR_COMR_UPD"_s);
    query.SetParam(u"IVARMID"_s, intOf(variation, u"IVARMID"_s));
    query.SetParam(u"ICOMRID"_s, item);
    query.SetParamIfPresent(u"FVACRLORDO"_s, QVariant::fromValue(amount));
    query.SetParamIfPresent(u"FVACRLORDOINTERO"_s, QVariant::fromValue(amount));
    query.SetParamIfPresent(u"FVACRPERCESONEROIVS"_s, esonero > 0.0 ? QVariant(esonero) : QVariant());
    query.Exec();
    return query.RowsAffected();
  };
  if (update() > 0)
    return true;
  InsertVociCormGruppo(groupSelector, intOf(variation, u"IVARMID"_s), esonero, QDate(), QDate(), query,
                       intOf(variation, u"ICOSID"_s), intOf(variation, u"ICOTID"_s));
  return update() > 0;
}

namespace {

// The credit the item carries in the variation's month, as the office knows
// it: the income credit of DL 66/2014 ("Bonus Irpef") until it ended in June
// 2020, the trattamento integrativo of DL 3/2020 from the month it began.
QString nomeCreditoMese(TZqClientDataSet &variation) {
  TZunCalcolaAnno *rules = CalcolaAnnoCorrente;
  const bool trattamento =
      dynamic_cast<TZunCalcolaAnno2020 *>(rules) &&
      !(rules->HasGiorniDaLuglio() && intOpt(variation, u"IMESID"_s) < rules->GetMeseInizioTrattIntegrativo());
  return trattamento ? u"trattamento integrativo"_s : u"Bonus Irpef"_s;
}

} // namespace

void TzunCalcola::InsertVoceBonus(TZqQuery &query, TZqClientDataSet &variation, Currency amount) {
  const int item = GetVoceBonus(variation);
  // A compensation type without the item would lose the credit without a word.
  if (!InsertVoceVariazione(query, variation, -1.0, amount, 4, item) && !amount.isZero())
    throw EMevCalcola(u"Voce del cedolino %1 (%2) non prevista dal tipo di compenso %3."_s.arg(item)
                          .arg(nomeCreditoMese(variation))
                          .arg(intOf(variation, u"ICOTID"_s)));
}

int TzunCalcola::GetVoceBonus(TZqClientDataSet &row) {
  if (TZqField *tno = row.FindField(u"ITNOID"_s))
    return tno->AsInteger() == TNO_COCOCO ? COMR_BONUS_IRPEF_COLL : COMR_BONUS_IRPEF;
  TZqField *cos = row.FindField(u"ICOSID"_s);
  return cos && cos->AsInteger() == COS_COLLABORATORI ? COMR_BONUS_IRPEF_COLL : COMR_BONUS_IRPEF;
}

// ---- pay register

void TzunCalcola::InsertRegistrazione(TZqQuery &query, TZqClientDataSet &source, bool imported, int group, int partTime,
                                      bool multiProject, int projectId, int totalMinutes, TZqClientDataSet &person,
                                      TZqClientDataSet &regValues, TZqClientDataSet &variation) const {
  TMevUtil::EditIfBrowsing(&regValues);
  if (intOf(person, u"ICALID"_s) < 5) {
    TZqClientDataSet asti;
    OpenAstiCalc(asti, intOf(source, u"IACOMID"_s), intOf(source, u"IMESID"_s));
    if (!asti.IsEmpty()) {
      regValues.FieldByName(u"IREGSANZIANITA"_s)->SetValue(asti.FieldByName(u"IASTIANZIANITA"_s)->Value());
      regValues.FieldByName(u"IREGSORESERVIZIO"_s)->SetValue(asti.FieldByName(u"IASTIORESERVIZIO"_s)->Value());
    }
  }
  regValues.FieldByName(u"IREGSSUORE"_s)->SetValue(person.FieldByName(u"IACOMOREPREVISTE"_s)->Value());
  TZqField *dmaFrom = variation.FindField(u"DVARMDMADAL"_s);
  if (dmaFrom && !dmaFrom->IsNull() && variation.FindField(u"IVARMOREV1"_s) && intOf(variation, u"IVARMOREV1"_s) > 0)
    regValues.FieldByName(u"IREGSORESERVIZIO"_s)->SetAsInteger(intOf(variation, u"IVARMOREV1"_s));

  TMevSql::Load(query, u"QRY_REGS_INS"_s);
  query.SetParam(u"IREGSID"_s, zqNewTableId(u"TREGS_REGISTROSTIP"_s));
  query.SetParam(u"IDWGID"_s, TMevUtil::GetIstitutoId());
  for (const QString &n : {u"IACOMID"_s, u"IANFID"_s, u"IMESID"_s, u"ICOTID"_s})
    query.SetParam(n, source.FieldByName(n)->Value());
  for (const QString &n : {u"IQARID"_s, u"ICALID"_s, u"ITNOID"_s})
    query.SetParam(n, person.FieldByName(n)->Value());
  for (const QString &n : {u"IREGSANZIANITA"_s, u"IREGSORESERVIZIO"_s, u"IREGSSUORE"_s})
    query.SetParam(n, regValues.FieldByName(n)->Value());
  query.SetParam(u"IVPROID"_s, projectId > 0 ? QVariant(projectId) : QVariant());
  query.SetParam(u"LREGSMULTIPROGETTO"_s, multiProject ? 1 : 0);
  query.SetParam(u"ICNTID"_s, valOpt(variation, u"ICNTID"_s));
  QVariant common;
  GetValoreComune(variation, u"ISCNTID"_s, common, QVariant());
  query.SetParam(u"ISCNTID"_s, common);
  GetValoreComune(variation, u"IVARMRIRPID"_s, common, QVariant());
  query.SetParam(u"IREGSRIRPID"_s, common);
  regValues.FieldByName(u"IREGSRIRPID"_s)->SetValue(common);
  query.SetParam(u"LREGSPARTTIME"_s, partTime);
  for (const QString &n : {u"FREGSTOTALELORDO"_s, u"FREGSTOTRITPADIP"_s, u"FREGSTOTRITPAAMM"_s, u"FREGSTOTRITERA"_s,
                           u"FREGSTOTRITVARIE"_s, u"FREGSTOTALENETTO"_s, u"FREGSTOTACCONTI"_s})
    query.SetParam(n, QVariant::fromValue(regValues.FieldByName(n)->AsCurrency()));
  query.SetParam(u"IREGSTOTALEORE"_s, totalMinutes);
  query.SetParam(u"LREGSMODMANUALE"_s, 0);
  query.SetParam(u"LREGSCALCOLATA"_s, 1);
  query.SetParam(u"LREGSIMPORTATO"_s, imported ? 1 : 0);
  query.SetParam(u"LREGSLIQDAALTRI"_s, 0);
  query.SetParam(u"IREGSGRUPPO"_s, group);
  query.SetParam(u"IREGSRATEI13MA"_s, parametroScuola(u"IPACORATEI13MA"_s));
  query.SetParam(u"IREGSSUPPLMAT"_s, 0);
  query.SetParam(u"DREGSPAGAMENTO"_s, imported ? valOpt(regValues, u"DREGSPAGAMENTO"_s) : QVariant());
  for (const QString &n : {u"BREGSNOTE"_s, u"IREGSGIORNI"_s, u"IREGSGIORNITFR"_s, u"DREGSDAL"_s, u"DREGSAL"_s,
                           u"LREGSCHIUSURA"_s, u"FREGSBASEINPDAP18"_s, u"SREGSPATINAIL"_s, u"SREGSPOSINPS"_s})
    query.SetParam(n, valOpt(regValues, n));
  AssignPeriodoDMA(query, variation);
  query.Exec();
  if (!query.Next())
    throw EMevCalcola(u"Registrazione appena inserita non trovata."_s);
  regValues.FieldByName(u"IREGSID"_s)->SetValue(query.Value(u"IREGSID"_s));
  query.Release();
}

void TzunCalcola::AssignPeriodoDMA(TZqQuery &query, TZqClientDataSet &) const {
  query.SetParam(u"DREGSDMADAL"_s, QVariant());
  query.SetParam(u"DREGSDMAAL"_s, QVariant());
}

void TzunCalcola::GetIdRegistrazione(TZqQuery &query, TZqClientDataSet &source, TZqClientDataSet &regValues) {
  TMevSql::Load(query, u"QRY_REGS_GETID"_s);
  for (const QString &n : {u"IACOMID"_s, u"IANFID"_s, u"IMESID"_s, u"ICOTID"_s})
    query.SetParam(n, source.FieldByName(n)->Value());
  query.Exec();
  if (!query.Next())
    throw EMevCalcola(u"Registrazione appena inserita non trovata."_s);
  TMevUtil::EditIfBrowsing(&regValues);
  regValues.FieldByName(u"IREGSID"_s)->SetValue(query.Value(u"IREGSID"_s));
}

void TzunCalcola::DeleteRegistrazione(TZqQuery &query, TZqClientDataSet &source) {
  TMevSql::Load(query, u"QRY_REGS_DEL"_s);
  for (const QString &n : {u"IACOMID"_s, u"IANFID"_s, u"IMESID"_s, u"ICOTID"_s})
    query.SetParam(n, source.FieldByName(n)->Value());
  query.Exec();
}

void TzunCalcola::InsertRitenuteVarie(TZqClientDataSet &otherRows, TZqClientDataSet *variation, TZqQuery &query,
                                      TZqClientDataSet &registration) {
  TMevSql::Load(query, u"QRY_RERV_INS"_s);
  for (otherRows.First(); !otherRows.Eof(); otherRows.Next()) {
    for (const QString &n : {u"IACOMID"_s, u"IRITVID"_s, u"IREGSID"_s, u"IVARMID"_s, u"FRERVIMPONIBILE"_s,
                             u"FRERVALIQUOTA"_s, u"FRERVRITENUTA"_s})
      query.SetParam(n, valOpt(otherRows, n));
    TZqClientDataSet &owner = variation ? *variation : registration;
    if (variation)
      query.SetParam(u"IVARMID"_s, variation->FieldByName(u"IVARMID"_s)->Value());
    else
      query.SetParam(u"IREGSID"_s, registration.FieldByName(u"IREGSID"_s)->Value());
    query.SetParam(u"IMESID"_s, owner.FieldByName(u"IMESID"_s)->Value());
    query.SetParam(u"ICOTID"_s, owner.FieldByName(u"ICOTID"_s)->Value());
    query.Exec();
  }
}

void TzunCalcola::InsertDetrazioni(TZqClientDataSet &deductions, TZqClientDataSet *registration, TZqQuery &query) {
  TMevSql::Load(query, u"QRY_ADET"_s, u"INSERT"_s);
  assignFromRow(query, deductions);
  if (registration) {
    query.SetParamIfPresent(u"IVARMID"_s, QVariant());
    query.SetParamIfPresent(u"IREGSID"_s, registration->FieldByName(u"IREGSID"_s)->Value());
  }
  query.SetParam(u"AXGENID"_s, zqNewTableId(u"TADET_ANADETRAZ"_s));
  query.Exec();
}

void TzunCalcola::InsertConguaglio(TZqClientDataSet &adjustment, TZqClientDataSet *variation, TZqQuery &query,
                                   TZqClientDataSet *registration) {
  TMevSql::Load(query, u"QRY_CONG"_s, u"INSERT"_s);
  assignFromRow(query, adjustment);
  if (registration) {
    query.SetParamIfPresent(u"IREGSID"_s, registration->FieldByName(u"IREGSID"_s)->Value());
    query.SetParamIfPresent(u"IVARMID"_s, QVariant());
  } else if (variation) {
    query.SetParamIfPresent(u"IVARMID"_s, variation->FieldByName(u"IVARMID"_s)->Value());
    query.SetParamIfPresent(u"IREGSID"_s, QVariant());
  }
  query.SetParam(u"AXGENID"_s, zqNewTableId(u"TCONG_CONGUAGLIO"_s));
  query.Exec();
}

void TzunCalcola::OpenDetrazioniPersona(TZqClientDataSet &deductions, TZqClientDataSet &person) {
  TZqQuery q;
  TMevSql::Load(q, u"QRY_ADET"_s, u"SELECT"_s);
  q.SetParam(u"IACOMID"_s, intOf(person, u"IACOMID"_s));
  TMevSql::Open(q, deductions);
  if (deductions.IsEmpty()) {
    deductions.Append();
    deductions.FieldByName(u"IACOMID"_s)->SetAsInteger(intOf(person, u"IACOMID"_s));
  } else {
    deductions.Edit();
  }
}

bool TzunCalcola::GetValoreComune(TZqClientDataSet &ds, const QString &field, QVariant &value, const QVariant &def) {
  value = def;
  if (!ds.Active() || ds.IsEmpty())
    return false;
  TZqField *f = ds.FieldByName(field);
  if (f->IsNull())
    return false;
  const QVariant current = f->Value();
  const TZqBookmark here = ds.GetBookmark();
  bool same = true;
  for (ds.First(); !ds.Eof() && same; ds.Next())
    same = !f->IsNull() && f->Value() == current;
  ds.GotoBookmark(here);
  if (same)
    value = current;
  return same;
}
