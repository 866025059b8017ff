#pragma once
// The fields of a dataset of withholding lines that the line routines read and
// write, found by name once per structure of dataset rather than once per field
// per line: a calculation runs the same routines over the same few columns of
// every line of every variation.
//
// The positions are kept by the dataset's shape (its fields' names, types and
// sizes in order), never by the dataset: a dataset reopened on other columns
// has another shape and gets its own positions, and the fields themselves are
// asked of the dataset each time a set of them is made, so none outlives a
// reopened dataset. A routine makes its set once and uses it for its lines.
// A set is cheap to make: a routine of one line makes its own.

#include "ZqCurrency.h"
#include "ZqDataSet.h"

enum class TMevCampoRiga {
  IRICEID,
  IRICEZELMOCODE,
  ITVCOCODDIP,
  ITVCOCODAMM,
  ITVCOIDDIP,
  ITVCOIDAMM,
  LRICEAPPLICASEMPRE,
  LRICEDECRIMPIRPEF,
  LVARRIMPFISSATI,
  IFPCID,
  FVARRIMPONIBILE,
  FVARRIMPONIBILEDIP,
  FVARRIMPONIBILEAMM,
  FVARRRITDIP,
  FVARRRITAMM,
  FVARRPERCIMPDIP,
  FVARRPERCIMPAMM,
  FVARRALIQUOTADIP,
  FVARRALIQUOTAAMM,
  Count
};

class TMevCampiRiga {
public:
  explicit TMevCampiRiga(TZqClientDataSet &lines);
  TZqClientDataSet &DataSet() const { return m_ds; }
  // nullptr when the dataset has no such field.
  TZqField *Find(TMevCampoRiga c) const {
    TZqField *&f = m_fields[int(c)];
    if (!f && m_index[int(c)] >= 0)
      f = fieldAt(m_index[int(c)]);
    return f;
  }
  // The field; EZqError naming it when the dataset has none, as FieldByName.
  TZqField *Get(TMevCampoRiga c) const {
    if (TZqField *f = Find(c))
      return f;
    missing(c);
  }

  // Inline: a calculation reads and writes these a few times per line of
  // every variation, and a call into the library for each costs more than
  // the read itself.
  int Int(TMevCampoRiga c) const { return Get(c)->AsInteger(); }
  int IntOpt(TMevCampoRiga c) const { // 0 without the field
    TZqField *f = Find(c);
    return f ? f->AsInteger() : 0;
  }
  Currency Cur(TMevCampoRiga c) const { return Get(c)->AsCurrency(); }
  double Dbl(TMevCampoRiga c) const { return Get(c)->AsFloat(); }
  void SetCur(TMevCampoRiga c, Currency v) const { Get(c)->SetAsCurrency(v); }
  void SetDbl(TMevCampoRiga c, double v) const { Get(c)->SetAsFloat(v); }
  // Positions the lines on the first whose field holds the value, as
  // TMevCalcola::LocateCodice; the field is needed only when there are lines.
  bool Locate(TMevCampoRiga c, int value) const;

private:
  TZqField *fieldAt(int index) const;
  [[noreturn]] static void missing(TMevCampoRiga c);
  TZqClientDataSet &m_ds;
  // Each field is asked of the dataset the first time it is used.
  int m_index[int(TMevCampoRiga::Count)];
  mutable TZqField *m_fields[int(TMevCampoRiga::Count)] = {};
};
