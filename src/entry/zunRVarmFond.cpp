#include "zunRVarmFond.h"
#include "MevCExcept.h"
#include "MevUCampi.h"
#include "ZqApplication.h"
#include "ZqDBCtrls.h"
#include "ZqDBGrid.h"
#include "ZqDataSource.h"
#include "ZqEditLimit.h"
#include "ZqExceptions.h"
#include "ZqExitCheck.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqWaitCursor.h"
#include "ZunUUtil.h"
#include "zunCCCNL.h"
#include "zunCContesto.h"
#include "zunCFamiglieCompenso.h"
#include "zunFVape.h"
#include "zunMFondCalcola.h"
#include "zunMIVC.h"
#include "zunMVarAcc.h"
#include "zunMVarFond.h"
#include "zunRCongBase.h"
#include "zunRVacrFond.h"
#include "zunRVacrGruppo.h"
#include "zunRVain.h"
#include "zunRVarrDet.h"
#include "zunUCalcoliFond.h"
#include "zunUEntryCampi.h"
#include "zunUEntryPagina.h"

#include <QAction>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
using campi::intOpt;
using entrycampi::pagina;
} // namespace

TfrzunVarmFond::TfrzunVarmFond(QWidget *parent) : TfrzunDBRWGrid(parent) {
  setObjectName(u"frzunVarmFond"_s);
  // Every post and delete is written at once.
  xdsMain->KeepEditState = false;
  xqcMain->AutoApply = true;

  creaAzioni();
  creaPaginaVariazione();
  creaAltrePagine();
  collegaUscite();
  collegaDataSet();
  connect(pcMain, &QTabWidget::currentChanged, this,
          [this](int index) { zqRunGuarded([this, index] { paginaMostrata(index); }); });
}

// The toolbar's own actions: hours and reductions, closing, adjustment, IVC arrears.
void TfrzunVarmFond::creaAzioni() {
  acOrariRiduzioni = AddAction(u"acOrariRiduzioni"_s, u"Orari/Riduzioni/O.E. (F6)"_s, u"Orari/Riduzioni"_s,
                               QKeySequence(Qt::Key_F6), [this] { OrariRiduzioni(); });
  acChiusura = AddAction(u"acChiusura"_s, u"Calcola chiusura/13ma"_s, u"Calcola chiusura/13ma"_s, QKeySequence(),
                         [this] { CalcolaChiusura(); });
  acConguaglio = AddAction(u"acConguaglio"_s, u"Calcola conguaglio"_s, u"Calcola conguaglio"_s, QKeySequence(),
                           [this] { CalcolaConguaglio(); });
  // The IVC arrears due for the months already paid, added into the variation's arrears items.
  AddAction(u"acArretratiIVC"_s, u"Calcola arretrati I.V.C."_s, u"Calcola arretrati I.V.C."_s, QKeySequence(), [this] {
    const int id = IdCorrente();
    if (!CanCalcolare() || id <= 0 || !dmZunIvc)
      return;
    {
      TZqWaitCursor wait;
      dmZunIvc->CalcArretratiIVC(IACOMID, id, false);
    }
    xqcTotali->Close();
    xqcMain->Refresh();
    frZunVacrFond->CloseRighe();
    pcMain->setCurrentWidget(tsRighe);
    ApriRighe();
  });
}

