#include "zunCLogAzioni.h"
#include "ZqExceptions.h"

namespace {
TzunLogAzioni *g_log = nullptr;
}

TzunLogAzioni &zunLogAzioni() {
  ZQ_ASSERT(g_log, QStringLiteral("Log operazioni non disponibile"));
  return *g_log;
}

TzunLogAzioni *zunSetLogAzioni(TzunLogAzioni *log) {
  TzunLogAzioni *previous = g_log;
  g_log = log;
  return previous;
}
