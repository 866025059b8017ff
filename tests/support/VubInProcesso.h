#pragma once
// The companion program in the test's own process, on the archive of an
// installation, as the main program starts it: the connection from its
// command line, the demo school's session values, the main window shown.
#include "AppTest.h"
#include "zunFPlusMain.h"
#include "zunMParams.h"
#include "zunUPlusMainBlock.h"

#include <QSize>
#include <QStringList>

namespace paveno::test {

// The main window shown (at `size` when given); whether it got ready.
inline bool MostraVub(const QSize &size = QSize()) {
  if (size.isValid())
    fmzunPlusMain->resize(size);
  fmzunPlusMain->show();
  return WaitFor([] { return fmzunPlusMain->Ready() || !fmzunPlusMain->isVisible(); }) && fmzunPlusMain->Ready();
}

// The program started on the archive `db`; whether its window got ready.
inline bool AvviaVub(const QString &db, const QSize &size = QSize()) {
  TfmzunPlusMain::SetArguments(
      QStringList{QStringLiteral("vub"), db, QStringLiteral("SYSDBA"), QStringLiteral("masterkey")});
  TzunPlusMainBlock::InitApplication();
  TzunPlusMainBlock::CreateModules();
  SetDemoParams(dmZunParams->ParamManager(), 56, 55);
  return MostraVub(size);
}

} // namespace paveno::test
