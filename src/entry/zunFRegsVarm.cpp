#include "zunFRegsVarm.h"
#include "MevCExcept.h"
#include "ZqApplication.h"
#include "ZqAttItem.h"
#include "ZqDBCtrls.h"
#include "ZqDBGrid.h"
#include "ZqDBLookupEdit.h"
#include "ZqDataSource.h"
#include "ZqExceptions.h"
#include "ZqExitCheck.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqSearch.h"
#include "ZqWaitCursor.h"
#include "ZunUUtil.h"
#include "zunCContesto.h"
#include "zunMVarAcc.h"
#include "zunUCalcoli.h"

#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

using namespace Qt::StringLiterals;

TfrzunRegsVarm::TfrzunRegsVarm(QWidget *parent) : TfrzunDBRWGrid(parent) {
  setObjectName(u"frzunRegsVarm"_s);
  xdsMain->KeepEditState = false;
  xqcMain->AutoApply = true;
  for (const char *name : {"acInsert", "acDelete", "acTrash", "acDisable"})
    if (QAction *a = Action(QString::fromLatin1(name))) {
      a->setVisible(false);
      a->setEnabled(false);
    }
  if (QAction *a = Action(u"acRefresh"_s))
    a->setEnabled(false);
  // The variations are listed by the frame's own grid: a second one on the
  // same page showed the list twice.
  grVariazioni = grDati;
  grVariazioni->SetReadOnly(true);
  QWidget *p = tsDetail;
  xdlProgetto = new TZqDBLookupEdit(xdsMain, u"IVPROID"_s, p);
  xdlProgetto->setObjectName(u"xdlProgetto"_s);
  // The account is the variation's: shown with its description, never typed.
  xdlConto = new TZqDBLookupEdit(xdsMain, u"ICNTID"_s, p);
  xdlConto->setObjectName(u"xdlConto"_s);
  xdlConto->SetReadOnly(true);
  for (QWidget *w : {static_cast<QWidget *>(xdlConto), static_cast<QWidget *>(xdlConto->Edit()),
                     static_cast<QWidget *>(xdlConto->Button())})
    w->setFocusPolicy(Qt::NoFocus);
  // By its name: its short name in a narrow box, cut, said nothing more.
  xdlConto->Edit()->hide();
  xdlConto->Button()->hide();
  xdlSottoConto = new TZqDBLookupEdit(xdsMain, u"ISCNTID"_s, p);
  xdlSottoConto->setObjectName(u"xdlSottoConto"_s);
  xdlIRPEF = new TZqDBLookupCombo(p);
  xdlIRPEF->setObjectName(u"xdlIRPEF"_s);
  xdlIRPEF->SetDataField(u"IVARMRIRPID"_s);
  xdlIRPEF->SetDataSource(xdsMain);
  // The totals are the registered ones: shown, not written here.
  xdeLordo = new TZqDBEdit(xdsMain, u"FVARMTOTALELORDO"_s, p);
  xdeLordo->setObjectName(u"xdeLordo"_s);
  xdeLordo->setReadOnly(true);
  xdeNetto = new TZqDBEdit(xdsMain, u"FVARMTOTALENETTO"_s, p);
  xdeNetto->setObjectName(u"xdeNetto"_s);
  xdeNetto->setReadOnly(true);
  xdeNote = new TZqDBEdit(xdsMain, u"SVARMNOTE"_s, p);
  xdeNote->setObjectName(u"xdeNote"_s);
  xdcPartTime = new TZqDBCheckBox(u"Part time"_s, xdsMain, u"LVARMPARTTIME"_s, p);
  xdcManuale = new TZqDBCheckBox(u"Manuale"_s, xdsMain, u"LVARMMODMANUALE"_s, p);
  xdcManuale->setObjectName(u"xdcManuale"_s);
  xdcManuale->setEnabled(false);
  xdcPre96 = new TZqDBCheckBox(u"Liquidazione da considerare comunque ai fini INPDAP e FC (Acc. Fuori Sistema)"_s,
                               xdsMain, u"LVARMPRE96"_s, p);
  xddDal = new TZqDBDateEdit(xdsMain, u"DVARMDMADAL"_s, p);
  xddDal->setObjectName(u"xddDal"_s);
  xddAl = new TZqDBDateEdit(xdsMain, u"DVARMDMAAL"_s, p);
  xddAl->setObjectName(u"xddAl"_s);
  auto *form = new QFormLayout;
  form->addRow(u"Progetto"_s, xdlProgetto);
  form->addRow(u"Conto"_s, xdlConto);
  form->addRow(u"Sotto conto"_s, xdlSottoConto);
  form->addRow(u"Tipo IRPEF"_s, xdlIRPEF);
  form->addRow(u"Totale lordo"_s, xdeLordo);
  form->addRow(u"Totale netto"_s, xdeNetto);
  form->addRow(u"Note"_s, xdeNote);
  form->addRow(xdcPartTime);
  form->addRow(xdcManuale);
  form->addRow(xdcPre96);
  auto *gbDma =
      new QGroupBox(u" Periodo di riferimento per denunce mensili  \r\n(se precedente al mese di liquidazione)"_s, p);
  gbDma->setObjectName(u"gbDma"_s);
  auto *dma = new QFormLayout(gbDma);
  dma->addRow(u"Dal"_s, xddDal);
  dma->addRow(u"Al"_s, xddAl);
  form->addRow(gbDma);
  auto *detailLayout = qobject_cast<QVBoxLayout *>(tsDetail->layout());
  if (!detailLayout)
    detailLayout = new QVBoxLayout(tsDetail);
  detailLayout->addLayout(form);
  detailLayout->addStretch();
  DetailControl = xdeNote;
  auto *uscita = new TZqExitCheck(this, [this](QWidget *control) -> QString {
    if (!xqcMain->Active() || xqcMain->State() == TZqDataSetState::Browse)
      return QString();
    xdsMain->UpdateRecord();
    const QDate d = xqcMain->FieldByName(control == xddDal ? u"DVARMDMADAL"_s : u"DVARMDMAAL"_s)->AsDate();
    return d.isValid() ? ControllaRiferimento(d) : QString();
  });
  // The sub-account is chosen in its search window only: a letter or digit opens it.
  xdlSottoConto->OnKeyPress = [this](QKeyEvent *key) {
    if (!key->text().isEmpty() && key->text().at(0).isLetterOrNumber()) {
      xdlSottoConto->Search();
      return true;
    }
    return key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab;
  };
  xdlSottoConto->OnSearchPrepare = [](TfmZqSearch *search) { TZunUtil::SetupSearchColumns(search); };
  uscita->Watch(xddDal);
  uscita->Watch(xddAl);
  xqcMain->BeforePost = [this](TZqClientDataSet &ds) {
    for (const QString &f : {u"DVARMDMADAL"_s, u"DVARMDMAAL"_s}) {
      const QDate d = ds.FieldByName(f)->AsDate();
      if (d.isValid())
        if (const QString msg = ControllaRiferimento(d); !msg.isEmpty())
          throw EMevWarning(msg);
    }
  };
  xqcMain->BeforeExecute = [](TZqQueryCollection &, TZqQueryProp &prop) {
    if (prop.Kind != int(TZqUpdateKind::Delete))
      TZunUtil::SetQueryProp(prop, u"LVARMMODMANUALE"_s, 1);
  };
  Guardia.Installa(*xqcMain);
}

