#include "zunMRptRiepiloghi.h"
#include "MevUCalcoliSql.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqQuery.h"
#include "ZqRptFR.h"
#include "ZunUUtil.h"
#include "mevUUtil.h"
#include "zunCContesto.h"
#include "zunFWizElenchiBanche.h"
#include "zunFWizRiepiloghi.h"
#include "zunUCalcoli.h"

using namespace Qt::StringLiterals;

TdmzunRptRiepiloghi *dmzunRptRiepiloghi = nullptr;

namespace {

TZqfrDBDataSet *reportDataSet(const QString &name, TZqClientDataSet *data, const QString &selectForm, QObject *owner) {
  auto *ds = new TZqfrDBDataSet(name, owner);
  ds->DataSet = data;
  ds->SelectForm = selectForm;
  ds->ShowSelectForm = true;
  ds->DoAfterSelect = true;
  // The module opens its datasets itself in the before-selection handlers.
  ds->OpenDataSource = false;
  ds->CloseDataSource = true;
  return ds;
}

TZqfrDBDataSet *link(const QString &name, TZqClientDataSet *data, QObject *owner) {
  auto *ds = new TZqfrDBDataSet(name, owner);
  ds->DataSet = data;
  ds->OpenDataSource = false;
  ds->CloseDataSource = false;
  return ds;
}

TZqClientDataSet *dataSet(const QString &name, QObject *owner) {
  auto *ds = new TZqClientDataSet(owner);
  ds->setObjectName(name);
  return ds;
}

} // namespace

