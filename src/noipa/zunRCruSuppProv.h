#pragma once
// Where the substitute teachers come from: each person once, in the first
// class it matches (the school's municipality, its province, its region, a
// place elsewhere, none given), shown as a pie.

#include "zunRCruChart.h"

class TfrzunCruSuppProv : public TfrzunCruChart {
  Q_OBJECT
public:
  explicit TfrzunCruSuppProv(QWidget *parent = nullptr);

  // An empty person dataset: IANAPERID, ISRPCID, ICOMID, IPROID, IREGID.
  static std::unique_ptr<TZqClientDataSet> NuovePersone();
  // Counts the persons (emptied on the way) into the classes, given the
  // school seat's municipality, province and region; the classes without
  // anyone go, and the pie shows the rest.
  void Conta(TZqClientDataSet &persone, int comune, int provincia, int regione);

  // Once per frame: the seat of the institute `dwgId`, then each teacher of
  // the spending rows (IDCTID 1) once, by the place of residence.
  void Load(TZqClientDataSet &righe, int dwgId);

  std::unique_ptr<TZqClientDataSet> Classi;
};
