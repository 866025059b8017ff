#include "zunMFondCalcola.h"
#include "MevCExcept.h"
#include "MevCRitenute.h"
#include "MevCTipiNomina.h"
#include "MevCVoci.h"
#include "MevUCalcoli.h"
#include "MevUCalcoliSql.h"
#include "MevUCampi.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "mevUUtil.h"
#include "zunCContesto.h"
#include "zunCCorsaCalcolo.h"
#include "zunCFamiglieCompenso.h"
#include "zunMFpcCalcola.h"
#include "zunUCalcoliFond.h"

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace campi;

TdmZunFondCalcola *dmZunFondCalcola = nullptr;

namespace {

// Items whose lines are computed even when their gross is 0: the salary, the
// IIS, the items that refer to them and those that the year's rules fill later.
constexpr int kVociSempre[] = {10001, 10002, 10004, 10016, 10018, 10021, 10025, 10034, 10049,
                               10053, 10055, 10056, 10070, 10071, 10074, 10075, 10077};

bool sempreCalcolata(int item) {
  for (int v : kVociSempre)
    if (v == item)
      return true;
  return false;
}

TZqQueryCollection *collezione(QObject *owner, const QString &name) {
  auto *c = new TZqQueryCollection(owner);
  c->setObjectName(name);
  return c;
}

// Appends the rows of `source` to `target`, giving the target the source's
// columns when it is not open yet.
void accoda(TZqClientDataSet &source, TZqClientDataSet &target) {
  if (!target.Active()) {
    target.ClearFieldDefs();
    for (TZqFieldDef def : source.FieldDefs()) {
      def.required = false;
      target.AddFieldDef(def);
    }
    target.CreateDataSet();
  }
  for (source.First(); !source.Eof(); source.Next()) {
    target.Append();
    for (int i = 0; i < source.FieldCount(); ++i) {
      TZqField *from = source.Fields(i);
      if (TZqField *to = target.FindField(from->Def().name))
        to->SetValue(from->Value());
    }
    target.Post();
  }
}

// Loads into `target` the rows of `source` as they stand, as reading the same
// rows would load them: the source's fields, no change log, each row as read.
void copiaRighe(TZqClientDataSet &source, TZqClientDataSet &target) {
  const QVector<TZqFieldDef> defs = source.FieldDefs();
  QVector<TZqField *> from;
  for (const TZqFieldDef &def : defs)
    from << source.FieldByName(def.name);
  target.Close();
  target.ClearFieldDefs();
  target.AddFieldDefs(defs);
  const int n = int(defs.size());
  target.BeginBulkLoad();
  QVector<QVariant> row(n);
  for (source.First(); !source.Eof(); source.Next()) {
    for (int i = 0; i < n; ++i)
      row[i] = from[i]->Value();
    target.BulkAppend(row.constData(), n);
  }
  target.EndBulkLoad();
}

// Removes the filter of the per-item lines whatever happens in between.
struct Filtro {
  TZqClientDataSet &ds;
  ~Filtro() {
    ds.SetFiltered(false);
    ds.SetFilter(QString());
  }
};

} // namespace

TdmZunFondCalcola::TdmZunFondCalcola(QObject *owner) : TdmZunFondCalcola(owner, true) {}

TdmZunFondCalcola::TdmZunFondCalcola(QObject *owner, bool global) : TdmZunCalcola(owner) {
  cdsVarm = collezione(this, u"cdsVarm"_s);
  cdsVarrTutte = new TZqClientDataSet(this);
  cdsVarrTutte->setObjectName(u"cdsVarrTutte"_s);
  xqcVacrVarr = collezione(this, u"xqcVacrVarr"_s);
  xqcVarr = collezione(this, u"xqcVarr"_s);
  xqcAcom = collezione(this, u"xqcAcom"_s);
  xqcRica = collezione(this, u"xqcRica"_s);
  xqcCogr = collezione(this, u"xqcCogr"_s);
  xqcRiva = collezione(this, u"xqcRiva"_s);
  xqcVarrChiusura = collezione(this, u"xqcVarrChiusura"_s);
  xqcRerv = collezione(this, u"xqcRerv"_s);
  xqcADet = collezione(this, u"xqcADet"_s);
  xqcVain = collezione(this, u"xqcVain"_s);
  qquAsti = collezione(this, u"qquAsti"_s);
  cdsVacr = collezione(this, u"cdsVacr"_s);
  xqcVape = collezione(this, u"xqcVape"_s);
  xqcVard = collezione(this, u"xqcVard"_s);
  xqcTaco = collezione(this, u"xqcTaco"_s);
  xqcTacoRice = collezione(this, u"xqcTacoRice"_s);
  xqcCCNLInt = collezione(this, u"xqcCCNLInt"_s);
  xqcUnaTantum = collezione(this, u"xqcUnaTantum"_s);
  auto cds = [this](const QString &name) {
    auto *ds = new TZqClientDataSet(this);
    ds->setObjectName(name);
    return ds;
  };
  cdsCedRegs = cds(u"cdsCedRegs"_s);
  cdsCedVarrPerc = cds(u"cdsCedVarrPerc"_s);
  cdsVapeChiusura = cds(u"cdsVapeChiusura"_s);
  cdsVardChiusura = cds(u"cdsVardChiusura"_s);
  cdsPeriodiChiusura = cds(u"cdsPeriodiChiusura"_s);
  cdsRiceChiusura = cds(u"cdsRiceChiusura"_s);
  cdsRateiTredicesima = cds(u"cdsRateiTredicesima"_s);
  cdsRiceRatei = cds(u"cdsRiceRatei"_s);
  if (!global)
    return;
  setObjectName(QStringLiteral("dmZunFondCalcola"));
  if (!dmZunFondCalcola)
    dmZunFondCalcola = this;
}

TdmZunFondCalcola::~TdmZunFondCalcola() {
  if (dmZunFondCalcola == this)
    dmZunFondCalcola = nullptr;
}

