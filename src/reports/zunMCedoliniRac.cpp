// The withholding-tax certificate ("Ritenuta d'acconto") of the self-employed
// paid through accessory pay: per person, month by month, the sums paid with
// their taxable and the rate withheld on account, the social-security charges
// of both sides, and the sentence on the F24 payment of the withholding.
//
// Only integers enter the statements' text: the appointment types of the
// self-employed and the filter's month, project and type ids.
#include "MevUCalcoli.h"
#include "ZqDataSet.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqRptFR.h"
#include "ZunUUtil.h"
#include "zunFMultiSelect.h"
#include "zunFWizInd.h"
#include "zunMCedolini.h"

using namespace Qt::StringLiterals;

namespace {

// Compensation family of accessory pay and the withholding type of IRPEF at the maximum rate.
constexpr int kCoAccessori = 3;
constexpr int kIrpefMassima = 11;

// The school pays its withholdings with the F24 form of public bodies this year.
int f24EntiPubblici() {
  TZqQuery q;
  q.SetSQL(u"SELECT COALESCE(P.IPACOF24EP, 0) FROM TPACO_PARCOMPENSI P WHERE P.IANFID = :IANFID "
           "ORDER BY P.IPACOID"_s);
  q.SetParam(u"IANFID"_s, AnnoFinanziarioCorrente->Id());
  q.Exec();
  return q.Next() ? q.Value(0).toInt() : 0;
}

TZqQueryCollection *collection(QObject *owner, const char *name) {
  auto *q = new TZqQueryCollection(owner);
  q->setObjectName(QString::fromLatin1(name));
  return q;
}

TZqfrDBDataSet *dettaglio(QObject *owner, const char *name, TZqClientDataSet *ds) {
  auto *report = new TZqfrDBDataSet(QString::fromLatin1(name), owner);
  report->DataSet = ds;
  report->OpenDataSource = false;
  report->CloseDataSource = false;
  return report;
}

} // namespace

void TdmZunCedolini::CreaRitenutaAcconto() {
  cdsRac = new TZqClientDataSet(this);
  cdsRac->setObjectName(u"cdsRac"_s);
  cdsParRac = new TZqClientDataSet(this);
  cdsParRac->setObjectName(u"cdsParRac"_s);
  // The details are read straight from their statements.
  qquRacDett = collection(this, "cdsRacDett");
  qquRacPrev = collection(this, "cdsRacPrev");
  cdsRacDett = qquRacDett;
  cdsRacPrev = qquRacPrev;
  qquRacAcom = collection(this, "qquRacAcom");
  qquRacAnaAbt = collection(this, "qquRacAnaAbt");

  xrfRac = new TZqfrDBDataSet(u"xrfRac"_s, this);
  xrfRac->DataSet = cdsRac;
  xrfRac->SelectForm = u"TfmzunAnaMultiSelect"_s;
  xrfRac->ShowSelectForm = true;
  xrfRac->OpenDataSource = false;
  xrfRac->CloseDataSource = true;
  xrfRac->OnBeforeSelectForm = [this](TZqfrDBDataSet &d, TZqRptSelectForm *f) { xrfRacBeforeSelectForm(d, f); };
  xrfRac->OnAfterSelectForm = [this](TZqfrDBDataSet &d, TZqRptSelectForm *f) {
    xfrdElencoCedoliniAfterSelectForm(d, f);
  };
  frdRacDett = dettaglio(this, "frdRacDett", cdsRacDett);
  frdRacPrev = dettaglio(this, "frdRacPrev", cdsRacPrev);
  frdParRac = dettaglio(this, "frdParRac", cdsParRac);
  frdRacAcom = dettaglio(this, "frdRacAcom", qquRacAcom);
  frdRacAnaAbt = dettaglio(this, "frdRacAnaAbt", qquRacAnaAbt);
  cdsParRac->OnNewRecord = [this](TZqClientDataSet &p) { cdsParRacNewRecord(p); };
  cdsRac->AfterScroll = [this](TZqClientDataSet &row) { cdsRacAfterScroll(row); };
  ChiediParametriRac = [](TZqClientDataSet &p) { return ExecuteWizRac(&p); };
}

void TdmZunCedolini::cdsParRacNewRecord(TZqClientDataSet &params) {
  params.FieldByName(u"Anno"_s)->SetAsInteger(TmevAnnoFinanziario::IdToAnno(AnnoFinanziarioCorrente->Id()));
  if (TZqField *ep = params.FindField(u"F24EntiPubblici"_s))
    ep->SetAsInteger(f24EntiPubblici());
}

