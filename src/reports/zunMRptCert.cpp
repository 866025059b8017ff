#include "zunMRptCert.h"
#include "MevUCalcoli.h"
#include "MevUCalcoliSql.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqRptFR.h"
#include "ZqWait.h"
#include "ZunUUtil.h"
#include "mevCQueryText.h"
#include "zunCContesto.h"
#include "zunFAggVert.h"
#include "zunFWizBase.h"
#include "zunFWizMeseOneri.h"
#include "zunRRegsOneri.h"
#include "zunUIrap.h"
#include <QDate>
#include <QSet>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

TdmZunRptCert *dmZunRptCert = nullptr;

namespace {
constexpr int kRiceIrap = 1;
// Calls of the progress callback per month (the texts of TZunIrap::CalcolaIrap).
constexpr int kPassiMese = 6;
} // namespace

TdmZunRptCert::TdmZunRptCert(QObject *owner) : TdmZunRptBase(owner) {
  setObjectName(u"dmZunRptCert"_s);
  if (!dmZunRptCert)
    dmZunRptCert = this;
  cdsParametri = new TZqClientDataSet(this);
  cdsParametri->setObjectName(u"cdsParametri"_s);
  cdsIrap = new TZqClientDataSet(this);
  cdsIrap->setObjectName(u"cdsIrap"_s);
  xrfIrap = new TZqfrDBDataSet(u"xrfIrap"_s, this);
  xrfIrap->DataSet = cdsIrap;
  xrfIrap->SelectForm = u"TfmzunMultiSelect"_s;
  xrfIrap->ShowSelectForm = true;
  xrfIrap->DoAfterSelect = false;
  xrfIrap->OpenDataSource = false;
  xrfIrap->CloseDataSource = true;
  xrfIrap->OnBeforeSelectForm = [this](TZqfrDBDataSet &d, TZqRptSelectForm *f) { xrfIrapBeforeSelectForm(d, f); };
  CdsTipoOneri = new TZqClientDataSet(this);
  CdsTipoOneri->setObjectName(u"CdsTipoOneri"_s);
  cdsOneriDett = new TZqClientDataSet(this);
  cdsOneriDett->setObjectName(u"cdsOneriDett"_s);
  xrfOneriSupp = new TZqfrDBDataSet(u"xrfOneriSupp"_s, this);
  xrfOneriSupp->DataSet = CdsTipoOneri;
  xrfOneriSupp->SelectForm = u"TfmzunMultiSelect"_s;
  xrfOneriSupp->ShowSelectForm = true;
  xrfOneriSupp->DoAfterSelect = false;
  xrfOneriSupp->OpenDataSource = false;
  xrfOneriSupp->CloseDataSource = true;
  xrfOneriSupp->OnBeforeSelectForm = [this](TZqfrDBDataSet &d, TZqRptSelectForm *f) {
    xrfOneriSuppBeforeSelectForm(d, f);
  };
  frdOneriDett = new TZqfrDBDataSet(u"frdOneriDett"_s, this);
  frdOneriDett->DataSet = cdsOneriDett;
  frdOneriDett->OpenDataSource = false;
  frdOneriDett->CloseDataSource = false;
  cdsInpsCococo = new TZqClientDataSet(this);
  cdsInpsCococo->setObjectName(u"cdsInpsCococo"_s);
  xfrdInpsCococo = new TZqfrDBDataSet(u"xfrdInpsCococo"_s, this);
  xfrdInpsCococo->DataSet = cdsInpsCococo;
  xfrdInpsCococo->SelectForm = u"TfmzunMultiSelect"_s;
  xfrdInpsCococo->ShowSelectForm = true;
  xfrdInpsCococo->DoAfterSelect = false;
  xfrdInpsCococo->OpenDataSource = false;
  xfrdInpsCococo->CloseDataSource = true;
  xfrdInpsCococo->OnBeforeSelectForm = [this](TZqfrDBDataSet &d, TZqRptSelectForm *f) {
    xfrdInpsCococoBeforeSelectForm(d, f);
  };
  // The wait window steps once per person as the renderer reaches the person's first line.
  cdsInpsCococo->AfterScroll = [this](TZqClientDataSet &row) {
    if (m_cococoPersone <= 0 || !row.Active() || row.IsEmpty() || row.Eof())
      return;
    AvanzaAttesa(row, row.FieldByName(u"IACOMID"_s)->AsInteger(), u"Prospetto INPS Co.co.co"_s, m_cococoPersone);
  };
  frdParametri = new TZqfrDBDataSet(u"frdCertParametri"_s, this);
  frdParametri->DataSet = cdsParametri;
  frdParametri->OpenDataSource = false;
  frdParametri->CloseDataSource = false;
  creaEPreQus();
  creaDichiarazioni();
  creaGestioneSeparata();
}

