#pragma once
// The banded report renderer: runs a layout over its datasets and hands
// finished pages to a sink one at a time.
//
// Printing order: the report header and the page header open the first
// page; each master section prints its header, then per record of its
// dataset the group footers and headers of the groups that change, the
// master band and, per detail band, the details of that record between their
// header and footer (both left out when the details are empty); at the end
// of the data the last group footers and the master footer. The report
// footer closes the body and every page gets its page footer at the bottom.
// A band that does not fit goes to the next page; a stretching text makes
// its band taller. Aggregates (SUM and the rest) add up the records of their
// data band as they print, and start again after the band that shows them:
// per group in a group footer, per master record in a detail footer, per
// page in the page footer, for the whole report in the report footer.
// Bands after the end of the master data (last group footers, master footer)
// read the fields of the last record.
//
// Variables: PAGE#, TOTALPAGES (the pages are counted first: where the count
// is only shown, as a whole [TOTALPAGES] of a text or field that does not
// stretch, the counted pages are kept and finished with it, up to some
// million texts and lines; otherwise the layout runs again), LINE# (the record number in the data band being
// printed), DATE, TIME, the layout's own variables, then whatever the
// handlers answer. Every failure of a layout is an EZqError naming the
// report, the band and the item.

#include "ZqRptData.h"
#include "ZqRptExpr.h"
#include "ZqRptLayout.h"
#include "ZqRptPage.h"

#include <functional>
#include <memory>

// What the program adds to the engine: functions and variables of its own.
// A handler that does not know the name leaves `result` / `value` untouched.
struct TZqRptHandlers {
  std::function<void(const QString &name, TZqRptFunctionArgs &args, QVariant &result)> OnUserFunction;
  std::function<void(const QString &name, QVariant &value)> OnGetValue;
};

class TZqRptEngine {
public:
  explicit TZqRptEngine(const TZqRptLayout &layout);
  ~TZqRptEngine();
  TZqRptEngine(const TZqRptEngine &) = delete;
  TZqRptEngine &operator=(const TZqRptEngine &) = delete;

  // A dataset the layout names (letter case ignored); not owned.
  void AddDataSource(const QString &name, TZqRptDataSource *source);
  // Not owned; may be null.
  void SetHandlers(const TZqRptHandlers *handlers);
  // The names of the datasets the layout reads, in order of first use.
  static QStringList DataSetNames(const TZqRptLayout &layout);

  // Compiles every expression against the datasets; EZqError naming the
  // band and item of the first one that fails. Run calls it when needed.
  void Prepare();
  // Renders the whole report into the sink; returns the page count.
  int Run(TZqRptPageSink &sink);

private:
  struct Impl;
  std::unique_ptr<Impl> d;
};