TdmzunRptRiepiloghi::TdmzunRptRiepiloghi(QObject *owner) : TdmZqDataModule(owner) {
  setObjectName(u"dmzunRptRiepiloghi"_s);
  if (!dmzunRptRiepiloghi)
    dmzunRptRiepiloghi = this;

  cdsParametri = dataSet(u"cdsParametri"_s, this);
  cdsBancheMaster = dataSet(u"cdsBancheMaster"_s, this);
  cdsBancheSommario = dataSet(u"cdsBancheSommario"_s, this);
  cdsDipendenti = dataSet(u"cdsDipendenti"_s, this);
  cdsAccDip = dataSet(u"cdsAccDip"_s, this);
  xqcRiepilogoGenerale = dataSet(u"xqcRiepilogoGenerale"_s, this);
  cdsRiepScnt = dataSet(u"cdsRiepScnt"_s, this);
  cdsRiepScntAmm = dataSet(u"cdsRiepScntAmm"_s, this);
  cdsRiepGenRit = dataSet(u"cdsRiepGenRit"_s, this);
  cdsRiepTotali = dataSet(u"cdsRiepTotali"_s, this);
  cdsRegioni = dataSet(u"cdsRegioni"_s, this);
  cdsComuni = dataSet(u"cdsComuni"_s, this);
  cdsCot = dataSet(u"cdsCot"_s, this);

  const QString multi = u"TfmzunMultiSelect"_s;
  xfrdBancheMaster = reportDataSet(u"xfrdBancheMaster"_s, cdsBancheMaster, multi, this);
  xfrdBancheSommario = reportDataSet(u"xfrdBancheSommario"_s, cdsBancheSommario, multi, this);
  xrfBancheAcconto = reportDataSet(u"xrfBancheAcconto"_s, cdsAccDip, u"TfmzunAnaMultiSelect"_s, this);
  xfrdRiepilogoGenerale = reportDataSet(u"xfrdRiepilogoGenerale"_s, xqcRiepilogoGenerale, multi, this);
  xfrdRiepGenRitenute = reportDataSet(u"xfrdRiepGenRitenute"_s, xqcRiepilogoGenerale, multi, this);
  xfdrRiepilogoRitenute = reportDataSet(u"xfdrRiepilogoRitenute"_s, xqcRiepilogoGenerale, multi, this);
  xfdrRiepilogoRitenuteVarie = reportDataSet(u"xfdrRiepilogoRitenuteVarie"_s, xqcRiepilogoGenerale, multi, this);
  xfdrRiepilogoNetti = reportDataSet(u"xfdrRiepilogoNetti"_s, xqcRiepilogoGenerale, multi, this);

  frdDipendenti = link(u"frdDipendenti"_s, cdsDipendenti, this);
  frdRiepScnt = link(u"frdRiepScnt"_s, cdsRiepScnt, this);
  frdRiepScntAmm = link(u"frdRiepScntAmm"_s, cdsRiepScntAmm, this);
  frdRiepGenRit = link(u"frdRiepGenRit"_s, cdsRiepGenRit, this);
  frdRegioni = link(u"frdRegioni"_s, cdsRegioni, this);
  frdComuni = link(u"frdComuni"_s, cdsComuni, this);
  frdCot = link(u"frdCot"_s, cdsCot, this);
  frdParametri = link(u"frdRiepParametri"_s, cdsParametri, this);

  xfrdBancheMaster->OnBeforeSelectForm = [this](TZqfrDBDataSet &d, TZqRptSelectForm *f) {
    xfrdBancheMasterBeforeSelectForm(d, f);
  };
  xfrdBancheSommario->OnBeforeSelectForm = [this](TZqfrDBDataSet &d, TZqRptSelectForm *f) {
    xfrdBancheSommarioBeforeSelectForm(d, f);
  };
  xrfBancheAcconto->OnBeforeSelectForm = [this](TZqfrDBDataSet &d, TZqRptSelectForm *f) {
    xrfBancheAccontoBeforeSelectForm(d, f);
  };
  xrfBancheAcconto->OnAfterSelectForm = [this](TZqfrDBDataSet &d, TZqRptSelectForm *f) {
    xrfBancheAccontoAfterSelectForm(d, f);
  };
  for (TZqfrDBDataSet *ds : {xfrdRiepilogoGenerale, xfrdRiepGenRitenute, xfdrRiepilogoRitenute,
                             xfdrRiepilogoRitenuteVarie, xfdrRiepilogoNetti})
    ds->OnBeforeSelectForm = [this](TZqfrDBDataSet &d, TZqRptSelectForm *f) {
      xfrdRiepilogoGeneraleBeforeSelectForm(d, f);
    };

  cdsBancheMaster->AfterScroll = [this](TZqClientDataSet &ds) { cdsBancheMasterAfterScroll(ds); };
  // A report that ends before reaching its lists writes no payment date later.
  cdsBancheMaster->AfterClose = [this](TZqClientDataSet &) {
    m_dateInAttesa = false;
    m_regsDaDatare.clear();
  };
  // The office answers the wizards (help of "Stampe dei compensi"); tests
  // answer in their place.
  constexpr int kHelpStampe = 1360;
  ChiediElenchiBanche = [](TZqClientDataSet &p) {
    return !TfmzunWizard::ExecuteWizard(new TfmzunWizElenchiBanche(), &p, nullptr, kHelpStampe).isEmpty();
  };
  ChiediAccontiBanche = [](TZqClientDataSet &p) {
    return !TfmzunWizard::ExecuteWizard(new TfmzunWizAccontiBanche(), &p, nullptr, kHelpStampe).isEmpty();
  };
  ChiediRiepiloghi = [](TZqClientDataSet &p) {
    return !TfmzunWizard::ExecuteWizard(new TfmzunWizRiepiloghi(), &p, nullptr, kHelpStampe).isEmpty();
  };
  DefinisciDipendenti(*cdsDipendenti);
  CreaParametri();
  InitRiepiloghi();
}

TdmzunRptRiepiloghi::~TdmzunRptRiepiloghi() {
  if (dmzunRptRiepiloghi == this)
    dmzunRptRiepiloghi = nullptr;
}

TZqQuery &TdmzunRptRiepiloghi::Appoggio() {
  if (!qquAppoggio)
    qquAppoggio = std::make_unique<TZqQuery>();
  return *qquAppoggio;
}

// ---------------------------------------------------------------- the report started last

