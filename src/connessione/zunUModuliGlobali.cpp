#include "zunUModuliGlobali.h"
#include "ZqMessages.h"
#include "ZqPaths.h"
#include "mevCQueryText.h"
#include "zunMConnessione.h"
#include "zunMParams.h"

#include <QApplication>

void zunInitApplication(const QString &title) {
  QApplication::setApplicationName(title);
  zqSetApplicationTitle(title);
  TMevQueryText::SetProgramIdentity(QStringLiteral("zun"), QStringLiteral(ZUN_VERSION));
  zqSetReferenceFolder(QStringLiteral("etc/zun"));
  zqSetDefaultDatabase(QStringLiteral("var/db/zun.fdb"));
}

void TzunModuliGlobali::CreateConnessione() {
  order_.clear();
  Make<TdmzunConnessione>();
  Make<TdmZunParams>();
}

void TzunModuliGlobali::FreeAll() {
  while (!created_.isEmpty()) {
    QPointer<QObject> o = created_.takeLast();
    delete o.data();
  }
}
