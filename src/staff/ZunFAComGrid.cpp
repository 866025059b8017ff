#include "ZunFAComGrid.h"
#include "MevCExcept.h"
#include "MevUCalcolaEnpals.h"
#include "ZqClassRegistry.h"
#include "ZqDBCtrls.h"
#include "ZqDBGrid.h"
#include "ZqDataSource.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqTransaction.h"
#include "ZunRDBES.h"
#include "ZunUUtil.h"
#include "anno/zunUCalcoliAnno.h"
#include "zunRAcomGrid.h"
#include "zunRAnrv.h"
#include "zunRAstiDip.h"
#include "zunRScheda.h"

#include <QAction>
#include <QApplication>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QSplitter>
#include <QTimer>

#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
const QString kProf = u"&Professionali"_s;
const QString kStip = u"&Stipendiali"_s;
const QString kFisc = u"&Fiscali/Diversi"_s;
const QString kDetr = u"&Detrazioni"_s;
const QString kBonus = u"&Bonus straordinario"_s;
const QString kDed = u"&Deduzioni famiglia"_s;
const QString kFpc = u"Fondo &pensione"_s;
const QString kAnrv = u"&Ritenute varie"_s;
const QString kNuc = u"&Nucleo familiare"_s;
const QString kEnpals = u"Ex Enpals"_s;
const QString kDecontr = u"Decontribuzione"_s;
} // namespace

