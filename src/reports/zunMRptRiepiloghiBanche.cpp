// The lists that go to the cashier bank: the master list (which dates the
// payments of the registrations it lists), the bank summary and the list of
// advances.
#include "ZqDataSet.h"
#include "ZqRptFR.h"
#include "zunMRptRiepiloghi.h"

void TdmzunRptRiepiloghi::xfrdBancheMasterBeforeSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form) {
  IniziaReport(dataSet, QStringLiteral("E"));
  if (form)
    form->CancelSelection();
}

void TdmzunRptRiepiloghi::xfrdBancheSommarioBeforeSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form) {
  IniziaReport(dataSet, QStringLiteral("R"));
  if (form)
    form->CancelSelection();
}

void TdmzunRptRiepiloghi::xrfBancheAccontoBeforeSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form) {
  IniziaReport(dataSet);
  if (form)
    form->CancelSelection();
}

void TdmzunRptRiepiloghi::xrfBancheAccontoAfterSelectForm(TZqfrDBDataSet &, TZqRptSelectForm *) {}

bool TdmzunRptRiepiloghi::OpenElencoBanche() {
  return false;
}

bool TdmzunRptRiepiloghi::OpenSommarioBanche() {
  return false;
}

void TdmzunRptRiepiloghi::cdsBancheMasterAfterScroll(TZqClientDataSet &) {}

void TdmzunRptRiepiloghi::CalcDipendenteBanca(TZqClientDataSet &) {}

void TdmzunRptRiepiloghi::registraDate() {}
