#include "zunFWizCedolini.h"
#include "ZqDataSet.h"
#include "ZqDataSetModel.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZunUUtil.h"
#include "zunCCCNL.h"
#include "zunCContesto.h"
#include "zunRQuadroRep.h"
#include "zunUCalcoliAnno.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
QVBoxLayout *box(QWidget *page) {
  return qobject_cast<QVBoxLayout *>(page->layout());
}
QLabel *grassetto(const QString &text, QWidget *parent) {
  auto *l = new QLabel(text, parent);
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  l->setWordWrap(true);
  return l;
}
} // namespace

TfmzunWizCedolini::TfmzunWizCedolini(QWidget *parent) : TfmzunWizard(parent) {
  setObjectName(u"fmzunWizCedolini"_s);
  setWindowTitle(u"Calcolo cedolini"_s);
  QWidget *tipo = Page(u"tsTipoCompenso"_s);
  ckRistampa = new QCheckBox(u"Ristampa"_s, tipo);
  ckRistampa->setObjectName(u"ckRistampa"_s);
  box(tipo)->insertWidget(1, ckRistampa);
  connect(ckRistampa, &QCheckBox::clicked, this, [this] { ImpostaPercorso(); });

  frZunQuadroCed = new TfrZunQuadroCed(Page(u"tsMeseComp"_s));
  box(Page(u"tsMeseComp"_s))->addWidget(frZunQuadroCed, 1);

  QWidget *descr = AddPage(u"tsDescrizioni"_s);
  xqcVadr = new TZqQueryCollection(this);
  grVadr = new QTableView(descr);
  grVadr->setObjectName(u"grVadr"_s);
  // The one column shown, the description, takes the grid's width: its
  // caption and the texts are read whole.
  grVadr->horizontalHeader()->setStretchLastSection(true);
  box(descr)->addWidget(new QLabel(u"Voci cedolino modificabili"_s, descr));
  box(descr)->addWidget(grVadr, 1);
  box(descr)->addWidget(new QLabel(u"Note"_s, descr));
  meNote = new QPlainTextEdit(descr);
  meNote->setObjectName(u"meNote"_s);
  box(descr)->addWidget(meNote);

  QWidget *esec = AddPage(u"tsTipoEsecuzione"_s);
  rgTipoEsecuzione = new QButtonGroup(this);
  rbRegistrazione = new QRadioButton(u"Registrazione"_s, esec);
  rbSimulazione = new QRadioButton(u"Simulazione"_s, esec);
  rgTipoEsecuzione->addButton(rbRegistrazione, 0);
  rgTipoEsecuzione->addButton(rbSimulazione, 1);
  rbRegistrazione->setChecked(true);
  box(esec)->addWidget(rbRegistrazione);
  box(esec)->addWidget(rbSimulazione);
  box(esec)->addWidget(
      grassetto(u"ATTENZIONE:\nPOICHE' CON L'OPZIONE \"REGISTRAZIONE\" TUTTI I DATI VENGONO SALVATI NELLO "
                "STORICO.\nPER \"RISTAMPARE\" UN CEDOLINO USARE L'OPZIONE 'RISTAMPA' IN PRIMA PAGINA."_s,
                esec));
  box(esec)->addStretch(1);

  QWidget *fond = AddPage(u"tsFondamentali"_s);
  cbCategorie = new QComboBox(fond);
  cbProgetti = new QComboBox(fond);
  box(fond)->addWidget(new QLabel(u"Categoria"_s, fond));
  box(fond)->addWidget(cbCategorie);
  box(fond)->addWidget(new QLabel(u"Progetto"_s, fond));
  box(fond)->addWidget(cbProgetti);
  box(fond)->addStretch(1);

  // The group page is the base's last page; it goes last in every path.
  QWidget *gruppo = Page(u"tsGruppo"_s);
  edGruppo = new QLineEdit(gruppo);
  edGruppo->setObjectName(u"edGruppo"_s);
  edGruppo->installEventFilter(this);
  box(gruppo)->addWidget(new QLabel(u"Gruppo"_s, gruppo));
  box(gruppo)->addWidget(edGruppo);
  box(gruppo)->addWidget(grassetto(
      u"NOTE: \r\nQuesto campo permette di ottenere riepiloghi per gruppi di dipendenti distinti.\r\nAd esempio è "
      "possibile utilizzare:\r\n- il gruppo 1 per i docenti, il 2 per gli ATA.\r\n- il gruppo 1 per il progetto P01, "
      "il 2 "
      "per il progetto P02"_s,
      gruppo));
  box(gruppo)->addStretch(1);

  const QStringList all{u"tsTipoCompenso"_s,   u"tsMeseComp"_s,     u"tsDescrizioni"_s,
                        u"tsTipoEsecuzione"_s, u"tsFondamentali"_s, u"tsGruppo"_s};
  AddPath(u"0"_s, all);
  AddPath(u"1"_s, {u"tsTipoCompenso"_s, u"tsMeseComp"_s, u"tsDescrizioni"_s, u"tsTipoEsecuzione"_s, u"tsGruppo"_s});
  AddPath(u"2"_s, all);
  AddPath(u"R"_s, {u"tsTipoCompenso"_s, u"tsMeseComp"_s});
  SetActivePath(u"0"_s);

  meNote->clear();
  ControlloGruppo = edGruppo;
  ckRistampa->setEnabled(AnnoFinanziarioCorrente && AnnoFinanziarioCorrente->GetAnno().toInt() >= 2007);
  m_calcoliAbilitati = CalcolaAnnoCorrente && CalcolaAnnoCorrente->IsAnnoAbilitato();
  rbTipoCompenso0->setEnabled(m_calcoliAbilitati);
  rbTipoCompenso2->setEnabled(m_calcoliAbilitati);
}