TfmZunAComGrid::TfmZunAComGrid(QWidget *parent) : TfmZqChildGen(parent) {
  setObjectName(u"fmZunAComGrid"_s);
  setWindowTitle(u"Dati retributivi"_s);
  // The list of the year's people above the pages of one: as much room as the area has.
  setWindowState(Qt::WindowMaximized);
  spMain = new QSplitter(Qt::Vertical, this);
  Form().Add(spMain, 1);
  frAcomGrid = new TfrZunAcomGrid(spMain);
  frAcomGrid->setObjectName(u"frAcomGrid"_s);
  pcPagine = new QTabWidget(spMain);
  pcPagine->setObjectName(u"pcPagine"_s);
  // The list and the pages share the height: a third of it showed four
  // people of thirty, over pages with room to spare.
  spMain->setStretchFactor(0, 1);
  spMain->setStretchFactor(1, 1);

  frProf = zunPagine::CreaProfessionali();
  addPagina(kProf, frProf, frProf, frProf->MainSource(), false);
  frAstiDip = new TfrZunAstiDip;
  addPagina(kStip, frAstiDip, frAstiDip, frAstiDip->MainSource(), true);
  frFisc = zunPagine::CreaFiscali();
  addPagina(kFisc, frFisc, frFisc, frFisc->MainSource(), false);
  // The deductions with, below them, the children: their counts or, as
  // "Casi particolari", each child declared on its own.
  auto *detr = new QSplitter(Qt::Vertical);
  frAdet = zunPagine::CreaDetrazioni(detr);
  pcFigli = new QTabWidget(detr);
  pcFigli->setObjectName(u"pcFigli"_s);
  auto *conteggi = new QWidget;
  auto *conteggiLayout = new QFormLayout(conteggi);
  for (const char *field :
       {"IADETFIGLI", "IADETFIGLIMIN3", "IADETFIGLIHANDYCAP", "FADETPERCFIGLI", "LADETFIGLIO1HANDY"}) {
    QWidget *control = frAdet->Control(QString::fromLatin1(field));
    if (!control)
      continue;
    QLabel *label = nullptr;
    for (QLabel *l : frAdet->findChildren<QLabel *>())
      if (l->buddy() == control)
        label = l;
    if (label)
      conteggiLayout->addRow(label, control);
    else
      conteggiLayout->addRow(control);
  }
  pcFigli->addTab(conteggi, u"Detrazioni figli"_s);
  frAdef = zunPagine::CreaFigli();
  pcFigli->addTab(frAdef, u"Casi particolari"_s);
  // Children declared one by one rule out the counts: the sub-page is left
  // only once they are removed.
  connect(pcFigli, &QTabWidget::currentChanged, this, [this](int index) {
    if (m_figliSwitching)
      return;
    if (m_figliCorrente == 1 && index != 1 && frAdef->MainDataSet()->Active() && !frAdef->MainDataSet()->IsEmpty()) {
      m_figliSwitching = true;
      pcFigli->setCurrentIndex(1);
      m_figliSwitching = false;
      ZqMessageBox(u"Eliminare i casi particolari per cambiare pagina."_s, MB_OK | MB_ICONWARNING);
      return;
    }
    m_figliCorrente = index;
  });
  addPagina(kDetr, detr, frAdet, frAdet->MainSource(), false);
  frBonus = zunPagine::CreaBonus();
  addPagina(kBonus, frBonus, frBonus, frBonus->MainSource(), false);
  frAded = zunPagine::CreaDeduzioni();
  addPagina(kDed, frAded, frAded, frAded->MainSource(), false);
  frFpc = zunPagine::CreaFondoPensione();
  addPagina(kFpc, frFpc, frFpc, frFpc->MainSource(), false);
  frAnrv = new TfrzunAnrv;
  addPagina(kAnrv, frAnrv, frAnrv, frAnrv->MainSource(), true);
  frNucFam = zunPagine::CreaNucleoFamiliare();
  addPagina(kNuc, frNucFam, frNucFam, frNucFam->MainSource(), false);
  frEnpals = zunPagine::CreaEnpals();
  addPagina(kEnpals, frEnpals, frEnpals, frEnpals->MainSource(), false);
  frDecontr = zunPagine::CreaDecontribuzione();
  addPagina(kDecontr, frDecontr, frDecontr, frDecontr->MainSource(), false);
  // The children lock the list too while they are edited.
  connect(frAdef->MainSource(), &TZqDataSource::stateChanged, this, [this] {
    if (frAdef->MainSource()->IsEditing() || frAdef->MainDataSet()->State() != TZqDataSetState::Browse) {
      if (!frAdef->property("zunLocked").toBool()) {
        frAcomGrid->LockList();
        frAdef->setProperty("zunLocked", true);
      }
    } else if (frAdef->property("zunLocked").toBool()) {
      frAcomGrid->UnlockList();
      frAdef->setProperty("zunLocked", false);
    }
  });

  // The year's rules decide between tax credits and family deductions.
  const bool detrazioni = !CalcolaAnnoCorrente || CalcolaAnnoCorrente->HasDetrazioni();
  setPaginaVisibile(kDetr, detrazioni);
  setPaginaVisibile(kDed, !detrazioni);
  setPaginaVisibile(kBonus, CalcolaAnnoCorrente && CalcolaAnnoCorrente->HasBonusStraordinario());
  setPaginaVisibile(kEnpals, false);
  setPaginaVisibile(kDecontr, false);

  connect(pcPagine, &QTabWidget::currentChanged, this, [this](int index) {
    if (m_switching)
      return;
    if (m_current >= 0 && m_current != index && isEditing(m_current)) {
      m_switching = true;
      pcPagine->setCurrentIndex(m_current);
      m_switching = false;
      ZqMessageBox(u"Salvare i dati prima di cambiare pagina"_s, MB_OK | MB_ICONERROR);
      return;
    }
    m_current = index;
    openPagina(index);
  });
  m_current = pcPagine->currentIndex();

  // The list moved: the pages follow the person.
  TZqQueryCollection *list = frAcomGrid->MainDataSet();
  connect(list, &TZqClientDataSet::cursorMoved, this, [this] { RefreshPages(); });
  // What the professional and fiscal pages change shows in the list.
  auto refreshList = [this](bool enpals) {
    return [this, enpals](TZqClientDataSet &) {
      TZqQueryCollection *l = frAcomGrid->MainDataSet();
      if (!l->Active())
        return;
      const int current = frAcomGrid->CurrentId();
      l->Refresh();
      TfrZunAcomGrid::FillCodice(*l);
      l->MergeChangeLog();
      l->SetIndexFieldNames(frAcomGrid->IndexFields());
      if (current > 0)
        l->Locate(u"IACOMID"_s, current);
      if (enpals)
        RefreshPages();
    };
  };
  // The family unit removed the allowance typed in the salary data: that
  // page shows the record as it now is.
  connect(frNucFam, &TfrZunScheda::StipendialiCambiati, this, [this] {
    const int id = frAcomGrid->CurrentId();
    if (frAcomGrid->MainDataSet()->Active() && id > 0)
      frAstiDip->OpenMain(u"IACOMID"_s, id, true);
  });
  frProf->MainDataSet()->AfterApplyUpdates = refreshList(false);
  frFisc->MainDataSet()->AfterApplyUpdates = refreshList(true);

  // The delete of a payroll record belongs to this window's list.
  if (QAction *a = frAcomGrid->Action(u"acDelete"_s)) {
    a->setVisible(true);
    frAcomGrid->SetActionHandler(u"acDelete"_s, [this] { DeleteCompenso(); });
  }
  qApp->installEventFilter(this);
}

