#include "zunMVacrFond.h"
#include "MevCVoci.h"
#include "MevUCalcoliSql.h"
#include "MevUCampi.h"
#include "ZqDataSet.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqTransaction.h"
#include "ZunUUtil.h"
#include "zunCFamiglieCompenso.h"
#include "zunMFondCalcola.h"
#include "zunMVarFond.h"

#include <QHash>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

using campi::intOpt;

// A copy of the current row alone, for the engine, filtered to it: the engine
// takes a filtered item set for part of a payment and leaves the variation's
// IVS exemption to the caller, who computes it on all the items.
std::unique_ptr<TZqClientDataSet> copiaRiga(TZqClientDataSet &row) {
  auto copy = std::make_unique<TZqClientDataSet>();
  for (TZqFieldDef def : row.FieldDefs()) {
    def.required = false;
    def.readOnly = false;
    def.calculated = false;
    copy->AddFieldDef(def);
  }
  copy->CreateDataSet();
  copy->Append();
  for (int i = 0; i < row.FieldCount(); ++i)
    copy->Fields(i)->SetValue(row.Fields(i)->Value());
  copy->Post();
  copy->SetFilter(u"IVACRID=%1"_s.arg(intOpt(row, u"IVACRID"_s)));
  copy->SetFiltered(true);
  copy->First();
  return copy;
}

std::unique_ptr<TZqClientDataSet> righeRitenute(int varmId) {
  TZqQuery q;
  TMevSql::Load(q, u"QRY_VACR_FOND_VARR"_s);
  q.SetParam(u"IVARMID"_s, varmId);
  auto lines = std::make_unique<TZqClientDataSet>();
  TMevSql::Open(q, *lines);
  lines->First();
  return lines;
}

} // namespace

QList<TzunTipoRitenuta> TzunVacrFond::TipiRitenuta() {
  TZqQuery q;
  TMevSql::Load(q, u"QRY_VACR_FOND_RICE"_s);
  q.Exec();
  QList<TzunTipoRitenuta> types;
  while (q.Next())
    types.append({q.Value(u"IRICEID"_s).toInt(), q.Value(u"SRICESDESC"_s).toString().trimmed(),
                  q.Value(u"ITVCOIDDIP"_s).toInt() != 0, q.Value(u"ITVCOIDAMM"_s).toInt() != 0});
  return types;
}

QString TzunVacrFond::Colonna(const char *field, int index) {
  return QString::fromLatin1(field) + u"%1"_s.arg(index, 2, 10, QLatin1Char('0'));
}

QVector<TZqFieldDef> TzunVacrFond::Pivot(const QList<TzunTipoRitenuta> &types) {
  // The columns of the withholding types are made here, not in the statement:
  // eighty literal columns in the SELECT cost the engine four times the rows
  // themselves, on every opening.
  QVector<TZqFieldDef> defs;
  const auto def = [&defs](const QString &name, TZqFieldType type) {
    TZqFieldDef d;
    d.name = name;
    d.type = type;
    defs.append(d);
  };
  for (int i = 0; i < types.size(); ++i) {
    def(Colonna("IRICEID", i + 1), TZqFieldType::Integer);
    def(Colonna("IVARRID", i + 1), TZqFieldType::Integer);
    def(Colonna("IVACRID", i + 1), TZqFieldType::Integer);
    def(Colonna("FVARRIMPONIBILEDIP", i + 1), TZqFieldType::Currency);
    def(Colonna("FVARRIMPONIBILEAMM", i + 1), TZqFieldType::Currency);
  }
  return defs;
}

