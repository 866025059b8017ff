#include "zunUVapeBase.h"
#include "MevCExcept.h"
#include "MevUCalcoliSql.h"
#include "MevUCampi.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqQuery.h"
#include "mevCQueryText.h"
#include "mevUUtil.h"
#include "zunCCorsaCalcolo.h"
#include "zunUCalcoliFond.h"

using namespace Qt::StringLiterals;
using namespace campi;

namespace {

constexpr int TACO_CALC_SCIOPERO = 1;
constexpr int TACO_CALC_NESSUNA = 2;
constexpr int TAG_SCIOPERO = 14;
constexpr int SETTIMANE_INPS_MAX = 5;
constexpr int GIORNI_INPS_MAX = 26;

void edit(TZqClientDataSet &ds) {
  if (ds.State() != TZqDataSetState::Edit && ds.State() != TZqDataSetState::Insert)
    ds.Edit();
}

QVariant dataOrNull(TZqClientDataSet &ds, const QString &name) {
  const QDate d = dateOpt(ds, name);
  return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
}

QVariant intOrNull(int v) {
  return v < 1 ? QVariant(QMetaType(QMetaType::Int)) : QVariant(v);
}

} // namespace

std::unique_ptr<TZqClientDataSet> TzunVapeBase::CopiaRiga(TZqClientDataSet &source) {
  auto out = std::make_unique<TZqClientDataSet>();
  for (TZqFieldDef def : source.FieldDefs()) {
    def.required = false;
    def.calculated = false;
    out->AddFieldDef(def);
  }
  out->CreateDataSet();
  out->Append();
  for (int i = 0; i < source.FieldCount(); ++i)
    out->Fields(i)->SetValue(source.Fields(i)->Value());
  out->Post();
  out->MergeChangeLog();
  return out;
}

QList<TzunVapeBase::Colonna> TzunVapeBase::LoadTipiAssenza() {
  TZqQuery q;
  TMevSql::Load(q, u"QRY_VAPE_TACO"_s);
  q.Exec();
  QList<Colonna> out;
  while (q.Next())
    out.append(
        {q.Value(u"ITACOID"_s).toInt(), q.Value(u"ITACOTIPOCALCOLO"_s).toInt(), q.Value(u"STACOSIGLA"_s).toString()});
  return out;
}

QString TzunVapeBase::Suffisso(int column) {
  return QString::number(column).rightJustified(2, u'0');
}

QString TzunVapeBase::SelectColonne(const QList<Colonna> &columns) {
  // Every registration of a run opens its periods with the same absence
  // types: the last list's text serves again.
  thread_local QList<int> lastTypes;
  thread_local QString lastList;
  QList<int> types;
  types.reserve(columns.size());
  for (const Colonna &c : columns)
    types.append(c.tipo);
  if (types == lastTypes && !lastList.isNull())
    return lastList;
  QString list;
  for (int i = 0; i < columns.size(); ++i) {
    const QString nn = Suffisso(i + 1);
    list += u","_s + QString::number(columns[i].tipo) + u" AS ITACOID"_s + nn + u",CAST(NULL AS INTEGER) AS IVARDID"_s +
            nn + u",CAST(0 As  NUMERIC(11,2)) As IVARDGIORNIORE"_s + nn;
  }
  lastTypes = types;
  lastList = list.isNull() ? u""_s : list;
  return lastList;
}

QString TzunVapeBase::TestoPeriodi(const QList<Colonna> &columns, const Master &master) {
  const QString extra = u", QAR.SQARSDESC, TAG.STAGDESCRIZIONE, CAST(NULL AS DOUBLE PRECISION) AS ORARIO_EFF, "
                        "CAST(NULL AS DOUBLE PRECISION) AS COEFF_ORESERV, CAST(NULL AS DOUBLE PRECISION) AS "
                        "OREECCNC_EFF"_s +
                        SelectColonne(columns);
  const QString join = u" LEFT JOIN TQAR_QUALIFICHE QAR ON QAR.IQARID=VAPE.IQARID LEFT JOIN TTAG_TIPIASSENZA TAG ON "
                       "TAG.ITAGID=VAPE.ITAGID"_s +
                       master.join;
  return TMevSql::Text(u"QRY_VAPE"_s, u"SELECT"_s, {extra, join, master.condition});
}

