#include "zunMRptInd.h"
#include "MevUCalcoliSql.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqParams.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqRptFR.h"
#include "ZqTransaction.h"
#include "ZunUUtil.h"
#include "zunCContesto.h"
#include "zunFMultiSelect.h"
#include "zunMAccCalcola.h"

#include <QCheckBox>
#include <QDate>
#include <QStringList>

using namespace Qt::StringLiterals;

TdmZunRptInd *dmZunRptInd = nullptr;

namespace {

constexpr int kFamigliaEsami = 7;     // compensation family of the State exams
constexpr int kVoceTrasferta = 50;    // the travel item of an exam variation
constexpr int kRiceIrpefMassima = 11; // IRPEF at the highest rate

TZqClientDataSet *cds(const char *name, QObject *owner) {
  auto *ds = new TZqClientDataSet(owner);
  ds->setObjectName(QString::fromLatin1(name));
  return ds;
}

TZqfrDBDataSet *dettaglio(const QString &name, TZqClientDataSet *data, QObject *owner) {
  auto *ds = new TZqfrDBDataSet(name, owner);
  ds->DataSet = data;
  ds->OpenDataSource = false;
  ds->CloseDataSource = false;
  return ds;
}

// Opens a loaded statement into a dataset whose fields are all optional.
void apri(TZqQuery &q, TZqClientDataSet &target) {
  target.Close();
  target.ClearFieldDefs();
  TMevSql::Open(q, target);
  for (int i = 0; i < target.FieldCount(); ++i)
    target.Fields(i)->Def().required = false;
}

} // namespace

TdmZunRptInd::TdmZunRptInd(QObject *owner) : TdmZunRptBase(owner) {
  setObjectName(u"dmZunRptInd"_s);
  if (!dmZunRptInd)
    dmZunRptInd = this;
  cdsElencoIndEsa = cds("cdsElencoIndEsa", this);
  cdsParametri = cds("cdsParametri", this);
  cdsAcom = cds("cdsAcom", this);
  qquIndirizzo = cds("qquIndirizzo", this);
  cdsComm = cds("cdsComm", this);
  cdsEsaRighe = cds("cdsEsaRighe", this);
  cdsLiquidazione = cds("cdsLiquidazione", this);
  cdsTrasferte = cds("cdsTrasferte", this);
  // The fixed table stays open from one report to the next.
  cdsTrasferte->Tag = 1;
  creaTrasferte();

  xfrdIndEsa = new TZqfrDBDataSet(u"xfrdIndEsa"_s, this);
  xfrdIndEsa->DataSet = cdsElencoIndEsa;
  xfrdIndEsa->SelectForm = u"TfmzunEsaMultiSelect"_s;
  xfrdIndEsa->ShowSelectForm = true;
  xfrdIndEsa->OpenDataSource = false;
  xfrdIndEsa->CloseDataSource = true;
  xfrdIndEsa->OnBeforeSelectForm = [this](TZqfrDBDataSet &d, TZqRptSelectForm *f) { xfrdIndEsaBeforeSelectForm(d, f); };
  xfrdIndEsa->OnAfterSelectForm = [this](TZqfrDBDataSet &d, TZqRptSelectForm *f) { xfrdIndEsaAfterSelectForm(d, f); };
  frdParametriEsa = dettaglio(u"frdParametriEsa"_s, cdsParametri, this);
  frdAcomEsa = dettaglio(u"frdAcomEsa"_s, cdsAcom, this);
  frdIndirizzoEsa = dettaglio(u"frdIndirizzoEsa"_s, qquIndirizzo, this);
  frdComm = dettaglio(u"frdComm"_s, cdsComm, this);
  frdEsaRighe = dettaglio(u"frdEsaRighe"_s, cdsEsaRighe, this);
  frdLiquidazione = dettaglio(u"frdLiquidazione"_s, cdsLiquidazione, this);
  frdTrasferte = dettaglio(u"frdTrasferte"_s, cdsTrasferte, this);

  // The details hold one variation at a time: they are built again whenever
  // the renderer reaches another row, on its second pass too.
  cdsElencoIndEsa->AfterOpen = [this](TZqClientDataSet &) { m_corrente = 0; };
  cdsElencoIndEsa->AfterScroll = [this](TZqClientDataSet &row) {
    if (!row.Active() || row.IsEmpty() || row.Eof())
      return;
    const int varmId = row.FieldByName(u"IVARMID"_s)->AsInteger();
    if (!InElenco(varmId))
      return;
    AvanzaAttesa(row, varmId, u"Prospetti dei compensi per gli esami di Stato"_s);
    if (varmId == m_corrente)
      return;
    ApriEsame(row);
  };
  cdsComm->AfterScroll = [this](TZqClientDataSet &) { posizionaTrasferta(); };
}