TfrzunRegsVarm::~TfrzunRegsVarm() {
  xqcMain->BeforePost = nullptr;
  xqcMain->BeforeExecute = nullptr;
  xqcMain->AfterExecute = nullptr;
  xqcMain->AfterApplyUpdates = nullptr;
}

QString TfrzunRegsVarm::ControllaRiferimento(const QDate &edited) const {
  const int mese = QueryRegistrazione ? QueryRegistrazione->FieldByName(u"IMESID"_s)->AsInteger() : 1;
  return TzunVarAcc::CheckRiferimento(edited, xqcMain->FieldByName(u"DVARMDMADAL"_s)->AsDate(),
                                      xqcMain->FieldByName(u"DVARMDMAAL"_s)->AsDate(),
                                      QDate(zunAnnoCorrente(), mese, 1));
}

void TfrzunRegsVarm::OpenRegistrazione(TZqQueryCollection *registrazione) {
  QueryRegistrazione = registrazione;
  if (!m_ricerche) {
    // The look-ups of the detail, once.
    TZunUtil::LoadLookupSql(u"QRY_CNT"_s, *xdlConto);
    TZunUtil::LoadLookupSql(u"QRY_SCNT_NETTI"_s, *xdlSottoConto);
    xdlSottoConto->OnGetSearchSql = [this] {
      return TZunUtil::GetSottocontiSql(*xdlSottoConto, xqcMain->FieldByName(u"ICNTID"_s)->AsInteger());
    };
    if (ProgettoCorrente)
      ProgettoCorrente->SetupLookupEdit(*xdlProgetto);
    xdlIRPEF->LoadList(TZunUtil::GetSql(u"QRY_RIRP"_s, u"EXECUTE"_s), true, xqcMain->Connection());
    m_ricerche = true;
  }
  xqcMain->Close();
  TZunUtil::LoadQueryCollection(u"QRY_VARM_REGS"_s, *xqcMain);
  xqcMain->SetParam(u"IREGSID"_s, registrazione->FieldByName(u"IREGSID"_s)->AsInteger());
  xqcMain->Open();
  for (int i = 0; i < xqcMain->FieldCount(); ++i) {
    TZqFieldDef &def = xqcMain->Fields(i)->Def();
    def.required = false;
    def.readOnly = false;
    def.visible = false;
  }
  // Widths in characters: the project's and the sub-account's names whole.
  const struct {
    const char *f, *c;
    int width;
  } cols[] = {{"SVPROCOD", "Cod.", 8}, {"SVPRODESCS", "Progetto", 40}, {"SSCNTDESCL", "Sottoconto", 40}};
  for (const auto &c : cols) {
    TZqFieldDef &def = xqcMain->FieldByName(QString::fromLatin1(c.f))->Def();
    def.visible = true;
    def.displayLabel = QString::fromLatin1(c.c);
    def.displayWidth = c.width;
  }
  for (const QString &f : {u"FVARMTOTALELORDO"_s, u"FVARMTOTALENETTO"_s})
    xqcMain->FieldByName(f)->Def().displayFormat = u"#,##0.00"_s;
  emit xqcMain->dataChanged();
  grVariazioni->Refresh();
  BindDetailEdits();
}