void TzunVapeBase::OpenPeriodi(TZqClientDataSet &periods, const QList<Colonna> &columns, const Master &master) {
  periods.Close();
  TZqQuery q;
  q.SetSQL(TestoPeriodi(columns, master));
  q.SetParam(master.param, master.id);
  q.OpenInto(periods);
  for (int i = 0; i < periods.FieldCount(); ++i)
    periods.Fields(i)->Def().required = false;
  LoadValori(periods, columns.size(), master);
}

void TzunVapeBase::LoadValori(TZqClientDataSet &periods, int columnCount, const Master &master) {
  TZqClientDataSet values;
  TZqQuery v;
  TMevSql::Load(v, u"QRY_VAPE_VARD_VAL"_s, QString(), {master.valuesCondition});
  v.SetParam(master.param, master.id);
  v.OpenInto(values);
  for (periods.First(); !periods.Eof(); periods.Next())
    LoadRiduzioni(periods, values, columnCount);
  values.Close();
  periods.MergeChangeLog();
  periods.First();
}

QString TzunVapeBase::OreMinutiTesto(int minutes) {
  const int h = minutes / 60, m = minutes % 60;
  QString text = QString::asprintf("%.2d", h);
  if (m != 0)
    text += QString::asprintf(":%.2d", m);
  return text;
}

bool TzunVapeBase::LeggiOreMinuti(const QString &text, int &minutes) {
  const QStringList parts = text.trimmed().split(u':');
  if (parts.isEmpty() || parts.size() > 2)
    return false;
  bool okH = false, okM = true;
  const int h = parts[0].trimmed().toInt(&okH);
  const int m = parts.size() == 2 ? parts[1].trimmed().toInt(&okM) : 0;
  if (!okH || !okM || h < 0 || m < 0 || m > 59)
    return false;
  minutes = h * 60 + m;
  return true;
}

void TzunVapeBase::LoadRiduzioni(TZqClientDataSet &period, TZqClientDataSet &values, int columnCount) {
  TzunCalcolaFond::CalcOrarioEffettivo(period, false, false);
  const int vapeId = intOpt(period, u"IVAPEID"_s);
  edit(period);
  // Most periods have no absence at all: no column to look up.
  const bool anyValue = values.Active() && !values.IsEmpty();
  for (int i = 1; anyValue && i <= columnCount; ++i) {
    const QString nn = Suffisso(i);
    const int type = intOpt(period, u"ITACOID"_s + nn);
    if (values.Locate(u"ITACOID;IVAPEID"_s, QVariantList{type, vapeId})) {
      period.FieldByName(u"IVARDID"_s + nn)->SetValue(values.FieldByName(u"IVARDID"_s)->Value());
      period.FieldByName(u"IVARDGIORNIORE"_s + nn)->SetAsFloat(values.FieldByName(u"IVARDGIORNIORE"_s)->AsFloat());
    }
  }
  period.Post();
}

void TzunVapeBase::CalcGiorniAutomatici(TZqClientDataSet &period, int year, int month, const QDate &employmentStart) {
  const QDate from = dateOpt(period, u"DVAPEDAL"_s);
  const QDate to = dateOpt(period, u"DVAPEAL"_s);
  if (!from.isValid() || !to.isValid())
    return;
  int weeks = 0, days = 0;
  TzunCalcolaFond::ContaDomeniche(weeks, days, false, employmentStart, to, from);
  edit(period);
  period.FieldByName(u"IVAPEGIORNI"_s)->SetAsInteger(TzunCalcolaFond::IsMeseParziale(year, month, to, from));
  period.FieldByName(u"IVAPESETTINPS"_s)->SetAsInteger(weeks);
  period.FieldByName(u"IVAPEGIORNIINPS"_s)->SetAsInteger(days);
}