TdmZunRptCert::~TdmZunRptCert() {
  if (dmZunRptCert == this)
    dmZunRptCert = nullptr;
}

void TdmZunRptCert::CreaParametri() {
  cdsParametri->Close();
  cdsParametri->ClearFieldDefs();
  cdsParametri->AddFieldDef(u"IMESID"_s, TZqFieldType::Integer);
  cdsParametri->AddFieldDef(u"SMESLDESC"_s, TZqFieldType::String, 50);
  cdsParametri->AddFieldDef(u"IMESIDA"_s, TZqFieldType::Integer);
  cdsParametri->AddFieldDef(u"SMESLDESCA"_s, TZqFieldType::String, 50);
  cdsParametri->AddFieldDef(u"Anno"_s, TZqFieldType::Integer);
  cdsParametri->AddFieldDef(u"BRIDTFRONERI"_s, TZqFieldType::Integer);
  cdsParametri->CreateDataSet();
  cdsParametri->Append();
  cdsParametri->FieldByName(u"Anno"_s)->SetAsInteger(zunAnnoCorrente());
}

bool TdmZunRptCert::ApriIrap() {
  if (cdsParametri->State() != TZqDataSetState::Browse)
    cdsParametri->Post();
  BuildFiltroMesi(*cdsParametri, u"REGS"_s);
  TZqQuery &q = Appoggio();
  q.SetSQL(TMevSql::Text(u"QRY_IRAP_MESI"_s) + FiltroMesi + u" ORDER BY REGS.IMESID"_s);
  q.SetParam(u"IANFID"_s, zunAnfIdCorrente());
  q.SetParam(u"IDWGID"_s, TZunUtil::GetIstitutoId());
  q.SetParam(u"RICE_COD_IRAP"_s, kRiceIrap);
  cdsIrap->Close();
  cdsIrap->ClearFieldDefs();
  TMevSql::Open(q, *cdsIrap);
  if (cdsIrap->IsEmpty())
    return false;
  // Each month's figures, with the wait window saying which and a stop.
  TZqWait *wait = fmZqWait();
  wait->SetTitolo(u"Prospetto IRAP"_s);
  wait->SetOperazione(QString());
  wait->InitProgressBar(cdsIrap->RecordCount() * kPassiMese);
  wait->Show();
  struct Chiudi {
    TZqWait *w;
    ~Chiudi() { w->Hide(); }
  } chiudi{wait};
  TZqClientDataSet &months = *cdsIrap;
  TZqQuery work;
  TZunIrap::CalcolaIrap(
      work, months,
      [wait, &months](const QString &text) {
        wait->SetOperazione(months.FieldByName(u"SMESLDESC"_s)->AsString() + u": "_s + text);
        wait->StepProgressBar();
      },
      false);
  cdsIrap->MergeChangeLog();
  cdsIrap->First();
  return true;
}

