#include "zunRCUFileGes.h"
#include "MevCExcept.h"
#include "ZqDBGrid.h"
#include "ZqDataSource.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQueryCollection.h"
#include "ZunUUtil.h"
#include "zunFCUImpostaStato.h"
#include "zunMCURpt.h"
#include "zunMCuBase.h"
#include "zunRCUStato.h"

#include <QAction>
#include <QLabel>

std::function<void(int, int, int)> TfrZunCUFileGes::StampaFile;

TfrZunCUFileGes::TfrZunCUFileGes(QWidget *parent) : TfrZunCUFileGrid(parent) {
  setObjectName(QStringLiteral("frZunCUFileGes"));
  acImpostaInvio = AddAction(
      QStringLiteral("acImpostaInvio"), QStringLiteral("Imposta  invio"), QStringLiteral("Imposta  invio"),
      QKeySequence(), [this] { ImpostaInvio(); }, false);
  acStampa = AddAction(
      QStringLiteral("acStampa"), QStringLiteral("Stampa"), QStringLiteral("Stampa"), QKeySequence(),
      [this] { Stampa(); }, false);
  AggiungiAzioniFile({acImpostaInvio, acStampa});
  frLegenda->laStato0->hide();
  ImpostaStatoDialog = [](QDate &d, bool &p, bool visibile) { return ExecuteImpostaStato(d, p, visibile); };
  xqcMain->BeforeInsert = [](TZqClientDataSet &) { zqAbort(); };
  xqcMain->BeforeEdit = nullptr;
  UpdateActions();
}

void TfrZunCUFileGes::SetModulo(TdmZunCuBase *module) {
  m_module = module;
  if (xqcMain->SQL().isEmpty()) {
    TZunUtil::LoadQueryCollection(module->GetFileQueryName(), *xqcMain);
    xqcMain->AfterOpen = [this](TZqClientDataSet &ds) {
      if (m_module)
        m_module->SetFileProviderFlags(ds);
    };
    xqcMain->BeforeUpdateRecord = [this](TZqQueryCollection &, TZqClientDataSet &delta, TZqUpdateKind kind,
                                         bool &applied) {
      if (m_module)
        m_module->ApplyFileUpdate(delta, kind, applied);
    };
    xqcMain->BeforeDelete = [this](TZqClientDataSet &ds) { beforeDelete(ds); };
  }
  xqcMain->Close();
  xqcMain->SetParam(QStringLiteral("IANFID"), AnnoFinanziarioCorrente->Id());
  xqcMain->Open();
  struct Col {
    const char *field;
    const char *caption;
    int width;
  } cols[] = {{"ICUELSTATUS", "Stato", 30},
              {"DCUFICREAZIONE", "Data creazione", 92},
              {"SCUFINOMEFILE", "Nome file", 252},
              {"DCUFIINVIO", "Data invio", 92},
              {"SCUFODESCR", "Descrizione dotazione", 200},
              {"CAPITOLO_PIANO", "Capitolo-Piano Ges.", 96}};
  for (int i = 0; i < xqcMain->FieldCount(); ++i)
    xqcMain->Fields(i)->Def().visible = false;
  const QString statoField = module->GetStatoFieldName();
  for (const Col &c : cols) {
    const QString name = QString::fromLatin1(c.field) == QLatin1String("ICUELSTATUS")
                             ? statoField
                             : module->FileGridField(QString::fromLatin1(c.field));
    TZqField *f = xqcMain->FindField(name);
    if (!f)
      continue;
    f->Def().visible = true;
    f->Def().displayLabel = QString::fromUtf8(c.caption);
    f->Def().displayWidth = c.width / 8;
  }
  emit xqcMain->dataChanged();
  grDati->Refresh();
  MostraIconaStato(statoField);
  UpdateActions();
}

int TfrZunCUFileGes::stato() const {
  if (!m_module || !xqcMain->Active() || xqcMain->IsEmpty())
    return -1;
  return xqcMain->FieldByName(m_module->GetStatoFieldName())->AsInteger();
}

int TfrZunCUFileGes::StatoInvio(const QDate &data, bool pagato) {
  if (pagato)
    return STA_CU_PAGATO;
  return data.isValid() ? STA_CU_INVIATO : STA_CU_ESPORTATO;
}

void TfrZunCUFileGes::UpdateActions() {
  TfrZunCUFileGrid::UpdateActions();
  if (!acImpostaInvio)
    return;
  const bool browse = xqcMain->Active() && !xqcMain->IsEmpty() && xqcMain->State() == TZqDataSetState::Browse;
  acImpostaInvio->setEnabled(browse);
  acStampa->setEnabled(browse);
  if (QAction *del = Action(QStringLiteral("acDelete")))
    del->setEnabled(browse && stato() == STA_CU_ESPORTATO);
}

void TfrZunCUFileGes::ImpostaInvio() {
  if (!m_module || !xqcMain->Active() || xqcMain->IsEmpty() || xqcMain->State() != TZqDataSetState::Browse)
    return;
  TZqField *dataField = xqcMain->FieldByName(m_module->GetDataInvioFieldName());
  TZqField *statoField = xqcMain->FieldByName(m_module->GetStatoFieldName());
  QDate data = dataField->IsNull() ? QDate() : dataField->AsDate();
  bool pagato = statoField->AsInteger() == STA_CU_PAGATO;
  if (!ImpostaStatoDialog || !ImpostaStatoDialog(data, pagato, true))
    return;
  if (pagato && !data.isValid())
    return; // the dialog never gives this; nothing is written without a date
  xqcMain->Edit();
  if (data.isValid())
    dataField->SetAsDate(data);
  else
    dataField->Clear();
  statoField->SetAsInteger(StatoInvio(data, pagato));
  dsMain->Post();
  emit statoCambiato();
}

void TfrZunCUFileGes::Stampa() {
  if (!m_module || !xqcMain->Active() || xqcMain->IsEmpty())
    return;
  const int file = xqcMain->FieldByName(m_module->GetFileIdFieldName())->AsInteger();
  const int anno = xqcMain->FieldByName(QStringLiteral("IANFID"))->AsInteger();
  if (StampaFile) {
    StampaFile(file, anno, m_module->GetReportId());
    return;
  }
  if (!dmZunCURpt)
    throw EZqError(QStringLiteral("Modulo delle stampe NoiPA non disponibile"));
  dmZunCURpt->PrintFile(file, anno, m_module->GetReportId());
}

void TfrZunCUFileGes::beforeDelete(TZqClientDataSet &ds) {
  // A file sent or paid is never deleted: NoiPA already has it.
  if (!m_module || ds.FieldByName(m_module->GetStatoFieldName())->AsInteger() != STA_CU_ESPORTATO)
    zqAbort();
  if (ZqMessageDlg(QStringLiteral("ATTENZIONE: il file non deve essere stato inviato. Si conferma la cancellazione ?"),
                   TZqMsgDlgType::Warning, mbYes | mbNo) != IDYES)
    zqAbort();
}