void TfrzunVarmFond::creaPaginaVariazione() {
  // "&Variazione"
  pcMain->setTabText(pcMain->indexOf(tsDetail), u"&Variazione"_s);
  pcMain->setTabVisible(pcMain->indexOf(tsGrid), false);
  xdeNote = new TZqDBEdit(xdsMain, u"SVARMNOTE"_s, tsDetail);
  xdeNote->setObjectName(u"xdeNote"_s);
  xdcPartTime = new TZqDBCheckBox(u"Part time"_s, xdsMain, u"LVARMPARTTIME"_s, tsDetail);
  xdcPartTime->setObjectName(u"xdcPartTime"_s);
  xddDVARMDAL = new TZqDBDateEdit(xdsMain, u"DVARMDAL"_s, tsDetail);
  xddDVARMDAL->setObjectName(u"xddDVARMDAL"_s);
  xddDVARMAL = new TZqDBDateEdit(xdsMain, u"DVARMAL"_s, tsDetail);
  xddDVARMAL->setObjectName(u"xddDVARMAL"_s);
  xdnGiorni = new TZqDBEdit(xdsMain, u"IVARMGIORNI"_s, tsDetail);
  xdnGiorni->setObjectName(u"xdnGiorni"_s);
  zqSetEditLimit(xdnGiorni, 2);
  xdnGiorniTFR = new TZqDBEdit(xdsMain, u"IVARMGIORNITFR"_s, tsDetail);
  xdnGiorniTFR->setObjectName(u"xdnGiorniTFR"_s);
  zqSetEditLimit(xdnGiorniTFR, 2);
  xddDal = new TZqDBDateEdit(xdsMain, u"DVARMDMADAL"_s, tsDetail);
  xddDal->setObjectName(u"xddDal"_s);
  xddAl = new TZqDBDateEdit(xdsMain, u"DVARMDMAAL"_s, tsDetail);
  xddAl->setObjectName(u"xddAl"_s);
  xdnOreServizio = new TZqDBEdit(xdsMain, u"ORE_SERVIZIO"_s, tsDetail);
  xdnOreServizio->setObjectName(u"xdnOreServizio"_s);
  xdnMinutiServizio = new TZqDBEdit(xdsMain, u"MINUTI_SERVIZIO"_s, tsDetail);
  xdnMinutiServizio->setObjectName(u"xdnMinutiServizio"_s);
  xdnSuOre = new TZqDBEdit(xdsMain, u"IACOMOREPREVISTE"_s, tsDetail);
  xdnSuOre->setObjectName(u"xdnSuOre"_s);
  xdnSuOre->setReadOnly(true);
  xdeQualifica = new TZqDBEdit(xdsMain, u"QUALIFICA"_s, tsDetail);
  xdeQualifica->setObjectName(u"xdeQualifica"_s);
  xdeQualifica->setReadOnly(true);

  auto *form = new QFormLayout;
  form->addRow(u"Note"_s, xdeNote);
  form->addRow(xdcPartTime);
  form->addRow(u"Dal"_s, xddDVARMDAL);
  form->addRow(u"Al"_s, xddDVARMAL);
  form->addRow(u"Giorni"_s, xdnGiorni);
  form->addRow(u"Giorni TFR"_s, xdnGiorniTFR);
  auto *riferimento =
      new QGroupBox(u" Dati di riferimento per denunce mensili  (se precedente al mese di liquidazione)"_s, tsDetail);
  auto *rf = new QFormLayout(riferimento);
  rf->addRow(u"Dal"_s, xddDal);
  rf->addRow(u"al"_s, xddAl);
  form->addRow(riferimento);
  auto *ore = new QHBoxLayout;
  ore->addWidget(xdnOreServizio);
  ore->addWidget(new QLabel(u":"_s, tsDetail));
  ore->addWidget(xdnMinutiServizio);
  ore->addWidget(new QLabel(u"su "_s, tsDetail));
  ore->addWidget(xdnSuOre);
  form->addRow(u"Ore servizio"_s, ore);
  form->addRow(u"Qualifica"_s, xdeQualifica);
  auto *detailLayout = qobject_cast<QVBoxLayout *>(tsDetail->layout());
  if (!detailLayout)
    detailLayout = new QVBoxLayout(tsDetail);
  detailLayout->addLayout(form);
  detailLayout->addStretch();
  DetailControl = xdeNote;
}