QString TdmZunFondCalcola::GetFiltroTipiNomina() {
  return QStringLiteral(" AND NOT REGS.ITNOID IN (%1)").arg(TMevCalcola::GetTipiNominaNonDipendenti());
}

Currency TdmZunFondCalcola::GetImportoVoce(TZqClientDataSet &, TZqClientDataSet &) {
  return Currency();
}

void TdmZunFondCalcola::CalcRitenuteVarie(TZqClientDataSet &items, TZqClientDataSet *itemLines, Currency &base,
                                          TZqClientDataSet &withholding) {
  TZqQuery &q = Istruzione(u"QRY_RIVA_CALC"_s);
  q.SetParam(u"IRITVID"_s, withholding.FieldByName(u"IRITVID"_s)->Value());
  xqcRiva->Close();
  q.OpenInto(*xqcRiva);
  const bool union_ = intOpt(withholding, u"LRITVSINDACALE"_s) == 1;
  for (xqcRiva->First(); !xqcRiva->Eof(); xqcRiva->Next()) {
    const int item = intOf(*xqcRiva, u"ICOMRID"_s);
    if (!TMevCalcola::LocateCodice(items, u"ICOMRID"_s, item))
      continue;
    const Currency gross = curOpt(items, u"FVACRLORDO"_s);
    if (gross <= Currency())
      continue;
    base += gross;
    if (!union_ || !itemLines || !itemLines->Active())
      continue;
    // Union dues are due on the pay net of the employee's own withholdings.
    for (itemLines->First(); !itemLines->Eof(); itemLines->Next())
      if (intOpt(*itemLines, u"ICOMRID"_s) == item)
        base -= curOpt(*itemLines, u"FVARRRITDIP"_s);
  }
  xqcRiva->Close();
}

int TdmZunFondCalcola::GetPagheScaglioni(TZqClientDataSet &) {
  // DPR 600/1973 art. 23 c. 2 lett. a) scales the yearly brackets to the pay
  // period, an employee's month, and lett. b) taxes the 13th month the same
  // way: a twelfth of the year, whatever the payments the record counts to
  // project the year's income (13 with the 13th month, 9 for a temporary
  // substitute).
  return NUM_PAGHE_DEFAULT;
}

double TdmZunFondCalcola::GetGiorniUtiliPeriodo(TZqClientDataSet &period) {
  const int days = intOpt(period, u"IVAPEGIORNI"_s);
  const int planned = intOpt(period, u"IVAPEOREPREVISTE"_s);
  if (planned > 0 && TMevCalcola::IsOrarioParziale(period, u"VAPE"_s, planned))
    return double(days) * intOpt(period, u"IVAPEORESERVIZIO"_s) / 60.0 / planned;
  return days;
}

bool TdmZunFondCalcola::CalcPeriodiPartTime(TZqClientDataSet &line, TZqClientDataSet &variation) {
  return TzunCalcolaFond::IsRitenutaApplicabile(nullptr, line, intOpt(variation, u"LVARMPARTTIME"_s) == 1, nullptr);
}

void TdmZunFondCalcola::CloseDataSets() {
  for (TZqClientDataSet *ds : {static_cast<TZqClientDataSet *>(cdsVarm),
                               cdsVarrTutte,
                               static_cast<TZqClientDataSet *>(xqcVacrVarr),
                               static_cast<TZqClientDataSet *>(xqcVarr),
                               static_cast<TZqClientDataSet *>(xqcAcom),
                               static_cast<TZqClientDataSet *>(xqcRica),
                               static_cast<TZqClientDataSet *>(xqcCogr),
                               static_cast<TZqClientDataSet *>(xqcRiva),
                               static_cast<TZqClientDataSet *>(xqcVarrChiusura),
                               static_cast<TZqClientDataSet *>(xqcRerv),
                               static_cast<TZqClientDataSet *>(xqcADet),
                               static_cast<TZqClientDataSet *>(xqcVain),
                               static_cast<TZqClientDataSet *>(qquAsti),
                               static_cast<TZqClientDataSet *>(cdsVacr),
                               static_cast<TZqClientDataSet *>(xqcVape),
                               static_cast<TZqClientDataSet *>(xqcVard),
                               static_cast<TZqClientDataSet *>(xqcTaco),
                               static_cast<TZqClientDataSet *>(xqcTacoRice),
                               static_cast<TZqClientDataSet *>(xqcCCNLInt),
                               static_cast<TZqClientDataSet *>(xqcUnaTantum),
                               static_cast<TZqClientDataSet *>(xqcCong),
                               static_cast<TZqClientDataSet *>(xqcAdetCong),
                               cdsCedRegs,
                               cdsCedVarrPerc,
                               cdsVapeChiusura,
                               cdsVardChiusura,
                               cdsPeriodiChiusura,
                               cdsRiceChiusura,
                               cdsRateiTredicesima,
                               cdsRiceRatei})
    ds->Close();
}

void TdmZunFondCalcola::OpenAliquote(TZqClientDataSet &person) {
  TZqQuery &q = Istruzione(u"QRY_RICA_CALC"_s);
  q.SetParam(u"ITNOID"_s, person.FieldByName(u"ITNOID"_s)->Value());
  q.SetParam(u"IANFID"_s, zunAnfIdCorrente());
  xqcRica->Close();
  TzunCorsaCalcolo::Apri(q, *xqcRica);
  ResetRequired(*xqcRica);
}

void TdmZunFondCalcola::OpenGriglia(int cotId, TZqClientDataSet &person, int item) {
  TZqQuery &q = item > 0 ? Istruzione(u"QRY_COGR_CALC"_s, QString(), {}, u" AND COGR.ICOMRID=:ICOMRID"_s)
                         : Istruzione(u"QRY_COGR_CALC"_s);
  q.SetParam(u"ICOTID"_s, cotId);
  q.SetParam(u"IANFID"_s, zunAnfIdCorrente());
  q.SetParam(u"ITNOID"_s, person.FieldByName(u"ITNOID"_s)->Value());
  if (item > 0)
    q.SetParam(u"ICOMRID"_s, item);
  xqcCogr->Close();
  TzunCorsaCalcolo::Apri(q, *xqcCogr);
}

