#pragma once
// "Brogliaccio C.U.": the conditions of the accessory listing. The month of
// the sending to the Ministry, the NoiPA compensation type, the pay item, the
// states of the rows ("In preparazione", "Esportati", "Inviati", "Pagati":
// at least one stays ticked) and what the listing shows ("Totali" and "Un
// dipendente per pagina" exclude each other).

#include "zunFWizBase.h"

class QCheckBox;

class TfmZunCUWizBro : public TfmZunWizMeseDaA {
  Q_OBJECT
public:
  explicit TfmZunCUWizBro(QWidget *parent = nullptr);

  QComboBox *cbCompenso, *cbVoce;
  QCheckBox *chPreparazione, *chEsportati, *chInviati, *chPagati;
  QCheckBox *chTotali, *chNote, *chFile, *chPerDipendente;

  // The month, type and item only when an entry other than the first is
  // chosen; the eight boxes.
  void SalvaParametri() override;
  // One month only: no range to check.
  bool CanAccept() override;

protected:
  void tsInizialeShow() override;

private:
  void statoCliccato(QCheckBox *box);
};
