#pragma once
// The collaborators' pay calculation module: a collaborator's payslip of a
// month (the variation, created in memory when none is stored, its items with
// those of the salary data, the collaborator line set with the per-year
// contribution rates, IRPEF by the variation's kind, the surcharges and the
// totals), its registration in the pay register with its number in the Libro
// Unico del Lavoro (LUL) when the run is a LUL run, and the monthly summary
// of the LUL.
//
// Every operation that writes runs in one transaction scope that joins the
// caller's. The LUL number is read inside that scope as the next number of
// the book: a registration rolled back gives its number back, so the book has
// neither gaps nor (the unique index refuses them) numbers given twice.

#include "zunMCalcola.h"

#include <memory>

class TZqQueryCollection;

class TdmZunCollCalcola : public TdmZunCalcola {
  Q_OBJECT
public:
  explicit TdmZunCollCalcola(QObject *owner = nullptr);
  ~TdmZunCollCalcola() override;

  // A collaborator's payment always counts as one with days.
  bool IsVariazioneConGiorni(TZqClientDataSet &variation) override;
  bool IsVariazioneSenzaGiorni(TZqClientDataSet &variation) override;
  // Only the collaborators' registrations (legal position 11).
  QString GetFiltroTipiNomina() override;
  // The item's own gross.
  Currency GetImportoVoce(TZqClientDataSet &item, TZqClientDataSet &registration) override;

  void CloseDataSets();
  // The payslip of IACOMID, IANFID, IMESID, ICOTID of `params` for the person
  // (the payroll record): cdsCedRegs, cdsVarm, cdsVacr, xqcVarr, xqcADet, xqcRerv, xqcCong.
  void BuildCedolino(TZqClientDataSet &params, TZqClientDataSet &person);
  // Registers the payslip in place of an earlier one; with INAIL_LUL true in
  // `runParams` it takes the next LUL number, written into the payslip's
  // current row (NR_LUL, ORA_STAMPA) before the payslip is stored.
  void RegistraVariazione(TZqClientDataSet &params, TZqClientDataSet &person, TZqClientDataSet &payslip,
                          TZqClientDataSet &runParams);
  // "Parametri autorizzazione INAIL non impostati" unless the authorisation is complete.
  static bool CheckParametriINAIL();
  // The authorisation into INAIL_NUMERO_AUT, INAIL_DATA_AUT, INAIL_SEDE_AUT of the row (in edit or insert).
  static void SetParametriINAIL(TZqClientDataSet &row);
  // The month's totals over the LUL registrations (IMESID of `params`).
  void BuildRiepilogoLUL(TZqClientDataSet &params);
  // Numbers and stores the summary row (in edit or insert) of `summary`.
  void SaveRiepilogoLUL(TZqClientDataSet &summary, TZqClientDataSet &params);
  // The next LUL number (inside the caller's transaction).
  int GetProgressivoLUL();

  // ---- components
  TZqClientDataSet *cdsCedRegs; // payslip header
  TZqClientDataSet *cdsVarm;    // the variation
  TZqClientDataSet *cdsVacr;    // its items
  TZqQueryCollection *xqcVarr;  // its lines
  TZqQueryCollection *xqcADet;  // its deductions
  TZqQueryCollection *xqcRerv;  // its other withholdings
  TZqClientDataSet *qquAcom;    // the person

private:
  void calcRitenute(TZqClientDataSet &person, Currency taxable);
  // The year-end adjustment of an IRPEF kind 2 payment, with the previous employer's figures.
  void calcConguaglio(TZqClientDataSet &person);
};

extern TdmZunCollCalcola *dmZunCollCalcola;
