#pragma once
// "Selezione versamenti": the payment lines to import, every one ticked at
// first; a line left unticked stays for a later form.

#include "zunF24Wiz.h"

class TfmZunF24WizVersa : public TfmZunF24Wiz {
  Q_OBJECT
public:
  explicit TfmZunF24WizVersa(QWidget *parent = nullptr);

protected:
  QStringList GetColonne() override;
  QStringList GetIntestazioni() override;
  QList<bool> GetADestra() override { return {false, false, true}; }
  void AfterLoad() override;
};