void TdmZunFondCalcola::CalcRitenuteVoce(TZqClientDataSet &itemLines, TZqClientDataSet &items,
                                         TZqClientDataSet &variation, int cotId, bool partTime, int irpefKind,
                                         TZqClientDataSet &person) {
  OpenGriglia(cotId, person, intOf(items, u"ICOMRID"_s));
  CalcRitenuteVoceDa(itemLines, items, variation, *xqcCogr, *xqcRica, partTime, irpefKind, person);
  xqcCogr->Close();
}

// Item rows read with the catalogue's flag say themselves whether they are a deduction; rows read
// without it (a variation's stored rows as they are) are looked up in the catalogue.
bool TdmZunFondCalcola::trattenuta(TZqClientDataSet &items) {
  if (TZqField *f = items.FindField(u"LCOMRTRATTENUTA"_s); f && !f->IsNull())
    return TzunCalcolaFond::IsVoceTrattenuta(items);
  TZqQuery &q = Istruzione(u"QRY_COMR"_s);
  q.SetParam(u"ICOMRID"_s, intOf(items, u"ICOMRID"_s));
  q.Exec();
  const bool deduction = q.Next() && q.Value(u"LCOMRTRATTENUTA"_s).toInt() == 1;
  q.Raw().finish();
  return deduction;
}

void TdmZunFondCalcola::CalcRitenuteVoceDa(TZqClientDataSet &itemLines, TZqClientDataSet &items,
                                           TZqClientDataSet &variation, TZqClientDataSet &grid, TZqClientDataSet &rates,
                                           bool partTime, int irpefKind, TZqClientDataSet &person) {
  const TzunCalcolaFond &lib = TzunCalcolaFond::Classe();
  // A deduction (the strike) takes back pay the bases held: its share comes off each base the grid
  // gives it one of.
  const Currency gross = curOpt(items, u"FVACRLORDO"_s);
  const Currency base = trattenuta(items) ? -gross : gross;
  TzunCalcolaFond::SetImponibiliDaGriglia(itemLines, grid, &items, &person, partTime, base, &variation);
  lib.SetAliquote(itemLines, rates, variation, person);
  lib.CalcImponibileIrpef(itemLines, irpefKind, Currency(), RICE_COD_IRPEF, base);
}

void TdmZunFondCalcola::controllaPosizione(TZqClientDataSet &person) {
  if (intOpt(person, u"ITNOID"_s) == TNO_NON_ABILITATO_STIPENDIO)
    throw EMevCalcola(u"Posizione giuridica non abilitata per lo stipendio."_s);
}

void TdmZunFondCalcola::CalcRitenuteVoci(TZqClientDataSet &variation, TZqClientDataSet &items, bool allItems,
                                         TZqClientDataSet &person) {
  controllaPosizione(person);
  OpenAliquote(person);
  cdsVarrTutte->Close();
  const int cotId = intOf(variation, u"ICOTID"_s);
  const bool partTime = intOpt(variation, u"LVARMPARTTIME"_s) == 1;
  const int irpefKind = intOpt(variation, u"IVARMRIRPID"_s);
  bool computed = false;
  for (items.First(); !items.Eof(); items.Next()) {
    const int item = intOf(items, u"ICOMRID"_s);
    if (!allItems && curOpt(items, u"FVACRLORDO"_s).isZero() && !sempreCalcolata(item))
      continue;
    // The template lines alone (no stored item has id -1): the withholding
    // codes and the item's group, read once by a payslip run.
    TZqQuery &q = Istruzione(u"QRY_VACR_VARR_FOND"_s);
    q.SetParam(u"IVACRID"_s, -1);
    q.SetParam(u"ICOMRID"_s, item);
    xqcVacrVarr->Close();
    TzunCorsaCalcolo::Apri(q, *xqcVacrVarr);
    ResetRequired(*xqcVacrVarr);
    for (xqcVacrVarr->First(); !xqcVacrVarr->Eof(); xqcVacrVarr->Next()) {
      xqcVacrVarr->Edit();
      xqcVacrVarr->FieldByName(u"IVACRID"_s)->SetValue(items.FieldByName(u"IVACRID"_s)->Value());
      xqcVacrVarr->Post();
    }
    const TZqBookmark here = items.GetBookmark();
    CalcRitenuteVoce(*xqcVacrVarr, items, variation, cotId, partTime, irpefKind, person);
    items.GotoBookmark(here);
    xqcVacrVarr->MergeChangeLog();
    accoda(*xqcVacrVarr, *cdsVarrTutte);
    computed = true;
  }
  xqcVacrVarr->Close();
  // A stored variation's items are stored rows: the exemption is written to
  // them, or the payslip run, which reads them again, would register none.
  if (computed && !allItems)
    Anno().ApplyEsoneroIVS(items, *cdsVarrTutte, person, variation, intOpt(variation, u"IVARMID"_s) > 0);
}

void TdmZunFondCalcola::apriVariazione(int varmId) {
  TZqQuery &q = Istruzione(u"QRY_VARM"_s, u"SELECT"_s);
  q.SetParam(u"IVARMID"_s, varmId);
  cdsVarm->Close();
  q.OpenInto(*cdsVarm);
  ResetRequired(*cdsVarm);
  if (cdsVarm->IsEmpty())
    throw EMevCalcola(u"Variazione %1 non trovata."_s.arg(varmId));
}