void TfrzunVarmFond::creaAltrePagine() {
  // The other pages: the rows, the totals, the adjustment.
  tsRighe = pagina(pcMain, u"tsRighe"_s, u"&Righe cedolino"_s);
  tsTotali = pagina(pcMain, u"tsTotali"_s, u"&Totali"_s);
  tsConguaglio = pagina(pcMain, u"tsConguaglio"_s, u"&Conguaglio"_s);
  ts730 = pagina(pcMain, u"ts730"_s, u"Dati 730"_s);
  frZunVacr730 = new TfrZunVacrGruppo(TfrZunVacrGruppo::Dati730, ts730);
  ts730->layout()->addWidget(frZunVacr730);
  frZunVacrFond = new TfrZunVacrFond(tsRighe);
  tsRighe->layout()->addWidget(frZunVacrFond);
  // A saved line leaves the variation's withholdings to be computed again.
  frZunVacrFond->OnRigaSalvata = [this] { xqcTotali->Close(); };
  frZunVain = new TfrZunVain(tsTotali);
  tsTotali->layout()->addWidget(frZunVain);
  // A minimum typed above 0 makes the variation's withholdings be computed again, in the save's transaction.
  frZunVain->OnMinimale = [this](int varmId) {
    auto variation = TzunVarFond::LeggiVariazione(varmId);
    ApriRighe();
    Fond().CloseDataSets();
    Ricalcolato = Fond().CalcRitenuteVariazione(*variation, *frZunVacrFond->MainDataSet(), 1, nullptr, *m_persona);
    m_riapriTotali = true;
  };
  {
    auto chained = frZunVain->MainDataSet()->AfterApplyUpdates;
    frZunVain->MainDataSet()->AfterApplyUpdates = [this, chained](TZqClientDataSet &ds) {
      if (chained)
        chained(ds);
      if (!m_riapriTotali)
        return;
      m_riapriTotali = false;
      apriRitenute();
    };
  }
  // The totals by kind under the INPS data.
  frzunVarrdet = new TfrzunVarrDet(tsTotali);
  tsTotali->layout()->addWidget(frzunVarrdet);
  frzunVarrdet->OnRicalcolato = [this] { Ricalcolato = true; };
  xqcTotali = frzunVarrdet->MainDataSet();
  xdsTotali = frzunVarrdet->DataSource();
  // The adjustment as the rules of the year show it.
  frZunVarmCong = TfrZunCongBase::CreateCongFrame(tsConguaglio);
  xqcConguaglio = frZunVarmCong->MainDataSet();
  acEliminaConguaglio = AddAction(u"acEliminaConguaglio"_s, u"Elimina conguaglio"_s, u"Elimina conguaglio"_s,
                                  QKeySequence(), [this] { EliminaConguaglio(); });
}

void TfrzunVarmFond::collegaUscite() {
  // Checked as the office leaves them, by the framework's one rule for it.
  auto *uscita = new TZqExitCheck(this, [this](QWidget *control) { return ControllaUscita(control); });
  for (QWidget *w : {static_cast<QWidget *>(xdnGiorni), static_cast<QWidget *>(xddDVARMDAL),
                     static_cast<QWidget *>(xddDVARMAL), static_cast<QWidget *>(xddDal), static_cast<QWidget *>(xddAl)})
    uscita->Watch(w);
}

// The variation's writes: its keys and served time, the rows of a new one,
// what follows a write; the pages follow the state of the row.
void TfrzunVarmFond::collegaDataSet() {
  xqcMain->OnNewRecord = [this](TZqClientDataSet &) { nuovaVariazione(); };
  xqcMain->BeforePost = [this](TZqClientDataSet &ds) { controlla(ds); };
  xqcMain->BeforeExecute = [this](TZqQueryCollection &qc, TZqQueryProp &prop) {
    if (prop.Kind == int(TZqUpdateKind::Delete))
      return;
    if (prop.Kind == int(TZqUpdateKind::Insert)) {
      prop.SetValue(u"IVARMID"_s, qc.GenerateID(u"TVARM_VARIAZIONI"_s));
      prop.SetValue(u"IMESID"_s, Mese);
      prop.SetValue(u"IACOMID"_s, IACOMID);
      prop.SetValue(u"IANFID"_s, zunAnfIdCorrente());
      prop.SetValue(u"ICOTID"_s, ICOTID);
    }
    // The served time is stored as minutes.
    TZqClientDataSet &ds = *xqcMain;
    const bool typed = !ds.FieldByName(u"ORE_SERVIZIO"_s)->IsNull() || !ds.FieldByName(u"MINUTI_SERVIZIO"_s)->IsNull();
    prop.SetValue(u"IVARMOREV1"_s,
                  typed ? QVariant(intOpt(ds, "ORE_SERVIZIO") * 60 + intOpt(ds, "MINUTI_SERVIZIO")) : QVariant());
  };
  xqcMain->AfterExecute = [this](TZqQueryCollection &, TZqQueryProp &prop) {
    if (prop.Kind == int(TZqUpdateKind::Delete))
      m_eliminata = true;
    if (prop.Kind != int(TZqUpdateKind::Insert))
      return;
    // Inside the insert's transaction: a failure leaves no variation without rows.
    TZqWaitCursor wait;
    const int id = prop.Value(u"IVARMID"_s).toInt();
    auto type = TzunVarFond::LeggiTipo(ICOTID);
    for (const char *f : {"ICOSID", "ICOSAIUTOID", "ICOTCHIUSURA"})
      prop.SetValue(QString::fromLatin1(f), type->FieldByName(QString::fromLatin1(f))->Value());
    TzunVarFond::CreaRighe(id, *m_persona, Fond());
    m_inserita = id;
  };
  // Once the statements are applied: what follows a new or a deleted variation.
  xqcMain->AfterApplyUpdates = [this](TZqClientDataSet &) {
    if (m_eliminata) {
      m_eliminata = false;
      if (OnEliminata)
        OnEliminata();
    } else if (m_inserita > 0) {
      UpdatePagine();
      dopoInserimento();
    }
  };
  connect(xdsMain, &TZqDataSource::stateChanged, this, [this] {
    xdnGiorni->setReadOnly(!(Stipendio && xqcMain->State() == TZqDataSetState::Insert));
    UpdatePagine();
  });
  connect(xdsMain, &TZqDataSource::dataChanged, this, [this] { aggiornaAzioni(); });
}

