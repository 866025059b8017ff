// The variation draft ("Brogliaccio variazioni"): per employee, the variations
// of a period registered or not, with gross, withholdings, net and cost,
// optionally their item rows summed per item, a legend of the compensation
// types and, in one variant, the contributions line by line.
//
// An accessory variation never prepared is recalculated before it prints, so
// that its figures are current. Each recalculation is one transaction: a
// failure leaves that variation as it was, its row is printed marked with the
// stored figures, and the employees concerned are listed at the end.
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqRptFR.h"
#include "ZqTransaction.h"
#include "ZunUUtil.h"
#include "zunFMultiSelect.h"
#include "zunFWizInd.h"
#include "zunMAccCalcola.h"
#include "zunMCedolini.h"
#include "zunMCedoliniRitenute.h"
#include "zunUCalcoliFond.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace {

const QString kBroVarRit = u"xrfBroVarRit"_s;
const QString kBroVarFond = u"xrfBroVarFond"_s;

void defineRighe(TZqClientDataSet &ds) {
  ds.Close();
  ds.ClearFieldDefs();
  ds.AddFieldDef(u"ICOMRID"_s, TZqFieldType::Integer);
  ds.AddFieldDef(u"ORE"_s, TZqFieldType::Integer);
  ds.AddFieldDef(u"MINUTI"_s, TZqFieldType::Integer);
  ds.AddFieldDef(u"LVACRACCONTO"_s, TZqFieldType::Integer);
  ds.AddFieldDef(u"FVACRLORDO"_s, TZqFieldType::Currency);
  ds.AddFieldDef(u"SCOMRSDESC"_s, TZqFieldType::String, 60);
  ds.AddFieldDef(u"SCOMRLDESC"_s, TZqFieldType::String, 50);
  ds.CreateDataSet();
}

} // namespace

int TdmZunCedolini::OreArrotondate(int minuti) {
  const int ore = minuti / 60, resto = minuti % 60;
  if (resto * 2 > 60 || (resto * 2 == 60 && ore % 2 != 0))
    return ore + 1;
  return ore;
}

void TdmZunCedolini::CreaBrogliaccio() {
  auto cds = [this](const char *name) {
    auto *ds = new TZqClientDataSet(this);
    ds->setObjectName(QString::fromLatin1(name));
    return ds;
  };
  cdsBroVar = cds("cdsBroVar");
  cdsParBroVar = cds("cdsParBroVar");
  cdsBroVarDett = cds("cdsBroVarDett");
  qquLegenda = cds("qquLegenda");
  cdsBroVarRighe = cds("cdsBroVarRighe");
  cdsSommaRighe = cds("cdsSommaRighe");
  cdsBroVarNonRicalcolate = cds("cdsBroVarNonRicalcolate");
  cdsBroPeriodi = cds("cdsBroPeriodi");
  qquBroVarDett = new TZqQueryCollection(this);
  qquBroVarDett->setObjectName(u"qquBroVarDett"_s);
  qquBroVarRighe = new TZqQueryCollection(this);
  qquBroVarRighe->setObjectName(u"qquBroVarRighe"_s);
  xrfBroVar = new TZqfrDBDataSet(u"xrfBroVar"_s, this);
  xrfBroVarRit = new TZqfrDBDataSet(kBroVarRit, this);
  xrfBroVarFond = new TZqfrDBDataSet(kBroVarFond, this);
  for (TZqfrDBDataSet *report : {xrfBroVar, xrfBroVarRit, xrfBroVarFond}) {
    report->DataSet = cdsBroVar;
    report->SelectForm = u"TfmzunAnaMultiSelect"_s;
    report->ShowSelectForm = true;
    report->OpenDataSource = false;
    report->CloseDataSource = true;
    report->OnBeforeSelectForm = [this](TZqfrDBDataSet &d, TZqRptSelectForm *f) { xrfBroVarBeforeSelectForm(d, f); };
    report->OnAfterSelectForm = [this](TZqfrDBDataSet &d, TZqRptSelectForm *f) {
      xfrdElencoCedoliniAfterSelectForm(d, f);
    };
  }
  const std::pair<const char *, TZqClientDataSet *> dettagli[] = {
      {"frdBroVar", cdsBroVarDett},       {"frdLegenda", qquLegenda},
      {"frdBroVarRighe", cdsBroVarRighe}, {"frdSommaRighe", cdsSommaRighe},
      {"frdParBroVar", cdsParBroVar},     {"frdBroVarNonRicalcolate", cdsBroVarNonRicalcolate},
      {"frdBroPeriodi", cdsBroPeriodi}};
  for (const auto &[name, ds] : dettagli) {
    auto *report = new TZqfrDBDataSet(QString::fromLatin1(name), this);
    report->DataSet = ds;
    report->OpenDataSource = false;
    report->CloseDataSource = false;
  }
  frdBroVar = findChild<TZqfrDBDataSet *>(u"frdBroVar"_s, Qt::FindDirectChildrenOnly);
  cdsBroVar->AfterScroll = [this](TZqClientDataSet &row) { cdsBroVarAfterScroll(row); };
  cdsBroVarDett->AfterScroll = [this](TZqClientDataSet &row) { cdsBroVarDettAfterScroll(row); };
  ChiediParametriBroVar = [](TZqClientDataSet &p) { return ExecuteWizBroVar(&p); };
  RicalcolaVariazione = [](TZqClientDataSet &row) {
    if (!dmZunAccCalcola)
      throw EZqError(u"Modulo dei compensi accessori non creato"_s);
    dmZunAccCalcola->OpenVociVariazione(row, false);
  };
}

