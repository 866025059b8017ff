#include "zunRVarmAcc.h"
#include "MevCExcept.h"
#include "MevUCalcoli.h"
#include "MevUCampi.h"
#include "ZqApplication.h"
#include "ZqDBCtrls.h"
#include "ZqDBGrid.h"
#include "ZqDBLookupEdit.h"
#include "ZqDataSource.h"
#include "ZqEditLimit.h"
#include "ZqExceptions.h"
#include "ZqExitCheck.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqSearch.h"
#include "ZunUUtil.h"
#include "anno/zunUCalcoliAnno.h"
#include "zunCCCNL.h"
#include "zunCContesto.h"
#include "zunMVarAcc.h"
#include "zunUCalcoli.h"

#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
constexpr int kIrpefAliquotaMassima = 3;

using campi::intOpt;
} // namespace

TfrzunVarmAcc::TfrzunVarmAcc(QWidget *parent) : TfrzunDBRWGrid(parent) {
  setObjectName(QStringLiteral("frzunVarmAcc"));
  // Every post and delete is written at once.
  xdsMain->KeepEditState = false;
  xqcMain->AutoApply = true;

  acAiuto = AddAction(QStringLiteral("acAiuto"), QStringLiteral("Calcola missione (F6)"),
                      QStringLiteral("Calcola missione"), QKeySequence(Qt::Key_F6), [] {});
  acAltriEsami =
      AddAction(QStringLiteral("acAltriEsami"), QStringLiteral("Altri esami"), QString(), QKeySequence(), [] {});
  acCollettiva = AddAction(QStringLiteral("acDuplica"), QStringLiteral("Gestione collettiva/acconti"),
                           QStringLiteral("Gestione collettiva/acconti"), QKeySequence(), [] {});
  acAltriEsami->setVisible(false);

  // The detail page.
  auto *form = new QFormLayout;
  xdlVpro = new TZqDBLookupEdit(xdsMain, QStringLiteral("IVPROID"), tsDetail);
  xdlVpro->setObjectName(QStringLiteral("xdlVpro"));
  xdlConto = new TZqDBEdit(xdsMain, QStringLiteral("ICNTID"), tsDetail);
  xdlConto->setObjectName(QStringLiteral("xdlConto"));
  xdlConto->setReadOnly(true);
  xdlConto->hide();
  xdlScnt = new TZqDBLookupEdit(xdsMain, QStringLiteral("ISCNTID"), tsDetail);
  xdlScnt->setObjectName(QStringLiteral("xdlScnt"));
  xdlRirp = new TZqDBLookupCombo(tsDetail);
  xdlRirp->setObjectName(QStringLiteral("xdlRirp"));
  xdlRirp->SetDataSource(xdsMain);
  xdlRirp->SetDataField(QStringLiteral("IVARMRIRPID"));
  xdeNote = new TZqDBEdit(xdsMain, QStringLiteral("SVARMNOTE"), tsDetail);
  xdeNote->setObjectName(QStringLiteral("xdeNote"));
  xdcPartTime = new TZqDBCheckBox(QStringLiteral("Part time"), xdsMain, QStringLiteral("LVARMPARTTIME"), tsDetail);
  xdcPartTime->setObjectName(QStringLiteral("xdcPartTime"));
  xchLVARMPRE96 = new TZqDBCheckBox(
      QStringLiteral("Liquidazione da considerare ai fini INPDAP e FC (Accessori Fuori Sistema) anche se non vengono "
                     "effettuate le relative ritenute  "),
      xdsMain, QStringLiteral("LVARMPRE96"), tsDetail);
  xchLVARMPRE96->setObjectName(QStringLiteral("xchLVARMPRE96"));
  xchVARMSPLITPAY = new TZqDBCheckBox(QStringLiteral("IVA soggetta a Split Paymnet"), xdsMain,
                                      QStringLiteral("LVARMSPLITPAY"), tsDetail);
  xchVARMSPLITPAY->setObjectName(QStringLiteral("xchVARMSPLITPAY"));
  xddDal = new TZqDBDateEdit(xdsMain, QStringLiteral("DVARMDMADAL"), tsDetail);
  xddDal->setObjectName(QStringLiteral("xddDal"));
  xddAl = new TZqDBDateEdit(xdsMain, QStringLiteral("DVARMDMAAL"), tsDetail);
  xddAl->setObjectName(QStringLiteral("xddAl"));
  xdeIVARMGIORNI = new TZqDBEdit(xdsMain, QStringLiteral("IVARMGIORNI"), tsDetail);
  xdeIVARMGIORNI->setObjectName(QStringLiteral("xdeIVARMGIORNI"));
  zqSetEditLimit(xdeIVARMGIORNI, 2);
  laGiorni = new QLabel(QStringLiteral("Numero giorni lavorati (ex ENPALS)"), tsDetail);

  form->addRow(QStringLiteral("Progetto"), xdlVpro);
  // The account's id says nothing to the office: it reads by its name, the id hidden.
  auto *conto = new QWidget(tsDetail);
  auto *contoLayout = new QHBoxLayout(conto);
  contoLayout->setContentsMargins(0, 0, 0, 0);
  contoLayout->addWidget(xdlConto);
  auto *descConto = new QLabel(conto);
  descConto->setObjectName(QStringLiteral("lbConto"));
  contoLayout->addWidget(descConto, 1);
  const auto mostraConto = [this, descConto] {
    QString text;
    if (xqcMain->Active() && !xqcMain->FieldByName(QStringLiteral("ICNTID"))->IsNull()) {
      TZqQuery q(xqcMain->Connection());
      TZunUtil::LoadSql(QStringLiteral("QRY_CNT_DESC"), q);
      q.SetParam(QStringLiteral("ID"), xqcMain->FieldByName(QStringLiteral("ICNTID"))->Value());
      q.Exec();
      if (q.Next())
        text = q.Value(0).toString();
    }
    descConto->setText(text);
  };
  connect(xqcMain, &TZqClientDataSet::dataChanged, descConto, mostraConto);
  connect(xqcMain, &TZqClientDataSet::cursorMoved, descConto, mostraConto);
  form->addRow(QStringLiteral("Conto"), conto);
  form->addRow(QStringLiteral("Sotto conto"), xdlScnt);
  form->addRow(QStringLiteral("Tipo IRPEF"), xdlRirp);
  form->addRow(QStringLiteral("Note"), xdeNote);
  form->addRow(xdcPartTime);
  form->addRow(xchLVARMPRE96);
  form->addRow(xchVARMSPLITPAY);
  auto *periodo = new QGroupBox(
      QStringLiteral(
          " Periodo di riferimento per denunce mensili  \r\n      (se diverso dal mese di liquidazione)\r\n "),
      tsDetail);
  auto *pf = new QFormLayout(periodo);
  pf->addRow(QStringLiteral("Dal"), xddDal);
  pf->addRow(QStringLiteral("al"), xddAl);
  form->addRow(periodo);
  form->addRow(laGiorni, xdeIVARMGIORNI);
  auto *detailLayout = qobject_cast<QVBoxLayout *>(tsDetail->layout());
  if (!detailLayout)
    detailLayout = new QVBoxLayout(tsDetail);
  detailLayout->addLayout(form);
  detailLayout->addStretch();
  DetailControl = xdlVpro;

  // "Sotto conto" is chosen in its search window only: a letter or digit opens it.
  xdlScnt->OnKeyPress = [this](QKeyEvent *key) {
    const int k = key->key();
    if ((k >= Qt::Key_0 && k <= Qt::Key_9) || (k >= Qt::Key_A && k <= Qt::Key_Z) || k == Qt::Key_F8) {
      CercaSottoconto();
      return true;
    }
    return k != Qt::Key_Tab && k != Qt::Key_Backtab;
  };

  auto *uscita = new TZqExitCheck(this, [this](QWidget *control) { return ControllaCampo(control); });
  for (QWidget *w :
       {static_cast<QWidget *>(xddDal), static_cast<QWidget *>(xddAl), static_cast<QWidget *>(xdeIVARMGIORNI)})
    uscita->Watch(w);
  xqcMain->OnNewRecord = [this](TZqClientDataSet &) { SetDefaults(); };
  xqcMain->BeforePost = [this](TZqClientDataSet &ds) { Controlla(ds); };
  xqcMain->BeforeExecute = [this](TZqQueryCollection &qc, TZqQueryProp &prop) {
    if (prop.Kind != int(TZqUpdateKind::Insert))
      return;
    prop.SetValue(QStringLiteral("IVARMID"), qc.GenerateID(QStringLiteral("TVARM_VARIAZIONI")));
    prop.SetValue(QStringLiteral("LVARMPREPARATA"), 0);
    prop.SetValue(QStringLiteral("IMESID"), Mese);
    prop.SetValue(QStringLiteral("IACOMID"), IACOMID);
    prop.SetValue(QStringLiteral("ICOTID"), ICOTID);
    prop.SetValue(QStringLiteral("IANFID"), zunAnfIdCorrente());
  };
  xqcMain->AfterExecute = [this](TZqQueryCollection &qc, TZqQueryProp &prop) {
    if (prop.Kind == int(TZqUpdateKind::Delete))
      return;
    // The list shows the project and sub-account chosen, and the type's aid kind.
    TZqQuery q(qc.Connection());
    TZunUtil::LoadSql(QStringLiteral("QRY_VARM_ACC_DESC"), q);
    const QVariant id = prop.Kind == int(TZqUpdateKind::Insert)
                            ? prop.Value(QStringLiteral("IVARMID"))
                            : prop.Delta->FieldByName(QStringLiteral("IVARMID"))->Value();
    q.SetParam(QStringLiteral("IVARMID"), id);
    q.Exec();
    if (q.Next())
      for (const char *f : {"ICOTUSERCODE", "SCOTSDESC", "ICOSAIUTOID", "SVPROCOD", "SVPRODESCS", "SSCNTDESCL"})
        prop.SetValue(QString::fromLatin1(f), q.Value(QString::fromLatin1(f)));
    if (prop.Kind == int(TZqUpdateKind::Insert)) {
      const int id = prop.Value(QStringLiteral("IVARMID")).toInt();
      TzunVarAcc::InserisciVociDefault(id, ICOTID, IACOMID);
      if (OnInserita)
        OnInserita(id);
    }
  };
  connect(xdsMain, &TZqDataSource::stateChanged, this, [this] { UpdateAzioni(); });
  connect(xdsMain, &TZqDataSource::dataChanged, this, [this] { UpdateAzioni(); });
}