TfrzunVarmFond::~TfrzunVarmFond() {
  disconnect(pcMain, nullptr, this, nullptr);
  disconnect(xdsMain, nullptr, this, nullptr);
  xqcMain->OnNewRecord = nullptr;
  xqcMain->BeforePost = nullptr;
  xqcMain->BeforeExecute = nullptr;
  xqcMain->AfterExecute = nullptr;
  xqcMain->AfterApplyUpdates = nullptr;
}

TdmZunFondCalcola &TfrzunVarmFond::Fond() {
  if (!m_fond)
    m_fond = std::make_unique<TdmZunFondCalcola>();
  return *m_fond;
}

int TfrzunVarmFond::IdCorrente() const {
  return xqcMain->Active() && !xqcMain->IsEmpty() ? intOpt(*xqcMain, "IVARMID") : 0;
}

void TfrzunVarmFond::OpenVarm(int mese, int acomId, int cotId) {
  Mese = mese;
  IACOMID = acomId;
  ICOTID = cotId;
  if (mese < 1 || acomId < 1)
    throw EZqError(u"Parametri non impostati"_s);
  if (CCNLCorrente)
    CCNLCorrente->SetMeseAnno(mese, 0);
  xqcMain->Close();
  TZunUtil::LoadQueryCollection(u"QRY_VARM_FOND"_s, *xqcMain);
  TZunUtil::FormatCollectionSql(*xqcMain, {cotId > 0 ? u" AND VARM.ICOTID=:ICOTID "_s : QString()});
  xqcMain->SetParam(u"IMESID"_s, mese);
  xqcMain->SetParam(u"IACOMID"_s, acomId);
  xqcMain->SetParam(u"IANFID"_s, zunAnfIdCorrente());
  m_filtroTipo = cotId > 0;
  if (m_filtroTipo)
    xqcMain->SetParam(u"ICOTID"_s, cotId);
  xqcMain->SetParam(u"ICOTFONDAMENTALE"_s, 1);
  xqcMain->Open();
  for (int i = 0; i < xqcMain->FieldCount(); ++i) {
    TZqFieldDef &def = xqcMain->Fields(i)->Def();
    def.required = false;
    def.readOnly = false;
  }
  frZunVacrFond->CloseRighe();
  frZunVain->Chiudi();
  frZunVacr730->Chiudi();
  xqcTotali->Close();
  xqcConguaglio->Close();
  m_persona = TzunVarFond::LeggiPersona(acomId);
  if (ICOTID <= 0 && !xqcMain->IsEmpty())
    ICOTID = intOpt(*xqcMain, "ICOTID");
  Stipendio = intOpt(*TzunVarFond::LeggiTipo(ICOTID), "ICOSID") == COS_STIPENDIO;
  // The period and days belong to a salary variation only.
  for (QWidget *w :
       {static_cast<QWidget *>(xddDVARMDAL), static_cast<QWidget *>(xddDVARMAL), static_cast<QWidget *>(xdnGiorni),
        static_cast<QWidget *>(xdnGiorniTFR), static_cast<QWidget *>(xdcPartTime)}) {
    w->setEnabled(Stipendio);
    w->setFocusPolicy(Stipendio ? Qt::StrongFocus : Qt::NoFocus);
  }
  emit xqcMain->dataChanged();
  UpdatePagine();
}