void TfmzunWizCedolini::showEvent(QShowEvent *event) {
  TfmzunWizard::showEvent(event);
  VerificaGruppo = false;
}

void TfmzunWizCedolini::Inizializza() {
  Quadro = frZunQuadroCed;
  frZunQuadroCed->BottoneAvanti = buNext;
}

QSet<int> TfmzunWizCedolini::GetTipiLiquidazione() {
  if (CalcolaAnnoCorrente && CalcolaAnnoCorrente->IsAnnoAbilitato())
    return {1, 2, 3};
  return {3};
}

int TfmzunWizCedolini::GetGruppo() {
  if (ckRistampa->isChecked())
    return TfmzunWizard::GetGruppo();
  bool ok = false;
  const int g = edGruppo->text().trimmed().toInt(&ok);
  return ok ? g : 0;
}

void TfmzunWizCedolini::SetGruppo(int group) {
  edGruppo->setText(QString::number(group));
}

void TfmzunWizCedolini::TipoCompensoClick() {
  TfmzunWizard::TipoCompensoClick();
  ImpostaPercorso();
}

void TfmzunWizCedolini::ImpostaPercorso() {
  if (ckRistampa->isChecked()) {
    SetActivePath(u"R"_s);
    frZunQuadroCed->BottoneAvanti = buOk;
  } else {
    const int index = GetTipoCompensoIndex();
    SetActivePath(QString::number(index < 0 ? 0 : index));
    frZunQuadroCed->BottoneAvanti = buNext;
  }
  CheckButtons();
}

bool TfmzunWizCedolini::CheckAnnoAbilitato() {
  if (CalcolaAnnoCorrente && CalcolaAnnoCorrente->IsAnnoAbilitato())
    return true;
  ZqMessageBox(u"Funzionalità non ancora abilitata per l'anno corrente"_s, MB_OK | MB_ICONWARNING);
  return false;
}

void TfmzunWizCedolini::CheckButtons() {
  TfmzunWizard::CheckButtons();
  // The year's rule, not the box: a LUL run disables the whole box with its
  // collaborators' kind chosen, and keeps it.
  if (!m_calcoliAbilitati && !rbTipoCompenso1->isChecked() && !IsInailLul())
    rbTipoCompenso1->setChecked(true);
  const int index = GetTipoCompensoIndex();
  if (buOk->isEnabled() && (index == 0 || index == 2) && isVisible() && IsLastPage() && !CheckAnnoAbilitato())
    buOk->setEnabled(false);
  // Until a cell is chosen the month page does not move on.
  if (CurrentPageName() == u"tsMeseComp"_s)
    frZunQuadroCed->UpdateWizardButtons();
}

void TfmzunWizCedolini::PageShow(const QString &page) {
  TfmzunWizard::PageShow(page);
  if (page == u"tsDescrizioni"_s)
    caricaDescrizioni();
  else if (page == u"tsFondamentali"_s)
    caricaFondamentali();
}

bool TfmzunWizCedolini::PageLeave(const QString &page, bool forward) {
  // A description being edited is written before the wizard moves on; an
  // empty one keeps the page, with the reason.
  if (forward && page == u"tsDescrizioni"_s && xqcVadr->Active()) {
    try {
      xqcVadr->CheckBrowseMode();
    } catch (const EZqException &e) {
      ZqMessageBox(QString::fromUtf8(e.what()), MB_OK | MB_ICONWARNING);
      return false;
    }
  }
  return TfmzunWizard::PageLeave(page, forward);
}

