#include "MevFCdsSearch.h"

TfmMevRicerca *fmMevRicerca = nullptr;

TfmMevRicerca::TfmMevRicerca(QWidget *parent) : TfmZqDialog(parent) {
  setObjectName(QStringLiteral("fmMevRicerca"));
  setWindowTitle(QStringLiteral("Ricerca"));
  if (!fmMevRicerca)
    fmMevRicerca = this;
}

TfmMevRicerca::~TfmMevRicerca() {
  if (fmMevRicerca == this)
    fmMevRicerca = nullptr;
}
