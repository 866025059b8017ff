#pragma once
// The companion program's report module: the data of the arrears reports and
// of the spending-forecast print, on the shared report base (employee choice,
// selection copy). The main window closes its datasets after each print.

#include "zunMRptBase.h"

class TdmZunPlusReport : public TdmZunRptBase {
  Q_OBJECT
public:
  explicit TdmZunPlusReport(QObject *owner = nullptr);
  ~TdmZunPlusReport() override;
};

extern TdmZunPlusReport *dmZunPlusReport;
