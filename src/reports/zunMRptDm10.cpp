#include "zunMRptDm10.h"
#include "MevUCalcoli.h"
#include "MevUCalcoliSql.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqRptFR.h"
#include "ZqWait.h"
#include "ZunUUtil.h"
#include "zunCContesto.h"
#include "zunFWizDm10.h"
#include "zunMRptBase.h"

using namespace Qt::StringLiterals;

TdmZunRptDm10 *dmZunRptDm10 = nullptr;

namespace {

// INPS withholding codes: full time and part time.
constexpr int kRiceInps = 3;
constexpr int kRiceInpsPt = 13;
// The kind of compensation whose lines go under the accessory company number.
constexpr int kCompensiAccessori = 3;

TZqClientDataSet *dataSet(const QString &name, QObject *owner) {
  auto *ds = new TZqClientDataSet(owner);
  ds->setObjectName(name);
  return ds;
}

TZqfrDBDataSet *link(const QString &name, TZqClientDataSet *data, QObject *owner) {
  auto *ds = new TZqfrDBDataSet(name, owner);
  ds->DataSet = data;
  ds->OpenDataSource = false;
  ds->CloseDataSource = false;
  return ds;
}

} // namespace

TdmZunRptDm10::TdmZunRptDm10(QObject *owner) : TdmZqDataModule(owner) {
  setObjectName(u"dmZunRptDm10"_s);
  if (!dmZunRptDm10)
    dmZunRptDm10 = this;
  cdsCodici = dataSet(u"cdsCodici"_s, this);
  cdsParametri = dataSet(u"cdsParametri"_s, this);
  cdsDipendenti = dataSet(u"cdsDipendenti"_s, this);
  cdsDM10 = dataSet(u"cdsDM10"_s, this);
  cdsMatINPS = dataSet(u"cdsMatINPS"_s, this);
  cdsContaDip = dataSet(u"cdsContaDip"_s, this);
  creaCodici();

  xfrdDipendenti = new TZqfrDBDataSet(u"xfrdDipendenti"_s, this);
  xfrdDipendenti->DataSet = cdsDipendenti;
  xfrdDipendenti->SelectForm = u"TfmzunMultiSelect"_s;
  xfrdDipendenti->ShowSelectForm = true;
  xfrdDipendenti->DoAfterSelect = false;
  xfrdDipendenti->OpenDataSource = false;
  xfrdDipendenti->CloseDataSource = false;
  xfrdDipendenti->OnBeforeSelectForm = [this](TZqfrDBDataSet &d, TZqRptSelectForm *f) {
    xfrdDipendentiBeforeSelectForm(d, f);
  };
  frdDM10 = link(u"frdDM10"_s, cdsDM10, this);
  frdMatricolaINPS = link(u"frdMatricolaINPS"_s, cdsMatINPS, this);
  frdParametri = link(u"frdDm10Parametri"_s, cdsParametri, this);
}

TdmZunRptDm10::~TdmZunRptDm10() {
  if (dmZunRptDm10 == this)
    dmZunRptDm10 = nullptr;
}

void TdmZunRptDm10::creaCodici() {
  cdsCodici->Close();
  cdsCodici->ClearFieldDefs();
  cdsCodici->AddFieldDef(u"ID"_s, TZqFieldType::Integer);
  cdsCodici->AddFieldDef(u"Codice"_s, TZqFieldType::String, 20);
  cdsCodici->CreateDataSet();
  const char *codici[] = {"Tempo pieno", "Tempo parziale", "MA00", "FE00", "FZ00"};
  int id = 0;
  for (const char *c : codici) {
    cdsCodici->Append();
    cdsCodici->FieldByName(u"ID"_s)->SetAsInteger(++id);
    cdsCodici->FieldByName(u"Codice"_s)->SetAsString(QString::fromLatin1(c));
    cdsCodici->Post();
  }
  cdsCodici->MergeChangeLog();
}

void TdmZunRptDm10::CreaParametri() {
  cdsParametri->Close();
  cdsParametri->ClearFieldDefs();
  cdsParametri->AddFieldDef(u"IMESID"_s, TZqFieldType::Integer);
  cdsParametri->AddFieldDef(u"Anno_Finanziario"_s, TZqFieldType::Integer);
  cdsParametri->AddFieldDef(u"Mese"_s, TZqFieldType::String, 30);
  cdsParametri->AddFieldDef(u"ICOTFONDAMENTALE"_s, TZqFieldType::Integer);
  cdsParametri->AddFieldDef(u"MatricolaINPS"_s, TZqFieldType::String, 10);
  cdsParametri->AddFieldDef(u"MatricolaINPSAcc"_s, TZqFieldType::String, 10);
  cdsParametri->CreateDataSet();
  cdsParametri->Append();
  cdsParametri->FieldByName(u"Anno_Finanziario"_s)->SetAsInteger(zunAnnoCorrente());
  cdsParametri->Post();
  cdsParametri->Edit();
  // The triples counted so far.
  cdsContaDip->Close();
  cdsContaDip->ClearFieldDefs();
  cdsContaDip->AddFieldDef(u"MatricolaINPS"_s, TZqFieldType::String, 10);
  cdsContaDip->AddFieldDef(u"IACOMID"_s, TZqFieldType::Integer);
  cdsContaDip->AddFieldDef(u"ID"_s, TZqFieldType::Integer);
  cdsContaDip->CreateDataSet();
}

