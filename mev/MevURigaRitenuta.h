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

#include <bit>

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
  FVARRDETRAZIONI,
  Count
};

class TMevCampiRiga {
public:
  explicit TMevCampiRiga(TZqClientDataSet &lines);
  TZqClientDataSet &DataSet() const { return m_ds; }
  // nullptr when the dataset has no such field.
  TZqField *Find(TMevCampoRiga c) const {
    TZqField *&f = m_fields[int(c)];
    if (!f && m_pos->index[int(c)] >= 0)
      f = fieldAt(m_pos->index[int(c)]);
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

  // The current line's fields, read in place: the reads of a line after a
  // move, or after its edit starts, take one of these and read each field
  // from the line's block inline, as the field's own typed read would (null
  // reads as 0). A field stored as another type, or not stored, is read
  // through the field. It holds as the block does (TZqClientDataSet::
  // ReadBlock): the assignments of an edit show in it; a move, an edit's
  // start or its post needs a new one.
  class Letta {
  public:
    int Int(TMevCampoRiga c) const {
      const TZqFixedSlot &s = m_r->slot(c);
      if (!s.Holds(TZqFieldType::Integer) || !inPlace())
        return m_r->Int(c);
      return s.IsNull(m_b) ? 0 : s.Get<int32_t>(m_b);
    }
    int IntOpt(TMevCampoRiga c) const { return m_r->m_pos->index[int(c)] < 0 ? 0 : Int(c); }
    Currency Cur(TMevCampoRiga c) const {
      const TZqFixedSlot &s = m_r->slot(c);
      if (!s.Holds(TZqFieldType::Currency) || !inPlace())
        return m_r->Cur(c);
      return s.IsNull(m_b) ? Currency() : Currency::fromRaw(s.Get<int64_t>(m_b));
    }
    Currency CurOpt(TMevCampoRiga c) const { return m_r->m_pos->index[int(c)] < 0 ? Currency() : Cur(c); }
    double Dbl(TMevCampoRiga c) const {
      const TZqFixedSlot &s = m_r->slot(c);
      if (!s.Holds(TZqFieldType::Float) || !inPlace())
        return m_r->Dbl(c);
      return s.IsNull(m_b) ? 0.0 : s.Get<double>(m_b);
    }
    // The field is a number holding `value` bit for bit (a null holds none):
    // a rate written again as it is would be an edit that changes nothing.
    bool HoldsDbl(TMevCampoRiga c, double value) const {
      const TZqFixedSlot &s = m_r->slot(c);
      if (s.Holds(TZqFieldType::Float) && inPlace())
        return !s.IsNull(m_b) && std::bit_cast<quint64>(s.Get<double>(m_b)) == std::bit_cast<quint64>(value);
      TZqField *f = m_r->Get(c);
      return f->DataType() == TZqFieldType::Float && !f->IsNull() &&
             std::bit_cast<quint64>(f->AsFloat()) == std::bit_cast<quint64>(value);
    }
    // The dataset has the field and it holds a value.
    bool HasValue(TMevCampoRiga c) const {
      const TZqFixedSlot &s = m_r->slot(c);
      if (s.nullBit < 0 || !inPlace()) {
        TZqField *f = m_r->Find(c);
        return f && !f->IsNull();
      }
      return !s.IsNull(m_b);
    }

  private:
    friend class TMevCampiRiga;
    Letta(const TMevCampiRiga &r, const uint8_t *b) : m_r(&r), m_b(b) {}
    bool inPlace() const {
      // A view kept past a move or an edit's start would read another
      // record's values, or a freed block's: the debug build checks each read.
      Q_ASSERT(m_b == m_r->m_ds.ReadBlock());
      return m_b != nullptr;
    }
    const TMevCampiRiga *m_r;
    const uint8_t *m_b;
  };
  Letta Riga() const { return Letta(*this, m_ds.ReadBlock()); }

private:
  TZqField *fieldAt(int index) const;
  const TZqFixedSlot &slot(TMevCampoRiga c) const { return m_pos->places[int(c)]; }
  [[noreturn]] static void missing(TMevCampoRiga c);
  TZqClientDataSet &m_ds;
  // The fields' positions and places in a block for the dataset's shape,
  // kept for the program's run (MevURigaRitenuta.cpp).
  struct Posizioni {
    qint64 shape;
    int index[int(TMevCampoRiga::Count)]; // -1: no such field
    TZqFixedSlot places[int(TMevCampoRiga::Count)];
  };
  static const Posizioni &posizioni(TZqClientDataSet &ds);
  const Posizioni *m_pos;
  // Each field is asked of the dataset the first time it is used.
  mutable TZqField *m_fields[int(TMevCampoRiga::Count)] = {};
};