void TfmzunWizCedolini::caricaDescrizioni() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  struct Restore {
    ~Restore() { QApplication::restoreOverrideCursor(); }
  } restore;
  xqcVadr->Close();
  TZunUtil::LoadCommandText(u"QRY_CED_VADR_VARM"_s, *xqcVadr, u"EXECUTE"_s);
  xqcVadr->SetParam(u"ICOTID"_s, frZunQuadroCed->CotScelto());
  xqcVadr->SetParam(u"IMESID"_s, frZunQuadroCed->MeseScelto());
  xqcVadr->SetParam(u"IANFID"_s, zunAnfIdCorrente());
  xqcVadr->SetParam(u"IDWGID"_s, TZunUtil::GetIstitutoId());
  xqcVadr->Open();
  if (xqcVadr->IsEmpty()) {
    xqcVadr->Close();
    TZunUtil::LoadCommandText(u"QRY_CED_VADR"_s, *xqcVadr, u"EXECUTE"_s);
    xqcVadr->SetParam(u"ICOTID"_s, frZunQuadroCed->CotScelto());
    xqcVadr->Open();
  }
  for (int i = 0; i < xqcVadr->FieldCount(); ++i) {
    TZqFieldDef &d = xqcVadr->Fields(i)->Def();
    // Only the description is edited, and a payslip line cannot go without it.
    d.visible = d.name.compare(u"SVADRLDESC"_s, Qt::CaseInsensitive) == 0;
    d.required = d.visible;
    d.readOnly = !d.visible;
    if (d.visible)
      d.displayLabel = u"Voci cedolino modificabili"_s;
  }
  grVadr->setModel(xqcVadr->Model());
}

void TfmzunWizCedolini::caricaFondamentali() {
  if (cbCategorie->count() == 0) {
    const bool coll = GetTipoCompensoIndex() != 0;
    TZqQuery q;
    q.SetSQL(TZunUtil::FormatSql(TZunUtil::GetSql(u"QRY_CAL"_s, u"EXECUTE"_s), {coll ? u"6"_s : u"1,2,3,4,5"_s}));
    q.Exec();
    if (!coll)
      cbCategorie->addItem(u"(Tutte)"_s, 0);
    while (q.Next())
      cbCategorie->addItem(q.Value(1).toString(), q.Value(0).toInt());
    const int chosen = coll ? 6 : (frZunQuadroCed->CotScelto() == 10010 ? 5 : 4);
    cbCategorie->setCurrentIndex(std::max(0, cbCategorie->findData(chosen)));
    cbCategorie->setEnabled(!coll);
  }
  if (cbProgetti->count() == 0) {
    TZqQuery q;
    q.SetSQL(ProgettoCorrente->GetExecuteSql());
    q.Exec();
    while (q.Next())
      cbProgetti->addItem(q.Value(1).toString(), q.Value(0).toInt());
    if (cbProgetti->count() == 0)
      throw EZqAssertion(u"Nessuna voce di bilancio (zunFWizCedolini)"_s, __FILE__, __LINE__);
    // The statement lists the school's default item first: that is the proposal.
    cbProgetti->setCurrentIndex(0);
  }
}

void TfmzunWizCedolini::SalvaParametri() {
  TfmzunWizard::SalvaParametri();
  if (CCNLCorrente && ParamDataset)
    CCNLCorrente->SetMeseAnno(ParamDataset->FieldByName(u"IMESID"_s)->AsInteger());
  if (!ParamDataset)
    return;
  const int index = GetTipoCompensoIndex();
  if ((index == 0 || index == 2) && !ckRistampa->isChecked()) {
    // "Applica" pressed before the category and project page takes what that
    // page proposes, as walking the pages does.
    caricaFondamentali();
    ParamDataset->FieldByName(u"ICALID"_s)->SetAsInteger(cbCategorie->currentData().toInt());
    ParamDataset->FieldByName(u"IVPROID"_s)
        ->SetValue(cbProgetti->currentIndex() >= 0 ? cbProgetti->currentData() : QVariant());
  }
  ParamDataset->FieldByName(u"ITIPOESECUZIONE"_s)
      ->SetAsInteger(rgTipoEsecuzione->checkedId() < 0 ? 0 : rgTipoEsecuzione->checkedId());
  ParamDataset->FieldByName(u"RISTAMPA"_s)->SetAsBoolean(ckRistampa->isChecked());
  if (xqcVadr->Active() && DettaglioDataset) {
    xqcVadr->CheckBrowseMode();
    xqcVadr->MergeChangeLog();
    DettaglioDataset->Close();
    DettaglioDataset->LoadFromBytes(xqcVadr->SaveToBytes());
  }
  if (!meNote->toPlainText().isEmpty())
    ParamDataset->FieldByName(u"BREGSNOTE"_s)->SetAsString(meNote->toPlainText());
}

bool TfmzunWizCedolini::CanAccept() {
  TfmzunWizard::CanAccept();
  const int index = GetTipoCompensoIndex();
  if (index == 1)
    return true;
  return CheckAnnoAbilitato();
}

bool TfmzunWizCedolini::eventFilter(QObject *watched, QEvent *event) {
  if (watched == edGruppo && event->type() == QEvent::KeyPress) {
    auto *key = static_cast<QKeyEvent *>(event);
    const QString t = key->text();
    if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete || key->key() == Qt::Key_Left ||
        key->key() == Qt::Key_Right || key->key() == Qt::Key_Tab)
      return false;
    if (t.size() == 1 && t[0] >= u'1' && t[0] <= u'9')
      return false;
    if (t == u"0"_s && edGruppo->text().trimmed().toInt() >= 1)
      return false;
    return true; // every other key is discarded
  }
  return TfmzunWizard::eventFilter(watched, event);
}
