#include "zunFRegsBase.h"
#include "MevCExcept.h"
#include "MevUCampi.h"
#include "ZqApplication.h"
#include "ZqAttItem.h"
#include "ZqClassRegistry.h"
#include "ZqDBCtrls.h"
#include "ZqDataSource.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqWaitCursor.h"
#include "ZunUUtil.h"
#include "zunFRegsVarm.h"
#include "zunRCongBase.h"
#include "zunRRegs.h"
#include "zunRRegsDett.h"
#include "zunRScheda.h"
#include "zunUCalcoli.h"
#include "zunUCalcoliColl.h"
#include "zunUEntryCampi.h"
#include "zunUEntryPagina.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

using campi::intOpt;

using entrycampi::pagina;

} // namespace

std::function<void(const QString &)> TfmzunRegsBase::Iniezione;

TfmzunRegsBase::TfmzunRegsBase(QWidget *parent) : TfmzunDipBase(parent) {
  setObjectName(u"fmzunRegsBase"_s);
  setWindowTitle(u"Storico compensi"_s);
  setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
  resize(1100, 700);
  qquAppoggio = new TZqQuery;
  cdsParametri = new TZqClientDataSet(this);
  cdsParametri->setObjectName(u"cdsParametri"_s);
  for (const char *f : {"ICOTID", "IMESID", "ICOTFONDAMENTALE", "IVPROID", "IREGSGRUPPO", "IREGSGRUPPO_NEW"})
    cdsParametri->AddFieldDef(QString::fromLatin1(f), TZqFieldType::Integer);
  cdsParametri->CreateDataSet();
  cdsParametri->Append();

  paDati = new QTabWidget(paClient);
  paDati->setObjectName(u"paDati"_s);
  paClient->layout()->addWidget(paDati);
  tsMain = pagina(paDati, u"tsMain"_s, u"&Generale"_s);
  auto *split = new QSplitter(Qt::Horizontal, tsMain);
  frzunRegs = new TfrzunRegs(split);
  frZunRegsVacr = new TfrZunRegsVacr(split);
  split->addWidget(frzunRegs);
  split->addWidget(frZunRegsVacr);
  tsMain->layout()->addWidget(split);
  tsRitenute = pagina(paDati, u"tsRitenute"_s, u"&Ritenute"_s);
  frZunRegsVarr = new TfrZunRegsVarr(tsRitenute);
  tsRitenute->layout()->addWidget(frZunRegsVarr);
  tsConguaglio = pagina(paDati, u"tsConguaglio"_s, u"&Conguaglio"_s);
  paDati->setTabVisible(paDati->indexOf(tsConguaglio), false);

  frzunRegs->OnPrimaDi = [this](TZqQueryProp &prop) { PrimaDiTestata(prop); };
  frzunRegs->OnDopo = [this](TZqQueryProp &prop) {
    if (prop.Kind == int(TZqUpdateKind::Insert))
      DopoInserimento(prop.Value(u"IREGSID"_s).toInt(), prop);
  };
  frzunRegs->OnInserita = [this](int) {
    cdsParametri->FieldByName(u"IREGSGRUPPO"_s)->SetValue(cdsParametri->FieldByName(u"IREGSGRUPPO_NEW"_s)->Value());
    OpenDettagli();
    frZunRegsVacr->setFocus();
  };
  frzunRegs->OnScritta = [this] {
    cdsParametri->FieldByName(u"IREGSGRUPPO"_s)->SetValue(cdsParametri->FieldByName(u"IREGSGRUPPO_NEW"_s)->Value());
  };
  frzunRegs->OnEliminata = [this] { close(); };
  frzunRegs->OnAnnullata = [this] { close(); };
  Sorveglia(frZunRegsVacr->Guardia);
  Sorveglia(frZunRegsVarr->Guardia);
  // Rows are added only while the header is not being edited.
  connect(frzunRegs->DataSource(), &TZqDataSource::stateChanged, this,
          [this] { frZunRegsVacr->acAggiungiRighe->setEnabled(!frzunRegs->DataSource()->IsEditing()); });
  connect(paDati, &QTabWidget::currentChanged, this, [this](int index) { paginaCambiata(index); });
}

TfmzunRegsBase::~TfmzunRegsBase() {
  disconnect(paDati, nullptr, this, nullptr);
  delete qquAppoggio;
}

