#pragma once
// The program's side of the F24 module: the real dialogs behind TF24Dialoghi,
// and the registration of the F24 windows by class name.

#include "zunMPlusF24.h"

class TF24DialoghiUI : public TF24Dialoghi {
public:
  bool ScegliOrigine(bool &daMandati) override;
  bool ScegliLiquidazioni(TdmZunPlusF24 *modulo) override;
  bool ScegliMandati(TZqClientDataSet *mandati) override;
  bool ScegliVersamenti(TZqClientDataSet *versamenti, bool tutti) override;
  bool ModificaTesta(TdmZunPlusF24 *modulo, TZqClientDataSet *testa, int modo) override;
};

// Installs the dialogs and registers "TfmZunF4FileTele" and "TfmVubParam".
void zunRegisterF24Forms();