TfrzunVarmAcc::~TfrzunVarmAcc() {
  xqcMain->OnNewRecord = nullptr;
  xqcMain->BeforePost = nullptr;
  xqcMain->BeforeExecute = nullptr;
  xqcMain->AfterExecute = nullptr;
}

void TfrzunVarmAcc::prepara() {
  if (m_preparato)
    return;
  m_preparato = true;
  ProgettoCorrente->SetupLookupEdit(*xdlVpro);
  TZunUtil::LoadLookupSql(QStringLiteral("QRY_SCNT_NETTI"), *xdlScnt);
  xdlScnt->OnGetSearchSql = [this] { return TZunUtil::GetSottocontiSql(*xdlScnt, intOpt(*xqcMain, "ICNTID")); };
  xdlScnt->OnSearchPrepare = [](TfmZqSearch *search) { TZunUtil::SetupSearchColumns(search); };
  TZqQuery rirp;
  TZunUtil::LoadSql(QStringLiteral("QRY_RIRP_ACC"), rirp);
  xdlRirp->LoadList(rirp.SQL(), true, xqcMain->Connection());
}

void TfrzunVarmAcc::ApriVariazioni(int mese, int acomId, int cotId) {
  Mese = mese;
  IACOMID = acomId;
  ICOTID = cotId;
  if (mese < 1 || acomId < 1)
    throw EZqError(QStringLiteral("Parametri non impostati"));
  prepara();
  if (CCNLCorrente)
    CCNLCorrente->SetMeseAnno(mese, 0);
  {
    TZqQuery q(xqcMain->Connection());
    TZunUtil::LoadSql(QStringLiteral("QRY_ACOM_ANAPER"), q);
    q.SetParam(QStringLiteral("IACOMID"), acomId);
    q.Exec();
    ITNOID = q.Next() ? q.Value(QStringLiteral("ITNOID")).toInt() : 0;
  }
  xqcMain->Close();
  TZunUtil::LoadQueryCollection(QStringLiteral("QRY_VARM_ACC"), *xqcMain);
  TZunUtil::FormatCollectionSql(*xqcMain, {cotId > 0 ? QStringLiteral(" AND VARM.ICOTID=%1").arg(cotId) : QString()});
  xqcMain->SetParam(QStringLiteral("IMESID"), mese);
  xqcMain->SetParam(QStringLiteral("IACOMID"), acomId);
  xqcMain->SetParam(QStringLiteral("IANFID"), zunAnfIdCorrente());
  xqcMain->SetParam(QStringLiteral("ICOTFONDAMENTALE"), 3);
  xqcMain->Open();
  for (int i = 0; i < xqcMain->FieldCount(); ++i) {
    TZqFieldDef &def = xqcMain->Fields(i)->Def();
    def.required = false;
    def.visible = false;
  }
  const struct {
    const char *field, *caption;
    int width;
  } columns[] = {{"SVPROCOD", "Cod.", 80}, {"SVPRODESCS", "Progetto", 260}, {"SSCNTDESCL", "Sottoconto", 260}};
  for (const auto &c : columns) {
    TZqFieldDef &def = xqcMain->FieldByName(QString::fromLatin1(c.field))->Def();
    def.visible = true;
    def.displayLabel = QString::fromLatin1(c.caption);
    def.displayWidth = (c.width + 7) / 8; // characters from the pixels of the table
  }
  emit xqcMain->dataChanged();
  grDati->Refresh();
  regoleAnno(false);
  if (xchVARMSPLITPAY->isVisibleTo(tsDetail) && !xchLVARMPRE96->isVisibleTo(tsDetail))
    xchVARMSPLITPAY->move(xchLVARMPRE96->pos());
  TZqQueryCollection q;
  q.SetConnection(xqcMain->Connection());
  m_enpals = CalcolaAnnoCorrente && CalcolaAnnoCorrente->IsSoggettoEnpals(q, acomId);
  laGiorni->setVisible(m_enpals);
  xdeIVARMGIORNI->setVisible(m_enpals);
  UpdateAzioni();
}

