#pragma once
// "Servizi di": the services of one person, confirmed before their periods
// are made.

#include "MevFMostra.h"

class TfmMevMostraSer : public TfmMevMostra {
  Q_OBJECT
public:
  explicit TfmMevMostraSer(QWidget *parent = nullptr);
  // The legal-position column shows only when the services carry it (a
  // column whose field the dataset lacks is left out).
  bool ColonnaPosizioneVisibile() const;
};