TdmZunRptInd::~TdmZunRptInd() {
  if (dmZunRptInd == this)
    dmZunRptInd = nullptr;
}

QString TdmZunRptInd::DescrizioneTrasferta(int codice) {
  switch (codice) {
  case 1:
    return u"Nel comune di servizio o di abituale dimora"_s;
  case 2:
    return u"Fuori del proprio comune in sede raggiungibile entro 60 minuti"_s;
  case 3:
    return u"Fuori del proprio comune in sede raggiungibile tra 61 e 100 minuti"_s;
  case 4:
    return u"Fuori del proprio comune in sede raggiungibile in più di 100 minuti"_s;
  default:
    return QString();
  }
}

void TdmZunRptInd::creaTrasferte() {
  cdsTrasferte->Close();
  cdsTrasferte->ClearFieldDefs();
  cdsTrasferte->AddFieldDef(u"Codice"_s, TZqFieldType::Integer);
  cdsTrasferte->AddFieldDef(u"Descrizione"_s, TZqFieldType::String, 100);
  cdsTrasferte->CreateDataSet();
  for (int codice = 1; codice <= 4; ++codice) {
    cdsTrasferte->Append();
    cdsTrasferte->FieldByName(u"Codice"_s)->SetAsInteger(codice);
    cdsTrasferte->FieldByName(u"Descrizione"_s)->SetAsString(DescrizioneTrasferta(codice));
    cdsTrasferte->Post();
  }
  cdsTrasferte->MergeChangeLog();
}

void TdmZunRptInd::posizionaTrasferta() {
  if (!cdsTrasferte->Active())
    creaTrasferte();
  // Only the commission's kind shows; an unknown kind shows none.
  const int codice = cdsComm->Active() && !cdsComm->IsEmpty() && !cdsComm->Eof()
                         ? cdsComm->FieldByName(u"IVAESTIPOTRASFERTA"_s)->AsInteger()
                         : 0;
  cdsTrasferte->SetFilter(u"CODICE="_s + QString::number(codice));
  cdsTrasferte->SetFiltered(true);
  cdsTrasferte->First();
}

TdmZunAccCalcola &TdmZunRptInd::AccCalcola() {
  if (dmZunAccCalcola)
    return *dmZunAccCalcola;
  if (!m_acc)
    m_acc = std::make_unique<TdmZunAccCalcola>();
  return *m_acc;
}

QString TdmZunRptInd::AnnoScolastico() {
  TZqQuery q;
  TMevSql::Load(q, u"QRY_IND_ESA_ANS"_s);
  q.SetParam(u"IANSID"_s, xgvmGlobalVar()->GetParams(u"ZQUP_AnsId"_s).toInt());
  q.Exec();
  if (!q.Next())
    return QString();
  return QString::number(q.Value(0).toDate().year()) + u'/' + QString::number(q.Value(1).toDate().year());
}

void TdmZunRptInd::xfrdIndEsaBeforeSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form) {
  NomeReport = dataSet.objectName();
  AttesaFatti.clear();
  m_corrente = 0;
  m_ricalcolate.clear();
  cdsParametri->Close();
  cdsParametri->ClearFieldDefs();
  cdsParametri->AddFieldDef(u"Tipo_Indirizzo"_s, TZqFieldType::Integer);
  cdsParametri->AddFieldDef(u"AnnoScolastico"_s, TZqFieldType::String, 9);
  cdsParametri->AddFieldDef(u"Registrati"_s, TZqFieldType::Boolean);
  cdsParametri->CreateDataSet();
  cdsParametri->Append();
  cdsParametri->FieldByName(u"AnnoScolastico"_s)->SetAsString(AnnoScolastico());
  cdsParametri->FieldByName(u"Registrati"_s)->SetAsBoolean(true);
  cdsParametri->Post();
  CaricaElencoSelezione(
      dataSet, form,
      {u"QRY_IND_ESA_ELE"_s,
       {},
       QString(),
       {{u"IANFID"_s, zunAnfIdCorrente()}, {u"IDWGID"_s, TZunUtil::GetIstitutoId()}, {u"ICOSID"_s, kFamigliaEsami}},
       u"SANACOGNOME;SANANOME;IMESID"_s});
}