void TdmZunCedolini::xrfBroVarBeforeSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form) {
  NomeReport = dataSet.objectName();
  AttesaFatti.clear();
  BroVarRigheSommate.clear();
  BroVarFallite.clear();
  cdsSommaRighe->Close();
  TZqClientDataSet &p = *cdsParBroVar;
  p.Close();
  p.ClearFieldDefs();
  for (const char *n : {"ICOTID", "IMESID", "IMESIDA", "IVPROID"})
    p.AddFieldDef(QString::fromLatin1(n), TZqFieldType::Integer);
  p.AddFieldDef(u"SMESLDESC"_s, TZqFieldType::String, 50);
  p.AddFieldDef(u"SMESLDESCA"_s, TZqFieldType::String, 50);
  for (const char *n : {"Registrati", "Non_Registrati", "Legenda", "Righe", "Dettaglio_Ritenute"})
    p.AddFieldDef(QString::fromLatin1(n), TZqFieldType::Boolean);
  p.AddFieldDef(u"ICOTFONDAMENTALE"_s, TZqFieldType::Integer);
  p.CreateDataSet();
  p.Append();
  p.FieldByName(u"ICOTFONDAMENTALE"_s)->SetAsInteger(NomeReport == kBroVarFond ? 1 : 3);
  p.FieldByName(u"DETTAGLIO_RITENUTE"_s)->SetAsBoolean(NomeReport == kBroVarRit);
  auto *window = dynamic_cast<TfmzunMultiSelect *>(form);
  if (!ChiediParametriBroVar || !ChiediParametriBroVar(p)) {
    if (window)
      window->SetAnnullaStampa();
    return;
  }
  defineRighe(*cdsSommaRighe);
  cdsSommaRighe->SetIndexFieldNames(u"ICOMRID"_s);
  qquLegenda->Close();
  qquLegenda->ClearFieldDefs();
  qquLegenda->AddFieldDef(u"ICOTUSERCODE"_s, TZqFieldType::Integer);
  qquLegenda->AddFieldDef(u"SCOTLDESC"_s, TZqFieldType::String, 120);
  qquLegenda->CreateDataSet();
  qquLegenda->SetIndexFieldNames(u"ICOTUSERCODE"_s);
  cdsBroVarNonRicalcolate->Close();
  cdsBroVarNonRicalcolate->ClearFieldDefs();
  cdsBroVarNonRicalcolate->AddFieldDef(u"SANACOGNOMENOME"_s, TZqFieldType::String, 120);
  cdsBroVarNonRicalcolate->AddFieldDef(u"SMESLDESC"_s, TZqFieldType::String, 50);
  cdsBroVarNonRicalcolate->AddFieldDef(u"COD_LIQUIDAZIONE"_s, TZqFieldType::Integer);
  cdsBroVarNonRicalcolate->CreateDataSet();
  if (p.State() == TZqDataSetState::Browse)
    p.Edit();
  if (p.FieldByName(u"SMESLDESC"_s)->AsString().isEmpty())
    p.FieldByName(u"SMESLDESC"_s)->SetAsString(u"GENNAIO"_s);
  if (p.FieldByName(u"SMESLDESCA"_s)->AsString().isEmpty())
    p.FieldByName(u"SMESLDESCA"_s)->SetAsString(u"DICEMBRE"_s);
  p.Post();
  // The draft's own type (none: every type), not the payslip run's.
  OpenCot(p.FieldByName(u"ICOTID"_s)->AsInteger());
  if (!window)
    return;
  TZqQueryCollection &list = *window->List();
  TZunUtil::LoadCommandText(u"QRY_BRO_VAR_ELE"_s, list, u"EXECUTE"_s);
  BuildFiltroBroVar();
  if (!FiltroMesi.isEmpty()) {
    list.SetSQL(list.SQL() + FiltroMesi);
    TZunUtil::ParseParams(list);
  }
  list.SetParam(u"IANFID"_s, AnnoFinanziarioCorrente->Id());
  list.SetParam(u"IDWGID"_s, TZunUtil::GetIstitutoId());
  list.SetParam(u"ICOTFONDAMENTALE"_s, p.FieldByName(u"ICOTFONDAMENTALE"_s)->AsInteger());
  // Nobody with a variation of the kind in the period: said, and nothing printed.
  list.Open();
  if (list.IsEmpty())
    NienteDaStampare(form);
}

