#pragma once
// The contracts of one NoiPA file, read only: they change only through the
// file's own operations. Their periods and items can be looked at; the
// contract list itself stands for the payroll record of the periods.

#include "zunRCvContrattiBase.h"

class TfrzunCvContrattiFile : public TfrzunCvContrattiBase {
  Q_OBJECT
public:
  explicit TfrzunCvContrattiFile(QWidget *parent = nullptr);

  TZqClientDataSet *GetMaster() const override;
  bool IsSolaLettura() const override { return true; }

protected:
  void LoadQuery() override;
};