void TdmZunRptCert::xrfIrapBeforeSelectForm(TZqfrDBDataSet &, TZqRptSelectForm *form) {
  NomeReport = u"xrfIrap"_s;
  CreaParametri();
  if (TfmZunWizBase::ExecuteWizBase(new TfmZunWizMeseDaA(), cdsParametri, nullptr, u"Prospetto IRAP"_s, HelpContext)
          .isEmpty()) {
    form->CancelSelection();
    return;
  }
  if (cdsParametri->FieldByName(u"SMESLDESC"_s)->AsString().trimmed().isEmpty())
    cdsParametri->FieldByName(u"SMESLDESC"_s)->SetAsString(u"GENNAIO"_s);
  if (cdsParametri->FieldByName(u"SMESLDESCA"_s)->AsString().trimmed().isEmpty())
    cdsParametri->FieldByName(u"SMESLDESCA"_s)->SetAsString(u"DICEMBRE"_s);
  form->SkipSelection();
  if (!ApriIrap()) {
    NienteDaStampare(form);
  }
}

void TdmZunRptCert::xrfOneriSuppBeforeSelectForm(TZqfrDBDataSet &, TZqRptSelectForm *form) {
  NomeReport = u"xrfOneriSupp"_s;
  CreaParametri();
  // The month the office is working on: the latest with registered basic pay.
  // A year with none yet: a past year is surveyed for its autumn, the current
  // one for its first half.
  TZqQuery &q = Appoggio();
  TMevSql::Load(q, u"QRY_ONERI_ULTIMO_MESE"_s);
  q.SetParam(u"IANFID"_s, zunAnfIdCorrente());
  q.SetParam(u"IDWGID"_s, TZunUtil::GetIstitutoId());
  q.Exec();
  const int registrato = q.Next() ? q.Value(0).toInt() : 0;
  const bool passato = zunAnnoCorrente() < QDate::currentDate().year();
  cdsParametri->FieldByName(u"IMESID"_s)->SetAsInteger(registrato > 0 ? registrato : passato ? 9 : 1);
  cdsParametri->FieldByName(u"IMESIDA"_s)->SetAsInteger(registrato > 0 ? registrato : passato ? 12 : 6);
  if (TfmZunWizBase::ExecuteWizBase(new TfmZunWizMeseOneri(), cdsParametri, nullptr, u"Rilevazione oneri"_s,
                                    HelpContext)
          .isEmpty()) {
    form->CancelSelection();
    return;
  }
  if (cdsParametri->State() != TZqDataSetState::Browse)
    cdsParametri->Post();
  TfmzunAggVert::Execute(u"Imposta tipo supplenza per rilevazione oneri"_s, u"TfrZunRegsOneri"_s,
                         u"Premere il tasto \"BackSpace\" (<--) per annullare la scelta"_s, cdsParametri);
  form->SkipSelection();
  ApriOneri();
}

