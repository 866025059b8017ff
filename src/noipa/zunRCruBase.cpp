#include "zunRCruBase.h"

#include "ZqDataSet.h"
#include "ZqQuery.h"

#include <cmath>

TfrzunCruBase::TfrzunCruBase(QWidget *parent) : TfrZqBase(parent), cdsCru(new TZqClientDataSet(this)) {
  cdsCru->setObjectName(QStringLiteral("cdsCru"));
}

TfrzunCruBase::~TfrzunCruBase() = default;

void TfrzunCruBase::ApriCru(const QString &sql, const QVariantMap &params) {
  TZqQuery q;
  q.SetSQL(sql);
  for (auto it = params.begin(); it != params.end(); ++it)
    q.SetParamIfPresent(it.key(), it.value());
  cdsCru->SetReadOnly(false);
  cdsCru->Close();
  q.OpenInto(*cdsCru);
  cdsCru->SetReadOnly(true);
}

namespace {

void filtra(TZqClientDataSet &ds, const QString &filter) {
  ds.SetFilter(filter);
  ds.SetFiltered(!filter.trimmed().isEmpty());
}

} // namespace

double TfrzunCruBase::Somma(TZqClientDataSet &ds, const QString &column, const QString &filter) {
  filtra(ds, filter);
  const int fi = ds.FieldByName(column)->Index();
  double total = 0;
  for (int r = 0, n = ds.RecordCount(); r < n; ++r) {
    const QVariant v = ds.ValueAt(r, fi);
    if (v.isValid() && !v.isNull())
      total += v.userType() == qMetaTypeId<Currency>() ? v.value<Currency>().toDouble() : v.toDouble();
  }
  return total;
}

double TfrzunCruBase::Media(TZqClientDataSet &ds, const QString &column, const QString &filter) {
  const double total = Somma(ds, column, filter);
  const int n = ds.RecordCount();
  return n == 0 ? 0.0 : total / n;
}

double TfrzunCruBase::DevStandard(TZqClientDataSet &ds, const QString &column, double mean) {
  ds.SetFiltered(false);
  const int fi = ds.FieldByName(column)->Index();
  // Over the rows that have a value: an empty one is not a 0.
  double squares = 0;
  int n = 0;
  for (int r = 0, rows = ds.RecordCount(); r < rows; ++r) {
    const QVariant v = ds.ValueAt(r, fi);
    if (!v.isValid() || v.isNull())
      continue;
    const double x = v.userType() == qMetaTypeId<Currency>() ? v.value<Currency>().toDouble() : v.toDouble();
    squares += (x - mean) * (x - mean);
    ++n;
  }
  return n == 0 ? 0 : std::sqrt(squares / n);
}
