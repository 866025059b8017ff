// libFuzzer target; the body is shared with the regression test (FuzzBodies.h).
#include "FuzzBodies.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  zqfuzz::ProcedureRun(data, size);
  return 0;
}
