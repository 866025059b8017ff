#pragma once
// "Preparazione Cedolino Unico": the employment list above, the accessory rows
// of the chosen person below. While a row is being edited the person cannot
// change; a new row needs the person's fiscal code to be right.

#include "zunFCUMasterDettaglio.h"

#include <functional>

class TfrZunAcomGrid;
class TfrzunCURighe;

class TfmZunCUAcomGrid : public TfmZunCUMasterDettaglio {
  Q_OBJECT
public:
  explicit TfmZunCUAcomGrid(QWidget *parent = nullptr);
  static void Register();
  // The insert of a row: the fiscal-code check, then the choice of the
  // sub-compensation and pay item.
  void NuovaRiga();
  // The choice of a new row (the rows editor's kind dialog and searches by
  // default; tests replace it).
  std::function<bool(int &sottoCompenso, int &voce)> SceltaVoce;

  TfrZunAcomGrid *frZunAcomGrid;
  TfrzunCURighe *frzunCURighe;

protected:
  bool event(QEvent *e) override;
  void ApriElenco() override;
  void MostraDettaglio(bool force) override;
  void ChiudiFrame() override;
};
