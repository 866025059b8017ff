#include "MevUCampi.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"

#include <algorithm>
#include <array>
#include <vector>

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

struct PosizioniElenco {
  const char *const *names;
  qint64 shape;
  std::array<int, TMevCampiElenco::kMax> index; // -1: no such field
};

// The few lists and shapes a run meets; started again when many.
const std::array<int, TMevCampiElenco::kMax> &posizioniElenco(TZqClientDataSet &ds, const char *const *names,
                                                              int count) {
  // Initial-exec: the library is loaded with the program, and its few bytes
  // of thread storage are then found without a call at each set made.
  [[gnu::tls_model("initial-exec")]] thread_local std::vector<PosizioniElenco> known;
  const qint64 shape = ds.ShapeId();
  for (const PosizioniElenco &p : known)
    if (p.names == names && p.shape == shape)
      return p.index;
  if (known.size() >= 64)
    known.clear();
  PosizioniElenco p{names, shape, {}};
  p.index.fill(-1);
  for (int i = 0; i < count; ++i)
    p.index[size_t(i)] = ds.FieldIndex(QString::fromLatin1(names[i]));
  known.push_back(p);
  return known.back().index;
}

} // namespace

TMevCampiElenco::TMevCampiElenco(TZqClientDataSet &ds, const char *const *names, int count) : m_ds(ds), m_names(names) {
  const std::array<int, kMax> &index = posizioniElenco(ds, names, count);
  std::copy(index.begin(), index.end(), m_index);
}

TZqField *TMevCampiElenco::fieldAt(int index) const {
  return m_ds.Fields(index);
}

bool TMevCampiElenco::Locate(int i, int value) const {
  if (!m_ds.Active() || m_ds.IsEmpty())
    return false;
  return campi::locateIntero(m_ds, Get(i), value);
}

void TMevCampiElenco::missing(int i) const {
  throw EZqError(QStringLiteral("Campo '%1' non trovato").arg(QString::fromLatin1(m_names[i])));
}
