#pragma once
// The summaries' reports rendered to PDF through the report module, and how
// their tests find a line on the pages, shared by the tests on the
// hand-written liquidation and on the registered months.
#include "RptTestSupport.h"
#include "ZqDataSet.h"
#include "ZqRptFR.h"
#include "zunFMultiSelect.h"
#include "zunMRptRiepiloghi.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace stampa_riepiloghi {

// The summaries' layouts run through the report module on the fixture `Base` gives, its summary
// wizard answered with `mese`, `cot` and the kind of pay `Fondamentale` says.
template <class Base> class StampaRiepiloghi : public Base {
protected:
  void SetUp() override {
    Base::SetUp();
    if (this->HasFatalFailure())
      return;
    zunRegisterMultiSelectForms();
    rpt.AddReportModule(&module);
    module.ChiediRiepiloghi = [this](TZqClientDataSet &p) {
      p.FieldByName(QStringLiteral("IMESID"))->SetAsInteger(mese);
      p.FieldByName(QStringLiteral("ICOTID"))->SetAsInteger(cot);
      p.FieldByName(QStringLiteral("ICOTFONDAMENTALE"))->SetAsInteger(Fondamentale(cot));
      p.FieldByName(QStringLiteral("IREGSGRUPPO"))->SetAsInteger(1);
      return answer;
    };
  }
  void TearDown() override {
    rpt.RemoveReportModule(&module);
    zunUnregisterMultiSelectForms();
    Base::TearDown();
  }
  virtual int Fondamentale(int cot) const = 0;
  // The pages of the layout delivered under `id`.
  QStringList Stampa(int id) {
    EXPECT_TRUE(rpttest::WriteSourceLayout(rpt, id));
    const QString pdf = stampe.filePath(QStringLiteral("%1.pdf").arg(id));
    if (rpt.ExportReportToPdf(id, pdf) == 0)
      return {};
    return rpttest::PdfPages(pdf);
  }

  QTemporaryDir stampe;
  TdmzunRptRiepiloghi module;
  TdmZqRptFR rpt;
  int mese = 0, cot = 0;
  bool answer = true;
};

// The page holding a line with every part, in order; -1 when none does.
inline int PaginaCon(const QStringList &pages, const QStringList &parts) {
  for (int p = 0; p < pages.size(); ++p)
    for (const QString &line : pages[p].split(QLatin1Char('\n'))) {
      qsizetype at = 0;
      bool all = true;
      for (const QString &part : parts) {
        at = line.indexOf(part, at);
        if (at < 0) {
          all = false;
          break;
        }
        at += part.size();
      }
      if (all)
        return p;
    }
  return -1;
}

} // namespace stampa_riepiloghi
