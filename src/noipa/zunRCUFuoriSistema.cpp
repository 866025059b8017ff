#include "zunRCUFuoriSistema.h"
#include "MevCExcept.h"
#include "ZqApplication.h"
#include "ZqDBGrid.h"
#include "ZqDataSetModel.h"
#include "ZqDataSource.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQueryCollection.h"
#include "ZunUUtil.h"
#include "zunFCUImpostaStato.h"
#include "zunMCURpt.h"
#include "zunMCuFuoriSistema.h"
#include "zunRCUStato.h"

#include <QAction>
#include <QLabel>

TfrZunCUFuoriSistema::TfrZunCUFuoriSistema(QWidget *parent) : TfrZunCUFileGrid(parent) {
  setObjectName(QStringLiteral("frZunCUFuoriSistema"));
  auto azione = [this](const char *name, const char *caption, std::function<void()> run) {
    return AddAction(QString::fromLatin1(name), QString::fromUtf8(caption), QString::fromUtf8(caption).trimmed(),
                     QKeySequence(), std::move(run), false);
  };
  acNuovoFile = azione("acNuovoFile", "Nuovo file", [this] { NuovoFile(); });
  acAggAccessori = azione("acAggAccessori", " Agg. Accessori", [this] { AggiungiAccessori(); });
  acStampa = azione("acStampa", "Stampa", [this] { Stampa(); });
  acEsporta = azione("acEsporta", "Esporta", [this] { Esporta(); });
  acImpostaInvio = azione("acImpostaInvio", "Imposta  invio", [this] { ImpostaInvio(); });
  AggiungiAzioniFile({acNuovoFile, acAggAccessori, acStampa, acEsporta, acImpostaInvio});
  frLegenda->SetFieldNames(QStringLiteral("SCFSFNOMEFILE"), QStringLiteral("ICFSFSTATUS"),
                           QStringLiteral("ICFSFSTATUS"));
  frLegenda->laStato3->hide();
  ImpostaStatoDialog = [](QDate &d) {
    bool pagato = false;
    return ExecuteImpostaStato(d, pagato, false);
  };
  xqcMain->BeforeInsert = [](TZqClientDataSet &) { zqAbort(); };
  xqcMain->BeforeDelete = [this](TZqClientDataSet &ds) { beforeDelete(ds); };
  connect(dsMain, &TZqDataSource::cursorMoved, this, [this] { UpdateActions(); });
  UpdateActions();
}

TfrZunCUFuoriSistema::~TfrZunCUFuoriSistema() {
  xqcMain->BeforeInsert = nullptr;
  xqcMain->BeforeDelete = nullptr;
  xqcMain->AfterOpen = nullptr;
}

void TfrZunCUFuoriSistema::OpenFiles() {
  if (xqcMain->SQL().isEmpty()) {
    TZunUtil::LoadQueryCollection(QStringLiteral("QRY_CUFS_FILE"), *xqcMain);
    xqcMain->AfterOpen = [](TZqClientDataSet &ds) {
      for (int i = 0; i < ds.FieldCount(); ++i) {
        ds.Fields(i)->Def().providerFlags = 0;
        ds.Fields(i)->Def().required = false;
        ds.Fields(i)->Def().visible = false;
      }
      ds.FieldByName(QStringLiteral("ICFSFID"))->Def().providerFlags = pfInWhere | pfInKey;
      for (const char *f : {"IANFID", "DCFSFCREAZIONE", "DCFSFINVIO", "ICFSFSTATUS"})
        ds.FieldByName(QString::fromLatin1(f))->Def().providerFlags = pfInUpdate;
      const struct {
        const char *field, *caption;
        int width;
      } cols[] = {{"ICFSFSTATUS", "Stato", 30},
                  {"DCFSFCREAZIONE", "Data creazione", 92},
                  {"SCFSFNOMEFILE", "Nome file", 252},
                  {"DCFSFINVIO", "Data invio", 92}};
      // The columns in the order listed, not in the query's.
      QStringList ordine;
      for (const auto &c : cols) {
        ordine << QString::fromLatin1(c.field);
        TZqFieldDef &def = ds.FieldByName(QString::fromLatin1(c.field))->Def();
        def.visible = true;
        def.displayLabel = QString::fromUtf8(c.caption);
        def.displayWidth = c.width / 8;
      }
      ds.Model()->SetColumnOrder(ordine);
    };
  }
  xqcMain->Close();
  xqcMain->SetParam(QStringLiteral("IANFID"), AnnoFinanziarioCorrente->Id());
  xqcMain->Open();
  emit xqcMain->dataChanged();
  grDati->Refresh();
  MostraIconaStato(QStringLiteral("ICFSFSTATUS"));
  UpdateActions();
}