void TfrzunVarmAcc::regoleAnno(bool inserting) {
  if (CalcolaAnnoCorrente)
    CalcolaAnnoCorrente->SetupSplitPaymentCheck(ITNOID, Mese, xchLVARMPRE96, xchVARMSPLITPAY, inserting);
}

void TfrzunVarmAcc::SetDefaults() {
  TZqClientDataSet &ds = *xqcMain;
  // 1. The accounts of the compensation type for the year.
  TZqClientDataSet conti;
  TzunCalcola::OpenContiCot(conti, ICOTID);
  conti.First();
  if (!conti.IsEmpty()) {
    if (intOpt(conti, "ICNTID") > 0)
      ds.FieldByName(QStringLiteral("ICNTID"))->SetAsInteger(intOpt(conti, "ICNTID"));
    if (intOpt(conti, "ISCNTID") > 0)
      ds.FieldByName(QStringLiteral("ISCNTID"))->SetAsInteger(intOpt(conti, "ISCNTID"));
  }
  // 2. The flags by the rules of the year.
  regoleAnno(true);
  ds.FieldByName(QStringLiteral("LVARMPRE96"))->SetAsInteger(xchLVARMPRE96->property("checked").toBool() ? 1 : 0);
  ds.FieldByName(QStringLiteral("LVARMSPLITPAY"))->SetAsInteger(xchVARMSPLITPAY->property("checked").toBool() ? 1 : 0);
  // 3. The ex-ENPALS days of the record.
  int giorni = 0;
  if (m_enpals) {
    TZqQuery q(xqcMain->Connection());
    TZunUtil::LoadSql(QStringLiteral("QRY_ENPA"), q, 0, QStringLiteral("SELECT"));
    q.SetParamIfPresent(QStringLiteral("IACOMID"), IACOMID);
    q.Exec();
    if (q.Next())
      giorni = q.Value(QStringLiteral("IENPANUMGIORNI")).toInt();
  }
  ds.FieldByName(QStringLiteral("IVARMGIORNI"))->SetAsInteger(giorni);
  // 4. The project of the year.
  const int progetto = CalcolaAnnoCorrente ? CalcolaAnnoCorrente->GetProgettoDefault() : -1;
  if (progetto > 0)
    ds.FieldByName(QStringLiteral("IVPROID"))->SetAsInteger(progetto);
  ds.FieldByName(QStringLiteral("ICOTID"))->SetAsInteger(ICOTID);
  ds.FieldByName(QStringLiteral("IMESID"))->SetAsInteger(Mese);
  ds.FieldByName(QStringLiteral("IACOMID"))->SetAsInteger(IACOMID);
}