void TdmZunCedolini::xrfRacBeforeSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form) {
  NomeReport = dataSet.objectName();
  AttesaFatti.clear();
  TZqClientDataSet &p = *cdsParRac;
  p.Close();
  p.ClearFieldDefs();
  for (const char *n : {"ICOTID", "IMESID", "IMESIDA", "IVPROID"})
    p.AddFieldDef(QString::fromLatin1(n), TZqFieldType::Integer);
  p.AddFieldDef(u"SMESLDESC"_s, TZqFieldType::String, 50);
  p.AddFieldDef(u"SMESLDESCA"_s, TZqFieldType::String, 50);
  p.AddFieldDef(u"ICOTFONDAMENTALE"_s, TZqFieldType::Integer);
  p.AddFieldDef(u"Stato"_s, TZqFieldType::String, 15);
  p.AddFieldDef(u"Data"_s, TZqFieldType::Date);
  p.AddFieldDef(u"ContoCorrente"_s, TZqFieldType::String, 20);
  p.AddFieldDef(u"Provincia"_s, TZqFieldType::String, 60);
  p.AddFieldDef(u"Anno"_s, TZqFieldType::Integer);
  p.AddFieldDef(u"F24EntiPubblici"_s, TZqFieldType::Integer);
  p.CreateDataSet();
  p.Append();
  p.FieldByName(u"Stato"_s)->SetAsString(u"è stato"_s);
  p.Post();
  auto *window = dynamic_cast<TfmzunMultiSelect *>(form);
  if (!ChiediParametriRac || !ChiediParametriRac(p)) {
    if (window)
      window->SetAnnullaStampa();
    return;
  }
  if (p.State() == TZqDataSetState::Browse)
    p.Edit();
  if (p.FieldByName(u"SMESLDESC"_s)->AsString().isEmpty())
    p.FieldByName(u"SMESLDESC"_s)->SetAsString(u"GENNAIO"_s);
  if (p.FieldByName(u"SMESLDESCA"_s)->AsString().isEmpty())
    p.FieldByName(u"SMESLDESCA"_s)->SetAsString(u"DICEMBRE"_s);
  p.Post();
  if (!window)
    return;
  TZqQueryCollection &list = *window->List();
  TZunUtil::LoadCommandText(u"QRY_RAC_ELE"_s, list, u"EXECUTE"_s);
  TZunUtil::FormatCollectionSql(list, {TMevCalcola::GetTipiNominaAutonomi()});
  BuildFiltroEcp(*cdsParRac, u"VARM"_s);
  if (!FiltroMesi.isEmpty())
    list.SetSQL(list.SQL() + FiltroMesi);
  TZunUtil::ParseParams(list);
  list.SetParam(u"IANFID"_s, AnnoFinanziarioCorrente->Id());
  list.SetParam(u"IDWGID"_s, TZunUtil::GetIstitutoId());
  list.SetParam(u"ICOTFONDAMENTALE"_s, kCoAccessori);
  list.SetParam(u"RICE_COD_IRPEF_AM"_s, kIrpefMassima);
  // Nobody paid as self-employed in the period: said, and nothing printed.
  list.Open();
  if (list.IsEmpty())
    NienteDaStampare(form);
}

void TdmZunCedolini::cdsRacAfterScroll(TZqClientDataSet &row) {
  if (!row.Active() || row.IsEmpty() || row.Eof())
    return;
  const int acomId = row.FieldByName(u"IACOMID"_s)->AsInteger();
  if (!InElenco(acomId))
    return;
  AvanzaAttesa(row, acomId, u"Ritenuta d'acconto"_s);
  const auto riapri = [acomId](TZqQueryCollection &q) {
    q.SetParam(u"IACOMID"_s, acomId);
    q.SetParam(u"ICOTFONDAMENTALE"_s, kCoAccessori);
    q.Open();
  };
  TZqQueryCollection &dett = *qquRacDett;
  dett.Close();
  TZunUtil::LoadCommandText(u"QRY_RAC"_s, dett, u"EXECUTE"_s);
  TZunUtil::FormatCollectionSql(dett, {TMevCalcola::GetTipiNominaAutonomi()});
  BuildFiltroEcp(*cdsParRac, u"VARM"_s);
  if (!FiltroMesi.isEmpty())
    dett.SetSQL(dett.SQL() + u"\n"_s + FiltroMesi);
  TZunUtil::ParseParams(dett);
  dett.SetParam(u"RICE_COD_IRPEF_AM"_s, kIrpefMassima);
  riapri(dett);
  dett.SetIndexFieldNames(u"IMESID;IVARMID"_s);
  dett.First();

  TZqQueryCollection &prev = *qquRacPrev;
  prev.Close();
  TZunUtil::LoadCommandText(u"QRY_RAC_PREV"_s, prev, u"EXECUTE"_s);
  TZunUtil::FormatCollectionSql(prev, {TMevCalcola::GetTipiNominaAutonomi(), FiltroMesi});
  TZunUtil::ParseParams(prev);
  riapri(prev);
  prev.First();

  qquRacAcom->Close();
  TZunUtil::LoadCommandText(u"QRY_CED_ACOM"_s, *qquRacAcom, u"EXECUTE"_s);
  TZunUtil::ParseParams(*qquRacAcom);
  qquRacAcom->SetParam(u"IACOMID"_s, acomId);
  qquRacAcom->Open();
  qquRacAnaAbt->Close();
  TZunUtil::LoadCommandText(u"QRY_ANAABT"_s, *qquRacAnaAbt, u"EXECUTE"_s);
  TZunUtil::ParseParams(*qquRacAnaAbt);
  qquRacAnaAbt->SetParam(u"IANAID"_s, row.FieldByName(u"IANAID"_s)->AsInteger());
  qquRacAnaAbt->SetParam(u"ILOCID"_s, 2);
  qquRacAnaAbt->Open();
}