TfrZunRegsVacrVarm::TfrZunRegsVacrVarm(QWidget *parent) : TfrZunRegsVacr(parent) {
  setObjectName(u"frZunRegsVacr"_s);
  acAggiungiRighe->setEnabled(false);
  acAggiungiRighe->setVisible(false);
}

void TfrZunRegsVacrVarm::OpenVariazione(int varmId) {
  xqcMain->Close();
  TZunUtil::LoadQueryCollection(u"QRY_REGS_VACR_VARM"_s, *xqcMain);
  xqcMain->SetParam(u"IVARMID"_s, varmId);
  xqcMain->Open();
  for (int i = 0; i < xqcMain->FieldCount(); ++i) {
    TZqFieldDef &def = xqcMain->Fields(i)->Def();
    def.required = false;
    def.visible = false;
    def.readOnly = def.name != u"FVACRLORDO"_s;
  }
  for (const auto &[f, c] : {std::pair{"SCOMRSDESC", "Riga"}, std::pair{"FVACRLORDO", "Lordo"}}) {
    TZqFieldDef &def = xqcMain->FieldByName(QString::fromLatin1(f))->Def();
    def.visible = true;
    def.displayLabel = QString::fromLatin1(c);
  }
  xqcMain->FieldByName(u"FVACRLORDO"_s)->Def().displayFormat = u"0.00"_s;
  xqcMain->FieldByName(u"FVACRLORDO"_s)->Def().emptyWhenZero = true;
  emit xqcMain->dataChanged();
  grDati->Refresh();
}

TfrZunRegsVarrVarm::TfrZunRegsVarrVarm(QWidget *parent) : TfrZunRegsVarr(parent) {
  setObjectName(u"frZunRegsVarr"_s);
}

void TfrZunRegsVarrVarm::OpenVariazione(int varmId, int regsId, int acomId) {
  IdVariazione = varmId;
  IdRegistrazione = regsId;
  IdCompenso = acomId;
  apri(u"QRY_REGS_VARR_VARM"_s, u"IVARMID"_s, varmId);
}

QString TfrZunRegsVarrVarm::TestoRicerca() const {
  // The types on the variation's registered lines not on the variation yet.
  return TZunUtil::FormatSql(TZunUtil::GetSql(u"QRY_REGS_RICE_VARM"_s, u"RICERCA"_s),
                             {QString::number(RiceCodIrpef), QString::number(IdVariazione)});
}

void TfrZunRegsVarrVarm::NuovaRiga(TZqClientDataSet &ds) {
  TfrZunRegsVarr::NuovaRiga(ds);
  ds.FieldByName(u"IVARMID"_s)->SetAsInteger(IdVariazione);
}

