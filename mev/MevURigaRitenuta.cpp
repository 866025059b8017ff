#include "MevURigaRitenuta.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"

#include <algorithm>
#include <deque>

namespace {

constexpr int kCount = int(TMevCampoRiga::Count);

// Spelled as the enumeration is, in its order.
const char *const kNames[kCount] = {
    "IRICEID",         "IRICEZELMOCODE",     "ITVCOCODDIP",        "ITVCOCODAMM",      "ITVCOIDDIP",
    "ITVCOIDAMM",      "LRICEAPPLICASEMPRE", "LRICEDECRIMPIRPEF",  "LVARRIMPFISSATI",  "IFPCID",
    "FVARRIMPONIBILE", "FVARRIMPONIBILEDIP", "FVARRIMPONIBILEAMM", "FVARRRITDIP",      "FVARRRITAMM",
    "FVARRPERCIMPDIP", "FVARRPERCIMPAMM",    "FVARRALIQUOTADIP",   "FVARRALIQUOTAAMM", "FVARRDETRAZIONI"};

} // namespace

// One entry for each shape of line dataset the program meets: a handful, fixed
// by its statements, so never dropped, and a set made earlier keeps its entry.
const TMevCampiRiga::Posizioni &TMevCampiRiga::posizioni(TZqClientDataSet &ds) {
  // Initial-exec, as the field lists' positions.
  [[gnu::tls_model("initial-exec")]] thread_local std::deque<Posizioni> known;
  // A calculation's routines make their sets for the same lines one after
  // the other.
  [[gnu::tls_model("initial-exec")]] thread_local const Posizioni *last = nullptr;
  const qint64 shape = ds.ShapeId();
  if (last && last->shape == shape)
    return *last;
  for (const Posizioni &p : known)
    if (p.shape == shape)
      return *(last = &p);
  Posizioni &p = known.emplace_back();
  last = &p;
  p.shape = shape;
  for (int i = 0; i < kCount; ++i) {
    p.index[i] = ds.FieldIndex(QString::fromLatin1(kNames[i]));
    p.places[i] = ds.FixedSlot(p.index[i]);
  }
  return p;
}

TMevCampiRiga::TMevCampiRiga(TZqClientDataSet &lines) : m_ds(lines), m_pos(&posizioni(lines)) {}

TZqField *TMevCampiRiga::fieldAt(int index) const {
  return m_ds.Fields(index);
}

bool TMevCampiRiga::Locate(TMevCampoRiga c, int value) const {
  if (!m_ds.Active() || m_ds.IsEmpty())
    return false;
  // The field's position is all the search needs.
  if (m_pos->index[int(c)] < 0)
    missing(c);
  return m_ds.LocateInteger(m_pos->index[int(c)], value);
}

void TMevCampiRiga::missing(TMevCampoRiga c) {
  throw EZqError(QStringLiteral("Campo '%1' non trovato").arg(QString::fromLatin1(kNames[int(c)])));
}