void TdmZunCedolini::BuildFiltroBroVar() {
  TZqClientDataSet &p = *cdsParBroVar;
  BuildFiltroMesi(p, u"VARM"_s);
  const int cot = p.FieldByName(u"ICOTID"_s)->AsInteger();
  if (cot > 0)
    FiltroMesi += u" AND VARM.ICOTID="_s + QString::number(cot);
  const bool registrati = p.FieldByName(u"REGISTRATI"_s)->AsBoolean();
  const bool nonRegistrati = p.FieldByName(u"NON_REGISTRATI"_s)->AsBoolean();
  if (registrati != nonRegistrati)
    FiltroMesi += u" AND REGS.IREGSID IS %1 NULL"_s.arg(registrati ? u"NOT"_s : QString());
}

void TdmZunCedolini::cdsBroVarAfterScroll(TZqClientDataSet &row) {
  if (!row.Active() || row.IsEmpty() || row.Eof() || !InElenco(row.FieldByName(u"IACOMID"_s)->AsInteger()))
    return;
  AvanzaAttesa(row, row.FieldByName(u"IACOMID"_s)->AsInteger(), u"Brogliaccio variazioni"_s);
  qquBroVarDett->Close();
  TZunUtil::LoadCommandText(u"QRY_BRO_VAR"_s, *qquBroVarDett, u"EXECUTE"_s);
  BuildFiltroBroVar();
  if (!FiltroMesi.isEmpty())
    qquBroVarDett->SetSQL(qquBroVarDett->SQL() + u"\n"_s + FiltroMesi);
  TZunUtil::ParseParams(*qquBroVarDett);
  qquBroVarDett->SetParam(u"IACOMID"_s, row.FieldByName(u"IACOMID"_s)->AsInteger());
  qquBroVarDett->SetParam(u"ICOTFONDAMENTALE"_s, cdsParBroVar->FieldByName(u"ICOTFONDAMENTALE"_s)->AsInteger());
  qquBroVarDett->Open();
  cdsBroVarDett->Close();
  cdsBroVarDett->LoadFromBytes(qquBroVarDett->SaveToBytes(), cdsBroVarDett->objectName());
  qquBroVarDett->Close();
  dspBroVarDettGetData();
  cdsBroVarDett->SetIndexFieldNames(u"IMESID;COD_LIQUIDAZIONE"_s);
  cdsBroVarDett->First();
}