void TfrzunVarmFond::nuovaVariazione() {
  TZqClientDataSet &ds = *xqcMain;
  bool partTime = false;
  TzunCalcolaFond::LoadDatiAsti(*m_persona, Nomina, FineRapporto, InizioRapporto, partTime, Mese);
  ds.FieldByName(u"LVARMPARTTIME"_s)->SetAsInteger(partTime ? 1 : 0);
  ds.FieldByName(u"IVARMGIORNI"_s)->SetAsInteger(0);
  ds.FieldByName(u"IVARMGIORNITFR"_s)->SetAsInteger(0);
  ds.FieldByName(u"IVARMRIRPID"_s)->SetAsInteger(1);
  ds.FieldByName(u"LVARMCHIUSURA"_s)->SetAsInteger(0);
  ds.FieldByName(u"ICOTID"_s)->SetAsInteger(ICOTID);
  if (Stipendio) {
    ds.FieldByName(u"DVARMDAL"_s)->SetAsDate(InizioRapporto);
    ds.FieldByName(u"DVARMAL"_s)->SetAsDate(FineRapporto);
    CalcGiorni();
  }
  ds.FieldByName(u"ORE_SERVIZIO"_s)->Clear();
  ds.FieldByName(u"MINUTI_SERVIZIO"_s)->Clear();
  ds.FieldByName(u"IACOMOREPREVISTE"_s)->SetValue(m_persona->FieldByName(u"IACOMOREPREVISTE"_s)->Value());
  TZqQuery qar;
  TZunUtil::LoadSql(u"QRY_VARM_FOND_QUALIFICA"_s, qar);
  qar.SetParam(u"IACOMID"_s, IACOMID);
  qar.Exec();
  ds.FieldByName(u"QUALIFICA"_s)->SetValue(qar.Next() ? qar.Value(0) : QVariant());
}

void TfrzunVarmFond::CalcGiorni() {
  TZqClientDataSet &ds = *xqcMain;
  int days = 0, tfr = 0;
  TzunVarFond::CalcGiorni(zunAnnoCorrente(), Mese, ds.FieldByName(u"DVARMDAL"_s)->AsDate(),
                          ds.FieldByName(u"DVARMAL"_s)->AsDate(), Nomina, days, tfr);
  ds.FieldByName(u"IVARMGIORNI"_s)->SetAsInteger(days);
  ds.FieldByName(u"IVARMGIORNITFR"_s)->SetAsInteger(tfr);
}

void TfrzunVarmFond::controlla(TZqClientDataSet &ds) {
  TZqField *giorni = ds.FieldByName(u"IVARMGIORNI"_s);
  const QString wrongDays = TzunVarFond::ControllaGiorni(giorni->AsString());
  if (!wrongDays.isEmpty())
    throw EMevWarning(wrongDays);
  const QDate dal = ds.FieldByName(u"DVARMDAL"_s)->AsDate();
  const QDate al = ds.FieldByName(u"DVARMAL"_s)->AsDate();
  if (Stipendio && dal.isValid() && al.isValid() && al < dal)
    throw EMevWarning(u"Il periodo di liquidazione non è valido: \"Dal\" è successivo ad \"Al\"."_s);
  const QString wrongRef =
      TzunVarFond::ControllaRiferimento(ds.FieldByName(u"DVARMDMADAL"_s)->AsDate(),
                                        ds.FieldByName(u"DVARMDMAAL"_s)->AsDate(), Stipendio, zunAnnoCorrente(), Mese);
  if (!wrongRef.isEmpty())
    throw EMevWarning(wrongRef);
  // No days: no period and no TFR days.
  if (giorni->AsInteger() == 0) {
    ds.FieldByName(u"DVARMDAL"_s)->Clear();
    ds.FieldByName(u"DVARMAL"_s)->Clear();
    ds.FieldByName(u"IVARMGIORNITFR"_s)->SetAsInteger(0);
  }
}

void TfrzunVarmFond::dopoInserimento() {
  const int id = m_inserita;
  m_inserita = 0;
  frZunVacrFond->CloseRighe();
  ApriRighe();
  if (intOpt(*xqcMain, "IVARMGIORNI") > 0 && TzunVarFond::TotaleRighe(id) == Currency()) {
    ZqMessageBox(u"Nessun dato stipendiale nel mese. Inserire i periodi in Orari/Riduzioni"_s, MB_ICONERROR);
    try {
      OrariRiduzioni();
    } catch (...) {
      zqShowException(std::current_exception());
    }
  }
}

