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
    if (!f && m_pos->index[i] >= 0)
      f = fieldAt(m_pos->index[i]);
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

  // The current row's fields read in place, as TMevCampiRiga::Letta reads a
  // line's: for the few fields of a row just found. It holds until the
  // dataset moves or an edit starts or ends.
  class Letta {
  public:
    int Int(int i) const {
      const TZqFixedSlot &s = m_e->m_pos->places[i];
      if (!s.Holds(TZqFieldType::Integer) || !inPlace())
        return m_e->Int(i);
      return s.IsNull(m_b) ? 0 : s.Get<int32_t>(m_b);
    }
    double Dbl(int i) const {
      const TZqFixedSlot &s = m_e->m_pos->places[i];
      if (!s.Holds(TZqFieldType::Float) || !inPlace())
        return m_e->Dbl(i);
      return s.IsNull(m_b) ? 0.0 : s.Get<double>(m_b);
    }

  private:
    friend class TMevCampiElenco;
    Letta(const TMevCampiElenco &e, const uint8_t *b) : m_e(&e), m_b(b) {}
    bool inPlace() const {
      Q_ASSERT(m_b == m_e->m_ds.ReadBlock());
      return m_b != nullptr;
    }
    const TMevCampiElenco *m_e;
    const uint8_t *m_b;
  };
  Letta Riga() const { return Letta(*this, m_ds.ReadBlock()); }

  // The fields' positions and places in a block for a list and a shape of
  // dataset, kept for the program's run (MevUCampi.cpp).
  struct Posizioni {
    const char *const *names;
    qint64 shape;
    int index[kMax]; // -1: no such field
    TZqFixedSlot places[kMax];
  };

private:
  [[noreturn]] void missing(int i) const;
  TZqField *fieldAt(int index) const;
  TZqClientDataSet &m_ds;
  const Posizioni *m_pos;
  mutable TZqField *m_fields[kMax] = {};
};