void TfmzunRegsBase::Register() {
  zqRegisterClass(u"TfmzunRegsStip"_s, [](QWidget *p) { return new TfmzunRegsStip(p); });
  zqRegisterClass(u"TfmzunRegsColl"_s, [](QWidget *p) { return new TfmzunRegsColl(p); });
  zqRegisterClass(u"TfmzunRegsAltre"_s, [](QWidget *p) { return new TfmzunRegsAltre(p); });
}

void TfmzunRegsBase::Sorveglia(TZunRegsGuardia &guardia) {
  guardia.RimuoviLiquidazione = [this] { rimuoviLiquidazione(); };
  guardia.RigaAggiornata = [this](int regsId) { SetManuale(regsId); };
  guardia.DopoScrittura = [this] {
    // The header shows "Manuale" at once.
    if (frzunRegs->MainDataSet()->Active() && frzunRegs->IdRegistrazione > 0)
      frzunRegs->MainDataSet()->Refresh();
  };
}

void TfmzunRegsBase::rimuoviLiquidazione() {
  TzunCalcola::DeleteLiquidazione(*qquAppoggio, *cdsParametri, nullptr);
  if (Iniezione)
    Iniezione(u"rimossa"_s);
}

void TfmzunRegsBase::PrimaDiTestata(TZqQueryProp &prop) {
  if (prop.Kind != int(TZqUpdateKind::Delete))
    cdsParametri->FieldByName(u"IREGSGRUPPO_NEW"_s)
        ->SetValue(frzunRegs->MainDataSet()->FieldByName(u"IREGSGRUPPO"_s)->Value());
  else
    cdsParametri->FieldByName(u"IREGSGRUPPO_NEW"_s)->SetValue(cdsParametri->FieldByName(u"IREGSGRUPPO"_s)->Value());
  rimuoviLiquidazione();
}

void TfmzunRegsBase::DopoInserimento(int regsId, TZqQueryProp &) {
  TZqClientDataSet *row = frzunRegs->DataSetQuadro;
  frZunRegsVacr->InsertRigheNuova(regsId, intOpt(*row, u"ICOTID"_s), intOpt(*row, u"IACOMID"_s));
  if (Iniezione)
    Iniezione(u"righe"_s);
}

void TfmzunRegsBase::SetManuale(int regsId) {
  TZunUtil::LoadSql(u"QRY_REGS_UPD_MANUALE"_s, *qquAppoggio);
  qquAppoggio->SetParam(u"IREGSID"_s, regsId);
  qquAppoggio->Exec();
}

int TfmzunRegsBase::GetLulProg() const {
  TZqQueryCollection *h = frzunRegs->MainDataSet();
  return h->Active() && !h->IsEmpty() ? intOpt(*h, u"ILULPROG"_s) : 0;
}

bool TfmzunRegsBase::IsModificabile() const {
  return GetLulProg() <= 0;
}

void TfmzunRegsBase::OpenDettagli() {
  const bool ro = !IsModificabile();
  frZunRegsVacr->OpenRegistrazione(CampoRegistrazione);
  frZunRegsVacr->MainDataSet()->SetReadOnly(ro);
  frZunRegsVarr->IdCompenso = IACOMID;
  frZunRegsVarr->OpenRegistrazione(CampoRegistrazione);
  frZunRegsVarr->MainDataSet()->SetReadOnly(ro);
}

bool TfmzunRegsBase::PuoLasciarePagina(QWidget *page) const {
  if (page == tsMain)
    return !frzunRegs->DataSource()->IsEditing() && !frZunRegsVacr->MainSource()->IsEditing();
  if (page == tsRitenute)
    return !frZunRegsVarr->MainSource()->IsEditing();
  return true;
}

void TfmzunRegsBase::paginaCambiata(int index) {
  if (m_cambio)
    return;
  if (!PuoLasciarePagina(paDati->widget(m_pagina))) {
    m_cambio = true;
    paDati->setCurrentIndex(m_pagina);
    m_cambio = false;
    ZqMessageBox(u"Salvare i dati prima di cambiare pagina"_s, MB_ICONERROR);
    return;
  }
  m_pagina = index;
}

void TfmzunRegsBase::showEvent(QShowEvent *event) {
  TfmzunDipBase::showEvent(event);
  frZunRegsVarr->PlaceEnpals();
}

void TfmzunRegsBase::Chiudi() {
  frzunRegs->CloseFrame();
  frZunRegsVacr->CloseMain();
  frZunRegsVarr->CloseMain();
}