void TzunVapeBase::CheckPeriodo(TZqClientDataSet &period, const QList<Colonna> &columns, const QDate &from,
                                const QDate &to) {
  for (const auto &[field, caption] : {std::pair{u"IVAPEGIORNI"_s, u"Giorni"_s},
                                       {u"IVAPEORESERVIZIO"_s, u"Ore"_s},
                                       {u"IVAPEOREPREVISTE"_s, u"Den."_s}})
    if (intOpt(period, field) <= 0)
      throw EMevWarning(u"Valore non impostato: %1"_s.arg(caption));
  const QDate start = dateOpt(period, u"DVAPEDAL"_s);
  const QDate end = dateOpt(period, u"DVAPEAL"_s);
  if (!start.isValid() || !end.isValid())
    throw EMevWarning(u"Le date di inizio e fine periodo sono obbligatorie."_s);
  const int days = intOpt(period, u"IVAPEGIORNI"_s);
  // Every reducing absence covers the whole period, and they do not add up
  // beyond it: a partial absence is a period of its own.
  double reduced = 0;
  bool any = false;
  for (int i = 0; i < columns.size(); ++i) {
    if (columns[i].tipoCalcolo == TACO_CALC_NESSUNA)
      continue;
    TZqField *f = period.FindField(u"IVARDGIORNIORE"_s + Suffisso(i + 1));
    const double d = f ? f->AsFloat() : 0.0;
    if (d <= 0)
      continue;
    any = true;
    reduced += d;
    if (d != days)
      throw EMevWarning(u"I giorni ridotti devono coincidere col numero dei giorni. Suddividere in periodi diversi."_s);
  }
  if (any && reduced != days)
    throw EMevWarning(u"I giorni ridotti devono coincidere col numero dei giorni. Suddividere in periodi diversi."_s);
  if ((from.isValid() && start < from) || (to.isValid() && end > to))
    throw EMevWarning(u"Data non compresa nei parametri della variazione"_s);
  if (start > end)
    throw EMevWarning(u"Data inizio superiore a quella di fine."_s);
}

void TzunVapeBase::SetTipoAssenzaSciopero(TZqClientDataSet &period, const QList<Colonna> &columns) {
  int last = -1;
  for (int i = 0; i < columns.size(); ++i) {
    TZqField *f = period.FindField(u"IVARDGIORNIORE"_s + Suffisso(i + 1));
    if (f && f->AsFloat() > 0)
      last = i;
  }
  if (last < 0 || columns[last].tipoCalcolo != TACO_CALC_SCIOPERO)
    return;
  // Inside a post (the row already in edit) the caller's post keeps the kind.
  const bool own = period.State() == TZqDataSetState::Browse;
  edit(period);
  period.FieldByName(u"ITAGID"_s)->SetAsInteger(TAG_SCIOPERO);
  if (TZqField *desc = period.FindField(u"STAGDESCRIZIONE"_s)) {
    TZqQuery q;
    q.SetSQL(u"SELECT STAGDESCRIZIONE FROM TTAG_TIPIASSENZA WHERE ITAGID = :ITAGID"_s);
    q.SetParam(u"ITAGID"_s, TAG_SCIOPERO);
    desc->SetAsString(TMevSql::FirstValue(q).toString());
  }
  if (own)
    period.Post();
}

TzunVapeBase::Totali TzunVapeBase::SumGiorniINPS(TZqClientDataSet &periods) {
  // A copy of the rows: the caller's cursor (often in edit) is left alone.
  TZqClientDataSet copy;
  copy.CloneCursor(&periods);
  Totali t;
  for (copy.First(); !copy.Eof(); copy.Next()) {
    t.giorni += intOpt(copy, u"IVAPEGIORNI"_s);
    t.giorniInps += intOpt(copy, u"IVAPEGIORNIINPS"_s);
    t.settimaneInps += intOpt(copy, u"IVAPESETTINPS"_s);
  }
  return t;
}