void TdmZunFondCalcola::CalcVociVariazione(TZqClientDataSet &itemLines, TZqClientDataSet &items, int varmId,
                                           TZqClientDataSet &person) {
  controllaPosizione(person);
  TzunCorsaCalcolo::Passo tr;
  apriVariazione(varmId);
  OpenAliquote(person);
  const int cotId = intOf(*cdsVarm, u"ICOTID"_s);
  const bool partTime = intOpt(*cdsVarm, u"LVARMPARTTIME"_s) == 1;
  const int irpefKind = intOpt(*cdsVarm, u"IVARMRIRPID"_s);
  bool any = false;
  {
    Filtro filtro{itemLines};
    for (items.First(); !items.Eof(); items.Next()) {
      TzunCalcola::FilterVoce(itemLines, intOf(items, u"ICOMRID"_s));
      const TZqBookmark here = items.GetBookmark();
      CalcRitenuteVoce(itemLines, items, *cdsVarm, cotId, partTime, irpefKind, person);
      items.GotoBookmark(here);
      any = true;
    }
  }
  if (any)
    Anno().ApplyEsoneroIVS(items, itemLines, person, *cdsVarm, true);
  UpdateRitenute(itemLines);
  tr.Commit();
}

void TdmZunFondCalcola::CalcEsoneroVariazione(int varmId, TZqClientDataSet &person) {
  TzunCorsaCalcolo::Passo tr;
  apriVariazione(varmId);
  TZqClientDataSet items;
  TZqQuery &qItems = Istruzione(u"QRY_VACR"_s, u"SELECT"_s);
  qItems.SetParam(u"IVARMID"_s, varmId);
  qItems.OpenInto(items);
  ResetRequired(items);
  TZqClientDataSet lines;
  TZqQuery &qLines = Istruzione(u"QRY_VACR_FOND_VARR"_s);
  qLines.SetParam(u"IVARMID"_s, varmId);
  qLines.OpenInto(lines);
  ResetRequired(lines);
  Anno().ApplyEsoneroIVS(items, lines, person, *cdsVarm, true);
  tr.Commit();
}

void TdmZunFondCalcola::RicalcolaVariazione(TZqClientDataSet &items, TZqClientDataSet &person, bool allItems,
                                            TZqClientDataSet &variation) {
  controllaPosizione(person);
  TzunCorsaCalcolo::Passo tr;
  if (&variation != cdsVarm)
    CloseDataSets();
  CalcRitenuteVoci(variation, items, allItems, person);
  if (cdsVarrTutte->Active()) {
    // Each line belongs to the variation as well as to its item.
    const QVariant varmId = variation.FieldByName(u"IVARMID"_s)->Value();
    for (cdsVarrTutte->First(); !cdsVarrTutte->Eof(); cdsVarrTutte->Next()) {
      cdsVarrTutte->Edit();
      cdsVarrTutte->FieldByName(u"IVARMID"_s)->SetValue(varmId);
      cdsVarrTutte->Post();
    }
    InsertRitenuteVariazione(*cdsVarrTutte, &variation, nullptr);
  }
  tr.Commit();
  CloseDataSets();
}

void TdmZunFondCalcola::RicalcolaVariazioneById(TZqClientDataSet &items, TZqClientDataSet &person, int varmId) {
  controllaPosizione(person);
  CloseDataSets();
  apriVariazione(varmId);
  RicalcolaVariazione(items, person, false, *cdsVarm);
}

void TdmZunFondCalcola::UpdateCongVariazione(int varmId, int kind) {
  TzunCorsaCalcolo::Passo tr;
  TZqQuery &q = Istruzione(u"QRY_VARM_CONG_UPD"_s);
  q.SetParam(u"IVARMID"_s, varmId);
  q.SetParam(u"IVARMRIRPID"_s, kind);
  q.Exec();
  Scritto(u"QRY_VARM_CONG_UPD"_s);
  tr.Commit();
}

void TdmZunFondCalcola::DeleteRitenuteVariazione(int varmId) {
  TzunCorsaCalcolo::Passo tr;
  TZqQuery &lines = Istruzione(u"QRY_VARM_VARR_DEL"_s);
  lines.SetParam(u"IVARMID"_s, varmId);
  lines.Exec();
  Scritto(u"QRY_VARM_VARR_DEL"_s);
  for (int item : {COMR_BONUS_IRPEF, COMR_TAGLIO_CUNEO}) {
    TZqQuery &q = Istruzione(u"QRY_VACR_FOND_COMR_DEL"_s);
    q.SetParam(u"IVARMID"_s, varmId);
    q.SetParam(u"ICOMRID"_s, item);
    q.Exec();
  }
  Scritto(u"QRY_VACR_FOND_COMR_DEL"_s);
  TZqQuery &cong = Istruzione(u"QRY_VARM_CONG_DEL"_s);
  cong.SetParam(u"IVARMID"_s, varmId);
  cong.Exec();
  const bool hadAdjustment = cong.RowsAffected() > 0;
  Scritto(u"QRY_VARM_CONG_DEL"_s);
  if (hadAdjustment)
    UpdateCongVariazione(varmId, 1);
  tr.Commit();
}

void TdmZunFondCalcola::OpenPeriodiVariazione(TZqClientDataSet &variation, TZqQueryCollection &lines) {
  TzunCalcolaFond::OpenRitenuteVariazione(lines, intOf(variation, u"IVARMID"_s));
  ResetRequired(lines);
}

// ---- withholdings of a variation

// The compensation family of the variation: its own, or its type's.
int TdmZunFondCalcola::famiglia(TZqClientDataSet &variation) {
  if (const int cos = intOpt(variation, u"ICOSID"_s); cos > 0)
    return cos;
  TZqQuery &q = Istruzione(u"QRY_COT_COS"_s);
  q.SetParam(u"ICOTID"_s, variation.FieldByName(u"ICOTID"_s)->Value());
  q.Exec();
  const int cos = q.Next() ? q.Value(u"ICOSID"_s).toInt() : 0;
  q.Raw().finish();
  return cos;
}

