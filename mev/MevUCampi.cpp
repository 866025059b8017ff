#include "MevUCampi.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"

#include <algorithm>
#include <deque>

namespace campi {
int intOf(TZqClientDataSet &ds, const QString &name) {
  return ds.FieldByName(name)->AsInteger();
}
Currency curOf(TZqClientDataSet &ds, const QString &name) {
  return ds.FieldByName(name)->AsCurrency();
}
double dblOf(TZqClientDataSet &ds, const QString &name) {
  return ds.FieldByName(name)->AsFloat();
}
int intOpt(TZqClientDataSet &ds, const QString &name) {
  TZqField *f = ds.FindField(name);
  return f ? f->AsInteger() : 0;
}
Currency curOpt(TZqClientDataSet &ds, const QString &name) {
  TZqField *f = ds.FindField(name);
  return f ? f->AsCurrency() : Currency();
}
QVariant valOpt(TZqClientDataSet &ds, const QString &name) {
  TZqField *f = ds.FindField(name);
  return f ? f->Value() : QVariant();
}
QDate dateOpt(TZqClientDataSet &ds, const QString &name) {
  TZqField *f = ds.FindField(name);
  return f && !f->IsNull() ? f->AsDate() : QDate();
}
bool hasValue(TZqClientDataSet &ds, const QString &name) {
  TZqField *f = ds.FindField(name);
  return f && !f->IsNull();
}
void setCur(TZqClientDataSet &ds, const QString &name, Currency v) {
  ds.FieldByName(name)->SetAsCurrency(v);
}
void setDbl(TZqClientDataSet &ds, const QString &name, double v) {
  ds.FieldByName(name)->SetAsFloat(v);
}
bool locateIntero(TZqClientDataSet &ds, TZqField *field, int value) {
  return ds.LocateInteger(field->Index(), value);
}
} // namespace campi

namespace {

// One entry for each list and shape of dataset the program meets: a few dozen,
// fixed by its statements and lists, so never dropped, and a set made earlier
// keeps its entry.
const TMevCampiElenco::Posizioni &posizioniElenco(TZqClientDataSet &ds, const char *const *names, int count) {
  // Initial-exec: the library is loaded with the program, and its few bytes
  // of thread storage are then found without a call at each set made.
  [[gnu::tls_model("initial-exec")]] thread_local std::deque<TMevCampiElenco::Posizioni> known;
  // The entry last found for each of a few keys: most sets are made again
  // and again for the same list and dataset.
  [[gnu::tls_model("initial-exec")]] thread_local const TMevCampiElenco::Posizioni *recent[32] = {};
  const qint64 shape = ds.ShapeId();
  const size_t key = ((quintptr(names) >> 3) ^ (quint64(shape) * 0x9E3779B97F4A7C15ull >> 40)) % 32;
  if (const TMevCampiElenco::Posizioni *r = recent[key]; r && r->names == names && r->shape == shape)
    return *r;
  for (const TMevCampiElenco::Posizioni &p : known)
    if (p.names == names && p.shape == shape) {
      recent[key] = &p;
      return p;
    }
  TMevCampiElenco::Posizioni &p = known.emplace_back();
  recent[key] = &p;
  p.names = names;
  p.shape = shape;
  for (int i = 0; i < TMevCampiElenco::kMax; ++i) {
    p.index[i] = i < count ? ds.FieldIndex(QString::fromLatin1(names[i])) : -1;
    p.places[i] = ds.FixedSlot(p.index[i]);
  }
  return p;
}

} // namespace

TMevCampiElenco::TMevCampiElenco(TZqClientDataSet &ds, const char *const *names, int count)
    : m_ds(ds), m_pos(&posizioniElenco(ds, names, count)) {}

TZqField *TMevCampiElenco::fieldAt(int index) const {
  return m_ds.Fields(index);
}

bool TMevCampiElenco::Locate(int i, int value) const {
  if (!m_ds.Active() || m_ds.IsEmpty())
    return false;
  // The field's position is all the search needs.
  if (m_pos->index[i] < 0)
    missing(i);
  return m_ds.LocateInteger(m_pos->index[i], value);
}

void TMevCampiElenco::missing(int i) const {
  throw EZqError(QStringLiteral("Campo '%1' non trovato").arg(QString::fromLatin1(m_pos->names[i])));
}
