// The individual statements of the payslip module: "Scheda individuale" (the
// variations of one compensation type) and "Scheda individuale viaggio" (the
// mission variations of the trips), person by person over a period. The
// wizard's months, project and trip narrow both the employee list and each
// employee's variations through the same filter.
#include "ZqDataSet.h"
#include "ZqQueryCollection.h"
#include "ZqRptFR.h"
#include "ZunUUtil.h"
#include "zunFMultiSelect.h"
#include "zunFWizInd.h"
#include "zunFWizIndViaggi.h"
#include "zunMCedolini.h"

using namespace Qt::StringLiterals;

namespace {

void defineParametri(TZqClientDataSet &ds, bool viaggi) {
  ds.Close();
  ds.ClearFieldDefs();
  for (const char *n : {"ICOTID", "IMESID", "IMESIDA", "IVPROID", "IMVIAID"}) {
    if (QByteArray(n) == (viaggi ? "ICOTID" : "IMVIAID"))
      continue;
    ds.AddFieldDef(QString::fromLatin1(n), TZqFieldType::Integer);
  }
  ds.AddFieldDef(u"SMESLDESC"_s, TZqFieldType::String, 50);
  ds.AddFieldDef(u"SMESLDESCA"_s, TZqFieldType::String, 50);
  ds.CreateDataSet();
  ds.Append();
}

// The period printed: the whole year when the wizard left the months empty.
void completaPeriodo(TZqClientDataSet &p) {
  if (p.State() == TZqDataSetState::Browse)
    p.Edit();
  if (p.FieldByName(u"SMESLDESC"_s)->AsString().isEmpty())
    p.FieldByName(u"SMESLDESC"_s)->SetAsString(u"GENNAIO"_s);
  if (p.FieldByName(u"SMESLDESCA"_s)->AsString().isEmpty())
    p.FieldByName(u"SMESLDESCA"_s)->SetAsString(u"DICEMBRE"_s);
  p.Post();
}

} // namespace

