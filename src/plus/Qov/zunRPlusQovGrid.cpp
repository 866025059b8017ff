#include "zunRPlusQovGrid.h"
#include "MevCExcept.h"
#include "ZqDBGrid.h"
#include "ZqDataSource.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQueryCollection.h"
#include "ZunRQovStato.h"
#include "ZunUUtil.h"
#include "mevUUtil.h"
#include "zunFQovImpostaStato.h"
#include "zunMPlusCorvalis.h"

#include <QAction>
#include <QCheckBox>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {
const QString kFiltro = QStringLiteral("ILIQID IS NOT NULL");

// The status column: the status's mark, and the recomputed mark over it.
class QovStatoDelegate : public QStyledItemDelegate {
public:
  QovStatoDelegate(TZqClientDataSet *elenco, QObject *parent) : QStyledItemDelegate(parent), m_elenco(elenco) {}
  void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override {
    QStyleOptionViewItem o = option;
    initStyleOption(&o, index);
    o.text.clear();
    QStyledItemDelegate::paint(painter, o, QModelIndex());
    bool ok = false;
    const int stato = index.data(Qt::EditRole).toInt(&ok);
    const bool ricalcolata =
        index.siblingAtColumn(m_colLiq).isValid() && index.siblingAtColumn(m_colLiq).data(Qt::EditRole).isNull();
    TfrZunQovStato::DisegnaStato(painter, option.rect, ok ? stato : -1,
                                 m_elenco && !m_elenco->IsEmpty() && ricalcolata);
  }
  int m_colLiq = -1;

private:
  TZqClientDataSet *m_elenco;
};
} // namespace

TfrZunQovGrid::TfrZunQovGrid(QWidget *parent) : TfrZunDBRWGridES(parent) {
  setObjectName(QStringLiteral("frZunQovGrid"));
  Caption = QStringLiteral("Esportazione per Corvalis");
  grDati->SetReadOnly(true);
  grDati->setSelectionBehavior(QAbstractItemView::SelectRows);
  auto azione = [this](const char *nome, const QString &testo, std::function<void()> run) {
    QAction *a = AddAction(QString::fromLatin1(nome), testo, testo, QKeySequence(), std::move(run));
    a->setProperty("category", QStringLiteral("Qov"));
    return a;
  };
  acNuovaEsportazione =
      azione("acNuovaEsportazione", QStringLiteral("Nuova esportazione"), [this] { NuovaEsportazione(); });
  acEsportaFile = azione("acEsportaFile", QStringLiteral("Esporta file"), [this] { EsportaFile(); });
  acDataImportazione =
      azione("acDataImportazione", QStringLiteral("Data importazione"), [this] { DataImportazione(); });
  for (const char *n : {"acInsert", "acEdit", "acPost", "acCancel", "acDuplica"})
    if (QAction *a = Action(QString::fromLatin1(n)))
      a->setEnabled(false), a->setVisible(false);
  SetActionHandler(QStringLiteral("acDelete"), [this] { Cancella(); });
  // The question of a delete is the list's own (Cancella).
  xqcMain->BeforeDelete = nullptr;
  // Exports come only from "Nuova esportazione": an insert through the grid is dropped.
  xqcMain->BeforeInsert = [](TZqClientDataSet &) { throw EZqAbort(); };
  frZunQovStato = new TfrZunQovStato(this);
  BodyLayout()->addWidget(frZunQovStato);
  connect(frZunQovStato->cbAnnullati, &QCheckBox::toggled, this, [this](bool tutte) {
    xqcMain->SetFiltered(!tutte);
    emit xqcMain->dataChanged();
    grDati->Refresh();
    UpdateActions();
  });
  connect(xqcMain, &TZqClientDataSet::cursorMoved, this, [this] { UpdateActions(); });
}

TfrZunQovGrid::~TfrZunQovGrid() {
  delete m_modulo;
}

void TfrZunQovGrid::Apri() {
  if (!m_modulo)
    m_modulo = new TdmZunPlusCorvalis();
  xqcMain->Close();
  if (!m_caricata) {
    m_caricata = true;
    TZunUtil::LoadQueryCollection(QStringLiteral("QRY_PLUS_VERSA_QOV_GRID"), *xqcMain);
    xqcMain->SetFilter(kFiltro);
    xqcMain->SetFiltered(!frZunQovStato->cbAnnullati->isChecked());
  }
  xqcMain->SetParam(QStringLiteral("ANNO"), AnnoFinanziarioCorrente->GetAnno().toInt());
  xqcMain->Open();
  // Only the import date and the status are written, by the key.
  for (int i = 0; i < xqcMain->FieldCount(); ++i) {
    TZqFieldDef &d = xqcMain->Fields(i)->Def();
    d.providerFlags = 0;
    d.visible = false;
  }
  xqcMain->FieldByName(QStringLiteral("IQOVID"))->Def().providerFlags = pfInWhere | pfInKey;
  for (const char *n : {"DQOVIMPORTAZIONE", "IQOVSTATO"})
    xqcMain->FieldByName(QString::fromLatin1(n))->Def().providerFlags = pfInUpdate;
  struct Col {
    const char *campo, *titolo;
    int larghezza;
  } colonne[] = {{"IQOVSTATO", "Stato", 5},
                 {"DQOVCREAZIONE", "Data creazione", 12},
                 {"DQOVIMPORTAZIONE", "Data importaz.", 12},
                 {"COMPENSO", "Compenso", 40},
                 {"ILIQMESE", "Mese", 6},
                 {"GRUPPO", "Gruppo", 6},
                 {"PROGETTO", "Progetto", 30}};
  for (const Col &c : colonne) {
    TZqFieldDef &d = xqcMain->FieldByName(QString::fromLatin1(c.campo))->Def();
    d.visible = true;
    d.displayLabel = QString::fromLatin1(c.titolo);
    d.displayWidth = c.larghezza;
  }
  emit xqcMain->dataChanged();
  grDati->Refresh();
  const int col = grDati->ColumnOfField(QStringLiteral("IQOVSTATO"));
  if (col >= 0) {
    auto *delegate = new QovStatoDelegate(xqcMain, grDati);
    delegate->m_colLiq = grDati->ColumnOfField(QStringLiteral("ILIQID"));
    grDati->setItemDelegateForColumn(col, delegate);
  }
  frZunQovStato->Collega(xqcMain);
  UpdateActions();
}