void TdmZunRptCert::ApriOneri() {
  if (cdsParametri->State() != TZqDataSetState::Browse)
    cdsParametri->Post();
  auto par = [this](const char *f) { return cdsParametri->FieldByName(QString::fromLatin1(f))->AsInteger(); };
  const bool ridTfr = par("BRIDTFRONERI") != 0;
  cdsOneriDett->SetMasterSource(nullptr, QString(), QString());
  // The kinds of supply.
  TZqQuery &q = Appoggio();
  QString text;
  QueryTextCorrente()->LoadSearchSql(u"QRY_ONERI_TIP"_s, text);
  q.SetSQL(text.replace(u"##WHERE##"_s, u"0=0"_s));
  CdsTipoOneri->Close();
  CdsTipoOneri->ClearFieldDefs();
  TMevSql::Open(q, *CdsTipoOneri);
  cdsOneriDett->Close();
  cdsOneriDett->ClearFieldDefs();
  TZqQuery dett, varr;
  TMevSql::Load(dett, u"QRY_ONERI_DETT"_s);
  TMevSql::Load(varr, u"QRY_ONERI_DETT_VARR"_s);
  // Employer charges of these withholding types, in this order; type 5 is the TFR.
  const int tipi[] = {1, 2, 3, 13, 4, 14, 5};
  constexpr int kTfr = 5;
  auto cur = [](TZqClientDataSet &ds, const char *f) { return ds.FieldByName(QString::fromLatin1(f))->AsCurrency(); };
  auto set = [](TZqClientDataSet &ds, const char *f, Currency v) {
    ds.FieldByName(QString::fromLatin1(f))->SetAsCurrency(v);
  };
  // The registrations of every kind first, so that the wait window can count them all.
  std::vector<std::unique_ptr<TZqClientDataSet>> righeTipo;
  int registrazioni = 0;
  for (CdsTipoOneri->First(); !CdsTipoOneri->Eof(); CdsTipoOneri->Next()) {
    dett.SetParam(u"IANFID"_s, zunAnfIdCorrente());
    dett.SetParam(u"IDWGID"_s, TZunUtil::GetIstitutoId());
    dett.SetParam(u"MESE_INIZIALE"_s, par("IMESID"));
    dett.SetParam(u"MESE_FINALE"_s, par("IMESIDA"));
    dett.SetParam(u"IREGSSUPPLMAT"_s, CdsTipoOneri->FieldByName(u"INUM"_s)->AsInteger());
    dett.SetParamIfPresent(u"COMR_SCIOPERO_GG"_s, 10020);
    dett.SetParamIfPresent(u"COMR_SCIOPERO_HH"_s, 10022);
    auto righe = std::make_unique<TZqClientDataSet>();
    TMevSql::Open(dett, *righe);
    registrazioni += righe->RecordCount();
    righeTipo.push_back(std::move(righe));
  }
  // One step per registration, with the kind under way; a stop ends the survey with nothing printed.
  TZqWait *wait = fmZqWait();
  wait->SetTitolo(u"Rilevazione oneri"_s);
  wait->SetOperazione(QString());
  wait->InitProgressBar(registrazioni);
  wait->Show();
  struct Chiudi {
    TZqWait *w;
    ~Chiudi() { w->Hide(); }
  } chiudi{wait};
  std::size_t k = 0;
  for (CdsTipoOneri->First(); !CdsTipoOneri->Eof(); CdsTipoOneri->Next(), ++k) {
    TZqClientDataSet &righe = *righeTipo.at(k);
    wait->SetOperazione(CdsTipoOneri->FieldByName(u"TIPO"_s)->AsString());
    if (!cdsOneriDett->Active()) {
      for (int i = 0; i < righe.FieldCount(); ++i) {
        TZqFieldDef d = righe.Fields(i)->Def();
        d.required = false;
        cdsOneriDett->AddFieldDef(d);
      }
      cdsOneriDett->CreateDataSet();
    }
    TZunUtil::CopyCodiceAnagrafico(righe);
    Currency lordoK, oneriK, spesaK;
    for (righe.First(); !righe.Eof(); righe.Next()) {
      try {
        wait->StepProgressBar();
      } catch (...) {
        zqAbort();
      }
      varr.SetParam(u"IREGSID"_s, righe.FieldByName(u"IREGSID"_s)->AsInteger());
      TZqClientDataSet linee;
      TMevSql::Open(varr, linee);
      Currency lordo = cur(righe, "LORDO"), oneri;
      for (int tipo : tipi) {
        if (!linee.Locate(u"IRICEID"_s, tipo))
          continue;
        oneri = oneri + cur(linee, "FVARRRITAMM");
        // The employee's TFR contribution lowers the gross pay or the charges.
        if (tipo == kTfr) {
          if (ridTfr)
            lordo = lordo - cur(linee, "FVARRRITDIP");
          else
            oneri = oneri - cur(linee, "FVARRRITDIP");
        }
      }
      cdsOneriDett->Append();
      for (int i = 0; i < righe.FieldCount(); ++i)
        cdsOneriDett->Fields(i)->SetValue(righe.Fields(i)->Value());
      set(*cdsOneriDett, "LORDO", lordo);
      set(*cdsOneriDett, "ONERI", oneri);
      set(*cdsOneriDett, "SPESA", lordo + oneri);
      cdsOneriDett->Post();
      lordoK = lordoK + lordo;
      oneriK = oneriK + oneri;
      spesaK = spesaK + lordo + oneri;
    }
    CdsTipoOneri->Edit();
    set(*CdsTipoOneri, "LORDO", lordoK);
    set(*CdsTipoOneri, "ONERI", oneriK);
    set(*CdsTipoOneri, "SPESA", spesaK);
    CdsTipoOneri->FieldByName(u"REGISTRAZIONI"_s)->SetAsInteger(righe.RecordCount());
    CdsTipoOneri->Post();
  }
  // No registration of any kind in the months: no kind to print.
  if (registrazioni == 0)
    CdsTipoOneri->EmptyDataSet();
  CdsTipoOneri->MergeChangeLog();
  cdsOneriDett->MergeChangeLog();
  cdsOneriDett->SetMasterSource(CdsTipoOneri, u"INUM"_s, u"IREGSSUPPLMAT"_s);
  CdsTipoOneri->First();
}