void TzunVapeBase::CheckTotaliGiorni(const Totali &totals, int daysToLiquidate, bool exact) {
  if (exact && totals.giorni != daysToLiquidate)
    throw EMevWarning(u"Il totale dei giorni non è congruente con il numero di giorni da liquidare"_s);
  if (totals.giorniInps > daysToLiquidate)
    throw EMevWarning(u"Il totale dei giorni validi INPS non può superare %1"_s.arg(daysToLiquidate));
  if (totals.settimaneInps > SETTIMANE_INPS_MAX)
    throw EMevWarning(u"Il totale delle settimane valide INPS non può superare %1"_s.arg(SETTIMANE_INPS_MAX));
  if (totals.giorniInps > GIORNI_INPS_MAX)
    throw EMevWarning(u"Il totale dei giorni validi INPS non può superare %1"_s.arg(GIORNI_INPS_MAX));
}

void TzunVapeBase::SalvaPeriodo(TZqClientDataSet &period, int columnCount, const QString &masterField, int masterId) {
  TzunCorsaCalcolo::Passo tr;
  const bool insert = intOpt(period, u"IVAPEID"_s) <= 0;
  TZqQuery q;
  QueryTextCorrente()->LoadSql(q, u"QRY_VAPE"_s, 0, insert ? u"INSERT"_s : u"UPDATE"_s);
  if (insert) {
    edit(period);
    period.FieldByName(u"IVAPEID"_s)->SetAsLargeInt(TMevUtil::GenerateId(u"TVAPE_PERIODIVAR"_s));
    period.Post();
  }
  for (const QString &name : {u"IVARMID"_s, u"IREGSID"_s, u"ICVCID"_s})
    q.SetParam(name, name == masterField ? QVariant(masterId) : QVariant(QMetaType(QMetaType::Int)));
  for (const QString &name :
       {u"IVAPEID"_s, u"IQARID"_s, u"IVAPEGIORNI"_s, u"IVAPEORESERVIZIO"_s, u"IVAPEOREPREVISTE"_s, u"LVAPECATTEDRA"_s,
        u"IVAPEOREECCEDENTI"_s, u"IVAPEOREECCNC"_s, u"LVAPEPARTTIME"_s, u"IVAPESETTINPS"_s, u"IVAPEGIORNIINPS"_s})
    q.SetParam(name, intOpt(period, name));
  q.SetParam(u"DVAPEDAL"_s, dataOrNull(period, u"DVAPEDAL"_s));
  q.SetParam(u"DVAPEAL"_s, dataOrNull(period, u"DVAPEAL"_s));
  q.SetParam(u"ITAGID"_s, intOrNull(intOpt(period, u"ITAGID"_s)));
  q.Exec();
  const int vapeId = intOpt(period, u"IVAPEID"_s);
  for (int i = 1; i <= columnCount; ++i) {
    const QString nn = Suffisso(i);
    const int vardId = intOpt(period, u"IVARDID"_s + nn);
    const int amount = qRound(period.FieldByName(u"IVARDGIORNIORE"_s + nn)->AsFloat());
    TZqQuery r;
    if (vardId <= 0) {
      if (amount <= 0)
        continue;
      const qint64 id = TMevUtil::GenerateId(u"TVARD_RIDUZIONIVAR"_s);
      QueryTextCorrente()->LoadSql(r, u"QRY_VAPE"_s, 1, u"INSERT"_s);
      r.SetParam(u"IVARDID"_s, id);
      r.SetParam(u"IVAPEID"_s, vapeId);
      r.SetParam(u"ITACOID"_s, intOpt(period, u"ITACOID"_s + nn));
      r.SetParam(u"IVARDGIORNIORE"_s, amount);
      r.Exec();
      edit(period);
      period.FieldByName(u"IVARDID"_s + nn)->SetAsLargeInt(id);
      period.Post();
    } else {
      QueryTextCorrente()->LoadSql(r, u"QRY_VAPE"_s, 1, u"UPDATE"_s);
      r.SetParam(u"IVARDID"_s, vardId);
      r.SetParam(u"IVARDGIORNIORE"_s, amount);
      r.Exec();
    }
  }
  tr.Commit();
}