TfmZunAComGrid::~TfmZunAComGrid() {
  qApp->removeEventFilter(this);
  disconnect(frAcomGrid->MainDataSet(), nullptr, this, nullptr);
  disconnect(pcPagine, nullptr, this, nullptr);
}

void TfmZunAComGrid::Register() {
  zqRegisterClass(u"TfmZunAComGrid"_s, [](QWidget *parent) { return new TfmZunAComGrid(parent); });
}

void TfmZunAComGrid::addPagina(const QString &caption, QWidget *page, TfrZqBase *frame, TZqDataSource *source,
                               bool locksList) {
  Scheda p;
  p.caption = caption;
  p.page = page;
  p.frame = frame;
  p.source = source;
  p.locksList = locksList;
  m_pagine << p;
  // A page taller than the room the list leaves it scrolls (the focus moved
  // by Tab brings its field into view), instead of taking the room of the
  // list: on the smallest screen the tallest pages would leave the list
  // eight people.
  auto *scroll = new QScrollArea;
  scroll->setObjectName(u"scroll"_s + page->objectName());
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setFocusPolicy(Qt::NoFocus);
  scroll->setWidget(page);
  pcPagine->addTab(scroll, caption);
  const int index = m_pagine.size() - 1;
  if (locksList)
    connect(source, &TZqDataSource::stateChanged, this, [this, index] { sourceStateChanged(index); });
}

int TfmZunAComGrid::indexOf(const QString &caption) const {
  for (int i = 0; i < m_pagine.size(); ++i)
    if (m_pagine.at(i).caption == caption)
      return i;
  return -1;
}

QWidget *TfmZunAComGrid::Pagina(const QString &caption) const {
  const int i = indexOf(caption);
  return i < 0 ? nullptr : m_pagine.at(i).frame;
}

bool TfmZunAComGrid::IsPaginaVisibile(const QString &caption) const {
  const int i = indexOf(caption);
  return i >= 0 && pcPagine->isTabVisible(i);
}

void TfmZunAComGrid::setPaginaVisibile(const QString &caption, bool visible) {
  const int i = indexOf(caption);
  if (i >= 0)
    pcPagine->setTabVisible(i, visible);
}

bool TfmZunAComGrid::ShowPagina(const QString &caption) {
  const int i = indexOf(caption);
  if (i < 0 || !pcPagine->isTabVisible(i))
    return false;
  pcPagine->setCurrentIndex(i);
  return pcPagine->currentIndex() == i;
}

bool TfmZunAComGrid::isEditing(int index) const {
  if (index < 0 || index >= m_pagine.size())
    return false;
  const Scheda &p = m_pagine.at(index);
  TZqClientDataSet *ds = p.source ? p.source->DataSet() : nullptr;
  if (p.source && p.source->IsEditing())
    return true;
  if (ds && ds->Active() && ds->State() != TZqDataSetState::Browse)
    return true;
  // The children below the deductions.
  if (p.frame == frAdet && frAdef->MainDataSet()->Active() && frAdef->MainDataSet()->State() != TZqDataSetState::Browse)
    return true;
  return false;
}