void TdmZunFondCalcola::riduciScioperi(TZqClientDataSet &lines, TZqClientDataSet &variation, TZqClientDataSet &items) {
  if (!TMevCalcola::LocateCodice(items, u"ICOMRID"_s, COMR_SCIOPERO_ORE) || curOpt(items, u"FVACRLORDO"_s).isZero())
    return;
  const Currency hours = curOpt(items, u"FVACRLORDO"_s);
  TZqClientDataSet reductions;
  Istruzione(u"QRY_TACORICE_CALC"_s).OpenInto(reductions);
  if (TMevCalcola::LocateCodice(lines, u"IRICEID"_s, RICE_COD_IRAP))
    TzunCalcolaFond::RiduciImponibileSciopero(lines, hours, reductions);
  TZqClientDataSet sums;
  TzunCalcolaFond::OpenScioperiSum(sums, u"VAPE.LVAPEPARTTIME"_s, u"IVARMID"_s, intOf(variation, u"IVARMID"_s));
  for (sums.First(); !sums.Eof(); sums.Next()) {
    const int code = intOpt(sums, u"LVAPEPARTTIME"_s) == 1 ? RICE_COD_INPS_PT : RICE_COD_INPS_OI;
    if (TMevCalcola::LocateCodice(lines, u"IRICEID"_s, code))
      TzunCalcolaFond::RiduciImponibileSciopero(lines, curOpt(sums, u"SCIOPERO"_s), reductions);
  }
}

void TdmZunFondCalcola::righeDaVoci(TZqClientDataSet &variation, TZqClientDataSet &person, TZqClientDataSet &itemLines,
                                    TZqClientDataSet &items) {
  const TzunCalcolaFond &lib = TzunCalcolaFond::Classe();
  const bool basic = famiglia(variation) != COS_IIS;
  const int irpefKind = intOpt(variation, u"IVARMRIRPID"_s);
  Currency negative = TzunCalcolaFond::CalcImponibileNegativo(items, itemLines);
  QList<int> maxRateItems;
  bool copy = false;
  if (basic) {
    const Currency maxRate = TzunCalcolaFond::SumImponibileVoci(items, itemLines, &maxRateItems, RICE_COD_IRPEF_AM);
    if (!maxRateItems.isEmpty()) {
      TzunCalcolaFond::AddImponibiliChiusura(items, itemLines, 1, maxRateItems, *xqcVarrChiusura);
      TzunCalcolaFond::ArrotondaImponibili(*xqcVarrChiusura);
      negative = lib.CalcImponibileIrpef(*xqcVarrChiusura, irpefKind, negative, RICE_COD_IRPEF_AM, maxRate);
      copy = true;
    }
  }
  const int irpefCode = basic ? RICE_COD_IRPEF : RICE_COD_IRPEF_TS;
  Currency taxable = TzunCalcolaFond::SumImponibileVoci(items, itemLines, nullptr, irpefCode);
  TzunCalcolaFond::SottraiScioperi(items, taxable);
  TzunCalcolaFond::AddImponibiliChiusura(items, itemLines, maxRateItems.isEmpty() ? 0 : 2, maxRateItems, *xqcVarr);
  if (basic)
    riduciScioperi(*xqcVarr, variation, items);
  TzunCalcolaFond::ArrotondaImponibili(*xqcVarr);
  lib.CalcImponibileIrpef(*xqcVarr, irpefKind, negative, irpefCode, taxable);
  // The pension fund's one-off registration fee, on the first payment that owes it.
  if (basic)
    if (TdmZunFpcCalcola *fpc = dmZunFpcCalcola())
      fpc->ApplyQuotaIscrizione(&person, &variation, *xqcVarr);
  if (copy) {
    for (xqcVarrChiusura->First(); !xqcVarrChiusura->Eof(); xqcVarrChiusura->Next()) {
      if (!TMevCalcola::LocateCodice(*xqcVarr, u"IRICEID"_s, intOf(*xqcVarrChiusura, u"IRICEID"_s)))
        continue;
      xqcVarr->Edit();
      for (const char *f :
           {"FVARRIMPONIBILE", "FVARRIMPONIBILEDIP", "FVARRIMPONIBILEAMM", "FVARRRITDIP", "FVARRRITAMM"}) {
        const QString n = QString::fromLatin1(f);
        setCur(*xqcVarr, n, curOpt(*xqcVarr, n) + curOpt(*xqcVarrChiusura, n));
      }
      for (const char *f : {"FVARRPERCIMPDIP", "FVARRPERCIMPAMM", "FVARRALIQUOTADIP", "FVARRALIQUOTAAMM"}) {
        const QString n = QString::fromLatin1(f);
        if (dblOf(*xqcVarr, n) == 0.0)
          setDbl(*xqcVarr, n, dblOf(*xqcVarrChiusura, n));
      }
      xqcVarr->Post();
    }
  }
  xqcVarrChiusura->Close();
}

