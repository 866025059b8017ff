#pragma once
// The report module of the staff lists: the registry sheet of each chosen
// person, the simple list and the address list. This part holds the salary
// items of the registry sheet: one row per month with a description and an
// amount for each item that the person's salary data shows as a column, the
// same items and amounts as the salary-data page (TZunAiutoCCNL builds both);
// and the payroll record of the sheet with the person's first two telephone
// numbers, e-mail address and, for a bank abroad, the IBAN as account number.

#include "zunMRptBase.h"

class TZqClientDataSet;
class TZqfrDBDataSet;
class TZqRptSelectForm;

class TdmzunRptAnagrafica : public TdmZunRptBase {
  Q_OBJECT
public:
  explicit TdmzunRptAnagrafica(QObject *owner = nullptr);
  ~TdmzunRptAnagrafica() override;

  // Pairs of item columns that the layouts bind at least (DESCRIZIONE01 ...).
  static constexpr int kColonneDipendenti = 10;
  static constexpr int kColonneCoCoCo = 4;

  // Whole hours of a number of minutes, the half to the even hour (90 -> 2,
  // 30 -> 0, 150 -> 2).
  static int OreDaMinuti(int minutes);

  // The salary items month by month of a payroll record into cdsAsti
  // (employees) or cdsAstiCoCoCo (collaborators); the other one is closed.
  // Every item becomes a pair DESCRIZIONEnn/IMPORTOnn: at least the pairs
  // the layouts bind, more when the person has more items. Hours of service
  // and extra hours are whole hours. Returns the dataset opened.
  TZqClientDataSet *OpenStipendiali(int acomId);

  // The payroll record of the registry sheet into qquAcom, with Telefono1,
  // Telefono2 (empty with one number; a third is not shown), Email and, when
  // the bank is abroad, SACOMIBAN as SACOMNUMCC.
  TZqClientDataSet *ApriAcom(int acomId);

  // The deductions of the payroll record open in qquAcom, with their totals;
  // a row whose theoretical family deduction is stored as 0 shows the one the
  // year's rules work out, when that is above 0 (nothing is written).
  void ApriDetrazioni();

  // ---- the report flow of the registry sheet and of the simple list: the
  // employee choice lists the payroll records of the year in the school; each
  // chosen person's details are built as the report reaches them (the simple
  // list only reads the payroll record).
  void ElencoBeforeSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form);
  void ElencoAfterSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form);
  // The person's address of the chosen kind; without a choice (the registry
  // sheet) the residence, the domicile and the other address.
  void ApriIndirizzo(int anaId);

  // The address list: the address of the kind chosen in the window.
  TZqfrDBDataSet *xrfIndirizzi;
  TZqfrDBDataSet *frdIndirizzo;
  TZqClientDataSet *qquAnaAbtRes;
  TZqClientDataSet *qquAnaAbtDom;
  TZqClientDataSet *qquAnaAbtRec;
  TZqfrDBDataSet *frdDomicilio;
  TZqfrDBDataSet *frdRecapito;
  TZqClientDataSet *cdsParametri; // Tipo_Indirizzo

  TZqClientDataSet *cdsEle;
  TZqfrDBDataSet *xfrElenco;
  TZqfrDBDataSet *xfrElencoSemplice;
  TZqfrDBDataSet *frdAcom;
  TZqfrDBDataSet *frdDetrazioni;

  // The various withholdings (qquAnrv) and the pension funds (cdsAnaFPC) of a
  // payroll record.
  void ApriRitenuteFondi(int acomId);

  TZqClientDataSet *qquAnrv;
  TZqClientDataSet *cdsAnaFPC;
  // The service sites of the person of the sheet (QRY_SER_SEDESER).
  void ApriSedeServizio(int anaCagId);
  TZqClientDataSet *cdsSedeServizio;
  TZqfrDBDataSet *frdSedeServizio;
  TZqfrDBDataSet *frdRitenuteVarie;
  TZqfrDBDataSet *frdFPC;

  TZqClientDataSet *qquAcom;
  TZqClientDataSet *cdsAsti;
  TZqClientDataSet *cdsAstiCoCoCo;
  TZqfrDBDataSet *frdStipendiali;
  TZqfrDBDataSet *frdStipCoCoCo;

private:
  int m_corrente = 0; // the payroll record the details hold
};

extern TdmzunRptAnagrafica *dmzunRptAnagrafica;
