#include "zunMAttivazioni.h"
#include "MevCExcept.h"
#include "MevFlog.h"
#include "MevUErrorBox.h"
#include "ZqMessages.h"
#include "ZqParams.h"
#include "ZqSideBar.h"
#include "ZunUUtil.h"
#include "zunFMain.h"
#include "zunMParams.h"

#include <QTreeWidget>

TdmzunAttivazioni *dmzunAttivazioni = nullptr;

namespace {
struct PageDef {
  const char *name;
  const char *caption;
  bool sideBar;
};
// In order of their position.
const PageDef kPages[] = {
    {"xpgDataAnagraf", "Dati del personale", true},
    {"xpgVariazioni", "Variazioni", true},
    {"xpgCalcolo", "Calcolo", true},
    {"xpgStorico", "Storico", true},
    {"xpgCedUnico", "NoiPA Accessori (ex C.U.)", true},
    {"xpgNoiPaCV", "NoiPA Compensi Vari", true},
    {"xpgReport", "Stampe", true},
    {"xpgTabelle", "Tabelle", true},
    {"xpgCert", "Certificazioni/dichiarazioni", true},
    {"xpgDen", "Denunce mensili", true},
    {"xpgImportExport", "Import/export", false},
    {"xpgCruscotto", "Cruscotto", true},
    {"xpgTools", "Strumenti", true},
};

int intParam(const char *name) {
  bool ok = false;
  const int v = xgvmGlobalVar()->GetParams(QString::fromLatin1(name)).toString().trimmed().toInt(&ok);
  return ok ? v : 0;
}
} // namespace

TdmzunAttivazioni::TdmzunAttivazioni(QObject *owner) : TdmZqDataModule(owner) {
  setObjectName(QStringLiteral("dmzunAttivazioni"));
  if (!dmzunAttivazioni)
    dmzunAttivazioni = this;
  TfmMevLog::Register();
}

TdmzunAttivazioni::~TdmzunAttivazioni() {
  if (dmzunAttivazioni == this)
    dmzunAttivazioni = nullptr;
}

QStringList TdmzunAttivazioni::PageCaptions() {
  QStringList out;
  for (const PageDef &p : kPages)
    out << QString::fromUtf8(p.caption);
  return out;
}

void TdmzunAttivazioni::LoadAttivazioni(QTreeWidget *tabelle) {
  if (tabelle)
    tabelle->setHeaderHidden(true);
}

void TdmzunAttivazioni::BuildMenu(QTreeWidget *tabelle) {
  if (!m_sideBar)
    return;
  m_sideBar->Clear();
  for (const PageDef &p : kPages) {
    if (!p.sideBar)
      continue;
    const int page = m_sideBar->AddPage(QString::fromLatin1(p.name), QString::fromUtf8(p.caption));
    if (QLatin1String(p.name) == QLatin1String("xpgTools")) {
      m_sideBar->AddItem(page, QStringLiteral("Parametri"), [this] { ExecuteParams(); });
      m_sideBar->AddItem(page, QStringLiteral("Log operazioni"), [] {
        TfmMevLog dlg(fmzunMain);
        dlg.exec();
      });
    }
    if (QLatin1String(p.name) == QLatin1String("xpgTabelle") && tabelle) {
      tabelle->setIndentation(4);
      m_sideBar->SetPageWidget(page, tabelle);
      tabelle->setVisible(true);
    }
  }
}

void TdmzunAttivazioni::StartUp() {
  if (dmZunParams) {
    dmZunParams->ParamManager()->Restore();
    AnnoFinanziarioCorrente->SetParams(dmZunParams->ParamManager());
    AnnoScolasticoCorrente->SetParams(dmZunParams->ParamManager());
  }
  if (intParam("ZQUP_AnfId") != 0 && intParam("ZQUP_DwgId") != 0) {
    try {
      LoadAnno();
      return;
    } catch (const EZqAbort &) {
      throw;
    } catch (const EZqException &) {
      // The choice kept from an earlier session no longer fits this database
      // (a year or a school removed): it is shown and chosen again, instead of
      // refusing every start from now on.
      TMevErrorBox::Show(std::current_exception());
    }
  } else {
    ZqMessageBox(QStringLiteral("Impostare i parametri dell'applicazione."), MB_OK | MB_ICONWARNING);
  }
  // The program does not go on without its year: no choice, no start.
  if (!dmZunParams || !dmZunParams->ParamManager()->Execute() || intParam("ZQUP_AnfId") == 0 ||
      intParam("ZQUP_DwgId") == 0)
    throw EMevWarning(QStringLiteral("Impostare i parametri dell'applicazione."));
  LoadAnno();
}

void TdmzunAttivazioni::LoadAnno() { TZunUtil::ChangeAnno(); }

void TdmzunAttivazioni::CheckNoChildOpen() {
  if (fmzunMain && fmzunMain->ChildCount() > 0)
    throw EMevWarning(QStringLiteral("Chiudere tutte le finestre prima di eseguire l'operazione"));
}

void TdmzunAttivazioni::ExecuteParams() {
  CheckNoChildOpen();
  if (!dmZunParams || !dmZunParams->ParamManager()->Execute())
    return;
  if (intParam("ZQUP_AnfId") != 0 && intParam("ZQUP_DwgId") != 0)
    LoadAnno();
  if (fmzunMain)
    fmzunMain->RefreshPanels();
}
