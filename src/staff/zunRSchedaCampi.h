#pragma once
// The field lists of the payroll record's pages, one line a field.

#include "zunRScheda.h"

namespace zunPagine {

inline TZunCampoScheda campo(const char *label, const char *field, TZunCampoScheda::Tipo tipo = TZunCampoScheda::Testo,
                             int len = 0, const char *scelte = nullptr) {
  TZunCampoScheda c;
  c.label = QString::fromUtf8(label);
  c.field = QString::fromLatin1(field);
  c.tipo = tipo;
  c.lunghezza = len;
  if (scelte)
    c.scelte = QString::fromLatin1(scelte);
  return c;
}

// A field shown and never typed: the page's buttons and checks write it.
inline TZunCampoScheda sola(TZunCampoScheda c) {
  c.sola = true;
  return c;
}

inline TZunCampoScheda formato(TZunCampoScheda c, const char *format) {
  c.formato = QString::fromLatin1(format);
  return c;
}

} // namespace zunPagine
