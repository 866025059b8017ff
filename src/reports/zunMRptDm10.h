#pragma once
// The report module of the DM10 draft ("Brogliaccio DM/10"): for one month,
// per INPS company number and DM10 code, the number of employees, the days
// (hours for part-time lines), the taxable pay and the contributions due, with
// the employees behind them. The whole draft is built in memory when the
// report starts (wizard, then the build); no employee selection is shown.
//
// A person is counted once per (company number, code); days, pay and
// contributions add up over all the person's lines. Accessory pay goes under
// the accessory company number when the school has one.

#include "ZqDataModule.h"

#include <memory>

class TZqClientDataSet;
class TZqQuery;
class TZqfrDBDataSet;
class TZqRptSelectForm;

class TdmZunRptDm10 : public TdmZqDataModule {
  Q_OBJECT
public:
  explicit TdmZunRptDm10(QObject *owner = nullptr);
  ~TdmZunRptDm10() override;

  // DM10 codes (cdsCodici ids).
  enum { kTempoPieno = 1, kTempoParziale = 2, kMA00 = 3, kFE00 = 4, kFZ00 = 5 };

  // ---- report datasets (component names as the layouts spell them)
  TZqfrDBDataSet *xfrdDipendenti; // the employee lines; its selection event builds the draft
  TZqfrDBDataSet *frdDM10;        // the summary, detail of the company numbers
  TZqfrDBDataSet *frdMatricolaINPS;
  // The parameter record (month, year, company numbers) as "frdDm10Parametri".
  TZqfrDBDataSet *frdParametri;

  // ---- datasets
  TZqClientDataSet *cdsCodici; // fixed: ID, Codice
  TZqClientDataSet *cdsParametri;
  TZqClientDataSet *cdsDipendenti;
  TZqClientDataSet *cdsDM10;
  TZqClientDataSet *cdsMatINPS;
  TZqClientDataSet *cdsContaDip;

  // A new parameter record: one row, Anno_Finanziario the current year.
  void CreaParametri();
  // Builds the draft from the parameter record, one wait-window step per
  // line; false when the month has no lines. A stop raises the user abort.
  bool Costruisci();
  // The selection event of xfrdDipendenti: wizard, build, skip of the selection.
  void xfrdDipendentiBeforeSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form);
  // Help context of the report-tree item, given to the wizard.
  int HelpContext = 0;

private:
  void creaCodici();
  QString matricola() const;
  QString matricolaAcc() const;
  void registraMatricola(const QString &number);
  void processaRiga();
  // Records the triple; true the first time.
  bool conta(const QString &number, int acom, int code);
  void aggiungiDipendente(const QString &number, int code);
  std::unique_ptr<TZqQuery> qquDipendenti;
  // The last build was stopped from the wait window.
  bool m_fermato = false;
};

extern TdmZunRptDm10 *dmZunRptDm10;
