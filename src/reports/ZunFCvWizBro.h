#pragma once
// "Brogliaccio NoiPA Compensi Vari": the choices of the contracts' worksheet.
// The competence month (or every month) with its year, the contract states to
// list, the file name of each contract and a page per employee. At least one
// state stays ticked: a click that would untick the last one ticks it again.

#include "zunFWizBase.h"

class QCheckBox;
class QLabel;
class QSpinBox;

class TfmZunCvWizBro : public TfmZunWizMeseDaA {
  Q_OBJECT
public:
  explicit TfmZunCvWizBro(QWidget *parent = nullptr);

  QLabel *laAnno;
  QSpinBox *edAnno;
  QCheckBox *cbPreparazione, *cbEsportati, *cbInviati, *cbPagati;
  QCheckBox *cbFile, *cbPerDipendente;

  // The month chosen (0 with "(Tutti i mesi)").
  int Mese() const;
  // The month values of the base; with a month also IMESID, ANNO and
  // SMESLDESC; the six ticks into PREPARAZIONE, ESPORTATI, INVIATI, PAGATI,
  // FILE and PER_DIPENDENTE.
  void SalvaParametri() override;
  void tsInizialeShow() override;

private:
  void MeseCambiato();
  void StatoCliccato(QCheckBox *box);
};

// Runs the wizard on the report's parameter record; true when applied.
bool ExecuteWizCvBro(TZqClientDataSet *params);