void TfrzunVarmAcc::SetDefaultFinestra() {
  TZqClientDataSet &ds = *xqcMain;
  // The accessory IRPEF type at the maximum rate.
  TZqQuery q(xqcMain->Connection());
  TZunUtil::LoadSql(QStringLiteral("QRY_RIRP_ACC"), q);
  q.Exec();
  while (q.Next())
    if (q.Value(QStringLiteral("IRIRPZELMOCODE")).toInt() == kIrpefAliquotaMassima) {
      ds.FieldByName(QStringLiteral("IVARMRIRPID"))->SetValue(q.Value(QStringLiteral("IRIRPID")));
      break;
    }
  int pt = 0;
  if (!TMevCalcola::IsNonDipendente(ITNOID)) {
    TZqClientDataSet asti;
    pt = TzunCalcola::IsPartTimeAsti(asti, IACOMID, Mese) ? 1 : 0;
  }
  ds.FieldByName(QStringLiteral("LVARMPARTTIME"))->SetAsInteger(pt);
}

void TfrzunVarmAcc::Controlla(TZqClientDataSet &ds) {
  auto rifiuta = [this](QWidget *w, const QString &msg) {
    ShowDetail();
    if (w->isVisible())
      w->setFocus();
    throw EMevWarning(msg);
  };
  if (intOpt(ds, "IVPROID") <= 0)
    rifiuta(xdlVpro, QStringLiteral("Il campo è obbligatorio."));
  if (intOpt(ds, "ISCNTID") <= 0)
    rifiuta(xdlScnt, QStringLiteral("Il campo è obbligatorio."));
  const int anno = zunAnnoCorrente();
  const QDate dal = ds.FieldByName(QStringLiteral("DVARMDMADAL"))->AsDate();
  const QDate al = ds.FieldByName(QStringLiteral("DVARMDMAAL"))->AsDate();
  for (const auto &[date, edit] : {std::pair{dal, xddDal}, std::pair{al, xddAl}}) {
    if (!date.isValid())
      continue;
    const QString msg = TzunVarAcc::CheckPeriodo(date, dal, al, Mese, anno);
    if (!msg.isEmpty())
      rifiuta(edit, msg);
  }
  if (m_enpals) {
    const QString msg = TzunVarAcc::CheckGiorni(ds.FieldByName(QStringLiteral("IVARMGIORNI"))->AsString(), Mese, anno);
    if (!msg.isEmpty())
      rifiuta(xdeIVARMGIORNI, msg);
  }
}