void TdmZunRptInd::xfrdIndEsaAfterSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form) {
  // The address kind and the registered choice are known before the
  // selection is copied: the copy already builds the first row's details.
  if (auto *esa = dynamic_cast<TfmzunEsaMultiSelect *>(form)) {
    cdsParametri->Edit();
    cdsParametri->FieldByName(u"Tipo_Indirizzo"_s)->SetAsInteger(esa->TipoIndirizzo());
    cdsParametri->FieldByName(u"Registrati"_s)->SetAsBoolean(esa->Registrati()->isChecked());
    cdsParametri->Post();
  }
  m_corrente = 0;
  AfterSelectForm(dataSet, form);
  // A choice that shows nobody (the registered ones asked for, none registered)
  // has no variation to build the statement on.
  if (cdsElencoIndEsa->IsEmpty()) {
    NienteDaStampare(nullptr);
    zqAbort();
  }
}

void TdmZunRptInd::ApriEsame(TZqClientDataSet &riga) {
  const int varmId = riga.FieldByName(u"IVARMID"_s)->AsInteger();
  const int acomId = riga.FieldByName(u"IACOMID"_s)->AsInteger();
  m_corrente = varmId;
  // The payroll record, without the contacts of the registry sheet.
  {
    TZqQuery q;
    TMevSql::Load(q, u"QRY_ACOM_RPT"_s);
    q.SetParam(u"IACOMID"_s, acomId);
    apri(q, *cdsAcom);
  }
  // The address of the chosen kind.
  {
    TZqQuery q;
    TMevSql::Load(q, u"QRY_ANAABT"_s);
    q.SetParam(u"IANAID"_s, riga.FieldByName(u"IANAID"_s)->AsInteger());
    q.SetParam(u"ILOCID"_s, cdsParametri->Active() ? cdsParametri->FieldByName(u"Tipo_Indirizzo"_s)->AsInteger() : 0);
    apri(q, *qquIndirizzo);
  }
  // The commission, with the names of its classes when the exam row has them.
  {
    TZqQuery q, classi;
    TMevSql::Load(q, u"QRY_IND_ESA_COMM"_s);
    q.SetParam(u"IACOMID"_s, acomId);
    q.SetParam(u"IMESID"_s, riga.FieldByName(u"IMESID"_s)->AsInteger());
    q.SetParam(u"ICOSID"_s, kFamigliaEsami);
    auto scroll = cdsComm->AfterScroll;
    cdsComm->AfterScroll = nullptr;
    try {
      apri(q, *cdsComm);
      TMevSql::Load(classi, u"QRY_CMM_CLS"_s);
      for (cdsComm->First(); !cdsComm->Eof(); cdsComm->Next()) {
        classi.SetParam(u"IVAESID"_s, cdsComm->FieldByName(u"IVAESID"_s)->AsInteger());
        classi.Exec();
        QStringList nomi;
        while (classi.Next())
          nomi << classi.Value(0).toString();
        if (nomi.isEmpty())
          continue;
        cdsComm->Edit();
        cdsComm->FieldByName(u"CLASSI"_s)->SetAsString(nomi.join(u"; "_s));
        cdsComm->Post();
      }
      cdsComm->MergeChangeLog();
    } catch (...) {
      cdsComm->AfterScroll = scroll;
      throw;
    }
    cdsComm->AfterScroll = scroll;
    cdsComm->First();
    posizionaTrasferta();
  }
  // A variation not registered is computed first, unless it is already
  // prepared: all its lines or none change.
  const bool registrati = !cdsParametri->Active() || cdsParametri->FieldByName(u"Registrati"_s)->AsBoolean();
  if (!registrati && riga.FieldByName(u"IREGSID"_s)->IsNull() && !m_ricalcolate.contains(varmId)) {
    TZqTransaction tr;
    tr.Start();
    AccCalcola().OpenVociVariazione(riga, false);
    tr.Commit();
    m_ricalcolate.insert(varmId);
  }
  // The allowance rows.
  {
    TZqQuery q;
    TMevSql::Load(q, u"QRY_IND_ESA_RIGHE"_s);
    q.SetParam(u"IVARMID"_s, varmId);
    q.SetParam(u"COMR_ESA_TRASFERTA"_s, kVoceTrasferta);
    apri(q, *cdsEsaRighe);
    cdsEsaRighe->First();
  }
  // The totals of the liquidation.
  {
    TZqQuery q;
    TMevSql::Load(q, u"QRY_IND_ESA_VARM"_s);
    q.SetParam(u"IVARMID"_s, varmId);
    q.SetParam(u"IRICEID"_s, kRiceIrpefMassima);
    apri(q, *cdsLiquidazione);
    cdsLiquidazione->First();
  }
}