void TdmZunRptDm10::registraMatricola(const QString &number) {
  if (cdsMatINPS->Locate(u"MatricolaINPS"_s, number))
    return;
  cdsMatINPS->Append();
  cdsMatINPS->FieldByName(u"MatricolaINPS"_s)->SetAsString(number);
  cdsMatINPS->Post();
  for (cdsCodici->First(); !cdsCodici->Eof(); cdsCodici->Next()) {
    cdsDM10->Append();
    cdsDM10->FieldByName(u"MatricolaINPS"_s)->SetAsString(number);
    cdsDM10->FieldByName(u"ID"_s)->SetAsInteger(cdsCodici->FieldByName(u"ID"_s)->AsInteger());
    cdsDM10->FieldByName(u"Codice"_s)->SetAsString(cdsCodici->FieldByName(u"Codice"_s)->AsString());
    cdsDM10->FieldByName(u"Num_Dipendenti"_s)->SetAsInteger(0);
    cdsDM10->FieldByName(u"Num_giorni"_s)->SetAsInteger(0);
    cdsDM10->FieldByName(u"Retribuzioni"_s)->SetAsCurrency(Currency());
    cdsDM10->FieldByName(u"Somme_a_Debito"_s)->SetAsCurrency(Currency());
    cdsDM10->Post();
  }
}

QString TdmZunRptDm10::matricola() const {
  return cdsParametri->FieldByName(u"MatricolaINPS"_s)->AsString().trimmed();
}

QString TdmZunRptDm10::matricolaAcc() const {
  // A blank accessory number: accessory pay goes under the main one.
  const QString acc = cdsParametri->FieldByName(u"MatricolaINPSAcc"_s)->AsString().trimmed();
  return acc.isEmpty() ? matricola() : acc;
}

bool TdmZunRptDm10::conta(const QString &number, int acom, int code) {
  if (cdsContaDip->Locate(u"MatricolaINPS;IACOMID;ID"_s, QVariantList{number, acom, code}))
    return false;
  cdsContaDip->Append();
  cdsContaDip->FieldByName(u"MatricolaINPS"_s)->SetAsString(number);
  cdsContaDip->FieldByName(u"IACOMID"_s)->SetAsInteger(acom);
  cdsContaDip->FieldByName(u"ID"_s)->SetAsInteger(code);
  cdsContaDip->Post();
  return true;
}

void TdmZunRptDm10::aggiungiDipendente(const QString &number, int code) {
  if (!cdsDM10->Locate(u"MatricolaINPS;ID"_s, QVariantList{number, code}))
    throw EZqError(u"Codice DM10 %1 mancante per la matricola %2"_s.arg(code).arg(number));
  cdsDM10->Edit();
  TZqField *n = cdsDM10->FieldByName(u"Num_Dipendenti"_s);
  n->SetAsInteger(n->AsInteger() + 1);
  cdsDM10->Post();
}

void TdmZunRptDm10::processaRiga() {
  TZqClientDataSet &row = *cdsDipendenti;
  row.Edit();
  const int kind = row.FieldByName(u"IRICEID"_s)->AsInteger() == kRiceInps ? kTempoPieno : kTempoParziale;
  if (kind == kTempoParziale) {
    // Part-time lines are counted in hours, a half going to the even hour.
    const Currency ore = row.FieldByName(u"Ore"_s)->AsCurrency().rounded(0, RoundMode::HalfToEven);
    row.FieldByName(u"Giorni"_s)->SetAsInteger(int(ore.raw() / Currency::Scale));
  }
  cdsCodici->Locate(u"ID"_s, kind);
  row.FieldByName(u"Codice"_s)->SetAsString(cdsCodici->FieldByName(u"Codice"_s)->AsString());
  const QString number =
      row.FieldByName(u"ICOTFONDAMENTALE"_s)->AsInteger() == kCompensiAccessori ? matricolaAcc() : matricola();
  row.FieldByName(u"MatricolaINPS"_s)->SetAsString(number);
  const int acom = row.FieldByName(u"IACOMID"_s)->AsInteger();

  if (conta(number, acom, kind))
    aggiungiDipendente(number, kind);
  cdsDM10->Locate(u"MatricolaINPS;ID"_s, QVariantList{number, kind});
  cdsDM10->Edit();
  auto add = [this, &row](const char *target, const char *source) {
    TZqField *t = cdsDM10->FieldByName(QString::fromLatin1(target));
    t->SetAsCurrency(t->AsCurrency() + row.FieldByName(QString::fromLatin1(source))->AsCurrency());
  };
  TZqField *giorni = cdsDM10->FieldByName(u"Num_giorni"_s);
  giorni->SetAsInteger(giorni->AsInteger() + row.FieldByName(u"Giorni"_s)->AsInteger());
  // Pay and contributions add up exactly, every cent of every line.
  add("Retribuzioni", "Imponibili");
  add("Somme_a_Debito", "Contributi");
  cdsDM10->Post();

  const int sesso = row.FieldByName(u"Sesso"_s)->AsString().trimmed() == u"F"_s ? kFE00 : kMA00;
  if (conta(number, acom, sesso)) {
    aggiungiDipendente(number, sesso);
    aggiungiDipendente(number, kFZ00);
  }
  row.Post();
}

