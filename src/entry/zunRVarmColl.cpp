#include "zunRVarmColl.h"
#include "MevUCampi.h"
#include "ZqApplication.h"
#include "ZqDBCtrls.h"
#include "ZqDataSource.h"
#include "ZqExceptions.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZunUUtil.h"
#include "anno/zunUCalcoliAnno.h"
#include "zunCContesto.h"
#include "zunMVarFond.h"
#include "zunRVacrGruppo.h"
#include "zunUCalcoli.h"

#include <QFormLayout>
#include <QTabWidget>
#include <QVBoxLayout>
#include <tuple>

using namespace Qt::StringLiterals;

namespace {
using campi::intOpt;
} // namespace

TfrZunVarmColl::TfrZunVarmColl(QWidget *parent) : TfrzunDBRWGrid(parent) {
  setObjectName(u"frZunVarmColl"_s);
  xdsMain->KeepEditState = false;
  xqcMain->AutoApply = true;
  pcMain->setTabText(pcMain->indexOf(tsDetail), u"Variazione"_s);
  pcMain->setTabVisible(pcMain->indexOf(tsGrid), false);
  if (QAction *insert = Action(u"acInsert"_s))
    insert->setVisible(false);

  xdeNote = new TZqDBEdit(xdsMain, u"SVARMNOTE"_s, tsDetail);
  xdeNote->setObjectName(u"xdeNote"_s);
  xdlRirp = new TZqDBLookupCombo(tsDetail);
  xdlRirp->setObjectName(u"xdlRirp"_s);
  xdlRirp->SetDataSource(xdsMain);
  xdlRirp->SetDataField(u"IVARMRIRPID"_s);
  xdcRecuperoINPS =
      new TZqDBCheckBox(u"Recupero INPS Luglio - Agosto 2017 "_s, xdsMain, u"LVARMRECUPEROINPS"_s, tsDetail);
  xdcRecuperoINPS->setObjectName(u"xdcRecuperoINPS"_s);
  auto *form = new QFormLayout;
  form->addRow(u"Note"_s, xdeNote);
  form->addRow(u"Tipo IRPEF"_s, xdlRirp);
  form->addRow(xdcRecuperoINPS);
  auto *detailLayout = qobject_cast<QVBoxLayout *>(tsDetail->layout());
  if (!detailLayout)
    detailLayout = new QVBoxLayout(tsDetail);
  detailLayout->addLayout(form);
  detailLayout->addStretch();
  DetailControl = xdlRirp;
  for (auto [page, frame, name, caption, member] :
       {std::tuple{&ts730, &frZunVacr730, "ts730", "Dati 730", TfrZunVacrGruppo::Dati730},
        {&tsBonus66, &frZunVacrBonus66, "tsBonus66", "Bonus DL 66, Art. 1", TfrZunVacrGruppo::Bonus66}}) {
    *page = new QWidget(pcMain);
    (*page)->setObjectName(QString::fromLatin1(name));
    auto *layout = new QVBoxLayout(*page);
    *frame = new TfrZunVacrGruppo(member, *page);
    layout->addWidget(*frame);
    pcMain->addTab(*page, QString::fromLatin1(caption));
  }
  connect(pcMain, &QTabWidget::currentChanged, this,
          [this](int index) { zqRunGuarded([this, index] { paginaMostrata(index); }); });

  xqcMain->OnNewRecord = [this](TZqClientDataSet &) { nuovaVariazione(); };
  xqcMain->BeforeExecute = [this](TZqQueryCollection &qc, TZqQueryProp &prop) {
    if (prop.Kind != int(TZqUpdateKind::Insert))
      return;
    prop.SetValue(u"IVARMID"_s, qc.GenerateID(u"TVARM_VARIAZIONI"_s));
    prop.SetValue(u"IMESID"_s, Mese);
    prop.SetValue(u"IACOMID"_s, IACOMID);
    prop.SetValue(u"IANFID"_s, zunAnfIdCorrente());
    prop.SetValue(u"ICOTID"_s, ICOTID);
  };
  xqcMain->AfterExecute = [this](TZqQueryCollection &, TZqQueryProp &prop) {
    if (prop.Kind == int(TZqUpdateKind::Delete)) {
      m_eliminata = true;
      return;
    }
    if (prop.Kind != int(TZqUpdateKind::Update))
      return;
    // The income credit belongs to IRPEF type 1 alone: inside the update's transaction.
    const int type = prop.Value(u"IVARMRIRPID"_s).toInt();
    if (type == 1)
      return;
    TZqQuery q;
    TZqClientDataSet row;
    for (const char *f : {"IVARMID", "ICOSID", "ICOTID", "ITNOID"})
      row.AddFieldDef(QString::fromLatin1(f), TZqFieldType::Integer);
    row.CreateDataSet();
    row.Append();
    for (const char *f : {"IVARMID", "ICOSID", "ICOTID", "ITNOID"})
      row.FieldByName(QString::fromLatin1(f))->SetAsInteger(intOpt(*xqcMain, f));
    row.FieldByName(u"IVARMID"_s)->SetAsInteger(prop.Delta->FieldByName(u"IVARMID"_s)->AsInteger());
    row.Post();
    TzunCalcola::InsertVoceBonus(q, row, Currency());
  };
  xqcMain->AfterApplyUpdates = [this](TZqClientDataSet &) {
    if (m_eliminata) {
      m_eliminata = false;
      if (OnEliminata)
        OnEliminata();
      return;
    }
    UpdatePagineColl();
  };
}

