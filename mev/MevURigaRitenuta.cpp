#include "MevURigaRitenuta.h"
#include "MevUCampi.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr int kCount = int(TMevCampoRiga::Count);

// Spelled as the enumeration is, in its order.
const char *const kNames[kCount] = {
    "IRICEID",         "IRICEZELMOCODE",     "ITVCOCODDIP",        "ITVCOCODAMM",     "ITVCOIDDIP",
    "ITVCOIDAMM",      "LRICEAPPLICASEMPRE", "LRICEDECRIMPIRPEF",  "LVARRIMPFISSATI", "IFPCID",
    "FVARRIMPONIBILE", "FVARRIMPONIBILEDIP", "FVARRIMPONIBILEAMM", "FVARRRITDIP",     "FVARRRITAMM",
    "FVARRPERCIMPDIP", "FVARRPERCIMPAMM",    "FVARRALIQUOTADIP",   "FVARRALIQUOTAAMM"};

struct Posizioni {
  qint64 shape;
  std::array<int, kCount> index; // -1: no such field
};

// The few shapes of line datasets a run meets; started again when many.
const std::array<int, kCount> &posizioni(TZqClientDataSet &ds) {
  // Initial-exec, as the field lists' positions.
  [[gnu::tls_model("initial-exec")]] thread_local std::vector<Posizioni> known;
  const qint64 shape = ds.ShapeId();
  for (const Posizioni &p : known)
    if (p.shape == shape)
      return p.index;
  if (known.size() >= 32)
    known.clear();
  Posizioni p{shape, {}};
  for (int i = 0; i < kCount; ++i)
    p.index[size_t(i)] = ds.FieldIndex(QString::fromLatin1(kNames[i]));
  known.push_back(p);
  return known.back().index;
}

} // namespace

TMevCampiRiga::TMevCampiRiga(TZqClientDataSet &lines) : m_ds(lines) {
  const std::array<int, kCount> &index = posizioni(lines);
  std::copy(index.begin(), index.end(), m_index);
}

TZqField *TMevCampiRiga::fieldAt(int index) const {
  return m_ds.Fields(index);
}

bool TMevCampiRiga::Locate(TMevCampoRiga c, int value) const {
  if (!m_ds.Active() || m_ds.IsEmpty())
    return false;
  return campi::locateIntero(m_ds, Get(c), value);
}

void TMevCampiRiga::missing(TMevCampoRiga c) {
  throw EZqError(QStringLiteral("Campo '%1' non trovato").arg(QString::fromLatin1(kNames[int(c)])));
}