void TdmZunCedolini::dspBroVarDettGetData() {
  TZqClientDataSet &d = *cdsBroVarDett;
  const bool accessori = cdsParBroVar->FieldByName(u"ICOTFONDAMENTALE"_s)->AsInteger() == 3;
  const bool dettaglio = cdsParBroVar->FieldByName(u"DETTAGLIO_RITENUTE"_s)->AsBoolean();
  const auto saved = d.AfterScroll;
  d.AfterScroll = nullptr; // the rows are built here, not walked
  for (d.First(); !d.Eof(); d.Next()) {
    const int varm = d.FieldByName(u"IVARMID"_s)->AsInteger();
    const bool daPreparare = d.FieldByName(u"LVARMPREPARATA"_s)->AsInteger() == 0;
    bool fallita = false;
    Currency lordo, netto;
    if (accessori && daPreparare) {
      try {
        TZqTransaction t;
        t.Start();
        RicalcolaVariazione(d);
        if (dmZunAccCalcola && dmZunAccCalcola->xqcVarm && dmZunAccCalcola->xqcVarm->Active()) {
          lordo = dmZunAccCalcola->xqcVarm->FieldByName(u"FVARMTOTALELORDO"_s)->AsCurrency();
          netto = dmZunAccCalcola->xqcVarm->FieldByName(u"FVARMTOTALENETTO"_s)->AsCurrency();
        } else {
          lordo = d.FieldByName(u"FVARMTOTALELORDO"_s)->AsCurrency();
          netto = d.FieldByName(u"FVARMTOTALENETTO"_s)->AsCurrency();
        }
        t.Commit();
      } catch (const std::exception &) {
        fallita = true;
      }
    }
    if (qquLegenda->Active() && cdsParBroVar->FieldByName(u"LEGENDA"_s)->AsBoolean())
      AddLegenda(d);
    d.Edit();
    if (accessori && daPreparare && !fallita) {
      d.FieldByName(u"FVARMTOTALELORDO"_s)->SetAsCurrency(lordo);
      d.FieldByName(u"FVARMTOTALENETTO"_s)->SetAsCurrency(netto);
    }
    d.FieldByName(u"RICALCOLO_FALLITO"_s)->SetAsInteger(fallita ? 1 : 0);
    if (fallita && !BroVarFallite.contains(varm)) {
      BroVarFallite.insert(varm);
      TZqClientDataSet &f = *cdsBroVarNonRicalcolate;
      f.Append();
      f.FieldByName(u"SANACOGNOMENOME"_s)->SetAsString(cdsBroVar->FieldByName(u"SANACOGNOMENOME"_s)->AsString());
      f.FieldByName(u"SMESLDESC"_s)->SetAsString(d.FieldByName(u"SMESLDESC"_s)->AsString());
      f.FieldByName(u"COD_LIQUIDAZIONE"_s)->SetAsInteger(d.FieldByName(u"COD_LIQUIDAZIONE"_s)->AsInteger());
      f.Post();
    }
    TZqQuery &q = Appoggio();
    if (accessori) {
      CalcRitenuteSpesa(d, q);
      if (dettaglio) {
        TzunRigaDataSet riga(d);
        LoadDettaglioRitenute(riga);
      }
      TZunUtil::LoadSql(u"QRY_BRO_VAR_ORE"_s, q);
      q.SetParam(u"IVARMID"_s, varm);
      q.Exec();
      d.FieldByName(u"ORE"_s)->SetAsInteger(OreArrotondate(q.Next() ? q.Value(0).toInt() : 0));
      q.Raw().finish();
    } else {
      TZunUtil::LoadSql(u"QRY_BRO_VAR_FOND_LORDO"_s, q);
      q.SetParam(u"IVARMID"_s, varm);
      q.Exec();
      d.FieldByName(u"FVARMTOTALELORDO"_s)->SetAsCurrency(q.Next() ? Currency::fromVariant(q.Value(0)) : Currency());
      q.Raw().finish();
    }
    // The absences of the variation's periods, each kind in its own column.
    LoadAssenzePeriodo(d, d, u"IVARMID"_s, false, q);
    d.Post();
  }
  d.AfterScroll = saved;
}

void TdmZunCedolini::AddLegenda(TZqClientDataSet &row) {
  const int code = row.FieldByName(u"COD_LIQUIDAZIONE"_s)->AsInteger();
  if (qquLegenda->Locate(u"ICOTUSERCODE"_s, code))
    return;
  qquLegenda->Append();
  qquLegenda->FieldByName(u"ICOTUSERCODE"_s)->SetAsInteger(code);
  qquLegenda->FieldByName(u"SCOTLDESC"_s)->SetAsString(row.FieldByName(u"SCOTLDESC"_s)->AsString());
  qquLegenda->Post();
}

