#pragma once
// The search window over a lookup file: one instance for the whole run, shown
// when a lookup asks for it. For now it only takes its place among the objects
// that the program creates when it starts; its search comes with the lookups.

#include "ZqDialog.h"

class TfmMevRicerca : public TfmZqDialog {
  Q_OBJECT
public:
  explicit TfmMevRicerca(QWidget *parent = nullptr);
  ~TfmMevRicerca() override;
};

extern TfmMevRicerca *fmMevRicerca;
