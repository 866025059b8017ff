#include "zunUMainBlock.h"
#include "MevCLog.h"
#include "MevFCdsSearch.h"
#include "ZqMessages.h"
#include "ZunMAbilitazioni.h"
#include "ZunMCv.h"
#include "ZunMOreEccedenti.h"
#include "ZunUUtil.h"
#include "zunCLogAzioni.h"
#include "zunFAggStip.h"
#include "zunFMain.h"
#include "zunMAccCalcola.h"
#include "zunMAddIrpef.h"
#include "zunMAttivazioni.h"
#include "zunMCURpt.h"
#include "zunMCedolini.h"
#include "zunMCollCalcola.h"
#include "zunMConta.h"
#include "zunMCu.h"
#include "zunMCvImpServizi.h"
#include "zunMFondCalcola.h"
#include "zunMFpcCalcola.h"
#include "zunMIVC.h"
#include "zunMImpServizi.h"
#include "zunMPrenotazione.h"
#include "zunMRptAnagrafica.h"
#include "zunMRptCert.h"
#include "zunMRptDm10.h"
#include "zunMRptInd.h"
#include "zunMRptRiepiloghi.h"
#include "zunUCalcoliAnno.h"
#include "zunUCuDialoghi.h"
#include "zunUDetrazioniStampe.h"
#include "zunUDialoghiCalcolo.h"
#include "zunUModuliGlobali.h"

namespace {
TzunModuliGlobali &moduli() {
  static TzunModuliGlobali m;
  return m;
}
} // namespace

void TzunMainBlock::InitApplication() {
  zunInitApplication(QStringLiteral("Paveno"));
}

void TzunMainBlock::CreateModules() {
  moduli().CreateConnessione();
  // Report rows get their deduction totals from the basic-pay module; installed
  // before the first report module is made.
  zunInstallDetrazioniStampe();
  moduli().Make<TdmZunCedolini, TdmZunFondCalcola, TdmzunRptRiepiloghi, TdmZunAddIrpef, TfmzunMain>();
  moduli().Touch(dmZunOreEccedenti, "dmZunOreEccedenti");
  // The engine asks the user through windows from now on.
  zunInstallDialoghiCalcolo();
  // The default budget project follows the accounting link of the year, which the program knows.
  TZunCalcolaAnno::SetSqlVociBilancio([] { return ProgettoCorrente->GetExecuteSql(); });
  moduli()
      .Make<TdmZunAccCalcola, TdmZunCollCalcola, TdmzunRptAnagrafica, TdmZunRptDm10, TdmZunPrenotazione, TdmZunRptCert,
            TdmZunAbilitazioni>();
  // The salary-data tool recomputes each payroll record as its page does.
  TZunRicalcoloStipendiali::Install([](int acomId) { return dmZunAbilitazioni->RicalcolaStipendiali(acomId); });
  moduli().Make<TfmMevRicerca, TdmZunConta, TdmZunRptInd>();
  moduli().Touch(dmZunFpcCalcola, "dmZunFpcCalcola");
  moduli().Make<TdmZunImpServizi, TdmZunIvc, TdmZunCu>();
  zunInstallCuDialoghi(*dmZunCu);
  moduli().Make<TdmZunCURpt, TdmZUnCv>();
  zunInstallCvDialoghi(*dmZUnCv);
  moduli().Make<TdmZunCvImpServizi>();
}

void TzunMainBlock::FreeModules() {
  // The log and the registry go first: they were made by the main window.
  zunSetLogAzioni(nullptr);
  zunRemoveDialoghiCalcolo();
  TZunRicalcoloStipendiali::Install({});
  delete LogCorrente;
  LogCorrente = nullptr;
  delete dmzunAttivazioni;
  TZunUtil::FreeCalcolaAnno();
  moduli().FreeAll();
}

QStringList TzunMainBlock::CreationOrder() {
  return moduli().Order();
}