QString TfrzunVarmAcc::ControllaCampo(QWidget *control) {
  if (!xqcMain->Active() || xqcMain->State() == TZqDataSetState::Browse)
    return QString();
  if (auto *c = dynamic_cast<TZqDataControl *>(control))
    c->UpdateRecord();
  const int anno = zunAnnoCorrente();
  if (control == xdeIVARMGIORNI)
    return m_enpals
               ? TzunVarAcc::CheckGiorni(xqcMain->FieldByName(QStringLiteral("IVARMGIORNI"))->AsString(), Mese, anno)
               : QString();
  const QDate dal = xqcMain->FieldByName(QStringLiteral("DVARMDMADAL"))->AsDate();
  const QDate al = xqcMain->FieldByName(QStringLiteral("DVARMDMAAL"))->AsDate();
  const QDate edited = control == xddDal ? dal : al;
  if (!edited.isValid())
    return QString();
  return TzunVarAcc::CheckPeriodo(edited, dal, al, Mese, anno);
}

int TfrzunVarmAcc::AiutoCorrente() const {
  if (!xqcMain->Active() || xqcMain->IsEmpty())
    return 0;
  return xqcMain->FieldByName(QStringLiteral("ICOSAIUTOID"))->AsInteger();
}

void TfrzunVarmAcc::UpdateAzioni() {
  const int aiuto = AiutoCorrente();
  acAiuto->setEnabled(aiuto > 0 && aiuto != 3);
  if (aiuto == 6) {
    acAiuto->setText(QStringLiteral("Esami di stato (F6)"));
    acAiuto->setToolTip(QStringLiteral("Calcola esami di stato"));
  } else {
    acAiuto->setText(QStringLiteral("Calcola missione (F6)"));
    acAiuto->setToolTip(QStringLiteral("Calcola missione"));
  }
  acAltriEsami->setEnabled(aiuto == 6);
  acAltriEsami->setVisible(aiuto == 6);
  acCollettiva->setEnabled(xqcMain->Active() && !xqcMain->IsEmpty() && xqcMain->State() == TZqDataSetState::Browse);
}

void TfrzunVarmAcc::CercaSottoconto() {
  if (!xqcMain->Active() || xqcMain->State() == TZqDataSetState::Browse)
    return;
  xdlScnt->Search();
}
