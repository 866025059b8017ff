#include "zunMCURpt.h"

#include "ZqExceptions.h"
#include "ZqQueryCollection.h"
#include "ZqRptFR.h"
#include "ZunUUtil.h"
#include "zunCRpt.h"

using namespace Qt::StringLiterals;

TdmZunCURpt *dmZunCURpt = nullptr;

TdmZunCURpt::TdmZunCURpt(QObject *owner) : TdmZunRptBase(owner) {
  setObjectName(u"dmZunCURpt"_s);
  if (!dmZunCURpt)
    dmZunCURpt = this;
  cdsAFS = new TZqQueryCollection(this);
  cdsAFS->setObjectName(u"cdsAFS"_s);
  xrfFuoriSistema = new TZqfrDBDataSet(u"xrfFuoriSistema"_s, this);
  xrfFuoriSistema->DataSet = cdsAFS;
  // The rows of one file print whole: no selection window, the module opens
  // them in the step before it.
  xrfFuoriSistema->ShowSelectForm = true;
  xrfFuoriSistema->OpenDataSource = false;
  xrfFuoriSistema->DoAfterSelect = false;
  xrfFuoriSistema->OnBeforeSelectForm = [this](TZqfrDBDataSet &d, TZqRptSelectForm *f) {
    xrfFuoriSistemaBeforeSelectForm(d, f);
  };
  CreaCompensiVari();
}

TdmZunCURpt::~TdmZunCURpt() {
  if (dmZunCURpt == this)
    dmZunCURpt = nullptr;
}

void TdmZunCURpt::PrintFileFuoriSistema(int fileId) {
  if (!zunRpt)
    throw EZqError(u"Modulo dei report non disponibile"_s);
  struct Dimentica {
    int &id;
    ~Dimentica() { id = 0; }
  } dimentica{m_fileId};
  m_fileId = fileId;
  zunRpt->PreviewReport(kRptFileFuoriSistema);
}

void TdmZunCURpt::xrfFuoriSistemaBeforeSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form) {
  NomeReport = dataSet.objectName();
  cdsAFS->Close();
  TZunUtil::LoadCommandText(u"QRY_CUFS_AFS"_s, *cdsAFS, u"SELECT"_s);
  cdsAFS->SetParam(u"ICFSFID"_s, m_fileId);
  cdsAFS->Open();
  if (cdsAFS->IsEmpty())
    TdmZqRptFR::NienteDaStampare();
  if (form)
    form->SkipSelection();
}
