#include "zunUPlusMainBlock.h"
#include "MevCExcept.h"
#include "MevFVersaPar.h"
#include "MevMVers.h"
#include "ZqConnection.h"
#include "ZqDmConnection.h"
#include "ZqMessages.h"
#include "ZunMAbilitazioni.h"
#include "ZunMOreEccedenti.h"
#include "ZunUUtil.h"
#include "zunFPlusMain.h"
#include "zunMAccCalcola.h"
#include "zunMFpcCalcola.h"
#include "zunMIVC.h"
#include "zunMPlusAtt.h"
#include "zunMPlusCalcola.h"
#include "zunMPlusReport.h"
#include "zunMPlusVersa.h"
#include "zunUModuliGlobali.h"

namespace {
TzunModuliGlobali &moduli() {
  static TzunModuliGlobali m;
  return m;
}
} // namespace

void TzunPlusMainBlock::InitApplication() {
  zunInitApplication(QStringLiteral("Dravik"));
  // The stop button of the wait window ends a job with the user-abort error.
  mevInstallUserAbort();
}

bool TzunPlusMainBlock::ConnessioneDaRigaComando(const QStringList &arguments) {
  // The program's name, then database, user and password as the main program
  // passes them.
  if (arguments.size() < 4) {
    ZqMessageBox(QStringLiteral("Parametri di connessione mancanti: avviare il programma dal menu \"Strumenti\" "
                                "del programma principale."),
                 MB_OK | MB_ICONERROR);
    return false;
  }
  // The main program leaves the password (and may leave the user) out of the
  // command line and passes them in the environment.
  const QString user = arguments.at(2).isEmpty() ? TZqConnection::UserFromEnvironment() : arguments.at(2);
  const QString password = arguments.at(3).isEmpty() ? TZqConnection::PasswordFromEnvironment() : arguments.at(3);
  TdmZqConnection::SetAutoLogin(arguments.at(1), user, password);
  return true;
}

void TzunPlusMainBlock::CreateModules() {
  moduli().CreateConnessione();
  moduli().Make<TdmZunPlusAtt, TfmzunPlusMain>();
  moduli().Touch(dmZunOreEccedenti, "dmZunOreEccedenti");
  moduli().Make<TdmZunPlusCalcola, TdmZunPlusReport, TdmZunAccCalcola, TdmZunAbilitazioni>();
  moduli().Touch(dmZunFpcCalcola, "dmZunFpcCalcola");
  moduli().Make<TdmZunPlusVersa, TdmMevVers>();
  // The settlement asks its options through the program's dialog.
  TfmMevVersaPar::Installa();
  moduli().Make<TdmZunIvc>();
}

void TzunPlusMainBlock::FreeModules() {
  TdmMevVers::SetDialogoParametri(nullptr);
  TZunUtil::FreeCalcolaAnno();
  moduli().FreeAll();
}

QStringList TzunPlusMainBlock::CreationOrder() {
  return moduli().Order();
}