bool TdmZunFondCalcola::CalcRitenuteVariazione(TZqClientDataSet &variation, TZqClientDataSet &items, int recompute,
                                               TZqClientDataSet *itemLines, TZqClientDataSet &person) {
  controllaPosizione(person);
  TzunCorsaCalcolo::Passo tr;
  OpenPeriodiVariazione(variation, *xqcVarr);
  bool stored = false;
  for (xqcVarr->First(); !xqcVarr->Eof() && !stored; xqcVarr->Next())
    stored = hasValue(*xqcVarr, u"IVARRID"_s);
  if (recompute != 1 && stored)
    return false;
  // Nothing stored to recompute: the lines are computed and stored as the first time.
  if (!stored)
    recompute = 0;
  const int varmId = intOpt(variation, u"IVARMID"_s);
  const bool basic = famiglia(variation) != COS_IIS;
  // The lines taxed at the maximum rate start from the variation's lines as
  // stored, just read into xqcVarr with nothing written since: a copy of them
  // before the rates go on xqcVarr serves instead of reading them again.
  // A filter, an index or a master would show them otherwise: then they are read.
  if (!stored && basic) {
    if (!xqcVarr->Filtered() && xqcVarr->IndexName().isEmpty() && xqcVarr->IndexFieldNames().isEmpty() &&
        !xqcVarr->MasterSource())
      copiaRighe(*xqcVarr, *xqcVarrChiusura);
    else
      TzunCalcolaFond::OpenRitenuteVariazione(*xqcVarrChiusura, varmId);
    ResetRequired(*xqcVarrChiusura);
  }
  OpenAliquote(person);
  TzunCalcolaFond::Classe().SetAliquote(*xqcVarr, *xqcRica, variation, person);
  bool newDeductions = false;
  if (!stored) {
    if (!itemLines) {
      TZqQuery &q = Istruzione(u"QRY_VACR_FOND_VARR"_s);
      q.SetParam(u"IVARMID"_s, varmId);
      xqcVacrVarr->Close();
      q.OpenInto(*xqcVacrVarr);
      ResetRequired(*xqcVacrVarr);
      itemLines = xqcVacrVarr;
    }
    righeDaVoci(variation, person, *itemLines, items);
    if (basic) {
      CalcRitenuteVariePagamento(items, *xqcVarr, *xqcRerv, variation, itemLines);
      TZqQuery &del = Istruzione(u"QRY_VARR_DET_DEL"_s);
      del.SetParam(u"IVARMID"_s, varmId);
      del.Exec();
      Scritto(u"QRY_VARR_DET_DEL"_s);
      TZqQuery &adet = Istruzione(u"QRY_ADET"_s, u"SELECT"_s);
      adet.SetParam(u"IACOMID"_s, person.FieldByName(u"IACOMID"_s)->Value());
      xqcADet->Close();
      adet.OpenInto(*xqcADet);
      ResetRequired(*xqcADet);
      xqcADet->First();
      if (xqcADet->IsEmpty()) {
        xqcADet->Append();
        xqcADet->FieldByName(u"IACOMID"_s)->SetValue(person.FieldByName(u"IACOMID"_s)->Value());
        // No children to find for a person without a deductions row; the stored copy gets its own id.
        xqcADet->FieldByName(u"IADETID"_s)->SetAsInteger(-1);
      } else {
        xqcADet->Edit();
      }
      xqcADet->FieldByName(u"IVARMID"_s)->SetAsInteger(varmId);
      xqcADet->Post();
      newDeductions = true;
    }
    CalcMinimaleINPSVariazione(*xqcVarr, variation, person);
    // The year's substitute tax on the fixed allowances paid with the salary.
    if (basic)
      Anno().ApplyImpostaSostitutivaFissi(*xqcVarr, variation, person, *itemLines);
  }
  if (recompute == 1)
    TzunCalcolaFond::CalcRitenutePrevidenziali(*xqcVarr);
  int previousClosing = 0;
  if (basic) {
    if (!newDeductions)
      OpenDetrazioniVariazione(variation, *xqcADet);
    if (xqcADet->IsEmpty())
      throw EMevCalcola(u"Mancano le detrazioni della variazione %1."_s.arg(varmId));
    xqcADet->First();
    if (recompute != 1)
      CalcDeduzioni(variation, *xqcVarr, *xqcADet, person);
    CalcIrpefPagamento(*xqcVarr, *xqcADet, GetPagheScaglioni(person));
    ZQ_ASSERT(TMevCalcola::LocateCodice(*xqcVarr, u"IRICEID"_s, RICE_COD_IRPEF),
              u"Manca la ritenuta IRPEF della variazione (zunMFondCalcola)"_s);
    const double marginal = dblOf(*xqcVarr, u"FVARRALIQUOTADIP"_s);
    CalcIrpefAliquotaFissa(*xqcVarr, RICE_COD_IRPEF_AM,
                           std::max(person.FieldByName(u"FACOMALIQUOTAMAX"_s)->AsFloat(), marginal));
    if (intOpt(variation, u"LVARMCHIUSURA"_s) == 1) {
      TZqQuery q;
      previousClosing =
          TzunCalcolaFond::OpenChiusuraPrec(q, intOf(variation, u"IMESID"_s), intOf(variation, u"IACOMID"_s));
    }
    if (recompute != 1)
      CalcDetrazioniVariazione(*xqcADet, person, items, *xqcVarr, variation);
    TMevCalcola::LocateCodice(*xqcVarr, u"IRICEID"_s, RICE_COD_IRPEF);
    xqcVarr->Edit();
    setCur(*xqcVarr, u"FVARRDETRAZIONI"_s, GetTotaleDetrazioni(*xqcADet));
    xqcVarr->Post();
    TzunCalcola::LimitaDetrazioni(*xqcVarr);
    GetBonusIrpef(*xqcADet, person, nullptr, xqcVarr, &items, variation);
    Anno().ApplyTaglioCuneoFiscale(person, variation, items, *xqcVarr, true);
  }
  CalcAddizionaliVariazione(*xqcVarr, variation, previousClosing, basic ? xqcADet : nullptr, person);
  if (!basic)
    CalcIrpefAliquotaFissa(*xqcVarr, RICE_COD_IRPEF_TS, person.FieldByName(u"FACOMALIQUOTAMED"_s)->AsFloat());
  if (varmId > 0) {
    for (xqcVarr->First(); !xqcVarr->Eof(); xqcVarr->Next()) {
      xqcVarr->Edit();
      xqcVarr->FieldByName(u"LVARRIMPFISSATI"_s)->SetAsInteger(1);
      xqcVarr->Post();
    }
    if (recompute == 1)
      UpdateRitenute(*xqcVarr);
    else
      InsertRitenuteVariazione(*xqcVarr, &variation, nullptr);
    if (xqcRerv->Active())
      for (xqcRerv->First(); !xqcRerv->Eof(); xqcRerv->Next()) {
        if (curOpt(*xqcRerv, u"FRERVRITENUTA"_s).isZero())
          continue;
        TZqQuery &q = Istruzione(u"QRY_RERV_INS"_s);
        q.SetParam(u"IACOMID"_s, variation.FieldByName(u"IACOMID"_s)->Value());
        q.SetParam(u"IRITVID"_s, xqcRerv->FieldByName(u"IRITVID"_s)->Value());
        q.SetParam(u"IVARMID"_s, varmId);
        q.SetParam(u"IREGSID"_s, QVariant());
        for (const char *f : {"FRERVIMPONIBILE", "FRERVALIQUOTA", "FRERVRITENUTA"})
          q.SetParam(QString::fromLatin1(f), xqcRerv->FieldByName(QString::fromLatin1(f))->Value());
        q.SetParam(u"IMESID"_s, variation.FieldByName(u"IMESID"_s)->Value());
        q.SetParam(u"ICOTID"_s, variation.FieldByName(u"ICOTID"_s)->Value());
        q.Exec();
        Scritto(u"QRY_RERV_INS"_s);
      }
    if (newDeductions) {
      TZqQuery &q = Istruzione(u"QRY_ADET"_s, u"INSERT"_s);
      for (const QString &n : q.ParamNames())
        if (n == u"AXGENID"_s)
          q.SetParam(n, TMevUtil::GenerateId(u"TADET_ANADETRAZ"_s));
        else
          q.SetParam(n, valOpt(*xqcADet, n));
      q.Exec();
      Scritto(u"QRY_ADET"_s);
    }
  }
  tr.Commit();
  return true;
}

