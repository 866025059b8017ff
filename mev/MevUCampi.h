#pragma once
// Short reads and writes of a dataset's fields by name, as the calculation
// routines use them: a missing field is an error, except for the "Opt" reads,
// which count a column the dataset does not have as 0 (or null).

#include "ZqCurrency.h"
#include "ZqDataSet.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace campi {
int intOf(TZqClientDataSet &ds, const QString &name);
Currency curOf(TZqClientDataSet &ds, const QString &name);
double dblOf(TZqClientDataSet &ds, const QString &name);
int intOpt(TZqClientDataSet &ds, const QString &name);
Currency curOpt(TZqClientDataSet &ds, const QString &name);
QVariant valOpt(TZqClientDataSet &ds, const QString &name);
QDate dateOpt(TZqClientDataSet &ds, const QString &name);
// The dataset has the field and it is not null.
bool hasValue(TZqClientDataSet &ds, const QString &name);
void setCur(TZqClientDataSet &ds, const QString &name, Currency v);
void setDbl(TZqClientDataSet &ds, const QString &name, double v);
} // namespace campi

namespace campi {
// Positions the dataset on the first row whose integer field holds the value
// (a scan that allocates nothing); when no row does, the cursor stays put.
// The dataset is active and has rows.
bool locateIntero(TZqClientDataSet &ds, TZqField *field, int value);
} // namespace campi

// The fields of a fixed list of names, found by name once per structure of
// dataset (as TMevCampiRiga does for the withholding lines): the person, the
// variation, the rate rows and the grid are read on every line of every
// variation, always by the same few names. The positions are kept by the
// dataset's shape; each field is asked of the dataset the first time the set
// uses it (a routine reads a few of the person's many fields on most lines).
class TMevCampiElenco {
public:
  static constexpr int kMax = 8;
  // `names` lives as long as the program (a static list); at most kMax.
  template <int N>
  TMevCampiElenco(TZqClientDataSet &ds, const char *const (&names)[N]) : TMevCampiElenco(ds, names, N) {
    static_assert(N <= kMax, "too many fields for one set");
  }
  TMevCampiElenco(TZqClientDataSet &ds, const char *const *names, int count);
  TZqClientDataSet &DataSet() const { return m_ds; }
  // nullptr when the dataset has no such field.
  TZqField *Find(int i) const {
    TZqField *&f = m_fields[i];
    if (!f && m_index[i] >= 0)
      f = fieldAt(m_index[i]);
    return f;
  }
  // The field; EZqError naming it when the dataset has none, as FieldByName.
  TZqField *Get(int i) const {
    if (TZqField *f = Find(i))
      return f;
    missing(i);
  }
  // Inline, as the reads of the lines' fields: a routine reads these on
  // every line of every variation.
  int Int(int i) const { return Get(i)->AsInteger(); }
  int IntOpt(int i) const { // 0 without the field
    TZqField *f = Find(i);
    return f ? f->AsInteger() : 0;
  }
  double Dbl(int i) const { return Get(i)->AsFloat(); }
  Currency Cur(int i) const { return Get(i)->AsCurrency(); }
  // Positions the dataset on the first row whose field `i` holds the value, as
  // TMevCalcola::LocateCodice; the field is needed only when there are rows.
  bool Locate(int i, int value) const;

private:
  [[noreturn]] void missing(int i) const;
  TZqField *fieldAt(int index) const;
  TZqClientDataSet &m_ds;
  const char *const *m_names;
  int m_index[kMax]; // -1: no such field
  mutable TZqField *m_fields[kMax] = {};
};
