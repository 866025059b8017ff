#include "zunRCUFSAcc.h"
#include "ZqApplication.h"
#include "ZqDBGrid.h"
#include "ZqDataSetModel.h"
#include "ZqDataSource.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQueryCollection.h"
#include "ZunUUtil.h"
#include "mevUUtil.h"
#include "zunFCuFsAccDett.h"
#include "zunMCuFuoriSistema.h"
#include "zunRCUStato.h"

#include <QAction>
#include <QLabel>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// The file's state icon in the column of the state; every cell of a row of an
// earlier competence year in bold.
class RigaDelegate : public QStyledItemDelegate {
public:
  RigaDelegate(TZqClientDataSet *ds, TfrZunCUStato *stato, bool icona, QObject *parent)
      : QStyledItemDelegate(parent), m_ds(ds), m_stato(stato), m_icona(icona) {}
  void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    const int liq = m_ds->FieldIndex(QStringLiteral("ICFSAANNOLIQUIDAZ"));
    const int comp = m_ds->FieldIndex(QStringLiteral("ICFSAANNOCOMPET"));
    if (liq >= 0 && comp >= 0 && m_ds->ValueAt(index.row(), comp).toInt() < m_ds->ValueAt(index.row(), liq).toInt())
      option->font.setBold(true);
    if (m_icona)
      option->text.clear();
  }
  void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override {
    QStyledItemDelegate::paint(painter, option, index);
    if (m_icona)
      m_stato->DrawStatoCell(painter, option.rect, index.data(Qt::EditRole));
  }

private:
  TZqClientDataSet *m_ds;
  TfrZunCUStato *m_stato;
  bool m_icona;
};
} // namespace

TfrZunCuFSAcc::TfrZunCuFSAcc(QWidget *parent) : TfrZunDBRWGridES(parent) {
  setObjectName(QStringLiteral("frZunCuFSAcc"));
  grDati->SetReadOnly(true);
  grDati->setSelectionBehavior(QAbstractItemView::SelectRows);
  for (const char *name : {"acInsert", "acEdit", "acPost", "acCancel"})
    if (QAction *a = Action(QString::fromLatin1(name))) {
      a->setEnabled(false);
      a->setVisible(false);
    }
  acModifica = AddAction(
      QStringLiteral("acModifica"), QStringLiteral("Modifica"), QStringLiteral("Modifica"), QKeySequence(),
      [this] { Modifica(); }, false);
  ToolBar()->addAction(acModifica);
  ToolBar()->show();
  frStato = new TfrZunCUStato(this);
  frStato->SetFieldNames(QStringLiteral("SCFSFNOMEFILE"), QStringLiteral("ICFSFSTATUS"), QStringLiteral("ICFSFSTATUS"));
  frStato->SetCommento(QStringLiteral("In grassetto i compensi relativi ad anni precedenti"));
  frStato->laStato3->hide();
  BodyLayout()->addWidget(frStato);
  RigaDialog = [](int rowId, bool editable) { return ExecuteCUFsAccDett(rowId, editable); };
  xqcMain->BeforeInsert = [](TZqClientDataSet &) { zqAbort(); };
  xqcMain->BeforeEdit = [](TZqClientDataSet &) { zqAbort(); };
  xqcMain->BeforeDelete = [this](TZqClientDataSet &ds) { beforeDelete(ds); };
  connect(dsMain, &TZqDataSource::cursorMoved, this, [this] { UpdateActions(); });
  UpdateActions();
}

TfrZunCuFSAcc::~TfrZunCuFSAcc() {
  xqcMain->BeforeInsert = nullptr;
  xqcMain->BeforeEdit = nullptr;
  xqcMain->BeforeDelete = nullptr;
  xqcMain->AfterOpen = nullptr;
}