bool TdmZunRptDm10::Costruisci() {
  // Made on first use: the module exists before the program connects.
  if (!qquDipendenti)
    qquDipendenti = std::make_unique<TZqQuery>();
  TZqQuery &q = *qquDipendenti;
  TMevSql::Load(q, u"QRY_DM10_DIP"_s, QString(), {TMevCalcola::GetTipiNominaNonDipendenti()});
  q.SetParam(u"IANFID"_s, zunAnfIdCorrente());
  q.SetParam(u"IMESID"_s, cdsParametri->FieldByName(u"IMESID"_s)->AsInteger());
  q.SetParam(u"IDWGID"_s, TZunUtil::GetIstitutoId());
  q.SetParam(u"RICE_COD_INPS_OI"_s, kRiceInps);
  q.SetParam(u"RICE_COD_INPS_PT"_s, kRiceInpsPt);
  cdsDipendenti->Close();
  cdsDipendenti->ClearFieldDefs();
  TMevSql::Open(q, *cdsDipendenti);
  if (cdsDipendenti->IsEmpty())
    return false;

  // The renderer closes the report's datasets after a print (or a stop):
  // the codes are made again for the next draft.
  if (!cdsCodici->Active())
    creaCodici();
  cdsDM10->SetMasterSource(nullptr, QString(), QString());
  cdsDM10->Close();
  cdsDM10->ClearFieldDefs();
  cdsDM10->AddFieldDef(u"MatricolaINPS"_s, TZqFieldType::String, 10);
  cdsDM10->AddFieldDef(u"ID"_s, TZqFieldType::Integer);
  cdsDM10->AddFieldDef(u"Codice"_s, TZqFieldType::String, 20);
  cdsDM10->AddFieldDef(u"Num_Dipendenti"_s, TZqFieldType::Integer);
  cdsDM10->AddFieldDef(u"Num_giorni"_s, TZqFieldType::Integer);
  cdsDM10->AddFieldDef(u"Retribuzioni"_s, TZqFieldType::Currency);
  cdsDM10->AddFieldDef(u"Somme_a_Debito"_s, TZqFieldType::Currency);
  cdsDM10->CreateDataSet();
  cdsMatINPS->Close();
  cdsMatINPS->ClearFieldDefs();
  cdsMatINPS->AddFieldDef(u"MatricolaINPS"_s, TZqFieldType::String, 10);
  cdsMatINPS->CreateDataSet();
  registraMatricola(matricola());
  registraMatricola(matricolaAcc());

  // One step per line; a stop ends the draft before anything is printed.
  TZqWait *wait = fmZqWait();
  wait->SetOperazione(u"Brogliaccio DM/10"_s);
  wait->InitProgressBar(cdsDipendenti->RecordCount());
  wait->Show();
  m_fermato = false;
  try {
    for (cdsDipendenti->First(); !cdsDipendenti->Eof(); cdsDipendenti->Next()) {
      processaRiga();
      m_fermato = wait->StopRequested();
      wait->StepProgressBar();
    }
  } catch (...) {
    wait->Hide();
    throw;
  }
  wait->Hide();
  cdsDipendenti->MergeChangeLog();
  cdsDipendenti->SetIndexFieldNames(u"MatricolaINPS;IRICEID;SANACOGNOME;SANANOME"_s);
  cdsDipendenti->Last();
  cdsDipendenti->First();
  cdsDM10->MergeChangeLog();
  cdsMatINPS->MergeChangeLog();
  cdsDM10->SetIndexFieldNames(u"MatricolaINPS;ID"_s);
  cdsDM10->SetMasterSource(cdsMatINPS, u"MatricolaINPS"_s, u"MatricolaINPS"_s);
  cdsMatINPS->First();
  return true;
}

void TdmZunRptDm10::xfrdDipendentiBeforeSelectForm(TZqfrDBDataSet &, TZqRptSelectForm *form) {
  CreaParametri();
  if (TfmzunWizard::ExecuteWizard(new TfmzunWizDm10(), cdsParametri, nullptr, HelpContext).isEmpty()) {
    form->CancelSelection();
    return;
  }
  if (cdsParametri->State() != TZqDataSetState::Browse)
    cdsParametri->Post();
  bool costruito = false;
  try {
    costruito = Costruisci();
  } catch (...) {
    if (!m_fermato)
      throw;
    // Stopped from the wait window: nothing is printed.
    form->CancelSelection();
    return;
  }
  if (!costruito) {
    TdmZunRptBase::NienteDaStampare(form);
    return;
  }
  form->SkipSelection();
}
