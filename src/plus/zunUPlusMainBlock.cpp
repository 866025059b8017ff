#include "zunUPlusMainBlock.h"
#include "MevCExcept.h"
#include "MevFVersaPar.h"
#include "MevMVers.h"
#include "ZqConnection.h"
#include "ZqDmConnection.h"
#include "ZqMessages.h"
#include "ZqPaths.h"
#include "ZunMAbilitazioni.h"
#include "ZunMOreEccedenti.h"
#include "ZunUUtil.h"
#include "mevCQueryText.h"
#include "zunFPlusMain.h"
#include "zunMAccCalcola.h"
#include "zunMConnessione.h"
#include "zunMFpcCalcola.h"
#include "zunMIVC.h"
#include "zunMParams.h"
#include "zunMPlusAtt.h"
#include "zunMPlusCalcola.h"
#include "zunMPlusReport.h"
#include "zunMPlusVersa.h"

#include <QApplication>
#include <QPointer>

namespace {
QList<QPointer<QObject>> &created() {
  static QList<QPointer<QObject>> list;
  return list;
}
QStringList &order() {
  static QStringList names;
  return names;
}
template <typename T> void make() {
  T *o = new T(nullptr);
  created() << QPointer<QObject>(o);
  order() << o->objectName();
}
template <typename T> void touch(T *(*accessor)(), const char *name) {
  accessor();
  order() << QString::fromLatin1(name);
}
} // namespace

void TzunPlusMainBlock::InitApplication() {
  QApplication::setApplicationName(QStringLiteral("Dravik"));
  zqSetApplicationTitle(QStringLiteral("Dravik"));
  TMevQueryText::SetProgramIdentity(QStringLiteral("zun"), QStringLiteral(ZUN_VERSION));
  zqSetReferenceFolder(QStringLiteral("etc/zun"));
  zqSetDefaultDatabase(QStringLiteral("var/db/zun.fdb"));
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
  order().clear();
  make<TdmzunConnessione>();
  make<TdmZunParams>();
  make<TdmZunPlusAtt>();
  make<TfmzunPlusMain>();
  touch(dmZunOreEccedenti, "dmZunOreEccedenti");
  make<TdmZunPlusCalcola>();
  make<TdmZunPlusReport>();
  make<TdmZunAccCalcola>();
  make<TdmZunAbilitazioni>();
  touch(dmZunFpcCalcola, "dmZunFpcCalcola");
  make<TdmZunPlusVersa>();
  make<TdmMevVers>();
  // The settlement asks its options through the program's dialog.
  TfmMevVersaPar::Installa();
  make<TdmZunIvc>();
}

void TzunPlusMainBlock::FreeModules() {
  TdmMevVers::SetDialogoParametri(nullptr);
  TZunUtil::FreeCalcolaAnno();
  while (!created().isEmpty()) {
    QPointer<QObject> o = created().takeLast();
    delete o.data();
  }
}

QStringList TzunPlusMainBlock::CreationOrder() {
  return order();
}