void TzunVacrFond::ApriRighe(TZqQueryCollection &rows, int varmId, const QList<TzunTipoRitenuta> &types) {
  rows.Close();
  TZunUtil::LoadCommandText(u"QRY_VACR_FOND"_s, rows, u"SELECT"_s);
  TZunUtil::FormatCollectionSql(rows, {QString()});
  const auto parametri = [&rows, varmId] {
    rows.SetParam(u"IVARMID"_s, varmId);
    rows.SetParam(u"COMR_GRUPPO_730"_s, COMR_GRUPPO_4);
    rows.SetParam(u"COMR_GRUPPO_BONUS66"_s, COMR_GRUPPO_5);
    rows.SetParam(u"COMR_GRUPPO_TCF"_s, COMR_GRUPPO_7);
  };
  // The statement's own columns, learnt at the first opening, then the
  // withholding types' columns after them.
  static QVector<TZqFieldDef> s_colonne;
  static QString s_sql;
  rows.ClearFieldDefs();
  if (s_colonne.isEmpty() || s_sql != rows.SQL()) {
    parametri();
    rows.Open();
    s_colonne = rows.FieldDefs();
    s_sql = rows.SQL();
    rows.Close();
    rows.ClearFieldDefs();
  }
  rows.AddFieldDefs(s_colonne + Pivot(types));
  parametri();
  rows.Open();
  for (int i = 0; i < rows.FieldCount(); ++i) {
    TZqFieldDef &def = rows.Fields(i)->Def();
    def.required = false;
    def.readOnly = false;
  }
  // The lines of every item, read once and matched by item and type.
  struct Valori {
    QVariant id;
    Currency dip, amm;
  };
  QHash<QPair<int, int>, Valori> where;
  {
    TZqQuery q;
    TMevSql::Load(q, u"QRY_VACR_FOND_VARR_PIVOT"_s);
    q.SetParam(u"IVARMID"_s, varmId);
    q.Exec();
    while (q.Next())
      where.insert({q.Value(0).toInt(), q.Value(1).toInt()},
                   {q.Value(2), Currency::fromVariant(q.Value(3)), Currency::fromVariant(q.Value(4))});
  }
  // The columns by position, looked up once.
  struct Colonne {
    TZqField *varr, *vacr, *dip, *amm;
  };
  QList<Colonne> cols;
  for (int i = 0; i < types.size(); ++i)
    cols.append({rows.FieldByName(Colonna("IVARRID", i + 1)), rows.FieldByName(Colonna("IVACRID", i + 1)),
                 rows.FieldByName(Colonna("FVARRIMPONIBILEDIP", i + 1)),
                 rows.FieldByName(Colonna("FVARRIMPONIBILEAMM", i + 1))});
  const bool log = rows.LogChanges();
  rows.SetLogChanges(false);
  QList<TZqField *> codici;
  for (int i = 0; i < types.size(); ++i)
    codici.append(rows.FieldByName(Colonna("IRICEID", i + 1)));
  // The row's own columns too, looked up once and not once per row.
  TZqField *fVacr = rows.FieldByName(u"IVACRID"_s);
  TZqField *fComr = rows.FieldByName(u"ICOMRID"_s);
  TZqField *fCos = rows.FieldByName(u"ICOSID"_s);
  TZqField *fDesc = rows.FieldByName(u"SCOMRSDESC"_s);
  TZqField *fFerie = rows.FieldByName(u"FVACRGIORNIFERIE"_s);
  TZqField *fRifDal = rows.FieldByName(u"DVACRRIFDAL"_s);
  for (rows.First(); !rows.Eof(); rows.Next()) {
    const int vacr = fVacr->AsInteger();
    rows.Edit();
    // A type without a line of the row keeps its amounts empty (shown as nothing, read as 0).
    for (int i = 0; i < types.size(); ++i) {
      codici[i]->SetAsInteger(types[i].id);
      auto it = where.constFind({vacr, types[i].id});
      if (it == where.constEnd())
        continue;
      cols[i].varr->SetValue(it->id);
      cols[i].vacr->SetAsInteger(vacr);
      cols[i].dip->SetAsCurrency(it->dip);
      cols[i].amm->SetAsCurrency(it->amm);
    }
    // The holiday days of the holiday item, the year of an arrears row.
    if (!fDesc->AsString().contains(QLatin1Char('('))) {
      if (fComr->AsInteger() == 10015)
        fDesc->SetAsString(fDesc->AsString() + u" (%1)"_s.arg(fFerie->AsFloat(), 0, 'f', 2));
      else if (fCos->AsInteger() == COS_IIS && !fRifDal->IsNull())
        fDesc->SetAsString(fDesc->AsString() + u" (%1)"_s.arg(fRifDal->AsDate().year() % 100, 2, 10, QLatin1Char('0')));
    }
    rows.Post();
  }
  rows.MergeChangeLog();
  rows.SetLogChanges(log);
  rows.First();
}

