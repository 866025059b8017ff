#pragma once
// "Riepiloghi": the kind, the month and type among the registrations of the
// year, and the group of the liquidation to summarise.

#include "zunFWizard.h"

class QComboBox;
class TfrZunQuadroRiep;

class TfmzunWizRiepiloghi : public TfmzunWizard {
  Q_OBJECT
public:
  explicit TfmzunWizRiepiloghi(QWidget *parent = nullptr);

  int GetGruppo() override;
  void SetGruppo(int group) override;
  void Inizializza() override;

  TfrZunQuadroRiep *frzunQuadroRiep;
  QComboBox *cbGruppo;

protected:
  void PageShow(const QString &page) override;
};
