#pragma once
// The adjustment of 2005 and 2006: deductions instead of credits ("NO TAX
// Family", "Totale deduzioni"), the taxable of the surcharges, and a net tax
// that equals the gross tax.

#include "zunRCongBase.h"

class QLabel;

class TfrZunCong2005 : public TfrZunCongBase {
  Q_OBJECT
public:
  explicit TfrZunCong2005(QWidget *parent = nullptr);
  void AfterLoad() override;
  QLabel *stNoTax;
  QLabel *stImpAdd;

protected:
  void PrimaDiScrivere(TZqQueryProp &prop) override;
};
