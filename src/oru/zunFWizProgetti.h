#pragma once
// The wizard "Progetti": the payroll only writes expense items in total, so
// of the filter wizard it walks just the page of the financial year.

#include "OruFWFiltro.h"

class QComboBox;

class TfmZunWizProgetti : public TfmWFiltro {
  Q_OBJECT
public:
  explicit TfmZunWizProgetti(QWidget *parent = nullptr);
  QComboBox *cbEsercizio;
  // The chosen year, 0 when there is none.
  int Esercizio() const;

protected:
  void PageShow(const QString &name) override;
  void CheckButtons() override;

private:
  bool m_anniCaricati = false;
};

// Runs the wizard; on "Applica" the chosen year becomes the accounting
// context's year, with flow 2 (expenses) and total kind 1.
bool ExecuteWizProgetti();