void TdmZunCedolini::CreaSchedeIndividuali() {
  auto cds = [this](const char *name) {
    auto *ds = new TZqClientDataSet(this);
    ds->setObjectName(QString::fromLatin1(name));
    return ds;
  };
  auto qc = [this](const char *name, const char *sql) {
    auto *q = new TZqQueryCollection(this);
    q->setObjectName(QString::fromLatin1(name));
    TZunUtil::LoadCommandText(QString::fromLatin1(sql), *q, u"EXECUTE"_s);
    for (const QString &p : q->ParamNames())
      q->SetParam(p, -1);
    return q;
  };
  cdsElencoInd = cds("cdsElencoInd");
  cdsElencoIndViaggi = cds("cdsElencoIndViaggi");
  cdsParInd = cds("cdsParInd");
  cdsParIndViaggi = cds("cdsParIndViaggi");
  qquInd = qc("qquInd", "QRY_IND");
  qquIndViaggi = qc("qquIndViaggi", "QRY_IND_VIAGGI");
  cdsIndViaggioRighe = qc("cdsIndViaggioRighe", "QRY_IND_RIGHE");
  xfrdIndEle = new TZqfrDBDataSet(u"xfrdIndEle"_s, this);
  xfrdIndViaggi = new TZqfrDBDataSet(u"xfrdIndViaggi"_s, this);
  frdInd = new TZqfrDBDataSet(u"frdInd"_s, this);
  frdIndViaggio = new TZqfrDBDataSet(u"frdIndViaggio"_s, this);
  frIndViaggioRighe = new TZqfrDBDataSet(u"frIndViaggioRighe"_s, this);
  // The period and filters the layouts print.
  frdParInd = new TZqfrDBDataSet(u"frdParInd"_s, this);
  frdParIndViaggi = new TZqfrDBDataSet(u"frdParIndViaggi"_s, this);

  const std::pair<TZqfrDBDataSet *, TZqClientDataSet *> elenchi[] = {{xfrdIndEle, cdsElencoInd},
                                                                     {xfrdIndViaggi, cdsElencoIndViaggi}};
  for (const auto &[report, list] : elenchi) {
    report->DataSet = list;
    report->SelectForm = u"TfmzunAnaMultiSelect"_s;
    report->ShowSelectForm = true;
    report->OpenDataSource = false;
    report->CloseDataSource = true;
    report->OnAfterSelectForm = [this](TZqfrDBDataSet &d, TZqRptSelectForm *f) {
      xfrdElencoCedoliniAfterSelectForm(d, f);
    };
  }
  xfrdIndEle->OnBeforeSelectForm = [this](TZqfrDBDataSet &d, TZqRptSelectForm *f) { xfrdIndEleBeforeSelectForm(d, f); };
  xfrdIndViaggi->OnBeforeSelectForm = [this](TZqfrDBDataSet &d, TZqRptSelectForm *f) {
    xfrdIndViaggiBeforeSelectForm(d, f);
  };
  // The details follow the report's walk: each is reopened as its master moves.
  const std::pair<TZqfrDBDataSet *, TZqClientDataSet *> dettagli[] = {{frdInd, qquInd},
                                                                      {frdIndViaggio, qquIndViaggi},
                                                                      {frIndViaggioRighe, cdsIndViaggioRighe},
                                                                      {frdParInd, cdsParInd},
                                                                      {frdParIndViaggi, cdsParIndViaggi}};
  for (const auto &[report, ds] : dettagli) {
    report->DataSet = ds;
    report->OpenDataSource = false;
    report->CloseDataSource = false;
  }
  cdsElencoInd->AfterScroll = [this](TZqClientDataSet &row) { cdsElencoIndAfterScroll(row); };
  cdsElencoIndViaggi->AfterScroll = [this](TZqClientDataSet &row) { cdsElencoIndViaggiAfterScroll(row); };
  qquInd->AfterScroll = [this](TZqClientDataSet &v) { qquIndViaggiAfterScroll(v); };
  qquIndViaggi->AfterScroll = [this](TZqClientDataSet &v) { qquIndViaggiAfterScroll(v); };
  ChiediParametriInd = [](TZqClientDataSet &p) { return ExecuteWizInd(&p); };
  ChiediParametriIndViaggi = [](TZqClientDataSet &p) { return ExecuteWizIndViaggi(&p); };
}

void TdmZunCedolini::xfrdIndEleBeforeSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form) {
  NomeReport = dataSet.objectName();
  AttesaFatti.clear();
  defineParametri(*cdsParInd, false);
  auto *window = dynamic_cast<TfmzunMultiSelect *>(form);
  if (!ChiediParametriInd || !ChiediParametriInd(*cdsParInd)) {
    if (window)
      window->SetAnnullaStampa();
    return;
  }
  completaPeriodo(*cdsParInd);
  if (!window)
    return;
  TZqQueryCollection &list = *window->List();
  TZunUtil::LoadCommandText(u"QRY_IND_ELE"_s, list, u"EXECUTE"_s);
  BuildFiltroMesi(*cdsParInd, u"VARM"_s);
  if (!FiltroMesi.isEmpty()) {
    list.SetSQL(list.SQL() + FiltroMesi + u" ORDER BY ANACAG.SANACAGCODE"_s);
    TZunUtil::ParseParams(list);
  }
  list.SetParam(u"IANFID"_s, AnnoFinanziarioCorrente->Id());
  list.SetParam(u"IDWGID"_s, TZunUtil::GetIstitutoId());
  list.SetParam(u"ICOTID"_s, cdsParInd->FieldByName(u"ICOTID"_s)->AsInteger());
  // Nobody with a variation of the type in the period: said, and nothing printed.
  list.Open();
  if (list.IsEmpty())
    NienteDaStampare(form);
}