QString TfrzunVarmFond::ControllaUscita(QWidget *control) {
  if (!xqcMain->Active() || xqcMain->State() == TZqDataSetState::Browse)
    return QString();
  // A text the field cannot take is refused here, by the field's name.
  xdsMain->UpdateRecord();
  TZqClientDataSet &ds = *xqcMain;
  const bool inserting = xqcMain->State() == TZqDataSetState::Insert;
  if (control == xdnGiorni) {
    if (const QString msg = TzunVarFond::ControllaGiorni(ds.FieldByName(u"IVARMGIORNI"_s)->AsString()); !msg.isEmpty())
      return msg;
    if (inserting && ds.FieldByName(u"IVARMGIORNI"_s)->AsInteger() == 0) {
      ds.FieldByName(u"DVARMDAL"_s)->Clear();
      ds.FieldByName(u"DVARMAL"_s)->Clear();
      ds.FieldByName(u"IVARMGIORNITFR"_s)->SetAsInteger(0);
    }
    return QString();
  }
  if (control == xddDal || control == xddAl) {
    const QDate dal = ds.FieldByName(u"DVARMDMADAL"_s)->AsDate();
    const QDate al = ds.FieldByName(u"DVARMDMAAL"_s)->AsDate();
    const QDate edited = control == xddDal ? dal : al;
    if (!edited.isValid())
      return QString();
    return TzunVarAcc::CheckRiferimento(edited, dal, al,
                                        TzunVarFond::LimiteRiferimento(Stipendio, zunAnnoCorrente(), Mese));
  }
  if (inserting && !ds.FieldByName(u"DVARMDAL"_s)->IsNull() && !ds.FieldByName(u"DVARMAL"_s)->IsNull())
    CalcGiorni();
  return QString();
}

void TfrzunVarmFond::UpdatePagine() {
  const bool exists = IdCorrente() > 0 && xqcMain->State() != TZqDataSetState::Insert;
  pcMain->setTabVisible(pcMain->indexOf(tsRighe), exists);
  pcMain->setTabVisible(pcMain->indexOf(tsTotali), exists);
  pcMain->setTabVisible(pcMain->indexOf(tsConguaglio), exists && intOpt(*xqcMain, "IVARMRIRPID") == 2);
  pcMain->setTabVisible(pcMain->indexOf(ts730), exists && intOpt(*xqcMain, "ICOSID") == COS_STIPENDIO);
  aggiornaAzioni();
}

bool TfrzunVarmFond::CanCalcolare() const {
  return xqcMain->Active() && xqcMain->State() == TZqDataSetState::Browse && !xqcMain->IsEmpty() &&
         intOpt(*xqcMain, "ICOSAIUTOID") == 5;
}

void TfrzunVarmFond::aggiornaAzioni() {
  const bool conguaglio = pcMain->currentWidget() == tsConguaglio;
  const bool can = CanCalcolare();
  acOrariRiduzioni->setEnabled(can && !conguaglio && xqcMain->Active() && intOpt(*xqcMain, "IVARMGIORNI") > 0);
  acChiusura->setEnabled(can && !conguaglio);
  acConguaglio->setEnabled(can);
  acEliminaConguaglio->setEnabled(conguaglio && xqcConguaglio->Active() && !xqcConguaglio->IsEmpty());
  acEliminaConguaglio->setVisible(conguaglio);
}

bool TfrzunVarmFond::PuoCambiarePagina() {
  QWidget *page = pcMain->widget(m_pagina);
  if (page == tsDetail && xdsMain->IsEditing())
    return false;
  if (page == tsRighe && frZunVacrFond->MainSource()->IsEditing())
    return false;
  if (page == tsTotali && (frZunVain->MainSource()->IsEditing() || frzunVarrdet->DataSource()->IsEditing()))
    return false;
  if (page == ts730 && frZunVacr730->MainSource()->IsEditing())
    return false;
  return true;
}

void TfrzunVarmFond::paginaMostrata(int index) {
  if (m_cambio)
    return;
  if (!PuoCambiarePagina()) {
    m_cambio = true;
    pcMain->setCurrentIndex(m_pagina);
    m_cambio = false;
    ZqMessageBox(u"Salvare i dati prima di cambiare pagina"_s, MB_ICONERROR);
    return;
  }
  m_pagina = index;
  try {
    QWidget *page = pcMain->widget(index);
    if (page == tsRighe)
      ApriRighe();
    else if (page == tsTotali)
      ApriTotali();
    else if (page == tsConguaglio)
      ApriConguaglio();
    else if (page == ts730)
      frZunVacr730->Apri(IdCorrente(), intOpt(*xqcMain, "ICOTID"));
  } catch (...) {
    zqShowException(std::current_exception());
  }
  aggiornaAzioni();
}