void TfmZunAComGrid::sourceStateChanged(int index) {
  Scheda &p = m_pagine[index];
  TZqClientDataSet *ds = p.source->DataSet();
  const bool editing = p.source->IsEditing() || (ds && ds->Active() && ds->State() != TZqDataSetState::Browse);
  if (editing && !p.locked) {
    p.locked = true;
    frAcomGrid->LockList();
  } else if (!editing && p.locked) {
    p.locked = false;
    frAcomGrid->UnlockList();
  }
}

void TfmZunAComGrid::RefreshPages() {
  TZqQueryCollection *list = frAcomGrid->MainDataSet();
  const bool row = list->Active() && !list->IsEmpty();
  setPaginaVisibile(kEnpals, row && TMevCalcolaEnpals::GetCategoriaEnpals(*list) > 0);
  setPaginaVisibile(kDecontr, CalcolaAnnoCorrente && CalcolaAnnoCorrente->HasDecontribuzione());
  openPagina(pcPagine->currentIndex());
}

void TfmZunAComGrid::openPagina(int index) {
  if (index < 0 || index >= m_pagine.size() || isEditing(index))
    return;
  TZqQueryCollection *list = frAcomGrid->MainDataSet();
  if (!list->Active() || list->IsEmpty())
    return;
  const int id = frAcomGrid->CurrentId();
  const Scheda &p = m_pagine.at(index);
  const QString key = u"IACOMID"_s;
  // Pages that share a row with another page read it again each time they
  // show, so that one never writes back what the other changed meanwhile.
  if (p.frame == frAstiDip) {
    frAstiDip->OpenMain(key, id, false);
  } else if (p.frame == frAdet) {
    zunPagine::AssicuraDetrazioni(*frAdet, id);
    frAdet->OpenFromList(list);
    frAdet->OpenMain(key, id, true);
    const QVariant adet =
        frAdet->MainDataSet()->IsEmpty() ? QVariant(0) : frAdet->MainDataSet()->FieldByName(u"IADETID"_s)->Value();
    frAdef->OpenMain(u"IADETID"_s, adet, true);
    apriFigli();
  } else if (p.frame == frAnrv) {
    frAnrv->OpenMain(key, id, true);
  } else if (auto *s = qobject_cast<TfrZunScheda *>(p.frame)) {
    if (s == frBonus || s == frAded)
      zunPagine::AssicuraDetrazioni(*s, id);
    if (s == frFisc || s == frFpc || s == frEnpals || s == frDecontr || s == frAded)
      s->OpenFromList(list);
    s->OpenMain(key, id, true);
  }
}

void TfmZunAComGrid::apriFigli() {
  // Years that take the children only one by one have no counts page.
  const bool unoAUno = CalcolaAnnoCorrente && CalcolaAnnoCorrente->HasDetrazioniFamiliari();
  pcFigli->setTabVisible(0, !unoAUno);
  pcFigli->setTabText(1, unoAUno ? u"Detrazioni figli"_s : u"Casi particolari"_s);
  const bool righe = frAdef->MainDataSet()->Active() && !frAdef->MainDataSet()->IsEmpty();
  m_figliSwitching = true;
  pcFigli->setCurrentIndex(unoAUno || righe ? 1 : 0);
  m_figliSwitching = false;
  m_figliCorrente = pcFigli->currentIndex();
}

int TfmZunAComGrid::CheckDettaglio(const QString &table, int acomId) {
  TZqQuery q;
  TZunUtil::LoadSql(u"QRY_ACOM_DETT_SEL"_s, q);
  q.SetSQL(TZunUtil::FormatSql(q.SQL(), {table}));
  q.SetParam(u"IACOMID"_s, acomId);
  q.Exec();
  return q.Next() ? q.Value(0).toInt() : 0;
}

