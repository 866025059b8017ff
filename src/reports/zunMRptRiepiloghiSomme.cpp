// The summaries of a liquidation: general, withholding and net summaries.
#include "ZqDataSet.h"
#include "ZqRptFR.h"
#include "zunMRptRiepiloghi.h"

struct TdmzunRptRiepiloghi::TRiepiloghiStato {};

void TdmzunRptRiepiloghi::TRiepiloghiStatoDeleter::operator()(TRiepiloghiStato *s) const {
  delete s;
}

void TdmzunRptRiepiloghi::InitRiepiloghi() {}

void TdmzunRptRiepiloghi::DefinisciDipendentiRiepiloghi(TZqClientDataSet &) {}

void TdmzunRptRiepiloghi::xfrdRiepilogoGeneraleBeforeSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form) {
  IniziaReport(dataSet);
  // Nothing to print until the summaries are built.
  if (form)
    form->CancelSelection();
}

void TdmzunRptRiepiloghi::CalcDipendenteRitenute(TZqClientDataSet &) {}

void TdmzunRptRiepiloghi::CalcDipendenteNetti(TZqClientDataSet &) {}
