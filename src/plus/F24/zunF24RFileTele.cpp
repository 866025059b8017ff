#include "zunF24RFileTele.h"
#include "ZqDBGrid.h"
#include "ZqDataSource.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQueryCollection.h"
#include "ZunF24RStato.h"
#include "ZunUUtil.h"
#include "zunFF24ImpostaStato.h"
#include "zunMParams.h"
#include "zunMPlusF24.h"

#include <QAbstractItemView>
#include <QAction>
#include <QHelpEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QToolTip>
#include <QVBoxLayout>

namespace {
// The status column: the icon of the status, centred, without the code (the
// legend under the list names the colours).
class StatoDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override {
    // The cell's background and selection as any other, then the dot.
    QStyledItemDelegate::paint(painter, option, index);
    bool ok = false;
    const int stato = index.data(Qt::EditRole).toInt(&ok);
    if (!ok || stato < 0)
      return;
    const QRect r(option.rect.center().x() - 8, option.rect.center().y() - 8, 16, 16);
    TfrZunF24Stato::Icona(stato).paint(painter, r);
  }
  // The dot's meaning on the mouse, for whoever does not tell the colours apart.
  bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                 const QModelIndex &index) override {
    if (!event || event->type() != QEvent::ToolTip)
      return QStyledItemDelegate::helpEvent(event, view, option, index);
    bool ok = false;
    const QString nome = TfrZunF24Stato::Nome(index.data(Qt::EditRole).toInt(&ok));
    if (!ok || nome.isEmpty())
      QToolTip::hideText();
    else
      QToolTip::showText(event->globalPos(), nome, view);
    return true;
  }

protected:
  void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    option->text.clear();
    option->features &= ~QStyleOptionViewItem::HasDisplay;
  }
};
} // namespace

TfrZunF24FileTele::TfrZunF24FileTele(QWidget *parent) : TfrZunDBRWGridES(parent) {
  setObjectName(QStringLiteral("frZunF24FileTele"));
  Caption = QStringLiteral("Modelli F24");
  grDati->SetReadOnly(true);
  auto azione = [this](const char *nome, const QString &testo, std::function<void()> run) {
    QAction *a = AddAction(QString::fromLatin1(nome), testo, testo, QKeySequence(), std::move(run));
    a->setProperty("category", QStringLiteral("F24"));
    return a;
  };
  acNuovo = azione("acNuovoF24", QStringLiteral("Nuovo F24"), [this] { Esegui(TdmZunPlusF24::OpNuovoModello); });
  acAggVersamenti = azione("acAggVersamenti", QStringLiteral(" Agg. versamenti"),
                           [this] { Esegui(TdmZunPlusF24::OpAggiungiVersamenti); });
  acEsporta = azione("acEsporta", QStringLiteral("Esporta"), [this] { Esegui(TdmZunPlusF24::OpFileTelematico); });
  acImpostaInvio = azione("acImpostaInvio", QStringLiteral("Imposta  invio"), [this] { ImpostaInvio(); });
  acIntestazione =
      azione("acIntestazione", QStringLiteral("Intestazione"), [this] { Esegui(TdmZunPlusF24::OpIntestazione); });
  for (const char *n : {"acInsert", "acEdit", "acPost", "acCancel", "acDuplica"})
    if (QAction *a = Action(QString::fromLatin1(n)))
      a->setVisible(false);
  SetActionHandler(QStringLiteral("acDelete"), [this] { Cancella(); });
  // The question of a form's delete is its own (Cancella).
  xqcMain->BeforeDelete = nullptr;
  // The status shows as its coloured dot alone, in whichever column the grid
  // puts the field as the list is opened again.
  grDati->SetFieldDelegate(QStringLiteral("IF24TSTATO"), new StatoDelegate(grDati));
  frStato = new TfrZunF24Stato(this);
  BodyLayout()->addWidget(frStato);
  // New forms come only from "Nuovo F24": an insert through the grid is dropped.
  xqcMain->BeforeInsert = [](TZqClientDataSet &) { throw EZqAbort(); };
  connect(xqcMain, &TZqClientDataSet::cursorMoved, this, [this] {
    UpdateActions();
    emit modelloCambiato();
  });
}

