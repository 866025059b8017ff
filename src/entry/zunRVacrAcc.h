#pragma once
// The lower frame of the accessory-variation window: the payslip items of the
// variation current in the header. An item is priced from hours and minutes
// at an hourly rate, or given its gross directly; the taxable amount follows
// the gross of an item subject to withholding. The frame adds the default
// items of a new variation, computes the extra-hours rate, turns a total cost
// into the gross ("Lordo da spesa") and hosts "Brogliaccio ritenute". The
// changes are written when the rows are confirmed.

#include "zunRDBRWCtrlGridDA.h"

#include <QVariant>
#include <functional>

class QAction;
class TfmZqSearch;

class TfrzunVacrAcc : public TfrzunDBRWCtrlGridDA {
  Q_OBJECT
public:
  explicit TfrzunVacrAcc(QWidget *parent = nullptr);
  ~TfrzunVacrAcc() override;

  // Shows the rows of the header's current variation (reopened only when the
  // variation changed or the rows are empty).
  void MostraVoci(TZqClientDataSet *header);
  // The default rows of a new variation, then the rows reopened on it.
  void InserisciVociDefault(int varmId, int acomId);
  int VarmId() const { return m_varmId; }
  void Riapri();

  // The insert action: the item search, then AggiungiVoce; an empty search cancels silently.
  void Inserisci();
  // A new row of the item for the variation shown.
  void AggiungiVoce(qint64 comrId);
  // Recomputes minutes and gross of the current row from hours, minutes and
  // rate, and the taxable amount from the gross.
  void Ricalcola();
  // The extra-hours rate of the current row. Asked by the button, it says why
  // it has none to propose; when the hourly field is entered, it stays silent.
  void CalcTariffa(bool chiesta = true);
  // "Lordo da spesa".
  void LordoDaSpesa();
  // "Brogliaccio ritenute": posts the rows, has the engine compute the
  // variation in one transaction, shows the worksheet.
  void Brogliaccio();

  // Asks the cost ("Inserire il lordo spesa", "Spesa"); false when cancelled.
  std::function<bool(QString &text)> ChiediSpesa;
  // Shows the worksheet of the computed variation.
  std::function<void(TZqClientDataSet &variation)> MostraBrogliaccio;

  QAction *acControlla;
  QAction *acSpesa;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void entrata(class TZqDBEdit *edit);
  void fieldsReady();
  void aggiornaCampi();
  void datiCambiati();
  void istantanea();
  TZqClientDataSet *m_header = nullptr;
  int m_varmId = 0;
  bool m_aggiunta = false;
  bool m_ricalcolo = false;
  QVariantList m_ultimi; // hours, minutes, rate, gross last seen on the current row
  TfmZqSearch *m_search = nullptr;
};