void TdmzunRptRiepiloghi::CreaParametri() {
  using T = TZqFieldType;
  cdsParametri->Close();
  cdsParametri->ClearFieldDefs();
  for (const char *n : {"ICOTID", "IMESID", "ITIPOESECUZIONE", "ICOTFONDAMENTALE"})
    cdsParametri->AddFieldDef(QString::fromLatin1(n), T::Integer);
  cdsParametri->AddFieldDef(u"Data_Pagamento"_s, T::Date);
  cdsParametri->AddFieldDef(u"Aggregazione"_s, T::Integer);
  cdsParametri->AddFieldDef(u"ILOCID"_s, T::Integer);
  cdsParametri->AddFieldDef(u"PATH"_s, T::String, 1);
  cdsParametri->AddFieldDef(u"IREGSGRUPPO"_s, T::Integer);
  cdsParametri->AddFieldDef(u"PER_PROGETTO"_s, T::Boolean);
  cdsParametri->AddFieldDef(u"LSTAMPACFBANCA"_s, T::Boolean);
  cdsParametri->AddFieldDef(u"Registra_Data"_s, T::Boolean);
  cdsParametri->CreateDataSet();
  // The layouts read the parameters after every report: they stay open.
  cdsParametri->Tag = 1;
  cdsParametri->Append();
}

void TdmzunRptRiepiloghi::IniziaReport(TZqfrDBDataSet &dataSet, const QString &path) {
  ComponenteCorrente = dataSet.objectName();
  // Statements prepared for the previous report may carry its filters.
  m_dettQuery.reset();
  m_netti.reset();
  m_datiLiq.reset();
  m_indirizzo.reset();
  m_dett.reset();
  CreaParametri();
  if (!path.isEmpty())
    cdsParametri->FieldByName(u"PATH"_s)->SetAsString(path);
}

int TdmzunRptRiepiloghi::ParInt(const QString &field) const {
  TZqField *f = cdsParametri->FindField(field);
  return f && !f->IsNull() ? f->AsInteger() : 0;
}

bool TdmzunRptRiepiloghi::ParBool(const QString &field) const {
  TZqField *f = cdsParametri->FindField(field);
  return f && !f->IsNull() && f->AsBoolean();
}

QDate TdmzunRptRiepiloghi::ParDate(const QString &field) const {
  TZqField *f = cdsParametri->FindField(field);
  return f && !f->IsNull() ? f->AsDate() : QDate();
}

bool TdmzunRptRiepiloghi::IsAccessorio() const {
  return ParInt(u"ICOTFONDAMENTALE"_s) == 3;
}

// ---------------------------------------------------------------- filters

QString TdmzunRptRiepiloghi::NomeQuery(const QString &name) const {
  return name + (IsAccessorio() ? u"_ACC"_s : u"_FOND"_s);
}

QString TdmzunRptRiepiloghi::FiltroGruppo() const {
  return u" AND REGS.IREGSGRUPPO="_s + QString::number(ParInt(u"IREGSGRUPPO"_s));
}

QString TdmzunRptRiepiloghi::FiltroProgetto(const QVariant &projectId) const {
  QString text = IsAccessorio() ? u" AND VARM"_s : u" AND REGS"_s;
  bool ok = false;
  const int id = projectId.isNull() ? 0 : projectId.toInt(&ok);
  if (!ok)
    return text + u".IVPROID IS NULL"_s;
  return text + u".IVPROID="_s + QString::number(id);
}

void TdmzunRptRiepiloghi::ApplicaFiltri(TZqQuery &query, const QVariant &projectId) const {
  query.SetSQL(TMevSql::FormatMarkers(query.SQL(), {FiltroProgetto(projectId) + FiltroGruppo()}));
}

int TdmzunRptRiepiloghi::GetIstitutoCassiere() {
  // Read for the year being printed: after a change of year or of cashier the
  // people without a branch go to the branch in force now.
  TZqClientDataSet cassiere;
  m_cassiere = TzunCalcola::OpenIstitutoCassiere(cassiere);
  return m_cassiere;
}

void TdmzunRptRiepiloghi::ApriCot() {
  TZqQuery q;
  TMevSql::Load(q, u"QRY_RBAN_COT"_s);
  q.SetParamIfPresent(u"IANFID"_s, zunAnfIdCorrente());
  q.SetParamIfPresent(u"IMESID"_s, ParInt(u"IMESID"_s));
  q.SetParamIfPresent(u"ICOTID"_s, ParInt(u"ICOTID"_s));
  cdsCot->Close();
  cdsCot->ClearFieldDefs();
  TMevSql::Open(q, *cdsCot);
  cdsCot->Tag = 1;
}

