#pragma once
// Small builders shared by the report tests.

#include "ZqRptData.h"
#include "ZqRptExpr.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <ostream>

#include "QStringPrinter.h"

class TdmZqRptFR;

namespace rpttest {

// Evaluates expressions over one record of named fields and a few variables.
class Scope : public TZqRptBinder, public TZqRptEvalContext {
public:
  // "ds.FIELD" -> value (names matched ignoring case).
  QMap<QString, QVariant> Fields;
  QMap<QString, QVariant> Variables;

  int BindField(const QString &dataset, const QString &field) override;
  int BindAggregate(TZqRptAggregateKind, std::shared_ptr<const TZqRptExpr>, const QString &) override;
  QVariant FieldValue(int slot) override { return m_values.value(slot); }
  QVariant AggregateValue(int) override { return QVariant(); }
  QVariant Variable(const QString &name) override;
  bool UserFunction(const QString &, TZqRptFunctionArgs &, QVariant &) override { return false; }

  QVariant Eval(const QString &text);

private:
  QVector<QVariant> m_values;
};

// The text of every page of a PDF file, through pdftotext.
QStringList PdfPages(const QString &fileName);

QVariant Cur(const char *amount);

// Writes the layout of report `id` as the source tree holds it
// (etc/zun/report/<id>.xml) into the report module; false when the file cannot
// be read.
bool WriteSourceLayout(TdmZqRptFR &rpt, int id);

} // namespace rpttest
