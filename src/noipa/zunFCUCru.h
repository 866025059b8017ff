#pragma once
// "Statistiche Cedolino Unico": the statistics of the year's NoiPA accessory
// rows, loaded the first time the window shows.

#include "ZqChildGen.h"

class TfrzunCUCru;

class TfmZunCuCru : public TfmZqChildGen {
  Q_OBJECT
public:
  explicit TfmZunCuCru(QWidget *parent = nullptr);
  static void Register();

  TfrzunCUCru *frzunCUCru;
};