// ---------------------------------------------------------------- employees

void TdmzunRptRiepiloghi::DefinisciDipendenti(TZqClientDataSet &ds) {
  using T = TZqFieldType;
  ds.Close();
  ds.ClearFieldDefs();
  ds.AddFieldDef(u"IACOMID"_s, T::Integer);
  ds.AddFieldDef(u"IREGSID"_s, T::Integer);
  ds.AddFieldDef(u"IVPROID"_s, T::Integer);
  ds.AddFieldDef(u"IANAID"_s, T::Integer);
  ds.AddFieldDef(u"IANACAGID"_s, T::Integer);
  ds.AddFieldDef(u"SANACAGCODE"_s, T::String, 10);
  ds.AddFieldDef(u"SANACOGNOME"_s, T::String, 60);
  ds.AddFieldDef(u"SANANOME"_s, T::String, 60);
  ds.AddFieldDef(u"ITNOZELMOCODE"_s, T::Integer);
  ds.AddFieldDef(u"STNOSDESC"_s, T::String, 60);
  ds.AddFieldDef(u"IQARZELMOCODE"_s, T::Integer);
  ds.AddFieldDef(u"SQARSDESC"_s, T::String, 60);
  ds.AddFieldDef(u"LACOMBANESTERA"_s, T::Integer);
  // Computed once per row.
  ds.AddFieldDef(u"Codice_Anagrafico"_s, T::String, 10);
  ds.AddFieldDef(u"Conto_Corrente"_s, T::String, 60);
  ds.AddFieldDef(u"Luogo_Nascita"_s, T::String, 100);
  ds.AddFieldDef(u"Data_Nascita"_s, T::Date);
  ds.AddFieldDef(u"Codice_Fiscale"_s, T::String, 16);
  ds.AddFieldDef(u"Indirizzo"_s, T::String, 120);
  ds.AddFieldDef(u"ABI"_s, T::String, 10);
  ds.AddFieldDef(u"Modalita_pagamento"_s, T::String, 60);
  ds.AddFieldDef(u"CAB"_s, T::String, 10);
  ds.AddFieldDef(u"Denominazione_ABI"_s, T::String, 60);
  ds.AddFieldDef(u"Denominazione_CAB"_s, T::String, 60);
  ds.AddFieldDef(u"Lordo"_s, T::Currency);
  ds.AddFieldDef(u"Netto"_s, T::Currency);
  ds.AddFieldDef(u"TotaleRitenute"_s, T::Currency);
  DefinisciDipendentiRiepiloghi(ds);
  ds.CreateDataSet();
}

void TdmzunRptRiepiloghi::cdsDipendentiCalcFields(TZqClientDataSet &row) {
  TZqField *code = row.FieldByName(u"SANACAGCODE"_s);
  row.FieldByName(u"Codice_Anagrafico"_s)->SetAsString(TZunUtil::NormalizeInteger(code->AsString()));
  if (ComponenteCorrente == u"xfdrRiepilogoRitenute"_s || ComponenteCorrente == u"xfdrRiepilogoRitenuteVarie"_s)
    CalcDipendenteRitenute(row);
  else if (ComponenteCorrente == u"xfdrRiepilogoNetti"_s)
    CalcDipendenteNetti(row);
  else if (ComponenteCorrente == u"xfrdBancheMaster"_s)
    CalcDipendenteBanca(row);
}

void TdmzunRptRiepiloghi::CompletaDipendenti() {
  const bool log = cdsDipendenti->LogChanges();
  cdsDipendenti->SetLogChanges(false);
  for (cdsDipendenti->First(); !cdsDipendenti->Eof(); cdsDipendenti->Next()) {
    cdsDipendenti->Edit();
    cdsDipendentiCalcFields(*cdsDipendenti);
    cdsDipendenti->Post();
  }
  cdsDipendenti->SetLogChanges(log);
  cdsDipendenti->First();
}