QString TzunVacrFond::ControllaDataVoci(const QDate &from, const QDate &to, const QDate &limit) {
  if (from.isValid() && to.isValid() && to < limit && to >= from && from.year() == to.year())
    return QString();
  return u"Il periodo di riferimento deve essere precedente a quello di liquidazione ed essere relativo ad un unico "
         u"anno."_s;
}

void TzunVacrFond::SbiancaImponibili(TZqClientDataSet &row, int columns) {
  for (int i = 1; i <= columns; ++i) {
    row.FieldByName(Colonna("FVARRIMPONIBILEDIP", i))->SetAsCurrency(Currency());
    row.FieldByName(Colonna("FVARRIMPONIBILEAMM", i))->SetAsCurrency(Currency());
  }
}

void TzunVacrFond::SalvaRiga(TZqClientDataSet &row, int previousItem, const QList<TzunTipoRitenuta> &types, bool lock,
                             TZqClientDataSet &person, TdmZunFondCalcola &fond) {
  TZqTransaction tr;
  tr.Start();
  const int id = intOpt(row, u"IVACRID"_s);
  const int varmId = intOpt(row, u"IVARMID"_s);
  TZqQuery q;
  TZunUtil::LoadSql(u"QRY_VACR_FOND"_s, q, 0, u"UPDATE"_s);
  q.SetParam(u"IVACRID"_s, id);
  q.SetParam(u"FVACRLORDO"_s, row.FieldByName(u"FVACRLORDO"_s)->AsCurrency());
  q.SetParam(u"FVACRLORDOINTERO"_s, row.FieldByName(u"FVACRLORDOINTERO"_s)->AsCurrency());
  q.SetParam(u"FVACRGIORNIFERIE"_s, row.FieldByName(u"FVACRGIORNIFERIE"_s)->AsFloat());
  q.SetParam(u"FVACRPERCESONEROIVS"_s, row.FieldByName(u"FVACRPERCESONEROIVS"_s)->AsFloat());
  q.Exec();
  if (!lock) {
    const bool hasLines = !types.isEmpty() && intOpt(row, Colonna("IVARRID", 1)) > 0;
    if (!hasLines) {
      auto one = copiaRiga(row);
      auto variation = TzunVarFond::LeggiVariazione(varmId);
      fond.CloseDataSets();
      fond.RicalcolaVariazione(*one, person, false, *variation);
    }
    bool fixed = false;
    for (int i = 1; i <= types.size(); ++i)
      fixed = fixed || row.FieldByName(Colonna("FVARRIMPONIBILEDIP", i))->AsCurrency() != Currency() ||
              row.FieldByName(Colonna("FVARRIMPONIBILEAMM", i))->AsCurrency() != Currency();
    if (hasLines) {
      TZunUtil::LoadSql(u"QRY_VACR_FOND"_s, q, 1, u"UPDATE"_s);
      for (int i = 1; i <= types.size(); ++i) {
        q.SetParam(u"IVACRID"_s, id);
        q.SetParam(u"IRICEID"_s, intOpt(row, Colonna("IRICEID", i)));
        q.SetParam(u"FVARRIMPONIBILEDIP"_s, row.FieldByName(Colonna("FVARRIMPONIBILEDIP", i))->AsCurrency());
        q.SetParam(u"FVARRIMPONIBILEAMM"_s, row.FieldByName(Colonna("FVARRIMPONIBILEAMM", i))->AsCurrency());
        q.SetParam(u"LVARRIMPFISSATI"_s, fixed ? 1 : 0);
        q.Exec();
      }
    }
    // The IVS exemption items keep their lines as they are.
    if (previousItem != COMR_ESONERO_IVS_STIP && previousItem != COMR_ESONERO_IVS_13 &&
        previousItem != COMR_ESONERO_IVS_MADRI) {
      auto lines = righeRitenute(varmId);
      auto one = copiaRiga(row);
      fond.CloseDataSets();
      fond.CalcVociVariazione(*lines, *one, varmId, person);
      // The exemption is the whole month's: its base is every item's lines.
      fond.CloseDataSets();
      fond.CalcEsoneroVariazione(varmId, person);
      TzunVarFond::AzzeraRitenute(varmId, fond);
    }
  }
  tr.Commit();
}
