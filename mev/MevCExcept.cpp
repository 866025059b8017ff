#include "MevCExcept.h"
#include "ZqWait.h"

void mevInstallUserAbort() {
  zqSetUserAbortRaiser([] { throw EMevUserAbort(); });
}