void TfmzunRegsBase::closeEvent(QCloseEvent *event) {
  TfmzunDipBase::closeEvent(event);
  if (event->isAccepted())
    Chiudi();
}

int TfmzunRegsBase::ShowRegistrazione(TZqField *campoMese, const QString &className, int helpContext) {
  ZQ_ASSERT(campoMese, u"Cella del quadro non indicata"_s);
  std::unique_ptr<QWidget> form;
  TfmzunRegsBase *win = nullptr;
  {
    TZqWaitCursor wait;
    form.reset(zqCreateByClassName(className, nullptr));
    win = qobject_cast<TfmzunRegsBase *>(form.get());
    if (!win)
      zqNotAvailable(className);
    win->setProperty("HelpContext", helpContext);
    win->CampoRegistrazione = campoMese;
    TZqClientDataSet *row = campoMese->DataSet();
    win->IACOMID = intOpt(*row, u"IACOMID"_s);
    win->frzunRegs->SetRegistrazione(campoMese);
    if (!win->IsModificabile())
      ZqMessageBox(u"La liquidazione non è modificabile poiché collegata ad una registrazione del \"Libro Unico del "
                   "Lavoro\""_s,
                   MB_ICONWARNING);
    TZqQueryCollection *header = win->frzunRegs->MainDataSet();
    header->SetReadOnly(!win->IsModificabile());
    if (!campoMese->IsNull() && campoMese->AsInteger() > 0)
      win->OpenDettagli();
    TZqClientDataSet &p = *win->cdsParametri;
    p.FieldByName(u"ICOTID"_s)->SetAsInteger(intOpt(*row, u"ICOTID"_s));
    p.FieldByName(u"ICOTFONDAMENTALE"_s)->SetAsInteger(intOpt(*row, u"ICOTFONDAMENTALE"_s));
    p.FieldByName(u"IMESID"_s)->SetAsInteger(win->frzunRegs->Mese);
    p.FieldByName(u"IVPROID"_s)->SetValue(header->FieldByName(u"IVPROID"_s)->Value());
    p.FieldByName(u"IREGSGRUPPO"_s)->SetValue(header->FieldByName(u"IREGSGRUPPO"_s)->Value());
    p.FieldByName(u"IREGSGRUPPO_NEW"_s)->SetValue(header->FieldByName(u"IREGSGRUPPO"_s)->Value());
    TZqQuery q;
    win->Compenso()->setText(row->FieldByName(u"SCOTLDESC"_s)->AsString() + u" - Mese di "_s +
                             TZunUtil::GetMeseDesc(win->frzunRegs->Mese, q));
    win->ShowDipendente();
  }
  zqShowModal(win);
  return win->frzunRegs->IdRegistrazione;
}

// ---- salaried staff

TfmzunRegsStip::TfmzunRegsStip(QWidget *parent) : TfmzunRegsBase(parent) {
  setObjectName(u"fmzunRegsStip"_s);
  setWindowTitle(u"Gestione storico"_s);
  frzunRegsDet = new TfrzunRegsDet(tsRitenute);
  frzunRegsDet->setToolTip(u"Dati IRPEF"_s);
  tsRitenute->layout()->addWidget(frzunRegsDet);
  frzunRegsBonus = new TfrzunRegsBonus(tsRitenute);
  frzunRegsBonus->setToolTip(u"Bonus straordinario"_s);
  tsRitenute->layout()->addWidget(frzunRegsBonus);
  tsAltri = new QWidget(paDati);
  tsAltri->setObjectName(u"tsAltri"_s);
  new QVBoxLayout(tsAltri);
  paDati->insertTab(paDati->indexOf(tsConguaglio), tsAltri, u"&Altri dati"_s);
  frZunRegsVape = new TfrZunRegsVape(tsAltri);
  frZunRegsVape->setToolTip(u"Orari/Riduzioni"_s);
  tsAltri->layout()->addWidget(frZunRegsVape);
  Sorveglia(frZunRegsVape->Guardia);
  frZunRegsVain = new TfrZunRegsVain(tsAltri);
  frZunRegsVain->setToolTip(u"Dati INPS"_s);
  tsAltri->layout()->addWidget(frZunRegsVain);
  frZunRegsRerv = new TfrZunRegsRerv(tsAltri);
  frZunRegsRerv->setToolTip(u"Ritenute varie"_s);
  tsAltri->layout()->addWidget(frZunRegsRerv);
  FrameConguaglio = TfrZunCongBase::CreateCongFrame(tsConguaglio);
  paDati->setTabVisible(paDati->indexOf(tsConguaglio), true);
  frzunRegs->xdcChiusura->setEnabled(true);
  Sorveglia(frzunRegsDet->Guardia);
  Sorveglia(frZunRegsRerv->Guardia);
  // The INPS rows: the removal and the mark around each correction, as every detail.
  TZunRegsGuardia *vain = new TZunRegsGuardia;
  Sorveglia(*vain);
  vain->Installa(*frZunRegsVain->MainDataSet());
  connect(this, &QObject::destroyed, [vain] { delete vain; });
}