void TfrzunVarmFond::ApriRighe() {
  frZunVacrFond->OpenRighe(IdCorrente(), m_persona.get(), &Fond());
}

void TfrzunVarmFond::EnsureRitenute() {
  const int id = IdCorrente();
  if (id <= 0)
    return;
  auto variation = TzunVarFond::LeggiVariazione(id);
  ApriRighe();
  Fond().CloseDataSets();
  Ricalcolato = Fond().CalcRitenuteVariazione(*variation, *frZunVacrFond->MainDataSet(), 0, nullptr, *m_persona);
}

void TfrzunVarmFond::ApriTotali() {
  TZqWaitCursor wait;
  EnsureRitenute();
  const int id = IdCorrente();
  // The INPS data belong to salary variations.
  frZunVain->setVisible(Stipendio);
  if (Stipendio)
    frZunVain->Apri(id);
  else
    frZunVain->Chiudi();
  apriRitenute();
}

void TfrzunVarmFond::apriRitenute() {
  xqcTotali->Close();
  const int id = IdCorrente();
  if (id <= 0)
    return;
  frzunVarrdet->OpenTotali(id, true, *m_persona, Fond());
}

void TfrzunVarmFond::ApriConguaglio() {
  xqcConguaglio->Close();
  const int id = IdCorrente();
  if (id <= 0)
    return;
  frZunVarmCong->ApriVariazione(id);
  aggiornaAzioni();
}

void TfrzunVarmFond::OrariRiduzioni() {
  const int id = IdCorrente();
  if (id <= 0)
    return;
  auto variation = TzunVarFond::LeggiVariazione(id);
  // The rows recompute nothing while the periods are applied.
  frZunVacrFond->SetLockRicalcolo(true);
  bool applied = false;
  try {
    applied = MostraPeriodi ? MostraPeriodi(*variation, *m_persona, Fond())
                            : TfmZunVape::Execute(*variation, *m_persona, Fond());
  } catch (...) {
    frZunVacrFond->SetLockRicalcolo(false);
    throw;
  }
  frZunVacrFond->SetLockRicalcolo(false);
  if (!applied)
    return;
  frZunVacrFond->CloseRighe();
  xqcTotali->Close();
  pcMain->setCurrentWidget(tsRighe);
  ApriRighe();
  xqcMain->Refresh();
}

void TfrzunVarmFond::CalcolaChiusura() {
  const int id = IdCorrente();
  if (!CanCalcolare() || id <= 0)
    return;
  bool done = false;
  {
    TZqWaitCursor wait;
    done = TzunVarFond::CalcolaChiusura(id, *m_persona, Fond());
  }
  // The variation may now be of the closing type.
  auto variation = TzunVarFond::LeggiVariazione(id);
  if (done && intOpt(*variation, "ICOTID") != ICOTID) {
    ICOTID = intOpt(*variation, "ICOTID");
    if (m_filtroTipo)
      xqcMain->SetParam(u"ICOTID"_s, ICOTID);
  }
  xqcTotali->Close();
  xqcMain->Refresh();
  if (done) {
    frZunVacrFond->CloseRighe();
    pcMain->setCurrentWidget(tsRighe);
    ApriRighe();
  }
}

void TfrzunVarmFond::CalcolaConguaglio() {
  const int id = IdCorrente();
  if (!CanCalcolare() || id <= 0)
    return;
  {
    TZqWaitCursor wait;
    TzunVarFond::CalcolaConguaglio(id, *m_persona, Fond());
  }
  ConguaglioCalcolato = true;
  xqcMain->Refresh();
  UpdatePagine();
  pcMain->setCurrentWidget(tsConguaglio);
  ApriConguaglio();
}

void TfrzunVarmFond::EliminaConguaglio() {
  const int id = IdCorrente();
  if (id <= 0 || !xqcConguaglio->Active() || xqcConguaglio->IsEmpty())
    return;
  if (ZqMessageBox(u"Eliminare il conguaglio ?"_s, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
    return;
  TzunVarFond::EliminaConguaglio(id, Fond());
  xqcConguaglio->Close();
  xqcMain->Refresh();
  pcMain->setCurrentWidget(tsDetail);
  UpdatePagine();
}
