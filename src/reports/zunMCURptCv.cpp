// The worksheet of the Compensi Vari contracts: per person chosen, the item
// rows of the contracts the wizard's choices keep (competence month and year,
// contract states), each with its contract's data, state and file.
#include "ZqDataSet.h"
#include "ZqQueryCollection.h"
#include "ZqRptFR.h"
#include "ZunFCvWizBro.h"
#include "ZunUUtil.h"
#include "zunFMultiSelect.h"
#include "zunMCURpt.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// The contract states a listing may keep, with the parameter of each.
struct StatoCv {
  const char *param;
  int stato;
};
constexpr StatoCv kStati[] = {{"PREPARAZIONE", 0}, {"ESPORTATI", 1}, {"INVIATI", 2}, {"PAGATI", 3}};

} // namespace

void TdmZunCURpt::CreaCompensiVari() {
  auto cds = [this](const char *name) {
    auto *ds = new TZqClientDataSet(this);
    ds->setObjectName(QString::fromLatin1(name));
    return ds;
  };
  cdsParametri = cds("cdsParametri");
  cdsNoiPACv = cds("cdsNoiPACv");
  cdsNoiPACvDett = cds("cdsNoiPACvDett");
  xrfNoiPaCv = new TZqfrDBDataSet(u"xrfNoiPaCv"_s, this);
  xrfNoiPaCv->DataSet = cdsNoiPACv;
  xrfNoiPaCv->SelectForm = u"TfmzunAnaMultiSelect"_s;
  xrfNoiPaCv->ShowSelectForm = true;
  xrfNoiPaCv->OpenDataSource = false;
  xrfNoiPaCv->CloseDataSource = true;
  xrfNoiPaCv->OnBeforeSelectForm = [this](TZqfrDBDataSet &d, TZqRptSelectForm *f) { xrfNoiPaCvBeforeSelectForm(d, f); };
  xrfNoiPaCv->OnAfterSelectForm = [this](TZqfrDBDataSet &d, TZqRptSelectForm *f) {
    AfterSelectForm(d, f);
    if (!cdsNoiPACv->Active() || cdsNoiPACv->IsEmpty())
      TdmZqRptFR::NienteDaStampare();
  };
  for (const auto &[name, ds] :
       {std::pair{"frdNoiPACvDett", cdsNoiPACvDett}, std::pair{"frdNoiPaCvParametri", cdsParametri}}) {
    auto *report = new TZqfrDBDataSet(QString::fromLatin1(name), this);
    report->DataSet = ds;
    report->OpenDataSource = false;
    report->CloseDataSource = false;
  }
  frdNoiPACvDett = findChild<TZqfrDBDataSet *>(u"frdNoiPACvDett"_s, Qt::FindDirectChildrenOnly);
  frdNoiPaCvParametri = findChild<TZqfrDBDataSet *>(u"frdNoiPaCvParametri"_s, Qt::FindDirectChildrenOnly);
  cdsNoiPACv->AfterScroll = [this](TZqClientDataSet &row) { cdsNoiPACvAfterScroll(row); };
  ChiediParametriCv = [](TZqClientDataSet &p) { return ExecuteWizCvBro(&p); };
}

QString TdmZunCURpt::BuildFiltroCv() const {
  TZqClientDataSet &p = *cdsParametri;
  QString filtro;
  const int mese = p.FieldByName(u"IMESID"_s)->AsInteger();
  if (mese > 0)
    filtro += u" AND EXTRACT(MONTH FROM CVC.DCVCINICOMPETENZA) = %1 AND EXTRACT(YEAR FROM CVC.DCVCINICOMPETENZA) = %2"_s
                  .arg(mese)
                  .arg(p.FieldByName(u"ANNO"_s)->AsInteger());
  QStringList stati;
  for (const StatoCv &s : kStati)
    if (p.FieldByName(QString::fromLatin1(s.param))->AsBoolean())
      stati << QString::number(s.stato);
  if (stati.size() < int(std::size(kStati)))
    filtro += stati.isEmpty() ? u" AND 1 = 0"_s : u" AND CVC.ICVCSTATUS IN (%1)"_s.arg(stati.join(u", "_s));
  return filtro;
}

void TdmZunCURpt::xrfNoiPaCvBeforeSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form) {
  NomeReport = dataSet.objectName();
  cdsNoiPACvDett->Close();
  TZqClientDataSet &p = *cdsParametri;
  p.Close();
  p.ClearFieldDefs();
  for (const char *n : {"ICOTID", "IMESID", "IMESIDA", "ICOTFONDAMENTALE", "Righe", "ANNO", "ICUTCID", "ICOMRID"})
    p.AddFieldDef(QString::fromLatin1(n), TZqFieldType::Integer);
  p.AddFieldDef(u"SMESLDESC"_s, TZqFieldType::String, 50);
  p.AddFieldDef(u"SMESLDESCA"_s, TZqFieldType::String, 50);
  for (const char *n : {"PREPARAZIONE", "ESPORTATI", "INVIATI", "PAGATI", "TOTALI", "NOTE", "NOMEFILEINTITOLO", "FILE",
                        "PER_DIPENDENTE"})
    p.AddFieldDef(QString::fromLatin1(n), TZqFieldType::Boolean);
  p.CreateDataSet();
  p.Append();
  p.FieldByName(u"ICOTFONDAMENTALE"_s)->SetAsInteger(1);
  for (const StatoCv &s : kStati)
    p.FieldByName(QString::fromLatin1(s.param))->SetAsBoolean(true);
  auto *window = dynamic_cast<TfmzunMultiSelect *>(form);
  if (!ChiediParametriCv || !ChiediParametriCv(p)) {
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
  // The items' columns exist before any person is reached, also when nobody is.
  CaricaDettaglio(-1);
  if (!window)
    return;
  TZqQueryCollection &list = *window->List();
  TZunUtil::LoadCommandText(u"QRY_CV_RPT_BRO_ELE"_s, list, u"EXECUTE"_s);
  list.SetSQL(list.SQL() + BuildFiltroCv());
  TZunUtil::ParseParams(list);
  list.SetParam(u"IANFID"_s, AnnoFinanziarioCorrente->Id());
}

void TdmZunCURpt::cdsNoiPACvAfterScroll(TZqClientDataSet &row) {
  if (!row.Active() || row.IsEmpty() || row.Eof())
    return;
  // A person not chosen shows no items (not those of the person before).
  const int acom = row.FieldByName(u"IACOMID"_s)->AsInteger();
  CaricaDettaglio(InElenco(acom) ? acom : -1);
}

void TdmZunCURpt::CaricaDettaglio(int acomId) {
  TZqQueryCollection q;
  TZunUtil::LoadCommandText(u"QRY_CV_RPT_BRO"_s, q, u"EXECUTE"_s);
  q.SetSQL(q.SQL() + BuildFiltroCv());
  TZunUtil::ParseParams(q);
  q.SetParam(u"IACOMID"_s, acomId);
  q.Open();
  TZqClientDataSet &d = *cdsNoiPACvDett;
  d.Close();
  d.LoadFromBytes(q.SaveToBytes(), d.objectName());
  // The file of a contract by its name, without the folder it was written to.
  for (d.First(); !d.Eof(); d.Next()) {
    TZqField *f = d.FieldByName(u"NOME_FILE"_s);
    if (f->IsNull())
      continue;
    d.Edit();
    f->SetAsString(QFileInfo(f->AsString()).fileName());
    d.Post();
  }
  d.SetIndexFieldNames(u"DCVCINICOMPETENZA;COD_ASSEGNO"_s);
  d.First();
}