TfmzunRegsVarm::TfmzunRegsVarm(QWidget *parent) : TfmzunDipBase(parent) {
  setObjectName(u"fmzunRegsVarm"_s);
  setWindowTitle(u"Storico compensi"_s);
  resize(1000, 640);
  qquAppoggio = new TZqQuery;
  cdsParametri = new TZqClientDataSet(this);
  cdsParametri->setObjectName(u"cdsParametri"_s);
  for (const char *f : {"ICOTID", "IMESID", "ICOTFONDAMENTALE", "IVPROID", "IREGSGRUPPO", "IREGSGRUPPO_NEW"})
    cdsParametri->AddFieldDef(QString::fromLatin1(f), TZqFieldType::Integer);
  cdsParametri->CreateDataSet();
  cdsParametri->Append();
  auto *split = new QSplitter(Qt::Vertical, paClient);
  frzunRegs = new TfrzunRegsVarm(split);
  frZunRegsVacr = new TfrZunRegsVacrVarm(split);
  frZunRegsVarr = new TfrZunRegsVarrVarm(split);
  split->addWidget(frzunRegs);
  split->addWidget(frZunRegsVacr);
  split->addWidget(frZunRegsVarr);
  paClient->layout()->addWidget(split);
  sorveglia(frzunRegs->Guardia);
  sorveglia(frZunRegsVacr->Guardia);
  sorveglia(frZunRegsVarr->Guardia);
  connect(frzunRegs->DataSource(), &TZqDataSource::cursorMoved, this, [this] {
    try {
      OpenDettagli();
    } catch (...) {
      zqShowException(std::current_exception());
    }
  });
}

TfmzunRegsVarm::~TfmzunRegsVarm() {
  disconnect(frzunRegs->DataSource(), nullptr, this, nullptr);
  delete qquAppoggio;
}

void TfmzunRegsVarm::sorveglia(TZunRegsGuardia &g) {
  g.RimuoviLiquidazione = [this] { TzunCalcola::DeleteLiquidazione(*qquAppoggio, *cdsParametri, nullptr); };
  // Both the registration and the variation of the written row are marked.
  g.RigaAggiornata = [this](int) {
    TZqClientDataSet *v = frzunRegs->MainDataSet();
    TZqQuery q;
    TZunUtil::LoadSql(u"QRY_REGS_UPD_MANUALE"_s, q);
    q.SetParam(u"IREGSID"_s, v->FieldByName(u"IREGSID"_s)->AsInteger());
    q.Exec();
    TZunUtil::LoadSql(u"QRY_REGS_UPD_MANUALE_VARM"_s, q);
    q.SetParam(u"IVARMID"_s, v->FieldByName(u"IVARMID"_s)->AsInteger());
    q.Exec();
  };
  g.DopoScrittura = [this] {
    if (frzunRegs->MainDataSet()->Active() && frzunRegs->MainDataSet()->State() == TZqDataSetState::Browse)
      frzunRegs->MainDataSet()->Refresh();
  };
}

void TfmzunRegsVarm::OpenDettagli() {
  TZqClientDataSet *v = frzunRegs->MainDataSet();
  if (!v->Active() || v->IsEmpty()) {
    frZunRegsVacr->CloseMain();
    frZunRegsVarr->CloseMain();
    return;
  }
  frZunRegsVacr->OpenVariazione(v->FieldByName(u"IVARMID"_s)->AsInteger());
  frZunRegsVarr->OpenVariazione(v->FieldByName(u"IVARMID"_s)->AsInteger(), v->FieldByName(u"IREGSID"_s)->AsInteger(),
                                v->FieldByName(u"IACOMID"_s)->AsInteger());
}

void TfmzunRegsVarm::ShowVariazioni(TZqQueryCollection *registrazione, TZqClientDataSet *parametri, int helpContext) {
  std::unique_ptr<TfmzunRegsVarm> win;
  {
    TZqWaitCursor wait;
    win = std::make_unique<TfmzunRegsVarm>();
    win->setProperty("HelpContext", helpContext);
    if (parametri)
      for (int i = 0; i < parametri->FieldCount(); ++i)
        if (TZqField *f = win->cdsParametri->FindField(parametri->Fields(i)->FieldName()))
          f->SetValue(parametri->Fields(i)->Value());
    win->frzunRegs->OpenRegistrazione(registrazione);
    if (registrazione->FieldByName(u"IREGSID"_s)->AsInteger() > 0)
      win->OpenDettagli();
    win->IACOMID = registrazione->FieldByName(u"IACOMID"_s)->AsInteger();
    TZqQuery q;
    TZqClientDataSet *v = win->frzunRegs->MainDataSet();
    win->Compenso()->setText((v->IsEmpty() ? QString() : v->FieldByName(u"SCOTLDESC"_s)->AsString()) +
                             u" - Mese di "_s +
                             TZunUtil::GetMeseDesc(registrazione->FieldByName(u"IMESID"_s)->AsInteger(), q));
    win->ShowDipendente();
  }
  zqShowModal(win.get());
}