void TdmZunCedolini::LoadDettaglioRitenute(TzunRigaReport &row) {
  TZqQueryCollection &lines = RitenuteAppoggio();
  lines.Close();
  TZunUtil::LoadCommandText(u"QRY_VAR_RIT_DETT"_s, lines, u"EXECUTE"_s);
  lines.SetParam(u"IVARMID"_s, row.Valore(u"IVARMID"_s));
  lines.Open();
  CopyRitenuta(row, 2, nullptr, u"FINPDAPRITAMM"_s, QString(), u"FINPDAPRITDIP"_s, QString());
  CopyRitenuta(row, 6, nullptr, QString(), QString(), u"FFCRITDIP"_s, QString());
  CopyRitenuta(row, 1, nullptr, u"FIRAPRITAMM"_s, QString(), QString(), QString());
  CopyRitenuta(row, 3, nullptr, u"FINPSOIRITAMM"_s, QString(), u"FINPSOIRITDIP"_s, QString());
  CopyRitenuta(row, 13, nullptr, u"FINPSPTRITAMM"_s, QString(), u"FINPSPTRITDIP"_s, QString());
  row.ScriviImporto(u"FINPSRITDIP"_s, row.Importo(u"FINPSPTRITDIP"_s) + row.Importo(u"FINPSOIRITDIP"_s));
  row.ScriviImporto(u"FINPSRITAMM"_s, row.Importo(u"FINPSPTRITAMM"_s) + row.Importo(u"FINPSOIRITAMM"_s));
  lines.Close();
}

void TdmZunCedolini::cdsBroVarDettAfterScroll(TZqClientDataSet &row) {
  if (!row.Active() || row.IsEmpty() || row.Eof())
    return;
  if (cdsParBroVar->FieldByName(u"ICOTFONDAMENTALE"_s)->AsInteger() != 3) {
    OpenPeriodiBroVar(row);
    return;
  }
  qquBroVarRighe->Close();
  TZunUtil::LoadCommandText(u"QRY_VACR"_s, *qquBroVarRighe, u"SELECT"_s);
  qquBroVarRighe->SetParam(u"IVARMID"_s, row.FieldByName(u"IVARMID"_s)->AsInteger());
  qquBroVarRighe->Open();
  dspBroVarRigheGetData();
}

void TdmZunCedolini::dspBroVarRigheGetData() {
  TZqQueryCollection &src = *qquBroVarRighe;
  defineRighe(*cdsBroVarRighe);
  const int varm = src.Param(u"IVARMID"_s).toInt();
  // Summed once per variation, however many times the renderer passes.
  const bool somma = cdsSommaRighe->Active() && !BroVarRigheSommate.contains(varm);
  BroVarRigheSommate.insert(varm);
  for (src.First(); !src.Eof(); src.Next()) {
    const Currency lordo = src.FieldByName(u"FVACRLORDO"_s)->AsCurrency();
    if (lordo == Currency() || src.FieldByName(u"LVACRACCONTO"_s)->AsInteger() == 1)
      continue;
    const int minuti = src.FieldByName(u"IVACRORE"_s)->AsInteger();
    const int item = src.FieldByName(u"ICOMRID"_s)->AsInteger();
    TZqClientDataSet &r = *cdsBroVarRighe;
    r.Append();
    r.FieldByName(u"ICOMRID"_s)->SetAsInteger(item);
    r.FieldByName(u"ORE"_s)->SetAsInteger(minuti / 60);
    r.FieldByName(u"MINUTI"_s)->SetAsInteger(minuti % 60);
    r.FieldByName(u"LVACRACCONTO"_s)->SetAsInteger(0);
    r.FieldByName(u"FVACRLORDO"_s)->SetAsCurrency(lordo);
    r.FieldByName(u"SCOMRSDESC"_s)->SetAsString(src.FieldByName(u"SCOMRSDESC"_s)->AsString());
    r.FieldByName(u"SCOMRLDESC"_s)->SetAsString(src.FieldByName(u"SCOMRLDESC"_s)->AsString().left(50));
    r.Post();
    if (!somma)
      continue;
    TZqClientDataSet &s = *cdsSommaRighe;
    if (!s.Locate(u"ICOMRID"_s, item)) {
      s.Append();
      s.FieldByName(u"ICOMRID"_s)->SetAsInteger(item);
      s.FieldByName(u"ORE"_s)->SetAsInteger(0);
      s.FieldByName(u"MINUTI"_s)->SetAsInteger(0);
      s.FieldByName(u"LVACRACCONTO"_s)->SetAsInteger(0);
      s.FieldByName(u"FVACRLORDO"_s)->SetAsCurrency(Currency());
      s.FieldByName(u"SCOMRSDESC"_s)->SetAsString(r.FieldByName(u"SCOMRSDESC"_s)->AsString());
      s.FieldByName(u"SCOMRLDESC"_s)->SetAsString(r.FieldByName(u"SCOMRLDESC"_s)->AsString());
    } else {
      s.Edit();
    }
    int ore = s.FieldByName(u"ORE"_s)->AsInteger() + minuti / 60;
    int min = s.FieldByName(u"MINUTI"_s)->AsInteger() + minuti % 60;
    ore += min / 60;
    min %= 60;
    s.FieldByName(u"ORE"_s)->SetAsInteger(ore);
    s.FieldByName(u"MINUTI"_s)->SetAsInteger(min);
    s.FieldByName(u"FVACRLORDO"_s)->SetAsCurrency(s.FieldByName(u"FVACRLORDO"_s)->AsCurrency() + lordo);
    s.Post();
  }
  cdsBroVarRighe->First();
}

