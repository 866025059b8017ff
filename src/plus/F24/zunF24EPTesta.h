#pragma once
// "F24 EP": the header of an F24 EP form, its debit date and account.

#include "zunF24Testa.h"

class TfmZunF24EPTesta : public TfmZunF24TestaBase {
  Q_OBJECT
public:
  TfmZunF24EPTesta(TZqClientDataSet *testa, int modo, QWidget *parent = nullptr);
  static bool Modifica(TZqClientDataSet *testa, int modo);
};