TfrZunVarmColl::~TfrZunVarmColl() {
  disconnect(pcMain, nullptr, this, nullptr);
  xqcMain->OnNewRecord = nullptr;
  xqcMain->BeforeExecute = nullptr;
  xqcMain->AfterExecute = nullptr;
  xqcMain->AfterApplyUpdates = nullptr;
}

int TfrZunVarmColl::IdCorrente() const {
  return xqcMain->Active() && !xqcMain->IsEmpty() ? intOpt(*xqcMain, "IVARMID") : 0;
}

void TfrZunVarmColl::OpenVarmColl(int mese, int acomId, int cotId) {
  Mese = mese;
  IACOMID = acomId;
  ICOTID = cotId;
  TZqQuery list;
  TZunUtil::LoadSql(u"QRY_RIRP_COLL"_s, list);
  // Every IRPEF treatment: the year-end adjustment (2) included.
  xdlRirp->LoadList(TZunUtil::FormatSql(list.SQL(), {u"(%1,%2,%3,%4)"_s.arg(1).arg(2).arg(3).arg(4)}), true,
                    xqcMain->Connection());
  if (mese < 1 || acomId < 1)
    throw EZqError(u"Parametri non impostati"_s);
  xqcMain->Close();
  TZunUtil::LoadQueryCollection(u"QRY_VARM_COLL"_s, *xqcMain);
  TZunUtil::FormatCollectionSql(*xqcMain, {cotId > 0 ? u" AND VARM.ICOTID=%1"_s.arg(cotId) : QString()});
  xqcMain->SetParam(u"IMESID"_s, mese);
  xqcMain->SetParam(u"IACOMID"_s, acomId);
  xqcMain->SetParam(u"IANFID"_s, zunAnfIdCorrente());
  xqcMain->SetParam(u"ICOTFONDAMENTALE"_s, 2);
  xqcMain->Open();
  for (int i = 0; i < xqcMain->FieldCount(); ++i) {
    TZqFieldDef &def = xqcMain->Fields(i)->Def();
    def.required = false;
    def.readOnly = false;
  }
  m_persona = TzunVarFond::LeggiPersona(acomId);
  emit xqcMain->dataChanged();
  UpdatePagineColl();
}

void TfrZunVarmColl::nuovaVariazione() {
  m_persona = TzunVarFond::LeggiPersona(IACOMID);
  const int type = intOpt(*m_persona, "IACOMRIRPID");
  if (type > 0)
    xqcMain->FieldByName(u"IVARMRIRPID"_s)->SetAsInteger(type);
  xqcMain->FieldByName(u"LVARMRECUPEROINPS"_s)->SetAsInteger(0);
  xqcMain->FieldByName(u"ICOTID"_s)->SetAsInteger(ICOTID);
  xqcMain->FieldByName(u"ITNOID"_s)->SetValue(m_persona->FieldByName(u"ITNOID"_s)->Value());
}

void TfrZunVarmColl::paginaMostrata(int index) {
  try {
    QWidget *page = pcMain->widget(index);
    if (page == ts730)
      frZunVacr730->Apri(IdCorrente(), ICOTID);
    else if (page == tsBonus66)
      frZunVacrBonus66->Apri(IdCorrente(), ICOTID);
  } catch (...) {
    zqShowException(std::current_exception());
  }
}

void TfrZunVarmColl::UpdatePagineColl() {
  const bool exists = IdCorrente() > 0 && xqcMain->State() != TZqDataSetState::Insert;
  pcMain->setTabVisible(pcMain->indexOf(ts730), exists);
  pcMain->setTabVisible(pcMain->indexOf(tsBonus66), exists && CalcolaAnnoCorrente &&
                                                        CalcolaAnnoCorrente->HasBonus66() &&
                                                        intOpt(*xqcMain, "IVARMRIRPID") == 1);
  const bool rate = CalcolaAnnoCorrente && CalcolaAnnoCorrente->GetAliquotaINPSAggiuntiva() > 0;
  xdcRecuperoINPS->setVisible(rate);
  if (!rate || !m_persona)
    return;
  m_persona = TzunVarFond::LeggiPersona(IACOMID);
  const bool due = CalcolaAnnoCorrente->IsINPSAggiuntivaDovuta(*m_persona, Mese, 3);
  xdcRecuperoINPS->setEnabled(due);
  // A recovery that is not due is taken off; the office saves or cancels the change.
  if (IdCorrente() > 0 && !due && intOpt(*xqcMain, "LVARMRECUPEROINPS") == 1) {
    if (!xdsMain->IsEditing())
      xdsMain->Edit();
    xqcMain->FieldByName(u"LVARMRECUPEROINPS"_s)->SetAsInteger(0);
  }
}