void TdmZunCedolini::OpenPeriodiBroVar(TZqClientDataSet &row) {
  TZqQueryCollection q;
  TZunUtil::LoadCommandText(u"QRY_VAPE_CALC"_s, q, u"EXECUTE"_s);
  q.SetParam(u"IVARMID"_s, row.FieldByName(u"IVARMID"_s)->AsInteger());
  q.Open();
  TZqClientDataSet &p = *cdsBroPeriodi;
  p.Close();
  p.LoadFromBytes(q.SaveToBytes(), p.objectName());
  q.Close();
  for (int i = 0; i < p.FieldCount(); ++i)
    p.Fields(i)->Def().required = false;
  const int giorni = row.FieldByName(u"IVARMGIORNI"_s)->AsInteger();
  if (p.IsEmpty() && giorni > 0) {
    // The variation's own dates, with the salary data of its month.
    TZqQuery &asti = Appoggio();
    TZunUtil::LoadSql(u"QRY_BRO_ACOM_ORE"_s, asti);
    asti.SetParam(u"IACOMID"_s, row.FieldByName(u"IACOMID"_s)->AsInteger());
    asti.Exec();
    TZqClientDataSet persona;
    persona.AddFieldDef(u"IACOMID"_s, TZqFieldType::Integer);
    persona.AddFieldDef(u"IACOMOREPREVISTE"_s, TZqFieldType::Integer);
    persona.CreateDataSet();
    persona.Append();
    persona.FieldByName(u"IACOMID"_s)->SetAsInteger(row.FieldByName(u"IACOMID"_s)->AsInteger());
    if (asti.Next())
      persona.FieldByName(u"IACOMOREPREVISTE"_s)->SetValue(asti.Value(u"IACOMOREPREVISTE"_s));
    asti.Raw().finish();
    persona.Post();
    p.Append();
    p.FieldByName(u"IVAPEID"_s)->SetAsInteger(0);
    p.FieldByName(u"IVARMID"_s)->SetValue(row.FieldByName(u"IVARMID"_s)->Value());
    p.FieldByName(u"DVAPEDAL"_s)->SetValue(row.FieldByName(u"DVARMDAL"_s)->Value());
    p.FieldByName(u"DVAPEAL"_s)->SetValue(row.FieldByName(u"DVARMAL"_s)->Value());
    TzunCalcolaFond::CopyDatiAstiPeriodo(p, persona, row.FieldByName(u"IMESID"_s)->AsInteger(), &giorni);
    p.FieldByName(u"IVAPEOREPREVISTE"_s)->SetValue(persona.FieldByName(u"IACOMOREPREVISTE"_s)->Value());
    p.Post();
    p.MergeChangeLog();
  }
  p.SetIndexFieldNames(u"DVAPEDAL"_s);
  p.First();
}