void TdmZunRptCert::xfrdInpsCococoBeforeSelectForm(TZqfrDBDataSet &, TZqRptSelectForm *form) {
  NomeReport = u"xfrdInpsCococo"_s;
  CreaParametri();
  if (TfmZunWizBase::ExecuteWizBase(new TfmZunWizMeseDaA(), cdsParametri, nullptr, u"Prospetto INPS Co.co.co"_s,
                                    HelpContext)
          .isEmpty()) {
    form->CancelSelection();
    return;
  }
  if (cdsParametri->FieldByName(u"SMESLDESC"_s)->AsString().trimmed().isEmpty())
    cdsParametri->FieldByName(u"SMESLDESC"_s)->SetAsString(u"GENNAIO"_s);
  if (cdsParametri->FieldByName(u"SMESLDESCA"_s)->AsString().trimmed().isEmpty())
    cdsParametri->FieldByName(u"SMESLDESCA"_s)->SetAsString(u"DICEMBRE"_s);
  form->SkipSelection();
  if (!ApriInpsCococo()) {
    NienteDaStampare(form);
  }
}

bool TdmZunRptCert::ApriInpsCococo() {
  m_cococoPersone = 0;
  AttesaFatti.clear();
  ElencoId.clear();
  if (cdsParametri->State() != TZqDataSetState::Browse)
    cdsParametri->Post();
  BuildFiltroMesi(*cdsParametri, u"REGS"_s);
  TZqQuery &q = Appoggio();
  TMevSql::Load(q, u"QRY_INPS_COCOCO_DIP"_s, QString(), {FiltroMesi, TMevCalcola::GetTipiNominaNonDipendenti()});
  q.SetParam(u"IANFID"_s, zunAnfIdCorrente());
  q.SetParam(u"IDWGID"_s, TZunUtil::GetIstitutoId());
  q.SetParam(u"RICE_COD_INPS_OI"_s, 3);
  q.SetParam(u"RICE_COD_INPS_PT"_s, 13);
  cdsInpsCococo->Close();
  cdsInpsCococo->ClearFieldDefs();
  TMevSql::Open(q, *cdsInpsCococo);
  TZunUtil::CopyCodiceAnagrafico(*cdsInpsCococo);
  cdsInpsCococo->MergeChangeLog();
  cdsInpsCococo->SetIndexFieldNames(u"SANACOGNOMENOME;IMESID;IRICEID"_s);
  QSet<int> persone;
  for (cdsInpsCococo->First(); !cdsInpsCococo->Eof(); cdsInpsCococo->Next())
    persone.insert(cdsInpsCococo->FieldByName(u"IACOMID"_s)->AsInteger());
  cdsInpsCococo->First();
  // Counted from here on: the renderer's moves, not the reading above.
  m_cococoPersone = int(persone.size());
  return !cdsInpsCococo->IsEmpty();
}