// ---- INPS data

void TdmZunFondCalcola::apriDatiINPS(int varmId) {
  TZqQuery &q = Istruzione(u"QRY_VAIN"_s, u"SELECT"_s, {u"VAIN.IVARMID=:IVARMID"_s});
  q.SetParam(u"IVARMID"_s, varmId);
  xqcVain->Close();
  q.OpenInto(*xqcVain);
  ResetRequired(*xqcVain);
}

bool TdmZunFondCalcola::CalcMinimaleINPSVariazione(TZqClientDataSet &lines, TZqClientDataSet &variation,
                                                   TZqClientDataSet &person) {
  if (!IsVariazioneConGiorni(variation))
    return false;
  apriDatiINPS(intOpt(variation, u"IVARMID"_s));
  if (xqcVain->IsEmpty())
    CalcDatiINPSVariazione(variation, person, false);
  bool applied = false;
  for (int code : {RICE_COD_INPS_OI, RICE_COD_INPS_PT}) {
    if (!TMevCalcola::LocateCodice(*xqcVain, u"IRICEID"_s, code) ||
        !TMevCalcola::LocateCodice(lines, u"IRICEID"_s, code))
      continue;
    if (TzunCalcolaFond::ApplyMinimaleLinea(lines, curOpt(*xqcVain, u"FVAINIMPMINIMALE"_s)))
      applied = true;
  }
  return applied;
}

void TdmZunFondCalcola::CalcDatiINPSVariazione(TZqClientDataSet &variation, TZqClientDataSet &person, bool ask) {
  TZqQuery min;
  const Currency daily = TzunCalcolaFond::GetMinimaleINPS(person, min);
  TzunCalcola::OpenAstiCalc(*qquAsti, intOf(variation, u"IACOMID"_s), intOf(variation, u"IMESID"_s));
  OpenAliquote(person);
  xqcRica->SetFilter(
      u"IRICEID=%1 AND (ITNOID=%2 OR ITNOID IS NULL)"_s.arg(RICE_COD_INPS_OI).arg(intOpt(person, u"ITNOID"_s)));
  xqcRica->SetFiltered(true);
  const bool full = !xqcRica->IsEmpty();
  xqcRica->SetFiltered(false);
  xqcRica->SetFilter(QString());
  if (!xqcVain->Active())
    apriDatiINPS(intOpt(variation, u"IVARMID"_s));
  const bool partTime = intOpt(variation, u"LVARMPARTTIME"_s) == 1;
  for (int code : {RICE_COD_INPS_OI, RICE_COD_INPS_PT}) {
    if (TMevCalcola::LocateCodice(*xqcVain, u"IRICEID"_s, code)) {
      xqcVain->Edit();
    } else {
      xqcVain->Append();
      xqcVain->FieldByName(u"IRICEID"_s)->SetAsInteger(code);
    }
    xqcVain->FieldByName(u"IVARMID"_s)->SetValue(variation.FieldByName(u"IVARMID"_s)->Value());
    if (full && partTime == (code == RICE_COD_INPS_PT)) {
      int weeks = 0, days = 0;
      TzunCalcolaFond::ContaDomeniche(weeks, days, true, dateOpt(person, u"DACOMINIRAPP"_s),
                                      dateOpt(variation, u"DVARMAL"_s), dateOpt(variation, u"DVARMDAL"_s));
      days = TzunCalcolaFond::GetGiorniINPS(days, intOpt(variation, u"IVARMGIORNI"_s));
      if (ask && famiglia(variation) != COS_IIS)
        ConfermaDatiINPS(variation, weeks, days);
      xqcVain->FieldByName(u"IVAINSETTIMANE"_s)->SetAsInteger(weeks);
      xqcVain->FieldByName(u"IVAINGIORNI"_s)->SetAsInteger(days);
      Currency minimum;
      if (code == RICE_COD_INPS_PT) {
        double hours = 0;
        const double served = qquAsti->IsEmpty() ? 0.0 : intOpt(*qquAsti, u"IASTIORESERVIZIO"_s) / 60.0;
        const QString fmt = u"dd/MM/yyyy"_s;
        minimum = TzunCalcolaFond::CalcMinimaleParzialeINPS(
            days, intOpt(person, u"IACOMOREPREVISTE"_s), daily, served, hours, &person,
            u"dal %1 al %2"_s.arg(dateOpt(variation, u"DVARMDAL"_s).toString(fmt),
                                  dateOpt(variation, u"DVARMAL"_s).toString(fmt)));
        xqcVain->FieldByName(u"FVAINORE"_s)->SetAsFloat(hours);
      } else {
        minimum = TzunCalcolaFond::CalcMinimaleINPS(days, daily);
      }
      setCur(*xqcVain, u"FVAINIMPMINIMALE"_s, minimum);
    }
    xqcVain->Post();
  }
}