int TfrZunCUFuoriSistema::Stato() const {
  if (!xqcMain->Active() || xqcMain->IsEmpty())
    return -1;
  return xqcMain->FieldByName(QStringLiteral("ICFSFSTATUS"))->AsInteger();
}

int TfrZunCUFuoriSistema::FileId() const {
  if (!xqcMain->Active() || xqcMain->IsEmpty())
    return 0;
  return xqcMain->FieldByName(QStringLiteral("ICFSFID"))->AsInteger();
}

void TfrZunCUFuoriSistema::UpdateActions() {
  TfrZunCUFileGrid::UpdateActions();
  if (!acImpostaInvio)
    return;
  const bool browse = xqcMain->Active() && !xqcMain->IsEmpty() && xqcMain->State() == TZqDataSetState::Browse;
  const int stato = Stato();
  acNuovoFile->setEnabled(true);
  acAggAccessori->setEnabled(browse && stato == STA_FS_NUOVO);
  acEsporta->setEnabled(browse && stato == STA_FS_NUOVO);
  acImpostaInvio->setEnabled(browse && stato > STA_FS_NUOVO);
  acStampa->setEnabled(xqcMain->Active() && !xqcMain->IsEmpty());
  if (QAction *del = Action(QStringLiteral("acDelete")))
    del->setEnabled(browse && stato >= 0 && stato < STA_FS_INVIATO);
}

void TfrZunCUFuoriSistema::Aggiorna(int fileId) {
  xqcMain->Refresh();
  if (fileId > 0)
    xqcMain->Locate(QStringLiteral("ICFSFID"), fileId);
  UpdateActions();
  emit fileAggiornati();
}

void TfrZunCUFuoriSistema::NuovoFile() {
  int id = 0;
  if (TdmZunCuFuoriSistema::Execute(1, id))
    Aggiorna(id);
}

void TfrZunCUFuoriSistema::AggiungiAccessori() {
  int id = FileId();
  if (id == 0 || Stato() != STA_FS_NUOVO)
    return;
  TdmZunCuFuoriSistema::Execute(2, id);
  Aggiorna(id);
}

void TfrZunCUFuoriSistema::Esporta() {
  int id = FileId();
  if (id == 0 || Stato() != STA_FS_NUOVO)
    return;
  TdmZunCuFuoriSistema::Execute(3, id);
  Aggiorna(id);
}

void TfrZunCUFuoriSistema::ImpostaInvio() {
  if (Stato() <= STA_FS_NUOVO || xqcMain->State() != TZqDataSetState::Browse)
    return;
  const int id = FileId();
  TZqField *dataField = xqcMain->FieldByName(QStringLiteral("DCFSFINVIO"));
  QDate data = dataField->IsNull() ? QDate() : dataField->AsDate();
  if (ImpostaStatoDialog && ImpostaStatoDialog(data)) {
    xqcMain->Edit();
    if (data.isValid())
      dataField->SetAsDate(data);
    else
      dataField->Clear();
    xqcMain->FieldByName(QStringLiteral("ICFSFSTATUS"))->SetAsInteger(data.isValid() ? STA_FS_INVIATO : STA_FS_CREATO);
    dsMain->Post();
  }
  Aggiorna(id);
}

void TfrZunCUFuoriSistema::Stampa() {
  const int id = FileId();
  if (id == 0)
    return;
  if (!dmZunCURpt)
    throw EZqError(QStringLiteral("Modulo delle stampe NoiPA non disponibile"));
  dmZunCURpt->PrintFileFuoriSistema(id);
}

void TfrZunCUFuoriSistema::beforeDelete(TZqClientDataSet &ds) {
  const int stato = ds.FieldByName(QStringLiteral("ICFSFSTATUS"))->AsInteger();
  // A sent file is NoiPA's: it stays.
  if (stato >= STA_FS_INVIATO)
    zqAbort();
  const QString prefisso =
      stato >= STA_FS_CREATO ? QStringLiteral("ATTENZIONE: il file è già stato creato. ") : QString();
  if (ZqMessageDlg(prefisso + QStringLiteral("Si conferma la cancellazione ?"), TZqMsgDlgType::Warning, mbYes | mbNo) !=
      IDYES)
    zqAbort();
}
