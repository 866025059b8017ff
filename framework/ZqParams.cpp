#include "ZqParams.h"

QVariant TZqParamManager::GetParams(const QString &name) const {
  return m_values.value(name.toUpper());
}

void TZqParamManager::SetParams(const QString &name, const QVariant &value) {
  if (OnCheck && !OnCheck(name, value))
    return;
  m_values.insert(name.toUpper(), value);
}

namespace {
TZqParamManager *&currentParamManager() {
  static TZqParamManager fallback;
  static TZqParamManager *m = &fallback;
  return m;
}
} // namespace

TZqParamManager *xgvmGlobalVar() {
  return currentParamManager();
}
void zqSetGlobalParams(TZqParamManager *manager) {
  static TZqParamManager fallback;
  currentParamManager() = manager ? manager : &fallback;
}
