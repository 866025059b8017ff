#pragma once
// "Selezione mandati": the payment orders to import.

#include "zunF24Wiz.h"

class TfmZunF24WizMan : public TfmZunF24Wiz {
  Q_OBJECT
public:
  explicit TfmZunF24WizMan(QWidget *parent = nullptr);

protected:
  QStringList GetColonne() override;
  QStringList GetIntestazioni() override;
  QList<bool> GetADestra() override { return {false, false, false, true}; }
};