int TfrZunQovGrid::intero(const char *campo) const {
  return xqcMain->FieldByName(QString::fromLatin1(campo))->AsInteger();
}

bool TfrZunQovGrid::ricalcolata() const {
  return xqcMain->FieldByName(QStringLiteral("ILIQID"))->IsNull();
}

bool TfrZunQovGrid::HasRiga() const {
  return xqcMain->Active() && xqcMain->State() == TZqDataSetState::Browse && !xqcMain->IsEmpty();
}

bool TfrZunQovGrid::CanEsporta() const {
  return HasRiga() && intero("IQOVSTATO") != TdmZunPlusCorvalis::StatoImportata && !ricalcolata();
}

void TfrZunQovGrid::UpdateActions() {
  TfrZunDBRWGridES::UpdateActions();
  if (!acDataImportazione)
    return;
  acNuovaEsportazione->setEnabled(true);
  acEsportaFile->setEnabled(CanEsporta());
  acDataImportazione->setEnabled(HasRiga() && !ricalcolata());
  if (QAction *del = Action(QStringLiteral("acDelete")))
    del->setEnabled(HasRiga() && intero("IQOVSTATO") != TdmZunPlusCorvalis::StatoImportata);
}

void TfrZunQovGrid::NuovaEsportazione() {
  // A failure reaches the application's error box; the list stays as it was.
  m_modulo->Esegui(TdmZunPlusCorvalis::OpNuovaEsportazione);
  xqcMain->Refresh();
  if (m_modulo->UltimaEsportazione() > 0)
    xqcMain->Locate(QStringLiteral("IQOVID"), m_modulo->UltimaEsportazione());
  UpdateActions();
}

void TfrZunQovGrid::EsportaFile() {
  if (!CanEsporta())
    return;
  if (ricalcolata())
    throw EMevWarning(QStringLiteral("Liquidazione ricalcolata"));
  const int id = intero("IQOVID");
  m_modulo->Esegui(TdmZunPlusCorvalis::OpEsportaFile, intero("ILIQID"));
  xqcMain->Refresh();
  xqcMain->Locate(QStringLiteral("IQOVID"), id);
  UpdateActions();
}

void TfrZunQovGrid::DataImportazione() {
  if (!HasRiga() || ricalcolata())
    return;
  QDate data = xqcMain->FieldByName(QStringLiteral("DQOVIMPORTAZIONE"))->AsDate();
  const int stato = intero("IQOVSTATO");
  bool esportato = stato == TdmZunPlusCorvalis::StatoEsportata || stato == TdmZunPlusCorvalis::StatoImportata;
  if (!ApriImpostaStato(data, esportato))
    return;
  xqcMain->Edit();
  TZqField *importazione = xqcMain->FieldByName(QStringLiteral("DQOVIMPORTAZIONE"));
  int nuovo = TdmZunPlusCorvalis::StatoGenerata;
  if (esportato && data.isValid()) {
    importazione->SetAsDate(data);
    nuovo = TdmZunPlusCorvalis::StatoImportata;
  } else {
    importazione->Clear();
    if (esportato)
      nuovo = TdmZunPlusCorvalis::StatoEsportata;
  }
  xqcMain->FieldByName(QStringLiteral("IQOVSTATO"))->SetAsInteger(nuovo);
  xqcMain->Post();
  UpdateActions();
}

void TfrZunQovGrid::Cancella() {
  if (!HasRiga() || intero("IQOVSTATO") == TdmZunPlusCorvalis::StatoImportata)
    return;
  QString domanda = QStringLiteral("Si conferma la cancellazione ?");
  if (intero("IQOVSTATO") == TdmZunPlusCorvalis::StatoEsportata)
    domanda = QStringLiteral("ATTENZIONE: La lquidazione è già satta esportata. ") + domanda;
  if (ZqMessageDlg(domanda, TZqMsgDlgType::Warning, mbYes | mbNo) != IDYES)
    return;
  xqcMain->Delete();
  UpdateActions();
}