void TfmZunAComGrid::DeleteCompenso() {
  TZqQueryCollection *list = frAcomGrid->MainDataSet();
  if (!list->Active() || list->IsEmpty())
    return;
  if (ZqMessageDlg(zunDeleteConfirmText(), TZqMsgDlgType::Confirmation, mbYes | mbNo, mbNo) != IDYES)
    return;
  const int id = frAcomGrid->CurrentId();
  const QString nome = list->FieldByName(u"SANACOGNOMENOME"_s)->AsString();
  if (CheckDettaglio(u"TREGS_REGISTROSTIP"_s, id) > 0) {
    ZqMessageBox(u"Impossibile cancellare il dipendente %1: ha dati nello storico."_s.arg(nome), MB_OK | MB_ICONERROR);
    zqAbort();
  }
  const bool variazioni = CheckDettaglio(u"TVARM_VARIAZIONI"_s, id) > 0;
  if (variazioni &&
      ZqMessageBox(u"ATTENZIONE: Il dipendente %1 ha delle variazioni mensili.\r\nSi conferma la cancellazione del "
                   "dipendente e di tutti i suoi dati ?"_s.arg(nome),
                   MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
    zqAbort();
  // The variations and the record go together or not at all.
  TZqTransaction tr;
  tr.Start();
  if (variazioni) {
    TZqQuery q;
    TZunUtil::LoadSql(u"QRY_ACOM_DETT_DEL"_s, q);
    q.SetSQL(TZunUtil::FormatSql(q.SQL(), {u"TVARM_VARIAZIONI"_s}));
    q.SetParam(u"IACOMID"_s, id);
    q.Exec();
  }
  frAcomGrid->DataSource()->Delete();
  tr.Commit();
}

bool TfmZunAComGrid::MovePerson(QWidget *focus, int step) {
  auto *control = dynamic_cast<TZqDataControl *>(focus);
  if (!control || qobject_cast<TZqDBGrid *>(focus) || !control->DataSource())
    return false;
  TZqDataSource *src = control->DataSource();
  TZqClientDataSet *ds = src->DataSet();
  if (src->IsEditing() || (ds && ds->Active() && ds->State() != TZqDataSetState::Browse))
    src->Post();
  TZqQueryCollection *list = frAcomGrid->MainDataSet();
  if (step < 0)
    list->Prior();
  else
    list->Next();
  if (focus->isVisible() && focus->isEnabled())
    focus->setFocus();
  return true;
}

bool TfmZunAComGrid::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::KeyRelease) {
    auto *key = static_cast<QKeyEvent *>(event);
    auto *w = qobject_cast<QWidget *>(watched);
    if ((key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown) && key->modifiers() == Qt::NoModifier && w &&
        pcPagine->isAncestorOf(w) && MovePerson(w, key->key() == Qt::Key_PageUp ? -1 : 1))
      return true;
  }
  return TfmZqChildGen::eventFilter(watched, event);
}

void TfmZunAComGrid::showEvent(QShowEvent *event) {
  TfmZqChildGen::showEvent(event);
  if (!m_diviso) {
    m_diviso = true;
    // Once laid out: the pages keep the height the tallest of them needs
    // (its tab and frame besides), the list of the year's people takes the
    // rest, never less than half; a page left shorter than it needs scrolls.
    QTimer::singleShot(0, this, [this] {
      int pagina = 0;
      for (int i = 0; i < m_pagine.size(); ++i)
        if (pcPagine->isTabVisible(i))
          pagina = std::max(pagina, m_pagine.at(i).page->minimumSizeHint().height());
      const QWidget *shown = pcPagine->currentWidget();
      const int bordo = shown ? pcPagine->height() - shown->height() : 0;
      const int total = spMain->height() - spMain->handleWidth();
      const int lista = std::max(total / 2, total - pagina - bordo);
      spMain->setSizes({lista, total - lista});
    });
  }
  if (!frAcomGrid->MainDataSet()->Active()) {
    frAcomGrid->OpenList();
    RefreshPages();
  }
}

void TfmZunAComGrid::changeEvent(QEvent *event) {
  TfmZqChildGen::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && frAcomGrid->MainDataSet()->Active())
    frAcomGrid->SyncCurrent();
}

void TfmZunAComGrid::FormClose() {
  TMevUtil::CloseDataSets(frAcomGrid);
  frAcomGrid->MainDataSet()->Close();
  for (const Scheda &p : std::as_const(m_pagine))
    if (auto *f = dynamic_cast<TfrZunDBES *>(p.frame))
      f->CloseMain();
  frAdef->CloseMain();
}