void TdmZunCedolini::xfrdIndViaggiBeforeSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form) {
  NomeReport = dataSet.objectName();
  AttesaFatti.clear();
  defineParametri(*cdsParIndViaggi, true);
  auto *window = dynamic_cast<TfmzunMultiSelect *>(form);
  if (!ChiediParametriIndViaggi || !ChiediParametriIndViaggi(*cdsParIndViaggi)) {
    if (window)
      window->SetAnnullaStampa();
    return;
  }
  completaPeriodo(*cdsParIndViaggi);
  if (!window)
    return;
  TZqQueryCollection &list = *window->List();
  TZunUtil::LoadCommandText(u"QRY_IND_VIAGGI_ELE"_s, list, u"EXECUTE"_s);
  BuildFiltroMesi(*cdsParIndViaggi, u"VARM"_s);
  if (!FiltroMesi.isEmpty()) {
    list.SetSQL(list.SQL() + FiltroMesi + u" ORDER BY ANACAG.SANACAGCODE"_s);
    TZunUtil::ParseParams(list);
  }
  list.SetParam(u"IANFID"_s, AnnoFinanziarioCorrente->Id());
  list.SetParam(u"IDWGID"_s, TZunUtil::GetIstitutoId());
  // Nobody with a mission in the period: said, and nothing printed.
  list.Open();
  if (list.IsEmpty())
    NienteDaStampare(form);
}

void TdmZunCedolini::cdsElencoIndAfterScroll(TZqClientDataSet &row) {
  if (!row.Active() || row.IsEmpty() || row.Eof())
    return;
  AvanzaAttesa(row, row.FieldByName(u"IACOMID"_s)->AsInteger(), u"Scheda individuale"_s);
  qquInd->Close();
  TZunUtil::LoadCommandText(u"QRY_IND"_s, *qquInd, u"EXECUTE"_s);
  BuildFiltroMesi(*cdsParInd, u"VARM"_s);
  if (!FiltroMesi.isEmpty())
    qquInd->SetSQL(qquInd->SQL() + u"\n"_s + FiltroMesi);
  TZunUtil::ParseParams(*qquInd);
  qquInd->SetParam(u"IACOMID"_s, row.FieldByName(u"IACOMID"_s)->AsInteger());
  qquInd->SetParam(u"ICOTID"_s, cdsParInd->FieldByName(u"ICOTID"_s)->AsInteger());
  qquInd->Open();
  qquInd->SetIndexFieldNames(u"IMESID;IVARMID"_s);
  qquInd->First();
}

void TdmZunCedolini::cdsElencoIndViaggiAfterScroll(TZqClientDataSet &row) {
  if (!row.Active() || row.IsEmpty() || row.Eof())
    return;
  AvanzaAttesa(row, row.FieldByName(u"IACOMID"_s)->AsInteger(), u"Scheda individuale missioni"_s);
  qquIndViaggi->Close();
  TZunUtil::LoadCommandText(u"QRY_IND_VIAGGI"_s, *qquIndViaggi, u"EXECUTE"_s);
  BuildFiltroMesi(*cdsParIndViaggi, u"VARM"_s);
  if (!FiltroMesi.isEmpty())
    qquIndViaggi->SetSQL(qquIndViaggi->SQL() + u"\n"_s + FiltroMesi);
  TZunUtil::ParseParams(*qquIndViaggi);
  qquIndViaggi->SetParam(u"IACOMID"_s, row.FieldByName(u"IACOMID"_s)->AsInteger());
  qquIndViaggi->Open();
  qquIndViaggi->SetIndexFieldNames(u"IMESID;IVARMID"_s);
  qquIndViaggi->First();
}

void TdmZunCedolini::qquIndViaggiAfterScroll(TZqClientDataSet &variation) {
  cdsIndViaggioRighe->Close();
  if (!variation.Active() || variation.IsEmpty() || variation.Eof())
    return;
  cdsIndViaggioRighe->SetParam(u"IVARMID"_s, variation.FieldByName(u"IVARMID"_s)->AsInteger());
  cdsIndViaggioRighe->Open();
  cdsIndViaggioRighe->SetIndexFieldNames(u"ORDINE1;ORDINE2"_s);
  cdsIndViaggioRighe->First();
}