void TdmZunFondCalcola::InsertDatiINPS(TZqClientDataSet &person, int varmId, bool ask) {
  if (intOpt(person, u"ITNOID"_s) == TNO_COCOCO_ASSIMILATO)
    return;
  TzunCorsaCalcolo::Passo tr;
  apriVariazione(varmId);
  xqcVain->Close();
  apriDatiINPS(varmId);
  CalcDatiINPSVariazione(*cdsVarm, person, ask);
  TZqQuery &q = Istruzione(u"QRY_VAIN_INS"_s);
  TzunCalcolaFond::SaveDatiINPS(*xqcVain, nullptr, q, u"QRY_VAIN_INS"_s);
  Scritto(u"QRY_VAIN_INS"_s);
  tr.Commit();
}

void TdmZunFondCalcola::CalcDatiINPS(int varmId, TZqClientDataSet &person) {
  TzunCorsaCalcolo::Passo tr;
  apriVariazione(varmId);
  TZqQuery min;
  const Currency daily = TzunCalcolaFond::GetMinimaleINPS(person, min);
  xqcVain->Close();
  apriDatiINPS(varmId);
  ZQ_ASSERT(TMevCalcola::LocateCodice(*xqcVain, u"IRICEID"_s, RICE_COD_INPS_OI) &&
                TMevCalcola::LocateCodice(*xqcVain, u"IRICEID"_s, RICE_COD_INPS_PT),
            u"Mancano i dati INPS della variazione."_s);
  TZqQuery &full = Istruzione(u"QRY_VAIN_VAPE_OI"_s);
  full.SetParam(u"IVARMID"_s, varmId);
  full.Exec();
  full.Next();
  const int days = full.Value(u"GIORNI"_s).toInt();
  const int weeks = full.Value(u"SETTIMANE"_s).toInt();
  full.Raw().finish();
  TMevCalcola::LocateCodice(*xqcVain, u"IRICEID"_s, RICE_COD_INPS_OI);
  xqcVain->Edit();
  xqcVain->FieldByName(u"IVAINSETTIMANE"_s)->SetAsInteger(weeks);
  xqcVain->FieldByName(u"IVAINGIORNI"_s)->SetAsInteger(days);
  setCur(*xqcVain, u"FVAINIMPMINIMALE"_s, TzunCalcolaFond::CalcMinimaleINPS(days, daily));
  xqcVain->Post();

  TZqClientDataSet periods;
  TZqQuery &pt = Istruzione(u"QRY_VAIN_VAPE_PT"_s);
  pt.SetParam(u"IVARMID"_s, varmId);
  pt.OpenInto(periods);
  int ptWeeks = 0, ptDays = 0;
  double ptHours = 0;
  Currency ptMinimum;
  for (periods.First(); !periods.Eof(); periods.Next()) {
    double hours = 0;
    ptWeeks += intOpt(periods, u"IVAPESETTINPS"_s);
    ptDays += intOpt(periods, u"IVAPEGIORNIINPS"_s);
    ptMinimum += TzunCalcolaFond::CalcMinimaleParzialeINPS(
        intOpt(periods, u"IVAPEGIORNIINPS"_s), intOpt(periods, u"IVAPEOREPREVISTE"_s), daily,
        intOpt(periods, u"IVAPEORESERVIZIO"_s) / 60.0, hours, &person, TzunCalcolaFond::DescPeriodo(periods));
    ptHours += hours;
  }
  TMevCalcola::LocateCodice(*xqcVain, u"IRICEID"_s, RICE_COD_INPS_PT);
  xqcVain->Edit();
  xqcVain->FieldByName(u"IVAINSETTIMANE"_s)->SetAsInteger(ptWeeks);
  xqcVain->FieldByName(u"IVAINGIORNI"_s)->SetAsInteger(ptDays);
  if (periods.IsEmpty())
    xqcVain->FieldByName(u"FVAINORE"_s)->SetValue(QVariant());
  else
    xqcVain->FieldByName(u"FVAINORE"_s)->SetAsFloat(ptHours);
  setCur(*xqcVain, u"FVAINIMPMINIMALE"_s, ptMinimum);
  xqcVain->Post();
  TZqQuery &upd = Istruzione(u"QRY_VAIN_UPD"_s);
  TzunCalcolaFond::SaveDatiINPS(*xqcVain, nullptr, upd, u"QRY_VAIN_UPD"_s);
  Scritto(u"QRY_VAIN_UPD"_s);
  tr.Commit();
}

void TdmZunFondCalcola::UpdatePartTime(TZqClientDataSet &variation) {
  const int varmId = intOf(variation, u"IVARMID"_s);
  TZqClientDataSet periods;
  TZqQuery &q = Istruzione(u"QRY_VAPE_PT"_s);
  q.SetParam(u"IVARMID"_s, varmId);
  q.OpenInto(periods);
  periods.First();
  const int flag = periods.RecordCount() == 1 ? (intOpt(periods, u"LVAPEPARTTIME"_s) == 1 ? 1 : 0)
                                              : (intOpt(variation, u"LVARMPARTTIME"_s) == 1 ? 1 : 0);
  if (flag == intOpt(variation, u"LVARMPARTTIME"_s))
    return;
  TzunCorsaCalcolo::Passo tr;
  TZqQuery &upd = Istruzione(u"QRY_VARM_PT_UPD"_s);
  upd.SetParam(u"IVARMID"_s, varmId);
  upd.SetParam(u"LVARMPARTTIME"_s, flag);
  upd.Exec();
  Scritto(u"QRY_VARM_PT_UPD"_s);
  tr.Commit();
}