void TfmzunRegsStip::OpenDettagli() {
  TfmzunRegsBase::OpenDettagli();
  frzunRegsDet->OpenRegistrazione(CampoRegistrazione);
  frzunRegsBonus->OpenRegistrazione(CampoRegistrazione);
  frZunRegsRerv->OpenRegistrazione(CampoRegistrazione);
  frZunRegsVain->OpenRegistrazione(CampoRegistrazione);
  frZunRegsVape->SetRegistrazione(CampoRegistrazione, *frzunRegs->MainDataSet());
  if (FrameConguaglio)
    FrameConguaglio->OpenRegistrazione(CampoRegistrazione->AsInteger());
}

void TfmzunRegsStip::DopoInserimento(int regsId, TZqQueryProp &prop) {
  TfmzunRegsBase::DopoInserimento(regsId, prop);
  frzunRegsDet->CreateDatiIrpef(regsId, IACOMID);
  TfrZunRegsVain::CreateRighe(regsId);
}

bool TfmzunRegsStip::PuoLasciarePagina(QWidget *page) const {
  if (page == tsRitenute)
    return TfmzunRegsBase::PuoLasciarePagina(page) && !frzunRegsDet->DataSource()->IsEditing();
  if (page == tsAltri)
    return !frZunRegsVain->MainSource()->IsEditing() && !frZunRegsRerv->MainSource()->IsEditing() &&
           !frZunRegsVape->MainSource()->IsEditing();
  return TfmzunRegsBase::PuoLasciarePagina(page);
}

void TfmzunRegsStip::Chiudi() {
  TfmzunRegsBase::Chiudi();
  frZunRegsVape->CloseMain();
  frzunRegsBonus->CloseFrame();
  frzunRegsDet->CloseFrame();
  frZunRegsRerv->CloseMain();
  frZunRegsVain->CloseMain();
}

// ---- collaborators

TfmzunRegsColl::TfmzunRegsColl(QWidget *parent) : TfmzunRegsBase(parent) {
  setObjectName(u"fmzunRegsColl"_s);
  setWindowTitle(u"Gestione storico"_s);
  frzunRegsDet = new TfrzunRegsDet(tsRitenute);
  frzunRegsDet->setToolTip(u"Dati IRPEF"_s);
  tsRitenute->layout()->addWidget(frzunRegsDet);
  frzunRegsBonus = new TfrzunRegsBonus(tsRitenute);
  frzunRegsBonus->setToolTip(u"Bonus straordinario"_s);
  tsRitenute->layout()->addWidget(frzunRegsBonus);
  tsAltri = new QWidget(paDati);
  tsAltri->setObjectName(u"tsAltri"_s);
  new QVBoxLayout(tsAltri);
  paDati->insertTab(paDati->indexOf(tsConguaglio), tsAltri, u"&Altri dati"_s);
  frZunRegsRerv = new TfrZunRegsRerv(tsAltri);
  frZunRegsRerv->setToolTip(u"Ritenute varie"_s);
  tsAltri->layout()->addWidget(frZunRegsRerv);
  FrameConguaglio = TfrZunCongBase::CreateCongFrame(tsConguaglio);
  paDati->setTabVisible(paDati->indexOf(tsConguaglio), true);
  tsLul = new QWidget(paDati);
  tsLul->setObjectName(u"tsLul"_s);
  new QVBoxLayout(tsLul);
  paDati->addTab(tsLul, u"INAIL L.U.L."_s);
  frZunRegsLul = new TfrZunRegsLul(tsLul);
  tsLul->layout()->addWidget(frZunRegsLul);
  paDati->setTabVisible(paDati->indexOf(tsLul), false);
  Sorveglia(frzunRegsDet->Guardia);
  Sorveglia(frZunRegsRerv->Guardia);
}