void TfrZunCuFSAcc::OpenMain(const QString &keyField, const QVariant &key, bool force) {
  if (xqcMain->SQL().isEmpty()) {
    TZunUtil::LoadQueryCollection(QStringLiteral("QRY_CUFS_AFS"), *xqcMain);
    xqcMain->AfterOpen = [](TZqClientDataSet &ds) {
      for (int i = 0; i < ds.FieldCount(); ++i) {
        TZqFieldDef &def = ds.Fields(i)->Def();
        def.providerFlags = 0;
        def.required = false;
        def.visible = false;
      }
      ds.FieldByName(QStringLiteral("ICFSAID"))->Def().providerFlags = pfInWhere | pfInKey;
      TfrZunDBES::SetCurrencyFormat(ds);
      const struct {
        const char *field, *caption;
        int width;
      } cols[] = {{"ICFSFSTATUS", "Stato", 30},
                  {"DIPENDENTE", "Dipendente", 300},
                  {"MESE", "Mese", 32},
                  {"COMPENSO", "Compenso", 200},
                  {"SCSFTIIPOCOMPENSO", "Tipo", 28},
                  {"STNOSDESC", "Pos. giuridica", 108},
                  {"ICFSAANNOCOMPET", "Competenza", 66},
                  {"MESE_COMP", "Mese", 32},
                  {"FCFSAIMPONPENS", "Imp. INPDAP", 70},
                  {"FCFSARITPENS", "Rit. Dip.", 70},
                  {"FCFSACONTRAMMPENS", "Contr. Amm.", 70},
                  {"FCFSAIMPONFONDOC", "Imp. F.C.", 70},
                  {"FCFSARITFONDOC", "Rit. Dip.", 70},
                  {"FCFSAIMPONIRAP", "Imp. IRAP", 70},
                  {"FCFSACONTRAMMIRAP", "Contr. Amm.", 70},
                  {"FCFSAIMPONDISOCC", "Imp. INPS", 70},
                  {"FCFSARITDISOCC", "Contr. Amm.", 70},
                  {"FCFSAIMPONAC", "Imp. IRPEF A.C.", 80},
                  {"FCFSAIRPEFAC", "Rit. Dip.", 70},
                  {"FCFSAIRPEFSOSPAC", "IRPEF Sosp.", 70},
                  {"FCFSAIMPONAP", "Imp. IRPEF A.P.", 80},
                  {"FCFSAIRPEFAP", "Rit. Dip.", 70},
                  {"FCFSAIRPEFSOSPAP", "IRPEF Sosp.", 70}};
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
  TfrZunDBRWGridES::OpenMain(keyField, key, force);
  emit xqcMain->dataChanged();
  grDati->Refresh();
  for (int col = 0; col < grDati->model()->columnCount(); ++col) {
    const bool icona = col == grDati->ColumnOfField(QStringLiteral("ICFSFSTATUS"));
    if (!dynamic_cast<RigaDelegate *>(grDati->itemDelegateForColumn(col)))
      grDati->setItemDelegateForColumn(col, new RigaDelegate(xqcMain, frStato, icona, grDati));
  }
  UpdateActions();
}

int TfrZunCuFSAcc::StatoFile() const {
  if (!xqcMain->Active() || xqcMain->IsEmpty())
    return -1;
  return xqcMain->FieldByName(QStringLiteral("ICFSFSTATUS"))->AsInteger();
}

void TfrZunCuFSAcc::UpdateActions() {
  TfrZunDBRWGridES::UpdateActions();
  if (!acModifica)
    return;
  const bool pieno = xqcMain->Active() && !xqcMain->IsEmpty();
  acModifica->setEnabled(pieno);
  acModifica->setText(pieno && StatoFile() != STA_FS_NUOVO ? QStringLiteral("Visualizza") : QStringLiteral("Modifica"));
  if (QAction *del = Action(QStringLiteral("acDelete")))
    del->setEnabled(pieno && StatoFile() < STA_FS_INVIATO);
}

void TfrZunCuFSAcc::Modifica() {
  if (!xqcMain->Active() || xqcMain->IsEmpty())
    return;
  const int id = xqcMain->FieldByName(QStringLiteral("ICFSAID"))->AsInteger();
  const bool editable = StatoFile() == STA_FS_NUOVO;
  if (RigaDialog && RigaDialog(id, editable) && editable) {
    xqcMain->Refresh();
    xqcMain->Locate(QStringLiteral("ICFSAID"), id);
  }
}

void TfrZunCuFSAcc::beforeDelete(TZqClientDataSet &ds) {
  const int stato = ds.FieldByName(QStringLiteral("ICFSFSTATUS"))->AsInteger();
  if (stato == STA_FS_NUOVO) {
    if (ZqMessageDlg(zunDeleteConfirmText(), TZqMsgDlgType::Confirmation, mbYes | mbNo, mbNo) != IDYES)
      zqAbort();
    return;
  }
  if (stato == STA_FS_CREATO) {
    if (ZqMessageDlg(QStringLiteral("ATTENZIONE: la cancellazione di un accessorio esportato deve essere fatta solo se "
                                    "il compenso in questione è stato scartato dalla procedura del MEF. Continuare ?"),
                     TZqMsgDlgType::Warning, mbYes | mbNo, mbNo) != IDYES)
      zqAbort();
    return;
  }
  zqAbort();
}
