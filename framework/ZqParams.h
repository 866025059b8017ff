#pragma once
// Framework parameters: named values of the session ("ZQUP_DwgId" the current
// school, "ZQUP_AnfId" the financial year id, "ZQUP_AnsId" the school year id).
// The parameter manager reads them; the program's parameters module extends it
// with its choice dialog.

#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>

class TZqParamManager {
public:
  virtual ~TZqParamManager() = default;
  // Null when never set.
  virtual QVariant GetParams(const QString &name) const;
  virtual void SetParams(const QString &name, const QVariant &value);
  // Shows the choice of a parameter; the check may refuse a value. The base has
  // no window and answers false.
  virtual bool Execute(const QString &name) { return false; }
  std::function<bool(const QString &name, const QVariant &value)> OnCheck;

private:
  QHash<QString, QVariant> m_values; // upper-cased names
};

// The manager of the session (xgvmGlobalVar).
TZqParamManager *xgvmGlobalVar();
void zqSetGlobalParams(TZqParamManager *manager);