void TfmzunRegsColl::PrimaDiTestata(TZqQueryProp &prop) {
  if (prop.Kind == int(TZqUpdateKind::Delete)) {
    try {
      TzunCalcolaColl::CheckRegistrazioneLUL(*qquAppoggio, *frzunRegs->MainDataSet());
    } catch (const EZunLulNonAnnullata &) {
      zqAbort();
    }
  }
  TfmzunRegsBase::PrimaDiTestata(prop);
}

void TfmzunRegsColl::OpenDettagli() {
  TfmzunRegsBase::OpenDettagli();
  const bool ro = !IsModificabile();
  frzunRegsDet->OpenRegistrazione(CampoRegistrazione);
  frzunRegsDet->MainDataSet()->SetReadOnly(ro);
  // A locked registration's bonus stays as it is: the lock wins over the page's own editing.
  if (frzunRegsBonus->OpenRegistrazione(CampoRegistrazione))
    frzunRegsBonus->Pagina()->MainDataSet()->SetReadOnly(ro);
  frZunRegsRerv->OpenRegistrazione(CampoRegistrazione);
  frZunRegsRerv->MainDataSet()->SetReadOnly(ro);
  if (FrameConguaglio) {
    FrameConguaglio->OpenRegistrazione(CampoRegistrazione->AsInteger());
    FrameConguaglio->MainDataSet()->SetReadOnly(ro);
  }
  const bool lul = GetLulProg() > 0;
  paDati->setTabVisible(paDati->indexOf(tsLul), lul);
  if (lul)
    frZunRegsLul->OpenRegistrazione(CampoRegistrazione, laDipendente->text());
}

void TfmzunRegsColl::DopoInserimento(int regsId, TZqQueryProp &prop) {
  TfmzunRegsBase::DopoInserimento(regsId, prop);
  frzunRegsDet->CreateDatiIrpef(regsId, IACOMID);
}

bool TfmzunRegsColl::PuoLasciarePagina(QWidget *page) const {
  if (page == tsRitenute)
    return TfmzunRegsBase::PuoLasciarePagina(page) && !frzunRegsDet->DataSource()->IsEditing();
  if (page == tsAltri)
    return !frZunRegsRerv->MainSource()->IsEditing();
  return TfmzunRegsBase::PuoLasciarePagina(page);
}

void TfmzunRegsColl::showEvent(QShowEvent *event) {
  TfmzunRegsBase::showEvent(event);
  if (CampoRegistrazione)
    frZunRegsVacr->SetFiltroGruppo(CampoRegistrazione->DataSet()->FieldByName(u"ICOTGRUPPO"_s)->Value());
}

void TfmzunRegsColl::Chiudi() {
  TfmzunRegsBase::Chiudi();
  frzunRegsBonus->CloseFrame();
  frzunRegsDet->CloseFrame();
  frZunRegsRerv->CloseMain();
}

// ---- the other families

TfmzunRegsAltre::TfmzunRegsAltre(QWidget *parent) : TfmzunRegsBase(parent) {
  setObjectName(u"fmzunRegsAltre"_s);
  setWindowTitle(u"Gestione storico"_s);
  buDettagli = new QPushButton(u"Dettagli"_s, paTesta);
  buDettagli->setObjectName(u"buDettagli"_s);
  buDettagli->setToolTip(u"Elemento successivo"_s);
  paTesta->layout()->addWidget(buDettagli);
  buDettagli->setEnabled(false);
  connect(frzunRegs->DataSource(), &TZqDataSource::stateChanged, this, [this] { AggiornaDettagli(); });
  connect(frzunRegs->DataSource(), &TZqDataSource::dataChanged, this, [this] { AggiornaDettagli(); });
  connect(buDettagli, &QPushButton::clicked, this, [this] {
    try {
      TfmzunRegsVarm::ShowVariazioni(frzunRegs->MainDataSet(), cdsParametri, 0);
      if (frzunRegs->MainDataSet()->Active())
        frzunRegs->MainDataSet()->Refresh();
    } catch (...) {
      zqShowException(std::current_exception());
    }
  });
  connect(paDati, &QTabWidget::currentChanged, this, [this] {
    if (paDati->currentWidget() == tsRitenute)
      frZunRegsVarr->AggiornaEnpals();
  });
}

void TfmzunRegsAltre::AggiornaDettagli() {
  TZqQueryCollection *h = frzunRegs->MainDataSet();
  buDettagli->setEnabled(h->Active() && h->State() == TZqDataSetState::Browse && !h->IsEmpty() &&
                         intOpt(*h, u"IREGSID"_s) > 0);
}