void TfrZunF24FileTele::ApriElenco() {
  xqcMain->Close();
  TZunUtil::LoadQueryCollection(QStringLiteral("QRY_TF24_FILE"), *xqcMain);
  xqcMain->SetParam(QStringLiteral("TIPO_F24"), m_tipo);
  xqcMain->Open();
  // Only the sent date and the status are written, by the key.
  for (int i = 0; i < xqcMain->FieldCount(); ++i) {
    TZqFieldDef &d = xqcMain->Fields(i)->Def();
    d.providerFlags = 0;
    d.visible = false;
  }
  xqcMain->FieldByName(QStringLiteral("IF24TID"))->Def().providerFlags = pfInWhere | pfInKey;
  for (const char *n : {"DF24TINVIO", "IF24TSTATO"})
    xqcMain->FieldByName(QString::fromLatin1(n))->Def().providerFlags = pfInUpdate;
  struct Col {
    const char *campo, *titolo;
    int larghezza;
  } colonne[] = {{"IF24TSTATO", "Stato", 6},
                 {"DF24TVERSAMENTO", "Data versamento", 14},
                 {"SF24TITOLO", "Nome file", 30},
                 {"DF24TINVIO", "Data invio", 14}};
  for (const Col &c : colonne) {
    TZqFieldDef &d = xqcMain->FieldByName(QString::fromLatin1(c.campo))->Def();
    d.visible = true;
    d.displayLabel = QString::fromLatin1(c.titolo);
    d.displayWidth = c.larghezza;
  }
  emit xqcMain->dataChanged();
  grDati->Refresh();
  frStato->Collega(xqcMain);
  UpdateActions();
  emit modelloCambiato();
}

bool TfrZunF24FileTele::IsTipoAttivo() const {
  TZqField *f = dmZunParams ? dmZunParams->GetPacoField(QStringLiteral("IPACOF24EP")) : nullptr;
  return (f && !f->IsNull() ? f->AsInteger() : 0) == m_tipo;
}

bool TfrZunF24FileTele::HasF24() const {
  return xqcMain->Active() && xqcMain->State() == TZqDataSetState::Browse && !xqcMain->IsEmpty();
}

int TfrZunF24FileTele::Stato() const {
  return HasF24() ? xqcMain->FieldByName(QStringLiteral("IF24TSTATO"))->AsInteger() : -1;
}

bool TfrZunF24FileTele::IsModificabile() const {
  return Stato() == TdmZunPlusF24::StatoModificabile;
}

int TfrZunF24FileTele::IdCorrente() const {
  return HasF24() ? xqcMain->FieldByName(QStringLiteral("IF24TID"))->AsInteger() : 0;
}

void TfrZunF24FileTele::UpdateActions() {
  TfrZunDBRWGridES::UpdateActions();
  if (!acIntestazione)
    return;
  const bool attivo = IsTipoAttivo();
  acNuovo->setEnabled(attivo);
  acAggVersamenti->setEnabled(attivo && IsModificabile());
  acEsporta->setEnabled(IsModificabile());
  acIntestazione->setEnabled(IsModificabile());
  acImpostaInvio->setEnabled(HasF24());
  if (QAction *del = Action(QStringLiteral("acDelete")))
    del->setEnabled(HasF24() && Stato() != TdmZunPlusF24::StatoInviato);
}

void TfrZunF24FileTele::Esegui(int operazione) {
  int id = IdCorrente();
  // A failure reaches the application's error box; the list stays as it was.
  if (!TdmZunPlusF24::Esegui(m_tipo, operazione, id))
    return;
  xqcMain->Refresh();
  if (operazione == TdmZunPlusF24::OpNuovoModello)
    xqcMain->Locate(QStringLiteral("IF24TID"), id);
  UpdateActions();
  emit modelloCambiato();
}

void TfrZunF24FileTele::ImpostaInvio() {
  if (!HasF24())
    return;
  QDate invio = xqcMain->FieldByName(QStringLiteral("DF24TINVIO"))->AsDate();
  const int stato = Stato();
  bool esportato = stato == TdmZunPlusF24::StatoEsportato || stato == TdmZunPlusF24::StatoInviato;
  if (!TfmzunF24ImpostaStato::Esegui(invio, esportato))
    return;
  xqcMain->Edit();
  if (invio.isValid())
    xqcMain->FieldByName(QStringLiteral("DF24TINVIO"))->SetAsDate(invio);
  else
    xqcMain->FieldByName(QStringLiteral("DF24TINVIO"))->Clear();
  xqcMain->FieldByName(QStringLiteral("IF24TSTATO"))->SetAsInteger(TfmzunF24ImpostaStato::StatoDa(esportato, invio));
  xqcMain->Post();
  UpdateActions();
}

void TfrZunF24FileTele::Cancella() {
  if (!HasF24() || Stato() == TdmZunPlusF24::StatoInviato)
    return;
  QString domanda = QStringLiteral("Si conferma la cancellazione ?");
  if (Stato() == TdmZunPlusF24::StatoEsportato)
    domanda = QStringLiteral("ATTENZIONE: i dati per il modello \"F24 on line\" sono già stati creati. ") + domanda;
  if (ZqMessageDlg(domanda, TZqMsgDlgType::Warning, mbYes | mbNo) != IDYES)
    return;
  xqcMain->Delete();
  UpdateActions();
  emit modelloCambiato();
}
